// Keyboard shortcuts: closing the dialog on their scancode.
#include "gui/GUI_Keyboard.h"

#include <allegro.h>

std::vector<GUI_Keyboard*> GUI_Keyboard::elementStorage;

GUI_Keyboard* GUI_Keyboard::create(int key, const std::string& id) {
  GUI_Keyboard* element = new GUI_Keyboard(key, id);
  elementStorage.push_back(element);
  return element;
}

void GUI_Keyboard::destroy(GUI_Keyboard* element) { removeAndDelete(elementStorage, element); }

void GUI_Keyboard::destroyAll() { deleteAll(elementStorage); }

GUI_Keyboard::GUI_Keyboard(int key, const std::string& id)
    : GUI_Element(-1, -1, 0, 0, id), key(key) {}

int GUI_Keyboard::handleMessage(int msg, int c) const {
  return (msg == MSG_XCHAR && (c >> 8) == key) ? D_CLOSE : D_O_K;
}

int GUI_Keyboard::GUI_Keyboard_proc(int msg, DIALOG* d, int c) {
  auto* element = static_cast<GUI_Keyboard*>(fromEntry(d));
  return element ? element->handleMessage(msg, c) : D_O_K;
}
