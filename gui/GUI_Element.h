// The base of every element kind: position, size, caption, colours, gradients, texture, font,
// interaction state and identifier, and the factory bookkeeping each kind shares.
//
// Every kind keeps a class-wide `elementStorage` of the elements made by its `create` (in
// creation order) and destroys them with `destroy`/`destroyAll`; the helpers at the bottom do
// that work for all kinds. A kind's dialog procedure finds its element in the entry's dp
// through fromEntry(). Positions and sizes are screen pixels.
#pragma once

#include <string>
#include <vector>

#include "gui/Gradient.h"
#include "model/Color.h"

struct BITMAP;
struct DIALOG;
struct FONT;
class Font;

class GUI_Element {
 public:
  enum elemstate { STATE_NORMAL = 0, STATE_FOCUS = 1, STATE_CLICKED = 2, STATE_EDITING = 3 };

  // Allegro's first free message number (MSG_USER); reserved, handled by no kind. It is 25 in
  // the Allegro we build with, where 24 already means MSG_WANTMOUSE.
  static const int MSG_FORCEDLOSTFOCUS;

  GUI_Element() = default;
  GUI_Element(int x, int y, int w, int h, const std::string& id);
  virtual ~GUI_Element() = default;
  // Elements live in their kind's storage and are shared by pointer only.
  GUI_Element(const GUI_Element&) = delete;
  GUI_Element& operator=(const GUI_Element&) = delete;

  // Position, size and flags reach a dialog's entry at its next doDialog. Colours, gradients,
  // text and texture of kinds that draw from a buffer show once the buffer is rebuilt.
  void setPos(int newX, int newY);
  virtual void setSize(int w, int h);
  void setDimensions(int newX, int newY, int w, int h);
  void setBorder(int value) { border = value; }
  void setFlags(int value) { flags = value; }
  void setText(const std::string& value) { text = value; }
  void setTextColor(Color color) { textColor = color; }
  void setColor1(Color color) { color1 = color; }
  void setColor2(Color color) { color2 = color; }
  void setColor3(Color color) { color3 = color; }
  void setColor4(Color color) { color4 = color; }
  void setGradient1(const Gradient& value) { gradient1 = value; }
  void setGradient2(const Gradient& value) { gradient2 = value; }
  // Not owned.
  virtual void setBitmap(BITMAP* picture);
  // Not owned; null means Allegro's global font.
  virtual void setFont(Font* value);
  void setState(elemstate value) { state = value; }
  // Kept in 0..100.
  virtual void setTransparency(int value);

  int getFlags() const { return flags; }
  int getX() const { return x; }
  int getY() const { return y; }
  int getWidth() const { return width; }
  int getHeight() const { return height; }
  int getBorder() const { return border; }
  std::string getText() const { return text; }
  std::string getID() const { return ID; }
  Color getTextColor() const { return textColor; }
  Color getColor1() const { return color1; }
  Color getColor2() const { return color2; }
  Color getColor3() const { return color3; }
  Color getColor4() const { return color4; }
  Gradient getGradient1() const { return gradient1; }
  Gradient getGradient2() const { return gradient2; }
  BITMAP* getBitmap() const { return bitmap; }
  Font* getFont() const { return font; }
  elemstate getState() const { return state; }
  virtual int getTransparency() const;

  // True when (px, py) lies in x <= px < x + width, y <= py < y + height.
  bool contains(int px, int py) const;
  // The font to draw text with: the element's own when it holds one, else Allegro's global.
  FONT* drawingFont() const;

  // The element a dialog entry points at (its dp), or null for an empty entry.
  static GUI_Element* fromEntry(const DIALOG* entry);

  // Factory bookkeeping shared by the kinds. removeAndDelete: nothing for null; otherwise
  // drops the first occurrence from storage (the rest keep their order) and deletes the
  // element, even one that was not stored. deleteAll: deletes every stored element in order
  // and leaves storage empty.
  template <class Kind>
  static void removeAndDelete(std::vector<Kind*>& storage, Kind* element);
  template <class Kind>
  static void deleteAll(std::vector<Kind*>& storage);

 protected:
  // Allegro DIALOG flags (D_HIDDEN, D_DISABLED, D_EXIT ...) for the element's entries.
  int flags = 0;
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
  // Stored and returned; no kind draws with it.
  int border = 1;
  std::string text;
  BITMAP* bitmap = nullptr;
  Font* font = nullptr;
  // 0..100, for the kinds that overlay a texture.
  int transparency = 0;
  Color textColor;
  // Each kind gives these colours and gradients their roles.
  Color color1;
  Color color2;
  Color color3;
  Color color4;
  Gradient gradient1;
  Gradient gradient2;
  elemstate state = STATE_NORMAL;
  // Returned by GUI_Dialog::getElementID; never changes.
  const std::string ID;
};

template <class Kind>
void GUI_Element::removeAndDelete(std::vector<Kind*>& storage, Kind* element) {
  if (!element) return;
  for (auto it = storage.begin(); it != storage.end(); ++it) {
    if (*it == element) {
      storage.erase(it);
      break;
    }
  }
  delete element;
}

template <class Kind>
void GUI_Element::deleteAll(std::vector<Kind*>& storage) {
  // Taken out first, so a destructor that destroys another element of the kind finds a
  // consistent list.
  std::vector<Kind*> elements;
  elements.swap(storage);
  for (Kind* element : elements) delete element;
}
