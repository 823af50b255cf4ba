// The undo history on its own: steps of whole states and of vertex positions, nesting,
// cancelling, the memory bound and which state counts as saved.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "app/EdUtils.h"
#include "editor/History.h"
#include "model/Cursor3D.h"
#include "model/IndexList.h"
#include "model/Object3D.h"

namespace {

class HistoryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The hidden sets are static state in EdUtils, shared across tests, so each test starts and
    // ends with them empty; otherwise state() would carry entries from another test.
    EdUtils::clearHiddenVertices();
    EdUtils::clearHiddenFaces();
    for (int i = 0; i < 4; ++i) addVertex(float(i), 0, 0);
    object.addFace(0, 1, 2);
  }
  void TearDown() override {
    EdUtils::clearHiddenVertices();
    EdUtils::clearHiddenFaces();
  }

  void addVertex(float x, float y, float z) {
    Vertex3D vertex(x, y, z);
    object.addVertex(&vertex);
  }

  // Everything a step restores, as text.
  std::string state() const {
    std::ostringstream out;
    object.save(out);
    auto list = [&out](const char* name, const std::vector<int32_t>& items) {
      out << name;
      for (int32_t i : items) out << ' ' << i;
      out << '\n';
    };
    list("selected vertices", selectedVertices.items());
    list("selected faces", selectedFaces.items());
    list("hidden vertices", EdUtils::getHiddenVertices());
    list("hidden faces", EdUtils::getHiddenFaces());
    out << "cursor " << cursor.x() << ' ' << cursor.y() << ' ' << cursor.z();
    return out.str();
  }

  // One action that moves vertex 0 by dx, as a transform would.
  void moveFirstVertex(History::Extent extent, float dx) {
    history.begin("move", extent);
    object.getVertex(0)->translate(dx, 0, 0);
    history.end();
  }

  Object3D object;
  Cursor3D cursor;
  IndexList selectedVertices;
  IndexList selectedFaces;
  // History keeps the object, cursor and selections it restores, so it is declared after them.
  History history{object, cursor, selectedVertices, selectedFaces};
};

}  // namespace

TEST_F(HistoryTest, UndoAndRedoSwapObjectSelectionsHiddenSetsAndCursor) {
  selectedVertices.add(2);
  const std::string before = state();
  history.begin("mixed");
  addVertex(7, 8, 9);
  object.getFace(0)->setColor(Color(1, 2, 3));
  selectedVertices.clear();
  selectedVertices.add(4);
  selectedFaces.add(0);
  EdUtils::hideVertex(3);
  EdUtils::hideFace(0);
  cursor.setPosition(5, 6, 7);
  EXPECT_TRUE(history.end());
  const std::string after = state();

  // undo and redo return the name of the step they applied, and an empty string when there is
  // none.
  EXPECT_EQ("mixed", history.undo());
  EXPECT_EQ(before, state());
  EXPECT_FALSE(history.canUndo());
  EXPECT_EQ("mixed", history.redo());
  EXPECT_EQ(after, state());
  EXPECT_FALSE(history.canRedo());
  EXPECT_EQ("", history.redo()) << "nothing left to redo";
}

TEST_F(HistoryTest, AnActionThatChangesNothingLeavesNoStep) {
  history.begin("nothing");
  object.getVertex(1)->translate(5, 0, 0);
  object.getVertex(1)->translate(-5, 0, 0);
  // The two moves cancel out, so the state at end equals the state at begin and no step is kept; a
  // zero move that follows does the same.
  EXPECT_FALSE(history.end());
  moveFirstVertex(History::VERTEX_POSITIONS, 0);
  EXPECT_EQ(0, history.getUndoCount());
  EXPECT_FALSE(history.isModified());
}

TEST_F(HistoryTest, NestedActionsMakeOneStepNamedByTheOutermost) {
  const std::string before = state();
  history.begin("duplicate");
  addVertex(1, 1, 1);
  selectedVertices.add(4);
  // Each inner begin and end falls inside the open "duplicate" action, so the five moves and the
  // added vertex make one step.
  for (int pass = 0; pass < 5; ++pass) moveFirstVertex(History::VERTEX_POSITIONS, 1);
  EXPECT_TRUE(history.isRecording());
  EXPECT_TRUE(history.end());
  EXPECT_EQ(1, history.getUndoCount());
  EXPECT_EQ("duplicate", history.undo());
  EXPECT_EQ(before, state());
}

TEST_F(HistoryTest, PositionStepsPutVerticesBackForAFractionOfAWholeStep) {
  // 204 vertices and 198 faces make a whole-object snapshot large, while a position step holds
  // only coordinates, which is why the check is a factor of five.
  for (int i = 0; i < 200; ++i) addVertex(float(i), 1, 2);
  for (int i = 4; i + 2 < 204; ++i) object.addFace(i, i + 1, i + 2);
  const std::string before = state();
  moveFirstVertex(History::VERTEX_POSITIONS, 3);
  std::size_t positionsStep = history.getMemoryUsed();
  const std::string moved = state();
  moveFirstVertex(History::WHOLE_OBJECT, 3);
  std::size_t wholeStep = history.getMemoryUsed() - positionsStep;
  EXPECT_LT(positionsStep * 5, wholeStep);

  EXPECT_EQ("move", history.undo());
  EXPECT_EQ(moved, state());
  EXPECT_EQ("move", history.undo());
  EXPECT_EQ(before, state());
  history.redo();
  EXPECT_EQ(moved, state());
}

