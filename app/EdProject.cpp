// The project's object list and the reader and writer of the project file.
#include "app/EdProject.h"

#include <allegro.h>

#include <climits>
#include <cstdint>
#include <istream>
#include <ostream>

#include "app/EdUtils.h"
#include "model/FileFormat.h"
#include "model/TokenReader.h"
#include "platform/FileSystem.h"

const char* const EdProject::HEADER_FILEID = "Quadrimesh_Editor_1.0";

EdProject::AlertFunction EdProject::alertFunction = &alert;

namespace {

const char* const OBJECTS_LINE = "------3D_OBJECTS------";
const char* const TEXTURESET_LINE = "------TEXTURESET------";

}  // namespace

void EdProject::clearProject() {
  name.clear();
  file.clear();
  textureset.clear();
  objects.clear();
  rebuildIndex();
}

int EdProject::addObject(const ObjectData* object) {
  if (!object) return 1;
  auto nameAt = firstIndexOfName.find(object->name);
  auto fileAt = firstIndexOfFile.find(object->file);
  if (nameAt != firstIndexOfName.end() || fileAt != firstIndexOfFile.end()) {
    // The list walk stops at the first entry sharing either string and tests its name first.
    int nameIndex = nameAt != firstIndexOfName.end() ? nameAt->second : INT_MAX;
    int fileIndex = fileAt != firstIndexOfFile.end() ? fileAt->second : INT_MAX;
    return nameIndex <= fileIndex ? 1 : 2;
  }
  objects.push_back(*object);
  indexObject(getObjectCount() - 1);
  return 0;
}

int EdProject::delObject(int index) {
  if (!isValidIndex(index)) return 1;
  objects.erase(objects.begin() + index);
  rebuildIndex();
  return 0;
}

void EdProject::setObjectData(int index, const std::string& name, const std::string& file) {
  if (!isValidIndex(index)) return;
  objects[index].name = name;
  objects[index].file = file;
  rebuildIndex();
}

void EdProject::getObject(int index, ObjectData* out) const {
  if (!out) return;
  *out = isValidIndex(index) ? objects[index] : ObjectData();
}

std::string EdProject::getObjectName(int index) const {
  return isValidIndex(index) ? objects[index].name : std::string();
}

std::string EdProject::getObjectFile(int index) const {
  return isValidIndex(index) ? objects[index].file : std::string();
}

bool EdProject::objectExists(const std::string& name) const {
  return firstIndexOfName.count(name) != 0;
}

bool EdProject::usesFile(const std::string& objectFile) const {
  return firstIndexOfFile.count(objectFile) != 0;
}

void EdProject::indexObject(int index) {
  firstIndexOfName.emplace(objects[index].name, index);
  firstIndexOfFile.emplace(objects[index].file, index);
}

void EdProject::rebuildIndex() {
  firstIndexOfName.clear();
  firstIndexOfFile.clear();
  for (int i = 0; i < getObjectCount(); ++i) indexObject(i);
}

int EdProject::save() const {
  if (file.empty()) {
    if (alertFunction) alertFunction("No Filename", nullptr, nullptr, "yes", "yes", 0, 0);
    return ERR_NOFILENAME;
  }
  bool saved = platform::writeFileAtomically(file, [this](std::ostream& out) {
    save(out);
    return true;
  });
  if (!saved) {
    if (alertFunction)
      alertFunction("Couldn't open file", file.c_str(), nullptr, "yes", "yes", 0, 0);
    return ERR_FILENOTOPEN;
  }
  return ERR_NONE;
}

void EdProject::save(std::ostream& out) const {
  // Items are read back as white-space separated tokens, so no item may contain a blank.
  out << HEADER_FILEID << LINE_END;
  out << "Project_name: " << EdUtils::replaceWhiteSpaces(name, '_') << LINE_END;
  out << "Filecount: " << objects.size() << LINE_END;
  out << OBJECTS_LINE << LINE_END;
  for (const ObjectData& object : objects) {
    out << EdUtils::removeWhiteSpaces(object.name) << ' ' << EdUtils::removeWhiteSpaces(object.file)
        << LINE_END;
  }
  out << TEXTURESET_LINE << LINE_END;
  out << EdUtils::removeWhiteSpaces(textureset);
}

int EdProject::load(const std::string& path) {
  clearProject();
  if (!platform::changeDirectory(EdUtils::getPath(path))) return ERR_FILENOTOPEN;
  std::string fileName = EdUtils::getFilename(path);
  auto in = platform::openForReading(fileName);
  if (!in) return ERR_FILENOTOPEN;
  file = fileName;
  return load(*in);
}

int EdProject::load(std::istream& in) {
  std::string fileName = file;
  clearProject();
  file = fileName;

  // The count only bounds the loop: entries are added as they are read, so a forged count
  // costs nothing once the file runs out. The labels are skipped whatever they say, but the
  // section lines must stand where the count puts them: a count that disagrees with the
  // entries would otherwise shift an object file into the texture set's place.
  TokenReader reader(in);
  std::string header, section;
  int32_t count = 0;
  bool valid = reader.next(header) && header == HEADER_FILEID && reader.skip() &&
               reader.next(name) && reader.skip() && reader.readInt(count) && count >= 0 &&
               reader.next(section) && section == OBJECTS_LINE;
  for (int32_t i = 0; valid && i < count; ++i) {
    ObjectData object;
    // Deleting, renaming and saving act on these files, so none may lie outside the project.
    valid = reader.next(object.name) && reader.next(object.file) &&
            EdUtils::isPlainFileName(object.file);
    // A repeated name or file is dropped, so the list stays unique.
    if (valid) addObject(&object);
  }
  valid = valid && reader.next(section) && section == TEXTURESET_LINE;
  // A project without a texture set is written with nothing after the section line, so the
  // input may end where its name would be.
  if (valid && reader.next(textureset)) {
    valid = EdUtils::isPlainFileName(textureset) && !usesFile(textureset);
  } else {
    valid = valid && in.eof();
  }
  // Saving the project would write over an object listed under the project file's own name.
  valid = valid && !usesFile(EdUtils::getFilename(fileName));
  if (!valid) {
    // A file that is not a project file or breaks off is not half taken over.
    clearProject();
    file = fileName;
    return ERR_INVALIDFILE;
  }
  return ERR_NONE;
}
