#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/content/JsonData.h"

namespace engine {

struct JsonMember;

// A view of one value of a parsed document that knows where in the file it was written, so that
// whoever reads it can point at it when it is wrong: node.Error("expected a colour").
// A node keeps its document alive. Get() of an absent key gives a missing node that still knows
// its object, and reading it fails with "missing \"key\"" at that object.
class JsonNode {
public:
    JsonNode() = default;
    JsonNode(std::shared_ptr<const JsonDocumentData> doc, uint32_t index);

    JsonKind Kind() const { return Data().kind; }
    explicit operator bool() const { return !IsMissing(); }
    bool IsMissing() const { return missing_ || !doc_; }
    bool IsNull() const { return Kind() == JsonKind::Null; }
    bool IsBool() const { return Kind() == JsonKind::Bool; }
    bool IsNumber() const { return Kind() == JsonKind::Number; }
    bool IsString() const { return Kind() == JsonKind::String; }
    bool IsArray() const { return Kind() == JsonKind::Array; }
    bool IsObject() const { return Kind() == JsonKind::Object; }
    // Whole numbers written without a fraction or exponent.
    bool IsInteger() const;

    // Where the value's first character is; for a missing node, where its object is.
    JsonPos Pos() const;
    const std::string& FileName() const;

    // Objects. Get() of a non-object or an absent key gives a missing node.
    JsonNode Get(std::string_view key) const;
    bool Has(std::string_view key) const { return !Get(key).IsMissing(); }
    // Like Get(), but an absent key is an error at this object.
    JsonNode Require(std::string_view key) const;
    std::vector<JsonMember> Members() const;

    // Arrays (Size() also counts an object's members).
    std::size_t Size() const;
    JsonNode At(std::size_t index) const;
    std::vector<JsonNode> Items() const;

    // Typed reads: each fails with a ContentError at this value when the type is wrong.
    const std::string& AsString() const;
    double AsNumber() const;
    float AsFloat() const;
    int AsInt() const;  // integral values only, in int's range
    int64_t AsInt64() const;
    bool AsBool() const;
    const JsonNode& ExpectArray() const;
    const JsonNode& ExpectObject() const;

    // The value as plain JSON, for code that wants no positions.
    nlohmann::json ToJson() const;
    // The same, made once and kept with the document: a cached document's values read on every
    // load (a piece's fields) are not copied again each time.
    const nlohmann::json& Plain() const;

    // "a string", "an object", "nothing" ...: for messages.
    std::string KindName() const;
    static std::string KindName(JsonKind kind);

    // Throws a ContentError at this value.
    [[noreturn]] void Error(const std::string& message) const;

private:
    JsonNode(std::shared_ptr<const JsonDocumentData> doc, uint32_t index, std::string_view missingName, bool element);
    // Inline: every read of a node starts here.
    const JsonValueData& Data() const { return IsMissing() ? MissingValue() : doc_->values[index_]; }
    static const JsonValueData& MissingValue();
    [[noreturn]] void TypeError(JsonKind expected) const;
    nlohmann::json ToJson(uint32_t index) const;

    std::shared_ptr<const JsonDocumentData> doc_;
    uint32_t index_ = 0;
    bool missing_ = false;
    bool missingElement_ = false;
    // What a missing node stands for, its key or its element's index: the message is made only
    // when it is read, as most missing nodes are asked whether they exist and dropped.
    std::string missingName_;
};

// One member of an object, in file order, with where its key was written.
struct JsonMember {
    std::string key;
    JsonPos keyPos;
    JsonNode value;

    // Throws a ContentError at the key (an unknown field is the key's fault, not the value's).
    [[noreturn]] void Error(const std::string& message) const;
};

} // namespace engine
