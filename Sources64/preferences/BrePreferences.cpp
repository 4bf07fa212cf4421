// "GENERAL.CFG": keyword text, "DebutPref", one line per key in a fixed
// order, "FinPref". Reading goes through every "DebutPref" block in turn,
// later values winning; keys this version does not know are skipped with
// their values. Writing builds the whole text, then replaces the file
// through a temporary one, so a failed save never loses the old file.
// Main thread only.
#include "BrePreferences.h"

#include "BreFiles.h"
#include "FichiersImages.h"
#include "SDESSIN.h"
#include "SGRAPHIX.h"
#include "BreDossiers.h"
#include "BreOuvreSauve.h"
#include "BreAlertes.h"
#include "BreKeywordText.h"
#include "BreLangue.h"
#include "BreNomsNotes.h"
#include "BrePalettes.h"
#include "CompatAccessors.h"
#include "BreDocument.h"
#include "Menus.h"
#include "TeloTypes.h"
#include "Windows.h"
#include "BrePlacementMarques.h"
#include "BreReglagesQuantification.h"
#include "BreStylesPref.h"
#include "BreThemeSetup.h"
#include "ConfigMateriel.h"
#include "Memory.h"
#include "Preferences.h"
#include "ReglagesGraphiques.h"
#include "SENTETES.h"
#include "Resources.h"
#include "SINSTRUM.h"
#include "TextConversion.h"
#include "ColorCursors.h"
#include "SVUEPAGESuivi.h"
#include "ThemeState.h"
#include "WindowSettings.h"

#include <cerrno>
#include <cstddef>
#include <cstdio>
#include <cstring>

