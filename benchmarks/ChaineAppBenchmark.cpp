// 100 000 application-string lookups (GetChaineApp: the entry copied out of
// the language kit's 'STR#' 1000 or 1001 and converted to UTF-8) against
// the bare GetIndString of the same entries in the same run: the lookup
// must stay within twice the bare read.
#include "DossierTemporaireBench.h"
#include "BreRessources.h"
#include "Memory.h"
#include "Resources.h"
#include "StringResources.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

const int kLookups = 100000;
const int kEntries = 400;

// A resource file holding 'STR#' 1000 and 1001 of kEntries texts each,
// with accented Mac Roman characters, opened on top of the chain.
bool OpenStrings()
{
    static bool open = false;
    if (open)
        return true;
    std::string path = DossierTemporaireBench() + "/chaineappbenchXXXXXX";
    const int fd = mkstemp(&path[0]);
    if (fd < 0)
        return false;
    close(fd);
    unlink(path.c_str());
    std::string file = path + ".rsr";
    CreateResFile(file.c_str());
    const int16_t ref = OpenResFile(file.c_str());
    if (ref <= 0)
        return false;
    UseResFile(ref);
    for (int16_t id : {int16_t(1000), int16_t(1001)}) {
        std::vector<unsigned char> b = {(unsigned char)(kEntries >> 8), (unsigned char)kEntries};
        for (int i = 0; i < kEntries; i++) {
            char text[64];
            snprintf(text, sizeof text, "Entr\x8E" "e %d of the list %d, caf\x8E", i + 1, id);
            b.push_back((unsigned char)strlen(text));
            b.insert(b.end(), text, text + strlen(text));
        }
        Handle h = NewHandleMem((Size)b.size(), TELO_FOURCC('b', 'e', 'n', 'c'));
        if (!h)
            return false;
        memcpy(*h, b.data(), b.size());
        AddResource(h, TELO_FOURCC('S', 'T', 'R', '#'), id, "");
    }
    UpdateResFile(ref);
    open = true;
    return true;
}

int16_t Numero(int i)
{
    const int n = i % (2 * kEntries);
    return (int16_t)(n < kEntries ? n + 1 : 500 + n - kEntries + 1);
}

void BM_GetChaineApp(benchmark::State &state)
{
    if (!OpenStrings()) {
        state.SkipWithError("no string file");
        return;
    }
    for (auto _ : state)
        for (int i = 0; i < kLookups; i++)
            benchmark::DoNotOptimize(GetChaineApp(Numero(i)));
    state.SetItemsProcessed(state.iterations() * kLookups);
}

void BM_ReferenceGetIndString(benchmark::State &state)
{
    if (!OpenStrings()) {
        state.SkipWithError("no string file");
        return;
    }
    char text[kTeloIndStringBytes];
    for (auto _ : state)
        for (int i = 0; i < kLookups; i++) {
            const int16_t n = Numero(i);
            GetIndString(text, n < 500 ? 1000 : 1001, (int16_t)(n < 500 ? n : n - 500));
            benchmark::DoNotOptimize(text);
        }
    state.SetItemsProcessed(state.iterations() * kLookups);
}

} // namespace

BENCHMARK(BM_GetChaineApp)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReferenceGetIndString)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
