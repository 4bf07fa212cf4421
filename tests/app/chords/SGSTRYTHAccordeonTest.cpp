// Button accordion tablature: the button search, the bellows over phrases
// and bars, chords, the cell walk, and the button numbers drawn on their
// row's line at 72 dpi.
#include "SGSTRYTHAccordeon.h"

#include "BREPOBJ.h"
#include "BreDossiers.h"
#include "BrePaletteTablature.h"
#include "BreTablature.h"
#include "BreTablatures.h"
#include "BreTablaturesDessin.h"
#include "AttributsElement.h"
#include "BreMarquesElement.h"
#include "EffetsMarques.h"
#include "MusiqueTestSupport.h"
#include "PixelTestSupport.h"
#include "PngArtifact.h"
#include "Preferences.h"
#include "QuickDraw.h"
#include "QuickDrawRecords.h"
#include "QuickDrawText.h"
#include "TextState.h"
#include "ReglagesGraphiques.h"
#include "SGSTRYTHSaisie.h"
#include "SRESOLUT.h"
#include "Shapes.h"
#include "TablatureTestSupport.h"
#include "TempsElements.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace sgstryth_accordeon_test {

namespace {

enum { kNoire = 40320, kCroche = 20160 };

struct Cellule {
    int bouton, rangee;
    uint8_t pousse, tire;
};

// An accordion staff of three rows, buttons numbered from 1, over 4/4
// bars, at resolution 72; the keyboard holds only the cells given.
struct Accordeon {
    int16_t resolutionAvant = GetResolution();
    PartitionPortees p{{kPorteeStandard}};
    PorteeHdl portee = nullptr;
    TablaturePorteeHdl t = nullptr;
    explicit Accordeon(const std::vector<Cellule> &cellules)
    {
        SetResolution(72);
        portee = p[0];
        t = CreeTablaturePortee(portee, kFamilleAccordeon);
        AccordeonTablature &c = (*t)->accordeon;
        memset(c.mainDroite, 0, sizeof c.mainDroite);
        memset(c.mainGauche, 0, sizeof c.mainGauche);
        c.BaseNum = 1;
        c.NbRangeesMainDroite = 3;
        c.NbRangeesMainGauche = 2;
        c.octet3 = 0;
        for (const Cellule &k : cellules) {
            c.mainDroite[k.bouton][k.rangee][0] = k.pousse;
            c.mainDroite[k.bouton][k.rangee][1] = k.tire;
        }
        (*portee)->bornes = Rect{20, 0, 160, 320};
        InstalleTypePortee(portee, kPorteeTablature);
        (*t)->styles[0].taille = 0;
        (*t)->yEcran = 16;
        CalculeMetriquesAccordeon(portee);
    }
    ~Accordeon() { SetResolution(resolutionAvant); }
    TablaturePortee *operator->() const { return *t; }
    EltPortee &E(int32_t i) const { return ((EltPortee *)*(*portee)->elements)[i]; }
    void Notes(const std::vector<ElementTest> &notes) const { AjouteElements(portee, notes); }
    int Position(int32_t i) const { return (int8_t)GetCaseElement(&E(i)); }
    int Code(int32_t i) const { return GetCordeElement(&E(i)); }
};

} // namespace

