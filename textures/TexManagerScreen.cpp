// The texture manager screen: its elements, its loop, its drawing and its commands.
#include "textures/TexManagerScreen.h"

#include <allegro.h>

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "app/EdUtils.h"
#include "gui/FileSelector.h"
#include "gui/GUI_Alert.h"
#include "gui/GUI_Button.h"
#include "gui/GUI_CheckBox.h"
#include "textures/BitmapFile.h"
#include "textures/TexManager.h"

namespace {

// Where the thumbnail image sits on the screen, and where its first cell starts in it.
const int GRID_X = 61;
// GRID_X and GRID_Y put the thumbnail image one pixel inside the grid frame that redrawManager()
// draws from (60, 80) to (640, 400), and it is copied two pixels short in each direction, so the
// frame's edges stay visible.
const int GRID_Y = 81;
const int CELL_MARGIN = 3;
// Seven columns by four rows, so 28 thumbnails show at once; cellAt() and updateTextureThumbs()
// both number them 0 to 27, row by row.
const int VISIBLE_CELLS = TexManager::TEXTURES_PER_ROW * TexManager::MAX_TEXTURE_ROWS;
// Texture bitmap file names are kept to this length, as the texture selector always did.
const int BITMAP_PATH_LENGTH = 255;

int white() { return makecol(255, 255, 255); }
int frameColor() { return makecol(200, 200, 0); }

// std::strncpy leaves no terminator when the path fills the buffer, so the last byte is set by
// hand: a path of 4,095 characters or more is cut to 4,095.
void copyPath(char* buffer, const std::string& path) {
  std::strncpy(buffer, path.c_str(), TexManager::PATH_BUFFER_SIZE - 1);
  buffer[TexManager::PATH_BUFFER_SIZE - 1] = '\0';
}

void showAlert(const std::string& text) { GUI_Alert(text).show(); }

}  // namespace

TexManagerScreen::~TexManagerScreen() { releaseBitmap(thumbnails); }

// Guarded by closeButton and thumbnails, so a second call neither adds the elements to the dialog
// again nor makes a second image. The help viewer is initialised on every call, and only a missing
// thumbnail image gives -1.
int TexManagerScreen::init() {
  if (!closeButton) buildDialog();
  if (!thumbnails) thumbnails = create_bitmap(THUMBNAILS_W, THUMBNAILS_H);
  helpViewer.init();
  return thumbnails ? 0 : -1;
}

void TexManagerScreen::cleanup() {
  // After this, closeButton is null, so showManagerDialog() refuses to run until init() builds the
  // elements again.
  destroyDialog();
  releaseBitmap(thumbnails);
  helpViewer.cleanup();
}

void TexManagerScreen::buildDialog() {
  // Every button is 80 x 16 pixels; handleDialogActions() matches the id, not the caption.
  auto button = [](int x, int y, const char* caption, const char* id) {
    return GUI_Button::create(x, y, 80, 16, caption, id);
  };
  closeButton = button(870, 465, "OK", "closebutton");
  selNoneButton = button(870, 440, "Sel. None", "selnonebutton");
  addButton = button(70, 465, "Add", "addbutton");
  deleteButton = button(170, 465, "Delete", "deletebutton");
  replaceButton = button(270, 465, "Replace", "replacebutton");
  helpButton = button(570, 465, "Help", "helpbutton");
  loadButton = button(670, 465, "Load", "loadbutton");
  saveButton = button(770, 465, "Save", "savebutton");
  scrollUpButton = button(70, 405, "Up", "scrollupbutton");
  scrollDownButton = button(550, 405, "Down", "scrolldownbutton");
  // Covers the thumbnail image exactly; a click on it ends doDialog() so that texturearea_proc()
  // can find the cell under the pointer.
  managerArea = GUI_Area::create(60, 80, THUMBNAILS_W, THUMBNAILS_H, proc_managerArea, "area1");
  exportCheckBox = GUI_CheckBox::create(700, 440, 16, "Export bitmaps", true, "check1");

  // Commands are looked up by element id, so the order of the buttons here does not decide which
  // command runs.
  for (GUI_Button* entry :
       {closeButton, selNoneButton, addButton, deleteButton, saveButton, loadButton, scrollUpButton,
        scrollDownButton, replaceButton, helpButton}) {
    dialog.add(entry);
  }
  dialog.add(managerArea);
  dialog.add(exportCheckBox);
}

