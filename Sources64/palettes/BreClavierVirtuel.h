// The virtual keyboard palette ("Clavier", 6011): a piano keyboard on
// which the notes that playback sounds light and fade, for one instrument
// or all; the chord at the caret when nothing plays; mouse play. Playback
// feeds the note table from the timer thread (SetNoteOn..., RelacheNote...,
// DemandeRaz..., RelacheTout...): those claim table entries atomically,
// take no lock and allocate nothing; everything else, the drawing
// included, runs on the main thread.
#pragma once

#include "BreVueClavier.h"
#include "Dialogs.h"
#include "TeloTypes.h"

struct SDoc;

enum {
    kItemClavierTouches = 2,
    kItemClavierOctave = 3,
    kItemClavierNbOctaves = 4,
    kItemClavierInstrument = 5,
    kItemClavierNomsTouches = 6,
    kItemClavierCouleursPerso = 7,
    kItemClavierCouleurs = 8,
    kMagicReglagesClavier = 5474,
    kVersionReglagesClavier = 1,
    kTailleReglagesClavier = 20
};

extern const char kFichierReglagesClavier[]; // "VirtualKeyboardv2.cfg"

void EnregistrePaletteClavier(void);

// Playback entry points (timer thread, or the main thread).
void SetNoteOnClavierVirtuel(int16_t instrument, int16_t portee, int16_t canal, int16_t note, int16_t velocite,
                             int16_t marque, uint32_t couleur, int16_t flash);
void RelacheNoteClavierVirtuel(int16_t instrument, int16_t portee, int16_t canal, int16_t note, Boolean maintenant);
void DemandeRazClavierVirtuel(int16_t instrument, int16_t portee, int16_t allume);
void RelacheToutClavierVirtuel(int16_t portee, int16_t instrument);
// Renderings to a file bracket themselves with these: no note reaches the
// keyboard meanwhile.
void SuspendClavierVirtuel(void);
void ReprendClavierVirtuel(void);
// The computer-keyboard entry octave changed: new key names.
void RecalculeClavierVirtuel(void);
// Ends the note a mouse press left sounding (the program came back to the
// front without the release).
void AnnuleNoteClavierEnAttente(void);
// A document closes: the palette forgets it.
void OublieDocumentClavierVirtuel(SDoc *doc);

// The palette's own routines, also reached by the tests.
void InitPaletteClavier(DialogPtr dialogue);
void RafraichitClavierVirtuel(DialogPtr dialogue);
void SauveClavierVirtuel(DialogPtr dialogue);
void ClicPaletteClavier(DialogPtr dialogue, int16_t item);
void CalculeDispositionClavier(DialogPtr dialogue, const Rect *rect);
// Reads the settings file into the record (the defaults first).
void LitReglagesClavier(VueClavier *vue);
// Writes the record's settings; false when the file could not be written.
Boolean EcritReglagesClavier(const VueClavier *vue);
// The palette's record (the tests look at it).
VueClavier *GetVueClavierVirtuel(void);
// The lamp and its pending redraw.
Boolean GetVoyantClavierVirtuel(void);
// The document whose settings the palette shows, null for none.
SDoc *GetDocumentClavierVirtuel(void);
