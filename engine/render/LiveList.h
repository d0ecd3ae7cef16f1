#pragma once
#include <algorithm>
#include <vector>

#include "engine/scene/Ref.h"

namespace engine {

// Every live component of one kind, in creation order, so the renderer need not walk the scene.
// Components add themselves when constructed; destroyed ones drop out on the next walk.
template <class T>
class LiveList {
public:
    void Add(T* item) { items.emplace_back(item); }

    template <class F>
    void ForEach(F&& fn) {
        bool dead = false;
        for (size_t i = 0; i < items.size(); ++i) {
            if (T* t = items[i].Get()) fn(*t);
            else dead = true;
        }
        if (dead) items.erase(std::remove_if(items.begin(), items.end(), [](const Ref<T>& r) { return !r; }), items.end());
    }

private:
    std::vector<Ref<T>> items;
};

} // namespace engine
