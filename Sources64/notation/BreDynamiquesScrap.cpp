// The dynamics objects of the selection: whether there are any, their
// extent, copying them to the 'DYNA' clipboard flavour and pasting it back,
// deleting and recolouring them. The flavour holds a count, a magic word
// and the write version, then per object its visible-staff distance from
// the origin staff, its stored record with times relative to the origin
// time, and its selected byte.
#include "BREDYNAMICS.h"

#include "BreAccesPortee.h"
#include "BreCodecsListesPortee.h"
#include "BreDocument.h"
#include "BreDragObjets.h"
#include "BreFieldCodecs.h"
#include "BreFiles.h"
#include "BreLectureBornee.h"
#include "BreLongRect.h"
#include "BreMemoire.h"
#include "BreNuances.h"
#include "BreScrap.h"
#include "BreSelection.h"
#include "BreTempo.h"
#include "Memory.h"
#include "Portees.h"
#include "SCONTENU.h"
#include "SPOSITIO.h"
#include "Scrap.h"

#include <cstring>

static const OSType kTagScrapEcrit = TELO_FOURCC('T', '1', '7', '3');
static const OSType kTagScrapLu = TELO_FOURCC('T', '1', '7', '6');

static PorteeHdl PorteeIndex(PartitionHdl partition, int16_t i)
{
    if (!partition || i < 0 || i >= (*partition)->nbPortees)
        return nullptr;
    return (*partition)->portees[i];
}

// A range selection: a staff range with a time range.
static Boolean SelectionPlage(PartitionHdl partition, LongRect *s)
{
    GetSelectionPartition(partition, s);
    return s->top >= 0 && s->right > s->left;
}

// Whether object i of staff p is one the selection commands act on: with a
// range selection, the objects of its staves meeting its time range; else
// the selected ones.
static Boolean Choisi(PartitionHdl partition, int16_t p, int16_t i, Boolean plage, const LongRect &s)
{
    const DynamiquePortee *d = GetDynamiquePortee(PorteeIndex(partition, p), i);
    if (!d)
        return false;
    if (plage)
        return p >= s.top && p <= s.bottom && DynamiqueDansIntervalle(d, s.left, s.right);
    return d->selectionne != 0;
}

Boolean GetRectsFenetreDynamique(SDoc *doc, PorteeHdl portee, int16_t i, int16_t page, Handle liste)
{
    if (!doc || !liste || !GetDynamiquePortee(portee, i))
        return false;
    LongRect r;
    GetRectDynamique(portee, i, &r);
    if (r.right <= r.left)
        r.right = r.left + 2;
    if (page < 0) {
        Rect f;
        if (!RectPartitionVersFenetre(doc, &r, &f))
            return false;
        AjouteListeHandles(&f, liste);
        return true;
    }
    const int32_t avant = GetNbListeHandles(liste);
    RectPartitionVersRectsFenetre(doc, &r, liste);
    return GetNbListeHandles(liste) > avant;
}

// Invalidates the window area of object i of a staff.
static void InvalideDynamique(PorteeHdl portee, int16_t i)
{
    PartitionHdl partition = portee ? (*portee)->partition : nullptr;
    SDoc *doc = partition ? DocumentPane((*partition)->document) : nullptr;
    if (!doc || !GetDynamiquePortee(portee, i))
        return;
    InvalideMiseEnPageFenetre(doc);
    Handle liste = NewListeHandles();
    if (!liste)
        return;
    if (GetRectsFenetreDynamique(doc, portee, i, 0, liste))
        InvalideListeHandles(doc, liste);
    DisposeHandleMem(liste);
}

void GetRectSelectionDynamiques(PartitionHdl partition, LongRect *rect)
{
    if (!partition || !rect)
        return;
    for (int16_t p = 0; p < (*partition)->nbPortees; p++) {
        PorteeHdl portee = PorteeIndex(partition, p);
        for (int16_t i = 0; i < GetNbDynamiquesPortee(portee); i++) {
            const DynamiquePortee *d = GetDynamiquePortee(portee, i);
            if (!d->selectionne)
                continue;
            const LongRect r = {d->debut, d->fin, p, (int32_t)(p + 1)};
            LongEtendSelection(rect, &r);
        }
    }
}

// The copy of dynamics to their flavour.
static Boolean PointInsertion(PartitionHdl partition)
{
    LongRect s;
    return SelectionPlage(partition, &s) && s.right - s.left <= 1;
}

static Boolean ChoisiCopie(PartitionHdl partition, int16_t p, int16_t i)
{
    LongRect s;
    const Boolean plage = SelectionPlage(partition, &s);
    return Choisi(partition, p, i, plage, s);
}

static void EcritDynamiqueCopiee(PartitionHdl, PorteeHdl portee, int16_t i, int32_t tOrigine)
{
    DynamiquePortee d = *GetDynamiquePortee(portee, i);
    d.debut -= tOrigine;
    d.fin -= tOrigine;
    WriteDynamique(&d);
    WriteCar(d.selectionne);
}

