// The full mixer's scene view as a person meets it, with the mouse and
// keys only (xdotool): Windows > Mixer Palettes > Mixer, its view switch
// button shows the stage with the flute's and the cello's bubbles; the
// flute's bubble dragged to the stage's left edge makes Space play the
// flute on the left channel only; a rubber band round both bubbles and a
// drag of one of them upwards lowers both volumes; File > Save keeps the
// pans and volumes. Windows > Singing without singer files explains what is
// missing, and its Install button hands the English product page to the
// browser (a logging xdg-open first on PATH).
#include "ArithmetiqueMesures.h"
#include "LectureTestSupport.h"
#include "AttenteTestSupport.h"
#include "MenuMixageTestSupport.h"

#include "BreDocumentNatif.h"
#include "BreDocumentNatifPane.h"
#include "BreMixageComplet.h"
#include "BreTexteMesure.h"
#include "FontRegistry.h"
#include "ParamVoix.h"
#include "CourbesParam.h"
#include "SINSTRUM.h"

#include <gtest/gtest.h>

#include <dirent.h>

#include <chrono>
#include <cmath>
#include <cstring>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace scene_mixage_program_test {

namespace {

// A singer's picture as a voice record keeps it (a 256-colour palette of
// four-byte entries, then 32 x 64 indices): a figure whose robe has one
// colour for each staff index, index 0 left for the stage to show through.
const int16_t kIconeVoixChargee = 64; // a picture the voice holds already
const uint8_t kRobes[4][3] = {{200, 40, 40}, {40, 90, 210}, {40, 160, 70}, {180, 120, 20}};

void FigureChanteur(int16_t n, uint8_t *palette, uint8_t *pixels)
{
    memset(palette, 0, kTailleImageIcone);
    memset(pixels, 0, 32 * 64);
    const uint8_t *robe = kRobes[(n < 0 ? -n : n) % 4];
    const uint8_t couleurs[4][3] = {{0, 0, 0}, {240, 200, 160}, {robe[0], robe[1], robe[2]}, {60, 40, 20}};
    for (int i = 1; i < 4; i++) {
        palette[4 * i] = couleurs[i][0];
        palette[4 * i + 1] = couleurs[i][1];
        palette[4 * i + 2] = couleurs[i][2];
        palette[4 * i + 3] = 1;
    }
    for (int y = 0; y < 64; y++)
        for (int x = 0; x < 32; x++) {
            const int dx = x - 16, dy = y - 11;
            uint8_t c = 0;
            if (dx * dx + dy * dy <= 49)
                c = y < 7 ? 3 : 1; // hair, face
            else if (y >= 19 && y < 44 && std::abs(dx) <= 4 + (y - 19) / 3)
                c = 2; // robe
            else if (y >= 21 && y < 36 && std::abs(dx) >= 7 && std::abs(dx) <= 9)
                c = 1; // arms
            else if (y >= 44 && y < 62 && std::abs(dx) >= 2 && std::abs(dx) <= 5)
                c = 3; // legs
            pixels[y * 32 + x] = c;
        }
}


using namespace programme;

// Windows > Singing: three text lines below Mixer Palettes.
const size_t kLigneChant = ProgrammeMenuMixage::kLigneMixages + 3;

struct Boite {
    int gauche = -1, haut = -1, droite = -1, bas = -1;
    bool Vide() const { return gauche < 0; }
    void Ajoute(int x, int y)
    {
        if (gauche < 0 || x < gauche)
            gauche = x;
        if (haut < 0 || y < haut)
            haut = y;
        droite = std::max(droite, x + 1);
        bas = std::max(bas, y + 1);
    }
};

template <class F> Boite Cherche(const ScreenImage &image, F couleur)
{
    Boite b;
    for (int y = 0; y < image.height; y++)
        for (int x = 0; x < image.width; x++)
            if (couleur(image.At(x, y)))
                b.Ajoute(x, y);
    return b;
}

// The same inside a box only.
template <class F> Boite Cherche(const ScreenImage &image, const Boite &dans, F couleur)
{
    Boite b;
    for (int y = std::max(0, dans.haut); y < std::min(image.height, dans.bas); y++)
        for (int x = std::max(0, dans.gauche); x < std::min(image.width, dans.droite); x++)
            if (couleur(image.At(x, y)))
                b.Ajoute(x, y);
    return b;
}

// The switch button's bubble: its yellow.
bool Jaune(const uint8_t *p) { return p[0] > 230 && p[1] > 185 && p[1] < 235 && p[2] < 90; }
// The stage's blue (4096, 8192, 20480), between the grid's lines.
bool Scene(const uint8_t *p) { return p[0] == 16 && p[1] == 32 && p[2] == 80; }

class SceneMixageProgramme : public ProgrammeMenuMixage {
protected:
    // The pointer moved, then the program's answer to it.
    void Souris(int x, int y) { SourisRepos(x, y); }
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(PaletteProgramme::SetUp());
        // The browser a person has, here a log of its arguments.
        const std::string bin = home_ + "/bin";
        mkdir(bin.c_str(), 0755);
        journal_ = home_ + "/xdg-open.log";
        EcritFichier(bin + "/xdg-open", "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$@\" >> '" + journal_ + "'\n");
        chmod((bin + "/xdg-open").c_str(), 0755);
        environnement_.push_back("PATH=" + bin + ":" + (getenv("PATH") ? getenv("PATH") : "/usr/bin:/bin"));
        brut_ = home_ + "/heard.raw";
        EcritFichier(home_ + "/.asoundrc", "pcm.!default {\n  type file\n  slave.pcm \"null\"\n  file \"" + brut_ +
                                               "\"\n  format \"raw\"\n}\nctl.!default { type hw card 0 }\n");
        // Two bars of 4/4 at 120: the flute plays quarter notes, the cello
        // rests.
        DocumentLecture d(2, 2, 120);
        (*d.Portee(0))->indexInstrument = CreeInstrument(d.partition, 7300, "flute", kSortieZels);
        (*d.Portee(1))->indexInstrument = CreeInstrument(d.partition, 4200, "cello", kSortieZels);
        std::vector<ElementTest> notes;
        for (int i = 0; i < 8; i++)
            notes.push_back({(int8_t)(72 + (i % 2) * 5), kTicksNoire, 0});
        AjouteNotes(d.Portee(0), notes);
        for (size_t i = 0; i < notes.size(); i++)
            ((EltPortee *)*(*d.Portee(0))->elements)[i].velocite = 127;
        if (chanteurs_) {
            // Both staves sung, each voice with a picture of its own (the
            // score keeps a voice's picture), so that the singers tell apart.
            for (int16_t j = 0; j < 2; j++) {
                (*d.Portee(j))->champVoix = 1;
                (*d.Portee(j))->chantee = 1;
                EnsureParamVoixPortee(d.Portee(j));
                Handle h = (*d.Portee(j))->reglagesVoix;
                ASSERT_TRUE(h && *h);
                ParamVoix *v = (ParamVoix *)*h;
                FigureChanteur(j, v->imageIcone, v->masqueIcone);
                v->valeurIcone = kIconeVoixChargee;
            }
        }
        if (paroles_) {
            // The flute sings a syllable on each of its notes.
            PorteeHdl flute = d.Portee(0);
            DefLigneTexte *l = &(*flute)->ligneTexte1;
            l->valeur32 = 3;
            l->hauteurRangee = 20;
            l->styleB.police = GetPoliceStandard(1);
            l->styleB.taille = 12;
            (*flute)->ligneParolesPresente = 1;
            const char *paroles = "la li la li la li la li";
            RemplitLigneTextePortee(flute, 1, paroles, (int32_t)strlen(paroles));
            // Sung before in the singer's default language: opening the
            // stage leaves the mix as it is.
            (*flute)->langueChanteur = 3;
        }
        ASSERT_TRUE(SauveDocumentNatifChemin(d.doc, (dossier_ + "/scene.zel").c_str(), kVersionFormatPlusRecente,
                                             false));
        if (!sansChanteur_) {
            ASSERT_NO_FATAL_FAILURE(Lance("scene.zel"));
            return;
        }
        // An installation without the singer's files: the build's folders
        // linked but for the singer's, the program beside them. Start-up
        // reports the missing files once; Return answers it.
        const std::string r = TestPath("inst/");
        mkdir(r.c_str(), 0700);
        DIR *installe = opendir(bin_.c_str());
        ASSERT_NE(installe, nullptr);
        while (struct dirent *e = readdir(installe)) {
            const std::string nom = e->d_name;
            if (nom[0] != '.' && nom != "brevano" && nom != "Cantolin") {
                ASSERT_EQ(symlink((bin_ + "/" + nom).c_str(), (r + nom).c_str()), 0) << nom;
            }
        }
        closedir(installe);
        programme_ = r + "brevano";
        ASSERT_EQ(link((bin_ + "/brevano").c_str(), programme_.c_str()), 0);
        ASSERT_TRUE(p_.Start(programme_, {"brevano", "scene.zel"}, environnement_));
        BoiteQuestion b;
        bool vue = false;
        for (int essai = 0; essai < 480 && !vue; essai++) {
            const ScreenImage image = EcranRacine();
            if (image.width)
                vue = TrouveQuestion(image, &b);
            if (!vue)
                usleep(250000);
        }
        ASSERT_TRUE(vue) << "no alert of the missing singer files" << p_.Stderr();
        RunXdotool({"key", "Return"});
        std::string ligne;
        ASSERT_TRUE(ReadLineStartingWith(p_, "*** Brevano Init time", ligne, kDemarrageMs)) << p_.Stderr();
        fenetre_ = FenetreProgramme(100);
        ASSERT_NE(fenetre_, 0u);
    }
    // A press at a, moves in steps to b, a release there.
    void Glisse(int xa, int ya, int xb, int yb)
    {
        Souris(xa, ya);
        RunXdotool({"mousedown", "1"});
        usleep(250000);
        for (int k = 1; k <= 4; k++) {
            Souris(xa + (xb - xa) * k / 4, ya + (yb - ya) * k / 4);
            usleep(150000);
        }
        Xdotool({"mouseup", "1"}, 300);
        usleep(300000);
    }
    // The same while the music plays (the program never rests then): a
    // fixed pause between the steps.
    void GlisseSansRepos(int xa, int ya, int xb, int yb)
    {
        const std::string f = std::to_string(fenetre_);
        RunXdotool({"mousemove", "--window", f, std::to_string(xa), std::to_string(ya)});
        usleep(100000);
        RunXdotool({"mousedown", "1"});
        usleep(150000);
        for (int k = 1; k <= 6; k++) {
            RunXdotool({"mousemove", "--window", f, std::to_string(xa + (xb - xa) * k / 6), std::to_string(ya)});
            usleep(120000);
        }
        RunXdotool({"mouseup", "1"});
        usleep(200000);
        (void)yb;
    }
    void Enregistre()
    {
        const std::string chemin = dossier_ + "/scene.zel";
        struct stat avant;
        ASSERT_EQ(stat(chemin.c_str(), &avant), 0);
        sleep(1);
        Xdotool({"key", "ctrl+s"}, 300);
        // The save writes a new file and renames it over the old one.
        struct stat etat = avant;
        AttendQue([&] { return stat(chemin.c_str(), &etat) == 0 && etat.st_mtime != avant.st_mtime; });
        ASSERT_NE(etat.st_mtime, avant.st_mtime) << "File > Save did not write the score";
        usleep(500000);
    }
    // The device's file once the music has ended and the device closed:
    // at least `auMoins` bytes.
    std::string Entendu(size_t auMoins = 1) { return AttendFichierStable(brut_, auMoins); }
    // Once the device's file has its first bytes: the music has started.
    bool LectureCommencee() { return AttendFichierCommence(brut_); }
    // Windows > Singing: the palette, what changed on the screen, at least
    // 216 x 244. The screen before is read once the window is drawn whole,
    // and after once the menu has gone and the palette holds still: on a
    // loaded machine a score still being drawn, or the menu's pane, would
    // count as part of the palette.
    Boite OuvreChant()
    {
        AttendCalme(fenetre_);
        const ScreenImage avant = EcranFenetre(fenetre_);
        ScreenImage image;
        PanneauMenu p = OuvreMenuTitre(fenetre_, kTitreFenetres, [this](int x, int y) { Clic(x, y); }, &image);
        EXPECT_GT(p.bas - p.haut, 100) << "the Windows menu does not open";
        const std::vector<std::pair<int, int>> lignes = LignesPanneau(image, p);
        if (lignes.size() <= kLigneChant) {
            ADD_FAILURE() << "the Windows menu is too short";
            return Boite();
        }
        Clic(p.gauche + 30, (lignes[kLigneChant].first + lignes[kLigneChant].second) / 2);
        AttendChangement(fenetre_, avant, 216 * 244 / 4, 30);
        Boite palette;
        const auto fin = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        for (; palette.Vide() && std::chrono::steady_clock::now() < fin; usleep(200000)) {
            const ScreenImage apres = EcranFenetre(fenetre_);
            // The palette's columns and rows are changed nearly all along
            // its height and width; what else the opening redraws (a sung
            // staff's lyrics, the help box's text) changes far fewer.
            std::vector<int> colonnes((size_t)apres.width, 0), rangees((size_t)apres.height, 0);
            for (int y = 30; y < apres.height; y++)
                for (int x = 0; x < apres.width; x++)
                    if (memcmp(avant.At(x, y), apres.At(x, y), 3) != 0) {
                        colonnes[(size_t)x]++;
                        rangees[(size_t)y]++;
                    }
            Boite b, dense;
            for (int y = 30; y < apres.height; y++)
                for (int x = 0; x < apres.width; x++)
                    if (memcmp(avant.At(x, y), apres.At(x, y), 3) != 0) {
                        b.Ajoute(x, y);
                        if (colonnes[(size_t)x] >= 200 && rangees[(size_t)y] >= 150)
                            dense.Ajoute(x, y);
                    }
            if (!b.Vide() && b.droite - b.gauche > 400 && !dense.Vide())
                b = dense;
            if (!b.Vide() && b.droite - b.gauche >= 216 && b.bas - b.haut >= 244)
                palette = b;
        }
        return palette;
    }
    bool chanteurs_ = false, sansChanteur_ = false, paroles_ = false;
    std::string brut_, journal_;
};

