// Neumes of a Gregorian staff (kind 9): figures of one to four notes drawn
// as one shape and carrying one syllable. A neume is never stored: the
// staff keeps its notes and the kind-0 link that runs from a neume's first
// note to its last, and every drawing, hit test or edit rebuilds the neume
// it needs from the element list. This module holds the record, the 23
// kinds, the build, placement and searches, and the services that keep the
// links well formed (grouping commands, selection widening, syllable
// slots). Main thread only.
#pragma once

#include "TeloTypes.h"

struct Portee;
struct SDoc;
typedef Portee **PorteeHdl;
struct Partition;
typedef Partition **PartitionHdl;
struct EltPortee;

enum {
    kNbNotesNeumeMax = 4,
    kNbTypesNeumes = 23,
    kMarqueEpisemaHaut = 59,
    kMarqueEpisemaBas = 84,
    kDureeNeumeCourte = 20160, // below: a liquescent, half-size note
    kDureePointCourte = 15119, // a short note above this carries a dot
    kDureePointNormale = 30239,
    kNbSyllabesMax = 256
};

// Shape flags of a note inside its neume's kind.
enum {
    kFormeCarre = 0x01,
    kFormeLosange = 0x02,
    kFormeOblique = 0x04,
    kFormeQueueGauche = 0x08,
    kFormeLien = 0x40
};

struct NoteNeume {
    int32_t x;             // layout x of the head's reference point
    int32_t y;             // layout y of the head centre, from the staff's layout top
    int16_t hauteur;       // the element's pitch byte
    uint8_t courte;        // duration below an eighth note
    LongRect rect;         // head, layout units, vertical from the staff's layout top
    uint8_t alteration;    // display code of slot 4
    uint8_t point;
    uint8_t forme;         // the element's stem-direction byte; 1 makes a virga
    uint16_t couleur;      // 0: the staff's colour
    uint16_t taille;       // percent
    int16_t episemaHaut;   // index of the mark of kind 59, -1 none
    int16_t episemaBas;    // index of the mark of kind 84, -1 none
};

struct Neume {
    uint16_t lien;         // kind-0 link starting at the first element, 0 none
    int32_t type;          // 0..22, -1 none
    int32_t premier;       // first element taken, -1 none
    uint16_t dernier;      // premier + nbNotes - 1
    int16_t nbNotes;
    NoteNeume notes[kNbNotesNeumeMax];
};

// The kind-0 link numbers that start and end at an element (0: none), read
// from its attachment record.
uint32_t GetLienDebutNeume(PorteeHdl portee, int32_t i);
uint32_t GetLienFinNeume(PorteeHdl portee, int32_t i);

// A note record filled from an element (pitch, short and dot flags, shape,
// colour, size, the indexes of its two episema marks); placement left at 0.
void RemplitNoteNeume(PorteeHdl portee, const EltPortee *e, NoteNeume *note);
int32_t ConstruitNeume(PorteeHdl portee, EltPortee *elements, int32_t i, int32_t n, int32_t x, Neume *neume);
int32_t GetTypeNeume(const Neume *neume);
void PlaceNotesNeume(PorteeHdl portee, EltPortee *elements, int32_t x, Neume *neume);
const char *GetNomNeume(int32_t type);
// The shape flags of note k of a kind (0 outside the table).
uint8_t GetFormeNoteNeume(int32_t type, int32_t k);
// Appends "'name' (n1,n2,...)" to a zero-terminated string of `taille` bytes.
void DecritNeume(const Neume *neume, char *texte, size_t taille);
// Head size of a note, layout units: trunc(S x 0.7 x size / 100).
int32_t TailleTeteNeume(PorteeHdl portee, const NoteNeume *note);
// The box of a built neume, layout units: each head centre +- its head
// size (inverted, 600000 wide, when it has no note).
void GetBoiteNeume(PorteeHdl portee, const Neume *neume, LongRect *boite);
// The neume under a layout point (x low, y high 32 bits); with `vertical`
// 0 only x matters. `haut` and `bas` widen the box by that many window line
// spaces upward and downward.
Boolean TrouveNeumePoint(PorteeHdl portee, int64_t point, uint8_t vertical, Neume *neume, float haut, float bas);
int32_t GetRectObjetGregorien(PorteeHdl portee, int32_t i, LongRect *rect);

// Link upkeep and grouping commands.
void NormaliseLiensNeumes(PorteeHdl portee);
void NormaliseLiensNeumesPartition(PartitionHdl partition);
void SepareNeumesSelection(PartitionHdl partition);
void GroupeNeumesSelection(PartitionHdl partition);
// The Notes menu's two neume commands.
void LieNeumesSelection(PartitionHdl partition);
void DelieNeumesSelection(PartitionHdl partition);
// Widens the element range [*premier, *fin) so that no neume is cut.
void EtendSelectionNeumes(PartitionHdl partition, PorteeHdl portee, int32_t *premier, int32_t *fin);
// The syllable slots of a bar (26-byte records of the lyrics code), one per
// neume; the number filled.
int32_t GetPositionsSyllabesGregorien(void *slots, PorteeHdl portee, int16_t mesure, uint8_t layout, uint8_t temps);
void PrepareNuancesGregorien(PorteeHdl portee);

// The element range [*premier, *fin) of a Gregorian staff that a selection
// between layout x gauche and droite covers, widened to whole neume groups.
void GetBornesSelectionGregorien(SDoc *doc, PorteeHdl portee, int32_t gauche, int32_t droite, int32_t *premier,
                                 int32_t *fin);
