// The instrument table of a score. Slots never move within the array, so an
// index stays valid until its slot is deleted; the array itself moves when
// it grows, and the played score's staves are then attached again. Main
// thread only; growth runs between SuspendLecture and ReprendLecture.
#include "SINSTRUM.h"
#include "BREPOBJ.h"
#include "BreDocumentModele.h"
#include "BreRapports.h"
#include "BreMemoire.h"
#include "BrePlayKit.h"
#include "BreSonsInstrument.h"
#include "BreTransposition.h"
#include "ConfigMateriel.h"
#include "Memory.h"
#include "Portees.h"
#include "SingleByteText.h"
#include "TemplatesSon.h"

#include <cstdio>
#include <cstring>
#include <strings.h>

// Keeps the instrument slots of a score and links them to the staves that play them. A staff
// stores a slot index, while its player holds a direct pointer to the slot, so growing or
// reloading the table means installing the staves again. Slots are taken by AlloueInstrument,
// shared through a use count, and given back by DeleteInstrument once the references to them have
// been replaced. A slot owns its sample handles, so copies duplicate them and disposal releases
// them before the array goes. The name getters share one static buffer, whose text lasts until the
// next name request.
static const char kSourceInstruments[] = "SINSTRUM";
static const OSType kTagTable = TELO_FOURCC('T', '1', '5', '2');
static const OSType kTagTableAgrandie = TELO_FOURCC('T', '1', '5', '3');
// One memory tag for each of the four sample tables; CopieInstrument picks it with the table
// number.
static const OSType kTagsCopieEchantillons[4] = {TELO_FOURCC('C', 'p', 'I', 'D'), TELO_FOURCC('C', 'p', 'I', '2'),
                                                 TELO_FOURCC('C', 'p', 'I', '3'), TELO_FOURCC('C', 'p', 'I', '4')};

// File-error codes reported with the module name.
enum { kErreurPortMidi = 3, kErreurIndexHorsTable = 16, kErreurSlotLibre = 17, kErreurNomSlot = 18 };

static const char kNomInconnu[] = "<unknown>";
static const char kNomSupprime[] = "DELETE";
static const char kFormatNomInstrument[] = "Instr %d";

// The application's default output code, negative when unset, and the
// percussion channel setting (1-based, below 1 when unset).
static int32_t gSortieParDefaut = -1;
// Stored as users count channels, from 1, whereas a slot's canalMidi counts from 0: the value 10
// here becomes 9 in a slot.
static int16_t gCanalBatterie = 10;

// The name returned by the getters; longer than any name and its conversion.
static char gNomInstrument[256];

int16_t GetCanalMidiBatterie(void) { return gCanalBatterie; }
// The value is clamped to 0 to 16, where 0 means unset: -3 is stored as 0 and 20 as 16.
void SetCanalMidiBatterie(int16_t canal) { gCanalBatterie = canal < 0 ? 0 : canal > 16 ? 16 : canal; }

// The output of a new slot: the application's default output code when it
// is set, else what the device configuration offers (the digital output
// when it is configured, else the first configured MIDI output).
static void SortieParDefaut(OSType *sortie, int32_t *port)
{
    *port = 0;
    // Zero counts as a set output code here; only a negative value falls through to the device
    // configuration.
    if (gSortieParDefaut >= 0) {
        *sortie = (OSType)gSortieParDefaut;
        return;
    }
    *sortie = 0;
    ChoisitSortieInstrument(sortie, port);
}

// Sets the defaults field by field and does not clear the rest, so name, index and allocation flag
// keep what they held. RemetSlot zeroes the slot first when a blank one is needed.
void InitInstrument(Instrument *slot)
{
    slot->texteDriver[0] = 0;
    slot->numeroSon = 0;
    slot->sonBase = 1;
    slot->batterie = 0;
    slot->echelleVelocite = 127;
    // The volume starts as fixed at 127, while the pan of 64 is stored but not fixed, so
    // InstrumentsEquivalents compares the first and ignores the second.
    slot->volumeFixe = 1;
    slot->volume = 127;
    slot->panFixe = 0;
    slot->pan = 64;
    InitMidiInstrument(slot);
    InitZonesInstrument(slot);
    SortieParDefaut(&slot->sortie, &slot->port);
}

