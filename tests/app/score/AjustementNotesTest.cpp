// Notes moved with key and clef changes: by scale degree into the new key,
// or keeping their staff place under a new clef.
#include "AjustementNotes.h"
#include "ElementsTestSupport.h"
#include "MesuresPortee.h"

#include <gtest/gtest.h>

namespace ajustement_notes_test {

namespace {

Tonalite Ton(int16_t k)
{
    Tonalite t = {};
    InitTonalite(k, 1, &t);
    return t;
}

std::vector<int8_t> Hauteurs(PorteeHdl portee)
{
    std::vector<int8_t> v;
    for (int32_t i = 0; i < (*portee)->nbElements; i++)
        v.push_back(((EltPortee *)*(*portee)->elements)[i].hauteur);
    return v;
}

// G major; bar 0: G4, B4, a rest, D5; bar 1: G4 whole; from bar 2 D major,
// its key drawn: G4 whole.
struct SolMajeur : PorteeQuatreQuatre {
    SolMajeur() : PorteeQuatreQuatre(4)
    {
        Tonalite sol = Ton(1), re = Ton(2);
        SetTonaliteMesurePortee(partition, portee, 0, &sol, nullptr, 0, 7, 0, -1);
        SetTonaliteMesurePortee(partition, portee, 2, &re, nullptr, 0, kStyleTonalite, 0, -1);
        AjouteElements(portee, {{67, 40320, 0}, {71, 40320, 0}, {-1, 40320, 0}, {74, 40320, 0},
                                {67, 161280, 0}, {67, 161280, 0}});
        for (int32_t i = 0; i < (*portee)->nbElements; i++)
            ((EltPortee *)*(*portee)->elements)[i].orthographe = 2;
        ((EltPortee *)*(*portee)->elements)[0].drapeaux |= 0x20;
    }
};

} // namespace

// G major to C major: up a fourth (mode 1) or down a fifth (mode 2), over
// bars 0-1 only; the rest never moves.
TEST(AjustementNotes, KeyChangeMovesNotesByDegree)
{
    struct {
        int16_t mode;
        std::vector<int8_t> attendu;
    } cas[] = {{kAjustementMonte, {72, 76, -1, 79, 72, 67}}, {kAjustementDescend, {60, 64, -1, 67, 60, 67}}};
    for (auto &c : cas) {
        SolMajeur f;
        Tonalite ut = Ton(0);
        SetTonaliteMesurePortee(f.partition, f.portee, 0, &ut, nullptr, c.mode, 7, 0, -1);
        EXPECT_EQ(Hauteurs(f.portee), c.attendu) << "mode " << c.mode;
        EXPECT_EQ(((EltPortee *)*(*f.portee)->elements)[0].drapeaux & 0x20, 0);
    }
}

TEST(AjustementNotes, KeysOnlyLeaveNotes)
{
    SolMajeur f;
    const std::vector<int8_t> avant = Hauteurs(f.portee);
    Tonalite ut = Ton(0);
    SetTonaliteMesurePortee(f.partition, f.portee, 0, &ut, nullptr, 0, 7, 0, -1);
    EXPECT_EQ(Hauteurs(f.portee), avant);
    // A change with no notes in its span changes nothing either.
    PorteeQuatreQuatre vide(4);
    SetTonaliteMesurePortee(vide.partition, vide.portee, 1, &ut, nullptr, kAjustementMonte, 7, 0, -1);
    EXPECT_EQ((*vide.portee)->nbElements, 0);
}

// Treble to bass clef: notes keep their lines (E4 on the bottom line
// becomes G2, F5 on the top line A3); a bar that draws its own clef keeps
// its notes.
TEST(AjustementNotes, ClefChangeKeepsStaffPlaces)
{
    PorteeQuatreQuatre f(4);
    AjouteElements(f.portee, {{64, 40320, 0}, {66, 40320, 0}, {77, 80640, 0}, {-1, 161280, 0}, {64, 161280, 0}});
    for (int32_t i = 0; i < 5; i++)
        ((EltPortee *)*(*f.portee)->elements)[i].orthographe = 2;
    ::Cle sol;
    GetClePortee(f.portee, 0, &sol);
    EcritMesurePortee(f.portee, 2, nullptr, &sol, kStyleCle, 0, kPasDAttributs);
    ::Cle fa;
    InitEnteteEtatPortee(2, &fa);
    SetTonaliteMesurePortee(f.partition, f.portee, 0, nullptr, &fa, kAjustementCle, 7, 0, -1);
    // F sharp in the first space keeps its sharp: A sharp.
    EXPECT_EQ(Hauteurs(f.portee), (std::vector<int8_t>{43, 46, 57, -1, 64}));
    ::Cle c;
    GetClePortee(f.portee, 1, &c);
    EXPECT_EQ(c.genre, 2u);
    GetClePortee(f.portee, 2, &c);
    EXPECT_EQ(c.genre, 1u);
}

// With the clef mode and a new key alone, notes keep their places and take
// what the new key gives there: F becomes F sharp in G major, while a sharp
// the old key did not give stays with its note.
TEST(AjustementNotes, ClefModeWithAKeyAloneReadsPlacesInTheNewKey)
{
    PorteeQuatreQuatre f(2);
    AjouteElements(f.portee, {{64, 40320, 0}, {65, 40320, 0}, {66, 40320, 0}, {-1, 40320, 0}, {65, 161280, 0}});
    for (int32_t i = 0; i < 5; i++)
        ((EltPortee *)*(*f.portee)->elements)[i].orthographe = i == 2 ? 1 : 2;
    Tonalite sol = Ton(1);
    AjusteNotesChangementCle(f.partition, f.portee, 0, nullptr, &sol, kAjustementCle);
    EXPECT_EQ(Hauteurs(f.portee), (std::vector<int8_t>{64, 66, 66, -1, 66}));
    EXPECT_EQ(((EltPortee *)*(*f.portee)->elements)[1].orthographe & 7, 2); // spelled from the key
    EXPECT_EQ(((EltPortee *)*(*f.portee)->elements)[2].orthographe & 7, 1);
}

}  // namespace ajustement_notes_test
