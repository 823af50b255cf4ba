// Gradient colours and the gradient file.
#include "gui/Gradient.h"

#include <cstdint>

#include "model/TokenReader.h"
#include "platform/FileSystem.h"

const char* const Gradient::FILE_HEADER = "GRADIENT_v1.0";

namespace {

// Gradient files end their lines with a line feed alone, unlike the program's other files.
const char* const GRADIENT_LINE_END = "\n";

int clampBias(int value) { return value < 1 ? 1 : (value > 99 ? 99 : value); }

// from + trunc(t * (to - from)) per channel; Color's setters clamp the result.
Color interpolate(const Color& from, const Color& to, double t) {
  auto channel = [t](int a, int b) { return a + static_cast<int>(t * (b - a)); };
  return Color(channel(from.r(), to.r()), channel(from.g(), to.g()), channel(from.b(), to.b()));
}

bool readColor(TokenReader& reader, Color& color) {
  int32_t r, g, b;
  if (!(reader.skip() && reader.readInt(r) && reader.readInt(g) && reader.readInt(b))) {
    return false;
  }
  color = Color(r, g, b);
  return true;
}

void writeColor(std::ostream& out, const char* label, const Color& color) {
  out << label << ' ' << color.r() << ' ' << color.g() << ' ' << color.b() << GRADIENT_LINE_END;
}

}  // namespace

Gradient::Gradient() : C1(0, 0, 0), C2(128, 128, 128), C3(255, 255, 255), bias(50) {}

Gradient::Gradient(Color c1, Color c2)
    : C1(c1),
      C2((c1.r() + c2.r()) / 2, (c1.g() + c2.g()) / 2, (c1.b() + c2.b()) / 2),
      C3(c2),
      bias(50) {}

Gradient::Gradient(Color c1, Color c2, Color c3) : C1(c1), C2(c2), C3(c3), bias(50) {}

Gradient::Gradient(Color c1, Color c2, Color c3, int bias)
    : C1(c1), C2(c2), C3(c3), bias(clampBias(bias)) {}

void Gradient::setBias(int value) { bias = clampBias(value); }

Color Gradient::getColorAt(int pos, int lo, int hi) const {
  if (pos < lo) return C1;
  if (pos > hi) return C3;
  if (lo == hi) return C1;
  // In double from the start, so wide int ranges cannot overflow.
  double percent = 100.0 * (static_cast<double>(pos) - lo) / (static_cast<double>(hi) - lo);
  if (bias > percent) return interpolate(C1, C2, percent / bias);
  return interpolate(C2, C3, (percent - bias) / (100 - bias));
}

int Gradient::load(const std::string& fileName) {
  auto in = platform::openForReading(fileName);
  if (!in) return 1;
  return load(*in);
}

int Gradient::load(std::istream& in) {
  TokenReader reader(in);
  std::string header;
  if (!reader.next(header) || header != FILE_HEADER) return 1;
  // Everything is read into a copy first: a truncated or garbled file leaves us as we were.
  int32_t readBias;
  Gradient loaded;
  if (!(reader.skip() && reader.readInt(readBias) && readColor(reader, loaded.C1) &&
        readColor(reader, loaded.C2) && readColor(reader, loaded.C3))) {
    return 1;
  }
  // A bias of 0 or 100 would leave one ramp empty and divide by zero in getColorAt.
  loaded.bias = clampBias(readBias);
  *this = loaded;
  return 0;
}

int Gradient::save(const std::string& fileName) const {
  bool saved = platform::writeFileAtomically(fileName, [this](std::ostream& out) {
    save(out);
    return true;
  });
  return saved ? 0 : 1;
}

void Gradient::save(std::ostream& out) const {
  out << FILE_HEADER << GRADIENT_LINE_END;
  out << "BIAS: " << bias << GRADIENT_LINE_END;
  writeColor(out, "Color_1:", C1);
  writeColor(out, "Color_2:", C2);
  writeColor(out, "Color_3:", C3);
}
