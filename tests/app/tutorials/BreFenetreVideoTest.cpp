// The video tutorial window's list as its filters build it (what shows and
// what the title counts), the tutorial title cut for the window, the
// position slider's thumb, and a tutorial row's texts while the program is
// behind another.
#include "BreFenetreVideo.h"
#include "BreVideoCatalogue.h"

#include "BreDossiers.h"
#include "BreEvenements.h"
#include "BreLangue.h"
#include "DialoguesApplicationTestSupport.h"
#include "FontTestSupport.h"
#include "KitAnglaisTestSupport.h"
#include "PngArtifacts.h"
#include "QuickDraw.h"

#include "TutorielTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <string>
#include <vector>

namespace bre_fenetre_video_test {

namespace {

struct Liste : AvecKitAnglais {
    void SetUp() override
    {
        AvecKitAnglais::SetUp();
        gVideoMultiLangue = gVideoSeulementNonVus = 0;
        // English: section "Seen" (both tutorials seen), section "New";
        // French: one section.
        ConstruitCatalogueVideo("$LANGUE:GB$SECTION:Seen$$:a|10|0|R|Alpha$$:b|20|0|R|Beta$"
                                "$SECTION:New$$:c|40|0|R|Gamma$"
                                "$LANGUE:FR$SECTION:Vus$$:d|70|0|R|Delta$$FIN:");
        // Entries are numbered in catalogue order, headers included: 0 English, 1 "Seen", 2 Alpha,
        // 3 Beta, 4 "New", 5 Gamma, 6 French, 7 "Vus", 8 Delta. The row lists below use these
        // numbers.
        EntreeVideo(2)->vu = EntreeVideo(3)->vu = 1;
        // With each header open, a row missing from the list is the work of a filter or of a
        // header the test closes itself.
        for (int32_t i = 0; i < NombreEntreesVideo(); i++)
            EntreeVideo(i)->ouvert = 1;
    }
    void TearDown() override { LibereCatalogueVideo(); }
    // Rebuilds the list first, so changes to the filters or headers since the last call count. The
    // buffer's 64 places exceed the nine entries, and it is then cut to the number returned.
    std::vector<int32_t> Lignes()
    {
        ConstruitListeVideo(nullptr);
        std::vector<int32_t> l(64);
        l.resize((size_t)GetLignesListeVideo(l.data(), (int32_t)l.size()));
        return l;
    }
};

} // namespace

TEST_F(Liste, FiltersHideRowsButTheTitleCountsEveryTutorialOfTheShownLanguages)
{
    // Hiding seen tutorials drops rows 1 to 3, the "Seen" header going with its two tutorials, yet
    // the totals stay at 3 and 10 + 20 + 40 = 70 minutes. Showing other languages adds Delta: 4
    // and 140.
    const struct {
        uint8_t multi, nonVus;
        std::vector<int32_t> lignes;
        int32_t nombre, minutes;
    } cas[] = {
        {0, 0, {0, 1, 2, 3, 4, 5}, 3, 70},
        {0, 1, {0, 4, 5}, 3, 70},
        {1, 0, {0, 1, 2, 3, 4, 5, 6, 7, 8}, 4, 140},
        {1, 1, {0, 4, 5, 6, 7, 8}, 4, 140},
    };
    for (const auto &c : cas) {
        gVideoMultiLangue = c.multi;
        gVideoSeulementNonVus = c.nonVus;
        EXPECT_EQ(Lignes(), c.lignes) << (int)c.multi << (int)c.nonVus;
        int32_t nombre = 0, minutes = 0;
        GetTotauxListeVideo(&nombre, &minutes);
        EXPECT_EQ(nombre, c.nombre);
        EXPECT_EQ(minutes, c.minutes);
    }
}

TEST_F(Liste, AClosedHeaderHidesWhatItHolds)
{
    EntreeVideo(1)->ouvert = 0;
    EXPECT_EQ(Lignes(), (std::vector<int32_t>{0, 1, 4, 5})) << "a closed section keeps its own row";
    // "New" is itself still open, but its rows go too, because the language above it is closed.
    EntreeVideo(0)->ouvert = 0;
    EXPECT_EQ(Lignes(), (std::vector<int32_t>{0})) << "a closed language hides its sections";
    int32_t nombre = 0;
    // The total ignores closed headers as it ignores the filter. Null is accepted for a total the
    // caller does not want.
    GetTotauxListeVideo(&nombre, nullptr);
    EXPECT_EQ(nombre, 3);
}

TEST(FenetreVideo, ALongTitleIsCutAfterEightyCharacters)
{
    char sortie[128];
    const std::string cent(100, 'x');
    TitreFenetreTutorielVideo(cent.c_str(), sortie, sizeof sortie);
    EXPECT_EQ(std::string(sortie), std::string(80, 'x') + "...");
    // Exactly 80 characters is the longest title left whole; the dots come from the 81st on.
    TitreFenetreTutorielVideo(std::string(80, 'y').c_str(), sortie, sizeof sortie);
    EXPECT_EQ(std::string(sortie), std::string(80, 'y'));
}

TEST(FenetreVideo, TheSliderThumbKeepsAUsableWidth)
{
    int32_t pouce = 0;
    double pas = 0;
    // An even share would be 300 / 40 = 7.5, too thin to grab, so the thumb is held at 33 and the
    // step shrinks to 6.7. The last frame starts at 261 and ends at 294. With 5 frames the share,
    // 60, is wide enough to serve as both thumb and step.
    PasCurseurPositionVideo(300, 40, &pouce, &pas);
    EXPECT_EQ(pouce, 33);
    EXPECT_NEAR(pas, 6.7, 1e-9);
    EXPECT_LE((int32_t)(39 * pas) + pouce, 300 + 1) << "the last frame's thumb stays in the track";
    PasCurseurPositionVideo(300, 5, &pouce, &pas);
    EXPECT_EQ(pouce, 60);
    EXPECT_NEAR(pas, 60, 1e-9);
}

namespace {

struct DessinVideo : DialoguesApplication {
    void SetUp() override
    {
        DialoguesApplication::SetUp();
        ASSERT_TRUE(OuvreKitAnglaisInstalle());
        ASSERT_NO_FATAL_FAILURE(tutoriel_test::InitDossiersInstallation());
        char video[4096];
        ASSERT_TRUE(GetCheminDossier(kDosVideo, video, sizeof video));
        // Written before the window is opened, and giving three entries: language, section and
        // tutorial. The tutorial is therefore the third row.
        std::ofstream(std::string(video) + kFichierIndexVideo)
            << "$LANGUE:GB$SECTION:Basics$$:intro|12|2|A-1|The first steps of a long tutorial title$$FIN:";
    }
    void TearDown() override
    {
        // A test may leave the program suspended, which is shared state, so it is brought back to
        // the front before the window closes.
        Devant(true);
        FermeFenetreVideo();
        DialoguesApplication::TearDown();
    }
    static void Devant(bool devant)
    {
        EventRecord e = {};
        e.what = osEvt;
        // The high byte 1 marks a suspend or resume event, and bit 0 tells them apart: set for
        // resume, clear for suspend.
        e.message = 1u << 24 | (devant ? 1u : 0u);
        TraiteSuspendResume(&e);
    }
    // The tutorial row's dark and grey pixels (a row of 48 pixels under
    // the language's and the section's).
    void Encre(DialogPtr d, int *sombres, int *gris, const char *capture)
    {
        *sombres = *gris = 0;
        PumpUntil([] { return true; });
        ScreenImage image;
        ASSERT_TRUE(CaptureWindow(MainWindowId(), image));
        WritePngArtifact(capture, image.width, image.height, image.rgb);
        GrafPtr avant;
        GetPort(&avant);
        _SetPort(GetDialogPort(d));
        Rect zone;
        GetRectItem(d, kItemZoneVideo, &zone);
        // Two rows of 48 put the tutorial 96 below the top of the list. The conversion to global
        // coordinates works on the current port, so the dialog's is set around it.
        Point a = {(int16_t)(zone.top + 2 * 48), zone.left};
        LocalToGlobal(&a);
        _SetPort(avant);
        for (int v = 4; v < 44; v++)
            for (int h = 24; h < 600; h++) {
                const uint8_t *c = image.At(a.h + h, a.v + v);
                // Dark means the strongest channel is under 90; grey means nearly equal channels
                // between 150 and 215. No pixel can be both, and a white background is neither.
                const int m = std::max({c[0], c[1], c[2]}), n = std::min({c[0], c[1], c[2]});
                *sombres += m < 90;
                *gris += m - n < 12 && n > 150 && m < 215;
            }
    }
};

} // namespace

TEST_F(DessinVideo, ATutorialRowsTextsTakeTheInactiveColourWhileTheProgramIsBehind)
{
    UsePrivateFontConfig();
    TeloGetFontList();
    OuvreFenetreVideo();
    ASSERT_NE(GetFenetreVideo(), nullptr);
    DialogPtr d = GetDialogFromWindow(GetFenetreVideo());
    // The tutorial's row is listed only while its headers are open, so they are opened before the
    // list is rebuilt and drawn.
    for (int32_t i = 0; i < NombreEntreesVideo(); i++)
        EntreeVideo(i)->ouvert = 1;
    ConstruitListeVideo(d);
    RedessineFenetreVideo();
    int sombres = 0, gris = 0;
    ASSERT_NO_FATAL_FAILURE(Encre(d, &sombres, &gris, "video-row-front.png"));
    EXPECT_GT(sombres, 150) << "the row's texts in the list's ink";

    Devant(false);
    ASSERT_FALSE(EstApplicationDevant());
    RedessineFenetreVideo();
    int sombresDerriere = 0, grisDerriere = 0;
    ASSERT_NO_FATAL_FAILURE(Encre(d, &sombresDerriere, &grisDerriere, "video-row-behind.png"));
    // A tenth leaves room for a few stray dark pixels: 400 in front allows up to 39 behind.
    EXPECT_LT(sombresDerriere, sombres / 10) << "no text in ink behind another program";
    // The count in front is the baseline, since smoothed letter edges can already pass as grey
    // there.
    EXPECT_GT(grisDerriere, gris + 100) << "the texts in the inactive grey";
}

}  // namespace bre_fenetre_video_test
