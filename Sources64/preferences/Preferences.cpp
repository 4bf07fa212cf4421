// The application preferences record, its defaults and "GENERAL.CFG".
// The file is keyword text: "DebutPref", one line per key in a fixed
// order, "FinPref". Keys this version does not keep are skipped on
// reading, so a file written by a fuller version loses nothing we use.
// Main thread only.
#include "Preferences.h"

#include "BreFiles.h"
#include "BreKeywordText.h"
#include "ConfigMateriel.h"
#include "SINSTRUM.h"

#include <cstdio>
#include <cstring>

PreferencesGenerales Prefs;

void InitPreferences(void)
{
    PreferencesGenerales p = {};
    p.AnnulationsMultiples = 1;
    p.NbAnnulationsMultiples = 8;
    p.AutoriseRefaire = 1;
    p.modeSauveUnites = 2;
    p.modeDeleteUnites = 1;
    p.nbDaysBeforeDeleteUnitsPreserve = 60;
    p.IsCreateBak = 1;
    p.NombreFichiersDansMenu = 12;
    p.Autoload = 1;
    p.IsAutoSizeWindow = 1;
    p.PositionFenetre = 1;
    p.previentFonteInconnue = 1;
    p.previentFonteSubstitues = 1;
    p.previentModulesExternesInconnus = 1;
    p.CouleurFondRGB = RGBColor{0xFFFF, 0xFFFF, 0xFFFF};
    p.CouleurSelectionRGB = RGBColor{0xC000, 0xD800, 0xFFFF};
    p.CouleurFinPageRGB = RGBColor{0xFFFF, 0, 0};
    p.LargeurCurseur = 2;
    p.epaisseurCrochetGroupe = 8;
    // Start-up and play position (event loop).
    p.CheckUpdate2 = 1;
    p.CreeDocumentVide = 1;
    p.MontrePosMusique = 1;
    p.CentrePosMusique = 1;
    // Paste filter: every kind up to the time signatures.
    p.ModeCopierColler = 255;
    p.ModeCopierCollerBak = 255;
    p.CollerTientCompteDesLois = 1;
    p.PaletteMagnetique = 1;
    // Document windows: a reminder after 15 minutes.
    p.IsPreviensModif = 1;
    p.TempsPreviensModif = 54000;
    p.tailleBufferNumerique = kTailleBufferNumeriqueDefaut;
    Prefs = p;
}

// The record holds its defaults before main runs, so that code called
// before the preferences file is read sees them.
static struct InitPrefs {
    InitPrefs() { InitPreferences(); }
} sInitPrefs;

int16_t GetNbNiveauxPreference(void)
{
    const int16_t n = Prefs.NbAnnulationsMultiples;
    return n < 1 ? 1 : n > 64 ? 64 : n;
}

void DesactiveAvertissements(void)
{
    Prefs.AfficheSonsInconnus = 0;
    Prefs.previentFonteInconnue = 0;
    Prefs.previentFonteSubstitues = 0;
    Prefs.previentModulesExternesInconnus = 0;
}

// ---- GENERAL.CFG ----

