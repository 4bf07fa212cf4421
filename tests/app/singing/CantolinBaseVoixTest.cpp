// The voice base of a job and the segments of a phrase: pauses of "Q",
// syllables squeezed into their note or their principal fragment stretched
// to fill it, transition fragments, the voice preset's timbre on the
// installed voice base, and a staff's fragments merged into a voice.
#include "CantolinBaseVoix.h"

#include "BreAlertes.h"
#include "CantolinLangues.h"
#include "CantolinSampa.h"
#include "CantolinVoixFichier.h"
#include "LanguesChantTestSupport.h"
#include "Memory.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace cantolin_base_voix_test {

namespace {

// Owns the segment array and the notes block hanging from each segment, so every segment must
// carry its own block: two segments sharing one would have it freed twice.
struct Segments {
    Darray d;
    Segments() { Darray_init(&d, (uint16_t)sizeof(SegmentChant), 16); }
    ~Segments()
    {
        // The notes pointers live inside the array's storage, so they are released before the
        // array itself.
        for (uint32_t i = 0; i < d.used; i++)
            if ((*this)[i].notes)
                DisposePtrMem((Ptr)(*this)[i].notes);
        Darray_free(&d);
    }
    SegmentChant &operator[](uint32_t i) { return ((SegmentChant *)d.data)[i]; }
};

// A syllable of one note, both of the same length in frames. The syllable points at the note
// stored beside it, so it is valid only as long as this object lives.
struct Syllabe {
    SyllabeChant y;
    NoteSyllabe note;
    Syllabe(const char *codes, int32_t longueur, uint8_t voisee, int32_t pause = 0)
    {
        // Zeroing also ends the phoneme codes, since the loop below copies no terminator.
        memset(&y, 0, sizeof y);
        memset(&note, 0, sizeof note);
        // The value 2 is a marker: a segment showing it has copied these notes, while one showing
        // 1 has had its note built for it.
        note.nbAccord = 2;
        note.duree = (uint32_t)longueur;
        y.notes = &note;
        y.nbNotes = 1;
        y.langue = 1;
        for (size_t k = 0; codes[k]; k++)
            y.phonemes[k] = (uint8_t)codes[k];
        y.longueur = longueur;
        y.pauseAvant = pause;
        y.voisee = voisee;
        y.premiereDuMot = y.derniereDuMot = 1;
    }
    // A plain copy would leave the pointer on the source's note, which dies with the temporaries a
    // vector is filled from; assignment is deleted for the same reason.
    Syllabe(const Syllabe &o) : y(o.y), note(o.note) { y.notes = &note; }
    Syllabe &operator=(const Syllabe &) = delete;
};

// Writes the segments as "ID:frames " in order, with "-" for a negative fragment index. Indices
// refer to the job's own table, so the job must be the one that built the segments. Silence held
// in silenceAvant is not shown.
std::string Fragments(TacheChant *t, Segments &s)
{
    std::string r;
    for (uint32_t i = 0; i < s.d.used; i++) {
        r += s[i].fragment >= 0 ? ((const FragmentVoix *)*t->fragments.fragments)[s[i].fragment].ID : "-";
        r += ":" + std::to_string(s[i].nbTrames) + " ";
    }
    return r;
}

class Segmentation : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Cleared first so that the tests expecting zero reports count only their own.
        RemetAZeroRapportsErreurs();
        // The codes a and t lead to fragments of the same name; q leads to a name that no job here
        // has in its table.
        EcritLangueEssai("fre-0", {{"fre-0-setup.txt", "SAMPA=t.p2f\n"},
                                   {"t.p2f", "a a a a\nt t t t\nq q q nothing\n"}});
        ChargeLanguesEssai();
    }
    void TearDown() override { LibereLangues(); }
};

} // namespace

