// Instruments in the whole program, driven with xdotool only.
// A one-staff piano score plays (Space) on the sound device; Staves >
// Instrument... opens the instrument dialog over it, an arrow key takes
// another sound of the family and the device plays it at once; Cancel
// puts the piano back, and Ctrl+S leaves the file as it was.
// An MP3 file opened from the command line: lame makes two seconds of A4
// and mutagen's mid3v2 tags it (title "Café", composer, comment, lyrics
// "la la"); the song opens as a score of its two tracks, Space plays them
// on the sound device, and the score saved under File > Save As...
// (Ctrl+Shift+S) keeps the tag's title, the comment and the lyrics on its
// page.
#include "ExportAudioProgrammeTestSupport.h"

#include "ArithmetiqueMesures.h"
#include "BREPOBJ.h"
#include "BreDocument.h"
#include "BreDocumentNatif.h"
#include "ConfigMateriel.h"
#include "LectureTestSupport.h"
#include "ModeleTestSupport.h"
#include "MetriquesPortee.h"
#include "ObjetsPage.h"
#include "Portees.h"
#include "SINSTRUM.h"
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

// The harmonic profile of a stretch of the device's signal: the strength
// of the first eight harmonics of A4, summed over its frames of 4096
// samples that sound (a program slowed down by a loaded machine may leave
// gaps), each against the sum of all eight.
std::vector<double> Harmoniques(const std::vector<double> &s, size_t debut, size_t n)
{
    const size_t trame = 4096;
    std::vector<double> h(8, 0.0);
    for (size_t t = debut; t + trame <= debut + n && t + trame <= s.size(); t += trame) {
        double energie = 0;
        for (size_t i = 0; i < trame; i++)
            energie += s[t + i] * s[t + i];
        if (sqrt(energie / trame) < 0.002)
            continue;
        for (int k = 1; k <= 8; k++) {
            const double c = 2 * cos(2 * M_PI * 440.0 * k / 44100.0);
            double s1 = 0, s2 = 0;
            for (size_t i = 0; i < trame; i++) {
                const double w = 0.5 - 0.5 * cos(2 * M_PI * (double)i / (double)(trame - 1));
                const double s0 = s[t + i] * w + c * s1 - s2;
                s2 = s1;
                s1 = s0;
            }
            h[k - 1] += sqrt(std::max(0.0, s1 * s1 + s2 * s2 - c * s1 * s2));
        }
    }
    double total = 0;
    for (double v : h)
        total += v;
    for (double &v : h)
        v = total > 0 ? v / total : 0;
    return h;
}

double Ecart(const std::vector<double> &a, const std::vector<double> &b)
{
    double d = 0;
    for (size_t k = 0; k < a.size() && k < b.size(); k++)
        d += std::fabs(a[k] - b[k]);
    return d;
}

