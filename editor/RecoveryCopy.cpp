// The recovery copy: when it is due, and writing it a slice at a time.
#include "editor/RecoveryCopy.h"

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <sstream>

#include "platform/FileSystem.h"

const char* const RecoveryCopy::FILE_PREFIX = "recovery-";
const char* const RecoveryCopy::FILE_EXTENSION = ".POB";

namespace {

bool endsWith(const std::string& text, const std::string& end) {
  return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// Makes every missing level of an absolute host directory path.
bool makeDirectories(const std::string& directory) {
  for (std::size_t slash = directory.find('/', 1); slash != std::string::npos;
       slash = directory.find('/', slash + 1)) {
    platform::makeDirectory(directory.substr(0, slash));
  }
  platform::makeDirectory(directory);
  return platform::isDirectory(directory);
}

// A name no other session uses: the time it started, the process and a count within it.
std::string sessionFileName() {
  static int sessions = 0;
  char stamp[32] = "00000000-000000";
  std::time_t now = std::time(nullptr);
  std::tm local;
  if (localtime_r(&now, &local)) std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
  return std::string(RecoveryCopy::FILE_PREFIX) + stamp + "-" + std::to_string(::getpid()) + "-" +
         std::to_string(++sessions) + RecoveryCopy::FILE_EXTENSION;
}

// Where a process's program file is, from /proc; "" when it is gone or not readable.
std::string programOf(const std::string& process) {
  char target[4096];
  ssize_t length = ::readlink(("/proc/" + process + "/exe").c_str(), target, sizeof target);
  if (length <= 0 || length == static_cast<ssize_t>(sizeof target)) return std::string();
  return std::string(target, length);
}

// Whether the copy's name says it is being written by this program running now, in this or
// another process: that copy is live work, not work left behind.
bool writtenByRunningEditor(const std::string& name) {
  // "recovery-YYYYMMDD-HHMMSS-<process>-<n>.POB"
  const std::size_t start = std::string(RecoveryCopy::FILE_PREFIX).size() + 16;
  std::size_t end = name.find('-', start);
  if (end == std::string::npos || end == start || end - start > 10) return false;
  std::string process = name.substr(start, end - start);
  if (process.find_first_not_of("0123456789") != std::string::npos) return false;
  std::string ours = programOf("self");
  return !ours.empty() && programOf(process) == ours;
}

}  // namespace

std::string RecoveryCopy::directoryFor(const char* xdgStateHome, const char* home) {
  // A relative value is to be ignored, as the XDG base directory rules say.
  if (xdgStateHome && xdgStateHome[0] == '/') {
    std::string base = xdgStateHome;
    if (base.back() != '/') base += '/';
    return base + "quadrimesh/";
  }
  std::string base = (home && *home) ? home : "/";
  if (base.back() != '/') base += '/';
  return base + ".local/state/quadrimesh/";
}

std::string RecoveryCopy::defaultDirectory() {
  return directoryFor(std::getenv("XDG_STATE_HOME"), std::getenv("HOME"));
}

std::string RecoveryCopy::newestCopy(std::string directory) {
  if (directory.empty() || directory.back() != '/') directory += '/';
  std::string newest;
  for (const std::string& name : platform::listFiles(directory)) {
    if (name.compare(0, std::string(FILE_PREFIX).size(), FILE_PREFIX) == 0 &&
        endsWith(name, FILE_EXTENSION) && name > newest && !writtenByRunningEditor(name)) {
      newest = name;
    }
  }
  return newest.empty() ? newest : directory + newest;
}

RecoveryCopy::RecoveryCopy(std::string directory) : directory(std::move(directory)) {
  if (this->directory.empty() || this->directory.back() != '/') this->directory += '/';
}

void RecoveryCopy::startSession(const std::string& adoptedCopy) {
  snapshot.reset();
  resetText();
  pendingSince = NOT_PENDING;
  copiedId = 0;
  path = adoptedCopy.empty() ? directory + sessionFileName() : adoptedCopy;
}

RecoveryCopy::Progress RecoveryCopy::poll(long nowMs, const Object3D& object, uint64_t stateId,
                                          bool modified, long quietMs) {
  if (path.empty()) return IDLE;
  if (!snapshot) {
    // An empty object is no work to keep; a copy of what it held before stays.
    if (!modified || stateId == copiedId || object.getVertexCount() == 0) {
      pendingSince = NOT_PENDING;
      return IDLE;
    }
    if (pendingSince == NOT_PENDING) pendingSince = nowMs;
    if (nowMs - pendingSince < INTERVAL_MS) return IDLE;
    // Due: the object as it is now, copied whole, is what the file will hold, whatever the
    // user does while it is being written.
    snapshot = std::make_unique<Object3D>(object);
    snapshotId = stateId;
    position = 0;
    serialised = false;
    resetText();
    return WORKING;
  }
  if (!serialised) {
    // A few records at a time until the slice's time is up.
    auto start = std::chrono::steady_clock::now();
    const std::size_t piecesBetweenLooks = 32;
    std::ostringstream slice;
    do {
      serialised = snapshot->savePieces(slice, position, piecesBetweenLooks);
    } while (!serialised &&
             std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                     .count() < SLICE_MS);
    // A vertex that cannot be written fails the stream, as saving would.
    textFailed = textFailed || !slice;
    text.push_back(slice.str());
    return WORKING;
  }
  if (quietMs < QUIET_MS) return WORKING;

  bool written = !textFailed && writeFile();
  snapshot.reset();
  resetText();
  if (written) {
    copiedId = snapshotId;
    pendingSince = NOT_PENDING;
    return WRITTEN;
  }
  pendingSince = nowMs;  // the next try after another interval
  return FAILED;
}

void RecoveryCopy::discard() {
  snapshot.reset();
  resetText();
  pendingSince = NOT_PENDING;
  copiedId = 0;
  if (!path.empty() && platform::fileExists(path)) platform::deleteFile(path);
}

void RecoveryCopy::resetText() {
  text.clear();
  textFailed = false;
}

bool RecoveryCopy::writeFile() {
  if (!makeDirectories(directory)) return false;
  // The one call that writes a copy: the object writer's crash-safe path.
  return platform::writeFileAtomically(path, [this](std::ostream& out) {
    for (const std::string& piece : text) {
      out.write(piece.data(), static_cast<std::streamsize>(piece.size()));
    }
    return true;
  });
}
