// The editor's screens, element by element.
#include "editor/Dialogs.h"

#include <allegro.h>

#include "editor/EditWindow.h"
#include "editor/PerspectWindow.h"
#include "gui/GUI_Box.h"
#include "gui/GUI_Button.h"
#include "gui/GUI_CheckBox.h"
#include "gui/GUI_Dialog.h"
#include "gui/GUI_LineEditor.h"
#include "gui/GUI_Manager.h"
#include "gui/GUI_Text.h"
#include "gui/ScreenTable.h"

namespace {

// Screens are numbered up to 7 with gaps; the list keeps room for a few more.
const int DIALOG_COUNT = 11;

}  // namespace

// Builds the editor's screens, one GUI_Dialog per slot in dialogs, and fills each with buttons,
// keys, check boxes, line editors and the six shared view areas. init must run first: it makes
// eleven empty dialogs, sets the toolkit's static colours and creates the areas. Each build step
// then adds elements to its screen's slot and records the check boxes and line editors it makes,
// so the find lookups can reach them by ID. The accessors return null, -1, empty or false for any
// screen or ID that is not found. Because clear empties dialogs, a later destructor frees nothing
// twice.
Dialogs::~Dialogs() {
  // The elements are the toolkit's; only the dialogs are ours to free.
  for (GUI_Dialog* dialog : dialogs) delete dialog;
}

bool Dialogs::init() {
  // There are eleven slots, so the screen numbers 0 to 7, gaps included, index the vector
  // directly. The unused slots stay as empty dialogs.
  for (int i = 0; i < DIALOG_COUNT; ++i) dialogs.push_back(new GUI_Dialog());
  // The theme is read by create(), so it comes before every element.
  setTheme();
  // The areas must exist before the screens, because three of the build steps add areas[0..5] by
  // index.
  createAreas();
  buildMainScreen();
  buildFacePropertiesScreen();
  buildPreferencesScreen();
  buildFullscreenScreen();
  buildFlipMenu();
  buildCircleMenu();
  // None of the steps above reports failure, so the result is always false.
  return false;
}

void Dialogs::clear() {
  GUI_Manager::destroyAllElements();
  for (GUI_Dialog* dialog : dialogs) delete dialog;
  dialogs.clear();
  // The areas went with the elements destroyed above. Nulling them makes the area getters return
  // null rather than a freed pointer, and the lookup lists are emptied for the same reason.
  for (GUI_Area*& area : areas) area = nullptr;
  checkBoxes.clear();
  lineEditors.clear();
}

void Dialogs::setTheme() {
  GUI_Button::bgColor_1 = Color(120, 120, 120);
  GUI_Button::bgColor_2 = Color(150, 150, 150);
  GUI_Button::fgColor_1 = Color(200, 200, 200);
  GUI_Button::fgColor_2 = Color(100, 100, 100);
  GUI_Button::txtColor = Color(230, 230, 230);
  GUI_CheckBox::checkbox_textColor = Color(230, 230, 230);
  GUI_CheckBox::checkbox_borderColor1 = Color(100, 100, 100);
  GUI_CheckBox::checkbox_borderColor2 = Color(200, 200, 200);
  GUI_CheckBox::checkbox_backgroundColor = Color(150, 150, 150);
  GUI_LineEditor::lineeditor_borderColor1 = Color(200, 200, 200);
  GUI_LineEditor::lineeditor_borderColor2 = Color(100, 100, 100);
  GUI_LineEditor::lineeditor_backgroundColor = Color(150, 150, 150);
  GUI_LineEditor::lineeditor_textColor = Color(230, 230, 230);
}

void Dialogs::createAreas() {
  // The view areas are 383 square and overlap their neighbours by one pixel.
  const struct {
    int x, y, w, h;
    // This is the procedure the area calls for clicks and keys: the edit-view procedure for the
    // three flat views, the perspective one for areas 4 and 5, and the face-preview one for the
    // last.
    GUI_Area::Callback callback;
    // The element ID handed to the toolkit for this area.
    const char* id;
  } rows[6] = {
      {0, 0, 383, 383, EditWindow::proc_editwin, "area1"},
      {382, 0, 383, 383, EditWindow::proc_editwin, "area2"},
      {0, 382, 383, 383, EditWindow::proc_editwin, "area3"},
      {382, 382, 383, 383, PerspectWindow::proc_perspArea, "area4"},
      {10, 10, 1000, 750, PerspectWindow::proc_perspArea, "area5"},
      {280, 90, 260, 220, Dialogs::proc_faceProperties, "area6"},
  };
  // Index i is the one the header's getters use: 0 top, 1 front, 2 side, 3 perspective, 4
  // full-screen perspective, 5 face preview.
  for (int i = 0; i < 6; ++i) {
    areas[i] =
        GUI_Area::create(rows[i].x, rows[i].y, rows[i].w, rows[i].h, rows[i].callback, rows[i].id);
    // Each callback finds its area through the record's first field.
    GUI_Area::procdata data;
    // The area itself goes in, so that proc_faceProperties can cast data->object back and store
    // its result there.
    data.object = areas[i];
    areas[i]->setData(data);
  }
}

