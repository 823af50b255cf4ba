// The file selector behind the platform layer's path translation.
#include "gui/FileSelector.h"

#include <allegro.h>

#include <cstring>

#include "platform/FileSystem.h"

FileSelector::SelectFunction FileSelector::selectFunction = nullptr;

bool FileSelector::select(const std::string& title, char* path, const char* extension, int width,
                          int height, int maxLength) {
  // With a test hook set, width, height and maxLength are never passed on; the hook gets the
  // caller's path buffer directly.
  if (selectFunction) return selectFunction(title, path, extension);
  char buffer[PATH_SIZE];
  std::string start = platform::hostPath(path);
  std::strncpy(buffer, start.c_str(), PATH_SIZE - 1);
  buffer[PATH_SIZE - 1] = '\0';
  // An out-of-range limit falls back to the buffer's capacity, so 0 or 5000 both become 4095 and
  // the selector cannot write past `buffer`.
  if (maxLength < 1 || maxLength > PATH_SIZE - 1) maxLength = PATH_SIZE - 1;
  if (!file_select_ex(title.c_str(), buffer, extension, maxLength, width, height)) return false;
  // `path` is written only after a file was chosen, since the selector edits `buffer` even when
  // cancelled.
  std::strncpy(path, buffer, PATH_SIZE - 1);
  path[PATH_SIZE - 1] = '\0';
  return true;
}
