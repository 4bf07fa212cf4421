// Automatic beaming: bit 1 of each element's flag byte after a pass over
// runs of eighths and quarters in several time signatures.
#include "GroupesCroches.h"

#include "BREPOBJ.h"
#include "ModeleTestSupport.h"
#include "Portees.h"
#include "TablesMesures.h"
#include "TempsElements.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace groupes_croches_test {

namespace {

enum { kCroche = 20160, kNoire = 40320 };

struct PorteeCroches {
    PartitionHdl partition = nullptr;
    PorteeHdl portee = nullptr;
    PorteeCroches(int16_t num, int16_t den, int16_t mesures, bool demiMesure = false)
    {
        partition = PartitionAvecMesures(std::vector<std::pair<int16_t, int16_t>>((size_t)mesures, {num, den}));
        SignatureMesure s;
        InitSignatureMesure(&s, num, den);
        s.libre = demiMesure ? 1 : 0; // the half-bar beaming option
        SetSignatureMesures(partition, 0, &s);
        portee = NouvellePortee(partition, kPorteeStandard);
    }
    ~PorteeCroches() { DisposePartition(partition); }
    // A tuplet note gives its ratio: the plain value's count in the high
    // nibble, the tuplet's in the low one (2 and 3 for a triplet).
    void Ajoute(int8_t hauteur, uint32_t duree, uint8_t rapport = 0)
    {
        EltPortee e;
        InitElement(&e, hauteur, duree);
        e.drapeaux = kDrapeauLie; // every bit starts set: the pass must decide
        if (rapport)
            e.nolet[0] = rapport;
        PtrAndHandMem(&e, (*portee)->elements, sizeof e);
        (*portee)->nbElements++;
        InvalideTempsElements(portee, 0);
    }
    // The beam bits, one character per element.
    std::string Bits() const
    {
        std::string s;
        for (int32_t i = 0; i < (*portee)->nbElements; i++)
            s += (((EltPortee *)*(*portee)->elements)[i].drapeaux & kDrapeauLie) ? '1' : '0';
        return s;
    }
};

} // namespace

// Eight eighths, beamed by the beat groups of the signature.
TEST(GroupesCroches, EighthsFollowTheBeatGroups)
{
    struct Cas {
        const char *nom;
        int16_t num, den, mesures;
        bool demiMesure;
        const char *attendu;
    } cas[] = {
        {"2/4, a group per quarter", 2, 4, 2, false, "10101010"},
        {"4/4 with the half-bar option", 4, 4, 1, true, "11101110"},
        {"4/4 without it", 4, 4, 1, false, "10101010"},
        {"6/8, two dotted-quarter groups", 6, 8, 2, false, "11011010"},
    };
    for (const Cas &c : cas) {
        SCOPED_TRACE(c.nom);
        PorteeCroches p(c.num, c.den, c.mesures, c.demiMesure);
        for (int k = 0; k < 8; k++)
            p.Ajoute(72, kCroche);
        ActualiseGroupesCroches(p.portee, 0, 8, 1, 1, 0);
        EXPECT_EQ(p.Bits(), c.attendu);
    }
}

// Rests and long values end a beam; the regroup marks are cleared.
TEST(GroupesCroches, RestsAndQuartersEndTheBeam)
{
    PorteeCroches p(4, 4, 1, true);
    const int8_t hauteurs[8] = {72, 72, kHauteurSilence, 72, 72, 72, 72, 72};
    for (int8_t h : hauteurs)
        p.Ajoute(h, kCroche);
    ((EltPortee *)*(*p.portee)->elements)[5].marqueTravail = 1;
    ActualiseGroupesCroches(p.portee, 0, 8, 1, 1, 0);
    EXPECT_EQ(p.Bits(), "10001110");
    EXPECT_EQ(((EltPortee *)*(*p.portee)->elements)[5].marqueTravail, 0);

    PorteeCroches q(2, 4, 2);
    q.Ajoute(72, kCroche);
    q.Ajoute(72, kNoire);
    q.Ajoute(72, kCroche);
    q.Ajoute(72, kCroche);
    q.Ajoute(72, kCroche);
    q.Ajoute(72, kCroche);
    ActualiseGroupesCroches(q.portee, 0, 6, 1, 1, 0);
    EXPECT_EQ(q.Bits(), "000100");
}

