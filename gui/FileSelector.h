// Allegro's file selector on the program's Windows-style paths: the start path is translated
// to a host path before the selector opens (so "C:\" opens the home directory), and the
// chosen file comes back as the host path the user picked.
#pragma once

#include <string>

class FileSelector {
 public:
  static const int PATH_SIZE = 4096;

  // Opens a width x height selector titled `title` at `path` (a buffer of PATH_SIZE bytes)
  // for files with `extension` (e.g. "POB"; null for all), taking at most maxLength
  // characters. True when a file was chosen: `path` then holds it. A cancelled selector
  // leaves `path` as it was.
  static bool select(const std::string& title, char* path, const char* extension, int width = 600,
                     int height = 400, int maxLength = PATH_SIZE - 1);

  // When set (by tests, which have no screen or mouse), answers in the selector's place,
  // with select's contract.
  using SelectFunction = bool (*)(const std::string& title, char* path, const char* extension);
  static SelectFunction selectFunction;
};
