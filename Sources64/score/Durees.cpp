// Duration changes of the selection. The table of note values is worked out
// once from the whole note; the dialog's choices stay module-wide so that
// the next use starts from them. Elements are changed in place, or, with
// strict bar editing, re-inserted at their time so that the bars keep their
// length (the insertion splits and re-times the neighbours).
#include "Durees.h"
#include "PreferencesGenerales.h"

#include "BREPOBJ.h"
#include "BreRapports.h"
#include "BreGroupesLies.h"
#include "BreAccesPortee.h"
#include "BreChantLecture.h"
#include "CourbesParam.h"
#include "GrilleTemps.h"
#include "Portees.h"
#include "TempsElements.h"

#include <cstring>
#include <vector>

namespace {

constexpr int32_t Entree(int32_t k)
{
    const int32_t p = 161280 >> (k / kVariantesDuree);
    switch (k % kVariantesDuree) {
    case 0: return (int32_t)((int64_t)p * 7 / 4);
    case 1: return (int32_t)((int64_t)p * 7 / 4 * 2 / 3);
    case 2: return p * 3 / 2;
    case 3: return p * 3 / 2 * 2 / 3;
    case 4: return p;
    default: return p * 2 / 3;
    }
}

enum {
    kStrInsertionImpossible = 490,
    kDureeMinimaleDivision = 629,   // the shortest duration a division keeps: a 256th is 630
    kNoletTriolet = 0x23,
    kIndexCurseurMax = kNbDureesNotes - 1
};

int16_t gIndexChoisi = 16;
int16_t gDiviseur = 2;
int16_t gMultiplicateur = 2;
Boolean gProportion;
// The tuplet record a triplet value takes over a plain ratio.
uint8_t gNoletChoisi[sizeof(EltPortee::nolet)];

EltPortee *Elements(PorteeHdl portee) { return (EltPortee *)*(*portee)->elements; }

Boolean EstSelectionne(const EltPortee &e) { return (e.drapeaux & kDrapeauSelection) != 0; }

} // namespace

const int32_t TableDureesNotes[kNbDureesNotes] = {
#define E(k) Entree(k)
    E(0),  E(1),  E(2),  E(3),  E(4),  E(5),  E(6),  E(7),  E(8),  E(9),  E(10), E(11), E(12), E(13),
    E(14), E(15), E(16), E(17), E(18), E(19), E(20), E(21), E(22), E(23), E(24), E(25), E(26), E(27),
    E(28), E(29), E(30), E(31), E(32), E(33), E(34), E(35), E(36), E(37), E(38), E(39), E(40), E(41),
    E(42), E(43), E(44), E(45), E(46), E(47), E(48), E(49), E(50), E(51), E(52), E(53),
#undef E
};

void SetChoixDurees(int16_t index, int16_t diviseur, int16_t multiplicateur, Boolean proportion)
{
    gIndexChoisi = index < 0 ? 0 : index > kIndexCurseurMax ? (int16_t)kIndexCurseurMax : index;
    gDiviseur = diviseur < 1 ? 1 : diviseur;
    gMultiplicateur = multiplicateur;
    gProportion = proportion;
}

void GetChoixDurees(int16_t *index, int16_t *diviseur, int16_t *multiplicateur, Boolean *proportion)
{
    *index = gIndexChoisi;
    *diviseur = gDiviseur;
    *multiplicateur = gMultiplicateur;
    *proportion = gProportion;
}

void SetIndexDureeChoisi(int16_t index)
{
    gIndexChoisi = index < 0 ? 0 : index > kIndexCurseurMax ? (int16_t)kIndexCurseurMax : index;
}

void SetNoletChoixDurees(const uint8_t *nolet)
{
    if (nolet)
        memcpy(gNoletChoisi, nolet, sizeof gNoletChoisi);
}

void ChangeDureeChoisie(PorteeHdl, EltPortee *e)
{
    const int32_t nouvelle = TableDureesNotes[gIndexChoisi];
    if (gProportion && e->duree > 0)
        e->longueurJouee = (float)((double)e->longueurJouee * nouvelle / e->duree);
    e->duree = (uint32_t)nouvelle;
    if (gIndexChoisi % 2 == 1) {
        if ((e->nolet[0] & 0xFF) == 0x11 || e->nolet[0] == 0)
            memcpy(e->nolet, gNoletChoisi, sizeof e->nolet);
        e->nolet[0] = kNoletTriolet;
    } else {
        e->nolet[0] = 0;
    }
}

