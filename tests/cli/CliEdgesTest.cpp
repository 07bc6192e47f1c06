// SPDX-License-Identifier: GPL-3.0-or-later
// The tool at the edges of its output: standard output that cannot be
// written, signals and size limits in the middle of a write, outputs that
// cannot be opened, and hostile text in what a refusal echoes.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <functional>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "CliTestSupport.h"

using namespace kestrum;

namespace {

bool Contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

// A run of a few seconds: an output refused before the run leaves stdout
// empty, one refused only after it shows the summary.
std::vector<std::string> LongRunWith(const std::vector<std::string>& more,
                                     const char* levels = "300000") {
    std::vector<std::string> arguments{"--seed",       "1",    "--no-auto-cooling",
                                       "--max-levels", levels, "--quiet"};
    arguments.insert(arguments.end(), more.begin(), more.end());
    return arguments;
}

long SizeOf(const std::string& path) {
    struct stat info {};
    return stat(path.c_str(), &info) == 0 ? static_cast<long>(info.st_size) : -1;
}

TEST(CliEdges, FailedWriteToStandardOutputExitsOne) {
    ScratchFolder folder;
    CliLaunch toFullDevice;
    toFullDevice.stdoutPath = "/dev/full";
    for (const std::vector<std::string>& arguments :
         {std::vector<std::string>{"--seed", "1", "--json", "--quiet"},
          std::vector<std::string>{"--seed", "1", "--save", "s.kst", "--quiet"},
          std::vector<std::string>{"--help"}, std::vector<std::string>{"--version"}}) {
        const CliResult result = RunCli(folder, arguments, toFullDevice);
        EXPECT_EQ(result.exitCode, 1) << arguments[0];
        EXPECT_EQ(result.err, std::string("kestrum-cli: cannot write to standard output: ") +
                                  std::strerror(ENOSPC) + "\n");
    }
    // The files were written; only the summary was lost, and that is reported.
    EXPECT_EQ(folder.Entries(), std::vector<std::string>{"s.kst"});
}

// The notebook reaches its temporary file while the levels run (nothing of
// them is held back in memory), and a signal that can be caught removes every
// temporary file before the tool ends by that signal.
TEST(CliEdges, NotebookStreamsAsLevelsRunAndASignalRemovesTheTemporaryFiles) {
    for (const int signal : {SIGTERM, SIGINT, SIGHUP}) {
        ScratchFolder folder;
        // Minutes long, though two charges make the levels cheap (also in the
        // sanitizer build); the signal comes long before the end.
        const CliProcess process =
            StartCli(folder, LongRunWith({"--charges", "2", "--notebook", "nb.txt", "--save",
                                          "s.kst", "--field-png", "f.png"},
                                         "100000000"));
        // Two write blocks' worth of lines, far short of the end of the run.
        constexpr long kStreamed = 128 * 1024;
        bool streamed = false;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(120);
        while (!streamed && std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            for (const std::string& name : folder.Entries()) {
                if (name.rfind(".nb.txt.", 0) == 0 && SizeOf(folder.File(name)) >= kStreamed) {
                    streamed = true;
                }
            }
        }
        EXPECT_EQ(folder.Entries().size(), 3u) << "one temporary file per output";
        kill(process.pid, signal);
        const CliResult result = FinishCli(process);
        EXPECT_TRUE(streamed) << "signal " << signal;
        EXPECT_EQ(result.signal, signal);
        EXPECT_EQ(result.out, "");
        EXPECT_TRUE(folder.Entries().empty()) << "signal " << signal;
    }
}

// Past the file-size limit the write fails (instead of SIGXFSZ ending the
// tool and leaving the temporary file); the outputs that fit are written.
TEST(CliEdges, WritePastTheFileSizeLimitFailsWithExitOne) {
    ScratchFolder folder;
    CliLaunch limited;
    limited.fileSizeLimit = 4096;
    const CliResult result = RunCli(folder,
                                    {"--seed", "1", "--no-auto-cooling", "--max-levels", "1000",
                                     "--notebook", "nb.txt", "--save", "s.kst", "--quiet"},
                                    limited);
    EXPECT_EQ(result.signal, 0);
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_EQ(result.err, std::string("kestrum-cli: --notebook: cannot write \"nb.txt\": ") +
                              std::strerror(EFBIG) + "\n");
    EXPECT_TRUE(Contains(result.out, "levels: 1000\n"));
    EXPECT_EQ(folder.Entries(), std::vector<std::string>{"s.kst"});
}

// Waits at most `seconds` for the tool to end; one still running then is
// killed, which the result shows as SIGKILL.
CliResult FinishWithin(const CliProcess& process, int seconds) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    while (std::chrono::steady_clock::now() < deadline) {
        siginfo_t ended{};
        if (waitid(P_PID, static_cast<id_t>(process.pid), &ended, WEXITED | WNOHANG | WNOWAIT) ==
                0 &&
            ended.si_pid == process.pid)
            return FinishCli(process);
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    kill(process.pid, SIGKILL);
    return FinishCli(process);
}

// A notebook whose writes fail in the middle of a run of minutes stops the
// run at once: it used to go on to the end with nothing reaching the file.
// Neither output is written (the run they would describe was cut short).
TEST(CliEdges, FirstFailedNotebookWriteStopsTheRun) {
    const std::vector<std::string> run =
        LongRunWith({"--anneal", "--notebook", "nb", "--save", "s.kst"}, "100000000");
    const auto withNotebookAt = [&run](const std::string& path) {
        std::vector<std::string> arguments = run;
        arguments[arguments.size() - 3] = path;
        return arguments;
    };
    const std::string stoppedBecause = "; the run stopped at annealing level ";

    {
        // As `--notebook /dev/stdout | head -c 100`: the reader goes after 100 bytes.
        ScratchFolder folder;
        const std::string pipe = folder.path() + ".pipe";
        ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
        const int reader = open(pipe.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        ASSERT_GE(reader, 0);
        CliLaunch intoPipe;
        intoPipe.stdoutPath = pipe;
        const CliProcess process = StartCli(folder, withNotebookAt("/dev/stdout"), intoPipe);
        // Read without waiting: 0 bytes until the tool has the pipe open, then its first bytes.
        char head[100];
        std::size_t got = 0;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (got < sizeof head && std::chrono::steady_clock::now() < deadline) {
            const ssize_t n = read(reader, head + got, sizeof head - got);
            if (n > 0)
                got += static_cast<std::size_t>(n);
            else
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        close(reader);
        const CliResult result = FinishWithin(process, 60);
        unlink(pipe.c_str());
        EXPECT_EQ(got, sizeof head);
        EXPECT_EQ(result.signal, 0) << "still running a minute after the reader went";
        EXPECT_EQ(result.exitCode, 1);
        const std::string expected =
            std::string("kestrum-cli: --notebook: cannot write \"/dev/stdout\": ") +
            std::strerror(EPIPE) + stoppedBecause;
        EXPECT_EQ(result.err.rfind(expected, 0), 0u) << result.err;
        EXPECT_TRUE(folder.Entries().empty());
    }
    {
        // A file-size limit reached by the notebook's first block of lines.
        ScratchFolder folder;
        CliLaunch limited;
        limited.fileSizeLimit = 4096;
        const CliResult result =
            FinishWithin(StartCli(folder, withNotebookAt("nb.txt"), limited), 60);
        EXPECT_EQ(result.signal, 0) << "still running a minute after the write failed";
        EXPECT_EQ(result.exitCode, 1);
        const std::string expected =
            std::string("kestrum-cli: --notebook: cannot write \"nb.txt\": ") +
            std::strerror(EFBIG) + stoppedBecause;
        EXPECT_EQ(result.err.rfind(expected, 0), 0u) << result.err;
        EXPECT_EQ(result.out, "");
        EXPECT_TRUE(folder.Entries().empty());
    }
}

// Two outputs that name one file would leave only the one written last; they
// are refused before the run, by device and inode where the file exists and
// by the path with "." and ".." resolved where it does not.
TEST(CliEdges, TwoOutputsNamingTheSameFileAreRefused) {
    struct Case {
        const char* what;
        std::vector<std::string> outputs;
    };
    const Case cases[] = {
        {"a new file twice", {"--save", "same.out", "--notebook", "same.out"}},
        {"a new file by two spellings", {"--save", "sub/../new.out", "--plot", "./new.out"}},
        {"an existing file by two spellings", {"--save", "old.out", "--plot", "sub/../old.out"}},
        {"a link and its file", {"--notebook", "link.out", "--plot", "old.out"}},
        {"two hard links", {"--save", "hard.out", "--notebook", "old.out"}},
        {"a file through /proc", {"--save", "old.out", "--plot", "/proc/self/cwd/old.out"}},
    };
    ScratchFolder folder;
    ASSERT_EQ(mkdir(folder.File("sub").c_str(), 0755), 0);
    {
        std::FILE* file = std::fopen(folder.File("old.out").c_str(), "w");
        ASSERT_NE(file, nullptr);
        std::fputs("old", file);
        std::fclose(file);
    }
    ASSERT_EQ(symlink("old.out", folder.File("link.out").c_str()), 0);
    ASSERT_EQ(link(folder.File("old.out").c_str(), folder.File("hard.out").c_str()), 0);
    const std::vector<std::string> before = folder.Entries();
    for (const Case& c : cases) {
        std::vector<std::string> arguments{"--seed", "1", "--anneal", "--max-levels", "3"};
        arguments.insert(arguments.end(), c.outputs.begin(), c.outputs.end());
        const CliResult result = RunCli(folder, arguments);
        EXPECT_EQ(result.exitCode, 2) << c.what;
        EXPECT_EQ(result.out, "") << c.what;
        EXPECT_TRUE(Contains(result.err, " name the same file")) << c.what << ": " << result.err;
        EXPECT_EQ(result.err.find('\n'), result.err.size() - 1) << result.err;
        EXPECT_EQ(folder.Entries(), before) << c.what;
        EXPECT_EQ(ReadFile(folder.File("old.out")), "old") << c.what;
    }
    // Different files, and one pipe or device given twice, are written as before.
    const CliResult apart =
        RunCli(folder, {"--seed", "1", "--anneal", "--max-levels", "3", "--save", "sub/old.out",
                        "--notebook", "/dev/null", "--plot", "/dev/null", "--quiet"});
    EXPECT_EQ(apart.exitCode, 0) << apart.err;
    EXPECT_EQ(ReadFile(folder.File("sub/old.out")).substr(0, 4), "9 \r\n");
}

// The reason is the system's for the call that failed, with what that call
// was: a file that exists in a folder where no file can be made is not
// "No such file or directory" by itself.
TEST(CliEdges, FailedWriteNamesTheOperationThatFailed) {
    ScratchFolder folder;
    struct Case {
        std::vector<std::string> arguments;
        std::string message;
    };
    const Case cases[] = {
        {{"--anneal", "--max-levels", "3", "--plot", "/proc/version"},
         std::string("kestrum-cli: --plot: cannot write \"/proc/version\": cannot create a file "
                     "in the folder \"/proc\": ") +
             std::strerror(ENOENT) + "\n"},
        {{"--save", "no/such/run.kst"},
         std::string("kestrum-cli: --save: cannot write \"no/such/run.kst\": cannot open the "
                     "folder \"no/such\": ") +
             std::strerror(ENOENT) + "\n"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> arguments{"--seed", "1", "--quiet"};
        arguments.insert(arguments.end(), c.arguments.begin(), c.arguments.end());
        const CliResult result = RunCli(folder, arguments);
        EXPECT_EQ(result.exitCode, 1);
        EXPECT_EQ(result.err, c.message);
    }
    EXPECT_TRUE(folder.Entries().empty());
}

// An output that names the very file standard output (or standard error) goes
// to is written through that descriptor, as into a pipe: the file then holds
// the output followed by the summary (or among the progress lines). It used to
// replace the file, so the summary went to the old, unlinked one and was lost.
TEST(CliEdges, OutputToTheFileStandardOutputGoesToKeepsTheSummary) {
    struct Case {
        const char* what;
        // The path --save names, in the folder where stdout's file is "out.txt".
        const char* savePath;
        bool appends;
    };
    const Case cases[] = {
        {"--save /dev/stdout > out.txt", "/dev/stdout", false},
        {"--save out.txt > out.txt", "out.txt", false},
        {"--save /dev/stdout >> out.txt", "/dev/stdout", true},
        {"--save /proc/self/fd/1 > out.txt", "/proc/self/fd/1", false},
    };
    ScratchFolder reference;
    ASSERT_EQ(RunCli(reference, {"--seed", "1", "--save", "s.kst"}).exitCode, 0);
    const std::string saved = ReadFile(reference.File("s.kst"));
    ASSERT_FALSE(saved.empty());
    for (const Case& c : cases) {
        ScratchFolder folder;
        const std::string earlier = c.appends ? "an earlier run\n" : "";
        const std::string out = folder.File("out.txt");
        {
            std::FILE* file = std::fopen(out.c_str(), "w");
            ASSERT_NE(file, nullptr);
            std::fputs(earlier.c_str(), file);
            std::fclose(file);
        }
        CliLaunch launch;
        launch.stdoutPath = out;
        launch.stdoutAppends = c.appends;
        const CliResult result = RunCli(folder, {"--seed", "1", "--save", c.savePath}, launch);
        EXPECT_EQ(result.exitCode, 0) << c.what << ": " << result.err;
        const std::string bytes = ReadFile(out);
        const std::size_t fileEnd = earlier.size() + saved.size();
        EXPECT_EQ(bytes.substr(0, fileEnd), earlier + saved) << c.what;
        const std::string after = bytes.size() > fileEnd ? bytes.substr(fileEnd) : std::string();
        EXPECT_TRUE(Contains(after, "charges: 9\nseed: 1\n")) << c.what << ":\n" << bytes;
        EXPECT_EQ(folder.Entries(), std::vector<std::string>{"out.txt"}) << c.what;
    }

    // The notebook into the file standard error goes to: among the progress lines.
    ScratchFolder folder;
    const CliResult result = RunCli(
        folder, {"--seed", "1", "--anneal", "--max-levels", "3", "--notebook", "/dev/stderr"});
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_TRUE(Contains(result.err, "annealing level 1 ")) << result.err;
    EXPECT_TRUE(Contains(result.err, NotebookHeaderLine())) << result.err;
    EXPECT_TRUE(Contains(result.err, "\r\n3\t")) << result.err;
    EXPECT_TRUE(Contains(result.out, "levels: 3\n"));
}

struct UnopenableOutput {
    const char* what;
    // Makes the output in the folder and returns the path to give --save.
    std::function<std::string(const ScratchFolder&)> make;
    std::string reason;
    bool newSession = false;
};

void PrintTo(const UnopenableOutput& output, std::ostream* out) {
    *out << output.what;
}

class CliUnopenableOutput : public ::testing::TestWithParam<UnopenableOutput> {};

// Each of these used to pass the check before the run and fail only when the
// run was over (or wait for ever, or be replaced by a plain file).
TEST_P(CliUnopenableOutput, IsRefusedBeforeTheRunAndLeftAsItWas) {
    const UnopenableOutput& output = GetParam();
    ScratchFolder folder;
    const std::string path = output.make(folder);
    const std::vector<std::string> before = folder.Entries();
    CliLaunch launch;
    launch.newSession = output.newSession;
    const CliResult result = RunCli(folder, LongRunWith({"--save", path}), launch);
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_EQ(result.out, "") << "the run must not start";
    EXPECT_EQ(result.err,
              "kestrum-cli: --save: cannot write \"" + path + "\": " + output.reason + "\n");
    EXPECT_EQ(folder.Entries(), before);
}

std::string MakeFifo(const ScratchFolder& folder) {
    if (mkfifo(folder.File("pipe").c_str(), 0600) != 0) return "mkfifo failed";
    return "pipe";
}

std::string MakeSocket(const ScratchFolder& folder) {
    const int listener = socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, folder.File("socket").c_str(), sizeof address.sun_path - 1);
    bind(listener, reinterpret_cast<const sockaddr*>(&address), sizeof address);
    close(listener);
    return "socket";
}

std::string MakeLink(const ScratchFolder& folder, const char* name, const char* target) {
    if (symlink(target, folder.File(name).c_str()) != 0) return "symlink failed";
    return name;
}

INSTANTIATE_TEST_SUITE_P(
    Outputs, CliUnopenableOutput,
    ::testing::Values(
        UnopenableOutput{"pipe without a reader", MakeFifo, "no process is reading the pipe"},
        UnopenableOutput{"socket", MakeSocket, "is a socket"},
        UnopenableOutput{"terminal of a process without one",
                         [](const ScratchFolder&) { return std::string("/dev/tty"); },
                         std::strerror(ENXIO), true},
        UnopenableOutput{"dangling link",
                         [](const ScratchFolder& f) { return MakeLink(f, "a.kst", "gone.kst"); },
                         "is a symbolic link to a missing file"},
        UnopenableOutput{"looping link",
                         [](const ScratchFolder& f) {
                             MakeLink(f, "b.kst", "a.kst");
                             return MakeLink(f, "a.kst", "b.kst");
                         },
                         "is a symbolic link that loops"}),
    [](const ::testing::TestParamInfo<UnopenableOutput>& param) {
        std::string name;
        for (const char* c = param.param.what; *c; ++c) {
            if (std::isalnum(static_cast<unsigned char>(*c))) name += *c;
        }
        return name;
    });

// In a folder with the sticky bit (/tmp), a file of another user cannot be
// renamed over; that is known before the run. Needs root to make the setting.
TEST(CliEdges, AnotherUsersFileInAStickyFolderIsRefusedBeforeTheRun) {
    if (geteuid() != 0) GTEST_SKIP() << "needs root to run the tool as another user";
    ScratchFolder folder;
    ASSERT_EQ(chmod(folder.path().c_str(), 0755), 0);
    const std::string shared = folder.File("shared");
    ASSERT_EQ(mkdir(shared.c_str(), 0755), 0);
    ASSERT_EQ(chmod(shared.c_str(), 01777), 0);
    const std::string rootsFile = shared + "/root.kst";
    {
        FILE* file = std::fopen(rootsFile.c_str(), "w");
        ASSERT_NE(file, nullptr);
        std::fputs("root's\n", file);
        std::fclose(file);
    }
    CliLaunch asNobody;
    asNobody.user = 65534;
    const CliResult refused = RunCli(folder, LongRunWith({"--save", "shared/root.kst"}), asNobody);
    EXPECT_EQ(refused.exitCode, 1);
    EXPECT_EQ(refused.out, "");
    EXPECT_TRUE(Contains(refused.err, "belongs to another user")) << refused.err;
    EXPECT_EQ(ReadFile(rootsFile), "root's\n");

    // The user's own file in the same folder is replaced as usual.
    for (int run = 0; run < 2; ++run) {
        const CliResult own =
            RunCli(folder, {"--seed", "1", "--save", "shared/own.kst", "--quiet"}, asNobody);
        EXPECT_EQ(own.exitCode, 0) << own.err;
    }
    EXPECT_EQ(ReadFile(shared + "/own.kst").substr(0, 4), "9 \r\n");
}

struct HostileText {
    std::vector<std::string> arguments;
    // How the hostile part must appear in the message.
    std::string shown;
};

void PrintTo(const HostileText& hostile, std::ostream* out) {
    *out << hostile.shown;
}

class CliHostileText : public ::testing::TestWithParam<HostileText> {};

// A newline would split a refusal over two lines and an escape sequence would
// reach the terminal: every message is one line of printable text.
TEST_P(CliHostileText, IsEchoedEscapedOnOneLine) {
    ScratchFolder folder;
    const CliResult result = RunCli(folder, GetParam().arguments);
    EXPECT_NE(result.exitCode, 0);
    ASSERT_FALSE(result.err.empty());
    EXPECT_EQ(result.err.find('\n'), result.err.size() - 1) << result.err;
    for (const char c : result.err.substr(0, result.err.size() - 1)) {
        const auto byte = static_cast<unsigned char>(c);
        EXPECT_TRUE(byte >= 0x20 && byte != 0x7F) << "control byte " << int{byte};
    }
    EXPECT_TRUE(Contains(result.err, GetParam().shown)) << result.err;
}

INSTANTIATE_TEST_SUITE_P(
    Messages, CliHostileText,
    ::testing::Values(HostileText{{"--charges", "12\n\x1b[31mred"}, R"("12\n\x1B[31mred")"},
                      HostileText{{"--bogus\x1b]0;title\a"}, R"("--bogus\x1B]0;title\x07")"},
                      HostileText{{"--palette", "earth\r\tx\x7f"}, R"("earth\r\tx\x7F")"},
                      HostileText{{"--method",
                                   "\xc2\x9b"
                                   "31m"},
                                  R"("\xC2\x9B31m")"},
                      HostileText{{"--method", "bad\xff\xfe"}, R"("bad\xFF\xFE")"},
                      HostileText{{"--method", "caf\xc3\xa9 \"quoted\" back\\slash"},
                                  "\"caf\xc3\xa9 \\\"quoted\\\" back\\\\slash\""},
                      HostileText{{"--seed", "1", "--save", "no/such\nfolder.kst", "--quiet"},
                                  R"("no/such\nfolder.kst")"},
                      // Format characters and separators that reorder or break the line.
                      HostileText{{"--palette", "earth\xE2\x80\xAE\xE2\x80\xA8\xE2\x81\xA6x"},
                                  R"("earth\u{202E}\u{2028}\u{2066}x")"},
                      HostileText{{"--seed", "1", "--save", "no/\xE2\x80\xAEtsk.kst", "--quiet"},
                                  R"("no/\u{202E}tsk.kst")"}));

// A value that names an option is a forgotten value, not a file name; the
// name is still usable through "=" or after "--".
TEST(CliEdges, OptionNameAsAValueIsRefusedUnlessMarked) {
    ScratchFolder folder;
    const CliResult refused = RunCli(folder, {"--seed", "1", "--save", "--anneal"});
    EXPECT_EQ(refused.exitCode, 2);
    EXPECT_EQ(refused.err,
              "kestrum-cli: --save needs a value: a file name (got the option \"--anneal\"; write "
              "--save=\"--anneal\" if that is the value)\n");
    EXPECT_TRUE(folder.Entries().empty());

    for (const std::vector<std::string>& marked :
         {std::vector<std::string>{"--save=--anneal"},
          std::vector<std::string>{"--save", "--", "--anneal"}}) {
        std::vector<std::string> arguments{"--seed", "1", "--quiet"};
        arguments.insert(arguments.end(), marked.begin(), marked.end());
        const CliResult result = RunCli(folder, arguments);
        EXPECT_EQ(result.exitCode, 0) << result.err;
        EXPECT_TRUE(Contains(result.out, "levels: 0\n")) << "--anneal must not have been run";
        EXPECT_EQ(folder.Entries(), std::vector<std::string>{"--anneal"});
        ASSERT_EQ(unlink(folder.File("--anneal").c_str()), 0);
    }

    // A negative number is a value, refused only for its range.
    const CliResult negative = RunCli(folder, {"--walls", "-1,2,3,4"});
    EXPECT_EQ(negative.exitCode, 2);
    EXPECT_TRUE(Contains(negative.err, "--walls must be")) << negative.err;
}

}  // namespace
