// The player: its module state, the player state embedded in every staff,
// starting, stopping and the bracket around edits of the playing score.
// Everything here runs on the main thread with the outputs paused; the
// clock step and the tick (BreHorloge) run where the outputs run.
#pragma once

#include "BreDriverSortie.h"
#include "BreNuances.h"
#include "BreOrdreJeu.h"
#include "BreTempo.h"
#include "TeloTypes.h"

#include <atomic>

struct Partition;
typedef Partition **PartitionHdl;
struct Portee;
typedef Portee **PorteeHdl;
struct Instrument;
struct LecteurPortee;

#pragma pack(push, 1)
// A note scheduled or sounding on a staff. Start and end are on the player
// clock's scale (played timeline). Note ids: 0 a plain note; 1000 + k
// ornament figure, 2000 + k alternation, 3000 + k trill, 4000 + k tremolo,
// 5000 + k scale and 6000 + k chromatic glissando steps.
struct NoteEnCours {
    int16_t element;       // -1 free
    uint16_t note;         // 0xFFFF free
    uint8_t demarree;      // 1 once slot 1 was called
    uint8_t ornement;      // passed to slot 1 unchanged
    int8_t hauteur;        // -1: the element's own pitch
    int8_t velocite;       // -1: the element's own velocity
    int32_t debut;
    int32_t fin;
};
#pragma pack(pop)
static_assert(sizeof(NoteEnCours) == 16, "a sounding-note entry is 16 bytes");

enum { kNbNotesEnCours = 1024 };

// The player state embedded in every staff.
struct LecteurPortee {
    int32_t prochainElement;        // index of the next element to start
    int32_t tempsProchainElement;   // its start, relative to the current bar
    NoteEnCours notes[kNbNotesEnCours];
    int16_t nbNotes;                // entries in use, packed from the first
    Instrument *instrument;         // output instrument, use-counted; null without sound
    int32_t tempsProchainePedale;   // notated ticks, -1 none
    int16_t valeurProchainePedale;  // 0..100
    int16_t pedaleCourante;         // 0 up
    DriverSortie driver;
};

// Marks every entry free and empties the table.
void VideNotesEnCours(LecteurPortee *lecteur);

struct DocumentModele;

// The player's module state: one score plays at a time. The timer thread
// runs the clock step and the tick on it (inside the player lock when the
// PCM filler drives them); the main thread starts, stops and edits only
// with the outputs paused, and the busy fields keep the filler away while
// it does.
struct EtatLecteur {
    PartitionHdl partition;     // the playing score, null when nothing plays
    DocumentModele *document;   // the playing score's document, null when nothing plays
    uint8_t enLecture;          // set by a start other than prepare-only
    std::atomic<uint8_t> demarrage; // a start runs (or the stop asks its question)
    std::atomic<uint8_t> arret;     // a stop is tearing the player down
    double horloge;             // ticks on the played timeline
    double cibleHorloge;        // exact accumulated clock the clock follows
    double position;            // clock value handled by the last tick
    double tempo;               // quarter notes per minute now
    double tempoPrecedent;      // and one block ago
    int32_t debutMesureHorloge; // clock value at which the current bar began
    int32_t debutMesureJoue;    // played time at which it began
    int32_t finMesure;          // played end of the current bar (compared)
    int32_t finMesureReportee;  // the copy carried into the next bar start
    int32_t tempsJouePrecedent; // played time of the previous tick, -1 after a start
    int16_t positionOrdre;      // index in the play order
    int16_t mesureCourante;     // notated bar
    uint8_t finAtteinte;
    uint32_t tempsFin;          // TickCount when the end was reached
    int32_t ticksJouesTotal;    // earlier loop repetitions
    int32_t msJouesTotal;
    int32_t debutZone;          // play range, or the start time
    int32_t finZone;
    int32_t finZoneHorloge;     // clock value where the range ends, 0 none
    uint8_t boucle;
    int16_t modeJeu;            // the score's play-mode byte taken at the start
    std::atomic<uint16_t> niveauSuspension;
    int16_t transposition;      // semitones, -24..24
    int16_t indexPartitionDocument; // mode 2: the score played among the document's
    uint8_t debordementVoix;
    uint8_t sonsEchantillonnes;
};
extern EtatLecteur gLecteur;

enum {
    kModeLectureJoue = 1,       // low three bits of a start mode
    kModeLecturePrepare = 2,    // prepare only: no loop, no generated data, no singing
    kEtatTransportRendu = 2,    // transport state while a score renders to a file
    kModeJeuOrdre = 0,          // score play modes
    kModeJeuZone = 1,
    kModeJeuDocument = 2
};

