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
    return GrisPpm(std::string(o.begin(), o.end()));
}

// The same, kept as the artifact "<artefact><dpi>.png".
inline Gris PngPageA4(SDoc *doc, const std::string &dossier, int dpi, const std::string &artefact)
{
    return PngPageA4Artefact(doc, dossier, dpi, artefact + std::to_string(dpi));
}

} // namespace page_gris
