// Creative Music Files (CMF 1.1, the FM-synthesis song format): the
// container, its header texts and its block of OPL2 instruments around one
// MIDI track, read and written by the Standard MIDI File code. A file's
// instruments map to General MIDI programs, and back, through the two
// instrument banks of the installation's data folder. Main thread only,
// not re-entrant.
#pragma once

#include "TeloTypes.h"

#include <stddef.h>

struct DocumentModele;
struct Instrument;

// The file header. Every 16-bit field is little-endian in the file; the
// offsets count from the start of the file, 0 meaning "none" for a text.
#pragma pack(push, 1)
struct EnteteCmf {
    char signature[4];             // "CTMF"
    uint8_t version[2];            // 01 01: 1.1
    uint8_t offsetInstruments[2];
    uint8_t offsetMusique[2];
    uint8_t ticksNoire[2];         // ticks per quarter note
    uint8_t ticksSeconde[2];       // the playing speed: the tempo with the field above
    uint8_t offsetTitre[2];
    uint8_t offsetCompositeur[2];
    uint8_t offsetRemarques[2];
    uint8_t canauxUtilises[16];    // 1 for each MIDI channel the music plays
    uint8_t nbInstruments[2];
    uint8_t tempoBase[2];          // not read; written 0
};
static_assert(sizeof(EnteteCmf) == 40, "CMF header");

// One instrument of the file's instrument block: the eleven OPL2 register
// values (modulator and carrier characteristic, level, attack/decay,
// sustain/release and wave select, then feedback/connection), a byte the
// banks keep with them and padding.
struct InstrumentCmf {
    uint8_t registres[11];
    uint8_t extra;
    uint8_t reserve[4];
};
static_assert(sizeof(InstrumentCmf) == 16, "CMF instrument");

// One General MIDI instrument in a bank file: the register values, three
// zero bytes, the byte that goes with them as the instrument's extra byte,
// a zero byte.
struct RecordBanqueCmf {
    uint8_t registres[11];
    uint8_t vide[3];
    uint8_t extra;
    uint8_t fin;
};
static_assert(sizeof(RecordBanqueCmf) == 16, "CMF bank record");

// A record of the export bank: its big-endian key (program x 256, plus the
// bank when the instrument selects one; bit 0x8000 and the drum key x 256 +
// kit for a drum kit), six bytes no one reads, the bank record.
struct RecordExportCmf {
    uint8_t cle[2];
    uint8_t inutilises[6];
    RecordBanqueCmf record;
};
static_assert(sizeof(RecordExportCmf) == 24, "CMF export bank record");
#pragma pack(pop)

// The bank files, in the installation's data folder: the import's (128
// records in General MIDI program order) and the export's (keyed records).
extern const char kBanqueImportCmf[];
extern const char kBanqueExportCmf[];
// Texts of the header are kept to this many characters.
enum { kLongueurTexteCmf = 63 };
// Written as the remarks of a score that has none; not read back as one.
extern const char kRemarquesCmf[];

// "CTMF" at the start of the current file; the file is left at offset 0.
Boolean IsFichierCmf(void);
// Reads the current file (open, any position) into a new current score of
// the document: true when its music was read. A file that is not a CMF
// 1.1 file, or that cannot be read (no ticks per quarter note, a music
// block past its end), is refused with the document's score as it was.
Boolean ChargeFichierCmf(DocumentModele *doc);
// Writes the document's current score to the current file (open for
// writing at 0) in one block; true when every byte was written. The
// singing synthesis is off while the score renders and back as it was on
// every path. `drapeau` is the save dispatcher's, unused here.
Boolean SauveFichierCmf(DocumentModele *doc, Boolean drapeau);

// The General MIDI program a program change of the file being read plays:
// the file's instrument of that number (instrument 0 past the last) found
// in the import bank, the program as it is when the file has no
// instruments, the bank is missing or holds no such record.
int16_t ConvertitProgrammeCmf(int16_t canal, int16_t programme);

// The export bank's key of an instrument slot.
uint32_t CleInstrumentCmf(const Instrument *slot);
// The instrument the export writes for a key: from the export bank's
// record with the greatest key not above it (the first of equal keys,
// record 0 when every key is above). False, with 16 zero bytes, when the
// bank cannot be read.
Boolean InstrumentExportCmf(uint32_t cle, InstrumentCmf *instrument);
