// Undo and redo as the editor records them, without a display: every kind of action through
// the editor's dispatch, the transforms driven by scripted mouse input, Esc, and the saved
// state with its recovery copy.
#include <allegro.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>
#include <functional>
#include <sstream>
#include <vector>

#include "app/EdUtils.h"
#include "editor/Editor.h"
#include "gui/FileSelector.h"
#include "gui/GUI_Dialog.h"
#include "platform/FileSystem.h"
#include "tests/TempDir.h"
#include "tests/editor/SharedEditorTest.h"
#include "tests/gui/GuiTestSupport.h"
#include "tests/textures/TextureFiles.h"

namespace {

// The mouse and Esc as a transform reads them. Pass 0 is the movement before the start,
// which the transform discards; each later pass is one trip round the loop. A click is seen
// once and is then released; past the end of the script the left button clicks.
class ScriptedInput : public TransformInput {
 public:
  // One trip round the transform loop: the movement reported, the buttons held and whether Esc is
  // down.
  struct Pass {
    int mx, my;
    int buttons;
    bool escape;
  };
  explicit ScriptedInput(std::vector<Pass> passes) : passes(std::move(passes)) {}

  // Reports the current pass's movement and then steps to the next pass, so reading the movement
  // is what moves the script on. Past the end it reports no movement.
  void readMickeys(int* x, int* y) override {
    const Pass* pass = current();
    *x = pass ? pass->mx : 0;
    *y = pass ? pass->my : 0;
    ++index;
  }
  // Returns the current pass's buttons once and then clears them, so one click is not read twice.
  // Past the end the result alternates 1, 0, 1 and so on, starting with a press.
  int buttons() override {
    Pass* pass = current();
    if (!pass) return (clicks++ % 2 == 0) ? 1 : 0;
    int held = pass->buttons;
    pass->buttons = 0;
    return held;
  }
  // current() is null past the end, so Esc is never held there.
  bool escapeHeld() override { return current() && current()->escape; }
  bool shiftHeld() override { return false; }

 private:
  // Null once the index has passed the last pass.
  Pass* current() { return index < passes.size() ? &passes[index] : nullptr; }
  std::vector<Pass> passes;
  std::size_t index = 0;
  int clicks = 0;
};

// Two passes of movement, then the left button.
const std::vector<ScriptedInput::Pass> MOVE_AND_CLICK = {
    {99, 99, 0, false}, {10, 4, 0, false}, {-6, 30, 0, false}, {0, 0, 1, false}};
// A pass of movement, then Esc.
const std::vector<ScriptedInput::Pass> MOVE_AND_ESCAPE = {
    {99, 99, 0, false}, {10, 40, 0, false}, {0, 0, 0, true}};

class EditorHistoryTest : public SharedEditorTest {
 protected:
  // Every test uses the same editor, so each one starts it as a standalone editor with a new
  // object, an empty history marked as saved, no scripted input and no snapping on the top view.
  // mouse_x and mouse_y are Allegro's pointer globals.
  void SetUp() override {
    editor->setEditingMode(Editor::MODE_STANDALONE);
    editor->prepareForNewObject();
    editor->getHistory().clear();
    editor->getHistory().markSaved();
    editor->setTransformInput(nullptr);
    editor->getEditWindow(0).setSnapToGrid(false);
    mouse_x = mouse_y = 0;
  }
  void TearDown() override {
    editor->setTransformInput(nullptr);
    // The file-selector hook is global, so leaving chooseFile in place would answer the selectors
    // of later tests.
    FileSelector::selectFunction = nullptr;
  }

  // Scans one screen's dialog entries for this identifier and returns -1 when none matches.
  static int entryOf(int screen, const std::string& id) {
    for (int i = 0; i < GUI_Dialog::OBJECTS_PER_DIALOG; ++i) {
      if (editor->getDialogs().getElementID(screen, i) == id) return i;
    }
    return -1;
  }
  static void press(const std::string& id) {
    int entry = entryOf(editor->getCurrentScreen(), id);
    // A failed ASSERT here ends only press, not the test that called it.
    ASSERT_NE(-1, entry) << id;
    editor->handleDialogAction(entry);
  }
  // What a view's area leaves for the editor when a key or click reaches it.
  static void viewCommand(int view, int command) {
    Dialogs& dialogs = editor->getDialogs();
    // Indexed by view: 0 top, 1 front, 2 side, 3 perspective, which match the entries area1 to
    // area4.
    GUI_Area* areas[] = {dialogs.getTopWindowArea(), dialogs.getFrontWindowArea(),
                         dialogs.getSideWindowArea(), dialogs.getPerspectWindowArea()};
    GUI_Area::procdata data;
    areas[view]->getData(&data);
    // Leaves the command where the area's callback would, then presses the area's entry so the
    // editor's handler reads it.
    data.result = command;
    areas[view]->setData(data);
    press("area" + std::to_string(view + 1));
  }