static const GenreObjetCopie kCopieDynamiques = {kMagicScrapDynamiques, kTagScrapEcrit, kTypeScrapDynamiques,
                                                 PointInsertion,        GetNbDynamiquesPortee, ChoisiCopie,
                                                 EcritDynamiqueCopiee};

Boolean IsDynamiqueSelectionnee(PartitionHdl partition)
{
    return ObjetChoisiPartition(partition, &kCopieDynamiques);
}

int32_t CopieDynamiques(PartitionHdl partition)
{
    CopieObjetsAttaches(partition, &kCopieDynamiques);
    return 1;
}

// The reading in progress: the flavour's data opened as the current file.
static LectureScrapComptee sLecture;

void FinLectureScrapDynamiques(void) { FermeLectureScrapComptee(&sLecture); }

int32_t DebutLectureScrapDynamiques(void)
{
    return OuvreLectureScrapComptee(&sLecture, kTypeScrapDynamiques, kMagicScrapDynamiques, kTagScrapLu);
}

static Boolean LitDynamiqueEntree(void *objet)
{
    ReadDynamique((DynamiquePortee *)objet);
    return true;
}

static void PoseSelectionDynamique(void *objet, uint8_t selectionne)
{
    ((DynamiquePortee *)objet)->selectionne = selectionne;
}

Boolean LitScrapDynamique(int16_t *porteeRelative, DynamiquePortee *d)
{
    return LitEntreeScrapComptee(&sLecture, porteeRelative, d, sizeof *d, LitDynamiqueEntree,
                                 PoseSelectionDynamique);
}

int32_t CompteScrapDynamiques(void)
{
    const int32_t n = DebutLectureScrapDynamiques();
    FinLectureScrapDynamiques();
    return n;
}

// The paste of dynamics: moved by the insertion time, each redrawn, then
// the tempo map made anew from them.
static Boolean LitDynamiqueColle(int16_t *porteeRelative, void *objet)
{
    return LitScrapDynamique(porteeRelative, (DynamiquePortee *)objet);
}

static int16_t AttacheDynamique(PartitionHdl, PorteeHdl portee, void *objet, uint32_t t)
{
    DynamiquePortee *d = (DynamiquePortee *)objet;
    d->debut += (int32_t)t;
    d->fin += (int32_t)t;
    return AjouteNuancePortee(portee, d);
}

static void RedessineDynamique(PartitionHdl, PorteeHdl portee, int16_t i) { InvalideDynamique(portee, i); }

static_assert(sizeof(DynamiquePortee) <= kTailleMaxObjetColle, "a dynamic fits the paste's record");
static const GenreObjetColle kCollageDynamiques = {sizeof(DynamiquePortee), DebutLectureScrapDynamiques,
                                                   LitDynamiqueColle, FinLectureScrapDynamiques, AttacheDynamique,
                                                   RedessineDynamique, nullptr, RecalculeTempos, true};

int32_t CollerDynamiques(PartitionHdl partition) { return ColleObjetsAttaches(partition, &kCollageDynamiques); }

int32_t EffaceDynamiquesSelectionnees(PartitionHdl partition)
{
    if (!partition)
        return 1;
    LongRect s;
    const Boolean plage = SelectionPlage(partition, &s);
    Boolean tempo = false;
    for (int16_t p = 0; p < (*partition)->nbPortees; p++) {
        PorteeHdl portee = PorteeIndex(partition, p);
        for (int16_t i = (int16_t)(GetNbDynamiquesPortee(portee) - 1); i >= 0; i--) {
            if (!Choisi(partition, p, i, plage, s))
                continue;
            InvalideDynamique(portee, i);
            tempo = SupprimeDynamiquePortee(portee, i, 0) == 1 || tempo;
        }
    }
    if (tempo)
        RecalculeTempos(partition);
    RecalculeCourbesNuances(partition);
    return 1;
}

// The colour of the dynamics the selection commands act on, each redrawn;
// `propre` marks them drawn in their own colour from now on.
static void ColoreDynamiquesChoisies(PartitionHdl partition, uint16_t couleur, Boolean propre)
{
    if (!partition)
        return;
    LongRect s;
    const Boolean plage = SelectionPlage(partition, &s);
    for (int16_t p = 0; p < (*partition)->nbPortees; p++) {
        PorteeHdl portee = PorteeIndex(partition, p);
        for (int16_t i = 0; i < GetNbDynamiquesPortee(portee); i++) {
            if (!Choisi(partition, p, i, plage, s))
                continue;
            DynamiquePortee *d = GetDynamiquePortee(portee, i);
            d->couleur = couleur;
            if (propre)
                d->reserve1 = 1;
            InvalideDynamique(portee, i);
        }
    }
}

void ColoreNuancesSelection(PartitionHdl partition, uint16_t couleur)
{
    ColoreDynamiquesChoisies(partition, couleur, true);
}

void SetCouleurDynamiquesSelectionnees(PartitionHdl partition, uint16_t couleur)
{
    ColoreDynamiquesChoisies(partition, couleur, false);
}
