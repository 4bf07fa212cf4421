// Sound numbers to MIDI program and bank or sound-base bank and index, and
// back; and what a slot of a given sound sends on MIDI before its first note.
#include "BreSonsInstrument.h"
#include "BREPOBJ.h"
#include "BrePlayKit.h"
#include "BreSortieMidi.h"
#include "ConfigAvanceeMidi.h"
#include "SINSTRUM.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

namespace bre_sons_instrument_test {

namespace {

// What GetBanqueMidiSon should give for one sound number. For 4021 the program is 40 and the
// digits 21 swap to 12, so the bank is 12 * 128 = 1536.
struct Decomposition {
    int32_t son;
    int16_t programme;
    uint8_t selection;
    uint16_t banque;
    int16_t index;
};

// Program = n / 100, MSB = the last two digits swapped; from 20000 bank =
// (n - 20000) / 125 and index the remainder, no bank value.
const Decomposition kCas[] = {
    {4021, 40, 1, 12 * 128, 0}, {0, 0, 1, 0, 0},         {20000, 0, 0, 0xFFFF, 0},
    {27999, 63, 0, 0xFFFF, 124}, {20125, 1, 0, 0xFFFF, 0}, {12799, 127, 1, 99 * 128, 0},
};

} // namespace

TEST(SonsInstrument, NumbersSplitIntoProgramBankAndIndex)
{
    for (const Decomposition &c : kCas) {
        int16_t p, b, i;
        uint8_t s;
        GetBanqueMidiSon(0, c.son, &p, &s, &b, &i);
        EXPECT_EQ(p, c.programme) << c.son;
        EXPECT_EQ(s, c.selection) << c.son;
        // The call gives the bank as a signed 16-bit value, so "no bank" arrives as -1 and equals
        // 0xFFFF only after the cast.
        EXPECT_EQ((uint16_t)b, c.banque) << c.son;
        EXPECT_EQ(i, c.index) << c.son;

        Instrument ins;
        memset(&ins, 0, sizeof ins);
        ins.numeroSon = c.son;
        CalculeBanqueMidiInstrument(&ins);
        EXPECT_EQ(ins.programmeMidi, (uint16_t)c.programme);
        EXPECT_EQ(ins.banque, c.banque);
        // A sound-base sound has its index in the drum key field: 27999 - 20000 = 7999 = 63 * 125
        // + 124, so program 63 and key 124.
        EXPECT_EQ(ins.cleBatterie, (uint16_t)c.index);
        // And back, by the flag that says where the sound comes from.
        ins.sonBase = c.son >= kPremierSonBase;
        // Wiped so that the number found below must come from the program, bank and key, not be
        // left over from c.son.
        ins.numeroSon = -1;
        CalculeNumeroSonInstrument(&ins);
        EXPECT_EQ(ins.numeroSon, c.son);
    }
    int16_t p, b, i;
    uint8_t s;
    GetSonEchantillon(0, 4021, &p, &s, &b, &i);
    EXPECT_EQ(p, 0);
    EXPECT_EQ(s, 1);
    EXPECT_EQ((uint16_t)b, 0xFFFF);
}

TEST(SonsInstrument, WhatANumberCannotHoldIsLost)
{
    EXPECT_EQ(NumeroSonMidi(40, 1536), 4021);
    // Only two decimal digits are left for the MSB: 123 keeps 23, swapped to 32, and 5 * 100 + 32
    // = 532.
    EXPECT_EQ(NumeroSonMidi(5, 123 * 128), 532) << "MSB 123 comes back as 23";
    EXPECT_EQ(NumeroSonBase(64, 36), 20036) << "bank 64 keeps only the index";
    // 20000 + 1 * 125 + 124; an index above 124 would run into the numbers of the next bank.
    EXPECT_EQ(NumeroSonBase(1, 200), 20249) << "index limited to 124";
    Instrument ins;
    memset(&ins, 0, sizeof ins);
    ins.sonBase = 1;
    // Past 63, the last bank below 28000, so the bank is dropped here too and only key 12 counts.
    ins.programmeMidi = 70;
    ins.cleBatterie = 12;
    CalculeNumeroSonInstrument(&ins);
    EXPECT_EQ(ins.numeroSon, 20012);
}

TEST(SonsInstrument, AMidiDrumSlotKeepsItsKey)
{
    Instrument ins;
    memset(&ins, 0, sizeof ins);
    ins.batterie = 1;
    ins.cleBatterie = 38;
    // Sound 0 has index 0, which would replace key 38 if the slot were not marked as drums.
    ins.numeroSon = 0;
    CalculeBanqueMidiInstrument(&ins);
    EXPECT_EQ(ins.cleBatterie, 38);
}

namespace {
std::vector<std::vector<uint8_t>> *gOctets;
// Writes through gOctets, so the vector must be in place for as long as this callback is
// installed.
void Note(void *, int32_t, int32_t n, const uint8_t *o) { gOctets->push_back(std::vector<uint8_t>(o, o + n)); }
} // namespace

TEST(SonsInstrument, ASoundNumberSendsItsBankThenItsProgram)
{
    std::vector<std::vector<uint8_t>> octets;
    gOctets = &octets;
    FixeSortieOctetsMidi(Note, nullptr, nullptr);
    InitConfigAvanceeMidi();
    Instrument ins;
    memset(&ins, 0, sizeof ins);
    InitInstrument(&ins);
    ins.sortie = kSortieMidi;
    ins.port = 0;
    ins.canalMidi = 0;
    ins.volumeFixe = 0;
    ins.echelleVelocite = 127;
    ins.numeroSon = 4021;
    std::unique_ptr<LecteurPortee> lecteur(new LecteurPortee());
    lecteur->instrument = &ins;
    const DriverSortie *d = GetDriverSortieMidi();
    d->LibereSortie(nullptr, lecteur.get());
    ASSERT_TRUE(d->OuvreInstrument(nullptr, lecteur.get(), nullptr, 0, nullptr));
    EltPortee e;
    InitElement(&e, 60, 40320);
    d->JoueNote(nullptr, lecteur.get(), &e, 0, -1, -1, 0, 500);
    // Controllers 0 and 32 carry the bank's two halves, 1536 / 128 = 12 and 0, and 0xC0 the
    // program, 0x28 = 40. The low nibble 0 is canalMidi.
    const std::vector<std::vector<uint8_t>> attendu = {{0xB0, 0x00, 0x0C}, {0xB0, 0x20, 0x00}, {0xC0, 0x28}};
    // Looks for the three messages in a row and in this order; others may come before or after
    // them, but not between.
    auto debut = std::search(octets.begin(), octets.end(), attendu.begin(), attendu.end());
    EXPECT_NE(debut, octets.end()) << "bank MSB 12, LSB 0, program 40";
    // The callback is removed before gOctets is cleared, since it uses the pointer unchecked.
    FixeSortieOctetsMidi(nullptr, nullptr, nullptr);
    gOctets = nullptr;
}

}  // namespace bre_sons_instrument_test
