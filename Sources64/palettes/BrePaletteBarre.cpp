// The bar-line and jump-target palettes: the bar kind a click on a bar of
// the score inserts, and their buttons.
#include "BrePaletteBarre.h"
#include "BrePaletteDivers.h"

#include "BreBoutonGlyphe.h"
#include "BreItems.h"
#include "BrePaletteClef.h"
#include "BrePaletteDuree.h"
#include "BrePaletteDynamiques.h"
#include "BrePaletteEdite.h"
#include "BrePaletteOttava.h"
#include "BrePaletteSilence.h"
#include "BrePalettes.h"
#include "BrePalettesUser.h"
#include "SPOLMUSI.h"

namespace {

// One button: the kind it chooses, what it draws (a glyph, 256 + c the
// glyph twice, 1000 + n an image, 2000 + n a text of list 103), its
// offsets and size at 100 % and its help string.
struct Bouton {
    // Also the value GetBarreChoisie answers while this button is chosen; 0 is kept for no choice.
    int16_t genre;
    // For example 348 is 256 + 92, so glyph 92 is drawn twice, and 1313 is image 313.
    uint16_t code;
    float dx, dy, taille;
    int16_t aide;
};
// Entry i belongs to item kItemBarrePremier + i. The kinds here (1 to 8 and 21) and those of
// kCibles (9 to 20) do not overlap, so one chosen kind can light a button in only one of the two
// palettes.
const Bouton kBarres[9] = {
    {1, 210, 2, -4, 54, 50},   {2, 211, 2, -4, 54, 51},  {3, 93, 2, -4, 54, 52},
    {4, 125, 2, -4, 54, 53},   {5, 1313, 0, 2, 54, 127}, {6, 348, -4, -2, 72, 128},
    {7, 91, 2, -4, 54, 129},   {8, 241, 2, -4, 72, 130}, {21, 92, -1, -2, 72, 189},
};
// The coda and segno glyphs are centred on their baseline: they are lifted
// to the button's middle.
const Bouton kCibles[12] = {
    {9, 132, 2, 0, 54, 54},    {10, 131, 2, 0, 54, 55},  {12, 222, 4, -16, 108, 57}, {13, 2001, 0, 10, 10, 190},
    {11, 37, 2, -18, 54, 191},  {15, 2002, 0, 8, 10, 192}, {16, 2003, 0, 8, 10, 193}, {17, 2004, 0, 1, 10, 194},
    {18, 2005, 0, 1, 10, 195}, {19, 2006, 0, 1, 10, 196}, {20, 2007, 0, 1, 10, 197}, {14, 2008, 0, 8, 10, 198},
};
enum { kPoliceTextes = 20 };

DescripteurPalette *sBarre = nullptr;
DescripteurPalette *sCible = nullptr;
// Shared by both palettes, while each palette keeps its own chosen item, 0 for none. The functions
// that clear or choose an item change the kind with it.
int16_t sGenre = 0;
int16_t sItemBarre = 0;
int16_t sItemCible = 0;

void DessineBouton(const Bouton &b, const Rect *rect, int16_t zoom)
{
    const float s = zoom / 100.0f;
    const int16_t police = b.code >= kCodeBoutonTexte ? (int16_t)kPoliceTextes : (int16_t)kPseudoPoliceMusique;
    // The chosen look comes from comparing kinds, not items, so sGenre must have its new value
    // before a button is redrawn.
    DessineBoutonGlyphe(b.code, b.genre == sGenre, *rect, police, b.dx * s, b.dy * s, b.taille * s);
}

void RedessineBarre(int16_t item)
{
    RedessineBoutonPalette(sBarre, item, kItemBarrePremier, kItemBarreDernier, DessineItemBarre);
}

void RedessineCible(int16_t item)
{
    RedessineBoutonPalette(sCible, item, kItemCibleSautPremier, kItemCibleSautDernier, DessineItemCibleSaut);
}

void ProcItemBarre(WindowRecord *, int16_t item) { RedessineBarre(item); }
void ProcItemCible(WindowRecord *, int16_t item) { RedessineCible(item); }

// The other insertion palettes' choices off, before a bar kind is chosen.
void ReinitialiseAutres(void)
{
    // The two palettes of the bar kinds are not reset here; the click handlers turn off the
    // opposite one themselves.
    SetOutilEdite(1);
    ReinitialisePaletteDuree();
    ReinitialisePaletteSilence();
    ReinitialiseDivers();
    ReinitialiseClef();
    ReinitialiseDynamiques();
    ReinitialisePaletteOttava();
}

} // namespace

int16_t GetBarreChoisie(void) { return sGenre; }

// Changes the kind alone: the chosen items stay and no button is redrawn.
void SetBarreChoisie(int16_t genre) { sGenre = genre; }

// An item outside the palette gives 0, the same value as no choice.
int16_t GenreItemBarre(int16_t item)
{
    return item >= kItemBarrePremier && item <= kItemBarreDernier ? kBarres[item - kItemBarrePremier].genre : 0;
}

int16_t GenreItemCibleSaut(int16_t item)
{
    return item >= kItemCibleSautPremier && item <= kItemCibleSautDernier ? kCibles[item - kItemCibleSautPremier].genre
                                                                            : 0;
}

void DeselectionneBarre(void)
{
    // The kind is cleared only if this palette made the choice. With no bar item chosen, a kind
    // that came from the jump-target palette is kept.
    if (sItemBarre) {
        const int16_t avant = sItemBarre;
        // Cleared before the redraw, so that the old button is drawn as not chosen.
        sItemBarre = 0;
        sGenre = 0;
        RedessineBarre(avant);
    }
    RedessineRaccourcisPalette(kIdPaletteBarre);
}

