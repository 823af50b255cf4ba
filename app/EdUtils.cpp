// Path helpers, hidden sets and the message box.
#include "app/EdUtils.h"

#include <allegro.h>

std::string EdUtils::defaultPath = "C:\\";
std::vector<int32_t> EdUtils::hiddenVertices_table;
std::vector<int32_t> EdUtils::hiddenFaces_table;
std::unordered_set<int32_t> EdUtils::hiddenVertices_set;
std::unordered_set<int32_t> EdUtils::hiddenFaces_set;

namespace {

const char* const SEPARATORS = "/\\";

void hide(std::vector<int32_t>& table, std::unordered_set<int32_t>& set, int32_t i) {
  if (set.insert(i).second) table.push_back(i);
}

}  // namespace

void EdUtils::setDefaultPath(const std::string& path) { defaultPath = getPath(path); }

std::string EdUtils::getPath(const std::string& path) {
  std::string::size_type separator = path.find_last_of(SEPARATORS);
  if (separator == std::string::npos) return "C:\\";
  return path.substr(0, separator) + "\\";
}

std::string EdUtils::getFilename(const std::string& path) {
  std::string::size_type separator = path.find_last_of(SEPARATORS);
  if (separator == std::string::npos || separator + 1 == path.size()) return path;
  return path.substr(separator + 1);
}

bool EdUtils::hasPathSection(const std::string& s) {
  return s.find_first_of(SEPARATORS) != std::string::npos;
}

std::string EdUtils::removeWhiteSpaces(const std::string& s) { return replaceWhiteSpaces(s, '!'); }

std::string EdUtils::replaceWhiteSpaces(const std::string& s, char replacement) {
  std::string result = s;
  for (char& c : result) {
    if (c == ' ' || c == '\t') c = replacement;
  }
  return result;
}

void EdUtils::clearHiddenVertices() {
  hiddenVertices_table.clear();
  hiddenVertices_set.clear();
}

void EdUtils::clearHiddenFaces() {
  hiddenFaces_table.clear();
  hiddenFaces_set.clear();
}

void EdUtils::hideVertex(int32_t i) { hide(hiddenVertices_table, hiddenVertices_set, i); }
void EdUtils::hideFace(int32_t i) { hide(hiddenFaces_table, hiddenFaces_set, i); }
bool EdUtils::isHiddenVertex(int32_t i) { return hiddenVertices_set.count(i) != 0; }
bool EdUtils::isHiddenFace(int32_t i) { return hiddenFaces_set.count(i) != 0; }
int EdUtils::getHiddenVerticesCount() { return static_cast<int>(hiddenVertices_table.size()); }
int EdUtils::getHiddenFacesCount() { return static_cast<int>(hiddenFaces_table.size()); }

int EdUtils::showMessage(const std::string& line1, const std::string& line2,
                         const std::string& line3) {
  return alert(line1.c_str(), line2.c_str(), line3.c_str(), "Ok", "Cancel", 0, 0);
}
