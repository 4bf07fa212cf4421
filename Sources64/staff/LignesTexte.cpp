// Staff text lines. A line counts as shown when its definition's flag
// byte enables it and its present byte is set; line 2 written from the
// recognised chords is active but not shown as text. The chord line's play
// flag is the second of its definition's two end bytes, and the line's
// sizes-computed flag the word that follows its definition in the staff.
// The chord diagrams of line 2 read the staff's diagram settings: the
// display byte, then the above byte, the style byte and the second style.
#include "LignesTexte.h"
#include "BreSignauxDocument.h"
#include "BreEditionTexte.h"
#include "BreLignesTexte.h"
#include "BRETEXT.h"
#include "BreLongRect.h"
#include "AccordsPortee.h"

#include "Annulation.h"
#include "ArithmetiqueMesures.h"
#include "BREPOBJ.h"
#include "BreAccesPortee.h"
#include "BreRapports.h"
#include "BreChaines.h"
#include "BreCodecsPartition.h"
#include "BreDiagramme.h"
#include "BreGroupesLies.h"
#include "BreAffecteParoles.h"
#include "BrePlayKit.h"
#include "Memory.h"
#include "MenuItems.h"
#include "MetriquesPortee.h"
#include "BreSyllabes.h"
#include "Portees.h"
#include "QuickDraw.h"
#include "SCONTENU.h"
#include "SRESOLUT.h"
#include "Shapes.h"
#include "TextesPortee.h"

#include <string.h>

namespace {

DocumentModele *DocumentDe(PorteeHdl portee)
{
    return portee && (*portee)->partition ? (*(*portee)->partition)->document : nullptr;
}

void Rafraichit(PorteeHdl portee)
{
    if (DocumentModele *doc = DocumentDe(portee))
        SignaleContenuAMettreAJour(doc, 1);
}

// Measures line 2 and moves its labels onto its rows at the height found:
// labels keep the height of the rows they were written on (another font,
// a file saved elsewhere), and would be drawn off the rows that take
// their clicks.
void MesureLigne2(PorteeHdl portee)
{
    RepositionneTextesLigne(portee, 2, 0);
    (*portee)->compte = 1;
}

} // namespace

DefLigneTexte *GetBlocAffichageOptionnel(PorteeHdl portee, int16_t n)
{
    if (!portee)
        return nullptr;
    if (n == 1 && (*portee)->ligneParolesPresente)
        return &(*portee)->ligneTexte1;
    if (n == 2 && (*portee)->ligneTexte2Presente)
        return &(*portee)->ligneTexte2;
    return nullptr;
}

Boolean IsLigneTexteActive(PorteeHdl portee, int16_t n)
{
    if (!portee)
        return false;
    if (n == 1)
        return (*portee)->ligneTexte1.drapeau && (*portee)->ligneParolesPresente;
    if (n == 2)
        return (*portee)->ligneTexte2.drapeau && (*portee)->ligneTexte2Presente;
    return false;
}

Boolean IsLigneTexteAffichee(PorteeHdl portee, int16_t n)
{
    return IsLigneTexteActive(portee, n) && !(n == 2 && (*portee)->nomsAccordsGeneres);
}

int16_t CompteDiagrammesAffiches(PartitionHdl partition, PorteeHdl *premiere)
{
    if (premiere)
        *premiere = nullptr;
    int16_t n = 0;
    for (int16_t i = 0; partition && i < (*partition)->nbPortees; i++) {
        PorteeHdl p = (*partition)->portees[i];
        if (!p || !(*p)->ligneParolesPresente)
            continue;
        if (premiere && !n)
            *premiere = p;
        n++;
    }
    return n;
}

void AppliqueAffichageOptionnel(PorteeHdl portee)
{
    if (!portee)
        return;
    if ((*portee)->ligneTexte2Presente)
        MesureLigne2(portee);
    else
        SupprimeLigneTextePortee(portee, 2);
    AjusteHauteurMinimalePortee(portee);
}

void BasculeLigneTexte2(PorteeHdl portee)
{
    if (!portee)
        return;
    (*portee)->ligneTexte2Presente = !(*portee)->ligneTexte2Presente;
    AppliqueAffichageOptionnel(portee);
    Rafraichit(portee);
}

Boolean GetJeuLigneTexte2(PorteeHdl portee) { return portee && (*portee)->ligneTexte2.octet4 != 0; }

void SetJeuLigneTexte2(PorteeHdl portee, Boolean joue)
{
    if (portee)
        (*portee)->ligneTexte2.octet4 = joue ? 1 : 0;
}

