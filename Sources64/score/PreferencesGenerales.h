// The application preferences record: one record of plain values alive
// for the whole run, at its defaults until "GENERAL.CFG" is read, and the
// accessors over it that need nothing else. Callers may copy the record
// whole and copy it back, so it holds no pointers. The model reads it as
// the interface does; reading and writing the file, the defaults that need
// the toolbox and the dialog are preferences/'s. Main thread only.
#pragma once

#include "BreStyleTexte.h"
#include "EnteteGraveur.h"
#include "TeloTypes.h"

enum {
    kNbStylesPref = 17,
    kNbMarques = 113,
    kNbNuancesPredefinies = 15,
    kNbCheminsModulesExternes = 4,
    kTailleCheminModuleExterne = 781
};

// The text style preferences share the record documents store.
typedef StyleTexte StylePref;

// Default placement of one mark kind relative to its note.
#pragma pack(push, 2)
struct PlacementMarque {
    uint8_t code;        // 0, 16, 32, 64, 96, 128 or 192
    uint8_t hampe;       // follows the stem
    int16_t decalageH;
    int16_t decalageV;
};
#pragma pack(pop)
static_assert(sizeof(PlacementMarque) == 6, "a mark placement is 6 bytes");

struct CheminModuleExterne {
    char chemin[kTailleCheminModuleExterne];
    uint8_t actif;
};

