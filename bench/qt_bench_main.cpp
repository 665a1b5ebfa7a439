// Benchmark main for the window benchmarks: one QApplication for the run, on
// the offscreen platform at scale 1 whatever the caller's environment says,
// so the figures do not depend on a display, and a runtime folder of its own
// where none is set; with the threads' memory kept as small as the program
// itself keeps it, so the memory a benchmark finds room for is the program's.
#include <benchmark/benchmark.h>

#include <QApplication>

#include "app/thread_memory.h"
#include "support/own_runtime_folder.h"

int main(int argc, char** argv) {
  kadrimo::KeepThreadMemorySmall();
  qputenv("QT_QPA_PLATFORM", "offscreen");
  qputenv("QT_SCALE_FACTOR", "1");
  const kadrimo::testing::OwnRuntimeFolder runtime;
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
