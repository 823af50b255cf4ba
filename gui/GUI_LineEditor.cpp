// Line editors: text editing with filters, the frame buffer, the visible window of long texts,
// the blinking cursor and the input loop of their dialog procedure.
#include "gui/GUI_LineEditor.h"

#include <allegro.h>

#include <algorithm>

#include "gui/GfxUtils.h"

// Entry 0 is the decimal separator: each editor copies the table and setComma replaces only that
// entry in its copy, so the digits and '-' stay fixed.
const char GUI_LineEditor::NUMBER_CHARS[CHAR_TABLE_SIZE + 1] = ".0123456789-";
// Class-wide defaults read by create; changing one affects editors created afterwards, not
// existing ones.
int GUI_LineEditor::lineeditor_maxChars = 30;
BITMAP* GUI_LineEditor::lineeditor_texture = nullptr;
int GUI_LineEditor::lineeditor_textureTrans = 30;
Color GUI_LineEditor::lineeditor_borderColor1(200, 200, 200);
Color GUI_LineEditor::lineeditor_borderColor2(130, 130, 130);
Color GUI_LineEditor::lineeditor_backgroundColor(170, 170, 170);
Color GUI_LineEditor::lineeditor_textColor(200, 200, 200);
std::vector<GUI_LineEditor*> GUI_LineEditor::elementStorage;

namespace {

// Ticks of retrace_count (about 70 a second) that one blink phase lasts at least.
const int BLINK_TICKS = 40;

unsigned int nonNegative(int value) { return value < 0 ? 0u : static_cast<unsigned int>(value); }

}  // namespace

GUI_LineEditor* GUI_LineEditor::create(int x, int y, int w, int h, const std::string& text,
                                       int maxLength, const std::string& id) {
  GUI_LineEditor* editor = new GUI_LineEditor(x, y, w, h, text, maxLength, id);
  elementStorage.push_back(editor);
  // color1 and color3 are the bright and dark frame lines and color2 the fill, as initBuffer draws
  // them.
  editor->setColor1(lineeditor_borderColor1);
  editor->setColor2(lineeditor_backgroundColor);
  editor->setColor3(lineeditor_borderColor2);
  editor->setTextColor(lineeditor_textColor);
  editor->setBitmap(lineeditor_texture);
  // Goes to the editor's own override, so this sets textureTrans, the share initBuffer blends the
  // texture with.
  editor->setTransparency(lineeditor_textureTrans);
  return editor;
}

GUI_LineEditor* GUI_LineEditor::create(int x, int y, int w, int h, const std::string& text,
                                       const std::string& id) {
  return create(x, y, w, h, text, lineeditor_maxChars, id);
}

void GUI_LineEditor::destroy(GUI_LineEditor* editor) { removeAndDelete(elementStorage, editor); }

void GUI_LineEditor::destroyAll() { deleteAll(elementStorage); }

GUI_LineEditor::GUI_LineEditor(int x, int y, int w, int h, const std::string& text, int maxLength,
                               const std::string& id)
    : GUI_Element(x, y, w, h, id), maxLength(nonNegative(maxLength)) {
  // Text longer than the maximum is cut: "abcdef" with maxLength 4 becomes "abcd", and the cursor
  // starts after it at 4.
  this->text = text.substr(0, this->maxLength);
  cursorPos = static_cast<unsigned int>(this->text.size());
  std::copy(NUMBER_CHARS, NUMBER_CHARS + CHAR_TABLE_SIZE, charTable);
  allocateBuffer();
}

GUI_LineEditor::~GUI_LineEditor() { destroyBuffer(); }

void GUI_LineEditor::setComma(char ch) {
  if (ch == ',' || ch == '.') charTable[0] = ch;
}

void GUI_LineEditor::setMaxLength(int value) { maxLength = nonNegative(value); }

void GUI_LineEditor::setCursorPos(int position) {
  // Clamped into 0..length: with text "abc", 10 becomes 3 and -2 becomes 0.
  cursorPos = std::min(nonNegative(position), static_cast<unsigned int>(text.size()));
}

unsigned int GUI_LineEditor::effectiveCursor() const {
  // setText can shorten the text without moving the cursor, so every edit and draw clamps it again
  // here.
  return std::min(cursorPos, static_cast<unsigned int>(text.size()));
}

