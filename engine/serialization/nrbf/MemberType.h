#pragma once

#include <string>

#include "engine/serialization/nrbf/Format.h"

namespace engine::nrbf {

// The declared type of a class member or of an array's elements, as the stream states it:
// a binary type plus its additional information (primitive type, or class name and library).
struct MemberType {
    BinaryType binaryType = BinaryType::Object;
    PrimitiveType primitive = PrimitiveType::Null;  // Primitive and PrimitiveArray only
    std::string className;                          // SystemClass and Class only
    std::string library;                            // Class only: full library (assembly) name

    static MemberType Primitive(PrimitiveType type) { return {BinaryType::Primitive, type, {}, {}}; }
    static MemberType String() { return {BinaryType::String, PrimitiveType::Null, {}, {}}; }
    static MemberType Object() { return {BinaryType::Object, PrimitiveType::Null, {}, {}}; }
    static MemberType ObjectArray() { return {BinaryType::ObjectArray, PrimitiveType::Null, {}, {}}; }
    static MemberType StringArray() { return {BinaryType::StringArray, PrimitiveType::Null, {}, {}}; }
    static MemberType PrimitiveArray(PrimitiveType type) {
        return {BinaryType::PrimitiveArray, type, {}, {}};
    }
    static MemberType SystemClass(std::string name) {
        return {BinaryType::SystemClass, PrimitiveType::Null, std::move(name), {}};
    }
    // A class in the system library is a SystemClass; every other library needs its name.
    static MemberType Class(std::string name, std::string library);

    // The type of an array whose elements are of this type ("Foo" -> "Foo[]", Int32 -> Int32 array).
    MemberType ArrayOf() const;
    // Full name with library as .NET writes it inside generic arguments
    // ("System.Int32, mscorlib, Version=...", "Mossgrove.Data.Foo, Assembly-CSharp, ...").
    std::string QualifiedName() const;
    // Library that holds the type; empty for the system library.
    const std::string& LibraryName() const { return library; }
    // True for the types whose values are arrays (used to pick jagged BinaryArray records).
    bool IsArray() const;
    std::string Describe() const;

    bool operator==(const MemberType&) const = default;
};

}  // namespace engine::nrbf
