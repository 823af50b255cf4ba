// Readers hold memory in proportion to what they read: at the peak of a load no more than
// twice what the loaded data holds afterwards, so a small file cannot make a large allocation.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "app/EdProject.h"
#include "model/Object3D.h"
#include "tests/input/MemoryMeter.h"

namespace {

struct Measure {
  std::size_t before, peak, after;
};

template <typename Load>
Measure measure(Load load) {
  Measure m;
  m.before = memory_meter::current();
  memory_meter::resetPeak();
  load();
  m.peak = memory_meter::peak() - m.before;
  m.after = memory_meter::current() - m.before;
  return m;
}

std::string projectFile(int entries) {
  std::string text =
      "Quadrimesh_Editor_1.0\r\nProject_name: big\r\nFilecount: " + std::to_string(entries) +
      "\r\n------3D_OBJECTS------\r\n";
  for (int i = 0; i < entries; ++i) {
    std::string n = std::to_string(i);
    text += "o" + n + " o" + n + ".POB\r\n";
  }
  return text + "------TEXTURESET------\r\ntextures.txs";
}

std::string objectFile(int vertices) {
  std::ostringstream out;
  Object3D object;
  for (int i = 0; i < vertices; ++i) {
    Vertex3D v(i * 0.5f, i * -1.25f, 3.0f);
    object.addVertex(&v);
  }
  for (int i = 0; i + 3 < vertices; i += 2) object.addFace(i, i + 1, i + 2, i + 3);
  object.save(out);
  return out.str();
}

}  // namespace

// A project of 100,000 entries held 22 MB; the peak of its load may not pass twice what the
// project holds afterwards, and ten times the entries may not take much more than ten times
// the memory.
TEST(ReaderMemory, ProjectLoadPeaksBelowTwiceWhatItKeepsAndGrowsLinearly) {
  std::size_t perSmall = 0;
  for (int entries : {10000, 100000}) {
    SCOPED_TRACE(entries);
    std::istringstream in(projectFile(entries));
    EdProject project;
    Measure m = measure([&] { ASSERT_EQ(EdProject::ERR_NONE, project.load(in)); });
    ASSERT_EQ(entries, project.getObjectCount());
    EXPECT_LE(m.peak, 2 * m.after);
    if (perSmall == 0) {
      perSmall = m.after / entries;
    } else {
      EXPECT_LE(m.after / entries, perSmall * 12 / 10);
    }
  }
}

TEST(ReaderMemory, ObjectLoadPeaksBelowTwiceWhatItKeepsAndGrowsLinearly) {
  std::size_t perSmall = 0;
  for (int vertices : {10000, 100000}) {
    SCOPED_TRACE(vertices);
    std::istringstream in(objectFile(vertices));
    Object3D object;
    Measure m = measure([&] { ASSERT_EQ(Object3D::LOAD_OK, object.load(in)); });
    ASSERT_EQ(vertices, object.getVertexCount());
    EXPECT_LE(m.peak, 2 * m.after);
    if (perSmall == 0) {
      perSmall = m.after / vertices;
    } else {
      // Lists grow by doubling, so the capacity a count lands on may be twice as wasteful.
      EXPECT_LE(m.after / vertices, perSmall * 2);
    }
  }
}
