// Sorted event lists: a staff's notes as records of their performed
// timing, their quantisation and their write-back, the rebuild of a staff
// or a selection from them, the time maps rebuilt staves keep, and the
// unfolding of staggered chords.
#include "BreEvenementsTries.h"

#include "ArithmetiqueMesures.h"
#include "AttributsElement.h"
#include "BreGroupesLies.h"
#include "BreQuantification.h"
#include "BreRapports.h"
#include "BreSelectionPartition.h"
#include "Collections.h"
#include "Memory.h"
#include "MiseAJourPartition.h"
#include "Portees.h"
#include "PreferencesGenerales.h"
#include "TablesMesures.h"
#include "TempsElements.h"
#include "TypesPortees.h"

#include <algorithm>
#include <cmath>
#include <stdlib.h>
#include <string.h>

ReglagesQuantification gReglagesQuantification = {3, 0, 0, 100, 0, 0};

namespace {
const OSType kTagListe = TELO_FOURCC('T', '2', '6', '2');
const OSType kTagCopieAttributs = TELO_FOURCC('T', '2', '6', '3');
const OSType kTagCopieElements = TELO_FOURCC('T', '2', '6', '6');
const OSType kTagTravailAccord = TELO_FOURCC('T', '2', '6', '7');
const int32_t kCroissanceListe = 500;
// The caption of the progress dialog while a selection is quantised.
const int16_t kLegendeQuantification = 34;
int32_t sEchecInsertion = 0;
int32_t sEchecAjout = 0, sAjouts = 0;
} // namespace

enum : uint16_t { kMarqueTenuto = 59, kMarqueStaccato = 60 };
enum : uint8_t { kPlacementMarqueQuantifiee = 64, kAppogiatureQuantifiee = 2 };

void SetEchecInsertionQuantification(int32_t n) { sEchecInsertion = n; }

void SetEchecAjoutEvenementTrie(int32_t n)
{
    sEchecAjout = n;
    sAjouts = 0;
}

void InitReglagesQuantification(ReglagesQuantification *reglages)
{
    if (!reglages)
        return;
    memset(reglages, 0, sizeof *reglages);
    reglages->puissance = kPuissanceQuantificationDefaut;
    reglages->tailleAppogiature = 100;
}

void InitReglagesQuantification(void) { InitReglagesQuantification(&gReglagesQuantification); }

Boolean SetParametresQuantification(const ReglagesQuantification *reglages)
{
    if (reglages)
        gReglagesQuantification = *reglages;
    return true;
}

// ---------------------------------------------------------------------------
// Lists

static EltPortee *Elements(PorteeHdl portee) { return (EltPortee *)*(*portee)->elements; }

Boolean ConstruitEvenementTrie(PorteeHdl portee, int32_t index, EvenementTrie *ev)
{
    if (!portee || !ev || index < 0 || index >= (*portee)->nbElements)
        return false;
    const EltPortee e = Elements(portee)[index];
    AttributsElement *copie = nullptr;
    if (e.attributs != kPasDAttribut && GetAttributsSlot(portee, (int16_t)e.attributs)) {
        copie = (AttributsElement *)NewPtrMemClear((Size)sizeof(AttributsElement), kTagCopieAttributs);
        if (!copie)
            return false;
        CopieAttributsElementVers(portee, (int16_t)e.attributs, copie);
    }
    memset(ev, 0, sizeof *ev);
    ev->element = e;
    ev->attributs = copie;
    // The play offset is in 256ths of a quarter note.
    const int64_t decalage = MulDivArrondi((int32_t)e.decalageArpege, 40320, 256);
    const int64_t debut = std::max<int64_t>(0, (int64_t)GetTempsElement(portee, index) + decalage);
    int64_t joue = (int64_t)e.duree * (int64_t)(e.longueurJouee) / 100;
    if (joue < 0)
        joue = 40320;
    ev->element.duree = (uint32_t)std::min<int64_t>(joue, INT32_MAX / 64);
    ev->element.longueurJouee = 100.0f;
    ev->element.decalageArpege = 0.0f;
    ev->element.debut = (uint32_t)std::min<int64_t>(debut, INT32_MAX);
    if (copie) {
        LibereAttributsElement(portee, (int16_t)e.attributs);
        Elements(portee)[index].attributs = kPasDAttribut;
    }
    return true;
}

