// Recording from the ALSA capture device (DigitIn of the hardware
// configuration): one capture stream per process read into a ring of
// caller-sized buffers; digital input devices that own the buffers of one
// recording and a temporary file receiving every filled buffer, moved there
// by the service routine; the digital input settings ("InputDigit.cfg");
// and a millisecond stopwatch. Everything runs on the main thread; the
// recording flag and the device indexes are plain fields.
#pragma once

#include "QuickDraw.h"
#include "TeloTypes.h"

// One capture buffer ('T109' array, one entry per buffer).
struct TamponEntree {
    uint8_t plein;          // filled and not yet released
    uint8_t stereo;
    uint16_t bits;          // 8 or 16
    uint16_t octetsFrame;   // channels x bytes per sample
    uint32_t capacite;      // frames
    uint32_t remplies;      // frames read so far
    uint8_t *donnees;       // the caller's buffer, or an own block ('T007')
    uint32_t periode;       // capture period, frames
};

// A digital input device ('dio '), kept in a singly linked list.
struct EntreeNumerique {
    uint16_t id;
    uint8_t enMarche;
    uint8_t prepare;
    TamponEntree *entetes;
    uint32_t frequence;     // packed rate
    uint16_t bits;
    uint8_t stereo;
    uint8_t drapeau;        // 1 once the capabilities were asked
    uint32_t valeurDepart;  // given by the caller at the start
    int16_t fichierTemp;    // temporary-file index
    int16_t nbTampons;
    int32_t octetsTampon;
    int32_t latence;        // frames
    uint32_t octetsFin;     // bytes in the partly filled buffer at the stop
    uint8_t **tampons;      // 'boid' list of 'inpb' buffers
    uint16_t indexRemplissage;
    uint16_t indexVu;       // fill index at the last service run
    uint8_t basculeVuMetre;
    uint16_t indexEcriture;
    uint32_t nbRemplis;     // buffers completed since the start
    uint32_t tickRemplissage; // tick count when the fill index last moved
    EntreeNumerique *suivant;
};

// The digital input settings.
enum { kLongueurNomEntree = 256 };
struct ConfigEntreeNumerique {
    char nom[kLongueurNomEntree];
    uint8_t IsAGC;
    int32_t Gain;           // 16.16 fraction of full gain
    uint8_t Stereo;
    int16_t Delai;          // ms of input latency
    uint32_t sampleRate;    // packed
    int16_t nbBits;
};
extern ConfigEntreeNumerique gConfigEntreeNumerique;

// Capture layer.
Boolean OuvreEntreePCM(Boolean stereo, uint32_t frequence, int16_t bits, int16_t nbTampons, int32_t frames,
                       EntreeNumerique *entree);
Boolean PrepareEntreeNumerique(uint32_t frequence, int16_t bits, int16_t nbTampons, int32_t frames);
Boolean LitTamponEntree(int16_t n);
Boolean LibereTamponEntree(int16_t n);
void *GetTamponEntree(int16_t n);
int32_t FermeEntreePCM(void *destination, int16_t n);
void SignaleErreurEntree(void);
int32_t SetOptionEntree(int32_t option, int32_t valeur);
int32_t GetOptionEntree(int32_t option, int32_t *valeur);
Boolean GetCapacitesEntree(EntreeNumerique *entree, uint32_t *frequence);
Boolean PrepareTamponsEntree(EntreeNumerique *entree);
void FermeTamponsEntree(EntreeNumerique *entree);
Boolean DemarreCaptureEnregistrement(EntreeNumerique *entree);
uint32_t ArreteCaptureEnregistrement(EntreeNumerique *entree);
Boolean LitEntreeEnregistrement(EntreeNumerique *entree);
// The input error text "%s %s %s" (device, step, ALSA text) and whether it
// is still to be shown.
const char *GetErreurEntree(void);
Boolean EstErreurEntreeEnAttente(void);

// Stopwatch in milliseconds, from the 60 Hz tick count.
void SetChronoEntree(int32_t ms);
int32_t GetChronoEntree(void);
void ArreteChronoEntree(void);
void DemarreChronoEntree(void);

// Devices.
EntreeNumerique *OuvreEntreeNumerique(uint16_t id, int16_t nbTampons, int32_t frames);
Boolean OuvreEntreeEtSortieNumerique(uint16_t id, int16_t nbTampons, int32_t frames);
Boolean EstEntreeNumeriqueOuverte(uint16_t id);
Boolean DemarreEntreeNumerique(uint16_t id, uint32_t valeurDepart, Boolean ajouteLatenceSortie);
Boolean ArreteEntreeNumerique(uint16_t id);
void FermeEntreeNumerique(uint16_t id, Boolean supprimeFichier);
Boolean GetInfosEntreeNumerique(uint16_t id, uint32_t *frequence, uint8_t *stereo, uint16_t *bits, uint8_t *drapeau,
                                int16_t *fichierTemp, uint32_t *valeurDepart, int32_t *latence);
void ServiceEntreesNumeriques(void);

// Settings: defaults then every block of "InputDigit.cfg"; the writer goes
// through a temporary file. The level bar of the settings dialog: level
// 0..255 drawn in the rectangle of the current port; true above 200.
void ChargeConfigEntreeNumerique(void);
Boolean SauveConfigEntreeNumerique(void);
Boolean DessineNiveauEntree(const Rect *item, int16_t niveau);
// Start-up: "InputDigit.cfg" (ChargeConfigEntreeNumerique).
void LitConfigurationInputDigit(void);

// Test seam: a capture device that offers only one rate (0 any), and one
// that delivers at most `frames` frames to each read pass (0 no limit), as
// a device running in real time does; ALSA's null device does neither.
void FixeContraintesEntreeTest(uint32_t frequenceSeule, int32_t frames);

// The digital input settings dialog (1121) and the sample name dialog
// (1165), in EntreeNumeriqueDialogues.cpp. DemandeNomSample edits `nom`
// (a buffer of `taille` bytes) and gives the chosen category, 0 when the
// category box is off; true on OK.
void EditeConfigurationEntreeNumerique(void);
Boolean DemandeNomSample(char *nom, int16_t taille, int16_t *categorie);