TEST_F(Segmentation, PausesOfUpTo40FramesAreOneSegment)
{
    // Each entry is a name, a type and a duration; a duration unit gives 10 frames at natural
    // length, so "a" at 20 lasts 200.
    TacheEssai t({{"Q", 6, 10}, {"SQ", 6, 3}});
    Syllabe s("a", 100, 1);
    Segments seg;
    EXPECT_EQ(AjoutePauseSegments(t.get(), &seg.d, &s.y, 40), 40u);
    ASSERT_EQ(seg.d.used, 1u);
    EXPECT_EQ(seg[0].fragment, 0);
    EXPECT_EQ(seg[0].nbTrames, 40u);
    EXPECT_EQ(seg[0].longueurNoteTrames, 40);
    EXPECT_EQ(seg[0].fragmentTransition, -1);
    EXPECT_EQ(seg[0].notes[0].nbAccord, 2) << "a copy of the syllable's notes";

    // The new segments are appended after the first one. One frame over the limit splits the
    // pause: 20 frames, 1 of silence held by the second segment, then 20, which makes 41.
    EXPECT_EQ(AjoutePauseSegments(t.get(), &seg.d, &s.y, 41), 41u);
    ASSERT_EQ(seg.d.used, 3u);
    for (uint32_t i : {1u, 2u}) {
        EXPECT_EQ(seg[i].nbTrames, 20u);
        EXPECT_EQ(seg[i].longueurNoteTrames, 0);
        ASSERT_EQ(seg[i].nbNotes, 1);
        EXPECT_EQ(seg[i].notes[0].nbAccord, 1);
        EXPECT_EQ(seg[i].notes[0].duree, 20u);
    }
    // Separate blocks, because each segment's notes are freed on their own.
    EXPECT_NE(seg[1].notes, seg[2].notes);
    EXPECT_EQ(seg[1].silenceAvant, 0u);
    EXPECT_EQ(seg[2].silenceAvant, 1u);
    EXPECT_EQ(GetNbRapportsErreurs(), 0);

    TacheEssai sansQ({{"SQ", 6, 3}});
    AjoutePauseSegments(sansQ.get(), &seg.d, &s.y, 10);
    EXPECT_NE(std::string(GetDernierRapportErreur()).find("Fragment 'Q' not found"), std::string::npos);
}

TEST_F(Segmentation, ASyllableTooLongForItsNoteIsSqueezedToIt)
{
    TacheEssai t({{"Q", 6, 10}, {"SQ", 6, 3}, {"a", 0, 20}, {"t", 3, 10}});
    Syllabe s("ta", 100, 1); // 100 frames for 300
    Segments seg;
    // Starts at a nonzero value so that the 0 expected below proves it was written.
    uint32_t enPlus = 9;
    const float P = ConstruitSegmentsPhrase(t.get(), &s.y, 1, 0, &seg.d, &enPlus);
    EXPECT_EQ(enPlus, 0u);
    EXPECT_EQ(Fragments(t.get(), seg), "t:33 a:67 ") << "scaled by 10 x 100 / 300, the last taking the rest";
    EXPECT_FLOAT_EQ(P, 100.0f);
    EXPECT_NEAR(seg[0].etirement, 1.0f / 3.0f, 1e-5);
    EXPECT_EQ(seg[0].premiereDuMot, 1);
    EXPECT_EQ(seg[1].premiereDuMot, 0);
    EXPECT_EQ(seg[1].longueurNoteTrames, 100);
    EXPECT_FALSE(seg[1].etire);
}

TEST_F(Segmentation, ThePrincipalFragmentIsStretchedToFillTheNote)
{
    TacheEssai t({{"Q", 6, 10}, {"SQ", 6, 3}, {"a", 0, 20}, {"t", 3, 10}});
    Syllabe s("ta", 1000, 1);
    AnalyseSyllabe(t.get(), &s.y);
    // The index counts within the syllable, where "a" follows "t"; in the job's table "a" is entry
    // 2.
    EXPECT_EQ(s.y.fragmentPrincipal, 1);
    EXPECT_EQ(s.y.typePrincipal, 0);
    // Natural lengths: 10 x 10 frames of "t" before the principal, then 20 x 10 of "a".
    EXPECT_EQ(s.y.tramesAvant, 100);
    EXPECT_EQ(s.y.tramesPrincipal, 200);
    EXPECT_EQ(s.y.fragmentSonnant, 1);
    Segments seg;
    // The fourth argument, 1 here, asks for the closing pause; its 20 frames count in the position
    // returned, 1002 + 20 = 1022. The excess count may be null.
    const float P = ConstruitSegmentsPhrase(t.get(), &s.y, 1, 1, &seg.d, nullptr);
    EXPECT_EQ(Fragments(t.get(), seg), "t:100 a:902 Q:20 ") << "1002 frames, then the final pause";
    EXPECT_TRUE(seg[1].etire);
    EXPECT_FLOAT_EQ(P, 1022.0f);

    // Not voiced: no principal, every fragment scaled to the note.
    Syllabe sourde("ta", 1000, 0);
    Segments large;
    ConstruitSegmentsPhrase(t.get(), &sourde.y, 1, 0, &large.d, nullptr);
    // Both natural lengths grow by the same 3.34: 100 gives 334 and 200 gives 668.
    EXPECT_EQ(Fragments(t.get(), large), "t:334 a:668 ");
}

