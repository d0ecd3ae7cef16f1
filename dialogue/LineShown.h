#pragma once
#include <string>

#include "settings/Language.h"
#include "dialogue/TypedEvent.h"

// A line the buddy starts saying, as the typewriter shows it: the buddy's name put in, the
// inline codes gone, in the language it is said in.
struct ShownLine {
    std::string text;
    Language language = Language::English;
    // The line on screen typed again after a change of language: the same line, not a new one.
    bool again = false;
};

// The dialogue's one word to whoever shows or reads out what the buddy says (the history, the
// page's live region, the speech): raised once for each line as it starts typing.
class LineShown {
public:
    static TypedEvent<const ShownLine&>& Signal();
    // Raises the signal for a line as written in the content, codes and "#NAME#" included.
    static void Raise(const std::string& line, bool again = false);
};
