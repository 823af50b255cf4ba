// The undo history of one editing session. A step holds what the object, both selections, the
// hidden sets and the 3D cursor were before one user action; undo swaps that state with the
// present one, which the step then keeps for redo. View zoom and camera are not history.
//
// Actions are recorded where the editor dispatches them: begin() keeps the state as it is and
// end() makes a step of it when anything changed, so a command that changes nothing leaves no
// step. An action that only moves vertices (move, rotate, scale) keeps their positions alone,
// about a tenth of what a whole object costs. The steps share a memory limit; when they grow
// past it the oldest go first.
//
// The history also knows which state is the one last saved: every state it has seen carries
// an identity, and undoing back to the saved state makes the object unmodified again.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "model/Object3D.h"
#include "model/Vertex3D.h"

class Cursor3D;
class IndexList;

class History {
 public:
  // What a step keeps of the object.
  enum Extent { WHOLE_OBJECT, VERTEX_POSITIONS };

  static constexpr std::size_t DEFAULT_MEMORY_LIMIT = std::size_t(256) << 20;

  // The live state: the object, the cursor and the two selection lists; the hidden sets are
  // EdUtils' own.
  History(Object3D& object, Cursor3D& cursor, IndexList& selectedVertices,
          IndexList& selectedFaces);
  History(const History&) = delete;
  History& operator=(const History&) = delete;

  // Starts an action: keeps the state as it is now. Pairs nest; the outermost pair makes the
  // step and names it, so a duplicate with its move is one step.
  void begin(const std::string& name, Extent extent = WHOLE_OBJECT);
  // Ends a pair; the outermost one records a step when the state differs from the kept one.
  // True when a step was recorded.
  bool end();
  // Puts back the state the outermost begin kept, at once; the action then leaves no step.
  // Without an action it does nothing.
  void cancel();
  bool isRecording() const { return depth > 0; }
  // The name the outermost begin gave; empty outside an action.
  const std::string& getActionName() const { return actionName; }

  bool canUndo() const { return !undoSteps.empty(); }
  bool canRedo() const { return !redoSteps.empty(); }
  // The name of the action undone or redone; empty when there was none.
  std::string undo();
  std::string redo();
  // Drops every step; the present state stays the saved one or not, as it was.
  void clear();

  int getUndoCount() const { return static_cast<int>(undoSteps.size()); }
  int getRedoCount() const { return static_cast<int>(redoSteps.size()); }
  // Bytes held by the steps, close to what their lists occupy.
  std::size_t getMemoryUsed() const { return memoryUsed; }
  std::size_t getMemoryLimit() const { return memoryLimit; }
  // Drops the oldest steps until the rest fit.
  void setMemoryLimit(std::size_t bytes);

  // The identity of the present state: new for every step made, and back to an earlier value
  // when undo or redo brings that state back.
  uint64_t getStateId() const { return currentId; }
  // The present state is the one in the file. Inside an action: the state it ends with.
  void markSaved();
  // No state counts as saved (work recovered after a crash).
  void markUnsaved() { savedId = NEVER_SAVED; }
  bool isModified() const { return currentId != savedId; }

 private:
  static constexpr uint64_t NEVER_SAVED = 0;
  static constexpr uint64_t SAVED_WHEN_ACTION_ENDS = UINT64_MAX;

  struct State {
    Extent extent = WHOLE_OBJECT;
    Object3D object;                  // WHOLE_OBJECT
    std::vector<Vertex3D> positions;  // VERTEX_POSITIONS
    std::vector<int32_t> selectedVertices, selectedFaces, hiddenVertices, hiddenFaces;
    float cursor[3] = {0, 0, 0};
    uint64_t id = 0;
    std::size_t bytes() const;
  };
  struct Step {
    std::string name;
    State state;  // the other side of the step: before it on the undo list, after it on redo
  };

  State capture(Extent extent) const;
  bool differsFromLive(const State& state) const;
  // Puts `state` into the live objects and leaves the live state of the same extent in it.
  // False, changing nothing, when a positions-only state no longer fits the object.
  bool exchange(State& state);
  // Moves the top step of `from` onto `to` after swapping its state with the live one.
  std::string swapStep(std::deque<Step>& from, std::deque<Step>& to);
  void push(std::deque<Step>& steps, Step step);
  void trim();

  Object3D& object;
  Cursor3D& cursor;
  IndexList& selectedVertices;
  IndexList& selectedFaces;

  std::deque<Step> undoSteps;  // oldest first
  std::deque<Step> redoSteps;  // the next to redo last
  std::size_t memoryUsed = 0;
  std::size_t memoryLimit = DEFAULT_MEMORY_LIMIT;

  int depth = 0;
  bool cancelled = false;
  std::string actionName;
  State kept;

  uint64_t lastId = 1;
  uint64_t currentId = 1;
  uint64_t savedId = 1;
};