Boolean AjouteEvenementTrie(const EvenementTrie *ev, Handle *liste, int32_t *n)
{
    if (!ev || !liste || !n || *n < 0)
        return false;
    if (sEchecAjout && ++sAjouts == sEchecAjout)
        return false;
    const Size taille = (Size)sizeof(EvenementTrie);
    if (!*liste) {
        *liste = NewHandleMem(0, kTagListe);
        if (!*liste)
            return false;
        *n = 0;
    }
    if ((int64_t)(*n + 1) * taille > GetTailleHandle(*liste)) {
        const int64_t voulue = ((int64_t)*n + kCroissanceListe) * taille;
        if (voulue > INT32_MAX)
            return false;
        RetailleHandle(*liste, (Size)voulue);
        if (MemError() != noErr || GetTailleHandle(*liste) < (Size)voulue)
            return false;
    }
    EvenementsListe(*liste)[*n] = *ev;
    ++*n;
    return true;
}

static void LibereCopieAttributs(EvenementTrie *ev)
{
    if (!ev->attributs)
        return;
    LibereMarquesAttributs(ev->attributs);
    DisposePtrMem((Ptr)ev->attributs);
    ev->attributs = nullptr;
}

void LibereListeEvenements(Handle *liste, int32_t *n)
{
    if (!liste)
        return;
    if (*liste && n)
        for (int32_t k = 0; k < *n; k++)
            LibereCopieAttributs(&EvenementsListe(*liste)[k]);
    DisposeHandleMem(*liste);
    *liste = nullptr;
    if (n)
        *n = 0;
}

int CompareEvenementsTries(const void *pa, const void *pb)
{
    const EvenementTrie &a = *(const EvenementTrie *)pa, &b = *(const EvenementTrie *)pb;
    if ((a.groupe != 0) != (b.groupe != 0))
        return a.groupe != 0 ? -1 : 1;
    if (a.groupe != b.groupe)
        return a.groupe < b.groupe ? -1 : 1;
    if (a.element.debut != b.element.debut)
        return a.element.debut < b.element.debut ? -1 : 1;
    // Equal starts keep their entry order, so that a rebuild is the same
    // every time.
    return a.position < b.position ? -1 : a.position > b.position ? 1 : 0;
}

void TrieListeEvenements(Handle liste, int32_t n)
{
    if (liste && n > 1)
        qsort(*liste, (size_t)n, sizeof(EvenementTrie), CompareEvenementsTries);
}

Boolean QuantifieListe(PartitionHdl partition, Handle liste, int32_t n, Boolean batterie)
{
    if (!liste || n < 1)
        return true;
    TrieListeEvenements(liste, n);
    QuantifieEvenements(partition, liste, n, batterie);
    return true;
}

// The coarse length of a note played d ticks.
static int32_t DureeGrossiere(int32_t d)
{
    enum { kDoubleCroche = 10080 };
    // A note without length still takes the shortest step: a zero length
    // would drop it from the rebuilt staff.
    const int64_t D = d > 0 ? d : 1, quart = D / 4, plafond = 32 * D;
    int64_t c = D / kDoubleCroche * kDoubleCroche;
    if (c == 0) {
        c = quart < 2 ? 1 : 2;
        if (c == 1) {
            int64_t r = kDoubleCroche;
            while (r > plafond && r > 1)
                r /= 2;
            return (int32_t)r;
        }
    }
    while (c < quart)
        c *= 2;
    while (c > plafond && c > 1)
        c /= 2;
    if (c >= kDoubleCroche)
        return (int32_t)c;
    int64_t r = kDoubleCroche;
    if (quart > kDoubleCroche) {
        while (r < quart)
            r *= 2;
        if (r > plafond)
            r /= 2;
    }
    while (r > plafond && r > 1)
        r /= 2;
    return (int32_t)r;
}

Boolean QuantifieGrossierement(PartitionHdl partition, Handle liste, int32_t n)
{
    (void)partition;
    for (int32_t k = 0; liste && k < n; k++) {
        EvenementTrie &ev = EvenementsListe(liste)[k];
        const int32_t debut = std::max(0, DebutJoue(ev));
        ev.debutQuantifie = debut / 2520 * 2520;
        ev.dureeQuantifiee = DureeGrossiere(DureeJouee(ev));
    }
    return true;
}


