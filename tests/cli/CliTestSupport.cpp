#include "CliTestSupport.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include <png.h>

#include "Simulation.h"
#include "SimulationSettings.h"

ScratchFolder::ScratchFolder() {
    const char* base = std::getenv("TMPDIR");
    std::string pattern = std::string(base && *base ? base : "/tmp") + "/kestrum-cli-test.XXXXXX";
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    if (mkdtemp(buffer.data()) != nullptr) m_path = buffer.data();
}

ScratchFolder::~ScratchFolder() {
    if (m_path.empty()) return;
    const std::string command = "rm -rf '" + m_path + "'";
    if (std::system(command.c_str()) != 0) {
        // Left behind in the temporary folder; nothing else depends on it.
    }
}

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

CliResult RunCli(const ScratchFolder& folder, const std::vector<std::string>& arguments) {
    // Beside the folder, so that the folder holds only what the tool wrote.
    const std::string outPath = folder.path() + ".out";
    const std::string errPath = folder.path() + ".err";
    std::vector<std::string> words{KESTRUM_CLI_PATH};
    words.insert(words.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (std::string& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);

    CliResult result;
    const pid_t child = fork();
    if (child == 0) {
        const int out = open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        const int err = open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        if (out < 0 || err < 0 || chdir(folder.path().c_str()) != 0) _exit(127);
        dup2(out, STDOUT_FILENO);
        dup2(err, STDERR_FILENO);
        execv(argv[0], argv.data());
        _exit(127);
    }
    int status = 0;
    if (child > 0 && waitpid(child, &status, 0) == child && WIFEXITED(status)) {
        result.exitCode = WEXITSTATUS(status);
    }
    result.out = ReadFile(outPath);
    result.err = ReadFile(errPath);
    unlink(outPath.c_str());
    unlink(errPath.c_str());
    return result;
}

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
    sim.clockSeconds = [seed] { return seed; };
    ApplyNewSimulationSettings(sim);
    if (charges != NewElectronCount) ApplySettings(sim, NewSimulationSettings(charges));

    OracleRun run;
    int levels = 0;
    sim.annealStopped = 0;
    while (!sim.annealStopped && levels < maxLevels) {
        sim.AnnealStep();
        ++levels;
        run.notebook.push_back({sim.GetTemperature(), sim.GetEnergy(), sim.GetStepSize()});
    }
    if (relax) {
        sim.relaxStopped = 0;
        while (!sim.relaxStopped) sim.RelaxStep();
    }
    return run;
}

unsigned RgbImage::Pixel(int x, int y) const {
    const std::size_t at = 3 * (static_cast<std::size_t>(y) * width + x);
    return (static_cast<unsigned>(rgb[at]) << 16) | (static_cast<unsigned>(rgb[at + 1]) << 8) |
           rgb[at + 2];
}

RgbImage ReadPng(const std::string& path) {
    RgbImage image;
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&png, path.c_str())) return image;
    png.format = PNG_FORMAT_RGB;
    std::vector<unsigned char> pixels(PNG_IMAGE_SIZE(png));
    if (!png_image_finish_read(&png, nullptr, pixels.data(), 0, nullptr)) {
        png_image_free(&png);
        return image;
    }
    image.width = static_cast<int>(png.width);
    image.height = static_cast<int>(png.height);
    image.rgb = std::move(pixels);
    return image;
}
