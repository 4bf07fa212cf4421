// Staves > Show Staff Names: a pane whose staff names are hidden draws its
// staves exactly as if the staves had no names, and showing them again
// brings the names back where they were.
#include "PlacementPortee.h"

#include "BreAccesPortee.h"
#include "BreFenetre.h"
#include "FenetresDocumentTestSupport.h"
#include "MusiqueTestSupport.h"
#include "PngArtifacts.h"
#include "SPOSITIO.h"
#include "XvfbDisplay.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace noms_portees_test {

namespace {

class NomsPortees : public ::testing::Test {
protected:
    void SetUp() override
    {
        OuvreFenetresDocuments(x_);
        PrepareMusique(); // the text fonts too
        CreeFenetrePartition(&doc_, &partition_, 4, 2);
        ASSERT_NE(partition_, nullptr);
        (*partition_)->largeurEnteteGauche = 90;
        for (int16_t k = 0; k < 2; k++) {
            Portee *p = *(*partition_)->portees[k];
            p->styleNom.police = 20;
            p->styleNom.taille = 12;
            p->modeNom = 2; // on every system
        }
        RecalculeDispositionFenetre(doc_);
    }
    void TearDown() override
    {
        if (doc_)
            FermeFenetreDocument(doc_);
    }
    void Noms(const char *premier, const char *second)
    {
        SetNomPortee((*partition_)->portees[0], premier);
        SetNomPortee((*partition_)->portees[1], second);
    }
    // The window's content as drawn, one RGB triple per pixel.
    std::vector<uint8_t> Image(const char *png = nullptr)
    {
        DessineFenetrePartition(doc_);
        const Rect r = {(int16_t)doc_->rectContenu.top, (int16_t)doc_->rectContenu.left,
                        (int16_t)doc_->rectContenu.bottom, (int16_t)doc_->rectContenu.right};
        std::vector<uint8_t> rgb;
        ComptePixelsDocument(doc_, r, [&](const RGBColor &c) {
            rgb.push_back((uint8_t)(c.red >> 8));
            rgb.push_back((uint8_t)(c.green >> 8));
            rgb.push_back((uint8_t)(c.blue >> 8));
            return false;
        });
        if (png)
            WritePngArtifact(png, r.right - r.left, r.bottom - r.top, rgb);
        return rgb;
    }
    int Largeur() const { return (int)(doc_->rectContenu.right - doc_->rectContenu.left); }

    XvfbDisplay x_;
    SDoc *doc_ = nullptr;
    PartitionHdl partition_ = nullptr;
};

} // namespace

TEST_F(NomsPortees, HiddenNamesDrawAsUnnamedStavesAndShowingThemBringsThemBack)
{
    EXPECT_TRUE(GetAffichageNomsPortees(doc_)) << "a new pane shows its staff names";
    Noms("", "");
    const std::vector<uint8_t> sansNom = Image();
    Noms("Violin", "Cello");
    const std::vector<uint8_t> montres = Image("NomsPortees-shown.png");
    ASSERT_EQ(montres.size(), sansNom.size());
    // The names change only pixels before the staves' first bar.
    const int debut = GetXFenetreNormale(doc_, 0) - doc_->rectContenu.left;
    int differents = 0, horsEntete = 0;
    for (size_t i = 0; i < montres.size(); i += 3)
        if (memcmp(&montres[i], &sansNom[i], 3) != 0) {
            differents++;
            horsEntete += (int)((i / 3) % (size_t)Largeur()) >= debut ? 1 : 0;
        }
    EXPECT_GT(differents, 40) << "both names show";
    EXPECT_EQ(horsEntete, 0);

    SetAffichageNomsPortees(doc_, false);
    EXPECT_FALSE(GetAffichageNomsPortees(doc_));
    EXPECT_TRUE(Image("NomsPortees-hidden.png") == sansNom) << "no name is drawn";

    SetAffichageNomsPortees(doc_, true);
    EXPECT_TRUE(GetAffichageNomsPortees(doc_));
    EXPECT_TRUE(Image() == montres);
}

// The header column holds each name whole: a name drawn with its last
// letter cut off shows differently, and no name reaches past the column
// into the staves.
TEST_F(NomsPortees, TheHeaderColumnHoldsEveryNameWhole)
{
    const struct {
        const char *nom, *coupe;
    } cas[] = {{"Trombone", "Trombon"}, {"Violoncello", "Violoncell"}, {"Acoustic Grand Piano", "Acoustic Grand Pian"}};
    auto Nomme = [this](const char *premier, const char *second) {
        Noms(premier, second);
        RecalculeGeometriePortees(partition_);
        RecalculeDispositionFenetre(doc_);
    };
    for (const auto &c : cas) {
        Nomme(c.nom, "Tuba");
        const std::vector<uint8_t> entier = Image(c.nom[0] == 'A' ? "NomsPortees-long.png" : nullptr);
        const int debut = GetXFenetreNormale(doc_, 0) - doc_->rectContenu.left;
        // The long name on the other staff keeps the column as wide: what
        // differs are the names alone.
        Nomme("", c.nom);
        const std::vector<uint8_t> echange = Image();
        ASSERT_EQ(entier.size(), echange.size());
        EXPECT_EQ(GetXFenetreNormale(doc_, 0) - doc_->rectContenu.left, debut);
        int encre = 0, horsEntete = 0;
        for (size_t i = 0; i < entier.size(); i += 3)
            if (memcmp(&entier[i], &echange[i], 3) != 0) {
                encre++;
                horsEntete += (int)((i / 3) % (size_t)Largeur()) >= debut ? 1 : 0;
            }
        EXPECT_GT(encre, 40) << c.nom;
        EXPECT_EQ(horsEntete, 0) << c.nom << ": the names stay in their column";
        Nomme(c.coupe, "Tuba");
        EXPECT_FALSE(Image() == entier) << c.nom << ": its last letter shows";
    }
}

}  // namespace noms_portees_test