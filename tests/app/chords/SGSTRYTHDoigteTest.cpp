// The automatic fingering of a guitar tablature: a first note takes the
// fret the hand reaches without moving, a chord shape with an unused string
// inside it loses to a contiguous one, a note tied to another keeps its
// string, a note no string plays shows "?", and Escape stops a long run
// with the notes it had not reached still showing "?".
#include "SGSTRYTHDoigte.h"

#include "AttributsElement.h"
#include "BREDYNAMICS.h"
#include "BREPOBJ.h"
#include "BreCurseurs.h"
#include "BreLiaison.h"
#include "BreTablature.h"
#include "ClicPartitionTestSupport.h"
#include "MusiqueTestSupport.h"
#include "SGSTRYTHSaisie.h"
#include "SGSTRYTHTablature.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace sgstryth_doigte_test {

namespace {

const int16_t kGuitare[6] = {64, 59, 55, 50, 45, 40};
const uint32_t kNoire = 40320;

// A guitar tablature staff (20 frets, default fingering settings) holding
// the given notes; a pitch paired with `accord` set is sounded with the next
// one.
struct Doigte {
    DocumentClicPartition d{8, 1};
    PorteeHdl portee;
    TablaturePorteeHdl t;
    struct Note {
        int8_t hauteur;
        bool accord = false;
    };
    explicit Doigte(const std::vector<Note> &notes)
    {
        portee = d.Portee(0);
        t = CreeTablaturePortee(portee, kFamilleFrettes);
        InitReglagesDoigte(*t);
        (*t)->nbCordes = 6;
        for (int k = 0; k < 6; k++) {
            (*t)->cordes[k].hauteur = (uint16_t)kGuitare[k];
            (*t)->cordes[k].nbCases = 20;
            (*t)->cordes[k].premiereCase = 0;
        }
        InstalleTypePortee(portee, kPorteeTablature);
        for (size_t k = 0; k < notes.size(); k++) {
            EXPECT_GE(InsereElementVide(portee, (int32_t)k), 0);
            EltPortee e;
            InitElement(&e, notes[k].hauteur, kNoire);
            if (notes[k].accord)
                e.drapeaux |= kDrapeauAccord;
            SetCordeCaseElement(&e, 0xFF, 0xFF);
            ((EltPortee *)*(*portee)->elements)[k] = e;
        }
    }
    TablaturePortee *operator->() const { return *t; }
    EltPortee &E(int32_t i) const { return ((EltPortee *)*(*portee)->elements)[i]; }
    int Corde(int32_t i) const { return (int8_t)GetCordeElement(&E(i)); }
    int Case(int32_t i) const { return GetCaseElement(&E(i)); }
    std::string Libelle(int32_t i) const
    {
        char texte[kTailleLibelleCase];
        LibelleNoteTablature(portee, &E(i), texte, sizeof texte);
        return texte;
    }
};

Boolean Echap(void) { return true; }

// The cursor shown while a run asks whether to stop.
uint16_t gCurseurPendant;
Boolean NoteCurseur(void)
{
    gCurseurPendant = GetCurseurCourant();
    return false;
}

} // namespace

TEST(DoigteTablature, AFirstNoteTakesTheFretTheHandReachesWithoutMoving)
{
    // E3 is fret 2 on the D string, fret 7 on the A string, 12 on the low E:
    // from the open position fret 7 is two frets past the stretch of 5.
    Doigte g(std::vector<Doigte::Note>{{52}});
    DoigteAutomatique(g.portee);
    EXPECT_EQ(g.Corde(0), 3);
    EXPECT_EQ(g.Case(0), 2);
    EXPECT_EQ(g->valide, 1);

    // With moving the hand free of cost the search still prefers no move
    // over a move, and an expensive open string sends it up the neck.
    Doigte ouverte(std::vector<Doigte::Note>{{55}});
    ouverte->coutCordeVide = 50;
    DoigteAutomatique(ouverte.portee);
    EXPECT_EQ(ouverte.Corde(0), 3) << "G3 at fret 5 of the D string rather than the open G";
    EXPECT_EQ(ouverte.Case(0), 5);
}

