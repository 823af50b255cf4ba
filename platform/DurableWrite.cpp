// The one writer of every file the program saves. A save either leaves the old file exactly as
// it was or puts the complete new one in its place, whatever fails and wherever the process is
// killed:
//   1. links are followed, so the file a link points to is written and the link stays;
//   2. a target that is not a regular file, or that could not be opened for writing, is refused;
//   3. the content goes to a temporary file beside the target, created with a random name that
//      nobody can plant a link at (O_EXCL | O_NOFOLLOW) and with the target's permission bits
//      set before the first byte;
//   4. every write, the fsync and the close are checked; then the temporary file is renamed
//      over the target and the directory is synced, so the rename itself survives a crash.
// A live save holds a lock on its temporary file; temporary files of a killed save are found
// by their name and removed by the next save of the same target.
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>
#include <streambuf>

#include "platform/FileSystem.h"

namespace platform {

namespace {

constexpr const char* TEMPORARY_MARK = ".qmsave-";
constexpr std::size_t RANDOM_LENGTH = 12;
constexpr int MAX_LINK_HOPS = 40;  // as the kernel allows before ELOOP
constexpr int MAX_NAME_TRIES = 16;

// Writes everything it is given to a file descriptor and remembers the first failure, so a
// full disk is noticed on the write that hit it, not guessed at from the stream afterwards.
class DescriptorBuffer : public std::streambuf {
 public:
  explicit DescriptorBuffer(int descriptor) : descriptor(descriptor) {
    setp(buffer, buffer + sizeof buffer);
  }

  bool failed() const { return failure; }

 protected:
  int_type overflow(int_type c) override {
    if (!flushBuffer()) return traits_type::eof();
    if (!traits_type::eq_int_type(c, traits_type::eof())) {
      *pptr() = traits_type::to_char_type(c);
      pbump(1);
    }
    return traits_type::not_eof(c);
  }

  std::streamsize xsputn(const char* data, std::streamsize count) override {
    // Small pieces fill the buffer up; only a piece larger than the whole buffer bypasses it.
    std::streamsize done = 0;
    while (done < count) {
      std::streamsize room = epptr() - pptr();
      if (room == 0) {
        if (!flushBuffer()) return done;
        room = epptr() - pptr();
        if (count - done >= room) {
          if (!writeAll(data + done, static_cast<std::size_t>(count - done))) return done;
          return count;
        }
      }
      std::streamsize piece = std::min(room, count - done);
      std::memcpy(pptr(), data + done, static_cast<std::size_t>(piece));
      pbump(static_cast<int>(piece));
      done += piece;
    }
    return count;
  }

  int sync() override { return flushBuffer() ? 0 : -1; }

 private:
  bool flushBuffer() {
    std::size_t pending = static_cast<std::size_t>(pptr() - pbase());
    setp(buffer, buffer + sizeof buffer);
    return writeAll(buffer, pending);
  }

  bool writeAll(const char* data, std::size_t count) {
    while (count > 0 && !failure) {
      ssize_t written = ::write(descriptor, data, count);
      if (written < 0 && errno == EINTR) continue;
      if (written <= 0) {
        failure = true;
        break;
      }
      data += written;
      count -= static_cast<std::size_t>(written);
    }
    return !failure;
  }

