// Dialog entries: slots, the entry each kind gets, refreshing them and identifiers.
#include <allegro.h>
#include <gtest/gtest.h>

#include <climits>

#include "gui/GUI_Area.h"
#include "gui/GUI_Button.h"
#include "gui/GUI_CheckBox.h"
#include "gui/GUI_Dialog.h"
#include "gui/GUI_Manager.h"

namespace {

class DialogTest : public testing::Test {
 protected:
  void TearDown() override { GUI_Manager::destroyAllElements(); }

  // Areas made here go into the area storage, which TearDown empties.
  GUI_Area* area(const std::string& id) { return GUI_Area::create(1, 2, 3, 4, id); }
};

}  // namespace

// add returns false on success and true on failure; the same element fills all 60 slots in turn,
// and then a further add and a null element both fail.
TEST_F(DialogTest, FillsSlotsInOrderUntilSixtyAreUsed) {
  GUI_Dialog dialog;
  EXPECT_EQ(0, dialog.findFreeSlot());
  GUI_Area* element = area("a");
  for (int i = 0; i < GUI_Dialog::OBJECTS_PER_DIALOG; ++i) {
    ASSERT_EQ(i, dialog.findFreeSlot());
    ASSERT_FALSE(dialog.add(element));
  }
  EXPECT_EQ(-1, dialog.findFreeSlot());
  EXPECT_TRUE(dialog.add(area("too many")));
  EXPECT_TRUE(GUI_Dialog().add(static_cast<GUI_Area*>(nullptr)));
  // The terminator is still all zero.
  const DIALOG& terminator = dialog.getAllegroDialog()[GUI_Dialog::OBJECTS_PER_DIALOG];
  EXPECT_EQ(nullptr, terminator.proc);
  EXPECT_EQ(nullptr, terminator.dp);
  // Slot 59 is the last usable entry; slot 60 is kept as the terminator.
  EXPECT_EQ("a", dialog.getElementID(59));
}

TEST_F(DialogTest, EachKindGetsItsProcedureAndTheElementInItsEntry) {
  GUI_Dialog dialog;
  GUI_Area* a = area("area");
  GUI_Button* b = GUI_Button::create(10, 20, 30, 40, "B", "button");
  GUI_CheckBox* c = GUI_CheckBox::create(5, 6, 12, "", true, "check");
  ASSERT_FALSE(dialog.addArea(a));
  ASSERT_FALSE(dialog.add(b));
  ASSERT_FALSE(dialog.addCheckBox(c));
  const DIALOG* entries = dialog.getAllegroDialog();
  EXPECT_EQ(&GUI_Area::area_proc, entries[0].proc);
  EXPECT_EQ(&GUI_Button::button_proc, entries[1].proc);
  EXPECT_EQ(&GUI_CheckBox::checkbox_proc, entries[2].proc);
  // fromEntry leads from an entry back to the element stored in it.
  EXPECT_EQ(GUI_Element::fromEntry(&entries[1]), b);
  const DIALOG& button = entries[1];
  EXPECT_EQ(10, button.x);
  EXPECT_EQ(20, button.y);
  EXPECT_EQ(30, button.w);
  EXPECT_EQ(40, button.h);
  EXPECT_EQ(D_EXIT, button.flags);
  EXPECT_EQ(0, button.key);
  EXPECT_EQ(nullptr, button.dp2);
}

// Changes to an element after it was added reach its entry only through updateData.
TEST_F(DialogTest, UpdateDataCopiesTheElementsCurrentGeometryAndFlags) {
  GUI_Dialog dialog;
  GUI_Area* a = area("a");
  dialog.add(a);
  a->setPos(100, 200);
  a->setSize(50, 60);
  a->setFlags(D_HIDDEN);
  dialog.updateData();
  const DIALOG& entry = dialog.getAllegroDialog()[0];
  EXPECT_EQ(100, entry.x);
  EXPECT_EQ(200, entry.y);
  EXPECT_EQ(50, entry.w);
  EXPECT_EQ(60, entry.h);
  EXPECT_EQ(D_HIDDEN, entry.flags);
}

TEST_F(DialogTest, ElementIDOnlyForUsedEntries) {
  GUI_Dialog dialog;
  dialog.add(area("first"));
  dialog.add(area("second"));
  EXPECT_EQ("first", dialog.getElementID(0));
  EXPECT_EQ("second", dialog.getElementID(1));
  // Unused slots, the terminator at 60 and every index out of range all give an empty identifier.
  for (int index : {-1, 2, 59, 60, 61, INT_MIN, INT_MAX}) {
    EXPECT_EQ("", dialog.getElementID(index)) << index;
  }
}

// A copy points to the same elements but fills its own entry array, so adding to the copy leaves
// the original's slot 1 empty, and an assigned dialog gets a separate array.
TEST_F(DialogTest, CopiesShareElementsButNotEntries) {
  GUI_Dialog original;
  original.add(area("a"));
  GUI_Dialog copy(original);
  copy.add(area("b"));
  EXPECT_EQ("a", copy.getElementID(0));
  EXPECT_EQ("b", copy.getElementID(1));
  EXPECT_EQ("", original.getElementID(1));
  GUI_Dialog assigned;
  assigned = copy;
  EXPECT_EQ("b", assigned.getElementID(1));
  EXPECT_NE(copy.getAllegroDialog(), assigned.getAllegroDialog());
}
