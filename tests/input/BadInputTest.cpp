// Bad input for every reader, one table per format: the golden file cut at every byte, turned
// into other line ends, given impossible counts, corners and indices, a 10 MB token, binary
// garbage, a directory, a FIFO and a file that vanished. Each case must give the format's
// result code, leave the data as the format promises, and never hold 64 MB at any moment.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "app/EdProject.h"
#include "app/EdUtils.h"
#include "gui/Gradient.h"
#include "model/Object3D.h"
#include "tests/TempDir.h"
#include "tests/input/BadInputCases.h"
#include "tests/input/MemoryMeter.h"
#include "textures/EdTexture.h"
#include "textures/TexManager.h"

namespace {

constexpr std::size_t MEMORY_LIMIT = 64u << 20;

// One reader under test: how it loads a path, what the loaded data writes back, and whether
// it is in the state the format promises after a failure with the given result.
struct Reader {
  bad_input::Format format;
  std::function<int(const std::string& path)> load;
  std::function<std::string()> written;
  std::function<bool(int result)> stateAfterFailure;
};

void runTable(const Reader& reader, const TempDir& dir, int& cases) {
  std::string golden = bad_input::golden(reader.format.goldenName);
  std::string expectedWritten;
  for (const bad_input::Case& c : bad_input::casesFor(reader.format)) {
    SCOPED_TRACE(reader.format.goldenName + ": " + c.name);
    std::string path = bad_input::materialise(c, dir, reader.format.goldenName);
    std::size_t before = memory_meter::current();
    memory_meter::resetPeak();
    int result = reader.load(path);
    std::size_t peak = memory_meter::peak() - before;
    ++cases;
    EXPECT_EQ(c.expected, result);
    EXPECT_LT(peak, MEMORY_LIMIT);
    if (result == 0 && c.sameAsGolden) {
      if (expectedWritten.empty()) expectedWritten = reader.written();
      EXPECT_EQ(expectedWritten, reader.written());
    } else if (result != 0) {
      EXPECT_TRUE(reader.stateAfterFailure(result));
    }
    bad_input::clean(dir);
  }
}

// The working directory changes with every project load; each test puts it back.
class BadInput : public testing::Test {
 protected:
  void SetUp() override {
    char buffer[4096];
    savedWorkingDirectory = ::getcwd(buffer, sizeof buffer) ? buffer : "/";
    savedDefaultPath = EdUtils::defaultPath;
  }
  void TearDown() override {
    EXPECT_EQ(0, ::chdir(savedWorkingDirectory.c_str()));
    EdUtils::defaultPath = savedDefaultPath;
    std::cout << "[ cases    ] " << cases << " bad inputs\n";
  }

  TempDir dir;
  int cases = 0;
  std::string savedWorkingDirectory, savedDefaultPath;
};

std::string objectText(const Object3D& object) {
  std::ostringstream out;
  object.save(out);
  return out.str();
}

}  // namespace

TEST_F(BadInput, ObjectFile) {
  Object3D object;
  const std::string golden = bad_input::golden("cube.POB");
  Reader reader{bad_input::objectFormat(),
                [&](const std::string& path) {
                  // Filled first, so "not opened" can be seen to leave it untouched.
                  std::istringstream in(golden);
                  object.load(in);
                  return object.load(path);
                },
                [&] { return objectText(object); },
                [&](int result) {
                  if (result == Object3D::LOAD_NOT_OPENED) return objectText(object) == golden;
                  return object.getVertexCount() == 0 && object.getFaceCount() == 0;
                }};
  runTable(reader, dir, cases);
}

TEST_F(BadInput, ProjectFile) {
  EdProject project;
  Reader reader{bad_input::projectFormat(),
                [&](const std::string& path) {
                  int result = project.load(path);
                  EXPECT_EQ(0, ::chdir(savedWorkingDirectory.c_str()));
                  return result;
                },
                [&] {
                  std::ostringstream out;
                  project.save(out);
                  return out.str();
                },
                [&](int) {
                  return project.getObjectCount() == 0 && project.getName().empty() &&
                         project.getTexturefile().empty();
                }};
  runTable(reader, dir, cases);
}

