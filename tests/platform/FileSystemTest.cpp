// The host translation of program paths, and crash-safe file writing.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <vector>

#include "platform/FileSystem.h"
#include "tests/DiskFull.h"
#include "tests/TempDir.h"

// Any drive letter, in either case and with either separator, maps to the home given as the second
// argument; C: with or without a backslash becomes the home with a trailing slash. Other paths
// only have their backslashes turned into slashes, and an empty path stays empty.
TEST(HostPath, TranslatesDriveRootsAndSeparators) {
  const struct {
    const char* program;
    const char* host;
  } cases[] = {
      {"C:\\", "/home/ann/"},
      {"C:", "/home/ann/"},
      {"C:\\objects\\cube.POB", "/home/ann/objects/cube.POB"},
      {"c:/objects/cube.POB", "/home/ann/objects/cube.POB"},
      {"D:\\work\\", "/home/ann/work/"},
      {"data/logo.bmp", "data/logo.bmp"},
      {"helpdoc\\keyboard.txt", "helpdoc/keyboard.txt"},
      {"/tmp/x\\y.POB", "/tmp/x/y.POB"},
      {"cube.POB", "cube.POB"},
      {"", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.program);
    EXPECT_EQ(c.host, platform::hostPath(c.program, "/home/ann"));
  }
  // With home "/" the slash is not doubled: C:\x.txt becomes /x.txt.
  EXPECT_EQ("/x.txt", platform::hostPath("C:\\x.txt", "/"));
}

// Only a regular file opens. A directory, a missing path and a FIFO all give nullptr.
TEST(FileSystem, OpenForReadingRefusesWhatIsNotARegularFile) {
  TempDir dir;
  EXPECT_EQ(nullptr, platform::openForReading(dir.path()));
  EXPECT_EQ(nullptr, platform::openForReading(dir.file("missing")));
  std::string fifo = dir.file("fifo");
  ASSERT_EQ(0, ::mkfifo(fifo.c_str(), 0600));
  EXPECT_EQ(nullptr, platform::openForReading(fifo));  // would block forever otherwise
  dir.write("plain", "text");
  EXPECT_NE(nullptr, platform::openForReading(dir.file("plain")));
}

// makeDirectory fails on a directory that already exists, and renameFile can move a file into a
// subdirectory.
TEST(FileSystem, DirectoryOperations) {
  TempDir dir;
  std::string sub = dir.file("sub");
  EXPECT_TRUE(platform::makeDirectory(sub));
  EXPECT_FALSE(platform::makeDirectory(sub));
  EXPECT_TRUE(platform::isDirectory(sub));
  dir.write("a", "1");
  EXPECT_TRUE(platform::renameFile(dir.file("a"), dir.file("sub/b")));
  EXPECT_FALSE(platform::fileExists(dir.file("a")));
  EXPECT_TRUE(platform::deleteFile(dir.file("sub/b")));
  EXPECT_FALSE(platform::fileExists(dir.file("sub/b")));
}

// After the write, the directory holds only f.txt with the new text, so no temporary file remains.
TEST(AtomicWrite, ReplacesTheFileAndLeavesNoTemporary) {
  TempDir dir;
  dir.write("f.txt", "old");
  ASSERT_TRUE(platform::writeFileAtomically(dir.file("f.txt"), [](std::ostream& out) {
    out << "new";
    return true;
  }));
  EXPECT_EQ("new", dir.read("f.txt"));
  EXPECT_EQ(1u, dir.entries().size());
}

// The writer returns false after it has already written bytes. The whole write is abandoned, the
// old text stays and no temporary remains.
TEST(AtomicWrite, AbandonedWriteKeepsTheOldFile) {
  TempDir dir;
  dir.write("f.txt", "old");
  EXPECT_FALSE(platform::writeFileAtomically(dir.file("f.txt"), [](std::ostream& out) {
    out << "half";
    return false;
  }));
  EXPECT_EQ("old", dir.read("f.txt"));
  EXPECT_EQ(1u, dir.entries().size());
}

// A path in a missing directory, the directory itself and the directory with a trailing slash must
// all fail without creating anything in dir.
TEST(AtomicWrite, FailsCleanlyForMissingDirectoryAndDirectoryTarget) {
  TempDir dir;
  auto write = [](std::ostream& out) {
    out << "x";
    return true;
  };
  EXPECT_FALSE(platform::writeFileAtomically(dir.file("no/such/dir/f.txt"), write));
  EXPECT_FALSE(platform::writeFileAtomically(dir.path(), write));
  EXPECT_FALSE(platform::writeFileAtomically(dir.path() + "/", write));
  EXPECT_TRUE(dir.entries().empty());
}

