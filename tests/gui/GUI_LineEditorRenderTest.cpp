// Line editors drawn on a memory screen: the doubled frame and background, the text line and
// the cursor after the visible part of a long text.
#include <allegro.h>
#include <gtest/gtest.h>

#include "gui/GUI_Dialog.h"
#include "gui/GUI_LineEditor.h"
#include "gui/GUI_Manager.h"
#include "tests/gui/GuiTestSupport.h"

namespace {

// Four distinct colours let each checked pixel tell which part produced it: the bright line, the
// background, the dark line or the text.
const Color BRIGHT(240, 240, 240);
const Color BACKGROUND(150, 150, 150);
const Color DARK(40, 40, 40);
const Color TEXT(200, 30, 30);

// An editor at (X, Y) with distinct colours, rendered as a dialog start and redraw would.
class LineEditorLook : public testing::Test {
 protected:
  static const int X = 10;
  static const int Y = 5;

  // The editor becomes the dialog's only entry, so the entry pointer in render() is this editor's.
  GUI_LineEditor* make(int w, int h, const std::string& text) {
    GUI_LineEditor* editor = GUI_LineEditor::create(X, Y, w, h, text, "ed");
    editor->setColor1(BRIGHT);
    editor->setColor2(BACKGROUND);
    editor->setColor3(DARK);
    editor->setTextColor(TEXT);
    dialog.add(editor);
    return editor;
  }
  void render() {
    DIALOG* entry = dialog.getAllegroDialog();
    // MSG_START precedes MSG_DRAW, as in a dialog run. The pixels checked afterwards are those
    // left after both messages.
    GUI_LineEditor::lineeditor_proc(MSG_START, entry, 0);
    GUI_LineEditor::lineeditor_proc(MSG_DRAW, entry, 0);
  }
  void TearDown() override { GUI_Manager::destroyAllElements(); }

  // The fixture draws on a 120 x 40 memory bitmap for its lifetime. Pixels never drawn stay black,
  // which the checks outside the editor rely on.
  ScopedScreen screen{120, 40};
  GUI_Dialog dialog;
};

}  // namespace

TEST_F(LineEditorLook, FrameIsTwoLinesOnEachSideAroundTheBackground) {
  const int w = 40;
  const int h = 16;
  make(w, h, "");
  render();
  // Where lines cross, the one drawn later wins: top, left, bottom, right.
  const struct {
    int x, y;
    Color expected;
  } pixels[] = {
      {0, 0, BRIGHT},
      {20, 0, BRIGHT},
      {20, 1, DARK},
      {0, 8, BRIGHT},
      {1, 1, DARK},
      {1, 8, DARK},
      {1, h - 2, BRIGHT},
      {20, h - 2, BRIGHT},
      {0, h - 1, BRIGHT},
      {1, h - 1, DARK},
      {20, h - 1, DARK},
      {w - 2, 0, BRIGHT},
      {w - 2, 1, BRIGHT},
      {w - 2, h - 2, BRIGHT},
      {w - 2, h - 1, DARK},
      {w - 1, 0, DARK},
      {w - 1, h - 1, DARK},
      {2, 2, BACKGROUND},
      {w - 3, h - 3, BACKGROUND},
      {20, 8, BACKGROUND},
  };
  for (const auto& p : pixels) {
    SCOPED_TRACE(testing::Message() << "(" << p.x << ", " << p.y << ")");
    EXPECT_EQ(p.expected, pixelColor(screen.get(), X + p.x, Y + p.y));
  }
  // Width and height are exclusive: X + w and Y + h stay black.
  EXPECT_EQ(Color(0, 0, 0), pixelColor(screen.get(), X + w, Y));
  EXPECT_EQ(Color(0, 0, 0), pixelColor(screen.get(), X, Y + h));
}

