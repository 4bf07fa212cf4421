// The output driver table, its installers and the packed sample rate. The
// digital installer opens the digital output and installs the sound-base
// driver, the MIDI installer the instrument's sequencer port (or the
// substitution table a test or tool gave). Main thread only.
#include "BreDriverSortie.h"
#include "AlsaSeqMidi.h"
#include "BreDriverNum.h"
#include "BreSortieMidi.h"
#include "BreEtatTransport.h"
#include "BreSonsInstrument.h"
#include "BreFormatsNum.h"
#include "BrePlayKit.h"
#include "BreSortieNum.h"
#include "ConfigNumerique.h"
#include "SINSTRUM.h"
#include "ServicesLecture.h"

// Rates from here on do not fit 16.16 and are stored with the top nibble set.
static const uint32_t kLimitePackFixe = 61440;
static const uint32_t kMarquePackEntier = 0xF0000000u;

static const DriverSortie *gSubstitution;

static Boolean OuvreNul(PorteeHdl, LecteurPortee *, EltPortee *, int32_t, Portee *) { return true; }
static void JoueNoteNul(PorteeHdl, LecteurPortee *, EltPortee *, uint16_t, int8_t, int8_t, uint8_t, int32_t) {}
static void ArreteNoteNul(PorteeHdl, LecteurPortee *, EltPortee *, int16_t, uint8_t) {}
static Boolean TickNul(PorteeHdl, LecteurPortee *) { return true; }
static Boolean LibereNul(PorteeHdl, LecteurPortee *) { return true; }
static void AjouteMenuNul(LecteurPortee *, Handle) {}
static void ChoixMenuNul(LecteurPortee *, int16_t) {}

static const DriverSortie kDriverNul = {
    OuvreNul, JoueNoteNul, ArreteNoteNul, TickNul, LibereNul, nullptr, nullptr, AjouteMenuNul, ChoixMenuNul,
};

void FixeDriverSubstitution(const DriverSortie *table) { gSubstitution = table; }

static Boolean InstalleTable(LecteurPortee *lecteur, const DriverSortie *table)
{
    if (!lecteur)
        return false;
    lecteur->driver = *table;
    return true;
}

Boolean InstalleDriverNumerique(LecteurPortee *lecteur)
{
    if (!lecteur)
        return false;
    if (gSubstitution)
        return InstalleTable(lecteur, gSubstitution);
    FixeInstrumentApercu(lecteur->instrument);
    if (!OuvreSortieNumerique(gLecteur.partition, &gConfigNumerique)) {
        LibereTableAccord();
        return false;
    }
    return InstalleTable(lecteur, GetDriverNumerique());
}

Boolean InstalleDriverMidi(LecteurPortee *lecteur)
{
    if (!lecteur)
        return false;
    if (gSubstitution)
        return InstalleTable(lecteur, gSubstitution);
    const Instrument *ins = lecteur->instrument;
    const OSType sortie = ins ? ins->sortie : 0;
    const int32_t port = ins ? ins->port : -1;
    // Rendering to a file keeps whatever byte output the renderer set.
    if (GetEtatTransport() != 2 && !GetModeRendu()) {
        InstalleSortieMidiSeq();
        if (sortie == kSortieMidi && port >= 0 && port <= 2)
            OuvrePortSortieMidi(port);
    }
    EnvoieMessageInitPort(sortie == kSortieMidi ? port : -1);
    return InstalleTable(lecteur, GetDriverSortieMidi());
}

Boolean InstalleDriverNul(LecteurPortee *lecteur) { return InstalleTable(lecteur, &kDriverNul); }

int32_t GetPortMidiInstrument(OSType sortie, int32_t port) { return sortie == kSortieMidi ? port : -1; }

uint32_t PackSampleRate(uint32_t frequence)
{
    if (frequence < kLimitePackFixe)
        return frequence << 16;
    return frequence | kMarquePackEntier;
}

uint32_t UnpackSampleRate(uint32_t mot)
{
    if (mot <= kMarquePackEntier)
        return mot >> 16;
    return mot & ~kMarquePackEntier;
}
