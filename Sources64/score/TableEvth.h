// Per-bar layout adjustments of a staff: a handle of EltEvth records (tag
// 'evth') held by the staff, each adding its value, from its bar, to the
// layout value named by its letter. The staff owns its table; a null table
// means no adjustment. The view records of a score hold detached tables of
// the same form, coded by the same codec. Main thread only.
#pragma once

#include "TeloTypes.h"

#include <vector>

struct Portee;
typedef Portee **PorteeHdl;
struct DocumentModele;
struct ResultatObjetPage;
struct Partition;
typedef Partition **PartitionHdl;

#pragma pack(push, 2)
// One adjustment; the table's record count is its size divided by 10.
struct EltEvth {
    int32_t code;    // ASCII letter naming the adjusted value
    int16_t mesure;  // bar, from 0
    int32_t valeur;  // unscaled layout units, 0 no adjustment
};
#pragma pack(pop)
static_assert(sizeof(EltEvth) == 10, "a layout adjustment is 10 bytes");

enum {
    kEvthEspacement = 'A',      // the staff's extra spacing; set on this staff only
    kEvthEspacementB = 'B',     // a vertical spacing value of the staff
    kEvthMargeDroite = 'D',     // right indent of the system starting at the bar
    kEvthMargeGauche = 'G',     // left indent of the system starting at the bar
    kEvthHauteur = 'H',         // the staff's height in the system
    kEvthLignesTexte = 'L',     // legacy text-line mask, converted after loading
    kEvthDecalageSysteme = 'M', // extra vertical offset of the system
    kEvthEspacementN = 'N',     // a further vertical spacing value of the staff
    kEvthEspacement2 = 'P',     // second extra spacing; set on this staff only
    kEvthTablature = 'T'        // line spacing of the staff's tablature
};

// Per staff. A staff without a table answers 0 and is left alone by the
// removers; the setters create the table.
int32_t GetValeurEvth(PorteeHdl portee, int32_t code, int16_t premiere, int16_t derniere);

// While one is alive, GetValeurEvth finds the records of a score's staves
// through an index by code and bar instead of reading every record, so that
// a layout asking for each system's adjustments costs the systems plus the
// records rather than their product. A layout holds one over its run; a
// staff whose table changes meanwhile is read record by record again.
struct IndexEvthPartition {
    struct Cle {
        int32_t code;
        int16_t mesure;
        int32_t rang; // the record's place in its table
        int32_t valeur;
    };
    struct Table {
        PorteeHdl portee;
        Handle table;
        int32_t n;
        std::vector<Cle> cles; // by code, bar, then place
    };
    explicit IndexEvthPartition(PartitionHdl partition);
    ~IndexEvthPartition();
    IndexEvthPartition(const IndexEvthPartition &) = delete;
    IndexEvthPartition &operator=(const IndexEvthPartition &) = delete;

    std::vector<Table> portees;
    IndexEvthPartition *precedent;
};
// While one lives, the setters remember where each (code, bar) record of
// the tables they wrote stands, so that setting a score's systems one after
// the other (an imported page layout) costs the records plus the bars set
// rather than their product. A table whose record count changed otherwise
// is read again; any other change through this file's routines forgets it.
struct LotEcrituresEvth {
    LotEcrituresEvth();
    ~LotEcrituresEvth();
    LotEcrituresEvth(const LotEcrituresEvth &) = delete;
    LotEcrituresEvth &operator=(const LotEcrituresEvth &) = delete;
};
// Sets (code, b) for every bar b of the range; codes other than 'A' and 'P'
// reach the following staves of the staff's linked group too. False when
// memory ran out (the records set so far stay).
Boolean SetValeurEvth(PorteeHdl portee, int32_t code, int16_t premiere, int16_t derniere, int32_t valeur);
Boolean SetMargeGaucheEvth(PorteeHdl portee, int16_t premiere, int16_t derniere, int32_t valeur);
int32_t GetNombreEvth(PorteeHdl portee);
// Takes the largest adjustment of the code over the score's bars (a bar
// without a record counts as 0) off every bar (each bar then carries a
// record) and answers it; 0 and nothing changed when it is 0.
int32_t NormaliseValeursEvth(PorteeHdl portee, int32_t code);
void SupprimeTableEvth(PorteeHdl portee);
// A copy of the staff's table ('dSHe'), or null (no table, or no memory).
Handle DupliqueTableEvth(PorteeHdl portee);
void SupprimeValeursNullesEvthPortee(PorteeHdl portee);