// Every cell sounding the pitch scores by constraint and preference, less
// its row; the first cell met wins a tie.
TEST(BoutonAccordeon, ConstraintAndPreferenceChooseTheCell)
{
    // 72: push row 1 of button 2, pull row 0 of button 5; 60 pushed and
    // pulled on button 0's row 0.
    Accordeon a({{2, 1, 72, 0}, {5, 0, 0, 72}, {0, 0, 60, 60}, {3, 2, 0, 60}});
    const struct {
        int hauteur, contrainte, preference;
        int bouton, rangee, sens;
    } cas[] = {
        {72, 0, 0, 5, 0, kSouffletTire},   // 1110 beats 1109
        {72, 0, 1, 2, 1, kSouffletPousse}, // push 1109 beats pull 1100
        {72, 0, 2, 5, 0, kSouffletTire},
        {72, 1, 2, 2, 1, kSouffletPousse}, // the constraint wins over the preference
        {72, 2, 1, 5, 0, kSouffletTire},
        {72, 3, 0, -1, -1, 0},             // both directions at once: nothing
        {60, 0, 0, 0, 0, kSouffletPousse}, // a cell both ways counts its push note
        {60, 0, 2, 0, 0, kSouffletTire},
        {60, 0, 3, 0, 0, kSouffletPousse}, // tie: push met first
        {61, 0, 0, -1, -1, 0},
    };
    for (const auto &c : cas) {
        int32_t b = 9, r = 9, s = 9;
        EXPECT_EQ(ChercheBoutonAccordeon(&a->accordeon, c.hauteur, c.contrainte, c.preference, &b, &r, &s),
                  c.bouton >= 0);
        EXPECT_EQ(std::vector<int>({b, r, s}), std::vector<int>({c.bouton, c.rangee, c.sens}))
            << c.hauteur << " constraint " << c.contrainte << " preference " << c.preference;
    }
}

// With the threshold of one quarter note the bellows keeps its direction
// for a whole note, then turns; a shorter note turns once a quarter has
// passed. A tie keeps the direction; a note set by hand keeps its cell.
TEST(TablatureAccordeon, TheBellowsTurnsAfterAPhrase)
{
    // 60 pushed on button 1, pulled on button 2 (numbers 2 and 3).
    Accordeon a({{1, 0, 60, 0}, {2, 0, 0, 60}});
    a->accordeon.valeur16 = 0x0101;
    ASSERT_EQ(SeuilSouffletAccordeon(&a->accordeon), 1);
    a.Notes({{60, kNoire, 0}, {60, kNoire, 0}, {60, kNoire, 0}, {60, kNoire, 0}, {60, kNoire, 0}, {60, kNoire, 0},
             {60, kCroche, 0}, {60, kCroche, 0}});
    CalculeTablatureAccordeon(a.portee);
    EXPECT_EQ(a->valide, 1);
    std::vector<int> codes;
    for (int i = 0; i < 8; i++)
        codes.push_back(a.Code(i));
    // Four pushed, from the fifth pulled; a quarter later an eighth that
    // follows a quarter turns back at once, and the next eighth keeps it.
    EXPECT_EQ(codes, (std::vector<int>{0, 0, 0, 0, 16, 16, 0, 0}));
    EXPECT_EQ(a.Position(0), 2);
    EXPECT_EQ(a.Position(4), 3);

    // A tie to the fifth note keeps it pushed; a note fixed by hand stays.
    a.E(3).drapeaux |= kDrapeauLie;
    SetCordeCaseElement(&a.E(6), 2, 9);
    a.E(6).drapeaux |= kDrapeauCordeFixee;
    CalculeTablatureAccordeon(a.portee);
    EXPECT_EQ(a.Code(4), 0) << "tied from the same pitch";
    EXPECT_EQ(a.Position(6), 9);
    EXPECT_EQ(a.Code(6), 2);
}

// A chord keeps one bellows direction: the first note's; when the first
// has no cell, the first follower that finds one fixes it.
TEST(TablatureAccordeon, AChordKeepsOneBellowsDirection)
{
    // C E G pushed on row 0 of buttons 4, 2, 6; E also pulled on button 1
    // row 0, G pulled on button 3 row 1.
    Accordeon a({{4, 0, 60, 0}, {2, 0, 64, 0}, {6, 0, 67, 0}, {1, 0, 0, 64}, {3, 1, 0, 67}});
    a.Notes({{60, kNoire, kDrapeauAccord}, {64, kNoire, kDrapeauAccord}, {67, kNoire, 0},
             {61, kNoire, kDrapeauAccord}, {64, kNoire, kDrapeauAccord}, {67, kNoire, 0}});
    CalculeTablatureAccordeon(a.portee);
    EXPECT_EQ(std::vector<int>({a.Position(0), a.Position(1), a.Position(2)}), std::vector<int>({5, 3, 7}));
    EXPECT_EQ(std::vector<int>({a.Code(0), a.Code(1), a.Code(2)}), std::vector<int>({0, 0, 0}));
    // 61 has no cell: position -1, code 0; E then takes the first of its
    // equal cells, pulled on button 1, and G follows it on the pull side.
    EXPECT_EQ(a.Position(3), -1);
    EXPECT_EQ(a.Code(3), 0);
    EXPECT_EQ(a.Position(4), 2) << "pull row 0 of button 1 is met first";
    EXPECT_EQ(a.Code(4), 16);
    EXPECT_EQ(a.Position(5), 4) << "G pulled, as E";
    EXPECT_EQ(a.Code(5), 17);
    EXPECT_EQ(a.E(4).hauteur, 64) << "pitches stay";
}

