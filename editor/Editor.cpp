// The editor's lifecycle, loop, painting, dispatch and the handlers of its own screens.
#include "editor/Editor.h"

#include <allegro.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "app/Consts.h"
#include "app/EdUtils.h"
#include "editor/SelectionBox.h"
#include "editor/VertexTransforms.h"
#include "gui/FileSelector.h"
#include "gui/GUI_Alert.h"
#include "gui/GUI_Area.h"
#include "gui/GUI_Dialog.h"
#include "interchange/ObjFile.h"
#include "interchange/ObjTextureLink.h"
#include "textures/BitmapFile.h"

// One path buffer shared by every Editor: the file selectors are handed it, and after a selection
// the handlers read the chosen path from it, so it holds the last file picked.
char Editor::defaultPath[4096] = "C:\\";
// The selection tables are static, so the views' redraws and every handler work on one selection;
// prepareForNewObject, proc_loadObject and proc_newObject empty both.
IndexList Editor::selectedVertices_table;
IndexList Editor::selectedFaces_table;

namespace {

// The file selectors show object files and OBJ files; either is read by its extension.
const char* const OBJECT_EXTENSIONS = "POB;OBJ";

// Screen origins of the three orthographic views' bitmaps, and the centres the pointer returns
// to after a transform: the button row uses the centre of the view's bitmap, the view keys the
// centre of its area, which starts two pixels further left (front) or up (side).
const struct {
  // Subtracting x and y from the pointer gives window-relative coordinates: a pointer at (500,
  // 100) over the front view becomes (116, 100).
  int x, y;
  int bitmapCentreX, bitmapCentreY;
  // The area centre differs from the bitmap centre by two pixels on one axis only: the front view
  // returns to 573 rather than 575 in x, the side view to 573 rather than 575 in y.
  int areaCentreX, areaCentreY;
} VIEW_PLACES[3] = {
    {0, 0, 191, 191, 191, 191}, {384, 0, 575, 191, 573, 191}, {0, 384, 191, 575, 191, 573}};

// The orthographic view an operation works in: 0 top, 1 front, and the side view for any
// other type.
int orthographicView(int viewType) { return (viewType == 0 || viewType == 1) ? viewType : 2; }

// Where the tool panel begins on the main screen; it runs to the screen's right edge.
const int PANEL_X = 768;

// The colour of the main and preferences screens' texts.
int white() { return makecol(255, 255, 255); }

}  // namespace

// [LIFECYCLE] ------------------------------------------------------------------------------

int Editor::init() {
  // The order of the bitmaps matters: the first three become the top, front and side views'
  // bitmaps below, and redrawMainScreen blits bitmaps[0..3] to the four quadrants in that order.
  for (int i = 0; i < 4; ++i)
    bitmaps.push_back(create_bitmap(Consts::EDITWIN_W, Consts::EDITWIN_H));
  // The screen-sized back buffer that each screen is composed into before a single blit to the
  // screen.
  bitmaps.push_back(create_bitmap(Consts::SCR_W, Consts::SCR_H));
  bitmaps.push_back(loadBitmapFile("data/toolbar.bmp", false, nullptr));
  // Any bitmap that could not be made or loaded gives -1 before the dialogs or the button images
  // are made; the codes are -1, -3 and -4 by stage and 0 on success.
  for (BITMAP* bitmap : bitmaps) {
    if (!bitmap) return -1;
  }
  if (dialogs.init()) return -3;
  if (EditWindow::init()) return -4;

  // Each view starts with the grid shown at a step of 20 and points at the one shared object; its
  // zoom and focus are set later by prepareForNewObject.
  for (int i = 0; i < 3; ++i) {
    editWindows[i].setBitmap(bitmaps[i]);
    editWindows[i].setGridStatus(true);
    editWindows[i].setGridStep(20);
    editWindows[i].setObject(&object);
  }
  perspWindow.setBuffer(bitmaps[BITMAP_PERSPECTIVE]);
  perspWindow.setObject(&object);
  perspWindow.setRotation(-20, 15, 0);

  // perspUpdate lets the perspective view repaint; beginTransform may turn it off for the length
  // of a transform and endTransform turns it back on.
  perspUpdate = true;
  Consts::init();
  texManager.init();
  texAdjuster.init();
  helpViewer.init();
  // Runs last, after the textures and help are ready: the object starts empty, each view focused
  // on (0, 0) at zoom 500 and the cursor at the origin.
  prepareForNewObject();
  return 0;
}

// Each slot is set to null after its bitmap is destroyed, so a second cleanup finds nothing left
// to destroy.
void Editor::cleanup() {
  for (BITMAP*& bitmap : bitmaps) {
    if (bitmap) destroy_bitmap(bitmap);
    bitmap = nullptr;
  }
  // The panel snapshot is made lazily by keepDialogPanel; clearing dialogPanelKept makes
  // redrawMainScreen fall back to the toolbar image.
  if (dialogPanel) destroy_bitmap(dialogPanel);
  dialogPanel = nullptr;
  dialogPanelKept = false;
  EditWindow::cleanup();
  perspWindow.cleanup();
  Consts::cleanup();
  texManager.cleanup();
  texAdjuster.cleanup();
  helpViewer.cleanup();
  dialogs.clear();
}

void Editor::setDefaultPath(const std::string& path) {
  std::strncpy(defaultPath, path.c_str(), sizeof defaultPath - 1);
  // strncpy copies at most 4095 bytes and leaves no terminator when the path is that long or
  // longer, so the last byte is set by hand.
  defaultPath[sizeof defaultPath - 1] = '\0';
}

// Resets selection, hidden sets, object, views and cursor without asking anything; unlike
// proc_newObject it leaves the perspective camera's focus and the texture set as they are.
void Editor::prepareForNewObject() {
  selectedFaces_table.clear();
  selectedVertices_table.clear();
  EdUtils::clearHiddenVertices();
  EdUtils::clearHiddenFaces();
  object.clearObject();
  for (EditWindow& view : editWindows) {
    view.setFocusPoint(0, 0);
    view.setZoom(500);
  }
  perspWindow.setRotation(-20, 15, 0);
  perspWindow.setDistance(1000);
  cursor.setPosition(0, 0, 0);
}

// The file is read into a local object first, so a failed read leaves the edited object untouched;
// on success recoveredFrom keeps the path, which run uses to mark the history unsaved and to start
// the recovery session.
bool Editor::openRecoveryCopy(const std::string& path) {
  Object3D recovered;
  if (recovered.load(path) != Object3D::LOAD_OK) return false;
  object = std::move(recovered);
  recoveredFrom = path;
  message = "Recovered work: not saved yet";
  return true;
}

void Editor::setTransformInput(TransformInput* transformInput) {
  // A null argument falls back to the Allegro input, so input is non-null after this call.
  input = transformInput ? transformInput : &allegroInput;
}

void Editor::pollRecovery() {
  // Milliseconds from the steady clock; lastInput.time is the last moment the user was busy, so
  // now - lastInput.time is the idle time handed to recovery.poll.
  long now = static_cast<long>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                   std::chrono::steady_clock::now().time_since_epoch())
                                   .count());
  // Any movement, button or key held counts as the user at work.
  bool busy = mouse_x != lastInput.x || mouse_y != lastInput.y || mouse_b != 0;
  // The scan stops at the first held key, and scancode 0 is skipped.
  for (int scancode = 1; scancode < KEY_MAX && !busy; ++scancode) busy = key[scancode] != 0;
  if (busy) {
    lastInput = {mouse_x, mouse_y, now};
  }
  // The failure report goes out only for the first FAILED result of a session: any other result,
  // or a failure already reported, returns here.
  if (recovery.poll(now, object, history.getStateId(), history.isModified(),
                    now - lastInput.time) != RecoveryCopy::FAILED ||
      recoveryFailureReported) {
    return;
  }
  // Once a session: the copy is tried again every interval without a word.
  recoveryFailureReported = true;
  // The message shows on the next main-screen repaint and is cleared by redrawScreen after it.
  message = "The recovery copy could not be written";
  std::fprintf(stderr, "quadrimesh: cannot write the recovery copy %s\n",
               recovery.getPath().c_str());
}