void Dialogs::buildMainScreen() {
  // SCREEN_MAIN is 0, so this is dialogs[0]. The IDs given to the buttons let a caller name the
  // element that closed the screen through getElementID.
  GUI_Dialog* dialog = dialogs[SCREEN_MAIN];
  addButtons(dialog, {{772, 30, 100, 16, "Add vertex", "addvertex"},
                      {900, 30, 100, 16, "Del vertex", "delvertex"},
                      {772, 100, 100, 16, "Make face", "makeface"},
                      {900, 100, 100, 16, "Del face", "delface"},
                      {772, 130, 100, 16, "Face prop", "faceproperties"},
                      {900, 130, 100, 16, "Inv. Normal", "invertnormal"},
                      {772, 160, 100, 16, "Twist 1", "twistbutton1"},
                      {900, 160, 100, 16, "Twist 2", "twistbutton2"},
                      {930, 740, 80, 16, "Exit", "exitbutton"},
                      {772, 740, 80, 16, "Help", "helpbutton"},
                      {772, 720, 80, 16, "Prefs", "prefsbutton"},
                      {930, 720, 80, 16, "Clear", "destroybutton"},
                      {772, 220, 130, 16, "Center Object", "centerobject"},
                      {930, 220, 80, 16, "Flip", "flipbutton"},
                      {772, 250, 130, 16, "Import object", "importobject"},
                      {772, 350, 140, 16, "Texture Manager", "texturesbutton"},
                      {772, 450, 80, 16, "Circle", "pre_circlebutton"},
                      {772, 600, 80, 16, "Load", "loadbutton"},
                      {930, 600, 80, 16, "Save", "savebutton"}});
  // Each entry pairs a scancode with the ID reported for it. The edit-view keys such as M, R and S
  // are not listed here; they reach the views through proc_editwin instead.
  addKeys(dialog, {{KEY_V, "key_addvertex"},
                   {KEY_SPACE, "key_makeface"},
                   {KEY_DEL, "key_delete"},
                   {KEY_F, "key_faceprop"},
                   {KEY_0_PAD, "key_camera"},
                   {KEY_F5, "refresh"},
                   {KEY_F12, "key_fullscreen"},
                   {KEY_H, "key_hide"},
                   {KEY_U, "key_unselect"},
                   {KEY_I, "key_invnormal"}});
  addUndoKeys(dialog);
  // The four views are added last, after the tool panel. Areas 4 and 5 belong to the full-screen
  // and face properties screens.
  for (int i = 0; i < 4; ++i) dialog->add(areas[i]);
}

void Dialogs::addUndoKeys(GUI_Dialog* dialog) {
  // With Ctrl only: Z and Y alone keep meaning nothing here.
  addKeys(dialog, {{KEY_Z, "key_undo", KB_CTRL_FLAG},
                   {KEY_Y, "key_redo", KB_CTRL_FLAG},
                   {KEY_Z, "key_redo_shift", KB_CTRL_FLAG | KB_SHIFT_FLAG}});
}

