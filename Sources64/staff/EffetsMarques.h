// How marks change the playing of their notes: articulation marks set the
// element's velocity and played length, the arpeggio mark gives chord
// members start delays, trills and ornaments get their auxiliary pitches
// worked out in advance, and the link cache of an attachment keeps what the
// player needs of the slur starting there. Main thread; a playing score is
// changed inside SuspendLecture.
#pragma once

#include "TeloTypes.h"

struct EltPortee;
struct AttributsElement;
struct Portee;
typedef Portee **PorteeHdl;
struct Partition;
typedef Partition **PartitionHdl;
struct Tonalite;

enum {
    kMarqueArpege = 98,
    kPasDOrnement = 127 // an ornament offset that plays nothing
};

// Element effects of a kind; applied to the element when one is given.
Boolean EffetMarqueElement(EltPortee *element, int16_t genre);
// The effect of a kind on every member of the chord of i (chords of two or
// more elements only).
Boolean AppliqueMarqueAccord(EltPortee *elements, int32_t i, int32_t nb, int16_t genre);
void FixeJeuAccord(EltPortee *elements, int32_t i, int32_t nb, int16_t velocite, float longueur);
void RemplaceJeuAccord(EltPortee *elements, int32_t i, int32_t nb, int16_t velocite, int16_t ancienneVelocite,
                       float longueur, float ancienneLongueur);
// Puts back the defaults a kind changed on element i (the arpeggio: on its
// chord).
void AnnuleEffetMarque(EltPortee *elements, int32_t i, int32_t nb, int16_t genre);
Boolean AppliqueMarquesPortee(PorteeHdl portee);
int32_t InitParametresMarque(AttributsElement *attributs, EltPortee *elements, int32_t i, int32_t nb, int16_t genre);
int32_t CopieParametresMarque(PorteeHdl portee, int32_t i, int16_t genre, const AttributsElement *source);

void CalculeArpege(EltPortee *elements, int32_t i, int32_t nb, int32_t debut, int32_t pas, Boolean inverse);
void EffaceArpegeAccord(PorteeHdl portee, int32_t i);
void RecalculeArpegeAccord(PorteeHdl portee, int32_t i);
void RecalculeArpegesPortee(PorteeHdl portee);
void EcouteArpege(PorteeHdl portee, int32_t i, int32_t debut, int32_t pas, Boolean inverse);

int16_t GetHauteurDegreVoisin(PorteeHdl portee, const EltPortee *element, int32_t i, int16_t delta,
                              uint8_t orthographe, const Tonalite *tonalite);
int16_t GetIntervalleTrille(PorteeHdl portee, const EltPortee *element, int32_t i, int16_t genre);
void CalculeOrnement(PorteeHdl portee, const EltPortee *element, int32_t i, const Tonalite *tonalite, int16_t genre,
                     int16_t decalages[4]);
void CalculeDonneesJeuElement(PorteeHdl portee, EltPortee *element, int32_t i);
void CalculeDonneesJeuElementSiNote(PorteeHdl portee, EltPortee *element, int32_t i);
int32_t CalculeDonneesJeuPartition(PartitionHdl partition);
// Brings the values element i's marks derive (trill and ornament offsets,
// the link cache) up to date, for a note; the score and the argument are
// those of the drawing that asks, unused here.
void ActualiseMarquesElement(PartitionHdl partition, PorteeHdl portee, int32_t i, int32_t argument);
