// The front end without a display: start-up and its failures, the screens' elements, the
// dispatch of the menu and the project screen's list.
#include <allegro.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "app/EdProject.h"
#include "gui/GUI_List.h"
#include "tests/TempDir.h"
#include "tests/app/QuadrimeshFixture.h"

// Each row names a screen number, an element id and whether that screen must hold it, so one id
// can be checked on several screens, as "refresh" and "okbutton" are.
TEST_F(QuadrimeshTest, ScreensHoldTheirElements) {
  const struct {
    int screen;
    const char* id;
    bool present;
  } cases[] = {
      {0, "okbutton", true},          {0, "refresh", true},
      {1, "newproj", true},           {1, "loadproj", true},
      {1, "makeobj", true},           {1, "exitbutton", true},
      {2, "list_objinproject", true}, {2, "texmanager", true},
      {3, "projname", true},          {3, "projbg", true},
      {4, "projectpath", true},       {4, "browsebutton", true},
      {4, "refresh", false},          {5, "addobjectbutton", true},
      {5, "newobjbg", true},          {6, "currentname", true},
      {6, "okbutton", true},          {6, "addobjectbutton", false},
  };
  // entryOf gives the element's index on that screen, or -1 when the screen has no element with
  // that id; the failure message names the screen and the id.
  for (const auto& c : cases) {
    EXPECT_EQ(c.present, entryOf(c.screen, c.id) != -1) << c.screen << " " << c.id;
  }
  // Menu buttons come in the table's order, the key last.
  EXPECT_EQ(0, entryOf(1, "newproj"));
  EXPECT_EQ(3, entryOf(1, "exitbutton"));
  // "refresh" is missing from the table's screen 1 rows yet sits at index 4, right after the four
  // buttons at 0 to 3.
  EXPECT_EQ(4, entryOf(1, "refresh"));
}

// Only "okbutton" leaves the welcome screen. On the menu, "refresh" leaves the program running,
// and "exitbutton" makes isQuitting true on the same call, with no question in between.
TEST_F(QuadrimeshTest, WelcomeOkLeadsToTheMenuAndExitEndsAtOnce) {
  EXPECT_EQ(Quadrimesh::SCREEN_WELCOME, application->getCurrentScreen());
  // A message of -1 must change nothing: the screen is still the welcome screen when checked after
  // the next message.
  application->handleDialogMessage(-1);  // Esc
  application->handleDialogMessage(entryOf(0, "refresh"));
  EXPECT_EQ(Quadrimesh::SCREEN_WELCOME, application->getCurrentScreen());
  application->handleDialogMessage(entryOf(0, "okbutton"));
  EXPECT_EQ(Quadrimesh::SCREEN_MAIN_MENU, application->getCurrentScreen());
  application->handleDialogMessage(entryOf(1, "refresh"));
  EXPECT_FALSE(application->isQuitting());
  application->handleDialogMessage(entryOf(1, "exitbutton"));
  EXPECT_TRUE(application->isQuitting());
}

TEST_F(QuadrimeshTest, ProjectScreenListsTheProjectsObjects) {
  auto* project = new EdProject();
  project->setName("my house");
  for (const char* name : {"roof", "walls", "door"}) {
    EdProject::ObjectData entry;
    entry.name = name;
    entry.file = std::string(name) + ".POB";
    project->addObject(&entry);
  }
  application->setProject(project);
  application->setCurrentScreen(Quadrimesh::SCREEN_PROJECT);
  // updateList1 rebuilds the object list from the current project in the order the objects were
  // added, so item 1 is the second name added.
  application->updateList1();
  GUI_List* list = application->getObjectList();
  ASSERT_EQ(3, list->getItemCount());
  EXPECT_EQ("walls", list->getItem(1));

  application->redrawScreen();
  // "Project: my house" is 17 characters of the 8 x 8 font, so the strip scanned is 136 by 8
  // pixels; more than 60 white pixels shows that text was drawn there, without pinning each glyph.
  int white = 0;  // "Project: my house" at (100, 190)
  for (int x = 100; x < 100 + 17 * 8; ++x) {
    for (int y = 190; y < 198; ++y) {
      white += getpixel(screenBitmap.get(), x, y) == makecol(255, 255, 255);
    }
  }
  EXPECT_GT(white, 60);
  // The same GUI_List pointer is read again, so emptying the project must clear that list in
  // place.
  application->setProject(nullptr);
  application->updateList1();
  EXPECT_EQ(0, list->getItemCount());
}