// A zeroed slot with the defaults and its own index.
static void RemetSlot(Instrument *slot, uint16_t index)
{
    // The sample handles are wiped without being released, so a slot that owns samples must go
    // through LibereInstrument before it comes here.
    memset(slot, 0, sizeof *slot);
    InitInstrument(slot);
    slot->index = index;
}

// Players point straight into the instrument array, so after the array has moved each staff with
// an instrument must take its pointer again from its index. Staves with a negative index have no
// slot and are skipped.
static void RattachePortees(PartitionHdl partition)
{
    for (int16_t i = 0; i < (*partition)->nbPortees; i++) {
        PorteeHdl portee = (*partition)->portees[i];
        if ((*portee)->indexInstrument >= 0)
            InstalleInstrumentPortee(partition, portee);
    }
}

// Returns the lowest free slot, growing or creating the table when there is none, and gives -1 on
// failure. Any Instrument pointer held by the caller may be stale afterwards; the index is what to
// keep.
int16_t AlloueInstrument(PartitionHdl partition)
{
    if (!partition)
        return -1;
    // Playback reads slots through raw pointers, so it stays suspended while the array may be
    // replaced; each exit below this line must resume it.
    SuspendLecture(partition);
    Partition *p = *partition;
    int16_t pris = -1;
    if (p->instruments) {
        for (int16_t i = 0; i < p->nbInstruments && pris < 0; i++)
            if (!p->instruments[i].alloue)
                pris = i;
        if (pris < 0) {
            int16_t ancien = p->nbInstruments;
            // The table doubles (by 16 at least, up to the largest count):
            // an import that makes thousands of staves copies it a few
            // times, not once for every 16 slots.
            int32_t nouveau = ancien < kPasTableInstruments ? ancien + kPasTableInstruments : 2 * (int32_t)ancien;
            // Indexes are int16_t, so the count stops at 32767: 16384 slots would double to 32768
            // and are cut to 32767. A table already at 32767 is not cut, keeps a size above the
            // limit, and so ends in the failure branch below.
            if (nouveau > 32767 && ancien < 32767)
                nouveau = 32767;
            Instrument *table = nouveau <= 32767
                                    ? (Instrument *)NewPtrMemClear((Size)nouveau * (Size)sizeof(Instrument),
                                                                   kTagTableAgrandie)
                                    : nullptr;
            if (!table) {
                VerifieErreurMemoire();
                ReprendLecture(partition);
                return -1;
            }
            // The slots are moved byte for byte, so their sample handles now belong to the new
            // array. Only the old array is disposed of; releasing its slots as well would free
            // samples still in use.
            memcpy(table, p->instruments, (size_t)ancien * sizeof(Instrument));
            DisposePtrMem((Ptr)p->instruments);
            p = *partition;
            p->instruments = table;
            p->nbInstruments = (int16_t)nouveau;
            // The added slots are zeroed and therefore free, and the first of them sits at the old
            // count. With 16 full slots the table becomes 32 and slot 16 is taken.
            pris = ancien;
        }
    } else {
        Instrument *table =
            (Instrument *)NewPtrMemClear((Size)kPasTableInstruments * (Size)sizeof(Instrument), kTagTable);
        if (!table) {
            ReprendLecture(partition);
            return -1;
        }
        p = *partition;
        p->instruments = table;
        p->nbInstruments = kPasTableInstruments;
        for (int16_t i = 0; i < kPasTableInstruments; i++)
            RemetSlot(&table[i], (uint16_t)i);
        pris = 0;
    }
    Instrument *slot = &(*partition)->instruments[pris];
    // A reused slot still carries the name and settings of the deleted instrument, and a slot
    // added by growth has no defaults or index yet; both are put right here before the slot is
    // marked as taken.
    RemetSlot(slot, (uint16_t)pris);
    slot->alloue = 1;
    if (EstPartitionJouee(partition))
        RattachePortees(partition);
    ReprendLecture(partition);
    return pris;
}

