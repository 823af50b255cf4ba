// The project: its object list, the exact project file, tolerant but safe loading that changes
// into the project's directory, and crash-safe saving.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "app/EdProject.h"
#include "tests/DiskFull.h"
#include "tests/TempDir.h"

namespace {

// The three-object project exactly as the program writes it.
const char* const PROJECT_FILE =
    "Quadrimesh_Editor_1.0\r\n"
    "Project_name: My_Project\r\n"
    "Filecount: 3\r\n"
    "------3D_OBJECTS------\r\n"
    "Cube cube.POB\r\n"
    "Space!ship space!ship.POB\r\n"
    "Wheel wheel.POB\r\n"
    "------TEXTURESET------\r\n"
    "textures.txs";

struct AlertCall {
  std::string line1, line2, line3, button1, button2;
};

// Global because recordAlert is a plain function pointer with no room for state; SetUp empties it
// before each fixture test.
std::vector<AlertCall> alerts;

std::string text(const char* s) { return s ? s : "<none>"; }

// Matches EdProject::AlertFunction; the two trailing ints are ignored and 1 is always returned.
int recordAlert(const char* line1, const char* line2, const char* line3, const char* button1,
                const char* button2, int, int) {
  alerts.push_back({text(line1), text(line2), text(line3), text(button1), text(button2)});
  return 1;
}

EdProject::ObjectData entry(const std::string& name, const std::string& file) {
  EdProject::ObjectData object;
  object.name = name;
  object.file = file;
  return object;
}

// The project that PROJECT_FILE holds, with blanks where the file has markers.
EdProject threeObjects() {
  EdProject project;
  // Saved, the space in this name becomes '_', giving "My_Project".
  project.setName("My Project");
  project.setTextureset("textures.txs");
  // Saved, the space in "Space ship" and the tab in its file become '!', giving the markers in
  // PROJECT_FILE.
  const EdProject::ObjectData objects[] = {entry("Cube", "cube.POB"),
                                           entry("Space ship", "space\tship.POB"),
                                           entry("Wheel", "wheel.POB")};
  // addObject returns 0 on success; EXPECT is used because ASSERT cannot appear in a function that
  // returns a value.
  for (const auto& object : objects) EXPECT_EQ(0, project.addObject(&object));
  return project;
}

// Saving to a stream gives the file's bytes without touching disk, so two projects can be compared
// by what they would write.
std::string contentOf(const EdProject& project) {
  std::ostringstream out;
  project.save(out);
  return out.str();
}

std::vector<std::string> namesOf(const EdProject& project) {
  std::vector<std::string> names;
  for (int i = 0; i < project.getObjectCount(); ++i) names.push_back(project.getObjectName(i));
  return names;
}

// load() changes the working directory and save() may raise an alert: both are put back.
class ProjectFile : public ::testing::Test {
 protected:
  // The working directory is taken before any load can change it.
  void SetUp() override {
    workingDirectory = std::filesystem::current_path();
    alerts.clear();
    previousAlert = EdProject::alertFunction;
    // Alerts go to the recorder in place of whatever function was installed, which TearDown puts
    // back.
    EdProject::alertFunction = &recordAlert;
  }
  void TearDown() override {
    EdProject::alertFunction = previousAlert;
    // TearDown runs even after a failed assertion, so the next test starts in the original
    // directory.
    std::filesystem::current_path(workingDirectory);
  }

  static std::filesystem::path here() { return std::filesystem::current_path(); }
  // canonical resolves links, so it equals the path current_path reports even when /tmp is itself
  // a link.
  std::filesystem::path canonical(const std::string& path) const {
    return std::filesystem::canonical(path);
  }

  std::filesystem::path workingDirectory;
  EdProject::AlertFunction previousAlert = nullptr;
  // Members are destroyed after TearDown, so the temporary directory is removed only once the
  // process has left it.
  TempDir dir;
};

}  // namespace

