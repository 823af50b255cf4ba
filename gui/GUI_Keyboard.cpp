// Keyboard shortcuts: closing the dialog on their scancode.
#include "gui/GUI_Keyboard.h"

#include <allegro.h>

std::vector<GUI_Keyboard*> GUI_Keyboard::elementStorage;

// Compilation stops if the constant no longer equals Allegro's Shift, Ctrl and Alt flags together.
static_assert(GUI_Keyboard::MODIFIER_FLAGS == (KB_SHIFT_FLAG | KB_CTRL_FLAG | KB_ALT_FLAG),
              "the modifier flags are Allegro's");

GUI_Keyboard* GUI_Keyboard::create(int key, const std::string& id, int modifiers) {
  GUI_Keyboard* element = new GUI_Keyboard(key, id, modifiers);
  elementStorage.push_back(element);
  return element;
}

void GUI_Keyboard::destroy(GUI_Keyboard* element) { removeAndDelete(elementStorage, element); }

void GUI_Keyboard::destroyAll() { deleteAll(elementStorage); }

GUI_Keyboard::GUI_Keyboard(int key, const std::string& id, int modifiers)
    : GUI_Element(-1, -1, 0, 0, id), key(key), modifiers(modifiers) {}

int GUI_Keyboard::handleMessage(int msg, int c, int shifts) const {
  // readkey's value holds the scancode in its high byte and the character in the low byte, so 'a'
  // and Shift+A both match KEY_A.
  if (msg != MSG_XCHAR || (c >> 8) != key) return D_O_K;
  // The mask drops lock flags such as Caps Lock; a Ctrl shortcut does not fire for Ctrl+Shift,
  // whose masked value differs.
  if (modifiers != ANY_MODIFIERS && (shifts & MODIFIER_FLAGS) != modifiers) return D_O_K;
  return D_CLOSE;
}

int GUI_Keyboard::GUI_Keyboard_proc(int msg, DIALOG* d, int c) {
  auto* element = static_cast<GUI_Keyboard*>(fromEntry(d));
  return element ? element->handleMessage(msg, c, key_shifts) : D_O_K;
}
