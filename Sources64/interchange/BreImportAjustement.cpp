// Fitting the layout of an imported score: bar widths.
#include "BreImportAjustement.h"

#include "BreDiagramme.h"

#include "ArithmetiqueMesures.h"
#include "AttributsElement.h"
#include "BREPOBJ.h"
#include "BreAccesPortee.h"
#include "BreTexteMesure.h"
#include "MiseAJourPartition.h"
#include "Portees.h"
#include "TextesPortee.h"
#include "SDESSIN.h"
#include "SMISEPAG.h"
#include "SRESOLUT.h"
#include "TablesMesures.h"
#include "TempsElements.h"
#include "TypesPortees.h"

#include "BREDYNAMICS.h"
#include "Memory.h"
#include "MetriquesPortee.h"
#include "SINSTRUM.h"
#include "TonalitesCles.h"

#include <math.h>
#include <stdio.h>
#include <string.h>
#include <stdlib.h>

#include <algorithm>

enum {
    kEspaceSuffisant = 31,    // a note with more room than this asks nothing
    kLargeurParEspace = 16000,
    kEspaceAttache = 16,      // room an attachment takes by the note
    kResolutionMesure = 72,
    kOrthographeBecarre = 2,
    kLigneParolesMesures = 1
};

int32_t LargeurDemandeeEspace(int32_t espace, int32_t largeurMax)
{
    if (espace > kEspaceSuffisant)
        return 0;
    if (espace <= 0)
        espace = 1;
    const int32_t l = kLargeurParEspace / espace;
    return l < largeurMax ? l : largeurMax;
}

// Staves whose elements are not written notes with widths of their own.
static Boolean PorteeMesuree(PorteeHdl p)
{
    switch ((*p)->type) {
    case kPorteeBatterie:
    case kPorteeParoles:
    case kPorteeAccords:
    case kPortePisteAudio:
    case kPorteeGraphique:
        return false;
    default:
        return true;
    }
}

static const OSType kTagLargeursMesures = TELO_FOURCC('T', '2', '6', '8');

void AjusteLargeursMesures(PartitionHdl partition, int32_t largeurDefaut, int32_t largeurMax)
{
    if (!partition || (*partition)->nbMesures <= 0)
        return;
    const int32_t nbMesures = (*partition)->nbMesures;
    // Without memory for the widths the bars keep theirs.
    Handle h = NewHandleMem((Size)nbMesures * (Size)sizeof(int32_t), kTagLargeursMesures);
    if (!h)
        return;
    for (int32_t m = 0; m < nbMesures; m++)
        ((int32_t *)*h)[m] = largeurDefaut;
    const int16_t resolution = GetResolution();
    SetResolution(kResolutionMesure);
    FinChangementPartition(partition, 1);
    for (int16_t s = 0; s < (*partition)->nbPortees; s++) {
        PorteeHdl p = (*partition)->portees[s];
        if (!PorteeMesuree(p) || !(*p)->elements)
            continue;
        const int32_t tete2 = (int32_t)(2 * (*p)->largeurTete);
        for (int32_t i = 0; i < (*p)->nbElements; i++) {
            const EltPortee e = ((const EltPortee *)*(*p)->elements)[i];
            if (e.hauteur == kHauteurBlanc || e.duree == 0)
                continue;
            int32_t espace = TicksToLargeur(partition, (int32_t)e.duree - 1);
            if (e.attributs != kPasDAttribut)
                espace += kEspaceAttache;
            if ((e.orthographe & 7) != kOrthographeBecarre)
                espace -= tete2;
            const int32_t demande = LargeurDemandeeEspace(espace, largeurMax);
            if (!demande)
                continue;
            const int32_t m = GetMesureAuTemps(partition, GetTempsElement(p, i));
            if (m >= 0 && m < nbMesures && demande > ((int32_t *)*h)[m])
                ((int32_t *)*h)[m] = demande;
        }
    }
    for (int32_t m = 0; m < nbMesures; m++)
        SetLargeurMesure(partition, (int16_t)m, ((int32_t *)*h)[m]);
    DisposeHandleMem(h);
    MarqueMiseAJourPartition(partition, kMajLayout | kMajTablesVues | kMajDebutsMesures);
    FinChangementPartition(partition, 1);
    SetResolution(resolution);
    SetResolutionPartition(partition);
    for (int16_t s = 0; s < (*partition)->nbPortees; s++) {
        PorteeHdl p = (*partition)->portees[s];
        if ((*p)->ligneParolesPresente)
            AjusteMesuresLigneTexte(false, p, kLigneParolesMesures);
    }
}

