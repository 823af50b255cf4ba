// The object file's reader: the stream is read in large blocks and its tokens are scanned in
// place, numbers parsed with std::from_chars, so no token is ever copied and no stream call is
// made per token. It accepts and refuses exactly what TokenReader-based reading does (see
// TokenReader.h): tokens are separated by any of the six ASCII white space bytes and may not
// exceed TokenReader::MAX_TOKEN_LENGTH; numbers are whole tokens; labels are not compared.
//
// Memory: the lists are reserved once for the counts the file gives, but never for more
// records than the bytes left in the file could hold, so a forged count costs nothing; beside
// the lists the reader holds one block of the file.
#pragma once

#include <istream>
#include <vector>

#include "model/Face3D.h"
#include "model/Vertex3D.h"

class ObjectFileReader {
 public:
  // Bytes of the smallest record of each kind: every token one byte, one separator after it.
  static constexpr std::size_t MIN_VERTEX_RECORD_BYTES = 14;
  static constexpr std::size_t MIN_FACE_RECORD_BYTES = 2 * (25 + 3 * 14);

  // Reads a whole object file into the two lists, which must be empty. Returns one of
  // Object3D's load results: LOAD_OK, or LOAD_NOT_OBJECT for a file that is not an object file
  // or is malformed anywhere (the lists are then left in an unspecified state).
  static int read(std::istream& in, std::vector<Vertex3D>& vertices, std::vector<Face3D>& faces);
};