// The same score in an installation without the singer's files.
class SceneSansChanteurProgramme : public SceneMixageProgramme {
protected:
    void SetUp() override
    {
        sansChanteur_ = true;
        SceneMixageProgramme::SetUp();
    }
};

// The same score with both staves sung and the test singers installed.
class SceneChanteursProgramme : public SceneMixageProgramme {
protected:
    void SetUp() override
    {
        chanteurs_ = true;
        SceneMixageProgramme::SetUp();
    }
};

// The same with lyrics under the flute, which the singer then renders.
class SceneChanteursParolesProgramme : public SceneMixageProgramme {
protected:
    void SetUp() override
    {
        chanteurs_ = paroles_ = true;
        SceneMixageProgramme::SetUp();
    }
};

// The robes of the test singers of the first and second staves.
bool RobeRouge(const uint8_t *p) { return std::abs(p[0] - 200) < 8 && std::abs(p[1] - 40) < 8 && std::abs(p[2] - 40) < 8; }
bool RobeBleue(const uint8_t *p) { return std::abs(p[0] - 40) < 8 && std::abs(p[1] - 90) < 8 && std::abs(p[2] - 210) < 8; }

} // namespace

TEST_F(SceneMixageProgramme, BubblesDraggedOnTheStageSetPanAndVolume)
{
    ASSERT_NO_FATAL_FAILURE(MenuMixage(1));
    // The view switch button at the mixer area's bottom right.
    Boite bouton;
    AttendQue([&] {
        bouton = Cherche(EcranFenetre(fenetre_), Jaune);
        return !bouton.Vide();
    });
    Capture("SceneMixage-tranches");
    ASSERT_FALSE(bouton.Vide()) << "the full mixer shows no view switch button";
    Clic((bouton.gauche + bouton.droite) / 2, (bouton.haut + bouton.bas) / 2);
    Boite scene;
    AttendQue([&] {
        scene = Cherche(EcranFenetre(fenetre_), Scene);
        return !scene.Vide();
    });
    Capture("SceneMixage-scene");
    ASSERT_FALSE(scene.Vide()) << "the switch button shows no stage";
    ASSERT_GT(scene.droite - scene.gauche, 100);
    // Pan 64, volume 127: both bubbles at the middle of the stage's
    // bottom edge, the flute's (the first staff) found first.
    const int l = scene.droite - scene.gauche, h = scene.bas - scene.haut;
    const int cx = scene.gauche + l * 64 / 127, bas = scene.bas;

    // The flute dragged past the stage's left edge: pan 0.
    Glisse(cx, bas - 1, scene.gauche - 30, bas - 1);
    Capture("SceneMixage-flute");
    unlink(brut_.c_str());
    Xdotool({"key", "space"});
    const std::string octets = Entendu(44100u * 4 + 1);
    ASSERT_GT(octets.size(), 44100u * 4) << "the score did not reach the device";
    int gauche = 0, droite = 0;
    for (size_t i = 0; i + 4 <= octets.size(); i += 4) {
        gauche = std::max(gauche, std::abs((int)(int16_t)((uint8_t)octets[i] | (uint8_t)octets[i + 1] << 8)));
        droite = std::max(droite, std::abs((int)(int16_t)((uint8_t)octets[i + 2] | (uint8_t)octets[i + 3] << 8)));
    }
    EXPECT_GT(gauche, 300) << "the left channel carries the flute";
    EXPECT_LT(droite, 33) << "the right channel is heard: " << droite;

    // A rubber band from an empty place above both bubbles round them,
    // then the cello's bubble dragged a quarter of the stage up: both
    // volumes drop by a quarter, the pans stay.
    Glisse(scene.gauche + 1, bas - h / 3, cx + 30, bas + 6);
    Capture("SceneMixage-elastique");
    Glisse(cx, bas - 1, cx, bas - 1 - h / 4);
    Capture("SceneMixage-volumes");
    ASSERT_NO_FATAL_FAILURE(Enregistre());
    SDoc *lu = OuvreDocumentNatifChemin((dossier_ + "/scene.zel").c_str());
    ASSERT_NE(lu, nullptr);
    PorteeHdl flute = (*lu->partitionCourante)->portees[0], cello = (*lu->partitionCourante)->portees[1];
    EXPECT_EQ(GetPanoramiqueMixage(flute), 0) << "the saved score lost the flute's pan";
    EXPECT_NEAR(GetPanoramiqueMixage(cello), 64, 1);
    const int attendu = 127 * 3 / 4;
    EXPECT_NEAR(GetVolumeMixage(flute), attendu, 2) << "the rubber band left the flute out";
    EXPECT_NEAR(GetVolumeMixage(cello), attendu, 2);
    LibereDocumentNatif(lu);
}