// Tells only that the index lies inside the table. The slot may still be free, so callers that
// need a live instrument test alloue as well.
static Boolean IndexValide(PartitionHdl partition, int16_t i)
{
    return partition && (*partition)->instruments && i >= 0 && i < (*partition)->nbInstruments;
}

void SetNomInstrument(PartitionHdl partition, int16_t i, const char *nom)
{
    if (!IndexValide(partition, i)) {
        RapportErreurFichier(kSourceInstruments, kErreurNomSlot);
        return;
    }
    Instrument *slot = &(*partition)->instruments[i];
    // Naming a free slot is reported, yet the name is still written; only an index outside the
    // table stops the call.
    if (!slot->alloue)
        RapportErreurFichier(kSourceInstruments, kErreurNomSlot);
    snprintf(slot->nom, sizeof slot->nom, "%s", nom ? nom : "");
}

// Builds a complete instrument from a sound number and returns its index, or the negative result
// of AlloueInstrument. An output of 0 keeps the default one chosen when the slot was reset.
int16_t CreeInstrument(PartitionHdl partition, int32_t numeroSon, const char *nom, OSType sortie)
{
    int16_t i = AlloueInstrument(partition);
    if (i < 0)
        return i;
    Instrument *slot = &(*partition)->instruments[i];
    slot->numeroSon = numeroSon;
    // Sounds from kPremierSonBatterie upwards are percussion and get channel 9, which is MIDI
    // channel 10 counted from 1.
    if (numeroSon > kPremierSonBatterie - 1) {
        slot->batterie = 1;
        slot->canalMidi = 9;
    }
    if (sortie != 0)
        slot->sortie = sortie;
    // The MIDI program and bank, or the kit and its drum key, follow the
    // sound number.
    CalculeBanqueMidiInstrument(slot);
    SetNomInstrument(partition, i, nom);
    return i;
}

static Boolean NomEstPris(PartitionHdl partition, const char *nom, int16_t exclu)
{
    // The comparison ignores case, so "Piano" and "PIANO" count as the same name.
    return ChercheInstrumentParNom(partition, nom, exclu) >= 0;
}

// Gives the staff a new slot of its own, named after it and set up for its type. On failure the
// staff is left with index -1 and the result is 0.
int32_t AttacheInstrumentPortee(PorteeHdl portee)
{
    if (!portee || !(*portee)->partition)
        return 0;
    PartitionHdl partition = (*portee)->partition;
    int16_t i = AlloueInstrument(partition);
    (*portee)->indexInstrument = i;
    char nom[kLongueurNomInstrument];
    // The new slot is excluded from the search. If another instrument has the name, a numbered one
    // is made from the index plus one: slot 4 becomes "Instr 5".
    if (i >= 0 && NomEstPris(partition, (*portee)->nom, i))
        snprintf(nom, sizeof nom, kFormatNomInstrument, i + 1);
    else {
        // Names are cut to what a slot holds.
        size_t n = strnlen((*portee)->nom, sizeof nom - 1);
        memcpy(nom, (*portee)->nom, n);
        nom[n] = 0;
    }
    if (i < 0)
        return 0;
    SuspendLecture(partition);
    Instrument *slot = &(*partition)->instruments[i];
    if ((*portee)->type == kPorteeBatterie) {
        slot->numeroSon = kSonBatterieStandard;
        slot->batterie = 1;
        // The setting counts from 1 and the slot from 0, so 10 gives 9; an unset value falls back
        // to 9 too.
        slot->canalMidi = gCanalBatterie >= 1 ? (int16_t)(gCanalBatterie - 1) : 9;
    } else if ((*portee)->type == kPorteeStandard) {
        slot->numeroSon = 0;
        Boolean pris[16] = {false};
        const Partition *p = *partition;
        for (int16_t k = 0; k < p->nbInstruments; k++)
            if (k != i && p->instruments[k].alloue && p->instruments[k].canalMidi >= 0 &&
                p->instruments[k].canalMidi < 16)
                pris[p->instruments[k].canalMidi] = true;
        // Channel 0 is the fallback when 1 to 15 are all taken. Otherwise the lowest free one from
        // 1 wins: with 1 and 2 in use, the staff gets 3.
        slot->canalMidi = 0;
        for (int16_t c = 1; c < 16; c++)
            if (!pris[c]) {
                slot->canalMidi = c;
                break;
            }
    }
    ReprendLecture(partition);
    SetNomInstrument(partition, i, nom);
    return 1;
}

