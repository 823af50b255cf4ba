// Boxes drawn on a memory screen: the bevel's grey rings with the class-wide colours, and
// the flat panel of small boxes.
#include <allegro.h>
#include <gtest/gtest.h>

#include "gui/GUI_Box.h"
#include "gui/GUI_Dialog.h"
#include "gui/GUI_Manager.h"
#include "tests/gui/GuiTestSupport.h"

namespace {

class BoxLook : public testing::Test {
 protected:
  void TearDown() override { GUI_Manager::destroyAllElements(); }

  // Boxes are placed at (0, 0), so screen and box coordinates coincide.
  GUI_Box* make(int w, int h) {
    GUI_Box* box = GUI_Box::create(0, 0, w, h, "box");
    dialog.add(box);
    return box;
  }
  // send addresses entry 0, so it reaches only the first box added to the dialog.
  int send(int msg) { return GUI_Box::box_proc(msg, dialog.getAllegroDialog(), 0); }
  // Fails the test on any non-grey pixel and returns the grey level, so one number describes each
  // ring.
  int grey(int x, int y) {
    Color c = pixelColor(screen.get(), x, y);
    EXPECT_TRUE(c.r() == c.g() && c.g() == c.b()) << x << ", " << y;
    return c.r();
  }

  ScopedScreen screen{120, 120};
  GUI_Dialog dialog;
};

}  // namespace

TEST_F(BoxLook, BevelIsTheFrameThenSixRingsAroundTheInnerField) {
  const int w = 40;
  const int h = 30;
  make(w, h);
  EXPECT_EQ(D_O_K, send(MSG_START));
  EXPECT_EQ(D_O_K, send(MSG_DRAW));
  // Index 0 is the frame at 90, then rings from 85 rising by 5. Indices 7 and 8 are both 115, the
  // inner field's level.
  const int levels[] = {90, 85, 90, 95, 100, 105, 110, 115, 115};
  for (int i = 0; i < 9; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(levels[i], grey(i, h / 2)) << "left";
    EXPECT_EQ(levels[i], grey(w - 1 - i, h / 2)) << "right";
    EXPECT_EQ(levels[i], grey(w / 2, i)) << "top";
    EXPECT_EQ(levels[i], grey(w / 2, h - 1 - i)) << "bottom";
    EXPECT_EQ(levels[i], grey(i, i)) << "corner";
  }
  // One pixel past the right and bottom edges the screen stays black.
  EXPECT_EQ(0, grey(w, h / 2));
  EXPECT_EQ(0, grey(w / 2, h));
}

TEST_F(BoxLook, SmallBoxesAndBoxesWithoutGradientAreFlat) {
  const struct {
    int w, h;
    bool gradientMode, bevelled;
  } cases[] = {
      {16, 16, true, true}, {15, 100, true, false}, {100, 15, true, false}, {40, 40, false, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.w << " x " << c.h << " gradient " << c.gradientMode);
    clear_to_color(screen.get(), 0);
    GUI_Box* box = make(40, 40);
    box->setGradientMode(c.gradientMode);
    // Resizing renders at once, without a dialog start.
    box->setSize(c.w, c.h);
    // Each case adds another box to the same dialog, so findFreeSlot() - 1 is the entry of the one
    // just made.
    GUI_Box::box_proc(MSG_DRAW, &dialog.getAllegroDialog()[dialog.findFreeSlot() - 1], 0);
    EXPECT_EQ(90, grey(0, 0));
    EXPECT_EQ(90, grey(c.w - 1, c.h - 1));
    EXPECT_EQ(c.bevelled ? 85 : 60, grey(1, 1));
    EXPECT_EQ(c.bevelled ? 115 : 60, grey(c.w / 2, c.h / 2));
    EXPECT_EQ(0, grey(c.w, c.h - 1));
  }
}

TEST_F(BoxLook, TextureIsLaidOverThePanel) {
  BITMAP* texture = create_bitmap(4, 4);
  clear_to_color(texture, makecol(200, 0, 0));
  // The class-wide texture is read when the box is created. It is reset right away so later boxes
  // get none.
  GUI_Box::boxTexture = texture;
  GUI_Box* box = make(20, 20);
  GUI_Box::boxTexture = nullptr;
  box->setTrans(50);
  send(MSG_START);
  send(MSG_DRAW);
  // Frame (90, 90, 90) and texture mixed half and half.
  EXPECT_EQ(Color(145, 45, 45), pixelColor(screen.get(), 0, 0));
  destroy_bitmap(texture);
}