// A left-hand label fixes the bar's direction when it names only push or
// only pull buttons.
TEST(TablatureAccordeon, LeftHandLabelsGiveTheDirection)
{
    Accordeon a({});
    AccordeonTablature &c = a->accordeon;
    strcpy(c.mainGauche[0][0].nomPousse, "C");
    strcpy(c.mainGauche[0][0].nomTire, "G");
    strcpy(c.mainGauche[1][1].nomPousse, "F");
    strcpy(c.mainGauche[2][0].nomTire, "F");
    strcpy(c.mainGauche[3][2].nomTire, "Dm"); // beyond the two rows
    const struct {
        const char *nom;
        int sens;
    } cas[] = {{"C", 1}, {"G", 2}, {"F", 0}, {"Dm", 0}, {"", 0}, {"A", 0}};
    for (const auto &k : cas)
        EXPECT_EQ(ContrainteAccordMainGauche(&c, k.nom), k.sens) << k.nom;
}

// A new accordion staff shows its keyboard's left-hand label on its second
// text line, and keeps room above the lines for it.
TEST(TablatureAccordeon, ANewStaffShowsItsLeftHandLabel)
{
    const int16_t avant = GetResolution();
    SetResolution(72);
    const char *installation = GetDossierInstallation();
    const std::string installationAvant = installation ? installation : "";
    const char *binaire = getenv("BREVANO_BINARY_DIR");
    FixeDossierInstallation((std::string(binaire ? binaire : ".") + "/").c_str());
    {
        PartitionPortees p{{kPorteeStandard}};
        PorteeHdl portee = p[0];
        (*portee)->ligneTexte2Presente = 0;
        TablaturePorteeHdl t = CreeTablaturePortee(portee, kFamilleAccordeon);
        ASSERT_NE(t, nullptr);
        EXPECT_EQ((*portee)->ligneTexte2Presente, 1);
        ASSERT_NE((*t)->accordeon.LibMainGauche[0], 0) << "the default keyboard names its left hand";
        EXPECT_STREQ((*portee)->ligneTexte2.nom, (*t)->accordeon.LibMainGauche);
    }
    FixeDossierInstallation(installation ? installationAvant.c_str() : nullptr);
    SetResolution(avant);
}