// A file-size limit makes the disk "full" for this process, without root or a mount.
TEST(AtomicWrite, DiskFullKeepsTheOldFile) {
  TempDir dir;
  dir.write("f.txt", "old");
  bool written;
  {
    DiskFull full(1000);
    ASSERT_TRUE(full.isActive());
    // 100000 bytes go far past the 1000-byte limit. The old file must survive and no partial
    // temporary may stay.
    written = platform::writeFileAtomically(dir.file("f.txt"), [](std::ostream& out) {
      out << std::string(100000, 'x');
      return true;
    });
  }
  EXPECT_FALSE(written);
  EXPECT_EQ("old", dir.read("f.txt"));
  EXPECT_EQ(1u, dir.entries().size());
}

TEST(AtomicWrite, KeepsThePermissionsOfTheReplacedFile) {
  TempDir dir;
  dir.write("f.txt", "old");
  // The target's 0640 must carry over to the replacement file.
  ASSERT_EQ(0, ::chmod(dir.file("f.txt").c_str(), 0640));
  ASSERT_TRUE(platform::writeFileAtomically(dir.file("f.txt"), [](std::ostream& out) {
    out << "new";
    return true;
  }));
  struct stat info;
  ASSERT_EQ(0, ::stat(dir.file("f.txt").c_str(), &info));
  EXPECT_EQ(0640u, info.st_mode & 0777);
}

namespace {

// The writer shared by the tests below: it writes "new" and reports success.
const auto WRITE_NEW = [](std::ostream& out) {
  out << "new";
  return true;
};

// readlink does not add a terminating NUL, so the length it returns bounds the string. Any
// failure, including a path that is not a link, gives "".
std::string linkTarget(const std::string& path) {
  char buffer[4096];
  ssize_t length = ::readlink(path.c_str(), buffer, sizeof buffer);
  return length < 0 ? "" : std::string(buffer, static_cast<std::size_t>(length));
}

// The one entry of `dir` that is neither of `known`, or "" when there is none.
std::string temporaryEntry(const TempDir& dir, const std::vector<std::string>& known) {
  for (const std::string& entry : dir.entries()) {
    // The first entry not in known is returned, so callers use this only when at most one extra
    // entry is expected.
    if (std::find(known.begin(), known.end(), entry) == known.end()) return entry;
  }
  return "";
}

}  // namespace

// link points to real/f.txt by a relative path, chain points to link by an absolute path, and
// dangling names a file that does not exist yet. Writing through chain must change real/f.txt and
// leave both links with their same targets.
TEST(AtomicWrite, ThroughALinkWritesTheFileItPointsToAndKeepsTheLink) {
  TempDir dir;
  ASSERT_EQ(0, ::mkdir(dir.file("real").c_str(), 0755));
  dir.write("real/f.txt", "old");
  ASSERT_EQ(0, ::symlink("real/f.txt", dir.file("link").c_str()));
  ASSERT_EQ(0, ::symlink(dir.file("link").c_str(), dir.file("chain").c_str()));
  ASSERT_EQ(0, ::symlink("real/created.txt", dir.file("dangling").c_str()));

  ASSERT_TRUE(platform::writeFileAtomically(dir.file("chain"), WRITE_NEW));
  EXPECT_EQ("new", dir.read("real/f.txt"));
  EXPECT_EQ("real/f.txt", linkTarget(dir.file("link")));
  EXPECT_EQ(dir.file("link"), linkTarget(dir.file("chain")));
  // A dangling link is followed to the file it names, as opening it for writing would.
  ASSERT_TRUE(platform::writeFileAtomically(dir.file("dangling"), WRITE_NEW));
  EXPECT_EQ("new", dir.read("real/created.txt"));
  EXPECT_EQ("real/created.txt", linkTarget(dir.file("dangling")));
  // The four entries are real, link, chain and dangling; real then holds only f.txt and
  // created.txt.
  EXPECT_EQ(4u, dir.entries().size()) << "no temporary file left anywhere";
  EXPECT_EQ(2u, TempDir::entriesOf(dir.file("real")).size());

  // A link that points to itself cannot be resolved, so the write must fail.
  ASSERT_EQ(0, ::symlink("loop", dir.file("loop").c_str()));
  EXPECT_FALSE(platform::writeFileAtomically(dir.file("loop"), WRITE_NEW));
}

