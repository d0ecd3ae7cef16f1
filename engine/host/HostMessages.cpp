/*
 * Routes a named message with one string argument to the handlers that components have registered.
 * Deliver finds the target object, collects the ids of matching registrations on its components,
 * then looks each id up again just before calling its handler. The registrations sit in one list
 * in order of first registration, which is also the calling order, and entries of dead components
 * are pruned on Register and Deliver.
 */
#include "engine/diag/Quote.h"
#include "engine/host/HostMessages.h"

#include <algorithm>
#include <cstdint>
#include <exception>
#include <vector>

#include "engine/diag/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneManager.h"

namespace engine {
namespace {

struct Registration {
    // Names the entry across changes to the list, where an index or iterator would go stale.
    uint64_t id;
    Ref<Component> component;
    std::string method;
    HostMessages::Handler handler;
};

struct MessageState {
    std::vector<Registration> entries;
    uint64_t nextId = 1;
};

MessageState& M() {
    static MessageState state;
    return state;
}

void PruneDead() {
    auto& entries = M().entries;
    entries.erase(std::remove_if(entries.begin(), entries.end(), [](const Registration& r) { return !r.component; }),
                  entries.end());
}

// Tests an object before its children. A destroyed object hides its whole subtree from the search.
GameObject* FindByName(GameObject& object, std::string_view name) {
    if (object.IsDestroyed()) return nullptr;
    if (object.Name() == name) return &object;
    for (size_t i = 0; i < object.ChildCount(); ++i)
        if (GameObject* found = FindByName(*object.Child(i), name)) return found;
    return nullptr;
}

} // namespace

// A null or destroyed component or an empty handler is ignored, so the list holds only callable
// handlers.
void HostMessages::Register(Component* component, std::string method, Handler handler) {
    if (!component || component->IsDestroyed() || !handler) return;
    PruneDead();
    for (Registration& r : M().entries)
        if (r.component == component && r.method == method) {
            // The entry keeps its id and its place in the calling order. A Deliver in progress
            // that has picked this id calls the new handler.
            r.handler = std::move(handler);
            return;
        }
    M().entries.push_back({M().nextId++, component, std::move(method), std::move(handler)});
}

void HostMessages::Unregister(Component* component, std::string_view method) {
    auto& entries = M().entries;
    entries.erase(std::remove_if(entries.begin(), entries.end(),
                                 [&](const Registration& r) { return r.component == component && r.method == method; }),
                  entries.end());
}

void HostMessages::UnregisterAll(Component* component) {
    auto& entries = M().entries;
    entries.erase(std::remove_if(entries.begin(), entries.end(),
                                 [&](const Registration& r) { return r.component == component; }),
                  entries.end());
}

GameObject* HostMessages::FindTarget(std::string_view objectName) {
    if (objectName.empty()) return nullptr;
    if (GameObject* found = GameObject::Find(objectName)) return found;
    // A path is resolved by GameObject::Find alone; just plain names go on to the deep search.
    if (objectName.find('/') != std::string_view::npos) return nullptr;
    GameObject* found = nullptr;
    SceneManager::ForEachRoot([&](GameObject& root) {
        found = FindByName(root, objectName);
        return found == nullptr;
    });
    return found;
}

bool HostMessages::Deliver(std::string_view objectName, std::string_view method, const std::string& arg) {
    const std::string what = Quote(std::string(method)) + " for " + Quote(std::string(objectName));
    GameObject* target = FindTarget(objectName);
    if (!target) {
        Log::Info("Host message " + what + " dropped: no such scene object");
        return false;
    }
    // Also lets the loop below use r.component without testing it.
    PruneDead();
    // Handlers may register, unregister or destroy as they run: pick the receivers first and
    // look each one up again before calling it.
    std::vector<uint64_t> receivers;
    for (const Registration& r : M().entries)
        if (r.method == method && r.component->Owner() == target) receivers.push_back(r.id);
    if (receivers.empty()) {
        Log::Info("Host message " + what + " dropped: no handler registered for it");
        return false;
    }
    // An earlier handler may destroy the target, after which the remaining receivers are skipped.
    Ref<GameObject> targetRef = target;
    for (uint64_t id : receivers) {
        if (!targetRef) break;
        auto& entries = M().entries;
        auto it = std::find_if(entries.begin(), entries.end(), [id](const Registration& r) { return r.id == id; });
        // Unregistered, or its component destroyed, by a handler that ran before it.
        if (it == entries.end() || !it->component) continue;
        // Copied because the handler may unregister itself or grow the list, which would destroy
        // the stored function while it runs.
        Handler handler = it->handler;
        // One handler's exception is logged and does not keep the later ones from running.
        try {
            handler(arg);
        } catch (const std::exception& e) {
            Log::Error("Host message " + what + " failed: " + e.what());
        } catch (...) {
            Log::Error("Host message " + what + " failed");
        }
    }
    // True once receivers were found, even if their handlers threw.
    return true;
}

// nextId keeps counting, so an id held by a Deliver in progress cannot match a later registration.
void HostMessages::Reset() { M().entries.clear(); }

} // namespace engine