// The cells: the pitch of a cell, the first cell of a pitch, the walk to
// the next one (restricted to one direction or not) and back to the start.
TEST(TablatureAccordeon, CellsAndTheWalkOverThem)
{
    Accordeon a({{0, 0, 60, 62}, {2, 1, 62, 0}, {5, 2, 0, 62}});
    const struct {
        int code, position, hauteur;
    } cellules[] = {{0, 1, 60}, {16, 1, 62}, {1, 3, 62}, {18, 6, 62}, {0, 0, -1}, {0, 17, -1}, {3, 1, -1}, {1, 2, -1}};
    for (const auto &k : cellules)
        EXPECT_EQ(GetHauteurPositionAccordeon(a.portee, k.code, k.position, 0), k.hauteur)
            << k.code << "/" << k.position;

    int8_t code = 0, position = 0;
    ChercheDoigteAccordeon(a.portee, 62, &code, &position);
    EXPECT_EQ(std::vector<int>({(uint8_t)code, position}), std::vector<int>({16, 1}));
    ChercheDoigteAccordeon(a.portee, 60, &code, &position);
    EXPECT_EQ(std::vector<int>({(uint8_t)code, position}), std::vector<int>({0, 1})) << "the cycle ends on its start";
    ChercheDoigteAccordeon(a.portee, 70, &code, &position);
    EXPECT_EQ(std::vector<int>({(uint8_t)code, position}), std::vector<int>({255, -1}));

    uint8_t c = 16;
    int8_t p = 1;
    std::vector<int> suite;
    while (DoigteSuivantAccordeon(a.portee, 62, &c, &p) && suite.size() < 4)
        suite.push_back(c * 100 + p);
    EXPECT_EQ(suite, (std::vector<int>{103, 1806, 1601, 103})) << "the walk goes round";
    c = 0, p = 1;
    EXPECT_FALSE(DoigteSuivantAccordeon(a.portee, 60, &c, &p)) << "no other cell sounds 60";
    EXPECT_EQ(c * 100 + p, 1);
    c = 16, p = 1;
    ASSERT_TRUE(DoigteSuivantSoufflet(a.portee, 62, 0, &c, &p));
    EXPECT_EQ(c * 100 + p, 103);
    ASSERT_TRUE(DoigteSuivantSoufflet(a.portee, 62, 1, &c, &p));
    EXPECT_EQ(c * 100 + p, 1806);
    // A click: the line sets the palette's row (the first row lowest), the
    // palette's button and bellows give the pitch.
    (*a.portee)->rectLayout.top = 100;
    a->yMiseEnPage = 10;
    const float s = a->interligneMiseEnPage;
    auto Point = [](float y) { return (int64_t)((uint64_t)(uint32_t)(int32_t)y << 32 | 40u); };
    SetPosCaseTablature(3);
    SetSouffletAccordeon(false);
    SetBoutonAccordeon(2);
    EltPortee e;
    InitElement(&e, 0, kNoire);
    EXPECT_EQ(PositionDeClicAccordeon(a.portee, Point(110 + s * 1.5f), &e), 62) << "middle line: row 1 of button 3";
    EXPECT_EQ(GetBoutonAccordeon(), 1);
    EXPECT_EQ(e.hauteur, 62);
    EXPECT_EQ(PositionDeClicAccordeon(a.portee, Point(110 + s * 0.5f), &e), -1) << "row 2 of button 3 is empty";
    a->accordeon.valeurSignee = 1;
    SetPosCaseTablature(6);
    ASSERT_EQ(GetBoutonAccordeon(), 2);
    EXPECT_EQ(PositionDeClicAccordeon(a.portee, Point(110 + s * 1.5f), &e), 62) << "the pull line, row 2 of button 6";
    EXPECT_TRUE(GetSouffletAccordeon());
    EXPECT_EQ(PositionDeClicAccordeon(a.portee, Point(110 + s * 2.5f), &e), -1) << "no third line";
    a->accordeon.valeurSignee = 0;

    EXPECT_TRUE(EstCompatibleAccordeon(a.portee, 1, 2));
    EXPECT_FALSE(EstCompatibleAccordeon(a.portee, 1, 17));
}

namespace {

class DessinAccordeon : public ::testing::Test {
  protected:
    void SetUp() override
    {
        StartPixelTests();
        PrepareMusique();
        InitPreferences();
        InitReglagesGraphiques(&ReglagesGraphiquesCourants);
        port = NewOffscreen(320, 180);
        ASSERT_NE(port, nullptr);
        _SetPort(port);
        Fill(port, Grey(255));
    }
    void TearDown() override
    {
        _SetPort(nullptr);
        if (port)
            TeloClosePortOffscreen(port);
        InitPreferences();
    }
    bool Sombre(int x, int y) const
    {
        const Px q = Get(port, x, y);
        return q.r + q.g + q.b < 3 * 160;
    }
    // The dark pixels of the band [y0, y1) as text.
    std::string Encre(int y0, int y1, int x0 = 0, int x1 = 320) const
    {
        std::string s;
        for (int y = y0; y < y1; y++)
            for (int x = x0; x < x1; x++)
                s += Sombre(x, y) ? '#' : '.';
        return s;
    }
    int EncreZone(int x0, int x1, int y0, int y1) const
    {
        int n = 0;
        for (int y = y0; y < y1; y++)
            for (int x = x0; x < x1; x++)
                n += Sombre(x, y);
        return n;
    }
    GrafPort *port = nullptr;
};

} // namespace

