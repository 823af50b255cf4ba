// The editor without a display: start-up, dispatch, the views' handlers, the button row and
// the preferences.
#include <allegro.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include "app/EdUtils.h"
#include "editor/Editor.h"
#include "gui/GUI_Dialog.h"
#include "tests/editor/SharedEditorTest.h"
#include "tests/gui/GuiTestSupport.h"

namespace {

// All tests use the same editor, so SetUp restores what the tests below change. Each of the three
// orthographic views gets no rotation, a shown grid, no snapping and a step of 20, and left Shift
// is released in Allegro's key array.
class EditorTest : public SharedEditorTest {
 protected:
  void SetUp() override {
    // This also resets zoom, cursor, selection and hidden vertices, as a test below checks.
    editor->prepareForNewObject();
    for (int i = 0; i < 3; ++i) {
      editor->getEditWindow(i).setRotation(0, 0, 0);
      editor->getEditWindow(i).setGridStatus(true);
      editor->getEditWindow(i).setSnapToGrid(false);
      editor->getEditWindow(i).setGridStep(20);
    }
    mouse_x = mouse_y = 0;
    key[KEY_LSHIFT] = 0;
  }

  // The index of the entry holding `id` in a screen's dialog, or -1.
  static int entryOf(int screenNumber, const std::string& id) {
    for (int i = 0; i < GUI_Dialog::OBJECTS_PER_DIALOG; ++i) {
      if (editor->getDialogs().getElementID(screenNumber, i) == id) return i;
    }
    return -1;
  }

  // Sends a view's area the command code its callback would leave, then runs the handler.
  static void sendViewCommand(int view, int command) {
    // Only the three orthographic views, in the order top, front, side. Their entries on screen 0
    // are area1 to area3.
    GUI_Area* areas[] = {editor->getDialogs().getTopWindowArea(),
                         editor->getDialogs().getFrontWindowArea(),
                         editor->getDialogs().getSideWindowArea()};
    GUI_Area::procdata data;
    areas[view]->getData(&data);
    data.result = command;
    areas[view]->setData(data);
    editor->handleDialogAction(entryOf(0, "area" + std::to_string(view + 1)));
    // Reading the data back checks that the handler cleared the result, so the same command is not
    // handled twice.
    areas[view]->getData(&data);
    EXPECT_EQ(0, data.result) << "the handler resets the code";
  }

  ScopedScreen screenBitmap{1024, 768};
};

}  // namespace

TEST_F(EditorTest, StartsWithItsBitmapsViewsAndScreens) {
  for (int i = 0; i < 4; ++i) {
    // Bitmaps 0 to 3 hold the four views, and each is 384 wide.
    ASSERT_NE(nullptr, editor->getBitmap(i));
    EXPECT_EQ(384, editor->getBitmap(i)->w);
  }
  // The back buffer is as wide as the 1024 by 768 screen.
  EXPECT_EQ(1024, editor->getBitmap(Editor::BITMAP_BUFFER)->w);
  EXPECT_EQ(256, editor->getBitmap(Editor::BITMAP_TOOLBAR)->w);
  for (int i = 0; i < 3; ++i) {
    EXPECT_TRUE(editor->getEditWindow(i).getGridStatus());
    EXPECT_FLOAT_EQ(20, editor->getEditWindow(i).getGridStep());
    // Each orthographic view starts at zoom 500, the value behind the window-to-world numbers in
    // these tests.
    EXPECT_FLOAT_EQ(500, editor->getEditWindow(i).getZoom());
  }
  EXPECT_EQ(0, editor->getCurrentScreen());
}

TEST_F(EditorTest, ScreensHoldTheirElementsUnderTheirIdentifiers) {
  const struct {
    int screen;
    const char* id;
  } present[] = {{0, "addvertex"},
                 {0, "savebutton"},
                 {0, "key_fullscreen"},
                 {0, "area4"},
                 {1, "area6"},
                 {1, "ed_tiley"},
                 {3, "gridvalue_ed"},
                 {3, "check_perspPrevew"},
                 {5, "key_backtonormal"},
                 {5, "area5"},
                 {6, "flipzbutton"},
                 {7, "vcount1"},
                 {7, "sideviewb"}};
  // Each element is looked up on its own screen: 0 main, 1 face properties, 3 preferences, 5 full
  // screen, 6 flip, 7 circle.
  for (const auto& entry : present) {
    EXPECT_NE(-1, entryOf(entry.screen, entry.id)) << entry.screen << " " << entry.id;
  }
  // area5 belongs only to the full-screen screen.
  EXPECT_EQ(-1, entryOf(0, "area5"));
  EXPECT_EQ(-1, entryOf(2, "closebutton"));  // no screen 2
  // The areas come last on the main screen, so they are drawn over nothing else.
  EXPECT_EQ(entryOf(0, "area1") + 3, entryOf(0, "area4"));
}

