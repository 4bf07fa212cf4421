// The digital output settings record and "Digit.cfg". The file is read with
// the keyword text reader; every field read is checked, and a field out of
// its range keeps its default, since the output divides by the buffer
// fields and sizes the voice pool from NbVoix. Main thread only.
#include "ConfigNumerique.h"

#include "BreChantLecture.h"
#include "ConfigMateriel.h"
#include "BreDriverSortie.h"
#include "BreFiles.h"
#include "BreFormatsNum.h"
#include "BreKeywordText.h"
#include "BrePlayKit.h"
#include "BreSortieNum.h"
#include "ServicesLecture.h"

#include <cstdio>
#include <cstring>

// Static storage starts it at zero, so the buffer fields the output divides by are 0 until
// ChargeConfigNumerique has put the defaults in.
ConfigNumerique gConfigNumerique;

static const char kNomFichierConfig[] = "Digit.cfg";
static const char kDebutBloc[] = "DebugCfgDigit";
static const char kFinBloc[] = "FinCfgDigit";
// Any rate the file cannot name is written as this and reads back as 11025.
static const int32_t kFrequenceAutre = 11127;

// The position in this table is the index that GetIndexMasqueHautParleurs and
// GetMasqueHautParleurs exchange, so reordering entries changes what a given index means.
static const uint32_t kMasquesHautParleurs[kNbMasquesHautParleurs] = {
    4, 3, 11, 7, 15, 267, 51, 59, 271, 55, 63, 1551, 311, 319, 1807, 1591, 1599,
};
// Indexed by channels - 1, like the Stereo field: entry i has i + 1 bits set, so 51 (110011 in
// binary) at index 3 stands for four channels.
static const uint32_t kMasquesDefaut[9] = {4, 3, 11, 51, 59, 63, 319, 1599, 1855};

// Buffer presets: periods and whole length in ms.
static const int16_t kPresetsTampons[kNbPresetsTampons][2] = {{4, 1500}, {3, 800}, {2, 400}};

static uint8_t sModeRendu;

void InitConfigNumerique(ConfigNumerique *c)
{
    // Clears the derived fields as well, which have no default of their own.
    memset(c, 0, sizeof *c);
    c->SampleRate = PackSampleRate(44100);
    c->NbBits = 16;
    c->Stereo = 1;
    // Two bits set, which agrees with Stereo = 1; the two must match because Stereo is recounted
    // from the mask.
    c->SpeakerMask = 3;
    c->NbVoix = 64;
    c->Qualite = 1;
    c->FX = 1;
    c->MasterTune = 4400;
    c->BoucleSample = 0;
    c->DeltaTime = 0;
    c->NbTampons = 2;
    c->TailleTampons = 1000;
    c->OverflowVoix = 1;
}

static const ConfigNumerique *Config(const ConfigNumerique *c) { return c ? c : &gConfigNumerique; }

void CompteCanauxMasque(ConfigNumerique *c)
{
    int32_t n = 0;
    // Each pass clears the lowest set bit, so the loop runs once per speaker: 11 becomes 10, 8,
    // then 0, giving n = 3 and Stereo = 2. An empty mask gives Stereo = 0, the same as one
    // speaker.
    for (uint32_t m = c->SpeakerMask; m; m &= m - 1)
        n++;
    c->Stereo = (uint8_t)(n > 0 ? n - 1 : 0);
}

int32_t GetNbCanauxSortie(const ConfigNumerique *c)
{
    const int32_t n = Config(c)->Stereo + 1;
    // More than two speakers still count as two channels here: Stereo = 5 makes 6, returned as 2.
    return n < 2 ? n : 2;
}

int32_t GetCodeCanauxSortie(const ConfigNumerique *c) { return GetNbCanauxSortie(c) == 1 ? 4 : 3; }

int32_t GetNbBitsSortie(const ConfigNumerique *c)
{
    const int32_t n = Config(c)->NbBits;
    return n < 16 ? n : 16;
}

