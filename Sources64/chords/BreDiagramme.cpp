// A staff's chord diagram list; see the header.
#include "BreDiagramme.h"

#include "ArithmetiqueMesures.h"
#include "BREPOBJ.h"
#include "BreAccesPortee.h"
#include "BreAccordsGuitare.h"
#include "BreAlertes.h"
#include "BreCodecsListesPortee.h"
#include "BreFieldCodecs.h"
#include "BreFiles.h"
#include "BreLectureBornee.h"
#include "BreManches.h"
#include "BreLongRect.h"
#include "BreScrap.h"
#include "BreSelection.h"
#include "DialogueAffichagePortee.h"
#include "Memory.h"
#include "Portees.h"
#include "SCONTENU.h"
#include "SPOSITIO.h"
#include "SRESOLUT.h"

#include <algorithm>
#include <string.h>

namespace {

// Keeps each staff's chord diagrams as an array of records in one handle, and adds, sorts,
// selects, shifts, copies and pastes them. Functions name a diagram by staff and index;
// GetNbDiagrammes bounds the index and GetDiagramme gives a pointer that holds only until the list
// is resized. A record's start and end are times or, with absolu set, layout positions, and
// GetTempsDiagramme turns both kinds into times for selection and copying. Copy and paste hand
// tables of callbacks to shared routines. PreserveAncragesDiagrammes and
// RestaureAncragesDiagrammes must be called in pairs, since a static counter tracks their nesting.
const OSType kTagDiagrammes = TELO_FOURCC('T', '1', '6', '7');

} // namespace

int16_t GetNbDiagrammes(PorteeHdl portee)
{
    if (!portee || !(*portee)->diagrammes || (*portee)->nbDiagrammes <= 0)
        return 0;
    // The stored count is capped by what the handle really holds: a count of 5 over room for 3
    // records gives 3, so loops bounded by this function stay inside the block.
    const Size n = GetHandleSize((*portee)->diagrammes) / (Size)sizeof(DiagrammeAccord);
    return (*portee)->nbDiagrammes < n ? (*portee)->nbDiagrammes : (int16_t)n;
}

int16_t AjouteDiagramme(PorteeHdl portee)
{
    if (!portee)
        return -1;
    const int16_t n = GetNbDiagrammes(portee);
    // Indexes and the count are 16 bits wide, so n + 1 must not pass 32767.
    if (n >= 32767)
        return -1;
    if (!(*portee)->diagrammes) {
        Handle h = NewHandleMem(0, kTagDiagrammes);
        if (!h)
            return -1;
        (*portee)->diagrammes = h;
    }
    DiagrammeAccord d;
    memset(&d, 0, sizeof d);
    // The handle keeps room for more records than the count (grown by
    // halves), so that a paste of many diagrams takes time linear in them.
    Handle h = (*portee)->diagrammes;
    const Size place = GetHandleSize(h) / (Size)sizeof d;
    if (place < n + 1) {
        // A full list of 4 grows to 10 places (4 + 2 + 4), and an empty one starts with 4. The
        // ceiling matches the largest count.
        const Size voulue = std::min<Size>(32767, std::max<Size>(n + 1, place + place / 2 + 4));
        RetailleHandle(h, voulue * (Size)sizeof d);
        // Success is judged by the size obtained. On failure the count has not been raised, so the
        // list reads as before.
        if (GetHandleSize(h) < (Size)(n + 1) * (Size)sizeof d)
            return -1;
    }
    // The handle is dereferenced again here because resizing may have moved its block. The slot
    // may hold old bytes, so the zeroed record is copied over it.
    memcpy((DiagrammeAccord *)*h + n, &d, sizeof d);
    (*portee)->nbDiagrammes = (int16_t)(n + 1);
    return n;
}

void NoteMancheUtilisee(Handle diagrammes, int32_t manche)
{
    if (!diagrammes || !*diagrammes)
        return;
    // A neck that is found with a nonzero origin leaves the diagrams as they are; a number that is
    // not found still goes on to the loop.
    const int16_t index = ChercheManche(manche);
    const MancheGuitare *m = index >= 0 ? GetManche(index) : nullptr;
    if (m && m->origin != 0)
        return;
    // Only the handle is passed, not the count, so the loop also covers the spare places at its
    // end. That does no harm to later additions, as AjouteDiagramme overwrites the place it takes.
    const Size n = GetHandleSize(diagrammes) / (Size)sizeof(DiagrammeAccord);
    DiagrammeAccord *d = (DiagrammeAccord *)*diagrammes;
    for (Size i = 0; i < n; i++)
        if (d[i].def.Nom != kManchePiano) {
            d[i].def.Nom = manche;
            // The link to a fingering is dropped with the former neck; RecaleAccordsDiagrammes
            // looks for one again.
            d[i].indexAccord = -1;
        }
}

