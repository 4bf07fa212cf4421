// The sample page's Process and Edit commands on small samples of an own
// sample set under edition: what each does to the frames, the selection,
// the loop, the start position and the undo copy, the clipboard's two
// flavours, the conversions, and the instrument files; the commands that
// ask a value are answered through their real dialogs.
#include "SSELDGITCommandes.h"

#include "BreAlertes.h"
#include "BreDialogue.h"
#include "BreItems.h"
#include "DialoguesApplicationTestSupport.h"
#include "EchantillonTestSupport.h"
#include "Accessors.h"
#include "AllocationFailures.h"
#include "InstrumentUtilisateur.h"
#include "MenuItems.h"
#include "Menus.h"
#include "Memory.h"
#include "SCVTDGIT.h"
#include "SINSTRUM.h"
#include "SSELDGIT.h"
#include "Scrap.h"
#include "TestSupport.h"
#include "WinterSelector.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace sseldgit_commandes_test {

namespace {

// The place in the vector handed to Edition is the zone number, so {handle, 1} in third place
// becomes zone 2 in layer 1. Layer and loop flag go to the zone, not into the sample's header.
struct Slot {
    Handle sample;
    uint8_t couche = 0;
    bool boucle = false;
};

// The header comes back by value, so the root and top key are changed in a copy and then written
// back into the handle. Without the write the sample would keep the fields FaitEchantillon16 gave
// it.
Handle Sample16(const std::vector<int16_t> &x, uint32_t hz = 44100, int racine = 60, int haute = 72)
{
    Handle h = FaitEchantillon16(x, hz);
    EchantillonDgit e = EnteteDe(h);
    e.noteRacine = (uint8_t)racine;
    e.noteHaute = (uint8_t)haute;
    EcritEnteteEchantillon(h, e);
    return h;
}

Handle Sample8(const std::vector<uint8_t> &x, uint32_t hz = 22050)
{
    return FaitEchantillon8(x, hz);
}

// With the default step a frame's value is its own index, so a test that reads value 500 at index
// 600 knows the frame moved by 100. The product i * pas must fit in 16 bits.
std::vector<int16_t> Rampe(int n, int pas = 1)
{
    std::vector<int16_t> v((size_t)n);
    for (int i = 0; i < n; i++)
        v[(size_t)i] = (int16_t)(i * pas);
    return v;
}

std::vector<uint8_t> Octets(Handle h) { return DonneesDe(h); }

// An own set under edition, sample 0 current.
struct Edition {
    // The set lives on the heap and keeps one address for the whole test. That address is what the
    // edition state's ensemble is compared with.
    std::unique_ptr<Instrument> ins{new Instrument()};
    // The zones and the name are filled in before the edition begins, since DebutEditionSamples
    // gets the set as it stands at that moment. The edition state is global, so one Edition has to
    // end before the next is built, hence the inner blocks in the tests.
    explicit Edition(const std::vector<Slot> &slots)
    {
        ins->alloue = 1;
        ins->echantillonsCharges = 1;
        snprintf(ins->nom, sizeof ins->nom, "Viola");
        for (size_t k = 0; k < slots.size(); k++) {
            ins->modele.echantillons[kTableJouable][k] = slots[k].sample;
            ins->modele.zones[k].couche = slots[k].couche;
            // valeurs[2] is the zone's loop flag: the loop search sets it to 1 and a new set
            // clears it.
            ins->modele.zones[k].valeurs[2] = slots[k].boucle;
        }
        ins->modele.nbZones = (uint16_t)slots.size();
        // An EXPECT is used because Google Test's ASSERT macros return from the function, which a
        // constructor cannot do with them.
        EXPECT_TRUE(DebutEditionSamples(nullptr, ins.get()));
        // Both ends at 0 mean a caret at the first frame, so a command run without Selectionne
        // finds no selection.
        Etat()->selectionDebut = Etat()->selectionFin = 0;
    }
    ~Edition()
    {
        // The edition is closed only if it is still on this set, and before the set is freed; the
        // other order would leave the global state pointing at freed memory.
        if (GetEtatEditionSamples()->ensemble == ins.get())
            FinEditionSamples(nullptr, ins.get());
        LibereInstrument(ins.get());
    }
    static EtatEditionSamples *Etat() { return GetEtatEditionSamples(); }
    // The handle is looked up again at each call, so the accessors below follow a command that
    // changes the current slot or its sample.
    static Handle Courant() { return EchantillonEdition(Etat()->courant); }
    static EchantillonDgit Entete() { return EnteteDe(Courant()); }
    static std::vector<int16_t> Frames16() { return Mots16(Courant()); }
    static std::vector<uint8_t> Frames8() { return Octets(Courant()); }
    // Positions are frames, with b excluded. Equal values give a caret: Selectionne(500, 500)
    // inserts before frame 500.
    static void Selectionne(int32_t a, int32_t b)
    {
        Etat()->selectionDebut = a;
        Etat()->selectionFin = b;
    }
    // This changes the edition state only, not the sample's header. A test that then finds the
    // value in Entete() has shown that the command stored it.
    static void Boucle(uint32_t a, uint32_t b)
    {
        Etat()->debutBoucle = a;
        Etat()->finBoucle = b;
    }
};

// The clipboard holding a sample's frames a..b as Copy leaves it.
void MetDansPressePapiers(Handle h, int32_t a, int32_t b)
{
    // The range is in frames and the scrap is in bytes: frames 0..100 at 16 bits make 200 bytes,
    // read from the first frame after the header. The SAMP flavour takes the source's header
    // unchanged, so its length stays that of the whole source even if a..b is shorter.
    const EchantillonDgit e = EnteteDe(h);
    const int32_t octets = e.nbBits / 8;
    // The scrap is emptied first so that no flavour of an earlier test is left beside the two put
    // here.
    ZeroScrap();
    PutScrap(kSurplusEchantillonDgit, TELO_FOURCC('S', 'A', 'M', 'P'), *h);
    PutScrap((b - a) * octets, TELO_FOURCC('D', 'A', 'T', 'A'), *h + kEnteteEchantillonDgit + a * octets);
}

} // namespace

// Commands without a parameter ----------------------------------------------

struct CasPlage {
    // One command on one 16-bit sample, with the range given as first frame and excluded end.
    const char *nom;
    int16_t commande;
    std::vector<int16_t> avant;
    int32_t debut, fin; // the selection (equal: none)
    std::vector<int16_t> apres;
};