// The dark lamp of an unset toggle.
bool Eteint(const uint8_t *p) { return p[0] > 70 && p[0] < 110 && p[1] > 70 && p[1] < 110 && p[2] > 75 && p[2] < 115; }

// In live mode a drag of the flute's bubble while the score plays leaves
// 'Ster' points in the saved file, at play times inside the score.
TEST_F(SceneMixageProgramme, ALiveDragWhilePlayingRecordsPanPoints)
{
    ASSERT_NO_FATAL_FAILURE(MenuMixage(1));
    Boite bouton;
    AttendQue([&] {
        bouton = Cherche(EcranFenetre(fenetre_), Jaune);
        return !bouton.Vide();
    });
    ASSERT_FALSE(bouton.Vide());
    Clic((bouton.gauche + bouton.droite) / 2, (bouton.haut + bouton.bas) / 2);
    Boite scene;
    AttendQue([&] {
        scene = Cherche(EcranFenetre(fenetre_), Scene);
        return !scene.Vide();
    });
    ASSERT_FALSE(scene.Vide());
    // The live toggle: the lower of the two dark lamps right of the stage.
    const ScreenImage image = EcranFenetre(fenetre_);
    Boite live;
    for (int y = scene.haut + 40; y < scene.haut + 80; y++)
        for (int x = scene.droite + 10; x < std::min(image.width, scene.droite + 60); x++)
            if (Eteint(image.At(x, y)))
                live.Ajoute(x, y);
    ASSERT_FALSE(live.Vide()) << "no live toggle right of the stage";
    Clic((live.gauche + live.droite) / 2, (live.haut + live.bas) / 2);
    usleep(500000);
    scene = Cherche(EcranFenetre(fenetre_), Scene);
    const int l = scene.droite - scene.gauche;
    const int cx = scene.gauche + l * 64 / 127, bas = scene.bas;
    // The drag once the music has started, well before its end.
    unlink(brut_.c_str());
    RunXdotool({"key", "space"});
    ASSERT_TRUE(LectureCommencee()) << "Space did not play the score";
    usleep(300000);
    GlisseSansRepos(cx, bas - 1, scene.gauche + l / 4, bas - 1);
    Capture("SceneMixage-live");
    Entendu();
    ASSERT_NO_FATAL_FAILURE(Enregistre());
    SDoc *lu = OuvreDocumentNatifChemin((dossier_ + "/scene.zel").c_str());
    ASSERT_NE(lu, nullptr);
    PorteeHdl flute = (*lu->partitionCourante)->portees[0];
    const int16_t i = GetIndexCourbeParam(flute, TELO_FOURCC('S', 't', 'e', 'r'));
    ASSERT_GE(i, 0) << "the drag while playing left no pan curve";
    const CourbeParam *c = GetCourbeParam(flute, i);
    EXPECT_GE(c->nbPoints, 2);
    for (int32_t k = 0; k < c->nbPoints; k++) {
        const uint32_t t = ((const PointCourbe *)*c->points)[k].temps;
        EXPECT_GT(t, 0u) << "a point before the play started";
        EXPECT_LT(t, 8u * kTicksNoire) << "a point past the score's end";
    }
    LibereDocumentNatif(lu);
}

