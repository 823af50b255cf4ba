// The one place that touches the host file system. The program keeps its paths in the
// Windows form it was designed for ("C:\objects\cube.POB"); every call here translates such
// a path with hostPath() at the moment of access and leaves the program's strings alone.
#pragma once

#include <fstream>
#include <functional>
#include <memory>
#include <ostream>
#include <string>

namespace platform {

// Pure translation of a program path to a host path: every '\' becomes '/', and a leading
// drive root ("C:\", "c:/" or a bare "C:") stands for `home`. Other paths are kept, so
// relative paths stay relative to the working directory.
std::string hostPath(const std::string& path, const std::string& home);

// hostPath() with the user's home directory ($HOME, else "/").
std::string hostPath(const std::string& path);
std::string homeDirectory();

// The longest name of one directory entry, in bytes (NAME_MAX on the hosts we run on).
constexpr std::size_t MAX_NAME_LENGTH = 255;

bool changeDirectory(const std::string& path);
// The absolute host path of the working directory; empty when it cannot be read.
std::string currentDirectory();
// Makes one directory level; false when it exists already or cannot be made.
bool makeDirectory(const std::string& path);
// Removes an empty directory; false when it is not empty or cannot be removed.
bool removeDirectory(const std::string& path);
bool deleteFile(const std::string& path);
bool renameFile(const std::string& from, const std::string& to);
bool fileExists(const std::string& path);
bool isDirectory(const std::string& path);

// Opens a regular file for binary reading; null for a missing file, a directory, a FIFO or a
// device, so no reader ever blocks or reads a directory as if it were empty.
std::unique_ptr<std::ifstream> openForReading(const std::string& path);

// Writes a whole file so that a failure never leaves a half-written or destroyed file: the
// content goes to a temporary file beside `path`, every write and the close are checked, and
// only then is it renamed over `path`. `write` returns false to abandon the file. Returns
// true when `path` now holds the new content; on false the old file is as it was.
bool writeFileAtomically(const std::string& path, const std::function<bool(std::ostream&)>& write);

}  // namespace platform
