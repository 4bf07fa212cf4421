// The logging driver and the offline loop; see the header.
#include "DriverJournal.h"
#include "BreDriverSortie.h"
#include "BreHorloge.h"
#include "BREPOBJ.h"
#include "Portees.h"

// Turns the player's calls to its output driver into rows of a list, and steps playback block by
// block on the calling thread. The driver functions receive no journal object, so the list, block
// number, failure flag and hook are shared by the whole file, and two journals alive at once would
// overwrite each other's state.
static std::vector<AppelDriver> gAppels;
static int64_t gBloc;
static bool gEchecOuverture;
static void (*gCrochet)(int slot);

static int32_t IndexElement(PorteeHdl portee, const EltPortee *element)
{
    if (!portee || !element || !(*portee)->elements)
        return -1;
    // The element must lie in this staff's own list, since the index is a pointer difference from
    // its start.
    return (int32_t)(element - (const EltPortee *)*(*portee)->elements);
}

static void Note(int slot, PorteeHdl portee, const EltPortee *element, int32_t note, int32_t hauteur,
                 int32_t velocite, int32_t ornement, int32_t valeur)
{
    // Stored before the hook runs, so the hook finds the current call as the last record.
    gAppels.push_back({slot, gBloc, portee, IndexElement(portee, element), note, hauteur, velocite, ornement, valeur});
    if (gCrochet)
        gCrochet(slot);
}

static Boolean Ouvre(PorteeHdl portee, LecteurPortee *, EltPortee *, int32_t, Portee *)
{
    Note(0, portee, nullptr, 0, 0, 0, 0, 0);
    return !gEchecOuverture;
}

static void Joue(PorteeHdl portee, LecteurPortee *, EltPortee *element, uint16_t note, int8_t hauteur,
                 int8_t velocite, uint8_t ornement, int32_t ms)
{
    Note(1, portee, element, note, hauteur, velocite, ornement, ms);
}

static void Arrete(PorteeHdl portee, LecteurPortee *, EltPortee *element, int16_t note, uint8_t tout)
{
    Note(2, portee, element, note, 0, 0, 0, tout);
}

static Boolean Tick(PorteeHdl portee, LecteurPortee *)
{
    Note(3, portee, nullptr, 0, 0, 0, 0, 0);
    return true;
}

static Boolean Libere(PorteeHdl portee, LecteurPortee *)
{
    Note(4, portee, nullptr, 0, 0, 0, 0, 0);
    return true;
}

static void Horloge(PorteeHdl portee, LecteurPortee *, int32_t ticks) { Note(5, portee, nullptr, 0, 0, 0, 0, ticks); }
static void Pedale(PorteeHdl portee, LecteurPortee *, int16_t niveau) { Note(6, portee, nullptr, 0, 0, 0, 0, niveau); }

// Position gives the slot number, from Ouvre at 0 to Pedale at 6; slots 7 and 8 stay null and
// leave no record.
static const DriverSortie kDriverJournal = {Ouvre, Joue, Arrete, Tick, Libere, Horloge, Pedale, nullptr, nullptr};

DriverJournal::DriverJournal(size_t capacite)
{
    gAppels.clear();
    gAppels.reserve(capacite);
    gBloc = 0;
    gEchecOuverture = false;
    gCrochet = nullptr;
    FixeDriverSubstitution(&kDriverJournal);
}

DriverJournal::~DriverJournal()
{
    // Uninstalled before the list is released.
    FixeDriverSubstitution(nullptr);
    gCrochet = nullptr;
    gAppels.clear();
    gAppels.shrink_to_fit();
}

const std::vector<AppelDriver> &DriverJournal::Appels() const { return gAppels; }

std::vector<AppelDriver> DriverJournal::Slot(int slot) const
{
    std::vector<AppelDriver> r;
    for (const AppelDriver &a : gAppels)
        if (a.slot == slot)
            r.push_back(a);
    return r;
}

// Keeps the reserved room and the block number.
void DriverJournal::Vide() { gAppels.clear(); }
void DriverJournal::FaitEchouerOuverture(bool echec) { gEchecOuverture = echec; }
void DriverJournal::SurAppel(void (*crochet)(int slot)) { gCrochet = crochet; }

bool DemarreRenduHorsLigne(PartitionHdl partition, int16_t mode)
{
    // Reset before the start, so calls made while starting carry block 0.
    gBloc = 0;
    return DemarreLectureRendu(partition, mode);
}

void AvanceBlocsHorsLigne(int64_t n)
{
    for (int64_t k = 0; k < n; k++) {
        // Counted first: after a start, 3 blocks are numbered 1 to 3, and a further call continues
        // at 4.
        gBloc++;
        AvanceHorlogeLecture();
        JoueTickPartition();
    }
}

int64_t GetBlocHorsLigne() { return gBloc; }
