// The exceptions the toolkit throws: a message and nothing else. Each subclass is thrown as
// its own type so a handler could tell them apart; the program itself catches none.
#pragma once

#include <string>

class Exception {
 public:
  Exception() = default;
  explicit Exception(const std::string& message) : message(message) {}

  void setMessage(const std::string& text) { message = text; }
  std::string getMessage() const { return message; }

 private:
  std::string message;
};

class xFont : public Exception {
 public:
  xFont() = default;
  explicit xFont(const std::string& message) : Exception(message) {}
};

class xBitmap : public Exception {
 public:
  xBitmap() = default;
  explicit xBitmap(const std::string& message) : Exception(message) {}
};

// Thrown when an alert box cannot create its button.
class xGUI_Alert : public Exception {
 public:
  xGUI_Alert() = default;
  explicit xGUI_Alert(const std::string& message) : Exception(message) {}
};

// Thrown when a list cannot create its drawing buffer.
class xGUI_List : public Exception {
 public:
  xGUI_List() = default;
  explicit xGUI_List(const std::string& message) : Exception(message) {}
};
