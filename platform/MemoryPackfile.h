// Allegro packfiles over bytes in memory. Allegro's own packfiles open files by name, and its
// packfile layer reads a '#' in a name as "object inside a datafile"; the program therefore
// reads files itself (FileSystem.h) and lets Allegro's readers and writers work on memory.
#pragma once

#include <string>

struct PACKFILE;

namespace platform {

// Reads `bytes`, which are not copied and must outlive the packfile. Close with pack_fclose.
// Null when Allegro cannot make the packfile.
PACKFILE* openMemoryPackfileForReading(const std::string& bytes);

// Appends everything written to `bytes`, which must outlive the packfile. Close with
// pack_fclose. Null when Allegro cannot make the packfile.
PACKFILE* openMemoryPackfileForWriting(std::string& bytes);

}  // namespace platform
