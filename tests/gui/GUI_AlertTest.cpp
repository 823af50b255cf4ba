// The alert box's geometry for short and long texts, its red "OK" button, and the button's
// lifetime.
#include <allegro.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "gui/GUI_Alert.h"
#include "gui/GUI_Button.h"
#include "tests/gui/GuiTestSupport.h"

// The expected values follow x = screenWidth/2 - width/2 and y = screenHeight/2 - 50, each half
// rounded toward zero separately. The button sits at (screenWidth/2 - 40, screenHeight/2 + 15)
// whatever the text. Width is 256 up to a text of 276 and text + 20 beyond. For example, 277 on
// 1024 gives width 297 and x = 512 - 148 = 364.
TEST(AlertLayout, BoxGrowsOnlyForTextsWiderThan276AndCentres) {
  const struct {
    int textWidth, screenWidth, screenHeight;
    GUI_Alert::Geometry expected;
  } cases[] = {
      {0, 1024, 768, {384, 334, 256, 100, 472, 399}},
      {100, 1024, 768, {384, 334, 256, 100, 472, 399}},
      {276, 1024, 768, {384, 334, 256, 100, 472, 399}},
      // Odd widths halve toward zero.
      {277, 1024, 768, {364, 334, 297, 100, 472, 399}},
      {600, 1024, 768, {202, 334, 620, 100, 472, 399}},
      // Wider than the screen: the box starts left of it.
      {1200, 1024, 768, {-98, 334, 1220, 100, 472, 399}},
      {0, 401, 201, {72, 50, 256, 100, 160, 115}},
      {0, 0, 0, {-128, -50, 256, 100, -40, 15}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message()
                 << "text " << c.textWidth << " on " << c.screenWidth << " x " << c.screenHeight);
    // layout is called directly, so the geometry is checked without a screen or a font.
    GUI_Alert::Geometry box = GUI_Alert::layout(c.textWidth, c.screenWidth, c.screenHeight);
    EXPECT_EQ(c.expected.x, box.x);
    EXPECT_EQ(c.expected.y, box.y);
    EXPECT_EQ(c.expected.width, box.width);
    EXPECT_EQ(c.expected.height, box.height);
    EXPECT_EQ(c.expected.buttonX, box.buttonX);
    EXPECT_EQ(c.expected.buttonY, box.buttonY);
  }
}

TEST(Alert, ShortMessageIsCentredOnTheScreenWithItsButtonBelowTheText) {
  ScopedScreen screenBitmap(1024, 768);
  GUI_Alert alert("No face selected!");
  // 1024 x 768 gives the first table row: the message is narrower than 276 pixels.
  EXPECT_EQ(384, alert.getX());
  EXPECT_EQ(334, alert.getY());
  EXPECT_EQ(256, alert.getWidth());
  EXPECT_EQ(100, alert.getHeight());
  const GUI_Button* button = alert.getButton();
  ASSERT_NE(nullptr, button);
  EXPECT_EQ(472, button->getX());
  EXPECT_EQ(399, button->getY());
  // The 80-pixel button's x, 472, is the screen centre 512 minus half its width.
  EXPECT_EQ(80, button->getWidth());
  EXPECT_EQ(24, button->getHeight());
  EXPECT_EQ("OK", button->getText());
  EXPECT_EQ("button1", button->getID());
  // Only the D_EXIT bit is checked; the mask ignores any other flags the button carries.
  EXPECT_EQ(D_EXIT, button->getFlags() & D_EXIT);
}

TEST(Alert, LongMessageWidensTheBoxByItsMeasuredLength) {
  ScopedScreen screenBitmap(1024, 768);
  for (int length : {0, 34, 35, 60}) {
    std::string message(length, 'x');
    // The width is measured with Allegro's current font, so the expectation holds for any font.
    // With an 8-pixel font, 34 x's measure 272 and keep 256, while 35 measure 280 and widen the
    // box to 300.
    int measured = text_length(font, message.c_str());
    SCOPED_TRACE(testing::Message() << length << " characters, " << measured << " pixels");
    GUI_Alert alert(message);
    int expected = measured > 276 ? measured + 20 : 256;
    EXPECT_EQ(expected, alert.getWidth());
    // 512 - expected/2 halves the width toward zero, as layout does.
    EXPECT_EQ(512 - expected / 2, alert.getX());
    EXPECT_EQ(472, alert.getButton()->getX()) << "the button follows the screen centre";
  }
}

TEST(Alert, ButtonIsRed) {
  ScopedScreen screenBitmap(1024, 768);
  GUI_Alert alert("Textureset has been saved!");
  const GUI_Button* button = alert.getButton();
  Gradient fill = button->getGradient1();
  EXPECT_EQ(Color(100, 0, 0), fill.getC1());
  EXPECT_EQ(Color(150, 0, 0), fill.getC2());
  EXPECT_EQ(Color(100, 0, 0), fill.getC3());
  EXPECT_EQ(50, fill.getBias());
  EXPECT_EQ(Color(200, 200, 0), button->getTextColor());
  EXPECT_EQ(Color(240, 0, 0), button->getColor3());
  EXPECT_EQ(Color(180, 0, 0), button->getColor4());
}

// The alert's button is appended to GUI_Button::elementStorage and removed with the alert. After
// the scope ends, the pointer is only compared, never dereferenced.
TEST(Alert, ButtonLivesExactlyAsLongAsTheAlert) {
  ScopedScreen screenBitmap(1024, 768);
  std::size_t before = GUI_Button::elementStorage.size();
  const GUI_Button* button = nullptr;
  {
    GUI_Alert alert("x");
    button = alert.getButton();
    ASSERT_EQ(before + 1, GUI_Button::elementStorage.size());
    EXPECT_EQ(button, GUI_Button::elementStorage.back());
  }
  EXPECT_EQ(before, GUI_Button::elementStorage.size());
  EXPECT_EQ(GUI_Button::elementStorage.end(), std::find(GUI_Button::elementStorage.begin(),
                                                        GUI_Button::elementStorage.end(), button));
}

TEST(Alert, SetTextAndSetPosLeaveWidthAndButtonAlone) {
  ScopedScreen screenBitmap(1024, 768);
  GUI_Alert alert("short");
  // setText does not re-run the layout. Sixty x's would widen a freshly built box, yet the width
  // stays 256 and the button keeps its screen-centred place.
  alert.setText(std::string(60, 'x'));
  alert.setPos(10, 20);
  EXPECT_EQ(std::string(60, 'x'), alert.getText());
  EXPECT_EQ(256, alert.getWidth());
  EXPECT_EQ(10, alert.getX());
  EXPECT_EQ(20, alert.getY());
  EXPECT_EQ(472, alert.getButton()->getX());
  EXPECT_EQ(399, alert.getButton()->getY());
}
