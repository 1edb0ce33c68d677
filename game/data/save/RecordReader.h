#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/serialization/nrbf/Object.h"

namespace Mossgrove::Data::Save {

// Typed reads of one class object of the save file. Every mismatch throws SaveSchemaError
// naming the object and the member, so a foreign file is refused before any asset changes.
class RecordReader {
public:
    // `value` must be an object of `className` from the game's library; `where` names it in
    // messages ("Mossgrove.Data.MoneySaveData", "character 2").
    RecordReader(const engine::nrbf::Value& value, std::string_view className, std::string where);

    bool Bool(std::string_view member) const;
    std::int32_t Int32(std::string_view member) const;
    std::optional<std::string> String(std::string_view member) const;  // nullopt for a null string
    std::vector<bool> BoolArray(std::string_view member) const;
    std::vector<std::int32_t> Int32Array(std::string_view member) const;
    // The elements of an array of objects (null slots included).
    const std::vector<engine::nrbf::Value>& ObjectArray(std::string_view member) const;
    // The integer of an enumeration member of class `enumClass`.
    std::int32_t Enum(std::string_view member, std::string_view enumClass) const;
    const engine::nrbf::Value& Get(std::string_view member) const;
    const std::string& where() const { return where_; }

    [[noreturn]] void Fail(std::string_view member, const std::string& problem) const;

private:
    const engine::nrbf::ClassObject* object_ = nullptr;
    std::string where_;
};

// Whether `library` names the game's library (by its simple name: another version still is).
bool IsGameLibrary(std::string_view library);

// The items of a System.Collections.Generic.List`1 whose type argument is `elementClass`:
// its first _size slots. `where` names the list in messages.
std::vector<engine::nrbf::Value> ListItems(const engine::nrbf::Value& value, std::string_view elementClass,
                                           const std::string& where);

}  // namespace Mossgrove::Data::Save
