// What the text lines and staff texts need of the bar-repeat signs, the
// date formatting of page headers and the inline notation fields, in the
// least form those modules will replace. Weak definitions in
// LignesTexteServicesProvisoire.cpp; provisional.
#pragma once

#include "TeloTypes.h"

struct Portee;
typedef Portee **PorteeHdl;

// The bar whose notes bar `mesure` plays: chains of one-, two- and
// four-bar repeat signs followed back to real notes; the bar itself when
// it holds no sign, and bars below 1 unchanged.
int16_t ReculeIndexElement(PorteeHdl portee, int16_t mesure);

// A date (seconds since 1904) in a strftime format, local time; the
// default format when the format is null or empty. The output holds 256
// bytes.
void FormateDateSelonLangue(uint32_t date, const char *format, char *sortie, Boolean court, int16_t langue,
                            Boolean drapeau);
void FormateDateCourante(char *sortie, const char *format, int16_t langue);
// The current time as "%2d:%02d:%02d".
void GetHeureCourante(char *sortie);

struct Partition;
typedef Partition **PartitionHdl;
// The staves' text objects of files before 0x0850, brought to today's
// form. Nothing describes their old layout yet: the texts are kept as
// read.
void ConvertitAnciensTextes(PartitionHdl partition);
