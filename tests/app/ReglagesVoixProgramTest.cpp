// The voice settings of a sung staff in the whole program, under its own X
// server and driven only by xdotool: Staves > Voice Settings... on a score
// with one sung staff, the "Classical Tenor" preset chosen with the arrow
// keys, then Cancel and Ctrl+S: the file saved is the one opened, byte for
// byte. Again with OK: the staff's saved voice is the tenor preset's, field
// by field, and Space sings the staff on the test sound device.
#include "BREPOBJ.h"
#include "BreDocument.h"
#include "BreDocumentNatif.h"
#include "BreDossiers.h"
#include "BreTexteMesure.h"
#include "CantolinDialogueVoix.h"
#include "CantolinLangues.h"
#include "CantolinPresets.h"
#include "ChildProcess.h"
#include "DialogueProprietesPortee.h"
#include "FontRegistry.h"
#include "LectureTestSupport.h"
#include "MenuPanneauTestSupport.h"
#include "ParamVoix.h"
#include "Portees.h"
#include "ProgrammeTestSupport.h"
#include "SonEntenduTestSupport.h"
#include "XvfbDisplay.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <unistd.h>
#include <vector>

namespace reglages_voix_program_test {

namespace {

using namespace programme;

const size_t kTitrePortees = 3;
const size_t kLigneReglagesVoix = 7; // Staves > Voice Settings..., separators aside

// One bar of four A4 quarters sung on "la la la la" at 60 bpm.
bool EcritPartition(const std::string &chemin)
{
    const char *binaire = getenv("BREVANO_BINARY_DIR");
    char ici[4096];
    if (!binaire || !getcwd(ici, sizeof ici))
        return false;
    FixeDossierInstallation((std::string(binaire) + "/").c_str());
    ChargeLangues();
    SDoc *doc = AlloueDocument();
    bool ok = doc && NouvellePartition(doc) != nullptr;
    PorteeHdl portee = ok ? CreePortee(doc->partitionCourante, 0, 1, 1) : nullptr;
    ok = ok && portee;
    if (ok) {
        AppliqueHauteurParDefautPortee(portee);
        (*doc->partitionCourante)->tempo = 60;
        const uint32_t noire = (uint32_t)kTicksNoire;
        AjouteNotes(portee, {{69, noire, 0}, {69, noire, 0}, {69, noire, 0}, {69, noire, 0}});
        (*portee)->champVoix = 1;
        DefLigneTexte *d = &(*portee)->ligneTexte1;
        d->valeur32 = 3;
        d->hauteurRangee = 20;
        d->styleB.police = GetPoliceStandard(1);
        d->styleB.taille = 12;
        (*portee)->ligneParolesPresente = 1;
        const char *texte = "la la la la";
        RemplitLigneTextePortee(portee, 1, texte, (int32_t)strlen(texte));
        ok = SauveDocumentNatifChemin(doc, chemin.c_str(), kVersionFormatPlusRecente, false);
    }
    if (doc)
        LibereDocumentNatif(doc);
    LibereLangues();
    return chdir(ici) == 0 && ok;
}

class ReglagesVoixProgramme : public ProgrammeSurPartition {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(ProgrammeSurPartition::SetUp());
        entendu_ = home_ + "/heard.wav";
        ASSERT_TRUE(EcritFichier(home_ + "/.asoundrc", "pcm.!default {\n  type file\n  slave.pcm \"null\"\n  file \"" +
                                                           entendu_ + "\"\n  format \"wav\"\n}\n"));
    }
    void Clic(int x, int y)
    {
        const std::string w = std::to_string(fenetre_);
        Xdotool({"mousemove", "--window", w, std::to_string(x), std::to_string(y)}, 300);
        Xdotool({"click", "1"}, 100);
    }
    // Staves > Voice Settings..., then the tenor chosen with the arrow
    // keys: to the list's first row (the "Classical" folder), then down its
    // voices (Alto, Bass, Gregorian, Sopranino, Soprano, Tenor).
    void ChoisitTenor(const std::string &capture)
    {
        const ScreenImage avant = EcranFenetre(fenetre_);
        ASSERT_TRUE(ChoisitLigneMenu(fenetre_, kTitrePortees, kLigneReglagesVoix, [this](int x, int y) { Clic(x, y); }))
            << "the Staves menu did not open";
        int h = 0, v = 0;
        ASSERT_TRUE(AttendDialogueApparu(avant, 580, 420, &h, &v)) << "no voice settings\n" << p_.Stderr();
        for (int k = 0; k < 20; k++)
            Touche("Up", 20000);
        for (int k = 0; k < 6; k++)
            Touche("Down", 20000);
        Capture(capture);
    }
    std::vector<double> Joue()
    {
        unlink(entendu_.c_str());
        RunXdotool({"key", "space"});
        for (int essai = 0; essai < 60; essai++) {
            sleep(1);
            const std::string o = LitFichier(entendu_);
            const std::vector<double> s = SignalStereo16(o.size() > 44 ? o.substr(44) : "");
            size_t debut = 0;
            while (debut < s.size() && std::fabs(s[debut]) < 0.01)
                debut++;
            if (debut < s.size() && s.size() > debut + 4 * 44100)
                return std::vector<double>(s.begin() + (long)debut, s.begin() + (long)debut + 4 * 44100);
        }
        return {};
    }
    std::string entendu_;
};

} // namespace

