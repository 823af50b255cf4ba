// Help pages are read from disk with their lines kept as written (cut at 255 characters),
// the arrow keys leaf through the six pages in a ring, and the pages are still found after
// the working directory changes.
#include <allegro.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "help/HelpViewer.h"
#include "tests/TempDir.h"

namespace {

using Lines = std::vector<std::string>;

}  // namespace

TEST(HelpViewerRead, KeepsEachLineAsWritten) {
  const struct {
    const char* name;
    std::string content;
    Lines expected;
  } cases[] = {
      {"title and body", "TITLE\nfirst line\n  indented", {"TITLE", "first line", "  indented"}},
      {"final line end gives an empty last line", "TITLE\nbody\n", {"TITLE", "body", ""}},
      {"CR LF line ends", "TITLE\r\nbody\r\n", {"TITLE", "body", ""}},
      {"title only", "TITLE", {"TITLE"}},
      {"empty file has no title", "", {""}},
      {"long line cut at 255 characters",
       std::string(300, 'x') + "\nnext",
       {std::string(255, 'x'), "next"}},
  };
  TempDir dir;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A new viewer for each case, reading the same file name rewritten with that case's content.
    dir.write("page.txt", c.content);
    HelpViewer viewer;
    EXPECT_EQ(0, viewer.readContents(dir.file("page.txt")));
    EXPECT_EQ(c.expected, viewer.getLines());
  }
}

TEST(HelpViewerRead, MissingFileOrDirectoryGivesMinusOneAndNoLines) {
  TempDir dir;
  dir.write("page.txt", "TITLE\nbody");
  HelpViewer viewer;
  for (const std::string& path : {dir.file("missing.txt"), dir.path()}) {
    SCOPED_TRACE(path);
    // A good read first fills the lines, so an empty result afterwards shows that the failed read
    // cleared them.
    ASSERT_EQ(0, viewer.readContents(dir.file("page.txt")));
    EXPECT_EQ(-1, viewer.readContents(path));
    EXPECT_TRUE(viewer.getLines().empty());
  }
}

TEST(HelpViewerRead, KeepsOnlyTheLinesThatReachThePage) {
  TempDir dir;
  std::string content;
  for (int i = 0; i < 1000; ++i) content += "line " + std::to_string(i) + "\n";
  dir.write("long.txt", content);
  HelpViewer viewer;
  EXPECT_EQ(0, viewer.readContents(dir.file("long.txt")));
  ASSERT_EQ(static_cast<std::size_t>(HelpViewer::MAX_LINES), viewer.getLines().size());
  // The last kept body line is still drawn inside the 512-row page.
  EXPECT_LT(40 + 10 * (HelpViewer::MAX_LINES - 1), HelpViewer::PAGE_HEIGHT);
  // With 48 lines, the last body line lies at row 40 + 10 * 47 = 510, two rows short of the page's
  // end.
  EXPECT_EQ("line 47", viewer.getLines().back());
}

TEST(HelpViewerPaging, ArrowsWrapAroundTheSixPages) {
  const struct {
    int current, direction, expected;
  } cases[] = {{5, +1, 0}, {0, -1, 5}, {2, +1, 3}, {3, -1, 2}, {4, +1, 5}, {1, -1, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.current << " by " << c.direction);
    EXPECT_EQ(c.expected, HelpViewer::turnPage(c.current, c.direction));
  }
}

TEST(HelpViewerPaging, HeldArrowTurnsOnceUntilReleased) {
  using Keys = HelpViewer::PageKeys;
  Keys keys(HelpViewer::PAGE_KEYBOARD);
  // A true third argument turns from the keyboard page to the main screen page. While it stays
  // held, polls return KEEP and the page stays where it is.
  EXPECT_EQ(Keys::TURNED, keys.poll(false, false, true));
  EXPECT_EQ(HelpViewer::PAGE_MAINSCREEN, keys.page());
  for (int i = 0; i < 3; ++i) EXPECT_EQ(Keys::KEEP, keys.poll(false, false, true));
  EXPECT_EQ(HelpViewer::PAGE_MAINSCREEN, keys.page());
  // Only a poll with no argument true re-arms turning; the second argument then turns back, once
  // per press.
  EXPECT_EQ(Keys::KEEP, keys.poll(false, false, false));
  EXPECT_EQ(Keys::TURNED, keys.poll(false, true, false));
  EXPECT_EQ(HelpViewer::PAGE_KEYBOARD, keys.page());
  EXPECT_EQ(Keys::KEEP, keys.poll(false, true, false));
  EXPECT_EQ(Keys::KEEP, keys.poll(false, false, false));
  // A true first argument gives LEAVE without changing the page.
  EXPECT_EQ(Keys::LEAVE, keys.poll(true, false, false));
  EXPECT_EQ(HelpViewer::PAGE_KEYBOARD, keys.page());
}

