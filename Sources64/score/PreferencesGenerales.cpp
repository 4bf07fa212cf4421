// The application preferences record and its plain defaults, set before
// main runs, so that code called before the preferences file is read sees
// them; see the header. Main thread only.
#include "PreferencesGenerales.h"

#include "ColorManager.h"

#include <cstring>

PreferencesGenerales Prefs;

Boolean GetPrefCouplePointePalette(void) { return Prefs.CouplePointePalette != 0; }
Boolean GetPrefAutoDisableTuplet(void) { return Prefs.AutoDisableTuplet != 0; }

namespace {

// Shown as colour numbers of the standard table.
enum {
    kCouleurLimitePortee = 6,
    kCouleurNotesFigees = 35,
    kCouleurFinPage = 5,
    kCouleurFond = 255,
    kCouleurBureau = 252,
    kCouleurNoteJouee = 35,
    kCouleurSelectionDiscontinue = 227
};

const OSType kSortieAdaptationDefaut = TELO_FOURCC('o', 'b', 's', 'n');
const int16_t kNuancesDefaut[kNbNuancesPredefinies] = {20, 40, 60, 80, 100, 120, 140, 160,
                                                       100, 100, 100, 100, 100, 100, 100};
const int16_t kDpiDefaut = 72;
const int16_t kTailleStylePrefDefaut = 10;

} // namespace

void InitPreferencesValeurs(PreferencesGenerales *r)
{
    PreferencesGenerales p = {};
    // A placed note is not sounded by default: the offline-rendered
    // audition keeps a sound channel of its own on the device, and a score
    // played after it was heard as silence. The preference still turns it on.
    p.EchoNotePosee = 0;
    p.EchoNoteDeplacee = 1;
    p.EchoNoteOptimise = 1;
    p.EchoSaisieTempsReelEnNumerique = 1;
    p.EchoMidiOnSingleChannel = 1;
    p.EditeMesureStrict = 1;
    p.EditePositionnementAuto = 1;
    p.ModeCopierColler = 255;
    p.CollerTientCompteDesLois = 1;
    p.ModeCopierCollerBak = 255;
    p.AccrocheAuto = 1;
    p.AjusteCouleAutomatiques = 1;
    p.DefileNote = 1;
    p.MontrePosMusique = 1;
    p.PreciseMusicPosition = 1;
    p.LargeurCurseur = 2;
    p.CentrePosMusique = 1;
    p.Autoload = 1;
    p.CreeDocumentVide = 1;
    p.ForcerModePage = 1;
    p.ModePageAdapteDocument = 1;
    p.NombreFichiersDansMenu = 12;
    p.IsCompacteSave = 1;
    p.SauveDansDossierDocument = 1;
    p.IsCreateBak = 1;
    p.PositionFenetre = 1;
    p.ModeAppercu = 1;
    p.UsePrintSetupForGraphicalExport = 1;
    p.configurationAvanceeZelweb2 = 1;
    p.IsCm = 1;
    p.TempsPreviensModif = 54000;
    p.IsLigneAide = 1;
    // Help tips wait to be switched on: a tip that opens over a window
    // while the pointer rests covers the score and the alerts' buttons.
    p.BulleAideActive = 0;
    p.ModeAdaptationInstrument = 2;
    p.organeAdaptationTivaneV2 = kSortieAdaptationDefaut;
    p.organeAdaptationSonavelV2 = kSortieAdaptationDefaut;
    p.organeAdaptationModuleExterne = 1;
    p.AppliqueInstrumentTranspositeurCopieColle = 1;
    p.MontrerSilencesSaisieContinue = 1;
    p.IsCreationAutomatiqueInstrument = 1;
    p.MaterialiserNotesFigees = 1;
    p.Transparence = 0x3000;
    p.AnnulationsMultiples = 1;
    p.NbAnnulationsMultiples = 8;
    p.AutoriseRefaire = 1;
    p.NbMesuresMetronomeMidi = 2;
    p.IsEcraseRangeSonNumerique = 1;
    p.IsAutoSizeWindow = 1;
    p.IsConfirmeEcraseRange = 1;
    p.IsMarqueurFinPage = 1;
    p.MidiExportCodePage = 13;
    p.MidiImportCodePage = -1;
    p.MidiEffets = 1;
    p.MidiBatterieStandard = 1;
    p.MidiVelociteMidi = 1;
    p.ProcesseursEffetsMidi = 1;
    p.MidiInstrumentsTranspositeurs = 1;
    p.MIDIImportTraiteVolumeCommeCourbe = 1;
    p.MIDIImportTraiteStereoCommeCourbe = 1;
    p.MIDIImportTraitePitchBendCommeCourbe = 1;
    p.MIDIImportTraiteReverbCommeCourbe = 1;
    p.MIDIImportTraiteChorusCommeCourbe = 1;
    p.MIDIImportMergeMultiVoix = 1;
    p.MIDIExportMergeMultiVoix = 1;
    p.EvtOrginAutorise = 1;
    p.NoteBaseArmatureGelee = 1;
    p.MIDIImportSplitStaves = 1;
    p.MIDIImportComputeOrnaments = 1;
    p.EchelleMidiMin = 500;
    p.EchelleMidiMax = 5000;
    p.displayOverflowAllowed = 1;
    p.tailleBufferNumerique = kTailleBufferNumeriqueDefaut;
    p.dossierTmpStd = 1;
    p.idPictFondDocument = 2006;
    p.idPictBureau = 2018;
    p.DpiEcran = kDpiDefaut;
    p.scale = 100;
    p.ConserveParoleMidi = 1;
    p.ResoudConflitsMidi = 1;
    p.CantolinDeffered = 50;
    p.CantolinActivate = 1;
    p.CantolinChanteAlterationFasola = 1;
    p.IsMaterialiseLimitePortee = 1;
    CvtIndexEnRGB(kCouleurLimitePortee, &p.CouleurMaterialiseLimitePortee);
    CvtIndexEnRGB(kCouleurNotesFigees, &p.CouleurNotesFigees);
    p.couleurSilenceFantome = RGBColor{50176, 36608, 36608};
    p.CouleurNoteJouee = kCouleurNoteJouee;
    CvtIndexEnRGB(kCouleurFinPage, &p.CouleurFinPageRGB);
    p.CouleurSelectionRGB = RGBColor{13824, 65535, 15616};
    CvtIndexEnRGB(kCouleurFond, &p.CouleurFondRGB);
    CvtIndexEnRGB(kCouleurBureau, &p.CouleurBureauRGB);
    p.CouleurSelectionDiscontinue = kCouleurSelectionDiscontinue;
    p.PaletteMagnetique = 1;
    p.CouplePointePalette = 1;
    p.DelaiAvanceClavier = 10;
    p.QualiteExportNumerique = 2;
    p.encoderInstrumentUtilisateurNumerique = 1;
    p.RaccourcisEtendus = 1;
    InitEnteteGraveur(&p.enteteGraveur);
    p.enteteGraveur.engraveurActif = 1;
    p.ScriptColorComment = -1;
    p.AddToMenuStandards2 = 1;
    p.NormaliseVolume = 1;
    p.tailleTexteMail = 14;
    p.EpaisseurMinimaleLignesPrintHoriz = 2;
    p.EpaisseurMinimaleLignesPrintVert = 2;
    p.SaveTexteCharSet = 4;
    p.AjusteOrnementsSelonSensTige = 1;
    p.NiveauBrouillon = 0.6f;
    p.MouseCursorScale = 1.4f;
    p.LangageCT = 3;
    p.CheckUpdate2 = 1;
    p.ZelSynthAdjustAtLoad = 1;
    p.AllowMultiVoices = 1;
    p.AllowStrangeChords = 1;
    p.AutoriserTuplets = 1;
    p.AutoriserDoigtes = 1;
    p.AutoriserChangementTonalite = 1;
    p.AutoriserModeSharedLyrics = 1;
    p.autoriserAjustementRuptures = 1;
    p.autoriserMultiSilence = 1;
    p.AutoriserLyrics = 1;
    p.autoriserAppogiatures = 1;
    p.autoriserLignesAdditionnelles = 1;
    p.autoriserTempi = 1;
    p.autoriserNuances = 1;
    p.autoriserNomsGroupes = 1;
    p.autoriserBasseChiffree = 1;
    p.niveauSuiviPortee = 2;
    p.id3Data = 1;
    p.DockSaturation = 0.4f;
    p.DockGroupLightness = 0.5f;
    p.DockAnimKind = 2;
    p.DockAnimOpacity = 0.4f;
    p.DockAnimSpeed = 1.0f;
    p.DockHeight = 137;
    p.ShowChordsOnTab = 1;
    p.previentModulesExternesInconnus = 1;
    p.searchExternalModulesInSystem = 1;
    p.modeSauveUnites = 2;
    p.modeDeleteUnites = 1;
    p.nbDaysBeforeDeleteUnitsPreserve = 60;
    p.FileSelectorComputeDuration = 1;
    memcpy(p.tabPredefNuances, kNuancesDefaut, sizeof kNuancesDefaut);
    p.FB_playMode = 1;
    p.FB_noHole = 1;
    p.FB_arpeggioSpeed = 20;
    p.epaisseurCrochetGroupe = 8;
    // The named fonts of the styles need the font registry (InitStylePrefs);
    // until then every style is the fixed standard font at its usual size,
    // so that a text made before start-up has a font and a size.
    for (StylePref &s : p.StylesPref) {
        s.police = kPoliceFixe;
        s.taille = kTailleStylePrefDefaut;
    }
    *r = p;
}

