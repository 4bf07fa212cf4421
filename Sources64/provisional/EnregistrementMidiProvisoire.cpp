// Weak stand-ins for MIDI recording's neighbours: the window and the
// sequencer do nothing, the palette's mode is 0, and the import keeps what
// it was given and reports success.
#include "EnregistrementMidiProvisoire.h"

#include <cstdio>

#define PROVISOIRE __attribute__((weak))

namespace {
ImportEnregistrementMidi sImport = {0, "", "", 0};
} // namespace

PROVISOIRE void LibereEnregistrementPartition(void) {}
PROVISOIRE void RafraichitFenetreEnregistrement(void) {}
PROVISOIRE Boolean OuvreSequenceurEnregistrement(int16_t) { return false; }
PROVISOIRE void FermeSequenceurEnregistrement(void) {}
PROVISOIRE void EchoEntreeMidiPortee(PorteeHdl) {}
PROVISOIRE int16_t GetModeEnregistrementPalette(void) { return 0; }

PROVISOIRE Boolean ImporteEnregistrementMidi(SDoc *, const char *chemin, int32_t nbEvenements)
{
    sImport.nbAppels++;
    sImport.chemin = chemin ? chemin : "";
    sImport.nbEvenements = nbEvenements;
    sImport.octets.clear();
    if (FILE *f = chemin ? fopen(chemin, "rb") : nullptr) {
        char tampon[4096];
        size_t n;
        while ((n = fread(tampon, 1, sizeof tampon, f)) > 0)
            sImport.octets.append(tampon, n);
        fclose(f);
    }
    return true;
}

PROVISOIRE const ImportEnregistrementMidi &GetDernierImportEnregistrement(void) { return sImport; }