// The bars where a rebuilt staff holds tuplet values beam their tuplets by
// beat group, so that a triplet reads as one bracket over its three notes
// (quarter triplets included), and the staff's beams are decided again for
// the new values.
static void RegroupeNoletsPortee(PartitionHdl partition, PorteeHdl portee)
{
    if (!(*portee)->elements)
        return;
    for (int32_t i = 0; i < (*portee)->nbElements; i++) {
        const EltPortee &e = Elements(portee)[i];
        if (e.hauteur < 0 || (e.nolet[0] & 0x0F) < 2)
            continue;
        const int32_t m = GetMesureAuTemps(partition, GetTempsElement(portee, i));
        if (m >= 0 && m < (*partition)->nbMesures && !GetNoletsParGroupesMesure(partition, m))
            SetNoletsParGroupesMesure(partition, (int16_t)m, 1);
    }
    for (int32_t i = 0; i < (*portee)->nbElements; i++)
        Elements(portee)[i].marqueTravail = 1;
    if ((*portee)->nbElements > 0)
        RecalculeGroupesElements(portee, 1);
}

// The records of the notes among elements [i0, i1) of a staff, their
// performed starts counted from `base`, sorted; their attachments move into
// the records. False, the list freed, when memory runs out: the staff is
// then to be put back from its copy.
static Boolean ConstruitListe(PorteeHdl portee, int32_t i0, int32_t i1, uint32_t base, Handle *liste, int32_t *n)
{
    *liste = nullptr;
    *n = 0;
    for (int32_t i = i0; i < i1; i++) {
        if (Elements(portee)[i].hauteur < 0)
            continue;
        EvenementTrie ev;
        if (!ConstruitEvenementTrie(portee, i, &ev)) {
            LibereListeEvenements(liste, n);
            return false;
        }
        ev.element.debut = (uint32_t)std::max<int64_t>(0, (int64_t)ev.element.debut - base);
        ev.position = *n + 1;
        if (!AjouteEvenementTrie(&ev, liste, n)) {
            LibereCopieAttributs(&ev);
            LibereListeEvenements(liste, n);
            return false;
        }
    }
    TrieListeEvenements(*liste, *n);
    return true;
}

Boolean InsereEvenementsPortee(Handle liste, int32_t n, PorteeHdl portee, uint32_t base)
{
    if (!portee)
        return false;
    const TypePortee type = (*portee)->type;
    const int64_t origine = ((int64_t)base + 1260) / 2520 * 2520;
    int32_t compte = 0;
    for (int32_t k = 0; liste && k < n; k++) {
        const EvenementTrie ev = EvenementsListe(liste)[k];
        if (ev.groupe != 0 || ev.debutQuantifie < 0 || ev.dureeQuantifiee <= 0)
            continue;
        EltPortee e = ev.element;
        e.duree = (uint32_t)ev.dureeQuantifiee;
        e.debut = kPasDeDebut;
        e.drapeaux &= (uint8_t)~kDrapeauAccord;
        e.attributs = kPasDAttribut;
        const int32_t decalage = MulDivArrondi(DebutJoue(ev) - ev.debutQuantifie, 256, 40320);
        e.decalageArpege = (float)decalage;
        // Playback keeps the performed length as a share of the written
        // value; a drum stroke plays its written value.
        if (type == kPorteeBatterie || type == kPorteeRythme) {
            e.longueurJouee = 100.0f;
        } else {
            const int32_t pourcentage = MulDivArrondi(DureeJouee(ev), 100, ev.dureeQuantifiee);
            e.longueurJouee = pourcentage > 2 ? (float)pourcentage : 2.0f;
        }
        ++compte;
        const int64_t t = origine + ev.debutQuantifie;
        if ((sEchecInsertion && compte == sEchecInsertion) || t > UINT32_MAX)
            return false;
        if (ev.attributs) {
            const int16_t slot = AlloueAttributsElement(portee);
            if (slot < 0)
                return false;
            RemplaceAttributsElement(portee, slot, ev.attributs);
            e.attributs = (uint16_t)slot;
        }
        if (InsereNote(portee, &e, (uint32_t)t, 1) < 0) {
            if (e.attributs != kPasDAttribut)
                LibereAttributsElement(portee, (int16_t)e.attributs);
            return false;
        }
    }
    return true;
}

// The element written for a record: its pitch at its quantised time; -1
// when none.
static int32_t ElementEcrit(PorteeHdl portee, const EvenementTrie &ev, int64_t origine)
{
    const int64_t t64 = origine + ev.debutQuantifie;
    if (ev.debutQuantifie < 0 || t64 > UINT32_MAX)
        return -1;
    const uint32_t t = (uint32_t)t64;
    int32_t debut = std::min(std::max(0, GetElementAuTemps(portee, t)), (*portee)->nbElements);
    while (debut > 0 && GetTempsElement(portee, debut - 1) >= t)
        debut--;
    for (int32_t i = debut; i < (*portee)->nbElements; i++) {
        const uint32_t ti = GetTempsElement(portee, i);
        if (ti > t)
            break;
        if (ti == t && Elements(portee)[i].hauteur == ev.element.hauteur)
            return i;
    }
    return -1;
}