void ChoisitClePortee(PorteeHdl portee)
{
    if (!portee || (*portee)->type != kPorteeStandard || (*portee)->nbElements <= 0 || !(*portee)->elements)
        return;
    int32_t bas = 127, haut = -128;
    int64_t somme = 0, nb = 0;
    for (int32_t i = 0; i < (*portee)->nbElements; i++) {
        const EltPortee &e = ((const EltPortee *)*(*portee)->elements)[i];
        if (e.hauteur == kHauteurBlanc)
            continue;
        bas = e.hauteur < bas ? e.hauteur : bas;
        haut = e.hauteur > haut ? e.hauteur : haut;
        if (e.hauteur >= 0) {
            somme += e.hauteur;
            nb++;
        }
    }
    if (haut < bas)
        return;
    const double centre = nb ? (double)somme / (double)nb : (bas + haut) / 2.0;
    PartitionHdl partition = (*portee)->partition;
    // A drum that plays one sound and never rests reads best on one line.
    const int16_t slot = (*portee)->indexInstrument;
    if (partition && bas == haut && (*partition)->instruments && slot >= 0 && slot < (*partition)->nbInstruments &&
        (*partition)->instruments[slot].batterie) {
        InstalleTypePortee(portee, kPorteeBatterie);
        AppliqueHauteurParDefautPortee(portee);
        return;
    }
    Cle cle;
    if (fabs(centre - 48) < fabs(centre - 69)) {
        InitEnteteEtatPortee(2, &cle);
    } else if (bas >= 61) {
        InitEnteteEtatPortee(1, &cle);
        cle.reserve[1] = (uint8_t)(bas > 84 ? 2 : haut > 84 ? 1 : 0);
        cle.hauteurReference = CalculeHauteurReferenceCle(&cle);
    } else {
        return;
    }
    SetClePorteeInitiale(partition, portee, &cle);
    if ((*portee)->procs.InitMetriques)
        (*portee)->procs.InitMetriques(portee);
}


// ---------------------------------------------------------------------------
// Vertical extents, in the staff's unscaled units from its bottom line
// (negative above it)

namespace {

struct Etendue {
    float haut, bas;
    void Inclut(float y0, float y1)
    {
        haut = std::min(haut, std::min(y0, y1));
        bas = std::max(bas, std::max(y0, y1));
    }
};

// Layout units of the staff's size to its unscaled units.
float FacteurNonEchelle(PorteeHdl p)
{
    return (*p)->interligneLayout > 0 ? (*p)->interligneNonEchelle / (*p)->interligneLayout : 1.0f;
}

// Element i's head, and its stem when counted: false for an element that
// draws no head (a rest, a removed note) or a kind without positions.
Boolean EtendueElement(PorteeHdl p, int32_t i, Boolean hampe, Etendue *r)
{
    EltPortee e = ((const EltPortee *)*(*p)->elements)[i];
    if (e.hauteur < 0 || !(*p)->procs.GetYNoteMiseEnPage)
        return false;
    const uint32_t t = GetTempsElement(p, i);
    uint8_t affichage = 0;
    const int32_t y = (*p)->procs.GetYNoteMiseEnPage(p, t, -1, &e, &affichage);
    const float k = FacteurNonEchelle(p);
    const float base = (float)((*p)->rectLayout.top + (*p)->ligneBaseLayout);
    const float centre = ((float)y - base) * k;
    const float demi = (*p)->interligneNonEchelle / 2.0f;
    r->haut = centre - demi;
    r->bas = centre + demi;
    if (hampe && e.duree < 161280) { // whole notes and longer have no stem
        const float longueur = fabsf((float)GetLongueurHampe(p, &e, i)) * k;
        const float autre = 4.0f;
        if (e.drapeaux & 4)
            r->Inclut(centre - autre, centre + longueur);
        else
            r->Inclut(centre - longueur, centre + autre);
    }
    return true;
}

} // namespace