// The record holds its plain defaults before main runs.
static struct InitPrefs {
    InitPrefs() { InitPreferencesValeurs(&Prefs); }
} sInitPrefs;

void DesactiveAvertissements(void)
{
    Prefs.AfficheSonsInconnus = 0;
    Prefs.previentPapierChange = 0;
    Prefs.AfficheErreursAbc = 0;
    Prefs.previentFonteInconnue = 0;
    Prefs.previentFonteSubstitues = 0;
    Prefs.previentModulesExternesInconnus = 0;
}

int16_t GetNbNiveauxPreference(void)
{
    const int16_t n = Prefs.NbAnnulationsMultiples;
    return n < 1 ? 1 : n > 64 ? 64 : n;
}

int16_t GetModeAdaptation(void) { return Prefs.ModeAdaptationInstrument; }
OSType GetSortieAdaptation(void) { return Prefs.organeAdaptationTivaneV2; }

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
Boolean AccrocheAuto(void) { return Prefs.AccrocheAuto != 0; }
void SetAccrocheAuto(Boolean actif) { Prefs.AccrocheAuto = actif ? 1 : 0; }
int16_t GetPrefMesuresMetronome(void) { return Prefs.nbMesuresMetronome; }
int16_t GetPrefMesuresMetronomeBoucle(void) { return Prefs.nbMesuresMetronomeQuandBoucle; }
