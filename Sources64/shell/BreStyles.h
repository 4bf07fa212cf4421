// Text styles of the preferences and the standard fonts. The style record
// documents store is score/BreStyleTexte.h's.
#pragma once

#include "BrePolices.h"
#include "BreStyleTexte.h"
#include "TeloTypes.h"

// The text style preferences (GetStylePref, InitStyleStandard ...).
#include "BreStylesPref.h"