// A null staff has a count of 0 and so yields null here too. Fetch the pointer again after any
// call that adds or removes a diagram.
DiagrammeAccord *GetDiagramme(PorteeHdl portee, int16_t i)
{
    return i >= 0 && i < GetNbDiagrammes(portee) ? (DiagrammeAccord *)*(*portee)->diagrammes + i : nullptr;
}

// ---------------------------------------------------------------------------
// The list

namespace {

const OSType kTagCopieDiagrammes = TELO_FOURCC('d', 'p', 'D', '1');
const OSType kTagCopieDoigtes = TELO_FOURCC('c', 'a', 'p', 'd');
const OSType kTagDiagrammeDefaut = TELO_FOURCC('T', '1', '7', '0');
const OSType kTagScrapEcrit = TELO_FOURCC('T', '1', '6', '8');
const OSType kTagScrapLu = TELO_FOURCC('T', '1', '7', '6');
const ResType kTypeScrapDiagrammes = TELO_FOURCC('D', 'I', 'A', 'G');
const uint32_t kMagicScrapDiagrammes = 0xCAFEDECAu;

enum {
    kCodeMesure = 10000,        // absolute positions count bars in ten thousands
    kLargeurDefaut = 1664,      // 52 units x 32
    kHauteurDefaut = 52,
    kDemiLargeurNom = 800,
    kHauteurNom = 68,
};

DiagrammeAccord *Liste(PorteeHdl portee) { return (DiagrammeAccord *)*(*portee)->diagrammes; }

PartitionHdl PartitionDe(PorteeHdl portee) { return portee ? (*portee)->partition : nullptr; }

// Null for a number outside the score; GetNbDiagrammes and GetDiagramme accept that null, so
// callers need no test of their own.
PorteeHdl PorteeNumero(PartitionHdl partition, int16_t k)
{
    if (!partition || k < 0 || k >= (*partition)->nbPortees)
        return nullptr;
    return (*partition)->portees[k];
}

} // namespace

void SupprimeDiagramme(PorteeHdl portee, int16_t i)
{
    const int16_t n = GetNbDiagrammes(portee);
    if (i < 0 || i >= n) {
        ErreurFichier("BreDiagramme", 1);
        return;
    }
    DiagrammeAccord *d = Liste(portee);
    // The ranges overlap, hence memmove. Removing index 1 of 5 moves the 3 records behind it down
    // one place.
    memmove(d + i, d + i + 1, (size_t)(n - i - 1) * sizeof(DiagrammeAccord));
    (*portee)->nbDiagrammes = (int16_t)(n - 1);
    // The handle is cut to the exact count, which also gives up the spare room kept by
    // AjouteDiagramme.
    RetailleHandle((*portee)->diagrammes, (Size)(n - 1) * (Size)sizeof(DiagrammeAccord));
}

void LibereDiagrammes(PorteeHdl portee)
{
    if (!portee)
        return;
    // The pointer and the count are cleared together, so the staff reads as empty and the next
    // addition creates a new handle.
    DisposeHandleMem((*portee)->diagrammes);
    (*portee)->diagrammes = nullptr;
    (*portee)->nbDiagrammes = 0;
}

void LibereDoigtesPortee(PorteeHdl portee)
{
    if (!portee)
        return;
    DisposeHandleMem((*portee)->optionsDiagrammes);
    (*portee)->optionsDiagrammes = nullptr;
}

Handle DupliqueDiagrammes(PorteeHdl portee)
{
    if (!portee || !(*portee)->diagrammes)
        return nullptr;
    // The count does not travel with the returned handle, and the source block may have spare
    // places behind its last diagram, so a caller that puts the copy back needs the count as well.
    return HandToHandMem((*portee)->diagrammes, kTagCopieDiagrammes);
}

Handle DupliqueDoigtesPortee(PorteeHdl portee)
{
    if (!portee || !(*portee)->optionsDiagrammes)
        return nullptr;
    return HandToHandMem((*portee)->optionsDiagrammes, kTagCopieDoigtes);
}

