// Themed item faces over the appearance layer. The controls created here
// (panes, progress bars) take the place of the dialog item they decorate
// and are disposed of with the dialog. Main thread only.
#include "BreUserPanes.h"

#include "BreAlertes.h"
#include "BreDivers.h"
#include "BreItems.h"
#include "BreNomsNotes.h"
#include "BreRessources.h"
#include "BrePalettes.h"
#include "BreDocument.h"
#include "Menus.h"
#include "TeloTypes.h"
#include "Windows.h"
#include "BreFieldCodecs.h"
#include "Preferences.h"
#include "SIMAGES.h"

#include "CompatAccessors.h"
#include "ControlData.h"
#include "DialogPlacement.h"
#include "ExtendedTE.h"
#include "Icons.h"
#include "QuickDraw.h"
#include "StringObjects.h"
#include "TextConversion.h"
#include "TextState.h"

#include <cctype>
#include <cstring>

// Application string labelling the item buttons.
static const int16_t kChaineLibelleItem = 12;
// Features of the group panes.
static const uint32_t kFonctionsUserPane = 34;
// Icon-button backgrounds under the mouse.
static const int16_t kIconeBoutonAllume = 132, kIconeBoutonEteint = 131;
static const uint16_t kGenreBoutonIcone = 8, kGenreBoutonBiseau = 9;

static uint16_t AdornementSurvol(void) { return DessinSousSouris() ? kThemeAdornmentUnderMouse : 0; }

// The theme font and button kind of a size code; false for a code without
// a button.
static Boolean GenreTaille(int16_t taille, uint16_t *police, uint16_t *genre)
{
    // With an unknown size code neither output is written, so a caller must test the answer before
    // reading them.
    switch (taille) {
    case kBoutonNormal: *police = kThemePushButtonFont; *genre = kThemePushButton; return true;
    case kBoutonPetit: *police = 108; *genre = kThemePushButtonSmall; return true;
    case kBoutonMini: *police = 109; *genre = kThemePushButtonMini; return true;
    default: return false;
    }
}

void DessineLibelleBouton(const Rect *rect, uint16_t genre, const ThemeButtonDrawInfo *info, void *chaine,
                          int16_t profondeur, Boolean couleur)
{
    (void)profondeur;
    (void)couleur;
    if (!rect || !chaine)
        return;
    const uint16_t police = genre == kThemePushButton ? kThemePushButtonFont : 108;
    UseThemeFont(police, 0);
    TeloFontInfo f;
    GetFontInfo(&f);
    Rect r = *rect;
    // Centres the line vertically: a button 20 high with ascent 11 and descent 3 gives (20 - 14) /
    // 2 = 3, leaving a box 14 high. Half pixels are cut off, so a height of 21 also gives 3. When
    // the text is taller than the button the margin is negative and the box grows beyond it
    // instead.
    const int16_t marge = (int16_t)(((float)(r.bottom - r.top) - (f.ascent + f.descent)) / 2.0f);
    r.top = (int16_t)(r.top + marge);
    r.bottom = (int16_t)(r.bottom - marge);
    DrawThemeTextBox((CFStringRef)chaine, police, info ? info->state : (uint32_t)kThemeStateActive, false, &r, teJustCenter);
}

void DessineBoutonTexte(DialogPtr dialogue, const Rect *rect, const char *texte, Boolean enfonce, Boolean inactif,
                        int16_t taille)
{
    (void)dialogue;
    uint16_t police, genre;
    // This test also keeps the font and kind from being read unset, since GenreTaille fills them
    // only when it answers true.
    if (!rect || !GenreTaille(taille, &police, &genre))
        return;
    ThemeButtonDrawInfo info;
    info.state = inactif ? kThemeStateInactive : enfonce ? kThemeStatePressed : kThemeStateActive;
    info.value = inactif ? kThemeButtonOff : kThemeButtonOn;
    info.adornment = AdornementSurvol();
    CFStringRef chaine = CarboniseCreateCFStringFromUTF(texte ? texte : "");
    if (!chaine) {
        Collapse("CFStringCreateWithCString error");
        return;
    }
    UseThemeFont(police, 0);
    DrawThemeButton(rect, genre, &info, nullptr, nullptr, DessineLibelleBouton, (void *)chaine);
    // The string must outlive DrawThemeButton, which is given it as the data of the label
    // procedure; it is released once the drawing is done.
    CFRelease(chaine);
}

void DessineTexteItemAvecLibelle(DialogPtr dialogue, int16_t item, Boolean enfonce, int16_t taille)
{
    Rect r;
    GetRectItem(dialogue, item, &r);
    // The enabled state is read at each drawing, so a disabled item shows as inactive at its next
    // redraw without its procedure being installed again.
    const Boolean inactif = !EstItemActif(dialogue, item);
    DessineBoutonTexte(dialogue, &r, GetChaineApp(kChaineLibelleItem), enfonce, inactif, taille);
}

