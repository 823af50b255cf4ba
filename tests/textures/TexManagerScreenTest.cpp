// The texture manager screen's rules: scrolling, the selection a run starts with, picking a
// thumbnail, when deleting asks first, and the commands that need no file or question.
#include <allegro.h>
#include <gtest/gtest.h>

#include "tests/TempDir.h"
#include "tests/gui/GuiTestSupport.h"
#include "tests/textures/TextureFiles.h"
#include "textures/TexManager.h"
#include "textures/TexManagerScreen.h"

namespace {

class TexManagerScreenTest : public testing::Test {
 protected:
  void SetUp() override { ASSERT_EQ(0, manager.init()); }
  void TearDown() override { manager.cleanup(); }

  // count textures, all the same small bitmap.
  void fill(int count) {
    manager.clear();
    std::string path = dir.file("t.bmp");
    ASSERT_TRUE(writeTextureFile(path, 4, 4));
    for (int i = 0; i < count; ++i) ASSERT_NE(nullptr, manager.newTexture(path));
  }
  int entryOf(const std::string& id) const {
    for (int i = 0; i < GUI_Dialog::OBJECTS_PER_DIALOG; ++i) {
      if (screen().getDialog().getElementID(i) == id) return i;
    }
    ADD_FAILURE() << "no entry " << id;
    return -1;
  }
  TexManagerScreen& screen() const { return const_cast<TexManager&>(manager).getScreen(); }

  TempDir dir;
  TexManager manager;
  ScopedScreen screenBitmap{1024, 768};
};

}  // namespace

TEST_F(TexManagerScreenTest, DownOnlyWhileTheNewViewsFirstThreeRowsAreFull) {
  const struct {
    int count, topRow, afterDown;
  } cases[] = {
      {30, 0, 1},  // cells then show textures 7 to 29 and five empty ones
      {30, 1, 1},  // 2 x 7 + 21 = 35 > 30
      {27, 0, 0},  // 28 > 27
      {28, 0, 1}, {0, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.count << " textures from row " << c.topRow);
    fill(c.count);
    manager.setTopRow(c.topRow);
    screen().handleDialogActions(entryOf("scrolldownbutton"));
    EXPECT_EQ(c.afterDown, manager.getTopRow());
  }
  screen().handleDialogActions(entryOf("scrollupbutton"));
  EXPECT_EQ(0, manager.getTopRow());
  screen().handleDialogActions(entryOf("scrollupbutton"));
  EXPECT_EQ(0, manager.getTopRow()) << "never above the first row";
}

TEST_F(TexManagerScreenTest, ARunStartsWithThePreselectionOnlyWhenItIsInTheSet) {
  fill(5);
  const struct {
    int preselect, selected;
  } cases[] = {{9, -1}, {5, -1}, {4, 4}, {0, 0}, {-1, -1}, {-7, -1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.preselect);
    manager.setSelected(2);
    screen().prepare(c.preselect);
    EXPECT_EQ(c.selected, manager.getSelected());
    EXPECT_FALSE(screen().isQuitting());
  }
}

TEST_F(TexManagerScreenTest, CellsAreHitStrictlyInsideTheirThumbnail) {
  const struct {
    int x, y, cell;
  } cases[] = {
      {64, 84, 0},    {126, 146, 0}, {63, 100, -1},  {127, 100, -1}, {100, 83, -1},  {100, 147, -1},
      {143, 100, -1}, {144, 100, 1}, {600, 380, 27}, {600, 390, -1}, {620, 100, -1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.x << ", " << c.y);
    EXPECT_EQ(c.cell, TexManagerScreen::cellAt(c.x, c.y));
  }
}

TEST_F(TexManagerScreenTest, AClickSelectsTheTextureInItsCellAndAnEmptyCellKeepsTheSelection) {
  fill(30);
  manager.setTopRow(1);
  const struct {
    int x, y, selected;
  } clicks[] = {
      {100, 100, 7},   // first cell of the view: the second row of the set
      {180, 180, 15},  // column 1, row 1
      {180, 340, 29},  // cell 22, the last texture
      {260, 340, 29},  // cell 23 would be texture 30: empty
      {620, 100, 29},  // between the columns and the frame
  };
  for (const auto& click : clicks) {
    SCOPED_TRACE(testing::Message() << click.x << ", " << click.y);
    ScriptedMouse mouse({{click.x, click.y, 0}});
    screen().handleDialogActions(entryOf("area1"));
    EXPECT_EQ(click.selected, manager.getSelected());
  }
}

TEST_F(TexManagerScreenTest, DeletingAnyButTheLastTextureAsksFirst) {
  const struct {
    int selected, count;
    bool asks;
  } cases[] = {
      {-1, 2, true},  // no selection with textures: asked, and "Yes" deletes nothing
      {0, 2, true},  {1, 2, false}, {0, 1, false}, {-1, 0, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.selected << " of " << c.count);
    EXPECT_EQ(c.asks, TexManagerScreen::deleteAsks(c.selected, c.count));
  }
  fill(2);
  manager.setSelected(1);
  screen().handleDialogActions(entryOf("deletebutton"));  // the last: no question
  EXPECT_EQ(1, manager.getTextureCount());
  EXPECT_EQ(-1, manager.getSelected());
}

TEST_F(TexManagerScreenTest, OkEndsTheRunAndSelectNoneClearsTheSelection) {
  fill(3);
  screen().prepare(2);
  screen().handleDialogActions(-1);  // Esc: the screen stays
  screen().handleDialogActions(entryOf("selnonebutton"));
  EXPECT_EQ(-1, manager.getSelected());
  EXPECT_FALSE(screen().isQuitting());
  screen().handleDialogActions(entryOf("closebutton"));
  EXPECT_TRUE(screen().isQuitting());
}

TEST(TexManagerScreenMessages, AFailedAddSaysWhy) {
  EXPECT_STREQ("Failed to read the bitmap!", TexManagerScreen::addFailureMessage(1));
  EXPECT_STREQ("Width or height of the bitmap is invalid!", TexManagerScreen::addFailureMessage(2));
}