// Runs one editing session: it loads the file if one is named, starts the history and the recovery
// copy, then loops painting the current screen, running its dialog and dispatching the chosen
// element until a handler sets quit; on leaving it tears the session down so a later run starts
// fresh.
void Editor::run(const std::string& filename) {
  if (Consts::mouse_sprite) {
    set_mouse_sprite(Consts::mouse_sprite);
    set_mouse_sprite_focus(7, 7);
  }
  // A failed load is not reported here: the caller chose the file.
  if (!filename.empty()) object.load(filename);
  // The history starts with the object as it came; recovered work counts as unsaved.
  history.clear();
  // recoveredFrom is set only by openRecoveryCopy, so a session that recovered nothing starts as
  // saved.
  if (recoveredFrom.empty()) {
    history.markSaved();
  } else {
    history.markUnsaved();
  }
  recovery.startSession(recoveredFrom);
  recoveryFailureReported = false;
  // pollRecovery runs while a dialog waits for input; the lambda holds this, so it is removed
  // again before run returns.
  GUI_Dialog::setIdleFunction([this] { pollRecovery(); });
  show_mouse(screen);
  quit = false;
  currentScreen = Dialogs::SCREEN_MAIN;
  // In view mode the session opens straight into the full-screen view, and proc_backToNormalView
  // sets quit in that mode, so leaving full screen ends the session.
  if (editingMode == MODE_VIEW) proc_goToFullscreenView();
  while (!quit) {
    // Keys pressed while a handler ran are dropped so the next dialog does not act on them.
    clear_keybuf();
    forgetDialogPanel();  // the dialog draws its elements over this repaint
    redrawScreen();
    int index = dialogs.doDialog(currentScreen);
    // Called right after the dialog returns and before the handler can change currentScreen, while
    // the screen still shows the dialog's elements.
    keepDialogPanel();
    handleDialogAction(index);
  }
  GUI_Dialog::setIdleFunction(nullptr);
  recovery.discard();
  history.clear();
  recoveredFrom.clear();
  set_mouse_sprite(nullptr);
  set_mouse_sprite_focus(0, 0);
}

// [PAINTING] -------------------------------------------------------------------------------

void Editor::redrawScreen() {
  // The pointer is taken off the screen before any blit to it; nothing in this method shows it
  // again.
  show_mouse(nullptr);
  switch (currentScreen) {
    case Dialogs::SCREEN_MAIN:
      redrawMainScreen();
      break;
    case Dialogs::SCREEN_FACEPROP:
      redrawFacePropScreen();
      break;
    case Dialogs::SCREEN_PREFERENCES:
      redrawPreferencesScreen();
      break;
    // After proc_goToFullscreenView the perspective view draws into the back buffer, so its redraw
    // lands there and is blitted whole.
    case Dialogs::SCREEN_FULLSCREEN:
      redrawPerspectWindow();
      blit(bitmaps[BITMAP_BUFFER], screen, 0, 0, 0, 0, Consts::SCR_W, Consts::SCR_H);
      break;
    default:
      break;  // the pop-up menus are drawn over the last main screen
  }
  // A message lasts one repaint: text a handler sets appears on the next main-screen paint and is
  // gone after any screen has been painted.
  message.clear();
}

void Editor::redrawTopWindow() {
  editWindows[0].redraw(0, cursor, selectedVertices_table, selectedFaces_table);
}

void Editor::redrawFrontWindow() {
  editWindows[1].redraw(1, cursor, selectedVertices_table, selectedFaces_table);
}

void Editor::redrawSideWindow() {
  editWindows[2].redraw(2, cursor, selectedVertices_table, selectedFaces_table);
}

void Editor::redrawPerspectWindow() {
  // During a transform with the preview off the view keeps its last image.
  if (!perspUpdate) return;
  // The texture table is rebuilt from the manager on each redraw, so table index i is the
  // manager's texture i and textures loaded or cleared between frames show at once.
  perspWindow.clearTextureTable();
  for (int i = 0; i < texManager.getTextureCount(); ++i) {
    perspWindow.appendTextureTable(texManager.getTexture(i)->getBitmap());
  }
  perspWindow.redraw(selectedVertices_table, selectedFaces_table);
}

void Editor::redrawMainScreen() {
  BITMAP* buffer = bitmaps[BITMAP_BUFFER];
  redrawTopWindow();
  redrawFrontWindow();
  redrawSideWindow();
  // redrawPerspectWindow checks perspUpdate itself as well; during a transform with the preview
  // off the fourth quadrant keeps its last image.
  if (perspUpdate) redrawPerspectWindow();

  // The kept snapshot holds the elements as the main dialog last drew them; without it the bare
  // toolbar image is used.
  BITMAP* panel = dialogPanelKept ? dialogPanel : bitmaps[BITMAP_TOOLBAR];
  blit(panel, buffer, 0, 0, PANEL_X, 0, Consts::SCR_W - PANEL_X, Consts::SCR_H);
  // Each quadrant is 384 pixels square; bitmaps[2], the side view, goes to (0, 384), matching
  // VIEW_PLACES[2].
  const int origins[4][2] = {{0, 0}, {384, 0}, {0, 384}, {384, 384}};
  for (int i = 0; i < 4; ++i) {
    blit(bitmaps[i], buffer, 0, 0, origins[i][0], origins[i][1], 384, 384);
  }
  int separator = makecol(255, 255, 0);
  // The yellow lines at x 384 and y 384 run from 0 to 768 and are drawn after the quadrant blits
  // so they stay on top of the seams.
  vline(buffer, 384, 0, 768, separator);
  hline(buffer, 0, 384, 768, separator);

  if (!message.empty()) {
    // x 576 is the middle of the right-hand column of quadrants (384 + 192), y 387 just below the
    // horizontal separator.
    textout_centre_ex(buffer, font, message.c_str(), 576, 387, white(), makecol(0, 0, 0));
  }

  char line[64];
  int vertices = object.getVertexCount(), faces = object.getFaceCount();
  // Visible over total: 10 vertices with 3 hidden print as "Vertices: 7/10".
  std::snprintf(line, sizeof line, "Vertices: %d/%d", vertices - EdUtils::getHiddenVerticesCount(),
                vertices);
  textout_ex(buffer, font, line, 772, 650, white(), -1);
  std::snprintf(line, sizeof line, "Faces: %d/%d", faces - EdUtils::getHiddenFacesCount(), faces);
  textout_ex(buffer, font, line, 772, 662, white(), -1);
  std::snprintf(line, sizeof line, "Sel. vertices: %d", selectedVertices_table.size());
  textout_ex(buffer, font, line, 772, 674, white(), -1);
  std::snprintf(line, sizeof line, "Sel. faces: %d", selectedFaces_table.size());
  textout_ex(buffer, font, line, 772, 686, white(), -1);

  const struct {
    int lineY, textY;
    const char* heading;
  } headings[] = {{10, 12, "Vertex operations"},
                  {80, 82, "Face operations"},
                  {200, 202, "Object operations"},
                  {330, 332, "Texture operations"},
                  {430, 433, "Predefined shapes"}};
  // Each heading is a grey line from x 772 to 1012 with its title centred at 892, the midpoint of
  // those two.
  for (const auto& heading : headings) {
    hline(buffer, 772, heading.lineY, 1012, makecol(180, 180, 180));
    textout_centre_ex(buffer, font, heading.heading, 892, heading.textY, makecol(230, 230, 180),
                      -1);
  }
  // One blit of the whole buffer, so the screen never shows a half-composed frame.
  blit(buffer, screen, 0, 0, 0, 0, Consts::SCR_W, Consts::SCR_H);
}

