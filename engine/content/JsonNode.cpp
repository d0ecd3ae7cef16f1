/*
 * Reads a parsed document through small views, each a shared pointer to the document plus an index
 * into its flat value table. Get and At do not throw for an absent child: they return a missing
 * node that carries its parent's index and the name sought. Typed reads check the kind first, and
 * a missing node has a kind of its own, so it fails there and TypeError can say what was absent.
 * ToJson and Plain copy a value and all below it into plain JSON.
 */
#include "engine/content/JsonNode.h"

#include <cmath>
#include <limits>

#include "engine/content/ContentError.h"
#include "engine/diag/Quote.h"

namespace engine {

namespace {
// FileName returns a reference, so a node without a document needs a string that outlives the
// call.
const std::string kNoFile;
}

const JsonValueData& JsonNode::MissingValue() {
    static const JsonValueData value = [] {
        JsonValueData v;
        // The default kind is Null; left at that, a missing node would answer true to IsNull.
        v.kind = JsonKind::Missing;
        return v;
    }();
    return value;
}

JsonNode::JsonNode(std::shared_ptr<const JsonDocumentData> doc, uint32_t index)
    : doc_(std::move(doc)), index_(index) {}

// The index here is the parent's, kept for Pos; Data checks IsMissing first and so does not take
// the parent's value for the node's own.
JsonNode::JsonNode(std::shared_ptr<const JsonDocumentData> doc, uint32_t index, std::string_view missingName, bool element)
    : doc_(std::move(doc)), index_(index), missing_(true), missingElement_(element), missingName_(missingName) {}

bool JsonNode::IsInteger() const { return IsNumber() && Data().isInteger; }

JsonPos JsonNode::Pos() const {
    if (!doc_) return {};
    return doc_->values[index_].pos;  // a missing node's index is its object's
}

const std::string& JsonNode::FileName() const { return doc_ ? doc_->fileName : kNoFile; }

JsonNode JsonNode::Get(std::string_view key) const {
    if (IsObject())
        for (const JsonMemberData& m : Data().members)
            if (m.key == key) return JsonNode(doc_, m.value);
    // A missing node passes its own index on: if "a" is absent, Get("a").Get("b") reports "b" as
    // missing, at the object that lacks "a".
    return JsonNode(doc_, index_, key, false);
}

JsonNode JsonNode::Require(std::string_view key) const {
    // Checked first, so that a string here is reported as "expected an object, found a string" and
    // not as a missing key.
    ExpectObject();
    JsonNode node = Get(key);
    if (node.IsMissing()) Error("missing " + Quote(std::string(key)));
    return node;
}

std::vector<JsonMember> JsonNode::Members() const {
    std::vector<JsonMember> out;
    if (!IsObject()) return out;
    out.reserve(Data().members.size());
    for (const JsonMemberData& m : Data().members) out.push_back({m.key, m.keyPos, JsonNode(doc_, m.value)});
    return out;
}

std::size_t JsonNode::Size() const {
    const JsonValueData& d = Data();
    if (d.kind == JsonKind::Array) return d.items.size();
    if (d.kind == JsonKind::Object) return d.members.size();
    return 0;
}

JsonNode JsonNode::At(std::size_t index) const {
    if (IsArray() && index < Data().items.size()) return JsonNode(doc_, Data().items[index]);
    return JsonNode(doc_, index_, std::to_string(index), true);
}

std::vector<JsonNode> JsonNode::Items() const {
    std::vector<JsonNode> out;
    if (!IsArray()) return out;
    out.reserve(Data().items.size());
    for (uint32_t i : Data().items) out.emplace_back(doc_, i);
    return out;
}

const std::string& JsonNode::AsString() const {
    if (!IsString()) TypeError(JsonKind::String);
    return Data().text;
}

double JsonNode::AsNumber() const {
    if (!IsNumber()) TypeError(JsonKind::Number);
    return Data().number;
}

float JsonNode::AsFloat() const {
    const double v = AsNumber();
    // 1e39 fits a double but not a float, and converting it would be undefined. Tiny values such
    // as 1e-60 pass and become 0.
    if (std::fabs(v) > std::numeric_limits<float>::max()) Error("number out of range");
    return static_cast<float>(v);
}

int64_t JsonNode::AsInt64() const {
    if (!IsNumber()) TypeError(JsonKind::Number);
    const JsonValueData& d = Data();
    if (d.isInteger) return d.integer;
    // 2.0 is a whole number too; 2.5 and 1e300 are not an int.
    if (std::trunc(d.number) != d.number || std::fabs(d.number) >= 9.2e18) Error("expected a whole number, found " + d.text);
    // The limit of 9.2e18 lies just below 2^63, about 9.223e18, so the cast stays in range.
    return static_cast<int64_t>(d.number);
}

int JsonNode::AsInt() const {
    const int64_t v = AsInt64();
    if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) Error("number out of range");
    return static_cast<int>(v);
}

