#pragma once
#include <algorithm>
#include <functional>
#include <vector>

// An event whose actions take arguments: called in the order they were added; raising it with
// no action does nothing. Actions may add or remove actions while it is being raised: added ones
// are called from the next raise on, removed ones are not called again.
template <class... Args>
class TypedEvent {
public:
    using Action = std::function<void(Args...)>;

    // Gives an id for RemoveListener.
    int AddListener(Action action) {
        slots_.push_back({nextId_, std::move(action)});
        return nextId_++;
    }
    void RemoveListener(int id) {
        for (Slot& s : slots_)
            if (s.id == id) s.action = nullptr;
        Compact();
    }
    void RemoveAllListeners() {
        for (Slot& s : slots_) s.action = nullptr;
        Compact();
    }
    size_t ListenerCount() const {
        return static_cast<size_t>(std::count_if(slots_.begin(), slots_.end(), [](const Slot& s) { return bool(s.action); }));
    }

    void Invoke(Args... args) {
        ++raising_;
        const size_t count = slots_.size();
        for (size_t i = 0; i < count; ++i) {
            if (!slots_[i].action) continue;
            // A copy: the action may grow the list, which moves the slots.
            Action action = slots_[i].action;
            action(args...);
        }
        --raising_;
        Compact();
    }

private:
    struct Slot {
        int id;
        Action action;
    };
    void Compact() {
        if (raising_ == 0)
            slots_.erase(std::remove_if(slots_.begin(), slots_.end(), [](const Slot& s) { return !s.action; }), slots_.end());
    }

    std::vector<Slot> slots_;
    int nextId_ = 1;
    int raising_ = 0;
};