// Once the whole list is written: a note played much shorter than its
// value reads staccato, one held much longer tenuto, when asked (not on
// drum staves).
static void MarqueArticulations(PorteeHdl portee, Handle liste, int32_t n, uint32_t base)
{
    const ReglagesQuantification &r = gReglagesQuantification;
    const TypePortee type = (*portee)->type;
    if ((!r.staccato && !r.tenuto) || type == kPorteeBatterie || type == kPorteeRythme)
        return;
    const int64_t origine = ((int64_t)base + 1260) / 2520 * 2520;
    for (int32_t k = 0; k < n; k++) {
        const EvenementTrie ev = EvenementsListe(liste)[k];
        if (ev.groupe != 0 || ev.debutQuantifie < 0 || ev.dureeQuantifiee <= 0)
            continue;
        const float rapport = (float)DureeJouee(ev) / (float)ev.dureeQuantifiee;
        const uint16_t genre = r.staccato && rapport < 0.5f ? kMarqueStaccato
                               : r.tenuto && rapport > 2.0f ? kMarqueTenuto
                                                            : 0;
        if (!genre)
            continue;
        const int32_t i = ElementEcrit(portee, ev, origine);
        if (i < 0)
            continue;
        const AttributsElement *a = GetAttributsElementIndex(portee, i);
        if (!a || !ChercheMarqueElement(a, genre, nullptr))
            AjouteMarqueElement(portee, i, genre, 0, 0, kPlacementMarqueQuantifiee, false);
    }
}

// The length class of a grace note played d ticks when its group's grace
// length is L ticks: its duration shift, 0 for L, 1 for L / 2, 2 for L / 4,
// 3 for L / 8, whichever is nearest, the longer on equal distances. The
// slot's shift halves the grace's value, in the drawing as in playing.
static uint8_t ClasseAppogiature(int64_t d, int64_t L)
{
    uint8_t classe = 0;
    int64_t meilleure = std::min<int64_t>(llabs(d - L), 40320);
    for (uint8_t k = 1; k <= 3; k++) {
        const int64_t e = llabs(d - (L >> k));
        if (e < meilleure) {
            meilleure = e;
            classe = k;
        }
    }
    return classe;
}

// Once the whole list is written: the grace notes go into the slots of
// the notes they lean on, which play them before themselves. Grace notes
// sort first, by their main note, so a group's records are adjacent.
static void MarqueAppogiatures(PorteeHdl portee, Handle liste, int32_t n, uint32_t base)
{
    const int64_t origine = ((int64_t)base + 1260) / 2520 * 2520;
    for (int32_t k = 0; k < n && EvenementsListe(liste)[k].groupe != 0; k++) {
        const EvenementTrie g = EvenementsListe(liste)[k];
        const EvenementTrie *principale = nullptr;
        for (int32_t j = 0; j < n; j++) {
            const EvenementTrie &ev = EvenementsListe(liste)[j];
            if (ev.groupe == 0 && ev.position == g.groupe)
                principale = &ev;
        }
        if (!principale)
            continue;
        const EvenementTrie p = *principale;
        const int32_t i = ElementEcrit(portee, p, origine);
        if (i < 0)
            continue;
        if (k == 0 || EvenementsListe(liste)[k - 1].groupe != g.groupe) {
            // The group's longest grace note gives the grace length.
            int32_t longue = 0;
            for (int32_t j = k; j < n && EvenementsListe(liste)[j].groupe == g.groupe; j++)
                longue = std::max(longue, DureeJouee(EvenementsListe(liste)[j]));
            if (GetOuCreeAttributsElement(portee, i) < 0)
                continue;
            // The grace timing: the share of a quarter note (512 for all
            // of it) that a grace note of shift 0 plays, here the longest,
            // to the nearest share. Rounded up, the time the main note
            // lends its graces grew with every save and reopening, and the
            // main note started later each time.
            if (AttributsElement *a = GetAttributsElementIndex(portee, i))
                a->reglagesChiffrage = (uint16_t)std::min(65535, std::max(1, MulDivArrondi(longue, 512, 40320)));
        }
        const int32_t ecart = (int32_t)g.element.hauteur - (int32_t)p.element.hauteur;
        if (ecart < -127 || ecart > 127)
            continue;
        const int16_t slot = GetMarqueElement(portee, i, 0, (int8_t)ecart, kAppogiatureQuantifiee, false, -1);
        AttributsElement *a = slot >= 0 ? GetAttributsElementIndex(portee, i) : nullptr;
        if (!a)
            continue;
        const int64_t L = MulDivArrondi(a->reglagesChiffrage, 40320, 512);
        a->chiffres[slot].octet5 = ClasseAppogiature(DureeJouee(g), L);
        a->chiffres[slot].octet6 = g.element.velocite == p.element.velocite ? 0xFF : (uint8_t)g.element.velocite;
    }
}