TEST(DoigteTablature, AChordShapeWithAGapLosesToAContiguousOne)
{
    // E4 with G3: open E and open G leave the B string unused between them;
    // E4 at fret 5 of the B string with the open G costs nothing more.
    const struct {
        int16_t coutTrou;
        int cordeMi, caseMi, cordeSol;
    } cas[] = {{200, 1, 5, 2}, {0, 0, 0, 2}};
    for (const auto &c : cas) {
        Doigte g({{64, true}, {55}});
        g->coutTrou = c.coutTrou;
        DoigteAutomatique(g.portee);
        EXPECT_EQ(g.Corde(0), c.cordeMi) << "gap cost " << c.coutTrou;
        EXPECT_EQ(g.Case(0), c.caseMi) << "gap cost " << c.coutTrou;
        EXPECT_EQ(g.Corde(1), c.cordeSol) << "gap cost " << c.coutTrou;
    }
}

TEST(DoigteTablature, FixedAndTiedNotesKeepTheirStringsAndUnplayableNotesShowAQuestionMark)
{
    // A3 fixed by the user at fret 7 of the D string; the next A3 goes to
    // the G string at fret 2 unless it is tied to the first.
    for (const bool lie : {false, true}) {
        Doigte g({{57}, {57}, {30}});
        SetCordeCaseElement(&g.E(0), 3, 7);
        g.E(0).drapeaux |= kDrapeauCordeFixee;
        if (lie) {
            ASSERT_EQ(LieElements(g.portee, 0, g.portee, 1, kLienArc), 1);
        }
        DoigteAutomatique(g.portee);
        EXPECT_EQ(g.Corde(0), 3) << "the fixed note keeps its string";
        EXPECT_EQ(g.Case(0), 7);
        EXPECT_EQ(g.Corde(1), lie ? 3 : 2) << (lie ? "tied" : "not tied");
        EXPECT_EQ(g.Case(1), lie ? 7 : 2);
        EXPECT_EQ(g.Corde(2), -1) << "below the low E";
        EXPECT_EQ(g.Libelle(2), "?");
    }
}

TEST(DoigteTablature, TheWindowIsOneToEighteenNotesAndEscapeStopsALongRun)
{
    const struct {
        int32_t fenetre, attendue;
    } fenetres[] = {{0, 1}, {-3, 1}, {1, 1}, {8, 8}, {18, 18}, {40, 18}};
    for (const auto &f : fenetres)
        EXPECT_EQ(FenetreDoigte(f.fenetre), f.attendue) << f.fenetre;

    std::vector<Doigte::Note> melodie;
    for (int k = 0; k < 60; k++)
        melodie.push_back({(int8_t)(48 + (k * 5) % 24)});
    Doigte g(melodie);
    SetTestAbandonDoigte(NoteCurseur);
    gCurseurPendant = 0;
    DoigteAutomatique(g.portee);
    EXPECT_EQ(gCurseurPendant, 38) << "busy while the run lasts";
    EXPECT_EQ(GetCurseurCourant(), 40) << "and back after it";
    SetTestAbandonDoigte(Echap);
    DoigteAutomatique(g.portee);
    SetTestAbandonDoigte(nullptr);
    EXPECT_EQ(g.Corde(59), -1) << "the last note was not reached";
    EXPECT_EQ(g.Libelle(59), "?");

    DoigteAutomatique(g.portee);
    for (int32_t i = 0; i < 60; i++)
        ASSERT_GE(g.Corde(i), 0) << "without Escape every note gets a string, note " << i;
}

