// Percussion lines built in code for the tests of the per-line staves: a
// line of one pitch played by an instrument slot, and a staff given lines.
#pragma once

#include "BreLois.h"
#include "Memory.h"
#include "Portees.h"
#include "TempsElements.h"

#include <cstdio>
#include <cstring>
#include <vector>

inline Loi Ligne(const char *nom, uint16_t hauteur, int16_t instrument)
{
    Loi l;
    memset(&l, 0, sizeof l);
    snprintf(l.nom, sizeof l.nom, "%s", nom);
    l.tete = 0xFFFF;
    l.hauteur = hauteur;
    l.couleur = 0xFFFF;
    l.instrument = instrument;
    l.drapeau = 1;
    InitElement(&l.noteModele, 60, 80640);
    l.noteModele.velocite = 255;
    l.noteModele.longueurJouee = -1.0f;
    l.noteModele.decalageArpege = 32767.0f;
    l.noteModele.attributs = 0xFFFF;
    l.noteModele.styleTete = 255;
    l.velociteEntree[1] = l.velociteSortie[1] = 127;
    return l;
}

inline void DonneLignes(PorteeHdl portee, const std::vector<Loi> &lignes)
{
    Handle h = NewHandleMemClear((Size)(lignes.size() * sizeof(Loi)), TELO_FOURCC('T', '2', '3', '0'));
    memcpy(*h, lignes.data(), lignes.size() * sizeof(Loi));
    (*portee)->lignesPercussion = h;
    (*portee)->nbLignesPercussion = (int16_t)lignes.size();
}
