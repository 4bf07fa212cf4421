// Digital-track processing: the range operations on 16-bit streams (exact
// values from the saturated 32-bit arithmetic), the zero-crossing search,
// the menu commands over the selected tracks with their undo, the time
// command, the menu's enabling and the time dialog's 32-bit fields.
#include "BreTraitementsPiste.h"

#include "Annulation.h"
#include "BreClavierMap.h"
#include "BreDialogue.h"
#include "BreFiles.h"
#include "BreItems.h"
#include "BreMarqueursPisteNumerique.h"
#include "BreProgression.h"
#include "BreImportPisteNumerique.h"
#include "DialoguesApplicationTestSupport.h"
#include "EtapesDialogueTestSupport.h"
#include "FenetresDocumentTestSupport.h"
#include "FenetresTestSupport.h"
#include "Flux.h"
#include "ModeleTestSupport.h"
#include "PisteNumerique.h"
#include "ReponseSelecteurTestSupport.h"
#include "Portees.h"
#include "Preferences.h"
#include "TempsEchantillons.h"
#include "TypesPortees.h"
#include "BreTouches.h"
#include "TestSupport.h"
#include "WinterSelector.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>
#include <functional>
#include <string>
#include <vector>

namespace bre_traitements_piste_test {

namespace {

using namespace etapes_dialogue;

// A 16-bit memory stream at 44.1 kHz holding the samples.
struct Flux16 {
    // Streams are referred to by number, and 0 means that none could be made.
    int16_t index;
    explicit Flux16(const std::vector<int16_t> &s)
    {
        // The checks here are EXPECT and not ASSERT because a fatal assertion needs a function it
        // can return from, which a constructor does not allow.
        index = NewFlux("Test", 0, kStockageMemoire, PackSampleRate(44100), 16);
        EXPECT_NE(index, 0);
        if (!s.empty()) {
            EXPECT_EQ(WriteFluxNatifPosition(index, 0, s.data(), (int32_t)s.size()), (int32_t)s.size());
        }
    }
    // The number is released here, so an instance must not be copied.
    ~Flux16() { DisposeFlux(index); }
    std::vector<int16_t> Lit() const
    {
        // The size is taken from the stream and not from the input, so an operation that changed
        // the length would show in the comparison.
        std::vector<int16_t> s(GetTailleFlux(index));
        if (!s.empty()) {
            EXPECT_EQ(ReadFluxNatifPosition(index, 0, s.data(), (int32_t)s.size()), (int32_t)s.size());
        }
        return s;
    }
};

// Arguments are the stream, the first sample and the end, which is exclusive: a range of 1 to 3
// changes samples 1 and 2. The operations share this shape so that one table can drive them.
typedef Boolean (*OperationFlux)(int16_t, uint32_t, int32_t);

struct CasOperation {
    const char *nom;
    std::function<void(ReglagesTraitementsPiste *)> reglages;
    OperationFlux operation;
    std::vector<int16_t> avant;
    uint32_t premier;
    int32_t fin; // -1: the stream's length
    std::vector<int16_t> apres;
};

// Keeps what InitReglagesTraitementsPiste sets: a linear fade down to 20 percent.
void Rien(ReglagesTraitementsPiste *) {}

} // namespace

// Worked from the 32-bit form (v << 16) and the conversion back (>> 16).
TEST(OperationsFlux, SixteenBitStreamsGetTheExactSaturatedValues)
{
    // The shift back rounds towards minus infinity, which shows at 50 percent: the peak of -8000
    // lands on -16383.5 and becomes -16384, while 4000 lands on 8191.75 and becomes 8191. A fade
    // stops one step short of its goal, since the target belongs to the sample after the range.
    // Four samples from 20 percent upwards therefore take 0.2, 0.4, 0.6 and 0.8.
    const CasOperation cas[] = {
        // -32768 becomes 2^31 - 1, its top half 32767; 32767 becomes
        // -(32767 << 16), that is -32767.
        {"invert", Rien, InversePhaseFlux, {-32768, 32767, 0, 100}, 0, -1, {32767, -32767, 0, -100}},
        {"invert a middle range", Rien, InversePhaseFlux, {1, 2, 3, 4}, 1, 3, {1, -2, -3, 4}},
        // Peak 16384 (2^30): factor 2147418112 / 2^30, the peak lands on
        // 32767 and 8192 on 16383.5, whose top half is 16383.
        {"normalise to 100 %", [](ReglagesTraitementsPiste *r) { r->normalise = 1; }, VolumeFlux,
         {16384, 8192, 0}, 0, -1, {32767, 16383, 0}},
        {"normalise a silent range", [](ReglagesTraitementsPiste *r) { r->normalise = 1; }, VolumeFlux,
         {0, 0, 0}, 0, -1, {0, 0, 0}},
        {"normalise to 50 %", [](ReglagesTraitementsPiste *r) { r->normalise = 1; r->volume = 50; }, VolumeFlux,
         {-8000, 4000}, 0, -1, {-16384, 8191}},
        {"gain of 50 %", [](ReglagesTraitementsPiste *r) { r->volume = 50; }, VolumeFlux, {1000, -1000}, 0, -1,
         {500, -500}},
        {"gain of 400 % saturates", [](ReglagesTraitementsPiste *r) { r->volume = 400; }, VolumeFlux,
         {10000, -10000, 100}, 0, -1, {32767, -32768, 400}},
        // Linear, down to 20 % over 4 samples: 1.0, 0.8, 0.6, 0.4.
        {"linear fade down", Rien, FonduFlux, {10000, 10000, 10000, 10000}, 0, -1, {10000, 8000, 6000, 4000}},
        {"linear fade up", [](ReglagesTraitementsPiste *r) { r->fonduDescendant = 0; }, FonduFlux,
         {10000, 10000, 10000, 10000}, 0, -1, {2000, 4000, 6000, 8000}},
        // Exponential to 25 % over 2 samples: the ratio is 0.5.
        {"exponential fade down",
         [](ReglagesTraitementsPiste *r) {
             r->fonduExponentiel = 1;
             r->fondu = 25;
         },
         FonduFlux, {8000, 8000}, 0, -1, {8000, 4000}},
        {"offset removed", Rien, SupprimeOffsetFlux, {100, 102}, 0, -1, {-1, 1}},
        {"offset that truncates to 0", Rien, SupprimeOffsetFlux, {1, -1, 0}, 0, -1, {1, -1, 0}},
        {"reverse", Rien, RenverseFlux, {1, 2, 3, 4, 5}, 0, -1, {5, 4, 3, 2, 1}},
        {"reverse a range past the end", Rien, RenverseFlux, {1, 2, 3, 4, 5}, 2, 99, {1, 2, 5, 4, 3}},
    };
    for (const CasOperation &c : cas) {
        // The settings are one global record, so each row starts from fresh values before applying
        // its own; otherwise a gain or fade from an earlier row would carry over.
        InitReglagesTraitementsPiste();
        c.reglages(GetReglagesTraitementsPiste());
        Flux16 f(c.avant);
        EXPECT_TRUE(c.operation(f.index, c.premier, c.fin < 0 ? (int32_t)c.avant.size() : c.fin)) << c.nom;
        // The whole stream is compared, so samples outside the range are checked too.
        EXPECT_EQ(f.Lit(), c.apres) << c.nom;
    }
}

TEST(OperationsFlux, ReversalAcrossManyBlocksEqualsTheReversedArray)
{
    // 16384 bytes: two buffers of 8192 bytes, blocks of 2048 samples.
    Prefs.tailleBufferNumerique = 16384;
    // 5000 samples make two full blocks and a remainder of 904, so the partial block is covered.
    // The values run from -17000 to 17993 without repeating, which lets any misplaced sample show.
    std::vector<int16_t> s(5000);
    for (size_t i = 0; i < s.size(); i++)
        s[i] = (int16_t)((int)i * 7 - 17000);
    Flux16 f(s);
    ASSERT_TRUE(RenverseFlux(f.index, 0, 5000));
    std::reverse(s.begin(), s.end());
    EXPECT_EQ(f.Lit(), s);
}

// The samples move in each width's own form, exactly, across blocks that
// do not divide the range.
TEST(OperationsFlux, ReversalKeepsEveryWidthsSamplesExactly)
{
    Prefs.tailleBufferNumerique = 16384;
    for (int16_t bits : {8, 16, 24, 32}) {
        const int16_t flux = NewFlux("Test", 0, kStockageMemoire, PackSampleRate(44100), bits);
        ASSERT_NE(flux, 0) << bits;
        std::vector<int32_t> s(20001);
        // The product is taken as unsigned, where wrapping is well defined. The low byte is
        // cleared so that the 24-bit stream can hold the value without loss.
        for (size_t i = 0; i < s.size(); i++)
            s[i] = (int32_t)((uint32_t)((int)i * 2654435761u) & 0xFFFFFF00u);
        ASSERT_EQ(WriteFlux32bPosition(flux, 0, s.data(), (int32_t)s.size()), (int32_t)s.size()) << bits;
        // The reference is read back from the stream and not taken from s, because 8-bit and
        // 16-bit streams drop low bits on writing. What follows then tests the reversal alone.
        std::vector<int32_t> avant(s.size()), apres(s.size());
        ASSERT_EQ(ReadFlux32bPosition(flux, 0, avant.data(), (int32_t)avant.size()), (int32_t)avant.size());
        const int16_t fichiers = TempGetNbEntrees();
        // The range leaves three samples before it and one after it, so a reversal that strays
        // past either bound changes a sample that must stay.
        ASSERT_TRUE(RenverseFlux(flux, 3, 20000)) << bits;
        ASSERT_EQ(ReadFlux32bPosition(flux, 0, apres.data(), (int32_t)apres.size()), (int32_t)apres.size());
        std::reverse(avant.begin() + 3, avant.begin() + 20000);
        EXPECT_EQ(apres, avant) << bits;
        EXPECT_EQ(TempGetNbEntrees(), fichiers) << "the temporary file is gone";
        DisposeFlux(flux);
    }
}

// Callers may pass an empty selection without checking it first: the operations report success,
// not failure. The start at the end of the stream, with an end beyond it, has to count as empty as
// well.
TEST(OperationsFlux, AnEmptyRangeChangesNothingAndOpensNoFileOrProgress)
{
    InitReglagesTraitementsPiste();
    // Normalising is switched on so that VolumeFlux meets a range without a peak.
    GetReglagesTraitementsPiste()->normalise = 1;
    const std::vector<int16_t> s = {5, -5, 7};
    for (OperationFlux op : {RenverseFlux, InversePhaseFlux, SupprimeOffsetFlux, VolumeFlux, FonduFlux}) {
        Flux16 f(s);
        // The counts are taken again for each operation, since only a change during its own calls
        // matters.
        const int16_t fichiers = TempGetNbEntrees();
        const int32_t ouvertures = GetEtatProgression().nbOuvertures;
        EXPECT_TRUE(op(f.index, 2, 2));
        EXPECT_TRUE(op(f.index, 3, 10)) << "a start at the end";
        EXPECT_EQ(f.Lit(), s);
        EXPECT_EQ(TempGetNbEntrees(), fichiers);
        EXPECT_EQ(GetEtatProgression().nbOuvertures, ouvertures);
    }
}

// In the first row both 3 and 4 are positive, at distances 1 and 2 from the index, so 1 wins. When
// there is no change of sign the nearer end of the stream is returned, and that can be the length
// itself, 6 here, so the result is a boundary and not always a readable sample.
TEST(PassageZero, TheNearestSignChangeTheLeftOneOnATie)
{
    const struct {
        std::vector<int16_t> s;
        int32_t index, attendu;
        const char *pourquoi;
    } cas[] = {
        {{5, 3, 0, -2, 4}, 2, 1, "a 0 sample looks for the nearest positive one"},
        {{1, 0, 1}, 1, 0, "both sides at the same distance: the left one"},
        {{0, 0, -1}, 1, 1, "a 0 sample with no positive one: the index itself"},
        {{-4, -2, 6, 7}, 1, 2, "from negative to the first positive"},
        {{1, 1, 1, 1, 1, 1}, 1, 0, "all positive, nearer the start: 0"},
        {{1, 1, 1, 1, 1, 1}, 4, 6, "all positive, nearer the end: the length"},
    };
    for (const auto &c : cas) {
        Flux16 f(c.s);
        EXPECT_EQ(CherchePassageZero(f.index, c.index), c.attendu) << c.pourquoi;
    }
}

// A score window with two digital tracks of 1000 samples at 44.1 kHz after
// its one staff, both selected over samples 100 to 300.
struct CommandesPistes : ::testing::Test {
    XvfbDisplay x;
    SDoc *doc = nullptr;
    PartitionHdl partition = nullptr;
    PorteeHdl pistes[2] = {};
    void SetUp() override
    {
        OuvreFenetresDocuments(x);
        CreeFenetrePartition(&doc, &partition, 4, 1);
        ASSERT_NE(partition, nullptr);
        // Track 0 holds i and track 1 holds -i, so a sample's value tells both its track and its
        // original position.
        for (int k = 0; k < 2; k++) {
            pistes[k] = NouvellePortee(partition, kPortePisteAudio);
            ASSERT_NE(pistes[k], nullptr);
            ASSERT_TRUE(ChangeFormatPisteNumerique(pistes[k], 44100, 16));
            std::vector<int16_t> s(1000);
            for (int i = 0; i < 1000; i++)
                s[(size_t)i] = (int16_t)(k == 0 ? i : -i);
            ASSERT_TRUE(WriteDataNatifPisteNumerique(pistes[k], 0, s.data(), 1000));
        }
        Selectionne(100, 300);
        InitReglagesTraitementsPiste();
    }
    // Windows have to be closed after each test, because the next SetUp opens its own.
    void TearDown() override { FermeToutesFenetres(); }
    // Both tracks, samples [a, b) of the audio selection.
    void Selectionne(int32_t a, int32_t b)
    {
        // The staves run from the first track to the second, inclusive. The audio bounds below
        // count 100000 to the second, and the added 1 makes up for the truncated division: sample
        // 100 gives 226, which would convert back to 99, while 227 gives 100. The product needs 64
        // bits, as sample 22050 times 100000 is already past the 32-bit signed limit.
        LongRect &s = (*partition)->selection;
        s.top = (*Piste(0))->index;
        s.bottom = (*Piste(1))->index;
        s.left = 0;
        s.right = 1;
        (*partition)->modeAudio = 1;
        (*partition)->debutAudio = (int32_t)((int64_t)a * 100000 / 44100) + 1;
        (*partition)->finAudio = (int32_t)((int64_t)b * 100000 / 44100) + 1;
    }
    // The tracks are looked up as the last two staves at each call, which stays right even if a
    // command or an undo puts other handles in the list.
    PorteeHdl Piste(int k) const { return (*partition)->portees[(*partition)->nbPortees - 2 + k]; }
    std::vector<int16_t> Lit(int k) const
    {
        PorteeHdl p = Piste(k);
        std::vector<int16_t> s(GetLongueurFluxPiste(p));
        if (!s.empty()) {
            EXPECT_TRUE(ReadDataNatifPisteNumerique(p, 0, s.data(), (int32_t)s.size()));
        }
        return s;
    }
    // Converts as the commands under test are expected to, so a test can check that Selectionne's
    // times land on the samples it asked for.
    uint32_t Echantillon(int32_t temps) const { return (uint32_t)DureeEnEchantillons(Piste(0), temps); }
};

TEST_F(CommandesPistes, InvertChangesEverySelectedTrackAndUndoBringsThemBack)
{
    const std::vector<int16_t> avant[2] = {Lit(0), Lit(1)};
    const uint32_t a = Echantillon((*partition)->debutAudio), b = Echantillon((*partition)->finAudio);
    ASSERT_EQ(a, 100u);
    ASSERT_EQ(b, 300u);
    InversePhaseSelection(doc);
    for (int k = 0; k < 2; k++) {
        const std::vector<int16_t> s = Lit(k);
        ASSERT_EQ(s.size(), 1000u);
        // The chosen indexes lie on both sides of each bound: 99 and 300 must stay, 100 and 299
        // must change.
        for (uint32_t i : {0u, 99u, 100u, 299u, 300u, 999u})
            EXPECT_EQ(s[i], i >= a && i < b ? -avant[k][i] : avant[k][i]) << "track " << k << " sample " << i;
    }
    EXPECT_EQ(doc->modifie, 1);
    // One undo has to restore both tracks, so the command must record them as a single action.
    AnnuleDerniereAction(doc);
    EXPECT_EQ(Lit(0), avant[0]);
    EXPECT_EQ(Lit(1), avant[1]);
}

namespace {

// The interleaved 16-bit samples of a WAV file's data chunk.
std::vector<int16_t> DonneesWav(const std::string &chemin)
{
    std::ifstream f(chemin, std::ios::binary);
    // The extra parentheses around the first iterator keep this from being parsed as a function
    // declaration.
    const std::string octets((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    // The first match of the tag is taken as the chunk. Four bytes of tag and four of size come
    // before the samples, hence the offset of 8. A malformed or cut file gives an empty result,
    // which the callers' size checks then report.
    const size_t data = octets.find("data");
    std::vector<int16_t> s;
    if (octets.compare(0, 4, "RIFF") != 0 || data == std::string::npos || data + 8 > octets.size())
        return s;
    uint32_t taille;
    // The size and samples are copied as they stand, which relies on a little-endian host, the
    // byte order of WAV files.
    memcpy(&taille, octets.data() + data + 4, 4);
    if (data + 8 + taille > octets.size())
        return s;
    s.resize(taille / 2);
    memcpy(s.data(), octets.data() + data + 8, s.size() * 2);
    return s;
}

// The file selector's Cancel.
Boolean Annule(SelectorRequest *r, SelectorFileFilterProc)
{
    // A result of 0 stands for a closed dialog with no file chosen.
    r->result = 0;
    return 0;
}

} // namespace

// Export Selection...: the selected range of both tracks as one stereo
// file, the track placed left giving the left channel; a single selected
// track gives a mono file.
TEST_F(CommandesPistes, ExportSelectionWritesTheRangeOfTheSelectedTracks)
{
    (*Piste(0))->niveaux[0] = 127;
    (*Piste(1))->niveaux[0] = 0;
    // The first track was given 127 and the second 0, so the channel order is the reverse of the
    // track order. Only placement can then explain the second track's negative samples on the
    // left.
    const std::string stereo = TestPath("stereo.wav");
    SetReponseOuvrirFichier(stereo.c_str());
    CommandePiste(doc, 7);
    const std::vector<int16_t> s = DonneesWav(stereo);
    // 200 frames of two interleaved channels.
    ASSERT_EQ(s.size(), 400u);
    for (size_t i : {0u, 1u, 199u}) {
        EXPECT_EQ(s[2 * i], -(int)(100 + i)) << "left, frame " << i;
        EXPECT_EQ(s[2 * i + 1], (int)(100 + i)) << "right, frame " << i;
    }
    EXPECT_FALSE(std::ifstream(stereo + ".part~").good()) << "no temporary file left";

    (*partition)->selection.bottom = (*partition)->selection.top;
    // With top and bottom on the same staff only the first track is selected, and the file must
    // hold its samples 100 to 299.
    const std::string mono = TestPath("mono.wav");
    SetReponseOuvrirFichier(mono.c_str());
    ASSERT_TRUE(SauveSelectionPisteNumerique(doc));
    const std::vector<int16_t> m = DonneesWav(mono);
    ASSERT_EQ(m.size(), 200u);
    EXPECT_EQ(m.front(), 100);
    EXPECT_EQ(m.back(), 299);

    // The replacement selector is global, so it must be taken out again, or later file dialogs
    // would be cancelled too.
    SelectorSetCore(Annule);
    EXPECT_FALSE(SauveSelectionPisteNumerique(doc)) << "a cancelled file dialog writes nothing";
    SelectorSetCore(nullptr);
}

// A key bound to the "Save Track Range" command writes the selected range
// as the menu's Export Selection... does.
TEST_F(CommandesPistes, TheSaveRangeKeyWritesTheSelectedRange)
{
    (*partition)->selection.bottom = (*partition)->selection.top;
    const int16_t touche = 11;
    LieToucheCommande(touche, -908);
    const std::string mono = TestPath("touche.wav");
    SetReponseOuvrirFichier(mono.c_str());
    // The key code goes in the high byte and the character in the low one. The binding is made on
    // the code, and the return of 1 says that the key was used.
    EXPECT_EQ(ToucheClavier(doc, (int16_t)(touche << 8 | 'b'), 0, false), 1);
    const std::vector<int16_t> m = DonneesWav(mono);
    ASSERT_EQ(m.size(), 200u);
    EXPECT_EQ(m.front(), 100);
    EXPECT_EQ(m.back(), 299);
}

TEST_F(CommandesPistes, AFirstTrackShowingACurveStopsTheCommand)
{
    const std::vector<int16_t> avant[2] = {Lit(0), Lit(1)};
    (*Piste(0))->codeCourbeAffichee = 1;
    // The second track still shows its samples, yet it must stay unchanged too: the first selected
    // track decides for the whole command.
    RenverseSelectionPiste(doc);
    EXPECT_EQ(Lit(0), avant[0]);
    EXPECT_EQ(Lit(1), avant[1]);
    EXPECT_FALSE(EstSelectionPisteNumerique(partition));
}

TEST_F(CommandesPistes, TimeDeletesBeforeThePositionOrInsertsUpToTheNextMarker)
{
    ReglagesTraitementsPiste *r = GetReglagesTraitementsPiste();
    // 1000 ms before a position 500 samples in: only those 500 go.
    r->modeTemps = 1;
    r->dureeTemps = 1000;
    Selectionne(500, 600);
    // Mode 1 deletes backwards from the start of the selection. 1000 ms would be 44100 samples,
    // more than the 500 available, so the old sample 500 becomes the first.
    ASSERT_TRUE(AppliqueTempsPisteNumerique(doc));
    EXPECT_EQ(Lit(0).size(), 500u);
    EXPECT_EQ(Lit(0)[0], 500);
    EXPECT_EQ(Lit(1)[0], -500);
    AnnuleDerniereAction(doc);
    ASSERT_EQ(Lit(0).size(), 1000u);

    // 1 ms of silence (44 samples) at 100, bounded by the marker at 400:
    // the marker's sample and what follows stay where they were.
    AjouteMarqueur(Piste(0), 400);
    r->modeTemps = 0;
    r->dureeTemps = 1;
    Selectionne(100, 100);
    // Mode 0 inserts at the selection's start. 1 ms is 44.1 samples, cut to 44, so old sample 100
    // moves to 144 and old 355 to 399. The 44 samples that stood just before the marker are lost,
    // which is how the length stays at 1000.
    ASSERT_TRUE(AppliqueTempsPisteNumerique(doc));
    const std::vector<int16_t> s = Lit(0);
    ASSERT_EQ(s.size(), 1000u);
    EXPECT_EQ(s[99], 99);
    EXPECT_EQ(s[100], 0);
    EXPECT_EQ(s[143], 0);
    EXPECT_EQ(s[144], 100);
    EXPECT_EQ(s[399], 355);
    EXPECT_EQ(s[400], 400);
}

TEST_F(CommandesPistes, DeletingASecondBeforeHalfASecondRemovesOnlyTheFirstHalf)
{
    // Two seconds of samples, so a whole second could be removed if the command did not stop at
    // the track's start. The modulo keeps the values within 16 bits.
    std::vector<int16_t> long_(88200);
    for (size_t i = 0; i < long_.size(); i++)
        long_[i] = (int16_t)(i % 30000);
    for (int k = 0; k < 2; k++)
        ASSERT_TRUE(WriteDataNatifPisteNumerique(Piste(k), 0, long_.data(), (int32_t)long_.size()));
    ReglagesTraitementsPiste *r = GetReglagesTraitementsPiste();
    r->modeTemps = 1;
    r->dureeTemps = 1000;
    Selectionne(22050, 22100);
    ASSERT_TRUE(AppliqueTempsPisteNumerique(doc));
    for (int k = 0; k < 2; k++) {
        const std::vector<int16_t> s = Lit(k);
        // Only the 22050 samples before the position go, out of the 44100 that the duration asks
        // for.
        ASSERT_EQ(s.size(), 88200u - 22050u) << k;
        EXPECT_EQ(s[0], long_[22050]) << k;
    }
}

TEST_F(CommandesPistes, ATargetBeatBelowOneCountsFromTheBarsFirstBeat)
{
    ReglagesTraitementsPiste *r = GetReglagesTraitementsPiste();
    r->modeTemps = 2;
    r->mesureCible = 1;
    Selectionne(0, 0);
    std::vector<std::vector<int16_t>> resultats;
    // Each beat is tried on the same starting tracks, which is why the loop undoes the move before
    // the next one. Beats 0.25 and 1.25 of bar 1 must name the same place.
    for (float temps : {0.25f, 1.25f}) {
        r->tempsCible = temps;
        ASSERT_TRUE(AppliqueTempsPisteNumerique(doc));
        resultats.push_back(Lit(0));
        AnnuleDerniereAction(doc);
    }
    ASSERT_EQ(resultats[0], resultats[1]);
    // A quarter of a beat of silence now opens the track.
    ASSERT_GT(resultats[0].size(), 1u);
    EXPECT_EQ(resultats[0][0], 0);
    // Sample 0 is 0 in the original track as well, but sample 1 was 1, so this is the check that
    // shows inserted silence.
    EXPECT_EQ(resultats[0][1], 0);
}

// The items in the first list work on a range of samples and are disabled when start and end
// coincide; the others need only a position or a track. One selected sample is enough to enable
// the first list.
TEST_F(CommandesPistes, AnEmptySelectionLeavesOnlyTheCommandsThatNeedNone)
{
    Selectionne(200, 200);
    for (int16_t item : {7, 11, 12, 13, 14, 15, 16})
        EXPECT_FALSE(IsCommandePistePossible(doc, item)) << item;
    for (int16_t item : {5, 6, 8, 10})
        EXPECT_TRUE(IsCommandePistePossible(doc, item)) << item;
    Selectionne(200, 201);
    for (int16_t item : {7, 11, 12, 13, 14, 15, 16})
        EXPECT_TRUE(IsCommandePistePossible(doc, item)) << item;
}

// The step list, its counters and the processing settings are globals, so each test resets them
// before opening a dialog.
struct DialoguesPistes : DialoguesApplication {
    void SetUp() override
    {
        DialoguesApplication::SetUp();
        gEtapes.clear();
        gEtape = 0;
        gTours = 0;
        ProcIdleDialogue = JoueEtape;
        InitReglagesTraitementsPiste();
    }
};

TEST_F(DialoguesPistes, TheTimeDialogReadsDurationAndBarPast32767)
{
    // Both numbers are chosen to break in 16 bits: 40000 would turn into -25536 and 70000 into
    // 4464. Choosing item 4 sets the delete mode, so one run checks the mode and the three fields
    // together.
    gEtapes = {[](DialogPtr d) {
                   SetTexteItem(d, 5, "40000");
                   SetTexteItem(d, 7, "70000");
                   SetTexteItem(d, 8, "2.5");
                   return Choisit(4);
               },
               [](DialogPtr) { return Choisit(1); }};
    ASSERT_TRUE(DialogueTempsPiste());
    const ReglagesTraitementsPiste *r = GetReglagesTraitementsPiste();
    EXPECT_EQ(r->modeTemps, 1);
    EXPECT_EQ(r->dureeTemps, 40000);
    EXPECT_EQ(r->mesureCible, 70000);
    EXPECT_FLOAT_EQ(r->tempsCible, 2.5f);

    // A click in the bar selects the move; Cancel keeps the settings.
    gEtape = 0;
    // Item 7 is the bar field. Clicking it must turn on the move button, item 6, and turn off item
    // 4, which the previous run had left selected.
    gEtapes = {[](DialogPtr) { return Choisit(7); },
               [](DialogPtr d) {
                   EXPECT_EQ(GetValeurItem(d, 6), 1);
                   EXPECT_EQ(GetValeurItem(d, 4), 0);
                   return Choisit(2);
               }};
    EXPECT_FALSE(DialogueTempsPiste());
    EXPECT_EQ(GetReglagesTraitementsPiste()->modeTemps, 1);
}

TEST_F(DialoguesPistes, NormalizeClosesTheGainDialogLikeOK)
{
    // There is one step and no OK, so item 3 has to end the dialog by itself.
    gEtapes = {[](DialogPtr) { return Choisit(3); }};
    ASSERT_TRUE(DialogueVolumePiste());
    EXPECT_EQ(GetReglagesTraitementsPiste()->normalise, 1);
    EXPECT_EQ(GetReglagesTraitementsPiste()->volume, 100);
    gEtape = 0;
    gEtapes = {[](DialogPtr) { return Choisit(1); }};
    ASSERT_TRUE(DialogueVolumePiste());
    // Normalising holds for one use only: accepting the dialog with OK afterwards must clear the
    // flag, or the next gain would be replaced by a normalisation.
    EXPECT_EQ(GetReglagesTraitementsPiste()->normalise, 0);
}

}  // namespace bre_traitements_piste_test
