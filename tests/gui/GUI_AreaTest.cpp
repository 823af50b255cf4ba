// Areas translate dialog messages into callback calls and callback answers into dialog
// results. The procedure is called as the dialog engine would, on the entry of a dialog.
#include <allegro.h>
#include <gtest/gtest.h>

#include "gui/GUI_Area.h"
#include "gui/GUI_Dialog.h"
#include "gui/GUI_Manager.h"
#include "tests/gui/GuiTestSupport.h"

namespace {

// What the last callback call saw, and what the next one answers.
struct Recorder {
  // calls counts every callback invocation since the last reset. answer is what the callback
  // returns next, RESPONSE_OK by default.
  int calls = 0;
  GUI_Area::action lastAction = GUI_Area::ACTION_MOUSEOVER;
  int lastArgument = -1;
  int answer = GUI_Area::RESPONSE_OK;
};
// The callback is a plain function that gets no pointer to the fixture, so what it sees is kept in
// this global. SetUp resets it before each test.
Recorder recorder;

int recordingCallback(GUI_Area::procdata* data, GUI_Area::action what, int argument) {
  ++recorder.calls;
  recorder.lastAction = what;
  recorder.lastArgument = argument;
  // Writing 42 into the record shows which procdata the area hands to its callback (see
  // CallbackWritesIntoTheAreasOwnRecord).
  data->result = 42;
  return recorder.answer;
}

class AreaProc : public testing::Test {
 protected:
  void SetUp() override {
    recorder = Recorder();
    // The one callback given to create serves click, double click, pointer in and out, redraw and
    // keys alike, as the tests below rely on.
    area = GUI_Area::create(0, 0, 10, 10, recordingCallback, "area");
    dialog.add(area);
  }
  void TearDown() override { GUI_Manager::destroyAllElements(); }

  // getAllegroDialog returns the dialog's entry array. The area, added first, is entry 0, so send
  // always addresses it.
  int send(int msg, int c = 0) { return GUI_Area::area_proc(msg, dialog.getAllegroDialog(), c); }

  GUI_Dialog dialog;
  GUI_Area* area = nullptr;
};

// For MSG_XCHAR the scancode sits in the high byte and the character in the low byte. Here the
// character is 0.
const int KEY_F1_PRESS = (KEY_F1 << 8) | 0;

}  // namespace

// Mouse messages always pass argument 0. RESPONSE_USEDCHAR and an unknown answer such as 99 both
// become D_O_K, whereas for keys USEDCHAR becomes D_USED_CHAR.
TEST_F(AreaProc, MouseMessagesCallTheirCallbackAndMapItsAnswer) {
  const struct {
    int msg;
    GUI_Area::action action;
  } messages[] = {{MSG_CLICK, GUI_Area::ACTION_CLICK},
                  {MSG_DCLICK, GUI_Area::ACTION_DCLICK},
                  {MSG_GOTMOUSE, GUI_Area::ACTION_MOUSEOVER},
                  {MSG_LOSTMOUSE, GUI_Area::ACTION_MOUSEOFF}};
  const struct {
    int answer, result;
  } answers[] = {{GUI_Area::RESPONSE_OK, D_O_K},
                 {GUI_Area::RESPONSE_EXIT, D_CLOSE},
                 {GUI_Area::RESPONSE_REDRAW, D_REDRAW},
                 {GUI_Area::RESPONSE_USEDCHAR, D_O_K},
                 {99, D_O_K}};
  for (const auto& m : messages) {
    for (const auto& a : answers) {
      SCOPED_TRACE(testing::Message() << "message " << m.msg << " answer " << a.answer);
      recorder.answer = a.answer;
      int calls = recorder.calls;
      EXPECT_EQ(a.result, send(m.msg));
      EXPECT_EQ(calls + 1, recorder.calls);
      EXPECT_EQ(m.action, recorder.lastAction);
      EXPECT_EQ(0, recorder.lastArgument);
    }
  }
}

TEST_F(AreaProc, PointerEnteringAndLeavingSetsTheState) {
  // The state follows the pointer and is what later gates whether keys reach the callback.
  send(MSG_GOTMOUSE);
  EXPECT_EQ(GUI_Element::STATE_FOCUS, area->getState());
  send(MSG_LOSTMOUSE);
  EXPECT_EQ(GUI_Element::STATE_NORMAL, area->getState());
}

// A dialog that starts with the pointer already over an area never tells it so; keys must
// reach it all the same, and must not reach an area the pointer left while no dialog ran.
TEST_F(AreaProc, DialogStartTakesTheStateFromThePointer) {
  // above, with no callback, is added after area and spans 5..14, so at (9, 9) it lies over area
  // unless it is hidden or disabled. area itself spans 0..9, so (10, 2) and (2, 10) are just
  // outside it.
  GUI_Area* above = GUI_Area::create(5, 5, 10, 10, "above");
  dialog.add(above);
  const auto FOCUS = GUI_Element::STATE_FOCUS, NORMAL = GUI_Element::STATE_NORMAL;
  const struct {
    int x, y, aboveFlags;
    GUI_Element::elemstate state;
  } cases[] = {
      {2, 2, 0, FOCUS},   {9, 9, D_HIDDEN, FOCUS}, {9, 9, D_DISABLED, FOCUS},
      {9, 9, 0, NORMAL},  // the later entry lies above it
      {10, 2, 0, NORMAL}, {2, 10, 0, NORMAL},      {50, 50, 0, NORMAL},
  };
  // With RESPONSE_EXIT, a key that reaches the callback yields D_CLOSE, which shows whether
  // MSG_START left the area focused.
  recorder.answer = GUI_Area::RESPONSE_EXIT;
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.x << "," << c.y << " flags " << c.aboveFlags);
    above->setFlags(c.aboveFlags);
    dialog.updateData();
    area->setState(c.state == FOCUS ? NORMAL : FOCUS);  // as the last run left it
    // The scripted pointer sits at the case's point with no button held while MSG_START is
    // handled.
    ScriptedMouse mouse({{c.x, c.y, 0}});
    send(MSG_START);
    EXPECT_EQ(c.state, area->getState());
    EXPECT_EQ(c.state == FOCUS ? D_CLOSE : D_O_K, send(MSG_XCHAR, KEY_F1_PRESS));
  }
}

