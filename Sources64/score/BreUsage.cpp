// Usage clocks and the statistics file Tivane.stat. The clocks are wide
// millisecond counters touched only on the main thread; the file keeps
// whole seconds and is replaced whole (written beside, synced, renamed), so
// that a crash while saving leaves the previous statistics intact.
#include "BreUsage.h"

#include "BreDocumentModele.h"
#include "BreDossiers.h"
#include "BreFiles.h"
#include "WindowSettings.h"
#include "TimeManager.h"

#include <climits>
#include <cstdio>
#include <unistd.h>

static const char kFichierStatistiques[] = "Tivane.stat";
static const char kFichierStatistiquesTemp[] = "Tivane.stat.tmp";
// A pause of this many milliseconds or more between two ticks is idle.
static const int64_t kPauseInactive = 180000;
// Up to this many seconds of use the library's own count is trusted more
// than a file that has barely been written.
static const uint32_t kTotalMinimalFichier = 9;

static uint64_t (*sHorlogeUsage)(void);
static int64_t sTempsTotal;
static int64_t sTempsActif;
static int64_t sDernierAppel; // 0 until the first tick
static uint16_t sNbExec;
static uint16_t sNbCrash;

void SetHorlogeUsage(uint64_t (*horloge)(void)) { sHorlogeUsage = horloge; }

static int64_t MaintenantMs(void)
{
    const int64_t ms = (int64_t)(sHorlogeUsage ? sHorlogeUsage() : TeloGetTickCountMs());
    // 0 is kept for "no tick yet".
    return ms == 0 ? 1 : ms;
}

void FixeTempsUtilisation(uint32_t totalSecondes, uint32_t actifSecondes)
{
    sTempsTotal = (int64_t)totalSecondes * 1000;
    sTempsActif = (int64_t)actifSecondes * 1000;
}

void GetTempsUtilisation(uint32_t *totalSecondes, uint32_t *actifSecondes)
{
    // The total runs on between ticks; a clock never ticked has no gap.
    const int64_t ecart = sDernierAppel != 0 ? MaintenantMs() - sDernierAppel : 0;
    if (totalSecondes)
        *totalSecondes = (uint32_t)((sTempsTotal + ecart) / 1000);
    if (actifSecondes)
        *actifSecondes = (uint32_t)(sTempsActif / 1000);
}

void CompteTempsUtilisationDocument(DocumentModele *doc)
{
    const int64_t maintenant = MaintenantMs();
    if (doc) {
        DonneesDocumentNatif *d = &doc->natif;
        if (d->dernierUsage != 0 && maintenant - (int64_t)d->dernierUsage >= 0 &&
            maintenant - (int64_t)d->dernierUsage < kPauseInactive)
            d->tempsEdition += (uint64_t)(maintenant - (int64_t)d->dernierUsage);
        d->dernierUsage = (uint64_t)maintenant;
    }
    const int64_t ecart = sDernierAppel == 0 ? 0 : maintenant - sDernierAppel;
    sTempsTotal += ecart;
    if (ecart < kPauseInactive)
        sTempsActif += ecart;
    sDernierAppel = maintenant;
}

void GetCompteursUtilisation(uint16_t *nbExec, uint16_t *nbCrash)
{
    if (nbExec)
        *nbExec = sNbExec;
    if (nbCrash)
        *nbCrash = sNbCrash;
}

int16_t GetInfoGeneralesApplication(uint32_t *totalSecondes, uint32_t *actifSecondes, uint16_t *nbExec,
                                    uint16_t *nbCrash)
{
    GetTempsUtilisation(totalSecondes, actifSecondes);
    int32_t runs = 0, crashes = 0;
    TeloGetInfoApplication(nullptr, &runs, &crashes);
    if (nbExec)
        *nbExec = (uint16_t)runs;
    if (nbCrash)
        *nbCrash = (uint16_t)crashes;
    return 1;
}

void ChargeInfoGeneralesApplication(void)
{
    uint32_t total = 0, actif = 0;
    FILE *f = OuvreFichierPrefs(kFichierStatistiques, "rb");
    if (f) {
        int16_t mot = 0;
        if (ReadULongNatif(&total, f) != 1)
            total = 0;
        sNbExec = ReadShortNatif(&mot, f) == 1 ? (uint16_t)mot : 0;
        sNbCrash = ReadShortNatif(&mot, f) == 1 ? (uint16_t)mot : 0;
        // Files of older versions stop before the active time.
        if (ReadULongNatif(&actif, f) != 1)
            actif = total;
        FixeTempsUtilisation(total, actif);
        sNbExec++;
        fclose(f);
    }
    uint32_t secondes = 0;
    int32_t runs = 0, crashes = 0;
    TeloGetInfoApplication(&secondes, &runs, &crashes);
    if (total <= kTotalMinimalFichier) {
        FixeTempsUtilisation(secondes, secondes);
    } else {
        sNbExec = (uint16_t)runs;
        sNbCrash = (uint16_t)crashes;
    }
}

void SauveInfoGeneralesApplication(void)
{
    DebugLog("SauveInfoGeneralesApplication");
    const char *dossier = GetDossierReglages();
    if (!dossier)
        return;
    char chemin[PATH_MAX], temp[PATH_MAX];
    if ((size_t)snprintf(chemin, sizeof chemin, "%s%s", dossier, kFichierStatistiques) >= sizeof chemin ||
        (size_t)snprintf(temp, sizeof temp, "%s%s", dossier, kFichierStatistiquesTemp) >= sizeof temp)
        return;
    FILE *f = fopen(temp, "wb");
    if (!f)
        return;
    uint32_t total = 0, actif = 0;
    GetTempsUtilisation(&total, &actif);
    bool ok = WriteULongNatif(total, f) == 1 && WriteShortNatif((int16_t)sNbExec, f) == 1 &&
              WriteShortNatif((int16_t)sNbCrash, f) == 1 && WriteULongNatif(actif, f) == 1;
    ok = fflush(f) == 0 && ok;
    ok = fsync(fileno(f)) == 0 && ok;
    ok = fclose(f) == 0 && ok;
    if (!ok || rename(temp, chemin) != 0)
        unlink(temp);
}