namespace {

const char kNomFichierPrefs[] = "GENERAL.CFG";
const char kDebutPref[] = "DebutPref";
const char kFinPref[] = "FinPref";

enum FormeCle : uint8_t { kDrapeau, kCourt, kLong, kCouleur, kTexte };

// One key of the file and the field it names.
struct ClePreference {
    const char *cle;
    FormeCle forme;
    size_t decalage;
    int32_t taille; // text fields: the buffer's size
};

#define CLE(nom, forme) {#nom, forme, offsetof(PreferencesGenerales, nom), 0}
#define CLE_TEXTE(nom) {#nom, kTexte, offsetof(PreferencesGenerales, nom), (int32_t)sizeof(PreferencesGenerales::nom)}

// In the order the file is written.
const ClePreference kCles[] = {
    CLE(EchoNotePosee, kDrapeau),
    CLE(EditePositionnementAuto, kDrapeau),
    CLE(ModeCopierColler, kLong),
    CLE(CollerTientCompteDesLois, kDrapeau),
    CLE(ModeCopierCollerBak, kLong),
    CLE(AjusteCouleAutomatiques, kDrapeau),
    CLE(DefileNote, kDrapeau),
    CLE(SuiviAutomatique, kDrapeau),
    CLE(MontrePosMusique, kDrapeau),
    CLE(LargeurCurseur, kCourt),
    CLE(CentrePosMusique, kCourt),
    CLE(Autoload, kDrapeau),
    CLE(AutoPlay, kDrapeau),
    CLE(AfficheSonsInconnus, kDrapeau),
    CLE(previentFonteInconnue, kDrapeau),
    CLE(previentFonteSubstitues, kDrapeau),
    CLE(AutoKaraoke, kDrapeau),
    CLE(CreeDocumentVide, kDrapeau),
    CLE(CreeDocumentDepuisModele, kDrapeau),
    CLE(NombreFichiersDansMenu, kCourt),
    CLE(IsCreateBak, kCourt),
    CLE(NoteAmericaine, kDrapeau),
    CLE(PositionFenetre, kDrapeau),
    CLE(IsPreviensModif, kDrapeau),
    CLE(AutoSave, kDrapeau),
    CLE(ModeAppercu, kDrapeau),
    CLE(IsCm, kDrapeau),
    CLE(TempsPreviensModif, kLong),
    CLE(IsLigneAide, kDrapeau),
    CLE(BulleAideActive, kDrapeau),
    CLE(PaletteAncienStyle, kDrapeau),
    CLE(PaletteMagnetique, kDrapeau),
    CLE(IsCreationRapidePortee, kDrapeau),
    CLE(AppliqueInstrumentTranspositeurCopieColle, kDrapeau),
    CLE(IsCreationAutomatiqueInstrument, kDrapeau),
    CLE(IsIconeZoomPortee, kDrapeau),
    CLE(AnnulationsMultiples, kDrapeau),
    CLE(NbAnnulationsMultiples, kCourt),
    CLE(AutoriseRefaire, kDrapeau),
    CLE(AlterationVolatile, kDrapeau),
    // the percussion channel is kept by the instrument table, written here
    CLE(IsAutoSizeWindow, kDrapeau),
    CLE(IsMarqueurFinPage, kDrapeau),
    CLE(nbMesuresMetronome, kCourt),
    CLE(nbMesuresMetronomeQuandBoucle, kCourt),
    CLE(EchoNoteOptimise, kDrapeau),
    CLE(EchoNoteSurvolee, kDrapeau),
    CLE(tailleBufferNumerique, kLong),
    CLE(TitreCompletDocument, kDrapeau),
    CLE_TEXTE(PathJeuIcones),
    CLE_TEXTE(PathJeuIconesFond),
    CLE(UtiliseFondJeuIcone, kDrapeau),
    CLE(memoireVirtuelle, kDrapeau),
    CLE(idPictFondDocument, kCourt),
    CLE(ZoomAutoLargeur, kDrapeau),
    CLE(CantolinActivate, kDrapeau),
    CLE(CouleurFinPageRGB, kCouleur),
    CLE(CouleurSelectionRGB, kCouleur),
    CLE(CouleurFondRGB, kCouleur),
    CLE(CouleurSelectionDiscontinue, kLong),
    CLE(RaccourcisEtendus, kDrapeau),
    CLE(ClavierSensitif, kDrapeau),
    CLE(PageModeVertical, kDrapeau),
    CLE(AjusteOrnementsSelonSensTige, kDrapeau),
    CLE(AjusteEffetsDansAccord, kDrapeau),
    CLE(CheckUpdate2, kDrapeau),
    CLE(VersionBrevanoSave, kCourt),
    CLE(previentModulesExternesInconnus, kDrapeau),
    // the undo-unit modes are bare keys, written here
    CLE(nbDaysBeforeDeleteUnitsPreserve, kCourt),
};

#undef CLE
#undef CLE_TEXTE

// The bare keys of the two undo-unit modes, in mode order.
const char *const kModesSauveUnites[] = {"MODE_SAVE_UNITS_PRESERVE_NO", "MODE_SAVE_UNITS_PRESERVE_EMBEDDED",
                                         "MODE_SAVE_UNITS_PRESERVE_SEPARATE"};
const char *const kModesDeleteUnites[] = {"MODE_DELETE_UNITS_NO", "MODE_DELETE_UNITS_AFTER",
                                          "MODE_DELETE_UNITS_CLOSE"};

// The newest native version; the field is read as an unsigned 16-bit number.
const uint16_t kVersionNativeMax = 39264;
const char kCleCanalBatterie[] = "CanalMIDIBatterie";

uint8_t *Champ(PreferencesGenerales *p, const ClePreference &c) { return (uint8_t *)p + c.decalage; }

void LitValeur(const ClePreference &c)
{
    uint8_t *champ = Champ(&Prefs, c);
    switch (c.forme) {
    case kDrapeau: *champ = ReadCfgBool() ? 1 : 0; break;
    case kCourt: {
        int16_t v = ReadCfgShort();
        memcpy(champ, &v, sizeof v);
        break;
    }
    case kLong: {
        // The 32-bit fields include colour numbers stored in 16 bits by
        // older versions; both read as a long.
        int32_t v = ReadCfgLong();
        memcpy(champ, &v, sizeof v);
        break;
    }
    case kCouleur: {
        RGBColor v;
        memcpy(&v, champ, sizeof v);
        ReadCfgRGB(&v);
        memcpy(champ, &v, sizeof v);
        break;
    }
    case kTexte: ReadCfgString((char *)champ, c.taille); break;
    }
}

Boolean EcritValeur(const ClePreference &c)
{
    const uint8_t *champ = Champ(&Prefs, c);
    switch (c.forme) {
    case kDrapeau: return WriteCfgBool(c.cle, *champ != 0);
    case kCourt: {
        int16_t v;
        memcpy(&v, champ, sizeof v);
        return WriteCfgShort(c.cle, v);
    }
    case kLong: {
        int32_t v;
        memcpy(&v, champ, sizeof v);
        return WriteCfgLong(c.cle, v);
    }
    case kCouleur: {
        RGBColor v;
        memcpy(&v, champ, sizeof v);
        return WriteCfgRGB(c.cle, &v);
    }
    case kTexte: {
        // A field filled to its last byte is still written terminated.
        char texte[1024];
        const size_t n = strnlen((const char *)champ, (size_t)c.taille);
        memcpy(texte, champ, n < sizeof texte ? n : sizeof texte - 1);
        texte[n < sizeof texte ? n : sizeof texte - 1] = 0;
        return WriteCfgString(c.cle, texte);
    }
    }
    return false;
}

// Values that older or hand-edited files may hold out of range.
void CorrigeValeur(const ClePreference &c)
{
    if (c.decalage == offsetof(PreferencesGenerales, VersionBrevanoSave) &&
        (uint16_t)Prefs.VersionBrevanoSave > kVersionNativeMax)
        Prefs.VersionBrevanoSave = (int16_t)kVersionNativeMax;
}

int IndexMode(const char *jeton, const char *const modes[3])
{
    for (int i = 0; i < 3; i++)
        if (!strcmp(jeton, modes[i]))
            return i;
    return -1;
}

} // namespace

