// Chord offsets and staff colours. A chord may be pushed within the free
// space around it by a signed percentage (-100..100) kept in every member
// and read from the last; this module turns it into x offsets and back. A
// greyed staff draws in colour 247 (light grey) whatever its own colour.
// Main thread only.
#pragma once

#include "TypesPortees.h"

struct Partition;
typedef Partition **PartitionHdl;
struct RGBColor;

enum { kCouleurGrisee = 247 };

int32_t GetDecalageXObjet(PartitionHdl partition, PorteeHdl portee, int32_t i);
float GetDecalageXAccordPosition(PartitionHdl partition, PorteeHdl portee, const EltPortee *elements, int32_t i,
                                 int32_t pourcentage, uint32_t t, int32_t mesure, int32_t ecart);
int32_t GetDecalageXAccordVue(PartitionHdl partition, PorteeHdl portee, const EltPortee *elements, int32_t i,
                              int32_t pourcentage, uint32_t t, int32_t mesure, int32_t ecart);
int32_t GetDecalageAccordElement(const EltPortee *elements, int32_t i, int32_t n);
void GetLimitesDecalageAccord(PorteeHdl portee, int32_t i, int32_t *avant, int32_t *apres);
int32_t CalculeDecalageAccord(PorteeHdl portee, int32_t i, int32_t dx);
void SetDecalageAccord(PorteeHdl portee, int32_t i, int8_t pourcentage);

int16_t GetCouleurIndexPortee(PorteeHdl portee, int16_t couleur);
void GetCouleurPortee(PorteeHdl portee, RGBColor *couleur);
void AppliqueCouleurPortee(PorteeHdl portee);
void AppliqueCouleurRGBPortee(PorteeHdl portee, const RGBColor *couleur);
void AppliqueCouleurIndexPortee(PorteeHdl portee, int16_t couleur);
void AppliqueCouleurPorteeAvecRGB(PorteeHdl portee, const RGBColor *couleur);
// Installs this staff's kind on every staff of its linked group.
void ReinstalleTypesPorteesGroupe(PorteeHdl portee);
