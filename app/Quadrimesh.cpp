// The front end: its screens, loop, painting and dispatch.
#include "app/Quadrimesh.h"

#include <allegro.h>

#include <cstring>

#include "app/Consts.h"
#include "app/EdProject.h"
#include "app/EdUtils.h"
#include "editor/Editor.h"
#include "gui/GUI_Bitmap.h"
#include "gui/GUI_Dialog.h"
#include "gui/GUI_LineEditor.h"
#include "gui/GUI_List.h"
#include "gui/GUI_Text.h"
#include "gui/ScreenTable.h"
#include "platform/FileSystem.h"
#include "textures/BitmapFile.h"
#include "textures/TexManager.h"

const char* const Quadrimesh::DEFAULT_TEXTURE_FILE = "textures.txs";
// The dotless form suits EdUtils::hasExtension(), which expects the extension without its dot.
const char* const Quadrimesh::EXTENSION_PROJECT = ".PRO";
const char* const Quadrimesh::EXTENSION_PROJECT2 = "PRO";
const char* const Quadrimesh::EXTENSION_OBJECT = ".POB";

namespace {

BITMAP* loadDataBitmap(const char* path) { return loadBitmapFile(path, false, nullptr); }

// F5 makes the dialog return the refresh element; no route matches it, so handleDialogMessage()
// does nothing and the main loop simply repaints the screen.
void addRefreshKey(GUI_Dialog* dialog) { addKeys(dialog, {{KEY_F5, "refresh"}}); }

}  // namespace

// Releases only the dialogs and the project; the bitmaps and the editor are released by cleanup().
// destroyDialogs() empties the vector, so running it here after cleanup() deletes nothing twice.
Quadrimesh::~Quadrimesh() {
  destroyDialogs();
  delete project;
}

// Returns 0 on success, the editor's own code when its init() fails, or 2 when the back buffer or
// a data bitmap cannot be made; members made before a failure stay set for cleanup() to release.
int Quadrimesh::init(const std::string& programPath) {
  std::string directory = EdUtils::getPath(programPath);
  std::strncpy(projectSelectPath, directory.c_str(), sizeof projectSelectPath - 1);

  editor = new Editor();
  int result = editor->init();
  if (result != 0) return result;
  editor->setDefaultPath(programPath);

  backbuffer = create_bitmap(Consts::SCR_W, Consts::SCR_H);
  if (!backbuffer) return 2;
  // All four are loaded before any is tested.
  logo = loadDataBitmap("data/logo.bmp");
  newprojBitmap = loadDataBitmap("data/newproj.bmp");
  newproj2Bitmap = loadDataBitmap("data/newproj2.bmp");
  newobjBitmap = loadDataBitmap("data/newobj.bmp");
  if (!logo || !newprojBitmap || !newproj2Bitmap || !newobjBitmap) return 2;

  // Taken only after the editor is ready; the standalone paths below switch its project mode off
  // before the editor runs.
  texManager = editor->getTextureManager();
  buildScreens();
  return 0;
}

