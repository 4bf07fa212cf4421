// The compact mixer of the whole program as a person meets it, with the
// mouse and keys only (xdotool): Windows > Mixer Palettes > Mixer shows a
// row for the score's staff; while Space plays, the row's meter lights and
// it is dark again once the music stops; the master bar dragged to its left
// end silences the device; the full mixer's wheel pans the staff, and
// File > Save keeps the pan; a Shift-drag of one pan moves every pan;
// Windows > VU Meters lights a column while the built-in synthesiser
// sounds the notes, and it is dark again after.
#include "ArithmetiqueMesures.h"
#include "LectureTestSupport.h"
#include "AttenteTestSupport.h"
#include "MenuMixageTestSupport.h"

#include "BreDocumentNatif.h"
#include "BreDocumentNatifPane.h"
#include "BreMixageComplet.h"
#include "SINSTRUM.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace mixage_program_test {

namespace {

using namespace programme;

// The master bar's lit part: the longest run of its green on one line.
struct Barre {
    int gauche = -1, droite = -1, y = -1;
    bool Vide() const { return gauche < 0; }
};

bool Vert(const uint8_t *p) { return p[1] > 150 && p[0] < 100 && p[2] < 100; }

Barre TrouveBarre(const ScreenImage &image)
{
    Barre b;
    for (int y = 0; y < image.height; y++) {
        int debut = -1;
        for (int x = 0; x <= image.width; x++) {
            const bool v = x < image.width && Vert(image.At(x, y));
            if (v && debut < 0)
                debut = x;
            if (!v && debut >= 0) {
                if (x - debut >= 30 && x - debut <= 172 && x - debut > b.droite - b.gauche) {
                    b.gauche = debut;
                    b.droite = x;
                    b.y = y;
                }
                debut = -1;
            }
        }
    }
    return b;
}

class MixageProgramme : public ProgrammeMenuMixage {
protected:
    // The pointer moved, then the program's answer to it.
    void Souris(int x, int y) { SourisRepos(x, y); }
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(PaletteProgramme::SetUp());
        brut_ = home_ + "/heard.raw";
        // The sound card a person has, here a file.
        EcritFichier(home_ + "/.asoundrc", "pcm.!default {\n  type file\n  slave.pcm \"null\"\n  file \"" + brut_ +
                                               "\"\n  format \"raw\"\n}\nctl.!default { type hw card 0 }\n");
        // Two bars of 4/4 at 120: four seconds of quarter notes, and a
        // flute staff that stays silent.
        DocumentLecture d(2, 2, 120);
        (*d.Portee(0))->indexInstrument = CreeInstrument(d.partition, 0, "piano", kSortieZels);
        (*d.Portee(1))->indexInstrument = CreeInstrument(d.partition, 7300, "flute", kSortieZels);
        std::vector<ElementTest> notes;
        for (int i = 0; i < 8; i++)
            notes.push_back({(int8_t)(60 + (i % 2) * 7), kTicksNoire, 0});
        AjouteNotes(d.Portee(0), notes);
        // Played loud, so that the meters light well above their first
        // segment.
        for (size_t i = 0; i < notes.size(); i++)
            ((EltPortee *)*(*d.Portee(0))->elements)[i].velocite = 127;
        ASSERT_TRUE(SauveDocumentNatifChemin(d.doc, (dossier_ + "/deux.zel").c_str(), kVersionFormatPlusRecente,
                                             false));
        ASSERT_NO_FATAL_FAILURE(Lance("deux.zel"));
    }
    // 10 ms windows of mean absolute level of the device's file.
    std::vector<double> Niveaux()
    {
        const std::string octets = LitFichier(brut_);
        std::vector<double> v;
        const size_t fenetre = 441 * 4;
        for (size_t k = 0; k + fenetre <= octets.size(); k += fenetre) {
            double somme = 0;
            for (size_t i = k; i < k + fenetre; i += 2)
                somme += std::fabs((double)(int16_t)((uint8_t)octets[i] | (uint8_t)octets[i + 1] << 8));
            v.push_back(somme / (double)(fenetre / 2));
        }
        return v;
    }
    double Max(const std::vector<double> &v)
    {
        double m = 0;
        for (double x : v)
            m = std::max(m, x);
        return m;
    }
    // Space, the whole score played into the device: its loudest window.
    double JoueEntier()
    {
        unlink(brut_.c_str());
        Xdotool({"key", "space"});
        // Played whole: the device's file closed with its four seconds.
        AttendFichierStable(brut_, 44100u * 4 * 3);
        return Max(Niveaux());
    }
    // Space again: the play reaches the device, far quieter than `fort`.
    void JoueMuet(double fort, const char *pourquoi)
    {
        unlink(brut_.c_str());
        Xdotool({"key", "space"});
        AttendFichierStable(brut_, 441u * 4 * 300);
        const std::vector<double> n = Niveaux();
        EXPECT_GT(n.size(), 300u) << "the play reached the device";
        EXPECT_LT(Max(n), fort / 50) << pourquoi;
    }
    std::string brut_;
};

} // namespace

