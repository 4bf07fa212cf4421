// The preferences dialog (see BreDialoguePreferences.h): the page table and
// filter, the run, and the pages of plain settings. The Themes and
// Interface pages edit the theme setup (BreThemeSetup.h), the Paths page
// lives in BrePagePaths.cpp.
#include "BreDialoguePreferences.h"
#include "AccordsPortee.h"
#include "BreDialoguePreferencesPages.h"
#include "BreInfos.h"

#include "Annulation.h"
#include "Appearance.h"
#include "BackingScale.h"
#include "BreCurseurs.h"
#include "BreDialogue.h"
#include "BreDialoguesFichiers.h"
#include "BreDocument.h"
#include "BrePreferences.h"
#include "BreFenetre.h"
#include "BreGrilleCouleurs.h"
#include "ColorPicker.h"
#include "BreItems.h"
#include "BreListes.h"
#include "BreListesClavier.h"
#include "BreMenus.h"
#include "BreNomsNotes.h"
#include "BrePagePaths.h"
#include "BrePlacementMarques.h"
#include "BrePalettes.h"
#include "BrePlayKit.h"
#include "BrePotard.h"
#include "BreRessources.h"
#include "BreFieldCodecs.h"
#include "BreStylesPref.h"
#include "BreMenusPopup.h"
#include "SASSINST.h"
#include "DialoguesSorties.h"
#include "SIMAGES.h"
#include "SINSTRUM.h"
#include "StringResources.h"
#include "BreLangue.h"
#include "BreThemeSetup.h"
#include "BreToken.h"
#include "ColorCursors.h"
#include "ColorManager.h"
#include "DrawText.h"
#include "Folders.h"
#include "QuickDraw.h"
#include "QuickDrawText.h"
#include "Shapes.h"
#include "SDESSIN.h"
#include "DialoguesOnglets.h"
#include "BreMail.h"
#include "InfosDocument.h"
#include "Memory.h"
#include "Preferences.h"
#include "SVUEPAGESuivi.h"
#include "ThemeLoad.h"
#include "ThemeSelect.h"
#include "ThemeState.h"
#include "WindowSettings.h"
#include "SENTETES.h"
#include "BreAscenseurs.h"
#include "BreRotatif.h"
#include "BreAccordsGuitare.h"
#include "Portees.h"
#include "BREPOBJ.h"
#include "Resources.h"
#include "SSELECT.h"
#include "SVUEPAGE.h"
#include "TextState.h"
#include "MouseKeys.h"

#include <dirent.h>
#include <time.h>
#include <initializer_list>
#include <sys/stat.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <strings.h>

// Loads, edits and stores the preferences page by page for the tabbed dialog run by
// DialoguePreferences, which copies the settings first and then either applies the result or puts
// the copies back. For each page the runner calls FiltrePage, OuvrePagePreferences,
// ClicPagePreferences and FermePagePreferences; the tables kCases and kNombres carry the plain
// check boxes and numbers between items and Prefs, and a function per page handles the rest. Some
// edits reach Prefs, ReglagesThemeCourant or the screen at the click, others wait in statics or in
// the items until the page closes with OK. Cancelling therefore has to restore both the records
// and the live display settings.
Boolean GetModeDock(void);

