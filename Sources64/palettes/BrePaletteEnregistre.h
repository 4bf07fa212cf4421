// The record palette "Enregistre" (6023): what to record (MIDI from the
// MIDI input, audio from the sound card, or both), the MIDI input switch
// and the record button, which starts a recording and stops the one that
// runs. The recordings themselves belong to the MIDI and audio recorders;
// this module chooses the document, prepares it and calls them. Main
// thread only.
#pragma once

#include "Dialogs.h"
#include "TeloTypes.h"

struct SDoc;

enum {
    kIdPaletteEnregistre = 6023,
    kItemEnregistreEntreeMidi = 2,
    kItemEnregistreNumerique = 3,
    kItemEnregistreMidi = 4,
    kItemEnregistreBouton = 5,
    kAlerteAucuneSourceEnregistrement = 411, // application string: nothing chosen to record
    kMenuDecompteEnregistrement = 1148       // count-in bars, entry n + 1 for n bars
};

void EnregistrePaletteEnregistre(void);

// A MIDI or an audio recording runs.
Boolean EnregistrementActif(void);
// The record button with the palette's options, on the played or front
// document (or a new score window); stops the recording that runs.
Boolean ArreteEnregistrement(void);
// Starts recording the sources asked for into the document (none: the
// played one, else the front one, else a new score window); while a
// recording runs it stops it instead. False when nothing was asked.
Boolean LanceEnregistrement(SDoc *doc, Boolean numerique, Boolean midi, Boolean clavier);
// Play (Space) with nothing playing: while the palette is open with its
// MIDI option on, the document plays with the MIDI input captured, as the
// record button starts it (audio is not recorded by this road). False,
// nothing started, when the option is off, the palette closed, something
// plays or the capture cannot start (no MIDI input): the caller plays.
Boolean LanceLectureCaptureArmee(SDoc *doc);
// The document a recording goes into, its loop turned off for the
// recording; null when none can be found or made.
SDoc *PrepareDocumentEnregistrement(SDoc *doc);
// Gives the document the loop a recording turned off, once; the stop
// routine calls it whichever way the recording ends.
void RendBoucleEnregistrement(SDoc *doc);
// Whether the document is a score window made for a recording.
Boolean EstDocumentEnregistrement(SDoc *doc);

// The stop mode: the stop routine sets it while it ends the recordings; a
// MIDI recording goes into the score only when it is 0.
void SetModeEnregistrement(uint8_t mode);
uint8_t GetModeEnregistrement(void);
// A MIDI recording runs that was asked for from the computer keyboard.
Boolean EstEnregistrementClavier(void);

// The palette's options, as the layout file keeps them.
Boolean GetOptionEnregistreMidi(void);
Boolean GetOptionEnregistreNumerique(void);
void SetOptionsEnregistre(Boolean midi, Boolean numerique);

// Drawing: the record button again (when the palette is open), the lamp
// that blinks while data arrives, the audio level (-32768..32767) and one
// button into a rectangle of the current port.
void RedessineBoutonEnregistrer(void);
void AfficheVoyantEnregistrement(Boolean allume);
void AfficheVoyantEnregistrementMidi(Boolean allume);
void AfficheNiveauEnregistrement(int16_t niveau);
void DessineBoutonEnregistre(int16_t item, const Rect *rect);
// The record button alone, never greyed (the karaoke window).
void DessineBoutonEnregistrer(const Rect *rect);

// The palette's callbacks.
void InitPaletteEnregistre(DialogPtr dialogue);
void ClicPaletteEnregistre(DialogPtr dialogue, int16_t item);
void AidePaletteEnregistre(DialogPtr dialogue, int16_t item);
void SauvePaletteEnregistre(void);
Boolean LitClePaletteEnregistre(const char *cle);
int16_t EtatItemPaletteEnregistre(int16_t item);
