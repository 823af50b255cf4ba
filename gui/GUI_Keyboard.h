// An invisible keyboard shortcut: it closes the running dialog when its key is pressed and no
// focused element used the key, so the dialog's caller sees the shortcut's identifier. Only
// the scancode counts, not the character or the modifiers.
#pragma once

#include <string>
#include <vector>

#include "gui/GUI_Element.h"

class GUI_Keyboard : public GUI_Element {
 public:
  static std::vector<GUI_Keyboard*> elementStorage;

  // key is an Allegro scancode (KEY_A, KEY_F1 ...).
  static GUI_Keyboard* create(int key, const std::string& id);
  static void destroy(GUI_Keyboard* element);
  static void destroyAll();

  // Sits at (-1, -1) with size 0 x 0, so the mouse never reaches it.
  GUI_Keyboard(int key, const std::string& id);

  void setKey(int value) { key = value; }
  int getKey() const { return key; }

  // One Allegro dialog message in, the procedure's answer out: D_CLOSE for MSG_XCHAR whose
  // readkey value carries the element's scancode in its high byte, D_O_K for anything else.
  int handleMessage(int msg, int c) const;

  static int GUI_Keyboard_proc(int msg, DIALOG* d, int c);

 private:
  int key = 0;
};
