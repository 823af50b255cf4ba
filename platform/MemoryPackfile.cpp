// Allegro packfile vtables over a byte string.
#include "platform/MemoryPackfile.h"

#include <allegro.h>

#include <algorithm>
#include <cstring>

namespace platform {

namespace {

// The openers set exactly one of source and sink; position moves only on reads and seeks, while
// writes always append at the end of sink.
struct MemoryFile {
  const std::string* source = nullptr;  // reading
  std::string* sink = nullptr;          // writing
  std::size_t position = 0;
};

MemoryFile* memoryFile(void* userdata) { return static_cast<MemoryFile*>(userdata); }

// A write-only file has nothing remaining, so getc, read, seek and eof all see it at its end;
// reads and seeks never move position past size, so the subtraction cannot wrap.
std::size_t remaining(const MemoryFile* file) {
  return file->source ? file->source->size() - file->position : 0;
}

int memoryClose(void* userdata) {
  // Frees the state made by the opener; the byte string itself belongs to the caller.
  delete memoryFile(userdata);
  return 0;
}

int memoryGetc(void* userdata) {
  MemoryFile* file = memoryFile(userdata);
  if (remaining(file) == 0) return EOF;
  // Through unsigned char, byte 0xFF comes back as 255 and cannot be mistaken for EOF.
  return static_cast<unsigned char>((*file->source)[file->position++]);
}

int memoryUngetc(int c, void* userdata) {
  MemoryFile* file = memoryFile(userdata);
  if (!file->source || file->position == 0) return EOF;
  // Steps back one byte without storing c, so the next read returns the source's own byte again.
  --file->position;
  return c;
}

long memoryRead(void* destination, long count, void* userdata) {
  MemoryFile* file = memoryFile(userdata);
  if (count <= 0) return 0;
  std::size_t length = std::min(static_cast<std::size_t>(count), remaining(file));
  if (length > 0) std::memcpy(destination, file->source->data() + file->position, length);
  file->position += length;
  return static_cast<long>(length);
}

int memoryPutc(int c, void* userdata) {
  MemoryFile* file = memoryFile(userdata);
  if (!file->sink) return EOF;
  file->sink->push_back(static_cast<char>(c));
  return c;
}

long memoryWrite(const void* source, long count, void* userdata) {
  MemoryFile* file = memoryFile(userdata);
  if (!file->sink || count <= 0) return 0;
  file->sink->append(static_cast<const char*>(source), static_cast<std::size_t>(count));
  return count;
}

// Allegro seeks only forward, relative to the current position.
int memorySeek(void* userdata, int offset) {
  MemoryFile* file = memoryFile(userdata);
  // Seeking past the end is refused instead of clamped, leaving position unchanged.
  if (offset < 0 || static_cast<std::size_t>(offset) > remaining(file)) return -1;
  file->position += static_cast<std::size_t>(offset);
  return 0;
}

int memoryEof(void* userdata) { return remaining(memoryFile(userdata)) == 0; }

// Memory access cannot fail, so no error is ever reported.
int memoryError(void*) { return 0; }

// Positional initialiser: the functions are listed in the field order of Allegro's
// PACKFILE_VTABLE.
const PACKFILE_VTABLE MEMORY_VTABLE = {memoryClose, memoryGetc, memoryUngetc,
                                       memoryRead,  memoryPutc, memoryWrite,
                                       memorySeek,  memoryEof,  memoryError};

PACKFILE* openOver(MemoryFile* file) {
  PACKFILE* packfile = pack_fopen_vtable(&MEMORY_VTABLE, file);
  // When Allegro makes no packfile, no close callback will ever run, so the state is freed here.
  if (!packfile) delete file;
  return packfile;
}

}  // namespace

PACKFILE* openMemoryPackfileForReading(const std::string& bytes) {
  MemoryFile* file = new MemoryFile();
  file->source = &bytes;
  return openOver(file);
}

PACKFILE* openMemoryPackfileForWriting(std::string& bytes) {
  MemoryFile* file = new MemoryFile();
  file->sink = &bytes;
  return openOver(file);
}

}  // namespace platform
