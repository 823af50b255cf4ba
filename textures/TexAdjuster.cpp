// The adjuster's elements, its loop, the corner drag and its drawing.
#include "textures/TexAdjuster.h"

#include <allegro.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "gui/GUI_Button.h"
#include "gui/GUI_Dialog.h"
#include "textures/BitmapFile.h"

namespace {

const int WHITE_R = 255, WHITE_G = 255, WHITE_B = 255;

// Waits until retrace_count has moved on by `ticks`; without a running timer it stands still,
// so the wait gives up after a few milliseconds.
void waitTicks(int ticks) {
  int start = retrace_count;
  // With ticks 2 and a running timer this returns once retrace_count has gained 2; with no timer
  // it stops after 40 rests of about a millisecond each.
  for (int waited = 0; retrace_count - start < ticks && waited < 40; ++waited) rest(1);
}

// The corner's Roman numeral in short strokes four pixels tall, beside the corner (x, y).
void drawNumeral(BITMAP* target, int k, int x, int y, int color) {
  // Each stroke is a vertical line from y + 2 to y + 5, dx pixels right of the corner. Corners 0,
  // 1 and 2 get one, two and three strokes; every other k gets a stroke at x + 3 followed by a V,
  // so all corners past the third show IV.
  auto stroke = [&](int dx) { vline(target, x + dx, y + 2, y + 5, color); };
  switch (k) {
    case 0:
      stroke(5);
      break;
    case 1:
      stroke(4);
      stroke(6);
      break;
    case 2:
      stroke(3);
      stroke(5);
      stroke(7);
      break;
    default:
      stroke(3);
      line(target, x + 5, y + 2, x + 8, y + 5, color);
      line(target, x + 8, y + 5, x + 11, y + 2, color);
      break;
  }
}

}  // namespace

TexAdjuster::~TexAdjuster() {
  releaseBitmap(buffer);
  delete dialog;
}

int TexAdjuster::init() {
  // Each part is made only when it is missing, so a second init() adds nothing. The result depends
  // only on the buffer: the dialog is built even when the buffer could not be made.
  if (!buffer) buffer = create_bitmap(BUFFER_W, BUFFER_H);
  if (!dialog) {
    const int base = 256;
    resetButton = GUI_Button::create(base + 20, 470, 100, 16, "Reset", "resetb");
    okButton = GUI_Button::create(base + 392, 470, 100, 16, "OK", "okb");
    cancelButton = GUI_Button::create(base + 262, 470, 100, 16, "Cancel", "cancelb");
    // The area's corner is at screen (384, 160), the same point as TEXTURE_SCREEN_X and
    // TEXTURE_SCREEN_Y. Its 258-pixel square covers a texture of the largest side, 256.
    area = GUI_Area::create(base + 128, 160, 258, 258, proc_adjustarea, "area1");
    GUI_Area::procdata data;
    data.object = area;
    area->setData(data);
    dialog = new GUI_Dialog();
    dialog->add(resetButton);
    dialog->add(okButton);
    dialog->add(cancelButton);
    dialog->add(area);
  }
  return buffer ? 0 : -1;
}

void TexAdjuster::cleanup() {
  // Every element pointer is nulled after it is destroyed. That lets a later init() rebuild the
  // elements and keeps the destructor's delete from seeing a freed dialog.
  for (GUI_Button** button : {&okButton, &cancelButton, &resetButton}) {
    GUI_Button::destroy(*button);
    *button = nullptr;
  }
  GUI_Area::destroy(area);
  area = nullptr;
  delete dialog;
  dialog = nullptr;
  releaseBitmap(buffer);
}

int TexAdjuster::proc_adjustarea(GUI_Area::procdata*, GUI_Area::action what, int) {
  // Any click in the area ends doDialog with the area as the element that closed it, so the drag
  // runs in adjustTexCoords' loop. Every other action keeps the dialog running.
  return what == GUI_Area::ACTION_CLICK ? GUI_Area::RESPONSE_EXIT : GUI_Area::RESPONSE_OK;
}

int TexAdjuster::adjustTexCoords(Face3D* target, BITMAP* bitmap) {
  if (!target || !bitmap) return 1;
  // Without its elements the screen could not be left: nothing is shown.
  if (!dialog) return 1;
  begin(target, bitmap);
  while (true) {
    // The pointer is hidden before redrawScreen copies the buffer to the screen.
    show_mouse(nullptr);
    redrawScreen();
    std::string id = dialog->getElementID(dialog->doDialog(-1));
    // OK and Cancel both return 0; only finish() decides whether the face changes.
    if (id == "okb" || id == "cancelb") {
      finish(id == "okb");
      return 0;
    }
    if (id == "area1") proc_adjustCoordinate();
    if (id == "resetb") proc_resetCoords();
  }
}

