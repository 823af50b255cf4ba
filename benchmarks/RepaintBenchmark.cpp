// B3: the whole main screen of the editor repainted (three orthographic views, the
// perspective view, the tool panel, the counters, the copy to the screen) with a UV sphere of
// 10k or 100k faces filling the views, a tenth of its faces and vertices hidden and 0% or 50%
// of its vertices selected (with the faces they make up). Beside it, the same picture drawn the
// plain way on pixels worked out beforehand (tests/editor/ReferenceDrawing.h): every face
// outline and mark written directly, the polygons by Allegro; the fixed decorations (cursor,
// buttons, panel) drawn by the same code as the editor's.
#include <allegro.h>
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <climits>
#include <string>

#include "app/Consts.h"
#include "app/EdUtils.h"
#include "benchmarks/BenchSupport.h"
#include "editor/Editor.h"
#include "tests/editor/ReferenceDrawing.h"

namespace {

const int ZOOM = 1200;

// The editor reads data/ from the working directory: the build directory, where this
// program lives.
bool initEditorInRunDirectory(Editor& editor) {
  char previous[PATH_MAX], program[PATH_MAX];
  ssize_t length = readlink("/proc/self/exe", program, sizeof program - 1);
  if (length <= 0 || !getcwd(previous, sizeof previous)) return false;
  std::string directory(program, length);
  directory.erase(directory.find_last_of('/'));
  if (chdir(directory.c_str()) != 0) return false;
  int result = editor.init();
  return chdir(previous) == 0 && result == 0;
}

void B3_MainScreenRepaint(benchmark::State& state) {
  const int faces = static_cast<int>(state.range(0));
  const int selectedShare = static_cast<int>(state.range(1));
  BITMAP* screenBitmap = create_bitmap(Consts::SCR_W, Consts::SCR_H);
  BITMAP* previousScreen = screen;
  screen = screenBitmap;

  static Editor* editor = nullptr;  // its screens' elements live for the process
  if (!editor) {
    editor = new Editor();
    if (!initEditorInRunDirectory(*editor)) {
      state.SkipWithError("the editor could not start (data/ missing?)");
      screen = previousScreen;
      destroy_bitmap(screenBitmap);
      return;
    }
  }
  editor->prepareForNewObject();
  Object3D& object = editor->getObject();
  object = bench::sphereOfFaces(faces, 555, bench::FLAT, false);
  for (int f = 0; f < object.getFaceCount(); f += 3) object.getFace(f)->setGouraud(true);
  for (int view = 0; view < 3; ++view) editor->getEditWindow(view).setZoom(ZOOM);
  for (int f = 5; f < object.getFaceCount(); f += 10) EdUtils::hideFace(f);
  for (int i = 5; i < object.getVertexCount(); i += 10) EdUtils::hideVertex(i);
  const int selectedVertices = object.getVertexCount() * selectedShare / 100;
  for (int i = 0; i < selectedVertices; ++i) editor->selectVertex(i);
  editor->selectFaceFromVertices();

  // The reference: its own bitmaps, one bare picture per view.
  IndexList hiddenFaces, hiddenVertices;
  for (int32_t f : EdUtils::getHiddenFaces()) hiddenFaces.add(f);
  for (int32_t i : EdUtils::getHiddenVertices()) hiddenVertices.add(i);
  const IndexList& selectedV = Editor::selectedVertices_table;
  const IndexList& selectedF = Editor::selectedFaces_table;
  BITMAP* views[4];
  for (BITMAP*& view : views) view = create_bitmap(384, 384);
  BITMAP* buffer = create_bitmap(Consts::SCR_W, Consts::SCR_H);
  BITMAP* referenceScreen = create_bitmap(Consts::SCR_W, Consts::SCR_H);
  ZBUFFER* zbuffer = create_zbuffer(views[3]);
  reference::BareOrthographic orthographic[3];
  EditWindow decorations[3];
  for (int view = 0; view < 3; ++view) {
    const EditWindow& source = editor->getEditWindow(view);
    decorations[view].setBitmap(views[view]);
    decorations[view].setZoom(source.getZoom());
    decorations[view].setGridStatus(source.getGridStatus());
    decorations[view].setGridStep(static_cast<int>(source.getGridStep()));
    orthographic[view].build(object, decorations[view], view, hiddenFaces, hiddenVertices,
                             selectedV, selectedF);
  }
  reference::BarePerspective perspective;
  perspective.build(object, reference::BarePerspective::Settings(), 384, 384, nullptr, hiddenFaces,
                    hiddenVertices, selectedV, selectedF);
  PerspectWindow perspectiveAxes;
  perspectiveAxes.setBuffer(views[3]);
  perspectiveAxes.setRotation(-20, 15, 0);
  editor->getPerspectWindow().setBuffer(editor->getBitmap(Editor::BITMAP_PERSPECTIVE));

  const int background = Consts::COL_EDITOR_BG.allC();
  BITMAP* panel = editor->getBitmap(Editor::BITMAP_TOOLBAR);
  auto reference = [&] {
    for (int view = 0; view < 3; ++view) {
      clear_to_color(views[view], background);
      decorations[view].drawAxis();
      orthographic[view].draw(views[view], reference::DIRECT);
      decorations[view].drawCursor(editor->getCursor(), view);
      decorations[view].drawButtons();
    }
    clear_to_color(views[3], background);
    perspectiveAxes.drawAxis();
    perspective.draw(views[3], zbuffer, reference::DIRECT);
    blit(panel, buffer, 0, 0, 768, 0, Consts::SCR_W - 768, Consts::SCR_H);
    const int origins[4][2] = {{0, 0}, {384, 0}, {0, 384}, {384, 384}};
    for (int view = 0; view < 4; ++view) {
      blit(views[view], buffer, 0, 0, origins[view][0], origins[view][1], 384, 384);
    }
    blit(buffer, referenceScreen, 0, 0, 0, 0, Consts::SCR_W, Consts::SCR_H);
  };
  bench::sideBySide(
      state, [&] { editor->redrawMainScreen(); }, reference);
  state.counters["faces_selected"] = selectedF.size();

  perspectiveAxes.cleanup();
  editor->getPerspectWindow().setBuffer(editor->getBitmap(Editor::BITMAP_PERSPECTIVE));
  destroy_zbuffer(zbuffer);
  for (BITMAP* view : views) destroy_bitmap(view);
  destroy_bitmap(buffer);
  destroy_bitmap(referenceScreen);
  editor->prepareForNewObject();
  screen = previousScreen;
  destroy_bitmap(screenBitmap);
}

}  // namespace

BENCHMARK(B3_MainScreenRepaint)
    ->ArgNames({"faces", "selected_%"})
    ->ArgsProduct({{10000, 100000}, {0, 50}})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
