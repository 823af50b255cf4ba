// A project in memory and its project file (.PRO): the project's name, its named objects (one
// object file each) and its texture set file. File names are plain names relative to the
// project's working directory, which load() makes the current directory.
//
// Object names and files are unique in the list as addObject() keeps it; setObjectData() makes
// no such check, so the rename workflow can check the disk instead.
#pragma once

#include <iosfwd>
#include <string>
#include <unordered_map>
#include <vector>

class EdProject {
 public:
  struct ObjectData {
    std::string file;  // relative to the working directory
    std::string name;  // the display name
  };

  static const char* const HEADER_FILEID;
  static constexpr int ERR_NONE = 0;
  static constexpr int ERR_NOFILENAME = 1;
  static constexpr int ERR_FILENOTOPEN = 2;
  static constexpr int ERR_INVALIDFILE = 3;

  // The message box that save() reports its failures in: Allegro's alert() unless replaced
  // (tests replace it, since Allegro's dialogs need a screen, a keyboard and a mouse).
  using AlertFunction = int (*)(const char* line1, const char* line2, const char* line3,
                                const char* button1, const char* button2, int key1, int key2);
  static AlertFunction alertFunction;

  EdProject() = default;

  void setName(const std::string& name) { this->name = name; }
  void setFile(const std::string& file) { this->file = file; }
  void setTextureset(const std::string& textureset) { this->textureset = textureset; }
  std::string getName() const { return name; }
  std::string getTexturefile() const { return textureset; }
  int getObjectCount() const { return static_cast<int>(objects.size()); }

  void clearProject();

  // 0 appended; 1 the name, 2 the file is already used. The first entry in list order that
  // shares either one decides, its name being compared first. A null entry is refused with 1.
  int addObject(const ObjectData* object);
  // 1 for an index out of range; otherwise removes the entry and returns 0.
  int delObject(int index);
  // Replaces both strings of an entry without a uniqueness check; out of range does nothing.
  void setObjectData(int index, const std::string& name, const std::string& file);
  // Out of range gives two empty strings.
  void getObject(int index, ObjectData* out) const;
  std::string getObjectName(int index) const;
  std::string getObjectFile(int index) const;
  bool objectExists(const std::string& name) const;
  // True when some entry's file equals `objectFile` exactly.
  bool usesFile(const std::string& objectFile) const;

  // Writes `file` (relative to the current directory unless it has one) so that a failure
  // leaves an existing file as it was. ERR_NONE, or ERR_NOFILENAME / ERR_FILENOTOPEN after an
  // alert.
  int save() const;
  // Makes the directory of `path` the current directory and reads the file there. ERR_NONE
  // (a file that ends right after the texture set line gives an empty texture set name);
  // ERR_FILENOTOPEN with the project empty; ERR_INVALIDFILE with the project empty except
  // `file`: a wrong header, a count that is not a number, a section line not where the count
  // puts it, a file that ends earlier, or an object or texture set file that is not a plain
  // name in the project's directory (EdUtils::isPlainFileName) or names the project file or
  // the texture set as an object.
  int load(const std::string& path);

  // The file's content, as save() writes it.
  void save(std::ostream& out) const;
  // Reads the file's content from `in` into a project cleared except `file`: ERR_NONE or
  // ERR_INVALIDFILE, which leaves the project empty except `file`.
  int load(std::istream& in);

 private:
  bool isValidIndex(int index) const { return index >= 0 && index < getObjectCount(); }
  void indexObject(int index);
  void rebuildIndex();

  std::string name;
  std::string file;
  std::string textureset;
  std::vector<ObjectData> objects;

  // The first list index that holds each name and each file, so that addObject() answers in
  // constant time even while a long project file is loaded entry by entry.
  std::unordered_map<std::string, int> firstIndexOfName;
  std::unordered_map<std::string, int> firstIndexOfFile;
};