namespace {

const char kNomFichierPrefs[] = "GENERAL.CFG";
const char kFichierFondBureau[] = "desktopbackground.dat";
const char kDebutPref[] = "DebutPref";
const char kFinPref[] = "FinPref";
const OSType kTagFondBureau = TELO_FOURCC('T', '0', '1', '5');
// Marker put into both code-page fields before a read, -3 as a signed 16-bit value. It differs
// from every value the name readers accept (0 and up for export, -1 and up for import), so finding
// it afterwards means that no name was taken.
const int16_t kCodePageNonLue = (int16_t)0xFFFD;
// Above 32767, so it does not fit a signed 16-bit field as a positive number: VersionBrevanoSave
// is compared as unsigned, and the cap is stored as the same 16 bits.
const uint16_t kVersionNativeMax = 39264;
enum { kTailleBufferMin = 16384, kEchelleFacteurMax = 9 };

// How a field is stored in memory and spelled in the file. The form must agree with the field's
// declared type, because LitValeur and EcritValeur reach the field through a bare offset and the
// compiler cannot check the match.
enum Forme : uint8_t {
    kDrapeau,      // one byte, "0"/"1"
    kDrapeauCourt, // a 16-bit flag
    kCourt,        // 16 bits
    kCourtOctet,   // a one-byte field written as a short
    kLong,         // 32 bits
    kFlottant,     // "%.3f"
    kMille,        // a float written as a short x 1000
    kCent,         // a float written as a short x 100
    kCouleur,
    kTexte,
    kSpecial       // written and read by its own routines
};

typedef Boolean (*EcritSpecial)(void);
typedef void (*LitSpecial)(void);

// One row of the key table. Plain rows use the offset into Prefs and the form; kSpecial rows leave
// offset and size at 0 and work through their two routines.
struct ClePreference {
    const char *cle;
    Forme forme;
    size_t decalage;
    int32_t taille;     // text fields: the buffer's size
    EcritSpecial ecrit; // kSpecial: null for a key read but not written
    // Null for a row that only writes: LitClePreference then passes over the row and offers the
    // key to the mode names and the quantization reader.
    LitSpecial lit;
};

// ---- Keys carrying more than one stored value ----

Boolean EcritCanalBatterie(void) { return WriteCfgShort("CanalMIDIBatterie", GetCanalMidiBatterie()); }
// The drum channel is not a field of Prefs here: it goes through its own getter and setter, which
// is why the row is special.
void LitCanalBatterie(void) { SetCanalMidiBatterie(ReadCfgShort()); }

// The page is stored by name and not by index, so a file does not depend on the numbering of the
// pages. An index without a name still writes its key, with an empty word.
Boolean EcritCodePage(const char *cle, int16_t index)
{
    const char *nom = GetCodePageName(index);
    return WriteCfgWord(cle, nom ? nom : "");
}
// Returns the index GetCodePageFromName finds for the name read. Each caller decides which
// negative results it accepts.
int32_t LitCodePage(void)
{
    char nom[256];
    ReadCfgResteLigneSimple(nom, sizeof nom);
    return GetCodePageFromName(nom);
}
Boolean EcritExportCodePage(void) { return EcritCodePage("MidiExportCodePage", Prefs.MidiExportCodePage); }
Boolean EcritImportCodePage(void) { return EcritCodePage("MidiImportCodePage", Prefs.MidiImportCodePage); }
void LitExportCodePage(void)
{
    const int32_t n = LitCodePage();
    // A negative result leaves the field as it was. If it still holds the marker, the
    // character-set key, or else the default 0 set by LitPreferences, fills it.
    if (n >= 0)
        Prefs.MidiExportCodePage = (int16_t)n;
}
void LitImportCodePage(void)
{
    const int32_t n = LitCodePage();
    // Unlike export, import also accepts -1, the same value LitPreferences gives when no key
    // supplied a page.
    if (n >= -1)
        Prefs.MidiImportCodePage = (int16_t)n;
}
Boolean EcritExportCharSet(void)
{
    // Derived from the same index as the name. The table writes the name first, so on reading back
    // a file in this order the number is needed only when the name was not accepted.
    return WriteCfgShort("MidiExportCharSet", (int16_t)CodePageIndexToCharset(Prefs.MidiExportCodePage));
}
Boolean EcritImportCharSet(void)
{
    return WriteCfgShort("MidiImportCharSet", (int16_t)CodePageIndexToCharset(Prefs.MidiImportCodePage));
}
// The old character-set keys count only while no code-page name was read.
void LitExportCharSet(void)
{
    // The value is read before the test so that it is consumed even when it is ignored; otherwise
    // it would be taken for the next key.
    const int16_t n = ReadCfgShort();
    if (Prefs.MidiExportCodePage == kCodePageNonLue)
        Prefs.MidiExportCodePage = (int16_t)CharsetToCodePageIndex(n);
}
void LitImportCharSet(void)
{
    const int16_t n = ReadCfgShort();
    if (Prefs.MidiImportCodePage == kCodePageNonLue)
        Prefs.MidiImportCodePage = (int16_t)CharsetToCodePageIndex(n);
}

void LitStyles(void) { LitStyleFonte(); }

// The default footer and header of new layouts, blocks closed by "FinPied".
Boolean EcritPiedDefaut(void)
{
    EcritEnteteBasDePageCfg("piedDePageDefaut", GetEnteteBasDePageNouveaux(true));
    return true;
}
Boolean EcritEnTeteDefaut(void)
{
    // The flag selects the footer with true and the header with false. The writer and the reader
    // of a block must pass the same one, or the two defaults would be swapped at the next read.
    EcritEnteteBasDePageCfg("enTeteDePageDefaut", GetEnteteBasDePageNouveaux(false));
    return true;
}
void LitPiedDefaut(void) { LitEnteteBasDePageBlocCfg(GetEnteteBasDePageNouveaux(true)); }
void LitEnTeteDefaut(void) { LitEnteteBasDePageBlocCfg(GetEnteteBasDePageNouveaux(false)); }

Boolean EcritGraveur(void) { return EcritReglagesGraveur(&Prefs.enteteGraveur); }
// The opening key has already been consumed when this runs. The nested search hands each key of
// the block to LitCleReglagesGraveur, with the engraver record as its context, until the closing
// tag.
void LitGraveur(void) { FindCfgKeywordCtx("TAG_ENGRAVER_FIN", LitCleReglagesGraveur, &Prefs.enteteGraveur); }

// Writes the key, then the font name in quotes, then the size; LitTexteMail reads them in that
// order. A font is stored by name because its number is looked up again on reading. When
// GetFontName gives no name, "courier" is written.
Boolean EcritTexteMail(void)
{
    char nom[256] = "courier";
    Str255 pascal = {0};
    GetFontName(Prefs.policeTexteMail, pascal);
    if (pascal[0]) {
        // A Pascal string carries its length in the first byte, at most 255, so the text and its
        // final zero always fit the 256 bytes of the buffer.
        memcpy(nom, pascal + 1, pascal[0]);
        nom[pascal[0]] = 0;
    }
    Boolean ok = WriteCfgLine("TextStyleMailv2");
    ok = WriteCfgQuotedValue(nom) && ok;
    return WriteCfgShortValue(Prefs.tailleTexteMail) && ok;
}
void LitTexteMail(void)
{
    char nom[256] = "";
    ReadCfgString(nom, sizeof nom);
    Prefs.policeTexteMail = (int16_t)TeloGetFontIDFromName(nom);
    Prefs.tailleTexteMail = ReadCfgShort();
}

Boolean EcritMarquesPref(void) { return EcritMarques(); }
void LitMarquesPref(void) { LitMarques(); }

// One line per slot, each repeating the key with the slot number, the active flag and the path.
// The number makes every line independent, so the reader needs neither a count nor an order.
Boolean EcritCheminsModules(void)
{
    Boolean ok = true;
    for (int16_t i = 0; i < kNbCheminsModulesExternes; i++) {
        const CheminModuleExterne &c = Prefs.CheminsModulesExternes[i];
        char chemin[kTailleCheminModuleExterne];
        // The precision stops the copy one byte before the end of the field, so a path that fills
        // it without a final zero is not read past its end.
        snprintf(chemin, sizeof chemin, "%.*s", kTailleCheminModuleExterne - 1, c.chemin);
        ok = WriteCfgShort("ExternalModuleSearchPath", i) && ok;
        ok = WriteCfgBoolValue(c.actif != 0) && ok;
        ok = WriteCfgQuotedValue(chemin) && ok;
    }
    return ok;
}
// Handles one slot each time the key occurs. All three values are consumed before the slot number
// is checked, so a line with a number out of range is dropped without its flag or path being
// mistaken for keys.
void LitCheminModule(void)
{
    const int16_t i = ReadCfgShort();
    const Boolean actif = ReadCfgBool();
    char chemin[kTailleCheminModuleExterne] = "";
    ReadCfgString(chemin, sizeof chemin);
    if (i < 0 || i >= kNbCheminsModulesExternes)
        return;
    Prefs.CheminsModulesExternes[i].actif = actif ? 1 : 0;
    // The local buffer has the size used for the stored path, so the whole of it is copied, final
    // zero included.
    memcpy(Prefs.CheminsModulesExternes[i].chemin, chemin, sizeof chemin);
}

// The dark mode lives in the theme state and not in Prefs, so writing asks for the current state
// and reading applies it at once.
Boolean EcritModeSombre(void) { return WriteCfgBool("DarkMode", TeloIsDarkMode()); }
void LitModeSombre(void) { TeloSetDarkMode(ReadCfgBool()); }

// For these two settings the key is itself the value: the position in the array is the mode
// number, and nothing follows on the line. Reordering the names would change the meaning of the
// stored modes.
const char *const kModesSauveUnites[] = {"MODE_SAVE_UNITS_PRESERVE_NO", "MODE_SAVE_UNITS_PRESERVE_EMBEDDED",
                                         "MODE_SAVE_UNITS_PRESERVE_SEPARATE"};
const char *const kModesDeleteUnites[] = {"MODE_DELETE_UNITS_NO", "MODE_DELETE_UNITS_AFTER",
                                          "MODE_DELETE_UNITS_CLOSE"};
// Mode 1 writes the line "MODE_SAVE_UNITS_PRESERVE_EMBEDDED". The row's own key,
// "MODE_SAVE_UNITS", is never written, and reading goes through IndexMode. A mode outside 0 to 2
// writes nothing and counts as success, so it does not make the save fail.
Boolean EcritModeSauve(void)
{
    const int32_t m = Prefs.modeSauveUnites;
    return m < 0 || m > 2 || WriteCfgLine(kModesSauveUnites[m]);
}
Boolean EcritModeDelete(void)
{
    const int32_t m = Prefs.modeDeleteUnites;
    return m < 0 || m > 2 || WriteCfgLine(kModesDeleteUnites[m]);
}

// Each value goes out with its index under a repeated key, so LitNuance can restore one entry at a
// time and a missing line leaves that entry unchanged.
Boolean EcritNuances(void)
{
    Boolean ok = true;
    for (int16_t i = 0; i < kNbNuancesPredefinies; i++) {
        ok = WriteCfgShort("tabPredefNuances", i) && ok;
        ok = WriteCfgShortValue(Prefs.tabPredefNuances[i]) && ok;
    }
    return ok;
}
// Both numbers are read before the index is checked, which keeps the reader in step with the file
// when the index is out of range.
void LitNuance(void)
{
    const int16_t i = ReadCfgShort();
    const int16_t v = ReadCfgShort();
    if (i >= 0 && i < kNbNuancesPredefinies)
        Prefs.tabPredefNuances[i] = v;
}

// Old keys of the adaptation output: a number below 9 for the synthesiser,
// else an external instrument with its subtype.
void LitOrgane(OSType *organe, int32_t *sousType)
{
    // 5 selects 'obsn' and leaves the subtype as it was; 12 selects 'midi' with subtype 12 - 9 =
    // 3.
    const int16_t n = ReadCfgShort();
    if (n < 9) {
        *organe = TELO_FOURCC('o', 'b', 's', 'n');
    } else {
        *organe = TELO_FOURCC('m', 'i', 'd', 'i');
        *sousType = n - 9;
    }
}
// The old keys fill the same fields as the current "V2" keys. When a file holds both, the one read
// last wins.
void LitOrganeTivane(void) { LitOrgane(&Prefs.organeAdaptationTivaneV2, &Prefs.subTypeOrganeAdaptationTivane); }
void LitOrganeSonavel(void) { LitOrgane(&Prefs.organeAdaptationSonavelV2, &Prefs.subTypeOrganeAdaptationSonavel); }

// Legacy keys: thicknesses and switches of the default graphic setup.
void LitEpaisseurLigne(void)
{
    // The older format had a single line thickness. It is spread over staff entries 0, 1 and 3 and
    // tablature entries 0 to 2; staff entry 2 is not touched.
    const int16_t v = ReadCfgShort();
    ReglagesGraphiques *r = &ReglagesGraphiquesDefaut;
    r->ReglagesLignes[0] = r->ReglagesLignes[1] = r->ReglagesLignes[3] = v;
    r->ReglagesTablature[0] = r->ReglagesTablature[1] = r->ReglagesTablature[2] = v;
}
void LitEpaisseurTige(void) { ReglagesGraphiquesDefaut.ReglagesNotes[1] = ReadCfgShort(); }
void LitEpaisseurBarre(void) { ReglagesGraphiquesDefaut.ReglagesMesures[1] = ReadCfgShort(); }
void LitEpaisseurLiaison(void)
{
    // One old value serves both rows of the slur table, in the first entry of each.
    const int16_t v = ReadCfgShort();
    ReglagesGraphiquesDefaut.ReglagesLiaisons[0][0] = ReglagesGraphiquesDefaut.ReglagesLiaisons[1][0] = v;
}
void LitEpaisseurEffets(void)
{
    // The second entry is computed from the first after truncation, not from the value read. With
    // 2.0 the first is 2.0 x 3.5 = 7, and the second is 7 x 1.4 = 9.8, cut to 9.
    const float f = ReadCfgFloat();
    const int16_t premier = (int16_t)(f * 3.5f);
    ReglagesGraphiquesDefaut.ReglagesEffets[0] = premier;
    ReglagesGraphiquesDefaut.ReglagesEffets[1] = (int16_t)(premier * 1.4f);
}
void LitAlterationOctave(void) { ReglagesGraphiquesDefaut.IsAlterationSurToutOctave = ReadCfgBool() ? 1 : 0; }
void LitJoindreParties(void) { ReglagesGraphiquesDefaut.JoindreParties = ReadCfgBool() ? 1 : 0; }
void LitExtendParts(void) { ReglagesGraphiquesDefaut.ExtendParts = ReadCfgBool() ? 1 : 0; }
void LitAncienSoupir(void) { ReglagesGraphiquesDefaut.AncienSoupir = ReadCfgBool() ? 1 : 0; }

#define CHAMP(nom) offsetof(PreferencesGenerales, nom)
// The field's name is also the key in the file. Renaming a field in PreferencesGenerales therefore
// changes the key, and files already saved lose that setting unless the row moves to CLE_NOM with
// the old text.
#define CLE(nom, forme) {#nom, forme, CHAMP(nom), 0, nullptr, nullptr}
// For a key whose text differs from the field's name: "SaveAsInPlace" is stored in
// SauveDansDossierDocument.
#define CLE_NOM(cle, nom, forme) {cle, forme, CHAMP(nom), 0, nullptr, nullptr}
// The size comes from the field's own type, so the field must be a character array; with a
// pointer, sizeof would give the size of the pointer.
#define CLE_TEXTE(nom) {#nom, kTexte, CHAMP(nom), (int32_t)sizeof(PreferencesGenerales::nom), nullptr, nullptr}
// Offset and size stay 0 because the generic code does not use them for this form. CorrigeValeur
// checks the form as well as the offset, so offset 0 cannot be confused with the first field.
#define SPECIAL(cle, ecrit, lit) {cle, kSpecial, 0, 0, ecrit, lit}

// In the order the file is written; the special keys without a writer are
// read from older files only.
const ClePreference kCles[] = {
    CLE(EchoNotePosee, kDrapeau),
    CLE(EchoNoteDeplacee, kDrapeau),
    CLE(EchoNoteCurseur, kDrapeau),
    CLE(EchoNoteOptimise, kDrapeau),
    CLE(EchoNoteSurvolee, kDrapeau),
    CLE(EchoMidiInSurMidi3, kDrapeau),
    CLE(EchoSaisieTempsReelEnNumerique, kDrapeau),
    CLE(EchoMidiOnSingleChannel, kDrapeau),
    CLE(EditeMesureStrict, kDrapeau),
    CLE(EditePositionnementAuto, kDrapeau),
    CLE(ModeCopierColler, kLong),
    CLE(CollerTientCompteDesLois, kDrapeau),
    CLE(ModeCopierCollerBak, kLong),
    CLE(AccrocheAuto, kDrapeau),
    CLE(SensHampesParElement, kDrapeau),
    CLE(AjusteCouleAutomatiques, kDrapeau),
    CLE(DefileNote, kDrapeau),
    CLE(SuiviAutomatique, kDrapeau),
    CLE(MontrePosMusique, kDrapeau),
    CLE(PreciseMusicPosition, kDrapeau),
    CLE(LargeurCurseur, kCourt),
    CLE(CentrePosMusique, kCourt),
    CLE(Autoload, kDrapeau),
    CLE(AutoPlay, kDrapeau),
    CLE(AfficheSonsInconnus, kDrapeau),
    CLE(previentFonteInconnue, kDrapeau),
    CLE(previentFonteSubstitues, kDrapeau),
    CLE(previentPapierChange, kDrapeau),
    CLE(AutoKaraoke, kDrapeau),
    CLE(CreeDocumentVide, kDrapeau),
    CLE(CreeDocumentDepuisModele, kDrapeau),
    CLE(ForcerModePage, kCourt),
    CLE(ForcerEchelleModePage, kCourt),
    CLE(ModePageAdapteDocument, kDrapeau),
    CLE(NombreFichiersDansMenu, kCourt),
    CLE(IsCompacteSave, kDrapeau),
    CLE_NOM("SaveAsInPlace", SauveDansDossierDocument, kDrapeau),
    CLE(IsCreateBak, kCourt),
    CLE(NoteAmericaine, kDrapeau),
    CLE(ComposantesEnCouleur, kCourt),
    CLE(NotationGaucher, kDrapeau),
    CLE(AfficheRenversements, kDrapeau),
    CLE(PositionFenetre, kDrapeau),
    CLE(IsPreviensModif, kDrapeau),
    CLE(AutoSave, kDrapeau),
    CLE(ModeAppercu, kDrapeau),
    CLE(ImprimerViaImage, kDrapeau),
    CLE(UsePrintSetupForGraphicalExport, kDrapeau),
    CLE(configurationAvanceeZelweb2, kDrapeau),
    CLE(IsCm, kDrapeau),
    CLE(TempsPreviensModif, kLong),
    CLE(IsLigneAide, kDrapeau),
    CLE(BulleAideActive, kDrapeau),
    CLE(ModeAdaptationInstrument, kCourt),
    CLE(organeAdaptationTivaneV2, kLong),
    CLE(subTypeOrganeAdaptationTivane, kLong),
    CLE(organeAdaptationSonavelV2, kLong),
    CLE(subTypeOrganeAdaptationSonavel, kLong),
    CLE(organeAdaptationModuleExterne, kDrapeau),
    CLE(IsCreationRapidePortee, kDrapeau),
    CLE(AppliqueInstrumentTranspositeurCopieColle, kDrapeau),
    CLE(MontrerSilencesSaisieContinue, kDrapeau),
    CLE(IsCreationAutomatiqueInstrument, kDrapeau),
    CLE(IsIconeZoomPortee, kDrapeau),
    CLE(MaterialiserNotesFigees, kDrapeau),
    CLE(Transparence, kCourt),
    CLE(IsWarningInstrumentUsedTwice, kDrapeau),
    CLE(inhibitRetina, kDrapeau),
    CLE(AnnulationsMultiples, kDrapeau),
    CLE(NbAnnulationsMultiples, kCourt),
    CLE(AutoriseRefaire, kDrapeau),
    CLE(AlterationVolatile, kDrapeau),
    SPECIAL("CanalMIDIBatterie", EcritCanalBatterie, LitCanalBatterie),
    CLE(NbMesuresMetronomeMidi, kCourt),
    CLE(IsOpenMIDIQuantizeBox, kCourt),
    CLE(IsEcraseRangeSonNumerique, kDrapeau),
    CLE(IsAutoSizeWindow, kDrapeau),
    CLE(IsConfirmeEcraseRange, kDrapeau),
    CLE(IsMarqueurFinPage, kDrapeau),
    SPECIAL("MidiExportCodePage", EcritExportCodePage, LitExportCodePage),
    SPECIAL("MidiExportCharSet", EcritExportCharSet, LitExportCharSet),
    SPECIAL("MidiImportCodePage", EcritImportCodePage, LitImportCodePage),
    SPECIAL("MidiImportCharSet", EcritImportCharSet, LitImportCharSet),
    CLE(MidiEffets, kCourt),
    CLE(MidiBatterieStandard, kDrapeau),
    CLE(MidiVelociteMidi, kDrapeau),
    CLE(ProcesseursEffetsMidi, kDrapeau),
    CLE(MidiInstrumentsTranspositeurs, kDrapeau),
    CLE(MIDIImportTraiteVolumeCommeCourbe, kDrapeau),
    CLE(MIDIImportTraiteStereoCommeCourbe, kDrapeau),
    CLE(MIDIImportTraitePitchBendCommeCourbe, kDrapeau),
    CLE(MIDIImportTraiteReverbCommeCourbe, kDrapeau),
    CLE(MIDIImportTraiteChorusCommeCourbe, kDrapeau),
    CLE(MIDIImportConserveNomPortee, kDrapeau),
    CLE(MIDIImportMergeMultiVoix, kDrapeau),
    CLE(MIDIExportMergeMultiVoix, kDrapeau),
    CLE(EvtOrginAutorise, kDrapeau),
    CLE(NoteBaseArmatureGelee, kDrapeau),
    CLE(IsCreatePianoRollMidiImport, kDrapeau),
    CLE(MIDIImportSplitStaves, kDrapeau),
    CLE(MIDIImportComputeOrnaments, kDrapeau),
    CLE(isCustomMidiSounds, kDrapeau),
    CLE(EchelleMidiMin, kCourt),
    CLE(EchelleMidiMax, kCourt),
    SPECIAL("piedDePageDefaut", EcritPiedDefaut, LitPiedDefaut),
    SPECIAL("enTeteDePageDefaut", EcritEnTeteDefaut, LitEnTeteDefaut),
    CLE(displayOverflowAllowed, kDrapeau),
    CLE(nbMesuresMetronome, kCourt),
    CLE(nbMesuresMetronomeQuandBoucle, kCourt),
    CLE(idInstrumentAbc, kLong),
    CLE(AfficheErreursAbc, kDrapeau),
    CLE(IsABCEncodedUTF8, kDrapeau),
    CLE(TitreCompletDocument, kDrapeau),
    CLE(PartitionMultiple, kDrapeau),
    CLE_TEXTE(PathJeuIcones),
    CLE_TEXTE(PathJeuIconesFond),
    CLE(UtiliseFondJeuIcone, kDrapeau),
    SPECIAL("StyleFonte", EcritStylesPref, LitStyles),
    CLE(tailleBufferNumerique, kLong),
    CLE(dossierTmpStd, kCourt),
    CLE(memoireVirtuelle, kDrapeau),
    CLE_TEXTE(nomDossierTemp),
    CLE(idPictFondDocument, kCourt),
    CLE(idPictBureau, kCourt),
    CLE(DpiEcran, kCourt),
    CLE(scale, kCourt),
    CLE(ZoomAutoLargeur, kDrapeau),
    CLE(ConserveParoleMidi, kDrapeau),
    CLE(PurgeRetourChariotMidi, kDrapeau),
    CLE(ResoudConflitsMidi, kDrapeau),
    CLE(CantolinDeffered, kCourt),
    CLE(CantolinActivate, kDrapeau),
    CLE(CantolinChanteAlterationFasola, kDrapeau),
    CLE(IsMaterialiseLimitePortee, kDrapeau),
    CLE(CouleurMaterialiseLimitePortee, kCouleur),
    CLE(CouleurNotesFigees, kCouleur),
    CLE(couleurSilenceFantome, kCouleur),
    CLE(CouleurNoteJouee, kCourt),
    CLE(CouleurFinPageRGB, kCouleur),
    CLE(CouleurSelectionRGB, kCouleur),
    CLE(CouleurFondRGB, kCouleur),
    CLE(CouleurBureauRGB, kCouleur),
    CLE(CouleurSelectionDiscontinue, kCourt),
    CLE(PaletteMagnetique, kDrapeau),
    CLE(FontsPreciseDisplay, kDrapeau),
    CLE(PaletteAncienStyle, kCourt),
    CLE(CouplePointePalette, kDrapeau),
    CLE(AutoDisableTuplet, kDrapeau),
    CLE(DelaiAvanceClavier, kCourt),
    CLE(ModeClavierSaisie, kCourt),
    CLE(QualiteExportNumerique, kCourt),
    CLE(encoderInstrumentUtilisateurNumerique, kCourtOctet),
    CLE(encoderExportOgg, kCourtOctet),
    CLE(RaccourcisEtendus, kDrapeau),
    CLE(ClavierSensitif, kDrapeau),
    CLE(MidMapLoadAsk, kCourt),
    CLE(MidMapLoadUser, kDrapeau),
    CLE_TEXTE(MidMapLoadNom),
    CLE(MidMapSavedAsk, kCourt),
    CLE(MidMapSaveUser, kDrapeau),
    CLE_TEXTE(MidMapSaveNom),
    SPECIAL("TAG_QUANTIZE_DEBUT", EcritReglagesQuantification, nullptr),
    SPECIAL("TAG_ENGRAVER_DEBUT", EcritGraveur, LitGraveur),
    CLE(ScriptColorDefault, kCourt),
    CLE(ScriptColorComment, kCourt),
    CLE(ScriptColorString, kCourt),
    CLE(ScriptColorLua, kCourt),
    CLE(ScriptcolorGlobal, kCourt),
    CLE(ScriptColorMember, kCourt),
    CLE(ScriptColorMethod, kCourt),
    CLE(ScriptColorIllegal, kCourt),
    CLE(ScriptColorLocalVariable, kCourt),
    CLE(ScriptColorGlobalVariable, kCourt),
    CLE(ScriptcouleurFondDocumentScript, kCouleur),
    CLE(ScriptcouleurFondCurLigneScrip, kCouleur),
    CLE(ScriptfonteStdScript, kCourt),
    CLE(ScripttailleFontStdScript, kCourt),
    CLE(ScriptcouleurFondScriptIC, kCouleur),
    CLE(ScriptfonteStdScriptIC, kCourt),
    CLE(ScripttailleFontStdScriptIC, kCourt),
    CLE(ScriptTailleFonteMSLogWindow, kCourt),
    CLE(ScriptFonteMSLogWindow, kCourt),
    CLE(ScriptTailleFonteVariableWindow, kCourt),
    CLE(ScriptFonteVariableWindow, kCourt),
    CLE(ScriptaccesControleAuxFichiers, kDrapeau),
    CLE(AutoCompletion, kDrapeau),
    CLE(AddToMenuStandards2, kDrapeau),
    CLE(NormaliseVolume, kDrapeau),
    CLE(TailleStricte, kDrapeau),
    SPECIAL("TextStyleMailv2", EcritTexteMail, LitTexteMail),
    CLE(EpaisseurMinimaleLignesPrintHoriz, kFlottant),
    CLE(EpaisseurMinimaleLignesPrintVert, kFlottant),
    CLE(SaveTexteCharSet, kCourt),
    CLE(PageModeVertical, kCourtOctet),
    CLE(AjusteOrnementsSelonSensTige, kCourtOctet),
    CLE(AjusteEffetsDansAccord, kCourtOctet),
    CLE(AllEffectsOnRests, kCourtOctet),
    CLE(NiveauBrouillon, kFlottant),
    CLE_TEXTE(nomFonteMusicaleStandard),
    CLE(MouseCursorScale, kFlottant),
    CLE(LangageCT, kCourt),
    CLE(CheckUpdate2, kDrapeau),
    CLE(ZelSynthAdjustAtLoad, kCourt),
    CLE(dureeAvantExportNumerique, kLong),
    CLE(dureeApresExportNumerique, kLong),
    CLE(nbMesuresMetronomeExportNumerique, kCourt),
    SPECIAL("MarksBegin", EcritMarquesPref, LitMarquesPref),
    CLE(AllowMultiVoices, kDrapeau),
    CLE(AllowChords, kDrapeau),
    CLE(AllowStrangeChords, kDrapeau),
    CLE(AutoriserTuplets, kDrapeau),
    CLE(AutoriserDoigtes, kDrapeau),
    CLE(AutoriserChangementTonalite, kDrapeau),
    CLE(AutoriserModeSharedLyrics, kDrapeau),
    CLE(AutoriserDecalageVerticalClef, kDrapeau),
    CLE(autoriserLignesArrondies, kDrapeau),
    CLE(autoriserLigaturesFines, kDrapeau),
    CLE(autoriserAjustementRuptures, kDrapeau),
    CLE(autoriserMultiSilence, kDrapeau),
    CLE(AutoriserLyrics, kDrapeau),
    CLE(autoriserBarreMesureCourte, kDrapeau),
    CLE(autoriserAppogiatures, kDrapeau),
    CLE(autoriserLignesAdditionnelles, kDrapeau),
    CLE(autoriserTempi, kDrapeau),
    CLE(autoriserNuances, kDrapeau),
    CLE(autoriserNomsGroupes, kDrapeau),
    CLE(autoriserNotationModerne, kDrapeau),
    CLE(autoriserNotationAncienne, kDrapeau),
    CLE(autoriserBasseChiffree, kDrapeau),
    CLE(niveauSuiviPortee, kCourt),
    CLE(HauteDefinition, kDrapeau),
    CLE(VersionBrevanoSave, kCourt),
    CLE(id3Data, kCourt),
    CLE_TEXTE(SoundFontFileName),
    CLE_TEXTE(PathToFfmpeg),
    {"UsersForumPage", kTexte, CHAMP(PageForumUtilisateurs), (int32_t)sizeof(PreferencesGenerales::PageForumUtilisateurs),
     nullptr, nullptr},
    CLE(SoundFontDelay, kLong),
    CLE(DockButton, kCourt),
    CLE(DockSaturation, kMille),
    CLE(DockGroupLightness, kMille),
    CLE(DockAnimKind, kCourt),
    CLE(DockAnimOpacity, kCent),
    CLE(DockAnimSpeed, kMille),
    CLE(DockPosition, kCourt),
    CLE(DockHeight, kCourt),
    CLE(ShowChordsOnTab, kCourtOctet),
    CLE(previentModulesExternesInconnus, kDrapeau),
    CLE(searchExternalModulesInSystem, kDrapeau),
    SPECIAL("ExternalModuleSearchPath", EcritCheminsModules, LitCheminModule),
    SPECIAL("DarkMode", EcritModeSombre, LitModeSombre),
    CLE(ShowResultFile, kDrapeau),
    SPECIAL("MODE_SAVE_UNITS", EcritModeSauve, nullptr),
    SPECIAL("MODE_DELETE_UNITS", EcritModeDelete, nullptr),
    CLE(nbDaysBeforeDeleteUnitsPreserve, kCourt),
    CLE(UseSystemFileSelectors, kCourtOctet),
    CLE(FileSelectorComputeForeignIcons, kCourtOctet),
    CLE(FileSelectorComputeDuration, kCourtOctet),
    CLE(FileSelectorUsePreview, kCourtOctet),
    SPECIAL("tabPredefNuances", EcritNuances, LitNuance),
    CLE(FB_playMode, kCourt),
    CLE(FB_noHole, kDrapeauCourt),
    CLE(FB_arpeggioSpeed, kCourt),
    CLE(FB_startDelay, kCourt),
    CLE(UseSystemDateRepresentation, kDrapeau),
    // Read from older files only.
    SPECIAL("organeAdaptationTivane", nullptr, LitOrganeTivane),
    SPECIAL("organeAdaptationSonavel", nullptr, LitOrganeSonavel),
    SPECIAL("EpaisseurLigne", nullptr, LitEpaisseurLigne),
    SPECIAL("EpaisseurTige", nullptr, LitEpaisseurTige),
    SPECIAL("EpaisseurBarreMesure", nullptr, LitEpaisseurBarre),
    SPECIAL("EpaisseurLiaison", nullptr, LitEpaisseurLiaison),
    SPECIAL("EpaisseurEffets", nullptr, LitEpaisseurEffets),
    SPECIAL("IsAlterationSurToutOctave", nullptr, LitAlterationOctave),
    SPECIAL("JoindreParties", nullptr, LitJoindreParties),
    SPECIAL("ExtendParts", nullptr, LitExtendParts),
    SPECIAL("AncienSoupir", nullptr, LitAncienSoupir),
};

#undef CHAMP
#undef CLE
#undef CLE_NOM
#undef CLE_TEXTE
#undef SPECIAL

// Offsets count in bytes, hence the cast of the record before the addition.
uint8_t *Champ(const ClePreference &c) { return (uint8_t *)&Prefs + c.decalage; }

// Copies the bytes instead of casting the pointer, which avoids alignment and aliasing trouble. T
// must have exactly the size of the field: a larger one would take in its neighbours, and Ecrit
// would overwrite them.
template <typename T> T Lit(const ClePreference &c)
{
    T v;
    memcpy(&v, Champ(c), sizeof v);
    return v;
}
template <typename T> void Ecrit(const ClePreference &c, T v) { memcpy(Champ(c), &v, sizeof v); }

// Mirror of EcritValeur: for each form it must consume exactly what the writer puts after the key.
// A new form needs a case in both.
void LitValeur(const ClePreference &c)
{
    switch (c.forme) {
    // Flags are normalised to 0 or 1, so code that compares them with 1 works as well as code that
    // tests for non-zero.
    case kDrapeau: *Champ(c) = ReadCfgBool() ? 1 : 0; break;
    case kDrapeauCourt: Ecrit<int16_t>(c, ReadCfgBool() ? 1 : 0); break;
    case kCourt: Ecrit<int16_t>(c, ReadCfgShort()); break;
    // Only the low 8 bits are kept: 300 in the file would be stored as 44.
    case kCourtOctet: *Champ(c) = (uint8_t)ReadCfgShort(); break;
    case kLong: Ecrit<int32_t>(c, ReadCfgLong()); break;
    case kFlottant: Ecrit<float>(c, ReadCfgFloat()); break;
    // The file holds thousandths as a whole number: 400 becomes 0.4. kCent does the same with
    // hundredths, so 40 becomes 0.4.
    case kMille: Ecrit<float>(c, (float)(ReadCfgShort() * 0.001)); break;
    case kCent: Ecrit<float>(c, (float)(ReadCfgShort() * 0.01)); break;
    case kCouleur: {
        // Starts from the current colour, so a component that ReadCfgRGB does not set keeps its
        // value instead of becoming garbage.
        RGBColor v = Lit<RGBColor>(c);
        ReadCfgRGB(&v);
        Ecrit<RGBColor>(c, v);
        break;
    }
    // The size recorded in the row bounds the read to the field.
    case kTexte: ReadCfgString((char *)Champ(c), c.taille); break;
    case kSpecial:
        if (c.lit)
            c.lit();
        break;
    }
}

Boolean EcritValeur(const ClePreference &c)
{
    switch (c.forme) {
    case kDrapeau: return WriteCfgBool(c.cle, *Champ(c) != 0);
    case kDrapeauCourt: return WriteCfgBool(c.cle, Lit<int16_t>(c) != 0);
    case kCourt: return WriteCfgShort(c.cle, Lit<int16_t>(c));
    // The byte is read as unsigned, so the number written lies between 0 and 255.
    case kCourtOctet: return WriteCfgShort(c.cle, *Champ(c));
    case kLong: return WriteCfgLong(c.cle, Lit<int32_t>(c));
    case kFlottant: return WriteCfgFloat(c.cle, Lit<float>(c));
    // In double: 0.4f times 100 in float falls just short of 40.
    case kMille: return WriteCfgShort(c.cle, (int16_t)((double)Lit<float>(c) * 1000.0));
    case kCent: return WriteCfgShort(c.cle, (int16_t)((double)Lit<float>(c) * 100.0));
    case kCouleur: {
        const RGBColor v = Lit<RGBColor>(c);
        return WriteCfgRGB(c.cle, &v);
    }
    case kTexte: {
        // A field filled to its last byte is still written terminated.
        char texte[1024];
        snprintf(texte, sizeof texte, "%.*s", (int)c.taille - 1, (const char *)Champ(c));
        return WriteCfgString(c.cle, texte);
    }
    // A row without a writer succeeds without producing anything. This is how the keys of older
    // files stay readable but disappear from the file at the next save.
    case kSpecial: return c.ecrit ? c.ecrit() : true;
    }
    return false;
}

// Values older or hand-edited files may hold out of range.
void CorrigeValeur(const ClePreference &c)
{
    // Runs after each value read, so a later block is corrected like the first. The field is
    // recognised by its offset and form. A buffer size of 8000 is raised to 16384, and a version
    // of 40000 is lowered to 39264. A scale of 4, written as a factor, becomes 400, while 150 is
    // above 9 and stays as it is.
    if (c.decalage == offsetof(PreferencesGenerales, VersionBrevanoSave) && c.forme == kCourt &&
        (uint16_t)Prefs.VersionBrevanoSave > kVersionNativeMax)
        Prefs.VersionBrevanoSave = (int16_t)kVersionNativeMax;
    else if (c.decalage == offsetof(PreferencesGenerales, tailleBufferNumerique) && c.forme == kLong &&
             Prefs.tailleBufferNumerique < kTailleBufferMin)
        Prefs.tailleBufferNumerique = kTailleBufferMin;
    else if (c.decalage == offsetof(PreferencesGenerales, scale) && c.forme == kCourt &&
             Prefs.scale <= kEchelleFacteurMax)
        Prefs.scale = (int16_t)(Prefs.scale * 100);
}

// Returns the mode number for a token, or -1 when it names none of the three. The comparison is
// exact, including case.
int IndexMode(const char *jeton, const char *const modes[3])
{
    for (int i = 0; i < 3; i++)
        if (!strcmp(jeton, modes[i]))
            return i;
    return -1;
}

// The writer handed to SauveFichierCfgPrefs. Each call stands to the left of "&& ok", so it runs
// even after a failure: every key is attempted and the closing word is still written, while one
// failure is enough to make the result false.
Boolean EcritTout(void)
{
    Boolean ok = WriteCfgLine(kDebutPref);
    for (const ClePreference &c : kCles)
        ok = EcritValeur(c) && ok;
    return WriteCfgLine(kFinPref) && ok;
}

// ---- The desktop background ----

int32_t sTypeFondBureau;
// Owned here: ChangeFondBureau disposes of it when another image takes its place. Null when there
// is no image.
Handle sImageFondBureau;
int32_t sNbSauvegardes;

// Reads n bytes, the most significant first: 0x01 then 0x02 give 0x0102, or 258. The end of the
// file clears *ok, which is never set back to true, so one flag can cover several calls and be
// tested once at the end.
uint32_t LitGrosBoutiste(FILE *f, int n, bool *ok)
{
    uint32_t v = 0;
    for (int i = 0; i < n; i++) {
        const int c = fgetc(f);
        if (c == EOF)
            *ok = false;
        v = (v << 8) | (uint32_t)(c & 0xFF);
    }
    return v;
}

// The file holds a 2-byte type, a 4-byte length, then the image bytes. A missing file, a length
// that does not fit or a short read leaves the current background in place; a length of zero sets
// the type and removes the image.
void LitFondBureau(void)
{
    FILE *f = OuvreFichierPrefs(kFichierFondBureau, "rb");
    if (!f)
        return;
    bool ok = true;
    const int16_t type = (int16_t)LitGrosBoutiste(f, 2, &ok);
    const uint32_t longueur = LitGrosBoutiste(f, 4, &ok);
    // The stored length is trusted only as far as the file goes.
    const int32_t taille = TailleFichierFILE(f);
    // The 6 is the header's size: a file of 1006 bytes admits a length of up to 1000. Testing the
    // size first keeps the subtraction from going negative and turning into a huge unsigned limit.
    // The read that follows counts on the file position still being just after the header.
    if (ok && longueur != 0 && taille >= 6 && longueur <= (uint32_t)(taille - 6)) {
        Handle h = NewHandleMem((Size)longueur, kTagFondBureau);
        if (h && fread(*h, 1, longueur, f) == longueur) {
            // From here the handle belongs to ChangeFondBureau. When the read falls short it was
            // never handed over, so the other branch must dispose of it.
            ChangeFondBureau(type, h);
        } else if (h) {
            DisposeHandleMem(h);
        }
    } else if (ok && longueur == 0) {
        ChangeFondBureau(type, nullptr);
    }
    fclose(f);
}

// Counterpart of LitGrosBoutiste, highest byte first: 0x0102 on 2 bytes writes 0x01, then 0x02.
// All the bytes are attempted even if one fails.
Boolean EcritOctetsGrosBoutiste(FILE *f, uint32_t v, int n)
{
    Boolean ok = true;
    for (int i = n - 1; i >= 0; i--)
        ok = fputc((int)((v >> (8 * i)) & 0xFF), f) != EOF && ok;
    return ok;
}

// Writes the layout that LitFondBureau reads; the two must change together. The unused second
// parameter is there to fit the callback type of EcritFichierReglagesSur.
Boolean EcritFondBureau(FILE *f, void *)
{
    const uint32_t longueur = sImageFondBureau ? (uint32_t)GetHandleSize(sImageFondBureau) : 0;
    Boolean ok = EcritOctetsGrosBoutiste(f, (uint16_t)sTypeFondBureau, 2);
    ok = EcritOctetsGrosBoutiste(f, longueur, 4) && ok;
    return (longueur == 0 || fwrite(*sImageFondBureau, 1, longueur, f) == longueur) && ok;
}

} // namespace

