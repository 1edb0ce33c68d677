#pragma once
#include <string>

#include "game/data/ContentNode.h"

namespace Mossgrove::Data {

// Finds and reads the data assets' JSON files. The folder is the one set at start-up
// (SetContentDir, e.g. from a command-line option), else engine::ContentFolder::Find():
// $MOSSGROVE_CONTENT_DIR, the installed folder beside the executable, or the source tree's.
class ContentLoader {
public:
    static std::string ContentDir();
    // An empty path goes back to the environment variable or the built-in default.
    static void SetContentDir(const std::string& dir);
    static std::string PathOf(const std::string& fileName);
    // Reads and parses <content dir>/<fileName>; throws ContentError naming the file when it is
    // missing, unreadable or not a JSON object.
    static ContentNode Open(const std::string& fileName);
};

}  // namespace Mossgrove::Data