// Keeps a copy of the main dialog's element pixels so the next repaint of the main screen shows
// the panel as the dialog left it rather than the bare toolbar.
void Editor::keepDialogPanel() {
  dialogPanelKept = false;
  // The pop-up menus are drawn over the main screen, whose panel stays as its dialog drew it.
  if (currentScreen != Dialogs::SCREEN_MAIN && currentScreen != Dialogs::SCREEN_FLIP &&
      currentScreen != Dialogs::SCREEN_CIRCLE) {
    return;
  }
  // The main dialog is used even when a pop-up menu is current, since the pop-ups are drawn over
  // the main panel.
  GUI_Dialog* dialog = dialogs.getDialog(Dialogs::SCREEN_MAIN);
  const int width = Consts::SCR_W - PANEL_X, height = Consts::SCR_H;
  // Made once on first need and reused; if it cannot be made, dialogPanelKept stays false and the
  // toolbar image is used.
  if (!dialogPanel) dialogPanel = create_bitmap(width, height);
  if (!dialogPanel || !dialog || !screen || !bitmaps[BITMAP_TOOLBAR]) return;
  // Only the elements come from the screen: the counters and headings are painted afresh.
  blit(bitmaps[BITMAP_TOOLBAR], dialogPanel, 0, 0, 0, 0, width, height);
  // The pointer is hidden while pixels are copied off the screen so it is not copied into the
  // panel.
  scare_mouse();
  const DIALOG* entries = dialog->getAllegroDialog();
  // The entries end at the first one with no proc, or after OBJECTS_PER_DIALOG entries.
  for (int i = 0; i < GUI_Dialog::OBJECTS_PER_DIALOG && entries[i].proc; ++i) {
    const DIALOG& entry = entries[i];
    if (entry.flags & D_HIDDEN) continue;
    // Each element is clipped to the panel: an element at x 700, width 100, gives left 768 and
    // right 800, copied to the panel's x 0 to 32.
    int left = std::max(entry.x, PANEL_X), right = std::min(entry.x + entry.w, PANEL_X + width);
    int top = std::max(entry.y, 0), bottom = std::min(entry.y + entry.h, height);
    if (left < right && top < bottom) {
      blit(screen, dialogPanel, left, top, left - PANEL_X, top, right - left, bottom - top);
    }
  }
  unscare_mouse();
  // Set only after a full copy; every early return leaves the false set at the top.
  dialogPanelKept = true;
}

void Editor::redrawPreferencesScreen() {
  BITMAP* buffer = bitmaps[BITMAP_BUFFER];
  // Only the rectangle from 30, 30 to 780, 500 is repainted; the rest of the buffer keeps what the
  // last screen left there.
  rectfill(buffer, 30, 30, 780, 500, makecol(64, 64, 64));
  rect(buffer, 40, 40, 770, 490, makecol(200, 200, 0));
  textout_centre_ex(buffer, font, "Preferences", 415, 60, white(), -1);
  blit(buffer, screen, 0, 0, 0, 0, Consts::SCR_W, Consts::SCR_H);
}

// Dispatch -----------------------------------------------------------------------------------

void Editor::handleDialogAction(int index) {
  using Handler = void (*)(Editor&);
  // `action` names the history step of a command that changes the object; null for the
  // rest (selection, views, screens), and for the views' areas, whose handlers record the
  // transforms themselves.
  struct Route {
    // Compared with currentScreen as a plain number; a route matches only when both screen and
    // element ID match, so one ID such as closebutton runs different handlers on different
    // screens.
    int screen;
    const char* id;
    const char* action;
    Handler handler;
  };
  // Built once; the search below stops at the first route that matches.
  static const Route routes[] = {
      {0, "exitbutton", nullptr, [](Editor& e) { e.proc_exitButton(); }},
      {0, "addvertex", "add vertex", [](Editor& e) { e.proc_addVertex(); }},
      {0, "key_addvertex", "add vertex", [](Editor& e) { e.proc_addVertex(); }},
      {0, "delvertex", "delete vertices", [](Editor& e) { e.proc_delVertex(); }},
      {0, "makeface", "make face", [](Editor& e) { e.proc_makeFace(); }},
      {0, "key_makeface", "make face", [](Editor& e) { e.proc_makeFace(); }},
      {0, "delface", "delete faces", [](Editor& e) { e.proc_delFace(); }},
      {0, "centerobject", "centre object", [](Editor& e) { e.proc_centerObject(); }},
      {0, "faceproperties", nullptr, [](Editor& e) { e.proc_openFaceProp(); }},
      {0, "key_faceprop", nullptr, [](Editor& e) { e.proc_openFaceProp(); }},
      {0, "invertnormal", "invert normals", [](Editor& e) { e.proc_invertNormal(false); }},
      {0, "key_invnormal", "invert normals", [](Editor& e) { e.proc_invertNormal(false); }},
      {0, "loadbutton", "load", [](Editor& e) { e.proc_loadObject(); }},
      {0, "savebutton", nullptr, [](Editor& e) { e.proc_saveObject(); }},
      {0, "area1", nullptr, [](Editor& e) { e.proc_editWindow_top(); }},
      {0, "area2", nullptr, [](Editor& e) { e.proc_editWindow_front(); }},
      {0, "area3", nullptr, [](Editor& e) { e.proc_editWindow_side(); }},
      {0, "area4", nullptr, [](Editor& e) { e.proc_perspWindow(); }},
      {0, "prefsbutton", nullptr, [](Editor& e) { e.proc_openPreferences(); }},
      {0, "texturesbutton", nullptr, [](Editor& e) { e.proc_openTexturesDialog(); }},
      {0, "destroybutton", "clear", [](Editor& e) { e.proc_newObject(); }},
      {0, "flipbutton", nullptr, [](Editor& e) { e.proc_flipObjectMenu(); }},
      {0, "helpbutton", nullptr, [](Editor& e) { e.proc_helpButton(); }},
      {0, "twistbutton1", "twist", [](Editor& e) { e.proc_twistFace(1, 2); }},
      {0, "twistbutton2", "twist", [](Editor& e) { e.proc_twistFace(2, 3); }},
      {0, "key_delete", "delete", [](Editor& e) { e.proc_deleteFacesOrVertices(); }},
      {0, "key_camera", nullptr, [](Editor& e) { e.proc_setCamFocus(); }},
      {0, "pre_circlebutton", nullptr, [](Editor& e) { e.proc_circleButton(); }},
      {0, "key_fullscreen", nullptr, [](Editor& e) { e.proc_goToFullscreenView(); }},
      {0, "importobject", "import", [](Editor& e) { e.proc_importObject(); }},
      {0, "key_hide", "hide or show", [](Editor& e) { e.proc_hideFacesAndVertices(); }},
      {0, "key_unselect", nullptr, [](Editor& e) { e.proc_unselectAll(); }},
      {0, "key_undo", nullptr, [](Editor& e) { e.proc_undo(); }},
      {0, "key_redo", nullptr, [](Editor& e) { e.proc_redo(); }},
      {0, "key_redo_shift", nullptr, [](Editor& e) { e.proc_redo(); }},
      {1, "closebutton", "face properties", [](Editor& e) { e.proc_closeFaceProp(); }},
      {1, "editnormals", "invert normals", [](Editor& e) { e.proc_invertNormal(true); }},
      {1, "facecolorbutton", "face colour", [](Editor& e) { e.proc_faceColor(); }},
      {1, "texturebutton", "texture", [](Editor& e) { e.proc_setFaceTexture(); }},
      {1, "rotate2", "rotate texture", [](Editor& e) { e.proc_rotateTexture2(); }},
      {1, "rotatetexture", "rotate texture", [](Editor& e) { e.proc_rotateTexture(); }},
      {1, "helpbutton", nullptr,
       [](Editor& e) { e.helpViewer.showPage(HelpViewer::PAGE_FACEPROPERTIES); }},
      {1, "area6", "corner colour", [](Editor& e) { e.proc_facePreviewArea(); }},
      {1, "texturecoords", "texture coordinates",
       [](Editor& e) { e.proc_adjustTextureCoordinates(); }},
      {1, "tiletexbutton", "tile texture", [](Editor& e) { e.proc_tileTexture(); }},
      {3, "closebutton", nullptr, [](Editor& e) { e.proc_closePreferences(); }},
      {5, "area5", nullptr, [](Editor& e) { e.proc_perspWindow(); }},
      {5, "key_backtonormal", nullptr, [](Editor& e) { e.proc_backToNormalView(); }},
      {5, "key_unselect", nullptr, [](Editor& e) { e.proc_unselectAll(); }},
      {5, "key_makeface", "make face", [](Editor& e) { e.proc_makeFace(); }},
      {5, "key_delete", "delete", [](Editor& e) { e.proc_deleteFacesOrVertices(); }},
      {5, "key_faceprop", nullptr, [](Editor& e) { e.proc_openFaceProp(); }},
      {5, "key_hide", "hide or show", [](Editor& e) { e.proc_hideFacesAndVertices(); }},
      {5, "key_invnormal", "invert normals", [](Editor& e) { e.proc_invertNormal(false); }},
      {5, "key_undo", nullptr, [](Editor& e) { e.proc_undo(); }},
      {5, "key_redo", nullptr, [](Editor& e) { e.proc_redo(); }},
      {5, "key_redo_shift", nullptr, [](Editor& e) { e.proc_redo(); }},
      {6, "flipxbutton", "flip", [](Editor& e) { e.proc_flipAxisX(); }},
      {6, "flipybutton", "flip", [](Editor& e) { e.proc_flipAxisY(); }},
      {6, "flipzbutton", "flip", [](Editor& e) { e.proc_flipAxisZ(); }},
      {6, "cancelbutton", nullptr, [](Editor& e) { e.proc_cancelFlip(); }},
      {7, "cancelbutton", nullptr, [](Editor& e) { e.proc_cancelInsertCircle(); }},
      {7, "topviewb", "circle", [](Editor& e) { e.proc_insertCircleTop(); }},
      {7, "frontviewb", "circle", [](Editor& e) { e.proc_insertCircleFront(); }},
      {7, "sideviewb", "circle", [](Editor& e) { e.proc_insertCircleSide(); }},
  };
  std::string id = dialogs.getElementID(currentScreen, index);
  // An element with no ID gives an empty string and nothing is dispatched, so the loop only
  // repaints.
  if (id.empty()) return;  // Esc: only a repaint
  for (const Route& route : routes) {
    if (route.screen == currentScreen && id == route.id) {
      if (route.action) {
        // The route lives in the static table, so capturing it by reference outlives the call; the
        // handler runs between history.begin and history.end under the route's name.
        recordAction(route.action, [this, &route] { route.handler(*this); });
      } else {
        route.handler(*this);
      }
      return;
    }
  }
}

