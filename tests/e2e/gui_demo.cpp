// A test program for the toolkit: one dialog holding every element kind, run in a real window.
// After each run it prints what closed the dialog and the state of the elements, one line:
//   closed=<id> check=<0|1> edit=<text> list=<selected>,<scroll>
// The buttons "alertbutton", "pickerbutton" and "helpbutton" open the alert box, the colour
// picker (printing "color=r,g,b ok=<0|1>") and the help viewer (printing "help=done");
// "quitbutton" ends the program.
#include <allegro.h>

#include <cerrno>
#include <cstdio>
#include <string>

#include "gui/GUI_Alert.h"
#include "gui/GUI_Area.h"
#include "gui/GUI_Box.h"
#include "gui/GUI_Button.h"
#include "gui/GUI_CheckBox.h"
#include "gui/GUI_ColorPicker.h"
#include "gui/GUI_Dialog.h"
#include "gui/GUI_Keyboard.h"
#include "gui/GUI_LineEditor.h"
#include "gui/GUI_List.h"
#include "gui/GUI_Manager.h"
#include "gui/GUI_Text.h"
#include "help/HelpViewer.h"

int main() {
  if (install_allegro(SYSTEM_AUTODETECT, &errno, atexit) != 0) return 1;
  install_keyboard();
  install_timer();
  install_mouse();
  set_color_depth(24);
  if (set_gfx_mode(GFX_AUTODETECT, 1024, 768, 0, 0) != 0) return 1;

  GUI_Dialog dialog;
  dialog.add(GUI_Box::create(20, 20, 600, 500, "box"));
  dialog.add(GUI_Text::create("Toolkit test", 40, 30, "title"));
  dialog.add(GUI_Button::create(40, 60, 100, 20, "Save", "savebutton"));
  dialog.add(GUI_Button::create(40, 100, 100, 20, "Alert", "alertbutton"));
  dialog.add(GUI_Button::create(40, 140, 100, 20, "Picker", "pickerbutton"));
  dialog.add(GUI_Button::create(40, 180, 100, 20, "Help", "helpbutton"));
  dialog.add(GUI_Button::create(40, 220, 100, 20, "Quit", "quitbutton"));
  GUI_CheckBox* check = GUI_CheckBox::create(200, 60, 16, "Check me", false, "check");
  dialog.add(check);
  GUI_LineEditor* edit = GUI_LineEditor::create(200, 100, 100, 16, "", 8, "numbers");
  edit->setProperties(GUI_LineEditor::NUMBERS);
  dialog.add(edit);
  GUI_List* list = GUI_List::create(200, 140, 300, 100, "list");
  for (int i = 0; i < 20; ++i) list->addItem("row " + std::to_string(i));
  dialog.add(list);
  dialog.add(GUI_Keyboard::create(KEY_F3, "key_f3"));

  HelpViewer help;
  help.init();
  Color color(10, 20, 30);
  bool running = true;
  while (running) {
    clear_to_color(screen, makecol(0, 0, 0));
    int index = dialog.doDialog(-1);
    std::string id = dialog.getElementID(index);
    std::printf("closed=%s check=%d edit=%s list=%d,%d\n", id.c_str(), check->isChecked() ? 1 : 0,
                edit->getText().c_str(), list->getSelected(), list->getScroll());
    std::fflush(stdout);
    if (id == "alertbutton") {
      GUI_Alert alertBox("This is a test message");
      alertBox.show();
      std::printf("alert=done\n");
    } else if (id == "pickerbutton") {
      GUI_ColorPicker picker(0);
      picker.setColor(color);
      bool ok = picker.doPicker(&color);
      std::printf("color=%d,%d,%d ok=%d\n", color.r(), color.g(), color.b(), ok ? 1 : 0);
    } else if (id == "helpbutton") {
      help.showPage(HelpViewer::PAGE_TEXTUREMANAGER);
      std::printf("help=done\n");
    } else if (id == "quitbutton") {
      running = false;
    }
    std::fflush(stdout);
  }
  help.cleanup();
  GUI_Manager::destroyAllElements();
  return 0;
}
END_OF_MAIN()
