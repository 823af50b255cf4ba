// Buttons: class-wide defaults taken at creation, the fill of each look, and press tracking
// through the dialog procedure with a scripted mouse.
#include <allegro.h>
#include <gtest/gtest.h>

#include "gui/GUI_Button.h"
#include "gui/GUI_Dialog.h"
#include "gui/GUI_Manager.h"
#include "tests/gui/GuiTestSupport.h"

namespace {

// Each test starts from one 80 x 24 button at (10, 10) labelled OK, sitting in entry 0 of a fresh
// dialog and already sent MSG_START, and ends by destroying every stored element, since create
// keeps each button in the class-wide storage.
class ButtonTest : public testing::Test {
 protected:
  void SetUp() override {
    button = GUI_Button::create(10, 10, 80, 24, "OK", "okbutton");
    dialog.add(button);
    // MSG_START sets the button's press tracking and state back to their starting point;
    // FocusMessagesMoveTheState shows it returning a clicked button to STATE_NORMAL.
    send(MSG_START);
  }
  void TearDown() override { GUI_Manager::destroyAllElements(); }

  // The button was the first element added, so the dialog's first entry is its own; c carries the
  // mouse buttons for MSG_CLICK and the packed key code for key messages.
  int send(int msg, int c = 0) {
    return GUI_Button::button_proc(msg, dialog.getAllegroDialog(), c);
  }

  // Declared before the button and the dialog, so the screen is built first and destroyed last.
  ScopedScreen screenBitmap{120, 60};
  GUI_Button* button = nullptr;
  GUI_Dialog dialog;
};

// The button covers x 10..89 and y 10..33, so (50, 20) lies inside it; x 150 lies past its right
// edge at 90 and past the 120-pixel screen.
const int INSIDE_X = 50, INSIDE_Y = 20, OUTSIDE_X = 150, OUTSIDE_Y = 20;
// Allegro passes a click the mouse buttons it saw pressed.
const int LEFT = 1, RIGHT = 2, MIDDLE = 4;

}  // namespace

// The class defaults are put back before any expectation runs, so later tests see the usual
// defaults whatever this one finds.
TEST(GUI_ButtonCreate, TakesTheClassDefaultsAsTheyStandAtCreation) {
  const Color oldBg1 = GUI_Button::bgColor_1, oldFg2 = GUI_Button::fgColor_2;
  const int oldTrans = GUI_Button::defaultTrans;
  GUI_Button* plain = GUI_Button::create(0, 0, 10, 10, "plain", "plain");
  GUI_Button::bgColor_1 = Color(1, 2, 3);
  GUI_Button::fgColor_2 = Color(4, 5, 6);
  GUI_Button::defaultTrans = 150;
  GUI_Button* themed = GUI_Button::create(0, 0, 10, 10, "themed", "themed");
  GUI_Button::bgColor_1 = oldBg1;
  GUI_Button::fgColor_2 = oldFg2;
  GUI_Button::defaultTrans = oldTrans;

  EXPECT_EQ(D_EXIT, plain->getFlags());
  EXPECT_EQ("plain", plain->getText());
  EXPECT_EQ(Color(255, 255, 255), plain->getTextColor());
  EXPECT_EQ(Color(64, 64, 64), plain->getColor1());
  EXPECT_EQ(Color(140, 140, 140), plain->getColor2());
  EXPECT_EQ(Gradient(Color(64, 64, 64), Color(140, 140, 140), Color(64, 64, 64), 50),
            plain->getGradient1());
  // The default texture strength is 30.
  EXPECT_EQ(30, plain->getTextureTrans());
  EXPECT_EQ(nullptr, plain->getBitmap());
  EXPECT_EQ(nullptr, plain->getFont());

  EXPECT_EQ(Color(1, 2, 3), themed->getColor1());
  EXPECT_EQ(Color(4, 5, 6), themed->getColor4());
  EXPECT_EQ(Color(1, 2, 3), themed->getGradient1().getC3());
  // The 150 set as the class default is held at 100, the same limit that setTextureTrans keeps.
  EXPECT_EQ(100, themed->getTextureTrans());
  // A later change to the class defaults leaves an earlier button as it was: each button takes its
  // own copy at creation.
  EXPECT_EQ(Color(64, 64, 64), plain->getColor1());
  // A plain TEST has no fixture teardown, so the stored buttons are removed here.
  GUI_Manager::destroyAllElements();
}

