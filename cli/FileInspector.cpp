// Kinds of files, loading objects for the tool, and the reports of `info` and `check`.
#include "cli/FileInspector.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <set>

#include "app/EdProject.h"
#include "app/EdUtils.h"
#include "cli/ProgressReader.h"
#include "gui/Gradient.h"
#include "interchange/ObjFile.h"
#include "interchange/ObjTextureLink.h"
#include "model/Object3D.h"
#include "model/TokenReader.h"
#include "platform/FileSystem.h"
#include "textures/TexManager.h"

namespace {

// Only exactly 1 takes the singular, so 0 reads as "0 faces".
std::string count(long long n, const std::string& singular, const std::string& plural) {
  return std::to_string(n) + " " + (n == 1 ? singular : plural);
}

// %g keeps at most six significant digits and drops trailing zeros: 2.5 prints as "2.5", 1234567
// as "1.23457e+06". Such text always fits in the 32 characters.
std::string number(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%g", value);
  return text;
}

// Up to MAX_LISTED items, then how many more there are.
void addListed(std::vector<std::string>& out, const std::vector<std::string>& items,
               const std::string& moreOf) {
  for (std::size_t i = 0; i < items.size() && i < std::size_t(MAX_LISTED); ++i) {
    out.push_back(items[i]);
  }
  // With more than MAX_LISTED items, the closing line counts only those left out: 3 items past the
  // limit add "... and 3 more " followed by moreOf.
  if (items.size() > std::size_t(MAX_LISTED)) {
    out.push_back("... and " + std::to_string(items.size() - MAX_LISTED) + " more " + moreOf);
  }
}

std::string joined(const std::vector<std::string>& items) {
  std::string text;
  for (std::size_t i = 0; i < items.size(); ++i) {
    // Unlike addListed, this stops at MAX_LISTED and shows in parentheses the total number of
    // items, not how many were left out.
    if (i == std::size_t(MAX_LISTED)) return text + ", ... (" + std::to_string(items.size()) + ")";
    text += (i ? ", " : "") + items[i];
  }
  return text;
}

void describeObject(const Object3D& object, std::vector<std::string>& facts) {
  int triangles = 0, quads = 0;
  std::set<int> textures;
  for (int i = 0; i < object.getFaceCount(); ++i) {
    const Face3D& face = *object.getFace(i);
    (face.getVertexCount() == 3 ? triangles : quads) += 1;
    // -1 stands for no texture; the std::set sorts the indices and keeps each only once.
    if (face.getTexture() != -1) textures.insert(face.getTexture());
  }
  facts.push_back(count(object.getVertexCount(), "vertex", "vertices") + ", " +
                  count(object.getFaceCount(), "face", "faces") + " (" +
                  count(triangles, "triangle", "triangles") + ", " + count(quads, "quad", "quads") +
                  ")");
  Vector3D low, high;
  // The bounds line is left out when getBounds returns false.
  if (object.getBounds(low, high)) {
    facts.push_back("bounds: x " + number(low.x()) + " to " + number(high.x()) + ", y " +
                    number(low.y()) + " to " + number(high.y()) + ", z " + number(low.z()) +
                    " to " + number(high.z()));
  }
  std::vector<std::string> indices;
  for (int index : textures) indices.push_back(std::to_string(index));
  facts.push_back(indices.empty() ? "textures used: none" : "textures used: " + joined(indices));
}

// Faces that cannot show: a corner repeated, or a texture the set does not have (checked
// only when the set's size is known, textureCount >= 0).
void objectProblems(const Object3D& object, int textureCount, const std::string& prefix,
                    std::vector<std::string>& problems) {
  std::vector<std::string> repeated, missingTexture;
  for (int i = 0; i < object.getFaceCount(); ++i) {
    const Face3D& face = *object.getFace(i);
    // Each corner is compared with every earlier corner of the same face; the break reports a face
    // only once, even when it repeats several vertices.
    for (int j = 1; j < face.getVertexCount(); ++j) {
      int index = face.corner(j).index;
      bool seen = false;
      for (int k = 0; k < j; ++k) seen = seen || face.corner(k).index == index;
      if (seen) {
        repeated.push_back(prefix + "face " + std::to_string(i) + " uses vertex " +
                           std::to_string(index) + " twice");
        break;
      }
    }
    // Only the upper end is compared, so -1 (no texture) passes whenever the count is 0 or more.
    if (textureCount >= 0 && face.getTexture() >= textureCount) {
      missingTexture.push_back(prefix + "face " + std::to_string(i) + " uses texture " +
                               std::to_string(face.getTexture()) + ", but the texture set has " +
                               count(textureCount, "texture", "textures"));
    }
  }
  addListed(problems, repeated, "faces with a repeated vertex");
  addListed(problems, missingTexture, "faces with a missing texture");
}

// Stops at the first textured face.
bool usesTextures(const Object3D& object) {
  for (int i = 0; i < object.getFaceCount(); ++i) {
    if (object.getFace(i)->getTexture() != -1) return true;
  }
  return false;
}

std::string textureFailure(int result) {
  // Every result other than LOAD_BAD_SIZE gets the general wording.
  return result == EdTexture::LOAD_BAD_SIZE
             ? "its width or height is not a power of two from 4 to 256"
             : "it cannot be read as a texture bitmap";
}

// The set's bitmaps, their bare names looked for beside the set file. Returns the number of
// textures listed, or -1 when the set itself cannot be read.
int inspectTextureSet(const std::string& path, const std::string& prefix,
                      std::vector<std::string>& facts, std::vector<std::string>& problems) {
  std::string savedDefaultPath = EdUtils::defaultPath;
  // The global default path is pointed at the set's directory so that its bare names are looked up
  // beside the set file. It is restored right after reading, before any return, so early returns
  // never leave it changed.
  EdUtils::defaultPath = EdUtils::getDirectory(path);
  TexManager manager;
  std::vector<std::vector<std::string>> entries;
  int result = manager.readTextureSetEntries(path, entries);
  EdUtils::defaultPath = savedDefaultPath;
  if (result == TexManager::SET_NOT_OPENED) {
    problems.push_back(prefix + "cannot be opened");
    return -1;
  }
  if (result != TexManager::SET_OK) {
    problems.push_back(prefix +
                       "not a valid texture set file (a header, a count and that many "
                       "names)");
    return -1;
  }
  std::vector<std::string> described, failures;
  for (const std::vector<std::string>& candidates : entries) {
    // As the set is loaded: the name as written first, then with its "!" read as spaces.
    // A failure names the file that is there but unreadable, else the one the writer meant.
    EdTexture texture;
    int loaded = EdTexture::LOAD_UNREADABLE;
    // When no candidate exists, the failure names the last candidate, and loaded stays
    // LOAD_UNREADABLE.
    std::string shown = candidates.back();
    bool found = false;
    for (const std::string& candidate : candidates) {
      int attempt = texture.load(candidate);
      if (attempt == EdTexture::LOAD_OK) {
        loaded = attempt;
        shown = candidate;
        break;
      }
      if (!found && platform::fileExists(candidate)) {
        found = true;
        loaded = attempt;
        shown = candidate;
      }
    }
    std::string name = EdUtils::getFilename(shown);
    if (loaded != EdTexture::LOAD_OK) {
      failures.push_back(prefix + "bitmap " + name + ": " + textureFailure(loaded));
    } else {
      described.push_back(name + " (" + std::to_string(texture.getWidth()) + " x " +
                          std::to_string(texture.getHeight()) + ")");
    }
  }
  // The count includes bitmaps that failed to load, and so does the returned number;
  // inspectProject checks the objects' texture indices against it.
  facts.push_back(count(static_cast<long long>(entries.size()), "texture", "textures") +
                  (described.empty() ? "" : ": " + joined(described)));
  addListed(problems, failures, "bitmaps that cannot be loaded");
  return static_cast<int>(entries.size());
}

void inspectProject(const std::string& path, const InputOptions& input, FileReport& report) {
  EdProject project;
  {
    auto in = platform::openForReading(path);
    if (!in || project.load(*in) != EdProject::ERR_NONE) {
      report.problems.push_back("not a valid project file");
      return;
    }
  }
  const std::string directory = EdUtils::getDirectory(path);
  std::vector<std::string> objects;
  for (int i = 0; i < project.getObjectCount(); ++i) {
    objects.push_back(project.getObjectName(i) + " (" + project.getObjectFile(i) + ")");
  }
  report.facts.push_back("project '" + project.getName() + "', " +
                         count(project.getObjectCount(), "object", "objects") +
                         (objects.empty() ? "" : ": " + joined(objects)));

  // -1 turns off the texture-range check. It stays -1 when there is no set, and also when the set
  // is there but cannot be read (inspectTextureSet returns -1).
  int textureCount = -1;
  bool setMissing = false;
  const std::string setName = project.getTexturefile();
  if (setName.empty()) {
    report.facts.push_back("no texture set");
  } else if (!platform::fileExists(directory + setName)) {
    setMissing = true;
    // A missing set counts as zero textures, so a textured object is reported below instead of
    // listing every face as out of range.
    textureCount = 0;
    report.facts.push_back("texture set " + setName + ": not there yet (no textures)");
  } else {
    std::vector<std::string> setFacts;
    textureCount = inspectTextureSet(directory + setName, "texture set " + setName + ": ", setFacts,
                                     report.problems);
    for (const std::string& fact : setFacts) {
      report.facts.push_back("texture set " + setName + ": " + fact);
    }
  }

  for (int i = 0; i < project.getObjectCount(); ++i) {
    const std::string prefix =
        "object '" + project.getObjectName(i) + "' (" + project.getObjectFile(i) + "): ";
    Object3D object;
    auto in =
        InputFile::open(directory + project.getObjectFile(i), input.log, input.progressThreshold);
    if (!in) {
      report.problems.push_back(prefix + "its file cannot be opened");
      continue;
    }
    if (object.load(*in) != Object3D::LOAD_OK) {
      report.problems.push_back(prefix + "not a valid object file");
      continue;
    }
    if (setMissing && usesTextures(object)) {
      report.problems.push_back(prefix + "its faces use textures, but the texture set " + setName +
                                " is not there");
      // Such an object is skipped entirely, so its repeated-corner faces are not listed.
      continue;
    }
    objectProblems(object, textureCount, prefix, report.problems);
  }
}

void inspectGradient(const std::string& path, FileReport& report) {
  Gradient gradient;
  // Any nonzero result from load counts as failure.
  if (gradient.load(path) != 0) {
    report.problems.push_back("not a valid gradient file");
    return;
  }
  auto rgb = [](const Color& c) {
    return std::to_string(c.r()) + " " + std::to_string(c.g()) + " " + std::to_string(c.b());
  };
  report.facts.push_back("colours " + rgb(gradient.getC1()) + ", " + rgb(gradient.getC2()) + ", " +
                         rgb(gradient.getC3()) + "; the middle one at " +
                         std::to_string(gradient.getBias()) + " %");
}

// Messages about an OBJ start with its name, which `check` prints anyway.
std::string withoutName(const std::string& message, const std::string& path) {
  std::string name = EdUtils::getFilename(path);
  if (message.compare(0, name.size() + 1, name + " ") == 0) return message.substr(name.size() + 1);
  if (message.compare(0, name.size() + 2, name + ": ") == 0) return message.substr(name.size() + 2);
  return message;
}

}  // namespace