void Dialogs::buildFacePropertiesScreen() {
  GUI_Dialog* dialog = dialogs[SCREEN_FACEPROP];
  addButtons(dialog, {{670, 450, 80, 16, "Close", "closebutton"},
                      {670, 420, 80, 16, "Help", "helpbutton"},
                      {670, 100, 80, 16, "Normal", "editnormals"},
                      {670, 130, 80, 16, "Color", "facecolorbutton"},
                      {670, 160, 80, 16, "Texture", "texturebutton"},
                      {70, 160, 130, 16, "Rotate -90", "rotate2"},
                      {70, 180, 130, 16, "Rotate 90", "rotatetexture"},
                      {70, 200, 130, 16, "Texture coords", "texturecoords"}});
  // The tile counts start at "1". Unlike the grid value and the circle count, these fields are not
  // given NUMBERS.
  GUI_LineEditor* tileX = GUI_LineEditor::create(70, 300, 30, 16, "1", 2, "ed_tilex");
  dialog->add(tileX);
  dialog->add(GUI_Text::create("Tile X", 110, 305, "tilext"));
  GUI_LineEditor* tileY = GUI_LineEditor::create(70, 325, 30, 16, "1", 2, "ed_tiley");
  dialog->add(tileY);
  dialog->add(GUI_Text::create("Tile Y", 110, 330, "tileyt"));
  addButtons(dialog, {{70, 345, 100, 16, "Tile texture", "tiletexbutton"}});
  // Both boxes start unchecked. setCheckBoxStatus accepts these two IDs, so the caller can show a
  // face's settings in them.
  GUI_CheckBox* doubleSided = GUI_CheckBox::create(70, 130, 16, "Double sided", false, "dsided");
  dialog->add(doubleSided);
  GUI_CheckBox* gouraud = GUI_CheckBox::create(70, 110, 16, "Gouraud shading", false, "gouraud");
  dialog->add(gouraud);
  dialog->add(areas[5]);
  addKeys(dialog, {{KEY_F5, "refresh"}});
  // Only elements recorded here are reachable by ID. The text labels and boxes are not recorded,
  // so they are invisible to the accessors.
  lineEditors.insert(lineEditors.end(), {tileX, tileY});
  checkBoxes.insert(checkBoxes.end(), {doubleSided, gouraud});
}

void Dialogs::buildPreferencesScreen() {
  GUI_Dialog* dialog = dialogs[SCREEN_PREFERENCES];
  addButtons(dialog, {{670, 450, 80, 16, "Close", "closebutton"}});
  // Show Grid starts checked and Snap unchecked. setCheckBoxStatus ignores both IDs, so they can
  // only be read back.
  GUI_CheckBox* showGrid = GUI_CheckBox::create(60, 90, 16, "Show Grid", true, "check_showgrid");
  GUI_CheckBox* snap = GUI_CheckBox::create(60, 115, 16, "Snap to grid", false, "check_snaptogrid");
  dialog->add(showGrid);
  dialog->add(snap);
  dialog->add(GUI_Text::create("Grid thickness", 60, 140, "text1"));
  GUI_LineEditor* gridValue = GUI_LineEditor::create(60, 155, 40, 16, "20", 4, "gridvalue_ed");
  gridValue->setProperties(GUI_LineEditor::NUMBERS);
  dialog->add(gridValue);
  GUI_CheckBox* backface =
      GUI_CheckBox::create(256, 90, 16, "Backface culling", true, "check_backface");
  GUI_CheckBox* preview = GUI_CheckBox::create(256, 115, 16, "Show movements in persp. window",
                                               true, "check_perspPrevew");
  // Of this screen's five boxes, only check_fullscreenedit can be written through
  // setCheckBoxStatus.
  GUI_CheckBox* fullscreenEdit = GUI_CheckBox::create(256, 155, 16, "Allow editing in fullscreen",
                                                      false, "check_fullscreenedit");
  dialog->add(backface);
  dialog->add(preview);
  dialog->add(fullscreenEdit);
  addKeys(dialog, {{KEY_F5, "refresh"}});
  lineEditors.push_back(gridValue);
  checkBoxes.insert(checkBoxes.end(), {showGrid, snap, backface, preview, fullscreenEdit});
}

void Dialogs::buildFullscreenScreen() {
  GUI_Dialog* dialog = dialogs[SCREEN_FULLSCREEN];
  // These are the main screen's keys without V and keypad 0, with F12 reporting key_backtonormal
  // instead of key_fullscreen.
  addKeys(dialog, {{KEY_F12, "key_backtonormal"},
                   {KEY_SPACE, "key_makeface"},
                   {KEY_DEL, "key_delete"},
                   {KEY_F, "key_faceprop"},
                   {KEY_F5, "refresh"},
                   {KEY_H, "key_hide"},
                   {KEY_U, "key_unselect"},
                   {KEY_I, "key_invnormal"}});
  addUndoKeys(dialog);
  // This screen holds only the large perspective area, 1000 by 750 at (10, 10).
  dialog->add(areas[4]);
}

