// A mixer palette open over a score window of three staves: staves 0 and 1
// share a piano, staff 2 plays a flute.
#pragma once

#include "BrePalettes.h"
#include "Dialogs.h"
#include "FenetresDocumentTestSupport.h"
#include "MusiqueTestSupport.h"
#include "Portees.h"
#include "SIMAGES.h"
#include "SINSTRUM.h"
#include "QuickDraw.h"
#include "Windows.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

struct PaletteMixageTest : ::testing::Test {
    XvfbDisplay x;
    SDoc *doc = nullptr;
    PartitionHdl partition = nullptr;
    DescripteurPalette *p = nullptr;
    Handle imagesAvant = nullptr;

    // The palette drawn whole in its own port.
    void Dessine()
    {
        GrafPtr avant = qd.thePort;
        SetPortPalette(p);
        DrawDialog(p->dialogue);
        _SetPort(avant);
    }
    // A pixel of the palette's port, in its local coordinates.
    RGBColor Pixel(int16_t h, int16_t v)
    {
        GrafPtr avant = qd.thePort;
        SetPortPalette(p);
        RGBColor c;
        GetCPixel(h, v, &c);
        _SetPort(avant);
        return c;
    }
    // A point of the palette's port in global coordinates.
    Point Global(Point q)
    {
        GrafPtr avant = qd.thePort;
        SetPortPalette(p);
        LocalToGlobal(&q);
        _SetPort(avant);
        return q;
    }
    // The palette `id`, registered by `enregistre`, opened at `rect`.
    void Ouvre(void (*enregistre)(void), int16_t id, Rect rect)
    {
        // The installation's pictures, as the program has them: the
        // strips' icons and the compact knobs' frames.
        const char *binaire = getenv("BREVANO_BINARY_DIR");
        const std::string icones = std::string(binaire ? binaire : ".") + "/Icons/Common/";
        imagesAvant = InstalleTableImagesInterface(ChargeImagesDossier(icones.c_str(), nullptr, true, false));
        OuvreFenetresDocuments(x);
        InitWindows();
        PrepareMusique();
        CreeFenetrePartition(&doc, &partition, 4, 3);
        ASSERT_NE(doc, nullptr);
        _ShowWindow(GetDialogWindow(doc->dialogue));
        ASSERT_EQ(GetFrontDocument(), doc);
        const int16_t piano = CreeInstrument(partition, 0, "Piano", kSortieZels);
        const int16_t flute = CreeInstrument(partition, 5600, "Flute", kSortieZels);
        (*GetPortee(partition, 0))->indexInstrument = piano;
        (*GetPortee(partition, 1))->indexInstrument = piano;
        (*GetPortee(partition, 2))->indexInstrument = flute;
        enregistre();
        p = GetPaletteParId(id);
        ASSERT_NE(p, nullptr);
        p->rectFenetre = rect;
        SetPalettesActivesDemarrage(1);
        OuvrePalette(p, 0, 0, 0);
        ASSERT_NE(p->dialogue, nullptr);
    }
    void TearDown() override
    {
        if (p && p->dialogue)
            FermePalette(p, 1);
        if (doc)
            FermeFenetreDocument(doc);
        LibereTableImages(InstalleTableImagesInterface(imagesAvant));
    }
};