  int descriptor;
  bool failure = false;
  char buffer[65536];
};

std::string directoryOf(const std::string& path) {
  std::string::size_type slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

std::string nameOf(const std::string& path) {
  std::string::size_type slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Follows a chain of links to the file it ends at. A dangling link ends at the missing file it
// names, which the save then creates, as opening the link for writing would.
bool followLinks(std::string& path) {
  for (int hop = 0; hop < MAX_LINK_HOPS; ++hop) {
    struct stat info;
    if (::lstat(path.c_str(), &info) != 0) return errno == ENOENT;
    if (!S_ISLNK(info.st_mode)) return true;
    char target[PATH_MAX];
    ssize_t length = ::readlink(path.c_str(), target, sizeof target - 1);
    if (length <= 0) return false;
    std::string next(target, static_cast<std::size_t>(length));
    path = next[0] == '/' ? next : directoryOf(path) + "/" + next;
  }
  return false;
}

// The part of every temporary name of `name` before its random tail, short enough that the
// whole name fits in a directory entry.
std::string temporaryPrefix(const std::string& name) {
  std::size_t room = MAX_NAME_LENGTH - std::strlen(TEMPORARY_MARK) - RANDOM_LENGTH;
  return name.substr(0, room) + TEMPORARY_MARK;
}

bool randomTail(std::string& tail) {
  static const char alphabet[] = "abcdefghijklmnopqrstuvwxyz0123456789";
  unsigned char bytes[RANDOM_LENGTH];
  std::size_t got = 0;
  while (got < sizeof bytes) {
    ssize_t n = ::getrandom(bytes + got, sizeof bytes - got, 0);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    got += static_cast<std::size_t>(n);
  }
  tail.clear();
  for (unsigned char byte : bytes) tail.push_back(alphabet[byte % (sizeof alphabet - 1)]);
  return true;
}

bool isTemporaryName(const std::string& entry, const std::string& prefix) {
  if (entry.size() != prefix.size() + RANDOM_LENGTH || entry.compare(0, prefix.size(), prefix))
    return false;
  for (std::size_t i = prefix.size(); i < entry.size(); ++i) {
    char c = entry[i];
    if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'))) return false;
  }
  return true;
}

// Removes the temporary files that killed saves of this target left behind. One that a live
// save still holds is locked and stays.
void removeStaleTemporaries(const std::string& directory, const std::string& prefix) {
  int directoryDescriptor = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (directoryDescriptor < 0) return;
  DIR* listing = ::fdopendir(directoryDescriptor);
  if (!listing) {
    ::close(directoryDescriptor);
    return;
  }
  while (struct dirent* entry = ::readdir(listing)) {
    std::string name = entry->d_name;
    if (!isTemporaryName(name, prefix)) continue;
    int descriptor =
        ::openat(directoryDescriptor, name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (descriptor < 0) continue;
    struct stat info;
    if (::fstat(descriptor, &info) == 0 && S_ISREG(info.st_mode) &&
        ::flock(descriptor, LOCK_EX | LOCK_NB) == 0) {
      ::unlinkat(directoryDescriptor, name.c_str(), 0);
    }
    ::close(descriptor);
  }
  ::closedir(listing);
}

// Creates and locks a new temporary file; -1 when none can be made.
int createTemporary(const std::string& directory, const std::string& prefix, mode_t mode,
                    std::string& path) {
  for (int attempt = 0; attempt < MAX_NAME_TRIES; ++attempt) {
    std::string tail;
    if (!randomTail(tail)) return -1;
    path = directory + "/" + prefix + tail;
    int descriptor =
        ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
    if (descriptor >= 0) {
      ::flock(descriptor, LOCK_EX | LOCK_NB);
      return descriptor;
    }
    if (errno != EEXIST) return -1;
  }
  return -1;
}

// The target must be a file this process could open for writing: a read-only or immutable
// file is not replaced behind its owner's back just because its directory is writable.
bool mayReplace(const std::string& path, const struct stat& info) {
  if (!S_ISREG(info.st_mode)) return false;
  int descriptor = ::open(path.c_str(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (descriptor < 0) return false;
  ::close(descriptor);
  return true;
}

bool syncDirectory(const std::string& directory) {
  int descriptor = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (descriptor < 0) return false;
  // A file system that cannot sync a directory says EINVAL; there is nothing more to do then.
  bool synced = ::fsync(descriptor) == 0 || errno == EINVAL;
  return ::close(descriptor) == 0 && synced;
}

// Writes the content into the open temporary file, syncs and closes it; the descriptor is
// closed whatever happens.
bool fillTemporary(int descriptor, const std::function<bool(std::ostream&)>& write) {
  bool written;
  {
    DescriptorBuffer buffer(descriptor);
    std::ostream out(&buffer);
    written = write(out);
    out.flush();
    written = written && out.good() && !buffer.failed();
  }
  written = written && ::fsync(descriptor) == 0;
  // A close can report a write that failed late (EIO on a network file system).
  bool closed = ::close(descriptor) == 0;
  return written && closed;
}

}  // namespace

bool writeFileAtomically(const std::string& path, const std::function<bool(std::ostream&)>& write) {
  std::string target = hostPath(path);
  if (target.empty() || target.back() == '/' || !followLinks(target)) return false;

  struct stat info;
  bool replacing = ::stat(target.c_str(), &info) == 0;
  if (replacing && !mayReplace(target, info)) return false;
  if (!replacing && errno != ENOENT) return false;

  std::string directory = directoryOf(target);
  std::string prefix = temporaryPrefix(nameOf(target));
  removeStaleTemporaries(directory, prefix);

  // A new file gets the usual bits less the umask; a replaced one keeps its own, and the
  // temporary file starts private so that no one can read it before those are set.
  std::string temporary;
  int descriptor = createTemporary(directory, prefix, replacing ? 0600 : 0666, temporary);
  if (descriptor < 0) return false;
  if (replacing) {
    // Only root may give the file back to another owner; a failure keeps this user's.
    if (info.st_uid != ::geteuid() || info.st_gid != ::getegid())
      (void)!::fchown(descriptor, info.st_uid, info.st_gid);
    if (::fchmod(descriptor, info.st_mode & 0777) != 0) {
      ::close(descriptor);
      ::unlink(temporary.c_str());
      return false;
    }
  }
  if (!fillTemporary(descriptor, write) || ::rename(temporary.c_str(), target.c_str()) != 0) {
    ::unlink(temporary.c_str());
    return false;
  }
  // The new file is in place; a directory that cannot be synced is still reported, because
  // the rename might not survive a power cut.
  return syncDirectory(directory);
}

bool writeFileAtomically(const std::string& path, const std::string& bytes) {
  return writeFileAtomically(path, [&bytes](std::ostream& out) {
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return true;
  });
}

}  // namespace platform
