// The timed loop of the import benchmarks: one import of a score a turn,
// into a document of its own, what came in measured and the document freed
// outside the timing.
#pragma once

#include "BreDocument.h"
#include "BREPOBJ.h"
#include "BreDocumentNatif.h"

#include <benchmark/benchmark.h>

namespace import_bench {

// What a turn's load gave.
enum ResultatImport { kNonOuvert, kEchec, kImporte };

// `charge(doc)` reads the score into the new document and says how it
// went; `compte(partition)` measures the imported score, reported as the
// counter `nom`. A turn that could not open or import ends the benchmark
// with that error.
template <class Charge, class Compte>
void ImporteChaqueTour(benchmark::State &state, const char *nom, Charge charge, Compte compte)
{
    double n = 0;
    for (auto _ : state) {
        SDoc *doc = AlloueDocument();
        const ResultatImport r = doc ? charge(doc) : kNonOuvert;
        state.PauseTiming();
        n = r == kImporte && doc->partitionCourante ? (double)compte(doc->partitionCourante) : 0;
        if (doc)
            LibereDocumentNatif(doc);
        state.ResumeTiming();
        if (r != kImporte) {
            state.SkipWithError(r == kNonOuvert ? "the file could not be opened" : "the import failed");
            break;
        }
    }
    state.counters[nom] = n;
}

} // namespace import_bench
