// Ear clipping in the plane the polygon lies closest to.
#include "interchange/Triangulation.h"

#include <cmath>

namespace {

struct Point2 {
  double x, y;
};

// Twice the signed area of a, b, c; positive when they turn counter-clockwise.
double turn(const Point2& a, const Point2& b, const Point2& c) {
  return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
}

bool samePoint(const Point2& a, const Point2& b) { return a.x == b.x && a.y == b.y; }

// Inside or on the edge of the counter-clockwise triangle a, b, c.
bool inTriangle(const Point2& p, const Point2& a, const Point2& b, const Point2& c) {
  return turn(a, b, p) >= 0 && turn(b, c, p) >= 0 && turn(c, a, p) >= 0;
}

// The polygon seen along its normal (Newell's method), turned so that it runs
// counter-clockwise; false when it has no area.
bool project(const std::vector<Point3>& corners, std::vector<Point2>& points) {
  double nx = 0, ny = 0, nz = 0;
  const std::size_t count = corners.size();
  for (std::size_t i = 0; i < count; ++i) {
    const Point3& a = corners[i];
    const Point3& b = corners[(i + 1) % count];
    nx += (double(a.y) - b.y) * (double(a.z) + b.z);
    ny += (double(a.z) - b.z) * (double(a.x) + b.x);
    nz += (double(a.x) - b.x) * (double(a.y) + b.y);
  }
  double ax = std::fabs(nx), ay = std::fabs(ny), az = std::fabs(nz);
  if (!(ax > 0 || ay > 0 || az > 0)) return false;
  points.clear();
  for (const Point3& p : corners) {
    // Drop the axis the normal leans on most; keep the other two in right-handed order, so
    // that a positive normal component means counter-clockwise.
    if (az >= ax && az >= ay) {
      points.push_back({p.x, p.y});
    } else if (ax >= ay) {
      points.push_back({p.y, p.z});
    } else {
      points.push_back({p.z, p.x});
    }
  }
  double along = (az >= ax && az >= ay) ? nz : (ax >= ay ? nx : ny);
  if (along < 0) {
    for (Point2& p : points) p.x = -p.x;
  }
  return true;
}

// An ear: a convex corner whose triangle holds no other remaining corner. Only reflex
// corners can lie inside it, so only they are tested.
bool isEar(const std::vector<Point2>& points, const std::vector<int>& ring, std::size_t at) {
  const std::size_t count = ring.size();
  const Point2& a = points[ring[(at + count - 1) % count]];
  const Point2& b = points[ring[at]];
  const Point2& c = points[ring[(at + 1) % count]];
  if (turn(a, b, c) <= 0) return false;
  for (std::size_t i = 0; i < count; ++i) {
    const Point2& p = points[ring[i]];
    const Point2& before = points[ring[(i + count - 1) % count]];
    const Point2& after = points[ring[(i + 1) % count]];
    if (turn(before, p, after) > 0) continue;  // convex: cannot be inside a convex ear
    if (samePoint(p, a) || samePoint(p, b) || samePoint(p, c)) continue;
    if (inTriangle(p, a, b, c)) return false;
  }
  return true;
}

}  // namespace

bool triangulatePolygon(const std::vector<Point3>& corners,
                        std::vector<std::array<int, 3>>& triangles) {
  triangles.clear();
  std::vector<Point2> points;
  if (corners.size() < 3 || !project(corners, points)) return false;
  std::vector<int> ring;
  for (std::size_t i = 0; i < corners.size(); ++i) ring.push_back(static_cast<int>(i));

  // Continue the search after the last ear, so a convex polygon is cut in one sweep.
  std::size_t at = 0;
  while (ring.size() > 3) {
    const std::size_t count = ring.size();
    std::size_t found = count;
    for (std::size_t step = 0; step < count && found == count; ++step) {
      if (isEar(points, ring, (at + step) % count)) found = (at + step) % count;
    }
    if (found == count) {
      // No proper ear: a corner on a straight line between its neighbours can still go (its
      // triangle is empty); anything else means the outline crosses itself.
      for (std::size_t i = 0; i < count && found == count; ++i) {
        const Point2& a = points[ring[(i + count - 1) % count]];
        const Point2& c = points[ring[(i + 1) % count]];
        if (turn(a, points[ring[i]], c) == 0) found = i;
      }
      if (found == count) return false;
    }
    triangles.push_back(
        {ring[(found + count - 1) % count], ring[found], ring[(found + 1) % count]});
    ring.erase(ring.begin() + static_cast<std::ptrdiff_t>(found));
    at = found % ring.size();
  }
  triangles.push_back({ring[0], ring[1], ring[2]});
  return true;
}
