// Areas: event forwarding from Allegro's dialog engine to callbacks.
#include "gui/GUI_Area.h"

#include <allegro.h>

// Every area made through create is recorded here so that destroy and destroyAll can delete it
// later.
std::vector<GUI_Area*> GUI_Area::elementStorage;

GUI_Area* GUI_Area::create(int x, int y, int w, int h, const std::string& id) {
  GUI_Area* area = new GUI_Area(x, y, w, h, id);
  elementStorage.push_back(area);
  return area;
}

GUI_Area* GUI_Area::create(int x, int y, int w, int h, Callback proc, const std::string& id) {
  GUI_Area* area = create(x, y, w, h, id);
  area->setProc(proc);
  return area;
}

void GUI_Area::destroy(GUI_Area* area) { removeAndDelete(elementStorage, area); }

void GUI_Area::destroyAll() { deleteAll(elementStorage); }

GUI_Area::GUI_Area(int x, int y, int w, int h, const std::string& id)
    : GUI_Element(x, y, w, h, id) {}

void GUI_Area::setProc(Callback proc) {
  // A shared callback tells the six events apart by its action argument.
  onMouseOver = onMouseOff = onClick = onDClick = onKeypress = onRedraw = proc;
}

// RESPONSE_USEDCHAR from a mouse callback is read as D_O_K; only keypresses pass it on.
int GUI_Area::dispatchMouse(Callback proc, action what) {
  if (!proc) return D_O_K;
  switch (proc(&data, what, 0)) {
    case RESPONSE_EXIT:
      return D_CLOSE;
    case RESPONSE_REDRAW:
      return D_REDRAW;
    default:
      return D_O_K;
  }
}

int GUI_Area::handleMessage(int msg, int c) {
  switch (msg) {
    case MSG_DRAW:
      // The redraw callback's answer is ignored, so drawing always returns D_O_K.
      if (onRedraw) onRedraw(&data, ACTION_REDRAW, 0);
      return D_O_K;
    case MSG_CLICK:
      return dispatchMouse(onClick, ACTION_CLICK);
    case MSG_DCLICK:
      return dispatchMouse(onDClick, ACTION_DCLICK);
    case MSG_GOTMOUSE:
      // The focus state set here and below is what lets MSG_XCHAR reach onKeypress.
      state = STATE_FOCUS;
      return dispatchMouse(onMouseOver, ACTION_MOUSEOVER);
    case MSG_LOSTMOUSE:
      state = STATE_NORMAL;
      return dispatchMouse(onMouseOff, ACTION_MOUSEOFF);
    case MSG_XCHAR:
      // Keys only reach an area while the pointer is over it.
      if (!onKeypress || state == STATE_NORMAL) return D_O_K;
      // For MSG_XCHAR, Allegro packs the scancode in the high byte and the character in the low
      // one, so c = 0x1C0D gives the callback 0x1C.
      switch (onKeypress(&data, ACTION_KEYPRESS, c >> 8)) {
        case RESPONSE_EXIT:
          return D_CLOSE;
        case RESPONSE_REDRAW:
          return D_REDRAW;
        case RESPONSE_USEDCHAR:
          return D_USED_CHAR;
        default:
          return D_O_K;
      }
    default:
      return D_O_K;
  }
}

namespace {

// The rectangle is half-open: an entry at x = 10 with w = 20 takes pointer columns 10 to 29.
bool entryTakesPointer(const DIALOG& entry, int x, int y) {
  return !(entry.flags & (D_HIDDEN | D_DISABLED)) && x >= entry.x && y >= entry.y &&
         x < entry.x + entry.w && y < entry.y + entry.h;
}

}  // namespace

bool GUI_Area::isUnderPointer(const DIALOG* d) {
  const int x = gui_mouse_x(), y = gui_mouse_y();
  if (!entryTakesPointer(*d, x, y)) return false;
  // The walk stops at the dialog's closing entry, the first one with a null proc.
  for (const DIALOG* above = d + 1; above->proc; ++above) {
    if (entryTakesPointer(*above, x, y)) return false;
  }
  return true;
}

int GUI_Area::area_proc(int msg, DIALOG* d, int c) {
  auto* area = static_cast<GUI_Area*>(fromEntry(d));
  // An entry with no area behind it answers D_O_K to every message.
  if (!area) return D_O_K;
  // Allegro tells an object that the mouse came or went, but a dialog that starts with the
  // pointer already over it never says so; the state is taken from the pointer itself then.
  if (msg == MSG_START) area->state = isUnderPointer(d) ? STATE_FOCUS : STATE_NORMAL;
  return area->handleMessage(msg, c);
}