TEST_F(BadInput, TextureSetFile) {
  TexManager manager;
  // The bitmaps the golden set names, and the names the cases add, wait in a folder of their
  // own, which is where bare names are looked for.
  TempDir bitmaps;
  bad_input::writeSetBitmaps(bitmaps);
  EdUtils::defaultPath = bitmaps.path() + "/";
  Reader reader{bad_input::textureSetFormat(),
                [&](const std::string& path) { return manager.loadTextureSet(path); },
                [&] {
                  std::string names;
                  for (int i = 0; i < manager.getTextureCount(); ++i) {
                    names += manager.getTextureName(i) + "\n";
                  }
                  return names;
                },
                [&](int) { return manager.getTextureCount() == 0; }};
  runTable(reader, dir, cases);
  manager.clear();
}

TEST_F(BadInput, GradientFile) {
  const Gradient before(Color(1, 2, 3), Color(4, 5, 6), Color(7, 8, 9), 42);
  Gradient gradient;
  auto text = [](const Gradient& g) {
    std::ostringstream out;
    g.save(out);
    return out.str();
  };
  Reader reader{bad_input::gradientFormat(),
                [&](const std::string& path) {
                  gradient = before;
                  return gradient.load(path);
                },
                [&] { return text(gradient); },
                [&](int) { return text(gradient) == text(before); }};
  runTable(reader, dir, cases);
}

TEST_F(BadInput, BmpTexture) {
  EdTexture texture;
  Reader reader{bad_input::bmpFormat(), [&](const std::string& path) { return texture.load(path); },
                [&] {
                  return std::to_string(texture.getWidth()) + "x" +
                         std::to_string(texture.getHeight());
                },
                [&](int) { return !texture.getBitmap() && texture.getFilename().empty(); }};
  runTable(reader, dir, cases);
}

// PNG and TGA textures go through the same header check and loader as BMP.
TEST_F(BadInput, PngAndTgaTextures) {
  EdTexture texture;
  for (const bad_input::Format& format : {bad_input::pngFormat(), bad_input::tgaFormat()}) {
    Reader reader{format, [&](const std::string& path) { return texture.load(path); },
                  [&] {
                    return std::to_string(texture.getWidth()) + "x" +
                           std::to_string(texture.getHeight());
                  },
                  [&](int) { return !texture.getBitmap() && texture.getFilename().empty(); }};
    runTable(reader, dir, cases);
  }
}

// The golden files, from which every table starts, are byte for byte what the program writes.
TEST_F(BadInput, GoldenFilesAreWhatTheProgramWrites) {
  std::string text = bad_input::golden("cube.POB");
  std::istringstream objectIn(text);
  Object3D object;
  ASSERT_EQ(Object3D::LOAD_OK, object.load(objectIn));
  EXPECT_EQ(text, objectText(object));

  text = bad_input::golden("village.PRO");
  std::istringstream projectIn(text);
  EdProject project;
  ASSERT_EQ(EdProject::ERR_NONE, project.load(projectIn));
  std::ostringstream projectOut;
  project.save(projectOut);
  EXPECT_EQ(text, projectOut.str());

  text = bad_input::golden("shade.grd");
  std::istringstream gradientIn(text);
  Gradient gradient;
  ASSERT_EQ(0, gradient.load(gradientIn));
  std::ostringstream gradientOut;
  gradient.save(gradientOut);
  EXPECT_EQ(text, gradientOut.str());

  TexManager manager;
  TempDir bitmaps;
  bad_input::writeSetBitmaps(bitmaps);
  EdUtils::defaultPath = bitmaps.path() + "/";
  ASSERT_EQ(TexManager::SET_OK,
            manager.loadTextureSet(std::string(QM_TEST_DATA) + "/golden/textures.txs"));
  ASSERT_EQ(0, manager.saveTextureSet(dir.file("textures.txs")));
  EXPECT_EQ(bad_input::golden("textures.txs"), dir.read("textures.txs"));
  manager.clear();
}
