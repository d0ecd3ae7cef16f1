/*
 * Pins down the syntax of dialogue codes, bracketed marks such as "[w:1]" inside a line, from the
 * single helpers up to the full parse. The first tests run tables through the functions that cut
 * out a code, read its value, strip codes or turn them into rich text. The later ones call Parse
 * and check the codes, the visible text and the indexes that tie both to the original message.
 * Indexes start at 0. Unreadable values are expected to give an empty, zero or fallback result and
 * not an exception.
 */
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "LogCapture.h"
#include "core/Utf16.h"
#include "dialogue/DialogueParser.h"

using engine::Color;
using Kind = DialogueLine::CodeKind;

TEST(DialogueParser, FindsTheCodeStartingAtAnIndex) {
    // The code has to start exactly at the index and ends at the first "]" after it. Index 0 of
    // "ab[w:1]c" is a letter, so the result is empty, and so it is for a bracket that is never
    // closed. Indexes outside the text, -1 and 4 for the four characters of "a[b]", also give an
    // empty result.
    struct Case { std::u16string message; int32_t index; std::u16string code; };
    for (const Case& c : std::vector<Case>{{u"ab[w:1]c", 2, u"[w:1]"},
                                           {u"ab[w:1]c", 0, u""},
                                           {u"a[b", 1, u""},
                                           {u"a[b[c]", 1, u"[b[c]"},  // codes do not nest
                                           {u"x[]", 1, u"[]"},
                                           {u"", 0, u""},
                                           {u"abc", -1, u""},
                                           {u"a[b]", 4, u""}}) {
        EXPECT_EQ(DialogueParser::GetDialogueCode(c.message, c.index), c.code) << c.index;
    }
}

TEST(DialogueParser, ReadsValuesAsTextIntegerAndDecimal) {
    // The value is what follows the first colon, so "[a:b:c]" gives "b:c". An id whose first
    // letter differs from the code's gives an empty value, as does an empty id.
    struct Text { std::u16string code, id, value; };
    for (const Text& c : std::vector<Text>{{u"[anim:wave]", u"anim", u"wave"},
                                           {u"[anim:wave]", u"x", u""},
                                           {u"[shake:2]", u"s", u"2"},  // only the first letter of the id counts
                                           {u"[c:]", u"c", u""},
                                           {u"[c]", u"c", u"c"},        // no colon: all of it
                                           {u"[a:b:c]", u"a", u"b:c"},
                                           {u"[b[c]", u"b", u"bc"},     // inner brackets go too
                                           {u"[]", u"x", u""},
                                           {u"[x]", u"", u""}}) {
        EXPECT_EQ(DialogueParser::GetStringValue(c.code, c.id), c.value);
    }

    // A decimal is digits with at most one point and at least one digit. Anything else makes the
    // whole value 0 and not the part that could be read: "1e3" is 0, not 1. The last row holds a
    // good number but asks for another id, which is 0 as well.
    struct Decimal { std::u16string code, id; float value; };
    for (const Decimal& c : std::vector<Decimal>{{u"[w:0.5]", u"w", 0.5f},
                                                 {u"[w:3]", u"w", 3},
                                                 {u"[w:.5]", u"w", 0.5f},
                                                 {u"[w:2.]", u"w", 2},
                                                 {u"[t:15]", u"t", 15},
                                                 {u"[w:-1]", u"w", 0},   // no sign
                                                 {u"[w: 1]", u"w", 0},   // no blanks
                                                 {u"[w:1,5]", u"w", 0},  // never the locale's comma
                                                 {u"[w:1e3]", u"w", 0},
                                                 {u"[w:1.2.3]", u"w", 0},
                                                 {u"[w:.]", u"w", 0},
                                                 {u"[w:]", u"w", 0},
                                                 {u"[w:0.5]", u"x", 0}}) {
        EXPECT_FLOAT_EQ(DialogueParser::GetFloatValue(c.code, c.id), c.value);
    }

    // Integers are read more loosely than decimals: a sign and surrounding blanks are allowed, so
    // " -3" gives -3, but no blank may stand between sign and digits. The smallest 32-bit value
    // still fits, while 2147483648 is one above the largest and gives 0 instead of wrapping round.
    struct Integer { std::u16string code, id; int32_t value; };
    for (const Integer& c : std::vector<Integer>{{u"[size: -3]", u"size", -3},
                                                 {u"[v:+2 ]", u"v", 2},
                                                 {u"[v:-2147483648]", u"v", INT_MIN},
                                                 {u"[v:2147483648]", u"v", 0},  // out of range
                                                 {u"[v:1.5]", u"v", 0},
                                                 {u"[v:- 1]", u"v", 0},
                                                 {u"[v:]", u"v", 0}}) {
        EXPECT_EQ(DialogueParser::GetIntValue(c.code, c.id), c.value);
    }

    // The second argument is the fallback. It is black here, so the red can only come from the
    // code itself; the two calls below hold no readable colour and return their white fallback.
    EXPECT_EQ(DialogueParser::GetColorFromCode(u"[c:#FF0000]", Color::Black()), Color(1, 0, 0, 1));
    EXPECT_EQ(DialogueParser::GetColorFromCode(u"[c:red]", Color::White()), Color::White());
    EXPECT_EQ(DialogueParser::GetColorFromCode(u"[c:]", Color::White()), Color::White());
}

