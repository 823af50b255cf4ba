// Gradient colours by truncation around the bias point, and the gradient file.
#include <gtest/gtest.h>

#include <sstream>

#include "gui/Gradient.h"
#include "tests/TempDir.h"

namespace {

void expectRGB(const Color& color, int r, int g, int b) {
  // Prints the channels on failure, so a mismatch shows which one differs.
  EXPECT_EQ(Color(r, g, b), color)
      << "got (" << color.r() << "," << color.g() << "," << color.b() << ")";
}

// A gradient whose channels run in different directions, so truncation shows.
Gradient mixed() { return Gradient(Color(0, 0, 0), Color(100, 200, 50), Color(200, 0, 250), 50); }

int loadText(Gradient& gradient, const std::string& text) {
  // Runs the stream overload of load on the text; the tests read 0 as accepted and 1 as refused.
  std::istringstream in(text);
  return gradient.load(in);
}

// Gradient files end their lines with a line feed alone, unlike the program's other files.
const char* const DEFAULT_FILE =
    "GRADIENT_v1.0\n"
    "BIAS: 50\n"
    "Color_1: 0 0 0\n"
    "Color_2: 128 128 128\n"
    "Color_3: 255 255 255\n";

}  // namespace

TEST(Gradient, TwoColourConstructorPutsTheAverageInTheMiddle) {
  // The middle colour is the per-channel average, truncated: (0 + 255) / 2 = 127.
  Gradient gradient(Color(0, 0, 0), Color(255, 255, 255));
  expectRGB(gradient.getC1(), 0, 0, 0);
  expectRGB(gradient.getC2(), 127, 127, 127);
  expectRGB(gradient.getC3(), 255, 255, 255);
  EXPECT_EQ(50, gradient.getBias());
}

TEST(Gradient, BiasIsKeptBetweenOneAndNinetyNine) {
  const struct {
    int given, kept;
  } cases[] = {{0, 1}, {-5, 1}, {1, 1}, {42, 42}, {99, 99}, {100, 99}, {1000, 99}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.given);
    Gradient gradient;
    // Both setBias and the four-argument constructor are checked, so each must clamp to 1..99 the
    // same way.
    gradient.setBias(c.given);
    EXPECT_EQ(c.kept, gradient.getBias());
    EXPECT_EQ(c.kept, Gradient(Color(), Color(), Color(), c.given).getBias());
  }
}

TEST(Gradient, ColourAtPositionRampsThroughTheBiasPoint) {
  const struct {
    int pos, lo, hi, r, g, b;
  } cases[] = {
      {0, 0, 100, 0, 0, 0},             // start
      {25, 0, 100, 50, 100, 25},        // half way to C2
      {50, 0, 100, 100, 200, 50},       // the bias point is exactly C2
      {75, 0, 100, 150, 100, 150},      // half way from C2 to C3
      {100, 0, 100, 200, 0, 250},       // end
      {-1, 0, 100, 0, 0, 0},            // before the range: C1
      {101, 0, 100, 200, 0, 250},       // after it: C3
      {2, 0, 3, 133, 134, 116},         // a third of the way: 133.3, 133.3 and 116.6 truncated
      {1005, 1000, 1020, 50, 100, 25},  // the range need not start at 0
  };
  // Over 0..100 with bias 50, positions 0..50 blend C1 to C2 and 50..100 blend C2 to C3. In 0..3
  // the bias point is 1.5, so position 2 is a third of the way from C2 (100, 200, 50) to C3 (200,
  // 0, 250).
  Gradient gradient = mixed();
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "pos " << c.pos << " in " << c.lo << ".." << c.hi);
    expectRGB(gradient.getColorAt(c.pos, c.lo, c.hi), c.r, c.g, c.b);
  }
}

TEST(Gradient, BiasMovesTheMiddleColour) {
  Gradient gradient = mixed();
  // With bias 20, C2 sits at position 20: 10 is half way from C1 to C2, and 60 is half way along
  // 20..100 from C2 to C3.
  gradient.setBias(20);
  expectRGB(gradient.getColorAt(20, 0, 100), 100, 200, 50);
  expectRGB(gradient.getColorAt(10, 0, 100), 50, 100, 25);
  expectRGB(gradient.getColorAt(60, 0, 100), 150, 100, 150);
}

// When lo equals hi there is no range to divide, and C1 is expected.
TEST(Gradient, EmptyRangeGivesTheStartColour) { expectRGB(mixed().getColorAt(7, 7, 7), 0, 0, 0); }

