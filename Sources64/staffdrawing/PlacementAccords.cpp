// Tie attachment offsets per head shape, accidental columns and instrument
// positions. The column packing reads two graphic-setup values counted in
// sixteenths of a line spacing: the minimum gap between two accidentals of
// one column and the extra distance between columns.
#include "PlacementAccords.h"

#include "AttributsElement.h"
#include "BREPOBJ.h"
#include "EffetsMarques.h"
#include "Portees.h"
#include "ReglagesGraphiques.h"
#include "SRESOLUT.h"

#include <cstring>

enum {
    kReglageEcartColonnes = 1, // in ReglagesTetes
    kReglageEcartMinimal = 2,
    kNbFormesTete = 24,
    kValeurOrnementAucune = 127
};

float GetDecalageAttacheTete(int16_t forme, Boolean hampe, Boolean drapeau)
{
    if (forme < 0 || forme >= kNbFormesTete)
        return 0.0f;
    const float u = EchelleResolutionFloat(1.0f);
    switch (forme) {
    case 0:
        return ((hampe != 0) != (drapeau != 0)) ? u : -u;
    case 1:
        return 3 * u;
    case 3:
    case 8:
    case 11:
    case 20:
    case 23:
        return hampe ? 3 * u : -3 * u;
    case 6:
        return hampe ? u : -u;
    case 10:
        return -u;
    case 14:
        return -3 * u;
    case 22:
        return hampe ? 4 * u : -4 * u;
    default:
        return 0.0f;
    }
}

void PlaceAlterationsEnColonnes(float *paires, int32_t n, float interligne)
{
    if (!paires || n <= 0)
        return;
    const ReglagesGraphiques &g = ReglagesGraphiquesCourants;
    const float ecart = (float)g.ReglagesTetes[kReglageEcartMinimal] / 16.0f * interligne;
    const float pas = (float)g.ReglagesTetes[kReglageEcartColonnes] / 16.0f * interligne + interligne;
    auto x = [&](int32_t i) -> float & { return paires[2 * i]; };
    auto y = [&](int32_t i) -> float & { return paires[2 * i + 1]; };
    float colonne = x(0);
    int32_t restants = 0;
    for (int32_t i = 0; i < n; i++) {
        if (x(i) < colonne)
            colonne = x(i);
        if (y(i) != kAlterationPlacee)
            restants++;
    }
    while (restants > 0) {
        // Top to bottom down this column; the first pair of a column is
        // always the topmost one left, so every column places one.
        Boolean premiere = true;
        float dernierY = 0.0f;
        for (;;) {
            int32_t choix = -1;
            for (int32_t i = 0; i < n; i++) {
                if (y(i) == kAlterationPlacee || x(i) < colonne)
                    continue;
                if (!premiere && !(y(i) > dernierY + ecart))
                    continue;
                if (choix < 0 || y(i) < y(choix))
                    choix = i;
            }
            if (choix < 0)
                break;
            dernierY = y(choix);
            premiere = false;
            x(choix) = colonne;
            y(choix) = kAlterationPlacee;
            restants--;
        }
        if (premiere)
            break; // columns only move left, so this guards against a NaN column alone
        colonne -= pas;
    }
}

int16_t GetDistanceAlterationTete(void) { return ReglagesGraphiquesCourants.ReglagesTetes[0]; }

void RangeAlterationsAccord(float *positions, int32_t n, float interligne)
{
    if (!positions || n <= 0)
        return;
    // The columns are those the chord drawing gives: a pair without an
    // accidental is marked placed, and keeps its x.
    for (int32_t i = 0; i < n; i++)
        if (positions[2 * i] == kSansAlterationAccord)
            positions[2 * i + 1] = kAlterationPlacee;
    PlaceAlterationsEnColonnes(positions, n, interligne);
}

static void AjoutePosition(PositionInstrument *liste, int16_t *nb, uint16_t numero, int16_t valeur,
                           uint16_t couleur)
{
    PositionInstrument &e = liste[(*nb)++];
    memset(&e, 0, sizeof e);
    e.numero = numero;
    e.valeur = valeur;
    e.couleur = couleur;
}

// The colour of the last trill or ornament mark that has one.
static uint16_t CouleurMarquesOrnement(const AttributsElement *a, uint16_t couleur)
{
    const int16_t n = GetNbMarques(a->marques);
    for (int16_t j = 0; j < n; j++) {
        const MarqueElement &m = ((const MarqueElement *)*a->marques)[j];
        const Boolean ornement = (m.genre >= 29 && m.genre <= 34) || (m.genre >= 36 && m.genre <= 39);
        if (ornement && m.valeur != 0)
            couleur = m.valeur;
    }
    return couleur;
}

Boolean GetPositionsInstrumentElement(PorteeHdl portee, int32_t i, int32_t argumentActualise, Boolean avecMarques,
                                      int16_t *nb1, int16_t *nb2, PositionInstrument *liste1,
                                      PositionInstrument *liste2, int16_t *zeros1, int16_t *zeros2)
{
    int16_t n1 = 0, n2 = 0, z1 = 0, z2 = 0;
    const AttributsElement *a =
        (portee && i >= 0 && i < (*portee)->nbElements) ? GetAttributsElementIndex(portee, i) : nullptr;
    if (a && liste1 && liste2) {
        const EltPortee &e = ((const EltPortee *)*(*portee)->elements)[i];
        uint16_t couleur = e.octets1[1]; // the element's colour number
        if (!a->octets3[0]) {            // the position slots are on
            for (int16_t k = 0; k < kNbChiffres && a->chiffres[k].utilise; k++) {
                const ChiffreBasse &c = a->chiffres[k];
                const Boolean seconde = c.prefixe != 0;
                PositionInstrument &s = seconde ? liste2[n2++] : liste1[n1++];
                memset(&s, 0, sizeof s);
                s.numero = (uint16_t)k;
                s.valeur = c.numero;
                s.valeur2 = (int8_t)c.octet5;
                s.octet3 = c.alteration;
                s.octet6 = c.octets[0];
                s.octet7 = c.octets[1];
                s.couleur = couleur;
                if (c.octets[0] == 0)
                    (seconde ? z2 : z1)++;
            }
        }
        if (avecMarques) {
            couleur = CouleurMarquesOrnement(a, couleur);
            ActualiseMarquesElement((*portee)->partition, portee, i, argumentActualise);
            a = GetAttributsElementIndex(portee, i); // the refresh may move the table
            if (a && a->trille.drapeau && n2 + 3 <= kNbPositionsInstrument) {
                const int16_t v = a->decalageTrille;
                AjoutePosition(liste2, &n2, (uint16_t)n2, v, couleur);
                AjoutePosition(liste2, &n2, (uint16_t)n2, 0, couleur);
                AjoutePosition(liste2, &n2, (uint16_t)n2, v, couleur);
            }
            if (a && a->ornement.drapeau)
                for (int16_t k = 0; k < 4 && n1 < kNbPositionsInstrument; k++)
                    if (a->decalagesOrnement[k] != kValeurOrnementAucune)
                        AjoutePosition(liste1, &n1, (uint16_t)n1, a->decalagesOrnement[k], couleur);
        }
    }
    if (nb1)
        *nb1 = n1;
    if (nb2)
        *nb2 = n2;
    if (zeros1)
        *zeros1 = z1;
    if (zeros2)
        *zeros2 = z2;
    return n1 + n2 > 0;
}
