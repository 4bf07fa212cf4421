// The accidentals palette: the accidental of the next note, its
// parentheses, its buttons and its line in the palette layout file.
#include "BrePaletteAlteration.h"
#include "BrePaletteGregorien.h"

#include "BreBoutonGlyphe.h"
#include "BreItems.h"
#include "BreKeywordText.h"
#include "BrePaletteEdite.h"
#include "BrePaletteSilence.h"
#include "BrePalettes.h"
#include "BreMenuDurees.h"
#include "DrawText.h"
#include "BreDockSaisie.h"
#include "BrePaletteClef.h"
#include "BrePalettesUser.h"
#include "QuickDraw.h"
#include "SDESSIN.h"
#include "SIMAGES.h"
#include "SPOLMUSI.h"
#include "Shapes.h"
#include "TextState.h"

#include <cstring>

namespace {

// The accidental code of items 2..6.
const uint8_t kCodes[5] = {kAlterationDiese, kAlterationBemol, kAlterationBecarre, kAlterationDoubleDiese,
                           kAlterationDoubleBemol};
// Help strings (list 1026) of items 2..6.
const int16_t kAides[5] = {131, 132, 133, 134, 135};
enum { kPoliceParentheses = 20 };

// Null until the palette is registered. The code that reports a choice tests it, as the accidental
// can be reset before that.
DescripteurPalette *sDescripteur = nullptr;
// The accidental, its parentheses and its marker are kept apart, so each can change without the
// others. GetAlterationCode joins them into one word.
uint8_t sCode = kAlterationNaturelle;
uint8_t sParentheses = 0;
uint8_t sMarqueur = 0;

void RedessineItem(int16_t item)
{
    RedessineBoutonPalette(sDescripteur, item, kItemAlterationDiese, kItemAlterationParentheses, DessineItemAlteration);
}

void RedessineItems(int16_t premier, int16_t dernier)
{
    for (int16_t item = premier; item <= dernier; item++)
        RedessineItem(item);
}

// Fits the redraw to the item procedure's signature; the window is not needed since the descriptor
// is known.
void ProcItemAlteration(WindowRecord *, int16_t item) { RedessineItem(item); }

} // namespace

// While the rest palette is active its own code takes the place of the accidental, whose state is
// left untouched for later.
int16_t GetAlterationCourante(void)
{
    if (EstPaletteSilenceActive())
        return kAlterationSilence;
    return GetAlterationCode();
}

int16_t GetAlterationCode(void)
{
    return (int16_t)(sCode | (sParentheses ? kAlterationParentheses : 0) | (sMarqueur ? kAlterationMarqueur : 0));
}

// Changes the accidental alone and leaves parentheses and marker as they are. The code must come
// without those flags, because the buttons compare sCode whole with kCodes and none would light
// up.
void SetAlterationCourante(int16_t code)
{
    sCode = (uint8_t)code;
    RedessineItems(kItemAlterationDiese, kItemAlterationParentheses);
    RedessineRaccourcisPalette(kIdPaletteAlteration);
    RedessinePaletteGregorien();
}

// Nothing is redrawn because no button here shows the marker.
void SetMarqueurAlteration(Boolean marqueur) { sMarqueur = marqueur ? 1 : 0; }

// Clears the state before redrawing, as the buttons are drawn from these variables.
void ReinitialiseAlteration(void)
{
    DeselectionnePaletteDock(kIdPaletteAlteration);
    if (sDescripteur)
        SetChoixPalette(sDescripteur, 0, true);
    sCode = kAlterationNaturelle;
    sParentheses = 0;
    sMarqueur = 0;
    RedessineItems(kItemAlterationDiese, kItemAlterationParentheses);
}

void DessineItemAlteration(int16_t item, const Rect *rect, int16_t zoom)
{
    if (!rect || item < kItemAlterationDiese || item > kItemAlterationParentheses || !qd.thePort)
        return;
    // Zoom is a percentage that scales offsets and glyph size alike: at 150 the size 64 becomes 96
    // and an offset of -14 becomes -21.
    const float s = zoom / 100.0f;
    if (item <= kItemAlterationDoubleBemol) {
        struct Bouton {
            uint8_t glyphe;
            float dx, dy;
        };
        // In the same order as kCodes, since both are indexed by the item's distance from the
        // first button.
        static const Bouton kBoutons[5] = {{35, 1, -14}, {98, 2, -12}, {110, 1, -12}, {220, 1, -14}, {186, 2, -12}};
        const Bouton &b = kBoutons[item - kItemAlterationDiese];
        DessineBoutonGlyphe(b.glyphe, sCode == kCodes[item - kItemAlterationDiese], *rect,
                            (int16_t)kPseudoPoliceMusique, b.dx * s, b.dy * s, 64 * s);
        return;
    }
    // The parentheses toggle: "(" and ")" on the button background.
    const int16_t policeAvant = (int16_t)qd.thePort->txFont;
    // The parentheses are drawn in the caller's port, so its font, size and face are saved here
    // and put back at the end.
    const float tailleAvant = qd.thePort->txSize;
    const int16_t faceAvant = qd.thePort->txFace;
    DessineFondDialogue(rect, sParentheses ? 1 : 0);
    TextFont(kPoliceParentheses);
    TextFace(1); // bold
    TextSize(14 * s);
    // At zoom 100 the pen starts 2 pixels from the left and 10 above the bottom; at 150 these
    // become 3 and 15.
    _MoveTo((int16_t)(rect->left + (int16_t)(2 * s)), (int16_t)(rect->bottom - (int16_t)(10 * s)));
    DrawChar('(');
    Move((int16_t)(2 * s), 0);
    DrawChar(')');
    TextFont(policeAvant);
    TextSize(tailleAvant);
    TextFace(faceAvant);
}