void ReinitialiseCibleSaut(void)
{
    // The mirror of DeselectionneBarre: a kind chosen in the bar-line palette survives when no
    // target is chosen.
    if (sItemCible) {
        const int16_t avant = sItemCible;
        sItemCible = 0;
        sGenre = 0;
        RedessineCible(avant);
    }
    RedessineRaccourcisPalette(kIdPaletteCibleSaut);
}

void ReinitialiseBarre(void)
{
    if (sBarre)
        SetChoixPalette(sBarre, 0, true);
    // Cleared without a condition here, so a kind set through SetBarreChoisie goes too. The target
    // palette is reset last and its old button is then drawn with no kind chosen.
    sGenre = 0;
    const int16_t avant = sItemBarre;
    sItemBarre = 0;
    if (avant)
        RedessineBarre(avant);
    RedessineRaccourcisPalette(kIdPaletteBarre);
    ReinitialiseCibleSaut();
}

void DessineItemBarre(int16_t item, const Rect *rect, int16_t zoom)
{
    if (rect && item >= kItemBarrePremier && item <= kItemBarreDernier)
        DessineBouton(kBarres[item - kItemBarrePremier], rect, zoom);
}

void DessineItemCibleSaut(int16_t item, const Rect *rect, int16_t zoom)
{
    if (rect && item >= kItemCibleSautPremier && item <= kItemCibleSautDernier)
        DessineBouton(kCibles[item - kItemCibleSautPremier], rect, zoom);
}

void EnregistrePaletteBarre(void)
{
    // No callbacks are given for saving keys, reading keys or reporting an active choice, unlike
    // the appearance palette.
    sBarre = EnregistrePalette(kIdPaletteBarre, "BarLine", 1, 1, 0, 1, 1, InitPaletteBarre, nullptr, nullptr, nullptr,
                               ClicPaletteBarre, AidePaletteBarre, nullptr, nullptr, nullptr, EtatItemPaletteBarre);
}

void EnregistrePaletteCibleSaut(void)
{
    sCible = EnregistrePalette(kIdPaletteCibleSaut, "CibleSaut", 1, 1, 0, 1, 1, InitPaletteCibleSaut, nullptr,
                               nullptr, nullptr, ClicPaletteCibleSaut, AidePaletteCibleSaut, nullptr, nullptr,
                               nullptr, EtatItemPaletteCibleSaut);
}

void InitPaletteBarre(DialogPtr dialogue)
{
    if (!dialogue)
        return;
    for (int16_t item = kItemBarrePremier; item <= kItemBarreDernier; item++)
        DefAfficheItemSurvol(dialogue, item, ProcItemBarre);
}

void InitPaletteCibleSaut(DialogPtr dialogue)
{
    if (!dialogue)
        return;
    for (int16_t item = kItemCibleSautPremier; item <= kItemCibleSautDernier; item++)
        DefAfficheItemSurvol(dialogue, item, ProcItemCible);
}

void ClicPaletteBarre(DialogPtr, int16_t item)
{
    ReinitialiseAutres();
    // Must come before the new choice is stored: with a target still chosen, this call sets sGenre
    // to 0 and would erase the new kind.
    ReinitialiseCibleSaut();
    // A second click on the chosen button turns it off. The test against 0 keeps an item number 0
    // from matching the empty state.
    if (item == sItemBarre && sItemBarre != 0) {
        sItemBarre = 0;
        sGenre = 0;
        RedessineBarre(item);
    } else if (item >= kItemBarrePremier && item <= kItemBarreDernier) {
        // The previous item is remembered because both buttons change their look. The fifth
        // button, for example, reads kBarres[4] and stores kind 5.
        const int16_t avant = sItemBarre;
        sGenre = GenreItemBarre(item);
        sItemBarre = item;
        if (avant)
            RedessineBarre(avant);
        RedessineBarre(item);
    }
    RedessineRaccourcisPalette(kIdPaletteBarre);
}

void ClicPaletteCibleSaut(DialogPtr, int16_t item)
{
    ReinitialiseAutres();
    // As in ClicPaletteBarre, the other palette is turned off first, since doing it after the
    // choice could clear the new kind.
    DeselectionneBarre();
    if (item == sItemCible && sItemCible != 0) {
        sItemCible = 0;
        SetBarreChoisie(0);
        RedessineCible(item);
    } else if (item >= kItemCibleSautPremier && item <= kItemCibleSautDernier) {
        const int16_t avant = sItemCible;
        SetBarreChoisie(GenreItemCibleSaut(item));
        sItemCible = item;
        if (avant)
            RedessineCible(avant);
        RedessineCible(item);
    }
    RedessineRaccourcisPalette(kIdPaletteCibleSaut);
}

void AidePaletteBarre(DialogPtr, int16_t item)
{
    if (item >= kItemBarrePremier && item <= kItemBarreDernier)
        AfficheAideItem(kBarres[item - kItemBarrePremier].aide);
}

void AidePaletteCibleSaut(DialogPtr, int16_t item)
{
    if (item >= kItemCibleSautPremier && item <= kItemCibleSautDernier)
        AfficheAideItem(kCibles[item - kItemCibleSautPremier].aide);
}

int16_t EtatItemPaletteBarre(int16_t item)
{
    const int16_t genre = GenreItemBarre(item);
    // Without the test for 0, an item outside the palette would count as chosen whenever no kind
    // is set.
    return genre != 0 && genre == sGenre ? 1 : 0;
}

int16_t EtatItemPaletteCibleSaut(int16_t item)
{
    const int16_t genre = GenreItemCibleSaut(item);
    // Follows the kind and not sItemCible: after SetBarreChoisie(14) the last target button
    // answers 1, even though it was not clicked.
    return genre != 0 && genre == sGenre ? 1 : 0;
}
