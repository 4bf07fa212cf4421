// The Gregorian palette: buttons that choose the note value, stem type,
// rest and accidental of Gregorian entry, and the two episema toggles.
#include "BrePaletteGregorien.h"

#include "BREPOBJ.h"
#include "BreBoutonGlyphe.h"
#include "BreCommandes.h"
#include "BreDocument.h"
#include "BreItems.h"
#include "BrePaletteAlteration.h"
#include "BrePaletteApparence.h"
#include "BrePaletteDuree.h"
#include "BrePaletteEdite.h"
#include "BrePaletteSilence.h"
#include "BrePalettes.h"
#include "BrePalettesUser.h"
#include "ColorManager.h"
#include "Portees.h"
#include "DessineNeumes.h"
#include "QuickDraw.h"
#include "SDESSIN.h"
#include "SIMAGES.h"
#include "SPOLMUSI.h"
#include "TeloAntiAlaisDraw.h"
#include "TypesPortees.h"

namespace {

// The quarter is 40320 and each constant after it is half the one before: 20160, 10080, 5040. The
// click handler, the pressed drawing and the item states all compare against these exact values.
constexpr int32_t kNoire = 40320, kCroche = 20160, kDoubleCroche = 10080, kTripleCroche = 5040;
enum { kTigeBas = 1, kTigeHaut = 2 };
enum { kMenuCommandes = 130 };
// Indexes of the system colour table.
enum {
    kOmbreEnfoncee = 248,
    kOmbre = 255,
    kFace = 254,
    kGris = 249,
};
enum { kNoir = 33 }; // the QuickDraw colour constant
enum { kTailleGlyphe = 54, kImageCommande1 = 210, kImageCommande2 = 211 };
// Help strings (list 1026) of items 2..12.
const int16_t kAides[11] = {163, 164, 165, 166, 167, 289, 297, 168, 169, 170, 171};

// Null until EnregistrePaletteGregorien has run; RedessinePaletteGregorien tests it before reading
// its open flag.
DescripteurPalette *sDescripteur = nullptr;
// Flipped only with an exclusive or by 1, so each stays 0 or 1 and can be returned directly as a
// Boolean or an item state.
uint8_t sEpisemaHaut = 0, sEpisemaBas = 0;

int32_t Duree() { return GetDureeChoisie(); }
// Keeps only the low byte of the current accidental, so flat and natural are recognised whatever
// the higher bits hold. The divisio state below compares the unmasked value instead.
int16_t Alteration() { return (int16_t)(GetAlterationCourante() & 0xFF); }

// Whether an item is drawn pressed. The drawing is looser than the item
// states: item 3 shows for any value from an eighth up, item 4 for any
// value below an eighth.
bool Enfonce(int16_t item)
{
    // Rest entry releases the three note-head buttons and presses the divisio, whatever note value
    // and stem type are still set.
    const bool silence = EstPaletteSilenceActive();
    switch (item) {
    // Tests for "not down" rather than "up", so a stem type that is neither one still shows the
    // plain square as pressed.
    case kItemGregorienCroche: return Duree() == kCroche && GetTypeTigeAspect() != kTigeBas && !silence;
    // A quarter (40320) with the stem down passes this test and also the dotted square's "longer
    // than an eighth", so both buttons are then drawn pressed.
    case kItemGregorienVirga: return Duree() >= kCroche && GetTypeTigeAspect() == kTigeBas && !silence;
    case kItemGregorienDoubleCroche: return Duree() >= 1 && Duree() < kCroche && !silence;
    case kItemGregorienPointee: return Duree() > kCroche || GetPointeDuree() != 0;
    case kItemGregorienDivisio: return silence;
    case kItemGregorienEpisemaHaut: return sEpisemaHaut != 0;
    case kItemGregorienEpisemaBas: return sEpisemaBas != 0;
    case kItemGregorienBemol: return Alteration() == kAlterationBemol;
    case kItemGregorienBecarre: return Alteration() == kAlterationBecarre;
    default: return false;
    }
}

void Carre(float x, float y, float cote) { DessineCarreGregorienCentre(x, y, cote); }

void Ligne(float x1, float y1, float x2, float y2)
{
    FMoveTo(x1, y1);
    FLineTo(x2, y2);
}

// One pass of an item's figure at (x, y), the item's moved top-left
// corner. The shadow pass leaves out the grey squares.
void Figure(int16_t item, float x, float y, float largeur, float s, bool ombre)
{
    // Positions are design units multiplied by the scale s, while largeur is already in pixels and
    // must not be scaled again. Lines and the dot take the colour the caller set, which is how the
    // same code draws both the shadow and the figure.
    switch (item) {
    case kItemGregorienCroche: Carre(x + 8 * s, y + 16 * s, 8 * s); break;
    case kItemGregorienVirga:
        Carre(x + 8 * s, y + 16 * s, 8 * s);
        Ligne(x + 11 * s, y + 14 * s, x + 11 * s, y + 26 * s);
        break;
    case kItemGregorienDoubleCroche: Carre(x + 8 * s, y + 16 * s, 4 * s); break;
    case kItemGregorienPointee: {
        if (!ombre) {
            // The grey square is only a backdrop. The face colour has to come back before the dot
            // is painted, or the dot would be grey too.
            SetForeColor(kGris);
            Carre(x + 6 * s, y + 16 * s, 8 * s);
            SetForeColor(kFace);
        }
        FRect point;
        // A dot three units wide centred on (12, 16): at scale 1 it covers 10.5 to 13.5 across and
        // 14.5 to 17.5 down.
        FSetRect(&point, x + 12 * s - 1.5f * s, y + 16 * s - 1.5f * s, x + 12 * s + 1.5f * s, y + 16 * s + 1.5f * s);
        FPaintRect(&point);
        break;
    }
    case kItemGregorienDivisio: Ligne(x + largeur / 2, y + 8 * s, x + largeur / 2, y + 20 * s); break;
    case kItemGregorienEpisemaHaut:
        if (!ombre) {
            SetForeColor(kGris);
            Carre(x + 8 * s, y + 16 * s, 8 * s);
            SetForeColor(kFace);
        }
        Ligne(x + 3 * s, y + 8 * s, x + 12 * s, y + 8 * s);
        break;
    case kItemGregorienEpisemaBas:
        if (!ombre) {
            SetForeColor(kGris);
            Carre(x + 8 * s, y + 16 * s, 8 * s);
            SetForeColor(kFace);
        }
        Ligne(x + largeur / 2, y + 21 * s, x + largeur / 2, y + 27 * s);
        break;
    default: break;
    }
}

void RedessineItem(int16_t item)
{
    RedessineBoutonPalette(sDescripteur, item, kItemGregorienCroche, kItemGregorienCommande2, DessineItemGregorien);
}

void RedessineItems(int16_t premier, int16_t dernier)
{
    for (int16_t item = premier; item <= dernier; item++)
        RedessineItem(item);
}

// The hover callback passes a window that is not needed here, since the redraw finds the palette
// through its descriptor.
void ProcItemGregorien(WindowRecord *, int16_t item) { RedessineItem(item); }

// Item hits of the note-value buttons end with no dots and the stem up.
void SansPointTigeHaut(DialogPtr dialogue)
{
    // The choices are set even without a dialog, because this palette can be driven through
    // another one; only the redraw depends on the dialog.
    SetPointeDuree(0);
    SetTypeTigeAspect(kTigeHaut);
    if (dialogue)
        RedessineItems(kItemGregorienCroche, kItemGregorienDivisio);
}

void Valeurs(DialogPtr dialogue)
{
    // The note-value buttons and the divisio are redrawn together, since one choice can release
    // one button and press another.
    if (dialogue)
        RedessineItems(kItemGregorienCroche, kItemGregorienDivisio);
}

void ChoisitSauf(int32_t duree)
{
    // Choosing the value that is already current skips the call to ChoisitDureeNote.
    if (GetDureeChoisie() != duree)
        ChoisitDureeNote(duree);
}

} // namespace

