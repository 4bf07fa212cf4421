// Shared harness of the score-rendering benchmarks: a HOME of its own with
// the sound base, and the timed loop that renders a whole score block by
// block, reporting how many times faster than real time it ran.
#ifndef BREVANO_RENDU_PARTITION_BENCH_SUPPORT_H
#define BREVANO_RENDU_PARTITION_BENCH_SUPPORT_H

#include "BREPOBJ.h"
#include "BaseSon.h"
#include "BreHorloge.h"
#include "BrePlayKit.h"
#include "BreRenduPartition.h"
#include "BreSortieNum.h"
#include "Memory.h"
#include "Paths.h"
#include "Portees.h"
#include "SINSTRUM.h"
#include "TempsElements.h"
#include "../tests/support/ModeleTestSupport.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <ftw.h>
#include <string>
#include <vector>

static const int16_t kMesuresDense = 8;
static const int16_t kPorteesDense = 16;

// The dense score: 16 staves on 16 programs of the base, four-note chords
// in eighth notes over 8 bars of 4/4 at tempo 120.
inline PartitionHdl PartitionDense(SDoc *doc)
{
    PartitionHdl partition = PartitionDocumentQuatreQuatre(doc, kMesuresDense, 0);
    (*partition)->tempo = 120;
    for (int16_t s = 0; s < kPorteesDense; s++) {
        PorteeHdl portee = NouvellePortee(partition, kPorteeStandard);
        const int16_t i = CreeInstrument(partition, (s * 8) * 100, "dense", kSortieZels);
        (*portee)->indexInstrument = i;
        for (int k = 0; k < kMesuresDense * 8; k++)
            for (int n = 0; n < 4; n++) {
                EltPortee e;
                InitElement(&e, (int8_t)(48 + (k + s) % 12 + 4 * n), 20160);
                e.drapeaux = (uint8_t)(n < 3 ? (int)kDrapeauAccord : 0);
                PtrAndHandMem(&e, (*portee)->elements, sizeof e);
                (*portee)->nbElements++;
            }
        InvalideTempsElements(portee, 0);
    }
    return partition;
}

inline double TempsCpuBench()
{
    struct timespec t;
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return (double)t.tv_sec + (double)t.tv_nsec * 1e-9;
}

inline int RetireFichierBench(const char *chemin, const struct stat *, int, struct FTW *) { return remove(chemin); }

// Makes a fresh HOME from the mkdtemp pattern `modele` (the base is copied
// into the user's folder) and opens the sound base built beside the program.
inline bool OuvreBaseBench(char *modele, std::string *home)
{
    const char *dossier = mkdtemp(modele);
    const char *binaire = getenv("BREVANO_BINARY_DIR");
    if (!dossier)
        return false;
    setenv("HOME", dossier, 1);
    *home = dossier;
    const std::string racine = binaire ? binaire : BREVANO_BUILD_DIR;
    setenv("WTELO", (racine + "/Wtelo").c_str(), 1);
    FixeDossierInstallation(racine.c_str());
    InitCheminDigitUser();
    return FermeBaseSon();
}

// Plays `blocs` blocks of 5 ms of the score per iteration and sets the
// counters "tempsReel" (against CPU time) and "tempsReelMural" (wall time).
inline void MesureRenduPartition(benchmark::State &state, PartitionHdl partition, int32_t blocs)
{
    std::vector<uint8_t> bloc(880);
    double secondes = 0, cpu = 0;
    for (auto _ : state) {
        if (!DemarreLectureRendu(partition, kModeLectureJoue)) {
            state.SkipWithError("the score did not start");
            break;
        }
        const auto debut = std::chrono::steady_clock::now();
        const double cpuDebut = TempsCpuBench();
        for (int32_t b = 0; b < blocs; b++) {
            AvanceHorlogeLecture();
            JoueTickPartition();
            RenduVoixNumeriquesDocument(nullptr, bloc.data(), (int32_t)bloc.size());
        }
        secondes += std::chrono::duration<double>(std::chrono::steady_clock::now() - debut).count();
        cpu += TempsCpuBench() - cpuDebut;
        StopLecture(false, false);
        benchmark::DoNotOptimize(bloc.data());
    }
    const double duree = blocs * 0.005 * (double)state.iterations();
    state.counters["tempsReel"] = benchmark::Counter(duree / (cpu > 0 ? cpu : 1));
    state.counters["tempsReelMural"] = benchmark::Counter(duree / (secondes > 0 ? secondes : 1));
}

// Closes the output, frees the score and its document and removes the HOME.
inline void FermeRenduPartition(SDoc *doc, PartitionHdl partition, const std::string &home)
{
    FermeSortieNumerique(true);
    DetachePartitionDocument(doc, partition);
    DisposePtrMem((Ptr)doc);
    nftw(home.c_str(), RetireFichierBench, 16, FTW_DEPTH | FTW_PHYS);
}

#endif
