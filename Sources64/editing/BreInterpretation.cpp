// Audio-track ranges: the anchoring bar, the audio of the tracks and the
// audio selection under bar insertion and removal.
#include "BreInterpretation.h"

#include "ArithmetiqueMesures.h"
#include "BREPOBJ.h"
#include "BreOrdreJeu.h"
#include "BrePlayKit.h"
#include "BreVerrous.h"
#include "Memory.h"
#include "PistesEchantillonsProvisoire.h"
#include "Portees.h"
#include "Renvois.h"
#include "SCONTENU.h"
#include "TempsEchantillons.h"
#include "TypesPortees.h"

#include <algorithm>

enum { kBarreEpaisseFine = 5, kNiveauSelectionAudio = 13 };

int16_t GetMesureAncrageAudio(PartitionHdl partition)
{
    if (!partition || !(*partition)->renvois)
        return -1;
    const int32_t n = std::min<int32_t>((*partition)->nbRenvois,
                                        (int32_t)(GetTailleHandle((*partition)->renvois) / (Size)sizeof(Renvoi)));
    int16_t ancrage = -1;
    const Renvoi *r = (const Renvoi *)(void *)*(*partition)->renvois;
    for (int32_t k = 0; k < n; k++)
        if (r[k].styleBarre == kBarreEpaisseFine && r[k].genre != 0 && (ancrage < 0 || r[k].mesure < ancrage))
            ancrage = r[k].mesure;
    return ancrage;
}

// The played start of a bar in ticks: its first entry of the play order,
// or its notated start without one (or when the order skips it).
static uint32_t DebutJoueMesure(PartitionHdl partition, int16_t mesure)
{
    const Handle ordre = (*partition)->ordreJeu;
    const int32_t n = ordre ? std::min<int32_t>((*partition)->nbOrdreJeu,
                                                (int32_t)(GetTailleHandle(ordre) / (Size)sizeof(EntreeOrdreJeu)))
                            : 0;
    const EntreeOrdreJeu *e = n > 0 ? (const EntreeOrdreJeu *)(void *)*ordre : nullptr;
    for (int32_t k = 0; k < n; k++)
        if (e[k].mesure == mesure)
            return (uint32_t)e[k].debutJoue;
    return GetDebutMesure(partition, mesure);
}

int32_t GetPositionAudioMesure(PartitionHdl partition, int16_t mesure)
{
    if (!partition || mesure < 0)
        return 0;
    return TicksJouesEnDuree(partition, DebutJoueMesure(partition, mesure));
}

static uint32_t EchantillonMesure(PorteeHdl portee, int16_t mesure)
{
    return (uint32_t)std::max(0, DureeEnEchantillons(portee, GetPositionAudioMesure((*portee)->partition, mesure)));
}

void InsereMesuresPisteNumerique(PorteeHdl portee, int16_t mesure, int16_t nombre, int32_t ticks)
{
    if (!portee || !(*portee)->partition || (*portee)->fluxPiste == 0 || nombre < 1 || ticks <= 0)
        return;
    PartitionHdl partition = (*portee)->partition;
    if (mesure <= GetMesureAncrageAudio(partition))
        return;
    const uint32_t t0 = DebutJoueMesure(partition, mesure);
    const int32_t d0 = TicksJouesEnDuree(partition, t0);
    const int32_t d1 = TicksJouesEnDuree(partition, t0 + (uint32_t)ticks);
    const int32_t e0 = DureeEnEchantillons(portee, d0);
    const int32_t e1 = DureeEnEchantillons(portee, d1);
    if (e1 <= e0 || e0 < 0)
        return;
    EntreSectionAudio();
    InsereSilencePisteNumerique(portee, (uint32_t)e0, (uint32_t)(e1 - e0));
    SortSectionAudio();
}

