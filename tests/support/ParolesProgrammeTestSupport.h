// Scores with a lyrics line for the whole-program tests, and the in-place
// lyrics field read from the window.
#pragma once

#include "BreDocumentNatif.h"
#include "BreDocumentNatifPane.h"
#include "BreLignesTexte.h"
#include "LectureTestSupport.h"
#include "SINSTRUM.h"
#include "XvfbDisplay.h"

#include <algorithm>
#include <string>
#include <vector>

namespace programme {

// The first staff of `d` played by a piano, with `quarts` quarter notes
// climbing C to G and again, and its lyrics line shown or not.
inline PorteeHdl PorteeNotesParoles(DocumentLecture &d, int quarts, bool paroles = true)
{
    PorteeHdl p = d.Portee(0);
    (*p)->indexInstrument = CreeInstrument(d.partition, 0, "piano", kSortieZels);
    std::vector<ElementTest> notes;
    for (int i = 0; i < quarts; i++)
        notes.push_back({(int8_t)(60 + i % 5), kTicksNoire, 0});
    AjouteNotes(p, notes);
    if (paroles)
        MiseAJourParolesPortee(p, 0);
    return p;
}

// Three bars of four quarter notes on a staff whose lyrics line shows,
// saved at `chemin`.
inline bool EcritPartitionParoles(const std::string &chemin)
{
    DocumentLecture d(3, 1, 120);
    PorteeHdl p = PorteeNotesParoles(d, 12);
    return (*p)->ligneParolesPresente &&
           SauveDocumentNatifChemin(d.doc, chemin.c_str(), kVersionFormatPlusRecente, false);
}

// Pixels of the in-place lyrics field's colour between two rows.
inline int CouleurChampParoles(const ScreenImage &image, int haut, int bas)
{
    int n = 0;
    for (int y = std::max(0, haut); y < std::min(image.height, bas); y++)
        for (int x = 0; x < image.width; x++) {
            const uint8_t *c = image.At(x, y);
            n += c[0] == 255 && c[1] == 255 && c[2] == 153;
        }
    return n;
}

} // namespace programme
