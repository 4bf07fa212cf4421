// Microtonal playback copies: a staff whose key alters E by -50 cents gets
// a muted original and a copy (source 8) whose E naturals carry mark 1051
// and the offset, bar by bar, with a plain accidental cancelling the
// alteration until the bar line and a note's own offset passing to the
// later notes of its degree in the bar; the audition rule for one note.
// Then what is heard: the copy's notes reach the MIDI output as pitch
// bends of their cents and the sampled voice as a bent frequency.
#include "BreMicrotonal.h"

#include "AttributsElement.h"
#include "BREPOBJ.h"
#include "BreLiaison.h"
#include "BreRampes.h"
#include "BreSortieMidi.h"
#include "ConfigAvanceeMidi.h"
#include "FFT.h"
#include "LectureTestSupport.h"
#include "MesuresPortee.h"
#include "Portees.h"
#include "RenduTestSupport.h"
#include "SINSTRUM.h"
#include "TonalitesCles.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

namespace bre_microtonal_jeu_test {

namespace {

enum { kNoire = 40320 };

// What a copy's element carries: its mark 1051 and its offset.
struct Offset {
    bool marque;
    int deviation;
    bool operator==(const Offset &o) const { return marque == o.marque && deviation == o.deviation; }
};

std::ostream &operator<<(std::ostream &os, const Offset &o)
{
    return os << "{" << (o.marque ? "1051" : "-") << ", " << o.deviation << "}";
}

Offset Lit(PorteeHdl p, int32_t i)
{
    AttributsElement *a = GetAttributsElementIndex(p, i);
    if (!a)
        return {false, 0};
    uint8_t actif = 0;
    return {ChercheMarqueElement(a, 1051, &actif) != 0, a->deviation};
}

struct CopiesMicrotonales : ::testing::Test {
    DocumentLecture d{2, 1};
    PorteeHdl p = nullptr;
    void SetUp() override
    {
        p = d.Portee(0);
        Tonalite t;
        memset(&t, 0, sizeof t);
        t.mode = 1;
        t.alterationTonique = 2;
        t.optionAffichage = 2;
        t.alterations[2] = kEtatDegreMicrotonal; // E
        t.perso[2].valeur = 52;
        t.perso[2].complement = -50;
        SetTonalitePartition(d.partition, &t, 7);
        // Bar 0: E, E flat, E, C. Bar 1: D +30 of its own, D, E, D.
        AjouteNotes(p, {{64, kNoire, 0}, {63, kNoire, 0}, {64, kNoire, 0}, {60, kNoire, 0},
                        {62, kNoire, 0}, {62, kNoire, 0}, {64, kNoire, 0}, {62, kNoire, 0}});
        ((EltPortee *)*(*p)->elements)[1].orthographe = 3;
        ASSERT_GE(AjouteMarqueElement(p, 4, 1051, 0, 0, 0, false), 0);
        GetAttributsElementIndex(p, 4)->deviation = 30;
    }
};

} // namespace

TEST_F(CopiesMicrotonales, TheCopyCarriesTheKeysOffsetsAndTheOriginalIsMuted)
{
    ASSERT_TRUE(CreePorteesMicrotonales(d.partition));
    ASSERT_EQ((*d.partition)->nbPortees, 2);
    PorteeHdl copie = (*d.partition)->portees[1];
    EXPECT_EQ((*copie)->dependance, 8u);
    EXPECT_EQ((*copie)->indexGenerateur, 0);
    EXPECT_EQ((*copie)->visible, 0);
    EXPECT_EQ((*p)->muette, 1);
    EXPECT_EQ((*copie)->muette, 0);
    ASSERT_EQ((*copie)->nbElements, 8);
    const std::vector<Offset> attendu = {
        {true, -50}, // E natural: the key's alteration
        {false, 0},  // E flat: a plain accidental
        {false, 0},  // E natural after it: cancelled until the bar line
        {false, 0},  // C: not altered
        {true, 30},  // D with its own offset
        {true, 30},  // the later D naturals of its bar take it
        {true, -50}, // E: the key again in the new bar
        {true, 30},
    };
    for (int32_t i = 0; i < 8; i++)
        EXPECT_EQ(Lit(copie, i), attendu[i]) << "element " << i;
    // The original keeps its notes as they were.
    EXPECT_EQ(Lit(p, 0), (Offset{false, 0}));

    SupprimePorteesMicrotonales(d.partition);
    EXPECT_EQ((*d.partition)->nbPortees, 1);
}

TEST_F(CopiesMicrotonales, ANoteWithOtherMarksKeepsThemAndTakesTheOffsetToo)
{
    // The E natural of bar 1 carries a staccato (an attachment with no
    // offset of its own).
    ASSERT_GE(AjouteMarqueElement(p, 6, 1, 0, 0, 0, false), 0);
    ASSERT_TRUE(CreePorteesMicrotonales(d.partition));
    PorteeHdl copie = (*d.partition)->portees[1];
    EXPECT_EQ(Lit(copie, 6), (Offset{true, -50}));
    uint8_t actif = 0;
    EXPECT_TRUE(ChercheMarqueElement(GetAttributsElementIndex(copie, 6), 1, &actif));
    EXPECT_EQ(GetNbMarquesElement(copie, &((EltPortee *)*(*copie)->elements)[6]), 2);
    // The other notes are as without the staccato.
    EXPECT_EQ(Lit(copie, 0), (Offset{true, -50}));
    EXPECT_EQ(Lit(copie, 2), (Offset{false, 0}));
    EXPECT_EQ(Lit(copie, 7), (Offset{true, 30}));
}

TEST_F(CopiesMicrotonales, StavesOfOtherSourcesAreNotCopied)
{
    (*p)->dependance = 1;
    ASSERT_TRUE(CreePorteesMicrotonales(d.partition));
    EXPECT_EQ((*d.partition)->nbPortees, 1);
    EXPECT_EQ((*p)->muette, 0);
}

TEST_F(CopiesMicrotonales, AnAuditionedNaturalTakesTheDegreesOffsetAndAWrittenSharpDoesNot)
{
    EXPECT_TRUE(IsTonaliteMicrotonale(d.partition, p, 0));
    AttributsElement a;
    memset(&a, 0, sizeof a);
    EXPECT_TRUE(AppliqueTonaliteMicrotonaleNote(d.partition, p, 64, 2, 0, &a));
    EXPECT_EQ(a.deviation, -50);
    memset(&a, 0, sizeof a);
    EXPECT_FALSE(AppliqueTonaliteMicrotonaleNote(d.partition, p, 65, 1, 0, &a)) << "E sharp";
    EXPECT_EQ(a.deviation, 0);
    a.deviation = 20;
    EXPECT_FALSE(AppliqueTonaliteMicrotonaleNote(d.partition, p, 64, 2, 0, &a)) << "its own offset stays";
    EXPECT_EQ(a.deviation, 20);
}

namespace {

typedef std::vector<uint8_t> Octets;
std::vector<Octets> *gMessages;

void Journalise(void *, int32_t, int32_t n, const uint8_t *o) { gMessages->push_back(Octets(o, o + n)); }

// The MIDI output driver opened on one instrument, its bytes journalled;
// closed again at the end of the scope.
struct SortieMidiJournal {
    std::vector<Octets> messages;
    Instrument ins;
    std::unique_ptr<LecteurPortee> lecteur{new LecteurPortee()};
    const DriverSortie *pilote = GetDriverSortieMidi();
    bool ouvert = false;
    SortieMidiJournal()
    {
        gMessages = &messages;
        FixeSortieOctetsMidi(Journalise, nullptr, nullptr);
        InitConfigAvanceeMidi();
        memset(&ins, 0, sizeof ins);
        InitInstrument(&ins);
        ins.sonBase = 0;
        ins.sortie = kSortieMidi;
        ins.echelleVelocite = 127;
        lecteur->instrument = &ins;
        pilote->LibereSortie(nullptr, lecteur.get());
        ouvert = pilote->OuvreInstrument(nullptr, lecteur.get(), nullptr, 0, nullptr);
    }
    ~SortieMidiJournal()
    {
        if (ouvert)
            pilote->LibereSortie(nullptr, lecteur.get());
        FixeSortieOctetsMidi(nullptr, nullptr, nullptr);
        gMessages = nullptr;
    }
};

// The pitch bend sent before each note-on of the copy's notes, as the value
// 0..16383 (8192 none; the channel's bend range is 24 semitones).
std::vector<int> BendsDesNotes(PorteeHdl copie, const std::vector<int32_t> &indices)
{
    SortieMidiJournal j;
    std::vector<int> bends;
    if (!j.ouvert)
        return bends;
    int bend = 8192;
    for (int32_t i : indices) {
        j.messages.clear();
        EltPortee *e = (EltPortee *)*(*copie)->elements + i;
        j.pilote->JoueNote(copie, j.lecteur.get(), e, 0, -1, -1, 0, 500);
        for (const Octets &m : j.messages) {
            if (m.size() == 3 && m[0] == 0xE0)
                bend = m[1] | (m[2] << 7);
            if (m.size() == 3 && m[0] == 0x90 && m[1] == (uint8_t)e->hauteur)
                bends.push_back(bend);
        }
        j.pilote->ArreteNote(copie, j.lecteur.get(), e, -1, 0);
    }
    return bends;
}

// The strongest frequency of the left channel over 32768 frames, refined by
// a parabola through the peak bin and its neighbours.
double FrequenceDominante(const std::vector<uint8_t> &o, double hz)
{
    const int32_t n = 32768;
    std::vector<float> re(n), im(n, 0.0f);
    for (int32_t i = 0; i < n; i++)
        re[i] = Mot(o, (size_t)i * 2);
    TeloFFTWindowing(re.data(), n, kTeloWindowHann);
    TeloFFT(re.data(), im.data(), 15, 0);
    std::vector<double> m(n / 2);
    int32_t k = 1;
    for (int32_t i = 1; i < n / 2; i++) {
        m[i] = std::hypot(re[i], im[i]);
        if (m[i] > m[k])
            k = i;
    }
    const double a = m[k - 1], b = m[k], c = m[k + 1];
    return (k + 0.5 * (a - c) / (a - 2 * b + c)) * hz / n;
}

} // namespace

// Bend = 8192 + round(cents x 256 / 100) x 32 / 24: E natural -50 gives
// 8022, C none, D +30 gives 8294 for itself and the D natural after it.
TEST_F(CopiesMicrotonales, TheCopysNotesReachTheMidiOutputBentByTheirCents)
{
    ASSERT_TRUE(CreePorteesMicrotonales(d.partition));
    PorteeHdl copie = (*d.partition)->portees[1];
    EXPECT_EQ(BendsDesNotes(copie, {0, 1, 3, 4, 5, 6}), (std::vector<int>{8022, 8192, 8192, 8294, 8294, 8022}));
    // The muted original, played anyway, carries no offset.
    EXPECT_EQ(BendsDesNotes(p, {0, 4}), (std::vector<int>{8192, 8294}));
}

// Two E naturals held by a tie sound as one note a quarter tone low: the
// second's envelope carries its own offset, so the bend held over from the
// first does not add it again (8022 throughout, not 7851).
TEST(CopiesMicrotonalesLiees, ATiedPairOfAlteredNotesKeepsOneOffset)
{
    DocumentLecture d{1, 1};
    PorteeHdl p = d.Portee(0);
    Tonalite t;
    memset(&t, 0, sizeof t);
    t.mode = 1;
    t.alterationTonique = 2;
    t.alterations[2] = kEtatDegreMicrotonal;
    t.perso[2].valeur = 52;
    t.perso[2].complement = -50;
    SetTonalitePartition(d.partition, &t, 7);
    AjouteNotes(p, {{64, kNoire, 0}, {64, kNoire, 0}});
    ASSERT_EQ(LieElements(p, 0, p, 1, kLienArc), 1);
    SetTypeLiaison(p, 0, kTypeLiaisonTenue);
    ASSERT_TRUE(CreePorteesMicrotonales(d.partition));
    PorteeHdl copie = (*d.partition)->portees[1];

    std::vector<int> bends;
    int notesOn = 0;
    {
        SortieMidiJournal j;
        ASSERT_TRUE(j.ouvert);
        auto e = [&](int32_t i) { return (EltPortee *)*(*copie)->elements + i; };
        j.pilote->JoueNote(copie, j.lecteur.get(), e(0), 0, -1, -1, 0, 500);
        j.pilote->ArreteNote(copie, j.lecteur.get(), e(0), -1, 0);
        j.pilote->JoueNote(copie, j.lecteur.get(), e(1), 0, -1, -1, 0, 500);
        for (const Octets &m : j.messages) {
            if (m.size() == 3 && m[0] == 0xE0)
                bends.push_back(m[1] | (m[2] << 7));
            notesOn += m.size() == 3 && m[0] == 0x90;
        }
        j.pilote->ArreteNote(copie, j.lecteur.get(), e(1), -1, 0);
    }
    EXPECT_EQ(notesOn, 1) << "the tie holds one note";
    EXPECT_EQ(bends, std::vector<int>{8022}) << "one bend, kept over the tie";
}

// However the staff's cache of starts stands, the copy's notes take the same
// offsets: a cache stale throughout and a whole one are read in one pass
// over the notes, one stale only at its first note note by note. Every low
// nibble of the spelling byte on E flat, E, F, a higher E and a rest, with
// chord members, without and with an attachment table.
TEST(CopiesMicrotonalesCaches, EverySpellingTakesTheSameOffsetsWhateverTheCacheOfStarts)
{
    enum Cache { kPerime, kEntier, kPerimeAuDebut };
    auto Offsets = [](Cache cache, bool avecTable) {
        DocumentLecture d{16, 1};
        PorteeHdl p = d.Portee(0);
        Tonalite t;
        memset(&t, 0, sizeof t);
        t.mode = 1;
        t.alterationTonique = 2;
        t.alterations[2] = kEtatDegreMicrotonal; // E -50
        t.perso[2].valeur = 52;
        t.perso[2].complement = -50;
        t.alterations[3] = kEtatDegreMicrotonal; // F +25
        t.perso[3].valeur = 51;
        t.perso[3].complement = 25;
        SetTonalitePartition(d.partition, &t, 7);
        // One bar a spelling, but for the chord members.
        const int8_t hauteurs[] = {64, 65, 76, 63, -1};
        std::vector<ElementTest> notes;
        for (int o = 0; o < 16; o++)
            for (int8_t h : hauteurs)
                notes.push_back({h, kNoire * 4 / 5, (uint8_t)(notes.size() % 7 == 3 ? 1 : 0)});
        AjouteNotes(p, notes);
        for (size_t i = 0; i < notes.size(); i++)
            ((EltPortee *)*(*p)->elements)[i].orthographe = (uint8_t)(i / 5);
        if (avecTable) {
            EXPECT_GE(AjouteMarqueElement(p, 12, 1, 0, 0, 0, false), 0); // a staccato, no offset
        }
        if (cache != kPerime)
            RecalculeTempsElements(p);
        if (cache == kPerimeAuDebut)
            ((EltPortee *)*(*p)->elements)[0].debut = kPasDeDebut;
        EXPECT_TRUE(CreePorteesMicrotonales(d.partition));
        std::vector<Offset> v;
        PorteeHdl copie = (*d.partition)->nbPortees == 2 ? (*d.partition)->portees[1] : nullptr;
        for (int32_t i = 0; copie && i < (*copie)->nbElements; i++)
            v.push_back(Lit(copie, i));
        return v;
    };
    for (bool avecTable : {false, true}) {
        const std::vector<Offset> attendu = Offsets(kPerimeAuDebut, avecTable);
        ASSERT_EQ(attendu.size(), 80u);
        int marques = 0;
        for (const Offset &o : attendu)
            marques += o.marque;
        EXPECT_GE(marques, 8);
        EXPECT_EQ(Offsets(kPerime, avecTable), attendu) << "stale cache, attachment table " << avecTable;
        EXPECT_EQ(Offsets(kEntier, avecTable), attendu) << "whole cache, attachment table " << avecTable;
    }
}

// The sampled voice of an E natural of the copy sounds a quarter tone
// below its written pitch: an A 440 sample bent by -50 cents peaks near
// 427.5 Hz; a note without an offset stays at 440 Hz.
TEST_F(CopiesMicrotonales, TheSampledVoiceOfAnAlteredNoteSoundsAtItsCents)
{
    ASSERT_TRUE(CreePorteesMicrotonales(d.partition));
    PorteeHdl copie = (*d.partition)->portees[1];
    PrepareMoteurTest(3);
    Handle sample = SinusLa440();
    for (int32_t i : {0, 3}) {
        const EltPortee *e = (const EltPortee *)*(*copie)->elements + i;
        VoixNumerique *v = VoixTenue(0, sample, PasEchantillon(PackSampleRate(44100), 0, 0), 0, 44100);
        JeuAttributs jeu;
        const bool avec = GetJeuAttributsElement(copie, e, &jeu);
        ConstruitRampeHauteur(&v->EnvHauteur, avec ? &jeu : nullptr, 0, 100, 24);
        const double attendu = i == 0 ? 440.0 * std::pow(2.0, -50.0 / 1200.0) : 440.0;
        EXPECT_NEAR(FrequenceDominante(RendBlocs(200), 44100.0), attendu, 1.0) << "element " << i;
    }
    FermeMoteurTest();
    DisposeHandleMem(sample);
}

}  // namespace bre_microtonal_jeu_test