TEST(DialogueParser, StripsCodes) {
    // This function keeps a "-" that stands inside a code, so "a[x-y]b" becomes "a-b" and two
    // negative values leave "--". The visible text made by Parse differs here: the same input
    // gives "ab" there. An opening bracket without a partner stays as text.
    struct Case { std::u16string formatted, unformatted; };
    for (const Case& c : std::vector<Case>{{u"Hi [e:Sad]there", u"Hi there"},
                                           {u"a[x-y]b", u"a-b"},
                                           {u"[w:-1][t:-2]x", u"--x"},
                                           {u"a[b[c]d", u"ad"},
                                           {u"a[b]c[d", u"ac[d"},
                                           // A "]" before the first "[" stays text; the "[" pairs with the "]" after it.
                                           {u"a]b[c]d", u"a]bd"},
                                           {u"x]y[z", u"x]y[z"},
                                           {u"plain", u"plain"}}) {
        EXPECT_EQ(DialogueParser::GetUnformattedMessage(c.formatted, u"[", u"]"), c.unformatted);
    }
    EXPECT_EQ(DialogueParser::GetUnformattedMessage(u"a<b>c", u"<", u">"), u"ac");
    // With an empty opening mark there is nothing to search for, and the message comes back
    // unchanged.
    EXPECT_EQ(DialogueParser::GetUnformattedMessage(u"a[b]c", u"", u"]"), u"a[b]c");
}

TEST(DialogueParser, ConvertsToRichText) {
    const std::vector<std::u16string> xy = {u"x", u"y"};
    // A variable whose own text looks like a code. It survives when it is the only one, but is
    // removed when the same code also stands in the line, because codes are replaced by their text
    // and not by their position.
    const std::vector<std::u16string> codeLike = {u"[w:1]"};
    // With two variables, index 5 is held to 1 and gives "y", and -3 is held to 0 and gives "x". A
    // colour left open gets its closing tag at the end of the line, while an empty colour writes a
    // closing tag even if none was opened. An unreadable colour becomes black.
    struct Case { std::u16string message; const std::vector<std::u16string>* variables; std::u16string rich; };
    for (const Case& c : std::vector<Case>{
             {u"[size:20]Big[size:0] and [v:5]", &xy, u"<size=20>Big</size> and y"},  // 5 held to the last index
             {u"[v:-3]", &xy, u"x"},
             {u"[v:1]", nullptr, u""},
             {u"[c:]plain", nullptr, u"</color>plain"},
             {u"[c:#FF8000]hot", nullptr, u"<color=#FF8000>hot</color>"},
             {u"[c:red]a[c:]b", nullptr, u"<color=#000000>a</color>b"},
             {u"[e:Sad]Hi[w:1]![w:1]", nullptr, u"Hi!"},
             {u"[v:0]", &codeLike, u"[w:1]"},
             {u"[v:0] [w:1]", &codeLike, u" "},  // the same code text later in the line converts it too
         }) {
        // Stays empty for rows without a list, where a variable code must turn into nothing.
        std::span<const std::u16string> variables;
        if (c.variables) variables = *c.variables;
        EXPECT_EQ(DialogueParser::ParseDialogueCodes(c.message, variables), c.rich);
    }
}

TEST(DialogueParser, TrimsBlanksAndCodesAtBothEnds) {
    struct Case { std::u16string formatted, trimmed; };
    // Blanks at the ends go first and codes after them, so the blank behind the code in "[e:Sad]
    // Hello" is kept. Several codes in a row at an end all go, a code between letters stays, and a
    // lone bracket counts as text.
    for (const Case& c : std::vector<Case>{{u" [e:Sad]Hello[w:1]\n", u"Hello"},
                                           {u"[e:Sad] Hello", u" Hello"},
                                           {u"x[a]y[b]", u"x[a]y"},
                                           {u"[a][b]", u""},
                                           {u"[a", u"[a"},
                                           {u"b]", u"b]"},
                                           {u" \n ", u""}}) {
        EXPECT_EQ(DialogueParser::RemoveLeadingAndTrailingDialogueCodes(c.formatted), c.trimmed);
    }
}