// Three rows, one line each, the first row lowest; a chord on one row
// prints its button numbers joined by "," in button order, exactly as
// the text "2,5,7" set at the chord's x; a pulled note is underlined; a
// note on no button prints "?".
TEST_F(DessinAccordeon, AChordOnOneRowJoinsItsButtonNumbers)
{
    Accordeon a({{4, 0, 60, 0}, {1, 0, 64, 0}, {6, 0, 67, 0}, {3, 2, 0, 72}});
    a.Notes({{67, kNoire, kDrapeauAccord}, {60, kNoire, kDrapeauAccord}, {64, kNoire, 0}, {72, kNoire, 0},
             {61, kNoire, 0}});
    CalculeTablatureAccordeon(a.portee);
    ASSERT_EQ(std::vector<int>({a.Position(0), a.Position(1), a.Position(2)}), std::vector<int>({7, 5, 2}));
    EXPECT_FLOAT_EQ(a->interligneEcran, 16.0f) << "the numbers' size 12 and 4";
    const float s = a->interligneEcran;
    const int haut = (*a.portee)->bornes.top + a->yEcran;
    auto yLigne = [&](int ligne) { return (int)(haut + (ligne + 1) * s - s / 2); };

    const Rect segment = (*a.portee)->bornes;
    DessineLignesAccordeon(a.portee, &segment, nullptr, 0, 0);
    int lignes = 0;
    for (int y = 0; y < 180; y++)
        if (Get(port, 300, y).r < 250) {
            lignes++;
            EXPECT_TRUE(y == yLigne(0) || y == yLigne(1) || y == yLigne(2)) << y << " spacing " << s;
            EXPECT_GT(Get(port, 300, y).r, 100) << "grey lines";
        }
    EXPECT_EQ(lignes, 3);

    Fill(port, Grey(255));
    const int16_t xs[] = {40, 40, 40, 140, 220};
    DebutMarquesAccordeon();
    for (int i = 0; i < 5; i++)
        EXPECT_EQ(DessineElementAccordeon(a.portee, xs[i], 0, i, &a.E(i), -1), 1) << i;
    EXPECT_EQ(EncreZone(0, 320, 0, 180), 0) << "the labels wait for the end of the walk";
    EXPECT_EQ(NbEtiquettesAccordeon(), 5);
    DessineMarquesAccordeon();
    EXPECT_EQ(NbEtiquettesAccordeon(), 0);
    WritePngArtifact(port, "AccordeonAccordUneRangee");
    const int bas = yLigne(2);
    const std::string chord = Encre(bas - 12, bas + 6, 30, 130);

    // The reference: the same text in the same style at the same place.
    Fill(port, Grey(255));
    AppliqueStyleChiffresTablature(a.portee, &a.E(0));
    TeloFontInfo info;
    GetFontInfo(&info);
    _MoveTo(40, (int16_t)(bas + (info.ascent - info.descent) / 2));
    DessineTexteTablature("2,5,7");
    const std::string attendu = Encre(bas - 12, bas + 6, 30, 130);
    Fill(port, Grey(255));
    DebutMarquesAccordeon();
    for (int i = 0; i < 5; i++)
        DessineElementAccordeon(a.portee, xs[i], 0, i, &a.E(i), -1);
    DessineMarquesAccordeon();
    EXPECT_EQ(chord, attendu) << "the row-0 line shows 2,5,7 from the chord's x";

    // The pulled 72 sits on row 2's line (the top one), underlined: the
    // row under its baseline is dark across the number.
    const int haute = yLigne(0);
    EXPECT_GT(EncreZone(140, 160, haute - 8, haute + 6), 5);
    EXPECT_EQ(EncreZone(140, 160, yLigne(2) - 6, yLigne(2) + 6), 0);
    const int baseline = haute + (info.ascent - info.descent) / 2 + 1;
    int trait = 0;
    for (int x = 140; x < 150; x++)
        trait += Sombre(x, baseline);
    EXPECT_GE(trait, 5) << "pulled in line mode 0: underlined";

    // 61 is on no button: "?" on row 0's line.
    EXPECT_GT(EncreZone(220, 232, yLigne(2) - 8, yLigne(2) + 6), 3);
    int32_t l2 = 0, l5 = 0, l7 = 0;
    EXPECT_EQ(DecalageAccordAccordeon(a.portee, 2, &l2), 0);
    EXPECT_EQ(DecalageAccordAccordeon(a.portee, 1, &l5), l2);
    EXPECT_EQ(DecalageAccordAccordeon(a.portee, 0, &l7), l2 + l5) << "7 follows 2 and ,5";
    EXPECT_GT(l5, l2) << "the separator counts in the width";

    // The boxes of selection and hit-testing follow the labels: 7's starts
    // after 2 and ,5 on the same band; the pulled 72 on the top row's.
    LongRect r2, r7, r72;
    ASSERT_EQ(GetRectElementAccordeon(a.portee, 2, &r2), 1);
    ASSERT_EQ(GetRectElementAccordeon(a.portee, 0, &r7), 1);
    ASSERT_EQ(GetRectElementAccordeon(a.portee, 3, &r72), 1);
    EXPECT_EQ(r7.left - r2.left, l2 + l5);
    EXPECT_EQ(r7.right - r7.left, l7);
    EXPECT_EQ(r7.top, r2.top);
    EXPECT_EQ(r2.bottom - r2.top, (int32_t)a->interligneMiseEnPage);
    EXPECT_EQ(r2.top - r72.top, (int32_t)(2 * a->interligneMiseEnPage)) << "row 2 two lines above row 0";
}

