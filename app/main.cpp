// Entry point: brings up Allegro and a 1024 x 768 graphics mode, then runs the program.
#include <allegro.h>

#include <cerrno>
#include <cstdio>
#include <string>

#include "app/Consts.h"
#include "app/EdUtils.h"
#include "platform/FileSystem.h"

namespace {

// Tries 24, then 32, then 16 bits per pixel.
bool setGraphicsMode() {
  for (int depth : {24, 32, 16}) {
    set_color_depth(depth);
    if (set_gfx_mode(GFX_AUTODETECT, Consts::SCR_W, Consts::SCR_H, 0, 0) == 0) return true;
  }
  return false;
}

const char* const DATA_FILES[] = {"data/toolbar.bmp", "data/logo.bmp", "data/newproj.bmp",
                                  "data/newproj2.bmp", "data/newobj.bmp"};

// Until the application screens exist: the logo and the version, until Esc.
void runPlaceholder(BITMAP* logo) {
  BITMAP* buffer = create_bitmap(Consts::SCR_W, Consts::SCR_H);
  if (!buffer) return;
  clear_to_color(buffer, makecol(0, 0, 0));
  blit(logo, buffer, 0, 0, 112, 0, 800, 600);
  textout_centre_ex(buffer, font, Consts::VERSION_NUMBER.c_str(), 512, 400,
                    makecol(255, 255, 255), -1);
  textout_centre_ex(buffer, font, "Press Esc to leave.", 512, 700, makecol(200, 200, 200), -1);
  blit(buffer, screen, 0, 0, 0, 0, Consts::SCR_W, Consts::SCR_H);
  destroy_bitmap(buffer);
  while (!key[KEY_ESC]) rest(10);
}

}  // namespace

int main(int, char**) {
  if (install_allegro(SYSTEM_AUTODETECT, &errno, atexit) != 0) {
    std::puts("Failed to start up the Allegro!");
    // Nothing below can work without it.
    return 1;
  }
  if (install_keyboard() != 0) std::puts("Failed to install the Keyboard!");
  if (install_timer() != 0) std::puts("Failed to install the timer device!");
  if (install_mouse() == -1) std::puts("Failed to install the mouse!");

  if (!setGraphicsMode()) return 0;

  // Every data bitmap is needed; name the first one that is missing rather than end silently.
  BITMAP* bitmaps[5] = {};
  int missing = -1;
  for (int i = 0; i < 5; ++i) {
    bitmaps[i] = load_bitmap(platform::hostPath(DATA_FILES[i]).c_str(), nullptr);
    if (!bitmaps[i] && missing < 0) missing = i;
  }
  int status = 0;
  if (missing >= 0) {
    std::fprintf(stderr, "quadrimesh: cannot load %s (run the program from its directory)\n",
                 DATA_FILES[missing]);
    status = 2;
  } else {
    Consts::init();
    runPlaceholder(bitmaps[1]);
    Consts::cleanup();
  }
  for (BITMAP* bitmap : bitmaps) {
    if (bitmap) destroy_bitmap(bitmap);
  }
  return status;
}
END_OF_MAIN()
