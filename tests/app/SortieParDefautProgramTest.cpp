// The whole program on a machine whose ALSA set-up names no device with a
// hint: the only file of the HOME, besides the score, is an .asoundrc that
// redefines ALSA's default as a file. Space plays the score, and the file
// hears its pitches in order; no setting was written beforehand.
#include "ArithmetiqueMesures.h"
#include "BreDocumentNatif.h"
#include "BreDocumentNatifPane.h"
#include "BreFiles.h"
#include "ChildProcess.h"
#include "LectureTestSupport.h"
#include "ProgrammeTestSupport.h"
#include "SonEntenduTestSupport.h"
#include "XvfbDisplay.h"

#include <gtest/gtest.h>

#include <string>
#include <unistd.h>
#include <vector>

namespace sortie_par_defaut_program_test {

namespace {

using namespace programme;

struct SortieParDefaut : ProgrammeSurPartition {
    std::string entendu;
    void SetUp() override
    {
        ProgrammeSurPartition::SetUp();
        if (HasFatalFailure())
            return;
        entendu = home_ + "/out.wav";
        // As a person writes it: no hint, no description.
        ASSERT_TRUE(EcritFichier(home_ + "/.asoundrc", "pcm.!default {\n  type file\n  slave.pcm \"null\"\n  file \"" +
                                                           entendu + "\"\n  format \"wav\"\n}\n"));
        DocumentLecture d(2, 1, 120);
        (*d.Portee(0))->indexInstrument = CreeInstrument(d.partition, 0, "piano", kSortieZels);
        AjouteNotes(d.Portee(0), {{60, kTicksNoire, 0}, {64, kTicksNoire, 0}, {67, kTicksNoire, 0}, {72, kTicksNoire, 0}});
        ASSERT_TRUE(SauveDocumentNatifChemin(d.doc, fichier_.c_str(), kVersionFormatPlusRecente, false));
    }
};

TEST_F(SortieParDefaut, SpacePlaysTheScoreOnTheUnhintedDefaultDevice)
{
    std::vector<int> lignes;
    ASSERT_NO_FATAL_FAILURE(LanceSurFichier(5, &lignes));
    Xdotool({"mousemove", "--window", std::to_string(fenetre_), "300", "60"});
    // The program does not rest while it plays: the device's file is read
    // at once, and again each second.
    RunXdotool({"key", "space"});
    const std::vector<double> attendues = {261.63, 329.63, 392.00, 523.25};
    std::vector<double> entendues;
    EcouteHauteurs ecoute;
    for (int essai = 0; essai < 60 && !EntenduesDansLOrdre(entendues, attendues); essai++) {
        sleep(1);
        const std::string octets = LitFichier(entendu);
        // The WAV header (44 bytes) before the frames.
        entendues = ecoute.Entendues(SignalStereo16(octets.size() > 44 ? octets.substr(44) : ""));
    }
    Capture("SortieParDefaut-playing");
    EXPECT_TRUE(EntenduesDansLOrdre(entendues, attendues))
        << "heard: " << ListeHauteurs(entendues) << "\n" << p_.Stderr();
    EXPECT_EQ(p_.Stderr().find("Can't initialise digital output"), std::string::npos) << p_.Stderr();
    EXPECT_EQ(QuitteProgramme(p_, fenetre_), 0) << p_.Stderr();
}

} // namespace

}  // namespace sortie_par_defaut_program_test
