// Labels: creation with the class-wide look, and printing by alignment.
#include "gui/GUI_Text.h"

#include <allegro.h>

// Read by create() at each call, so changing them later affects only labels created afterwards.
GUI_Text::align GUI_Text::defaultAlign = GUI_Text::ALIGN_LEFT;
Font* GUI_Text::defaultFont = nullptr;
Color GUI_Text::defaultColor(255, 255, 255);
std::vector<GUI_Text*> GUI_Text::elementStorage;

// The label is stored in elementStorage first, so destroy or destroyAll deletes it; its colour,
// font and alignment come from the class-wide defaults and the argument.
GUI_Text* GUI_Text::create(const std::string& text, int x, int y, align a, const std::string& id) {
  GUI_Text* label = new GUI_Text(text, x, y, id);
  elementStorage.push_back(label);
  label->setTextColor(defaultColor);
  label->setFont(defaultFont);
  label->setAlign(a);
  return label;
}

GUI_Text* GUI_Text::create(const std::string& text, int x, int y, const std::string& id) {
  return create(text, x, y, defaultAlign, id);
}

void GUI_Text::destroy(GUI_Text* label) { removeAndDelete(elementStorage, label); }

void GUI_Text::destroyAll() { deleteAll(elementStorage); }

GUI_Text::GUI_Text(const std::string& text, int x, int y, const std::string& id)
    : GUI_Element(x, y, 1, 1, id) {
  this->text = text;
}

void GUI_Text::draw() const {
  // Without an Allegro screen there is nothing to print on.
  if (!screen) return;
  FONT* f = drawingFont();
  int colour = textColor.getAllegroColor();
  switch (alignment) {
    case ALIGN_LEFT:
      textout_ex(screen, f, text.c_str(), x, y, colour, -1);
      break;
    case ALIGN_CENTER:
      textout_centre_ex(screen, f, text.c_str(), x, y, colour, -1);
      break;
    default:
      textout_right_ex(screen, f, text.c_str(), x, y, colour, -1);
      break;
  }
}

// Only MSG_DRAW does anything, and every message answers D_O_K, so a label never closes the dialog
// or asks for a redraw; an entry without an element is ignored.
int GUI_Text::text_proc(int msg, DIALOG* d, int /*c*/) {
  auto* label = static_cast<GUI_Text*>(fromEntry(d));
  if (label && msg == MSG_DRAW) label->draw();
  return D_O_K;
}
