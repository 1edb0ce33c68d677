#include "game/data/save/DataFolderLock.h"

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/platform/AtomicFile.h"

#include <signal.h>
#include <unistd.h>

namespace Mossgrove::Data::Save {

namespace fs = std::filesystem;

namespace {

long OwnPid() {
    return static_cast<long>(::getpid());
}

// The program's name as the system lists it (Linux: /proc/<pid>/comm); empty where there is none.
std::string ProgramName(const std::string& pid) {
    std::ifstream in("/proc/" + pid + "/comm");
    std::string name;
    std::getline(in, name);
    return name;
}

bool Running(long pid, const std::string& program) {
    if (pid <= 0) return false;
    if (::kill(static_cast<pid_t>(pid), 0) != 0 && errno != EPERM) return false;
    // The id can have been given to another program since the holder died.
    const std::string now = ProgramName(std::to_string(pid));
    return now.empty() || program.empty() || now == program;
}

}  // namespace

std::string DataFolderLock::PathIn(const std::string& folder) {
    return (fs::path(folder) / FILE_NAME).string();
}

std::optional<long> DataFolderLock::Holder(const std::string& folder) {
    std::ifstream in(PathIn(folder));
    if (!in) return std::nullopt;
    // "<pid> <program>": anything else is not a lock this game wrote.
    std::string line;
    std::getline(in, line);
    std::istringstream fields(line);
    long pid = 0;
    std::string program;
    if (!(fields >> pid)) return std::nullopt;
    std::getline(fields >> std::ws, program);
    if (!Running(pid, program)) return std::nullopt;
    return pid;
}

bool DataFolderLock::Acquire(const std::string& folder, std::string* why) {
    Release();
    if (std::optional<long> other = Holder(folder); other && *other != OwnPid()) {
        if (why) *why = "process " + std::to_string(*other) + " holds " + PathIn(folder);
        return false;
    }
    const std::string path = PathIn(folder);
    std::string error;
    if (!engine::WriteFileAtomically(path, std::to_string(OwnPid()) + " " + ProgramName("self") + "\n",
                                     &error)) {
        if (why) *why = error;
        return false;
    }
    path_ = path;
    return true;
}

void DataFolderLock::Release() {
    if (path_.empty()) return;
    // Only this process's own lock: another game may have taken over a folder it thought stale.
    if (std::optional<long> holder = Holder(fs::path(path_).parent_path().string()); holder == OwnPid()) {
        std::error_code ec;
        fs::remove(path_, ec);
    }
    path_.clear();
}

}  // namespace Mossgrove::Data::Save