namespace {

// The page names, several leading to one page; looked up in this order.
const struct {
    // The lookup compares whole strings by strcmp, so case matters and the trailing space in
    // "Keyboard " is part of the key.
    const char *nom;
    int16_t page;
} kNomsPages[] = {
    {"Themes", 0},          {"Interface", 1},      {"Icons", 2},           {"Icons Set", 2},
    {"Startup", 3},         {"Edit", 4},           {"Undo", 5},            {"Appearance", 6},
    {"Screen", 7},          {"Echo", 8},           {"Play", 9},            {"Load", 10},
    {"Save", 11},           {"Print", 12},         {"Export", 12},         {"Print/export", 12},
    {"Midi Import", 13},    {"Midi Export", 14},   {"ABC", 15},            {"ABC format", 15},
    {"Imports", 16},        {"Digital Tracks", 17}, {"Fonts", 18},         {"Palettes", 19},
    {"Dock", 20},           {"Keyboard ", 21},     {"Paths", 22},          {"Scripts", 23},
    {"Marks", 24},          {"External modules", 25}, {"Dynamics", 26},    {"Figured Bass", 27},
};

// Last valid page number, inclusive; the open, close and click callbacks ignore a page outside 0
// to this value.
const int16_t kDernierePage = kNbPagesPreferences - 1;

// Kept for the run: the tab to open (an index among the pages offered),
// the page asked for (-1 none) and the count of offered pages before it.
int16_t sOnglet;
// Set by OuvrePreferencesPage and read by the filter. It goes back to -1 when the first page
// opens, so that a later pass of the filter leaves the tab alone.
int16_t sPageDemandee = -1;
int16_t sCompteur;

// Taken when the dialog opens.
PreferencesGenerales sCopiePrefs;
// Pages write into the live records, so these copies are what a cancel goes back to. sCopiePrefs
// also serves on OK, where AppliqueChangements compares it with Prefs to find out which costly
// refreshes are needed.
ReglagesTheme sCopieTheme;
EnteteBasDePage sCopiePied, sCopieEnTete;
Boolean sModeSombreAvant;
int32_t sEchelleAvant;
double sCurseurAvant;
RGBColor sInversionAvant;

// The dark mode asked for (the theme may not allow it, and then the mode
// in force stays off).
Boolean ModeSombreDemande(void)
{
    // The request is read by switching it off: the call hands back the earlier request, and when
    // that was 1 it is set again at once. The function thus leaves the request as it found it.
    const Boolean demande = TeloSetDarkMode(false) == 1;
    if (demande)
        TeloSetDarkMode(true);
    return demande;
}

// The theme's overrides written into the theme in force, when there is one.
void AppliqueAuThemeCourant(void)
{
    const char *nom = TeloGetCurrentThemeName();
    // Without a named theme in force there is no theme to write into, and the overrides just stay
    // in ReglagesThemeCourant.
    if (nom && nom[0])
        AppliqueReglagesTheme(TeloCurrentTheme());
}

// The colours the Appearance and Screen pages edit, stored on closing.
RGBColor sCouleurLimite, sCouleurFigees, sCouleurFantome;
RGBColor sCouleurSelection, sCouleurFond, sCouleurBureau;

// Check boxes that are a preference each.
struct Case {
    // Both numbers are needed to find a box, since item numbers start again on each page: page 3
    // item 6 is Autoload, page 5 item 6 is AnnulationsMultiples.
    int16_t page, item;
    uint8_t PreferencesGenerales::*champ;
};
// A row here is enough for a box to be shown by MetCases, toggled on a click through EstCase and
// stored by LitCases. The rows are scanned from end to end, so their order is free. The click part
// reaches the Interface and Screen pages through the default branch of their own click functions,
// as those pages return before the common toggling.
const Case kCases[] = {
    {3, 6, &PreferencesGenerales::Autoload},
    {3, 7, &PreferencesGenerales::CreeDocumentDepuisModele},
    {3, 8, &PreferencesGenerales::CreeDocumentVide},
    {3, 9, &PreferencesGenerales::CheckUpdate2},
    {4, 7, &PreferencesGenerales::IsIconeZoomPortee},
    {4, 8, &PreferencesGenerales::IsCreationRapidePortee},
    {4, 9, &PreferencesGenerales::IsCreationAutomatiqueInstrument},
    {4, 10, &PreferencesGenerales::IsWarningInstrumentUsedTwice},
    {4, 14, &PreferencesGenerales::IsEcraseRangeSonNumerique},
    {4, 17, &PreferencesGenerales::IsConfirmeEcraseRange},
    {4, 18, &PreferencesGenerales::TitreCompletDocument},
    {4, 19, &PreferencesGenerales::PartitionMultiple},
    {4, 20, &PreferencesGenerales::AppliqueInstrumentTranspositeurCopieColle},
    {4, 21, &PreferencesGenerales::MontrerSilencesSaisieContinue},
    {5, 6, &PreferencesGenerales::AnnulationsMultiples},
    {5, 8, &PreferencesGenerales::AutoriseRefaire},
    {6, 6, &PreferencesGenerales::NoteAmericaine},
    {6, 7, &PreferencesGenerales::NotationGaucher},
    {6, 8, &PreferencesGenerales::AfficheRenversements},
    {6, 9, &PreferencesGenerales::IsMaterialiseLimitePortee},
    {6, 11, &PreferencesGenerales::MaterialiserNotesFigees},
    {7, 6, &PreferencesGenerales::inhibitRetina},
    {7, 19, &PreferencesGenerales::ZoomAutoLargeur},
    {8, 6, &PreferencesGenerales::EchoNotePosee},
    {8, 7, &PreferencesGenerales::EchoNoteDeplacee},
    {8, 8, &PreferencesGenerales::EchoNoteCurseur},
    {8, 9, &PreferencesGenerales::EchoNoteOptimise},
    {8, 12, &PreferencesGenerales::EchoNoteSurvolee},
    {9, 6, &PreferencesGenerales::DefileNote},
    {9, 12, &PreferencesGenerales::MontrePosMusique},
    {9, 14, &PreferencesGenerales::SuiviAutomatique},
    {9, 17, &PreferencesGenerales::PreciseMusicPosition},
    {10, 6, &PreferencesGenerales::AutoPlay},
    {10, 7, &PreferencesGenerales::AutoKaraoke},
    {10, 13, &PreferencesGenerales::IsAutoSizeWindow},
    {10, 20, &PreferencesGenerales::previentFonteInconnue},
    {10, 21, &PreferencesGenerales::previentFonteSubstitues},
    {10, 23, &PreferencesGenerales::AfficheSonsInconnus},
    {10, 30, &PreferencesGenerales::previentModulesExternesInconnus},
    {11, 6, &PreferencesGenerales::PositionFenetre},
    {11, 11, &PreferencesGenerales::IsCompacteSave},
    {11, 17, &PreferencesGenerales::SauveDansDossierDocument},
    {1, 13, &PreferencesGenerales::UseSystemFileSelectors},
    {1, 14, &PreferencesGenerales::FileSelectorUsePreview},
    {1, 15, &PreferencesGenerales::FileSelectorComputeForeignIcons},
    {1, 16, &PreferencesGenerales::FileSelectorComputeDuration},
    {13, 7, &PreferencesGenerales::MidiBatterieStandard},
    {13, 8, &PreferencesGenerales::MidiVelociteMidi},
    {13, 9, &PreferencesGenerales::ProcesseursEffetsMidi},
    {13, 24, &PreferencesGenerales::MidiInstrumentsTranspositeurs},
    {13, 25, &PreferencesGenerales::MIDIImportTraiteVolumeCommeCourbe},
    {13, 26, &PreferencesGenerales::MIDIImportTraiteStereoCommeCourbe},
    {13, 27, &PreferencesGenerales::MIDIImportTraitePitchBendCommeCourbe},
    {13, 28, &PreferencesGenerales::MIDIImportTraiteReverbCommeCourbe},
    {13, 29, &PreferencesGenerales::MIDIImportTraiteChorusCommeCourbe},
    {13, 31, &PreferencesGenerales::isCustomMidiSounds},
    {13, 32, &PreferencesGenerales::MIDIImportConserveNomPortee},
    {13, 34, &PreferencesGenerales::MIDIImportMergeMultiVoix},
    {13, 35, &PreferencesGenerales::IsCreatePianoRollMidiImport},
    {13, 36, &PreferencesGenerales::MIDIImportSplitStaves},
    {13, 37, &PreferencesGenerales::MIDIImportComputeOrnaments},
    {17, 7, &PreferencesGenerales::memoireVirtuelle},
    {12, 6, &PreferencesGenerales::ModeAppercu},
    {12, 7, &PreferencesGenerales::IsCm},
    {12, 9, &PreferencesGenerales::IsMarqueurFinPage},
    {12, 12, &PreferencesGenerales::UseSystemDateRepresentation},
    {12, 15, &PreferencesGenerales::ImprimerViaImage},
    {12, 16, &PreferencesGenerales::UsePrintSetupForGraphicalExport},
    {12, 17, &PreferencesGenerales::configurationAvanceeZelweb2},
    {14, 7, &PreferencesGenerales::ConserveParoleMidi},
    {14, 8, &PreferencesGenerales::PurgeRetourChariotMidi},
    {14, 9, &PreferencesGenerales::ResoudConflitsMidi},
    {14, 16, &PreferencesGenerales::MIDIExportMergeMultiVoix},
    {15, 7, &PreferencesGenerales::AfficheErreursAbc},
    {15, 8, &PreferencesGenerales::IsABCEncodedUTF8},
    {16, 8, &PreferencesGenerales::ShowChordsOnTab},
    {19, 6, &PreferencesGenerales::PaletteMagnetique},
    {19, 7, &PreferencesGenerales::IsLigneAide},
    {19, 8, &PreferencesGenerales::AlterationVolatile},
    {19, 11, &PreferencesGenerales::CouplePointePalette},
    {19, 12, &PreferencesGenerales::BulleAideActive},
    {19, 13, &PreferencesGenerales::AutoDisableTuplet},
    {21, 11, &PreferencesGenerales::RaccourcisEtendus},
};

// Number fields: stored within their bounds.
struct Nombre {
    // Unlike the boxes, these fields are not matched by EstCase, so a click in one toggles
    // nothing.
    int16_t page, item;
    int16_t PreferencesGenerales::*champ;
    // The bounds are inclusive and applied when the page is read, not when it is shown: a
    // preference of 100 for a field limited to 64 is displayed as 100 and becomes 64 on OK.
    int16_t min, max;
};
// The two EchelleMidi rows allow nearly the whole 16-bit range on purpose of the table alone;
// FermeImportMidi narrows them once LitCases has stored them.
const Nombre kNombres[] = {
    {4, 6, &PreferencesGenerales::NombreFichiersDansMenu, 0, 31},
    {5, 7, &PreferencesGenerales::NbAnnulationsMultiples, 1, 64},
    {5, 15, &PreferencesGenerales::nbDaysBeforeDeleteUnitsPreserve, 0, 32767},
    {9, 16, &PreferencesGenerales::nbMesuresMetronome, 0, 32767},
    {9, 19, &PreferencesGenerales::nbMesuresMetronomeQuandBoucle, 0, 32767},
    {11, 12, &PreferencesGenerales::IsCreateBak, 0, 32767},
    {13, 10, &PreferencesGenerales::EchelleMidiMin, -32767, 32767},
    {13, 11, &PreferencesGenerales::EchelleMidiMax, -32767, 32767},
    {13, 17, &PreferencesGenerales::NbMesuresMetronomeMidi, 0, 4},
};

// Items set and then put out of sight: their state is kept as it was.
const int16_t kCachesEdition[] = {16, 17};

// Lets the click functions tell a plain preference box from a button, radio or field, which must
// not be inverted.
bool EstCase(int16_t page, int16_t item)
{
    for (const Case &c : kCases)
        if (c.page == page && c.item == item)
            return true;
    return false;
}

// The value comes in as 32 bits and is bounded before it is narrowed: 40000 with a maximum of
// 32767 gives 32767, where a plain cast would give a negative number. It needs min <= max.
int16_t Borne(int32_t v, int16_t min, int16_t max) { return (int16_t)(v < min ? min : v > max ? max : v); }

// The colour picker on a copy; true, with the colour changed, on OK.
bool ChoisitCouleur(RGBColor *couleur)
{
    RGBColor copie = *couleur;
    if (!TeloPickColor(nullptr, "", "", "", nullptr, nullptr, 0, &copie))
        return false;
    *couleur = copie;
    return true;
}

// The typed number, read as a whole number; a field that does not read as
// one keeps the preference.
int16_t NombreTape(DialogPtr d, int16_t item, int16_t actuel, int16_t min, int16_t max)
{
    char texte[kTailleTexteItem];
    GetTexteItem(d, item, texte);
    char *fin = nullptr;
    // strtol stops at the first character that is not part of a number, so "12abc" reads as 12.
    // When nothing could be read, fin stays at the start of the text; this is the test for an
    // empty field or one with letters only.
    const long v = strtol(texte, &fin, 10);
    // The kept preference is bounded too, so the result lies within min and max whichever way it
    // was obtained.
    if (fin == texte)
        return Borne(actuel, min, max);
    // The long is first brought within -100000 to 100000 so that the cast to 32 bits loses
    // nothing, then held to the field's own bounds. Typing 999999 for the number of undo steps
    // gives 100000, then 64.
    return Borne(v < -100000 ? -100000 : v > 100000 ? 100000 : (int32_t)v, min, max);
}

// Runs before the page's own opening function, which can therefore count on these items being set
// and may then hide or grey some of them.
void MetCases(DialogPtr d, int16_t page)
{
    for (const Case &c : kCases)
        if (c.page == page)
            SetValeurItem(d, c.item, Prefs.*c.champ ? 1 : 0);
    for (const Nombre &n : kNombres)
        if (n.page == page)
            SetNombreItem(d, n.item, Prefs.*n.champ);
}

// Runs when a page closes with OK, before the page's own closing function, so that the latter can
// correct values that depend on each other. Each number passes its present preference along as the
// fallback for an unreadable field.
void LitCases(DialogPtr d, int16_t page)
{
    for (const Case &c : kCases)
        if (c.page == page)
            Prefs.*c.champ = GetValeurItem(d, c.item) > 0 ? 1 : 0;
    for (const Nombre &n : kNombres)
        if (n.page == page)
            Prefs.*n.champ = NombreTape(d, n.item, Prefs.*n.champ, n.min, n.max);
}

// Themes -------------------------------------------------------------------

ListHandle sListeThemes;
// Text n is kept in row n - 5 and drawn in item n + 8: text 5 is row 0 and item 13. The clicks on
// these items use the same rows as addresses.
char sTextesTheme[3][256]; // theme texts 5 to 7: mail, two web addresses

int16_t CodeLangueTheme(void)
{
    // The row index is the interface language, the value the code under which themes file their
    // texts: language 0 gives 1, language 2 gives 4. A language outside the table gives 0, which
    // makes TexteTheme look up the plain text number.
    static const int16_t kCodes[] = {1, 0, 4, 2, 3, 5, 6, 7, 8};
    const int16_t i = TeloGetLangue();
    return i >= 0 && i < (int16_t)(sizeof kCodes / sizeof kCodes[0]) ? kCodes[i] : 0;
}

// Theme text n, in the interface language's variant first; "" when none.
void TexteTheme(Collection theme, int16_t n, char *texte, size_t taille)
{
    texte[0] = 0;
    const CollectionTag tag = TELO_FOURCC('t', 'h', 's', 't');
    // A translated text is filed under code * 256 + n. With language 2 (code 4) and text 5 the ids
    // tried are 1029, then 5. With code 0 both ids are the same, and the second try changes
    // nothing.
    const int32_t ids[] = {(int32_t)CodeLangueTheme() * 256 + n, n};
    for (int32_t id : ids) {
        int32_t n2 = 0;
        // The first call passes no buffer and asks just for the size; a missing or empty entry
        // moves on to the next id.
        if (GetCollectionItem(theme, tag, id, &n2, nullptr) != noErr || n2 <= 0)
            continue;
        char tampon[1024];
        // One byte of the buffer is held back for the terminator, so at most 1023 bytes of a
        // longer entry are taken.
        int32_t lu = n2 < (int32_t)sizeof tampon - 1 ? n2 : (int32_t)sizeof tampon - 1;
        if (GetCollectionItem(theme, tag, id, &lu, tampon) != noErr)
            continue;
        tampon[lu] = 0;
        if (taille > 0) {
            // Cut to the room, before a whole character.
            size_t longueur = strnlen(tampon, taille - 1);
            // In UTF-8 a byte of the form 10xxxxxx continues a character. If the cut falls on one,
            // the length steps back to the character's first byte, which is then left out as well.
            // With room for 256 bytes and a two-byte character at 254 and 255, the length goes
            // from 255 to 254. A text that was not cut has longueur equal to lu and skips the
            // loop.
            while (longueur > 0 && longueur < (size_t)lu && ((unsigned char)tampon[longueur] & 0xC0) == 0x80)
                longueur--;
            memcpy(texte, tampon, longueur);
            texte[longueur] = 0;
        }
        // The first entry that could be read ends the search, so the plain text is a fallback and
        // is not appended to the translated one.
        return;
    }
}

// True just when the entry exists and is exactly two bytes long; callers must not use *v
// otherwise.
bool ValeurTheme(Collection theme, int32_t id, int16_t *v)
{
    int32_t n = sizeof *v;
    return GetCollectionItem(theme, TELO_FOURCC('t', 'v', 'a', 'l'), id, &n, v) == noErr && n == sizeof *v;
}

void AfficheInfosTheme(DialogPtr d)
{
    ReglagesTheme &r = ReglagesThemeCourant;
    // The collection read here belongs to this function and is disposed at the end. The early
    // return for a theme that cannot be read comes before there is anything to dispose, and leaves
    // the other items as they were.
    Collection theme = r.NAME[0] ? ReadTheme(r.NAME, false) : nullptr;
    if (!theme) {
        SetTexteItem(d, 10, "Invalid theme");
        return;
    }
    char texte[256];
    // Texts 2 to 4 go straight into items 10 to 12, while texts 5 to 7 are stored first because
    // their items are drawn by DessineTexteTheme and clicked as addresses.
    for (int16_t n = 2; n <= 4; n++) {
        TexteTheme(theme, n, texte, sizeof texte);
        SetTexteItem(d, (int16_t)(n + 8), texte);
    }
    for (int16_t n = 5; n <= 7; n++) {
        TexteTheme(theme, n, sTextesTheme[n - 5], sizeof sTextesTheme[0]);
        InvalideItem(d, (int16_t)(n + 8));
    }
    int16_t v = 0;
    // A value that the theme carries replaces the one in the record, so the box and the record
    // agree. One that it lacks leaves both alone. For FSCR, any value other than 1 counts as 0.
    if (ValeurTheme(theme, 0, &v)) {
        r.FSCR = v == 1 ? 1 : 0;
        SetValeurItem(d, 9, r.FSCR);
    }
    if (ValeurTheme(theme, 4, &v)) {
        r.AFNT = v;
        SetValeurItem(d, 26, r.AFNT ? 1 : 0);
    }
    // The box shows the mode in force, not the one asked for, and is greyed when the theme does
    // not allow a dark mode. A request can thus be pending while the box is empty.
    SetValeurItem(d, kItemThemesModeSombre, TeloIsDarkMode() ? 1 : 0);
    ActiveItem(d, kItemThemesModeSombre, TeloIsDarkModeAllowed() ? 1 : 0);
    // The tint items appear just for a theme that has value 1 and where it differs from 33.
    const bool teinte = ValeurTheme(theme, 1, &v) && v != 33;
    MontreItem(d, 24, teinte);
    MontreItem(d, 25, teinte);
    if (teinte) {
        int32_t n = sizeof r.CLRT;
        // A missing colour, or one of the wrong size, becomes all zeros, which DessineCouleurTheme
        // shows as "Std".
        if (GetCollectionItem(theme, TELO_FOURCC('r', 'g', 'b', 'c'), 0, &n, &r.CLRT) != noErr || n != sizeof r.CLRT)
            r.CLRT = RGBColor{0, 0, 0};
    }
    // The picture and the fonts belong to themes drawn from images.
    const bool images = !TeloThemeDrawByHand();
    MontreItem(d, 7, images);
    // Items 24 and 25 lie inside this range but follow the tint test above; without the exception
    // they would be shown or hidden a second time by the wrong rule.
    for (int16_t i = 16; i <= 26; i++)
        if (i != 24 && i != 25)
            MontreItem(d, i, images);
    DisposeCollection(theme);
}

Boolean AjouteThemeListe(const char *nom, void *)
{
    if (sListeThemes && nom && nom[0])
        AjouteCelluleFin(sListeThemes, nom);
    return true;
}

// The list's rows ascending by bytes, the current theme selected.
void DessineListeThemes(DialogPtr d, int16_t)
{
    if (sListeThemes)
        DessineListe(d, sListeThemes);
}

void ListeThemes(DialogPtr d)
{
    // The list can fail to be created; the page then works without it, which is why the users of
    // sListeThemes in this page test it first.
    sListeThemes = CreeListeItem(d, kItemThemesListe, DessineListeThemes, nullptr, nullptr, nullptr, 0);
    if (!sListeThemes)
        return;
    (*sListeThemes)->selFlags = lOnlyOne;
    IterateThemes(AjouteThemeListe, nullptr);
    const int16_t n = GetNbLignesListe(sListeThemes);
    char a[256], b[256];
    // A bubble sort in place through two buffers, as the rows are reached by copying their text
    // out and in. Each pass carries the greatest name to the end, so the next can stop one row
    // earlier. The order is by bytes, capitals before small letters: b, a, C becomes a, C, b after
    // one pass and C, a, b after the next.
    for (int16_t fin = n; fin > 1; fin--)
        for (int16_t i = 0; i + 1 < fin; i++) {
            GetTexteLigne(sListeThemes, i, a);
            GetTexteLigne(sListeThemes, (int16_t)(i + 1), b);
            if (strcmp(a, b) > 0) {
                AjouteCelluleTexte(sListeThemes, CelluleListe(i, 0), b);
                AjouteCelluleTexte(sListeThemes, CelluleListe((int16_t)(i + 1), 0), a);
            }
        }
    LDoDraw(true, sListeThemes);
    for (int16_t i = 0; i < n; i++) {
        GetTexteLigne(sListeThemes, i, a);
        // The stored name is matched without regard to case, and the first match is selected. When
        // no row matches, nothing is selected and FermeThemes then keeps the stored name.
        if (strcasecmp(a, ReglagesThemeCourant.NAME) == 0) {
            SelectLigneAuto(sListeThemes, i);
            break;
        }
    }
}

void DessineTexteTheme(DialogPtr d, int16_t item)
{
    // The item number is turned into a row of sTextesTheme further down, so an item outside the
    // three addresses must be turned away here.
    if (item < kItemThemesMail || item > kItemThemesWeb2)
        return;
    Rect r;
    GetRectItem(d, item, &r);
    EraseRect(&r);
    TextFont(GetPoliceStandard(false));
    TextSize(10);
    TextFace(0);
    ForeColor(TeloIsDarkMode() ? 273 : 409);
    _MoveTo(r.left, (int16_t)(r.bottom - 3));
    const char *t = sTextesTheme[item - kItemThemesMail];
    _DrawText(t, 0, (int16_t)strlen(t));
    // The text colour belongs to the drawing port, not to this item; left as it was, it would
    // carry over to whatever is drawn next.
    ForeColor(33);
}

void DessineItemTexteTheme(DialogPtr d, int16_t item) { DessineTexteTheme(d, item); }

void DessineCouleurTheme(DialogPtr d, int16_t item)
{
    const RGBColor &c = ReglagesThemeCourant.CLRT;
    // All zeros stands for "no tint of its own", so the item shows a frame with "Std" in place of
    // a colour patch. Picking pure black in the colour dialog gives that same display.
    if (c.red || c.green || c.blue) {
        DessineItemCouleurRGB(d, item, &c);
        return;
    }
    Rect r;
    GetRectItem(d, item, &r);
    EraseRect(&r);
    _FrameRect(&r);
    TextFont(GetPoliceStandard(false));
    TextSize(9);
    const int16_t l = TextWidth("Std", 0, 3);
    _MoveTo((int16_t)((r.left + r.right - l) / 2), (int16_t)(r.bottom - 4));
    _DrawText("Std", 0, 3);
}

void DessineItemCouleurTheme(DialogPtr d, int16_t item) { DessineCouleurTheme(d, item); }

// A theme was chosen again: the record cleared but for its name, the
// overrides written into the current theme, the theme put on screen.
void ChoisitThemeListe(DialogPtr d, const char *nom)
{
    ReglagesTheme &r = ReglagesThemeCourant;
    // Choosing the row already in force must not clear its overrides. ClicThemes gets past this
    // test on a double click by emptying the name first.
    if (strcmp(nom, r.NAME) == 0)
        return;
    // These four are the values behind the knobs of the Interface page. They belong to the user's
    // settings rather than to one theme, so they are carried over the clearing of the record.
    const int16_t trpp = r.TRPP, trpm = r.TRPM, trpa = r.TRPA, trsp = r.TRSP;
    memset(&r, 0, sizeof r);
    r.TRPP = trpp;
    r.TRPM = trpm;
    r.TRPA = trpa;
    r.TRSP = trsp;
    // -1 is neither on nor off: it holds until AfficheInfosTheme finds the theme's own value. If
    // the theme has none, the first click on item 9 turns it into 1.
    r.FSCR = -1;
    r.AFNT = 1;
    snprintf(r.NAME, sizeof r.NAME, "%s", nom);
    AppliqueAuThemeCourant();
    ChangeThemeCourant();
    AfficheInfosTheme(d);
}

void OuvreThemes(DialogPtr d)
{
    // AfficheInfosTheme returns early for a theme that cannot be read, without touching these
    // texts. Clearing them here keeps the addresses of an earlier run of the page from being drawn
    // or clicked.
    memset(sTextesTheme, 0, sizeof sTextesTheme);
    ListeThemes(d);
    for (int16_t i = kItemThemesMail; i <= kItemThemesWeb2; i++)
        DefAfficheItem(d, i, DessineItemTexteTheme);
    DefAfficheItem(d, 25, DessineItemCouleurTheme);
    DefAfficheItem(d, 7, DessineImageBureauTheme);
    for (int16_t i = 16; i <= 22; i++)
        DefAfficheItem(d, i, DessineItemPolice);
    // Comes after the drawing functions are installed, since it invalidates and shows items that
    // rely on them.
    AfficheInfosTheme(d);
}

void ClicThemes(DialogPtr d, int16_t item, Point souris)
{
    ReglagesTheme &r = ReglagesThemeCourant;
    switch (item) {
    case kItemThemesListe: {
        if (!sListeThemes)
            return;
        const Boolean double_ = ClicListe(sListeThemes, item, false, souris);
        // Emptying the name makes ChoisitThemeListe see a different theme, so a double click on
        // the current one loads it afresh and drops its overrides. A single click on it does
        // nothing.
        if (double_)
            r.NAME[0] = 0;
        const int16_t ligne = GetLigneSelectionnee(sListeThemes);
        if (ligne >= 0) {
            char nom[256];
            GetTexteLigne(sListeThemes, ligne, nom);
            ChoisitThemeListe(d, nom);
        }
        break;
    }
    // A click on the picture itself removes the chosen file; item 8 is the one that chooses a
    // file.
    case 7:
        r.DSFI[0] = 0;
        ChangeThemeCourant();
        InvalideItem(d, 7);
        break;
    case 8: {
        // The file dialog works on a copy, so a cancel leaves the stored path alone. The last byte
        // is forced to zero because the copy is made by bytes, not as a string.
        char chemin[sizeof r.DSFI];
        memcpy(chemin, r.DSFI, sizeof chemin);
        chemin[sizeof chemin - 1] = 0;
        if (DialogueChoixFichierChemin(chemin, sizeof chemin, "bmp,png,jpg,gif,tif,tiff") && chemin[0]) {
            snprintf(r.DSFI, sizeof r.DSFI, "%s", chemin);
            ChangeThemeCourant();
            InvalideItem(d, 7);
        }
        break;
    }
    case 16:
    case 17:
    case 18:
    case 19:
    case 20:
    case 21:
    case 22:
        if (ChoisitPoliceTheme(item))
            InvalideItem(d, item);
        break;
    case 9:
        // Written as a test against 1 because the field may hold -1 at this point; both -1 and 0
        // become 1.
        r.FSCR = r.FSCR == 1 ? 0 : 1;
        SetValeurItem(d, 9, r.FSCR);
        // The override has to be in the current theme before the theme is put on screen again, or
        // the change would not show until the next time.
        AppliqueAuThemeCourant();
        ChangeThemeCourant();
        break;
    case 26:
        r.AFNT = r.AFNT ? 0 : 1;
        SetValeurItem(d, 26, r.AFNT);
        AppliqueAuThemeCourant();
        ChangeThemeCourant();
        break;
    case kItemThemesMail: EcritAuteurTheme(sTextesTheme[0]); break;
    case kItemThemesWeb: OuvreAdresseTheme(sTextesTheme[1]); break;
    case kItemThemesWeb2: OuvreAdresseTheme(sTextesTheme[2]); break;
    case 25:
        if (ChoisitCouleur(&r.CLRT)) {
            InvalideItem(d, 25);
            ChangeThemeCourant();
        }
        break;
    case kItemThemesModeSombre:
        // It is the request that is inverted, and the box then shows what came of it. Under a
        // theme without a dark mode, a click records the request while the box stays empty, and a
        // second click withdraws it.
        TeloSetDarkMode(!ModeSombreDemande());
        SetValeurItem(d, kItemThemesModeSombre, TeloIsDarkMode() ? 1 : 0);
        if (sListeThemes)
            DessineListe(d, sListeThemes);
        ChangeThemeCourant();
        break;
    default: break;
    }
}

void FermeThemes(DialogPtr, Boolean confirme)
{
    // On OK the selected row gives the name to keep; with no selection the name stays as it was.
    // The list is disposed on OK and on cancel alike.
    if (confirme && sListeThemes) {
        const int16_t ligne = GetLigneSelectionnee(sListeThemes);
        if (ligne >= 0)
            GetTexteLigne(sListeThemes, ligne, ReglagesThemeCourant.NAME);
    }
    if (sListeThemes)
        DisposeListe(&sListeThemes);
}

// Icons Set ----------------------------------------------------------------

enum { kChaineAucun = 39, kChaineFondDuJeu = 528, kChaineSansJeu = 529 };

// The last component of a folder path, without its final separator.
void DernierComposant(const char *chemin, char *nom, size_t taille)
{
    // Trailing separators are skipped first, then the start is moved back to the separator before:
    // "/sets/Blue/" gives "Blue". An empty path, or one made of separators alone, gives an empty
    // name.
    size_t n = strlen(chemin);
    while (n > 0 && chemin[n - 1] == '/')
        n--;
    size_t debut = n;
    while (debut > 0 && chemin[debut - 1] != '/')
        debut--;
    snprintf(nom, taille, "%.*s", (int)(n - debut), chemin + debut);
}

void LibelleJeu(DialogPtr d, int16_t item)
{
    char nom[512];
    // Item 10 is the background set and item 6 the icon set. An empty background path has two
    // meanings, told apart by UtiliseFondJeuIcone: the background that comes with the icon set, or
    // none at all.
    const bool fond = item == 10;
    const char *chemin = fond ? Prefs.PathJeuIconesFond : Prefs.PathJeuIcones;
    if (chemin[0])
        DernierComposant(chemin, nom, sizeof nom);
    else
        snprintf(nom, sizeof nom, "%s",
                 GetChaineApp(fond && Prefs.UtiliseFondJeuIcone ? kChaineFondDuJeu : kChaineAucun));
    SetTexteItem(d, item, nom);
}

// The first 255 bytes of a set's "readme.txt".
void LisezMoi(const char *dossier, char *texte, size_t taille, bool macRoman)
{
    texte[0] = 0;
    if (!dossier[0])
        return;
    char chemin[1100];
    // The file name is joined without adding a separator, so the folder must end with one, as
    // "/sets/Blue/" does.
    snprintf(chemin, sizeof chemin, "%sreadme.txt", dossier);
    FILE *f = fopen(chemin, "rb");
    if (!f)
        return;
    char octets[256];
    const size_t n = fread(octets, 1, 255, f);
    fclose(f);
    // fread adds no terminator; one byte of the 256 is kept free for it, which is why 255 are
    // read.
    octets[n] = 0;
    snprintf(texte, taille, "%s", octets);
    // The conversion is made in place and the text can grow, a Mac Roman character taking up to
    // three bytes in UTF-8. From 255 bytes this is at most 765, which the callers' 1024-byte
    // buffer holds.
    if (macRoman)
        MacRomanVersUTF8(texte, (int32_t)taille);
}

void RafraichitIcones(DialogPtr d)
{
    LibelleJeu(d, 6);
    LibelleJeu(d, 10);
    char texte[1024];
    if (Prefs.PathJeuIcones[0])
        LisezMoi(Prefs.PathJeuIcones, texte, sizeof texte, true);
    else
        snprintf(texte, sizeof texte, "%s", GetChaineApp(kChaineSansJeu));
    SetTexteItem(d, 7, texte);
    // The note of the background set is taken as it stands, without the Mac Roman conversion used
    // for the icon set. With no background set the text comes back empty, and the item with it.
    LisezMoi(Prefs.PathJeuIconesFond, texte, sizeof texte, false);
    SetTexteItem(d, 11, texte);
}

// The preview: the chosen sets' images loaded into a table of their own,
// installed only while the item draws.
Handle sApercuIcones;
// Its value is the first position drawn by the preview. It is null while the page is closed, and
// the preview then starts at position 0.
ControlHandle sAscenseurIcones;

const int16_t kIconesApercu[] = {136, 138, 139, 140, 141, 142, 143, 144, 145, 146, 147, 149,
                                 150, 152, 153, 155, 157, 169, 170, 171, 172, 173, 174};
// The first 4 positions are button backgrounds and the other 23 come from kIconesApercu, 27 in
// all. A step of 40 leaves 8 points between two images 32 wide.
enum { kNbPositionsApercu = 4 + (int)(sizeof kIconesApercu / sizeof kIconesApercu[0]), kPasApercu = 40 };

void LibereApercuIcones(void)
{
    if (sApercuIcones) {
        LibereTableImages(sApercuIcones);
        sApercuIcones = nullptr;
    }
}

void ChargeApercuIcones(void)
{
    // Called again after each choice of a set, so the earlier table is freed first. With both
    // paths empty the table stays null, which is how DessineApercuIcones knows that it must draw
    // the interface's own images.
    LibereApercuIcones();
    if (Prefs.PathJeuIcones[0] || Prefs.PathJeuIconesFond[0])
        sApercuIcones = ConstruitTableImagesInterface(Prefs.PathJeuIcones, Prefs.PathJeuIconesFond);
}

// Image 135 on button background 129 + state, or icon n, in a 32-point
// square at h; nothing for an image the set lacks.
void DessinePositionApercu(int16_t position, int16_t h, int16_t v)
{
    Rect r = {v, h, (int16_t)(v + 32), (int16_t)(h + 32)};
    if (position < 4) {
        const int16_t fond = (int16_t)(kImageFondOff + position);
        // A set may lack a background; it is then left out and image 135 is drawn by itself.
        if (GetIndexImageInterface(fond, 1) >= 0 || GetIndexImageInterface(fond, 2) >= 0)
            DessineImage(&r, fond, true, 100, 100);
        DessineImage32Etire(135, h, v);
    } else {
        DessineImage32Etire(kIconesApercu[position - 4], h, v);
    }
}

void DessineApercuIcones(DialogPtr d, int16_t item)
{
    Rect r;
    GetRectItem(d, item, &r);
    EffaceRectFondTheme(&r);
    // From here the image lookups go to the preview's table, and the call gives back the one that
    // was installed. No path may leave the function before that one is put back below, or the
    // whole interface would keep drawing from the preview.
    Handle avant = sApercuIcones ? InstalleTableImagesInterface(sApercuIcones) : nullptr;
    RgnHandle clip = SauveClipRect(&r);
    const int16_t v = (int16_t)(r.top + (r.bottom - r.top - 32) / 2);
    if (!sApercuIcones) {
        // Without a set chosen: the interface's own images.
        int16_t h = (int16_t)(r.left + 4);
        // Drawing stops at the first square that would cross the right edge, so no image is shown
        // cut.
        for (int16_t p = 0; p < 4 && h + 32 <= r.right; p++, h += kPasApercu)
            DessinePositionApercu(p, h, v);
        for (int16_t n = 169; n <= 175 && h + 32 <= r.right; n++, h += kPasApercu)
            DessineImage32Etire(n, h, v);
    } else {
        int16_t h = (int16_t)(r.left + 4);
        const int16_t premier = sAscenseurIcones ? (int16_t)GetCtlValue(sAscenseurIcones) : 0;
        for (int16_t p = premier < 0 ? 0 : premier; p < kNbPositionsApercu && h + 32 <= r.right; p++, h += kPasApercu)
            DessinePositionApercu(p, h, v);
    }
    RestaureClip(clip);
    // sApercuIcones is tested rather than avant, because it tells whether a table was exchanged at
    // all.
    if (sApercuIcones)
        InstalleTableImagesInterface(avant);
    DessineCadreGrave(&r);
}

void OuvreIcones(DialogPtr d)
{
    Rect r;
    GetRectItem(d, 8, &r);
    // Every position can be scrolled into sight.
    int16_t maximum = (int16_t)(kNbPositionsApercu - (r.right - r.left - 4) / kPasApercu);
    // For a preview 364 points wide, (364 - 4) / 40 = 9 squares fit and the bar runs to 27 - 9 =
    // 18. When more than 27 squares fit, the difference is negative and the bar is held at 0.
    if (maximum < 0)
        maximum = 0;
    ChargeApercuIcones();
    DefAfficheItem(d, 8, DessineApercuIcones);
    sAscenseurIcones = CreeControlePerso(d, 9, 0, 0, maximum, nullptr, nullptr);
    RafraichitIcones(d);
}

void FermeIcones(void)
{
    LibereApercuIcones();
    // The control is merely forgotten here, so that a later drawing does not read a control of a
    // closed page.
    sAscenseurIcones = nullptr;
}

// The maker's page on icon sets, in French for the French interface.
const char kPageJeuxIconesFr[] = "https://www.brevano.org/fr/iconsets";
const char kPageJeuxIconesEn[] = "https://www.brevano.org/iconsets";

void ChoisitJeuIcones(DialogPtr d, int16_t item)
{
    const bool fond = item == 10;
    char *chemin = fond ? Prefs.PathJeuIconesFond : Prefs.PathJeuIcones;
    // The size of one path field serves for both, so PathJeuIcones and PathJeuIconesFond must stay
    // equally long.
    const size_t taille = sizeof Prefs.PathJeuIcones;
    Handle liste = GetListeJeuxIcones(fond);
    // The handle holds a row of pointers to paths, so its size gives their number; a null handle
    // counts as no sets.
    const int32_t n = liste ? (int32_t)(GetHandleSize(liste) / sizeof(Ptr)) : 0;
    MenuHandle menu = CreeMenuTemporaireSouris();
    if (!menu) {
        DisposeListeJeuxIcones(liste);
        return;
    }
    // nb is the number of rows so far and is also the row after which the next is inserted, so
    // just after an insertion it equals the new row's number, counted from 1. coche relies on
    // this.
    int16_t nb = 0, coche = 0;
    InsereItemMenuUTF(menu, GetChaineApp(kChaineAucun), nb++);
    if (fond)
        InsereItemMenuUTF(menu, GetChaineApp(kChaineFondDuJeu), nb++);
    // The number of fixed rows before the sets: 1 for icons, 2 for backgrounds. Row r of the menu
    // is therefore set r - premier - 1, so row 3 of the background menu is set 0.
    const int16_t premier = nb;
    for (int32_t i = 0; i < n && nb < 200; i++) {
        Ptr p;
        memcpy(&p, *liste + i * sizeof(Ptr), sizeof p);
        char nom[512];
        DernierComposant(p, nom, sizeof nom);
        InsereItemMenuUTF(menu, nom, nb++);
        if (chemin[0] && strcasecmp(p, chemin) == 0)
            coche = nb;
    }
    // No path means one of the fixed rows is in force: row 2 for the background that comes with
    // the icon set, otherwise row 1.
    if (!chemin[0])
        coche = fond && Prefs.UtiliseFondJeuIcone ? 2 : 1;
    const int16_t choix = PopupMenuSouris(menu, coche);
    DisposeMenuTemporaire(menu);
    if (choix == 1) {
        chemin[0] = 0;
        if (fond)
            Prefs.UtiliseFondJeuIcone = 0;
    } else if (fond && choix == 2) {
        chemin[0] = 0;
        Prefs.UtiliseFondJeuIcone = 1;
    } else if (choix > premier && choix - premier - 1 < n) {
        // The path is copied into the preferences while the list still exists; the list is
        // disposed just afterwards.
        Ptr p;
        memcpy(&p, *liste + (choix - premier - 1) * sizeof(Ptr), sizeof p);
        snprintf(chemin, taille, "%s", p);
        if (fond)
            Prefs.UtiliseFondJeuIcone = 1;
    }
    DisposeListeJeuxIcones(liste);
    // 0 means the menu was left without a choice, and then there is nothing to reload.
    if (choix > 0) {
        RafraichitIcones(d);
        ChargeApercuIcones();
        InvalideItem(d, 8);
    }
}

// Interface ----------------------------------------------------------------

int16_t ReglageCurseur(int i)
{
    const ReglagesTheme &r = ReglagesThemeCourant;
    // This order is shared with MetCurseursInterface, LitCurseursInterface and OuvreInterface:
    // knob i stands for TRPP, TRPM, TRPA and TRSP in turn.
    return i == 0 ? r.TRPP : i == 1 ? r.TRPM : i == 2 ? r.TRPA : r.TRSP;
}

void MetCurseursInterface(DialogPtr d)
{
    for (int i = 0; i < 4; i++)
        SetValeurControle(d, (int16_t)(kItemInterfacePremierPotard + i), ReglageCurseur(i));
}

void LitCurseursInterface(DialogPtr d, bool tous)
{
    ReglagesTheme &r = ReglagesThemeCourant;
    r.TRPP = GetShortPotard(d, kItemInterfacePremierPotard);
    r.TRPM = GetShortPotard(d, kItemInterfacePremierPotard + 1);
    // The third knob is left out of the reading made on each move and is taken on OK, so turning
    // it has no effect until then.
    if (tous)
        r.TRPA = GetShortPotard(d, kItemInterfacePremierPotard + 2);
    r.TRSP = GetShortPotard(d, kItemInterfacePremierPotard + 3);
}

void ActiveSelecteurs(DialogPtr d)
{
    // While the system's own file selectors are ticked, the three options that follow do not apply
    // and are greyed. Their values are kept.
    const int16_t actif = GetValeurItem(d, kItemInterfaceSelecteursSysteme) > 0 ? 0 : 1;
    for (int16_t i = 14; i <= 16; i++)
        ActiveItem(d, i, actif);
}

void OuvreInterface(DialogPtr d)
{
    for (int i = 0; i < 4; i++)
        InstallePotard(d, (int16_t)(kItemInterfacePremierPotard + i), ReglageCurseur(i), (int16_t)(5101 + i));
    ActiveItem(d, kItemInterfaceTokens, TokensExistent() ? 1 : 0);
    // Hidden but still a row of kCases: MetCases has set it and LitCases reads it back.
    MontreItem(d, 14, 0);
    ActiveSelecteurs(d);
}

void ClicInterface(DialogPtr d, int16_t item)
{
    ReglagesTheme &r = ReglagesThemeCourant;
    switch (item) {
    case kItemInterfaceStandard:
    case kItemInterfaceSansEffets: {
        const bool standard = item == kItemInterfaceStandard;
        // Standard gives 10, 10, 10 and 50; without effects gives 0, 0, 0 and 100. The knobs are
        // moved to match, as FermeInterface reads the values back from them and would otherwise
        // restore the old ones.
        r.TRPP = r.TRPM = r.TRPA = standard ? 10 : 0;
        r.TRSP = standard ? 50 : 100;
        MetCurseursInterface(d);
        ChangeThemeCourant();
        break;
    }
    case 6:
    case 7:
    case 9:
        LitCurseursInterface(d, false);
        ChangeThemeCourant();
        break;
    case kItemInterfaceTokens:
        EffaceTousTokens();
        // Asked again after the deletion, so that the button is greyed once nothing is left to
        // delete.
        ActiveItem(d, kItemInterfaceTokens, TokensExistent() ? 1 : 0);
        break;
    case kItemInterfaceSelecteursSysteme:
        InverseCaseItem(d, item);
        ActiveSelecteurs(d);
        break;
    default:
        if (EstCase(1, item))
            InverseCaseItem(d, item);
        break;
    }
}

void FermeInterface(DialogPtr d, Boolean confirme)
{
    if (!confirme)
        return;
    LitCurseursInterface(d, true);
    AppliqueAuThemeCourant();
}

// Undo ---------------------------------------------------------------------

void ActiveAnnulation(DialogPtr d)
{
    // Two conditions in a chain: the radios 9 to 11 need multiple undo, and items 12 to 15 need in
    // addition that radio 11 is the chosen one. It reads the items, not Prefs, so it must run
    // after they are set and again after each click.
    const bool multiple = GetValeurItem(d, kItemAnnulationMultiple) > 0;
    for (int16_t i = 9; i <= 11; i++)
        ActiveItem(d, i, multiple ? 1 : 0);
    const bool fichier = multiple && GetValeurItem(d, 11) > 0;
    for (int16_t i = 12; i <= 15; i++)
        ActiveItem(d, i, fichier ? 1 : 0);
    ActiveItem(d, kItemAnnulationPurge, ExisteHistoriqueUndo() ? 1 : 0);
}

void OuvreAnnulation(DialogPtr d)
{
    // The stored mode is the distance from the first radio, so mode 2 selects item 11. Bounding it
    // makes a stored value out of range still select one of the three.
    SetGroupeRadio(d, 9, 11, (int16_t)(9 + Borne(Prefs.modeSauveUnites, 0, 2)));
    SetGroupeRadio(d, 12, 14, (int16_t)(12 + Borne(Prefs.modeDeleteUnites, 0, 2)));
    ActiveAnnulation(d);
}

// Appearance ---------------------------------------------------------------

void DessineCouleurApparence(DialogPtr d, int16_t item)
{
    DessineItemCouleurRGB(d, item, item == 10 ? &sCouleurLimite : item == 12 ? &sCouleurFigees : &sCouleurFantome);
}

void OuvreApparence(DialogPtr d)
{
    // The page edits these three through the static copies; Prefs receives them in FermeApparence,
    // when the page closes with OK.
    sCouleurLimite = Prefs.CouleurMaterialiseLimitePortee;
    sCouleurFigees = Prefs.CouleurNotesFigees;
    sCouleurFantome = Prefs.couleurSilenceFantome;
    SetValeurItem(d, 13, Prefs.Transparence ? 1 : 0);
    SetGroupeRadio(d, 14, 16, (int16_t)(14 + Borne(Prefs.ComposantesEnCouleur, 0, 2)));
    for (int16_t i : {10, 12, 18})
        DefAfficheItem(d, i, DessineCouleurApparence);
    MontreItem(d, 19, 0);
    MontreItem(d, 20, 0);
}

void ClicApparence(DialogPtr d, int16_t item)
{
    RGBColor *c = item == 10 ? &sCouleurLimite : item == 12 ? &sCouleurFigees : item == 18 ? &sCouleurFantome : nullptr;
    if (c) {
        if (ChoisitCouleur(c)) {
            InvalideItem(d, item);
            // Choosing a colour also ticks the box just before it, item 9 or 11, since a colour is
            // of use just when its option is on. Item 18 has no such box.
            if (item != 18)
                SetValeurItem(d, (int16_t)(item - 1), 1);
        }
    } else if (item == 13) {
        InverseCaseItem(d, item);
    } else if (item >= 14 && item <= 16) {
        SetGroupeRadio(d, 14, 16, item);
    }
}

void FermeApparence(DialogPtr d)
{
    Prefs.CouleurMaterialiseLimitePortee = sCouleurLimite;
    Prefs.CouleurNotesFigees = sCouleurFigees;
    Prefs.couleurSilenceFantome = sCouleurFantome;
    // The box knows on and off, while the preference is a number: any value other than 0 shows as
    // ticked, and a ticked box is stored as 12288.
    Prefs.Transparence = GetValeurItem(d, 13) > 0 ? 12288 : 0;
    // If no radio of the group is on, the preference keeps its value.
    for (int16_t i = 14; i <= 16; i++)
        if (GetValeurItem(d, i) > 0)
            Prefs.ComposantesEnCouleur = (int16_t)(i - 14);
}

// Screen -------------------------------------------------------------------

void DessineCouleurEcran(DialogPtr d, int16_t item)
{
    DessineItemCouleurRGB(d, item, item == 10 ? &sCouleurSelection : item == 11 ? &sCouleurFond : &sCouleurBureau);
}

void DessineCadreEcran(DialogPtr d, int16_t item) { DessineCadreElement(d, item, Prefs.CouleurSelectionDiscontinue); }

// The background pictures: 'PICT' 2000 up to the last one that follows
// without a gap, counted once per run.
int16_t sIdPictFond, sIdPictBureau;

// The count is kept in a static whose 0 means "not counted yet"; pictures that become available
// later in the run are not seen. Each one found is released at once, as just its presence matters.
// The limit of 32000 keeps the number within 16 bits.
int16_t DernierePictureFond(void)
{
    static int16_t dernier = 0;
    if (dernier == 0) {
        dernier = kPremierePictureFond;
        while (dernier < 32000) {
            Handle h = GetResource(TELO_FOURCC('P', 'I', 'C', 'T'), (int16_t)(dernier + 1));
            if (!h)
                break;
            ReleaseResource(h);
            dernier++;
        }
    }
    return dernier;
}

void DessinePictureFond(DialogPtr d, int16_t item)
{
    Rect r;
    GetRectItem(d, item, &r);
    const bool bureau = item == kItemEcranImageBureau;
    Rect image = r;
    // A strip 12 points wide on each side carries the "-" and "+", and the picture lies between
    // them.
    image.left = (int16_t)(r.left + 12);
    image.right = (int16_t)(r.right - 12);
    Rect moins = r, plus = r;
    moins.right = image.left;
    plus.left = image.right;
    EffaceRectFondTheme(&moins);
    EffaceRectFondTheme(&plus);
    if (bureau)
        DessineFondBureau(&image, sIdPictBureau);
    else
        DessinePictureCache(sIdPictFond, image.left, image.top, &image);
    _FrameRect(&image);
    // Font, size and style are set for the two signs, so the port's text settings are saved before
    // and put back after.
    A_TextState etat;
    A_GetTextState(&etat);
    TextFont(0);
    TextSize(12);
    TextFace(0);
    DessineTexteCentre("-", &moins);
    DessineTexteCentre("+", &plus);
    A_SetTextState(&etat);
}

// A click in the left strip goes back, elsewhere on; both ends wrap, and a
// picture that is not there gives the first.
int16_t PictureFondSuivante(int16_t id, bool arriere)
{
    const int16_t dernier = DernierePictureFond();
    // This covers 0, the value for "no picture", as well as a number beyond the last. If the
    // pictures run from 2000 to 2005, then 0 gives 2000, 2005 forward gives 2000 and 2000 backward
    // gives 2005.
    if (id < kPremierePictureFond || id > dernier)
        return kPremierePictureFond;
    if (arriere)
        return id == kPremierePictureFond ? dernier : (int16_t)(id - 1);
    return id >= dernier ? (int16_t)kPremierePictureFond : (int16_t)(id + 1);
}

void MontreImagesEcran(DialogPtr d)
{
    MontreItem(d, kItemEcranImageFond, GetValeurItem(d, 8) > 0 ? 1 : 0);
    MontreItem(d, kItemEcranImageBureau, GetValeurItem(d, 16) > 0 ? 1 : 0);
}

void OuvreEcran(DialogPtr d)
{
    sCouleurSelection = Prefs.CouleurSelectionRGB;
    sCouleurFond = Prefs.CouleurFondRGB;
    sCouleurBureau = Prefs.CouleurBureauRGB;
    for (int16_t i : {10, 11, 12})
        DefAfficheItem(d, i, DessineCouleurEcran);
    DefAfficheItem(d, 15, DessineCadreEcran);
    // The boxes are not preferences of their own: ticked means that the picture number is not 0.
    // They must be set before MontreImagesEcran, which shows each picture item according to its
    // box.
    SetValeurItem(d, 8, Prefs.idPictFondDocument ? 1 : 0);
    SetValeurItem(d, 16, Prefs.idPictBureau ? 1 : 0);
    sIdPictFond = Prefs.idPictFondDocument;
    sIdPictBureau = Prefs.idPictBureau;
    DefAfficheItem(d, kItemEcranImageFond, DessinePictureFond);
    DefAfficheItem(d, kItemEcranImageBureau, DessinePictureFond);
    MontreImagesEcran(d);
    SetValeurItem(d, kItemEcranDouble, Prefs.scale >= 200 ? 1 : 0);
    InstallePotard(d, 7, Prefs.scale, 5107);
    MontreItem(d, 7, 0);
    // The knob works in whole percent, 1.25 being 125. The added half rounds the product; without
    // it a product just under a whole number would lose one.
    InstallePotard(d, kItemEcranCurseur, (int32_t)(Prefs.MouseCursorScale * 100 + 0.5f), 5108);
}

void ClicEcran(DialogPtr d, int16_t item)
{
    // Two kinds of edit live side by side here. The scale, the cursor size and the dashed frame
    // colour go into Prefs at the click, while the three colours and the picture numbers wait in
    // statics for FermeEcran.
    switch (item) {
    case 10:
    case 11:
    case 12: {
        RGBColor *c = item == 10 ? &sCouleurSelection : item == 11 ? &sCouleurFond : &sCouleurBureau;
        if (!ChoisitCouleur(c))
            break;
        InvalideItem(d, item);
        // The selection colour is shown at once by the toolbox; sInversionAvant is what takes it
        // back on a cancel.
        if (item == 10)
            TeloWindowsSetCouleurInvert(&sCouleurSelection);
        // A plain background colour replaces the picture: with box 8 off, FermeEcran stores 0 for
        // the document's picture.
        if (item == 11)
            SetValeurItem(d, 8, 0);
        break;
    }
    case 15: {
        int16_t couleur = Prefs.CouleurSelectionDiscontinue;
        if (SuitSourisCadreGris(0, &couleur)) {
            Prefs.CouleurSelectionDiscontinue = couleur;
            InvalideItem(d, item);
        }
        break;
    }
    case kItemEcranDouble:
        InverseCaseItem(d, item);
        Prefs.scale = GetValeurItem(d, item) > 0 ? 200 : 100;
        TeloSetScalePercent((uint32_t)Prefs.scale);
        break;
    case 7:
        Prefs.scale = GetShortPotard(d, 7);
        TeloSetScalePercent((uint32_t)Prefs.scale);
        break;
    case kItemEcranCurseur:
        Prefs.MouseCursorScale = (float)GetShortPotard(d, kItemEcranCurseur) / 100.0f;
        TeloSetCursorScale(Prefs.MouseCursorScale);
        InitCursor();
        break;
    case 8:
    case 16: {
        InverseCaseItem(d, item);
        // Ticking with no number yet takes the first picture. Unticking leaves the number in the
        // static, so ticking again in the same run brings the same picture back.
        int16_t &id = item == 8 ? sIdPictFond : sIdPictBureau;
        if (GetValeurItem(d, item) > 0 && id == 0)
            id = kPremierePictureFond;
        MontreImagesEcran(d);
        break;
    }
    case kItemEcranImageFond:
    case kItemEcranImageBureau: {
        Rect r;
        GetRectItem(d, item, &r);
        Point souris;
        GetMouse(&souris);
        int16_t &id = item == kItemEcranImageFond ? sIdPictFond : sIdPictBureau;
        id = PictureFondSuivante(id, souris.h < r.left + 11);
        if (item == kItemEcranImageBureau) {
            ChangeFondBureau(0, nullptr);
        }
        InvalideItem(d, item);
        break;
    }
    case kItemEcranChoixBureau:
        if (ChoisitFondBureau()) {
            // A picture chosen by the dialog also ticks box 16 and needs a number other than 0, or
            // FermeEcran would store "no picture" for an empty box.
            SetValeurItem(d, 16, 1);
            if (sIdPictBureau == 0)
                sIdPictBureau = kPremierePictureFond;
            MontreImagesEcran(d);
            InvalideItem(d, kItemEcranImageBureau);
        }
        break;
    case kItemEcranResolution: DialogueCalibrationEcran(); break;
    default:
        if (EstCase(7, item))
            InverseCaseItem(d, item);
        break;
    }
}

void FermeEcran(DialogPtr d)
{
    // An empty box stores 0 whatever number the static holds; a ticked box stores that number, or
    // the first picture if it is still 0.
    Prefs.idPictFondDocument = GetValeurItem(d, 8) <= 0 ? (int16_t)0 : sIdPictFond ? sIdPictFond : (int16_t)kPremierePictureFond;
    Prefs.idPictBureau = GetValeurItem(d, 16) <= 0 ? (int16_t)0 : sIdPictBureau ? sIdPictBureau : (int16_t)kPremierePictureFond;
    Prefs.CouleurSelectionRGB = sCouleurSelection;
    Prefs.CouleurFondRGB = sCouleurFond;
    Prefs.CouleurBureauRGB = sCouleurBureau;
}

// Play ---------------------------------------------------------------------

void DessineNoteJouee(DialogPtr d, int16_t item) { DessineCadreElement(d, item, Prefs.CouleurNoteJouee); }

void OuvreLecture(DialogPtr d)
{
    SetGroupeRadio(d, 7, 10, (int16_t)(7 + Borne(Prefs.CentrePosMusique, 0, 3)));
    DefAfficheItem(d, 13, DessineNoteJouee);
    MontreItem(d, 15, 0);
    InstallePotard(d, 18, Prefs.LargeurCurseur, 5109);
}

void ClicLecture(DialogPtr d, int16_t item)
{
    if (item >= 7 && item <= 10) {
        SetGroupeRadio(d, 7, 10, item);
        // Choosing where the music position is held also ticks item 6, DefileNote, as the choice
        // has no effect without scrolling.
        SetValeurItem(d, 6, 1);
    } else if (item == 13) {
        int16_t couleur = Prefs.CouleurNoteJouee;
        if (SuitSourisCadreGris(0, &couleur)) {
            Prefs.CouleurNoteJouee = couleur;
            InvalideItem(d, item);
        }
    }
}

void FermeLecture(DialogPtr d)
{
    for (int16_t i = 7; i <= 10; i++)
        if (GetValeurItem(d, i) > 0)
            Prefs.CentrePosMusique = (int16_t)(i - 7);
    Prefs.LargeurCurseur = GetShortPotard(d, 18);
}

// Load ---------------------------------------------------------------------

void MontreSortieAdaptation(DialogPtr d)
{
    // The output's name and its button are for the third mode, item 10; in the other two modes the
    // name is emptied and the button hidden.
    const bool sortie = GetValeurItem(d, 10) > 0;
    char nom[256] = "";
    if (sortie)
        GetNomSortieSon(nom, Prefs.organeAdaptationTivaneV2, Prefs.subTypeOrganeAdaptationTivane);
    SetTexteItem(d, 11, nom);
    MontreItem(d, 12, sortie ? 1 : 0);
}

void OuvreChargement(DialogPtr d)
{
    SetGroupeRadio(d, 8, 10, (int16_t)(8 + Borne(Prefs.ModeAdaptationInstrument, 0, 2)));
    MontreSortieAdaptation(d);
    // None of these items is in kCases or kNombres, so LitCases stores nothing from them.
    for (int16_t i : {14, 15, 16, 18, 19, 24, 25, 26, 28, 29, 31})
        MontreItem(d, i, 0);
}

void ClicChargement(DialogPtr d, int16_t item)
{
    if (item >= 8 && item <= 10) {
        SetGroupeRadio(d, 8, 10, item);
        MontreSortieAdaptation(d);
    } else if (item == 11 || item == 12) {
        // A click on the name or on the button selects the third mode first, as an output is
        // chosen for that mode alone. The dialog then writes into the two preferences directly.
        SetGroupeRadio(d, 8, 10, 10);
        DialogueChoixSortie(&Prefs.organeAdaptationTivaneV2, &Prefs.subTypeOrganeAdaptationTivane, false);
        MontreSortieAdaptation(d);
    }
}

void FermeChargement(DialogPtr d)
{
    for (int16_t i = 8; i <= 10; i++)
        if (GetValeurItem(d, i) > 0)
            Prefs.ModeAdaptationInstrument = (int16_t)(i - 8);
}

// Save ---------------------------------------------------------------------

const struct {
    // Newest first. The order matters twice: row 0 stands for the current version, and
    // LibelleVersionSauvegarde takes the end of a row's period from the row before it.
    int16_t mois, annee;
    uint16_t code;
    const char *texte;
} kVersions[kNbVersionsSauvegarde] = {
    {5, 2018, 0x9960, "4.9.6"}, {3, 2017, 0x9940, "4.9.4"}, {12, 2016, 0x9930, "4.9.3"},
    {1, 2016, 0x9910, "4.9.1"}, {5, 2014, 0x9810, "4.8.1"}, {1, 2014, 0x9805, "4.8.0e"},
    {6, 2013, 0x9701, "4.8.0"}, {10, 2012, 0x9700, "4.7.0"}, {6, 2010, 0x960, "4.6.0"},
};

void NomMois(int16_t mois, char *nom, size_t taille)
{
    char s[kTeloIndStringBytes];
    // The month lists are numbered from 320 by interface language and their entries from 1, like
    // mois. A missing entry gives an empty name rather than an error.
    if (!GetIndString(s, (int16_t)(320 + GetLangueInterface()), mois))
        s[0] = 0;
    snprintf(nom, taille, "%s", s);
}

void AujourdHui(int16_t *mois, int16_t *annee)
{
    const time_t t = time(nullptr);
    struct tm m;
    localtime_r(&t, &m);
    *mois = (int16_t)(m.tm_mon + 1);
    *annee = (int16_t)(m.tm_year + 1900);
}

int16_t LigneVersionCourante(void)
{
    // 0 is stored for "the current version", so that choice is not tied to one code and moves on
    // with the table's first row.
    if (Prefs.VersionBrevanoSave == 0)
        return 0;
    // The codes above 32767 turn negative when ChoisitVersion stores them through int16_t: 0x9940
    // is 39232 and becomes -26304. The cast back to unsigned is what makes them compare equal.
    for (int16_t i = 0; i < kNbVersionsSauvegarde; i++)
        if ((uint16_t)Prefs.VersionBrevanoSave == kVersions[i].code)
            return i;
    return -1;
}

void LibelleVersionItem(DialogPtr d)
{
    int16_t mois, annee;
    AujourdHui(&mois, &annee);
    char texte[256];
    LibelleVersionSauvegarde(LigneVersionCourante(), mois, annee, texte, sizeof texte);
    SetTexteItem(d, 16, texte);
}

void ChoisitVersion(DialogPtr d)
{
    MenuHandle menu = CreeMenuTemporaireSouris();
    if (!menu)
        return;
    int16_t mois, annee;
    AujourdHui(&mois, &annee);
    for (int16_t i = 0; i < kNbVersionsSauvegarde; i++) {
        char texte[256];
        LibelleVersionSauvegarde(i, mois, annee, texte, sizeof texte);
        InsereItemMenuUTF(menu, texte, i);
    }
    const int16_t ligne = LigneVersionCourante();
    const int16_t choix = PopupMenuSouris(menu, (int16_t)(ligne + 1));
    DisposeMenuTemporaire(menu);
    if (choix < 1 || choix > kNbVersionsSauvegarde)
        return;
    // Menu rows count from 1. Row 1 stores 0 in place of its own code, and row 3, for example,
    // stores the code 0x9930 of kVersions[2].
    Prefs.VersionBrevanoSave = choix == 1 ? 0 : (int16_t)kVersions[choix - 1].code;
    LibelleVersionItem(d);
}

// The character set of exported texts: entry SaveTexteCharSet + 1.
void LibelleJeuCaracteres(DialogPtr d)
{
    char s[kTeloIndStringBytes];
    if (!GetIndString(s, kListeJeuxCaracteres, (int16_t)(Prefs.SaveTexteCharSet + 1)))
        snprintf(s, sizeof s, "???");
    SetTexteItem(d, kItemSauveJeuCaracteres, s);
}

void ChoisitJeuCaracteres(DialogPtr d)
{
    // The preference counts from 0 and the menu from 1, hence the + 1 here and the - 1 when it is
    // stored. A result below 1 means nothing was chosen.
    const int16_t choix = PopupMenuRessource(kListeJeuxCaracteres, (int16_t)(Prefs.SaveTexteCharSet + 1));
    if (choix < 1)
        return;
    Prefs.SaveTexteCharSet = (int16_t)(choix - 1);
    LibelleJeuCaracteres(d);
}

void OuvreSauvegarde(DialogPtr d)
{
    // If both preferences are set, automatic saving wins over the reminder, as the radios can show
    // one choice alone.
    const int16_t choisi = Prefs.AutoSave ? kItemSauveAuto : Prefs.IsPreviensModif ? kItemSauveRappel : kItemSauveAucun;
    SetGroupeRadio(d, kItemSauveAucun, kItemSauveAuto, choisi);
    SetLongItem(d, kItemSauveHeures, Prefs.TempsPreviensModif / 3600);
    LibelleJeuCaracteres(d);
    LibelleVersionItem(d);
}

void FermeSauvegarde(DialogPtr d)
{
    char texte[kTailleTexteItem];
    GetTexteItem(d, kItemSauveHeures, texte);
    char *fin = nullptr;
    long heures = strtol(texte, &fin, 10);
    if (fin == texte)
        heures = Prefs.TempsPreviensModif / 3600;
    // 596000 hours are 2,145,600,000 seconds, still below the 32-bit limit of 2,147,483,647 that
    // the stored value must respect.
    if (heures > 596000)
        heures = 596000;
    Prefs.IsPreviensModif = GetValeurItem(d, kItemSauveRappel) > 0;
    Prefs.AutoSave = GetValeurItem(d, kItemSauveAuto) > 0;
    // Less than one hour means no period at all, so both options are turned off, even when a radio
    // was just read as on. This is why the test comes after the two readings.
    if (heures < 1) {
        heures = 0;
        Prefs.IsPreviensModif = 0;
        Prefs.AutoSave = 0;
    }
    Prefs.TempsPreviensModif = (int32_t)heures * 3600;
}

// MIDI import ----------------------------------------------------------------

enum {
    kItemMidiEffets = 6,
    kItemMidiEchelleMin = 10,
    kItemMidiEchelleMax = 11,
    kItemMidiQuantifieDemande = 12,
    kItemMidiSansQuantifier = 13,
    kItemMidiQuantifieSeul = 14,
    kItemMidiCanalBatterie = 16
};
// Items put out of sight by CacheItemsPresents when the page opens.
const int16_t kCachesImportMidi[] = {18, 19, 20, 21, 22, 23};
// The quantization radios in the order of the values 0, 1, 2.
const int16_t kRadiosQuantification[] = {kItemMidiSansQuantifier, kItemMidiQuantifieDemande, kItemMidiQuantifieSeul};

void OuvreImportMidi(DialogPtr d)
{
    SetValeurItem(d, kItemMidiEffets, Prefs.MidiEffets ? 1 : 0);
    const int16_t q = Prefs.IsOpenMIDIQuantizeBox;
    // The values do not follow the item order: 0, 1 and 2 are items 13, 12 and 14, so the table is
    // used where other pages add an offset. A value outside these turns all three off, and closing
    // then leaves it unchanged.
    for (int16_t i = 0; i < 3; i++)
        SetValeurItem(d, kRadiosQuantification[i], i == q ? 1 : 0);
    SetNombreItem(d, kItemMidiCanalBatterie, GetCanalMidiBatterie());
    CacheItemsPresents(d, kCachesImportMidi);
}

void FermeImportMidi(DialogPtr d)
{
    Prefs.MidiEffets = GetValeurItem(d, kItemMidiEffets) > 0 ? 1 : 0;
    for (int16_t i = 0; i < 3; i++)
        if (GetValeurItem(d, kRadiosQuantification[i]) > 0)
            Prefs.IsOpenMIDIQuantizeBox = i;
    // The drum channel is not a field of Prefs but lives behind its own pair of functions, so it
    // is read by hand and bounded to 0 to 16. An unreadable field keeps the present channel.
    SetCanalMidiBatterie(NombreTape(d, kItemMidiCanalBatterie, GetCanalMidiBatterie(), 0, 16));
    // The velocity scale: at least 20, at most 8000, in order.
    if (Prefs.EchelleMidiMin < 20)
        Prefs.EchelleMidiMin = 20;
    if (Prefs.EchelleMidiMax > 8000)
        Prefs.EchelleMidiMax = 8000;
    // Relies on LitCases having stored the two fields beforehand. Bounds typed the wrong way round
    // are exchanged: 500 and 100 become 100 and 500.
    if (Prefs.EchelleMidiMax < Prefs.EchelleMidiMin) {
        const int16_t t = Prefs.EchelleMidiMin;
        Prefs.EchelleMidiMin = Prefs.EchelleMidiMax;
        Prefs.EchelleMidiMax = t;
    }
}

void ClicImportMidi(DialogPtr d, int16_t item)
{
    // This box is not in kCases, so it is inverted here; the common toggling that follows in
    // ClicPagePreferences skips it, and it is not inverted twice.
    if (item == kItemMidiEffets)
        InverseCaseItem(d, item);
    // The outer loop checks that the item is one of the three radios, the inner one then turns it
    // on and the other two off. A click anywhere else leaves them alone.
    for (int16_t radio : kRadiosQuantification)
        if (item == radio)
            for (int16_t r : kRadiosQuantification)
                SetValeurItem(d, r, r == item ? 1 : 0);
}

// Digital tracks ---------------------------------------------------------------

enum { kItemPistesBuffer = 6, kItemPistesAppliquer = 8, kTailleBufferMinimale = 16384 };

void OuvrePistesNumeriques(DialogPtr d)
{
    SetLongItem(d, kItemPistesBuffer, Prefs.tailleBufferNumerique / 1024);
}

// The field in kilobytes stored in bytes, at least 16384.
void LitBufferNumerique(DialogPtr d)
{
    char texte[kTailleTexteItem];
    GetTexteItem(d, kItemPistesBuffer, texte);
    char *fin = nullptr;
    long ko = strtol(texte, &fin, 10);
    if (fin == texte)
        ko = Prefs.tailleBufferNumerique / 1024;
    // 1048576 kilobytes are 1,073,741,824 bytes, which a 32-bit integer holds. A larger number is
    // cut to this before the multiplication.
    if (ko > 1024L * 1024L)
        ko = 1024L * 1024L;
    // A negative number counts as 0 and so ends at the minimum; 8 gives 8192 bytes, stored as
    // 16384, and 64 gives 65536.
    const int32_t octets = (int32_t)(ko < 0 ? 0 : ko) * 1024;
    Prefs.tailleBufferNumerique = octets < kTailleBufferMinimale ? kTailleBufferMinimale : octets;
}

// The dialog's callbacks ---------------------------------------------------

void OuvrePagePreferences(ContexteDialogue *c, int16_t page, Handle)
{
    if (page < 0 || page > kDernierePage)
        return;
    DialogPtr d = c->dialogue;
    // By now the tab to open has been settled, so the request is withdrawn and further calls of
    // the filter stop moving sOnglet.
    sPageDemandee = -1;
    MetCases(d, page);
    switch (page) {
    case kPagePrefThemes: OuvreThemes(d); break;
    case kPagePrefInterface: OuvreInterface(d); break;
    case kPagePrefIcones: OuvreIcones(d); break;
    case kPagePrefEdition:
        // Item 16 is not in kCases, so MetCases has not set it; it is set by hand before being
        // hidden with item 17.
        SetValeurItem(d, 16, Prefs.ModePageAdapteDocument ? 1 : 0);
        CacheItemsPresents(d, kCachesEdition);
        break;
    case kPagePrefAnnulation: OuvreAnnulation(d); break;
    case kPagePrefApparence: OuvreApparence(d); break;
    case kPagePrefEcran: OuvreEcran(d); break;
    case kPagePrefEcho:
        MontreItem(d, 10, 0);
        MontreItem(d, 11, 0);
        break;
    case kPagePrefLecture: OuvreLecture(d); break;
    case kPagePrefChargement: OuvreChargement(d); break;
    case kPagePrefSauvegarde: OuvreSauvegarde(d); break;
    case kPagePrefImportMidi: OuvreImportMidi(d); break;
    case kPagePrefPistesNumeriques: OuvrePistesNumeriques(d); break;
    case kPagePrefPaths: OuvrePagePaths(d); break;
    case kPagePrefMarques: OuvrePageMarques(d); break;
    case kPagePrefPolices:
        for (int16_t i = kPremierItemStylePref; i <= kDernierItemStylePref; i++)
            DefAfficheItem(d, i, DessineItemStylePref);
        break;
    default: break;
    }
    // Called for each valid page, after its own opening, whether or not the switch above has a
    // case for it.
    OuvrePageSuite(d, page);
}

Boolean FermePagePreferences(ContexteDialogue *c, int16_t page, Boolean confirme)
{
    if (page < 0 || page > kDernierePage)
        return true;
    DialogPtr d = c->dialogue;
    // These pages are closed on a cancel as well, because they may hold something to release;
    // confirme tells them whether to store. The pages of the second switch have nothing to do but
    // store, so they are reached on OK alone.
    switch (page) {
    case kPagePrefThemes: FermeThemes(d, confirme); break;
    case kPagePrefInterface: FermeInterface(d, confirme); break;
    case kPagePrefIcones: FermeIcones(); break;
    case kPagePrefPaths: FermePagePaths(d, confirme); break;
    case kPagePrefMarques: FermePageMarques(d, confirme); break;
    default: break;
    }
    FermePageSuite(d, page, confirme);
    if (!confirme)
        return true;
    // The common tables come first and the page's own function second: FermeImportMidi corrects
    // the velocity scale just stored, and its correction would be overwritten in the other order.
    LitCases(d, page);
    switch (page) {
    case kPagePrefAnnulation:
        for (int16_t i = 9; i <= 11; i++)
            if (GetValeurItem(d, i) > 0)
                Prefs.modeSauveUnites = i - 9;
        for (int16_t i = 12; i <= 14; i++)
            if (GetValeurItem(d, i) > 0)
                Prefs.modeDeleteUnites = i - 12;
        break;
    case kPagePrefApparence: FermeApparence(d); break;
    case kPagePrefEcran: FermeEcran(d); break;
    case kPagePrefLecture: FermeLecture(d); break;
    case kPagePrefChargement: FermeChargement(d); break;
    case kPagePrefSauvegarde: FermeSauvegarde(d); break;
    case kPagePrefImportMidi: FermeImportMidi(d); break;
    case kPagePrefPistesNumeriques: LitBufferNumerique(d); break;
    default: break;
    }
    // No page refuses to close: input that does not fit has been bounded or replaced by the
    // present value.
    return true;
}

void ClicPagePreferences(ContexteDialogue *c, int16_t page, int16_t item, Point souris)
{
    if (page < 0 || page > kDernierePage)
        return;
    DialogPtr d = c->dialogue;
    // A case that returns has dealt with the click completely. One that breaks goes on to the
    // common toggling and then to the second switch, where the MIDI import and digital track pages
    // end in ClicPageSuite.
    switch (page) {
    case kPagePrefThemes: ClicThemes(d, item, souris); return;
    case kPagePrefInterface: ClicInterface(d, item); return;
    case kPagePrefIcones:
        if (item == 6 || item == 10)
            ChoisitJeuIcones(d, item);
        else if (item == 9)
            InvalideItem(d, 8);
        else if (item == 12)
            OuvrePageWeb(GetLangueInterface() == 0 ? kPageJeuxIconesFr : kPageJeuxIconesEn);
        return;
    case kPagePrefEcran: ClicEcran(d, item); return;
    case kPagePrefImportMidi: ClicImportMidi(d, item); break;
    case kPagePrefPistesNumeriques:
        // Applied at once; the stream self-tests come with the diagnostics.
        if (item == kItemPistesAppliquer) {
            LitBufferNumerique(d);
            DiagnosticsSysteme();
        }
        break;
    case kPagePrefPaths: ClicPagePaths(d, item); return;
    case kPagePrefMarques: ClicPageMarques(d, item, souris); return;
    case kPagePrefPolices:
        if (item == kItemPolicesDefauts) {
            // The defaults replace the styles in one go, so every style item has to be drawn
            // again.
            InitStylePrefs();
            for (int16_t i = kPremierItemStylePref; i <= kDernierItemStylePref; i++)
                InvalideItem(d, i);
        } else {
            EditeItemStylePref(d, item);
        }
        return;
    default: break;
    }
    // Inverted before the page's own function runs, so that ActiveAnnulation, for one, already
    // reads the new state of the box.
    if (EstCase(page, item))
        InverseCaseItem(d, item);
    switch (page) {
    case kPagePrefAnnulation:
        if (item >= 9 && item <= 11)
            SetGroupeRadio(d, 9, 11, item);
        if (item >= 12 && item <= 14)
            SetGroupeRadio(d, 12, 14, item);
        if (item == kItemAnnulationPurge)
            DeleteUndoHistoryFileFromDate(0);
        // Run after every click on the page, since a box, a radio or the purge may each have
        // changed what is available.
        ActiveAnnulation(d);
        break;
    case kPagePrefApparence: ClicApparence(d, item); break;
    case kPagePrefLecture: ClicLecture(d, item); break;
    case kPagePrefChargement: ClicChargement(d, item); break;
    case kPagePrefSauvegarde:
        if (item >= kItemSauveAucun && item <= kItemSauveAuto)
            SetGroupeRadio(d, kItemSauveAucun, kItemSauveAuto, item);
        if (item == 16)
            ChoisitVersion(d);
        if (item == kItemSauveJeuCaracteres)
            ChoisitJeuCaracteres(d);
        break;
    default: ClicPageSuite(d, page, item, souris); break;
    }
}

void SurvolPagePreferences(ContexteDialogue *c, int16_t page, Handle) { SurvolPageSuite(c->dialogue, page); }

Boolean FiltrePage(ContexteDialogue *c, int16_t page) { return FiltrePagePreferences(c, page); }

// The chord names of the score: staves that show them compute them again.
void RecalculeNomsAccordsPartition(PartitionHdl partition)
{
    if (!partition)
        return;
    for (PorteeHdl p = GetPortee(partition, 0); p; p = GetPorteeSuivante(p))
        ResetNomsAccordsGeneresSiActif(p);
    ActualiseVuesDependantes(partition);
}

// The chord displays of every document window.
void RafraichitAccordsDocuments(void)
{
    // Windows without a document give a null pointer and are passed over.
    for (WindowPtr w = GetFrontNonPaletteWindow(); w; w = w->nextWindow)
        if (SDoc *doc = GetDocumentFromWindow(w))
            ActualiseNomsAccords(doc);
}

// OK: what the pages changed is applied, then saved.
void AppliqueChangements(void)
{
    InitNomsNotes();
    // The chord file, which may have been replaced meanwhile, and the chord
    // displays that read it; one not loaded yet is read at its first use.
    if (DictionnaireAccordsCharge())
        ChargeDictionnaireAccords();
    RedessineTousDocuments();
    RafraichitAccordsDocuments();
    // The help line is a palette, opened or closed on each OK to follow its box, changed or not.
    if (Prefs.IsLigneAide)
        OuvrePaletteId(6007, false);
    else
        FermePaletteId(6007, true);
    // When one of the three undo settings differs from the copy, the undo units of every open
    // document are erased, so none recorded under the old settings remain. This is the costly side
    // of touching them, hence the comparison.
    if (Prefs.AnnulationsMultiples != sCopiePrefs.AnnulationsMultiples ||
        Prefs.NbAnnulationsMultiples != sCopiePrefs.NbAnnulationsMultiples ||
        Prefs.AutoriseRefaire != sCopiePrefs.AutoriseRefaire)
        for (int16_t i = 0; i < GetNbFenetres(); i++)
            if (SDoc *doc = GetFenetre(i)->document)
                EffaceUnitsDocument(doc);
    if (Prefs.PaletteAncienStyle != sCopiePrefs.PaletteAncienStyle) {
        // Hiding the palettes and bringing them back makes them take up the other style.
        CachePalettesTemporairement();
        RestaurePalettesCachees();
    }
    if (Prefs.RaccourcisEtendus != sCopiePrefs.RaccourcisEtendus ||
        Prefs.PartitionMultiple != sCopiePrefs.PartitionMultiple)
        InstalleBarreMenus();
    // Without a document playing there is no pane, and the new scrolling choice simply waits in
    // Prefs.
    if (SDoc *joue = DocumentPane(GetDocumentJoue()))
        SetSuiviLecture(joue, Prefs.DefileNote);
    // The interface images are loaded again from the sets now chosen.
    ChargeImagesInterface();
    RedessineToutesPalettes();
    SauvePreferences();
    SetCouleurNoteJouee(Prefs.CouleurNoteJouee);
    // Other note names: every score window is laid out again.
    if (Prefs.NoteAmericaine != sCopiePrefs.NoteAmericaine)
        for (WindowPtr w = GetFrontNonPaletteWindow(); w; w = w->nextWindow)
            if (SDoc *doc = GetDocumentFromWindow(w)) {
                RecalculeNomsAccordsPartition(doc->partitionCourante);
                RestaureFenetreDocument(doc);
            }
}

// Cancel: the copies back, and the toolbox given back the settings it had
// when the dialog opened, which the pages hand it at once (dark mode, the
// selection colour, the cursor and display scales, the theme), so that
// nothing chosen in a cancelled dialog stays on screen or is saved later
// from the toolbox's state ("DarkMode" is written from it).
void AnnuleChangements(void)
{
    // The records come back first, since putting the theme on screen and redrawing the palettes,
    // at the end, have to work from the restored values.
    Prefs = sCopiePrefs;
    ReglagesThemeCourant = sCopieTheme;
    *GetEnteteBasDePageNouveaux(true) = sCopiePied;
    *GetEnteteBasDePageNouveaux(false) = sCopieEnTete;
    TeloSetDarkMode(sModeSombreAvant);
    TeloWindowsSetCouleurInvert(&sInversionAvant);
    // The cursor is set up again just when its scale has really changed during the run.
    if (TeloGetCursorScale() != sCurseurAvant) {
        TeloSetCursorScale((float)sCurseurAvant);
        InitCursor();
    }
    TeloSetScalePercent((uint32_t)sEchelleAvant);
    ChangeThemeCourant();
    RedessineToutesPalettes();
}

} // namespace

