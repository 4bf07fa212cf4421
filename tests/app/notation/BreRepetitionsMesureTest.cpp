// Bar repeat signs: the repeat tools replace whole bars by one sign, bars
// are traced back through chains of signs, and the hidden expanded copy
// that playback sounds holds the repeated notes (with the sign's marks)
// and exists once per staff until it is removed.
#include "AttributsElement.h"
#include "BreRepetitionsMesure.h"
#include "EditionPorteeStandard.h"
#include "LectureTestSupport.h"
#include "ArithmetiqueMesures.h"
#include "Memory.h"
#include "Portees.h"
#include "Preferences.h"
#include "Scrap.h"
#include "SPOSITIO.h"
#include "TempsElements.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <vector>

namespace bre_repetitions_mesure_test {

namespace {

const uint32_t kNoire = 40320;
const uint32_t kMesure = 4 * kNoire;

// Bars of four quarters, bar m's pitches 60 + m ... 63 + m.
void RemplitMesures(PorteeHdl portee, int16_t mesures)
{
    std::vector<ElementTest> notes;
    for (int16_t m = 0; m < mesures; m++)
        for (int k = 0; k < 4; k++)
            notes.push_back({(int8_t)(60 + m + k), kNoire, 0});
    AjouteNotes(portee, notes);
}

EltPortee *Elements(PorteeHdl portee) { return (EltPortee *)*(*portee)->elements; }

// A layout x a quarter into bar b, once the score's bar positions exist.
int32_t XDansMesure(PartitionHdl partition, int16_t b)
{
    PositionXVersMesure(partition, 0);
    return GetPositionTemps(partition, GetDebutMesure(partition, b) + kNoire);
}

// A sign of n bars standing alone in place of bars b..b+n-1 of a staff of
// quarter notes: the four notes of each bar it covers are taken out.
void PoseSigne(PorteeHdl portee, int16_t b, int16_t n)
{
    PartitionHdl partition = (*portee)->partition;
    const int32_t i = GetElementAuTemps(portee, GetDebutMesure(partition, b));
    for (int k = 0; k < 4 * n; k++)
        SupprimeElement(portee, i);
    ASSERT_TRUE(InsereElementVide(portee, i));
    EltPortee e;
    InitElementPortee(portee, &e, (int8_t)(n == 1 ? -3 : n == 2 ? -4 : -5), (uint32_t)n * kMesure);
    Elements(portee)[i] = e;
    InvalideTempsElements(portee, 0);
}

struct Note {
    int hauteur;
    uint32_t debut;
};

std::vector<Note> NotesPortee(PorteeHdl portee)
{
    std::vector<Note> r;
    for (int32_t i = 0; i < (*portee)->nbElements; i++)
        if (Elements(portee)[i].hauteur >= 0)
            r.push_back({Elements(portee)[i].hauteur, GetTempsElement(portee, i)});
    return r;
}

PorteeHdl Copie(PartitionHdl partition, PorteeHdl source)
{
    PorteeHdl trouvee = nullptr;
    for (int16_t i = 0; i < (*partition)->nbPortees; i++) {
        PorteeHdl p = (*partition)->portees[i];
        if ((*p)->dependance == kSourceRepetitions && (*p)->porteeReference == (*source)->index) {
            EXPECT_EQ(trouvee, nullptr) << "one copy per staff";
            trouvee = p;
        }
    }
    return trouvee;
}

} // namespace

// The two-bar tool on bar 5 leaves one element lasting both bars, the
// staff's later notes at their times; bars trace back through the sign
// and through a one-bar sign that repeats a one-bar sign.
TEST(RepetitionsMesure, TheToolReplacesWholeBarsAndBarsTraceBackToRealNotes)
{
    DocumentLecture d(8, 1);
    PorteeHdl p = d.Portee(0);
    RemplitMesures(p, 8);
    const int32_t x = XDansMesure(d.partition, 5);
    ASSERT_EQ(PositionXVersMesure(d.partition, x), 5);
    InsereRepetitionMesure(d.doc, p, LongPoint{x, 0}, 2);

    ASSERT_EQ((*p)->nbElements, 8 * 4 - 8 + 1);
    const int32_t i = GetElementAuTemps(p, GetDebutMesure(d.partition, 5));
    EXPECT_EQ(Elements(p)[i].hauteur, kRepetitionDeuxMesures);
    EXPECT_EQ(Elements(p)[i].duree, 2 * kMesure);
    EXPECT_EQ(GetTempsElement(p, i + 1), GetDebutMesure(d.partition, 7));
    EXPECT_EQ(Elements(p)[i + 1].hauteur, 67) << "bar 7 keeps its notes";
    EXPECT_TRUE(d.doc->modifie);

    const struct {
        int16_t mesure, source;
    } cas[] = {{6, 4}, {5, 3}, {4, 4}, {7, 7}, {0, 0}};
    for (const auto &c : cas)
        EXPECT_EQ(ReculeIndexElement(p, c.mesure), c.source) << "bar " << c.mesure;

    DocumentLecture e(6, 1);
    PorteeHdl q = e.Portee(0);
    RemplitMesures(q, 6);
    PoseSigne(q, 3, 1);
    PoseSigne(q, 4, 1);
    EXPECT_EQ(ReculeIndexElement(q, 4), 2) << "a sign repeating a sign plays the bar before both";
    EXPECT_EQ(ReculeIndexElement(q, 3), 2);
}

// A tool whose bars run past the score's end changes nothing.
TEST(RepetitionsMesure, ASignThatWouldRunPastTheLastBarIsRefused)
{
    DocumentLecture d(4, 1);
    PorteeHdl p = d.Portee(0);
    RemplitMesures(p, 4);
    const int32_t x = XDansMesure(d.partition, 2);
    ASSERT_EQ(PositionXVersMesure(d.partition, x), 2);
    InsereRepetitionMesure(d.doc, p, LongPoint{x, 0}, 4);
    EXPECT_EQ((*p)->nbElements, 16);
    EXPECT_FALSE(d.doc->modifie);
}

// The copy of a staff with a four-bar sign in bars 4-7 holds, there, the
// notes of bars 0-3, each with the sign's mark; the sign in the first bar
// of another staff has nothing before it and stays a rest.
TEST(RepetitionsMesure, TheCopyPlaysTheBarsBeforeAFourBarSignWithItsMarks)
{
    DocumentLecture d(8, 2);
    PorteeHdl p = d.Portee(0);
    RemplitMesures(p, 8);
    PoseSigne(p, 4, 4);
    const int32_t signe = GetElementAuTemps(p, GetDebutMesure(d.partition, 4));
    ASSERT_GE(AjouteMarqueElement(p, signe, 5, 0, 0, 0, false), 0);
    PorteeHdl q = d.Portee(1);
    RemplitMesures(q, 2);
    PoseSigne(q, 0, 1);

    ASSERT_TRUE(DevelopperRepetitionsPartition(d.partition));
    PorteeHdl c = Copie(d.partition, p);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ((*c)->visible, 0);
    EXPECT_EQ((*p)->nbElements, 17) << "the staff itself is unchanged";
    const std::vector<Note> notes = NotesPortee(c);
    ASSERT_EQ(notes.size(), 32u);
    for (size_t k = 0; k < 16; k++) {
        SCOPED_TRACE(k);
        EXPECT_EQ(notes[k + 16].hauteur, notes[k].hauteur);
        EXPECT_EQ(notes[k + 16].debut, notes[k].debut + 4 * kMesure);
    }
    for (int32_t i = 0; i < (*c)->nbElements; i++) {
        const EltPortee *e = &Elements(c)[i];
        const AttributsElement *a = GetAttributsElement(c, e);
        const bool repete = e->hauteur >= 0 && GetTempsElement(c, i) >= 4 * kMesure;
        EXPECT_EQ(a && ChercheMarqueElement(a, 5, nullptr), repete) << "element " << i;
    }
    PorteeHdl cq = Copie(d.partition, q);
    ASSERT_NE(cq, nullptr);
    EXPECT_EQ(NotesPortee(cq).size(), 4u) << "only the second bar's notes";
    EXPECT_EQ(Elements(cq)[0].hauteur, kHauteurSilence);
}

// Written out, a one-bar sign becomes the notes of the bar before it, and
// the clipboard and the score's selection are as they were.
TEST(RepetitionsMesure, WritingASignOutCopiesTheBarsItRepeats)
{
    DocumentLecture d(3, 1);
    PorteeHdl p = d.Portee(0);
    RemplitMesures(p, 3);
    PoseSigne(p, 1, 1);
    const LongRect selection = {kNoire, 0, kNoire + 1, 0};
    (*d.partition)->selection = selection;
    ASSERT_EQ(PutScrap(5, TELO_FOURCC('T', 'E', 'X', 'T'), "avant"), 0);
    const int32_t i = GetElementAuTemps(p, kMesure);
    ASSERT_EQ(Elements(p)[i].hauteur, kRepetitionUneMesure);
    DevelopperRepetitionMesure(d.doc, p, i);

    const std::vector<Note> notes = NotesPortee(p);
    ASSERT_EQ(notes.size(), 12u);
    for (size_t k = 0; k < 4; k++) {
        SCOPED_TRACE(k);
        EXPECT_EQ(notes[k + 4].hauteur, notes[k].hauteur);
        EXPECT_EQ(notes[k + 4].debut, notes[k].debut + kMesure);
    }
    EXPECT_EQ(notes[8].hauteur, 62) << "bar 2 keeps its own notes";
    EXPECT_EQ(notes[8].debut, 2 * kMesure);
    EXPECT_EQ(memcmp(&(*d.partition)->selection, &selection, sizeof selection), 0);
    Handle h = NewHandleMem(0, TELO_FOURCC('t', 'e', 's', 't'));
    int32_t decalage = 0;
    EXPECT_EQ(GetScrap(h, TELO_FOURCC('T', 'E', 'X', 'T'), &decalage), 5);
    DisposeHandleMem(h);
}

// The staff menu's item 8 writes every sign of the staff out in the staff
// itself, which keeps its name and its place, and leaves no copy behind.
TEST(RepetitionsMesure, TheStaffMenuWritesTheSignsOutInPlace)
{
    DocumentLecture d(4, 2);
    PorteeHdl p = d.Portee(0);
    RemplitMesures(p, 4);
    PoseSigne(p, 1, 1);
    PoseSigne(p, 3, 1);
    snprintf((*p)->nom, sizeof (*p)->nom, "%s", "Violin");
    ExecuteItemMenuStandard(p, 8);
    ASSERT_EQ((*d.partition)->nbPortees, 2);
    EXPECT_EQ(d.Portee(0), p);
    EXPECT_STREQ((*p)->nom, "Violin");
    EXPECT_EQ((*p)->dependance, 0u);
    const std::vector<Note> notes = NotesPortee(p);
    ASSERT_EQ(notes.size(), 16u);
    for (size_t k = 0; k < 4; k++) {
        SCOPED_TRACE(k);
        EXPECT_EQ(notes[k + 4].hauteur, notes[k].hauteur);
        EXPECT_EQ(notes[k + 12].hauteur, notes[k + 8].hauteur);
        EXPECT_EQ(notes[k + 12].debut, 3 * kMesure + k * kNoire);
    }
    for (int32_t i = 0; i < (*p)->nbElements; i++)
        EXPECT_GE(Elements(p)[i].hauteur, kHauteurBlanc) << "no sign is left";
}

// The copies live from the expansion to their removal; a second expansion
// makes no second copy, and once they are gone the staff expands again.
TEST(RepetitionsMesure, CopiesExistOnceBetweenExpansionAndRemoval)
{
    DocumentLecture d(4, 2);
    PorteeHdl p = d.Portee(0);
    RemplitMesures(p, 4);
    RemplitMesures(d.Portee(1), 4);
    PoseSigne(p, 1, 1);
    EXPECT_EQ(Copie(d.partition, p), nullptr);

    ASSERT_TRUE(DevelopperRepetitionsPartition(d.partition));
    EXPECT_EQ((*d.partition)->nbPortees, 3) << "a staff without signs gets no copy";
    ASSERT_NE(Copie(d.partition, p), nullptr);
    ASSERT_TRUE(DevelopperRepetitionsPartition(d.partition));
    EXPECT_TRUE(DevelopperRepetitionsPortee(d.partition, p, true));
    EXPECT_EQ((*d.partition)->nbPortees, 3);

    SupprimePorteesRepetition(d.partition);
    EXPECT_EQ((*d.partition)->nbPortees, 2);
    EXPECT_EQ(Copie(d.partition, p), nullptr);
    ASSERT_TRUE(DevelopperRepetitionsPartition(d.partition));
    EXPECT_NE(Copie(d.partition, p), nullptr);

    // A sung staff is the singer's while the singer is on.
    SupprimePorteesRepetition(d.partition);
    (*p)->chantee = 1;
    Prefs.CantolinActivate = 1;
    EXPECT_TRUE(DevelopperRepetitionsPartition(d.partition));
    EXPECT_EQ(Copie(d.partition, p), nullptr);
    Prefs.CantolinActivate = 0;
}

// Played, a one-bar sign sounds the bar before it, once, at its own time.
TEST(RepetitionsMesure, PlaybackSoundsTheRepeatedBar)
{
    DocumentLecture d(2, 1);
    PorteeHdl p = d.Portee(0);
    RemplitMesures(p, 2);
    PoseSigne(p, 1, 1);
    ASSERT_TRUE(DemarreRenduHorsLigne(d.partition));
    // Two bars at 120 are 4 seconds: 800 blocks.
    AvanceBlocsHorsLigne(820);
    std::vector<int> blocs;
    for (const AppelDriver &a : d.journal.Slot(1))
        blocs.push_back((int)a.bloc);
    ASSERT_EQ(blocs.size(), 8u) << "four notes and their repetition";
    EXPECT_EQ(blocs[4], 401) << "the repetition starts with the second bar";
    StopLecture(true, false);
    EXPECT_EQ((*d.partition)->nbPortees, 1) << "the copy goes when playing stops";
    EXPECT_EQ((*p)->repetitionsDeveloppees, 0);

    // A sign put in while the score plays is heard when its bar comes.
    DocumentLecture e(2, 1);
    PorteeHdl q = e.Portee(0);
    RemplitMesures(q, 2);
    const int32_t x = XDansMesure(e.partition, 1);
    ASSERT_TRUE(DemarreRenduHorsLigne(e.partition));
    AvanceBlocsHorsLigne(100);
    InsereRepetitionMesure(e.doc, q, LongPoint{x, 0}, 1);
    AvanceBlocsHorsLigne(720);
    std::vector<int> hauteurs;
    for (const AppelDriver &a : e.journal.Slot(1))
        if (a.element >= 0 && a.portee)
            hauteurs.push_back(((const EltPortee *)*(*a.portee)->elements)[a.element].hauteur);
    ASSERT_EQ(hauteurs.size(), 8u);
    EXPECT_EQ(hauteurs[4], 60) << "the second bar plays the first bar's notes";
}

}  // namespace bre_repetitions_mesure_test
