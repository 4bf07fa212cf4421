// The rests palette: the value, tuplet and dots of the next rest, and its
// buttons. Its choice lives for the run and is not kept in the layout.
#include "BrePaletteSilence.h"
#include "BrePaletteGregorien.h"
#include "BrePalettePointsNolet.h"

#include "Preferences.h"
#include "BrePaletteApparence.h"
#include "BreBoutonGlyphe.h"
#include "BreItems.h"
#include "BrePaletteAlteration.h"
#include "BrePaletteDuree.h"
#include "BrePaletteEdite.h"
#include "BrePalettes.h"
#include "BreSouris.h"
#include "BreMenuDurees.h"
#include "Nolets.h"
#include "BreDockSaisie.h"
#include "BrePaletteClef.h"
#include "BrePalettesUser.h"
#include "QuickDraw.h"
#include "SDESSIN.h"
#include "SPOLMUSI.h"
#include "Shapes.h"

#include <cstring>

namespace {

// Ticks of items 2..9, breve to 64th.
const int32_t kValeurs[8] = {322560, 161280, 80640, 40320, 20160, 10080, 5040, 2520};
// Keeps one chosen rest value in sChoix and the dots and tuplet in sEtat, and passes changes on to
// the note-values palette. A click enters through ClicPaletteSilence, which changes the state,
// redraws the buttons concerned, then refreshes the shortcuts and the Gregorian palette. Drawing
// and the item states read the same two variables, so these must be set before a redraw.
// EnregistrePaletteSilence fills sDescripteur; until then several functions test it for null.
enum { kAideValeur = 48, kAideNolet = 136 };

DescripteurPalette *sDescripteur = nullptr;
int16_t sChoix = 0;
void RedessineItem(int16_t item);
// RedessineItem is declared ahead because this initialiser stores its address, the callback
// through which the shared dots and tuplet functions redraw this palette's buttons.
PointsNoletPalette sEtat = {0,
                            0,
                            {0x23, 0x02, 0x00, 0x00, 0x03, 0x00, 0x00, 0x00, 0x00, 0x00},
                            kItemSilenceNolet,
                            kItemSilencePoint,
                            kItemSilenceDoublePoint,
                            RedessineItem,
                            kIdPaletteSilence};

DialogPtr Dialogue(void) { return sDescripteur ? GetDialoguePalette(sDescripteur) : nullptr; }

void RedessineItem(int16_t item)
{
    RedessineBoutonPalette(sDescripteur, item, kItemSilenceBreve, kItemSilenceDoublePoint, DessineItemSilence);
}

void Notifie(void) { RedessineRaccourcisPalette(kIdPaletteSilence); }

// sChoix changes before either redraw, since DessineItemSilence compares the item with it: the old
// button then comes out released and the new one pressed.
void ChangeChoix(int16_t choix)
{
    const int16_t ancien = sChoix;
    sChoix = choix;
    if (sDescripteur)
        SetChoixPalette(sDescripteur, (uint16_t)choix, false);
    RedessineItem(ancien);
    RedessineItem(choix);
}

void ProcItemSilence(WindowRecord *, int16_t item) { RedessineItem(item); }

void ClicValeur(int16_t item)
{
    // Read before the resets below, which could change the answer; it decides at the end whether
    // the head direction is reset.
    const Boolean duree = EstChoixDureeSuperieurA1();
    ReinitialisePaletteDuree();
    if (GetPrefAutoDisableTuplet())
        ChangeNoletActifPalette(&sEtat, false);
    SetPointsSilence(0);
    if (GetPrefCouplePointePalette())
        SetPointeDuree(0);
    // A second click on the chosen value releases it and sets the shared duration to 0.
    if (item == sChoix) {
        ChangeChoix(0);
        SetDureeChoisie(0);
    } else {
        ChangeChoix(item);
        // Items start at 2 and the table at 0: item 4 reads kValeurs[2], 80640 ticks.
        SetDureeChoisie(kValeurs[item - kItemSilenceBreve]);
    }
    if (duree)
        ReinitialiseSensTete();
}

// False when the clicked item ends the click on its own.
Boolean ClicNolet(void)
{
    const Boolean couple = GetPrefCouplePointePalette();
    if (ChoixClicContextuel(true) == 1) {
        DialogueNolet((Nolet *)sEtat.nolet, true);
        // Set directly, because ChangeNoletActifPalette returns early when the tuplet is already
        // on, and the dialogue may have changed the figure the button shows.
        sEtat.noletActif = 1;
        RedessineItem(kItemSilenceNolet);
        if (!couple) {
            // This path does its own refresh and returns false, so that ClicPaletteSilence doesn't
            // repeat it.
            Notifie();
            RedessinePaletteGregorien();
            return false;
        }
        SetNoletDuree(sEtat.nolet);
        SetTupletActifDuree(true);
    } else {
        sEtat.noletActif = (uint8_t)!sEtat.noletActif;
        RedessineItem(kItemSilenceNolet);
        if (couple)
            SetTupletActifDuree(sEtat.noletActif);
    }
    return true;
}

} // namespace