// Orders by start, then top, then bottom. The end takes no part, so two diagrams that differ only
// in their end compare equal. The starts are compared as stored, without turning positions into
// times.
int CompareDiagrammes(const DiagrammeAccord *a, const DiagrammeAccord *b)
{
    if (a->debut != b->debut)
        return a->debut < b->debut ? -1 : 1;
    if (a->haut != b->haut)
        return a->haut < b->haut ? -1 : 1;
    if (a->bas != b->bas)
        return a->bas < b->bas ? -1 : 1;
    return 0;
}

void TrieDiagrammes(PorteeHdl portee)
{
    const int16_t n = GetNbDiagrammes(portee);
    if (n < 2)
        return;
    // Stable, so that equal diagrams keep their order.
    DiagrammeAccord *d = Liste(portee);
    std::stable_sort(d, d + n,
                     [](const DiagrammeAccord &a, const DiagrammeAccord &b) { return CompareDiagrammes(&a, &b) < 0; });
}

void SetEtatSelectDiagramme(PorteeHdl portee, int16_t i, uint8_t etat)
{
    DiagrammeAccord *d = GetDiagramme(portee, i);
    if (!d) {
        Collapse("SetEtatSelectDiagramme: hors borne");
        return;
    }
    d->selectionne = etat;
}

DiagrammeAccord *GetDiagrammeDefaut(void)
{
    // One record serves the whole process: what a caller changes through the pointer stays for
    // later callers. If the allocation fails the result is null, and the next call tries again.
    static Ptr sDefaut = nullptr;
    if (!sDefaut) {
        sDefaut = NewPtrMemClear((Size)sizeof(DiagrammeAccord), kTagDiagrammeDefaut);
        if (!sDefaut)
            return nullptr;
        DiagrammeAccord *d = (DiagrammeAccord *)sDefaut;
        d->absolu = 1;
        d->fin = kLargeurDefaut;
        d->bas = kHauteurDefaut;
        d->indexAccord = -1;
    }
    return (DiagrammeAccord *)sDefaut;
}

// ---------------------------------------------------------------------------
// Selection

void GetTempsDiagramme(PartitionHdl partition, const DiagrammeAccord *d, int32_t *debut, int32_t *fin)
{
    *debut = d->debut;
    *fin = d->fin;
    // Times are returned as stored. Without a score, positions come back unconverted too.
    if (!d->absolu || !partition)
        return;
    *debut = PositionXVersTemps(partition, EchelleTaillePortee(partition, d->debut) / 32);
    *fin = PositionXVersTemps(partition, EchelleTaillePortee(partition, d->fin) / 32);
}

Boolean ChevaucheTemps(int32_t s, int32_t e, int32_t a, int32_t b)
{
    // Both ends are inclusive, so touching is enough: 10..20 meets 20..30 as well as 0..10. The
    // first half covers a start inside a..b, the second a start before a that reaches it.
    return (a <= s && s <= b) || (s < a && a <= e);
}

Boolean SelectionPlageDiagrammes(PartitionHdl partition)
{
    if (!partition || (*partition)->selectionAlternee)
        return false;
    // A range one unit wide passes this test; PointInsertionDiagrammes and DiagrammeDansSelection
    // tell that case apart.
    const LongRect &s = (*partition)->selection;
    return s.top >= 0 && s.right > s.left;
}

// Whether diagram i of staff k lies in the range's staves and times.
static Boolean DansPlage(PartitionHdl partition, int16_t k, int16_t i)
{
    const DiagrammeAccord *d = GetDiagramme(PorteeNumero(partition, k), i);
    if (!d)
        return false;
    LongRect s;
    GetSelectionPartition(partition, &s);
    // The bottom staff belongs to the range: top 1 and bottom 2 take in staves 1 and 2.
    if (k < s.top || k > s.bottom)
        return false;
    int32_t debut, fin;
    GetTempsDiagramme(partition, d, &debut, &fin);
    return ChevaucheTemps(debut, fin, s.left, s.right);
}

Boolean DiagrammeEstSelectionne(PartitionHdl partition, int16_t k, int16_t i)
{
    const DiagrammeAccord *d = GetDiagramme(PorteeNumero(partition, k), i);
    if (!d)
        return false;
    // A range overrides the diagrams' own flags: a flagged diagram outside it does not count as
    // selected. The flags decide only when there is no range.
    if (SelectionPlageDiagrammes(partition))
        return DansPlage(partition, k, i);
    return d->selectionne != 0;
}