void CopieReglagesLigneTexte2(PorteeHdl source, PorteeHdl cible)
{
    if (!source || !cible || source == cible)
        return;
    (*cible)->nomsAccordsGeneres = IsPorteeAvecCleOuType7(cible) ? (*source)->nomsAccordsGeneres : 0;
    (*cible)->diagrammes1 = (*source)->diagrammes1;
    memcpy((*cible)->diagrammes2, (*source)->diagrammes2, sizeof (*cible)->diagrammes2);
    memcpy((*cible)->diagrammes3, (*source)->diagrammes3, sizeof (*cible)->diagrammes3);
    {
        // The line's settings; its name and drawing routine stay the target's.
        const DefLigneTexte &s = (*source)->ligneTexte2;
        DefLigneTexte &c = (*cible)->ligneTexte2;
        c.drapeau = s.drapeau;
        c.styleA = s.styleA;
        c.styleB = s.styleB;
        c.styleC = s.styleC;
        c.octet2 = s.octet2;
        c.valeur32 = s.valeur32;
        c.valeur16 = s.valeur16;
        c.octet3 = s.octet3;
        c.octet4 = s.octet4;
        c.octet5 = s.octet5;
    }
    const Boolean aSource = (*source)->ligneTexte2Presente != 0;
    const Boolean aCible = (*cible)->ligneTexte2Presente != 0;
    if (aSource) {
        (*cible)->ligneTexte2Presente = 1;
        MesureLigne2(cible);
    } else {
        if (aCible)
            (*cible)->ligneTexte2Presente = 0;
        SupprimeLigneTextePortee(cible, 2);
    }
    AjusteHauteurMinimalePortee(cible);
}

void CopieAffichagePortee(PorteeHdl source, PorteeHdl cible)
{
    if (!source || !cible || source == cible)
        return;
    CopieReglagesLigneTexte2(source, cible);
    ResetNomsAccordsGeneres(cible);
}

int32_t GetIndexSyllabeLigne2AuTemps(PorteeHdl portee, uint32_t temps)
{
    if (!portee || !(*portee)->partition)
        return 0;
    PartitionHdl partition = (*portee)->partition;
    EcritNomsAccordsPortee(partition, portee);
    if (!(*portee)->ligneTexte2Presente)
        return 0;
    const int32_t b = GetMesureAuTemps(partition, temps);
    static PositionSyllabe positions[kMaxPositionsSyllabes];
    const DefLigneTexte &d = (*portee)->ligneTexte2;
    int32_t compte = 0;
    for (int32_t m = 0; m < b; m++)
        compte += GetPositionsSyllabesMesure(positions, portee, d.valeur32, d.valeur16, m, 0, 1, 1, 0);
    const int16_t n = GetPositionsSyllabesMesure(positions, portee, d.valeur32, d.valeur16, b, 0, 1, 1, 0);
    const int32_t decalage = (int32_t)(temps - GetDebutMesure(partition, b));
    if (n == 0 || decalage < (int32_t)positions[0].temps)
        return compte;
    for (int16_t k = 0; k < n; k++)
        if ((int32_t)positions[k].temps > decalage)
            return compte + k;
    return compte + n;
}

Handle ListeDiagrammesPortee(PorteeHdl portee)
{
    Handle liste = NewHandleMem(0, TELO_FOURCC('d', 'i', 'a', 'g'));
    if (!liste || !portee)
        return liste;
    // A list missing an id would pass a used diagram as unused: memory
    // short, there is no list at all.
    Boolean complete = true;
    auto Ajoute = [&](uint32_t id) { complete = complete && TeloAppendPtrToHandle(&id, liste, sizeof id); };
    if ((*portee)->diagrammes1) {
        const int32_t n = GetNbEntreesListeAccords(portee);
        for (int32_t k = 0; k < n; k++) {
            uint32_t id = 0;
            if (GetIdDiagrammeEntreeAccords(portee, k, &id))
                Ajoute(id);
        }
    }
    for (int16_t k = 0; k < (*portee)->nbDiagrammes && (*portee)->diagrammes; k++)
        Ajoute(((const DiagrammeAccord *)*(*portee)->diagrammes)[k].id);
    if (!complete) {
        DisposeHandleMem(liste);
        return nullptr;
    }
    return liste;
}

namespace {

// Diagram box, 72 units per inch at staff size 72: its width and height,
// the height it gains with the second style, the room the chord name takes
// above its baseline and the gap between name and box.
const int32_t kLargeurDiagramme = 48, kHauteurDiagramme = 22, kHauteurSecondStyle = 12, kHauteurNom = 24,
              kEcartDiagramme = 2;

Boolean DiagrammesAffiches(PorteeHdl portee) { return (*portee)->diagrammes1 != 0; }
Boolean DiagrammesDessus(PorteeHdl portee) { return (*portee)->diagrammes2[0] != 0; }
Boolean SecondStyleDiagrammes(PorteeHdl portee) { return (*portee)->diagrammes3[0] != 0; }

int32_t Echelle(PorteeHdl portee, int32_t v) { return EchelleResolution(EchelleTaillePortee((*portee)->partition, v)); }


} // namespace

