// A singer's own fragment in the whole program, under its own X server and
// driven only by xdotool: on a score with one sung staff, Staves > Voice
// Settings... > "Voice Fragments..." asks for the recording set-up first
// (no pitch is known yet), which measures the room and the singer's pitch
// through the sound card's input (a `file` PCM whose infile holds
// sox-made audio); then "a" is recorded with its export on, validated, the
// dialogs closed with Close and OK, and the score saved with Ctrl+S. The
// staff's saved voice holds the fragment "a" with spectra of its own, and
// the export folder one mono 44.1 kHz 16-bit WAV file. The list shows the
// fragment and its mark, filled once validated, and Play Recording is
// heard on the output device (a `file` PCM too).
#include "BreDocument.h"
#include "BreDocumentNatif.h"
#include "BreDossiers.h"
#include "BreTexteMesure.h"
#include "CantolinLangues.h"
#include "ChildProcess.h"
#include "FontRegistry.h"
#include "LectureTestSupport.h"
#include "MenuPanneauTestSupport.h"
#include "ParamVoix.h"
#include "Portees.h"
#include "ProgrammeTestSupport.h"
#include "XvfbDisplay.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace samples_voix_program_test {

namespace {

using namespace programme;

const size_t kTitrePortees = 3;
const size_t kLigneReglagesVoix = 7; // Staves > Voice Settings..., separators aside

// One bar of four A3 quarters sung on "a a a a".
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
        const uint32_t noire = (uint32_t)kTicksNoire;
        AjouteNotes(portee, {{57, noire, 0}, {57, noire, 0}, {57, noire, 0}, {57, noire, 0}});
        (*portee)->champVoix = 1;
        DefLigneTexte *d = &(*portee)->ligneTexte1;
        d->valeur32 = 3;
        d->hauteurRangee = 20;
        d->styleB.police = GetPoliceStandard(1);
        d->styleB.taille = 12;
        (*portee)->ligneParolesPresente = 1;
        const char *texte = "a a a a";
        RemplitLigneTextePortee(portee, 1, texte, (int32_t)strlen(texte));
        ok = SauveDocumentNatifChemin(doc, chemin.c_str(), kVersionFormatPlusRecente, false);
    }
    if (doc)
        LibereDocumentNatif(doc);
    LibereLangues();
    return chdir(ici) == 0 && ok;
}

// The .wav files under `dossier`, at any depth.
void FichiersWav(const std::string &dossier, std::vector<std::string> *wav)
{
    DIR *d = opendir(dossier.c_str());
    if (!d)
        return;
    while (const dirent *e = readdir(d)) {
        const std::string nom = e->d_name;
        if (nom == "." || nom == "..")
            continue;
        const std::string chemin = dossier + "/" + nom;
        struct stat s;
        if (lstat(chemin.c_str(), &s) != 0)
            continue;
        if (S_ISDIR(s.st_mode))
            FichiersWav(chemin, wav);
        else if (nom.size() > 4 && nom.compare(nom.size() - 4, 4, ".wav") == 0)
            wav->push_back(chemin);
    }
    closedir(d);
}

// Whether the pixel is ink: the list's text and marks on its light rows.
bool Encre(const ScreenImage &image, int x, int y)
{
    const uint8_t *p = image.At(x, y);
    return p[0] < 96 && p[1] < 96 && p[2] < 96;
}

// The width from the first to the last inked column of a band of rows
// of the image, 0 without ink.
int LargeurEncree(const ScreenImage &image, int gauche, int haut, int droite, int bas)
{
    int premiere = -1, derniere = -1;
    for (int x = gauche; x < droite; x++)
        for (int y = haut; y < bas; y++)
            if (Encre(image, x, y)) {
                if (premiere < 0)
                    premiere = x;
                derniere = x;
                break;
            }
    return premiere < 0 ? 0 : derniere - premiere + 1;
}

// What the output device's file holds: its first channel's frames louder
// than 1000 from the first to the last, and the period of that sound in
// frames by the autocorrelation of its middle (0 without sound).
struct Entendu {
    int32_t duree = 0;
    int32_t periode = 0;
};

