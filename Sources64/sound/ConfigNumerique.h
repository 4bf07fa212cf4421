// The digital output settings: one global record, loaded from "Digit.cfg"
// in the settings folder at start-up, changed by the settings dialog and
// saved when it is confirmed. The derived fields are written by the digital
// output when it opens. Main thread only.
#pragma once

#include "Dialogs.h"
#include "TeloTypes.h"

struct Partition;
typedef Partition **PartitionHdl;

enum {
    kNbPositionsHautParleurs = 18,
    kNbMasquesHautParleurs = 17,
    kNbPresetsTampons = 3
};

struct ConfigNumerique {
    uint32_t SampleRate;  // packed (PackSampleRate)
    int16_t NbBits;       // 8 or 16
    uint8_t Stereo;       // channels - 1, recomputed from SpeakerMask
    uint32_t SpeakerMask; // one bit per speaker position, bit 0 first
    int16_t NbVoix;       // voices of the pool
    int32_t Qualite;      // rendering quality 0..3
    uint8_t FX;           // audio effects on
    int16_t MasterTune;   // tenths of a hertz for A; 0 reads as 4400
    uint8_t BoucleSample; // the sample editor's audition repeats its range
    int32_t DeltaTime;    // ms between digital and MIDI output
    int16_t NbTampons;    // ALSA periods in the buffer, 1 or more
    int16_t TailleTampons; // whole buffer in ms, above 0
    // Derived when the output opens.
    uint8_t CarteHautParleurs[kNbPositionsHautParleurs]; // speaker -> channel, 0xFF none
    int32_t CarteCanaux[kNbPositionsHautParleurs];       // channel -> speaker, -1 none
    int32_t FramesParPeriode;
    int32_t OctetsParPeriode;
    int32_t BlocsParPeriode; // at least 2
    int16_t FramesParBloc;   // rate / 200
    int16_t OctetsParBloc;
    int16_t DecalageHuitBits; // value of silence: 128 for 8-bit output, else 0
    uint16_t NbVoixAllouees;  // the pool count the voice allocator reads
    uint8_t OverflowVoix;     // report voice shortages
};

extern ConfigNumerique gConfigNumerique;

// Defaults of every field (derived fields cleared).
void InitConfigNumerique(ConfigNumerique *config);
void ChargeConfigNumerique(void);
// Start-up: "Digit.cfg" (ChargeConfigNumerique).
void LitConfigurationDigit(void);
// Writes "Digit.cfg" through a temporary file; false when it could not be.
Boolean SauveConfigNumerique(void);
void AppliqueConfigNumerique(ConfigNumerique *config);
void AppliquePresetTampons(ConfigNumerique *config, int16_t preset);

void CompteCanauxMasque(ConfigNumerique *config);
// Accessors: null reads the global record.
int32_t GetNbCanauxSortie(const ConfigNumerique *config);
int32_t GetCodeCanauxSortie(const ConfigNumerique *config);
int32_t GetNbBitsSortie(const ConfigNumerique *config);
uint32_t GetSampleRateSortie(const ConfigNumerique *config);
uint32_t GetMasqueDefautCanaux(int16_t canal);
int16_t GetIndexMasqueHautParleurs(uint32_t masque);
uint32_t GetMasqueHautParleurs(int16_t index);
// Item of the rate list (1 11025, 2 22050, 3 44100, 4 48000, 5 96000) that
// names a packed rate; any unlisted rate is shown as item 3.
int16_t GetItemFrequence(uint32_t frequence);

// Set while a score renders to a file: device probes are skipped.
Boolean GetModeRendu(void);
Boolean SetModeRendu(Boolean rendu);

// The digital output settings dialog (1068, ConfigNumeriqueDialogue.cpp):
// every change is applied at once; OK saves "Digit.cfg", Cancel puts the
// settings the dialog opened with back.
void EditeConfigurationNumerique(void);

// Rate and bits items of the sound dialogs. The value is drawn as a bevel
// button's label: the rate's name from string list 108, or a number.
void DessineFrequenceItem(DialogPtr dialogue, int16_t item, uint32_t frequence);
void DessineNombreItem(DialogPtr dialogue, int16_t item, int32_t nombre);
// The input dialogs' pop-ups at the mouse: a rate of 11025 to 48000 Hz
// (96000 is offered but not available) and 8 or 16 bits (24 and 32 are
// offered but not available). The packed rate or the bits given come back
// when nothing available is chosen.
uint32_t ChoixFrequenceEntree(uint32_t frequence);
int16_t ChoixBitsEntree(int16_t bits);
