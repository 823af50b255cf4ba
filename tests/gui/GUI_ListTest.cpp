// Lists keep rows, selection and scroll offset; clicks land on rows or scroll buttons by pixel.
// The procedure is called as the dialog engine would, with a scripted mouse.
#include <allegro.h>
#include <gtest/gtest.h>

#include <string>

#include "gui/Exception.h"
#include "gui/GUI_Dialog.h"
#include "gui/GUI_List.h"
#include "gui/GUI_Manager.h"
#include "tests/gui/GuiTestSupport.h"

namespace {

// A 100 x 100 list at (10, 20): with the 8-pixel font 12 rows fit whole, so the scroll offset
// stays within 0 .. count - 12.
class ListTest : public testing::Test {
 protected:
  void SetUp() override {
    // All pixel offsets below assume 8-pixel rows. An ASSERT in SetUp stops the test before
    // anything is made.
    ASSERT_EQ(8, GUI_List::rowHeight());
    list = GUI_List::create(LEFT, TOP, 100, 100, "list");
  }
  void TearDown() override { GUI_Manager::destroyAllElements(); }

  void fill(int count) {
    // Items are "item 0", "item 1" and so on, so texts can be compared by index.
    for (int i = 0; i < count; ++i) list->addItem("item " + std::to_string(i));
  }

  static const int LEFT = 10;
  static const int TOP = 20;
  GUI_List* list = nullptr;
};

}  // namespace

TEST_F(ListTest, StartsEmptyWithoutSelection) {
  EXPECT_EQ(0, list->getItemCount());
  EXPECT_EQ(-1, list->getSelected());
  EXPECT_EQ("", list->getSelectedItem());
  EXPECT_EQ(0, list->getScroll());
}

TEST_F(ListTest, OutOfRangeIndexesAreIgnored) {
  fill(3);
  list->setSelected(1);
  // The bad indexes are -1, exactly the count 3, and far beyond it. setItem, delItem and
  // setSelected change nothing for them, and getItem returns "".
  for (int bad : {-1, 3, 100}) {
    SCOPED_TRACE(bad);
    list->setItem(bad, "x");
    list->delItem(bad);
    list->setSelected(bad);
    EXPECT_EQ("", list->getItem(bad));
  }
  EXPECT_EQ(3, list->getItemCount());
  EXPECT_EQ(1, list->getSelected());
  list->setItem(2, "two");
  EXPECT_EQ("two", list->getItem(2));
}

TEST_F(ListTest, DeletingMovesTheSelectionWithItsRowOrToTheOneBefore) {
  const struct {
    int selected, deleted, expected;
  } cases[] = {
      {4, 4, 3},    // the selected row goes: the one before it is selected
      {4, 2, 3},    // an earlier row goes: the same item stays selected
      {4, 5, 4},    // a later row goes: nothing moves
      {0, 0, -1},   // row 0 while selected: no selection left
      {-1, 0, -1},  // no selection stays none
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "selected " << c.selected << " deleted " << c.deleted);
    list->clearItems();
    fill(6);
    list->setSelected(c.selected);
    // Only when an earlier row goes does the selected item's index drop by one. Its text is
    // captured first to show that the same item stays selected.
    std::string survivor = c.selected > c.deleted ? list->getItem(c.selected) : "";
    list->delItem(c.deleted);
    EXPECT_EQ(5, list->getItemCount());
    EXPECT_EQ(c.expected, list->getSelected());
    if (!survivor.empty()) {
      EXPECT_EQ(survivor, list->getSelectedItem());
    }
  }
}

TEST_F(ListTest, ClearingDropsSelectionButKeepsScroll) {
  fill(20);
  list->setSelected(7);
  list->scrollToItem(5);
  // The count and the selection reset, but the offset stays 5 even though no rows remain.
  list->clearItems();
  EXPECT_EQ(0, list->getItemCount());
  EXPECT_EQ(-1, list->getSelected());
  EXPECT_EQ(5, list->getScroll());
}

TEST_F(ListTest, ScrollToItemStaysWithinTheRowsThatFill) {
  fill(20);
  const struct {
    int requested, expected;
  } cases[] = {{0, 0}, {5, 5}, {8, 8}, {9, 8}, {100, 8}, {-1, 0}, {-50, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.requested);
    list->scrollToItem(c.requested);
    EXPECT_EQ(c.expected, list->getScroll());
  }
  list->clearItems();
  fill(5);
  // With 5 items, 5 - 12 is negative, so the offset stays 0.
  list->scrollToItem(3);
  EXPECT_EQ(0, list->getScroll());
}

