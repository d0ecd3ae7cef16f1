/*
 * Builds a JsonDocument from text: JsonReader fills one table of values, which the document then
 * shares with its nodes, and both Load forms end in Parse with the folder's display path as the
 * name for messages.
 */
#include "engine/content/JsonDocument.h"

#include "engine/content/ContentFolder.h"
#include "engine/content/JsonReader.h"

namespace engine {

JsonDocument JsonDocument::Parse(std::string_view text, std::string fileName) {
    auto data = std::make_shared<JsonDocumentData>();
    data->fileName = std::move(fileName);
    JsonReader(text, *data).Read();
    return JsonDocument(std::move(data));
}

JsonDocument JsonDocument::Load(const std::string& contentPath) {
    return Load(ContentFolder::Instance(), contentPath);
}

JsonDocument JsonDocument::Load(const ContentFolder& folder, const std::string& contentPath) {
    return Parse(folder.ReadText(contentPath), folder.DisplayPath(contentPath));
}

} // namespace engine