const char* kindName(FileKind kind) {
  switch (kind) {
    case FileKind::OBJECT:
      return "object file";
    case FileKind::WAVEFRONT:
      return "OBJ file";
    case FileKind::PROJECT:
      return "project file";
    case FileKind::TEXTURE_SET:
      return "texture set file";
    case FileKind::GRADIENT:
      return "gradient file";
    case FileKind::MISSING:
      return "missing file";
    case FileKind::UNKNOWN:
      // UNKNOWN falls through to the final return, which also answers for any value outside the
      // enumeration.
      break;
  }
  return "unknown file";
}

FileKind detectFileKind(const std::string& path) {
  auto in = platform::openForReading(path);
  if (!in) return FileKind::MISSING;
  TokenReader reader(*in);
  std::string token;
  // The first word decides before the name does, so a file ending in .obj that starts with the
  // object header counts as OBJECT. An empty file, or one with no known header, is judged by its
  // extension alone.
  if (reader.next(token)) {
    if (token == Object3D::FILE_HEADER) return FileKind::OBJECT;
    if (token == EdProject::HEADER_FILEID) return FileKind::PROJECT;
    if (token == TexManager::FILE_HEADER_ID) return FileKind::TEXTURE_SET;
    if (token == Gradient::FILE_HEADER) return FileKind::GRADIENT;
  }
  return ObjFile::hasObjExtension(path) ? FileKind::WAVEFRONT : FileKind::UNKNOWN;
}

