// The phrase slurs of MuseScore 3's demo Reunion, converted by mscore3 to
// MusicXML and opened as File > Open opens it, on the page File > Export
// writes: the upper voice's slurs, which the file places above, arch over
// its stems as MuseScore draws them, whole, though they rise above the
// staff's band.
#include "DemosMuseScoreTestSupport.h"
#include "MusiqueTestSupport.h"
#include "OuvreSauveTestSupport.h"
#include "PageEncreTestSupport.h"

#include "BREPOBJ.h"
#include "BreDialogue.h"
#include "BreDocumentNatif.h"
#include "BreDocumentNatifPane.h"
#include "BreExportGraphique.h"
#include "BreOuvreSauve.h"
#include "FontRegistry.h"
#include "FontTestSupport.h"
#include "Preferences.h"
#include "SMISEPAG.h"
#include "SVUEPAGE.h"
#include "VuesDocument.h"

#include <gtest/gtest.h>

#include <stdio.h>

#include <algorithm>
#include <cmath>

#include <string>
#include <vector>

namespace phrases_demos_test {

namespace {

using page_encre::Lignes;
using page_encre::Page;

class PhrasesDemos : public AvecDocuments {
  protected:
    void SetUp() override
    {
        AvecDocuments::SetUp();
        PrepareMusique();
        UsePrivateFontConfig();
        TeloGetFontList();
        if (demos_muse_score_test_support::SourceDemo("Reunion").empty() ||
            !demos_muse_score_test_support::MuseScoreInstalle())
            GTEST_SKIP() << "MuseScore 3 and its demos are not installed";
    }
    void TearDown() override
    {
        if (doc) {
            OublieEtatVuePage(doc);
            LibereMiseEnPage(doc->partitionCourante);
            LibereDocumentNatif(doc);
        }
        doc = nullptr;
        AvecDocuments::TearDown();
    }
    // The first page of a file opened as File > Open opens it, exported as
    // PNG at 200 dpi on the score's paper.
    Page PremierePage(const std::string &chemin, const std::string &nom)
    {
        doc = AlloueDocument();
        if (!doc || OuvreDocumentParType(doc, chemin.c_str(), -1, false, kTypeDetecte, 0, true, true) != 1)
            return Page();
        TraiteMenuVues(doc, kItemVuePage);
        const Rect &papier = doc->natif.rectPage;
        char png[600];
        snprintf(png, sizeof png, "%s", TestPath(nom + ".png").c_str());
        if (!DoExportGraphiqueCustom(doc, kExportPNG, PointsVersDixiemesExport(papier.right - papier.left),
                                     PointsVersDixiemesExport(papier.bottom - papier.top), 200, png, 1, 1, 0, 0))
            return Page();
        // One page exported alone keeps the name; several get numbers.
        const std::string premiere = TestPath(nom + "-1.png");
        return page_encre::LitPagePng(Existe(premiere.c_str()) ? premiere : std::string(png));
    }
    SDoc *doc = nullptr;
};

} // namespace

// The longest run of dark pixels along a row of [x0, x1) x [y0, y1): a
// slur near its apex runs flat for spaces, where stems are a pixel or two
// wide and letters a fraction of a space.
int TraitHorizontal(const Page &p, int x0, int x1, int y0, int y1)
{
    int plusLong = 0;
    for (int y = y0; y < y1; y++)
        for (int x = x0, run = 0; x < x1; x++) {
            run = p.Sombre(x, y) ? run + 1 : 0;
            plusLong = std::max(plusLong, run);
        }
    return plusLong;
}

// Bars 2 to 5 of the first system: the phrases A4-G4 over bars 2 and 3,
// A4-C5 in bar 4 and D4-G4 in bar 5, each above the treble staff, over its
// stems (up to 7 spaces above the top line), where nothing else is drawn.
TEST_F(PhrasesDemos, ReunionUpperVoiceSlursArchOverTheStaff)
{
    const Page p = PremierePage(demos_muse_score_test_support::DemoConvertie("Reunion", "musicxml"), "reunion");
    ASSERT_GT(p.largeur, 0);
    const std::vector<Lignes> portees = page_encre::Portees(p);
    ASSERT_GE(portees.size(), 2u);
    const Lignes &l = portees[0];
    const std::vector<int> barres = page_encre::Barres(p, l);
    ASSERT_GE(barres.size(), 5u) << "the first system's bar lines";
    const int sp = (int)std::lround(l.sp);
    const int haut = (int)std::lround(l.y[0] - 7 * l.sp), bas = (int)std::lround(l.y[0] - 0.5f * l.sp);
    // The middle of each phrase: bar 2's end, bar 4's first half, bar 5's
    // first half.
    const struct {
        int x0, x1;
    } phrases[] = {
        {barres[1] - 2 * sp, barres[1] + 2 * sp},
        {barres[2] + sp, (barres[2] + barres[3]) / 2},
        {barres[3] + sp, (barres[3] + barres[4]) / 2},
    };
    for (const auto &ph : phrases) {
        SCOPED_TRACE(ph.x0);
        EXPECT_GE(TraitHorizontal(p, ph.x0, ph.x1, haut, bas), (int)(1.5 * l.sp)) << "no slur above the staff";
    }
}

}  // namespace phrases_demos_test
