// Key transposition of keys, staves and scores.
#include "AccordsPortee.h"
#include "BreSignauxDocument.h"
#include "TranspositionTonalite.h"
#include "BreChantLecture.h"
#include "Alterations.h"
#include "ArithmetiqueMesures.h"
#include "BREPOBJ.h"
#include "BreDocumentModele.h"
#include "MesuresPortee.h"
#include "MiseAJourPartition.h"
#include "Portees.h"
#include "SINSTRUM.h"
#include "BrePasSelection.h"
#include "BREGRILL.h"
#include "ServicesLecture.h"
#include "BreMicrotonal.h"
#include "TonalitesCles.h"

#include <cstring>
#include <vector>

// Spellings of a new tonic per pitch class: (degree, spelling).
static const uint8_t kMontante[12][2] = {{0, 2}, {0, 1}, {1, 2}, {1, 1}, {2, 2}, {3, 2},
                                         {3, 1}, {4, 2}, {4, 1}, {5, 2}, {5, 1}, {6, 2}};
// Both tables are indexed by pitch class and differ at 1, 3, 6, 8 and 10. There kMontante raises
// the degree below (spelling 1) and this one lowers the degree above (spelling 3): pitch class 1
// is {0, 1} in the first and {1, 3} here.
static const uint8_t kDescendante[12][2] = {{0, 2}, {1, 3}, {1, 2}, {2, 3}, {2, 2}, {3, 2},
                                            {4, 3}, {4, 2}, {5, 3}, {5, 2}, {6, 3}, {6, 2}};

// Number of the seven degrees whose alteration is 6. TransposeTonaliteDemiTons compares this count
// before and after a move to judge whether the chosen spelling of the tonic suits the key.
static int CompteDegresPerso(const Tonalite *t)
{
    int n = 0;
    for (int d = 0; d < 7; d++)
        n += t->alterations[d] == 6;
    return n;
}

// Moves a key by n semitones: the new tonic's pitch class picks a spelling from the table for the
// direction, and the scale is rebuilt on it. The work is done in r and stored at the end, so
// resultat may be the same object as tonalite.
void TransposeTonaliteDemiTons(const Tonalite *tonalite, int16_t n, Tonalite *resultat)
{
    // The % operator keeps the sign of its left operand, hence the second modulo: tonic 2 with n =
    // -5 gives -3, then 9, a valid table index.
    const int16_t q = (int16_t)((((GetHauteurTonique(tonalite) + n) % 12) + 12) % 12);
    const uint8_t *tonique = n >= 0 ? kMontante[q] : kDescendante[q];
    Tonalite r;
    TransposeGammeMicrotonale(tonalite, tonique[0], tonique[1], &r);
    // More degrees with alteration 6 than the source key had means a poor spelling, so the tonic
    // is taken from the other table. That second result is kept without another comparison.
    if (CompteDegresPerso(&r) > CompteDegresPerso(tonalite)) {
        tonique = n >= 0 ? kDescendante[q] : kMontante[q];
        TransposeGammeMicrotonale(tonalite, tonique[0], tonique[1], &r);
    }
    *resultat = r;
}

