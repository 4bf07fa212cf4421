// The ottava palette: the octave mark the dynamics tool places next, and
// its buttons.
#include "BrePaletteOttava.h"

#include "BreItems.h"
#include "BrePaletteBarre.h"
#include "BrePaletteDivers.h"
#include "BrePaletteClef.h"
#include "BrePaletteDuree.h"
#include "BrePaletteDynamiques.h"
#include "BrePaletteEdite.h"
#include "BrePaletteSilence.h"
#include "BrePalettes.h"
#include "BrePalettesUser.h"
#include "SNUANCES.h"

namespace {

// Help strings of items 2..8; 0 none.
const int16_t kAides[7] = {173, 173, 173, 173, 174, 0, 0};
// The mark's kind is the item number plus 16: items 2 to 8 stand for kinds 18 to 24.
enum { kDecalageGenre = 16 };

DescripteurPalette *sDescripteur = nullptr;
// The kind to place, 0 for none. It can also be set from outside by SetOttavaCourante, which
// leaves sItem, the last button clicked, unchanged and redraws nothing.
int32_t sGenre = 0;
int16_t sItem = 0;

void RedessineItem(int16_t item)
{
    RedessineBoutonPalette(sDescripteur, item, kItemOttavaPremier, kItemOttavaDernier, DessineBoutonOttava);
}

void ProcItemOttava(WindowRecord *, int16_t item) { RedessineItem(item); }

} // namespace

int32_t GetOttavaCourante(void) { return sGenre; }

void SetOttavaCourante(int32_t genre) { sGenre = genre; }

void ReinitialisePaletteOttava(void)
{
    if (sDescripteur)
        SetChoixPalette(sDescripteur, 0, true);
    sGenre = 0;
    // The old item is kept aside and both values cleared before the redraw, because the drawing
    // reads sGenre and would still show the button as chosen.
    const int16_t avant = sItem;
    sItem = 0;
    if (avant)
        RedessineItem(avant);
}

void DessineBoutonOttava(int16_t item, const Rect *rect, int16_t zoom)
{
    if (!rect || item < kItemOttavaPremier || item > kItemOttavaDernier)
        return;
    const int32_t genre = item + kDecalageGenre;
    DessineSymboleNuance(genre, rect, genre == sGenre, zoom, true);
}

void EnregistrePaletteOttava(void)
{
    sDescripteur = EnregistrePalette(kIdPaletteOttava, "Ottava", 1, 1, 0, 1, 1, InitPaletteOttava, nullptr, nullptr,
                                     nullptr, ClicPaletteOttava, AidePaletteOttava, nullptr, nullptr, nullptr,
                                     EtatItemPaletteOttava);
}

void InitPaletteOttava(DialogPtr dialogue)
{
    if (!dialogue)
        return;
    for (int16_t item = kItemOttavaPremier; item <= kItemOttavaDernier; item++)
        DefAfficheItemSurvol(dialogue, item, ProcItemOttava);
}

void ClicPaletteOttava(DialogPtr, int16_t item)
{
    // Selects edit tool 1 and clears the choices of the other palettes, so that the ottava is the
    // only one left pending. This happens even when the click turns the ottava off.
    SetOutilEdite(1);
    ReinitialisePaletteDuree();
    ReinitialisePaletteSilence();
    ReinitialiseBarre();
    ReinitialiseDivers();
    ReinitialiseClef();
    ReinitialiseDynamiques();
    // A second click on the chosen button cancels it.
    if (item == sItem && sItem != 0) {
        ReinitialisePaletteOttava();
        return;
    }
    const int16_t avant = sItem;
    sItem = item;
    if (item >= kItemOttavaPremier && item <= kItemOttavaDernier)
        sGenre = item + kDecalageGenre;
    // The former button is redrawn after sGenre has changed, so it loses its highlight before the
    // new one gains it.
    if (avant)
        RedessineItem(avant);
    RedessineItem(item);
    RedessineRaccourcisPalette(kIdPaletteOttava);
}

void AidePaletteOttava(DialogPtr, int16_t item)
{
    // The table starts at item 2: item 6 reads entry 4, help 174, while items 7 and 8 hold 0 and
    // show no help.
    if (item >= kItemOttavaPremier && item <= kItemOttavaDernier && kAides[item - kItemOttavaPremier])
        AfficheAideItem(kAides[item - kItemOttavaPremier]);
}

int16_t EtatItemPaletteOttava(int16_t item)
{
    if (item < kItemOttavaPremier || item > kItemOttavaDernier)
        return 0;
    // Judged by kind and not by sItem, so a kind set through SetOttavaCourante counts as well.
    return sGenre == item + kDecalageGenre ? 1 : 0;
}
