// User instrument files; see the header. Layout, big-endian through the
// current file: "Mui0", version, digest (16 bytes), the records' native
// version (version 3), velocity-group count (versions 2 and 3), name,
// vibrato, tremolo and effect flags each followed by its settings when set,
// the instrument record (which carries the samples it owns), and the
// own-samples flag.
#include "InstrumentUtilisateur.h"
#include "BreRapports.h"
#include "BreEffetNatif.h"
#include "BreFieldCodecs.h"
#include "BreFiles.h"
#include "BreInstrumentNatif.h"
#include "Digests.h"
#include "Memory.h"
#include "SCVTDGIT.h"
#include "SINSTRUM.h"

#include <cstdio>
#include <cstring>
#include <string>

// Saves, loads and fingerprints one instrument. Saving and digesting share EcritCorps, so the
// digest covers the same body as a file, with the name blanked and packed samples converted.
// During this work converted samples may stand in the slot: ConvertitCouches keeps the replaced
// handles in `gardes` and RemetCouches puts them back, so the two must be paired on the same slot.
// Saving and loading also change global settings (the native version, and the export quality when
// saving) and restore them. ChargeInstrumentUtilisateur must read fields in the order EcritEntete
// and EcritCorps write them.
static const OSType kTagEmpreinte = TELO_FOURCC('i', 'u', 's', 'r');
static const OSType kTagCopieEchantillons = TELO_FOURCC('s', 's', 'U', '1');
static const char kMagicMui[4] = {'M', 'u', 'i', '0'};

enum {
    kModeStockagePlein = 0,
    kModeStockageOgg = 2,
    kNbQualitesOgg = 5,
    // Four magic bytes and two of version come before the digest.
    kPositionEmpreinte = 6
};

// Clamps the zone count to 0..kNbZonesInstrument, since it bounds loops over arrays of that size
// such as `gardes`.
static int32_t NbCouches(const Instrument *slot)
{
    const int32_t n = slot->modele.nbZones;
    return n < 0 ? 0 : n > kNbZonesInstrument ? kNbZonesInstrument : n;
}

// Returns a reference so that callers can replace the handle in the slot itself.
static Handle &Echantillon(Instrument *slot, int32_t i) { return slot->modele.echantillons[0][i]; }

static uint16_t Compactage(Handle h)
{
    if (!h || GetTailleHandle(h) < kSurplusEchantillonDgit)
        return 0;
    EchantillonDgit e;
    memcpy(&e, *h, sizeof e);
    return e.compactage;
}

static void EnteteEchantillon(Handle h, EchantillonDgit *e) { memcpy(e, *h, sizeof *e); }

// Replaces the layer samples by a conversion of each; `gardes` receives
// the replaced ones (freed otherwise). A sample the converter refuses is
// dropped, as a failed conversion keeps no sample.
static void ConvertitCouches(Instrument *slot, Handle *gardes, Boolean paquetsSeuls, int32_t bits,
                             uint16_t compactage)
{
    for (int32_t i = 0; i < NbCouches(slot); i++) {
        Handle h = Echantillon(slot, i);
        if (gardes)
            gardes[i] = nullptr;
        // Skipped layers keep a null in `gardes`, which is how RemetCouches knows to leave them
        // alone.
        if (!h || GetTailleHandle(h) < kSurplusEchantillonDgit || (paquetsSeuls && Compactage(h) == 0))
            continue;
        EchantillonDgit e;
        EnteteEchantillon(h, &e);
        // Zero `bits` keeps the sample's own depth.
        Handle c = CvtBuffDugit(h, (uint16_t)(bits ? bits : e.nbBits), e.frequence, compactage);
        Echantillon(slot, i) = c;
        if (gardes)
            gardes[i] = h;
        else
            DisposeHandleMem(h);
    }
}

// Frees the converted samples and gives the slot its own back. seulementRemplacees must be true
// when ConvertitCouches may have skipped a layer; otherwise the null guard would replace a sample
// that was never converted.
static void RemetCouches(Instrument *slot, Handle *gardes, Boolean seulementRemplacees)
{
    for (int32_t i = 0; i < NbCouches(slot); i++) {
        if (seulementRemplacees && !gardes[i])
            continue;
        DisposeHandleMem(Echantillon(slot, i));
        Echantillon(slot, i) = gardes[i];
        gardes[i] = nullptr;
    }
}

// The count is the highest `couche` plus one, gaps included: layers 0, 0 and 2 give 3, and no
// zones give 0.
static int16_t NbGroupesVelocite(const Instrument *slot)
{
    int32_t n = 0;
    for (int32_t i = 0; i < NbCouches(slot); i++)
        if (slot->modele.zones[i].couche + 1 > n)
            n = slot->modele.zones[i].couche + 1;
    return (int16_t)n;
}

