// Instrument blocks and digital samples over the current file.
#include "BreInstrumentNatif.h"

#include "BreMetronome.h"
#include "BreCodecsPartition.h"

#include "BREPOBJ.h"
#include "BreRapports.h"
#include "BreFieldCodecs.h"
#include "BreFiles.h"
#include "BreEffetNatif.h"
#include "BreLectureBornee.h"
#include "ByteOrder.h"
#include "Memory.h"
#include "Portees.h"
#include "SINSTRUM.h"
#include "SCVTDGIT.h"

#include <string.h>

// Loads and saves one instrument slot at a time, field by field in the order of the file.
// LitInstrument reads the header fields and hands over to LitChunks, which dispatches on four-byte
// tags until a zero tag; EcritInstrument writes the same layout with one MIDI chunk and one DGIT
// chunk. VersionLecture and VersionEcriture decide which fields are present, so a change to a
// reader needs its match in the writer. A reader returns 0 or false to abandon the slot, and
// DonneesEpuisees is the shared sign that the data ran out.
enum {
    kV0200 = 0x0200,
    kV0500 = 0x0500,
    kV0710 = 0x0710,
    kV0800 = 0x0800,
    kV0810 = 0x0810,
    kV9630 = 0x9630,
    kV9700 = 0x9700,
    kV9820 = 0x9820,
    kSousVersionMidi = 0x0102,
    kSousVersionMidiAncienne = 0x0101,
    kSousVersionChunk = 0x0101,
    kSousVersionAali2 = 0x0102,
    kDgit0101 = 0x0101,
    kDgit0200 = 0x0200,
    kDgit0300 = 0x0300,
    kDgit0400 = 0x0400,
    // The two oldest sub-versions store no zone count, so the reader takes it from here.
    kNbZones0101 = 6,
    kNbZones0200 = 12,
    // From this many zones on, the writer chooses sub-version 0400 even when no zone has a layer.
    kZonesVersion0400 = 64,
    kTailleOnde = 512,
    kTailleNomSlot = 80,
    kTailleTexteDriver = 2047,
    kTailleTexteExmo = 780,
    kSonTransposeAncien = 2483,
    kTagEchantillon = TELO_FOURCC('T', 'e', 'c', 'h')
};

static const OSType kChunkMidi = TELO_FOURCC('M', 'I', 'D', 'I');
static const OSType kChunkDgit = TELO_FOURCC('D', 'G', 'I', 'T');
// A two-letter tag is filled up to four bytes with zeros.
static const OSType kChunkHp = TELO_FOURCC('H', 'P', 0, 0);
static const OSType kChunkOnde = TELO_FOURCC('O', 'N', 'D', 'E');
static const OSType kChunkAali = TELO_FOURCC('A', 'A', 'L', 'I');

// Four words, first element first, as EcritQuatreShorts writes them. LitReglagesJeu calls this
// just when the group's flag byte is not zero, because the words are absent otherwise.
void LitQuatreShorts(uint16_t valeurs[4])
{
    for (int i = 0; i < 4; i++)
        valeurs[i] = (uint16_t)LitU16();
}

void EcritQuatreShorts(const uint16_t valeurs[4])
{
    for (int i = 0; i < 4; i++)
        WriteShort(valeurs[i]);
}

// ---------------------------------------------------------------------------
// MIDI settings

int32_t LitParamsMidiInstrument(Instrument *slot)
{
    slot->programmeMidi = (uint16_t)LitU16();
    // The first byte holds the bank-select flag in bit 0 and the upper seven bits of the bank
    // above it; the second holds the lower seven. Bytes 5 and 44 give the flag 1 and bank 2 * 128
    // + 44 = 300.
    const int32_t haut = LitU8();
    const int32_t bas = LitU8() & 0x7F;
    slot->selectionBanque = haut & 1;
    slot->banque = (uint16_t)(((haut >> 1) << 7) | bas);
    // Before 0x0810 the two halves were stored the other way round, so they are exchanged after
    // assembly: 300, halves 2 and 44, becomes 44 * 128 + 2 = 5634.
    if (VersionLecture < kV0810)
        slot->banque = (uint16_t)(((slot->banque & 0x7F) << 7) | (slot->banque >> 7));
    slot->cleBatterie = (uint16_t)LitU8();
    return 1;
}

