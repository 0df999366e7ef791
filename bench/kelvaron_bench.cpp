// Timing of the resistance stages for the example sloop.
//   build/bench/kelvaron_bench [--benchmark_filter=...]
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <kelvaron/design.h>
#include <kelvaron/kelvaron.h>
#include <kelvaron/polar.h>
#include <kelvaron/speed.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

#include "stages/2-metric.h"
#include "stages/calc-rar.h"
#include "stages/chk-data.h"
#include "stages/optimize.h"
#include "stages/project.h"
#include "stages/read-prj.h"

namespace {

// The example sloop as the working record of a run.
void LoadSloop(ProjectRecord *pWorking) {
  static ProjectRecord oRead;
  InitProject(&oRead.oPD);
  ReadProject(&oRead.oPD, KELVARON_EXAMPLES "/sloop.kvp");
  InitProject(&pWorking->oPD);
  ConvertToMetric(&oRead.oPD, &pWorking->oPD);
}

void BM_CalcResistance(benchmark::State &oState) {
  ProjectRecord oWorking;
  LoadSloop(&oWorking);
  RD aoTable[nResistanceRows];
  for (auto _ : oState) {
    ClearResistance(aoTable);
    CalcResistance(aoTable, &oWorking.oPD);
    benchmark::DoNotOptimize(aoTable);
  }
}
BENCHMARK(BM_CalcResistance);

// The whole search, "optimum.prn" (in the working directory) and report
// included; the report goes to /dev/null while the timing runs.
void BM_Optimize(benchmark::State &oState) {
  ProjectRecord oWorking;
  LoadSloop(&oWorking);
  nCheckHullData(&oWorking.oPD);  // completes the wetted area, as a run does
  std::fflush(stdout);
  int nConsole = dup(1);
  int nNull = open("/dev/null", O_WRONLY);
  dup2(nNull, 1);
  for (auto _ : oState) Optimize(&oWorking.oPD);
  std::fflush(stdout);
  dup2(nConsole, 1);
  close(nNull);
  close(nConsole);
}
BENCHMARK(BM_Optimize);

// The model's own: the same computations as values, no file, no console.
kelvaron::Project SloopForModel() {
  ProjectRecord oWorking;
  LoadSloop(&oWorking);
  return kelvaron::CheckHull(ProjectOf(oWorking.oPD)).oCompleted;
}

void BM_ComputeResistance(benchmark::State &oState) {
  const kelvaron::Project oSloop = SloopForModel();
  for (auto _ : oState) {
    benchmark::DoNotOptimize(kelvaron::ComputeResistance(oSloop));
  }
}
BENCHMARK(BM_ComputeResistance);

void BM_SearchOptimum(benchmark::State &oState) {
  const kelvaron::Project oSloop = SloopForModel();
  for (auto _ : oState) {
    benchmark::DoNotOptimize(kelvaron::SearchOptimum(oSloop));
  }
}
BENCHMARK(BM_SearchOptimum);

void BM_FormatDrag(benchmark::State &oState) {
  const kelvaron::ResistanceTable oTable =
      kelvaron::ComputeResistance(SloopForModel());
  for (auto _ : oState) benchmark::DoNotOptimize(kelvaron::FormatDrag(oTable));
}
BENCHMARK(BM_FormatDrag);

void BM_FormatOptimum(benchmark::State &oState) {
  const kelvaron::OptimumGrid oGrid = kelvaron::SearchOptimum(SloopForModel());
  for (auto _ : oState) {
    benchmark::DoNotOptimize(kelvaron::FormatOptimum(oGrid));
  }
}
BENCHMARK(BM_FormatOptimum);

void BM_FormatProject(benchmark::State &oState) {
  const kelvaron::Project oSloop = SloopForModel();
  for (auto _ : oState) {
    benchmark::DoNotOptimize(
        kelvaron::FormatProject(oSloop, "December 22, 2026, 12:00"));
  }
}
BENCHMARK(BM_FormatProject);

// One speed between the rows, as a designer asks: 7 knots on the sloop
// (Fn 0.3629, between the rows 0.350 and 0.375), and one at a row.
void BM_ResistanceAtSpeed(benchmark::State &oState) {
  const kelvaron::Project oSloop = SloopForModel();
  const double dSpeed = kelvaron::dKnotsToMetresPerSecond(7.0);
  for (auto _ : oState) {
    benchmark::DoNotOptimize(kelvaron::ResistanceAtSpeed(oSloop, dSpeed));
  }
}
BENCHMARK(BM_ResistanceAtSpeed);

void BM_ResistanceAtRow(benchmark::State &oState) {
  const kelvaron::Project oSloop = SloopForModel();
  for (auto _ : oState) {
    benchmark::DoNotOptimize(kelvaron::ResistanceAt(oSloop, 0.35));
  }
}
BENCHMARK(BM_ResistanceAtRow);

// The sloop's whole default polar with its sail plan: 56 points and the 14
// optima, each with its band.
void BM_DefaultPolar(benchmark::State &oState) {
  const kelvaron::HullCheck oCheck = kelvaron::CheckHull(SloopForModel());
  std::ifstream oIn(KELVARON_EXAMPLES "/sloop.sails", std::ios::binary);
  const std::string sSails(std::istreambuf_iterator<char>(oIn), {});
  const kelvaron::SailPlanCheck oSails =
      kelvaron::ReadSailPlan(sSails, oCheck.oCompleted);
  for (auto _ : oState) {
    benchmark::DoNotOptimize(kelvaron::ComputePolar(
        oCheck.oCompleted, oSails.oRig, kelvaron::DefaultWindSpeeds(),
        kelvaron::DefaultWindAngles(), kelvaron::PolarOptions{}));
  }
}
BENCHMARK(BM_DefaultPolar)->Unit(benchmark::kMillisecond);

// One design of a sweep from the record as read: at the optimizer's Froude
// number (a table row) and at 6.3 knots on its Lwl (between two rows).
void BM_DesignTotal(benchmark::State &oState) {
  ProjectRecord oWorking;
  LoadSloop(&oWorking);
  // The sloop's file is metric: as read, it is its metric record.
  const kelvaron::Project oAsRead = ProjectOf(oWorking.oPD);
  for (auto _ : oState) {
    benchmark::DoNotOptimize(kelvaron::ComputeDesignTotal(oAsRead));
  }
}
BENCHMARK(BM_DesignTotal);

void BM_DesignTotalAtSpeed(benchmark::State &oState) {
  ProjectRecord oWorking;
  LoadSloop(&oWorking);
  // The sloop's file is metric: as read, it is its metric record.
  const kelvaron::Project oAsRead = ProjectOf(oWorking.oPD);
  const double dSpeed = kelvaron::dKnotsToMetresPerSecond(6.3);
  for (auto _ : oState) {
    benchmark::DoNotOptimize(
        kelvaron::ComputeDesignTotalAtSpeed(oAsRead, dSpeed));
  }
}
BENCHMARK(BM_DesignTotalAtSpeed);

}  // namespace

BENCHMARK_MAIN();
