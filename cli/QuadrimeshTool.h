// The command-line tool: `info`, `check`, `convert` and `render` over the program's files,
// without a window. main() only hands the arguments over, so tests run the commands as they
// are, with their output, errors and exit codes.
#pragma once

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

class Object3D;
class TexManager;

class QuadrimeshTool {
 public:
  // Exit codes.
  enum { DONE = 0, REFUSED = 1, USAGE = 2 };

  static const char* const HELP;

  // Results go to `out`, errors and progress reports to `err`.
  QuadrimeshTool(std::ostream& out, std::ostream& err) : out(out), err(err) {}

  // Inputs larger than this report their progress (4 MB unless changed).
  void setProgressThreshold(uint64_t bytes) { progressThreshold = bytes; }

  // The arguments after the program's name; returns the exit code.
  int run(const std::vector<std::string>& arguments);

 private:
  struct Arguments;

  int info(const Arguments& arguments);
  int check(const Arguments& arguments);
  int convert(const Arguments& arguments);
  int render(const Arguments& arguments);
  // The set named by --textures, if any, then the object at `path` (its textures join the set).
  bool loadInput(const Arguments& arguments, const std::string& path, Object3D& object,
                 TexManager& textures, std::string& error);
  int usage(const std::string& message);
  int refuse(const std::string& message);

  std::ostream& out;
  std::ostream& err;
  uint64_t progressThreshold = 4 * 1024 * 1024;
};
