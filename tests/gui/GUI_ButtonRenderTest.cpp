// The three button looks pixel for pixel: gradient rows, the frame and its swap when pressed,
// the caption and its shift, the texture overlay, and what the dialog procedure puts on screen.
#include <allegro.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>

#include "gui/GUI_Button.h"
#include "gui/GUI_Dialog.h"
#include "gui/GUI_Manager.h"
#include "tests/gui/GuiTestSupport.h"

namespace {

// The target bitmap is exactly the button's size, so row 12 is the middle row and the frame lies
// on rows 0 and 23 and columns 0 and 79.
const int W = 80, H = 24;
const Color RED(255, 0, 0), BLUE(0, 0, 255), YELLOW(255, 255, 0);

using DrawLook = void (*)(const GUI_Button*, BITMAP*);

// Each case pairs a draw function with the look fillColor is asked about, the grey its middle row
// has above idle's 140, and whether it swaps the frame colours.
struct LookCase {
  const char* name;
  DrawLook draw;
  GUI_Button::look look;
  int lift;
  bool pressed;
};
const LookCase LOOKS[] = {
    {"idle", GUI_Button::drawbutton_noFocus, GUI_Button::LOOK_IDLE, 0, false},
    {"focused", GUI_Button::drawbutton_hasFocus, GUI_Button::LOOK_FOCUSED, 20, false},
    {"pressed", GUI_Button::drawbutton_clicked, GUI_Button::LOOK_PRESSED, 30, true},
};

// The look functions draw straight onto target with no dialog. The dialog procedure has its own
// tests below.
class ButtonLooks : public testing::Test {
 protected:
  void SetUp() override {
    button = GUI_Button::create(0, 0, W, H, "", "b");
    target = create_bitmap(W, H);
  }
  void TearDown() override {
    destroy_bitmap(target);
    GUI_Manager::destroyAllElements();
  }

  // Bounding box of the pixels in colour, as {left, top, right, bottom}; left -1 when none.
  std::array<int, 4> boxOf(const Color& color) const {
    std::array<int, 4> box{-1, -1, -1, -1};
    for (int y = 0; y < H; ++y) {
      for (int x = 0; x < W; ++x) {
        if (pixelColor(target, x, y) != color) continue;
        // The first match seeds the box with its own pixel, so the -1 start values never win a
        // minimum.
        if (box[0] < 0) box = {x, y, x, y};
        box = {std::min(box[0], x), std::min(box[1], y), std::max(box[2], x), std::max(box[3], y)};
      }
    }
    return box;
  }

  GUI_Button* button = nullptr;
  BITMAP* target = nullptr;
};

}  // namespace

TEST_F(ButtonLooks, DefaultButtonIsDarkAtTheEdgesLightInTheMiddleWithAWhiteFrame) {
  for (const LookCase& look : LOOKS) {
    SCOPED_TRACE(look.name);
    look.draw(button, target);
    // Idle, focused and pressed give 140, 160 and 170 on the middle row.
    int middle = 140 + look.lift;
    EXPECT_EQ(Color(middle, middle, middle), pixelColor(target, W / 2, 12));
    for (int y = 1; y < H - 1; ++y) {
      for (int x = 1; x < W - 1; ++x) {
        // Interior pixels are compared against the button's own fillColor for that look and row,
        // so the rows are checked without restating the gradient.
        ASSERT_EQ(button->fillColor(look.look, y), pixelColor(target, x, y)) << x << "," << y;
      }
    }
    const Color white(255, 255, 255);
    for (int x = 0; x < W; ++x) {
      ASSERT_EQ(white, pixelColor(target, x, 0));
      ASSERT_EQ(white, pixelColor(target, x, H - 1));
    }
    for (int y = 0; y < H; ++y) {
      ASSERT_EQ(white, pixelColor(target, 0, y));
      ASSERT_EQ(white, pixelColor(target, W - 1, y));
    }
  }
}

TEST_F(ButtonLooks, PressedLookSwapsTheFrameColours) {
  // The frame's two colours are set apart: red should take the top and left edges, and blue the
  // bottom and right, unless pressed.
  button->setColor3(RED);
  button->setColor4(BLUE);
  for (const LookCase& look : LOOKS) {
    SCOPED_TRACE(look.name);
    look.draw(button, target);
    Color topLeft = look.pressed ? BLUE : RED;
    Color bottomRight = look.pressed ? RED : BLUE;
    EXPECT_EQ(topLeft, pixelColor(target, 0, 0));
    EXPECT_EQ(topLeft, pixelColor(target, 40, 0));
    EXPECT_EQ(topLeft, pixelColor(target, 0, 12));
    EXPECT_EQ(bottomRight, pixelColor(target, 40, H - 1));
    EXPECT_EQ(bottomRight, pixelColor(target, W - 1, 12));
    // The bottom and right edges are drawn last and own the two far corners.
    EXPECT_EQ(bottomRight, pixelColor(target, W - 1, 0));
    EXPECT_EQ(bottomRight, pixelColor(target, 0, H - 1));
  }
}

