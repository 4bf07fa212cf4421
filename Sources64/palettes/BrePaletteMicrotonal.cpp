// The microtonal palette: six lists of microtonal accidentals over the
// mark palettes' mechanism, a display-mode selector, and the sharp,
// natural and flat buttons of the accidentals palette.
#include "BrePaletteMicrotonal.h"

#include "AttributsElement.h"
#include "BreBoutonGlyphe.h"
#include "BreItems.h"
#include "BreKeywordText.h"
#include "BrePaletteAlteration.h"
#include "BrePaletteMarques.h"
#include "BrePalettes.h"
#include "BrePalettesUser.h"
#include "BrePlacementMarques.h"
#include "ColorManager.h"
#include "QuickDraw.h"
#include "QuickDrawRecords.h"
#include "SIMAGES.h"
#include "SMARQUES.h"
#include "SPOLMUSI.h"
#include "Shapes.h"

#include <algorithm>
#include <cstring>

namespace {

// Offers microtonal signs from six lists, of which sMode picks the one shown, and keeps a single
// chosen mark in sMarque. Clicks, drawing, help and states of the symbols go to the shared mark
// functions with the current list and its count, while the three accidental buttons read and set
// the accidentals palette and hold nothing here. Note entry takes the choice through
// CopieMarqueMicrotonal, which fills in the defaults on the copy. The layout keys must be read
// with the mode first, because a kind is checked against the list in force at that moment.
const int16_t kMode0[] = {1050, 1051, 1052, 1053, kFinTableMarques};
const int16_t kMode1[] = {1100, 1101, kFinTableMarques};
const int16_t kMode2[] = {1200, 1201, 1202, 1203, 1204, 1205, 1206, 1207, 1208, 1209, 1210,
                          1211, 1212, 1213, 1214, 1215, 1216, 1217, 1218, 1219, 1220, 1221,
                          1222, 1223, 1224, 1225, 1226, 1227, 1228, 1229, kFinTableMarques};
const int16_t kMode3[] = {1250, 1251, 1252, 1253, 1254, 1255, 1256, 1257, 1258, 1259, 1260,
                          1261, 1262, 1263, 1264, 1265, 1266, 1267, 1268, 1269, 1270, 1271,
                          1272, 1273, 1274, 1275, 1276, 1277, 1278, 1279, kFinTableMarques};
const int16_t kMode4[] = {1300, 1301, 1302, 1303, 1304, 1305, 1306, 1307,
                          1308, 1309, 1310, 1311, 1312, 1313, 1314, 1315, kFinTableMarques};
// The order of a table is the order of its buttons, so here item 9 shows 1356 and item 10 shows
// 1355.
const int16_t kMode5[] = {1350, 1351, 1352, 1353, 1354, 1356, 1355, 1357, kFinTableMarques};
const int16_t *const kListes[kNbModesMicrotonal] = {kMode0, kMode1, kMode2, kMode3, kMode4, kMode5};
// Symbols in each list without the closing 255, in the order of kListes; a change to a list must
// be carried over here. The largest count, 30, exactly fills items 4 to 33.
const int16_t kNbListes[kNbModesMicrotonal] = {4, 2, 30, 30, 16, 8};

const char kCleMode[] = "Microtonal_display_mode";
const char kCleGenre[] = "Microtonal_num_effect";
const char kCleOrigine[] = "Microtonal_origin";

enum { kRouge = 205, kBleu = 409, kNoir = 33 };
enum { kAideMode = 324, kAideDiese = 131, kAideBecarre = 133, kAideBemol = 132 };
enum { kGlypheDiese = 35, kGlypheBecarre = 110, kGlypheBemol = 98 };

int16_t sMode = 0;
MarqueElement sMarque;
Boolean sPrete = false;
DescripteurPalette *sDescripteur = nullptr;

// Sets up the mark on first use, so the callers work whether or not the palette has been
// registered. Kind 0 means nothing chosen, and the origin starts at the value that leaves
// placement to the preferences. Reach sMarque through this function, otherwise it may be read
// before it is set up.
MarqueElement &Marque()
{
    if (!sPrete) {
        InitMarque(&sMarque, 0);
        StyleMarque(&sMarque) = kOrigineMarquePreferee;
        SuitHampeMarque(&sMarque) = 0;
        sPrete = true;
    }
    return sMarque;
}

// Indexes without a test: sMode must stay within 0 to 5, which the wrap in the click and the range
// check on reading both ensure.
const int16_t *Liste() { return kListes[sMode]; }
int16_t Nb() { return kNbListes[sMode]; }

// Runs on the count, not on the end marker, so 255 itself is not found as a kind.
Boolean DansListe(int16_t mode, int16_t genre)
{
    for (int16_t j = 0; j < kNbListes[mode]; j++)
        if (kListes[mode][j] == genre)
            return true;
    return false;
}

// Keeps the three low bits of the current accidental, the part compared with the sharp, natural
// and flat codes; higher bits are ignored.
int16_t Accidentel() { return (int16_t)(GetAlterationCourante() & 7); }

void DessineSelecteur(const Rect *rect)
{
    const float l = (float)(rect->right - rect->left), h = (float)(rect->bottom - rect->top);
    // The radius follows the smaller side, so the dots stay round. In a 46 by 46 item at the
    // origin it is 5, and the first dot, centred on 13.8 and 9.2, is painted in the rectangle 8,
    // 4, 19, 14 (left, top, right, bottom).
    const float d = std::min(l, h) * 5 / 46;
    static const float kX[kNbModesMicrotonal] = {0.3f, 0.7f, 0.3f, 0.7f, 0.3f, 0.7f};
    static const float kY[kNbModesMicrotonal] = {0.2f, 0.2f, 0.5f, 0.5f, 0.8f, 0.8f};
    for (int16_t i = 0; i < kNbModesMicrotonal; i++) {
        const float cx = rect->left + l * kX[i], cy = rect->top + h * kY[i];
        Rect r;
        _SetRect(&r, (int16_t)(cx - d), (int16_t)(cy - d), (int16_t)(cx + d + 0.5f), (int16_t)(cy + d + 0.5f));
        SetForeColor(i == sMode ? kRouge : kBleu);
        PaintOval(&r);
    }
    ForeColor(kNoir);
}

void DessineProc(int16_t item, const Rect *rect, int16_t zoom)
{
    if (!rect || !qd.thePort)
        return;
    // Items past the current list are blanked, or the symbols of a longer list would stay after a
    // change of mode. In mode 1, with two symbols, items 4 and 5 are drawn and 6 to 33 erased.
    if (item >= kItemMicrotonalPremierSymbole && item <= kItemMicrotonalDernierSymbole &&
        item > Nb() + kItemMicrotonalPremierSymbole - 1) {
        EraseRect(rect);
        return;
    }
    if (item == kItemMarquesOrigine || item == kItemMarquesPosition)
        DessineFondDialogue(rect, false);
    DessineItemMicrotonalRect(item, rect, zoom);
}

void RedessineItem(int16_t item)
{
    RedessineBoutonPalette(sDescripteur, item, kItemMarquesOrigine, kItemMicrotonalBemol, DessineProc);
}

void ProcItem(WindowRecord *, int16_t item) { RedessineItem(item); }

// Covers the symbols and the accidental buttons together, since a click on one group can change
// the look of the other. It does nothing while the palette is closed.
void RedessineTout()
{
    if (!sDescripteur || !sDescripteur->ouverte)
        return;
    for (int16_t item = kItemMarquesOrigine; item <= kItemMicrotonalBemol; item++)
        RedessineItem(item);
}

} // namespace