// Moves a key by the interval between the tonics of de and vers, looking for a key with the wanted
// tonic pitch among the fifteen that InitTonalite builds for the mode. When none has it, the
// result is an unchanged copy of tonalite.
void TransposeTonalite(const Tonalite *de, const Tonalite *vers, const Tonalite *tonalite, Tonalite *resultat)
{
    Tonalite r = *tonalite;
    const int16_t intervalle = (int16_t)(GetHauteurTonique(vers) - GetHauteurTonique(de));
    // Adding 24 keeps the dividend positive when the interval is negative: from tonic 11 to tonic
    // 0, a key on 0 gives 0 - 11 + 24 = 13, hence pitch class 1.
    const int16_t q = (int16_t)((GetHauteurTonique(tonalite) + intervalle + 24) % 12);
    const int16_t ecart = (int16_t)(GetDecalageAlteration(de->alterationTonique) -
                                    GetDecalageAlteration(vers->alterationTonique));
    // Chooses the end from which the fifteen keys are tried. It matters when two of them share a
    // tonic pitch, since the first match wins.
    const Boolean bemols = ecart >= 1 || (ecart == 0 && de->alterationTonique == 3);
    // When de and vers have the same mode the key keeps its own, 0 staying 0. When they differ,
    // the change of mode is applied too: from mode 1 to mode 0, a key in mode 1 comes out in mode
    // 0.
    const Boolean mineur = (de->mode == vers->mode && tonalite->mode == 0) || (de->mode == 1 && vers->mode == 0);
    const int32_t mode = mineur ? 0 : 1;
    int16_t choisie = -1;
    Tonalite essai;
    // The loop stops as soon as choisie is set, so essai still holds the matching key afterwards;
    // the code below relies on it.
    for (int16_t j = 0; j < 15 && choisie < 0; j++) {
        const int16_t k = bemols ? (int16_t)(14 - j) : j;
        memset(&essai, 0, sizeof essai);
        InitTonalite(k, mode, &essai);
        if (GetHauteurTonique(&essai) == q)
            choisie = k;
    }
    if (choisie >= 0) {
        // With mode 2 in any of the three keys, the key's own scale is moved to the new tonic
        // instead of being replaced by a standard set of alterations.
        if (de->mode == 2 || vers->mode == 2 || tonalite->mode == 2) {
            TransposeGammeMicrotonale(tonalite, essai.degreTonique, essai.alterationTonique, &r);
        } else {
            // Just the seven alterations, the tonic and the mode are replaced; the other fields,
            // the name among them, stay those of tonalite.
            memcpy(r.alterations, essai.alterations, 7);
            r.degreTonique = essai.degreTonique;
            r.alterationTonique = essai.alterationTonique;
            r.mode = mode;
        }
    }
    *resultat = r;
}

static int16_t NbMesures(PartitionHdl partition) { return partition ? (*partition)->nbMesures : 0; }

// The key a zone takes: the target for the first zone (when asked) and for
// a zone in the source key, the zone's own when nothing changes, else its
// key moved by the interval.
static void NouvelleTonalite(const Tonalite *de, const Tonalite *vers, const Tonalite *k, Boolean premiere,
                             Tonalite *resultat)
{
    if (premiere || CompareTonalites(k, de))
        *resultat = *vers;
    else if (CompareTonalites(de, vers))
        *resultat = *k;
    else
        TransposeTonalite(de, vers, k, resultat);
}

// Rewrites the keys of one staff zone by zone, from premiere (a negative value counts as 0) up to
// but not including fin. Each zone's key is read, converted by NouvelleTonalite and written back
// at the zone's first bar.
void TransposeTonalitesPortee(PartitionHdl partition, PorteeHdl portee, const Tonalite *de, const Tonalite *vers,
                              int16_t premiere, int16_t fin, int16_t sens, uint32_t style, uint32_t options,
                              Boolean premiereZone)
{
    if (!portee || !de || !vers)
        return;
    Boolean zoneInitiale = true;
    for (int16_t zone = premiere < 0 ? (int16_t)0 : premiere; zone < fin;) {
        Tonalite k, nouvelle;
        GetTonalitePortee(portee, zone, &k);
        NouvelleTonalite(de, vers, &k, zoneInitiale && premiereZone, &nouvelle);
        // The end of the zone is found before its key is written, while the staff still shows the
        // old limits.
        int16_t finZone = GetFinZoneTonaliteCle(partition, portee, zone, false, true);
        // Guarantees progress: an end at or before the zone's start would repeat the same bar for
        // ever.
        if (finZone <= zone)
            finZone = (int16_t)(zone + 1);
        uint32_t styleZone = GetStyleMesurePortee(portee, zone);
        uint32_t optionsZone = GetOptionsMesurePortee(portee, zone);
        // The caller's key style and options apply to the first zone alone, and just in the bits
        // of kStyleTonalite; the bar's other bits are kept. Later zones keep their own values.
        if (zoneInitiale) {
            styleZone = (styleZone & ~(uint32_t)kStyleTonalite) | (style & kStyleTonalite);
            optionsZone = (optionsZone & ~(uint32_t)kStyleTonalite) | (options & kStyleTonalite);
        }
        if (zoneInitiale && premiereZone)
            memcpy(nouvelle.nom, vers->nom, sizeof nouvelle.nom);
        SetTonaliteMesurePortee(partition, portee, zone, &nouvelle, nullptr, sens, styleZone, optionsZone, -1);
        zoneInitiale = false;
        zone = finZone;
    }
}