TEST_F(ListTest, ClickHitsRowsAndScrollButtonsByPixel) {
  fill(20);
  // Relative to the list's corner; each case starts at scroll 3 with row 5 selected. Scroll
  // buttons span 81 < dx < 97 and 2 < dy < 17 (up) or 82 < dy < 97 (down); row k spans
  // 1 + 8k < dy < 9 + 8k, counted from the scroll offset.
  const struct {
    const char* what;
    int dx, dy, scroll, selected;
  } cases[] = {
      {"up button", 90, 10, 2, 5},
      {"up button, inner corner", 82, 3, 2, 5},
      {"up button, inner corner", 96, 16, 2, 5},
      {"up button's left line selects row 1", 81, 10, 3, 4},
      {"up button's right line selects row 1", 97, 10, 3, 4},
      {"up button's top line selects row 0", 90, 2, 3, 3},
      {"up button's bottom line is row 2's top line", 90, 17, 3, 5},
      {"down button", 90, 90, 4, 5},
      {"down button, inner corner", 82, 83, 4, 5},
      {"down button's top line selects row 10", 90, 82, 3, 13},
      {"down button's bottom line is row 12's top line", 90, 97, 3, 5},
      {"scroll column between the buttons selects a row", 90, 50, 3, 9},
      {"row 0", 30, 2, 3, 3},
      {"row 0, last line", 30, 8, 3, 3},
      {"row 1", 30, 10, 3, 4},
      {"top frame line", 30, 0, 3, 5},
      {"top line of row 1", 30, 9, 3, 5},
      {"row 12, cut at the bottom", 30, 99, 3, 15},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.what << " at " << c.dx << "," << c.dy);
    list->scrollToItem(3);
    list->setSelected(5);
    // Every click returns D_REDRAWME, whether it hit a row, a button or a border line.
    EXPECT_EQ(D_REDRAWME, list->clickedAt(LEFT + c.dx, TOP + c.dy));
    EXPECT_EQ(c.scroll, list->getScroll());
    EXPECT_EQ(c.selected, list->getSelected());
  }
}

TEST_F(ListTest, ClickBelowTheLastRowKeepsTheSelection) {
  fill(3);
  list->setSelected(1);
  // dy = 50 is display row 6, item 6, past the three items, so selection 1 stays.
  EXPECT_EQ(D_REDRAWME, list->clickedAt(LEFT + 30, TOP + 50));
  EXPECT_EQ(1, list->getSelected());
}

TEST_F(ListTest, ScrollButtonsMoveOneRowAndStopAtTheEnds) {
  fill(5);
  list->setSelected(2);
  // With 5 items no offset above 0 is allowed, so neither button moves it. Neither button touches
  // the selection.
  list->clickedAt(LEFT + 90, TOP + 90);
  EXPECT_EQ(0, list->getScroll()) << "five rows fit: nothing to scroll";
  list->clickedAt(LEFT + 90, TOP + 10);
  EXPECT_EQ(0, list->getScroll());
  EXPECT_EQ(2, list->getSelected());

  // Twenty items now: each down click adds one, stopping at 8.
  fill(15);
  for (int expected : {1, 2, 3, 4, 5, 6, 7, 8, 8}) {
    list->clickedAt(LEFT + 90, TOP + 90);
    EXPECT_EQ(expected, list->getScroll());
  }
}

TEST_F(ListTest, UpButtonBringsBackRowsAfterRefillingAScrolledList) {
  fill(20);
  list->scrollToItem(5);
  list->clearItems();
  fill(3);
  EXPECT_EQ(5, list->getScroll());
  // Row 0 of the display shows item 5, which does not exist: nothing to select.
  list->clickedAt(LEFT + 30, TOP + 4);
  EXPECT_EQ(-1, list->getSelected());
  // A single up click clamps the stale offset 5 straight to 0, since three items allow no other
  // offset.
  list->clickedAt(LEFT + 90, TOP + 10);
  EXPECT_EQ(0, list->getScroll());
}

TEST_F(ListTest, DoubleClickSelectsRowsAndIgnoresScrollButtons) {
  fill(20);
  list->scrollToItem(3);
  list->setSelected(5);
  // On the scroll buttons a double click returns D_O_K and changes nothing. On rows it selects: dy
  // 20 is display row 2, item 3 + 2 = 5, and dy 4 is row 0, item 3.
  EXPECT_EQ(D_O_K, list->dclickedAt(LEFT + 90, TOP + 10));
  EXPECT_EQ(D_O_K, list->dclickedAt(LEFT + 90, TOP + 90));
  EXPECT_EQ(3, list->getScroll());
  EXPECT_EQ(5, list->getSelected());
  EXPECT_EQ(D_REDRAWME, list->dclickedAt(LEFT + 30, TOP + 20));
  EXPECT_EQ(5, list->getSelected()) << "row 2 of the display is item 5";
  EXPECT_EQ(D_REDRAWME, list->dclickedAt(LEFT + 30, TOP + 4));
  EXPECT_EQ(3, list->getSelected());
}

