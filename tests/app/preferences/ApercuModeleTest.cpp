// The model chooser's page preview: every system of a page of several
// staves reaches the reduced sheet, where the page drawn directly has it.
#include "BREPOBJ.h"
#include "BreChoixModele.h"
#include "ApercuPage.h"
#include "BreDocument.h"
#include "MetriquesPortee.h"
#include "OuvreSauveTestSupport.h"
#include "PixelTestSupport.h"
#include "PngArtifacts.h"
#include "Portees.h"
#include "SDESPAGE.h"
#include "SMISEPAG.h"
#include "SRESOLUT.h"
#include "TablesMesures.h"
#include "TypesPortees.h"

#include <gtest/gtest.h>

#include <vector>

namespace apercu_modele_test {

namespace {

class ApercuModele : public AvecDocuments {
  protected:
    void SetUp() override
    {
        AvecDocuments::SetUp();
        StartPixelTests();
    }
};

// Which rows of a port's area hold a pixel darker than the threshold.
std::vector<bool> LignesSombres(GrafPort *port, const Rect &zone, uint8_t seuil)
{
    std::vector<bool> lignes;
    for (int32_t y = zone.top; y < zone.bottom; y++) {
        bool sombre = false;
        for (int32_t x = zone.left; x < zone.right && !sombre; x++)
            sombre = Get(port, x, y).r < seuil;
        lignes.push_back(sombre);
    }
    return lignes;
}

} // namespace

TEST_F(ApercuModele, EverySystemOfAPageOfTwoStavesReachesTheSheet)
{
    SetResolution(72);
    SDoc *doc = CreeDocumentInvisible();
    ASSERT_NE(doc, nullptr);
    PartitionHdl partition = NouvellePartition(doc);
    AjouteMesuresTableCourante(partition, 40);
    (*partition)->nbMesures = 40;
    EltMesure *t = (EltMesure *)*(*partition)->tablesMesures[0];
    for (int16_t i = 0; i < 40; i++)
        InitSignatureMesure(&t[i].signature, 4, 4);
    RenumeroteMesures(partition);
    for (int16_t cle : {1, 2})
        AppliqueHauteurParDefautPortee(CreePortee(partition, kPorteeStandard, cle, 1));
    Rect page;
    int16_t nb = 0;
    ASSERT_GE(PrepareDocumentInvisible(doc, &page, &nb), 2) << "a full first page";
    const int16_t largeur = (int16_t)(page.right - page.left), hauteur = (int16_t)(page.bottom - page.top);

    // The page drawn directly at its size, where the layout placed it.
    GrafPort *ancien = qd.thePort;
    GrafPort *direct = NewOffscreen(largeur, hauteur);
    ASSERT_NE(direct, nullptr);
    _SetPort(direct);
    Fill(direct, Grey(255));
    const Rect &papier = GetPageMiseEnPage(partition, 0)->papierEcran;
    SetOrigin(papier.left, papier.top);
    Rect cadre = {0, 0, hauteur, largeur};
    _OffsetRect(&cadre, papier.left, papier.top);
    ClipRect(&cadre);
    ForeColor(33);
    BackColor(30);
    MiseEnPagePage(doc, 1, 1, 1);
    SetOrigin(0, 0);
    const std::vector<bool> pleine = LignesSombres(direct, Rect{0, 0, hauteur, largeur}, 128);

    // The preview of the same page on a sheet of a third of its height.
    const int16_t lz = (int16_t)(largeur / 3 + 40), hz = (int16_t)(hauteur / 3);
    GrafPort *apercu = NewOffscreen(lz, hz);
    ASSERT_NE(apercu, nullptr);
    _SetPort(apercu);
    Fill(apercu, Grey(128));
    const Rect zone = {0, 0, hz, lz};
    ASSERT_TRUE(DessineApercuPage(doc, 1, &page, &zone));
    _SetPort(ancien);
    WritePortArtifact("model-preview-page.png", apercu, lz, hz);
    WritePortArtifact("model-preview-page-direct.png", direct, largeur, hauteur);

    // The sheet: white, centred across, the height of the zone.
    const int16_t lf = (int16_t)((int32_t)hz * largeur / hauteur), gauche = (int16_t)((lz - lf) / 2);
    EXPECT_EQ(Get(apercu, gauche + 1, 0).r, 255);
    EXPECT_EQ(Get(apercu, gauche - 6, hz / 2).r, 128) << "the zone's ground beside the sheet";
    const std::vector<bool> reduite = LignesSombres(apercu, Rect{0, (int16_t)(gauche + 1), hz, (int16_t)(gauche + lf - 1)}, 224);

    // Each run of dark rows of the page shows on the sheet at its place.
    int32_t systemes = 0, manquants = 0;
    for (int32_t y = 0; y < hauteur; y++) {
        if (!pleine[y] || (y > 0 && pleine[y - 1]))
            continue;
        systemes++;
        const int32_t v = y * hz / hauteur;
        bool vu = false;
        for (int32_t d = -1; d <= 1; d++)
            vu = vu || (v + d >= 0 && v + d < hz && reduite[(size_t)(v + d)]);
        manquants += !vu;
    }
    EXPECT_GE(systemes, 6) << "several systems on the page";
    EXPECT_EQ(manquants, 0);
    // Nothing dark below the page's last dark row.
    int32_t derniere = hauteur - 1;
    while (derniere > 0 && !pleine[(size_t)derniere])
        derniere--;
    for (int32_t v = (derniere + 6) * hz / hauteur + 2; v < hz; v++)
        EXPECT_FALSE(reduite[(size_t)v]) << "row " << v;
    TeloClosePortOffscreen(apercu);
    TeloClosePortOffscreen(direct);
    DisposeDocumentInvisible(doc);
}

}  // namespace apercu_modele_test
