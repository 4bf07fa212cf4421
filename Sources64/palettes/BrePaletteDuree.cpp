// The note-values palette: the value, dots and tuplet of the next note,
// the special modes and the tool toggles, with their buttons and their
// lines in the palette layout file.
#include "BrePaletteDuree.h"
#include "BrePaletteGregorien.h"
#include "BrePalettePointsNolet.h"

#include "Preferences.h"
#include "BreAlertes.h"
#include "BreDocument.h"
#include "BrePaletteAlteration.h"
#include "BrePaletteBarre.h"
#include "BrePaletteEdite.h"
#include "BrePaletteSilence.h"
#include "HitTestElements.h"
#include "BreMenuDurees.h"
#include "BrePaletteApparence.h"
#include "BreBoutonGlyphe.h"
#include "BreItems.h"
#include "BreKeywordText.h"
#include "BrePalettes.h"
#include "BreSouris.h"
#include "Dialogs.h"
#include "Nolets.h"
#include "BreDockSaisie.h"
#include "BrePaletteClef.h"
#include "BrePalettesUser.h"
#include "Portees.h"
#include "QuickDraw.h"
#include "SCLEGRAF.h"
#include "SDESSIN.h"
#include "SPOLMUSI.h"
#include "Shapes.h"

#include <cstdio>
#include <cstring>