int32_t DessineDiagrammeLigne2(PorteeHdl portee, int32_t item, int32_t position, int32_t x)
{
    if (!portee || !DiagrammesAffiches(portee))
        return 1;
    const int32_t entree = ChercheAccordLigne2(portee, item, position);
    DefAccord def;
    memset(&def, 0, sizeof def);
    if (entree < 0 || !ChercheDefinitionAccord(portee, entree, &def))
        return 1;
    Point stylo;
    GetPen(&stylo);
    const int32_t largeur = Echelle(portee, kLargeurDiagramme);
    const int32_t hauteur =
        Echelle(portee, kHauteurDiagramme) + (SecondStyleDiagrammes(portee) ? Echelle(portee, kHauteurSecondStyle) : 0);
    const int32_t ecart = Echelle(portee, kEcartDiagramme);
    const int32_t haut = DiagrammesDessus(portee) ? stylo.v - Echelle(portee, kHauteurNom) - ecart - hauteur
                                                  : stylo.v + ecart;
    Rect cadre;
    cadre.left = Borne16(x - largeur / 2);
    cadre.right = Borne16(x - largeur / 2 + largeur);
    cadre.top = Borne16(haut);
    cadre.bottom = Borne16(haut + hauteur);

    RgnHandle ancien = NewRgn(), boite = NewRgn(), nouveau = NewRgn();
    if (ancien && boite && nouveau) {
        GetClip(ancien);
        RectRgn(boite, &cadre);
        SectRgn(ancien, boite, nouveau);
        SetClip(nouveau);
        DessineDiagrammeAccord(portee, &def, &cadre);
        SetClip(ancien);
    }
    // Without memory for the regions the diagram is not drawn: unclipped it
    // would spill over the music.
    if (ancien)
        DisposeRgn(ancien);
    if (boite)
        DisposeRgn(boite);
    if (nouveau)
        DisposeRgn(nouveau);
    _MoveTo(stylo.h, stylo.v);
    return 1;
}

Handle ConstruitAccordsMesures(PorteeHdl portee)
{
    PartitionHdl partition = portee ? (*portee)->partition : nullptr;
    if (!partition)
        return nullptr;
    const int32_t nbMesures = (*partition)->nbMesures > 0 ? (*partition)->nbMesures : 0;
    Handle table = NewHandleMemClear((Size)nbMesures * (Size)sizeof(AccordsMesure), TELO_FOURCC('x', 'x', 'x', 'x'));
    if (!table)
        return nullptr;
    AccordsMesure *mesures = (AccordsMesure *)*table;
    for (int32_t m = 0; m < nbMesures; m++)
        mesures[m].suivant = 1;
    const int32_t n = GetNbEntreesListeAccords(portee);
    mesures = (AccordsMesure *)*table; // the list may have been built meanwhile
    for (int32_t k = 0; k < n && k <= INT16_MAX; k++) {
        const int32_t m = GetMesureAuTemps(partition, GetTempsEntreeAccords(portee, k));
        if (m < 0 || m >= nbMesures)
            continue;
        AccordsMesure &r = mesures[m];
        if (r.suivant > kNbMaxAccordsMesure)
            continue;
        r.entrees[r.suivant - 1] = (int16_t)k;
        r.suivant++;
    }
    return table;
}

void PurgeGrillesAccordsPortee(PorteeHdl portee)
{
    if (!portee || !(*portee)->optionsDiagrammes)
        return;
    Handle utilises = ListeDiagrammesPortee(portee);
    if (!utilises)
        return;
    Handle grilles = (*portee)->optionsDiagrammes;
    const Size taille = GetTailleHandle(grilles);
    // The records are moved in place before the list shrinks: a copy puts
    // them back should the shrink fail.
    Handle avant = HandToHandMem(grilles, TELO_FOURCC('g', 'r', 'i', 'l'));
    if (!avant) {
        DisposeHandleMem(utilises);
        return;
    }
    const int32_t nbUtilises = (int32_t)(GetTailleHandle(utilises) / (Size)sizeof(uint32_t));
    int32_t n = (int32_t)(taille / (Size)sizeof(AccordGuitare));
    // Whole records only: a stray tail is kept where it is.
    const Size reste = taille - (Size)n * (Size)sizeof(AccordGuitare);
    for (int32_t k = n - 1; k >= 0; k--) {
        AccordGuitare *accords = (AccordGuitare *)*grilles;
        const uint32_t id = GetIdDiagrammeAccordGuitare(&accords[k]);
        const uint32_t *ids = (const uint32_t *)*utilises;
        Boolean utilise = false;
        for (int32_t u = 0; u < nbUtilises && !utilise; u++)
            utilise = ids[u] == id;
        if (utilise)
            continue;
        memmove(&accords[k], &accords[k + 1], (size_t)(n - k - 1) * sizeof(AccordGuitare) + (size_t)reste);
        n--;
    }
    RetailleHandle(grilles, (Size)n * (Size)sizeof(AccordGuitare) + reste);
    if (GetTailleHandle(grilles) != (Size)n * (Size)sizeof(AccordGuitare) + reste)
        memcpy(*grilles, *avant, (size_t)taille);
    DisposeHandleMem(avant);
    DisposeHandleMem(utilises);
}