TEST(EdProject, AddObjectRefusesANameOrFileAlreadyListed) {
  // addObject returns 1 for a name already listed and 2 for a file already listed; entries are
  // checked in list order, and the first entry matching on either field decides the code.
  const struct {
    const char* name;
    const char* file;
    int result;
  } cases[] = {
      {"Cube", "new.POB", 1},    // name of entry 0
      {"New", "wheel.POB", 2},   // file of entry 1
      {"Wheel", "cube.POB", 2},  // entry 0 shares the file and comes first
      {"Cube", "wheel.POB", 1},  // entry 0 shares the name and comes first
      {"cube", "Cube.POB", 0},   // comparisons are case-sensitive
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.name) + " " + c.file);
    // A fresh project per case, holding Cube/cube.POB at index 0 and Wheel/wheel.POB at index 1.
    EdProject project;
    EdProject::ObjectData cube = entry("Cube", "cube.POB"), wheel = entry("Wheel", "wheel.POB");
    project.addObject(&cube);
    project.addObject(&wheel);
    EdProject::ObjectData candidate = entry(c.name, c.file);
    EXPECT_EQ(c.result, project.addObject(&candidate));
    // A refused candidate is not added to the list.
    EXPECT_EQ(c.result == 0 ? 3 : 2, project.getObjectCount());
  }
}

TEST(EdProject, UniquenessFollowsRenamesAndDeletions) {
  EdProject project = threeObjects();
  // Renaming entry 0 frees both "Cube" and "cube.POB", so adding them again succeeds.
  project.setObjectData(0, "Box", "box.POB");
  EdProject::ObjectData cube = entry("Cube", "cube.POB");
  EXPECT_EQ(0, project.addObject(&cube));
  EdProject::ObjectData box = entry("Box", "other.POB");
  // "Box" is now taken, so a different file does not help: code 1.
  EXPECT_EQ(1, project.addObject(&box));

  // Deleting index 0 removes Box; the list is then Space ship, Wheel, Cube.
  ASSERT_EQ(0, project.delObject(0));
  EXPECT_FALSE(project.objectExists("Box"));
  EXPECT_EQ(0, project.addObject(&box));
  // setObjectData makes no check; the duplicate it makes still blocks that name.
  project.setObjectData(0, "Wheel", "spare.POB");
  EdProject::ObjectData wheel = entry("Wheel", "x.POB");
  EXPECT_EQ(1, project.addObject(&wheel));
}

TEST(EdProject, DelObjectOutOfRangeChangesNothing) {
  EdProject project = threeObjects();
  // delObject returns 1 and keeps the list for any index outside 0 to count - 1.
  for (int index : {-1, 3, 4, 1000}) {
    SCOPED_TRACE(index);
    EXPECT_EQ(1, project.delObject(index));
    EXPECT_EQ(3, project.getObjectCount());
  }
  EXPECT_EQ(0, project.delObject(1));
  // Deleting index 1 shifts Wheel down into its place.
  EXPECT_EQ((std::vector<std::string>{"Cube", "Wheel"}), namesOf(project));
  EXPECT_EQ("wheel.POB", project.getObjectFile(1));
}

TEST(EdProject, AccessorsOutOfRangeGiveEmptyStrings) {
  EdProject project = threeObjects();
  for (int index : {-1, 3}) {
    SCOPED_TRACE(index);
    EdProject::ObjectData out = entry("stale", "stale.POB");
    // Out of range, getObject overwrites the stale values with empty strings rather than leaving
    // them.
    project.getObject(index, &out);
    EXPECT_EQ("", out.name);
    EXPECT_EQ("", out.file);
    EXPECT_EQ("", project.getObjectName(index));
    EXPECT_EQ("", project.getObjectFile(index));
    // setObjectData ignores an out-of-range index, as the unchanged names below show.
    project.setObjectData(index, "Other", "other.POB");
  }
  EXPECT_EQ((std::vector<std::string>{"Cube", "Space ship", "Wheel"}), namesOf(project));
  EdProject::ObjectData out;
  project.getObject(2, &out);
  EXPECT_EQ("Wheel", out.name);
  EXPECT_EQ("wheel.POB", out.file);
  EXPECT_TRUE(project.objectExists("Space ship"));
  // Name lookups are case-sensitive.
  EXPECT_FALSE(project.objectExists("space ship"));
}

TEST(EdProject, ClearProjectEmptiesEverything) {
  EdProject project = threeObjects();
  project.setFile("p.PRO");
  project.clearProject();
  EXPECT_EQ("", project.getName());
  EXPECT_EQ("", project.getTexturefile());
  EXPECT_EQ(0, project.getObjectCount());
  EXPECT_FALSE(project.objectExists("Cube"));
  project.setFile("");
  // Once cleared, the project serialises exactly like a new one.
  EXPECT_EQ(contentOf(EdProject()), contentOf(project));
}