TEST_F(Segmentation, ASyllableWithoutKnownFragmentsStillTakesItsNote)
{
    TacheEssai t({{"Q", 6, 10}});
    Syllabe s("qq", 100, 1);
    Segments seg;
    const float P = ConstruitSegmentsPhrase(t.get(), &s.y, 1, 0, &seg.d, nullptr);
    EXPECT_EQ(Fragments(t.get(), seg), "-:1 -:1 Q:20 Q:20 ") << "1 frame each, then a pause of the rest";
    // The 98 frames left exceed 40, so the pause is split: 1 + 1 + 20 + 58 of silence + 20 = 100.
    EXPECT_EQ(seg[3].silenceAvant, 100u - 2u - 40u);
    EXPECT_FLOAT_EQ(P, 100.0f);
}

TEST_F(Segmentation, TransitionsAndPausesBeforeSyllables)
{
    TacheEssai t({{"Q", 6, 10}, {"SQ", 6, 3}, {"a", 0, 20}, {"t", 3, 10}, {"a/t", 4, 2}});
    std::vector<Syllabe> y = {Syllabe("at", 300, 1, 45), Syllabe("qa", 250, 1, 10)};
    // The builder needs the syllables side by side, so they are copied out of their wrappers;
    // their notes still belong to y, which must outlive the phrase.
    std::vector<SyllabeChant> phrase = {y[0].y, y[1].y};
    Segments seg;
    uint32_t enPlus = 0;
    ConstruitSegmentsPhrase(t.get(), phrase.data(), 2, 0, &seg.d, &enPlus);
    EXPECT_EQ(enPlus, 25u) << "a first pause of 45 frames keeps 20";
    // With "SQ" in the table, q comes out as 3 x 10 = 30 frames of it, where a job without it
    // gives "-:1". The vowel alone is stretched in both syllables, and the second pause, being
    // inside the phrase, keeps its 10 frames.
    EXPECT_EQ(Fragments(t.get(), seg), "Q:20 a:201 t:100 Q:10 SQ:30 a:221 ");
    EXPECT_EQ(seg[1].fragmentTransition, 4) << "a/t between a and t";
    EXPECT_EQ(seg[2].fragmentTransition, 4);
    EXPECT_EQ(seg[5].fragmentTransition, -1);
    // A segment keeps a pointer into the caller's array, so the array must stay in place while
    // segments are used.
    EXPECT_EQ(seg[5].syllabe, &phrase[1]);
    EXPECT_EQ(GetNbRapportsErreurs(), 0);
}

// A rolled consonant (type 5) takes half the length of the segment before
// it as its transition.
TEST_F(Segmentation, ARollTakesHalfThePreviousSegmentAsItsTransition)
{
    // Replaces the table written by SetUp, which has no R, and the languages are loaded again to
    // take it in.
    EcritLangueEssai("fre-0", {{"fre-0-setup.txt", "SAMPA=t.p2f\n"}, {"t.p2f", "a a a a\nR R R r\n"}});
    ChargeLanguesEssai();
    TacheEssai t({{"Q", 6, 10}, {"SQ", 6, 3}, {"a", 0, 20}, {"r", 5, 6}});
    Syllabe s("aR", 100, 1);
    Segments seg;
    ConstruitSegmentsPhrase(t.get(), &s.y, 1, 0, &seg.d, nullptr);
    ASSERT_EQ(seg.d.used, 2u);
    EXPECT_EQ(seg[0].transitionForcee, -1);
    // Integer division drops the odd frame.
    EXPECT_EQ(seg[1].transitionForcee, (int16_t)(seg[0].nbTrames / 2));
}