// "Highest fret used": A5 (only the top string's fret 17 plays it), then
// G4, C5 and B4. Left free, the hand stays up the neck on the G string
// (12, 17, 16); with a limit every note the limit lets a string play
// stays at or below it, and one that only frets above it reach takes the
// lowest of them.
TEST(DoigteTablature, FretsStayAtOrBelowTheHighestFretUsed)
{
    struct Position {
        int corde, cas;
        bool operator==(const Position &o) const { return corde == o.corde && cas == o.cas; }
    };
    const int8_t melodie[4] = {81, 67, 72, 71};
    const struct {
        int16_t plafond;
        Position attendues[4];
    } cas[] = {
        {20, {{0, 17}, {2, 12}, {2, 17}, {2, 16}}},
        {12, {{0, 17}, {1, 8}, {0, 8}, {0, 7}}},
        {8, {{0, 17}, {1, 8}, {0, 8}, {0, 7}}},
        {5, {{0, 17}, {0, 3}, {0, 8}, {0, 7}}},
    };
    for (const auto &c : cas) {
        std::vector<Doigte::Note> notes;
        for (int8_t h : melodie)
            notes.push_back({h});
        Doigte g(notes);
        g->fenetre = c.plafond;
        DoigteAutomatique(g.portee);
        for (int i = 0; i < 4; i++) {
            const Position obtenue{g.Corde(i), g.Case(i)};
            EXPECT_TRUE(obtenue == c.attendues[i])
                << "limit " << c.plafond << ", note " << i << " (" << (int)melodie[i] << "): string " << obtenue.corde
                << " fret " << obtenue.cas << ", expected string " << c.attendues[i].corde << " fret "
                << c.attendues[i].cas;
        }
    }
    EXPECT_EQ(PlafondCasesDoigte(8), 8);
    EXPECT_EQ(PlafondCasesDoigte(0), 0) << "a record without the value sets no limit";
}

TEST(DoigteTablature, OrnamentsAndSlurChainsKeepRoomBelowTheirNoteOnItsString)
{
    // B2 takes fret 2 of the A string; a lower neighbour three semitones
    // down needs three frets below it, so it goes to fret 7 of the low E.
    for (const bool ornement : {false, true}) {
        SCOPED_TRACE(ornement ? "with an ornament" : "plain");
        Doigte g(std::vector<Doigte::Note>{{47}});
        if (ornement) {
            ASSERT_GE(GetOuCreeAttributsElement(g.portee, 0), 0);
            AttributsElement *a = GetAttributsElementIndex(g.portee, 0);
            ASSERT_NE(a, nullptr);
            a->ornement.drapeau = 1;
            a->decalagesOrnement[0] = -3;
            a->decalagesOrnement[1] = 2;
            a->decalagesOrnement[2] = a->decalagesOrnement[3] = 127;
        }
        DoigteAutomatique(g.portee);
        EXPECT_EQ(g.Corde(0), ornement ? 5 : 4);
        EXPECT_EQ(g.Case(0), ornement ? 7 : 2);
    }
    // D3, C3, A2 slurred one to the next stay on one string: the first note
    // leaves room for the two below it (the open D string would not).
    Doigte g({{50}, {48}, {45}});
    ASSERT_EQ(LieElements(g.portee, 0, g.portee, 1, kLienArc), 1);
    ASSERT_EQ(LieElements(g.portee, 1, g.portee, 2, kLienArc), 1);
    DoigteAutomatique(g.portee);
    for (int32_t i = 0; i < 3; i++)
        EXPECT_EQ(g.Corde(i), 4) << "note " << i << " on the A string";
    EXPECT_EQ(g.Case(0), 5);
    EXPECT_EQ(g.Case(1), 3);
    EXPECT_EQ(g.Case(2), 0);
}

TEST(DoigteTablature, AStaffAskingForThePlayedPitchFingersTheOctaveMarksPitch)
{
    // The low E under an 8va mark sounds E3: fret 2 of the D string when
    // the fingering follows the played pitch, the open low E otherwise.
    for (const bool jouee : {false, true}) {
        SCOPED_TRACE(jouee ? "played pitch" : "written pitch");
        Doigte g(std::vector<Doigte::Note>{{40}, {40}});
        g->hauteurJouee = jouee ? 1 : 0;
        DynamiquePortee octave;
        InitObjetNuance(&octave, 18);
        octave.debut = 0;
        octave.fin = (int32_t)kNoire;
        ASSERT_GE(AjouteNuancePortee(g.portee, &octave), 0);
        DoigteAutomatique(g.portee);
        EXPECT_EQ(g.Corde(0), jouee ? 3 : 5);
        EXPECT_EQ(g.Case(0), jouee ? 2 : 0);
        EXPECT_EQ(g.E(0).hauteur, 40) << "the written pitch stays";
    }
}

}  // namespace sgstryth_doigte_test
