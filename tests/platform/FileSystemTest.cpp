// The host translation of program paths, and crash-safe file writing.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "platform/FileSystem.h"
#include "tests/DiskFull.h"
#include "tests/TempDir.h"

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
  EXPECT_EQ("/x.txt", platform::hostPath("C:\\x.txt", "/"));
}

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
  ASSERT_EQ(0, ::chmod(dir.file("f.txt").c_str(), 0640));
  ASSERT_TRUE(platform::writeFileAtomically(dir.file("f.txt"), [](std::ostream& out) {
    out << "new";
    return true;
  }));
  struct stat info;
  ASSERT_EQ(0, ::stat(dir.file("f.txt").c_str(), &info));
  EXPECT_EQ(0640u, info.st_mode & 0777);
}

TEST(ReadWholeFile, ReadsEveryByteUpToTheLimit) {
  TempDir dir;
  const std::string content("BM\0\r\n\xff tail", 10);
  dir.write("a#b.bmp", content);
  std::string bytes = "old";
  ASSERT_TRUE(platform::readWholeFile(dir.file("a#b.bmp"), bytes, content.size()));
  EXPECT_EQ(content, bytes);
  dir.write("empty", "");
  ASSERT_TRUE(platform::readWholeFile(dir.file("empty"), bytes, 0));
  EXPECT_EQ("", bytes);
}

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
  EXPECT_FALSE(
      platform::withPrivateCopy(std::string(4096, 'x'), [&](const std::string&) { used = true; }));
  EXPECT_FALSE(used);
}
