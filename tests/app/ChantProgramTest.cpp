// A score with a sung staff played in the whole program, under its own X
// server and driven only by xdotool, its sound going to the test device's
// file: "la la la" on three A4 quarters and a rest at 60 bpm is heard at
// 440 Hz with the rest silent, with a person's preferences (the singer on,
// part of the song computed before playback starts, the rest synthesised
// while it plays).
#include "BREPOBJ.h"
#include "BreDocument.h"
#include "BreDocumentNatif.h"
#include "BreDossiers.h"
#include "BreTexteMesure.h"
#include "ChildProcess.h"
#include "FontRegistry.h"
#include "LectureTestSupport.h"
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

namespace chant_program_test {

namespace {

using namespace programme;

void Paroles(PorteeHdl portee, const char *texte)
{
    (*portee)->champVoix = 1;
    DefLigneTexte *d = &(*portee)->ligneTexte1;
    d->valeur32 = 3;
    d->hauteurRangee = 20;
    d->styleB.police = GetPoliceStandard(1);
    d->styleB.taille = 12;
    (*portee)->ligneParolesPresente = 1;
    RemplitLigneTextePortee(portee, 1, texte, (int32_t)strlen(texte));
}

// "la la la" on three A4 quarters and a rest, then a bar's rest.
bool EcritPartition(const std::string &chemin)
{
    SDoc *doc = AlloueDocument();
    bool ok = doc && NouvellePartition(doc) != nullptr;
    PorteeHdl la = ok ? CreePortee(doc->partitionCourante, 0, 1, 1) : nullptr;
    ok = la != nullptr;
    if (ok) {
        AppliqueHauteurParDefautPortee(la);
        (*doc->partitionCourante)->tempo = 60;
        const uint32_t noire = (uint32_t)kTicksNoire;
        AjouteNotes(la, {{69, noire, 0}, {69, noire, 0}, {69, noire, 0}, {-1, noire, 0}, {-1, 4 * noire, 0}});
        Paroles(la, "la la la");
        ok = SauveDocumentNatifChemin(doc, chemin.c_str(), kVersionFormatPlusRecente, false);
    }
    if (doc)
        LibereDocumentNatif(doc);
    return ok;
}

double Dbfs(const std::vector<double> &s, size_t debut, size_t n)
{
    double carre = 0;
    for (size_t i = debut; i < debut + n && i < s.size(); i++)
        carre += s[i] * s[i];
    const double rms = std::sqrt(carre / (double)n);
    return rms > 0 ? 20 * std::log10(rms) : -200;
}

class ChantProgramme : public ProgrammeSurPartition {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(ProgrammeSurPartition::SetUp());
        entendu_ = home_ + "/heard.wav";
        ASSERT_TRUE(EcritFichier(home_ + "/.asoundrc", "pcm.!default {\n  type file\n  slave.pcm \"null\"\n  file \"" +
                                                           entendu_ + "\"\n  format \"wav\"\n}\n"));
    }
    std::string entendu_;
};

} // namespace

TEST_F(ChantProgramme, SpacePlaysTheLyricsAtTheirPitches)
{
    ASSERT_TRUE(EcritPartition(fichier_));
    std::vector<int> lignes;
    ASSERT_NO_FATAL_FAILURE(LanceSurFichier(5, &lignes));
    Capture("Chant-opened");
    RunXdotool({"key", "space"});
    // The staff lasts 8 s; its first 4 s of sound are waited for.
    std::vector<double> s;
    size_t debut = 0;
    for (int essai = 0; essai < 60; essai++) {
        sleep(1);
        const std::string o = LitFichier(entendu_);
        s = SignalStereo16(o.size() > 44 ? o.substr(44) : "");
        debut = 0;
        while (debut < s.size() && std::fabs(s[debut]) < 0.01)
            debut++;
        if (debut < s.size() && s.size() > debut + 4 * 44100)
            break;
    }
    Capture("Chant-played");
    ASSERT_GT(s.size(), debut + 4 * 44100) << "the song was heard\n" << p_.Stderr();
    // The first note's attack starts the sound; each note's middle 500 ms.
    for (int n = 0; n < 3; n++) {
        SCOPED_TRACE(n);
        const size_t milieu = debut + (size_t)n * 44100 + 11025;
        EXPECT_GT(Dbfs(s, milieu, 22050), -30.0);
        EXPECT_NEAR(HauteurFenetre(s, milieu, 22050, 300, 600), 440.0, 5.0);
    }
    EXPECT_LT(Dbfs(s, debut + 3 * 44100 + 11025, 22050), -60.0) << "the rest is silent";
}

}  // namespace chant_program_test