void EnregistrePaletteMicrotonal(void)
{
    // Registering clears the chosen symbol and gives the origin back to the preferences, but
    // leaves the display mode as it is.
    MarqueElement &m = Marque();
    m.genre = 0;
    SuitHampeMarque(&m) = 0;
    StyleMarque(&m) = kOrigineMarquePreferee;
    sDescripteur = EnregistrePalette(kIdPaletteMicrotonal, "microtonal", 1, 1, 0, 1, 1, InitPaletteMicrotonal,
                                     nullptr, nullptr, nullptr, ClicPaletteMicrotonal, AidePaletteMicrotonal,
                                     SauvePaletteMicrotonal, LitClePaletteMicrotonal, EstChoixMicrotonalActif,
                                     EtatItemPaletteMicrotonal);
}

void ReinitialiseMicrotonal(void) {}

Boolean CopieMarqueMicrotonal(MarqueElement *marque)
{
    MarqueElement &m = Marque();
    // A copy is placed afresh on its note.
    FigeMarque(&m) = 0;
    // The record is optional: with null the function only tells whether a mark is chosen.
    if (m.genre == 0)
        return false;
    if (marque) {
        *marque = m;
        // Completed on the copy, so the palette's own mark keeps "preferred" as its origin and the
        // next copy is resolved anew.
        CompleteMarqueDefaut(marque);
    }
    return true;
}

