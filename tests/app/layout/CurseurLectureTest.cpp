// The play-position marker put at a time the user steps to: drawn at that
// time's x, the one drawn before taken off, the view brought to a time off
// the window, and a playback started afterwards taking it off where it
// stands.
#include "CurseurLecture.h"

#include "ArithmetiqueMesures.h"
#include "BrePlayKit.h"
#include "DessinTestSupport.h"
#include "SPOSITIO.h"
#include "SVUEPAGESuivi.h"
#include "VueDocumentTestSupport.h"

#include <gtest/gtest.h>

#include <vector>

namespace curseur_lecture_test {

namespace {

enum : uint32_t { kMesure = 161280, kNoire = 40320, kInverse = 765 };

int32_t gTempsJoue = -1;
int32_t TempsJoue(void) { return gTempsJoue; }

// A normal-view pane of 40 bars drawn into a 400 x 200 offscreen, with
// nothing playing.
struct PaneMarqueur {
    PaneTest f{1, 40, LongRect{0, 400, 0, 200}};
    Offscreen32 o{400, 200};
    SDoc *documentAvant = DocumentPane(gLecteur.document);
    PaneMarqueur()
    {
        Prefs.MontrePosMusique = 1;
        Prefs.LargeurCurseur = 2;
        Prefs.CentrePosMusique = 0;
        f.doc->offscreenDocument = o.port;
        gLecteur.document = nullptr;
        OublieCurseurLecture(f.doc);
        _SetPort(o.port);
    }
    ~PaneMarqueur()
    {
        OublieCurseurLecture(f.doc);
        gLecteur.document = documentAvant;
        gLecteur.enLecture = 0;
        SetProcTempsLecture(nullptr);
        f.doc->offscreenDocument = nullptr;
    }
    std::vector<uint32_t> Image() const
    {
        std::vector<uint32_t> v;
        for (int y = 0; y < 200; y++)
            for (int x = 0; x < 400; x++)
                v.push_back(Encre(o.port, x, y));
        return v;
    }
    // Columns x and x + 1 inverted, x + 2 not, at mid height.
    bool MarqueurA(int32_t x) const
    {
        return Encre(o.port, x, 100) == kInverse && Encre(o.port, x + 1, 100) == kInverse &&
               Encre(o.port, x + 2, 100) != kInverse;
    }
};

} // namespace

TEST(PlaceCurseurLecture, OneMarkerAtTheTimeSteppedTo)
{
    PaneMarqueur p;
    const auto vide = p.Image();
    const uint32_t t1 = kNoire, t2 = 3 * kNoire; // the first bar's second and last beats
    const int32_t x1 = GetXTempsFenetreNormale(p.f.doc, t1), x2 = GetXTempsFenetreNormale(p.f.doc, t2);
    ASSERT_GT(x1, 10);
    ASSERT_LT(x2, 280) << "left of the point where the view turns the page";

    for (int16_t mode : {0, 1}) {
        PlaceCurseurLecture(p.f.doc, mode, (int32_t)t1);
        EXPECT_TRUE(p.MarqueurA(x1)) << "mode " << mode;
        EXPECT_EQ(GetValeurAscenseurH(p.f.doc), 0) << "the time is in view: no scroll";
        PlaceCurseurLecture(p.f.doc, mode, (int32_t)t2);
        EXPECT_TRUE(p.MarqueurA(x2));
        EXPECT_EQ(Encre(p.o.port, x1, 100), vide[100 * 400 + x1]) << "the first marker is gone";
        EXPECT_EQ(GetTempsJoueFige(p.f.doc), 0u) << "the time is not pinned";
        EffaceCurseurLecturePane(p.f.doc);
        EXPECT_EQ(p.Image(), vide);
    }

    // A playback started afterwards moves that marker: one on the screen.
    PlaceCurseurLecture(p.f.doc, 1, (int32_t)t1);
    gLecteur.document = p.f.doc;
    gLecteur.enLecture = 1;
    gTempsJoue = (int32_t)t2;
    SetProcTempsLecture(TempsJoue);
    MetAJourCurseurLecture(p.f.doc);
    EXPECT_TRUE(p.MarqueurA(x2));
    EXPECT_EQ(Encre(p.o.port, x1, 100), vide[100 * 400 + x1]);

    // While this document plays, another one's marker is left alone.
    PaneTest autre{1, 8, LongRect{0, 400, 0, 200}};
    PlaceCurseurLecture(autre.doc, 1, (int32_t)t1);
    EXPECT_EQ(GetDernierTempsCurseur(), (int32_t)t2);
}

TEST(PlaceCurseurLecture, ATimeOffTheWindowIsBroughtIntoViewOnlyWhenAsked)
{
    PaneMarqueur p;
    const uint32_t loin = 20 * kMesure + kNoire;
    PlaceCurseurLecture(p.f.doc, 0, (int32_t)loin);
    EXPECT_EQ(GetValeurAscenseurH(p.f.doc), 0);
    EXPECT_EQ(GetDernierTempsCurseur(), -1) << "off the window: nothing drawn";

    PlaceCurseurLecture(p.f.doc, 1, (int32_t)loin);
    EXPECT_GT(GetValeurAscenseurH(p.f.doc), (int32_t)(10 * kMesure));
    const int32_t x = GetXTempsFenetreNormale(p.f.doc, loin);
    ASSERT_GT(x, 0);
    ASSERT_LT(x, 390);
    EXPECT_TRUE(p.MarqueurA(x));
}

}  // namespace curseur_lecture_test