uint32_t GetSampleRateSortie(const ConfigNumerique *c)
{
    const uint32_t f = Config(c)->SampleRate;
    // The comparison needs the rate in hertz, but the result stays packed. 48000 and 96000 both
    // come back as 44100, while lower rates pass unchanged.
    return UnpackSampleRate(f) > 44100 ? PackSampleRate(44100) : f;
}

uint32_t GetMasqueDefautCanaux(int16_t canal) { return canal >= 0 && canal < 9 ? kMasquesDefaut[canal] : 0; }

int16_t GetIndexMasqueHautParleurs(uint32_t masque)
{
    int16_t i = 0;
    while (i < kNbMasquesHautParleurs && kMasquesHautParleurs[i] != masque)
        i++;
    // A mask that is not in the table gives kNbMasquesHautParleurs, one past the last entry, which
    // GetMasqueHautParleurs turns into 0.
    return i;
}

uint32_t GetMasqueHautParleurs(int16_t index)
{
    return index >= 0 && index < kNbMasquesHautParleurs ? kMasquesHautParleurs[index] : 0;
}

int16_t GetItemFrequence(uint32_t frequence)
{
    switch (UnpackSampleRate(frequence)) {
    case 11025: return 1;
    case 22050: return 2;
    case 48000: return 4;
    case 96000: return 5;
    default: return 3;
    }
}

Boolean GetModeRendu(void) { return sModeRendu != 0; }

Boolean SetModeRendu(Boolean rendu)
{
    const Boolean avant = sModeRendu != 0;
    sModeRendu = rendu ? 1 : 0;
    // The former state lets a caller put it back when its own rendering ends, even if the calls
    // are nested.
    return avant;
}

// ---- Digit.cfg ----

static uint32_t FrequenceLue(int32_t r)
{
    // Ranges rather than exact values, so that the substitute written for other rates is
    // understood: 11127 falls below 20001 and gives 11025. 44100 lies between 44001 and 47000 and
    // keeps its value; 95999 still gives 48000.
    if (r < 20001)
        return PackSampleRate(11025);
    if (r < 44001)
        return PackSampleRate(22050);
    if (r < 47001)
        return PackSampleRate(44100);
    if (r < 96000)
        return PackSampleRate(48000);
    return PackSampleRate(96000);
}

static int32_t FrequenceEcrite(uint32_t frequence)
{
    const uint32_t hz = UnpackSampleRate(frequence);
    // 11025 is not in this list, so it too is written as 11127 and comes back as 11025 through
    // FrequenceLue.
    return hz == 96000 || hz == 48000 || hz == 44100 || hz == 22050 ? (int32_t)hz : kFrequenceAutre;
}

// Fields read from the file; `defauts` counts those that fell back.
struct LectureConfig {
    ConfigNumerique *config;
    int32_t defauts;
};

// Both bounds are accepted. The count matters as much as the value: a total above zero makes
// ChargeConfigNumerique rewrite the file.
static int16_t ShortBorne(int16_t v, int16_t bas, int16_t haut, int16_t defaut, int32_t *defauts)
{
    if (v >= bas && v <= haut)
        return v;
    (*defauts)++;
    return defaut;
}