TEST_F(ListTest, ProcedureSelectsOnClickWaitsForReleaseAndNeverCloses) {
  ScopedScreen screenBitmap(200, 200);
  fill(20);
  GUI_Dialog dialog;
  ASSERT_FALSE(dialog.add(list));
  DIALOG* entry = dialog.getAllegroDialog();
  GUI_List::list_proc(MSG_START, entry, 0);
  {
    // Each sample gives x, y and buttons. The button is held at dy 12 (row 1, item 1) in two
    // samples and then released.
    ScriptedMouse mouse({{LEFT + 30, TOP + 12, 1}, {LEFT + 30, TOP + 12, 1}, {0, 0, 0}});
    EXPECT_EQ(D_REDRAWME, GUI_List::list_proc(MSG_CLICK, entry, 1));
  }
  EXPECT_EQ(1, list->getSelected());
  {
    ScriptedMouse mouse({{LEFT + 30, TOP + 28, 0}});
    // dy 28 lies in display row 3 (25 < 28 < 33), which at scroll 0 is item 3.
    EXPECT_EQ(D_REDRAWME, GUI_List::list_proc(MSG_DCLICK, entry, 0));
  }
  EXPECT_EQ(3, list->getSelected());
  // Focus, key and idle messages all answer D_O_K, so the list never asks for focus or closes the
  // dialog.
  for (int msg : {MSG_WANTFOCUS, MSG_GOTFOCUS, MSG_CHAR, MSG_XCHAR, MSG_IDLE}) {
    EXPECT_EQ(D_O_K, GUI_List::list_proc(msg, entry, 'a')) << msg;
  }
}

TEST_F(ListTest, CreateTakesTheClassWideStyleAsItStandsThen) {
  EXPECT_EQ(Color(225, 225, 225), list->getColor1());
  EXPECT_EQ(Color(80, 80, 80), list->getColor2());
  EXPECT_EQ(Color(255, 255, 0), list->getColor3());
  EXPECT_EQ(Color(130, 130, 130), list->getColor4());
  EXPECT_EQ(Color(150, 150, 150), list->getColor5());
  EXPECT_EQ(Color(255, 255, 255), list->getTextColor());
  EXPECT_EQ(Color(25, 35, 165), list->getGradient1().getC2());

  // The front end's theme, set before its list is made.
  Color oldBright = GUI_List::listBrightBorder;
  Color oldButton = GUI_List::listButtonBgColor;
  Gradient oldGrad = GUI_List::listHighlightGrad;
  Gradient theme(Color(60, 150, 80), Color(130, 240, 140), Color(60, 150, 80));
  GUI_List::listBrightBorder = Color(200, 200, 0);
  GUI_List::listButtonBgColor = Color(140, 120, 30);
  GUI_List::listHighlightGrad = theme;
  GUI_List* themed = GUI_List::create(0, 0, 50, 50, "themed");
  GUI_List::listBrightBorder = oldBright;
  GUI_List::listButtonBgColor = oldButton;
  GUI_List::listHighlightGrad = oldGrad;
  EXPECT_EQ(Color(200, 200, 0), themed->getColor1());
  EXPECT_EQ(Color(140, 120, 30), themed->getColor5());
  EXPECT_EQ(theme, themed->getGradient1());
  EXPECT_EQ(Color(225, 225, 225), list->getColor1()) << "earlier lists keep their colours";
}

TEST_F(ListTest, ListWithoutRoomForABufferThrowsAndIsNotStored) {
  std::size_t stored = GUI_List::elementStorage.size();
  // A zero or negative width or height throws xGUI_List with this message and leaves
  // elementStorage as it was.
  for (auto size : {std::make_pair(0, 10), std::make_pair(10, 0), std::make_pair(-5, -5)}) {
    SCOPED_TRACE(testing::Message() << size.first << " x " << size.second);
    try {
      GUI_List::create(0, 0, size.first, size.second, "empty");
      ADD_FAILURE() << "no exception";
    } catch (const xGUI_List& error) {
      EXPECT_EQ("Failed to create GUI_List-element", error.getMessage());
    }
  }
  EXPECT_EQ(stored, GUI_List::elementStorage.size());
}

TEST_F(ListTest, DestroyRemovesFromStorage) {
  GUI_List* other = GUI_List::create(0, 0, 30, 30, "other");
  // destroy removes just that list, and list is set to null so the test does not use it again.
  // destroy(nullptr) is accepted, and destroyAll empties the storage.
  GUI_List::destroy(list);
  list = nullptr;
  ASSERT_EQ(1u, GUI_List::elementStorage.size());
  EXPECT_EQ(other, GUI_List::elementStorage[0]);
  GUI_List::destroy(nullptr);
  GUI_List::destroyAll();
  EXPECT_TRUE(GUI_List::elementStorage.empty());
}
