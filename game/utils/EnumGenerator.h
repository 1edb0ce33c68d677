#pragma once
#include <cassert>
#include <vector>

#include "game/utils/EnumTraits.h"

namespace Mossgrove::Utils {

// An endless cycle over the values of an enumeration (declared through EnumTraits): GetNext
// returns the first value, the second, ..., the last, then the first again.
template <class T>
class EnumGenerator {
public:
    std::vector<T> enumValues;

    EnumGenerator() : enumValues(EnumTraits<T>::values.begin(), EnumTraits<T>::values.end()) {
        assert(!enumValues.empty() && "EnumGenerator needs an enumeration with at least one value");
    }

    T GetNext() {
        if (!enumEnumerator.MoveNext(enumValues.size())) {
            enumEnumerator.Reset();
            enumEnumerator.MoveNext(enumValues.size());
        }
        return enumValues[enumEnumerator.position];
    }

    // A single pass over the values.
    auto begin() const { return enumValues.begin(); }
    auto end() const { return enumValues.end(); }

    // A cursor that starts before the first value and stays past the last once it got there.
    struct Cursor {
        static constexpr std::size_t BEFORE_FIRST = static_cast<std::size_t>(-1);
        std::size_t position = BEFORE_FIRST;
        bool MoveNext(std::size_t count) {
            if (position != BEFORE_FIRST && position >= count) return false;
            position = position == BEFORE_FIRST ? 0 : position + 1;
            return position < count;
        }
        void Reset() { position = BEFORE_FIRST; }
    };
    Cursor enumEnumerator;
};

}  // namespace Mossgrove::Utils
