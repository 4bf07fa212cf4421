// The singing palette's remaining stand-ins; see the header. Provisional.
#include "RessourcesChanteurProvisoire.h"

#include "CantolinRessources.h"
#include "ParamVoix.h"
#include "Portees.h"
#include "QuickDraw.h"
#include "ColorManager.h"
#include "Shapes.h"
#include "BreDossiers.h"
#include "Paths.h"
#include "BREPOBJ.h"
#include "BreOrdreJeu.h"
#include "BrePlayKit.h"
#include "BrePositionEntendue.h"
#include "ServicesChantProvisoire.h"

#include <cstdlib>
#include <map>
#include <cstring>

static std::map<PorteeHdl, uint16_t> sOptionsFaSoLa;

uint16_t GetOptionFaSoLaPortee(PorteeHdl portee)
{
    const auto i = sOptionsFaSoLa.find(portee);
    return i == sOptionsFaSoLa.end() ? 0 : i->second;
}

void SetOptionFaSoLaPortee(PorteeHdl portee, uint16_t option)
{
    if (!portee)
        return;
    if (option)
        sOptionsFaSoLa[portee] = option;
    else
        sOptionsFaSoLa.erase(portee);
}

void TacheRenduChanteursEssai(SDoc *doc)
{
    static Boolean sEnCours = false;
    PartitionHdl partition = doc ? doc->partitionCourante : nullptr;
    // Only where the environment asks for it (BREVANO_CHANTEURS_ESSAI=1):
    // a test of the palette keeps the progress record in its own hands.
    const char *v = getenv("BREVANO_CHANTEURS_ESSAI");
    const Boolean environnement = v && strcmp(v, "1") == 0;
    if (!environnement || GetNbUtilisationsCantolin() <= 0 || !partition || !EstDocumentJoue(doc)) {
        if (sEnCours)
            FinProgressionChant();
        sEnCours = false;
        return;
    }
    PorteeHdl premiere = nullptr;
    for (int16_t j = 0; j < (*partition)->nbPortees; j++) {
        PorteeHdl T = (*partition)->portees[j];
        if (!T || !IsPorteeChantee(T) || !(*T)->chantee)
            continue;
        (*T)->chantPerime = 0;
        if (!premiere)
            premiere = T;
    }
    const int32_t duree = GetDernierTempsSequence(partition) + 1;
    if (!premiere || duree <= 0)
        return;
    int32_t t = GetTempsLectureSuivi();
    t = t < 0 ? 0 : t;
    const int64_t faits = (int64_t)t * 100 / duree + 20;
    if (faits >= 100) {
        if (sEnCours)
            FinProgressionChant();
        sEnCours = false;
        return;
    }
    const ProgressionChant p = {(int16_t)faits, 100, duree, premiere};
    SetProgressionChant(&p);
    sEnCours = true;
}