void TexManagerScreen::destroyDialog() {
  // The dialog is emptied first, so it holds no element once they are destroyed below.
  dialog = GUI_Dialog();
  for (GUI_Button** entry :
       {&closeButton, &selNoneButton, &addButton, &deleteButton, &loadButton, &saveButton,
        &scrollDownButton, &scrollUpButton, &replaceButton, &helpButton}) {
    // Each pointer goes back to null, so init() builds the elements again and showManagerDialog()
    // sees that they are gone.
    GUI_Button::destroy(*entry);
    *entry = nullptr;
  }
  GUI_Area::destroy(managerArea);
  managerArea = nullptr;
  GUI_CheckBox::destroy(exportCheckBox);
  exportCheckBox = nullptr;
}

// A click exits the dialog with the area's entry, which handleDialogActions() maps to
// texturearea_proc() through the id "area1"; any other action keeps the dialog running.
int TexManagerScreen::proc_managerArea(GUI_Area::procdata*, GUI_Area::action what, int) {
  return what == GUI_Area::ACTION_CLICK ? GUI_Area::RESPONSE_EXIT : GUI_Area::RESPONSE_OK;
}

// The loop ----------------------------------------------------------------------------------

int TexManagerScreen::showManagerDialog(int preselect) {
  // Without its elements the screen could not be left.
  if (!closeButton) return -1;
  // prepare() also clears quit, which the previous run's "OK" left true; without that, the loop
  // would not run at all.
  prepare(preselect);
  // The caller's picture goes back around the panel at every redraw, so a help page or a
  // file selector that reached past the panel leaves nothing behind.
  show_mouse(nullptr);
  // Without a screen, or without the memory for a copy, the loop still runs, only with no picture
  // restored around the panel.
  BITMAP* background = screen ? create_bitmap(screen->w, screen->h) : nullptr;
  if (background) blit(screen, background, 0, 0, 0, 0, screen->w, screen->h);
  // Each pass restores the background, repaints the panel and waits in doDialog() until an element
  // ends it; only "OK" sets quit.
  while (!quit) {
    show_mouse(nullptr);
    if (background) blit(background, screen, 0, 0, 0, 0, screen->w, screen->h);
    redrawManager();
    handleDialogActions(dialog.doDialog(-1));
  }
  releaseBitmap(background);
  // The selection as the commands left it: -1 after "Sel. None", a delete, a load, or a run on an
  // empty set.
  return manager.getSelected();
}

void TexManagerScreen::prepare(int preselect) {
  // preselect 5 with three textures gives no selection. topRow is not reset, so the grid opens at
  // the row last scrolled to.
  bool inSet = preselect >= 0 && preselect < manager.getTextureCount();
  manager.setSelected(inSet ? preselect : -1);
  updateTextureThumbs();
  quit = false;
}

void TexManagerScreen::handleDialogActions(int index) {
  using Command = void (TexManagerScreen::*)();
  // Built once; an id that is not in it, such as the checkbox's "check1", does nothing.
  static const struct {
    const char* id;
    Command command;
  } commands[] = {
      {"selnonebutton", &TexManagerScreen::selectNone_proc},
      {"addbutton", &TexManagerScreen::addTexture_proc},
      {"area1", &TexManagerScreen::texturearea_proc},
      {"deletebutton", &TexManagerScreen::deleteTexture_proc},
      {"savebutton", &TexManagerScreen::saveTextureSet_proc},
      {"loadbutton", &TexManagerScreen::loadTextureSet_proc},
      {"scrollupbutton", &TexManagerScreen::scrollUp_proc},
      {"scrolldownbutton", &TexManagerScreen::scrollDown_proc},
      {"replacebutton", &TexManagerScreen::replaceTexture_proc},
      {"helpbutton", &TexManagerScreen::showHelp_proc},
  };
  std::string id = dialog.getElementID(index);
  // "OK" has no command of its own: it only ends the loop in showManagerDialog().
  if (id == "closebutton") {
    quit = true;
    return;
  }
  for (const auto& entry : commands) {
    if (id == entry.id) {
      (this->*entry.command)();
      return;
    }
  }
}

// Drawing ------------------------------------------------------------------------------------

