// Fretted tablature as a guitarist meets it: a standard neck's line metrics,
// pitches of strings and frets with a capo (in semitones, or in steps of the
// scale on a diatonic neck), natural harmonics, the labels of every
// notation mode, the variant chosen by family code with its default file,
// and the drawing: lines a spacing apart, labels on their string with the
// line erased behind them, one line per string.
#include "SGSTRYTHTablature.h"

#include "BREPOBJ.h"
#include "BreDossiers.h"
#include "BreManches.h"
#include "BreTablature.h"
#include "BreTablatures.h"
#include "MusiqueTestSupport.h"
#include "PixelTestSupport.h"
#include "PorteeTablature.h"
#include "PngArtifact.h"
#include "Preferences.h"
#include "ReglagesGraphiques.h"
#include "SRESOLUT.h"
#include "TablatureTestSupport.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <unistd.h>
#include <vector>

namespace sgstryth_tablature_test {

namespace {

const int16_t kGuitare[6] = {64, 59, 55, 50, 45, 40};

// A score with one staff carrying a fretted record on a standard guitar
// neck of 20 frets, at resolution 72; the staff's window starts at y 20.
struct Guitare {
    int16_t resolutionAvant = GetResolution();
    ReglagesGraphiques reglagesAvant = ReglagesGraphiquesCourants;
    PartitionPortees p{{kPorteeStandard}};
    PorteeHdl portee = nullptr;
    TablaturePorteeHdl t = nullptr;
    explicit Guitare(const std::vector<int16_t> &cordes = {kGuitare, kGuitare + 6})
    {
        SetResolution(72);
        InitReglagesGraphiques(&ReglagesGraphiquesCourants);
        portee = p[0];
        t = CreeTablaturePortee(portee, kFamilleFrettes);
        (*t)->nbCordes = (int16_t)cordes.size();
        for (size_t k = 0; k < cordes.size(); k++) {
            (*t)->cordes[k].hauteur = (uint16_t)cordes[k];
            (*t)->cordes[k].nbCases = 20;
            (*t)->cordes[k].premiereCase = 0;
        }
        (*t)->styles[0].taille = 0;
        (*t)->yEcran = 16;
        (*portee)->bornes = Rect{20, 0, 160, 320};
        InstalleTypePortee(portee, kPorteeTablature);
        CalculeMetriquesTablature(portee);
    }
    ~Guitare()
    {
        ReglagesGraphiquesCourants = reglagesAvant;
        SetResolution(resolutionAvant);
    }
    TablaturePortee *operator->() const { return *t; }
};

EltPortee Note(int8_t hauteur, int8_t corde, int8_t cas)
{
    EltPortee e;
    InitElement(&e, hauteur, 40320);
    SetCordeCaseElement(&e, (uint8_t)corde, (uint8_t)cas);
    return e;
}

std::string Libelle(PorteeHdl portee, int32_t cas, int32_t corde)
{
    char texte[kTailleLibelleCase];
    LibelleCase(portee, texte, sizeof texte, cas, corde);
    return texte;
}

} // namespace

TEST(TablatureManche, StandardNeckMetricsCapoAndHarmonics)
{
    Guitare g;
    EXPECT_FLOAT_EQ(g->interligneEcran, 13.0f) << "size 0 at 72 dpi";
    EXPECT_EQ(g->hauteurEcran, 65);
    EXPECT_EQ(GetHauteurTablature(g.portee, 0), 65);
    EXPECT_FLOAT_EQ(YCordeEcran(g.portee, 4), 20.0f + 16.0f + 4 * 13.0f);
    g->styles[0].taille = 9;
    EXPECT_EQ(CalculeMetriquesTablature(g.portee), 50) << "size 9: ten points a spacing";

    // Capo 2: the pitches move up two semitones, the frets count from the
    // capo, and a pitch below the capoed lowest string fits nowhere.
    g->capo = 2;
    int8_t corde = 0, cas = 0;
    CordeDepuisHauteur(g.portee, 43, &corde, &cas);
    EXPECT_EQ(corde, 5);
    EXPECT_EQ(cas, 1);
    EXPECT_EQ(HauteurDepuisCorde(g.portee, corde, cas, 0), 43) << "the position sounds the pitch";
    CordeDepuisHauteur(g.portee, 41, &corde, &cas);
    EXPECT_EQ(corde, -1);
    EXPECT_EQ((uint8_t)cas, 255);

    // A diatonic neck counts its capo in steps of the scale.
    const struct {
        int16_t capo;
        int32_t demiTons;
    } diatonique[] = {{1, 2}, {2, 4}, {3, 5}, {7, 12}, {8, 14}};
    g->mode = kModeTabDiatonique;
    for (const auto &c : diatonique) {
        g->capo = (uint16_t)c.capo;
        EXPECT_EQ(HauteurDepuisCorde(g.portee, 5, 0, 0), 40 + c.demiTons) << "capo " << c.capo;
    }
    g->mode = kModeTabNombres;
    g->capo = 0;

    // Dragging: off the neck, or below a short string's first fret.
    g->cordes[1].premiereCase = 5;
    EXPECT_EQ(HauteurCorde(g.portee, 3, 6), -2) << "no seventh string";
    EXPECT_EQ(HauteurCorde(g.portee, 3, 1), -2) << "below the string's first fret";
    EXPECT_EQ(HauteurCorde(g.portee, 7, 1), 61);
    EXPECT_EQ(HauteurCorde(g.portee, 0, 1), 59);

    // Natural harmonics on the low E.
    EXPECT_EQ(CaseFlageoletVersHauteur(g.portee, 7, 5), 59);
    EXPECT_EQ(CaseFlageoletVersHauteur(g.portee, 6, 5), -1);
    EXPECT_EQ(CaseFlageoletVersHauteur(g.portee, 12, 5), 52);
    EXPECT_EQ(FlageoletVersCase(40, 52), 12);
    EXPECT_EQ(FlageoletVersCase(40, 59), 7);
    EXPECT_EQ(FlageoletVersCase(40, 41), -1);
}

TEST(TablatureManche, ANoteTakesAPositionThatSoundsItsPitch)
{
    Guitare g;
    EltPortee juste = Note(48, 4, 3);
    AccordeHauteurEtCorde(g.portee, &juste);
    EXPECT_EQ(GetCordeElement(&juste), 4) << "a position that sounds the pitch stays";
    EXPECT_EQ(GetCaseElement(&juste), 3);
    EltPortee fausse = Note(50, 4, 3);
    AccordeHauteurEtCorde(g.portee, &fausse);
    EXPECT_EQ(GetCordeElement(&fausse), 3) << "the first string that plays D3";
    EXPECT_EQ(GetCaseElement(&fausse), 0);
    EltPortee trop = Note(30, 0, 0);
    AccordeHauteurEtCorde(g.portee, &trop);
    EXPECT_EQ((int8_t)GetCordeElement(&trop), -1) << "below the neck";

    // Lute courses past the seventh share its line; a single-line neck puts
    // every note on its line; a rest lies two staff spacings down.
    EltPortee basse = Note(40, 8, 0);
    g->mode = kModeTabLuth;
    EXPECT_EQ(GetYElementEcran(g.portee, 0, 0, &basse, nullptr), (int32_t)YCordeEcran(g.portee, 6));
    g->mode = kModeTabLigneUnique;
    uint8_t affichage = 0;
    EXPECT_EQ(GetYElementEcran(g.portee, 0, 0, &basse, &affichage), 20 + 16);
    EXPECT_EQ(affichage, 2);
    EXPECT_EQ(CalculeMetriquesTablature(g.portee), 0) << "one line, no height";
    EXPECT_TRUE(CordesDifferentes(g.portee, 1, 2));
    EXPECT_FALSE(CordesDifferentes(g.portee, 3, 3));
}

TEST(TablatureManche, LabelsOfEveryMode)
{
    Guitare g;
    const struct {
        int32_t mode, cas, corde;
        const char *libelle;
    } cas[] = {
        {kModeTabNombres, 12, 0, "12"},
        {kModeTabLuth, 0, 0, "a"},     {kModeTabLuth, 9, 3, "k"},    {kModeTabLuth, 2, 8, "//c"},
        {kModeTabLuth, 0, 11, "5"},    {kModeTabLuth, 3, 12, "6d"},  {kModeTabLibelles, 4, 0, "#"},
        {kModeTabLibelles, 11, 0, "b"}, {kModeTabLibelles, 17, 0, "14"}, {kModeTabLigneUnique, 5, 0, "4+"},
        {kModeTabLigneUnique, 6, 0, "?"},
    };
    for (const auto &c : cas) {
        g->mode = c.mode;
        EXPECT_EQ(Libelle(g.portee, c.cas, c.corde), c.libelle) << "mode " << c.mode << " fret " << c.cas;
    }
    // Diatonic frets: semitones 0 2 4 5 7 9 10 11 12, the half step marked.
    g->mode = kModeTabDiatonique;
    std::string diatonique;
    for (int32_t demiTons : {0, 2, 4, 5, 7, 9, 10, 11, 12})
        diatonique += Libelle(g.portee, demiTons, 0) + " ";
    EXPECT_EQ(diatonique, "0 1 2 3 4 5 6 6+ 7 ");

    // A harmonic is framed; a note whose fret is unknown reads "?".
    g->mode = kModeTabNombres;
    g->flageolets = 1;
    EltPortee h = Note(52, 5, 12);
    h.styleTete = 2;
    char texte[kTailleLibelleCase + 2];
    LibelleNoteTablature(g.portee, &h, texte, sizeof texte);
    EXPECT_STREQ(texte, "<12>");
    g->flageolets = 0;
    LibelleNoteTablature(g.portee, &h, texte, sizeof texte);
    EXPECT_STREQ(texte, "12");
    EltPortee inconnue = Note(52, -1, -1);
    LibelleNoteTablature(g.portee, &inconnue, texte, sizeof texte);
    EXPECT_STREQ(texte, "?");
}

// A new record takes neck 0 when it is loaded; a change of neck copies the
// named neck again, transposition included, and measures the lines anew.
TEST(TablatureManche, TheRecordFollowsItsNeck)
{
    LibereManches();
    MancheGuitare guitare, basse;
    memset(&guitare, 0, sizeof guitare);
    memset(&basse, 0, sizeof basse);
    guitare.id = 0;
    guitare.stringCount = 6;
    for (int k = 0; k < 6; k++)
        guitare.strings[k] = CordeManche{kGuitare[k], 22, 0};
    basse.id = 12;
    basse.mode = kModeTabNombres;
    basse.transpose = 12;
    basse.stringCount = 4;
    const int16_t accord[4] = {43, 38, 33, 28};
    for (int k = 0; k < 4; k++)
        basse.strings[k] = CordeManche{accord[k], 20, k == 3 ? (int16_t)5 : (int16_t)0};
    ASSERT_TRUE(AjouteManche(&guitare));
    ASSERT_TRUE(AjouteManche(&basse));
    {
        PartitionPortees p{{kPorteeStandard}};
        TablaturePorteeHdl t = CreeTablaturePortee(p[0], kFamilleFrettes);
        ASSERT_NE(t, nullptr);
        EXPECT_EQ((*t)->idManche, 0);
        EXPECT_EQ((*t)->nbCordes, 6);
        EXPECT_EQ((*t)->cordes[0].nbCases, 22);
        EXPECT_EQ((*t)->ecartMax, 5);
        EXPECT_EQ((*t)->coutCase, 20);
        EXPECT_EQ((*t)->coutChangement, 1);
        (*t)->idManche = 12;
        MetAJourMancheTablature(p[0]);
        EXPECT_EQ((*t)->nbCordes, 4);
        EXPECT_EQ((*t)->transpose, 12);
        EXPECT_EQ((*t)->cordes[3].premiereCase, 5);
        EXPECT_EQ(HauteurDepuisCorde(p[0], 3, 7, 0), 30) << "fret 7 of a string starting at fret 5";
        EXPECT_EQ((*t)->hauteurEcran, (int16_t)(3 * (*t)->interligneEcran));
        (*t)->idManche = 77;
        MetAJourMancheTablature(p[0]);
        EXPECT_EQ((*t)->nbCordes, 4) << "a neck not loaded leaves the strings";
    }
    LibereManches();
}

// Codes below 2000 are fretted, 2000 to 2999 harmonica, 3000 and up
// accordion; each installer fills the staff's own record.
TEST(TablatureVariantes, FamilyCodesChooseTheVariantsRoutines)
{
    Guitare g;
    const struct {
        int32_t code;
        bool frettes, harmonica;
    } cas[] = {{0, true, false}, {1999, true, false}, {2000, false, true}, {2999, false, true}, {3000, false, false}};
    for (const auto &c : cas) {
        g->famille = c.code;
        g->marqueurHarmonica = 7;
        InstalleRoutinesTablature(g.portee, c.code);
        const ProcTablature *r = g->OperationsTablature;
        EXPECT_EQ(r[kTabDessineLignes] == (ProcTablature)DessineLignesManche, c.frettes) << c.code;
        EXPECT_EQ(r[kTabCordeCaseHauteur] == (ProcTablature)CordeDepuisHauteur, c.frettes) << c.code;
        EXPECT_NE(r[kTabRequete], nullptr) << "every family offsets its chords' labels " << c.code;
        EXPECT_EQ(g->marqueurHarmonica == 0, c.harmonica) << c.code;
        EXPECT_EQ((*g.portee)->procs.GetYNote == (ProcTabY)GetYElementEcran, c.frettes) << c.code;
    }

    // A new harmonica record: its start values and three lines of the
    // style's size plus 4.
    PartitionPortees s{{kPorteeStandard}};
    TablaturePorteeHdl h = CreeTablaturePortee(s[0], kFamilleHarmonica);
    ASSERT_NE(h, nullptr);
    (*h)->styles[0].taille = 12;
    CreeTablatureHarmonica(s[0]);
    EXPECT_EQ((*h)->famille, kFamilleHarmonica);
    EXPECT_EQ((*h)->harmonica.valeur1, 48);
    EXPECT_EQ((*h)->harmonica.valeur3, 2);
    EXPECT_EQ(std::vector<int>((*h)->harmonica.options, (*h)->harmonica.options + 4), (std::vector<int>{1, 0, 1, 1}));
    EXPECT_FLOAT_EQ((*h)->interligneEcran, 16.0f);
    EXPECT_EQ((*h)->hauteurEcran, 48);
    TablaturePortee a;
    memset(&a, 0, sizeof a);
    InitTablatureAccordeon(&a);
    EXPECT_EQ(a.famille, kFamilleAccordeon);
    EXPECT_EQ(a.accordeon.valeur32, -1);
}

// "Harmonica.def": the version, then the record block; reading it keeps
// the staff's own bytes (link, valid byte, line offset, routines).
TEST(TablatureVariantes, HarmonicaDefaultFileRoundTripsKeepingTheStaffLink)
{
    ASSERT_NE(GetDossierReglages(), nullptr);
    const std::string chemin = std::string(GetDossierReglages()) + "Harmonica.def";
    remove(chemin.c_str());
    TablaturePortee defaut;
    memset(&defaut, 0, sizeof defaut);
    InitTablatureHarmonica(&defaut);
    defaut.harmonica.modele = 3;
    defaut.harmonica.valeur1 = 55;
    defaut.capo = 4;
    defaut.nbCordes = 1;

    TablaturePortee staff;
    memset(&staff, 0, sizeof staff);
    staff.famille = kFamilleHarmonica;
    staff.valide = 1;
    staff.reserve0 = 0x5A;
    staff.espacement = 33;
    staff.OperationsTablature[kTabRequete] = (ProcTablature)GetDecalageAccordManche;
    const TablaturePortee avant = staff;
    EXPECT_FALSE(ChargeDefautTablature(&staff)) << "no file yet";
    EXPECT_EQ(memcmp(&staff, &avant, sizeof staff), 0) << "a missing file changes nothing";

    ASSERT_TRUE(EcritDefautTablature(&defaut));
    FILE *f = fopen(chemin.c_str(), "rb");
    ASSERT_NE(f, nullptr);
    uint8_t tete[3] = {0, 0, 0};
    EXPECT_EQ(fread(tete, 1, 3, f), 3u);
    fclose(f);
    EXPECT_EQ(tete[0], 0x99);
    EXPECT_EQ(tete[1], 0x60) << "the current format version, big-endian";
    EXPECT_EQ(tete[2], 1) << "a record follows";
    EXPECT_NE(access((chemin + ".tmp").c_str(), F_OK), 0);

    ASSERT_TRUE(ChargeDefautTablature(&staff));
    EXPECT_EQ(staff.harmonica.modele, 3);
    EXPECT_EQ(staff.harmonica.valeur1, 55);
    EXPECT_EQ(staff.capo, 4);
    EXPECT_EQ(staff.reserve0, 0x5A) << "the staff link stays";
    EXPECT_EQ(staff.valide, 1);
    EXPECT_EQ(staff.espacement, 33);
    EXPECT_EQ(staff.OperationsTablature[kTabRequete], (ProcTablature)GetDecalageAccordManche);

    // The start values, then the file on top of them.
    staff.harmonica.valeur1 = 0;
    InitDefautTablature(&staff, false);
    EXPECT_EQ(staff.harmonica.valeur1, 48);
    InitDefautTablature(&staff, true);
    EXPECT_EQ(staff.harmonica.valeur1, 55);
    remove(chemin.c_str());
}

namespace {

class DessinTablature : public ::testing::Test {
  protected:
    void SetUp() override
    {
        StartPixelTests();
        PrepareMusique();
        InitPreferences();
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
        const Px p = Get(port, x, y);
        return p.r + p.g + p.b < 3 * 160;
    }
    // Rows dark across the columns [x0, x1).
    std::vector<int> Lignes(int x0, int x1) const
    {
        std::vector<int> lignes;
        for (int y = 0; y < 180; y++) {
            bool pleine = true;
            for (int x = x0; x < x1 && pleine; x++)
                pleine = Sombre(x, y);
            if (pleine)
                lignes.push_back(y);
        }
        return lignes;
    }
    GrafPort *port = nullptr;
};

} // namespace

TEST_F(DessinTablature, LinesASpacingApartAndLabelsOnTheirStringWithTheLineErased)
{
    Guitare g;
    const Rect segment = (*g.portee)->bornes;
    DessineLignesManche(g.portee, &segment, nullptr, (int16_t)(segment.top + g->yEcran), 0);
    const std::vector<int> lignes = Lignes(0, 320);
    ASSERT_EQ(lignes.size(), 6u) << ::testing::PrintToString(lignes);
    for (size_t k = 1; k < lignes.size(); k++)
        EXPECT_EQ(lignes[k] - lignes[k - 1], 13) << "line " << k;
    EXPECT_EQ(lignes[0], 36);

    // Frets 0, 3 and 5 of the A string, then a chord of two notes.
    std::vector<EltPortee> notes = {Note(45, 4, 0), Note(48, 4, 3), Note(50, 4, 5), Note(64, 0, 12)};
    const int16_t xs[] = {60, 120, 180, 240};
    for (size_t k = 0; k < notes.size(); k++)
        EXPECT_EQ(DessineElementTablature(g.portee, xs[k], 0, (int32_t)k, &notes[k], -1), 1);
    WritePngArtifact(port, "TablatureGuitareA");
    for (size_t k = 0; k < notes.size(); k++) {
        Rect boite;
        ASSERT_TRUE(GetRectLibelleTablature(g.portee, &notes[k], xs[k], &boite));
        const int ligne = lignes[k < 3 ? 4 : 0];
        EXPECT_LT(boite.top, ligne);
        EXPECT_GT(boite.bottom, ligne);
        int encre = 0, haut = 999, bas = -1;
        for (int y = boite.top; y < boite.bottom; y++)
            for (int x = boite.left; x < boite.right; x++)
                if (Sombre(x, y)) {
                    encre++;
                    haut = std::min(haut, y);
                    bas = std::max(bas, y);
                }
        EXPECT_GT(encre, 5) << "the label is drawn, note " << k;
        EXPECT_LE(std::abs((haut + bas) / 2 - ligne), 3) << "centred on its string, note " << k;
        // Between the glyph's columns the erased line leaves white: no
        // column of the box carries the line's pixel alone.
        for (int x = boite.left; x < boite.right; x++) {
            bool ailleurs = false;
            for (int y = boite.top; y < boite.bottom; y++)
                ailleurs = ailleurs || (y != ligne && Sombre(x, y));
            EXPECT_FALSE(Sombre(x, ligne) && !ailleurs) << "line pixel in the label box at " << x << ", note " << k;
        }
        EXPECT_FALSE(Sombre(boite.left - 1, ligne)) << "the line is erased beside the label";
    }

    // Without the erasing option the line runs through the label's box.
    Fill(port, Grey(255));
    g->effaceFond = 0;
    DessineLignesManche(g.portee, &segment, nullptr, (int16_t)(segment.top + g->yEcran), 0);
    DessineElementTablature(g.portee, 60, 0, 0, &notes[0], -1);
    EXPECT_TRUE(Sombre(59, lignes[4]));
}

TEST_F(DessinTablature, AFourStringNeckDrawsFourLines)
{
    Guitare g({43, 38, 33, 28});
    const Rect segment = (*g.portee)->bornes;
    DessineLignesManche(g.portee, &segment, nullptr, (int16_t)(segment.top + g->yEcran), 1);
    WritePngArtifact(port, "TablatureBasse");
    const std::vector<int> lignes = Lignes(10, 320);
    ASSERT_EQ(lignes.size(), 4u) << ::testing::PrintToString(lignes);
    EXPECT_EQ(lignes[3] - lignes[0], 39);
    EXPECT_TRUE(Sombre(0, lignes[0] + 20)) << "the system start's vertical line";
    EXPECT_FALSE(Sombre(0, lignes[3] + 5));
    EXPECT_EQ(g->hauteurEcran, 39);
}

}  // namespace sgstryth_tablature_test
