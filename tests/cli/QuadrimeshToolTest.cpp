// The command-line tool as a script meets it: exit codes, what `info` and `check` print, the
// files `convert` writes and the pictures `render` draws.
#include <allegro.h>
#include <gtest/gtest.h>
#include <png.h>

#include <filesystem>
#include <sstream>

#include "app/Consts.h"
#include "cli/QuadrimeshTool.h"
#include "gui/Gradient.h"
#include "model/Object3D.h"
#include "tests/TempDir.h"
#include "tests/textures/TextureFiles.h"
#include "textures/BitmapFile.h"

namespace {

// The tool's exit code together with everything it wrote to standard output and standard error.
struct ToolRun {
  int code;
  std::string out, err;
};

// Runs the tool on string streams instead of the console. The default threshold, 4 << 20 =
// 4194304, is far above the size of the files these tests write, so no progress lines appear
// unless a test lowers it.
ToolRun tool(const std::vector<std::string>& arguments, uint64_t progressThreshold = 4 << 20) {
  std::ostringstream out, err;
  QuadrimeshTool quadrimeshTool(out, err);
  quadrimeshTool.setProgressThreshold(progressThreshold);
  int code = quadrimeshTool.run(arguments);
  return {code, out.str(), err.str()};
}

// A red box 100 wide and 60 high, standing on y = 0 (y points down), as the editor keeps
// its faces: counter-clockwise on the screen from outside. One face is textured.
Object3D box() {
  Object3D object;
  for (int i = 0; i < 8; ++i) {
    // Bit 0 of i picks x, bit 1 picks y and bit 2 picks z; for example i = 5 (binary 101) gives
    // (50, 0, 50) and i = 2 gives (-50, -60, -50).
    Vertex3D vertex(i & 1 ? 50 : -50, i & 2 ? -60 : 0, i & 4 ? 50 : -50);
    object.addVertex(&vertex);
  }
  // Face 2, {2, 6, 7, 3}, uses only vertices with bit 1 set, all at y = -60, so it is the top,
  // because y points down.
  const int quads[6][4] = {{4, 5, 7, 6}, {0, 2, 3, 1}, {2, 6, 7, 3},
                           {0, 1, 5, 4}, {1, 3, 7, 5}, {0, 4, 6, 2}};
  // addFace returns the new face, so each face is coloured red as it is added.
  for (const auto& q : quads) object.addFace(q[0], q[1], q[2], q[3])->setColor(Color(255, 0, 0));
  Face3D* top = object.getFace(2);
  top->setTexture(0);
  Face3D::vtx corner;
  // The corners get texture coordinates (0,0), (15,0), (15,15), (0,15): tx is 15 for corners 1 and
  // 2, and ty is 15 for corners 2 and 3. Together they span the 16 x 16 tile from its first pixel
  // to its last.
  for (int i = 0; i < 4; ++i) {
    top->getVertex(i, &corner);
    corner.tx = i == 1 || i == 2 ? 15 : 0;
    corner.ty = i >= 2 ? 15 : 0;
    top->setVertex(i, &corner);
  }
  return object;
}

class ToolTest : public testing::Test {
 protected:
  // Each test gets a fresh temporary directory holding box.POB, a 16 x 16 tile.bmp in the colour
  // the render test later reads as blue, and set.txs listing that one bitmap.
  void SetUp() override {
    ASSERT_EQ(0, box().save(dir.file("box.POB")));
    ASSERT_TRUE(writeTextureFile(dir.file("tile.bmp"), 16, 16, 0, 0, 255));
    dir.write("set.txs", "OBJECT_EDITOR_TEXTURE_SET_v1.0\r\nTexturecount: 1\r\n\r\ntile.bmp\r\n");
  }
  std::string file(const std::string& name) const { return dir.file(name); }