// Everything after the digest and the records' version.
static void EcritCorps(const Instrument *slot, const char *nom, int16_t modeStockage)
{
    WriteShort(NbGroupesVelocite(slot));
    WriteString(nom);
    WriteCar(slot->vibratoPropre ? 1 : 0);
    if (slot->vibratoPropre)
        EcritQuatreShorts((const uint16_t *)slot->vibrato);
    WriteCar(slot->tremoloPropre ? 1 : 0);
    if (slot->tremoloPropre)
        EcritQuatreShorts((const uint16_t *)slot->tremolo);
    WriteCar(slot->effetsFixes ? 1 : 0);
    if (slot->effetsFixes)
        WriteParamFx(&slot->effets);
    EcritInstrument(slot, false, modeStockage);
    WriteCar(slot->echantillonsCharges ? 1 : 0);
}

static void EcritEntete(const uint8_t *empreinte)
{
    WriteBlock(kMagicMui, sizeof kMagicMui);
    WriteShort(kVersionMui);
    WriteBlock(empreinte, kTailleEmpreinteMui);
    WriteShort(VersionEcriture);
}

void CalculeEmpreinteInstrument(Instrument *slot, uint8_t empreinte[kTailleEmpreinteMui])
{
    memset(empreinte, 0, kTailleEmpreinteMui);
    if (!slot)
        return;
    Handle gardes[kNbZonesInstrument];
    // Packed samples are converted so that the digest ignores their packing. On the Ogg path of a
    // save the slot already holds encoded samples, and the RemetCouches below gives those back,
    // not the originals.
    ConvertitCouches(slot, gardes, true, 0, kCompacteGrandBoutien);
    char nom[kLongueurNomInstrument];
    memcpy(nom, slot->nom, sizeof nom);
    // Blanked in the slot itself because EcritCorps takes the instrument record from there; put
    // back below.
    slot->nom[0] = 0;
    Handle h = NewHandleMem(0, kTagEmpreinte);
    if (h && OpenHandleFileWrite(h)) {
        // A version-3 file from the magic on, the digest left out.
        WriteBlock(kMagicMui, sizeof kMagicMui);
        WriteShort(kVersionMui);
        WriteShort(VersionEcriture);
        EcritCorps(slot, "", kModeStockagePlein);
        const int32_t n = CloseHandleFileWrite();
        uint32_t mots[4] = {};
        // If the handle cannot be made or hashed, the digest stays all zero. Words are split high
        // byte first: 0x01234567 gives 01 23 45 67.
        if (TeloMD5Compute(*h, (uint32_t)n, mots, kTeloMD5Words))
            for (int k = 0; k < 4; k++)
                for (int b = 0; b < 4; b++)
                    empreinte[k * 4 + b] = (uint8_t)(mots[k] >> (24 - 8 * b));
    }
    DisposeHandleMem(h);
    memcpy(slot->nom, nom, sizeof nom);
    RemetCouches(slot, gardes, true);
}

Boolean SauveInstrumentUtilisateur(const char *chemin, Instrument *slot, const char *nom, int16_t compression)
{
    if (!chemin || !slot)
        return false;
    // The version and the quality are global; the old values are put back at the end, on success
    // and failure alike.
    const uint16_t version = SetVersionEcriture(0);
    const int16_t qualite = GetQualiteExportNumerique();
    uint8_t empreinte[kTailleEmpreinteMui];
    int16_t mode = kModeStockagePlein;
    if (compression != 0) {
        mode = kModeStockageOgg;
        // The setting is one above the quality and is clamped: 1 gives 0, 3 gives 2, 5 and above
        // give 4, and a negative value gives 0.
        SetQualiteExportNumerique((int16_t)(compression < 1 ? 0 : compression > kNbQualitesOgg ? kNbQualitesOgg - 1
                                                                                                : compression - 1));
        // The digest is that of the samples as the file will give them back.
        Handle gardes[kNbZonesInstrument];
        // These encoded copies serve the digest only; the originals are back in the slot when
        // EcritCorps runs with the Ogg mode.
        ConvertitCouches(slot, gardes, false, 16, kCompacteOgg);
        CalculeEmpreinteInstrument(slot, empreinte);
        RemetCouches(slot, gardes, true);
    } else {
        // No guards are passed: the packed samples are freed and the slot keeps the unpacked ones
        // after the save.
        ConvertitCouches(slot, nullptr, true, 0, 0);
        CalculeEmpreinteInstrument(slot, empreinte);
    }
    // The data goes to a neighbouring name first, so a failed write leaves an existing file at
    // `chemin` as it was.
    const std::string temporaire = std::string(chemin) + ".tmp";
    Boolean ok = OpenFile(temporaire.c_str(), "wb");
    if (ok) {
        EcritEntete(empreinte);
        EcritCorps(slot, nom ? nom : "", mode);
        ok = !GetFileError();
        // CloseFile stands first so that it runs even after a write error; its own failure also
        // prevents the rename.
        ok = CloseFile() && ok;
        if (ok)
            ok = rename(temporaire.c_str(), chemin) == 0;
        if (!ok)
            remove(temporaire.c_str());
    }
    if (compression != 0) {
        // What plays from now on is what the file holds.
        for (int32_t i = 0; i < NbCouches(slot); i++) {
            Handle h = Echantillon(slot, i);
            if (!h || GetTailleHandle(h) < kSurplusEchantillonDgit)
                continue;
            EchantillonDgit e;
            EnteteEchantillon(h, &e);
            // The export quality chosen above is still in force here. An 8-bit sample is encoded
            // as 16 bits and decoded back to 8; if encoding fails, the layer is left without a
            // sample.
            Handle ogg = CvtBuffDugit(h, 16, e.frequence, kCompacteOgg);
            Echantillon(slot, i) = ogg ? CvtBuffDugit(ogg, e.nbBits, e.frequence, 0) : nullptr;
            DisposeHandleMem(ogg);
            DisposeHandleMem(h);
        }
    }
    SetQualiteExportNumerique(qualite);
    SetVersionEcriture(version);
    return ok;
}