TEST_F(ProjectFile, SavesExactBytesWithBlanksReplaced) {
  EdProject project = threeObjects();
  project.setFile(dir.file("My Project.PRO"));
  EXPECT_EQ(EdProject::ERR_NONE, project.save());
  // CRLF line ends, no newline after the last line, and no alert on success.
  EXPECT_EQ(PROJECT_FILE, dir.read("My Project.PRO"));
  EXPECT_TRUE(alerts.empty());
}

TEST_F(ProjectFile, SavesAProjectWithoutObjects) {
  EdProject project;
  project.setName("Empty");
  project.setTextureset("textures.txs");
  project.setFile(dir.file("Empty.PRO"));
  EXPECT_EQ(EdProject::ERR_NONE, project.save());
  // With no objects the two section markers follow each other directly.
  EXPECT_EQ(
      "Quadrimesh_Editor_1.0\r\nProject_name: Empty\r\nFilecount: 0\r\n"
      "------3D_OBJECTS------\r\n------TEXTURESET------\r\ntextures.txs",
      dir.read("Empty.PRO"));
}

TEST_F(ProjectFile, LoadsBackWithMarkersAndEntersTheProjectDirectory) {
  dir.write("p.PRO", PROJECT_FILE);
  EdProject project;
  ASSERT_EQ(EdProject::ERR_NONE, project.load(dir.file("p.PRO")));
  // A successful load makes the project's directory the working directory.
  EXPECT_EQ(canonical(dir.path()), here());
  EXPECT_EQ("My_Project", project.getName());
  EXPECT_EQ("textures.txs", project.getTexturefile());
  // Markers are kept as read: loading does not turn '!' back into a blank.
  EXPECT_EQ((std::vector<std::string>{"Cube", "Space!ship", "Wheel"}), namesOf(project));
  EXPECT_EQ("space!ship.POB", project.getObjectFile(1));
  // The file name is kept without its directory: saving again writes the same file.
  dir.write("p.PRO", "");
  EXPECT_EQ(EdProject::ERR_NONE, project.save());
  EXPECT_EQ(PROJECT_FILE, dir.read("p.PRO"));
}

TEST_F(ProjectFile, TranslatesAWindowsStylePathWhenLoading) {
  std::string home = std::getenv("HOME") ? std::getenv("HOME") : "";
  // hostPath maps the drive root to $HOME, so pointing HOME at the temporary directory sends
  // "C:\proj\x.PRO" to dir/proj/x.PRO.
  setenv("HOME", dir.path().c_str(), 1);
  std::filesystem::create_directory(dir.file("proj"));
  dir.write("proj/x.PRO", PROJECT_FILE);
  EdProject project;
  int result = project.load("C:\\proj\\x.PRO");
  // HOME is restored before any assertion can end the test early.
  setenv("HOME", home.c_str(), 1);
  EXPECT_EQ(EdProject::ERR_NONE, result);
  EXPECT_EQ(canonical(dir.file("proj")), here());
  EXPECT_EQ(3, project.getObjectCount());
}

TEST(EdProject, ReadsAnyWhiteSpaceLayoutLikeTheWrittenOne) {
  // Spaces, tabs, LF, CRLF and blank lines all separate words alike; the third layout writes
  // "Name:" and "count:" as its labels and still loads the same project.
  const char* const layouts[] = {
      "Quadrimesh_Editor_1.0 Project_name: My_Project Filecount: 3 ------3D_OBJECTS------ "
      "Cube cube.POB Space!ship space!ship.POB Wheel wheel.POB ------TEXTURESET------ "
      "textures.txs",
      "Quadrimesh_Editor_1.0\nProject_name: My_Project\nFilecount: 3\n------3D_OBJECTS------\n"
      "Cube cube.POB\nSpace!ship space!ship.POB\nWheel wheel.POB\n------TEXTURESET------\n"
      "textures.txs\n",
      "  Quadrimesh_Editor_1.0\t\tName:\r\n\r\nMy_Project count: 3\n\n------3D_OBJECTS------\n"
      " Cube\ncube.POB\nSpace!ship\tspace!ship.POB Wheel  wheel.POB\r\n"
      "------TEXTURESET------ textures.txs \r\n\r\n",
  };
  for (const char* layout : layouts) {
    SCOPED_TRACE(layout);
    EdProject project;
    std::istringstream in(layout);
    ASSERT_EQ(EdProject::ERR_NONE, project.load(in));
    // Loading and saving again reproduces the canonical file byte for byte.
    EXPECT_EQ(PROJECT_FILE, contentOf(project));
  }
}

