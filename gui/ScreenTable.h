// Screens are written as tables of rows, in the order their elements enter the dialog; these
// add a table's buttons or keyboard shortcuts to a dialog row by row.
#pragma once

#include <initializer_list>

class GUI_Dialog;

struct ButtonRow {
  int x, y, w, h;
  const char* caption;
  const char* id;
};

struct KeyRow {
  int key;  // an Allegro scancode
  const char* id;
  int modifiers = -1;  // Allegro's KB_..._FLAG bits that must be held; -1 any (GUI_Keyboard)
};

void addButtons(GUI_Dialog* dialog, std::initializer_list<ButtonRow> rows);
void addKeys(GUI_Dialog* dialog, std::initializer_list<KeyRow> rows);