namespace {
// A staff's elements and attachments as they were, to put back when a
// rebuild fails.
struct CopiePortee {
    Handle elements = nullptr;
    Handle attributs = nullptr;
    int32_t n = 0;
    int16_t nbAttributs = 0;
};
} // namespace

static void LibereCopiePortee(CopiePortee *copie)
{
    DisposeHandleMem(copie->elements);
    copie->elements = nullptr;
    LibereTableAttributs(copie->attributs, copie->nbAttributs);
    copie->attributs = nullptr;
}

static Boolean GardePortee(PorteeHdl portee, CopiePortee *copie)
{
    Handle h = (*portee)->elements;
    if (!h || GetTailleHandle(h) <= 0)
        return false;
    copie->elements = HandToHandMem(h, kTagCopieElements);
    if (!copie->elements)
        return false;
    copie->n = (*portee)->nbElements;
    copie->nbAttributs = (*portee)->nbAttributs;
    if ((*portee)->attributs) {
        copie->attributs = DupliqueTableAttributs((*portee)->attributs, (*portee)->nbAttributs);
        if (!copie->attributs) {
            LibereCopiePortee(copie);
            return false;
        }
    }
    return true;
}

// Puts every byte back, the attachments with them; the copy is used up.
static void RemetPortee(PorteeHdl portee, CopiePortee *copie)
{
    Handle h = (*portee)->elements;
    const Size taille = GetTailleHandle(copie->elements);
    RetailleHandle(h, taille);
    if (MemError() == noErr && GetTailleHandle(h) == taille) {
        memcpy(*h, *copie->elements, (size_t)taille);
        (*portee)->nbElements = copie->n;
    }
    LibereTableAttributs((*portee)->attributs, (*portee)->nbAttributs);
    (*portee)->attributs = copie->attributs;
    (*portee)->nbAttributs = copie->nbAttributs;
    copie->attributs = nullptr;
    LibereCopiePortee(copie);
    // The elements' own start times came back with them; the staff's
    // lookup cache may point into the list that failed.
    (*portee)->cacheIndexElement = 0;
    (*portee)->cacheTempsElement = 0;
}

// ---------------------------------------------------------------------------
// Time maps of rebuilt staves

namespace {
const CollectionTag kTagTempsQuantifies = TELO_FOURCC('t', 'q', 'p', 'h');
const int32_t kIdTempsQuantifies = 1;
const OSType kTagTableTemps = TELO_FOURCC('t', 'q', 'p', 'h');
struct PaireTemps {
    int32_t joue, quantifie;
};
} // namespace

// The staff's map in a new handle (null when it has none); *nb its pairs.
static Handle TableTemps(PorteeHdl portee, int32_t *nb)
{
    *nb = 0;
    if (!portee || !(*portee)->donneesExtra)
        return nullptr;
    int32_t taille = 0;
    if (GetCollectionItem((*portee)->donneesExtra, kTagTempsQuantifies, kIdTempsQuantifies, &taille, nullptr) !=
            noErr ||
        taille <= 0 || taille % (int32_t)sizeof(PaireTemps))
        return nullptr;
    Handle table = NewHandleMem(taille, kTagTableTemps);
    if (!table)
        return nullptr;
    if (GetCollectionItem((*portee)->donneesExtra, kTagTempsQuantifies, kIdTempsQuantifies, &taille, *table) !=
        noErr) {
        DisposeHandleMem(table);
        return nullptr;
    }
    *nb = taille / (int32_t)sizeof(PaireTemps);
    return table;
}

void LibereTableTempsQuantifies(PorteeHdl portee)
{
    if (portee && (*portee)->donneesExtra)
        RemoveCollectionItem((*portee)->donneesExtra, kTagTempsQuantifies, kIdTempsQuantifies);
}

void LibereTablesTempsQuantifiesPartition(PartitionHdl partition)
{
    for (int16_t s = 0; partition && s < (*partition)->nbPortees; s++)
        LibereTableTempsQuantifies((*partition)->portees[s]);
}

