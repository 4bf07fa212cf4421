// Entering notes on a guitar tablature with the mouse: a click on a string
// enters the pitch of the palette's fret on that string (with the capo), a
// click off the lines enters nothing, the entered note keeps the clicked
// string and fret, and one undo takes it away again; a note of a chord
// moves to the next free string that can play it.
#include "SGSTRYTHSaisie.h"

#include "Annulation.h"
#include "BREPOBJ.h"
#include "BreClicNotes.h"
#include "BreDocument.h"
#include "BrePaletteDuree.h"
#include "BreCurseurs.h"
#include "BrePaletteTablature.h"
#include "BreTablature.h"
#include "ClicPartitionTestSupport.h"
#include "MusiqueTestSupport.h"
#include "BrePaletteAlteration.h"
#include "BrePaletteEdite.h"
#include "Preferences.h"
#include "SGSTRYTHTablature.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace sgstryth_saisie_test {

namespace {

const int16_t kGuitare[6] = {64, 59, 55, 50, 45, 40};
const uint32_t kNoire = 40320;

// A one-staff document whose staff is a guitar tablature of 20 frets.
struct TablatureClic {
    DocumentClicPartition d;
    PorteeHdl portee;
    TablaturePorteeHdl t;
    TablatureClic()
    {
        portee = d.Portee(0);
        t = CreeTablaturePortee(portee, kFamilleFrettes);
        (*t)->nbCordes = 6;
        for (int k = 0; k < 6; k++) {
            (*t)->cordes[k].hauteur = (uint16_t)kGuitare[k];
            (*t)->cordes[k].nbCases = 20;
            (*t)->cordes[k].premiereCase = 0;
        }
        InstalleTypePortee(portee, kPorteeTablature);
        CalculeMetriquesTablature(portee);
        SetTypeTablatureFrettee();
    }
    static void SetTypeTablatureFrettee() { ReinitialisePaletteTablature(); }
    int32_t Y(float corde) const
    {
        return (int32_t)(YCordeMiseEnPage(portee, 0) + corde * (*t)->interligneMiseEnPage);
    }
    int64_t Point(float corde) const { return PointLayout(TempsVersPositionX(d.partition, 0), Y(corde)); }
    std::vector<uint8_t> Octets() const
    {
        // Undo gives the score back its staves: the staff is read again.
        PorteeHdl s = d.Portee(0);
        const size_t n = (size_t)(*s)->nbElements * sizeof(EltPortee);
        const uint8_t *p = n ? (const uint8_t *)*(*s)->elements : nullptr;
        return std::vector<uint8_t>(p, p + n);
    }
};

EltPortee Note(int8_t hauteur, int8_t corde, int8_t cas, Boolean accord)
{
    EltPortee e;
    InitElement(&e, hauteur, kNoire);
    SetCordeCaseElement(&e, (uint8_t)corde, (uint8_t)cas);
    if (accord)
        e.drapeaux |= kDrapeauAccord;
    return e;
}

} // namespace

TEST(SaisieTablature, AClickTakesThePitchOfThePaletteFretOnTheNearestString)
{
    const struct Cas {
        const char *quoi;
        float y;          // in line spacings below the first line
        int32_t cas;      // the palette's fret
        uint16_t capo;
        uint16_t premiere; // first fret of every string
        int32_t hauteur;  // entered pitch
        int32_t corde;    // the palette's string afterwards
    } cas[] = {
        {"fret 3 on the A string, capo 2", 4.0f, 3, 2, 0, 50, 4},
        {"fret 3 on the A string", 4.0f, 3, 0, 0, 48, 4},
        {"open high E", 0.0f, 0, 0, 0, 64, 0},
        {"just above the B line", 0.6f, 1, 0, 0, 60, 1},
        {"just below the G line", 2.4f, 2, 0, 0, 57, 2},
        {"more than half a spacing above the first line", -0.7f, 3, 0, 0, -2, -1},
        {"more than half a spacing below the last line", 5.7f, 3, 0, 0, -2, -1},
        {"a fret below the string's first fret", 1.0f, 1, 0, 2, -2, 1},
    };
    for (const Cas &c : cas) {
        TablatureClic tc;
        (*tc.t)->capo = c.capo;
        for (int k = 0; k < 6; k++)
            (*tc.t)->cordes[k].premiereCase = c.premiere;
        SetPosCaseTablature(c.cas);
        SetPosCordeTablature(5);
        EltPortee e;
        InitElement(&e, 0, kNoire);
        const int32_t h = HauteurDepuisClic(tc.portee, tc.Point(c.y), &e);
        EXPECT_EQ(h, c.hauteur) << c.quoi;
        EXPECT_EQ(GetPosCordeTablature(), c.corde) << c.quoi;
        if (h >= 0) {
            EXPECT_EQ(e.hauteur, c.hauteur) << c.quoi;
            EXPECT_EQ(e.orthographe & 7, 2) << c.quoi << ": spelled natural";
        }
    }
}

