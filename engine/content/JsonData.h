#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine {

// 1-based line and column; columns count characters (UTF-8 sequences), not bytes.
struct JsonPos {
    int line = 0;
    int column = 0;
    bool operator==(const JsonPos&) const = default;
};

enum class JsonKind { Missing, Null, Bool, Number, String, Array, Object };

// Storage behind JsonNode views: one flat table of values per document, children by index.
struct JsonMemberData {
    std::string key;
    JsonPos keyPos;
    uint32_t value = 0;
};

struct JsonValueData {
    JsonKind kind = JsonKind::Null;
    JsonPos pos;
    bool boolean = false;
    bool isInteger = false;
    int64_t integer = 0;
    double number = 0;
    std::string text;  // a string's value, or a number as written
    std::vector<uint32_t> items;
    std::vector<JsonMemberData> members;  // in file order
};

struct JsonDocumentData {
    std::string fileName;
    std::vector<JsonValueData> values;  // values[0] is the root
    // Values asked for as plain JSON, by index, made on first request (see JsonNode::Plain).
    mutable std::vector<std::unique_ptr<const nlohmann::json>> plain;
};

} // namespace engine
