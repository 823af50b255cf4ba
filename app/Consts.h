// Constants shared by the whole program: screen and view sizes, the edit views' colour
// scheme, the version text and the crosshair mouse pointer.
#pragma once

#include <cstdint>
#include <string>

#include "model/Color.h"

struct BITMAP;

class Consts {
 public:
  struct Coord2D {  // a projected screen position
    int32_t x;
    int32_t y;
  };
  struct intpair {  // a pair of indices, e.g. an old and a new vertex index
    int32_t first;
    int32_t second;
  };

  static const int EDITWIN_W = 384;
  static const int EDITWIN_H = 384;
  static const int SCR_W = 1024;
  static const int SCR_H = 768;
  static const std::string VERSION_NUMBER;

  static const Color COL_EDITOR_BG;
  static const Color COL_VERTEX;
  static const Color COL_VERTEX_SEL;
  static const Color COL_FACE_EDGE;
  static const Color COL_FACE_EDGE_SEL;
  static const Color COL_FACE_SELECT_POINT;
  static const Color COL_SELECTION_BOX;
  static const Color COL_AXIS_COLOR;
  static const Color COL_GRID_COLOR;
  static const Color COL_DEFAULT_FACECOL;

  // The 15 x 15 crosshair pointer (focus point 7, 7); null outside init()..cleanup() or when
  // the bitmap could not be created.
  static BITMAP* mouse_sprite;

  static void init();
  static void cleanup();
};