void DiviseDuree(PorteeHdl, EltPortee *e)
{
    const uint32_t nouvelle = e->duree / (uint32_t)gDiviseur;
    if (nouvelle <= kDureeMinimaleDivision)
        return;
    e->duree = nouvelle;
    if (gProportion)
        e->longueurJouee = (float)((int64_t)e->longueurJouee / gDiviseur);
}

void MultiplieDuree(PorteeHdl, EltPortee *e)
{
    const int64_t nouvelle = (int64_t)e->duree * gMultiplicateur;
    // A negative or oversized product is no duration: the element stays.
    if (nouvelle <= 0 || nouvelle > UINT32_MAX)
        return;
    e->duree = (uint32_t)nouvelle;
    if (gProportion)
        e->longueurJouee = (float)((int64_t)e->longueurJouee * gMultiplicateur);
}

// Replaces element i by a changed copy inserted at its time; false when the
// copy could not be put back.
static Boolean RemplaceParCopie(PorteeHdl portee, int32_t i, ChangementElement change, int32_t *insere)
{
    EltPortee copie = Elements(portee)[i];
    change(portee, &copie);
    const uint32_t t = GetTempsElement(portee, i);
    Elements(portee)[i].attributs = 0xFFFF;
    const int32_t k = InsereElementAuTemps(portee, &copie, t, false, true, false);
    if (insere)
        *insere = k;
    return k >= 0;
}

static void RecompteGrille(PorteeHdl portee)
{
    const TypePortee type = (*portee)->type;
    if (type == kPorteeBatterie || type == kPorteeGraphique) {
        CalculeCompteurTempsPortee(portee, GetCompteurTempsPortee(portee));
        ReconstruitListeElements(portee, type == kPorteeBatterie);
    } else {
        ActualiseDonneesPortee(portee);
    }
}

static void MarqueDepuis(PorteeHdl portee, int32_t premier, int32_t fin)
{
    for (int32_t k = premier < 0 ? 0 : premier; k < fin && k < (*portee)->nbElements; k++)
        MarqueElementModifie(portee, k);
}

static Boolean StaffStrict(PorteeHdl portee) { return Prefs.EditeMesureStrict && !(*portee)->exemptionMesures; }

static int32_t AppliqueIndividuel(PartitionHdl partition, ChangementElement change)
{
    for (int16_t s = 0; s < (*partition)->nbPortees; s++) {
        PorteeHdl portee = (*partition)->portees[s];
        int32_t premier = -1, dernier = -1;
        for (int32_t k = 0; k < (*portee)->nbElements; k++) {
            if (EstSelectionne(Elements(portee)[k])) {
                if (premier < 0)
                    premier = k;
                dernier = k;
            }
        }
        if (premier < 0)
            continue;
        InvalideChantPortee(portee);
        if (StaffStrict(portee)) {
            for (int32_t k = dernier; k >= premier; k--) {
                if (k >= (*portee)->nbElements || !EstSelectionne(Elements(portee)[k]))
                    continue;
                if (!RemplaceParCopie(portee, k, change, nullptr)) {
                    RapportAvertissementStrFenetre(kStrInsertionImpossible);
                    return 1;
                }
            }
        } else {
            for (int32_t k = premier; k <= dernier; k++) {
                if (!EstSelectionne(Elements(portee)[k]))
                    continue;
                change(portee, &Elements(portee)[k]);
                MarqueElementModifie(portee, k);
                InvalideTempsElements(portee, k);
            }
            RelieElementsPortee(portee);
        }
        RecompteGrille(portee);
        MarqueDepuis(portee, premier, dernier + 1);
    }
    return 0;
}

