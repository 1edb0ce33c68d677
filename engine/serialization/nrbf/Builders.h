#pragma once
// Helpers that build the common .NET shapes: generic lists, enumerations, arrays.

#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>
#include <vector>

#include "engine/serialization/nrbf/Object.h"

namespace engine::nrbf {

// Declared type that a member holding this value gets by default: the primitive's type,
// String, the array type of an array, the class of an object (Object for null).
MemberType TypeOf(const Value& value);

// "System.Action`1" + {Int32} -> "System.Action`1[[System.Int32, mscorlib, ...]]".
std::string GenericTypeName(std::string_view definition, std::initializer_list<MemberType> arguments);

// System.Collections.Generic.List`1[[T]] as a list built by adding the items one by one:
// capacity 0, 4, 8, 16, ... (unused slots null, or zero for primitive T) and _version = count.
Value MakeList(const MemberType& elementType, std::vector<Value> items);
// An enumeration value: a value type of the enum's class whose member value__ holds it.
Value MakeEnum(std::string name, std::string library, std::int32_t value);
Value MakeEnum(std::string name, std::string library, Value underlying);
Value MakeArray(MemberType elementType, std::vector<Value> elements);
Value MakeInt32Array(std::span<const std::int32_t> values);
Value MakeBoolArray(const std::vector<bool>& values);

}  // namespace engine::nrbf