TEST(Gradient, DefaultGradientIsWrittenLineByLine) {
  std::ostringstream out;
  // The default gradient has bias 50 and a middle of 128, not the 127 that the two-colour
  // constructor gives for black and white.
  Gradient().save(out);
  EXPECT_EQ(DEFAULT_FILE, out.str());
}

TEST(Gradient, SavedFileLoadsBackTheSameGradient) {
  TempDir dir;
  Gradient original(Color(1, 2, 3), Color(40, 50, 60), Color(255, 128, 0), 17);
  // Here save and load take paths and give 0 on success; the written file is compared byte for
  // byte.
  ASSERT_EQ(0, original.save(dir.file("g.grd")));
  EXPECT_EQ("GRADIENT_v1.0\nBIAS: 17\nColor_1: 1 2 3\nColor_2: 40 50 60\nColor_3: 255 128 0\n",
            dir.read("g.grd"));
  Gradient loaded;
  ASSERT_EQ(0, loaded.load(dir.file("g.grd")));
  EXPECT_EQ(original, loaded);
  // Files with CR LF line ends read the same.
  dir.write("crlf.grd",
            "GRADIENT_v1.0\r\nBIAS: 17\r\nColor_1: 1 2 3\r\n"
            "Color_2: 40 50 60\r\nColor_3: 255 128 0\r\n");
  ASSERT_EQ(0, loaded.load(dir.file("crlf.grd")));
  EXPECT_EQ(original, loaded);
}

TEST(Gradient, ReadsWordsRegardlessOfLinesAndClampsWhatItReads) {
  Gradient gradient;
  // Words are read in order whatever the lines are: the header, a label, the bias, then for each
  // colour a label and three numbers, with any word taken as a label (x, y). Here -4 becomes 0,
  // 300 becomes 255 and bias 0 becomes 1.
  ASSERT_EQ(0, loadText(gradient, "GRADIENT_v1.0 BIAS: 0\nColor_1: -4 0 300 x 1 2 3 y 4 5 6"));
  EXPECT_EQ(Gradient(Color(0, 0, 255), Color(1, 2, 3), Color(4, 5, 6), 1), gradient);
  ASSERT_EQ(0, loadText(gradient, "GRADIENT_v1.0 BIAS: 100 a 0 0 0 b 0 0 0 c 0 0 0"));
  EXPECT_EQ(99, gradient.getBias());
}

TEST(Gradient, RefusedFileLeavesTheGradientAsItWas) {
  const struct {
    const char* name;
    const char* text;
  } cases[] = {
      {"empty", ""},
      {"another version", "GRADIENT_v1.1 BIAS: 50 a 0 0 0 b 0 0 0 c 0 0 0"},
      {"header differs in case", "gradient_v1.0 BIAS: 50 a 0 0 0 b 0 0 0 c 0 0 0"},
      {"header only", "GRADIENT_v1.0\r\n"},
      {"cut after the second colour", "GRADIENT_v1.0 BIAS: 50 a 1 2 3 b 4 5 6 c"},
      {"cut inside a colour", "GRADIENT_v1.0 BIAS: 50 a 1 2"},
      {"word for a number", "GRADIENT_v1.0 BIAS: fifty a 0 0 0 b 0 0 0 c 0 0 0"},
      {"number with trailing letters", "GRADIENT_v1.0 BIAS: 50 a 12abc 0 0 b 0 0 0 c 0 0 0"},
      {"number beyond 32 bits", "GRADIENT_v1.0 BIAS: 99999999999 a 0 0 0 b 0 0 0 c 0 0 0"},
      {"binary", "GRADIENT_v1.0 \x01\x02\xff\xfe\x00\x7f"},
  };
  const Gradient before = mixed();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case starts from a copy of the same gradient. The result must be 1 and no field may
    // change, even when the bias or the first colour was read before the failure.
    Gradient gradient = before;
    EXPECT_EQ(1, loadText(gradient, c.text));
    EXPECT_EQ(before, gradient);
  }
}

TEST(Gradient, FilesThatCannotBeOpenedOrWrittenGiveOne) {
  TempDir dir;
  Gradient gradient = mixed();
  EXPECT_EQ(1, gradient.load(dir.file("missing.grd")));
  // A directory path cannot be loaded as a file either, and neither failure touches the gradient.
  EXPECT_EQ(1, gradient.load(dir.path()));
  EXPECT_EQ(mixed(), gradient);
  // Saving into a directory that does not exist, or onto a directory itself, gives 1.
  EXPECT_EQ(1, gradient.save(dir.file("no/such/dir/g.grd")));
  EXPECT_EQ(1, gradient.save(dir.path()));
}
