// The real score the page benchmarks lay out and draw: two standard
// staves under a brace whose bar lines run through, bars of 4/4 with eight
// eighths above and four quarter chords of two notes below.
#pragma once

#include "ArithmetiqueMesures.h"
#include "BREPOBJ.h"
#include "GroupesPortees.h"
#include "Memory.h"
#include "Portees.h"
#include "TablesMesures.h"
#include "TempsElements.h"

#include <initializer_list>

inline void AjouteNoteBench(PorteeHdl portee, int8_t hauteur, uint32_t duree, uint8_t drapeaux)
{
    EltPortee e;
    InitElement(&e, hauteur, duree);
    e.drapeaux = drapeaux;
    PtrAndHandMem(&e, (*portee)->elements, sizeof e);
    (*portee)->nbElements++;
}

inline PartitionHdl PartitionPianoBench(SDoc *doc, int16_t mesures)
{
    PartitionHdl partition = NouvellePartition(doc);
    AjouteMesuresTableCourante(partition, mesures);
    (*partition)->nbMesures = mesures;
    EltMesure *t = (EltMesure *)*(*partition)->tablesMesures[0];
    for (int16_t i = 0; i < mesures; i++)
        InitSignatureMesure(&t[i].signature, 4, 4);
    RenumeroteMesures(partition);
    PorteeHdl haut = NouvellePortee(partition, kPorteeStandard);
    PorteeHdl bas = NouvellePortee(partition, kPorteeStandard);
    for (PorteeHdl p : {haut, bas}) {
        (*p)->hauteur = 80;
        (*p)->ligneBase = 40;
    }
    for (int16_t m = 0; m < mesures; m++) {
        for (int k = 0; k < 8; k++)
            AjouteNoteBench(haut, (int8_t)(72 + (k * 2 + m) % 9), (uint32_t)kTicksNoire / 2, 0);
        for (int k = 0; k < 4; k++) {
            AjouteNoteBench(bas, (int8_t)(48 + k), (uint32_t)kTicksNoire, kDrapeauAccord);
            AjouteNoteBench(bas, (int8_t)(52 + k), (uint32_t)kTicksNoire, 0);
        }
    }
    InvalideTempsElements(haut, 0);
    InvalideTempsElements(bas, 0);
    NouveauGroupe(partition, kGroupeAccolade, kLiaisonTraversante, 0, 1, 0);
    return partition;
}
