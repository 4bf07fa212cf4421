// The voice-fragment editor in the whole program, under its own X server
// and driven only by xdotool: on a sung staff, Staves > Voice Settings...,
// Advanced..., its last page's "Voice Fragments...", a simple click on
// another row of the fragment list choosing it, fragment "a" chosen again,
// the handle at its "F2" dragged up by 40 pixels (the formant, 0 dB high,
// grows) and its "F2" handle then 40 pixels towards the higher
// frequencies; "la-la la" typed in the test line and Test: the test
// device's file hears C4, C#4 and D4. The editor made larger by its grow
// box, its views following. OK through the three dialogs,
// Ctrl+S: the staff's saved voice holds fragment "a", marked modified, its
// F2 raised, and the installed voice file is as it was, byte for byte.
#include "BREPOBJ.h"
#include "BreDocument.h"
#include "BreDocumentNatif.h"
#include "BreDossiers.h"
#include "BreTexteMesure.h"
#include "CantolinLangues.h"
#include "CantolinVoixFichier.h"
#include "ChildProcess.h"
#include "FontRegistry.h"
#include "LectureTestSupport.h"
#include "MenuPanneauTestSupport.h"
#include "ParamVoix.h"
#include "Portees.h"
#include "ProgrammeTestSupport.h"
#include "SonEntenduTestSupport.h"
#include "XvfbDisplay.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>
#include <unistd.h>
#include <vector>

