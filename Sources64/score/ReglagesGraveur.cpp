// Engraver settings: the preference record, the score's copy, the 42-byte
// block of native files and the keyword block of the preferences file.
#include "ReglagesGraveur.h"

#include "BREPOBJ.h"
#include "BreFieldCodecs.h"
#include "BreFiles.h"
#include "BreKeywordText.h"
#include "BreLectureBornee.h"
#include "PreferencesGenerales.h"

#include <stddef.h>
#include <string.h>

enum {
    kVersionBlocGraveur = 0x0780,   // first version whose scores carry the block
    kVersionUniteParoles = 0x0800,  // first version storing the lyrics unit
    kVersionUnitesCourtes = 0x0940, // first version storing the two shortest units
    kUniteParolesAncienne = 35,
    kZerosFinBloc = 9
};

// The application's record lives in the preferences.
EnteteGraveur *GetEnteteGraveurPreferences(void) { return &Prefs.enteteGraveur; }

// ---------------------------------------------------------------------------
// The binary block

// The 16-bit units in block order, after the active and scale bytes.
static int16_t EnteteGraveur::*const kUnitesBloc[] = {
    &EnteteGraveur::unitRonde,       &EnteteGraveur::unitBlanche,        &EnteteGraveur::unitNoire,
    &EnteteGraveur::unitCroche,      &EnteteGraveur::unitDoubleCroche,   &EnteteGraveur::unitHeader,
    &EnteteGraveur::unitAlteration,  &EnteteGraveur::unitAppogiature,    &EnteteGraveur::unitEmpennage,
    &EnteteGraveur::unitMesureMin,   &EnteteGraveur::unitMesureMax,      &EnteteGraveur::unitMesureVide,
    &EnteteGraveur::unitParoles,     &EnteteGraveur::unitTripleCroche,   &EnteteGraveur::unitQuadrupleCroche,
};

Boolean EcritEnteteGraveur(const EnteteGraveur *reglages)
{
    WriteCar(0);
    WriteCar(reglages->unitAdapterEchelle);
    for (int16_t EnteteGraveur::*unite : kUnitesBloc)
        WriteShort((uint16_t)(reglages->*unite));
    WriteCar(reglages->unitModeAmeliore);
    WriteZeros(kZerosFinBloc);
    return true;
}

Boolean LitEnteteGraveur(EnteteGraveur *reglages)
{
    reglages->engraveurActif = (uint8_t)LitU8();
    reglages->unitAdapterEchelle = (uint8_t)LitU8();
    for (int16_t EnteteGraveur::*unite : kUnitesBloc)
        reglages->*unite = (int16_t)LitI16();
    reglages->unitModeAmeliore = (uint8_t)LitU8();
    SauteOctets(kZerosFinBloc);
    // Files older than these versions wrote 0 where the unit did not exist.
    if (reglages->unitParoles == 0 && VersionLecture < kVersionUniteParoles)
        reglages->unitParoles = kUniteParolesAncienne;
    if (reglages->unitTripleCroche == 0 && VersionLecture < kVersionUnitesCourtes) {
        reglages->unitTripleCroche = reglages->unitDoubleCroche;
        reglages->unitQuadrupleCroche = reglages->unitDoubleCroche;
    }
    return true;
}

Boolean EcritEnteteGraveurPartition(PartitionHdl partition)
{
    return EcritEnteteGraveur(&(*partition)->enteteGraveur);
}

Boolean LitEnteteGraveurPartition(PartitionHdl partition)
{
    if (VersionLecture < kVersionBlocGraveur)
        return true;
    // Read aside: the bounded reader does not allocate, but the score's
    // record must not be half-filled from a block that ends early.
    EnteteGraveur lu = (*partition)->enteteGraveur;
    LitEnteteGraveur(&lu);
    if (DonneesEpuisees())
        return false;
    (*partition)->enteteGraveur = lu;
    return true;
}

void CopieReglagesGraveurPartition(PartitionHdl partition, Boolean keepActive)
{
    EnteteGraveur *cible = &(*partition)->enteteGraveur;
    *cible = *GetEnteteGraveurPreferences();
    if (!keepActive)
        cible->engraveurActif = 0;
}

void InitReglagesGraveurPartition(PartitionHdl partition)
{
    InitEnteteGraveur(&(*partition)->enteteGraveur);
}

// ---------------------------------------------------------------------------
// The keyword block of the preferences file

static const char kDebutBlocGraveur[] = "TAG_ENGRAVER_DEBUT";
static const char kFinBlocGraveur[] = "TAG_ENGRAVER_FIN";

// In the order the block is written.
static const CleChampCfg kClesGraveur[] = {
    {"ENGRAVEUR_ACTIF", offsetof(EnteteGraveur, engraveurActif), true},
    {"UNIT_RONDE", offsetof(EnteteGraveur, unitRonde), false},
    {"UNIT_BLANCHE", offsetof(EnteteGraveur, unitBlanche), false},
    {"UNIT_NOIRE", offsetof(EnteteGraveur, unitNoire), false},
    {"UNIT_CROCHE", offsetof(EnteteGraveur, unitCroche), false},
    {"UNIT_DOUBLE_CROCHE", offsetof(EnteteGraveur, unitDoubleCroche), false},
    {"UNIT_TRIPLE_CROCHE", offsetof(EnteteGraveur, unitTripleCroche), false},
    {"UNIT_QUADRUPLE_CROCHE", offsetof(EnteteGraveur, unitQuadrupleCroche), false},
    {"UNIT_HEADER", offsetof(EnteteGraveur, unitHeader), false},
    {"UNIT_ALTERATION", offsetof(EnteteGraveur, unitAlteration), false},
    {"UNIT_APPOGIATURE", offsetof(EnteteGraveur, unitAppogiature), false},
    {"UNIT_EMPENNAGE", offsetof(EnteteGraveur, unitEmpennage), false},
    {"UNIT_MESURE_MIN", offsetof(EnteteGraveur, unitMesureMin), false},
    {"UNIT_MESURE_MAX", offsetof(EnteteGraveur, unitMesureMax), false},
    {"UNIT_MESURE_VIDE", offsetof(EnteteGraveur, unitMesureVide), false},
    {"UNIT_ADAPTER_ECHELLE", offsetof(EnteteGraveur, unitAdapterEchelle), true},
    {"UNIT_MODE_AMELIORE", offsetof(EnteteGraveur, unitModeAmeliore), true},
    {"UNIT_PAROLES", offsetof(EnteteGraveur, unitParoles), false},
};

Boolean EcritReglagesGraveur(const EnteteGraveur *reglages)
{
    const uint8_t *base = (const uint8_t *)reglages;
    Boolean ok = WriteCfgBlockStart(kDebutBlocGraveur);
    for (const CleChampCfg &cle : kClesGraveur) {
        int16_t valeur;
        if (cle.octet)
            valeur = base[cle.position];
        else
            memcpy(&valeur, base + cle.position, sizeof valeur);
        ok = WriteCfgShort(cle.motCle, valeur) && ok;
    }
    return WriteCfgBlockEnd(kFinBlocGraveur) && ok;
}

Boolean LitCleReglagesGraveur(const char *motCle, void *reglages)
{
    ReadCfgChamp(motCle, reglages, kClesGraveur, sizeof kClesGraveur / sizeof kClesGraveur[0]);
    return true;
}
