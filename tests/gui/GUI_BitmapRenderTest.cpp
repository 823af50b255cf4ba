// Picture elements: their size follows the picture, and the mask colour is left out.
#include <allegro.h>
#include <gtest/gtest.h>

#include "gui/GUI_Bitmap.h"
#include "gui/GUI_Dialog.h"
#include "gui/GUI_Manager.h"
#include "tests/gui/GuiTestSupport.h"

namespace {

class BitmapLook : public testing::Test {
 protected:
  // Destroying all managed elements frees each GUI_Bitmap created in a test. The pictures
  // themselves are destroyed by each test.
  void TearDown() override { GUI_Manager::destroyAllElements(); }
};

}  // namespace

TEST_F(BitmapLook, TakesThePicturesSize) {
  BITMAP* picture = create_bitmap(64, 32);
  GUI_Bitmap* element = GUI_Bitmap::create(picture, 7, 8, "pic");
  EXPECT_EQ(7, element->getX());
  EXPECT_EQ(8, element->getY());
  EXPECT_EQ(64, element->getWidth());
  EXPECT_EQ(32, element->getHeight());
  // A null picture makes the element 0 x 0, both when set later and when given to create.
  element->setBitmap(nullptr);
  EXPECT_EQ(0, element->getWidth());
  EXPECT_EQ(0, element->getHeight());
  EXPECT_EQ(0, GUI_Bitmap::create(nullptr, 1, 2, "none")->getWidth());
  destroy_bitmap(picture);
}

TEST_F(BitmapLook, MaskColourLetsTheScreenShowThrough) {
  // A red 4 x 3 picture whose left column and top row are the mask colour.
  BITMAP* picture = create_bitmap(4, 3);
  clear_to_color(picture, makecol(255, 0, 0));
  // Column 0 and row 0 of the picture become the mask colour; the rest stays red.
  vline(picture, 0, 0, 2, bitmap_mask_color(picture));
  hline(picture, 0, 0, 3, bitmap_mask_color(picture));
  GUI_Bitmap* element = GUI_Bitmap::create(picture, 10, 5, "pic");
  GUI_Dialog dialog;
  dialog.add(element);
  // The screen is created after the element. bitmap_proc draws there at the element's position
  // (10, 5).
  ScopedScreen screen(30, 20);
  clear_to_color(screen.get(), makecol(0, 0, 255));
  EXPECT_EQ(D_O_K, GUI_Bitmap::bitmap_proc(MSG_DRAW, dialog.getAllegroDialog(), 0));
  const Color blue(0, 0, 255);
  const Color red(255, 0, 0);
  for (int y = 0; y < 3; ++y) {
    for (int x = 0; x < 4; ++x) {
      SCOPED_TRACE(testing::Message() << x << ", " << y);
      // Mask pixels keep the blue the screen was cleared to; every other pixel is the picture's
      // red.
      EXPECT_EQ(x == 0 || y == 0 ? blue : red, pixelColor(screen.get(), 10 + x, 5 + y));
    }
  }
  // Column 14 is one past the picture's last column, 13, so the element draws nothing beyond its
  // size.
  EXPECT_EQ(blue, pixelColor(screen.get(), 14, 7));

  // Without a picture nothing is drawn.
  element->setBitmap(nullptr);
  clear_to_color(screen.get(), makecol(0, 0, 255));
  GUI_Bitmap::bitmap_proc(MSG_DRAW, dialog.getAllegroDialog(), 0);
  // (12, 7) was red in the drawing above, so blue here shows that a null picture draws nothing.
  EXPECT_EQ(blue, pixelColor(screen.get(), 12, 7));
  destroy_bitmap(picture);
}
