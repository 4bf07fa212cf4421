// Spectral voice fragments made in the test: the vowels "a" (formants 730,
// 1090 and 2440 Hz) and "i" (270, 2290 and 3010 Hz), 8 frames of 256
// values each over a floor that falls with frequency, and the breath "ASP"
// (40 frames of 256 samples, a broad noise-like hump). The values are the
// linear magnitudes the oscillator bank reads (entry b at b x 44100/512 Hz).
// Free of the test framework, so that the benchmarks sing them too: a
// record whose spectra could not be allocated has none.
#pragma once

#include "CantolinVoixFichier.h"
#include "Memory.h"
#include "ParamVoix.h"

#include <math.h>
#include <string.h>

#include <vector>

namespace fragments_spectraux {

const float kHzParValeur = 44100.0f / 512.0f;
const float kCreteFormant = 1.0e8f;
const float kPlancher = 1.0e6f;

// A spectral record with its own zeroed spectra block (the caller frees it
// with LibereSpectresFragment, or hands it to a list).
inline FragmentVoix FragmentSpectralVide(const char *id, int32_t type, int16_t trames, int16_t valeurs)
{
    FragmentVoix f;
    memset(&f, 0, sizeof f);
    strncpy(f.ID, id, sizeof f.ID - 1);
    strncpy(f.Nom, id, sizeof f.Nom - 1);
    f.Poids = 10;
    f.Duree = 100.0f;
    f.TypeFrag = type;
    f.BeginTrans = 20;
    f.EndTrans = 20;
    f.PowerStart = 100.0f;
    f.PowerMax = 100.0f;
    f.NbSpectre = trames;
    f.StepLength = 256;
    f.TailleSpectre = valeurs;
    AlloueSpectresFragment(&f);
    return f;
}

// The floor at frequency hz: 1 at 0 Hz falling 40 dB over 5 kHz and on.
inline float Plancher(float hz)
{
    return kPlancher * powf(10.0f, -2.0f * hz / 5000.0f) + kPlancher * 0.001f;
}

// A sustained vowel with three formants of 120 Hz half-width, the first the
// strongest; every frame the same but for a light breathing of the level.
inline FragmentVoix FragmentVoyelle(const char *id, float f1, float f2, float f3)
{
    FragmentVoix f = FragmentSpectralVide(id, 2, 8, 256);
    if (!f.spectres)
        return f;
    const float formants[3] = {f1, f2, f3};
    const float niveaux[3] = {1.0f, 0.7f, 0.35f};
    for (int t = 0; t < 8; t++)
        for (int k = 0; k < 256; k++) {
            const float hz = (float)k * kHzParValeur;
            float v = Plancher(hz);
            for (int j = 0; j < 3; j++) {
                const float d = (hz - formants[j]) / 120.0f;
                v += kCreteFormant * niveaux[j] * expf(-d * d) * (1.0f + 0.02f * (float)t);
            }
            f.spectres[t * 256 + k] = v;
        }
    return f;
}

inline FragmentVoix FragmentA()
{
    return FragmentVoyelle("a", 730.0f, 1090.0f, 2440.0f);
}

inline FragmentVoix FragmentI()
{
    return FragmentVoyelle("i", 270.0f, 2290.0f, 3010.0f);
}

// The breath: type 8 (aspiration), a hump about 1.5 kHz that swells then
// fades over its 40 frames.
inline FragmentVoix FragmentAspiration()
{
    FragmentVoix f = FragmentSpectralVide("ASP", 8, 40, 256);
    for (int t = 0; f.spectres && t < 40; t++) {
        const float enveloppe = sinf(3.14159265f * ((float)t + 0.5f) / 40.0f);
        for (int k = 0; k < 256; k++) {
            const float hz = (float)k * kHzParValeur;
            const float d = (hz - 1500.0f) / 2000.0f;
            f.spectres[t * 256 + k] = 2.0e5f * enveloppe * expf(-d * d);
        }
    }
    return f;
}

// A fragment list (tag 'frag') holding copies of the records, which keep
// their own spectra.
inline Handle ListeFragments(const std::vector<FragmentVoix> &fragments)
{
    Handle liste = NewHandleMemClear(0, TELO_FOURCC('f', 'r', 'a', 'g'));
    for (const FragmentVoix &f : fragments)
        if (!liste || AjouteCopieFragment(&f, liste) != 1)
            break;
    return liste;
}

// "a", "i" and "ASP" as a list; the records made for it are freed.
inline Handle ListeVoixEssai()
{
    std::vector<FragmentVoix> f = {FragmentA(), FragmentI(), FragmentAspiration()};
    Handle liste = ListeFragments(f);
    for (FragmentVoix &x : f)
        LibereSpectresFragment(&x);
    return liste;
}

} // namespace fragments_spectraux
