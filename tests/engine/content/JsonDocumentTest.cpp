/*
 * Checks JSON parsing and reading from both sides: the values a good text gives, and the exact
 * place and wording of the error a bad one gives. Texts are parsed under a made-up file name, and
 * that name comes back at the front of each error as "file:line:column: ". Syntax errors come out
 * of Parse itself, while type errors come later, when a node is read as the wrong kind. Lines and
 * columns both start at 1.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/content/ContentError.h"
#include "engine/content/JsonDocument.h"
#include "engine/content/JsonReader.h"

using engine::ContentError;
using engine::JsonDocument;
using engine::JsonKind;
using engine::JsonPos;

namespace {

// The error a text gives, or a failure when it parses.
ContentError ParseError(const std::string& text) {
    try {
        JsonDocument::Parse(text, "t.json");
    } catch (const ContentError& e) {
        return e;
    }
    ADD_FAILURE() << "parsed: " << text;
    // ADD_FAILURE marks the test as failed but doesn't leave the function, so a placeholder error
    // is returned and the caller can go on to its other cases.
    return ContentError("", "none");
}

struct SyntaxCase {
    std::string text;
    int line;
    int column;
    std::string message;  // a part of the message
};

} // namespace

TEST(JsonDocument, SyntaxErrorsPointAtTheFault) {
    std::string manyKeys = "{";  // more keys than are searched one by one
    for (int i = 0; i < 40; ++i) manyKeys += "\"k" + std::to_string(i) + "\": 0, ";
    // The repeated key starts right after the text so far, and columns start at 1, hence the + 1.
    // The brace, ten 9-character entries and thirty 10-character ones make 391 characters, so the
    // repeat is at column 392.
    const int repeatColumn = static_cast<int>(manyKeys.size()) + 1;
    manyKeys += "\"k17\": 1}";
    // Each position is where the fault shows, not where the value began. In {"a": 1,} the comma is
    // column 8, but the error points at the closing brace in column 9. An unterminated string
    // points at its opening quote and a bad escape at its backslash. The last case needs more
    // brackets than kMaxDepth + 1, as the one in column kMaxDepth + 2 is the first refused.
    const SyntaxCase cases[] = {
        {"{\"a\": 1,}", 1, 9, "trailing comma"},
        {"[1, 2,]", 1, 7, "trailing comma"},
        {"{\"a\" 1}", 1, 6, "expected ':'"},
        {"{\n  \"a\": tru\n}", 2, 8, "unknown word \"tru\""},
        {"{\"a\": \"abc", 1, 7, "unterminated string"},
        {"{\"a\": \"ab\ncd\"}", 1, 7, "line break"},
        {"{\"a\": \"\\q\"}", 1, 8, "invalid escape"},
        {"{\"a\": \"\\u12G4\"}", 1, 8, "four hex digits"},
        {"{\"a\": \"\\uD800\"}", 1, 8, "unpaired surrogate"},
        {"[\"a\tb\"]", 1, 4, "control character"},
        {"[\"\xff\"]", 1, 3, "invalid UTF-8"},
        {"[\"ab\x80\"]", 1, 4, "invalid UTF-8"},
        {"{\"a\": 01}", 1, 7, "invalid number \"01\""},
        {"{\"a\": 1.}", 1, 7, "invalid number \"1.\""},
        {"{\"a\": -}", 1, 7, "invalid number \"-\""},
        {"{\"a\": 12px}", 1, 7, "invalid number \"12px\""},
        {"[1e999]", 1, 2, "out of range"},
        {"", 1, 1, "empty file"},
        {"  \n ", 2, 2, "empty file"},
        {"{\"a\": 1} x", 1, 10, "after the end"},
        {"{\"a\": 1 \"b\": 2}", 1, 9, "expected ',' or '}'"},
        {"{\"a\": [1, 2}", 1, 12, "expected ',' or ']'"},
        {"{\"a\": ", 1, 7, "unexpected end of file"},
        {"{\"a\":1, \"a\":2}", 1, 9, "duplicate key \"a\" (first at 1:2)"},
        {manyKeys, 1, repeatColumn, "duplicate key \"k17\" (first at 1:"},
        {"{1: 2}", 1, 2, "a key in double quotes"},
        {"[1, // note\n2]", 1, 5, "comments are not allowed"},
        {"{\r\n\"a\": x}", 2, 6, "unknown word \"x\""},
        // Columns count characters, so a line of Chinese text points where an editor shows it.
        {"{\"名字\": \"值\", x}", 1, 13, "a key in double quotes"},
        {std::string(300, '['), 1, engine::JsonReader::kMaxDepth + 2, "nested too deeply"},
    };
    for (const SyntaxCase& c : cases) {
        // Cut short because the cases with many keys or brackets would flood the failure output.
        SCOPED_TRACE(c.text.substr(0, 40));
        const ContentError e = ParseError(c.text);
        EXPECT_EQ(e.File(), "t.json");
        EXPECT_EQ(e.Line(), c.line);
        EXPECT_EQ(e.Column(), c.column);
        EXPECT_NE(e.Message().find(c.message), std::string::npos) << e.what();
        // rfind with position 0 can match only at the start, so this checks that the text begins
        // with the prefix.
        EXPECT_EQ(std::string(e.what()).rfind("t.json:" + std::to_string(c.line) + ":" + std::to_string(c.column) + ": ", 0), 0u)
            << e.what();
    }
}

TEST(JsonDocument, KeepsPositionsOfValuesAndKeys) {
    const std::string text =
        "{\n"
        "  \"name\": \"Buddy\",\n"
        "  \"position\": [0, -0.4],\n"
        "  \"children\": [ { \"name\": \"Head\" } ]\n"
        "}\n";
    const auto root = JsonDocument::Parse(text, "s.json").Root();
    EXPECT_EQ(root.Pos(), (JsonPos{1, 1}));
    EXPECT_EQ(root.Get("name").Pos(), (JsonPos{2, 11}));
    // The line has two spaces, then "position": up to column 13, the bracket in 15 and the 0 in
    // 16, so the minus sign of -0.4 is column 19.
    EXPECT_EQ(root.Get("position").At(1).Pos(), (JsonPos{3, 19}));
    const auto child = root.Get("children").At(0);
    EXPECT_EQ(child.Pos(), (JsonPos{4, 17}));
    EXPECT_EQ(child.Get("name").Pos(), (JsonPos{4, 27}));

    const auto members = root.Members();
    ASSERT_EQ(members.size(), 3u);
    EXPECT_EQ(members[0].key, "name");
    EXPECT_EQ(members[0].keyPos, (JsonPos{2, 3}));
    EXPECT_EQ(members[1].key, "position");
    EXPECT_EQ(members[2].key, "children");
    EXPECT_EQ(members[2].keyPos, (JsonPos{4, 3}));
    try {
        // An error raised on a member points at its key, 3:3, not at its value in 3:15, which
        // suits complaints about the name itself.
        members[1].Error("unknown field \"position\"");
        FAIL();
    } catch (const ContentError& e) {
        EXPECT_STREQ(e.what(), "s.json:3:3: unknown field \"position\"");
    }
}

TEST(JsonDocument, ReadsValuesOfEveryKind) {
    const auto root = JsonDocument::Parse(
        R"({"s": "a\"\\\/\n\u00e9\ud83d\ude00", "i": -42, "big": 9007199254740993, "d": 2.5e1,
            "t": true, "f": false, "n": null, "e": [], "o": {}, "zh": "哦！"})", "v.json").Root();
    EXPECT_EQ(root.Get("s").AsString(), "a\"\\/\n\xc3\xa9\xf0\x9f\x98\x80");
    EXPECT_EQ(root.Get("i").AsInt(), -42);
    EXPECT_TRUE(root.Get("i").IsInteger());
    // This is 2^53 + 1, the first whole number a double can't hold; going through one would give
    // 9007199254740992.
    EXPECT_EQ(root.Get("big").AsInt64(), 9007199254740993LL);  // not rounded through a double
    EXPECT_DOUBLE_EQ(root.Get("d").AsNumber(), 25.0);
    EXPECT_EQ(root.Get("d").AsInt(), 25);  // a whole number, even written with an exponent
    EXPECT_TRUE(root.Get("t").AsBool());
    EXPECT_FALSE(root.Get("f").AsBool());
    EXPECT_TRUE(root.Get("n").IsNull());
    EXPECT_EQ(root.Get("e").Kind(), JsonKind::Array);
    EXPECT_EQ(root.Get("e").Size(), 0u);
    EXPECT_EQ(root.Get("o").Kind(), JsonKind::Object);
    EXPECT_EQ(root.Get("zh").AsString(), "哦！");
    // Asking for an absent key gives a missing node that tests as false. The error comes only when
    // a value is read from it.
    EXPECT_TRUE(root.Get("absent").IsMissing());
    EXPECT_FALSE(root.Get("absent"));

    const nlohmann::json plain = root.ToJson();
    EXPECT_EQ(plain["i"], -42);
    EXPECT_EQ(plain["zh"], "哦！");
    EXPECT_TRUE(plain["o"].is_object());
}

TEST(JsonDocument, TypeErrorsPointAtTheValue) {
    const auto root = JsonDocument::Parse(
        "{\"speed\": \"fast\",\n \"count\": 2.5, \"huge\": 3000000000, \"list\": [1]}", "c.json").Root();
    struct Case {
        // The read is kept as a function so that it throws inside the loop's try block, not while
        // the table is being built.
        std::function<void()> read;
        std::string what;
    };
    // A value of the wrong kind is reported at its own position. A missing one has none, so the
    // error points at its parent: element 3 at the list in 2:44, and "name" at the root in 1:1.
    // 3000000000 is whole but above 2147483647, the largest 32-bit int.
    const Case cases[] = {
        {[&] { root.Get("speed").AsNumber(); }, "c.json:1:11: expected a number, found a string"},
        {[&] { root.Get("count").AsInt(); }, "c.json:2:11: expected a whole number, found 2.5"},
        {[&] { root.Get("huge").AsInt(); }, "c.json:2:24: number out of range"},
        {[&] { root.Get("list").AsString(); }, "c.json:2:44: expected a string, found a list"},
        {[&] { root.Get("list").At(3).AsInt(); }, "c.json:2:44: missing element 3 (expected a number)"},
        {[&] { root.Get("name").AsString(); }, "c.json:1:1: missing key \"name\" (expected a string)"},
        {[&] { root.Require("name"); }, "c.json:1:1: missing \"name\""},
        {[&] { root.Get("speed").ExpectObject(); }, "c.json:1:11: expected an object, found a string"},
        {[&] { root.Get("count").Error("too slow"); }, "c.json:2:11: too slow"},
    };
    for (const Case& c : cases) {
        try {
            c.read();
            ADD_FAILURE() << "no error, expected " << c.what;
        } catch (const ContentError& e) {
            EXPECT_EQ(std::string(e.what()), c.what);
        }
    }
}

TEST(JsonDocument, NodesKeepTheirDocumentAlive) {
    engine::JsonNode node;
    {
        const auto doc = JsonDocument::Parse("{\"a\": [\"x\"]}", "k.json");
        // The document variable ends with this block, so the node must share ownership of the
        // parsed data for the reads below to work.
        node = doc.Root().Get("a").At(0);
    }
    EXPECT_EQ(node.AsString(), "x");
    EXPECT_EQ(node.FileName(), "k.json");
}