int32_t EcritParamsMidiInstrument(const Instrument *slot)
{
    WriteShort(slot->programmeMidi);
    // The mirror of LitParamsMidiInstrument in its current byte order. The masks keep 14 bits of
    // the bank, so a value above 16383 loses its upper bits.
    WriteCar((slot->selectionBanque ? 1 : 0) | (((slot->banque >> 7) & 0x7F) << 1));
    WriteCar(slot->banque & 0x7F);
    WriteCar((uint8_t)slot->cleBatterie);
    return 1;
}

// Sub-version 0101 of the MIDI chunk carries the play settings as well, so it overwrites what the
// header gave for output, port, channel, volume and the rest.
static void LitParamsMidiAnciens(Instrument *slot)
{
    slot->transposition = (int16_t)LitI16();
    slot->decalageVelocite = (int16_t)LitI16();
    slot->echelleVelocite = (uint16_t)LitU16();
    slot->sortie = kSortieMidi;
    slot->port = LitI16();
    slot->canalMidi = (int16_t)LitI16();
    LitU8();
    slot->programmeMidi = (uint16_t)LitU16();
    slot->selectionBanque = (uint8_t)LitU8();
    slot->batterie = (uint8_t)LitU8();
    // The low seven bits of this byte are the upper half of the bank and its top bit is the lowest
    // bit of the bank: 0x85 gives 5 * 128 + 1 = 641.
    const int32_t banque = LitU8();
    slot->banque = (uint16_t)((banque & 0x7F) * 128 + (banque >> 7));
    // The flags are stored inverted: a clear bit means fixed. Byte 0x12 has bits 1 and 4 set, so
    // volume and reverb come out fixed, pan and chorus not. Chorus is in bit 4; bit 3 is passed
    // over.
    const int32_t drapeaux = ~LitU8();
    slot->volumeFixe = drapeaux & 1;
    slot->panFixe = (drapeaux >> 1) & 1;
    slot->reverbFixe = (drapeaux >> 2) & 1;
    slot->chorusFixe = (drapeaux >> 4) & 1;
    slot->extraFixe = 0;
    slot->volume = (uint16_t)LitU16();
    slot->pan = (uint16_t)LitU16();
    // Two bytes lie before the reverb and again before the chorus; both pairs must be skipped to
    // stay in step with the file.
    SauteOctets(2);
    slot->reverb = (uint16_t)LitU16();
    SauteOctets(2);
    slot->chorus = (uint16_t)LitU16();
}

// ---------------------------------------------------------------------------
// Digital samples

// The record of a zone: the header and s data bytes from the file, then the
// two spare bytes every sample record ends with.
static Handle LitDonneesEchantillon(const EchantillonDgit *entete, uint32_t s)
{
    Boolean memoire = false;
    Handle h = LitDonneesHandle(s, kTagEchantillon, entete, sizeof *entete, &memoire);
    if (h) {
        // s counts the data bytes alone; the surplus covers the header and the two spare bytes.
        // The size is compared after the resize because that is how a failed one shows.
        const Size taille = (Size)(s + kSurplusEchantillonDgit);
        RetailleHandle(h, taille);
        if (GetTailleHandle(h) == taille) {
            memset(*h + taille - 2, 0, 2);
        } else {
            // The half-made record is released here, and setting memoire makes this failure reach
            // the same report as a failed allocation.
            DisposeHandleMem(h);
            h = nullptr;
            memoire = true;
        }
    }
    if (memoire)
        RapportIncoherence("Pas assez de place memoire pour charger l'echantillon numerique");
    return h;
}

