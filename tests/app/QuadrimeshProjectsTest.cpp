// The project workflows' refusals and failures, headless: names that cannot be file names,
// file-system steps that fail, projects and objects that cannot be read. After each, the disk
// holds what the project file says and nothing is left half done. The journeys that succeed
// are driven end to end under Xvfb (tests/e2e/test_projects.py).
#include <gtest/gtest.h>
#include <stdlib.h>

#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "app/EdProject.h"
#include "editor/Editor.h"
#include "gui/GUI_LineEditor.h"
#include "gui/GUI_List.h"
#include "tests/DiskFull.h"
#include "tests/TempDir.h"
#include "tests/app/QuadrimeshFixture.h"
#include "tests/textures/TextureFiles.h"
#include "textures/TexManager.h"

namespace fs = std::filesystem;

namespace {

// Messages are compared as exact strings, so any change to the application's wording must be
// mirrored in these texts.
const char* const SEPARATORS = "Names cannot contain \\, / or :";
const char* const NOT_A_FILE_NAME = "This name cannot be used as a file name!";

// What the user was told, in order: notices as they are, questions after "? ", the project
// file's own alerts after "alert ".
std::vector<std::string> said;
// The answers to the coming questions; a question nobody expected fails the test.
std::deque<int> answers;

// Takes the place of Quadrimesh::noticeFunction while a test runs, so notices are recorded instead
// of shown.
void recordNotice(const std::string& text) { said.push_back(text); }

// Takes the place of the question dialog. It keeps the first line and hands out the queued answers
// in order. In these tests 1 goes ahead with the action and 2 declines it, as the
// overwrite-refused and delete cases show.
int answerQuestion(const std::string& line1, const std::string&, const std::string&,
                   const std::string&) {
  said.push_back("? " + line1);
  // If no answer was queued, the test is marked failed and 2 is returned, so the workflow takes
  // its declining path and the test runs on.
  if (answers.empty()) {
    ADD_FAILURE() << "unexpected question: " << line1;
    return 2;
  }
  int answer = answers.front();
  answers.pop_front();
  return answer;
}

// Stands in for EdProject's alert. Only the first line is kept, and returning 1 dismisses the
// alert.
int recordAlert(const char* line1, const char*, const char*, const char*, const char*, int, int) {
  said.push_back(std::string("alert ") + line1);
  return 1;
}

// Uses CRLF line ends, a Filecount equal to the number of entries and one "name file" entry per
// line. The test at 615 compares the file the application writes back against this text byte for
// byte.
std::string projectFile(const std::vector<std::string>& entries) {
  std::string content =
      "Quadrimesh_Editor_1.0\r\nProject_name: P\r\nFilecount: " + std::to_string(entries.size()) +
      "\r\n------3D_OBJECTS------\r\n";
  for (const std::string& entry : entries) content += entry + "\r\n";
  return content + "------TEXTURESET------\r\ntextures.txs";
}

// Entries enough that the project file outgrows a disk with 4 KiB left.
std::vector<std::string> withFiller(std::vector<std::string> entries) {
  // Each filler entry takes 21 to 25 bytes with its CRLF, for example "filler100
  // filler100.POB\r\n" is 25. The 200 entries then come to about 4.8 KB, which is more than the 4
  // KiB left. They are also why 201 objects are expected at 586.
  for (int i = 0; i < 200; ++i) {
    entries.push_back("filler" + std::to_string(i) + " filler" + std::to_string(i) + ".POB");
  }
  return entries;
}

// Every file under a directory with its content ("/" for a directory).
std::map<std::string, std::string> snapshot(const std::string& root) {
  // Keys are relative paths, so two snapshots of the same tree compare equal. Directories map to
  // "/", so an empty directory left behind still shows up. Reading the contents also catches a
  // file that was only partly written.
  std::map<std::string, std::string> files;
  for (const auto& entry : fs::recursive_directory_iterator(root)) {
    std::string name = fs::relative(entry.path(), root).string();
    if (entry.is_directory()) {
      files[name] = "/";
    } else {
      std::ifstream in(entry.path(), std::ios::binary);
      files[name] = std::string(std::istreambuf_iterator<char>(in), {});
    }
  }
  return files;
}

// The program in a home directory of its own, where "C:\" paths land and the workflows work.
class ProjectWorkflows : public QuadrimeshTest {
 protected:
  // The base SetUp runs first so the application exists before its screen is set. said and answers
  // are globals shared by every test, so they are emptied here. The three hooks are saved so
  // TearDown can put them back.
  void SetUp() override {
    QuadrimeshTest::SetUp();
    workingDirectory = fs::current_path();
    const char* oldHome = getenv("HOME");
    savedHome = oldHome ? oldHome : "";
    setenv("HOME", home.path().c_str(), 1);
    said.clear();
    answers.clear();
    previousNotice = Quadrimesh::noticeFunction;
    previousQuestion = Quadrimesh::questionFunction;
    previousAlert = EdProject::alertFunction;
    Quadrimesh::noticeFunction = &recordNotice;
    Quadrimesh::questionFunction = &answerQuestion;
    EdProject::alertFunction = &recordAlert;
    // Working from the home directory makes relative names resolve there. The tests can then check
    // that a failed workflow left the current directory where it was.
    fs::current_path(home.path());
    application->setCurrentScreen(Quadrimesh::SCREEN_MAIN_MENU);
  }
  void TearDown() override {
    Quadrimesh::noticeFunction = previousNotice;
    Quadrimesh::questionFunction = previousQuestion;
    EdProject::alertFunction = previousAlert;
    setenv("HOME", savedHome.c_str(), 1);
    fs::current_path(workingDirectory);
    // Fails if the workflow never asked a question the test had queued an answer for.
    EXPECT_TRUE(answers.empty()) << "questions expected but not asked";
    QuadrimeshTest::TearDown();
  }

