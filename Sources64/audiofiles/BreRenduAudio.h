// Rendering a score into an audio file: the player runs in render mode and
// is stepped here one output block at a time, as fast as the machine
// allows, the voice renderer mixing each block into a working buffer that
// the writer of the file kind receives. Serves the Save in Another Format
// commands, saving a document under an audio type and callers that pass a
// settings record instead of showing the options dialog. The digital output
// configuration and the document's settings are changed while it runs and
// put back on every path. Main thread.
#pragma once

#include "TeloTypes.h"

struct DocumentModele;
struct Partition;
typedef Partition **PartitionHdl;

// Audio export document types.
enum {
    kTypeExportAiff = 14,
    kTypeExportWav = 15,
    kTypeExportSnd = 17, // listed, no writer
    kTypeExportBrut = 18,
    kTypeExportMP3 = 21,
    kTypeExportOgg = 24
};

// The settings a caller may pass instead of the options dialog.
struct ReglagesExportAudio {
    uint32_t sampleRate;     // packed
    uint16_t bits;
    uint8_t stereo;          // 0 mono, 1 stereo
    int16_t volume;          // master volume 0..255; negative hides the slider
    uint8_t normalise;
    int16_t tailleStricte;   // 0 or 1; negative hides its check box
    uint32_t qualite;        // 0..4
    int32_t msAvant;         // silence before
    int32_t msApres;         // time added after the end
    int16_t mesuresDecompte; // count-in bars
    int32_t maxOctets;       // 0 for no limit
};

// Renders the document's current score into a file of the type. Without
// settings the options dialog collects them and the file is asked for;
// with settings they are used as they stand. With a name (a buffer of
// `taille` bytes) the file goes there, its extension forced to the type's
// and the forced name copied back; without, the document's name with the
// type's extension. A maximum above 0 caps the data bytes. The file is
// written beside its target and renamed over it once complete, so that a
// stopped or failed render never destroys a file that was there; a partial
// render with no file in its way is left under the target's name. True
// when the file was written completely.
Boolean SauveAudioRenduDocument(DocumentModele *doc, int16_t type, ReglagesExportAudio *reglages, char *nom,
                                size_t taille, int32_t maxOctets);
// The save dispatch's audio types: the options dialog, then the render into
// `chemin` as given (the dispatch owns its temporary file). 1 when written.
int32_t ExporteFichierAudioRendu(DocumentModele *doc, const char *chemin, int16_t type);

// A call with settings renders without opening the dialog at all.
void SetExportSansDialogue(Boolean sansDialogue);
Boolean GetExportSansDialogue(void);
// MP3 tag options of the next export; the previous tag choice.
int16_t SetOptionsTagMP3(int16_t tag, Boolean parolesSynchronisees, Boolean parolesBrutes, int16_t portee);

// The render flag (GetRenduEnCours, SetRenduEnCours) is the playback's:
// ServicesLecture.h.

// Data bytes planned for the score at the output configuration: played
// length (or the selection's), count-in, the 2000 ms tail unless
// "TailleStricte", and the times before and after.
int32_t CalculeTailleExport(PartitionHdl partition, int16_t mesuresDecompte, int32_t msAvant, int32_t msApres);
// Progress of the running export and the poll for Stop (Escape held, or
// a click on "Stop!"); false means stop.
Boolean AfficheProgressionExport(int16_t couleur, uint32_t faits, uint32_t montres);
// The normalisation pass alone: the master volume that brings the score's
// peak to full scale (1..255), 0 when stopped, silent or impossible. The
// callback gets (341, bytes, bytes, blocks) and returns false to stop.
typedef Boolean (*ProgressionCreteProc)(int16_t couleur, uint32_t faits, uint32_t montres, int32_t blocs);
int16_t MesureCreteRenduDocument(DocumentModele *doc, ProgressionCreteProc progression);
// A normalised export without count-in renders once: the pass keeps its
// mix, finished at the volume found (BreConversionMixage.h). False makes it
// render twice, the pass then the export, as a count-in does (tests compare
// the two).
void SetGardeMixageNormalisation(Boolean garde);

// The document's master volume (0..255, 64 by default) as the output
// stage applies it, and its setter.
int16_t GetVolumeMaitreDocument(DocumentModele *doc);
void SetVolumeMaitreDocument(DocumentModele *doc, int16_t volume);

// What shows an audio export while it runs: the options dialog (1071),
// which asks for the options and the file and then serves as the progress
// window, and the transfer window of a render without it. The interface
// installs it; with none (or a null entry) nothing is shown or asked: the
// options a caller passes are used as they stand, an export that has to ask
// for them does not run, and nothing stops a render but its end.
struct AffichageExportAudio {
    // Opens and draws the dialog for the type and settings (prevus: the
    // bytes planned, 0 not yet known); false when it could not be opened.
    Boolean (*ouvreDialogue)(DocumentModele *doc, int16_t type, const ReglagesExportAudio *reglages, uint32_t prevus);
    Boolean (*dialogueOuvert)(void);
    // The dialog's loop: true when the user confirmed and the file is known
    // (nom, taille bytes; nomDonne, when given, used as it stands).
    Boolean (*choisitOptions)(DocumentModele *doc, int16_t type, ReglagesExportAudio *reglages,
                              const char *nomDonne, char *nom, size_t taille);
    // The render starts: the options shown no longer change.
    void (*rendEnCours)(void);
    // The dialog becomes the progress window ("Stop!").
    void (*boutonStop)(void);
    // The master volume the normalisation pass found.
    void (*volumeTrouve)(int16_t volume);
    // One step in the dialog: the bar (couleur 341 the normalisation pass,
    // 409 the render) and the bytes done of prevus; false when the user
    // asked to stop.
    Boolean (*progressionDialogue)(int16_t couleur, uint32_t faits, uint32_t prevus);
    void (*fermeDialogue)(void);
    // The transfer window of a render without the dialog: whether one is
    // running, its start (shown once the render lasts delai seconds), one
    // step (false when cancelled) and its end.
    Boolean (*transfertActif)(void);
    void (*debutTransfert)(const char *chemin, int16_t delai, uint32_t prevus);
    Boolean (*progressionTransfert)(uint32_t faits);
    void (*finTransfert)(void);
    // The export quality the user chose became the preference: saved.
    void (*preferencesChangees)(void);
};
// Installs affichage (null: none); the one it replaces.
const AffichageExportAudio *InstalleAffichageExportAudio(const AffichageExportAudio *affichage);
// The dialog for other exports that show their progress in it (a track's):
// opened as a progress window, and closed.
Boolean OuvreProgressionExportAudio(int16_t type, const ReglagesExportAudio *reglages, uint32_t prevus);
void FermeProgressionExportAudio(void);

// Planned size of the running export (the dialog shows it).
uint32_t GetTaillePrevueExport(void);
void SetTaillePrevueExport(uint32_t octets);
// The quality index of the running export.
uint32_t GetQualiteExportCourante(void);
void SetQualiteExportCourante(uint32_t qualite);