void Quadrimesh::buildScreens() {
  // One dialog per screen, so dialogs[SCREEN_x] is that screen's page and every later lookup
  // indexes by currentScreen.
  for (int i = 0; i < SCREEN_COUNT; ++i) dialogs.push_back(new GUI_Dialog());

  // The list's colours are read when it is created.
  GUI_List::listBrightBorder = Color(200, 200, 0);
  GUI_List::listDarkBorder = Color(200, 200, 0);
  GUI_List::listBgColor = Color(0, 0, 0);
  GUI_List::listButtonBgColor = Color(140, 120, 30);
  GUI_List::listHighlightGrad =
      Gradient(Color(60, 150, 80), Color(130, 240, 140), Color(60, 150, 80));

  // Each element id given here is what handleDialogMessage() matches, so an id renamed here needs
  // the same change in its route.
  GUI_Dialog* welcome = dialogs[SCREEN_WELCOME];
  addButtons(welcome, {{412, 640, 200, 20, "OK", "okbutton"}});
  addRefreshKey(welcome);

  GUI_Dialog* menu = dialogs[SCREEN_MAIN_MENU];
  addButtons(menu, {{412, 200, 200, 20, "New project", "newproj"},
                    {412, 240, 200, 20, "Load project", "loadproj"},
                    {412, 280, 200, 20, "Make object", "makeobj"},
                    {412, 320, 200, 20, "Exit", "exitbutton"}});
  addRefreshKey(menu);

  GUI_Dialog* projectScreen = dialogs[SCREEN_PROJECT];
  addButtons(projectScreen, {{772, 600, 200, 16, "Save and close project", "closebutton"},
                             {772, 200, 200, 16, "Add new 3D-object", "addbutton"},
                             {772, 230, 200, 16, "Edit selected object", "editbutton"},
                             {772, 260, 200, 16, "View object", "viewbutton"},
                             {772, 310, 200, 16, "Delete selected object", "delbutton"},
                             {772, 340, 200, 16, "Rename selected object", "renamebutton"},
                             {772, 430, 200, 16, "Texture Manager", "texmanager"}});
  // updateList1() fills the rows in project order, so a selected row number is also the project's
  // object index.
  objectList = GUI_List::create(50, 200, 600, 400, "list_objinproject");
  projectScreen->add(objectList);
  addRefreshKey(projectScreen);

  GUI_Dialog* newProject = dialogs[SCREEN_NEW_PROJECT];
  // The page shows a bitmap this class owns and cleanup() destroys; newobjBitmap backs both the
  // add and the rename page.
  newProject->add(GUI_Bitmap::create(newprojBitmap, 212, 200, "projbg"));
  newProject->add(GUI_Text::create("Create new project", 370, 220, "title"));
  newProject->add(GUI_Text::create("Project's name", 380, 320, "projectnametitle"));
  projectNameEditor = GUI_LineEditor::create(380, 340, 200, 16, "Unnamed", 40, "projname");
  newProject->add(projectNameEditor);
  addButtons(newProject, {{600, 450, 100, 20, "Next", "nextbutton"},
                          {324, 450, 100, 20, "Cancel", "cancelbutton"}});
  addRefreshKey(newProject);

  GUI_Dialog* newProject2 = dialogs[SCREEN_NEW_PROJECT2];
  newProject2->add(GUI_Bitmap::create(newproj2Bitmap, 212, 200, "projbg"));
  newProject2->add(GUI_Text::create("Create new project", 430, 220, "title2"));
  newProject2->add(GUI_Text::create("Project's working directory", 380, 320, "projdir"));
  projectPathEditor = GUI_LineEditor::create(380, 340, 250, 16, "C:\\", 4095, "projectpath");
  newProject2->add(projectPathEditor);
  addButtons(newProject2, {{660, 340, 80, 16, "Browse...", "browsebutton"},
                           {600, 450, 100, 20, "Finish", "finishbutton"},
                           {324, 450, 100, 20, "Cancel", "cancelbutton"}});

  GUI_Dialog* addObject = dialogs[SCREEN_ADD_OBJECT];
  addObject->add(GUI_Bitmap::create(newobjBitmap, 212, 200, "newobjbg"));
  addObject->add(
      GUI_Text::create("Add new 3D-object", 512, 230, GUI_Text::ALIGN_CENTER, "newobjtitle"));
  addObject->add(GUI_Text::create("Enter name for the object", 320, 270, "objnamextxt"));
  newObjectNameEditor = GUI_LineEditor::create(320, 290, 250, 16, "new", 35, "objectname");
  addObject->add(newObjectNameEditor);
  addButtons(addObject, {{600, 370, 100, 20, "Add Object", "addobjectbutton"},
                         {324, 370, 100, 20, "Cancel", "cancelbutton"}});
  addRefreshKey(addObject);

  GUI_Dialog* rename = dialogs[SCREEN_RENAME_OBJECT];
  rename->add(GUI_Bitmap::create(newobjBitmap, 212, 200, "newobjbg"));
  rename->add(
      GUI_Text::create("Rename the object", 512, 220, GUI_Text::ALIGN_CENTER, "renametitle"));
  rename->add(GUI_Text::create("Current name:", 320, 280, "curname1"));
  // Kept as a member, unlike the other texts, so that its content can be set after the page is
  // built.
  currentNameText = GUI_Text::create("", 450, 280, "currentname");
  rename->add(currentNameText);
  rename->add(GUI_Text::create("Enter new name.", 350, 330, "text"));
  renameEditor = GUI_LineEditor::create(320, 350, 250, 16, "", 35, "objectname");
  rename->add(renameEditor);
  addButtons(rename, {{324, 470, 100, 20, "Ok", "okbutton"},
                      {600, 470, 100, 20, "Cancel", "cancelbutton"}});
  addRefreshKey(rename);
}

// Emptying the vector makes a later call, as from the destructor after cleanup(), do nothing.
void Quadrimesh::destroyDialogs() {
  for (GUI_Dialog* dialog : dialogs) delete dialog;
  dialogs.clear();
}

