// Stem lengths, screen metrics and vertical measures of a staff. Every
// setter converts its screen value back to the unscaled form, derives the
// screen and layout forms from that, and marks the score's view tables
// stale. Main thread only.
#include "MetriquesPortee.h"
#include <cstdint>
#include "Alterations.h"
#include "BREDYNAMICS.h"
#include "BreDiagramme.h"
#include "BREPOBJ.h"
#include "BreTablature.h"
#include "MiseAJourPartition.h"
#include "PorteeStandard.h"
#include "Portees.h"
#include "ArmuresPortee.h"
#include "BREPOBJ.h"
#include "BreTablature.h"
#include "EditionPorteeStandard.h"
#include "LignesTexte.h"
#include "SCLEGRAF.h"
#include "TypesPortees.h"
#include "ReglagesGraphiques.h"
#include "SCLEGRAF.h"
#include "SDESSIN.h"
#include "SPOLMUSI.h"
#include "SRESOLUT.h"
#include "TempsElements.h"
#include "TextesPortee.h"

#include <algorithm>
#include <cmath>

static uint8_t sModePetitesNotes = 0;

void SetModePetitesNotes(uint8_t actif) { sModePetitesNotes = actif; }
uint8_t GetModePetitesNotes(void) { return sModePetitesNotes; }

static int16_t LongueurDefaut(void)
{
    return (int16_t)(kLongueurHampeDefaut + ReglagesGraphiquesCourants.ReglagesNotes[2]);
}

static int32_t Signe(int32_t v) { return v > 0 ? 1 : (v < 0 ? -1 : 0); }

int16_t CalculeLongueurHampe(PorteeHdl portee, const EltPortee *element, int32_t i, uint8_t defaut)
{
    const int16_t longueurDefaut = LongueurDefaut();
    if (!portee || !element || defaut || i < 0 || i >= (*portee)->nbElements)
        return longueurDefaut;
    const uint32_t t = (element->debut != 0 && element->debut != kPasDeDebut) ? element->debut
                                                                              : GetTempsElement(portee, i);
    if (sModePetitesNotes || !(*portee)->procs.GetYNoteMiseEnPage)
        return longueurDefaut;
    EltPortee copie = *element;
    uint8_t affichage;
    const int32_t y = (*portee)->procs.GetYNoteMiseEnPage(portee, t, i, &copie, &affichage);
    const float demi = (*portee)->interligneLayout * 0.5f;
    if (demi <= 0)
        return longueurDefaut;
    const int32_t bas = (*portee)->rectLayout.top + (*portee)->ligneBaseLayout;
    const int32_t pas = (int32_t)std::lround((double)(y - bas) / demi);
    const int16_t d = (int16_t)(-4 - pas);
    const Boolean versBas = (element->drapeaux & kDrapeauHampeBas) != 0;
    if (d == 0 || (d > 0 && !versBas) || (d < 0 && versBas))
        return longueurDefaut;
    int32_t longueur = (int32_t)(std::abs((int32_t)d) * 310.0 / EchelleElement(element));
    int32_t ajuste = 0;
    const EltPortee *elements = (const EltPortee *)*(*portee)->elements;
    if ((element->drapeaux & kDrapeauLie) && i < (*portee)->nbElements - 1)
        ajuste = Signe(elements[i + 1].hauteur - element->hauteur);
    int32_t k = i - 1;
    while (k >= 0 && (elements[k].drapeaux & kDrapeauAccord))
        k--;
    if (k >= 0 && (elements[k].drapeaux & kDrapeauLie))
        ajuste += Signe(elements[k].hauteur - element->hauteur);
    if (!versBas)
        ajuste = -ajuste;
    longueur += ajuste;
    return (int16_t)std::max<int32_t>(longueurDefaut, (int16_t)longueur);
}

int16_t GetValeurHampe(PorteeHdl portee, const EltPortee *element, int32_t i, uint8_t defaut)
{
    if (element && ValeurHampeElement(element) != 0)
        return (int16_t)ValeurHampeElement(element);
    return CalculeLongueurHampe(portee, element, i, defaut);
}

int16_t GetLongueurHampe(PorteeHdl portee, const EltPortee *element, int32_t i)
{
    if (!portee || !element)
        return 0;
    const float v = (float)GetValeurHampe(portee, element, i, 0);
    return (int16_t)(int32_t)((v * (*portee)->interligneLayout) * ((float)EchelleElement(element) * (1.0f / 620.0f)));
}

