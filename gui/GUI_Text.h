// A label printed straight onto the screen at each redraw, left-aligned, centred or
// right-aligned on its anchor; it keeps no buffer and never clears what lies behind it.
//
// Roles of the base fields: text the label; x the left end, centre or right end by the
// alignment; y the top of the text; textColor; font.
#pragma once

#include <string>
#include <vector>

#include "gui/GUI_Element.h"

class GUI_Text : public GUI_Element {
 public:
  // Any value other than ALIGN_LEFT and ALIGN_CENTER prints right-aligned (the fixed
  // underlying type makes every int a valid value).
  enum align : int { ALIGN_LEFT = 0, ALIGN_CENTER = 1, ALIGN_RIGHT = 2 };

  // Class-wide settings that create() reads.
  static align defaultAlign;
  static Font* defaultFont;
  static Color defaultColor;
  static std::vector<GUI_Text*> elementStorage;

  static GUI_Text* create(const std::string& text, int x, int y, align a, const std::string& id);
  static GUI_Text* create(const std::string& text, int x, int y, const std::string& id);
  static void destroy(GUI_Text* label);
  static void destroyAll();

  // A 1 x 1 element at the anchor: labels take no mouse events.
  GUI_Text(const std::string& text, int x, int y, const std::string& id);

  void setAlign(align value) { alignment = value; }
  align getAlign() const { return alignment; }

  // Prints the label on Allegro's screen with a transparent background.
  void draw() const;

  static int text_proc(int msg, DIALOG* d, int c);

 private:
  align alignment = ALIGN_LEFT;
};
