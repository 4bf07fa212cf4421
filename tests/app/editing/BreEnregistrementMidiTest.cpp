// MIDI recording through a scripted sequencer input: the temporary file's
// header and track length in bytes, the events read back by mido, the
// recorded notes in the saved score after the insertion dialog, an empty
// recording that asks nothing and changes nothing, and a second start that
// only stops playback. Then the record palette that starts and stops it:
// the loop given back, the stop mode that keeps the recording out of the
// score, an option changed while recording, nothing chosen to record, the
// window made when no score is open, and the options in the layout file.
#include "BreEnregistrementMidi.h"
#include "BreCaptureMidi.h"

#include "AlsaSeqMidi.h"
#include "BreAlertes.h"
#include "BreClavierEtat.h"
#include "BreDocument.h"
#include "BreFiles.h"
#include "BreHorloge.h"
#include "BrePlayKit.h"
#include "BreLectureDocument.h"
#include "ChildProcess.h"
#include "BreDialogue.h"
#include "BreDocumentNatif.h"
#include "BreEnregistrementNumerique.h"
#include "BreRapports.h"
#include "BreioMidInsertion.h"
#include "BrePaletteEnregistre.h"
#include "BrePaletteJoue.h"
#include "BrePalettes.h"
#include "ConfigMateriel.h"
#include "DialoguesApplicationTestSupport.h"
#include "KitAnglaisTestSupport.h"
#include "LectureTestSupport.h"
#include "Portees.h"
#include "Preferences.h"
#include "TempsElements.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <deque>
#include <fstream>
#include <string>
#include <vector>

