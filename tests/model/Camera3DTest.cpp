// The look-at camera: its matrix, its rotation about the origin and the degenerate cameras.
#include <allegro.h>
#include <gtest/gtest.h>

#include <cmath>

#include "model/Camera3D.h"

namespace {

// The camera matrix is applied to the point through Allegro's apply_matrix_f, which gives the
// point in camera space.
Vector3D toCamera(const Camera3D& camera, const Vector3D& point) {
  MATRIX_f m;
  camera.getCameraMatrix(&m);
  float x, y, z;
  apply_matrix_f(&m, point.x(), point.y(), point.z(), &x, &y, &z);
  return Vector3D(x, y, z);
}

void expectNear(const Vector3D& expected, const Vector3D& actual, float tolerance) {
  EXPECT_NEAR(expected.x(), actual.x(), tolerance);
  EXPECT_NEAR(expected.y(), actual.y(), tolerance);
  EXPECT_NEAR(expected.z(), actual.z(), tolerance);
}

// Both the 3 x 3 part and the translation column must be finite.
bool isFinite(const MATRIX_f& m) {
  for (int row = 0; row < 3; ++row) {
    if (!std::isfinite(m.t[row])) return false;
    for (int column = 0; column < 3; ++column) {
      if (!std::isfinite(m.v[row][column])) return false;
    }
  }
  return true;
}

}  // namespace

TEST(Camera3D, DefaultCameraLooksFromPlusZTowardsTheOriginWithYUp) {
  Camera3D camera;
  // The focus lies straight ahead at distance 1, and one unit further on at distance 2.
  expectNear(Vector3D(0, 0, 1), toCamera(camera, Vector3D(0, 0, 0)), 1e-6f);
  // Camera z grows with distance ahead, so a point one unit beyond the focus lies at z = 2.
  expectNear(Vector3D(0, 0, 2), toCamera(camera, Vector3D(0, 0, -1)), 1e-6f);
  // World +x shows to the right, world +y above the centre (camera y grows downwards).
  Vector3D right = toCamera(camera, Vector3D(1, 0, 0));
  Vector3D up = toCamera(camera, Vector3D(0, 1, 0));
  EXPECT_GT(right.x(), 0);
  EXPECT_NEAR(0, right.y(), 1e-6f);
  EXPECT_LT(up.y(), 0);
  EXPECT_NEAR(0, up.x(), 1e-6f);
  // Aspect ratio 1: both axes are scaled alike.
  EXPECT_NEAR(right.x(), -up.y(), 1e-5f);
}

TEST(Camera3D, RotatesThePositionAboutTheWorldOrigin) {
  const struct {
    float rx, ry, rz;
    Vector3D expected;
  } cases[] = {
      {0, 0, 0, Vector3D(0, 0, 1000)},    {0, 64, 0, Vector3D(-1000, 0, 0)},
      {0, 128, 0, Vector3D(0, 0, -1000)}, {0, 256, 0, Vector3D(0, 0, 1000)},
      {64, 0, 0, Vector3D(0, 1000, 0)},   {0, 0, 64, Vector3D(0, 0, 1000)},
      {0, -64, 0, Vector3D(1000, 0, 0)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << "rotate(" << c.rx << ", " << c.ry << ", " << c.rz << ")");
    Camera3D camera(0, 0, 1000);
    camera.rotate(c.rx, c.ry, c.rz);
    expectNear(c.expected, camera.getPosition(), 1e-3f);
    // Rotation about the origin must keep the distance of 1000.
    EXPECT_NEAR(1000, camera.getPosition().length(), 1e-3f);
  }
}

TEST(Camera3D, RotateAndTranslateKeepLookingAtTheFocus) {
  Camera3D camera(0, 0, 500);
  camera.setFocus(30, -20, 10);
  camera.setUpVector(0, -1, 0);
  camera.rotate(-20, 15, 0);
  camera.translate(Vector3D(100, 50, -25));
  // Rotating and translating move only the position, not the focus or the up vector.
  EXPECT_EQ(Vector3D(30, -20, 10), camera.getFocus());
  EXPECT_EQ(Vector3D(0, -1, 0), camera.getUpVector());
  // The focus must land at the centre of the view, at its own distance straight ahead.
  Vector3D focus = toCamera(camera, camera.getFocus());
  EXPECT_NEAR(0, focus.x(), 1e-3f);
  EXPECT_NEAR(0, focus.y(), 1e-3f);
  EXPECT_NEAR((camera.getFocus() - camera.getPosition()).length(), focus.z(), 1e-2f);
}

