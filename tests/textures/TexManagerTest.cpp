// The texture list, the texture set file in and out of project mode, and bitmap export.
#include <allegro.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>

#include "app/EdUtils.h"
#include "tests/TempDir.h"
#include "tests/textures/TextureFiles.h"
#include "textures/TexManager.h"

namespace {

// Every set file written here begins with this token, and a file whose first token differs, even
// in its version, is refused with result 2.
const std::string HEADER = "OBJECT_EDITOR_TEXTURE_SET_v1.0";

// Lists only the names directly inside `directory`, without descending, and sorts them so the
// expected lists need not follow the order the file system returns.
std::vector<std::string> sortedEntries(const std::string& directory) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(directory)) {
    names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

// Each test gets a directory of texture bitmaps; EdUtils::defaultPath and the working
// directory, which the set file's names depend on, are put back afterwards.
class TexManagerTest : public testing::Test {
 protected:
  // Both values are process-wide and several tests change them, so they are saved here and
  // restored in TearDown.
  void SetUp() override {
    savedDefaultPath = EdUtils::defaultPath;
    char buffer[4096];
    // When getcwd fails, for instance on a path longer than the buffer, the fixture falls back to
    // "/" as the directory to return to.
    savedWorkingDirectory = ::getcwd(buffer, sizeof buffer) ? buffer : "/";
  }
  void TearDown() override {
    // The textures go first, then the saved path and working directory are put back; a failed
    // chdir fails the test.
    manager.cleanup();
    EdUtils::defaultPath = savedDefaultPath;
    ASSERT_EQ(0, ::chdir(savedWorkingDirectory.c_str()));
  }

  // A bitmap in the test directory, in a colour of its own so copies can be told apart.
  std::string texture(const std::string& name, int width = 8, int height = 8, int red = 100) {
    std::string path = dir.file(name);
    // Parent directories are made, so a name such as "tex/brick wall.bmp" places the bitmap in a
    // subfolder of the test directory.
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    EXPECT_TRUE(writeTextureFile(path, width, height, red, 0, 0));
    return path;
  }
  // Every call rewrites the same set.txs, so a loop over cases reuses one file.
  std::string setFile(const std::string& body) {
    dir.write("set.txs", body);
    return dir.file("set.txs");
  }
  std::vector<std::string> names() const {
    std::vector<std::string> result;
    for (int i = 0; i < manager.getTextureCount(); ++i) result.push_back(manager.getTextureName(i));
    return result;
  }
  // Reads the red channel of pixel (0, 0); the bitmaps are filled with one colour, so this one
  // pixel tells which file a texture came from.
  int red(int index) const { return getr(getpixel(manager.getTexture(index)->getBitmap(), 0, 0)); }

  TempDir dir;
  TexManager manager;
  std::string savedDefaultPath, savedWorkingDirectory;
};

TEST_F(TexManagerTest, NewTextureAppendsAndKeepsThePathUnchanged) {
  // A name with a backslash separator is still found and opened, and the name is stored exactly as
  // given, backslash included.
  std::string path = dir.path() + "\\a.bmp";
  texture("a.bmp");
  EdTexture* added = manager.newTexture(path);
  ASSERT_NE(nullptr, added);
  EXPECT_EQ(added, manager.getTexture(0));
  EXPECT_EQ(std::vector<std::string>{path}, names());
  // Indices past the end or below zero give null.
  EXPECT_EQ(nullptr, manager.getTexture(1));
  EXPECT_EQ(nullptr, manager.getTexture(-1));
}

TEST_F(TexManagerTest, FailedNewTextureKeepsTheListAndTellsWhy) {
  manager.newTexture(texture("a.bmp"));
  // 100 is not a texture side, so this well-formed file fails with error 2.
  texture("wide.bmp", 100, 64);
  EXPECT_EQ(nullptr, manager.newTexture(dir.file("wide.bmp")));
  EXPECT_EQ(2, manager.getLastError());
  EXPECT_EQ(nullptr, manager.newTexture(dir.file("missing.bmp")));
  EXPECT_EQ(1, manager.getLastError());
  // A format the program does not read is a bitmap it cannot read, not a third kind of error.
  EXPECT_EQ(nullptr, manager.newTexture(dir.file("wide.bmp")));
  // save_bitmap picks PCX by the extension; the manager does not read that format, so it is
  // reported as error 1 like a missing file.
  ASSERT_TRUE(writeTextureFile(dir.file("brick.pcx"), 8, 8));
  EXPECT_EQ(nullptr, manager.newTexture(dir.file("brick.pcx")));
  EXPECT_EQ(1, manager.getLastError());
  // None of the failed additions appended anything.
  EXPECT_EQ(1, manager.getTextureCount());
}

TEST_F(TexManagerTest, DeletingShiftsLaterTexturesDown) {
  // Texture i is filled with red i, so after a deletion red() shows which texture sits at each
  // index.
  for (int i = 0; i < 5; ++i)
    manager.newTexture(texture("t" + std::to_string(i) + ".bmp", 8, 8, i));
  // Removing index 2 moves textures 3 and 4 down to 2 and 3.
  manager.delTexture(2);
  EXPECT_EQ(4, manager.getTextureCount());
  EXPECT_EQ(3, red(2));
  EXPECT_EQ(4, red(3));
  EXPECT_EQ(nullptr, manager.getTexture(4));  // a face that used index 4 now points past the end
  EXPECT_EQ(dir.file("t3.bmp"), manager.getTextureName(2));
  // A negative index and an index one past the new end of four are both ignored.
  manager.delTexture(-1);
  manager.delTexture(4);
  EXPECT_EQ(4, manager.getTextureCount());
}

TEST_F(TexManagerTest, ReplacingKeepsTheIndexAndAFailureKeepsTheOldTexture) {
  manager.newTexture(texture("a.bmp", 8, 8, 1));
  manager.newTexture(texture("b.bmp", 8, 8, 2));
  // Index 2 is past the end of two textures, so nothing is replaced; texture() still writes c.bmp,
  // which is used below.
  EXPECT_EQ(nullptr, manager.repTexture(2, texture("c.bmp", 16, 16, 3)));
  EXPECT_EQ(nullptr, manager.repTexture(-1, dir.file("c.bmp")));

  EdTexture* replaced = manager.repTexture(0, dir.file("c.bmp"));
  ASSERT_NE(nullptr, replaced);
  EXPECT_EQ(replaced, manager.getTexture(0));
  EXPECT_EQ(3, red(0));
  // The replacement takes the size of the new file, not that of the texture it replaces.
  EXPECT_EQ(16, replaced->getWidth());
  EXPECT_EQ(dir.file("c.bmp"), manager.getTextureName(0));

  // Failing on purpose sets the last error to 1 so that the next line can show the failed
  // replacement leaves it as it is.
  manager.newTexture(dir.file("missing.bmp"));
  // 512 is not a texture side, so this replacement fails as well.
  EXPECT_EQ(nullptr, manager.repTexture(1, texture("huge.bmp", 512, 512)));
  EXPECT_EQ(1, manager.getLastError());  // untouched by the failed replacement
  EXPECT_EQ(2, red(1));
  EXPECT_EQ(dir.file("b.bmp"), manager.getTextureName(1));
}

TEST_F(TexManagerTest, SavedSetNamesBareFilesWithSpacesAsMarks) {
  // The saved name drops the directory, and the space in the file name is written as '!'.
  manager.newTexture(texture("tex/brick wall.bmp"));
  // 256 x 4 is accepted, so the sides of a texture need not be equal.
  manager.newTexture(texture("x/grass.bmp", 256, 4));
  // The same file reached through a backslash path gives the same bare name as the first texture.
  manager.newTexture(dir.path() + "\\tex\\brick wall.bmp");
  ASSERT_EQ(0, manager.saveTextureSet(dir.file("out.txs")));
  // Lines end in CR LF: the header, "Texturecount: n", an empty line, then one name per texture.
  EXPECT_EQ(HEADER + "\r\nTexturecount: 3\r\n\r\nbrick!wall.bmp\r\ngrass.bmp\r\nbrick!wall.bmp\r\n",
            dir.read("out.txs"));
  EXPECT_EQ(3, manager.getTextureCount());

  // A manager that holds nothing still writes the header and a count of 0 followed by the empty
  // line.
  TexManager empty;
  ASSERT_EQ(0, empty.saveTextureSet(dir.file("empty.txs")));
  EXPECT_EQ(HEADER + "\r\nTexturecount: 0\r\n\r\n", dir.read("empty.txs"));
}

TEST_F(TexManagerTest, OutsideProjectModeBareNamesAreLookedForInTheDefaultPath) {
  texture("objects/brick wall.bmp", 4, 4, 1);
  texture("elsewhere/grass.bmp", 16, 8, 2);
  EdUtils::defaultPath = dir.path() + "\\objects\\";
  std::string other = dir.path() + "\\elsewhere\\grass.bmp";
  // The first name is bare and has '!' where its file has a space; the second is a full path.
  std::string path = setFile(HEADER + "\r\nTexturecount: 2\r\n\r\nbrick!wall.bmp\r\n" + other);
  ASSERT_EQ(0, manager.loadTextureSet(path));
  // A bare name is joined to the default path with its '!' turned back into a space, while a full
  // path is kept as written.
  EXPECT_EQ((std::vector<std::string>{EdUtils::defaultPath + "brick wall.bmp", other}), names());
  // A width of 16 shows the bitmap really came from the other folder.
  EXPECT_EQ(16, manager.getTexture(1)->getWidth());
}

TEST_F(TexManagerTest, ReadingIgnoresLayoutAndTheLabel) {
  texture("a.bmp");
  texture("b.bmp");
  EdUtils::defaultPath = dir.path() + "/";
  for (const std::string& body :
       {HEADER + "\nTexturecount: 2\n\na.bmp\nb.bmp\n", HEADER + " Count: 2 a.bmp\tb.bmp",
        "\r\n  " + HEADER + "\r\n\r\nX 2\r\n   a.bmp\r\n\r\nb.bmp extra tokens"}) {
    SCOPED_TRACE(body);
    ASSERT_EQ(0, manager.loadTextureSet(setFile(body)));
    EXPECT_EQ(2, manager.getTextureCount());
  }
  // A count of 0 with nothing after it loads as an empty set.
  ASSERT_EQ(0, manager.loadTextureSet(setFile(HEADER + "\r\nTexturecount: 0\r\n")));
  EXPECT_EQ(0, manager.getTextureCount());
}

TEST_F(TexManagerTest, FailedLoadsLeaveTheManagerEmpty) {
  texture("a.bmp");
  EdUtils::defaultPath = dir.path() + "/";
  const struct {
    const char* name;
    std::string body;
    int result;
  } cases[] = {
      {"other version", "OBJECT_EDITOR_TEXTURE_SET_v1.1\r\nTexturecount: 1\r\n\r\na.bmp\r\n", 2},
      {"empty file", "", 2},
      {"header only", HEADER, 2},
      {"count missing", HEADER + "\r\nTexturecount:\r\n", 2},
      {"count not a number", HEADER + "\r\nTexturecount: one\r\n\r\na.bmp\r\n", 2},
      {"count with a tail", HEADER + "\r\nTexturecount: 1x\r\n\r\na.bmp\r\n", 2},
      {"negative count", HEADER + "\r\nTexturecount: -1\r\n\r\na.bmp\r\n", 2},
      {"count past the names", HEADER + "\r\nTexturecount: 2\r\n\r\na.bmp\r\n", 2},
      {"huge count", HEADER + "\r\nTexturecount: 2147483647\r\n\r\na.bmp\r\n", 2},
      {"count past 32 bits", HEADER + "\r\nTexturecount: 4294967297\r\n\r\na.bmp\r\n", 2},
      {"missing bitmap", HEADER + "\r\nTexturecount: 2\r\n\r\na.bmp\r\nmissing.bmp\r\n", 3},
      {"bitmap of a bad size", HEADER + "\r\nTexturecount: 1\r\n\r\nwide.bmp\r\n", 3},
  };
  // 512 is not a texture side, so the set naming wide.bmp fails with result 3.
  texture("wide.bmp", 512, 512);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A texture is added before every load, so a count of 0 afterwards shows that the failure
    // emptied the set and did not leave the old one in place.
    manager.newTexture(dir.file("a.bmp"));
    EXPECT_EQ(c.result, manager.loadTextureSet(setFile(c.body)));
    EXPECT_EQ(0, manager.getTextureCount());
  }
  manager.newTexture(dir.file("a.bmp"));
  // A file that cannot be opened gives result 1, and so does the path of a directory.
  EXPECT_EQ(1, manager.loadTextureSet(dir.file("missing.txs")));
  EXPECT_EQ(1, manager.loadTextureSet(dir.path()));
  EXPECT_EQ(0, manager.getTextureCount());
}

