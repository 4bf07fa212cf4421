// The output driver table: the packed sample rate, the choice of driver per
// staff, the release of shared instruments and the silencing calls.
#include "LectureTestSupport.h"
#include "SINSTRUM.h"

#include <gtest/gtest.h>

namespace bre_driver_sortie_test {

// Checks the driver layer through a small score built by DocumentLecture, whose journal records
// driver calls by slot number. InstalleInstrumentPortee ties a staff to an instrument slot and
// raises that slot's use count, and LibereCouchesSon undoes it. The tests therefore follow the
// count, the staff's instrument pointer and the journal together. Slot 4 of the journal holds
// releases and slot 2 holds stops.
TEST(DriverSortie, PackedSampleRates)
{
    struct Cas {
        uint32_t frequence, mot;
    };
    // Below 61440 Hz: rate << 16; from 61440 on: rate | 0xF0000000.
    const Cas cas[] = {{44100, 0xAC440000u}, {61439, 0xEFFF0000u}, {61440, 0xF000F000u}, {96000, 0xF0017700u},
                       {8000, 0x1F400000u}};
    for (const Cas &c : cas) {
        EXPECT_EQ(PackSampleRate(c.frequence), c.mot) << c.frequence;
        EXPECT_EQ(UnpackSampleRate(c.mot), c.frequence) << std::hex << c.mot;
    }
    // The threshold is where the two forms would collide: 61439 is 0xEFFF, the last rate whose
    // shifted form keeps the top four bits from being all ones, while 61440 << 16 is 0xF0000000
    // itself. That word still reads as 61440, but a single low bit set makes it the marked form,
    // whose rate is the bits below the mark, here 1.
    EXPECT_EQ(UnpackSampleRate(0xF0000000u), 61440u);
    EXPECT_EQ(UnpackSampleRate(0xF0000001u), 1u);
}

TEST(DriverSortie, MidiPortOnlyForMidiOutputs)
{
    EXPECT_EQ(GetPortMidiInstrument(TELO_FOURCC('m', 'i', 'd', 'i'), 2), 2);
    // The port number given is ignored for any other kind of output; -1 means no port, since 0
    // could be a port number.
    EXPECT_EQ(GetPortMidiInstrument(TELO_FOURCC('o', 'b', 's', 'n'), 2), -1);
    EXPECT_EQ(GetPortMidiInstrument(0, 0), -1);
}

TEST(DriverSortie, SharedInstrumentIsReleasedOnceByItsLastStaff)
{
    DocumentLecture d(1, 2);
    ASSERT_TRUE(InstalleInstrumentPortee(d.partition, d.Portee(0)));
    ASSERT_TRUE(InstalleInstrumentPortee(d.partition, d.Portee(1)));
    // Both new staves name slot 0, so two installs count two uses of one instrument.
    EXPECT_EQ((*d.partition)->instruments[0].utilisations, 2u);
    LibereCouchesSon(d.partition, d.Portee(0));
    // One use remains, so the driver must not be told to release what the other staff still plays.
    EXPECT_TRUE(d.journal.Slot(4).empty());
    EXPECT_NE((*d.Portee(1))->lecteur.instrument, nullptr);
    LibereCouchesSon(d.partition, d.Portee(1));
    const std::vector<AppelDriver> libere = d.journal.Slot(4);
    ASSERT_EQ(libere.size(), 1u);
    // The release call names the staff that let go last, not the one that installed first.
    EXPECT_EQ(libere[0].portee, d.Portee(1));
    EXPECT_EQ((*d.Portee(1))->lecteur.instrument, nullptr);
    LibereCouchesSon(d.partition, d.Portee(1));
    EXPECT_EQ(d.journal.Slot(4).size(), 1u) << "nothing left to release";
}

// Reloading the sound layers after the assignment changed: a slot shared
// by two staves is released once, and each staff then plays the slot it
// names now, counted once per staff however often it is reloaded.
TEST(DriverSortie, ReloadedStavesPlayTheSlotsTheyNameNow)
{
    DocumentLecture d(1, 2);
    ASSERT_TRUE(InstalleInstrumentPortee(d.partition, d.Portee(0)));
    ASSERT_TRUE(InstalleInstrumentPortee(d.partition, d.Portee(1)));
    const int16_t autre = CreeInstrument(d.partition, 0, "cello", kSortieZels);
    ASSERT_GT(autre, 0);
    (*d.Portee(1))->indexInstrument = autre;

    // Staff 1 still holds slot 0 while its index already names the new slot, so the release has to
    // follow the held instrument and not the index.
    RechargeCouchesSon(d.partition);
    EXPECT_EQ(d.journal.Slot(4).size(), 1u) << "the shared slot is released once";
    // A second reload with nothing changed must leave the counts at 1, not add to them.
    RechargeCouchesSon(d.partition);
    const Instrument *slots = (*d.partition)->instruments;
    EXPECT_EQ((*d.Portee(0))->lecteur.instrument, &slots[0]);
    EXPECT_EQ((*d.Portee(1))->lecteur.instrument, &slots[autre]);
    EXPECT_EQ(slots[0].utilisations, 1u);
    EXPECT_EQ(slots[autre].utilisations, 1u);
    LibereCouchesSon(d.partition, d.Portee(0));
    LibereCouchesSon(d.partition, d.Portee(1));
}

TEST(DriverSortie, TempoStaffGetsTheSilentDriverAndPlaysNothing)
{
    DocumentLecture d(1, 1);
    PorteeHdl tempo = NouvellePortee(d.partition, kPorteeAccords);
    ASSERT_NE(tempo, nullptr);
    AjouteNotes(tempo, {{60, 40320, 0}});
    ASSERT_TRUE(InstalleInstrumentPortee(d.partition, tempo));
    const DriverSortie &driver = (*tempo)->lecteur.driver;
    // Installing succeeds without an instrument here, so success does not imply a non-null
    // pointer.
    EXPECT_EQ((*tempo)->lecteur.instrument, nullptr);
    // These entries stay null in the silent driver, so a caller has to test them before calling.
    EXPECT_EQ(driver.PedaleSortie, nullptr);
    EXPECT_EQ(driver.HorlogeSortie, nullptr);
    ASSERT_NE(driver.OuvreInstrument, nullptr);
    EXPECT_TRUE(driver.OuvreInstrument(tempo, &(*tempo)->lecteur, nullptr, 0, *tempo));
    ASSERT_TRUE(DemarreRenduHorsLigne(d.partition));
    AvanceBlocsHorsLigne(5);
    for (const AppelDriver &a : d.journal.Appels())
        EXPECT_NE(a.portee, tempo) << "slot " << a.slot;
}

TEST(DriverSortie, UnknownOutputKindGetsNoDriver)
{
    DocumentLecture d(1, 1);
    Instrument &slot = (*d.partition)->instruments[0];
    slot.sortie = TELO_FOURCC('q', 'u', 'i', 'c');
    // Cleared first so that the single report counted below comes from the refused install.
    RemetAZeroRapportsErreurs();
    EXPECT_FALSE(InstalleInstrumentPortee(d.partition, d.Portee(0)));
    // A refused install leaves no use behind, which is why the same slot reaches exactly 1 once
    // its kind is valid.
    EXPECT_EQ(slot.utilisations, 0u);
    EXPECT_EQ(GetNbRapportsErreurs(), 1);
    slot.sortie = TELO_FOURCC('m', 'i', 'd', 'i');
    slot.port = 1;
    EXPECT_TRUE(InstalleInstrumentPortee(d.partition, d.Portee(0)));
    EXPECT_EQ(slot.utilisations, 1u);
    LibereCouchesSon(d.partition, d.Portee(0));
}

TEST(DriverSortie, SilencingAStaffStopsTheDriverThenEachStartedNote)
{
    DocumentLecture d(1, 1);
    ASSERT_TRUE(InstalleInstrumentPortee(d.partition, d.Portee(0)));
    ArreteNotesPortee(d.Portee(0));
    std::vector<AppelDriver> arrets = d.journal.Slot(2);
    ASSERT_EQ(arrets.size(), 1u) << "nothing sounds, yet the driver-wide stop is sent";
    // A null staff with element and note at -1 marks the stop as aimed at no particular note.
    EXPECT_EQ(arrets[0].portee, nullptr);
    EXPECT_EQ(arrets[0].element, -1);
    EXPECT_EQ(arrets[0].note, -1);
    EXPECT_EQ(arrets[0].valeur, 1);
    LibereCouchesSon(d.partition, d.Portee(0));
}

}  // namespace bre_driver_sortie_test
