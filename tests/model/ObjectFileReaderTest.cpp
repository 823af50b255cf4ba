// Large object files, which the reader reads on both cores: whatever the bytes, the result is
// the one a reading from the start gives, so each case is checked against the same bytes read
// through a stream that cannot tell its size (which the reader reads on one core).
#include <gtest/gtest.h>

#include <sstream>
#include <streambuf>
#include <string>

#include "model/Object3D.h"
#include "model/ObjectFileReader.h"

namespace {

// A stream over bytes that cannot seek, so the reader cannot tell its size.
class UnsizedBuffer : public std::streambuf {
 public:
  explicit UnsizedBuffer(const std::string& bytes) : bytes(bytes) {
    char* begin = const_cast<char*>(this->bytes.data());
    setg(begin, begin, begin + this->bytes.size());
  }

 private:
  std::string bytes;
};

struct Loaded {
  int result;
  std::string saved;  // the object written again, when it loaded
};

Loaded loadFrom(std::istream& in) {
  Object3D object;
  Loaded loaded{object.load(in), ""};
  std::ostringstream out;
  object.save(out);
  loaded.saved = out.str();
  return loaded;
}

Loaded loadSized(const std::string& text) {
  std::istringstream in(text);
  return loadFrom(in);
}

Loaded loadUnsized(const std::string& text) {
  UnsizedBuffer buffer(text);
  std::istream in(&buffer);
  return loadFrom(in);
}

// A strip of about 40,000 faces, triangles and quads, some textured: a file of about 20 MB,
// past the size from which the reader uses both cores.
std::string bigFile() {
  Object3D object;
  const int vertices = 40000;
  for (int i = 0; i < vertices; ++i) {
    Vertex3D vertex(i * 0.25f, float(i % 97) - 48.5f, i * -0.125f);
    object.addVertex(&vertex);
  }
  for (int f = 0; f + 3 < vertices; ++f) {
    Face3D* face = f % 5 ? object.addFace(f, f + 1, f + 2, f + 3) : object.addFace(f, f + 2, f + 1);
    face->setColor(Color(f % 256, 255 - f % 256, f % 7 * 30));
    face->setTexture(f % 3 - 1);
    face->setGouraud(f % 2 == 0);
  }
  std::ostringstream out;
  object.save(out);
  return out.str();
}

// Replaces every `every`-th occurrence of `from`.
std::string replaceEvery(const std::string& text, const std::string& from, const std::string& to,
                         int every) {
  std::string result;
  result.reserve(text.size() + text.size() / 8);
  std::size_t done = 0;
  int seen = 0;
  for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at)) {
    at += from.size();
    if (++seen % every != 0) continue;
    result.append(text, done, at - from.size() - done).append(to);
    done = at;
  }
  return result.append(text, done, std::string::npos);
}

}  // namespace

TEST(ObjectFileReader, ABigFileReadsAsOnOneCore) {
  const std::string text = bigFile();
  ASSERT_GT(text.size(), 16u * 1024 * 1024);
  Loaded sized = loadSized(text);
  ASSERT_EQ(0, sized.result);
  EXPECT_EQ(text, sized.saved);
}

// Each variant keeps or breaks the file in a way that moves or fakes the places where records
// seem to begin; both readings must agree on the result and on every record.
TEST(ObjectFileReader, BigFilesOfEveryShapeReadAsOnOneCore) {
  const std::string text = bigFile();
  const struct {
    const char* what;
    std::string bytes;
    int expected;
  } cases[] = {
      // A corner's label written as a face record's start: the helper starts inside a record.
      {"record starts inside records", replaceEvery(text, "\r\n      VTX(\r\n", "\r\nFace(\r\n", 2),
       0},
      {"vertex record starts inside records", replaceEvery(text, " y: ", "\r\nVTX( x: ", 11), 2},
      {"labels that are not the program's", replaceEvery(text, "Vcount:", "count:", 3), 0},
      {"line ends of one byte", replaceEvery(text, "\r\n", "\n", 1), 0},
      {"a malformed record far in", replaceEvery(text, "Ind: 39000 ", "Ind: x ", 1), 2},
      {"an index past the vertices far in", replaceEvery(text, "Ind: 39001 ", "Ind: 40000 ", 1), 2},
      {"a corner count far in", replaceEvery(text, "Vcount: 4", "Vcount: 5", 30000), 2},
      {"fewer faces than counted", text.substr(0, text.size() * 3 / 4), 2},
      {"more faces than counted",
       replaceEvery(text, "Faces: 39997", "Faces: 30000", 1) + "Face( garbage", 0},
      {"records beyond the count malformed",
       replaceEvery(replaceEvery(text, "Faces: 39997", "Faces: 20000", 1), "Ind: 39000 ", "Ind: x ",
                    1),
       0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_NE(text, c.bytes);
    Loaded unsized = loadUnsized(c.bytes);
    Loaded sized = loadSized(c.bytes);
    EXPECT_EQ(c.expected, unsized.result);
    EXPECT_EQ(unsized.result, sized.result);
    EXPECT_TRUE(unsized.saved == sized.saved);
  }
}

// The lists are reserved for the counts only as far as the bytes left could hold records.
TEST(ObjectFileReader, AForgedCountReservesNoMoreThanTheFileCouldHold) {
  std::vector<Vertex3D> vertices;
  std::vector<Face3D> faces;
  std::istringstream in(
      "OBJECT3D_v1.0.1 Vertices: 2000000000 Faces: 2000000000 --VERTEX_SECTION--"
      " VTX( x: 1 y: 2 z: 3 )");
  EXPECT_EQ(Object3D::LOAD_NOT_OBJECT, ObjectFileReader::read(in, vertices, faces));
  EXPECT_LE(vertices.capacity(), 2u);
  EXPECT_EQ(0u, faces.capacity());
}
