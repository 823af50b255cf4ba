// Wavefront OBJ with its MTL material library, the way other programs and game engines take
// polygon objects: writing an object with its flat colours and textures, and reading one
// back, strictly. Axes and winding are converted as interchange/Axes.h explains.
//
// Written: one `v` per vertex in index order, one `vt` per distinct texture coordinate (texels
// divided by the texture's size, V flipped because OBJ's V points up while bitmap rows run
// down), one `f` per face with 1-based indices in corner order, a material per flat colour
// (`Kd`) and per texture (`map_Kd` naming the bitmap beside the object, `Kd` white so that
// other programs show the bitmap untinted).
//
// What OBJ has no word for travels in comments that other programs skip:
//   in the MTL, after `newmtl`:  #qm color R G B      the face colour when it is not Kd
//   in the OBJ, after an `f`:    #qm face D G r g b ...  double-sided and Gouraud flags and
//                                 the corner colours, written only when one of them differs
//                                 from what the material alone gives
// so that an object comes back from its OBJ with the same vertices, faces, corner order,
// colours, flags and texture coordinates.
//
// Read: triangles and quads as they are, larger polygons split into triangles (concave ones
// too), negative (relative) indices, faces with or without `vt`, vertex colours. Every index
// is checked; anything the object cannot hold (lines, curves, a polygon that crosses itself,
// texture options) is refused with a message naming the file and line, never guessed at.
#pragma once

#include <functional>
#include <istream>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

class Object3D;

class ObjFile {
 public:
  // A texture index as the writer sees it: the file name `map_Kd` gives, and the bitmap's
  // size. A width of 0 means the index has no texture; such faces are written untextured.
  struct Texture {
    std::string mapName;
    int width = 0;
    int height = 0;
  };

  // What the reader's caller makes of a `map_Kd` path: a texture index and the bitmap's size.
  struct TextureRef {
    int index = -1;
    int width = 0;
    int height = 0;
  };
  // Loads or finds the texture at `path` (the MTL's directory joined with its `map_Kd`);
  // false, with a message in `error`, when it cannot.
  using TextureResolver =
      std::function<bool(const std::string& path, TextureRef& texture, std::string& error)>;
  // Opens a material library named by `mtllib`; null when it cannot be opened.
  using FileOpener = std::function<std::unique_ptr<std::istream>(const std::string& name)>;

  // Longest line read and most corners in one polygon: beyond them a file is refused rather
  // than read at unbounded cost.
  static constexpr std::size_t MAX_LINE_LENGTH = 65536;
  static constexpr int MAX_POLYGON_CORNERS = 1024;
  // Texture coordinates beyond this many texels from the origin are refused.
  static constexpr double MAX_TEXEL = 16777216.0;

  // True when the name ends in ".obj", in any case.
  static bool hasObjExtension(const std::string& path);
  // The material library written beside an OBJ: its name with ".mtl" for the extension and
  // blanks turned into '_', since `mtllib` separates names by blanks.
  static std::string mtlPathFor(const std::string& objPath);

  // Writes the OBJ and its MTL, which the OBJ names as `mtlName`. Faces whose texture index
  // has no texture are written with their flat colour, and a note says so.
  static void write(const Object3D& object, const std::vector<Texture>& textures,
                    const std::string& mtlName, std::ostream& obj, std::ostream& mtl,
                    std::vector<std::string>* notes = nullptr);
  // Writes objPath and the MTL beside it; each file is written whole or left as it was.
  // 0 written, 1 not.
  static int save(const std::string& objPath, const Object3D& object,
                  const std::vector<Texture>& textures, std::vector<std::string>* notes = nullptr);

  // Reads an OBJ into `out`, which is replaced only on success. On failure `error` says what
  // and where ("line 12: ...").
  static bool read(std::istream& obj, const FileOpener& openMaterials,
                   const TextureResolver& resolveTexture, Object3D& out, std::string& error);
  // The same from a file; material libraries and textures are looked for relative to the
  // file's directory, and messages begin with the file's name. With `in`, the OBJ is read
  // from there instead of opening `path`.
  static bool load(const std::string& path, const TextureResolver& resolveTexture, Object3D& out,
                   std::string& error, std::istream* in = nullptr);
};