TEST_F(ReglagesVoixProgramme, TheTenorPresetCancelledThenKeptAndSung)
{
    ASSERT_TRUE(EcritPartition(fichier_));
    const std::string ouvert = LitFichier(fichier_);
    std::vector<int> lignes;
    ASSERT_NO_FATAL_FAILURE(LanceSurFichier(5, &lignes));

    // Cancel: nothing of the score changed.
    ASSERT_NO_FATAL_FAILURE(ChoisitTenor("ReglagesVoix-annule"));
    Touche("Escape", 300000);
    EXPECT_EQ(Sauve(ouvert), ouvert) << "Cancel left the score as it was opened";

    // OK: the staff's voice is the tenor's.
    ASSERT_NO_FATAL_FAILURE(ChoisitTenor("ReglagesVoix-ok"));
    Touche("Return", 300000);
    const std::string garde = Sauve(ouvert);
    ASSERT_NE(garde, ouvert) << "OK changed the staff's voice";
    {
        const char *binaire = getenv("BREVANO_BINARY_DIR");
        FixeDossierInstallation((std::string(binaire) + "/").c_str());
        SDoc *relu = OuvreDocumentNatifChemin(fichier_.c_str());
        ASSERT_NE(relu, nullptr);
        PorteeHdl portee = (*relu->partitionCourante)->portees[0];
        ASSERT_TRUE((*portee)->reglagesVoix);
        const ParamVoix *voix = (const ParamVoix *)*(*portee)->reglagesVoix;
        ParamVoix tenor;
        ASSERT_TRUE(LitFichierParamVoix((std::string(binaire) + "/Cantolin/Voices/Classical/Tenor.prv").c_str(), &tenor));
        EXPECT_TRUE(CompareParamVoix(voix, &tenor)) << "the tenor's voice, field by field";
        EXPECT_FLOAT_EQ(voix->PitchAttaque, tenor.PitchAttaque);
        EXPECT_FLOAT_EQ(voix->timeShiftMax, tenor.timeShiftMax);
        EXPECT_EQ(voix->decalageOctave, tenor.decalageOctave);
        EXPECT_EQ(voix->decalageDemiTon, tenor.decalageDemiTon);
        LibereFragmentsParamVoix(&tenor);
        LibereDocumentNatif(relu);
    }

    // Space: the staff sings, above -30 dBFS in the middle of its notes.
    const std::vector<double> s = Joue();
    Capture("ReglagesVoix-joue");
    ASSERT_EQ(s.size(), 4u * 44100) << "the staff was heard\n" << p_.Stderr();
    for (int n = 0; n < 3; n++) {
        SCOPED_TRACE(n);
        EXPECT_GT(Dbfs(s, (size_t)n * 44100 + 11025, 22050), -30.0);
    }
}

}  // namespace reglages_voix_program_test