// Frees a slot without moving the others. References in staves, their lines and the rest of the
// score go to the first other allocated slot, or to -1 when this was the last one.
void DeleteInstrument(PartitionHdl partition, int16_t i)
{
    if (!IndexValide(partition, i)) {
        RapportIncoherence("DeleteInstrument:Mauvais index d'instrument");
        return;
    }
    if (!(*partition)->instruments[i].alloue) {
        RapportIncoherence("DeleteInstrument:Instrument non alloue");
        return;
    }
    Instrument *slot = &(*partition)->instruments[i];
    // The name stays in the freed slot, but the searches skip free slots and so do not find it.
    snprintf(slot->nom, sizeof slot->nom, "%s", kNomSupprime);
    int16_t remplacant = GetAutreInstrumentAlloue(partition, i);
    for (int16_t k = 0; k < (*partition)->nbPortees; k++) {
        PorteeHdl portee = (*partition)->portees[k];
        if ((*portee)->indexInstrument == i)
            (*portee)->indexInstrument = remplacant;
        RemplaceInstrumentLignes(portee, i, remplacant);
    }
    RemplaceInstrumentPartition(partition, i, remplacant);
    // The address is taken again after the calls on the score, and the samples are released only
    // once the references have been replaced.
    slot = &(*partition)->instruments[i];
    LibereInstrument(slot);
    slot->alloue = 0;
}

// Replaces the table with n free slots; 0 is accepted and leaves no table. The new array is
// obtained before the old one goes, so a failed allocation changes nothing. Samples held by the
// old slots are not released here.
int32_t AlloueTableInstruments(PartitionHdl partition, int16_t n)
{
    if (!partition || n < 0)
        return 0;
    Instrument *table = nullptr;
    if (n > 0) {
        table = (Instrument *)NewPtrMemClear((Size)n * (Size)sizeof(Instrument), kTagTable);
        if (!table)
            return 0;
        for (int16_t i = 0; i < n; i++)
            RemetSlot(&table[i], (uint16_t)i);
    }
    DisposePtrMem((Ptr)(*partition)->instruments);
    (*partition)->instruments = table;
    (*partition)->nbInstruments = n;
    return 1;
}

// With drapeau set all four sample tables are duplicated, otherwise only the first. On failure the
// handles already copied are released and the result is false; the source is untouched either way.
Boolean CopieInstrument(const Instrument *source, Instrument *destination, Boolean drapeau)
{
    memcpy(destination, source, sizeof *destination);
    // Without its converted samples the copy must load them again to play.
    if (!drapeau)
        destination->sonCharge = 0;
    // After the memcpy the destination shares the source's handles. They are cleared before any
    // copying, because the release on failure would otherwise free the source's own samples.
    for (int t = 0; t < 4; t++)
        for (int z = 0; z < kNbZonesInstrument; z++)
            destination->modele.echantillons[t][z] = nullptr;
    for (int t = 0; t < (drapeau ? 4 : 1); t++)
        for (int z = 0; z < kNbZonesInstrument; z++) {
            Handle h = source->modele.echantillons[t][z];
            if (!h)
                continue;
            Handle c = HandToHandMem(h, kTagsCopieEchantillons[t]);
            if (!c) {
                LibereEchantillonsInstrument(destination);
                return false;
            }
            destination->modele.echantillons[t][z] = c;
        }
    return true;
}

