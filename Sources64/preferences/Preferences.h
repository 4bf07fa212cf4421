// The application preferences: the record and its plain accessors
// (score/PreferencesGenerales.h), the defaults that need the toolbox, and
// the display options the previews set on the staves. Main thread only.
#pragma once

#include "BreStyles.h"
#include "PreferencesGenerales.h"
#include "ReglagesGraveur.h"
#include "TeloTypes.h"

// Every preference at its default: the plain values, the text styles, the
// mark placements and the values taken from the installation and the
// toolbox (icon sets, note names by language, screen resolution).
void InitPreferences(void);
// Start-up: the defaults again, before the settings files are read.
void InitPreferencesParDefaut(void);
// The document's kept zoom becomes its zoom again.
void RestaureZoomDocument(struct SDoc *doc);
// Every staff keeps its note display mode (menu 1145) aside and takes
// `valeur`, as while a preview draws; the restore puts the kept one back.
// A second call keeps the first call's value.
void FixeOptionAffichagePortees(struct Partition **partition, int32_t valeur);
void RestaureOptionAffichagePortees(struct Partition **partition);

#include "BrePreferences.h"