TEST(HelpViewerInit, PagesAreFoundAfterTheWorkingDirectoryChanges) {
  char buffer[4096];
  // The working directory is process-wide, so it is saved and restored; the read's result is kept
  // and checked only after the restore.
  ASSERT_NE(nullptr, ::getcwd(buffer, sizeof buffer));
  std::string previous = buffer;
  TempDir start;
  TempDir project;
  ASSERT_EQ(0, ::mkdir(start.file("helpdoc").c_str(), 0777));
  start.write("helpdoc/keyboard.txt", "KEYS\nbody");

  HelpViewer viewer;
  ASSERT_EQ(0, ::chdir(start.path().c_str()));
  // init runs in the start directory and, as the path check below shows, stores each page's path
  // as an absolute path. The read therefore still finds helpdoc/keyboard.txt after the move to the
  // other directory.
  EXPECT_EQ(0, viewer.init());
  ASSERT_EQ(0, ::chdir(project.path().c_str()));
  int result = viewer.readContents(viewer.getFile(HelpViewer::PAGE_KEYBOARD));
  ASSERT_EQ(0, ::chdir(previous.c_str()));

  EXPECT_EQ(0, result);
  EXPECT_EQ((Lines{"KEYS", "body"}), viewer.getLines());
  EXPECT_EQ(start.path() + "/helpdoc/mainscr.txt", viewer.getFile(HelpViewer::PAGE_MAINSCREEN));
  // An index past the six pages gives an empty path.
  EXPECT_EQ("", viewer.getFile(6));
  EXPECT_NE(nullptr, viewer.getPage());
  viewer.cleanup();
  EXPECT_EQ(nullptr, viewer.getPage());
}

TEST(HelpViewerPages, ShippedPagesFitThePanel) {
  char buffer[4096];
  ASSERT_NE(nullptr, ::getcwd(buffer, sizeof buffer));
  std::string previous = buffer;
  // QM_RUN_DIR is the directory that init is run from to find the shipped help pages.
  ASSERT_EQ(0, ::chdir(QM_RUN_DIR));
  HelpViewer viewer;
  int initialised = viewer.init();
  ASSERT_EQ(0, ::chdir(previous.c_str()));
  ASSERT_EQ(0, initialised);
  for (int page = 0; page < HelpViewer::PAGE_COUNT; ++page) {
    SCOPED_TRACE(viewer.getFile(page));
    ASSERT_EQ(0, viewer.readContents(viewer.getFile(page)));
    Lines lines = viewer.getLines();
    // A final line end gives an empty last line, which draws as nothing.
    if (lines.size() > 1 && lines.back().empty()) lines.pop_back();
    ASSERT_FALSE(lines.empty());
    EXPECT_FALSE(lines[0].empty()) << "title";
    // A title at most 760 wide, centred on 400, spans no more than columns 20 to 780, inside the
    // frame at 10 and 790.
    EXPECT_LE(text_length(font, lines[0].c_str()), 760) << "title";
    // Body lines from row 50 down to the last one above the footer at row 490.
    EXPECT_LE(lines.size() - 1, 44u);
    for (std::size_t i = 1; i < lines.size(); ++i) {
      // Text starts at column 30, so 30 plus its width must not pass the right border at column
      // 790.
      EXPECT_LE(30 + text_length(font, lines[i].c_str()), 790) << "line " << i + 1;
      EXPECT_EQ(std::string::npos, lines[i].find('\t')) << "line " << i + 1;
    }
  }
}
