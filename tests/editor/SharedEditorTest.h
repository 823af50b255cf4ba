// A fixture with one editor for all tests of a suite: the editor's screens create GUI elements
// in the toolkit's class-wide storage, which lives for the process.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include "editor/Editor.h"
#include "tests/gui/GuiTestSupport.h"

class SharedEditorTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    char previous[4096];
    ASSERT_NE(nullptr, getcwd(previous, sizeof previous));
    ASSERT_EQ(0, chdir(QM_RUN_DIR));  // data/ lives in the build directory
    theme = new ScopedToolkitTheme();
    editor = new Editor();
    int result = editor->init();
    ASSERT_EQ(0, chdir(previous));
    ASSERT_EQ(0, result);
  }
  static void TearDownTestSuite() {
    editor->cleanup();
    delete editor;
    editor = nullptr;
    delete theme;
    theme = nullptr;
  }

  static inline Editor* editor = nullptr;
  static inline ScopedToolkitTheme* theme = nullptr;
};