TEST_F(MixageProgramme, TheMasterBarDraggedToItsLeftEndSilencesTheScore)
{
    ASSERT_NO_FATAL_FAILURE(MenuMixage(0, "Mixage"));
    Barre b;
    AttendQue([&] {
        b = TrouveBarre(EcranFenetre(fenetre_));
        return !b.Vide();
    });
    Capture("Mixage-ouvert");
    ASSERT_FALSE(b.Vide()) << "Windows > Mixer Palettes > Mixer shows no master bar";

    const double fort = JoueEntier();
    ASSERT_GT(fort, 100) << "the score is not heard";

    // The bar pressed on its lit part and dragged past its left end.
    Souris((b.gauche + b.droite) / 2, b.y);
    RunXdotool({"mousedown", "1"});
    usleep(200000);
    Souris(b.gauche - 8, b.y);
    usleep(300000);
    Xdotool({"mouseup", "1"});
    Barre apres;
    AttendQue([&] {
        apres = TrouveBarre(EcranFenetre(fenetre_));
        return apres.Vide();
    });
    Capture("Mixage-muet");
    EXPECT_TRUE(apres.Vide()) << "the master bar still shows a volume";
    JoueMuet(fort, "the master bar at its left end leaves the sound");
}

// The compact mixer's master bar takes the wheel as the full mixer's knobs
// do: notches down over it bring the volume to nothing, and the score is
// then silent.
TEST_F(MixageProgramme, TheCompactMixersMasterBarTurnsWithTheWheel)
{
    ASSERT_NO_FATAL_FAILURE(MenuMixage(0, "Mixage"));
    Barre b;
    AttendQue([&] {
        b = TrouveBarre(EcranFenetre(fenetre_));
        return !b.Vide();
    });
    ASSERT_FALSE(b.Vide()) << "Windows > Mixer Palettes > Mixer shows no master bar";
    const double fort = JoueEntier();
    ASSERT_GT(fort, 100) << "the score is not heard";
    Souris((b.gauche + b.droite) / 2, b.y);
    usleep(300000);
    Xdotool({"click", "--repeat", "140", "--delay", "10", "5"}, 500);
    Barre apres;
    AttendQue([&] {
        apres = TrouveBarre(EcranFenetre(fenetre_));
        return apres.Vide();
    });
    Capture("Mixage-molette");
    EXPECT_TRUE(apres.Vide()) << "140 notches down over the master bar leave it as it was";
    JoueMuet(fort, "the wheel turned the volume down to nothing");
}

// The full mixer's meter columns: the dark blue of the meters' area, the
// master strip's first.
struct Metres {
    int gauche = -1, haut = -1, bas = -1;
    bool Vide() const { return gauche < 0; }
};

bool FondMetres(const uint8_t *p) { return p[0] < 12 && p[1] < 12 && p[2] >= 70 && p[2] <= 86; }
bool SegmentAllume(const uint8_t *p) { return p[1] > 60 && p[2] < 40; }

