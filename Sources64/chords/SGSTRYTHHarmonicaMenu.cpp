// The pop-up menu of a note on a harmonica staff (slot 9): the next hole
// and technique that play the same pitch, this position for the selected
// notes, the hand-set mark, blow or draw, the bend level, the overblow and
// the holes. A choice goes to the tablature palette, then to the note.
// Main thread only.
#include "SGSTRYTHHarmonica.h"

#include "BREPOBJ.h"
#include "BreMenus.h"
#include "BreMenusPopup.h"
#include "BrePaletteTablature.h"
#include "BreRessources.h"
#include "BreSelection.h"
#include "BreTablature.h"
#include "Portees.h"
#include "SGSTRYTHSaisie.h"

#include <cstdio>

namespace {

enum {
    kMenuNoteHarmonica = 300,
    kChaineSuivante = 433,
    kChaineFixee = 550,
    kChaineSelection = 747,
    kListeLibelles = 1042,
    kItemSuivante = 1,
    kItemSelection = 2,
    kItemFixee = 3,
    kItemSouffle = 4,
    kItemAspire = 5,
    kItemPremierNiveau = 7,  // levels 0 to 6, then 14 the overblow
    kItemOver = 14,
    kItemPremierTrou = 16,
    kNiveauOver = 7
};

EltPortee *Element(PorteeHdl portee, int32_t i)
{
    if (!portee || !(*portee)->elements || i < 0 || i >= (*portee)->nbElements)
        return nullptr;
    return &((EltPortee *)*(*portee)->elements)[i];
}

// The techniques a model walks through for "next position": blow and
// draw, with the slide, or with the valve levels.
int32_t NbTechniques(const ModeleHarmonica &m) { return m.valves ? 7 : m.coulisse ? 4 : 2; }

// The code of technique k: breath in bit 0 (blow first), level above.
int32_t Code(int32_t k) { return (k % 2 == 0 ? 1 : 0) + 2 * (k / 2); }

} // namespace

