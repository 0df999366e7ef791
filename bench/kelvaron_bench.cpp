// Timing of the resistance stages for the example sloop.
//   build/bench/kelvaron_bench [--benchmark_filter=...]
#include <benchmark/benchmark.h>

#include "2-metric.h"
#include "calc-rar.h"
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

}  // namespace

BENCHMARK_MAIN();