TEST(DialogueParser, EmotionsByExactNameOrNumber) {
    // Names must match in case, so "sad" is refused. Of the numbers, 4 gives Sleeping, while 0 and
    // 6 lie outside the range. "None" is refused too, although the type has such a value, so a
    // line cannot ask for it.
    struct Case { std::u16string value; std::optional<Emotion> emotion; };
    for (const Case& c : std::vector<Case>{{u"Neutral", Emotion::Neutral},
                                           {u"Shocked", Emotion::Shocked},
                                           {u"Sad", Emotion::Sad},
                                           {u"Sleeping", Emotion::Sleeping},
                                           {u"Angry", Emotion::Angry},
                                           {u"4", Emotion::Sleeping},
                                           {u"sad", std::nullopt},
                                           {u"None", std::nullopt},
                                           {u"NUM_EMOTIONS", std::nullopt},
                                           {u"0", std::nullopt},
                                           {u"6", std::nullopt},
                                           {u"", std::nullopt}}) {
        EXPECT_EQ(DialogueParser::ParseEmotion(c.value), c.emotion);
    }
}

TEST(DialogueParser, ReplacesNameAndLevelTokens) {
    EXPECT_EQ(DialogueParser::ReplaceTokens(u"#NAME# is level #LEVEL#, #NAME#!", u"Bo", 12), u"Bo is level 12, Bo!");
}

TEST(DialogueParser, ParsesEveryCodeWithItsValue) {
    // The defaults are what a code leaves in the fields it does not use, so each row also checks
    // that, for example, a wait sets no emotion, colour or text. A bad value keeps the kind:
    // "[t:x]" is still a typing delay, with 0, and "[c:blue]" a colour code without a colour.
    struct Case {
        std::u16string code;
        Kind kind;
        float number = 0;
        Emotion emotion = Emotion::None;
        std::optional<Color> color = std::nullopt;
        std::u16string text = u"";
    };
    for (const Case& c : std::vector<Case>{
             {u"[end]", Kind::End},
             {u"[endline]", Kind::End},
             {u"[e:Sad]", Kind::Emotion, 0, Emotion::Sad},
             {u"[e:2]", Kind::Emotion, 0, Emotion::Shocked},
             {u"[emotion:Angry]", Kind::Emotion, 0, Emotion::Angry},
             {u"[w:0.5]", Kind::Wait, 0.5f},
             {u"[wait:2]", Kind::Wait, 2},
             {u"[t:15]", Kind::TypingDelay, 15},
             {u"[t:x]", Kind::TypingDelay, 0},
             {u"[c:#00FF00]", Kind::Color, 0, Emotion::None, Color(0, 1, 0, 1)},
             {u"[c:]", Kind::Color},
             {u"[c:blue]", Kind::Color},
             {u"[shake:1.5]", Kind::Shake, 1.5f},
             {u"[anim:wave]", Kind::Animation, 0, Emotion::None, std::nullopt, u"wave"},
             {u"[p:0.2]", Kind::Pitch, 0.2f},
             {u"[shake]", Kind::Other},  // "[shake:" needs its colon
             {u"[anim]", Kind::Other},
             {u"[size:20]", Kind::Other},
             {u"[v:1]", Kind::Other},
             {u"[]", Kind::Other},
             {u"[x:1]", Kind::Other}}) {
        // One letter on each side fixes the expected positions. In "a[w:0.5]b" the code starts at
        // index 1, is 7 long and comes before visible character 1, the "b". Codes of kind Other
        // are listed and hidden from the visible text in the same way.
        DialogueLine line = DialogueParser::Parse(u"a" + c.code + u"b");
        ASSERT_EQ(line.codes.size(), 1u) << Utf16::ToUtf8(line.message);
        const DialogueLine::Code& code = line.codes[0];
        EXPECT_EQ(code.kind, c.kind) << Utf16::ToUtf8(line.message);
        EXPECT_FLOAT_EQ(code.number, c.number) << Utf16::ToUtf8(line.message);
        EXPECT_EQ(code.emotion, c.emotion) << Utf16::ToUtf8(line.message);
        EXPECT_EQ(code.color, c.color) << Utf16::ToUtf8(line.message);
        EXPECT_EQ(code.text, c.text) << Utf16::ToUtf8(line.message);
        EXPECT_EQ(code.messageIndex, 1);
        EXPECT_EQ(code.length, static_cast<int32_t>(c.code.size()));
        EXPECT_EQ(code.beforeCharacter, 1);
        EXPECT_EQ(line.visibleText, u"ab");
    }
}

