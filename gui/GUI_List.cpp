// Lists: rows and selection, their rendering into the buffer, hit testing of rows and scroll
// buttons, and the dialog procedure.
#include "gui/GUI_List.h"

#include <allegro.h>

#include "gui/Exception.h"

Color GUI_List::listBrightBorder(225, 225, 225);
Color GUI_List::listDarkBorder(80, 80, 80);
Color GUI_List::listBgColor(130, 130, 130);
Color GUI_List::listTextColor(255, 255, 255);
Color GUI_List::listSelectedTextColor(255, 255, 0);
Color GUI_List::listButtonBgColor(150, 150, 150);
Gradient GUI_List::listHighlightGrad(Color(20, 30, 130), Color(30, 40, 200));
Font* GUI_List::listDefaultFont = nullptr;
std::vector<GUI_List*> GUI_List::elementStorage;

namespace {

// The scroll column spans x = w - 19 .. w - 3; the rows are the 20 pixels narrower than the
// list, starting at x = 2.
const int SCROLL_COLUMN = 20;

BITMAP* createBuffer(int w, int h) {
  // Allegro does not refuse an empty or negative size itself.
  if (w <= 0 || h <= 0) return nullptr;
  return create_bitmap(w, h);
}

}  // namespace

GUI_List* GUI_List::create(int x, int y, int w, int h, const std::string& id) {
  GUI_List* list = new GUI_List(x, y, w, h, id);
  elementStorage.push_back(list);
  list->setColor1(listBrightBorder);
  list->setColor2(listDarkBorder);
  list->setColor3(listSelectedTextColor);
  list->setColor4(listBgColor);
  list->setColor5(listButtonBgColor);
  list->setTextColor(listTextColor);
  list->setGradient1(listHighlightGrad);
  list->setFont(listDefaultFont);
  return list;
}

void GUI_List::destroy(GUI_List* list) { removeAndDelete(elementStorage, list); }

void GUI_List::destroyAll() { deleteAll(elementStorage); }

GUI_List::GUI_List(int x, int y, int w, int h, const std::string& id)
    : GUI_Element(x, y, w, h, id), buffer(createBuffer(w, h)) {
  if (!buffer) throw xGUI_List("Failed to create GUI_List-element");
}

GUI_List::~GUI_List() {
  if (buffer) destroy_bitmap(buffer);
}

void GUI_List::addItem(const std::string& item) { items.push_back(item); }

void GUI_List::setItem(int i, const std::string& item) {
  if (validIndex(i)) items[i] = item;
}

void GUI_List::delItem(int i) {
  if (!validIndex(i)) return;
  items.erase(items.begin() + i);
  if (selected >= i) --selected;
}

void GUI_List::clearItems() {
  items.clear();
  selected = -1;
}

void GUI_List::setSelected(int i) {
  if (validIndex(i)) selected = i;
}

void GUI_List::scrollToItem(int i) {
  int visible = height / rowHeight();
  int last = getItemCount() - visible;
  if (i > last) i = last;
  scroll = i < 0 ? 0 : i;
}

std::string GUI_List::getItem(int i) const { return validIndex(i) ? items[i] : std::string(); }

std::string GUI_List::getSelectedItem() const { return getItem(selected); }

int GUI_List::rowHeight() {
  // Never zero: the visible row count divides by it.
  int th = text_height(::font);
  return th > 0 ? th : 1;
}

void GUI_List::updateBuffer() {
  // A list resized since its buffer was made gets a new one, so drawing and hit testing agree.
  if (buffer && (buffer->w != width || buffer->h != height)) {
    destroy_bitmap(buffer);
    buffer = createBuffer(width, height);
  }
  if (!buffer) return;
  int w = width;
  int h = height;
  int bright = color1.getAllegroColor();
  int dark = color2.getAllegroColor();
  clear_to_color(buffer, color4.getAllegroColor());
  // Lines that reach past the bitmap are clipped.
  hline(buffer, 0, 0, w, bright);
  vline(buffer, 0, 0, h, bright);
  hline(buffer, 1, h - 1, w, dark);
  vline(buffer, w - 1, 0, h, dark);
  drawRows(rowHeight());
  drawScrollColumn();
}

void GUI_List::drawRows(int th) {
  int rowWidth = width - SCROLL_COLUMN;
  // Without a row bitmap the rows stay undrawn; frame and scroll column still come.
  BITMAP* row = createBuffer(rowWidth, th);
  if (!row) return;
  int screenRow = 0;
  for (int i = scroll; i < getItemCount(); ++i) {
    clear_to_color(row, color4.getAllegroColor());
    Color ink = textColor;
    if (i == selected) {
      for (int j = 0; j < th; ++j) {
        hline(row, 0, j, rowWidth, gradient1.getColorAt(j, 0, th).getAllegroColor());
      }
      ink = color3;
    }
    textout_ex(row, ::font, items[i].c_str(), 2, 0, ink.getAllegroColor(), -1);
    // The last row may cover the bottom frame line up to the scroll column.
    blit(row, buffer, 0, 0, 2, screenRow * th + 1, rowWidth, th);
    ++screenRow;
    if (screenRow * th >= height - 2) break;
  }
  destroy_bitmap(row);
}

