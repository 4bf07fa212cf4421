// The instrument dialog: the sound, output, channel, levels, velocity range,
// transposition and percussion mode of the instrument a staff plays, on
// four pages (2000 the sound base's lists, 2001 a MIDI port, 2002 the
// instrument's own samples, 2003 the soft synthesiser). The dialog edits a
// working copy of the slot and copies it into the slot after every change,
// so that a playing score sounds it at once; Cancel puts back the copy
// taken at opening, OK (with undo) records that copy in an undo unit. One
// instrument dialog exists at a time. Main thread only.
#pragma once

#include "Dialogs.h"
#include "TeloTypes.h"

#include <cstddef>

struct SDoc;
struct Instrument;
struct ContexteDialogue;
struct Portee;
typedef Portee **PorteeHdl;
struct Partition;
typedef Partition **PartitionHdl;

enum {
    kPageInstrumentSons = 2000,
    kPageInstrumentMidi = 2001,
    kPageInstrumentSamples = 2002,
    kPageInstrumentSynthe = 2003,
    kLargeurMinDialogueInstrument = 680,
    kHauteurMinDialogueInstrument = 530,
    kChaineTitreInstrument = 207,
    kChaineInstrumentPartage = 321,
    kNoteEcouteDialogueInstrument = 48,
    kDureeEcouteCourte = 40320,   // a quarter note
    kDureeEcouteLongue = 1290240, // 32 quarter notes, with the command key
    kSonPercussionDialogue = 20035
};

// Items common to every page.
enum {
    kItemInstrOK = 1,
    kItemInstrAnnuler = 2,
    kItemInstrEcoute = 3,
    kItemInstrNouveau = 4,
    kItemInstrNom = 5,
    kItemInstrMenu = 6,
    kItemInstrSortie = 7,
    kItemInstrBatterie = 8,
    kItemInstrPropre = 9,
    kItemInstrVolume = 10,
    kItemInstrPan = 11,
    kItemInstrReverb = 12,
    kItemInstrChorus = 13,
    kItemInstrCanal = 14,
    kItemInstrCanalLibre = 15,
    kItemInstrVelociteMin = 16,
    kItemInstrVelociteMax = 17,
    kItemInstrTransposition = 18,
    kItemInstrVibrato = 19,
    kItemInstrTremolo = 20,
    kItemInstrEffet = 21,
    kItemInstrSeparation = 22,
    kItemInstrLibelleCanal = 23,
    kItemInstrLibelleTransposition = 26,
    kDernierItemCommunInstrument = 26,
    // Page 2001.
    kItemInstrProgramme = 27,
    kItemInstrBanqueHaute = 28,
    kItemInstrBanqueBasse = 29,
    kItemInstrNoteBatterie = 30,
    kItemInstrSelectionBanque = 31,
    kItemInstrPortMidi = 32
};

// Runs the dialog on the staff's instrument: `annulable` asks for an undo
// unit on OK, `avertit` for the shared-instrument warning at opening;
// `resultat`, when given, receives the staff's instrument index after OK.
// True when the dialog ended with OK.
Boolean DialogueChoixInstrument(SDoc *doc, PorteeHdl portee, int16_t annulable, int16_t avertit, int16_t *resultat);

// The staff the dialog edits (null when none is open); freeing that staff
// clears it, which ends the dialog at its next event.
void SetPorteeDialogueInstrument(PorteeHdl portee);
PorteeHdl GetPorteeDialogueInstrument(void);

// Opens the page that fits the working instrument, closing the current
// one first; `force` treats the sound as not coming from the sound base.
// False when the new page cannot be filled (the old page then stays).
Boolean OuvrePageInstrument(Boolean force);
// The items common to every page; false ends the dialog.
Boolean TraiteItemInstrument(int16_t item);
// Reads the visible items of the current page into the instrument (and
// applies it when a staff is edited); false when the channel is out of
// range (channel 0 is then stored).
Boolean LitDialogueInstrument(ContexteDialogue *contexte, Instrument *instrument);
// Writes the working instrument into the common items.
void AfficheReglagesInstrument(DialogPtr dialogue);
// Writes the working instrument into every item of the current page;
// false when the page cannot show it.
Boolean RafraichitPageInstrument(ContexteDialogue *contexte, Instrument *instrument);
// Copies the instrument into the edited staff's slot, silencing and
// reopening the staves that play it when the score is playing.
Boolean AppliqueInstrumentEdite(Instrument *instrument);
void RappelAppliqueInstrument(void);
// Plays `hauteur` with the instrument for `duree` ticks when nothing
// plays; `solo` leaves only the current sample audible.
void EcouteInstrument(ContexteDialogue *contexte, Instrument *instrument, int16_t hauteur, int32_t duree,
                      Boolean solo);
void LitEtEcouteInstrument(ContexteDialogue *contexte, Instrument *instrument, int16_t hauteur, int32_t duree,
                           Boolean solo);
// Sets the modified mark and retitles the dialog: application string 207,
// the staff's name, " ✓".
void MarqueDialogueInstrumentModifie(DialogPtr dialogue);
// When the dialog is open with both lists: forgets the shown category and
// sound and builds them again (after the sound base changed).
void RafraichitListesSons(void);

// The instrument slots from the dialog (items 4 and 6). Each operation
// that leaves the slot first lets the user keep or drop the dialog's
// changes to it, and ends with the dialog on the slot the staff now plays.
// The pop-up of item 6 (new, delete, import, the score's slots, those
// playing their own samples marked with image 450); true when the page
// must open again for another slot.
Boolean MenuInstrumentsDialogue(DialogPtr dialogue);
// A slot's title in that menu, in UTF-8: its name; for a slot without one
// (an empty name, or the "..." of a new score's first slot) the name of its
// sound in the sound base, else "Instrument %d" with the slot's index + 1.
void TitreMenuSlot(PartitionHdl partition, int16_t slot, char *titre, size_t taille);
// A new slot as a copy of the edited instrument, under a name the user
// gives (the proposal: the name with a new number); true when made.
Boolean NouvelInstrumentDialogue(DialogPtr dialogue);
// Asks for a slot name (UTF-8, at most 80 characters) until it is neither
// empty nor the name of an allocated slot (letter case aside); false when
// cancelled.
Boolean DemandeNomInstrument(PartitionHdl partition, char *nom);
// Asks whether to make a new instrument, then its name (from `nom`), and
// allocates and names it: its index, 0 when the user declines or cancels,
// the allocator's negative result when no slot is free.
int16_t CreeInstrumentNomme(PartitionHdl partition, const char *nom);
// The proposed name of a copy of the instrument named `nom` (Mac Roman):
// the name less its trailing number, "-" and the first number from 2 that
// no allocated slot has, in UTF-8; application string 60 without a name.
void ProposeNomInstrument(PartitionHdl partition, const char *nom, char *propose, size_t taille);

// What the open dialog holds (null or 0 when none is open): the working
// instrument, the open page and its dialog, the modified mark.
Instrument *GetInstrumentDialogue(void);
int16_t GetPageDialogueInstrument(void);
DialogPtr GetFenetreDialogueInstrument(void);
ContexteDialogue *GetContexteDialogueInstrument(void);
Boolean EstDialogueInstrumentModifie(void);
