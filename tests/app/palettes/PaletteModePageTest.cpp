// The page-mode palette's entry points: nothing registers the palette, so
// opening it answers 0 and opens nothing, and the updates the zoom, scroll
// and layout code send change nothing, with a score window and without.
// With a palette of that id registered by the test, the callers keep their
// side: a closed score window is forgotten, and the score settings dialog
// opens it under itself while it is up.
#include "BrePaletteModePage.h"

#include "BreDialogue.h"
#include "BreDocument.h"
#include "BreFenetre.h"
#include "BrePalettes.h"
#include "DialogTestSupport.h"
#include "FenetresDocumentTestSupport.h"
#include "ReglagesPartitionDialogue.h"
#include "SDESPAGE.h"
#include "SMISEPAG.h"
#include "VuesDocument.h"
#include "FenetresTestSupport.h"

#include <gtest/gtest.h>

#include <string>

namespace palette_mode_page_test {

namespace {

int PalettesOuvertes()
{
    int n = 0;
    for (DescripteurPalette *p = PremierePalette(); p; p = p->suivante)
        n += p->ouverte != 0;
    return n;
}

} // namespace

TEST(PaletteModePage, EntryPointsAnswerAsForAnAbsentPalette)
{
    XvfbDisplay x;
    ASSERT_NO_FATAL_FAILURE(OuvreFenetresDocuments(x, 1024, 768));
    ASSERT_EQ(GetPaletteParId(kIdPaletteModePage), nullptr);
    const Rect r = {400, 100, 464, 500};
    for (int avecDocument = 0; avecDocument < 2; avecDocument++) {
        SDoc *doc = nullptr;
        PartitionHdl partition = nullptr;
        if (avecDocument) {
            CreeFenetrePartition(&doc, &partition, 4, 1);
            MontreFenetreDocument(doc, true);
            ASSERT_EQ(GetFrontDocument(), doc);
        }
        const int ouvertes = PalettesOuvertes();
        EXPECT_EQ(OuvrePaletteModePage(&r), 0) << "document " << avecDocument;
        EXPECT_EQ(OuvrePaletteModePage(nullptr), 0);
        MetAJourPaletteModePage();
        EXPECT_EQ(GetDocumentPalettePage(), nullptr) << "no palette follows the front document";
        EffaceDocumentPalettePage();
        EXPECT_EQ(GetDocumentPalettePage(), nullptr);
        EXPECT_EQ(PalettesOuvertes(), ouvertes);
        EXPECT_EQ(GetPaletteParId(kIdPaletteModePage), nullptr);
    }
    FermeToutesFenetres();
}

// A palette registered under the overview's id, over a small template of
// its own (one 64 x 200 user item), in a resource file of the test.
struct PaletteEnregistree : ::testing::Test {
    XvfbDisplay x;
    DescripteurPalette *palette = nullptr;
    SDoc *doc = nullptr;
    PartitionHdl partition = nullptr;

    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(OuvreFenetresDocuments(x, 1280, 1024));
        const std::string chemin = std::string(getenv("TMPDIR")) + "/modepage.rsr";
        CreateResFile(chemin.c_str());
        const int16_t ref = OpenResFile(chemin.c_str());
        ASSERT_GT(ref, 0);
        UseResFile(ref);
        std::vector<uint8_t> dlog;
        for (int v : {0, 0, 64, 200, 1073})
            dialogtest::Put16(dlog, v);
        dlog.insert(dlog.end(), {0, 0, 0, 0, 0, 0, 0, 0});
        dialogtest::Put16(dlog, kIdPaletteModePage);
        dlog.insert(dlog.end(), {0, 0});
        AddResource(dialogtest::ToHandle(dlog), TELO_FOURCC('D', 'L', 'O', 'G'), kIdPaletteModePage, "");
        AddResource(dialogtest::MakeDITL({{Rect{0, 0, 64, 200}, 0, ""}}), TELO_FOURCC('D', 'I', 'T', 'L'),
                    kIdPaletteModePage, "");
        palette = EnregistrePalette(kIdPaletteModePage, "ModePage", 0, 0, 0, 0, 0, nullptr, nullptr, nullptr,
                                    nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
        ASSERT_NE(palette, nullptr);
        SetPalettesActivesDemarrage(1);
        CreeFenetrePartition(&doc, &partition, 4, 1);
        MontreFenetreDocument(doc, true);
        ASSERT_EQ(GetFrontDocument(), doc);
    }
    void TearDown() override
    {
        ProcIdleDialogue = nullptr;
        if (palette && palette->ouverte)
            FermePalette(palette, true);
        FermeToutesFenetres();
    }
};

// Opened once over the given rectangle; the update follows the front score;
// closing the score's window, removing one of its views or laying its
// pages out again leaves the palette showing nothing (not a freed pane).
TEST_F(PaletteEnregistree, TheDocumentShownIsForgottenWhenItsWindowOrViewGoes)
{
    const Rect r = {300, 200, 364, 400};
    ASSERT_EQ(OuvrePaletteModePage(&r), 1);
    EXPECT_TRUE(palette->ouverte);
    EXPECT_EQ(palette->rectFenetre.top, r.top);
    EXPECT_NEAR(palette->rectFenetre.left, r.left, 10) << "the framework may keep it off the screen's edge";
    EXPECT_EQ(OuvrePaletteModePage(&r), 0) << "already open";

    MetAJourPaletteModePage();
    ASSERT_EQ(GetDocumentPalettePage(), doc);
    const int16_t vue = CreeVue(doc);
    ASSERT_GE(vue, 0);
    SupprimeVue(doc, vue);
    EXPECT_EQ(GetDocumentPalettePage(), nullptr) << "a view went";

    MetAJourPaletteModePage();
    ASSERT_EQ(GetDocumentPalettePage(), doc);
    CalculeMiseEnPageDocument(doc);
    EXPECT_EQ(GetDocumentPalettePage(), nullptr) << "pages laid out again";

    MetAJourPaletteModePage();
    ASSERT_EQ(GetDocumentPalettePage(), doc);
    DemandeFermetureDocument(doc);
    EXPECT_EQ(GetFrontDocument(), nullptr);
    EXPECT_EQ(GetDocumentPalettePage(), nullptr) << "the window went";
    MetAJourPaletteModePage();
    EXPECT_EQ(GetDocumentPalettePage(), nullptr) << "no score in front";
}

struct VuSousDialogue {
    bool ouverte = false;
    Rect rect = {0, 0, 0, 0};
    Rect attendu = {0, 0, 0, 0};
};
VuSousDialogue gVu;

// At the dialog's first turn: where the palette is and where the dialog's
// content ends; then OK.
void RelevePalette(ContexteDialogue *c, int16_t *, Point *, EventRecord *)
{
    DescripteurPalette *p = GetPaletteParId(kIdPaletteModePage);
    gVu.ouverte = p && p->ouverte;
    if (p)
        gVu.rect = p->rectFenetre;
    GrafPtr avant = nullptr;
    GetPort(&avant);
    _SetPort(GetDialogPort(c->dialogue));
    const Rect contenu = GetDialogPort(c->dialogue)->portRect;
    Point a = {contenu.top, contenu.left}, b = {contenu.bottom, contenu.right};
    LocalToGlobal(&a);
    LocalToGlobal(&b);
    _SetPort(avant);
    gVu.attendu = Rect{b.v, a.h, (int16_t)(b.v + 64), b.h};
    SetChoixDialogueForce(1, 0);
}

// The settings dialog opens the closed palette just below its content, as
// wide as it and 64 pixels tall, and closes it with itself; a palette the
// user had open stays open.
TEST_F(PaletteEnregistree, TheScoreSettingsDialogOpensItUnderItself)
{
    ReglagesPartition *reglages = GetReglagesPartitionDocument(doc, kReglagesPrincipal);
    ASSERT_NE(reglages, nullptr);
    ProcIdleDialogue = RelevePalette;
    gVu = VuSousDialogue{};
    ASSERT_TRUE(DialogueReglagesPartition(doc, reglages, 0, 1));
    EXPECT_TRUE(gVu.ouverte);
    // Its own template gives the window's size; the framework keeps it
    // clear of the screen's edge.
    EXPECT_EQ(gVu.rect.top, gVu.attendu.top) << "just below the dialog";
    EXPECT_NEAR(gVu.rect.left, gVu.attendu.left, 10);
    EXPECT_GT(gVu.attendu.right - gVu.attendu.left, 100);
    EXPECT_FALSE(palette->ouverte) << "closed with the dialog";
    EXPECT_EQ(GetDocumentPalettePage(), nullptr) << "the update runs only while the palette shows";

    const Rect r = {100, 900, 164, 1100};
    ASSERT_EQ(OuvrePaletteModePage(&r), 1);
    gVu = VuSousDialogue{};
    ASSERT_TRUE(DialogueReglagesPartition(doc, reglages, 0, 1));
    EXPECT_TRUE(gVu.ouverte);
    EXPECT_EQ(gVu.rect.top, r.top) << "left where the user had it";
    EXPECT_EQ(gVu.rect.left, r.left);
    EXPECT_TRUE(palette->ouverte);
    EXPECT_EQ(GetDocumentPalettePage(), doc) << "OK updates the open palette";
}

}  // namespace palette_mode_page_test
