// The fragment editor's parameters (ranges, marks, handles), the spectral
// equaliser's bands and choices, and the test singing of a short text:
// its staff, its pitches as the singer renders them, and the voice handed
// to the engine in memory without touching the installed voice file.
#include "BreChantEssai.h"
#include "BreParametresFragments.h"

#include "BREPOBJ.h"
#include "BreChantLecture.h"
#include "BreDocument.h"
#include "BreDocumentNatif.h"
#include "CantolinRendu.h"
#include "CantolinVoixFichier.h"
#include "FFT.h"
#include "Flux.h"
#include "FontRegistry.h"
#include "FontTestSupport.h"
#include "FragmentsSpectrauxTestSupport.h"
#include "KitAnglaisTestSupport.h"
#include "LanguesChantTestSupport.h"
#include "Memory.h"
#include "ModeleLangues.h"
#include "ModeleTestSupport.h"
#include "ParamVoix.h"
#include "Portees.h"
#include "Preferences.h"
#include "SINSTRUM.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <math.h>
#include <string.h>

#include <algorithm>
#include <string>
#include <vector>

namespace bre_parametres_fragments_test {

namespace {

// A formant-frame fragment whose frames hold distinct values.
FragmentVoix FragmentFormants(const char *id)
{
    // Zeroing the whole struct first gives the fields left unset below a known value: the tests
    // rely on modifie and octetEcriture starting at 0.
    FragmentVoix f;
    memset(&f, 0, sizeof f);
    snprintf(f.ID, sizeof f.ID, "%s", id);
    snprintf(f.Nom, sizeof f.Nom, "%s", id);
    f.tramesFormants = 1;
    f.Duree = 25;
    // Each ninth value from the start is 500 + k and the others are 10, so value 0 is 500 and
    // value 9 is 509. The equaliser test reads value 0 back as 500 to show that formant frames are
    // left alone.
    for (int k = 0; k < kValeursTramesFormants; k++)
        f.trames[k] = (float)(k % 9 == 0 ? 500 + k : 10);
    return f;
}

// The editor's voice: two formant-frame fragments, the second current.
class Parametres : public ::testing::Test {
protected:
    // A failed ASSERT here skips the test body, but GoogleTest still runs TearDown, which then
    // frees whatever fragments were added.
    void SetUp() override
    {
        gEditeurFragments = {};
        for (const char *id : {"a", "e"}) {
            FragmentVoix f = FragmentFormants(id);
            ASSERT_GE(AjouteFragmentVoix(&f, &gEditeurFragments.voix), 0);
        }
        // Index 1 is "e". The first fragment would not do as the default, because a write to index
        // 0 leaves octetEcriture at 0.
        gEditeurFragments.courant = 1;
        ChoisitParametre(kParamDuree);
    }
    void TearDown() override
    {
        // The voice has to be released before the struct is reset, since the reset would lose the
        // handle to its fragments.
        LibereBaseVoix(&gEditeurFragments.voix);
        gEditeurFragments = {};
    }
    // The current fragment is looked up again at each call, so the result follows a change of
    // gEditeurFragments.courant in the middle of a test. There must be a current fragment, as the
    // pointer is dereferenced directly.
    FragmentVoix &Courant() { return *FragmentCourantEditeur(); }
};

// Each write goes through SetValParam and is read back through ValeurParametre, then some are
// checked in the fragment's own fields, so a range error and a wrong storage place show up
// separately.
TEST_F(Parametres, WritesAreClampedToTheParameterAndStoredInItsPlace)
{
    // Two rows lie above their range, one lies below, and 30 and 99 are inside and come back
    // unchanged. 25.7 comes back as 25 because BeginTrans keeps no fraction.
    struct Cas {
        int16_t parametre;
        float valeur, attendue;
    } const cas[] = {
        {1, 7000, 6000},    // "F2" past its top
        {7, -5, 0},         // "b2" below 0
        {22, 30, 30},       // the duration
        {31, 25.7f, 25},    // BeginTrans, 16 bits
        {32, 250, 200},     // EndTrans
        {34, 99, 99},       // PowerMax
    };
    for (const Cas &c : cas) {
        SCOPED_TRACE(c.parametre);
        // True means that the stored value changed, not that the request was accepted as it stood:
        // 7000 is cut to 6000 and still returns true.
        EXPECT_TRUE(SetValParam(c.parametre, c.valeur));
        EXPECT_FLOAT_EQ(ValeurParametre(c.parametre), c.attendue);
    }
    // Parameter 1 is stored as the first value of frame 1, hence the index 1 * kValeursParTrame.
    EXPECT_FLOAT_EQ(Courant().trames[1 * kValeursParTrame], 6000);
    EXPECT_EQ(Courant().BeginTrans, 25);
    EXPECT_FLOAT_EQ(Courant().Duree, 30);
    EXPECT_FLOAT_EQ(GetValParam(31), 25);
}

TEST_F(Parametres, AnEqualValueChangesNothingAndTheFirstFragmentGetsNoEditMark)
{
    // 25 is the duration FragmentFormants gave, so this write is a no-op. It must leave the marks
    // of both the fragment and the editor clear, or merely confirming a value would flag the voice
    // as changed.
    EXPECT_FALSE(SetValParam(kParamDuree, 25));
    EXPECT_EQ(Courant().modifie, 0);
    EXPECT_EQ(Courant().octetEcriture, 0);
    EXPECT_FALSE(gEditeurFragments.modifie);

    EXPECT_TRUE(SetValParam(kParamDuree, 26));
    EXPECT_EQ(Courant().modifie, 1);
    EXPECT_EQ(Courant().octetEcriture, 1);
    EXPECT_TRUE(gEditeurFragments.modifie);

    // The same write of 26 is repeated on fragment 0, whose duration is still 25. It sets modifie
    // as before, but octetEcriture stays 0 for this index.
    gEditeurFragments.courant = 0;
    EXPECT_TRUE(SetValParam(kParamDuree, 26));
    EXPECT_EQ(Courant().modifie, 1);
    EXPECT_EQ(Courant().octetEcriture, 0) << "the first of the list keeps no edit mark";
}

TEST_F(Parametres, TheSelectedFrameGivesTheOffsetsItsRangeAndTheirPlace)
{
    // Choosing a frame parameter also records its frame in trameChoisie. kParamOfDe and kParamOfFi
    // have no frame of their own: their range and their storage both come from that choice, so the
    // order of choosing and then writing matters.
    ChoisitParametre(8); // "b3"
    EXPECT_EQ(gEditeurFragments.trameChoisie, 8);
    EXPECT_TRUE(SetValParam(kParamOfDe, 300));
    EXPECT_FLOAT_EQ(ValeurParametre(kParamOfDe), 200);
    EXPECT_TRUE(SetValParam(kParamOfFi, -300));
    // -300 is held at -200, the range being symmetrical here, and lands in slot 6 of frame 8,
    // whereas kParamOfDe uses slot 2 of the frame.
    EXPECT_FLOAT_EQ(Courant().trames[8 * kValeursParTrame + 6], -200);

    ChoisitParametre(12); // "a1"
    // The same request of 300 now stops at 20 instead of 200, since frame 12 has a narrower range
    // than frame 8.
    EXPECT_TRUE(SetValParam(kParamOfDe, 300));
    EXPECT_FLOAT_EQ(ValeurParametre(kParamOfDe), 20);
    EXPECT_FLOAT_EQ(Courant().trames[12 * kValeursParTrame + 2], 20);
    EXPECT_FLOAT_EQ(Courant().trames[8 * kValeursParTrame + 2], 200) << "b3's offset stays";
    ChoisitParametre(kParamDuree);
    EXPECT_EQ(gEditeurFragments.trameChoisie, 12) << "a non-frame parameter keeps the frame";
}

TEST_F(Parametres, TheHighestHandleWithinThreePixelsIsHitAndDraggedToItsValue)
{
    // The parameter table is global and may hold handles from elsewhere. Clearing each item leaves
    // just the two handles placed below to be hit.
    for (int16_t p = 0; p < kNbParamsFragment; p++)
        gParamsFragment[p].item = 0;
    gParamsFragment[1].item = kItemVueFrequences;
    gParamsFragment[1].poigneeH = 100;
    gParamsFragment[1].poigneeV = 50;
    gParamsFragment[7].item = kItemVueFrequences;
    gParamsFragment[7].poigneeH = 102;
    gParamsFragment[7].poigneeV = 52;
    // Point takes the vertical coordinate first, so this is v 51, h 101: one pixel from both
    // handles on each axis, and the higher index, 7, wins.
    EXPECT_EQ(ParametreSousPoint(Point{51, 101}, kItemVueFrequences), 7);
    // Handle 1 is exactly 3 pixels away on both axes, which still counts, while handle 7 is 5
    // away. One pixel further up, the next check is 4 away and misses.
    EXPECT_EQ(ParametreSousPoint(Point{47, 97}, kItemVueFrequences), 1);
    EXPECT_EQ(ParametreSousPoint(Point{46, 97}, kItemVueFrequences), -1);
    // The spot that hit handle 7 finds nothing when another item is asked for, because a handle
    // answers just for the item it is drawn in.
    EXPECT_EQ(ParametreSousPoint(Point{51, 101}, kItemJauges), -1);

    // A 600-pixel frequency view: 0.1 pixel a hertz, 0 at its left edge.
    const Rect vue = {10, 20, 110, 620};
    gParamsFragment[1].echelle = 0.1f;
    gParamsFragment[1].origine = 0;
    // The distance from the left edge is divided by the scale: (320 - 20) / 0.1 = 3000. At h 720
    // the result is 7000, since ValeurPoignee does not limit it; SetValParam then brings it down
    // to 6000.
    EXPECT_FLOAT_EQ(ValeurPoignee(1, Point{60, 320}, &vue), 3000);
    EXPECT_TRUE(SetValParam(1, ValeurPoignee(1, Point{60, 720}, &vue)));
    EXPECT_FLOAT_EQ(ValeurParametre(1), 6000) << "dragged past the top";
    // Vertical handles count from the bottom, 29 and 30 from the right.
    gParamsFragment[12].echelle = 1;
    // Measured up from the bottom edge: 110 - 70 = 40 pixels, at one pixel a unit.
    EXPECT_FLOAT_EQ(ValeurPoignee(12, Point{70, 0}, &vue), 40);
    gParamsFragment[29].echelle = 2;
    gParamsFragment[29].origine = 10;
    // Measured leftwards from the right edge, with the origin taken off before scaling: 620 - 570
    // = 50, less 10, divided by 2, gives 20.
    EXPECT_FLOAT_EQ(ValeurPoignee(29, Point{0, 570}, &vue), 20);
}

// --- Equaliser -----------------------------------------------------------------------

TEST(Egaliseur, SliderValuesGiveTheirFactors)
{
    // The four points fit 1 + v / 20 above zero and 1 + v / 30 below it, so 20 doubles, -15 halves
    // and -30 silences. The silent case uses a tolerance because EXPECT_FLOAT_EQ compares in units
    // of last place, which are tiny around zero.
    EXPECT_FLOAT_EQ(FacteurEgaliseur(20), 2.0f);
    EXPECT_NEAR(FacteurEgaliseur(-30), 0.0f, 1e-6);
    EXPECT_FLOAT_EQ(FacteurEgaliseur(0), 1.0f);
    EXPECT_FLOAT_EQ(FacteurEgaliseur(-15), 0.5f);
}

TEST(Egaliseur, BandsAreOctavesAndTheLastValueIsNeverScaled)
{
    // Band 6 starts at index 64, two to the power 6, and being the top band it runs on to index
    // 254 instead of ending after one octave. Index 255 keeps its value.
    std::vector<float> v(256, 1.0f);
    int16_t r[kNbReglagesEgaliseur] = {};
    r[6] = 20; // band "G": x2
    EgaliseTrame(v.data(), 256, r);
    EXPECT_FLOAT_EQ(v[63], 1);
    EXPECT_FLOAT_EQ(v[64], 2);
    EXPECT_FLOAT_EQ(v[254], 2);
    EXPECT_FLOAT_EQ(v[255], 1);

    std::vector<float> w(256, 1.0f);
    // Setting 7 is an overall factor that multiplies the band's own. Indices 0 and 1 get 2 x 2 =
    // 4, indices 2 to 7 just the overall 2, indices 8 to 15 get 0.5 x 2 = 1, and from 16 on it is
    // 2 again.
    int16_t s[kNbReglagesEgaliseur] = {20, 0, 0, -15, 0, 0, 0, 20};
    EgaliseTrame(w.data(), 256, s);
    const float attendues[] = {4, 4, 2, 2, 2, 2, 2, 2, 1, 1, 1, 1, 1, 1, 1, 1, 2, 2};
    for (size_t i = 0; i < sizeof attendues / sizeof *attendues; i++)
        EXPECT_FLOAT_EQ(w[i], attendues[i]) << i;
    EXPECT_FLOAT_EQ(w[255], 1);
    // A short frame caps the bands at its last value.
    std::vector<float> c(3, 1.0f);
    // With three values, band 0 covers indices 0 and 1 and index 2 is the last, so it stays at 1
    // although band 1 would start there.
    EgaliseTrame(c.data(), 3, s);
    EXPECT_FLOAT_EQ(c[0], 4);
    EXPECT_FLOAT_EQ(c[1], 4);
    EXPECT_FLOAT_EQ(c[2], 1);
}

TEST(Egaliseur, OnlyTheChosenSpectralFragmentsAreEqualised)
{
    BaseVoix voix = {};
    // The list becomes "ai" of type 4 at index 0, "p" of type 1 at index 1 and "o" of type 0 at
    // index 2, followed by the formant fragment at index 3. Each spectral one has 2 frames of 8
    // values, all 1, so a factor can be read straight off a value.
    const int32_t types[] = {4, 1, 0};
    for (int32_t t : types) {
        FragmentVoix f = fragments_spectraux::FragmentSpectralVide(t == 4 ? "ai" : t == 1 ? "p" : "o", t, 2, 8);
        for (int32_t i = 0; i < 16; i++)
            f.spectres[i] = 1;
        ASSERT_GE(AjouteFragmentVoix(&f, &voix), 0);
    }
    FragmentVoix formants = FragmentFormants("u");
    ASSERT_GE(AjouteFragmentVoix(&formants, &voix), 0);
    int16_t r[kNbReglagesEgaliseur] = {};
    r[7] = 20;
    // The fragment is fetched through the handle at each use instead of keeping a pointer across
    // the EgaliseVoix calls.
    auto F = [&](int i) -> FragmentVoix & { return ((FragmentVoix *)*voix.fragments)[i]; };

    // The third choice picks the fragment of type 1 and passes over types 4 and 0. The current
    // index given, 0, has no effect while the first choice is off.
    const Boolean types123[3] = {false, false, true};
    EgaliseVoix(&voix, 0, types123, r);
    EXPECT_FLOAT_EQ(F(0).spectres[0], 1) << "a diphthong is left";
    EXPECT_EQ(F(0).octetEcriture, 0);
    EXPECT_FLOAT_EQ(F(1).spectres[0], 2);
    EXPECT_FLOAT_EQ(F(1).spectres[8], 2) << "every frame";
    EXPECT_FLOAT_EQ(F(1).spectres[7], 1) << "the frame's last value";
    EXPECT_EQ(F(1).octetEcriture, 1);
    EXPECT_FLOAT_EQ(F(2).spectres[0], 1);

    // The first choice applies to the index passed in. Index 3 holds formant frames and is
    // skipped; index 2 is doubled, while "p" stays at 2 and would read 4 had it been scaled again.
    const Boolean courant[3] = {true, false, false};
    EgaliseVoix(&voix, 3, courant, r);
    EXPECT_FLOAT_EQ(F(3).trames[0], 500) << "formant frames are never touched";
    EgaliseVoix(&voix, 2, courant, r);
    EXPECT_FLOAT_EQ(F(2).spectres[0], 2);
    EXPECT_FLOAT_EQ(F(1).spectres[0], 2);
    LibereBaseVoix(&voix);
}

// --- Test singing -------------------------------------------------------------------

// The power spectrum of 8192 samples from `debut`, Hann-windowed and
// zero-padded to 65536; its harmonic-product peak between 80 and 600 Hz.
double Fondamentale(const std::vector<int16_t> &e, size_t debut)
{
    // A bin is 44100 / 65536, about 0.67 Hz, wide. Padding gives this fine grid from a short
    // window. The caller must supply at least debut + 8192 samples, since the reads are not
    // bounds-checked.
    const int kLog2 = 16, kTaille = 1 << kLog2;
    const double kHzParCase = 44100.0 / kTaille;
    std::vector<float> re(kTaille, 0.0f), im(kTaille, 0.0f);
    for (int i = 0; i < 8192; i++)
        re[i] = (float)(e[debut + i] * (0.5 - 0.5 * cos(2 * M_PI * i / 8191)));
    TeloFFT(re.data(), im.data(), kLog2, 0);
    double meilleur = -1e300, f = 0;
    for (int k = (int)(80 / kHzParCase); k < (int)(600 / kHzParCase); k++) {
        double produit = 0;
        for (int r = 1; r <= 4; r++) {
            const size_t b = (size_t)k * r;
            // Adding the logs of the power at k, 2k, 3k and 4k multiplies the harmonics together,
            // so a strong overtone alone cannot win over the fundamental. The small constant keeps
            // log away from zero on silent bins.
            produit += log((double)re[b] * re[b] + (double)im[b] * im[b] + 1e-9);
        }
        if (produit > meilleur) {
            meilleur = produit;
            f = k * kHzParCase;
        }
    }
    return f;
}

class ChantEssai : public ::testing::Test {
protected:
    // Starts null so that TearDown, which runs even when SetUp stops early, knows whether there is
    // a document to release.
    SDoc *doc = nullptr;
    void SetUp() override
    {
        UsePrivateFontConfig();
        TeloGetFontList();
        ASSERT_TRUE(OuvreKitAnglaisInstalle());
        // A fatal assertion inside a helper returns from the helper alone, so the wrapper is
        // needed to stop SetUp as well.
        ASSERT_NO_FATAL_FAILURE(ChargeLanguesInstallees());
        Prefs.CantolinActivate = 1;
        Prefs.CantolinDeffered = 0;
        InitChantDefaut();
        ASSERT_TRUE(IsVoixDefautChargee());
        // A fixed seed makes anything that draws on rand() behave the same on each run.
        srand(12);
        doc = AlloueDocument();
        PartitionDocumentQuatreQuatre(doc, 4, 0);
    }
    void TearDown() override
    {
        // Synthesis is ended while the document and the languages still exist; they are released
        // after it, in the reverse of their set-up order.
        TermineSyntheseChant();
        if (doc)
            LibereDocumentNatif(doc);
        LibereModeleLangues();
        LibereLangues();
    }
    // Renders the staff's score and returns the samples of its stream. GoogleTest allows ASSERT in
    // void functions alone, so failures here are EXPECTs: a stream number of 0 gives an empty
    // vector, and the caller checks the size before using it.
    std::vector<int16_t> Chante(PorteeHdl portee)
    {
        EXPECT_EQ(PrepareChantLecture((*portee)->partition, false), 1);
        const int16_t f = (*portee)->fluxChant;
        EXPECT_NE(f, 0);
        std::vector<int16_t> e(f ? GetTailleFlux(f) : 0);
        if (!e.empty())
            ReadFluxNatifPosition(f, 0, e.data(), (int32_t)e.size());
        return e;
    }
};

TEST_F(ChantEssai, ATextGetsOneRisingQuarterASyllableAndAFullStop)
{
    ParamVoix voix;
    memset(&voix, 0, sizeof voix);
    InitParamVoix(&voix);
    struct Cas {
        const char *texte, *paroles;
        // Each hyphen or space starts a syllable, even an empty one: "a--b" has two separators and
        // so three notes. A full stop is added unless the text already ends with one, as "do."
        // does.
        int32_t notes;
    } const cas[] = {{"la-la la", "la-la la.", 3}, {"a--b", "a--b.", 3}, {"do.", "do.", 1}};
    for (const Cas &c : cas) {
        SCOPED_TRACE(c.texte);
        char texte[32];
        // The text is completed in place, so it has to be a writable buffer with room for the
        // added full stop, not the literal itself.
        snprintf(texte, sizeof texte, "%s", c.texte);
        PorteeHdl T = PrepareDocumentEssai(doc, 1, &voix, texte);
        ASSERT_NE(T, nullptr);
        EXPECT_STREQ(texte, c.paroles);
        // The notes, then the staff's end.
        ASSERT_EQ((*T)->nbElements, c.notes + 1);
        for (int32_t k = 0; k < c.notes; k++) {
            const EltPortee &e = ((EltPortee *)*(*T)->elements)[k];
            EXPECT_EQ(e.hauteur, 60 + k);
        }
        EXPECT_EQ((*T)->champVoix, 1);
        EXPECT_EQ((*T)->langueChanteur, 1);
        EXPECT_TRUE(EstVoixPrepareePortee(T));
        // Its own slot, the standard singing voice, centred at full level.
        PartitionHdl partition = (*T)->partition;
        const int16_t i = (*T)->indexInstrument;
        // The index is checked against the table before it is used, as the slot is read from that
        // table below.
        ASSERT_TRUE(i >= 0 && i < (*partition)->nbInstruments);
        for (int16_t k = 0; k < (*partition)->nbPortees; k++) {
            if ((*partition)->portees[k] != T) {
                EXPECT_NE((*(*partition)->portees[k])->indexInstrument, i) << "the slot is the staff's own";
            }
        }
        const Instrument &slot = (*partition)->instruments[i];
        EXPECT_EQ(slot.numeroSon, 5201);
        EXPECT_EQ(slot.sonBase, 1);
        EXPECT_EQ(slot.programmeMidi, 52) << "the choir's MIDI program";
        EXPECT_EQ((*T)->stereoChant, 64);
        EXPECT_EQ((*T)->volumeChant, 127);
        EXPECT_EQ((*T)->mixagePortee[0], 64);
        EXPECT_EQ((*T)->mixagePortee[2], 127);
    }
    char vide[4] = "";
    // Without any text there is nothing to sing, and null is returned instead of a staff.
    EXPECT_EQ(PrepareDocumentEssai(doc, 1, &voix, vide), nullptr);
    LibereFragmentsParamVoix(&voix);
}

std::vector<std::string> gChantes;
// The engine's hook is a plain function pointer with no context argument, so the ids go to a
// global. Each is copied into a string and does not depend on the engine's buffer afterwards.
void NoteFragmentChante(const char *id) { gChantes.push_back(id); }

// "la-la la" sung with the installed voice handed over in memory, as the
// editor sings without a staff: the pitches are C4, C#4 and D4, and the
// engine reports each fragment it sings once, an "l" a syllable.
TEST_F(ChantEssai, LaLaLaIsSungAtTheFirstThreeSemitonesFromMiddleCWithTheVoiceInMemory)
{
    BaseVoix voix = {};
    // This read has to come before SetBaseVoixChantee: once a voice is handed over, LitFichierVoix
    // returns that voice instead of the installed file.
    ASSERT_TRUE(LitFichierVoix(&voix));

    ParamVoix essai;
    memset(&essai, 0, sizeof essai);
    InitParamVoix(&essai);
    essai.voixEssai = 1;
    essai.timeShiftMax = 0.0f;
    char texte[32] = "la-la la";
    PorteeHdl T = PrepareDocumentEssai(doc, 1, &essai, texte);
    ASSERT_NE(T, nullptr);
    SetBaseVoixChantee(&voix);
    gChantes.clear();
    SetRappelFragmentChante(NoteFragmentChante);
    const std::vector<int16_t> e = Chante(T);
    // Both hooks are global. They are removed before the first assertion that could leave the test
    // early, and before the voice is released, so that nothing run later still uses them.
    SetRappelFragmentChante(nullptr);
    SetBaseVoixChantee(nullptr);
    EXPECT_EQ(std::count(gChantes.begin(), gChantes.end(), "l"), 3);
    // This also protects the pitch measurement, which does not check its bounds: the last window
    // ends at sample 114346, well within 132300.
    ASSERT_GE(e.size(), 3u * 44100);
    // Quarters at the new score's tempo of 60: a second each.
    const double attendues[3] = {261.63, 277.18, 293.66};
    for (int n = 0; n < 3; n++) {
        SCOPED_TRACE(n);
        // The window of 8192 samples is centred on the middle of each one-second note, for
        // instance samples 17954 to 26145 for the first, which keeps it clear of the note's start
        // and end.
        const size_t debut = (size_t)n * 44100 + 22050 - 4096;
        // One percent is about 2.6 Hz at C4, while a semitone is nearly 6 percent, so a
        // neighbouring note cannot pass.
        EXPECT_NEAR(Fondamentale(e, debut), attendues[n], attendues[n] * 0.01);
    }
    LibereFragmentsParamVoix(&essai);
    LibereBaseVoix(&voix);
}

// The voice handed over replaces the installed file for every reader, and
// is a copy: the reader owns its list and spectra.
TEST(BaseVoixChantee, ReadersGetACopyOfTheVoiceInMemory)
{
    BaseVoix voix = {};
    voix.version = 261;
    FragmentVoix a = fragments_spectraux::FragmentSpectralVide("zz", 0, 2, 8);
    // The id, the version and one odd value are enough to recognise this voice when it is read
    // back.
    a.spectres[3] = 42;
    ASSERT_GE(AjouteFragmentVoix(&a, &voix), 0);
    SetBaseVoixChantee(&voix);
    BaseVoix lue = {};
    EXPECT_TRUE(LitFichierVoix(&lue));
    SetBaseVoixChantee(nullptr);
    ASSERT_EQ(GetNbFragmentsVoix(&lue), 1);
    const FragmentVoix &l = *(FragmentVoix *)*lue.fragments;
    EXPECT_STREQ(l.ID, "zz");
    EXPECT_EQ(lue.version, 261);
    ASSERT_NE(l.spectres, nullptr);
    // Different addresses prove that the spectra were duplicated and not shared. Releasing both
    // voices below depends on it, as shared spectra would be freed twice.
    EXPECT_NE(l.spectres, ((FragmentVoix *)*voix.fragments)->spectres);
    EXPECT_FLOAT_EQ(l.spectres[3], 42);
    LibereBaseVoix(&lue);
    LibereBaseVoix(&voix);
}

} // namespace

}  // namespace bre_parametres_fragments_test
