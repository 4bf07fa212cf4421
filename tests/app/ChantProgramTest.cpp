// A score with two sung staves played in the whole program, under its own X
// server and driven only by xdotool, its sound going to the test device's
// file at the device's real rate: "la la la" on three A4 quarters and a
// rest at 60 bpm is heard at 440 Hz with the rest silent, and the French
// staff "petit ami" in the next bar at its two pitches, with a person's
// preferences (the singer on, half of the song computed before playback
// starts, the rest synthesised while it plays). The second A4 dragged up
// to a B4, Space again: it is heard at its new pitch, the notes around it
// at theirs, and the staff not edited as it was, sample for sample.
#include "BREPOBJ.h"
#include "BreDocument.h"
#include "BreDocumentNatif.h"
#include "BreDossiers.h"
#include "BreTexteMesure.h"
#include "CantolinLangues.h"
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

// Bar 1: "la la la" on three A4 quarters and a rest on the first staff;
// bar 2: "petit ami" on C5 and E5 halves on the second, in French.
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
    PorteeHdl portees[2] = {nullptr, nullptr};
    for (int s = 0; ok && s < 2; s++) {
        portees[s] = CreePortee(doc->partitionCourante, 0, 1, 1);
        ok = portees[s] != nullptr;
        if (ok)
            AppliqueHauteurParDefautPortee(portees[s]);
    }
    if (ok) {
        (*doc->partitionCourante)->tempo = 60;
        PorteeHdl la = portees[0], ami = portees[1];
        const uint32_t noire = (uint32_t)kTicksNoire, blanche = 2 * noire;
        AjouteNotes(la, {{69, noire, 0}, {69, noire, 0}, {69, noire, 0}, {-1, noire, 0}, {-1, 4 * noire, 0}});
        AjouteNotes(ami, {{-1, 4 * noire, 0}, {72, blanche, 0}, {76, blanche, 0}});
        Paroles(la, "la la la");
        // A bar of rests takes the line's beat slots: "/" starts the words
        // in the next bar, under its notes.
        Paroles(ami, "/petit ami");
        (*ami)->langueChanteur = NumeroLangueDeCodeIso("fr");
        ok = (*ami)->langueChanteur > 0 &&
             SauveDocumentNatifChemin(doc, chemin.c_str(), kVersionFormatPlusRecente, false);
    }
    if (doc)
        LibereDocumentNatif(doc);
    LibereLangues();
    // Loading the languages moved to the installation.
    return chdir(ici) == 0 && ok;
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
    // Space, then the device's sound from the song's first attack on, once
    // it holds the whole song (8 s); the device writes its file anew for
    // each play. Empty when nothing was heard within a minute.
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
            if (debut < s.size() && s.size() > debut + 8 * 44100)
                return std::vector<double>(s.begin() + (long)debut, s.begin() + (long)debut + 8 * 44100);
        }
        return {};
    }
    // The centres of the first staff's three A4 heads (the space above its
    // second line from the bottom), between its time signature and its
    // first bar line.
    static std::vector<int> TetesLa(const ScreenImage &image, const std::vector<int> &lignes)
    {
        std::vector<int> x;
        const int y = (lignes[2] + lignes[3]) / 2;
        auto Sombre = [&](int c) {
            const uint8_t *p = image.At(c, y);
            return p[0] < 100 && p[1] < 100 && p[2] < 100;
        };
        for (int c = 120, debut = -1; c < 290 && c < image.width; c++) {
            if (Sombre(c) && debut < 0)
                debut = c;
            if (!Sombre(c) && debut >= 0) {
                if (c - debut >= 6)
                    x.push_back((debut + c) / 2);
                debut = -1;
            }
        }
        return x;
    }
    std::string entendu_;
};

} // namespace