TEST(TraitementSample, FrameCommandsChangeExactlyTheRange16Bits)
{
    // The fades multiply by i / n: over four frames of 1000 the fade in gives 0, 250, 500, 750,
    // and the fade out runs the same steps backwards, ending on 0. The offset is the mean: 32767 +
    // 32767 - 32768 = 32766, over 3 is 10922, so 32767 becomes 21845, while -32768 - 10922 is held
    // at -32768.
    const CasPlage cas[] = {
        {"reverse the selection", kTraitRenverse, {1, 2, 3, 4, 5}, 1, 4, {1, 4, 3, 2, 5}},
        {"reverse the whole sample without one", kTraitRenverse, {1, 2, 3, 4}, 2, 2, {4, 3, 2, 1}},
        {"fade in from 0", kTraitFonduEntree, {1000, 1000, 1000, 1000, 7}, 0, 4, {0, 250, 500, 750, 7}},
        {"fade out to 0", kTraitFonduSortie, {9, 1000, 1000, 1000, 1000}, 1, 5, {9, 750, 500, 250, 0}},
        {"offset removed", kTraitRetireDecalage, {10, 12, 14}, 0, 0, {-2, 0, 2}},
        {"offset truncated toward zero, limited", kTraitRetireDecalage, {32767, 32767, -32768}, 0, 0,
         {21845, 21845, -32768}},
        {"an empty sample changes nothing", kTraitRenverse, {}, 0, 0, {}},
    };
    for (const CasPlage &c : cas) {
        SCOPED_TRACE(c.nom);
        // The set is built inside the loop, so its destructor closes the edition before the next
        // case opens one.
        Edition e({{Sample16(c.avant)}});
        Edition::Selectionne(c.debut, c.fin);
        Edition::Boucle(1, 2);
        EditeurSample(nullptr, c.commande);
        EXPECT_EQ(Edition::Frames16(), c.apres);
        // The mask keeps the low 24 bits, the frame number; the loop's fraction sits above them.
        // The loop 1..2 was put in the state alone, so finding 2 here shows the command wrote it,
        // even for the empty sample.
        EXPECT_EQ(Edition::Entete().finBoucle & 0xFFFFFF, 2u) << "the fields are stored";
        EXPECT_EQ(Edition::Etat()->selectionDebut, c.debut) << "the selection stays";
        // Undo brings the frames back.
        CommandeEditionSample(nullptr, kEditAnnule);
        EXPECT_EQ(Edition::Frames16(), c.avant);
    }
}

TEST(TraitementSample, EightBitFramesWorkAround128)
{
    // Silence is 128, so 228 is +100: faded in over four frames it gives +0, +25, +50, +75. For
    // {0, 0, 255} the values are -128, -128, 127, the sum is -129 and the mean -43; taking it away
    // gives 43, 43 and 298, which is held at 255. There is no selection, so the whole sample is
    // treated.
    struct Cas {
        int16_t commande;
        std::vector<uint8_t> avant, apres;
    } cas[] = {
        {kTraitFonduEntree, {228, 228, 228, 228}, {128, 153, 178, 203}},
        {kTraitFonduSortie, {28, 28}, {78, 128}},
        {kTraitRetireDecalage, {130, 132, 134}, {126, 128, 130}},
        {kTraitRetireDecalage, {0, 0, 255}, {43, 43, 255}},
    };
    for (const Cas &c : cas) {
        SCOPED_TRACE(c.commande);
        Edition e({{Sample8(c.avant)}});
        EditeurSample(nullptr, c.commande);
        EXPECT_EQ(Edition::Frames8(), c.apres);
    }
}

TEST(TraitementSample, FindLoopSetsTheLoopInTheSamplesOwnRate)
{
    // 220 Hz at 22050 Hz, root 57 (220 Hz): a period of 100.2 frames.
    std::vector<int16_t> sinus(6000);
    for (size_t i = 0; i < sinus.size(); i++)
        sinus[i] = (int16_t)(12000 * std::sin(2 * M_PI * 220.0 * (double)i / 22050.0));
    Edition e({{Sample16(sinus, 22050, 57)}});
    // The loop 7..9 is a mark no search in 1000..5000 could produce, so it shows both that the
    // first command left the loop alone and that undo brought it back.
    Edition::Boucle(7, 9);
    Edition::Selectionne(40, 40);
    EditeurSample(nullptr, kTraitChercheBoucle);
    EXPECT_EQ(Edition::Etat()->debutBoucle, 7u) << "an empty selection finds nothing";
    EXPECT_EQ(Edition::Etat()->finBoucle, 9u);

    Edition::Selectionne(1000, 5000);
    EditeurSample(nullptr, kTraitChercheBoucle);
    const uint32_t debut = Edition::Etat()->debutBoucle, fin = Edition::Etat()->finBoucle;
    EXPECT_GE(debut, 1000u);
    EXPECT_LE(fin, 5000u);
    // Whole periods of 22050 / 220 frames, within a frame either way.
    const double periodes = (fin - debut) * 220.0 / 22050.0;
    // The lower bound asks for about five periods, so that a loop of one or two periods does not
    // pass.
    EXPECT_GT(fin - debut, 500u);
    // A loop of 3909 frames is 3909 * 220 / 22050 = 39.001 periods and passes. The margin of 0.02
    // period is about two frames, one for each end.
    EXPECT_NEAR(periodes, std::round(periodes), 0.02) << debut << ".." << fin;
    EXPECT_EQ(Edition::Entete().debutBoucle, (int32_t)debut);
    EXPECT_EQ(Edition::Entete().finBoucle & 0xFFFFFF, fin);
    EXPECT_EQ(e.ins->modele.zones[0].valeurs[2], 1) << "the loop is on";
    CommandeEditionSample(nullptr, kEditAnnule);
    EXPECT_EQ(Edition::Etat()->debutBoucle, 7u) << "undone";
}

TEST(TraitementSample, MeasureDecayGivesTheEnvelopeRatesAndLeavesTheFrames)
{
    // One second of a 440 Hz sine, the pitch of root 69, dying away as exp(-6t).
    std::vector<int16_t> v(22050);
    for (size_t k = 0; k < v.size(); k++)
        v[k] = (int16_t)(20000 * std::sin(2 * M_PI * 440.0 * (double)k / 22050.0) * std::exp(-6.0 * (double)k / 22050));
    Edition e({{Sample16(v, 22050, 69)}});
    // Both rates start at 7777, above the limit of 5000 checked below, so a command that left them
    // as they were would fail.
    e.ins->modele.zones[0].valeurs[0] = e.ins->modele.zones[0].valeurs[1] = 7777;
    // The range runs from about 0.1 s to 0.25 s, where the envelope falls from about 11000 to
    // about 4500. An exponential loses more per second at its loud start, so the first rate must
    // come out larger than the second.
    Edition::Selectionne(2200, 5500);
    EditeurSample(nullptr, kTraitMesureDecroissance);
    EXPECT_EQ(Edition::Frames16(), v);
    const ZoneEchantillon &z = e.ins->modele.zones[0];
    EXPECT_GT(z.valeurs[0], 0);
    EXPECT_GT(z.valeurs[1], 0);
    EXPECT_LE(z.valeurs[0], 5000);
    EXPECT_GT(z.valeurs[0], z.valeurs[1]) << "the envelope falls faster where it is louder";
}