TEST(GUI_ButtonCreate, TextureStrengthIsKeptInPercent) {
  GUI_Button button(0, 0, 4, 4, "b");
  // Values are held to 0..100: 150 becomes 100, -1 becomes 0, and 45 stays as given.
  const struct { int given, kept; } cases[] = {{150, 100}, {-1, 0}, {45, 45}};
  for (const auto& c : cases) {
    button.setTextureTrans(c.given);
    EXPECT_EQ(c.kept, button.getTextureTrans()) << c.given;
  }
}

// The idle fill runs from grey 64 on row 0 to 140 on row 12; the focused look adds 20 to each (84,
// 160) and the pressed look adds 30 (94, 170).
TEST(GUI_ButtonCreate, LooksLiftTheDefaultFill) {
  GUI_Button* button = GUI_Button::create(0, 0, 80, 24, "", "b");
  const struct {
    GUI_Button::look look;
    int row, grey;
  } cases[] = {{GUI_Button::LOOK_IDLE, 0, 64},    {GUI_Button::LOOK_IDLE, 12, 140},
               {GUI_Button::LOOK_FOCUSED, 0, 84}, {GUI_Button::LOOK_FOCUSED, 12, 160},
               {GUI_Button::LOOK_PRESSED, 0, 94}, {GUI_Button::LOOK_PRESSED, 12, 170},
               {GUI_Button::LOOK_IDLE, 23, 71}};  // 140 - 69.67 truncated toward zero
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "look " << c.look << " row " << c.row);
    EXPECT_EQ(Color(c.grey, c.grey, c.grey), button->fillColor(c.look, c.row));
  }
  button->setGradient1(Gradient(Color(250, 250, 250), Color(250, 250, 250)));
  // A pressed lift of 30 on grey 250 would give 280; the fill is held at 255.
  EXPECT_EQ(Color(255, 255, 255), button->fillColor(GUI_Button::LOOK_PRESSED, 3));
  GUI_Manager::destroyAllElements();
}

// Each sample is one poll of x, y and held buttons: pressed inside, moved 5 pixels while still
// inside, then released inside.
TEST_F(ButtonTest, ReleasedInsideClosesTheDialog) {
  ScriptedMouse mouse(
      {{INSIDE_X, INSIDE_Y, 1}, {INSIDE_X + 5, INSIDE_Y, 1}, {INSIDE_X, INSIDE_Y, 0}});
  EXPECT_EQ(D_CLOSE, send(MSG_CLICK, LEFT));
  EXPECT_EQ(GUI_Element::STATE_CLICKED, button->getState());
}

// Leaving the button while held and releasing outside gives no press, and the button keeps its
// focused look.
TEST_F(ButtonTest, ReleasedOutsideDoesNothingAndKeepsTheFocus) {
  ScriptedMouse mouse(
      {{INSIDE_X, INSIDE_Y, 1}, {OUTSIDE_X, OUTSIDE_Y, 1}, {OUTSIDE_X, OUTSIDE_Y, 0}});
  EXPECT_EQ(D_O_K, send(MSG_CLICK, LEFT));
  EXPECT_EQ(GUI_Element::STATE_FOCUS, button->getState());
}

// Only where the button is released decides: leaving and returning before release still counts as
// a press.
TEST_F(ButtonTest, DraggingBackInsideBeforeReleaseStillCloses) {
  ScriptedMouse mouse({{INSIDE_X, INSIDE_Y, 1},
                       {OUTSIDE_X, OUTSIDE_Y, 1},
                       {INSIDE_X, INSIDE_Y, 1},
                       {INSIDE_X, INSIDE_Y, 0}});
  EXPECT_EQ(D_CLOSE, send(MSG_CLICK, LEFT));
}

// With the button already up at the first poll, that sample's position alone decides; the inner
// block ends the first script before the second is made.
TEST_F(ButtonTest, ClickReleasedBeforeTheFirstPollCountsWhereItHappened) {
  {
    ScriptedMouse mouse({{INSIDE_X, INSIDE_Y, 0}});
    EXPECT_EQ(D_CLOSE, send(MSG_CLICK, LEFT));
  }
  ScriptedMouse mouse({{OUTSIDE_X, OUTSIDE_Y, 0}});
  EXPECT_EQ(D_O_K, send(MSG_CLICK, LEFT));
}

