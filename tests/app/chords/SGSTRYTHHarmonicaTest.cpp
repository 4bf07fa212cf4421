// Harmonica tablature: the models and their note table, the hole and
// technique of each note, the cell of a pitch and the pitch of a click.
#include "SGSTRYTHHarmonica.h"

#include "BREPOBJ.h"
#include "BrePaletteTablature.h"
#include "BreTablature.h"
#include "BreTablatures.h"
#include "MusiqueTestSupport.h"
#include "PixelTestSupport.h"
#include "PngArtifact.h"
#include "Preferences.h"
#include "QuickDraw.h"
#include "ReglagesGraphiques.h"
#include "SGSTRYTHSaisie.h"
#include "SRESOLUT.h"
#include "TablatureTestSupport.h"
#include "TempsElements.h"

#include "Resources.h"
#include "SMARQUES.h"
#include "AttributsElement.h"
#include "EffetsMarques.h"
#include "ArithmetiqueMesures.h"
#include "TablesMesures.h"
#include "PorteeStandard.h"
#include "SRESOLUT.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include <cstring>
#include <string>
#include <vector>

namespace sgstryth_harmonica_test {

namespace {

enum { kNoire = 40320 };

// A harmonica staff of model 0 in C (base note 60), bends on, overblows
// off.
struct Harmonica {
    PartitionPortees p{{kPorteeStandard}};
    PorteeHdl portee = nullptr;
    TablaturePorteeHdl t = nullptr;
    Harmonica()
    {
        portee = p[0];
        t = CreeTablaturePortee(portee, kFamilleHarmonica);
        (*t)->harmonica.modele = 0;
        (*t)->harmonica.valeur1 = 60;
        (*t)->harmonica.options[kOptionBends] = 1;
        (*t)->harmonica.options[kOptionOverblows] = 0;
        InstalleTypePortee(portee, kPorteeTablature);
    }
    TablaturePortee *operator->() const { return *t; }
    EltPortee &E(int32_t i) const { return ((EltPortee *)*(*portee)->elements)[i]; }
    int Trou(int32_t i) const { return GetCaseElement(&E(i)); }
    int Code(int32_t i) const { return GetCordeElement(&E(i)); }
    TableNotesHarmonica Table() const
    {
        TableNotesHarmonica table;
        EXPECT_TRUE(CalculeTableNotesHarmonica((*t)->harmonica.modele, portee, &table));
        return table;
    }
};

std::vector<int> Colonne(const TableNotesHarmonica &t, int trou)
{
    std::vector<int> v;
    for (int k = 0; k < kNbCodesHarmonica; k++)
        v.push_back(t.notes[k][trou]);
    return v;
}

} // namespace

// The note table of model 0 in C: draw bends only where the draw note is
// above the blow note by more than the depth, overblows and overdraws only
// when asked; a base note of D shifts every note; slide and valve zeros
// stay zero; unknown ids build nothing.
TEST(TableHarmonica, BendsOverblowsAndTransposition)
{
    Harmonica h;
    TableNotesHarmonica t = h.Table();
    //                              0   1   2   3   4   5   6  ...             14 15
    EXPECT_EQ(Colonne(t, 2), (std::vector<int>{71, 67, 70, 0, 69, 0, 68, 0, 0, 0, 0, 0, 0, 0, 0, 0}))
        << "hole 3: draws 70, 69, 68 and nothing deeper";
    EXPECT_EQ(Colonne(t, 6), (std::vector<int>{83, 84, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0})) << "hole 7";
    EXPECT_EQ(Colonne(t, 9), (std::vector<int>{93, 96, 0, 95, 0, 94, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}))
        << "hole 10: blow bends";

    h->harmonica.options[kOptionOverblows] = 1;
    t = h.Table();
    EXPECT_EQ(t.notes[15][0], 63) << "hole 1 overblow";
    EXPECT_EQ(t.notes[14][9], 97) << "hole 10 overdraw";
    EXPECT_EQ(t.notes[14][0], 0);
    h->harmonica.options[kOptionBends] = 0;
    t = h.Table();
    EXPECT_EQ(t.notes[2][2], 0) << "no bends when they are off";

    h->harmonica.valeur1 = 62;
    h->harmonica.options[kOptionBends] = 1;
    t = h.Table();
    EXPECT_EQ(t.notes[1][0], 62);
    EXPECT_EQ(t.notes[0][9], 95);
    EXPECT_EQ(t.notes[2][2], 72);

    // A chromatic model in D: slide notes shifted; a valve model in D:
    // zero valve entries stay zero.
    h->harmonica.modele = 1;
    t = h.Table();
    EXPECT_TRUE(t.modele.coulisse);
    EXPECT_EQ(t.notes[3][0], 63);
    EXPECT_EQ(t.notes[2][11], 100);
    EXPECT_EQ(t.notes[4][0], 0) << "no bends on a slide model";
    EXPECT_EQ(t.notes[15][0], 0);
    h->harmonica.modele = 7;
    t = h.Table();
    EXPECT_EQ(t.notes[2][0], 63) << "valve level 1 of hole 1";
    EXPECT_EQ(t.notes[2][4], 0);
    EXPECT_EQ(t.notes[5][9], 0) << "level 4 is empty";

    h->harmonica.modele = 9;
    TableNotesHarmonica vide;
    EXPECT_FALSE(CalculeTableNotesHarmonica(9, h.portee, &vide));
    EXPECT_EQ(ChercheModeleHarmonica(9), -1);
    EXPECT_EQ(ChercheModeleHarmonica(2), 3) << "fourth in the menu";
}

// Labels: plain numbers for the built-in 16-hole chromatic although it
// starts its numbering at hole 5; a custom copy of it primes the first
// four holes and numbers the rest from 1; a custom model ignores the base
// note.
TEST(TableHarmonica, HoleLabelsAndTheCustomModel)
{
    Harmonica h;
    h->harmonica.modele = 5;
    h->harmonica.valeur1 = 48;
    char texte[8];
    FormateTrouHarmonica(h.portee, 0, texte, sizeof texte);
    EXPECT_STREQ(texte, "1");
    FormateTrouHarmonica(h.portee, 15, texte, sizeof texte);
    EXPECT_STREQ(texte, "16");

    const ModeleHarmonica *m = GetModeleHarmonica(ChercheModeleHarmonica(5));
    ASSERT_NE(m, nullptr);
    HarmonicaTablature &c = h->harmonica;
    c.modele = kModeleHarmonicaPerso;
    snprintf(c.nomModele, sizeof c.nomModele, "%s", m->nomGb);
    c.valeursModele[0] = (uint8_t)m->nbTrous;
    c.valeursModele[1] = (uint8_t)m->coulisse;
    c.valeursModele[2] = m->premierTrou;
    memcpy(c.trous[0], m->souffle, 20);
    memcpy(c.trous[1], m->aspire, 20);
    memcpy(c.trous[2], m->coulisseSouffle, 20);
    memcpy(c.trous[3], m->coulisseAspire, 20);
    c.valeur1 = 60;
    std::vector<std::string> libelles;
    for (int k = 0; k < 16; k++) {
        FormateTrouHarmonica(h.portee, k, texte, sizeof texte);
        libelles.push_back(texte);
    }
    EXPECT_EQ(libelles, (std::vector<std::string>{"1'", "2'", "3'", "4'", "1", "2", "3", "4", "5", "6", "7", "8", "9",
                                                   "10", "11", "12"}));
    const TableNotesHarmonica t = h.Table();
    EXPECT_EQ(t.notes[1][0], 48) << "the custom model keeps its own notes";
    EXPECT_EQ(t.notes[3][15], 97);
}

// Holes and techniques: draw before blow; a chord on consecutive blow
// holes with its ranks; a note set by hand stays; follow neighbours moves
// a note next to the previous one.
TEST(TablatureHarmonica, HolesAndTechniquesOfNotesAndChords)
{
    Harmonica h;
    AjouteElements(h.portee, {{67, kNoire, 0},
                              {60, kNoire, kDrapeauAccord},
                              {64, kNoire, kDrapeauAccord},
                              {67, kNoire, 0},
                              {64, kNoire, 0},
                              {67, kNoire, 0},
                              {61, kNoire, 0},
                              {-1, kNoire, 0},
                              {50, kNoire, 0}});
    CalculeTablatureHarmonica(h.portee);
    EXPECT_EQ(h->valide, 1);
    EXPECT_EQ(std::vector<int>({h.Trou(0), h.Code(0)}), std::vector<int>({1, 0})) << "67 draws on hole 2";
    EXPECT_EQ(std::vector<int>({h.Trou(1), h.Trou(2), h.Trou(3)}), std::vector<int>({0, 1, 2}));
    EXPECT_EQ(std::vector<int>({h.Code(1), h.Code(2), h.Code(3)}), std::vector<int>({0x21, 0x11, 0x01}));
    EXPECT_EQ(std::vector<int>({h.Trou(5), h.Code(5)}), std::vector<int>({1, 0})) << "without following";
    EXPECT_EQ(std::vector<int>({h.Trou(6), h.Code(6)}), std::vector<int>({0, 2})) << "61: hole 1 bent draw";
    EXPECT_EQ(std::vector<int>({h.Trou(8), h.Code(8)}), std::vector<int>({255, 0})) << "below the instrument: no hole";
    EXPECT_EQ(h.Trou(7), 255) << "a rest";
    EXPECT_EQ(h->marqueurHarmonica, 0);

    h->harmonica.options[kOptionSuitVoisines] = 1;
    SetCordeCaseElement(&h.E(0), 5, 9);
    h.E(0).drapeaux |= kDrapeauCordeFixee;
    CalculeTablatureHarmonica(h.portee);
    EXPECT_EQ(std::vector<int>({h.Trou(0), h.Code(0)}), std::vector<int>({9, 5})) << "set by hand";
    EXPECT_EQ(std::vector<int>({h.Trou(4), h.Code(4)}), std::vector<int>({1, 1})) << "64 blows on hole 2";
    EXPECT_EQ(std::vector<int>({h.Trou(5), h.Code(5)}), std::vector<int>({2, 1}))
        << "67 after a blown 64 moves to the blow hole nearest hole 2";
}

// Notes entered since the last assignment get their holes when the staff
// is drawn next: C4 E4 G4 blow on holes 1, 2 and 3.
TEST(TablatureHarmonica, DrawingTheStaffPlacesNotesEnteredSince)
{
    Harmonica h;
    AjouteElements(h.portee, {{60, kNoire, 0}, {64, kNoire, 0}, {67, kNoire, 0}});
    SetCordeCaseElement(&h.E(0), 255, 255);
    SetCordeCaseElement(&h.E(1), 255, 255);
    SetCordeCaseElement(&h.E(2), 255, 255);
    InvalideTablaturePortee(h.portee);
    ASSERT_EQ(h->valide, 0);
    (*h.portee)->bornes = Rect{20, 0, 160, 320};
    const Rect segment = (*h.portee)->bornes;
    DessineLignesTablature(h.portee, &segment, 0, nullptr, 0, 0);
    EXPECT_EQ(h->valide, 1);
    EXPECT_EQ(std::vector<int>({h.Trou(0), h.Trou(1), h.Trou(2)}), std::vector<int>({0, 1, 1}));
    EXPECT_EQ(std::vector<int>({h.Code(0) & 1, h.Code(1) & 1, h.Code(2) & 1}), std::vector<int>({1, 1, 0}))
        << "C and E blown, G drawn on hole 2";
}

// The pitch of a hole and code, the first code of a pitch, the palette's
// click and the chord-entry check.
TEST(TablatureHarmonica, PitchesOfPositionsAndClicks)
{
    Harmonica h;
    const struct {
        int code, trou, hauteur;
    } cas[] = {{1, 0, 60}, {0, 0, 62}, {2, 0, 61}, {4, 2, 69}, {14, 9, 97}, {15, 0, 63}, {1, 20, -1}, {0, 12, -1}};
    for (const auto &c : cas)
        EXPECT_EQ(GetHauteurHarmonica(h.portee, c.code, c.trou, 0), c.hauteur) << c.code << "/" << c.trou;

    int8_t code = 0, trou = 0;
    ChercheDoigteHarmonica(h.portee, 67, &code, &trou);
    EXPECT_EQ(std::vector<int>({code, trou}), std::vector<int>({0, 1}));
    ChercheDoigteHarmonica(h.portee, 97, &code, &trou);
    EXPECT_EQ(std::vector<int>({(uint8_t)code, (uint8_t)trou}), std::vector<int>({255, 255})) << "overblows off";
    h->harmonica.options[kOptionOverblows] = 1;
    ChercheDoigteHarmonica(h.portee, 97, &code, &trou);
    EXPECT_EQ(std::vector<int>({code, trou}), std::vector<int>({14, 9}));

    // Blow, level 1, hole 9: 91 bent down one semitone.
    SetPosCaseTablature(9);
    SetSouffleHarmonica(true);
    SetOptionHarmonica(1);
    EXPECT_EQ(HauteurClicHarmonica(h.portee), 90);
    SetOptionHarmonica(0);
    SetSouffleHarmonica(false);
    SetPosCaseTablature(4);
    EXPECT_EQ(HauteurClicHarmonica(h.portee), 74) << "draw 4";
    SetPosCaseTablature(21);
    EXPECT_EQ(HauteurClicHarmonica(h.portee), -2);
    h->harmonica.modele = 9;
    SetPosCaseTablature(4);
    EXPECT_EQ(HauteurClicHarmonica(h.portee), -2);

    // Separate blow and draw lines: the band clicked sets the breath, then
    // hole 4 draws 74 or blows 72.
    h->harmonica.modele = 0;
    h->harmonica.valeur3 = 2;
    CalculeMetriquesHarmonica(h.portee);
    (*h.portee)->rectLayout.top = 100;
    h->yMiseEnPage = 10;
    const float s = h->interligneMiseEnPage;
    auto Point = [](float y) { return (int64_t)((uint64_t)(uint32_t)(int32_t)y << 32 | 40u); };
    EltPortee e;
    InitElement(&e, 0, kNoire);
    EXPECT_EQ(PositionDeClicHarmonica(h.portee, Point(110 + s * 1.5f), &e), 74);
    EXPECT_EQ(e.hauteur, 74);
    EXPECT_FALSE(GetSouffleHarmonica());
    EXPECT_EQ(PositionDeClicHarmonica(h.portee, Point(111), &e), 72) << "the blow band";
    EXPECT_TRUE(GetSouffleHarmonica());
    EXPECT_EQ(PositionDeClicHarmonica(h.portee, Point(110 + s * 2.5f), &e), 72) << "the label band keeps the breath";
    h->harmonica.valeur3 = 0;
    EXPECT_EQ(PositionDeClicHarmonica(h.portee, Point(110 + s * 1.5f), &e), 72) << "one line: the palette decides";

    EXPECT_TRUE(EstCompatibleHarmonica(h.portee, 0, 1, 1, 3));
    EXPECT_FALSE(EstCompatibleHarmonica(h.portee, 0, 1, 0, 1)) << "one hole";
    EXPECT_FALSE(EstCompatibleHarmonica(h.portee, 0, 1, 1, 0)) << "blow and draw";
}

namespace {

// The staff at resolution 72 on a white port: the area starts at y 36,
// one spacing is 16 (numbers of size 12 and 4).
class DessinHarmonica : public ::testing::Test {
  protected:
    void SetUp() override
    {
        StartPixelTests();
        PrepareMusique();
        InitPreferences();
        InitReglagesGraphiques(&ReglagesGraphiquesCourants);
        SetResolution(72);
        port = NewOffscreen(320, 180);
        ASSERT_NE(port, nullptr);
        _SetPort(port);
        Fill(port, Grey(255));
        (*h.t)->styles[0].taille = 0;
        (*h.t)->yEcran = 16;
        (*h.portee)->bornes = Rect{20, 0, 160, 320};
        CalculeMetriquesHarmonica(h.portee);
    }
    void TearDown() override
    {
        _SetPort(nullptr);
        if (port)
            TeloClosePortOffscreen(port);
        SetResolution(resolutionAvant);
        InitPreferences();
    }
    bool Sombre(int x, int y) const
    {
        const Px q = Get(port, x, y);
        return q.r + q.g + q.b < 3 * 160;
    }
    int Encre(int x0, int x1, int y0, int y1) const
    {
        int n = 0;
        for (int y = y0; y < y1; y++)
            for (int x = x0; x < x1; x++)
                n += Sombre(x, y);
        return n;
    }
    // The dark rows of a box.
    std::vector<int> Rangees(int x0, int x1, int y0, int y1) const
    {
        std::vector<int> v;
        for (int y = y0; y < y1; y++)
            if (Encre(x0, x1, y, y + 1))
                v.push_back(y);
        return v;
    }
    EltPortee Note(int8_t hauteur, uint8_t trou, uint8_t code) const
    {
        EltPortee e;
        InitElement(&e, hauteur, kNoire);
        SetCordeCaseElement(&e, code, trou);
        return e;
    }
    int16_t resolutionAvant = GetResolution();
    Harmonica h;
    GrafPort *port = nullptr;
};

} // namespace

// The header names the bands of the layout (list 1042) at the staff's
// start: layout 2 its blow and draw lines and the hole line, layout 0 the
// hole line only; a bar line crosses the bands when the lines are drawn.
TEST_F(DessinHarmonica, HeaderNamesTheBandsAndBarLinesCrossThem)
{
    const char *dossier = getenv("BREVANO_BINARY_DIR");
    const int16_t ressources = OpenResFile((std::string(dossier ? dossier : ".") + "/Rsrc/Tivane.rsr").c_str());
    ASSERT_GT(ressources, 0);
    h->harmonica.valeur2 = 0;
    h->affichage[0] = 1;
    BandesHarmonica g;
    const Rect segment = (*h.portee)->bornes;
    struct Cas {
        uint8_t disposition;
        bool lignesBC;
    };
    for (const Cas &c : {Cas{2, true}, Cas{0, false}}) {
        Fill(port, Grey(255));
        h->harmonica.valeur3 = c.disposition;
        GeometrieBandesHarmonica(h.portee, true, &g);
        DessineEnteteHarmonica(h.portee, &segment, 0, 0, 0);
        WritePngArtifact(port, c.disposition ? "HarmonicaEnteteBandes" : "HarmonicaEnteteTrous");
        const int b = (int)g.b, d = (int)g.d;
        EXPECT_EQ(Encre(0, 60, b - 6, b) > 3, c.lignesBC) << "the blow line's name, layout " << (int)c.disposition;
        EXPECT_GT(Encre(0, 60, d - 8, d), 3) << "the hole line's name, layout " << (int)c.disposition;
    }
    Fill(port, Grey(255));
    h->harmonica.options[kOptionLignesHarmonica] = 1;
    DessineBarreHarmonica(h.portee, 0, 200, 0, 0);
    const std::vector<int> barre = Rangees(199, 202, 0, 180);
    ASSERT_FALSE(barre.empty());
    EXPECT_GE(barre.back() - barre.front(), h->hauteurEcran - 2) << "across the bands";
    Fill(port, Grey(255));
    h->harmonica.options[kOptionLignesHarmonica] = 0;
    DessineBarreHarmonica(h.portee, 0, 200, 0, 0);
    EXPECT_EQ(Encre(190, 210, 0, 180), 0) << "no bar line without the lines";
    CloseResFile(ressources);
}

// The note about to be entered: the palette's hole at the mouse with its
// breath mark; "?" for a hole beyond the instrument.
TEST_F(DessinHarmonica, TheCursorShowsThePalettesHoleAndBreath)
{
    h->harmonica.valeur3 = 0;
    SetPosCaseTablature(4);
    SetSouffleHarmonica(false);
    SetOptionHarmonica(0);
    EltPortee e = Note(-1, 255, 255);
    const Point souris = {100, 150};
    EXPECT_EQ(DessineCurseurHarmonica(h.portee, souris, &e, 0), 1);
    WritePngArtifact(port, "HarmonicaCurseur");
    EXPECT_GT(Encre(140, 165, 85, 101), 3) << "the hole number at the mouse";
    BandesHarmonica g;
    GeometrieBandesHarmonica(h.portee, false, &g);
    const int yMarque = (int)(100 - g.d + g.b);
    EXPECT_GT(Encre(140, 165, yMarque - 14, yMarque + 2), 0) << "the draw mark on its line";
    Fill(port, Grey(255));
    SetPosCaseTablature(25);
    DessineCurseurHarmonica(h.portee, souris, &e, 0);
    EXPECT_GT(Encre(140, 165, 85, 101), 3) << "\"?\"";
    Fill(port, Grey(255));
    EXPECT_EQ(DessineCurseurHarmonica(h.portee, souris, &e, 1), 1);
    EXPECT_GT(Encre(140, 170, 20, 120), 3) << "a rest";
    SetPosCaseTablature(1);
}

// A mark on a note goes above its label, under it, or above or below the
// bands by its placement code; its offsets always add up.
TEST_F(DessinHarmonica, MarksArePlacedAroundTheHoleLabel)
{
    EltPortee e = Note(60, 0, 1);
    BandesHarmonica g;
    GeometrieBandesHarmonica(h.portee, true, &g);
    const float s = h->interligneEcran;
    const int32_t y0 = (int32_t)g.d;
    auto Place = [&](uint8_t code, int8_t dy) {
        MarqueElement m;
        InitMarque(&m, 14);
        StyleMarque(&m) = code;
        DecalTabYMarque(&m) = dy;
        int32_t x = 100, y = y0;
        EXPECT_EQ(PlaceMarqueHarmonica(1, h.portee, &e, &m, &x, &y), 1);
        return y;
    };
    EXPECT_LT(Place(kStyleMarqueDessus, 0), y0 - s / 2) << "above the label";
    EXPECT_GT(Place(kStyleMarqueDessous, 0), Place(kStyleMarqueDessus, 0)) << "under it";
    EXPECT_LT(Place(kStyleMarqueHautPortee, 0), std::min(g.a, g.d)) << "above the bands";
    EXPECT_GT(Place(kStyleMarqueBasPortee, 0), Place(kStyleMarqueHautPortee, 0) + 2 * s) << "below them";
    EXPECT_EQ(Place(kStyleMarqueDessus, 0) - Place(kStyleMarqueDessus, 5), 5) << "the vertical offset";
}

// Layout 0, style 0: the marks of a blow and a draw note on one line B
// (the band from the top to 52), "+" with its upright and "-" without;
// the labels in the band below; a chord's second note one spacing
// further down without a mark; a note without hole prints "?" only when
// unplayable notes are marked.
TEST_F(DessinHarmonica, BreathMarksOnLineBAndLabelsBelow)
{
    h->harmonica.valeur2 = 0;
    h->harmonica.valeur3 = 0;
    BandesHarmonica g;
    GeometrieBandesHarmonica(h.portee, true, &g);
    EXPECT_EQ(std::vector<float>({g.a, g.b, g.c, g.d}), std::vector<float>({36, 52, 52, 68}));
    EXPECT_EQ(g.sens, 1);

    EltPortee souffle = Note(60, 0, 1), aspire = Note(62, 3, 0), rang1 = Note(67, 1, 0x11), sansTrou = Note(50, 255, 0);
    EXPECT_EQ(DessineElementHarmonica(h.portee, 40, 0, 0, &souffle, -1), 1);
    EXPECT_EQ(DessineElementHarmonica(h.portee, 120, 0, 1, &aspire, -1), 1);
    EXPECT_EQ(DessineElementHarmonica(h.portee, 200, 0, 2, &rang1, -1), 1);
    h->harmonica.options[kOptionMarqueInjouables] = 0;
    EXPECT_EQ(DessineElementHarmonica(h.portee, 270, 0, 3, &sansTrou, -1), 0);
    WritePngArtifact(port, "HarmonicaSouffleAspire");
    EXPECT_EQ(Encre(250, 320, 0, 180), 0) << "no trace of a note without hole";

    const std::vector<int> plus = Rangees(34, 56, 36, 53), moins = Rangees(114, 136, 36, 53);
    ASSERT_FALSE(plus.empty());
    ASSERT_FALSE(moins.empty());
    EXPECT_GE(plus.size(), 4u) << "the + has an upright";
    EXPECT_LE(moins.size(), 2u) << "the - is one stroke";
    EXPECT_LE(std::abs((plus.front() + plus.back()) / 2 - (moins.front() + moins.back()) / 2), 1)
        << "both marks on line B";
    EXPECT_GT(Encre(34, 56, 53, 70), 5) << "hole 1 in the label band";
    EXPECT_GT(Encre(114, 136, 53, 70), 5) << "hole 4";
    EXPECT_EQ(Encre(194, 216, 36, 53), 0) << "rank 1: no mark";
    EXPECT_EQ(Encre(194, 216, 53, 68), 0);
    EXPECT_GT(Encre(194, 216, 70, 86), 5) << "rank 1: one spacing further";

    h->harmonica.options[kOptionMarqueInjouables] = 1;
    EXPECT_EQ(DessineElementHarmonica(h.portee, 270, 0, 3, &sansTrou, -1), 1);
    EXPECT_GT(Encre(250, 320, 53, 70), 3) << "?";
    EXPECT_EQ(Encre(250, 320, 36, 53), 0) << "and no mark";
}

// Every breath style at levels 0, 1, 2 and 7: a glyph (none for style 4),
// one more bend stroke per level, the overblow oval different from the
// plain glyph; outlined and filled triangles swap with the breath.
TEST_F(DessinHarmonica, EveryBreathStyleAndLevel)
{
    AppliqueStyleChiffresTablature(h.portee, nullptr);
    const int niveaux[] = {0, 1, 2, 7};
    int encre[5][4];
    for (int style = 0; style < 5; style++)
        for (int n = 0; n < 4; n++) {
            const int16_t x = (int16_t)(20 + n * 70), y = (int16_t)(30 + style * 30);
            DessineSymboleHarmonica(style, 16, true, false, niveaux[n], false, false, x, y);
            encre[style][n] = Encre(x - 8, x + 30, y - 28, y + 2);
        }
    WritePngArtifact(port, "HarmonicaStyles");
    for (int style = 0; style < 5; style++) {
        if (style == 4)
            EXPECT_EQ(encre[style][0], 0) << "style 4 shows no breath glyph";
        else
            EXPECT_GT(encre[style][0], 3) << style;
        EXPECT_GT(encre[style][1], encre[style][0]) << "one bend stroke, style " << style;
        EXPECT_GT(encre[style][2], encre[style][1]) << "two, style " << style;
        EXPECT_NE(encre[style][3], encre[style][0]) << "the over oval, style " << style;
    }
    Fill(port, Grey(255));
    DessineSymboleHarmonica(2, 16, true, false, 0, false, false, 40, 100);
    DessineSymboleHarmonica(2, 16, false, false, 0, false, false, 140, 100);
    EXPECT_GT(Encre(140, 160, 85, 101), Encre(40, 60, 85, 101)) << "style 2: draw filled, blow outlined";
    Fill(port, Grey(255));
    DessineSymboleHarmonica(3, 16, true, false, 0, false, false, 40, 100);
    DessineSymboleHarmonica(3, 16, false, false, 0, false, false, 140, 100);
    EXPECT_LT(Encre(140, 160, 85, 101), Encre(40, 60, 85, 101)) << "style 3: blow filled";
}

// An ornament note takes the hole nearest the note's that holds its
// pitch, trying the note's own technique first, then its side, then the
// other side; a plain model tries a semitone and a tone higher on the
// other side last; a slide model tries its side with the other slide
// state before the other side.
TEST(TablatureHarmonica, OrnamentNotesFindTheNearestHole)
{
    Harmonica h;
    const TableNotesHarmonica diatonique = h.Table();
    h->harmonica.modele = 1;  // chromatic, with a slide
    const TableNotesHarmonica chromatique = h.Table();
    const struct {
        const TableNotesHarmonica *table;
        int hauteur, code, trou;
        int trouAttendu, codeAttendu;
        const char *pourquoi;
    } cas[] = {
        {&diatonique, 67, 1, 1, 2, 1, "64 blow on hole 2: 67 blow on hole 3"},
        {&diatonique, 62, 1, 1, 0, 0, "no blow 62: hole 1's draw"},
        {&diatonique, 67, 1, 0, 2, 1, "blow before draw even when the draw hole is nearer"},
        {&diatonique, 67, 0, 1, 1, 0, "the note's own technique"},
        {&diatonique, 70, 0, 2, 3, 1, "bends are not tried: hole 4's blow, a tone higher"},
        {&diatonique, 50, 1, 0, -1, 255, "below the instrument: none"},
        {&diatonique, 83, 1, 9, 6, 0, "draw on hole 7 from hole 10: the pitch itself on the other side"},
        {&chromatique, 72, 1, 5, 4, 1, "72 blows on holes 4 and 5: the nearer to hole 6"},
        {&chromatique, 77, 1, 5, 5, 3, "77: the blow side with the slide in"},
        {&chromatique, 76, 3, 5, 5, 1, "a slide note finds its side without the slide"},
    };
    for (const auto &c : cas) {
        int32_t trou = 99;
        uint8_t code = 99;
        const bool trouve = TrouOrnementHarmonica(c.table, c.hauteur, (uint8_t)c.code, c.trou, &trou, &code);
        EXPECT_EQ(trouve, c.trouAttendu >= 0) << c.pourquoi;
        EXPECT_EQ(trou, c.trouAttendu) << c.pourquoi;
        EXPECT_EQ(code, c.codeAttendu) << c.pourquoi;
    }
}

// A note's ornament notes are written beside its label, those played
// before it to the left and those after it to the right, each with a
// half-size breath mark, over one slur with the note's label; "?" for a
// pitch the harmonica cannot play.
TEST_F(DessinHarmonica, OrnamentLabelsBesideTheNoteUnderASlur)
{
    h->harmonica.valeur2 = 0;
    h->harmonica.valeur3 = 0;
    AjouteElements(h.portee, {{64, kNoire, 0}, {64, kNoire, 0}, {64, kNoire, 0}});
    CalculeTablatureHarmonica(h.portee);
    ASSERT_EQ(h.Trou(0), 1);
    ASSERT_EQ(h.Code(0), 1);
    auto Orne = [&](int32_t i, std::initializer_list<int16_t> figure) {
        ASSERT_GE(GetOuCreeAttributsElement(h.portee, i), 0);
        AttributsElement *a = GetAttributsElementIndex(h.portee, i);
        ASSERT_NE(a, nullptr);
        a->ornement.drapeau = 1;
        a->genreOrnement = 29;
        int16_t d[4] = {kPasDOrnement, kPasDOrnement, kPasDOrnement, kPasDOrnement};
        std::copy(figure.begin(), figure.end(), d);
        memcpy(a->decalagesOrnement, d, sizeof d);
    };
    const int x = 150;
    DessineElementHarmonica(h.portee, (int16_t)x, 0, 0, &h.E(0), -1);
    const int seule = Encre(0, 320, 0, 180);
    const int gaucheSeule = Encre(0, x - 2, 0, 180), droiteSeule = Encre(x + 12, 320, 0, 180);
    EXPECT_EQ(gaucheSeule + droiteSeule, 0) << "a plain note stays within its label and mark";
    EXPECT_EQ(Encre(0, 320, 72, 82), 0) << "nothing under its label";

    Orne(0, {-2, 0});  // 62 before: hole 1's draw
    Fill(port, Grey(255));
    DessineElementHarmonica(h.portee, (int16_t)x, 0, 0, &h.E(0), -1);
    WritePngArtifact(port, "HarmonicaOrnementAvant");
    EXPECT_GT(Encre(x - 20, x - 2, 53, 70), 5) << "the ornament's hole label left of the note's";
    EXPECT_EQ(Encre(x + 12, 320, 0, 180), 0) << "nothing after the note";
    EXPECT_GT(Encre(x - 20, x - 2, 36, 53), 0) << "the ornament's draw mark at half size";
    // The slur: ink under the labels, from one label to the other.
    EXPECT_GT(Encre(x - 12, x - 4, 72, 82), 0) << "the slur under the ornament's label";
    EXPECT_GT(Encre(x - 2, x + 6, 72, 82), 0) << "and the note's";
    EXPECT_GT(Encre(0, 320, 0, 180), seule);

    Orne(0, {0, 3});  // 67 after: hole 3's blow
    Fill(port, Grey(255));
    DessineElementHarmonica(h.portee, (int16_t)x, 0, 0, &h.E(0), -1);
    EXPECT_EQ(Encre(0, x - 4, 53, 70), 0) << "nothing before the note";
    EXPECT_GT(Encre(x + 8, x + 30, 53, 70), 5) << "the ornament's label right of the note's";

    // 69 on a C harmonica without whole-step bends: "?".
    Orne(0, {0, 5});
    Fill(port, Grey(255));
    DessineElementHarmonica(h.portee, (int16_t)x, 0, 0, &h.E(0), -1);
    const int interrogation = Encre(x + 8, x + 30, 53, 70);
    EXPECT_GT(interrogation, 3) << "?";
    EXPECT_EQ(DessineOrnementHarmonica(h.portee, (int16_t)x, (int16_t)(x + 8), 1, &h.E(1)), 0) << "no ornament";
}

// Beat ticks: one per beat of a 4/4 bar over the blow line, only when the
// record asks for them. Element boxes in layout units: the top note from
// the bands' edge to its label, a lower chord note one spacing further.
TEST_F(DessinHarmonica, BeatTicksAndElementBoxes)
{
    h->harmonica.valeur3 = 0;
    BandesHarmonica g;
    GeometrieBandesHarmonica(h.portee, true, &g);
    const Rect barre = {20, 20, 160, 320};
    h->harmonica.reserve = 0;
    DessineTempsHarmonica(h.portee, &barre, 0);
    EXPECT_EQ(Encre(0, 320, 0, 180), 0) << "no ticks unless asked";
    h->harmonica.reserve = 1;
    DessineTempsHarmonica(h.portee, &barre, 0);
    WritePngArtifact(port, "HarmonicaTemps");
    std::vector<int> colonnes;
    for (int x = 0; x < 320; x++)
        if (Encre(x, x + 1, 0, 180) && (colonnes.empty() || colonnes.back() < x - 1))
            colonnes.push_back(x);
    PartitionHdl partition = (*h.portee)->partition;
    const int x0 = 20 + GetPositionTemps(partition, 0) - GetPositionMesure(partition, 0) + 3;
    ASSERT_EQ(colonnes.size(), 4u) << "four beats";
    EXPECT_EQ(colonnes[0], x0);
    const std::vector<int> rangees = Rangees(0, 320, 0, 180);
    EXPECT_EQ(rangees.front(), (int)g.b - 2) << "from 2 units above the blow line";
    EXPECT_EQ((int)rangees.size(), 4) << "4 units long";

    AjouteElements(h.portee, {{60, kNoire, kDrapeauAccord}, {64, kNoire, kDrapeauAccord}, {67, kNoire, 0}});
    CalculeTablatureHarmonica(h.portee);
    ASSERT_EQ(h.Code(1) >> 4, 1) << "64 is rank 1 of the chord";
    ASSERT_EQ(h.Code(2) >> 4, 0);
    LongRect haut, bas;
    ASSERT_EQ(GetRectElementHarmonica(h.portee, 2, &haut), 1);
    ASSERT_EQ(GetRectElementHarmonica(h.portee, 1, &bas), 1);
    BandesHarmonica gl;
    GeometrieBandesHarmonicaUnites(h.portee, true, true, &gl);
    const float u = (float)EchelleTaillePortee(partition, 1);
    EXPECT_EQ(haut.top, (int32_t)(gl.a + 2 * u));
    EXPECT_EQ(haut.bottom, (int32_t)(gl.d + 2 * u));
    EXPECT_EQ(haut.right - haut.left, (int32_t)(12 * u));
    EXPECT_EQ(bas.top, haut.bottom) << "rank 1 starts where the label band of rank 0 ends";
    EXPECT_EQ(bas.bottom - bas.top, (int32_t)h->interligneMiseEnPage);
    LongRect silence;
    AjouteElements(h.portee, {{-1, kNoire, 0}});
    EXPECT_EQ(GetRectElementHarmonica(h.portee, 3, &silence), GetRectObjetStandard(h.portee, 3, &haut));
}

}  // namespace sgstryth_harmonica_test