  // The workflow reads this editor when a button is pressed, so the text must be in place before
  // press().
  void type(int screen, const std::string& text) {
    application->getNameEditor(screen)->setText(text);
  }
  // The button of the current screen, through the dispatch as a click would go.
  void press(const char* id) {
    // entryOf gives -1 when the current screen has no element with this id. The ASSERT stops the
    // test before -1 could be dispatched.
    int entry = entryOf(application->getCurrentScreen(), id);
    ASSERT_NE(-1, entry) << id;
    application->handleDialogMessage(entry);
  }
  // Opens "p.PRO" with these entries from the home directory and selects a row.
  void openProject(const std::vector<std::string>& entries, int row = -1) {
    home.write("p.PRO", projectFile(entries));
    ASSERT_TRUE(application->openProject(home.file("p.PRO")));
    // A row of -1 leaves nothing selected.
    application->getObjectList()->setSelected(row);
  }
  std::vector<std::string> listed() const {
    std::vector<std::string> names;
    GUI_List* list = application->getObjectList();
    for (int i = 0; i < list->getItemCount(); ++i) names.push_back(list->getItem(i));
    return names;
  }

  // Each test gets a new fixture and so an empty home directory. Files made by one case stay there
  // for the later cases of the same test.
  TempDir home;
  fs::path workingDirectory;
  std::string savedHome;
  Quadrimesh::NoticeFunction previousNotice = nullptr;
  Quadrimesh::QuestionFunction previousQuestion = nullptr;
  EdProject::AlertFunction previousAlert = nullptr;
};

}  // namespace

// Screens 3 and 4 are the two new-project pages, 5 adds an object and 6 renames one. Names that
// are blank or only whitespace are refused, as are names with \, / or : and the names "." and
// "..". Each refusal must show exactly one message and stay on the same screen. Row 0 is selected
// because renaming needs a selected object.
TEST_F(ProjectWorkflows, NamesThatCannotBeFileNamesAreRefusedOnEveryPage) {
  home.write("a.POB", "");
  openProject({"a a.POB"}, 0);
  const auto before = snapshot(home.path());
  const struct {
    int screen;
    const char* button;
    const char* typed;
    const char* message;
  } cases[] = {
      {3, "nextbutton", "", "Please enter a name for the project"},
      {3, "nextbutton", " \t ", "Please enter a name for the project"},
      {3, "nextbutton", "a/b", SEPARATORS},
      {3, "nextbutton", "..", NOT_A_FILE_NAME},
      {4, "finishbutton", "", "Project must have a name"},
      {4, "finishbutton", "..\\..\\x", SEPARATORS},
      {4, "finishbutton", "C:x", SEPARATORS},
      {5, "addobjectbutton", "   ", "Cannot create new object without a name!"},
      {5, "addobjectbutton", "x\\y", SEPARATORS},
      {5, "addobjectbutton", ".", NOT_A_FILE_NAME},
      {6, "okbutton", "", "No new name entered! Cannot rename!"},
      {6, "okbutton", "../x", SEPARATORS},
      {6, "okbutton", "..", NOT_A_FILE_NAME},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.button) + " '" + c.typed + "'");
    said.clear();
    // The project's name is typed on the first wizard page and read again on the second.
    type(c.screen == 4 ? 3 : c.screen, c.typed);
    application->setCurrentScreen(c.screen);
    press(c.button);
    EXPECT_EQ(std::vector<std::string>{c.message}, said);
    EXPECT_EQ(c.screen, application->getCurrentScreen());
  }
  // None of the refusals wrote to disk or changed the object list.
  EXPECT_EQ(before, snapshot(home.path()));
  EXPECT_EQ(std::vector<std::string>{"a"}, listed());
}

