// The recovery copy: where it goes, when it is due, that it is written a slice at a time as
// the same file saving writes, and which copy a new start finds.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <sstream>
#include <string>

#include "editor/RecoveryCopy.h"
#include "model/Object3D.h"
#include "platform/FileSystem.h"
#include "tests/TempDir.h"

namespace {

// The vertices lie on one straight line through the origin, with a four-corner face on every run
// of four consecutive vertices, n - 3 faces in all; n sets how much a copy has to write.
Object3D strip(int n) {
  Object3D object;
  for (int i = 0; i < n; ++i) {
    Vertex3D vertex(i * 0.5f, i * 0.25f, -i * 1.5f);
    object.addVertex(&vertex);
  }
  for (int i = 0; i + 3 < n; ++i) object.addFace(i, i + 1, i + 2, i + 3);
  return object;
}

// This is the text saving writes for the object, which a recovery file must match byte for byte.
std::string fileText(const Object3D& object) {
  std::ostringstream out;
  object.save(out);
  return out.str();
}

// Polls at one moment until the copy on its way is done; the number of polls it took.
int pollUntilDone(RecoveryCopy& copy, long now, const Object3D& object, uint64_t id,
                  RecoveryCopy::Progress* last) {
  // The cap of 100,000 polls stops a copy that never finishes from hanging the test; the caller
  // then sees WORKING in *last.
  int polls = 0;
  do {
    *last = copy.poll(now, object, id, true, RecoveryCopy::QUIET_MS);
    ++polls;
  } while (*last == RecoveryCopy::WORKING && polls < 100000);
  return polls;
}

}  // namespace

TEST(RecoveryCopyPlace, StateHomeWhenAbsoluteElseUnderHome) {
  // stateHome is used only when it is absolute, and a trailing slash is not doubled. A null, empty
  // or relative value falls back to home plus .local/state, and with no home either, the path
  // starts at the root.
  const struct {
    const char *stateHome, *home, *directory;
  } cases[] = {
      {"/x/state", "/home/u", "/x/state/quadrimesh/"},
      {"/x/state/", "/home/u", "/x/state/quadrimesh/"},
      {nullptr, "/home/u", "/home/u/.local/state/quadrimesh/"},
      {"", "/home/u/", "/home/u/.local/state/quadrimesh/"},
      {"relative/state", "/home/u", "/home/u/.local/state/quadrimesh/"},
      {nullptr, nullptr, "/.local/state/quadrimesh/"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.directory);
    EXPECT_EQ(c.directory, RecoveryCopy::directoryFor(c.stateHome, c.home));
  }
}

