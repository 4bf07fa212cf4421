// The jukebox in the whole program, under its own X server with a window
// manager, driven only by xdotool, the sound device an ALSA file plugin: a
// list of three scores written by the list writer with a pause of one
// second, remembered as the last list; Windows > Jukebox (Ctrl+J) opens it
// showing its three rows (the second in the colour chosen for it), Space
// plays it, and the device gets three runs
// of sound, one a score, a second apart, after which playback stops with
// the last row selected. And a list an old version wrote: it opens showing
// its three rows, saves as the current version, and the jukebox left open
// at a quit opens by itself at the next start. And an album archive of
// three scores added through the add command: three more rows, saved as
// the archive's items; and Tools > Export as Text...: one line a row. And a
// list saved with its viewer panel open: the panel shows the first entry's
// staff, its print button prints one job, its play button plays the entry
// and the next follows in sequence mode 3, and the splitter stops the list
// at 280 pixels.
#include "AttenteTestSupport.h"
#include "BreArchiveAlbum.h"
#include "BreJukeboxCommandes.h"
#include "BreJukeboxFichier.h"
#include "BreJukeboxListe.h"
#include "BreDossiers.h"
#include "ColorManager.h"
#include "MenuFichierProgrammeTestSupport.h"
#include "MenuPanneauTestSupport.h"
#include "MpegTestSupport.h"
#include "PlugInBoutons.h"
#include "PlugInEntrees.h"
#include "PlugInEtat.h"
#include "PartitionSauveeTestSupport.h"
#include "Preferences.h"
#include "ProgrammeTestSupport.h"
#include "SoundCapture.h"
#include "StubsImpressionTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>
#include <vector>