void TexAdjuster::begin(Face3D* target, BITMAP* bitmap) {
  face = target;
  texture = bitmap;
  // Both arrays get every vertex: current is what the drag edits, and saved is kept for Reset. The
  // face must not have more than MAX_CORNERS vertices.
  for (int k = 0; k < face->getVertexCount(); ++k) {
    face->getVertex(k, &saved[k]);
    current[k] = saved[k];
  }
}

void TexAdjuster::finish(bool ok) {
  if (ok && face) {
    for (int k = 0; k < face->getVertexCount(); ++k) face->setVertex(k, &current[k]);
  }
  // With face null, getCornerCount() is 0, so nothing more is picked or drawn.
  face = nullptr;
  texture = nullptr;
}

int TexAdjuster::pickCorner(int tx, int ty) const {
  // A face read from a file may hold any coordinates: differences are taken in 64 bits.
  auto near = [](int a, int b) { return std::llabs(int64_t{a} - b) < PICK_DISTANCE; };
  for (int k = 0; k < getCornerCount(); ++k) {
    if (near(current[k].tx, tx) && near(current[k].ty, ty)) return k;
  }
  return -1;
}

void TexAdjuster::moveCorner(int k, int tx, int ty) {
  if (!texture || k < 0 || k >= getCornerCount()) return;
  // On a texture 64 wide, a drag past the left edge gives tx 0 and one past the right edge gives
  // 63.
  current[k].tx = std::clamp(tx, 0, texture->w - 1);
  current[k].ty = std::clamp(ty, 0, texture->h - 1);
}

void TexAdjuster::proc_adjustCoordinate() {
  int k = pickCorner(gui_mouse_x() - TEXTURE_SCREEN_X, gui_mouse_y() - TEXTURE_SCREEN_Y);
  if (k < 0) {
    while (gui_mouse_b() & 1) rest(1);
    return;
  }
  // Each step redraws, shows the pointer, waits two ticks, then moves the corner. The move made
  // just before the release is drawn by the next pass of the dialog loop.
  while (gui_mouse_b() & 1) {
    show_mouse(nullptr);
    redrawScreen();
    show_mouse(screen);
    waitTicks(2);
    moveCorner(k, gui_mouse_x() - TEXTURE_SCREEN_X, gui_mouse_y() - TEXTURE_SCREEN_Y);
  }
}

void TexAdjuster::proc_resetCoords() {
  // All MAX_CORNERS entries are reset, not only the face's corners, and only tx and ty are
  // restored.
  for (int k = 0; k < Face3D::MAX_CORNERS; ++k) {
    current[k].tx = saved[k].tx;
    current[k].ty = saved[k].ty;
  }
}

void TexAdjuster::redrawScreen() {
  if (!buffer) return;
  int white = makecol(WHITE_R, WHITE_G, WHITE_B);
  clear_to_color(buffer, makecol(80, 80, 80));
  rect(buffer, 10, 10, 502, 390, makecol(200, 200, 0));
  textout_centre_ex(buffer, font, "Adjust texture coordinates", 256, 15, white, -1);
  // The texture is copied to buffer (128, 60), which the blit below puts at screen (384, 160), the
  // texel origin used for picking.
  if (texture) blit(texture, buffer, 0, 0, TEXTURE_X, TEXTURE_Y, texture->w, texture->h);

  int count = getCornerCount();
  auto x = [this](int k) { return TEXTURE_X + current[k].tx; };
  auto y = [this](int k) { return TEXTURE_Y + current[k].ty; };
  for (int k = 0; k < count; ++k) {
    // Wrapping with % joins the last corner back to the first, closing the outline. With no face
    // the count is 0, so the loop never runs and no modulo by zero happens.
    int next = (k + 1) % count;
    line(buffer, x(k), y(k), x(next), y(next), white);
  }
  for (int k = 0; k < count; ++k) {
    rect(buffer, x(k) - 2, y(k) - 2, x(k) + 2, y(k) + 2, white);
    drawNumeral(buffer, k, x(k), y(k), white);
  }
  if (screen) blit(buffer, screen, 0, 0, SCREEN_X, SCREEN_Y, BUFFER_W, BUFFER_H);
}
