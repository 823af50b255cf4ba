// Splitting a polygon of more than four corners into triangles, for readers of formats whose
// faces may have any number of corners.
#pragma once

#include <array>
#include <vector>

#include "interchange/Axes.h"

// Clips ears off a simple polygon, convex or concave, that lies roughly in a plane. Each
// triangle holds positions in `corners` and runs the same way round as the polygon, so it
// faces the same side. False when the polygon has no area or no ear can be cut, as when its
// outline crosses itself; `triangles` is then unspecified. Costs O(n^2) for a convex polygon
// and at worst O(n^3).
bool triangulatePolygon(const std::vector<Point3>& corners,
                        std::vector<std::array<int, 3>>& triangles);