// Light text (the stage's letters and the axis labels).
bool Clair(const uint8_t *p) { return p[0] > 190 && p[1] > 190 && p[2] > 190; }

// Live mode's axis labels under the stage: the x label's menu chooses
// "None", after which a sideways drag of the flute's bubble leaves its pan;
// then the view switch shows the family legend (no stage) and, once more,
// the strips.
TEST_F(SceneMixageProgramme, TheLiveAxesAndTheFamilyLegend)
{
    ASSERT_NO_FATAL_FAILURE(MenuMixage(1));
    Boite bouton;
    AttendQue([&] {
        bouton = Cherche(EcranFenetre(fenetre_), Jaune);
        return !bouton.Vide();
    });
    ASSERT_FALSE(bouton.Vide());
    const int bx = (bouton.gauche + bouton.droite) / 2, by = (bouton.haut + bouton.bas) / 2;
    Clic(bx, by);
    Boite scene;
    AttendQue([&] {
        scene = Cherche(EcranFenetre(fenetre_), Scene);
        return !scene.Vide();
    });
    ASSERT_FALSE(scene.Vide());
    const int l = scene.droite - scene.gauche;
    // Under the stage's right half, short of the R letter.
    const Boite sousDroite = {scene.gauche + l / 2 + 24, scene.bas + 3, scene.droite - 24, scene.bas + 22};
    EXPECT_EQ(Cherche(EcranFenetre(fenetre_), sousDroite, Clair).Vide(), true) << "text under the stage";
    const ScreenImage image = EcranFenetre(fenetre_);
    Boite live;
    for (int y = scene.haut + 40; y < scene.haut + 80; y++)
        for (int x = scene.droite + 10; x < std::min(image.width, scene.droite + 60); x++)
            if (Eteint(image.At(x, y)))
                live.Ajoute(x, y);
    ASSERT_FALSE(live.Vide()) << "no live toggle right of the stage";
    Clic((live.gauche + live.droite) / 2, (live.haut + live.bas) / 2);
    Boite axe;
    AttendQue([&] {
        axe = Cherche(EcranFenetre(fenetre_), sousDroite, Clair);
        return !axe.Vide();
    });
    Capture("SceneMixage-axes");
    ASSERT_FALSE(axe.Vide()) << "live mode shows no x-axis label";
    // The label's menu: its first item, "None", comes up under the mouse.
    const int ax = scene.droite - 30, ay = scene.bas + 12;
    const ScreenImage avantMenu = EcranFenetre(fenetre_);
    Souris(ax, ay);
    RunXdotool({"mousedown", "1"});
    usleep(150000);
    RunXdotool({"mouseup", "1"});
    // The menu: what changed on the screen, taller than the stage.
    Boite menu;
    const auto finMenu = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    for (; (menu.Vide() || menu.bas - menu.haut < 300) && std::chrono::steady_clock::now() < finMenu;
         usleep(200000)) {
        const ScreenImage e = EcranFenetre(fenetre_);
        menu = Boite();
        // Right of the stage's middle, where it opens (the help text
        // changes at the screen's bottom left meanwhile).
        for (int y = 0; y < e.height; y++)
            for (int x = scene.gauche + l / 2; x < e.width; x++)
                if (memcmp(e.At(x, y), avantMenu.At(x, y), 3) != 0 && e.At(x, y)[0] > 200)
                    menu.Ajoute(x, y);
    }
    Capture("SceneMixage-menu-axe");
    ASSERT_GE(menu.bas - menu.haut, 300) << "the x-axis label opens no menu of every curve type";
    // Its first item, "None", at its top (its right part: the box may take
    // in other changes at its left).
    Souris(menu.droite - 100, menu.haut + 8);
    Souris(menu.droite - 99, menu.haut + 8);
    RunXdotool({"click", "1"});
    Boite aucun = axe;
    AttendQue([&] {
        aucun = Cherche(EcranFenetre(fenetre_), Boite{scene.gauche + l / 2, scene.bas + 3, scene.droite, scene.bas + 22},
                        Clair);
        return aucun.gauche > axe.gauche;
    });
    Capture("SceneMixage-axe-aucun");
    EXPECT_GT(aucun.gauche, axe.gauche + 20) << "the label does not read the shorter \"X: None\"";
    // No curve on the x axis: a sideways drag of the flute's bubble (at
    // the middle of the stage's bottom) leaves its pan.
    const int cx = scene.gauche + l * 64 / 127;
    Glisse(cx, scene.bas - 1, scene.gauche + l / 5, scene.bas - 1);
    ASSERT_NO_FATAL_FAILURE(Enregistre());
    SDoc *lu = OuvreDocumentNatifChemin((dossier_ + "/scene.zel").c_str());
    ASSERT_NE(lu, nullptr);
    EXPECT_NEAR(GetPanoramiqueMixage((*lu->partitionCourante)->portees[0]), 64, 1)
        << "a drag moved the pan with no curve on the x axis";
    LibereDocumentNatif(lu);

    // The view switch: the family legend in place of the stage.
    Clic(bx, by);
    Boite reste = scene;
    AttendQue([&] {
        reste = Cherche(EcranFenetre(fenetre_), Scene);
        return reste.Vide();
    });
    Capture("SceneMixage-legende");
    EXPECT_TRUE(reste.Vide()) << "the stage stays over the legend";
    const Boite zone = {scene.gauche - l / 8, scene.haut - l / 8, scene.droite, scene.bas};
    const Boite texte = Cherche(EcranFenetre(fenetre_), zone, [](const uint8_t *p) {
        return p[0] > 240 && p[1] > 240 && p[2] > 240;
    });
    ASSERT_FALSE(texte.Vide()) << "the legend shows no family names";
    EXPECT_GT(texte.bas - texte.haut, (scene.bas - scene.haut) / 2) << "the ten rows span the area";
    // Once more: the strips, with their switch button again.
    Clic(bx, by);
    usleep(500000);
    Capture("SceneMixage-retour");
    EXPECT_FALSE(Cherche(EcranFenetre(fenetre_), Jaune).Vide());
    EXPECT_TRUE(Cherche(EcranFenetre(fenetre_), Scene).Vide());
}

