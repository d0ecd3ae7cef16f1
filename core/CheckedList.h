#pragma once
#include <cstddef>
#include <string>
#include <vector>

#include "engine/scene/TypeBuilder.h" // brings FieldCodec in the order the engine needs

// A list that scene data fills and code reads by fixed positions (remarks at given counts, the
// foods to pick from). Scene data that gives fewer than MinCount entries is refused at load with
// the file and position of the list; reading a position the list does not have gives nothing
// rather than reading past its end.
template <class T, size_t MinCount>
class CheckedList {
public:
    static constexpr size_t MIN_COUNT = MinCount;

    CheckedList() = default;
    CheckedList(std::initializer_list<T> items) : items_(items) {}

    size_t size() const { return items_.size(); }
    bool empty() const { return items_.empty(); }
    // The entry at i, or nullptr when the list is shorter.
    const T* At(size_t i) const { return i < items_.size() ? &items_[i] : nullptr; }
    bool Contains(const T& item) const {
        for (const T& t : items_)
            if (t == item) return true;
        return false;
    }
    void push_back(T item) { items_.push_back(std::move(item)); }
    void clear() { items_.clear(); }

    auto begin() const { return items_.begin(); }
    auto end() const { return items_.end(); }

    std::vector<T>& Items() { return items_; }
    const std::vector<T>& Items() const { return items_; }

private:
    std::vector<T> items_;
};

namespace engine {
template <class T, size_t MinCount>
struct HasOwnCodec<CheckedList<T, MinCount>> : std::true_type {};

template <class T, size_t MinCount>
struct FieldCodec<CheckedList<T, MinCount>> {
    static void Load(CheckedList<T, MinCount>& v, const nlohmann::json& j, LoadContext& ctx) {
        FieldCodec<std::vector<T>>::Load(v.Items(), j, ctx);
        if (v.size() < MinCount)
            ctx.Fail(j, "needs at least " + std::to_string(MinCount) + (MinCount == 1 ? " entry" : " entries") +
                            ", has " + std::to_string(v.size()));
    }
    static void Copy(const CheckedList<T, MinCount>& s, CheckedList<T, MinCount>& d, CloneContext& ctx) {
        FieldCodec<std::vector<T>>::Copy(s.Items(), d.Items(), ctx);
    }
};
} // namespace engine