// Returns a separate array that the caller owns, or null for an empty table or a lack of memory.
// Its length is the score's nbInstruments and is not stored with it.
Instrument *DupliqueTableInstruments(PartitionHdl partition, Boolean drapeau)
{
    if (!partition || !(*partition)->instruments || (*partition)->nbInstruments <= 0)
        return nullptr;
    int16_t n = (*partition)->nbInstruments;
    Instrument *copie = (Instrument *)NewPtrMemClear((Size)n * (Size)sizeof(Instrument), kTagTable);
    if (!copie)
        return nullptr;
    const Instrument *source = (*partition)->instruments;
    for (int16_t i = 0; i < n; i++) {
        if (!source[i].alloue) {
            memcpy(&copie[i], &source[i], sizeof copie[i]);
            continue;
        }
        if (!CopieInstrument(&source[i], &copie[i], drapeau)) {
            // CopieInstrument has already released slot i itself, so only the slots before it are
            // released here: a failure at slot 3 frees slots 0 to 2, then the array.
            LibereInstruments(copie, i);
            DisposePtrMem((Ptr)copie);
            return nullptr;
        }
        copie[i].index = (uint16_t)i;
    }
    return copie;
}

// Drops the pointer and the count without freeing anything, so the table must already be disposed
// of or have another owner.
void OublieTableInstruments(PartitionHdl partition)
{
    (*partition)->instruments = nullptr;
    (*partition)->nbInstruments = 0;
}

int32_t LibereInstrument(Instrument *slot)
{
    LibereEchantillonsInstrument(slot);
    return 1;
}

// Releases what the allocated slots hold, but neither disposes of the array nor marks the slots
// free.
void LibereInstruments(Instrument *table, int16_t n)
{
    if (!table)
        return;
    for (int16_t i = 0; i < n; i++)
        if (table[i].alloue)
            LibereInstrument(&table[i]);
}

void LibereTableInstruments(PartitionHdl partition)
{
    if (!partition)
        return;
    LibereInstruments((*partition)->instruments, (*partition)->nbInstruments);
    DisposePtrMem((Ptr)(*partition)->instruments);
    OublieTableInstruments(partition);
}

int16_t CompteInstrumentsAlloues(PartitionHdl partition)
{
    int16_t n = 0;
    if (partition && (*partition)->instruments)
        for (int16_t i = 0; i < (*partition)->nbInstruments; i++)
            n += (*partition)->instruments[i].alloue ? 1 : 0;
    return n;
}

// Returns the lowest allocated index other than i, or -1 when there is none.
int16_t GetAutreInstrumentAlloue(PartitionHdl partition, int16_t i)
{
    if (partition && (*partition)->instruments)
        for (int16_t k = 0; k < (*partition)->nbInstruments; k++)
            if (k != i && (*partition)->instruments[k].alloue)
                return k;
    return -1;
}

int16_t ChercheInstrumentParNom(PartitionHdl partition, const char *nom, int16_t exclu)
{
    if (partition && nom && (*partition)->instruments)
        for (int16_t k = 0; k < (*partition)->nbInstruments; k++) {
            const Instrument &slot = (*partition)->instruments[k];
            if (k != exclu && slot.alloue && strcasecmp(slot.nom, nom) == 0)
                return k;
        }
    return -1;
}

int16_t ChercheInstrumentParSon(PartitionHdl partition, int32_t numeroSon)
{
    if (partition && (*partition)->instruments)
        for (int16_t k = 0; k < (*partition)->nbInstruments; k++) {
            const Instrument &slot = (*partition)->instruments[k];
            if (slot.alloue && slot.numeroSon == numeroSon)
                return k;
        }
    return -1;
}