Entendu Ecoute(const std::string &fichier)
{
    const std::string octets = LitFichier(fichier);
    std::vector<int16_t> s;
    for (size_t i = 0; i + 4 <= octets.size(); i += 4) { // 16-bit stereo
        int16_t v;
        memcpy(&v, octets.data() + i, 2);
        s.push_back(v);
    }
    Entendu e;
    int32_t debut = -1, fin = -1;
    for (size_t i = 0; i < s.size(); i++)
        if (abs(s[i]) > 1000) {
            if (debut < 0)
                debut = (int32_t)i;
            fin = (int32_t)i;
        }
    if (debut < 0 || fin - debut < 8192)
        return e;
    e.duree = fin - debut;
    const int32_t milieu = (debut + fin) / 2 - 2048;
    double meilleure = 0;
    for (int32_t decalage = 100; decalage <= 400; decalage++) {
        double somme = 0;
        for (int32_t i = milieu; i < milieu + 4096; i++)
            somme += (double)s[(size_t)i] * s[(size_t)(i + decalage)];
        if (somme > meilleure) {
            meilleure = somme;
            e.periode = decalage;
        }
    }
    return e;
}

// The pixels of a rectangle of the image, row by row.
std::vector<uint8_t> Zone(const ScreenImage &image, int gauche, int haut, int droite, int bas)
{
    std::vector<uint8_t> z;
    for (int y = haut; y < bas && y < image.height; y++)
        for (int x = gauche; x < droite && x < image.width; x++)
            z.insert(z.end(), image.At(x, y), image.At(x, y) + 3);
    return z;
}

class SamplesVoixProgramme : public ProgrammeSurPartition {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(ProgrammeSurPartition::SetUp());
        // The input, one stream as a sound card gives it: the room's 2 s
        // of silence for the set-up, then the held note it asks for, sung
        // a second after the prompt (3 s of 220 Hz), then, half a second
        // into the recording, a 3 s "a" on 220 Hz with its harmonics.
        const std::string raw = home_ + "/entree.raw";
        const std::vector<std::string> format = {"-r", "44100", "-c", "1", "-b", "16", "-e", "signed-integer"};
        std::vector<std::string> silence = {"sox", "-D", "-n"}, note = silence, voyelle = silence;
        for (std::vector<std::string> *v : {&silence, &note, &voyelle})
            v->insert(v->end(), format.begin(), format.end());
        silence.insert(silence.end(), {home_ + "/1.raw", "trim", "0", "0.5"});
        note.insert(note.end(), {home_ + "/2.raw", "synth", "3", "sine", "220", "vol", "0.5"});
        voyelle.insert(voyelle.end(), {home_ + "/3.raw", "synth", "3", "sine", "220", "sine", "mix", "440", "sine",
                                       "mix", "660", "sine", "mix", "880", "vol", "0.5"});
        for (const std::vector<std::string> &v : {silence, note, voyelle}) {
            int statut = -1;
            const std::string sortie = RunProgram(v, &statut);
            ASSERT_EQ(statut, 0) << sortie;
        }
        const std::string demi = LitFichier(home_ + "/1.raw");
        ASSERT_EQ(demi.size(), 44100u);
        // Each capture opens the input afresh, and a plain infile would
        // start it over each time: a named pipe, filled before the program
        // starts and kept open here, goes on where the last capture
        // stopped. Silence follows the "a" to the pipe's capacity, for
        // whatever is read after it.
        ASSERT_EQ(mkfifo(raw.c_str(), 0600), 0);
        tube_ = open(raw.c_str(), O_RDWR | O_NONBLOCK);
        ASSERT_GE(tube_, 0);
        const int capacite = fcntl(tube_, F_SETPIPE_SZ, 1 << 20);
        ASSERT_GE(capacite, 11 * 44100 * 2) << "a pipe holding 11 s of sound";
        std::string donnees;
        for (int k = 0; k < 6; k++)
            donnees += demi;
        donnees += LitFichier(home_ + "/2.raw") + demi + LitFichier(home_ + "/3.raw");
        ASSERT_EQ(donnees.size(), 2u * 44100 * 19 / 2);
        donnees.resize((size_t)capacite & ~(size_t)1, '\0');
        ASSERT_EQ(write(tube_, donnees.data(), donnees.size()), (ssize_t)donnees.size());
        ASSERT_TRUE(EcritFichier(home_ + "/.asoundrc", "pcm.!default {\n  type file\n  slave.pcm \"null\"\n  file \"" +
                                                           home_ + "/heard.raw\"\n  infile \"" + raw +
                                                           "\"\n  format \"raw\"\n}\n"));
    }
    void TearDown() override
    {
        ProgrammeSurPartition::TearDown();
        if (tube_ >= 0)
            close(tube_);
    }
    // The content origin of a dialog of that size that appeared over
    // `avant`, the test stopping when none did.
    void Dialogue(const ScreenImage &avant, int largeur, int hauteur, int *h, int *v, const char *quoi)
    {
        ASSERT_TRUE(AttendDialogueApparu(avant, largeur, hauteur, h, v, 200)) << "no " << quoi << "\n" << p_.Stderr();
    }
    int tube_ = -1;
};

} // namespace