namespace editeur_fragments_program_test {

namespace {

using namespace programme;

const size_t kTitrePortees = 3;
const size_t kLigneReglagesVoix = 7; // Staves > Voice Settings..., separators aside

// The editor's items, from its content origin (left, top of each rectangle).
const int kListeGauche = 8, kListeHaut = 35, kHauteurLigne = 16;
const int kVueGauche = 172, kVueDroite = 668, kVueHaut = 47, kVueBas = 313;

// One bar of four A4 quarters sung on "la la la la".
bool EcritPartition(const std::string &chemin)
{
    SDoc *doc = AlloueDocument();
    bool ok = doc && NouvellePartition(doc) != nullptr;
    PorteeHdl portee = ok ? CreePortee(doc->partitionCourante, 0, 1, 1) : nullptr;
    ok = ok && portee;
    if (ok) {
        AppliqueHauteurParDefautPortee(portee);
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
    return ok;
}

// Fragment "a" of the installed voice as the editor lists it: its row
// (the list sorted as the editor sorts it), its F2 and its a2 in frame 0.
struct FragmentA {
    int ligne = -1;
    float F2 = 0, a2 = 0;
};

FragmentA LitFragmentA()
{
    FragmentA a;
    BaseVoix voix = {};
    if (!LitFichierVoix(&voix))
        return a;
    TrieFragments(&voix);
    const int32_t n = GetNbFragmentsVoix(&voix);
    for (int32_t i = 0; i < n; i++) {
        const FragmentVoix &f = ((const FragmentVoix *)*voix.fragments)[i];
        if (strcmp(f.ID, "a") == 0) {
            a.ligne = i;
            a.F2 = f.trames[1 * kValeursParTrame];
            a.a2 = f.trames[13 * kValeursParTrame];
            break;
        }
    }
    LibereBaseVoix(&voix);
    return a;
}

class EditeurFragmentsProgramme : public ProgrammeSurPartition {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(ProgrammeSurPartition::SetUp());
        entendu_ = home_ + "/heard.wav";
        ASSERT_TRUE(EcritFichier(home_ + "/.asoundrc", "pcm.!default {\n  type file\n  slave.pcm \"null\"\n  file \"" +
                                                           entendu_ + "\"\n  format \"wav\"\n}\n"));
    }
    // A click at (x, y) of the window; with `largeur` x `hauteur` given,
    // the dialog of that size it opens: its content origin.
    void ClicDialogue(int x, int y, int largeur, int hauteur, int *h, int *v)
    {
        const ScreenImage avant = EcranFenetre(fenetre_);
        Clic(x, y);
        ASSERT_TRUE(AttendDialogueApparu(avant, largeur, hauteur, h, v)) << p_.Stderr();
    }
    void ClicChangement(int x, int y)
    {
        const ScreenImage avant = EcranFenetre(fenetre_);
        Clic(x, y);
        EXPECT_TRUE(AttendChangement(fenetre_, avant, 20, 20)) << x << ", " << y;
    }
    // The device's sound from the first attack on, once it holds `secondes`
    // of it; empty when it did not within a minute.
    std::vector<double> Entendu(int secondes)
    {
        for (int essai = 0; essai < 300; essai++, usleep(200000)) {
            const std::string o = LitFichier(entendu_);
            const std::vector<double> s = SignalStereo16(o.size() > 44 ? o.substr(44) : "");
            size_t debut = 0;
            while (debut < s.size() && std::fabs(s[debut]) < 0.01)
                debut++;
            if (debut < s.size() && s.size() > debut + (size_t)secondes * 44100)
                return std::vector<double>(s.begin() + (long)debut, s.begin() + (long)debut + secondes * 44100);
        }
        return {};
    }
    // A press at (x, y), the pointer moved by (dx, dy) in four steps, the
    // release: each step waited for.
    void Glisse(int x, int y, int dx, int dy)
    {
        const std::string w = std::to_string(fenetre_);
        Xdotool({"mousemove", "--window", w, std::to_string(x), std::to_string(y)}, 100);
        Xdotool({"mousedown", "1"}, 100);
        for (int k = 1; k <= 4; k++)
            Xdotool({"mousemove", "--window", w, std::to_string(x + dx * k / 4), std::to_string(y + dy * k / 4)}, 100);
        Xdotool({"mouseup", "1"}, 200);
    }
    std::string entendu_;
};

} // namespace

TEST_F(EditeurFragmentsProgramme, AHandleDraggedIsSungAndKeptWithTheScore)
{
    const char *binaire = getenv("BREVANO_BINARY_DIR");
    ASSERT_TRUE(binaire);
    char ici[4096];
    ASSERT_TRUE(getcwd(ici, sizeof ici));
    FixeDossierInstallation((std::string(binaire) + "/").c_str());
    ChargeLangues();
    ASSERT_TRUE(EcritPartition(fichier_));
    const FragmentA a = LitFragmentA();
    LibereLangues();
    ASSERT_EQ(chdir(ici), 0);
    ASSERT_GE(a.ligne, 0) << "the installed voice has a fragment \"a\"";
    ASSERT_LT(a.ligne, 28) << "its row shows without scrolling";
    const std::string installe = LitFichier(std::string(binaire) + "/Cantolin/Data/VoiceFragments.ctv");
    ASSERT_FALSE(installe.empty());
    const std::string ouvert = LitFichier(fichier_);

    std::vector<int> lignes;
    ASSERT_NO_FATAL_FAILURE(LanceSurFichier(5, &lignes));

    // Staves > Voice Settings..., Advanced..., five pages on, its "Voice
    // Fragments...".
    int h = 0, v = 0;
    {
        const ScreenImage avant = EcranFenetre(fenetre_);
        ASSERT_TRUE(ChoisitLigneMenu(fenetre_, kTitrePortees, kLigneReglagesVoix, [this](int x, int y) { Clic(x, y); }))
            << "the Staves menu did not open";
        ASSERT_TRUE(AttendDialogueApparu(avant, 580, 420, &h, &v)) << "no voice settings\n" << p_.Stderr();
    }
    int ah = 0, av = 0;
    ASSERT_NO_FATAL_FAILURE(ClicDialogue(h + 222, v + 354, 580, 400, &ah, &av));
    for (int page = 0; page < 5; page++)
        ClicChangement(ah + 73, av + 378);
    Capture("EditeurFragments-avance");
    int eh = 0, ev = 0;
    ASSERT_NO_FATAL_FAILURE(ClicDialogue(ah + 110, av + 270, 760, 580, &eh, &ev));
    Capture("EditeurFragments-ouvert");

    // Fragment "a" chosen (its row clicked), its "F2" handle, midway up its
    // formant, dragged up by 40 pixels. Where the formant has no height the
    // handle lies under its amplitude's, which the press takes: the formant
    // grows 40 pixels high, its "F2" handle now 20 pixels up. That one
    // dragged 40 pixels to the right raises F2.
    // A simple click on another row first: that fragment becomes current
    // (its name shows), the list's order as it was; then "a"'s row.
    auto Ligne = [&](int ligne) { Clic(eh + kListeGauche + 40, ev + kListeHaut + kHauteurLigne * ligne + kHauteurLigne / 2); };
    auto ChampNom = [&]() {
        const ScreenImage image = EcranFenetre(fenetre_);
        std::string octets;
        for (int yy = ev + 12; yy < ev + 24 && yy < image.height; yy++)
            octets.append((const char *)image.At(eh + 272, yy), 3 * 150);
        return octets;
    };
    const std::string nomAvant = ChampNom();
    const int autre = a.ligne == 0 ? 1 : 0;
    Ligne(autre);
    EXPECT_TRUE(ChampNom() != nomAvant) << "a click on another row chose it";
    Ligne(a.ligne);
    EXPECT_TRUE(ChampNom() == nomAvant) << "a click on \"a\"'s row chose it back";
    const int yA = (int)(kVueBas - a.a2 * (float)(kVueBas - kVueHaut) / 70.0f);
    const int x = eh + (int)(kVueGauche + a.F2 * (float)(kVueDroite - kVueGauche) / 6000.0f);
    // A handle takes presses within 3 pixels; the view's bottom row is
    // the item's last but one.
    const int y = ev + std::min((yA + kVueBas) / 2, kVueBas - 2);
    const bool sousAmplitude = std::abs((yA + kVueBas) / 2 - yA) <= 3;
    const int yF2 = sousAmplitude ? ev + (yA - 40 + kVueBas) / 2 : y;
    Glisse(x, y, 0, -40);
    Glisse(x, yF2, 40, 0);
    Capture("EditeurFragments-glisse");

    // The test line emptied, "la-la la" typed, Test.
    Clic(eh + 540, ev + 538);
    Touche("End");
    Xdotool({"key", "--repeat", "300", "--delay", "5", "BackSpace"}, 200, 20000);
    Xdotool({"type", "--delay", "50", "la-la la"}, 200, 10000);
    unlink(entendu_.c_str());
    Clic(eh + 595, ev + 538);
    const std::vector<double> s = Entendu(3);
    Capture("EditeurFragments-chante");
    ASSERT_EQ(s.size(), 3u * 44100) << "the test line was heard\n" << p_.Stderr();
    const double hauteurs[3] = {261.63, 277.18, 293.66};
    for (int n = 0; n < 3; n++) {
        SCOPED_TRACE(n);
        EXPECT_NEAR(HauteurFenetre(s, (size_t)n * 44100 + 11025, 22050, 200, 400), hauteurs[n], hauteurs[n] * 0.01);
    }
    Repos(0, 500, 30000);

    // The grow box dragged 80 pixels right and 50 down: the frequency view
    // reaches past the window's former right edge and the slider bank
    // shows at its new place, both in the views' dark blue; OK follows
    // the corner, where it is clicked.
    const int dx = 80, dy = 50;
    {
        const ScreenImage avant = EcranFenetre(fenetre_);
        Glisse(eh + 752, ev + 572, dx, dy);
        ASSERT_TRUE(AttendChangement(fenetre_, avant, 2000, 20)) << "the editor grew";
        const ScreenImage apres = EcranFenetre(fenetre_);
        Capture("EditeurFragments-agrandi");
        const auto FondDesVues = [&](int x, int y) {
            const uint8_t *c = apres.At(x, y);
            return c[0] == 0 && c[1] == 0 && c[2] == 0x50;
        };
        EXPECT_TRUE(FondDesVues(eh + kVueDroite + dx - 6, ev + kVueHaut + 25)) << "the frequency view grew";
        EXPECT_TRUE(FondDesVues(eh + 675 + dx + 4, ev + kVueHaut + 150)) << "the slider bank moved";
    }

    // OK in the editor, the advanced settings and the voice settings.
    ClicChangement(eh + 721 + dx, ev + 560 + dy);
    ClicChangement(ah + 530, av + 378);
    ClicChangement(h + 530, v + 398);
    const std::string garde = Sauve(ouvert);
    ASSERT_NE(garde, ouvert) << "the edited voice made the score changed";
    Touche("ctrl+q");
    EXPECT_EQ(p_.Wait(30000), 0) << p_.Stderr();

    FixeDossierInstallation((std::string(binaire) + "/").c_str());
    SDoc *relu = OuvreDocumentNatifChemin(fichier_.c_str());
    ASSERT_NE(relu, nullptr);
    PorteeHdl portee = (*relu->partitionCourante)->portees[0];
    ASSERT_TRUE((*portee)->reglagesVoix);
    const ParamVoix *voix = (const ParamVoix *)*(*portee)->reglagesVoix;
    ASSERT_TRUE(voix->fragments);
    const int32_t n = GetNbFragmentsListe(voix->fragments);
    const FragmentVoix *fa = nullptr;
    for (int32_t i = 0; i < n; i++)
        if (strcmp(((const FragmentVoix *)*voix->fragments)[i].ID, "a") == 0)
            fa = (const FragmentVoix *)*voix->fragments + i;
    ASSERT_NE(fa, nullptr) << "the staff's voice holds fragment \"a\"";
    EXPECT_EQ(fa->modifie, 1);
    EXPECT_GT(fa->trames[1 * kValeursParTrame], a.F2 + 200) << "F2 raised by the drag";
    LibereDocumentNatif(relu);
    EXPECT_EQ(LitFichier(std::string(binaire) + "/Cantolin/Data/VoiceFragments.ctv"), installe)
        << "the installed voice is as it was";
}

}  // namespace editeur_fragments_program_test