TEST(TraitementSample, TrimAfterLoopsKeepsTenFramesAfterEachLoopedSample)
{
    // The end is stored with fraction bits above it. The trim has to leave them out when it counts
    // frames: 100 must give 110 whatever stands in the upper bits.
    auto Boucle = [](Handle h, int32_t fin) {
        EchantillonDgit en = EnteteDe(h);
        en.debutBoucle = 50;
        en.finBoucle = (uint32_t)fin | 0x40000000u;
        EcritEnteteEchantillon(h, en);
        return h;
    };
    // Loop end plus 10 decides: 100 + 10 = 110 cuts the first sample, 495 + 10 = 505 is past the
    // 500 frames of the second. The third has the same loop as the first but its zone's flag is
    // off.
    Edition e({{Boucle(Sample16(Rampe(500), 44100, 48, 60), 100), 0, true},
               {Boucle(Sample16(Rampe(500), 44100, 60, 70), 495), 0, true},
               {Boucle(Sample16(Rampe(500), 44100, 70, 127), 100), 0, false}});
    // Sample 0 is current and the command stores the state's loop in its header, so the state must
    // hold the same 50..100 or the trim would work from another end.
    Edition::Boucle(50, 100);
    EditeurSample(nullptr, kTraitCoupeApresBoucles);
    EXPECT_EQ(EnteteDe(EchantillonEdition(0)).longueur, 110u);
    // The memory block shrinks with the length field; the surplus is what a sample's handle holds
    // beyond its frames.
    EXPECT_EQ(GetTailleHandle(EchantillonEdition(0)), 110 * 2 + kSurplusEchantillonDgit);
    EXPECT_EQ(Mots16(EchantillonEdition(0)), Rampe(110));
    EXPECT_EQ(EnteteDe(EchantillonEdition(1)).longueur, 500u) << "within 10 frames of its end";
    EXPECT_EQ(EnteteDe(EchantillonEdition(2)).longueur, 500u) << "not looped";
}

TEST(TraitementSample, ASetCommandOnAnEmptySlotLeavesNoStaleHandle)
{
    // The current slot holds frames but no key range: applying the fields
    // compacts it away while the command runs.
    Edition e({{Sample16(Rampe(40), 44100, 60, 0)}, {Sample16(Rampe(300), 44100, 60, 127), 0, true}});
    // The loop is written to slot 1's own header, since the edition state speaks for the current
    // slot 0 only.
    EchantillonDgit en = EnteteDe(EchantillonEdition(1));
    en.finBoucle = 20;
    EcritEnteteEchantillon(EchantillonEdition(1), en);
    EditeurSample(nullptr, kTraitCoupeApresBoucles);
    // Loop end 20 plus 10 gives 30 frames. The sample had 300 and stood in slot 1, so this checks
    // both that it moved and that it was trimmed after the move.
    EXPECT_EQ(EnteteDe(EchantillonEdition(0)).longueur, 30u) << "the looped sample, now first";
    EXPECT_EQ(Edition::Etat()->courant, 0);
}

// Commands that ask a value, answered in their dialogs ----------------------

// The next value dialogs: each gets its number typed, then OK (-1: Cancel).
std::vector<int16_t> gReponses;
std::vector<std::string> gVus; // the number each dialog opened with
// Counts the idle calls within one dialog; 0 means that the next call meets a freshly opened one.
int gTours;

// Runs as the dialogs' idle procedure, so it acts while the command waits inside its modal dialog.
// The first call notes the opening number, takes one answer off the queue and types it. A prompt
// is closed by that same call; a slider dialog first gets a hit on its number, and OK on the
// following call.
void Repond(ContexteDialogue *c, int16_t *, Point *, EventRecord *)
{
    DialogPtr d = c->dialogue;
    if (gTours++ == 0) {
        // The slider dialog's number (item 4) or the prompt's text (item 3).
        const int16_t item = EstItemControle(d, 3) ? 4 : 3;
        char t[kTailleTexteItem * 4] = "";
        GetTexteItemUTF(d, item, t);
        gVus.push_back(t);
        // An empty queue cancels as -1 does, so a dialog the test did not foresee closes instead
        // of waiting for ever. The opening number has already been noted, so cancelled dialogs
        // count in gVus too.
        if (gReponses.empty() || gReponses.front() < 0) {
            // Erasing the first element of an empty vector is undefined, so the queue is checked
            // once more before the -1 is taken off.
            if (!gReponses.empty())
                gReponses.erase(gReponses.begin());
            SetChoixDialogueForce(2, 0);
            gTours = 0;
            return;
        }
        const std::string v = std::to_string(gReponses.front());
        gReponses.erase(gReponses.begin());
        SetTexteLongItem(d, item, v.c_str());
        // Setting the text from code is no user action, so the slider dialog gets item 4 as the
        // item hit, as if the number had been typed. The prompt goes straight to item 1, its OK.
        SetChoixDialogueForce(item == 4 ? 4 : 1, 0);
        // The prompt ends with this call, so the count goes back at once; otherwise the next
        // dialog would be taken for the second step of this one and get OK without its number.
        if (item == 3)
            gTours = 0;
    } else {
        SetChoixDialogueForce(gTours > 200 ? 2 : 1, 0);
        gTours = 0;
    }
}

// The queue, the noted numbers and the count are globals, so they are cleared before each test and
// the idle procedure is installed again.
struct ValeursDemandees : DialoguesApplication {
    void SetUp() override
    {
        DialoguesApplication::SetUp();
        gReponses.clear();
        gVus.clear();
        gTours = 0;
        ProcIdleDialogue = Repond;
        // The setter gives back the former value, which TearDown restores for the tests that
        // follow.
        automatiques = SetAlertesAutomatiques(true);
    }
    void TearDown() override
    {
        SetAlertesAutomatiques(automatiques);
        DialoguesApplication::TearDown();
    }
    Boolean automatiques = false;
};

TEST_F(ValeursDemandees, LevelScalesTheWholeSampleAndRemembersItsPercent)
{
    {
        Edition e({{Sample16({1000, -1000, 30000})}});
        Edition::Selectionne(0, 1); // the level ignores the selection
        gReponses = {50};
        EditeurSample(nullptr, kTraitNiveau);
        EXPECT_EQ(Edition::Frames16(), (std::vector<int16_t>{500, -500, 15000}));
        // The percentage applies to the frames as they are now, not to the first ones: 500 * 3 =
        // 1500, and 15000 * 3 = 45000 is held at 32767.
        gReponses = {300};
        EditeurSample(nullptr, kTraitNiveau);
        EXPECT_EQ(Edition::Frames16(), (std::vector<int16_t>{1500, -1500, 32767})) << "limited";
        gReponses = {-1};
        EditeurSample(nullptr, kTraitNiveau);
        EXPECT_EQ(Edition::Frames16(), (std::vector<int16_t>{1500, -1500, 32767})) << "Cancel changes nothing";
        EXPECT_EQ(gVus, (std::vector<std::string>{"100", "50", "300"})) << "the last percent comes back";
    }
    Edition e({{Sample8({200, 56, 128})}});
    // Scaling is around 128: 200 is +72 and becomes +36, so 164; 56 is -72 and becomes -36, so 92;
    // 128 stays.
    gReponses = {50};
    EditeurSample(nullptr, kTraitNiveau);
    EXPECT_EQ(Edition::Frames8(), (std::vector<uint8_t>{164, 92, 128}));
}

