// Advanced MIDI output settings and "DuzorIvad.cfg"; see the header. The
// reader's current entry survives from one read to the next, so keys that
// come before a file's first "NumMidi" fill the entry last named.
#include "ConfigAvanceeMidi.h"
#include "BreFiles.h"
#include "BreKeywordText.h"
#include "ConfigMateriel.h"
#include "Memory.h"
#include "MidiMap.h"

#include <cstring>

// Keeps the table of advanced MIDI output settings in step with its preferences file. Loading
// resets the flags, lets LitCle fill the entries named by the file, then replaces each entry's
// loaded map. Saving writes all the entries as one block through SauveFichierCfgPrefs. Reader and
// writer share the key names and the order of values, so a change to one needs the same change in
// the other.
static const char kNomFichier[] = "DuzorIvad.cfg";
static const char kDebutBloc[] = "DebutCfgAvanceeMidi";
static const char kFinBloc[] = "FinCfgAvanceeMidi";

ConfigAvanceeMidi gConfigsAvanceesMidi[kNbConfigsAvanceesMidi];
static int16_t sEntreeCourante;

// Resets the flags only: the map's kind, file name and handle stay, so an entry whose file has no
// "midiMapFile" key keeps the name it had.
void InitConfigAvanceeMidi(void)
{
    for (ConfigAvanceeMidi &c : gConfigsAvanceesMidi) {
        c.sync_mtc = 0;
        memset(c.programChangeOk, 1, sizeof c.programChangeOk);
        memset(c.bankChangeOk, 1, sizeof c.bankChangeOk);
        memset(c.pitchBendChangeOk, 1, sizeof c.pitchBendChangeOk);
        memset(c.GMChangeOk, 1, sizeof c.GMChangeOk);
    }
}

static ConfigAvanceeMidi *EntreeCourante(void)
{
    // The cast turns a negative number into a large one, so one comparison rejects both ends: -1
    // becomes 65535, which is not below 12.
    return (uint16_t)sEntreeCourante < kNbConfigsAvanceesMidi ? &gConfigsAvanceesMidi[sEntreeCourante] : nullptr;
}

// Reads all 16 values even when drapeaux is null, so an entry out of range does not leave its
// numbers to be taken for the next key.
static void LitDrapeaux(uint8_t *drapeaux)
{
    for (int i = 0; i < 16; i++) {
        const int16_t v = ReadCfgShort();
        if (drapeaux)
            drapeaux[i] = v != 0;
    }
}

static Boolean LitCle(const char *mot)
{
    ConfigAvanceeMidi *c = nullptr;
    if (!strcmp(mot, "NumMidi")) {
        sEntreeCourante = ReadCfgShort();
        return true;
    }
    c = EntreeCourante();
    if (!strcmp(mot, "programChangeOk"))
        LitDrapeaux(c ? c->programChangeOk : nullptr);
    else if (!strcmp(mot, "bankChangeOk"))
        LitDrapeaux(c ? c->bankChangeOk : nullptr);
    else if (!strcmp(mot, "pitchBendChangeOk"))
        LitDrapeaux(c ? c->pitchBendChangeOk : nullptr);
    else if (!strcmp(mot, "GMChangeOk"))
        LitDrapeaux(c ? c->GMChangeOk : nullptr);
    else if (!strcmp(mot, "sync_mtc")) {
        const int16_t v = ReadCfgShort();
        if (c)
            c->sync_mtc = v != 0;
    } else if (!strcmp(mot, "midiMapFile")) {
        // Both values are read before c is tested, for the same reason as in LitDrapeaux.
        const int16_t genre = ReadCfgShort();
        char nom[kLongueurFichierMapMidi];
        ReadCfgString(nom, sizeof nom);
        if (c) {
            c->genreMap = (uint8_t)genre;
            memcpy(c->fichierMap, nom, sizeof nom);
        }
    }
    return true;
}

void ChargeConfigAvanceeMidi(void)
{
    InitConfigAvanceeMidi();
    FILE *f = OuvreFichierPrefs(kNomFichier, "r");
    if (f) {
        FILE *precedent = SetCfgFile(f);
        while (FindCfgKeyword(kDebutBloc, nullptr))
            FindCfgKeyword(kFinBloc, LitCle);
        CloseCfgFile();
        SetCfgFile(precedent);
    }
    // Runs even when the file could not be opened. The old map is released before its handle is
    // overwritten; an empty file name leaves the entry without a map.
    for (ConfigAvanceeMidi &c : gConfigsAvanceesMidi) {
        LibereMidiMap(c.map);
        c.map = c.fichierMap[0] ? ChargeMidiMap(c.fichierMap, c.genreMap) : nullptr;
    }
}

static Boolean EcritDrapeaux(const char *cle, const uint8_t *drapeaux)
{
    Boolean ok = WriteCfgShort(cle, drapeaux[0]);
    for (int i = 1; i < 16; i++)
        ok = WriteCfgShortValue(drapeaux[i]) && ok;
    return ok;
}

static Boolean EcritBlocsAvances(void)
{
    Boolean ok = WriteCfgLine(kDebutBloc);
    for (int16_t i = 0; i < kNbConfigsAvanceesMidi; i++) {
        const ConfigAvanceeMidi &c = gConfigsAvanceesMidi[i];
        // Here and below the write stands before "&& ok", so a failure is remembered without
        // skipping the lines that follow.
        ok = WriteCfgShort("NumMidi", i) && ok;
        ok = EcritDrapeaux("programChangeOk", c.programChangeOk) && ok;
        ok = EcritDrapeaux("bankChangeOk", c.bankChangeOk) && ok;
        ok = EcritDrapeaux("pitchBendChangeOk", c.pitchBendChangeOk) && ok;
        ok = EcritDrapeaux("GMChangeOk", c.GMChangeOk) && ok;
        ok = WriteCfgShort("sync_mtc", c.sync_mtc) && ok;
        // One byte longer than the field, so a name that fills all 64 bytes still ends with a
        // zero.
        char nom[kLongueurFichierMapMidi + 1];
        memcpy(nom, c.fichierMap, kLongueurFichierMapMidi);
        nom[kLongueurFichierMapMidi] = 0;
        ok = WriteCfgShort("midiMapFile", c.genreMap) && WriteCfgQuotedValue(nom) && ok;
    }
    return WriteCfgLine(kFinBloc) && WriteCfgLine("") && ok;
}

Boolean SauveConfigAvanceeMidi(void) { return SauveFichierCfgPrefs(kNomFichier, nullptr, 0, EcritBlocsAvances); }

void LitConfigurationDuzorIvad(void) { ChargeConfigAvanceeMidi(); }