void TexManagerScreen::redrawManager() {
  rectfill(screen, 50, 50, 974, 500, makecol(64, 64, 64));
  rect(screen, 55, 55, 969, 495, frameColor());
  textout_centre_ex(screen, font, "Texture manager", 512, 60, white(), -1);
  rect(screen, 60, 80, 640, 400, frameColor());
  rect(screen, 650, 80, 960, 400, frameColor());
  if (thumbnails)
    blit(thumbnails, screen, 0, 0, GRID_X, GRID_Y, THUMBNAILS_W - 2, THUMBNAILS_H - 2);

  int selected = manager.getSelected();
  int width = -1, height = -1;
  // getTexture() answers null for -1 and for any index past the end, so width, height and index
  // then all read -1.
  const EdTexture* texture = manager.getTexture(selected);
  if (texture && texture->getBitmap()) {
    width = texture->getWidth();
    height = texture->getHeight();
    // Drawn unscaled at the top left of the real-size frame.
    blit(texture->getBitmap(), screen, 0, 0, 670, 110, width, height);
  }
  char line[48];
  textout_centre_ex(screen, font, "Texture in real size", 805, 90, white(), -1);
  std::snprintf(line, sizeof line, "Width: %d", width);
  textout_ex(screen, font, line, 660, 370, white(), -1);
  std::snprintf(line, sizeof line, "Height: %d", height);
  textout_ex(screen, font, line, 660, 385, white(), -1);
  std::snprintf(line, sizeof line, "Index: %d", texture ? selected : -1);
  textout_ex(screen, font, line, 760, 370, white(), -1);
}

void TexManagerScreen::updateTextureThumbs() {
  if (!thumbnails) return;
  clear_to_color(thumbnails, makecol(70, 70, 70));
  // Index of the top-left cell: topRow 2 shows textures 14 to 41, stopping early at the end of the
  // set.
  int first = manager.getTopRow() * TexManager::TEXTURES_PER_ROW;
  for (int cell = 0; cell < VISIBLE_CELLS && first + cell < manager.getTextureCount(); ++cell) {
    const EdTexture* texture = manager.getTexture(first + cell);
    // Cell 8 (second row, second column) lands at (83, 83) in the image; the last column starts at
    // 483 and the last row at 243, both inside the 580 x 320 image.
    int x = CELL_MARGIN + CELL_PITCH * (cell % TexManager::TEXTURES_PER_ROW);
    int y = CELL_MARGIN + CELL_PITCH * (cell / TexManager::TEXTURES_PER_ROW);
    // Each texture is scaled to 64 x 64, whatever its own size.
    stretch_blit(texture->getBitmap(), thumbnails, 0, 0, texture->getWidth(), texture->getHeight(),
                 x, y, THUMBNAIL_SIZE, THUMBNAIL_SIZE);
    if (first + cell == manager.getSelected()) {
      // The frame sits two pixels out from the thumbnail on every side, 69 pixels square.
      rect(thumbnails, x - 2, y - 2, x + 66, y + 66, makecol(200, 200, 200));
    }
  }
}

// Commands -----------------------------------------------------------------------------------

int TexManagerScreen::cellAt(int x, int y) {
  // 63 and 83 are one less than where cell 0 is drawn on screen (GRID_X or GRID_Y plus
  // CELL_MARGIN, so 64 and 84), because the tests are strict. Example: (100, 170) falls in column
  // 0 (63 < 100 < 127) and row 1 (163 < 170 < 227), so it is cell 7; a point in a gap between
  // thumbnails gives -1.
  for (int cell = 0; cell < VISIBLE_CELLS; ++cell) {
    int left = 63 + CELL_PITCH * (cell % TexManager::TEXTURES_PER_ROW);
    int top = 83 + CELL_PITCH * (cell / TexManager::TEXTURES_PER_ROW);
    if (x > left && x < left + 64 && y > top && y < top + 64) return cell;
  }
  return -1;
}

// Example: selected 2 of 5 asks and 4 of 5 does not. With no selection (-1), it asks whenever the
// set is not empty, and delTexture(-1) then removes nothing.
bool TexManagerScreen::deleteAsks(int selected, int count) { return selected < count - 1; }

const char* TexManagerScreen::addFailureMessage(int lastError) {
  // Only a bad size has its own text; every other load error reads as a failed read.
  return lastError == EdTexture::LOAD_BAD_SIZE ? "Width or height of the bitmap is invalid!"
                                               : "Failed to read the bitmap!";
}

void TexManagerScreen::texturearea_proc() {
  int cell = cellAt(gui_mouse_x(), gui_mouse_y());
  // For cell -1 the index is not used; a cell past the end of the set leaves the selection as it
  // was.
  int index = manager.getTopRow() * TexManager::TEXTURES_PER_ROW + cell;
  if (cell >= 0 && index < manager.getTextureCount()) manager.setSelected(index);
  while (gui_mouse_b() & 1) rest(1);
  if (cell >= 0) updateTextureThumbs();
}

void TexManagerScreen::selectNone_proc() {
  // The frame in the thumbnails stays until their next refresh; the real-size view and the
  // index follow at once.
  manager.setSelected(-1);
}

void TexManagerScreen::scrollUp_proc() {
  manager.setTopRow(std::max(0, manager.getTopRow() - 1));
  updateTextureThumbs();
}