int32_t GetLongueurHampeEcran(PorteeHdl portee, const EltPortee *element, int32_t i, uint8_t defaut)
{
    if (!portee || !element)
        return 0;
    const float v = (float)GetValeurHampe(portee, element, i, defaut);
    return (int32_t)((float)EchelleElement(element) * (*portee)->interligneFenetre * v * (1.0f / 620.0f));
}

int32_t EcranVersValeurHampe(PorteeHdl portee, int16_t longueur)
{
    if (!portee || (*portee)->interligneFenetre <= 0)
        return 0;
    return (int32_t)((float)longueur * 6.2f / (*portee)->interligneFenetre);
}

void CalculeMetriquesEcranPortee(PorteeHdl portee)
{
    if (!portee)
        return;
    PartitionHdl partition = (*portee)->partition;
    CalculeMetriquesPortee(partition, portee); // also the screen line spacing
    Portee *p = *portee;
    const int32_t f = EchelleResolution((int16_t)p->taillePortee);
    p->largeurTeteFenetre = p->interligneLayout > 0 ? p->largeurTete * p->interligneFenetre / p->interligneLayout
                                                    : p->largeurTete;
    p->huitiemeFenetre = (int16_t)(f / 8);
    p->quinziemeFenetre = (int16_t)(f / 15);
    p->ligneBaseFenetre = (int16_t)EchelleResolution(p->ligneBase);
    p->hauteurFenetre = (int16_t)EchelleResolution(p->hauteur);
    p->espacementFenetre = (int16_t)EchelleResolution(p->espacement);
    p->positionParolesFenetre = (int16_t)EchelleResolution(p->positionParoles);
}

// The tablature record's screen height (its height routine asked with 1),
// -1 without a record or routine.
static int32_t HauteurTablature(PorteeHdl portee)
{
    TablaturePorteeHdl t = GetTablaturePortee(portee);
    ProcTablature hauteur = t ? (*t)->routines[kTabHauteurBloc] : nullptr;
    return hauteur ? ((ProcTabHauteurBloc)hauteur)(portee, 1) : -1;
}

// The height of the staff's drawing area, with or without the four verse
// rows each shown text line reserves.
static int32_t HauteurEcran(PorteeHdl portee, Boolean avecTextes)
{
    if (!portee)
        return 0;
    const Portee *p = *portee;
    int32_t h = 0;
    if (avecTextes && p->ligneParolesPresente)
        h = 4 * EchelleResolution(p->ligneTexte1.hauteurRangee);
    if (avecTextes && p->ligneTexte2Presente)
        h += 4 * EchelleResolution(p->ligneTexte2.hauteurRangee);
    const float sp = p->interligneFenetre;
    switch (p->type) {
    case kPorteeBatterie:
        return (int32_t)(2 * sp + (float)h + (float)EchelleResolution(2));
    case kPorteeParoles:
        return EchelleResolution(24) + h;
    case kPorteeTablature: {
        const int32_t tab = HauteurTablature(portee);
        TablaturePorteeHdl t = GetTablaturePortee(portee);
        return tab < 0 || !t ? h : (int32_t)(*t)->espacementResolution + tab + (int32_t)sp + h;
    }
    case kPorteeGregorienne:
        return (int32_t)(8 * sp + (float)h);
    case kPortePisteAudio:
        return EchelleResolution(64) + h;
    case kPorteeGraphique:
        return EchelleResolution(256) + h;
    default:
        return (int32_t)(12 * sp + (float)h);
    }
}

int32_t GetHauteurEcranPortee(PorteeHdl portee) { return HauteurEcran(portee, true); }

int32_t GetYElementTablature(PorteeHdl portee, uint32_t, int32_t, EltPortee *, uint8_t *sortie)
{
    if (sortie)
        *sortie = 2;
    // String positions come from the tablature record; without one the
    // stems start at the staff's top.
    return portee ? (*portee)->bornes.top : 0;
}

