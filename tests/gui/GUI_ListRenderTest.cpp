// The list's buffer: frame, rows with the highlighted selection, and the scroll column, drawn
// with the class-wide default colours into a 100 x 100 list (8-pixel rows, so rows start at
// y = 1 + 8k and the scroll column spans x = 81 .. 97).
#include <allegro.h>
#include <gtest/gtest.h>

#include <string>

#include "gui/GUI_Dialog.h"
#include "gui/GUI_List.h"
#include "gui/GUI_Manager.h"
#include "tests/gui/GuiTestSupport.h"

namespace {

// These equal the class-wide defaults that create() copies, as GUI_ListTest checks, so no colours
// are set here.
const Color BRIGHT(225, 225, 225);
const Color DARK(80, 80, 80);
const Color BACKGROUND(130, 130, 130);
const Color TEXT(255, 255, 255);
const Color SELECTED_TEXT(255, 255, 0);
const Color BUTTON_BACKGROUND(150, 150, 150);

// Draws the list through its procedure onto a 100 x 100 screen, where it sits at (0, 0).
class ListRender : public testing::Test {
 protected:
  void SetUp() override {
    list = GUI_List::create(0, 0, 100, 100, "list");
    // Twenty items are more than the 12 whole rows that fit, so scrolling and the cut-off
    // thirteenth row can be reached.
    for (int i = 0; i < 20; ++i) list->addItem("Item " + std::to_string(i));
    dialog.add(list);
  }
  void TearDown() override { GUI_Manager::destroyAllElements(); }

  void render() {
    // MSG_START builds the list's buffer from its current state, and MSG_DRAW copies that buffer
    // to the screen. ChangesShowOnlyAtTheNextStart depends on this split.
    GUI_List::list_proc(MSG_START, dialog.getAllegroDialog(), 0);
    GUI_List::list_proc(MSG_DRAW, dialog.getAllegroDialog(), 0);
  }
  Color at(int x, int y) const { return pixelColor(screenBitmap.get(), x, y); }
  // Whether any pixel of colour c lies in columns x0..x1 of rows y0..y1.
  bool contains(const Color& c, int x0, int y0, int x1, int y1) const {
    for (int y = y0; y <= y1; ++y) {
      for (int x = x0; x <= x1; ++x) {
        if (at(x, y) == c) return true;
      }
    }
    return false;
  }

  ScopedScreen screenBitmap{100, 100};
  GUI_Dialog dialog;
  GUI_List* list = nullptr;
};

}  // namespace

TEST_F(ListRender, SelectedRowHasTheGradientAndTheSelectedTextColour) {
  list->setSelected(2);
  render();
  Gradient highlight = list->getGradient1();
  // Row 2 spans y = 1 + 8 * 2 = 17 through 24, and the gradient is taken per pixel row j over a
  // height of 8.
  for (int j = 0; j < 8; ++j) {
    SCOPED_TRACE(j);
    // Columns 2 and 3 lie left of the text, which starts 2 pixels into the row.
    EXPECT_EQ(highlight.getColorAt(j, 0, 8), at(2, 17 + j));
    EXPECT_EQ(highlight.getColorAt(j, 0, 8), at(3, 17 + j));
    EXPECT_EQ(BACKGROUND, at(2, 1 + j)) << "row 0 is not selected";
  }
  // The selected row's text uses only SELECTED_TEXT, and row 0 uses only TEXT.
  EXPECT_TRUE(contains(SELECTED_TEXT, 4, 17, 80, 24));
  EXPECT_FALSE(contains(TEXT, 2, 17, 80, 24));
  EXPECT_TRUE(contains(TEXT, 4, 1, 80, 8));
  EXPECT_FALSE(contains(SELECTED_TEXT, 2, 1, 80, 8));
  EXPECT_FALSE(contains(TEXT, 0, 1, 3, 96)) << "text starts at x = 4";
}

TEST_F(ListRender, ShowsThirteenRowsFromTheScrollOffsetTheLastCoveringTheBottomLine) {
  // Display row 12 starts at y = 97 and covers the bottom frame line at y = 99 when it holds
  // an item; with the selection there it shows the highlight.
  const struct {
    // At scroll 0, display row 12 is item 12. Selecting 12 highlights y = 97 and 99 with gradient
    // steps 0 and 2, and selecting 13 leaves the background. At scroll 8 with 20 items, row 12
    // would be item 20, which does not exist.
    int scroll, selected;
    bool highlighted, rowTwelveHoldsAnItem;
  } cases[] = {{0, 12, true, true},
               {0, 13, false, true},
               {1, 13, true, true},
               {1, 14, false, true},
               {8, 19, false, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "scroll " << c.scroll << " selected " << c.selected);
    list->scrollToItem(c.scroll);
    list->setSelected(c.selected);
    render();
    Color first = list->getGradient1().getColorAt(0, 0, 8);
    Color third = list->getGradient1().getColorAt(2, 0, 8);
    // When row 12 holds an item, its background covers the dark bottom line at y = 99. Otherwise
    // the dark line shows.
    Color unselected = c.rowTwelveHoldsAnItem ? BACKGROUND : DARK;
    EXPECT_EQ(c.highlighted ? first : BACKGROUND, at(2, 97));
    EXPECT_EQ(c.highlighted ? third : unselected, at(2, 99));
  }
}