static Boolean LitEchantillonZone(Instrument *slot, int zone)
{
    const uint32_t s = LitU32();
    // A length of zero stands for a zone without a sample, and no header follows it. This is a
    // success unless the zero came from data that had run out.
    if (s == 0 || DonneesEpuisees())
        return !DonneesEpuisees();
    EchantillonDgit e = {};
    e.compactage = (uint16_t)LitU16();
    e.nbBits = (uint16_t)LitU16();
    e.frequence = LitU32();
    // The notes take 16 bits in the file and are kept on 8.
    e.noteRacine = (uint8_t)LitI16();
    e.noteHaute = (uint8_t)LitI16();
    e.debutBoucle = LitI32();
    e.finBoucle = LitU32();
    e.longueur = LitU32();
    SauteOctets(16);
    // One coding must remain for the converter to act on. With several flags set, MP3 wins over
    // Ogg and Ogg over MLAP; the run-length flag is not touched by this choice.
    if (e.compactage & kCompacteMP3)
        e.compactage &= (uint16_t)~(kCompacteOgg | kCompacteMLAP);
    if (e.compactage & kCompacteOgg)
        e.compactage &= (uint16_t)~kCompacteMLAP;
    // Plain stored samples have their high byte first, so a record without flags is marked that
    // way before it reaches the converter.
    if (e.compactage == 0)
        e.compactage = kCompacteGrandBoutien;
    // From 0x0800 on, sample bytes bypass the LZW coding. Older data are read in whatever mode is
    // in force, which is why the mode is just noted in that case.
    const uint8_t lzw = VersionLecture >= kV0800 ? SetModeLZW(0) : GetModeLZW();
    Handle h = LitDonneesEchantillon(&e, s);
    // Put back before the test of h, so that a failed load does not leave the rest of the file
    // being read in the wrong mode.
    if (VersionLecture >= kV0800)
        SetModeLZW(lzw);
    if (!h)
        return false;
    // Run-length codes are unpacked at once; the other packed forms stay as
    // they are until the sound engine loads them. A record that cannot be
    // unpacked was reported by the converter: the zone is left without a
    // sample and reading goes on with the next one.
    if (e.compactage & kCompacteRLE) {
        Handle plat = CvtBuffDugit(h, e.nbBits, e.frequence, 0);
        DisposeHandleMem(h);
        h = plat;
    }
    // The slot owns its sample handles. The one already in this place is released before the new
    // one, possibly null after a refused conversion, takes over.
    DisposeHandleMem(slot->modele.echantillons[0][zone]);
    slot->modele.echantillons[0][zone] = h;
    return true;
}

static void LitGroupeEnveloppeNatif(GroupeEnveloppe *g) { LitGroupeEnveloppe(g); }

static void EcritGroupeEnveloppeNatif(const GroupeEnveloppe *g)
{
    WriteCar(g->octet);
    for (int k = 0; k < 3; k++)
        WriteLong((int32_t)g->valeurs[k]);
}

