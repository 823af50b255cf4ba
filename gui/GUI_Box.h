// A framed panel drawn behind other elements: flat, or bevelled with seven one-pixel rings of
// gradient colours around an inner field, optionally with a texture laid over it. It is
// rendered into a buffer when a dialog starts and when it is resized, and only blitted
// otherwise; it never takes the focus or reacts to the mouse.
//
// Roles of the base fields: color1 frame; color2 flat fill; gradient1 bevel colours; bitmap
// texture.
#pragma once

#include <string>
#include <vector>

#include "gui/GUI_Element.h"

class GUI_Box : public GUI_Element {
 public:
  // Class-wide settings that create() reads.
  static bool boxUseGradient;
  static BITMAP* boxTexture;
  static int boxTextureTrans;
  static Gradient boxDefaultGradient;
  static Color boxBackgroundColor;
  static Color boxBorderColor;
  static std::vector<GUI_Box*> elementStorage;

  static GUI_Box* create(int x, int y, int w, int h, const std::string& id);
  static void destroy(GUI_Box* box);
  static void destroyAll();

  GUI_Box(int x, int y, int w, int h, const std::string& id);
  ~GUI_Box() override;

  // Makes a buffer of the new size and renders it at once.
  void setSize(int w, int h) override;

  // Strength of the texture overlay, kept in 0..100.
  void setTrans(int value);
  int getTrans() const { return trans; }
  void setGradientMode(bool bevelled) { gradientMode = bevelled; }
  bool getGradientMode() const { return gradientMode; }

  // A width x height buffer in place of any old one.
  void allocateBuffer();
  void removeBuffer();

  // Renders the panel into the buffer. Bevelled only when gradient mode is on and the box is
  // larger than 15 pixels both ways; smaller boxes are flat.
  void drawBox();

  static int box_proc(int msg, DIALOG* d, int c);

 private:
  int trans = 0;
  bool gradientMode = false;
  BITMAP* buffer = nullptr;
};
