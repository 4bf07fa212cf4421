// A logging output driver and the offline playback loop, for tests of the
// player and of the audio code built on it. The driver records every slot
// call with the block it came in; the loop starts a score as the audio
// exporters do and steps it block by block on the calling thread.
#pragma once

#include "BrePlayKit.h"

#include <cstdint>
#include <vector>

struct AppelDriver {
    int slot;              // 0..8
    int64_t bloc;          // 1-based block of the offline loop; 0 outside it
    PorteeHdl portee;      // null for a driver-wide call
    int32_t element;       // index in the staff's element list, -1 without one
    int32_t note;          // slot 1: note id; slot 2: note id (-1 every note)
    int32_t hauteur;       // slot 1 pitch override
    int32_t velocite;      // slot 1 velocity override
    int32_t ornement;      // slot 1
    int32_t valeur;        // slot 1: ms; slot 2: all flag; slot 5: ticks; slot 6: level
};

// Installs the logging driver in place of the digital and MIDI drivers, with
// room for `capacite` records reserved so that logging allocates nothing;
// the destructor restores the drivers.
struct DriverJournal {
    explicit DriverJournal(size_t capacite = 1 << 16);
    ~DriverJournal();
    const std::vector<AppelDriver> &Appels() const;
    // The calls of one slot, in order.
    std::vector<AppelDriver> Slot(int slot) const;
    void Vide();
    // Makes the next slot 0 calls fail.
    void FaitEchouerOuverture(bool echec);
    // Called after each record with its slot (null: none); lets a test look
    // at the player from inside a driver call.
    void SurAppel(void (*crochet)(int slot));
};

// The offline loop: DemarreLectureRendu, then per block AvanceHorlogeLecture
// and JoueTickPartition; the block number goes into the driver's records.
bool DemarreRenduHorsLigne(PartitionHdl partition, int16_t mode = kModeLectureJoue);
void AvanceBlocsHorsLigne(int64_t n);
int64_t GetBlocHorsLigne();
