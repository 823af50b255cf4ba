// Input files for the command-line tool: a stream over a file that, for a file large enough
// to take a while, reports on a log how much of it has been read.
#pragma once

#include <cstdint>
#include <fstream>
#include <functional>
#include <istream>
#include <memory>
#include <ostream>
#include <streambuf>
#include <string>

// Passes a source's bytes through and calls `report` with the percentage read each time it
// passes another tenth of `total`.
class ProgressReader : public std::streambuf {
 public:
  using Report = std::function<void(int percent)>;

  ProgressReader(std::streambuf* source, uint64_t total, Report report)
      : source(source), total(total), report(std::move(report)) {}

 protected:
  int_type underflow() override;

 private:
  std::streambuf* source;
  uint64_t total;
  uint64_t done = 0;
  int reportedTenths = 0;
  Report report;
  char buffer[65536];
};

class InputFile : public std::istream {
 public:
  // Inputs above this size report their progress.
  static constexpr uint64_t PROGRESS_THRESHOLD = 4 * 1024 * 1024;

  // Null when the file cannot be opened (see platform::openForReading). With a log and a file
  // of more than `threshold` bytes, lines like "reading big.obj: 40%" go to the log.
  static std::unique_ptr<InputFile> open(const std::string& path, std::ostream* log,
                                         uint64_t threshold = PROGRESS_THRESHOLD);

 private:
  explicit InputFile(std::unique_ptr<std::ifstream> file)
      : std::istream(nullptr), file(std::move(file)) {}

  std::unique_ptr<std::ifstream> file;
  std::unique_ptr<ProgressReader> progress;
};
