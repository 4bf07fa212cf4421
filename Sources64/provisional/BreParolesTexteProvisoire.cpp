// Least forms of the lyrics placement, singing voice and staff chooser calls
// the lyrics text commands use; their own modules replace them.
#include "BreParolesTexteProvisoire.h"

#include "BreDialogueProvisoire.h"
#include "BreDocument.h"
#include "BreEditionTexte.h"
#include "Memory.h"
#include "BREPOBJ.h"
#include "BRETEXT.h"
#include "BreOrdreJeu.h"
#include "BreTextData.h"
#include "CourbesParamProvisoire.h"
#include "Portees.h"
#include "SRESOLUT.h"

#include <algorithm>
#include <vector>

#include <stdio.h>
#include <string>
#include <string.h>
#include <unistd.h>

#define PROVISOIRE __attribute__((weak))

// The text's bars, separated by "/", become the line's items bar after bar
// (in play order on the lyrics line); a backslash stores "/". Bars past the
// score's end are not made.
PROVISOIRE Boolean PlaceTextePortee(PorteeHdl portee, int16_t ligne, const char *texte, int32_t longueur,
                                    const StyleTexte *style, Boolean)
{
    if (!portee || !(*portee)->partition)
        return false;
    PartitionHdl partition = (*portee)->partition;
    if (!RecalculeSequenceMesures(partition, false))
        return false;
    const int32_t entete = texte ? GetLongueurEnteteStyle(texte) : 0;
    const char *brut = texte ? texte + entete : "";
    const int32_t n = texte ? std::max<int32_t>(0, std::min<int32_t>(longueur - entete, (int32_t)strlen(brut))) : 0;
    SupprimeLigneTextePortee(portee, ligne);
    const int32_t nbMesures = (*partition)->nbMesures;
    std::vector<int16_t> couplets((size_t)std::max<int32_t>(nbMesures, 1), 0);
    int32_t debut = 0;
    for (int32_t segment = 0; debut <= n; segment++) {
        int32_t fin = debut;
        while (fin < n && brut[fin] != '/')
            fin++;
        const int32_t mesure = ligne == 2 ? segment : GetMesureSequence(partition, segment);
        if (mesure < 0 || (fin >= n && fin == debut))
            break;
        if (mesure < nbMesures) {
            const int16_t resolution = GetResolution();
            SetResolution(72);
            char *partie = ExtraitTexteData(texte, debut, std::min<int32_t>(fin, debut + 511), nullptr);
            SetResolution(resolution);
            if (partie) {
                for (char *c = (char *)GetTexteBrut(partie); *c; c++)
                    if (*c == '\\')
                        *c = '/';
                SetTexteElementPortee(portee, (int16_t)mesure, couplets[(size_t)mesure]++, ligne, partie, style);
                LibereTexteData(partie);
            }
        }
        debut = fin + 1;
    }
    if (ligne == 1)
        InvalideChantPortee(portee);
    return true;
}

// Without the chooser's list, the staves with a lyrics line are all taken,
// as when the user picks them all; none gives no choice.
PROVISOIRE Boolean DialogueChoixPortees(SDoc *doc, uint8_t *choisies, int16_t nb)
{
    PartitionHdl partition = doc ? doc->partitionCourante : nullptr;
    if (!partition || !choisies || nb <= 0)
        return false;
    Boolean une = false;
    for (int16_t i = 0; i < nb && i < (*partition)->nbPortees; i++) {
        PorteeHdl p = (*partition)->portees[i];
        choisies[i] = p && (*p)->ligneParolesPresente ? 1 : 0;
        une = une || choisies[i];
    }
    return une;
}