TEST_F(ButtonLooks, CaptionIsCentredAndPressedOneMovesTwoPixelsRightAndDown) {
  button->setText("OK");
  button->setTextColor(YELLOW);
  GUI_Button::drawbutton_noFocus(button, target);
  std::array<int, 4> idle = boxOf(YELLOW);
  // "OK" is 16 x 8 in the 8-pixel font: its cell spans x 32..47, y 8..15.
  ASSERT_GE(idle[0], 32);
  EXPECT_LE(idle[2], 47);
  EXPECT_GE(idle[1], 8);
  EXPECT_LE(idle[3], 15);
  GUI_Button::drawbutton_hasFocus(button, target);
  // The focused look leaves the caption exactly where idle puts it; only the pressed look shifts
  // it.
  EXPECT_EQ(idle, boxOf(YELLOW));
  GUI_Button::drawbutton_clicked(button, target);
  std::array<int, 4> pressed = boxOf(YELLOW);
  EXPECT_EQ((std::array<int, 4>{idle[0] + 2, idle[1] + 2, idle[2] + 2, idle[3] + 2}), pressed);
}

TEST_F(ButtonLooks, FullStrengthTextureCoversFillAndFrame) {
  BITMAP* texture = create_bitmap(2, 2);
  clear_to_color(texture, makecol(10, 20, 30));
  putpixel(texture, 1, 1, makecol(200, 0, 100));
  // The 2 x 2 texture is tiled from the button's origin. Its (1, 1) pixel lands on odd columns and
  // rows such as (41, 13), while (40, 13) takes the base colour.
  button->setBitmap(texture);
  // At strength 100 the texture replaces everything under it, including the white frame at (0, 0).
  button->setTextureTrans(100);
  GUI_Button::drawbutton_noFocus(button, target);
  EXPECT_EQ(Color(10, 20, 30), pixelColor(target, 0, 0));
  EXPECT_EQ(Color(200, 0, 100), pixelColor(target, 41, 13));
  EXPECT_EQ(Color(10, 20, 30), pixelColor(target, 40, 13));
  destroy_bitmap(texture);
}

TEST_F(ButtonLooks, DialogProcedureShowsTheLookOfTheState) {
  ScopedScreen screenBitmap(120, 60);
  button->setPos(20, 30);
  GUI_Dialog dialog;
  dialog.add(button);
  DIALOG* entry = dialog.getAllegroDialog();
  dialog.updateData();
  // The procedure draws on the global screen at the button's position (20, 30). (25, 42) is inside
  // the frame on its middle row.
  GUI_Button::button_proc(MSG_START, entry, 0);
  const struct {
    GUI_Element::elemstate state;
    int grey;
  } cases[] = {{GUI_Element::STATE_NORMAL, 140},
               {GUI_Element::STATE_FOCUS, 160},
               {GUI_Element::STATE_CLICKED, 170},
               {GUI_Element::STATE_EDITING, 170}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.state);
    button->setState(c.state);
    GUI_Button::button_proc(MSG_DRAW, entry, 0);
    EXPECT_EQ(Color(c.grey, c.grey, c.grey), pixelColor(screen, 20 + 5, 30 + 12));
  }
  // Nothing outside the button.
  EXPECT_EQ(Color(0, 0, 0), pixelColor(screen, 19, 42));
  // Column 19 and column 20 + W = 100 lie just left and right of the button.
  EXPECT_EQ(Color(0, 0, 0), pixelColor(screen, 20 + W, 42));
}

TEST_F(ButtonLooks, DraggedOffBeforeReleaseLeavesTheFocusedLookOnScreen) {
  ScopedScreen screenBitmap(120, 60);
  GUI_Dialog dialog;
  dialog.add(button);
  DIALOG* entry = dialog.getAllegroDialog();
  GUI_Button::button_proc(MSG_START, entry, 0);
  // The scripted pointer presses at (10, 10) on the button, drags to (100, 50) off it with the
  // button held, then releases there.
  ScriptedMouse mouse({{10, 10, 1}, {100, 50, 1}, {100, 50, 0}});
  // Releasing off the button does not close the dialog, and the focused 160 grey, not the pressed
  // 170, is what stays on screen.
  EXPECT_EQ(D_O_K, GUI_Button::button_proc(MSG_CLICK, entry, 1));  // a left press
  EXPECT_EQ(Color(160, 160, 160), pixelColor(screen, 5, 12));
}

TEST_F(ButtonLooks, ResizedButtonRendersAtItsNewSize) {
  ScopedScreen screenBitmap(200, 60);
  GUI_Dialog dialog;
  dialog.add(button);
  button->setSize(120, H);
  dialog.updateData();
  DIALOG* entry = dialog.getAllegroDialog();
  GUI_Button::button_proc(MSG_START, entry, 0);
  GUI_Button::button_proc(MSG_DRAW, entry, 0);
  // Column 100 lies beyond the old width of 80, yet shows the idle fill. Column 119 is the new
  // right edge of the white frame.
  EXPECT_EQ(Color(140, 140, 140), pixelColor(screen, 100, 12));
  EXPECT_EQ(Color(255, 255, 255), pixelColor(screen, 119, 12));
}