// The welcome screen is painted before the recovery question so that the question appears over it.
// Each pass repaints, runs the current screen's dialog and dispatches the element index it
// returns; only a handler that sets quit ends the loop.
void Quadrimesh::run() {
  currentScreen = SCREEN_WELCOME;
  quit = false;
  redrawScreen();
  offerRecoveryCopy(RecoveryCopy::defaultDirectory());
  while (!quit) {
    redrawScreen();
    handleDialogMessage(dialogs[currentScreen]->doDialog(-1));
  }
}

void Quadrimesh::cleanup() {
  // Each pointer is reset after release, so a second cleanup() destroys nothing twice.
  for (BITMAP** bitmap : {&backbuffer, &logo, &newprojBitmap, &newproj2Bitmap, &newobjBitmap}) {
    if (*bitmap) destroy_bitmap(*bitmap);
    *bitmap = nullptr;
  }
  if (editor) {
    // The editor's clean-up destroys every element of the program, ours included.
    editor->cleanup();
    delete editor;
    editor = nullptr;
  }
  destroyDialogs();
}

// Null for a screen without a dialog, which handleDialogMessage() treats as no message.
GUI_Dialog* Quadrimesh::getDialog(int screen) const {
  return (screen >= 0 && screen < static_cast<int>(dialogs.size())) ? dialogs[screen] : nullptr;
}

// The line editor of each page that has one; null for every other screen.
GUI_LineEditor* Quadrimesh::getNameEditor(int screen) const {
  switch (screen) {
    case SCREEN_NEW_PROJECT:
      return projectNameEditor;
    case SCREEN_NEW_PROJECT2:
      return projectPathEditor;
    case SCREEN_ADD_OBJECT:
      return newObjectNameEditor;
    case SCREEN_RENAME_OBJECT:
      return renameEditor;
    default:
      return nullptr;
  }
}

// Takes ownership: the old project is deleted unless it is the very object passed in again, which
// would otherwise be left dangling.
void Quadrimesh::setProject(EdProject* newProject) {
  if (project != newProject) delete project;
  project = newProject;
}

void Quadrimesh::handleDialogMessage(int index) {
  using Handler = void (*)(Quadrimesh&);
  struct Route {
    int screen;
    const char* id;
    Handler handler;
  };
  // The screen numbers are compared with currentScreen, so each must equal the SCREEN_ value of
  // the dialog that carries the id; the same id, such as cancelbutton, leads to different handlers
  // on different screens.
  static const Route routes[] = {
      {0, "okbutton", [](Quadrimesh& q) { q.currentScreen = SCREEN_MAIN_MENU; }},
      {1, "exitbutton", [](Quadrimesh& q) { q.quit = true; }},
      {1, "newproj", [](Quadrimesh& q) { q.proc_newProject(); }},
      {1, "makeobj", [](Quadrimesh& q) { q.proc_makeObject(); }},
      {1, "loadproj", [](Quadrimesh& q) { q.proc_loadProject(); }},
      {2, "closebutton", [](Quadrimesh& q) { q.proc_closeProject(); }},
      {2, "addbutton", [](Quadrimesh& q) { q.proc_addObject(); }},
      {2, "editbutton", [](Quadrimesh& q) { q.proc_editObject(); }},
      {2, "delbutton", [](Quadrimesh& q) { q.proc_deleteObject(); }},
      {2, "texmanager", [](Quadrimesh& q) { q.proc_texManager(); }},
      {2, "viewbutton", [](Quadrimesh& q) { q.proc_viewObject(); }},
      {2, "renamebutton", [](Quadrimesh& q) { q.proc_renameObject(); }},
      {3, "cancelbutton", [](Quadrimesh& q) { q.proc_newProject_cancel(); }},
      {3, "nextbutton", [](Quadrimesh& q) { q.proc_newProject_next(); }},
      {4, "cancelbutton", [](Quadrimesh& q) { q.proc_newProject_cancel(); }},
      {4, "browsebutton", [](Quadrimesh& q) { q.proc_newProject2_browse(); }},
      {4, "finishbutton", [](Quadrimesh& q) { q.proc_newProject2_finish(); }},
      {5, "cancelbutton", [](Quadrimesh& q) { q.proc_addObj_cancel(); }},
      {5, "addobjectbutton", [](Quadrimesh& q) { q.proc_addObj_newObject(); }},
      {6, "cancelbutton", [](Quadrimesh& q) { q.proc_rename_cancel(); }},
      {6, "okbutton", [](Quadrimesh& q) { q.proc_rename_ok(); }},
  };
  GUI_Dialog* dialog = getDialog(currentScreen);
  std::string id = dialog ? dialog->getElementID(index) : std::string();
  // An empty id, from a missing dialog or an index naming no element, is ignored.
  if (id.empty()) return;
  // Linear search through the 21 routes; the first match runs and ids with no route, such as
  // refresh, do nothing.
  for (const Route& route : routes) {
    if (route.screen == currentScreen && id == route.id) {
      route.handler(*this);
      return;
    }
  }
}