int16_t GetTypeFondBureau(void) { return (int16_t)sTypeFondBureau; }
// The handle stays owned by this module, and the next change of background may dispose of it, so a
// caller should not keep it.
Handle GetImageFondBureau(void) { return sImageFondBureau; }
namespace {
// The image converted for drawing. It is made at the first draw that needs it and dropped at each
// change of background.
GrafPtr sDessinBureau;
} // namespace

// Takes ownership of the handle; a null one removes the image. The converted drawing is released
// first, since it was made from the old image and would otherwise still be shown.
void ChangeFondBureau(int16_t type, Handle image)
{
    if (sDessinBureau)
        LibereOffscreen(&sDessinBureau);
    sDessinBureau = nullptr;
    // Passing the handle already in use changes only the type: disposing of it here would leave
    // the new setting on freed memory.
    if (sImageFondBureau && sImageFondBureau != image)
        DisposeHandleMem(sImageFondBureau);
    sTypeFondBureau = type;
    sImageFondBureau = image;
}

// Draws the chosen image when there is one with a non-zero type, converting it on first use.
// Otherwise, or when the conversion gives nothing, it falls back to the numbered picture and the
// desktop colour. A failed conversion is not remembered, so the next draw tries again.
void DessineFondBureau(const Rect *rect, int16_t idPicture)
{
    if (!rect)
        return;
    if (sTypeFondBureau != 0 && sImageFondBureau) {
        if (!sDessinBureau)
            sDessinBureau = ConvertitImageOffscreen((int16_t)sTypeFondBureau, sImageFondBureau, 0, 0);
        if (sDessinBureau) {
            DessineOffscreenRect(sDessinBureau, rect);
            return;
        }
    }
    DessineFondImage(false, nullptr, nullptr, idPicture, &Prefs.CouleurBureauRGB, rect->left, rect->top, rect);
}