TEST_F(TexManagerTest, EveryCollectedMalformedSetIsResultTwo) {
  int count = 0;
  // QM_TEST_DATA is a build-defined directory; only files ending in .txs are tried.
  for (const auto& entry : std::filesystem::directory_iterator(QM_TEST_DATA "/malformed")) {
    if (entry.path().extension() != ".txs") continue;
    SCOPED_TRACE(entry.path().string());
    EXPECT_EQ(2, manager.loadTextureSet(entry.path().string()));
    EXPECT_EQ(0, manager.getTextureCount());
    ++count;
  }
  // Without this check an empty or wrong directory would let the test pass while trying nothing.
  EXPECT_GT(count, 0);
}

// Allegro's packfile layer reads "x#y.bmp" as the object "y.bmp" inside the datafile "x"; a
// forged "x" then overflows a buffer inside Allegro. The set must load the real "x#y.bmp".
TEST_F(TexManagerTest, NameWithHashLoadsThatFileAndNeverTheDatafileBeforeIt) {
  texture("plain.bmp", 4, 4, 77);
  // The real bitmap is given the '#' name, and the forged datafile is placed beside it under the
  // name Allegro would open instead.
  std::filesystem::rename(dir.file("plain.bmp"), dir.file("x#y.bmp"));
  std::filesystem::copy_file(QM_TEST_DATA "/malformed/datafile-name-past-buffer.dat",
                             dir.file("x"));
  EdUtils::defaultPath = dir.path() + "\\";
  ASSERT_EQ(0, manager.loadTextureSet(setFile(HEADER + "\r\nTexturecount: 1\r\n\r\nx#y.bmp\r\n")));
  ASSERT_EQ(1, manager.getTextureCount());
  // Width 4 and red 77 can only come from the renamed bitmap, not from anything inside the
  // datafile.
  EXPECT_EQ(4, manager.getTexture(0)->getWidth());
  EXPECT_EQ(77, red(0));

  // Exported under the same name, and read back from it.
  std::filesystem::create_directory(dir.file("export"));
  EdUtils::defaultPath = dir.path() + "\\export\\";
  ASSERT_EQ(0, manager.exportBitmaps(""));
  std::filesystem::copy_file(dir.file("x"), dir.file("export/x"));
  // The export wrote only "x#y.bmp"; the "x" beside it is the copy made on the line above.
  EXPECT_EQ((std::vector<std::string>{"x", "x#y.bmp"}), sortedEntries(dir.file("export")));
  ASSERT_NE(nullptr, manager.newTexture(dir.file("export/x#y.bmp")));
  EXPECT_EQ(77, red(1));
}