// [HANDLERS] of the main screen ------------------------------------------------------------

void Editor::showAlert(const std::string& text) {
  // A message that names a file and a line can run long; the box never outgrows the screen.
  const std::size_t longest = 120;
  // A 200-character message becomes its first 117 characters plus "...", 120 in all.
  GUI_Alert alertBox(text.size() > longest ? text.substr(0, longest - 3) + "..." : text);
  alertBox.show();
}

void Editor::proc_exitButton() {
  // alert returns 1 for the first button, "Yes"; any other answer leaves the editor running.
  if (alert("Really want to exit?", "(make sure you have saved your work)", nullptr, "Yes", "No", 0,
            0) != 1) {
    return;
  }
  quit = true;
  // Only standalone mode empties the texture set on exit; other modes keep it.
  if (editingMode == MODE_STANDALONE) texManager.clear();
}

bool Editor::readObjectFile(const std::string& path, Object3D& into, std::string& error) {
  // For a non-OBJ file success is a load result of 0 and error stays empty, so callers show their
  // own generic message.
  if (!ObjFile::hasObjExtension(path)) return into.load(path) == 0;
  // An OBJ names its own bitmaps; the ones the set lacks join it.
  return ObjTextureLink::importObject(path, texManager, into, error);
}

void Editor::proc_loadObject() {
  if (editingMode == MODE_PROJECT) {
    showAlert("Loading is disabled in projectmode!");
    return;
  }
  if (!FileSelector::select("Load object. Select Object to open", defaultPath, OBJECT_EXTENSIONS)) {
    return;
  }
  EdUtils::setDefaultPath(defaultPath);
  // Read aside first: a file that turns out not to be an object leaves the edited object, its
  // selection and hidden sets as they were, instead of an empty object the selection no
  // longer fits.
  Object3D loaded;
  std::string error;
  if (!readObjectFile(defaultPath, loaded, error)) {
    showAlert(error.empty() ? "Loading failed !" : error);
    return;
  }
  // Only after the file was read is the edited object replaced; the history is marked saved
  // because the object now matches the file just read.
  loaded.clone(&object);
  history.markSaved();
  selectedFaces_table.clear();
  selectedVertices_table.clear();
  EdUtils::clearHiddenVertices();
  EdUtils::clearHiddenFaces();

  bool textured = false;
  // The scan stops at the first face whose texture is not -1.
  for (int i = 0; i < object.getFaceCount() && !textured; ++i) {
    textured = object.getFace(i)->getTexture() != -1;
  }
  // Asked only when a face is textured and the set is empty; alert returns 1 for "Yes".
  if (textured && texManager.getTextureCount() == 0 &&
      alert("The object has textured faces but no textures have been loaded.",
            "Do you want to load the textureset now?",
            "Click 'No' to view the object without textures", "Yes", "No", 0, 0) == 1) {
    texManager.loadTextureSet_proc();
  }
}

void Editor::proc_saveObject() {
  bool saved;
  if (editingMode == MODE_PROJECT) {
    // Project mode writes to the locked file without a selector; save returns 0 on success.
    saved = object.save(lockedFilename) == 0;
    showAlert(saved ? "Object have been saved" : "Saving failed!");
  } else {
    if (!FileSelector::select("Save object. Please enter filename.", defaultPath,
                              OBJECT_EXTENSIONS)) {
      return;
    }
    EdUtils::setDefaultPath(defaultPath);
    if (ObjFile::hasObjExtension(defaultPath)) {
      // An export for other programs keeps less than the object file: the work stays unsaved.
      exportObjFile(defaultPath);
      return;
    }
    saved = object.save(defaultPath) == 0;
    if (!saved) showAlert("Saving failed !");
  }
  // Once the object is on disk the recovery copy is no longer needed and is discarded.
  if (saved) {
    history.markSaved();
    recovery.discard();
  }
}

