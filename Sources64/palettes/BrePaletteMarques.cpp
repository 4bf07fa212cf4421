// The three mark palettes: one chosen mark each, its origin and position
// codes, and the symbol buttons drawn as mark icons.
#include "BrePaletteMarques.h"

#include "AttributsElement.h"
#include "BreItems.h"
#include "BreMarquesElement.h"
#include "BrePaletteEdite.h"
#include "BrePalettes.h"
#include "BrePalettesProvisoire.h"
#include "BreSouris.h"
#include "QuickDraw.h"
#include "SIMAGES.h"
#include "SMARQUES.h"
#include "Shapes.h"

#include <cstring>

namespace {

const int16_t kTableDoigte[] = {57, 58, 43, 106, 31, 32, 33, 34, 36, 37, 38, 39, 29, 30, 51, 52,
                                53, 54, 35, 21, 49, 50, 59, 60, 94, 95, 96, 97, 40, 98, kFinTableMarques};
const int16_t kTableMark2[] = {4,   5,   1,   2,    8,    9,    10,   11,   13,   28,  6,   7,
                               12,  107, 108, 109,  14,   15,   16,   17,   18,   110, 19,  20,
                               1353, 1354, 1351, 1355, 1350, 1357, 103, 104, 101, 102, kFinTableMarques};
const int16_t kTableMark3[] = {99, 100, 45, 46, 22, 23, 24, 25, 26, 27, 83, 84, 85, 86, 88, 89, 90, 91, 92,
                               93, 44,  76, 55, 56, 61, 62, 63, 64, 65, 66, 67, 68, 69, 70, 71, 72, kFinTableMarques};

struct PaletteMarques {
    int16_t id;
    const char *nom;
    const int16_t *table;
    int16_t nb;
    int16_t dernierItem;
    MarqueElement marque;
    DescripteurPalette *descripteur;
};

PaletteMarques sPalettes[3] = {
    {kPaletteDoigte, "Doigte", kTableDoigte, 30, 33, {}, nullptr},
    {kPaletteMark2, "Mark2", kTableMark2, 34, 37, {}, nullptr},
    {kPaletteMark3, "Mark3", kTableMark3, 36, 39, {}, nullptr},
};

void MarqueInitiale(MarqueElement *m)
{
    memset(m, 0, sizeof *m);
    m->placement = 16;   // the kind's preferred origin
    m->octets1[0] = 2;
    m->octets1[1] = 0;   // position
}

PaletteMarques *PaletteMarquesDe(int16_t id)
{
    for (PaletteMarques &p : sPalettes)
        if (p.id == id) {
            if (p.marque.placement == 0 && p.marque.octets1[0] == 0)
                MarqueInitiale(&p.marque);
            return &p;
        }
    return nullptr;
}

void Dessine(PaletteMarques &p, int16_t item, const Rect *rect, int16_t zoom)
{
    if (!rect || !qd.thePort)
        return;
    if (item == kItemMarquesOrigine) {
        DessineFondDialogue(rect, false);
        DessineImageId(rect, GetIconeStyle(p.marque.placement), false);
    } else if (item == kItemMarquesPosition) {
        DessineFondDialogue(rect, false);
        const uint8_t position = p.marque.octets1[1];
        DessineImageId(rect, position == 0 ? 270 : position == 1 ? 269 : 272, false);
    } else if (item >= kPremierItemSymbole && item - kPremierItemSymbole < p.nb) {
        const int16_t genre = p.table[item - kPremierItemSymbole];
        DessineIconeMarque(genre, rect, genre == p.marque.genre, true, true, zoom);
    } else {
        EraseRect(rect);
    }
}

void RedessineItem(PaletteMarques &p, int16_t item)
{
    ProcDessineBoutonPalette proc = p.id == kPaletteDoigte ? [](int16_t i, const Rect *r, int16_t z) {
        Dessine(*PaletteMarquesDe(kPaletteDoigte), i, r, z);
    } : p.id == kPaletteMark2 ? [](int16_t i, const Rect *r, int16_t z) { Dessine(*PaletteMarquesDe(kPaletteMark2), i, r, z); }
                              : [](int16_t i, const Rect *r, int16_t z) { Dessine(*PaletteMarquesDe(kPaletteMark3), i, r, z); };
    RedessineBoutonPalette(p.descripteur, item, kItemMarquesOrigine, p.dernierItem, proc);
}

int16_t ItemDuGenre(const PaletteMarques &p, int16_t genre)
{
    if (genre == 0)
        return -1;
    for (int16_t j = 0; j < p.nb; j++)
        if (p.table[j] == genre)
            return (int16_t)(kPremierItemSymbole + j);
    return -1;
}

void Clic(PaletteMarques &p, int16_t item)
{
    ReinitialiseOutilEdite();
    if (item == kItemMarquesOrigine) {
        p.marque.placement = (uint8_t)StyleSuivant(p.marque.placement);
        RedessineItem(p, item);
        return;
    }
    if (item == kItemMarquesPosition) {
        p.marque.octets1[1] = (uint8_t)(p.marque.octets1[1] + 1 >= 3 ? 0 : p.marque.octets1[1] + 1);
        RedessineItem(p, item);
        return;
    }
    const int16_t j = (int16_t)(item - kPremierItemSymbole);
    if (j < 0 || j >= p.nb || p.table[j] == kFinTableMarques)
        return;
    const int16_t genre = p.table[j];
    const int16_t ancien = (int16_t)p.marque.genre;
    if (genre == ancien) {
        if (p.descripteur)
            SetChoixPalette(p.descripteur, 0, false);
        p.marque.genre = 0;
        RedessineItem(p, item);
        return;
    }
    if (p.descripteur)
        SetChoixPalette(p.descripteur, (uint16_t)item, false);
    p.marque.genre = (uint16_t)genre;
    RedessineItem(p, item);
    const int16_t itemAncien = ItemDuGenre(p, ancien);
    if (itemAncien >= 0)
        RedessineItem(p, itemAncien);
}

Boolean Copie(int16_t id, MarqueElement *marque)
{
    PaletteMarques *p = PaletteMarquesDe(id);
    if (!p)
        return false;
    p->marque.creation = 0;
    if (p->marque.genre == 0)
        return false;
    if (marque)
        *marque = p->marque;
    return true;
}

void Reinitialise(int16_t id)
{
    PaletteMarques *p = PaletteMarquesDe(id);
    if (!p)
        return;
    if (p->descripteur)
        SetChoixPalette(p->descripteur, 0, true);
    MarqueInitiale(&p->marque);
    p->marque.octets1[1] = 2;
    if (p->descripteur)
        for (int16_t item = kItemMarquesOrigine; item <= p->dernierItem; item++)
            RedessineItem(*p, item);
}

template <int16_t Id> void InitPalette(DialogPtr dialogue)
{
    PaletteMarques *p = PaletteMarquesDe(Id);
    if (!dialogue || !p)
        return;
    for (int16_t item = kItemMarquesOrigine; item <= p->dernierItem; item++)
        DefAfficheItemSurvol(dialogue, item, [](WindowRecord *, int16_t i) { RedessineItem(*PaletteMarquesDe(Id), i); });
}

template <int16_t Id> void ClicPalette(DialogPtr, int16_t item)
{
    ClicPaletteMarquesId(Id, item);
}

template <int16_t Id> void AidePalette(DialogPtr, int16_t item)
{
    if (item == kItemMarquesOrigine)
        AfficheAideItem(155);
    else if (item == kItemMarquesPosition)
        AfficheAideItem(269);
}

template <int16_t Id> Boolean ChoixPalette(void) { return GetGenreMarquePalette(Id) != 0; }

template <int16_t Id> int16_t EtatPalette(int16_t item) { return EtatItemMarquesId(Id, item); }

template <int16_t Id> void Enregistre()
{
    PaletteMarques *p = PaletteMarquesDe(Id);
    p->descripteur = EnregistrePalette(Id, p->nom, 1, 1, 0, 1, 1, InitPalette<Id>, nullptr, nullptr, nullptr,
                                       ClicPalette<Id>, AidePalette<Id>, nullptr, nullptr, ChoixPalette<Id>,
                                       EtatPalette<Id>);
}

} // namespace