TEST_F(TexManagerTest, SavingIsAllOrNothing) {
  manager.newTexture(texture("a.bmp"));
  dir.write("old.txs", "old content");
  // A folder that does not exist and a path that is a directory both give result 1.
  EXPECT_EQ(1, manager.saveTextureSet(dir.file("no such folder/set.txs")));
  EXPECT_EQ(1, manager.saveTextureSet(dir.path()));
  // An existing file is overwritten, and the header at offset 0 shows its old content was replaced
  // entirely.
  EXPECT_EQ(0, manager.saveTextureSet(dir.file("old.txs")));
  EXPECT_EQ(0u, dir.read("old.txs").find(HEADER));
  // No temporary file is left behind.
  EXPECT_EQ((std::vector<std::string>{"a.bmp", "old.txs"}), sortedEntries(dir.path()));
}

TEST_F(TexManagerTest, ExportWritesBitmapsIntoTheDefaultPathAndTheSetFindsThem) {
  manager.newTexture(texture("src/brick wall.bmp", 256, 4, 10));
  manager.newTexture(texture("other/grass.bmp", 4, 16, 20));
  std::filesystem::create_directory(dir.file("export"));
  EdUtils::defaultPath = dir.path() + "\\export\\";
  // The bitmaps land in the default path whatever this argument says, as the listing of the export
  // folder shows.
  ASSERT_EQ(0, manager.exportBitmaps("ignored"));
  // After export a texture's file name is the bare name of its copy, with the space kept as a
  // space, while the name used for the set file stays unchanged.
  EXPECT_EQ("brick wall.bmp", manager.getTexture(0)->getFilename());
  EXPECT_EQ(dir.file("src/brick wall.bmp"), manager.getTextureName(0));  // names are kept

  ASSERT_EQ(0, manager.saveTextureSet(dir.file("export/set.txs")));
  std::vector<std::string> exported = sortedEntries(dir.file("export"));
  EXPECT_EQ((std::vector<std::string>{"brick wall.bmp", "grass.bmp", "set.txs"}), exported);

  // The set holds bare names, which are joined to the default path, the export folder, so the
  // exported copies are the ones read back.
  ASSERT_EQ(0, manager.loadTextureSet(dir.file("export/set.txs")));
  ASSERT_EQ(2, manager.getTextureCount());
  EXPECT_EQ(EdUtils::defaultPath + "brick wall.bmp", manager.getTextureName(0));
  EXPECT_EQ(256, manager.getTexture(0)->getWidth());
  EXPECT_EQ(10, red(0));
  EXPECT_EQ(16, manager.getTexture(1)->getHeight());
  EXPECT_EQ(20, red(1));
}

