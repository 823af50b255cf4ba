// Host file-system access for the program's Windows-style paths.
#include "platform/FileSystem.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace platform {

namespace {

// True for a letter and a colon with anything or nothing after them, so "C:", "C:/x" and "C:x.POB"
// all count; the cast keeps isalpha defined for bytes above 127.
bool startsWithDriveLetter(const std::string& path) {
  return path.size() >= 2 && std::isalpha(static_cast<unsigned char>(path[0])) && path[1] == ':';
}

}  // namespace

// Example with home "/home/u": "C:\objects\cube.POB" first becomes "C:/objects/cube.POB", then the
// drive and its leading slashes go, leaving "objects/cube.POB", and the result is
// "/home/u/objects/cube.POB"; a bare "C:" gives "/home/u/".
std::string hostPath(const std::string& path, const std::string& home) {
  std::string result = path;
  for (char& c : result) {
    if (c == '\\') c = '/';
  }
  if (startsWithDriveLetter(result)) {
    std::string rest = result.substr(2);
    while (!rest.empty() && rest[0] == '/') rest.erase(0, 1);
    std::string root = home;
    // An empty home becomes "/", so the drive then stands for the file-system root.
    if (root.empty() || root.back() != '/') root += '/';
    result = root + rest;
  }
  return result;
}

std::string homeDirectory() {
  const char* home = std::getenv("HOME");
  // An empty HOME counts as unset.
  return (home && *home) ? home : "/";
}

std::string hostPath(const std::string& path) { return hostPath(path, homeDirectory()); }

bool changeDirectory(const std::string& path) { return ::chdir(hostPath(path).c_str()) == 0; }

std::string currentDirectory() {
  // Grows the buffer until the path fits; gives up at a size no real path reaches.
  for (std::size_t size = 256; size <= 65536; size *= 2) {
    std::string buffer(size, '\0');
    // getcwd writes a NUL-terminated path; c_str() stops at that NUL, so the unused padding of the
    // buffer is dropped.
    if (::getcwd(&buffer[0], size)) return buffer.c_str();
    // ERANGE means the buffer was too small and the loop doubles it (256 up to 65536, nine tries);
    // any other error ends the search with an empty result.
    if (errno != ERANGE) break;
  }
  return std::string();
}

// The 0777 mode is narrowed further by the process umask.
bool makeDirectory(const std::string& path) { return ::mkdir(hostPath(path).c_str(), 0777) == 0; }

bool removeDirectory(const std::string& path) { return ::rmdir(hostPath(path).c_str()) == 0; }

bool deleteFile(const std::string& path) { return std::remove(hostPath(path).c_str()) == 0; }

bool renameFile(const std::string& from, const std::string& to) {
  return std::rename(hostPath(from).c_str(), hostPath(to).c_str()) == 0;
}

bool fileExists(const std::string& path) {
  struct stat info;
  return ::stat(hostPath(path).c_str(), &info) == 0;
}