// An item procedure receives only the dialog and the item, with no room for a size, hence one
// small procedure per size code, chosen by InstalleDessinItemType.
void DessineItemBoutonNormal(DialogPtr dialogue, int16_t item)
{
    DessineTexteItemAvecLibelle(dialogue, item, false, kBoutonNormal);
}
void DessineItemBoutonPetit(DialogPtr dialogue, int16_t item)
{
    DessineTexteItemAvecLibelle(dialogue, item, false, kBoutonPetit);
}
void DessineItemBoutonMini(DialogPtr dialogue, int16_t item)
{
    DessineTexteItemAvecLibelle(dialogue, item, false, kBoutonMini);
}

void InstalleDessinItemType(DialogPtr dialogue, int16_t item, int16_t style)
{
    switch (style) {
    case kBoutonNormal: DefAfficheItemSurvol(dialogue, item, DessineItemBoutonNormal); break;
    case kBoutonPetit: DefAfficheItemSurvol(dialogue, item, DessineItemBoutonPetit); break;
    case kBoutonMini: DefAfficheItemSurvol(dialogue, item, DessineItemBoutonMini); break;
    default: break;
    }
}

// Panes and backgrounds -----------------------------------------------------------

// The item's rectangle in the window's coordinates (mirrored for a
// right-to-left layout).
static Rect RectFenetreItem(DialogPtr dialogue, int16_t item)
{
    Rect r;
    GetRectItem(dialogue, item, &r);
    TeloMirrorRectInWindow(&r, dialogue);
    return r;
}

void DessineCadreGroupe(ControlHandle controle, int16_t partie)
{
    (void)partie;
    if (!controle)
        return;
    Rect r;
    GetControlBounds(controle, &r);
    // The frame is drawn two pixels inside the pane's bounds on each side.
    InsetRect(&r, 2, 2);
    DrawThemePrimaryGroup(&r, CarboniseIsControlActive(controle) ? kThemeStateActive : kThemeStateInactive);
}

void InstalleUserPane(DialogPtr dialogue, int16_t item)
{
    if (!dialogue)
        return;
    const Rect r = RectFenetreItem(dialogue, item);
    ControlHandle pane = nullptr;
    // On failure the dialog item is left as it was, since nothing has been put in its place yet.
    if (CreateUserPaneControl(dialogue, &r, kFonctionsUserPane, &pane) != noErr || !pane)
        return;
    // SetControlData takes the address and size of the data, so the procedure pointer goes through
    // a variable rather than being passed itself.
    const ControlUserPaneDrawProcPtr dessin = DessineCadreGroupe;
    SetControlData(pane, 0, kControlDrawProcTag, (Size)sizeof dessin, &dessin);
    CarboniseSetNewControl(dialogue, item, pane);
    ShowControl(pane);
}

void DessineFondBoutonIcone(const Rect *rect, Boolean allume)
{
    if (!rect)
        return;
    if (DessinSousSouris()) {
        // The icon is fetched and disposed of at each drawing. When it can't be loaded nothing is
        // drawn, because the return below applies either way and the themed button is not used as
        // a substitute.
        CIconHandle icone = GetCIcon(allume ? kIconeBoutonAllume : kIconeBoutonEteint);
        if (icone) {
            PlotCIcon(rect, icone);
            DisposCIcon(icone);
        }
        return;
    }
    ThemeButtonDrawInfo info;
    info.state = allume ? kThemeStatePressed : kThemeStateActive;
    info.value = allume ? kThemeButtonOn : kThemeButtonOff;
    // No hover adornment is needed: this branch is reached only when the drawing is not under the
    // mouse.
    info.adornment = 0;
    DrawThemeButton(rect, kGenreBoutonIcone, &info, nullptr, nullptr, nullptr, nullptr);
}

void DessineBoutonBiseauImage(const Rect *rect, int16_t image, Boolean enfonce, Boolean actif)
{
    if (!rect)
        return;
    ThemeButtonDrawInfo info;
    info.state = !actif ? kThemeStateInactive : enfonce ? kThemeStatePressed : kThemeStateActive;
    // An inactive button is never shown as on: pressed and inactive together give the inactive
    // state with the value off.
    info.value = actif && enfonce ? kThemeButtonOn : kThemeButtonOff;
    info.adornment = AdornementSurvol();
    DrawThemeButton(rect, kGenreBoutonBiseau, &info, nullptr, nullptr, nullptr, nullptr);
    // Drawn after the bevel so that the image lies on top of it; a number of 0 or less leaves the
    // bevel plain.
    if (image > 0)
        DessineImageId(rect, image, true);
}

// Progress bars ----------------------------------------------------------------

static ControlHandle ControleDe(DialogPtr dialogue, int16_t item)
{
    ControlHandle c = nullptr;
    // Answers null both for a null dialog and for an item that has no control, which lets the
    // progress functions below be called on such items without effect.
    if (!dialogue || GetDialogItemAsControl(dialogue, item, &c) != noErr)
        return nullptr;
    return c;
}

