// SPDX-License-Identifier: GPL-3.0-or-later
// Writes that either complete or leave the target as it was.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>
#include <string>

#include "AtomicFile.h"
#include "CliTestSupport.h"

namespace {

mode_t ModeOf(const std::string& path) {
    struct stat info {};
    return stat(path.c_str(), &info) == 0 ? info.st_mode & 07777 : 0;
}

bool IsLink(const std::string& path) {
    struct stat info {};
    return lstat(path.c_str(), &info) == 0 && S_ISLNK(info.st_mode);
}

std::string LinkText(const std::string& path) {
    char text[4096];
    const ssize_t length = readlink(path.c_str(), text, sizeof text);
    return length < 0 ? std::string() : std::string(text, static_cast<std::size_t>(length));
}

TEST(WriteFileAtomically, ReplacesTheTargetWithOrdinaryPermissions) {
    ScratchFolder folder;
    const std::string path = folder.File("out.txt");
    std::string error;
    ASSERT_TRUE(WriteFileAtomically(path, "a long first content\n", error)) << error;
    ASSERT_TRUE(WriteFileAtomically(path, "short", error)) << error;
    EXPECT_EQ(ReadFile(path), "short");
    EXPECT_EQ(folder.Entries(), std::vector<std::string>{"out.txt"});
    EXPECT_NE(ModeOf(path) & S_IRGRP, 0u) << "a temporary file's owner-only mode must not survive";

    // A file made private stays private when it is replaced.
    ASSERT_EQ(chmod(path.c_str(), 0600), 0);
    ASSERT_TRUE(WriteFileAtomically(path, "again", error)) << error;
    EXPECT_EQ(ModeOf(path), 0600u);
    EXPECT_EQ(ReadFile(path), "again");
}

// The replacement belongs to whoever wrote it, so a setuid or setgid bit of the
// old file would hand that writer's rights to anyone who runs it.
TEST(WriteFileAtomically, ReplacedFileKeepsOnlyItsPermissionBits) {
    ScratchFolder folder;
    const std::string path = folder.File("tool");
    std::string error;
    for (const mode_t special : {04000, 02000, 06000, 01000}) {
        ASSERT_TRUE(WriteFileAtomically(path, "old", error)) << error;
        ASSERT_EQ(chmod(path.c_str(), special | 0755), 0);
        ASSERT_EQ(ModeOf(path), special | 0755);
        ASSERT_TRUE(WriteFileAtomically(path, "new", error)) << error;
        EXPECT_EQ(ModeOf(path), 0755u) << std::oct << special;
    }
}

TEST(WriteFileAtomically, FailureLeavesNoFileBehind) {
    ScratchFolder folder;
    std::string error;
    // A folder is never replaced.
    ASSERT_EQ(mkdir(folder.File("taken").c_str(), 0755), 0);
    EXPECT_FALSE(WriteFileAtomically(folder.File("taken"), "data", error));
    EXPECT_EQ(error, "is a folder");

    for (const char* path : {"missing/out.txt", "", "out/"}) {
        error.clear();
        EXPECT_FALSE(WriteFileAtomically(path[0] ? folder.File(path) : "", "data", error)) << path;
        EXPECT_FALSE(error.empty()) << path;
    }
    EXPECT_EQ(folder.Entries(), std::vector<std::string>{"taken"});

    // A device that takes no bytes: the write fails and says why.
    OutputFile full;
    ASSERT_TRUE(full.Open("/dev/full", error)) << error;
    EXPECT_FALSE(full.Write("data", error) && full.Commit(error));
    EXPECT_EQ(error, std::strerror(ENOSPC));
}

// The file is opened when the run starts and committed when it ends; in
// between the old content stays readable, and giving up removes the
// temporary file.
TEST(OutputFile, TargetStaysUntilCommitAndAbandoningRemovesTheTemporaryFile) {
    ScratchFolder folder;
    const std::string path = folder.File("run.kst");
    std::string error;
    ASSERT_TRUE(WriteFileAtomically(path, "old", error)) << error;
    {
        OutputFile file;
        ASSERT_TRUE(file.Open(path, error)) << error;
        // Larger than the write buffer, so part of it is already on disk.
        ASSERT_TRUE(file.Write(std::string(200000, 'x'), error)) << error;
        const std::vector<std::string> entries = folder.Entries();
        ASSERT_EQ(entries.size(), 2u);
        EXPECT_EQ(entries[0].rfind(".run.kst.", 0), 0u) << entries[0];
        EXPECT_EQ(ReadFile(path), "old");
    }
    EXPECT_EQ(folder.Entries(), std::vector<std::string>{"run.kst"});
    EXPECT_EQ(ReadFile(path), "old");

    OutputFile file;
    ASSERT_TRUE(file.Open(path, error)) << error;
    for (int i = 0; i < 30000; ++i) ASSERT_TRUE(file.Write("line\r\n", error)) << error;
    ASSERT_TRUE(file.Commit(error)) << error;
    EXPECT_EQ(ReadFile(path).size(), 30000u * 6);
    EXPECT_EQ(folder.Entries(), std::vector<std::string>{"run.kst"});
}

// The temporary name must fit wherever the target's name fits (255 bytes on
// the usual file systems), also when the name ends in multi-byte characters.
TEST(WriteFileAtomically, NamesUpToTheLongestTheFolderAllows) {
    ScratchFolder folder;
    std::string error;
    const std::string twoByteLetters = [] {
        std::string name;
        for (int i = 0; i < 127; ++i) name += "\xC3\xA9";  // é
        return name + "a";
    }();
    for (const std::string& name : {std::string(1, 'a'), std::string(247, 'b'),
                                    std::string(248, 'c'), std::string(255, 'd'), twoByteLetters}) {
        ASSERT_TRUE(WriteFileAtomically(folder.File(name), "data", error))
            << name.size() << " bytes: " << error;
        EXPECT_EQ(ReadFile(folder.File(name)), "data");
        EXPECT_EQ(folder.Entries(), std::vector<std::string>{name});
        ASSERT_EQ(unlink(folder.File(name).c_str()), 0);
    }
    EXPECT_FALSE(WriteFileAtomically(folder.File(std::string(256, 'e')), "data", error));
    EXPECT_EQ(error, std::strerror(ENAMETOOLONG));
    EXPECT_TRUE(folder.Entries().empty());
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
    const std::string linkToLink = folder.File("current.kst");
    ASSERT_EQ(symlink("run.kst", link.c_str()), 0);
    ASSERT_EQ(symlink("latest.kst", linkToLink.c_str()), 0);
    ASSERT_TRUE(WriteFileAtomically(link, "new", error)) << error;
    EXPECT_TRUE(IsLink(link));
    EXPECT_EQ(ReadFile(file), "new");
    ASSERT_TRUE(WriteFileAtomically(linkToLink, "newer", error)) << error;
    EXPECT_TRUE(IsLink(linkToLink));
    EXPECT_TRUE(IsLink(link));
    EXPECT_EQ(ReadFile(file), "newer");

    const std::string pipe = folder.File("pipe");
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    // A reader must be there before a writer may open the pipe without waiting.
    const int reader = open(pipe.c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    EXPECT_TRUE(WriteFileAtomically(pipe, "9 \r\n", error)) << error;
    char received[16] = {};
    const ssize_t got = read(reader, received, sizeof received);
    close(reader);
    EXPECT_EQ(std::string(received, got > 0 ? static_cast<std::size_t>(got) : 0), "9 \r\n");
    struct stat info {};
    ASSERT_EQ(lstat(pipe.c_str(), &info), 0);
    EXPECT_TRUE(S_ISFIFO(info.st_mode));
    EXPECT_EQ(folder.Entries(),
              (std::vector<std::string>{"current.kst", "latest.kst", "pipe", "run.kst"}));
}

// A link that leads to no file is refused rather than followed or replaced:
// the link and whatever it names stay as they were, and no file appears.
TEST(WriteFileAtomically, RefusesLinksThatLeadNowhere) {
    struct Link {
        const char* name;
        const char* pointsTo;
        const char* reason;
    };
    const Link links[] = {
        {"dangling.kst", "missing.kst", "is a symbolic link to a missing file"},
        {"into-missing-folder.kst", "no/such/folder/run.kst",
         "is a symbolic link to a missing file"},
        {"self.kst", "self.kst", "is a symbolic link that loops"},
        {"ping.kst", "pong.kst", "is a symbolic link that loops"},
        {"pong.kst", "ping.kst", "is a symbolic link that loops"},
    };
    ScratchFolder folder;
    for (const Link& link : links) {
        ASSERT_EQ(symlink(link.pointsTo, folder.File(link.name).c_str()), 0);
    }
    const std::vector<std::string> before = folder.Entries();
    for (const Link& link : links) {
        std::string error;
        OutputFile file;
        EXPECT_FALSE(file.Open(folder.File(link.name), error)) << link.name;
        EXPECT_EQ(error, link.reason) << link.name;
        EXPECT_TRUE(IsLink(folder.File(link.name))) << link.name;
        EXPECT_EQ(LinkText(folder.File(link.name)), link.pointsTo);
    }
    EXPECT_EQ(folder.Entries(), before);
}

// Opening a pipe nobody reads used to wait for a reader forever; a socket
// cannot be opened as a file at all. Both are refused when the file is opened.
TEST(OutputFile, PipeWithoutReaderAndSocketAreRefusedAtOnce) {
    ScratchFolder folder;
    std::string error;
    const std::string pipe = folder.File("pipe");
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    OutputFile toPipe;
    EXPECT_FALSE(toPipe.Open(pipe, error));
    EXPECT_EQ(error, "no process is reading the pipe");

    const int listener = socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(listener, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const std::string socketPath = folder.File("socket");
    ASSERT_LT(socketPath.size(), sizeof address.sun_path);
    std::strcpy(address.sun_path, socketPath.c_str());
    ASSERT_EQ(bind(listener, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
    OutputFile toSocket;
    EXPECT_FALSE(toSocket.Open(socketPath, error));
    EXPECT_EQ(error, "is a socket");
    close(listener);
    EXPECT_EQ(folder.Entries(), (std::vector<std::string>{"pipe", "socket"}));
}

TEST(StickyFolderAllowsReplacing, OnlyOwnersAndRootReplaceInAStickyFolder) {
    struct Case {
        mode_t folderMode;
        uid_t folderOwner;
        uid_t fileOwner;
        uid_t user;
        bool allowed;
    };
    const Case cases[] = {
        {0777, 0, 0, 1000, true},       // no sticky bit: the folder's write right decides
        {01777, 0, 0, 1000, false},     // /tmp: root's file, another user
        {01777, 0, 2000, 1000, false},  // /tmp: a third user's file
        {01777, 0, 1000, 1000, true},   // own file
        {01777, 1000, 0, 1000, true},   // own folder
        {01777, 1000, 2000, 0, true},   // root
    };
    for (const Case& c : cases) {
        EXPECT_EQ(StickyFolderAllowsReplacing(c.folderMode, c.folderOwner, c.fileOwner, c.user),
                  c.allowed)
            << std::oct << c.folderMode << std::dec << " folder " << c.folderOwner << " file "
            << c.fileOwner << " user " << c.user;
    }
}

}  // namespace
