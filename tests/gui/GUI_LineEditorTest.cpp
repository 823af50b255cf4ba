// Line editors: typing through the filters and the length limit, the cursor, the window of a
// long text, the blink and one step of the input loop at a time.
#include <allegro.h>
#include <gtest/gtest.h>

#include "gui/GUI_Dialog.h"
#include "gui/GUI_LineEditor.h"
#include "gui/GUI_Manager.h"
#include "tests/gui/GuiTestSupport.h"

namespace {

// A readkey value: scancode in the high byte, character in the low byte. '\b' stands for
// the Backspace key; other characters come with a scancode the editor does not look at.
int keyFor(char ch) {
  // Casting through unsigned char keeps characters above 127 from sign-extending into the scancode
  // byte.
  if (ch == '\b') return (KEY_BACKSPACE << 8) | 8;
  return (KEY_A << 8) | static_cast<unsigned char>(ch);
}

// Enter and Esc come with their real scancodes and ASCII 13 and 27. The input step ends editing on
// either one.
const int ENTER = (KEY_ENTER << 8) | 13;
const int ESC = (KEY_ESC << 8) | 27;

void type(GUI_LineEditor& editor, const std::string& keys) {
  // One handleInput call per character, each through the static entry point with the editor passed
  // by pointer.
  for (char ch : keys) GUI_LineEditor::handleInput(keyFor(ch), &editor);
}

// retrace_count is only advanced by Allegro's timer, which headless tests do not install.
class RetraceCount {
 public:
  // Saves the global tick counter and restores it on destruction, so one test's fake time cannot
  // reach later tests. set() moves time between steps.
  explicit RetraceCount(int value) : saved(retrace_count) { retrace_count = value; }
  ~RetraceCount() { retrace_count = saved; }
  void set(int value) { retrace_count = value; }

 private:
  int saved;
};

}  // namespace