TEST_F(AreaProc, RedrawIgnoresTheCallbacksAnswer) {
  recorder.answer = GUI_Area::RESPONSE_EXIT;
  // Even an EXIT answer gives D_O_K, so drawing never closes the dialog.
  EXPECT_EQ(D_O_K, send(MSG_DRAW));
  EXPECT_EQ(GUI_Area::ACTION_REDRAW, recorder.lastAction);
}

TEST_F(AreaProc, KeysReachTheCallbackOnlyWhileThePointerIsOver) {
  recorder.answer = GUI_Area::RESPONSE_EXIT;
  // Before any MSG_GOTMOUSE the area is not focused, so the key is dropped without calling the
  // callback.
  EXPECT_EQ(D_O_K, send(MSG_XCHAR, KEY_F1_PRESS));
  EXPECT_EQ(0, recorder.calls);

  send(MSG_GOTMOUSE);
  const struct {
    int answer, result;
  } answers[] = {{GUI_Area::RESPONSE_OK, D_O_K},
                 {GUI_Area::RESPONSE_EXIT, D_CLOSE},
                 {GUI_Area::RESPONSE_REDRAW, D_REDRAW},
                 {GUI_Area::RESPONSE_USEDCHAR, D_USED_CHAR}};
  for (const auto& a : answers) {
    SCOPED_TRACE(a.answer);
    recorder.answer = a.answer;
    EXPECT_EQ(a.result, send(MSG_XCHAR, KEY_F1_PRESS | 'x'));
    EXPECT_EQ(GUI_Area::ACTION_KEYPRESS, recorder.lastAction);
    // The callback gets the scancode alone: the 'x' in the low byte is dropped.
    EXPECT_EQ(KEY_F1, recorder.lastArgument);
  }

  send(MSG_LOSTMOUSE);
  int calls = recorder.calls;
  EXPECT_EQ(D_O_K, send(MSG_XCHAR, KEY_F1_PRESS));
  // After the pointer leaves, keys are dropped again and the call count does not move.
  EXPECT_EQ(calls, recorder.calls);
}

TEST_F(AreaProc, CallbackWritesIntoTheAreasOwnRecord) {
  int target = 0;
  GUI_Area::procdata data;
  data.object = &target;
  data.extra = 7;
  // setData and getData pass a whole procdata. The callback fills in result, while object and
  // extra come back as set.
  area->setData(data);
  send(MSG_CLICK);
  GUI_Area::procdata out;
  area->getData(&out);
  EXPECT_EQ(42, out.result);
  EXPECT_EQ(&target, out.object);
  EXPECT_EQ(7, out.extra);
}

TEST_F(AreaProc, WithoutCallbacksEverythingIsOk) {
  // An area made without callbacks starts with an all-zero record. Every message, MSG_IDLE
  // included, then gives D_O_K.
  GUI_Area* bare = GUI_Area::create(0, 0, 5, 5, "bare");
  GUI_Area::procdata data;
  bare->getData(&data);
  EXPECT_EQ(nullptr, data.object);
  EXPECT_EQ(nullptr, data.element);
  EXPECT_EQ(0, data.result);
  EXPECT_EQ(0, data.extra);
  GUI_Dialog own;
  own.add(bare);
  for (int msg : {MSG_START, MSG_DRAW, MSG_CLICK, MSG_DCLICK, MSG_GOTMOUSE, MSG_XCHAR,
                  MSG_LOSTMOUSE, MSG_WANTFOCUS, MSG_IDLE}) {
    EXPECT_EQ(D_O_K, GUI_Area::area_proc(msg, own.getAllegroDialog(), KEY_F1_PRESS)) << msg;
  }
}

TEST_F(AreaProc, SingleCallbackSettersLeaveTheOthersAlone) {
  GUI_Area* single = GUI_Area::create(0, 0, 5, 5, "single");
  // Only the click callback is set, so a double click calls nothing and returns D_O_K. The click
  // reaches recordingCallback, whose EXIT answer becomes D_CLOSE.
  single->setProc_onClick(recordingCallback);
  GUI_Dialog own;
  own.add(single);
  recorder.answer = GUI_Area::RESPONSE_EXIT;
  EXPECT_EQ(D_O_K, GUI_Area::area_proc(MSG_DCLICK, own.getAllegroDialog(), 0));
  EXPECT_EQ(0, recorder.calls);
  EXPECT_EQ(D_CLOSE, GUI_Area::area_proc(MSG_CLICK, own.getAllegroDialog(), 0));
}

// D_O_K rather than D_WANTFOCUS, so Allegro never gives the area the input focus.
TEST_F(AreaProc, NeverAsksForTheFocus) { EXPECT_EQ(D_O_K, send(MSG_WANTFOCUS)); }
