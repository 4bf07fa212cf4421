// Note audition: the length limit, the real-time steps through the logging
// driver, chords and their instruments, the guard while a score plays, the
// mouse-following note and the offline echo's rendering length; notes
// auditioned in a microtonal key reach the MIDI output bent by its cents.
#include "BreAudition.h"
#include "BreLectureDocument.h"
#include "BreEtiquetteAudition.h"
#include "BreEvenements.h"
#include "BreLois.h"

#include "AttributsElement.h"
#include "BreDriverSortie.h"
#include "BreMicrotonal.h"
#include "BreSortieMidi.h"
#include "ConfigAvanceeMidi.h"
#include "ConfigNumerique.h"
#include "TonalitesCles.h"

#include "LectureTestSupport.h"
#include "PositionsElements.h"
#include "RenduTestSupport.h"
#include "SINSTRUM.h"
#include "ChildProcess.h"
#include "Events.h"
#include "MainWindowTestSupport.h"
#include "MouseKeys.h"
#include "BreNomsNotes.h"
#include "Windows.h"
#include "XvfbDisplay.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace bre_audition_test {

namespace {

const int32_t kNoire = 40320;

// The outputs open no sound device: the steps run only when a test calls
// them.
struct Audition {
    DocumentLecture d{2, 1};
    Audition()
    {
        SetRenduEnCours(true);
        SetEchoNoteOptimise(false); // the notes go through the player, not a rendered sound
    }
    ~Audition()
    {
        SetRenduEnCours(false);
        SetReponseQuestions(true);
        ArreteAudition(0);
        SetEchoNoteOptimise(false);
    }
    Instrument *Ins(int16_t i = 0) { return &(*d.partition)->instruments[i]; }
    void Note(int8_t hauteur, uint32_t duree)
    {
        EltPortee e[2];
        InitElement(&e[0], hauteur, duree);
        InitElement(&e[1], -1, 0);
        DemarreAudition(d.partition, d.Portee(0), nullptr, e, 0);
    }
};

TEST(Audition, LengthIsLimitedToTenSecondsAndAtLeastTwentyTicks)
{
    const struct {
        uint32_t duree;
        uint32_t limite;
    } cas[] = {
        {30u * kNoire, 600}, // 15 s at 120
        {4u * kNoire, 120},  // 2 s
        {kNoire / 2, 20},    // 250 ms, raised to 20 ticks
    };
    for (const auto &c : cas) {
        Audition a;
        a.Note(60, c.duree);
        EXPECT_EQ(kAuditionEtatNotes, GetEtatAudition()) << c.duree;
        EXPECT_EQ(c.limite, GetLimiteAudition()) << c.duree;
        EXPECT_GE(GetFinAudition(), c.limite + 30) << c.duree;
    }
}

TEST(Audition, StepsStartTheNoteThenEndItAtTheLimit)
{
    Audition a;
    a.Note(64, 30u * kNoire);
    TacheAudition(1000);
    ASSERT_EQ(1u, a.d.journal.Slot(1).size());
    EXPECT_TRUE(a.d.journal.Slot(2).empty());
    TacheAudition(1000 + 599);
    EXPECT_TRUE(a.d.journal.Slot(2).empty());
    EXPECT_EQ(kAuditionEtatNotes, GetEtatAudition());
    EXPECT_EQ(1, GetSommeilBoucle()) << "the loop serves a sounding note on the tick clock, without spinning";
    // At 600 ticks the note stops, with the all flag, and the tail runs.
    TacheAudition(1000 + 600);
    ASSERT_EQ(1u, a.d.journal.Slot(2).size());
    EXPECT_EQ(1, a.d.journal.Slot(2)[0].valeur);
    EXPECT_EQ(kAuditionEtatQueue, GetEtatAudition());
    ArreteAudition(0);
    EXPECT_FALSE(EstAuditionEnCours());
}

TEST(Audition, NothingIsHeardWhileAScorePlays)
{
    Audition a;
    AjouteNotes(a.d.Portee(0), {{60, kNoire, 0}});
    ASSERT_TRUE(DemarreRenduHorsLigne(a.d.partition));
    a.d.journal.Vide();
    JoueNotesSelection(a.d.Portee(0), 0, &((EltPortee *)*(*a.d.Portee(0))->elements)[0], nullptr);
    JoueNotesMesure(a.d.Portee(0), 0);
    EXPECT_FALSE(JoueNoteAudition(a.Ins(), 60, kNoire, true));
    EXPECT_FALSE(EstAuditionEnCours());
    EXPECT_TRUE(a.d.journal.Slot(1).empty());
}

// Closing a document stops the audition of its score (its player reads the
// staves that go), sending the stop to the driver, also when the score is
// a second pane's of the window that closes; an audition of another
// document's score plays on.
TEST(Audition, ClosingItsDocumentStopsTheAudition)
{
    Audition a;
    SDoc *autre = AlloueDocument();
    ASSERT_NE(autre, nullptr);
    struct Cas {
        SDoc *ferme;
        bool secondePane; // the auditioned score's record is the closed window's second pane
        bool arrete;
    } cas[] = {{autre, false, false}, {autre, true, true}, {a.d.doc, false, true}};
    for (const Cas &c : cas) {
        if (c.secondePane) {
            autre->paneSuivante = a.d.doc;
            a.d.doc->masterPane = autre;
        }
        a.Note(64, 30u * kNoire);
        TacheAudition(1000);
        ASSERT_EQ(kAuditionEtatNotes, GetEtatAudition());
        a.d.journal.Vide();
        ArreteAuditionDocument(c.ferme);
        EXPECT_EQ(EstAuditionEnCours(), !c.arrete) << c.secondePane;
        EXPECT_EQ(a.d.journal.Slot(2).size(), c.arrete ? 1u : 0u) << "the note is stopped at the driver";
        ArreteAudition(0);
        autre->paneSuivante = nullptr;
        a.d.doc->masterPane = nullptr;
    }
    DisposePtrMem((Ptr)autre);
}

TEST(Audition, ChordPlaysWholeUnlessItsNotesChangeInstrument)
{
    Audition a;
    AjouteNotes(a.d.Portee(0), {{60, kNoire, kDrapeauAccord}, {64, kNoire, kDrapeauAccord}, {67, kNoire, 0}});
    JoueNotesMesure(a.d.Portee(0), 1);
    EXPECT_EQ(3, GetNbElementsAudition());
    ArreteAudition(0);

    const int16_t violon = CreeInstrument(a.d.partition, 41, "Violin", a.Ins()->sortie);
    ASSERT_GE(violon, 1);
    // A rule plays the E of the chord on the violin.
    PorteeHdl portee = a.d.Portee(0);
    const int16_t k = AjouteLoi(portee);
    ASSERT_GE(k, 0);
    Loi &l = ((Loi *)*(*portee)->lignesPercussion)[k];
    l.hauteur = 64;
    l.instrument = violon;
    JoueNotesMesure(a.d.Portee(0), 2);
    ASSERT_EQ(1, GetNbElementsAudition());
    TacheAudition(500);
    ASSERT_EQ(1u, a.d.journal.Slot(1).size());
}

// A mark dialog's preview: the chord of a copy, up to its first member
// without the chord flag, through the given instrument slot.
TEST(Audition, PreviewPlaysTheChordOfACopyWithTheSlot)
{
    Audition a;
    EltPortee copie[4];
    const int8_t hauteurs[4] = {60, 64, 67, 72};
    for (int k = 0; k < 4; k++) {
        InitElement(&copie[k], hauteurs[k], kNoire);
        if (k < 2)
            copie[k].drapeaux |= kDrapeauAccord;
    }
    EcouteNotes(a.d.partition, a.d.Portee(0), 0, copie, 0);
    EXPECT_EQ(3, GetNbElementsAudition()) << "the fourth element is not in the chord";
    TacheAudition(1000);
    EXPECT_EQ(3u, a.d.journal.Slot(1).size());
    ArreteAudition(0);

    a.d.journal.Vide();
    EcouteNotes(a.d.partition, a.d.Portee(0), (*a.d.partition)->nbInstruments, copie, 0);
    EcouteNotes(a.d.partition, a.d.Portee(0), -1, copie, 0);
    EcouteNotes(a.d.partition, a.d.Portee(0), 0, nullptr, 0);
    EXPECT_FALSE(EstAuditionEnCours()) << "a slot outside the table plays nothing";
    EXPECT_TRUE(a.d.journal.Slot(1).empty());
}

TEST(Audition, ElementCopiesTakeTheirDefaults)
{
    Audition a;
    EltPortee e;
    InitElement(&e, 62, kNoire);
    e.velocite = 0xFF;
    e.decalageArpege = 32767.0f;
    e.longueurJouee = -1.0f;
    JoueNotesSelection(a.d.Portee(0), -1, &e, nullptr);
    // A played length of -1 % would give no sound at all: 100 % is a
    // half-second note, 30 ticks.
    EXPECT_EQ(30u, GetLimiteAudition());
    TacheAudition(100);
    ASSERT_EQ(1u, a.d.journal.Slot(1).size());
}

TEST(Audition, DraggingTheMouseChangesPitchAndVelocity)
{
    const struct {
        int16_t dv, dh;
        int16_t hauteur, velocite;
    } cas[] = {
        {-8, 0, 61, 64},  // 8 pixels up: a semitone higher
        {8, 0, 59, 64},
        {-7, 7, 60, 65},  // less than 8 up changes nothing; 4 right is one step
        {0, -3, 60, 64},
        {0, 400, 60, 127},
        {0, -400, 60, 0},
        {-800, 0, 127, 64},
    };
    for (const auto &c : cas) {
        int16_t h, v;
        CalculeNoteSouris(60, 100, 100, (int16_t)(100 + c.dv), (int16_t)(100 + c.dh), &h, &v);
        EXPECT_EQ(c.hauteur, h) << c.dv << "," << c.dh;
        EXPECT_EQ(c.velocite, v) << c.dv << "," << c.dh;
    }
}

TEST(Audition, OfflineEchoRendersAtMostFourSecondsAndATail)
{
    Audition a;
    ReglagesLectureTest(8);
    a.Ins()->sortie = kSortieObsn;
    SetEchoNoteOptimise(true);
    // Without a sound device playing fails: the echo stays on all the same.
    SetReponseQuestions(false);
    a.Note(60, 30u * kNoire);
    // Idle at once: the rendering is played as a sound.
    EXPECT_FALSE(EstAuditionEnCours());
    // (800 + 1 + 31) blocks of 220 frames.
    EXPECT_EQ(832u * 220u, GetTramesTamponAudition());
    a.Note(60, kNoire);
    // Half a second: 30 ticks, 100 blocks, 101 rendered, and the tail.
    EXPECT_EQ(132u * 220u, GetTramesTamponAudition());
    FermeMoteurTest();
}

} // namespace