void PlaceDynamiquesPortee(PartitionHdl partition, PorteeHdl portee)
{
    if (!partition || !portee || GetNbDynamiquesPortee(portee) <= 0 || (*portee)->nbElements <= 0 ||
        !(*portee)->elements)
        return;
    FinChangementPartition(partition, 1);
    const int32_t kMarge = 5040; // a 64th note each side of the mark
    const float ecart = 2.0f;
    const float lignes = 4.0f * (*portee)->interligneNonEchelle;
    for (int16_t m = 0; m < GetNbDynamiquesPortee(portee); m++) {
        DynamiquePortee *d = GetDynamiquePortee(portee, m);
        const int16_t categorie = GetCategorieDynamique(d->genre);
        if (categorie != kCategorieDynamiqueMarque && categorie != kCategorieDynamiqueSoufflet)
            continue;
        Etendue bande = {-lignes, 0.0f};
        const int64_t debut = (int64_t)d->debut - kMarge, fin = (int64_t)std::max(d->fin, d->debut) + kMarge;
        // Element times never go back along a staff: the first element of
        // the mark's span is searched, not walked to.
        int32_t premier = 0;
        for (int32_t n = (*portee)->nbElements; n > 0;) {
            const int32_t moitie = n / 2;
            if ((int64_t)GetTempsElement(portee, premier + moitie) < debut) {
                premier += moitie + 1;
                n -= moitie + 1;
            } else {
                n = moitie;
            }
        }
        for (int32_t i = premier; i < (*portee)->nbElements; i++) {
            const int64_t t = GetTempsElement(portee, i);
            if (t < debut)
                continue;
            if (t >= fin)
                break;
            Etendue e;
            if (EtendueElement(portee, i, true, &e))
                bande.Inclut(e.haut, e.bas);
        }
        d = GetDynamiquePortee(portee, m);
        const int32_t hauteur = d->bas - d->haut;
        if ((float)d->bas < bande.haut || (float)d->haut > bande.bas)
            continue; // clear of the notes already
        if (d->haut >= 0) {
            d->haut = (int32_t)ceilf(bande.bas + ecart);
            d->bas = d->haut + hauteur;
        } else {
            d->bas = (int32_t)floorf(bande.haut - ecart);
            d->haut = d->bas - hauteur;
        }
        // Earlier marks over the same time push it further out.
        for (int16_t k = 0; k < m; k++) {
            const DynamiquePortee *a = GetDynamiquePortee(portee, k);
            const DynamiquePortee *b = GetDynamiquePortee(portee, m);
            const int16_t ca = GetCategorieDynamique(a->genre);
            if (ca != kCategorieDynamiqueMarque && ca != kCategorieDynamiqueSoufflet)
                continue;
            const Boolean temps = a->debut <= std::max(b->fin, b->debut) && b->debut <= std::max(a->fin, a->debut);
            if (!temps || a->bas <= b->haut || b->bas <= a->haut)
                continue;
            d = GetDynamiquePortee(portee, m);
            if (d->haut < 0) {
                d->bas = a->haut;
                d->haut = d->bas - hauteur;
            } else {
                d->haut = a->bas;
                d->bas = d->haut + hauteur;
            }
            k = -1; // the new place may meet an earlier mark again
        }
    }
}

// The staves of the linked group a staff heads: itself and the staves
// linked after it, which follow it in the score; how many.
static int16_t TailleGroupeLie(PorteeHdl tete)
{
    PartitionHdl partition = (*tete)->partition;
    if (!partition)
        return 1;
    int16_t n = 1;
    PorteeHdl derniere = tete;
    for (int16_t s = (int16_t)(GetIndexPortee(partition, tete) + 1); s > 0 && s < (*partition)->nbPortees; s++) {
        if (!(*derniere)->lienGroupe)
            break;
        derniere = (*partition)->portees[s];
        n++;
    }
    return n;
}

// Staff k of the group `tete` heads.
static PorteeHdl PorteeGroupeLie(PorteeHdl tete, int16_t k)
{
    PartitionHdl partition = (*tete)->partition;
    return k == 0 || !partition ? tete : (*partition)->portees[GetIndexPortee(partition, tete) + k];
}