Boolean DefautsMarqueMicrotonal(MarqueElement *marque)
{
    MarqueElement &m = Marque();
    // The record's kind is looked for in the list shown, not compared with the chosen mark: 1100
    // is accepted in mode 1 and refused in mode 0, whatever is chosen.
    if (!marque || StyleMarque(&m) != kOrigineMarquePreferee || marque->genre == 0 ||
        !DansListe(sMode, (int16_t)marque->genre))
        return false;
    GetDecalageMarque(marque);
    return true;
}

const int16_t *GetTableMarquesMicrotonal(void) { return Liste(); }
int16_t GetNbMarquesMicrotonal(void) { return Nb(); }
int16_t GetModeMicrotonal(void) { return sMode; }
int16_t GetGenreMicrotonal(void) { return (int16_t)Marque().genre; }

void DessineItemMicrotonalRect(int16_t item, const Rect *rect, int16_t zoom)
{
    if (!rect || !qd.thePort)
        return;
    // Offsets and sizes follow the zoom: at 50 percent the scale is 0.5, and the sharp's -10 and
    // 64 become -5 and 32.
    const float s = zoom / 100.0f;
    const int16_t a = Accidentel();
    switch (item) {
    case kItemMicrotonalMode: DessineSelecteur(rect); return;
    case kItemMicrotonalDiese:
        DessineBoutonGlyphe(kGlypheDiese, a == kAlterationDiese, *rect, (int16_t)kPseudoPoliceMusique, s, -10 * s,
                            64 * s);
        return;
    case kItemMicrotonalBecarre:
        DessineBoutonGlyphe(kGlypheBecarre, a == kAlterationBecarre, *rect, (int16_t)kPseudoPoliceMusique, s,
                            -10 * s, 64 * s);
        return;
    case kItemMicrotonalBemol:
        DessineBoutonGlyphe(kGlypheBemol, a == kAlterationBemol, *rect, (int16_t)kPseudoPoliceMusique, s, -8 * s,
                            64 * s);
        return;
    default: break;
    }
    MarqueElement &m = Marque();
    DessineItemMarquesRect(item, rect, (int16_t)m.genre, StyleMarque(&m), SuitHampeMarque(&m), Liste(), Nb(), zoom);
}

void InitPaletteMicrotonal(DialogPtr dialogue)
{
    if (!dialogue)
        return;
    for (int16_t item = kItemMarquesOrigine; item <= kItemMicrotonalBemol; item++)
        DefAfficheItemSurvol(dialogue, item, ProcItem);
}

