// The phrase stage with the installed French rules and voice: words cut
// into syllables with their liaisons, notes shared between the syllables
// they carry, pauses, wordless and unpitched notes, the singers of a chord;
// and the synthesis of a long segment in calls of at most 46 frames.
#include "CantolinPhrases.h"

#include "BreChantPortee.h"
#include "CantolinBaseVoix.h"
#include "CantolinExpression.h"
#include "CantolinFormants.h"
#include "CantolinLangues.h"
#include "CantolinSynthese.h"
#include "CantolinTaches.h"
#include "Darray.h"
#include "KitAnglaisTestSupport.h"
#include "LanguesChantTestSupport.h"
#include "Memory.h"
#include "ParamVoix.h"
#include "Preferences.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace cantolin_synthese_test {

namespace {

// Works on one singer with the installed voice. The tests feed hand-built notes to
// PreparePhrasesChant and read the result from the shared syllable list that GetSyllabesChant
// returns.
class PhrasesChant : public ::testing::Test {
protected:
    TacheChant tache;
    uint16_t fr = 0;

    void SetUp() override
    {
        ASSERT_TRUE(OuvreKitAnglaisInstalle());
        ChargeLanguesInstallees();
        fr = NumeroLangueDeCodeIso("fr");
        ASSERT_GT(fr, 0);
        Prefs.CantolinActivate = 1;
        InitChantDefaut();
        memset(&tache, 0, sizeof tache);
        tache.nbChanteurs = 1;
        InitParamVoix(&tache.chanteurs[0].voix);
        // The element size given here must be that of SegmentChant, because the tests and TearDown
        // cast the array's data to that type.
        Darray_init(&tache.chanteurs[0].segments, (uint16_t)sizeof(SegmentChant), kPasSegmentsChant);
        ASSERT_TRUE(ChargeBaseVoix(&tache, &tache.chanteurs[0].voix));
        InitSynthetiseurChant(&tache.chanteurs[0].voix);
    }
    void TearDown() override
    {
        // The syllable list lives outside the fixture, so it is emptied here and nothing of it
        // reaches the next test.
        VideSyllabesChant();
        // Preparing a chord can raise nbChanteurs above the 1 of SetUp, so the loop goes by the
        // current count.
        for (int16_t k = 0; k < tache.nbChanteurs; k++) {
            Chanteur &c = tache.chanteurs[k];
            // Each segment owns a separate block of notes. These go first, since the array freed
            // after the loop holds the pointers to them.
            for (uint32_t g = 0; g < c.segments.used; g++)
                if (((SegmentChant *)c.segments.data)[g].notes)
                    DisposePtrMem((Ptr)((SegmentChant *)c.segments.data)[g].notes);
            Darray_free(&c.segments);
            LibereFragmentsParamVoix(&c.voix);
        }
        LibereBaseVoix(&tache);
        LibereLangues();
    }
    // A note of `texte` at `debut` for `duree` ms; pitches -1 for none.
    NoteChantee Note(const char *texte, uint32_t debut, uint32_t duree, std::vector<int16_t> hauteurs = {69},
                     uint32_t syllabe = 0)
    {
        NoteChantee n;
        memset(&n, 0, sizeof n);
        // Each byte becomes one UniChar, which suits the plain ASCII texts used here. Stopping one
        // short of the array leaves the last element at the zero set by memset.
        for (size_t i = 0; texte[i] && i + 1 < kTailleTexteNoteChantee; i++)
            n.texte[i] = (UniChar)(uint8_t)texte[i];
        n.debut = debut;
        n.duree = duree;
        n.syllabe = syllabe;
        n.langue = (int16_t)fr;
        n.nbNotes = (uint16_t)hauteurs.size();
        for (size_t i = 0; i < hauteurs.size(); i++) {
            n.notes[i].hauteur = hauteurs[i];
            n.notes[i].velocites[0] = n.notes[i].velocites[1] = n.notes[i].velocites[2] = 90;
        }
        return n;
    }
    std::vector<SyllabeChant> Syllabes(std::vector<NoteChantee> notes)
    {
        // A number of 0 means the test gave none: the notes then count 1, 2, 3 and each is a
        // syllable of its own. A given number, such as 7, is kept.
        for (size_t i = 0; i < notes.size(); i++)
            if (notes[i].syllabe == 0)
                notes[i].syllabe = (uint32_t)i + 1;
        EXPECT_EQ(PreparePhrasesChant(nullptr, &tache.chanteurs[0].voix, notes.data(), (int32_t)notes.size(),
                                      &tache, true),
                  1);
        // The result is copied out because each preparation rebuilds the list: "l'ami" gives a
        // size of 1 right after a call that left at least 2.
        const Darray *d = GetSyllabesChant();
        return std::vector<SyllabeChant>((const SyllabeChant *)d->data, (const SyllabeChant *)d->data + d->used);
    }
    std::string Sampa(const SyllabeChant &s)
    {
        char t[512] = "";
        SymbolesVersSampa(&tache, s.langue, s.phonemes, t, sizeof t);
        return t;
    }
};

} // namespace

