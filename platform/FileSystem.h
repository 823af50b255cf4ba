// The one place that touches the host file system. The program keeps its paths in the
// Windows form it was designed for ("C:\objects\cube.POB"); every call here translates such
// a path with hostPath() at the moment of access and leaves the program's strings alone.
#pragma once

#include <cstddef>
#include <fstream>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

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
// The names of the regular files in a directory, in no particular order; empty when the
// directory cannot be read.
std::vector<std::string> listFiles(const std::string& path);

// Opens a regular file for binary reading; null for a missing file, a directory, a FIFO or a
// device, so no reader ever blocks or reads a directory as if it were empty.
std::unique_ptr<std::ifstream> openForReading(const std::string& path);

// True when both paths name one existing file (through links or different spellings).
bool isSameFile(const std::string& first, const std::string& second);

// Copies a regular file's bytes to `to` as writeFileAtomically() writes. False when the source
// cannot be read or the copy cannot be written; `to` is then as it was.
bool copyFile(const std::string& from, const std::string& to);

// Reads a whole regular file into `bytes`. False for anything openForReading refuses, a read
// error, or a file of more than `maxBytes` bytes, which is refused before anything is
// allocated. Readers that hand a file to a library read it once this way, check the bytes and
// give the library those same bytes, so nothing can change between the check and the use.
bool readWholeFile(const std::string& path, std::string& bytes, std::size_t maxBytes);

// Lends `bytes` to `use` as a file of the host: written into a fresh directory that only this
// user may enter, under a name of this function's choosing, and removed afterwards. For a
// library that can only be given a file name; the user's own name never reaches it. False
// when the copy cannot be made (then `use` is not called).
bool withPrivateCopy(const std::string& bytes,
                     const std::function<void(const std::string& hostPath)>& use);

// Writes a whole file so that a failure or a kill never leaves a half-written or destroyed
// file: the content goes to a temporary file beside `path` (after following links), every
// write, the fsync and the close are checked, and only then is it renamed over `path` and the
// directory synced. `write` returns false to abandon the file. Returns true when `path` now
// holds the new content; on false the old file is as it was (or, when only the final directory
// sync failed, already the new one). A target that is not a regular file, or that this process
// could not open for writing, is refused. Every file the program writes goes through here.
bool writeFileAtomically(const std::string& path, const std::function<bool(std::ostream&)>& write);
bool writeFileAtomically(const std::string& path, const std::string& bytes);

}  // namespace platform
