// The tool's commands and their arguments.
#include "cli/QuadrimeshTool.h"

#include <allegro.h>

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <map>

#include "app/EdUtils.h"
#include "cli/FileInspector.h"
#include "cli/ProgressReader.h"
#include "cli/Thumbnail.h"
#include "interchange/ObjFile.h"
#include "interchange/ObjTextureLink.h"
#include "interchange/PlyFile.h"
#include "interchange/StlFile.h"
#include "model/Object3D.h"
#include "platform/FileSystem.h"
#include "textures/BitmapFile.h"
#include "textures/PngFile.h"
#include "textures/TexManager.h"

// The exit statuses the help text names at its end are the values of DONE, REFUSED and USAGE.
const char* const QuadrimeshTool::HELP =
    "Usage: quadrimesh-tool COMMAND [ARGUMENTS]\n"
    "\n"
    "Works on Quadrimesh's files without the editor's window.\n"
    "\n"
    "Commands:\n"
    "  info FILE           what FILE is and holds: its kind, counts, bounds, the textures it\n"
    "                      uses and the problems found\n"
    "  check FILE...       checks object, project, texture set and gradient files (the kind is\n"
    "                      read from the file's first word, whatever its name) and .obj files,\n"
    "                      with the files they name: a project's objects and texture set, a\n"
    "                      texture set's bitmaps; prints each problem with its file's name\n"
    "  convert IN OUT      converts an object file or an .obj into the kind OUT's extension\n"
    "                      names: .obj (with its .mtl and texture bitmaps beside it), .ply,\n"
    "                      .stl (binary) or .POB (an object file; the textures it uses are\n"
    "                      listed in a texture set of the same name, .txs, beside it)\n"
    "      --textures SET.txs  the texture set of an object file's textured faces\n"
    "  render FILE -o OUT  draws an object file or an .obj as the editor's perspective view\n"
    "                      does, into a PNG (OUT.png) or BMP (OUT.bmp) picture\n"
    "      --size WxH          picture size in pixels, 16 to 4096 each (default 384x384)\n"
    "      --rotate X,Y        the camera's angles as the editor's perspective view keeps\n"
    "                          them, in 256ths of a turn: X tilts it, from -64 (high above)\n"
    "                          to 64 (low below), Y turns it around the object (default\n"
    "                          -20,15, the editor's starting view)\n"
    "      --distance D        the camera's distance from the object's centre, 50 to 1000\n"
    "                          (default: the object fills the picture)\n"
    "      --textures SET.txs  the texture set of an object file's textured faces\n"
    "      --lit               shades each face by how squarely it faces the camera\n"
    "\n"
    "  -h, --help          shows this text\n"
    "\n"
    "Bare names in a texture set are looked for beside the set file. Inputs over 4 MB report\n"
    "their progress on standard error.\n"
    "Exit status: 0 done, 1 bad or refused input (a problem found, a file that cannot be read\n"
    "or written), 2 wrong usage.\n";

namespace {

// Options each command takes, and whether they take a value.
const std::map<std::string, std::map<std::string, bool>> OPTIONS = {
    {"info", {}},
    {"check", {}},
    {"convert", {{"--textures", true}}},
    {"render",
     {{"-o", true},
      {"--size", true},
      {"--rotate", true},
      {"--distance", true},
      {"--textures", true},
      {"--lit", false}}},
};

// strtod would skip leading blanks, so they are refused first. The end pointer must reach the end
// of the text, so "12abc" fails. isfinite refuses "inf", "nan" and values too large for a double.
bool parseNumber(const std::string& text, double& value) {
  if (text.empty() || std::isspace(static_cast<unsigned char>(text[0]))) return false;
  char* end = nullptr;
  value = std::strtod(text.c_str(), &end);
  return end == text.c_str() + text.size() && std::isfinite(value);
}

// "A<separator>B" as two numbers.
bool parsePair(const std::string& text, char separator, double& a, double& b) {
  // Splits at the first separator only: "384x384" gives 384 and 384, while "1x2x3" fails because
  // "2x3" is not a number.
  std::string::size_type at = text.find(separator);
  return at != std::string::npos && parseNumber(text.substr(0, at), a) &&
         parseNumber(text.substr(at + 1), b);
}

// Writes the set's textures (bare names) into a set file named like `objectPath`, with their
// bitmaps copied beside it, so the editor finds them when it loads the object from there.
bool writeTextureSetBeside(const std::string& objectPath, TexManager& textures,
                           std::string& written, std::string& error) {
  // For an output named car.pob the set is named car.txs, in the same directory; a name without a
  // dot just gains .txs.
  const std::string name = EdUtils::getFilename(objectPath);
  const std::string directory = EdUtils::getDirectory(objectPath);
  std::string::size_type dot = name.find_last_of('.');
  written = directory + (dot == std::string::npos ? name : name.substr(0, dot)) + ".txs";
  for (int i = 0; i < textures.getTextureCount(); ++i) {
    const std::string source = textures.getTexture(i)->getFilename();
    const std::string target = directory + EdUtils::getFilename(source);
    // A bitmap already in the target directory is not copied onto itself. The first failed copy
    // stops the work, leaving earlier copies in place and no set file written.
    if (!platform::isSameFile(source, target) && !platform::copyFile(source, target)) {
      error = EdUtils::getFilename(source) + " could not be copied beside " + name;
      return false;
    }
  }
  // saveTextureSet signals success with 0.
  if (textures.saveTextureSet(written) != 0) {
    error = EdUtils::getFilename(written) + " could not be written";
    return false;
  }
  return true;
}

}  // namespace