TEST_F(PhrasesChant, WordsBecomeSyllablesOnTheirNotes)
{
    // "petit ami": the second note's syllable opens with the liaison's t.
    std::vector<SyllabeChant> s = Syllabes({Note("petit ", 0, 500), Note("ami", 500, 500)});
    // The number of syllables in "petit" is left open; the check below needs just the last
    // syllable, the one on the second note.
    ASSERT_GE(s.size(), 2u);
    const std::string ami = Sampa(s.back());
    EXPECT_EQ(ami.substr(0, 1), "t") << ami;
    // "l'ami" on one note is one syllable with one entry.
    s = Syllabes({Note("l'ami", 0, 1000)});
    ASSERT_EQ(s.size(), 1u);
    EXPECT_EQ(s[0].nbNotes, 1);
    EXPECT_EQ(Sampa(s[0]).substr(0, 1), "l");
    // Two words on one note of 1000 ms share it (vowels: no consonant
    // starts before its note).
    s = Syllabes({Note("a o", 0, 1000, {69}, 7)});
    // The single note of 1000 ms is divided evenly, 1000 / 2 = 500 for each of the two vowels.
    ASSERT_EQ(s.size(), 2u);
    EXPECT_EQ(s[0].longueur, 500);
    EXPECT_EQ(s[1].longueur, 500);
    ASSERT_EQ(s[1].nbNotes, 1);
    // The copied note entry is cut to the syllable's share as well; the full 1000 here would make
    // the second vowel outlast its note.
    EXPECT_EQ(s[1].notes[0].duree, 500u);
}

TEST_F(PhrasesChant, PausesUnpitchedNotesAndPunctuation)
{
    // A gap of 30 ms is no pause; 80 ms is (a vowel, which starts on its
    // note; a consonant would take its frames from the pause).
    struct Cas {
        uint32_t ecart;
        bool pause;
    };
    for (const Cas &c : {Cas{30, false}, Cas{80, true}}) {
        // The first note ends at 500, so the second starts at 530 or 580 and the gap is exactly
        // `ecart`.
        const std::vector<SyllabeChant> s = Syllabes({Note("a", 0, 500), Note("o", 500 + c.ecart, 500)});
        ASSERT_EQ(s.size(), 2u);
        // A counted pause may differ from the gap by up to 15 ms, but a gap too short to count
        // must give exactly 0.
        if (c.pause)
            EXPECT_NEAR(s[1].pauseAvant, (int)c.ecart, 15) << c.ecart;
        else
            EXPECT_EQ(s[1].pauseAvant, 0) << c.ecart;
    }
    // An unpitched note sings at 100 Hz, at 90 Hz where it ends a phrase.
    std::vector<SyllabeChant> s = Syllabes({Note("la", 0, 500, {-1}), Note("la", 500, 500, {-1})});
    ASSERT_EQ(s.size(), 2u);
    EXPECT_FLOAT_EQ(s[0].notes[0].frequences[0], 100.0f);
    EXPECT_FLOAT_EQ(s[1].notes[0].frequences[0], 90.0f);
    // Note() stored 90, so the 64 shows that an unpitched note does not take its velocity from the
    // score.
    EXPECT_EQ(s[0].notes[0].velocites[0][1], 64);
    // A lone comma is a letter for the rules, and ends no phrase.
    std::vector<NoteChantee> n = {Note("la", 0, 500), Note(",", 500, 500), Note("la", 1000, 500)};
    for (size_t i = 0; i < n.size(); i++)
        n[i].syllabe = (uint32_t)i + 1;
    // Called directly rather than through Syllabes, which works on its own copy of the notes: the
    // next check reads a text that the call changes in place.
    ASSERT_EQ(PreparePhrasesChant(nullptr, &tache.chanteurs[0].voix, n.data(), 3, &tache, true), 1);
    EXPECT_EQ(n[1].texte[0], '\\');
    const Darray *d = GetSyllabesChant();
    ASSERT_GE(d->used, 2u);
    EXPECT_FALSE(((const SyllabeChant *)d->data)[0].finPhrase);
}

TEST_F(PhrasesChant, ALeadingMelismaStartsWithTheWordlessPhoneme)
{
    std::vector<NoteChantee> n = {Note("* ", 0, 500), Note("la", 500, 500)};
    n[0].syllabe = 1;
    n[1].syllabe = 2;
    ASSERT_EQ(PreparePhrasesChant(nullptr, &tache.chanteurs[0].voix, n.data(), 2, &tache, true), 1);
    const Darray *d = GetSyllabesChant();
    ASSERT_GE(d->used, 2u);
    // The wordless phoneme is checked on a separate note whose text "x" must be overwritten, with
    // "@" as text and "+Q" as phonemes.
    NoteChantee sans = Note("x", 0, 10);
    FixePhonemeSansParole(nullptr, &sans);
    EXPECT_STREQ(sans.phonemes, "+Q");
    EXPECT_EQ(sans.texte[0], '@');
}