// Choices are 0 or 2 to 9, so above 1 means that a value is chosen.
Boolean EstPaletteSilenceActive(void) { return sDescripteur && sChoix > 1; }

int32_t GetPointsSilence(void) { return sEtat.points; }

Boolean GetNoletSilence(uint8_t *nolet)
{
    // Either half of the first byte being zero counts as no tuplet, even with the flag on. A
    // caller may pass null to ask without copying.
    if (!sEtat.noletActif || (sEtat.nolet[0] & 0x0F) == 0 || (sEtat.nolet[0] >> 4) == 0)
        return false;
    if (nolet)
        memcpy(nolet, sEtat.nolet, sizeof sEtat.nolet);
    return true;
}

void SetNoletSilenceActif(Boolean actif) { ChangeNoletActifPalette(&sEtat, actif); }

void SetNoletSilence(const uint8_t *nolet) { ChangeNoletPalette(&sEtat, nolet, kIdPaletteAlteration); }

void SetPointsSilence(int16_t n) { ChangePointsPalette(&sEtat, n); }

// Drops the chosen value but keeps the dots and the tuplet. The old item is saved first so that
// its button can be redrawn released.
void ReinitialisePaletteSilence(void)
{
    DeselectionnePaletteDock(kIdPaletteSilence);
    const int16_t ancien = sChoix;
    sChoix = 0;
    if (sDescripteur)
        SetChoixPalette(sDescripteur, 0, true);
    RedessineItem(ancien);
    Notifie();
    // The rest setting of the alteration palette goes with the choice; any other alteration is
    // left as it is.
    if (GetAlterationCourante() == kAlterationSilence)
        SetAlterationCourante(kAlterationNaturelle);
}

void SetDureeSilence(int32_t duree)
{
    int16_t item = 0;
    for (int16_t i = 0; i < 8; i++)
        if (kValeurs[i] == duree)
            item = (int16_t)(kItemSilenceBreve + i);
    // The test matters because a click on the value already chosen would release it. A duration
    // outside the table gives item 0, which fits no branch of the click handler, so the choice
    // stays.
    if (item != sChoix)
        ClicPaletteSilence(Dialogue(), item);
}

int16_t GetChoixSilence(void) { return sChoix; }