void ColoreDiagrammesSelection(PartitionHdl partition, uint16_t couleur)
{
    if (!partition)
        return;
    for (int16_t k = 0; k < (*partition)->nbPortees; k++) {
        PorteeHdl portee = PorteeNumero(partition, k);
        for (int16_t i = 0; i < GetNbDiagrammes(portee); i++)
            if (DiagrammeEstSelectionne(partition, k, i)) {
                DiagrammeAccord *d = GetDiagramme(portee, i);
                d->couleurGrille = d->couleurPoints = d->couleurTexte = couleur;
            }
    }
}

Boolean DiagrammeDansSelection(PartitionHdl partition, PorteeHdl portee, int16_t i)
{
    // A range from 100 to 101 is an insertion point and contains no diagram, even one that spans
    // that time; 100 to 102 is the narrowest range that can.
    if (!SelectionPlageDiagrammes(partition) || (*partition)->selection.right <= (*partition)->selection.left + 1)
        return false;
    for (int16_t k = 0; k < (*partition)->nbPortees; k++)
        if ((*partition)->portees[k] == portee)
            return DansPlage(partition, k, i);
    return false;
}

void RectDiagrammesSelectionnes(PartitionHdl partition, LongRect *rect)
{
    if (!partition || !rect)
        return;
    for (int16_t k = 0; k < (*partition)->nbPortees; k++) {
        PorteeHdl portee = PorteeNumero(partition, k);
        for (int16_t i = 0; i < GetNbDiagrammes(portee); i++) {
            const DiagrammeAccord d = *GetDiagramme(portee, i);
            // Only the diagrams' own flags count here, not the range.
            if (!d.selectionne)
                continue;
            int32_t debut, fin;
            GetTempsDiagramme(partition, &d, &debut, &fin);
            // The bottom is exclusive here, unlike the selection's: flagged diagrams on staves 2
            // and 4 give a rectangle from 2 to 5.
            const LongRect r = {debut, fin, k, k + 1};
            // An empty rectangle from the caller is replaced by the first diagram's instead of
            // being joined to it; one that is not empty is widened.
            if (rect->right <= rect->left || rect->bottom <= rect->top)
                *rect = r;
            else
                LongUnionRect(rect, &r, rect);
        }
    }
}

// ---------------------------------------------------------------------------
// Keeping the records valid

Boolean RecaleAccordsDiagrammes(PorteeHdl portee)
{
    Boolean change = false;
    Handle dictionnaire = *GetDictionnaireAccords();
    for (int16_t i = 0; i < GetNbDiagrammes(portee); i++) {
        // The record is worked on as a copy and written back at the end, so no pointer into the
        // handle is held across the searches.
        DiagrammeAccord d = *GetDiagramme(portee, i);
        const int16_t avant = d.indexAccord;
        // The stored id is tried first. An id of 0, or one the dictionary lacks, leads to a search
        // by the chord's definition, which then stores the id it found for the next pass.
        int32_t index = d.id ? ChercheIdAccordGuitare(dictionnaire, d.id) : -1;
        if (index < 0) {
            int16_t transposition = 0;
            index = ChercheAccordGuitarePortee(portee, &d.def, &transposition, false);
            if (index >= 0) {
                d.transposition = transposition == kTranspositionAucune ? 0 : transposition;
                if (const AccordGuitare *a = GetAccordGuitarePortee(portee, index))
                    d.id = a->id;
            }
        }
        // The field is 16 bits wide, so an index of 32767 or more is stored as -1, like a chord
        // not found.
        d.indexAccord = (int16_t)(index >= 0 && index < 32767 ? index : -1);
        // Only a changed index is reported; a new id or transposition alone does not make the
        // result true.
        if (d.indexAccord != avant)
            change = true;
        *GetDiagramme(portee, i) = d;
    }
    return change;
}

void DecaleDiagrammesInsertionMesures(PorteeHdl portee, int16_t mesure, int16_t nombre, int32_t duree)
{
    PartitionHdl partition = PartitionDe(portee);
    if (!partition || nombre < 1 || mesure < 0)
        return;
    const int32_t t0 = (int32_t)GetDebutMesure(partition, mesure);
    // A negative duration asks for the length to be measured from the bars themselves, so the new
    // bars must already be in the score at this point.
    if (duree < 0)
        duree = (int32_t)GetDebutMesure(partition, mesure + nombre) - t0;
    for (int16_t i = 0; i < GetNbDiagrammes(portee); i++) {
        DiagrammeAccord *d = GetDiagramme(portee, i);
        if (d->absolu) {
            // With 2 bars inserted at bar 3, a position of 35000 becomes 55000 and 29999 stays. A
            // diagram that starts before the insertion and reaches past it is neither moved nor
            // lengthened.
            if (d->debut >= (int32_t)mesure * kCodeMesure) {
                d->debut += (int32_t)nombre * kCodeMesure;
                d->fin += (int32_t)nombre * kCodeMesure;
            }
        } else if (d->debut >= t0) {
            d->debut += duree;
            d->fin += duree;
        }
    }
}