namespace bre_enregistrement_midi_test {

namespace {

// The sequencer's input: a queue the test fills, each event with its queue
// tick (5 ms). Everything else succeeds and does nothing.
std::deque<std::pair<EvtSeqMidi, uint32_t>> gEntrees;

int32_t SOuvre(void **seq, const char *, Boolean)
{
    static int marque;
    *seq = &marque;
    return 0;
}
void SFerme(void *) {}
int32_t SZero(void *) { return 0; }
int32_t SNom(void *, const char *) { return 0; }
int32_t SBloc(void *, Boolean) { return 0; }
int32_t SPools(void *, int32_t, int32_t, int32_t) { return 0; }
int32_t SCreePort(void *, const char *, uint32_t, uint32_t) { return 1; }
int32_t SCreePortEntree(void *, const char *, int32_t) { return 2; }
int32_t SSupprimePort(void *, int32_t) { return 0; }
int32_t SParse(void *, const char *, int32_t *c, int32_t *p)
{
    *c = 24;
    *p = 0;
    return 0;
}
int32_t SConnecte(void *, int32_t, int32_t, int32_t) { return 0; }
int32_t SAbonnement(void *, int32_t, int32_t, int32_t, int32_t, int32_t action) { return action == 0 ? -2 : 0; }
int32_t SAlloueQueue(void *, const char *) { return 0; }
int32_t SQueue(void *, int32_t) { return 0; }
int32_t STempo(void *, int32_t, uint32_t, int32_t) { return 0; }
int64_t STick(void *, int32_t) { return 0; }
int32_t SEnvoie(void *, const EvtSeqMidi *, int32_t, int32_t, int32_t, int32_t, int64_t) { return 0; }
int32_t SLit(void *, EvtSeqMidi *e, uint32_t *tick)
{
    if (gEntrees.empty())
        return 0;
    *e = gEntrees.front().first;
    *tick = gEntrees.front().second;
    gEntrees.pop_front();
    return 1;
}
int32_t SParcourt(void *, ProcPortSeqMidi, void *) { return 0; }
const char *STexte(int32_t) { return "scripted"; }

const OperationsSeqMidi kScript = {
    SOuvre, SFerme,  SNom,    SBloc,       SPools, SZero,  SCreePort, SCreePortEntree, SSupprimePort,
    SParse, SConnecte, SConnecte, SConnecte, SConnecte, SAbonnement, SAlloueQueue, SQueue, STempo,
    SQueue, SQueue,  STick,   SZero,       SEnvoie, SZero, SLit,      SParcourt,       STexte,
};

uint32_t Be32(const std::string &o, size_t i)
{
    return (uint32_t)(uint8_t)o[i] << 24 | (uint32_t)(uint8_t)o[i + 1] << 16 | (uint32_t)(uint8_t)o[i + 2] << 8 |
           (uint8_t)o[i + 3];
}

// The 22 bytes every recording starts with: MThd, 6, format 0, one track,
// 192 ticks a quarter note, MTrk.
const uint8_t kEntete[18] = {0x4D, 0x54, 0x68, 0x64, 0, 0, 0, 6, 0, 0, 0, 1, 0x00, 0xC0, 0x4D, 0x54, 0x72, 0x6B};

// The insertion dialog, answered from the dialog loop: the recorded file's
// bytes as the dialog sees them, then the chosen button.
int gDialogues;
int16_t gBouton;
std::string gChemin, gOctets;

void Repond(DialogPtr, intptr_t)
{
    gDialogues++;
    std::ifstream in(gChemin, std::ios::binary);
    gOctets.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    SetChoixDialogueForce(gBouton, 0);
}

struct EnregistrementMidi : DialoguesApplication {
    DocumentLecture *d = nullptr;
    void SetUp() override
    {
        DialoguesApplication::SetUp();
        InitPreferences();
        d = new DocumentLecture(4, 1);
        gEntrees.clear();
        gDialogues = 0;
        gBouton = 1;
        gChemin.clear();
        gOctets.clear();
        InstalleChoixForce(Repond, 0, 0, kDialogueInsertionMidi, 0);
        InstalleOperationsSeqMidi(&kScript);
        snprintf(NomsPeripheriques[kPeriphMidiIn], kLongueurNomPeripherique, "24:0");
        SetEntreeMidiActive(true);
    }
    void TearDown() override
    {
        ArreteEnregistrementMidi();
        FermeDriverEntreeAlsa();
        InstalleOperationsSeqMidi(nullptr);
        memset(NomsPeripheriques[kPeriphMidiIn], 0, kLongueurNomPeripherique);
        InstalleChoixForce(nullptr, 0, 0, 0, 0);
        SetChoixDialogueForce(0, 0);
        delete d;
        DialoguesApplication::TearDown();
    }
    std::string Fichier() const
    {
        char chemin[1024];
        TempGetNom(GetFichierEnregistrementMidi(), chemin);
        if (FILE *f = TempGetFILE(GetFichierEnregistrementMidi()))
            fflush(f);
        std::ifstream in(chemin, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    // The notes (start, key) of a staff of the score saved and read back.
    std::vector<std::pair<uint32_t, int>> NotesSauvees(int16_t portee)
    {
        std::vector<std::pair<uint32_t, int>> notes;
        const std::string chemin = std::string(getenv("TMPDIR")) + "/enregistre.zel";
        EXPECT_TRUE(SauveDocumentNatifChemin(d->doc, chemin.c_str(), 0, false));
        SDoc *relu = OuvreDocumentNatifChemin(chemin.c_str());
        EXPECT_NE(relu, nullptr);
        if (!relu)
            return notes;
        if (portee < (*relu->partitionCourante)->nbPortees) {
            PorteeHdl p = (*relu->partitionCourante)->portees[portee];
            for (int32_t i = 0; i < (*p)->nbElements; i++) {
                const EltPortee e = ((const EltPortee *)*(*p)->elements)[i];
                if (e.hauteur >= 0)
                    notes.push_back({GetTempsElement(p, i), e.hauteur});
            }
        }
        LibereDocumentNatif(relu);
        return notes;
    }
};

} // namespace

TEST_F(EnregistrementMidi, ARecordedPhraseLandsInTheScore)
{
    DemarreEnregistrementMidi(d->doc, true, false);
    ASSERT_TRUE(CaptureMidiActive());
    char chemin[1024];
    TempGetNom(GetFichierEnregistrementMidi(), chemin);
    gChemin = chemin;
    // Four quarters at 120 a minute (100 ticks of 5 ms each): C, D, E, F.
    const int kCles[4] = {60, 62, 64, 65};
    for (int k = 0; k < 4; k++) {
        gEntrees.push_back({{0x90, 0, kCles[k], 100}, (uint32_t)(100 * k)});
        gEntrees.push_back({{0x80, 0, kCles[k], 64}, (uint32_t)(100 * k + 95)});
    }
    EXPECT_EQ(VideEntreeMidi(), 8);
    ArreteEnregistrementMidi();
    EXPECT_FALSE(CaptureMidiActive());
    ASSERT_EQ(gDialogues, 1) << "the insertion dialog asks where the recording goes";

    // The file the insertion read: the header, the length of the track at
    // 18 and eight events of three bytes after their deltas.
    const std::string &o = gOctets;
    ASSERT_GE(o.size(), 22u);
    EXPECT_EQ(memcmp(o.data(), kEntete, sizeof kEntete), 0);
    EXPECT_EQ(Be32(o, 18), o.size() - 22);
    // mido reads the file as a Standard MIDI File holding the notes.
    const std::string copie = std::string(getenv("TMPDIR")) + "/enregistrement.mid";
    std::ofstream(copie, std::ios::binary) << o;
    const char *script = "import sys, mido\n"
                         "f = mido.MidiFile(sys.argv[1])\n"
                         "print(f.type, f.ticks_per_beat, len(f.tracks))\n"
                         "print(' '.join(str(m.note) for m in f.tracks[0] if m.type == 'note_on'))\n";
    // The interpreter in the path may lack the Debian package's modules.
    int statut = -1;
    std::string sortie;
    for (const char *python : {"/usr/bin/python3", "python3"})
        if ((sortie = RunProgram({python, "-c", script, copie}, &statut)), statut == 0)
            break;
    ASSERT_EQ(statut, 0) << sortie;
    EXPECT_EQ(sortie, "0 192 1\n60 62 64 65\n");

    EXPECT_TRUE(d->doc->modifie);
    // No staff was chosen: the recording became a new staff under the
    // score's own, which kept its notes.
    ASSERT_EQ((*d->partition)->nbPortees, 2);
    EXPECT_EQ(NotesSauvees(0), (std::vector<std::pair<uint32_t, int>>{}));
    const auto notes = NotesSauvees(1);
    ASSERT_EQ(notes.size(), 4u);
    for (size_t k = 0; k < notes.size(); k++) {
        EXPECT_EQ(notes[k].second, kCles[k]);
        EXPECT_EQ(notes[k].first - notes[0].first, (uint32_t)k * 40320) << "a quarter apart";
    }
    EXPECT_LT(notes[0].first, 40320u) << "from the start of the recording";
}

TEST_F(EnregistrementMidi, AnImmediateStopLeavesAnEmptyTrackAndImportsNothing)
{
    DemarreEnregistrementMidi(d->doc, true, false);
    ASSERT_TRUE(CaptureMidiActive());
    const std::string o = Fichier();
    ASSERT_EQ(o.size(), 22u);
    EXPECT_EQ(memcmp(o.data(), kEntete, sizeof kEntete), 0);
    EXPECT_EQ(Be32(o, 18), 0u);
    ArreteEnregistrementMidi();
    EXPECT_EQ(gDialogues, 0) << "nothing to insert, nothing asked";
    EXPECT_EQ((*d->partition)->nbPortees, 1);
}

TEST_F(EnregistrementMidi, StartingWhileRecordingOnlyStopsPlayback)
{
    DemarreEnregistrementMidi(d->doc, true, false);
    ASSERT_TRUE(CaptureMidiActive());
    const int16_t fichier = GetFichierEnregistrementMidi();
    ASSERT_NE(fichier, 0);
    DemarreEnregistrementMidi(d->doc, true, false);
    EXPECT_EQ(gLecteur.partition, nullptr) << "playback stopped";
    // No second recording: the stop of playback ends the one that ran,
    // which was empty and goes nowhere.
    EXPECT_FALSE(CaptureMidiActive());
    EXPECT_EQ(gDialogues, 0);
    EXPECT_EQ((*d->partition)->nbPortees, 1);
}

TEST_F(EnregistrementMidi, WithoutAnInputDriverNothingIsRecorded)
{
    InstalleOperationsSeqMidi(nullptr);
    memset(NomsPeripheriques[kPeriphMidiIn], 0, kLongueurNomPeripherique);
    DemarreEnregistrementMidi(d->doc, true, false);
    if (CaptureMidiActive())
        GTEST_SKIP() << "this machine has a MIDI input";
    EXPECT_EQ(gLecteur.partition, nullptr) << "playback started for the recording stops again";
}

// A phrase of two quarter notes on the scripted input.
void JoueDeuxNotes()
{
    gEntrees.push_back({{0x90, 0, 60, 100}, 0});
    gEntrees.push_back({{0x80, 0, 60, 64}, 95});
    gEntrees.push_back({{0x90, 0, 67, 100}, 100});
    gEntrees.push_back({{0x80, 0, 67, 64}, 195});
}

TEST_F(EnregistrementMidi, TheRecordButtonStartsAndStopsAndGivesTheLoopBack)
{
    SetBoucleJoue(d->doc, true);
    ASSERT_TRUE(LanceEnregistrement(d->doc, false, true, false));
    ASSERT_TRUE(CaptureMidiActive());
    EXPECT_TRUE(EnregistrementActif());
    EXPECT_EQ(EtatItemPaletteEnregistre(kItemEnregistreBouton), 1);
    EXPECT_FALSE(GetBoucleJoue(d->doc)) << "a recording does not loop";
    char chemin[1024];
    TempGetNom(GetFichierEnregistrementMidi(), chemin);
    gChemin = chemin;
    JoueDeuxNotes();
    // The idle loop's playback service takes the input.
    ServiceLecture(true);
    EXPECT_EQ(GetNbEvenementsEnregistres(), 4);

    // Pressed again: playback stops, and with it the recording, which goes
    // into the score.
    ASSERT_TRUE(LanceEnregistrement(d->doc, false, true, false));
    EXPECT_FALSE(CaptureMidiActive());
    EXPECT_EQ(gLecteur.partition, nullptr);
    EXPECT_EQ(gDialogues, 1);
    EXPECT_EQ((*d->partition)->nbPortees, 2);
    EXPECT_TRUE(GetBoucleJoue(d->doc)) << "the score's loop is given back";
    EXPECT_EQ(EtatItemPaletteEnregistre(kItemEnregistreBouton), 0);
}

// However the recording stops (the record button, the transport's Stop or
// Space, the end of the score, a stop that discards it), the score's loop
// comes back, and a recording that could not start leaves it on.
TEST_F(EnregistrementMidi, TheLoopComesBackHoweverTheRecordingStops)
{
    struct Cas {
        const char *route;
        void (*arrete)(SDoc *);
    };
    const Cas cas[] = {
        {"record button", [](SDoc *doc) { LanceEnregistrement(doc, false, true, false); }},
        {"transport Stop", [](SDoc *) { StopLecture(1, 0); }},
        {"stop that discards", [](SDoc *) { StopLecture(1, 1); }},
        {"end of the score", [](SDoc *) { TermineLecture(0, 0); }},
    };
    for (const Cas &c : cas) {
        SCOPED_TRACE(c.route);
        SetBoucleJoue(d->doc, true);
        ASSERT_TRUE(LanceEnregistrement(d->doc, false, true, false));
        ASSERT_TRUE(CaptureMidiActive());
        EXPECT_FALSE(GetBoucleJoue(d->doc));
        c.arrete(d->doc);
        EXPECT_FALSE(EnregistrementActif());
        EXPECT_TRUE(GetBoucleJoue(d->doc));
        // Given back once: a later stop of plain playback leaves a loop
        // the user turned off alone.
        SetBoucleJoue(d->doc, false);
        ASSERT_TRUE(JoueDocument(d->doc));
        StopLecture(1, 0);
        EXPECT_FALSE(GetBoucleJoue(d->doc));
    }
    InstalleOperationsSeqMidi(nullptr);
    memset(NomsPeripheriques[kPeriphMidiIn], 0, kLongueurNomPeripherique);
    SetBoucleJoue(d->doc, true);
    LanceEnregistrement(d->doc, false, true, false);
    if (CaptureMidiActive())
        GTEST_SKIP() << "this machine has a MIDI input";
    EXPECT_TRUE(GetBoucleJoue(d->doc)) << "nothing was recorded, the loop stays";
}

TEST_F(EnregistrementMidi, AStopInStopModeOneKeepsTheRecordingOutOfTheScore)
{
    ASSERT_TRUE(LanceEnregistrement(d->doc, false, true, false));
    JoueDeuxNotes();
    EXPECT_EQ(VideEntreeMidi(), 4);
    StopLecture(1, 1);
    EXPECT_FALSE(CaptureMidiActive());
    EXPECT_EQ(gDialogues, 0);
    EXPECT_EQ((*d->partition)->nbPortees, 1);
    EXPECT_EQ(GetModeEnregistrement(), 0) << "the stop mode is 0 again after the stop";
}

TEST_F(EnregistrementMidi, ChangingWhatIsRecordedEndsTheRecording)
{
    SetOptionsEnregistre(true, true);
    ASSERT_TRUE(LanceEnregistrement(d->doc, false, true, false));
    ASSERT_TRUE(CaptureMidiActive());
    ClicPaletteEnregistre(nullptr, kItemEnregistreNumerique);
    EXPECT_FALSE(CaptureMidiActive());
    EXPECT_FALSE(GetOptionEnregistreNumerique());
    EXPECT_TRUE(GetOptionEnregistreMidi());
    EXPECT_EQ(EtatItemPaletteEnregistre(kItemEnregistreNumerique), 0);
    EXPECT_EQ(EtatItemPaletteEnregistre(kItemEnregistreMidi), 1);
}

std::string gAlerte;
int16_t NoteAlerte(int16_t, int16_t, const char *texte)
{
    gAlerte = texte ? texte : "";
    return 1;
}

TEST_F(EnregistrementMidi, NothingChosenToRecordWarnsAndRecordsNothing)
{
    gAlerte.clear();
    SetProcReponseAlerte(NoteAlerte);
    const Boolean avant = SetAlertesAutomatiques(true);
    EXPECT_FALSE(LanceEnregistrement(d->doc, false, false, false));
    SetAlertesAutomatiques(avant);
    SetProcReponseAlerte(nullptr);
    EXPECT_EQ(gAlerte, GetChaineApp(kAlerteAucuneSourceEnregistrement));
    EXPECT_FALSE(EnregistrementActif());
    EXPECT_EQ(gLecteur.partition, nullptr);
}

TEST_F(EnregistrementMidi, WithNoScoreOpenTheRecordingGetsANewEmptyWindow)
{
    SDoc *nouveau = PrepareDocumentEnregistrement(nullptr);
    ASSERT_NE(nouveau, nullptr);
    ASSERT_NE(nouveau, d->doc);
    PartitionHdl p = nouveau->partitionCourante;
    ASSERT_NE(p, nullptr);
    EXPECT_EQ((*p)->nbPortees, 0);
    EXPECT_EQ((*p)->nbMesures, 1);
    EXPECT_EQ((*p)->tempo, 120);
    EXPECT_TRUE(EstDocumentEnregistrement(nouveau));
    EXPECT_FALSE(EstDocumentEnregistrement(d->doc));
    // A score that is playing is the one recorded into.
    ASSERT_TRUE(JoueDocument(d->doc));
    EXPECT_EQ(PrepareDocumentEnregistrement(nullptr), d->doc);
    StopLecture(1, 0);
    FermeFenetreDocument(nouveau);
}

TEST_F(EnregistrementMidi, TheOptionsGoToTheLayoutFileAndComeBack)
{
    EnregistrePaletteEnregistre();
    EXPECT_TRUE(EstPaletteDisponible(kIdPaletteEnregistre)) << "the Windows menu cannot offer the palette";
    SetOptionsEnregistre(true, false);
    const std::string chemin = std::string(getenv("TMPDIR")) + "/disposition.cfg";
    ASSERT_TRUE(SauveDispositionPalettes(chemin.c_str()));
    std::ifstream in(chemin, std::ios::binary);
    const std::string texte((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    for (const char *ligne : {"EnregistreMidi 1 ", "EnregistreNumerique 0 ", "EnregistreClavier 0 "})
        EXPECT_NE(texte.find(ligne), std::string::npos) << ligne << " in\n" << texte;
    SetOptionsEnregistre(false, true);
    ASSERT_EQ(ChargeDispositionPalettes(chemin.c_str(), 0), 1);
    EXPECT_TRUE(GetOptionEnregistreMidi());
    EXPECT_FALSE(GetOptionEnregistreNumerique());
    EXPECT_FALSE(LitClePaletteEnregistre("EnregistreClavier")) << "written, not read back";
}

namespace {

std::vector<std::string> gRapports;
int16_t NoteRapport(const Rapport *r)
{
    gRapports.push_back(std::string(GetNomGenreRapport(r->genre)) + ": " +
                        (r->texte ? r->texte : GetChaineApp(r->id)));
    return r->reponseDefaut;
}

} // namespace

// Without a capture device: the person who asked for audio (the record
// palette's audio option, on in a new session) is told once that no audio
// is recorded, and the MIDI recording asked beside it runs; a MIDI
// recording alone says nothing of the sound card.
TEST_F(EnregistrementMidi, AnAbsentCaptureDeviceIsOneMessageOnlyWhenAudioWasAsked)
{
    ASSERT_TRUE(OuvreKitAnglaisInstalle());
    snprintf(NomsPeripheriques[kPeriphEntreePCM], kLongueurNomPeripherique, "brevabsent");
    gRapports.clear();
    PuitsRapports avant = InstallePuitsRapports(NoteRapport);
    ASSERT_TRUE(LanceEnregistrement(d->doc, true, true, false));
    const std::vector<std::string> audio = gRapports;
    EXPECT_TRUE(CaptureMidiActive()) << "the MIDI recording runs";
    EXPECT_FALSE(IsEnregistrementNumeriqueEnCours());
    LanceEnregistrement(d->doc, true, true, false);
    EXPECT_FALSE(EnregistrementActif());
    gRapports.clear();
    ASSERT_TRUE(LanceEnregistrement(d->doc, false, true, false));
    const std::vector<std::string> midi = gRapports;
    EXPECT_TRUE(CaptureMidiActive());
    LanceEnregistrement(d->doc, false, true, false);
    InstallePuitsRapports(avant);
    ASSERT_EQ(audio.size(), 1u) << ::testing::PrintToString(audio);
    EXPECT_EQ(audio[0].rfind("Avertissement: The sound card's input could not be opened, so no audio is recorded.", 0), 0u)
        << audio[0];
    EXPECT_NE(audio[0].find("brevabsent"), std::string::npos) << "the device that failed: " << audio[0];
    EXPECT_TRUE(midi.empty()) << ::testing::PrintToString(midi);
}

}  // namespace bre_enregistrement_midi_test
