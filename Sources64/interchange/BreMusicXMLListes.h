// The work lists the passes of the MusicXML import hand to each other:
// six pending lists of half-made objects (ties, slurs, beams, wedges, grace
// notes, octave shifts), the staff-voice list, the bar records, the jump
// markers, the order of measure events, and three element routines that
// the pairing code shares. All of it is module state of one import, on
// the main thread.
#pragma once

#include "BREPOBJ.h"
#include "TeloTypes.h"

#include <stdint.h>

struct XMLNode;
struct Portee;
typedef Portee **PorteeHdl;

enum {
    kListeTenuesMusicXML = 0,
    kListeLiaisonsMusicXML = 1,
    kListeLigaturesMusicXML = 2,
    kListeSouffletsMusicXML = 3,
    kListeAppoggiaturesMusicXML = 4,
    kListeOctaviationsMusicXML = 5,
    kListeTiretsMusicXML = 6, // words followed by dashes ("cresc. - - -")
    kNbListesEnAttenteMusicXML = 7,
    kLongueurNomEnAttenteMusicXML = 255
};

struct EntreeEnAttenteMusicXML {
    char nom[kLongueurNomEnAttenteMusicXML + 1];
    EltPortee note;     // first byte: the pitch the pitch filter compares
    int32_t divisions;  // MusicXML divisions per quarter in force
    int32_t temps;      // ticks from the start of the score
    PorteeHdl portee;
    int16_t genre;      // meaning depends on the list
    XMLNode *element;
};

// Appends a zero-filled entry (the note copied when given, the name cut to
// 255 characters); false, list unchanged, when memory runs out.
Boolean EmpileEntreeEnAttenteMusicXML(int16_t liste, int16_t genre, XMLNode *element, PorteeHdl portee,
                                      int32_t divisions, int32_t temps, const EltPortee *note, const char *nom);
// Filters: the same staff (none when null), the same pitch byte (none when
// the pitch is below -1), the same name exactly (none when null).
Boolean TestEntreeEnAttenteMusicXML(int16_t liste, int32_t i, PorteeHdl portee, int16_t hauteur, const char *nom);
// Removes the newest entry that passes the filters, copying it first to
// the destination when one is given; 1 when found, else 0.
int32_t RetireEntreeEnAttenteMusicXML(int16_t liste, PorteeHdl portee, int16_t hauteur, const char *nom,
                                      EntreeEnAttenteMusicXML *destination);
// Valid until the list next changes; null out of range.
EntreeEnAttenteMusicXML *GetEntreeEnAttenteMusicXML(int16_t liste, int32_t i);
int32_t GetNbEntreesEnAttenteMusicXML(int16_t liste);
// Frees all the lists (the note pass does it at its end).
void LibereListesEnAttenteMusicXML(void);

// The staff-voice list: part index (from 0), staff number (from 0), voice
// (from 0), instrument slot; in the order the staves were made.
Boolean AjoutePorteeVoixMusicXML(uint32_t partie, uint32_t numeroPortee, int32_t voix, int32_t slot, PorteeHdl portee);
// The staff of the first node of that part, staff number and voice, and,
// when slot is 0 or more, that slot; null when none.
PorteeHdl GetPorteeVoixMusicXML(uint32_t partie, uint32_t numeroPortee, int32_t voix, int32_t slot);
// The distinct staves of a part (of one staff number, or all with -1), in
// the order they were made, at most `max` of them; how many there are.
int32_t GetPorteesPartieMusicXML(uint32_t partie, int32_t numeroPortee, PorteeHdl *portees, int32_t max);
// The part and staff number (from 0) a staff was registered for; false
// when it is not in the list.
Boolean GetPartiePorteeMusicXML(PorteeHdl portee, uint32_t *partie, uint32_t *numeroPortee);
// One more than the highest staff number of the part; 1 without any.
int32_t GetNbNumerosPorteeMusicXML(uint32_t partie);
void LiberePorteesVoixMusicXML(void);

#pragma pack(push, 1)
// A measure of the file and the bar it became (tag 'bnum'; also stored in
// the score's collection). Host byte order.
struct MesureMusicXML {
    char numero[20];          // the measure's "number", at most 19 characters
    uint8_t implicite;        // its "implicit" attribute is "yes"
    uint8_t zero1;
    int32_t indexMesure;      // position of the measure within its part
    int32_t debut;            // ticks, from the measure pass
    int32_t longueur;         // ticks, from the measure pass
    int32_t longueurSignature; // ticks of the time signature in force, 0 until known
    int16_t denominateur;     // 0 until known
    uint8_t zero2[8];
    uint16_t silencesMultiples; // multiple-rest count, 0 none
};
#pragma pack(pop)
static_assert(sizeof(MesureMusicXML) == 50, "a bar record is 50 bytes");

// The record whose number text is exactly `numero`: record `indice` first
// when valid, then every record from the first; -1 when none.
int32_t GetIndexMesureMusicXML(Handle mesures, int32_t indice, const char *numero);
// The record of the measure at index `indice` of its part: by its "number"
// (its own index tried first); a measure without number takes the record of
// its own index, so that unnumbered bars are read in document order (record
// 0 when there is none of that index); -1 when its number matches none.
int32_t RecordMesureMusicXML(Handle mesures, XMLNode *mesure, int32_t indice);

// The number of the name among the markers of its kind ("SEGN", "CODA",
// "CAPO", "FINE"), from 0; a new name is appended. -1 when memory runs out.
int16_t GetNumeroRepereSautMusicXML(const char *genre, const char *nom);
void LibereReperesSautMusicXML(void);

// A measure child the measure pass handles later.
struct EvenementMesureMusicXML {
    int32_t partie;
    int32_t indexMesure;  // bar-record index
    int32_t position;     // ticks from the start of the bar
    XMLNode *element;
};
// qsort order: bar record, position, part, then the elements' document order.
int ComparePositionsMusicXML(const void *a, const void *b);

// The index of the element at `temps`, moved along a chord to the note of
// that pitch (no pitch search when the pitch is below -1).
int32_t GetNoteAuTempsMusicXML(PorteeHdl portee, int32_t temps, int16_t hauteur);
// Doubles element i as a further chord note; its index, or the insertion's
// negative error.
int32_t DedoubleNoteMusicXML(PorteeHdl portee, int32_t i, Boolean hampe);
// Staff position of element i against the clef in force; its accidental
// to `alteration` when given.
int16_t GetPositionNoteCleMusicXML(PorteeHdl portee, int32_t i, int16_t *alteration);
