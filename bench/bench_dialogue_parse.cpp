// Taking a dialogue line apart happens once per line, before it types; this keeps it within a
// small multiple of merely scanning the line for codes.
#include <benchmark/benchmark.h>

#include <string>

#include "dialogue/DialogueParser.h"

namespace {

// The literal is shorter than 200 UTF-16 units, so the loop pads it with full stops. The resize
// would matter only if the literal grew past 200, where it would cut the end, perhaps inside a
// code.
std::u16string TwoHundredUnitLine() {
    std::u16string line =
        u"[e:Shocked]Oh![w:0.5] Hello there, friend. [t:15]I waited for you a long, long time[w:1]... "
        u"[e:Sad]Did you miss me? [shake:2]I did![t:0] [anim:wave]Shall we play a game? [p:0.2]Yes! 我们玩吧";
    while (line.size() < 200) line += u'.';
    line.resize(200);
    return line;
}

// Built during static initialisation, before main runs, so no benchmark times its making.
const std::u16string kLine = TwoHundredUnitLine();

// The baseline: one comparison per unit. DoNotOptimize keeps the count alive, or the compiler
// could drop the loop.
void BM_ScanForBracket(benchmark::State& state) {
    for (auto _ : state) {
        int brackets = 0;
        for (char16_t c : kLine) brackets += c == u'[';
        benchmark::DoNotOptimize(brackets);
    }
    // An item is one UTF-16 unit, here and in BM_ParseAndStrip, so their items per second compare
    // directly.
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(kLine.size()));
}
BENCHMARK(BM_ScanForBracket);

void BM_ParseAndStrip(benchmark::State& state) {
    for (auto _ : state) {
        DialogueLine line = DialogueParser::Parse(kLine);
        std::u16string visible = DialogueParser::GetUnformattedMessage(kLine, u"[", u"]");
        benchmark::DoNotOptimize(line);
        benchmark::DoNotOptimize(visible);
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(kLine.size()));
}
BENCHMARK(BM_ParseAndStrip);

// Parsing alone; with BM_Strip it shows how the combined time divides.
void BM_Parse(benchmark::State& state) {
    for (auto _ : state) {
        DialogueLine line = DialogueParser::Parse(kLine);
        benchmark::DoNotOptimize(line);
    }
}
BENCHMARK(BM_Parse);

void BM_Strip(benchmark::State& state) {
    for (auto _ : state) {
        std::u16string visible = DialogueParser::GetUnformattedMessage(kLine, u"[", u"]");
        benchmark::DoNotOptimize(visible);
    }
}
BENCHMARK(BM_Strip);

} // namespace

BENCHMARK_MAIN();
