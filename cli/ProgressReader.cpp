// Reading with progress reports.
#include "cli/ProgressReader.h"

#include "app/EdUtils.h"
#include "platform/FileSystem.h"

ProgressReader::int_type ProgressReader::underflow() {
  std::streamsize count = source->sgetn(buffer, sizeof buffer);
  if (count <= 0) return traits_type::eof();
  done += static_cast<uint64_t>(count);
  // With a zero size every read counts as all of it. A report comes only when the tenth rises, so
  // no tenth is reported twice, and a read that jumps from 1 to 3 tenths reports 30 alone.
  int tenths = total > 0 ? static_cast<int>(done * 10 / total) : 10;
  if (tenths > 10) tenths = 10;
  if (tenths > reportedTenths) {
    reportedTenths = tenths;
    if (report) report(tenths * 10);
  }
  setg(buffer, buffer, buffer + count);
  return traits_type::to_int_type(buffer[0]);
}

std::unique_ptr<InputFile> InputFile::open(const std::string& path, std::ostream* log,
                                           uint64_t threshold) {
  auto file = platform::openForReading(path);
  if (!file) return nullptr;
  // A failed tellg gives -1, which the size > 0 test below keeps from turning on progress reports.
  file->seekg(0, std::ios::end);
  std::streamoff size = file->tellg();
  file->seekg(0, std::ios::beg);
  std::unique_ptr<InputFile> input(new InputFile(std::move(file)));
  if (log && size > 0 && static_cast<uint64_t>(size) > threshold) {
    std::string name = EdUtils::getFilename(path);
    input->progress = std::make_unique<ProgressReader>(
        input->file->rdbuf(), static_cast<uint64_t>(size), [log, name](int percent) {
          *log << "reading " << name << ": " << percent << "%" << std::endl;
        });
    // The stream was built without a buffer, so one must be set; the progress reader draws from
    // the file's own buffer, which this object keeps alive.
    input->rdbuf(input->progress.get());
  } else {
    input->rdbuf(input->file->rdbuf());
  }
  return input;
}
