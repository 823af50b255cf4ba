// Helpers for the toolkit's headless tests: a memory bitmap standing in for Allegro's screen,
// a scripted mouse for the dialog procedures that poll it, and pixel reading.
#pragma once

#include <allegro.h>

#include <algorithm>
#include <vector>

#include "model/Color.h"

// Points Allegro's `screen` at a cleared memory bitmap for the lifetime of the object.
class ScopedScreen {
 public:
  explicit ScopedScreen(int w = 200, int h = 100) : previous(screen) {
    bitmap = create_bitmap(w, h);
    clear_to_color(bitmap, 0);
    screen = bitmap;
  }
  ~ScopedScreen() {
    screen = previous;
    destroy_bitmap(bitmap);
  }
  ScopedScreen(const ScopedScreen&) = delete;
  ScopedScreen& operator=(const ScopedScreen&) = delete;

  BITMAP* get() const { return bitmap; }

 private:
  BITMAP* previous;
  BITMAP* bitmap;
};

// Replaces the GUI's mouse readers with a script of samples. Each read of the buttons moves
// on to the next sample (the last one repeats), so a procedure that polls "position, then
// buttons" sees the pointer of sample k while it checks the buttons of sample k.
class ScriptedMouse {
 public:
  struct Sample {
    int x, y, buttons;
  };

  explicit ScriptedMouse(std::vector<Sample> script)
      : oldX(gui_mouse_x), oldY(gui_mouse_y), oldB(gui_mouse_b) {
    samples() = std::move(script);
    index() = 0;
    gui_mouse_x = [] { return current().x; };
    gui_mouse_y = [] { return current().y; };
    gui_mouse_b = [] {
      int buttons = current().buttons;
      index() = std::min(index() + 1, samples().size() - 1);
      return buttons;
    };
  }
  ~ScriptedMouse() {
    gui_mouse_x = oldX;
    gui_mouse_y = oldY;
    gui_mouse_b = oldB;
  }
  ScriptedMouse(const ScriptedMouse&) = delete;
  ScriptedMouse& operator=(const ScriptedMouse&) = delete;

 private:
  static std::vector<Sample>& samples() {
    static std::vector<Sample> list;
    return list;
  }
  static std::size_t& index() {
    static std::size_t position = 0;
    return position;
  }
  static const Sample& current() { return samples()[index()]; }

  int (*oldX)();
  int (*oldY)();
  int (*oldB)();
};

inline Color pixelColor(BITMAP* bitmap, int x, int y) {
  int pixel = getpixel(bitmap, x, y);
  return Color(getr(pixel), getg(pixel), getb(pixel));
}