uint16_t CodeVersionSauvegarde(int16_t ligne)
{
    // Row 0 gives its own code here, unlike the preference, which holds 0 for that row. A row
    // outside the table gives 0.
    return ligne >= 0 && ligne < kNbVersionsSauvegarde ? kVersions[ligne].code : 0;
}

void LibelleVersionSauvegarde(int16_t ligne, int16_t mois, int16_t annee, char *texte, size_t taille)
{
    if (ligne < 0 || ligne >= kNbVersionsSauvegarde) {
        snprintf(texte, taille, "???");
        return;
    }
    char version[16];
    snprintf(version, sizeof version, "%s", kVersions[ligne].texte);
    // The first digit is lowered by two, so that "4.9.6" is shown as 2.9.6. This works on the
    // character itself and needs a leading digit of at least 2.
    version[0] = (char)(version[0] - 2);
    char debut[96], fin[112] = "", nom[64];
    NomMois(kVersions[ligne].mois, nom, sizeof nom);
    snprintf(debut, sizeof debut, "%s %d", nom, kVersions[ligne].annee);
    if (ligne == 0) {
        // The current version runs up to the month passed in. In its own first month there is no
        // period to show, so the end is left out.
        if (mois != kVersions[0].mois || annee != kVersions[0].annee) {
            NomMois(mois, nom, sizeof nom);
            snprintf(fin, sizeof fin, " - %s %d", nom, annee);
        }
    } else {
        // Up to the month before the next version came out.
        int16_t m = (int16_t)(kVersions[ligne - 1].mois - 1), a = kVersions[ligne - 1].annee;
        // The month before a January is the December of the year before. Row 4 starts in May 2014
        // and the row before it in January 2016: month 0 becomes 12 and the year 2015, giving
        // v2.8.1 from May 2014 to December 2015.
        if (m < 1) {
            m = 12;
            a--;
        }
        NomMois(m, nom, sizeof nom);
        snprintf(fin, sizeof fin, " - %s %d", nom, a);
    }
    snprintf(texte, taille, "Tivane v%s (%s%s)", version, debut, fin);
}