bool loadAnyObject(const std::string& path, const InputOptions& input, Object3D& object,
                   TexManager& textures, std::string& error) {
  const std::string name = EdUtils::getFilename(path);
  FileKind kind = detectFileKind(path);
  if (kind != FileKind::OBJECT && kind != FileKind::WAVEFRONT) {
    error = name + (kind == FileKind::MISSING ? ": cannot be opened"
                                              : ": not an object file or an .obj file");
    return false;
  }
  // The file is opened a second time, now through InputFile with the caller's log and progress
  // threshold, after detectFileKind has closed its own stream.
  auto in = InputFile::open(path, input.log, input.progressThreshold);
  if (!in) {
    error = name + ": cannot be opened";
    return false;
  }
  if (kind == FileKind::WAVEFRONT) {
    // An OBJ import fills the texture manager as well as the object, and reads from the stream
    // opened above.
    return ObjTextureLink::importObject(path, textures, object, error, in.get());
  }
  if (object.load(*in) != Object3D::LOAD_OK) {
    error = name + ": not a valid object file (malformed or cut short)";
    return false;
  }
  return true;
}

bool loadTextureSetFile(const std::string& path, TexManager& textures, std::string& error) {
  const std::string name = EdUtils::getFilename(path);
  std::string savedDefaultPath = EdUtils::defaultPath;
  EdUtils::defaultPath = EdUtils::getDirectory(path);
  // Project mode is turned off before loading the set. The default path is swapped around the load
  // and restored, as in inspectTextureSet.
  textures.setProjectMode(false);
  int result = textures.loadTextureSet(path);
  EdUtils::defaultPath = savedDefaultPath;
  if (result == TexManager::SET_OK) return true;
  if (result == TexManager::SET_BITMAP_FAILED) {
    // The failed bitmap again, for its own reason: the set may have tried another spelling
    // of the name last.
    EdTexture probe;
    int reason = probe.load(textures.getFailedBitmap());
    error = name + ": bitmap " + EdUtils::getFilename(textures.getFailedBitmap()) + ": " +
            textureFailure(reason);
  } else {
    error = name + (result == TexManager::SET_NOT_OPENED ? ": cannot be opened"
                                                         : ": not a valid texture set file");
  }
  return false;
}