// A requested value beams every chord within each bar, but neither the
// last chord of a bar nor the last of the range; value 0 unbeams them.
TEST(GroupesCroches, RequestedValueAppliesWithinBars)
{
    PorteeCroches p(4, 4, 2);
    for (int k = 0; k < 8; k++)
        p.Ajoute(72, kNoire);
    ActualiseGroupesCroches(p.portee, 0, 8, 0, 1, 0);
    EXPECT_EQ(p.Bits(), "11101110");
    ActualiseGroupesCroches(p.portee, 1, 3, 0, 0, 0);
    EXPECT_EQ(p.Bits(), "10001110");
}

// A range that starts inside a chord is widened to the whole chord, and
// both notes of the chord share its beam bit.
TEST(GroupesCroches, ChordsAreBeamedWhole)
{
    PorteeCroches p(2, 4, 1);
    p.Ajoute(72, kCroche);
    p.Ajoute(76, kCroche);
    p.Ajoute(74, kCroche);
    p.Ajoute(74, kNoire);
    EltPortee *e = (EltPortee *)*(*p.portee)->elements;
    e[0].drapeaux = kDrapeauAccord; // 72 and 76 sound together
    InvalideTempsElements(p.portee, 0);
    ActualiseGroupesCroches(p.portee, 1, 3, 1, 1, 0);
    EXPECT_EQ(p.Bits().substr(0, 3), "110");
    EXPECT_TRUE(((EltPortee *)*(*p.portee)->elements)[0].drapeaux & kDrapeauAccord);
}

// Bars whose tuplets are beamed by beat group: five quintuplet eighths over
// a 2/4 bar beam through the beat they straddle and stop at the bar's end;
// without the bar's setting the beam stops at the beat. Triplet quarters
// followed by more triplet quarters are marked to break their beams, a
// triplet eighth followed by triplet eighths is not.
TEST(GroupesCroches, TupletsBeamedByBeatGroup)
{
    enum { kQuintolet = 16128, kTripletNoire = 26880, kTripletCroche = 13440 };
    for (uint8_t parGroupes : {(uint8_t)1, (uint8_t)0}) {
        SCOPED_TRACE(parGroupes);
        PorteeCroches p(2, 4, 1);
        SetNoletsParGroupesMesure(p.partition, 0, parGroupes);
        for (int k = 0; k < 5; k++)
            p.Ajoute(72, kQuintolet, 0x45);
        ActualiseGroupesCroches(p.portee, 0, 5, 1, 1, 0);
        EXPECT_EQ(p.Bits(), parGroupes ? "11110" : "11010");
    }

    PorteeCroches q(4, 4, 1);
    SetNoletsParGroupesMesure(q.partition, 0, 1);
    for (int k = 0; k < 3; k++)
        q.Ajoute(72, kTripletNoire, 0x23);
    for (int k = 0; k < 6; k++)
        q.Ajoute(72, kTripletCroche, 0x23);
    ActualiseGroupesCroches(q.portee, 0, 9, 1, 1, 0);
    const EltPortee *e = (const EltPortee *)*(*q.portee)->elements;
    for (int k = 0; k < 9; k++)
        EXPECT_EQ((e[k].nolet[1] & 0x10) != 0, k < 2) << k;
}


// The pass over a whole score beams every staff by its metre and leaves a
// Gregorian staff's elements as they are.
TEST(GroupesCroches, TheScorePassBeamsEveryStaffButGregorianOnes)
{
    PorteeCroches p(2, 4, 2);
    for (int k = 0; k < 8; k++)
        p.Ajoute(72, kCroche);
    PorteeHdl gregorienne = NouvellePortee(p.partition, kPorteeGregorienne);
    ASSERT_NE(gregorienne, nullptr);
    for (int k = 0; k < 4; k++) {
        EltPortee e;
        InitElement(&e, 67, kCroche);
        e.drapeaux = kDrapeauLie;
        PtrAndHandMem(&e, (*gregorienne)->elements, sizeof e);
        (*gregorienne)->nbElements++;
    }
    AccrocheAutoPartition(p.partition);
    EXPECT_EQ(p.Bits(), "10101010");
    for (int k = 0; k < 4; k++)
        EXPECT_TRUE(((EltPortee *)*(*gregorienne)->elements)[k].drapeaux & kDrapeauLie) << k;
    AccrocheAutoPartition(nullptr);
}

}  // namespace groupes_croches_test
