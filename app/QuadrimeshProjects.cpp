// The project workflows behind the front end's buttons: creating, loading and closing a
// project, and adding, editing, viewing, renaming and deleting its objects.
//
// Every file-system step is checked and reported, and the project file only ever lists
// objects whose files exist: an object file is written before the project file names it, and
// a rename or removal on disk is undone, or not done, when the project file cannot follow.
//
// Index
//   [MESSAGES]        notices, questions and the checks of typed names
//   [MAIN MENU]       load project, new project
//   [NEW PROJECT]     the two wizard pages
//   [PROJECT SCREEN]  close, add, edit, view, delete, texture manager, rename
//   [NAMING PAGES]    the add-object and rename pages
#include <allegro.h>

#include <memory>

#include "app/EdProject.h"
#include "app/EdUtils.h"
#include "app/Quadrimesh.h"
#include "editor/Editor.h"
#include "gui/FileSelector.h"
#include "gui/GUI_Alert.h"
#include "gui/GUI_LineEditor.h"
#include "gui/GUI_List.h"
#include "gui/GUI_Text.h"
#include "model/Object3D.h"
#include "platform/FileSystem.h"
#include "textures/TexManager.h"

// [MESSAGES] -------------------------------------------------------------------------------

namespace {

void showNotice(const std::string& text) { GUI_Alert(text).show(); }

int askQuestion(const std::string& line1, const std::string& line2, const std::string& button1,
                const std::string& button2) {
  return alert(line1.c_str(), line2.empty() ? nullptr : line2.c_str(), nullptr, button1.c_str(),
               button2.c_str(), 0, 0);
}

void notice(const std::string& text) {
  if (Quadrimesh::noticeFunction) Quadrimesh::noticeFunction(text);
}

int question(const std::string& line1, const std::string& line2, const std::string& button1,
             const std::string& button2) {
  return Quadrimesh::questionFunction ? Quadrimesh::questionFunction(line1, line2, button1, button2)
                                      : 2;
}

bool isBlank(const std::string& text) { return text.find_first_not_of(" \t") == std::string::npos; }

// The name typed on a page, or "" after telling the user why it cannot be used for a file
// named name + `extension` in the working directory. A blank name gets the page's own message.
// Object names have blanks and tabs turned into "_", since the project file separates its items
// with white space; a project's name keeps them (the file writes its own "_").
std::string acceptedName(const std::string& typed, const char* blankMessage,
                         const std::string& extension, bool underscoreBlanks) {
  if (isBlank(typed)) {
    notice(blankMessage);
    return "";
  }
  std::string name = underscoreBlanks ? EdUtils::replaceWhiteSpaces(typed, '_') : typed;
  if (name.find_first_of("/\\:") != std::string::npos) {
    notice("Names cannot contain \\, / or :");
    return "";
  }
  if (!EdUtils::isPlainFileName(name) || !EdUtils::isPlainFileName(name + extension)) {
    notice("This name cannot be used as a file name!");
    return "";
  }
  return name;
}

void setEditorText(GUI_LineEditor* editor, const std::string& text) {
  editor->setText(text);
  editor->setCursorPos(static_cast<int>(text.size()));
}

// The texture set of a project that has just been opened: the project opens whatever
// happens, and the user learns why it has no textures (which bitmap is missing, say). A missing
// set file is normal, since a project without textures has never written one.
void reportTextureSet(const TexManager& textures, int result, const std::string& setFile) {
  if (result == TexManager::SET_OK) return;
  if (result == TexManager::SET_NOT_OPENED && !platform::fileExists(setFile)) return;
  notice(textures.loadFailureMessage(result));
}

}  // namespace

Quadrimesh::NoticeFunction Quadrimesh::noticeFunction = &showNotice;
Quadrimesh::QuestionFunction Quadrimesh::questionFunction = &askQuestion;

// [MAIN MENU] ------------------------------------------------------------------------------

void Quadrimesh::proc_loadProject() {
  if (!FileSelector::select("Select project to load...", projectSelectPath, EXTENSION_PROJECT2, 600,
                            300)) {
    return;
  }
  openProject(projectSelectPath);
}

bool Quadrimesh::openProject(const std::string& path) {
  std::string previousDirectory = platform::currentDirectory();
  auto loaded = std::make_unique<EdProject>();
  int result = loaded->load(path);
  if (result != EdProject::ERR_NONE) {
    // Nothing of the file is taken over, so nothing can later be saved over it.
    if (!previousDirectory.empty()) platform::changeDirectory(previousDirectory);
    notice(result == EdProject::ERR_INVALIDFILE ? "The file is not a valid project file!"
                                                : "Cannot open the project file!");
    return false;
  }
  // A project file may name no texture set; its textures then go where a new project keeps
  // them, and that name is written with the next change of the object list.
  if (loaded->getTexturefile().empty()) loaded->setTextureset(DEFAULT_TEXTURE_FILE);
  setProject(loaded.release());

  texManager->setProjectMode(true);
  texManager->setLockedFilename(project->getTexturefile());
  reportTextureSet(*texManager, texManager->project_loadTextureset(), project->getTexturefile());
  editor->setEditingMode(Editor::MODE_PROJECT);
  updateList1();
  currentScreen = SCREEN_PROJECT;
  return true;
}

