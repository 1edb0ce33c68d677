#pragma once
#include <string>

namespace Mossgrove::Data::Save {

// Reads the save file whole, unless it is larger than a save can be (16 MiB, far beyond any
// real one): that file is refused by its size before a byte of it is read, and *error names
// the file and its size.
bool ReadSaveFile(const std::string& path, std::string& out, std::string* error = nullptr);

}  // namespace Mossgrove::Data::Save