static Boolean LitCleConfig(const char *mot, void *contexte)
{
    LectureConfig *l = (LectureConfig *)contexte;
    ConfigNumerique *c = l->config;
    ConfigNumerique d;
    // A fresh set of defaults, because the record being filled may already hold values from an
    // earlier block or a repeated key.
    InitConfigNumerique(&d);
    if (!strcmp(mot, "SampleRateV2") || !strcmp(mot, "SampleRate")) {
        c->SampleRate = FrequenceLue(ReadCfgLong());
    } else if (!strcmp(mot, "NbBits")) {
        const int16_t n = ReadCfgShort();
        // The comma expression counts the fallback, then yields the default: 24 in the file
        // becomes 16 and adds one to the count.
        c->NbBits = n == 8 || n == 16 ? n : (l->defauts++, d.NbBits);
    } else if (!strcmp(mot, "StereoV2") || !strcmp(mot, "Stereo")) {
        // Taken without a range check, since ChargeConfigNumerique replaces it with the count from
        // SpeakerMask.
        c->Stereo = (uint8_t)ReadCfgShort();
    } else if (!strcmp(mot, "NbVoix")) {
        c->NbVoix = ShortBorne(ReadCfgShort(), 1, 32767, d.NbVoix, &l->defauts);
    } else if (!strcmp(mot, "Qualite")) {
        c->Qualite = ShortBorne(ReadCfgShort(), 0, 3, (int16_t)d.Qualite, &l->defauts);
    } else if (!strcmp(mot, "FX")) {
        c->FX = ReadCfgShort() != 0;
    } else if (!strcmp(mot, "MasterTune")) {
        c->MasterTune = ReadCfgShort();
    } else if (!strcmp(mot, "BoucleSample")) {
        c->BoucleSample = ReadCfgShort() != 0;
    } else if (!strcmp(mot, "DeltaTime")) {
        c->DeltaTime = ReadCfgLong();
    } else if (!strcmp(mot, "NbTampons")) {
        c->NbTampons = ShortBorne(ReadCfgShort(), 1, 32767, d.NbTampons, &l->defauts);
    } else if (!strcmp(mot, "TailleTampons")) {
        c->TailleTampons = ShortBorne(ReadCfgShort(), 1, 32767, d.TailleTampons, &l->defauts);
    } else if (!strcmp(mot, "OverflowVoix")) {
        c->OverflowVoix = ReadCfgShort() != 0;
    } else if (!strcmp(mot, "SpeakerMask")) {
        c->SpeakerMask = (uint32_t)ReadCfgLong();
    }
    return true;
}

// Reads every block of the open file into the record; returns the number
// of fields that took their default.
static int32_t LitBlocsConfig(ConfigNumerique *c)
{
    LectureConfig l = {c, 0};
    // When the file holds several blocks, they are read in order into the same record, so a later
    // value replaces an earlier one while the fallback count keeps growing.
    while (FindCfgKeyword(kDebutBloc, nullptr))
        FindCfgKeywordCtx(kFinBloc, LitCleConfig, &l);
    return l.defauts;
}

void ChargeConfigNumerique(void)
{
    ConfigNumerique *c = &gConfigNumerique;
    InitConfigNumerique(c);
    FILE *f = OuvreFichierPrefs(kNomFichierConfig, "r");
    if (f) {
        // The previous keyword target is kept and put back after the close, so a caller that was
        // already reading or writing one finds it again.
        FILE *precedent = SetCfgFile(f);
        const int32_t defauts = LitBlocsConfig(c);
        CloseCfgFile();
        SetCfgFile(precedent);
        uint32_t frequence = c->SampleRate;
        int16_t bits = c->NbBits;
        // Stereo has to follow the mask before the format check, whatever the file said about it.
        CompteCanauxMasque(c);
        uint8_t stereo = c->Stereo;
        // The check works on copies, so that comparing them with the record shows whether it
        // adjusted anything.
        VerifieFormatSortie(&frequence, &bits, &stereo);
        const Boolean change = frequence != c->SampleRate || bits != c->NbBits || stereo != c->Stereo;
        c->SampleRate = frequence;
        c->NbBits = bits;
        // The mask must change with the channel count, or the recount at the end would bring the
        // refused count back. With mask 63, Stereo is 5; if the check answers 1, the mask becomes
        // 3 and the recount gives 1.
        if (stereo != c->Stereo)
            c->SpeakerMask = GetMasqueDefautCanaux(stereo ? 1 : 0);
        // Corrected values go back to disk so that the next start reads settings that already
        // passed. The file was closed above, before it is replaced.
        if (change || defauts > 0)
            SauveConfigNumerique();
    } else {
        ConfigureSortieNumerique(PackSampleRate(44100), 16, 8);
        SauveConfigNumerique();
    }
    CompteCanauxMasque(c);
}