// The pairs (performed start, quantised start) of a rebuilt staff, both
// rising, from its first note that is not a grace note. Without memory for
// it the staff keeps no map.
static void EnregistreTableTemps(PorteeHdl portee, Handle liste, int32_t n)
{
    LibereTableTempsQuantifies(portee);
    Handle table = NewHandleMem(0, kTagTableTemps);
    if (!table)
        return;
    PaireTemps derniere = {-9999, -9999};
    int32_t nb = 0;
    for (int32_t k = 0; k < n; k++) {
        const EvenementTrie &ev = EvenementsListe(liste)[k];
        if (ev.groupe != 0 || ev.debutQuantifie < 0)
            continue;
        if (DebutJoue(ev) > derniere.joue && ev.debutQuantifie > derniere.quantifie) {
            derniere = {DebutJoue(ev), ev.debutQuantifie};
            if (!TeloAppendPtrToHandle(&derniere, table, (Size)sizeof derniere)) {
                DisposeHandleMem(table);
                return;
            }
            nb++;
        }
    }
    if (nb > 0) {
        if (!(*portee)->donneesExtra)
            (*portee)->donneesExtra = NewCollection();
        if ((*portee)->donneesExtra)
            AddCollectionItem((*portee)->donneesExtra, kTagTempsQuantifies, kIdTempsQuantifies,
                              (int32_t)(nb * sizeof(PaireTemps)), *table);
    }
    DisposeHandleMem(table);
}

static int32_t TempsAvantQuantification(const PaireTemps *table, int32_t nb, int32_t t)
{
    int32_t k = 0;
    while (k < nb && table[k].quantifie < t)
        k++;
    if (k == 0)
        return table[0].quantifie > 0 ? MulDivArrondi(table[0].joue, t, table[0].quantifie) : 0;
    if (k == nb) {
        const PaireTemps &d = table[nb - 1];
        return t <= d.quantifie ? d.joue : (int32_t)std::min<int64_t>((int64_t)d.joue + t - d.quantifie, INT32_MAX);
    }
    const PaireTemps &a = table[k - 1], &b = table[k];
    if (b.quantifie <= a.quantifie)
        return a.joue;
    return a.joue + MulDivArrondi(b.joue - a.joue, t - a.quantifie, b.quantifie - a.quantifie);
}

int32_t GetTempsAvantQuantification(PorteeHdl portee, int32_t t)
{
    int32_t nb = 0;
    Handle table = TableTemps(portee, &nb);
    if (!table || nb <= 0) {
        DisposeHandleMem(table);
        return t;
    }
    const int32_t r = TempsAvantQuantification((const PaireTemps *)*table, nb, t);
    DisposeHandleMem(table);
    return r;
}

int32_t ConvertitTempsPortee(PorteeHdl portee, int32_t temps) { return GetTempsAvantQuantification(portee, temps); }

// The notes of elements [i0, i1) as a list quantised on the grid counted
// from `base`, with a copy of the staff to put back should the rebuild
// fail. False when memory runs out, the staff as it was; true with no
// records (and the copy let go) when there is nothing to rebuild.
static Boolean ListeQuantifiee(PartitionHdl partition, PorteeHdl portee, int32_t i0, int32_t i1, uint32_t base,
                               CopiePortee *copie, Handle *liste, int32_t *n)
{
    if (!GardePortee(portee, copie))
        return false;
    if (!ConstruitListe(portee, i0, i1, base, liste, n)) {
        RemetPortee(portee, copie);
        return false;
    }
    if (*n == 0) {
        LibereCopiePortee(copie);
        return true;
    }
    const TypePortee type = (*portee)->type;
    QuantifieEvenements(partition, *liste, *n, type == kPorteeBatterie || type == kPorteeRythme);
    return true;
}

Boolean QuantifiePortee(PartitionHdl partition, PorteeHdl portee)
{
    if (!partition || !portee || !(*portee)->elements || (*portee)->nbElements <= 0)
        return true;
    CopiePortee copie;
    Handle liste = nullptr;
    int32_t n = 0;
    if (!ListeQuantifiee(partition, portee, 0, (*portee)->nbElements, 0, &copie, &liste, &n))
        return false;
    if (n == 0)
        return true;

    InvalideTempsElements(portee, 0);
    (*portee)->nbElements = 0;
    if (!InsereEvenementsPortee(liste, n, portee, 0)) {
        LibereListeEvenements(&liste, &n);
        RemetPortee(portee, &copie);
        return false;
    }
    LibereCopiePortee(&copie);
    InvalideTempsElements(portee, 0);
    MarqueArticulations(portee, liste, n, 0);
    MarqueAppogiatures(portee, liste, n, 0);
    EnregistreTableTemps(portee, liste, n);
    LibereListeEvenements(&liste, &n);
    RegroupeNoletsPortee(partition, portee);
    return true;
}

