// Buttons: their looks, their buffers and the press tracking of their dialog procedure.
#include "gui/GUI_Button.h"

#include <allegro.h>

#include "gui/GfxUtils.h"

int GUI_Button::default_flag = D_EXIT;
BITMAP* GUI_Button::buttonTexture = nullptr;
int GUI_Button::defaultTrans = 30;
Font* GUI_Button::defaultFont = nullptr;
Color GUI_Button::bgColor_1(64, 64, 64);
Color GUI_Button::bgColor_2(140, 140, 140);
Color GUI_Button::fgColor_1(255, 255, 255);
Color GUI_Button::fgColor_2(255, 255, 255);
Color GUI_Button::txtColor(255, 255, 255);
std::vector<GUI_Button*> GUI_Button::elementStorage;

namespace {

// Per-look differences: fill lift, whether the frame colours swap, caption offset.
struct LookStyle {
  int lift;
  bool swapFrame;
  int shift;
};

const LookStyle LOOK_STYLES[] = {{0, false, 0}, {20, false, 0}, {30, true, 2}};

BITMAP* createBuffer(int w, int h) {
  // Allegro does not refuse an empty or negative size itself.
  if (w <= 0 || h <= 0) return nullptr;
  BITMAP* buffer = create_bitmap(w, h);
  if (buffer) clear_to_color(buffer, 0);
  return buffer;
}

void destroyBuffer(BITMAP*& buffer) {
  if (buffer) destroy_bitmap(buffer);
  buffer = nullptr;
}

}  // namespace

GUI_Button* GUI_Button::create(int x, int y, int w, int h, const std::string& text,
                               const std::string& id) {
  GUI_Button* button = new GUI_Button(x, y, w, h, id);
  elementStorage.push_back(button);
  button->setText(text);
  button->setTextColor(txtColor);
  button->setColor1(bgColor_1);
  button->setColor2(bgColor_2);
  button->setColor3(fgColor_1);
  button->setColor4(fgColor_2);
  button->setBitmap(buttonTexture);
  button->setTextureTrans(defaultTrans);
  // Dark at top and bottom, light in the middle.
  button->setGradient1(Gradient(bgColor_1, bgColor_2, bgColor_1, 50));
  button->setFont(defaultFont);
  return button;
}

void GUI_Button::destroy(GUI_Button* button) { removeAndDelete(elementStorage, button); }

void GUI_Button::destroyAll() { deleteAll(elementStorage); }

GUI_Button::GUI_Button(int x, int y, int w, int h, const std::string& id)
    : GUI_Element(x, y, w, h, id) {
  flags = default_flag;
  allocateBuffers();
}

GUI_Button::~GUI_Button() { removeBuffers(); }

void GUI_Button::setTextureTrans(int value) {
  textureTrans = value < 0 ? 0 : (value > 100 ? 100 : value);
}

bool GUI_Button::allocateBuffers() {
  if (!idleBuffer) idleBuffer = createBuffer(width, height);
  if (!focusedBuffer) focusedBuffer = createBuffer(width, height);
  if (!pressedBuffer) pressedBuffer = createBuffer(width, height);
  return !(idleBuffer && focusedBuffer && pressedBuffer);
}

void GUI_Button::removeBuffers() {
  destroyBuffer(idleBuffer);
  destroyBuffer(focusedBuffer);
  destroyBuffer(pressedBuffer);
}

Color GUI_Button::fillColor(look which, int row) const {
  int lift = LOOK_STYLES[which].lift;
  return gradient1.getColorAt(row, 0, height) + Color(lift, lift, lift);
}

void GUI_Button::drawLook(const GUI_Button* button, BITMAP* target, look which) {
  if (!button || !target) return;
  const LookStyle& style = LOOK_STYLES[which];
  int w = button->width;
  int h = button->height;
  for (int row = 0; row < h; ++row) {
    // Up to column w, which lies outside and is clipped.
    hline(target, 0, row, w, button->fillColor(which, row).getAllegroColor());
  }
  int topLeft = (style.swapFrame ? button->color4 : button->color3).getAllegroColor();
  int bottomRight = (style.swapFrame ? button->color3 : button->color4).getAllegroColor();
  hline(target, 0, 0, w - 1, topLeft);
  vline(target, 0, 0, h - 1, topLeft);
  hline(target, 0, h - 1, w - 1, bottomRight);
  vline(target, w - 1, 0, h - 1, bottomRight);
  GfxUtils::transparentBlit(button->bitmap, target, button->textureTrans);
  FONT* captionFont = button->drawingFont();
  textout_centre_ex(target, captionFont, button->text.c_str(), w / 2 + style.shift,
                    h / 2 - text_height(captionFont) / 2 + style.shift,
                    button->textColor.getAllegroColor(), -1);
}