void GUI_List::drawScrollColumn() {
  int h = height;
  int x1 = width - 19;
  int x2 = width - 3;
  int mid = (x1 + x2) / 2;
  int bright = color1.getAllegroColor();
  int dark = color2.getAllegroColor();
  int arrow = textColor.getAllegroColor();
  rectfill(buffer, x1, 0, x2, h, color5.getAllegroColor());
  // Up button, arrow pointing up.
  hline(buffer, x1, 2, x2, bright);
  vline(buffer, x1, 2, 17, bright);
  hline(buffer, x1 + 1, 17, x2, dark);
  vline(buffer, x2, 2, 17, dark);
  line(buffer, x1 + 1, 15, mid, 4, arrow);
  line(buffer, mid, 4, x2 - 1, 15, arrow);
  // Down button, arrow pointing down.
  hline(buffer, x1, h - 18, x2, bright);
  vline(buffer, x1, h - 18, h - 3, bright);
  hline(buffer, x1 + 1, h - 3, x2, dark);
  vline(buffer, x2, h - 18, h - 3, dark);
  line(buffer, x1 + 1, h - 16, mid, h - 5, arrow);
  line(buffer, mid, h - 5, x2 - 1, h - 16, arrow);
  // Separator between rows and scroll column.
  vline(buffer, x1, 0, h, bright);
}

void GUI_List::redrawThis() {
  if (!buffer || !screen) return;
  blit(buffer, screen, 0, 0, x, y, buffer->w, buffer->h);
}

GUI_List::Hit GUI_List::hitTest(int dx, int dy) const {
  // The button interiors, exclusive of their frame lines.
  if (dx > width - 19 && dx < width - 3) {
    if (dy > 2 && dy < 17) return {HIT_UP, -1};
    if (dy > height - 18 && dy < height - 3) return {HIT_DOWN, -1};
  }
  // Row k spans t = 1 + k * th exclusive to t + th exclusive (its top pixel line is no hit),
  // across the whole width, the scroll column between its buttons included.
  int th = rowHeight();
  if (dy <= 1 || (dy - 1) % th == 0) return {HIT_NOTHING, -1};
  int index = scroll + (dy - 1) / th;
  if (!validIndex(index)) return {HIT_NOTHING, -1};
  return {HIT_ROW, index};
}

int GUI_List::clickedAt(int mouseX, int mouseY) {
  Hit hit = hitTest(mouseX - x, mouseY - y);
  switch (hit.part) {
    case HIT_UP:
      scrollToItem(scroll - 1);
      break;
    case HIT_DOWN:
      scrollToItem(scroll + 1);
      break;
    case HIT_ROW:
      setSelected(hit.row);
      break;
    case HIT_NOTHING:
      break;
  }
  return D_REDRAWME;
}

int GUI_List::dclickedAt(int mouseX, int mouseY) {
  Hit hit = hitTest(mouseX - x, mouseY - y);
  if (hit.part == HIT_UP || hit.part == HIT_DOWN) return D_O_K;
  if (hit.part == HIT_ROW) setSelected(hit.row);
  return D_REDRAWME;
}

int GUI_List::clicked() { return clickedAt(gui_mouse_x(), gui_mouse_y()); }

int GUI_List::dclicked() { return dclickedAt(gui_mouse_x(), gui_mouse_y()); }

int GUI_List::handleMessage(int msg, int /*c*/) {
  switch (msg) {
    case MSG_START:
      updateBuffer();
      return D_O_K;
    case MSG_DRAW:
      redrawThis();
      return D_O_K;
    case MSG_CLICK: {
      int result = clicked();
      // One press scrolls or selects once; holding the button does not repeat.
      while (gui_mouse_b() & 1) {
        broadcast_dialog_message(MSG_IDLE, 0);
        rest(1);
      }
      if (result == D_REDRAWME) updateBuffer();
      return result;
    }
    case MSG_DCLICK: {
      // Rendered here too, so the redraw never shows a selection other than the list's.
      int result = dclicked();
      if (result == D_REDRAWME) updateBuffer();
      return result;
    }
    // Never takes the focus and ignores the keyboard.
    default:
      return D_O_K;
  }
}

int GUI_List::list_proc(int msg, DIALOG* d, int c) {
  auto* list = static_cast<GUI_List*>(fromEntry(d));
  return list ? list->handleMessage(msg, c) : D_O_K;
}
