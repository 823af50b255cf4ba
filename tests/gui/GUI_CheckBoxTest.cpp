// Check boxes: size from box and caption, defaults taken at creation, toggling by click.
#include <allegro.h>
#include <gtest/gtest.h>

#include "gui/GUI_CheckBox.h"
#include "gui/GUI_Dialog.h"
#include "gui/GUI_Manager.h"
#include "tests/gui/GuiTestSupport.h"

namespace {

class CheckBoxTest : public testing::Test {
 protected:
  void TearDown() override { GUI_Manager::destroyAllElements(); }
  ScopedScreen screenBitmap{120, 60};
};

}  // namespace

TEST_F(CheckBoxTest, CoversBoxGapAndCaption) {
  // Five characters of the 8-pixel font: a 40-pixel caption.
  GUI_CheckBox* box = GUI_CheckBox::create(10, 20, 12, "Grid!", false, "check_showgrid");
  EXPECT_EQ(57, box->getWidth());
  EXPECT_EQ(12, box->getHeight());
  EXPECT_TRUE(box->contains(10 + 56, 25));
  GUI_Dialog dialog;
  dialog.add(box);
  EXPECT_EQ(57, dialog.getAllegroDialog()[0].w);
  EXPECT_EQ(17, GUI_CheckBox::create(0, 0, 12, "", false, "bare")->getWidth());
}

TEST_F(CheckBoxTest, TakesTheClassDefaultsAsTheyStandAtCreation) {
  const Color oldBackground = GUI_CheckBox::checkbox_backgroundColor;
  GUI_CheckBox::checkbox_backgroundColor = Color(150, 150, 150);
  GUI_CheckBox* box = GUI_CheckBox::create(0, 0, 10, "c", true, "c");
  GUI_CheckBox::checkbox_backgroundColor = oldBackground;
  EXPECT_TRUE(box->isChecked());
  EXPECT_EQ("c", box->getText());
  EXPECT_EQ(Color(200, 200, 200), box->getColor1());
  EXPECT_EQ(Color(100, 100, 100), box->getColor2());
  EXPECT_EQ(Color(150, 150, 150), box->getColor3());
  EXPECT_EQ(Color(140, 10, 0), box->getColor4());
  EXPECT_EQ(Color(255, 255, 255), box->getTextColor());
  EXPECT_EQ(30, box->getTransparency());
  EXPECT_EQ(0, box->getFlags());
}

TEST_F(CheckBoxTest, ClickTogglesWithoutClosingOrTakingTheFocus) {
  GUI_CheckBox* box = GUI_CheckBox::create(0, 0, 12, "x", false, "c");
  GUI_Dialog dialog;
  dialog.add(box);
  DIALOG* entry = dialog.getAllegroDialog();
  GUI_CheckBox::checkbox_proc(MSG_START, entry, 0);
  // Held for a few polls, then released: one toggle per press.
  ScriptedMouse mouse({{5, 5, 1}, {5, 5, 1}, {5, 5, 0}});
  // Allegro passes a click the mouse buttons it saw pressed.
  EXPECT_EQ(D_O_K, GUI_CheckBox::checkbox_proc(MSG_CLICK, entry, 1));
  EXPECT_TRUE(box->isChecked());
  EXPECT_EQ(D_O_K, GUI_CheckBox::checkbox_proc(MSG_CLICK, entry, 1));
  EXPECT_FALSE(box->isChecked());
  // Right and middle clicks toggle nothing.
  for (int buttons : {2, 4}) {
    EXPECT_EQ(D_O_K, GUI_CheckBox::checkbox_proc(MSG_CLICK, entry, buttons));
    EXPECT_FALSE(box->isChecked());
  }
  EXPECT_EQ(D_O_K, GUI_CheckBox::checkbox_proc(MSG_WANTFOCUS, entry, 0));
  const int enter = (KEY_ENTER << 8) | 13;
  EXPECT_EQ(D_O_K, GUI_CheckBox::checkbox_proc(MSG_XCHAR, entry, enter));
  EXPECT_FALSE(box->isChecked());
}
