// Copy, cut and paste of a score's selection through typed clipboard
// flavours: the extent of the copied range ('Selc'), the staves' elements
// ('Note') and one flavour per kind of attached object, written and read
// by its owner. The filter ModeCopierColler chooses which kinds travel.
// Flavours are big-endian byte blocks that other instances and other X
// clients may have put there: every count read is bounded by the bytes
// present. Main thread only (the 'Note' reader is one global).
#pragma once

#include "BREPOBJ.h"
#include "BreLois.h"

struct AttributsElement;

// Bits of the copy-and-paste filter.
enum : uint32_t {
    kFiltreNotes = 0x001,
    kFiltreTextesLibres = 0x002,
    kFiltreParoles = 0x004,
    kFiltreNomsAccords = 0x008,
    kFiltreTextes = 0x00E,
    kFiltreDiagrammes = 0x010,
    kFiltreGraphiques = 0x020,
    kFiltreNuances = 0x040,
    kFiltreEffets = 0x080,
    kFiltreFormatMesures = 0x100,
    kFiltreRuptures = 0x200,
    kFiltreMetriques = 0x400,
    kFiltreArmatures = 0x800
};

enum : uint32_t {
    kTypeScrapSelc = 0x53656C63u, // 'Selc'
    kTypeScrapNote = 0x4E6F7465u, // 'Note'
    kTypeScrapInst = 0x494E5354u, // 'INST'
    kMagicScrapNotes = 0x4E6F7433u, // "Not3"
    kMagicScrapInstruments = 0xCAFEDECAu,
    // More instrument slots than this are refused, as the score reader does.
    kMaxInstrumentsScrap = 4096
};

// One 'Note' record as read back.
struct EnregistrementNote {
    int16_t porteeSource;   // the source staff's index field
    int16_t porteeRelative; // 0 for the first copied staff
    uint8_t batterie;       // from a drum staff
    EltPortee element;      // cached start stale; attachment index 0 when one was read
    int32_t ligne;          // line number in the source's rule lines, -1 none
    int16_t loi;            // rule index, -1 none
    int16_t zero;
    int32_t decalage;       // start minus the copied range's start, ticks
    uint8_t aLoi;           // a rule line record followed
};

// One entry of the paste target table, per relative staff.
struct CibleCollage {
    int16_t porteeRelative;
    uint8_t batterie;
    uint8_t ligne;          // one of its records carries a line number
    int32_t premierTemps;
    int32_t finMax;         // greatest end, relative to the base offset
    int32_t remplissage;    // fill length after its data
    int16_t cible;          // target staff index, -1 none
    uint8_t fusion;         // merged into the previous drum target (insert mode)
};

// Called for each pasted record with the start time of the element it
// became, and for each record of another relative staff with
// kTempsNonColle.
typedef void (*ProcElementColle)(PorteeHdl portee, const EnregistrementNote *enregistrement, uint32_t t,
                                 intptr_t argument);
enum : uint32_t { kTempsNonColle = 0xFFFFFFFFu };

int32_t CopieSelection(PartitionHdl partition);
int32_t CoupeSelection(PartitionHdl partition);
int32_t ColleSelection(PartitionHdl partition, int16_t flag);
int32_t ColleDansSelection(PartitionHdl partition);
// The clipboard's jump and repeat marks pasted at the view's insertion
// point (GetPorteeTempsInsertion): the end of the pasted span, or 0 when
// the clipboard holds no marks.
int32_t ColleRenvois(PartitionHdl partition);
// Edit > Paste over selected elements, once the caller has cleared them:
// the copied staves go in, in insert mode, from staff `premiere` and time
// `debut` (the first selected staff and element before the clear); the
// pasted elements become the element selection.
int32_t ColleSurElementsSelection(PartitionHdl partition, int16_t premiere, int32_t debut);

// The 'Note' reader. OuvreScrapNotes fetches the clipboard's flavour;
// OuvreBlocNotes reads a handle of 'Note' bytes (the caller keeps it).
// Both give the usable record count, 0 when absent or not "Not3".
int32_t OuvreScrapNotes(void);
int32_t OuvreBlocNotes(Handle bloc);
// The next record; 0, with the reader closed, when none is left or the
// data end inside it. With `attributs` the attachment's mark list belongs
// to the caller (only when the element's attachment index is 0); with a
// staff the graphic objects of the record are re-created there.
int32_t LitEnregistrementNote(PorteeHdl portee, EnregistrementNote *enregistrement, AttributsElement *attributs,
                              Loi *loi);
// The next record's relative staff and element, for a paste laid out by
// the target staff itself (the drum grid); false at the end.
Boolean LitElementPressePapiers(PorteeHdl portee, int16_t *source, EltPortee *element);
void FermeScrapNotes(int16_t flag);
// Writes one record through the current file.
void EcritEnregistrementNote(PorteeHdl portee, const EnregistrementNote *enregistrement, const Loi *loi);