// The band of the group a staff heads, from what its staves draw. `garde`:
// the band only grows (the staves' present room is the least they keep);
// otherwise it is fitted from the lines, the clef's reach and the content,
// plus `marge` units above and below.
static void AjusteBandeGroupe(PorteeHdl portee, Boolean dynamiques, Boolean hampes, Boolean garde, int16_t marge)
{
    if (!portee)
        return;
    PartitionHdl partition = (*portee)->partition;
    const int16_t resolution = GetResolution();
    if (partition)
        SetResolutionPartition(partition);
    if ((*portee)->type == kPorteeBatterie) {
        if ((*portee)->procs.InitMetriques)
            (*portee)->procs.InitMetriques(portee);
        SetLigneBasePortee(portee, (int16_t)EchelleResolution(12));
        AjusteHauteurMinimalePortee(portee);
        SetResolution(resolution);
        return;
    }
    const int16_t index = partition ? GetIndexPortee(partition, portee) : -1;
    const Boolean tete = index <= 0 || !(*(*partition)->portees[index - 1])->lienGroupe;
    if (((*portee)->type != kPorteeStandard && (*portee)->type != kPorteeGraphique) || !tete) {
        SetResolution(resolution);
        return;
    }
    const int16_t nbGroupe = TailleGroupeLie(portee);
    // What each staff has now is the least it keeps: the room for its
    // lines, clef and signatures above, its default room below.
    float A = 0, B = 0;
    for (int16_t k = 0; k < nbGroupe; k++) {
        PorteeHdl p = PorteeGroupeLie(portee, k);
        const Portee *q = *p;
        if (garde) {
            A = std::max(A, (float)q->ligneBase);
            const int32_t dessous = q->ligneParolesPresente ? q->positionParoles : (int32_t)q->hauteur;
            B = std::max(B, (float)(dessous - q->ligneBase));
        } else {
            // The lines, and the clef that reaches a space beyond them.
            const float il = q->interligneNonEchelle;
            A = std::max(A, il * (float)(q->NbInterlignes > 0 ? q->NbInterlignes : 4) + il);
            B = std::max(B, il);
        }
        if (q->elements)
            for (int32_t i = 0; i < q->nbElements; i++) {
                Etendue e;
                if (EtendueElement(p, i, hampes, &e)) {
                    A = std::max(A, -e.haut);
                    B = std::max(B, e.bas);
                }
            }
        if (dynamiques) {
            int32_t dessus = 0, dessous = 0;
            EtendueObjetsPortee(p, &dessus, &dessous);
            A = std::max(A, (float)dessus);
            B = std::max(B, (float)dessous);
        }
    }
    if (!garde) {
        A += (float)std::max<int16_t>(0, marge);
        B += (float)std::max<int16_t>(0, marge);
    }
    const int32_t haut = (int32_t)ceilf(A), bas = (int32_t)ceilf(B);
    for (int16_t k = 0; k < nbGroupe; k++) {
        PorteeHdl p = PorteeGroupeLie(portee, k);
        SetLigneBasePortee(p, (int16_t)EchelleResolution((int16_t)haut));
        CalculeEspacementPortee(p);
        if ((*p)->ligneParolesPresente)
            SetPositionParolesPortee(p, (int16_t)EchelleResolution((int16_t)(haut + bas)));
        SetHauteurPortee(p, (int16_t)EchelleResolution((int16_t)(haut + bas)));
        if ((*p)->procs.InitMetriques)
            (*p)->procs.InitMetriques(p);
    }
    if (partition)
        MarqueMiseAJourPartition(partition, kMajLayout | kMajTablesVues);
    SetResolution(resolution);
}

void AjusteEspacementPortees(PorteeHdl portee, int16_t mode, Boolean dynamiques, Boolean hampes)
{
    (void)mode;
    AjusteBandeGroupe(portee, dynamiques, hampes, true, 0);
}

void AjusteHauteursPortee(PorteeHdl portee, int16_t marge, Boolean premier, Boolean second)
{
    PartitionHdl partition = portee ? (*portee)->partition : nullptr;
    // Only the head of a linked group fits the group's band.
    if (partition) {
        const int16_t index = GetIndexPortee(partition, portee);
        for (int16_t s = index; s > 0 && (*(*partition)->portees[s - 1])->lienGroupe; s--)
            portee = (*partition)->portees[s - 1];
    }
    AjusteBandeGroupe(portee, second, premier, false, marge);
}

void CalculeMargeNomsPortees(DocumentModele *doc)
{
    PartitionHdl partition = doc ? doc->partitionCourante : nullptr;
    ReglagesPartition *reglages = doc ? GetReglagesPartitionDocument(doc, kReglagesPrincipal) : nullptr;
    if (!partition || !reglages)
        return;
    uint32_t largeur = 0;
    for (int16_t i = 0; i < (*partition)->nbPortees; i++) {
        if (!IsPorteeAffichee(partition, i))
            continue;
        PorteeHdl p = (*partition)->portees[i];
        char nom[sizeof(*p)->nom];
        snprintf(nom, sizeof nom, "%s", (*p)->nom);
        const int32_t n = (int32_t)strnlen(nom, sizeof nom);
        if (n == 0)
            continue;
        // Measured as the page view writes it: the staff's name style at
        // the score's staff size.
        StyleTexte style = (*p)->styleNom;
        style.taille = (int16_t)EchelleTaillePortee(partition, style.taille);
        uint16_t w = 0, h = 0;
        MesureTexteStyleDansPort(nom, n, &style, &w, &h, true);
        largeur = std::max<uint32_t>(largeur, w);
    }
    const int16_t resolution = GetResolution();
    const double echelle = reglages->echelle < 0.1f ? 1.0 : (double)reglages->echelle;
    const double marge = (double)largeur * echelle * 254.0 / (double)(resolution > 0 ? resolution : 72);
    reglages->retraitPremier = (int16_t)std::min(marge, 32767.0);
}