TEST_F(ValeursDemandees, EchoRepeatsEveryTenthOfTheRange)
{
    {
        // Five frames over ten is a delay of 0, so a frame adds 20 % of itself: 100 + 20 = 120.
        Edition e({{Sample16({100, 100, 100, 100, 100})}});
        gReponses = {20};
        EditeurSample(nullptr, kTraitEcho);
        EXPECT_EQ(Edition::Frames16(), std::vector<int16_t>(5, 120)) << "under 10 frames each frame echoes itself";
    }
    {
        // 228 is +100 and becomes +120, so 248; 28 is -100 and becomes -120, so 8; 250 is +122,
        // and +146 passes the top and is held at 255.
        Edition e({{Sample8({228, 28, 250})}});
        gReponses = {20};
        EditeurSample(nullptr, kTraitEcho);
        EXPECT_EQ(Edition::Frames8(), (std::vector<uint8_t>{248, 8, 255})) << "around 128, limited";
    }
    // The selection 1..21 has 20 frames, a tenth of which is a delay of 2. Frame 21 is the
    // excluded end.
    std::vector<int16_t> x(22, 0);
    x[1] = 1000;
    x[21] = 30000;
    Edition e({{Sample16(x)}});
    Edition::Selectionne(1, 21); // d = 2
    gReponses = {50};
    EditeurSample(nullptr, kTraitEcho);
    std::vector<int16_t> attendu(22, 0);
    // A frame takes its echo from a frame that already holds one, so a single impulse repeats down
    // the range: 1000, 500, 250, 125, 62, 31 and so on to 1 at frame 19. The integer halving drops
    // the remainder at each step.
    for (int i = 1, v = 1000; i < 21; i += 2, v /= 2)
        attendu[(size_t)i] = (int16_t)v;
    attendu[21] = 30000;
    EXPECT_EQ(Edition::Frames16(), attendu) << "each echo decays by the level, the range's end kept";
    gReponses = {-1};
    EditeurSample(nullptr, kTraitEcho);
    EXPECT_EQ(Edition::Frames16(), attendu) << "Cancel changes nothing";
    EXPECT_EQ(gVus, (std::vector<std::string>{"20", "20", "20", "50"})) << "the last level comes back";
}

TEST_F(ValeursDemandees, LevelRampFromTheCaretWorksOnACopyAt44100Hz)
{
    // 22050 Hz frames go through the 44100 Hz working copy and back; the
    // caret at frame 100 becomes frame 200 of the copy.
    Edition e({{Sample16(std::vector<int16_t>(200, 10000), 22050)}});
    // An empty selection is what makes this a ramp from a point; the 200 frames become 400 in the
    // copy and then 200 again.
    Edition::Selectionne(100, 100);
    gReponses = {50};
    EditeurSample(nullptr, kTraitRampeNiveau);
    const std::vector<int16_t> x = Edition::Frames16();
    // An ASSERT, because the lines below index into the vector.
    ASSERT_EQ(x.size(), 200u) << "the sample keeps its rate and length";
    EXPECT_EQ(UnpackSampleRate(Edition::Entete().frequence), 22050u);
    EXPECT_NEAR(x[50], 10000, 20) << "before the caret";
    EXPECT_NEAR(x[100], 5000, 60) << "the caret at 50 %";
    // Frame 150 is halfway between the caret at 50 % and the end at 100 %, so 75 % of 10000. The
    // margins leave room for what two resamplings do to the values.
    EXPECT_NEAR(x[150], 7500, 80) << "back towards full level";
    EXPECT_EQ(gVus, (std::vector<std::string>{"100"}));
    gReponses = {-1};
    EditeurSample(nullptr, kTraitRampeNiveau);
    EXPECT_EQ(Edition::Frames16(), x) << "Cancel changes nothing";
}

TEST_F(ValeursDemandees, NormaliseSampleBringsThePeakToTheTarget)
{
    {
        // The peak 16384 is half of full scale, so the target of 100 % doubles the sample: -8192
        // gives -16384, 3 gives 6, and the peak ends on the highest 16-bit value.
        Edition e({{Sample16({16384, -8192, 3})}});
        gReponses = {100};
        EditeurSample(nullptr, kTraitNormaliseSample);
        EXPECT_EQ(Edition::Frames16(), (std::vector<int16_t>{32767, -16384, 6}));
    }
    {
        // 192 is +64 and goes to the top, 255; 96 is -32 and goes to -64, which is 64.
        Edition e({{Sample8({192, 96, 128})}});
        gReponses = {100};
        EditeurSample(nullptr, kTraitNormaliseSample);
        EXPECT_EQ(Edition::Frames8(), (std::vector<uint8_t>{255, 64, 128}));
    }
    Edition e({{Sample16({0, 0, 0})}});
    // No answer is queued, so a dialog opened here would be cancelled and leave the frames alone.
    // Only the count of opened dialogs, still 2 from the blocks above, can show that nothing was
    // asked.
    EditeurSample(nullptr, kTraitNormaliseSample);
    EXPECT_EQ(gVus.size(), 2u) << "a silent sample asks nothing";
}

TEST_F(ValeursDemandees, NormaliseLayerScalesItsSamplesByOneFactor)
{
    // The peak of layer 0 is 8192, in sample 0, and the target of 50 % is 16384, so the factor is
    // 2 for both its samples. Taken alone, sample 1 with its peak of 4096 would have been
    // multiplied by 4.
    Edition e({{Sample16({8192, 100}, 44100, 48, 59), 0},
               {Sample16({4096, -200}, 44100, 60, 127), 0},
               {Sample16({16384}, 44100, 60, 127), 1}});
    gReponses = {50};
    EditeurSample(nullptr, kTraitNormaliseCouche);
    EXPECT_EQ(Mots16(EchantillonEdition(0)), (std::vector<int16_t>{16384, 200}));
    EXPECT_EQ(Mots16(EchantillonEdition(1)), (std::vector<int16_t>{8192, -400}));
    EXPECT_EQ(Mots16(EchantillonEdition(2)), (std::vector<int16_t>{16384})) << "another layer";
    gReponses = {100};
    // Now the peak is sought over both layers: it is 16384, so everything doubles, and 200 becomes
    // 400.
    EditeurSample(nullptr, kTraitNormaliseTout);
    EXPECT_EQ(Mots16(EchantillonEdition(0)), (std::vector<int16_t>{32767, 400}));
    EXPECT_EQ(Mots16(EchantillonEdition(2)), (std::vector<int16_t>{32767}));
}