int32_t GetEtendueScrapNotes(int32_t *etendue, Handle conteneur);
Handle AttribuePorteesCollage(PartitionHdl partition, int32_t base, int32_t *longueur);
int32_t CollePorteeScrap(PartitionHdl partition, int16_t cible, int16_t porteeRelative, int16_t insere, int32_t base,
                         int32_t longueur, int32_t *debut, int32_t *fin, ProcElementColle proc, intptr_t argument);
// Where copied attached objects are measured from: the range's first staff
// and start with a range, else the top and left of the selected objects.
void GetPositionCollageObjet(PartitionHdl partition, int16_t *portee, int32_t *position);
void MarqueElementColle(PorteeHdl portee, const EnregistrementNote *enregistrement, uint32_t t, intptr_t argument);

// One kind of object attached to staves, as its flavour is pasted: each
// entry names its staff relative to the first copied one and its times
// from the copied range's start.
enum : size_t { kTailleMaxObjetColle = 4096 };
struct GenreObjetColle {
    size_t taille;                                         // the record's size, at most kTailleMaxObjetColle
    int32_t (*ouvre)(void);                                // opens the flavour: its entry count, 0 none
    Boolean (*lit)(int16_t *porteeRelative, void *objet);  // the next entry; false at the end
    void (*ferme)(void);
    // Moves the record by t ticks and adds it to the staff: its index
    // there, -1 when not added.
    int16_t (*attache)(PartitionHdl partition, PorteeHdl portee, void *objet, uint32_t t);
    void (*redessine)(PartitionHdl partition, PorteeHdl portee, int16_t index);
    void (*libere)(void *objet);                           // a record not added; null when nothing to free
    void (*apres)(PartitionHdl partition);                 // once all are in; null for none
    Boolean arretSansPortee;                               // an entry past the last staff ends the paste
};
// Pastes the kind's flavour at the insertion point's staff and time.
// Returns 1.
int32_t ColleObjetsAttaches(PartitionHdl partition, const GenreObjetColle *genre);
// A cleared block of instrument slots from 'INST' (tag 'inst'); null when
// absent, malformed or beyond the slot limit. GetNbInstrumentsScrap gives
// the slots the last read filled.
Ptr LitInstrumentsScrap(void);
int32_t GetNbInstrumentsScrap(void);

// A counted object flavour read back as the current file: a 32-bit count,
// the owner's magic number and the version its entries were written in,
// then the entries, which the owner reads and counts in `lus`.
struct LectureScrapComptee {
    Handle donnees;
    int32_t annonces;
    int32_t lus;
    uint16_t versionAvant;
    Boolean ouvert;
};
// Fetches the flavour into a handle tagged `tag` and opens it; the count
// announced, 0 (reading closed) when absent, short, of another magic or
// empty.
int32_t OuvreLectureScrapComptee(LectureScrapComptee *lecture, ResType type, uint32_t magic, OSType tag);
// Closes the reading, puts the reading version back and frees the data.
void FermeLectureScrapComptee(LectureScrapComptee *lecture);
// The writing side: a new handle tagged `tag` opened as the current file with the header
// written (count 0 for now, `magic`, the writing version); null when memory
// is short. The owner writes its entries, then FermeEcritureScrapComptee
// closes the file, puts the count in and hands the flavour `type` to the
// scrap when there are entries and every byte was written; the handle is
// freed either way.
Handle OuvreEcritureScrapComptee(uint32_t magic, OSType tag);
void FermeEcritureScrapComptee(Handle h, uint32_t n, ResType type);
// The next entry of a counted flavour into `objet` (`taille` bytes, at
// most kTailleMaxObjetColle): its visible-staff distance, the record `lit`
// reads (false: cut short) and its selected byte, which `pose` stores. False
// at the end or at an entry cut short; the reading is then closed, as it is
// after the last entry.
Boolean LitEntreeScrapComptee(LectureScrapComptee *lecture, int16_t *porteeRelative, void *objet, size_t taille,
                              Boolean (*lit)(void *objet), void (*pose)(void *objet, uint8_t selectionne));

// An object kind attached to the staves, as the copy writes it: the
// objects the selection commands act on, each with its visible-staff
// distance from the paste origin's staff and its times measured from the
// origin's time, in the kind's counted flavour.
struct GenreObjetCopie {
    uint32_t magic;
    OSType tag;  // the written block's memory tag
    ResType type;
    // The selection is a time range one tick wide, an insertion point: it
    // copies nothing, not even the selected objects.
    Boolean (*pointInsertion)(PartitionHdl partition);
    int16_t (*nombre)(PorteeHdl portee);
    Boolean (*choisi)(PartitionHdl partition, int16_t p, int16_t i);
    // Writes object i's record, its times moved back by tOrigine, and its
    // selected byte.
    void (*ecrit)(PartitionHdl partition, PorteeHdl portee, int16_t i, int32_t tOrigine);
};
void CopieObjetsAttaches(PartitionHdl partition, const GenreObjetCopie *genre);
// Whether the selection commands act on any object of the kind (false
// without a score).
Boolean ObjetChoisiPartition(PartitionHdl partition, const GenreObjetCopie *genre);