// Per score.
void EffaceCodeEvth(PartitionHdl partition, int32_t code);
void SupprimeTablesEvth(PartitionHdl partition);
void SupprimeValeursNullesEvth(PartitionHdl partition);
Boolean PartitionPossedeEvth(PartitionHdl partition);
// Bar upkeep, called once the score's bar count has changed: inserted bars
// take the left indent of the bar they push on (or of the last old bar when
// they are appended); deleted bars take their records with them.
void InsereMesuresEvth(PartitionHdl partition, int16_t a, int16_t nombre);
void SupprimeMesuresEvth(PartitionHdl partition, int16_t premiere, int16_t nombre);
void SupprimeMesuresEvthEntre(PartitionHdl partition, int16_t a, int16_t b);

// The page-layout editor's setter: sets the code on the staff (with
// allStaves on every staff; otherwise, when a time span is selected and the
// staff lies within the selected staves, on those staves) over the selected
// bars when the selection covers the system, else over the system's bars.
// With bySystem false the system and the selection are the whole score.
// The system is system `systeme` of page `page` of the page table of the
// score's document; nothing is done when it does not exist.
void AppliqueValeurEvth(PartitionHdl partition, PorteeHdl portee, int16_t page, int16_t systeme, int32_t code,
                        int32_t valeur, Boolean parSysteme, Boolean toutesPortees);

// The staff's base value that the page layout adds the adjustments of a
// key to: 'H' the height setting, 'B' the base-line setting, 'A', 'P' and
// 'N' the staff's geometry values; 0 for other keys. The setter keeps the
// screen and layout forms of the height and base line in step.
int32_t GetBaseEvthPortee(PorteeHdl portee, int32_t code);
void SetBaseEvthPortee(PorteeHdl portee, int32_t code, int32_t valeur);
// Folds the largest adjustment of 'H', 'B', 'N', 'A' and 'P' into each
// staff's base value and takes it off every bar, so that the page layout
// stays the same and the largest adjustment becomes 0.
void NormaliseEvthPartition(PartitionHdl partition);

// The names the page-layout drags use: zero every record of a code, drop
// the zero records, fold the largest adjustment into the base values.
void EffaceCleEvth(PartitionHdl partition, int32_t code);
void PurgeEvthNuls(PartitionHdl partition);
void ReporteEvthGeometrie(PartitionHdl partition);
// Sets the code over the bars of the hit record's system (parSysteme) or of
// the whole score, narrowed to the selected bars when the system's first
// bar lies inside a selection of more than one bar; on every staff
// (toutesPortees), else on the selected staves when the staff lies within a
// selection spanning more than 2 ticks, else on the staff alone. Flags the
// score's display tables for update.
void AppliqueEvthSelection(PartitionHdl partition, PorteeHdl portee, const ResultatObjetPage *trouve, int32_t code,
                           int32_t valeur, Boolean parSysteme, Boolean toutesPortees);
// After loading: drops records whose bar lies outside the score and turns
// the legacy 'L' masks into text-line settings, then drops them.
void VerifieTablesEvth(PartitionHdl partition);

// Resets the document's three page-layout settings blocks.
void ReinitialiseReglagesMiseEnPage(DocumentModele *doc);
// What the erase dialog (DialogueEffaceReglagesEvth) offers and does: the
// erasable codes in its boxes' order (0 out of range), whether a score
// holds a code, and the erasing of the codes efface checks (and, with
// reglages, the reset of the page-layout settings) as one undo unit, the
// document marked modified.
enum { kNbCodesEvthEffacables = 10 };
int32_t GetCodeEvthEffacable(int16_t i);
Boolean PartitionPossedeCodeEvth(PartitionHdl partition, int32_t code);
void EffaceReglagesEvth(DocumentModele *doc, const Boolean efface[kNbCodesEvthEffacables], Boolean reglages);

// Codec over the current file (big-endian): a u16 record count, then per
// record the code (i16), the bar (i16) and the value (i32). These work on a
// bare table handle so that detached tables (view records) share them.
// Writes at most 65535 records, so that the count always matches them.
void EcritTableEvth(Handle table);
// Writes the staff's table as the native reader keeps it: the records of
// bars outside its score's bars, which the reader drops, are left out, so
// that a score saves the same bytes once reopened.
void EcritTableEvthPortee(PorteeHdl portee);
// Replaces *table by the table read (null for a count of 0, the old table
// freed). A count beyond the bytes left, data that end inside the records
// or memory running out leave *table as it was, mark the data as ended and
// answer false.
Boolean LitTableEvth(Handle *table);
// A copy of a bare table ('dSHe'), or null.
Handle DupliqueTableEvthHandle(Handle table);
