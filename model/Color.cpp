// Clamped RGB colours and their conversion to Allegro pixel values.
#include "model/Color.h"

#include <allegro.h>

namespace {

// Clamps to 0..255, so 300 becomes 255 and -5 becomes 0. Every setter goes through it, which keeps
// the components in range.
int clampComponent(int value) { return value < 0 ? 0 : (value > 255 ? 255 : value); }

}  // namespace

Color::Color(int name) {
  // BLACK and any value outside the enumeration fall to the default branch, which leaves the
  // members at their defaults of 0, 0, 0.
  switch (name) {
    case WHITE: setRGB(255, 255, 255); break;
    case RED: setRGB(255, 0, 0); break;
    case GREEN: setRGB(0, 255, 0); break;
    case BLUE: setRGB(0, 0, 255); break;
    case YELLOW: setRGB(255, 255, 0); break;
    default: break;
  }
}

// The sums go through the clamping constructor, so (200,0,0) + (100,0,0) gives (255,0,0), and a
// subtraction below zero stops at 0.
Color Color::operator+(const Color& other) const {
  return Color(r_ + other.r_, g_ + other.g_, b_ + other.b_);
}

Color Color::operator-(const Color& other) const {
  return Color(r_ - other.r_, g_ - other.g_, b_ - other.b_);
}

void Color::setRGB(int r, int g, int b) {
  setR(r);
  setG(g);
  setB(b);
}

void Color::setR(int r) { r_ = clampComponent(r); }
void Color::setG(int g) { g_ = clampComponent(g); }
void Color::setB(int b) { b_ = clampComponent(b); }

void Color::scale(int percent) {
  // In 64 bits so that a huge percentage saturates instead of overflowing.
  auto scaled = [percent](int component) {
    // For example, component 200 at 150 percent gives 30000 / 100 = 300, which clamps to 255; at
    // -50 percent it gives -100, which clamps to 0.
    long long value = static_cast<long long>(component) * percent / 100;
    return static_cast<int>(value < 0 ? 0 : (value > 255 ? 255 : value));
  };
  setRGB(scaled(r_), scaled(g_), scaled(b_));
}

int Color::getAllegroColor() const { return makecol(r_, g_, b_); }
