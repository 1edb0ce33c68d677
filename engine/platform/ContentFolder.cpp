#include "engine/platform/ContentFolder.h"

#include <cstdlib>
#include <filesystem>

// Set by the build: the installed data folder relative to the installed executables' folder
// ("../share/mossgrove"), and the source tree's content folder.
#ifndef MOSSGROVE_INSTALLED_CONTENT_DIR
#define MOSSGROVE_INSTALLED_CONTENT_DIR "../share/mossgrove"
#endif
#ifndef MOSSGROVE_SOURCE_CONTENT_DIR
#define MOSSGROVE_SOURCE_CONTENT_DIR "content"
#endif

namespace engine {

namespace fs = std::filesystem;

std::string ContentFolder::ExecutableFolder() {
    std::error_code ec;
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    return ec ? std::string() : exe.parent_path().string();
}

std::string ContentFolder::InstalledFor(const std::string& exeFolder) {
    return (fs::path(exeFolder) / MOSSGROVE_INSTALLED_CONTENT_DIR).lexically_normal().string();
}

std::string ContentFolder::SourceTree() {
    return MOSSGROVE_SOURCE_CONTENT_DIR;
}

std::string ContentFolder::Find() {
    if (const char* env = std::getenv("MOSSGROVE_CONTENT_DIR"); env && *env) return env;
    // The executable does not move while it runs: look once.
    static const std::string installed = [] {
        const std::string exe = ExecutableFolder();
        if (exe.empty()) return std::string();
        std::string dir = InstalledFor(exe);
        std::error_code ec;
        return fs::is_directory(dir, ec) ? dir : std::string();
    }();
    return installed.empty() ? SourceTree() : installed;
}

}  // namespace engine
