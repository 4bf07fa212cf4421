// The temporary folder's chooser, change and speed test over the temporary
// files' model.
#include "BreDossierTemporaireChoix.h"

#include "BreChaines.h"
#include "BreDialoguesFichiers.h"
#include "BreFiles.h"
#include "BreInfos.h"
#include "PreferencesGenerales.h"

#include <stdio.h>
#include <string.h>

namespace {

// Lets the user pick the temporary folder, either into the preference alone or by handing the
// choice to TempChangeDossierVers, and turns a measured write time into a duration, a score and a
// verdict.
enum {
    kStrScoreVitesse = 415,
    kStrDureeTest = 416,
    kStrRapide = 417,
    kStrMoyen = 418,
    kStrLent = 419
};

} // namespace

Boolean ChoisitDossierTemporaire(void)
{
    char choisi[kLongueurCheminMax + 2];
    snprintf(choisi, sizeof choisi, "%s", Prefs.nomDossierTemp[0] ? Prefs.nomDossierTemp : TempGetDossier());
    // The chooser refuses a path longer than the preference holds.
    if (!DialogueChoixDossier(choisi, sizeof Prefs.nomDossierTemp) || !choisi[0])
        return false;
    memcpy(Prefs.nomDossierTemp, choisi, strlen(choisi) + 1);
    return true;
}

Boolean TempChangeDossier(void)
{
    char choisi[kLongueurCheminMax + 2];
    TempDossierPropose(choisi, sizeof choisi);
    if (!DialogueChoixDossier(choisi, sizeof choisi - 1) || !choisi[0])
        return false;
    return TempChangeDossierVers(choisi);
}

void TempTestVitesse(void)
{
    uint32_t ticks = 0;
    if (!TempMesureVitesse(&ticks))
        return;
    char ligne[512];
    snprintf(ligne, sizeof ligne, "%s %u", GetChaineApp(kStrDureeTest), (unsigned)(ticks / 60));
    AjouteTexteInfo("%s", ligne);
    // The score falls as the time grows: 1080 ticks give 100, the slowest time called fast, and
    // 2160 give 50, still medium. A time of 0 counts as 1 tick to avoid dividing by zero.
    const int32_t vitesse = (int32_t)(108000 / (ticks > 0 ? ticks : 1));
    snprintf(ligne, sizeof ligne, "%s %d", GetChaineApp(kStrScoreVitesse), (int)vitesse);
    AjouteTexteInfo("%s", ligne);
    AjouteTexteInfo("%s", GetChaineApp(vitesse > 99 ? kStrRapide : vitesse < 50 ? kStrLent : kStrMoyen));
}