TEST_F(EditorTest, DialogAccessorsKnowOnlyTheirOwnElements) {
  Dialogs& dialogs = editor->getDialogs();
  // vcount1 keeps "10" after the setter, because setLineEditorData changes only some fields, and
  // ed_tilex is one of them.
  EXPECT_EQ("10", dialogs.getLineEditorData("vcount1"));
  dialogs.setLineEditorData("vcount1", "25");
  EXPECT_EQ("10", dialogs.getLineEditorData("vcount1"));
  dialogs.setLineEditorData("ed_tilex", "3");
  EXPECT_EQ("3", dialogs.getLineEditorData("ed_tilex"));
  // Puts the tile field back for later tests on the shared editor.
  dialogs.setLineEditorData("ed_tilex", "1");
  EXPECT_EQ("", dialogs.getLineEditorData("nosuch"));
  EXPECT_TRUE(dialogs.getCheckBoxStatus("check_showgrid"));
  EXPECT_FALSE(dialogs.getCheckBoxStatus("nosuch"));
  dialogs.setCheckBoxStatus("check_showgrid", false);  // not settable
  EXPECT_TRUE(dialogs.getCheckBoxStatus("check_showgrid"));
  dialogs.setCheckBoxStatus("dsided", true);
  EXPECT_TRUE(dialogs.getCheckBoxStatus("dsided"));
  // Puts dsided back for later tests.
  dialogs.setCheckBoxStatus("dsided", false);
}

TEST_F(EditorTest, FacePreviewClickLeavesItsCodeAndCloses) {
  GUI_Area* area = editor->getDialogs().getFacePreviewArea();
  GUI_Area::procdata data;
  area->getData(&data);
  // A mouse-over is answered OK and the dialog keeps running. A click exits and stores
  // FACEPROP_CLICK in the area's data for the editor to read.
  EXPECT_EQ(GUI_Area::RESPONSE_OK,
            Dialogs::proc_faceProperties(&data, GUI_Area::ACTION_MOUSEOVER, 0));
  EXPECT_EQ(GUI_Area::RESPONSE_EXIT,
            Dialogs::proc_faceProperties(&data, GUI_Area::ACTION_CLICK, 0));
  GUI_Area::procdata stored;
  area->getData(&stored);
  EXPECT_EQ(Dialogs::FACEPROP_CLICK, stored.result);
  // Clears the stored code so that a later dispatch does not act on it.
  stored.result = 0;
  area->setData(stored);
}

TEST_F(EditorTest, DispatchFollowsTheCurrentScreen) {
  editor->handleDialogAction(entryOf(0, "prefsbutton"));
  EXPECT_EQ(3, editor->getCurrentScreen());
  // Entry -1 is what the dialog returns for Esc.
  editor->handleDialogAction(-1);  // Esc: stays
  // Refresh does its work without leaving the preferences screen.
  editor->handleDialogAction(entryOf(3, "refresh"));
  EXPECT_EQ(3, editor->getCurrentScreen());
  editor->handleDialogAction(entryOf(3, "closebutton"));
  EXPECT_EQ(0, editor->getCurrentScreen());
  editor->handleDialogAction(entryOf(0, "flipbutton"));
  EXPECT_EQ(6, editor->getCurrentScreen());
  editor->handleDialogAction(-1);
  EXPECT_EQ(6, editor->getCurrentScreen()) << "Esc leaves the flip menu open";
  editor->handleDialogAction(entryOf(6, "cancelbutton"));
  EXPECT_EQ(0, editor->getCurrentScreen());
  editor->handleDialogAction(entryOf(0, "pre_circlebutton"));
  EXPECT_EQ(7, editor->getCurrentScreen());
  editor->handleDialogAction(entryOf(7, "cancelbutton"));
  EXPECT_EQ(0, editor->getCurrentScreen());
}

