#pragma once
// A content folder of its own for one test, removed afterwards; the loader reads from it while alive.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "game/data/ContentLoader.h"

class TempContentDir {
public:
    TempContentDir() {
        dir = std::filesystem::temp_directory_path() /
              ("mossgrove-content-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        Mossgrove::Data::ContentLoader::SetContentDir(dir.string());
    }
    ~TempContentDir() {
        Mossgrove::Data::ContentLoader::SetContentDir("");
        std::filesystem::remove_all(dir);
    }
    void Write(const std::string& name, const std::string& text) const { std::ofstream(dir / name) << text; }
    std::filesystem::path dir;
};