  // Vertices 0..3 at (i * 10, i, -i), a triangle on 0, 1, 2 and a quad on 0..3.
  static void buildObject() {
    // The vertices are (0,0,0), (10,1,-1), (20,2,-2) and (30,3,-3), and their centre is (15, 1.5,
    // -1.5).
    Object3D& object = editor->getObject();
    for (int i = 0; i < 4; ++i) {
      Vertex3D vertex(i * 10.0f, float(i), float(-i));
      object.addVertex(&vertex);
    }
    object.addFace(0, 1, 2)->setColor(Color(10, 20, 30));
    object.addFace(0, 1, 2, 3);
  }
  static void selectVertices(const std::vector<int>& vertices) {
    for (int i : vertices) editor->selectVertex(i);
  }

  // Everything undo restores, as text.
  static std::string state() {
    // Comparing these strings checks all of it at once: the object as save writes it, both
    // selections, both hidden lists and the cursor.
    std::ostringstream out;
    editor->getObject().save(out);
    auto list = [&out](const char* name, const std::vector<int32_t>& items) {
      out << name << ':';
      for (int32_t i : items) out << ' ' << i;
      out << '\n';
    };
    list("selected vertices", Editor::selectedVertices_table.items());
    list("selected faces", Editor::selectedFaces_table.items());
    list("hidden vertices", EdUtils::getHiddenVertices());
    list("hidden faces", EdUtils::getHiddenFaces());
    const Cursor3D& cursor = editor->getCursor();
    out << "cursor " << cursor.x() << ' ' << cursor.y() << ' ' << cursor.z() << '\n';
    return out.str();
  }

  ScopedScreen screenBitmap{1024, 768};
  TempDir dir;
};

// The selector's answer for the next Load or Import.
std::string chosenFile;
bool chooseFile(const std::string&, char* path, const char*) {
  // Copies at most PATH_SIZE - 1 characters into the selector's buffer and returns true, so the
  // caller goes on as though a file had been picked.
  std::strncpy(path, chosenFile.c_str(), FileSelector::PATH_SIZE - 1);
  return true;
}

}  // namespace