Boolean QuantifiePlagePortee(PartitionHdl partition, PorteeHdl portee, uint32_t debut, uint32_t fin)
{
    if (!partition || !portee || !(*portee)->elements || (*portee)->nbElements <= 0 || fin <= debut)
        return true;
    // The elements that start in the range.
    const int32_t total = (*portee)->nbElements;
    int32_t i0 = 0;
    while (i0 < total && GetTempsElement(portee, i0) < debut)
        i0++;
    int32_t i1 = i0;
    while (i1 < total && GetTempsElement(portee, i1) < fin)
        i1++;
    if (i1 <= i0)
        return true;
    const uint32_t a = GetTempsElement(portee, i0);
    const uint32_t b =
        i1 < total ? GetTempsElement(portee, i1) : GetTempsElement(portee, i1 - 1) + Elements(portee)[i1 - 1].duree;
    CopiePortee copie;
    Handle liste = nullptr;
    int32_t n = 0;
    if (!ListeQuantifiee(partition, portee, i0, i1, debut, &copie, &liste, &n))
        return false;
    if (n == 0)
        return true;

    // The range's time stays: rests hold it, and the notes go in over them.
    for (int32_t i = i1 - 1; i >= i0; i--)
        SupprimeElement(portee, i);
    InvalideTempsElements(portee, 0);
    Boolean ok = b <= a || InsereSilencesAuTemps(portee, i0, a, (int32_t)(b - a)) >= 0;
    InvalideTempsElements(portee, 0);
    if (ok)
        ok = InsereEvenementsPortee(liste, n, portee, debut);
    if (!ok) {
        LibereListeEvenements(&liste, &n);
        RemetPortee(portee, &copie);
        return false;
    }
    LibereCopiePortee(&copie);
    InvalideTempsElements(portee, 0);
    MarqueArticulations(portee, liste, n, debut);
    MarqueAppogiatures(portee, liste, n, debut);
    LibereListeEvenements(&liste, &n);
    // Only part of the staff moved: a map of the whole staff would lie.
    LibereTableTempsQuantifies(portee);
    RegroupeNoletsPortee(partition, portee);
    return true;
}

// ---------------------------------------------------------------------------
// Staggered chords

// A play offset (256ths of a quarter) rounded to the nearest multiple of
// 16, halves away from zero.
static int32_t DecalageArrondi(float decalage)
{
    const double d = (double)decalage / 16.0;
    const double r = d < 0 ? -std::floor(-d + 0.5) : std::floor(d + 0.5);
    const double v = r * 16.0;
    return v > 1e8 ? 100000000 : v < -1e8 ? -100000000 : (int32_t)v;
}

static int32_t TicksDecalage(int32_t decalage) { return MulDivArrondi(decalage, 40320, 256); }