TEST_F(TexManagerTest, ExportReportsBitmapsItCouldNotWrite) {
  manager.newTexture(texture("a.bmp"));
  EdUtils::defaultPath = dir.path() + "/no such folder/";
  // Writing into a missing folder gives result 1, and the set itself is not changed.
  EXPECT_EQ(1, manager.exportBitmaps(""));
  EXPECT_EQ(1, manager.getTextureCount());
}

TEST_F(TexManagerTest, ProjectSetHoldsBareNamesWithItsBitmapsBesideIt) {
  manager.newTexture(texture("library/brick wall.bmp", 32, 64, 30));
  manager.newTexture(dir.path() + "\\library\\brick wall.bmp");
  manager.newTexture(texture("other/grass.bmp", 4, 4, 40));
  std::filesystem::create_directory(dir.file("project"));
  // In project mode the locked file name is taken relative to the working directory, here the
  // project folder.
  ASSERT_EQ(0, ::chdir(dir.file("project").c_str()));
  manager.setProjectMode(true);
  manager.setLockedFilename("textures.txs");
  EdUtils::defaultPath = dir.path() + "\\library\\";  // ignored in project mode

  // Saving in project mode copies each bitmap beside the set file and renames the textures to
  // their bare names.
  ASSERT_EQ(0, manager.project_saveTextureset());
  EXPECT_EQ((std::vector<std::string>{"brick wall.bmp", "brick wall.bmp", "grass.bmp"}), names());
  EXPECT_EQ(HEADER + "\r\nTexturecount: 3\r\n\r\nbrick!wall.bmp\r\nbrick!wall.bmp\r\ngrass.bmp\r\n",
            dir.read("project/textures.txs"));

  manager.clear();
  ASSERT_EQ(0, manager.project_loadTextureset());
  ASSERT_EQ(3, manager.getTextureCount());
  // In project mode a loaded name stays bare instead of being joined to the default path.
  EXPECT_EQ("grass.bmp", manager.getTextureName(2));
  EXPECT_EQ(64, manager.getTexture(0)->getHeight());
  EXPECT_EQ(30, red(1));
  EXPECT_EQ(40, red(2));

  // Saving again rewrites the bitmaps over themselves without losing them.
  ASSERT_EQ(0, manager.project_saveTextureset());
  std::vector<std::string> files = sortedEntries(dir.file("project"));
  // The two textures from one file give one bitmap file, and the second save leaves the bitmaps
  // readable.
  EXPECT_EQ((std::vector<std::string>{"brick wall.bmp", "grass.bmp", "textures.txs"}), files);
  ASSERT_EQ(0, manager.project_loadTextureset());
  EXPECT_EQ(40, red(2));
}

