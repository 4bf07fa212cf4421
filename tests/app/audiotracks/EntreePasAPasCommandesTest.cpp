// Step entry in a score window: key-map command codes on the octave shift
// and the note-values palette, the caret step, and notes from the MIDI
// input (a scripted sequencer) entered or running their bound command,
// with the caret moved on after "DelaiAvanceClavier" idle ticks (the
// clock is injected).
#include "EntreePasAPas.h"

#include "BREPOBJ.h"
#include "BreClavierEtat.h"
#include "BreClavierMap.h"
#include "BreDocument.h"
#include "BreEntreeAudio.h"
#include "BreEvenements.h"
#include "BrePaletteAlteration.h"
#include "BrePaletteApparence.h"
#include "BrePaletteClef.h"
#include "BrePaletteOttava.h"
#include "BreGrilleCouleurs.h"
#include "BrePaletteDuree.h"
#include "BrePaletteEdite.h"
#include "BrePaletteSilence.h"
#include "BrePaletteTablature.h"
#include "ConfigMateriel.h"
#include "BreTouches.h"
#include "Memory.h"
#include "OuvreSauveTestSupport.h"
#include "FenetresDocumentTestSupport.h"
#include "Preferences.h"
#include "Resources.h"
#include "SeqMidiScripteTestSupport.h"
#include "TempsElements.h"
#include "WinterSysTimer.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

