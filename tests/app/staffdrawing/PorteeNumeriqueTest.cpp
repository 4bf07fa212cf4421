// The audio track staff: its installer's format and defaults, the pitch
// refusal, and the rate and size menu.
#include "ConfigNumerique.h"
#include "BreMenuDiagrammes.h"
#include "ElementsTestSupport.h"
#include "Accessors.h"
#include "MenuItems.h"
#include "Menus.h"
#include "PorteeNumerique.h"
#include "KitAnglaisTestSupport.h"

#include <gtest/gtest.h>

#include <cstring>

namespace portee_numerique_test {

namespace {

// A score of one 4/4 bar with one audio track staff. The constructor writes the process-wide
// settings before it creates the staff, because the installer reads its default format from them
// while NouvellePortee runs; the destructor disposes the score, and the staff goes with it.
struct Piste {
    PartitionHdl partition;
    PorteeHdl portee;
    explicit Piste(uint32_t defaut)
    {
        gConfigNumerique.SampleRate = defaut;
        gConfigNumerique.NbBits = 16;
        partition = PartitionAvecMesures({{4, 4}});
        portee = NouvellePortee(partition, kPortePisteAudio);
    }
    ~Piste() { DisposePartition(partition); }
};

} // namespace

TEST(PorteeNumerique, DefaultRateIsRaisedTo44100)
{
    // The default rate is 16.16 fixed point with the hertz in the upper half: 0x5622 is 22050 and
    // is raised to 44100, while 0xBB80 is 48000, above the floor, and stays as it is.
    struct {
        uint32_t defaut, hz;
    } cas[] = {{0x56220000u, 44100}, {0xBB800000u, 48000}, {0x2B110000u, 44100}};
    for (auto &c : cas) {
        Piste f(c.defaut);
        EXPECT_EQ(GetFrequencePiste(f.portee), c.hz) << std::hex << c.defaut;
        const Portee *p = *f.portee;
        EXPECT_EQ(p->bitsPiste, 16);
        EXPECT_EQ(p->indexInstrument, -2);
        EXPECT_EQ(p->NiveauControles, 1);
        EXPECT_EQ(p->niveaux[0], 64);
        EXPECT_EQ(p->niveaux[1], 127);
        EXPECT_NE(p->fluxPiste, 0) << "the track gets its sample stream";
        EXPECT_EQ(p->affichagePiste[0], 1);
        EXPECT_EQ(p->affichagePiste[3], 1);
    }
}

TEST(PorteeNumerique, ExplicitFormatAndNoPitch)
{
    Piste f(0x56220000u);
    // The 44100 floor applies to the default alone: a format passed explicitly is taken as given,
    // here 0x2B11, or 11025 Hz, with 8 bits.
    InstalleTypePorteeNumerique(f.portee, 0x2B110000u, 8);
    EXPECT_EQ(GetFrequencePiste(f.portee), 11025u);
    EXPECT_EQ((*f.portee)->bitsPiste, 8);
    EltPortee e = {};
    // Whatever the point, the pitch routine answers -2, which differs from the -1 that stands for
    // a rest on the other staff kinds.
    EXPECT_EQ((*f.portee)->procs.SetHauteurDepuisPoint(f.portee, PointLayout(10, 10), 0, &e, 0), -2);
    EXPECT_EQ((*f.portee)->procs.GetYNote(f.portee, 0, 0, &e, nullptr), 0);
    EXPECT_EQ((*f.portee)->procs.GetRectObjet, nullptr);
}

TEST(PorteeNumerique, MenuListsEveryRateAndSizeWithTheHighestGreyed)
{
    ASSERT_TRUE(OuvreKitAnglaisInstalle());
    Piste f(0xAC440000u);
    MenuHandle menu = NewMenu(300, "Track");
    AjouteItemsMenuNumerique(f.portee, (Handle)menu);
    // The twenty shared lyrics and second-line items and the diagram items
    // come first.
    const int16_t k = 20 + kNbItemsMenuDiagramme;
    // Ten items follow the shared ones: rates at 1 to 5, the separator at 6, sizes at 7 to 10. A
    // wrong count stops the test here, since each later check indexes from k.
    ASSERT_EQ(CountMItems(menu), k + 10);
    char texte[256];
    GetItem(menu, k + 1, texte);
    EXPECT_STREQ(texte, "11025 Hz");
    GetItem(menu, k + 9, texte);
    EXPECT_STREQ(texte, "24 bits");
    for (int16_t i = 1; i <= 10; i++) {
        const bool grise = i == 4 || i == 5 || i == 6 || i == 9 || i == 10;
        EXPECT_EQ(IsMenuItemEnabled(menu, (int16_t)(k + i)), !grise) << i;
        int16_t marque = 0;
        GetItemMark(menu, (int16_t)(k + i), &marque);
        EXPECT_EQ(marque != 0, i == 3 || i == 8) << i << ": 44100 Hz and 16 bits are checked";
    }
    DisposeMenu(menu);

    // Choosing a rate or a size changes the track's format.
    EXPECT_FALSE(ExecuteItemMenuNumerique(f.portee, k + 2));
    EXPECT_EQ(GetFrequencePiste(f.portee), 22050u);
    EXPECT_FALSE(ExecuteItemMenuNumerique(f.portee, k + 7));
    EXPECT_EQ((*f.portee)->bitsPiste, 8);
    EXPECT_FALSE(ExecuteItemMenuNumerique(f.portee, k + 6)); // the separator
    EXPECT_EQ(GetFrequencePiste(f.portee), 22050u);
    EXPECT_EQ((*f.portee)->bitsPiste, 8);
}

TEST(PorteeNumerique, InstallingAgainKeepsTheTrack)
{
    Piste f(0xAC440000u);
    InstalleTypePorteeNumerique(f.portee, 0x2B110000u, 8);
    (*f.portee)->niveaux[0] = 30;
    // This installer takes no format. Falling back to the defaults would show as 44100 Hz and a
    // level of 64 instead of 11025 and 30.
    InstalleTypePortee(f.portee, kPortePisteAudio);
    EXPECT_EQ(GetFrequencePiste(f.portee), 11025u);
    EXPECT_EQ((*f.portee)->niveaux[0], 30);
    EXPECT_EQ((*f.portee)->procs.SetHauteurDepuisPoint, SetHauteurDepuisPointNumerique);
}

TEST(PorteeNumerique, DisposingTheStaffReleasesItsStream)
{
    gConfigNumerique.SampleRate = 0xAC440000u;
    gConfigNumerique.NbBits = 16;
    // The first round makes the process-wide tables (the stream table
    // among them); the second must give back all it takes.
    int32_t avant = 0;
    for (int tour = 0; tour < 2; tour++) {
        // Overwritten on each round, so the final comparison uses the count taken just before the
        // second score was made.
        avant = NbHandlesUtilises();
        PartitionHdl partition = PartitionAvecMesures({{4, 4}});
        PorteeHdl portee = NouvellePortee(partition, kPortePisteAudio);
        // Without a stream the handle count would balance and prove nothing about its release.
        ASSERT_NE((*portee)->fluxPiste, 0);
        DisposePartition(partition);
    }
    EXPECT_EQ(NbHandlesUtilises(), avant);
}

}  // namespace portee_numerique_test
