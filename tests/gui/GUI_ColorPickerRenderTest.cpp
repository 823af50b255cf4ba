// The picker drawn on a 1024 x 768 screen: panel at (312, 234), strips from black to the full
// channel, white knobs at the strip's left end plus the component, and the preview swatch.
#include <allegro.h>
#include <gtest/gtest.h>

#include "gui/GUI_Area.h"
#include "gui/GUI_ColorPicker.h"
#include "gui/GUI_Manager.h"
#include "tests/gui/GuiTestSupport.h"

namespace {

// Panel origin on 1024 x 768: (1024 / 2 - 200, 768 / 2 - 150).
const int X = 312;
const int Y = 234;
const int STRIP_X = X + 30;
const int STRIP_Y[] = {Y + 40, Y + 80, Y + 120};
const int PREVIEW_X = X + 300;
const int PREVIEW_Y = Y + 60;
const Color WHITE(255, 255, 255);
const Color YELLOW(255, 255, 0);

class ColorPickerLook : public testing::Test {
 protected:
  void TearDown() override { GUI_Manager::destroyAllElements(); }

  // What do_dialog does when it starts: every entry renders, then draws in entry order.
  static void drawDialog(const GUI_ColorPicker& picker) {
    int focus = -1;
    dialog_message(picker.getDialog().getAllegroDialog(), MSG_START, 0, &focus);
    dialog_message(picker.getDialog().getAllegroDialog(), MSG_DRAW, 0, &focus);
  }

  ScopedScreen screenBitmap{1024, 768};
  BITMAP* shown() const { return screenBitmap.get(); }
};

}  // namespace

TEST_F(ColorPickerLook, KnobsSitAtTheStripStartPlusTheComponent) {
  GUI_ColorPicker picker(GUI_ColorPicker::TYPE_RGBSLIDERS);
  picker.setColor(Color(0, 128, 255));
  drawDialog(picker);
  const int knobs[] = {0, 128, 255};
  for (int strip = 0; strip < 3; ++strip) {
    SCOPED_TRACE(strip);
    int cx = STRIP_X + knobs[strip];
    int cy = STRIP_Y[strip] + 10;
    EXPECT_EQ(WHITE, pixelColor(shown(), cx, cy));
    EXPECT_EQ(WHITE, pixelColor(shown(), cx - 5, cy));
    EXPECT_EQ(WHITE, pixelColor(shown(), cx + 5, cy));
    EXPECT_EQ(WHITE, pixelColor(shown(), cx, cy - 5));
    EXPECT_NE(WHITE, pixelColor(shown(), cx + 6, cy));
    EXPECT_NE(WHITE, pixelColor(shown(), cx, cy - 6));
  }
}

TEST_F(ColorPickerLook, StripsRunFromBlackToTheFullChannel) {
  GUI_ColorPicker picker(GUI_ColorPicker::TYPE_RGBSLIDERS);
  picker.setColor(Color(128, 128, 128));
  drawDialog(picker);
  const Color full[] = {Color(255, 0, 0), Color(0, 255, 0), Color(0, 0, 255)};
  for (int strip = 0; strip < 3; ++strip) {
    SCOPED_TRACE(strip);
    EXPECT_EQ(Color(0, 0, 0), pixelColor(shown(), STRIP_X, STRIP_Y[strip]));
    EXPECT_EQ(Color(0, 0, 0), pixelColor(shown(), STRIP_X, STRIP_Y[strip] + 19));
    Color end = pixelColor(shown(), STRIP_X + 255, STRIP_Y[strip] + 1);
    Color endFull = full[strip];
    endFull.scale(98);
    EXPECT_EQ(Color(0, 0, 0), end - full[strip]);
    EXPECT_EQ(Color(0, 0, 0), endFull - end);
    EXPECT_NE(pixelColor(shown(), STRIP_X + 60, STRIP_Y[strip]),
              pixelColor(shown(), STRIP_X + 200, STRIP_Y[strip]));
  }
}

TEST_F(ColorPickerLook, PreviewShowsTheColourInAYellowFrame) {
  GUI_ColorPicker picker(GUI_ColorPicker::TYPE_RGBSLIDERS);
  picker.setColor(Color(12, 200, 99));
  drawDialog(picker);
  EXPECT_EQ(Color(12, 200, 99), pixelColor(shown(), PREVIEW_X + 20, PREVIEW_Y + 30));
  EXPECT_EQ(Color(12, 200, 99), pixelColor(shown(), PREVIEW_X + 39, PREVIEW_Y + 59));
  EXPECT_EQ(YELLOW, pixelColor(shown(), PREVIEW_X, PREVIEW_Y));
  EXPECT_EQ(YELLOW, pixelColor(shown(), PREVIEW_X + 40, PREVIEW_Y + 60));
  EXPECT_NE(Color(12, 200, 99), pixelColor(shown(), PREVIEW_X + 41, PREVIEW_Y + 30));
}

TEST_F(ColorPickerLook, DragRedrawsKnobAndPreviewLive) {
  GUI_ColorPicker picker(GUI_ColorPicker::TYPE_RGBSLIDERS);
  picker.setColor(Color(0, 0, 0));
  // The dialog made the active one, as do_dialog would, so the drag's broadcasts reach every
  // entry. Nothing acts on the drag's own answer: what shows comes from the redraws during it.
  drawDialog(picker);
  DIALOG* previous = active_dialog;
  active_dialog = picker.getDialog().getAllegroDialog();
  {
    ScriptedMouse mouse({{STRIP_X + 90, STRIP_Y[0] + 10, 1}, {STRIP_X + 200, STRIP_Y[0] + 10, 0}});
    GUI_Area::area_proc(MSG_CLICK, picker.getDialog().getAllegroDialog() + 6, 0);
  }
  active_dialog = previous;
  EXPECT_EQ(Color(200, 0, 0), pixelColor(shown(), PREVIEW_X + 20, PREVIEW_Y + 30));
  EXPECT_EQ(WHITE, pixelColor(shown(), STRIP_X + 200, STRIP_Y[0] + 10));
  // The knob left its start and the strip shows again where it was.
  EXPECT_EQ(Color(0, 0, 0), pixelColor(shown(), STRIP_X, STRIP_Y[0] + 10));
  EXPECT_NE(WHITE, pixelColor(shown(), STRIP_X + 90, STRIP_Y[0] + 10));
}

TEST_F(ColorPickerLook, PanelIsABevelledBoxBehindEverything) {
  GUI_ColorPicker picker(GUI_ColorPicker::TYPE_RGBSLIDERS);
  drawDialog(picker);
  EXPECT_EQ(Color(0, 0, 0), pixelColor(shown(), X - 1, Y - 1));
  EXPECT_EQ(Color(90, 90, 90), pixelColor(shown(), X, Y));
  EXPECT_EQ(Color(90, 90, 90), pixelColor(shown(), X + 369, Y + 199));
  EXPECT_EQ(Color(0, 0, 0), pixelColor(shown(), X + 370, Y + 200));
  EXPECT_EQ(Color(85, 85, 85), pixelColor(shown(), X + 1, Y + 1));
  EXPECT_EQ(Color(110, 110, 110), pixelColor(shown(), X + 6, Y + 100));
  EXPECT_EQ(Color(115, 115, 115), pixelColor(shown(), X + 10, Y + 10));
}