TEST(Audition, EnteringANoteSoundsTheGroupsChordsAtItsTime)
{
    // Staff 1 holds a quarter, then a chord on the second beat; the note
    // being entered on staff 0 sounds with that chord when both staves are
    // linked, and alone otherwise.
    for (bool groupe : {true, false}) {
        SCOPED_TRACE(groupe);
        DocumentLecture d(2, 2);
        AjouteNotes(d.Portee(1), {{60, kNoire, 0}, {64, kNoire, kDrapeauAccord}, {67, kNoire, 0}});
        if (groupe) {
            (*d.Portee(0))->roleGroupe = 2;
            (*d.Portee(0))->lienGroupe = 1;
            (*d.Portee(1))->roleGroupe = 2;
        }
        SetRenduEnCours(true);
        SetEchoNoteOptimise(false); // the notes go through the player
        const int32_t x = GetPositionElement(d.Portee(1), 1);
        EltPortee note;
        InitElement(&note, 72, kNoire);
        JoueNotesGroupe(d.doc, d.Portee(0), x, &note, nullptr);
        EXPECT_EQ(GetNbElementsAudition(), groupe ? 3 : 1);
        ArreteAudition(0);
        SetRenduEnCours(false);
    }
}

// A score whose key lowers E by a quarter tone (-50 cents), heard through
// the real MIDI driver with its bytes journalled: the pitch bend in force
// at each auditioned note-on (8192 none, 24 semitones of range: -50 cents
// is 8022, +30 cents 8294).
struct AuditionMicrotonale : ::testing::Test {
    DocumentLecture d{2, 1};
    PorteeHdl p = nullptr;
    Boolean modeRendu = false;
    static std::vector<std::vector<uint8_t>> *sMessages;
    std::vector<std::vector<uint8_t>> messages;
    static void Journalise(void *, int32_t, int32_t n, const uint8_t *o)
    {
        sMessages->push_back(std::vector<uint8_t>(o, o + n));
    }
    void SetUp() override
    {
        p = d.Portee(0);
        Tonalite t;
        memset(&t, 0, sizeof t);
        t.mode = 1;
        t.alterationTonique = 2;
        t.alterations[2] = kEtatDegreMicrotonal;
        t.perso[2].valeur = 52;
        t.perso[2].complement = -50;
        SetTonalitePartition(d.partition, &t, 7);
        // E, E flat, F, and a D with +30 cents of its own.
        AjouteNotes(p, {{64, kNoire, 0}, {63, kNoire, 0}, {65, kNoire, 0}, {62, kNoire, 0}});
        ((EltPortee *)*(*p)->elements)[1].orthographe = 3;
        ASSERT_GE(AjouteMarqueElement(p, 3, 1051, 0, 0, 0, false), 0);
        GetAttributsElementIndex(p, 3)->deviation = 30;
        Instrument *ins = &(*d.partition)->instruments[(*p)->indexInstrument];
        ins->sortie = kSortieMidi;
        ins->sonBase = 0;
        ins->echelleVelocite = 127;
        ins->port = 0;
        ins->canalMidi = 0;
        InitConfigAvanceeMidi();
        sMessages = &messages;
        // As when rendering to a file: the driver keeps the byte output set
        // here instead of opening the sequencer.
        modeRendu = SetModeRendu(true);
        FixeSortieOctetsMidi(Journalise, nullptr, nullptr);
        FixeDriverSubstitution(nullptr); // the real drivers, not the log
        SetRenduEnCours(true);
        SetEchoNoteOptimise(false);
    }
    void TearDown() override
    {
        ArreteAudition(0);
        FixeSortieOctetsMidi(nullptr, nullptr, nullptr);
        SetModeRendu(modeRendu);
        sMessages = nullptr;
        SetRenduEnCours(false);
    }
    // The bend in force when the note-on of `hauteur` goes out, -1 when
    // it does not go out.
    int BendNote(int hauteur) const
    {
        int bend = 8192;
        for (const auto &m : messages) {
            if (m.size() == 3 && (m[0] & 0xF0) == 0xE0)
                bend = m[1] | (m[2] << 7);
            if (m.size() == 3 && (m[0] & 0xF0) == 0x90 && m[1] == hauteur && m[2] > 0)
                return bend;
        }
        return -1;
    }
    int16_t SlotsUtilises() const
    {
        int16_t n = 0;
        for (int16_t k = 0; k < (*p)->nbAttributs; k++)
            n += GetAttributsSlot(p, k) != nullptr;
        return n;
    }
};
std::vector<std::vector<uint8_t>> *AuditionMicrotonale::sMessages;

