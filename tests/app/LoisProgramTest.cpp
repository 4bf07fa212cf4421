// The interpretation rules editor in the whole program, driven with xdotool
// only: Staves > Interpretation Rules... on a staff of four A4s, New, any
// notehead, the velocity test with the output range typed as 20 to 20, OK.
// The rule's row marks it as reaching notes.
// The saved score keeps the rule, and the score saved as a MIDI file, which
// is rendered by the player, sounds every note at velocity 20 while the
// notes themselves keep their own velocities.
#include "BREPOBJ.h"
#include "BreDocumentNatif.h"
#include "BreDocumentNatifPane.h"
#include "BreLois.h"
#include "ChildProcess.h"
#include "LoisProgrammeTestSupport.h"
#include "MenuPanneauTestSupport.h"
#include "PartitionSauveeTestSupport.h"
#include "ProgrammeTestSupport.h"
#include "XvfbDisplay.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <unistd.h>
#include <vector>

namespace lois_program_test {

namespace {

using namespace programme;

// File is the second title, Save As... its fifth text line.
const size_t kTitreFichier = 1;
const int kLigneEnregistrerSous = 4;
const int kVelocites[4] = {40, 52, 73, 94};

// Points of dialog 1096 from its content's top left (its item layout):
// New, the any-notehead and any-velocity boxes, the input maximum field
// (a Tab from it selects the output minimum), OK.
const PointLois kNouvelle = {270, 266}, kToutesTetes = {18, 328}, kToutesVelocites = {378, 388},
               kEntreeMax = {585, 388}, kOK = {700, 520};

// Ink on the selected row's green: anti-aliased text shows as dark green.
bool EncreSurVert(const uint8_t *p) { return p[0] < 100 && p[1] < 160 && p[2] < 100; }

uint32_t Vlq(const std::string &d, size_t *i)
{
    uint32_t v = 0;
    while (*i < d.size()) {
        const uint8_t b = (uint8_t)d[(*i)++];
        v = (v << 7) | (b & 0x7F);
        if (!(b & 0x80))
            break;
    }
    return v;
}

// The velocities of the note-ons of a Standard MIDI File, track after
// track; empty when the file is not one.
std::vector<int> VelocitesMidi(const std::string &d)
{
    std::vector<int> v;
    auto be = [&](size_t i) {
        return (uint32_t)(uint8_t)d[i] << 24 | (uint32_t)(uint8_t)d[i + 1] << 16 | (uint32_t)(uint8_t)d[i + 2] << 8 |
               (uint8_t)d[i + 3];
    };
    if (d.size() < 14 || d.compare(0, 4, "MThd") != 0)
        return v;
    size_t i = 14;
    while (i + 8 <= d.size() && d.compare(i, 4, "MTrk") == 0) {
        const size_t fin = i + 8 + be(i + 4);
        if (fin > d.size())
            return {};
        size_t j = i + 8;
        uint8_t statut = 0;
        while (j < fin) {
            Vlq(d, &j);
            if (j >= fin)
                break;
            uint8_t s = (uint8_t)d[j];
            if (s == 0xFF || s == 0xF0 || s == 0xF7) {
                j += s == 0xFF ? 2 : 1;
                j += Vlq(d, &j);
                continue;
            }
            if (s & 0x80)
                j++;
            else
                s = statut;
            statut = s;
            const size_t n = (s & 0xF0) == 0xC0 || (s & 0xF0) == 0xD0 ? 1 : 2;
            if ((s & 0xF0) == 0x90 && j + 1 < fin && d[j + 1] != 0)
                v.push_back((uint8_t)d[j + 1]);
            j += n;
        }
        i = fin;
    }
    return v;
}

class LoisProgramme : public ProgrammeLois {};

} // namespace

TEST_F(LoisProgramme, ARuleMadeInTheEditorSetsTheVelocitiesThePlayerSends)
{
    ASSERT_TRUE(EcritQuatreLa(fichier_, kVelocites));
    std::vector<int> lignes;
    ASSERT_NO_FATAL_FAILURE(LanceSurFichier(5, &lignes));
    Souris(600, 60);

    int x = 0, y = 0;
    ASSERT_NO_FATAL_FAILURE(OuvreLois("Lois", &x, &y));

    ClicItem(kNouvelle);
    ClicItem(kToutesTetes);
    ClicItem(kToutesVelocites);
    ClicItem(kEntreeMax);
    Touche("Tab", 200000);
    RunXdotool({"type", "--delay", "80", "20"});
    Touche("Tab", 200000);
    programme::XdotoolPuisRepos(p_, x_, {"type", "--delay", "80", "20"}, 300, 20000);
    Capture("Lois-regle");
    {
        // The rule reaches the notes: its row's first column shows one
        // bullet (the list's columns start at 10 and 30).
        const ScreenImage image = EcranFenetre(fenetre_);
        int premier = -1, dernier = -1;
        for (int v = haut_ + 31; v < haut_ + 47; v++)
            for (int h = gauche_ + 11; h < gauche_ + 30; h++)
                if (EncreSurVert(image.At(h, v))) {
                    premier = premier < 0 ? h : std::min(premier, h);
                    dernier = std::max(dernier, h);
                }
        ASSERT_GE(premier, 0) << "the reached mark shows";
        EXPECT_LE(dernier - premier, 7) << "one bullet, not three characters";
    }
    ClicItem(kOK);
    bool ferme = false;
    for (int essai = 0; essai < 50 && !ferme; essai++, usleep(200000))
        ferme = !ListeLoisVisible(EcranFenetre(fenetre_), x, y);
    ASSERT_TRUE(ferme) << "the rules editor is still open";

    // The saved score holds the rule; the notes keep their velocities.
    const std::string avant = LitFichier(fichier_);
    ASSERT_NE(Sauve(avant), avant) << "the score was saved";
    {
        SDoc *doc = OuvreDocumentNatifChemin(fichier_.c_str());
        ASSERT_NE(doc, nullptr);
        PorteeHdl p = (*doc->partitionCourante)->portees[0];
        ASSERT_EQ((*p)->nbLignesPercussion, 1);
        const Loi l = *(const Loi *)*(*p)->lignesPercussion;
        LibereDocumentNatif(doc);
        EXPECT_EQ(l.tete, kToutesValeursLoi);
        EXPECT_EQ(l.hauteur, kToutesValeursLoi);
        EXPECT_TRUE(l.testVelocite);
        EXPECT_EQ(l.velociteEntree[0], 0);
        EXPECT_EQ(l.velociteEntree[1], 127);
        EXPECT_EQ(l.velociteSortie[0], 20);
        EXPECT_EQ(l.velociteSortie[1], 20);
    }
    EXPECT_EQ(VelocitesSauvees(fichier_), std::vector<int>(kVelocites, kVelocites + 4));

    // File > Save As... "regles.mid": the player renders the notes through
    // the rule.
    ASSERT_NO_FATAL_FAILURE(Choisit(kTitreFichier, kLigneEnregistrerSous, "Lois-fichier"));
    programme::ReponseProgramme(p_, x_);
    Touche("ctrl+a", 300000);
    programme::XdotoolPuisRepos(p_, x_, {"type", "--delay", "60", "regles.mid"}, 300, 20000);
    Touche("Return");
    std::string chemin;
    for (int essai = 0; essai < 150 && chemin.empty(); essai++, usleep(200000))
        chemin = Cherche(home_, "regles.mid");
    ASSERT_FALSE(chemin.empty()) << "the MIDI file was written";
    EXPECT_EQ(VelocitesMidi(LitFichier(chemin)), std::vector<int>(4, 20));
    EXPECT_EQ(QuitteProgramme(p_, fenetre_), 0);
}

}  // namespace lois_program_test
