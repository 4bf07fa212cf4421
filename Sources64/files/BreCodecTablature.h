// The tablature record's coding in staff blocks and in the default files of
// the tablature families: a flag byte, the family code and the record's
// body, with the harmonica and accordion blocks inside the body. Readers
// work on a scratch copy of the caller's record (which holds the defaults
// the caller prepared) and hand it over only when the data held it
// (DonneesEpuisees() tells the caller). Main thread only.
#pragma once

#include "TeloTypes.h"

struct TablaturePortee;
struct Portee;
typedef Portee **PorteeHdl;

// The body of a record.
void ReadTablature(TablaturePortee *tablature);
// Flag, family code and body; the flag read. The record is filled only when
// a body was present (files of 0x0301 to 0x074F carry one even with flag 0).
int32_t ReadTablatureOption(TablaturePortee *tablature);
// Flag 1, the family code as an i32, the body.
void WriteTablature(Handle tablature);
// The record when `ecrit` is set, else a single 0 byte. Always 1.
int32_t WriteTablatureOption(Handle tablature, Boolean ecrit);
// The staff's own record, or a single 0 byte. Always 1.
int32_t WriteTablatureDePortee(PorteeHdl portee);

void ReadTablatureHarmonica(TablaturePortee *tablature);
void WriteTablatureHarmonica(const TablaturePortee *tablature);
// The accordion flag and, for the accordion family, its block. Always 1.
int32_t WriteTablatureAccordeon(Handle tablature);

int32_t ReadTroisOctets(uint8_t octets[3]);
int32_t WriteTroisOctets(const uint8_t octets[3]);
