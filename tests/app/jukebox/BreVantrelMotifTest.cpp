// The tune query's texts: tune bytes read from hexadecimal, the notes of a
// pending tune, the incipit of a match as notes and velocities, the
// pitches a strip position gives, and the tool bar's tinted, shadowed
// icons.
#include "BreVantrelMotif.h"

#include "BREPOBJ.h"
#include "BreDocument.h"
#include "BreOuvreSauve.h"
#include "BreSelection.h"
#include "KitAnglaisTestSupport.h"
#include "BrePlayKit.h"
#include "DriverJournal.h"
#include "OffscreenTestSupport.h"
#include "PngArtifact.h"
#include "PngArtifacts.h"
#include "Portees.h"
#include "SIMAGES.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include <vector>

namespace bre_vantrel_motif_test {

TEST(VantrelTune, IncipitsPlayThePassageLouderAndFadeAfterIt)
{
    const std::vector<NoteIncipit> n = NotesIncipit("00003c403e4000004040");
    ASSERT_EQ(n.size(), 3u);
    EXPECT_EQ(n[0].pitch, 58);
    EXPECT_EQ(n[0].velocity, 64);
    EXPECT_EQ(n[0].duration, 64 * 630);
    EXPECT_EQ(n[1].pitch, 60);
    EXPECT_EQ(n[1].velocity, 64);
    EXPECT_EQ(n[2].pitch, 62);
    EXPECT_EQ(n[2].velocity, 20);

    // Fading: 20 over the bytes left after the closing marker.
    const std::vector<NoteIncipit> f = NotesIncipit("0000404000004040424044404640");
    ASSERT_EQ(f.size(), 5u);
    EXPECT_EQ(f[1].velocity, 20);
    EXPECT_EQ(f[2].velocity, 18) << "20 - 20 / (8 bytes left)";
    EXPECT_EQ(f[4].velocity, 14);

    // The closing marker last: no division by zero, nothing fades.
    const std::vector<NoteIncipit> z = NotesIncipit("4020000040400000");
    ASSERT_EQ(z.size(), 2u);
    EXPECT_EQ(z[0].velocity, 20);
    EXPECT_EQ(z[1].velocity, 64);

    // Durations that decode below 1 (0, or 255 = -1) play nothing.
    EXPECT_TRUE(NotesIncipit("3cff3e00").empty());
    EXPECT_TRUE(NotesIncipit(nullptr).empty());
}

TEST(VantrelTune, TuneTextsBecomeNotes)
{
    const std::vector<NoteMotif> n = NotesTexteMotif("3C40003e40FF4");
    ASSERT_EQ(n.size(), 1u) << "the marker pair and the odd last digit are skipped, so is a -1 length";
    EXPECT_EQ(n[0].pitch, 60);
    EXPECT_EQ(n[0].duration, 40320);
    size_t i = 0;
    int16_t v = 0;
    EXPECT_TRUE(LitOctetHexa("fe", &i, &v));
    EXPECT_EQ(v, 0) << "254 - 254";
    EXPECT_FALSE(LitOctetHexa("fe", &i, &v));
    EXPECT_EQ(ConvertitEnHexa({0x3c, 0xff, 0}), "3cff00");
}

TEST(VantrelTune, StripPositionsGivePitchesOnTheKeyboard)
{
    const struct {
        int16_t brute, attendue;
    } cas[] = {{34, 36}, {35, 36}, {33, -1}, {0, -1}, {96, 95}, {97, 95}, {98, -1}, {60, 60}};
    for (const auto &c : cas)
        EXPECT_EQ(HauteurDansClavier(c.brute), c.attendue) << c.brute;
    // The centre line is E above middle C; a step is 4 pixels.
    EXPECT_EQ(HauteurPositionStrip(100, 100, false), 64);
    EXPECT_EQ(HauteurPositionStrip(96, 100, false), 65);
    EXPECT_EQ(HauteurPositionStrip(100, 100, true), 65) << "with the sharp, E gives F";
    EXPECT_EQ(HauteurPositionStrip(400, 100, false), -1);
    EXPECT_EQ(HauteurPositionStrip(-200, 100, false), -1);
}

TEST(VantrelTune, TheCurrentDurationFollowsTheButtons)
{
    const ModesMotifVantrel avant = ModesMotif;
    ModesMotif.duree = 0;
    ModesMotif.pointe = 0;
    EXPECT_EQ(GetDureeNoteCourante(), 40320);
    ModesMotif.pointe = 1;
    EXPECT_EQ(GetDureeNoteCourante(), 60480);
    ModesMotif.duree = 20160;
    EXPECT_EQ(GetDureeNoteCourante(), 30240);
    ModesMotif = avant;
}

TEST(VantrelTune, AnIncipitPlaysThroughTheHiddenScore)
{
    DriverJournal journal;
    ASSERT_TRUE(JoueNotesVantrel(NotesIncipit("00003c403e4000004040")));
    EXPECT_TRUE(EstMotifVantrelJoue());
    StoppeMotifVantrel();
    EXPECT_FALSE(EstMotifVantrelJoue());
    // The hidden score's one staff holds the notes at their velocities; the
    // offline loop plays them all.
    PartitionHdl partition = GetPartitionMotifVantrel();
    ASSERT_NE(partition, nullptr);
    ASSERT_EQ((*partition)->nbPortees, 1);
    PorteeHdl p = (*partition)->portees[0];
    std::vector<std::pair<int, int>> notes;
    for (int32_t i = 0; i < (*p)->nbElements; i++) {
        const EltPortee &e = ((const EltPortee *)*(*p)->elements)[i];
        notes.push_back({e.hauteur, e.velocite});
    }
    EXPECT_EQ(notes, (std::vector<std::pair<int, int>>{{58, 64}, {60, 64}, {62, 20}}));
    journal.Vide();
    ASSERT_TRUE(DemarreRenduHorsLigne(partition));
    AvanceBlocsHorsLigne(2000);
    StopLecture(false, false);
    EXPECT_EQ(journal.Slot(1).size(), 3u);
    LibereMotifVantrel();
    EXPECT_EQ(GetPartitionMotifVantrel(), nullptr);
}

// The tool bar's buttons 32 pixels apart: with pitch off the sharp button
// is gone and the later ones move left; durations and dotted only with
// rhythm on. Sharp and rest invert, a duration sets D, dotted inverts.
TEST(VantrelToolBar, ButtonsFollowTheModesAndSetTheEntry)
{
    const ModesMotifVantrel hauteur = {1, 0, 0, 0, 0, 0}, rythme = {0, 1, 0, 0, 0, 0}, deux = {1, 1, 0, 0, 0, 0};
    const struct {
        const ModesMotifVantrel *modes;
        int16_t x, bouton;
    } cas[] = {
        {&hauteur, 2, -1},  {&hauteur, 4, kBoutonModeMotif},    {&hauteur, 36, kBoutonJoueMotif},
        {&hauteur, 100, kBoutonDieseMotif}, {&hauteur, 132, kBoutonSilenceMotif}, {&hauteur, 164, -1},
        {&rythme, 100, kBoutonSilenceMotif}, {&rythme, 132, kBoutonRondeMotif},   {&rythme, 324, kBoutonPointeMotif},
        {&rythme, 356, -1}, {&deux, 164, kBoutonRondeMotif}, {&deux, 324, kBoutonTripleCrocheMotif},
        {&deux, 356, kBoutonPointeMotif}, {&deux, 388, -1},
    };
    for (const auto &c : cas)
        EXPECT_EQ(BoutonBarreMotif(c.x, *c.modes), c.bouton) << c.x << " with pitch " << (int)c.modes->hauteur;

    const ModesMotifVantrel avant = ModesMotif;
    ModesMotif = deux;
    EXPECT_TRUE(ActionBoutonMotif(kBoutonDieseMotif));
    EXPECT_TRUE(ActionBoutonMotif(kBoutonSilenceMotif));
    EXPECT_EQ(ModesMotif.diese, 1);
    EXPECT_EQ(ModesMotif.silence, 1);
    const int32_t durees[] = {161280, 80640, 40320, 20160, 10080, 5040};
    for (int16_t k = 0; k < 6; k++) {
        EXPECT_TRUE(ActionBoutonMotif((int16_t)(kBoutonRondeMotif + k)));
        EXPECT_EQ(ModesMotif.duree, durees[k]) << k;
    }
    EXPECT_TRUE(ActionBoutonMotif(kBoutonPointeMotif));
    EXPECT_EQ(GetDureeNoteCourante(), 5040 * 3 / 2) << "a dotted 32nd";
    EXPECT_FALSE(ActionBoutonMotif(kBoutonJoueMotif));
    ChangeModeMotif();
    EXPECT_EQ(ModesMotif.hauteur, 1);
    EXPECT_EQ(ModesMotif.rythme, 0) << "both, then pitch alone";
    ModesMotif = avant;
}

// The buttons' icons and how each is drawn: the mode's three icons, the
// durations' notes or rests, lit and greyed as the entry stands.
TEST(VantrelToolBar, EachButtonHasItsIconAndState)
{
    const ModesMotifVantrel hauteur = {1, 0, 0, 0, 0, 0}, rythme = {0, 1, 0, 0, 0, 0}, deux = {1, 1, 0, 0, 0, 0};
    EXPECT_EQ(IconeBoutonMotif(kBoutonModeMotif, hauteur), 8830);
    EXPECT_EQ(IconeBoutonMotif(kBoutonModeMotif, rythme), 8831);
    EXPECT_EQ(IconeBoutonMotif(kBoutonModeMotif, deux), 8832);
    ModesMotifVantrel silences = deux;
    silences.silence = 1;
    const struct {
        int16_t bouton, note, silence;
    } icones[] = {{kBoutonJoueMotif, 8801, 8801},      {kBoutonVideMotif, 8829, 8829},
                  {kBoutonDieseMotif, 8828, 8828},     {kBoutonSilenceMotif, 8833, 8833},
                  {kBoutonRondeMotif, 8835, 8836},     {kBoutonTripleCrocheMotif, 8845, 8846},
                  {kBoutonPointeMotif, 8834, 8834}};
    for (const auto &c : icones) {
        EXPECT_EQ(IconeBoutonMotif(c.bouton, deux), c.note) << c.bouton;
        EXPECT_EQ(IconeBoutonMotif(c.bouton, silences), c.silence) << c.bouton;
    }
    ModesMotifVantrel choix = deux;
    choix.duree = 40320;
    choix.diese = 1;
    EXPECT_EQ(EtatBoutonMotif(kBoutonJoueMotif, choix, true, false), kBoutonMotifGrise);
    EXPECT_EQ(EtatBoutonMotif(kBoutonVideMotif, choix, true, false), kBoutonMotifGrise);
    EXPECT_EQ(EtatBoutonMotif(kBoutonJoueMotif, choix, false, false), kBoutonMotifSimple);
    EXPECT_EQ(EtatBoutonMotif(kBoutonJoueMotif, choix, false, true), kBoutonMotifAllume);
    EXPECT_EQ(EtatBoutonMotif(kBoutonDieseMotif, choix, true, false), kBoutonMotifAllume);
    EXPECT_EQ(EtatBoutonMotif(kBoutonSilenceMotif, choix, true, false), kBoutonMotifAllume) << "notes, not rests";
    EXPECT_EQ(EtatBoutonMotif(kBoutonRondeMotif + 2, choix, true, false), kBoutonMotifAllume) << "the quarter";
    EXPECT_EQ(EtatBoutonMotif(kBoutonRondeMotif + 3, choix, true, false), kBoutonMotifSimple);
    EXPECT_EQ(EtatBoutonMotif(kBoutonPointeMotif, choix, true, false), kBoutonMotifSimple);
}

// Icons drawn tinted: a small picture of our own (a dark pixel, a green
// one, a pure red one and transparent ground) on white. Plain it keeps its
// colours over a shadow of its shape; lit, blue is added to its visible
// pixels; greyed, they become grey; the pure red pixel is never drawn and
// casts no shadow.
struct IconeTeinte : ::testing::Test {
    Handle tableAvant = nullptr;
    OffPtr page;
    void SetUp() override
    {
        StartPixelTests();
        std::vector<uint8_t> rgba(12 * 12 * 4, 0);
        auto pose = [&](int x, int y, uint8_t r, uint8_t g, uint8_t b) {
            uint8_t *p = &rgba[(size_t)(y * 12 + x) * 4];
            p[0] = r;
            p[1] = g;
            p[2] = b;
            p[3] = 255;
        };
        for (int y = 2; y < 5; y++)
            for (int x = 2; x < 5; x++)
                pose(x, y, 20, 30, 40);
        pose(6, 2, 30, 150, 30);
        for (int y = 8; y < 11; y++)
            for (int x = 2; x < 5; x++)
                pose(x, y, 255, 0, 0);
        const std::string dossier = TestPath("icones/");
        ASSERT_EQ(mkdir(dossier.c_str(), 0700), 0);
        const std::vector<uint8_t> png = EncodePngRgba(12, 12, rgba);
        std::ofstream(dossier + "30001.png", std::ios::binary).write((const char *)png.data(), (std::streamsize)png.size());
        tableAvant = InstalleTableImagesInterface(ChargeImagesDossier(dossier.c_str(), nullptr, true, false));
        page = Image(40, 40, Rgba(255, 255, 255));
        _SetPort(page.get());
    }
    void TearDown() override { LibereTableImages(InstalleTableImagesInterface(tableAvant)); }
    void Dessine(bool additif, uint8_t r, uint8_t g, uint8_t b)
    {
        Fill(page.get(), Rgba(255, 255, 255));
        const Rect rect = {10, 10, 22, 22};
        DessineIconeTeinte(30001, additif, &rect, 20, 60, 3, 3, r, g, b);
    }
};

TEST_F(IconeTeinte, PlainLitAndGreyedIconsKeepTheirShapeAndLeaveRedOut)
{
    Dessine(true, 0, 0, 0);
    EXPECT_EQ(Get(page.get(), 13, 13), Rgba(20, 30, 40)) << "the icon as it is";
    EXPECT_EQ(Get(page.get(), 16, 2 + 10), Rgba(30, 150, 30));
    EXPECT_LT(Get(page.get(), 17, 17).r, 235) << "its shadow, 3 pixels off";
    EXPECT_EQ(Get(page.get(), 13, 19), Rgba(255, 255, 255)) << "pure red is not drawn";
    EXPECT_EQ(Get(page.get(), 16, 22), Rgba(255, 255, 255)) << "and casts no shadow";
    EXPECT_EQ(Get(page.get(), 30, 30), Rgba(255, 255, 255));

    Dessine(true, 0, 0, 240);
    EXPECT_EQ(Get(page.get(), 13, 13), Rgba(20, 30, 255)) << "blue added, limited to 255";
    EXPECT_EQ(Get(page.get(), 16, 12), Rgba(30, 150, 255));
    EXPECT_EQ(Get(page.get(), 13, 19), Rgba(255, 255, 255));

    Dessine(false, 128, 128, 128);
    EXPECT_EQ(Get(page.get(), 13, 13), Rgba(128, 128, 128)) << "greyed";
    EXPECT_EQ(Get(page.get(), 16, 12), Rgba(128, 128, 128));
    EXPECT_EQ(Get(page.get(), 13, 19), Rgba(255, 255, 255));
    EXPECT_EQ(Get(page.get(), 11, 11), Rgba(255, 255, 255)) << "the transparent ground";
}

// The tool bar with the installed icons: play greyed while the tune is
// empty, plain (green) once it holds a note, lit (blue added) while it
// plays; the sharp button lit while sharps are entered.
TEST(VantrelToolBar, TheButtonsShowTheirIconsPlainLitAndGreyed)
{
    const char *binaire = getenv("BREVANO_BINARY_DIR");
    const std::string icones = std::string(binaire ? binaire : ".") + "/Icons/Common/";
    StartPixelTests();
    Handle avant = InstalleTableImagesInterface(ChargeImagesDossier(icones.c_str(), nullptr, true, false));
    OffPtr page = Image(400, 32, Rgba(255, 255, 255));
    _SetPort(page.get());
    const ModesMotifVantrel modes = ModesMotif;
    ModesMotif = {1, 0, 0, 0, 0, 0};
    VideMotif();
    const Rect barre = {0, 0, 32, 400};
    // Inside the play triangle (button 1 at x 36) and inside the sharp's
    // left stroke (button 3 at x 100).
    auto jeu = [&] { return Get(page.get(), 36 + 10, 4 + 12); };
    auto diese = [&] { return Get(page.get(), 100 + 9, 4 + 7); };
    DessineBarreMotif(&barre, false);
    EXPECT_EQ(jeu(), Rgba(128, 128, 128)) << "greyed without notes";
    const Px dieseSimple = diese();
    EXPECT_LT(dieseSimple.r, 90) << "a dark sharp";
    EXPECT_LT(dieseSimple.b, 150);
    AjouteNoteMotifSaisie(60, 40320);
    DessineBarreMotif(&barre, false);
    EXPECT_EQ(jeu(), Rgba(26, 140, 48)) << "the green triangle";
    // Its shadow below its right tip darkens the gradient; its ground
    // leaves the gradient as it is.
    EXPECT_LT(Get(page.get(), 36 + 21, 4 + 15).r + 8, Get(page.get(), 36 + 30, 4 + 15).r);
    EXPECT_EQ(Get(page.get(), 36 + 1, 4 + 1), Get(page.get(), 33, 4 + 1));
    DessineBarreMotif(&barre, true);
    EXPECT_EQ(jeu(), Rgba(26, 140, 255)) << "lit while playing";
    ModesMotif.diese = 1;
    DessineBarreMotif(&barre, false);
    EXPECT_EQ(diese().b, 255) << "lit while sharps are entered";
    EXPECT_EQ(diese().r, dieseSimple.r);
    WritePngArtifact(page.get(), "VantrelToolBar");
    VideMotif();
    ModesMotif = modes;
    LibereTableImages(InstalleTableImagesInterface(avant));
}

// A pressed key lights fully at the next step, then fades one state every
// 2 ticks; keys outside the keyboard are never lit.
TEST(VantrelKeyboard, APressedKeyLightsThenFades)
{
    EteintClavierVantrel();
    MarqueToucheVantrel(60);
    MarqueToucheVantrel(20);
    EXPECT_EQ(GetEtatToucheVantrel(60), 0) << "lit at the animation's step";
    EXPECT_TRUE(AnimeClavierVantrel(100));
    const struct {
        uint32_t tick;
        bool change;
        int16_t etat;
    } pas[] = {{101, false, 3}, {102, true, 2}, {103, false, 2}, {104, true, 1}, {106, true, 0}, {200, false, 0}};
    EXPECT_EQ(GetEtatToucheVantrel(60), 3);
    for (const auto &p : pas) {
        EXPECT_EQ(AnimeClavierVantrel(p.tick), p.change) << p.tick;
        EXPECT_EQ(GetEtatToucheVantrel(60), p.etat) << p.tick;
    }
    EXPECT_EQ(GetEtatToucheVantrel(20), 0);
    EXPECT_EQ(GetEtatToucheVantrel(61), 0);
}

// The playing note: by the notes' durations with rhythm on, a quarter each
// without; none before the start or past the end.
TEST(VantrelKeyboard, ThePlayingNoteFollowsThePlayTime)
{
    const std::vector<NoteMotif> notes = {{60, 80640}, {62, 20160}, {64, 40320}};
    const struct {
        int32_t temps;
        bool rythme;
        int32_t note;
    } cas[] = {{0, true, -1}, {1, true, 0}, {80639, true, 0}, {80640, true, 1}, {100799, true, 1},
               {100800, true, 2}, {141120, true, -1}, {40320, false, 1}, {80640, false, 2}, {120960, false, -1}};
    for (const auto &c : cas)
        EXPECT_EQ(NoteJoueeMotif(notes, c.temps, c.rythme), c.note) << c.temps << (c.rythme ? " rhythm" : "");
}

// The selected notes as a tune text: each note, chord (its highest note)
// and rest one pair, the pitch code less 2 (a rest 255) and the duration
// in 630-tick units; without a selection, nothing.
struct VantrelSelection : AvecKitAnglais {};

TEST_F(VantrelSelection, TheSelectedNotesBecomeTheTuneText)
{
    const std::string chemin = std::string(getenv("TMPDIR")) + "/sel.abc";
    std::ofstream(chemin) << "X:1\nT:Sel\nM:4/4\nL:1/4\nK:C\nC D [CE] z|G2 c2|\n";
    SDoc *doc = CreeFenetreDocument(0);
    ASSERT_NE(doc, nullptr);
    ASSERT_EQ(OuvreDocumentParType(doc, chemin.c_str(), 0, false, kTypeABC, 0, true, true), 1);
    EXPECT_EQ(TexteMotifSelection(doc), "");
    SelectionneTout(doc->partitionCourante);
    const std::string texte = TexteMotifSelection(doc);
    EXPECT_EQ(texte, "3c403e404040ff4043804880") << texte;
    FermeFenetreDocument(doc);
    EXPECT_EQ(TexteMotifSelection(nullptr), "");
}

}  // namespace bre_vantrel_motif_test
