// An invisible keyboard shortcut: it closes the running dialog when its key is pressed and no
// focused element used the key, so the dialog's caller sees the shortcut's identifier. The
// scancode counts, not the character; the modifiers count only for a shortcut made with them
// (Ctrl+Z, say), which then wants exactly those of Shift, Ctrl and Alt held.
#pragma once

#include <string>
#include <vector>

#include "gui/GUI_Element.h"

class GUI_Keyboard : public GUI_Element {
 public:
  static std::vector<GUI_Keyboard*> elementStorage;

  // Any modifiers, or none: the shortcut does not look at them.
  static constexpr int ANY_MODIFIERS = -1;
  // The modifiers that count, as Allegro's key_shifts flags.
  static constexpr int MODIFIER_FLAGS = 0x0001 | 0x0002 | 0x0004;  // shift, ctrl, alt

  // key is an Allegro scancode (KEY_A, KEY_F1 ...); modifiers are Allegro's KB_SHIFT_FLAG,
  // KB_CTRL_FLAG and KB_ALT_FLAG, or ANY_MODIFIERS.
  static GUI_Keyboard* create(int key, const std::string& id, int modifiers = ANY_MODIFIERS);
  static void destroy(GUI_Keyboard* element);
  static void destroyAll();

  // Sits at (-1, -1) with size 0 x 0, so the mouse never reaches it.
  GUI_Keyboard(int key, const std::string& id, int modifiers = ANY_MODIFIERS);

  void setKey(int value) { key = value; }
  int getKey() const { return key; }
  int getModifiers() const { return modifiers; }

  // One Allegro dialog message in, the procedure's answer out: D_CLOSE for MSG_XCHAR whose
  // readkey value carries the element's scancode in its high byte while `shifts` (Allegro's
  // key_shifts) holds the element's modifiers, D_O_K for anything else.
  int handleMessage(int msg, int c, int shifts) const;

  static int GUI_Keyboard_proc(int msg, DIALOG* d, int c);

 private:
  int key = 0;
  int modifiers = ANY_MODIFIERS;
};