TEST_F(SceneSansChanteurProgramme, WithoutSingerFilesInstallOpensTheProductPage)
{
    // The palette: white with dark text.
    const Boite palette = OuvreChant();
    Capture("Cantolin-absent");
    ASSERT_FALSE(palette.Vide()) << "Windows > Singing shows no palette of at least 216 x 244";
    const ScreenImage vue = EcranFenetre(fenetre_);
    int encre = 0;
    for (int y = palette.haut + 14; y < palette.haut + 60; y++)
        for (int x = palette.gauche + 6; x < palette.droite - 6; x++)
            if (vue.At(x, y)[0] < 100)
                encre++;
    EXPECT_GT(encre, 50) << "no explanation on the stage";
    // Install sits centred 22 pixels above the stage's bottom, 33 above the
    // palette's.
    Clic((palette.gauche + palette.droite) / 2, palette.bas - 33 - 22);
    std::string lu;
    AttendQue([&] {
        lu = LitFichier(journal_);
        return !lu.empty();
    });
    EXPECT_EQ(lu, "1\nhttps://www.brevano.org/en/singing/\n") << "Install does not open the English page";
}

// Windows > Singing with the test singers: the two sung staves stand as
// singers at one place, the second in front; a drag there past the
// palette's right edge takes the first staff's singer to the stage's right
// edge, and File > Save keeps its pan 127.
TEST_F(SceneChanteursProgramme, SingersDraggedOnTheSingingStage)
{
    const Boite palette = OuvreChant();
    ASSERT_FALSE(palette.Vide()) << "Windows > Singing shows no palette of at least 216 x 244";
    Boite bleue;
    AttendQue([&] {
        bleue = Cherche(EcranFenetre(fenetre_), palette, RobeBleue);
        return !bleue.Vide();
    });
    Capture("Cantolin-chanteurs");
    ASSERT_FALSE(bleue.Vide()) << "no singer on the stage";
    EXPECT_GE(bleue.gauche, palette.gauche);
    EXPECT_LE(bleue.droite, palette.droite);
    const int milieu = (palette.gauche + palette.droite) / 2;
    EXPECT_NEAR((bleue.gauche + bleue.droite) / 2, milieu, 4) << "pan 64 stands in the middle";
    const Boite rouge = Cherche(EcranFenetre(fenetre_), palette, RobeRouge);
    EXPECT_TRUE(rouge.Vide() || rouge.droite - rouge.gauche < bleue.droite - bleue.gauche)
        << "the second singer does not stand in front";

    // A click goes to the first sung staff whose figure holds it: the
    // first staff's singer comes out from behind.
    const int x = (bleue.gauche + bleue.droite) / 2, y = (bleue.haut + bleue.bas) / 2;
    Glisse(x, y, palette.droite + 60, y);
    Boite apres;
    AttendQue([&] {
        apres = Cherche(EcranFenetre(fenetre_), palette, RobeRouge);
        return !apres.Vide();
    });
    Capture("Cantolin-glisse");
    ASSERT_FALSE(apres.Vide()) << "the first singer did not come out";
    EXPECT_GT(apres.gauche, bleue.droite) << "the singer did not follow the drag";
    EXPECT_LE(apres.droite, palette.droite);
    const Boite reste = Cherche(EcranFenetre(fenetre_), palette, RobeBleue);
    EXPECT_NEAR(reste.gauche, bleue.gauche, 1) << "the second singer moved too";
    ASSERT_NO_FATAL_FAILURE(Enregistre());
    SDoc *lu = OuvreDocumentNatifChemin((dossier_ + "/scene.zel").c_str());
    ASSERT_NE(lu, nullptr);
    EXPECT_EQ(GetPanoramiqueMixage((*lu->partitionCourante)->portees[0]), 127) << "the saved score lost the pan";
    EXPECT_EQ(GetPanoramiqueMixage((*lu->partitionCourante)->portees[1]), 64);
    LibereDocumentNatif(lu);
}

