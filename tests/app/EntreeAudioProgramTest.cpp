// Step entry in the whole program, driven with xdotool: on a one-staff piano
// score, a click in bar 1 enters a note there (a new session's tool and
// value) and leaves the caret after it; the letter keys c, d and e enter
// C4, D4 and E4 one after the other (a new session enters letters as
// notes) and Ctrl+S writes them; Ctrl+Z takes E4 back. Then a click in bar
// 2, Settings > Hardware Settings..., the MIDI input's pop-up on the
// microphone and OK: the sound card's input (DigitIn, a file PCM over null
// whose infile holds a second of 440 Hz at 11025 Hz, unsigned 8 bits) sings
// an A4, which enters after the note clicked there.
#include "BreDocumentNatif.h"
#include "BreDocumentNatifPane.h"
#include "ConfigMateriel.h"
#include "LectureTestSupport.h"
#include "PartitionSauveeTestSupport.h"
#include "ProgrammeTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <unistd.h>
#include <vector>

namespace entree_audio_program_test {

namespace {

using namespace programme;

// The hardware dialog's content (DLOG 1046) and its MIDI input pop-up (item
// 11, 150..550 x 324..340); the pop-up opens with its current entry
// ("None") under the mouse and its rows 16 pixels apart.
const int kLargeurMateriel = 700, kHauteurMateriel = 502;
const int kEntreeMidiH = 350, kEntreeMidiV = 332, kRangeePopup = 16;
const int kRondeTicks = 161280; // a 4/4 bar

class EntreeAudioProgramme : public ProgrammeSurPartition {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(ProgrammeSurPartition::SetUp());
        // A second of A4, then silence, as the sound card's input gives it
        // at 11025 Hz in unsigned 8 bits.
        std::string chant;
        for (int i = 0; i < 11025 * 2; i++)
            chant.push_back((char)(uint8_t)std::lround(
                i < 11025 ? 128 + 100 * std::sin(2 * M_PI * 440 * i / 11025.0) : 128));
        ASSERT_TRUE(EcritFichier(home_ + "/chant.raw", chant));
        ASSERT_TRUE(EcritFichier(home_ + "/.asoundrc", std::string(kAsoundrcMuet) +
                                                           "pcm.digitin {\n  type file\n  slave.pcm \"null\"\n"
                                                           "  file \"/dev/null\"\n  infile \"" +
                                                           home_ + "/chant.raw\"\n  format \"raw\"\n}\n"));
        // The sound card is plugged in: the capture device is DigitIn.
        snprintf(NomsPeripheriquesFichier[kPeriphEntreePCM], kLongueurNomPeripherique, "digitin");
        ASSERT_TRUE(SauveConfigMateriel());
        DocumentLecture d(4, 1, 120);
        (*d.Portee(0))->indexInstrument = CreeInstrument(d.partition, 0, "piano", kSortieZels);
        ASSERT_TRUE(SauveDocumentNatifChemin(d.doc, fichier_.c_str(), kVersionFormatPlusRecente, false));
    }
    // The bar lines of the staff: columns dark over its five lines, one
    // per line drawn.
    std::vector<int> Barres(const ScreenImage &image) const
    {
        std::vector<int> barres;
        for (int c = 0; c < image.width; c++) {
            bool colonne = true;
            for (int y = lignes_[0]; y <= lignes_[4] && colonne; y++)
                colonne = Sombre(image.At(c, y));
            if (colonne && (barres.empty() || c > barres.back() + 3))
                barres.push_back(c);
        }
        return barres;
    }
    std::vector<NoteSauveePortee> Notes() { return NotesSauveesPortees(fichier_); }

    std::vector<int> lignes_;
};

} // namespace

