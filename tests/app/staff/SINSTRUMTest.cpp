// The instrument table: growth by 16 slots, reuse of freed slots, deletion
// with remapping, names, equivalence and velocity layers.
#include "BREPOBJ.h"
#include "BreAlertes.h"
#include "Memory.h"
#include "Portees.h"
#include "SINSTRUM.h"

#include <gtest/gtest.h>

#include <cstring>

namespace sinstrum_test {

namespace {

PartitionHdl PartitionSansInstrument()
{
    PartitionHdl partition = NouvellePartition(nullptr);
    LibereTableInstruments(partition);
    return partition;
}

} // namespace

TEST(Instruments, TableGrowsBySixteenSlots)
{
    PartitionHdl partition = PartitionSansInstrument();
    EXPECT_EQ(AlloueInstrument(partition), 0);
    EXPECT_EQ((*partition)->nbInstruments, 16);
    for (int i = 1; i < 16; i++)
        EXPECT_EQ(AlloueInstrument(partition), i);
    EXPECT_EQ(AlloueInstrument(partition), 16);
    EXPECT_EQ((*partition)->nbInstruments, 32);
    EXPECT_EQ(CompteInstrumentsAlloues(partition), 17);
    for (int i = 0; i <= 16; i++)
        EXPECT_EQ((*partition)->instruments[i].index, i);
    EXPECT_EQ((*partition)->instruments[17].alloue, 0); // grown slots stay free
    DisposePartition(partition);
}

TEST(Instruments, DeletedSlotIsReusedFromTheDefaults)
{
    PartitionHdl partition = PartitionSansInstrument();
    AlloueInstrument(partition);
    int16_t i = AlloueInstrument(partition);
    Instrument *slot = &(*partition)->instruments[i];
    slot->volume = 3;
    slot->transposition = -12;
    slot->modele.echantillons[0][0] = NewHandleMem(100, TELO_FOURCC('t', 'e', 's', 't'));
    DeleteInstrument(partition, i);
    EXPECT_STREQ((*partition)->instruments[i].nom, "DELETE");
    EXPECT_EQ((*partition)->instruments[i].modele.echantillons[0][0], nullptr);

    EXPECT_EQ(AlloueInstrument(partition), i);
    slot = &(*partition)->instruments[i];
    EXPECT_EQ(slot->volume, 127);
    EXPECT_EQ(slot->transposition, 0);
    EXPECT_EQ(slot->echelleVelocite, 127);
    EXPECT_EQ(slot->pan, 64);
    EXPECT_EQ(slot->sonBase, 1);
    DisposePartition(partition);
}

TEST(Instruments, DeletionRemapsStavesAndRejectsBadSlots)
{
    PartitionHdl partition = PartitionSansInstrument();
    int16_t a = AlloueInstrument(partition);
    int16_t b = AlloueInstrument(partition);
    PorteeHdl p1 = NouvellePortee(partition, kPorteeStandard);
    PorteeHdl p2 = NouvellePortee(partition, kPorteeStandard);
    (*p1)->indexInstrument = a;
    (*p2)->indexInstrument = b;
    DeleteInstrument(partition, a);
    EXPECT_EQ((*p1)->indexInstrument, b);
    DeleteInstrument(partition, b);
    EXPECT_EQ((*p1)->indexInstrument, -1);
    EXPECT_EQ((*p2)->indexInstrument, -1);

    RemetAZeroRapportsErreurs();
    DeleteInstrument(partition, b);
    EXPECT_STREQ(GetDernierRapportErreur(), "DeleteInstrument:Instrument non alloue");
    DeleteInstrument(partition, 99);
    EXPECT_STREQ(GetDernierRapportErreur(), "DeleteInstrument:Mauvais index d'instrument");
    DisposePartition(partition);
}

TEST(Instruments, StaffInstrumentNamesAvoidClashes)
{
    PartitionHdl partition = PartitionSansInstrument();
    int16_t piano = AlloueInstrument(partition);
    SetNomInstrument(partition, piano, "piano");
    PorteeHdl portee = NouvellePortee(partition, kPorteeStandard);
    strcpy((*portee)->nom, "Piano");
    ASSERT_EQ(AttacheInstrumentPortee(portee), 1);
    EXPECT_EQ((*portee)->indexInstrument, 1);
    EXPECT_STREQ(GetNomInstrument(partition, 1), "Instr 2");
    EXPECT_EQ((*partition)->instruments[1].canalMidi, 1); // first free channel from 1

    PorteeHdl batterie = NouvellePortee(partition, kPorteeBatterie);
    ASSERT_EQ(AttacheInstrumentPortee(batterie), 1);
    const Instrument &kit = (*partition)->instruments[(*batterie)->indexInstrument];
    EXPECT_EQ(kit.numeroSon, kSonBatterieStandard);
    EXPECT_EQ(kit.batterie, 1);
    EXPECT_EQ(kit.canalMidi, 9);
    DisposePartition(partition);
}

TEST(Instruments, NamesAreBoundedAndConvertedFromMacRoman)
{
    PartitionHdl partition = PartitionSansInstrument();
    int16_t i = AlloueInstrument(partition);
    std::string longue(200, 'x');
    SetNomInstrument(partition, i, longue.c_str());
    EXPECT_EQ(strlen(GetNomInstrumentMacRoman(partition, i)), 79u);
    SetNomInstrument(partition, i, "Fl\x9E" "te"); // Mac Roman u-circumflex
    EXPECT_STREQ(GetNomInstrument(partition, i), "Fl\xC3\xBBte");
    EXPECT_STREQ(GetNomInstrument(partition, 5), "<unknown>");
    EXPECT_STREQ(GetNomInstrument(partition, -1), "<unknown>");
    DisposePartition(partition);
}

TEST(Instruments, EquivalenceIgnoresNameOutputAndChannel)
{
    PartitionHdl partition = PartitionSansInstrument();
    int16_t a = AlloueInstrument(partition);
    int16_t b = AlloueInstrument(partition);
    Instrument *ia = &(*partition)->instruments[a];
    Instrument *ib = &(*partition)->instruments[b];
    SetNomInstrument(partition, b, "other");
    ib->sortie = TELO_FOURCC('m', 'i', 'd', 'i');
    ib->canalMidi = 7;
    EXPECT_TRUE(InstrumentsEquivalents(ia, ib));
    EXPECT_EQ(ChercheInstrumentEquivalent(partition, ia, a), b);
    ib->pan = 10; // ignored while the pan is not set
    EXPECT_TRUE(InstrumentsEquivalents(ia, ib));
    ib->panFixe = 1;
    EXPECT_FALSE(InstrumentsEquivalents(ia, ib));
    DisposePartition(partition);
}

TEST(Instruments, VelocityLayersKeepTheirFixedEnds)
{
    Instrument *slot = (Instrument *)NewPtrMemClear(sizeof(Instrument), TELO_FOURCC('t', 'e', 's', 't'));
    for (int16_t c = 0; c < 4; c++)
        SetParamLayer(slot, c, (uint16_t)(10 + c), (uint16_t)(20 + c), (uint16_t)(30 + c), (uint16_t)(40 + c));
    const uint16_t attendu[4][4] = {{0, 20, 30, 40}, {11, 21, 31, 41}, {12, 22, 32, 42}, {13, 23, 127, 43}};
    for (int16_t c = 0; c < 4; c++) {
        uint16_t v[4];
        GetParamLayer(slot, c, &v[0], &v[1], &v[2], &v[3]);
        for (int k = 0; k < 4; k++)
            EXPECT_EQ(v[k], attendu[c][k]) << "layer " << c << " value " << k;
    }
    // Stored order: layer 0 end velocity first.
    EXPECT_EQ(slot->modele.couches[0], 30);
    EXPECT_EQ(slot->modele.couches[13], 43);

    RemetAZeroRapportsErreurs();
    uint16_t v[4] = {1, 2, 3, 4};
    EXPECT_EQ(GetParamLayer(slot, 4, &v[0], &v[1], &v[2], &v[3]), 1);
    EXPECT_STREQ(GetDernierRapportErreur(), "GetParamLayer bad layer number");
    EXPECT_EQ(v[0], 1);

    EXPECT_EQ(ParcourtLayersInstrument(slot), 0);
    slot->modele.nbZones = 3;
    slot->modele.zones[0].couche = 0;
    slot->modele.zones[1].couche = 2;
    slot->modele.zones[2].couche = 1;
    EXPECT_EQ(ParcourtLayersInstrument(slot), 3);
    DisposePtrMem((Ptr)slot);
}

TEST(Instruments, DuplicatedTableOwnsItsSamples)
{
    PartitionHdl partition = PartitionSansInstrument();
    int16_t i = AlloueInstrument(partition);
    Instrument *slot = &(*partition)->instruments[i];
    slot->modele.echantillons[0][3] = NewHandleMem(64, TELO_FOURCC('t', 'e', 's', 't'));
    slot->modele.echantillons[2][3] = NewHandleMem(64, TELO_FOURCC('t', 'e', 's', 't'));
    for (Boolean drapeau : {false, true}) {
        Instrument *copie = DupliqueTableInstruments(partition, drapeau);
        ASSERT_NE(copie, nullptr);
        EXPECT_NE(copie[i].modele.echantillons[0][3], nullptr);
        EXPECT_NE(copie[i].modele.echantillons[0][3], slot->modele.echantillons[0][3]);
        EXPECT_EQ(copie[i].modele.echantillons[2][3] != nullptr, (bool)drapeau);
        LibereInstruments(copie, (*partition)->nbInstruments);
        DisposePtrMem((Ptr)copie);
    }
    DisposePartition(partition);
}

}  // namespace sinstrum_test