int32_t LitEchantillonsNumeriques(Instrument *slot)
{
    ModeleEchantillons *m = &slot->modele;
    const int32_t sousVersion = LitU16();
    // The layout after this word depends on it and the chunk has no length to skip by, so an
    // unknown value ends the reading of the instrument.
    if (sousVersion != kDgit0101 && sousVersion != kDgit0200 && sousVersion != kDgit0300 &&
        sousVersion != kDgit0400)
        return 0;
    LitU8();
    // Tells whether the samples themselves follow the zone table. Without them the zones are still
    // read.
    const Boolean propres = LitU8() != 0;
    slot->echantillonsCharges = propres ? 1 : 0;
    int32_t z = 0;
    if (sousVersion == kDgit0101 || sousVersion == kDgit0200) {
        z = sousVersion == kDgit0101 ? kNbZones0101 : kNbZones0200;
        memset(m->valeursModele, 0, sizeof m->valeursModele);
        m->octetModele = 0;
        memset(m->enveloppes, 0, sizeof m->enveloppes);
        m->valeursModele[0] = (uint16_t)LitU16();
        memset(m->couches, 0, sizeof m->couches);
        m->octetCouches = 0;
        uint16_t mots[3] = {};
        for (int32_t i = 0; i < z; i++) {
            // Sub-version 0101 has one set of three words, read on the first pass and reused for
            // its 6 zones; 0200 has a set for each of its 12 zones.
            if (sousVersion == kDgit0200 || i == 0)
                for (uint16_t &mot : mots)
                    mot = (uint16_t)LitU16();
            ZoneEchantillon *zone = &m->zones[i];
            memset(zone, 0, sizeof *zone);
            // The old word order differs from the one in memory: the first word of the file goes
            // to valeurs[2], the next two to valeurs[0] and valeurs[1].
            zone->valeurs[2] = mots[0];
            zone->valeurs[0] = mots[1];
            zone->valeurs[1] = mots[2];
            zone->limite = 9999;
        }
        if (sousVersion == kDgit0101)
            SauteOctets(32);
    } else {
        for (uint16_t &v : m->valeursModele)
            v = (uint16_t)LitU16();
        m->octetModele = (uint8_t)LitU8();
        for (GroupeEnveloppe &g : m->enveloppes)
            LitGroupeEnveloppeNatif(&g);
        // The layer table exists in 0400 alone; for 0300 it is cleared so that nothing remains
        // from an earlier content of the slot.
        if (sousVersion == kDgit0400) {
            m->octetCouches = (uint8_t)LitU8();
            LitOctets(m->couches, sizeof m->couches);
        } else {
            m->octetCouches = 0;
            memset(m->couches, 0, sizeof m->couches);
        }
        z = LitU16();
        // A zone takes at least 10 bytes, five 16-bit words. The count is checked against the
        // table before the loop writes to it, and against the bytes left so that a false count
        // stops early.
        if (z > kNbZonesInstrument || !NombreTientDansFichier(z, 10))
            return 0;
        for (int32_t i = 0; i < z && !DonneesEpuisees(); i++) {
            ZoneEchantillon *zone = &m->zones[i];
            zone->limite = (uint16_t)LitU16();
            zone->valeurs[0] = (uint16_t)LitU16();
            zone->valeurs[1] = (uint16_t)LitU16();
            zone->valeurs[2] = (uint16_t)LitU16();
            // Read as signed and widened: 0xFFFE becomes 0xFFFFFFFE. The writer stores the low 16
            // bits, which gives the same word back.
            zone->decalage = (uint32_t)LitI16();
            zone->couche = 0;
            zone->octet15 = 0;
            zone->mot16 = 0;
            if (sousVersion == kDgit0400) {
                zone->couche = (uint8_t)LitU8();
                zone->octet15 = (uint8_t)LitU8();
                zone->mot16 = (uint16_t)LitU8();
                // The last byte of a 0400 zone is the length of an extension, skipped unread. The
                // writer puts 0 here.
                SauteOctets(LitU8());
            }
        }
    }
    if (DonneesEpuisees())
        return 0;
    // The count is set once the whole zone table has been read, and before the samples, which come
    // in zone order after the table.
    m->nbZones = (uint16_t)z;
    if (propres)
        for (int32_t i = 0; i < z; i++)
            if (!LitEchantillonZone(slot, (int)i))
                return 0;
    return 1;
}

// The stored form of a zone's sample by conversion mode: 0 run-length coded
// at its own depth and rate; 1 MPEG audio and 2 Ogg Vorbis, both 16-bit at
// 44100 Hz; any other MLAP, 16-bit at its own rate.
static Handle ConvertitPourStockage(Handle h, int16_t mode)
{
    // The rate is a 16.16 fixed-point number: 44100 is 0xAC44, placed in the upper half.
    enum { kFrequenceStockage = 0xAC440000u }; // 44100 Hz
    EchantillonDgit e;
    memcpy(&e, *h, sizeof e);
    switch (mode) {
    case 0:
        return CvtBuffDugit(h, e.nbBits, e.frequence, kCompacteGrandBoutien | kCompacteRLE);
    case 1:
        return CvtBuffDugit(h, 16, kFrequenceStockage, kCompacteMP3);
    case 2:
        return CvtBuffDugit(h, 16, kFrequenceStockage, kCompacteOgg);
    default:
        return CvtBuffDugit(h, 16, e.frequence, kCompacteMLAP);
    }
}

