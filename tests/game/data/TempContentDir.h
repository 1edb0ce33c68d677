#pragma once
// A content folder of its own for one test, removed afterwards; the loader reads from it while alive.
#include <filesystem>
#include <fstream>
#include <string>

#include "TempDir.h"
#include "game/data/ContentLoader.h"

class TempContentDir {
public:
    TempContentDir() { Mossgrove::Data::ContentLoader::SetContentDir(dir.string()); }
    ~TempContentDir() { Mossgrove::Data::ContentLoader::SetContentDir(""); }
    void Write(const std::string& name, const std::string& text) const { std::ofstream(dir / name) << text; }

    enginetest::TempDir folder{"mossgrove-content"};  // first: made before and removed after the rest
    const std::filesystem::path dir = folder.path;
};
