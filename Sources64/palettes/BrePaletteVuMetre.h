// The MIDI activity palette ("VuMetre", 6010): one bar per channel that
// jumps to the velocity of each note sent and falls back one step at every
// idle turn, the program last sent on each channel, and a port filter.
// The MIDI output feeds it; nothing happens while it is closed. Main
// thread only.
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
// One idle turn of the open palette.
void RafraichitVuMetre(DialogPtr dialogue);