TEST_F(TexManagerTest, ProjectSaveReportsASetFileItCouldNotWrite) {
  manager.newTexture(texture("a.bmp"));
  ASSERT_EQ(0, ::chdir(dir.path().c_str()));
  manager.setProjectMode(true);
  manager.setLockedFilename("no such folder/textures.txs");
  // A locked file name inside a missing folder gives result 1.
  EXPECT_EQ(1, manager.project_saveTextureset());
}

// a/wall.bmp and b/wall.bmp copied into one folder must not become one file.
TEST_F(TexManagerTest, TexturesSharingAFileNameAreCopiedApartAndComeBack) {
  const struct {
    const char* name;
    bool project;
  } modes[] = {{"exported bitmaps", false}, {"project", true}};
  for (const auto& mode : modes) {
    SCOPED_TRACE(mode.name);
    // Each mode gets a fresh folder, so files copied in the first pass cannot satisfy the second.
    TempDir folder;
    auto make = [&folder](const std::string& name, int red) {
      std::filesystem::create_directories(std::filesystem::path(folder.file(name)).parent_path());
      EXPECT_TRUE(writeTextureFile(folder.file(name), 8, 8, red, 0, 0));
      return folder.file(name);
    };
    manager.clear();
    manager.newTexture(make("a/wall.bmp", 1));
    manager.newTexture(make("b/wall.bmp", 2));
    // b.bmp cannot become wall_2.bmp, because that name belongs to this texture, so b gets
    // wall_3.bmp.
    manager.newTexture(make("c/wall_2.bmp", 3));  // its own name stays its own
    // This one clashes with wall.bmp when case is ignored, and wall_2 and wall_3 are taken, so it
    // becomes Wall_4.bmp with its own case kept.
    manager.newTexture(make("d/Wall.bmp", 4));    // one file with wall.bmp where names ignore case
    // The same file again reuses the copy named wall.bmp rather than getting a new one.
    manager.newTexture(folder.path() + "\\a\\wall.bmp");  // the same file again shares its copy
    std::filesystem::create_directory(folder.file("out"));
    const std::string expected =
        HEADER +
        "\r\nTexturecount: 5\r\n\r\nwall.bmp\r\nwall_3.bmp\r\nwall_2.bmp\r\n"
        "Wall_4.bmp\r\nwall.bmp\r\n";
    if (mode.project) {
      ASSERT_EQ(0, ::chdir(folder.file("out").c_str()));
      manager.setProjectMode(true);
      manager.setLockedFilename("textures.txs");
      ASSERT_EQ(0, manager.project_saveTextureset());
      EXPECT_EQ(expected, folder.read("out/textures.txs"));
      ASSERT_EQ(0, manager.project_loadTextureset());
      // Project mode is switched off again so that it does not carry beyond this pass.
      manager.setProjectMode(false);
    } else {
      EdUtils::defaultPath = folder.path() + "\\out\\";
      ASSERT_EQ(0, manager.exportBitmaps(""));
      EXPECT_EQ(folder.file("a/wall.bmp"), manager.getTextureName(0));  // untouched where no clash
      ASSERT_EQ(0, manager.saveTextureSet(folder.file("out/set.txs")));
      EXPECT_EQ(expected, folder.read("out/set.txs"));
      ASSERT_EQ(0, manager.loadTextureSet(folder.file("out/set.txs")));
    }
    ASSERT_EQ(5, manager.getTextureCount());
    // The first four textures have red 1 to 4; the fifth is the first file again, so it has red 1.
    for (int i = 0; i < 5; ++i) EXPECT_EQ(i == 4 ? 1 : i + 1, red(i)) << "texture " << i;
  }
}

