// An RGB colour whose components always stay within 0..255.
#pragma once

class Color {
 public:
  enum colname { BLACK = 0, WHITE, RED, GREEN, BLUE, YELLOW };

  Color() = default;
  Color(int r, int g, int b) : r_(clamp(r)), g_(clamp(g)), b_(clamp(b)) {}
  // Any value outside the enumeration gives black.
  explicit Color(int name);

  Color operator+(const Color& other) const;
  Color operator-(const Color& other) const;

  void setRGB(int r, int g, int b);
  void setR(int r);
  void setG(int g);
  void setB(int b);
  int r() const { return r_; }
  int g() const { return g_; }
  int b() const { return b_; }

  // Each component times percent / 100, truncated toward zero, then clamped.
  void scale(int percent);

  // The pixel value of makecol(r, g, b) in the current colour depth.
  int getAllegroColor() const;
  int allC() const { return getAllegroColor(); }

  bool operator==(const Color& other) const {
    return r_ == other.r_ && g_ == other.g_ && b_ == other.b_;
  }
  bool operator!=(const Color& other) const { return !(*this == other); }

 private:
  static int clamp(int value) { return value < 0 ? 0 : (value > 255 ? 255 : value); }

  int r_ = 0;
  int g_ = 0;
  int b_ = 0;
};
