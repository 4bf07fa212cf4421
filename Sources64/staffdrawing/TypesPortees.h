// Staff kinds: the thirteen-operation table each kind installs in its staff
// records, with the per-kind settings written beside it. Drawing, layout and
// editing call the slots instead of testing the kind; slots 2, 5, 10 and 12
// may be empty and callers test them (slot 0 and 9 too where noted). The
// table is never stored in a file: every staff read, duplicated or given a
// new kind is installed again. Main thread only.
#pragma once

#include "TeloTypes.h"

struct Portee;
typedef Portee **PorteeHdl;
struct LongRect;
struct EltPortee;

typedef uint32_t TypePortee;

enum {
    kPorteeStandard = 0,
    kPorteeBatterie = 2,
    kPorteeParoles = 3,
    kPorteeAccords = 4,     // the score's tempo staff
    kPorteeTablature = 7,
    kPorteeRythme = 8,      // five lines without clef or key
    kPorteeGregorienne = 9,
    kPortePisteAudio = 10,
    kPorteeGraphique = 11
};

// The display flags of slots 3 and 4: spelling in the low 3 bits.
enum { kAffichageHampeBas = 0x80 };

// A layout point handed to slot 6: x in the low 32 bits, y in the high 32.
inline int64_t PointLayout(int32_t x, int32_t y) { return (int64_t)(((uint64_t)(uint32_t)y << 32) | (uint32_t)x); }

struct ProcsTypePortee {
    void (*InitMetriques)(PorteeHdl portee);
    void (*DessineLignes)(PorteeHdl portee, const Rect *segment, int16_t x, const Rect *maj, uint32_t t,
                          uint8_t debutSysteme);
    void (*DessineDebutPortee)(PorteeHdl portee, const Rect *segment, const Rect *maj, uint32_t t,
                               uint8_t chiffrage);
    int32_t (*GetYNote)(PorteeHdl portee, uint32_t t, int32_t contexte, EltPortee *element, uint8_t *affichage);
    int32_t (*GetYNoteMiseEnPage)(PorteeHdl portee, uint32_t t, int32_t contexte, EltPortee *element,
                                  uint8_t *affichage);
    int16_t (*GetHauteurDepuisY)(PorteeHdl portee, int32_t y, uint32_t t, uint8_t code, EltPortee *element,
                                 uint8_t affiche);
    int32_t (*SetHauteurDepuisPoint)(PorteeHdl portee, int64_t point, uint8_t code, EltPortee *element,
                                     uint8_t affiche);
    int32_t (*DessineObjet)(PorteeHdl portee, int16_t x, int16_t xMesure, EltPortee *elements, uint32_t t,
                            int32_t i, int32_t n, int16_t mesure, int16_t attributs, uint8_t drapeau1,
                            uint8_t drapeau2);
    int32_t (*DessineBarreMesure)(PorteeHdl portee, int16_t mesure, int16_t x, int16_t haut, uint8_t barre,
                                  uint8_t passe);
    void (*AjouteItemsMenu)(PorteeHdl portee, Handle menu);
    int32_t (*CliquePortee)(PorteeHdl portee, const LongRect *point, int32_t i, uint8_t commande,
                            EltPortee *element, uint8_t *resultat, uint16_t *marque, uint32_t drapeau);
    Boolean (*ExecuteItemMenu)(PorteeHdl portee, int16_t item);
    int32_t (*GetRectObjet)(PorteeHdl portee, int32_t i, LongRect *rect);
};
enum { kNbProcsTypePortee = 13 };
static_assert(sizeof(ProcsTypePortee) == kNbProcsTypePortee * sizeof(void *), "thirteen routine slots");

// Runs the kind's installer, then slot 0 when filled, and refreshes the dock
// when the kind changed. Kind 11 only takes its code; kinds without
// installer (1, 5, 6, 12 and above) and kind 7 without tablature record
// leave the staff as it was. Always 1.
int32_t InstalleTypePortee(PorteeHdl portee, TypePortee type);
void InstalleTypePorteeStandard(PorteeHdl portee);
void InstalleTypePorteeSansCle(PorteeHdl portee);
// The table a kind installs (its settings aside); false for a kind without
// installer and for kind 7, whose slots 3 and 4 come from its record.
Boolean GetProcsTypePortee(TypePortee type, ProcsTypePortee *procs);

// Deletes element i by the rules of the staff's kind: a drum grid staff
// turns a hit back into the rest of its step; every other kind removes
// the element.
void SupprimeElementPortee(PorteeHdl portee, int32_t i);

// Sets the staff-line byte of position -5..10; other positions are ignored.
void SetLigneVisiblePortee(PorteeHdl portee, int16_t position, uint8_t valeur);