TEST_F(EditorTest, ClosingPreferencesClampsTheGridStepAndSetsAllViews) {
  const struct {
    const char* typed;
    float step;
    const char* shown;
  } cases[] = {
      {"0", 1, "1"}, {"999", 200, "200"}, {"35", 35, "35"}, {"", 35, ""}, {"20", 20, "20"}};
  // Typed steps are clamped to 1..200 and written back, so "0" shows as "1" and "999" as "200". An
  // empty field keeps the previous step of 35 and stays empty. The last case puts 20 back for
  // later tests.
  Dialogs& dialogs = editor->getDialogs();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    dialogs.setLineEditorData("gridvalue_ed", c.typed);
    // Closing the preferences turns the grid on in every view, including one switched off here.
    editor->getEditWindow(1).setGridStatus(false);  // as if toggled with the button row
    editor->proc_closePreferences();
    EXPECT_EQ(c.shown, dialogs.getLineEditorData("gridvalue_ed"));
    for (int i = 0; i < 3; ++i) {
      EXPECT_FLOAT_EQ(c.step, editor->getEditWindow(i).getGridStep());
      EXPECT_TRUE(editor->getEditWindow(i).getGridStatus());
    }
  }
}

TEST_F(EditorTest, ButtonRowHitsOnlyInsideEachButton) {
  // The grid button covers window x 11..19 and y 373..383, edges included: x 10 and 20 miss, and
  // so do y 372 and 384. Two hits turn the grid off and then on again. Further along are snap,
  // zoom in, zoom out, centre and clear selection, and x 120 lies between buttons.
  const struct {
    int x, y, result;
    const char* message;
  } cases[] = {{11, 373, 0, "Grid OFF"},
               {19, 383, 0, "Grid ON"},
               {10, 373, -1, ""},
               {20, 373, -1, ""},
               {11, 372, -1, ""},
               {15, 384, -1, ""},
               {35, 378, 1, "Snap to grid ON"},
               {55, 378, 2, "Zoomed in (numpad +)"},
               {75, 378, 3, "Zoomed out (numpad -)"},
               {95, 378, 7, "Centered the view (left SHIFT + RMB)"},
               {195, 378, 8, "Cleared the selection of vertices/faces (U)"},
               {120, 378, -1, ""}};
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.x << ", " << c.y);
    // redrawScreen empties the message, so each case sees only the message from its own click.
    editor->redrawScreen();  // empties the message
    EXPECT_EQ(c.result, editor->clickedOnEditButtons(0, c.x, c.y));
    EXPECT_EQ(c.message, editor->getMessage());
  }
  EXPECT_TRUE(editor->getEditWindow(0).getGridStatus());
  EXPECT_TRUE(editor->getEditWindow(0).getSnapToGrid());
  EXPECT_FLOAT_EQ(500, editor->getEditWindow(0).getZoom());  // halved, then doubled
}

TEST_F(EditorTest, CentreButtonFocusesEachViewOnTheCursorsOwnAxes) {
  editor->getCursor().setPosition(10, 20, 30);
  // Each view focuses on the two cursor coordinates it shows: top uses x and z, front x and y,
  // side z and y.
  const float expected[3][2] = {{10, 30}, {10, 20}, {30, 20}};
  for (int view = 0; view < 3; ++view) {
    // Window (95, 378) is the centre button, whose result is 7.
    EXPECT_EQ(7, editor->clickedOnEditButtons(view, 95, 378));
    float x, y;
    editor->getEditWindow(view).getFocusPoint(x, y);
    EXPECT_FLOAT_EQ(expected[view][0], x);
    EXPECT_FLOAT_EQ(expected[view][1], y);
  }
}

TEST_F(EditorTest, RightClickPlacesTheCursorOrWithShiftTheFocus) {
  // Front view, window 192, 0: world x 0, y -250.
  mouse_x = 384 + 192;
  mouse_y = 0;
  sendViewCommand(1, EditWindow::COMMAND_RIGHT_CLICK);
  EXPECT_FLOAT_EQ(0, editor->getCursor().x());
  EXPECT_FLOAT_EQ(-250, editor->getCursor().y());
  // The front view has no z axis, so z keeps its 0.
  EXPECT_FLOAT_EQ(0, editor->getCursor().z());

  // With left Shift held, the same click moves the view's focus instead of the cursor.
  key[KEY_LSHIFT] = 1;
  sendViewCommand(1, EditWindow::COMMAND_RIGHT_CLICK);
  key[KEY_LSHIFT] = 0;
  float x, y;
  editor->getEditWindow(1).getFocusPoint(x, y);
  EXPECT_FLOAT_EQ(0, x);
  EXPECT_FLOAT_EQ(-250, y);

  // Side view with snapping: window 100, 100 is world -119.8 on both axes; snapped to -120.
  editor->getEditWindow(2).setSnapToGrid(true);
  mouse_x = 100;
  // The side view's window begins at screen y 384. 100 * 500 / 384 - 250 is about -119.79, or
  // -5.99 steps of 20, which rounds to -6 steps, that is -120.
  mouse_y = 384 + 100;
  sendViewCommand(2, EditWindow::COMMAND_RIGHT_CLICK);
  EXPECT_FLOAT_EQ(-120, editor->getCursor().z());
  EXPECT_FLOAT_EQ(-120, editor->getCursor().y());
  // The side view shows z and y, so x is untouched.
  EXPECT_FLOAT_EQ(0, editor->getCursor().x());
}