// The writer runs while the temporary exists, so it can inspect it. The temporary must be a
// regular file, not a link, must already have the target's 0600 mode and must still be empty.
TEST(AtomicWrite, TemporaryFileHasAnUnguessableNameAndTheTargetsBitsBeforeAnyByte) {
  TempDir dir;
  dir.write("secret.txt", "old");
  ASSERT_EQ(0, ::chmod(dir.file("secret.txt").c_str(), 0600));
  std::vector<std::string> names;
  for (int save = 0; save < 2; ++save) {
    ASSERT_TRUE(platform::writeFileAtomically(dir.file("secret.txt"), [&](std::ostream& out) {
      std::string name = temporaryEntry(dir, {"secret.txt"});
      names.push_back(name);
      struct stat info;
      EXPECT_EQ(0, ::lstat(dir.file(name).c_str(), &info));
      EXPECT_TRUE(S_ISREG(info.st_mode));
      EXPECT_EQ(0600u, info.st_mode & 0777) << "never readable by others, not for a moment";
      EXPECT_EQ(0, info.st_size);
      out << "new";
      return true;
    }));
  }
  ASSERT_EQ(2u, names.size());
  EXPECT_NE(names[0], names[1]);
  // The temporary's name begins with the target's name and a dot. It differs between the two saves
  // and does not contain the process id.
  EXPECT_EQ(0u, names[0].find("secret.txt.")) << names[0];
  EXPECT_EQ(std::string::npos, names[0].find(std::to_string(::getpid())));
  EXPECT_EQ(std::vector<std::string>{"secret.txt"}, dir.entries());
}

TEST(AtomicWrite, NewFileGetsTheUsualBitsLessTheUmask) {
  TempDir dir;
  // With umask 027 a new file gets 0666 less 027, which is 0640. The umask is restored before any
  // ASSERT can return early from the test.
  mode_t saved = ::umask(027);
  bool written = platform::writeFileAtomically(dir.file("new.txt"), WRITE_NEW);
  ::umask(saved);
  ASSERT_TRUE(written);
  struct stat info;
  ASSERT_EQ(0, ::stat(dir.file("new.txt").c_str(), &info));
  EXPECT_EQ(0640u, info.st_mode & 0777);
}

// Root may open any file for writing, so the refusal is shown as another user: a 0444 file of
// root in a directory everybody may write to.
TEST(AtomicWrite, ReadOnlyTargetIsAFailureEvenInAWritableDirectory) {
  TempDir dir;
  // The directory is opened to everybody, so only the file's own 0444 mode can cause the refusal.
  ASSERT_EQ(0, ::chmod(dir.path().c_str(), 0777));
  dir.write("f.txt", "old");
  ASSERT_EQ(0, ::chmod(dir.file("f.txt").c_str(), 0444));
  bool written;
  // As root, a forked child switches to id 65534 and reports through its exit status. It exits 2
  // if it could not switch, 1 if the write succeeded and 0 if it was refused. _exit keeps the
  // child from running the test program's exit handlers.
  if (::geteuid() == 0) {
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      if (::setresgid(65534, 65534, 65534) != 0 || ::setresuid(65534, 65534, 65534) != 0)
        ::_exit(2);
      ::_exit(platform::writeFileAtomically(dir.file("f.txt"), WRITE_NEW) ? 1 : 0);
    }
    int status = 0;
    ASSERT_EQ(child, ::waitpid(child, &status, 0));
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_NE(2, WEXITSTATUS(status)) << "could not become another user";
    written = WEXITSTATUS(status) == 1;
  } else {
    written = platform::writeFileAtomically(dir.file("f.txt"), WRITE_NEW);
  }
  EXPECT_FALSE(written);
  EXPECT_EQ("old", dir.read("f.txt"));
  EXPECT_EQ(1u, dir.entries().size());
}

// Names of the form target.qmsave- plus 12 characters are removed unless another process holds an
// exclusive flock on them. The locked file is kept, and so are the short suffix and g.txt's file,
// which do not match f.txt's pattern.
TEST(AtomicWrite, NextSaveRemovesTemporariesOfAKilledSaveButNotOfALiveOne) {
  TempDir dir;
  dir.write("f.txt", "old");
  dir.write("f.txt.qmsave-abcdefghij12", "left by a killed save");
  dir.write("f.txt.qmsave-live00000000", "a save still writing");
  dir.write("f.txt.qmsave-short", "not ours");
  dir.write("g.txt.qmsave-abcdefghij12", "another target's");
  int live = ::open(dir.file("f.txt.qmsave-live00000000").c_str(), O_RDONLY);
  ASSERT_GE(live, 0);
  ASSERT_EQ(0, ::flock(live, LOCK_EX));

  ASSERT_TRUE(platform::writeFileAtomically(dir.file("f.txt"), WRITE_NEW));
  ::close(live);
  std::vector<std::string> entries = dir.entries();
  std::sort(entries.begin(), entries.end());
  EXPECT_EQ((std::vector<std::string>{"f.txt", "f.txt.qmsave-live00000000", "f.txt.qmsave-short",
                                      "g.txt.qmsave-abcdefghij12"}),
            entries);
  EXPECT_EQ("new", dir.read("f.txt"));
}

