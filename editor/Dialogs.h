// Every screen of the object editor, each one GUI_Dialog: the main screen with the four views
// and the tool panel (0), face properties (1), preferences (3), the full-screen perspective
// view (5), and the flip (6) and insert-circle (7) pop-up menus. Also typed access to the
// screens' check boxes, line editors and view areas, and the editor's colour theme.
//
// The elements belong to their kinds' storage; Dialogs only points at them.
#pragma once

#include <string>
#include <vector>

#include "gui/GUI_Area.h"

class GUI_CheckBox;
class GUI_Dialog;
class GUI_LineEditor;

class Dialogs {
 public:
  // What the face preview area leaves in its procedure data when clicked.
  static constexpr int FACEPROP_CLICK = 1;

  enum Screen {
    SCREEN_MAIN = 0,
    SCREEN_FACEPROP = 1,
    SCREEN_PREFERENCES = 3,
    SCREEN_FULLSCREEN = 5,
    SCREEN_FLIP = 6,
    SCREEN_CIRCLE = 7,
  };

  Dialogs() = default;
  ~Dialogs();
  Dialogs(const Dialogs&) = delete;
  Dialogs& operator=(const Dialogs&) = delete;

  // Builds every screen; returns false (success).
  bool init();
  // Destroys every GUI element of the program, then the dialogs.
  void clear();

  // Runs a screen's dialog with no initial focus: the closing entry, or -1 for Esc.
  int doDialog(int screen);
  std::string getElementID(int screen, int index) const;
  GUI_Dialog* getDialog(int screen) const;

  // "gridvalue_ed", "ed_tilex" and "ed_tiley" only; anything else does nothing.
  void setLineEditorData(const std::string& id, const std::string& text);
  // "gridvalue_ed", "vcount1", "ed_tilex" and "ed_tiley"; empty for anything else.
  std::string getLineEditorData(const std::string& id) const;
  // "dsided", "gouraud" and "check_fullscreenedit" only.
  void setCheckBoxStatus(const std::string& id, bool checked);
  // Any of the seven check boxes; false for anything else.
  bool getCheckBoxStatus(const std::string& id) const;

  GUI_Area* getTopWindowArea() const { return areas[0]; }
  GUI_Area* getFrontWindowArea() const { return areas[1]; }
  GUI_Area* getSideWindowArea() const { return areas[2]; }
  GUI_Area* getPerspectWindowArea() const { return areas[3]; }
  GUI_Area* getPerspectWindowArea2() const { return areas[4]; }
  GUI_Area* getFacePreviewArea() const { return areas[5]; }

  static int proc_faceProperties(GUI_Area::procdata* data, GUI_Area::action what, int key);

 private:
  void setTheme();
  void createAreas();
  void buildMainScreen();
  // Ctrl+Z undoes, Ctrl+Y and Ctrl+Shift+Z redo: "key_undo", "key_redo", "key_redo_shift".
  void addUndoKeys(GUI_Dialog* dialog);
  void buildFacePropertiesScreen();
  void buildPreferencesScreen();
  void buildFullscreenScreen();
  void buildFlipMenu();
  void buildCircleMenu();
  GUI_CheckBox* findCheckBox(const std::string& id) const;
  GUI_LineEditor* findLineEditor(const std::string& id) const;

  std::vector<GUI_Dialog*> dialogs;
  GUI_Area* areas[6] = {};
  std::vector<GUI_CheckBox*> checkBoxes;
  std::vector<GUI_LineEditor*> lineEditors;
};
