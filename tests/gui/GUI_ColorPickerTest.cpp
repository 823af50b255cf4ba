// The colour picker's sliders map the pointer to 0..255 pixel for pixel, dragging writes the
// picker's colour, and only "OK" hands the colour out; CANCEL and Esc restore the old one.
#include <allegro.h>
#include <gtest/gtest.h>

#include <string>

#include "gui/GUI_Area.h"
#include "gui/GUI_Bitmap.h"
#include "gui/GUI_Box.h"
#include "gui/GUI_Button.h"
#include "gui/GUI_ColorPicker.h"
#include "gui/GUI_Manager.h"
#include "tests/gui/GuiTestSupport.h"

namespace {

// The 1024 x 768 screen matches the panel layout the picker's render tests check.
class ColorPicker : public testing::Test {
 protected:
  void TearDown() override { GUI_Manager::destroyAllElements(); }

  // The entry holding the element with this identifier.
  static DIALOG* entry(const GUI_ColorPicker& picker, const std::string& id) {
    const GUI_Dialog& dialog = picker.getDialog();
    for (int i = 0; i < GUI_Dialog::OBJECTS_PER_DIALOG; ++i) {
      if (dialog.getElementID(i) == id) return dialog.getAllegroDialog() + i;
    }
    ADD_FAILURE() << "no entry " << id;
    return dialog.getAllegroDialog();
  }
  static int indexOf(const GUI_ColorPicker& picker, const std::string& id) {
    // Subtracting the dialog's first entry gives the slot index, which finish expects.
    return static_cast<int>(entry(picker, id) - picker.getDialog().getAllegroDialog());
  }

  // Presses the slider, follows the pointer through the columns given (relative to the
  // strip's left end) with the button held, and releases it at the last one.
  static int drag(const GUI_ColorPicker& picker, const std::string& slider,
                  std::vector<int> columns) {
    DIALOG* d = entry(picker, slider);
    std::vector<ScriptedMouse::Sample> samples;
    for (std::size_t i = 0; i < columns.size(); ++i) {
      // Each sample sits 10 pixels down the strip, and every sample but the last holds button 1,
      // so the final column is where the drag is released.
      samples.push_back({d->x + columns[i], d->y + 10, i + 1 < columns.size() ? 1 : 0});
    }
    ScriptedMouse mouse(samples);
    return GUI_Area::area_proc(MSG_CLICK, d, 0);
  }

  ScopedScreen screenBitmap{1024, 768};
};

}  // namespace

// The strip starts at x 342; the value is the offset from it, held to 0..255, so -10 gives 0 and
// 400 gives 255.
TEST(ColorPickerSlider, PointerColumnIsTheValueClampedToTheStrip) {
  const int stripX = 342;
  const struct {
    int offset, value;
  } cases[] = {{-10, 0},   {-1, 0},    {0, 0},     {1, 1},    {128, 128},
               {254, 254}, {255, 255}, {256, 255}, {400, 255}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.offset);
    EXPECT_EQ(c.value, GUI_ColorPicker::sliderValue(stripX + c.offset, stripX));
  }
}

// A new picker starts at grey 125, which is why the components no slider touches read 125; only
// the last column counts, so {100, 50, -10} ends at red 0 and {10, 600} at blue 255.
TEST_F(ColorPicker, DraggingASliderSetsOnlyItsComponent) {
  const struct {
    const char* slider;
    std::vector<int> columns;
    Color expected;
  } cases[] = {
      {"redslider", {100, 50, -10}, Color(0, 125, 125)},
      {"redslider", {300}, Color(255, 125, 125)},
      {"greenslider", {0, 255, 77}, Color(125, 77, 125)},
      {"greenslider", {255}, Color(125, 255, 125)},
      {"blueslider", {10, 600}, Color(125, 125, 255)},
      {"blueslider", {-50, 3}, Color(125, 125, 3)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.slider << " to " << c.columns.back());
    GUI_ColorPicker picker(GUI_ColorPicker::TYPE_RGBSLIDERS);
    EXPECT_EQ(D_REDRAW, drag(picker, c.slider, c.columns));
    EXPECT_EQ(c.expected, picker.getColor());
  }
}

TEST_F(ColorPicker, OkHandsOutTheColourAndCancelRestoresTheOldOne) {
  const Color old(10, 20, 30);
  const Color callers(1, 2, 3);
  GUI_ColorPicker picker(GUI_ColorPicker::TYPE_RGBSLIDERS);
  // Esc is passed as index -1 instead of a button's slot.
  for (const std::string& closer : {std::string("cancelbutton"), std::string("esc")}) {
    SCOPED_TRACE(closer);
    picker.setColor(old);
    drag(picker, "redslider", {200});
    ASSERT_EQ(Color(200, 20, 30), picker.getColor());
    Color out = callers;
    int index = closer == "esc" ? -1 : indexOf(picker, closer);
    // finish returns false, leaves the caller's colour untouched and puts the picker back to the
    // colour it was given.
    EXPECT_FALSE(picker.finish(index, old, &out));
    EXPECT_EQ(callers, out);
    EXPECT_EQ(old, picker.getColor());
  }

  drag(picker, "redslider", {200});
  Color out = callers;
  // Only OK returns true, copies the dragged colour out and keeps it in the picker.
  EXPECT_TRUE(picker.finish(indexOf(picker, "okbutton"), old, &out));
  EXPECT_EQ(Color(200, 20, 30), out);
  EXPECT_EQ(Color(200, 20, 30), picker.getColor());
}

// Counts are taken relative to what is already stored, so leftover elements from other tests do
// not change the result.
TEST_F(ColorPicker, DestructionTakesItsElementsAlong) {
  std::size_t areas = GUI_Area::elementStorage.size();
  std::size_t buttons = GUI_Button::elementStorage.size();
  std::size_t boxes = GUI_Box::elementStorage.size();
  std::size_t bitmaps = GUI_Bitmap::elementStorage.size();
  {
    GUI_ColorPicker picker(GUI_ColorPicker::TYPE_RGBSLIDERS);
    EXPECT_EQ(areas + 4, GUI_Area::elementStorage.size());
    EXPECT_EQ(buttons + 2, GUI_Button::elementStorage.size());
    EXPECT_EQ(boxes + 1, GUI_Box::elementStorage.size());
    EXPECT_EQ(bitmaps + 3, GUI_Bitmap::elementStorage.size());
  }
  EXPECT_EQ(areas, GUI_Area::elementStorage.size());
  EXPECT_EQ(buttons, GUI_Button::elementStorage.size());
  EXPECT_EQ(boxes, GUI_Box::elementStorage.size());
  EXPECT_EQ(bitmaps, GUI_Bitmap::elementStorage.size());
}

// Type 1 builds no dialog (its first free slot is still 0), so doPicker returns false and leaves
// the colour alone.
TEST_F(ColorPicker, OtherTypesHaveNoDialogAndNeverRun) {
  GUI_ColorPicker picker(1);
  EXPECT_EQ(1, picker.getType());
  EXPECT_EQ(0, picker.getDialog().findFreeSlot());
  Color out(1, 2, 3);
  EXPECT_FALSE(picker.doPicker(&out));
  EXPECT_EQ(Color(1, 2, 3), out);
}