  TempDir dir;
};

// The pixel at (x, y) of a PNG as 0xRRGGBB; -1 when it cannot be read.
long pngPixel(const std::string& path, int x, int y, int* width = nullptr) {
  // This uses the simplified libpng API. Asking for PNG_FORMAT_RGB makes every pixel three bytes,
  // and a row stride of 0 packs the rows with no gap, so pixel (x, y) starts at byte (y * width +
  // x) * 3.
  png_image image = {};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, path.c_str())) return -1;
  image.format = PNG_FORMAT_RGB;
  std::vector<unsigned char> pixels(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr)) return -1;
  if (width) *width = static_cast<int>(image.width);
  const unsigned char* p = &pixels[(static_cast<std::size_t>(y) * image.width + x) * 3];
  // The three channels are packed as 0xRRGGBB so that a test can compare against a single number.
  return p[0] << 16 | p[1] << 8 | p[2];
}

}  // namespace

// Every malformed command line exits with USAGE, names the mistake on standard error and prints
// nothing on standard output. The --size rows show that 8 is rejected as too small, 4097 as too
// large, and a fraction as not whole.
TEST(QuadrimeshTool, UsageMistakesExitWithTwoAndSayWhat) {
  const struct {
    std::vector<std::string> arguments;
    std::string message;
  } cases[] = {
      {{}, "no command given"},
      {{"frobnicate"}, "unknown command 'frobnicate'"},
      {{"info"}, "info takes one file"},
      {{"info", "a", "b"}, "info takes one file"},
      {{"info", "--lit", "a"}, "'info' has no option --lit"},
      {{"check"}, "check takes one or more files"},
      {{"convert", "a.POB"}, "convert takes an input and an output file"},
      {{"convert", "a.POB", "b.txt"}, "must end in .obj, .ply, .stl or .POB"},
      {{"render", "a.POB"}, "render needs -o"},
      {{"render", "a.POB", "-o"}, "-o needs a value"},
      {{"render", "a.POB", "-o", "a.gif"}, "must end in .png or .bmp"},
      {{"render", "a.POB", "-o", "a.png", "--size", "8x8"}, "--size takes WxH"},
      {{"render", "a.POB", "-o", "a.png", "--size", "64x4097"}, "--size takes WxH"},
      {{"render", "a.POB", "-o", "a.png", "--size", "64.5x64"}, "--size takes WxH"},
      {{"render", "a.POB", "-o", "a.png", "--rotate", "65,0"}, "--rotate takes X,Y"},
      {{"render", "a.POB", "-o", "a.png", "--rotate", "10"}, "--rotate takes X,Y"},
      {{"render", "a.POB", "-o", "a.png", "--distance", "40"}, "--distance takes a number"},
  };
  for (const auto& c : cases) {
    // The argument vector is printed with any failure, so the failing row can be found.
    SCOPED_TRACE(testing::PrintToString(c.arguments));
    ToolRun run = tool(c.arguments);
    EXPECT_EQ(QuadrimeshTool::USAGE, run.code);
    EXPECT_NE(std::string::npos, run.err.find(c.message)) << run.err;
    EXPECT_EQ("", run.out);
  }
}

TEST(QuadrimeshTool, HelpListsEveryCommandAndOption) {
  // Help for a single command still lists every command and option, and it exits with DONE.
  ToolRun run = tool({"render", "--help"});
  EXPECT_EQ(QuadrimeshTool::DONE, run.code);
  for (const char* word :
       {"info FILE", "check FILE...", "convert IN OUT", "render FILE -o OUT", "--size WxH",
        "--rotate X,Y", "--distance D", "--textures SET.txs", "--lit", "Exit status: 0 done, 1"}) {
    EXPECT_NE(std::string::npos, run.out.find(word)) << word;
  }
}