int32_t GetYElementPetiteNote(PorteeHdl portee, uint32_t t, int32_t, EltPortee *element, uint8_t *sortie)
{
    if (!portee || !element)
        return 0;
    int16_t degre = 0;
    uint8_t code = 2;
    GetAlterationsEnVigueur(portee, element, &degre, &code, -1, t);
    if (sortie)
        *sortie = code;
    const int32_t reference = DegreDiatoniqueHauteur(GetHauteurReferencePortee(portee, t));
    return (int32_t)((float)(reference - degre) * 0.5f * (*portee)->interligneFenetre +
                     (float)((*portee)->bornes.top + (*portee)->ligneBaseFenetre));
}

// Vertical measures -----------------------------------------------------------

static void Marque(PorteeHdl portee)
{
    if ((*portee)->partition)
        MarqueMiseAJourPartition((*portee)->partition, kMajTablesVues);
}

// Stores an unscaled value and its two scaled forms.
static void EcritMesure(PorteeHdl portee, int16_t Portee::*nonEchelle, int16_t Portee::*fenetre,
                        int16_t Portee::*layout, int32_t valeurFenetre)
{
    const int16_t v = (int16_t)EchelleResolutionInverse(valeurFenetre);
    Portee *p = *portee;
    p->*nonEchelle = v;
    p->*fenetre = (int16_t)EchelleResolution(v);
    p->*layout = (int16_t)EchelleTaillePortee(p->partition, v);
}

// A staff of a score restacks the score's bands after its height changed;
// a staff not (or not yet) in its score's list leaves them alone.
// While a batch of staves is made (an import), the restacking waits for
// the batch's end: one pass then, not one over the whole score per staff.
static int32_t gEmpilementSuspendu = 0;
static PartitionHdl gEmpilementEnAttente = nullptr;

void SuspendEmpilementBandes(void) { gEmpilementSuspendu++; }

void ReprendEmpilementBandes(void)
{
    if (gEmpilementSuspendu > 0 && --gEmpilementSuspendu == 0 && gEmpilementEnAttente) {
        PartitionHdl partition = gEmpilementEnAttente;
        gEmpilementEnAttente = nullptr;
        EmpileBandesPortees(partition);
    }
}

static void EmpileBandesScore(PorteeHdl portee)
{
    PartitionHdl partition = (*portee)->partition;
    if (!partition)
        return;
    if (gEmpilementSuspendu > 0) {
        if (gEmpilementEnAttente && gEmpilementEnAttente != partition)
            EmpileBandesPortees(gEmpilementEnAttente);
        gEmpilementEnAttente = partition;
        return;
    }
    for (int16_t i = 0; i < (*partition)->nbPortees; i++)
        if ((*partition)->portees[i] == portee) {
            EmpileBandesPortees(partition);
            return;
        }
}

// The height is unsigned in the record.
static void EcritHauteur(PorteeHdl portee, int32_t valeurFenetre)
{
    const int16_t v = (int16_t)EchelleResolutionInverse(valeurFenetre);
    Portee *p = *portee;
    p->hauteur = (uint16_t)v;
    p->hauteurFenetre = (int16_t)EchelleResolution(v);
    p->hauteurLayout = (int16_t)EchelleTaillePortee(p->partition, v);
}

// Runs the work at the score's resolution.
template <typename F> static void AResolutionPartition(PorteeHdl portee, F travail)
{
    const int16_t avant = GetResolution();
    if ((*portee)->partition)
        SetResolutionPartition((*portee)->partition);
    travail();
    SetResolution(avant);
}

void SetHauteurPortee(PorteeHdl portee, int16_t h)
{
    if (!portee)
        return;
    EcritHauteur(portee, h);
    Marque(portee);
    // The staves below move with the new height.
    if (!AjusteHauteurMinimalePortee(portee))
        EmpileBandesScore(portee);
}

void SetLigneBasePortee(PorteeHdl portee, int16_t b)
{
    if (!portee)
        return;
    EcritMesure(portee, &Portee::ligneBase, &Portee::ligneBaseFenetre, &Portee::ligneBaseLayout, std::max<int16_t>(b, 0));
    Marque(portee);
}

void SetEspacementPortee(PorteeHdl portee, int16_t e)
{
    if (!portee)
        return;
    AResolutionPartition(portee, [&] {
        EcritMesure(portee, &Portee::espacement, &Portee::espacementFenetre, &Portee::espacementLayout,
                    std::max<int16_t>(e, 0));
        Marque(portee);
        AppliqueAffichageOptionnel(portee);
    });
}