TEST_F(EntreeAudioProgramme, KeysAndASungNoteEnterAtTheCaret)
{
    const std::string vierge = LitFichier(fichier_);
    ASSERT_NO_FATAL_FAILURE(LanceSurPartition(5, &lignes_));
    lignes_.resize(5);
    const int milieu = lignes_[2];
    const ScreenImage debut = EcranFenetre(fenetre_);
    const int x1 = XDansPremiereMesure(debut, lignes_);
    ASSERT_GT(x1, 0) << "the first bar shows";
    Clic(x1, milieu);
    Capture("EntreeAudio-caret");
    for (const char *touche : {"c", "d", "e"})
        Touche(touche);
    Capture("EntreeAudio-keys");
    const std::string avecTrois = Sauve(vierge);
    std::vector<NoteSauveePortee> notes = Notes();
    ASSERT_EQ(notes.size(), 4u) << p_.Stderr();
    EXPECT_LT(notes[0].e.debut, (uint32_t)kRondeTicks) << "the click's note is in bar 1";
    const std::vector<int> tapees = {notes[1].e.hauteur, notes[2].e.hauteur, notes[3].e.hauteur};
    EXPECT_EQ(tapees, (std::vector<int>{60, 62, 64}));
    const uint32_t valeur = notes[0].e.duree;
    for (size_t i = 1; i < notes.size(); i++)
        EXPECT_EQ(notes[i].e.debut, notes[0].e.debut + i * valeur) << "each key's note follows the last one";
    Touche("ctrl+z");
    Sauve(avecTrois);
    notes = Notes();
    ASSERT_EQ(notes.size(), 3u) << "undo takes the last note back";
    EXPECT_EQ(notes[2].e.hauteur, 62);

    // The caret in bar 2, then the microphone as the note input.
    const std::vector<int> barres = Barres(EcranFenetre(fenetre_));
    ASSERT_GE(barres.size(), 3u) << "bar lines show";
    size_t premiere = 0;
    while (premiere < barres.size() && barres[premiere] <= x1)
        premiere++;
    ASSERT_LT(premiere + 1, barres.size());
    Clic((barres[premiere] + barres[premiere + 1]) / 2, milieu);
    Capture("EntreeAudio-bar2");
    const ScreenImage avant = EcranFenetre(fenetre_);
    Menu(9, 6); // Settings > Hardware Settings...
    int h = 0, v = 0;
    ASSERT_TRUE(AttendDialogueApparu(avant, kLargeurMateriel, kHauteurMateriel, &h, &v)) << "the hardware settings";
    Capture("EntreeAudio-hardware");
    // A click on the MIDI input's choice opens its pop-up with the current
    // entry under the mouse; the microphone is the entry below.
    Clic(h + kEntreeMidiH, v + kEntreeMidiV);
    Capture("EntreeAudio-popup");
    Clic(h + kEntreeMidiH, v + kEntreeMidiV + kRangeePopup);
    Capture("EntreeAudio-microphone");
    Touche("Return");
    // The input sings its A4 once the dialog has closed.
    std::vector<NoteSauveePortee> chantees;
    std::string fichier = LitFichier(fichier_);
    for (int essai = 0; essai < 20 && chantees.size() < 5; essai++) {
        Repos(0, 500);
        fichier = Sauve(fichier);
        chantees = Notes();
    }
    Capture("EntreeAudio-sung");
    ASSERT_EQ(chantees.size(), 5u) << p_.Stderr();
    EXPECT_GE(chantees[3].e.debut, (uint32_t)kRondeTicks) << "the click's note is in bar 2";
    EXPECT_EQ(chantees[4].e.hauteur, 69) << "an A4";
    EXPECT_EQ(chantees[4].e.debut, chantees[3].e.debut + chantees[3].e.duree) << "at the caret, after the click's note";
    EXPECT_LT(chantees[4].e.debut, (uint32_t)(2 * kRondeTicks)) << "in bar 2";
    // OK kept the choice in the hardware configuration.
    ChargeConfigMateriel(true);
    EXPECT_TRUE(EstEntreeNotesMicrophone());
}

}  // namespace entree_audio_program_test
