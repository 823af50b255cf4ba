// Conventions shared by the program's text file writers, and the number formatting of the
// object file's records, which write into a character buffer instead of through a stream.
#pragma once

#include <charconv>
#include <cstring>

// Every line of the program's files ends in CR LF, on every platform, so that files are byte
// for byte the ones the program has always written (the toolkit's gradient files alone use LF).
constexpr const char* LINE_END = "\r\n";

namespace file_format {

// Room enough for any int or any float in the forms below.
constexpr int MAX_NUMBER_BYTES = 32;

// Copies a string literal without its terminating NUL; returns the end.
template <std::size_t N>
inline char* appendText(char* out, const char (&text)[N]) {
  std::memcpy(out, text, N - 1);
  return out + N - 1;
}

inline char* appendString(char* out, const char* text) {
  std::size_t length = std::strlen(text);
  std::memcpy(out, text, length);
  return out + length;
}

// Decimal, as the stream operators write an int or a count.
template <typename Integer>
inline char* appendInt(char* out, Integer value) {
  return std::to_chars(out, out + MAX_NUMBER_BYTES, value).ptr;
}

// A float widened to double in the stream's default notation: printf's %g, 6 significant
// digits ("0.5", "100", "0.333333", "2e+06", "1e-05", "-0").
inline char* appendFloat(char* out, float value) {
  return std::to_chars(out, out + MAX_NUMBER_BYTES, static_cast<double>(value),
                       std::chars_format::general, 6)
      .ptr;
}

}  // namespace file_format