// Writes the data length, the header fields and the data of one zone's
// sample in its stored form. A sample the converter refuses (reported) is
// stored as it is rather than lost. Plain 16-bit data are stored high byte
// first, as readers take plain stored samples to be.
static void EcritEchantillonZone(Handle h, int16_t modeConversion)
{
    // A record shorter than its header and spare bytes has no data to give, so it is written as a
    // zone without a sample.
    if (!h || GetTailleHandle(h) < kSurplusEchantillonDgit) {
        WriteLong(0);
        return;
    }
    Handle c = ConvertitPourStockage(h, modeConversion);
    // From here on c is a separate record in either case. It may be changed and released, while h
    // still belongs to the slot.
    if (!c)
        c = HandToHandMem(h, kTagEchantillon);
    if (!c) {
        RapportIncoherence("Pas assez de place memoire pour charger l'echantillon numerique");
        WriteLong(0);
        return;
    }
    EchantillonDgit e;
    memcpy(&e, *c, sizeof e);
    const int32_t s = (int32_t)(GetTailleHandle(c) - kSurplusEchantillonDgit);
    if (e.compactage == 0 && e.nbBits == 16) {
        // The swap covers whole 16-bit words and stays inside the data: with a length of 600 and
        // 1000 data bytes, 500 words, or 1000 bytes, are swapped.
        const int64_t mots = (int64_t)e.longueur < s / 2 ? (int64_t)e.longueur : s / 2;
        ZoneWintel2moto(*c + kEnteteEchantillonDgit, (int32_t)(mots * 2));
        e.compactage = kCompacteGrandBoutien;
    }
    // The length leaves out the header and the two spare bytes, which LitDonneesEchantillon adds
    // back. The 16 zeros further down answer the 16 bytes the reader skips.
    WriteLong(s);
    WriteShort(e.compactage);
    WriteShort(e.nbBits);
    WriteLong((int32_t)e.frequence);
    WriteShort(e.noteRacine);
    WriteShort(e.noteHaute);
    WriteLong(e.debutBoucle);
    WriteLong((int32_t)e.finBoucle);
    WriteLong((int32_t)e.longueur);
    WriteZeros(16);
    // The data go out uncoded, as LitEchantillonZone expects from 0x0800 on, and the former mode
    // returns at once for the fields that follow.
    const uint8_t lzw = SetModeLZW(0);
    WriteBlock(*c + kEnteteEchantillonDgit, s);
    SetModeLZW(lzw);
    DisposeHandleMem(c);
}

int32_t EcritEchantillonsNumeriques(const Instrument *slot, Boolean exporte, int16_t modeConversion, Boolean sonBase)
{
    const ModeleEchantillons *m = &slot->modele;
    const Boolean propres = exporte || slot->echantillonsCharges;
    // A slot based on a sound, with no samples of its own and not being exported, is stored with
    // an empty zone table.
    const int32_t z = (sonBase && !exporte && !slot->echantillonsCharges) ? 0 : m->nbZones;
    // Sub-version 0400 is chosen for a layer byte, for 64 zones or more, or for a zone on a layer
    // other than 0. Twelve zones with zone 5 on layer 1 give 0400; with every layer at 0 they give
    // 0300.
    Boolean couches = m->octetCouches != 0 || z >= kZonesVersion0400;
    for (int32_t i = 0; i < z && !couches; i++)
        couches = m->zones[i].couche != 0;
    WriteShort(couches ? kDgit0400 : kDgit0300);
    WriteCar(0);
    WriteCar(propres ? 1 : 0);
    for (uint16_t v : m->valeursModele)
        WriteShort(v);
    WriteCar(m->octetModele);
    for (const GroupeEnveloppe &g : m->enveloppes)
        EcritGroupeEnveloppeNatif(&g);
    if (couches) {
        WriteCar(m->octetCouches);
        WriteBlock(m->couches, sizeof m->couches);
    }
    WriteShort((uint16_t)z);
    for (int32_t i = 0; i < z; i++) {
        const ZoneEchantillon *zone = &m->zones[i];
        WriteShort(zone->limite);
        WriteShort(zone->valeurs[0]);
        WriteShort(zone->valeurs[1]);
        WriteShort(zone->valeurs[2]);
        WriteShort((uint16_t)zone->decalage);
        if (couches) {
            WriteCar(zone->couche);
            WriteCar(zone->octet15);
            WriteCar((uint8_t)zone->mot16);
            WriteCar(0);
        }
    }
    if (!propres)
        return 1;
    for (int32_t i = 0; i < z; i++)
        EcritEchantillonZone(m->echantillons[0][i], modeConversion);
    return 1;
}

