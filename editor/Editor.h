// The object editor: owns the object being edited, the 3D cursor, the three orthographic views
// and the perspective view, the editor's screens, the texture manager, the texture coordinate
// adjuster and the help viewer, and
// runs the editor's loop: paint the current screen, run its dialog, dispatch the identifier of
// the element that closed it to a handler (proc_...).
//
// Every command that changes the object is recorded in the undo history where it is
// dispatched, and every vertex transform around its loop; while the editor waits for input
// it keeps the recovery copy of unsaved work up to date.
//
// Index
//   [STATE]      members and modes
//   [LIFECYCLE]  init, cleanup, prepareForNewObject, run
//   [PAINTING]   the main and preferences screens and the views
//   [HANDLERS]   one per screen element or view event
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "editor/Dialogs.h"
#include "editor/EditWindow.h"
#include "editor/FaceProperties.h"
#include "editor/History.h"
#include "editor/Modelling.h"
#include "editor/PerspectWindow.h"
#include "editor/RecoveryCopy.h"
#include "editor/VertexTransforms.h"
#include "help/HelpViewer.h"
#include "model/Cursor3D.h"
#include "model/IndexList.h"
#include "model/Object3D.h"
#include "textures/TexAdjuster.h"
#include "textures/TexManager.h"

struct BITMAP;

class Editor {
 public:
  // [STATE]
  enum editmode { MODE_STANDALONE = 0, MODE_PROJECT = 1, MODE_VIEW = 2 };

  // Indices into `bitmaps`.
  enum {
    BITMAP_TOP,
    BITMAP_FRONT,
    BITMAP_SIDE,
    BITMAP_PERSPECTIVE,
    BITMAP_BUFFER,
    BITMAP_TOOLBAR,
    BITMAP_COUNT
  };

  // The in/out path of every file selector the editor opens; "C:\" at program start.
  static char defaultPath[4096];
  // The selection: vertex and face indices in the order they were selected.
  static IndexList selectedVertices_table;
  static IndexList selectedFaces_table;

  Editor() = default;
  Editor(const Editor&) = delete;
  Editor& operator=(const Editor&) = delete;

  // [LIFECYCLE]
  // 0, or -1 when a bitmap cannot be made or loaded, -3 when the screens fail, -4 when the
  // views' shared images fail.
  int init();
  void cleanup();
  void setDefaultPath(const std::string& path);
  void prepareForNewObject();
  void setEditingMode(editmode mode) { editingMode = mode; }
  editmode getEditingMode() const { return editingMode; }
  void setLockedFilename(const std::string& fileName) { lockedFilename = fileName; }
  // The editor's loop; returns when the user leaves the editor, which ends the history and
  // removes the recovery copy.
  void run(const std::string& filename);
  // Puts a recovery copy left by an earlier session into the editor for the next run, as
  // unsaved work whose copy that session keeps up to date. False, changing nothing, when the
  // file cannot be read as an object.
  bool openRecoveryCopy(const std::string& path);
  TexManager* getTextureManager() { return &texManager; }
  TexAdjuster& getTexAdjuster() { return texAdjuster; }
  FaceProperties& getFaceProperties() { return faceProperties; }
  History& getHistory() { return history; }
  RecoveryCopy& getRecoveryCopy() { return recovery; }
  // Where the transforms read the mouse and keys; null for Allegro's own.
  void setTransformInput(TransformInput* input);

  // Hit test and action of an edit view's button row; x, y relative to the view. The
  // button's result code, or -1 when nothing was hit.
  int clickedOnEditButtons(int view, int x, int y);

  // For the views' callbacks and for tests.
  Object3D& getObject() { return object; }
  Cursor3D& getCursor() { return cursor; }
  EditWindow& getEditWindow(int view) { return editWindows[view]; }
  PerspectWindow& getPerspectWindow() { return perspWindow; }
  Dialogs& getDialogs() { return dialogs; }
  int getCurrentScreen() const { return currentScreen; }
  const std::string& getMessage() const { return message; }
  bool isQuitting() const { return quit; }
  BITMAP* getBitmap(int i) const { return bitmaps.empty() ? nullptr : bitmaps[i]; }

  // [PAINTING]
  void redrawScreen();
  void redrawMainScreen();
  void redrawPreferencesScreen();
  void redrawTopWindow();
  void redrawFrontWindow();
  void redrawSideWindow();
  void redrawPerspectWindow();

  // The tool panel's buttons are drawn by the main screen's dialog, not by the painters.
  // Between a run of the dialog and the next, a handler that repaints the screen (a transform,
  // say) shows the panel as the dialog last drew it: keepDialogPanel copies the dialog's
  // elements from the screen when the dialog has closed, forgetDialogPanel lets the painters
  // draw the bare panel again for the dialog to draw over.
  void keepDialogPanel();
  void forgetDialogPanel() { dialogPanelKept = false; }

  // Turns the index that closed the current screen's dialog into a handler call.
  void handleDialogAction(int index);

  // [HANDLERS] of the main screen and its menus
  void proc_exitButton();
  void proc_loadObject();
  void proc_saveObject();
  void proc_importObject();
  void proc_newObject();
  void proc_openPreferences();
  void proc_closePreferences();
  void proc_openTexturesDialog();
  void proc_flipObjectMenu();
  void proc_cancelFlip();
  void proc_helpButton();
  void proc_goToFullscreenView();
  void proc_backToNormalView();
  void proc_circleButton();
  void proc_cancelInsertCircle();
  // Ctrl+Z, and Ctrl+Y or Ctrl+Shift+Z; the status line names the action.
  void proc_undo();
  void proc_redo();