Boolean GetEpisemaHautPalette(void) { return sEpisemaHaut; }
Boolean GetEpisemaBasPalette(void) { return sEpisemaBas; }

void RedessinePaletteGregorien(void)
{
    // Only the redraw of the palette's own items needs it to be open; the palettes that show
    // copies of its items are told in either case.
    if (sDescripteur && sDescripteur->ouverte)
        RedessineItems(kItemGregorienCroche, kItemGregorienBecarre);
    RedessineRaccourcisPalette(kIdPaletteGregorien);
}

void DessineItemGregorien(int16_t item, const Rect *rect, int16_t zoom)
{
    if (!rect || item < kItemGregorienCroche || item > kItemGregorienCommande2 || !qd.thePort)
        return;
    // A zoom of 150 gives s = 1.5, so a point 8 units from the corner lands 12 pixels from it.
    const float s = zoom / 100.0f;
    const bool enfonce = Enfonce(item);
    if (item == kItemGregorienBemol || item == kItemGregorienBecarre) {
        const bool bemol = item == kItemGregorienBemol;
        // A pressed flat moves one unit right and down, from (2, -12) to (3, -11); the natural
        // keeps the same place in both states.
        const float dx = bemol && enfonce ? 3 * s : 2 * s, dy = bemol && enfonce ? -11 * s : -12 * s;
        DessineBoutonGlyphe(bemol ? 98 : 110, enfonce, *rect, (int16_t)kPseudoPoliceMusique, dx, dy,
                            kTailleGlyphe * s);
        return;
    }
    if (item == kItemGregorienCommande1 || item == kItemGregorienCommande2) {
        DessineFondFenetre(rect, item == kItemGregorienCommande1 ? kImageCommande1 : kImageCommande2, false, true);
        return;
    }
    DessineFondDialogue(rect, enfonce);
    float x = rect->left, y = rect->top;
    const float largeur = (float)(rect->right - rect->left);
    // A pressed figure shifts by one scaled unit, and its shadow with it.
    if (enfonce) {
        x += s;
        y += s;
    }
    FPenSize(s, s);
    SetForeColor(enfonce ? kOmbreEnfoncee : kOmbre);
    // The shadow goes first, one unit right and down, so that the figure drawn next covers all but
    // its edge. Swapping the two passes would put the shadow on top.
    Figure(item, x + s, y + s, largeur, s, true);
    SetForeColor(kFace);
    Figure(item, x, y, largeur, s, false);
    // The pen and colour belong to the port, not to this item, so they return to one pixel and
    // black for whatever is drawn next.
    FPenSize(1, 1);
    ForeColor(kNoir);
}

