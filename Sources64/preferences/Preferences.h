// The application preferences: one record of plain values alive for the
// whole run, at its defaults until the preferences file is read. Only the
// settings that the document files and undo code read are here so far.
// Main thread only; callers may copy the record whole and copy it back.
#pragma once

#include "TeloTypes.h"

struct PreferencesGenerales {
    uint8_t AnnulationsMultiples;       // multi-level undo on
    int16_t NbAnnulationsMultiples;     // undo levels, 1..64
    uint8_t AutoriseRefaire;            // redo allowed
    int32_t modeSauveUnites;            // 0 units not kept, 1 in the document, 2 in a history file
    int32_t modeDeleteUnites;           // 0 never, 1 after a number of days, 2 at exit
    int16_t nbDaysBeforeDeleteUnitsPreserve;
    int16_t IsCreateBak;                // backup copies kept when saving
    int16_t NombreFichiersDansMenu;     // recent documents listed, 0..31
    uint8_t TitreCompletDocument;       // recent documents show their folder
    uint8_t Autoload;                   // reopen the last run's windows
    uint8_t AfficheSonsInconnus;        // warn about sounds the sound base lacks
    int16_t VersionBrevanoSave;         // native version to save in, 0 the current one
    uint8_t SauveDansDossierDocument;   // save-as starts in the document's folder
    uint8_t memoireVirtuelle;
    uint8_t IsAutoSizeWindow;           // fit a window to its document on opening
    uint8_t AutoPlay;                   // play a document once opened
    uint8_t PositionFenetre;            // place windows where they were
    uint8_t previentFonteInconnue;
    uint8_t previentFonteSubstitues;
    uint8_t previentModulesExternesInconnus;
    uint8_t EditePositionnementAuto;    // dragged objects are placed automatically (no Option copy)
    uint8_t NoteAmericaine;             // notes are named C D E ... rather than do re mi ...
    // Display.
    uint8_t IsIconeZoomPortee;          // ruler column 24 pixels wide when set, else 12
    int16_t idPictFondDocument;         // 0 the plain colour, 1..1999 a 'ppat', 2000.. a 'PICT'
    RGBColor CouleurFondRGB;            // window background
    RGBColor CouleurSelectionRGB;       // selection tint
    uint8_t IsMarqueurFinPage;          // end-of-page marker shown
    RGBColor CouleurFinPageRGB;
    int16_t LargeurCurseur;             // play-position column width
    int16_t epaisseurCrochetGroupe;     // straight group bracket, quarters of a point
    // Start-up and play position (event loop).
    uint8_t CheckUpdate2;               // look for updates at start-up
    uint8_t CreeDocumentVide;           // an empty document opens at start-up
    uint8_t CreeDocumentDepuisModele;   // the start document comes from a chosen model
    uint8_t MontrePosMusique;           // the play position is shown
    int16_t CentrePosMusique;           // 0..3, how the view recentres on the play position
    // Menu bar.
    uint8_t RaccourcisEtendus;          // shift and option keyboard equivalents installed
    uint8_t IsLigneAide;                // help line shown
    uint8_t BulleAideActive;            // help tips shown
    // Palettes.
    uint8_t PaletteAncienStyle;         // palettes keep the drag bar of their resource
    uint8_t PaletteMagnetique;          // palettes snap to one another
    uint32_t ModeCopierColler;          // paste filter bits in force (255: all but the later kinds)
    uint8_t CollerTientCompteDesLois;   // paste applies the staff's interpretation rules
    uint8_t AjusteCouleAutomatiques;    // ties follow the notes they join
    uint8_t CantolinActivate;           // singing synthesis available
    // Menu commands and key handlers.
    uint8_t ClavierSensitif;            // held computer and MIDI keys hold their notes
    uint8_t ModeAppercu;                // printing shows a preview first
    uint32_t ModeCopierCollerBak;       // the user's own paste filter
    uint8_t IsCreationRapidePortee;     // add staves without the dialog
    uint8_t IsCreationAutomatiqueInstrument; // new staves get an instrument
    uint8_t AutoKaraoke;                // the play command opens the karaoke view
    uint8_t DefileNote;                 // the view scrolls with the played notes
    uint8_t SuiviAutomatique;           // playback is followed from the start
    int16_t nbMesuresMetronome;         // count-in bars before playing
    int16_t nbMesuresMetronomeQuandBoucle; // count-in bars at each loop repetition
    uint8_t EchoNoteOptimise;           // sampled auditions are rendered offline, then played
    int32_t tailleBufferNumerique;      // chunk buffer of sample stream copies, bytes (at least 16384)
    uint32_t CouleurNoteJouee;          // 0xRRGGBB of the played notes
    // Document windows.
    uint8_t IsPreviensModif;            // remind to save modified documents
    uint8_t AutoSave;                   // save documents that have a file instead of reminding
    int32_t TempsPreviensModif;         // ticks a change waits before the reminder
    uint8_t ZoomAutoLargeur;            // the zoom follows the window's width
    // Staff drawing.
    uint8_t LigneSousPortees;           // a separator line under each staff
    RGBColor CouleurLigneSousPortees;
    // Page layout.
    uint8_t IsCm = 1;                   // lengths in centimetres, else inches
    uint8_t PageModeVertical;           // page view: pages stacked top to bottom
    int32_t CouleurSelectionDiscontinue; // colour number of frames around parts of a selection
    // Click editing.
    uint8_t EchoNotePosee;              // a note entered with the mouse is auditioned
    uint8_t AlterationVolatile;         // the accidentals palette returns to natural after each entry
    // Interface image sets: folders ending with "/", empty for none.
    char PathJeuIcones[512];
    char PathJeuIconesFond[512];
    uint8_t UtiliseFondJeuIcone;        // button backgrounds drawn from the set's images
    // Copy and paste.
    uint8_t AppliqueInstrumentTranspositeurCopieColle = 1; // copy adds, paste removes the instrument's transposition
    // Note marks.
    uint8_t AjusteOrnementsSelonSensTige = 1; // marks are placed again after each edit of their note
    uint8_t AjusteEffetsDansAccord;     // a chord shows one copy of each mark, at its stem end
    // Dragging elements.
    uint8_t EditeMesureStrict;          // a note dropped in its own bar moves in time there
    uint8_t EchoNoteDeplacee = 1;       // a dragged note is auditioned as its pitch changes
    uint8_t EchoNoteCurseur;            // no audition once the drag has become a move
    uint8_t EchoNoteSurvolee;           // the note under the mouse is auditioned once
};

