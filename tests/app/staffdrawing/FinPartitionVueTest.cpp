// The scrolling view ends each score with its last bar: a two-bar score
// drawn in a window wider than its bars closes its last bar with a bar
// line and draws no empty bar after it (its lines run on, open for the
// notes that come next, without bar lines), whether it is a treble staff
// of notes or a guitar tablature opened from an ASCII tab through the open
// dispatcher.
#include "ArithmetiqueMesures.h"
#include "BREPOBJ.h"
#include "BreDocument.h"
#include "BreDocumentNatif.h"
#include "BreOuvreSauve.h"
#include "DessinTestSupport.h"
#include "KitAnglaisTestSupport.h"
#include "MusiqueTestSupport.h"
#include "OuvreSauveTestSupport.h"
#include "PngArtifacts.h"
#include "PorteeTestSupport.h"
#include "Portees.h"
#include "SCLEGRAF.h"
#include "SensHampes.h"
#include "TablesMesures.h"
#include "TempsElements.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace fin_partition_vue_test {

namespace {

const int kLargeur = 900, kHauteur = 300, kEntete = 40;

// How many of the rows [y0, y1) are dark in one of the columns x - 1 to
// x + 1: a bar line's height.
int RangsBarre(GrafPtr port, int x, int y0, int y1)
{
    int n = 0;
    for (int y = y0; y < y1; y++)
        n += std::max({Encre(port, x - 1, y), Encre(port, x, y), Encre(port, x + 1, y)}) > 380;
    return n;
}

// The staff's window rectangle at 72 dpi across the test's width, with a
// header column; the x where its score ends.
int PrepareVue(PorteeHdl portee)
{
    PartitionHdl partition = (*portee)->partition;
    (*portee)->bornes = Rect{0, 0, (int16_t)kHauteur, (int16_t)kLargeur};
    (*portee)->ligneSysteme = 0;
    (*portee)->nom[0] = 0;
    (*partition)->largeurEnteteGauche = kEntete;
    GetTabEltMesureVue(partition);
    return kEntete + GetPositionMesure(partition, (*partition)->nbMesures);
}

// The staff drawn from the score's start over the whole window: a bar
// line closes the last bar from the top line to the bottom one, and right
// of it every column holds the lines' rows only (no bar line).
void VerifieFin(PorteeHdl portee, const char *nom, size_t nbLignes)
{
    PartitionHdl partition = (*portee)->partition;
    const int fin = PrepareVue(portee);
    ASSERT_LT(fin, kLargeur - 100) << "the bars end well inside the window";
    const int hauteur = kHauteur;
    Offscreen32 o((int16_t)kLargeur, (int16_t)hauteur);
    ASSERT_NE(o.port, nullptr);
    DessinePorteeAvecClip(portee, nullptr, 0, GetDebutMesure(partition, (*partition)->nbMesures), 0, 1, 1, 1, 0);
    WritePortArtifact(nom, o.port, kLargeur, hauteur);
    // The lines, just before the end: rows dark in that column.
    std::vector<int> lignes;
    for (int y = 0; y < hauteur; y++)
        if (Encre(o.port, fin - 4, y) > 380 && (lignes.empty() || lignes.back() < y - 1))
            lignes.push_back(y);
    ASSERT_EQ(lignes.size(), nbLignes) << ::testing::PrintToString(lignes);
    EXPECT_GE(RangsBarre(o.port, fin, lignes.front(), lignes.back() + 1), lignes.back() - lignes.front() - 1)
        << "the closing bar line at x " << fin;
    int barres = 0;
    for (int x = fin + 3; x < kLargeur; x++) {
        int sombres = 0;
        for (int y = 0; y < hauteur; y++)
            sombres += Encre(o.port, x, y) > 380;
        barres += sombres > 2 * (int)nbLignes;
    }
    EXPECT_EQ(barres, 0) << "columns with more than the lines after the score's end at x " << fin;
}

} // namespace

TEST(FinPartitionVue, ATwoBarStaffEndsWithItsLastBar)
{
    PrepareMusique();
    ASSERT_EQ(PoliceMusiqueTrouvee, 1);
    PorteeTest72 s(2);
    (*s.portee)->largeurTeteFenetre = 11.0f;
    for (int8_t h : {67, 69, 71, 72, 74, 72, 71, 69}) {
        EltPortee e;
        InitElement(&e, h, 40320);
        e.orthographe = 2;
        PtrAndHandMem(&e, (*s.portee)->elements, sizeof e);
        (*s.portee)->nbElements++;
    }
    InvalideTempsElements(s.portee, 0);
    CalculeSensHampesPortee(s.portee);
    VerifieFin(s.portee, "FinPartitionVue_portee.png", 5);
}

namespace {

// Two bars on the B string (E4; A4 then B4), the other strings empty.
const char kRiff[] = "e|--------|--------|\n"
                     "B|-5------|-10--12-|\n"
                     "G|--------|--------|\n"
                     "D|--------|--------|\n"
                     "A|--------|--------|\n"
                     "E|--------|--------|\n";

class FinTablature : public AvecDocuments {
  protected:
    void SetUp() override
    {
        AvecDocuments::SetUp();
        ASSERT_TRUE(OuvreKitAnglaisInstalle());
        resolutionAvant_ = GetResolution();
    }
    void TearDown() override
    {
        if (doc_)
            LibereDocumentNatif(doc_);
        SetResolution(resolutionAvant_);
        AvecDocuments::TearDown();
    }
    SDoc *doc_ = nullptr;
    int16_t resolutionAvant_ = 72;
};

} // namespace

TEST_F(FinTablature, AnAsciiTabOfTwoBarsEndsWithItsSecondBar)
{
    PrepareMusique();
    const std::string dossier = TestPath("fin");
    mkdir(dossier.c_str(), 0700);
    const std::string chemin = dossier + "/riff.tab";
    std::ofstream(chemin) << kRiff;
    doc_ = AlloueDocument();
    ASSERT_NE(doc_, nullptr);
    ASSERT_EQ(OuvreDocumentParType(doc_, chemin.c_str(), -1, false, kTypeDetecte, 0, true, true), 1);
    PartitionHdl partition = doc_->partitionCourante;
    ASSERT_NE(partition, nullptr);
    ASSERT_EQ((*partition)->nbMesures, 2);
    PorteeHdl portee = GetPortee(partition, 0);
    ASSERT_NE(portee, nullptr);
    ASSERT_EQ((*portee)->type, (TypePortee)kPorteeTablature);
    VerifieFin(portee, "FinPartitionVue_tablature.png", 6);
}

}  // namespace fin_partition_vue_test
