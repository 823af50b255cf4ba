// Test entry point: Allegro without a display (no keyboard, timer or mouse, which would crash
// headless), 32 bits per pixel, so colours and memory bitmaps work.
#include <allegro.h>
#include <gtest/gtest.h>

#include <cerrno>

int main(int argc, char** argv) {
  if (install_allegro(SYSTEM_NONE, &errno, atexit) != 0) return 1;
  set_color_depth(32);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
END_OF_MAIN()
