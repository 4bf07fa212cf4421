// Staff lines in pixels at any staff size: whatever the line spacing's
// fraction of a pixel, each of the five lines is one crisp dark run of
// rows, with clean rows around it, and a head on a line, or on a ledger
// line, sits centred on it as it does at a whole-pixel spacing. Drawn
// through the float port the score view and the page view use, at the
// screen's resolution and at a printer's.
#include "ArithmetiqueMesures.h"
#include "BREPOBJ.h"
#include "DessinTestSupport.h"
#include "ModeleTestSupport.h"
#include "MusiqueTestSupport.h"
#include "PngArtifacts.h"
#include "Portees.h"
#include "ReglagesGraphiques.h"
#include "SCLEGRAF.h"
#include "SPOLMUSI.h"
#include "SRESOLUT.h"
#include "SensHampes.h"
#include "TablesMesures.h"
#include "TempsElements.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

namespace lignes_portee_nettes_test {

namespace {

// A treble staff of the given music size drawn at the given resolution,
// in a window rectangle of 600 x (240 at 72 dpi) pixels; the resolution
// and the graphic settings come back when it goes.
struct PorteeTaille {
    int16_t resolutionAvant = GetResolution();
    ReglagesGraphiques reglagesAvant = ReglagesGraphiquesCourants;
    PartitionHdl partition = nullptr;
    PorteeHdl portee = nullptr;
    int largeur = 600, hauteur = 240;
    PorteeTaille(int16_t taille, int16_t resolution)
    {
        SetResolution(resolution);
        partition = PartitionAvecMesures(std::vector<std::pair<int16_t, int16_t>>(3, {4, 4}));
        portee = NouvellePortee(partition, kPorteeStandard);
        (*portee)->taillePortee = (uint16_t)taille;
        (*portee)->ligneBase = 160;
        (*portee)->procs.InitMetriques(portee);
        CopieReglagesGraphiques(partition);
        hauteur = 240 * resolution / 72;
        largeur = std::max(600, 600 * resolution / 72);
        (*portee)->bornes = Rect{0, 0, (int16_t)hauteur, (int16_t)largeur};
        (*portee)->ligneSysteme = 0;
        (*portee)->nom[0] = 0;
        (*partition)->largeurEnteteGauche = 40;
        GetTabEltMesureVue(partition);
    }
    ~PorteeTaille()
    {
        DisposePartition(partition);
        ReglagesGraphiquesCourants = reglagesAvant;
        SetResolution(resolutionAvant);
    }
    PorteeTaille(const PorteeTaille &) = delete;
    PorteeTaille &operator=(const PorteeTaille &) = delete;