TEST_F(AuditionMicrotonale, AnAuditionedNoteSoundsItsDegreesCents)
{
    const struct {
        int32_t index;
        int hauteur;
        int bend;
    } cas[] = {
        {0, 64, 8022}, // E natural: the key's -50
        {1, 63, 8192}, // E flat: a plain accidental
        {2, 65, 8192}, // F: not altered
        {3, 62, 8294}, // D: its own +30 stays
    };
    const int16_t avant = SlotsUtilises();
    for (const auto &c : cas) {
        for (bool mesure : {true, false}) {
            messages.clear();
            if (mesure)
                JoueNotesMesure(p, c.index);
            else
                JoueNotesSelection(p, c.index, &((EltPortee *)*(*p)->elements)[c.index], nullptr);
            ASSERT_TRUE(EstAuditionEnCours()) << c.index;
            TacheAudition(1000);
            EXPECT_EQ(BendNote(c.hauteur), c.bend) << "element " << c.index << (mesure ? " in its chord" : " alone");
            // The note has started: the next idle turn lets the staff's
            // temporary attachments go.
            TacheAuditionIdle();
            EXPECT_EQ(SlotsUtilises(), avant) << "the audition's attachments go once its notes sound";
            ArreteAudition(0);
            EXPECT_EQ(SlotsUtilises(), avant);
        }
    }
    // The staff's own notes are as they were.
    EXPECT_EQ(((EltPortee *)*(*p)->elements)[0].attributs, (uint16_t)kPasDAttribut);
}

