// The dense score of the render benchmark (16 staves on 16 programs,
// four-note chords in eighth notes, 64 voices, 44100 Hz stereo, quality 1)
// with every staff's effect chain at work: a resonant filter and the
// graphic equaliser from an effect mark on each staff, and the master's
// reverb and limiter. Argument 0 renders the same score without effects,
// the reference measured in the same run. "tempsReel" says how many times
// faster than real time the render runs on its core (thread CPU time; at
// least 10 wanted with the effects), "tempsReelMural" against the wall
// clock of a possibly busy machine.
#include "DossierTemporaireBench.h"
#include "BREPOBJ.h"
#include "BreMarquesEffets.h"
#include "BreMixMaitre.h"
#include "PresetsFx.h"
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
#include "BreProgression.h"
#include "TeloTypes.h"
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

// The dense score with, when `effets` is set, an effect mark at the start
// of every staff: a resonant filter and the graphic equaliser.
static PartitionHdl PartitionDenseEffets(SDoc *doc, bool effets)
{
    PartitionHdl partition = PartitionDense(doc);
    for (int16_t s = 0; effets && s < kPorteesDense; s++) {
        PorteeHdl portee = GetPortee(partition, s);
        ObjetFX m;
        InitMarqueEffet(&m);
        ParamFx &b = m.parametres;
        b.activiteResonateur = 2;
        b.fixeFrequence = (int16_t)(800 + 100 * s);
        b.activiteEqualizer = 3;
        for (int i = 0; i < kNbBandesFx; i++)
            b.multiBandeNiveaux[i] = (int16_t)((i * 7 + s) % 13 - 6);
        (*portee)->marquesEffets = NewHandleMem(0, TELO_FOURCC('b', 'e', 'n', 'c'));
        PtrAndHandMem(&m, (*portee)->marquesEffets, sizeof m);
        (*portee)->nbMarquesEffets = 1;
    }
    return partition;
}

static std::string sHome;

static void BM_EffetsPartitionDense(benchmark::State &state)
{
    std::string modele = DossierTemporaireBench() + "/brevano-bench-fx-XXXXXX";
    if (!OuvreBaseBench(&modele[0], &sHome)) {
        state.SkipWithError("no sound base");
        return;
    }
    ReglagesLectureTest(64);
    FixeSortiePCMFactice(true);
    SDoc *doc = AlloueDocument();
    const bool effets = state.range(0) != 0;
    ReglagesPostTraitement post;
    InitPostTraitement(&post);
    post.Volume = 128;
    post.IsReverb = effets;
    post.IsAgc = effets;
    FixePostTraitementJoue(&post);
    gConfigNumerique.FX = effets;
    PartitionHdl partition = PartitionDenseEffets(doc, effets);
    const int32_t blocs = kMesuresDense * 2 * 200; // 2 s a bar at 120
    MesureRenduPartition(state, partition, blocs);
    FixePostTraitementJoue(nullptr);
    FermeRenduPartition(doc, partition, sHome);
}
BENCHMARK(BM_EffetsPartitionDense)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(3);

BENCHMARK_MAIN();