// ---------------------------------------------------------------------------
// Instrument block

static void LitSortie(Instrument *slot)
{
    if (VersionLecture >= kV9630) {
        slot->sortie = LitU32();
        slot->port = LitI32();
    } else {
        // The older form is a single code for output and port together. Codes 2 to 4 are MIDI
        // ports 0 to 2, and 9 to 21 are ports counted from 9.
        const int16_t code = (int16_t)LitI16();
        if (code >= 2 && code <= 4) {
            slot->sortie = kSortieMidi;
            slot->port = code - 2;
        } else if (code >= 9 && code <= 21) {
            slot->sortie = kSortieMidi;
            slot->port = code - 9;
        } else if (code == 7) {
            slot->sortie = kSortieQuic;
        } else if (code == 6) {
            slot->sortie = kSortieObsn;
        } else {
            slot->sortie = (OSType)(uint16_t)code;
        }
    }
    // Three ports are kept, 0 to 2, and higher numbers wrap: code 14 gives port 5, which becomes
    // 2.
    if (slot->sortie == kSortieMidi && slot->port > 2)
        slot->port %= 3;
}

static void LitDonneesDriver(Instrument *slot)
{
    slot->texteDriver[0] = 0;
    if (LitU8() != 1) {
        // Without driver data this output has nothing to work from, so the slot falls back to
        // kSortieObsn.
        if (slot->sortie == kSortieZels)
            slot->sortie = kSortieObsn;
        return;
    }
    static_assert(sizeof slot->texteDriver == kTailleTexteDriver, "the driver text holds 2046 bytes");
    if (slot->sortie != kSortieExmo) {
        SauteOctets(LitU32());
        // A text that cannot be read marks the data as exhausted, which LitInstrument tests after
        // the play settings; this function has no result of its own.
        if (!ReadString(slot->texteDriver, sizeof slot->texteDriver))
            SignaleDonneesEpuisees();
        return;
    }
    // For this output the driver data are read just to move past them: the text goes to a local
    // buffer and the slot is turned into a kSortieObsn one on port 0.
    char texte[kTailleTexteExmo];
    LitU32();
    if (!ReadString(texte, kTailleTexteExmo))
        SignaleDonneesEpuisees();
    LitU32();
    LitU32();
    SauteOctets(LitU32());
    slot->sortie = kSortieObsn;
    slot->port = 0;
}

// One sound number was pitched an octave apart in files up to 0x9700. The test needs the final
// output and sound number, so LitReglagesJeu has to come after LitSortie and LitDonneesDriver.
static Boolean TransposeAncienne(const Instrument *slot)
{
    return slot->sortie == kSortieObsn && slot->numeroSon == kSonTransposeAncien;
}

