// The check that stands between a font datafile and Allegro's datafile reader, which trusts
// every size it reads: a forged object type makes it call a reader that does not exist, a
// forged glyph size or range allocates whatever it asks for.
#pragma once

#include <cstddef>
#include <string>

// Largest datafile read, and largest once unpacked: far above a font of a few hundred glyphs.
constexpr std::size_t MAX_FONT_DATAFILE_BYTES = 16u << 20;

// Accepts a datafile, compressed ("slh!") or not ("slh."), whose objects are all fonts in one
// of the layouts Allegro reads, each with every size inside its object, and whose properties
// lie inside the file. On success `plain` holds the same datafile uncompressed, which is what
// Allegro should be given: it then reads exactly the bytes that were checked.
bool unpackFontDatafile(const std::string& bytes, std::string& plain);