struct PreferencesGenerales {
    // Audition.
    uint8_t EchoNotePosee;              // a note entered with the mouse is auditioned
    uint8_t EchoNoteDeplacee;           // a dragged note is auditioned as its pitch changes
    uint8_t EchoNoteCurseur;            // the note under the edit cursor is auditioned
    uint8_t EchoNoteOptimise;           // sampled auditions are rendered offline, then played
    uint8_t EchoNoteSurvolee;           // the note under the mouse is auditioned once
    uint8_t EchoMidiInSurMidi3;
    uint8_t EchoSaisieTempsReelEnNumerique;
    uint8_t EchoMidiOnSingleChannel;
    // Editing.
    uint8_t EditeMesureStrict;          // a note dropped in its own bar moves in time there
    uint8_t EditePositionnementAuto;    // dragged objects are placed automatically
    uint32_t ModeCopierColler;          // paste filter bits in force
    uint8_t CollerTientCompteDesLois;   // paste applies the staff's interpretation rules
    uint32_t ModeCopierCollerBak;       // the user's own paste filter
    uint8_t AccrocheAuto;
    uint8_t AjusteCouleAutomatiques;    // ties follow the notes they join
    uint8_t SensHampesParElement;       // after an edit each selected note's stem is chosen alone; off by default
    // Play position.
    uint8_t DefileNote;                 // the view scrolls with the played notes
    uint8_t SuiviAutomatique;           // playback is followed from the start
    uint8_t MontrePosMusique;           // the play position is shown
    uint8_t PreciseMusicPosition;
    int16_t LargeurCurseur;             // play-position column width
    int16_t CentrePosMusique;           // 0..3, how the view recentres on the play position
    // Opening documents.
    uint8_t Autoload;                   // reopen the last run's windows
    uint8_t AutoPlay;                   // play a document once opened
    uint8_t AfficheSonsInconnus;        // warn about sounds the sound base lacks
    uint8_t previentFonteInconnue;
    uint8_t previentFonteSubstitues;
    uint8_t previentPapierChange;
    uint8_t AutoKaraoke;                // the play command opens the karaoke view
    uint8_t CreeDocumentVide;           // an empty document opens at start-up
    uint8_t CreeDocumentDepuisModele;   // the start document comes from a chosen model
    int16_t ForcerModePage;
    int16_t ForcerEchelleModePage;
    uint8_t ModePageAdapteDocument;
    int16_t NombreFichiersDansMenu;     // recent documents listed, 0..31
    // Saving.
    uint8_t IsCompacteSave;
    uint8_t SauveDansDossierDocument;   // save-as starts in the document's folder
    int16_t IsCreateBak;                // backup copies kept when saving
    uint8_t NoteAmericaine;             // notes are named C D E ... rather than do re mi ...
    int16_t ComposantesEnCouleur;
    uint8_t NotationGaucher;
    uint8_t AfficheRenversements;
    uint8_t PositionFenetre;            // place windows where they were
    uint8_t IsPreviensModif;            // remind to save modified documents
    uint8_t AutoSave;                   // save documents that have a file instead of reminding
    // Printing.
    uint8_t ModeAppercu;                // printing shows a preview first
    uint8_t ImprimerViaImage;
    uint8_t UsePrintSetupForGraphicalExport;
    uint8_t configurationAvanceeZelweb2;
    uint8_t IsCm;                       // lengths in centimetres, else inches
    int32_t TempsPreviensModif;         // seconds a change waits before the reminder
    uint8_t IsLigneAide;                // help line shown
    uint8_t BulleAideActive;            // help tips shown
    // Adapting instruments to the outputs.
    int16_t ModeAdaptationInstrument;   // 0 ask, 1 adapt, 2 every instrument to the output below
    OSType organeAdaptationTivaneV2;
    int32_t subTypeOrganeAdaptationTivane;
    OSType organeAdaptationSonavelV2;
    int32_t subTypeOrganeAdaptationSonavel;
    uint8_t organeAdaptationModuleExterne;
    // Staves and instruments.
    uint8_t IsCreationRapidePortee;     // add staves without the dialog
    uint8_t AppliqueInstrumentTranspositeurCopieColle; // copy adds, paste removes the transposition
    uint8_t MontrerSilencesSaisieContinue;
    uint8_t IsCreationAutomatiqueInstrument; // new staves get an instrument
    uint8_t IsIconeZoomPortee;          // ruler column 24 pixels wide when set, else 12
    uint8_t MaterialiserNotesFigees;
    int16_t Transparence;               // 0x3000 on, 0 off
    uint8_t IsWarningInstrumentUsedTwice;
    uint8_t inhibitRetina;
    // Undo.
    uint8_t AnnulationsMultiples;       // multi-level undo on
    int16_t NbAnnulationsMultiples;     // undo levels, 1..64
    uint8_t AutoriseRefaire;            // redo allowed
    uint8_t AlterationVolatile;         // the accidentals palette returns to natural after each entry
    // MIDI.
    int16_t NbMesuresMetronomeMidi;
    int16_t IsOpenMIDIQuantizeBox;
    uint8_t IsEcraseRangeSonNumerique;
    uint8_t IsAutoSizeWindow;           // fit a window to its document on opening
    uint8_t IsConfirmeEcraseRange;
    uint8_t IsMarqueurFinPage;          // end-of-page marker shown
    int16_t MidiExportCodePage;         // code page index
    int16_t MidiImportCodePage;         // code page index, -1 none
    int16_t MidiEffets;
    uint8_t MidiBatterieStandard;
    uint8_t MidiVelociteMidi;
    uint8_t ProcesseursEffetsMidi;
    uint8_t MidiInstrumentsTranspositeurs;
    uint8_t MIDIImportTraiteVolumeCommeCourbe;
    uint8_t MIDIImportTraiteStereoCommeCourbe;
    uint8_t MIDIImportTraitePitchBendCommeCourbe;
    uint8_t MIDIImportTraiteReverbCommeCourbe;
    uint8_t MIDIImportTraiteChorusCommeCourbe;
    uint8_t MIDIImportConserveNomPortee;
    uint8_t MIDIImportMergeMultiVoix;
    uint8_t MIDIExportMergeMultiVoix;
    uint8_t EvtOrginAutorise;
    uint8_t NoteBaseArmatureGelee;
    uint8_t IsCreatePianoRollMidiImport;
    uint8_t MIDIImportSplitStaves;
    uint8_t MIDIImportComputeOrnaments;
    uint8_t isCustomMidiSounds;
    int16_t EchelleMidiMin;
    int16_t EchelleMidiMax;
    uint8_t displayOverflowAllowed;
    int16_t nbMesuresMetronome;         // count-in bars before playing
    int16_t nbMesuresMetronomeQuandBoucle; // count-in bars at each loop repetition
    int32_t idInstrumentAbc;
    uint8_t AfficheErreursAbc;
    uint8_t IsABCEncodedUTF8;
    uint8_t TitreCompletDocument;       // recent documents show their folder
    uint8_t PartitionMultiple;
    // Interface image sets: folders ending with "/", empty for none.
    char PathJeuIcones[512];
    char PathJeuIconesFond[512];
    uint8_t UtiliseFondJeuIcone;        // button backgrounds drawn from the set's images
    StylePref StylesPref[kNbStylesPref];
    int32_t tailleBufferNumerique;      // chunk buffer of sample stream copies, bytes (at least 16384)
    int16_t dossierTmpStd;
    uint8_t memoireVirtuelle;
    char nomDossierTemp[512];
    // Display.
    int16_t idPictFondDocument;         // 0 the plain colour, 1..1999 a 'ppat', 2000.. a 'PICT'
    int16_t idPictBureau;
    int16_t DpiEcran;
    int16_t scale;                      // display scale percentage
    uint8_t ZoomAutoLargeur;            // the zoom follows the window's width
    uint8_t ConserveParoleMidi;
    uint8_t PurgeRetourChariotMidi;
    uint8_t ResoudConflitsMidi;
    int16_t CantolinDeffered;
    uint8_t CantolinActivate;           // singing synthesis available
    uint8_t CantolinChanteAlterationFasola;
    uint8_t IsMaterialiseLimitePortee;
    RGBColor CouleurMaterialiseLimitePortee;
    RGBColor CouleurNotesFigees;
    RGBColor couleurSilenceFantome;
    int16_t CouleurNoteJouee;           // colour number of the played notes
    RGBColor CouleurFinPageRGB;
    RGBColor CouleurSelectionRGB;       // selection tint
    RGBColor CouleurFondRGB;            // window background
    RGBColor CouleurBureauRGB;
    int16_t CouleurSelectionDiscontinue; // colour number of frames around parts of a selection
    // Palettes and keyboard.
    uint8_t PaletteMagnetique;          // palettes snap to one another
    uint8_t FontsPreciseDisplay;
    int16_t PaletteAncienStyle;         // palettes keep the drag bar of their resource
    uint8_t CouplePointePalette;
    uint8_t AutoDisableTuplet;
    int16_t DelaiAvanceClavier;
    int16_t ModeClavierSaisie;
    int16_t QualiteExportNumerique;
    uint8_t encoderInstrumentUtilisateurNumerique;
    uint8_t encoderExportOgg;
    uint8_t RaccourcisEtendus;          // shift and option keyboard equivalents installed
    uint8_t ClavierSensitif;            // held computer and MIDI keys hold their notes
    int16_t MidMapLoadAsk;
    uint8_t MidMapLoadUser;
    char MidMapLoadNom[64];
    int16_t MidMapSavedAsk;
    uint8_t MidMapSaveUser;
    char MidMapSaveNom[64];
    EnteteGraveur enteteGraveur;
    // Script documents.
    int16_t ScriptColorDefault;
    int16_t ScriptColorComment;
    int16_t ScriptColorString;
    int16_t ScriptColorLua;
    int16_t ScriptcolorGlobal;
    int16_t ScriptColorMember;
    int16_t ScriptColorMethod;
    int16_t ScriptColorIllegal;
    int16_t ScriptColorLocalVariable;
    int16_t ScriptColorGlobalVariable;
    RGBColor ScriptcouleurFondDocumentScript;
    RGBColor ScriptcouleurFondCurLigneScrip;
    int16_t ScriptfonteStdScript;
    int16_t ScripttailleFontStdScript;
    RGBColor ScriptcouleurFondScriptIC;
    int16_t ScriptfonteStdScriptIC;
    int16_t ScripttailleFontStdScriptIC;
    int16_t ScriptTailleFonteMSLogWindow;
    int16_t ScriptFonteMSLogWindow;
    int16_t ScriptTailleFonteVariableWindow;
    int16_t ScriptFonteVariableWindow;
    uint8_t ScriptaccesControleAuxFichiers;
    uint8_t AutoCompletion;
    uint8_t AddToMenuStandards2;
    uint8_t NormaliseVolume;
    uint8_t TailleStricte;
    int16_t policeTexteMail;
    int16_t tailleTexteMail;
    float EpaisseurMinimaleLignesPrintHoriz;
    float EpaisseurMinimaleLignesPrintVert;
    int16_t SaveTexteCharSet;
    uint8_t PageModeVertical;           // page view: pages stacked top to bottom
    uint8_t AjusteOrnementsSelonSensTige; // marks are placed again after each edit of their note
    uint8_t AjusteEffetsDansAccord;     // a chord shows one copy of each mark, at its stem end
    uint8_t AllEffectsOnRests;
    float NiveauBrouillon;
    char nomFonteMusicaleStandard[255];
    float MouseCursorScale;
    int16_t LangageCT;
    uint8_t CheckUpdate2;               // look for updates at start-up
    int16_t ZelSynthAdjustAtLoad;
    int32_t dureeAvantExportNumerique;
    int32_t dureeApresExportNumerique;
    int16_t nbMesuresMetronomeExportNumerique;
    PlacementMarque Marques[kNbMarques];
    // How imported files are interpreted.
    uint8_t AllowMultiVoices, AllowChords, AllowStrangeChords, AutoriserTuplets, AutoriserDoigtes;
    uint8_t AutoriserChangementTonalite, AutoriserModeSharedLyrics, AutoriserDecalageVerticalClef;
    uint8_t autoriserLignesArrondies, autoriserLigaturesFines, autoriserAjustementRuptures;
    uint8_t autoriserMultiSilence, AutoriserLyrics, autoriserBarreMesureCourte, autoriserAppogiatures;
    uint8_t autoriserLignesAdditionnelles, autoriserTempi, autoriserNuances, autoriserNomsGroupes;
    uint8_t autoriserNotationModerne, autoriserNotationAncienne, autoriserBasseChiffree;
    int16_t niveauSuiviPortee;
    uint8_t HauteDefinition;
    int16_t VersionBrevanoSave;         // native version to save in, 0 the current one
    int16_t id3Data;
    char SoundFontFileName[780];
    char PathToFfmpeg[780];
    char PageForumUtilisateurs[256]; // address Help > Users' Forum opens; empty greys the item
    int32_t SoundFontDelay;
    // Dock.
    int16_t DockButton;
    float DockSaturation;
    float DockGroupLightness;
    int16_t DockAnimKind;
    float DockAnimOpacity;
    float DockAnimSpeed;
    int16_t DockPosition;
    int16_t DockHeight;
    uint8_t ShowChordsOnTab;
    uint8_t previentModulesExternesInconnus;
    uint8_t searchExternalModulesInSystem;
    CheminModuleExterne CheminsModulesExternes[kNbCheminsModulesExternes];
    uint8_t ShowResultFile;
    int32_t modeSauveUnites;            // 0 units not kept, 1 in the document, 2 in a history file
    int32_t modeDeleteUnites;           // 0 never, 1 after a number of days, 2 at exit
    int16_t nbDaysBeforeDeleteUnitsPreserve;
    uint8_t UseSystemFileSelectors;
    uint8_t FileSelectorComputeForeignIcons;
    uint8_t FileSelectorComputeDuration;
    uint8_t FileSelectorUsePreview;
    int16_t tabPredefNuances[kNbNuancesPredefinies]; // volume percentages of dynamics 3..17
    int16_t FB_reserve;
    int16_t FB_playMode;
    int16_t FB_noHole;
    int16_t FB_arpeggioSpeed;
    int16_t FB_startDelay;
    uint8_t UseSystemDateRepresentation;
    // Kept for the drawing code, not in the file.
    int16_t epaisseurCrochetGroupe;     // straight group bracket, quarters of a point
    uint8_t LigneSousPortees;           // a separator line under each staff
    RGBColor CouleurLigneSousPortees;
};

