// SPDX-License-Identifier: GPL-3.0-or-later
#include "CliTestSupport.h"

#include <dirent.h>
#include <fcntl.h>
#include <grp.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include <png.h>

#include "Simulation.h"
#include "SimulationSettings.h"

using namespace kestrum;

// Uses TMPDIR when it is set and non-empty, otherwise /tmp. mkdtemp overwrites the six X's in
// place, so it needs a writable, NUL-terminated copy of the pattern. If mkdtemp fails, m_path
// stays empty: the destructor then removes nothing, and File(name) yields "/name".
ScratchFolder::ScratchFolder() {
    const char* base = std::getenv("TMPDIR");
    std::string pattern = std::string(base && *base ? base : "/tmp") + "/kestrum-cli-test.XXXXXX";
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    if (mkdtemp(buffer.data()) != nullptr) m_path = buffer.data();
}

// An empty path means no folder was created. Otherwise the folder and everything in it are removed
// through the shell, and a failing status is ignored.
ScratchFolder::~ScratchFolder() {
    if (m_path.empty()) return;
    const std::string command = "rm -rf '" + m_path + "'";
    if (std::system(command.c_str()) != 0) {
        // Left behind in the temporary folder; nothing else depends on it.
    }
}

// Skips "." and "..". The names are sorted because readdir order is unspecified. A folder that
// cannot be opened also yields an empty list, so an empty result alone does not prove the folder
// exists.
std::vector<std::string> ScratchFolder::Entries() const {
    std::vector<std::string> names;
    if (DIR* dir = opendir(m_path.c_str())) {
        while (const dirent* entry = readdir(dir)) {
            const std::string name = entry->d_name;
            if (name != "." && name != "..") names.push_back(name);
        }
        closedir(dir);
    }
    std::sort(names.begin(), names.end());
    return names;
}