void Editor::exportObjFile(const std::string& path) {
  // OBJ and MTL for other programs, with the bitmaps the faces use copied beside them.
  std::string error;
  std::vector<std::string> notes;
  // Three outcomes are reported: nothing written, written without a copied bitmap (with the reason
  // in error), or written with notes, one note for each face left in its flat colour.
  int result = ObjTextureLink::exportObject(object, texManager, path, error, &notes);
  if (result == ObjTextureLink::EXPORT_NOT_WRITTEN) {
    showAlert("Saving failed !");
  } else if (result == ObjTextureLink::EXPORT_TEXTURE_NOT_COPIED) {
    showAlert("Saved, but " + error);
  } else if (!notes.empty()) {
    // Three notes give "Saved; 3 faces show their flat colour: the texture is not in the set".
    showAlert("Saved; " + std::to_string(notes.size()) +
              (notes.size() == 1 ? " face shows its" : " faces show their") +
              " flat colour: the texture is not in the set");
  }
}

void Editor::proc_undo() {
  // An empty name means the history had nothing left to undo.
  std::string name = history.undo();
  message = name.empty() ? "Nothing to undo" : "Undo: " + name;
}

void Editor::proc_redo() {
  std::string name = history.redo();
  message = name.empty() ? "Nothing to redo" : "Redo: " + name;
}

void Editor::recordAction(const char* name, const std::function<void()>& action) {
  // A command whose action runs a transform, such as duplicate or extrude, reaches beginTransform
  // and its history.begin inside this one, before the end here.
  history.begin(name);
  action();
  history.end();
}

void Editor::proc_importObject() {
  if (!FileSelector::select("Select file to import...", defaultPath, OBJECT_EXTENSIONS)) return;
  Object3D imported;
  std::string error;
  if (!readObjectFile(defaultPath, imported, error)) {
    showAlert(error.empty() ? "Failed to import the object!" : error);
    return;
  }
  // The imported object is shifted by the cursor position so it lands at the 3D cursor.
  imported.translate(cursor.x(), cursor.y(), cursor.z());
  // Appends the vertices and faces without replacing anything already there.
  addObject(&imported);
}

// Unlike prepareForNewObject this also resets the camera focus and, outside project mode, asks
// whether to empty the texture set; it runs under the history step "clear".
void Editor::proc_newObject() {
  selectedFaces_table.clear();
  selectedVertices_table.clear();
  object.clearObject();
  for (EditWindow& view : editWindows) {
    view.setFocusPoint(0, 0);
    view.setZoom(500);
  }
  perspWindow.setDistance(1000);
  perspWindow.setRotation(-20, 15, 0);
  perspWindow.setCamFocus(0, 0, 0);
  cursor.setPosition(0, 0, 0);
  EdUtils::clearHiddenVertices();
  EdUtils::clearHiddenFaces();
  if (editingMode != MODE_PROJECT && alert("Do you want to clear the textures as well?", nullptr,
                                           nullptr, "Yes", "No", 0, 0) == 1) {
    texManager.clear();
  }
}

void Editor::proc_openPreferences() { currentScreen = Dialogs::SCREEN_PREFERENCES; }

void Editor::proc_closePreferences() {
  bool grid = dialogs.getCheckBoxStatus("check_showgrid");
  bool snap = dialogs.getCheckBoxStatus("check_snaptogrid");
  for (EditWindow& view : editWindows) view.setGridStatus(grid);
  for (EditWindow& view : editWindows) view.setSnapToGrid(snap);
  perspWindow.setBackfaceCulling(dialogs.getCheckBoxStatus("check_backface"));
  std::string gridValue = dialogs.getLineEditorData("gridvalue_ed");
  // An empty field leaves the step as it was; atoi gives 0 for text that is not a number, which
  // clamps to 1, and "500" becomes 200 with the field rewritten to match.
  if (!gridValue.empty()) {
    int step = std::atoi(gridValue.c_str());
    if (step < 1) {
      step = 1;
      dialogs.setLineEditorData("gridvalue_ed", "1");
    } else if (step > 200) {
      step = 200;
      dialogs.setLineEditorData("gridvalue_ed", "200");
    }
    for (EditWindow& view : editWindows) view.setGridStep(step);
  }
  perspWindow.setFullscreenEditing(dialogs.getCheckBoxStatus("check_fullscreenedit"));
  currentScreen = Dialogs::SCREEN_MAIN;
}

void Editor::proc_openTexturesDialog() { texManager.showManagerDialog(-1); }

void Editor::proc_flipObjectMenu() { currentScreen = Dialogs::SCREEN_FLIP; }

void Editor::proc_cancelFlip() { currentScreen = Dialogs::SCREEN_MAIN; }

void Editor::proc_circleButton() { currentScreen = Dialogs::SCREEN_CIRCLE; }

void Editor::proc_cancelInsertCircle() { currentScreen = Dialogs::SCREEN_MAIN; }

void Editor::proc_helpButton() { helpViewer.showPage(HelpViewer::PAGE_MAINSCREEN); }

void Editor::proc_goToFullscreenView() {
  perspWindow.setFullscreenMode(true);
  perspWindow.setBuffer(bitmaps[BITMAP_BUFFER]);
  // The dispatch table sends this screen's events to the full-screen routes.
  currentScreen = Dialogs::SCREEN_FULLSCREEN;
  // The key that opened the view must not close it at once.
  waitForKeyRelease(KEY_F12);
}

void Editor::proc_backToNormalView() {
  perspWindow.setFullscreenMode(false);
  perspWindow.setBuffer(bitmaps[BITMAP_PERSPECTIVE]);
  currentScreen = Dialogs::SCREEN_MAIN;
  if (editingMode == MODE_VIEW) quit = true;
  waitForKeyRelease(KEY_F12);
}

// Polls with 1 ms rests until the button is up.
void Editor::waitForMouseRelease(int button) {
  while (mouse_b & button) rest(1);
}

void Editor::waitForKeyRelease(int scancode) {
  while (key[scancode]) rest(1);
}

// [HANDLERS] face properties ----------------------------------------------------------------

void Editor::proc_openFaceProp() {
  faceProperties.open();
  currentScreen = Dialogs::SCREEN_FACEPROP;
}

void Editor::proc_closeFaceProp() {
  faceProperties.close();
  // Returns to the screen the properties were opened from, judged by the perspective view's
  // full-screen mode.
  currentScreen =
      perspWindow.getFullscreenMode() ? Dialogs::SCREEN_FULLSCREEN : Dialogs::SCREEN_MAIN;
}

// report shows an alert only for a non-empty result, so a handler that has nothing to say returns
// an empty string.
void Editor::proc_faceColor() { report(faceProperties.faceColor()); }
void Editor::proc_setFaceTexture() { faceProperties.setFaceTexture(); }
void Editor::proc_rotateTexture() { faceProperties.rotateTexture(); }
void Editor::proc_rotateTexture2() { faceProperties.rotateTexture2(); }
void Editor::proc_facePreviewArea() { faceProperties.facePreviewArea(); }
void Editor::proc_adjustTextureCoordinates() { report(faceProperties.adjustTextureCoordinates()); }
void Editor::proc_tileTexture() { report(faceProperties.tileTexture()); }

void Editor::redrawFacePropScreen() {
  // The panel covers part of the buffer; the rest keeps the screen it was opened from.
  faceProperties.redraw(bitmaps[BITMAP_BUFFER]);
  blit(bitmaps[BITMAP_BUFFER], screen, 0, 0, 0, 0, Consts::SCR_W, Consts::SCR_H);
}

// [HANDLERS] of the views -----------------------------------------------------------------

