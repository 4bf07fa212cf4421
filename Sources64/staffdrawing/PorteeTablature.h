// The tablature staff (kind 7): a thin layer that fills the staff-kind
// table by delegating to the staff's tablature record and, when the record
// asks for standard notation as well, to the standard staff routines. The
// bits below share the record's option byte with the record's own bits
// (kOptionTabSansMesures is the notation bit seen from the record's side:
// a staff that shows notation keeps its clef and bars). Main thread only.
#pragma once

#include "TypesPortees.h"

// Bits of the record's option byte read by the kind 7 staff.
enum {
    kTabOptionNombres = 0x01,        // tablature numbers shown
    kTabOptionNotation = 0x02,       // standard notation shown too
    kTabOptionHampes = 0x04,         // stems on the tablature numbers
    kTabOptionHampesBas = 0x08,      // those stems point down
    kTabOptionSansHauteurHors = 0x40 // with notation: clicks outside the area give no pitch
};

// How the kind 7 staff calls the record's routines (slot numbers of
// TablaturePortee.h).
typedef void (*ProcTabSignes)(PorteeHdl portee, const Rect *rect, uint32_t t, int16_t yZone, uint8_t drapeau);
typedef void (*ProcTabAvantBarre)(PorteeHdl portee, int16_t mesure, int16_t x);
typedef void (*ProcTabLignes)(PorteeHdl portee, const Rect *segment, const Rect *maj, int16_t yZone,
                              uint8_t debutSysteme);
typedef void (*ProcTabBarre)(PorteeHdl portee, int16_t mesure, int16_t x, int16_t haut, int16_t bas);
typedef void (*ProcTabApresBarre)(PorteeHdl portee, const Rect *rect, int16_t mesure);

// Installs kind 7 when a tablature record applies to the staff; without one
// nothing changes.
void InstalleTypePorteeTablature(PorteeHdl portee);

void InitMetriquesTablature(PorteeHdl portee);
void DessineLignesTablature(PorteeHdl portee, const Rect *segment, int16_t x, const Rect *maj, uint32_t t,
                            uint8_t debutSysteme);
void DessineDebutPorteeTablature(PorteeHdl portee, const Rect *segment, const Rect *maj, uint32_t t,
                                 uint8_t chiffrage);
int32_t DessineObjetTablature(PorteeHdl portee, int16_t x, int16_t xMesure, EltPortee *elements, uint32_t t,
                              int32_t i, int32_t n, int16_t mesure, int16_t attributs, uint8_t drapeau1,
                              uint8_t drapeau2);
int32_t DessineBarreMesureTablature(PorteeHdl portee, int16_t mesure, int16_t x, int16_t haut, uint8_t barre,
                                    uint8_t passe);
void AjouteItemsMenuTablature(PorteeHdl portee, Handle menu);
int32_t CliquePorteeTablature(PorteeHdl portee, const LongRect *point, int32_t i, uint8_t commande,
                              EltPortee *element, uint8_t *resultat, uint16_t *marque, uint32_t drapeau);
Boolean ExecuteItemMenuTablature(PorteeHdl portee, int16_t item);
// Height of the tablature block in screen units (half a string spacing more
// with `demi`): at most six lines in style 1, one spacing in the single-line
// style, the stored height otherwise and for the other families.
int32_t GetHauteurTablature(PorteeHdl portee, int32_t demi);