void DecaleDiagrammesSuppressionMesures(PorteeHdl portee, int16_t mesure, int16_t nombre)
{
    PartitionHdl partition = PartitionDe(portee);
    if (!partition || nombre < 1 || mesure < 0)
        return;
    // Both limits are read from the score, so the bars to be removed must still be there when this
    // is called.
    const int32_t t0 = (int32_t)GetDebutMesure(partition, mesure);
    const int32_t t1 = (int32_t)GetDebutMesure(partition, mesure + nombre);
    const int32_t code0 = (int32_t)mesure * kCodeMesure, code1 = (int32_t)(mesure + nombre) * kCodeMesure;
    for (int16_t i = 0; i < GetNbDiagrammes(portee);) {
        DiagrammeAccord *d = GetDiagramme(portee, i);
        if (d->absolu) {
            // Removing 2 bars from bar 3 covers 30000 up to but not including 50000: a start at
            // 42000 is deleted, one at 56000 moves to 36000. Only the start decides.
            if (d->debut >= code0 && d->debut < code1) {
                SupprimeDiagramme(portee, i);
                // The next diagram has slid into place i, so the index must not advance.
                continue;
            }
            if (d->debut >= code1) {
                d->debut -= (int32_t)nombre * kCodeMesure;
                d->fin -= (int32_t)nombre * kCodeMesure;
            }
        } else if (d->debut >= t1) {
            d->debut -= t1 - t0;
            d->fin -= t1 - t0;
        } else if (d->debut >= t0) {
            SupprimeDiagramme(portee, i);
            continue;
        }
        i++;
    }
}

void DecaleDiagrammesIntervalle(PorteeHdl portee, int32_t t1, int32_t t2, Boolean garde)
{
    for (int16_t i = 0; i < GetNbDiagrammes(portee);) {
        DiagrammeAccord *d = GetDiagramme(portee, i);
        // Diagrams placed by position do not follow times and stay put.
        if (d->absolu) {
            i++;
            continue;
        }
        // With t1 = 100 and t2 = 300, a diagram at 350..400 moves to 150..200. One at 150..190 is
        // deleted, or with garde set goes to 100..140.
        if (d->debut >= t2) {
            d->debut -= t2 - t1;
            d->fin -= t2 - t1;
        } else if (d->debut >= t1) {
            if (!garde) {
                SupprimeDiagramme(portee, i);
                continue;
            }
            // The end must be set first, because the length is taken from the old start.
            d->fin = t1 + (d->fin - d->debut);
            d->debut = t1;
        }
        i++;
    }
}

// One bracket at a time: the outermost pair's change is the one kept.
static int16_t sImbricationAncrages;

int16_t GetImbricationAncragesDiagrammes(void) { return sImbricationAncrages; }

void PreserveAncragesDiagrammes(PartitionHdl partition, int16_t mode)
{
    // The counter rises even when there is no score or the call is nested, so each call needs its
    // closing RestaureAncragesDiagrammes. Only the outermost call computes anchors.
    if (sImbricationAncrages++ > 0 || !partition)
        return;
    for (int16_t k = 0; k < (*partition)->nbPortees; k++) {
        PorteeHdl portee = PorteeNumero(partition, k);
        for (int16_t i = 0; i < GetNbDiagrammes(portee); i++) {
            const DiagrammeAccord d = *GetDiagramme(portee, i);
            int32_t decalage = 0;
            const int32_t ancrage = CalculeAncrageObjet(partition, portee, d.absolu != 0, d.debut, mode != 0, &decalage);
            DiagrammeAccord *r = GetDiagramme(portee, i);
            // The anchor and its offset are kept in the record itself, where
            // RestaureAncragesDiagrammes reads them back.
            r->ancrageElement = (uint32_t)ancrage;
            r->ancrageDecalage = decalage;
        }
    }
}

