// A treble staff with a melody shown as tablature ("Show as tablature" on
// a guitar neck): the notation stays where it was and the six strings get
// a band of their own under it, in pixels. Everything the tablature adds
// (its lines, fret labels, TAB letters) lies below the notation's band,
// and its six lines are evenly spaced there. A system that opens later
// opens its notation with the clef, as a standard staff does.
#include "ArithmetiqueMesures.h"
#include "BREPOBJ.h"
#include "BreTablature.h"
#include "DessinTestSupport.h"
#include "MusiqueTestSupport.h"
#include "PngArtifacts.h"
#include "PorteeTablature.h"
#include "PorteeTestSupport.h"
#include "Portees.h"
#include "SCLEGRAF.h"
#include "SGSTRYTHDoigte.h"
#include "SGSTRYTHTablature.h"
#include "SensHampes.h"
#include "TablaturePortee.h"
#include "TablesMesures.h"
#include "TempsElements.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

namespace tablature_sous_notation_test {

namespace {

const int16_t kGuitare[6] = {64, 59, 55, 50, 45, 40};
const int kLargeur = 600;

// Two bars of quarters, G4 to C5 and back with a C4 on its ledger line
// (all of them within the first eight frets), on a staff given a guitar
// record and switched to tablature as the settings dialog does.
struct MelodieEnTablature : PorteeTest72 {
    TablaturePorteeHdl t = nullptr;
    MelodieEnTablature() : PorteeTest72(2)
    {
        const int8_t notes[8] = {67, 69, 71, 72, 71, 69, 60, 67};
        for (int8_t h : notes) {
            EltPortee e;
            InitElement(&e, h, 40320);
            e.orthographe = 2;
            SetCordeCaseElement(&e, 0xFF, 0xFF);
            PtrAndHandMem(&e, (*portee)->elements, sizeof e);
            (*portee)->nbElements++;
        }
        InvalideTempsElements(portee, 0);
        t = CreeTablaturePortee(portee, kFamilleFrettes);
        if (!t)
            return;
        InitReglagesDoigte(*t);
        (*t)->nbCordes = 6;
        for (int k = 0; k < 6; k++) {
            (*t)->cordes[k].hauteur = (uint16_t)kGuitare[k];
            (*t)->cordes[k].nbCases = 20;
            (*t)->cordes[k].premiereCase = 0;
        }
        (*t)->afficheTAB = 1;
        BasculeAffichageTablature(portee, true);
        DoigteAutomatique(portee);
        (*portee)->bornes = Rect{0, 0, (*portee)->hauteurFenetre, (int16_t)kLargeur};
        (*portee)->ligneSysteme = 0;
        (*portee)->nom[0] = 0;
        (*portee)->largeurTeteFenetre = 11.0f;
        (*partition)->largeurEnteteGauche = 40;
        GetTabEltMesureVue(partition);
        CalculeSensHampesPortee(portee);
    }
    int Hauteur() const { return (*portee)->bornes.bottom; }
    int LigneBasse() const { return (*portee)->bornes.top + (*portee)->ligneBaseFenetre; }
    void Dessine() const { DessinePorteeAvecClip(portee, nullptr, 0, GetDebutMesure(partition, 2), 0, 1, 1, 1, 0); }
};

// The rows of the picture: its pixels, row by row.
std::vector<uint32_t> Pixels(GrafPtr port, int largeur, int hauteur)
{
    std::vector<uint32_t> p;
    for (int y = 0; y < hauteur; y++)
        for (int x = 0; x < largeur; x++)
            p.push_back(Encre(port, x, y));
    return p;
}

// Rows dark over most of the columns [x0, x1): the lines drawn across.
std::vector<int> LignesTraversantes(GrafPtr port, int x0, int x1, int y0, int y1)
{
    std::vector<int> lignes;
    for (int y = y0; y < y1; y++) {
        int n = 0;
        for (int x = x0; x < x1; x++)
            n += Encre(port, x, y) > 380;
        if (n * 10 >= (x1 - x0) * 6 && (lignes.empty() || lignes.back() < y - 1))
            lignes.push_back(y);
    }
    return lignes;
}

} // namespace

TEST(TablatureSousNotation, TheStringsGetABandOfTheirOwnUnderTheNotation)
{
    PrepareMusique();
    ASSERT_EQ(PoliceMusiqueTrouvee, 1);
    MelodieEnTablature s;
    ASSERT_NE(s.t, nullptr);
    ASSERT_EQ((*s.portee)->type, (TypePortee)kPorteeTablature);
    ASSERT_TRUE((*s.t)->options & kTabOptionNotation) << "the notation stays shown";
    const float sp = (*s.portee)->interligneFenetre;
    const int bas = s.LigneBasse(), haut = (int)((float)bas - 4.0f * sp);
    ASSERT_GT(s.Hauteur(), bas);

    Offscreen32 complet((int16_t)kLargeur, (int16_t)s.Hauteur());
    ASSERT_NE(complet.port, nullptr);
    s.Dessine();
    WritePortArtifact("TablatureSousNotation.png", complet.port, kLargeur, s.Hauteur());
    const std::vector<uint32_t> avec = Pixels(complet.port, kLargeur, s.Hauteur());

    // The same staff with the tablature's own drawing left out: what
    // differs is the tablature's ink.
    ProcTablature garde[3] = {(*s.t)->routines[kTabDessineLignes], (*s.t)->routines[kTabRelais4],
                              (*s.t)->routines[kTabDessineEntete]};
    (*s.t)->routines[kTabDessineLignes] = nullptr;
    (*s.t)->routines[kTabRelais4] = nullptr;
    (*s.t)->routines[kTabDessineEntete] = nullptr;
    std::vector<uint32_t> sans;
    {
        Offscreen32 notation((int16_t)kLargeur, (int16_t)s.Hauteur());
        ASSERT_NE(notation.port, nullptr);
        s.Dessine();
        sans = Pixels(notation.port, kLargeur, s.Hauteur());
    }
    (*s.t)->routines[kTabDessineLignes] = garde[0];
    (*s.t)->routines[kTabRelais4] = garde[1];
    (*s.t)->routines[kTabDessineEntete] = garde[2];

    // The notation's band: from two spaces above its top line (the clef's
    // top) to two spaces under its bottom line (C4's ledger line, the
    // stems going down).
    const int bandeHaut = std::max(0, (int)((float)haut - 2.0f * sp)), bandeBas = (int)((float)bas + 2.0f * sp);
    int dedans = 0, dessous = 0, premierY = s.Hauteur();
    for (int y = 0; y < s.Hauteur(); y++)
        for (int x = 0; x < kLargeur; x++) {
            const size_t i = (size_t)y * kLargeur + (size_t)x;
            if (std::max(avec[i], sans[i]) - std::min(avec[i], sans[i]) < 120)
                continue;
            if (y >= bandeHaut && y <= bandeBas)
                dedans++;
            else if (y > bandeBas)
                dessous++;
            premierY = std::min(premierY, y);
        }
    EXPECT_EQ(dedans, 0) << "tablature ink inside the notation's band (rows " << bandeHaut << " to " << bandeBas
                         << "), first at row " << premierY;
    EXPECT_GT(dessous, 500) << "the tablature is drawn under it";

    // Six evenly spaced lines under the notation's five, within the staff
    // (read over the score's bars, right of the header).
    const int fin = 40 + GetPositionMesure(s.partition, 2);
    ASSERT_LT(fin, kLargeur);
    const std::vector<int> lignes = LignesTraversantes(complet.port, 60, fin - 2, 0, s.Hauteur());
    ASSERT_EQ(lignes.size(), 11u) << ::testing::PrintToString(lignes);
    EXPECT_NEAR(lignes[4], bas, 1);
    const int ecart = lignes[6] - lignes[5];
    EXPECT_GT(lignes[5], bandeBas);
    for (size_t k = 6; k < 11; k++)
        EXPECT_NEAR(lignes[k] - lignes[k - 1], ecart, 1) << "string line " << k - 5;
    EXPECT_NEAR(ecart, (*s.t)->distanceResolution, 1.0f);
    EXPECT_LT(lignes[10], s.Hauteur()) << "the strings lie inside the staff's height";

    // Every note got a string, within the default highest fret (8).
    for (int32_t i = 0; i < (*s.portee)->nbElements; i++) {
        const EltPortee &e = ((const EltPortee *)*(*s.portee)->elements)[i];
        EXPECT_GE((int8_t)GetCordeElement(&e), 0) << "note " << i;
        EXPECT_LE(GetCaseElement(&e), 8) << "note " << i;
    }
}

// A system opening at bar 2 (the page view's later systems): the notation
// has its clef at the start, over the lines' own ink.
TEST(TablatureSousNotation, ALaterSystemOpensTheNotationWithItsClef)
{
    PrepareMusique();
    ASSERT_EQ(PoliceMusiqueTrouvee, 1);
    MelodieEnTablature s;
    ASSERT_NE(s.t, nullptr);
    (*s.partition)->largeurEnteteGauche = 0;
    const float sp = (*s.portee)->interligneFenetre;
    const int bas = s.LigneBasse(), haut = (int)((float)bas - 4.0f * sp);
    Offscreen32 o((int16_t)kLargeur, (int16_t)s.Hauteur());
    ASSERT_NE(o.port, nullptr);
    DessinePorteeAvecClip(s.portee, nullptr, GetDebutMesure(s.partition, 1), GetDebutMesure(s.partition, 2), 1, 0, 1, 0,
                          0);
    WritePortArtifact("TablatureSousNotation_systeme.png", o.port, kLargeur, s.Hauteur());
    const int largeur = (int)(3.0f * sp);
    int encre = 0;
    for (int y = (int)((float)haut - 2.0f * sp); y <= (int)((float)bas + 2.0f * sp); y++)
        for (int x = 2; x < 2 + largeur; x++)
            encre += Encre(o.port, x, y) > 380;
    EXPECT_GT(encre, 5 * largeur + 60) << "the clef at the system's start";
}

}  // namespace tablature_sous_notation_test