Metres TrouveMetres(const ScreenImage &image)
{
    Metres m;
    for (int y = 0; y < image.height; y++)
        for (int x = 0; x < image.width; x++)
            if (FondMetres(image.At(x, y))) {
                if (m.gauche < 0 || x < m.gauche)
                    m.gauche = x;
                if (m.haut < 0)
                    m.haut = y;
                m.bas = y + 1;
            }
    return m;
}

// Lit segments in the meters of the strip that starts at x.
int Allumes(const ScreenImage &image, const Metres &m, int x)
{
    int n = 0;
    for (int y = m.haut; y < m.bas; y++)
        for (int dx = 4; dx < 36; dx++)
            if (x + dx < image.width && SegmentAllume(image.At(x + dx, y)))
                n++;
    return n;
}

TEST_F(MixageProgramme, TheFullMixerPansAStaffWithTheWheelAndItsMeterFollowsTheMusic)
{
    ASSERT_NO_FATAL_FAILURE(MenuMixage(1, "Mixage"));
    Metres m;
    AttendQue([&] {
        m = TrouveMetres(EcranFenetre(fenetre_));
        return !m.Vide();
    });
    Capture("MixageComplet-ouvert");
    ASSERT_FALSE(m.Vide()) << "Windows > Mixer Palettes > Mixer shows no strip";

    // The staff's strip follows the master strip; its pan knob sits 94
    // pixels above the bottom of its panel, 122 pixels under the meters.
    const int tranche = m.gauche + 44;
    Souris(tranche + 22, m.bas + 122 - 94);
    usleep(300000);
    Xdotool({"click", "--repeat", "70", "--delay", "20", "5"}, 500);
    usleep(500000);
    Capture("MixageComplet-pan");

    unlink(brut_.c_str());
    Xdotool({"key", "space"});
    // The meter while the music plays: from its start, for three seconds
    // of the four.
    EXPECT_TRUE(AttendFichierCommence(brut_)) << "Space did not play the score";
    int pendant = 0;
    for (int k = 0; k < 12 && !pendant; k++, usleep(250000))
        pendant = std::max(pendant, Allumes(EcranFenetre(fenetre_), m, tranche));
    Capture("MixageComplet-joue");
    // Two seconds after the music's end (the device's file closed).
    AttendFichierStable(brut_, 44100u * 4 * 3);
    sleep(2);
    const int apres = Allumes(EcranFenetre(fenetre_), m, tranche);
    Capture("MixageComplet-fin");

    // Left and right apart: the pan turned to 0 leaves the right side
    // below -60 dBFS.
    const std::string octets = LitFichier(brut_);
    ASSERT_GT(octets.size(), 44100u * 4) << "the score did not reach the device";
    int gauche = 0, droite = 0;
    for (size_t i = 0; i + 4 <= octets.size(); i += 4) {
        const int l = std::abs((int)(int16_t)((uint8_t)octets[i] | (uint8_t)octets[i + 1] << 8));
        const int r = std::abs((int)(int16_t)((uint8_t)octets[i + 2] | (uint8_t)octets[i + 3] << 8));
        gauche = std::max(gauche, l);
        droite = std::max(droite, r);
    }
    EXPECT_GT(gauche, 300) << "the left channel carries the notes";
    EXPECT_LT(droite, 33) << "the right channel is heard: " << droite;
    EXPECT_GT(pendant, 0) << "the strip's meter stays dark while the score plays";
    EXPECT_EQ(apres, 0) << "the meter is still lit two seconds after the end";

    // File > Save keeps the pan: the file opened again holds it.
    const std::string chemin = dossier_ + "/deux.zel";
    struct stat avant;
    ASSERT_EQ(stat(chemin.c_str(), &avant), 0);
    sleep(1);
    Xdotool({"key", "ctrl+s"}, 300);
    struct stat etat = avant;
    AttendQue([&] { return stat(chemin.c_str(), &etat) == 0 && etat.st_mtime != avant.st_mtime; });
    ASSERT_NE(etat.st_mtime, avant.st_mtime) << "File > Save did not write the score";
    usleep(500000);
    SDoc *lu = OuvreDocumentNatifChemin(chemin.c_str());
    ASSERT_NE(lu, nullptr);
    EXPECT_EQ(GetPanoramiqueMixage((*lu->partitionCourante)->portees[0]), 0) << "the saved score lost its pan";
    LibereDocumentNatif(lu);
}