TEST_F(EditorTest, ViewKeysZoomAndTurnTheViewUnderThePointer) {
  // Starting at 500 the zoom goes 250, 125, 62.5, 31.25, 15.625, then 7.8125 raised to 10. The
  // front view's zoom does not change.
  for (int i = 0; i < 6; ++i) sendViewCommand(0, EditWindow::COMMAND_ZOOM_IN);
  EXPECT_FLOAT_EQ(10, editor->getEditWindow(0).getZoom());
  EXPECT_FLOAT_EQ(500, editor->getEditWindow(1).getZoom());
  // Zooming out doubles 10 to 20.
  sendViewCommand(0, EditWindow::COMMAND_ZOOM_OUT);
  EXPECT_FLOAT_EQ(20, editor->getEditWindow(0).getZoom());

  // Rotate left turns the top view by -16 about z, in the units where 64 is a quarter turn.
  sendViewCommand(0, EditWindow::COMMAND_ROTATE_LEFT);
  EXPECT_TRUE(editor->getEditWindow(0).isRotated(0));
  float x, y, z;
  editor->getEditWindow(0).getRotation(&x, &y, &z);
  EXPECT_FLOAT_EQ(-16, z);
  sendViewCommand(0, EditWindow::COMMAND_DEFAULT_VIEW);
  EXPECT_FALSE(editor->getEditWindow(0).isRotated(0));

  // Rotate right turns the side view by +16 about y.
  sendViewCommand(2, EditWindow::COMMAND_ROTATE_RIGHT);
  editor->getEditWindow(2).getRotation(&x, &y, &z);
  EXPECT_FLOAT_EQ(16, y);
  // A right click resets the view's rotation.
  sendViewCommand(2, EditWindow::COMMAND_RIGHT_CLICK);
  EXPECT_FALSE(editor->getEditWindow(2).isRotated(2));
}

TEST_F(EditorTest, MainScreenShowsViewsSeparatorsCountersAndHeadings) {
  Vertex3D vertex(0, 0, 0);
  editor->getObject().addVertex(&vertex);
  editor->getObject().addVertex(&vertex);
  EdUtils::hideVertex(1);
  editor->redrawScreen();
  BITMAP* shown = screenBitmap.get();
  // Yellow lines separate the views at x 384 and y 384, and the grey at (800, 80) belongs to a
  // heading.
  EXPECT_EQ(makecol(255, 255, 0), getpixel(shown, 384, 100));
  EXPECT_EQ(makecol(255, 255, 0), getpixel(shown, 100, 384));
  EXPECT_EQ(makecol(180, 180, 180), getpixel(shown, 800, 80));
  // "Vertices: 1/2": something white in the counter's row, nothing below the last counter.
  int white = 0;
  // Scans the counter's row, y 650..657 from x 772. More than 30 white pixels there means the text
  // was drawn.
  for (int x = 772; x < 900; ++x) {
    for (int y = 650; y < 658; ++y) white += getpixel(shown, x, y) == makecol(255, 255, 255);
  }
  EXPECT_GT(white, 30);
  // Hidden vertices are held outside the editor, so this one is shown again for later tests.
  EdUtils::clearHiddenVertices();
}