void SetEspacementTablature(PorteeHdl portee, int16_t e)
{
    // Only a staff with a tablature record has a tablature offset: the
    // record that applies to it (a linked staff may use its group's) takes
    // the offset of its first line below the staff's top, at the current
    // resolution.
    TablaturePorteeHdl t = portee ? GetTablaturePortee(portee) : nullptr;
    if (!t)
        return;
    const int16_t v = (int16_t)EchelleResolutionInverse(std::max<int16_t>(e, 0));
    (*t)->espacement = (uint16_t)v;
    (*t)->espacementResolution = (uint16_t)EchelleResolution(v);
    (*t)->espacementEchelle = (uint16_t)((*portee)->partition ? EchelleTaillePortee((*portee)->partition, v) : v);
    Marque(portee);
}

void PlaceTablatureSousNotation(PorteeHdl portee)
{
    TablaturePorteeHdl t = portee ? GetTablaturePortee(portee) : nullptr;
    if (!t || (*portee)->type != kPorteeTablature || !((*t)->options & kOptionTabSansMesures) ||
        (*t)->famille >= kFamilleHarmonica)
        return;
    if (ProcTablature metriques = (*t)->routines[kTabRecalculeGeometrie])
        ((ProcTabPortee)metriques)(portee);
    t = GetTablaturePortee(portee);
    if (!t)
        return;
    // Four spacings under the bottom line clear the ledger lines and the
    // stems that reach below it; the labels stand half a string spacing
    // above the first string.
    const Portee *p = *portee;
    const int32_t sous = p->ligneBaseFenetre + (int32_t)(4.0f * p->interligneFenetre + (*t)->distanceResolution / 2.0f);
    if ((int32_t)(*t)->espacementResolution < sous)
        SetEspacementTablature(portee, (int16_t)sous);
    const int32_t naturelle = GetHauteurEcranPortee(portee);
    if ((*portee)->hauteurFenetre < naturelle)
        SetHauteurPortee(portee, (int16_t)naturelle);
}

void SetPositionParolesPortee(PorteeHdl portee, int16_t position)
{
    if (!portee)
        return;
    AResolutionPartition(portee, [&] {
        EcritMesure(portee, &Portee::positionParoles, &Portee::positionParolesFenetre,
                    &Portee::positionParolesLayout, std::max<int16_t>(position, 0));
        // A place given to the lyrics line (the user dragged it) is kept in
        // its definition, which the file stores.
        (*portee)->ligneTexte1.valeurPosition = (uint16_t)(*portee)->positionParoles;
        Marque(portee);
    });
}


void SetRectEtHauteurMinimalePortee(PorteeHdl portee, const Rect *rect)
{
    if (!portee || !rect)
        return;
    (*portee)->bornes = *rect;
    AjusteHauteurMinimalePortee(portee);
}

// The least height, unscaled, that the staff's kind, its lines and the
// rows under them need.
static int32_t HauteurMinimale(PorteeHdl portee)
{
    const Portee *p = *portee;
    TablaturePorteeHdl tablature = GetTablaturePortee(portee);
    const int32_t tab = HauteurTablature(portee);
    const int32_t minimumTablature =
        tablature && tab >= 0 ? (int32_t)(*tablature)->espacement + EchelleResolutionInverse(tab) : 0;
    int32_t minimum;
    switch (p->type) {
    case kPorteeBatterie:
        minimum = p->ligneBase + 2;
        break;
    case kPorteeParoles:
        minimum = 24;
        break;
    case kPorteeAccords:
        minimum = 32;
        break;
    case kPorteeTablature:
        minimum = minimumTablature;
        break;
    case kPortePisteAudio:
        minimum = 2;
        break;
    case kPorteeGraphique:
        minimum = 16;
        break;
    default:
        minimum = std::max<int32_t>(p->ligneBase + 4, minimumTablature);
        break;
    }
    minimum = (int16_t)minimum;
    if (p->ligneParolesPresente)
        minimum = std::max<int32_t>(minimum, (int16_t)(p->positionParoles + p->etendueParoles));
    if (p->blocOptionnelMontre)
        minimum = std::max<int32_t>(minimum, (int16_t)(p->nbLignesBloc * p->hauteurLigneBloc + p->espacement));
    if (p->troisiemeBloc)
        minimum = std::max<int32_t>(minimum, (int16_t)(p->positionTroisiemeBloc + p->hauteurTroisiemeBloc));
    return minimum;
}

