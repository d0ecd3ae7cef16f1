#include "harness/ContentCheck.h"

#include <filesystem>
#include <ostream>

#include <nlohmann/json.hpp>

#include "host/DesktopHostSettings.h"
#include "core/Utf16.h"
#include "dialogue/DialogueEvent.h"
#include "dialogue/DialogueParser.h"
#include "engine/animation/AnimationReader.h"
#include "engine/audio/AudioClip.h"
#include "engine/content/Assets.h"
#include "engine/content/ContentError.h"
#include "engine/content/ContentFolder.h"
#include "engine/content/JsonDocument.h"
#include "engine/content/SceneLoader.h"
#include "engine/diag/Trace.h"
#include "engine/render/SpriteSheet.h"

namespace app {

namespace {

// The stems of the files of one content folder that end in `extension`.
std::vector<std::string> FilesIn(const std::string& folder, const std::string& extension) {
    std::vector<std::string> out;
    for (const std::string& name : engine::ContentFolder::Instance().ListFiles(folder))
        if (name.size() > extension.size() && name.ends_with(extension)) out.push_back(folder + "/" + name);
    return out;
}

// Every file below a content folder, as content paths, sorted. With `anyKind`, whatever bears
// the extension counts (a folder, a pipe, a device, a link that leads nowhere): the game would
// try to read it, so the check does too.
std::vector<std::string> FilesBelow(const std::string& folder, const std::string& extension, bool anyKind = false) {
    std::vector<std::string> out;
    const engine::ContentFolder& content = engine::ContentFolder::Instance();
    const engine::ContentFolder::Resolved root = content.TryResolve(folder);
    if (!root) return out;
    std::error_code ec;
    for (std::filesystem::recursive_directory_iterator it(root.path, ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code fileEc;
        if (it->path().extension() != extension || (!anyKind && !it->is_regular_file(fileEc))) continue;
        out.push_back(folder + "/" + it->path().lexically_relative(root.path).generic_string());
    }
    std::sort(out.begin(), out.end());
    return out;
}

} // namespace

int ContentCheck::Run(std::ostream& out, std::ostream& err) {
    ContentCheck check;
    // What the loaders only log (a sprite sheet they cannot read, say) is a fault as well.
    const int listener = engine::Trace::AddListener([&check](std::string_view event, const std::string& line) {
        if (event != "error") return;
        const nlohmann::json parsed = nlohmann::json::parse(line, nullptr, false);
        const std::string text = parsed.is_object() && parsed.contains("text") ? parsed["text"].get<std::string>() : line;
        // A loader that logs a fault checked already ("sprite sheet " + it, say) says nothing new.
        for (const std::string& fault : check.faults_)
            if (text.find(fault) != std::string::npos) return;
        check.Fault(text);
    });
    // Files read on their own first: the scenes then meet their faults again, in the log.
    check.SpriteSheets();
    check.Animations();
    check.Dialogue();
    check.Sounds();
    check.Scenes();
    check.Pieces();
    check.Host();
    engine::Trace::RemoveListener(listener);

    for (const std::string& fault : check.faults_) err << fault << "\n";
    const std::string root = engine::ContentFolder::Instance().Root().string();
    if (check.faults_.empty()) {
        out << "buddy --check: " << check.checked_.size() << " files of " << root << " checked, no faults\n";
        return 0;
    }
    out << "buddy --check: " << check.checked_.size() << " files of " << root << " checked, " << check.faults_.size()
        << (check.faults_.size() == 1 ? " fault\n" : " faults\n");
    return 1;
}

void ContentCheck::Fault(const std::string& text) {
    if (seen_.insert(text).second) faults_.push_back(text);
}

template <class F>
void ContentCheck::Try(const std::string& contentPath, F&& load) {
    checked_.insert(contentPath);
    try {
        load();
    } catch (const engine::ContentError& e) {
        Fault(e.what());
    } catch (const std::exception& e) {
        Fault(engine::ContentFolder::Instance().DisplayPath(contentPath) + ": " + e.what());
    }
}

void ContentCheck::Scenes() {
    const engine::ContentFolder& folder = engine::ContentFolder::Instance();
    if (!folder.Exists("scenes/Main.json")) Fault(folder.DisplayPath("scenes/Main.json") + ": missing (the game starts with it)");
    for (const std::string& path : FilesIn("scenes", ".json")) {
        Try(path, [&] {
            engine::SceneLoader::Check check = engine::SceneLoader::CheckFile(path);
            for (const engine::ContentError& e : check.faults) Fault(e.what());
            placed_.insert(check.pieces.begin(), check.pieces.end());
            for (const std::string& piece : check.pieces)
                checked_.insert(std::string(engine::SceneLoader::kPiecesFolder) + "/" + piece + ".json");
        });
    }
}

void ContentCheck::Pieces() {
    // A piece is built with the scenes that place it: alone, its references to their objects
    // would find nothing. One no scene places is built alone.
    const std::string folder = engine::SceneLoader::kPiecesFolder;
    for (const std::string& path : FilesIn(folder, ".json")) {
        const std::string name = std::filesystem::path(path).stem().string();
        if (placed_.count(name)) continue;
        Try(path, [&] {
            const nlohmann::json scene = {{"objects", {{{"prefab", name}}}}};
            const engine::SceneLoader::Check check = engine::SceneLoader::CheckDocument(
                engine::JsonDocument::Parse(scene.dump(), engine::ContentFolder::Instance().DisplayPath(path)));
            for (const engine::ContentError& e : check.faults) Fault(e.what());
        });
    }
}

void ContentCheck::Dialogue() {
    // The event reader refuses a missing language, lists of different lengths and malformed
    // codes; a code the dialogue does not know it lets through (it is dropped as the line is
    // typed), and that is a fault here.
    for (const std::string& path : FilesIn("dialogue", ".json")) {
        Try(path, [&] { DialogueEvent::LoadAsset(path); });
        Try(path, [&] {
            const engine::JsonDocument document = engine::JsonDocument::Load(path);
            for (const engine::JsonMember& language : document.Root().Get("lines").Members()) {
                for (std::size_t i = 0; i < language.value.Size(); ++i) {
                    const engine::JsonNode item = language.value.At(i);
                    const std::u16string line = Utf16::FromUtf8(item.AsString());
                    for (const DialogueLine::Code& code : DialogueParser::Parse(line).codes) {
                        const std::u16string_view text = std::u16string_view(line).substr(code.messageIndex, code.length);
                        if (DialogueParser::IsKnownCode(text)) continue;
                        Try(path, [&] {
                            item.Error("line " + std::to_string(i) + " of \"" + language.key + "\": the code \"" +
                                       Utf16::ToUtf8(text) + "\" at " + std::to_string(code.messageIndex) +
                                       " is none the dialogue knows (e, w, t, c, shake, anim, p, v, size, end)");
                        });
                    }
                }
            }
        });
    }
}

void ContentCheck::Animations() {
    for (const std::string& path : FilesIn("Animations", ".json")) {
        Try(path, [&] {
            const engine::JsonDocument document = engine::JsonDocument::Load(path);
            const engine::JsonNode root = document.Root();
            // A controller has states or layers; a clip a state names by path has neither.
            if (root.Has("states") || root.Has("layers")) engine::AnimationReader::ReadController(document);
            else engine::AnimationReader::ReadClip(document);
        });
    }
}

void ContentCheck::SpriteSheets() {
    // sprites.json is the art script's index of sizes and pivots, not a sheet.
    for (const std::string& path : FilesBelow("Sprites", ".json")) {
        if (path == "Sprites/sprites.json") continue;
        Try(path, [&] { engine::SpriteSheet::Read(engine::ContentFolder::Instance().Resolve(path).generic_string()); });
    }
}

void ContentCheck::Sounds() {
    for (const char* extension : {".wav", ".ogg"}) {
        for (const std::string& path : FilesBelow("Audio", extension, true)) {
            Try(path, [&] {
                if (auto clip = engine::Assets::Load<engine::AudioClip>(path)) clip->Verify();
            });
        }
    }
}

void ContentCheck::Host() {
    // Read at every start: a fault the game would log and work around is one here.
    const std::string path = DesktopHostSettings::CONTENT_PATH;
    const engine::ContentFolder& folder = engine::ContentFolder::Instance();
    const engine::ContentFolder::Resolved resolved = folder.TryResolve(path);
    std::error_code ec;
    if (resolved && !std::filesystem::exists(std::filesystem::symlink_status(resolved.path, ec))) return;  // optional
    Try(path, [&] {
        DesktopHostSettings settings;
        settings.Apply(engine::JsonDocument::Load(path).Root());
    });
}

} // namespace app
