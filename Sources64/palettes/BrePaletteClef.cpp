// The clef palette: four exclusive insertion tools and their buttons.
#include "BrePaletteClef.h"
#include "BrePaletteDivers.h"
#include "BrePaletteBarre.h"
#include "BrePaletteDynamiques.h"
#include "BrePaletteOttava.h"

#include "BreBoutonGlyphe.h"
#include "BreItems.h"
#include "BrePaletteEdite.h"
#include "BrePalettes.h"
#include "BreMenuDurees.h"
#include "BreDockSaisie.h"
#include "BrePaletteSilence.h"
#include "BrePalettesUser.h"
#include "QuickDraw.h"
#include "SDESSIN.h"
#include "SPOLMUSI.h"
#include "TextState.h"

namespace {

// Help strings (list 1026) of items 2..5.
const int16_t kAides[4] = {60, 161, 159, 288};
enum { kNbOutils = 4, kOmbre = 245 };

// Null until EnregistrePaletteClef stores the descriptor; ReinitialiseClef tests it before using
// it.
DescripteurPalette *sDescripteur = nullptr;
// Indexed by item - kItemClefCle, so item 4 uses entry 2. The array itself doesn't enforce
// exclusivity: that comes from resetting before a tool is set.
uint8_t sOutils[kNbOutils] = {0, 0, 0, 0}; // items 2..5

void RedessineItem(int16_t item)
{
    RedessineBoutonPalette(sDescripteur, item, kItemClefCle, kItemClefBarre, DessineItemClef);
}

void ProcItemClef(WindowRecord *, int16_t item) { RedessineItem(item); }

// The second glyph of the key and time signature buttons, beside or under
// the first, with the released shadow.
void DessineSecondGlyphe(uint8_t glyphe, const Rect *rect, float taille, float dx, float dy, Boolean enfonce)
{
    // Font, size and face belong to the shared current port, so they are saved before the music
    // font replaces them and put back at the end.
    const int16_t policeAvant = (int16_t)qd.thePort->txFont;
    const float tailleAvant = qd.thePort->txSize;
    const int16_t faceAvant = qd.thePort->txFace;
    SetPoliceMusiqueTaille(kPseudoPoliceMusique, taille);
    TextFace(0);
    // The width depends on the font and size just set, so it can't be measured earlier.
    const float largeur = FCharWidth((char)glyphe);
    const float decale = enfonce ? 1 : 0;
    // Centred across the button, then shifted by dx: a glyph 20 wide in a 40 wide button starts at
    // left + 10 + dx. A larger dy raises it from the bottom edge, and a pressed button moves it 1
    // right and 1 down.
    DessineGlypheOmbre(glyphe, kOmbre, rect->left + dx + ((float)(rect->right - rect->left) - largeur) / 2 + decale,
                       rect->bottom - dy + decale);
    TextFont(policeAvant);
    TextSize(tailleAvant);
    TextFace(faceAvant);
}

} // namespace

Boolean GetOutil2Clef(void) { return sOutils[0]; }
Boolean GetOutil3Clef(void) { return sOutils[1]; }
Boolean GetOutil4Clef(void) { return sOutils[2]; }
Boolean GetOutil5Clef(void) { return sOutils[3]; }
// The setters leave the other three entries as they are, so two calls without ReinitialiseClef
// between them leave two tools on.
void SetOutil2Clef(void) { sOutils[0] = 1; }
void SetOutil3Clef(void) { sOutils[1] = 1; }
void SetOutil4Clef(void) { sOutils[2] = 1; }

void ReinitialiseClef(void)
{
    if (sDescripteur)
        SetChoixPalette(sDescripteur, 0, true);
    for (int16_t i = 0; i < kNbOutils; i++)
        if (sOutils[i]) {
            // Cleared before the redraw, because DessineItemClef reads this entry to choose the
            // pressed look.
            sOutils[i] = 0;
            RedessineItem((int16_t)(kItemClefCle + i));
        }
    RedessineRaccourcisPalette(kIdPaletteClef);
}

void DessineItemClef(int16_t item, const Rect *rect, int16_t)
{
    // The item range also guards the index into sOutils, and DessineSecondGlyphe dereferences the
    // port.
    if (!rect || item < kItemClefCle || item > kItemClefBarre || !qd.thePort)
        return;
    // Offsets and font sizes below are for a button 41 high: a height of 82 gives s = 2 and
    // doubles them.
    const float s = (float)(rect->bottom - rect->top) / 41.0f;
    const Boolean on = sOutils[item - kItemClefCle];
    const int16_t police = (int16_t)kPseudoPoliceMusique;
    switch (item) {
    case kItemClefCle: DessineBoutonGlyphe(38, on, *rect, police, 3 * s, -10 * s, 54 * s); break;
    case kItemClefArmure:
        DessineBoutonGlyphe(35, on, *rect, police, -2 * s, -25 * s, 81 * s);
        DessineSecondGlyphe(35, rect, 81 * s, 4 * s, 12 * s, on);
        break;
    case kItemClefMesure:
        DessineBoutonGlyphe(52, on, *rect, police, 0, -27 * s, 54 * s * 1.2f);
        DessineSecondGlyphe(52, rect, 54 * s * 1.2f, 0, 15 * s, on);
        break;
    // Only kItemClefBarre gets here, as the range test has already turned away other items.
    default: DessineBoutonGlyphe(kCodeBoutonImage + 193, on, *rect, police, s, 4 * s, 54 * s); break;
    }
}

void EnregistrePaletteClef(void)
{
    sDescripteur = EnregistrePalette(kIdPaletteClef, "Clef", 1, 1, 0, 1, 1, InitPaletteClef, nullptr, nullptr,
                                     nullptr, ClicPaletteClef, AidePaletteClef, nullptr, nullptr, nullptr,
                                     EtatItemPaletteClef);
}

void InitPaletteClef(DialogPtr dialogue)
{
    if (!dialogue)
        return;
    for (int16_t item = kItemClefCle; item <= kItemClefBarre; item++)
        DefAfficheItemSurvol(dialogue, item, ProcItemClef);
}

void ClicPaletteClef(DialogPtr, int16_t item)
{
    // The states are copied first because ReinitialiseClef clears them. With item 3 on, clicking 3
    // finds avant[1] = 1 and leaves it off; clicking 4 finds avant[2] = 0 and turns it on.
    uint8_t avant[kNbOutils];
    for (int16_t i = 0; i < kNbOutils; i++)
        avant[i] = sOutils[i];
    SetOutilEdite(1);
    ReinitialiseBarre();
    ReinitialiseDivers();
    ReinitialiseClef();
    // An item outside 2..5 still has the resets above done, so it leaves all four tools off.
    if (item < kItemClefCle || item > kItemClefBarre)
        return;
    // The tool that was on goes off again; any other comes on.
    sOutils[item - kItemClefCle] = (uint8_t)!avant[item - kItemClefCle];
    RedessineItem(item);
}

void AidePaletteClef(DialogPtr, int16_t item)
{
    if (item >= kItemClefCle && item <= kItemClefBarre)
        AfficheAideItem(kAides[item - kItemClefCle]);
}

int16_t EtatItemPaletteClef(int16_t item)
{
    if (item >= kItemClefCle && item <= kItemClefBarre)
        return sOutils[item - kItemClefCle];
    return 0;
}
