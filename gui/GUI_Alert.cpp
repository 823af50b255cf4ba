// The alert box: its geometry, its red look, and the one-button dialog it runs.
#include "gui/GUI_Alert.h"

#include <allegro.h>

#include <new>

#include "gui/Exception.h"
#include "gui/GUI_Button.h"
#include "gui/GUI_Dialog.h"
#include "gui/Gradient.h"

namespace {

const int MIN_WIDTH = 256;
const int BOX_HEIGHT = 100;
// Room the text gets beside it before the box grows: 10 pixels on each side.
const int TEXT_MARGIN = 20;
// The button's top and the text's top, below the box's top edge.
const int BUTTON_TOP = 65;
const int TEXT_TOP = 30;
const int FRAME_INSET = 3;

const Color BACKGROUND_EDGE(150, 0, 0);
const Color BACKGROUND_MIDDLE(200, 0, 0);
const Color FRAME_COLOR(230, 230, 0);
const Color TEXT_COLOR(200, 200, 0);

}  // namespace

GUI_Alert::Geometry GUI_Alert::layout(int textWidth, int screenWidth, int screenHeight) {
  Geometry box;
  box.width = MIN_WIDTH;
  box.height = BOX_HEIGHT;
  if (textWidth > box.width + TEXT_MARGIN) box.width = textWidth + TEXT_MARGIN;
  box.x = screenWidth / 2 - box.width / 2;
  box.y = screenHeight / 2 - box.height / 2;
  box.buttonX = screenWidth / 2 - BUTTON_WIDTH / 2;
  box.buttonY = box.y + BUTTON_TOP;
  return box;
}

GUI_Alert::GUI_Alert(const std::string& message) : text(message) {
  // Headless callers may have no screen; the box then centres on (0, 0).
  int screenWidth = screen ? screen->w : 0;
  int screenHeight = screen ? screen->h : 0;
  Geometry box = layout(text_length(::font, text.c_str()), screenWidth, screenHeight);
  x = box.x;
  y = box.y;
  width = box.width;
  height = box.height;
  try {
    button =
        GUI_Button::create(box.buttonX, box.buttonY, BUTTON_WIDTH, BUTTON_HEIGHT, "OK", "button1");
  } catch (const std::bad_alloc&) {
    button = nullptr;
  }
  if (!button) throw xGUI_Alert("Creation of alert window failed");
  button->setGradient1(Gradient(Color(100, 0, 0), Color(150, 0, 0), Color(100, 0, 0)));
  button->setTextColor(Color(200, 200, 0));
  button->setColor3(Color(240, 0, 0));
  button->setColor4(Color(180, 0, 0));
}

GUI_Alert::~GUI_Alert() {
  GUI_Button::destroy(button);
  button = nullptr;
}

void GUI_Alert::setPos(int newX, int newY) {
  x = newX;
  y = newY;
}

void GUI_Alert::drawBox() const {
  if (!screen) return;
  Gradient background(BACKGROUND_EDGE, BACKGROUND_MIDDLE, BACKGROUND_EDGE);
  for (int row = y; row < y + height; ++row) {
    // Inclusive of x + width: the box is one pixel wider than its width.
    hline(screen, x, row, x + width, background.getColorAt(row, y, y + height).getAllegroColor());
  }
  int frame = FRAME_COLOR.getAllegroColor();
  int left = x + FRAME_INSET;
  int right = x + width - FRAME_INSET;
  int top = y + FRAME_INSET;
  int bottom = y + height - FRAME_INSET;
  hline(screen, left, top, right, frame);
  hline(screen, left, bottom, right, frame);
  vline(screen, left, top, bottom, frame);
  vline(screen, right, top, bottom, frame);
  textout_centre_ex(screen, ::font, text.c_str(), (2 * x + width) / 2, y + TEXT_TOP,
                    TEXT_COLOR.getAllegroColor(), -1);
}

void GUI_Alert::show() {
  if (!button) return;
  show_mouse(nullptr);
  drawBox();
  show_mouse(screen);
  {
    // The temporary dialog points at the button but leaves it to this alert.
    GUI_Dialog dialog;
    dialog.add(button);
    dialog.doDialog(-1);
  }
  show_mouse(nullptr);
}
