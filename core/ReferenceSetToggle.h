#pragma once
#include <vector>

#include "engine/scene/Object.h"
#include "engine/scene/Ref.h"

// A switch that is on while any holder holds it. Holders are scene objects or components; one
// that is destroyed lets go by itself.
class ReferenceSetToggle {
public:
    // Adding a holder twice keeps it once; a null holder is ignored.
    void Add(engine::Object* obj);
    void Remove(engine::Object* obj);
    // Whether any live holder is left; forgets the destroyed ones.
    bool True() const;

    mutable std::vector<engine::Ref<engine::Object>> references;
};
