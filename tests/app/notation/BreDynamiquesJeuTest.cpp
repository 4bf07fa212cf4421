// Dynamics heard: a staff of quarter notes at one velocity played offline
// through the MIDI output driver, its note-on bytes logged; under a
// crescendo the velocities sent rise note after note.
#include "ArithmetiqueMesures.h"
#include "BREDYNAMICS.h"
#include "BreNuances.h"
#include "BreSortieMidi.h"
#include "ConfigAvanceeMidi.h"
#include "LectureTestSupport.h"
#include "ModeleTestSupport.h"
#include "SINSTRUM.h"

#include <gtest/gtest.h>

#include <vector>

namespace bre_dynamiques_jeu_test {

namespace {

std::vector<std::vector<uint8_t>> *gOctets;

void Journalise(void *, int32_t, int32_t n, const uint8_t *o) { gOctets->push_back(std::vector<uint8_t>(o, o + n)); }
Boolean OuvrePort(int32_t) { return true; }

// The velocities of the note-ons a staff of four quarters at velocity 64
// sends, with the given dynamics on it.
std::vector<int> VelocitesJouees(const std::vector<DynamiquePortee> &dynamiques)
{
    std::vector<std::vector<uint8_t>> octets;
    gOctets = &octets;
    DocumentLecture d(2, 1, 120);
    FixeDriverSubstitution(nullptr); // the real drivers, the MIDI one writing to the log
    FixeSortieOctetsMidi(Journalise, OuvrePort, nullptr);
    InitConfigAvanceeMidi();
    AjouteNotes(d.Portee(0), {{60, kTicksNoire, 0}, {62, kTicksNoire, 0}, {64, kTicksNoire, 0}, {65, kTicksNoire, 0}});
    for (int32_t i = 0; i < 4; i++)
        SetVelociteElement(d.Portee(0), i, 64);
    Instrument &ins = (*d.partition)->instruments[0];
    ins.sortie = kSortieMidi;
    ins.port = 0;
    ins.canalMidi = 0;
    ins.echelleVelocite = 127;
    for (const DynamiquePortee &n : dynamiques)
        AjouteNuancePortee(d.Portee(0), &n);
    RecalculeCourbesNuances(d.partition);
    std::vector<int> velocites;
    if (DemarreRenduHorsLigne(d.partition)) {
        // Starting installs the sequencer's output: the log takes its place.
        FixeSortieOctetsMidi(Journalise, OuvrePort, nullptr);
        AvanceBlocsHorsLigne(500);
        StopLecture(true, false);
    }
    FixeSortieOctetsMidi(nullptr, nullptr, nullptr);
    gOctets = nullptr;
    for (const std::vector<uint8_t> &m : octets)
        if (m.size() == 3 && (m[0] & 0xF0) == 0x90 && m[2] > 0)
            velocites.push_back(m[2]);
    return velocites;
}

} // namespace

TEST(DynamiquesJouees, ACrescendoRaisesTheVelocitiesSentAndAMarkSetsTheirLevel)
{
    const std::vector<int> sans = VelocitesJouees({});
    ASSERT_EQ(sans.size(), 4u);
    for (int v : sans)
        EXPECT_EQ(v, 64);

    DynamiquePortee crescendo;
    InitObjetNuance(&crescendo, 1);
    crescendo.debut = 0;
    crescendo.fin = 4 * kTicksNoire;
    crescendo.niveau = 50;
    crescendo.niveauFin = 100;
    const std::vector<int> montee = VelocitesJouees({crescendo});
    ASSERT_EQ(montee.size(), 4u);
    EXPECT_EQ(montee[0], 32);
    for (size_t i = 1; i < montee.size(); i++)
        EXPECT_GT(montee[i], montee[i - 1]) << "note " << i;
    EXPECT_LE(montee.back(), 64);

    DynamiquePortee forte;
    InitObjetNuance(&forte, 8);
    forte.debut = 0;
    forte.fin = kTicksNoire;
    const std::vector<int> fort = VelocitesJouees({forte});
    ASSERT_EQ(fort.size(), 4u);
    for (int v : fort)
        EXPECT_EQ(v, 76) << "f plays at 120 percent";
}

}  // namespace bre_dynamiques_jeu_test
