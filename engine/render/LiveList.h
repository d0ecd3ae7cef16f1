#pragma once
#include <algorithm>
#include <cstddef>
#include <vector>

#include "engine/scene/Ref.h"

namespace engine {

// Every live component of one kind, in creation order, so the renderer need not walk the scene.
// Components add themselves when constructed; destroyed ones drop out on the next walk, and also
// on an Add that finds the list grown to twice what was live at the last sweep, so a run that
// never walks a list (nothing drawn) keeps it within twice its live entries.
template <class T>
class LiveList {
public:
    void Add(T* item) {
        // Not while a walk runs: it goes by index, and a sweep would shift what it has yet to see.
        if (items.size() >= sweepAt && walking == 0) Sweep();
        items.emplace_back(item);
    }

    template <class F>
    void ForEach(F&& fn) {
        bool dead = false;
        {
            struct Walk {
                int& depth;
                explicit Walk(int& d) : depth(d) { ++depth; }
                ~Walk() { --depth; }
            } walk(walking);
            for (size_t i = 0; i < items.size(); ++i) {
                if (T* t = items[i].Get()) fn(*t);
                else dead = true;
            }
        }
        if (dead && walking == 0) Sweep();
    }

    // Entries held, dead ones not yet swept out included.
    size_t Held() const { return items.size(); }

private:
    static constexpr size_t kMinSweep = 64;

    void Sweep() {
        items.erase(std::remove_if(items.begin(), items.end(), [](const Ref<T>& r) { return !r; }), items.end());
        sweepAt = std::max(kMinSweep, 2 * items.size());
        if (items.capacity() > 2 * sweepAt) items.shrink_to_fit();
    }

    std::vector<Ref<T>> items;
    size_t sweepAt = kMinSweep;
    int walking = 0;
};

} // namespace engine