Boolean AjusteHauteurMinimalePortee(PorteeHdl portee)
{
    if (!portee)
        return false;
    if (TablaturePorteeHdl t = GetTablaturePortee(portee))
        if (ProcTablature metriques = (*t)->routines[kTabRecalculeGeometrie])
            ((ProcTabPortee)metriques)(portee);
    const int32_t minimum = HauteurMinimale(portee);
    if ((int16_t)(*portee)->hauteur >= minimum)
        return false;
    (*portee)->hauteur = (uint16_t)minimum;
    (*portee)->hauteurFenetre = (int16_t)EchelleResolution(minimum);
    EmpileBandesScore(portee);
    return true;
}

void CalculeEspacementPortee(PorteeHdl portee)
{
    if (!portee)
        return;
    const Portee *p = *portee;
    int32_t v = (int32_t)((float)p->ligneBaseFenetre - 6 * p->interligneFenetre - (float)EchelleResolution(4));
    if (v < 0)
        v = std::max<int32_t>(EchelleResolution(4), 0);
    AResolutionPartition(portee, [&] {
        EcritMesure(portee, &Portee::espacement, &Portee::espacementFenetre, &Portee::espacementLayout,
                    v);
        Marque(portee);
        AppliqueAffichageOptionnel(portee);
    });
}

void CalculePositionParolesPortee(PorteeHdl portee)
{
    if (!portee)
        return;
    const Portee *p = *portee;
    int32_t v = 0;
    if (p->type != kPorteeParoles && p->type != kPortePisteAudio)
        v = (int32_t)((float)p->ligneBaseFenetre + 2 * p->interligneFenetre);
    AResolutionPartition(portee, [&] {
        EcritMesure(portee, &Portee::positionParoles, &Portee::positionParolesFenetre,
                    &Portee::positionParolesLayout, std::max<int32_t>(v, 0));
        // The lyrics follow the lines again: no place of their own.
        (*portee)->ligneTexte1.valeurPosition = 0;
        Marque(portee);
    });
}

// Centres the kind's lines in the staff's current height, then derives the
// spacing and the lyrics position from the new base line. The base line
// stays at or below plafond (screen units).
static void PlaceLigneBase(PorteeHdl portee, int32_t naturelle, int32_t plafond = INT32_MAX)
{
    const Portee *p = *portee;
    const float sp = p->interligneFenetre;
    int32_t base;
    switch (p->type) {
    case kPorteeBatterie:
        base = (int32_t)(2 * sp);
        break;
    case kPorteeParoles:
    case kPortePisteAudio:
        base = 16;
        break;
    case kPorteeAccords:
        base = 0;
        break;
    case kPorteeGregorienne:
        base = (int32_t)(8 * sp);
        break;
    case kPorteeGraphique:
        base = (int32_t)(32 * sp);
        break;
    default:
        base = (int32_t)(10 * sp - (float)EchelleResolution(11));
        break;
    }
    const int32_t b = std::max<int32_t>(0, std::min(plafond, (p->hauteurFenetre - naturelle) / 2 + base));
    EcritMesure(portee, &Portee::ligneBase, &Portee::ligneBaseFenetre, &Portee::ligneBaseLayout, b);
    Marque(portee);
    CalculeEspacementPortee(portee);
    CalculePositionParolesPortee(portee);
}

Boolean CalculeMetriquesVerticalesPortee(PorteeHdl portee)
{
    if (!portee)
        return false;
    const int32_t naturelle = GetHauteurEcranPortee(portee);
    EcritHauteur(portee, naturelle);
    Marque(portee);
    AjusteHauteurMinimalePortee(portee);
    PlaceLigneBase(portee, naturelle);
    return AjusteHauteurMinimalePortee(portee);
}