void SupprimeMesuresPisteNumerique(PorteeHdl portee, int16_t premiere, int16_t nombre)
{
    if (!portee || !(*portee)->partition || (*portee)->fluxPiste == 0 || nombre < 1 || premiere < 0)
        return;
    const int16_t ancrage = GetMesureAncrageAudio((*portee)->partition);
    if (premiere <= ancrage) {
        // The audio up to the anchoring bar stays: only bars after it go.
        const int32_t retire = ancrage + 1 - premiere;
        if (retire >= nombre)
            return;
        premiere = (int16_t)(ancrage + 1);
        nombre = (int16_t)(nombre - retire);
    }
    const uint32_t e0 = EchantillonMesure(portee, premiere);
    const uint32_t e1 = EchantillonMesure(portee, (int16_t)(premiere + nombre));
    if (e1 <= e0)
        return;
    EntreSectionAudio();
    SupprimeZonePisteNumerique(portee, e0, e1 - e0);
    SortSectionAudio();
}

static Boolean SelectionAudioVide(PartitionHdl partition)
{
    return (*partition)->debutAudio == 0 && (*partition)->finAudio == 0;
}

void DecaleSelectionAudioInsertion(PartitionHdl partition, int16_t mesure, int16_t nombre, int32_t duree)
{
    if (!partition || SelectionAudioVide(partition))
        return;
    const int32_t p = GetPositionAudioMesure(partition, mesure);
    if (duree < 0)
        duree = GetPositionAudioMesure(partition, (int16_t)(mesure + nombre)) - p;
    int32_t d = (*partition)->debutAudio, f = (*partition)->finAudio;
    if (d > p)
        d += duree;
    if (f > p)
        f += duree;
    SetSelectionAudio(partition, d, f);
}

void DecaleSelectionAudioSuppression(PartitionHdl partition, int16_t premiere, int16_t nombre)
{
    if (!partition || SelectionAudioVide(partition) || nombre < 1)
        return;
    const int32_t p = GetPositionAudioMesure(partition, premiere);
    const int32_t q = GetPositionAudioMesure(partition, (int16_t)(premiere + nombre));
    auto decale = [&](int32_t t) { return t >= q ? t - (q - p) : (t > p ? p : t); };
    SetSelectionAudio(partition, decale((*partition)->debutAudio), decale((*partition)->finAudio));
}

void DecaleSpanPartition(PartitionHdl partition, int16_t premiere, int16_t nombre)
{
    if (!partition || nombre < 1 || premiere < 0)
        return;
    const int32_t t1 = (int32_t)GetDebutMesure(partition, premiere);
    const int32_t t2 = (int32_t)GetDebutMesure(partition, premiere + nombre);
    if (t2 <= t1)
        return;
    auto decale = [&](int32_t t) { return t >= t2 ? t - (t2 - t1) : (t > t1 ? t1 : t); };
    if ((*partition)->modeAudio) {
        DecaleSelectionAudioSuppression(partition, premiere, nombre);
        return;
    }
    LongRect &s = (*partition)->selection;
    s.left = decale(s.left);
    s.right = decale(s.right);
    // The audio range follows the bars too, for when it is taken up again.
    DecaleSelectionAudioSuppression(partition, premiere, nombre);
}

void SetSelectionAudio(PartitionHdl partition, int32_t debut, int32_t fin)
{
    if (!partition)
        return;
    (*partition)->debutAudio = debut;
    (*partition)->finAudio = fin;
    if (!(*partition)->modeAudio)
        return;
    const int32_t t0 = (int32_t)DureeEnTicksNotes(partition, debut);
    int32_t t1 = (int32_t)DureeEnTicksNotes(partition, fin);
    if (t1 <= t0)
        t1 = t0 + 1;
    (*partition)->selection.left = t0;
    (*partition)->selection.right = t1;
    if ((*partition)->document)
        MetAJourFenetreDocument((*partition)->document, 1);
    RafraichitModeLecture(partition);
}

void SetSelectionAudioActive(SDoc *doc, Boolean actif)
{
    PartitionHdl partition = doc ? doc->partitionCourante : nullptr;
    if (!partition || (*partition)->modeAudio == (actif ? 1 : 0))
        return;
    (*partition)->modeAudio = actif ? 1 : 0;
    MetAJourFenetreDocument(doc, kNiveauSelectionAudio);
}