Boolean LitClePreference(const char *jeton)
{
    if (!jeton)
        return true;
    for (const ClePreference &c : kCles)
        if (!strcmp(jeton, c.cle)) {
            LitValeur(c);
            CorrigeValeur(c);
            return true;
        }
    if (!strcmp(jeton, kCleCanalBatterie)) {
        SetCanalMidiBatterie(ReadCfgShort());
        return true;
    }
    int mode = IndexMode(jeton, kModesSauveUnites);
    if (mode >= 0) {
        Prefs.modeSauveUnites = mode;
        return true;
    }
    mode = IndexMode(jeton, kModesDeleteUnites);
    if (mode >= 0)
        Prefs.modeDeleteUnites = mode;
    return true;
}

Boolean LitClePreferenceEcho(const char *jeton) { return LitClePreference(jeton); }

void LitPreferences(void)
{
    FILE *f = OuvreFichierPrefs(kNomFichierPrefs, "rb");
    if (!f)
        return;
    FILE *precedent = SetCfgFile(f);
    while (FindCfgKeyword(kDebutPref, nullptr))
        FindCfgKeyword(kFinPref, LitClePreferenceEcho);
    SetCfgFile(precedent);
    fclose(f);
}

static int32_t sNbSauvegardes;

static Boolean EcritPreferences(void)
{
    Boolean ok = WriteCfgLine(kDebutPref);
    for (const ClePreference &c : kCles) {
        if (c.decalage == offsetof(PreferencesGenerales, nbDaysBeforeDeleteUnitsPreserve)) {
            if (Prefs.modeSauveUnites >= 0 && Prefs.modeSauveUnites <= 2)
                ok = WriteCfgLine(kModesSauveUnites[Prefs.modeSauveUnites]) && ok;
            if (Prefs.modeDeleteUnites >= 0 && Prefs.modeDeleteUnites <= 2)
                ok = WriteCfgLine(kModesDeleteUnites[Prefs.modeDeleteUnites]) && ok;
        }
        ok = EcritValeur(c) && ok;
        if (c.decalage == offsetof(PreferencesGenerales, AlterationVolatile))
            ok = WriteCfgShort(kCleCanalBatterie, GetCanalMidiBatterie()) && ok;
    }
    return WriteCfgLine(kFinPref) && ok;
}

void SauvePreferences(void)
{
    sNbSauvegardes++;
    SauveFichierCfgPrefs(kNomFichierPrefs, nullptr, 0, EcritPreferences);
}

int32_t GetNbSauvegardesPreferences(void) { return sNbSauvegardes; }

void InitPreferencesParDefaut(void) { InitPreferences(); }

// The player's and the sample streams' settings.
int32_t GetTailleBufferNumerique(void)
{
    return Prefs.tailleBufferNumerique < kTailleBufferNumeriqueMin ? kTailleBufferNumeriqueMin
                                                                   : Prefs.tailleBufferNumerique;
}
void SetTailleBufferNumerique(int32_t octets)
{
    Prefs.tailleBufferNumerique = octets < kTailleBufferNumeriqueMin ? kTailleBufferNumeriqueMin : octets;
}
Boolean GetEchoNoteOptimise(void) { return Prefs.EchoNoteOptimise != 0; }
void SetEchoNoteOptimise(Boolean actif) { Prefs.EchoNoteOptimise = actif ? 1 : 0; }
Boolean GetCantolinActif(void) { return Prefs.CantolinActivate != 0; }
int16_t GetPrefMesuresMetronome(void) { return Prefs.nbMesuresMetronome; }
int16_t GetPrefMesuresMetronomeBoucle(void) { return Prefs.nbMesuresMetronomeQuandBoucle; }
