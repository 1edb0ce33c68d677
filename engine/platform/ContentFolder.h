#pragma once
#include <string>

namespace engine {

// Where the read-only data files (data assets, texts) are, the first of:
//   $MOSSGROVE_CONTENT_DIR;
//   the installed folder, found from the executable's own place (<prefix>/share/mossgrove for
//   <prefix>/bin/mossgrove), so an installed copy works wherever the prefix is, and moved;
//   the source tree's content/ folder the build was made from (running from the build tree).
struct ContentFolder {
    static std::string Find();
    // The folder of the running executable; empty when it cannot be told.
    static std::string ExecutableFolder();
    // The installed folder for an executable in `exeFolder`, whether it exists or not.
    static std::string InstalledFor(const std::string& exeFolder);
    // The built-in last resort.
    static std::string SourceTree();
};

}  // namespace engine