// The strict range walk: the longest element of [premier, fin) still to
// do is replaced by its changed copy, until none is left. What is done is
// told by a tag lent to each element's identifier for the walk: the
// insertions set the work byte on every element they pass over, so that
// byte cannot tell it, while the identifier travels with its element
// through every move and copy and no staff routine reads it. New elements
// the insertions make (blanks, rests) carry no tag and count as done. The
// identifiers are given back before returning. True when a copy could not
// be put back (after the warning).
static Boolean RemplacePlage(PorteeHdl portee, int32_t premier, int32_t fin, ChangementElement change)
{
    const uint32_t kBaseEtiquettes = 0xB0000000u;
    const int32_t n = (*portee)->nbElements;
    std::vector<uint32_t> identifiants((size_t)n);
    std::vector<uint8_t> fait((size_t)n);
    for (int32_t k = 0; k < n; k++) {
        identifiants[(size_t)k] = Elements(portee)[k].identifiant;
        fait[(size_t)k] = k < premier || k >= fin;
        Elements(portee)[k].identifiant = kBaseEtiquettes + (uint32_t)k;
    }
    // The original index an element's tag stands for, -1 for none.
    auto origine = [&](const EltPortee &e) -> int32_t {
        const uint32_t d = e.identifiant - kBaseEtiquettes;
        return e.identifiant >= kBaseEtiquettes && d < (uint32_t)n ? (int32_t)d : -1;
    };
    Boolean echec = false;
    for (;;) {
        int32_t choisi = -1;
        for (int32_t k = 0; k < (*portee)->nbElements; k++) {
            const EltPortee &e = Elements(portee)[k];
            const int32_t o = origine(e);
            if (o < 0 || fait[(size_t)o] || e.hauteur == kHauteurBlanc)
                continue;
            if (choisi < 0 || e.duree > Elements(portee)[choisi].duree)
                choisi = k;
        }
        if (choisi < 0)
            break;
        fait[(size_t)origine(Elements(portee)[choisi])] = 1;
        const uint16_t attributs = Elements(portee)[choisi].attributs;
        int32_t k = -1;
        if (!RemplaceParCopie(portee, choisi, change, &k)) {
            echec = true;
            break;
        }
        if (k >= 0 && k < (*portee)->nbElements)
            Elements(portee)[k].attributs = attributs;
    }
    for (int32_t k = 0; k < (*portee)->nbElements; k++) {
        const int32_t o = origine(Elements(portee)[k]);
        if (o >= 0)
            Elements(portee)[k].identifiant = identifiants[(size_t)o];
    }
    if (echec)
        RapportAvertissementStrFenetre(kStrInsertionImpossible);
    return echec;
}

static int32_t AppliquePlage(PartitionHdl partition, ChangementElement change, Boolean jusquAFin)
{
    const LongRect sel = (*partition)->selection;
    if (sel.top < 0)
        return 0;
    for (int32_t s = sel.top; s <= sel.bottom && s < (*partition)->nbPortees; s++) {
        // The elements that start inside the selected time range.
        PorteeHdl portee = (*partition)->portees[s];
        const int32_t premier = GetElementAuTemps(portee, (uint32_t)(sel.left < 0 ? 0 : sel.left));
        const int32_t fin = GetElementAuTemps(portee, (uint32_t)(sel.right < 0 ? 0 : sel.right));
        if (premier >= fin)
            continue;
        InvalideChantPortee(portee);
        if (StaffStrict(portee)) {
            if (RemplacePlage(portee, premier, fin, change))
                return 1;
        } else {
            for (int32_t k = fin - 1; k >= premier; k--) {
                change(portee, &Elements(portee)[k]);
                MarqueElementModifie(portee, k);
            }
            InvalideTempsElements(portee, 0);
        }
        RecompteGrille(portee);
        MarqueDepuis(portee, premier, jusquAFin ? (*portee)->nbElements : fin);
    }
    return 0;
}

int32_t AppliqueDureesSelection(DocumentModele *doc, ChangementElement change, Boolean jusquAFin)
{
    PartitionHdl partition = doc ? doc->partitionCourante : nullptr;
    if (!partition || !change)
        return 0;
    int32_t r;
    if ((*partition)->selectionAlternee)
        r = AppliqueIndividuel(partition, change);
    else
        r = AppliquePlage(partition, change, jusquAFin);
    if (AccrocheAuto())
        for (int16_t s = 0; s < (*partition)->nbPortees; s++)
            RecalculeGroupesElements((*partition)->portees[s], 0);
    return r;
}

int16_t GetIndexDureeChoisi(void) { return gIndexChoisi; }

// Glyphs of the note values 0..6 of the music font; shorter values are a
// quarter-note head with flags.
static const uint8_t kGlyphesValeurs[7] = {'w', 'h', 'q', 'e', 'x', 'r', 198};

void DecritValeurDuree(int16_t index, DescriptionDuree *d)
{
    memset(d, 0, sizeof *d);
    if (index < 0 || index >= kNbDureesNotes)
        return;
    const int16_t valeur = index / kVariantesDuree, variante = index % kVariantesDuree;
    d->glyphe = valeur < 7 ? kGlyphesValeurs[valeur] : 'q';
    d->crochets = valeur < 7 ? 0 : (int16_t)(valeur - 2);
    d->points = variante < 2 ? 2 : variante < 4 ? 1 : 0;
    d->triolet = variante % 2 == 1;
}