void Quadrimesh::proc_newProject() {
  setEditorText(projectNameEditor, "");
  currentScreen = SCREEN_NEW_PROJECT;
}

// [NEW PROJECT] ----------------------------------------------------------------------------

void Quadrimesh::proc_newProject_next() {
  std::string name = acceptedName(projectNameEditor->getText(),
                                  "Please enter a name for the project", EXTENSION_PROJECT, false);
  if (name.empty()) return;
  setEditorText(projectPathEditor, "C:\\" + name + "\\");
  currentScreen = SCREEN_NEW_PROJECT2;
}

void Quadrimesh::proc_newProject_cancel() { currentScreen = SCREEN_MAIN_MENU; }

void Quadrimesh::proc_newProject2_browse() {
  char directory[FileSelector::PATH_SIZE] = "C:\\";
  // A cancelled selector leaves "C:\", the home directory.
  FileSelector::select("Select working directory to the project...", directory, "/+d", 512, 380);
  std::string path = directory;
  if (!path.empty() && path.back() != '/' && path.back() != '\\') path += '/';
  setEditorText(projectPathEditor, path + projectNameEditor->getText() + "\\");
}

void Quadrimesh::proc_newProject2_finish() {
  std::string name = acceptedName(projectNameEditor->getText(), "Project must have a name",
                                  EXTENSION_PROJECT, false);
  if (name.empty()) return;
  createProject(name, projectPathEditor->getText());
}

bool Quadrimesh::createProject(const std::string& name, const std::string& directory) {
  std::string previousDirectory = platform::currentDirectory();
  bool madeDirectory = false;
  auto giveUp = [&] {
    if (!previousDirectory.empty()) platform::changeDirectory(previousDirectory);
    // Only ever empty here: the project file is the first thing written into it.
    if (madeDirectory) platform::removeDirectory(directory);
    currentScreen = SCREEN_MAIN_MENU;
    return false;
  };

  if (!platform::changeDirectory(directory)) {
    if (!platform::makeDirectory(directory)) {
      notice("Failed to create the working directory!");
      return giveUp();
    }
    madeDirectory = true;
    if (!platform::changeDirectory(directory)) {
      notice("Starange error occured! Cannot continue!");
      return giveUp();
    }
  }

  std::string file = name + EXTENSION_PROJECT;
  if (platform::fileExists(file) && question("There already exists a project with same name.",
                                             "Do you want to overwrite that project?",
                                             "Yes, overwrite", "Cancel new project") != 1) {
    return giveUp();
  }

  auto created = std::make_unique<EdProject>();
  created->setName(name);
  created->setFile(file);
  created->setTextureset(DEFAULT_TEXTURE_FILE);
  // save() has told the user which file it could not write.
  if (created->save() != EdProject::ERR_NONE) {
    notice("Failed to save the new project file!");
    return giveUp();
  }
  setProject(created.release());

  texManager->setProjectMode(true);
  texManager->setLockedFilename(DEFAULT_TEXTURE_FILE);
  texManager->clear();
  updateList1();
  currentScreen = SCREEN_PROJECT;
  return true;
}

// [PROJECT SCREEN] -------------------------------------------------------------------------

int Quadrimesh::selectedObject() const {
  int index = objectList->getSelected();
  return (project && index >= 0 && index < project->getObjectCount()) ? index : -1;
}

void Quadrimesh::proc_closeProject() {
  if (question("Really want to close the project?", "", "Yes", "No") != 1) return;
  // The bitmaps live only in memory until they are copied into the project's directory.
  if (texManager->getTextureCount() > 0 && texManager->project_saveTextureset() != 0 &&
      question("Failed to save the texture set!", "Close the project anyway?", "Yes", "No") != 1) {
    return;
  }
  setProject(nullptr);
  texManager->clear();
  currentScreen = SCREEN_MAIN_MENU;
}

void Quadrimesh::proc_addObject() {
  setEditorText(newObjectNameEditor, "");
  currentScreen = SCREEN_ADD_OBJECT;
}

bool Quadrimesh::isOpenable(const std::string& objectFile) const {
  if (!platform::fileExists(objectFile)) return true;
  Object3D probe;
  if (probe.load(objectFile) == 0) return true;
  notice("Failed to read the object file " + objectFile + "!");
  return false;
}

void Quadrimesh::runEditorOnObject(const std::string& objectFile, bool viewOnly) {
  texManager->setProjectMode(true);
  texManager->setLockedFilename(project->getTexturefile());
  editor->setEditingMode(viewOnly ? Editor::MODE_VIEW : Editor::MODE_PROJECT);
  editor->setLockedFilename(objectFile);
  editor->prepareForNewObject();
  editor->run(objectFile);
}