// A Shift-drag of the first staff's pan knob by +10 moves both staves'
// pans by 10; File > Save keeps them.
TEST_F(MixageProgramme, AShiftDragOfOnePanMovesEveryPan)
{
    ASSERT_NO_FATAL_FAILURE(MenuMixage(1, "Mixage"));
    Metres m;
    AttendQue([&] {
        m = TrouveMetres(EcranFenetre(fenetre_));
        return !m.Vide();
    });
    ASSERT_FALSE(m.Vide()) << "Windows > Mixer Palettes > Mixer shows no strip";
    // The first staff's pan knob is centred 22 pixels into its strip and
    // 28 below the meters. From straight above its centre (63) to 6 pixels
    // right of there (73): +10.
    const int cx = m.gauche + 44 + 22, y = m.bas + 28 - 16;
    Souris(cx, y);
    Xdotool({"keydown", "shift"});
    RunXdotool({"mousedown", "1"});
    usleep(200000);
    for (int dx = 2; dx <= 6; dx += 2) {
        Souris(cx + dx, y);
        usleep(150000);
    }
    Xdotool({"mouseup", "1"});
    Xdotool({"keyup", "shift"});
    usleep(300000);
    Capture("MixageComplet-shift");

    const std::string chemin = dossier_ + "/deux.zel";
    struct stat avant;
    ASSERT_EQ(stat(chemin.c_str(), &avant), 0);
    sleep(1);
    Xdotool({"key", "ctrl+s"}, 300);
    struct stat etat = avant;
    AttendQue([&] { return stat(chemin.c_str(), &etat) == 0 && etat.st_mtime != avant.st_mtime; });
    ASSERT_NE(etat.st_mtime, avant.st_mtime) << "File > Save did not write the score";
    usleep(500000);
    SDoc *lu = OuvreDocumentNatifChemin(chemin.c_str());
    ASSERT_NE(lu, nullptr);
    EXPECT_EQ(GetPanoramiqueMixage((*lu->partitionCourante)->portees[0]), 74) << "the dragged staff";
    EXPECT_EQ(GetPanoramiqueMixage((*lu->partitionCourante)->portees[1]), 74) << "the other staff follows Shift";
    LibereDocumentNatif(lu);
}

namespace {

// The VU meters' sixteen columns, inside the black frame of their item:
// the frame's top and bottom lines are dark runs 258 pixels long, its
// sides dark columns between them.
struct Colonnes {
    int gauche = -1, haut = -1, bas = -1;
    bool Vide() const { return gauche < 0; }
};

bool CadreColonnes(const uint8_t *p) { return p[0] < 80 && p[1] < 80 && p[2] < 80; }
bool VertColonne(const uint8_t *p) { return p[1] > 150 && p[0] < 90 && p[2] < 90; }

Colonnes TrouveColonnes(const ScreenImage &image)
{
    for (int y = 0; y < image.height; y++) {
        int debut = -1;
        for (int x = 0; x <= image.width; x++) {
            const bool n = x < image.width && CadreColonnes(image.At(x, y));
            if (n && debut < 0)
                debut = x;
            if (n || debut < 0)
                continue;
            if (x - debut >= 256 && x - debut <= 260) {
                // Down the frame's left side to its bottom line.
                int bas = y + 1;
                while (bas < image.height && CadreColonnes(image.At(debut, bas)) &&
                       !CadreColonnes(image.At(debut + 20, bas)))
                    bas++;
                if (bas - y > 20 && bas < image.height && CadreColonnes(image.At(debut + 20, bas))) {
                    Colonnes c;
                    c.gauche = debut + 1;
                    c.haut = y + 1;
                    c.bas = bas;
                    return c;
                }
            }
            debut = -1;
        }
    }
    return Colonnes();
}

// Green pixels in the sixteen columns.
int VertsColonnes(const ScreenImage &image, const Colonnes &c)
{
    int n = 0;
    for (int y = c.haut; y < c.bas; y++)
        for (int x = c.gauche; x < c.gauche + 16 * 16 && x < image.width; x++)
            n += VertColonne(image.At(x, y));
    return n;
}

} // namespace