void EnregistrePaletteAlteration(void)
{
    sDescripteur = EnregistrePalette(kIdPaletteAlteration, "Alteration", 1, 1, 0, 1, 1, InitPaletteAlteration,
                                     nullptr, nullptr, nullptr, ClicPaletteAlteration, AidePaletteAlteration,
                                     SauvePaletteAlteration, LitClePaletteAlteration, EstChoixAlterationActif,
                                     EtatItemPaletteAlteration);
}

void InitPaletteAlteration(DialogPtr dialogue)
{
    if (!dialogue)
        return;
    for (int16_t item = kItemAlterationDiese; item <= kItemAlterationParentheses; item++)
        DefAfficheItemSurvol(dialogue, item, ProcItemAlteration);
}

// The five accidentals exclude one another, while the parentheses are an independent toggle that
// leaves both accidental and marker alone.
void ClicPaletteAlteration(DialogPtr, int16_t item)
{
    ReinitialiseOutilEdite();
    uint16_t choix;
    if (item == kItemAlterationParentheses) {
        sParentheses ^= 1;
        RedessineItem(kItemAlterationParentheses);
        choix = kItemAlterationParentheses;
    } else {
        const Boolean valeur = item >= kItemAlterationDiese && item <= kItemAlterationDoubleBemol;
        // An item outside the five buttons counts as no accidental, which also keeps the index
        // inside kCodes.
        const uint8_t code = valeur ? kCodes[item - kItemAlterationDiese] : (uint8_t)kAlterationNaturelle;
        if (code == sCode) {
            // The chosen accidental again: none.
            sCode = kAlterationNaturelle;
            choix = 0;
        } else {
            // Sharp and then flat ends on flat with the flat's item as the choice, while sharp
            // twice ends on none with choice 0.
            sCode = code;
            choix = (uint16_t)item;
        }
        // Any click on an accidental drops the marker, even one that turns the accidental off.
        sMarqueur = 0;
        RedessineItems(kItemAlterationDiese, kItemAlterationDoubleBemol);
    }
    RedessineRaccourcisPalette(kIdPaletteAlteration);
    if (sDescripteur)
        SetChoixPalette(sDescripteur, choix, false);
    RedessinePaletteGregorien();
}

void AidePaletteAlteration(DialogPtr, int16_t item)
{
    if (item >= kItemAlterationDiese && item <= kItemAlterationDoubleBemol)
        AfficheAideItem(kAides[item - kItemAlterationDiese]);
}

// Writes accidental, parentheses and marker as one word, which LitClePaletteAlteration takes apart
// again.
void SauvePaletteAlteration(void) { WriteCfgShort("Alteration", GetAlterationCode()); }

// Returns false without reading a value when the key is not this palette's own. On a match it sets
// the state only and redraws nothing.
Boolean LitClePaletteAlteration(const char *cle)
{
    if (!cle || strcmp(cle, "Alteration") != 0)
        return false;
    // The word holds the code in its low three bits, the marker in bit 8
    // and the parentheses in bit 16; a code past double flat is none.
    const uint16_t v = (uint16_t)ReadCfgShort();
    const uint8_t code = (uint8_t)(v & 7);
    sCode = code <= kAlterationDoubleBemol ? code : (uint8_t)kAlterationNaturelle;
    sMarqueur = (v & kAlterationMarqueur) ? 1 : 0;
    sParentheses = (v & kAlterationParentheses) ? 1 : 0;
    return true;
}

// Parentheses or a marker without an accidental do not count as a choice.
Boolean EstChoixAlterationActif(void) { return sCode != kAlterationNaturelle; }

// The same state that the drawing shows: 1 for the chosen accidental or for parentheses switched
// on, 0 for any other item.
int16_t EtatItemPaletteAlteration(int16_t item)
{
    if (item >= kItemAlterationDiese && item <= kItemAlterationDoubleBemol)
        return sCode == kCodes[item - kItemAlterationDiese] ? 1 : 0;
    if (item == kItemAlterationParentheses)
        return sParentheses;
    return 0;
}
