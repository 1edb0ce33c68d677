/*
 * Turns wire codes into text and tells which primitive codes can stand as plain values. Full .NET
 * names come from one switch, and the short primitive names are cut from its result, so a renamed
 * or added type needs changing in one place. The views returned point at string literals and stay
 * valid for the whole run. A code outside its enumeration yields an empty view or an "unknown"
 * text instead of an exception, so error messages can be built from raw bytes.
 */
#include "engine/serialization/nrbf/Format.h"

namespace engine::nrbf {

std::string_view SystemTypeName(PrimitiveType type) {
    switch (type) {
        case PrimitiveType::Boolean:
            return "System.Boolean";
        case PrimitiveType::Byte:
            return "System.Byte";
        case PrimitiveType::Char:
            return "System.Char";
        case PrimitiveType::Decimal:
            return "System.Decimal";
        case PrimitiveType::Double:
            return "System.Double";
        case PrimitiveType::Int16:
            return "System.Int16";
        case PrimitiveType::Int32:
            return "System.Int32";
        case PrimitiveType::Int64:
            return "System.Int64";
        case PrimitiveType::SByte:
            return "System.SByte";
        case PrimitiveType::Single:
            return "System.Single";
        case PrimitiveType::TimeSpan:
            return "System.TimeSpan";
        case PrimitiveType::DateTime:
            return "System.DateTime";
        case PrimitiveType::UInt16:
            return "System.UInt16";
        case PrimitiveType::UInt32:
            return "System.UInt32";
        case PrimitiveType::UInt64:
            return "System.UInt64";
        case PrimitiveType::String:
            return "System.String";
        // Null has no .NET type name, so it shares the empty result with codes that match no
        // enumerator.
        case PrimitiveType::Null:
            break;
    }
    return {};
}

std::string_view ToString(RecordType type) {
    switch (type) {
        case RecordType::SerializedStreamHeader:
            return "SerializedStreamHeader";
        case RecordType::ClassWithId:
            return "ClassWithId";
        case RecordType::SystemClassWithMembers:
            return "SystemClassWithMembers";
        case RecordType::ClassWithMembers:
            return "ClassWithMembers";
        case RecordType::SystemClassWithMembersAndTypes:
            return "SystemClassWithMembersAndTypes";
        case RecordType::ClassWithMembersAndTypes:
            return "ClassWithMembersAndTypes";
        case RecordType::BinaryObjectString:
            return "BinaryObjectString";
        case RecordType::BinaryArray:
            return "BinaryArray";
        case RecordType::MemberPrimitiveTyped:
            return "MemberPrimitiveTyped";
        case RecordType::MemberReference:
            return "MemberReference";
        case RecordType::ObjectNull:
            return "ObjectNull";
        case RecordType::MessageEnd:
            return "MessageEnd";
        case RecordType::BinaryLibrary:
            return "BinaryLibrary";
        case RecordType::ObjectNullMultiple256:
            return "ObjectNullMultiple256";
        case RecordType::ObjectNullMultiple:
            return "ObjectNullMultiple";
        case RecordType::ArraySinglePrimitive:
            return "ArraySinglePrimitive";
        case RecordType::ArraySingleObject:
            return "ArraySingleObject";
        case RecordType::ArraySingleString:
            return "ArraySingleString";
        case RecordType::MethodCall:
            return "MethodCall";
        case RecordType::MethodReturn:
            return "MethodReturn";
    }
    // Reached by a byte cast to RecordType that names no record, such as 18 to 20, the gap before
    // MethodCall.
    return "unknown record";
}

std::string_view ToString(BinaryType type) {
    switch (type) {
        case BinaryType::Primitive:
            return "Primitive";
        case BinaryType::String:
            return "String";
        case BinaryType::Object:
            return "Object";
        case BinaryType::SystemClass:
            return "SystemClass";
        case BinaryType::Class:
            return "Class";
        case BinaryType::ObjectArray:
            return "ObjectArray";
        case BinaryType::StringArray:
            return "StringArray";
        case BinaryType::PrimitiveArray:
            return "PrimitiveArray";
    }
    return "unknown binary type";
}

std::string_view ToString(PrimitiveType type) {
    switch (type) {
        // Null is answered here because its system name is empty and it would otherwise be
        // reported as unknown.
        case PrimitiveType::Null:
            return "Null";
        case PrimitiveType::String:
            return "String";
        default:
            break;
    }
    std::string_view name = SystemTypeName(type);
    // Drops the seven characters of "System.", so "System.Int32" becomes "Int32". The empty check
    // has to come first, since substr(7) on an empty view throws std::out_of_range. A new name in
    // SystemTypeName must keep that prefix for the cut to stay right.
    return name.empty() ? "unknown primitive type" : name.substr(7);
}

bool IsValuePrimitive(PrimitiveType type) {
    auto code = static_cast<std::uint8_t>(type);
    // Codes 1 to 16 are the value types, except 4, which has no enumerator. Null (17) and String
    // (18) fall above the range, so Decimal (5) passes and String does not. Working on the number
    // also rejects 0 and other stray bytes.
    return code >= 1 && code <= 16 && code != 4;
}

}  // namespace engine::nrbf