TEST_F(PhrasesChant, AChordGetsOneSingerPerNoteSilentElsewhere)
{
    std::vector<NoteChantee> n = {Note("la ", 0, 500), Note("la ", 500, 500, {69, 72, 76}), Note("la", 1000, 500)};
    for (size_t i = 0; i < n.size(); i++)
        n[i].syllabe = (uint32_t)i + 1;
    // The last argument is false here, where Syllabes passes true, so the chord test cannot use
    // that helper.
    ASSERT_EQ(PreparePhrasesChant(nullptr, &tache.chanteurs[0].voix, n.data(), 3, &tache, false), 1);
    ASSERT_EQ(tache.nbChanteurs, 3);
    for (int16_t k = 1; k < 3; k++) {
        SCOPED_TRACE(k);
        const Chanteur &c = tache.chanteurs[k];
        // Every added singer has as many segments as the first, including those where it is
        // silent, so one index means the same segment for all.
        ASSERT_EQ(c.segments.used, tache.chanteurs[0].segments.used);
        bool chante = false, repos = false;
        for (uint32_t g = 0; g < c.segments.used; g++) {
            const SegmentChant &s = ((const SegmentChant *)c.segments.data)[g];
            // nbNotes is tested first because notes[0] exists only when it is above 0; a silent
            // segment has nbAccord 0.
            if (s.nbNotes > 0 && s.notes[0].nbAccord > 0) {
                // Singer 1 takes 72, three semitones above 69: 440 * 2^(3/12) = 523.25 Hz. Singer
                // 2 takes 76, seven above: 659.26 Hz.
                const double attendu = k == 1 ? 523.25 : 659.26;
                EXPECT_NEAR(s.notes[0].frequences[0], attendu, 0.5);
                chante = true;
                repos = repos || s.depuisRepos;
            }
        }
        EXPECT_TRUE(chante);
        EXPECT_TRUE(repos) << "the chord singer starts from rest";
    }
}

TEST_F(PhrasesChant, AHundredFrameSegmentTakesCallsOf46And46And8)
{
    Chanteur &c = tache.chanteurs[0];
    c.expression.voix = &c.voix;
    c.enveloppe.etape = 65535;
    c.enveloppe.etapeFaite = 1;
    SegmentChant *g = (SegmentChant *)Darray_find(&c.segments, 0);
    ASSERT_NE(g, nullptr);
    g->fragment = (int16_t)IndexFragmentBase(&tache, "a");
    ASSERT_GE(g->fragment, 0);
    g->nbTrames = 100;
    g->etirement = 1.0f;
    g->depuisRepos = 1;
    g->dernier = 1;
    NoteSyllabe note = {};
    note.nbAccord = 1;
    note.duree = 2000;
    note.frequences[0] = 440.0f;
    note.velocites[0][0] = note.velocites[0][1] = note.velocites[0][2] = 90;
    // The note is copied to a block from NewPtrMem because TearDown passes the pointer to
    // DisposePtrMem; the address of the local would not do.
    g->notes = (NoteSyllabe *)NewPtrMem((Size)sizeof note, TELO_FOURCC('t', 'e', 's', 't'));
    memcpy(g->notes, &note, sizeof note);
    g->nbNotes = 1;
    InitSynthetiseur(1, 0);
    std::vector<int16_t> sortie(46 * 44);
    // The calls return samples, at 44 a frame: 100 frames make 2024, 2024 and then 8 * 44 = 352.
    const int32_t attendus[3] = {46 * 44, 46 * 44, 8 * 44};
    for (int k = 0; k < 3; k++) {
        SCOPED_TRACE(k);
        // A segment left unfinished stays in segmentCourant and is handed back on the next call; g
        // itself is passed only while that pointer is null.
        EXPECT_EQ(SynthetiseVoix(&tache, &c, true, c.segmentCourant ? c.segmentCourant : g, sortie.data(), false),
                  attendus[k]);
        EXPECT_EQ(c.segmentCourant != nullptr, k < 2) << "the segment is done after the third call";
    }
    // Before the playback start the same frames are silent.
    c.segmentCourant = nullptr;
    // The buffer still holds samples of the calls above, so the zeros must be written by this
    // call, which returns the full count even when silent.
    EXPECT_EQ(SynthetiseVoix(&tache, &c, true, g, sortie.data(), true), 46 * 44);
    for (int16_t v : sortie)
        ASSERT_EQ(v, 0);
}

}  // namespace cantolin_synthese_test
