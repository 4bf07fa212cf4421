// The program's usage: the statistics file, the usage clocks and the time
// each document was edited. Main thread only.
#pragma once

#include "TeloTypes.h"

struct DocumentModele;

// Usage statistics "Tivane.stat" in the settings folder: 12 bytes in host
// order (total seconds u32, runs u16, crashes u16, active seconds u32).
void ChargeInfoGeneralesApplication(void);
void SauveInfoGeneralesApplication(void);
// Sets the total and active clocks from seconds.
void FixeTempsUtilisation(uint32_t totalSecondes, uint32_t actifSecondes);
// Seconds of use, the total counting the time since the last clock tick;
// either output may be null.
void GetTempsUtilisation(uint32_t *totalSecondes, uint32_t *actifSecondes);
// The usage clock tick: every mouse-down, and the editing paths with their
// document (the document's edit time is in what its native file stores);
// null: the clocks only. A gap of three minutes or more counts as idle time.
void CompteTempsUtilisationDocument(DocumentModele *document);
// Clock values and the run and crash counters; answers 1.
int16_t GetInfoGeneralesApplication(uint32_t *totalSecondes, uint32_t *actifSecondes, uint16_t *nbExec,
                                    uint16_t *nbCrash);
// The run and crash counters as loaded (and saved) with Tivane.stat.
void GetCompteursUtilisation(uint16_t *nbExec, uint16_t *nbCrash);
// The millisecond source of the usage clocks; null: the platform's count.
void SetHorlogeUsage(uint64_t (*horloge)(void));
