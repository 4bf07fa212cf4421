// Staff kinds: what each installer writes, and which installs change
// nothing.
#include "TypesPortees.h"

#include "BREPOBJ.h"
#include "GrilleTemps.h"
#include "ModeleTestSupport.h"
#include "SCleBat.h"
#include "Memory.h"
#include "Portees.h"
#include "ArmuresPortee.h"
#include "BREPOBJ.h"
#include "BreTablature.h"
#include "EditionPorteeStandard.h"
#include "LignesTexte.h"
#include "SCLEGRAF.h"
#include "BreDockSaisie.h"
#include "TypesPortees.h"
#include "SRESOLUT.h"

#include <gtest/gtest.h>
#include <cstring>

namespace types_portees_test {

namespace {

// Holds the global resolution at 72 for one scope. The destructor puts the earlier value back even
// when a failed ASSERT returns early from the test.
struct Resolution72 {
    // Initialised before the constructor body runs, so it reads the resolution before
    // SetResolution(72) replaces it.
    int16_t avant = GetResolution();
    Resolution72() { SetResolution(72); }
    ~Resolution72() { SetResolution(avant); }
};

// Counts the non-null procedures by viewing the struct as an array of pointers. This holds only
// while ProcsTypePortee is made of kNbProcsTypePortee pointers and nothing else, because the copy
// takes its length from the array.
int NbSlotsRemplis(const ProcsTypePortee &procs)
{
    void *slots[kNbProcsTypePortee];
    memcpy(slots, &procs, sizeof slots);
    int n = 0;
    for (void *s : slots)
        n += s != nullptr;
    return n;
}

// The installed part of a staff, to compare before and after.
struct EtatType {
    ProcsTypePortee procs;
    TypePortee type;
    int16_t niveau;
    uint8_t analyse;
    int16_t interlignes;
    uint8_t marques;
};

// Copies the values out of the staff, so the snapshot keeps its contents when a later install
// writes to the same staff.
EtatType Etat(PorteeHdl portee)
{
    const Portee *p = *portee;
    return EtatType{p->procs, p->type, p->NiveauControles, p->AnalyseAccords, p->NbInterlignes, p->MarquesMarge};
}

bool Egaux(const EtatType &a, const EtatType &b)
{
    // Only the procedure table is compared as raw bytes. The other fields are compared one by one
    // because EtatType has padding between them, whose bytes are not determined.
    return memcmp(&a.procs, &b.procs, sizeof a.procs) == 0 && a.type == b.type && a.niveau == b.niveau &&
           a.analyse == b.analyse && a.interlignes == b.interlignes && a.marques == b.marques;
}

} // namespace

TEST(TypesPortees, StandardKindOnAClearedStaffFillsEverySlotAndRunsItsMetrics)
{
    // The header width and the line spacing expected below hold at this resolution only.
    Resolution72 garde;
    PorteeHdl portee = NouvellePorteeIsolee();
    ASSERT_NE(portee, nullptr);
    (*portee)->taillePortee = 72;
    // The counter is shared between tests, so it starts from zero to count this install alone.
    RazActualisationsDock();
    EXPECT_EQ(InstalleTypePortee(portee, kPorteeStandard), 1);
    const Portee *p = *portee;
    EXPECT_EQ(NbSlotsRemplis(p->procs), 13);
    EXPECT_EQ(p->NiveauControles, 5);
    EXPECT_EQ(p->AnalyseAccords, 1);
    EXPECT_EQ(p->NbInterlignes, 4);
    EXPECT_EQ(p->MarquesMarge, 1);
    EXPECT_EQ(p->LargeurEntete, 59); // slot 0 ran: the header width at resolution 72
    EXPECT_FLOAT_EQ(p->interligneFenetre, 6.0f); // 72 x 72 / 864
    EXPECT_EQ(GetNbActualisationsDock(), 0); // the cleared staff was already of kind 0
    DisposePortee(portee);
}

TEST(TypesPortees, KindEightSharesTheStandardTableButForHeaderAndHeightSlots)
{
    PorteeHdl portee = NouvellePorteeIsolee();
    InstalleTypePortee(portee, kPorteeStandard);
    // A copy, not a reference: the next install rewrites the table inside this same staff.
    const ProcsTypePortee standard = (*portee)->procs;
    SetModeDock(true); // the dock shows: a change of kind refreshes its icons
    RazActualisationsDock();
    InstalleTypePortee(portee, kPorteeRythme);
    const Portee *p = *portee;
    EXPECT_EQ(p->type, (TypePortee)kPorteeRythme);
    // The standard install had filled this slot, so null shows that the second install cleared it
    // instead of leaving the old procedure.
    EXPECT_EQ(p->procs.GetHauteurDepuisY, nullptr);
    EXPECT_NE(p->procs.DessineDebutPortee, nullptr);
    EXPECT_NE(p->procs.DessineDebutPortee, standard.DessineDebutPortee);
    EXPECT_EQ(p->procs.GetYNote, standard.GetYNote);
    EXPECT_EQ(p->procs.DessineObjet, standard.DessineObjet);
    EXPECT_EQ(p->AnalyseAccords, 0);
    EXPECT_EQ(p->NiveauControles, 5);
    EXPECT_EQ(GetNbActualisationsDock(), 1); // the kind changed
    InstalleTypePortee(portee, kPorteeRythme);
    EXPECT_EQ(GetNbActualisationsDock(), 1); // the same kind again
    // The dock mode is global and would otherwise stay on for the tests that follow.
    SetModeDock(false);
    DisposePortee(portee);
}

TEST(TypesPortees, KindsWithoutInstallerAndTablatureWithoutRecordChangeNothing)
{
    PorteeHdl portee = NouvellePorteeIsolee();
    InstalleTypePortee(portee, kPorteeStandard);
    const EtatType avant = Etat(portee);
    // The cast gives the last entry the type of the others, as a braced list in a range for must
    // deduce a single type.
    for (TypePortee type : {1u, 5u, 12u, (TypePortee)kPorteeTablature}) {
        SCOPED_TRACE(type);
        // The result is 1 here as well, so it cannot tell that nothing was installed; only the
        // comparison with the snapshot does.
        EXPECT_EQ(InstalleTypePortee(portee, type), 1);
        EXPECT_TRUE(Egaux(Etat(portee), avant));
    }
    DisposePortee(portee);
}

TEST(TypesPortees, OtherKindsWriteTheirSettingsAndEmptyTheSlotsTheyLack)
{
    struct Cas {
        TypePortee type;
        int16_t niveau;
        uint8_t analyse;
        int16_t interlignes;
        int16_t instrument;
    } cas[] = {
        {kPorteeBatterie, 3, 0, 1, 0},   {kPorteeParoles, 1, 0, 1, -1},    {kPorteeAccords, 0, 0, 1, -1},
        {kPortePisteAudio, 1, 0, 1, -2},
    };
    for (const Cas &c : cas) {
        SCOPED_TRACE(c.type);
        PorteeHdl portee = NouvellePorteeIsolee();
        // Starting from a full standard table makes the null slots checked below a result of the
        // second install, not of a blank staff.
        InstalleTypePortee(portee, kPorteeStandard);
        InstalleTypePortee(portee, c.type);
        const Portee *p = *portee;
        EXPECT_EQ(p->type, c.type);
        EXPECT_EQ(p->NiveauControles, c.niveau);
        EXPECT_EQ(p->AnalyseAccords, c.analyse);
        EXPECT_EQ(p->NbInterlignes, c.interlignes);
        EXPECT_EQ(p->MarquesMarge, 1);
        EXPECT_EQ(p->indexInstrument, c.instrument);
        EXPECT_EQ(p->procs.DessineDebutPortee, nullptr);
        // Drum hits and tempo segments have an extent; the other kinds hold no elements.
        EXPECT_EQ(p->procs.GetRectObjet == nullptr, c.type != kPorteeBatterie && c.type != kPorteeAccords);
        DisposePortee(portee);
    }
}

// A deletion follows the staff's kind: on a drum grid staff the hit goes
// back to a rest, merged with the rests about it; elsewhere the element
// leaves the staff.
TEST(TypesPortees, DeletingAnElementFollowsTheStaffsKind)
{
    PartitionHdl partition = PartitionAvecMesures({{4, 4}, {4, 4}});
    PorteeHdl batterie = NouvellePortee(partition, kPorteeBatterie);
    SetDivisionDefautPortee(batterie, 4);
    EltPortee coup = {};
    coup.hauteur = 42;
    coup.duree = 10080;
    coup.velocite = 100;
    coup.attributs = 0xFFFF;
    coup.longueurJouee = 100.0f;
    const int32_t i = AjouteEvenementBatterie(batterie, &coup, 10080);
    ASSERT_GE(i, 0);
    // A negative pitch marks a rest. Without a sounding hit at this point, the loop after the
    // deletion would pass without proving anything.
    ASSERT_GE(((EltPortee *)*(*batterie)->elements)[i].hauteur, 0);
    SupprimeElementPortee(batterie, i);
    // Scans the whole staff, not just index i, since merging rests can change both the count and
    // the positions.
    for (int32_t k = 0; k < (*batterie)->nbElements; k++)
        EXPECT_LT(((EltPortee *)*(*batterie)->elements)[k].hauteur, 0) << k;

    PorteeHdl standard = NouvellePortee(partition, kPorteeStandard);
    AjouteElements(standard, {{60, 40320, 0}, {62, 40320, 0}, {64, 40320, 0}});
    // Removing index 1 from 60, 62, 64 leaves 60, 64, so the last pitch moves down to index 1.
    SupprimeElementPortee(standard, 1);
    ASSERT_EQ((*standard)->nbElements, 2);
    EXPECT_EQ(((EltPortee *)*(*standard)->elements)[1].hauteur, 64);
    // Both staves were made within this score and are released through it, with no DisposePortee
    // of their own.
    DisposePartition(partition);
}

}  // namespace types_portees_test