int Editor::clickedOnEditButtons(int view, int x, int y) {
  // The button row spans y 373 to 383 and each button is nine pixels wide: within(from) covers
  // from to from + 8, so x 55 falls on the zoom-in button at 51.
  if (y < 373 || y > 383) return -1;
  EditWindow& window = editWindows[view];
  auto within = [x](int from) { return x >= from && x <= from + 8; };
  if (within(11)) {
    window.setGridStatus(!window.getGridStatus());
    message = window.getGridStatus() ? "Grid ON" : "Grid OFF";
    return 0;
  }
  if (within(31)) {
    window.setSnapToGrid(!window.getSnapToGrid());
    message = window.getSnapToGrid() ? "Snap to grid ON" : "Snap to grid OFF";
    return 1;
  }
  if (within(51)) {
    window.setZoom(window.getZoom() / 2);
    message = "Zoomed in (numpad +)";
    return 2;
  }
  if (within(71)) {
    window.setZoom(window.getZoom() * 2);
    message = "Zoomed out (numpad -)";
    return 3;
  }
  if (within(91)) {
    // The pair follows each view's axis table: top shows x and z, front x and y, side z and y.
    const float pairs[3][2] = {
        {cursor.x(), cursor.z()}, {cursor.x(), cursor.y()}, {cursor.z(), cursor.y()}};
    window.setFocusPoint(pairs[view][0], pairs[view][1]);
    message = "Centered the view (left SHIFT + RMB)";
    return 7;
  }
  if (within(191)) {
    proc_unselectAll();
    message = "Cleared the selection of vertices/faces (U)";
    // The button is released before returning so the same press does not start a selection box.
    waitForMouseRelease(1);
    return 8;
  }
  // The transform buttons return 4, 5 and 6, and the number picks which transform runs below.
  const struct {
    int from;
    const char* text;
    int result;
  } transforms[] = {{131, "Move selected vertices (M)", 4},
                    {151, "Rotate selected vertices (R)", 5},
                    {171, "Scale selected vertices (S)", 6}};
  for (const auto& transform : transforms) {
    if (!within(transform.from)) continue;
    // The rotation is cleared so the view shows straight axes while the vertices follow the mouse.
    window.setRotation(0, 0, 0);
    message = transform.text;
    // The repaint shows the message before the loop starts; waiting for the release keeps the
    // press that chose the button from ending the transform, which ends on button 1.
    redrawScreen();
    waitForMouseRelease(1);
    if (transform.result == 4) moveSelectedVertices(view);
    if (transform.result == 5) rotateVertices(view);
    if (transform.result == 6) scaleVertices(view);
    // true picks the centre of the view's bitmap, as the buttons sit on the bitmap.
    moveMouseToViewCentre(view, true);
    return transform.result;
  }
  return -1;
}

GUI_Area* Editor::viewArea(int viewType) {
  // Any type other than 0 or 1 gives the side view's area.
  switch (viewType) {
    case 0:
      return dialogs.getTopWindowArea();
    case 1:
      return dialogs.getFrontWindowArea();
    default:
      return dialogs.getSideWindowArea();
  }
}

void Editor::moveMouseToViewCentre(int viewType, bool fromButtonRow) {
  // orthographicView sends type 3 and above to the side view's place.
  const auto& place = VIEW_PLACES[orthographicView(viewType)];
  if (fromButtonRow) {
    position_mouse(place.bitmapCentreX, place.bitmapCentreY);
  } else {
    position_mouse(place.areaCentreX, place.areaCentreY);
  }
}

void Editor::proc_editWindow_top() { handleEditWindow(0); }
void Editor::proc_editWindow_front() { handleEditWindow(1); }
void Editor::proc_editWindow_side() { handleEditWindow(2); }

// Reads the command the area's callback left in its record and writes 0 back before acting, then
// handles it with the pointer taken relative to this view's origin.
void Editor::handleEditWindow(int viewType) {
  GUI_Area* area = viewArea(viewType);
  GUI_Area::procdata data;
  area->getData(&data);
  int command = data.result;
  data.result = 0;
  area->setData(data);

  EditWindow& view = editWindows[viewType];
  int mouseX = mouse_x - VIEW_PLACES[viewType].x;
  int mouseY = mouse_y - VIEW_PLACES[viewType].y;
  // The angle the view's rotate keys turn: z in the top view, y in the others.
  auto turnView = [&view, viewType](float step) {
    float x, y, z;
    view.getRotation(&x, &y, &z);
    if (viewType == 0) {
      view.setRotation(x, y, z + step);
    } else {
      view.setRotation(x, y + step, z);
    }
  };

  switch (command) {
    case EditWindow::COMMAND_LEFT_CLICK:
      // -1 means the click was not on a button, and only then does a selection box start.
      if (clickedOnEditButtons(viewType, mouseX, mouseY) == -1) {
        runSelectionBox(viewType);
        redrawScreen();
      }
      waitForMouseRelease(1);
      break;
    case EditWindow::COMMAND_RIGHT_CLICK: {
      // The pointer's world position is read with the rotation cleared.
      view.setRotation(0, 0, 0);
      float worldX = view.getWorldX(mouseX), worldY = view.getWorldY(mouseY);
      // Left Shift recentres the view on the click; otherwise the snapped point moves the cursor
      // along the view's two axes and leaves the third as it was.
      if (key[KEY_LSHIFT]) {
        view.setFocusPoint(worldX, worldY);
      } else {
        view.getSnapToGridCoords(worldX, worldY, &worldX, &worldY);
        if (viewType == 0) {
          cursor.setX(worldX);
          cursor.setZ(worldY);
        } else if (viewType == 1) {
          cursor.setX(worldX);
          cursor.setY(worldY);
        } else {
          cursor.setZ(worldX);
          cursor.setY(worldY);
        }
      }
      redrawScreen();
      waitForMouseRelease(2);
      break;
    }
    case EditWindow::COMMAND_MOVE:
      view.setRotation(0, 0, 0);
      moveSelectedVertices(viewType);
      moveMouseToViewCentre(viewType, false);
      break;
    case EditWindow::COMMAND_ZOOM_IN:
      view.setZoom(view.getZoom() / 2);
      // Waiting for the release makes one key press zoom once.
      waitForKeyRelease(KEY_PLUS_PAD);
      break;
    case EditWindow::COMMAND_ZOOM_OUT:
      view.setZoom(view.getZoom() * 2);
      waitForKeyRelease(KEY_MINUS_PAD);
      break;
    case EditWindow::COMMAND_ROTATE_LEFT:
      // At 256 units to a turn a step of 16 is one sixteenth of a turn, 22.5 degrees.
      turnView(-16);
      break;
    case EditWindow::COMMAND_ROTATE_RIGHT:
      turnView(16);
      break;
    case EditWindow::COMMAND_DEFAULT_VIEW:
      view.setRotation(0, 0, 0);
      break;
    case EditWindow::COMMAND_HELP:
      helpViewer.showPage(HelpViewer::PAGE_EDITWINDOW);
      break;
    case EditWindow::COMMAND_ROTATE:
      view.setRotation(0, 0, 0);
      rotateVertices(viewType);
      moveMouseToViewCentre(viewType, false);
      break;
    case EditWindow::COMMAND_DUPLICATE:
      // The copy and its move form one history step, so Esc during the move cancels the copy as
      // well.
      recordAction("duplicate", [this, &view, viewType] {
        duplicateSelectedFaces();
        view.setRotation(0, 0, 0);
        moveSelectedVertices(viewType);
      });
      moveMouseToViewCentre(viewType, false);
      break;
    case EditWindow::COMMAND_SCALE:
      view.setRotation(0, 0, 0);
      scaleVertices(viewType);
      moveMouseToViewCentre(viewType, false);
      break;
    case EditWindow::COMMAND_EXTRUDE:
      // The extrusion and its move are recorded as one step under "extrude".
      recordAction("extrude", [this, viewType] { extrudeFace(viewType); });
      moveMouseToViewCentre(viewType, false);
      break;
    default:
      break;
  }
}

