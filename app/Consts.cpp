// The shared constants and the crosshair pointer.
#include "app/Consts.h"

#include <allegro.h>

const std::string Consts::VERSION_NUMBER = "version 1.0";

const Color Consts::COL_EDITOR_BG(75, 75, 75);
const Color Consts::COL_VERTEX(255, 80, 0);
const Color Consts::COL_VERTEX_SEL(255, 255, 0);
const Color Consts::COL_FACE_EDGE(120, 120, 120);
const Color Consts::COL_FACE_EDGE_SEL(180, 180, 180);
const Color Consts::COL_FACE_SELECT_POINT(200, 0, 200);
const Color Consts::COL_SELECTION_BOX(200, 200, 200);
const Color Consts::COL_AXIS_COLOR(140, 140, 140);
const Color Consts::COL_GRID_COLOR(180, 180, 180);
const Color Consts::COL_DEFAULT_FACECOL(170, 170, 200);

BITMAP* Consts::mouse_sprite = nullptr;

void Consts::init() {
  if (mouse_sprite) return;
  mouse_sprite = create_bitmap(15, 15);
  if (!mouse_sprite) return;
  clear_to_color(mouse_sprite, makecol(255, 0, 255));

  // Four white arms with a one-pixel transparent gap around a white centre point.
  int white = makecol(255, 255, 255);
  vline(mouse_sprite, 7, 1, 4, white);
  vline(mouse_sprite, 7, 10, 13, white);
  hline(mouse_sprite, 1, 7, 4, white);
  hline(mouse_sprite, 10, 7, 13, white);
  putpixel(mouse_sprite, 7, 7, white);

  // Black edges along the arms' long sides and around the centre point.
  int black = makecol(0, 0, 0);
  for (int x : {6, 8}) {
    vline(mouse_sprite, x, 1, 4, black);
    vline(mouse_sprite, x, 10, 13, black);
  }
  for (int y : {6, 8}) {
    hline(mouse_sprite, 1, y, 4, black);
    hline(mouse_sprite, 10, y, 13, black);
  }
  putpixel(mouse_sprite, 7, 6, black);
  putpixel(mouse_sprite, 8, 7, black);
  putpixel(mouse_sprite, 7, 8, black);
  putpixel(mouse_sprite, 6, 7, black);
}

void Consts::cleanup() {
  if (!mouse_sprite) return;
  destroy_bitmap(mouse_sprite);
  mouse_sprite = nullptr;
}