int16_t PagePreferencesNommee(const char *nom)
{
    if (!nom)
        return -1;
    for (const auto &n : kNomsPages)
        if (strcmp(n.nom, nom) == 0)
            return n.page;
    // Tells OuvrePreferencesPage that the name is unknown; the dialog then opens on the tab kept
    // from the last run.
    return -1;
}

Boolean FiltrePagePreferences(ContexteDialogue *, int16_t page)
{
    // The refusals come before the counting below, so a page turned away here does not shift the
    // tab.
    if (page == kPagePrefScripts)
        return false;
    const int16_t dock = (int16_t)GetModeDock();
    if (page == kPagePrefDock && dock == 0)
        return false;
    if ((page == kPagePrefIcones || page == kPagePrefPalettes) && dock == 1)
        return false;
    // The tab to open is the count of the offered pages before the one
    // asked for.
    if (sPageDemandee >= 0 && page < sPageDemandee) {
        // Counting relies on the pages being offered in ascending order, one call each. Asking for
        // "Edit", page 4, with the dock mode at 1 counts pages 0, 1 and 3 but not the refused
        // icons page, and opens tab 3; with the icons page offered it opens tab 4.
        sCompteur++;
        sOnglet = sCompteur;
    }
    return page != kPagePrefNuances && page != kPagePrefBasseChiffree;
}

