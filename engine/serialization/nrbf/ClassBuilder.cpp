/*
 * Collects a class object's member names and declared types in a shared layout and its values in a
 * parallel vector. The shorthand adders all end in the three-argument Add, which keeps the two in
 * step: entry i of each describes the same member. Building moves both into the finished object.
 */
#include "engine/serialization/nrbf/ClassBuilder.h"

#include <cassert>

#include "engine/serialization/nrbf/Builders.h"

namespace engine::nrbf {

ClassBuilder::ClassBuilder(std::string name, std::string library) : layout_(std::make_shared<ClassLayout>()) {
    layout_->name = std::move(name);
    // The system library is stored as an empty name, so a class given its full name and one given
    // no library end up with the same layout.
    layout_->library = library == kSystemLibrary ? std::string() : std::move(library);
}

ClassBuilder& ClassBuilder::Add(std::string member, Value value) {
    assert(!value.IsNull() && "a null member needs its declared type: use Add(name, type, value) or Null()");
    // Taken in a statement of its own because the next line moves the value away, and the order in
    // which call arguments are evaluated is not fixed.
    MemberType type = TypeOf(value);
    return Add(std::move(member), std::move(type), std::move(value));
}

ClassBuilder& ClassBuilder::Add(std::string member, MemberType type, Value value) {
    layout_->memberNames.push_back(std::move(member));
    layout_->memberTypes.push_back(std::move(type));
    values_.push_back(std::move(value));
    return *this;
}

ClassBuilder& ClassBuilder::Bool(std::string member, bool value) {
    return Add(std::move(member), MemberType::Primitive(PrimitiveType::Boolean), Value::Bool(value));
}

ClassBuilder& ClassBuilder::Int32(std::string member, std::int32_t value) {
    return Add(std::move(member), MemberType::Primitive(PrimitiveType::Int32), Value::Int32(value));
}

ClassBuilder& ClassBuilder::String(std::string member, std::optional<std::string> value) {
    return Add(std::move(member), MemberType::String(), Value::String(std::move(value)));
}

ClassBuilder& ClassBuilder::Null(std::string member, MemberType type) {
    return Add(std::move(member), std::move(type), Value::Null());
}

ClassBuilder& ClassBuilder::ValueType(bool valueType) {
    valueType_ = valueType;
    return *this;
}

ObjectPtr ClassBuilder::BuildObject() {
    // Moves the layout out and leaves the pointer null, so a builder makes one object; a later Add
    // would dereference null.
    return std::make_shared<Object>(ClassObject{std::move(layout_), std::move(values_), valueType_});
}

Value ClassBuilder::Build() {
    return Value::FromObject(BuildObject());
}

}  // namespace engine::nrbf