TEST_F(ToolTest, InfoGivesKindCountsBoundsAndTextures) {
  // The bounds follow from box(): x and z run from -50 to 50, and y from -60 to 0. "textures used:
  // 0" is the texture index that the top face carries.
  ToolRun run = tool({"info", file("box.POB")});
  EXPECT_EQ(QuadrimeshTool::DONE, run.code) << run.err;
  EXPECT_EQ(file("box.POB") +
                ": object file\n"
                "  8 vertices, 6 faces (0 triangles, 6 quads)\n"
                "  bounds: x -50 to 50, y -60 to 0, z -50 to 50\n"
                "  textures used: 0\n"
                "  no problems found\n",
            run.out);

  ToolRun missing = tool({"info", file("none.POB")});
  EXPECT_EQ(QuadrimeshTool::REFUSED, missing.code);
  // The first 17 characters of the error line are a prefix this test does not pin down; only the
  // rest is compared.
  EXPECT_EQ(file("none.POB") + ": cannot be opened\n", missing.err.substr(17));
}

TEST_F(ToolTest, CheckFindsTheKindByHeaderAndEveryProblemWithItsFile) {
  // A texture set under another name, whose second bitmap has a bad size and third is gone.
  ASSERT_TRUE(writeTextureFile(file("wide.bmp"), 100, 64));
  // This texture set has no line breaks, and its kind comes from its header, not from the .dat
  // name. Because tile.bmp is valid, it produces no line.
  dir.write("textures.dat",
            "OBJECT_EDITOR_TEXTURE_SET_v1.0 Texturecount: 3 tile.bmp wide.bmp "
            "gone.bmp");
  ASSERT_EQ(0, Gradient().save(file("colours.cfg")));
  dir.write("broken.POB", "OBJECT3D_v1.0.1\r\nVertices: 5 Faces: 0\r\n");
  dir.write("notes.txt", "hello");
  Object3D degenerate = box();
  // The triangle 0, 1, 1 becomes face 6, the seventh face, and repeats vertex 1.
  degenerate.addFace(0, 1, 1);
  ASSERT_EQ(0, degenerate.save(file("flat.POB")));

  // Each file is judged by its first word. Files without problems print "ok (kind)". Every problem
  // gets its own line prefixed with its file, and any problem makes the exit code REFUSED.
  ToolRun run = tool({"check", file("box.POB"), file("textures.dat"), file("colours.cfg"),
                      file("broken.POB"), file("notes.txt"), file("flat.POB")});
  EXPECT_EQ(QuadrimeshTool::REFUSED, run.code);
  EXPECT_EQ(file("box.POB") + ": ok (object file)\n" + file("textures.dat") +
                ": bitmap wide.bmp: its width or height is not a power of two from 4 to 256\n" +
                file("textures.dat") +
                ": bitmap gone.bmp: it cannot be read as a texture bitmap\n" + file("colours.cfg") +
                ": ok (gradient file)\n" + file("broken.POB") +
                ": not a valid object file (malformed or cut short)\n" + file("notes.txt") +
                ": not a file this program reads (its first word is no header it knows, and its "
                "name does not end in .obj)\n" +
                file("flat.POB") + ": face 6 uses vertex 1 twice\n",
            run.out);

  ToolRun good = tool({"check", file("box.POB"), file("set.txs")});
  EXPECT_EQ(QuadrimeshTool::DONE, good.code);
}

