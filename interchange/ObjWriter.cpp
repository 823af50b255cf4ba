// Writing an object as OBJ and MTL.
#include <cctype>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <sstream>
#include <unordered_map>

#include "app/EdUtils.h"
#include "interchange/Axes.h"
#include "interchange/ObjFile.h"
#include "model/FileFormat.h"
#include "model/Object3D.h"
#include "platform/FileSystem.h"

namespace {

// The shortest text that reads back as the same number.
template <typename Number>
std::string numberText(Number value) {
  // With no format argument, to_chars writes the shortest round-trip form. 64 characters hold any
  // float or double in that form, and result.ptr marks the end because no terminator is written.
  char text[64];
  auto result = std::to_chars(text, text + sizeof text, value);
  return std::string(text, result.ptr);
}

// Maps a 0–255 component to 0–1 with up to six significant digits, for example 128 → 0.501961 and
// 255 → 1.
std::string kdText(int component) {
  char text[32];
  std::snprintf(text, sizeof text, "%.6g", component / 255.0);
  return text;
}

// Material names are single tokens; anything unusual becomes '_'.
std::string nameToken(const std::string& text) {
  std::string token;
  for (char c : text) {
    bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                 c == '_' || c == '-';
    // Each byte outside the plain set becomes '_', so "my map.bmp" gives "my_map_bmp" and a
    // multibyte character gives one '_' per byte.
    token += plain ? c : '_';
  }
  return token;
}

std::string colorText(const Color& color) {
  return std::to_string(color.r()) + " " + std::to_string(color.g()) + " " +
         std::to_string(color.b());
}

// Used in material names, for example Color(255, 128, 0) → "255_128_0". colorText gives the same
// numbers separated by spaces for the #qm lines.
std::string colorSuffix(const Color& color) {
  return std::to_string(color.r()) + "_" + std::to_string(color.g()) + "_" +
         std::to_string(color.b());
}

struct Material {
  std::string name;
  int texture;  // -1 for a flat colour
  Color color;  // the face colour
};

// A face's material: its usable texture (or -1) and its face colour, packed into one key.
uint64_t materialKey(int texture, const Color& color) {
  // The texture goes in the high 32 bits and the colour in the low 24. Texture -1 becomes
  // 0xFFFFFFFF, so flat colours never share a key with a real texture. Keys stay distinct while
  // each component is within 0–255. For example, texture 2 with (10, 20, 30) gives
  // 0x00000002000A141E.
  uint32_t rgb = static_cast<uint32_t>(color.r() << 16 | color.g() << 8 | color.b());
  return static_cast<uint64_t>(static_cast<uint32_t>(texture)) << 32 | rgb;
}

struct TexcoordKey {
  double u, v;
  // Coordinates are compared exactly, so only identical u and v share one vt line.
  bool operator==(const TexcoordKey& other) const { return u == other.u && v == other.v; }
};

struct TexcoordHash {
  std::size_t operator()(const TexcoordKey& key) const {
    uint64_t u, v;
    std::memcpy(&u, &key.u, sizeof u);
    std::memcpy(&v, &key.v, sizeof v);
    return std::hash<uint64_t>()(u * 0x9E3779B97F4A7C15ull ^ v);
  }
};

// What the reader makes of a face from its material alone: the extension line is needed when
// the face says more than that.
bool needsFaceExtension(const Face3D& face) {
  // A material alone gives a single-sided, flat face of one colour. Double-siding, Gouraud shading
  // or any corner colour unlike the face colour needs the "#qm face" line.
  if (face.isDoubleSided() || face.isGourauded()) return true;
  for (int i = 0; i < face.getVertexCount(); ++i) {
    if (face.corner(i).color != face.getColor()) return true;
  }
  return false;
}

}  // namespace

bool ObjFile::hasObjExtension(const std::string& path) {
  return EdUtils::hasExtension(path, "obj");
}

std::string ObjFile::mtlPathFor(const std::string& objPath) {
  std::string name = EdUtils::getFilename(objPath);
  std::string directory = EdUtils::getDirectory(objPath);
  std::string::size_type dot = name.find_last_of('.');
  // Only a dot after the first character starts an extension: "my model.obj" gives "my_model.mtl",
  // while ".obj" keeps its name and gives ".obj.mtl". Whitespace is replaced because mtllib takes
  // a whitespace-separated name.
  if (dot != std::string::npos && dot > 0) name.erase(dot);
  for (char& c : name) {
    if (std::isspace(static_cast<unsigned char>(c))) c = '_';
  }
  return directory + name + ".mtl";
}