void OuvrePreferencesPage(const char *nom)
{
    const int16_t page = PagePreferencesNommee(nom);
    if (page >= 0) {
        sPageDemandee = page;
        // Both start at 0 because the filter just adds to them; a request for page 0 has no page
        // before it and keeps tab 0.
        sCompteur = 0;
        sOnglet = 0;
    }
    DialoguePreferences();
}

void DialoguePreferences(void)
{
    // All copies are taken before the runner starts, as opening a page can already write into the
    // records, for instance when AfficheInfosTheme takes over a theme's values.
    sCopiePrefs = Prefs;
    sCopieTheme = ReglagesThemeCourant;
    sCopiePied = *GetEnteteBasDePageNouveaux(true);
    sCopieEnTete = *GetEnteteBasDePageNouveaux(false);
    // The request is kept, not the mode in force, so that a cancel also brings back a request that
    // the theme does not honour at the moment.
    sModeSombreAvant = ModeSombreDemande();
    sEchelleAvant = TeloGetScalePercent();
    sCurseurAvant = TeloGetCursorScale();
    TeloWindowsGetCouleurInvert(&sInversionAvant);
    // The filter moves the kept tab while it counts the pages before the
    // one asked for; the runner reads it once the pages are filtered and
    // leaves the last page shown in it.
    const Boolean ok = ExecuteDialogueListeOnglets(kDialoguePreferences, kOngletsPreferences, 3, &sOnglet,
                                                   OuvrePagePreferences, FermePagePreferences, ClicPagePreferences,
                                                   SurvolPagePreferences, FiltrePage, nullptr, nullptr, nullptr);
    // Cleared here as well, for a run that ended without any page being opened.
    sPageDemandee = -1;
    if (ok)
        AppliqueChangements();
    else
        AnnuleChangements();
}

