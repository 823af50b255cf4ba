// Element fields and the shared geometry and font helpers.
#include "gui/GUI_Element.h"

#include <allegro.h>

#include "gui/Font.h"

const int GUI_Element::MSG_FORCEDLOSTFOCUS = MSG_USER;

GUI_Element::GUI_Element(int x, int y, int w, int h, const std::string& id)
    : x(x), y(y), width(w), height(h), ID(id) {}

void GUI_Element::setPos(int newX, int newY) {
  x = newX;
  y = newY;
}

void GUI_Element::setSize(int w, int h) {
  width = w;
  height = h;
}

void GUI_Element::setDimensions(int newX, int newY, int w, int h) {
  setPos(newX, newY);
  setSize(w, h);
}

void GUI_Element::setBitmap(BITMAP* picture) { bitmap = picture; }

void GUI_Element::setFont(Font* value) { font = value; }

void GUI_Element::setTransparency(int value) {
  // Clamped into 0..100: -5 is stored as 0, 130 as 100, 40 as 40.
  transparency = value < 0 ? 0 : (value > 100 ? 100 : value);
}

int GUI_Element::getTransparency() const { return transparency; }

bool GUI_Element::contains(int px, int py) const {
  // Right and bottom edges are outside: a 10 x 10 element at (0,0) contains (9,9) but not (10,0),
  // and a width or height of zero or less contains no point.
  return px >= x && px < x + width && py >= y && py < y + height;
}

FONT* GUI_Element::drawingFont() const {
  FONT* own = font ? font->getAllegroFont() : nullptr;
  // A Font object that yields no Allegro font also falls back to the global one.
  return own ? own : ::font;
}

GUI_Element* GUI_Element::fromEntry(const DIALOG* entry) {
  return entry ? static_cast<GUI_Element*>(entry->dp) : nullptr;
}