// Pitch a key's chord symbols are measured from; minor keys from their
// relative major, placed above the majors.
static int16_t HauteurAccords(const Tonalite *t)
{
    // With tonics from 0 to 11, majors give 0 to 11 and minors 9 to 20: a minor key on 9 gives (9
    // + 3) % 12 + 9 = 9, one on 0 gives 12.
    const int16_t p = GetHauteurTonique(t);
    return t->mode == 0 ? (int16_t)((p + 3) % 12 + 9) : p;
}

// Moves the chord grid and the chord objects of bars premiere to fin - 1. The score's key zones
// are all collected first, so that changes made in the second loop cannot shift their limits.
void TransposeAccordsTonalite(PartitionHdl partition, const Tonalite *de, const Tonalite *vers, int16_t premiere,
                              int16_t fin, int16_t sens, Boolean premiereZone)
{
    if (!partition || !de || !vers)
        return;
    struct Zone {
        int16_t debut, fin;
        Tonalite tonalite;
    };
    std::vector<Zone> zones;
    for (int16_t b = premiere < 0 ? (int16_t)0 : premiere; b < fin;) {
        Zone z;
        z.debut = b;
        GetTonalitePartition(partition, b, &z.tonalite);
        // Extends the zone while the key stays the same; its end is exclusive. With fin = 8 and a
        // new key at bar 4, the zones are 0 to 4 and 4 to 8.
        int16_t e = (int16_t)(b + 1);
        Tonalite t;
        for (; e < fin; e++) {
            GetTonalitePartition(partition, e, &t);
            if (!CompareTonalites(&t, &z.tonalite))
                break;
        }
        z.fin = e;
        zones.push_back(z);
        b = e;
    }
    // Runs from the last zone to the first; j is lowered after the test, so an empty list does
    // nothing and j == 0 is the first zone.
    for (size_t j = zones.size(); j-- > 0;) {
        Tonalite nouvelle;
        NouvelleTonalite(de, vers, &zones[j].tonalite, j == 0 && premiereZone, &nouvelle);
        int16_t intervalle = (int16_t)(HauteurAccords(&nouvelle) - HauteurAccords(&zones[j].tonalite));
        // Folds the interval towards the requested direction: major tonics 0 to 7 give 7 going up,
        // but 7 - 12 = -5 going down. Zero is left alone.
        if (intervalle < 0 && sens == kTranspositionHaut)
            intervalle = (int16_t)(intervalle + 12);
        else if (intervalle > 0 && sens == kTranspositionBas)
            intervalle = (int16_t)(intervalle - 12);
        // The grid takes an inclusive last bar, hence fin - 1, while the objects are bounded by
        // the time at which bar fin starts.
        TransposeGrille(partition, zones[j].debut, (int16_t)(zones[j].fin - 1), intervalle, &nouvelle);
        TransposeObjetsAccords(partition, GetDebutMesure(partition, zones[j].debut), 0,
                               GetDebutMesure(partition, zones[j].fin), (int16_t)((*partition)->nbPortees - 1),
                               intervalle, &nouvelle);
    }
}

void TransposeAccordsTonaliteSiSens(PartitionHdl partition, const Tonalite *de, const Tonalite *vers,
                                    int16_t premiere, int16_t fin, int16_t sens, Boolean premiereZone)
{
    // With kTranspositionTonalites only the keys change, so the chords must stay where they are.
    if (sens == kTranspositionHaut || sens == kTranspositionBas)
        TransposeAccordsTonalite(partition, de, vers, premiere, fin, sens, premiereZone);
}