// The program on a one-staff piano score of A4 eighths, its sound on the
// device that plays at the real rate into a file.
class InstrumentLive : public ProgrammeSurPartition {
protected:
    void SetUp() override
    {
        ProgrammeSurPartition::SetUp();
        brut_ = home_ + "/heard.raw";
        ASSERT_TRUE(EcritFichier(home_ + "/.asoundrc", kAsoundrcMuet + PeripheriqueBrevtest(bin_, brut_)));
        ASSERT_TRUE(SetNomSortiePCM("brevtest"));
        ASSERT_TRUE(SauveConfigMateriel());
        SDoc *doc = AlloueDocument();
        ASSERT_NE(doc, nullptr);
        bool ok = NouvellePartition(doc) != nullptr;
        PorteeHdl portee = ok ? CreePortee(doc->partitionCourante, 0, 1, 1) : nullptr;
        ok = portee != nullptr;
        if (ok) {
            AppliqueHauteurParDefautPortee(portee);
            (*portee)->indexInstrument = CreeInstrument(doc->partitionCourante, 0, "piano", kSortieZels);
            std::vector<ElementTest> notes(128, ElementTest{69, kTicksNoire / 2, 0});
            AjouteNotes(portee, notes);
        }
        ok = ok && SauveDocumentNatifChemin(doc, fichier_.c_str(), kVersionFormatPlusRecente, false);
        LibereDocumentNatif(doc);
        ASSERT_TRUE(ok);
    }
    // The device's signal after the first `octets` bytes it received.
    std::vector<double> Entendu(size_t octets)
    {
        const std::string tout = LitFichier(brut_);
        return SignalStereo16(tout.substr(std::min(octets, tout.size())));
    }
    // Waits until the device has received `octets` bytes (20 s at most).
    size_t AttendOctets(size_t octets)
    {
        size_t n = 0;
        for (int essai = 0; essai < 200 && (n = LitFichier(brut_).size()) < octets; essai++)
            usleep(100000);
        return n;
    }
    // Waits until the dialog shows (or is gone) over the desktop below the
    // score window, as shot in `fond` before it opened (12 s at most).
    bool AttendDialogue(const ScreenImage &fond, bool montre)
    {
        for (int k = 0; k < 80; k++, usleep(150000)) {
            ScreenImage i;
            if (!CaptureWindow(fenetre_, i) || i.width != fond.width || i.height != fond.height)
                continue;
            int n = 0, total = 0;
            for (int y = 300; y < 560 && y < i.height; y += 2)
                for (int x = 300; x < 800 && x < i.width; x += 2, total++)
                    n += memcmp(i.At(x, y), fond.At(x, y), 3) != 0 ? 1 : 0;
            if (montre ? n > total / 2 : n < total / 20) {
                // The modal dialog's program rests; once it is gone the
                // score plays on and the program does not.
                if (montre)
                    Repos(0, 200);
                return true;
            }
        }
        return false;
    }
    // How many pixels of the rows y0..y1 and columns x0..x0 + 120 differ
    // between the window now and `avant` (-1 when it cannot be read).
    int PixelsChanges(const ScreenImage &avant, int x0, int y0, int y1)
    {
        ScreenImage i;
        if (!CaptureWindow(fenetre_, i) || i.width != avant.width || i.height != avant.height)
            return -1;
        int n = 0;
        for (int y = std::max(0, y0); y <= y1 && y < i.height; y++)
            for (int x = std::max(0, x0); x < x0 + 120 && x < i.width; x++)
                n += memcmp(i.At(x, y), avant.At(x, y), 3) != 0 ? 1 : 0;
        return n;
    }
    // A menu item chosen while the score plays, when the program never
    // comes to rest: each step waits for what it changes on the screen
    // (the menu drawn under its title, then the item lit under the mouse).
    void MenuEnJouant(int titre, int item)
    {
        ScreenImage barreSeule;
        ASSERT_TRUE(CaptureWindow(fenetre_, barreSeule));
        const int barre = BarBottom(barreSeule);
        const std::vector<std::pair<int, int>> titres = Titles(barreSeule, barre);
        ASSERT_GT((int)titres.size(), titre);
        const std::string w = std::to_string(fenetre_);
        const int x = (titres[titre].first + titres[titre].second) / 2, y = 28 + (item - 1) * 16;
        RunXdotool({"mousemove", "--window", w, std::to_string(x), std::to_string(barre / 2), "click", "1"});
        bool ouvert = false;
        for (int k = 0; k < 100 && !ouvert; k++, usleep(50000))
            ouvert = PixelsChanges(barreSeule, x - 20, barre + 2, y + 8) > 200;
        ASSERT_TRUE(ouvert) << "the menu opens under its title";
        ScreenImage menu;
        ASSERT_TRUE(CaptureWindow(fenetre_, menu));
        RunXdotool({"mousemove", "--window", w, std::to_string(x + 20), std::to_string(y)});
        bool allume = false;
        for (int k = 0; k < 100 && !allume; k++, usleep(50000))
            allume = PixelsChanges(menu, x - 20, y - 6, y + 6) > 200;
        ASSERT_TRUE(allume) << "the item lights under the mouse";
        RunXdotool({"click", "1"});
    }
    // The top row of the selection's green in the sound list's column of
    // the dialog, -1 when none shows.
    int LigneChoisie()
    {
        ScreenImage i;
        if (!CaptureWindow(fenetre_, i))
            return -1;
        const int x = 700;
        for (int y = 200; y < 480 && y < i.height && x < i.width; y++) {
            const uint8_t *p = i.At(x, y);
            if (p[1] > 200 && p[0] < 80 && p[2] < 80)
                return y;
        }
        return -1;
    }
    std::string brut_;
};