void Editor::proc_perspWindow() {
  bool fullscreen = perspWindow.getFullscreenMode();
  GUI_Area* area = fullscreen ? dialogs.getPerspectWindowArea2() : dialogs.getPerspectWindowArea();
  GUI_Area::procdata data;
  area->getData(&data);
  int command = data.result;
  data.result = 0;
  area->setData(data);

  switch (command) {
    case PerspectWindow::PERSPACTION_ROTATE: {
      int mx, my;
      get_mouse_mickeys(&mx, &my);  // forget the movement before the press
      bool changed = true;
      // Loops while the right button is held, painting a frame only when the previous drag changed
      // the view.
      while (mouse_b & 2) {
        if (changed) {
          redrawPerspectWindow();
          if (fullscreen) {
            blit(bitmaps[BITMAP_BUFFER], screen, 0, 0, 0, 0, Consts::SCR_W, Consts::SCR_H);
          } else {
            // The inner 383 by 383 pixels go to (385, 385), so the separator lines at 384 stay
            // untouched.
            blit(bitmaps[BITMAP_PERSPECTIVE], screen, 1, 1, 385, 385, 383, 383);
          }
        }
        get_mouse_mickeys(&mx, &my);
        changed = perspWindow.applyDrag(mx, my, key[KEY_LSHIFT], key[KEY_LCONTROL]);
        // Nothing moved: give the core back instead of painting the same frame again.
        if (!changed) rest(1);
      }
      break;
    }
    case PerspectWindow::PERSPACTION_LEFTCLICK:
      if (fullscreen && PerspectWindow::isOnBackToNormalLabel(mouse_x, mouse_y)) {
        proc_backToNormalView();
        waitForMouseRelease(1);
      } else if (!fullscreen || perspWindow.getFullscreenEditing()) {
        runSelectionBox(3);
      }
      break;
    case PerspectWindow::PERSPACTION_HELP:
      helpViewer.showPage(HelpViewer::PAGE_PERSPECTWINDOW);
      break;
    case PerspectWindow::PERSPACTION_SCALE:
      scaleVertices(3);
      position_mouse(573, 573);
      break;
    case PerspectWindow::PERSPACTION_LIGHT:
      // Toggles the lit preview and reports the new state on the next repaint.
      perspWindow.setLitPreview(!perspWindow.getLitPreview());
      message = perspWindow.getLitPreview() ? "Lit preview ON" : "Lit preview OFF";
      break;
    default:
      break;
  }
}

// [HANDLERS] selection ----------------------------------------------------------------------

void Editor::selectVertex(int i) { modelling.selectVertex(i); }
// The selection calls are passed on to modelling, which works on the shared selection tables.
void Editor::deselectVertex(int i) { modelling.deselectVertex(i); }
bool Editor::isSelectedVertex(int i) const { return modelling.isSelectedVertex(i); }
void Editor::selectFace(int i) { modelling.selectFace(i); }
void Editor::deselectFace(int i) { modelling.deselectFace(i); }
bool Editor::isSelectedFace(int i) const { return modelling.isSelectedFace(i); }
void Editor::proc_unselectAll() { modelling.unselectAll(); }
void Editor::selectFaceFromVertices() { modelling.selectFaceFromVertices(); }
void Editor::selectFacesThatHaveVertex() { modelling.selectFacesThatHaveVertex(); }

void Editor::selectVerticesFromBox(int x1, int y1, int x2, int y2, int viewType) {
  // orthographicView picks the window, so any type from 2 on uses the side view's projection.
  modelling.selectVerticesFromBox(editWindows[orthographicView(viewType)], x1, y1, x2, y2,
                                  viewType);
}

void Editor::selectFacesFromBox(int x1, int y1, int x2, int y2, int viewType) {
  modelling.selectFacesFromBox(editWindows[orthographicView(viewType)], x1, y1, x2, y2);
}

// Both corners start at the pointer; the second follows the pointer, clamped to the given
// rectangle, until button 1 is released, and the four values then go through orderCorners.
void Editor::doSelectionBox(int* x1, int* y1, int* x2, int* y2, int minX, int minY, int maxX,
                            int maxY) {
  const SelectionBox::Rect clamp{minX, minY, maxX, maxY};
  *x1 = *x2 = mouse_x;
  *y1 = *y2 = mouse_y;
  int lastX = -1, lastY = -1;
  while (mouse_b & 1) {
    *x2 = mouse_x;
    *y2 = mouse_y;
    SelectionBox::clampCorner(clamp, x2, y2);
    // Repainting only when the corner moved keeps the core free while the mouse rests.
    if (*x2 != lastX || *y2 != lastY) {
      scare_mouse();
      // Each new corner repaints the whole buffer first, which erases the last rectangle before
      // the new one is drawn.
      blit(bitmaps[BITMAP_BUFFER], screen, 0, 0, 0, 0, Consts::SCR_W, Consts::SCR_H);
      rect(screen, *x1, *y1, *x2, *y2, Consts::COL_SELECTION_BOX.allC());
      unscare_mouse();
      lastX = *x2;
      lastY = *y2;
    } else {
      rest(1);
    }
  }
  SelectionBox::orderCorners(x1, y1, x2, y2);
}

void Editor::runSelectionBox(int view) {
  int x1, y1, x2, y2;
  // The perspective view selects vertices only, with Left Ctrl passed on to selectVerticesWhere.
  if (view == SelectionBox::VIEW_PERSPECTIVE) {
    bool fullscreen = perspWindow.getFullscreenMode();
    SelectionBox::Rect clamp = SelectionBox::clampRect(view, false, fullscreen);
    doSelectionBox(&x1, &y1, &x2, &y2, clamp.minX, clamp.minY, clamp.maxX, clamp.maxY);
    SelectionBox::toWindowRelative(view, fullscreen, &x1, &y1, &x2, &y2);
    modelling.selectVerticesWhere([&](int i) { return perspWindow.isInsideBox(i, x1, y1, x2, y2); },
                                  key[KEY_LCONTROL]);
    return;
  }
  // Left Shift selects faces; otherwise vertices are selected, and Left Ctrl adds the faces that
  // have a selected vertex.
  bool faceMode = key[KEY_LSHIFT];
  SelectionBox::Rect clamp = SelectionBox::clampRect(view, faceMode, false);
  doSelectionBox(&x1, &y1, &x2, &y2, clamp.minX, clamp.minY, clamp.maxX, clamp.maxY);
  SelectionBox::toWindowRelative(view, false, &x1, &y1, &x2, &y2);
  if (faceMode) {
    selectFacesFromBox(x1, y1, x2, y2, view);
  } else {
    selectVerticesFromBox(x1, y1, x2, y2, view);
    if (key[KEY_LCONTROL]) selectFacesThatHaveVertex();
  }
}

// [HANDLERS] vertex transforms -------------------------------------------------------------

void Editor::beginTransform(const char* name) {
  // The step is opened with VERTEX_POSITIONS under the transform's name.
  history.begin(name, History::VERTEX_POSITIONS);
  transformStart.clear();
  // The selected vertices' starting positions are kept so a cancel can put them back; an index
  // with no vertex is skipped.
  for (int32_t i : selectedVertices_table.items()) {
    if (const Vertex3D* vertex = object.getVertex(i)) transformStart.emplace_back(i, *vertex);
  }
  // The preview checkbox decides whether the perspective view repaints during the transform.
  perspUpdate = dialogs.getCheckBoxStatus("check_perspPrevew");
  int mx, my;
  input->readMickeys(&mx, &my);  // forget the movement before the start
}

