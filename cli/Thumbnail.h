// A picture of an object drawn by the editor's own perspective view, without a screen: for
// thumbnails and for scripts.
#pragma once

struct BITMAP;
class Object3D;
class TexManager;

struct ThumbnailOptions {
  int width = 384;
  int height = 384;
  // The perspective view's camera angles, in Allegro units (256 to a full turn): the tilt,
  // from -64 (the camera high above) to 64 (low below), and the turn around the object. The
  // defaults are the editor's starting view.
  float pitch = -20;
  float heading = 15;
  // Distance from the object's centre in world units (kept within the view's 50..1000); 0
  // fits the object to the picture whatever its size.
  float distance = 0;
  // Shade each face by how squarely it faces the camera, so that shapes read in one flat
  // colour; the editor's view draws colours as they are.
  bool lit = false;
};

// A new bitmap of width x height in the current colour depth (null when it cannot be made):
// the view's background and the object's faces, textured from `textures` where they can be.
// The picture is drawn square and cut to size, so a wide picture is not stretched.
BITMAP* renderThumbnail(const Object3D& object, const TexManager& textures,
                        const ThumbnailOptions& options);