TEST_F(TexManagerTest, ANameWithARealMarkIsFoundAsWrittenAndSpacesStillComeBack) {
  manager.newTexture(texture("a!b.bmp", 8, 8, 5));
  manager.newTexture(texture("brick wall.bmp", 8, 8, 6));
  texture("x!y.bmp", 8, 8, 7);
  texture("x y.bmp", 8, 8, 8);
  manager.newTexture(dir.file("x!y.bmp"));
  ASSERT_EQ(0, manager.saveTextureSet(dir.file("set.txs")));
  // A real '!' is written unchanged, so in the set file it looks the same as a space that was
  // turned into '!'.
  EXPECT_EQ(HEADER + "\r\nTexturecount: 3\r\n\r\na!b.bmp\r\nbrick!wall.bmp\r\nx!y.bmp\r\n",
            dir.read("set.txs"));

  EdUtils::defaultPath = dir.path() + "/";
  // a!b.bmp is found under its literal name, brick!wall.bmp only in its space form, and x!y.bmp,
  // where both forms exist, under its literal name.
  ASSERT_EQ(0, manager.loadTextureSet(dir.file("set.txs")));
  EXPECT_EQ((std::vector<std::string>{EdUtils::defaultPath + "a!b.bmp",
                                      EdUtils::defaultPath + "brick wall.bmp",
                                      EdUtils::defaultPath + "x!y.bmp"}),
            names());
  EXPECT_EQ(5, red(0));
  EXPECT_EQ(6, red(1));
  EXPECT_EQ(7, red(2)) << "the name as written comes first";
}