void EnregistrePaletteGregorien(void)
{
    // The descriptor returned here is what the redraws work from, so registration comes before any
    // of them.
    sDescripteur = EnregistrePalette(kIdPaletteGregorien, "Gregorien", 1, 1, 0, 1, 1, InitPaletteGregorien, nullptr,
                                     DisposePaletteGregorien, nullptr, ClicPaletteGregorien, AidePaletteGregorien,
                                     nullptr, nullptr, nullptr, EtatItemPaletteGregorien);
}

void InitPaletteGregorien(DialogPtr dialogue)
{
    if (!dialogue)
        return;
    for (int16_t item = kItemGregorienCroche; item <= kItemGregorienCommande2; item++)
        DefAfficheItemSurvol(dialogue, item, ProcItemGregorien);
}

void DisposePaletteGregorien(DialogPtr) { RedessinePaletteGregorien(); }

void ClicPaletteGregorien(DialogPtr dialogue, int16_t item)
{
    // Read before anything else happens; only the two command items use it, and they do nothing
    // when no window other than a palette is in front.
    const WindowPtr devant = GetFrontNonPaletteWindow();
    // Runs for each click, whatever the item. The entry buttons choose the insertion tool again
    // just after, while the episema toggles and the commands leave the tool reset.
    ReinitialiseOutilEdite();
    switch (item) {
    case kItemGregorienCroche:
        SetOutilEdite(kOutilInsertion);
        ChoisitSauf(kCroche);
        SansPointTigeHaut(dialogue);
        break;
    case kItemGregorienVirga:
        SetOutilEdite(kOutilInsertion);
        ChoisitSauf(kCroche);
        // Done by hand because SansPointTigeHaut would put the stem up, and the downward stem is
        // what sets this item apart from the plain square.
        SetPointeDuree(0);
        SetTypeTigeAspect(kTigeBas);
        Valeurs(dialogue);
        break;
    case kItemGregorienDoubleCroche:
        SetOutilEdite(kOutilInsertion);
        ChoisitDureeNote(kDoubleCroche);
        SansPointTigeHaut(dialogue);
        break;
    case kItemGregorienPointee:
        SetOutilEdite(kOutilInsertion);
        // Changes only the note value: the dots and the stem type stay as they were.
        ChoisitSauf(kNoire);
        Valeurs(dialogue);
        break;
    case kItemGregorienDivisio:
        SetOutilEdite(kOutilInsertion);
        ReinitialisePaletteDuree();
        SetDureeSilence(kTripleCroche);
        SansPointTigeHaut(dialogue);
        break;
    case kItemGregorienEpisemaHaut:
    case kItemGregorienEpisemaBas:
        // An episema changes neither the note value nor the accidental, so only its own button
        // needs redrawing.
        if (item == kItemGregorienEpisemaHaut)
            sEpisemaHaut ^= 1;
        else
            sEpisemaBas ^= 1;
        if (dialogue)
            RedessineItem(item);
        break;
    case kItemGregorienBemol:
    case kItemGregorienBecarre: {
        SetOutilEdite(kOutilInsertion);
        // A flat or natural ends the rest entry: back to the eighth head.
        if (EstPaletteSilenceActive())
            ClicPaletteGregorien(dialogue, kItemGregorienCroche);
        // The accidental is compared only after the nested click has ended rest entry, because the
        // rest is itself held as an accidental value. Clicking the accidental already chosen goes
        // back to kAlterationNaturelle.
        const int16_t code = item == kItemGregorienBemol ? (int16_t)kAlterationBemol : (int16_t)kAlterationBecarre;
        SetAlterationCourante(Alteration() == code ? (int16_t)kAlterationNaturelle : code);
        break;
    }
    case kItemGregorienCommande1:
    case kItemGregorienCommande2:
        if (devant)
            DoMenuCommand(kMenuCommandes, item);
        break;
    default: break;
    }
    RedessineRaccourcisPalette(kIdPaletteGregorien);
}