FileReport inspectFile(const std::string& path, const InputOptions& input) {
  FileReport report;
  report.kind = detectFileKind(path);
  switch (report.kind) {
    case FileKind::MISSING:
      report.problems.push_back("cannot be opened");
      break;
    case FileKind::UNKNOWN:
      report.problems.push_back(
          "not a file this program reads (its first word is no header it knows, and its name "
          "does not end in .obj)");
      break;
    case FileKind::OBJECT:
    case FileKind::WAVEFRONT: {
      Object3D object;
      TexManager textures;
      std::string error;
      if (!loadAnyObject(path, input, object, textures, error)) {
        report.problems.push_back(withoutName(error, path));
        break;
      }
      describeObject(object, report.facts);
      if (report.kind == FileKind::WAVEFRONT) {
        std::vector<std::string> names;
        for (int i = 0; i < textures.getTextureCount(); ++i) {
          names.push_back(EdUtils::getFilename(textures.getTextureName(i)));
        }
        if (!names.empty()) report.facts.push_back("texture bitmaps: " + joined(names));
      }
      // An OBJ's faces are checked against the bitmaps its import brought in. A native object file
      // is loaded without its set, so its texture range is not checked.
      objectProblems(object, report.kind == FileKind::WAVEFRONT ? textures.getTextureCount() : -1,
                     "", report.problems);
      // The bitmaps loaded by the OBJ import are released before the report is returned.
      textures.clear();
      break;
    }
    case FileKind::PROJECT:
      inspectProject(path, input, report);
      break;
    case FileKind::TEXTURE_SET:
      inspectTextureSet(path, "", report.facts, report.problems);
      break;
    case FileKind::GRADIENT:
      inspectGradient(path, report);
      break;
  }
  return report;
}
