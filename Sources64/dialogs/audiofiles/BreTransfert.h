// The transfer progress window (dialog 1116): one transfer at a time, shown
// only once it has lasted longer than the delay its caller gave, refreshed
// at most every 30 ticks so that callers reporting every few bytes are not
// slowed down, with the bytes done against those expected, the time left,
// the speed and a Cancel button whose click the next poll reports. While
// held by an enclosing operation, single transfers leave the counters and
// the window alone. Main thread only.
#pragma once

#include "TeloTypes.h"

typedef struct WindowRecord *DialogPtr;

enum {
    kDialogueTransfert = 1116,
    kItemTransfertAnnuler = 1,
    kItemTransfertSousTitre = 2,
    kItemTransfertTitre = 3,
    kItemTransfertBarre = 4,
    kItemTransfertOctets = 5,
    kItemTransfertReste = 6,
    kItemTransfertVitesse = 7,
    kAideTransfertFini = 4,
    kAideTransfertReste = 5,
    kAideTransfertVitesse = 16,
    kAideTransfertOctets = 17,
    kTicksEntreRafraichissements = 30
};

// Announces a transfer; the window opens at the first poll past `delai`
// seconds from now, with `texte` (one line) under its caption.
void MetSousTitreTransfert(const char *texte, int16_t delai);
void DebutTransfert(uint32_t total);
void MetAJourTransfert(uint32_t faits);
// A printf-style caption; true when the user asked to cancel.
Boolean MetTexteTransfert(const char *format, ...) __attribute__((format(printf, 1, 2)));
// The poll alone: true when the user asked to cancel.
Boolean TesteAnnulationTransfert(void);
void FinTransfert(void);
void ActiveTransfert(Boolean actif);
void DessineBarreTransfert(DialogPtr dialogue, int16_t item);
void TransfertVide(void);

// True between the announcement of a transfer and its end.
Boolean EstTransfertActif(void);
// The open window, or null; the counters (start tick, bytes done and
// expected) for those who show them.
DialogPtr GetDialogueTransfert(void);
void GetCompteursTransfert(uint32_t *debut, uint32_t *faits, uint32_t *total);
// The tick count the module reads (null: TickCount).
typedef uint32_t (*HorlogeTransfert)(void);
void SetHorlogeTransfert(HorlogeTransfert horloge);