// Compares sound settings only; name, output and channel play no part. A setting with a fixed flag
// is compared only when both flags are set: volumes 80 and 100 are equivalent if neither is fixed.
Boolean InstrumentsEquivalents(const Instrument *a, const Instrument *b)
{
    if (a->sonBase != b->sonBase || a->batterie != b->batterie || a->numeroSon != b->numeroSon ||
        a->transposition != b->transposition || a->decalageVelocite != b->decalageVelocite ||
        a->echelleVelocite != b->echelleVelocite || a->volumeFixe != b->volumeFixe)
        return false;
    if (a->volumeFixe && a->volume != b->volume)
        return false;
    if (a->panFixe != b->panFixe || (a->panFixe && a->pan != b->pan))
        return false;
    if (a->reverbFixe != b->reverbFixe || (a->reverbFixe && a->reverb != b->reverb))
        return false;
    if (a->chorusFixe != b->chorusFixe || (a->chorusFixe && a->chorus != b->chorus))
        return false;
    if (a->groupeAFixe != b->groupeAFixe || (a->groupeAFixe && memcmp(a->groupeA, b->groupeA, sizeof a->groupeA)))
        return false;
    if (a->groupeBFixe != b->groupeBFixe || (a->groupeBFixe && memcmp(a->groupeB, b->groupeB, sizeof a->groupeB)))
        return false;
    if (a->effetsFixes != b->effetsFixes || (a->effetsFixes && memcmp(&a->effets, &b->effets, sizeof a->effets)))
        return false;
    return true;
}

int16_t ChercheInstrumentEquivalent(PartitionHdl partition, const Instrument *modele, int16_t exclu)
{
    if (partition && modele && (*partition)->instruments)
        for (int16_t k = 0; k < (*partition)->nbInstruments; k++) {
            const Instrument *slot = &(*partition)->instruments[k];
            if (k != exclu && slot->alloue && InstrumentsEquivalents(slot, modele))
                return k;
        }
    return -1;
}

const char *GetNomInstrumentMacRoman(PartitionHdl partition, int16_t i)
{
    if (!IndexValide(partition, i) || !(*partition)->instruments[i].alloue)
        snprintf(gNomInstrument, sizeof gNomInstrument, "%s", kNomInconnu);
    else
        snprintf(gNomInstrument, sizeof gNomInstrument, "%s", (*partition)->instruments[i].nom);
    return gNomInstrument;
}

const char *GetNomInstrument(PartitionHdl partition, int16_t i)
{
    char macRoman[kLongueurNomInstrument];
    // The text is copied out first because the conversion below writes into the same static buffer
    // that the Mac Roman getter returns.
    snprintf(macRoman, sizeof macRoman, "%s", GetNomInstrumentMacRoman(partition, i));
    size_t o = 0;
    // One character takes at most three bytes in UTF-8, so the bound leaves room for it and the
    // final zero.
    for (const unsigned char *s = (const unsigned char *)macRoman; *s && o + 4 < sizeof gNomInstrument; s++) {
        uint32_t c = (uint32_t)MacRomanCharToUnicode(*s);
        if (c < 0x80) {
            gNomInstrument[o++] = (char)c;
        } else if (c < 0x800) {
            // For example, é is U+00E9 and gives the two bytes C3 A9.
            gNomInstrument[o++] = (char)(0xC0 | (c >> 6));
            gNomInstrument[o++] = (char)(0x80 | (c & 0x3F));
        } else {
            // The dagger, U+2020, takes this branch and gives E2 80 A0.
            gNomInstrument[o++] = (char)(0xE0 | (c >> 12));
            gNomInstrument[o++] = (char)(0x80 | ((c >> 6) & 0x3F));
            gNomInstrument[o++] = (char)(0x80 | (c & 0x3F));
        }
    }
    gNomInstrument[o] = 0;
    return gNomInstrument;
}

uint16_t GetPanInstrument(DocumentModele *doc, int16_t i)
{
    // With no such slot the answer is 64, the same pan that InitInstrument sets.
    if (!doc || !IndexValide(doc->partitionCourante, i))
        return 64;
    return (*doc->partitionCourante)->instruments[i].pan;
}

