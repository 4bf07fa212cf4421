// One character typed in the middle of a 100 KB styled text (the
// incremental relayout of its paragraph) against laying out the whole text
// again, in the same run, with a real font. The target: the typed character
// costs at most 1/20 of the whole layout.
#include "ExtendedTE.h"
#include "ExtendedTELayout.h"
#include "ExtendedTEDraw.h"
#include "CompatAccessors.h"
#include "ExtendedTESelect.h"
#include "ExtendedTEStyles.h"
#include "FontSettings.h"
#include "Memory.h"
#include "Offscreen.h"
#include "UnicodeInput.h"
#include "WinterSysFonts.h"

#include <benchmark/benchmark.h>

#include <string.h>
#include <string>

namespace {

const int32_t kTextBytes = 100 * 1024;
const int32_t kParagraphBytes = 600;

// A styled record of kTextBytes: paragraphs of words, every fifth word bold.
ExtendedTEHandle Record()
{
    static ExtendedTEHandle te = nullptr;
    if (te)
        return te;
    TeloGetFontList();
    SetUnicodeApplication(1);
    GrafPort *port = TeloCreatePortOffscreenScaled(600, 100, 32, 1);
    _SetPort(port);
    port->txFont = 3;
    port->txSize = 12;
    Rect dest = {0, 0, 30000, 400};
    te = ExtendedTEStylNew(&dest, &dest);
    static const char *words[] = {"allegro ", "ma ", "non ", "troppo, ", "cantabile ", "e ", "espressivo. "};
    std::string text;
    int32_t paragraph = 0;
    for (int i = 0; (int32_t)text.size() < kTextBytes; i++) {
        text += words[i % 7];
        if ((int32_t)text.size() - paragraph > kParagraphBytes) {
            text += "\r";
            paragraph = (int32_t)text.size();
        }
    }
    text.resize((size_t)kTextBytes);
    ExtendedTESetText(text.data(), (int32_t)text.size(), te);
    ExtendedTextStyle bold = {};
    bold.face = 1;
    for (int32_t at = 0; at + 40 < kTextBytes; at += 97) {
        ExtendedTESetStartEnd(te, at, at + 9);
        ExtendedTESetStyle(doFace, &bold, false, te);
    }
    return te;
}

// What typing does to the text, its runs and its lines.
void Type(ExtendedTEHandle te, int32_t offset, char c)
{
    Handle text = (*te)->hText;
    int32_t length = (*te)->length;
    RetailleHandle(text, length + 1);
    memmove(*text + offset + 1, *text + offset, (size_t)(length - offset));
    (*text)[offset] = c;
    (*te)->length = length + 1;
    ExtendedRunAdjust(offset, 1, (*te)->hStyle);
    int32_t from, to;
    ExtendedTERecalText(offset, offset + 1, 1, te, &from, &to);
}

void BM_TypeOneCharacterInTheMiddle(benchmark::State &state)
{
    ExtendedTEHandle te = Record();
    int32_t offset = (*te)->length / 2;
    for (auto _ : state) {
        Type(te, offset, 'x');
        offset++;
    }
    state.counters["lines"] = (double)(*te)->nLines;
}

void BM_LayOutTheWholeText(benchmark::State &state)
{
    ExtendedTEHandle te = Record();
    for (auto _ : state)
        ExtendedTECalText(te);
    state.counters["lines"] = (double)(*te)->nLines;
}

} // namespace

BENCHMARK(BM_TypeOneCharacterInTheMiddle)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LayOutTheWholeText)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
