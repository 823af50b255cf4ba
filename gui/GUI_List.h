// The list box: a framed column of text rows, the selected row highlighted, and a narrow
// scroll column on the right with an up and a down button. A click selects a row or scrolls by
// one row; a list never closes the dialog, so its screen reads the selection after another
// element has closed it. The whole list is rendered into a buffer at dialog start and after
// each click, and only blitted otherwise.
//
// Roles of the base fields: color1 bright frame lines; color2 dark frame lines; color3 text of
// the selected row; color4 background of the list and of unselected rows; textColor text of
// the other rows and the arrows; gradient1 background of the selected row. Rows are one
// height of Allegro's global font tall; the element's own font is stored but not drawn with.
#pragma once

#include <string>
#include <vector>

#include "gui/GUI_Element.h"

class GUI_List : public GUI_Element {
 public:
  // Class-wide settings that create() reads; the front end sets its own colours before it
  // creates its lists.
  static Color listBrightBorder;
  static Color listDarkBorder;
  static Color listBgColor;
  static Color listTextColor;
  static Color listSelectedTextColor;
  static Color listButtonBgColor;
  static Gradient listHighlightGrad;
  static Font* listDefaultFont;
  static std::vector<GUI_List*> elementStorage;

  // Lets the constructor's xGUI_List pass; nothing is stored then.
  static GUI_List* create(int x, int y, int w, int h, const std::string& id);
  static void destroy(GUI_List* list);
  static void destroyAll();

  // Throws xGUI_List ("Failed to create GUI_List-element") when the w x h buffer cannot be
  // created, an empty or negative size included; it throws nothing else.
  GUI_List(int x, int y, int w, int h, const std::string& id);
  ~GUI_List() override;

  // Out-of-range indexes are ignored by every operation below.
  void addItem(const std::string& item);
  void setItem(int i, const std::string& item);
  // Later rows move up; a selection at or after i moves up with them, so removing the
  // selected row selects the one before it (none when it was row 0).
  void delItem(int i);
  // Selection back to none; the scroll offset stays.
  void clearItems();
  void setSelected(int i);
  // Makes row i the first shown, kept within 0 .. count - visible rows.
  void scrollToItem(int i);

  int getItemCount() const { return static_cast<int>(items.size()); }
  // Empty for an index out of range.
  std::string getItem(int i) const;
  // -1 for none.
  int getSelected() const { return selected; }
  // Empty when nothing is selected.
  std::string getSelectedItem() const;
  int getScroll() const { return scroll; }
  // Background of the scroll column.
  void setColor5(Color color) { color5 = color; }
  Color getColor5() const { return color5; }

  // Pixel height of one row: Allegro's global font's.
  static int rowHeight();

  // Renders frame, rows and scroll column into the buffer.
  void updateBuffer();
  // Copies the buffer to Allegro's screen at the list's position.
  void redrawThis();

  // A press at the GUI mouse position (clicked) or at a given screen position (clickedAt):
  // scroll by one row on a scroll button, else select the row under the pointer. Both return
  // D_REDRAWME. The double-click forms do nothing on a scroll button (D_O_K) and otherwise
  // select like a click.
  int clicked();
  int dclicked();
  int clickedAt(int mouseX, int mouseY);
  int dclickedAt(int mouseX, int mouseY);

  // One Allegro dialog message in, the procedure's answer out: the whole behaviour of
  // list_proc, callable without a dialog.
  int handleMessage(int msg, int c);

  static int list_proc(int msg, DIALOG* d, int c);

 private:
  enum hitpart { HIT_NOTHING, HIT_UP, HIT_DOWN, HIT_ROW };
  struct Hit {
    hitpart part;
    int row;
  };
  // What lies under (dx, dy), measured from the list's top-left corner.
  Hit hitTest(int dx, int dy) const;
  bool validIndex(int i) const { return i >= 0 && i < getItemCount(); }
  void drawRows(int th);
  void drawScrollColumn();

  int selected = -1;
  int scroll = 0;
  std::vector<std::string> items;
  Color color5;
  BITMAP* buffer = nullptr;
};
