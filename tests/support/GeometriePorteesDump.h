// A readable dump of a score's scale and of the geometry of each of its
// staves, for tests that check a run at another scale leaves them as it
// found them.
#pragma once

#include "BREPOBJ.h"
#include "Portees.h"
#include "SRESOLUT.h"

#include <sstream>
#include <string>

inline std::string DumpGeometriePortees(PartitionHdl partition)
{
    std::ostringstream o;
    o << "resolution " << GetResolution() << " taille " << (*partition)->taillePortee << " zoom "
      << (*partition)->facteurZoom << " mep " << (*partition)->resolutionMiseEnPage << "\n";
    for (int16_t i = 0; i < (*partition)->nbPortees; i++) {
        const Portee *p = *(*partition)->portees[i];
        const Rect &b = p->bornes;
        o << i << ": bornes " << b.top << "," << b.left << "," << b.bottom << "," << b.right;
        o << " rect " << p->rectPortee.top << "," << p->rectPortee.left << "," << p->rectPortee.bottom << ","
          << p->rectPortee.right;
        o << " layout " << p->rectLayout.top << "," << p->rectLayout.bottom;
        o << " interlignes " << p->interligneFenetre << "/" << p->interligneLayout << "/" << p->interligneNonEchelle;
        o << " tete " << p->largeurTete << " hauteurs " << p->hauteur << "/" << p->hauteurLayout << "/"
          << p->hauteurFenetre;
        o << " base " << p->ligneBase << "/" << p->ligneBaseLayout << "/" << p->ligneBaseFenetre;
        o << " extra " << p->espaceExtra[0] << "/" << p->espaceExtra[1] << "/" << p->espaceExtra2;
        o << " barres " << p->bordsBarres[0] << "," << p->bordsBarres[1] << "," << p->bordsBarres[2] << ","
          << p->bordsBarres[3] << "\n";
    }
    return o.str();
}