enum { kOctetsSeconde = 44100 * 4 };

TEST_F(InstrumentLive, AnArrowKeyInTheDialogChangesTheSoundWhilePlayingAndCancelLeavesTheFile)
{
    const std::string sauve = LanceEtSauveTel(3); // (the eighths hide some lines)
    ASSERT_FALSE(sauve.empty());
    Souris(300, 60);
    // (Once playing, the program does not come to rest: the device's bytes
    // tell when it plays.)
    RunXdotool({"key", "space"});
    // Two seconds and a half of the piano, its profile over its last two.
    const size_t joue = AttendOctets((size_t)(2.5 * kOctetsSeconde));
    ASSERT_GE(joue, (size_t)(2.5 * kOctetsSeconde)) << "Space plays the score";
    const std::vector<double> piano = Entendu(0);
    ASSERT_GT(Ecoute(piano).crete, 0.01) << "the piano is heard";
    const std::vector<double> avant = Harmoniques(piano, piano.size() - 2 * 44100, 2 * 44100);

    ScreenImage fond;
    ASSERT_TRUE(CaptureWindow(fenetre_, fond));
    MenuEnJouant(3, 11); // Staves > Instrument...
    ASSERT_TRUE(AttendDialogue(fond, true)) << "Staves > Instrument... opens the dialog";
    Capture("Instruments-live-1-dialog");

    // Down to the family's last sound, each step heard at once: from the
    // moment the list shows it selected (the program took the keys).
    const int ligneAvant = LigneChoisie();
    RunXdotool({"key", "--delay", "20", "Down", "Down", "Down", "Down", "Down", "Down", "Down"});
    size_t touche = 0;
    for (int k = 0; k < 400 && !touche; k++) {
        const int l = LigneChoisie();
        if (l > ligneAvant + 6 * 16)
            touche = LitFichier(brut_).size();
        else
            usleep(25000);
    }
    ASSERT_GT(touche, 0u) << "the arrow keys move to the family's last sound";
    const size_t apres = AttendOctets(touche + (size_t)(2.5 * kOctetsSeconde));
    Capture("Instruments-live-2-other-sound");
    ASSERT_GE(apres, touche + (size_t)(2.5 * kOctetsSeconde)) << "the score plays on";
    const std::vector<double> autre = Entendu(touche);
    // Half a second after the keys the device plays the other sound.
    const std::vector<double> change = Harmoniques(autre, 22050, 2 * 44100);
    const double ecart = Ecart(avant, change);
    EXPECT_GT(ecart, 0.3) << "the spectrum changed";

    // Cancel: the piano again, and nothing to save.
    RunXdotool({"key", "Escape"});
    const bool ferme = AttendDialogue(fond, false);
    Capture("Instruments-live-3-cancelled");
    ASSERT_TRUE(ferme) << "Escape is Cancel";
    const size_t annule = LitFichier(brut_).size();
    AttendOctets(annule + (size_t)(2.5 * kOctetsSeconde));
    const std::vector<double> retour = Entendu(annule);
    ASSERT_GE(retour.size(), (size_t)(2.5 * 44100));
    EXPECT_LT(Ecart(avant, Harmoniques(retour, 22050, 2 * 44100)), ecart / 2) << "the piano is heard again";
    // Space stops it: the device's file stops growing.
    RunXdotool({"key", "space"});
    size_t avantArret = 0, taille = LitFichier(brut_).size();
    for (int k = 0; k < 100 && taille != avantArret; k++, usleep(200000)) {
        avantArret = taille;
        taille = LitFichier(brut_).size();
    }
    EXPECT_EQ(Sauve(sauve), sauve) << "Ctrl+S after Cancel leaves the file byte for byte";
}

} // namespace

}  // namespace instruments_program_test
