#pragma once
#include <functional>
#include <vector>

#include "engine/scene/Ref.h"
#include "engine/scene/Registry.h"

namespace engine {

class Component;

// A list of actions invoked in order: the operations bound in scene data first, then the
// listeners code added. Raising an event with no action does nothing.
class Event {
public:
    struct Binding {
        Ref<Component> target;
        const OpInfo* op = nullptr;
        OpArg arg;
    };

    void AddListener(std::function<void()> listener) { listeners_.push_back(std::move(listener)); }
    void RemoveAllListeners() { listeners_.clear(); }
    void AddBinding(Binding binding) { bindings_.push_back(std::move(binding)); }
    const std::vector<Binding>& Bindings() const { return bindings_; }
    std::vector<Binding>& MutableBindings() { return bindings_; }
    size_t ListenerCount() const { return listeners_.size(); }

    // A binding whose target is gone is skipped.
    void Invoke() const;

private:
    std::vector<Binding> bindings_;
    std::vector<std::function<void()>> listeners_;
};

} // namespace engine