TEST_F(ProjectFile, ProjectWithoutTextureSetLoadsBack) {
  EdProject project = threeObjects();
  project.setTextureset("");
  project.setFile(dir.file("p.PRO"));
  ASSERT_EQ(EdProject::ERR_NONE, project.save());
  // With no texture set the file ends right after the TEXTURESET marker's CRLF.
  EXPECT_EQ(std::string(PROJECT_FILE, std::strlen(PROJECT_FILE) - std::strlen("textures.txs")),
            dir.read("p.PRO"));
  EdProject loaded;
  ASSERT_EQ(EdProject::ERR_NONE, loaded.load(dir.file("p.PRO")));
  // An empty texture set after the marker loads as empty, unlike a missing marker line, which the
  // truncation test refuses.
  EXPECT_EQ("", loaded.getTexturefile());
  EXPECT_EQ("My_Project", loaded.getName());
  EXPECT_EQ(3, loaded.getObjectCount());
}

TEST(EdProject, DropsRepeatedNamesAndFilesOnLoad) {
  // Five entries: the second repeats a name, the third a file and the fifth both, so only
  // Cube/cube.POB and Ball/ball.POB are kept, and the load still succeeds.
  std::istringstream in(
      "Quadrimesh_Editor_1.0 Project_name: P Filecount: 5 ------3D_OBJECTS------\n"
      "Cube cube.POB\nCube other.POB\nBall cube.POB\nBall ball.POB\nCube cube.POB\n"
      "------TEXTURESET------ textures.txs");
  EdProject project;
  EXPECT_EQ(EdProject::ERR_NONE, project.load(in));
  EXPECT_EQ((std::vector<std::string>{"Cube", "Ball"}), namesOf(project));
  EXPECT_EQ("ball.POB", project.getObjectFile(1));
  EXPECT_EQ("textures.txs", project.getTexturefile());
}

TEST_F(ProjectFile, RefusesAnotherHeader) {
  // The header must match "Quadrimesh_Editor_1.0" exactly, case and all; with the empty header the
  // first word read is "Project_name:".
  const char* const headers[] = {"Quadrimesh_Editor_1.1", "quadrimesh_editor_1.0",
                                 "Quadrimesh_Editor_1.0x", "OBJECT3D_v1.0.1", ""};
  for (const char* header : headers) {
    SCOPED_TRACE(header);
    std::string content = PROJECT_FILE;
    content.replace(0, std::string("Quadrimesh_Editor_1.0").size(), header);
    dir.write("p.PRO", content);
    // Loading into a filled project shows that a refused file clears what was there.
    EdProject project = threeObjects();
    EXPECT_EQ(EdProject::ERR_INVALIDFILE, project.load(dir.file("p.PRO")));
    EXPECT_EQ(0, project.getObjectCount());
    EXPECT_EQ("", project.getName());
    EXPECT_EQ("", project.getTexturefile());
    // Only the file name is kept: saving writes an empty project over the same file.
    EXPECT_EQ(EdProject::ERR_NONE, project.save());
    // The saved file equals what an empty project writes.
    EXPECT_EQ(contentOf(EdProject()), dir.read("p.PRO"));
  }
}