// Ornament notes take the note's bellows and join its line: the notes
// played before it come first, from one "8." width left of the chord's
// x per ornament, then "," and the note's number; those played after
// follow with "."; an ornament pitch without a cell in the note's bellows
// prints "?". A walk drawn again after DebutMarquesAccordeon starts empty.
TEST_F(DessinAccordeon, OrnamentNotesJoinTheNotesLine)
{
    // Row 0: 64 on button 2, 62 on button 5, 66 on button 7 (all push),
    // 62 pulled on button 9 too; 69 pulled on button 3.
    Accordeon a({{1, 0, 64, 0}, {4, 0, 62, 0}, {6, 0, 66, 0}, {8, 0, 0, 62}, {2, 0, 0, 69}});
    a.Notes({{64, kNoire, 0}, {64, kNoire, 0}, {69, kNoire, 0}});
    CalculeTablatureAccordeon(a.portee);
    ASSERT_EQ(a.Position(0), 2);
    ASSERT_EQ(a.Position(2), 3);
    ASSERT_EQ(a.Code(2), kCodeTireAccordeon);
    auto Orne = [&](int32_t i, std::initializer_list<int16_t> figure) {
        ASSERT_GE(GetOuCreeAttributsElement(a.portee, i), 0);
        AttributsElement *at = GetAttributsElementIndex(a.portee, i);
        ASSERT_NE(at, nullptr);
        at->ornement.drapeau = 1;
        at->genreOrnement = 29;
        int16_t d[4] = {kPasDOrnement, kPasDOrnement, kPasDOrnement, kPasDOrnement};
        std::copy(figure.begin(), figure.end(), d);
        memcpy(at->decalagesOrnement, d, sizeof d);
    };
    Orne(0, {-2, 0});  // 62 before 64: button 5, not the pulled 9
    Orne(1, {0, 2});   // 66 after 64: button 7
    Orne(2, {-5, 0});  // 64 before the pulled 69: only a pushed cell holds it
    const float s = a->interligneEcran;
    const int haut = (*a.portee)->bornes.top + a->yEcran;
    const int bas = (int)(haut + 3 * s - s / 2);
    const int16_t xs[] = {60, 160, 260};
    // Compared above the underline's row.
    TeloFontInfo info;
    AppliqueStyleChiffresTablature(a.portee, &a.E(0));
    GetFontInfo(&info);
    const int ligneTrait = bas + (info.ascent - info.descent) / 2 + 1;

    DebutMarquesAccordeon();
    DessineElementAccordeon(a.portee, 5, 0, 0, &a.E(0), -1);
    DebutMarquesAccordeon();
    EXPECT_EQ(NbEtiquettesAccordeon(), 0) << "discarded";
    for (int i = 0; i < 3; i++)
        EXPECT_EQ(DessineElementAccordeon(a.portee, xs[i], 0, i, &a.E(i), -1), 1) << i;
    EXPECT_EQ(NbEtiquettesAccordeon(), 6);
    DessineMarquesAccordeon();
    WritePngArtifact(port, "AccordeonOrnements");
    const std::string dessin = Encre(bas - 12, ligneTrait);

    // The same texts set by hand: ornaments in the second text style,
    // notes in the first.
    Fill(port, Grey(255));
    auto Ecrit = [&](bool ornement, int x, const char *texte) {
        if (ornement)
            AppliqueStyleTexteTablature(a.portee, &a.E(0));
        else
            AppliqueStyleChiffresTablature(a.portee, &a.E(0));
        GetFontInfo(&info);
        _MoveTo((int16_t)x, (int16_t)(bas + (info.ascent - info.descent) / 2));
        DessineTexteTablature(texte);
        return x + TextWidth(texte, 0, (int16_t)strlen(texte));
    };
    AppliqueStyleTexteTablature(a.portee, &a.E(0));
    const int huit = TextWidth("8.", 0, 2);
    int x = Ecrit(true, xs[0] - huit, "5");
    Ecrit(false, x, ",2");
    x = Ecrit(false, xs[1], "2");
    Ecrit(true, x, ".7");
    x = Ecrit(true, xs[2] - huit, "?");
    x = Ecrit(false, x, ",3");
    const std::string attendu = Encre(bas - 12, ligneTrait);
    EXPECT_EQ(dessin, attendu) << "5,2  2.7  ?,3 on row 0's line";
    // The pulled 3 keeps its underline, after its separator.
    Fill(port, Grey(255));
    DebutMarquesAccordeon();
    DessineElementAccordeon(a.portee, xs[2], 0, 2, &a.E(2), -1);
    DessineMarquesAccordeon();
    EXPECT_GE(EncreZone(x - 6, x, ligneTrait, ligneTrait + 1), 3) << "under the 3";

    int32_t l = 0;
    AppliqueStyleTexteTablature(a.portee, &a.E(0));
    const int cinq = TextWidth("5", 0, 1);
    EXPECT_EQ(DecalageAccordAccordeon(a.portee, 0, &l), cinq - huit) << "the note follows its ornament";
    AppliqueStyleChiffresTablature(a.portee, &a.E(0));
    EXPECT_EQ(l, TextWidth(",2", 0, 2));
    EXPECT_EQ(DecalageAccordAccordeon(a.portee, 1, &l), 0) << "an ornament played after leaves the note first";
}