TEST_F(ValeursDemandees, SpreadKeyRangesReachesTowardsTheNextRoot)
{
    // The percentage is that of the keys between a root and the key below the next root. From 48
    // to 59 there are 11: 100 % gives 59, 50 % gives 48 + 5 = 53 with the half dropped, 0 % gives
    // the root itself. The last sample has no next root and keeps 127.
    for (auto [p, hautes] : {std::pair<int16_t, std::vector<int>>{100, {59, 71, 127}}, {50, {53, 65, 127}},
                             {0, {48, 60, 127}}}) {
        SCOPED_TRACE(p);
        Edition e({{Sample16({1}, 44100, 48, 50)}, {Sample16({1}, 44100, 60, 62)}, {Sample16({1}, 44100, 72, 127)}});
        gReponses = {p};
        EditeurSample(nullptr, kTraitEtaleTessitures);
        for (int k = 0; k < 3; k++)
            EXPECT_EQ(EnteteDe(EchantillonEdition((int16_t)k)).noteHaute, hautes[(size_t)k]) << k;
    }
    // Roots out of order are reported, and the command goes on.
    Edition e({{Sample16({1}, 44100, 60, 50)}, {Sample16({1}, 44100, 48, 62)}, {Sample16({1}, 44100, 72, 127)}});
    // The count is cleared just before the command, so the one report expected below can only come
    // from root 60 standing before root 48.
    RemetAZeroRapportsErreurs();
    gReponses = {100};
    EditeurSample(nullptr, kTraitEtaleTessitures);
    EXPECT_EQ(GetNbRapportsErreurs(), 1);
    // Slot 1 has root 48 and is followed by 72, so at 100 % it reaches 71 in spite of the disorder
    // before it.
    EXPECT_EQ(EnteteDe(EchantillonEdition(1)).noteHaute, 71);
}

// Edit commands ---------------------------------------------------------------

TEST(EditionSample, PasteInsertsAtTheCaretAndMovesTheMarkersAfterIt)
{
    // The pasted frames run 0, -1 .. -99, so apart from the 0 they cannot be mistaken for the
    // sample's own positive ramp.
    Handle source = Sample16(Rampe(100, -1));
    MetDansPressePapiers(source, 0, 100);
    DisposeHandleMem(source);
    Edition e({{Sample16(Rampe(1000))}});
    // The caret at 500 lies between the start position 400 and the loop 600..700, so one paste
    // shows both a marker that stays and markers that move by the 100 frames inserted.
    Edition::Selectionne(500, 500);
    Edition::Boucle(600, 700);
    Edition::Etat()->positionDepart = 400;
    CommandeEditionSample(nullptr, kEditColle);
    const std::vector<int16_t> x = Edition::Frames16();
    ASSERT_EQ(x.size(), 1100u);
    EXPECT_EQ(x[499], 499);
    EXPECT_EQ(x[500], 0);
    EXPECT_EQ(x[599], -99);
    EXPECT_EQ(x[600], 500);
    EXPECT_EQ(x[1099], 999);
    EXPECT_EQ(Edition::Etat()->debutBoucle, 700u);
    EXPECT_EQ(Edition::Etat()->finBoucle, 800u);
    EXPECT_EQ(Edition::Etat()->positionDepart, 400u) << "before the insertion point";
    EXPECT_EQ(Edition::Etat()->selectionDebut, 600);
    EXPECT_EQ(Edition::Etat()->selectionFin, 600);
    EXPECT_EQ(Edition::Entete().debutBoucle, 700) << "stored";

    // A selection is replaced; a clipboard at another rate is converted.
    Handle lent = Sample16(std::vector<int16_t>(50, 7), 22050);
    MetDansPressePapiers(lent, 0, 50);
    DisposeHandleMem(lent);
    // The 100 selected frames go and 50 frames at 22050 Hz come in as 100 at 44100 Hz. The length
    // is the same again and the loop start goes 700 - 100 + 100.
    Edition::Selectionne(0, 100);
    CommandeEditionSample(nullptr, kEditColle);
    EXPECT_EQ(Edition::Frames16().size(), 1100u) << "100 frames out, 100 at 44100 Hz in";
    EXPECT_EQ(Edition::Frames16()[50], 7);
    EXPECT_EQ(Edition::Frames16()[100], 100);
    EXPECT_EQ(Edition::Etat()->debutBoucle, 700u);

    CommandeEditionSample(nullptr, kEditAnnule);
    EXPECT_EQ(Edition::Frames16()[0], 0);
    EXPECT_EQ(Edition::Frames16()[50], 50);
    EXPECT_EQ(Edition::Etat()->selectionFin, 100) << "the selection comes back with the frames";
}

TEST(EditionSample, PasteShortOfMemoryInsertsAllOrNothing)
{
    Handle source = Sample16(Rampe(100, -1));
    MetDansPressePapiers(source, 0, 100);
    DisposeHandleMem(source);
    Edition e({{Sample16(Rampe(1000))}});
    const std::vector<int16_t> avant = Rampe(1000);
    // A run may leave the paste in place or not, so the frames, the length, the selection and the
    // loop are all put back before the next one. The handle is resized first, for the copy writes
    // 2000 bytes after the header.
    auto Prepare = [&] {
        Handle h = Edition::Courant();
        RetailleHandle(h, 1000 * 2 + kSurplusEchantillonDgit);
        EchantillonDgit en = EnteteDe(h);
        en.longueur = 1000;
        EcritEnteteEchantillon(h, en);
        // The handle is dereferenced here, after the resize, because resizing may move the block.
        memcpy(*h + kEnteteEchantillonDgit, avant.data(), 2000);
        Edition::Selectionne(500, 500);
        Edition::Boucle(600, 700);
    };
    Prepare();
    int inseres = 0;
    // The paste is run again and again with a different allocation failing in turn and the others
    // succeeding, so the command also gets a chance to go on after a failure. The second function
    // checks what each run left.
    ForEachAllocationFailure([] { CommandeEditionSample(nullptr, kEditColle); },
                             [&](int k, bool) {
                                 const std::vector<int16_t> x = Edition::Frames16();
                                 // Checked for both outcomes: the block must match the frames it
                                 // claims to hold, so a paste given up halfway may not leave it
                                 // enlarged.
                                 EXPECT_EQ(GetTailleHandle(Edition::Courant()),
                                           (Size)x.size() * 2 + kSurplusEchantillonDgit)
                                     << k;
                                 if (x.size() == 1100) {
                                     inseres++;
                                     EXPECT_EQ(x[500], 0) << k;
                                     EXPECT_EQ(Edition::Etat()->debutBoucle, 700u) << k;
                                 } else {
                                     EXPECT_EQ(x, avant) << k;
                                     EXPECT_EQ(Edition::Etat()->debutBoucle, 600u) << k;
                                     EXPECT_EQ(Edition::Etat()->selectionDebut, 500) << k;
                                 }
                                 Prepare();
                             },
                             kOnlyTheKth);
    // Without at least one completed paste, the checks for 1100 frames would never have run.
    EXPECT_GT(inseres, 0);
}

