// Path and string helpers and the hidden sets.
#include "app/EdUtils.h"

#include <gtest/gtest.h>

// Each row pairs a path with what getPath and getFilename should return. A path with no separator
// gets the directory "C:\\". A path ending in a separator comes back whole as its own file name. A
// directory taken from forward slashes still ends in a backslash: for "D:/work/cube.POB" that
// gives "D:/work\\".
TEST(EdUtils, PathHelpers) {
  const struct {
    const char* path;
    const char* directory;  // getPath
    const char* name;       // getFilename
  } cases[] = {
      {"C:\\objects\\cube.POB", "C:\\objects\\", "cube.POB"},
      {"C:\\objects\\", "C:\\objects\\", "C:\\objects\\"},
      {"cube.POB", "C:\\", "cube.POB"},
      {"a/b\\c.POB", "a/b\\", "c.POB"},
      {"D:/work/cube.POB", "D:/work\\", "cube.POB"},
      {"/home/ann/x.POB", "/home/ann\\", "x.POB"},
      {"", "C:\\", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    EXPECT_EQ(c.directory, EdUtils::getPath(c.path));
    EXPECT_EQ(c.name, EdUtils::getFilename(c.path));
    // setDefaultPath should store the same directory that getPath returns. defaultPath is static
    // state that other tests share.
    EdUtils::setDefaultPath(c.path);
    EXPECT_EQ(c.directory, EdUtils::defaultPath);
  }
  // Puts the shared default back so later tests start from "C:\\".
  EdUtils::defaultPath = "C:\\";
}

TEST(EdUtils, StringHelpers) {
  EXPECT_TRUE(EdUtils::hasPathSection("a/b"));
  EXPECT_TRUE(EdUtils::hasPathSection("a\\b"));
  EXPECT_FALSE(EdUtils::hasPathSection("cube.POB"));
  // Each whitespace character, tab included, becomes one '!', so nothing is dropped: "my cube\t x"
  // keeps its length of 10.
  EXPECT_EQ("my!cube!!x", EdUtils::removeWhiteSpaces("my cube\t x"));
  EXPECT_EQ("my_cube__x", EdUtils::replaceWhiteSpaces("my cube\t x", '_'));
  EXPECT_EQ("", EdUtils::removeWhiteSpaces(""));
}

// The hidden sets are static and outlive a test, so both are cleared first. Hiding an index twice
// keeps one copy in its first position. Vertices and faces are separate sets, and clearing one
// leaves the other alone.
TEST(EdUtils, HiddenSetsKeepOrderWithoutDuplicates) {
  EdUtils::clearHiddenVertices();
  EdUtils::clearHiddenFaces();
  EdUtils::hideVertex(5);
  EdUtils::hideVertex(5);
  EdUtils::hideVertex(2);
  EXPECT_EQ(2, EdUtils::getHiddenVerticesCount());
  EXPECT_EQ((std::vector<int32_t>{5, 2}), EdUtils::getHiddenVertices());
  EXPECT_TRUE(EdUtils::isHiddenVertex(5));
  EXPECT_FALSE(EdUtils::isHiddenVertex(3));
  EXPECT_FALSE(EdUtils::isHiddenFace(5));
  EdUtils::hideFace(0);
  EXPECT_EQ(1, EdUtils::getHiddenFacesCount());
  EdUtils::clearHiddenVertices();
  EXPECT_EQ(0, EdUtils::getHiddenVerticesCount());
  EXPECT_FALSE(EdUtils::isHiddenVertex(5));
  EXPECT_TRUE(EdUtils::isHiddenFace(0));
  EdUtils::clearHiddenFaces();
}

// newIndex maps each old index to its new one, and -1 means the element was deleted. Face 3 maps
// to 2 and stays hidden, while face 4 maps to -1 and is dropped from the set.
TEST(EdUtils, RenumberingTheHiddenSetsAfterDeletion) {
  // Old elements 0..5; 1 and 4 were deleted.
  const std::vector<int32_t> newIndex = {0, -1, 1, 2, -1, 3};
  EdUtils::hideFace(3);
  EdUtils::hideFace(4);
  EdUtils::renumberHiddenFaces(newIndex);
  EXPECT_EQ((std::vector<int32_t>{2}), EdUtils::getHiddenFaces());
  EXPECT_TRUE(EdUtils::isHiddenFace(2));
  EdUtils::clearHiddenFaces();
}

// getDirectory keeps the trailing separator and is empty when there is none. hasExtension ignores
// case and looks only at the text after the last dot of the last component, so ".png" matches
// while "a.xpng", "a.png.bak" and "dir.png/file" do not.
TEST(EdUtils, DirectoryAndExtensionOfAPath) {
  const struct {
    const char* path;
    const char* directory;
    bool png;
  } cases[] = {
      {"C:\\tex\\Wall.PNG", "C:\\tex\\", true},
      {"a/b/c.png", "a/b/", true},
      {"c.png", "", true},
      {"dir.png/file", "dir.png/", false},
      {"png", "", false},
      {".png", "", true},
      {"a.png.bak", "", false},
      {"a.xpng", "", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    EXPECT_EQ(c.directory, EdUtils::getDirectory(c.path));
    EXPECT_EQ(c.png, EdUtils::hasExtension(c.path, "png"));
  }
}
