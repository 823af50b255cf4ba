// Labels printed on a memory screen: the anchor is the left end, the centre or the right end.
#include <allegro.h>
#include <gtest/gtest.h>

#include "gui/GUI_Dialog.h"
#include "gui/GUI_Manager.h"
#include "gui/GUI_Text.h"
#include "tests/gui/GuiTestSupport.h"

namespace {

// Count of pixels that differ between two bitmaps of the same size.
int differences(BITMAP* a, BITMAP* b) {
  // Walks only a's rows and columns, so b must be at least as large; each differing pixel counts
  // once, whatever the size of the colour difference.
  int count = 0;
  for (int y = 0; y < a->h; ++y) {
    for (int x = 0; x < a->w; ++x) count += getpixel(a, x, y) != getpixel(b, x, y);
  }
  return count;
}

// The elements each test creates stay registered with GUI_Manager, and defaultAlign is a static
// that one test changes, so both are reset after every test to keep later tests from seeing them.
class TextLook : public testing::Test {
 protected:
  void TearDown() override {
    GUI_Manager::destroyAllElements();
    GUI_Text::defaultAlign = GUI_Text::ALIGN_LEFT;
  }
};

}  // namespace

TEST_F(TextLook, AnchorIsTheLeftEndTheCentreOrTheRightEnd) {
  const std::string caption = "Grid thickness";
  const int length = text_length(font, caption.c_str());
  // Expected left column of the text for an anchor at x 500: were the caption 112 pixels long, it
  // would start at 500, 444 or 388. A value outside the three named anchors is expected to place
  // the text like the right anchor.
  const struct {
    const char* name;
    GUI_Text::align align;
    int left;
  } cases[] = {
      {"left", GUI_Text::ALIGN_LEFT, 500},
      {"centre", GUI_Text::ALIGN_CENTER, 500 - length / 2},
      {"right", GUI_Text::ALIGN_RIGHT, 500 - length},
      {"any other value", static_cast<GUI_Text::align>(7), 500 - length},
  };
  ScopedScreen screen(640, 24);
  BITMAP* expected = create_bitmap(640, 24);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh label and dialog on every pass, so the Allegro array that text_proc is handed starts
    // with this one label.
    GUI_Text* label = GUI_Text::create(caption, 500, 6, c.align, "label");
    GUI_Dialog dialog;
    dialog.add(label);
    // Cleared before each draw so text left from the previous anchor cannot pass or fail this one.
    clear_to_color(screen.get(), 0);
    EXPECT_EQ(D_O_K, GUI_Text::text_proc(MSG_DRAW, dialog.getAllegroDialog(), 0));
    clear_to_color(expected, 0);
    // A background of -1 leaves the unprinted pixels of each glyph cell as they were, so the
    // reference is white glyph pixels on black, as text_proc is expected to draw them.
    textout_ex(expected, font, caption.c_str(), c.left, 6, makecol(255, 255, 255), -1);
    EXPECT_EQ(0, differences(screen.get(), expected));
  }
  destroy_bitmap(expected);
}

TEST_F(TextLook, PrintsOverWhatIsBehindInTheDefaultColour) {
  GUI_Text::defaultAlign = GUI_Text::ALIGN_RIGHT;
  // No alignment is passed, so the label takes defaultAlign, which was set just above.
  GUI_Text* label = GUI_Text::create("|", 40, 0, "label");
  EXPECT_EQ(GUI_Text::ALIGN_RIGHT, label->getAlign());
  EXPECT_EQ(1, label->getWidth());
  EXPECT_EQ(1, label->getHeight());
  GUI_Dialog dialog;
  dialog.add(label);
  ScopedScreen screen(60, 10);
  const int behind = makecol(0, 0, 200);
  clear_to_color(screen.get(), behind);
  GUI_Text::text_proc(MSG_DRAW, dialog.getAllegroDialog(), 0);
  int white = 0;
  for (int y = 0; y < 10; ++y) {
    for (int x = 0; x < 60; ++x) {
      int pixel = getpixel(screen.get(), x, y);
      ASSERT_TRUE(pixel == behind || pixel == makecol(255, 255, 255)) << x << ", " << y;
      white += pixel != behind;
      // Right alignment puts the text left of its anchor, so any pixel not in the background
      // colour at column 40 or beyond fails.
      EXPECT_TRUE(pixel == behind || x < 40) << "drawn right of the anchor at " << x;
    }
  }
  EXPECT_GT(white, 0);
}