TEST(LineEditorInput, KeysPassTheFilterAndTheLengthLimit) {
  const int NUMBERS = GUI_LineEditor::NUMBERS;
  const int NOSPACES = GUI_LineEditor::NOSPACES;
  // With setComma(','), '.' is refused and ',' is taken, so "1a.5-," gives "15-,". With ';', both
  // ';' and ',' are dropped and '.' still passes, so "1.5;," gives "1.5". A comma value of 0 skips
  // setComma.
  const struct {
    const char* name;
    const char* start;
    int maxLength;
    int properties;
    char comma;  // 0: setComma not called
    const char* keys;
    const char* expected;
  } cases[] = {
      {"no filter takes any printable", "", 30, 0, 0, "a b~", "a b~"},
      {"numbers drop letters", "", 30, NUMBERS, 0, "1a.5-", "1.5-"},
      {"a comma replaces the point", "", 30, NUMBERS, ',', "1a.5-,", "15-,"},
      {"other separators are ignored", "", 30, NUMBERS, ';', "1.5;,", "1.5"},
      {"no spaces", "", 30, NOSPACES, 0, "a b c", "abc"},
      {"both filters", "", 30, NUMBERS | NOSPACES, 0, "1 a2", "12"},
      {"a full editor drops keys", "abc", 3, 0, 0, "de", "abc"},
      {"backspace frees room", "abc", 3, 0, 0, "\bd", "abd"},
      {"backspace deletes before the cursor", "abc", 30, 0, 0, "\b\bx", "ax"},
      {"backspace on an empty editor", "", 30, 0, 0, "\b\b", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    GUI_LineEditor editor(0, 0, 80, 16, c.start, c.maxLength, "ed");
    editor.setProperties(c.properties);
    if (c.comma) editor.setComma(c.comma);
    type(editor, c.keys);
    EXPECT_EQ(c.expected, editor.getText());
    // Every case starts with the cursor at the end, and typing and Backspace keep it there, so the
    // cursor equals the length afterwards.
    EXPECT_EQ(editor.getCurrentLength(), editor.getCursorPos());
  }
}

// handleInput returns true for printable ASCII and Backspace, even when a filter refuses the
// character. It returns false for keypad Enter, Tab, cursor keys, Delete and characters above 127,
// and those leave the text unchanged.
TEST(LineEditorInput, TellsWhetherAKeyMayHaveChangedTheText) {
  const struct {
    const char* name;
    int properties;
    int key;
    bool used;
    const char* after;
  } cases[] = {
      {"printable", 0, keyFor('x'), true, "abx"},
      {"refused by the filter still counts", GUI_LineEditor::NUMBERS, keyFor('y'), true, "ab"},
      {"backspace", 0, keyFor('\b'), true, "a"},
      {"keypad enter", 0, (KEY_ENTER_PAD << 8) | 13, false, "ab"},
      {"tab", 0, (KEY_TAB << 8) | 9, false, "ab"},
      {"cursor key", 0, KEY_LEFT << 8, false, "ab"},
      {"delete character", 0, (KEY_DEL << 8) | 127, false, "ab"},
      {"beyond ASCII", 0, (KEY_A << 8) | 0xe4, false, "ab"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    GUI_LineEditor editor(0, 0, 80, 16, "ab", 30, "ed");
    editor.setProperties(c.properties);
    EXPECT_EQ(c.used, GUI_LineEditor::handleInput(c.key, &editor));
    EXPECT_EQ(c.after, editor.getText());
  }
  // A null editor makes handleInput return false.
  EXPECT_FALSE(GUI_LineEditor::handleInput(keyFor('x'), nullptr));
}

TEST(LineEditor, LongTextIsCutToItsMaximumLength) {
  std::string forty(40, 'a');
  // The alphabet repeats, "ABC...Z" and then "ABCDEFGHIJKLMN", so the cut at 30 shows in the
  // content and not only in the length.
  for (int i = 0; i < 40; ++i) forty[i] = static_cast<char>('A' + i % 26);
  GUI_LineEditor editor(0, 0, 80, 16, forty, 30, "ed");
  // The constructor keeps the first 30 characters and puts the cursor after them. At the limit,
  // 'x' is dropped, and Backspace removes the 30th character.
  EXPECT_EQ(forty.substr(0, 30), editor.getText());
  EXPECT_EQ(30, editor.getCursorPos());
  type(editor, "x");
  EXPECT_EQ(forty.substr(0, 30), editor.getText());
  type(editor, "\b");
  EXPECT_EQ(forty.substr(0, 29), editor.getText());
  EXPECT_EQ(29, editor.getCursorPos());

  // A lower maximum keeps the present text; a negative one allows nothing.
  editor.setMaxLength(5);
  // Lowering the limit to 5 keeps all 29 characters. A negative limit in the constructor empties
  // "abc" and refuses any typing.
  EXPECT_EQ(29, editor.getCurrentLength());
  GUI_LineEditor none(0, 0, 80, 16, "abc", -4, "ed");
  EXPECT_EQ("", none.getText());
  type(none, "x");
  EXPECT_EQ("", none.getText());
}

TEST(LineEditor, TypesAndDeletesAtTheCursor) {
  GUI_LineEditor editor(0, 0, 80, 16, "ace", 30, "ed");
  // Typing at cursor 1 inserts 'b' between 'a' and 'c' and moves the cursor to 2. setCursorPos
  // clamps into 0 .. length, so 99 becomes 4 and -3 becomes 0. Backspace at 0 deletes nothing.
  editor.setCursorPos(1);
  type(editor, "b");
  EXPECT_EQ("abce", editor.getText());
  EXPECT_EQ(2, editor.getCursorPos());
  editor.setCursorPos(99);
  EXPECT_EQ(4, editor.getCursorPos());
  editor.setCursorPos(-3);
  EXPECT_EQ(0, editor.getCursorPos());
  type(editor, "\b");
  EXPECT_EQ("abce", editor.getText());
}

TEST(LineEditor, CursorBeyondAShorterTextActsAsAtItsEnd) {
  GUI_LineEditor editor(0, 0, 80, 16, "abcdef", 30, "ed");
  // setText leaves the cursor at 6 although the text is now 2 long. Typing still appends at the
  // end and sets the cursor to 3. Backspace with a stale cursor on an empty text deletes nothing.
  editor.setText("ab");
  EXPECT_EQ(6, editor.getCursorPos());
  type(editor, "c");
  EXPECT_EQ("abc", editor.getText());
  EXPECT_EQ(3, editor.getCursorPos());
  editor.setText("");
  type(editor, "\b");
  EXPECT_EQ("", editor.getText());
}

TEST(LineEditor, ShowsAWindowOfALongTextAroundTheCursor) {
  // The default font is 8 pixels a character.
  const std::string twenty = "abcdefghijklmnopqrst";
  // visibleText returns the shown part and writes its first index through the pointer. Width 80
  // holds nine characters and width 160 holds nineteen, one fewer than the whole text. With width
  // 80 and the cursor at 20 the window starts at 20 - 9 = 11. A cursor at 10, before that, makes
  // the window start at 10. Width 4 holds nothing, and start is the cursor position 20.
  const struct {
    const char* name;
    int width;
    int cursor;
    int start;
    const char* visible;
  } cases[] = {
      {"narrower than the field", 200, 20, 0, "abcdefghijklmnopqrst"},
      {"cursor at the end", 80, 20, 11, "lmnopqrst"},
      {"cursor at the window start", 80, 11, 11, "lmnopqrst"},
      {"cursor before the window", 80, 10, 10, "klmnopqrs"},
      {"cursor at the beginning", 80, 0, 0, "abcdefghi"},
      {"exactly as wide as the field", 160, 20, 1, "bcdefghijklmnopqrst"},
      {"no room at all", 4, 20, 20, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    GUI_LineEditor editor(0, 0, c.width, 16, twenty, 30, "ed");
    editor.setCursorPos(c.cursor);
    int start = -1;
    EXPECT_EQ(c.visible, editor.visibleText(&start));
    EXPECT_EQ(c.start, start);
  }
}

TEST(LineEditor, CreateAppliesTheClassWideLook) {
  GUI_LineEditor* editor = GUI_LineEditor::create(1, 2, 80, 16, "txt", "ed");
  // create() copies the class-wide statics into the new editor.
  EXPECT_EQ(GUI_LineEditor::lineeditor_maxChars, editor->getMaxLength());
  EXPECT_EQ(GUI_LineEditor::lineeditor_borderColor1, editor->getColor1());
  EXPECT_EQ(GUI_LineEditor::lineeditor_backgroundColor, editor->getColor2());
  EXPECT_EQ(GUI_LineEditor::lineeditor_borderColor2, editor->getColor3());
  EXPECT_EQ(GUI_LineEditor::lineeditor_textColor, editor->getTextColor());
  EXPECT_EQ(GUI_LineEditor::lineeditor_textureTrans, editor->getTransparency());
  // setTransparency caps at 100, so 120 becomes 100.
  editor->setTransparency(120);
  EXPECT_EQ(100, editor->getTransparency());
  // create() stores the editor in elementStorage, and destroyAllElements empties that storage
  // again.
  ASSERT_EQ(1u, GUI_LineEditor::elementStorage.size());
  GUI_Manager::destroyAllElements();
  EXPECT_TRUE(GUI_LineEditor::elementStorage.empty());
}

// The editor is made at tick 0 with the cursor shown. A toggle happens only when more than 40
// ticks have passed since the last one. At 40 nothing happens. At 41 the cursor hides and a redraw
// is requested. At 81, 40 ticks later, nothing happens. At 82 it shows again. redrawn() clears the
// request.
TEST(LineEditor, CursorBlinksAfterMoreThanFortyTicks) {
  RetraceCount ticks(0);
  GUI_LineEditor editor(0, 0, 80, 16, "", 30, "ed");
  const struct {
    int now;
    bool visible, redraw;
  } steps[] = {{40, true, false}, {41, false, true}, {81, false, false}, {82, true, true}};
  for (const auto& step : steps) {
    SCOPED_TRACE(step.now);
    ticks.set(step.now);
    editor.blinkCursor();
    EXPECT_EQ(step.visible, editor.isCursorVisible());
    EXPECT_EQ(step.redraw, editor.needsRedraw());
  }
  editor.redrawn();
  EXPECT_FALSE(editor.needsRedraw());
}

namespace {

// An editor at (20, 10), 60 x 16, in a dialog, drawing on a memory screen; no blink is due.
class LineEditorStep : public testing::Test {
 protected:
  // Members are built before SetUp, so the tick counter is already 0 when the editor is created.
  // Editing starts before any step, so each step runs in the editing state.
  void SetUp() override {
    editor = GUI_LineEditor::create(20, 10, 60, 16, "", "ed");
    dialog.add(editor);
    editor->startEditing();
  }
  void TearDown() override { GUI_Manager::destroyAllElements(); }

  // inputStep takes mouse buttons, position and one key (NO_KEY for none) and returns true when
  // editing ends. This lets a test drive one loop pass without real input.
  bool step(int buttons, int mouseX, int mouseY, int key = GUI_LineEditor::NO_KEY) {
    return editor->inputStep(entry(), buttons, mouseX, mouseY, key);
  }
  DIALOG* entry() { return &dialog.getAllegroDialog()[0]; }

  RetraceCount ticks{0};
  ScopedScreen screen{100, 40};
  GUI_Dialog dialog;
  GUI_LineEditor* editor = nullptr;
};

}  // namespace

TEST_F(LineEditorStep, EnterAndEscEndTheEditingAndKeepTheText) {
  // Both keys return the editor to STATE_NORMAL and keep the typed "a". Esc does not bring back
  // the earlier text.
  for (int endKey : {ENTER, ESC}) {
    SCOPED_TRACE(endKey);
    editor->setText("");
    editor->setCursorPos(0);
    editor->startEditing();
    EXPECT_FALSE(step(0, 30, 15, keyFor('a')));
    EXPECT_EQ(GUI_Element::STATE_EDITING, editor->getState());
    EXPECT_TRUE(step(0, 30, 15, endKey));
    EXPECT_EQ(GUI_Element::STATE_NORMAL, editor->getState());
    EXPECT_EQ("a", editor->getText());
  }
}

TEST_F(LineEditorStep, PressingOutsideEndsTheEditingPressingInsideDoesNot) {
  // The editor covers x 20 .. 80 and y 10 .. 26 inclusive, so (80, 26) is inside and (81, 15) and
  // (30, 27) are outside. Bit 1 is left and bit 2 is right, and 3 means both. The middle button
  // (4) alone does not end editing.
  const struct {
    const char* name;
    int buttons, mouseX, mouseY;
    bool leaves;
  } cases[] = {
      {"left inside", 1, 30, 15, false},
      {"right inside", 2, 30, 15, false},
      {"left on the far corner", 1, 80, 26, false},
      {"left on the near corner", 1, 20, 10, false},
      {"no button outside", 0, 0, 0, false},
      {"middle button outside", 4, 0, 0, false},
      {"left left of it", 1, 19, 15, true},
      {"right right of it", 2, 81, 15, true},
      {"left above it", 1, 30, 9, true},
      {"both below it", 3, 30, 27, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Editing restarts for each case, because a case that leaves has ended it. Each case types
    // 'x', so ten cases leave ten of them.
    editor->startEditing();
    EXPECT_EQ(c.leaves, step(c.buttons, c.mouseX, c.mouseY, keyFor('x')));
  }
  // The key of a step that ends by the mouse is still typed.
  EXPECT_EQ(std::string(10, 'x'), editor->getText());
}

TEST_F(LineEditorStep, RedrawsOnlyWhenTheTextOrTheBlinkChanged) {
  editor->initBuffer();
  BITMAP* shown = screen.get();
  Color black(0, 0, 0);
  // The editor's corner (20, 10) stays black until a step redraws it. An idle step and a cursor
  // key, which handleInput reports unused, draw nothing. The typed '1' redraws and brings up the
  // bright frame colour.
  step(0, 30, 15);
  EXPECT_EQ(black, pixelColor(shown, 20, 10));

  step(0, 30, 15, (KEY_LEFT << 8));
  EXPECT_EQ(black, pixelColor(shown, 20, 10));

  step(0, 30, 15, keyFor('1'));
  EXPECT_EQ(editor->getColor1(), pixelColor(shown, 20, 10));

  // After the screen is cleared, tick 41 makes a blink due, and that step redraws without any key.
  clear_to_color(shown, 0);
  ticks.set(41);
  step(0, 30, 15);
  EXPECT_EQ(editor->getColor1(), pixelColor(shown, 20, 10));
}

TEST_F(LineEditorStep, ProcedureAnswersFocusMessages) {
  // MSG_GOTFOCUS also answers D_WANTFOCUS and sets STATE_FOCUS. MSG_LOSTFOCUS answers D_O_K and
  // returns the editor to STATE_NORMAL.
  EXPECT_EQ(D_WANTFOCUS, GUI_LineEditor::lineeditor_proc(MSG_WANTFOCUS, entry(), 0));
  EXPECT_EQ(D_WANTFOCUS, GUI_LineEditor::lineeditor_proc(MSG_GOTFOCUS, entry(), 0));
  EXPECT_EQ(GUI_Element::STATE_FOCUS, editor->getState());
  EXPECT_EQ(D_O_K, GUI_LineEditor::lineeditor_proc(MSG_LOSTFOCUS, entry(), 0));
  EXPECT_EQ(GUI_Element::STATE_NORMAL, editor->getState());
  // Keys reach the editor only through its own loop, never as dialog messages.
  EXPECT_EQ(D_O_K, GUI_LineEditor::lineeditor_proc(MSG_CHAR, entry(), keyFor('a')));
  EXPECT_EQ("", editor->getText());
  EXPECT_EQ(&GUI_LineEditor::lineeditor_proc, entry()->proc);
}