TEST(Camera3D, TranslateAddsToThePosition) {
  Camera3D camera(Vector3D(1, 2, 3));
  camera.translate(Vector3D(10, -20, 0.5f));
  EXPECT_EQ(Vector3D(11, -18, 3.5f), camera.getPosition());
}

TEST(Camera3D, CopyAndAssignmentKeepAllFiveFields) {
  Camera3D original(10, 20, 300);
  original.setFocus(Vector3D(1, 2, 3));
  original.setUpVector(0, -1, 0);
  original.setFOV(32);
  original.setAspectRatio(2);
  Camera3D copy(original);
  Camera3D assigned;
  assigned = original;
  const Vector3D probe(40, -30, 5);
  for (const Camera3D* camera : {&copy, &assigned}) {
    EXPECT_EQ(original.getPosition(), camera->getPosition());
    EXPECT_EQ(original.getFocus(), camera->getFocus());
    EXPECT_EQ(original.getUpVector(), camera->getUpVector());
    // Field of view and aspect ratio show only in the matrix.
    EXPECT_EQ(toCamera(original, probe), toCamera(*camera, probe));
  }
  // The defaults give a different matrix, so the equal matrices above show that field of view and
  // aspect ratio were carried over.
  EXPECT_NE(toCamera(Camera3D(10, 20, 300), probe), toCamera(original, probe));
}

TEST(Camera3D, AspectRatioStretchesTheVerticalAxis) {
  Camera3D square, wide;
  wide.setAspectRatio(2);
  Vector3D up = toCamera(square, Vector3D(0, 1, 0));
  Vector3D wideUp = toCamera(wide, Vector3D(0, 1, 0));
  // An aspect ratio of 2 doubles the vertical offset and leaves the horizontal one as it was.
  EXPECT_NEAR(2 * up.y(), wideUp.y(), 1e-5f);
  EXPECT_NEAR(toCamera(square, Vector3D(1, 0, 0)).x(), toCamera(wide, Vector3D(1, 0, 0)).x(),
              1e-6f);
}

// Allegro divides by zero for these; the camera still gives a finite matrix that looks at
// its focus (or along -z when it stands on it).
TEST(Camera3D, DegenerateCamerasStillGiveAFiniteMatrix) {
  const struct {
    const char* what;
    Vector3D position, focus, up;
  } cases[] = {
      {"position on the focus", Vector3D(0, 0, 0), Vector3D(0, 0, 0), Vector3D(0, 1, 0)},
      {"position on a moved focus", Vector3D(5, -7, 9), Vector3D(5, -7, 9), Vector3D(0, -1, 0)},
      {"on the focus, up along -z", Vector3D(1, 1, 1), Vector3D(1, 1, 1), Vector3D(0, 0, -1)},
      {"up along the view", Vector3D(0, 0, 100), Vector3D(0, 0, 0), Vector3D(0, 0, -3)},
      {"up against the view", Vector3D(0, 500, 0), Vector3D(0, 0, 0), Vector3D(0, 1, 0)},
      {"zero up vector", Vector3D(0, 0, 100), Vector3D(0, 0, 0), Vector3D(0, 0, 0)},
      {"focus a hair away", Vector3D(0, 0, 1e-30f), Vector3D(0, 0, 0), Vector3D(0, 1, 0)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Camera3D camera(c.position);
    camera.setFocus(c.focus);
    camera.setUpVector(c.up);
    MATRIX_f m;
    camera.getCameraMatrix(&m);
    EXPECT_TRUE(isFinite(m));
    // When the camera stands on its focus it looks along -z, so the probe one unit that way must
    // appear straight ahead.
    Vector3D ahead = c.position == c.focus ? c.position + Vector3D(0, 0, -1) : c.focus;
    Vector3D seen = toCamera(camera, ahead);
    EXPECT_NEAR(0, seen.x(), 1e-3f);
    EXPECT_NEAR(0, seen.y(), 1e-3f);
    EXPECT_GT(seen.z(), 0);
  }
}

TEST(Camera3D, CameraOnItsFocusLooksLikeTheDefaultCamera) {
  // The default focus is the origin, so this camera stands on its focus. It must see like a camera
  // looking towards (0, 0, -1).
  Camera3D onFocus(0, 0, 0);
  Camera3D standard(0, 0, 0);
  standard.setFocus(0, 0, -1);
  const Vector3D probes[] = {Vector3D(1, 0, -5), Vector3D(0, 2, -3), Vector3D(-4, -1, -10)};
  for (const Vector3D& probe : probes) {
    expectNear(toCamera(standard, probe), toCamera(onFocus, probe), 1e-5f);
  }
}