// Line mode 1: a push line and a pull line; the row shows as primes.
TEST_F(DessinAccordeon, PushAndPullLinesShowTheRowAsPrimes)
{
    Accordeon a({{2, 1, 0, 62}, {0, 2, 64, 0}});
    a->accordeon.valeurSignee = 1;
    CalculeMetriquesAccordeon(a.portee);
    EXPECT_EQ(a->hauteurEcran, (int)(2 * a->interligneEcran));
    a.Notes({{62, kNoire, 0}, {64, kNoire, 0}});
    CalculeTablatureAccordeon(a.portee);
    char texte[16];
    TexteBoutonAccordeon(*a.t, &a.E(0), texte, sizeof texte);
    EXPECT_STREQ(texte, "3'");
    TexteBoutonAccordeon(*a.t, &a.E(1), texte, sizeof texte);
    EXPECT_STREQ(texte, "1''");
    EXPECT_EQ(LigneNoteAccordeon(*a.t, &a.E(0)), 1);
    EXPECT_EQ(LigneNoteAccordeon(*a.t, &a.E(1)), 0);
    uint8_t f = 0;
    EXPECT_GT(GetYElementAccordeon(a.portee, 0, 0, &a.E(0), &f), GetYElementAccordeon(a.portee, 0, 0, &a.E(1), &f));
    EXPECT_EQ(f, 2);
}

