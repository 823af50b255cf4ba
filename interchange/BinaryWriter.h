// Little-endian numbers for binary formats, written byte by byte so that the files are the
// same on every host.
#pragma once

#include <cstdint>
#include <cstring>
#include <ostream>

inline void writeU16(std::ostream& out, uint16_t value) {
  const char bytes[2] = {char(value & 0xFF), char(value >> 8)};
  out.write(bytes, 2);
}

inline void writeU32(std::ostream& out, uint32_t value) {
  const char bytes[4] = {char(value & 0xFF), char(value >> 8 & 0xFF), char(value >> 16 & 0xFF),
                         char(value >> 24)};
  out.write(bytes, 4);
}

inline void writeI32(std::ostream& out, int32_t value) {
  writeU32(out, static_cast<uint32_t>(value));
}

inline void writeFloat(std::ostream& out, float value) {
  uint32_t bits;
  std::memcpy(&bits, &value, sizeof bits);
  writeU32(out, bits);
}
