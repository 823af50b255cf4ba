// Path and string helpers, the editor-wide sets of hidden vertices and faces, the directory
// the texture manager works relative to, and a two-button message box.
//
// Paths are the program's own strings, with '\' or '/' as separators and drive letters; they
// are translated for the host only when a file is touched (platform/FileSystem.h).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "model/IndexList.h"

class EdUtils {
 public:
  // The directory, with a trailing '\', of the object last loaded or saved through the
  // editor's file selector. Starts as "C:\".
  static std::string defaultPath;

  static void setDefaultPath(const std::string& path);
  // The text before the last separator plus '\', or "C:\" without a separator.
  static std::string getPath(const std::string& path);
  // The text after the last separator; the whole path when there is none or nothing follows.
  static std::string getFilename(const std::string& path);
  static bool hasPathSection(const std::string& s);
  // The text up to and including the last separator; "" when there is none.
  static std::string getDirectory(const std::string& path);
  // True when the file name ends in '.' and `extension`, in any case ("png" for "A.PNG").
  static bool hasExtension(const std::string& path, const std::string& extension);
  // True for a name that stands for one file inside the current directory: not empty, no
  // separator, no drive colon, not "." or "..", and within the file system's length limit.
  static bool isPlainFileName(const std::string& s);
  static std::string removeWhiteSpaces(const std::string& s);
  static std::string replaceWhiteSpaces(const std::string& s, char replacement);

  // The hidden sets keep their insertion order; the views ask them per vertex and per face,
  // which costs O(1).
  static void clearHiddenVertices();
  static void clearHiddenFaces();
  static void hideVertex(int32_t i);
  static void hideFace(int32_t i);
  static bool isHiddenVertex(int32_t i);
  static bool isHiddenFace(int32_t i);
  static int getHiddenVerticesCount();
  static int getHiddenFacesCount();
  static const std::vector<int32_t>& getHiddenVertices() { return hiddenVertices_table.items(); }
  static const std::vector<int32_t>& getHiddenFaces() { return hiddenFaces_table.items(); }

  // After vertices or faces were deleted: newIndex[i] is the new index of old element i, or -1
  // when it was removed. Entries of removed elements, and entries outside the table, are
  // dropped; the rest keep their order. One pass, so deleting many elements stays linear.
  static void renumberHiddenVertices(const std::vector<int32_t>& newIndex);
  static void renumberHiddenFaces(const std::vector<int32_t>& newIndex);

  // Allegro alert with three lines and "Ok" / "Cancel"; 1 for "Ok", 2 for "Cancel".
  static int showMessage(const std::string& line1, const std::string& line2,
                         const std::string& line3);

 private:
  static IndexList hiddenVertices_table;
  static IndexList hiddenFaces_table;
};