static Boolean EcritBlocConfig(const ConfigNumerique *c)
{
    Boolean ok = WriteCfgBlockStart(kDebutBloc);
    // The write stands to the left of && so that it runs even after an earlier failure; ok stays
    // false once one write has failed.
    ok = WriteCfgLong("SampleRateV2", FrequenceEcrite(c->SampleRate)) && ok;
    ok = WriteCfgShort("NbBits", c->NbBits) && ok;
    ok = WriteCfgShort("StereoV2", c->Stereo) && ok;
    ok = WriteCfgShort("NbVoix", c->NbVoix) && ok;
    ok = WriteCfgShort("Qualite", (int16_t)c->Qualite) && ok;
    ok = WriteCfgShort("FX", c->FX) && ok;
    ok = WriteCfgShort("MasterTune", c->MasterTune) && ok;
    ok = WriteCfgShort("BoucleSample", c->BoucleSample) && ok;
    ok = WriteCfgLong("DeltaTime", c->DeltaTime) && ok;
    ok = WriteCfgShort("NbTampons", c->NbTampons) && ok;
    ok = WriteCfgShort("TailleTampons", c->TailleTampons) && ok;
    ok = WriteCfgShort("OverflowVoix", c->OverflowVoix) && ok;
    // The masks in both tables are below 2048, so the low 16 bits hold them whole.
    ok = WriteCfgShort("SpeakerMask", (int16_t)(c->SpeakerMask & 0xFFFF)) && ok;
    return WriteCfgBlockEnd(kFinBloc) && ok;
}

// Gives SauveFichierCfgPrefs the function without parameters it expects, bound to the global
// record.
static Boolean EcritConfigCourante(void) { return EcritBlocConfig(&gConfigNumerique); }

Boolean SauveConfigNumerique(void) { return SauveFichierCfgPrefs(kNomFichierConfig, nullptr, 0, EcritConfigCourante); }

// ---- Applying ----

static Boolean MemesReglages(const ConfigNumerique *a, const ConfigNumerique *b)
{
    // BoucleSample, OverflowVoix and the derived fields are not compared: records that differ only
    // in those count as equal.
    return a->SampleRate == b->SampleRate && a->NbBits == b->NbBits && a->Stereo == b->Stereo &&
           a->NbVoix == b->NbVoix && a->Qualite == b->Qualite && a->DeltaTime == b->DeltaTime &&
           a->NbTampons == b->NbTampons && a->TailleTampons == b->TailleTampons &&
           a->MasterTune == b->MasterTune && a->FX == b->FX && a->SpeakerMask == b->SpeakerMask;
}

void AppliqueConfigNumerique(ConfigNumerique *config)
{
    if (!config || MemesReglages(config, &gConfigNumerique))
        return;
    PartitionHdl jouee = gLecteur.partition;
    if (jouee) {
        // The playing score restarts its digital output with the new settings.
        SuspendLecture(jouee);
        // The output closes while the global record still describes the settings it was running
        // with; only then are the new ones copied in.
        FermeSortieNumerique(true);
        gConfigNumerique = *config;
        RetaillePoolVoix(&gConfigNumerique);
        // The staves' sounds are released and prepared again under the new settings before
        // playback resumes.
        LibereSonsPortees(jouee);
        InvalideChantPartition(jouee);
        PreparePorteesLecture(jouee);
        ReprendLecture(jouee);
        *config = gConfigNumerique;
    }
    // After a restart, config was refreshed from the global record, so this copy keeps the derived
    // fields as they stand instead of putting the caller's older ones back.
    gConfigNumerique = *config;
    RetaillePoolVoix(&gConfigNumerique);
    CompteCanauxMasque(&gConfigNumerique);
}

void AppliquePresetTampons(ConfigNumerique *config, int16_t preset)
{
    if (!config || preset < 0 || preset >= kNbPresetsTampons)
        return;
    config->NbTampons = kPresetsTampons[preset][0];
    config->TailleTampons = kPresetsTampons[preset][1];
    // Only the buffer fields come from the preset: preset 1 gives 3 periods over 800 ms. The delay
    // in force is kept over the one in config, and the rest of config is applied with them.
    config->DeltaTime = gConfigNumerique.DeltaTime;
    AppliqueConfigNumerique(config);
}

void LitConfigurationDigit(void) { ChargeConfigNumerique(); }