// In each case new-project finish is pressed with a directory that cannot work. Afterwards the
// screen is the main menu, no project is open, the current directory is home and the disk is as it
// was. The parent "none" does not exist, so "C:\\none\\P\\" cannot be made.
TEST_F(ProjectWorkflows, ANewProjectThatFailsLeavesNothingBehind) {
  const struct {
    const char* what;
    const char* directory;
    std::function<void(TempDir&)> prepare;
    std::deque<int> answers;
    std::vector<std::string> said;
  } cases[] = {
      {"parent missing",
       "C:\\none\\P\\",
       [](TempDir&) {},
       {},
       {"Failed to create the working directory!"}},
      {"a file in the way",
       "C:\\taken\\",
       [](TempDir& home) { home.write("taken", "mine"); },
       {},
       {"Failed to create the working directory!"}},
      {"project file name held by a folder",
       "C:\\d\\",
       [](TempDir& home) { fs::create_directories(home.file("d/P.PRO")); },
       {1},
       {"? There already exists a project with same name.", "alert Couldn't open file",
        "Failed to save the new project file!"}},
      {"overwrite refused",
       "C:\\o\\",
       [](TempDir& home) {
         fs::create_directory(home.file("o"));
         home.write("o/P.PRO", "theirs");
       },
       {2},
       {"? There already exists a project with same name."}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Prepared files build up across cases. The snapshot is taken after each prepare, so only what
    // the workflow itself changed is compared.
    c.prepare(home);
    const auto before = snapshot(home.path());
    said.clear();
    answers = c.answers;
    // The second page reads the project name from the first page's editor.
    type(3, "P");
    application->setCurrentScreen(Quadrimesh::SCREEN_NEW_PROJECT2);
    type(4, c.directory);
    press("finishbutton");
    EXPECT_EQ(c.said, said);
    EXPECT_EQ(Quadrimesh::SCREEN_MAIN_MENU, application->getCurrentScreen());
    EXPECT_EQ(nullptr, application->getProject());
    EXPECT_EQ(fs::path(home.path()), fs::current_path());
    EXPECT_EQ(before, snapshot(home.path()));
  }

  // A full disk: the directory made for the project goes again with the file it could not
  // hold.
  said.clear();
  application->setCurrentScreen(Quadrimesh::SCREEN_NEW_PROJECT2);
  type(4, "C:\\full\\");
  {
    // The disk is full only inside this scope, and the checks run after it ends.
    DiskFull full(0);
    ASSERT_TRUE(full.isActive());
    press("finishbutton");
  }
  EXPECT_EQ((std::vector<std::string>{"alert Couldn't open file",
                                      "Failed to save the new project file!"}),
            said);
  // The directory made for the project was removed again after the save failed.
  EXPECT_FALSE(fs::exists(home.file("full")));
  EXPECT_EQ(Quadrimesh::SCREEN_MAIN_MENU, application->getCurrentScreen());

  // The same steps with room: the project is made and its directory entered.
  said.clear();
  application->setCurrentScreen(Quadrimesh::SCREEN_NEW_PROJECT2);
  // Nothing is typed: the editors still hold "P" and "C:\\full\\", so this repeats the same
  // finish.
  press("finishbutton");
  EXPECT_TRUE(said.empty());
  EXPECT_EQ(Quadrimesh::SCREEN_PROJECT, application->getCurrentScreen());
  // Unlike the failures, a success leaves the current directory inside the new project's
  // directory.
  EXPECT_EQ(fs::path(home.file("full")), fs::current_path());
  EXPECT_TRUE(fs::is_regular_file(home.file("full/P.PRO")));
}

TEST_F(ProjectWorkflows, AProjectFileThatCannotBeReadOpensNothing) {
  fs::create_directory(home.file("elsewhere"));
  const struct {
    const char* what;
    std::string content;  // empty: no file at all
    const char* message;
  } cases[] = {
      {"missing file", "", "Cannot open the project file!"},
      {"another header", "Quadrimesh_Editor_2.0 Project_name: P",
       "The file is not a valid project file!"},
      {"count short of the entries",
       "Quadrimesh_Editor_1.0 Project_name: P Filecount: 1 ------3D_OBJECTS------ a a.POB "
       "b b.POB ------TEXTURESET------ textures.txs",
       "The file is not a valid project file!"},
      {"object outside the directory", projectFile({"h ../h.POB"}),
       "The file is not a valid project file!"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove(home.file("elsewhere/p.PRO"));
    if (!c.content.empty()) home.write("elsewhere/p.PRO", c.content);
    said.clear();
    // Every failure returns false, shows one message and leaves the screen, the open project and
    // the current directory unchanged.
    EXPECT_FALSE(application->openProject(home.file("elsewhere/p.PRO")));
    EXPECT_EQ(std::vector<std::string>{c.message}, said);
    EXPECT_EQ(nullptr, application->getProject());
    EXPECT_EQ(Quadrimesh::SCREEN_MAIN_MENU, application->getCurrentScreen());
    EXPECT_EQ(fs::path(home.path()), fs::current_path());
  }
}

// A bad or absent textures.txs never stops the project from opening. It opens on the project
// screen with its object listed, and at most one message is shown, none at all when the set was
// never saved.
TEST_F(ProjectWorkflows, AProjectOpensWhateverBecameOfItsTextureSet) {
  const struct {
    const char* what;
    std::function<void(TempDir&)> prepare;
    std::vector<std::string> said;
  } cases[] = {
      {"never saved", [](TempDir&) {}, {}},
      {"not a texture set",
       [](TempDir& home) { home.write("textures.txs", "P6 1 1"); },
       {"File is not a Texture Set file!"}},
      {"a bitmap missing",
       [](TempDir& home) {
         home.write("textures.txs",
                    "OBJECT_EDITOR_TEXTURE_SET_v1.0\r\nTexturecount: 1\r\n\r\nbrick.bmp\r\n");
       },
       {"Failed to read texture bitmap! (brick.bmp)"}},
      {"a folder in its place",
       [](TempDir& home) { fs::create_directory(home.file("textures.txs")); },
       {"Failed to open Texture Set file!"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // remove_all is needed because one case puts a directory where textures.txs goes.
    fs::remove_all(home.file("textures.txs"));
    c.prepare(home);
    said.clear();
    openProject({"a a.POB"});
    EXPECT_EQ(c.said, said);
    EXPECT_EQ(Quadrimesh::SCREEN_PROJECT, application->getCurrentScreen());
    EXPECT_EQ(std::vector<std::string>{"a"}, listed());
    // Clears the project so that each case opens it anew.
    application->setProject(nullptr);
  }
}

// bad.POB claims one vertex but holds text that is not a vertex. new.POB does not exist, so row 1
// counts as never edited. The exact strings differ in their final "!", and the comparisons keep
// that difference.
TEST_F(ProjectWorkflows, NoSelectionOrAnUnreadableObjectOpensNothing) {
  home.write("bad.POB", "OBJECT3D_v1.0.1\r\nVertices: 1 Faces: 0\r\nnot a vertex");
  openProject({"bad bad.POB", "new new.POB"});
  const struct {
    const char* button;
    int row;
    const char* message;
  } cases[] = {
      {"editbutton", -1, "No object selected from the list"},
      {"viewbutton", -1, "No object selected from the list!"},
      {"delbutton", -1, "No object selected from the list!"},
      {"renamebutton", -1, "Please select the object from the list first."},
      // "Save" in the editor would write the empty object it started on over the file.
      {"editbutton", 0, "Failed to read the object file bad.POB!"},
      {"viewbutton", 0, "Failed to read the object file bad.POB!"},
      {"viewbutton", 1, "The object has not been edited yet!"},
  };
  // Taken after opening: no refusal or read failure may write anything.
  const auto before = snapshot(home.path());
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.button) + " " + std::to_string(c.row));
    said.clear();
    application->getObjectList()->setSelected(c.row);
    press(c.button);
    EXPECT_EQ(std::vector<std::string>{c.message}, said);
    EXPECT_EQ(Quadrimesh::SCREEN_PROJECT, application->getCurrentScreen());
  }
  EXPECT_EQ(before, snapshot(home.path()));
}

// A typed name is refused outright if it matches an entry's name or its file name. "taken" maps to
// taken.POB, which belongs to "Other". A file the project does not list leads to a question
// instead: answer 2 keeps the file, and answer 1 for "dir" still fails because a directory holds
// that name.
TEST_F(ProjectWorkflows, AddingAnObjectNeverLosesAnotherObjectsFile) {
  home.write("taken.POB", "Other's object");
  home.write("stray.POB", "not in the project");
  fs::create_directory(home.file("dir.POB"));
  openProject({"Other taken.POB"});
  const std::string projectBefore = home.read("p.PRO");
  const struct {
    const char* typed;
    std::deque<int> answers;
    std::vector<std::string> said;
    int screen;
  } cases[] = {
      // Another entry's file: overwriting it would lose that object.
      {"taken", {}, {"3D-object with same name already exists!"}, Quadrimesh::SCREEN_ADD_OBJECT},
      {"Other", {}, {"3D-object with same name already exists!"}, Quadrimesh::SCREEN_ADD_OBJECT},
      {"stray", {2}, {"? An object with same name already exists!"}, Quadrimesh::SCREEN_ADD_OBJECT},
      {"dir",
       {1},
       {"? An object with same name already exists!", "Failed to create the object file dir.POB!"},
       Quadrimesh::SCREEN_ADD_OBJECT},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    said.clear();
    answers = c.answers;
    application->setCurrentScreen(Quadrimesh::SCREEN_ADD_OBJECT);
    type(Quadrimesh::SCREEN_ADD_OBJECT, c.typed);
    press("addobjectbutton");
    EXPECT_EQ(c.said, said);
    EXPECT_EQ(c.screen, application->getCurrentScreen());
    EXPECT_EQ(std::vector<std::string>{"Other"}, listed());
  }
  EXPECT_EQ("Other's object", home.read("taken.POB"));
  EXPECT_EQ("not in the project", home.read("stray.POB"));
  EXPECT_TRUE(fs::is_directory(home.file("dir.POB")));
  EXPECT_EQ(projectBefore, home.read("p.PRO"));

  // Overwriting a file the project does not list is the user's call.
  answers = {1};
  type(Quadrimesh::SCREEN_ADD_OBJECT, "stray");
  press("addobjectbutton");
  EXPECT_EQ((std::vector<std::string>{"Other", "stray"}), listed());
  EXPECT_EQ(Quadrimesh::SCREEN_PROJECT, application->getCurrentScreen());
  // find returning 0 means the file now starts with an empty object's header.
  EXPECT_EQ(0u, home.read("stray.POB").find("OBJECT3D_v1.0.1\r\nVertices: 0 Faces: 0"));
}

// A project file that cannot be written back: the object list, and the files on disk, stay
// as the project file still has them.
TEST_F(ProjectWorkflows, WhatTheProjectFileCannotFollowIsUndone) {
  // With 201 entries, rewriting p.PRO needs more room than DiskFull leaves. Each of add, delete
  // and rename must rewrite the file, so each fails and must be undone. Row 0 is selected for
  // delete and rename.
  home.write("a.POB", "object a");
  openProject(withFiller({"a a.POB"}), 0);
  const auto before = snapshot(home.path());
  const struct {
    const char* what;
    std::function<void()> act;
    std::vector<std::string> said;
  } cases[] = {
      {"add",
       [this] {
         application->setCurrentScreen(Quadrimesh::SCREEN_ADD_OBJECT);
         type(Quadrimesh::SCREEN_ADD_OBJECT, "new one");
         press("addobjectbutton");
       },
       {"alert Couldn't open file", "Saving failed"}},
      {"delete",
       [this] {
         answers = {1};
         press("delbutton");
       },
       {"? Remove the 3D-object from project?", "alert Couldn't open file",
        "Failed to remove the object from the project!"}},
      {"rename",
       [this] {
         press("renamebutton");
         type(Quadrimesh::SCREEN_RENAME_OBJECT, "b");
         press("okbutton");
       },
       {"alert Couldn't open file", "Renaming failed!"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    said.clear();
    // Screen and selection are reset in every case, because a failed case may end on the add or
    // rename page.
    application->setCurrentScreen(Quadrimesh::SCREEN_PROJECT);
    application->getObjectList()->setSelected(0);
    {
      DiskFull full;
      ASSERT_TRUE(full.isActive());
      c.act();
    }
    EXPECT_EQ(c.said, said);
    EXPECT_EQ(before, snapshot(home.path()));
    // The 200 filler entries plus "a". Entry 0 still has its old name and file, so the rename was
    // rolled back.
    ASSERT_EQ(201, application->getProject()->getObjectCount());
    EXPECT_EQ("a", application->getProject()->getObjectName(0));
    EXPECT_EQ("a.POB", application->getProject()->getObjectFile(0));
  }
}

TEST_F(ProjectWorkflows, RenameKeepsNamesUniqueAndFollowsFilesGoneOutside) {
  home.write("a.POB", "object a");
  // The project lists ghost, but no ghost.POB file exists.
  openProject({"a a.POB", "ghost ghost.POB"}, 0);  // ghost.POB was deleted outside

  press("renamebutton");
  // The name is in use though its file is gone: two entries of one name would fold into one
  // when the project is loaded again.
  type(Quadrimesh::SCREEN_RENAME_OBJECT, "ghost");
  press("okbutton");
  EXPECT_EQ(std::vector<std::string>{"Cannot rename! New name for the object is already in use!"},
            said);
  EXPECT_EQ(Quadrimesh::SCREEN_RENAME_OBJECT, application->getCurrentScreen());

  said.clear();
  // Cancel returns to the project screen so that row 1 can be selected and renamed.
  press("cancelbutton");
  application->getObjectList()->setSelected(1);
  press("renamebutton");
  // The space becomes '_'. No new_ghost.POB appears because there was no file to rename. The
  // project file is rewritten, and the list selection is cleared.
  type(Quadrimesh::SCREEN_RENAME_OBJECT, "new ghost");
  press("okbutton");
  EXPECT_TRUE(said.empty());
  EXPECT_EQ((std::vector<std::string>{"a", "new_ghost"}), listed());
  EXPECT_EQ(-1, application->getObjectList()->getSelected());
  EXPECT_FALSE(fs::exists(home.file("new_ghost.POB")));
  EXPECT_EQ(projectFile({"a a.POB", "new_ghost new_ghost.POB"}), home.read("p.PRO"));
}

// The project starts empty. The texture comes from src, so saving must copy brick.bmp beside the
// project.
TEST_F(ProjectWorkflows, ClosingKeepsTheProjectOpenWhileItsTexturesCannotBeSaved) {
  openProject({});
  fs::create_directory(home.file("src"));
  ASSERT_TRUE(writeTextureFile(home.file("src/brick.bmp"), 8, 8));
  TexManager* textures = application->getEditor()->getTextureManager();
  ASSERT_NE(nullptr, textures->newTexture(home.file("src/brick.bmp")));

  // 1 confirms the close. 2 answers the question raised by the failed texture save, after which
  // the project stays open with its texture.
  answers = {1, 2};
  {
    DiskFull full(0);
    ASSERT_TRUE(full.isActive());
    press("closebutton");
  }
  EXPECT_EQ((std::vector<std::string>{"? Really want to close the project?",
                                      "? Failed to save the texture set!"}),
            said);
  EXPECT_EQ(Quadrimesh::SCREEN_PROJECT, application->getCurrentScreen());
  EXPECT_EQ(1, textures->getTextureCount());
  // The failed save left no textures.txs behind, not even a partial one.
  EXPECT_FALSE(fs::exists(home.file("textures.txs")));

  // With room the bitmap is copied beside the project, and the project opens with it again.
  answers = {1};
  press("closebutton");
  EXPECT_EQ(Quadrimesh::SCREEN_MAIN_MENU, application->getCurrentScreen());
  EXPECT_EQ(nullptr, application->getProject());
  // Closing empties the editor's texture manager. Reopening loads the copied brick.bmp back by its
  // bare file name.
  EXPECT_EQ(0, textures->getTextureCount());
  EXPECT_TRUE(fs::is_regular_file(home.file("brick.bmp")));
  ASSERT_TRUE(application->openProject(home.file("p.PRO")));
  EXPECT_EQ(1, textures->getTextureCount());
  EXPECT_EQ("brick.bmp", textures->getTextureName(0));
}