TEST_F(ToolTest, CheckFollowsAProjectToItsObjectsAndTextures) {
  std::filesystem::create_directory(file("shop"));
  ASSERT_EQ(0, box().save(file("shop/crate.POB")));
  Object3D farTexture = box();
  // Face 0 points at texture 3, while the set beside it holds only one bitmap.
  farTexture.getFace(0)->setTexture(3);
  ASSERT_EQ(0, farTexture.save(file("shop/shelf.POB")));
  std::filesystem::copy_file(file("tile.bmp"), file("shop/tile.bmp"));
  dir.write("shop/textures.txs",
            "OBJECT_EDITOR_TEXTURE_SET_v1.0\r\nTexturecount: 1\r\n\r\ntile.bmp");
  dir.write("shop/shop.PRO",
            "Quadrimesh_Editor_1.0\r\nProject_name: shop\r\nFilecount: 3\r\n"
            "------3D_OBJECTS------\r\ncrate crate.POB\r\nshelf shelf.POB\r\nsign sign.POB\r\n"
            "------TEXTURESET------\r\ntextures.txs");
  // Check follows the project's object and texture set names relative to the project's directory.
  // It prints only the problems, each prefixed with the project path; the valid crate produces no
  // line.
  ToolRun run = tool({"check", file("shop/shop.PRO")});
  EXPECT_EQ(QuadrimeshTool::REFUSED, run.code);
  const std::string project = file("shop/shop.PRO") + ": ";
  EXPECT_EQ(project +
                "object 'shelf' (shelf.POB): face 0 uses texture 3, but the texture set has 1 "
                "texture\n" +
                project + "object 'sign' (sign.POB): its file cannot be opened\n",
            run.out);

  ToolRun info = tool({"info", file("shop/shop.PRO")});
  EXPECT_NE(std::string::npos,
            info.out.find("  project 'shop', 3 objects: crate (crate.POB), shelf (shelf.POB), "
                          "sign (sign.POB)\n  texture set textures.txs: 1 texture: tile.bmp (16 x "
                          "16)\n"))
      << info.out;
}

TEST_F(ToolTest, ConvertsBothWaysAndToPlyAndStl) {
  // The output directory does not exist yet, so the first attempt is refused.
  ToolRun toObj =
      tool({"convert", file("box.POB"), file("out/box.obj"), "--textures", file("set.txs")});
  EXPECT_EQ(QuadrimeshTool::REFUSED, toObj.code);  // no such directory
  std::filesystem::create_directory(file("out"));
  toObj = tool({"convert", file("box.POB"), file("out/box.obj"), "--textures", file("set.txs")});
  ASSERT_EQ(QuadrimeshTool::DONE, toObj.code) << toObj.err;
  // With --textures, the conversion to OBJ copies each bitmap of the set, byte for byte, next to
  // the output.
  EXPECT_EQ(dir.read("tile.bmp"), dir.read("out/tile.bmp"));

  // Back from the OBJ: the same object file, and the texture set it needs beside it.
  std::filesystem::create_directory(file("back"));
  ToolRun toPob = tool({"convert", file("out/box.obj"), file("back/box.POB")});
  ASSERT_EQ(QuadrimeshTool::DONE, toPob.code) << toPob.err;
  EXPECT_EQ(dir.read("box.POB"), dir.read("back/box.POB"));
  // The first 50 bytes reach through the header line and the count line of set.txs, so the bitmap
  // names after them are not compared.
  EXPECT_EQ(dir.read("set.txs").substr(0, 50), dir.read("back/box.txs").substr(0, 50));
  EXPECT_EQ(dir.read("tile.bmp"), dir.read("back/tile.bmp"));

  // Without its texture set the textured face goes out flat, with a note.
  ToolRun flat = tool({"convert", file("box.POB"), file("flat.obj")});
  EXPECT_EQ(QuadrimeshTool::DONE, flat.code);
  EXPECT_NE(std::string::npos, flat.err.find("note: face 2: texture 0 is not in the texture set"));

  EXPECT_EQ(QuadrimeshTool::DONE, tool({"convert", file("box.POB"), file("box.stl")}).code);
  // A binary STL file is an 84-byte header and count followed by 50 bytes per triangle; the box's
  // 6 quads make 12 triangles, so 84 + 600 = 684 bytes.
  EXPECT_EQ(std::size_t(84 + 12 * 50), dir.read("box.stl").size());
  EXPECT_EQ(QuadrimeshTool::DONE, tool({"convert", file("out/box.obj"), file("box.PLY")}).code);
  EXPECT_EQ(0u, dir.read("box.PLY").find("ply\n"));

  dir.write("bad.obj", "v 0 0 0\nf 1 2 3\n");
  ToolRun bad = tool({"convert", file("bad.obj"), file("bad.POB")});
  EXPECT_EQ(QuadrimeshTool::REFUSED, bad.code);
  EXPECT_NE(std::string::npos, bad.err.find("bad.obj line 2: vertex index 2 is out of range"));
  EXPECT_FALSE(std::filesystem::exists(file("bad.POB")));
}