void RestaureAncragesDiagrammes(PartitionHdl partition, int16_t mode)
{
    // A closing call without an opening one changes nothing and leaves the counter at 0.
    if (sImbricationAncrages <= 0) {
        sImbricationAncrages = 0;
        return;
    }
    // The counter falls in every case, but only the step from 1 to 0 moves diagrams; an inner
    // pair, from 2 to 1, leaves them alone.
    if (sImbricationAncrages-- != 1 || !partition)
        return;
    for (int16_t k = 0; k < (*partition)->nbPortees; k++) {
        PorteeHdl portee = PorteeNumero(partition, k);
        for (int16_t i = 0; i < GetNbDiagrammes(portee); i++) {
            const DiagrammeAccord d = *GetDiagramme(portee, i);
            const int32_t largeur = d.fin - d.debut;
            int32_t debut = d.debut;
            CalculePositionAncrage(partition, portee, d.absolu != 0, mode != 0, (int32_t)d.ancrageElement,
                                   d.ancrageDecalage, &debut);
            DiagrammeAccord *r = GetDiagramme(portee, i);
            r->debut = debut;
            // The width measured before the move is kept, so only the start is anchored and the
            // end follows it.
            r->fin = debut + largeur;
        }
    }
}

int16_t CreeDiagrammeNomAccord(PorteeHdl portee, const char *nom, int32_t x, int32_t y)
{
    if (!portee || !nom)
        return -1;
    Handle dictionnaire = *GetDictionnaireAccords();
    char essai[sizeof(((DefAccord *)nullptr)->nom) + 1];
    CopieNomAccord(essai, sizeof essai, nom);
    int16_t transposition = 0;
    int32_t index = -1;
    // The name loses its last byte until the dictionary knows it: "Cm7xy" is tried, then "Cm7x",
    // then "Cm7", and so on. If nothing matches, no diagram is made.
    for (size_t n = strlen(essai); n > 0; essai[--n] = 0) {
        index = ChercheDoigteNomAccord(dictionnaire, essai, nullptr, &transposition);
        if (index >= 0)
            break;
    }
    const AccordGuitare *a = index >= 0 ? GetAccordGuitare(dictionnaire, index) : nullptr;
    if (!a)
        return -1;
    // Copied out of the dictionary before the list grows, so the data does not depend on a pointer
    // into another block.
    const AccordGuitare accord = *a;
    const int16_t i = AjouteDiagramme(portee);
    DiagrammeAccord *d = GetDiagramme(portee, i);
    if (!d)
        return -1;
    // The conversion comes first because the lines below replace some fields of the record it
    // fills.
    CvtAccordGuitareEnDiagramme(&accord, d);
    d->id = 0;
    d->absolu = 1;
    d->afficheNom = 1;
    const int32_t x32 = x * 32;
    // The span is centred on x, apart from 64 more at the right, and never starts below 0: x = 100
    // gives 2400..4064, x = 10 gives 0..1664. The width is 1664 in both cases.
    d->debut = x32 < kDemiLargeurNom ? 0 : x32 - kDemiLargeurNom;
    d->fin = x32 < kDemiLargeurNom ? kLargeurDefaut : x32 + kDemiLargeurNom + 64;
    d->haut = y;
    d->bas = y + kHauteurNom;
    d->indexAccord = (int16_t)index;
    d->transposition = transposition == kTranspositionAucune ? 0 : transposition;
    // The diagram carries the shortened name that matched, not the one asked for.
    CopieNomAccord(d->def.nom, sizeof d->def.nom, essai);
    return i;
}

// ---------------------------------------------------------------------------
// The clipboard

static Boolean PointInsertionDiagrammes(PartitionHdl partition)
{
    return SelectionPlageDiagrammes(partition) &&
           (*partition)->selection.right <= (*partition)->selection.left + 1;
}

static void EcritDiagrammeCopie(PartitionHdl partition, PorteeHdl portee, int16_t i, int32_t tReference)
{
    DiagrammeAccord d = *GetDiagramme(portee, i);
    int32_t debut, fin;
    GetTempsDiagramme(partition, &d, &debut, &fin);
    // The difference is taken in 64 bits and clamped, so a far time cannot wrap. Positions are
    // written as times too; absolu stays set, and AttacheDiagramme uses it to turn them back.
    d.debut = (int32_t)std::clamp<int64_t>((int64_t)debut - tReference, INT32_MIN, INT32_MAX);
    d.fin = (int32_t)std::clamp<int64_t>((int64_t)fin - tReference, INT32_MIN, INT32_MAX);
    WriteAccordPortee(&d);
    // LitDiagrammeScrap reads this byte straight after the record, so the two must change
    // together.
    WriteCar(d.selectionne);
}