  // [HANDLERS] of the views
  void proc_editWindow_top();
  void proc_editWindow_front();
  void proc_editWindow_side();
  void proc_perspWindow();

  // [HANDLERS] selection
  void selectVertex(int i);
  void deselectVertex(int i);
  bool isSelectedVertex(int i) const;
  void selectFace(int i);
  void deselectFace(int i);
  bool isSelectedFace(int i) const;
  void proc_unselectAll();

  void selectFaceFromVertices();
  void selectFacesThatHaveVertex();
  void selectVerticesFromBox(int x1, int y1, int x2, int y2, int viewType);
  void selectFacesFromBox(int x1, int y1, int x2, int y2, int viewType);
  // The rubber band: follows the mouse from its position at the call while the left button
  // is held, the second corner held inside minX..maxX, minY..maxY; returns ordered corners.
  void doSelectionBox(int* x1, int* y1, int* x2, int* y2, int minX, int minY, int maxX, int maxY);
  // A left click in a view that hit no button: the box, then the picking (view 3 is the
  // perspective view).
  void runSelectionBox(int view);

  // [HANDLERS] vertex transforms, each in its own loop until a click ends it or Esc
  // cancels it; each is one step of the history, or part of the action that started it
  void moveSelectedVertices(int viewType);
  void rotateVertices(int viewType);
  void scaleVertices(int viewType);
  void duplicateSelectedFaces();
  void extrudeFace(int viewType);

  // [HANDLERS] construction
  void insertCircle(int count, int viewType);
  void proc_addVertex();
  void proc_delVertex();
  void proc_makeFace();
  void proc_delFace();
  void proc_centerObject();
  void proc_invertNormal(bool report);
  void proc_twistFace(int a, int b);
  void proc_deleteFacesOrVertices();
  void proc_setCamFocus();
  void proc_hideFacesAndVertices();
  void proc_flipAxisX();
  void proc_flipAxisY();
  void proc_flipAxisZ();
  void proc_insertCircleTop();
  void proc_insertCircleFront();
  void proc_insertCircleSide();
  void addObject(const Object3D* other);

  // [HANDLERS] face properties (FaceProperties does the work)
  void proc_openFaceProp();
  void proc_closeFaceProp();
  void proc_faceColor();
  void proc_setFaceTexture();
  void proc_rotateTexture();
  void proc_rotateTexture2();
  void proc_facePreviewArea();
  void proc_adjustTextureCoordinates();
  void proc_tileTexture();
  void redrawFacePropScreen();

 private:
  // The shared work of the three view handlers; viewType 0 top, 1 front, 2 side.
  void handleEditWindow(int viewType);
  // The area of a view and its screen origin.
  GUI_Area* viewArea(int viewType);
  // After a transform: to the centre of the view's bitmap when the button row started it,
  // else to the centre of the view's area.
  void moveMouseToViewCentre(int viewType, bool fromButtonRow);
  // An object file, or an OBJ when the name ends in .obj (its textures join the set). False
  // on failure, with the reason in `error` for an OBJ.
  bool readObjectFile(const std::string& path, Object3D& into, std::string& error);
  // Save under a name ending in .obj: OBJ and MTL with the bitmaps, and what was lost told.
  void exportObjFile(const std::string& path);
  // Shows a one-line notice in the toolkit's alert box.
  void showAlert(const std::string& text);
  void waitForMouseRelease(int button);
  // The circle screen's view buttons: the circle, then its interactive sizing.
  void insertCircleInView(int viewType);
  // Shows the text in the alert box unless it is empty.
  void report(const std::string& text);
  // The transforms' common frame: one history step, the preview preference on during the
  // loop, one pass a frame. A cancelled transform puts its vertices back and cancels the
  // action it belongs to.
  void beginTransform(const char* name);
  void endTransform(bool cancelled);
  void waitForNextFrame();
  // Runs a command as one action of the history.
  void recordAction(const char* name, const std::function<void()>& action);
  // The idle work: the recovery copy's next slice.
  void pollRecovery();
  void waitForKeyRelease(int scancode);

  std::vector<BITMAP*> bitmaps;
  // The tool panel with the main screen's elements as last drawn (keepDialogPanel).
  BITMAP* dialogPanel = nullptr;
  bool dialogPanelKept = false;
  int currentScreen = 0;
  bool quit = false;
  bool perspUpdate = true;
  Object3D object;
  Cursor3D cursor;
  Modelling modelling{object, cursor, selectedVertices_table, selectedFaces_table};
  PerspectWindow perspWindow;
  Dialogs dialogs;
  TexManager texManager;
  TexAdjuster texAdjuster;
  HelpViewer helpViewer;
  FaceProperties faceProperties{object, selectedFaces_table, dialogs, texManager, texAdjuster};
  EditWindow editWindows[3];
  // One-shot status line of the main screen, emptied after every repaint.
  std::string message;
  editmode editingMode = MODE_STANDALONE;
  std::string lockedFilename;

  History history{object, cursor, selectedVertices_table, selectedFaces_table};
  RecoveryCopy recovery;
  // The recovery copy the next run continues, if any.
  std::string recoveredFrom;
  bool recoveryFailureReported = false;
  // Where the mouse was when the user last did anything, and when (milliseconds).
  struct {
    int x, y;
    long time;
  } lastInput = {-1, -1, 0};
  TransformInput allegroInput;
  TransformInput* input = &allegroInput;
  // The selected vertices where the running transform found them, for Esc.
  std::vector<std::pair<int32_t, Vertex3D>> transformStart;
};
