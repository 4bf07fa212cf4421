// The headers of the palette modules, the user palettes, the launcher and
// the dock that the palette framework's files take together. Provisional.
#pragma once

#include "BrePaletteDuree.h"
#include "BrePaletteEdite.h"
#include "BrePaletteJoue.h"
#include "BrePaletteAlteration.h"
#include "BrePaletteSilence.h"
#include "BrePaletteClef.h"
#include "BrePalettesUser.h"
#include "BreLanceur.h"
#include "Dialogs.h"
#include "Controls.h"
#include "Events.h"
#include "BreDialoguesFichiers.h"
#include "BreListesClavier.h"
#include "BreDockDisposition.h"
#include "BreDockSaisie.h"
#include "TeloTypes.h"

#include <cstddef>

struct DescripteurPalette;
struct MarqueElement;
struct SDoc;