Boolean MenuNoteHarmonica(PorteeHdl portee, int64_t, uint32_t indice, uint8_t, void *record)
{
    TablaturePorteeHdl t = portee ? GetTablaturePortee(portee) : nullptr;
    EltPortee *e = (EltPortee *)record;
    ModeleHarmonica m;
    if (!t || !e || !CalculeModeleHarmonica((*t)->harmonica.modele, portee, &m))
        return false;
    EltPortee *clique = Element(portee, (int32_t)indice);
    if (clique && clique->hauteur < 0)
        clique = nullptr;
    const Boolean tablature = (*portee)->type == kPorteeTablature;
    if (clique && GetCaseElement(clique) != kTrouHarmonicaAucun) {
        SetPosCaseTablature(GetCaseElement(clique) + 1);
        SetSouffleHarmonica((GetCordeElement(clique) & 1) != 0);
        SetOptionHarmonica((int16_t)((GetCordeElement(clique) >> 1) & 7));
    }
    // The next position that plays the note's pitch, hole by hole, then
    // technique by technique, after the note's own.
    int32_t suivantTrou = -1, suivantCode = -1;
    if (clique) {
        const int32_t n = (int32_t)m.nbTrous, techniques = NbTechniques(m);
        int32_t depart = 0;
        for (int32_t k = 0; k < techniques; k++)
            if (Code(k) == (GetCordeElement(clique) & 15))
                depart = k * n + GetCaseElement(clique);
        for (int32_t pas = 1; pas < n * techniques && suivantTrou < 0; pas++) {
            const int32_t p = (depart + pas) % (n * techniques);
            const int32_t trou = p % n, code = Code(p / n);
            if (GetHauteurHarmonica(portee, code, trou, 0) == clique->hauteur) {
                suivantTrou = trou;
                suivantCode = code;
            }
        }
    }
    MenuHandle menu = CreeMenuTemporaire(nullptr, kMenuNoteHarmonica);
    if (!menu)
        return false;
    AjouteItemMenu(menu, GetChaineApp(kChaineSuivante), false);
    if (suivantTrou < 0)
        DesactiveDernierItemMenu(menu);
    AjouteItemMenu(menu, GetChaineApp(kChaineSelection), false);
    PartitionHdl partition = (*portee)->partition;
    if (!partition || !IsSelectionNonVide(partition) || !clique)
        DesactiveDernierItemMenu(menu);
    if (!clique || tablature) {
        AjouteItemMenu(menu, "-", false);
        DesactiveDernierItemMenu(menu);
    } else {
        AjouteItemMenuCoche(menu, GetChaineApp(kChaineFixee), (clique->drapeaux & kDrapeauCordeFixee) != 0);
    }
    const Boolean separees = (*t)->harmonica.valeur3 == 2;
    AjouteItemMenuCoche(menu, GetIndChaineUTF(kListeLibelles, 3), GetSouffleHarmonica());
    if (separees)
        DesactiveDernierItemMenu(menu);
    AjouteItemMenuCoche(menu, GetIndChaineUTF(kListeLibelles, 4), !GetSouffleHarmonica());
    if (separees)
        DesactiveDernierItemMenu(menu);
    AjouteItemMenu(menu, "-", false);
    DesactiveDernierItemMenu(menu);
    for (int16_t niveau = 0; niveau < kNiveauOver; niveau++) {
        char texte[32];
        snprintf(texte, sizeof texte, "Bend %d", (int)niveau);
        AjouteItemMenuCoche(menu, texte, GetOptionHarmonica() == niveau);
        if (m.coulisse && niveau >= 2)
            DesactiveDernierItemMenu(menu);
    }
    AjouteItemMenuCoche(menu, "Over", GetOptionHarmonica() == kNiveauOver);
    if (m.coulisse)
        DesactiveDernierItemMenu(menu);
    AjouteItemMenu(menu, "-", false);
    DesactiveDernierItemMenu(menu);
    // The holes that blow a note, each item naming its hole.
    int16_t trous = 0, coche = 0;
    int32_t trouItem[kNbTrousHarmonica];
    for (int32_t k = 0; k < kNbTrousHarmonica && k < (int32_t)m.nbTrous; k++) {
        if (!m.souffle[k])
            continue;
        char libelle[16];
        FormateTrouHarmonica(portee, k, libelle, sizeof libelle);
        AjouteItemMenuCoche(menu, libelle, GetPosCaseTablature() == k + 1);
        if (GetPosCaseTablature() == k + 1)
            coche = (int16_t)(kItemPremierTrou + trous);
        trouItem[trous++] = k;
    }
    const int16_t choix = PopupMenuSouris(menu, coche);
    DisposeMenuTemporaire(menu);
    if (choix <= 0)
        return false;
    t = GetTablaturePortee(portee);
    if (choix == kItemSuivante) {
        if (!clique || suivantTrou < 0)
            return false;
        SetCordeCaseElement(e, (uint8_t)(suivantCode | (GetCordeElement(e) & 0xF0)), (uint8_t)suivantTrou);
        e->drapeaux |= kDrapeauCordeFixee;
        return false;
    }
    if (choix == kItemSelection) {
        if (clique)
            AppliqueCordeCaseSelection(portee, clique);
        return false;
    }
    if (choix == kItemFixee) {
        e->drapeaux ^= kDrapeauCordeFixee;
        if (!(e->drapeaux & kDrapeauCordeFixee))
            InvalideTablaturePortee(portee);
        return false;
    }
    Boolean trouChoisi = false;
    if (choix == kItemSouffle || choix == kItemAspire)
        SetSouffleHarmonica(choix == kItemSouffle);
    else if (choix >= kItemPremierNiveau && choix <= kItemOver)
        SetOptionHarmonica((int16_t)(choix - kItemPremierNiveau));
    else if (choix >= kItemPremierTrou && choix < kItemPremierTrou + trous) {
        SetPosCaseTablature(trouItem[choix - kItemPremierTrou] + 1);
        trouChoisi = true;
    } else
        return false;
    // The note takes the palette's hole and technique, and their pitch.
    const int32_t trou = GetPosCaseTablature() - 1;
    const int32_t code = (GetSouffleHarmonica() ? 1 : 0) + 2 * GetOptionHarmonica();
    SetCordeCaseElement(e, (uint8_t)code, (uint8_t)trou);
    const int32_t hauteur = GetHauteurHarmonica(portee, code, trou, 0);
    if (hauteur >= 0)
        e->hauteur = (int8_t)hauteur;
    if (!tablature)
        e->drapeaux |= kDrapeauCordeFixee;
    InvalideTablaturePortee(portee);
    return trouChoisi && clique == nullptr;
}