void TexManagerScreen::scrollDown_proc() {
  // Only while the first three rows of the new view are full.
  int row = manager.getTopRow() + 1;
  // 21 is three rows of seven. With 28 textures, row 1 is allowed (7 + 21 = 28) and row 2 is not
  // (14 + 21 = 35), so a view may show its last row empty or only partly filled.
  if (row * TexManager::TEXTURES_PER_ROW + 21 <= manager.getTextureCount()) manager.setTopRow(row);
  updateTextureThumbs();
}

void TexManagerScreen::addTexture_proc() {
  // path_str is shared with "Replace" and keeps the last choice, so the next selector starts from
  // it.
  if (FileSelector::select("Select texturebitmap", TexManager::path_str, "BMP;PNG;TGA", 512, 320,
                           BITMAP_PATH_LENGTH)) {
    const EdTexture* added = manager.newTexture(TexManager::path_str);
    // The new texture, or after a failure the last one.
    manager.setSelected(manager.getTextureCount() - 1);
    if (!added) showAlert(addFailureMessage(manager.getLastError()));
  }
  // Also runs after a cancelled selector, where it only redraws the same thumbnails.
  updateTextureThumbs();
}

void TexManagerScreen::replaceTexture_proc() {
  int selected = manager.getSelected();
  // Needs a selection inside the set; no selection or an index past the end does nothing.
  if (selected < 0 || selected >= manager.getTextureCount()) return;
  // A cancelled selector short-circuits past repTexture() and only refreshes the thumbnails. A
  // failed replace keeps the old texture, so it returns with nothing to refresh.
  if (FileSelector::select("Select texturebitmap", TexManager::path_str, "BMP;PNG;TGA", 512, 320,
                           BITMAP_PATH_LENGTH) &&
      !manager.repTexture(selected, TexManager::path_str)) {
    showAlert("Failed to replace the texture!");
    return;
  }
  updateTextureThumbs();
}

void TexManagerScreen::deleteTexture_proc() {
  int selected = manager.getSelected();
  if (deleteAsks(selected, manager.getTextureCount()) &&
      alert("If you've used textures that have bigger index than this one, those",
            "textures are shown incorrect after deletion.", "Do you want to delete this texture?",
            "Yes", "No", 0, 0) != 1) {
    return;
  }
  // Runs without asking when the last texture is selected, and removes nothing when there is no
  // selection.
  manager.delTexture(selected);
  // Later indices have shifted down by one, so the selection is dropped rather than left on a
  // different texture.
  manager.setSelected(-1);
  updateTextureThumbs();
}

void TexManagerScreen::loadTextureSet_proc() {
  if (manager.isProjectMode()) {
    showAlert("In projectmode you cannot load textureset");
    return;
  }
  // Each load starts the selector in the default folder, not where the last selector was.
  copyPath(TexManager::path_str2, EdUtils::defaultPath);
  // Dropped before the selector, so even a cancelled load clears the selection.
  manager.setSelected(-1);
  if (FileSelector::select("Select Texture set", TexManager::path_str2, "txs", 512, 320)) {
    // Any failure leaves the manager empty, and the manager supplies the alert text.
    int result = manager.loadTextureSet(TexManager::path_str2);
    if (result != TexManager::SET_OK) showAlert(manager.loadFailureMessage(result));
  }
  updateTextureThumbs();
}

void TexManagerScreen::saveTextureSet_proc() {
  // A bitmap or set file that was not written is said so: the set would not load again.
  const char* const failed = "Failed to save the Texture Set!";
  // Project mode saves to the project's own set file, with no selector and no regard for the
  // checkbox.
  if (manager.isProjectMode()) {
    showAlert(manager.project_saveTextureset() == 0 ? "Textureset has been saved!" : failed);
    return;
  }
  copyPath(TexManager::path_str2, EdUtils::defaultPath);
  if (!FileSelector::select("Give a name for the Texture Set", TexManager::path_str2, "txs", 512,
                            320)) {
    return;
  }
  bool exported = true;
  // Exporting comes first because exportBitmaps() renames each texture to its bare file name, and
  // saveTextureSet() then writes those names. Without the checkbox, the set keeps the paths the
  // textures were loaded from.
  if (exportCheckBox && exportCheckBox->isChecked()) {
    exported = manager.exportBitmaps(TexManager::path_str2) == 0;
  }
  // The set file is written even when a bitmap was not. Either failure gives the one alert, and a
  // success shows nothing.
  if (manager.saveTextureSet(TexManager::path_str2) != 0 || !exported) showAlert(failed);
}

// Uses the screen's own help viewer, set up by init().
void TexManagerScreen::showHelp_proc() { helpViewer.showPage(HelpViewer::PAGE_TEXTUREMANAGER); }