// A file that breaks off or has no usable count leaves nothing half read: the project is empty
// but for its file name, whatever the count promised.
TEST_F(ProjectFile, TruncatedOrMalformedFileLeavesAnEmptyProject) {
  // Pieces from which each case below builds a file that stops early or carries a bad count.
  const std::string start = "Quadrimesh_Editor_1.0\r\nProject_name: P\r\n";
  const std::string objects = "------3D_OBJECTS------\r\nCube cube.POB\r\n";
  const std::string end = "------TEXTURESET------\r\ntextures.txs";
  const struct {
    const char* what;
    std::string content;
  } cases[] = {
      {"header only", "Quadrimesh_Editor_1.0"},
      {"ends after the name", start},
      {"ends after the count", start + "Filecount: 1\r\n"},
      {"count is a word", start + "Filecount: one\r\n" + objects + end},
      {"count with trailing text", start + "Filecount: 1abc\r\n" + objects + end},
      {"negative count", start + "Filecount: -1\r\n" + objects + end},
      {"count past 32 bits", start + "Filecount: 99999999999\r\n" + objects + end},
      {"huge count", start + "Filecount: 2147483647\r\n" + objects + end},
      {"count one too many", start + "Filecount: 2\r\n" + objects + end},
      {"entry without file", start + "Filecount: 1\r\n------3D_OBJECTS------\r\nCube"},
      {"no texture set line", start + "Filecount: 1\r\n" + objects},
      {"empty file", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    dir.write("p.PRO", c.content);
    // Each load starts from a filled project, so the checks below show that a failed load also
    // clears what was there.
    EdProject project = threeObjects();
    // A count past 32 bits, a count of 2147483647 with one entry and a count one larger than the
    // entries present all end the same way.
    EXPECT_EQ(EdProject::ERR_INVALIDFILE, project.load(dir.file("p.PRO")));
    EXPECT_EQ(0, project.getObjectCount());
    EXPECT_EQ("", project.getName());
    EXPECT_EQ("", project.getTexturefile());
    EXPECT_FALSE(project.objectExists("Cube"));
  }
}

// Delete, rename and save act on the files a project names, so a file whose entries disagree
// with its count, or that names a file outside its directory, is refused as a whole.
TEST_F(ProjectFile, RefusesEntriesOutsideTheirSectionsOrTheProjectDirectory) {
  // Builds a well-formed file from a count, the object lines and the texture-set word.
  auto project = [](const std::string& count, const std::string& objects,
                    const std::string& textureset) {
    return "Quadrimesh_Editor_1.0\r\nProject_name: P\r\nFilecount: " + count +
           "\r\n------3D_OBJECTS------\r\n" + objects + "------TEXTURESET------\r\n" + textureset;
  };
  // 252 x's plus ".POB" make a 256-byte name, one past MAX_NAME_LENGTH.
  const std::string longName(252, 'x');
  const struct {
    const char* what;
    std::string content;
  } cases[] = {
      {"count one short", project("1", "a a.POB\r\nb b.POB\r\n", "textures.txs")},
      {"count zero before an entry", project("0", "a a.POB\r\n", "textures.txs")},
      {"objects line misspelt",
       "Quadrimesh_Editor_1.0 Project_name: P Filecount: 0 ------3D_OBJECT------ "
       "------TEXTURESET------ textures.txs"},
      {"absolute object file", project("1", "h /etc/hostname\r\n", "textures.txs")},
      {"object file up two levels", project("1", "x ..\\..\\x.POB\r\n", "textures.txs")},
      {"object file in a folder", project("1", "x sub/x.POB\r\n", "textures.txs")},
      {"object file on a drive", project("1", "x C:x.POB\r\n", "textures.txs")},
      {"object file is the parent", project("1", "x ..\r\n", "textures.txs")},
      {"object file too long", project("1", "x " + longName + ".POB\r\n", "textures.txs")},
      {"object file is the project file", project("1", "p p.PRO\r\n", "textures.txs")},
      {"absolute texture set", project("0", "", "/tmp/elsewhere.txs")},
      {"texture set in a folder", project("0", "", "..\\textures.txs")},
      {"texture set is an object", project("1", "a a.POB\r\n", "a.POB")},
  };
  // Refused: a count that disagrees with the entries, a misspelt section marker, an object file
  // that is absolute, on a drive, in or above a folder, "..", too long or the project file itself,
  // and a texture set that is not a plain name or equals an object file.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    dir.write("p.PRO", c.content);
    // Starting filled shows that the refusal also empties the project.
    EdProject loaded = threeObjects();
    EXPECT_EQ(EdProject::ERR_INVALIDFILE, loaded.load(dir.file("p.PRO")));
    EXPECT_EQ(0, loaded.getObjectCount());
    EXPECT_EQ("", loaded.getTexturefile());
  }
  // Names that only look odd are plain names in the directory.
  dir.write("p.PRO", project("2", "a a..b.POB\r\nb .hidden!b.POB\r\n", "my.txs"));
  EdProject loaded;
  ASSERT_EQ(EdProject::ERR_NONE, loaded.load(dir.file("p.PRO")));
  EXPECT_EQ(".hidden!b.POB", loaded.getObjectFile(1));
  EXPECT_EQ("my.txs", loaded.getTexturefile());
}