Boolean ChoisitFondBureau(void)
{
    ObjetGraphique objet;
    memset(&objet, 0, sizeof objet);
    // A cancelled choice, or one that brings no data, leaves the background unchanged. After a
    // successful one nothing is saved yet: the image reaches the disk at the next
    // SauvePreferences.
    if (!ChoisitFichierImage(&objet) || !objet.donnees)
        return false;
    // The record takes the bytes.
    ChangeFondBureau((int16_t)objet.genre, objet.donnees);
    return true;
}

// Writes a settings file through a callback into "name.tmp" beside it, then renames that over the
// final name. Until the rename the existing file is not touched, so a callback that fails halfway
// costs nothing. The mode string goes to fopen as it is, so binary data needs "wb".
Boolean EcritFichierReglagesSur(const char *nom, const char *mode, Boolean (*ecrit)(FILE *f, void *contexte),
                                void *contexte)
{
    const char *dossier = GetDossierReglages();
    if (!dossier || !nom || !ecrit)
        return false;
    char chemin[kLongueurCheminMax + 64], temporaire[kLongueurCheminMax + 72];
    // snprintf returns the length it needed, so a result of at least the buffer's size means the
    // path was cut, and it is refused. The second buffer is 8 bytes longer than the first, which
    // leaves room for ".tmp".
    if ((size_t)snprintf(chemin, sizeof chemin, "%s%s", dossier, nom) >= sizeof chemin)
        return false;
    snprintf(temporaire, sizeof temporaire, "%s.tmp", chemin);
    remove(temporaire);
    FILE *f = fopen(temporaire, mode);
    if (!f)
        return false;
    Boolean ok = ecrit(f, contexte);
    // Buffered data may reach the disk only at the flush or the close, so both results count. Each
    // call stands before "&& ok" so that the file is closed even after an earlier failure.
    ok = fflush(f) == 0 && ok;
    ok = fclose(f) == 0 && ok;
    if (!ok || rename(temporaire, chemin) != 0) {
        remove(temporaire);
        return false;
    }
    return true;
}