bool GUI_LineEditor::accepts(char ch) const {
  bool accepted = true;
  // With NUMBERS only characters of the table pass; NOSPACES then also refuses a space; with
  // neither flag every character passes.
  if (properties & NUMBERS) {
    accepted = std::find(charTable, charTable + CHAR_TABLE_SIZE, ch) != charTable + CHAR_TABLE_SIZE;
  }
  if (properties & NOSPACES) accepted = accepted && ch != ' ';
  return accepted;
}

void GUI_LineEditor::addChar(char ch) {
  if (text.size() >= maxLength || !accepts(ch)) return;
  unsigned int at = effectiveCursor();
  text.insert(text.begin() + at, ch);
  // Inserting 'x' into "abc" at cursor 2 gives "abxc" with the cursor at 3.
  cursorPos = at + 1;
}

void GUI_LineEditor::delChar() {
  unsigned int at = effectiveCursor();
  if (at == 0) return;
  // Removes the character before the cursor: "abc" at cursor 2 becomes "ac" at cursor 1.
  text.erase(at - 1, 1);
  cursorPos = at - 1;
}

void GUI_LineEditor::setFont(Font* value) { GUI_Element::setFont(value); }

void GUI_LineEditor::setTransparency(int value) {
  textureTrans = value < 0 ? 0 : (value > 100 ? 100 : value);
}

void GUI_LineEditor::allocateBuffer() {
  destroyBuffer();
  // Allegro does not refuse an empty or negative size itself.
  if (width > 0 && height > 0) buffer = create_bitmap(width, height);
}

void GUI_LineEditor::destroyBuffer() {
  if (buffer) destroy_bitmap(buffer);
  buffer = nullptr;
}

void GUI_LineEditor::initBuffer() {
  // An editor resized since its buffer was made gets a new one.
  if (buffer && (buffer->w != width || buffer->h != height)) allocateBuffer();
  // A zero-sized editor or a failed create_bitmap leaves no buffer; draw then writes only the
  // text.
  if (!buffer) return;
  int w = buffer->w;
  int h = buffer->h;
  int bright = color1.getAllegroColor();
  int dark = color3.getAllegroColor();
  rectfill(buffer, 0, 0, w - 1, h - 1, color2.getAllegroColor());
  // A doubled line on each side, drawn in this order so later lines win where they cross.
  hline(buffer, 0, 0, w - 1, bright);
  hline(buffer, 0, 1, w - 1, dark);
  vline(buffer, 0, 0, h - 1, bright);
  vline(buffer, 1, 1, h - 1, dark);
  hline(buffer, 1, h - 2, w - 1, bright);
  hline(buffer, 1, h - 1, w - 1, dark);
  vline(buffer, w - 2, 0, h - 2, bright);
  vline(buffer, w - 1, 0, h - 1, dark);
  GfxUtils::transparentBlit(bitmap, buffer, textureTrans);
}

std::string GUI_LineEditor::visibleText(int* windowStart) const {
  FONT* f = drawingFont();
  *windowStart = 0;
  if (text_length(f, text.c_str()) < width) return text;
  // The width of a space stands for the width of any character.
  int charWidth = std::max(1, text_length(f, " "));
  // Width 100 with 8-pixel spaces gives 100 / 8 - 1 = 11 characters.
  int count = std::max(0, width / charWidth - 1);
  int length = static_cast<int>(text.size());
  // The window shows the tail unless the cursor lies before it: 20 characters with 11 shown start
  // at 9, but a cursor at 5 moves the start to 5.
  int start = std::max(0, length - count);
  int cursor = static_cast<int>(effectiveCursor());
  if (cursor < start) start = cursor;
  *windowStart = start;
  return text.substr(start, count);
}

