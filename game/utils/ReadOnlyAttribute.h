#pragma once

namespace Mossgrove::Utils {

// Marks a field that an editor shows but does not let anyone change. There is no field
// attribute syntax in C++: a type tag a content or inspector tool can look for beside a field,
// with no effect on the game.
struct ReadOnlyAttribute {};

}  // namespace Mossgrove::Utils