// A repeated option keeps its last value. A flag is stored with an empty value, so has() rather
// than get() tells whether it was given.
struct QuadrimeshTool::Arguments {
  std::string command;
  std::vector<std::string> files;
  std::map<std::string, std::string> options;

  bool has(const std::string& option) const { return options.count(option) > 0; }
  std::string get(const std::string& option) const {
    auto found = options.find(option);
    return found == options.end() ? "" : found->second;
  }
};

int QuadrimeshTool::run(const std::vector<std::string>& arguments) {
  // Help wins wherever it appears, even in the place of an option's value, and before any other
  // check.
  for (const std::string& argument : arguments) {
    if (argument == "-h" || argument == "--help") {
      out << HELP;
      return DONE;
    }
  }
  if (arguments.empty()) return usage("no command given");
  Arguments parsed;
  parsed.command = arguments[0];
  auto known = OPTIONS.find(parsed.command);
  if (known == OPTIONS.end()) return usage("unknown command '" + parsed.command + "'");
  for (std::size_t i = 1; i < arguments.size(); ++i) {
    const std::string& argument = arguments[i];
    // Anything not starting with '-', and a lone "-", counts as a file, so options and files may
    // be mixed in any order.
    if (argument.size() < 2 || argument[0] != '-') {
      parsed.files.push_back(argument);
      continue;
    }
    // Options are looked up in the command's own table, so --textures is refused by info and
    // check.
    auto option = known->second.find(argument);
    if (option == known->second.end()) {
      return usage("'" + parsed.command + "' has no option " + argument);
    }
    if (option->second) {
      // An option that takes a value swallows the next argument whatever it is, so "--rotate
      // -20,15" takes the negative pair as its value.
      if (i + 1 == arguments.size()) return usage(argument + " needs a value");
      parsed.options[argument] = arguments[++i];
    } else {
      parsed.options[argument] = "";
    }
  }
  if (parsed.command == "info") return info(parsed);
  if (parsed.command == "check") return check(parsed);
  if (parsed.command == "convert") return convert(parsed);
  // Only render is left, since unknown commands were refused above.
  return render(parsed);
}

int QuadrimeshTool::usage(const std::string& message) {
  err << "quadrimesh-tool: " << message << "\n(quadrimesh-tool --help lists the commands)\n";
  return USAGE;
}

int QuadrimeshTool::refuse(const std::string& message) {
  err << "quadrimesh-tool: " << message << "\n";
  return REFUSED;
}

int QuadrimeshTool::info(const Arguments& arguments) {
  if (arguments.files.size() != 1) return usage("info takes one file");
  const std::string& path = arguments.files[0];
  // Progress reports go to the error stream so they never mix with the results printed on out.
  FileReport report = inspectFile(path, {&err, progressThreshold});
  if (report.kind == FileKind::MISSING) return refuse(path + ": cannot be opened");
  out << path << ": " << kindName(report.kind) << "\n";
  for (const std::string& fact : report.facts) out << "  " << fact << "\n";
  if (report.problems.empty()) {
    out << "  no problems found\n";
    return DONE;
  }
  // A file with problems still gets its facts printed, but the exit status is then 1.
  out << "  problems:\n";
  for (const std::string& problem : report.problems) out << "    " << problem << "\n";
  return REFUSED;
}

int QuadrimeshTool::check(const Arguments& arguments) {
  if (arguments.files.empty()) return usage("check takes one or more files");
  bool problems = false;
  for (const std::string& path : arguments.files) {
    FileReport report = inspectFile(path, {&err, progressThreshold});
    // Each problem is prefixed with its file's path, so the lines of several files can be told
    // apart; a file is "ok" only with no problems.
    for (const std::string& problem : report.problems) out << path << ": " << problem << "\n";
    if (report.problems.empty()) out << path << ": ok (" << kindName(report.kind) << ")\n";
    problems = problems || !report.problems.empty();
  }
  // One problem in any file makes the whole run fail, but every file is still inspected first.
  return problems ? REFUSED : DONE;
}