void GUI_Button::drawbutton_noFocus(const GUI_Button* button, BITMAP* target) {
  drawLook(button, target, LOOK_IDLE);
}

void GUI_Button::drawbutton_hasFocus(const GUI_Button* button, BITMAP* target) {
  drawLook(button, target, LOOK_FOCUSED);
}

void GUI_Button::drawbutton_clicked(const GUI_Button* button, BITMAP* target) {
  drawLook(button, target, LOOK_PRESSED);
}

void GUI_Button::renderLooks() {
  state = STATE_NORMAL;
  // Buffers keep the size they were made with; a resized button gets new ones here.
  for (BITMAP* buffer : {idleBuffer, focusedBuffer, pressedBuffer}) {
    if (buffer && (buffer->w != width || buffer->h != height)) {
      removeBuffers();
      break;
    }
  }
  allocateBuffers();
  drawbutton_noFocus(this, idleBuffer);
  drawbutton_hasFocus(this, focusedBuffer);
  drawbutton_clicked(this, pressedBuffer);
}

BITMAP* GUI_Button::currentLook() const {
  switch (state) {
    case STATE_FOCUS:
      return focusedBuffer;
    case STATE_NORMAL:
      return idleBuffer;
    default:
      return pressedBuffer;
  }
}

bool GUI_Button::trackPointer(int mouseX, int mouseY) {
  elemstate previous = state;
  state = contains(mouseX, mouseY) ? STATE_CLICKED : STATE_FOCUS;
  return state != previous;
}

int GUI_Button::trackPress(DIALOG* d) {
  // The pointer is looked at once even when the button was already released again, so a
  // click quicker than one poll still counts where it happened.
  bool firstPass = true;
  do {
    bool changed = trackPointer(gui_mouse_x(), gui_mouse_y());
    if (firstPass || changed) object_message(d, MSG_DRAW, 0);
    firstPass = false;
    broadcast_dialog_message(MSG_IDLE, 0);
    rest(1);
  } while (gui_mouse_b() & 1);
  // Released outside: no action, the button keeps its focused look.
  return state == STATE_CLICKED ? D_CLOSE : D_O_K;
}

int GUI_Button::handleClick(DIALOG* d, int buttons) {
  // A right or middle click does nothing; Allegro offers it again while it is held.
  if (!(buttons & 1)) return D_O_K;
  if (pressFromBefore) {
    waitForRelease();
    pressFromBefore = false;
    return D_O_K;
  }
  return trackPress(d);
}

void GUI_Button::waitForRelease() {
  while (gui_mouse_b() & 1) {
    broadcast_dialog_message(MSG_IDLE, 0);
    rest(1);
  }
}

int GUI_Button::button_proc(int msg, DIALOG* d, int c) {
  auto* button = static_cast<GUI_Button*>(fromEntry(d));
  if (!button) return D_O_K;
  switch (msg) {
    case MSG_START:
      button->renderLooks();
      button->pressFromBefore = (gui_mouse_b() & 1) != 0;
      return D_O_K;
    case MSG_IDLE:
      if (button->pressFromBefore && !(gui_mouse_b() & 1)) button->pressFromBefore = false;
      return D_O_K;
    case MSG_DRAW:
      if (BITMAP* look = button->currentLook(); look && screen) {
        blit(look, screen, 0, 0, button->x, button->y, button->width, button->height);
      }
      return D_O_K;
    case MSG_CLICK:
      return button->handleClick(d, c);
    case MSG_WANTFOCUS:
      return D_WANTFOCUS;
    case MSG_GOTFOCUS:
      button->state = STATE_FOCUS;
      return D_O_K;
    case MSG_LOSTFOCUS:
      button->state = STATE_NORMAL;
      return D_O_K;
    // Keys included: Enter or Space on a focused button does nothing.
    default:
      return D_O_K;
  }
}
