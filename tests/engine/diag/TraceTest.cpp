/*
 * Emits one trace event whose fields repeat a key and clash with keys the writer sets itself, then
 * checks the line a listener caught.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/diag/Trace.h"

using engine::Trace;

// JSON readers disagree over a key named twice, so the writer never writes one twice.
TEST(Trace, ALineNamesEachKeyOnce) {
    std::vector<std::string> lines;
    const int id = Trace::AddListener([&](std::string_view, const std::string& line) { lines.push_back(line); });
    Trace::Emit("dialogue", {{"event", std::string("talk_hello")},
                             {"name", std::string("talk_hello")},
                             {"line", int64_t{0}},
                             {"name", std::string("again")},
                             {"time", 3.0}});
    Trace::RemoveListener(id);
    ASSERT_EQ(lines.size(), 1u);
    const std::string& line = lines[0];
    for (const char* key : {"\"frame\":", "\"time\":", "\"event\":", "\"name\":", "\"line\":"}) {
        const size_t first = line.find(key);
        ASSERT_NE(first, std::string::npos) << key << " in " << line;
        EXPECT_EQ(line.find(key, first + 1), std::string::npos) << key << " twice in " << line;
    }
    // Emit's first argument wins over the field called event, the first name wins over the second,
    // and the passed time is dropped: the brace right after line leaves no room for it.
    EXPECT_NE(line.find("\"event\":\"dialogue\",\"name\":\"talk_hello\",\"line\":0}"), std::string::npos) << line;
}