bool QuadrimeshTool::loadInput(const Arguments& arguments, const std::string& path,
                               Object3D& object, TexManager& textures, std::string& error) {
  // The set is loaded before the object, so it is in place when the object loads and an OBJ's
  // textures join it.
  if (arguments.has("--textures") &&
      !loadTextureSetFile(arguments.get("--textures"), textures, error)) {
    return false;
  }
  return loadAnyObject(path, {&err, progressThreshold}, object, textures, error);
}

int QuadrimeshTool::convert(const Arguments& arguments) {
  if (arguments.files.size() != 2) return usage("convert takes an input and an output file");
  const std::string& input = arguments.files[0];
  const std::string& output = arguments.files[1];
  std::string kind;
  // Only the output's name decides the format; the input's kind is found by loadAnyObject.
  for (const char* extension : {"obj", "ply", "stl", "pob"}) {
    if (EdUtils::hasExtension(output, extension)) kind = extension;
  }
  if (kind.empty()) {
    return usage("the output's name must end in .obj, .ply, .stl or .POB");
  }
  TexManager textures;
  Object3D object;
  std::string error;
  if (!loadInput(arguments, input, object, textures, error)) return refuse(error);

  const std::string name = EdUtils::getFilename(output);
  if (kind == "obj") {
    std::vector<std::string> notes;
    int result = ObjTextureLink::exportObject(object, textures, output, error, &notes);
    // Notes from the export go to the error stream even when the export succeeds.
    for (const std::string& note : notes) err << "note: " << note << "\n";
    if (result != ObjTextureLink::EXPORT_OK) return refuse(error);
    out << "wrote " << output << " and " << EdUtils::getFilename(ObjFile::mtlPathFor(output))
        << "\n";
  } else if (kind == "ply" || kind == "stl") {
    int result = kind == "ply" ? PlyFile::save(output, object) : StlFile::save(output, object);
    if (result != 0) return refuse(name + " could not be written");
    out << "wrote " << output << "\n";
  } else {
    // The .POB branch: the object file is written first, and a texture set beside it only when
    // textures were loaded, so a failure there leaves the object file already written.
    if (object.save(output) != 0) return refuse(name + " could not be written");
    out << "wrote " << output << "\n";
    if (textures.getTextureCount() > 0) {
      std::string setPath;
      if (!writeTextureSetBeside(output, textures, setPath, error)) return refuse(error);
      out << "wrote " << setPath << " with " << textures.getTextureCount() << " textures\n";
    }
  }
  return DONE;
}

int QuadrimeshTool::render(const Arguments& arguments) {
  if (arguments.files.size() != 1) return usage("render takes one object file");
  const std::string output = arguments.get("-o");
  if (output.empty()) return usage("render needs -o OUT.png or -o OUT.bmp");
  if (!isPngFilename(output) && !isBmpFilename(output))
    return usage("the picture's name must end in .png or .bmp");

  ThumbnailOptions options;
  double a, b;
  if (arguments.has("--size")) {
    // Fractions such as 100.5 fail the floor test; both sides must lie from 16 to 4096 before the
    // casts to int.
    if (!parsePair(arguments.get("--size"), 'x', a, b) || a != std::floor(a) ||
        b != std::floor(b) || a < 16 || a > 4096 || b < 16 || b > 4096) {
      return usage("--size takes WxH, each a whole number from 16 to 4096");
    }
    options.width = static_cast<int>(a);
    options.height = static_cast<int>(b);
  }
  if (arguments.has("--rotate")) {
    // Only the tilt is bounded; the turn is passed on as given.
    if (!parsePair(arguments.get("--rotate"), ',', a, b) || a < -64 || a > 64) {
      return usage("--rotate takes X,Y in 256ths of a turn, X from -64 to 64");
    }
    options.pitch = static_cast<float>(a);
    options.heading = static_cast<float>(b);
  }
  if (arguments.has("--distance")) {
    if (!parseNumber(arguments.get("--distance"), a) || a < 50 || a > 1000) {
      return usage("--distance takes a number from 50 to 1000");
    }
    options.distance = static_cast<float>(a);
  }
  // --lit takes no value, so its presence alone sets the flag.
  options.lit = arguments.has("--lit");

  // All options are checked before the input is read, so a bad option fails without loading
  // anything.
  TexManager textures;
  Object3D object;
  std::string error;
  if (!loadInput(arguments, arguments.files[0], object, textures, error)) return refuse(error);
  BITMAP* picture = renderThumbnail(object, textures, options);
  // renderThumbnail returns null when either of its bitmaps cannot be created.
  if (!picture) return refuse("no memory for a picture of that size");
  // Encoded in memory and written whole, like every bitmap the program writes.
  bool saved = saveBitmapFile(output, picture);
  // The picture is freed before the result is checked, so neither path keeps it.
  destroy_bitmap(picture);
  if (!saved) return refuse(EdUtils::getFilename(output) + " could not be written");
  // The size reported is the one asked for, or the default when --size was absent.
  out << "wrote " << output << " (" << options.width << " x " << options.height << ")\n";
  return DONE;
}