// One chord, elements [a, z] (z closes it); true when it was unfolded.
static Boolean DeplieAccord(PorteeHdl portee, int32_t a, int32_t z)
{
    const int32_t n = z - a + 1;
    const uint32_t D = Elements(portee)[z].duree;
    struct Membre {
        EltPortee e;
        int32_t decalage;
    };
    Membre *v = (Membre *)NewPtrMem((Size)n * (Size)sizeof(Membre), kTagTravailAccord);
    if (!v)
        return false;
    // In the order of the offsets, equal ones keeping theirs.
    for (int32_t k = 0; k < n; k++) {
        Membre m;
        m.e = Elements(portee)[a + k];
        m.decalage = DecalageArrondi(m.e.decalageArpege);
        m.e.drapeaux &= (uint8_t)~kDrapeauAccord;
        int32_t j = k;
        while (j > 0 && v[j - 1].decalage > m.decalage) {
            v[j] = v[j - 1];
            j--;
        }
        v[j] = m;
    }
    const int32_t premier = v[0].decalage;
    int64_t etapes = 0;
    Boolean etape = false;
    size_t debutEtape = 0;
    for (size_t k = 0; k + 1 < (size_t)n; k++) {
        if (v[k].decalage == v[k + 1].decalage) {
            v[k].e.drapeaux |= kDrapeauAccord;
            continue;
        }
        // A step ends here: it lasts until the next onset (a rest after it
        // lasts what is left of its own value).
        const Membre &suivant = v[k + 1];
        int64_t L = suivant.e.hauteur < 0 ? (int64_t)suivant.e.duree - TicksDecalage(v[k].decalage - premier)
                                           : (int64_t)TicksDecalage(suivant.decalage) - TicksDecalage(v[k].decalage);
        if (L < 1)
            L = 1;
        for (size_t j = debutEtape; j <= k; j++)
            v[j].e.duree = (uint32_t)L;
        etapes += L;
        etape = true;
        debutEtape = k + 1;
    }
    if (!etape) {
        DisposePtrMem((Ptr)v);
        return false;
    }
    for (int32_t k = 0; k < n; k++)
        v[k].e.decalageArpege = (float)premier;
    EltPortee &dernier = v[n - 1].e;
    const int64_t total = etapes + dernier.duree;
    if (total < (int64_t)D) {
        // The last onset holds what is left of the chord's value.
        const uint32_t reste = (uint32_t)((int64_t)D - etapes);
        for (size_t j = debutEtape; j < (size_t)n; j++)
            if (v[j].e.duree < reste)
                v[j].e.duree = reste;
    } else if (total > (int64_t)D && etapes < (int64_t)D) {
        dernier.duree = (uint32_t)((int64_t)D - etapes);
    } else if (total > (int64_t)D) {
        // The steps alone outlast the chord: a rest after it gives up the
        // excess, or the chord stays.
        const int64_t exces = total - (int64_t)D;
        EltPortee *apres = z + 1 < (*portee)->nbElements ? &Elements(portee)[z + 1] : nullptr;
        if (!apres || apres->hauteur != kHauteurSilence || (int64_t)apres->duree <= exces) {
            DisposePtrMem((Ptr)v);
            return false;
        }
        apres->duree = (uint32_t)((int64_t)apres->duree - exces);
    }
    for (int32_t k = 0; k < n; k++)
        Elements(portee)[a + k] = v[(size_t)k].e;
    DisposePtrMem((Ptr)v);
    return true;
}

void DeplieAccordsDecales(PorteeHdl portee)
{
    if (!portee || !(*portee)->elements)
        return;
    for (int32_t i = 0; i < (*portee)->nbElements; i++) {
        if (!(Elements(portee)[i].drapeaux & kDrapeauAccord))
            continue;
        int32_t z = i;
        while (z < (*portee)->nbElements && (Elements(portee)[z].drapeaux & kDrapeauAccord))
            z++;
        if (z >= (*portee)->nbElements)
            break; // a chord left open at the end has no value
        DeplieAccord(portee, i, z);
        i = z;
    }
    InvalideTempsElements(portee, 0);
}

Boolean QuantifieSelection(PartitionHdl partition)
{
    if (!partition)
        return false;
    // A time range chosen over some staves: only what starts in it moves,
    // on the grid counted from the range's start.
    LongRect plage;
    GetSelectionPartition(partition, &plage);
    const Boolean parPlage = plage.right > plage.left && plage.right > 0 && plage.top >= 0 &&
                             plage.top < (*partition)->nbPortees;
    Boolean aucune = true;
    for (int16_t s = 0; s < (*partition)->nbPortees; s++)
        if ((*(*partition)->portees[s])->elementsSelectionnes)
            aucune = false;
    const uint8_t strict = Prefs.EditeMesureStrict;
    Prefs.EditeMesureStrict = 0;
    const int16_t premiere = parPlage ? (int16_t)plage.top : 0;
    const int16_t derniere =
        parPlage ? (int16_t)std::min<int32_t>(plage.bottom, (*partition)->nbPortees - 1) : (*partition)->nbPortees - 1;
    RapportProgressionDebut(kLegendeQuantification, (uint32_t)std::max(0, derniere - premiere), 0);
    Boolean ok = true;
    for (int16_t s = premiere; s <= derniere && s < (*partition)->nbPortees; s++) {
        PorteeHdl p = (*partition)->portees[s];
        const TypePortee type = (*p)->type;
        const Boolean prise = (parPlage || aucune || (*p)->elementsSelectionnes) &&
                              (type == kPorteeStandard || type == kPorteeBatterie || type == kPorteeRythme ||
                               type == kPorteeTablature);
        if (prise) {
            const Boolean fait =
                parPlage ? QuantifiePlagePortee(partition, p, (uint32_t)std::max<int32_t>(0, plage.left),
                                                (uint32_t)plage.right)
                         : QuantifiePortee(partition, p);
            if (!fait)
                ok = false;
        }
        // A stop keeps the staves done so far.
        if (RapportProgressionAnnulee((uint32_t)(s - premiere), 0)) {
            ok = false;
            break;
        }
    }
    RapportProgressionFin(0);
    Prefs.EditeMesureStrict = strict;
    FinChangementPartition(partition, 1);
    return ok;
}