TEST_F(ProjectFile, MissingDirectoryOrFileIsNotOpened) {
  dir.write("p.PRO", PROJECT_FILE);
  // A directory named like a project file, for the case of a directory in place of a file.
  std::filesystem::create_directory(dir.file("folder.PRO"));
  const struct {
    const char* what;
    std::string path;
    // The working directory expected after the failed load.
    std::filesystem::path directoryAfter;
  } cases[] = {
      {"missing directory", dir.file("nowhere/p.PRO"), workingDirectory},
      {"missing file", dir.file("q.PRO"), canonical(dir.path())},
      {"directory instead of a file", dir.file("folder.PRO"), canonical(dir.path())},
  };
  // With a missing directory the working directory stays where it was; with a missing file, or a
  // directory in its place, it has already moved into the project's directory.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case starts from the original directory.
    std::filesystem::current_path(workingDirectory);
    EdProject project;
    // A good load first gives the project objects, a name and a file name that the failed load
    // must then lose.
    ASSERT_EQ(EdProject::ERR_NONE, project.load(dir.file("p.PRO")));
    // The good load moved into dir; moving back makes the case's own starting point known.
    std::filesystem::current_path(workingDirectory);
    EXPECT_EQ(EdProject::ERR_FILENOTOPEN, project.load(c.path));
    EXPECT_EQ(c.directoryAfter, here());
    EXPECT_EQ(0, project.getObjectCount());
    EXPECT_EQ("", project.getName());
    // Not even the file name is kept, so the project cannot be saved over anything.
    EXPECT_EQ(EdProject::ERR_NOFILENAME, project.save());
  }
}

TEST_F(ProjectFile, SaveWithoutAFileNameAlertsAndWritesNothing) {
  // Entering dir means any file saved under a relative or empty name would appear there, which
  // entries() then shows did not happen.
  std::filesystem::current_path(dir.path());
  EdProject project = threeObjects();
  EXPECT_EQ(EdProject::ERR_NOFILENAME, project.save());
  ASSERT_EQ(1u, alerts.size());
  EXPECT_EQ("No Filename", alerts[0].line1);
  EXPECT_EQ("<none>", alerts[0].line2);
  EXPECT_EQ("<none>", alerts[0].line3);
  EXPECT_EQ("yes", alerts[0].button1);
  EXPECT_EQ("yes", alerts[0].button2);
  EXPECT_TRUE(dir.entries().empty());
}

TEST_F(ProjectFile, SaveIntoAMissingDirectoryAlertsWithTheFileName) {
  EdProject project = threeObjects();
  std::string path = dir.file("nowhere/p.PRO");
  project.setFile(path);
  EXPECT_EQ(EdProject::ERR_FILENOTOPEN, project.save());
  ASSERT_EQ(1u, alerts.size());
  EXPECT_EQ("Couldn't open file", alerts[0].line1);
  // The second alert line is the path exactly as it was set.
  EXPECT_EQ(path, alerts[0].line2);
  EXPECT_EQ("<none>", alerts[0].line3);
  EXPECT_EQ("yes", alerts[0].button1);
  EXPECT_EQ("yes", alerts[0].button2);
  // No file appears, not even a temporary one.
  EXPECT_TRUE(dir.entries().empty());
}

TEST_F(ProjectFile, FailedSaveLeavesThePreviousFileIntact) {
  dir.write("p.PRO", PROJECT_FILE);
  EdProject big;
  big.setName("Big");
  big.setFile(dir.file("p.PRO"));
  // A thousand entries make the file far larger than DiskFull's default 4096 bytes, so the write
  // fails partway through.
  for (int i = 0; i < 1000; ++i) {
    EdProject::ObjectData object =
        entry("Object" + std::to_string(i), "object" + std::to_string(i) + ".POB");
    big.addObject(&object);
  }
  int result;
  {
    DiskFull full;
    ASSERT_TRUE(full.isActive());
    result = big.save();
  }
  EXPECT_EQ(EdProject::ERR_FILENOTOPEN, result);
  // Exactly one alert reports the failed save.
  EXPECT_EQ(1u, alerts.size());
  // The old file stays byte for byte and is still the directory's only entry, so no temporary file
  // was left behind.
  EXPECT_EQ(PROJECT_FILE, dir.read("p.PRO"));
  EXPECT_EQ(1u, dir.entries().size());
}
