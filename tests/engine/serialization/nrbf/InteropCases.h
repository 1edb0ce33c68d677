#pragma once
// The graphs of peer/Cases.cs, built with our builders; both sides must agree byte for byte.

#include <ostream>
#include <string>
#include <vector>

#include "engine/serialization/nrbf/Nrbf.h"

namespace nrbf_test {

inline const std::string kLibrary = "Assembly-CSharp, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";

struct InteropCase {
    std::string name;
    engine::nrbf::Value (*build)();
};

const std::vector<InteropCase>& InteropCases();
inline void PrintTo(const InteropCase& c, std::ostream* out) {
    *out << c.name;
}

// The save-shaped graph: a list of seven records, one holding a list of five characters.
engine::nrbf::Value SaveGraph();

}  // namespace nrbf_test
