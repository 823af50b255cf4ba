// Token reading with strict number parsing.
#include "model/TokenReader.h"

#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdlib>

namespace {

bool isBlank(int c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }

}  // namespace

bool parseInt32(const std::string& token, int32_t& value) {
  if (token.empty() || token.size() > 20) return false;
  const char* begin = token.c_str();
  char* end = nullptr;
  errno = 0;
  long long parsed = std::strtoll(begin, &end, 10);
  if (errno != 0 || end != begin + token.size() || isBlank(token[0])) return false;
  if (parsed < INT32_MIN || parsed > INT32_MAX) return false;
  value = static_cast<int32_t>(parsed);
  return true;
}

bool TokenReader::next(std::string& token) {
  token.clear();
  if (!ok_) return false;
  // Straight from the stream's buffer: reading a large object file character by character
  // through the stream costs several times more.
  std::streambuf* buffer = in_.rdbuf();
  int c = (buffer && in_.good()) ? buffer->sbumpc() : EOF;
  while (c != EOF && isBlank(c)) c = buffer->sbumpc();
  if (c == EOF) {
    in_.setstate(std::ios::eofbit | std::ios::failbit);
    return fail();
  }
  while (c != EOF && !isBlank(c)) {
    if (token.size() == MAX_TOKEN_LENGTH) return fail();
    token.push_back(static_cast<char>(c));
    c = buffer->sbumpc();
  }
  // A token that ends the input is whole; only the end of input itself is sticky.
  if (c == EOF) in_.setstate(std::ios::eofbit);
  return true;
}

bool TokenReader::skip(int count) {
  std::string token;
  for (int i = 0; i < count; ++i) {
    if (!next(token)) return false;
  }
  return true;
}

bool TokenReader::readInt(int32_t& value) {
  std::string token;
  if (!next(token)) return false;
  return parseInt32(token, value) || fail();
}

bool TokenReader::readFloat(float& value) {
  std::string token;
  if (!next(token)) return false;
  const char* begin = token.c_str();
  char* end = nullptr;
  // Underflow to a tiny or zero value is fine (such values are written by us, too);
  // overflow gives infinity and is refused with the rest.
  float parsed = std::strtof(begin, &end);
  if (end != begin + token.size() || !std::isfinite(parsed)) return fail();
  value = parsed;
  return true;
}

bool TokenReader::readBool(bool& value) {
  std::string token;
  if (!next(token)) return false;
  if (token != "0" && token != "1") return fail();
  value = token == "1";
  return true;
}