namespace {

// Ticks of items 2..10, longa to 64th.
const int32_t kValeurs[9] = {645120, 322560, 161280, 80640, 40320, 20160, 10080, 5040, 2520};

// Help strings (list 1026) of items 11..18.
const int16_t kAides[8] = {136, 137, 138, 252, 253, 248, 279, 279};
// The nine values share help string 45 of list 1026; their names come from list 1076, which
// AidePaletteDuree indexes from 1, so item 2 takes name 1.
enum { kListeAide = 1026, kListeNomsDurees = 1076, kAideValeur = 45 };

DescripteurPalette *sDescripteur = nullptr;
// The chosen item is kept apart from the duration in sValeur. At start-up no item is chosen, yet
// the value is already 40320, a quarter note.
int16_t sChoix = 0;
int32_t sValeur = 40320;
void RedessineItem(int16_t item);
// Starts without dots and with the tuplet off. The record's first byte, 0x23, means 3 notes in the
// time of 2. The dot and tuplet helpers work on this one record, so every change to it goes
// through the palette's own redraw function.
PointsNoletPalette sEtat = {0,
                            0,
                            {0x23, 0x02, 0x00, 0x00, 0x03, 0x00, 0x00, 0x00, 0x00, 0x00},
                            kItemDureeNolet,
                            kItemDureePoint,
                            kItemDureeDoublePoint,
                            RedessineItem,
                            kIdPaletteDuree};
// 0 for none, 1 for item 14, 2 for item 15. A special mode has no duration of its own: ClicValeur
// sets sValeur to 0 along with it.
int32_t sModeSpecial = 0;
uint8_t sBascules[3] = {0, 0, 0}; // items 16, 17, 18

// The duration through a tuplet ratio (p notes in the time of q); a ratio
// with a zero side counts as no tuplet.
int32_t AppliqueRapport(int32_t d, uint8_t rapport)
{
    // With 0x23, p is 3 and q is 2, so a quarter of 40320 becomes 40320 * 2 / 3 = 26880.
    const int32_t p = rapport & 0x0F, q = rapport >> 4;
    if (p == 0 || q == 0)
        return d;
    // The product is formed in 64 bits because SetDureeChoisie takes any 32-bit value. The
    // division truncates: 8 in the low nibble's place of 11, for 40320, gives 29323.
    return (int32_t)((int64_t)d * q / p);
}

// Only an exact match counts. A dotted quarter, 60480, is none of the nine values and answers 0,
// which the callers treat as no item.
int16_t ItemDeDuree(int32_t duree)
{
    for (int16_t i = 0; i < 9; i++)
        if (kValeurs[i] == duree)
            return (int16_t)(kItemDureeLongue + i);
    return 0;
}

DialogPtr Dialogue(void) { return sDescripteur ? GetDialoguePalette(sDescripteur) : nullptr; }

// ChangeChoix can pass item 0 when nothing was or will be chosen. DessineBoutonDuree draws nothing
// for an item outside 2..18.
void RedessineItem(int16_t item)
{
    RedessineBoutonPalette(sDescripteur, item, kItemDureeLongue, kItemDureeBascule18, DessineBoutonDuree);
}

void Notifie(void) { RedessineRaccourcisPalette(kIdPaletteDuree); }

// The mode is cleared before the two redraws because DessineBoutonDuree reads it to decide whether
// a button looks pressed.
void EffaceModeSpecial(void)
{
    if (sModeSpecial == 0)
        return;
    sModeSpecial = 0;
    RedessineItem(kItemDureeSpecial1);
    RedessineItem(kItemDureeSpecial2);
}

void EffaceBascules(void)
{
    for (int16_t i = 0; i < 3; i++)
        if (sBascules[i]) {
            sBascules[i] = 0;
            RedessineItem((int16_t)(kItemDureeBascule16 + i));
        }
}

void SetBascule(int16_t i, uint8_t valeur)
{
    if (sBascules[i] == valeur)
        return;
    sBascules[i] = valeur;
    RedessineItem((int16_t)(kItemDureeBascule16 + i));
}

// Moves only the choice; the caller must set sValeur, the special mode and the toggles to match.
// The new choice is stored before both redraws, so the old button comes out released and the new
// one pressed.
void ChangeChoix(int16_t choix)
{
    const int16_t ancien = sChoix;
    sChoix = choix;
    if (sDescripteur)
        SetChoixPalette(sDescripteur, (uint16_t)choix, true);
    if (ancien != choix) {
        RedessineItem(ancien);
        RedessineItem(choix);
    }
}

// The rests palette receives the count as it stands in sEtat after SetPointeDuree, not the n that
// was asked for, so both palettes hold the same number when the preference couples them.
void SetPointsDuree(int32_t n)
{
    SetPointeDuree(n);
    if (GetPrefCouplePointePalette())
        SetPointsSilence(sEtat.points);
}

// Items 16, 17, 18: exclusive tool toggles that clear the value.
void ClicBascule(int16_t item)
{
    // A toggle stands for a tool and not for a length, so the value, the dots and the special mode
    // all go before the toggles change.
    ChangeChoix(item);
    ReinitialisePaletteSilence();
    sValeur = 0;
    SetPointeDuree(0);
    if (GetPrefCouplePointePalette())
        SetPointsSilence(0);
    EffaceModeSpecial();
    switch (item) {
    case kItemDureeBascule16:
        // The other two toggles are cleared before this one is flipped, so no two are ever on
        // together. GetModeEditionCourant tests them in item order and would otherwise report the
        // first alone.
        SetBascule(1, 0);
        SetBascule(2, 0);
        SetBascule(0, (uint8_t)!sBascules[0]);
        break;
    case kItemDureeBascule17:
        SetBascule(2, 0);
        SetBascule(0, 0);
        SetBascule(1, (uint8_t)!sBascules[1]);
        break;
    default:
        SetBascule(0, 0);
        SetBascule(1, 0);
        SetBascule(2, (uint8_t)!sBascules[2]);
        break;
    }
}

// Items 11, 12, 13 and anything that is not a value.
void ClicOption(int16_t item)
{
    // The chosen value survives a dot or tuplet click. ChoisitDureeNote also comes here with item
    // 0, which matches none of the branches below and so clears just the toggles and the special
    // mode. A dot button clicked while its count is on removes the dots; with two dots on, item 12
    // goes to one.
    EffaceBascules();
    EffaceModeSpecial();
    if (item == kItemDureePoint)
        SetPointsDuree(sEtat.points == 1 ? 0 : 1);
    else if (item == kItemDureeDoublePoint)
        SetPointsDuree(sEtat.points == 2 ? 0 : 2);
    else if (item == kItemDureeNolet) {
        // An answer of 1 opens the tuplet dialogue on the palette's own record and leaves the
        // tuplet on afterwards, even if it was off. Other clicks flip the tuplet and keep the
        // record, so switching it on again brings back the same ratio.
        if (ChoixClicContextuel(true) == 1) {
            DialogueNolet((Nolet *)sEtat.nolet, true);
            sEtat.noletActif = 1;
            if (GetPrefCouplePointePalette())
                SetNoletSilence(sEtat.nolet);
        } else {
            sEtat.noletActif = (uint8_t)!sEtat.noletActif;
            if (GetPrefCouplePointePalette())
                SetNoletSilenceActif(sEtat.noletActif);
        }
        RedessineItem(kItemDureeNolet);
    }
}

// Items 2..10, 14 and 15.
void ClicValeur(int16_t item)
{
    EffaceBascules();
    // Must be read before the rests palette is reset on the next line: the test at the end needs
    // the state from before the click.
    const Boolean silence = EstPaletteSilenceActive();
    ReinitialisePaletteSilence();
    // Dots never carry over from one value to the next, while the tuplet does unless the
    // preference switches it off.
    SetPointeDuree(0);
    if (GetPrefAutoDisableTuplet() && sEtat.noletActif)
        SetTupletActifDuree(false);
    if (GetPrefCouplePointePalette())
        SetPointsSilence(0);
    // A click on the chosen item takes the choice away and leaves no value. Callers that mean to
    // select must therefore check sChoix first, as SetDureeCourante and ChoisitDureeNote do.
    if (item == sChoix) {
        ChangeChoix(0);
        sValeur = 0;
        EffaceModeSpecial();
    } else {
        ChangeChoix(item);
        if (item <= kItemDuree64) {
            // Item 6 gives index 4, hence 40320.
            sValeur = kValeurs[item - kItemDureeLongue];
            EffaceModeSpecial();
        } else {
            sValeur = 0;
            sModeSpecial = item == kItemDureeSpecial1 ? 1 : 2;
            // Both buttons are redrawn, since going from one special mode to the other releases
            // one and presses the other.
            RedessineItem(kItemDureeSpecial1);
            RedessineItem(kItemDureeSpecial2);
        }
    }
    if (silence)
        ReinitialiseSensTete();
}

void ProcItemDuree(WindowRecord *, int16_t item) { RedessineItem(item); }

} // namespace