TEST(SaisieTablature, AClickedNoteKeepsItsStringAndFretAndOneUndoTakesItAway)
{
    TablatureClic tc;
    SetOutilEdite(kOutilInsertion);
    ReinitialisePaletteDuree();
    SetDureeChoisie(kNoire);
    SetAlterationCourante(kAlterationNaturelle);
    Prefs.EchoNotePosee = 0;
    (*tc.t)->capo = 2;
    SetPosCaseTablature(3);
    const int32_t nbAvant = (*tc.portee)->nbElements;
    const std::vector<uint8_t> avant = tc.Octets();

    const LongPoint p = {TempsVersPositionX(tc.d.partition, 0), tc.Y(4.0f)};
    const int32_t r = ClicNotePortee(tc.d.doc, tc.portee, p, true, false, 0, false);
    ASSERT_GE(r, 0);
    const EltPortee e = tc.d.Element(0, r);
    EXPECT_EQ(e.hauteur, 50) << "45 at fret 3 with capo 2";
    EXPECT_EQ(GetCordeElement(&e), 4) << "on the clicked string";
    EXPECT_EQ(GetCaseElement(&e), 3);

    AnnuleDerniereAction(tc.d.doc);
    ASSERT_EQ((*tc.d.Portee(0))->nbElements, nbAvant);
    EXPECT_TRUE(tc.Octets() == avant) << "undo gives the staff back byte for byte";
}

TEST(SaisieTablature, ANoteOfAChordMovesToTheNextFreeStringThatCanPlayIt)
{
    const struct Cas {
        const char *quoi;
        int8_t hauteur; // of the note on string 0
        int8_t cas;
        int32_t corde, casApres;
    } cas[] = {
        {"E4 plays on the D string", 64, 0, 3, 14},
        {"C5 is beyond the D, A and low E strings: it stays", 72, 8, 0, 8},
    };
    for (const Cas &c : cas) {
        TablatureClic tc;
        const EltPortee notes[3] = {Note(c.hauteur, 0, c.cas, true), Note(60, 1, 1, true), Note(57, 2, 2, false)};
        for (int32_t k = 0; k < 3; k++) {
            ASSERT_GE(InsereElementVide(tc.portee, k), 0);
            ((EltPortee *)*(*tc.portee)->elements)[k] = notes[k];
        }
        uint8_t marques[kNbCordesTablature];
        Boolean autre = false;
        ASSERT_EQ(ChaineCordesUtilisees(tc.portee, 1, 1, &autre, marques), 1);
        EXPECT_TRUE(autre);
        EXPECT_EQ(marques[0] + marques[1] + marques[2], 3) << "the chord's three strings";
        EXPECT_EQ(marques[3] + marques[4] + marques[5], 0);

        ChangeCordeNote(tc.portee, 0);
        const EltPortee e = tc.d.Element(0, 0);
        EXPECT_EQ(GetCordeElement(&e), c.corde) << c.quoi;
        EXPECT_EQ(GetCaseElement(&e), c.casApres) << c.quoi;
        EXPECT_EQ(e.drapeaux & kDrapeauCordeFixee, 0) << "a tablature staff's bit 5 is the selection's";
    }
}

}  // namespace sgstryth_saisie_test