void Quadrimesh::redrawScreen() {
  // Hides Allegro's mouse pointer so that the blit below cannot paint over it and leave a stale
  // pointer image.
  show_mouse(nullptr);
  switch (currentScreen) {
    case SCREEN_WELCOME:
      redrawWelcomeScreen();
      break;
    case SCREEN_MAIN_MENU:
      redrawMainMenuScreen();
      break;
    case SCREEN_PROJECT:
      redrawProjectScreen();
      break;
    default:
      break;  // the pages show their bitmap over the last screen
  }
  // The whole screen is replaced in one copy from the back buffer.
  blit(backbuffer, screen, 0, 0, 0, 0, Consts::SCR_W, Consts::SCR_H);
}

void Quadrimesh::redrawWelcomeScreen() {
  clear_to_color(backbuffer, makecol(0, 0, 0));
  // 112 is (1024 - 800) / 2, which centres the 800-pixel-wide logo on the SCR_W-wide screen; the
  // texts are centred on x = 512 for the same reason.
  blit(logo, backbuffer, 0, 0, 112, 0, 800, 600);
  textout_centre_ex(backbuffer, font, Consts::VERSION_NUMBER.c_str(), 512, 400,
                    makecol(255, 255, 255), -1);
  textout_centre_ex(backbuffer, font, "by", 512, 415, makecol(200, 200, 200), -1);
  textout_centre_ex(backbuffer, font, "the Quadrimesh developers", 512, 430, makecol(150, 150, 150),
                    -1);
  textout_centre_ex(backbuffer, font, "quadrimesh.example.org", 512, 510, makecol(120, 170, 255),
                    -1);
}

void Quadrimesh::redrawMainMenuScreen() {
  clear_to_color(backbuffer, makecol(0, 0, 0));
  // Only a 150-row band of the logo, starting at row 180, is shown at the top.
  blit(logo, backbuffer, 0, 180, 112, 0, 800, 150);
}

void Quadrimesh::redrawProjectScreen() {
  // The project screen reuses the menu background and adds its title only while a project is set.
  redrawMainMenuScreen();
  if (!project) return;
  std::string title = "Project: " + project->getName();
  textout_ex(backbuffer, font, title.c_str(), 100, 190, makecol(255, 255, 255), -1);
}

// Rebuilds the rows from scratch in project order; with no project the list stays empty.
void Quadrimesh::updateList1() {
  objectList->clearItems();
  if (!project) return;
  for (int i = 0; i < project->getObjectCount(); ++i)
    objectList->addItem(project->getObjectName(i));
}

// True only when a kept copy exists, the user picks Yes (button 1) and the copy opens; with no
// questionFunction nothing is offered. The editor is first put into standalone mode, as in
// proc_makeObject(), since the copy belongs to no project.
bool Quadrimesh::offerRecoveryCopy(const std::string& directory) {
  std::string copy = RecoveryCopy::newestCopy(directory);
  if (copy.empty() || !questionFunction ||
      questionFunction("Unsaved work of an earlier session was kept.",
                       "Open it? (\"No\" keeps it for the next start.)", "Yes", "No") != 1) {
    return false;
  }
  texManager->setProjectMode(false);
  editor->setEditingMode(Editor::MODE_STANDALONE);
  editor->prepareForNewObject();
  if (!editor->openRecoveryCopy(copy)) {
    // Set aside, so that it is not offered at every start; the user may still look at it.
    std::string aside = copy + ".unreadable";
    platform::renameFile(copy, aside);
    if (noticeFunction) {
      noticeFunction("The kept work cannot be read; it stays as " + EdUtils::getFilename(aside));
    }
    return false;
  }
  // The editor runs with an empty path, as for a new object, and afterwards the user lands on the
  // main menu instead of the welcome screen.
  editor->run("");
  currentScreen = SCREEN_MAIN_MENU;
  return true;
}

// A new object outside any project: the texture manager leaves project mode and the editor starts
// empty with no file name.
void Quadrimesh::proc_makeObject() {
  texManager->setProjectMode(false);
  editor->setEditingMode(Editor::MODE_STANDALONE);
  editor->prepareForNewObject();
  editor->run("");
}