void GUI_LineEditor::draw() {
  if (!screen) return;
  if (buffer) blit(buffer, screen, 0, 0, x, y, buffer->w, buffer->h);
  FONT* f = drawingFont();
  int colour = textColor.getAllegroColor();
  // Centres the text vertically: y 100, height 20 and a text height of 8 give (200 + 20) / 2 - 4 =
  // 106.
  int top = (2 * y + height) / 2 - text_height(f) / 2;
  int windowStart = 0;
  std::string visible = visibleText(&windowStart);
  textout_ex(screen, f, visible.c_str(), x + 2, top, colour, -1);
  if (state != STATE_EDITING || !cursorVisible) return;
  int before = static_cast<int>(effectiveCursor()) - windowStart;
  // The cursor's column is the width of the visible text before it: cursor 7 in a window starting
  // at 5 measures two characters.
  int column = x + 2 + text_length(f, visible.substr(0, before).c_str());
  vline(screen, column, y + 2, y + height - 2, colour);
}

void GUI_LineEditor::blinkCursor() {
  redrawNeeded = false;
  // Strictly greater: a phase ends on the first check more than 40 ticks after the last toggle.
  if (retrace_count - lastBlink > BLINK_TICKS) {
    cursorVisible = !cursorVisible;
    lastBlink = retrace_count;
    redrawNeeded = true;
  }
}

bool GUI_LineEditor::handleInput(int key, GUI_LineEditor* editor) {
  if (!editor) return false;
  // Backspace is matched by scancode, since its character code is a control character that the
  // range check below drops.
  if ((key >> 8) == KEY_BACKSPACE) {
    editor->delChar();
    return true;
  }
  int ch = key & 0xff;
  if (ch < 32 || ch > 126) return false;
  editor->addChar(static_cast<char>(ch));
  return true;
}

void GUI_LineEditor::startEditing() { state = STATE_EDITING; }

bool GUI_LineEditor::inputStep(DIALOG* d, int buttons, int mouseX, int mouseY, int key) {
  bool leave = false;
  // Edges count as inside here, unlike the dialog engine's mouse areas.
  bool outside = mouseX < x || mouseX > x + width || mouseY < y || mouseY > y + height;
  // Bits 1 and 2 are the left and right buttons; a click inside the editor does not end editing.
  if ((buttons & 3) && outside) leave = true;
  if (key != NO_KEY) {
    int scancode = key >> 8;
    if (scancode == KEY_ENTER || scancode == KEY_ESC) {
      leave = true;
    } else if (handleInput(key, this) && d) {
      object_message(d, MSG_DRAW, 0);
    }
  }
  // This loop keeps control away from do_dialog, so the other entries, including the idle entry
  // GUI_Dialog::doDialog adds, get MSG_IDLE from here.
  broadcast_dialog_message(MSG_IDLE, 0);
  blinkCursor();
  if (needsRedraw()) {
    if (d) object_message(d, MSG_DRAW, 0);
    redrawn();
  }
  if (leave) {
    state = STATE_NORMAL;
    // Without this the last blink phase, cursor included, would stay on the screen.
    if (d) object_message(d, MSG_DRAW, 0);
  }
  return leave;
}

void GUI_LineEditor::runInputLoop(DIALOG* d) {
  startEditing();
  // Drops keys pressed before the click so they are not typed into the text.
  clear_keybuf();
  for (;;) {
    int buttons = gui_mouse_b();
    int key = keypressed() ? readkey() : NO_KEY;
    if (inputStep(d, buttons, gui_mouse_x(), gui_mouse_y(), key)) return;
    // Let the core rest between polls.
    rest(1);
  }
}

int GUI_LineEditor::lineeditor_proc(int msg, DIALOG* d, int /*c*/) {
  auto* editor = static_cast<GUI_LineEditor*>(fromEntry(d));
  if (!editor) return D_O_K;
  switch (msg) {
    // Sent each time a dialog starts, so the frame is rebuilt with the current size, colours and
    // texture.
    case MSG_START:
      editor->initBuffer();
      return D_O_K;
    case MSG_DRAW:
      editor->draw();
      return D_O_K;
    case MSG_CLICK:
      // Enter and Esc are used up here: Esc does not close the dialog while editing.
      editor->runInputLoop(d);
      return D_O_K;
    case MSG_WANTFOCUS:
      return D_WANTFOCUS;
    case MSG_GOTFOCUS:
      editor->state = STATE_FOCUS;
      return D_WANTFOCUS;
    case MSG_LOSTFOCUS:
      editor->state = STATE_NORMAL;
      return D_O_K;
    default:
      return D_O_K;
  }
}