static void LitReglagesJeu(Instrument *slot)
{
    slot->transposition = (int16_t)LitI8();
    slot->decalageVelocite = (int16_t)LitU16();
    slot->echelleVelocite = (uint16_t)LitU16();
    slot->canalMidi = (int16_t)LitU16();
    slot->volumeFixe = (uint8_t)LitU8();
    slot->volume = (uint16_t)LitU16();
    slot->panFixe = (uint8_t)LitU8();
    slot->pan = (uint16_t)LitU16();
    slot->reverbFixe = (uint8_t)LitU8();
    slot->reverb = (uint16_t)LitU16();
    slot->chorusFixe = (uint8_t)LitU8();
    slot->chorus = (uint16_t)LitU16();
    // Fields the version does not hold are left in the slot as they were, since nothing is
    // assigned to them here.
    if (VersionLecture >= kV9820) {
        slot->extraFixe = (uint8_t)LitU8();
        slot->extra = (uint16_t)LitU16();
    }
    if (VersionLecture >= kV0500) {
        slot->groupeAFixe = (uint8_t)LitU8();
        if (slot->groupeAFixe)
            LitQuatreShorts(slot->groupeA);
        slot->groupeBFixe = (uint8_t)LitU8();
        if (slot->groupeBFixe)
            LitQuatreShorts(slot->groupeB);
    }
    if (VersionLecture >= kV0710) {
        slot->effetsFixes = (uint8_t)LitU8();
        if (slot->effetsFixes)
            ReadParamFx(&slot->effets);
    }
    // Undoes the octave that EcritInstrument adds for the same versions: a transposition of 0 is
    // stored as 12 and read back as 0.
    if (VersionLecture <= kV9700 && TransposeAncienne(slot))
        slot->transposition = (int16_t)(slot->transposition - 12);
}

// A chunk whose sub-version is unknown is reported and the next tag read.
static void SousVersionInconnue(void) { RapportAvertissement(true, "Version de fichier non reconnue"); }

static Boolean LitChunks(Instrument *slot)
{
    for (;;) {
        const uint32_t tag = LitU32();
        // Tested before the tag, so that a zero obtained past the end is not taken for the closing
        // tag.
        if (DonneesEpuisees())
            return false;
        if (tag == 0)
            return true;
        if (tag == kChunkMidi) {
            const int32_t sv = LitU16();
            if (sv == kSousVersionMidi)
                LitParamsMidiInstrument(slot);
            else if (sv == kSousVersionMidiAncienne)
                LitParamsMidiAnciens(slot);
            else
                SousVersionInconnue();
        } else if (tag == kChunkDgit) {
            if (!LitEchantillonsNumeriques(slot))
                return false;
        } else if (tag == kChunkHp) {
            if (LitU16() == kSousVersionChunk)
                LitU16();
            else
                SousVersionInconnue();
        } else if (tag == kChunkOnde) {
            // Sub-version 0 is a chunk with no content, accepted without a warning; 0101 carries a
            // fixed block that is skipped.
            const int32_t sv = LitU16();
            if (sv == kSousVersionChunk)
                SauteOctets(kTailleOnde);
            else if (sv != 0)
                SousVersionInconnue();
        } else if (tag == kChunkAali) {
            const int32_t sv = LitU16();
            if (sv == kSousVersionChunk)
                SauteOctets(22);
            else if (sv == kSousVersionAali2)
                SauteOctets(12);
            else
                SousVersionInconnue();
        }
    }
}

int32_t LitInstrument(Instrument *slot)
{
    if (VersionLecture >= kV0200) {
        // A first word of 0 is an empty slot with nothing after it.
        if (LitU16() == 0) {
            slot->alloue = 0;
            return DonneesEpuisees() ? 0 : 1;
        }
        slot->alloue = 1;
    } else {
        slot->alloue = 1;
        // The oldest blocks have no presence word and no header fields beyond the name. Reading
        // into a local buffer leaves the slot's name alone if the read fails.
        char nom[kTailleNomSlot];
        if (!ReadString(nom, sizeof nom))
            return 0;
        memcpy(slot->nom, nom, sizeof slot->nom);
        slot->sortie = kSortieMidi;
        slot->port = 0;
        slot->sonBase = 1;
        return LitChunks(slot) ? 1 : 0;
    }
    if (!ReadString(slot->nom, sizeof slot->nom))
        return 0;
    slot->sonBase = (uint8_t)LitU8();
    slot->batterie = (uint8_t)LitU8();
    slot->numeroSon = LitI32();
    LitSortie(slot);
    LitDonneesDriver(slot);
    LitReglagesJeu(slot);
    // Checked before the chunks, because the header readers do not report a short file themselves.
    if (DonneesEpuisees())
        return 0;
    return LitChunks(slot) ? 1 : 0;
}