// While a transform runs, the handler repaints the screen again and again; the panel's
// buttons, drawn by the dialog and not by the painter, must stay.
TEST_F(EditorTest, RepaintsInsideAHandlerKeepThePanelAsTheDialogDrewIt) {
  BITMAP* shown = screenBitmap.get();
  const int button = makecol(1, 2, 3), stray = makecol(4, 5, 6);
  // After forgetDialogPanel, redrawScreen paints the bare panel. The pixel at (1016, 300) records
  // what bare looks like where no element lies.
  editor->forgetDialogPanel();
  editor->redrawScreen();
  const int bare = getpixel(shown, 1016, 300);  // no element there
  // What the dialog drew: the "Add vertex" button at (772, 30), 100 x 16 ...
  rectfill(shown, 772, 30, 871, 45, button);
  // ... and what it did not draw.
  putpixel(shown, 1016, 300, stray);
  // After keepDialogPanel, repaints keep the pixels the dialog drew inside its elements. The
  // button's corners survive, but the stray pixel outside any element goes back to bare.
  editor->keepDialogPanel();
  editor->redrawScreen();
  EXPECT_EQ(button, getpixel(shown, 772, 30));
  EXPECT_EQ(button, getpixel(shown, 871, 45));
  EXPECT_EQ(bare, getpixel(shown, 1016, 300));
  EXPECT_EQ(makecol(180, 180, 180), getpixel(shown, 800, 80)) << "headings are painted anew";

  // The loop's own repaint, which the dialog draws over, shows the bare panel.
  editor->forgetDialogPanel();
  // Once the panel is forgotten again, the button's place is painted bare.
  editor->redrawScreen();
  EXPECT_NE(button, getpixel(shown, 800, 35));
}

TEST_F(EditorTest, PreparingForANewObjectResetsObjectViewsAndSelection) {
  Vertex3D vertex(1, 2, 3);
  editor->getObject().addVertex(&vertex);
  // Sets up everything prepareForNewObject must undo: a vertex that is selected and hidden, view
  // 2's zoom and focus, and the cursor.
  editor->selectVertex(0);
  EdUtils::hideVertex(0);
  editor->getEditWindow(2).setZoom(40);
  editor->getEditWindow(2).setFocusPoint(5, 5);
  editor->getCursor().setPosition(1, 1, 1);
  editor->prepareForNewObject();
  EXPECT_EQ(0, editor->getObject().getVertexCount());
  EXPECT_FALSE(editor->isSelectedVertex(0));
  EXPECT_EQ(0, EdUtils::getHiddenVerticesCount());
  EXPECT_FLOAT_EQ(500, editor->getEditWindow(2).getZoom());
  EXPECT_FLOAT_EQ(0, editor->getCursor().x());
}

TEST_F(EditorTest, FullScreenViewComesAndGoesAndEndsTheViewMode) {
  // Full screen is screen 5, and the perspective window draws into the editor's back buffer while
  // it is shown.
  editor->handleDialogAction(entryOf(0, "key_fullscreen"));
  EXPECT_EQ(Dialogs::SCREEN_FULLSCREEN, editor->getCurrentScreen());
  EXPECT_TRUE(editor->getPerspectWindow().getFullscreenMode());
  EXPECT_EQ(editor->getBitmap(Editor::BITMAP_BUFFER), editor->getPerspectWindow().getBuffer());

  // A left click on the "Back to normal" label leaves it.
  GUI_Area* area = editor->getDialogs().getPerspectWindowArea2();
  GUI_Area::procdata data;
  area->getData(&data);
  data.result = PerspectWindow::PERSPACTION_LEFTCLICK;
  area->setData(data);
  // (50, 15) lies on the "Back to normal" label, and a left click there returns to the main screen
  // and the perspective bitmap.
  mouse_x = 50;
  mouse_y = 15;
  editor->handleDialogAction(entryOf(5, "area5"));
  EXPECT_EQ(Dialogs::SCREEN_MAIN, editor->getCurrentScreen());
  EXPECT_FALSE(editor->getPerspectWindow().getFullscreenMode());
  EXPECT_EQ(editor->getBitmap(Editor::BITMAP_PERSPECTIVE), editor->getPerspectWindow().getBuffer());
  // In standalone mode, leaving the full-screen view does not quit.
  EXPECT_FALSE(editor->isQuitting());

  // In view mode, going back from the full-screen view ends the editor.
  editor->setEditingMode(Editor::MODE_VIEW);
  editor->proc_goToFullscreenView();
  editor->handleDialogAction(entryOf(5, "key_backtonormal"));
  EXPECT_TRUE(editor->isQuitting());
  // Puts the mode back for later tests on the shared editor.
  editor->setEditingMode(Editor::MODE_STANDALONE);
}

