// Staff kinds: the thirteen-operation table each kind installs in its staff
// records, and the per-kind metrics the score model asks for. Kind codes:
// 0 standard, 2 drum grid, 3 lyrics, 4 chord symbols, 7 tablature,
// 8 rhythm, 9 Gregorian, 10 audio track, 11 graphic.
#pragma once

#include "TeloTypes.h"

struct Portee;
typedef Portee **PorteeHdl;
struct LongRect;

typedef uint32_t TypePortee;

enum {
    kPorteeStandard = 0,
    kPorteeBatterie = 2,
    kPorteeParoles = 3,
    kPorteeAccords = 4,
    kPorteeTablature = 7,
    kPorteeRythme = 8,
    kPorteeGregorienne = 9,
    kPortePisteAudio = 10,
    kPorteeGraphique = 11
};

struct ProcsTypePortee {
    TypePortee type;
    void (*metriques)(PorteeHdl portee);
    void (*lignes)(PorteeHdl portee);
    void (*entete)(PorteeHdl portee);
    int16_t (*positionVerticale)(PorteeHdl portee, uint32_t temps, int32_t i, void *element);
    int16_t (*positionVerticaleLayout)(PorteeHdl portee, uint32_t temps, int32_t i, void *element);
    void (*dessineElement)(PorteeHdl portee, int32_t i);
    void (*barres)(PorteeHdl portee);
    void (*itemsMenu)(PorteeHdl portee);
    int32_t (*clic)(PorteeHdl portee);
    void (*libere)(PorteeHdl portee);
    int16_t hauteurMinimale;   // staff height in layout units below which it is not drawn
    int16_t nbLignes;          // staff lines drawn by default
    void (*etendueElement)(PorteeHdl portee, int32_t i, LongRect *rect);
};

// Installs the kind's operation table and per-kind defaults; 0 for an
// unknown kind.
int32_t InstalleTypePortee(PorteeHdl portee, TypePortee type);
// The operation table a kind installs; false for an unknown kind.
Boolean GetProcsTypePortee(TypePortee type, ProcsTypePortee *procs);
// Raises the staff height to the kind's minimum; true when it grew.
Boolean AjusteHauteurMinimalePortee(PorteeHdl portee);
void AppliqueHauteurParDefautPortee(PorteeHdl portee);
// Sets the staff-line byte of position -5..10; other positions are ignored.
void SetLigneVisiblePortee(PorteeHdl portee, int16_t position, uint8_t valeur);

// The next notated value that fits in the remaining time: the longest plain
// or dotted value from a double whole note down to a 128th no longer than
// it, or the remaining time itself when it is shorter than a 128th.
// Tuplet values are not offered yet.
uint32_t DecomposeDuree(uint32_t reste);

enum { kHauteurClicAnnulee = 0xFFFE };
// The click-pitch operation: the pitch of the staff line or space at a
// window height on the staff, at time t (the clef there, and the key and
// accidentals in force there). Standard staves only until the other kinds
// have theirs; kHauteurClicAnnulee for them or outside the pitch range.
// The staff lines are spread evenly over the staff's rectangle.
uint16_t HauteurAuClic(PorteeHdl portee, int32_t v, uint32_t t);
