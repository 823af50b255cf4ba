// Preloaded into the program (LD_PRELOAD) to stand in for Allegro's set_gfx_mode: every mode
// fails, as on a machine where none can be set, with a reason in Allegro's error text.
#include <cstring>

extern "C" {

extern char allegro_error[];

int set_gfx_mode(int, int, int, int, int) {
  std::strcpy(allegro_error, "no graphics mode here");
  return -1;
}

}  // extern "C"
