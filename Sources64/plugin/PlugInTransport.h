// The viewer's transport: play, pause and resume, stop, the fast moves, the
// page, zoom and view steps, the metronome and singing switches, and the
// toolbar commands that run them. Main thread only.
#pragma once

#include "TeloTypes.h"

struct EtatPlugIn;

enum {
    kReculReprise = 35000,       // ticks a resume goes back from the paused position
    kVitesseAvanceDebut = 2048,  // a fast move's first speed, ticks per idle turn and step
    kVitesseAvanceMax = 8192,
    kAccelerationAvance = 10
};

// Play: false without a document or with the play command off. A paused
// position is resumed 35000 ticks before it (0 at the least); otherwise the
// selected bars or the play range, else the whole document, play.
Boolean PlugInJoue(EtatPlugIn *etat);
// Pause or resume: a paused position is resumed; the viewer's playing
// score keeps its position (1 at the least) as the paused one and stops.
void PlugInJoueOuPause(EtatPlugIn *etat);
// Stop: when the viewer's score is the one playing, stops the player (when
// `arreteLecteur`), erases the play bar, shows the pending updates and puts
// the time bar's knob back at the start, and answers true; then releases
// the document. The paused position and the playing viewer are cleared
// whatever played.
Boolean PlugInArrete(EtatPlugIn *etat, Boolean arreteLecteur);
// Plays again from the document's saved position (true).
Boolean PlugInRejoue(EtatPlugIn *etat);
// A fast move by `pas` (+1 forward, -1 backward) while the press lasts: only
// for the document that plays.
void PlugInDebutAvanceRapide(EtatPlugIn *etat, int16_t pas);
void PlugInPasAvanceRapide(EtatPlugIn *etat, Boolean enfonce);
void PlugInAttendBouton(EtatPlugIn *etat);

// Pages (or lyric staves in the lyrics view): false for a page outside
// 1 .. page count, which changes nothing.
Boolean PlugInChangePage(EtatPlugIn *etat, int16_t delta);
Boolean PlugInFixePage(EtatPlugIn *etat, int16_t page);
// The zoom (or the lyrics scale) by 0.02, kept in 0.5 .. 4.0.
void PlugInPasZoom(EtatPlugIn *etat, Boolean plus);

// Views: -1 is the whole score; the index wraps at both ends.
void PlugInChangeVue(EtatPlugIn *etat, int16_t delta);
void PlugInBasculeVueSeule(EtatPlugIn *etat);

// Metronome and singing.
void PlugInAppliqueMetronome(EtatPlugIn *etat);
void PlugInFixeMetronomeEtat(EtatPlugIn *etat, Boolean actif);
void PlugInInverseMetronome(EtatPlugIn *etat);
void PlugInBasculeChant(EtatPlugIn *etat);
void PlugInBasculeMetronomeCourant(void);
// Set whenever the metronome is applied.
Boolean PlugInMetronomeApplique(void);

// Runs toolbar command `commande` (the slot numbers of PlugInBoutons.h)
// for the transport, slider, page, view and mixer commands; false for a
// command it does not run.
Boolean PlugInExecuteCommande(EtatPlugIn *etat, int16_t commande);