TEST_F(LineEditorLook, LongTextEndsWithTheCursorAfterTheLastVisibleCharacter) {
  const int w = 80;
  const int h = 16;
  GUI_LineEditor* editor = make(w, h, "abcdefghijklmnopqrst");
  render();
  BITMAP* shown = screen.get();
  // The last nine characters (72 pixels) from X + 2, vertically centred.
  int top = (2 * Y + h) / 2 - text_height(font) / 2;
  // Take a snapshot, then write the expected text over it with a transparent background. If the
  // editor drew exactly "lmnopqrst" at that place in TEXT, no pixel changes.
  BITMAP* before = create_bitmap(shown->w, shown->h);
  blit(shown, before, 0, 0, 0, 0, shown->w, shown->h);
  textout_ex(shown, font, "lmnopqrst", X + 2, top, TEXT.getAllegroColor(), -1);
  int changed = 0;
  for (int y = 0; y < shown->h; ++y) {
    for (int x = 0; x < shown->w; ++x) changed += getpixel(shown, x, y) != getpixel(before, x, y);
  }
  destroy_bitmap(before);
  EXPECT_EQ(0, changed) << "the visible text is not where it should be";

  // Nine characters at 8 pixels each put the cursor column 72 pixels past the text start at X + 2,
  // just after 't'.
  const int cursorColumn = X + 2 + 72;
  EXPECT_EQ(BACKGROUND, pixelColor(shown, cursorColumn, Y + 8)) << "no cursor unless editing";
  // Only MSG_DRAW follows startEditing. The cursor covers the rows Y + 2 through Y + h - 2,
  // including the bright inner bottom line, while the dark lines at Y + 1 and Y + h - 1 keep their
  // colour.
  editor->startEditing();
  GUI_LineEditor::lineeditor_proc(MSG_DRAW, dialog.getAllegroDialog(), 0);
  for (int y = Y + 2; y <= Y + h - 2; ++y) {
    SCOPED_TRACE(y);
    EXPECT_EQ(TEXT, pixelColor(shown, cursorColumn, y));
  }
  EXPECT_EQ(DARK, pixelColor(shown, cursorColumn, Y + 1));
  EXPECT_EQ(DARK, pixelColor(shown, cursorColumn, Y + h - 1));
}

TEST_F(LineEditorLook, CursorInsideTheTextStandsBeforeTheCharacterAtIt) {
  GUI_LineEditor* editor = make(80, 16, "abcdef");
  // Position 2 draws the cursor at X + 2 + 2 * 8 = X + 18, just before 'c'.
  editor->setCursorPos(2);
  editor->startEditing();
  render();
  EXPECT_EQ(TEXT, pixelColor(screen.get(), X + 2 + 16, Y + 2));
  // Moving the cursor to 0 and rendering again draws it at X + 2, and the old column at X + 18
  // goes back to the background.
  editor->setCursorPos(0);
  render();
  EXPECT_EQ(TEXT, pixelColor(screen.get(), X + 2, Y + 2));
  EXPECT_EQ(BACKGROUND, pixelColor(screen.get(), X + 2 + 16, Y + 2));
}

TEST_F(LineEditorLook, TextureIsLaidOverTheFrameWithTheEditorsOwnStrength) {
  BITMAP* texture = create_bitmap(4, 4);
  clear_to_color(texture, makecol(0, 200, 0));
  GUI_LineEditor* editor = make(40, 16, "");
  editor->setBitmap(texture);
  // The 50 here is this editor's own texture strength, set after create() applied the class-wide
  // one.
  editor->setTransparency(50);
  render();
  // Half the bright frame line (240) and half the texture.
  EXPECT_EQ(Color(120, 220, 120), pixelColor(screen.get(), X + 20, Y));
  // The background blends the same way: 150 and 0 give 75 on red and blue, 150 and 200 give 175 on
  // green.
  EXPECT_EQ(Color(75, 175, 75), pixelColor(screen.get(), X + 20, Y + 8));
  destroy_bitmap(texture);
}