TEST(EditionSample, PasteWithoutBothFlavoursInsertsNothing)
{
    Edition e({{Sample16(Rampe(10))}});
    // The clipboard has frames but no header to say what they are, so nothing can be inserted. The
    // paste has still removed frames 2 and 3.
    ZeroScrap();
    PutScrap(4, TELO_FOURCC('D', 'A', 'T', 'A'), "abcd");
    Edition::Selectionne(2, 4);
    CommandeEditionSample(nullptr, kEditColle);
    EXPECT_EQ(Edition::Frames16(), (std::vector<int16_t>{0, 1, 4, 5, 6, 7, 8, 9})) << "the selection still goes";
    // A header that is no plain sample's.
    Handle bizarre = Sample16({1, 2});
    // A depth of 12 bits is neither of the two that samples have here. The scrap is otherwise
    // complete, with both flavours, so the refusal must come from reading the header.
    EchantillonDgit en = EnteteDe(bizarre);
    en.nbBits = 12;
    EcritEnteteEchantillon(bizarre, en);
    MetDansPressePapiers(bizarre, 0, 2);
    DisposeHandleMem(bizarre);
    CommandeEditionSample(nullptr, kEditColle);
    CommandeEditionSample(nullptr, kEditColleRemplace);
    EXPECT_EQ(Edition::Frames16().size(), 8u);
}

TEST(EditionSample, CopyCutAndUndo)
{
    Edition e({{Sample16(Rampe(10, 10))}});
    // Three frames go, so the loop end 8 becomes 5, the loop start 2 lies before them and stays,
    // and the start position 5 falls inside and drops to 3.
    Edition::Selectionne(3, 6);
    Edition::Boucle(2, 8);
    Edition::Etat()->positionDepart = 5;
    CommandeEditionSample(nullptr, kEditCoupe);
    EXPECT_EQ(Edition::Frames16(), (std::vector<int16_t>{0, 10, 20, 60, 70, 80, 90}));
    EXPECT_EQ(GetTailleHandle(Edition::Courant()), 7 * 2 + kSurplusEchantillonDgit);
    EXPECT_EQ(Edition::Etat()->debutBoucle, 2u) << "before the cut";
    EXPECT_EQ(Edition::Etat()->finBoucle, 5u);
    EXPECT_EQ(Edition::Etat()->positionDepart, 3u) << "inside the cut: its start";
    EXPECT_EQ(Edition::Etat()->selectionDebut, 3);
    EXPECT_EQ(Edition::Etat()->selectionFin, 3);
    // What was cut pastes back.
    CommandeEditionSample(nullptr, kEditColle);
    EXPECT_EQ(Edition::Frames16(), Rampe(10, 10));
    // After a cut and a paste, the undo copy is the one taken by the paste, so 7 frames come back
    // and not the 10 from before the cut.
    CommandeEditionSample(nullptr, kEditAnnule);
    EXPECT_EQ(Edition::Frames16().size(), 7u) << "undo takes back the last command only";
}

TEST(EditionSample, PasteIntoSelectionResamplesToItsLength)
{
    // 100 frames are to fill a selection of 1000, so the resampling factor is ten. A constant
    // value keeps the expected frames exact.
    Handle clip = Sample16(std::vector<int16_t>(100, 1000));
    MetDansPressePapiers(clip, 0, 100);
    DisposeHandleMem(clip);
    Edition e({{Sample16(std::vector<int16_t>(1200, 300))}});
    Edition::Selectionne(100, 1100);
    CommandeEditionSample(nullptr, kEditColleRemplace);
    std::vector<int16_t> x = Edition::Frames16();
    ASSERT_EQ(x.size(), 1200u);
    EXPECT_EQ(x[99], 300);
    EXPECT_EQ(x[100], 1000);
    // Pasted without stretching, the clip would end at frame 200 and this frame would still be
    // 300.
    EXPECT_EQ(x[1000], 1000) << "stretched over the selection";
    EXPECT_EQ(x[1100], 300);
    CommandeEditionSample(nullptr, kEditAnnule);
    // No selection is set again: the mix relies on undo having brought back the range 100..1100
    // together with the frames.
    CommandeEditionSample(nullptr, kEditColleMixe);
    x = Edition::Frames16();
    EXPECT_EQ(x[99], 300);
    // Mixing takes half of both: (300 + 1000) / 2 = 650.
    EXPECT_EQ(x[500], 650);

}

TEST(EditionSample, MixingEightBitsDropsTheHalvesRemainder)
{
    Handle clip8 = Sample8({255, 255, 255, 255});
    MetDansPressePapiers(clip8, 0, 4);
    DisposeHandleMem(clip8);
    // The sum is halved, then the remainder dropped: 255 + 0 gives 127 and 255 + 1 gives 128.
    // Halving both values first would give 127 + 0 = 127 for the third frame, which is why it
    // holds a 1.
    Edition huit({{Sample8({0, 0, 1, 0})}});
    Edition::Selectionne(0, 4);
    CommandeEditionSample(nullptr, kEditColleMixe);
    EXPECT_EQ(Edition::Frames8(), (std::vector<uint8_t>{127, 127, 128, 127}));
}

