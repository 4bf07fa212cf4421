// A score saved as MP3 and as Ogg Vorbis in the whole program, driven with
// xdotool only: the new score the program starts on, its first staff made
// sung with a lyrics line in Staves > Staff Name and Notation..., four A4
// quarters clicked on it and a syllable for each typed in Staves >
// Lyrics...; File > Save in
// Another Format > MP3..., the MP3 tags chosen in Latin-1 in the pop-up,
// both lyrics boxes ticked, OK (the one sung staff gives the lyrics) and
// "a4" typed in the file selector; then Ogg Vorbis... the same way. mpg123
// and oggdec decode the files to the length the score plays plus the
// 2000 ms tail, with a spectral peak at 440 Hz; the MP3 file starts with
// its ID3v2.3 tag, whose title frame is there, and its synchronised and
// plain lyrics frames hold the syllables typed.
#include "ExportAudioProgrammeTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>
#include <unistd.h>

namespace export_mp3_ogg_program_test {

namespace {

using namespace programme;
using namespace export_audio_programme;

// In the formats submenu, MP3... is the fifteenth text line and Ogg
// Vorbis... the seventeenth.
const size_t kLigneMP3 = 14;
const size_t kLigneOgg = 16;
// Staves is the fourth title of the bar; Staff Name and Notation... its
// third text line. Its dialog (content 520 high, places in content
// coordinates): the singing voice pop-up (rows 16 apart, Soprano under
// Not sung), the Lyrics line box and OK.
const size_t kTitrePortees = 3;
const size_t kLigneProprietes = 2;
const size_t kLigneParolesMenu = 5;
const int kHauteurProprietes = 520;
const int kVoix[2] = {490, 340}, kLigneParoles[2] = {350, 288}, kOKProprietes[2] = {600, 490};
// The export options of a score with a sung staff (content 422 high): the
// tags pop-up and the two lyrics boxes.
const int kHauteurOptions = 422;
const int kTags[2] = {207, 228}, kParolesTexte[2] = {30, 321}, kParolesSynchro[2] = {240, 321};
const char kSyllabes[] = "la li lo lu";

class ExportMP3OggProgramme : public export_audio_programme::ExportAudioProgramme {
protected:
    ExportMP3OggProgramme() : export_audio_programme::ExportAudioProgramme("ExportMP3Ogg") {}
    // The options: OK (Return); then the file selector, "a4", Return; the
    // file of that name and extension once it is there.
    std::string Sauve(const char *extension)
    {
        Reponse();
        CaptureFenetre(fenetre_, std::string("ExportMP3Ogg-3-options-") + extension);
        Envoie({"key", "Return"});
        Envoie({"key", "ctrl+a"});
        Envoie({"type", "--delay", "60", "a4"});
        RunXdotool({"key", "Return"});
        std::string chemin;
        for (int essai = 0; essai < 300 && chemin.empty(); essai++, usleep(200000))
            chemin = Nettoie(RunProgram({"find", home_, "-name", std::string("a4.") + extension}));
        CaptureFenetre(fenetre_, std::string("ExportMP3Ogg-5-saved-") + extension);
        return chemin;
    }
    // The content origin of the dialog box `hauteur` high that shows.
    bool Dialogue(int hauteur, int *x, int *y)
    {
        BoiteQuestion boite;
        for (int essai = 0; essai < 60; essai++, usleep(200000))
            if (TrouveQuestion(EcranFenetre(fenetre_), &boite) && boite.bas - boite.haut + 1 >= hauteur - 40) {
                Reponse();
                *x = boite.gauche;
                *y = boite.bas + 1 - hauteur;
                return true;
            }
        return false;
    }
    // Staves > Staff Name and Notation... on the new score's first staff:
    // Soprano in the voice pop-up, the lyrics line on, OK.
    void ChanteePremierePortee()
    {
        ASSERT_TRUE(ChoisitLigneMenu(fenetre_, kTitrePortees, kLigneProprietes, [this](int x, int y) { Clic(x, y); }))
            << "the Staves menu did not open";
        int ox = 0, oy = 0;
        ASSERT_TRUE(Dialogue(kHauteurProprietes, &ox, &oy)) << "no staff properties dialog";
        Clic(ox + kVoix[0], oy + kVoix[1]);
        Reponse();
        CaptureFenetre(fenetre_, "ExportMP3Ogg-0-voices");
        Clic(ox + kVoix[0], oy + kVoix[1] + 16);
        Clic(ox + kLigneParoles[0], oy + kLigneParoles[1]);
        CaptureFenetre(fenetre_, "ExportMP3Ogg-0-sung");
        Clic(ox + kOKProprietes[0], oy + kOKProprietes[1]);
        Reponse();
    }
    // Pixels of the lyrics window's background colour.
    static int FondParoles(const ScreenImage &image)
    {
        int n = 0;
        for (int y = 0; y < image.height; y++)
            for (int x = 0; x < image.width; x++) {
                const uint8_t *c = image.At(x, y);
                n += c[0] >= 250 && c[1] >= 250 && c[2] >= 195 && c[2] <= 210;
            }
        return n;
    }
    // Staves > Lyrics... on the first staff, where the notes went: a
    // syllable typed for each note in the lyrics window, confirmed with
    // Enter.
    void TapeSyllabes()
    {
        ASSERT_TRUE(ChoisitLigneMenu(fenetre_, kTitrePortees, kLigneParolesMenu, [this](int x, int y) { Clic(x, y); }))
            << "the Staves menu did not open";
        // The score's two staves are offered first: the first, selected, is taken.
        Reponse();
        CaptureFenetre(fenetre_, "ExportMP3Ogg-1-staff");
        RunXdotool({"key", "Return"});
        int fond = 0;
        for (int essai = 0; essai < 100 && fond < 20000; essai++, usleep(200000))
            fond = FondParoles(EcranFenetre(fenetre_));
        ASSERT_GE(fond, 20000) << "no lyrics window";
        RunXdotool({"type", "--delay", "80", kSyllabes});
        RunXdotool({"key", "KP_Enter"});
        for (int essai = 0; essai < 100 && fond >= 20000; essai++, usleep(200000))
            fond = FondParoles(EcranFenetre(fenetre_));
        ASSERT_LT(fond, 20000) << "the lyrics window stays open";
        Ecarte();
        Reponse();
        CaptureFenetre(fenetre_, "ExportMP3Ogg-1-lyrics");
    }
};

// The content of the first frame `id` of an ID3v2.3 tag (its 10-byte
// header skipped), empty when there is none.
std::string Cadre(const std::string &o, const char *id)
{
    const size_t p = o.find(id);
    if (p == std::string::npos || p + 10 > o.size())
        return std::string();
    const size_t n = (size_t)(unsigned char)o[p + 4] << 24 | (size_t)(unsigned char)o[p + 5] << 16 |
                     (size_t)(unsigned char)o[p + 6] << 8 | (unsigned char)o[p + 7];
    return o.substr(p + 10, std::min(n, o.size() - p - 10));
}

} // namespace

TEST_F(ExportMP3OggProgramme, FourQuartersSavedAsMp3AndOggFromTheMenu)
{
    if (!HaveCommand("mpg123") || !HaveCommand("oggdec"))
        GTEST_SKIP() << "mpg123 or vorbis-tools is not installed";
    ASSERT_NO_FATAL_FAILURE(QuatreLa([this] { ChanteePremierePortee(); }));
    ASSERT_NO_FATAL_FAILURE(TapeSyllabes());
    // The new score's 16 bars of 4/4 at 60 quarters a minute, then the tail.
    const long frames = (16 * 4000 + 2000) * 441 / 10;

    ASSERT_NO_FATAL_FAILURE(MenuFormat(kLigneMP3));
    // The tags pop-up (its rows 16 pixels apart, the current choice, UTF-16
    // by default, under the pointer): the Latin-1 row above it.
    int ox = 0, oy = 0;
    ASSERT_TRUE(Dialogue(kHauteurOptions, &ox, &oy)) << "no export options";
    Clic(ox + kTags[0], oy + kTags[1]);
    Reponse();
    CaptureFenetre(fenetre_, "ExportMP3Ogg-3-tags-popup");
    Clic(ox + kTags[0] - 46, oy + kTags[1] - 16);
    Clic(ox + kParolesTexte[0], oy + kParolesTexte[1]);
    Clic(ox + kParolesSynchro[0], oy + kParolesSynchro[1]);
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
    // The lyrics in Latin-1: USLT holds the staff's text after "RawLyrics";
    // SYLT each syllable, terminated, with its time (ms, big-endian), in
    // the order sung: a second apart at 60 quarters a minute.
    const std::string uslt = Cadre(o, "USLT");
    EXPECT_NE(uslt.find("RawLyrics"), std::string::npos);
    EXPECT_NE(uslt.find("la li lo lu"), std::string::npos) << uslt;
    const std::string sylt = Cadre(o, "SYLT");
    ASSERT_FALSE(sylt.empty()) << "no synchronised lyrics";
    EXPECT_EQ(sylt.substr(0, 6), std::string(1, '\0') + "eng" + "\x02\x01") << "Latin-1, milliseconds, lyrics";
    std::vector<uint32_t> temps;
    for (const char *syllabe : {"la", "li", "lo", "lu"}) {
        const size_t p = sylt.find(std::string(syllabe) + std::string(1, '\0'));
        ASSERT_NE(p, std::string::npos) << syllabe;
        ASSERT_LE(p + 7, sylt.size());
        temps.push_back((uint32_t)(unsigned char)sylt[p + 3] << 24 | (uint32_t)(unsigned char)sylt[p + 4] << 16 |
                        (uint32_t)(unsigned char)sylt[p + 5] << 8 | (unsigned char)sylt[p + 6]);
    }
    for (size_t k = 1; k < temps.size(); k++)
        EXPECT_NEAR((double)temps[k] - temps[k - 1], 1000, 20) << k;
    const std::string brutMp3 = home_ + "/mp3.raw";
    ASSERT_EQ(RunCommand({"mpg123", "-q", "-s", "-w", brutMp3, mp3}), 0);
    ASSERT_EQ(RunCommand({"mpg123", "-q", "-s", "-o", "raw", "-a", brutMp3, mp3}), 0);
    const std::string pcmMp3 = LitFichier(brutMp3);
    // Two channels at 44100 Hz, up to two frames of the coder beyond.
    EXPECT_GE((long)pcmMp3.size() / 4, frames);
    EXPECT_LE((long)pcmMp3.size() / 4, frames + 2 * 1152 + 1152);
    // The staff is sung: the singer's vibrato moves the voice's peak by a
    // few hertz around the note's own.
    EXPECT_NEAR(Ecoute(SignalStereo16(pcmMp3)).hauteur, 440, 5);

    ASSERT_TRUE(AttendCalme(fenetre_));
    ASSERT_NO_FATAL_FAILURE(MenuFormat(kLigneOgg));
    const std::string ogg = Sauve("ogg");
    ASSERT_FALSE(ogg.empty()) << RunProgram({"find", home_, "-newer", home_ + "/.asoundrc"});
    const std::string brutOgg = home_ + "/ogg.raw";
    ASSERT_EQ(RunCommand({"oggdec", "-Q", "-R", "-b", "16", "-o", brutOgg, ogg}), 0);
    const std::string pcmOgg = LitFichier(brutOgg);
    EXPECT_EQ((long)pcmOgg.size(), frames * 4);
    EXPECT_NEAR(Ecoute(SignalStereo16(pcmOgg)).hauteur, 440, 5);
}

}  // namespace export_mp3_ogg_program_test