// The magic number and the scrap type must be those that OuvreScrapDiagrammes asks for, or copied
// diagrams cannot be read back.
static const GenreObjetCopie kCopieDiagrammes = {kMagicScrapDiagrammes,    kTagScrapEcrit,  kTypeScrapDiagrammes,
                                                 PointInsertionDiagrammes, GetNbDiagrammes, DiagrammeEstSelectionne,
                                                 EcritDiagrammeCopie};

Boolean DiagrammeSelectionnePartition(PartitionHdl partition)
{
    return ObjetChoisiPartition(partition, &kCopieDiagrammes);
}

void CopieDiagrammes(PartitionHdl partition) { CopieObjetsAttaches(partition, &kCopieDiagrammes); }

// One reading state for the whole process, so only one reading of the diagrams can be under way at
// a time.
static LectureScrapComptee sScrap;

void FermeScrapDiagrammes(Boolean)
{
    // The reading closes its current file itself.
    FermeLectureScrapComptee(&sScrap);
}

int32_t OuvreScrapDiagrammes(void)
{
    return OuvreLectureScrapComptee(&sScrap, kTypeScrapDiagrammes, kMagicScrapDiagrammes, kTagScrapLu);
}

// Opens and closes the shared reading state, so calling it in the middle of a reading would end
// that reading.
int32_t NbDiagrammesScrap(void)
{
    const int32_t n = OuvreScrapDiagrammes();
    FermeScrapDiagrammes(true);
    return n;
}

Boolean LitDiagrammeScrap(int16_t *porteeRelative, DiagrammeAccord *diagramme)
{
    // Reading past the announced number closes the scrap and returns false, which ends a caller's
    // loop.
    if (!sScrap.ouvert || sScrap.lus >= sScrap.annonces) {
        FermeScrapDiagrammes(true);
        return false;
    }
    sScrap.lus++;
    *porteeRelative = (int16_t)LitI16();
    DiagrammeAccord d;
    memset(&d, 0, sizeof d);
    ReadAccordPortee(&d);
    const uint8_t selectionne = (uint8_t)LitU8();
    // Tested once after all the fields: a truncated record closes the scrap and leaves *diagramme
    // untouched, though *porteeRelative has already been set.
    if (DonneesEpuisees()) {
        FermeScrapDiagrammes(true);
        return false;
    }
    d.selectionne = selectionne;
    *diagramme = d;
    return true;
}

// The pasted chord's fingering: from the staff's own list or the
// dictionary by name and neck, else a new entry of the staff's list.
static void RelieDiagrammeColle(PorteeHdl portee, DiagrammeAccord *d)
{
    int32_t index = ChercheAccordGuitareNom((*portee)->optionsDiagrammes, &d->def);
    if (index < 0)
        index = ChercheAccordGuitareNom(*GetDictionnaireAccords(), &d->def);
    if (index >= 0) {
        // A match ends the work here: the diagram keeps its id and transposition, and nothing is
        // added to the staff's list.
        d->indexAccord = (int16_t)(index < 32767 ? index : -1);
        return;
    }
    AccordGuitare a;
    CvtDiagrammeEnAccordGuitare(d, &a);
    a.id = CalculeIdAccordGuitare(&a);
    // The list is passed by address and stored back in the staff, since adding an entry may
    // replace the handle, for example when the staff had none.
    Handle liste = (*portee)->optionsDiagrammes;
    const int32_t k = AjouteAccordGuitare(&liste);
    (*portee)->optionsDiagrammes = liste;
    if (AccordGuitare *r = GetAccordGuitare(liste, k)) {
        *r = a;
        d->id = a.id;
    }
    int16_t transposition = 0;
    // The index stored comes from a new search of the staff rather than from k, as in
    // RecaleAccordsDiagrammes, and the transposition comes with it.
    index = ChercheAccordGuitarePortee(portee, &d->def, &transposition, false);
    d->indexAccord = (int16_t)(index >= 0 && index < 32767 ? index : -1);
    d->transposition = index >= 0 && transposition != kTranspositionAucune ? transposition : 0;
}

