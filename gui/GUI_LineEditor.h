// The single-line text field: a sunken frame around the text, and a click that starts an input
// loop of its own. The loop reads the keyboard directly, inserts or deletes at the cursor,
// blinks the cursor and ends on Enter, Esc or a mouse press outside the field; it never closes
// the dialog, and screens read the result afterwards with getText. A filter can limit input
// to the characters of a number or forbid spaces.
//
// Roles of the base fields: text the contents; textColor text and cursor; color1 bright frame
// lines; color2 background; color3 dark frame lines; bitmap texture laid over the frame; font.
#pragma once

#include <string>
#include <vector>

#include "gui/GUI_Element.h"

class GUI_LineEditor : public GUI_Element {
 public:
  // Filter bits for setProperties.
  static constexpr int NUMBERS = 1;
  static constexpr int NOSPACES = 2;
  static constexpr int CHAR_TABLE_SIZE = 12;
  // What NUMBERS accepts; the first character is the decimal separator.
  static const char NUMBER_CHARS[CHAR_TABLE_SIZE + 1];
  // What inputStep takes for "no key pressed".
  static constexpr int NO_KEY = -1;

  // Class-wide settings that create() reads.
  static int lineeditor_maxChars;
  static BITMAP* lineeditor_texture;
  static int lineeditor_textureTrans;
  static Color lineeditor_borderColor1;
  static Color lineeditor_borderColor2;
  static Color lineeditor_backgroundColor;
  static Color lineeditor_textColor;
  static std::vector<GUI_LineEditor*> elementStorage;

  static GUI_LineEditor* create(int x, int y, int w, int h, const std::string& text, int maxLength,
                                const std::string& id);
  static GUI_LineEditor* create(int x, int y, int w, int h, const std::string& text,
                                const std::string& id);
  static void destroy(GUI_LineEditor* editor);
  static void destroyAll();

  // A text longer than maxLength keeps its first maxLength characters; the cursor stands at
  // its end. A negative maxLength counts as 0.
  GUI_LineEditor(int x, int y, int w, int h, const std::string& text, int maxLength,
                 const std::string& id);
  ~GUI_LineEditor() override;

  void setProperties(int value) { properties = value; }
  int getProperties() const { return properties; }
  // ',' or '.' becomes the accepted decimal separator; anything else is ignored.
  void setComma(char ch);
  // A smaller maximum does not cut the present text. A negative one counts as 0.
  void setMaxLength(int value);
  int getMaxLength() const { return static_cast<int>(maxLength); }
  // Kept in 0..text length. setText does not move the cursor; a cursor left beyond the end
  // of a shorter text acts as if it stood at the end.
  void setCursorPos(int position);
  int getCursorPos() const { return static_cast<int>(cursorPos); }
  int getCurrentLength() const { return static_cast<int>(text.size()); }

  // Inserts ch at the cursor unless the text is full or the filter refuses it.
  void addChar(char ch);
  // Erases the character before the cursor, if any.
  void delChar();

  void setFont(Font* value) override;
  // The strength of the texture overlay, kept in 0..100.
  void setTransparency(int value) override;
  int getTransparency() const override { return textureTrans; }

  // Renders background and frame into the buffer (made anew when the size changed).
  void initBuffer();
  // Buffer, text and (while editing) the cursor on Allegro's screen.
  void draw();
  // The part of the text that fits the field, and the text index it starts at: the whole
  // text when it is narrower than the field, else as many characters as spaces fit less one,
  // ending with the text or starting at the cursor, whichever keeps the cursor in view.
  std::string visibleText(int* windowStart) const;

  // Flips the blink phase when more than 40 ticks of retrace_count passed since the last flip.
  void blinkCursor();
  bool needsRedraw() const { return redrawNeeded; }
  void redrawn() { redrawNeeded = false; }
  bool isCursorVisible() const { return cursorVisible; }

  void allocateBuffer();
  void destroyBuffer();

  // Applies one readkey value (scancode in the high byte, character in the low byte):
  // Backspace deletes, printable characters go through addChar. True when the text may have
  // changed.
  static bool handleInput(int key, GUI_LineEditor* editor);

  // The input loop is startEditing, then inputStep with the mouse and keyboard state until it
  // returns true. One step: a left or right press outside the field (edges count as inside)
  // or Enter or Esc ends the editing; any other key is applied; the rest of the dialog idles
  // and the cursor blinks. key is a readkey value or NO_KEY. Redraws go to the entry d.
  void startEditing();
  bool inputStep(DIALOG* d, int buttons, int mouseX, int mouseY, int key);

  static int lineeditor_proc(int msg, DIALOG* d, int c);

 private:
  // The cursor as the editing and drawing see it: never beyond the end of the text.
  unsigned int effectiveCursor() const;
  bool accepts(char ch) const;
  // Polls Allegro's mouse and keyboard until the editing ends.
  void runInputLoop(DIALOG* d);

  unsigned int maxLength = 0;
  unsigned int cursorPos = 0;
  // retrace_count at the last blink.
  int lastBlink = 0;
  bool cursorVisible = true;
  bool redrawNeeded = true;
  BITMAP* buffer = nullptr;
  int textureTrans = 0;
  int properties = 0;
  char charTable[CHAR_TABLE_SIZE];
};
