// The MIDI activity palette ("VuMetre", 6010): one bar per channel that
// jumps to the velocity of each note sent and falls back one step at every
// idle turn, the program last sent on each channel, and a port filter.
// The MIDI output feeds it note by note; for the staves the sample player
// renders, each idle turn raises the bar of their instrument's channel to
// the level heard. Nothing happens while it is closed. Main thread only,
// but for the MIDI output's calls.
#pragma once

#include "Dialogs.h"
#include "TeloTypes.h"

enum {
    kItemVuMetreBarres = 2,
    kItemVuMetreProgrammes = 3,
    kItemVuMetreCanaux = 4,
    kItemVuMetrePort = 5,
    kNbCanauxVuMetre = 16,
    kTousPortsVuMetre = 0xFFFF
};

void EnregistrePaletteVuMetre(void);
// A note-on sent (port -1 for the note audition): the channel's bar rises
// to the velocity when that is higher.
void SetNiveauVuMetre(int16_t port, int16_t canal, int16_t note, int16_t velocite);
// A program change sent: shown as program + 1.
void SetProgrammeVuMetre(int16_t port, int16_t canal, int16_t programme);
// A channel released: its program number goes.
void EffaceProgrammeVuMetre(int16_t port, int16_t canal);

// The state shown (tests): a channel's level and program to show, and the
// port filter.
int16_t GetNiveauCanalVuMetre(int16_t canal);
int16_t GetProgrammeCanalVuMetre(int16_t canal);
uint16_t GetFiltrePortVuMetre(void);
// One idle turn of the open palette: every bar falls one step, then the
// rendered staves' levels raise theirs.
void RafraichitVuMetre(DialogPtr dialogue);
// A rendered level (0..255, a block's peak: the full mixer's meters'
// levels) on the bars' scale (0..127): 48 dB from a bar's first step to
// its top at full scale; 0 for silence.
int16_t NiveauRenduVuMetre(int16_t niveau);
