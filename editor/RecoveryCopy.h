// The recovery copy of unsaved work. Once the object has had changes that are neither saved
// nor copied for INTERVAL_MS, a whole object file of it is written into the recovery
// directory, and again after every further interval with changes; saving, or leaving the
// editor normally, removes it. A copy left behind by a crash or a killed program is offered
// at the next start.
//
// Copying never holds up the user: poll() runs while the editor waits for input, and each
// call does one small slice: first a copy of the object in memory, then its file text for at
// most SLICE_MS, and last, once the user has left mouse and keys alone for QUIET_MS, the file
// itself, through the same crash-safe writer that saves objects. Writing a file can take
// longer than a frame (a slow disk, a forced flush), so it waits for a pause.
//
// Each editing session writes a file of its own, "recovery-<date>-<time>-<process>-<n>.POB",
// so a copy the user chose to keep for later is never overwritten; names sort by age.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "model/Object3D.h"

class RecoveryCopy {
 public:
  static constexpr long INTERVAL_MS = 30000;
  // The most one poll spends on the file text, a seventh of a frame.
  static constexpr double SLICE_MS = 2;
  // How long mouse and keys must have rested before the file is written.
  static constexpr long QUIET_MS = 500;
  static const char* const FILE_PREFIX;
  static const char* const FILE_EXTENSION;

  enum Progress {
    IDLE,     // nothing due
    WORKING,  // a copy is on its way
    WRITTEN,  // this call finished a copy
    FAILED    // this call could not write the copy; it is tried again an interval later
  };

  // "<$XDG_STATE_HOME>/quadrimesh/" when that is an absolute path, else
  // "<$HOME>/.local/state/quadrimesh/"; host paths, ending in '/'.
  static std::string directoryFor(const char* xdgStateHome, const char* home);
  static std::string defaultDirectory();
  // The newest copy in the directory, or "" when there is none. A copy that another instance
  // of the program is still keeping is not left over, and is passed by.
  static std::string newestCopy(std::string directory);

  explicit RecoveryCopy(std::string directory = defaultDirectory());

  const std::string& getDirectory() const { return directory; }
  // The file of the present session; "" before the first session.
  const std::string& getPath() const { return path; }

  // A new editing session writes to a new file, or, given one, to the copy it was opened
  // from, which it then owns.
  void startSession(const std::string& adoptedCopy = std::string());
  // Called whenever the editor is idle. `stateId` names the object's present content,
  // `modified` says whether it differs from the saved file, and `quietMs` is how long mouse
  // and keys have rested. An object without vertices is no work to keep and is not copied.
  Progress poll(long nowMs, const Object3D& object, uint64_t stateId, bool modified, long quietMs);
  // Removes the session's copy and forgets any copy on its way.
  void discard();

 private:
  bool writeFile();
  void resetText();

  std::string directory;
  std::string path;

  static constexpr long NOT_PENDING = -1;
  long pendingSince = NOT_PENDING;  // when the uncopied changes began
  uint64_t copiedId = 0;            // the state the file holds; 0 none

  // The copy on its way.
  std::unique_ptr<Object3D> snapshot;
  uint64_t snapshotId = 0;
  std::size_t position = 0;
  bool serialised = false;
  // The file text, a piece per slice: one long string would be copied whole every time it grew.
  std::vector<std::string> text;
  bool textFailed = false;
};