extern PreferencesGenerales Prefs;

enum { kTailleBufferNumeriqueMin = 16384, kTailleBufferNumeriqueDefaut = 1048576 };

// Settings of the player and the sample streams, over the record above.
// The chunk buffer never goes below its minimum, whatever the file says.
int32_t GetTailleBufferNumerique(void);
void SetTailleBufferNumerique(int32_t octets);
Boolean GetEchoNoteOptimise(void);
void SetEchoNoteOptimise(Boolean actif);
Boolean GetCantolinActif(void);
int16_t GetPrefMesuresMetronome(void);
int16_t GetPrefMesuresMetronomeBoucle(void);

// Every preference at its default.
void InitPreferences(void);
// Start-up: the defaults again, before the settings files are read.
void InitPreferencesParDefaut(void);
// The undo levels in use: NbAnnulationsMultiples bounded to 1..64.
int16_t GetNbNiveauxPreference(void);
// Clears the warning preferences (opening a document without questions).
void DesactiveAvertissements(void);

// "GENERAL.CFG" in the settings folder: read over the defaults at start-up
// (every "DebutPref" block in turn, later values winning; keys this
// version does not keep are skipped), and written whole after each change
// through a temporary file. A missing file leaves the defaults.
void LitPreferences(void);
void SauvePreferences(void);
// The key dispatch: reads the value of one key from the keyword stream;
// always true, so that the search goes on to "FinPref".
Boolean LitClePreference(const char *jeton);
Boolean LitClePreferenceEcho(const char *jeton);
// How many times the preferences were written in this run.
int32_t GetNbSauvegardesPreferences(void);