void Quadrimesh::proc_editObject() {
  int index = selectedObject();
  if (index < 0) {
    notice("No object selected from the list");
    return;
  }
  std::string file = project->getObjectFile(index);
  if (isOpenable(file)) runEditorOnObject(file, false);
}

void Quadrimesh::proc_viewObject() {
  int index = selectedObject();
  if (index < 0) {
    notice("No object selected from the list!");
    return;
  }
  std::string file = project->getObjectFile(index);
  if (!platform::fileExists(file)) {
    notice("The object has not been edited yet!");
    return;
  }
  if (isOpenable(file)) runEditorOnObject(file, true);
}

void Quadrimesh::proc_deleteObject() {
  int index = selectedObject();
  if (index < 0) {
    notice("No object selected from the list!");
    return;
  }
  if (question("Remove the 3D-object from project?", "", "Yes", "No") == 1) {
    // The project file lets go of the object before its file goes, so it never names a file
    // that is gone.
    std::string file = project->getObjectFile(index);
    EdProject remaining = *project;
    remaining.delObject(index);
    if (remaining.save() != EdProject::ERR_NONE) {
      notice("Failed to remove the object from the project!");
    } else {
      *project = remaining;
      if (!platform::deleteFile(file) && platform::fileExists(file)) {
        notice("Failed to delete the object file " + file + "!");
      }
    }
  } else {
    project->save();
  }
  updateList1();
}

void Quadrimesh::proc_texManager() {
  if (!texManager) {
    EdUtils::showMessage("Texture manager is missing!", "", "");
    return;
  }
  texManager->showManagerDialog(-1);
}

void Quadrimesh::proc_renameObject() {
  int index = selectedObject();
  if (index < 0) {
    notice("Please select the object from the list first.");
    return;
  }
  currentNameText->setText(project->getObjectName(index));
  setEditorText(renameEditor, "");
  currentScreen = SCREEN_RENAME_OBJECT;
}

// [NAMING PAGES] ---------------------------------------------------------------------------

void Quadrimesh::proc_addObj_cancel() { currentScreen = SCREEN_PROJECT; }

void Quadrimesh::proc_addObj_newObject() {
  std::string name =
      acceptedName(newObjectNameEditor->getText(), "Cannot create new object without a name!",
                   EXTENSION_OBJECT, true);
  if (name.empty()) return;
  std::string file = name + EXTENSION_OBJECT;
  // An entry may hold that file under another name; overwriting it would lose that object.
  if (project->objectExists(name) || project->usesFile(file)) {
    notice("3D-object with same name already exists!");
    return;
  }
  bool existed = platform::fileExists(file);
  if (existed && question("An object with same name already exists!",
                          "Do you want the new object to overwrite it?", "Yes, overwrite",
                          "Rename the new object") != 1) {
    return;
  }
  // Written over the old file in one step, so a failure leaves it as it was.
  if (Object3D().save(file) != 0) {
    notice("Failed to create the object file " + file + "!");
    return;
  }
  EdProject::ObjectData entry;
  entry.file = file;
  entry.name = name;
  project->addObject(&entry);
  if (project->save() != EdProject::ERR_NONE) {
    notice("Saving failed");
    project->delObject(project->getObjectCount() - 1);
    if (!existed) platform::deleteFile(file);
    return;
  }
  updateList1();
  currentScreen = SCREEN_PROJECT;
}

void Quadrimesh::proc_rename_cancel() { currentScreen = SCREEN_PROJECT; }

void Quadrimesh::proc_rename_ok() {
  int index = selectedObject();
  if (index < 0) {
    currentScreen = SCREEN_PROJECT;
    return;
  }
  // Blanks become "_" as on the add page: a blank could not survive the project file.
  std::string newName = acceptedName(renameEditor->getText(), "No new name entered! Cannot rename!",
                                     EXTENSION_OBJECT, true);
  if (newName.empty()) return;
  std::string newFile = newName + EXTENSION_OBJECT;
  // Two entries of one name would fold into one when the project is loaded again.
  if (platform::fileExists(newFile) || project->objectExists(newName) ||
      project->usesFile(newFile)) {
    notice("Cannot rename! New name for the object is already in use!");
    return;
  }

  EdProject::ObjectData old;
  project->getObject(index, &old);
  bool moved = platform::fileExists(old.file);
  if (moved && !platform::renameFile(old.file, newFile)) {
    notice("Renaming failed!");
    return;
  }
  project->setObjectData(index, newName, newFile);
  if (project->save() != EdProject::ERR_NONE) {
    // The project file still names the old file, so the old file comes back.
    project->setObjectData(index, old.name, old.file);
    if (moved) platform::renameFile(newFile, old.file);
    notice("Renaming failed!");
    return;
  }
  updateList1();
  currentScreen = SCREEN_PROJECT;
}