// The singers' note, lit or dim.
bool NoteChanteur(const uint8_t *p)
{
    return (p[0] > 245 && p[1] > 215 && p[1] < 235 && p[2] > 20 && p[2] < 45) ||
           (p[0] > 88 && p[0] < 104 && p[1] > 80 && p[1] < 96 && p[2] > 24 && p[2] < 40);
}

// The progress bar found on one row of a capture: its extent and how many
// of its pixels are of each of its pure colours.
struct BarreProgression {
    int y = -1, gauche = -1, droite = -1, hauteur = 0;
    int rouge = 0, jaune = 0, vert = 0, bleu = 0;
    bool Vide() const { return y < 0; }
};

// The rendering's bar: a row holding a run of pure blue at its right,
// after pure yellow and green or pure red, or, once the whole song is
// rendered, a long run of yellow and green alone; the four rows of the bar
// counted by that row's extent.
BarreProgression ChercheBarre(const ScreenImage &image)
{
    auto Classe = [](const uint8_t *p) {
        const bool r = p[0] > 240, v = p[1] > 240, b = p[2] > 240;
        const bool r0 = p[0] < 15, v0 = p[1] < 15, b0 = p[2] < 15;
        return r && v0 && b0 ? 'R' : r && v && b0 ? 'Y' : r0 && v && b0 ? 'G' : r0 && v0 && b ? 'B' : 0;
    };
    BarreProgression barre;
    for (int y = 0; y < image.height && barre.Vide(); y++) {
        BarreProgression l;
        int dernierAvantBleu = -1, premierBleu = -1;
        for (int x = 0; x < image.width; x++) {
            const char c = Classe(image.At(x, y));
            if (!c)
                continue;
            if (l.gauche < 0)
                l.gauche = x;
            l.droite = x + 1;
            (c == 'R' ? l.rouge : c == 'Y' ? l.jaune : c == 'G' ? l.vert : l.bleu)++;
            if (c == 'B' && premierBleu < 0)
                premierBleu = x;
            if (c != 'B')
                dernierAvantBleu = x;
        }
        const bool enCours = l.bleu >= 20 && l.rouge + l.jaune + l.vert >= 4 && dernierAvantBleu < premierBleu;
        const bool fini = l.bleu == 0 && l.rouge == 0 && l.jaune + l.vert >= 100;
        if (enCours || fini) {
            l.y = y;
            barre = l;
        }
    }
    for (int y = barre.y; !barre.Vide() && y < image.height; y++) {
        int n = 0;
        for (int x = barre.gauche; x < barre.droite; x++)
            n += Classe(image.At(x, y)) != 0;
        if (n < (barre.droite - barre.gauche) * 9 / 10)
            break;
        barre.hauteur++;
    }
    return barre;
}

