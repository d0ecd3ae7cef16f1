/*
 * Turns the host settings files into the answers the desktop host gives. Load starts from the
 * struct's own defaults, lays the content file over them and then the player's file, so a key in
 * the later file wins and an absent key keeps its earlier value. A fault is thrown from Apply or
 * the parser and caught in ApplyFile, which logs it and drops that one file.
 */
#include "host/DesktopHostSettings.h"

#include <algorithm>
#include <exception>

#include "engine/content/ContentFolder.h"
#include "engine/content/JsonDocument.h"
#include "engine/content/RegularFile.h"
#include "engine/diag/Log.h"
#include "engine/diag/Quote.h"
#include "engine/storage/DataFolder.h"

namespace app {

using namespace engine;
namespace {

constexpr const char* kHide = "-1";
constexpr const char* kShow = "1";

std::string ReadPage(const JsonNode& node) {
    std::string url = node.AsString();
    // Empty text passes, because it is how a file takes a page away: the matching answer then
    // becomes "-1".
    if (!url.empty() && !DesktopHostSettings::IsPageAddress(url))
        node.Error("a page must be an https address: " + Quote(url));
    return url;
}

void ApplyFile(DesktopHostSettings& settings, const std::string& text, const std::string& fileName) {
    try {
        // Apply writes keys as it meets them, so a fault in the third key would leave the first
        // two changed. Working on a copy makes a file count whole or not at all.
        DesktopHostSettings next = settings;
        next.Apply(JsonDocument::Parse(text, fileName).Root());
        settings = std::move(next);
    } catch (const std::exception& e) {
        Log::Error(std::string(e.what()) + " (host settings ignored)");
    }
}

// A missing file is no fault; one that is no regular file (a FIFO would block the start) is
// logged and skipped like a bad one.
void ApplyFileAt(DesktopHostSettings& settings, const std::string& path, const std::string& fileName) {
    RegularFile::Result file = RegularFile::Read(path);
    if (file) ApplyFile(settings, file.text, fileName);
    else if (!file.missing) Log::Error(fileName + ": " + file.error + " (host settings ignored)");
}

} // namespace

std::string DesktopHostSettings::EmailAnswer() const { return hideEmail || email.empty() ? kHide : email; }
// Only whether to show the item is answered, not the address; the host opens the page itself when
// asked to.
std::string DesktopHostSettings::MoreGameAnswer() const { return hideMoreGame || moreGameUrl.empty() ? kHide : kShow; }
std::string DesktopHostSettings::PolicyAnswer() const { return hidePolicy || policyUrl.empty() ? kHide : kShow; }

bool DesktopHostSettings::IsRewarded(const std::string& placement) const {
    return std::find(rewarded.begin(), rewarded.end(), placement) != rewarded.end();
}

bool DesktopHostSettings::IsPageAddress(const std::string& url) {
    static const std::string scheme = "https://";
    if (url.size() <= scheme.size() || url.compare(0, scheme.size(), scheme) != 0) return false;
    // Handed to the desktop's opener as one argument: no blanks or control characters in it.
    return std::none_of(url.begin(), url.end(), [](char c) { return static_cast<unsigned char>(c) <= ' ' || c == 0x7f; });
}

void DesktopHostSettings::Apply(const JsonNode& root) {
    if (!root.IsObject()) root.Error("host settings must be an object, found " + root.KindName());
    for (const JsonMember& member : root.Members()) {
        const std::string& key = member.key;
        const JsonNode& value = member.value;
        if (key == "email") email = value.AsString();
        else if (key == "moreGameUrl") moreGameUrl = ReadPage(value);
        else if (key == "policyUrl") policyUrl = ReadPage(value);
        else if (key == "hideEmail") hideEmail = value.AsBool();
        else if (key == "hideMoreGame") hideMoreGame = value.AsBool();
        else if (key == "hidePolicy") hidePolicy = value.AsBool();
        else if (key == "videoSeconds") {
            // Both ends are allowed. With 0 the video is finished at its first advance.
            if (!value.IsNumber() || value.AsNumber() < 0 || value.AsNumber() > 600)
                value.Error("videoSeconds must be a number of seconds from 0 to 600");
            videoSeconds = value.AsNumber();
        } else if (key == "rewarded") {
            if (!value.IsArray()) value.Error("rewarded must be a list of placement names");
            // The list replaces the earlier one rather than adding to it: ["A"] alone means
            // "RebornVideo" is no longer rewarded.
            std::vector<std::string> names;
            for (const JsonNode& item : value.Items()) names.push_back(item.AsString());
            rewarded = std::move(names);
        } else {
            // A misspelt key therefore costs the whole file, not just that key.
            member.Error("unknown host setting " + Quote(key));
        }
    }
}

DesktopHostSettings DesktopHostSettings::Load() {
    DesktopHostSettings settings;
    const ContentFolder& content = ContentFolder::Instance();
    if (ContentFolder::Resolved shipped = content.TryResolve(CONTENT_PATH))
        ApplyFileAt(settings, shipped.path.string(), content.DisplayPath(CONTENT_PATH));
    if (DataFolder::IsReady()) {
        // The full path doubles as the name in messages, so the player can find the file at fault.
        const std::string path = DataFolder::Join(OVERRIDE_FILE).string();
        ApplyFileAt(settings, path, path);
    }
    return settings;
}

} // namespace app
