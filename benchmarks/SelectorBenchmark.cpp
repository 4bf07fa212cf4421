// The file selector over a folder of 10 000 files: listing it (visibility
// rules, the change hash, entry records) and sorting it by name, against a
// bare readdir and stat walk of the same folder. The listing must stay
// within three times the walk.
#include "Memory.h"
#include "Paths.h"
#include "Winter/WinterSelector.h"
#include "Winter/WinterSelectorList.h"
#include "Winter/WinterSelectorSort.h"
#include "WinterSelectorProvisional.h"

#include <benchmark/benchmark.h>

#include <dirent.h>
#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>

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

} // namespace

BENCHMARK(BM_SelectorListingHashingSorting)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReferenceReaddirStat)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
