/*
 * Resolves content file names to paths and turns a file's text into a ContentNode. ContentDir is
 * asked again on each call, so a folder set with SetContentDir affects files opened afterwards.
 */
#include "game/data/ContentLoader.h"

#include "engine/platform/AtomicFile.h"
#include "engine/platform/ContentFolder.h"

namespace Mossgrove::Data {

namespace {
// A function-local static is built on first use, so the folder can be set whatever the order of
// static initialisation.
std::string& Override() {
    static std::string dir;
    return dir;
}
}  // namespace

std::string ContentLoader::ContentDir() {
    if (!Override().empty()) return Override();
    return engine::ContentFolder::Find();
}

void ContentLoader::SetContentDir(const std::string& dir) {
    Override() = dir;
}

std::string ContentLoader::PathOf(const std::string& fileName) {
    return ContentDir() + "/" + fileName;
}

ContentNode ContentLoader::Open(const std::string& fileName) {
    const std::string path = PathOf(fileName);
    std::string text;
    if (!engine::ReadWholeFile(path, text)) throw ContentError(path, "", "is missing or cannot be read");
    return ContentNode::Parse(path, text);
}

}  // namespace Mossgrove::Data
