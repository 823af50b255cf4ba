// A perspective view on a 384 x 384 memory bitmap with an object of its own, for the view's
// logic and render tests.
#pragma once

#include <allegro.h>
#include <gtest/gtest.h>

#include "app/EdUtils.h"
#include "editor/PerspectWindow.h"
#include "model/Object3D.h"

class PerspectiveViewFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    bitmap = create_bitmap(384, 384);
    view.setBuffer(bitmap);
    view.setObject(&object);
  }
  void TearDown() override {
    view.cleanup();
    destroy_bitmap(bitmap);
    EdUtils::clearHiddenVertices();
    EdUtils::clearHiddenFaces();
  }
  // Returns the new vertex's index.
  int addVertex(float x, float y, float z) {
    Vertex3D vertex(x, y, z);
    return object.addVertex(&vertex) - 1;
  }

  BITMAP* bitmap = nullptr;
  Object3D object;
  PerspectWindow view;
};
