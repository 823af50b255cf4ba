// An invisible rectangle that hands the mouse and keyboard events inside it to plain callback
// functions; the editor's views, the texture screens and the colour picker are built on it.
// A callback that wants the dialog closed returns RESPONSE_EXIT, usually after leaving a code
// in its record's `result` for the caller to read back with getData.
#pragma once

#include <string>
#include <vector>

#include "gui/GUI_Element.h"

class GUI_Area : public GUI_Element {
 public:
  // Passed to the callbacks untouched; the toolkit never interprets it.
  struct procdata {
    void* object = nullptr;
    void* element = nullptr;
    int result = 0;
    int extra = 0;
  };

  enum action {
    ACTION_MOUSEOVER = 0,
    ACTION_MOUSEOFF = 1,
    ACTION_CLICK = 2,
    ACTION_DCLICK = 3,
    ACTION_KEYPRESS = 4,
    ACTION_REDRAW = 5
  };

  // What a callback answers.
  static constexpr int RESPONSE_OK = 0;
  static constexpr int RESPONSE_EXIT = 1;
  static constexpr int RESPONSE_REDRAW = 2;
  static constexpr int RESPONSE_USEDCHAR = 3;

  // The record, the action, and for ACTION_KEYPRESS the key's Allegro scancode (else 0).
  using Callback = int (*)(procdata*, action, int);

  static std::vector<GUI_Area*> elementStorage;

  static GUI_Area* create(int x, int y, int w, int h, const std::string& id);
  static GUI_Area* create(int x, int y, int w, int h, Callback proc, const std::string& id);
  static void destroy(GUI_Area* area);
  static void destroyAll();

  GUI_Area(int x, int y, int w, int h, const std::string& id);

  // The same function for all six events.
  void setProc(Callback proc);
  void setProc_onMouseOver(Callback proc) { onMouseOver = proc; }
  void setProc_onMouseOff(Callback proc) { onMouseOff = proc; }
  void setProc_onClick(Callback proc) { onClick = proc; }
  void setProc_onDClick(Callback proc) { onDClick = proc; }
  void setProc_onKeypress(Callback proc) { onKeypress = proc; }
  void setProc_onRedraw(Callback proc) { onRedraw = proc; }

  void setData(const procdata& value) { data = value; }
  void getData(procdata* out) const { *out = data; }

  // One Allegro dialog message in, the dialog procedure's answer (a D_ value) out: the whole
  // behaviour of area_proc, callable without a dialog.
  int handleMessage(int msg, int c);

  static int area_proc(int msg, DIALOG* d, int c);

  // Whether the pointer is over entry d and over no entry after it in its dialog (those are
  // drawn above it): the object Allegro's dialog engine takes to be under the mouse. Hidden
  // and disabled entries take no mouse.
  static bool isUnderPointer(const DIALOG* d);

 private:
  // Calls proc when set and translates its answer for the mouse messages.
  int dispatchMouse(Callback proc, action what);

  Callback onMouseOver = nullptr;
  Callback onMouseOff = nullptr;
  Callback onClick = nullptr;
  Callback onDClick = nullptr;
  Callback onKeypress = nullptr;
  Callback onRedraw = nullptr;
  procdata data;
};
