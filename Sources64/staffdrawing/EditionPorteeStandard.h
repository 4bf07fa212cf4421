// Editing slots of the standard staff (kinds 0 and 8): the kind's items of
// the staff pop-up menu and their actions, the click on an element with the
// note, rest and repeat-sign pop-up menus, and the note commands those menus
// apply. A click works on the caller's copy of the element, which the caller
// stores back unless its pitch byte is negative: the routines set it to -1
// whenever they already changed the staff themselves. Main thread only.
#pragma once

#include "TypesPortees.h"

enum {
    kMenuCommandesNote = 1071,   // note pop-up: item n is note command n
    kMenuSilence = 1107,         // rest pop-up
    kMenuRepetition = 1163       // repeat-sign pop-up: 1 choose, 3 write out
};

// Note commands (items of the note pop-up menu).
enum {
    kCmdSensHampe = 1, kCmdHampeAuto = 2, kCmdDrapeau1 = 3, kCmdDrapeau3 = 4, kCmdEffaceOctet = 5,
    kCmdSecondeVoix = 6, kCmdSilence = 7, kCmdDemiTonBas = 9, kCmdDemiTonHaut = 10, kCmdOctaveBas = 11,
    kCmdOctaveHaut = 12, kCmdAccord = 13, kCmdBecarre = 15, kCmdDiese = 16, kCmdBemol = 17,
    kCmdOrthographeAuto = 18, kCmdOptionOrthographe = 19, kCmdVelociteDefaut = 21, kCmdVelociteMoins = 22,
    kCmdVelocitePlus = 23, kCmdDecalageZero = 25, kCmdDecalageMoins = 26, kCmdDecalagePlus = 27,
    kCmdDureeJoueeDefaut = 29, kCmdDureeJoueeMoins = 30, kCmdDureeJoueePlus = 31
};

void AjouteItemsMenuStandard(PorteeHdl portee, Handle menu);

// The items every staff kind's pop-up menu shares: the lyrics commands and
// the second text line's items. ExecuteItemMenuEdition takes the item
// counted from the first of them; true when it was one of them (it ran),
// else *item comes back reduced by their count for the items that follow.
void AjouteItemsMenuEdition(PorteeHdl portee, Handle menu);
Boolean ExecuteItemMenuEdition(PorteeHdl portee, int16_t *item);
// Item 1 is the first item appended by AjouteItemsMenuStandard. True so that
// the caller refreshes; from item 13 on, the shared handlers' answer.
Boolean ExecuteItemMenuStandard(PorteeHdl portee, int16_t item);
// point: h in left, v in top (layout units). 1 when an interpretation-rule
// element was built into *element, else 0.
int32_t CliquePorteeStandard(PorteeHdl portee, const LongRect *point, int32_t i, uint8_t commande,
                             EltPortee *element, uint8_t *resultat, uint16_t *marque, uint32_t drapeau);

// Command code on the copy r of element i; the result is code - 32. A pitch
// command whose result would leave 0..127 keeps the pitch.
int32_t ExecuteCommandeNote(PorteeHdl portee, int32_t i, EltPortee *r, int16_t code);
// The same on element i of the staff in place; 0.
int32_t ExecuteCommandeNoteElement(PorteeHdl portee, int32_t i, int16_t code);

// Item 6 of the standard and tablature staff menus: proposes the staff's
// name with a numbered suffix and the "tab" extension, then writes the
// staff as a tablature text file when a file is chosen.
void ExporteTablaturePortee(PorteeHdl portee);