bool isDirectory(const std::string& path) {
  struct stat info;
  return ::stat(hostPath(path).c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

// stat follows links, so a link to a regular file is listed, while ".", "..", subdirectories and
// broken links are not.
std::vector<std::string> listFiles(const std::string& path) {
  std::vector<std::string> names;
  std::string host = hostPath(path);
  DIR* directory = ::opendir(host.c_str());
  if (!directory) return names;
  // The slash is added only after opendir, so it affects only the joined entry paths.
  if (host.empty() || host.back() != '/') host += '/';
  while (const dirent* entry = ::readdir(directory)) {
    struct stat info;
    std::string name = entry->d_name;
    if (::stat((host + name).c_str(), &info) == 0 && S_ISREG(info.st_mode)) names.push_back(name);
  }
  ::closedir(directory);
  return names;
}

std::unique_ptr<std::ifstream> openForReading(const std::string& path) {
  // Opened without waiting and looked at through the descriptor, so a name swapped for a FIFO
  // after a check can never block the open; the stream then opens that very file again.
  int descriptor = ::open(hostPath(path).c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  // A missing or unreadable file gives null before anything is examined.
  if (descriptor < 0) return nullptr;
  struct stat info;
  // fstat checks the file the descriptor actually holds, not whatever the name points to now;
  // O_NONBLOCK lets opening a FIFO return at once instead of waiting for a writer.
  bool regular = ::fstat(descriptor, &info) == 0 && S_ISREG(info.st_mode);
  std::unique_ptr<std::ifstream> stream;
  if (regular) {
    // Opening /proc/self/fd/N reaches the file behind the descriptor, so it has to happen before
    // the descriptor is closed below.
    std::string self = "/proc/self/fd/" + std::to_string(descriptor);
    stream = std::make_unique<std::ifstream>(self, std::ios::in | std::ios::binary);
    // Without /proc the name is opened again, which leaves only a narrow race.
    if (!stream->is_open()) stream->open(hostPath(path), std::ios::in | std::ios::binary);
    if (!stream->is_open()) stream.reset();
  }
  ::close(descriptor);
  return stream;
}

bool readWholeFile(const std::string& path, std::string& bytes, std::size_t maxBytes) {
  auto in = openForReading(path);
  if (!in) return false;
  in->seekg(0, std::ios::end);
  // tellg gives -1 when no position can be reported, which the check below refuses.
  std::streamoff size = in->tellg();
  // Comparing as unsigned 64-bit keeps the test meaningful even for a maxBytes of SIZE_MAX.
  if (size < 0 || static_cast<uint64_t>(size) > maxBytes) return false;
  in->seekg(0, std::ios::beg);
  std::string content(static_cast<std::size_t>(size), '\0');
  // A file that shrank since its size was taken fails the read; an empty file skips the read
  // entirely.
  if (size > 0 && !in->read(&content[0], size)) return false;
  // A file that grew meanwhile keeps only the size that was checked.
  bytes = std::move(content);
  return true;
}

bool withPrivateCopy(const std::string& bytes,
                     const std::function<void(const std::string& hostPath)>& use) {
  // A fixed parent: $TMPDIR could hold the very characters the copy is meant to avoid.
  char pattern[] = "/tmp/quadrimesh.XXXXXX";
  // mkdtemp replaces the X's with a unique suffix and makes the directory with mode 0700.
  if (!::mkdtemp(pattern)) return false;
  std::string directory = pattern;
  std::string file = directory + "/copy";
  bool written = false;
  {
    // Scoped so the stream is closed before `use` opens the file.
    std::ofstream out(file, std::ios::out | std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    out.close();
    // Checked after close so that a failed final flush also counts as a failed write.
    written = !out.fail();
  }
  if (written) use(file);
  // Clean-up runs whether or not writing worked and its results are ignored; rmdir fails if `use`
  // left other files inside.
  std::remove(file.c_str());
  ::rmdir(directory.c_str());
  return written;
}

// Device and inode identify one file across links and spellings; false if either stat fails.
bool isSameFile(const std::string& first, const std::string& second) {
  struct stat a, b;
  return ::stat(hostPath(first).c_str(), &a) == 0 && ::stat(hostPath(second).c_str(), &b) == 0 &&
         a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

bool copyFile(const std::string& from, const std::string& to) {
  auto in = openForReading(from);
  if (!in) return false;
  return writeFileAtomically(to, [&in](std::ostream& out) {
    char chunk[65536];
    // The last read is usually short: it sets eof and fail, yet gcount still reports the bytes it
    // got, and those are written before the loop ends.
    while (*in) {
      in->read(chunk, sizeof chunk);
      out.write(chunk, in->gcount());
      if (!out) return false;
    }
    // True only when the loop stopped at end of file rather than on a read error; returning false
    // makes writeFileAtomically abandon the new file.
    return in->eof() && !in->bad();
  });
}

}  // namespace platform