int32_t EcritInstrument(const Instrument *slot, Boolean exporte, int16_t modeCompact)
{
    WriteShort(1);
    char nom[kTailleNomSlot];
    // At most 79 characters are copied and the last byte is set, so WriteString finds an end even
    // if the slot's name fills its buffer.
    memcpy(nom, slot->nom, sizeof nom - 1);
    nom[sizeof nom - 1] = 0;
    WriteString(nom);
    WriteCar(exporte ? 0 : slot->sonBase);
    WriteCar(slot->batterie);
    WriteLong(slot->numeroSon);
    // Older versions get the single code that LitSortie decodes: MIDI port 2 is written as 11. An
    // output that is neither MIDI nor kSortieQuic goes out as 6 and is read back as kSortieObsn.
    if (VersionEcriture >= kV9630) {
        WriteLong((int32_t)slot->sortie);
        WriteLong(slot->port);
    } else if (slot->sortie == kSortieMidi) {
        WriteShort((uint16_t)(slot->port + 9));
    } else {
        WriteShort(slot->sortie == kSortieQuic ? 7 : 6);
    }
    // Says that no driver data follow, which is the short path of LitDonneesDriver.
    WriteCar(0);
    // The octave is added to a copy, because the slot must come out of the save unchanged.
    int16_t transposition = slot->transposition;
    if (VersionEcriture <= kV9700 && TransposeAncienne(slot))
        transposition = (int16_t)(transposition + 12);
    WriteCar((uint8_t)transposition);
    WriteShort((uint16_t)slot->decalageVelocite);
    WriteShort(slot->echelleVelocite);
    WriteShort((uint16_t)slot->canalMidi);
    WriteCar(slot->volumeFixe);
    WriteShort(slot->volume);
    WriteCar(slot->panFixe);
    WriteShort(slot->pan);
    WriteCar(slot->reverbFixe);
    WriteShort(slot->reverb);
    WriteCar(slot->chorusFixe);
    WriteShort(slot->chorus);
    if (VersionEcriture >= kV9820) {
        WriteCar(slot->extraFixe);
        WriteShort(slot->extra);
    }
    WriteCar(slot->groupeAFixe ? 1 : 0);
    if (slot->groupeAFixe)
        EcritQuatreShorts(slot->groupeA);
    WriteCar(slot->groupeBFixe ? 1 : 0);
    if (slot->groupeBFixe)
        EcritQuatreShorts(slot->groupeB);
    WriteCar(slot->effetsFixes ? 1 : 0);
    if (slot->effetsFixes)
        WriteParamFx(&slot->effets);
    WriteLong((int32_t)kChunkMidi);
    WriteShort(kSousVersionMidi);
    EcritParamsMidiInstrument(slot);
    WriteLong((int32_t)kChunkDgit);
    EcritEchantillonsNumeriques(slot, exporte, modeCompact, slot->sonBase != 0);
    // The zero tag ends the chunk loop of LitChunks; without it the reader would take the next
    // block's bytes for tags.
    WriteLong(0);
    return 1;
}

// Whether a staff of the score plays the slot.
static Boolean InstrumentUtilise(PartitionHdl partition, int16_t i)
{
    for (int16_t k = 0; k < (*partition)->nbPortees; k++)
        if ((*(*partition)->portees[k])->indexInstrument == i)
            return true;
    // The metronome's bell and click sound through no staff of their own.
    return EstInstrumentMetronome(partition, i);
}

int32_t EcritInstrumentPartition(PartitionHdl partition, int16_t i, Boolean exporte, int16_t modeCompact)
{
    const Instrument *slot = &(*partition)->instruments[i];
    // An unused slot is dropped for a non-zero mode alone. The same number then selects the sample
    // coding, so mode 0 keeps every allocated slot and packs samples run-length coded.
    if (!slot->alloue || (modeCompact != 0 && !InstrumentUtilise(partition, i))) {
        WriteShort(0);
        return 1;
    }
    return EcritInstrument(slot, exporte, modeCompact);
}
