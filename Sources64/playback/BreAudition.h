// Note audition while editing: a clicked note, a chord, a chord symbol or
// a list of pitches is heard through its instrument with a private player
// (its own player state, up to 20 elements and a cached copy of the
// instrument) and the same drivers and element expansion as playing.
// Nothing is auditioned while a score plays. Sampled instruments with the
// offline echo on are rendered whole into a sound played through the
// system sound channel; the others sound in real time, stepped by the idle
// routine or, for sampled sounds, by the PCM filler on the timer thread.
// The state is shared by both threads; what the renderer reads is freed
// only inside the player lock.
#pragma once

#include "TeloTypes.h"

struct Partition;
typedef Partition **PartitionHdl;
struct Portee;
typedef Portee **PorteeHdl;
struct EltPortee;
struct DefAccord;
struct Instrument;
struct DocumentModele;

enum {
    kAuditionElementsMax = 20,
    kAuditionNotesMax = 19,
    kAuditionTicksMax = 600,     // timer ticks: 10 s
    kAuditionBlocsMax = 800,     // offline: 4 s of 5 ms blocks
    kAuditionBlocsQueue = 31,
    kAuditionEtatRepos = 0,
    kAuditionEtatNotes = 1,
    kAuditionEtatQueue = 2
};

Boolean JoueNoteAudition(Instrument *instrument, int16_t hauteur, int32_t duree, Boolean sansSuivi);
// The mouse's tuning of the note JoueNoteAudition sounds without its flag
// (the interface's drag, which calls AuditionneNoteInstrument at each new
// pitch and velocity and TermineNoteAudition at the release): installed by
// the interface; without one the note ends at once, as when the button is
// up already.
typedef void (*SuiviSourisAudition)(Instrument *instrument, int16_t hauteur, int32_t duree);
void InstalleSuiviSourisAudition(SuiviSourisAudition suivi);
void AuditionneNoteInstrument(Instrument *instrument, int16_t hauteur, int16_t velocite, int32_t duree);
void TermineNoteAudition(void);
void JoueNoteInstrument(PartitionHdl partition, int16_t instrument, int16_t hauteur, Boolean sansSuivi);
void JoueNotesSelection(PorteeHdl portee, int32_t index, const EltPortee *element, const void *attributs);
void JoueNotesMesure(PorteeHdl portee, int32_t index);
// What a staff group's standard staves sound at a layout position of the
// document's current score (JoueNotesGroupe for a pane).
void JoueNotesGroupeDocument(DocumentModele *doc, PorteeHdl portee, int32_t position, const EltPortee *note,
                             const void *attributs);
// Pitches ended by a negative value (at most 19), played as a quick
// arpeggio of quarter notes; the call returns when the audition is over.
void JoueListeNotes(PartitionHdl partition, int16_t instrument, const int16_t *hauteurs);
void JoueListeNotesGarde(PartitionHdl partition, int16_t instrument, const int16_t *hauteurs);
// The pitches of a chord and of a chord symbol (GetNotesAccord and
// GetNotesSymboleAccord), played as JoueListeNotes plays a list.
void JoueAccord(PartitionHdl partition, int16_t instrument, const DefAccord *accord);
void JoueAccordSymbole(PartitionHdl partition, int16_t instrument, const DefAccord *symbole);
// Plays a chord copy (its members linked by the chord flag) with an
// instrument slot of the score: the previews of the mark dialogs.
void EcouteNotes(PartitionHdl partition, PorteeHdl portee, int16_t instrument, EltPortee *copie, int16_t option);
void JoueElementsAudition(PartitionHdl partition, PorteeHdl portee, Instrument *instrument, const EltPortee *elements,
                          int32_t debut);
void DemarreAudition(PartitionHdl partition, PorteeHdl portee, Instrument *instrument, const EltPortee *elements,
                     int32_t debut);
void ArreteAuditionNote(Boolean silence);
void CoupeAudition(Boolean silence, uint8_t drapeau);
void ArreteAudition(uint8_t drapeau);
// Stops an audition that plays a score of the document (or of no known
// score), and the rendered sound of one: called when the document closes.
void ArreteAuditionDocument(DocumentModele *doc);
// The panes of a document's window, each a model record with its own
// copies of the scores: the interface installs how to reach the window's
// first pane and the one after a pane (null after the last). Without it a
// record is its window's only pane.
struct PanesDocumentAudition {
    DocumentModele *(*premiere)(DocumentModele *document);
    DocumentModele *(*suivante)(DocumentModele *pane);
};
void InstallePanesDocumentAudition(const PanesDocumentAudition *panes);
Boolean EstAuditionEnCours(void);
Boolean EstAuditionEnCoursBoucle(void);
void GetParametresAudition(uint8_t *pan, int16_t *valeur);
void TacheAuditionIdle(void);
void TacheAudition(uint32_t maintenant);
void TacheAuditionSortie(uint32_t maintenant);
PorteeHdl GetPorteeAudible(PartitionHdl partition);

// Held notes played live (a MIDI keyboard played through a staff's
// instrument): each note on starts its own voices through the audition
// player's driver, and only its release ends them, so chords sound whole.
// They always sound in real time, never rendered offline, since their end
// is not known when they start. A note of another staff or instrument
// first ends those sounding; any other audition, and its stop, ends them
// all. When the last one is released the player rings its release tail,
// then closes. Main thread.
enum { kAuditionNotesDirectesMax = 16 };
Boolean DebuteNoteDirecte(PartitionHdl partition, PorteeHdl portee, Instrument *instrument, int16_t hauteur,
                          int16_t velocite);
// False when the pitch does not sound live.
Boolean RelacheNoteDirecte(int16_t hauteur);
void ArreteNotesDirectes(void);
// The pitches sounding live (tests and the status display).
int16_t GetNbNotesDirectes(void);
Boolean EstNoteDirecte(int16_t hauteur);

// Mouse-following note: pitch and velocity for a drag from the start
// point (8 pixels up a semitone higher, 4 pixels right one velocity step
// louder), velocity limited to 0..127.
void CalculeNoteSouris(int16_t hauteurDepart, int16_t vDepart, int16_t hDepart, int16_t v, int16_t h,
                       int16_t *hauteur, int16_t *velocite);

// For tests and the status display: the state, the time limit and end
// time (durations before the first step), the elements in the list, and
// the last offline rendering (a 'snd ' handle, null without one) with its
// frame count.
uint8_t GetEtatAudition(void);
uint32_t GetLimiteAudition(void);
uint32_t GetFinAudition(void);
int16_t GetNbElementsAudition(void);
Handle GetTamponAudition(void);
uint32_t GetTramesTamponAudition(void);
