// Keyboard shortcuts close the dialog on their scancode only, as the dialog engine delivers
// keys that no focused element used: MSG_XCHAR with the readkey value.
#include <allegro.h>
#include <gtest/gtest.h>

#include "gui/GUI_Dialog.h"
#include "gui/GUI_Keyboard.h"
#include "gui/GUI_Manager.h"

namespace {

// Fixture with one shortcut on F1 and ID "help" as the dialog's only entry. send() passes the
// first DIALOG entry to the static procedure, which is how the dialog engine would pass it.
class KeyboardProc : public testing::Test {
 protected:
  void SetUp() override {
    shortcut = GUI_Keyboard::create(KEY_F1, "help");
    dialog.add(shortcut);
  }
  // destroyAllElements frees the element that create() made, so no shortcut is left over for the
  // next test.
  void TearDown() override { GUI_Manager::destroyAllElements(); }

  int send(int msg, int c) {
    return GUI_Keyboard::GUI_Keyboard_proc(msg, dialog.getAllegroDialog(), c);
  }

  GUI_Dialog dialog;
  GUI_Keyboard* shortcut = nullptr;
};

}  // namespace

TEST_F(KeyboardProc, ClosesOnItsScancodeWhateverTheCharacter) {
  // F1 alone gives no character; the low byte never matters.
  for (int character : {0, int('a'), int('A'), 255}) {
    SCOPED_TRACE(character);
    // The scancode is the high byte of a readkey value. OR-ing any low byte into (KEY_F1 << 8)
    // must still give D_CLOSE, for example (KEY_F1 << 8) | 255.
    EXPECT_EQ(D_CLOSE, send(MSG_XCHAR, (KEY_F1 << 8) | character));
  }
}

// Every case must give D_O_K. The cases are a different scancode, F1's number sitting only in the
// low byte, and F1 arriving as MSG_CHAR or MSG_KEY instead of MSG_XCHAR.
TEST_F(KeyboardProc, IgnoresOtherKeysAndOtherMessages) {
  const struct {
    const char* name;
    int msg, c;
  } cases[] = {
      {"another function key", MSG_XCHAR, KEY_F2 << 8},
      {"a letter", MSG_XCHAR, (KEY_A << 8) | 'a'},
      {"its scancode as the character", MSG_XCHAR, (KEY_A << 8) | KEY_F1},
      {"its key as a focused element's character", MSG_CHAR, KEY_F1 << 8},
      {"its key as a shortcut message", MSG_KEY, KEY_F1 << 8},
      {"a click", MSG_CLICK, 0},
      {"focus", MSG_WANTFOCUS, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(D_O_K, send(c.msg, c.c));
  }
}

// The entry is expected at (-1, -1) with zero width and height, and its ID is read back by index
// 0.
TEST_F(KeyboardProc, SitsOutsideTheScreenWithNoSize) {
  const DIALOG& entry = dialog.getAllegroDialog()[0];
  EXPECT_EQ(&GUI_Keyboard::GUI_Keyboard_proc, entry.proc);
  EXPECT_EQ(-1, entry.x);
  EXPECT_EQ(-1, entry.y);
  EXPECT_EQ(0, entry.w);
  EXPECT_EQ(0, entry.h);
  EXPECT_EQ("help", dialog.getElementID(0));
  // setKey replaces the matched scancode in place, with no re-adding to the dialog. Afterwards F5
  // closes and F1 is ignored.
  shortcut->setKey(KEY_F5);
  EXPECT_EQ(D_CLOSE, send(MSG_XCHAR, KEY_F5 << 8));
  EXPECT_EQ(D_O_K, send(MSG_XCHAR, KEY_F1 << 8));
}

// handleMessage takes the shift state as a third argument, so each case feeds a key_shifts value
// directly. A shortcut made without flags ignores modifiers. One made with flags needs exactly
// those Ctrl, Shift and Alt flags held.
TEST(KeyboardModifiers, ShortcutMadeWithModifiersWantsExactlyThoseHeld) {
  GUI_Keyboard plain(KEY_Z, "plain");
  GUI_Keyboard control(KEY_Z, "undo", KB_CTRL_FLAG);
  GUI_Keyboard controlShift(KEY_Z, "redo", KB_CTRL_FLAG | KB_SHIFT_FLAG);
  // With Ctrl held the low byte is the control code 26 rather than 'z'. Matching goes by scancode,
  // so the two characters are treated the same.
  const int ctrlZ = (KEY_Z << 8) | 26, z = (KEY_Z << 8) | 'z';
  const struct {
    const char* held;
    int c, shifts;
    int plain, control, controlShift;
  } cases[] = {
      {"nothing", z, 0, D_CLOSE, D_O_K, D_O_K},
      {"ctrl", ctrlZ, KB_CTRL_FLAG, D_CLOSE, D_CLOSE, D_O_K},
      {"ctrl and shift", ctrlZ, KB_CTRL_FLAG | KB_SHIFT_FLAG, D_CLOSE, D_O_K, D_CLOSE},
      {"ctrl and alt", ctrlZ, KB_CTRL_FLAG | KB_ALT_FLAG, D_CLOSE, D_O_K, D_O_K},
      // Lock keys are no modifiers.
      {"ctrl with caps lock", ctrlZ, KB_CTRL_FLAG | KB_CAPSLOCK_FLAG, D_CLOSE, D_CLOSE, D_O_K},
      {"ctrl on another key", (KEY_Y << 8) | 25, KB_CTRL_FLAG, D_O_K, D_O_K, D_O_K},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.held);
    EXPECT_EQ(c.plain, plain.handleMessage(MSG_XCHAR, c.c, c.shifts));
    EXPECT_EQ(c.control, control.handleMessage(MSG_XCHAR, c.c, c.shifts));
    EXPECT_EQ(c.controlShift, controlShift.handleMessage(MSG_XCHAR, c.c, c.shifts));
  }
}
