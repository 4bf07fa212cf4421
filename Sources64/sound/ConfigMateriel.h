// The hardware configuration: which PCM and MIDI devices the sound drivers
// open, the MIDI delays and whether MIDI ports stay open. Two tables of
// names per slot: what "Hardware.cfg" stores and the dialogs show, and the
// active names the drivers open. Main thread; the drivers only read.
#pragma once

#include "Menus.h"
#include "TeloTypes.h"

enum {
    kNbPeripheriques = 16,
    kLongueurNomPeripherique = 256,
    kPeriphSortiePCM = 0, // DigitOut
    kPeriphEntreePCM = 1, // DigitIn
    kPeriphMidiThru = 2,
    kPeriphMidiIn = 3,
    kPeriphMidiOut1 = 4, // .. 15 for MidiOut12
    kNbRetardsMidi = 13
};

// The MIDI input's file name when notes come from the sound card's input
// by pitch detection instead of a MIDI device: a name without the colon of
// a sequencer port's, so it never matches one; the MIDI input's active
// name stays empty.
constexpr const char *kNomEntreeMicrophone = "Microphone";
// Whether the hardware configuration takes notes from the microphone.
Boolean EstEntreeNotesMicrophone(void);

extern char NomsPeripheriques[kNbPeripheriques][kLongueurNomPeripherique];
extern char NomsPeripheriquesFichier[kNbPeripheriques][kLongueurNomPeripherique];
extern int16_t RetardMidi[kNbRetardsMidi]; // ms, per MIDI output slot
extern int16_t RetardMidiIn;

void GetNomPeripherique(int16_t index, int16_t slot, char *nom, char *id);
int16_t ListePeripheriquesSortiePCM(int16_t index, char *nom, char *description);
int16_t ListePeripheriquesEntreePCM(int16_t index, char *nom, char *description);
int16_t ListePortsSortieMidi(int16_t index, char *nom, char *id);
int16_t ListePortsEntreeMidi(int16_t index, char *nom, char *id);
// The item text of a device for the pop-up menus: "name (description)".
void TexteMenuPeripherique(const char *nom, const char *description, char *texte, int32_t taille);
int16_t ResoutNomPeripherique(int16_t slot);
void ChargeConfigMateriel(Boolean lireFichier);
// Start-up: "Hardware.cfg" read over the detected devices.
void LitConfigurationMaterielle(int16_t afficheErreurs);
Boolean SauveConfigMateriel(void);
void DetecteConfigMateriel(void);
void TestePeripherique(int16_t slot);
Boolean ChoisitSortieInstrument(OSType *sortie, int32_t *port);
Boolean GetNomSortieMidi(int16_t n, char *nom);
Boolean SetNomSortiePCM(const char *nom);
uint8_t GetMidiAlwaysOpen(void);
void SetMidiAlwaysOpen(uint8_t valeur);
void GetDescriptionSysteme(char *texte, int32_t taille);
int32_t LanceProgrammeExterne(const char *programme, const char *arguments);

// Writes a keyword settings file: `n` header bytes, then what `ecrit`
// writes to the keyword target, into a temporary file that replaces the
// named file only when every write and the close succeeded.
Boolean SauveFichierCfgPrefs(const char *nom, const void *entete, int32_t n, Boolean (*ecrit)(void));

// The hardware dialog (1046, ConfigMaterielDialogue.cpp): device choices
// are applied as they are made; OK saves "Hardware.cfg", Cancel puts both
// name tables, the delays and MidiAlwaysOpen back as they were.
void RemplitMenuPeripheriques(MenuHandle menu, int16_t slot);
Boolean EditeConfigurationMateriel(void);
