// Dialog entries, their refresh from the elements, and running them through Allegro.
#include "gui/GUI_Dialog.h"

#include <allegro.h>

#include <algorithm>
#include <utility>

#include "gui/GUI_Area.h"
#include "gui/GUI_Bitmap.h"
#include "gui/GUI_Box.h"
#include "gui/GUI_Button.h"
#include "gui/GUI_CheckBox.h"
#include "gui/GUI_Element.h"
#include "gui/GUI_Keyboard.h"
#include "gui/GUI_LineEditor.h"
#include "gui/GUI_List.h"
#include "gui/GUI_Text.h"

std::function<void()> GUI_Dialog::idleFunction;

void GUI_Dialog::setIdleFunction(std::function<void()> function) {
  idleFunction = std::move(function);
}

int GUI_Dialog::idle_proc(int msg, DIALOG* d, int c) {
  if (msg == MSG_IDLE && idleFunction) idleFunction();
  return d_yield_proc(msg, d, c);
}

GUI_Dialog::GUI_Dialog() : entries(new DIALOG[ENTRY_COUNT]()) {}

GUI_Dialog::GUI_Dialog(const GUI_Dialog& other)
    : objectCount(other.objectCount), entries(new DIALOG[ENTRY_COUNT]()) {
  std::copy(other.entries, other.entries + ENTRY_COUNT, entries);
}

GUI_Dialog& GUI_Dialog::operator=(const GUI_Dialog& other) {
  if (this != &other) {
    objectCount = other.objectCount;
    std::copy(other.entries, other.entries + ENTRY_COUNT, entries);
  }
  return *this;
}

GUI_Dialog::~GUI_Dialog() { delete[] entries; }

// Every kind's entry: its procedure, no key, the element in dp, the rest zero.
bool GUI_Dialog::add(GUI_Area* element) { return addEntry(element, GUI_Area::area_proc); }
bool GUI_Dialog::add(GUI_Button* element) { return addEntry(element, GUI_Button::button_proc); }
bool GUI_Dialog::add(GUI_CheckBox* element) {
  return addEntry(element, GUI_CheckBox::checkbox_proc);
}
bool GUI_Dialog::add(GUI_List* element) { return addEntry(element, GUI_List::list_proc); }
bool GUI_Dialog::add(GUI_Bitmap* element) { return addEntry(element, GUI_Bitmap::bitmap_proc); }
bool GUI_Dialog::add(GUI_Box* element) { return addEntry(element, GUI_Box::box_proc); }
bool GUI_Dialog::add(GUI_Keyboard* element) {
  return addEntry(element, GUI_Keyboard::GUI_Keyboard_proc);
}
bool GUI_Dialog::add(GUI_LineEditor* element) {
  return addEntry(element, GUI_LineEditor::lineeditor_proc);
}
bool GUI_Dialog::add(GUI_Text* element) { return addEntry(element, GUI_Text::text_proc); }

bool GUI_Dialog::addEntry(GUI_Element* element, DialogProc proc) {
  int slot = findFreeSlot();
  // A null element cannot be run; it is refused like an element that does not fit.
  if (slot < 0 || !element) return true;
  DIALOG& entry = entries[slot];
  entry = DIALOG();
  entry.proc = proc;
  // Stored as the base pointer: fromEntry() reads it back as one.
  entry.dp = element;
  entry.x = element->getX();
  entry.y = element->getY();
  entry.w = element->getWidth();
  entry.h = element->getHeight();
  entry.flags = element->getFlags();
  return false;
}

int GUI_Dialog::findFreeSlot() const {
  for (int i = 0; i < objectCount; ++i) {
    if (!entries[i].proc) return i;
  }
  return -1;
}

void GUI_Dialog::updateData() {
  for (int i = 0; i < objectCount; ++i) {
    DIALOG& entry = entries[i];
    GUI_Element* element = GUI_Element::fromEntry(&entry);
    if (!entry.proc || !element) continue;
    entry.x = element->getX();
    entry.y = element->getY();
    entry.w = element->getWidth();
    entry.h = element->getHeight();
    entry.flags = element->getFlags();
  }
}

int GUI_Dialog::doDialog(int focus) {
  updateData();
  // Allegro sends the focused entry messages without checking it: a focus on a free entry or
  // beyond the array would call a null procedure.
  if (focus < 0 || focus >= objectCount || !entries[focus].proc) focus = -1;
  // Allegro's dialog loop polls without pause; a yielding entry right after the last element
  // runs the idle function and gives the core back between polls. It never closes the
  // dialog, so no index names it.
  int slot = findFreeSlot();
  if (slot < 0) slot = OBJECTS_PER_DIALOG;
  entries[slot] = DIALOG();
  entries[slot].proc = idle_proc;
  int result = do_dialog(entries, focus);
  entries[slot] = DIALOG();
  return result;
}

std::string GUI_Dialog::getElementID(int index) const {
  if (index < 0 || index >= objectCount || !entries[index].proc) return std::string();
  GUI_Element* element = GUI_Element::fromEntry(&entries[index]);
  return element ? element->getID() : std::string();
}
