// The kinds' destroyAll, in the toolkit's fixed order.
#include "gui/GUI_Manager.h"

#include "gui/GUI_Area.h"
#include "gui/GUI_Bitmap.h"
#include "gui/GUI_Box.h"
#include "gui/GUI_Button.h"
#include "gui/GUI_CheckBox.h"
#include "gui/GUI_Keyboard.h"
#include "gui/GUI_LineEditor.h"
#include "gui/GUI_List.h"
#include "gui/GUI_Text.h"

void GUI_Manager::destroyAllElements() {
  // The order is fixed: Area, Bitmap, Box, Button, CheckBox, Keyboard, LineEditor, List, Text.
  GUI_Area::destroyAll();
  GUI_Bitmap::destroyAll();
  GUI_Box::destroyAll();
  GUI_Button::destroyAll();
  GUI_CheckBox::destroyAll();
  GUI_Keyboard::destroyAll();
  GUI_LineEditor::destroyAll();
  GUI_List::destroyAll();
  GUI_Text::destroyAll();
}
