// The application started headless in the run directory, for the front end's tests.
#pragma once

#include <allegro.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <memory>
#include <string>

#include "app/Quadrimesh.h"
#include "gui/GUI_Dialog.h"
#include "tests/gui/GuiTestSupport.h"

// Runs a function with the working directory changed, and restores it.
template <typename Function>
auto inDirectory(const std::string& directory, Function function) {
  char previous[4096];
  EXPECT_NE(nullptr, getcwd(previous, sizeof previous));
  EXPECT_EQ(0, chdir(directory.c_str()));
  auto result = function();
  EXPECT_EQ(0, chdir(previous));
  return result;
}

class QuadrimeshTest : public ::testing::Test {
 protected:
  void SetUp() override {
    application = std::make_unique<Quadrimesh>();
    ASSERT_EQ(0, inDirectory(QM_RUN_DIR, [this] { return application->init("C:\\qm\\qm.exe"); }));
  }
  void TearDown() override { application->cleanup(); }

  int entryOf(int screenNumber, const std::string& id) const {
    for (int i = 0; i < GUI_Dialog::OBJECTS_PER_DIALOG; ++i) {
      if (application->getDialog(screenNumber)->getElementID(i) == id) return i;
    }
    return -1;
  }

  ScopedToolkitTheme theme;
  ScopedScreen screenBitmap{1024, 768};
  std::unique_ptr<Quadrimesh> application;
};
