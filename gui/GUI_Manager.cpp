// The kinds' destroyAll, in the toolkit's fixed order.
#include "gui/GUI_Manager.h"

#include "gui/GUI_Area.h"
#include "gui/GUI_Button.h"
#include "gui/GUI_CheckBox.h"
// [KINDS] Each further element kind includes its header here.

void GUI_Manager::destroyAllElements() {
  // The order is fixed: Area, Bitmap, Box, Button, CheckBox, Keyboard, LineEditor, List, Text.
  // [KINDS] Each further kind replaces its marked line below by its destroyAll() call.
  GUI_Area::destroyAll();
  // [KINDS] GUI_Bitmap::destroyAll();
  // [KINDS] GUI_Box::destroyAll();
  GUI_Button::destroyAll();
  GUI_CheckBox::destroyAll();
  // [KINDS] GUI_Keyboard::destroyAll();
  // [KINDS] GUI_LineEditor::destroyAll();
  // [KINDS] GUI_List::destroyAll();
  // [KINDS] GUI_Text::destroyAll();
}
