// The dynamics palette: the dynamic the dynamics tool places next, and its
// buttons.
#include "BrePaletteDynamiques.h"

#include "BreItems.h"
#include "BrePaletteClef.h"
#include "BrePaletteDivers.h"
#include "BrePaletteDuree.h"
#include "BrePaletteEdite.h"
#include "BrePaletteOttava.h"
#include "BrePaletteBarre.h"
#include "BrePaletteSilence.h"
#include "BrePalettes.h"
#include "BrePalettesUser.h"
#include "SNUANCES.h"

namespace {

// Items 2..17 follow their kinds in sequence; item 18 breaks the sequence and needs its own kind,
// 25.
enum { kAideDynamique = 172, kGenreItem18 = 25 };

DescripteurPalette *sDescripteur = nullptr;
// The kind to place, 0 for none. It changes together with sItem, which remembers the button to
// redraw.
int32_t sGenre = 0;
int16_t sItem = 0;

void RedessineItem(int16_t item)
{
    RedessineBoutonPalette(sDescripteur, item, kItemDynamiquePremier, kItemDynamiqueDernier, DessineItemDynamiques);
}

void ProcItemDynamiques(WindowRecord *, int16_t item) { RedessineItem(item); }

// The chosen item off: no dynamic, the descriptor's choice none.
void Deselectionne(void)
{
    if (sDescripteur)
        SetChoixPalette(sDescripteur, 0, true);
    // Kind and item are both cleared before the redraw, because DessineItemDynamiques compares
    // against sGenre to draw the pressed look.
    sGenre = 0;
    const int16_t avant = sItem;
    sItem = 0;
    if (avant)
        RedessineItem(avant);
}

} // namespace

int32_t GetDynamiqueCourante(void)
{
    // An ottava choice hides this palette's kind, which is why ClicPaletteDynamiques resets the
    // ottava palette before it stores a new one.
    const int32_t ottava = GetOttavaCourante();
    return ottava != 0 ? ottava : sGenre;
}

void ReinitialiseDynamiques(void) { Deselectionne(); }

int32_t GenreItemDynamique(int16_t item)
{
    if (item < kItemDynamiquePremier || item > kItemDynamiqueDernier)
        return -1;
    // Item 2 gives kind 1, item 17 gives 16 and item 18 gives 25. No item gives 0, so 0 can stand
    // for no choice.
    return item == kItemDynamiqueDernier ? kGenreItem18 : item - 1;
}

void DessineItemDynamiques(int16_t item, const Rect *rect, int16_t zoom)
{
    if (!rect || item < kItemDynamiquePremier || item > kItemDynamiqueDernier)
        return;
    const int32_t genre = GenreItemDynamique(item);
    DessineSymboleNuance(genre, rect, genre == sGenre && sGenre != 0, zoom, true);
}

void EnregistrePaletteDynamiques(void)
{
    sDescripteur = EnregistrePalette(kIdPaletteDynamiques, "Dynamiques", 1, 1, 0, 1, 1, InitPaletteDynamiques,
                                     nullptr, nullptr, nullptr, ClicPaletteDynamiques, AidePaletteDynamiques,
                                     nullptr, nullptr, nullptr, EtatItemPaletteDynamiques);
}

void InitPaletteDynamiques(DialogPtr dialogue)
{
    if (!dialogue)
        return;
    for (int16_t item = kItemDynamiquePremier; item <= kItemDynamiqueDernier; item++)
        DefAfficheItemSurvol(dialogue, item, ProcItemDynamiques);
}

void ClicPaletteDynamiques(DialogPtr, int16_t item)
{
    // Holds the item chosen before this click: the same item again switches it off, and a
    // different one needs the old button redrawn once sItem and sGenre have changed.
    const int16_t avant = sItem;
    SetOutilEdite(1);
    ReinitialisePaletteDuree();
    ReinitialisePaletteSilence();
    ReinitialiseBarre();
    ReinitialiseDivers();
    ReinitialiseClef();
    ReinitialisePaletteOttava();
    if (item == avant && avant != 0) {
        Deselectionne();
        return;
    }
    sItem = item;
    if (item >= kItemDynamiquePremier && item <= kItemDynamiqueDernier)
        sGenre = GenreItemDynamique(item);
    if (avant)
        RedessineItem(avant);
    RedessineItem(item);
    RedessineRaccourcisPalette(kIdPaletteDynamiques);
}

void AidePaletteDynamiques(DialogPtr, int16_t) { AfficheAideItem(kAideDynamique); }

int16_t EtatItemPaletteDynamiques(int16_t item)
{
    if (item < kItemDynamiquePremier || item > kItemDynamiqueDernier)
        return 0;
    // With nothing chosen sGenre is 0, which equals no item's kind, so all buttons report off.
    return GenreItemDynamique(item) == sGenre ? 1 : 0;
}