void EnregistrePaletteDoigte(void) { Enregistre<kPaletteDoigte>(); }
void EnregistrePaletteMark2(void) { Enregistre<kPaletteMark2>(); }
void EnregistrePaletteMark3(void) { Enregistre<kPaletteMark3>(); }
void ReinitialiseDoigte(void) { Reinitialise(kPaletteDoigte); }
void ReinitialiseMark2(void) { Reinitialise(kPaletteMark2); }
void ReinitialiseMark3(void) { Reinitialise(kPaletteMark3); }
Boolean CopieMarqueDoigte(MarqueElement *marque) { return Copie(kPaletteDoigte, marque); }
Boolean CopieMarqueMark2(MarqueElement *marque) { return Copie(kPaletteMark2, marque); }
Boolean CopieMarqueMark3(MarqueElement *marque) { return Copie(kPaletteMark3, marque); }

const int16_t *GetTableMarquesPalette(int16_t id)
{
    const PaletteMarques *p = PaletteMarquesDe(id);
    return p ? p->table : nullptr;
}

int16_t GetGenreMarquePalette(int16_t id)
{
    const PaletteMarques *p = PaletteMarquesDe(id);
    return p ? (int16_t)p->marque.genre : 0;
}

void ClicPaletteMarquesId(int16_t id, int16_t item)
{
    if (PaletteMarques *p = PaletteMarquesDe(id)) {
        Clic(*p, item);
        RedessineRaccourcisPalette(id);
    }
}

int16_t EtatItemMarquesId(int16_t id, int16_t item)
{
    const PaletteMarques *p = PaletteMarquesDe(id);
    if (!p)
        return 0;
    if (item == kItemMarquesOrigine)
        return (int16_t)(p->marque.placement + 1);
    if (item == kItemMarquesPosition)
        return (int16_t)(p->marque.octets1[1] + 1);
    const int16_t j = (int16_t)(item - kPremierItemSymbole);
    return j >= 0 && j < p->nb && p->table[j] == (int16_t)p->marque.genre ? 1 : 0;
}

void DessineItemMarquesId(int16_t id, int16_t item, const Rect *rect, int16_t zoom)
{
    if (PaletteMarques *p = PaletteMarquesDe(id))
        Dessine(*p, item, rect, zoom);
}