void DessineItemSilence(int16_t item, const Rect *rect, int16_t zoom)
{
    if (!rect || item < kItemSilenceBreve || item > kItemSilenceDoublePoint || !qd.thePort)
        return;
    const float z = zoom / 100.0f;
    const int16_t police = (int16_t)kPseudoPoliceMusique;
    PenSize((int16_t)z, (int16_t)z);
    if (item <= kItemSilence64) {
        struct Bouton {
            uint16_t code;
            float dx, dy;
        };
        // Breve, whole and half rests are pictograms; the others glyphs.
        static const Bouton kBoutons[8] = {{kCodeBoutonImage + 256, 0, 0}, {kCodeBoutonImage + 257, 0, 0},
                                           {kCodeBoutonImage + 394, 0, 0}, {206, 2, -14},
                                           {228, 2, -16},                  {197, 2, -14},
                                           {168, 2, -10},                  {244, 2, -10}};
        const Bouton &b = kBoutons[item - kItemSilenceBreve];
        const Boolean choisi = item == sChoix;
        float dx = b.dx * z, dy = b.dy * z;
        // Pictograms ignore the table's offsets and shift by whole pixels when pressed: at zoom
        // 200, z is 2 and the image moves 2 right and 2 down.
        if (b.code >= kCodeBoutonImage)
            dx = dy = choisi ? (float)(int32_t)z : 0;
        DessineBoutonGlyphe(b.code, choisi, *rect, police, dx, dy, 54 * z);
    } else if (item == kItemSilenceNolet) {
        DessineNoletPalette(&sEtat, rect, police, z);
    } else if (item == kItemSilencePoint) {
        DessineBoutonGlyphe(46, sEtat.points == 1, *rect, police, 0, -12 * z, 64 * z);
    } else {
        DessineBoutonGlyphe(kCodeBoutonDoublePoint, sEtat.points == 2, *rect, police, -z, -12 * z, 64 * z);
    }
    PenNormal();
}

void EnregistrePaletteSilence(void)
{
    sDescripteur = EnregistrePalette(kIdPaletteSilence, "Silence", 1, 1, 0, 1, 1, InitPaletteSilence, nullptr,
                                     nullptr, nullptr, ClicPaletteSilence, AidePaletteSilence, nullptr, nullptr,
                                     EstChoixSilenceActif, EtatItemPaletteSilence);
}

void InitPaletteSilence(DialogPtr dialogue)
{
    if (!dialogue)
        return;
    for (int16_t item = kItemSilenceBreve; item <= kItemSilenceDoublePoint; item++)
        DefAfficheItemSurvol(dialogue, item, ProcItemSilence);
}

void ClicPaletteSilence(DialogPtr, int16_t item)
{
    ReinitialiseOutilEdite();
    if (item >= kItemSilenceBreve && item <= kItemSilence64) {
        ClicValeur(item);
    } else if (item == kItemSilenceNolet) {
        if (!ClicNolet())
            return;
    } else if (item == kItemSilencePoint || item == kItemSilenceDoublePoint) {
        const int16_t n = item == kItemSilencePoint ? 1 : 2;
        // One and two dots exclude each other, and a repeated click clears them: with 1 dot, the
        // double-dot item gives 2, and again gives 0.
        SetPointsSilence(sEtat.points == n ? 0 : n);
        RedessineItem(kItemSilencePoint);
        RedessineItem(kItemSilenceDoublePoint);
        if (GetPrefCouplePointePalette())
            SetPointeDuree(sEtat.points);
    }
    Notifie();
    RedessinePaletteGregorien();
}

void AidePaletteSilence(DialogPtr, int16_t item)
{
    // Help numbers run on from 136 for the tuplet and dots, so item 12 shows 138; the values share
    // 48.
    if (item >= kItemSilenceNolet && item <= kItemSilenceDoublePoint)
        AfficheAideItem((int16_t)(kAideNolet + item - kItemSilenceNolet));
    else
        AfficheAideItem(kAideValeur);
}

Boolean EstChoixSilenceActif(void) { return sChoix > 0; }

int16_t EtatItemPaletteSilence(int16_t item)
{
    if (item >= kItemSilenceBreve && item <= kItemSilence64)
        return item == sChoix ? 1 : 0;
    // The shared function answers -1 for items it doesn't know, turned here into 0, not pressed.
    const int16_t etat = EtatItemPointsNolet(&sEtat, item);
    return etat >= 0 ? etat : 0;
}