void AidePaletteGregorien(DialogPtr, int16_t item)
{
    // The help table starts at item 2: item 2 reads entry 0 (163) and item 7 reads entry 5 (289).
    if (item >= kItemGregorienCroche && item <= kItemGregorienCommande2)
        AfficheAideItem(kAides[item - kItemGregorienCroche]);
}

int16_t EtatItemPaletteGregorien(int16_t item)
{
    switch (item) {
    case 0: {
        SDoc *doc = GetFrontDocument();
        // A missing document, score or staff handle counts as "no Gregorian staff"; the search
        // stops at the first one found.
        PartitionHdl p = doc ? doc->partitionCourante : nullptr;
        if (!p || !*p)
            return 0;
        for (int16_t k = 0; k < (*p)->nbPortees; k++) {
            PorteeHdl portee = (*p)->portees[k];
            if (portee && (int32_t)(*portee)->type == kPorteeGregorienne)
                return 1;
        }
        return 0;
    }
    // The states want exact values where the drawing accepts ranges: a quarter with the stem down
    // draws the virga pressed but reports 0 for it.
    case kItemGregorienCroche: return GetDureeChoisie() == kCroche && GetTypeTigeAspect() == kTigeHaut;
    case kItemGregorienVirga: return GetDureeChoisie() == kCroche && GetTypeTigeAspect() == kTigeBas;
    case kItemGregorienDoubleCroche: return GetDureeChoisie() == kDoubleCroche && GetTypeTigeAspect() == kTigeHaut;
    case kItemGregorienPointee: return GetPointeDuree() == 1;
    case kItemGregorienDivisio: return GetDureeChoisie() == kTripleCroche && GetAlterationCourante() == kAlterationSilence;
    case kItemGregorienEpisemaHaut: return sEpisemaHaut;
    case kItemGregorienEpisemaBas: return sEpisemaBas;
    case kItemGregorienBemol: return Alteration() == kAlterationBemol;
    case kItemGregorienBecarre: return Alteration() == kAlterationBecarre;
    default: return 0;
    }
}
