#pragma once
#include <string>

#include "settings/Language.h"

namespace contract {

// A line the buddy starts saying, as the typewriter shows it: the buddy's name put in, the
// inline codes gone, in the language it is said in.
struct ShownLine {
    std::string text;
    Language language = Language::English;
    // The line on screen typed again after a change of language: the same line, not a new one.
    bool again = false;
};

} // namespace contract
