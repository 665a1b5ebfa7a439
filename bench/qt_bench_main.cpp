// Benchmark main for the window benchmarks: one QApplication for the run, on
// the offscreen platform at scale 1 whatever the caller's environment says,
// so the figures do not depend on a display; with one malloc arena and
// small pool-thread stacks, as the program itself starts, so the memory a
// benchmark finds room for is the program's.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QThreadPool>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

int main(int argc, char** argv) {
#if defined(__GLIBC__)
  mallopt(M_ARENA_MAX, 1);
#endif
  QThreadPool::globalInstance()->setStackSize(1 << 20);
  qputenv("QT_QPA_PLATFORM", "offscreen");
  qputenv("QT_SCALE_FACTOR", "1");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
