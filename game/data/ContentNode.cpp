/*
 * Turns JSON text into nodes and reads typed values from them, failing with the file name and
 * field path. Parse makes one shared Document per file, and child nodes point into it. A
 * single-value read goes through Require, which refuses an absent field, and then checks the type;
 * list reads go through RequireArray and check element by element. Range overloads do the plain
 * read before InRange, while fallback overloads ask Has first.
 */
#include "game/data/ContentNode.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>

namespace Mossgrove::Data {

namespace {
// Finite and within float range; false for anything else (a string, 1e300).
std::string Shown(int v) {
    return std::to_string(v);
}
std::string Shown(float v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g", static_cast<double>(v));
    return buf;
}

// Leaves out untouched on failure. The size test must come before the cast, because converting a
// double beyond float range is undefined: 1e39 is refused, as float ends near 3.4e38, while the
// integer 5 is accepted as 5.0.
bool ReadFloat(const nlohmann::json& v, float& out) {
    if (!v.is_number()) return false;
    const double d = v.get<double>();
    if (!std::isfinite(d) || std::fabs(d) > std::numeric_limits<float>::max()) return false;
    out = static_cast<float>(d);
    return true;
}
}  // namespace

ContentNode ContentNode::Parse(const std::string& file, std::string_view text) {
    auto doc = std::make_shared<Document>();
    doc->file = file;
    try {
        doc->json = nlohmann::json::parse(text.begin(), text.end());
    } catch (const nlohmann::json::parse_error& e) {
        throw ContentError(file, "", "is not valid JSON (" + std::string(e.what()) + ")");
    }
    if (!doc->json.is_object()) throw ContentError(file, "", "the top level is not an object");
    // The address is taken before doc is moved from. It stays valid afterwards because moving the
    // shared_ptr leaves the Document where it is on the heap.
    const nlohmann::json* root = &doc->json;
    return ContentNode(std::move(doc), root, "");
}

// The dot is added only below the top level: "level" in the node "characters[1]" gives
// "characters[1].level", but at the root it stays "level".
std::string ContentNode::FieldPath(std::string_view field) const {
    if (path_.empty()) return std::string(field);
    return path_ + "." + std::string(field);
}

void ContentNode::Fail(std::string_view field, const std::string& problem) const {
    throw ContentError(doc_->file, FieldPath(field), problem);
}

// A field holding null counts as present, so the fallback overloads go on to read it and throw a
// type error instead of returning the fallback.
bool ContentNode::Has(std::string_view field) const {
    return node_->contains(field);
}

// The reference points into the shared Document, so it is valid only while some node of that file
// is alive.
const nlohmann::json& ContentNode::Require(std::string_view field) const {
    auto it = node_->find(field);
    if (it == node_->end()) Fail(field, "is missing");
    return *it;
}

// The number must be written as an integer: 3.0 is stored as floating point and is refused.
int ContentNode::ToInt(const nlohmann::json& v, const std::string& where) const {
    if (!v.is_number_integer()) throw ContentError(doc_->file, where, "expected an integer");
    constexpr auto lo = std::numeric_limits<std::int32_t>::min();
    constexpr auto hi = std::numeric_limits<std::int32_t>::max();
    // The parser stores non-negative integers as unsigned, and these need their own comparison:
    // read as signed, 18446744073709551615 would become -1 and pass. 2147483647 is accepted,
    // 2147483648 is not.
    const bool inRange = v.is_number_unsigned() ? v.get<std::uint64_t>() <= static_cast<std::uint64_t>(hi)
                                                : v.get<std::int64_t>() >= lo && v.get<std::int64_t>() <= hi;
    if (!inRange) throw ContentError(doc_->file, where, "is outside the 32-bit integer range");
    return static_cast<int>(v.get<std::int64_t>());
}

float ContentNode::ToFloat(const nlohmann::json& v, const std::string& where) const {
    float f = 0.f;
    if (!ReadFloat(v, f)) throw ContentError(doc_->file, where, "expected a number");
    return f;
}

template <typename T>
T ContentNode::InRange(T value, ContentRange<T> range, const std::string& where) const {
    if (value < range.lo || value > range.hi)
        throw ContentError(
            doc_->file, where,
            "must be " + Shown(range.lo) + ".." + Shown(range.hi) + " (is " + Shown(value) + ")");
    return value;
}

int ContentNode::Int(std::string_view field, IntRange range) const {
    return InRange(Int(field), range, FieldPath(field));
}
// The fallback is returned without a range check, so it may lie outside the range.
int ContentNode::Int(std::string_view field, int fallback, IntRange range) const {
    return Has(field) ? Int(field, range) : fallback;
}
float ContentNode::Float(std::string_view field, FloatRange range) const {
    return InRange(Float(field), range, FieldPath(field));
}
float ContentNode::Float(std::string_view field, float fallback, FloatRange range) const {
    return Has(field) ? Float(field, range) : fallback;
}
// The whole list is read first, so a wrong type in any element is reported ahead of a range error.
// InRange is called only for its throw; its result is not needed.
std::vector<float> ContentNode::Floats(std::string_view field, FloatRange range) const {
    std::vector<float> out = Floats(field);
    for (std::size_t i = 0; i < out.size(); ++i)
        InRange(out[i], range, FieldPath(field) + "[" + std::to_string(i) + "]");
    return out;
}

int ContentNode::Int(std::string_view field) const {
    return ToInt(Require(field), FieldPath(field));
}
int ContentNode::Int(std::string_view field, int fallback) const {
    return Has(field) ? Int(field) : fallback;
}

float ContentNode::Float(std::string_view field) const {
    return ToFloat(Require(field), FieldPath(field));
}
float ContentNode::Float(std::string_view field, float fallback) const {
    return Has(field) ? Float(field) : fallback;
}

bool ContentNode::Bool(std::string_view field) const {
    const auto& v = Require(field);
    if (!v.is_boolean()) Fail(field, "expected true or false");
    return v.get<bool>();
}
bool ContentNode::Bool(std::string_view field, bool fallback) const {
    return Has(field) ? Bool(field) : fallback;
}

std::string ContentNode::String(std::string_view field) const {
    const auto& v = Require(field);
    if (!v.is_string()) Fail(field, "expected a string");
    return v.get<std::string>();
}
std::string ContentNode::String(std::string_view field, const std::string& fallback) const {
    return Has(field) ? String(field) : fallback;
}

// The child shares doc_, so it stays usable after this node is gone, and it carries the longer
// path for its own errors.
ContentNode ContentNode::Object(std::string_view field) const {
    const auto& v = Require(field);
    if (!v.is_object()) Fail(field, "expected an object");
    return ContentNode(doc_, &v, FieldPath(field));
}

const nlohmann::json& ContentNode::RequireArray(std::string_view field) const {
    const auto& v = Require(field);
    if (!v.is_array()) Fail(field, "expected an array");
    return v;
}

// One element that is not an object makes the whole read throw, so callers never get a partial
// list. An empty array gives an empty vector.
std::vector<ContentNode> ContentNode::Objects(std::string_view field) const {
    const auto& arr = RequireArray(field);
    std::vector<ContentNode> out;
    out.reserve(arr.size());
    for (std::size_t i = 0; i < arr.size(); ++i) {
        std::string where = FieldPath(field) + "[" + std::to_string(i) + "]";
        if (!arr[i].is_object()) throw ContentError(doc_->file, where, "expected an object");
        out.push_back(ContentNode(doc_, &arr[i], std::move(where)));
    }
    return out;
}

std::vector<int> ContentNode::Ints(std::string_view field) const {
    const auto& arr = RequireArray(field);
    std::vector<int> out;
    for (std::size_t i = 0; i < arr.size(); ++i)
        out.push_back(ToInt(arr[i], FieldPath(field) + "[" + std::to_string(i) + "]"));
    return out;
}

std::vector<float> ContentNode::Floats(std::string_view field) const {
    const auto& arr = RequireArray(field);
    std::vector<float> out;
    for (std::size_t i = 0; i < arr.size(); ++i)
        out.push_back(ToFloat(arr[i], FieldPath(field) + "[" + std::to_string(i) + "]"));
    return out;
}

std::vector<std::string> ContentNode::Strings(std::string_view field) const {
    const auto& arr = RequireArray(field);
    std::vector<std::string> out;
    for (std::size_t i = 0; i < arr.size(); ++i) {
        if (!arr[i].is_string())
            throw ContentError(doc_->file, FieldPath(field) + "[" + std::to_string(i) + "]",
                               "expected a string");
        out.push_back(arr[i].get<std::string>());
    }
    return out;
}

}  // namespace Mossgrove::Data
