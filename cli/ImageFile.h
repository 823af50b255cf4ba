// Pictures written by the command-line tool, as PNG or 24-bit BMP. The bytes are encoded here
// and written through the platform layer, never by handing a file name to Allegro, whose file
// layer reads a '#' in a name as an object inside a datafile.
#pragma once

#include <string>

struct BITMAP;

// The bitmap's pixels, in any colour depth, as an uncompressed 24-bit BMP, rows bottom-up as
// every reader expects. (PNG: encodePng of textures/PngFile.h.)
bool encodeBmp(BITMAP* bitmap, std::string& bytes);

// True when the name ends in ".png" or ".bmp", in any case.
bool isImageName(const std::string& path);
// Encodes by the name's extension and writes the file whole, or leaves it as it was.
bool saveImage(const std::string& path, BITMAP* bitmap);
