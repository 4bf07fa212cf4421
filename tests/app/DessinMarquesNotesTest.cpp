// Note mark shapes: hidden marks by view, the dot's radius and the trill's
// wave count.
#include "DessinMarquesNotes.h"

#include "AttributsElement.h"
#include "ModeleTestSupport.h"
#include "MusiqueTestSupport.h"
#include "QuickDraw.h"
#include "ReglagesGraphiques.h"
#include "SDESSIN.h"
#include "SRESOLUT.h"

#include <gtest/gtest.h>

#include <cstring>

TEST(MarquesNotes, HiddenMarksShowInTheNormalViewAndOnRequestInPageView)
{
    SDoc *doc = AlloueDocument();
    PartitionHdl partition = PartitionDocumentQuatreQuatre(doc, 1, 1);
    struct Cas {
        uint32_t mode;
        uint8_t option;
        // Mode 0 shows hidden marks even with the option at 0, mode 1 follows the option, and
        // modes 2 and 3 hide them even with the option at 1.
        bool montre;
    } cas[] = {{0, 0, true}, {1, 0, false}, {1, 1, true}, {2, 1, false}, {3, 1, false}};
    for (const Cas &c : cas) {
        (*partition)->modeAffichage = c.mode;
        doc->optionAffichage = c.option;
        // The option is cast to int because a uint8_t would be streamed as a character.
        EXPECT_EQ((bool)AfficheMarquesCachees(partition), c.montre) << c.mode << " " << (int)c.option;
    }
    (*partition)->modeAffichage = 0;
    DetachePartitionDocument(doc, partition);
    DisposePtrMem((Ptr)doc);
}

TEST(MarquesNotes, DotRadiusFollowsGlyphSizeAndResolutionButNeverVanishes)
{
    // Resolution and graphic settings are global, so both are put back at the end; EXPECT does not
    // return early, so a mismatch still reaches the restore.
    const int16_t avant = GetResolution();
    const ReglagesGraphiques reglages = ReglagesGraphiquesCourants;
    InitReglagesGraphiques(&ReglagesGraphiquesCourants);
    SetResolution(72);
    // The radius scales with size and resolution: 1.25 * 10 / 72 gives 0.17, and 1.25 * 300 / 72
    // gives 5.2.
    EXPECT_EQ(RayonPointMarque(72), 1);  // 1.25
    EXPECT_EQ(RayonPointMarque(10), 1);  // 0.17, raised
    SetResolution(300);
    EXPECT_EQ(RayonPointMarque(72), 5);  // 5.2
    SetResolution(avant);
    ReglagesGraphiquesCourants = reglages;
}

TEST(MarquesNotes, TrillWavesFollowTheAttachmentLength)
{
    PrepareMusique();
    GrafPtr port = CreeOffscreenProfondeur(200, 60, 32);
    GrafPtr avant;
    GetPort(&avant);
    _SetPort(port);
    TextFontMusique();
    EXPECT_EQ(DessineTrilleMarque(0, nullptr, 10, 40), 1);
    AttributsElement a;
    memset(&a, 0, sizeof a);
    // Zeroed attributes give no wave, unlike null ones, which give one.
    EXPECT_EQ(DessineTrilleMarque(105, &a, 10, 40), 0);
    a.parametresTrille[0] = 3;
    EXPECT_EQ(DessineTrilleMarque(0, &a, 10, 40), 3);
    // The earlier port becomes current again before the offscreen one is released, so the current
    // port never dangles.
    _SetPort(avant);
    LibereOffscreen(&port);
}
