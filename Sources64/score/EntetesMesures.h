// Bar headers: the width of the clef, key signature and time signature a
// staff draws at a bar (its record's header style), at the start of a line
// and as a courtesy at the end of the line before, which the bar layout
// stores in the bar table (the header part under a click is the editing
// side's, EntetesMesuresFenetre.h). Layout widths scale by the resolution.
// Dependent staves and staves of kinds 2, 4 and 11 have no header. Main
// thread only.
#pragma once

#include "TeloTypes.h"

struct Portee;
typedef Portee **PorteeHdl;
struct Partition;
typedef Partition **PartitionHdl;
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

// The widths the header parts take at a text size (already scaled): the
// clef glyph, and a time signature's wider string.
int32_t LargeurGlypheCleEntete(int16_t taille);
int32_t LargeurChiffrageEntete(const SignatureMesure *signature, int16_t taille);

// The seven spacings in force, read from the graphic setup that the header
// drawing uses.
void GetEspacementsEntete(int16_t espacements[kNbEspacementsEntete]);
