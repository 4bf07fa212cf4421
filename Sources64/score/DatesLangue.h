// Dates and times written into documents and files, in one of the
// interface languages: a fixed layout per language, a template of "$"
// codes, or the system's long date when the preferences ask for it. Day
// and month names come from the language kit ('STR#' 300, 320 and 340 +
// the language; a language whose lists the kit lacks takes the English
// ones). Dates are seconds since 1904. Main thread only.
#pragma once

#include "BreDateDuJour.h"
#include "TeloTypes.h"

#include <cstddef>

enum { kTailleDateLangue = 256 }; // bytes of every result buffer below

// `date` written into `sortie` (kTailleDateLangue bytes): with a non-empty
// template its codes replaced ($A, $a, $e, $B, $b, $m, $H, $M, $S, $Y, $y),
// else the language's fixed layout, the time added when `avecHeure` is set.
// With `systeme` set, the preference UseSystemDateRepresentation on and
// `langue` the interface language, the system's long date alone.
void FormateDateSelonLangue(uint32_t date, const char *format, char *sortie, Boolean avecHeure, int16_t langue,
                            Boolean systeme);
// Today, without the time, the system form allowed.
void FormateDateCourante(char *sortie, const char *format, int16_t langue);
// The current time as "%2d:%02d:%02d" (16 bytes are enough).
void GetHeureCourante(char *sortie);
// Today in the language's long form with the time: FormateDate, in
// BreDateDuJour.h.

// The names of a day of the week (1 Sunday to 7 Saturday) and of a month
// (1 to 12), empty when out of range.
void NomJourSemaine(int16_t jour, int16_t langue, char *sortie, size_t taille);
void NomMois(int16_t mois, int16_t langue, char *sortie, size_t taille);
void NomMoisAbrege(int16_t mois, int16_t langue, char *sortie, size_t taille);
