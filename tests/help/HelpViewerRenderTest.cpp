// A help page: yellow frame, centred title, body lines 10 pixels apart from row 50 and a red
// footer, rendered into the 800 x 512 page bitmap; sliding in leaves it at (112, 256).
#include <allegro.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "help/HelpViewer.h"
#include "tests/TempDir.h"
#include "tests/gui/GuiTestSupport.h"

namespace {

// The smallest rectangle holding every pixel of one colour within a band of rows.
struct Extent {
  // Starting bounds that no pixel can reach, so the first match sets all four; right staying at -1
  // marks no match.
  int left = 1 << 20, right = -1, top = 1 << 20, bottom = -1;
  bool empty() const { return right < 0; }
};

// Compares whole colours exactly, over every column and over rows firstRow to lastRow inclusive.
Extent extentOf(BITMAP* bitmap, Color color, int firstRow, int lastRow) {
  Extent extent;
  for (int y = firstRow; y <= lastRow; ++y) {
    for (int x = 0; x < bitmap->w; ++x) {
      if (pixelColor(bitmap, x, y) != color) continue;
      extent.left = std::min(extent.left, x);
      extent.right = std::max(extent.right, x);
      extent.top = std::min(extent.top, y);
      extent.bottom = std::max(extent.bottom, y);
    }
  }
  return extent;
}

class HelpPage : public testing::Test {
 protected:
  // init prepares the viewer, including the page bitmap that is drawn into; a failure stops the
  // test before any drawing.
  void SetUp() override { ASSERT_EQ(0, viewer.init()); }

  // Reads a page with the given content and renders it.
  BITMAP* draw(const std::string& content) {
    // The returned bitmap belongs to the viewer; the tests never destroy it.
    dir.write("page.txt", content);
    EXPECT_EQ(0, viewer.readContents(dir.file("page.txt")));
    viewer.drawHelpPage();
    return viewer.getPage();
  }

  TempDir dir;
  HelpViewer viewer;
};

const Color RED(255, 0, 0);

}  // namespace

TEST_F(HelpPage, TitleIsCentredOnColumn400AtRow20) {
  BITMAP* page = draw("HELP\n");
  // Four 8-pixel glyphs centred on 400 cover columns 384..415.
  Extent title = extentOf(page, HelpViewer::PCOL_TITLE, 0, 511);
  ASSERT_FALSE(title.empty());
  EXPECT_GE(title.left, 384);
  EXPECT_LE(title.right, 415);
  // An 8-row glyph printed at row 20 covers rows 20 to 27.
  EXPECT_GE(title.top, 20);
  EXPECT_LE(title.bottom, 27);
}

TEST_F(HelpPage, BodyLineNSitsAtRow40Plus10N) {
  BITMAP* page = draw("TITLE\n\n\nthird body line");
  Extent body = extentOf(page, HelpViewer::PCOL_TEXT, 0, 511);
  ASSERT_FALSE(body.empty());
  EXPECT_GE(body.left, 30);
  EXPECT_LE(body.left, 31);
  EXPECT_GE(body.top, 70);
  EXPECT_LE(body.bottom, 77);
}

TEST_F(HelpPage, FrameAndFooterSurroundThePage) {
  BITMAP* page = draw("TITLE");
  // The frame runs from (10, 10) to (790, 502), with background just outside its top-left and
  // bottom-right corners.
  EXPECT_EQ(HelpViewer::PCOL_BACKGROUND, pixelColor(page, 0, 0));
  EXPECT_EQ(HelpViewer::PCOL_BACKGROUND, pixelColor(page, 9, 9));
  EXPECT_EQ(HelpViewer::PCOL_BORDERS, pixelColor(page, 10, 10));
  EXPECT_EQ(HelpViewer::PCOL_BORDERS, pixelColor(page, 790, 502));
  EXPECT_EQ(HelpViewer::PCOL_BORDERS, pixelColor(page, 400, 502));
  EXPECT_EQ(HelpViewer::PCOL_BACKGROUND, pixelColor(page, 791, 503));

  // "LEFT ARROW - Previous page" from column 30, "RIGHT ARROW - Next page" ending at 770.
  Extent footer = extentOf(page, RED, 0, 511);
  ASSERT_FALSE(footer.empty());
  EXPECT_GE(footer.top, 490);
  EXPECT_LE(footer.bottom, 497);
  EXPECT_GE(footer.left, 30);
  EXPECT_LE(footer.left, 31);
  EXPECT_GE(footer.right, 765);
  EXPECT_LE(footer.right, 769);
  // A page of only a title has no body text.
  EXPECT_TRUE(extentOf(page, HelpViewer::PCOL_TEXT, 0, 511).empty());
}

TEST_F(HelpPage, LongLineIsCutAtThePageEdgeNotWrapped) {
  // 200 glyphs of 8 pixels need 1600 columns. The text must run to the page's right edge while
  // staying in the single band of rows 50 to 57.
  BITMAP* page = draw("TITLE\n" + std::string(200, 'M'));
  Extent body = extentOf(page, HelpViewer::PCOL_TEXT, 0, 511);
  EXPECT_GE(body.right, 795);
  EXPECT_GE(body.top, 50);
  EXPECT_LE(body.bottom, 57);
}

TEST_F(HelpPage, MissingFileShowsAnEmptyPageWithFooter) {
  // A failed read still leaves a page to draw: no title and no body, but the footer in its rows
  // 490 to 497.
  EXPECT_EQ(-1, viewer.readContents(dir.file("missing.txt")));
  viewer.drawHelpPage();
  BITMAP* page = viewer.getPage();
  EXPECT_TRUE(extentOf(page, HelpViewer::PCOL_TITLE, 0, 511).empty());
  EXPECT_TRUE(extentOf(page, HelpViewer::PCOL_TEXT, 0, 511).empty());
  EXPECT_FALSE(extentOf(page, RED, 490, 497).empty());
}

TEST_F(HelpPage, SlideInLeavesThePanelAt112And256) {
  // The 800 x 512 page placed at (112, 256) spans columns 112 to 911 and rows 256 to 767, which is
  // the screen's bottom edge. The black cleared pixels just outside it show that nothing else was
  // drawn there.
  ScopedScreen screenBitmap(1024, 768);
  draw("TITLE\nbody");
  viewer.slideIn();
  BITMAP* shown = screenBitmap.get();
  EXPECT_EQ(HelpViewer::PCOL_BACKGROUND, pixelColor(shown, 112, 256));
  EXPECT_EQ(HelpViewer::PCOL_BORDERS, pixelColor(shown, 122, 266));
  EXPECT_EQ(HelpViewer::PCOL_BACKGROUND, pixelColor(shown, 911, 767));
  EXPECT_EQ(Color(0, 0, 0), pixelColor(shown, 111, 500));
  EXPECT_EQ(Color(0, 0, 0), pixelColor(shown, 912, 500));
  EXPECT_EQ(Color(0, 0, 0), pixelColor(shown, 500, 255));
}