ControlHandle CreeBarreProgression(DialogPtr dialogue, int16_t item)
{
    if (!dialogue)
        return nullptr;
    const Rect r = RectFenetreItem(dialogue, item);
    ControlHandle barre = nullptr;
    // The bar starts with its value, minimum and maximum all 0, so SetMaxProgression must give it
    // a range before a value can show any progress.
    if (CreateProgressBarControl(dialogue, &r, 0, 0, 0, false, &barre) != noErr || !barre)
        return nullptr;
    CarboniseSetNewControl(dialogue, item, barre);
    ShowControl(barre);
    return barre;
}

void SetMaxProgression(DialogPtr dialogue, int16_t item, int32_t maximum)
{
    if (ControlHandle c = ControleDe(dialogue, item))
        SetControl32BitMaximum(c, maximum);
}

void SetValeurProgression(DialogPtr dialogue, int16_t item, int32_t valeur)
{
    if (ControlHandle c = ControleDe(dialogue, item))
        SetControl32BitValue(c, valeur);
    // The dialog's controls are idled at every new value, even when this item has no bar, so a
    // long task that only reports its progress still gives them time.
    if (dialogue)
        IdleControls(dialogue);
}

void DisposeBarreProgression(DialogPtr dialogue, int16_t item)
{
    if (ControlHandle c = ControleDe(dialogue, item)) {
        DisposeControl(c);
        // The control is gone, so the item must forget it; otherwise closing the dialog, or a
        // later call here, would still find the disposed handle.
        if (DialogItem *e = TeloGetDialogItem(dialogue, item))
            e->itemHandle = nullptr;
    }
}

// Note and key texts -------------------------------------------------------------

// Room for a note name with its accidental and octave, in UTF-8.
static const size_t kTailleNomNote = 64;

// The caller's buffer comes without a size: a converted name can take up to 3 * 64 = 192 bytes,
// its final zero included.
void NomNoteEtiquette(Boolean latins, int16_t hauteur, uint8_t alteration, Boolean octave, char *texte)
{
    static const char *const kSilences[] = {"Rest", "Ghost Rest", "Repeat", "RepeatTwoBars", "RepeatFourBars"};
    if (!texte)
        return;
    // Pitch -1 gives index 0, "Rest", and -5 gives index 4, "RepeatFourBars". A pitch of -6 or
    // lower is formatted like a note.
    if (hauteur < 0 && hauteur >= -5) {
        strcpy(texte, kSilences[-hauteur - 1]);
        return;
    }
    const uint8_t avant = Prefs.NoteAmericaine;
    const uint8_t voulu = latins ? 0 : 1;
    // The names are built from a global preference, so it is switched for the length of one call.
    // With the preference at 1 and latin names asked, 0 is written and the names are rebuilt, then
    // both are put back after the formatting. When the setting already matches, neither rebuild is
    // made.
    const Boolean change = voulu != avant;
    if (change) {
        Prefs.NoteAmericaine = voulu;
        InitNomsNotes();
    }
    char nom[kTailleNomNote] = {0};
    FormateNomNote(hauteur, alteration, octave ? -1 : -99, nom);
    nom[kTailleNomNote - 1] = 0;
    if (change) {
        // Rebuilding the names matters as much as restoring the preference: without it the rest of
        // the program would go on using the names of the other setting.
        Prefs.NoteAmericaine = avant;
        InitNomsNotes();
    }
    // Each Mac Roman byte takes at most three bytes of UTF-8.
    char utf[3 * kTailleNomNote];
    strcpy(utf, nom);
    MacRomanVersUTF8(utf, (int32_t)sizeof utf);
    strcpy(texte, utf);
}

void LitNomTonalite(const char *nom, TonaliteNommee *t)
{
    // These defaults are the answer for a null, empty or unknown name: tonic 0 is C, with no
    // accidental, and mode 1 is major.
    memset(t, 0, sizeof *t);
    t->mode = 1;
    static const char kLettres[] = "CDEFGAB";
    // The test for an empty name is needed because strchr also finds the closing zero of its
    // string: an empty name would otherwise match at index 7, past the last letter.
    const char *lettre = nom && *nom ? strchr(kLettres, toupper((unsigned char)nom[0])) : nullptr;
    if (lettre) {
        // The tonic is the letter's place in "CDEFGAB". "F#" gives 3 with a sharp; "bbm" gives 6
        // from its first b, a flat from the second, then mode 0, minor.
        t->tonique = (uint8_t)(lettre - kLettres);
        const char *p = nom + 1;
        if (*p == '#') {
            t->alterationTonique = kAlterationDiese;
            p++;
        } else if (*p == 'b' || *p == 'B') {
            t->alterationTonique = kAlterationBemol;
            p++;
        }
        if (*p == 'm' || *p == 'M')
            t->mode = 0;
    }
    // Called last, once the tonic, accidental and mode are settled, and also for the C major
    // default, so the record is completed on every path.
    CalculeGammeTonalite(t);
}