TEST_F(ButtonTest, RightAndMiddleClicksDoNothing) {
  for (int buttons : {RIGHT, MIDDLE, RIGHT | MIDDLE}) {
    SCOPED_TRACE(buttons);
    ScriptedMouse mouse({{INSIDE_X, INSIDE_Y, buttons}, {INSIDE_X, INSIDE_Y, 0}});
    // The state is set again on each pass so each button combination is checked from focus.
    button->setState(GUI_Element::STATE_FOCUS);
    EXPECT_EQ(D_O_K, send(MSG_CLICK, buttons));
    EXPECT_EQ(GUI_Element::STATE_FOCUS, button->getState());
  }
}

TEST_F(ButtonTest, APressHeldWhenTheDialogStartedIsNotAPress) {
  {
    // Held at the start, then offered as a click: waited out, closes nothing.
    ScriptedMouse mouse({{INSIDE_X, INSIDE_Y, LEFT},
                         {INSIDE_X, INSIDE_Y, LEFT},
                         {INSIDE_X, INSIDE_Y, LEFT},
                         {INSIDE_X, INSIDE_Y, 0}});
    // The left button is already held when the dialog starts, so this press does not belong to the
    // button.
    send(MSG_START);
    EXPECT_EQ(D_O_K, send(MSG_CLICK, LEFT));
    EXPECT_EQ(GUI_Element::STATE_NORMAL, button->getState());
  }
  // The next press is the button's own.
  ScriptedMouse mouse({{INSIDE_X, INSIDE_Y, LEFT}, {INSIDE_X, INSIDE_Y, 0}});
  EXPECT_EQ(D_CLOSE, send(MSG_CLICK, LEFT));
}

TEST_F(ButtonTest, APressFromBeforeEndsWhenTheDialogSeesTheButtonUp) {
  ScriptedMouse mouse({{INSIDE_X, INSIDE_Y, LEFT},
                       {INSIDE_X, INSIDE_Y, 0},
                       {INSIDE_X, INSIDE_Y, LEFT},
                       {INSIDE_X, INSIDE_Y, 0}});
  send(MSG_START);
  // The idle message uses up the release sample, ending the old press before the new one starts.
  send(MSG_IDLE);  // the dialog idles while the old press ends
  EXPECT_EQ(D_CLOSE, send(MSG_CLICK, LEFT));
}

// The cases run in order and each one moves the pointer; x 90 and y 34 are x + w and y + h, one
// past the last pixel inside.
TEST_F(ButtonTest, InsideMeansUpToButNotIncludingTheFarEdges) {
  const struct {
    int x, y;
    GUI_Element::elemstate state;
  } cases[] = {{10, 10, GUI_Element::STATE_CLICKED},
               {89, 33, GUI_Element::STATE_CLICKED},
               {90, 20, GUI_Element::STATE_FOCUS},
               {50, 34, GUI_Element::STATE_FOCUS},
               {9, 20, GUI_Element::STATE_FOCUS}};
  for (const auto& c : cases) {
    button->trackPointer(c.x, c.y);
    EXPECT_EQ(c.state, button->getState()) << c.x << "," << c.y;
  }
}

TEST_F(ButtonTest, KeysNeverPressIt) {
  button->setState(GUI_Element::STATE_FOCUS);
  // Allegro packs the scancode into the high byte and the character into the low byte; Enter's
  // character is 13.
  const int enter = (KEY_ENTER << 8) | 13, space = (KEY_SPACE << 8) | ' ';
  for (int msg : {MSG_KEY, MSG_CHAR, MSG_XCHAR}) {
    EXPECT_EQ(D_O_K, send(msg, enter));
    EXPECT_EQ(D_O_K, send(msg, space));
  }
  EXPECT_EQ(GUI_Element::STATE_FOCUS, button->getState());
}

// The button asks for focus, takes STATE_FOCUS on gaining it, and returns to STATE_NORMAL on
// losing it.
TEST_F(ButtonTest, FocusMessagesMoveTheState) {
  EXPECT_EQ(D_WANTFOCUS, send(MSG_WANTFOCUS));
  EXPECT_EQ(D_O_K, send(MSG_GOTFOCUS));
  EXPECT_EQ(GUI_Element::STATE_FOCUS, button->getState());
  EXPECT_EQ(D_O_K, send(MSG_LOSTFOCUS));
  EXPECT_EQ(GUI_Element::STATE_NORMAL, button->getState());
  button->setState(GUI_Element::STATE_CLICKED);
  send(MSG_START);
  EXPECT_EQ(GUI_Element::STATE_NORMAL, button->getState());
}
