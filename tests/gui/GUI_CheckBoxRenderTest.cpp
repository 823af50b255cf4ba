// The check box pixel for pixel: sunken frame, background, the two-pixel cross and the caption.
#include <allegro.h>
#include <gtest/gtest.h>

#include <algorithm>

#include "gui/GUI_CheckBox.h"
#include "gui/GUI_Dialog.h"
#include "gui/GUI_Manager.h"
#include "tests/gui/GuiTestSupport.h"

namespace {

const Color BRIGHT(200, 200, 200), DARK(100, 100, 100), BACKGROUND(140, 140, 140),
    CROSS(140, 10, 0), CAPTION(255, 255, 255);

class CheckBoxLook : public testing::Test {
 protected:
  void SetUp() override {
    // A 12-pixel box at the screen's corner, so screen and box coordinates agree.
    box = GUI_CheckBox::create(0, 0, 12, "Grid", false, "check");
    dialog.add(box);
    send(MSG_START);
  }
  void TearDown() override { GUI_Manager::destroyAllElements(); }

  int send(int msg, int c = 0) {
    return GUI_CheckBox::checkbox_proc(msg, dialog.getAllegroDialog(), c);
  }

  ScopedScreen screenBitmap{80, 20};
  GUI_CheckBox* box = nullptr;
  GUI_Dialog dialog;
};

// Pixels of the two diagonals of a 12 x 12 box, each doubled beside itself.
const int CROSS_PIXELS[][2] = {{2, 2},  {6, 6},  {10, 10}, {2, 3}, {9, 10},
                               {10, 2}, {2, 10}, {6, 6},   {2, 9}, {9, 2}};

}  // namespace

TEST_F(CheckBoxLook, EmptyBoxIsSunkenWithDarkTopLeftAndBrightBottomRight) {
  send(MSG_DRAW);
  const struct {
    int x, y;
    Color color;
  } cases[] = {{0, 0, DARK},       {6, 0, DARK},       {0, 6, DARK},        {11, 0, BRIGHT},
               {0, 11, BRIGHT},    {6, 11, BRIGHT},    {11, 6, BRIGHT},     {11, 11, BRIGHT},
               {1, 1, BACKGROUND}, {6, 6, BACKGROUND}, {10, 10, BACKGROUND}};
  for (const auto& c : cases) {
    EXPECT_EQ(c.color, pixelColor(screen, c.x, c.y)) << c.x << "," << c.y;
  }
}

TEST_F(CheckBoxLook, CheckedBoxShowsATwoPixelCross) {
  box->setChecked(true);
  send(MSG_DRAW);
  for (const auto& p : CROSS_PIXELS) {
    EXPECT_EQ(CROSS, pixelColor(screen, p[0], p[1])) << p[0] << "," << p[1];
  }
  EXPECT_EQ(BACKGROUND, pixelColor(screen, 6, 2));
  EXPECT_EQ(BACKGROUND, pixelColor(screen, 1, 1));
  EXPECT_EQ(BRIGHT, pixelColor(screen, 11, 11));
}

TEST_F(CheckBoxLook, ClickOnACheckedBoxClearsTheCrossAtOnce) {
  box->setChecked(true);
  send(MSG_DRAW);
  ScriptedMouse mouse({{30, 5, 0}});
  send(MSG_CLICK, 1);  // a left press
  for (const auto& p : CROSS_PIXELS) {
    EXPECT_EQ(BACKGROUND, pixelColor(screen, p[0], p[1])) << p[0] << "," << p[1];
  }
}

TEST_F(CheckBoxLook, CaptionStartsThreePixelsRightOfTheBoxCentredOnIt) {
  send(MSG_DRAW);
  int left = 80, right = -1, top = 20, bottom = -1;
  for (int y = 0; y < 20; ++y) {
    for (int x = 12; x < 80; ++x) {
      if (pixelColor(screen, x, y) != CAPTION) continue;
      left = std::min(left, x);
      right = std::max(right, x);
      top = std::min(top, y);
      bottom = std::max(bottom, y);
    }
  }
  // "Grid" in the 8-pixel font: cell x 15..46, y 2..9 for a box of height 12 at y 0.
  EXPECT_GE(left, 15);
  EXPECT_LE(left, 16);
  EXPECT_LE(right, 46);
  EXPECT_GE(top, 2);
  EXPECT_LE(bottom, 9);
}
