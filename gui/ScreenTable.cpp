// Table rows into dialog entries.
#include "gui/ScreenTable.h"

#include "gui/GUI_Button.h"
#include "gui/GUI_Dialog.h"
#include "gui/GUI_Keyboard.h"

// Buttons are created and added in the table's order, which becomes their order in the dialog.
void addButtons(GUI_Dialog* dialog, std::initializer_list<ButtonRow> rows) {
  for (const ButtonRow& row : rows) {
    dialog->add(GUI_Button::create(row.x, row.y, row.w, row.h, row.caption, row.id));
  }
}

void addKeys(GUI_Dialog* dialog, std::initializer_list<KeyRow> rows) {
  // A row that sets no modifiers passes -1 through.
  for (const KeyRow& row : rows) dialog->add(GUI_Keyboard::create(row.key, row.id, row.modifiers));
}