static Boolean PorteeTransposable(PorteeHdl p)
{
    if (!p)
        return false;
    const TypePortee t = (*p)->type;
    return t == kPorteeStandard || t == kPorteeTablature || t == kPorteeRythme || t == kPorteeGregorienne ||
           t == kPorteeGraphique;
}

void TransposeTonalitesPartition(PartitionHdl partition, const Tonalite *de, const Tonalite *vers, int16_t sens,
                                 uint32_t style, uint32_t options)
{
    if (!partition)
        return;
    const int16_t n = NbMesures(partition);
    // Chords go before the staves: their zones and intervals are worked out from the score's
    // current keys, which must still be the old ones.
    TransposeAccordsTonaliteSiSens(partition, de, vers, 0, n, sens, false);
    for (int16_t i = 0; i < (*partition)->nbPortees; i++)
        if (PorteeTransposable((*partition)->portees[i]))
            TransposeTonalitesPortee(partition, (*partition)->portees[i], de, vers, 0, n, sens, style, options,
                                     false);
}

// True for 0 and for negative multiples as well, since -12 % 12 is 0.
Boolean EstMultipleOctave(int16_t n) { return n % 12 == 0; }

// A whole number of octaves, 0 included, leaves the key as it is, so the notes alone are moved;
// any other n goes through the keys, which carry the notes with them. Both paths share the refresh
// at the end.
void TransposePartitionDemiTons(DocumentModele *doc, int16_t n)
{
    PartitionHdl partition = doc ? doc->partitionCourante : nullptr;
    if (!partition)
        return;
    const int16_t nbMesures = NbMesures(partition);
    if (EstMultipleOctave(n)) {
        // TransposeSelectionDemiTons works on the score's selection, so the selection is stretched
        // over the whole score for the call and then put back.
        const LongRect ancienne = (*partition)->selection;
        LongRect tout;
        tout.left = 0;
        tout.right = (int32_t)GetDebutMesure(partition, nbMesures);
        tout.top = 0;
        tout.bottom = (*partition)->nbPortees - 1;
        (*partition)->selection = tout;
        TransposeSelectionDemiTons(partition, n, 0);
        (*partition)->selection = ancienne;
    } else {
        Tonalite de, vers;
        GetTonalitePartition(partition, 0, &de);
        TransposeTonaliteDemiTons(&de, n, &vers);
        // n cannot be 0 here, since the branch above takes it; n < 1 therefore means down.
        const int16_t sens = n < 1 ? (int16_t)kTranspositionBas : (int16_t)kTranspositionHaut;
        TransposeAccordsTonalite(partition, &de, &vers, 0, nbMesures, sens, false);
        for (int16_t i = 0; i < (*partition)->nbPortees; i++)
            if (PorteeTransposable((*partition)->portees[i]))
                TransposeTonalitesPortee(partition, (*partition)->portees[i], &de, &vers, 0, nbMesures, sens, 7, 0,
                                         false);
    }
    RecalculeGeometriePortees(partition);
    MarqueMiseAJourPartition(partition, kMajLayout | kMajTablesVues);
    InvalideNomsAccordsPartition(partition);
    SignaleContenuAMettreAJour(doc, 1);
    ActualiseBandeauSiMarque(partition);
    InvalideChantPartition(partition);
    SignaleDocumentModifie(doc, 1);
}

void TransposeInstrumentsPartition(DocumentModele *doc, int16_t n)
{
    // Adds n to the transpositions already set, so successive calls accumulate; the notes and keys
    // of the staves are not touched here.
    PartitionHdl partition = doc ? doc->partitionCourante : nullptr;
    if (!partition || n == 0)
        return;
    for (int16_t i = 0; i < (*partition)->nbInstruments && (*partition)->instruments; i++) {
        Instrument &ins = (*partition)->instruments[i];
        // Drum kits keep their notes: a transposition would change the drums.
        if (!ins.alloue || ins.batterie)
            continue;
        ins.transposition = (int16_t)(ins.transposition + n);
    }
    // A singer sings at its instrument's transposition: every sung staff
    // is rendered again before the next play.
    InvalideChantPartition(partition);
}