// Starting, restarting and stopping.
// Set while a play start is prepared (DemarreLectureDocument): the dialog
// loop leaves its play and follow shortcuts alone meanwhile.
extern uint8_t LectureEnDemarrage;
// Starts the document's current score at `position` (played ticks; 0 the
// start) at the document's own master volume: false when it has no score
// or the start failed.
Boolean DemarreLectureDocument(DocumentModele *document, int32_t position);
// Starts the document where its paused play stopped (its resume position,
// then cleared), the follow view on as the preferences say.
void ReprendLectureDocument(DocumentModele *document);
// Whoever follows the play in the document's window: told when a resumed
// play starts (with the preference's follow setting) and, off, when the
// play stops. Null: nothing follows.
void InstalleSuiviLectureDocument(void (*suivi)(DocumentModele *document, Boolean actif));
// The colour (0xRRGGBB) the play command gave for played notes.
uint32_t GetCouleurNotesJouees(void);
void SetCouleurNotesJouees(uint32_t couleur);
Boolean DemarreLecture(PartitionHdl partition, int16_t mode);
Boolean DemarreLectureRendu(PartitionHdl partition, int16_t mode);
Boolean InitPositionLecture(PartitionHdl partition);
Boolean PreparePartitionLecture(PartitionHdl partition, int16_t mode);
Boolean PreparePorteesLecture(PartitionHdl partition);
Boolean PreparePorteeLecture(PartitionHdl partition, PorteeHdl portee);
// Writes the model with its one "%s" replaced by texte ("%%" a percent
// sign), cut to taille; a model with any other conversion, or not exactly
// one "%s", is written as it stands followed by a space and texte.
void InsereTexteDansModele(char *sortie, size_t taille, const char *modele, const char *texte);
Boolean UtiliseSonsEchantillonnes(PartitionHdl partition);
void StopLecture(Boolean fermeture, Boolean enregistrement);
// Non-zero while the playing score goes to MIDI output, and while it goes
// to the sample engine: set from the score's instruments at each start,
// cleared at the stop. The curves read them on the timer thread.
extern int64_t SortieMidiActive;
extern uint8_t SortieNumeriqueActive;
void FixeSortiesActivesCourbes(PartitionHdl partition);
void TermineLecture(Boolean fermeture, Boolean enregistrement);
// A recording that ran with the play (a MIDI capture or an audio
// recording) ends with it: the recording side installs what ends it, told
// the document that played and whether what was recorded goes into the
// score (the stop's `enregistrement`). Null: nothing is installed.
void InstalleFinEnregistrementLecture(void (*fin)(DocumentModele *document, Boolean enregistrement));
// A resumed play rebuilt the played score's staves (an edit may have added,
// removed or attached some): whoever shows a strip per staff of the
// document builds them again. Null: nothing is installed.
void InstalleObservateurPorteesJouees(void (*porteesChangees)(DocumentModele *document));
void RelanceSortiesLecture(void);
void SuspendSortiesLecture(void);
void LibereSonsPortees(PartitionHdl partition);
void ArreteToutesPortees(PartitionHdl partition);
void ArreteNotesPortee(PorteeHdl portee);
void MarqueElementsDepuis(PorteeHdl portee, int32_t depuis, int32_t jusqua);
void SetModeJeuPartition(PartitionHdl partition, int16_t mode);
void SetTranspositionLecture(int16_t demiTons);

// The player's state.
Boolean EstEnLecture(void);
DocumentModele *GetDocumentJoue(void);
Boolean EstDocumentJoue(DocumentModele *doc);
Boolean EstPartitionJouee(PartitionHdl partition);
void SetPartitionJouee(PartitionHdl partition);
void SetDocumentJoue(DocumentModele *doc);
void ActualisePartitionJouee(DocumentModele *doc);
int16_t GetModeLecture(void);
void SetModeLecture(int16_t mode);
int32_t GetFinFenetreLecture(void);
void SetFinFenetreLecture(int32_t t);
int16_t GetMesureCourante(void);
void SetMesureCourante(int16_t mesure);
int16_t GetIndexOrdreJeu(void);
int16_t GetTranspositionLecture(void);
uint16_t GetNiveauSuspension(void);
void SetNiveauSuspension(uint16_t n);
double GetTempoLecture(void);
void SetTempoLecture(double tempo);
Boolean GetFinAtteinte(void);
int32_t GetDebutZoneLecture(void);
void RazDebordementLecture(void);
// True while the player must not be ticked: an edit of the playing score
// is in progress (suspend nesting above 0), or a start or a stop is.
Boolean EstLecteurOccupe(void);
// The score's base tempo in quarter notes per minute.
double GetTempoBasePartition(PartitionHdl partition);

// The up-to-date flags of the generated staves (the score's
// porteesGenereesAJour), in the order they are rebuilt; the last is the
// staves-prepared flag.
enum { kAJourAccordeon, kAJourRythmes, kAJourInstruments, kAJourMicrotonales, kAJourParType };

// Edits of the playing score: the first suspension silences the output, the
// last resumption rebuilds what the edit made stale and restarts at the
// same position.
void SuspendLecture(PartitionHdl partition);
void ReprendLecture(PartitionHdl partition);
Boolean PrepareDonneesLecture(PartitionHdl partition);
void RelanceSiJouee(PartitionHdl partition);
void RelanceLecturePartition(PartitionHdl partition);
void RafraichitLectureAccordeons(PartitionHdl partition);
void RafraichitLectureAccordeon(PartitionHdl partition);
void RafraichitLectureRythmes(PartitionHdl partition);
void RafraichitLectureStaff(PartitionHdl partition);
void RafraichitLectureDocument(PorteeHdl portee);
void RafraichitLecturePortee(PartitionHdl partition, PorteeHdl portee);
void RafraichitLectureInstrument(PartitionHdl partition, int16_t instrument);
void RafraichitPorteesTemporaires(PartitionHdl partition);
void RafraichitModeLecture(PartitionHdl partition);
void CopieOptionLecture(PartitionHdl partition);
void RafraichitPartitionTempo(PartitionHdl partition);
void MajPorteeEtLecture(PorteeHdl portee);
void RecalculeSequenceEtAffiche(PartitionHdl partition);
void ArreteToutesNotes(void);
void RejoueNotesEnCours(void);
Boolean SuspendLectureSimple(void);
Boolean ReprendLectureSimple(void);

void DisposeDonneesOrdreJeuPortee(PorteeHdl portee);
void DisposeDonneesOrdreJeuPartition(PartitionHdl partition);

void LibereEchantillonsInstrument(Instrument *slot);
void InitZonesInstrument(Instrument *slot);
void InitMidiInstrument(Instrument *slot);
