// Check boxes: the box buffer, the cross and caption, and toggling on a click.
#include "gui/GUI_CheckBox.h"

#include <allegro.h>

#include "gui/Font.h"

BITMAP* GUI_CheckBox::checkbox_texture = nullptr;
int GUI_CheckBox::checkbox_textureTrans = 30;
Font* GUI_CheckBox::checkbox_defaultFont = nullptr;
Color GUI_CheckBox::checkbox_textColor(255, 255, 255);
Color GUI_CheckBox::checkbox_borderColor1(200, 200, 200);
Color GUI_CheckBox::checkbox_borderColor2(100, 100, 100);
Color GUI_CheckBox::checkbox_backgroundColor(140, 140, 140);
Color GUI_CheckBox::checkbox_checkmarkColor(140, 10, 0);
std::vector<GUI_CheckBox*> GUI_CheckBox::elementStorage;

GUI_CheckBox* GUI_CheckBox::create(int x, int y, int size, const std::string& text, bool checked,
                                   const std::string& id) {
  FONT* own = checkbox_defaultFont ? checkbox_defaultFont->getAllegroFont() : nullptr;
  FONT* captionFont = own ? own : ::font;
  int width = size + 5 + text_length(captionFont, text.c_str());
  GUI_CheckBox* box = new GUI_CheckBox(x, y, width, size, id);
  elementStorage.push_back(box);
  box->setText(text);
  box->setChecked(checked);
  box->setColor1(checkbox_borderColor1);
  box->setColor2(checkbox_borderColor2);
  box->setColor3(checkbox_backgroundColor);
  box->setColor4(checkbox_checkmarkColor);
  box->setTextColor(checkbox_textColor);
  box->setBitmap(checkbox_texture);
  box->setTransparency(checkbox_textureTrans);
  box->setFont(checkbox_defaultFont);
  return box;
}

void GUI_CheckBox::destroy(GUI_CheckBox* box) { removeAndDelete(elementStorage, box); }

void GUI_CheckBox::destroyAll() { deleteAll(elementStorage); }

GUI_CheckBox::GUI_CheckBox(int x, int y, int w, int h, const std::string& id)
    : GUI_Element(x, y, w, h, id) {
  allocateBuffer();
}

GUI_CheckBox::~GUI_CheckBox() { destroyBuffer(); }

void GUI_CheckBox::allocateBuffer() {
  destroyBuffer();
  // Allegro does not refuse an empty or negative size itself.
  if (height > 0) buffer = create_bitmap(height, height);
}

void GUI_CheckBox::destroyBuffer() {
  if (buffer) destroy_bitmap(buffer);
  buffer = nullptr;
}

void GUI_CheckBox::initCheckBox() {
  // A box resized since its buffer was made gets a new one.
  if (buffer && buffer->h != height) allocateBuffer();
  if (!buffer) return;
  int right = buffer->w - 1;
  int bottom = buffer->h - 1;
  int dark = color2.getAllegroColor();
  int bright = color1.getAllegroColor();
  rectfill(buffer, 0, 0, right, bottom, color3.getAllegroColor());
  hline(buffer, 0, 0, right, dark);
  vline(buffer, 0, 0, bottom, dark);
  hline(buffer, 0, bottom, right, bright);
  vline(buffer, right, 0, bottom, bright);
}

void GUI_CheckBox::draw() {
  if (!buffer || !screen) return;
  int s = buffer->w;
  int t = buffer->h;
  blit(buffer, screen, 0, 0, x, y, s, t);
  if (checked) {
    // Two pixels thick: each diagonal doubled one pixel beside itself.
    int cross = color4.getAllegroColor();
    line(screen, x + 2, y + 2, x + s - 2, y + t - 2, cross);
    line(screen, x + 2, y + 3, x + s - 3, y + t - 2, cross);
    line(screen, x + s - 2, y + 2, x + 2, y + t - 2, cross);
    line(screen, x + 2, y + t - 3, x + s - 3, y + 2, cross);
  }
  FONT* captionFont = drawingFont();
  textout_ex(screen, captionFont, text.c_str(), x + s + 3,
             (2 * y + t) / 2 - text_height(captionFont) / 2, textColor.getAllegroColor(), -1);
}

int GUI_CheckBox::checkbox_proc(int msg, DIALOG* d, int c) {
  auto* box = static_cast<GUI_CheckBox*>(fromEntry(d));
  if (!box) return D_O_K;
  switch (msg) {
    case MSG_START:
      box->initCheckBox();
      return D_O_K;
    case MSG_DRAW:
      box->draw();
      return D_O_K;
    case MSG_CLICK:
      // Only the left button toggles: Allegro offers a right or middle click again and again
      // while it is held. `c` is the button state the click came with.
      if (!(c & 1)) return D_O_K;
      box->clicked();
      object_message(d, MSG_DRAW, 0);
      // Wait for the release, so one press toggles once.
      while (gui_mouse_b() & 1) {
        broadcast_dialog_message(MSG_IDLE, 0);
        rest(1);
      }
      return D_O_K;
    // Never takes the focus and never closes the dialog.
    default:
      return D_O_K;
  }
}
