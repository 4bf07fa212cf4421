// A text spread over a text line of a staff, one item per bar (see
// BrePlaceTexte.h).
#include "BrePlaceTexte.h"

#include "BREPOBJ.h"
#include "BRETEXT.h"
#include "BreLignesTexte.h"
#include "BreOrdreJeu.h"
#include "BreTextData.h"
#include "BreAccesPortee.h"
#include "BreChantLecture.h"
#include "CourbesParam.h"
#include "InsertionMesures.h"
#include "LignesTexte.h"
#include "Portees.h"
#include "SRESOLUT.h"
#include "TablesMesures.h"
#include "TextesPortee.h"

#include <string.h>

#include <algorithm>
#include <vector>

namespace {

// The most characters a bar's item takes from its segment of the text.
const int32_t kSegmentMax = 511;

// The style the new items of the line take: the caller's; else, for a
// styled text, the line's own; else the style of the line's first item;
// else the line's own.
StyleTexte StyleItems(PorteeHdl portee, int16_t ligne, const StyleTexte *style, Boolean texteStyle)
{
    if (style)
        return *style;
    const DefLigneTexte *def = GetBlocAffichageOptionnel(portee, ligne);
    StyleTexte choisi = def ? def->styleB : (*portee)->styleTextes;
    if (texteStyle)
        return choisi;
    for (int16_t i = 0; i < GetNbTextesPortee(portee); i++) {
        const TextePortee *t = &((const TextePortee *)*(*portee)->textes)[i];
        if (t->ligne == (uint32_t)ligne)
            return t->style;
    }
    return choisi;
}

// A segment cut at the most a bar takes, never inside a UTF-8 sequence.
int32_t FinSegment(const char *brut, int32_t debut, int32_t fin)
{
    if (fin - debut <= kSegmentMax)
        return fin;
    int32_t coupe = debut + kSegmentMax;
    while (coupe > debut && ((uint8_t)brut[coupe] & 0xC0) == 0x80)
        coupe--;
    return coupe;
}

} // namespace

Boolean PlaceTextePortee(PorteeHdl portee, int16_t ligne, const char *texte, int32_t longueur,
                         const StyleTexte *style, Boolean etendPartition)
{
    if (!portee || !(*portee)->partition)
        return false;
    PartitionHdl partition = (*portee)->partition;
    if (!RecalculeSequenceMesures(partition, false))
        return false;
    if (ligne == 1) {
        (*portee)->ligneParolesPresente = 1;
        if (IsPorteeChantee(portee) && !(*portee)->reglagesVoix) {
            (*portee)->chantee = 1;
            PrepareVoixPortee(portee);
        }
    }
    CalculeTaillesTextesLigne(portee, ligne);
    const int32_t entete = texte ? GetLongueurEnteteStyle(texte) : 0;
    const StyleTexte styleItems = StyleItems(portee, ligne, style, entete > 0);
    const char *brut = texte ? texte + entete : "";
    const int32_t n =
        texte ? std::max<int32_t>(0, std::min<int32_t>(longueur - entete, (int32_t)strnlen(brut, (size_t)std::max<int32_t>(longueur - entete, 0)))) : 0;
    SupprimeLigneTextePortee(portee, ligne);
    std::vector<int16_t> couplets((size_t)std::max<int32_t>((*partition)->nbMesures, 1), 0);

    // On the lyrics line, once the play order (or the score) has taken its
    // segments, a line break starts the next verse: its segments go to the bars of the
    // play order from the first again, each bar's item taking the bar's
    // next verse number. A line break inside the play order's segments is
    // the bar's own text (a karaoke line break).
    auto apresLigne = [&](int32_t i) { return brut[i] == '\r' && i + 1 < n && brut[i + 1] == '\n' ? i + 2 : i + 1; };
    int32_t debut = 0;
    for (int32_t segment = 0; debut <= n; segment++) {
        int32_t fin = debut;
        while (fin < n && brut[fin] != '/')
            fin++;
        // A text ending with "/" opens no further bar.
        if (fin >= n && fin == debut && segment > 0)
            break;
        const int32_t mesure = ligne == 2 ? segment : GetMesureSequence(partition, segment);
        if (ligne == 1 && (mesure < 0 || mesure >= (*partition)->nbMesures)) {
            // Past the play order or the score: a line break in the segment
            // starts the next verse there.
            int32_t retour = debut;
            while (retour < fin && brut[retour] != '\r' && brut[retour] != '\n')
                retour++;
            if (retour < fin) {
                debut = apresLigne(retour);
                segment = -1;
                continue;
            }
        }
        if (mesure < 0)
            break;
        if (mesure >= (*partition)->nbMesures && etendPartition && mesure < kBorneMesureMax) {
            const int16_t nb = (*partition)->nbMesures;
            DecaleMesuresPartitionEtVues(partition, nb, (int16_t)(mesure - nb + 1), false, nullptr);
            RecalculeSequenceMesures(partition, true);
            RenumeroteMesures(partition);
            couplets.resize((size_t)std::max<int32_t>((*partition)->nbMesures, 1), 0);
        }
        if (mesure < (*partition)->nbMesures && fin > debut) {
            const int16_t resolution = GetResolution();
            SetResolution(72);
            char *partie = ExtraitTexteData(texte, debut, FinSegment(brut, debut, fin), &styleItems);
            SetResolution(resolution);
            if (partie) {
                for (char *c = (char *)GetTexteBrut(partie); *c; c++)
                    if (*c == '\\')
                        *c = '/';
                SetTexteElementPortee(portee, (int16_t)mesure, couplets[(size_t)mesure], ligne, partie, &styleItems);
                LibereTexteData(partie);
            }
        }
        if (mesure < (int32_t)couplets.size())
            couplets[(size_t)mesure]++;
        debut = fin + 1;
    }
    CalculeTaillesTextesLigne(portee, ligne);
    RepositionneTextesLigne(portee, ligne, 0);
    SupprimeTextesVidesPortee(portee);
    if (ligne == 1)
        InvalideChantPortee(portee);
    return true;
}
