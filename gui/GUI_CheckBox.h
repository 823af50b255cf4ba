// The check box: a small sunken square, a cross when checked, and a caption to its right that
// is part of the clickable area. A click toggles it without closing the dialog; screens read
// the value afterwards with isChecked.
//
// Roles of the base fields: text caption; textColor caption colour; color1 bright frame
// (bottom and right); color2 dark frame (top and left); color3 box background; color4 cross;
// font caption font. A texture and transparency are stored but not drawn.
#pragma once

#include <string>
#include <vector>

#include "gui/GUI_Element.h"

class GUI_CheckBox : public GUI_Element {
 public:
  // Class-wide settings that create() reads.
  static BITMAP* checkbox_texture;
  static int checkbox_textureTrans;
  static Font* checkbox_defaultFont;
  static Color checkbox_textColor;
  static Color checkbox_borderColor1;
  static Color checkbox_borderColor2;
  static Color checkbox_backgroundColor;
  static Color checkbox_checkmarkColor;
  static std::vector<GUI_CheckBox*> elementStorage;

  // A size x size box; the element is as wide as box, a 5-pixel gap and the caption together.
  static GUI_CheckBox* create(int x, int y, int size, const std::string& text, bool checked,
                              const std::string& id);
  static void destroy(GUI_CheckBox* box);
  static void destroyAll();

  GUI_CheckBox(int x, int y, int w, int h, const std::string& id);
  ~GUI_CheckBox() override;

  // The square box, height x height pixels.
  void allocateBuffer();
  void destroyBuffer();

  void clicked() { checked = !checked; }
  void setChecked(bool value) { checked = value; }
  bool isChecked() const { return checked; }

  // Renders the empty box (background and sunken frame) into the buffer.
  void initCheckBox();
  // Draws box, cross (when checked) and caption on Allegro's screen.
  void draw();

  static int checkbox_proc(int msg, DIALOG* d, int c);

 private:
  bool checked = false;
  BITMAP* buffer = nullptr;
};
