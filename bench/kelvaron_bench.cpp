// Timing of the resistance stages for the example sloop.
//   build/bench/kelvaron_bench [--benchmark_filter=...]
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>

#include "2-metric.h"
#include "calc-rar.h"
#include "chk-data.h"
#include "optimize.h"
#include "project.h"
#include "read-prj.h"

namespace {

// The example sloop as the working record of a run.
void LoadSloop(Project *pWorking) {
  static Project oRead;
  InitProject(&oRead.oPD);
  ReadProject(&oRead.oPD, KELVARON_EXAMPLES "/sloop.kvp");
  InitProject(&pWorking->oPD);
  ConvertToMetric(&oRead.oPD, &pWorking->oPD);
}

void BM_CalcResistance(benchmark::State &oState) {
  Project oWorking;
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
  Project oWorking;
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

}  // namespace

BENCHMARK_MAIN();