// Returns true when no allocated slot had a use left, false when some did and the counts were
// cleared.
Boolean RemetAZeroUtilisationsInstruments(PartitionHdl partition)
{
    if (!partition || !(*partition)->instruments)
        return true;
    Instrument *table = (*partition)->instruments;
    int16_t n = (*partition)->nbInstruments;
    int16_t premier = -1;
    for (int16_t k = 0; k < n && premier < 0; k++)
        if (table[k].alloue && table[k].utilisations)
            premier = k;
    if (premier < 0)
        return true;
    for (int16_t k = premier; k < n; k++)
        table[k].utilisations = 0;
    return false;
}

int32_t AttacheInstrumentLecteur(Instrument *slot, LecteurPortee *lecteur)
{
    if (!slot || !lecteur)
        return 0;
    lecteur->instrument = slot;
    // The use is counted before the driver is installed, and taken back below if the MIDI port
    // does not exist. LibereCouchesSon relies on this count to know when the last staff lets go.
    slot->utilisations++;
    if (slot->sortie == kSortieZels || slot->sortie == kSortieObsn || slot->sortie == kSortieExmo)
        return InstalleDriverNumerique(lecteur);
    if (GetPortMidiInstrument(slot->sortie, slot->port) < 0) {
        RapportErreurFichier(kSourceInstruments, kErreurPortMidi);
        slot->utilisations--;
        return 0;
    }
    return InstalleDriverMidi(lecteur);
}

int32_t InstalleInstrumentPortee(PartitionHdl partition, PorteeHdl portee)
{
    if (!partition || !portee)
        return 0;
    Portee *p = *portee;
    // Cleared first, so a staff stopped by a bad index or a free slot does not keep a pointer to
    // its former instrument.
    p->lecteur.instrument = nullptr;
    // Chord staves get the null driver and need no slot, so their index is not checked.
    if (p->type == kPorteeAccords)
        return InstalleDriverNul(&p->lecteur);
    int16_t i = p->indexInstrument;
    if (!IndexValide(partition, i)) {
        RapportErreurFichier(kSourceInstruments, kErreurIndexHorsTable);
        return 0;
    }
    Instrument *slot = &(*partition)->instruments[i];
    if (!slot->alloue) {
        RapportErreurFichier(kSourceInstruments, kErreurSlotLibre);
        return 0;
    }
    return AttacheInstrumentLecteur(slot, &p->lecteur);
}

void InstalleInstrumentsPartition(PartitionHdl partition)
{
    if (!partition)
        return;
    for (int16_t i = 0; i < (*partition)->nbPortees; i++)
        InstalleInstrumentPortee(partition, (*partition)->portees[i]);
}

void LibereCouchesSon(PartitionHdl partition, PorteeHdl portee)
{
    (void)partition;
    if (!portee)
        return;
    LecteurPortee *lecteur = &(*portee)->lecteur;
    Instrument *slot = lecteur->instrument;
    if (!lecteur->driver.LibereSortie || !slot || slot->utilisations == 0)
        return;
    // Only the last user releases the output: with three staves on one slot the count goes 3, 2,
    // 1, 0 and the third call does the work.
    if (--slot->utilisations == 0) {
        lecteur->driver.LibereSortie(portee, lecteur);
        (*portee)->lecteur.instrument = nullptr;
    }
}

void RechargeCouchesSon(PartitionHdl partition)
{
    if (!partition)
        return;
    // Every staff lets go first, so that a slot shared by several staves
    // reaches no use and is released before any staff takes it again.
    SuspendLecture(partition);
    for (int16_t i = 0; i < (*partition)->nbPortees; i++)
        LibereCouchesSon(partition, (*partition)->portees[i]);
    for (int16_t i = 0; i < (*partition)->nbPortees; i++)
        InstalleInstrumentPortee(partition, (*partition)->portees[i]);
    ReprendLecture(partition);
}

