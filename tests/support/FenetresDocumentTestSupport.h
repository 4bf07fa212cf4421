// Real score windows in a test: the test's own display with the main
// window in front, and the language kit whose templates the windows are
// made from.
#pragma once

#include "BreDocument.h"
#include "BreEvenements.h"
#include "BREPOBJ.h"
#include "Dialogs.h"
#include "Events.h"
#include "MetriquesPortee.h"
#include "ModeleTestSupport.h"
#include "QuickDraw.h"
#include "Rasteriser.h"
#include "SCONTENU.h"
#include "MainWindowTestSupport.h"
#include "Resources.h"
#include "XvfbDisplay.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

inline void OuvreFenetresDocuments(XvfbDisplay &x, int largeur = 1024, int hauteur = 768)
{
    ASSERT_TRUE(x.Start(largeur, hauteur));
    OpenFocusedMainWindow();
    InitDialogs(nullptr);
    const char *bin = getenv("BREVANO_BINARY_DIR");
    ASSERT_GT(OpenResFile((std::string(bin ? bin : ".") + "/Rsrc/Tivane.rsr").c_str()), 0);
}

// A shown score window holding a fresh score of `mesures` 4/4 bars on
// `portees` staves of their kind's height.
inline void CreeFenetrePartition(SDoc **doc, PartitionHdl *partition, int16_t mesures, int16_t portees)
{
    *doc = CreeFenetreDocument(0);
    ASSERT_NE(*doc, nullptr);
    if ((*doc)->partitionCourante)
        DetachePartitionDocument(*doc, (*doc)->partitionCourante);
    *partition = PartitionDocumentQuatreQuatre(*doc, mesures, portees);
    for (int16_t k = 0; k < portees; k++)
        AppliqueHauteurParDefautPortee((**partition)->portees[k]);
}

// Redraws the window and handles the update and activate events that
// brings.
inline void DessineFenetrePartition(SDoc *doc)
{
    RedessineFenetre(doc, 15);
    PumpUntil([&] {
        EventRecord e;
        while (GetNextEvent(updateMask | activMask, &e, 0)) {
            int16_t item = 0;
            Boolean fin = false;
            TraiteEvenement(&e, &item, &fin);
        }
        return true;
    });
}

// A point of the document's window in global coordinates, which are those
// of the X window.
inline Point PointGlobalDocument(SDoc *doc, Point p)
{
    GrafPtr avant = qd.thePort;
    SetPortDocument(doc);
    LocalToGlobal(&p);
    _SetPort(avant);
    return p;
}

// The pixels of the document's window inside r whose colour `compte`
// accepts; the current port is kept.
template <typename F> int ComptePixelsDocument(SDoc *doc, const Rect &r, F compte)
{
    GrafPtr avant = qd.thePort;
    SetPortDocument(doc);
    int n = 0;
    for (int16_t y = r.top; y < r.bottom; y++)
        for (int16_t x = r.left; x < r.right; x++) {
            RGBColor c;
            GetCPixel(x, y, &c);
            n += compte(c) ? 1 : 0;
        }
    _SetPort(avant);
    return n;
}
