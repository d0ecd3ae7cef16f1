#pragma once
#include <cstddef>
#include <cstdint>
#include <exception>
#include <string_view>

#include "engine/content/ContentError.h"
#include "engine/content/ContentFolder.h"
#include "engine/diag/Log.h"

// What every harness shares: the input as text, a quiet log, and the rule that a reader may
// refuse input only with its own content error (anything else escaping is a finding).
namespace fuzz {

inline std::string_view Text(const uint8_t* data, size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

// The shipped content, for readers that resolve sprites, clips and pieces.
inline void Quietly() {
    engine::Log::SetQuiet(true);
    engine::ContentFolder::Instance().SetRoot(BUDDY_FUZZ_CONTENT);
}

template <class F>
void Refusing(F&& read) {
    try {
        read();
    } catch (const engine::ContentError&) {
    }
}

} // namespace fuzz