namespace jukebox_program_test {

namespace {

using namespace programme;

enum { kTaux = 44100 };

// The sound device's file is made anew each time the player opens the
// device, at every document: a watcher of its size sees one "stream" per
// document, with the times it started and last grew.
struct Flux {
    double debut = 0, fin = 0;
    size_t octets = 0;
};

double Secondes()
{
    timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return (double)t.tv_sec + (double)t.tv_nsec / 1e9;
}

size_t Taille(const std::string &chemin)
{
    struct stat s;
    return stat(chemin.c_str(), &s) == 0 ? (size_t)s.st_size : 0;
}

// Whether a stretch of 16-bit samples holds sound.
bool Sonore(const std::vector<int16_t> &son)
{
    for (int16_t v : son)
        if (std::abs(v) >= 100)
            return true;
    return false;
}

std::string sChoisi;
Boolean Choisit(char *chemin, size_t taille)
{
    snprintf(chemin, taille, "%s", sChoisi.c_str());
    return true;
}

class JukeboxProgramme : public ProgrammeSurPartition {};

bool MemeCouleur(const uint8_t *p, uint32_t rgb)
{
    return p[0] == (rgb >> 16 & 0xFF) && p[1] == (rgb >> 8 & 0xFF) && p[2] == (rgb & 0xFF);
}

// The jukebox's rows as the window shows them: from the first pixel row in
// a row colour, the 16-pixel bands that hold the grey text of entries
// whose documents are absent. -1 when no row shows.
int LignesGrises(const ScreenImage &image)
{
    int premiere = -1;
    for (int y = 0; y < image.height && premiere < 0; y++)
        for (int x = 0; x < image.width; x++)
            if (MemeCouleur(image.At(x, y), 0xD5F2F3) || MemeCouleur(image.At(x, y), 0xA5CFF3)) {
                premiere = y;
                break;
            }
    if (premiere < 0)
        return -1;
    int lignes = 0;
    for (int haut = premiere; haut + 16 <= image.height; haut += 16) {
        bool fond = false, texte = false;
        for (int y = haut + 1; y < haut + 15; y++)
            for (int x = 0; x < image.width; x++) {
                const uint8_t *p = image.At(x, y);
                fond = fond || MemeCouleur(p, 0xD5F2F3) || MemeCouleur(p, 0xCBF1F3) || MemeCouleur(p, 0xA5CFF3);
                texte = texte || MemeCouleur(p, 0x808080);
            }
        if (!fond)
            break;
        lignes += texte;
    }
    return lignes;
}

} // namespace

TEST_F(JukeboxProgramme, TheLastListOpensAndPlaysItsThreeScoresInOrderWithAPause)
{
    // Three scores of four quarter notes; the list names them in order.
    ListeJukebox *liste = GetListeJukebox();
    InitPreferences();
    InitListeJukebox(liste);
    liste->pause = 1;
    liste->repeat = 0;
    liste->karaoke = 0;
    liste->viewerOpen = 0;
    liste->windowRect = Rect{200, 100, 600, 700};
    for (const char *nom : {"a.zel", "b.zel", "c.zel"}) {
        ASSERT_TRUE(EcritPianoQuatreNoires(dossier_ + "/" + nom));
        EntreeJukebox e;
        memset(&e, 0, sizeof e);
        snprintf(e.fileName, sizeof e.fileName, "%s", nom);
        snprintf(e.folder, sizeof e.folder, "%s/", dossier_.c_str());
        e.present = 1;
        e.categories[0] = e.categories[1] = e.categories[2] = 0xFFFFFFFFu;
        // The second row in a colour of its own.
        const RGBColor rouge = {0xFFFF, 0, 0};
        if (liste->count == 1)
            e.textColour = CvtRGBEnIndexProche(&rouge);
        ASSERT_TRUE(InsereEntreeListe(liste->count, &e, liste));
    }
    // Saved through the list command, which also remembers it as the last list.
    sChoisi = dossier_ + "/three.box";
    SetDialogueSauveJukebox(Choisit);
    ASSERT_TRUE(EnregistreListeJukebox(nullptr, true));
    SetDialogueSauveJukebox(nullptr);
    InitListeJukebox(liste);

    const std::string capture = CaptureAlsaToFile();
    SansDocumentAuDemarrage();
    ASSERT_NO_FATAL_FAILURE(DemarreProgramme(p_, bin_, {"brevano"}, &fenetre_));
    ASSERT_TRUE(AttendCalme(fenetre_));
    const ScreenImage avant = EcranFenetre(fenetre_);
    Touche("ctrl+j", 500000);
    ASSERT_TRUE(AttendChangement(fenetre_, avant)) << "Windows > Jukebox shows no window";
    Repos(0, 500, 10000);
    Capture("Jukebox-1-open");
    {
        const ScreenImage ouvert = EcranFenetre(fenetre_);
        int rouges = 0;
        // Only on the pixel rows of the list's rows (the window's close
        // button is red too).
        for (int y = 0; y < ouvert.height; y++) {
            bool rangee = false;
            int ici = 0;
            for (int x = 0; x < ouvert.width; x++) {
                const uint8_t *p = ouvert.At(x, y);
                rangee = rangee || MemeCouleur(p, 0xD5F2F3) || MemeCouleur(p, 0xCBF1F3) || MemeCouleur(p, 0xA5CFF3);
                ici += p[0] >= 200 && p[1] <= 100 && p[2] <= 100;
            }
            rouges += rangee ? ici : 0;
        }
        EXPECT_GT(rouges, 5) << "the second row's name in its red";
    }

    Touche("space", 0);
    // Three scores of two seconds and two pauses of one: the streams are
    // watched every 20 ms until none has grown for four seconds.
    std::vector<Flux> flux;
    size_t precedente = 0;
    const double debut = Secondes();
    for (double maintenant = debut; maintenant - debut < 60; maintenant = Secondes()) {
        const size_t t = Taille(capture);
        if (t < precedente || (flux.empty() && t > 0)) {
            flux.push_back(Flux{maintenant, maintenant, t});
        } else if (t > precedente && !flux.empty()) {
            flux.back().fin = maintenant;
            flux.back().octets = t;
        }
        precedente = t;
        if (!flux.empty() && maintenant - flux.back().fin > 4)
            break;
        usleep(20000);
    }
    Capture("Jukebox-2-played");
    ASSERT_EQ(flux.size(), 3u) << "three scores played, each once";
    EXPECT_TRUE(Sonore(LitPcmFichier(capture))) << "the last score is heard";
    // The next document starts a second after the end of the one before
    // was seen; the device kept the ended one's last few milliseconds.
    for (size_t k = 1; k < flux.size(); k++)
        EXPECT_GE(flux[k].debut - flux[k - 1].fin, 0.8) << "the pause before score " << k + 1;
    // The last row stays selected: the selection's colour (0xA5CFF3) lies on
    // one band of rows, the third counted from the list's first row (rows
    // 16 pixels high, the first in the odd rows' colour 0xD5F2F3 or selected).
    const ScreenImage fin = EcranFenetre(fenetre_);
    auto ligneDeCouleur = [&](int y, uint8_t r, uint8_t g, uint8_t b) {
        for (int x = 0; x < fin.width; x++) {
            const uint8_t *p = fin.At(x, y);
            if (p[0] == r && p[1] == g && p[2] == b)
                return true;
        }
        return false;
    };
    int premiere = -1, haut = -1, bandes = 0, derniere = -10;
    for (int y = 0; y < fin.height; y++) {
        const bool selection = ligneDeCouleur(y, 0xA5, 0xCF, 0xF3);
        if (premiere < 0 && (selection || ligneDeCouleur(y, 0xD5, 0xF2, 0xF3)))
            premiere = y;
        if (!selection)
            continue;
        if (y > derniere + 4) {
            bandes++;
            haut = y;
        }
        derniere = y;
    }
    EXPECT_EQ(bandes, 1) << "one selected row";
    ASSERT_GE(premiere, 0) << "the list shows no row";
    EXPECT_EQ((haut - premiere + 8) / 16, 2) << "the third row is selected";
    EXPECT_EQ(QuitteProgramme(p_, fenetre_), 0);
}

// The rows that show text: from the first pixel row in a row colour, the
// 16-pixel bands holding dark or grey text.
int LignesEcrites(const ScreenImage &image)
{
    int premiere = -1;
    for (int y = 0; y < image.height && premiere < 0; y++)
        for (int x = 0; x < image.width; x++)
            if (MemeCouleur(image.At(x, y), 0xD5F2F3) || MemeCouleur(image.At(x, y), 0xA5CFF3)) {
                premiere = y;
                break;
            }
    if (premiere < 0)
        return -1;
    int lignes = 0;
    for (int haut = premiere; haut + 16 <= image.height; haut += 16) {
        // Only between the band's first and last pixels of a row colour:
        // the window around the list is dark too.
        int gauche = image.width, droite = -1;
        for (int y = haut + 1; y < haut + 15; y++)
            for (int x = 0; x < image.width; x++) {
                const uint8_t *p = image.At(x, y);
                if (MemeCouleur(p, 0xD5F2F3) || MemeCouleur(p, 0xCBF1F3) || MemeCouleur(p, 0xA5CFF3)) {
                    gauche = std::min(gauche, x);
                    droite = std::max(droite, x);
                }
            }
        if (droite < 0)
            break;
        bool texte = false;
        for (int y = haut + 1; y < haut + 15; y++)
            for (int x = gauche; x <= droite; x++) {
                const uint8_t *p = image.At(x, y);
                texte = texte || MemeCouleur(p, 0x808080) || (p[0] < 0x40 && p[1] < 0x40 && p[2] < 0x40);
            }
        lignes += texte;
    }
    return lignes;
}

// The middle of the jukebox's Tools button: the last of the row of light
// buttons below the list; (-1, -1) when no such row shows.
std::pair<int, int> BoutonOutils(const ScreenImage &image)
{
    int bas = -1;
    for (int y = 0; y < image.height; y++)
        for (int x = 0; x < image.width; x++)
            if (MemeCouleur(image.At(x, y), 0xD5F2F3) || MemeCouleur(image.At(x, y), 0xCBF1F3) ||
                MemeCouleur(image.At(x, y), 0xA5CFF3)) {
                bas = y;
                break;
            }
    auto clair = [](const uint8_t *p) { return p[0] > 200 && p[1] > 200 && p[2] > 190 && std::abs(p[0] - p[2]) < 30; };
    for (int y = bas + 1; bas >= 0 && y < bas + 100 && y < image.height; y++) {
        std::vector<std::pair<int, int>> boutons;
        for (int x = 0; x < image.width;) {
            int fin = x;
            while (fin < image.width && clair(image.At(fin, y)))
                fin++;
            // A button, not the page of the viewer panel beside the list.
            if (fin - x >= 25 && fin - x <= 100)
                boutons.push_back({x, fin});
            x = fin + 1;
        }
        if (boutons.size() >= 5)
            return {(boutons.back().first + boutons.back().second) / 2, y};
    }
    return {-1, -1};
}

TEST_F(JukeboxProgramme, AnAlbumOfThreeScoresAddsThreeRowsAndTheListExportsAsText)
{
    // The last list holds one score; the album archive holds three.
    ListeJukebox *liste = GetListeJukebox();
    InitPreferences();
    InitListeJukebox(liste);
    liste->windowRect = Rect{200, 100, 600, 700};
    ListeJukebox album;
    memset(&album, 0, sizeof album);
    InitListeJukebox(&album);
    for (const char *nom : {"seul.zel", "a.zel", "b.zel", "c.zel"}) {
        ASSERT_TRUE(EcritPianoQuatreNoires(dossier_ + "/" + nom));
        EntreeJukebox e;
        memset(&e, 0, sizeof e);
        snprintf(e.fileName, sizeof e.fileName, "%s", nom);
        snprintf(e.folder, sizeof e.folder, "%s/", dossier_.c_str());
        e.present = 1;
        e.categories[0] = e.categories[1] = e.categories[2] = 0xFFFFFFFFu;
        ASSERT_TRUE(InsereEntreeListe(liste->count == 0 ? 0 : album.count, &e, liste->count == 0 ? liste : &album));
    }
    ASSERT_EQ(album.count, 3);
    ASSERT_TRUE(EcritArchiveAlbum((dossier_ + "/trio.zea").c_str(), &album));
    InitListeJukebox(&album);
    sChoisi = dossier_ + "/one.box";
    SetDialogueSauveJukebox(Choisit);
    ASSERT_TRUE(EnregistreListeJukebox(nullptr, true));
    SetDialogueSauveJukebox(nullptr);
    InitListeJukebox(liste);

    SansDocumentAuDemarrage();
    ASSERT_NO_FATAL_FAILURE(DemarreProgramme(p_, bin_, {"brevano"}, &fenetre_));
    ASSERT_TRUE(AttendCalme(fenetre_));
    const ScreenImage avant = EcranFenetre(fenetre_);
    Touche("ctrl+j", 500000);
    ASSERT_TRUE(AttendChangement(fenetre_, avant)) << "Windows > Jukebox shows no window";
    Repos(0, 500, 10000);
    EXPECT_EQ(LignesEcrites(EcranFenetre(fenetre_)), 1);

    // "a" is the add command. In the file chooser: Home in its side list
    // (the fifth folder from the bottom: Home, Users, Root, Preferences,
    // Network), the folder "scores" and the archive chosen by typing their
    // names; the chooser comes back for more and is cancelled.
    Touche("a", 500000);
    Capture("Jukebox-7-add");
    const std::vector<std::pair<int, int>> dossiers = DossiersSelecteur(EcranFenetre(fenetre_));
    ASSERT_GE(dossiers.size(), 5u) << "the chooser's side list";
    Clic(dossiers[dossiers.size() - 5].first, dossiers[dossiers.size() - 5].second);
    XdotoolPuisRepos(p_, x_, {"type", "--delay", "60", "scores"});
    Touche("Return", 500000);
    XdotoolPuisRepos(p_, x_, {"type", "--delay", "60", "trio"});
    Capture("Jukebox-7b-trio");
    Touche("Return", 1000000);
    Touche("Escape", 500000);
    int lignes = -1;
    for (int essai = 0; essai < 50 && lignes != 4; essai++, usleep(200000))
        lignes = LignesEcrites(EcranFenetre(fenetre_));
    Capture("Jukebox-8-album-added");
    EXPECT_EQ(lignes, 4) << "the album's three items after the one score";

    // File > Save writes the modified list, the items as items of the
    // archive.
    Touche("ctrl+s", 500000);
    ListeJukebox relue;
    memset(&relue, 0, sizeof relue);
    InitListeJukebox(&relue);
    for (int essai = 0; essai < 50 && relue.count != 4; essai++, usleep(200000))
        LitListeJukebox(nullptr, sChoisi.c_str(), &relue);
    ASSERT_EQ(relue.count, 4);
    int items = 0;
    for (int16_t i = 0; i < relue.count; i++) {
        const EntreeJukebox *e = GetEntreeJukebox(&relue, i);
        if (strcmp(e->fileName, "trio.zea") == 0)
            items |= 1 << e->itemIndex;
    }
    EXPECT_EQ(items, 0xE) << "items 1, 2 and 3 of the archive";
    InitListeJukebox(&relue);

    // Tools > Export as Text...: the pop-up's last item, at the bottom of
    // its pane, an item's height (its highlight's) high; then the name
    // proposed in the save dialog. One line a row, each field followed by
    // a tab, lines ended by a line feed.
    const std::pair<int, int> outils = BoutonOutils(EcranFenetre(fenetre_));
    ASSERT_GE(outils.first, 0) << "the Tools button";
    Clic(outils.first, outils.second);
    ScreenImage menu;
    int x = -1, haut = 0, bas = 0, fin = 0;
    for (int essai = 0; essai < 50 && x < 0; essai++, usleep(200000)) {
        menu = EcranFenetre(fenetre_);
        // The highlighted first item lies under the click, its text white:
        // its blue is taken at its right end, past the text.
        for (int u = outils.first; u < outils.first + 300 && u < menu.width; u++)
            if (SurligneMenu(menu.At(u, outils.second)))
                x = u - 2;
    }
    WritePngArtifact("Jukebox-9-tools", menu.width, menu.height, menu.rgb);
    ASSERT_GE(x, 0) << "the Tools menu shows";
    haut = bas = outils.second;
    while (haut > 0 && SurligneMenu(menu.At(x, haut - 1)))
        haut--;
    while (bas + 1 < menu.height && SurligneMenu(menu.At(x, bas + 1)))
        bas++;
    // The pane's bottom down that column (the separator is a line of at
    // most three rows).
    auto fond = [&](int v) { return SurligneMenu(menu.At(x, v)) || BlancMenu(menu.At(x, v)); };
    for (int v = outils.second, ecart = 0; v < menu.height && ecart <= 3; v++) {
        ecart = fond(v) ? 0 : ecart + 1;
        if (!ecart)
            fin = v;
    }
    ASSERT_GT(fin, bas + 3 * (bas - haut)) << "a pane of several items";
    Clic(x, fin - (bas - haut) / 2);
    Capture("Jukebox-10-export");
    Touche("Return", 500000);
    std::string texte;
    for (int essai = 0; essai < 50 && texte.empty(); essai++, usleep(200000)) {
        const std::string trouves = RunProgram({"find", home_, "-name", "one.txt", "-type", "f"});
        const std::string premier = trouves.substr(0, trouves.find('\n'));
        texte = premier.empty() ? "" : LitFichier(premier);
    }
    ASSERT_FALSE(texte.empty()) << "the export was written";
    // The text file starts with the byte-order mark of its UTF-8.
    ASSERT_EQ(texte.substr(0, 3), "\xEF\xBB\xBF");
    texte.erase(0, 3);
    EXPECT_EQ(texte.back(), '\n');
    size_t lignesTexte = 0;
    for (size_t debut = 0; debut < texte.size();) {
        const size_t fin = texte.find('\n', debut);
        ASSERT_NE(fin, std::string::npos);
        const std::string ligne = texte.substr(debut, fin - debut);
        EXPECT_FALSE(ligne.empty());
        EXPECT_EQ(ligne.back(), '\t') << "every field ends with a tab: " << ligne;
        EXPECT_EQ(ligne.find('\r'), std::string::npos);
        lignesTexte++;
        debut = fin + 1;
    }
    EXPECT_EQ(lignesTexte, 4u) << "one line a row";
    EXPECT_EQ(texte.substr(0, 9), "seul.zel\t") << "the first field is the name";
    EXPECT_EQ(QuitteProgramme(p_, fenetre_), 0);
}

TEST_F(JukeboxProgramme, AnOldListOpensSavesAsTheCurrentVersionAndTheJukeboxReopensAtTheNextStart)
{
    // A list of two scores saved through the list command, so that it is
    // the last list; then the file replaced by a list of three entries as
    // version 6 wrote it (their documents absent).
    ListeJukebox *liste = GetListeJukebox();
    InitPreferences();
    InitListeJukebox(liste);
    liste->windowRect = Rect{200, 100, 600, 700};
    for (const char *nom : {"a.zel", "b.zel"}) {
        EntreeJukebox e;
        memset(&e, 0, sizeof e);
        snprintf(e.fileName, sizeof e.fileName, "%s", nom);
        snprintf(e.folder, sizeof e.folder, "%s/", dossier_.c_str());
        ASSERT_TRUE(InsereEntreeListe(liste->count, &e, liste));
    }
    const std::string chemin = dossier_ + "/old.box";
    sChoisi = chemin;
    SetDialogueSauveJukebox(Choisit);
    ASSERT_TRUE(EnregistreListeJukebox(nullptr, true));
    SetDialogueSauveJukebox(nullptr);
    InitListeJukebox(liste);
    const char *source = getenv("BREVANO_SOURCE_DIR");
    ASSERT_NE(source, nullptr);
    const std::string ancienne = LitFichier(std::string(source) + "/tests/fixtures/jukebox/three-v6.box");
    ASSERT_EQ(ancienne.substr(0, 6), std::string("ZBox\x00\x06", 6));
    ASSERT_TRUE(EcritFichier(chemin, ancienne));
    const std::string autoload = std::string(GetDossierReglages()) + "AUTOLOAD.CFG";
    ASSERT_TRUE(EcritFichier(autoload + ".avant", "")); // what is newer than the start

    SansDocumentAuDemarrage();
    ASSERT_NO_FATAL_FAILURE(DemarreProgramme(p_, bin_, {"brevano"}, &fenetre_));
    ASSERT_TRUE(AttendCalme(fenetre_));
    const ScreenImage avant = EcranFenetre(fenetre_);
    EXPECT_EQ(LignesGrises(avant), -1) << "no jukebox before it is asked for";
    Touche("ctrl+j", 500000);
    ASSERT_TRUE(AttendChangement(fenetre_, avant)) << "Windows > Jukebox shows no window";
    Repos(0, 500, 10000);
    Capture("Jukebox-3-old-list");
    EXPECT_EQ(LignesGrises(EcranFenetre(fenetre_)), 3) << "the three entries of the old list";

    // File > Save As... with the jukebox in front proposes the list's own
    // name, in the folder last used for lists; taken, it is written there
    // in the current version.
    Touche("ctrl+shift+s", 500000);
    Capture("Jukebox-4-save-as");
    Touche("Return", 500000);
    std::string ecrite;
    for (int essai = 0; essai < 100; essai++, usleep(100000)) {
        const std::string trouves = RunProgram({"find", home_, "-name", "old.box", "-newer", autoload + ".avant"});
        const std::string premier = trouves.substr(0, trouves.find('\n'));
        ecrite = premier.empty() ? "" : LitFichier(premier);
        if (ecrite.size() >= 6)
            break;
    }
    EXPECT_EQ(ecrite.substr(0, 6), std::string("ZBox\x00\x0C", 6));

    // A quit with the jukebox open records it, and the next start shows it
    // again on the same list.
    EXPECT_EQ(QuitteProgramme(p_, fenetre_), 0);
    EXPECT_NE(LitFichier(autoload).find("JUKE"), std::string::npos);
    ASSERT_NO_FATAL_FAILURE(DemarreProgramme(p_, bin_, {"brevano"}, &fenetre_));
    ASSERT_TRUE(AttendCalme(fenetre_));
    int lignes = -1;
    for (int essai = 0; essai < 50 && lignes != 3; essai++, usleep(200000))
        lignes = LignesGrises(EcranFenetre(fenetre_));
    Capture("Jukebox-6-reopened");
    EXPECT_EQ(lignes, 3) << "the jukebox opens by itself on its last list";
    EXPECT_EQ(QuitteProgramme(p_, fenetre_), 0);
}

}  // namespace jukebox_program_test