static Boolean MagicMui(void)
{
    char magic[sizeof kMagicMui];
    ReadBlock(magic, sizeof magic);
    return memcmp(magic, kMagicMui, sizeof magic) == 0;
}

Boolean ChargeInstrumentUtilisateur(const char *chemin, Instrument *slot, char *nom)
{
    if (!chemin || !slot || !OpenFile(chemin, "rb"))
        return false;
    // The slot is emptied before the header is checked: a refused file leaves it empty, while one
    // that cannot be opened leaves it untouched.
    LibereInstrument(slot);
    if (!MagicMui()) {
        CloseFile();
        return false;
    }
    // Taken as unsigned so that 0xFFFF is refused as 65535 instead of passing as -1.
    const int32_t version = (uint16_t)ReadShort();
    if (version > kVersionMui) {
        CloseFile();
        return false;
    }
    SkipBytes(kTailleEmpreinteMui);
    uint16_t lecture;
    // Version 3 has the records' version and then the velocity count, version 2 the count alone,
    // older files neither. The count is stepped over, not used.
    if (version == kVersionMui) {
        lecture = SetVersionLecture((uint16_t)ReadShort());
        SkipBytes(2);
    } else {
        lecture = SetVersionLecture(kVersionNativeAncienneMui);
        if (version == 2)
            SkipBytes(2);
    }
    char lu[kTailleNomMui] = {};
    ReadString(lu, sizeof lu);
    if (nom)
        memcpy(nom, lu, sizeof lu);
    // Testing for 1 makes the -1 of a missing byte count as a cleared flag.
    slot->vibratoPropre = ReadCar() == 1;
    if (slot->vibratoPropre)
        LitQuatreShorts((uint16_t *)slot->vibrato);
    slot->tremoloPropre = ReadCar() == 1;
    if (slot->tremoloPropre)
        LitQuatreShorts((uint16_t *)slot->tremolo);
    slot->effetsFixes = ReadCar() == 1;
    if (slot->effetsFixes)
        ReadParamFx(&slot->effets);
    Boolean ok = LitInstrument(slot) != 0;
    const int propres = ReadCar();
    // A file cut short reads its missing bytes as -1: refuse it rather than
    // keep an instrument half read.
    ok = ok && propres >= 0;
    if (ok && propres == 1)
        ConvertitCouches(slot, nullptr, true, 0, 0);
    SetVersionLecture(lecture);
    CloseFile();
    if (!ok)
        LibereInstrument(slot);
    return ok;
}

void MetAJourEmpreinteInstrument(const char *chemin, Instrument *slot)
{
    if (!chemin || !slot)
        return;
    uint8_t empreinte[kTailleEmpreinteMui];
    CalculeEmpreinteInstrument(slot, empreinte);
    FILE *f = fopen(chemin, "r+b");
    if (!f)
        return;
    uint8_t entete[kPositionEmpreinte + kTailleEmpreinteMui];
    if (fread(entete, 1, sizeof entete, f) == sizeof entete && memcmp(entete, kMagicMui, sizeof kMagicMui) == 0 &&
        ((entete[4] << 8) | entete[5]) <= kVersionMui &&
        memcmp(entete + kPositionEmpreinte, empreinte, kTailleEmpreinteMui) != 0) {
        // C requires a reposition between reading and writing on an update stream. Only the 16
        // digest bytes are rewritten, in place.
        if (fseek(f, kPositionEmpreinte, SEEK_SET) != 0 ||
            fwrite(empreinte, 1, kTailleEmpreinteMui, f) != kTailleEmpreinteMui)
            RapportIncoherence("MetAJourEmpreinteInstrument: cannot write %s", chemin);
    }
    // Buffered bytes may reach the file only now, so a failed close is reported too.
    if (fclose(f) != 0)
        RapportIncoherence("MetAJourEmpreinteInstrument: cannot write %s", chemin);
}