TEST_F(HistoryTest, CancelPutsBackTheWholeActionAndLeavesNoStep) {
  moveFirstVertex(History::WHOLE_OBJECT, 1);  // an earlier step, which stays
  const std::string before = state();
  history.begin("extrude");
  addVertex(9, 9, 9);
  selectedVertices.add(4);
  history.begin("move", History::VERTEX_POSITIONS);
  object.getVertex(4)->translate(1, 1, 1);
  // Cancel inside the nested move restores at once the state from the outermost begin. The
  // following end closes the outer action without a step, and a second end returns false because
  // no action is open.
  history.cancel();
  EXPECT_EQ(before, state()) << "put back at once";
  history.end();
  EXPECT_EQ(before, state());
  EXPECT_FALSE(history.end());
  EXPECT_EQ(1, history.getUndoCount());
  EXPECT_FALSE(history.isRecording());

  history.cancel();  // outside an action: nothing
  EXPECT_EQ(before, state());
}

TEST_F(HistoryTest, ANewStepForgetsWhatCouldBeRedone) {
  moveFirstVertex(History::VERTEX_POSITIONS, 1);
  moveFirstVertex(History::VERTEX_POSITIONS, 1);
  history.undo();
  EXPECT_TRUE(history.canRedo());
  moveFirstVertex(History::VERTEX_POSITIONS, 5);
  EXPECT_FALSE(history.canRedo());
  EXPECT_FLOAT_EQ(6, object.getVertex(0)->x());
  EXPECT_EQ(2, history.getUndoCount());
}

TEST_F(HistoryTest, TheMemoryBoundDropsTheOldestStepsFirst) {
  for (int i = 0; i < 1000; ++i) addVertex(float(i), 0, 0);
  moveFirstVertex(History::WHOLE_OBJECT, 1);
  const std::size_t oneStep = history.getMemoryUsed();
  // The limit fits three and a half steps. Of the six moves taking x from 0 to 6, only the newest
  // three stay, so undoing them all ends at x = 3.
  history.setMemoryLimit(oneStep * 3 + oneStep / 2);
  for (int i = 0; i < 5; ++i) moveFirstVertex(History::WHOLE_OBJECT, 1);  // x 1 ... 6
  EXPECT_EQ(3, history.getUndoCount());
  EXPECT_LE(history.getMemoryUsed(), history.getMemoryLimit());
  while (history.canUndo()) history.undo();
  EXPECT_FLOAT_EQ(3, object.getVertex(0)->x()) << "the three newest steps are left";
  while (history.canRedo()) history.redo();
  EXPECT_FLOAT_EQ(6, object.getVertex(0)->x());

  // Lowering the limit drops old steps at once, down to the one that still fits.
  history.setMemoryLimit(oneStep);
  EXPECT_EQ(1, history.getUndoCount());
  history.setMemoryLimit(History::DEFAULT_MEMORY_LIMIT);
}

TEST_F(HistoryTest, UndoingBackToTheSavedStateMakesTheObjectUnmodified) {
  EXPECT_FALSE(history.isModified());
  moveFirstVertex(History::VERTEX_POSITIONS, 1);
  EXPECT_TRUE(history.isModified());
  history.undo();
  EXPECT_FALSE(history.isModified());
  history.redo();
  // After the redo, the redone state becomes the saved one, so undoing away from it counts as
  // modified.
  history.markSaved();
  EXPECT_FALSE(history.isModified());
  history.undo();
  EXPECT_TRUE(history.isModified()) << "the saved state is the later one now";

  // Saved during an action, as loading does: the state it ends with counts.
  history.begin("load");
  addVertex(1, 1, 1);
  // A save marked inside an action refers to the state the action ends with, not the state at that
  // moment.
  history.markSaved();
  history.end();
  EXPECT_FALSE(history.isModified());
  history.begin("load");
  history.markSaved();
  history.end();
  EXPECT_FALSE(history.isModified()) << "a load that changed nothing";

  // markUnsaved makes the object count as modified even though nothing changed.
  history.markUnsaved();
  EXPECT_TRUE(history.isModified());
}

TEST_F(HistoryTest, StateIdsFollowUndoAndRedo) {
  // Undo and redo give back the very id a state had before, not a new one.
  const uint64_t first = history.getStateId();
  moveFirstVertex(History::WHOLE_OBJECT, 1);
  const uint64_t second = history.getStateId();
  EXPECT_NE(first, second);
  history.undo();
  EXPECT_EQ(first, history.getStateId());
  history.redo();
  EXPECT_EQ(second, history.getStateId());
}

TEST_F(HistoryTest, PositionsThatNoLongerFitAreNotPutBack) {
  moveFirstVertex(History::VERTEX_POSITIONS, 1);
  // A change the history did not see: the step cannot be applied any more.
  addVertex(0, 0, 0);
  EXPECT_EQ("", history.undo());
  EXPECT_FALSE(history.canUndo());
  EXPECT_EQ(5, object.getVertexCount());
}
