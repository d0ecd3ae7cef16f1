/*
 * Holds a set of objects that acts as a switch, on while at least one of them still exists.
 */
#include "core/ReferenceSetToggle.h"

#include <algorithm>

void ReferenceSetToggle::Add(engine::Object* obj) {
    if (!obj) return;
    for (const auto& r : references)
        if (r.Get() == obj) return;
    references.emplace_back(obj);
}

void ReferenceSetToggle::Remove(engine::Object* obj) {
    if (!obj) return;
    std::erase_if(references, [obj](const engine::Ref<engine::Object>& r) { return r.Get() == obj; });
}

bool ReferenceSetToggle::True() const {
    // Destroyed objects are dropped at each query, so they need no Remove call.
    std::erase_if(references, [](const engine::Ref<engine::Object>& r) { return !r; });
    return !references.empty();
}
