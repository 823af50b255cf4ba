// What the command-line tool knows about the program's files: which kind a file is (by its
// header token, whatever its extension; an .obj by its name, having none), loading objects
// of either kind, and the facts and problems `info` and `check` print.
#pragma once

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

class Object3D;
class TexManager;

enum class FileKind { MISSING, UNKNOWN, OBJECT, WAVEFRONT, PROJECT, TEXTURE_SET, GRADIENT };

// "object file", "OBJ file", ...; what a report's first line calls the file.
const char* kindName(FileKind kind);
FileKind detectFileKind(const std::string& path);

// Where progress reports of large inputs go (none without a log), and from what size.
struct InputOptions {
  std::ostream* log = nullptr;
  uint64_t progressThreshold = 4 * 1024 * 1024;
};

// An object file or an OBJ into `object`; the textures an OBJ names join `textures`. False
// with a message, naming the file, for anything else or anything malformed.
bool loadAnyObject(const std::string& path, const InputOptions& input, Object3D& object,
                   TexManager& textures, std::string& error);
// A texture set file, its bare names looked for beside it (as the editor does when the set
// sits beside the object it loaded). False with a message; the set is then empty.
bool loadTextureSetFile(const std::string& path, TexManager& textures, std::string& error);

struct FileReport {
  FileKind kind = FileKind::UNKNOWN;
  std::vector<std::string> facts;     // counts, bounds, names: what `info` shows
  std::vector<std::string> problems;  // what makes the file, or a file it names, unusable
};

// Everything `info` and `check` say about one file. At most MAX_LISTED problems of one kind
// are listed, then how many more there are.
FileReport inspectFile(const std::string& path, const InputOptions& input);

constexpr int MAX_LISTED = 10;
