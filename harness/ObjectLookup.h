#pragma once
#include <string_view>

namespace engine {
class GameObject;
}

namespace app {

// How a script names a scene object: a path from a root ("Canvas/Feed Button"), or just the
// object's name wherever it sits ("Feed Button"). Among objects of the same name an active one
// wins, then the first found depth first, active scene before the persistent one.
class ObjectLookup {
public:
    static engine::GameObject* Find(std::string_view name);
};

} // namespace app
