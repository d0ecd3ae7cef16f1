#pragma once
#include <functional>
#include <string>
#include <string_view>

namespace engine {

class Component;
class GameObject;

// Messages from the host application: a method name and one string argument, addressed to a
// scene object by name. Only the handlers components register here can receive them; a message
// for which no object or no handler exists is dropped with a log line.
//
// A registration lives as long as its component: a destroyed component's handlers are never
// called. Handlers are called whether or not the component is enabled or its object active, as
// long as both live.
class HostMessages {
public:
    using Handler = std::function<void(const std::string& arg)>;

    // Adds the component's handler for `method`, replacing one it registered before.
    static void Register(Component* component, std::string method, Handler handler);
    static void Unregister(Component* component, std::string_view method);
    static void UnregisterAll(Component* component);

    // The object is the first live one of that name: a path of names from a root ("A/B") among
    // the loaded scenes' roots, the active scene before the persistent one, or else, for a plain
    // name, the first object of that name anywhere below them (depth first). Every handler its
    // components registered for `method` is called, in the order registered. Gives whether any was.
    static bool Deliver(std::string_view objectName, std::string_view method, const std::string& arg);

    static GameObject* FindTarget(std::string_view objectName);
    // Drops every registration (tests, application end).
    static void Reset();
};

} // namespace engine
