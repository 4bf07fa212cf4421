// The singing palette's new voice, until the voice chooser is built.
#include "ServicesChantProvisoire.h"

#include "BREPOBJ.h"
#include "BreAccesPortee.h"
#include "BreCommandesProvisoire.h"
#include "BreDocument.h"
#include "BreMenusPopup.h"
#include "DialogueProprietesPortee.h"
#include "MenuItems.h"
#include "Portees.h"

#include <cstdio>
#include <vector>

PorteeHdl NouvelleVoixChant(void)
{
    SDoc *doc = GetFrontDocument();
    PartitionHdl partition = doc ? doc->partitionCourante : nullptr;
    if (!partition || (*partition)->nbPortees <= 0)
        return nullptr;
    MenuHandle menu = CreeMenuTemporaireSouris();
    if (!menu)
        return nullptr;
    std::vector<PorteeHdl> portees;
    for (int16_t j = 0; j < (*partition)->nbPortees; j++) {
        PorteeHdl T = GetPortee(partition, j);
        if (!T || (*T)->dependance != 0)
            continue;
        char nom[512] = {0};
        GetNomPortee(T, nom);
        nom[255] = 0;
        char texte[sizeof nom + 16];
        snprintf(texte, sizeof texte, "%d %s", (int)(portees.size() + 1), nom);
        InsereItemMenuUTF(menu, texte, 999);
        portees.push_back(T);
    }
    const int16_t choix = portees.empty() ? 0 : PopupMenuSouris(menu, 0);
    DisposeMenuTemporaire(menu);
    if (choix < 1 || choix > (int16_t)portees.size())
        return nullptr;
    PorteeHdl T = portees[(size_t)(choix - 1)];
    AppliqueVoixPortee(T, 1);
    MarquePorteeModifiee(T);
    MarqueDocumentModifie(doc, 1);
    DialogueVoixPortee(doc, T);
    return T;
}