TEST(RecoveryCopyTiming, WrittenOnceChangesHaveBeenUnsavedForTheInterval) {
  TempDir dir;
  const std::string directory = dir.file("state/quadrimesh");  // neither level exists yet
  RecoveryCopy copy(directory);
  copy.startSession();
  Object3D object = strip(20);

  // No interval starts while nothing is unsaved or the object is empty, however much time passes.
  for (long t : {0L, 60000L, 120000L}) {
    EXPECT_EQ(RecoveryCopy::IDLE, copy.poll(t, object, 7, false, RecoveryCopy::QUIET_MS))
        << "nothing unsaved";
    EXPECT_EQ(RecoveryCopy::IDLE, copy.poll(t, Object3D(), 6, true, RecoveryCopy::QUIET_MS))
        << "nothing to keep";
  }
  // The first poll that sees unsaved changes starts the interval, so 200000 plus 30000 makes
  // 230000 the first moment a write begins; 229999 stays IDLE and no file exists yet.
  EXPECT_EQ(RecoveryCopy::IDLE,
            copy.poll(200000, object, 7, true, RecoveryCopy::QUIET_MS));  // changes seen
  EXPECT_EQ(RecoveryCopy::IDLE, copy.poll(229999, object, 7, true, RecoveryCopy::QUIET_MS));
  EXPECT_FALSE(platform::fileExists(copy.getPath()));
  RecoveryCopy::Progress last;
  pollUntilDone(copy, 230000, object, 7, &last);
  EXPECT_EQ(RecoveryCopy::WRITTEN, last);
  // Writing the file also created both missing directory levels.
  EXPECT_EQ(0u, copy.getPath().find(directory + "/recovery-"));
  std::string written;
  ASSERT_TRUE(platform::readWholeFile(copy.getPath(), written, 1 << 20));
  EXPECT_EQ(fileText(object), written);
  Object3D readBack;
  EXPECT_EQ(Object3D::LOAD_OK, readBack.load(copy.getPath()));
  EXPECT_EQ(fileText(object), fileText(readBack));

  // The same state is not copied again; a later one after a further interval.
  EXPECT_EQ(RecoveryCopy::IDLE, copy.poll(400000, object, 7, true, RecoveryCopy::QUIET_MS));
  Vertex3D extra(1, 1, 1);
  object.addVertex(&extra);
  // Id 8 marks a new state whose interval starts at 400001, so 430000 is one millisecond early and
  // 430001 writes.
  EXPECT_EQ(RecoveryCopy::IDLE, copy.poll(400001, object, 8, true, RecoveryCopy::QUIET_MS));
  EXPECT_EQ(RecoveryCopy::IDLE, copy.poll(430000, object, 8, true, RecoveryCopy::QUIET_MS));
  pollUntilDone(copy, 430001, object, 8, &last);
  EXPECT_EQ(RecoveryCopy::WRITTEN, last);
  Object3D again;
  again.load(copy.getPath());
  // The 20 vertices of the strip plus the one added.
  EXPECT_EQ(21, again.getVertexCount());

  copy.discard();
  EXPECT_FALSE(platform::fileExists(copy.getPath()));
}

TEST(RecoveryCopyTiming, ABigObjectIsCopiedInSlicesAsItWasWhenTheCopyBegan) {
  TempDir dir;
  RecoveryCopy copy(dir.path());
  copy.startSession();
  Object3D object = strip(20000);
  const std::string expected = fileText(object);
  // The poll at 0 starts the interval; the first poll at INTERVAL_MS begins the copy and reports
  // WORKING.
  copy.poll(0, object, 2, true, RecoveryCopy::QUIET_MS);
  EXPECT_EQ(RecoveryCopy::WORKING,
            copy.poll(RecoveryCopy::INTERVAL_MS, object, 2, true, RecoveryCopy::QUIET_MS));
  // Clearing the object and passing id 3 after the copy began must not change the file, which
  // still equals the text taken before.
  object.clearObject();  // the user goes on working meanwhile
  RecoveryCopy::Progress last;
  int polls = pollUntilDone(copy, RecoveryCopy::INTERVAL_MS, object, 3, &last);
  EXPECT_EQ(RecoveryCopy::WRITTEN, last);
  EXPECT_GT(polls, 2) << "40,000 records are more than one slice's work";
  std::string written;
  ASSERT_TRUE(platform::readWholeFile(copy.getPath(), written, 1 << 24));
  EXPECT_EQ(expected, written);
}

TEST(RecoveryCopyTiming, TheFileWaitsUntilMouseAndKeysRest) {
  TempDir dir;
  RecoveryCopy copy(dir.path());
  copy.startSession();
  Object3D object = strip(10);
  // The last argument is how long mouse and keys have rested. Below QUIET_MS the copy stays
  // WORKING and writes nothing, even well past the interval; at QUIET_MS this small object
  // completes in a single poll.
  copy.poll(0, object, 4, true, 0);
  for (int i = 0; i < 100; ++i) {
    ASSERT_EQ(RecoveryCopy::WORKING,
              copy.poll(40000 + i, object, 4, true, RecoveryCopy::QUIET_MS - 1));
  }
  EXPECT_FALSE(platform::fileExists(copy.getPath()));
  EXPECT_EQ(RecoveryCopy::WRITTEN, copy.poll(40100, object, 4, true, RecoveryCopy::QUIET_MS));
}

