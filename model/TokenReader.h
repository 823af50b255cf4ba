// Reads the program's text files as whitespace-separated tokens. Line structure does not
// matter, so CR LF, LF and files on one line all read the same. Numbers must be whole tokens
// ("12abc" is not a number), and a token may not grow beyond a fixed length, so a binary or
// hostile file can neither be misread nor make the reader allocate without bound.
#pragma once

#include <cstdint>
#include <istream>
#include <string>

class TokenReader {
 public:
  static constexpr std::size_t MAX_TOKEN_LENGTH = 4096;

  explicit TokenReader(std::istream& in) : in_(in) {}

  // False at the end of the input or for an over-long token; `ok()` then stays false.
  bool next(std::string& token);
  // Reads and discards one token (a label).
  bool skip(int count = 1);
  // A whole decimal integer token within 32 bits, with an optional sign.
  bool readInt(int32_t& value);
  // A finite float token; "nan", "inf" and out-of-range values are refused.
  bool readFloat(float& value);
  // The digit 0 or 1.
  bool readBool(bool& value);

  bool ok() const { return ok_; }

 private:
  bool fail() { return ok_ = false; }

  std::istream& in_;
  bool ok_ = true;
};

// Parses a whole token as a 32-bit integer; false for anything else.
bool parseInt32(const std::string& token, int32_t& value);
