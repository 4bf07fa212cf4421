// Tempo values of tempo staves and tempo marks.
#include "PorteeTempo.h"
#include "BREDYNAMICS.h"
#include "BREPOBJ.h"

static const float kTempoDefaut = 120.0f;
static const float kTicksNoire = 40320.0f;

float GetTempoPartition(PartitionHdl partition)
{
    if (!partition)
        return kTempoDefaut;
    const float tempo = (float)(*partition)->tempo + (float)(*partition)->tempoFraction / 65535.0f;
    return tempo > 0 ? tempo : kTempoDefaut;
}

float GetTempoMarque(const DynamiquePortee *m) { return (float)m->niveau + (float)m->niveauFin / 100.0f; }

float GetTempoNoireMarque(const DynamiquePortee *m)
{
    // A mark without a positive beat length counts in quarters; a beat of 60480 ticks at 80 gives
    // 80 * 60480 / 40320 = 120.
    const int32_t unite = m->uniteTemps > 0 ? m->uniteTemps : (int32_t)kTicksNoire;
    return GetTempoMarque(m) * (float)unite / kTicksNoire;
}

void SetTempoCentiemes(DynamiquePortee *m, float tempo)
{
    // Half a hundredth is added so that the truncations below round to the nearest: 72.456 becomes
    // 72.461 and is stored as 72 and 46.
    float t = tempo + 0.005f;
    // The negated test also catches a NaN, which fails every comparison and so becomes 1.
    if (!(t >= 1.0f))
        t = 1.0f;
    if (t > 5000.0f)
        t = 5000.0f;
    const int16_t entier = (int16_t)t;
    m->niveau = entier;
    m->niveauFin = (int16_t)((t - (float)entier) * 100.0f);
}

float GetTempoElementPortee(const EltPortee *e) { return e->longueurJouee + e->decalageArpege / 32000.0f; }

void SetTempoElementPortee(EltPortee *e, float tempo, float fin)
{
    e->longueurJouee = tempo;
    e->decalageArpege = fin;
}