TEST_F(ToolTest, RendersTheObjectWithItsTexturesIntoAPicture) {
  // From the front at the box's height: the red front face fills the middle.
  ToolRun front = tool(
      {"render", file("box.POB"), "-o", file("front.png"), "--rotate", "0,0", "--size", "200x100"});
  ASSERT_EQ(QuadrimeshTool::DONE, front.code) << front.err;
  int width = 0;
  // Without --lit, a face keeps its exact colour, so the centre pixel is pure red. --size sets the
  // picture to 200 wide.
  EXPECT_EQ(0xFF0000, pngPixel(file("front.png"), 100, 50, &width));
  EXPECT_EQ(200, width);
  const Color background = Consts::COL_EDITOR_BG;
  // The corner pixel must be the editor's background colour, packed the same way pngPixel packs
  // it.
  EXPECT_EQ(background.r() << 16 | background.g() << 8 | background.b(),
            pngPixel(file("front.png"), 2, 2));

  // From above, with the set: the top face shows the blue bitmap; lit, the red side darkens.
  ToolRun above = tool({"render", file("box.POB"), "-o", file("above.bmp"), "--rotate", "-64,0",
                        "--textures", file("set.txs")});
  ASSERT_EQ(QuadrimeshTool::DONE, above.code) << above.err;
  BITMAP* picture = loadBitmapFile(file("above.bmp"), false, nullptr);
  ASSERT_NE(nullptr, picture);
  EXPECT_EQ(makecol(0, 0, 255), getpixel(picture, 192, 192));
  destroy_bitmap(picture);

  ToolRun lit = tool({"render", file("box.POB"), "-o", file("lit.png"), "--lit"});
  ASSERT_EQ(QuadrimeshTool::DONE, lit.code);
  // With lighting, the side keeps its hue but gets darker: red lies strictly between 0 and 255,
  // while green and blue, masked by 0xFFFF, stay 0.
  long side = pngPixel(file("lit.png"), 192, 250);
  EXPECT_GT(side >> 16, 0);
  EXPECT_LT(side >> 16, 255);
  EXPECT_EQ(0, side & 0xFFFF);

  ToolRun missing = tool({"render", file("none.POB"), "-o", file("x.png")});
  EXPECT_EQ(QuadrimeshTool::REFUSED, missing.code);
  // A failed render writes no picture at all.
  EXPECT_FALSE(std::filesystem::exists(file("x.png")));
}

TEST_F(ToolTest, LargeInputsReportTheirProgress) {
  ToolRun quiet = tool({"info", file("box.POB")});
  EXPECT_EQ("", quiet.err);
  // A threshold of 100 lies below the size of box.POB, so reading it reports progress on standard
  // error, ending with a 100% line.
  ToolRun reported = tool({"info", file("box.POB")}, 100);
  EXPECT_NE(std::string::npos, reported.err.find("reading box.POB: 100%\n")) << reported.err;
}

// The sample project as shipped: every object, the texture set and its PNG bitmaps load.
TEST(QuadrimeshTool, TheSampleProjectHasNoProblems) {
  // QM_TEST_DATA is a string literal, so it joins the rest of the path at compile time. On failure
  // the check output is printed to show what went wrong.
  const std::string project = QM_TEST_DATA "/../../examples/village/village.PRO";
  ToolRun run = tool({"check", project});
  EXPECT_EQ(QuadrimeshTool::DONE, run.code) << run.out;
  ToolRun info = tool({"info", project});
  EXPECT_NE(std::string::npos,
            info.out.find("project 'village', 3 objects: crate (crate.POB), barrel (barrel.POB), "
                          "hut (hut.POB)"))
      << info.out;
  // The sample's texture set has four bitmaps, which are PNG files, and info gives each one's
  // size.
  EXPECT_NE(std::string::npos, info.out.find("4 textures: planks.png (64 x 64)")) << info.out;
}