// The palette's pixels, read straight from the server (quick enough to
// catch what an idle turn draws while the music plays).
ScreenImage EcranPalette(unsigned long fenetre, const Boite &palette)
{
    ScreenImage image;
    CaptureWindowRect(fenetre, palette.gauche, palette.haut, palette.droite - palette.gauche,
                      palette.bas - palette.haut, image);
    return image;
}

// Windows > Singing while Space plays the sung score: while the singer's
// rendering is in hand, the progress bar crosses the stage above the
// singer in its rendering colours, and a note stands over the ready
// singers, above their heads; once the music has ended both have gone, and
// a redraw of the stage does not bring them back.
TEST_F(SceneChanteursParolesProgramme, TheSingersNoteWhileTheScorePlays)
{
    const Boite palette = OuvreChant();
    ASSERT_FALSE(palette.Vide()) << "Windows > Singing shows no palette of at least 216 x 244";
    const Boite robe = Cherche(EcranFenetre(fenetre_), palette, RobeBleue);
    ASSERT_FALSE(robe.Vide()) << "no singer on the stage";
    EXPECT_TRUE(Cherche(EcranFenetre(fenetre_), palette, NoteChanteur).Vide()) << "a note before the music";
    EXPECT_TRUE(ChercheBarre(EcranPalette(fenetre_, palette)).Vide()) << "a progress bar before the music";
    unlink(brut_.c_str());
    // No wait for the program to rest: it never does while the music
    // plays. The singer renders the sung staves on the way into playback
    // and keeps its jobs while the music plays: the bar stands on the stage
    // from the music's start until it ends, some four seconds, however long
    // the start takes.
    RunXdotool({"key", "space"});
    BarreProgression barre;
    ScreenImage vue;
    AttendQue(
        [&] {
            vue = EcranPalette(fenetre_, palette);
            barre = ChercheBarre(vue);
            return !barre.Vide();
        },
        60000, 20);
    if (vue.width)
        WritePngArtifact("Cantolin-barre", vue.width, vue.height, vue.rgb);
    ASSERT_FALSE(barre.Vide()) << "no progress bar on the stage while the singer renders";
    // Across the stage but 16 pixels at each end, 4 rows high, above the
    // singer; rendered ahead of the play time: yellow, then green, then
    // blue to its end (green to its end once the whole song is rendered);
    // or red while behind.
    const int largeur = palette.droite - palette.gauche;
    EXPECT_NEAR(barre.droite - barre.gauche, largeur - 32, 3);
    EXPECT_NEAR(barre.gauche, largeur - barre.droite, 3) << "the bar is not centred on the stage";
    EXPECT_EQ(barre.hauteur, 4);
    EXPECT_LT(palette.haut + barre.y + barre.hauteur, robe.haut) << "the bar is not above the singer";
    // Green from its left end while the singer renders before the music
    // moves.
    EXPECT_GT(barre.jaune + barre.rouge + barre.vert, 0) << "the bar's left part is neither yellow, green nor red";
    EXPECT_TRUE(barre.rouge == 0 || barre.jaune + barre.vert == 0) << "red with yellow or green";
    EXPECT_EQ(barre.rouge + barre.jaune + barre.vert + barre.bleu, barre.droite - barre.gauche)
        << "the bar holds other colours";
    // The note of the same idle turn.
    EXPECT_FALSE(Cherche(vue, Boite{0, 0, vue.width, vue.height}, NoteChanteur).Vide())
        << "the bar without the singer's note";
    Boite note;
    AttendQue([&] { return !(note = Cherche(EcranFenetre(fenetre_), palette, NoteChanteur)).Vide(); }, 10000, 100);
    Capture("Cantolin-lecture");
    ASSERT_FALSE(note.Vide()) << "no note over the singers while the score plays";
    EXPECT_LT(note.bas, robe.haut) << "the note is not above the singer";
    EXPECT_LE(note.droite - note.gauche, 16);
    // Eight quarter notes: once the music has ended (the device closed),
    // the next idle turns take both away; a drag of the singer then draws
    // the stage again, without the note.
    ASSERT_GT(Entendu().size(), 0u) << "Space did not play the score";
    ScreenImage fin;
    AttendQue(
        [&] {
            fin = EcranPalette(fenetre_, palette);
            return ChercheBarre(fin).Vide() && Cherche(fin, Boite{0, 0, fin.width, fin.height}, NoteChanteur).Vide();
        },
        10000);
    EXPECT_TRUE(ChercheBarre(fin).Vide()) << "the bar stays after the music ended";
    EXPECT_TRUE(Cherche(fin, Boite{0, 0, fin.width, fin.height}, NoteChanteur).Vide())
        << "the note stays after the music ended";
    // Nor does a redraw of the stage bring either back.
    const int x = (robe.gauche + robe.droite) / 2, y = (robe.haut + robe.bas) / 2;
    Glisse(x, y, x - 20, y);
    Boite reste = note;
    AttendQue([&] {
        reste = Cherche(EcranFenetre(fenetre_), palette, NoteChanteur);
        return reste.Vide();
    });
    Capture("Cantolin-apres-lecture");
    EXPECT_TRUE(reste.Vide()) << "a redraw brings the note back";
    EXPECT_TRUE(ChercheBarre(EcranPalette(fenetre_, palette)).Vide()) << "a redraw brings the bar back";
}

}  // namespace scene_mixage_program_test