bool JsonNode::AsBool() const {
    if (!IsBool()) TypeError(JsonKind::Bool);
    return Data().boolean;
}

const JsonNode& JsonNode::ExpectArray() const {
    if (!IsArray()) TypeError(JsonKind::Array);
    return *this;
}

const JsonNode& JsonNode::ExpectObject() const {
    if (!IsObject()) TypeError(JsonKind::Object);
    return *this;
}

nlohmann::json JsonNode::ToJson() const {
    if (IsMissing()) return nlohmann::json();
    return ToJson(index_);
}

const nlohmann::json& JsonNode::Plain() const {
    static const nlohmann::json kNothing;
    if (IsMissing()) return kNothing;
    // Sized on the first request, with one slot per value. Each result sits behind its own
    // pointer, so a returned reference stays valid as long as the document does.
    if (doc_->plain.size() != doc_->values.size()) doc_->plain.resize(doc_->values.size());
    std::unique_ptr<const nlohmann::json>& kept = doc_->plain[index_];
    // Each slot holds a full copy of its subtree: asking for an object and then for one of its
    // members converts that member twice.
    if (!kept) kept = std::make_unique<const nlohmann::json>(ToJson(index_));
    return *kept;
}

nlohmann::json JsonNode::ToJson(uint32_t index) const {
    const JsonValueData& d = doc_->values[index];
    switch (d.kind) {
    case JsonKind::Missing:
    case JsonKind::Null: return nullptr;
    case JsonKind::Bool: return d.boolean;
    // Integers stay integers, so 2 does not become 2.0 and values above 2^53 keep all their
    // digits.
    case JsonKind::Number: return d.isInteger ? nlohmann::json(d.integer) : nlohmann::json(d.number);
    case JsonKind::String: return d.text;
    case JsonKind::Array: {
        nlohmann::json out = nlohmann::json::array();
        for (uint32_t i : d.items) out.push_back(ToJson(i));
        return out;
    }
    case JsonKind::Object: {
        nlohmann::json out = nlohmann::json::object();
        // A default nlohmann object sorts its keys, so file order is lost here; Members keeps it.
        for (const JsonMemberData& m : d.members) out[m.key] = ToJson(m.value);
        return out;
    }
    }
    return nullptr;
}

std::string JsonNode::KindName(JsonKind kind) {
    switch (kind) {
    case JsonKind::Missing: return "nothing";
    case JsonKind::Null: return "null";
    case JsonKind::Bool: return "true or false";
    case JsonKind::Number: return "a number";
    case JsonKind::String: return "a string";
    case JsonKind::Array: return "a list";
    case JsonKind::Object: return "an object";
    }
    return "?";
}

std::string JsonNode::KindName() const { return KindName(Kind()); }

void JsonNode::TypeError(JsonKind expected) const {
    // A missing element 3 gives "missing element 3 (expected a number)". A default node has no
    // document and falls through to "expected a number, found nothing".
    if (IsMissing() && doc_)
        Error("missing " + (missingElement_ ? "element " + missingName_ : "key " + Quote(missingName_)) + " (expected " +
              KindName(expected) + ")");
    Error("expected " + KindName(expected) + ", found " + KindName());
}

void JsonNode::Error(const std::string& message) const {
    // Without a document the file name is empty and the line is 0, so ContentError prints the
    // message alone.
    const JsonPos p = Pos();
    throw ContentError(FileName(), p.line, p.column, message);
}

void JsonMember::Error(const std::string& message) const {
    throw ContentError(value.FileName(), keyPos.line, keyPos.column, message);
}

} // namespace engine
