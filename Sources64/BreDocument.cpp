// Document record helpers that the score model calls. Main thread only.
#include "BreDocument.h"

#include "TimeManager.h"

void MarqueDocumentModifie(SDoc *doc, int16_t flag)
{
    (void)flag;
    if (doc)
        doc->modifie = 1;
}

void RecalculeAscenseursDocument(SDoc *doc)
{
    (void)doc;
}

// A pause of this many milliseconds or more is idle time.
static const uint64_t kPauseInactive = 180000;

static uint64_t (*sHorlogeUsage)(void);
static uint64_t sDernierAppel;
static uint64_t sTempsTotal;
static uint64_t sTempsActif;

void SetHorlogeUsage(uint64_t (*horloge)(void)) { sHorlogeUsage = horloge; }

// Milliseconds from the 60 Hz tick count (never 0, which means "no tick yet").
static uint64_t MaintenantMs(void)
{
    const uint64_t ms = sHorlogeUsage ? sHorlogeUsage() : (uint64_t)TickCount() * 50u / 3u;
    return ms == 0 ? 1 : ms;
}

void CompteTempsUtilisation(SDoc *doc)
{
    const uint64_t maintenant = MaintenantMs();
    if (doc) {
        DonneesDocumentNatif *d = &doc->natif;
        if (d->dernierUsage != 0 && maintenant >= d->dernierUsage && maintenant - d->dernierUsage < kPauseInactive)
            d->tempsEdition += maintenant - d->dernierUsage;
        d->dernierUsage = maintenant;
    }
    const uint64_t ecart = sDernierAppel == 0 || maintenant < sDernierAppel ? 0 : maintenant - sDernierAppel;
    sTempsTotal += ecart;
    if (ecart < kPauseInactive)
        sTempsActif += ecart;
    sDernierAppel = maintenant;
}

void GetTempsUtilisation(uint64_t *total, uint64_t *actif)
{
    *total = sTempsTotal;
    *actif = sTempsActif;
}