// A link named target.tmp plus the process id points at victim. The save must not write through
// that name, so victim keeps its text.
TEST(AtomicWrite, LinkPlantedAtAnOldStyleTemporaryNameIsNeverWrittenThrough) {
  TempDir dir;
  dir.write("victim", "untouched");
  dir.write("f.txt", "old");
  std::string planted = dir.file("f.txt.tmp" + std::to_string(::getpid()));
  ASSERT_EQ(0, ::symlink(dir.file("victim").c_str(), planted.c_str()));
  ASSERT_TRUE(platform::writeFileAtomically(dir.file("f.txt"), WRITE_NEW));
  EXPECT_EQ("untouched", dir.read("victim"));
  EXPECT_EQ("new", dir.read("f.txt"));
}

TEST(AtomicWrite, LongNameStillGetsATemporaryFile) {
  TempDir dir;
  // A name of MAX_NAME_LENGTH characters still saves, even though the name plus a suffix would be
  // longer, and no temporary remains.
  std::string name(platform::MAX_NAME_LENGTH, 'n');
  ASSERT_TRUE(platform::writeFileAtomically(dir.file(name), WRITE_NEW));
  EXPECT_EQ("new", dir.read(name));
  EXPECT_EQ(1u, dir.entries().size());
}

TEST(ReadWholeFile, ReadsEveryByteUpToTheLimit) {
  TempDir dir;
  // The ten bytes include a NUL, a CR LF and 0xff, in a file whose name has '#'. The explicit
  // length keeps the NUL, and a limit equal to the size is allowed.
  const std::string content("BM\0\r\n\xff tail", 10);
  dir.write("a#b.bmp", content);
  std::string bytes = "old";
  ASSERT_TRUE(platform::readWholeFile(dir.file("a#b.bmp"), bytes, content.size()));
  EXPECT_EQ(content, bytes);
  dir.write("empty", "");
  // An empty file read with limit 0 succeeds and replaces the old contents with nothing.
  ASSERT_TRUE(platform::readWholeFile(dir.file("empty"), bytes, 0));
  EXPECT_EQ("", bytes);
}

// An 11-byte file against a limit of 10, a missing file and a directory all fail and leave bytes
// as it was.
TEST(ReadWholeFile, RefusesTooLargeMissingAndDirectoriesLeavingTheBytes) {
  TempDir dir;
  dir.write("big", std::string(11, 'x'));
  for (const std::string& path : {dir.file("big"), dir.file("missing"), dir.path()}) {
    SCOPED_TRACE(path);
    std::string bytes = "kept";
    EXPECT_FALSE(platform::readWholeFile(path, bytes, 10));
    EXPECT_EQ("kept", bytes);
  }
}

// The bytes are lent under a path without '#', inside a directory only this user may enter. After
// the call both the file and the directory are gone.
TEST(PrivateCopy, LendsTheBytesUnderAPlainNameAndRemovesThem) {
  std::string lent, seen;
  ASSERT_TRUE(platform::withPrivateCopy("bytes#1", [&](const std::string& path) {
    lent = path;
    std::ifstream in(path, std::ios::binary);
    std::getline(in, seen);
    struct stat info;
    ASSERT_EQ(0, ::stat(path.substr(0, path.rfind('/')).c_str(), &info));
    EXPECT_EQ(0700u, info.st_mode & 0777) << "only this user may enter the directory";
  }));
  EXPECT_EQ("bytes#1", seen);
  EXPECT_EQ(std::string::npos, lent.find('#'));
  EXPECT_FALSE(platform::fileExists(lent));
  EXPECT_FALSE(platform::fileExists(lent.substr(0, lent.rfind('/'))));
}

TEST(PrivateCopy, FullDiskLendsNothingAndLeavesNothing) {
  DiskFull full(16);
  ASSERT_TRUE(full.isActive());
  bool used = false;
  // The 16-byte limit stops the 4096-byte copy, so the function is never called.
  EXPECT_FALSE(
      platform::withPrivateCopy(std::string(4096, 'x'), [&](const std::string&) { used = true; }));
  EXPECT_FALSE(used);
}