TEST_F(ChantProgramme, SpacePlaysTheLyricsAtTheirPitches)
{
    ASSERT_TRUE(EcritPartition(fichier_));
    {
        SDoc *relu = OuvreDocumentNatifChemin(fichier_.c_str());
        ASSERT_NE(relu, nullptr) << "the score written reads back";
        LibereDocumentNatif(relu);
    }
    std::vector<int> lignes;
    ASSERT_NO_FATAL_FAILURE(LanceSurFichier(5, &lignes));
    Capture("Chant-opened");
    const std::vector<int> tetes = TetesLa(EcranFenetre(fenetre_), lignes);
    ASSERT_GE(tetes.size(), 3u) << "the three A4 heads show";
    const std::vector<double> s = Joue();
    Capture("Chant-played");
    ASSERT_EQ(s.size(), 8u * 44100) << "the song was heard\n" << p_.Stderr();
    // The first note's attack starts the sound; each note's middle 500 ms.
    for (int n = 0; n < 3; n++) {
        SCOPED_TRACE(n);
        const size_t milieu = (size_t)n * 44100 + 11025;
        EXPECT_GT(Dbfs(s, milieu, 22050), -30.0);
        EXPECT_NEAR(HauteurFenetre(s, milieu, 22050, 300, 600), 440.0, 5.0);
    }
    EXPECT_LT(Dbfs(s, 3 * 44100 + 11025, 22050), -60.0) << "the rest is silent";
    // The French staff's two halves, in the second bar: each word's two
    // syllables share its note, so the 500 ms measured lie in the first,
    // from 400 ms in, once the voice has glided up from the note before as
    // a singer's legato does; within a quarter of a semitone, its vibrato
    // swinging about the note.
    const double francais[2] = {523.25, 659.26};
    for (int n = 0; n < 2; n++) {
        SCOPED_TRACE(n);
        const size_t milieu = 4 * 44100 + (size_t)n * 2 * 44100 + 44100 * 4 / 10;
        ASSERT_GT(s.size(), milieu + 22050);
        EXPECT_GT(Dbfs(s, milieu, 22050), -30.0);
        EXPECT_NEAR(HauteurFenetre(s, milieu, 22050, 400, 800), francais[n], francais[n] * 0.0145);
    }

    // Once the song has ended: with the modify tool the second A4's head
    // dragged up a step (a B4), and Space again. Only that staff is sung
    // again: the edited note at its new pitch, the other notes of the staff
    // at theirs.
    Repos(0, 500, 30000);
    ASSERT_NO_FATAL_FAILURE(BoutonPaletteEdite(2));
    const std::string w = std::to_string(fenetre_);
    const int rangee = (lignes[2] + lignes[3]) / 2, pas = (lignes[3] - lignes[2]) / 2;
    Xdotool({"mousemove", "--window", w, std::to_string(tetes[1]), std::to_string(rangee)}, 300, 20000);
    RunXdotool({"mousedown", "1"});
    usleep(300000);
    for (int k = 1; k <= 4; k++) {
        Xdotool({"mousemove", "--window", w, std::to_string(tetes[1]), std::to_string(rangee - pas * k / 4)});
        usleep(250000);
    }
    Xdotool({"mouseup", "1"}, 300, 20000);
    Souris(300, 60);
    Capture("Chant-edited");
    const std::vector<double> t = Joue();
    Capture("Chant-replayed");
    ASSERT_EQ(t.size(), 8u * 44100) << "the edited song was heard\n" << p_.Stderr();
    EXPECT_NEAR(HauteurFenetre(t, 44100 + 11025, 22050, 300, 600), 493.88, 5.0) << "the edited note";
    // The notes before and after it at their pitch; the one before sample
    // for sample as first heard until the edited syllable's consonant moves
    // in ahead of its note (the one after glides from the new pitch).
    for (int n : {0, 2})
        EXPECT_NEAR(HauteurFenetre(t, (size_t)n * 44100 + 11025, 22050, 300, 600), 440.0, 5.0) << "note " << n;
    size_t differents = 0;
    for (size_t i = 0; i < 44100 * 8 / 10; i++)
        differents += t[i] != s[i];
    EXPECT_EQ(differents, 0u) << "the first note changed with the second";
    // The French staff, not edited, is not sung again: its bar as heard.
    differents = 0;
    for (size_t i = 44100 * 35 / 10; i < t.size(); i++)
        differents += t[i] != s[i];
    EXPECT_EQ(differents, 0u) << "the staff not edited was sung again";
}

}  // namespace chant_program_test
