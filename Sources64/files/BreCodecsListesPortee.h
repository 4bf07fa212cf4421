// Codings of the records a staff keeps in lists, one record each: chord
// diagrams, graphic objects, percussion lines (interpretation rules) and
// dynamics. The staff block, the typed clipboard flavours and the rules
// files share them. Readers start from a zero-filled scratch record and hand
// it over only when the data held it: after a failed read (DonneesEpuisees())
// the caller's record is as it was and owns nothing new. Main thread only,
// like the current file.
#pragma once

#include "TeloTypes.h"

struct DiagrammeAccord;
struct ObjetGraphique;
struct Loi;
struct DynamiquePortee;
struct Portee;
typedef Portee **PorteeHdl;

int32_t ReadAccordPortee(DiagrammeAccord *diagramme);
int32_t WriteAccordPortee(const DiagrammeAccord *diagramme);

// The reader gives the object a new data handle ('T0G5') when the file
// holds data and memory allows; without memory the data are skipped and the
// object has none.
int32_t ReadObjetGraphique(ObjetGraphique *objet);
int32_t WriteObjetGraphique(const ObjetGraphique *objet);

// The rule's model attachments get a new mark list, which the caller owns.
int32_t ReadLoi(Loi *loi);
int32_t WriteLoi(const Loi *loi);
// Reads a percussion line into a new slot at the end of the staff's list:
// 1 when it was added, else 0 (data that end, or no memory for the slot,
// which then leaves the list as it was).
int32_t ReadLoiPortee(PorteeHdl portee);

int32_t ReadDynamique(DynamiquePortee *dynamique);
int32_t WriteDynamique(const DynamiquePortee *dynamique);
// Reads a staff's dynamics record; files before 0x0964 hold its top and
// bottom at staff size 72 and get them scaled to the staff's size.
int32_t ReadDynamiquePortee(PorteeHdl portee, DynamiquePortee *dynamique);
// Writes a staff's dynamics record; versions before the scaled positions
// get its top and bottom in the old form of the staff's size.
void WriteDynamiquePortee(PorteeHdl portee, const DynamiquePortee *dynamique);
