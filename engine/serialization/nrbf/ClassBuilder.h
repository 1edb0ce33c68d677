#pragma once

#include <optional>
#include <string>

#include "engine/serialization/nrbf/Object.h"

namespace engine::nrbf {

// Builds one class object member by member, in stream order:
//   Value money = ClassBuilder("Game.MoneySave", lib).Int32("gold", 5).Int32("food", 2).Build();
class ClassBuilder {
public:
    ClassBuilder(std::string name, std::string library);

    // Member whose declared type is taken from the value (see TypeOf); a null needs a type.
    ClassBuilder& Add(std::string member, Value value);
    ClassBuilder& Add(std::string member, MemberType type, Value value);
    ClassBuilder& Bool(std::string member, bool value);
    ClassBuilder& Int32(std::string member, std::int32_t value);
    ClassBuilder& String(std::string member, std::optional<std::string> value);
    ClassBuilder& Null(std::string member, MemberType type);
    // Structs and enumerations: written inline in their container.
    ClassBuilder& ValueType(bool valueType = true);

    ObjectPtr BuildObject();
    Value Build();

private:
    std::shared_ptr<ClassLayout> layout_;
    std::vector<Value> values_;
    bool valueType_ = false;
};

}  // namespace engine::nrbf