// The staff the built-in synthesiser plays lights its channel's column
// while its notes sound, not only the staves sent out through MIDI.
TEST_F(MixageProgramme, TheVUMetersLightWhileTheSynthesiserPlaysAndAreDarkAfter)
{
    {
        ScreenImage image;
        const PanneauMenu p =
            OuvreMenuTitre(fenetre_, kTitreFenetres, [this](int x, int y) { Clic(x, y); }, &image);
        const std::vector<std::pair<int, int>> lignes = LignesPanneau(image, p);
        ASSERT_GT(lignes.size(), 30u) << "the Windows menu opens";
        // VU Meters comes before Keyboard, Singing and the window list.
        const std::pair<int, int> l = lignes[lignes.size() - 4];
        Clic(p.gauche + 30, (l.first + l.second) / 2);
    }
    Colonnes c;
    AttendQue([&] {
        c = TrouveColonnes(EcranFenetre(fenetre_));
        return !c.Vide();
    });
    Capture("VuMetres-ouvert");
    ASSERT_FALSE(c.Vide()) << "Windows > VU Meters shows no columns";
    EXPECT_EQ(VertsColonnes(EcranFenetre(fenetre_), c), 0) << "a column is lit before anything plays";

    // The columns watched from Space on (the key sent without waiting for
    // the program to rest, which it does only once the play is over), for
    // as long as the device is still taking sound, 20 s at most. The file
    // device takes a second of sound a half second: the notes go by at
    // twice their pace, and the file grows a second at a time.
    auto taille = [this]() -> long long {
        struct stat e;
        return stat(brut_.c_str(), &e) == 0 ? (long long)e.st_size : -1;
    };
    struct Vue {
        int allumes;
        long long octets;
    };
    std::vector<Vue> vues;
    unlink(brut_.c_str());
    RunXdotool({"key", "space"});
    long long lue = taille();
    auto change = std::chrono::steady_clock::now();
    const auto limite = change + std::chrono::seconds(20);
    int pendant = 0;
    for (int k = 0; std::chrono::steady_clock::now() < limite; k++, usleep(50000)) {
        const ScreenImage image = EcranFenetre(fenetre_);
        const long long t = taille();
        vues.push_back({VertsColonnes(image, c), t});
        if (vues.back().allumes > pendant) {
            pendant = vues.back().allumes;
            WritePngArtifact("VuMetres-joue", image.width, image.height, image.rgb);
        }
        if (t != lue) {
            lue = t;
            change = std::chrono::steady_clock::now();
        } else if (k >= 60 && std::chrono::steady_clock::now() - change > std::chrono::milliseconds(1500)) {
            break; // the device has had all of it
        }
    }
    ASSERT_GT(lue, 0) << "Space did not play the score";
    // While the device has not had the whole play, the column follows the
    // notes: it falls after a quarter's attack and rises at the next one,
    // rather than holding the level of the last block rendered.
    bool suit = false;
    int bas = -1;
    for (size_t i = 1; i < vues.size() && vues[i].octets < lue; i++) {
        if (vues[i].allumes < vues[i - 1].allumes && (bas < 0 || vues[i].allumes < bas))
            bas = vues[i].allumes;
        if (bas >= 0 && vues[i].allumes > bas)
            suit = true;
    }
    AttendFichierStable(brut_, 44100u * 4 * 3);
    int apres = -1;
    AttendQue([&] { return (apres = VertsColonnes(EcranFenetre(fenetre_), c)) == 0; }, 10000);
    Capture("VuMetres-fin");
    // A forte quarter of the piano lifts its column: a row at least (it
    // reaches a third of the column on a quiet machine; one whose cores are
    // all busy caught two rows of each note's peak).
    EXPECT_GE(pendant, 14) << "no column lights while the synthesiser plays";
    EXPECT_TRUE(suit) << "the lit column holds one level instead of following the notes";
    EXPECT_EQ(apres, 0) << "a column is still lit once the music has stopped";
}

}  // namespace mixage_program_test
