// Least forms of the lyrics placement, singing voice, text file and editing
// dialog calls the lyrics text commands use; their own modules replace them.
#include "BreParolesTexteProvisoire.h"

#include "BreDialogueProvisoire.h"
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

// The lyrics' option pop-up as the text window's extra button: request 0
// asks the label's string, 1 is a click; the help topic and hovering are
// not served.
static ProcOptionParoles sOptionParoles = nullptr;

static int32_t RappelOptionParoles(DialogPtr dialogue, int16_t, int16_t requete, int32_t)
{
    if (!sOptionParoles || (requete != 0 && requete != 1))
        return 0;
    return sOptionParoles(dialogue, 0, requete);
}

// Forwards to the text window with the lyrics' settings; the result is the
// edited text as a handle.
PROVISOIRE Handle DialogueEditionParoles(const char *titre, const char *nomFichier, const char *texte,
                                         const StyleTexte *style, int32_t caret, const char *couleurFond,
                                         ProcOptionParoles option)
{
    StyleTexte s = style ? *style : StyleTexte{0, 0, 12, RGBColor{0, 0, 0}, 0};
    sOptionParoles = option;
    const Boolean retour = SetRetourLigneEditionTexte(true);
    char *bloc = EditeTexteDataDialogue(titre, nullptr, false, nomFichier, texte ? texte : "",
                                        texte ? (int32_t)strlen(texte) : 0, &s, nullptr, nullptr, true, -1, false,
                                        false, false, false, false, nullptr, nullptr, true, -1,
                                        (int16_t)(caret >= 0 ? caret : -1), couleurFond,
                                        option ? RappelOptionParoles : nullptr);
    SetRetourLigneEditionTexte(retour);
    sOptionParoles = nullptr;
    if (!bloc)
        return nullptr;
    const char *brut = GetTexteBrut(bloc);
    const size_t n = brut ? strlen(brut) : 0;
    Handle h = NewHandleMem((Size)n, TELO_FOURCC('p', 'a', 'r', 'o'));
    if (h && n)
        memcpy(*h, brut, n);
    LibereTexteData(bloc);
    return h;
}

PROVISOIRE Boolean TraiteSyllabesPortee(PorteeHdl, int16_t) { return false; }
PROVISOIRE void AffecteChantPortee(PorteeHdl, int16_t) {}
PROVISOIRE Boolean DialogueChoixPortees(SDoc *, uint8_t *, int16_t) { return false; }
PROVISOIRE void AfficheTexteParoles(SDoc *, Handle) {}