// A note being entered in the key, and a note heard with the attachment
// under edit: the edited offset wins over the key's.
TEST_F(AuditionMicrotonale, ANewNoteAndAnEditedAttachmentAreHeardBent)
{
    EltPortee note;
    InitElement(&note, 64, kNoire);
    note.debut = 0;
    JoueNotesGroupe(d.doc, p, -1000, &note, nullptr);
    TacheAudition(1000);
    EXPECT_EQ(BendNote(64), 8022);
    ArreteAudition(0);

    messages.clear();
    AttributsElement edite;
    memset(&edite, 0, sizeof edite);
    InitAttributsElement(p, &edite);
    edite.deviation = 30;
    JoueNotesSelection(p, 0, &((EltPortee *)*(*p)->elements)[0], &edite);
    TacheAudition(1000);
    EXPECT_EQ(BendNote(64), 8294);
}

// Tuning a note with the mouse on the test's own X server: the label at
// the mouse follows the pitch (8 pixels a semitone upwards) and the
// velocity (4 pixels a step to the right), and goes with the release.
TEST(AuditionSouris, TheLabelFollowsTheDragAndGoesWithTheRelease)
{
    XvfbDisplay x;
    ASSERT_TRUE(x.Start(800, 600));
    OpenFocusedMainWindow();
    Audition a;
    const std::string fenetre = std::to_string(MainWindowId());
    int status = -1;
    RunProgram({"xdotool", "mousemove", "--window", fenetre, "300", "300", "mousedown", "1"}, &status);
    ASSERT_EQ(status, 0);
    PumpUntil([] { return StillDown() != 0; });
    WindowPeek avant = WindowList;
    ChildProcess suite;
    ASSERT_TRUE(suite.Start("xdotool", {"xdotool", "sleep", "0.3", "mousemove_relative", "--", "8", "-16", "sleep",
                                        "0.3", "mouseup", "1"}));
    EXPECT_TRUE(JoueNoteAudition(a.Ins(), 60, kNoire, false));
    EXPECT_EQ(suite.Wait(5000), 0);
    char attendu[32];
    char nom[16] = "";
    FormateNomNote(62, 2, -1, nom);
    snprintf(attendu, sizeof attendu, "%s/66", nom);
    EXPECT_STREQ(GetTexteEtiquetteNote(), attendu);
    EXPECT_EQ(WindowList, avant) << "the label is gone";
}

}  // namespace bre_audition_test