namespace entree_pas_a_pas_commandes_test {

namespace {

std::atomic<uint64_t> gMs{1000000};
uint64_t Horloge() { return gMs.load(); }

class PasAPas : public AvecDocuments {
  protected:
    SDoc *doc = nullptr;
    PartitionHdl s = nullptr;
    PorteeHdl portee = nullptr;
    void SetUp() override
    {
        AvecDocuments::SetUp();
        OctaveClavier = 0;
        doc = DocumentFenetreTest("x");
        s = doc->partitionCourante;
        portee = (*s)->portees[0];
        (*s)->modePlage = 1;
        Caret(0);
    }
    void TearDown() override
    {
        LibereEntreePasAPas();
        seq_midi_scripte::SeqMidiScripte::Retire();
        WinterSysSetMsClock(nullptr);
        if (TableClavier)
            DisposeHandle(TableClavier);
        TableClavier = nullptr;
        NbTouchesClavier = 0;
        OctaveClavier = 0;
        AvecDocuments::TearDown();
    }
    void Caret(int32_t t) { (*s)->selection = LongRect{0, t, 0, t}; }
    void Carte(const std::vector<std::pair<int32_t, int16_t>> &codesNotes)
    {
        TableClavier = NewHandleClear((int32_t)(codesNotes.size() * sizeof(LiaisonClavier)));
        ASSERT_NE(TableClavier, nullptr);
        auto *l = reinterpret_cast<LiaisonClavier *>(*TableClavier);
        for (size_t i = 0; i < codesNotes.size(); i++) {
            l[i].action = codesNotes[i].first;
            l[i].cle = -1;
            l[i].noteMidi = codesNotes[i].second;
        }
        NbTouchesClavier = (int16_t)codesNotes.size();
    }
    // The staff's elements (pitch, duration) in order; the pitches of the
    // elements not in an earlier list.
    std::vector<std::pair<int, uint32_t>> Elements() const
    {
        std::vector<std::pair<int, uint32_t>> v;
        const EltPortee *e = (const EltPortee *)*(*portee)->elements;
        for (int32_t i = 0; i < (*portee)->nbElements; i++)
            v.push_back({e[i].hauteur, e[i].duree});
        return v;
    }
    int32_t IndexNouveau(const std::vector<std::pair<int, uint32_t>> &avant) const
    {
        const auto apres = Elements();
        for (size_t i = 0; i < apres.size(); i++)
            if (i >= avant.size() || apres[i] != avant[i])
                return (int32_t)i;
        return -1;
    }
    std::vector<int> Nouvelles(const std::vector<std::pair<int, uint32_t>> &avant) const
    {
        std::vector<int> n(128, 0), h;
        for (const auto &e : avant)
            if (e.first >= 0)
                n[(size_t)e.first]--;
        for (const auto &e : Elements())
            if (e.first >= 0)
                n[(size_t)e.first]++;
        for (int i = 0; i < 128; i++)
            for (int k = 0; k < n[(size_t)i]; k++)
                h.push_back(i);
        return h;
    }
};

} // namespace

TEST_F(PasAPas, NoteCodesTakeTheOctaveShiftAndTheCommandsSetIt)
{
    const auto avant = Elements();
    OctaveClavier = 2;
    EXPECT_EQ(ExecuteCommandeClavier(doc, 60, 0, 0), 1);
    EXPECT_EQ(Nouvelles(avant), std::vector<int>{84});
    for (int i = 0; i < 7; i++)
        EXPECT_EQ(ExecuteCommandeClavier(doc, -962, 0, 0), 0);
    EXPECT_EQ(OctaveClavier, -3);
    ExecuteCommandeClavier(doc, -963, 0, 0);
    EXPECT_EQ(OctaveClavier, -2);
    // Out of the MIDI range: nothing.
    EXPECT_EQ(ExecuteCommandeClavier(doc, 10, 0, 0), 0);
    EXPECT_EQ(Nouvelles(avant).size(), 1u);
    // Codes that are neither a note nor a command do nothing.
    EXPECT_EQ(ExecuteCommandeClavier(doc, -1001, 0, 0), 0);
    EXPECT_EQ(ExecuteCommandeClavier(doc, -745, 0, 0), 0);
}

TEST_F(PasAPas, DurationCommands)
{
    const int32_t durees[] = {161280, 80640, 40320, 20160, 10080, 5040, 2520};
    for (int32_t c = -957; c <= -951; c++) {
        ExecuteCommandeClavier(doc, c, 0, 0);
        EXPECT_EQ(GetDureeChoisie(), durees[c + 957]) << c;
    }
    ExecuteCommandeClavier(doc, -958, 0, 0);
    EXPECT_EQ(GetDureeChoisie(), 2520) << "the shortest value stays";
    ExecuteCommandeClavier(doc, -957, 0, 0);
    ExecuteCommandeClavier(doc, -959, 0, 0);
    ExecuteCommandeClavier(doc, -959, 0, 0);
    EXPECT_EQ(GetDureeChoisie(), 645120);
    ExecuteCommandeClavier(doc, -959, 0, 0);
    EXPECT_EQ(GetDureeChoisie(), 645120) << "the longest value stays";
    // The entered note takes the current value.
    ExecuteCommandeClavier(doc, -954, 0, 0);
    const auto avant = Elements();
    ASSERT_EQ(ExecuteCommandeClavier(doc, 62, 0, 0), 1);
    const int32_t i = IndexNouveau(avant);
    ASSERT_GE(i, 0);
    EXPECT_EQ(Elements()[(size_t)i], (std::pair<int, uint32_t>{62, 20160}));
}

TEST_F(PasAPas, TheCaretStep)
{
    // An empty staff, or no staff at all: a sixteenth.
    SDoc vide{};
    EXPECT_EQ(DeplaceCurseurTemps(&vide, 5000, 1), 15080u);
    SetDureeCourante(40320);
    const auto avant = Elements();
    ExecuteCommandeClavier(doc, 60, 0, 0);
    const int32_t i62 = IndexNouveau(avant) + 1; // the note after it
    ASSERT_GE(i62, 1);
    ASSERT_LT(i62, (*portee)->nbElements);
    const EltPortee *e = (const EltPortee *)*(*portee)->elements;
    const uint32_t t62 = GetTempsElement(portee, i62);
    const uint32_t t60 = GetTempsElement(portee, i62 - 1);
    EXPECT_EQ(DeplaceCurseurTemps(doc, t62, 1), t62 + e[i62].duree / 2) << "half the note forwards";
    EXPECT_EQ(DeplaceCurseurTemps(doc, t62, -1), t62 - e[i62 - 1].duree / 2) << "half the note before";
    EXPECT_EQ(DeplaceCurseurTemps(doc, t60 + 5, 1), t62) << "from inside a note to the next start";
}

// A MIDI note enters at the caret, which moves past it once: the idle
// ticks of "DelaiAvanceClavier" that follow add no second advance, so the
// next note played after a pause follows the first without a gap.
TEST_F(PasAPas, MidiNotesEnterOrRunTheirCommandAndTheCaretMovesOnce)
{
    using namespace seq_midi_scripte;
    SeqMidiScripte::Installe();
    WinterSysSetMsClock(Horloge);
    SetEntreeMidiActive(true);
    Prefs.DelaiAvanceClavier = 30;
    Carte({{-951, 61}}); // MIDI 61 chooses the sixty-fourth
    ReprendEntreePasAPas();
    SetDureeCourante(40320);
    const auto avant = Elements();
    gEntrees = {NoteOn(64), NoteOff(64), NoteOn(61), NoteOff(61)};
    TraiteEntreeMidiIdle();
    EXPECT_EQ(Nouvelles(avant), std::vector<int>{64}) << "the bound note entered nothing";
    EXPECT_EQ(GetDureeChoisie(), 2520);
    const int32_t i64 = IndexNouveau(avant);
    ASSERT_GE(i64, 0);
    const uint32_t fin64 = GetTempsElement(portee, i64) + 40320;
    const int32_t caret = (*s)->selection.left;
    EXPECT_EQ(caret, (int32_t)fin64 - 1) << "just past the note";
    gMs += 200;
    TraiteEntreeMidiIdle();
    gMs += 400;
    TraiteEntreeMidiIdle();
    EXPECT_EQ((*s)->selection.left, caret) << "no second advance after the delay";
    EXPECT_EQ(GetDernierTickEntree(), 0u);
    // The next note, after the pause, starts where the first ended.
    SetDureeCourante(40320);
    const auto apres = Elements();
    gEntrees = {NoteOn(67), NoteOff(67)};
    TraiteEntreeMidiIdle();
    ASSERT_EQ(Nouvelles(apres), std::vector<int>{67});
    EXPECT_EQ(GetTempsElement(portee, IndexNouveau(apres)), fin64);
}

// With the microphone chosen as the note input in the hardware settings,
// the step entry listens to the sound card: a sung A4 (a second of 440 Hz
// at 11025 Hz, unsigned 8 bits, then silence) enters one A4 at the caret.
TEST_F(PasAPas, ANoteSungIntoTheMicrophoneEntersAtTheCaret)
{
    const std::string home = getenv("HOME");
    {
        std::ofstream f(home + "/chant.raw", std::ios::binary);
        for (int i = 0; i < 11025 * 3 / 2; i++)
            f.put((char)(uint8_t)std::lround(i < 11025 ? 128 + 100 * std::sin(2 * M_PI * 440 * i / 11025.0) : 128));
    }
    std::ofstream(home + "/.asoundrc") << "pcm.digitin {\n  type file\n  slave.pcm \"null\"\n  file \"/dev/null\"\n"
                                       << "  infile \"" << home << "/chant.raw\"\n  format \"raw\"\n}\n";
    strcpy(NomsPeripheriques[kPeriphEntreePCM], "digitin");
    strcpy(NomsPeripheriquesFichier[kPeriphMidiIn], kNomEntreeMicrophone);
    ResoutNomPeripherique(kPeriphMidiIn);
    EXPECT_STREQ(NomsPeripheriques[kPeriphMidiIn], "") << "no sequencer port is opened for it";
    SetEntreeMidiActive(true);
    SetDureeCourante(40320);
    const int32_t sommeil = GetSommeilBoucle();
    ReprendEntreePasAPas();
    ASSERT_EQ(GetModeEntreeAudio(), kModeEntreeHauteur);
    EXPECT_LE(GetSommeilBoucle(), 1) << "the idle loop keeps up with the sound card";
    const auto avant = Elements();
    for (int i = 0; i < 40 && Nouvelles(avant).empty(); i++)
        TraiteEntreeMidiIdle();
    ASSERT_EQ(Nouvelles(avant), std::vector<int>{69});
    EXPECT_EQ(Elements()[(size_t)IndexNouveau(avant)].second, 40320u) << "the note-values palette's value";
    LibereEntreePasAPas();
    EXPECT_EQ(GetModeEntreeAudio(), kModeEntreeAucun) << "the sound card is let go with the input";
    EXPECT_EQ(GetSommeilBoucle(), sommeil);
}

// The palette commands: the accidental (the same one again takes it off)
// spells the next black key; notes and rests swap with their value and
// dots; the tablature position and the instruments' switches keep their
// ranges; the note-appearance choices; the notes palette's reset.
TEST_F(PasAPas, PaletteCommandsSetTheNextNotesChoices)
{
    ReinitialiseAlteration();
    struct Alteration {
        int32_t code;
        int16_t attendue;
    } const alterations[] = {{-950, kAlterationBemol},   {-950, kAlterationNaturelle}, {-949, kAlterationDiese},
                             {-948, kAlterationBecarre}, {-948, kAlterationNaturelle}, {-950, kAlterationBemol}};
    for (const Alteration &a : alterations) {
        EXPECT_EQ(ExecuteCommandeClavier(doc, a.code, 0, 0), 0);
        EXPECT_EQ(GetAlterationCode() & 7, a.attendue) << a.code;
    }
    const auto avant = Elements();
    ASSERT_EQ(ExecuteCommandeClavier(doc, 61, 0, 0), 1);
    const int32_t i = IndexNouveau(avant);
    ASSERT_GE(i, 0);
    EXPECT_EQ(((const EltPortee *)*(*portee)->elements)[i].orthographe & 7, kAlterationBemol) << "D flat, not C sharp";
    const auto blanche = Elements();
    ASSERT_EQ(ExecuteCommandeClavier(doc, 62, 0, 0), 1);
    EXPECT_NE(((const EltPortee *)*(*portee)->elements)[IndexNouveau(blanche)].orthographe & 7, kAlterationBemol)
        << "a white key keeps the key's spelling, not E double flat";

    ChoisitDureeNote(10080);
    SetPointeDuree(1);
    ExecuteCommandeClavier(doc, -947, 0, 0);
    EXPECT_EQ(GetChoixSilence(), kItemSilenceBreve + 5) << "a sixteenth rest";
    EXPECT_EQ(GetPointsSilence(), 1);
    ExecuteCommandeClavier(doc, -947, 0, 0);
    EXPECT_EQ(GetChoixSilence(), 0);
    EXPECT_EQ(GetDureeChoisie(), 10080);
    EXPECT_EQ(GetPointeDuree(), 1);
    ExecuteCommandeClavier(doc, -852, 0, 0);
    EXPECT_EQ(GetAlterationCode() & 7, kAlterationNaturelle);
    EXPECT_EQ(GetPointeDuree(), 0);
    EXPECT_FALSE(GetTupletActifDuree());

    struct Valeur {
        int32_t code;
        int32_t (*lit)();
        int32_t attendue;
    } const valeurs[] = {
        {-937, [] { return GetPosCaseTablature(); }, 7},
        {-946, [] { return GetPosCaseTablature(); }, 8},
        {-944, [] { return GetPosCaseTablature(); }, 0},
        {-945, [] { return GetPosCaseTablature(); }, 0},
        {-902, [] { return (int32_t)GetSouffletAccordeon(); }, 1},
        {-903, [] { return (int32_t)GetSouffletAccordeon(); }, 0},
        {-899, [] { return (int32_t)GetSouffleHarmonica(); }, 1},
        {-898, [] { return (int32_t)GetSouffleHarmonica(); }, 0},
        {-829, [] { return (int32_t)GetTypeTigeAspect(); }, 1},
        {-828, [] { return (int32_t)GetTypeTigeAspect(); }, 2},
        {-830, [] { return (int32_t)GetTypeTigeAspect(); }, 0},
        {-827, [] { return (int32_t)GetSensTeteAspect(); }, 1},
        {-826, [] { return (int32_t)GetSensTeteAspect(); }, 0},
        {-788, [] { return (int32_t)GetTypeCorpsAspect(); }, 13},
        {-777, [] { return (int32_t)GetTypeCorpsAspect(); }, 13},
        {-769, [] { return (int32_t)GetTypeCorpsAspect(); }, 22},
        {-765, [] { return (int32_t)GetTypeCorpsAspect(); }, 26},
    };
    for (const Valeur &v : valeurs) {
        ExecuteCommandeClavier(doc, v.code, 0, 0);
        EXPECT_EQ(v.lit(), v.attendue) << v.code;
    }
    for (int k = 0; k < 6; k++)
        ExecuteCommandeClavier(doc, -901, 0, 0);
    EXPECT_EQ(GetBoutonAccordeon(), 3) << "the accordion's buttons stop at 3";
    for (int k = 0; k < 9; k++)
        ExecuteCommandeClavier(doc, -897, 0, 0);
    EXPECT_EQ(GetOptionHarmonica(), 5) << "the harmonica's option stops at 5";
}

// The clef palette's three tools, the ottava palette's mark and the
// note-colour entries: each chooses what its palette button does, and a
// second press keeps the choice rather than toggling it off.
TEST_F(PasAPas, ClefOttavaAndColourCommandsChooseTheirPaletteButtons)
{
    struct Outil {
        int32_t code;
        Boolean cle, mesure, armure;
    } const outils[] = {{-817, 1, 0, 0}, {-817, 1, 0, 0}, {-816, 0, 1, 0}, {-815, 0, 0, 1}};
    for (const Outil &o : outils) {
        SetOutilEdite(3);
        ExecuteCommandeClavier(doc, o.code, 0, 0);
        EXPECT_EQ(GetOutil2Clef(), o.cle) << o.code;
        EXPECT_EQ(GetOutil4Clef(), o.mesure) << o.code;
        EXPECT_EQ(GetOutil3Clef(), o.armure) << o.code;
        EXPECT_EQ(GetOutilEdite(), 1) << o.code;
    }
    ReinitialiseClef();

    ReinitialisePaletteOttava();
    for (int k = 0; k < 2; k++) {
        ExecuteCommandeClavier(doc, -818, 0, 0);
        EXPECT_EQ(GetOttavaCourante(), 22) << "press " << k + 1;
    }
    ReinitialisePaletteOttava();

    const char *bin = getenv("BREVANO_BINARY_DIR");
    const int16_t ressources = OpenResFile((std::string(bin ? bin : ".") + "/Rsrc/Tivane.rsr").c_str());
    ASSERT_GT(ressources, 0);
    ChargeTableCouleursPalette();
    CloseResFile(ressources);
    int16_t nombre = 0;
    const int16_t *table = GetTableCouleursPalette(&nombre);
    ASSERT_TRUE(table);
    ASSERT_GE(nombre, 3);
    SetCouleurAspect(0);
    ExecuteCommandeClavier(doc, -764, 0, 0);
    EXPECT_EQ(GetCouleurAspect(), table[0]);
    ExecuteCommandeClavier(doc, -762, 0, 0);
    EXPECT_EQ(GetCouleurAspect(), table[2]);
    if (nombre < 19) {
        ExecuteCommandeClavier(doc, -746, 0, 0);
        EXPECT_EQ(GetCouleurAspect(), table[2]) << "an entry past the table's end changes nothing";
    }
    SetCouleurAspect(0);
}

// The zoom commands: four fixed staff sizes, and the zoom tool's step in
// and out around the window's centre.
TEST_F(PasAPas, ZoomCommands)
{
    struct Cas {
        int32_t code;
        int attendue;
    } const cas[] = {{-931, 288}, {-930, 144}, {-929, 72}, {-928, 42}, {-927, 52}, {-927, 62}, {-926, 52}};
    for (const Cas &c : cas) {
        ExecuteCommandeClavier(doc, c.code, 0, 0);
        EXPECT_EQ((*s)->taillePortee, c.attendue) << c.code;
    }
}

}  // namespace entree_pas_a_pas_commandes_test