void EtendueObjetsPortee(PorteeHdl portee, int32_t *dessus, int32_t *dessous)
{
    int32_t a = 0, b = 0;
    if (portee) {
        for (int16_t m = 0; m < GetNbDynamiquesPortee(portee); m++) {
            const DynamiquePortee *d = GetDynamiquePortee(portee, m);
            const int16_t c = GetCategorieDynamique(d->genre);
            if (c != kCategorieDynamiqueMarque && c != kCategorieDynamiqueSoufflet)
                continue;
            a = std::max<int32_t>(a, -d->haut);
            b = std::max<int32_t>(b, d->bas);
        }
        if ((*portee)->textes)
            for (int16_t i = 0; i < (*portee)->nbTextes; i++) {
                const TextePortee &t = ((const TextePortee *)*(*portee)->textes)[i];
                if (t.ligne != 0)
                    continue;
                a = std::max<int32_t>(a, -t.haut);
                b = std::max<int32_t>(b, t.bas);
            }
        for (int16_t i = 0; GetDiagramme(portee, i); i++) {
            const DiagrammeAccord *d = GetDiagramme(portee, i);
            a = std::max<int32_t>(a, -d->haut);
            b = std::max<int32_t>(b, d->bas);
        }
    }
    if (dessus)
        *dessus = a;
    if (dessous)
        *dessous = b;
}

void CalculeLigneBasePorteeLue(PorteeHdl portee)
{
    if (!portee)
        return;
    AResolutionPartition(portee, [&] {
        if ((*portee)->procs.InitMetriques)
            (*portee)->procs.InitMetriques(portee);
        else
            CalculeMetriquesEcranPortee(portee);
        // The saved height is kept: a base line that would need a taller
        // staff than the one stored is lowered to what the height allows,
        // so that opening and saving a file gives the same bytes. The
        // lines are centred in the natural height with the text lines'
        // verse rows when the band holds them all; a shorter band is one
        // whose rows hang under lines at their own natural place, and the
        // lines are centred as if the rows were not there.
        const Portee *p = *portee;
        const int32_t marge = p->type == kPorteeBatterie ? 2 : 4;
        const int32_t naturelle = GetHauteurEcranPortee(portee);
        const int32_t hauteur = EchelleResolution((int16_t)p->hauteur);
        const int32_t reference = hauteur >= naturelle ? naturelle : HauteurEcran(portee, false);
        const int32_t plafond = EchelleResolution((int16_t)(p->hauteur - marge));
        // Placing the lines also places the rows under them (lyrics, the
        // optional block), which may raise the band: each trial keeps the
        // band read and answers by how much the rows overflow it.
        const uint16_t lue = p->hauteur;
        const int16_t lueFenetre = p->hauteurFenetre, lueLayout = p->hauteurLayout;
        auto essai = [&](int32_t limite) {
            PlaceLigneBase(portee, reference, limite);
            const int32_t exces = HauteurMinimale(portee) - (int16_t)lue;
            (*portee)->hauteur = lue;
            (*portee)->hauteurFenetre = lueFenetre;
            (*portee)->hauteurLayout = lueLayout;
            return exces;
        };
        // Lines that would push the rows out of the band move up until the
        // rows fit, when moving them up frees any room.
        const int32_t exces = essai(plafond);
        if (exces > 0 && essai((*portee)->ligneBaseFenetre - EchelleResolution((int16_t)exces)) >= exces)
            essai(plafond);
        // A band that leaves less than two line spaces above the top line
        // has no room for the clef and the stems: its lines would be drawn
        // over the staff above. It opens at the staff's natural height; a
        // save of the staff while its band stays so writes the band read.
        // A band of 0 records no height at all and is read as it stands.
        p = *portee;
        if (IsPorteeAvecCle(portee) && p->hauteur > 0 &&
            (float)p->ligneBaseFenetre < (float)(p->NbInterlignes + 2) * p->interligneFenetre) {
            EcritHauteur(portee, naturelle);
            PlaceLigneBase(portee, naturelle);
            (*portee)->hauteurLue = lue;
            (*portee)->hauteurOuverte = (*portee)->hauteur;
            return;
        }
        // A band stored with room above its lines for what stands over
        // them (a chord diagram, a free text, a dynamic) gives them that
        // room again: centred lines would rise into it and the band's top
        // would cut those objects off.
        int32_t dessus = 0;
        EtendueObjetsPortee(portee, &dessus, nullptr);
        const int32_t voulue = std::min<int32_t>(EchelleResolution((int16_t)std::min<int32_t>(dessus, INT16_MAX)), plafond);
        const int32_t centree = (*portee)->ligneBaseFenetre;
        if (voulue > centree) {
            auto place = [&](int32_t b) {
                EcritMesure(portee, &Portee::ligneBase, &Portee::ligneBaseFenetre, &Portee::ligneBaseLayout, b);
                CalculeEspacementPortee(portee);
                CalculePositionParolesPortee(portee);
            };
            place(voulue);
            // The rows under the lines must still fit in the band read.
            if (HauteurMinimale(portee) > (int16_t)lue)
                place(centree);
            (*portee)->hauteur = lue;
            (*portee)->hauteurFenetre = lueFenetre;
            (*portee)->hauteurLayout = lueLayout;
        }
    });
}

