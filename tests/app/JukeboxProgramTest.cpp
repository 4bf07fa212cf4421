// The jukebox in the whole program, under its own X server with a window
// manager, driven only by xdotool, the sound device an ALSA file plugin: a
// list of three scores written by the list writer with a pause of one
// second, remembered as the last list; Windows > Jukebox (Ctrl+J) opens it
// showing its three rows, Space plays it, and the device gets three runs
// of sound in list order with silence between them, after which playback
// stops with the last row selected.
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
#include <unistd.h>
#include <vector>

namespace jukebox_program_test {

namespace {

using namespace programme;

enum { kTaux = 44100 };

// The runs of sound of the left channel: [start, end) in frames, runs
// closer than a tenth of a second counted as one.
std::vector<std::pair<size_t, size_t>> Passages(const std::vector<int16_t> &son)
{
    std::vector<std::pair<size_t, size_t>> runs;
    const size_t ecart = kTaux / 10;
    size_t dernier = 0;
    bool dans = false;
    for (size_t i = 0, f = 0; i + 1 < son.size(); i += 2, f++) {
        if (std::abs(son[i]) < 100)
            continue;
        if (dans && f - dernier <= ecart) {
            runs.back().second = f + 1;
        } else {
            runs.push_back({f, f + 1});
            dans = true;
        }
        dernier = f;
    }
    return runs;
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
    Touche("space", 500000);
    // Three scores of two seconds, two pauses of one, and the end.
    AttendQue([&] { return Passages(LitPcmFichier(capture)).size() >= 3; }, 40000, 200);
    Repos(0, 2000, 10000);
    Capture("Jukebox-2-played");
    const std::vector<std::pair<size_t, size_t>> runs = Passages(LitPcmFichier(capture));
    ASSERT_EQ(runs.size(), 3u) << "three scores, each heard once";
    for (size_t k = 1; k < runs.size(); k++)
        EXPECT_GE(runs[k].first - runs[k - 1].second, (size_t)kTaux) << "the pause before score " << k + 1;
    const size_t taille = LitPcmFichier(capture).size();
    usleep(2000000);
    EXPECT_EQ(Passages(LitPcmFichier(capture)).size(), 3u) << "playback stopped after the third";
    (void)taille;
    EXPECT_EQ(QuitteProgramme(p_, fenetre_), 0);
}

} // namespace jukebox_program_test
