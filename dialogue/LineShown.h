#pragma once
#include <string>

#include "contract/ShownLine.h"
#include "dialogue/TypedEvent.h"

using contract::ShownLine;

// The dialogue's one word to whoever shows or reads out what the buddy says (the history, the
// page's live region, the speech): raised once for each line as it starts typing.
class LineShown {
public:
    static TypedEvent<const ShownLine&>& Signal();
    // Raises the signal for a line as written in the content, codes and "#NAME#" included.
    static void Raise(const std::string& line, bool again = false);
};
