// Rubber-band geometry: clamp rectangles, corner order and window-relative corners.
#include <gtest/gtest.h>

#include "editor/SelectionBox.h"

// Each case pairs a view with the rectangle its dragged corner is held in. In this table face mode
// widens view 0 by one pixel at its bottom-right, fullscreen view 3 spans 0..1023 by 0..767, and
// view type 9 gets view 2's rectangle.
TEST(SelectionBox, EachViewHoldsTheDraggedCornerInItsRectangle) {
  const struct {
    int viewType;
    bool faceMode, fullscreen;
    SelectionBox::Rect rect;
  } cases[] = {
      {0, false, false, {0, 0, 381, 381}},     {0, true, false, {0, 0, 382, 382}},
      {1, false, false, {382, 0, 763, 381}},   {1, true, false, {382, 0, 763, 381}},
      {2, false, false, {0, 382, 381, 763}},   {2, true, false, {0, 382, 381, 763}},
      {3, false, false, {383, 383, 763, 763}}, {3, false, true, {0, 0, 1023, 767}},
      {9, false, false, {0, 382, 381, 763}},
  };
  for (const auto& c : cases) {
    // The trace key is viewType*10 + faceMode*2 + fullscreen, so fullscreen view 3 shows as 31 and
    // face-mode view 0 as 2.
    SCOPED_TRACE(c.viewType * 10 + c.faceMode * 2 + c.fullscreen);
    const SelectionBox::Rect rect = SelectionBox::clampRect(c.viewType, c.faceMode, c.fullscreen);
    EXPECT_EQ(c.rect.minX, rect.minX);
    EXPECT_EQ(c.rect.minY, rect.minY);
    EXPECT_EQ(c.rect.maxX, rect.maxX);
    EXPECT_EQ(c.rect.maxY, rect.maxY);
  }
}

TEST(SelectionBox, BoxDraggedPastTheFrontViewStopsAtItsEdge) {
  // The first corner is where the click was; the second is dragged far left and down.
  int x1 = 500, y1 = 100, x2 = 10, y2 = 700;
  // View 1's rectangle is {382, 0, 763, 381}, so x 10 rises to its left edge 382 and y 700 falls
  // to its bottom edge 381.
  SelectionBox::clampCorner(SelectionBox::clampRect(1, false, false), &x2, &y2);
  EXPECT_EQ(382, x2);
  EXPECT_EQ(381, y2);
  SelectionBox::orderCorners(&x1, &y1, &x2, &y2);
  // Ordering puts x at 382 and 500 and leaves y at 100 and 381; view 1 then takes 384 off each x,
  // giving -2 and 116.
  SelectionBox::toWindowRelative(1, false, &x1, &y1, &x2, &y2);
  EXPECT_EQ(-2, x1);
  EXPECT_EQ(100, y1);
  EXPECT_EQ(116, x2);
  EXPECT_EQ(381, y2);
}

// The expected values show view 1 shifting x by 384, view 2 shifting y by 384, view 3 shifting
// both, and fullscreen view 3 shifting neither.
TEST(SelectionBox, CornersBecomeWindowRelative) {
  const struct {
    int viewType;
    bool fullscreen;
    int x, y;  // of screen point (400, 500)
  } cases[] = {{0, false, 400, 500},
               {1, false, 16, 500},
               {2, false, 400, 116},
               {3, false, 16, 116},
               {3, true, 400, 500}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.viewType * 10 + c.fullscreen);
    int x1 = 400, y1 = 500, x2 = 400, y2 = 500;
    SelectionBox::toWindowRelative(c.viewType, c.fullscreen, &x1, &y1, &x2, &y2);
    EXPECT_EQ(c.x, x1);
    EXPECT_EQ(c.y, y1);
    EXPECT_EQ(c.x, x2);
    EXPECT_EQ(c.y, y2);
  }
}