TEST_F(EditorTest, CircleOfAnUnknownViewTypeLiesInTheSideViewAtItsZoom) {
  // Zoom 400 gives a radius of 100, a quarter of the zoom.
  editor->getEditWindow(2).setZoom(400);  // radius 100
  // 2 is the side view's type, while -1 and 7 are not known types and are drawn like the side
  // view.
  for (int viewType : {2, -1, 7}) {
    SCOPED_TRACE(viewType);
    editor->getObject().clearObject();
    editor->insertCircle(6, viewType);
    ASSERT_EQ(6, editor->getObject().getVertexCount());
    const Vertex3D* first = editor->getObject().getVertex(0);
    // The first vertex lies on the y axis at the radius, with x at 0 in the side view's plane. The
    // trigonometry leaves a small error, so y and z use EXPECT_NEAR.
    EXPECT_FLOAT_EQ(0, first->x());
    EXPECT_NEAR(100, first->y(), 1e-3);
    EXPECT_NEAR(0, first->z(), 1e-3);
  }
}

TEST_F(EditorTest, FacePropertiesOpenWithFAndReturnToTheScreenTheyCameFrom) {
  // Start-up leaves the texture adjuster with a buffer.
  EXPECT_NE(nullptr, editor->getTexAdjuster().getBuffer()) << "the adjuster is ready";
  Object3D& object = editor->getObject();
  for (int i = 0; i < 3; ++i) {
    Vertex3D vertex(static_cast<float>(i), 0, 0);
    object.addVertex(&vertex);
  }
  object.addFace(0, 1, 2)->setGouraud(true);
  editor->selectFace(0);

  const struct {
    const char* from;
    int screen;
    const char* id;
  } openings[] = {{"button", 0, "faceproperties"},
                  {"F", 0, "key_faceprop"},
                  {"F in the full-screen view", 5, "key_faceprop"}};
  for (const auto& opening : openings) {
    SCOPED_TRACE(opening.from);
    if (opening.screen == Dialogs::SCREEN_FULLSCREEN) editor->proc_goToFullscreenView();
    // Ticking dsided before opening shows that opening refills the checkboxes from the selected
    // face.
    editor->getDialogs().setCheckBoxStatus("dsided", true);
    editor->handleDialogAction(entryOf(opening.screen, opening.id));
    EXPECT_EQ(Dialogs::SCREEN_FACEPROP, editor->getCurrentScreen());
    EXPECT_TRUE(editor->getDialogs().getCheckBoxStatus("gouraud"));
    EXPECT_FALSE(editor->getDialogs().getCheckBoxStatus("dsided")) << "filled from the face";

    editor->getDialogs().setCheckBoxStatus("dsided", true);
    // Closing writes dsided into the face and returns to the screen the dialog was opened from.
    editor->handleDialogAction(entryOf(1, "closebutton"));
    EXPECT_EQ(opening.screen, editor->getCurrentScreen());
    EXPECT_TRUE(object.getFace(0)->isDoubleSided()) << "read on closing";
    // Resets the face so the next opening starts from a single-sided face.
    object.getFace(0)->setDoubleSided(false);
  }
  // Leaves the full-screen view that the last opening entered.
  editor->proc_backToNormalView();
}

TEST_F(EditorTest, LOverEitherPerspectiveViewTogglesTheLitPreview) {
  const struct {
    int screen;
    GUI_Area* area;
    const char* id;
  } views[] = {{0, editor->getDialogs().getPerspectWindowArea(), "area4"},
               {5, editor->getDialogs().getPerspectWindowArea2(), "area5"}};
  EXPECT_FALSE(editor->getPerspectWindow().getLitPreview()) << "off at start";
  for (const auto& view : views) {
    SCOPED_TRACE(view.id);
    if (view.screen == Dialogs::SCREEN_FULLSCREEN) editor->proc_goToFullscreenView();
    // Each view turns the preview on and then off, so it ends off and the next view starts from
    // off.
    for (bool lit : {true, false}) {
      GUI_Area::procdata data;
      view.area->getData(&data);
      data.result = PerspectWindow::PERSPACTION_LIGHT;
      view.area->setData(data);
      editor->handleDialogAction(entryOf(view.screen, view.id));
      EXPECT_EQ(lit, editor->getPerspectWindow().getLitPreview());
      EXPECT_EQ(lit ? "Lit preview ON" : "Lit preview OFF", editor->getMessage());
    }
  }
  // Leaves the full-screen view entered for the second area.
  editor->proc_backToNormalView();
}