// The header names the push and pull lines, or the rows from the last on
// the top line; a bar line spans the rows while the lines are drawn.
TEST_F(DessinAccordeon, HeaderNamesTheLinesAndBarLinesSpanThem)
{
    Accordeon a({});
    a->affichage[0] = 1;
    strcpy(a->accordeon.LibPousse, "P");
    strcpy(a->accordeon.LibTire, "T");
    const Rect segment = (*a.portee)->bornes;
    a->accordeon.valeurSignee = 1;
    DessineEnteteAccordeon(a.portee, &segment, 0, 0, 0);
    WritePngArtifact(port, "AccordeonEntete");
    const float s = a->interligneEcran, haut = (float)((*a.portee)->bornes.top + a->yEcran);
    EXPECT_GT(EncreZone(0, 30, (int)haut, (int)(haut + s)), 3) << "push on the first line";
    EXPECT_GT(EncreZone(0, 30, (int)(haut + s), (int)(haut + 2 * s)), 3) << "pull one spacing lower";
    EXPECT_EQ(EncreZone(0, 30, (int)(haut + 2 * s), 180), 0);

    Fill(port, Grey(255));
    a->accordeon.octet1 = 1;
    DessineBarreAccordeon(a.portee, 0, 200, 0, 0);
    EXPECT_GE(EncreZone(199, 202, 0, 180), (int)(2 * s) - 2) << "across both lines";
    Fill(port, Grey(255));
    a->accordeon.octet1 = 0;
    DessineBarreAccordeon(a.portee, 0, 200, 0, 0);
    EXPECT_EQ(EncreZone(190, 210, 0, 180), 0) << "no bar line without the lines";
}

// The note about to be entered: the palette's button at the mouse, pulled
// underlined on row lines, with one prime per row on push and pull lines.
TEST_F(DessinAccordeon, TheCursorShowsThePalettesButton)
{
    Accordeon a({});
    SetPosCaseTablature(7);
    SetBoutonAccordeon(1);
    SetSouffletAccordeon(true);
    EltPortee e;
    InitElement(&e, -1, kNoire);
    const Point souris = {100, 150};
    EXPECT_EQ(DessineCurseurAccordeon(a.portee, souris, &e, 0), 1);
    EXPECT_GT(EncreZone(148, 160, 88, 101), 3) << "the number";
    EXPECT_GT(EncreZone(147, 158, 104, 107), 3) << "pull underlined";
    Fill(port, Grey(255));
    SetSouffletAccordeon(false);
    DessineCurseurAccordeon(a.portee, souris, &e, 0);
    EXPECT_EQ(EncreZone(147, 158, 104, 107), 0) << "push is not";
    Fill(port, Grey(255));
    a->accordeon.valeurSignee = 1;
    DessineCurseurAccordeon(a.portee, souris, &e, 0);
    const int avecPrime = EncreZone(150, 175, 85, 101);
    SetBoutonAccordeon(0);
    Fill(port, Grey(255));
    DessineCurseurAccordeon(a.portee, souris, &e, 0);
    EXPECT_GT(avecPrime, EncreZone(150, 175, 85, 101)) << "row 1 shows its prime";
}

}  // namespace sgstryth_accordeon_test
