// What the whole-program tests read back from a score the program saved:
// the elements of its first staff, through the library's own reader.
#pragma once

#include "BREPOBJ.h"
#include "BreDocumentNatif.h"
#include "Portees.h"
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

} // namespace programme
