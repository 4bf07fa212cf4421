// A new score ends as written music ends: every installed model, loaded
// into a score window as File > New loads it, shows a final bar line after
// its last bar, a thin line and then a thick one through its staves.
#include "BreModeles.h"

#include "ArithmetiqueMesures.h"
#include "BreEnTete.h"
#include "BreFenetre.h"
#include "BreDocument.h"
#include "FenetresDocumentTestSupport.h"
#include "MusiqueTestSupport.h"
#include "PngArtifacts.h"
#include "XvfbDisplay.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace fin_modeles_test {

namespace {

class FinModeles : public ::testing::Test {
protected:
    void SetUp() override
    {
        OuvreFenetresDocuments(x_);
        PrepareMusique();
    }
    void TearDown() override
    {
        if (doc_)
            FermeFenetreDocument(doc_);
    }
    XvfbDisplay x_;
    SDoc *doc_ = nullptr;
};

struct Image {
    int largeur = 0, hauteur = 0;
    std::vector<uint8_t> rgb;
    bool Sombre(int x, int y) const
    {
        const uint8_t *p = &rgb[3 * ((size_t)y * largeur + x)];
        return p[0] < 110 && p[1] < 110 && p[2] < 110;
    }
};

Image ContenuDocument(SDoc *doc)
{
    Image im;
    const Rect r = {(int16_t)doc->rectContenu.top, (int16_t)doc->rectContenu.left,
                    (int16_t)doc->rectContenu.bottom, (int16_t)doc->rectContenu.right};
    im.largeur = r.right - r.left;
    im.hauteur = r.bottom - r.top;
    ComptePixelsDocument(doc, r, [&](const RGBColor &c) {
        im.rgb.push_back((uint8_t)(c.red >> 8));
        im.rgb.push_back((uint8_t)(c.green >> 8));
        im.rgb.push_back((uint8_t)(c.blue >> 8));
        return false;
    });
    return im;
}

// The runs of columns that are dark from the first staff's top line down
// to its bottom line: the bar lines through that staff, as (first, width).
std::vector<std::pair<int, int>> BarresPremierePortee(const Image &im)
{
    std::vector<int> lignes;
    for (int y = 0; y < im.hauteur; y++) {
        int n = 0;
        for (int x = 0; x < im.largeur; x++)
            n += im.Sombre(x, y);
        if (n > im.largeur / 2 && (lignes.empty() || lignes.back() != y - 1))
            lignes.push_back(y);
        else if (n > im.largeur / 2)
            lignes.back() = y;
    }
    std::vector<std::pair<int, int>> barres;
    // The staff: the first five long dark rows evenly spaced (a ruler's or
    // a button row's edge above it is no staff line).
    size_t premiere = lignes.size();
    for (size_t i = 0; i + 4 < lignes.size() && premiere == lignes.size(); i++) {
        const int pas = lignes[i + 1] - lignes[i];
        bool regulier = pas >= 4;
        for (size_t k = i + 1; k + 1 <= i + 4 && regulier; k++)
            regulier = std::abs(lignes[k + 1] - lignes[k] - pas) <= 1;
        if (regulier)
            premiere = i;
    }
    if (premiere == lignes.size())
        return barres;
    lignes.erase(lignes.begin(), lignes.begin() + (long)premiere);
    for (int x = 0; x < im.largeur; x++) {
        bool plein = true;
        for (int y = lignes[0]; y <= lignes[4] && plein; y++)
            plein = im.Sombre(x, y);
        if (!plein)
            continue;
        if (!barres.empty() && barres.back().first + barres.back().second == x)
            barres.back().second++;
        else
            barres.push_back({x, 1});
    }
    return barres;
}

} // namespace

TEST_F(FinModeles, EveryInstalledModelEndsOnAThinThenThickBarLine)
{
    const char *bin = getenv("BREVANO_BINARY_DIR");
    for (const char *modele :
         {"Single staff.zel", "Piano.zel", "Voice and piano.zel", "Bass staff.zel", "Waltz.zel", "String quartet.zel"}) {
        SCOPED_TRACE(modele);
        doc_ = CreeFenetreDocument(0);
        ASSERT_NE(doc_, nullptr);
        const std::string chemin = std::string(bin ? bin : ".") + "/Models/" + modele;
        ASSERT_TRUE(ChargeModeleDocument(doc_, chemin.c_str(), 1, 1));
        RecalculeDispositionFenetre(doc_);
        PartitionHdl partition = doc_->partitionCourante;
        const int16_t n = (*partition)->nbMesures;
        ASSERT_GE(n, 2);
        // The last bar at the view's left edge: its end and the room past
        // the score show.
        SetValeurAscenseurH(doc_, (int32_t)GetDebutMesure(partition, n - 1));
        DessineFenetrePartition(doc_);
        const Image im = ContenuDocument(doc_);
        WritePngArtifact(std::string("fin-modele-") + modele + ".png", im.largeur, im.hauteur, im.rgb);
        const std::vector<std::pair<int, int>> barres = BarresPremierePortee(im);
        // The last line through the staff is the thick one, and a thin
        // one stands a little to its left.
        ASSERT_GE(barres.size(), 2u) << "no final bar line";
        const auto epaisse = barres.back(), fine = barres[barres.size() - 2];
        EXPECT_GE(epaisse.second, 3) << "the final line is thick";
        EXPECT_LE(fine.second, 2) << "the line before it is thin";
        const int ecart = epaisse.first - (fine.first + fine.second);
        EXPECT_GE(ecart, 1);
        EXPECT_LE(ecart, 6) << "the two lines stand together as one bar line";
        FermeFenetreDocument(doc_);
        doc_ = nullptr;
    }
}

}  // namespace fin_modeles_test
