// The application: the front end the user sees before and between editing sessions (welcome
// page, main menu, project screen, new-project wizard, object naming pages), the one object
// editor, and the open project. Runs the same loop as the editor: paint the current screen,
// run its dialog, dispatch on the identifier of the element that closed it.
//
// Quadrimesh.cpp holds the screens, the loop and the dispatch; QuadrimeshProjects.cpp the
// project workflows behind the buttons.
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

  // How the project workflows speak to the user: a notice in the toolkit's alert box, and a
  // question in Allegro's alert, answered 1 for the first button and 2 for the second (an
  // empty second line is left out). Tests replace both, since both need a screen and input.
  using NoticeFunction = void (*)(const std::string& text);
  using QuestionFunction = int (*)(const std::string& line1, const std::string& line2,
                                   const std::string& button1, const std::string& button2);
  static NoticeFunction noticeFunction;
  static QuestionFunction questionFunction;

  // "Make object": the editor on a new object, outside any project.
  void proc_makeObject();
  // At start-up: when the directory holds a recovery copy of unsaved work, asks whether to
  // open it; on "Yes" the editor runs on it, outside any project, and the main menu follows.
  // "No" keeps it for the next start. True when the editor ran.
  bool offerRecoveryCopy(const std::string& directory);

  // The project workflows. While a project is open the working directory is the project's
  // directory, and its object and texture set files are plain names relative to it.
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

  // The second half of "Load project", after the file selector: opens the project file at
  // `path` (its directory becomes the working directory) and shows the project screen. A file
  // that cannot be read opens nothing: the user is told, the working directory is put back
  // and the main menu stays. False then.
  bool openProject(const std::string& path);
  // The second half of "Finish": the project `name` in `directory`, made if it is missing
  // (one level). Shows the project screen, or reports the failure, leaves nothing behind and
  // returns to the main menu.
  bool createProject(const std::string& name, const std::string& directory);

  int getCurrentScreen() const { return currentScreen; }
  void setCurrentScreen(int screen) { currentScreen = screen; }
  bool isQuitting() const { return quit; }
  Editor* getEditor() const { return editor; }
  GUI_Dialog* getDialog(int screen) const;
  GUI_List* getObjectList() const { return objectList; }
  // The line editor of a naming page (the two wizard pages, add object, rename); else null.
  GUI_LineEditor* getNameEditor(int screen) const;
  // Takes ownership of an open project (null closes it).
  void setProject(EdProject* newProject);
  EdProject* getProject() const { return project; }

 private:
  void buildScreens();
  void destroyDialogs();

  // The open project's entry selected in the list, or -1.
  int selectedObject() const;
  // An object file of the project that exists but cannot be read is not opened: the editor
  // would start on an empty object and "Save" would write it over the file. False after
  // telling the user so. A missing file is fine: the editor starts a new object.
  bool isOpenable(const std::string& objectFile) const;
  // Edit, or view only: the editor on a project object, then back to the project screen.
  void runEditorOnObject(const std::string& objectFile, bool viewOnly);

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