// Returns right after fork without waiting; FinishCli must be called to reap the child and collect
// its output. `words` must stay alive until execv, because argv points into its strings.
CliProcess StartCli(const ScratchFolder& folder, const std::vector<std::string>& arguments,
                    const CliLaunch& launch) {
    CliProcess process;
    // Beside the folder, so that the folder holds only what the tool wrote.
    process.outPath = launch.stdoutPath.empty() ? folder.path() + ".out" : launch.stdoutPath;
    process.errPath = folder.path() + ".err";
    // Only captured output is created, read back and deleted here. A caller-supplied stdout file
    // is left to the caller.
    process.ownsOut = launch.stdoutPath.empty();
    std::vector<std::string> words{KESTRUM_CLI_PATH};
    words.insert(words.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (std::string& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);

    // The child (pid 0) sets itself up and execs. The parent gets the child's pid, or -1 if fork
    // failed.
    process.pid = fork();
    if (process.pid == 0) {
        // Without O_CREAT, a caller's stdoutPath must already exist or the open fails. Captured
        // output is always created fresh and truncated.
        const int outFlags = process.ownsOut        ? O_WRONLY | O_CREAT | O_TRUNC
                             : launch.stdoutAppends ? O_WRONLY | O_APPEND
                                                    : O_WRONLY;
        const int out = open(process.outPath.c_str(), outFlags, 0600);
        const int err = open(process.errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        // Exit code 127 marks any setup failure and also a failed execv, so a test sees 127 when
        // the tool never ran.
        if (out < 0 || err < 0) _exit(127);
        if (launch.newSession && setsid() < 0) _exit(127);
        // The soft and hard limits are equal. Writing past the limit raises SIGXFSZ, which is
        // reset to its default action below.
        if (launch.fileSizeLimit >= 0) {
            const rlimit limit{static_cast<rlim_t>(launch.fileSizeLimit),
                               static_cast<rlim_t>(launch.fileSizeLimit)};
            if (setrlimit(RLIMIT_FSIZE, &limit) != 0) _exit(127);
        }
        if (launch.user >= 0) {
            const auto id = static_cast<uid_t>(launch.user);
            // Supplementary groups and the gid are dropped before the uid, because once the
            // process gives up root it can no longer change its groups.
            if (setgroups(0, nullptr) != 0 || setresgid(id, id, id) != 0 ||
                setresuid(id, id, id) != 0) {
                _exit(127);
            }
        }
        // Whoever ran the tests may have ignored these (a background job does);
        // the tool must start as it would from a terminal.
        for (const int signal : {SIGINT, SIGTERM, SIGHUP, SIGPIPE, SIGXFSZ}) {
            std::signal(signal, SIG_DFL);
        }
        // fork inherits the signal mask and exec keeps it, so the mask is cleared explicitly.
        sigset_t none;
        sigemptyset(&none);
        sigprocmask(SIG_SETMASK, &none, nullptr);
        // Relative paths given to the tool, such as "out.kst", resolve inside the scratch folder.
        if (chdir(folder.path().c_str()) != 0) _exit(127);
        dup2(out, STDOUT_FILENO);
        dup2(err, STDERR_FILENO);
        execv(argv[0], argv.data());
        _exit(127);
    }
    return process;
}

CliResult FinishCli(const CliProcess& process) {
    CliResult result;
    int status = 0;
    // The pid > 0 check skips waitpid after a failed fork, where a pid of -1 would wait for any
    // child. exitCode stays -1 when the tool was killed by a signal, and signal stays 0 when it
    // exited normally.
    if (process.pid > 0 && waitpid(process.pid, &status, 0) == process.pid) {
        if (WIFEXITED(status)) result.exitCode = WEXITSTATUS(status);
        if (WIFSIGNALED(status)) result.signal = WTERMSIG(status);
    }
    if (process.ownsOut) {
        result.out = ReadFile(process.outPath);
        unlink(process.outPath.c_str());
    }
    result.err = ReadFile(process.errPath);
    unlink(process.errPath.c_str());
    return result;
}

CliResult RunCli(const ScratchFolder& folder, const std::vector<std::string>& arguments,
                 const CliLaunch& launch) {
    return FinishCli(StartCli(folder, arguments, launch));
}

// Reads the whole file as raw bytes. A file that cannot be opened yields an empty string.
std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

bool FileExists(const std::string& path) {
    return access(path.c_str(), F_OK) == 0;
}

OracleRun RunInProcess(Simulation& sim, long long seed, int charges, int maxLevels, bool relax) {
    // Fixing the clock at `seed` reproduces the random start the tool makes for the same --seed.
    // Settings are re-applied only when `charges` differs from New's count.
    sim.clockSeconds = [seed] { return seed; };
    ApplyNewSimulationSettings(sim);
    if (charges != NewElectronCount) ApplySettings(sim, NewSimulationSettings(charges));

    OracleRun run;
    int levels = 0;
    // Cleared first so that the loop starts even if an earlier run left the flag set. A maxLevels
    // of 0 skips annealing entirely.
    sim.annealStopped = 0;
    while (!sim.annealStopped && levels < maxLevels) {
        sim.AnnealStep();
        ++levels;
        // Each level adds one notebook row of temperature, energy and step size, recorded after
        // its AnnealStep.
        run.notebook.push_back({sim.GetTemperature(), sim.GetEnergy(), sim.GetStepSize()});
    }
    // Relaxation has no step cap here; it runs until the simulation sets relaxStopped.
    if (relax) {
        sim.relaxStopped = 0;
        while (!sim.relaxStopped) sim.RelaxStep();
    }
    return run;
}

unsigned RgbImage::Pixel(int x, int y) const {
    // Each pixel takes 3 bytes, one row after another. For example, width 4 and (x 1, y 2) start
    // at 3·(2·4+1) = 27.
    const std::size_t at = 3 * (static_cast<std::size_t>(y) * width + x);
    return (static_cast<unsigned>(rgb[at]) << 16) | (static_cast<unsigned>(rgb[at + 1]) << 8) |
           rgb[at + 2];
}

RgbImage ReadPng(const std::string& path) {
    RgbImage image;
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&png, path.c_str())) return image;
    // Asks libpng to convert the file to 8-bit RGB. PNG_IMAGE_SIZE then sizes the buffer for that
    // format, and a row stride of 0 means tightly packed rows.
    png.format = PNG_FORMAT_RGB;
    std::vector<unsigned char> pixels(PNG_IMAGE_SIZE(png));
    if (!png_image_finish_read(&png, nullptr, pixels.data(), 0, nullptr)) {
        png_image_free(&png);
        return image;
    }
    // Width and height are set only after a successful decode, so a width of 0 signals failure.
    image.width = static_cast<int>(png.width);
    image.height = static_cast<int>(png.height);
    image.rgb = std::move(pixels);
    return image;
}