TEST_F(SamplesVoixProgramme, ARecordedFragmentGoesToTheSavedVoiceAndItsWavToTheExportFolder)
{
    ASSERT_TRUE(EcritPartition(fichier_));
    {
        const char *binaire = getenv("BREVANO_BINARY_DIR");
        FixeDossierInstallation((std::string(binaire) + "/").c_str());
        SDoc *avant = OuvreDocumentNatifChemin(fichier_.c_str());
        ASSERT_NE(avant, nullptr);
        PorteeHdl portee = (*avant->partitionCourante)->portees[0];
        const bool sansFragments =
            !(*portee)->reglagesVoix || !((const ParamVoix *)*(*portee)->reglagesVoix)->fragments;
        LibereDocumentNatif(avant);
        ASSERT_TRUE(sansFragments) << "the staff's voice starts with no fragment";
    }
    const std::string ouvert = LitFichier(fichier_);
    std::vector<int> lignes;
    ASSERT_NO_FATAL_FAILURE(LanceSurFichier(5, &lignes));

    // Staves > Voice Settings...
    ScreenImage ecran = EcranFenetre(fenetre_);
    ASSERT_TRUE(ChoisitLigneMenu(fenetre_, kTitrePortees, kLigneReglagesVoix, [this](int x, int y) { Clic(x, y); }))
        << "the Staves menu did not open";
    int hv = 0, vv = 0;
    ASSERT_NO_FATAL_FAILURE(Dialogue(ecran, 580, 420, &hv, &vv, "voice settings"));

    // "Voice Fragments...": no pitch is known, the set-up comes first.
    ecran = EcranFenetre(fenetre_);
    Clic(hv + 385, vv + 328);
    int hr = 0, vr = 0;
    ASSERT_NO_FATAL_FAILURE(Dialogue(ecran, 500, 190, &hr, &vr, "recording set-up"));
    Capture("SamplesVoix-reglage");

    // Start: the room's noise, its level, then the held note, each on the
    // status line in turn, until the recording dialog replaces the set-up.
    const ScreenImage avantFragments = EcranFenetre(fenetre_);
    const std::vector<uint8_t> statutVide = Zone(avantFragments, hr + 10, vr + 10, hr + 490, vr + 100);
    Clic(hr + 435, vr + 165);
    std::vector<std::vector<uint8_t>> statuts;
    int hf = 0, vf = 0;
    bool fragments = false;
    for (int essai = 0; essai < 600 && !fragments; essai++, usleep(50000)) {
        const ScreenImage image = EcranFenetre(fenetre_);
        fragments = OrigineDialogueApparu(avantFragments, image, 720, 480, &hf, &vf);
        const std::vector<uint8_t> statut = Zone(image, hr + 10, vr + 10, hr + 490, vr + 100);
        if (!fragments && statut != statutVide && (statuts.empty() || statuts.back() != statut)) {
            statuts.push_back(statut);
            Capture("SamplesVoix-statut-" + std::to_string(statuts.size()));
        }
    }
    ASSERT_TRUE(fragments) << "the set-up measured no pitch\n" << p_.Stderr();
    EXPECT_GE(statuts.size(), 3u) << "the noise, its level and the note to sing each showed";
    Repos(0, 300);
    Capture("SamplesVoix-fragments");
    // The list's first row, 20 pixels high inside the item's frame: the
    // empty mark of a fragment not yet sampled, then "a : cat".
    const int ligneHaut = vf + 11, ligneGauche = hf + 11;
    {
        const ScreenImage image = EcranFenetre(fenetre_);
        EXPECT_TRUE(Encre(image, ligneGauche + 5, ligneHaut + 10)) << "the mark's frame";
        EXPECT_FALSE(Encre(image, ligneGauche + 10, ligneHaut + 10)) << "an empty mark";
        // "a : cat" in 14 points: some 35 pixels.
        EXPECT_NEAR(LargeurEncree(image, ligneGauche + 20, ligneHaut, ligneGauche + 190, ligneHaut + 20), 35, 8)
            << "the row's name and example word";
        EXPECT_EQ(LargeurEncree(image, ligneGauche, ligneHaut + 20, ligneGauche + 190, ligneHaut + 40), 0)
            << "one fragment listed";
    }

    // "Go on to the next fragment" off, "Export the recordings" on, then
    // Record on the first row, "a".
    Clic(hf + 490, vf + 410);
    Clic(hf + 250, vf + 410);
    const std::vector<uint8_t> valideInactif = Zone(EcranFenetre(fenetre_), hf + 600, vf + 440, hf + 700, vf + 460);
    Clic(hf + 530, vf + 450);
    std::vector<std::string> wav;
    bool valide = false;
    for (int essai = 0; essai < 600 && !(valide && !wav.empty()); essai++, usleep(100000)) {
        wav.clear();
        FichiersWav(home_, &wav);
        valide = Zone(EcranFenetre(fenetre_), hf + 600, vf + 440, hf + 700, vf + 460) != valideInactif;
    }
    Capture("SamplesVoix-enregistre");
    ASSERT_TRUE(valide) << "the sung part was selected and Validate enabled\n" << p_.Stderr();
    ASSERT_EQ(wav.size(), 1u) << "one recording exported";
    EXPECT_NE(wav[0].find("/Samples Timbrelle/"), std::string::npos) << wav[0];
    EXPECT_EQ(wav[0].substr(wav[0].size() - 6), " a.wav") << wav[0];
    for (const std::pair<const char *, const char *> &c : {std::make_pair("-c", "1"), std::make_pair("-r", "44100"),
                                                           std::make_pair("-b", "16")}) {
        int statut = -1;
        const std::string sortie = RunProgram({"soxi", c.first, wav[0]}, &statut);
        EXPECT_EQ(statut, 0);
        EXPECT_EQ(sortie.substr(0, sortie.find('\n')), c.second) << "soxi " << c.first;
    }

    // Play Recording: the whole recording, the "a" of 220 Hz sung half a
    // second into it, reaches the output device, after the selection that
    // played by itself.
    const std::string entendu = home_ + "/heard.raw";
    Clic(hf + 445, vf + 350);
    Entendu ecoute;
    for (int essai = 0; essai < 200 && ecoute.duree < 44100; essai++, usleep(100000))
        ecoute = Ecoute(entendu);
    EXPECT_GE(ecoute.duree, 44100) << "more than a second of the recording heard";
    EXPECT_NEAR(ecoute.periode, 200, 2) << "heard at 220 Hz";

    // Validate: the row's mark fills; Close, OK, Ctrl+S.
    Clic(hf + 650, vf + 450);
    bool marque = false;
    for (int essai = 0; essai < 100 && !marque; essai++, usleep(50000))
        marque = Encre(EcranFenetre(fenetre_), ligneGauche + 10, ligneHaut + 10);
    EXPECT_TRUE(marque) << "the validated fragment's mark";
    ecran = EcranFenetre(fenetre_);
    Clic(hf + 280, vf + 450);
    ASSERT_TRUE(AttendChangement(fenetre_, ecran)) << "the recording dialog closed";
    Repos(0, 300);
    Capture("SamplesVoix-ferme");
    Clic(hv + 530, vv + 398);
    const std::string garde = Sauve(ouvert);
    ASSERT_NE(garde, ouvert) << "the staff's voice changed\n" << p_.Stderr();
    wav.clear();
    FichiersWav(home_, &wav);
    EXPECT_EQ(wav.size(), 1u) << "validation recorded nothing more";

    const char *binaire = getenv("BREVANO_BINARY_DIR");
    FixeDossierInstallation((std::string(binaire) + "/").c_str());
    SDoc *relu = OuvreDocumentNatifChemin(fichier_.c_str());
    ASSERT_NE(relu, nullptr);
    PorteeHdl portee = (*relu->partitionCourante)->portees[0];
    ASSERT_TRUE((*portee)->reglagesVoix);
    const ParamVoix *voix = (const ParamVoix *)*(*portee)->reglagesVoix;
    ASSERT_TRUE(voix->fragments) << "the saved voice holds fragments";
    const FragmentVoix *f = (const FragmentVoix *)*voix->fragments, *a = nullptr;
    for (int32_t i = 0; i < GetNbFragmentsListe(voix->fragments); i++)
        if (strcmp(f[i].ID, "a") == 0)
            a = &f[i];
    ASSERT_NE(a, nullptr) << "the fragment \"a\"";
    EXPECT_EQ(a->tramesFormants, 0);
    EXPECT_EQ(a->modifie, 1) << "the staff's own fragment";
    ASSERT_NE(a->spectres, nullptr);
    EXPECT_GT(a->NbSpectre, 1) << "spectra of its own, not the empty fragment's one";
    EXPECT_GT(a->TailleSpectre, 2);
    float crete = 0;
    for (int i = 0; i < a->NbSpectre * a->TailleSpectre; i++)
        crete = std::max(crete, a->spectres[i]);
    EXPECT_GT(crete, 0.0f);
    LibereDocumentNatif(relu);
}

}  // namespace samples_voix_program_test
