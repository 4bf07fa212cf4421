// An ABC tune, opened as File > Open opens it, goes to paper on the
// document's sheet: File > Export offers the paper's size (A4 when the file
// says none), not the printer's printable area, the PDF's page is that
// sheet, and a tune ending on a short bar prints nothing after its final
// bar line.
#include "MusiqueTestSupport.h"
#include "OuvreSauveTestSupport.h"
#include "AbcJoueTestSupport.h"
#include "PageEncreTestSupport.h"

#include "BreDialogue.h"
#include "BreDocumentNatif.h"
#include "BreDocumentNatifPane.h"
#include "BreExportGraphique.h"
#include "BreOuvreSauve.h"
#include "FontTestSupport.h"
#include "GroupesPortees.h"
#include "MesuresPortee.h"
#include "TablesMesures.h"
#include "SMISEPAG.h"
#include "SVUEPAGE.h"
#include "VuesDocument.h"

#include <gtest/gtest.h>

#include <stdio.h>
#include <stdlib.h>

#include <fstream>
#include <string>
#include <vector>

namespace papier_abc_test {

namespace {

class PapierAbc : public AvecDocuments {
  protected:
    void SetUp() override
    {
        AvecDocuments::SetUp();
        PrepareMusique();
        UsePrivateFontConfig();
        TeloGetFontList();
        ProcIdleDialogue = [](ContexteDialogue *, int16_t *, Point *, EventRecord *) { SetChoixDialogueForce(1, 0); };
    }
    void TearDown() override
    {
        if (doc) {
            OublieEtatVuePage(doc);
            LibereMiseEnPage(doc->partitionCourante);
            LibereDocumentNatif(doc);
        }
        doc = nullptr;
        ProcIdleDialogue = nullptr;
        AvecDocuments::TearDown();
    }
    SDoc *doc = nullptr;
};

} // namespace

TEST_F(PapierAbc, ExportedPdfPageIsTheDocumentsA4SheetWithNothingAfterTheFinalBar)
{
    const std::string abc = abc_joue_test::Ecrit("air.abc", "X:1\nT:Air\nM:3/4\nL:1/8\nK:G\n"
                                                            "|:GA B2 c2|d2 B2 G2|A4 z2:|\nw:Hel-lo my dear friend, a-gain\n"
                                                            "d2 c2 B2|A4|]\n");
    doc = AlloueDocument();
    ASSERT_EQ(1, OuvreDocumentParType(doc, abc.c_str(), -1, false, kTypeDetecte, 0, true, true));
    // The short last bar is the last: no empty bar after the final bar line.
    EXPECT_EQ(5, (*doc->partitionCourante)->nbMesures);
    TraiteMenuVues(doc, kItemVuePage);
    // The export dialog sets its size as it opens (closed at once).
    ProcIdleDialogue = [](ContexteDialogue *, int16_t *item, Point *, EventRecord *) { *item = 5; };
    DoExportGraphique(doc, nullptr, nullptr, nullptr);
    ProcIdleDialogue = [](ContexteDialogue *, int16_t *, Point *, EventRecord *) { SetChoixDialogueForce(1, 0); };
    int16_t largeur = 0, hauteur = 0, resolution = 0;
    GetTailleExportGraphique(&largeur, &hauteur, &resolution);
    // 210 x 297 mm, at the half millimetre the dialog keeps.
    EXPECT_NEAR(2100, largeur, 5);
    EXPECT_NEAR(2970, hauteur, 5);

    char pdf[600];
    snprintf(pdf, sizeof pdf, "%s", (abc_joue_test::Dossier() + "/air.pdf").c_str());
    ASSERT_TRUE(DoExportGraphiqueCustom(doc, kExportPDF, largeur, hauteur, 150, pdf, 1, 9999, 0, 0));
    std::string info;
    ASSERT_EQ(0, abc_joue_test::Lance({"pdfinfo", pdf}, &info)) << info;
    double l = 0, h = 0;
    const size_t k = info.find("Page size:");
    ASSERT_NE(std::string::npos, k) << info;
    ASSERT_EQ(2, sscanf(info.c_str() + k, "Page size: %lf x %lf", &l, &h)) << info;
    EXPECT_NEAR(595.3, l, 1.5) << info;
    EXPECT_NEAR(841.9, h, 1.5) << info;

    // The page in colour: the music in black, no screen-only mark (the
    // light-blue rests of an empty bar) anywhere.
    const std::string racine = abc_joue_test::Dossier() + "/air";
    ASSERT_EQ(0, abc_joue_test::Lance({"pdftoppm", "-r", "100", "-singlefile", pdf, racine}, nullptr));
    std::ifstream ppm(racine + ".ppm", std::ios::binary);
    std::string magie;
    int largeurPx = 0, hauteurPx = 0, maximum = 0;
    ppm >> magie >> largeurPx >> hauteurPx >> maximum;
    ppm.get();
    ASSERT_EQ("P6", magie);
    ASSERT_EQ(255, maximum);
    std::vector<unsigned char> pixels((size_t)largeurPx * hauteurPx * 3);
    ppm.read((char *)pixels.data(), (std::streamsize)pixels.size());
    ASSERT_TRUE(ppm.good());
    int encre = 0, bleus = 0;
    for (size_t k = 0; k < pixels.size(); k += 3) {
        const int r = pixels[k], g = pixels[k + 1], b = pixels[k + 2];
        encre += r < 100 && g < 100 && b < 100;
        bleus += b > r + 30;
    }
    EXPECT_GT(encre, 1000);
    EXPECT_EQ(0, bleus);
}

// A choir tune whose "%%staves" puts soprano and alto on one staff, tenor
// and bass on another, under one bracket: four voices on two staves of
// paper (the second in the bass clef), as abcm2ps draws it.
TEST_F(PapierAbc, StavesDirectiveSharesStavesBetweenVoices)
{
    const std::string abc = abc_joue_test::Ecrit("choeur.abc", "X:1\nT:Choir\nM:4/4\nL:1/4\n%%staves [(S A) (T B)]\n"
                                                               "V:S\nV:A\nV:T clef=bass\nV:B clef=bass\nK:C\n"
                                                               "[V:S] e d c d|e4|]\n[V:A] c B A B|c4|]\n"
                                                               "[V:T] G, G, E, G,|G,4|]\n[V:B] C, G,, A,, G,,|C,4|]\n");
    doc = AlloueDocument();
    ASSERT_EQ(1, OuvreDocumentParType(doc, abc.c_str(), -1, false, kTypeDetecte, 0, true, true));
    PartitionHdl partition = doc->partitionCourante;
    ASSERT_EQ(4, (*partition)->nbPortees);
    // S and A linked as the voices of one staff, T and B of another.
    const int liens[] = {1, 0, 1, 0};
    for (int s = 0; s < 4; s++)
        EXPECT_EQ(liens[s], (int)(*(*partition)->portees[s])->lienGroupe) << s;
    // The lower staff in the bass clef.
    Cle cle;
    GetClePortee((*partition)->portees[2], 0, &cle);
    EXPECT_EQ(2u, cle.genre);
    ASSERT_EQ(1, GetNbGroupes((*partition)->groupesPortees));
    const GroupePortees *g = GetGroupePortees(partition, 0);
    ASSERT_NE(nullptr, g);
    EXPECT_EQ(0, g->premiere);
    EXPECT_EQ(3, g->derniere);

    TraiteMenuVues(doc, kItemVuePage);
    char pdf[600];
    snprintf(pdf, sizeof pdf, "%s", (abc_joue_test::Dossier() + "/choeur.pdf").c_str());
    ASSERT_TRUE(DoExportGraphiqueCustom(doc, kExportPDF, 2100, 2970, 150, pdf, 1, 9999, 0, 0));
    const std::string racine = abc_joue_test::Dossier() + "/choeur";
    ASSERT_EQ(0, abc_joue_test::Lance({"pdftoppm", "-r", "150", "-gray", "-png", "-singlefile", pdf, racine}, nullptr));
    if (const char *garde = getenv("PAPIER_ABC_GARDE"))
        abc_joue_test::Lance({"cp", racine + ".png", std::string(garde) + "/abc-choeur.png"}, nullptr);
    EXPECT_EQ(2u, page_encre::Portees(page_encre::LitPagePng(racine + ".png")).size());
}

// A tune of one system with words goes on paper as a notation program
// prints it: the system right under the title at the top of the page (not
// spread down to the middle of it), the words just under the staff (not
// far below it). Read back from the PDF: the words and the title by
// pdftotext -bbox, the staff lines from the page's pixels.
TEST_F(PapierAbc, ATuneStandsUnderItsTitleWithItsWordsUnderItsStaff)
{
    const std::string abc = abc_joue_test::Ecrit("air.abc", "X:1\nT:Air\nM:3/4\nL:1/8\nK:G\n"
                                                            "|:GA B2 c2|d2 B2 G2|A4 z2:|\nw:Hel-lo my dear friend, a-gain\n"
                                                            "d2 c2 B2|A4|]\n");
    doc = AlloueDocument();
    ASSERT_EQ(1, OuvreDocumentParType(doc, abc.c_str(), -1, false, kTypeDetecte, 0, true, true));
    TraiteMenuVues(doc, kItemVuePage);
    char pdf[600];
    snprintf(pdf, sizeof pdf, "%s", (abc_joue_test::Dossier() + "/air.pdf").c_str());
    ASSERT_TRUE(DoExportGraphiqueCustom(doc, kExportPDF, 2100, 2970, 150, pdf, 1, 9999, 0, 0));
    // Words' boxes in points from the page's top.
    std::string boites;
    ASSERT_EQ(0, abc_joue_test::Lance({"pdftotext", "-bbox", pdf, "-"}, &boites)) << boites;
    auto Boite = [&boites](const std::string &mot, double *haut, double *bas) {
        const size_t k = boites.find(">" + mot + "</word>");
        if (k == std::string::npos)
            return false;
        const size_t debut = boites.rfind("<word", k);
        return sscanf(boites.c_str() + debut, "<word xMin=\"%*f\" yMin=\"%lf\" xMax=\"%*f\" yMax=\"%lf\"", haut,
                      bas) == 2;
    };
    double titreHaut = 0, titreBas = 0, motHaut = 0, motBas = 0;
    ASSERT_TRUE(Boite("Air", &titreHaut, &titreBas)) << boites;
    ASSERT_TRUE(Boite("Hel", &motHaut, &motBas)) << boites;
    // The staff at 144 dpi: two pixels a point.
    const std::string racine = abc_joue_test::Dossier() + "/air";
    ASSERT_EQ(0, abc_joue_test::Lance({"pdftoppm", "-r", "144", "-gray", "-png", "-singlefile", pdf, racine}, nullptr));
    const std::vector<page_encre::Lignes> portees = page_encre::Portees(page_encre::LitPagePng(racine + ".png"));
    ASSERT_EQ(1u, portees.size());
    const double haut = portees[0].y[0] / 2, bas = portees[0].Bas() / 2, hauteur = bas - haut;
    EXPECT_GT(haut, titreBas) << "the system under its title";
    EXPECT_LT(haut - titreBas, 3 * hauteur) << "the system right under its title, at the top of the page";
    EXPECT_GT(motHaut, bas) << "the words under the staff";
    EXPECT_LT(motHaut - bas, 1.5 * hauteur) << "the words just under the staff";
}

}  // namespace papier_abc_test