// Returns true when the key was recognised and its values consumed, false when nobody knows it. A
// null token counts as handled. The table is tried first, then the two sets of mode names, and
// finally the quantization keys.
Boolean LitClePreference(const char *jeton)
{
    if (!jeton)
        return true;
    // A special row matches only if it has a reader. "TAG_QUANTIZE_DEBUT" has none, so the search
    // runs through the table and ends in LitCleQuantification.
    for (const ClePreference &c : kCles)
        if (c.forme != kSpecial ? !strcmp(jeton, c.cle) : (c.lit && !strcmp(jeton, c.cle))) {
            LitValeur(c);
            CorrigeValeur(c);
            return true;
        }
    // A mode name carries no value, so nothing more is read from the file.
    int mode = IndexMode(jeton, kModesSauveUnites);
    if (mode >= 0) {
        Prefs.modeSauveUnites = mode;
        return true;
    }
    mode = IndexMode(jeton, kModesDeleteUnites);
    if (mode >= 0) {
        Prefs.modeDeleteUnites = mode;
        return true;
    }
    return LitCleQuantification(jeton);
}

// The key handler used by LitPreferences. It returns true whatever LitClePreference answered, so
// the search for "FinPref" gets the same reply for a known key and an unknown one.
Boolean LitClePreferenceEcho(const char *jeton)
{
    if (jeton && !strcmp(jeton, "EchoNotePosee"))
        Prefs.EchoNotePosee = ReadCfgBool() ? 1 : 0;
    else if (jeton && !strcmp(jeton, "EchoNoteDeplacee"))
        Prefs.EchoNoteDeplacee = ReadCfgBool() ? 1 : 0;
    else if (jeton && !strcmp(jeton, "EchoNoteCurseur"))
        Prefs.EchoNoteCurseur = ReadCfgBool() ? 1 : 0;
    else
        LitClePreference(jeton);
    return true;
}