extern PreferencesGenerales Prefs;

// Whether the dots and tuplet of the note-values and rests palettes go
// together, and whether a tuplet switches itself off after one group.
Boolean GetPrefCouplePointePalette(void);
Boolean GetPrefAutoDisableTuplet(void);

enum { kTailleBufferNumeriqueMin = 16384, kTailleBufferNumeriqueDefaut = 1048576 };

// Settings of the player and the sample streams, over the record above.
// The chunk buffer never goes below its minimum, whatever the file says.
int32_t GetTailleBufferNumerique(void);
void SetTailleBufferNumerique(int32_t octets);
Boolean GetEchoNoteOptimise(void);
void SetEchoNoteOptimise(Boolean actif);
Boolean GetCantolinActif(void);
// Beams are regrouped automatically after note entry and edits.
Boolean AccrocheAuto(void);
void SetAccrocheAuto(Boolean actif);
int16_t GetPrefMesuresMetronome(void);
int16_t GetPrefMesuresMetronomeBoucle(void);

// Only the plain values (no toolbox call): the record before main runs.
void InitPreferencesValeurs(PreferencesGenerales *p);
// The undo levels in use: NbAnnulationsMultiples bounded to 1..64.
int16_t GetNbNiveauxPreference(void);
// Clears the warning preferences (opening a document without questions).
void DesactiveAvertissements(void);
// Instrument adaptation when a document is loaded: 0 ask, 1 adapt without
// asking, 2 give every instrument the adaptation output.
int16_t GetModeAdaptation(void);
OSType GetSortieAdaptation(void);