TEST(DialogueParser, AnUnknownEmotionIsReportedAndTypingGoesOn) {
    LogCapture log;
    DialogueLine line = DialogueParser::Parse(u"[e:Happy]Hi");
    ASSERT_EQ(line.codes.size(), 1u);
    EXPECT_EQ(line.codes[0].kind, Kind::Emotion);
    // The code stays in the list with no emotion, so whoever walks the codes must be ready for
    // None.
    EXPECT_EQ(line.codes[0].emotion, Emotion::None);
    EXPECT_TRUE(log.AnyErrorContains("[e:Happy]"));
    EXPECT_EQ(line.visibleText, u"Hi");
}

TEST(DialogueParser, WalksCharactersAndCodesInTypingOrder) {
    DialogueLine line = DialogueParser::Parse(u"Hi [w:1]you[e:Sad]");
    EXPECT_EQ(line.visibleText, u"Hi you");
    // Blanks are not counted: "Hi you" has six characters but five letters.
    EXPECT_EQ(line.letterCount, 5);
    std::vector<int32_t> messageIndexes;
    for (int32_t k = 0; k < static_cast<int32_t>(line.visibleText.size()); ++k)
        messageIndexes.push_back(line.MessageIndexOf(k));
    // "[w:1]" takes up indexes 3 to 7 of the message, so the "y" that follows visible character 2
    // is found at 8.
    EXPECT_EQ(messageIndexes, (std::vector<int32_t>{0, 1, 2, 8, 9, 10}));
    ASSERT_EQ(line.codes.size(), 2u);
    EXPECT_EQ(line.codes[0].beforeCharacter, 3);
    EXPECT_EQ(line.codes[1].beforeCharacter, 6);  // after the last character

    // A line of codes alone has nothing to type, yet its codes must still be listed so that they
    // can take effect.
    DialogueLine codesOnly = DialogueParser::Parse(u"[e:Sad][w:1]");
    EXPECT_TRUE(codesOnly.visibleText.empty());
    EXPECT_EQ(codesOnly.letterCount, 0);
    EXPECT_EQ(codesOnly.codes.size(), 2u);
}

// Whatever the line, the letters laid out are exactly the characters the walk types, so none is
// left hidden and the end of the visible characters is reached.
TEST(DialogueParser, MalformedLinesTypeExactlyTheirVisibleText) {
    struct Case { std::u16string message, visible; size_t codes; };
    for (const Case& c : std::vector<Case>{{u"a]b[c]d", u"a]bd", 1},  // "]" before the first "["
                                           {u"x]y[z", u"x]y[z", 0},
                                           {u"a[b", u"a[b", 0},       // unclosed
                                           {u"[[[x", u"[[[x", 0},
                                           {u"a[b[c]d", u"ad", 1},
                                           {u"a[x-y]b", u"ab", 1},    // a code holding "-" leaves no letter
                                           {u"[w:-1]x", u"x", 1},
                                           {u"]", u"]", 0},
                                           {u"[", u"[", 0},
                                           {u"", u"", 0}}) {
        DialogueLine line = DialogueParser::Parse(c.message);
        EXPECT_EQ(line.visibleText, c.visible) << c.message.size();
        EXPECT_EQ(line.codes.size(), c.codes);
        int32_t letters = 0;
        for (int32_t k = 0; k < static_cast<int32_t>(line.visibleText.size()); ++k) {
            // Follows each visible character back to its place in the message. An index that is
            // off by even one would meet another character in most rows.
            EXPECT_EQ(c.message[static_cast<size_t>(line.MessageIndexOf(k))], line.visibleText[static_cast<size_t>(k)]);
            // The comparison adds 1 for each character other than a blank, which is the same rule
            // letterCount has to follow.
            letters += line.visibleText[static_cast<size_t>(k)] != u' ';
        }
        EXPECT_EQ(line.letterCount, letters);
    }
}

TEST(DialogueParser, IndexesCountSixteenBitUnits) {
    DialogueLine line = DialogueParser::Parse(u"你好[w:1]呀");
    EXPECT_EQ(line.visibleText, u"你好呀");
    // Two characters and the five of the code come before the last one, which makes 7. Counted in
    // UTF-8 bytes it would be 11, as each of the first two takes three.
    EXPECT_EQ(line.MessageIndexOf(2), 7);
}
