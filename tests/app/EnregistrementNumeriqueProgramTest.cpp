// Recording audio in the whole program, driven with xdotool: DigitIn is the
// real-time test PCM fed a 1 kHz sine from a WAV made by sox; the record
// palette's record button (audio on, as a new session has it) plays a
// one-bar score and records the input meanwhile; when the bar has played,
// the score holds a new waveform staff whose samples, saved with Ctrl+S,
// are a run of the input.
#include "BreDocumentNatif.h"
#include "BreDocumentNatifPane.h"
#include "EntreeMidiProgrammeTestSupport.h"
#include "LectureTestSupport.h"
#include "PisteNumerique.h"
#include "Portees.h"
#include "TypesPortees.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <unistd.h>
#include <vector>

namespace enregistrement_numerique_program_test {

namespace {

using namespace programme;

class EnregistrementNumeriqueProgramme : public ProgrammeEntreeMidi {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(ProgrammeEntreeMidi::SetUp());
        int statut = -1;
        const std::string sortie = RunProgram({"sox", "-n", "-r", "44100", "-c", "1", "-b", "16", home_ + "/entree.wav",
                                               "synth", "20", "sine", "1000", "vol", "0.5"},
                                              &statut, 30000);
        ASSERT_EQ(statut, 0) << sortie;
        ASSERT_TRUE(EcritFichier(home_ + "/.asoundrc", std::string(kAsoundrcMuet) +
                                                           PeripheriqueBrevtest(bin_, home_ + "/sortie.raw") +
                                                           "pcm.digitin {\n  type brevtest\n  wav \"" + home_ +
                                                           "/entree.wav\"\n}\n"));
        ASSERT_TRUE(SetNomSortiePCM("brevtest"));
        snprintf(NomsPeripheriquesFichier[kPeriphEntreePCM], kLongueurNomPeripherique, "digitin");
        ASSERT_TRUE(SauveConfigMateriel());
        // One empty bar of 4/4 at 240: a second of playback.
        DocumentLecture d(1, 1, 240);
        (*d.Portee(0))->indexInstrument = CreeInstrument(d.partition, 0, "piano", kSortieZels);
        ASSERT_TRUE(SauveDocumentNatifChemin(d.doc, (dossier_ + "/un.zel").c_str(), kVersionFormatPlusRecente, false));
    }
};

} // namespace

TEST_F(EnregistrementNumeriqueProgramme, TheInputRecordedDuringTheBarBecomesATrack)
{
    ASSERT_NO_FATAL_FAILURE(LanceAvecEnregistre("un.zel"));
    // The audio option is on in a new session: the record button alone.
    ClicSansRepos(kBoutonEnregistreX, kBoutonsEnregistreY);
    bool vu = false, fini = false;
    for (int essai = 0; essai < 300 && !fini; essai++, usleep(100000)) {
        const int rouge = RougeEnregistrement(EcranFenetre(fenetre_));
        vu = vu || rouge > 40;
        fini = vu && rouge == 0;
    }
    Capture("EnregistrementNumerique-fin");
    ASSERT_TRUE(vu) << "the record button showed the recording\n" << p_.Stderr();
    ASSERT_TRUE(fini) << "the recording ended with the bar\n" << p_.Stderr();
    // The recording opens in the edit dialog; OK writes it into the track.
    Repos(0, 500);
    Capture("EnregistrementNumerique-edition");
    XdotoolPuisRepos(p_, x_, {"key", "Return"});
    Repos(0, 500);
    const std::string chemin = dossier_ + "/un.zel";
    SauveEtAttend(chemin);
    SDoc *doc = OuvreDocumentNatifChemin(chemin.c_str());
    ASSERT_NE(doc, nullptr);
    PartitionHdl partition = doc->partitionCourante;
    PorteeHdl piste = nullptr;
    for (int16_t s = 0; s < (*partition)->nbPortees && !piste; s++)
        if ((*(*partition)->portees[s])->type == kPortePisteAudio)
            piste = (*partition)->portees[s];
    ASSERT_NE(piste, nullptr) << "a waveform staff was added";
    const uint32_t n = GetLongueurFluxPiste(piste);
    // Less than the bar: the input's latency is left out at its start.
    ASSERT_GT(n, 11025u);
    std::vector<int16_t> s(n);
    ASSERT_TRUE(ReadDataNatifPisteNumerique(piste, 0, s.data(), (int32_t)n));
    const std::string wav = LitFichier(home_ + "/entree.wav");
    ASSERT_GT(wav.size(), 44u);
    std::vector<int16_t> entree((wav.size() - 44) / 2);
    memcpy(entree.data(), wav.data() + 44, entree.size() * 2);
    size_t debut = 0;
    while (debut < s.size() && s[debut] == 0)
        debut++;
    ASSERT_LT(debut + 256, s.size());
    long decalage = -1;
    for (size_t j = 0; j + 256 < entree.size() && decalage < 0; j++)
        if (memcmp(&entree[j], &s[debut], 256 * 2) == 0)
            decalage = (long)j;
    ASSERT_GE(decalage, 0) << "the track's samples are found in the input";
    size_t egaux = 0, compares = 0;
    for (size_t i = debut; i < s.size() && (size_t)decalage + i - debut < entree.size(); i++, compares++)
        egaux += s[i] == entree[(size_t)decalage + i - debut] ? 1 : 0;
    EXPECT_EQ(egaux, compares);
    EXPECT_EQ(compares, s.size() - debut);
    LibereDocumentNatif(doc);
}

}  // namespace enregistrement_numerique_program_test