void ClicPaletteMicrotonal(DialogPtr, int16_t item)
{
    switch (item) {
    case kItemMicrotonalMode:
        // Goes round the six modes, 5 leading back to 0. The chosen mark is not touched, so it can
        // belong to a list that is no longer shown.
        sMode = (int16_t)(sMode >= kNbModesMicrotonal - 1 ? 0 : sMode + 1);
        RedessinePalette(kIdPaletteMicrotonal);
        break;
    case kItemMicrotonalDiese:
    case kItemMicrotonalBemol: {
        const int16_t code = item == kItemMicrotonalDiese ? (int16_t)kAlterationDiese : (int16_t)kAlterationBemol;
        SetMarqueurAlteration(false);
        // A second click on the accidental already chosen returns to no accidental; a click on the
        // other one replaces it.
        SetAlterationCourante(Accidentel() == code ? (int16_t)kAlterationNaturelle : code);
        RedessineTout();
        break;
    }
    case kItemMicrotonalBecarre:
        // The natural sign and the absence of an accidental are two different codes. Choosing the
        // sign also turns the marker on, and the second click turns both off.
        if (Accidentel() != kAlterationBecarre) {
            SetAlterationCourante(kAlterationBecarre);
            SetMarqueurAlteration(true);
        } else {
            SetAlterationCourante(kAlterationNaturelle);
            SetMarqueurAlteration(false);
        }
        RedessineTout();
        break;
    default:
        // A click on a symbol, the origin or the position first resets the ordinary accidental if
        // its two low bits show one.
        if ((GetAlterationCourante() & 3) != kAlterationNaturelle)
            ReinitialiseAlteration();
        ClicPaletteMarques(sDescripteur, item, Liste(), Nb(), &Marque());
        RedessineTout();
        break;
    }
    RedessineRaccourcisPalette(kIdPaletteMicrotonal);
}

void AidePaletteMicrotonal(DialogPtr, int16_t item)
{
    switch (item) {
    case kItemMicrotonalMode: AfficheAideItem(kAideMode); break;
    case kItemMicrotonalDiese: AfficheAideItem(kAideDiese); break;
    case kItemMicrotonalBecarre: AfficheAideItem(kAideBecarre); break;
    case kItemMicrotonalBemol: AfficheAideItem(kAideBemol); break;
    default: AideItemMarques(item, Liste(), Nb()); break;
    }
}

void SauvePaletteMicrotonal(void)
{
    MarqueElement &m = Marque();
    // The mode is written ahead of the kind, so that reading the keys back in the same order puts
    // the right list in place before the kind is checked.
    WriteCfgShort(kCleMode, sMode);
    WriteCfgShort(kCleGenre, (int16_t)m.genre);
    WriteCfgShort(kCleOrigine, StyleMarque(&m));
}

// A display mode outside the six lists and a kind the current list does
// not offer are ignored: they would index past the lists, or choose a
// symbol no button shows.
Boolean LitClePaletteMicrotonal(const char *cle)
{
    if (!cle)
        return false;
    MarqueElement &m = Marque();
    if (strcmp(cle, kCleMode) == 0) {
        const int16_t mode = ReadCfgShort();
        if (mode >= 0 && mode < kNbModesMicrotonal)
            sMode = mode;
        // True says the key belongs to this palette, even when its value was out of range and the
        // mode kept.
        return true;
    }
    if (strcmp(cle, kCleGenre) == 0) {
        const int16_t genre = ReadCfgShort();
        // Kind 0, nothing chosen, is accepted in any mode. A saved 1100 is kept if the mode is
        // already 1 and ignored while it is 0.
        if (genre == 0 || DansListe(sMode, genre))
            m.genre = (uint16_t)genre;
        return true;
    }
    if (strcmp(cle, kCleOrigine) == 0) {
        StyleMarque(&m) = (uint8_t)ReadCfgShort();
        return true;
    }
    return false;
}

Boolean EstChoixMicrotonalActif(void) { return Marque().genre != 0; }

int16_t EtatItemPaletteMicrotonal(int16_t item)
{
    // The selector and the accidental buttons report 0; their highlight comes from the drawing
    // code, which reads sMode and the current accidental directly.
    if (item >= kItemMicrotonalMode)
        return 0;
    return EtatItemMarques(item, Liste(), Nb(), &Marque());
}
