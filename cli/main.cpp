// quadrimesh-tool: the program's files from the command line (see QuadrimeshTool::HELP).
#include <allegro.h>

#include <cerrno>
#include <iostream>
#include <string>
#include <vector>

#include "cli/QuadrimeshTool.h"

int main(int argc, char** argv) {
  // No display: memory bitmaps and the renderer only; 32 bits per pixel for textures.
  if (install_allegro(SYSTEM_NONE, &errno, atexit) != 0) {
    std::cerr << "quadrimesh-tool: the graphics library could not be started\n";
    return QuadrimeshTool::REFUSED;
  }
  set_color_depth(32);
  std::vector<std::string> arguments(argv + 1, argv + argc);
  QuadrimeshTool tool(std::cout, std::cerr);
  return tool.run(arguments);
}
END_OF_MAIN()