void Editor::endTransform(bool cancelled) {
  if (cancelled) {
    // Puts each recorded vertex back where it started.
    for (const auto& [index, start] : transformStart) {
      if (Vertex3D* vertex = object.getVertex(index)) *vertex = start;
    }
    // Whatever the action made before the transform (a copy, an extrusion, a circle) goes
    // as well: Esc cancels the whole action.
    message = "Cancelled: " + history.getActionName();
    history.cancel();
  }
  transformStart.clear();
  perspUpdate = true;
  // The click that ended the transform must not reach a view as a new click.
  while (input->buttons() & 3) rest(1);
  // The step is closed in both cases, after the cancel in the cancelled one.
  history.end();
}

void Editor::waitForNextFrame() {
  // Waits until retrace_count changes, for at most 20 rests of 1 ms.
  int start = retrace_count;
  // Without a running timer retrace_count stands still; rest at most a frame then.
  for (int waited = 0; retrace_count == start && waited < 20; ++waited) rest(1);
}

void Editor::moveSelectedVertices(int viewType) {
  if (selectedVertices_table.empty()) return;
  EditWindow& view = editWindows[orthographicView(viewType)];
  MoveDrag drag(view.getZoom());
  beginTransform("move");
  bool cancelled = false;
  // Runs until button 1 is pressed; Esc leaves with the cancelled flag set.
  while (!(input->buttons() & 1)) {
    if (input->escapeHeld()) {
      cancelled = true;
      break;
    }
    message = "Move mouse to move vertices";
    redrawScreen();
    int mx, my;
    input->readMickeys(&mx, &my);
    float dx, dy;
    // The reading is turned into a world offset by the drag, which was built with the view's zoom,
    // with Shift passed in as well.
    drag.step(mx, my, input->shiftHeld(), &dx, &dy);
    modelling.moveSelectedVertices(viewType, dx, dy);
    waitForNextFrame();
  }
  // Snapping applies only to an accepted move.
  if (!cancelled) modelling.snapSelectedVertices(view, viewType);
  endTransform(cancelled);
}

void Editor::rotateVertices(int viewType) {
  if (selectedVertices_table.empty()) return;
  // The pivot is the cursor position read before the transform starts.
  Vertex3D pivot = modelling.cursorPosition();
  beginTransform("rotate");
  int previousY = 0;
  bool first = true, cancelled = false;
  // Rotation ends on any mouse button, unlike move and scale, which wait for button 1.
  while (!input->buttons()) {
    if (input->escapeHeld()) {
      cancelled = true;
      break;
    }
    int mx, my;
    input->readMickeys(&mx, &my);
    // A steady movement repeats the same reading; only a change turns the vertices.
    if (first || my != previousY) {
      // The vertices turn only on the first frame or when the vertical reading differs from the
      // last one.
      modelling.rotateSelectedVertices(viewType, VertexTransforms::rotationAngle(my), pivot);
      message = "Move mouse vertically to rotate";
      redrawScreen();
      first = false;
    }
    previousY = my;
    waitForNextFrame();
  }
  endTransform(cancelled);
}

void Editor::scaleVertices(int viewType) {
  if (selectedVertices_table.empty()) return;
  Vertex3D pivot = modelling.cursorPosition();
  beginTransform("scale");
  bool cancelled = false;
  while (!(input->buttons() & 1)) {
    if (input->escapeHeld()) {
      cancelled = true;
      break;
    }
    int mx, my;
    input->readMickeys(&mx, &my);
    // Applied each frame with that frame's reading, with no check for change, so a reading of 0
    // still applies scaleFactor(0).
    modelling.scaleSelectedVertices(viewType, VertexTransforms::scaleFactor(my), pivot);
    message = "Move mouse vertically to scale";
    redrawScreen();
    waitForNextFrame();
  }
  endTransform(cancelled);
}

// [HANDLERS] construction ------------------------------------------------------------------

void Editor::report(const std::string& text) {
  // An empty string means the operation had nothing to report.
  if (!text.empty()) showAlert(text);
}

void Editor::proc_addVertex() { modelling.addVertex(); }
void Editor::proc_delVertex() { report(modelling.delVertex()); }
void Editor::proc_makeFace() { report(modelling.makeFace()); }
void Editor::proc_delFace() { modelling.delFace(); }
void Editor::proc_deleteFacesOrVertices() { report(modelling.deleteFacesOrVertices()); }
void Editor::proc_centerObject() { modelling.centerObject(); }
void Editor::proc_twistFace(int a, int b) { report(modelling.twistFace(a, b)); }
void Editor::proc_invertNormal(bool reportDone) { report(modelling.invertNormal(reportDone)); }
// The message is passed by reference, so the hide operation can leave a text for the next repaint.
void Editor::proc_hideFacesAndVertices() { report(modelling.hideFacesAndVertices(message)); }

void Editor::proc_setCamFocus() {
  Vector3D focus = modelling.camFocusAtCursor();
  perspWindow.setCamFocus(focus.x(), focus.y(), focus.z());
}

// Flips and closes the flip menu; the flip runs under the history step "flip".
void Editor::proc_flipAxisX() {
  modelling.flipAxisX();
  currentScreen = Dialogs::SCREEN_MAIN;
}

void Editor::proc_flipAxisY() {
  modelling.flipAxisY();
  currentScreen = Dialogs::SCREEN_MAIN;
}

void Editor::proc_flipAxisZ() {
  modelling.flipAxisZ();
  currentScreen = Dialogs::SCREEN_MAIN;
}

void Editor::insertCircle(int count, int viewType) {
  // The zoom of the view's orthographic window is handed on with the count and view type.
  modelling.insertCircle(count, viewType, editWindows[orthographicView(viewType)].getZoom());
}

void Editor::proc_insertCircleTop() { insertCircleInView(0); }
void Editor::proc_insertCircleFront() { insertCircleInView(1); }
void Editor::proc_insertCircleSide() { insertCircleInView(2); }

// A refusal leaves the circle menu open; otherwise the screen returns to main, is repainted with
// the new circle, and an interactive scale begins so the circle can be sized with the mouse.
void Editor::insertCircleInView(int viewType) {
  std::string refusal = modelling.insertCircleFromText(dialogs.getLineEditorData("vcount1"),
                                                       viewType, editWindows[viewType].getZoom());
  if (!refusal.empty()) {
    showAlert(refusal);
    return;
  }
  currentScreen = Dialogs::SCREEN_MAIN;
  redrawScreen();
  scaleVertices(viewType);
}

void Editor::duplicateSelectedFaces() { modelling.duplicateSelectedFaces(); }

// A refusal stops before the move, so only an extrusion that was made is then moved.
void Editor::extrudeFace(int viewType) {
  std::string refusal = modelling.extrudeFace();
  if (!refusal.empty()) {
    showAlert(refusal);
    return;
  }
  moveSelectedVertices(viewType);
}

// Appends another object's vertices and faces, shifting each face's corner indices by the old
// vertex count: with 8 vertices already present an imported corner 2 becomes 10; each face is
// added empty and then replaced by the shifted copy.
void Editor::addObject(const Object3D* other) {
  int base = object.getVertexCount();
  for (int i = 0; i < other->getVertexCount(); ++i) object.addVertex(other->getVertex(i));
  for (int i = 0; i < other->getFaceCount(); ++i) {
    Face3D face = *other->getFace(i);
    Face3D::vtx corner;
    for (int j = 0; j < face.getVertexCount(); ++j) {
      face.getVertex(j, &corner);
      corner.index += base;
      face.setVertex(j, &corner);
    }
    object.addFace();
    object.repFace(&face, object.getFaceCount() - 1);
  }
}
