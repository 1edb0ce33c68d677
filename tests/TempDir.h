#pragma once
// A fresh folder under the temporary directory, removed with all it holds when the object goes.
// mkdtemp picks the name, so it is unique across the parallel test processes and never holds a
// test's name (a parameterised one carries a '/', which made a nested folder that stayed behind).
#include <stdlib.h>

#include <filesystem>
#include <stdexcept>
#include <string>
#include <system_error>

namespace enginetest {

class TempDir {
public:
    explicit TempDir(const std::string& prefix) {
        std::string name = (std::filesystem::temp_directory_path() / (prefix + "-XXXXXX")).string();
        if (!::mkdtemp(name.data())) throw std::runtime_error("cannot make a folder like " + name);
        path = name;
    }
    ~TempDir() {
        std::error_code ignored;  // a destructor must not throw; a leftover is the worst case
        std::filesystem::remove_all(path, ignored);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    std::filesystem::path path;
};

}  // namespace enginetest
