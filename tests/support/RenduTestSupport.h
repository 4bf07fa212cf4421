// Engine set-up for renderer and master tests: the global digital settings
// at a rate, width and quality, a voice pool, and a prepared engine with no
// score. Voices are filled directly, as the driver's start would leave them.
#pragma once

#include "BreAutomation.h"
#include "BreFormatsNum.h"
#include "BreMixMaitre.h"
#include "BreRampes.h"
#include "BreRenduPartition.h"
#include "BreSortieNum.h"
#include "BreVoix.h"
#include "ConfigNumerique.h"
#include "EchantillonTestSupport.h"

#include <cmath>
#include <cstring>
#include <vector>

inline void PrepareMoteurTest(int32_t qualite, int16_t bits = 16, uint8_t stereo = 1, uint32_t hz = 44100)
{
    InitConfigNumerique(&gConfigNumerique);
    gConfigNumerique.SampleRate = PackSampleRate(hz);
    gConfigNumerique.NbBits = bits;
    gConfigNumerique.Stereo = stereo;
    gConfigNumerique.Qualite = qualite;
    gConfigNumerique.NbVoix = 4;
    gConfigNumerique.FX = 1;
    gConfigNumerique.FramesParBloc = (int16_t)(hz / 200);
    RetaillePoolVoix(&gConfigNumerique);
    PrepareRenduNumerique(nullptr, &gConfigNumerique);
}

// The digital output settings of playback tests: 44100 Hz, 16-bit stereo,
// quality 1, 220-frame blocks, two periods of 1000 blocks.
inline void ReglagesLectureTest(int16_t voix)
{
    InitConfigNumerique(&gConfigNumerique);
    gConfigNumerique.SampleRate = PackSampleRate(44100);
    gConfigNumerique.NbBits = 16;
    gConfigNumerique.Stereo = 1;
    gConfigNumerique.Qualite = 1;
    gConfigNumerique.NbVoix = voix;
    gConfigNumerique.NbTampons = 2;
    gConfigNumerique.TailleTampons = 1000;
    gConfigNumerique.FramesParBloc = 220;
}

inline void FermeMoteurTest()
{
    FixePostTraitementJoue(nullptr);
    LibereCanauxEffets();
    LibereEffetsMaitre();
    LibereTableAccord();
    gConfigNumerique.NbVoix = 0;
    RetaillePoolVoix(&gConfigNumerique);
}

// A 1 s sample of whole 440 Hz sine periods at 44100 Hz, root 69, one extra
// sample equal to the first so that interpolation across the loop is exact.
inline Handle SinusLa440()
{
    std::vector<int16_t> s(44101);
    for (size_t i = 0; i < s.size(); i++)
        s[i] = (int16_t)std::lround(16000.0 * std::sin(2.0 * M_PI * 440.0 * (double)(i % 44100) / 44100.0));
    Handle h = FaitEchantillon16(s);
    (*(EchantillonDgit **)h)->noteRacine = 69;
    return h;
}

// A playing voice holding full level on a sample, looping [debut, fin) in
// samples (fin = debut: no loop).
inline VoixNumerique *VoixTenue(int32_t i, Handle sample, uint32_t pas, int32_t debut, int32_t fin)
{
    VoixNumerique *v = &GetPoolVoix()[i];
    memset(v, 0, sizeof *v);
    RazEnveloppe(&v->EnvAmplitude);
    v->EnvAmplitude.programme[0] = kNiveauMaxRampe;
    v->EnvAmplitude.programme[1] = 0;
    v->EnvAmplitude.nombre = 2;
    v->EnvAmplitude.valeur = (int32_t)kNiveauMaxRampe << 16;
    v->Amplitude = 32767;
    v->Sample = sample;
    v->PasBase = v->Pas = pas;
    v->FinBoucle = 2 * fin;
    v->LongueurBoucle = 2 * (fin - debut);
    v->BlocsAvantFin = -1;
    v->NoteCourante = 69;
    v->EtatVoix = kVoixJoue;
    return v;
}

// Offline blocks of the engine at the global settings.
inline std::vector<uint8_t> RendBlocs(int32_t blocs)
{
    const int32_t octets = gConfigNumerique.FramesParBloc * (gConfigNumerique.Stereo + 1) * gConfigNumerique.NbBits / 8;
    std::vector<uint8_t> o((size_t)octets * blocs);
    for (int32_t b = 0; b < blocs; b++)
        RenduVoixNumeriquesDocument(nullptr, o.data() + (size_t)b * octets, octets);
    return o;
}

inline int16_t Mot(const std::vector<uint8_t> &o, size_t i) { return (int16_t)(o[2 * i] | (o[2 * i + 1] << 8)); }