TEST(EditionSample, CropSilenceAndLoopFromSelection)
{
    {
        Edition e({{Sample16(Rampe(1000))}});
        Edition::Selectionne(100, 200);
        // Markers are counted from the new first frame: 120..150 less 100 is 20..50. The start
        // position 50 lies before the crop and is held at 0 instead of going negative.
        Edition::Boucle(120, 150);
        Edition::Etat()->positionDepart = 50;
        CommandeEditionSample(nullptr, kEditRogne);
        std::vector<int16_t> garde = Rampe(100);
        for (int16_t &v : garde)
            v = (int16_t)(v + 100);
        EXPECT_EQ(Edition::Frames16(), garde);
        EXPECT_EQ(Edition::Etat()->debutBoucle, 20u);
        EXPECT_EQ(Edition::Etat()->finBoucle, 50u);
        EXPECT_EQ(Edition::Etat()->positionDepart, 0u);
        EXPECT_EQ(Edition::Etat()->selectionDebut, 0);
        EXPECT_EQ(Edition::Etat()->selectionFin, 100) << "the whole sample selected";
        EXPECT_EQ(Edition::Entete().debutBoucle, 20);
    }
    {
        Edition e({{Sample16(Rampe(1000))}});
        Edition::Selectionne(100, 200);
        Edition::Boucle(600, 700);
        CommandeEditionSample(nullptr, kEditRogne);
        EXPECT_EQ(Edition::Etat()->debutBoucle, 0u) << "a loop outside the crop";
        EXPECT_EQ(Edition::Etat()->finBoucle, 0u);
        // Silence, then a loop from the selection.
        Edition::Selectionne(10, 20);
        // After the crop, frame k holds 100 + k, so 109 and 120 on either side of the silence show
        // that the range 10..20 was respected at both ends.
        CommandeEditionSample(nullptr, kEditSilence);
        EXPECT_EQ(Edition::Frames16()[9], 109);
        EXPECT_EQ(Edition::Frames16()[10], 0);
        EXPECT_EQ(Edition::Frames16()[19], 0);
        EXPECT_EQ(Edition::Frames16()[20], 120);
        // The fraction goes into the upper 16 bits of the stored end: 0x4000 shifted by 16 is
        // 0x40000000, joined with frame 20.
        Edition::Etat()->fraction = 0x4000;
        CommandeEditionSample(nullptr, kEditBoucleSelection);
        EXPECT_EQ(Edition::Etat()->debutBoucle, 10u);
        EXPECT_EQ(Edition::Etat()->finBoucle, 20u);
        EXPECT_EQ(Edition::Entete().finBoucle, 0x40000000u | 20) << "the fraction stored above the end";
        CommandeEditionSample(nullptr, kEditToutSelectionner);
        EXPECT_EQ(Edition::Etat()->selectionFin, 100);
    }
    // Silence at 8 bits is 128, the middle, not 0.
    Edition e({{Sample8({1, 2, 3})}});
    Edition::Selectionne(1, 3);
    CommandeEditionSample(nullptr, kEditSilence);
    EXPECT_EQ(Edition::Frames8(), (std::vector<uint8_t>{1, 128, 128}));
}

TEST(EditionSample, RateAndDepthConversions)
{
    // Questions are answered no in the first block, so a conversion that asks leaves the sample as
    // it was and one that goes through cannot have asked.
    SetReponseQuestions(false);
    {
        Edition e({{Sample16(Rampe(2000), 48000)}});
        Edition::Selectionne(1000, 1000);
        Edition::Boucle(1000, 1500);
        CommandeEditionSample(nullptr, kEdit22050);
        EXPECT_EQ(UnpackSampleRate(Edition::Entete().frequence), 48000u) << "the user said no";
        EXPECT_EQ(Edition::Frames16().size(), 2000u);
        CommandeEditionSample(nullptr, kEdit44100);
        EXPECT_EQ(UnpackSampleRate(Edition::Entete().frequence), 44100u) << "asked nothing";
        // The positions are pinned to 920 and 1381, slightly over the 918.75 and 1378.1 of the
        // plain ratio 44100 / 48000. The length below is therefore given a margin of 4 frames.
        EXPECT_EQ(Edition::Etat()->selectionDebut, 920);
        EXPECT_EQ(Edition::Etat()->debutBoucle, 920u);
        EXPECT_EQ(Edition::Etat()->finBoucle, 1381u);
        EXPECT_NEAR((double)Edition::Frames16().size(), 2000 * 44100 / 48000.0, 4);
        EXPECT_EQ(Edition::Entete().debutBoucle, 920) << "stored";
        CommandeEditionSample(nullptr, kEdit8Bits);
        EXPECT_EQ(Edition::Entete().nbBits, 16) << "the user said no";
        // The refused depth change came after the rate change, yet undo goes back to 48000 Hz: a
        // refused command does not replace the undo copy.
        CommandeEditionSample(nullptr, kEditAnnule);
        EXPECT_EQ(UnpackSampleRate(Edition::Entete().frequence), 48000u);
        EXPECT_EQ(Edition::Etat()->debutBoucle, 1000u);
    }
    SetReponseQuestions(true);
    Edition e({{Sample16({256, -256, 0}, 8000)}});
    // 11025 Hz would be a rise from 8000 Hz. Questions are now answered yes, so it is not a
    // refusal that keeps the rate.
    CommandeEditionSample(nullptr, kEdit11025);
    EXPECT_EQ(UnpackSampleRate(Edition::Entete().frequence), 8000u) << "never raised";
    CommandeEditionSample(nullptr, kEdit8Bits);
    EXPECT_EQ(Edition::Entete().nbBits, 8);
    // The high byte is kept and centred on 128: 256 gives 129, -256 gives 127.
    EXPECT_EQ(Edition::Frames8(), (std::vector<uint8_t>{129, 127, 128}));
    CommandeEditionSample(nullptr, kEdit16Bits);
    EXPECT_EQ(Edition::Entete().nbBits, 16);
}

TEST(EditionSample, NewSampleSetIsTenFramesOfSilenceCoveringEveryKey)
{
    // Two samples with a split keyboard, a loop flag and a loop are set up, so that each of them
    // has something to lose.
    Edition e({{Sample16(Rampe(50), 44100, 40, 60)}, {Sample16(Rampe(50), 44100, 70, 127)}});
    e.ins->modele.zones[0].valeurs[2] = 1;
    Edition::Boucle(3, 9);
    CommandeEditionSample(nullptr, kEditNouvelEnsemble);
    EXPECT_EQ(GetEtatEditionSamples()->ensemble, e.ins.get()) << "still under edition";
    EXPECT_EQ(Mots16(EchantillonEdition(0)), std::vector<int16_t>(10, 0));
    EXPECT_EQ(EnteteDe(EchantillonEdition(0)).noteHaute, 127);
    EXPECT_EQ(EnteteDe(EchantillonEdition(1)).longueur, 0u);
    // The edited sample and the playable table are checked separately, since the set would
    // otherwise still sound its old sample while showing the new one.
    EXPECT_EQ(EchantillonsPlats16(e.ins->modele.echantillons[kTableJouable][0]), std::vector<int16_t>(10, 0));
    EXPECT_EQ(e.ins->modele.zones[0].valeurs[2], 0) << "no loop";
    EXPECT_EQ(Edition::Etat()->debutBoucle, 0u);
    EXPECT_EQ(Edition::Etat()->finBoucle, 0u);
}