TEST_F(EditorHistoryTest, EveryKindOfActionIsOneStepThatUndoAndRedoSwap) {
  // Files for the load, import and texture cases: a three-vertex object to load, and a 16 by 8
  // texture that becomes texture 0 in the manager.
  TempDir files;
  {
    Object3D other;
    Vertex3D a(1, 2, 3), b(4, 5, 6), c(7, 8, 9);
    for (const Vertex3D* v : {&a, &b, &c}) other.addVertex(v);
    other.addFace(0, 1, 2);
    ASSERT_EQ(0, other.save(files.file("other.POB")));
  }
  ASSERT_TRUE(writeTextureFile(files.file("tex.bmp"), 16, 8));
  ASSERT_NE(nullptr, editor->getTextureManager()->newTexture(files.file("tex.bmp")));

  // Kept as a vector: a captured initializer list would outlive the array behind it.
  auto select = [](std::vector<int> v) { return [v] { selectVertices(v); }; };
  // Each helper returns a closure, so the case table holds set-ups and actions that run later, one
  // case at a time.
  auto selectFace = [](int face) { return [face] { editor->selectFace(face); }; };
  // Installs the script only while the command runs and removes it afterwards, so the editor never
  // keeps a pointer to input that has gone out of scope.
  auto transform = [](int view, int command, std::vector<ScriptedInput::Pass> script) {
    return [=] {
      ScriptedInput input(script);
      editor->setTransformInput(&input);
      viewCommand(view, command);
      editor->setTransformInput(nullptr);
    };
  };
  auto pressAll = [](std::vector<std::string> ids) {
    return [ids] {
      for (const std::string& id : ids) press(id);
    };
  };
  std::function<void()> nothing = [] {};

  const struct {
    const char* name;  // what the status line names
    std::function<void()> setUp, action;
  } cases[] = {
      {"add vertex", [] { editor->getCursor().setPosition(5, 6, 7); }, pressAll({"addvertex"})},
      {"delete vertices",
       [] {
         // Removing the quad leaves vertex 3 in no face before it is deleted.
         editor->getObject().remFace(1);
         selectVertices({3});
       },
       pressAll({"delvertex"})},
      {"make face", select({3, 1, 0}), pressAll({"key_makeface"})},
      {"delete faces", selectFace(1), pressAll({"delface"})},
      {"delete", selectFace(0), pressAll({"key_delete"})},
      {"centre object", [] { editor->getCursor().setPosition(100, 0, 0); },
       pressAll({"centerobject"})},
      {"invert normals", selectFace(1), pressAll({"key_invnormal"})},
      {"twist", selectFace(1), pressAll({"twistbutton1"})},
      {"hide or show", select({1}), pressAll({"key_hide"})},
      {"flip", nothing, pressAll({"flipbutton", "flipybutton"})},
      {"clear", [] { editor->setEditingMode(Editor::MODE_PROJECT); }, pressAll({"destroybutton"})},
      {"load",
       [&files] {
         // The selector hook answers this case's Load with other.POB.
         chosenFile = files.file("other.POB");
         FileSelector::selectFunction = chooseFile;
       },
       pressAll({"loadbutton"})},
      {"import",
       [&files] {
         chosenFile = files.file("other.POB");
         FileSelector::selectFunction = chooseFile;
         editor->getCursor().setPosition(0, 100, 0);
       },
       pressAll({"importobject"})},
      {"face properties",
       [] {
         editor->selectFace(0);
         // Opens face properties with face 0 selected. The checkbox is read when the dialog
         // closes, and closing is the action under test.
         press("faceproperties");
         editor->getDialogs().setCheckBoxStatus("dsided", true);
       },
       pressAll({"closebutton"})},
      {"rotate texture",
       [] {
         editor->selectFace(1);
         press("faceproperties");
         // Texture 0 is the one loaded at the top of this test.
         editor->getFaceProperties().applyTexture(0);
       },
       pressAll({"rotatetexture"})},
      {"tile texture",
       [] {
         editor->selectFace(1);
         press("faceproperties");
         editor->getObject().getFace(1)->setTexture(0);
         // Tiling takes its x factor from the ed_tilex field.
         editor->getDialogs().setLineEditorData("ed_tilex", "3");
       },
       pressAll({"tiletexbutton"})},
      {"invert normals",
       [] {
         editor->selectFace(0);
         // The same command as the earlier invert normals case, but issued while the full-screen
         // view is showing.
         press("key_fullscreen");
       },
       pressAll({"key_invnormal"})},
      {"move", select({1, 2}), transform(0, EditWindow::COMMAND_MOVE, MOVE_AND_CLICK)},
      {"rotate", select({1, 2}), transform(1, EditWindow::COMMAND_ROTATE, MOVE_AND_CLICK)},
      {"scale", select({1, 2}), transform(2, EditWindow::COMMAND_SCALE, MOVE_AND_CLICK)},
      {"scale", select({1, 2}), transform(3, PerspectWindow::PERSPACTION_SCALE, MOVE_AND_CLICK)},
      {"duplicate", [] { editor->selectFace(1); },
       transform(0, EditWindow::COMMAND_DUPLICATE, MOVE_AND_CLICK)},
      {"extrude", select({2, 3}), transform(1, EditWindow::COMMAND_EXTRUDE, MOVE_AND_CLICK)},
      {"circle", [] { press("pre_circlebutton"); },
       [] {
         // The view button runs a transform outside viewCommand, so this case installs its own
         // script.
         ScriptedInput input(MOVE_AND_CLICK);
         editor->setTransformInput(&input);
         press("frontviewb");
         editor->setTransformInput(nullptr);
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // One TEST runs every case, so the fixture's reset is called by hand before each one.
    SetUp();
    buildObject();
    c.setUp();
    // Clearing after set-up means only the action itself can leave a step.
    editor->getHistory().clear();
    const std::string before = state();
    c.action();
    const std::string after = state();
    // If the action changed nothing, the undo and redo comparisons below would pass without
    // showing anything.
    ASSERT_NE(before, after) << "the action changes something";
    EXPECT_EQ(1, editor->getHistory().getUndoCount()) << "one step";

    editor->proc_undo();
    // The message names the step, so each case's name must match what the editor reports.
    EXPECT_EQ(std::string("Undo: ") + c.name, editor->getMessage());
    EXPECT_EQ(before, state());
    editor->proc_redo();
    EXPECT_EQ(std::string("Redo: ") + c.name, editor->getMessage());
    EXPECT_EQ(after, state());

    // Clears up what SetUp does not reset: the selector hook, the full-screen view and an open
    // face-properties dialog.
    FileSelector::selectFunction = nullptr;
    if (editor->getCurrentScreen() == Dialogs::SCREEN_FULLSCREEN) editor->proc_backToNormalView();
    if (editor->getCurrentScreen() == Dialogs::SCREEN_FACEPROP) press("closebutton");
  }
  // Drops the texture loaded above, because the texture manager belongs to the shared editor.
  editor->getTextureManager()->clear();
}

TEST_F(EditorHistoryTest, EscCancelsTheWholeActionOfATransformAndLeavesNoStep) {
  const struct {
    const char* name;
    int view, command;
    std::function<void()> setUp;
  } cases[] = {
      {"move", 0, EditWindow::COMMAND_MOVE,
       [] {
         selectVertices({1, 2});
       }},
      {"rotate", 1, EditWindow::COMMAND_ROTATE,
       [] {
         selectVertices({1, 2});
       }},
      {"scale", 2, EditWindow::COMMAND_SCALE,
       [] {
         selectVertices({1, 2});
       }},
      {"scale", 3, PerspectWindow::PERSPACTION_SCALE,
       [] {
         selectVertices({1, 2});
       }},
      {"duplicate", 0, EditWindow::COMMAND_DUPLICATE, [] { editor->selectFace(1); }},
      {"extrude", 1, EditWindow::COMMAND_EXTRUDE,
       [] {
         selectVertices({2, 3});
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    buildObject();
    c.setUp();
    editor->getEditWindow(0).setSnapToGrid(true);  // a cancelled move is not snapped either
    const std::string before = state();
    // The script is a discarded pass, one movement of (10, 40), and then Esc held.
    ScriptedInput input(MOVE_AND_ESCAPE);
    editor->setTransformInput(&input);
    viewCommand(c.view, c.command);
    EXPECT_EQ(before, state());
    EXPECT_EQ(std::string("Cancelled: ") + c.name, editor->getMessage());
    // A cancelled transform leaves no step and does not mark the object as modified.
    EXPECT_FALSE(editor->getHistory().canUndo());
    EXPECT_FALSE(editor->getHistory().isModified());
  }
}

TEST_F(EditorHistoryTest, CommandsThatChangeNothingLeaveNoStep) {
  buildObject();
  editor->getCursor().setPosition(15, 1.5f, -1.5f);  // the vertices' centre
  for (const char* id : {"delface", "key_invnormal", "centerobject"}) {
    SCOPED_TRACE(id);
    press(id);  // nothing selected, or nothing to move
    EXPECT_EQ(0, editor->getHistory().getUndoCount());
  }
  selectVertices({1});
  // A pass with no movement followed by a click, which is a move by zero.
  ScriptedInput clickAtOnce({{0, 0, 0, false}, {0, 0, 1, false}});
  editor->setTransformInput(&clickAtOnce);
  viewCommand(0, EditWindow::COMMAND_MOVE);
  EXPECT_EQ(0, editor->getHistory().getUndoCount());
  // With no steps recorded, undo and redo only report that fact.
  editor->proc_undo();
  EXPECT_EQ("Nothing to undo", editor->getMessage());
  editor->proc_redo();
  EXPECT_EQ("Nothing to redo", editor->getMessage());
}

TEST_F(EditorHistoryTest, SavingMarksTheObjectSavedAndRemovesTheRecoveryCopy) {
  RecoveryCopy& recovery = editor->getRecoveryCopy();
  // Adding a vertex moves the history away from its saved mark.
  press("addvertex");
  EXPECT_TRUE(editor->getHistory().isModified());
  recovery.startSession(dir.file("session.POB"));
  // The recovery file exists before saving, so the test can see it being removed.
  dir.write("session.POB", "a copy");

  chosenFile = dir.file("saved.POB");
  FileSelector::selectFunction = chooseFile;
  // Save asks the selector hook, which answers saved.POB.
  press("savebutton");
  EXPECT_TRUE(platform::fileExists(dir.file("saved.POB")));
  EXPECT_FALSE(editor->getHistory().isModified());
  EXPECT_FALSE(platform::fileExists(dir.file("session.POB")));

  // Undo after a save takes the object away from the saved state again.
  editor->proc_undo();
  EXPECT_TRUE(editor->getHistory().isModified()) << "the saved file has the vertex";
}
