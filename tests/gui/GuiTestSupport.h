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

#include "gui/GUI_Button.h"
#include "gui/GUI_CheckBox.h"
#include "gui/GUI_LineEditor.h"
#include "gui/GUI_List.h"

// Keeps the colour themes that screens set on the toolkit's classes (editor and front end)
// from leaking into tests that expect the toolkit's own defaults: saves them and puts them
// back when it goes.
class ScopedToolkitTheme {
 public:
  ScopedToolkitTheme()
      : button{GUI_Button::bgColor_1, GUI_Button::bgColor_2, GUI_Button::fgColor_1,
               GUI_Button::fgColor_2, GUI_Button::txtColor},
        checkBox{GUI_CheckBox::checkbox_textColor, GUI_CheckBox::checkbox_borderColor1,
                 GUI_CheckBox::checkbox_borderColor2, GUI_CheckBox::checkbox_backgroundColor},
        lineEditor{GUI_LineEditor::lineeditor_borderColor1, GUI_LineEditor::lineeditor_borderColor2,
                   GUI_LineEditor::lineeditor_backgroundColor,
                   GUI_LineEditor::lineeditor_textColor},
        list{GUI_List::listBrightBorder, GUI_List::listDarkBorder, GUI_List::listBgColor,
             GUI_List::listButtonBgColor},
        listHighlight(GUI_List::listHighlightGrad) {}
  ~ScopedToolkitTheme() {
    GUI_Button::bgColor_1 = button[0];
    GUI_Button::bgColor_2 = button[1];
    GUI_Button::fgColor_1 = button[2];
    GUI_Button::fgColor_2 = button[3];
    GUI_Button::txtColor = button[4];
    GUI_CheckBox::checkbox_textColor = checkBox[0];
    GUI_CheckBox::checkbox_borderColor1 = checkBox[1];
    GUI_CheckBox::checkbox_borderColor2 = checkBox[2];
    GUI_CheckBox::checkbox_backgroundColor = checkBox[3];
    GUI_LineEditor::lineeditor_borderColor1 = lineEditor[0];
    GUI_LineEditor::lineeditor_borderColor2 = lineEditor[1];
    GUI_LineEditor::lineeditor_backgroundColor = lineEditor[2];
    GUI_LineEditor::lineeditor_textColor = lineEditor[3];
    GUI_List::listBrightBorder = list[0];
    GUI_List::listDarkBorder = list[1];
    GUI_List::listBgColor = list[2];
    GUI_List::listButtonBgColor = list[3];
    GUI_List::listHighlightGrad = listHighlight;
  }
  ScopedToolkitTheme(const ScopedToolkitTheme&) = delete;
  ScopedToolkitTheme& operator=(const ScopedToolkitTheme&) = delete;

 private:
  Color button[5];
  Color checkBox[4];
  Color lineEditor[4];
  Color list[4];
  Gradient listHighlight;
};
