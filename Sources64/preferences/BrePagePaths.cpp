// The Paths page of the preferences dialog (see BrePagePaths.h).
#include "BrePagePaths.h"

#include "BaseSon.h"
#include "BaseSonMenu.h"
#include "BreAlertes.h"
#include "BreChemins.h"
#include "BreDialoguesFichiers.h"
#include "BreDossiers.h"
#include "BreFiles.h"
#include "BreDossierTemporaireChoix.h"
#include "BreItems.h"
#include "Paths.h"
#include "Preferences.h"

#include <stdio.h>
#include <string.h>

namespace {

// The choices as the page found them, given back on Cancel.
char sPathUserAvant[kTaillePathUser];
char sBaseSonAvant[kTaillePathBase];

// The documents folder shown: the user's choice, else the folder in use.
void CheminDocuments(char *chemin, size_t taille)
{
    if (gPathUser[0])
        snprintf(chemin, taille, "%s", gPathUser);
    else if (!GetCheminDossier(kDosDocuments, chemin, taille))
        chemin[0] = 0;
}

// The sound-base folder shown: the user's choice, else the settings
// folder's "REDedor/", where the bases go without one.
void CheminBaseSon(char *chemin, size_t taille)
{
    const char *choisi = GetCheminDigitUser();
    if (choisi && choisi[0]) {
        snprintf(chemin, taille, "%s", choisi);
        return;
    }
    const char *reglages = GetDossierReglages();
    snprintf(chemin, taille, "%sREDedor/", reglages ? reglages : "");
}

// The folder chooser started at `depart`; the folder chosen into `choix`
// (of `taille` bytes), which is left alone when none was.
void ChoisitDans(const char *depart, char *choix, size_t taille)
{
    char chemin[kTeloMaxFolderPath + 2];
    snprintf(chemin, sizeof chemin, "%s", depart);
    const size_t limite = taille < sizeof chemin ? taille : sizeof chemin;
    if (DialogueChoixDossier(chemin, limite) && chemin[0])
        memcpy(choix, chemin, strlen(chemin) + 1);
}

// The temporary folder re-established from the preferences and the live
// files moved there; false when the folder could not be used.
Boolean RetablitTemporaire(void)
{
    char ancien[kLongueurCheminMax + 2];
    snprintf(ancien, sizeof ancien, "%s", TempGetDossier());
    if (!CreeDossierTemporaire())
        return false;
    DeplaceFichiersTemporaires(ancien);
    return true;
}

// The chosen folders written and located again: the sound bases are
// listed from the new folder, the documents tree is made in the new
// documents folder and every kind of document starts in its new default.
void AppliqueDossiers(void)
{
    if (EcritPathUser() != noErr)
        ErreurFichier("PathUser.cfg", -1);
    SauveCheminDigitUser();
    InitCheminDigitUser();
    RecenseBasesSon();
    ConstruitMenuBasesSon();
    LitPathUser();
    InitCheminsParDefaut();
}

void ChoisitTemporaireStandard(DialogPtr d)
{
    Prefs.dossierTmpStd = 1;
    if (!RetablitTemporaire()) {
        Prefs.dossierTmpStd = 0;
        return;
    }
    SetGroupeRadio(d, kItemPathsTempStandard, kItemPathsTempUtilisateur, kItemPathsTempStandard);
}

} // namespace

void AffichePagePaths(DialogPtr d)
{
    char chemin[kTeloMaxFolderPath + 2];
    CheminDocuments(chemin, sizeof chemin);
    SetTexteLongItem(d, kItemPathsDocuments, chemin);
    CheminBaseSon(chemin, sizeof chemin);
    SetTexteLongItem(d, kItemPathsBaseSon, chemin);
    SetTexteLongItem(d, kItemPathsConvertisseur, Prefs.PathToFfmpeg);
    SetGroupeRadio(d, kItemPathsTempStandard, kItemPathsTempUtilisateur,
                   Prefs.dossierTmpStd ? kItemPathsTempStandard : kItemPathsTempUtilisateur);
    SetTexteLongItem(d, kItemPathsNomTemp, Prefs.nomDossierTemp);
}

void OuvrePagePaths(DialogPtr d)
{
    memcpy(sPathUserAvant, gPathUser, sizeof sPathUserAvant);
    snprintf(sBaseSonAvant, sizeof sBaseSonAvant, "%s", GetCheminDigitUser());
    MontreItem(d, kItemPathsConvertisseur, 0);
    MontreItem(d, kItemPathsChoixConvertisseur, 0);
    AffichePagePaths(d);
}

void ClicPagePaths(DialogPtr d, int16_t item)
{
    char chemin[kTeloMaxFolderPath + 2];
    switch (item) {
    case kItemPathsDefauts:
        if (AlerteAttention(kAlerteDossiersStandard) != 1)
            return;
        gPathUser[0] = 0;
        GetCheminDigitUser()[0] = 0;
        ChoisitTemporaireStandard(d);
        AppliqueDossiers();
        // Written already: a later Cancel keeps the standard folders.
        memcpy(sPathUserAvant, gPathUser, sizeof sPathUserAvant);
        sBaseSonAvant[0] = 0;
        break;
    case kItemPathsChoixDocuments:
        CheminDocuments(chemin, sizeof chemin);
        ChoisitDans(chemin, gPathUser, sizeof gPathUser);
        break;
    case kItemPathsChoixBaseSon:
        CheminBaseSon(chemin, sizeof chemin);
        ChoisitDans(chemin, GetCheminDigitUser(), kTaillePathBase);
        break;
    case kItemPathsChoixConvertisseur:
        DialogueChoixFichierChemin(Prefs.PathToFfmpeg, sizeof Prefs.PathToFfmpeg, "");
        break;
    case kItemPathsTempStandard: ChoisitTemporaireStandard(d); break;
    case kItemPathsTempUtilisateur:
        Prefs.dossierTmpStd = 0;
        if (!Prefs.nomDossierTemp[0] && !ChoisitDossierTemporaire())
            return;
        if (!RetablitTemporaire())
            return;
        break;
    case kItemPathsNomTemp:
    case kItemPathsChoixTemp:
        // The folder in use changes with the radio button or at the next
        // start, not here.
        if (!ChoisitDossierTemporaire())
            return;
        break;
    default: return;
    }
    AffichePagePaths(d);
    if (item == kItemPathsNomTemp || item == kItemPathsChoixTemp)
        SetGroupeRadio(d, kItemPathsTempStandard, kItemPathsTempUtilisateur, kItemPathsTempUtilisateur);
}

void FermePagePaths(DialogPtr d, Boolean confirme)
{
    if (!confirme) {
        memcpy(gPathUser, sPathUserAvant, sizeof gPathUser);
        snprintf(GetCheminDigitUser(), kTaillePathBase, "%s", sBaseSonAvant);
        return;
    }
    AppliqueDossiers();
    Prefs.dossierTmpStd = GetValeurItem(d, kItemPathsTempStandard) == 1 ? 1 : 0;
}