TEST(RecoveryCopyTiming, AFailedWriteIsTriedAgainAnIntervalLater) {
  TempDir dir;
  // A plain file stands where the copy's directory must go, so every write fails.
  dir.write("blocked", "a file where the directory should be");
  RecoveryCopy copy(dir.file("blocked"));
  copy.startSession();
  Object3D object = strip(4);
  RecoveryCopy::Progress last;
  copy.poll(0, object, 5, true, RecoveryCopy::QUIET_MS);
  pollUntilDone(copy, 30000, object, 5, &last);
  EXPECT_EQ(RecoveryCopy::FAILED, last);
  // After the failure at 30000, nothing is tried for another interval: 59999 is IDLE, and 60000
  // tries again and fails.
  EXPECT_EQ(RecoveryCopy::IDLE, copy.poll(59999, object, 5, true, RecoveryCopy::QUIET_MS));
  pollUntilDone(copy, 60000, object, 5, &last);
  EXPECT_EQ(RecoveryCopy::FAILED, last);
}

TEST(RecoveryCopySessions, EachSessionHasItsOwnFileAndANewStartFindsTheNewest) {
  TempDir dir;
  // An empty string means no copy was found, for an empty directory and for a missing one alike.
  EXPECT_EQ("", RecoveryCopy::newestCopy(dir.path() + "/"));
  EXPECT_EQ("", RecoveryCopy::newestCopy(dir.file("missing/")));
  // Only names of the form recovery-stamp-pid-n.POB count; temporary files, other suffixes,
  // unrelated names and a malformed name with a lowercase extension are passed over, even with a
  // later stamp.
  for (const char* other : {"recovery-20990101-000000-1-1.POB.tmp77", "notes.POB",
                            "recovery-20990101-000000-1-1.POB.unreadable", "recovery-x.pob"}) {
    dir.write(other, "not a copy");
  }
  dir.write("recovery-20200101-120000-5-1.POB", "older");
  dir.write("recovery-20200101-120001-4-1.POB", "newer");
  // The later stamp wins, 120001 over 120000, although its pid field, 4, is lower than 5. The
  // directory gives the same answer with or without a trailing slash.
  EXPECT_EQ(dir.file("recovery-20200101-120001-4-1.POB"),
            RecoveryCopy::newestCopy(dir.path() + "/"));
  EXPECT_EQ(dir.file("recovery-20200101-120001-4-1.POB"), RecoveryCopy::newestCopy(dir.path()));

  // A copy this program keeps in a process still running is not offered; this test's own
  // process stands in for another instance of the editor.
  std::string live = "recovery-20990101-000000-" + std::to_string(::getpid()) + "-1.POB";
  dir.write(live, "live");
  // The live copy carries the latest stamp, yet it is skipped because its pid is this process's.
  EXPECT_EQ(dir.file("recovery-20200101-120001-4-1.POB"), RecoveryCopy::newestCopy(dir.path()));
  std::remove(dir.file(live).c_str());

  RecoveryCopy copy(dir.path());
  copy.startSession();
  std::string first = copy.getPath();
  // Each startSession picks a new path, so each session writes its own file.
  copy.startSession();
  EXPECT_NE(first, copy.getPath());

  // A session opened from an old copy keeps that file up to date, and removes it at the end.
  copy.startSession(dir.file("recovery-20200101-120000-5-1.POB"));
  Object3D object = strip(4);
  RecoveryCopy::Progress last;
  // A session started from an existing copy writes over that file, and discard removes only that
  // file.
  copy.poll(0, object, 9, true, RecoveryCopy::QUIET_MS);
  pollUntilDone(copy, 30000, object, 9, &last);
  EXPECT_EQ(fileText(object), dir.read("recovery-20200101-120000-5-1.POB"));
  copy.discard();
  EXPECT_FALSE(platform::fileExists(dir.file("recovery-20200101-120000-5-1.POB")));
  EXPECT_TRUE(platform::fileExists(dir.file("recovery-20200101-120001-4-1.POB")));
}