TEST_F(QuadrimeshTest, WelcomePageShowsTheLogoAndVersion) {
  application->redrawScreen();
  BITMAP* shown = screenBitmap.get();
  // A pixel well away from the drawn parts must keep the black background.
  EXPECT_EQ(makecol(0, 0, 0), getpixel(shown, 50, 300));
  int white = 0;
  // The strip is 88 by 8 pixels, one font row high; more than 40 white pixels counts as text being
  // there.
  for (int x = 468; x < 556; ++x) {
    for (int y = 400; y < 408; ++y) white += getpixel(shown, x, y) == makecol(255, 255, 255);
  }
  EXPECT_GT(white, 40);
}

// This test builds its own theme and screen, so it needs no fixture. init returns -1 when started
// in an empty directory and 2 when only data/toolbar.bmp exists; cleanup still runs after each
// failed init.
TEST(QuadrimeshStartUp, MissingBitmapsFailWithTheirCodes) {
  ScopedToolkitTheme theme;
  ScopedScreen screenBitmap{1024, 768};
  TempDir empty;
  Quadrimesh withoutToolbar;
  EXPECT_EQ(-1, inDirectory(empty.path(), [&] { return withoutToolbar.init("qm"); }));
  withoutToolbar.cleanup();

  TempDir toolbarOnly;
  // Copying the real toolbar bitmap lets init get past it and fail on the next bitmap it loads.
  std::filesystem::create_directory(toolbarOnly.file("data"));
  std::filesystem::copy_file(std::string(QM_RUN_DIR) + "/data/toolbar.bmp",
                             toolbarOnly.file("data/toolbar.bmp"));
  Quadrimesh withoutLogo;
  EXPECT_EQ(2, inDirectory(toolbarOnly.path(), [&] { return withoutLogo.init("qm"); }));
  withoutLogo.cleanup();
}

namespace {

// asked and told record every call to the replaced dialogs. answer is what each question returns:
// 2 picks the second button, "No".
std::vector<std::string> asked, told;
int answer = 2;
// Joining the four strings with '|' lets one string comparison check both lines and both buttons.
int recordQuestion(const std::string& line1, const std::string& line2, const std::string& button1,
                   const std::string& button2) {
  asked.push_back(line1 + "|" + line2 + "|" + button1 + "|" + button2);
  return answer;
}
void recordNotice(const std::string& text) { told.push_back(text); }

}  // namespace

// Answering "Yes" to a readable copy runs the editor, which needs a screen and a user; the
// end-to-end tests take that road.
TEST_F(QuadrimeshTest, AKeptCopyIsOfferedAtStartAndNoKeepsItForTheNextStart) {
  // The static hooks are saved here and put back at the end, so later tests see the dialogs they
  // had before.
  auto previousQuestion = Quadrimesh::questionFunction;
  auto previousNotice = Quadrimesh::noticeFunction;
  Quadrimesh::questionFunction = &recordQuestion;
  Quadrimesh::noticeFunction = &recordNotice;
  asked.clear();
  told.clear();
  TempDir dir;
  const std::string directory = dir.path() + "/";

  // With no kept copy in the directory, the call returns false and asks nothing.
  EXPECT_FALSE(application->offerRecoveryCopy(directory));
  EXPECT_TRUE(asked.empty()) << "no copy, no question";

  const std::string copy = dir.file("recovery-20240102-030405-6-1.POB");
  // A header followed by zero vertex and zero face counts, which reads as an empty object.
  dir.write("recovery-20240102-030405-6-1.POB", "OBJECT3D_v1.0.1 Vertices: 0 Faces: 0 a b");
  answer = 2;
  EXPECT_FALSE(application->offerRecoveryCopy(directory));
  ASSERT_EQ(1u, asked.size());
  EXPECT_EQ(
      "Unsaved work of an earlier session was kept.|Open it? (\"No\" keeps it for the next "
      "start.)|Yes|No",
      asked[0]);
  EXPECT_TRUE(std::filesystem::exists(copy)) << "kept for the next start";

  // Not an object file: set aside with a word, so it is not offered at every start.
  dir.write("recovery-20240102-030405-6-1.POB", "garbage");
  // Answering "Yes" to a copy that cannot be read: the question is still asked, which is the
  // second entry in asked, and the file is then renamed with ".unreadable" and a notice is shown.
  answer = 1;
  EXPECT_FALSE(application->offerRecoveryCopy(directory));
  EXPECT_FALSE(std::filesystem::exists(copy));
  EXPECT_TRUE(std::filesystem::exists(copy + ".unreadable"));
  ASSERT_EQ(1u, told.size());
  EXPECT_EQ("The kept work cannot be read; it stays as recovery-20240102-030405-6-1.POB.unreadable",
            told[0]);
  // Only the renamed file is left, and it is not offered: the count of questions stays at two.
  EXPECT_FALSE(application->offerRecoveryCopy(directory));
  EXPECT_EQ(2u, asked.size());

  Quadrimesh::questionFunction = previousQuestion;
  Quadrimesh::noticeFunction = previousNotice;
}