// Loads the templates of allocated slots that use a base sound and have no samples yet, and
// returns how many loaded. The staves are reinstalled even when that number is 0.
int16_t RechargeTemplatesInstruments(PartitionHdl partition)
{
    if (!partition)
        return 0;
    int16_t n = 0;
    SuspendLecture(partition);
    for (int16_t k = 0; k < (*partition)->nbInstruments; k++) {
        Instrument *slot = &(*partition)->instruments[k];
        if (!slot->alloue || !slot->sonBase || slot->echantillonsCharges)
            continue;
        if (ChargeTemplateSon(slot->numeroSon, slot) > 0)
            n++;
    }
    ReprendLecture(partition);
    RechargeCouchesSon(partition);
    return n;
}

// Gives the highest layer number used plus one, not the number of distinct layers: zones on layers
// 0, 0 and 2 give 3. The zone count is capped so the loop stays inside the array.
int16_t ParcourtLayersInstrument(const Instrument *slot)
{
    int16_t n = (int16_t)slot->modele.nbZones;
    if (n < 1)
        return 0;
    if (n > kNbZonesInstrument)
        n = kNbZonesInstrument;
    int16_t haute = 0;
    for (int16_t z = 0; z < n; z++)
        if (slot->modele.zones[z].couche > haute)
            haute = slot->modele.zones[z].couche;
    return (int16_t)(haute + 1);
}

// Byte offsets of (start velocity, start level, end velocity, end level) of
// each layer in the stored layer bytes; -1 for the fixed ends.
static const int8_t kPlacesCouches[4][4] = {
    {-1, 1, 0, 2},
    {3, 5, 4, 6},
    {7, 9, 8, 10},
    {11, 12, -1, 13},
};

int32_t GetParamLayer(const Instrument *slot, int16_t couche, uint16_t *veloDebut, uint16_t *niveauDebut,
                      uint16_t *veloFin, uint16_t *niveauFin)
{
    if (couche < 0 || couche > 3) {
        RapportIncoherence("GetParamLayer bad layer number");
        return 1;
    }
    const int8_t *places = kPlacesCouches[couche];
    uint16_t *sorties[4] = {veloDebut, niveauDebut, veloFin, niveauFin};
    for (int k = 0; k < 4; k++) {
        // A place of -1 stands for a fixed end: velocity 0 where layer 0 starts, 127 where layer 3
        // ends. Layer 1 reads its start velocity from byte 3 and its end velocity from byte 4.
        uint16_t v = places[k] >= 0 ? slot->modele.couches[places[k]] : (k == 0 ? 0 : 127);
        *sorties[k] = v;
    }
    return 1;
}

void SetParamLayer(Instrument *slot, int16_t couche, uint16_t veloDebut, uint16_t niveauDebut, uint16_t veloFin,
                   uint16_t niveauFin)
{
    if (couche < 0 || couche > 3)
        return;
    const int8_t *places = kPlacesCouches[couche];
    const uint16_t valeurs[4] = {veloDebut, niveauDebut, veloFin, niveauFin};
    for (int k = 0; k < 4; k++)
        if (places[k] >= 0)
            slot->modele.couches[places[k]] = (uint8_t)valeurs[k];
}

uint8_t GetOctetCouchesInstrument(const Instrument *slot) { return slot->modele.octetCouches; }
void SetOctetCouchesInstrument(Instrument *slot, uint8_t valeur) { slot->modele.octetCouches = valeur; }

void RemplaceInstrumentsPortee(PartitionHdl partition, PorteeHdl portee, int16_t intervalle, int16_t mode)
{
    (void)mode; // the direction follows from the two transpositions
    if (!partition || !portee || (*portee)->partition != partition || !(*partition)->instruments)
        return;
    // The slot is used only to decide whether there is work: percussion is not transposed, and an
    // instrument already at this interval is left alone.
    const int16_t slot = (*portee)->indexInstrument;
    if (slot < 0 || slot >= (*partition)->nbInstruments || (*partition)->instruments[slot].batterie ||
        (*partition)->instruments[slot].transposition == intervalle)
        return;
    ChangeTranspositionPortee((*partition)->document, portee, intervalle, kTranspositionEcrit);
}
