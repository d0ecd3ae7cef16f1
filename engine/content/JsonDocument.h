#pragma once
#include <memory>
#include <string>
#include <string_view>

#include "engine/content/JsonNode.h"

namespace engine {

class ContentFolder;

// A JSON file of content, parsed with the position of every value and key kept, so that the
// scene and dialogue loaders can point at the exact place of a mistake. Strict JSON: no comments,
// no trailing commas, no duplicate keys, UTF-8 only. Every fault is a ContentError at FILE:LINE:COL.
class JsonDocument {
public:
    // fileName is only used in messages.
    static JsonDocument Parse(std::string_view text, std::string fileName);
    // A file below the content folder, e.g. "scenes/Main.json".
    static JsonDocument Load(const std::string& contentPath);
    static JsonDocument Load(const ContentFolder& folder, const std::string& contentPath);

    JsonNode Root() const { return JsonNode(data_, 0); }
    const std::string& FileName() const { return data_->fileName; }

private:
    explicit JsonDocument(std::shared_ptr<const JsonDocumentData> data) : data_(std::move(data)) {}
    std::shared_ptr<const JsonDocumentData> data_;
};

} // namespace engine
