// An MP3 file opened from the command line in the whole program, driven
// with xdotool only: lame makes two seconds of A4 and mutagen's mid3v2
// tags it (title "Café", composer, comment, lyrics "la la"); the song
// opens as a score of its two tracks, Space plays them on the sound
// device, and the score saved under File > Save As... (Ctrl+Shift+S) keeps the tag's
// title, the comment and the lyrics on its page.
#include "ExportAudioProgrammeTestSupport.h"

#include "BREPOBJ.h"
#include "BreDocument.h"
#include "BreDocumentNatif.h"
#include "ObjetsPage.h"
#include "Portees.h"
#include "TypesPortees.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace instruments_program_test {

namespace {

using namespace programme;
using namespace export_audio_programme;

class InstrumentsProgramme : public export_audio_programme::ExportAudioProgramme {
protected:
    InstrumentsProgramme() : export_audio_programme::ExportAudioProgramme("Instruments") {}
};

TEST_F(InstrumentsProgramme, ATaggedMp3OpensAsAScoreWithItsTextsAndPlays)
{
    const std::string wav = home_ + "/source.wav", mp3 = home_ + "/song.mp3";
    ASSERT_EQ(RunCommand({"sox", "-n", "-r", "44100", "-c", "2", "-b", "16", wav, "synth", "2", "sine", "440", "vol",
                          "0.5"}),
              0);
    ASSERT_EQ(RunCommand({"lame", "--quiet", "-b", "128", wav, mp3}), 0);
    ASSERT_EQ(RunCommand({"mid3v2", "-t", "Café", "--TCOM", "Jean Dupont", "-c", "Un commentaire", "--USLT", "la la",
                          mp3}),
              0);
    ASSERT_NO_FATAL_FAILURE(DemarreProgramme(p_, bin_, {"brevano", mp3}, &fenetre_));
    ASSERT_TRUE(AttendCalme(fenetre_));
    CaptureFenetre(fenetre_, "Instruments-1-song");

    // Space plays the song's tracks: two seconds of A4 reach the device.
    const size_t avant = LitFichier(brut_).size();
    Souris(700, 600);
    RunXdotool({"key", "space"});
    std::string entendu;
    for (int essai = 0; essai < 60; essai++, usleep(250000)) {
        entendu = LitFichier(brut_);
        if (entendu.size() >= avant + 3 * 44100 * 4)
            break;
    }
    CaptureFenetre(fenetre_, "Instruments-2-played");
    entendu = entendu.substr(std::min(avant, entendu.size()));
    const std::vector<double> signal = SignalStereo16(entendu);
    ASSERT_GT(signal.size(), 44100u) << "a second at least";
    EXPECT_GT(Ecoute(signal).crete, 0.2) << "the song is heard";
    // Its pitch, a tenth of a second into its loud stretch.
    double crete = 0;
    for (double v : signal)
        crete = std::max(crete, std::fabs(v));
    size_t debut = 0;
    while (debut < signal.size() && std::fabs(signal[debut]) < crete / 4)
        debut++;
    ASSERT_GT(signal.size(), debut + 4410 + 16384) << "too little of the song heard";
    EXPECT_NEAR(HauteurFenetre(signal, debut + 4410, 16384, 200, 1000), 440, 3) << "at its pitch";

    // Saved as a score under a name typed in the file selector.
    Envoie({"key", "ctrl+shift+s"});
    CaptureFenetre(fenetre_, "Instruments-4-selector");
    Envoie({"key", "ctrl+a"});
    Envoie({"type", "--delay", "60", "chanson"});
    Envoie({"key", "Return"});
    std::string chemin;
    for (int essai = 0; essai < 75 && chemin.empty(); essai++, usleep(200000))
        chemin = Cherche(home_, "chanson.zel");
    ASSERT_FALSE(chemin.empty()) << "the score was saved";
    ReponseProgramme(p_, x_);
    EXPECT_EQ(QuitteProgramme(p_, fenetre_), 0) << p_.Stderr();

    SDoc *doc = OuvreDocumentNatifChemin(chemin.c_str());
    ASSERT_NE(doc, nullptr);
    EXPECT_STREQ(doc->natif.titres[0].texte, "Café");
    EXPECT_STREQ(doc->natif.titres[1].texte, "Jean Dupont");
    EXPECT_STREQ(doc->natif.titres[2].texte, "Un commentaire");
    PartitionHdl partition = doc->partitionCourante;
    ASSERT_NE(partition, nullptr);
    int16_t pistes = 0;
    for (int16_t i = 0; i < (*partition)->nbPortees; i++)
        pistes += (*(*partition)->portees[i])->type == kPortePisteAudio ? 1 : 0;
    EXPECT_EQ(pistes, 2);
    ASSERT_EQ(GetNbObjetsPage(partition), 1) << "the lyrics' page object";
    const ObjetPage *o = (const ObjetPage *)*(*partition)->objetsPage;
    ASSERT_NE(o->donnees, nullptr);
    EXPECT_EQ(std::string(*o->donnees).substr(0, 5), "la la");
    LibereDocumentNatif(doc);
}

} // namespace

}  // namespace instruments_program_test
