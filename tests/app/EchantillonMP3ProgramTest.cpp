// A score whose own instrument keeps its sample MP3-packed plays that
// sample, in the whole program driven with xdotool only: File > Open and
// the file selector open the score, Space plays it, and what reaches the
// sound device (an ALSA file plugin) is a 440 Hz tone that follows
// mpg123's decoding of the same stream.
#include "AttenteTestSupport.h"
#include "BREPOBJ.h"
#include "BreDocumentNatif.h"
#include "BreDocumentNatifPane.h"
#include "BreFiles.h"
#include "ChildProcess.h"
#include "EchantillonTestSupport.h"
#include "LectureTestSupport.h"
#include "MpegTestSupport.h"
#include "ProgrammeTestSupport.h"
#include "SINSTRUM.h"
#include "SoundCapture.h"
#include "TypesPortees.h"
#include "XvfbDisplay.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <unistd.h>
#include <vector>

namespace echantillon_mp3_program_test {

namespace {

using namespace programme;

const size_t kEchantillons = 88200; // 2 s at 44.1 kHz

// The sample record: the MPEG stream as packed data.
Handle EchantillonMP3(const std::vector<uint8_t> &mp3)
{
    Handle h = NewHandleMemClear((Size)(mp3.size() + kSurplusEchantillonDgit), TELO_FOURCC('t', 'e', 's', 't'));
    if (!h)
        return nullptr;
    EchantillonDgit e = {};
    e.compactage = kCompacteMP3;
    e.nbBits = 16;
    e.frequence = PackSampleRate(44100);
    e.noteRacine = 69;
    e.noteHaute = 127;
    e.longueur = (uint32_t)kEchantillons;
    e.debutBoucle = 0;
    e.finBoucle = 0;
    memcpy(*h, &e, sizeof e);
    memcpy(*h + kEnteteEchantillonDgit, mp3.data(), mp3.size());
    return h;
}

// One staff of one long A4 on an instrument of its own holding the sample;
// saved with the samples stored in their MPEG form, which keeps the packed
// data as it is.
bool EcritPartition(const std::string &chemin, const std::vector<uint8_t> &mp3)
{
    SDoc *doc = AlloueDocument();
    if (!doc)
        return false;
    bool ok = NouvellePartition(doc) != nullptr;
    PartitionHdl partition = ok ? doc->partitionCourante : nullptr;
    PorteeHdl portee = ok ? CreePortee(partition, kPorteeStandard, 1, 1) : nullptr;
    ok = portee != nullptr;
    if (ok) {
        const int16_t i = CreeInstrument(partition, 0, "Sine", kSortieObsn);
        ok = i >= 0;
        if (ok) {
            Instrument *ins = &(*partition)->instruments[i];
            ins->sonBase = 0;
            ins->echantillonsCharges = 1;
            ins->modele.nbZones = 1;
            ins->modele.echantillons[0][0] = EchantillonMP3(mp3);
            ok = ins->modele.echantillons[0][0] != nullptr;
            (*portee)->indexInstrument = i;
            AjouteNotes(portee, {{69, 4 * 40320, 0}});
        }
    }
    ok = ok && OpenFile(chemin.c_str(), "wb");
    if (ok) {
        ok = SauveDocumentNatif(doc, false, 1, kVersionFormatPlusRecente, true, false) != 0;
        ok = CloseFile() && ok;
    }
    LibereDocumentNatif(doc);
    return ok;
}

class EchantillonMP3Programme : public ProgrammeSurPartition {};

} // namespace

TEST_F(EchantillonMP3Programme, TheMp3PackedSamplePlays)
{
    if (!HaveCommand("lame") || !HaveCommand("mpg123"))
        GTEST_SKIP() << "lame or mpg123 missing";
    const std::string wav = home_ + "/la.wav", mp3 = home_ + "/la.mp3";
    ASSERT_TRUE(EcritWav(wav, Tons(44100, 1, 2.0, 440, 0, -3), 1, 44100));
    ASSERT_EQ(RunCommand({"lame", "-t", "--quiet", "--cbr", "-b", "128", "-m", "m", wav, mp3}), 0);
    const std::vector<uint8_t> octets = LitOctetsFichier(mp3);
    std::string sortie;
    ASSERT_EQ(RunCommand({"mpg123", "--no-gapless", "-s", "-q", mp3}, &sortie), 0);
    std::vector<int16_t> reference(sortie.size() / 2);
    memcpy(reference.data(), sortie.data(), reference.size() * 2);
    ASSERT_GT(reference.size(), kEchantillons);
    // The file selector starts in the Music folder of the user's documents.
    const std::string musique = home_ + "/Zelvor Documents/Music";
    ASSERT_EQ(RunCommand({"mkdir", "-p", musique}), 0);
    ASSERT_TRUE(EcritPartition(musique + "/sinus.zel", octets));

    const std::string capture = CaptureAlsaToFile();
    // File > Open (Ctrl+O), "si" picks sinus.zel in the file selector,
    // Return opens it.
    ASSERT_NO_FATAL_FAILURE(DemarreProgramme(p_, bin_, {"brevano"}, &fenetre_));
    RunXdotool({"windowfocus", "--sync", std::to_string(fenetre_)});
    Repos(0, 300, 30000);
    const ScreenImage bureau = EcranFenetre(fenetre_);
    Touche("ctrl+o", 300000);
    ASSERT_TRUE(AttendChangement(fenetre_, bureau)) << "the file selector shows";
    Capture("EchantillonMP3-selecteur");
    Xdotool({"type", "si"}, 600);
    Touche("Return", 500000);
    std::vector<int> lignes;
    for (int essai = 0; essai < 150 && lignes.size() < 5; essai++, usleep(200000))
        lignes = LignesPortee(EcranFenetre(fenetre_), 250, 600);
    Capture("EchantillonMP3-ouvert");
    ASSERT_GE(lignes.size(), 5u) << "the score did not open";
    Souris(600, 60);
    // Space plays it: the device takes the note's first two seconds
    // (what is checked below) before the second Space stops it.
    Touche("space", 500000);
    AttendQue(
        [&] {
            const std::vector<int16_t> s = LitPcmFichier(capture);
            size_t i = 0;
            while (i + 1 < s.size() && std::abs(s[i]) < 100)
                i += 2;
            return i + 2 * (2000 + 44100 + 4410) < s.size();
        },
        30000, 100);
    Capture("EchantillonMP3-lecture");
    Touche("space", 500000);
    EXPECT_EQ(QuitteProgramme(p_, fenetre_), 0);

    // The device takes 16-bit stereo at 44.1 kHz: the left channel.
    const std::vector<int16_t> son = LitPcmFichier(capture);
    std::vector<double> gauche;
    for (size_t i = 0; i + 1 < son.size(); i += 2)
        gauche.push_back(son[i]);
    size_t debut = 0;
    while (debut < gauche.size() && std::fabs(gauche[debut]) < 100)
        debut++;
    ASSERT_LT(debut + 44100, gauche.size()) << "the sample is silent";
    // The strongest frequency of a second of the note, to 0.5 Hz.
    double meilleure = 0, puissanceMax = 0;
    for (double f = 400; f <= 480; f += 0.5) {
        double re = 0, im = 0;
        for (size_t i = 0; i < 44100; i++) {
            const double v = gauche[debut + 2000 + i], t = 2 * M_PI * f * (double)i / 44100;
            re += v * std::cos(t);
            im += v * std::sin(t);
        }
        if (re * re + im * im > puissanceMax)
            puissanceMax = re * re + im * im, meilleure = f;
    }
    EXPECT_NEAR(meilleure, 440.0, 2.0);
    // Half a second from the note's start against mpg123's decoding past
    // the 1048 samples the unpacking drops, at the best lag near the start.
    double correlation = 0;
    const size_t n = 22050;
    for (long decalage = -300; decalage <= 300; decalage++) {
        const long d = (long)debut + decalage;
        if (d < 0)
            continue;
        double xy = 0, xx = 0, yy = 0;
        for (size_t i = 0; i < n; i++) {
            const double x = gauche[(size_t)d + i], y = reference[1048 + i];
            xy += x * y;
            xx += x * x;
            yy += y * y;
        }
        if (xx > 0 && yy > 0)
            correlation = std::max(correlation, xy / std::sqrt(xx * yy));
    }
    EXPECT_GE(correlation, 0.99);
}

}  // namespace echantillon_mp3_program_test