int32_t GetDureeCourante(void)
{
    // Notes and rests share sValeur; only the tuplet and the dots come from different palettes.
    // The tuplet is applied before the dots: a quarter in a 3:2 tuplet is 26880, and one dot
    // brings it to 40320.
    int32_t d = sValeur;
    const Boolean silence = EstPaletteSilenceActive();
    uint8_t nolet[kTailleNoletPalette];
    if (silence) {
        if (GetNoletSilence(nolet))
            d = AppliqueRapport(d, nolet[0]);
    } else if (sEtat.noletActif) {
        d = AppliqueRapport(d, sEtat.nolet[0]);
    }
    const int32_t points = silence ? GetPointsSilence() : sEtat.points;
    // One dot adds a half, two add a half and a quarter: 40320 becomes 60480 or 70560.
    if (points == 1)
        d = d + d / 2;
    else if (points == 2)
        d = d + d / 4 + d / 2;
    return d;
}

int32_t GetDureeChoisie(void) { return sValeur; }
// Leaves sChoix alone, so the value can differ from the one the pressed button stands for.
void SetDureeChoisie(int32_t duree) { sValeur = duree; }
int32_t GetCodeDureeChoisie(void) { return EstPaletteSilenceActive() ? GetPointsSilence() : sEtat.points; }
int32_t GetPointeDuree(void) { return sEtat.points; }

Boolean GetNolet(uint8_t *nolet)
{
    if (EstPaletteSilenceActive())
        return GetNoletSilence(nolet);
    return GetNoletSiActif(nolet);
}

// A null pointer is accepted, which lets a caller ask whether the tuplet is on without taking the
// record.
Boolean GetNoletSiActif(uint8_t *nolet)
{
    if (!sEtat.noletActif)
        return false;
    if (nolet)
        memcpy(nolet, sEtat.nolet, sizeof sEtat.nolet);
    return true;
}

uint8_t GetTupletActifDuree(void) { return sEtat.noletActif; }

// Copies the record whether or not the tuplet is on, unlike GetNoletSiActif.
void CopieNoletDuree(uint8_t *nolet)
{
    if (nolet)
        memcpy(nolet, sEtat.nolet, sizeof sEtat.nolet);
}

void CopieNoletPalette(EltPortee *element)
{
    if (element)
        memcpy(element->nolet, sEtat.nolet, sizeof element->nolet);
}

int32_t GetModeSpecialDuree(void) { return sModeSpecial; }
uint8_t GetBascule16Duree(void) { return sBascules[0]; }
uint8_t GetBascule17Duree(void) { return sBascules[1]; }
uint8_t GetBascule18Duree(void) { return sBascules[2]; }
Boolean EstChoixDureeSuperieurA1(void) { return sChoix > 1; }
int16_t GetChoixDuree(void) { return sChoix; }

