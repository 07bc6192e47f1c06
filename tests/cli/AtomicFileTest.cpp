// Writes that either complete or leave the target as it was.
#include <gtest/gtest.h>

#include <sys/stat.h>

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
}

TEST(WriteFileAtomically, FailureLeavesNoFileBehind) {
    ScratchFolder folder;
    std::string error;
    // Renaming over a folder fails after the bytes were written.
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

}  // namespace