void LitPreferences(void)
{
    FILE *f = OuvreFichierPrefs(kNomFichierPrefs, "rb");
    if (!f) {
        // Without a file Prefs keeps the values it already had; the note names are still set up,
        // but the background, cursor and colour steps at the end are not reached.
        InitNomsNotes();
        return;
    }
    // Both markers must be in place before the first key is read: the character-set readers and
    // the defaults after the loop test for them.
    Prefs.MidiExportCodePage = kCodePageNonLue;
    Prefs.MidiImportCodePage = kCodePageNonLue;
    // The configuration readers work on one current file. The previous one is put back afterwards,
    // so a caller that was itself reading a configuration can go on.
    FILE *precedent = SetCfgFile(f);
    // The outer search finds the start of a block, the inner one feeds its keys to the handler up
    // to the closing word. Blocks share the same Prefs, which is why a later one overrides an
    // earlier one.
    while (FindCfgKeyword(kDebutPref, nullptr))
        FindCfgKeyword(kFinPref, LitClePreferenceEcho);
    SetCfgFile(precedent);
    fclose(f);
    // A marker still present means no usable page was found by name or by character set. It must
    // not remain, since it is not a page index: import gets -1 and export 0.
    if (Prefs.MidiImportCodePage == kCodePageNonLue)
        Prefs.MidiImportCodePage = -1;
    if (Prefs.MidiExportCodePage == kCodePageNonLue)
        Prefs.MidiExportCodePage = 0;
    // Every run starts with the original events allowed.
    Prefs.EvtOrginAutorise = 1;
    // The remaining steps apply what has just been read to the rest of the program, so they must
    // stay after the loop.
    InitNomsNotes();
    LitFondBureau();
    SetCouleurNoteJouee(Prefs.CouleurNoteJouee);
    TeloSetCursorScale(Prefs.MouseCursorScale);
    TeloWindowsSetCouleurInvert(&Prefs.CouleurSelectionRGB);
}

