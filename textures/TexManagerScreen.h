// The texture manager screen: the texture set as a grid of 64 x 64 thumbnails, seven in a row
// and four rows at a time, the selected texture at its real size, and the commands that add,
// replace, delete, load, save and scroll. It is modal: showManagerDialog runs its own loop and
// returns the index selected when "OK" closes it, or -1.
//
// The screen works on its TexManager's list, selection and first visible row; it owns its
// elements, the thumbnail image and a help viewer of its own. Screen coordinates throughout.
#pragma once

#include <string>

#include "gui/GUI_Area.h"
#include "gui/GUI_Dialog.h"
#include "help/HelpViewer.h"

struct BITMAP;
class GUI_Button;
class GUI_CheckBox;
class TexManager;

class TexManagerScreen {
 public:
  static const int THUMBNAILS_W = 580;
  static const int THUMBNAILS_H = 320;
  static const int THUMBNAIL_SIZE = 64;
  static const int CELL_PITCH = 80;  // from one thumbnail to the next, across and down

  explicit TexManagerScreen(TexManager& manager) : manager(manager) {}
  ~TexManagerScreen();
  TexManagerScreen(const TexManagerScreen&) = delete;
  TexManagerScreen& operator=(const TexManagerScreen&) = delete;

  // The elements, the thumbnail image and the help viewer; -1 when the image cannot be made.
  int init();
  void cleanup();
  void buildDialog();
  void destroyDialog();

  // Starts with preselect selected (none when it is past the set) and runs until "OK".
  int showManagerDialog(int preselect);
  // The start of a run: the selection, and the thumbnails to match.
  void prepare(int preselect);
  // Draws the panel, the thumbnails and the real-size view straight onto Allegro's screen.
  void redrawManager();
  // Renders the visible rows of thumbnails and the selection frame into the thumbnail image.
  void updateTextureThumbs();
  // Runs the command of the element in entry index of the dialog.
  void handleDialogActions(int index);

  void addTexture_proc();
  void replaceTexture_proc();
  void deleteTexture_proc();
  void loadTextureSet_proc();
  void saveTextureSet_proc();
  void scrollUp_proc();
  void scrollDown_proc();
  void selectNone_proc();
  // A click on the grid: selects the texture in the cell under the pointer, if any.
  void texturearea_proc();
  void showHelp_proc();

  // The grid cell (0..27, row by row) whose thumbnail holds the screen point, or -1.
  static int cellAt(int x, int y);
  // Deleting any texture but the last shifts later indices, so the user is asked first.
  static bool deleteAsks(int selected, int count);
  // The alert for a failed "Add", from the manager's last error.
  static const char* addFailureMessage(int lastError);

  // The area's callback: a click closes the dialog with the area.
  static int proc_managerArea(GUI_Area::procdata* data, GUI_Area::action what, int key);

  BITMAP* getThumbnails() const { return thumbnails; }
  const GUI_Dialog& getDialog() const { return dialog; }
  GUI_CheckBox* getExportCheckBox() const { return exportCheckBox; }
  bool isQuitting() const { return quit; }

 private:
  TexManager& manager;
  GUI_Dialog dialog;
  GUI_Button* closeButton = nullptr;
  GUI_Button* selNoneButton = nullptr;
  GUI_Button* addButton = nullptr;
  GUI_Button* deleteButton = nullptr;
  GUI_Button* loadButton = nullptr;
  GUI_Button* saveButton = nullptr;
  GUI_Button* scrollDownButton = nullptr;
  GUI_Button* scrollUpButton = nullptr;
  GUI_Button* replaceButton = nullptr;
  GUI_Button* helpButton = nullptr;
  GUI_Area* managerArea = nullptr;
  GUI_CheckBox* exportCheckBox = nullptr;
  HelpViewer helpViewer;
  BITMAP* thumbnails = nullptr;  // THUMBNAILS_W x THUMBNAILS_H, the visible part of the grid
  bool quit = false;             // set by "OK"
};
