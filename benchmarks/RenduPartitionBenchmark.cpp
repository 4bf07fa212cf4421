// A dense score rendered offline from the General MIDI base built beside the
// program: 16 staves on 16 programs, four-note chords in eighth notes, 64
// voices, 44100 Hz stereo at quality 1. The reference is the score's own
// duration: the counter "tempsReel" says how many times faster than real
// time the render runs on its core (thread CPU time; at least 30 wanted),
// "tempsReelMural" the same against the wall clock of a possibly busy
// machine.
#include "DossierTemporaireBench.h"
#include "BREPOBJ.h"
#include "BaseSon.h"
#include "BreDriverSortie.h"
#include "BreHorloge.h"
#include "BrePlayKit.h"
#include "BreRenduVoix.h"
#include "BreSortieNum.h"
#include "AlsaSortiePCM.h"
#include "ConfigNumerique.h"
#include "Memory.h"
#include "Paths.h"
#include "Portees.h"
#include "SINSTRUM.h"
#include "TablesMesures.h"
#include "TempsElements.h"
#include "../tests/support/ModeleTestSupport.h"
#include "../tests/support/RenduTestSupport.h"
#include "RenduPartitionBenchSupport.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <ftw.h>
#include <string>
#include <unistd.h>
#include <vector>

static std::string sHome;

static void BM_RenduPartitionDense(benchmark::State &state)
{
    std::string modele = DossierTemporaireBench() + "/brevano-bench-XXXXXX";
    if (!OuvreBaseBench(&modele[0], &sHome)) {
        state.SkipWithError("no sound base");
        return;
    }
    ReglagesLectureTest(64);
    FixeSortiePCMFactice(true);
    SDoc *doc = AlloueDocument();
    PartitionHdl partition = PartitionDense(doc);
    const int32_t blocs = kMesuresDense * 2 * 200; // 2 s a bar at 120
    MesureRenduPartition(state, partition, blocs);
    FermeRenduPartition(doc, partition, sHome);
}
BENCHMARK(BM_RenduPartitionDense)->Unit(benchmark::kMillisecond)->Iterations(3);

BENCHMARK_MAIN();
