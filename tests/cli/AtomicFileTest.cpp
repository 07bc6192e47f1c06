// Writes that either complete or leave the target as it was.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>

#include "AtomicFile.h"
#include "CliTestSupport.h"

namespace {

TEST(WriteFileAtomically, ReplacesTheTargetWithOrdinaryPermissions) {
    ScratchFolder folder;
    const std::string path = folder.File("out.txt");
    std::string error;
    ASSERT_TRUE(WriteFileAtomically(path, "a long first content\n", error)) << error;
    ASSERT_TRUE(WriteFileAtomically(path, "short", error)) << error;
    EXPECT_EQ(ReadFile(path), "short");
    EXPECT_EQ(folder.Entries(), std::vector<std::string>{"out.txt"});

    struct stat info {};
    ASSERT_EQ(stat(path.c_str(), &info), 0);
    EXPECT_NE(info.st_mode & S_IRGRP, 0u) << "a temporary file's owner-only mode must not survive";

    // A file made private stays private when it is replaced.
    ASSERT_EQ(chmod(path.c_str(), 0600), 0);
    ASSERT_TRUE(WriteFileAtomically(path, "again", error)) << error;
    ASSERT_EQ(stat(path.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    EXPECT_EQ(ReadFile(path), "again");
}

TEST(WriteFileAtomically, FailureLeavesNoFileBehind) {
    ScratchFolder folder;
    std::string error;
    // A folder is never replaced.
    ASSERT_EQ(mkdir(folder.File("taken").c_str(), 0755), 0);
    EXPECT_FALSE(WriteFileAtomically(folder.File("taken"), "data", error));
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(folder.Entries(), std::vector<std::string>{"taken"});

    error.clear();
    EXPECT_FALSE(WriteFileAtomically(folder.File("missing/out.txt"), "data", error));
    EXPECT_FALSE(error.empty());
    EXPECT_FALSE(CanCreateFileBeside(folder.File("missing/out.txt"), error));
    EXPECT_FALSE(CanCreateFileBeside(folder.File("taken"), error));
    EXPECT_TRUE(CanCreateFileBeside(folder.File("new.txt"), error));
    EXPECT_EQ(folder.Entries(), std::vector<std::string>{"taken"});
}

// A link stays a link and a pipe stays a pipe: renaming over either would
// replace the node itself (as root, --save /dev/stdout replaced the system's
// /dev/stdout with a plain file and the reader got nothing).
TEST(WriteFileAtomically, WritesThroughLinksAndIntoPipes) {
    ScratchFolder folder;
    std::string error;
    const std::string file = folder.File("run.kst");
    ASSERT_TRUE(WriteFileAtomically(file, "old", error)) << error;
    const std::string link = folder.File("latest.kst");
    ASSERT_EQ(symlink("run.kst", link.c_str()), 0);
    ASSERT_TRUE(CanCreateFileBeside(link, error)) << error;
    ASSERT_TRUE(WriteFileAtomically(link, "new", error)) << error;
    struct stat info {};
    ASSERT_EQ(lstat(link.c_str(), &info), 0);
    EXPECT_TRUE(S_ISLNK(info.st_mode));
    EXPECT_EQ(ReadFile(file), "new");

    const std::string pipe = folder.File("pipe");
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    // A reader must be there before a writer may open the pipe without waiting.
    const int reader = open(pipe.c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    ASSERT_TRUE(CanCreateFileBeside(pipe, error)) << error;
    EXPECT_TRUE(WriteFileAtomically(pipe, "9 \r\n", error)) << error;
    char received[16] = {};
    const ssize_t got = read(reader, received, sizeof received);
    close(reader);
    EXPECT_EQ(std::string(received, got > 0 ? static_cast<std::size_t>(got) : 0), "9 \r\n");
    ASSERT_EQ(lstat(pipe.c_str(), &info), 0);
    EXPECT_TRUE(S_ISFIFO(info.st_mode));
    EXPECT_EQ(folder.Entries(), (std::vector<std::string>{"latest.kst", "pipe", "run.kst"}));
}

}  // namespace
