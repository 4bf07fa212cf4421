// Weak stand-ins for the services that the menu commands and the key
// handlers call in subsystems not built yet.
#include "BreCommandesProvisoire.h"
#include "BrePaletteEdite.h"
#include "BreClavierVirtuel.h"

#include "BREPOBJ.h"
#include "Memory.h"
#include "PrintingMgr.h"
#include "BreCommandes.h"
#include "BreDocument.h"
#include "BreClavierMap.h"
#include "BreMarqueursPisteNumerique.h"
#include "BreImportFichierAudio.h"
#include "BreTraitementsPiste.h"
#include "BreDocument.h"
#include "BrePaletteAlteration.h"
#include "BrePaletteBarre.h"
#include "BrePaletteDuree.h"
#include "BrePaletteEdite.h"
#include "BrePaletteSilence.h"
#include "HitTestElements.h"
#include "BreLiaison.h"
#include "BrePaletteDivers.h"
#include "BreSaisiePas.h"
#include "BreTouches.h"
#include "Portees.h"
#include "Preferences.h"
#include "SVUEPAGE.h"
#include "SCONTENU.h"
#include "MiseAJourPartition.h"
#include "BreEnTete.h"
#include "SPOSITIO.h"
#include "SRESOLUT.h"

#include <cstring>

#define PROVISOIRE __attribute__((weak))

