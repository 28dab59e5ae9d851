// The one main() of the benchmark binary; every bench/*.cpp only registers benchmarks. Those made one
// per shipped scene are registered here, once every static initialiser has run (scene_entry.h).
#include <benchmark/benchmark.h>

#include "scene_entry.h"

int main(int argc, char** argv) {
  rf::bench::RegisterSceneBenchmarks();
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