void SetDureeCourante(int32_t duree)
{
    // Comes before the range test, so even a refused duration ends the special mode. The limits
    // are the shortest and longest entries of kValeurs.
    EffaceModeSpecial();
    if (duree < 2520 || duree > 645120)
        return;
    const Boolean silence = EstPaletteSilenceActive();
    // A note repeated with the same duration goes to the rests palette, and so does a new duration
    // while a rest is active. After a quarter note, 40320 asks for a rest; with that rest active,
    // 20160 stays a rest, but sValeur's own duration falls through to the note click below.
    if ((silence && duree != sValeur) || (!silence && duree == sValeur)) {
        SetDureeSilence(duree);
        return;
    }
    const int16_t item = ItemDeDuree(duree);
    // Without this test ClicValeur would take the call as a second click on the chosen item and
    // clear it.
    if (item != sChoix)
        ClicPaletteDuree(Dialogue(), item);
}

void ChoisitDureeNote(int32_t duree)
{
    const int16_t item = ItemDeDuree(duree);
    if (item == 0) {
        if (sChoix != 0)
            ClicPaletteDuree(Dialogue(), 0);
        return;
    }
    if (item != sChoix)
        ClicPaletteDuree(Dialogue(), item);
}

void SetPointeDuree(int32_t n) { ChangePointsPalette(&sEtat, n); }

void SetTupletActifDuree(Boolean actif) { ChangeNoletActifPalette(&sEtat, actif); }

void SetNoletDuree(const uint8_t *nolet) { ChangeNoletPalette(&sEtat, nolet, kIdPaletteAlteration); }

void ReinitialisePaletteDuree(void)
{
    // Clears the value, the choice, the toggles and the special mode but keeps the dots and the
    // tuplet record in sEtat. ClicPaletteDynamiques uses it so that note entry gives way to its
    // own tool.
    DeselectionnePaletteDock(kIdPaletteDuree);
    sValeur = 0;
    EffaceBascules();
    const int16_t ancien = sChoix;
    sChoix = 0;
    if (sDescripteur)
        SetChoixPalette(sDescripteur, 0, true);
    RedessineItem(ancien);
    Notifie();
    EffaceModeSpecial();
}

void DialogueNoletDuree(void)
{
    DialogueNolet((Nolet *)sEtat.nolet, true);
    if (GetPrefCouplePointePalette())
        SetNoletSilence(sEtat.nolet);
}

void DessineBoutonDuree(int16_t item, const Rect *rect, int16_t zoom)
{
    if (!rect || item < kItemDureeLongue || item > kItemDureeBascule18)
        return;
    const float s = zoom / 100.0f;
    const int16_t police = (int16_t)kPseudoPoliceMusique;
    if (item <= kItemDuree64) {
        static const uint8_t kGlyphes[9] = {221, 87, 119, 104, 113, 101, 120, 114, 198};
        const Boolean choisi = item == sChoix;
        // The two shortest values, items 9 and 10, sit 2 units lower or higher than the rest
        // through their own vertical offset.
        const float dy = item >= 9 ? -4 : -6;
        const float w = DessineBoutonGlyphe(kGlyphes[item - kItemDureeLongue], choisi, *rect, police, 2 * s, dy * s,
                                            54 * s);
        if (item == kItemDureeLongue) {
            // The longa's stem, right of its head.
            const int16_t largeur = (int16_t)(rect->right - rect->left);
            // The glyph is centred, so its right edge is the left margin plus its width. In a
            // rectangle 30 wide at 0, a head 12 wide puts the stem at 9 + 12 = 21, or 22 when
            // pressed.
            const int16_t x = (int16_t)(rect->left + (largeur - (int16_t)w) / 2 + (int16_t)w + (choisi ? 1 : 0));
            PenSize((int16_t)s, (int16_t)s);
            _MoveTo(x, (int16_t)(rect->bottom - (int16_t)(10 * s)));
            _LineTo(x, (int16_t)(rect->bottom - (int16_t)(26 * s)));
            PenNormal();
        }
        return;
    }
    switch (item) {
    case kItemDureeNolet: DessineNoletPalette(&sEtat, rect, police, s); break;
    case kItemDureePoint: DessineBoutonGlyphe(46, sEtat.points == 1, *rect, police, 3 * s, -12 * s, 64 * s); break;
    case kItemDureeDoublePoint:
        DessineBoutonGlyphe(kCodeBoutonDoublePoint, sEtat.points == 2, *rect, police, 0, -12 * s, 64 * s);
        break;
    case kItemDureeSpecial1:
        DessineBoutonGlyphe(kCodeBoutonImage + 249, sModeSpecial == 1, *rect, police, 4 * s, 4 * s, 54 * s);
        break;
    case kItemDureeSpecial2:
        DessineBoutonGlyphe(kCodeBoutonImage + 251, sModeSpecial == 2, *rect, police, 2 * s, 4 * s, 54 * s);
        break;
    case kItemDureeBascule16:
        DessineBoutonGlyphe(212, sBascules[0], *rect, police, 2 * s, -6 * s, 54 * s);
        break;
    case kItemDureeBascule17:
        DessineBoutonGlyphe(kCodeBoutonImage + 255, sBascules[1], *rect, police, 2 * s, 0, 54 * s);
        break;
    default: DessineBoutonGlyphe(kCodeBoutonImage + 274, sBascules[2], *rect, police, 2 * s, 0, 54 * s); break;
    }
}