TEST_F(ValeursDemandees, TheEditMenuShowsWhatTheSampleAndClipboardAllow)
{
    MenuHandle menu = _GetMenu(kMenuEditionSample);
    ASSERT_NE(menu, nullptr);
    // Commands serve as item numbers in the checks below, so the menus must have exactly as many
    // items as there are commands.
    ASSERT_EQ(CountMItems(menu), kNbCommandesEditionSample);
    ASSERT_EQ(CountMItems(_GetMenu(kMenuTraitementSample)), kNbCommandesTraitementSample);
    Edition e({{Sample16(Rampe(100))}});
    ZeroScrap();
    // The menu is prepared afresh before it is read, and items 1 to 14 become one string, so a
    // failure shows at a glance which item is wrong.
    auto Actifs = [&] {
        PrepareMenuEditionSample(menu);
        std::string a;
        for (int16_t i = 1; i <= 14; i++)
            a += IsMenuItemEnabled(menu, i) ? '1' : '0';
        return a;
    };
    //                  Undo, Copy, Cut, Paste x3, Silence, All, Loop, From, Crop, Zooms, Before
    EXPECT_EQ(Actifs(), "00000001010011");
    Edition::Selectionne(10, 20);
    Edition::Boucle(5, 50);
    // Copy fills the clipboard, which turns the three pastes on, but changes no frame, so Undo is
    // still off in the string expected next.
    CommandeEditionSample(nullptr, kEditCopie);
    EXPECT_EQ(Actifs(), "01111111111111");
    CommandeEditionSample(nullptr, kEditSilence);
    EXPECT_TRUE(Actifs()[0] == '1') << "an undo copy";
    for (int16_t i : {kEdit24Bits, kEdit32Bits, kEdit48000, kEdit96000})
        EXPECT_FALSE(IsMenuItemEnabled(menu, i)) << i;
    // Receives the mark of the item asked for; 0 means none, so the string gets a 1 for a ticked
    // item.
    int16_t marque = 0;
    std::string coches;
    for (int16_t i : {kEdit8Bits, kEdit16Bits, kEdit11025, kEdit22050, kEdit44100}) {
        GetItemMark(menu, i, &marque);
        coches += marque ? '1' : '0';
    }
    EXPECT_EQ(coches, "01001") << "16 bits, 44100 Hz";
}

// Instrument files ------------------------------------------------------------

std::string gChoisi;
// Answers in place of the file selector: the path in gChoisi is split after its last slash, so the
// folder keeps the slash, and an empty path counts as a cancelled choice.
Boolean Choisit(SelectorRequest *r, SelectorFileFilterProc)
{
    r->result = !gChoisi.empty();
    if (r->result) {
        const size_t barre = gChoisi.rfind('/');
        snprintf(r->folderPath, sizeof r->folderPath, "%s", gChoisi.substr(0, barre + 1).c_str());
        snprintf(r->fileName, sizeof r->fileName, "%s", gChoisi.substr(barre + 1).c_str());
    }
    return r->result;
}

TEST(FichierInstrument, OpenReadsTheFileIntoTheEditionAndABadFileChangesNothing)
{
    // An instrument file of another set: one sample of 5 frames.
    const std::string chemin = TestPath("Cello.mui");
    {
        std::unique_ptr<Instrument> autre(new Instrument());
        autre->alloue = 1;
        autre->echantillonsCharges = 1;
        snprintf(autre->nom, sizeof autre->nom, "Cello");
        // The playable table holds samples in packed form, so the flat sample is converted before
        // it goes in. The edition hands it back flat, which is how the frames are compared further
        // down.
        autre->modele.echantillons[kTableJouable][0] =
            CvtBuffDugit(Sample16({5, 4, 3, 2, 1}, 22050, 36, 127), 16, PackSampleRate(22050), kCompacteGrandBoutien);
        autre->modele.nbZones = 1;
        ASSERT_TRUE(SauveInstrumentUtilisateur(chemin.c_str(), autre.get(), "low strings", 0));
        LibereInstrument(autre.get());
    }
    const std::string mauvais = TestPath("Bad.mui");
    FILE *f = fopen(mauvais.c_str(), "wb");
    ASSERT_NE(f, nullptr);
    fputs("not an instrument", f);
    fclose(f);

    SelectorSetCore(Choisit);
    Edition e({{Sample16(Rampe(8))}});
    // The bad file comes first, while the edition still holds its own set, so any damage to the
    // name or the frames would show.
    gChoisi = mauvais;
    CommandeEditionSample(nullptr, kEditOuvreInstrument);
    EXPECT_EQ(GetEtatEditionSamples()->ensemble, e.ins.get());
    EXPECT_STREQ(e.ins->nom, "Viola");
    EXPECT_EQ(Edition::Frames16(), Rampe(8)) << "the edition goes on untouched";

    gChoisi = chemin;
    CommandeEditionSample(nullptr, kEditOuvreInstrument);
    // The file is read into the same Instrument object, so the address is unchanged while the name
    // is new. The destructor of Edition relies on this to close and free the set.
    EXPECT_EQ(GetEtatEditionSamples()->ensemble, e.ins.get()) << "the edition begins again";
    EXPECT_STREQ(e.ins->nom, "Cello");
    EXPECT_STREQ(TexteFichierInstrument(), "low strings");
    EXPECT_EQ(Mots16(EchantillonEdition(0)), (std::vector<int16_t>{5, 4, 3, 2, 1}));
    EXPECT_EQ(EnteteDe(EchantillonEdition(0)).noteRacine, 36);
    // The selector's replacement is global and is removed so that later tests do not get this
    // file.
    SelectorSetCore(nullptr);
}

TEST_F(ValeursDemandees, SaveWritesTheEditedSamplesUnderTheTextAsked)
{
    // The chosen name ends in wav on purpose: the file is looked for below under mui, so the
    // command must replace the extension.
    gChoisi = TestPath("Viola.wav");
    SelectorSetCore(Choisit);
    Edition e({{Sample16({9, 8, 7})}});
    // The text is put in the shared buffer before the command, and the dialog is accepted as it
    // opens, so the saved text must be this one.
    snprintf(TexteFichierInstrument(), kTailleNomMui, "bowed");
    gReponses = {};
    // The name dialog: OK with the text as it is.
    ProcIdleDialogue = [](ContexteDialogue *, int16_t *, Point *, EventRecord *) { SetChoixDialogueForce(1, 0); };
    CommandeEditionSample(nullptr, kEditEnregistreInstrument);
    SelectorSetCore(nullptr);
    EXPECT_EQ(GetEtatEditionSamples()->ensemble, e.ins.get()) << "the edition goes on";
    EXPECT_EQ(Mots16(EchantillonEdition(0)), (std::vector<int16_t>{9, 8, 7}));

    // The file is read back into a separate set, so the frames compared come from the disk and not
    // from the edition still open.
    std::unique_ptr<Instrument> lu(new Instrument());
    char texte[kTailleNomMui] = "";
    ASSERT_TRUE(ChargeInstrumentUtilisateur(TestPath("Viola.mui").c_str(), lu.get(), texte)) << "the extension is mui";
    EXPECT_STREQ(texte, "bowed");
    EXPECT_EQ(EchantillonsPlats16(lu->modele.echantillons[kTableJouable][0]), (std::vector<int16_t>{9, 8, 7}));
    LibereInstrument(lu.get());
}

}  // namespace sseldgit_commandes_test
