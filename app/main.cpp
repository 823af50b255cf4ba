// Entry point: brings up Allegro and a 1024 x 768 graphics mode, then runs the application.
#include <allegro.h>

#include <cerrno>
#include <cstdio>
#include <memory>

#include "app/Consts.h"
#include "app/Quadrimesh.h"
#include "textures/BitmapFile.h"

namespace {

// Tries 24, then 32, then 16 bits per pixel.
bool setGraphicsMode() {
  for (int depth : {24, 32, 16}) {
    set_color_depth(depth);
    if (set_gfx_mode(GFX_AUTODETECT, Consts::SCR_W, Consts::SCR_H, 0, 0) == 0) return true;
  }
  return false;
}

// Says why start-up failed: the first interface bitmap that cannot be loaded, if any.
void reportStartupFailure(int result) {
  const char* const files[] = {"data/toolbar.bmp", "data/logo.bmp", "data/newproj.bmp",
                               "data/newproj2.bmp", "data/newobj.bmp"};
  for (const char* file : files) {
    BITMAP* bitmap = loadBitmapFile(file, false, nullptr);
    if (!bitmap) {
      std::fprintf(stderr, "quadrimesh: cannot load %s (start the program in its directory)\n",
                   file);
      return;
    }
    destroy_bitmap(bitmap);
  }
  std::fprintf(stderr, "quadrimesh: start-up failed (code %d)\n", result);
}

}  // namespace

int main(int, char** argv) {
  if (install_allegro(SYSTEM_AUTODETECT, &errno, atexit) != 0) {
    std::puts("Failed to start up the Allegro!");
    // Nothing below can work without it.
    return 1;
  }
  if (install_keyboard() != 0) std::puts("Failed to install the Keyboard!");
  if (install_timer() != 0) std::puts("Failed to install the timer device!");
  if (install_mouse() == -1) std::puts("Failed to install the mouse!");

  if (!setGraphicsMode()) {
    std::fprintf(stderr,
                 "quadrimesh: cannot set a %d x %d graphics mode at 24, 32 or 16 bits per pixel"
                 " (%s)\n",
                 Consts::SCR_W, Consts::SCR_H, allegro_error);
    return 1;
  }

  auto application = std::make_unique<Quadrimesh>();
  int result = application->init(argv[0] ? argv[0] : "");
  if (result != 0) {
    reportStartupFailure(result);
    // Releases whatever init made before it failed; the rest was never made.
    application->cleanup();
    return 2;
  }
  application->run();
  application->cleanup();
  return 0;
}
END_OF_MAIN()
