// The staff control column: a click finds the button and runs it (fold,
// control menu, play switch, curves, and by control level the instrument,
// notation, rules and display), and the control menu joins fixed entries,
// the staff kind's entries and the output driver's. Main thread only.
#pragma once

#include "TeloTypes.h"

struct SDoc;
struct Portee;
typedef Portee **PorteeHdl;
struct Partition;
typedef Partition **PartitionHdl;
struct MenuRecord;
typedef MenuRecord **MenuHandle;

// Button codes.
enum {
    kBoutonPliage = 0,
    kBoutonMenu = 1,
    kBoutonLecture = 2,
    kBoutonCourbes = 3,
    kBoutonInstrument = 4,
    kBoutonNotation = 5,
    kBoutonLois = 6,
    kBoutonAffichage = 7
};

void ClicBoutonsPortee(SDoc *doc, Point point, int16_t indexPortee, int32_t y);
void ExecuteBoutonPortee(SDoc *doc, Point point, int16_t indexPortee, int16_t bouton);
// The code of the button at a position of the column (0 topmost).
int16_t CodeBoutonPortee(PorteeHdl portee, int16_t bouton);

// The control menu: filled, then an entry run. Entries 1-15 are fixed,
// 16 on the kind's own, then the output driver's after a separator.
void RemplitMenuControlePortee(PorteeHdl portee, MenuHandle menu);
void ExecuteEntreeControlePortee(SDoc *doc, PorteeHdl portee, int16_t entree, int16_t nbEntreesType);
void MenuControlePortee(SDoc *doc, PorteeHdl portee, Point point);
// Help requests for the kind's own entries while the menu is up.
void AideItemMenuPortee(int16_t *liste, int16_t *item);

// The curve pop-up of the curves button; true when something was chosen.
Boolean MenuCourbesPortee(PorteeHdl portee, Point point);

// The play switch and the player's copy of it go to the staves that follow
// this staff's switch (link kinds 4, 6 and 8), the copy only while the
// switch is on.
void PropageLectureLiees(PartitionHdl partition, PorteeHdl portee);
// Both bytes go to the following staves drawn in this staff's band, the
// tempo staff excepted.
void PropageLectureSuivantes(PartitionHdl partition, PorteeHdl portee);
void PropageLectureGroupe(PartitionHdl partition, PorteeHdl portee);
// All seven display layers on when any is off, else all off.
void BasculeCouchesPortee(PorteeHdl portee);