TEST_F(Segmentation, AStaffsFragmentsMergeIntoTheVoice)
{
    TacheEssai t({{"Q", 6, 10}, {"a", 0, 20}});
    ParamVoix voix;
    memset(&voix, 0, sizeof voix);
    voix.fragments = NewHandleMem(0, TELO_FOURCC('f', 'r', 'a', 'g'));
    FragmentVoix a = FragmentParametrique({"a", 0, 99});
    FragmentVoix nouveau = FragmentParametrique({"new", 2, 5});
    // The spectrum count and size are set before the allocation that depends on them.
    nouveau.tramesFormants = 0;
    nouveau.NbSpectre = 2;
    nouveau.TailleSpectre = 3;
    ASSERT_TRUE(AlloueSpectresFragment(&nouveau));
    AjouteCopieFragment(&a, voix.fragments);
    AjouteCopieFragment(&nouveau, voix.fragments);
    // The voice's list has its own copy of the spectra, so the local ones can go before the merge
    // reads that list.
    LibereSpectresFragment(&nouveau);

    FusionneFragmentsDansVoix(&voix, &t->fragments);
    FusionneFragmentsDansVoix(&voix, &t->fragments); // the spectra replaced are freed
    // Fragments are matched by name: "a" is replaced, "new" is added once and the second merge
    // adds nothing, leaving Q, a and new.
    ASSERT_EQ(GetNbFragmentsListe(t->fragments.fragments), 3);
    const FragmentVoix *nv = ChercheFragmentNom(t->fragments.fragments, "new");
    ASSERT_NE(nv, nullptr);
    EXPECT_EQ(nv->modifie, 1);
    // The job's spectra are a separate block, since the voice's list is freed on its own below.
    EXPECT_NE(nv->spectres, ((const FragmentVoix *)*voix.fragments)[1].spectres);
    const FragmentVoix *fa = ChercheFragmentNom(t->fragments.fragments, "a");
    EXPECT_EQ(fa->Duree, 99.0f);
    EXPECT_EQ(fa->modifie, 1);
    // Only fragments that came from the voice are marked as modified.
    EXPECT_EQ(ChercheFragmentNom(t->fragments.fragments, "Q")->modifie, 0);
    LibereFragmentsParamVoix(&voix);
}

TEST(BaseVoixInstallee, ThePresetsTimbreFitsTheInstalledVoice)
{
    ChargeLanguesInstallees();
    TacheChant *brut = new TacheChant();
    // Loaded without a preset, this is the reference that the adjusted voice is compared with.
    ASSERT_TRUE(ChargeBaseVoix(brut, nullptr));
    const FragmentVoix *p = ChercheFragmentNom(brut->fragments.fragments, "p");
    ASSERT_NE(p, nullptr) << "the French plosives join every voice";
    ParamVoix voix;
    memset(&voix, 0, sizeof voix);
    voix.coeffF1 = 1.1f;
    // Coefficients multiply their formant, so those meant to change nothing are 1 and not the 0
    // left by memset.
    voix.coeffF2 = voix.coeffF3 = voix.coeffF4 = voix.coeffF5 = 1.0f;
    voix.graveAigu = 3;
    TacheChant *ajustee = new TacheChant();
    ASSERT_TRUE(ChargeBaseVoix(ajustee, &voix));
    const FragmentVoix *avant = ChercheFragmentNom(brut->fragments.fragments, "a");
    const FragmentVoix *apres = ChercheFragmentNom(ajustee->fragments.fragments, "a");
    ASSERT_TRUE(avant && apres && apres->tramesFormants);
    // Parameters lie kValeursParTrame apart, so this reads the first value of parameter k: 0 is
    // F1, 1 is F2, 6 is B1 and 12 to 15 are A1 to A4.
    auto val = [](const FragmentVoix *f, int k) { return f->trames[k * kValeursParTrame]; };
    EXPECT_FLOAT_EQ(val(apres, 0), val(avant, 0) * 1.1f) << "F1";
    EXPECT_FLOAT_EQ(val(apres, 6), val(avant, 6) * 1.15f) << "B1";
    EXPECT_FLOAT_EQ(val(apres, 1), val(avant, 1)) << "F2";
    // Amplitudes are shifted by addition, unlike the formant and bandwidth above, which are
    // scaled.
    const float gains[4] = {6, 1, -1, -3};
    for (int k = 0; k < 4; k++)
        EXPECT_NEAR(val(apres, 12 + k), val(avant, 12 + k) + gains[k], 1e-4) << "A" << k + 1;
    LibereBaseVoix(brut);
    LibereBaseVoix(ajustee);
    delete brut;
    delete ajustee;
    LibereLangues();
}

}  // namespace cantolin_base_voix_test
