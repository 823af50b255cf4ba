// Boxes: the panel buffer, its flat and bevelled renderings, and blitting it.
#include "gui/GUI_Box.h"

#include <allegro.h>

#include "gui/GfxUtils.h"

bool GUI_Box::boxUseGradient = true;
BITMAP* GUI_Box::boxTexture = nullptr;
int GUI_Box::boxTextureTrans = 30;
Gradient GUI_Box::boxDefaultGradient(Color(80, 80, 80), Color(120, 120, 120));
Color GUI_Box::boxBackgroundColor(60, 60, 60);
Color GUI_Box::boxBorderColor(90, 90, 90);
std::vector<GUI_Box*> GUI_Box::elementStorage;

namespace {

// Nested rectangles of a bevel: the outermost is covered by the frame, so seven rings show.
const int BEVEL_STEPS = 8;
// Boxes this size or smaller in either direction are drawn flat.
const int MIN_BEVEL_SIZE = 15;

}  // namespace

GUI_Box* GUI_Box::create(int x, int y, int w, int h, const std::string& id) {
  GUI_Box* box = new GUI_Box(x, y, w, h, id);
  elementStorage.push_back(box);
  box->setGradientMode(boxUseGradient);
  box->setGradient1(boxDefaultGradient);
  box->setColor1(boxBorderColor);
  box->setColor2(boxBackgroundColor);
  box->setBitmap(boxTexture);
  box->setTrans(boxTextureTrans);
  return box;
}

void GUI_Box::destroy(GUI_Box* box) { removeAndDelete(elementStorage, box); }

void GUI_Box::destroyAll() { deleteAll(elementStorage); }

GUI_Box::GUI_Box(int x, int y, int w, int h, const std::string& id) : GUI_Element(x, y, w, h, id) {
  allocateBuffer();
}

GUI_Box::~GUI_Box() { removeBuffer(); }

void GUI_Box::setSize(int w, int h) {
  GUI_Element::setSize(w, h);
  allocateBuffer();
  drawBox();
}

void GUI_Box::setTrans(int value) { trans = value < 0 ? 0 : (value > 100 ? 100 : value); }

void GUI_Box::allocateBuffer() {
  removeBuffer();
  // Allegro does not refuse an empty or negative size itself.
  if (width > 0 && height > 0) buffer = create_bitmap(width, height);
}

void GUI_Box::removeBuffer() {
  if (buffer) destroy_bitmap(buffer);
  buffer = nullptr;
}

void GUI_Box::drawBox() {
  if (!buffer) return;
  int w = width;
  int h = height;
  if (w > MIN_BEVEL_SIZE && h > MIN_BEVEL_SIZE && gradientMode) {
    // Each step fills the inside of the previous one: one-pixel rings, then the inner field.
    for (int i = 0; i < BEVEL_STEPS; ++i) {
      Color ring = gradient1.getColorAt(i, 0, BEVEL_STEPS);
      rectfill(buffer, i, i, w - i - 1, h - i - 1, ring.getAllegroColor());
    }
  } else {
    rectfill(buffer, 0, 0, w, h, color2.getAllegroColor());
  }
  rect(buffer, 0, 0, w - 1, h - 1, color1.getAllegroColor());
  GfxUtils::transparentBlit(bitmap, buffer, trans);
}

int GUI_Box::box_proc(int msg, DIALOG* d, int /*c*/) {
  auto* box = static_cast<GUI_Box*>(fromEntry(d));
  if (!box) return D_O_K;
  switch (msg) {
    case MSG_START:
      box->drawBox();
      return D_O_K;
    case MSG_DRAW:
      if (box->buffer && screen) {
        blit(box->buffer, screen, 0, 0, box->x, box->y, box->width, box->height);
      }
      return D_O_K;
    default:
      return D_O_K;
  }
}