// A settings write that failed has been said (once a run: every later
// change would fail the same way).
bool sEchecReglagesSignale;

// Saves the theme, the preferences text and the background image one after the other. A failure in
// one does not stop the next, and the result is true only if all that was attempted succeeded.
Boolean SauvePreferences(void)
{
    sNbSauvegardes++;
    // Cleared so that a non-zero value seen further down comes from this save and not from some
    // earlier call.
    errno = 0;
    Boolean ok = EcritSetupTheme();
    int erreur = ok ? 0 : errno;
    if (!SauveFichierCfgPrefs(kNomFichierPrefs, nullptr, 0, EcritTout)) {
        // The first error code found is kept, since it is the one reported; a later failure only
        // fills it in when none is known yet.
        erreur = erreur ? erreur : errno;
        ok = false;
    }
    // With no background chosen there is nothing to keep.
    if (sImageFondBureau && !EcritFichierReglagesSur(kFichierFondBureau, "wb", EcritFondBureau, nullptr)) {
        erreur = erreur ? erreur : errno;
        ok = false;
    }
    // In silent mode the flag is not set either, so the first failure after leaving that mode is
    // still announced.
    if (!ok && !sEchecReglagesSignale && !GetModeSilencieux()) {
        sEchecReglagesSignale = true;
        const char *dossier = GetDossierReglages();
        Avertissement(nullptr, true, "The settings could not be saved in \"%s\" (%s): changes to them will be lost when the program ends.",
                      dossier ? dossier : "", erreur ? strerror(erreur) : "the data could not be written");
    }
    return ok;
}

