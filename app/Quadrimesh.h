// The application: the front end the user sees before and between editing sessions (welcome
// page, main menu, project screen, new-project wizard, object naming pages), the one object
// editor, and the open project. Runs the same loop as the editor: paint the current screen,
// run its dialog, dispatch on the identifier of the element that closed it.
#pragma once

#include <memory>
#include <string>
#include <vector>

struct BITMAP;
class Editor;
class EdProject;
class GUI_Dialog;
class GUI_LineEditor;
class GUI_List;
class GUI_Text;
class TexManager;

class Quadrimesh {
 public:
  static const char* const DEFAULT_TEXTURE_FILE;
  static const char* const EXTENSION_PROJECT;
  static const char* const EXTENSION_PROJECT2;
  static const char* const EXTENSION_OBJECT;

  enum Screen {
    SCREEN_WELCOME = 0,
    SCREEN_MAIN_MENU = 1,
    SCREEN_PROJECT = 2,
    SCREEN_NEW_PROJECT = 3,
    SCREEN_NEW_PROJECT2 = 4,
    SCREEN_ADD_OBJECT = 5,
    SCREEN_RENAME_OBJECT = 6,
    SCREEN_COUNT = 7,
  };

  Quadrimesh() = default;
  ~Quadrimesh();
  Quadrimesh(const Quadrimesh&) = delete;
  Quadrimesh& operator=(const Quadrimesh&) = delete;

  // 0; 1 when the editor cannot be made; the editor's own failure (-1, -3, -4); 2 when the
  // screen buffer or a front-end bitmap is missing. On failure run and cleanup are skipped.
  int init(const std::string& programPath);
  void run();
  void cleanup();

  void handleDialogMessage(int index);
  void redrawScreen();
  void redrawWelcomeScreen();
  void redrawMainMenuScreen();
  void redrawProjectScreen();
  // Fills the project screen's list with the open project's object names.
  void updateList1();

  // "Make object": the editor on a new object, outside any project.
  void proc_makeObject();
  // The project workflows. Not built yet: each does nothing.
  void proc_newProject();
  void proc_loadProject();
  void proc_closeProject();
  void proc_addObject();
  void proc_editObject();
  void proc_deleteObject();
  void proc_texManager();
  void proc_viewObject();
  void proc_renameObject();
  void proc_newProject_cancel();
  void proc_newProject_next();
  void proc_newProject2_browse();
  void proc_newProject2_finish();
  void proc_addObj_cancel();
  void proc_addObj_newObject();
  void proc_rename_cancel();
  void proc_rename_ok();

  int getCurrentScreen() const { return currentScreen; }
  void setCurrentScreen(int screen) { currentScreen = screen; }
  bool isQuitting() const { return quit; }
  Editor* getEditor() const { return editor; }
  GUI_Dialog* getDialog(int screen) const;
  GUI_List* getObjectList() const { return objectList; }
  // Takes ownership of an open project (null closes it).
  void setProject(EdProject* newProject);
  EdProject* getProject() const { return project; }

 private:
  void buildScreens();
  void destroyDialogs();

  Editor* editor = nullptr;
  BITMAP* backbuffer = nullptr;
  BITMAP* logo = nullptr;
  BITMAP* newprojBitmap = nullptr;
  BITMAP* newproj2Bitmap = nullptr;
  BITMAP* newobjBitmap = nullptr;
  std::vector<GUI_Dialog*> dialogs;
  int currentScreen = SCREEN_WELCOME;
  bool quit = false;
  EdProject* project = nullptr;
  TexManager* texManager = nullptr;
  GUI_LineEditor* projectNameEditor = nullptr;
  GUI_LineEditor* projectPathEditor = nullptr;
  GUI_LineEditor* newObjectNameEditor = nullptr;
  GUI_LineEditor* renameEditor = nullptr;
  GUI_Text* currentNameText = nullptr;
  GUI_List* objectList = nullptr;
  char projectSelectPath[4096] = "";
};
