// A screen's set of elements as a fixed-size Allegro DIALOG array: add elements in drawing
// order (later entries cover earlier ones), run it with doDialog, and turn the index that
// closed it into the element's identifier with getElementID. The dialog points at its
// elements but does not own them; it must not run after one of them was destroyed.
#pragma once

#include <functional>
#include <string>

struct DIALOG;
class GUI_Element;
class GUI_Area;
class GUI_Bitmap;
class GUI_Box;
class GUI_Button;
class GUI_CheckBox;
class GUI_Keyboard;
class GUI_LineEditor;
class GUI_List;
class GUI_Text;

class GUI_Dialog {
 public:
  static const int OBJECTS_PER_DIALOG = 60;

  // All entries free (an entry is free while its proc is null).
  GUI_Dialog();
  // Copies share the elements, not the entry array.
  GUI_Dialog(const GUI_Dialog& other);
  GUI_Dialog& operator=(const GUI_Dialog& other);
  virtual ~GUI_Dialog();

  // Puts the element into the first free entry. Returns false when added and true when all
  // entries are in use or the element is null (the dialog is then unchanged). An element
  // added twice has two entries.
  bool add(GUI_Area* element);
  bool add(GUI_Bitmap* element);
  bool add(GUI_Box* element);
  bool add(GUI_Button* element);
  bool add(GUI_CheckBox* element);
  bool add(GUI_Keyboard* element);
  bool add(GUI_LineEditor* element);
  bool add(GUI_List* element);
  bool add(GUI_Text* element);
  bool addArea(GUI_Area* element) { return add(element); }
  bool addBitmap(GUI_Bitmap* element) { return add(element); }
  bool addBox(GUI_Box* element) { return add(element); }
  bool addButton(GUI_Button* element) { return add(element); }
  bool addCheckBox(GUI_CheckBox* element) { return add(element); }
  bool addKeyboard(GUI_Keyboard* element) { return add(element); }
  bool addLineEditor(GUI_LineEditor* element) { return add(element); }
  bool addList(GUI_List* element) { return add(element); }
  bool addText(GUI_Text* element) { return add(element); }

  // The first free entry among 0..OBJECTS_PER_DIALOG - 1, or -1.
  int findFreeSlot() const;
  // Copies every used entry's position, size and flags from its element.
  void updateData();
  // updateData, then Allegro's do_dialog: the index of the entry that closed the dialog, or
  // -1 for Esc. focus is the entry that starts with the keyboard focus, -1 for none (also
  // what an index that is not a used entry counts as).
  int doDialog(int focus);
  // The entry array, terminator included, for callers that drive Allegro themselves.
  DIALOG* getAllegroDialog() const { return entries; }
  // The identifier of the element in entry index; empty for -1, a free entry or any index
  // out of range.
  std::string getElementID(int index) const;

  // Called each time a running dialog has nothing to do (Allegro's MSG_IDLE), in every
  // dialog, before the core is given back; for small background work of the program that
  // must not hold up input. Empty: nothing is called.
  static void setIdleFunction(std::function<void()> function);

 private:
  using DialogProc = int (*)(int, DIALOG*, int);
  bool addEntry(GUI_Element* element, DialogProc proc);
  // The yielding entry's procedure: the idle function, then Allegro's d_yield_proc.
  static int idle_proc(int msg, DIALOG* d, int c);
  static std::function<void()> idleFunction;

  // The usable entries, then room for the yielding entry that runs with them, then the
  // all-zero terminator that do_dialog needs.
  static const int ENTRY_COUNT = OBJECTS_PER_DIALOG + 2;
  int objectCount = OBJECTS_PER_DIALOG;
  DIALOG* entries;
};