namespace jukebox_program_test {

namespace {

bool Ligne(const ScreenImage &image, int x, int y) { return MemeCouleur(image.At(x, y), 0xD5F2F3) || MemeCouleur(image.At(x, y), 0xA5CFF3) || MemeCouleur(image.At(x, y), 0xCBF1F3); }

// The jukebox window's content origin on the screen, from its list's first
// row (the list's rows start one pixel inside the list, 77 pixels below
// the content's top); false when no row shows.
bool OrigineJukebox(const ScreenImage &image, int *gauche, int *haut)
{
    for (int y = 0; y < image.height; y++)
        for (int x = 0; x < image.width; x++)
            if (Ligne(image, x, y)) {
                *gauche = x - 1;
                *haut = y - 77;
                return true;
            }
    return false;
}

// The width of the list part: the viewer's page area (its desktop colour)
// starts one pixel inside the panel, which lies 4 pixels right of the list.
int LargeurListe(const ScreenImage &image, int gauche, int y)
{
    for (int x = gauche + 40; x < image.width; x++)
        if (MemeCouleur(image.At(x, y), 0x505050))
            return x - 1 - 4 - gauche;
    return -1;
}

// The rows of ink on the page right of x0: rows holding 50 pixels or more
// darker than the paper, in columns with paper 14 rows above and below
// (a staff at the page's scale is some ten rows high; its smoothed lines
// are grey).
int LignesSurPage(const ScreenImage &image, int x0)
{
    int n = 0;
    for (int y = 14; y + 14 < image.height; y++) {
        int encre = 0;
        for (int x = x0; x < image.width; x++)
            encre += image.At(x, y)[0] < 0xE0 && image.At(x, y - 14)[0] >= 0xF0 && image.At(x, y + 14)[0] >= 0xF0;
        n += encre >= 50;
    }
    return n;
}

} // namespace

// A list saved with its viewer panel open and two scores in sequence mode
// 3: Windows > Jukebox shows the first entry's page in the panel beside the
// list; the panel's print command prints one job of the entry's page; its
// play button plays the first entry, and the second follows; the splitter
// dragged left stops with the list 280 pixels wide.
TEST_F(JukeboxProgramme, TheViewerPanelShowsPrintsPlaysInSequenceAndKeepsTheListWide)
{
    ListeJukebox *liste = GetListeJukebox();
    InitPreferences();
    InitListeJukebox(liste);
    liste->pause = 0;
    liste->viewerOpen = 1;
    liste->listWidth = 320;
    liste->sequenceMode = 3;
    liste->windowRect = Rect{100, 100, 700, 1100};
    for (const char *nom : {"a.zel", "b.zel"}) {
        ASSERT_TRUE(EcritPianoQuatreNoires(dossier_ + "/" + nom));
        EntreeJukebox e;
        memset(&e, 0, sizeof e);
        snprintf(e.fileName, sizeof e.fileName, "%s", nom);
        snprintf(e.folder, sizeof e.folder, "%s/", dossier_.c_str());
        e.present = 1;
        e.categories[0] = e.categories[1] = e.categories[2] = 0xFFFFFFFFu;
        ASSERT_TRUE(InsereEntreeListe(liste->count, &e, liste));
    }
    sChoisi = dossier_ + "/panel.box";
    SetDialogueSauveJukebox(Choisit);
    ASSERT_TRUE(EnregistreListeJukebox(nullptr, true));
    SetDialogueSauveJukebox(nullptr);
    InitListeJukebox(liste);

    const std::string stubs = stubs_impression::StubsImpressionLp();
    const std::string capture = CaptureAlsaToFile();
    SansDocumentAuDemarrage();
    ASSERT_NO_FATAL_FAILURE(DemarreProgramme(p_, bin_, {"brevano"}, &fenetre_));
    ASSERT_TRUE(AttendCalme(fenetre_));
    const ScreenImage avant = EcranFenetre(fenetre_);
    Touche("ctrl+j", 500000);
    ASSERT_TRUE(AttendChangement(fenetre_, avant)) << "Windows > Jukebox shows no window";
    int gauche = 0, haut = 0, lignes = 0;
    for (int essai = 0; essai < 150 && lignes < 5; essai++, usleep(200000)) {
        const ScreenImage e = EcranFenetre(fenetre_);
        if (OrigineJukebox(e, &gauche, &haut))
            lignes = LignesSurPage(e, gauche + 324);
    }
    Capture("JukeboxPanel-1-open");
    ASSERT_GE(lignes, 5) << "the first entry's staff shows in the panel";
    EXPECT_EQ(320, LargeurListe(EcranFenetre(fenetre_), gauche, haut + 300)) << "the list keeps its part";

    // Where the viewer's toolbar puts its play and print buttons, worked out
    // by the viewer here on the same entry in a panel of the same place.
    Rect boutonJoue, boutonImprime;
    {
        EntreeJukebox e;
        memset(&e, 0, sizeof e);
        snprintf(e.fileName, sizeof e.fileName, "a.zel");
        snprintf(e.folder, sizeof e.folder, "%s/", dossier_.c_str());
        EtatPlugIn *etat = GetEtatPlugIn();
        PlugInCreeInstance(nullptr);
        const Rect panneau = {0, 324, 600, 1000};
        PlugInSetRect(&panneau);
        ASSERT_TRUE(PlugInChargeEntreeJukebox(&e, false, false));
        PlugInMajBoutons(etat);
        int16_t place = 0;
        for (int16_t i = 0; i < kCmdImprime; i++) {
            if (i == kCmdJoue)
                PlugInRectBouton(etat, place, &boutonJoue);
            place = (int16_t)(place + etat->commandes[i].presente);
        }
        ASSERT_TRUE(etat->commandes[kCmdImprime].presente);
        PlugInRectBouton(etat, place, &boutonImprime);
        etat->garderDocument = 0;
        PlugInVideDocument();
        PlugInDisposeFenetre();
    }
    auto Milieu = [&](const Rect &r) {
        Clic(gauche + (r.left + r.right) / 2, haut + (r.top + r.bottom) / 2);
    };
    Milieu(boutonImprime);
    const std::string job = stubs + "/lp-job.ps";
    bool dialogue = false;
    for (int essai = 0; essai < 50 && access(job.c_str(), F_OK) != 0; essai++, usleep(200000))
        if (!dialogue && essai > 3) {
            // The job dialog takes Return as its Print button.
            Touche("Return", 300000);
            dialogue = true;
        }
    Capture("JukeboxPanel-2-printed");
    ASSERT_EQ(0, access(job.c_str(), F_OK)) << "the print command made no job";
    usleep(500000);
    EXPECT_NE(std::string::npos, LitFichier(job).find("%%Pages: 1\n")) << "one job of the entry's one page";

    // Play: the first entry sounds, then the second follows in its own stream
    // (a playing program never rests: the device's file is waited for).
    RunXdotool({"mousemove", "--window", std::to_string(fenetre_),
                std::to_string(gauche + (boutonJoue.left + boutonJoue.right) / 2),
                std::to_string(haut + (boutonJoue.top + boutonJoue.bottom) / 2)});
    RunXdotool({"click", "1"});
    std::vector<Flux> flux;
    size_t precedente = 0;
    const double debut = Secondes();
    for (double maintenant = debut; maintenant - debut < 40 && flux.size() < 2; maintenant = Secondes()) {
        const size_t t = Taille(capture);
        if (t < precedente || (flux.empty() && t > 0))
            flux.push_back(Flux{maintenant, maintenant, t});
        else if (t > precedente && !flux.empty())
            flux.back().fin = maintenant, flux.back().octets = t;
        precedente = t;
        usleep(20000);
    }
    Capture("JukeboxPanel-3-second");
    ASSERT_EQ(2u, flux.size()) << "the first entry played and the second followed";
    // The second stream sounds as well (its first second read once it grew).
    for (int essai = 0; essai < 100 && Taille(capture) < (size_t)kTaux * 4; essai++)
        usleep(50000);
    EXPECT_TRUE(Sonore(LitPcmFichier(capture))) << "the second entry is heard";

    // The splitter at the panel's left edge, dragged far left.
    // The second entry still plays: the program never rests, so the drag is
    // paced as a hand moves and the list's width waited for on the screen.
    const int separateur = gauche + 322, y = haut + 300;
    RunXdotool({"mousemove", "--window", std::to_string(fenetre_), std::to_string(separateur), std::to_string(y)});
    RunXdotool({"mousedown", "1"});
    usleep(100000);
    for (int x = separateur - 20; x >= gauche + 60; x -= 20) {
        RunXdotool({"mousemove", "--window", std::to_string(fenetre_), std::to_string(x), std::to_string(y)});
        usleep(30000);
    }
    usleep(100000);
    RunXdotool({"mouseup", "1"});
    int apres = 0;
    for (int essai = 0; essai < 50 && apres != 280; essai++, usleep(100000))
        apres = LargeurListe(EcranFenetre(fenetre_), gauche, y);
    Capture("JukeboxPanel-4-splitter");
    EXPECT_EQ(280, apres) << "the list stops at 280 pixels";
}

}  // namespace jukebox_program_test
namespace jukebox_program_test {

// The jukebox as it opens at a first start (the shipped demo list, its
// panel closed): the switch at the header's right end slides the panel open
// beside the list, showing the selected tune, and closes it again.
TEST_F(JukeboxProgramme, TheSwitchSlidesTheViewerPanelOpenAndClosesIt)
{
    SansDocumentAuDemarrage();
    ASSERT_NO_FATAL_FAILURE(DemarreProgramme(p_, bin_, {"brevano"}, &fenetre_));
    ASSERT_TRUE(AttendCalme(fenetre_));
    const ScreenImage avant = EcranFenetre(fenetre_);
    Touche("ctrl+j", 500000);
    ASSERT_TRUE(AttendChangement(fenetre_, avant)) << "Windows > Jukebox shows no window";
    Repos(0, 500, 10000);
    const ScreenImage ferme = EcranFenetre(fenetre_);
    int gauche = 0, haut = 0;
    ASSERT_TRUE(OrigineJukebox(ferme, &gauche, &haut));
    ASSERT_EQ(-1, LargeurListe(ferme, gauche, haut + 300)) << "the panel starts closed";
    // The rows end 18 pixels inside the window's right edge (the scroll bar).
    int droite = gauche;
    for (int x = gauche; x < ferme.width; x++)
        if (Ligne(ferme, x, haut + 79))
            droite = x;
    const int largeur = droite + 19 - gauche;
    Clic(gauche + largeur - 8, haut + 68);
    int liste = -1, lignes = 0;
    for (int essai = 0; essai < 100 && (liste < 0 || lignes < 5); essai++, usleep(100000)) {
        const ScreenImage e = EcranFenetre(fenetre_);
        liste = LargeurListe(e, gauche, haut + 300);
        lignes = liste > 0 ? LignesSurPage(e, gauche + liste + 4) : 0;
    }
    Capture("JukeboxPanel-5-switched-open");
    EXPECT_EQ(largeur, liste) << "the list keeps the window's former width";
    EXPECT_GE(lignes, 5) << "the selected tune's staves show in the panel";
    Clic(gauche + largeur - 8, haut + 68);
    for (int essai = 0; essai < 100 && liste > 0; essai++, usleep(100000))
        liste = LargeurListe(EcranFenetre(fenetre_), gauche, haut + 300);
    Capture("JukeboxPanel-6-switched-closed");
    EXPECT_EQ(-1, liste) << "the panel closed";
}

}  // namespace jukebox_program_test
