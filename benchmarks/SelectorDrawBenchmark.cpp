// One screen of the file selector's list view over 10,000 entries (rows,
// stripes, icons, header and every cell's text) against drawing the same
// rows' cell texts alone, in the same run. The target: the whole screen
// within twice the texts alone, so that the list costs what its visible
// rows cost, whatever the folder's size.
#include "FontSettings.h"
#include "Offscreen.h"
#include "WinterSelector.h"
#include "WinterSelectorDraw.h"
#include "WinterSelectorList.h"
#include "WinterSelectorViews.h"
#include "WinterSysFonts.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>

namespace {

const int32_t kEntries = 10000;
const Rect kList = {0, 0, 700, 1000};

SelectorRequest gRequest;

// The port, the request and the 10,000 entries, made once.
void Setup()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    TeloGetFontList();
    TeloSetTypeAntialias(1);
    GrafPort *port = TeloCreatePortOffscreenScaled(1000, 700, 32, 1);
    _SetPort(port);
    memset(&gRequest, 0, sizeof gRequest);
    SelectorSetFactoryDefaults(&gRequest);
    gRequest.viewMode = kSelectorListView;
    InSelData = &gRequest;
    SelectorClearList();
    for (int32_t i = 0; i < kEntries; i++) {
        SelectorFileEntry e;
        memset(&e, 0, sizeof e);
        e.recordSize = 584;
        snprintf(e.name, sizeof e.name, "Score number %05d.zel", i);
        e.size = 1024 + i * 37;
        e.modificationTime = 1700000000 + i * 60;
        e.folderRef = -1;
        e.itemCount = -1;
        e.enabled = 1;
        e.attributes = i % 50 == 0 ? kSelectorAttrFolder : 0;
        SelectorAppendEntry(&e);
    }
    SelectorSetListRect(&kList);
    SelectorSetListScroll(kEntries / 2);
}

void BM_ListViewScreen(benchmark::State &state)
{
    Setup();
    for (auto _ : state)
        SelectorDrawListView(nullptr, &kList);
    state.SetItemsProcessed(state.iterations());
}

// The same visible rows' texts, each drawn in its cell's box.
void BM_RowTextsAlone(benchmark::State &state)
{
    Setup();
    SelectorRequest *q = &gRequest;
    for (auto _ : state) {
        int32_t first = 0, last = 0;
        SelectorVisibleRange(nullptr, &first, &last);
        for (int32_t i = first; i <= last; i++) {
            SelectorFileEntry *e = SelectorEntryAt(i);
            Rect row;
            SelectorCellRect(nullptr, i, &row);
            int32_t x = row.left + q->rowHeight + 30;
            for (int p = 0; p < kSelectorColumnCount; p++) {
                int32_t id = q->columnOrder[p];
                if (id == kSelectorColumnPath)
                    continue;
                char text[256];
                SelectorCellText(e, id, q->columnWidth[id], text);
                Rect cell = {row.top, (int16_t)x, row.bottom, (int16_t)(x + q->columnWidth[id])};
                SelectorDrawTextInBox(text, &cell, 1, 0, false);
                x += q->columnWidth[id] + 12;
            }
        }
    }
    state.SetItemsProcessed(state.iterations());
}

} // namespace

BENCHMARK(BM_ListViewScreen)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RowTextsAlone)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
