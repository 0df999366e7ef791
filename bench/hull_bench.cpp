// The canoe body's hydrostatics on a mesh of a million triangles: a binary
// STL read through the mesh reader and computed at a draft, and the search
// of a displacement's waterline on the same mesh; and the stability curve
// of 37 angles (0 to 180 degrees by 5) on a hundred thousand and on a
// million triangles.
#include <benchmark/benchmark.h>
#include <kelvaron/hull-file.h>
#include <kelvaron/hydrostatics.h>
#include <kelvaron/mesh-read.h>
#include <kelvaron/stability.h>

#include <cstdint>
#include <string>

#include "hull-meshes.h"

namespace {

// 500 x 500 panels a side: 1 000 000 triangles.
const kelvaron::HullMesh &Million() {
  static const kelvaron::HullMesh oMesh = [] {
    kelvaron::testing::WigleyHull h;
    h.dA = 0.5;
    return kelvaron::testing::WigleyMesh(h, 500, 500);
  }();
  return oMesh;
}

const std::string &MillionStl() {
  static const std::string s = [] {
    const kelvaron::HullMesh &o = Million();
    std::string sOut(80, ' ');
    const auto n = static_cast<std::uint32_t>(o.anTriangle.size() / 3);
    for (int k = 0; k < 4; ++k) sOut += static_cast<char>((n >> (8 * k)) & 255);
    for (std::size_t i = 0; i < o.anTriangle.size(); i += 3) {
      float af[12] = {0, 0, 0};
      for (int c = 0; c < 3; ++c) {
        for (int k = 0; k < 3; ++k) {
          af[3 + 3 * c + k] =
              static_cast<float>(o.adVertex[3 * o.anTriangle[i + c] + k]);
        }
      }
      sOut.append(reinterpret_cast<const char *>(af), sizeof af);
      sOut.append(2, '\0');
    }
    return sOut;
  }();
  return s;
}

void BM_ReadAndComputeMillionStl(benchmark::State &oState) {
  const std::string &sBytes = MillionStl();
  for (auto _ : oState) {
    kelvaron::HullMesh oMesh;
    std::string sMessage;
    // As kelvaron-hull, the Python module and the page read STL.
    kelvaron::ReadPlainMesh(sBytes, kelvaron::HullFormat::kStl, &oMesh,
                            &sMessage);
    kelvaron::Hydrostatics o = kelvaron::ComputeHydrostatics(
        oMesh, kelvaron::HullFrame(), kelvaron::FloatAtDraft(0.625));
    benchmark::DoNotOptimize(o.dDisplV);
  }
}
BENCHMARK(BM_ReadAndComputeMillionStl)->Unit(benchmark::kMillisecond);

void BM_ComputeMillionAtDraft(benchmark::State &oState) {
  for (auto _ : oState) {
    kelvaron::Hydrostatics o = kelvaron::ComputeHydrostatics(
        Million(), kelvaron::HullFrame(), kelvaron::FloatAtDraft(0.625));
    benchmark::DoNotOptimize(o.dDisplV);
  }
}
BENCHMARK(BM_ComputeMillionAtDraft)->Unit(benchmark::kMillisecond);

void BM_ComputeMillionAtDisplacement(benchmark::State &oState) {
  for (auto _ : oState) {
    kelvaron::Hydrostatics o = kelvaron::ComputeHydrostatics(
        Million(), kelvaron::HullFrame(), kelvaron::FloatAtDisplacement(2.0));
    benchmark::DoNotOptimize(o.dDisplV);
  }
}
BENCHMARK(BM_ComputeMillionAtDisplacement)->Unit(benchmark::kMillisecond);

// The Wigley-type hull of a = 0.5 (ends that differ, so that she trims)
// in nX x nZ panels a side, 4 nX nZ triangles.
kelvaron::HullMesh Wigley(int nX, int nZ) {
  kelvaron::testing::WigleyHull h;
  h.dA = 0.5;
  return kelvaron::testing::WigleyMesh(h, nX, nZ);
}

void StabilityCurve(benchmark::State &oState, const kelvaron::HullMesh &oMesh) {
  kelvaron::StabilityOptions oOptions;
  oOptions.dVcg = 0.1;
  for (int i = 0; i <= 36; ++i) oOptions.adHeel.push_back(5.0 * i);
  for (auto _ : oState) {
    const kelvaron::StabilityCurve o = kelvaron::ComputeStability(
        oMesh, kelvaron::HullFrame(), kelvaron::FloatAtDraft(0.625), oOptions);
    benchmark::DoNotOptimize(o.dMaxGz);
  }
}

void BM_StabilityCurve100k(benchmark::State &oState) {
  static const kelvaron::HullMesh oMesh = Wigley(250, 100);
  StabilityCurve(oState, oMesh);
}
BENCHMARK(BM_StabilityCurve100k)->Unit(benchmark::kMillisecond);

void BM_StabilityCurveMillion(benchmark::State &oState) {
  StabilityCurve(oState, Million());
}
BENCHMARK(BM_StabilityCurveMillion)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
