// The file selector over a folder of 10 000 files: listing it (visibility
// rules, the change hash, entry records) and sorting it by name, against a
// bare readdir and stat walk of the same folder. The listing must stay
// within three times the walk. Then one screen of the list view scrolled
// to the middle of those entries (header, row bands, icons, cell texts)
// against drawing the same rows' texts alone, in the same run: the screen
// must stay within twice the texts.
#include "Appearance.h"
#include "FontRegistry.h"
#include "Memory.h"
#include "Offscreen.h"
#include "Paths.h"
#include "QuickDraw.h"
#include "QuickDrawRecords.h"
#include "Winter/WinterSelector.h"
#include "Winter/WinterSelectorDraw.h"
#include "Winter/WinterSelectorList.h"
#include "Winter/WinterSelectorSort.h"
#include "Winter/WinterSelectorViews.h"
#include "WinterSelectorPathBar.h"
#include "WinterSelectorSearch.h"
#include "WinterSelectorLoop.h"
#include "WinterSelectorRecents.h"
#include "WinterIcons.h"

#include <benchmark/benchmark.h>

#include <dirent.h>
#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

namespace {

const int kFiles = 10000;

// The folder, made once for the run in the temporary folder and removed
// at exit.
const std::string &Folder()
{
    static std::string folder;
    if (folder.empty()) {
        const char *tmp = getenv("TMPDIR");
        std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/selectorbench.XXXXXX";
        std::string buffer = pattern;
        if (!mkdtemp(&buffer[0]))
            abort();
        folder = buffer + "/";
        char name[64];
        for (int i = 0; i < kFiles; i++) {
            // Names with numbers in them, as a user's exports are named.
            snprintf(name, sizeof name, "Score %d part %d.zel", i % 97, i);
            int fd = open((folder + name).c_str(), O_CREAT | O_WRONLY, 0644);
            if (fd < 0)
                abort();
            if (write(fd, name, (size_t)(i % 50)) < 0)
                abort();
            close(fd);
        }
        atexit([] {
            DIR *d = opendir(folder.c_str());
            while (struct dirent *e = d ? readdir(d) : nullptr)
                if (e->d_name[0] != '.')
                    unlink((folder + e->d_name).c_str());
            if (d)
                closedir(d);
            rmdir(folder.c_str());
        });
    }
    return folder;
}

void BM_SelectorListingHashingSorting(benchmark::State &state)
{
    SelectorRequest r;
    SelectorClearRequest(&r);
    snprintf(r.folderPath, sizeof r.folderPath, "%s", Folder().c_str());
    r.viewMode = kSelectorListView;
    r.filterList = ParseSelectorFilter("Scores|*.zel;*.mus");
    InSelData = &r;
    for (auto _ : state) {
        SelectorLoadFolder(nullptr);
        if (SelectorEntryCount() != kFiles) {
            state.SkipWithError("not every file was listed");
            break;
        }
        benchmark::DoNotOptimize(r.listHash);
    }
    state.SetItemsProcessed(state.iterations() * kFiles);
    SelectorDisposeList();
    DisposeHandleMem(r.filterList);
    InSelData = nullptr;
}

void BM_ReferenceReaddirStat(benchmark::State &state)
{
    const std::string &folder = Folder();
    std::string path;
    for (auto _ : state) {
        DIR *d = opendir(folder.c_str());
        int64_t total = 0;
        int count = 0;
        while (struct dirent *e = readdir(d)) {
            if (e->d_name[0] == '.')
                continue;
            path = folder;
            path += e->d_name;
            struct stat st;
            if (stat(path.c_str(), &st) == 0)
                total += st.st_size + st.st_mtime;
            count++;
        }
        closedir(d);
        benchmark::DoNotOptimize(total);
        if (count != kFiles) {
            state.SkipWithError("not every file was walked");
            break;
        }
    }
    state.SetItemsProcessed(state.iterations() * kFiles);
}

// The listed folder in list view, drawn into a window-sized offscreen port
// (700 x 400 list); made once.
struct Screen {
    SelectorRequest request;
    GrafPort *port = nullptr;
    Rect list = {32, 12, 400, 678};
};

Screen &ListScreen()
{
    static Screen *screen = nullptr;
    if (screen)
        return *screen;
    screen = new Screen;
    TeloGetFontList();
    SelectorClearRequest(&screen->request);
    snprintf(screen->request.folderPath, sizeof screen->request.folderPath, "%s", Folder().c_str());
    screen->request.viewMode = kSelectorListView;
    InSelData = &screen->request;
    SelectorLoadFolder(nullptr);
    SelectorSetListScroll(kFiles / 2);
    screen->port = TeloCreatePortOffscreenScaled(700, 440, 32, 1);
    return *screen;
}

void BM_ListViewOneScreen(benchmark::State &state)
{
    Screen &s = ListScreen();
    InSelData = &s.request;
    _SetPort(s.port);
    int32_t first = 0, last = 0;
    SelectorSetListRect(&s.list);
    SelectorVisibleRange(nullptr, &first, &last);
    // The first drawing looks for the icon set once; it is not timed.
    SelectorDrawListView(nullptr, &s.list);
    for (auto _ : state)
        SelectorDrawListView(nullptr, &s.list);
    state.SetItemsProcessed(state.iterations() * (last - first + 1));
}

// The texts of the same rows, in the same cells and font, without bands,
// header or icons; the texts themselves are made beforehand.
void BM_ReferenceRowTextsAlone(benchmark::State &state)
{
    Screen &s = ListScreen();
    InSelData = &s.request;
    _SetPort(s.port);
    SelectorSetListRect(&s.list);
    int32_t first = 0, last = 0;
    SelectorVisibleRange(nullptr, &first, &last);
    struct Cell {
        Rect box;
        std::string text;
    };
    std::vector<Cell> cells;
    const SelectorRequest &q = s.request;
    for (int32_t i = first; i <= last; i++) {
        Rect row;
        SelectorCellRect(nullptr, i, &row);
        int32_t x = s.list.left + 3 + 21 + q.rowHeight - 2 + 12;
        for (int p = 0; p < kSelectorColumnCount; p++) {
            int32_t id = q.columnOrder[p];
            if (id < 0 || id >= kSelectorColumnCount || id == kSelectorColumnPath)
                continue;
            char text[256];
            SelectorCellText(SelectorEntryAt(i), id, q.columnWidth[id], text);
            Rect box = {(int16_t)(row.top + 1), (int16_t)x, (int16_t)(row.top + q.rowHeight - 1),
                        (int16_t)(x + q.columnWidth[id])};
            cells.push_back({box, text});
            x += q.columnWidth[id] + 12;
        }
    }
    for (auto _ : state) {
        for (const Cell &c : cells)
            SelectorDrawTextInBox(c.text.c_str(), &c.box, 0, 0, false);
    }
    state.SetItemsProcessed(state.iterations() * (last - first + 1));
}

} // namespace

BENCHMARK(BM_SelectorListingHashingSorting)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ListViewOneScreen)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ReferenceRowTextsAlone)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ReferenceReaddirStat)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
