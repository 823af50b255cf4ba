// A font that could not be loaded holds nothing, so elements fall back to Allegro's font.
#include <gtest/gtest.h>

#include "gui/Font.h"
#include "tests/TempDir.h"

TEST(Font, WhatIsNotADatafileLeavesTheFontEmpty) {
  TempDir dir;
  dir.write("text.dat", "not a datafile at all\n");
  dir.write("empty.dat", "");
  for (const std::string& path :
       {dir.file("missing.dat"), dir.file("text.dat"), dir.file("empty.dat"), dir.path()}) {
    SCOPED_TRACE(path);
    Font font;
    EXPECT_EQ(-1, font.open(path));
    EXPECT_EQ(nullptr, font.getAllegroFont());
    Font constructed(path);
    EXPECT_EQ(nullptr, constructed.getAllegroFont());
  }
}

TEST(Font, EmptyFontClosesSafely) {
  Font font;
  font.close();
  font.close();
  EXPECT_EQ(nullptr, font.getAllegroFont());
}
