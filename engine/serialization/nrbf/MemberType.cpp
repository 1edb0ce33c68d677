/*
 * Builds declared types and derives others from them: the array of a type, its assembly-qualified
 * name, and a short text for messages. The format has codes of its own only for one-dimensional
 * arrays of primitives, strings and objects; other arrays are classes whose name ends in "[]".
 * ArrayOf writes that suffix and IsArray looks for it, so the two must agree.
 */
#include "engine/serialization/nrbf/MemberType.h"

#include <cassert>

namespace engine::nrbf {

MemberType MemberType::Class(std::string name, std::string library) {
    // Maps both spellings of the system library to one form, so that operator== treats them as the
    // same type.
    if (library.empty() || library == kSystemLibrary) return SystemClass(std::move(name));
    return {BinaryType::Class, PrimitiveType::Null, std::move(name), std::move(library)};
}

MemberType MemberType::ArrayOf() const {
    switch (binaryType) {
        case BinaryType::Primitive:
            return PrimitiveArray(primitive);
        case BinaryType::String:
            return StringArray();
        case BinaryType::Object:
            return ObjectArray();
        case BinaryType::SystemClass:
            return SystemClass(className + "[]");
        case BinaryType::Class:
            return Class(className + "[]", library);
        case BinaryType::ObjectArray:
            // An array of arrays has no binary type of its own, so from here on it becomes a
            // system class with a spelled-out name: an Int32 array gives "System.Int32[][]".
            return SystemClass("System.Object[][]");
        case BinaryType::StringArray:
            return SystemClass("System.String[][]");
        case BinaryType::PrimitiveArray:
            return SystemClass(std::string(SystemTypeName(primitive)) + "[][]");
    }
    assert(false && "unknown binary type");
    return Object();
}

std::string MemberType::QualifiedName() const {
    auto system = [](std::string name) { return name + ", " + std::string(kSystemLibrary); };
    switch (binaryType) {
        case BinaryType::Primitive:
            return system(std::string(SystemTypeName(primitive)));
        case BinaryType::String:
            return system("System.String");
        case BinaryType::Object:
            return system("System.Object");
        case BinaryType::SystemClass:
            return system(className);
        case BinaryType::Class:
            // Only this case carries a library of its own; the others get the system library's
            // full name appended.
            return className + ", " + library;
        case BinaryType::ObjectArray:
            return system("System.Object[]");
        case BinaryType::StringArray:
            return system("System.String[]");
        case BinaryType::PrimitiveArray:
            return system(std::string(SystemTypeName(primitive)) + "[]");
    }
    return {};
}

bool MemberType::IsArray() const {
    switch (binaryType) {
        case BinaryType::ObjectArray:
        case BinaryType::StringArray:
        case BinaryType::PrimitiveArray:
            return true;
        case BinaryType::SystemClass:
        case BinaryType::Class:
            // Recognises what ArrayOf makes of classes and of arrays, such as "Foo[]" or
            // "System.String[][]".
            return className.size() >= 2 && className.ends_with("[]");
        default:
            return false;
    }
}

// Leaves the library out, so two classes of the same name from different libraries read alike
// here; QualifiedName tells them apart.
std::string MemberType::Describe() const {
    switch (binaryType) {
        case BinaryType::Primitive:
            return std::string(ToString(primitive));
        case BinaryType::PrimitiveArray:
            return std::string(ToString(primitive)) + "[]";
        case BinaryType::SystemClass:
        case BinaryType::Class:
            return className;
        default:
            return std::string(ToString(binaryType));
    }
}

}  // namespace engine::nrbf