    int BasFenetre() const { return (*portee)->bornes.top + (*portee)->ligneBaseFenetre; }
    void Ajoute(int8_t hauteurNote, uint32_t duree)
    {
        EltPortee e;
        InitElement(&e, hauteurNote, duree);
        e.orthographe = 2;
        PtrAndHandMem(&e, (*portee)->elements, sizeof e);
        (*portee)->nbElements++;
        InvalideTempsElements(portee, 0);
    }
    EltPortee *Elements() const { return (EltPortee *)*(*portee)->elements; }
    void Dessine()
    {
        GetTabEltMesureVue(partition);
        CalculeSensHampesPortee(portee);
        DessinePorteeAvecClip(portee, nullptr, 0, GetDebutMesure(partition, 3), 0, 1, 1, 1, 0);
    }
};

// The mean ink of row y over the columns [x0, x1), 0 (white) to 765.
int EncreLigne(GrafPtr port, int x0, int x1, int y)
{
    uint64_t s = 0;
    for (int x = x0; x < x1; x++)
        s += Encre(port, x, y);
    return (int)(s / (uint64_t)(x1 - x0));
}

// A line found in pixels: its first dark row and how many dark rows it
// has; `net` when the rows just outside the run carry at most a faint
// edge.
struct Trait {
    int haut;
    int rangs;
    bool net;
};

// The horizontal lines across [x0, x1): runs of rows darker than half
// ink (each channel under 128), in order from the top.
std::vector<Trait> Traits(GrafPtr port, int x0, int x1, int hauteur)
{
    std::vector<int> encre((size_t)hauteur);
    for (int y = 0; y < hauteur; y++)
        encre[(size_t)y] = EncreLigne(port, x0, x1, y);
    std::vector<Trait> traits;
    for (int y = 0; y < hauteur; y++) {
        if (encre[(size_t)y] < 384)
            continue;
        int fin = y;
        while (fin + 1 < hauteur && encre[(size_t)fin + 1] >= 384)
            fin++;
        const int avant = y > 0 ? encre[(size_t)y - 1] : 0;
        const int apres = fin + 1 < hauteur ? encre[(size_t)fin + 1] : 0;
        traits.push_back({y, fin - y + 1, avant <= 120 && apres <= 120});
        y = fin;
    }
    return traits;
}

struct CasTaille {
    int16_t taille;
    int16_t resolution;
};

} // namespace

// The five lines of an empty staff: at 72 dpi (the score view, and the
// page view at 100 %) and at a page view's zoom, each line is one dark row
// (two from 1.5 pixels of thickness) with clean rows on both sides,
// whatever fraction of a pixel the line spacing has; the bottom line is on
// the staff's bottom row, and the gaps differ by at most one row. At a
// printer's 300 and 600 dpi each line keeps the thickness the setting
// asks, a solid run of rows.
TEST(LignesPorteeNettes, FiveCrispLinesAtEveryStaffSize)
{
    PrepareMusique();
    ASSERT_EQ(PoliceMusiqueTrouvee, 1);
    const CasTaille cas[] = {{72, 72}, {100, 72}, {87, 72}, {96, 72}, {100, 61}, {87, 108}, {72, 144},
                             {72, 300}, {100, 300}, {87, 600}};
    for (const CasTaille &c : cas) {
        SCOPED_TRACE("size " + std::to_string(c.taille) + " at " + std::to_string(c.resolution) + " dpi");
        PorteeTaille s(c.taille, c.resolution);
        Offscreen32 o((int16_t)s.largeur, (int16_t)s.hauteur);
        ASSERT_NE(o.port, nullptr);
        s.Dessine();
        if (c.resolution == 72)
            WritePortArtifact("LignesNettes_" + std::to_string(c.taille) + ".png", o.port, s.largeur, s.hauteur);
        // Columns right of the header, where no sign stands.
        const int x0 = s.largeur / 2, x1 = s.largeur - 20;
        const std::vector<Trait> traits = Traits(o.port, x0, x1, s.hauteur);
        ASSERT_EQ(traits.size(), 5u);
        const float interligne = (*s.portee)->interligneFenetre;
        const float epaisseur =
            (float)ReglagesGraphiquesCourants.ReglagesLignes[0] * 0.25f * (float)c.resolution / 72.0f;
        const bool ecran = c.resolution < 150;
        for (size_t k = 0; k < 5; k++) {
            SCOPED_TRACE(k);
            if (ecran) {
                EXPECT_TRUE(traits[k].net) << "a grey row beside line at " << traits[k].haut;
                EXPECT_EQ(traits[k].rangs, std::max(1, (int)std::lround(epaisseur)));
            } else {
                EXPECT_GE(traits[k].rangs, (int)std::floor(epaisseur));
                EXPECT_LE(traits[k].rangs, (int)std::ceil(epaisseur) + 1);
            }
            if (k > 0) {
                const int ecart = traits[k].haut - traits[k - 1].haut;
                EXPECT_GE(ecart, (int)std::floor(interligne));
                EXPECT_LE(ecart, (int)std::ceil(interligne));
            }
        }
        // The bottom line covers the staff's bottom row.
        EXPECT_LE(traits[4].haut, s.BasFenetre());
        EXPECT_GE(traits[4].haut + traits[4].rangs - 1, s.BasFenetre());
    }
}

namespace {

// The vertical centre of a head's ink in its middle columns [x0, x1) (clear
// of its stem on either side), over the rows of ink around row y.
double CentreTete(GrafPtr port, int x0, int x1, int y, int hauteur)
{
    auto encre = [&](int r) {
        uint64_t n = 0;
        for (int x = x0; x < x1; x++)
            n += Encre(port, x, r);
        return n;
    };
    int haut = y, bas = y;
    while (haut > 0 && encre(haut - 1) > 0)
        haut--;
    while (bas + 1 < hauteur && encre(bas + 1) > 0)
        bas++;
    double somme = 0, poids = 0;
    for (int r = haut; r <= bas; r++) {
        const double e = (double)encre(r);
        somme += e * (r + 0.5);
        poids += e;
    }
    return poids > 0 ? somme / poids : -1;
}

} // namespace

// Quarter heads on each of the five lines and on a ledger line above and
// below, at music sizes 96 (a whole-pixel spacing of 8), 100 and 87: the
// centre of each head's ink, in its middle columns, stands on its line as
// the head on the bottom line (whose row no spacing moves) stands on that
// line, within a quarter pixel, and within a pixel of the line's centre
// (the font's rasteriser puts a head's edges on whole rows); the ledger
// line is a crisp row through its head.
TEST(LignesPorteeNettes, HeadsSitCentredOnTheirLines)
{
    PrepareMusique();
    ASSERT_EQ(PoliceMusiqueTrouvee, 1);
    // E4 G4 B4 D5 F5 on the lines, C4 and A5 on ledger lines.
    const int8_t notes[7] = {64, 67, 71, 74, 77, 60, 81};
    const int positions[7] = {0, 1, 2, 3, 4, -1, 5};
    for (int16_t taille : {96, 100, 87}) {
        SCOPED_TRACE("size " + std::to_string(taille));
        PorteeTaille s(taille, 72);
        for (int8_t h : notes)
            s.Ajoute(h, 40320);
        Offscreen32 o((int16_t)s.largeur, (int16_t)s.hauteur);
        ASSERT_NE(o.port, nullptr);
        s.Dessine();
        WritePortArtifact("LignesNettes_tetes_" + std::to_string(taille) + ".png", o.port, s.largeur, s.hauteur);
        // The lines, from the empty end of the staff.
        const std::vector<Trait> traits = Traits(o.port, s.largeur - 80, s.largeur - 20, s.hauteur);
        ASSERT_EQ(traits.size(), 5u);
        const int ecart = traits[4].haut - traits[3].haut;
        double surLigneBasse = 0;
        for (int i = 0; i < 7; i++) {
            SCOPED_TRACE(i);
            const EltPortee &e = s.Elements()[i];
            const int x = GetXTeteElement(&e);
            const int l = (int)(*s.portee)->largeurTeteFenetre;
            ASSERT_GT(l, 5);
            int ligne;
            if (positions[i] >= 0 && positions[i] <= 4) {
                ligne = traits[4 - positions[i]].haut;
            } else {
                // The ledger line shows in the two columns left of the head, one
                // crisp row a spacing beyond the staff's outer line.
                const std::vector<Trait> t = Traits(o.port, x - 2, x, s.hauteur);
                const int attendu = positions[i] < 0 ? traits[4].haut + ecart : traits[0].haut - ecart;
                ligne = -1;
                for (const Trait &tr : t)
                    if (std::abs(tr.haut - attendu) <= 1) {
                        ligne = tr.haut;
                        EXPECT_EQ(tr.rangs, 1);
                        EXPECT_TRUE(tr.net);
                    }
                ASSERT_GE(ligne, 0) << "no ledger line near row " << attendu << " left of x " << x;
            }
            const double ecartTete = CentreTete(o.port, x + l / 3, x + l - l / 3, ligne, s.hauteur) - (ligne + 0.5);
            if (i == 0)
                surLigneBasse = ecartTete;
            EXPECT_NEAR(ecartTete, surLigneBasse, 0.25) << "head on line row " << ligne;
            EXPECT_LE(std::fabs(ecartTete), 1.1) << "head on line row " << ligne;
        }
    }
}

}  // namespace lignes_portee_nettes_test