// Counts the calls to SauvePreferences, failed ones included, so a change in the number shows that
// a save was attempted, not that it succeeded.
int32_t GetNbSauvegardesPreferences(void) { return sNbSauvegardes; }

// The help line is shown in its palette.
const int16_t kPaletteLigneAide = 6007;

void AfficheLigneAide(void)
{
    Prefs.IsLigneAide = 1;
    OuvrePaletteId(kPaletteLigneAide, 1);
    SauvePreferences();
}

// Records and saves the choice only; the palette itself is not closed here, whereas
// BasculeLigneAide does close it.
void MasqueLigneAide(void)
{
    Prefs.IsLigneAide = 0;
    SauvePreferences();
}

void BasculeLigneAide(void)
{
    Prefs.IsLigneAide = !Prefs.IsLigneAide;
    // The flag has already been flipped, so this follows the new state: set opens the palette,
    // cleared closes it. The save comes last and stores that state.
    if (Prefs.IsLigneAide)
        OuvrePaletteId(kPaletteLigneAide, 1);
    else
        FermePaletteId(kPaletteLigneAide, 0);
    SauvePreferences();
}

void BasculeBulleAide(void)
{
    // Any bubble on screen is hidden first, while the old setting still applies, so that none is
    // left behind when the help is turned off.
    CacheBulleAide();
    Prefs.BulleAideActive = !Prefs.BulleAideActive;
    SauvePreferences();
}

// A Japanese interface needs fonts that can show its text: every style
// takes the interface font; leaving it, only the styles on the fixed font
// do, when some fonts cannot show Japanese.
void AdaptePreferencesJaponais(int16_t ancienneLangue)
{
    const int16_t kJaponais = 5;
    // The interface language must already be the new one when this is called; only the previous
    // one comes as a parameter.
    const Boolean versJaponais = GetLangueInterface() == kJaponais;
    // Changing between two other languages does nothing. Leaving Japanese also does nothing when
    // all fonts can show it.
    if (!versJaponais && !(ancienneLangue == kJaponais && !CarboniseCanAllFontsDisplayJapanese()))
        return;
    // The file is read again first, so the styles are adapted from their saved values; changes in
    // memory that were not saved are replaced by what the file holds.
    LitPreferences();
    const int16_t fixe = GetPoliceStandard(true), interface = GetPoliceStandard(false);
    // On entering Japanese the test passes for each style. On leaving it, a style on the fixed
    // font moves to the interface font and one set to some other font keeps it.
    for (StylePref &s : Prefs.StylesPref)
        if (versJaponais || s.police == fixe)
            s.police = interface;
    SauvePreferences();
}

// No store of this program holds a network id: unset, it reads 0.
static int32_t sIdUtilisateurReseau;

int32_t GetIdUtilisateurReseau(void) { return sIdUtilisateurReseau; }
