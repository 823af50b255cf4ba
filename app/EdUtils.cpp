// Path helpers, hidden sets and the message box.
#include "app/EdUtils.h"

#include <allegro.h>

#include <cctype>

#include "platform/FileSystem.h"

// Starts at the drive root until setDefaultPath() is called, which keeps only the directory part
// of the path it is given.
std::string EdUtils::defaultPath = "C:\\";
IndexList EdUtils::hiddenVertices_table;
IndexList EdUtils::hiddenFaces_table;

namespace {

// Both slash kinds count as separators, so a path splits into the same parts whichever style it
// was typed in.
const char* const SEPARATORS = "/\\";

}  // namespace

void EdUtils::setDefaultPath(const std::string& path) { defaultPath = getPath(path); }

// Only the last separator counts, and the directory always comes back ending in a backslash
// whatever separator it had: data/models/a.pob gives data/models followed by a backslash.
std::string EdUtils::getPath(const std::string& path) {
  std::string::size_type separator = path.find_last_of(SEPARATORS);
  if (separator == std::string::npos) return "C:\\";
  return path.substr(0, separator) + "\\";
}

// A trailing separator leaves no name to return, so a path such as a directory ending in a
// backslash comes back whole instead of as an empty name.
std::string EdUtils::getFilename(const std::string& path) {
  std::string::size_type separator = path.find_last_of(SEPARATORS);
  if (separator == std::string::npos || separator + 1 == path.size()) return path;
  return path.substr(separator + 1);
}

// Unlike getPath(), the separator is kept as typed and a bare name gives an empty string.
std::string EdUtils::getDirectory(const std::string& path) {
  std::string::size_type separator = path.find_last_of(SEPARATORS);
  return separator == std::string::npos ? std::string() : path.substr(0, separator + 1);
}

bool EdUtils::hasExtension(const std::string& path, const std::string& extension) {
  std::string name = path.substr(getDirectory(path).size());
  if (name.size() < extension.size() + 1 || name[name.size() - extension.size() - 1] != '.') {
    return false;
  }
  for (std::size_t i = 0; i < extension.size(); ++i) {
    char c = name[name.size() - extension.size() + i];
    // Casting through unsigned char keeps std::tolower defined for characters with the high bit
    // set.
    if (std::tolower(static_cast<unsigned char>(c)) !=
        std::tolower(static_cast<unsigned char>(extension[i]))) {
      return false;
    }
  }
  return true;
}

bool EdUtils::hasPathSection(const std::string& s) {
  return s.find_first_of(SEPARATORS) != std::string::npos;
}

bool EdUtils::isPlainFileName(const std::string& s) {
  // A colon would make "C:x" a path from the drive root (the home directory on this host).
  return !s.empty() && s.size() <= platform::MAX_NAME_LENGTH && s != "." && s != ".." &&
         s.find_first_of("/\\:") == std::string::npos;
}

// Blanks become '!' so that each name is written as one white-space separated token of the project
// file.
std::string EdUtils::removeWhiteSpaces(const std::string& s) { return replaceWhiteSpaces(s, '!'); }

// Only spaces and tabs are replaced; other white space, such as a newline, passes through
// unchanged.
std::string EdUtils::replaceWhiteSpaces(const std::string& s, char replacement) {
  std::string result = s;
  for (char& c : result) {
    if (c == ' ' || c == '\t') c = replacement;
  }
  return result;
}

void EdUtils::clearHiddenVertices() { hiddenVertices_table.clear(); }
void EdUtils::clearHiddenFaces() { hiddenFaces_table.clear(); }
void EdUtils::hideVertex(int32_t i) { hiddenVertices_table.add(i); }
void EdUtils::hideFace(int32_t i) { hiddenFaces_table.add(i); }
bool EdUtils::isHiddenVertex(int32_t i) { return hiddenVertices_table.contains(i); }
bool EdUtils::isHiddenFace(int32_t i) { return hiddenFaces_table.contains(i); }
int EdUtils::getHiddenVerticesCount() { return hiddenVertices_table.size(); }
int EdUtils::getHiddenFacesCount() { return hiddenFaces_table.size(); }

void EdUtils::renumberHiddenVertices(const std::vector<int32_t>& newIndex) {
  hiddenVertices_table.renumber(newIndex);
}

void EdUtils::renumberHiddenFaces(const std::vector<int32_t>& newIndex) {
  hiddenFaces_table.renumber(newIndex);
}

// Neither button has a shortcut key; the return value is alert()'s button number.
int EdUtils::showMessage(const std::string& line1, const std::string& line2,
                         const std::string& line3) {
  return alert(line1.c_str(), line2.c_str(), line3.c_str(), "Ok", "Cancel", 0, 0);
}
