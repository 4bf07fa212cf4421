// Tuplet groups: every element carries a 10-byte tuplet block (Nolet), and
// a group is the run between an element marked as a group start and one
// marked as a group end. Staff drawing renews those two markers and the
// flip byte at each layout; the operations here read the groups as the
// last drawing left them. Main thread.
#pragma once

#include "SCLEGRAF.h"
#include "TeloTypes.h"

struct SDoc;

// Bytes of the block after the ratio and the flags (indexes into dessin).
enum {
    kOctetNoletDx = 0,  // i8, -64..64
    kOctetNoletDy = 1,  // i8, -100..100
    kOctetNoletCrochet = 2,      // u8 hook length, 0..64
    kOctetNoletTexte = 3, // u8, 0..100: edited instead of the hook with number style 1+2
    kOctetNoletDyChiffre = 4,    // i8, -64..64
    kOctetNoletRetourne = 5,     // 1: bracket on the other side
    kOctetNoletDebut = 6,
    kOctetNoletFin = 7
};

// Flag bits.
enum {
    kNoletStyleCrochet1 = 0x01,
    kNoletStyleChiffre1 = 0x02,
    kNoletStyleChiffre2 = 0x04,
    kNoletStyleCrochet2 = 0x08,
    kNoletOption4 = 0x10,
    kNoletSuitTetes = 0x20, // bracket along the heads even for short notes
    kNoletReglagesPartages = 0x2F
};

enum { kDialogueNolet = 1043, kMenuNolet = 1108, kChaineValeurRapport = 700, kActionNolet = 180 };

// The drag and selection change: kind 1 the end offsets, 2 the hook, 3 the
// number offset.
struct ChangementNolet {
    int16_t genre;
    int16_t dx;
    int16_t dy;
    int16_t valeur;
};

// The notated length under which a group of short notes follows its
// stems: m x 40320 / n ticks; 0 when n is 0 (no tuplet).
uint32_t DureeLimiteNolet(uint8_t rapport);
// A played length without its tuplet ratio (high nibble the notes played,
// low the notes they take the time of) and back; a ratio of 0x11 or with a
// zero side leaves the length as it is.
uint32_t DureeSansNolet(uint32_t duree, uint8_t rapport);
uint32_t DureeAvecNolet(uint32_t duree, uint8_t rapport);

int32_t ChercheDebutNolet(PorteeHdl portee, int32_t i);
int32_t ChercheFinNolet(PorteeHdl portee, int32_t i);
void CopieReglagesNolet(const Nolet *source, Nolet *cible);
int32_t AligneReglagesNoletSurDebut(PorteeHdl portee, int32_t i);
Boolean PropageReglagesNolet(PorteeHdl portee, int32_t i);
void PositionExtremiteNolet(SDoc *doc, PorteeHdl portee, int32_t debut, int32_t e, float *x, float *y);
int32_t ChercheNoletAuPoint(SDoc *doc, PorteeHdl portee, LongPoint point, int16_t mesure, int16_t *partie,
                            int16_t *aide);
// Whether the hit test offers the number box of a group.
Boolean NoletMontreBoiteChiffre(const Nolet *nolet, Boolean modificateur);
// Inverts the handles of the tuplet group under a point (again to take
// them away); true when it drew.
Boolean MontrePoigneesNolet(SDoc *doc, LongPoint point);
void SuitSourisNolet(SDoc *doc, LongPoint point);
Boolean DialogueNolet(Nolet *nolet, Boolean rapportEditable);
// The element-options dialog on a template element: its tuplet block's
// style bits, hook and ratio text value edited (the ratio itself is not);
// true when confirmed, the template unchanged when cancelled.
Boolean DialogueOptionsElement(EltPortee *modele);
// The item the dialog selects again for a ratio it refuses, 0 when n lies
// in 1..10 and m is not 0.
int16_t VerifieRapportNolet(int32_t n, int32_t m);
// The flag byte the dialog's controls stand for (values of items 6, 7,
// 10, 11, 12, 16).
uint8_t DrapeauxDialogueNolet(uint8_t ancien, Boolean item6, Boolean item7, Boolean item10, Boolean item11,
                              Boolean item12, Boolean item16);
void EditeNolet(SDoc *doc, PorteeHdl portee, int32_t i);
void MenuNolet(SDoc *doc, PorteeHdl portee, int32_t i);
// A pop-up choice on a block (items 3..5, 7..9, 11, 12); false for others.
Boolean AppliqueChoixMenuNolet(Nolet *nolet, int16_t item);
// Levelling: d is the end's height less the start's, unscaled.
void NiveleNolet(Nolet *debut, Nolet *fin, int32_t d);
void GlisseNolet(SDoc *doc, PorteeHdl portee, int32_t i, LongPoint point, int16_t partie);
// A selection action: parametre is the ChangementNolet to apply.
void AppliqueDeplacementNolet(PorteeHdl portee, int32_t i, intptr_t parametre, uint8_t *marque, int16_t *compte);