Boolean OuvreAdresseTheme(const char *adresse)
{
    if (!adresse)
        return false;
    while (*adresse == ' ')
        adresse++;
    if (!*adresse)
        return false;
    // Spaces and control characters inside the address refuse it. The cast matters where char is
    // signed: without it the bytes of accented letters would be negative and be refused too.
    for (const char *p = adresse; *p; p++)
        if ((uint8_t)*p <= 0x20 || *p == 0x7F)
            return false;
    char url[1100];
    const char *deuxPoints = strchr(adresse, ':');
    if (strncasecmp(adresse, "http://", 7) == 0 || strncasecmp(adresse, "https://", 8) == 0 ||
        strncasecmp(adresse, "mailto:", 7) == 0)
        snprintf(url, sizeof url, "%s", adresse);
    else if (!deuxPoints && adresse[0] != '-')
        snprintf(url, sizeof url, "http://%s", adresse);
    else
        return false;
    // snprintf cuts silently, and a cut address fills the buffer to 1099 characters. That length
    // is refused, so a shortened address is not opened.
    if (strlen(url) >= sizeof url - 1)
        return false;
    // The web opener takes an address without "://" for a host name.
    if (strncasecmp(url, "mailto:", 7) == 0)
        TeloOpenDocument(url);
    else
        OuvrePageWeb(url);
    return true;
}

Boolean EcritAuteurTheme(const char *adresse)
{
    if (!adresse)
        return false;
    while (*adresse == ' ')
        adresse++;
    // The theme may give its author with or without the scheme; the mail function below is handed
    // the address alone.
    if (strncasecmp(adresse, "mailto:", 7) == 0)
        adresse += 7;
    // An address needs an "@" and must not begin with "-". For a theme without an author the text
    // is empty and the click does nothing.
    if (!*adresse || adresse[0] == '-' || !strchr(adresse, '@'))
        return false;
    // strchr would also find the terminator, but the loop ends before it, so just the listed
    // signs, the space, control characters and 0x7F refuse the address.
    for (const char *p = adresse; *p; p++)
        if ((uint8_t)*p <= 0x20 || *p == 0x7F || strchr("<>\"'`;|&$\\", *p))
            return false;
    EnvoieMailDirect(true, adresse, "About your skin", "", "");
    return true;
}
