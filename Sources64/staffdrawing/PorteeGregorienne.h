// The Gregorian staff (kind 9): four lines, C and F clefs drawn as square
// heads, neumes instead of chords, divisiones instead of rests, a custos at
// each system end. Its notes are ordinary elements; the neume grouping
// lives in the kind-0 links (Neumes.h). Main thread only.
#pragma once

#include "TypesPortees.h"

struct Tonalite;
struct Cle;

void InstalleTypePorteeGregorien(PorteeHdl portee);
// The table the kind installs, every slot but 5 and 10 filled.
void GetProcsTypePorteeGregorien(ProcsTypePortee *procs);

void InitMetriquesGregorien(PorteeHdl portee);
void DessineLignesGregorien(PorteeHdl portee, const Rect *segment, int16_t x, const Rect *maj, uint32_t t,
                            uint8_t debutSysteme);
void DessineDebutPorteeGregorien(PorteeHdl portee, const Rect *segment, const Rect *maj, uint32_t t,
                                 uint8_t chiffrage);
int32_t GetYNoteGregorien(PorteeHdl portee, uint32_t t, int32_t contexte, EltPortee *element, uint8_t *affichage);
int32_t GetYNoteGregorienMiseEnPage(PorteeHdl portee, uint32_t t, int32_t contexte, EltPortee *element,
                                    uint8_t *affichage);
int32_t SetHauteurDepuisPointGregorien(PorteeHdl portee, int64_t point, uint8_t code, EltPortee *element,
                                       uint8_t affiche);
int32_t DessineBarreMesureGregorien(PorteeHdl portee, int16_t mesure, int16_t x, int16_t haut, uint8_t barre,
                                    uint8_t passe);
void AjouteItemsMenuGregorien(PorteeHdl portee, Handle menu);
Boolean ExecuteItemMenuGregorien(PorteeHdl portee, int16_t item);

// A clef of kind 3 (C) or 2 (F) as square heads at x, then the key
// signature 3 head widths to the right when asked.
void DessineCleArmureGregorien(PorteeHdl portee, const Tonalite *avant, const Tonalite *tonalite, const Cle *cle,
                               int16_t x, int16_t taille, uint8_t avecCle, uint8_t avecTonalite);

// The accidental code that turns an entered element into a rest.
enum { kCodeSilenceGregorien = 99 };
