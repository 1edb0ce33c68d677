#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/data/ContentError.h"

namespace Mossgrove::Data {

// The values a content number may take, both ends included. Every number the game reads from
// content has one, so a typo such as 1e9 trees is refused at start instead of hanging the world
// build or overflowing a count.
template <typename T>
struct ContentRange {
    T lo;
    T hi;
};
using IntRange = ContentRange<int>;
using FloatRange = ContentRange<float>;

// One JSON object of a content file, with typed reads that throw a ContentError naming the file
// and the field path when a value is missing or of the wrong kind. A node keeps its parsed file
// alive, so nodes may be kept and passed around freely.
class ContentNode {
public:
    // Parses text as the contents of file (the name used in errors). The top level must be an object.
    static ContentNode Parse(const std::string& file, std::string_view text);

    const std::string& file() const { return doc_->file; }
    // Where this node sits in its file, e.g. "characters[2]"; empty for the top level.
    const std::string& path() const { return path_; }
    const nlohmann::json& json() const { return *node_; }

    bool Has(std::string_view field) const;
    int Int(std::string_view field) const;
    int Int(std::string_view field, int fallback) const;  // fallback when the field is absent
    float Float(std::string_view field) const;
    float Float(std::string_view field, float fallback) const;
    bool Bool(std::string_view field) const;
    bool Bool(std::string_view field, bool fallback) const;
    std::string String(std::string_view field) const;
    std::string String(std::string_view field, const std::string& fallback) const;
    ContentNode Object(std::string_view field) const;
    // The elements of an array of objects.
    std::vector<ContentNode> Objects(std::string_view field) const;
    std::vector<int> Ints(std::string_view field) const;
    std::vector<float> Floats(std::string_view field) const;
    std::vector<std::string> Strings(std::string_view field) const;

    // The same reads, refusing a value outside range with "must be lo..hi (is v)".
    int Int(std::string_view field, IntRange range) const;
    int Int(std::string_view field, int fallback, IntRange range) const;
    float Float(std::string_view field, FloatRange range) const;
    float Float(std::string_view field, float fallback, FloatRange range) const;
    std::vector<float> Floats(std::string_view field, FloatRange range) const;

    // Throws the error for a field of this node (for checks the typed reads cannot make, such as
    // an enumeration name that does not exist).
    [[noreturn]] void Fail(std::string_view field, const std::string& problem) const;

private:
    struct Document {
        std::string file;
        nlohmann::json json;
    };
    ContentNode(std::shared_ptr<const Document> doc, const nlohmann::json* node, std::string path)
        : doc_(std::move(doc)), node_(node), path_(std::move(path)) {}
    std::string FieldPath(std::string_view field) const;
    const nlohmann::json& Require(std::string_view field) const;
    int ToInt(const nlohmann::json& v, const std::string& where) const;
    float ToFloat(const nlohmann::json& v, const std::string& where) const;
    template <typename T>
    T InRange(T value, ContentRange<T> range, const std::string& where) const;
    const nlohmann::json& RequireArray(std::string_view field) const;

    std::shared_ptr<const Document> doc_;
    const nlohmann::json* node_;
    std::string path_;
};

}  // namespace Mossgrove::Data