void EnregistrePaletteDuree(void)
{
    sDescripteur = EnregistrePalette(kIdPaletteDuree, "Duree", 1, 1, 0, 1, 1, InitPaletteDuree, nullptr, nullptr,
                                     nullptr, ClicPaletteDuree, AidePaletteDuree, SauvePaletteDuree,
                                     LitClePaletteDuree, EstChoixDureeActif, EtatItemPaletteDuree);
}

void InitPaletteDuree(DialogPtr dialogue)
{
    if (!dialogue)
        return;
    for (int16_t item = kItemDureeLongue; item <= kItemDureeBascule18; item++)
        DefAfficheItemSurvol(dialogue, item, ProcItemDuree);
}

void ClicPaletteDuree(DialogPtr, int16_t item)
{
    // Runs first because GetModeEditionCourant looks at the edit tool and the other palettes
    // before the special modes and toggles set here. The selection tool is the one that stays. The
    // dialogue is not used, so calls made from code may pass null.
    ReinitialiseOutilEdite();
    if (item >= kItemDureeBascule16 && item <= kItemDureeBascule18)
        ClicBascule(item);
    else if ((item >= kItemDureeLongue && item <= kItemDuree64) || item == kItemDureeSpecial1 ||
             item == kItemDureeSpecial2)
        ClicValeur(item);
    else
        ClicOption(item);
    Notifie();
    RedessinePaletteGregorien();
}

void AidePaletteDuree(DialogPtr, int16_t item)
{
    if (item >= kItemDureeNolet && item <= kItemDureeBascule18) {
        AfficheAideItem(kAides[item - kItemDureeNolet]);
    } else if (item >= kItemDureeLongue && item <= kItemDuree64) {
        char texte[512];
        snprintf(texte, sizeof texte, "%s : %s", GetIndChaineUTF(kListeNomsDurees, (int16_t)(item - 1)),
                 GetIndChaineUTF(kListeAide, kAideValeur));
        SetTexteAide(texte);
    }
}

void SauvePaletteDuree(void)
{
    WriteCfgShort("DureeNote", sChoix);
    WriteCfgShort("Pointe", (int16_t)sEtat.points);
}

Boolean LitClePaletteDuree(const char *cle)
{
    if (!cle)
        return false;
    if (strcmp(cle, "DureeNote") == 0) {
        const int16_t item = ReadCfgShort();
        // Cleared first so that a saved item other than 14 or 15 leaves no special mode behind.
        // Item 6 restores 40320; a saved toggle or 0 restores no value.
        sModeSpecial = 0;
        if (item >= kItemDureeLongue && item <= kItemDuree64)
            sValeur = kValeurs[item - kItemDureeLongue];
        else if (item == kItemDureeSpecial1 || item == kItemDureeSpecial2) {
            sValeur = 0;
            sModeSpecial = item == kItemDureeSpecial1 ? 1 : 2;
        } else
            sValeur = 0;
    } else if (strcmp(cle, "Pointe") == 0) {
        const int16_t n = ReadCfgShort();
        // Anything but 0, 1 or 2 counts as no dots.
        sEtat.points = n >= 0 && n <= 2 ? n : 0;
    } else {
        return false;
    }
    return true;
}

Boolean EstChoixDureeActif(void) { return sChoix > 0; }

int16_t EtatItemPaletteDuree(int16_t item)
{
    if ((item >= kItemDureeLongue && item <= kItemDuree64) || item == kItemDureeSpecial1 || item == kItemDureeSpecial2)
        return item == sChoix ? 1 : 0;
    // A negative answer means the item is neither a dot nor the tuplet button, and the toggles are
    // tried next.
    const int16_t etat = EtatItemPointsNolet(&sEtat, item);
    if (etat >= 0)
        return etat;
    switch (item) {
    case kItemDureeBascule16:
    case kItemDureeBascule17:
    case kItemDureeBascule18: return sBascules[item - kItemDureeBascule16];
    default: return 0;
    }
}