TEST_F(TexManagerTest, TheMessageForAnUnreadableBitmapNamesIt) {
  texture("a.bmp");
  texture("bad!size.bmp", 100, 8);
  EdUtils::defaultPath = dir.path() + "/";
  // The count is 2 but only one name follows, so the name appended in each case is the one that
  // fails.
  const std::string set = HEADER + "\r\nTexturecount: 2\r\n\r\na.bmp\r\n";
  const struct {
    const char* listed;
    std::string named;
  } cases[] = {
      {"missing.bmp", EdUtils::defaultPath + "missing.bmp"},
      {"brick!wall.bmp", EdUtils::defaultPath + "brick wall.bmp"},  // the name the writer meant
      {"bad!size.bmp", EdUtils::defaultPath + "bad!size.bmp"},      // the file that is there
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.listed);
    ASSERT_EQ(3, manager.loadTextureSet(setFile(set + c.listed + "\r\n")));
    EXPECT_EQ(0, manager.getTextureCount());
    EXPECT_EQ(c.named, manager.getFailedBitmap());
    EXPECT_EQ("Failed to read texture bitmap! (" + c.named + ")", manager.loadFailureMessage(3));
  }

  // A long path keeps its end, so the alert still fits the screen and names the file.
  EdUtils::defaultPath = "C:\\" + std::string(120, 'd') + "\\";
  ASSERT_EQ(3, manager.loadTextureSet(setFile(HEADER + " Texturecount: 1 missing.bmp")));
  std::string message = manager.loadFailureMessage(3);
  // The message is cut from the front to at most 110 characters, so the end, with the file name
  // and the closing bracket, remains.
  EXPECT_LE(message.size(), 110u);
  EXPECT_EQ("dd\\missing.bmp)", message.substr(message.size() - 15));

  EXPECT_EQ("Failed to open Texture Set file!", manager.loadFailureMessage(1));
  EXPECT_EQ("File is not a Texture Set file!", manager.loadFailureMessage(2));
}

