// Steps of whole states or vertex positions, swapped in and out of the live objects.
#include "editor/History.h"

#include <utility>

#include "app/EdUtils.h"
#include "model/Cursor3D.h"
#include "model/Face3D.h"
#include "model/IndexList.h"

namespace {

// Exact float comparison: any movement, however small, counts as a change.
bool sameVertex(const Vertex3D& a, const Vertex3D& b) {
  return a.x() == b.x() && a.y() == b.y() && a.z() == b.z();
}

bool sameFace(const Face3D& a, const Face3D& b) {
  if (a.getVertexCount() != b.getVertexCount() || a.getTexture() != b.getTexture() ||
      a.isDoubleSided() != b.isDoubleSided() || a.isGourauded() != b.isGourauded() ||
      a.getColor() != b.getColor()) {
    return false;
  }
  // Only the used corners count: the others are never read or written to a file.
  for (int i = 0; i < a.getVertexCount() && i < Face3D::MAX_CORNERS; ++i) {
    const Face3D::vtx &p = a.corner(i), &q = b.corner(i);
    if (p.index != q.index || p.tx != q.tx || p.ty != q.ty || p.color != q.color) return false;
  }
  return true;
}

// Vertices and faces are compared position by position, so the same mesh stored in another order
// counts as changed.
bool sameObject(const Object3D& a, const Object3D& b) {
  if (a.getVertexCount() != b.getVertexCount() || a.getFaceCount() != b.getFaceCount()) {
    return false;
  }
  for (int i = 0; i < a.getVertexCount(); ++i) {
    if (!sameVertex(*a.getVertex(i), *b.getVertex(i))) return false;
  }
  for (int i = 0; i < a.getFaceCount(); ++i) {
    if (!sameFace(*a.getFace(i), *b.getFace(i))) return false;
  }
  return true;
}

void refill(IndexList& list, const std::vector<int32_t>& items) {
  list.clear();
  for (int32_t i : items) list.add(i);
}

// Swaps a list's entries with `items`.
void exchangeList(IndexList& list, std::vector<int32_t>& items) {
  // The live entries are copied out before refill overwrites the list.
  std::vector<int32_t> live = list.items();
  refill(list, items);
  items = std::move(live);
}

void exchangeHidden(std::vector<int32_t>& vertices, std::vector<int32_t>& faces) {
  // The hidden sets are the editor's global ones in EdUtils. They are copied out before being
  // cleared and refilled from the step.
  std::vector<int32_t> liveVertices = EdUtils::getHiddenVertices();
  std::vector<int32_t> liveFaces = EdUtils::getHiddenFaces();
  EdUtils::clearHiddenVertices();
  EdUtils::clearHiddenFaces();
  for (int32_t i : vertices) EdUtils::hideVertex(i);
  for (int32_t i : faces) EdUtils::hideFace(i);
  vertices = std::move(liveVertices);
  faces = std::move(liveFaces);
}

}  // namespace

std::size_t History::State::bytes() const {
  // An estimate built from element sizes, not from vector capacities. Example: a positions-only
  // state of 100 vertices with nothing selected or hidden counts sizeof(State) + 100 *
  // sizeof(Vertex3D), plus whatever its object holds; push and trim add the name's length on top.
  std::size_t total = sizeof(State);
  total += static_cast<std::size_t>(object.getVertexCount()) * sizeof(Vertex3D);
  total += static_cast<std::size_t>(object.getFaceCount()) * sizeof(Face3D);
  total += positions.size() * sizeof(Vertex3D);
  total += (selectedVertices.size() + selectedFaces.size() + hiddenVertices.size() +
            hiddenFaces.size()) *
           sizeof(int32_t);
  return total;
}

History::History(Object3D& object, Cursor3D& cursor, IndexList& selectedVertices,
                 IndexList& selectedFaces)
    : object(object),
      cursor(cursor),
      selectedVertices(selectedVertices),
      selectedFaces(selectedFaces) {}

// Actions ----------------------------------------------------------------------------------

void History::begin(const std::string& name, Extent extent) {
  // Actions nest. Only the outermost begin captures a state and takes its name and extent; inner
  // calls just deepen the count.
  if (depth++ > 0) return;
  actionName = name;
  cancelled = false;
  kept = capture(extent);
}

bool History::end() {
  // An end without a matching begin, or an inner end, records nothing.
  if (depth == 0 || --depth > 0) return false;
  bool recorded = false;
  // An action that was cancelled, or that left everything as it was, adds no step and keeps the
  // redo steps.
  if (!cancelled && differsFromLive(kept)) {
    // The step is tagged with the id of the state it restores, and the live state gets a fresh id:
    // with currentId 3 and lastId 5, the step carries 3 and currentId becomes 6.
    kept.id = currentId;
    currentId = ++lastId;
    for (const Step& step : redoSteps) memoryUsed -= step.state.bytes() + step.name.size();
    redoSteps.clear();
    if (kept.extent == VERTEX_POSITIONS &&
        kept.positions.size() != static_cast<std::size_t>(object.getVertexCount())) {
      // The positions no longer fit the object, so neither this step nor the steps before
      // it could be put back.
      clear();
    } else {
      push(undoSteps, Step{actionName, std::move(kept)});
      trim();
      recorded = true;
    }
  }
  // A markSaved made during the action takes effect here and names the state the action produced.
  if (savedId == SAVED_WHEN_ACTION_ENDS) savedId = currentId;
  // Drops the captured copy so it does not stay in memory between actions.
  kept = State();
  cancelled = false;
  actionName.clear();
  return recorded;
}

