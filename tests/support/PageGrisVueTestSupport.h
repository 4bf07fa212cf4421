// A document's first page in grey, as the 72-dpi screen's page view draws
// it and as the graphic export writes it at a resolution: what the page
// text and staff name tests measure.
#pragma once

#include "BreExportGraphique.h"
#include "DessinTestSupport.h"
#include "PageGrisTestSupport.h"
#include "PngArtifacts.h"
#include "SMISEPAG.h"
#include "SVUEPAGE.h"
#include "SoundCapture.h"
#include "TestSupport.h"
#include "VuesDocument.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace page_gris {

// The page view at the page format's own scale, drawn into an offscreen
// of `largeur` x `hauteur` and written as the artifact `artefact`.
inline Gris EcranVuePage(SDoc *doc, int largeur, int hauteur, const char *artefact)
{
    Offscreen32 o(largeur, hauteur);
    GetReglagesPartitionDocument(doc, kReglagesPrincipal)->echelle = 1.0f;
    InvalideMiseEnPageDocument(doc);
    doc->offscreenDocument = o.port;
    if (GetModeAffichage(doc->partitionCourante) != kVuePage)
        TraiteMenuVues(doc, kItemVuePage);
    EXPECT_EQ(GetModeAffichage(doc->partitionCourante), (uint32_t)kVuePage);
    const Rect tout = {0, 0, (int16_t)hauteur, (int16_t)largeur};
    DessineVuePageDansPort(doc, o.port, &tout);
    WritePortArtifact(artefact, o.port, largeur, hauteur);
    Gris g = GrisPort(o.port, largeur, hauteur);
    doc->offscreenDocument = nullptr;
    return g;
}

// Page 1 exported into `dossier` as a PNG of an A4 page at `dpi`, kept as
// the artifact "<artefact>.png".
inline Gris PngPageA4Artefact(SDoc *doc, const std::string &dossier, int dpi, const std::string &artefact)
{
    std::string base = dossier + "/" + artefact;
    EXPECT_TRUE(DoExportGraphiqueCustom(doc, kExportPNG, 2100, 2970, (int16_t)dpi, &base[0], 1, 1, 0, 1));
    const std::string png = base + "-1.png", ppm = base + ".ppm";
    EXPECT_EQ(RunCommand({"convert", png, "-background", "white", "-flatten", "-depth", "8", ppm}), 0);
    const char *bin = getenv("BREVANO_BINARY_DIR");
    RunCommand({"cp", png, std::string(bin ? bin : ".") + "/test-artifacts/" + artefact + ".png"});
    const std::vector<unsigned char> o = ReadFileBytes(ppm);
    return GrisPpm(std::string(reinterpret_cast<const char *>(o.data()), o.size()));
}

// The same, kept as the artifact "<artefact><dpi>.png".
inline Gris PngPageA4(SDoc *doc, const std::string &dossier, int dpi, const std::string &artefact)
{
    return PngPageA4Artefact(doc, dossier, dpi, artefact + std::to_string(dpi));
}

// A staff of a page: the rows of its five lines (each the first row of
// its run) and its left and right ends, the n-th such staff from the top.
struct Portee5 {
    std::vector<int> lignes;
    int gauche = 0, droite = 0;
    double espace = 0;
};

inline std::vector<Portee5> PorteesPage(const Gris &g)
{
    std::vector<int> debuts;
    for (int y = 0, avant = -2; y < g.hauteur; y++) {
        int run = 0, plus = 0;
        for (int x = 0; x < g.largeur; x++) {
            run = g.Noir(x, y) ? run + 1 : 0;
            plus = std::max(plus, run);
        }
        if (plus >= g.largeur / 5) {
            if (y > avant + 1)
                debuts.push_back(y);
            avant = y;
        }
    }
    std::vector<Portee5> r;
    for (size_t i = 0; i + 5 <= debuts.size();) {
        const int ecart = debuts[i + 1] - debuts[i];
        bool regulier = ecart > 2;
        for (size_t k = 1; k < 4 && regulier; k++)
            regulier = std::abs(debuts[i + k + 1] - debuts[i + k] - ecart) <= 1;
        if (!regulier) {
            i++;
            continue;
        }
        Portee5 p;
        p.lignes.assign(debuts.begin() + i, debuts.begin() + i + 5);
        p.espace = (p.lignes[4] - p.lignes[0]) / 4.0;
        // Its ends: the longest inked run of its top line.
        const int y = p.lignes[0];
        for (int x = 0, debut = 0; x <= g.largeur; x++) {
            const bool noir = x < g.largeur && (g.Noir(x, y) || g.Noir(x, y + 1));
            if (noir)
                continue;
            if (x - debut > p.droite - p.gauche)
                p.gauche = debut, p.droite = x - 1;
            debut = x + 1;
        }
        r.push_back(p);
        i += 5;
    }
    return r;
}

} // namespace page_gris