TEST_F(ListRender, RefilledListScrolledPastItsRowsShowsNone) {
  // The scroll offset survives clearItems, so display row 0 stands for item 5 and none of the
  // three items show. The click at (90, 10) hits the up button, which brings the offset back to 0,
  // and then "a" appears in row 0.
  list->scrollToItem(5);
  list->clearItems();
  for (const char* item : {"a", "b", "c"}) list->addItem(item);
  render();
  EXPECT_FALSE(contains(TEXT, 1, 1, 80, 98));
  list->clickedAt(90, 10);
  render();
  EXPECT_TRUE(contains(TEXT, 1, 1, 80, 8));
}

TEST_F(ListRender, FrameAndScrollColumnPixels) {
  render();
  // Top and left frame lines are bright and bottom and right are dark. The column's background
  // covers even the top line at (85, 0). The up button spans y 2 .. 17 and the down button 82 ..
  // 97, each with a bright top and left, a dark bottom and right, and arrows in the text colour.
  const struct {
    const char* what;
    int x, y;
    Color expected;
  } cases[] = {
      {"top frame", 50, 0, BRIGHT},
      {"left frame", 0, 50, BRIGHT},
      {"left frame, bottom corner", 0, 99, BRIGHT},
      {"bottom frame left of the rows", 1, 99, DARK},
      {"bottom frame right of the column", 98, 99, DARK},
      {"right frame", 99, 50, DARK},
      {"gap between column and right frame", 98, 50, BACKGROUND},
      {"separator", 81, 50, BRIGHT},
      {"column over the top frame", 85, 0, BUTTON_BACKGROUND},
      {"column between the buttons", 85, 50, BUTTON_BACKGROUND},
      {"column's last x", 97, 50, BUTTON_BACKGROUND},
      {"up button top", 85, 2, BRIGHT},
      {"up button left (separator)", 81, 10, BRIGHT},
      {"up button bottom", 85, 17, DARK},
      {"up button right", 97, 10, DARK},
      {"up button inside", 89, 12, BUTTON_BACKGROUND},
      {"up arrow tip", 89, 4, TEXT},
      {"up arrow left foot", 82, 15, TEXT},
      {"up arrow right foot", 96, 15, TEXT},
      {"down button top", 85, 82, BRIGHT},
      {"down button bottom", 85, 97, DARK},
      {"down button right", 97, 90, DARK},
      {"down arrow tip", 89, 95, TEXT},
      {"down arrow left foot", 82, 84, TEXT},
      {"down arrow right foot", 96, 84, TEXT},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.what << " at " << c.x << "," << c.y);
    EXPECT_EQ(c.expected, at(c.x, c.y));
  }
}

TEST_F(ListRender, DrawCopiesTheBufferAtTheListsPosition) {
  // The later ScopedScreen is the one drawn on. updateData is called after setPos so the DIALOG
  // entry has the new position before MSG_DRAW. (29, 40) and (130, 140) lie just outside the 100 x
  // 100 area.
  ScopedScreen wide(200, 200);
  list->setPos(30, 40);
  dialog.updateData();
  render();
  EXPECT_EQ(BUTTON_BACKGROUND, pixelColor(wide.get(), 30 + 85, 40 + 50));
  EXPECT_EQ(BRIGHT, pixelColor(wide.get(), 30, 40 + 50));
  EXPECT_EQ(Color(0, 0, 0), pixelColor(wide.get(), 29, 40));
  EXPECT_EQ(Color(0, 0, 0), pixelColor(wide.get(), 130, 140));
}

TEST_F(ListRender, ChangesShowOnlyAtTheNextStart) {
  render();
  list->setSelected(0);
  // A MSG_DRAW after setSelected, with no MSG_START, still shows row 0 unhighlighted. Only the
  // next full render shows the highlight.
  GUI_List::list_proc(MSG_DRAW, dialog.getAllegroDialog(), 0);
  EXPECT_EQ(BACKGROUND, at(2, 1));
  render();
  EXPECT_EQ(list->getGradient1().getColorAt(0, 0, 8), at(2, 1));
}
