// Bar headers: the width of the clef, key signature and time signature a
// staff draws at a bar (its record's header style), at the start of a line
// and as a courtesy at the end of the line before, which the bar layout
// stores in the bar table; and which header part lies under an x. Layout
// widths scale by the resolution, the hit zones by the staff size. Dependent
// staves and staves of kinds 2, 4 and 11 have no header. Main thread only.
#pragma once

#include "TeloTypes.h"

struct Portee;
typedef Portee **PorteeHdl;
struct Partition;
typedef Partition **PartitionHdl;
struct SDoc;
struct Tonalite;
struct SignatureMesure;
struct Cle;

// The seven header spacings, in points at 72 per inch.
enum {
    kEspaceAvantCle = 0,
    kEspaceAvantArmure,
    kEspaceApresArmure,
    kEspaceAvantChiffrage,
    kEspaceApresChiffrage,
    kEspaceEntreAlterations,
    kEspaceBecarres,
    kNbEspacementsEntete
};

// Glyphs of a key signature drawn after a previous key (null: none), by
// the new key's cancellation style; whether naturals are among them.
int16_t CompteAlterationsEntete(const Tonalite *tonalite, const Tonalite *precedente, Boolean *becarres);

int32_t LargeurEnteteMesurePortee(PorteeHdl portee, const Tonalite *tonalite, const Tonalite *precedente,
                                  uint32_t style, const SignatureMesure *signature);
// The bar's header width: the line-start width where the current display
// mode starts a line there, else the widest header of the staves with a
// record of exactly that bar (only those shown in the view with the flag).
int32_t LargeurEnteteMesure(PartitionHdl partition, Boolean visiblesSeulement, int16_t mesure);
int32_t LargeurEnteteDebutLigne(PartitionHdl partition, int16_t mesure);
int32_t LargeurEnteteAnnonce(PartitionHdl partition, int16_t mesure);
Boolean IsEnteteMesure(PartitionHdl partition, int16_t mesure);
Boolean IsAnnonceMesure(PartitionHdl partition, int16_t mesure);

// The key of the last record at or before the bar that draws a key
// signature, else the key at bar 0; untouched for a staff without records.
void GetTonaliteAfficheePortee(PorteeHdl portee, int16_t mesure, Tonalite *tonalite);
// What a line starting at the bar shows; nothing found without records.
void GetEnteteDebutLigne(PorteeHdl portee, int16_t mesure, Tonalite *tonalite, Tonalite *precedente,
                         Boolean *tonaliteTrouvee, Cle *cle, Boolean *cleTrouvee);

// 0 none, 1 clef, 2 key signature, 3 time signature.
enum { kPartieEnteteAucune = 0, kPartieEnteteCle = 1, kPartieEnteteArmure = 2, kPartieEnteteChiffrage = 3 };
int16_t PartieEnteteAuPoint(SDoc *doc, PorteeHdl portee, int32_t x);
Boolean IsCleAuPoint(SDoc *doc, PorteeHdl portee, int32_t x);
Boolean IsArmureAuPoint(SDoc *doc, PorteeHdl portee, int32_t x);
Boolean IsChiffrageAuPoint(SDoc *doc, PorteeHdl portee, int32_t x);
// The staff's record of the bar under x when a key signature lies there.
int16_t GetMesurePorteeArmureAuPoint(SDoc *doc, PorteeHdl portee, int32_t x);

// The seven spacings in force, read from the graphic setup that the header
// drawing uses.
void GetEspacementsEntete(int16_t espacements[kNbEspacementsEntete]);