void ObjFile::write(const Object3D& object, const std::vector<Texture>& textures,
                    const std::string& mtlName, std::ostream& obj, std::ostream& mtl,
                    std::vector<std::string>* notes) {
  const int faceCount = object.getFaceCount();
  // A zero width or height would divide by zero when texture coordinates are computed below, so
  // such a texture counts as unusable.
  auto usableTexture = [&textures](int index) {
    return index >= 0 && index < static_cast<int>(textures.size()) && textures[index].width > 0 &&
           textures[index].height > 0;
  };

  // Materials in order of first use, and each face's material.
  std::vector<Material> materials;
  std::unordered_map<uint64_t, int> materialIndex;
  std::vector<int> faceMaterial(faceCount);
  for (int i = 0; i < faceCount; ++i) {
    const Face3D& face = *object.getFace(i);
    int texture = face.getTexture();
    if (texture != -1 && !usableTexture(texture)) {
      if (notes) {
        notes->push_back("face " + std::to_string(i) + ": texture " + std::to_string(texture) +
                         " is not in the texture set; written with its flat colour");
      }
      texture = -1;
    }
    // A new key gets the next index, so materials are numbered in order of first use. A repeated
    // key leaves the map unchanged and reuses the existing number.
    auto inserted = materialIndex.emplace(materialKey(texture, face.getColor()),
                                          static_cast<int>(materials.size()));
    if (inserted.second) {
      // Texture index and colour are both in the name, so distinct keys never share a name. For
      // example, texture 3 with map "wood.bmp" and white gives "tex3_wood_bmp_255_255_255", and
      // flat (200, 0, 0) gives "color_200_0_0".
      std::string name = texture < 0 ? "color_" + colorSuffix(face.getColor())
                                     : "tex" + std::to_string(texture) + "_" +
                                           nameToken(textures[texture].mapName) + "_" +
                                           colorSuffix(face.getColor());
      materials.push_back({name, texture, face.getColor()});
    }
    faceMaterial[i] = inserted.first->second;
  }

  for (const Material& material : materials) {
    mtl << "newmtl " << material.name << LINE_END;
    if (material.texture < 0) {
      const Color& c = material.color;
      mtl << "Kd " << kdText(c.r()) << " " << kdText(c.g()) << " " << kdText(c.b()) << LINE_END;
    } else {
      // A white Kd leaves the map unchanged in other readers. A face colour other than white
      // travels in a '#' line, which OBJ and MTL readers treat as a comment.
      mtl << "Kd 1 1 1" << LINE_END;
      mtl << "map_Kd " << textures[material.texture].mapName << LINE_END;
      if (material.color != Color(255, 255, 255)) {
        mtl << "#qm color " << colorText(material.color) << LINE_END;
      }
    }
    mtl << LINE_END;
  }

  obj << "# " << object.getVertexCount()
      << (object.getVertexCount() == 1 ? " vertex, " : " vertices, ") << faceCount
      << (faceCount == 1 ? " face" : " faces") << LINE_END;
  obj << "mtllib " << mtlName << LINE_END;
  for (int i = 0; i < object.getVertexCount(); ++i) {
    Point3 p = toYUp(*object.getVertex(i));
    obj << "v " << numberText(p.x) << " " << numberText(p.y) << " " << numberText(p.z) << LINE_END;
  }

  // Texture coordinates, one line per distinct value, numbered from 1 in order of first use.
  std::vector<int> cornerTexcoord;  // per corner of every face, in order; 0 for none
  std::unordered_map<TexcoordKey, int, TexcoordHash> texcoordIndex;
  for (int i = 0; i < faceCount; ++i) {
    const Face3D& face = *object.getFace(i);
    int texture = materials[faceMaterial[i]].texture;
    for (int j = 0; j < face.getVertexCount(); ++j) {
      if (texture < 0) {
        // A 0 entry keeps this list in step with the face loop below, which walks the same corners
        // in the same order.
        cornerTexcoord.push_back(0);
        continue;
      }
      // Texel positions become 0–1 and v is flipped so that it runs upward. On a 128×128 bitmap,
      // tx 64 gives u 0.5 and ty 32 gives v 0.75.
      TexcoordKey key{double(face.corner(j).tx) / textures[texture].width,
                      1.0 - double(face.corner(j).ty) / textures[texture].height};
      // The size is read before the insertion, so indices run from 1 as OBJ requires.
      auto inserted = texcoordIndex.emplace(key, static_cast<int>(texcoordIndex.size()) + 1);
      if (inserted.second) {
        obj << "vt " << numberText(key.u) << " " << numberText(key.v) << LINE_END;
      }
      cornerTexcoord.push_back(inserted.first->second);
    }
  }

  int currentMaterial = -1;
  std::size_t corner = 0;
  for (int i = 0; i < faceCount; ++i) {
    const Face3D& face = *object.getFace(i);
    // usemtl is written only when a face's material differs from the previous face's.
    if (faceMaterial[i] != currentMaterial) {
      currentMaterial = faceMaterial[i];
      obj << "usemtl " << materials[currentMaterial].name << LINE_END;
    }
    obj << "f";
    for (int j = 0; j < face.getVertexCount(); ++j, ++corner) {
      // OBJ vertex indices start at 1, while the object's start at 0.
      obj << " " << face.corner(j).index + 1;
      if (cornerTexcoord[corner] > 0) obj << "/" << cornerTexcoord[corner];
    }
    obj << LINE_END;
    if (needsFaceExtension(face)) {
      // The flags stream as 0 or 1, followed by one colour per corner in corner order.
      obj << "#qm face " << face.isDoubleSided() << " " << face.isGourauded();
      for (int j = 0; j < face.getVertexCount(); ++j) obj << " " << colorText(face.corner(j).color);
      obj << LINE_END;
    }
  }
}

int ObjFile::save(const std::string& objPath, const Object3D& object,
                  const std::vector<Texture>& textures, std::vector<std::string>* notes) {
  std::string mtlPath = mtlPathFor(objPath);
  std::string objText, mtlText;
  {
    std::ostringstream obj, mtl;
    // mtllib names only the file name, since the MTL is saved beside the OBJ.
    write(object, textures, EdUtils::getFilename(mtlPath), obj, mtl, notes);
    objText = obj.str();
    mtlText = mtl.str();
  }
  auto writeText = [](const std::string& text) {
    // The writer refers to the text rather than copying it; the strings are locals of save and
    // outlive both writes.
    return [&text](std::ostream& out) {
      out.write(text.data(), static_cast<std::streamsize>(text.size()));
      return true;
    };
  };
  // The materials first: an OBJ never names a library that is not there.
  if (!platform::writeFileAtomically(mtlPath, writeText(mtlText))) return 1;
  // Returns 1 if either file fails. When only the OBJ fails, the new MTL stays written.
  return platform::writeFileAtomically(objPath, writeText(objText)) ? 0 : 1;
}
