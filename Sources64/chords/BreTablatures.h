// The tablature families: the dispatch by family code (below 2000 fretted,
// 2000 to 2999 harmonica, 3000 and above accordion), the harmonica and
// accordion installers and start values, and the families' default files
// in the user's settings folder ("Guitare.def", "Harmonica.def",
// "Accordeon.def": a big-endian i16 format version, then the tablature
// record block of the native score format). The routine table is never
// stored; it is refilled whenever a record is created, read or shared.
// Main thread only.
#pragma once

#include "TablaturePortee.h"
#include "TeloTypes.h"

enum {
    kFamilleTabFrettes = 0,
    kFamilleTabHarmonica = 1,
    kFamilleTabAccordeon = 2
};

// kFamilleTabFrettes, kFamilleTabHarmonica or kFamilleTabAccordeon.
int32_t FamilleTablature(int32_t code);

// The 28 slots of the staff's own record for the variant (null where the
// variant provides nothing yet); the harmonica installer also clears the
// record's harmonica marker byte.
void InstalleOperationsHarmonica(PorteeHdl portee);
void InstalleOperationsAccordeon(PorteeHdl portee);
// The variant's start values on the record that applies to the staff, its
// routines, its metrics; the accordion also takes the installation's
// default keyboard.
void CreeTablatureHarmonica(PorteeHdl portee);
void CreeTablatureAccordeon(PorteeHdl portee);
// The start values alone.
void InitTablatureHarmonica(TablaturePortee *tablature);
void InitTablatureAccordeon(TablaturePortee *tablature);

// The family's default file into the record, which keeps its valid byte
// and staff link, its line spacing and its routines; false when the file
// is missing or does not hold a whole record (the record is then left as
// it was).
Boolean ChargeDefautHarmonica(TablaturePortee *tablature);
Boolean ChargeDefautAccordeon(TablaturePortee *tablature);
// The default file of the record's own family.
Boolean ChargeDefautTablature(TablaturePortee *tablature);
// The family's start values, then, with `lireFichier`, its default file.
void InitDefautTablature(TablaturePortee *tablature, Boolean lireFichier);
// The record as its family's default: written to a temporary file that is
// renamed over the default once every write, flush and close succeeded.
Boolean EcritDefautTablature(const TablaturePortee *tablature);
// Writes the record to the file at `chemin` through a temporary file beside
// it, every write checked; false, the old file kept, on any failure.
Boolean EcritFichierTablature(const TablaturePortee *tablature, const char *chemin);
// The default file name of a family code.
const char *GetFichierDefautTablature(int32_t code);
