// Offline rendering of 64 looping voices at 44100 Hz stereo 16-bit, one
// 5 ms block per iteration. The reference is the audio's own duration: the
// "temps_reel" rate is seconds of audio rendered per second of CPU, which
// must stay at 60 or more at quality 1 on one core; quality 3 beside it.
#include "BreAutomation.h"
#include "BreFormatsNum.h"
#include "BreMixMaitre.h"
#include "BreRampes.h"
#include "BreRenduPartition.h"
#include "BreSortieNum.h"
#include "BreVoix.h"
#include "ConfigNumerique.h"
#include "Memory.h"
#include "SCVTDGIT.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstring>
#include <vector>

namespace {

// Fills 64 voices by hand with one looping sine sample and times the block renderer alone, with no
// score or playback clock. gConfigNumerique is the shared state: it is filled first, then the pool
// is sized and the renderer prepared from it, and the voices are written after that. Each pass
// renders one block into the same buffer.
Handle Sinus(int32_t n)
{
    Handle h = NewHandleMemClear((Size)(kSurplusEchantillonDgit + 2 * n), TELO_FOURCC('b', 'e', 'n', 'c'));
    EchantillonDgit e = {};
    e.nbBits = 16;
    e.frequence = PackSampleRate(44100);
    e.noteRacine = 69;
    e.longueur = (uint32_t)n;
    memcpy(*h, &e, sizeof e);
    int16_t *s = (int16_t *)(*h + kEnteteEchantillonDgit);
    for (int32_t i = 0; i < n; i++)
        s[i] = (int16_t)(8000.0 * std::sin(2.0 * M_PI * 440.0 * (i % 44100) / 44100.0));
    return h;
}

void RenduVoix(benchmark::State &state)
{
    InitConfigNumerique(&gConfigNumerique);
    gConfigNumerique.SampleRate = PackSampleRate(44100);
    gConfigNumerique.NbBits = 16;
    gConfigNumerique.Stereo = 1;
    gConfigNumerique.Qualite = (int32_t)state.range(0);
    gConfigNumerique.NbVoix = 64;
    gConfigNumerique.FramesParBloc = 220;
    RetaillePoolVoix(&gConfigNumerique);
    PrepareRenduNumerique(nullptr, &gConfigNumerique);
    // One sample more than the loop: 44100 samples hold exactly 440 cycles, and the extra one
    // repeats sample 0, so the loop joins without a step.
    Handle sample = Sinus(44101);
    for (int32_t i = 0; i < 64; i++) {
        VoixNumerique *v = &GetPoolVoix()[i];
        memset(v, 0, sizeof *v);
        RazEnveloppe(&v->EnvAmplitude);
        v->EnvAmplitude.programme[0] = kNiveauMaxRampe;
        v->EnvAmplitude.nombre = 2;
        v->EnvAmplitude.valeur = (int32_t)kNiveauMaxRampe << 16;
        v->Amplitude = 512;
        v->Sample = sample;
        v->NoteCourante = (uint16_t)(45 + i % 36);
        // The offsets from the sample's root note run from 45 - 69 = -24 to 80 - 69 = 11.
        v->PasBase = v->Pas = PasEchantillon(PackSampleRate(44100), (int16_t)(v->NoteCourante - 69), 0);
        v->FinBoucle = 2 * 44100;
        v->LongueurBoucle = 2 * 44100;
        v->BlocsAvantFin = -1;
        v->EtatVoix = kVoixJoue;
    }
    // 220 frames * 2 channels * 2 bytes.
    std::vector<uint8_t> bloc(880);
    for (auto _ : state) {
        RenduVoixNumeriquesDocument(nullptr, bloc.data(), (int32_t)bloc.size());
        benchmark::DoNotOptimize(bloc.data());
    }
    // kIsRate divides by the elapsed time: 12 000 blocks in one second give 60.
    state.counters["temps_reel"] = benchmark::Counter(0.005 * (double)state.iterations(), benchmark::Counter::kIsRate);
    LibereCanauxEffets();
    LibereEffetsMaitre();
    LibereTableAccord();
    // The pool is resized to zero voices before the sample is freed, since the voices were given
    // its handle.
    gConfigNumerique.NbVoix = 0;
    RetaillePoolVoix(&gConfigNumerique);
    DisposeHandleMem(sample);
}

} // namespace

BENCHMARK(RenduVoix)->Arg(1)->Arg(3)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
