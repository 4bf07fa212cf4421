// Network transfer hooks (see the header).
#include "BreTransferts.h"

#include "BreFormat.h"
#include "BreRessources.h"
#include "BreTransfert.h"
#include "Http.h"
#include "BreCGI.h"

#include <cstdio>

namespace {

// Help strings of the statuses 1 to 4 and of a cancelled transfer.
const int16_t kAidesEtats[4] = {18, 2, 3, 9};
const int16_t kAideAnnule = 1;

// Stays true until InstalleCrochets first runs; both file downloads below call that function, so
// only the first of them does the work.
Boolean sCrochetsAInstaller = true;

void InstalleCrochets()
{
    if (!sCrochetsAInstaller)
        return;
    // The flag falls before the call, so the hooks are handed over once per run and later calls
    // return at the test above.
    sCrochetsAInstaller = false;
    InstalleCrochetsTransfert(reinterpret_cast<void *>(ProgressionTransfert),
                              reinterpret_cast<void *>(GetTexteEtatTransfert), kCrochetGarde,
                              reinterpret_cast<void *>(MetTexteTransfert), reinterpret_cast<void *>(FormateValeurUnite),
                              reinterpret_cast<void *>(NeFaitRien));
}

} // namespace

Boolean ProgressionTransfert(int32_t compte)
{
    // A negative count is shown as 0; cast directly, -1 would become 4294967295.
    MetAJourTransfert(compte < 0 ? 0u : (uint32_t)compte);
    return TesteAnnulationTransfert();
}

const char *GetTexteEtatTransfert(int32_t etat)
{
    // Status 1 reads entry 0 (help string 18) and status 4 reads entry 3 (help string 9); 0 or 5
    // falls through to the fixed text.
    if (etat >= 1 && etat <= 4)
        return GetChaineAide(kAidesEtats[etat - 1]);
    return "Unknown status";
}

const char *GetTexteErreurTransfert(int32_t code)
{
    // Each call overwrites this buffer, so a caller that keeps a text must copy it before asking
    // for another.
    static char texte[256];
    if (code == kErreurTransfertAnnule)
        snprintf(texte, sizeof texte, "%s", GetChaineAide(kAideAnnule));
    else if (code >= 0 && code <= 24)
        snprintf(texte, sizeof texte, "%s", GetIndChaineUTF(kListeErreursTransfert, (int16_t)code));
    else
        snprintf(texte, sizeof texte, "Unknown error %d", (int)code);
    return texte;
}

int16_t TelechargeFichier(const char *hote, const char *chemin, const char *fichier)
{
    InstalleCrochets();
    MetSousTitreTransfert(hote ? hote : "", kDelaiProgressionTransfert);
    const int16_t resultat = TelechargeVersFichier(hote, chemin, fichier);
    // Reached whatever the result, so the transfer announced above is also closed after a failure.
    FinTransfert();
    return resultat;
}

Handle RequeteAvecProgression(const char *hote, const char *chemin, Boolean)
{
    MetSousTitreTransfert(hote ? hote : "", kDelaiProgressionTransfert);
    Handle reponse = RequeteReseau(hote, chemin);
    FinTransfert();
    return reponse;
}

int16_t TelechargeFichierHttp(const char *hote, const char *chemin, const char *fichier, int32_t, int32_t,
                              const char *cookie, Handle cookiesRecus)
{
    InstalleCrochets();
    // Tested before the subtitle is set, so this early return leaves no FinTransfert owed.
    if (!hote || !*hote)
        return kHttpNoReply;
    MetSousTitreTransfert(hote, kDelaiProgressionTransfert);
    const int16_t resultat = HttpGetFile(hote, chemin ? chemin : "", false, 0, fichier, 0, cookie, cookiesRecus);
    FinTransfert();
    return resultat;
}

Handle TelechargeHandleHttp(const char *hote, const char *chemin, Boolean termine, int32_t, const char *cookie,
                            Handle cookiesRecus)
{
    if (!hote || !*hote)
        return nullptr;
    MetSousTitreTransfert(hote, kDelaiProgressionTransfert);
    // A null path is sent as an empty one; the reply, null included, is returned only after
    // FinTransfert.
    Handle reponse = HttpGet(hote, chemin ? chemin : "", false, 0, termine, cookie, cookiesRecus);
    FinTransfert();
    return reponse;
}