int32_t GetHauteurPorteeMiseEnPage(PorteeHdl portee)
{
    if (!portee)
        return 0;
    const Portee *p = *portee;
    PartitionHdl partition = p->partition;
    const float sp = p->interligneLayout;
    switch (p->type) {
    case kPorteeBatterie:
        return (int32_t)((float)EchelleTaillePortee(partition, 2) + 2 * sp);
    case kPorteeParoles:
        return EchelleTaillePortee(partition, 24);
    case kPorteeTablature: {
        const int32_t tab = HauteurTablature(portee);
        return tab < 0 ? 0 : EchelleTaillePortee(partition, EchelleResolutionInverse(tab));
    }
    case kPorteeGregorienne:
        return (int32_t)(5 * sp);
    case kPortePisteAudio:
        return EchelleTaillePortee(partition, 64);
    case kPorteeGraphique:
        return EchelleTaillePortee(partition, 256);
    default:
        return (int32_t)(6 * sp);
    }
}

// A new staff's vertical measures, from its kind, at the score's staff
// size and resolution.
void AppliqueHauteurParDefautPortee(PorteeHdl portee)
{
    if (!portee)
        return;
    PartitionHdl partition = (*portee)->partition;
    const int16_t resolution = GetResolution();
    if (partition)
        SetResolutionPartition(partition);
    if ((*portee)->procs.InitMetriques)
        (*portee)->procs.InitMetriques(portee);
    if (partition)
        MarqueMiseAJourPartition(partition, 2);
    CalculeMetriquesVerticalesPortee(portee);
    SetResolution(resolution);
}

void CalculeMetriquesEcranEtPolice(PorteeHdl portee)
{
    CalculeMetriquesEcranPortee(portee);
    // The measuring port only matters once the music font is known.
    if (PoliceMusiqueCherchee()) {
        GrafPtr avant = GetPortMesure();
        SelectPoliceMusique(portee, (int16_t)(*portee)->taillePortee);
        _SetPort(avant);
    }
}

void RestaurePositionParolesPortee(PorteeHdl portee)
{
    if (!portee || !(*portee)->ligneTexte1.valeurPosition)
        return;
    const int16_t position = (int16_t)std::min<uint16_t>((*portee)->ligneTexte1.valeurPosition, INT16_MAX);
    AResolutionPartition(portee, [&] {
        Portee *p = *portee;
        p->ligneTexte1.valeurPosition = (uint16_t)position;
        p->positionParoles = position;
        p->positionParolesFenetre = (int16_t)EchelleResolution(position);
        p->positionParolesLayout = (int16_t)EchelleTaillePortee(p->partition, position);
        Marque(portee);
    });
}

void RestaureMetriquesEcranPortee(PorteeHdl portee, const Portee &avant)
{
    Portee &q = **portee;
    q.bornes = avant.bornes;
    q.rectPortee = avant.rectPortee;
    q.guidesLignesTexte[0] = avant.guidesLignesTexte[0];
    q.guidesLignesTexte[1] = avant.guidesLignesTexte[1];
    q.largeurTete = avant.largeurTete;
    q.interligneLayout = avant.interligneLayout;
    q.interligneFenetre = avant.interligneFenetre;
    q.largeurTeteFenetre = avant.largeurTeteFenetre;
    q.huitiemeFenetre = avant.huitiemeFenetre;
    q.quinziemeFenetre = avant.quinziemeFenetre;
    q.ligneBaseFenetre = avant.ligneBaseFenetre;
    q.hauteurFenetre = avant.hauteurFenetre;
    q.espacementFenetre = avant.espacementFenetre;
    q.positionParolesFenetre = avant.positionParolesFenetre;
    q.hauteurLayout = avant.hauteurLayout;
    q.ligneBaseLayout = avant.ligneBaseLayout;
    q.espaceExtra[0] = avant.espaceExtra[0];
    q.espaceExtra[1] = avant.espaceExtra[1];
    q.espaceExtra2 = avant.espaceExtra2;
}
