// A score saved as MP3 and as Ogg Vorbis in the whole program, driven with
// xdotool only: the new score the program starts on, four A4 quarters
// clicked on its staff, File > Save in Another Format > MP3..., OK in the
// export's options and "a4" typed in the file selector; then Ogg
// Vorbis... the same way, the MP3 tags chosen in Latin-1 in the pop-up. mpg123 and oggdec decode the files to the length
// the score plays plus the 2000 ms tail, with a spectral peak at 440 Hz;
// the MP3 file starts with its ID3v2.3 tag, whose title frame is there.
#include "ExportAudioProgrammeTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <unistd.h>

namespace export_mp3_ogg_program_test {

namespace {

using namespace programme;
using namespace export_audio_programme;

// In the formats submenu, MP3... is the fifteenth text line and Ogg
// Vorbis... the seventeenth.
const size_t kLigneMP3 = 14;
const size_t kLigneOgg = 16;

class ExportMP3OggProgramme : public export_audio_programme::ExportAudioProgramme {
protected:
    ExportMP3OggProgramme() : export_audio_programme::ExportAudioProgramme("ExportMP3Ogg") {}
    // The options: OK (Return); then the file selector, "a4", Return; the
    // file of that name and extension once it is there.
    std::string Sauve(const char *extension)
    {
        usleep(2500000);
        CaptureFenetre(fenetre_, std::string("ExportMP3Ogg-3-options-") + extension);
        RunXdotool({"key", "Return"});
        usleep(2500000);
        RunXdotool({"key", "ctrl+a"});
        usleep(300000);
        RunXdotool({"type", "--delay", "60", "a4"});
        usleep(300000);
        RunXdotool({"key", "Return"});
        std::string chemin;
        for (int essai = 0; essai < 300 && chemin.empty(); essai++, usleep(200000))
            chemin = Nettoie(RunProgram({"find", home_, "-name", std::string("a4.") + extension}));
        CaptureFenetre(fenetre_, std::string("ExportMP3Ogg-5-saved-") + extension);
        return chemin;
    }
};

} // namespace

TEST_F(ExportMP3OggProgramme, FourQuartersSavedAsMp3AndOggFromTheMenu)
{
    if (!HaveCommand("mpg123") || !HaveCommand("oggdec"))
        GTEST_SKIP() << "mpg123 or vorbis-tools is not installed";
    ASSERT_NO_FATAL_FAILURE(QuatreLa());
    // The new score's 16 bars of 4/4 at 60 quarters a minute, then the tail.
    const long frames = (16 * 4000 + 2000) * 441 / 10;

    ASSERT_NO_FATAL_FAILURE(MenuFormat(kLigneMP3));
    // The tags pop-up (its rows 16 pixels apart, the current choice, UTF-16
    // by default, under the pointer): the Latin-1 row above it.
    usleep(2500000);
    Clic(536, 371);
    usleep(1000000);
    CaptureFenetre(fenetre_, "ExportMP3Ogg-3-tags-popup");
    Clic(490, 371 - 16);
    const std::string mp3 = Sauve("mp3");
    ASSERT_FALSE(mp3.empty()) << RunProgram({"find", home_, "-newer", home_ + "/.asoundrc"});
    const std::string o = LitFichier(mp3);
    ASSERT_GT(o.size(), 10000u);
    EXPECT_EQ(o.substr(0, 5), std::string("ID3\x03\x00", 5)) << "the tag of the default choice";
    const size_t titre = o.find("TIT2");
    ASSERT_NE(titre, std::string::npos);
    EXPECT_EQ(o[titre + 10], 0) << "the title in Latin-1, as chosen";
    const size_t taille = (unsigned char)o[titre + 7];
    EXPECT_EQ(o[titre + 10 + taille - 1], 0) << "terminated";
    EXPECT_EQ(o.substr(titre + 11, taille - 2), "Title") << "the title block of a new score";
    EXPECT_EQ(o.substr(o.size() - 128, 3), "TAG");
    const std::string brutMp3 = home_ + "/mp3.raw";
    ASSERT_EQ(RunCommand({"mpg123", "-q", "-s", "-w", brutMp3, mp3}), 0);
    ASSERT_EQ(RunCommand({"mpg123", "-q", "-s", "-o", "raw", "-a", brutMp3, mp3}), 0);
    const std::string pcmMp3 = LitFichier(brutMp3);
    // Two channels at 44100 Hz, up to two frames of the coder beyond.
    EXPECT_GE((long)pcmMp3.size() / 4, frames);
    EXPECT_LE((long)pcmMp3.size() / 4, frames + 2 * 1152 + 1152);
    EXPECT_NEAR(Ecoute(SignalStereo16(pcmMp3)).hauteur, 440, 2);

    ASSERT_TRUE(AttendCalme(fenetre_));
    ASSERT_NO_FATAL_FAILURE(MenuFormat(kLigneOgg));
    const std::string ogg = Sauve("ogg");
    ASSERT_FALSE(ogg.empty()) << RunProgram({"find", home_, "-newer", home_ + "/.asoundrc"});
    const std::string brutOgg = home_ + "/ogg.raw";
    ASSERT_EQ(RunCommand({"oggdec", "-Q", "-R", "-b", "16", "-o", brutOgg, ogg}), 0);
    const std::string pcmOgg = LitFichier(brutOgg);
    EXPECT_EQ((long)pcmOgg.size(), frames * 4);
    EXPECT_NEAR(Ecoute(SignalStereo16(pcmOgg)).hauteur, 440, 2);
}

}  // namespace export_mp3_ogg_program_test
