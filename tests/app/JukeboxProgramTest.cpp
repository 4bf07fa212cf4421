// The jukebox in the whole program, under its own X server with a window
// manager, driven only by xdotool, the sound device an ALSA file plugin: a
// list of three scores written by the list writer with a pause of one
// second, remembered as the last list; Windows > Jukebox (Ctrl+J) opens it
// showing its three rows, Space plays it, and the device gets three runs
// of sound, one a score, a second apart, after which playback stops with
// the last row selected.
#include "AttenteTestSupport.h"
#include "BreJukeboxCommandes.h"
#include "BreJukeboxFichier.h"
#include "BreJukeboxListe.h"
#include "MpegTestSupport.h"
#include "PartitionSauveeTestSupport.h"
#include "Preferences.h"
#include "ProgrammeTestSupport.h"
#include "SoundCapture.h"

#include <gtest/gtest.h>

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

}  // namespace jukebox_program_test