// 2,000 listings of one 256 x 256 bitmap took 500 MB when each was loaded on its own.
TEST_F(TexManagerTest, ANameListedAgainSharesOneBitmapUntilReplaced) {
  texture("a.bmp", 256, 256, 10);
  texture("b.bmp", 8, 8, 20);
  texture("c.bmp", 8, 8, 30);
  EdUtils::defaultPath = dir.path() + "/";
  std::string body = HEADER + "\r\nTexturecount: 2001\r\n\r\n";
  // Index 1 names b.bmp and every other one of the 2001 entries names a.bmp.
  for (int i = 0; i < 2000; ++i) body += i == 1 ? "b.bmp\r\n" : "a.bmp\r\n";
  body += "a.bmp\r\n";
  ASSERT_EQ(0, manager.loadTextureSet(setFile(body)));
  ASSERT_EQ(2001, manager.getTextureCount());
  BITMAP* shared = manager.getTexture(0)->getBitmap();
  // All the entries that name a.bmp, from index 2 on, hold the very same BITMAP as index 0.
  for (int i = 2; i < 2001; ++i) ASSERT_EQ(shared, manager.getTexture(i)->getBitmap()) << i;
  EXPECT_NE(shared, manager.getTexture(1)->getBitmap());
  EXPECT_EQ(dir.path() + "/a.bmp", manager.getTextureName(2000));
  EXPECT_EQ(dir.path() + "/a.bmp", manager.getTexture(2000)->getFilename());

  // Replacing or deleting one leaves the others showing the bitmap.
  ASSERT_NE(nullptr, manager.repTexture(2, dir.file("c.bmp")));
  EXPECT_EQ(30, red(2));
  // Deleting index 0, the first entry of the shared bitmap, leaves it in place for the rest; old
  // index 3 is now 2 and still has red 10.
  manager.delTexture(0);
  EXPECT_EQ(shared, manager.getTexture(2)->getBitmap());
  EXPECT_EQ(10, red(2));
  // Index 1999 is the last entry, formerly 2000, and still holds the 256-wide shared bitmap.
  EXPECT_EQ(256, manager.getTexture(1999)->getWidth());
}

// 1,025 different 256 x 256 bitmaps at 32 bits are just over the limit; hard links give
// different names without 200 MB of files.
TEST_F(TexManagerTest, ASetWhoseBitmapsWouldPassTheMemoryLimitIsRefusedAndSaysWhy) {
  // The count below assumes 4 bytes per pixel.
  ASSERT_EQ(32, get_color_depth());
  texture("big.bmp", 256, 256);
  // A 256 x 256 bitmap at 4 bytes is 262144 bytes; 256 MiB divided by that is 1024, plus one gives
  // 1025.
  const int needed = static_cast<int>(TexManager::MAX_SET_BITMAP_BYTES / (256 * 256 * 4)) + 1;
  std::string body = HEADER + " Texturecount: " + std::to_string(needed) + "\r\n";
  for (int i = 0; i < needed; ++i) {
    std::string name = "big" + std::to_string(i) + ".bmp";
    // Hard links give every entry a different name, so the entries cannot share one bitmap and
    // each one counts against the limit.
    ASSERT_EQ(0, ::link(dir.file("big.bmp").c_str(), dir.file(name).c_str()));
    body += name + "\r\n";
  }
  EdUtils::defaultPath = dir.path() + "/";
  EXPECT_EQ(3, manager.loadTextureSet(setFile(body)));
  EXPECT_EQ(0, manager.getTextureCount());
  EXPECT_EQ("Failed to read texture bitmap! (bitmaps over 256 MiB in memory)",
            manager.loadFailureMessage(3));
  // One fewer fits, and the next failure speaks of its own bitmap again.
  body.replace(body.find(std::to_string(needed)), std::to_string(needed).size(),
               std::to_string(needed - 1));
  EXPECT_EQ(0, manager.loadTextureSet(setFile(body)));
  EXPECT_EQ(needed - 1, manager.getTextureCount());
  // A later failure names its own missing bitmap, so the memory-limit message does not carry over
  // to it.
  EXPECT_EQ(3, manager.loadTextureSet(setFile(HEADER + " Texturecount: 1 missing.bmp")));
  EXPECT_EQ("Failed to read texture bitmap! (" + dir.path() + "/missing.bmp)",
            manager.loadFailureMessage(3));
}

TEST_F(TexManagerTest, ClearAndCleanupEmptyTheSet) {
  ASSERT_EQ(0, manager.init());
  manager.newTexture(texture("a.bmp"));
  manager.clear();
  EXPECT_EQ(0, manager.getTextureCount());
  manager.newTexture(dir.file("a.bmp"));
  // cleanup also empties the set, just as clear does.
  manager.cleanup();
  EXPECT_EQ(0, manager.getTextureCount());
}

}  // namespace