// The paste of chord diagrams: each tied to a fingering of its staff,
// moved by the insertion time (a diagram placed by position keeps its
// place in the layout's units), and the staff's diagrams shown.
static Boolean LitDiagrammeColle(int16_t *porteeRelative, void *objet)
{
    return LitDiagrammeScrap(porteeRelative, (DiagrammeAccord *)objet);
}

static void FermeDiagrammesColles(void) { FermeScrapDiagrammes(true); }

static void RedessineDiagramme(PartitionHdl partition, PorteeHdl portee, int16_t)
{
    (*portee)->diagrammes1 |= kBitAfficheDiagrammes;
    // The display bit is set in any case; the layout is redone only when the score's document has
    // a pane.
    if (SDoc *doc = DocumentPane((*partition)->document))
        InvalideMiseEnPageFenetre(doc);
}

static int16_t AttacheDiagramme(PartitionHdl partition, PorteeHdl portee, void *objet, uint32_t t)
{
    DiagrammeAccord *d = (DiagrammeAccord *)objet;
    RelieDiagrammeColle(portee, d);
    // Held within the 32 bits of a time: a far record of the clipboard
    // stays far, it does not wrap round before the start.
    d->debut = (int32_t)std::clamp<int64_t>((int64_t)d->debut + t, INT32_MIN, INT32_MAX);
    // The lower bound is the start already moved, so the end never falls before it, even when the
    // copied record had them reversed.
    d->fin = (int32_t)std::clamp<int64_t>((int64_t)d->fin + t, d->debut, INT32_MAX);
    // The reverse of GetTempsDiagramme, done after the shift because the insertion point t is a
    // time and cannot be added to a position.
    if (d->absolu) {
        d->debut = EchelleTaillePorteeInverse(partition, TempsVersPositionX(partition, (uint32_t)d->debut)) * 32;
        d->fin = EchelleTaillePorteeInverse(partition, TempsVersPositionX(partition, (uint32_t)d->fin)) * 32;
    }
    const int16_t i = AjouteDiagramme(portee);
    if (DiagrammeAccord *r = GetDiagramme(portee, i))
        *r = *d;
    // The staff shows its diagrams from now on, even when this one found
    // no room.
    if (i < 0)
        RedessineDiagramme(partition, portee, i);
    // Returns -1 when the list could not grow; the fingering added to the staff by
    // RelieDiagrammeColle then remains.
    return i;
}

static_assert(sizeof(DiagrammeAccord) <= kTailleMaxObjetColle, "a diagram fits the paste's record");
static const GenreObjetColle kCollageDiagrammes = {sizeof(DiagrammeAccord), OuvreScrapDiagrammes,
                                                   LitDiagrammeColle, FermeDiagrammesColles, AttacheDiagramme,
                                                   RedessineDiagramme, nullptr, nullptr, false};

int32_t ColleDiagrammes(PartitionHdl partition) { return ColleObjetsAttaches(partition, &kCollageDiagrammes); }

void EffaceSelectionDiagrammes(PartitionHdl partition)
{
    if (!partition)
        return;
    for (int16_t k = 0; k < (*partition)->nbPortees; k++) {
        PorteeHdl portee = PorteeNumero(partition, k);
        for (int16_t i = 0; i < GetNbDiagrammes(portee);) {
            // Only a range wider than an insertion point erases. Diagrams flagged one by one are
            // left alone.
            if (DiagrammeDansSelection(partition, portee, i)) {
                SupprimeDiagramme(portee, i);
                continue;
            }
            i++;
        }
    }
}

// ---------------------------------------------------------------------------
// Clicks

int16_t TrouveDiagrammeClic(SDoc *, PorteeHdl portee, const LongPoint *point)
{
    // A hidden staff, or one whose diagrams are not shown, cannot be hit.
    if (!portee || !point || !(*portee)->visible || !((*portee)->diagrammes1 & kBitAfficheDiagrammes))
        return -1;
    for (int16_t i = 0; i < GetNbDiagrammes(portee); i++) {
        const DiagrammeAccord d = *GetDiagramme(portee, i);
        const AncreObjet ancre = {d.debut, d.fin, d.haut, d.bas};
        LongRect r;
        CalculeRectAncre(portee, &ancre, d.absolu != 0, d.decalageGauche, d.decalageDroite, &r);
        // The edges count as inside. Where diagrams overlap, the one with the lowest index is
        // returned.
        if (point->h >= r.left && point->h <= r.right && point->v >= r.top && point->v <= r.bottom)
            return i;
    }
    return -1;
}