void Dialogs::buildFlipMenu() {
  GUI_Dialog* dialog = dialogs[SCREEN_FLIP];
  // The box and text form the pop-up's frame and title. Like every label here, they are not
  // recorded in the lookup lists.
  dialog->add(GUI_Box::create(200, 300, 500, 150, "box1"));
  dialog->add(GUI_Text::create("Flip around axis...", 250, 315, "text1"));
  addButtons(dialog, {{250, 350, 100, 20, "X-axis", "flipxbutton"},
                      {400, 350, 100, 20, "Y-axis", "flipybutton"},
                      {550, 350, 100, 20, "Z-axis", "flipzbutton"},
                      {400, 400, 100, 20, "CANCEL", "cancelbutton"}});
  addKeys(dialog, {{KEY_F5, "refresh"}});
}

void Dialogs::buildCircleMenu() {
  GUI_Dialog* dialog = dialogs[SCREEN_CIRCLE];
  dialog->add(GUI_Box::create(200, 300, 530, 200, "box2"));
  dialog->add(GUI_Text::create("Insert circle - properties", 250, 315, "text2"));
  dialog->add(GUI_Text::create("Number of vertices", 230, 350, "text3"));
  // The count starts at "10" and is given NUMBERS; the caller reads it by the ID vcount1.
  GUI_LineEditor* count = GUI_LineEditor::create(230, 370, 40, 16, "10", 2, "vcount1");
  count->setProperties(GUI_LineEditor::NUMBERS);
  dialog->add(count);
  addButtons(dialog, {{300, 430, 100, 20, "Top view", "topviewb"},
                      {450, 430, 100, 20, "Front view", "frontviewb"},
                      {600, 430, 100, 20, "Side view", "sideviewb"},
                      {600, 390, 100, 20, "Cancel", "cancelbutton"}});
  addKeys(dialog, {{KEY_F5, "refresh"}});
  lineEditors.push_back(count);
}

int Dialogs::doDialog(int screen) {
  GUI_Dialog* dialog = getDialog(screen);
  // An unknown screen number yields -1, the same value the header gives for Esc.
  return dialog ? dialog->doDialog(-1) : -1;
}

GUI_Dialog* Dialogs::getDialog(int screen) const {
  // The gap numbers 2, 4 and 8 to 10 are valid slots holding empty dialogs. Only a negative number
  // or one of 11 or more gives null, and after clear every number does.
  return (screen >= 0 && screen < static_cast<int>(dialogs.size())) ? dialogs[screen] : nullptr;
}

std::string Dialogs::getElementID(int screen, int index) const {
  GUI_Dialog* dialog = getDialog(screen);
  return dialog ? dialog->getElementID(index) : std::string();
}

GUI_CheckBox* Dialogs::findCheckBox(const std::string& id) const {
  for (GUI_CheckBox* box : checkBoxes) {
    // This is a linear search over the seven recorded boxes, and the first match wins.
    if (box->getID() == id) return box;
  }
  return nullptr;
}

GUI_LineEditor* Dialogs::findLineEditor(const std::string& id) const {
  // This is a linear search over the four recorded editors: tile X, tile Y, grid value and circle
  // count.
  for (GUI_LineEditor* editor : lineEditors) {
    if (editor->getID() == id) return editor;
  }
  return nullptr;
}

void Dialogs::setLineEditorData(const std::string& id, const std::string& text) {
  // The circle menu's count is only ever read.
  if (id == "vcount1") return;
  if (GUI_LineEditor* editor = findLineEditor(id)) editor->setText(text);
}

std::string Dialogs::getLineEditorData(const std::string& id) const {
  GUI_LineEditor* editor = findLineEditor(id);
  return editor ? editor->getText() : std::string();
}

void Dialogs::setCheckBoxStatus(const std::string& id, bool checked) {
  // The other four boxes are the user's choices on the preferences screen and are only read back.
  if (id != "dsided" && id != "gouraud" && id != "check_fullscreenedit") return;
  if (GUI_CheckBox* box = findCheckBox(id)) box->setChecked(checked);
}

bool Dialogs::getCheckBoxStatus(const std::string& id) const {
  GUI_CheckBox* box = findCheckBox(id);
  // A missing box reads as unchecked.
  return box && box->isChecked();
}

int Dialogs::proc_faceProperties(GUI_Area::procdata* data, GUI_Area::action what, int) {
  // Any action other than a click leaves the face properties screen running.
  if (what != GUI_Area::ACTION_CLICK) return GUI_Area::RESPONSE_OK;
  data->result = FACEPROP_CLICK;
  // The result is stored back on the area, so that code reading the area's data after the dialog
  // closes finds FACEPROP_CLICK.
  static_cast<GUI_Area*>(data->object)->setData(*data);
  // Exiting closes the running dialog, so its caller can act on the click.
  return GUI_Area::RESPONSE_EXIT;
}
