// A singer's recordings through the sound card's input: DigitIn is a
// `file` PCM of the test's own ~/.asoundrc over `null` whose infile holds
// raw 16-bit audio made by sox (each capture reads it from its start). The
// set-up measures the room and the singer's pitch; a recording lasts the
// reference plus a second, is exported through the silence gate under a
// dated name, and a validation gives the fragment its spectra and moves on.
#include "BreSamplesVoix.h"

#include "AlsaEntreePCM.h"
#include "BreAlertes.h"
#include "BreDossiers.h"
#include "BreDriverSortie.h"
#include "BreEntreeAudio.h"
#include "CantolinBaseVoix.h"
#include "CantolinFragmentsLangue.h"
#include "CantolinLangues.h"
#include "CantolinTaches.h"
#include "Darray.h"
#include "LanguesChantTestSupport.h"
#include "Preferences.h"
#include "ChildProcess.h"
#include "ConfigMateriel.h"
#include "KitAnglaisTestSupport.h"
#include "Memory.h"
#include "ParamVoix.h"
#include "SCVTDGIT.h"
#include "StringResources.h"
#include "TimeManager.h"

#include <gtest/gtest.h>

#include <dirent.h>
#include <math.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

namespace bre_samples_voix_enregistrement_test {

namespace {

// HOME has to be set, and to a directory the tests may write in, because Entree replaces the
// .asoundrc there.
std::string Home() { return getenv("HOME"); }

std::vector<std::string> gStatuts;
// The status line keeps just its latest text. Copying it at each redraw builds the history that
// A() searches for messages already replaced.
void NoteStatut() { gStatuts.push_back(TexteStatut); }

// Builds the expected text from the same string resource as the program, so the tests do not
// depend on its wording. The first placeholder, taken as two characters from the percent sign, is
// replaced by valeur. A missing string gives an empty text.
std::string Statut(int16_t n, const char *valeur = nullptr)
{
    char s[kTeloIndStringUTFBytes];
    if (!GetIndStringUTF(s, kListeStatutsSamples, n))
        return "";
    std::string t = s;
    const size_t p = t.find('%');
    if (valeur && p != std::string::npos)
        t.replace(p, 2, valeur);
    return t;
}

// DigitIn reads the raw audio sox makes with these effects (44100 Hz mono
// 16-bit).
void Entree(const std::vector<std::string> &effets)
{
    const std::string raw = Home() + "/entree.raw";
    // The -D option turns dithering off, so padded silence is made of exact zeros, which the
    // silent-room check relies on. The effects have to follow the output file in sox's syntax,
    // hence the insertion at the end.
    std::vector<std::string> argv = {"sox", "-D", "-n", "-r", "44100", "-c", "1", "-b", "16", "-e", "signed-integer",
                                     "-t", "raw", raw};
    argv.insert(argv.end(), effets.begin(), effets.end());
    int status = -1;
    RunProgram(argv, &status);
    ASSERT_EQ(status, 0);
    // The stream is a temporary, closed at the end of the statement, so the configuration is fully
    // written before a capture opens the device. The PCM name here must match the one copied into
    // NomsPeripheriques.
    std::ofstream(Home() + "/.asoundrc") << "pcm.digitin {\n  type file\n  slave.pcm \"null\"\n  file \"/dev/null\"\n"
                                         << "  infile \"" << raw << "\"\n  format \"raw\"\n}\n";
    strcpy(NomsPeripheriques[kPeriphEntreePCM], "digitin");
}

struct Enregistrement : AvecKitAnglais {
    void SetUp() override
    {
        // The base fixture goes first. The status history is then emptied before the observer is
        // installed, so each test sees its own messages alone.
        AvecKitAnglais::SetUp();
        RemetAZeroRapportsErreurs();
        gStatuts.clear();
        FixeRedessinStatut(NoteStatut);
        FrequenceChanteur = 0;
    }
    void TearDown() override
    {
        // The observer is removed first so that clean-up adds no messages. A capture still in
        // sample mode is stopped before its buffer is erased, and the globals are set back to null
        // once released because they outlive the test.
        FixeRedessinStatut(nullptr);
        if (GetModeEntreeAudio() == kModeEntreeSample)
            StopGetSample(nullptr);
        EffaceSampleSaisie();
        if (SpectreBruit)
            DisposePtrMem((Ptr)SpectreBruit);
        SpectreBruit = nullptr;
        if (SampleReference)
            DisposeHandleMem(SampleReference);
        SampleReference = nullptr;
    }
    // Compares whole texts, so a message with a value in it has to be built with that same value.
    static bool A(const std::string &statut)
    {
        for (const std::string &s : gStatuts)
            if (s == statut)
                return true;
        return false;
    }
};

// --- Calibration ------------------------------------------------------------------

TEST_F(Enregistrement, CalibrationMeasuresTheRoomThenTheSungPitch)
{
    // Two seconds of silence come before four seconds of tone: calibration first listens to the
    // room, then waits for the note, and the input must offer them in that order.
    Entree({"synth", "4", "sine", "220", "pad", "2@0"});
    NiveauEntree = 80;
    ASSERT_TRUE(CalibreVoix(nullptr));
    // The level is a percentage, scaled so that 100 gives 65536. 80 gives 5242880 / 100 = 52428,
    // the integer division dropping the fraction.
    EXPECT_EQ(gConfigEntreeNumerique.Gain, 80 * 65536 / 100);
    // The level is a global, so it is put back for the tests that follow.
    NiveauEntree = 100;
    EXPECT_TRUE(A(Statut(kStatutBruit)));
    EXPECT_TRUE(A(Statut(kStatutNiveauBruit, "0"))) << gStatuts.size();
    EXPECT_TRUE(A(Statut(kStatutChanteNote, "5")));
    // The result corresponds to a period of a whole number of samples: 220 Hz has a period of
    // 200.45 samples, and 200 gives 220.5. The status line shows it as 220.
    EXPECT_FLOAT_EQ(FrequenceChanteur, 220.5f); // 44100 / 200
    EXPECT_EQ(std::string(TexteStatut), Statut(kStatutHauteurMesuree, "220"));
    // The calibration take is discarded while the noise spectrum is kept; TearDown releases that
    // one.
    EXPECT_EQ(SampleSaisie, nullptr);
    ASSERT_NE(SpectreBruit, nullptr);
    float somme = 0;
    for (int i = 0; i < 1024; i++)
        somme += SpectreBruit[i];
    EXPECT_EQ(somme, 0.0f); // a silent room
}

TEST_F(Enregistrement, AShortNoteOrNoInputKeepsTheSetUpOpenSayingWhy)
{
    // 0.9 second of tone is too little for a pitch. Calibration fails, leaves FrequenceChanteur at
    // 0 and drops the take, so no doubtful value is carried into a recording.
    Entree({"synth", "0.9", "sine", "220", "pad", "2@0"});
    EXPECT_FALSE(CalibreVoix(nullptr));
    EXPECT_EQ(GetNumeroStatut(), kStatutHauteurImpossible);
    EXPECT_EQ(FrequenceChanteur, 0.0f);
    EXPECT_EQ(SampleSaisie, nullptr);

    strcpy(NomsPeripheriques[kPeriphEntreePCM], "brevano_absent");
    // The rewritten configuration no longer defines digitin, nor the name just selected, so
    // opening the input fails. The status differs from the one for a short note, which lets the
    // singer tell the two causes apart.
    std::ofstream(Home() + "/.asoundrc") << "pcm.!default { type null }\n";
    EXPECT_FALSE(CalibreVoix(nullptr));
    EXPECT_EQ(GetNumeroStatut(), kStatutEntreeImpossible);
}

// Stands for the user answering no to the question asked when the room is too loud.
Boolean Refuse() { return false; }

TEST_F(Enregistrement, ALoudRoomAsksBeforeGoingOnAndKeepsItsNoise)
{
    Entree({"synth", "6", "whitenoise"});
    EXPECT_FALSE(CalibreVoix(Refuse));
    EXPECT_TRUE(A(Statut(kStatutBruitTropFort)));
    // The spectrum is measured before the question is put, so it remains available even though the
    // answer ended the calibration.
    ASSERT_NE(SpectreBruit, nullptr);
    EXPECT_GT(SpectreBruit[300], 0.0f);
}

TEST_F(Enregistrement, TypedPitchIsLimited)
{
    const struct {
        float tape, garde;
    } cas[] = {{30, 60}, {5000, 2000}, {100, 100}, {60, 60}, {2000, 2000}, {-1, 60}};
    // Values are held between 60 and 2000, both bounds included, and a negative entry gives 60 as
    // well.
    for (const auto &c : cas)
        EXPECT_EQ(LimiteFrequenceTapee(c.tape), c.garde) << c.tape;
}

// --- Recording ----------------------------------------------------------------------

TEST_F(Enregistrement, ARecordingLastsTheReferencePlusASecond)
{
    // Lengths are in bytes: without a reference, one second is 44100 samples of 2 bytes, or 88200.
    EXPECT_EQ(LongueurEnregistrement(nullptr), 88200);
    // 24 bytes of header come before 35280 samples, 0.8 second. The header is not counted: 70560 +
    // 88200 = 158760 bytes.
    Handle reference = NewHandleMemClear(35280 * 2 + 24, TELO_FOURCC('t', 'e', 's', 't'));
    EXPECT_EQ(LongueurEnregistrement(reference), 158760); // 1.8 s
    // One stray byte is half a sample. The length stays at 158760, which keeps it a whole number
    // of samples.
    SetHandleSize(reference, 35280 * 2 + 25);
    EXPECT_EQ(LongueurEnregistrement(reference), 158760);
    DisposeHandleMem(reference);

    Entree({"synth", "3", "sine", "220"});
    SampleReference = NewHandleMemClear(35280 * 2 + 24, TELO_FOURCC('t', 'e', 's', 't'));
    ASSERT_TRUE(EnregistreSample(nullptr));
    // 158760 bytes make 79380 samples. The input lasts 3 seconds, so the length is set by the
    // reference and not by the end of the sound.
    EXPECT_EQ(NbEchantillonsSample(SampleSaisie), 79380);
    EXPECT_EQ(LitEnteteEchantillon(SampleSaisie).longueur, 79380u);
    int16_t crete = 0;
    for (int i = 0; i < 79380; i++)
        crete = std::max(crete, EchantillonsSample(SampleSaisie)[i]);
    // A high peak shows that the tone really was captured, since a buffer of the right length
    // could also be silent.
    EXPECT_GT(crete, 20000);
    EXPECT_EQ(std::string(TexteStatut), Statut(kStatutEnregistrement));
}

TEST_F(Enregistrement, NoInputLeavesASilentRecording)
{
    strcpy(NomsPeripheriques[kPeriphEntreePCM], "brevano_absent");
    std::ofstream(Home() + "/.asoundrc") << "pcm.!default { type null }\n";
    EXPECT_FALSE(EnregistreSample(nullptr));
    // A failed capture still leaves a buffer of the normal one-second length, so later steps have
    // something to work on and turn it down for lack of sound, not for a missing recording.
    ASSERT_NE(SampleSaisie, nullptr);
    EXPECT_EQ(NbEchantillonsSample(SampleSaisie), 44100);
    // The selection then finds too little sound.
    EXPECT_FALSE(SelectionAutomatique(kFragmentProlonge));
    EXPECT_EQ(GetNumeroStatut(), kStatutPasAssezDeSon);
}

TEST_F(Enregistrement, ExportNames)
{
    // The fields run from year to second, followed by the day of the week, which does not appear
    // in the name. The year is cut to two digits, giving 260305-140709.
    const DateTimeRec date = {2026, 3, 5, 14, 7, 9, 5};
    const struct {
        const char *affichage, *nom;
    } cas[] = {
        {"a/e", "260305-140709 a_e.wav"},
        {"*.:?\\x", "260305-140709 _____x.wav"},
        {"abcdefghijklmnopqrstuvwxyz0123", "260305-140709 abcdefghijklm.wav"},
        {"", "260305-140709 .wav"},
    };
    // Characters awkward in file names, the dot included, become underscores one for one. A long
    // label is cut to 13 characters: 14 for the date and its space, 13 and 4 for the extension
    // make 31. An empty label keeps the space after the date.
    for (const auto &c : cas) {
        char nom[96];
        NomExportSample(&date, c.affichage, nom, sizeof nom);
        EXPECT_STREQ(nom, c.nom);
    }
}

TEST_F(Enregistrement, TheSilenceGateZeroesOnlyLongQuietRuns)
{
    // The cases fit a gate that works in blocks of up to 100 quiet samples and clears a block
    // longer than 90. A run of 150 loses its first 100 and keeps the other 50, 91 is cleared, and
    // 90 is left as it was.
    const struct {
        int32_t calme;
        int32_t zeros; // zeros written from the start of the run
    } cas[] = {{200, 200}, {95, 95}, {50, 0}, {150, 100}, {91, 91}, {90, 0}};
    for (const auto &c : cas) {
        // Loud samples on both sides mark the ends of the run, and values of 255 and -255 show
        // that quiet is judged on magnitude.
        std::vector<int16_t> s(10, 1000);
        for (int32_t i = 0; i < c.calme; i++)
            s.push_back((int16_t)(i % 2 ? 255 : -255));
        s.insert(s.end(), 10, -1000);
        // The output is filled with 7, a value absent from the input, so a sample the gate forgot
        // to write would be noticed.
        std::vector<int16_t> o(s.size(), 7);
        PorteSilence(s.data(), (int32_t)s.size(), o.data());
        for (size_t i = 0; i < s.size(); i++) {
            const bool zero = i >= 10 && (int32_t)i < 10 + c.zeros;
            ASSERT_EQ(o[i], zero ? 0 : s[i]) << c.calme << " at " << i;
        }
    }
    // A quiet end is found at the end of the data.
    std::vector<int16_t> fin(95, 3), o(95, 7);
    PorteSilence(fin.data(), 95, o.data());
    EXPECT_EQ(o, std::vector<int16_t>(95, 0));
}

TEST_F(Enregistrement, RecordingsAreExportedAsMonoWavFiles)
{
    // Half a second of silence comes before the tone. With no reference the recording lasts one
    // second, so it holds 22050 silent samples and then 22050 of tone.
    Entree({"synth", "1", "sine", "440", "pad", "0.5@0"});
    DefFragment d;
    memset(&d, 0, sizeof d);
    strcpy(d.Nom, "ae");
    strcpy(d.DisplayName, "a/e");
    DefinitionsEdition = &d;
    NbDefinitionsEdition = 1;
    LigneSelectionnee = 0;
    ExporteSamples = 1;
    const Boolean ok = EnregistreSample(nullptr);
    ExporteSamples = 0;
    // The edited definitions point to a local variable. They are cleared before the first ASSERT
    // after the call, because an early return would leave the global pointing to a dead stack
    // frame.
    DefinitionsEdition = nullptr;
    NbDefinitionsEdition = 0;
    ASSERT_TRUE(ok);
    EXPECT_EQ(GetNbRapportsErreurs(), 0) << GetDernierRapportErreur();
    char chemin[1024];
    ASSERT_TRUE(GetCheminDossier(kDosExport, chemin, sizeof chemin));
    const std::string dossier = std::string(chemin) + "Samples Timbrelle";
    std::vector<std::string> noms;
    // A missing folder leaves the list empty, and the size check below then reports the path.
    if (DIR *r = opendir(dossier.c_str())) {
        while (dirent *e = readdir(r))
            if (e->d_name[0] != '.')
                noms.push_back(e->d_name);
        closedir(r);
    }
    ASSERT_EQ(noms.size(), 1u) << dossier;
    // 13 characters of date and time, then 8 for " a_e.wav". The date comes from the clock, so
    // just its length is checked.
    EXPECT_EQ(noms[0].size(), 21u);
    EXPECT_EQ(noms[0].substr(13), " a_e.wav");
    const std::string f = dossier + "/" + noms[0];
    int status = -1;
    EXPECT_EQ(RunProgram({"soxi", "-c", f}, &status), "1\n");
    EXPECT_EQ(RunProgram({"soxi", "-r", f}, &status), "44100\n");
    EXPECT_EQ(RunProgram({"soxi", "-b", f}, &status), "16\n");
    EXPECT_EQ(RunProgram({"soxi", "-s", f}, &status), "44100\n");
    // The silent half second and the second after the tone are gated to 0;
    // the tone is written as recorded.
    std::ifstream in(f, std::ios::binary);
    std::vector<char> octets((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // A 44-byte WAV header, then 44100 samples of 2 bytes.
    ASSERT_EQ(octets.size(), 44u + 88200u);
    const int16_t *s = (const int16_t *)(octets.data() + 44);
    // The second half is the tone. A byte comparison with the recording in memory shows that the
    // gate left it as it was.
    EXPECT_EQ(memcmp(s + 22050, EchantillonsSample(SampleSaisie) + 22050, 22050 * 2), 0);
}

// --- Validation -----------------------------------------------------------------------

TEST_F(Enregistrement, ValidationGivesTheFragmentItsSpectraAndMovesToTheNextUnsampled)
{
    DefFragment d[3];
    const char *noms[3] = {"a", "e", "i"};
    // Definitions and fragments are matched by name and laid out in the same order. The cleared
    // handle leaves modifie at 0, meaning not yet sampled, except for "e", which is marked below.
    Handle fragments = NewHandleMemClear(3 * sizeof(FragmentVoix), TELO_FOURCC('f', 'r', 'a', 'g'));
    for (int i = 0; i < 3; i++) {
        memset(&d[i], 0, sizeof d[i]);
        strcpy(d[i].Nom, noms[i]);
        d[i].genre = kFragmentProlonge;
        d[i].TypeFragment = 2;
        d[i].Taille = 100;
        FragmentVoix *f = (FragmentVoix *)*fragments + i;
        strcpy(f->ID, noms[i]);
        f->TypeFrag = 2;
    }
    ((FragmentVoix *)*fragments)[1].modifie = 1; // "e" already sampled
    DefinitionsEdition = d;
    NbDefinitionsEdition = 3;
    FragmentsEdition = fragments;
    LigneSelectionnee = 0;
    EnchainementAuto = 1;
    FrequenceChanteur = 220;

    std::vector<int16_t> s(44100);
    for (int i = 0; i < 44100; i++)
        s[(size_t)i] = (int16_t)(8000 * sin(2 * M_PI * 220 * i / 44100.0));
    // The size is in bytes, twice the number of samples, as is the copy that follows.
    ASSERT_TRUE(NouveauSampleSaisie(44100 * 2));
    memcpy(EchantillonsSample(SampleSaisie), s.data(), 44100 * 2);
    DebutSelection = 1000;
    FinSelection = 30000;
    EXPECT_TRUE(ValideSample());
    const FragmentVoix *a = (FragmentVoix *)*fragments;
    EXPECT_EQ(a->modifie, 1);
    EXPECT_EQ(a->NbSpectre, 1);
    ASSERT_NE(a->spectres, nullptr);
    // The selection goes from row 0 to row 2, passing over "e" because it is already marked as
    // sampled.
    EXPECT_EQ(LigneSelectionnee, 2);
    EXPECT_EQ(EnchainementEnCours, 1);
    // A successful validation uses up the recording and clears the selection, so another recording
    // has to be made before validating again.
    EXPECT_EQ(SampleSaisie, nullptr);
    EXPECT_EQ(DebutSelection, -1);

    // Every other fragment sampled: the row stays and the sequence stops.
    ASSERT_TRUE(NouveauSampleSaisie(44100 * 2));
    memcpy(EchantillonsSample(SampleSaisie), s.data(), 44100 * 2);
    // False here means that no fragment is left to move on to, not that the validation failed: the
    // third fragment is still marked as sampled.
    EXPECT_FALSE(ValideSample());
    EXPECT_EQ(LigneSelectionnee, 2);
    EXPECT_EQ(EnchainementEnCours, 0);
    EXPECT_EQ(((FragmentVoix *)*fragments)[2].modifie, 1);

    // Without a recording the fault is reported.
    EffaceSampleSaisie();
    EnchainementAuto = 0;
    // Earlier reports are cleared so that the text read below can come from this call alone.
    RemetAZeroRapportsErreurs();
    EXPECT_FALSE(ValideSample());
    EXPECT_STREQ(GetDernierRapportErreur(), "ValideSample: SampleSaisie==NULL, please report error # TB1576");
    EnchainementAuto = 1;

    // The spectra are separate blocks owned by each fragment, so they are released before the
    // handle that holds the pointers to them.
    for (int i = 0; i < 3; i++)
        LibereSpectresFragment((FragmentVoix *)*fragments + i);
    DisposeHandleMem(fragments);
    FragmentsEdition = nullptr;
    DefinitionsEdition = nullptr;
    NbDefinitionsEdition = 0;
}

// --- Reference ------------------------------------------------------------------------

TEST_F(Enregistrement, TheReferenceSingsTheExampleWordWithinItsLength)
{
    ChargeLanguesInstallees();
    Prefs.CantolinActivate = 1;
    InitChantDefaut();
    TacheChant *tache = (TacheChant *)NewPtrMemClear((Size)sizeof(TacheChant), TELO_FOURCC('t', 'e', 's', 't'));
    ParamVoix voix;
    InitParamVoix(&voix);
    ASSERT_TRUE(ChargeBaseVoix(tache, &voix));
    // The word list below sings "a", so the voice must contain it; otherwise the loudness check
    // would fail for an unrelated reason.
    ASSERT_GE(IndexFragmentBase(tache, "a"), 0);

    DefFragment d;
    memset(&d, 0, sizeof d);
    strcpy(d.Nom, "a");
    d.genre = kFragmentProlonge;
    Darray_init(&d.mots, (uint16_t)sizeof(MotDefFragment), 0);
    const struct {
        const char *mot;
        int16_t duree;
    } mots[] = {{"a", 150}, {"absent", 20}, {"a", 100}};
    for (const auto &m : mots) {
        // Asking for the element at index used, one past the last, appends an entry and returns
        // its place.
        MotDefFragment *e = (MotDefFragment *)Darray_find(&d.mots, d.mots.used);
        strcpy(e->mot, m.mot);
        e->valeur = m.duree;
    }
    DefinitionsEdition = &d;
    NbDefinitionsEdition = 1;
    LigneSelectionnee = 0;
    FrequenceChanteur = 220.5f;
    ASSERT_TRUE(SynthetiseReference(&tache->fragments));
    ASSERT_NE(SampleReference, nullptr);
    // Durations are in milliseconds and a millisecond is 44 samples, or 88 bytes. The unknown word
    // still takes its 20: 150 + 20 + 100 = 270, plus the 24 bytes of header.
    EXPECT_EQ(GetTailleHandle(SampleReference), 270 * 88 + 24);
    EXPECT_EQ(LitEnteteEchantillon(SampleReference).nbBits, 16);
    const int16_t *s = EchantillonsSample(SampleReference);
    int crete = 0;
    // The first 250 of the 270 milliseconds are searched for a peak, which shows that the
    // reference holds voice and not just a block of the right size.
    for (int i = 0; i < 250 * 44; i++)
        crete = std::max(crete, abs(s[i]));
    EXPECT_GT(crete, 1000);
    // The reference sets the recording's length.
    EXPECT_EQ(LongueurEnregistrement(SampleReference), 270 * 88 + 88200);

    DefinitionsEdition = nullptr;
    NbDefinitionsEdition = 0;
    Darray_free(&d.mots);
    LibereFragmentsParamVoix(&voix);
    // The voice's contents are released before the task block that refers to them. SampleReference
    // is left for TearDown.
    LibereBaseVoix(tache);
    DisposePtrMem((Ptr)tache);
    LibereLangues();
}

} // namespace

}  // namespace bre_samples_voix_enregistrement_test
