// The voice-fragment editor's pieces: the version text, the ID rules, the
// order of the list kept through the voice file, the formant switches, the
// export of modified fragments, the trail of a test, revert and the
// spectral switch; and its views drawn into an offscreen (the frequency
// grid's place, a switched-off formant, the duration handle, the spectrum
// axis).
#include "BreEditeurFragments.h"

#include "BreKeywordText.h"
#include "CantolinFragmentsLangue.h"
#include "CantolinVoixFichier.h"
#include "ColorManager.h"
#include "FontRegistry.h"
#include "FontTestSupport.h"
#include "FragmentsSpectrauxTestSupport.h"
#include "KitAnglaisTestSupport.h"
#include "LanguesChantTestSupport.h"
#include "Memory.h"
#include "ParamVoix.h"
#include "PixelTestSupport.h"
#include "PngArtifacts.h"
#include "QuickDraw.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <string.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace bre_editeur_fragments_test {

namespace {

FragmentVoix Formants(const char *id, int32_t poids)
{
    FragmentVoix f;
    memset(&f, 0, sizeof f);
    snprintf(f.ID, sizeof f.ID, "%s", id);
    snprintf(f.Nom, sizeof f.Nom, "name of %s", id);
    f.Poids = poids;
    f.tramesFormants = 1;
    f.Duree = 25;
    f.TypeFrag = 0;
    for (int k = 0; k < kValeursTramesFormants; k++)
        f.trames[k] = 10;
    return f;
}

BaseVoix Voix(const std::vector<const char *> &ids)
{
    BaseVoix v = {};
    v.version = 260;
    for (const char *id : ids) {
        FragmentVoix f = Formants(id, 10);
        EXPECT_GE(AjouteFragmentVoix(&f, &v), 0);
    }
    return v;
}

FragmentVoix &F(BaseVoix &v, int i) { return ((FragmentVoix *)*v.fragments)[i]; }

std::string Contenu(const std::string &chemin)
{
    std::ifstream f(chemin, std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

TEST(PiecesEditeur, TheVersionIsShownInThreeDigits)
{
    const std::pair<int32_t, const char *> cas[] = {{260, "V 2.6.0"}, {801, "V 8.0.1"}, {1234, "V 12.3.4"}, {5, "V 0.0.5"}};
    for (const auto &c : cas) {
        char t[32];
        TexteVersionVoix(c.first, t, sizeof t);
        EXPECT_STREQ(t, c.second);
    }
}

TEST(PiecesEditeur, AnIdMustBeGivenAndBeNoOtherFragments)
{
    BaseVoix v = Voix({"a", "e", "SQ"});
    EXPECT_EQ(ControleIdFragment(&v, 1, "a"), 1) << "Error : this id already exist";
    EXPECT_EQ(ControleIdFragment(&v, 1, "e"), 0) << "its own ID";
    EXPECT_EQ(ControleIdFragment(&v, 1, "o"), 0);
    EXPECT_EQ(ControleIdFragment(&v, 1, ""), 2);
    EXPECT_EQ(ControleIdFragment(&v, 0, "sq"), 0) << "IDs are compared exactly";
    LibereBaseVoix(&v);
}

// The third of five dragged to the top: weights 5 to 1 in the new order,
// which the voice file keeps, read back and sorted as the list sorts it.
TEST(PiecesEditeur, AFragmentDraggedToTheTopKeepsItsPlaceThroughTheVoiceFile)
{
    BaseVoix v = Voix({"a", "b", "c", "d", "e"});
    DeplaceFragmentVoix(&v, 2, 0);
    const char *ordre[] = {"c", "a", "b", "d", "e"};
    for (int i = 0; i < 5; i++) {
        EXPECT_STREQ(F(v, i).ID, ordre[i]);
        EXPECT_EQ(F(v, i).Poids, 5 - i);
    }
    DeplaceFragmentVoix(&v, 0, 4);
    EXPECT_STREQ(F(v, 4).ID, "c");
    EXPECT_STREQ(F(v, 0).ID, "a");
    DeplaceFragmentVoix(&v, 4, 0);

    Handle h = NewHandleMem(0, TELO_FOURCC('t', 'e', 's', 't'));
    Handle avant = SetCfgHandle(h);
    EXPECT_TRUE(EcritBaseVoixCfg(&v));
    SetCfgHandle(avant);
    const char zero = 0;
    ASSERT_TRUE(TeloAppendPtrToHandle(&zero, h, 1));
    BaseVoix lue = {};
    avant = SetCfgHandle(h);
    EXPECT_TRUE(LitBaseVoixCfg(&lue));
    SetCfgHandle(avant);
    DisposeHandleMem(h);
    TrieEtMarqueFragments(&lue, 0);
    ASSERT_EQ(GetNbFragmentsVoix(&lue), 5);
    for (int i = 0; i < 5; i++) {
        EXPECT_STREQ(F(lue, i).ID, ordre[i]);
        EXPECT_EQ(F(lue, i).Poids, 5 - i);
    }
    LibereBaseVoix(&lue);
    LibereBaseVoix(&v);
}

TEST(PiecesEditeur, AFormantSwitchedOffAndOnGetsItsAmplitudeBack)
{
    FragmentVoix f = Formants("a", 1);
    f.trames[14 * kValeursParTrame] = 37.25f; // "a3"
    EXPECT_FALSE(BasculeFormantFragment(&f, 3, true));
    EXPECT_FLOAT_EQ(f.trames[14 * kValeursParTrame], -37.25f);
    EXPECT_EQ(f.octetEcriture, 0) << "the first of the list";
    EXPECT_TRUE(BasculeFormantFragment(&f, 3, false));
    EXPECT_EQ(f.trames[14 * kValeursParTrame], 37.25f);
    EXPECT_EQ(f.octetEcriture, 1);
    EXPECT_FALSE(BasculeFormantFragment(&f, 7, false));
}

TEST(PiecesEditeur, TheExportHoldsTheModifiedFragmentsAndEndsWithAZero)
{
    BaseVoix v = Voix({"a", "e", "i"});
    F(v, 0).modifie = 1;
    F(v, 2).modifie = 1;
    const std::string chemin = TestPath("fragments.frag");
    ASSERT_TRUE(ExporteFragmentsModifies(&v, chemin.c_str()));
    const std::string s = Contenu(chemin);
    ASSERT_GT(s.size(), 20u);
    EXPECT_EQ(s.rfind("FragmentListStart", 0), 0u);
    EXPECT_EQ(s.back(), '\0');
    EXPECT_EQ(s.find('\0'), s.size() - 1) << "one zero, at the end";
    EXPECT_NE(s.find("FragmentListEnd"), std::string::npos);
    EXPECT_NE(s.find("name of a"), std::string::npos);
    EXPECT_NE(s.find("name of i"), std::string::npos);
    EXPECT_EQ(s.find("name of e"), std::string::npos);
    // Read back as the language folders read fragment lists.
    Handle texte = NewHandleMem((Size)s.size(), TELO_FOURCC('t', 'e', 's', 't'));
    memcpy(*texte, s.data(), s.size());
    Handle liste = LitListeFragments(texte);
    DisposeHandleMem(texte);
    ASSERT_NE(liste, nullptr);
    EXPECT_EQ(GetNbFragmentsListe(liste), 2);
    LibereListeFragments(liste);
    EXPECT_FALSE(ExporteFragmentsModifies(&v, TestPath("no/such/folder/x.frag").c_str()));
    // Nothing modified: the writer's empty text, an empty file.
    F(v, 0).modifie = F(v, 2).modifie = 0;
    const std::string vide = TestPath("none.frag");
    EXPECT_TRUE(ExporteFragmentsModifies(&v, vide.c_str()));
    EXPECT_EQ(Contenu(vide), "");
    LibereBaseVoix(&v);
}

TEST(PiecesEditeur, TheTrailMarksEachStepBackOrForthInTheList)
{
    gEditeurFragments = {};
    gEditeurFragments.voix = Voix({"a", "e", "i"});
    gEditeurFragments.dernierChante = 9999;
    VideTraceFragmentsChantes();
    for (const char *id : {"e", "i", "a", "zz"})
        AfficheFragmentChante(id);
    EXPECT_STREQ(GetTraceFragmentsChantes(), "e>i<a<zz");
    LibereBaseVoix(&gEditeurFragments.voix);
    gEditeurFragments = {};
}

TEST(PiecesEditeur, ASpectralFragmentWithoutFramesHasNoSpectraAndZeroPowers)
{
    FragmentVoix f = fragments_spectraux::FragmentSpectralVide("a", 0, 4, 16);
    VideFragmentSpectral(&f);
    EXPECT_EQ(f.spectres, nullptr);
    EXPECT_EQ(f.NbSpectre, 0);
    EXPECT_EQ(f.TailleSpectre, 0);
    EXPECT_EQ(f.BeginTrans, 0);
    EXPECT_EQ(f.PowerStart, 0);
    EXPECT_EQ(f.PowerMax, 0);
}

// Revert reads the installed voice: a fragment it holds comes back as
// installed, one it lacks is left alone.
TEST(PiecesEditeur, RevertTakesTheInstalledFragmentOrLeavesOneItLacks)
{
    ASSERT_TRUE(OuvreKitAnglaisInstalle());
    BaseVoix installe = {};
    ASSERT_TRUE(LitFichierVoix(&installe));
    ASSERT_GT(GetNbFragmentsVoix(&installe), 0);
    const FragmentVoix original = F(installe, 0);
    FragmentVoix f = Formants(original.ID, 3);
    f.modifie = 1;
    f.Duree = 49;
    ASSERT_TRUE(RetablitFragmentInstalle(&f));
    EXPECT_EQ(f.modifie, 0);
    EXPECT_FLOAT_EQ(f.Duree, original.Duree);
    EXPECT_STREQ(f.Nom, original.Nom);
    LibereSpectresFragment(&f);

    FragmentVoix seul = Formants("zzz9", 3);
    seul.modifie = 1;
    seul.Duree = 49;
    EXPECT_FALSE(RetablitFragmentInstalle(&seul));
    EXPECT_EQ(seul.modifie, 1);
    EXPECT_FLOAT_EQ(seul.Duree, 49);
    LibereBaseVoix(&installe);
}

// --- Views -----------------------------------------------------------------------------------

class VuesEditeur : public ::testing::Test {
protected:
    GrafPort *port = nullptr, *avant = nullptr;
    void SetUp() override
    {
        StartPixelTests();
        UsePrivateFontConfig();
        TeloGetFontList();
        gEditeurFragments = {};
        gEditeurFragments.voix = Voix({"a"});
        FragmentVoix &f = F(gEditeurFragments.voix, 0);
        const float formants[6][3] = {{700, 100, 60}, {1200, 120, 50}, {2500, 150, 40},
                                      {3500, 200, 30}, {4500, 200, 20}, {5000, 200, -20}};
        for (int k = 0; k < 6; k++)
            for (int j = 0; j < 3; j++)
                f.trames[(k + 6 * j) * kValeursParTrame] = formants[k][j];
        avant = qd.thePort;
        port = NewOffscreen(640, 200);
        _SetPort(port);
        Fill(port, Grey(255));
    }
    void TearDown() override
    {
        _SetPort(avant);
        TeloClosePortOffscreen((Offscreen *)port);
        LibereBaseVoix(&gEditeurFragments.voix);
        gEditeurFragments = {};
    }
    void Png(const char *nom) { WritePortArtifact(nom, port, 640, 200); }
};

TEST_F(VuesEditeur, ASixHundredPixelViewDrawsThousandHertzAHundredPixelsIn)
{
    const Rect vue = R(20, 10, 620, 190);
    DessineVueFragmentRect(kItemVueFrequences, &vue);
    Png("fragment-editor-formants.png");
    // The grid's vertical lines in (0, 0, 0x5000) at 1000 Hz steps, between
    // the dB lines (every 180 / 70 x 10 pixels) and below the labels.
    const int y = 10 + 30;
    for (int f = 1000; f <= 5000; f += 1000) {
        SCOPED_TRACE(f);
        const int x = 20 + f / 10;
        const Px p = Get(port, x, y);
        if (f == 1000) {
            EXPECT_EQ(x, 120);
            EXPECT_EQ(p, (Px{0x50, 0, 0, 255}));
        }
        EXPECT_EQ(p.r, 0);
        EXPECT_EQ(p.g, 0);
    }
    // The first formant's handle where its frequency and amplitude put it.
    EXPECT_EQ(gParamsFragment[0].item, kItemVueFrequences);
    EXPECT_EQ(gParamsFragment[0].poigneeH, 20 + 70);
    EXPECT_EQ(gParamsFragment[12].poigneeV, (int)(190 - 60 * 180.0f / 70));
    EXPECT_FLOAT_EQ(gParamsFragment[0].echelle, 0.1f);
    EXPECT_FLOAT_EQ(gParamsFragment[6].origine, 70.0f);
}

// The sixth formant is off (amplitude -20): nothing is drawn for it and its
// handles keep the places they had.
TEST_F(VuesEditeur, AFormantSwitchedOffIsNotDrawn)
{
    const Rect vue = R(20, 10, 620, 190);
    gParamsFragment[5].poigneeH = 7;
    gParamsFragment[5].poigneeV = 8;
    // Only the sixth formant over a plain port.
    DessineFormant(&vue, 5, 11, 17);
    for (int y = 0; y < 200; y += 2)
        for (int x = 0; x < 640; x += 2)
            ASSERT_EQ(Get(port, x, y), Grey(255)) << x << "," << y;
    EXPECT_EQ(gParamsFragment[5].poigneeH, 7);
    EXPECT_EQ(gParamsFragment[5].poigneeV, 8);
    // Switched on again at 20 dB it is drawn: green under its peak.
    F(gEditeurFragments.voix, 0).trames[17 * kValeursParTrame] = 20;
    DessineFormant(&vue, 5, 11, 17);
    EXPECT_EQ(gParamsFragment[5].poigneeH, 20 + 500);
    bool vert = false;
    for (int y = 150; y < 190 && !vert; y++) {
        const Px p = Get(port, 520, y);
        vert = p.g == 255 && p.r == 0 && p.b == 0;
    }
    EXPECT_TRUE(vert);
}

TEST_F(VuesEditeur, TheDurationHandleSitsWhereTheDurationIs)
{
    const Rect item = R(20, 10, 524, 30); // 500 pixels inside its inset
    DessineJaugeDuree(&item);
    EXPECT_EQ(gParamsFragment[kParamDuree].item, kItemJaugeDuree);
    EXPECT_EQ(gParamsFragment[kParamDuree].poigneeH, 22 + 250) << "25 of 0 .. 50";
    EXPECT_FLOAT_EQ(gParamsFragment[kParamDuree].echelle, 10.0f);
}

TEST(AxeSpectre, BinsSitOnAMixedScaleAndTheInverseTableFindsThem)
{
    EXPECT_EQ(PositionAxeSpectre(1, 1000), 3);
    EXPECT_EQ(PositionAxeSpectre(128, 1000), 857);
    EXPECT_GE(PositionAxeSpectre(512, 1000), 999);
    EXPECT_LE(PositionAxeSpectre(512, 1000), 1000);
    EXPECT_EQ(PositionAxeSpectre(600, 1000), 1000) << "capped";
    const uint16_t *t = TableInverseSpectre();
    for (int p = 1; p < 1000; p++) {
        ASSERT_GE(t[p], t[p - 1]) << p;
        // The bin found sits at or left of the position (left of bin 1's
        // place, bin 1), the next one right.
        if (p >= 3) {
            ASSERT_LE(PositionAxeSpectre(t[p] + 1, 1000), p) << p;
        }
        ASSERT_GT(PositionAxeSpectre(t[p] + 2, 1000), p) << p;
    }
    EXPECT_GE(t[999], 500);
    EXPECT_EQ(TableInverseSpectre(), t);
}

} // namespace

}  // namespace bre_editeur_fragments_test
