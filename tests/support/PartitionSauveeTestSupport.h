// What the whole-program tests read back from a score the program saved:
// the elements of its first staff, through the library's own reader; and
// the small score they start the program on.
#pragma once

#include "ArithmetiqueMesures.h"
#include "BREPOBJ.h"
#include "BreDocumentNatif.h"
#include "BreDocumentNatifPane.h"
#include "LectureTestSupport.h"
#include "MetriquesPortee.h"
#include "Portees.h"
#include "SINSTRUM.h"
#include "TempsElements.h"

#include <string>
#include <vector>

namespace programme {

// The notes and rests of the first staff of a saved score, blanks left out,
// each with its start time in `debut`; empty when the file does not open.
inline std::vector<EltPortee> ElementsSauves(const std::string &chemin)
{
    std::vector<EltPortee> v;
    SDoc *doc = OuvreDocumentNatifChemin(chemin.c_str());
    if (!doc)
        return v;
    PorteeHdl p = (*doc->partitionCourante)->portees[0];
    for (int32_t i = 0; i < (*p)->nbElements; i++) {
        EltPortee e = ((const EltPortee *)*(*p)->elements)[i];
        if (e.hauteur >= -1) {
            e.debut = GetTempsElement(p, i);
            v.push_back(e);
        }
    }
    LibereDocumentNatif(doc);
    return v;
}

// A note of a saved score: its staff (from 0) and its element, with its
// start time in `debut`.
struct NoteSauveePortee {
    int portee;
    EltPortee e;
};

// The notes of every staff of a saved score, staff by staff and in order
// within each; empty when the file does not open.
inline std::vector<NoteSauveePortee> NotesSauveesPortees(const std::string &chemin)
{
    std::vector<NoteSauveePortee> v;
    SDoc *doc = OuvreDocumentNatifChemin(chemin.c_str());
    if (!doc)
        return v;
    PartitionHdl partition = doc->partitionCourante;
    for (int16_t s = 0; s < (*partition)->nbPortees; s++) {
        PorteeHdl p = (*partition)->portees[s];
        for (int32_t i = 0; i < (*p)->nbElements; i++) {
            EltPortee e = ((const EltPortee *)*(*p)->elements)[i];
            if (e.hauteur >= 0) {
                e.debut = GetTempsElement(p, i);
                v.push_back({s, e});
            }
        }
    }
    LibereDocumentNatif(doc);
    return v;
}

// Writes one treble staff in 4/4 of n quarter A4s from its first bar on,
// the i-th note with velocity velocites[i], so that a saved score tells
// which notes are left and where each went.
inline bool EcritLa(const std::string &chemin, const int *velocites, int n)
{
    SDoc *doc = AlloueDocument();
    if (!doc)
        return false;
    bool ok = NouvellePartition(doc) != nullptr;
    PorteeHdl portee = ok ? CreePortee(doc->partitionCourante, 0, 1, 1) : nullptr;
    ok = portee != nullptr;
    if (ok) {
        AppliqueHauteurParDefautPortee(portee);
        AjouteNotes(portee, std::vector<ElementTest>((size_t)n, ElementTest{69, 40320, 0}));
        for (int i = 0; i < n; i++)
            ((EltPortee *)*(*portee)->elements)[i].velocite = (uint8_t)velocites[i];
    }
    ok = ok && SauveDocumentNatifChemin(doc, chemin.c_str(), kVersionFormatPlusRecente, false);
    LibereDocumentNatif(doc);
    return ok;
}

// The first bar's four quarter A4s.
inline bool EcritQuatreLa(const std::string &chemin, const int velocites[4]) { return EcritLa(chemin, velocites, 4); }

// Writes one piano staff in 4/4 whose first bar holds the quarters A4, C5,
// G4 and F4, played by the built-in synthesiser.
inline bool EcritPianoQuatreNoires(const std::string &chemin)
{
    SDoc *doc = AlloueDocument();
    if (!doc)
        return false;
    PorteeHdl portee = NouvellePartition(doc) ? CreePortee(doc->partitionCourante, 0, 1, 1) : nullptr;
    bool ok = portee != nullptr;
    if (ok) {
        AppliqueHauteurParDefautPortee(portee);
        (*portee)->indexInstrument = CreeInstrument(doc->partitionCourante, 0, "piano", kSortieZels);
        AjouteNotes(portee, {{69, (uint32_t)kTicksNoire, 0},
                             {72, (uint32_t)kTicksNoire, 0},
                             {67, (uint32_t)kTicksNoire, 0},
                             {65, (uint32_t)kTicksNoire, 0}});
        ok = SauveDocumentNatifChemin(doc, chemin.c_str(), kVersionFormatPlusRecente, false);
    }
    LibereDocumentNatif(doc);
    return ok;
}

// The velocities of the notes of a saved score's first staff, in order.
inline std::vector<int> VelocitesSauvees(const std::string &chemin)
{
    std::vector<int> v;
    for (const EltPortee &e : ElementsSauves(chemin))
        if (e.hauteur >= 0)
            v.push_back(e.velocite);
    return v;
}

}  // namespace programme

