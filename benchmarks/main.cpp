// Benchmark entry point: Allegro without a display at 32 bits per pixel, as in the tests, so
// memory bitmaps and the rasteriser work; then Google Benchmark's usual command line.
#include <allegro.h>
#include <benchmark/benchmark.h>

#include <cerrno>

int main(int argc, char** argv) {
  if (install_allegro(SYSTEM_NONE, &errno, atexit) != 0) return 1;
  set_color_depth(32);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
END_OF_MAIN()