void History::cancel() {
  if (depth == 0 || cancelled) return;
  // exchange puts the captured state live and leaves the changed state in kept. The cancelled flag
  // then keeps end from recording it and keeps a second cancel from swapping it back.
  exchange(kept);
  cancelled = true;
}

void History::markSaved() { savedId = depth > 0 ? SAVED_WHEN_ACTION_ENDS : currentId; }

// Undo and redo ----------------------------------------------------------------------------

std::string History::undo() { return swapStep(undoSteps, redoSteps); }

std::string History::redo() { return swapStep(redoSteps, undoSteps); }

std::string History::swapStep(std::deque<Step>& from, std::deque<Step>& to) {
  // Refused while an action is open, with the same empty answer as when there is nothing to step
  // over.
  if (from.empty() || depth > 0) return std::string();
  Step step = std::move(from.back());
  from.pop_back();
  memoryUsed -= step.state.bytes() + step.name.size();
  // exchange leaves in the step the state just left, which is what the other list needs to step
  // back again.
  if (!exchange(step.state)) {
    // Only a change made behind the history's back gets here; nothing can be put back then.
    clear();
    return std::string();
  }
  // The ids travel with their states: with currentId 6 and an undo step tagged 3, currentId
  // becomes 3 and the redo step carries 6, so savedId still matches whichever state was saved.
  std::swap(step.state.id, currentId);
  std::string name = step.name;
  push(to, std::move(step));
  trim();
  return name;
}

void History::clear() {
  // The ids and savedId are kept, so an earlier markSaved still compares against the same ids.
  undoSteps.clear();
  redoSteps.clear();
  memoryUsed = 0;
}

void History::setMemoryLimit(std::size_t bytes) {
  // Lowering the limit drops steps at once.
  memoryLimit = bytes;
  trim();
}

void History::push(std::deque<Step>& steps, Step step) {
  memoryUsed += step.state.bytes() + step.name.size();
  steps.push_back(std::move(step));
}

void History::trim() {
  // The oldest undo steps go first, and redo steps go only once no undo steps are left. A limit of
  // 0 empties both lists.
  while (memoryUsed > memoryLimit && !undoSteps.empty()) {
    memoryUsed -= undoSteps.front().state.bytes() + undoSteps.front().name.size();
    undoSteps.pop_front();
  }
  // Redo steps lie in the future; the one furthest away goes first.
  while (memoryUsed > memoryLimit && !redoSteps.empty()) {
    memoryUsed -= redoSteps.front().state.bytes() + redoSteps.front().name.size();
    redoSteps.pop_front();
  }
}

// States -----------------------------------------------------------------------------------

History::State History::capture(Extent extent) const {
  State state;
  state.extent = extent;
  if (extent == WHOLE_OBJECT) {
    // A whole-object state copies the object. Otherwise only the vertex positions are copied,
    // which can be put back only while the vertex count stays the same; end and exchange check
    // this.
    state.object = object;
  } else {
    state.positions.reserve(object.getVertexCount());
    for (int i = 0; i < object.getVertexCount(); ++i)
      state.positions.push_back(*object.getVertex(i));
  }
  // The selection, the hidden sets and the cursor are kept in every state, whatever its extent.
  state.selectedVertices = selectedVertices.items();
  state.selectedFaces = selectedFaces.items();
  state.hiddenVertices = EdUtils::getHiddenVertices();
  state.hiddenFaces = EdUtils::getHiddenFaces();
  state.cursor[0] = cursor.x();
  state.cursor[1] = cursor.y();
  state.cursor[2] = cursor.z();
  return state;
}

bool History::differsFromLive(const State& state) const {
  // The cheap comparisons come first; the object or the positions are compared last.
  if (state.cursor[0] != cursor.x() || state.cursor[1] != cursor.y() ||
      state.cursor[2] != cursor.z()) {
    return true;
  }
  if (state.selectedVertices != selectedVertices.items() ||
      state.selectedFaces != selectedFaces.items() ||
      state.hiddenVertices != EdUtils::getHiddenVertices() ||
      state.hiddenFaces != EdUtils::getHiddenFaces()) {
    return true;
  }
  if (state.extent == WHOLE_OBJECT) return !sameObject(state.object, object);
  if (state.positions.size() != static_cast<std::size_t>(object.getVertexCount())) return true;
  for (std::size_t i = 0; i < state.positions.size(); ++i) {
    if (!sameVertex(state.positions[i], *object.getVertex(static_cast<int>(i)))) return true;
  }
  return false;
}

bool History::exchange(State& state) {
  if (state.extent == WHOLE_OBJECT) {
    // Swapping rather than copying leaves the replaced object in the state, so the same state
    // serves the opposite list.
    std::swap(object, state.object);
  } else {
    // Returns before anything is swapped, so a failed exchange leaves the live objects untouched.
    if (state.positions.size() != static_cast<std::size_t>(object.getVertexCount())) return false;
    for (std::size_t i = 0; i < state.positions.size(); ++i) {
      std::swap(*object.getVertex(static_cast<int>(i)), state.positions[i]);
    }
  }
  exchangeList(selectedVertices, state.selectedVertices);
  exchangeList(selectedFaces, state.selectedFaces);
  exchangeHidden(state.hiddenVertices, state.hiddenFaces);
  // The live cursor is copied out before setPosition overwrites it, so that it can be stored in
  // the state.
  float live[3] = {cursor.x(), cursor.y(), cursor.z()};
  cursor.setPosition(state.cursor[0], state.cursor[1], state.cursor[2]);
  for (int i = 0; i < 3; ++i) state.cursor[i] = live[i];
  return true;
}
