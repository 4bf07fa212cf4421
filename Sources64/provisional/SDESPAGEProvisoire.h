// Stand-ins for staff and bar-table fields the page drawing reads before
// their modules carry them: the big-bar-numbers switch, the name justification of a
// staff and its first-in-system flag. Weak: the real
// routines replace them at link time. Provisional.
#pragma once

#include "BreDocument.h"
#include "Dialogs.h"
#include "DialoguesNoms.h"
#include "Events.h"
#include "PremiereMesurePage.h"

struct Portee;
typedef Portee **PorteeHdl;

// 0 the name ends at the reference x, -1 starts there, other centred (0).
int8_t GetJustificationNomPortee(PorteeHdl portee);
void SetPremierDansSystemePortee(PorteeHdl portee, Boolean premier);
// The document's big-bar-numbers switch (off).
Boolean GetGrosNumerosMesuresDocument(SDoc *doc);

// The print job until the printing modules exist: the page drawer, the
// per-page settings and the preview callback run over offscreens at the
// page setup's resolution (a 72-dpi record for the screen, the highest
// resolution while printing); nothing reaches a printer. Provisional.
struct ReglagesPartition;
struct PageSetup;
typedef int16_t (*ProcDessinePageImpression)(SDoc *doc, ReglagesPartition *reglages, void *donnees, int16_t page,
                                             int16_t page2, int16_t nbPages, PageSetup *infos);
typedef ReglagesPartition *(*ProcReglagesPageImpression)(SDoc *doc, int16_t page);
typedef Boolean (*ProcApercuImpression)(SDoc *doc, ReglagesPartition *reglages, int32_t mode, int16_t page,
                                        const Rect *rectApercu, const PageSetup *infos, Point papier,
                                        uint8_t edition, float echelleH, float echelleV);
typedef int16_t (*ProcToucheApercu)(SDoc *doc, int16_t page, DialogPtr dialogue, const EventRecord *evenement);
typedef void (*ProcFinImpression)(void);
int16_t DoPrint(SDoc *doc, void *donnees, ProcDessinePageImpression dessinePage,
                ProcReglagesPageImpression reglagesPage, ProcApercuImpression apercu, ProcToucheApercu touche,
                ProcFinImpression fin, int16_t dialogueTravail);
// Resolution of the print record while printing (the highest one), and the
// scripted answers of the job and of the settings and password dialogs.
enum { kResolutionMaxImpression = 300 };
struct AppelsImpressionProvisoire {
    int32_t nbTravaux;
    int16_t pages[16];          // pages drawn, in order
    int16_t resultats[16];      // what the drawer answered for them
    int16_t nbPages;            // entries above
    int16_t nbPagesTravail;     // the count the job was given
    int32_t nbApercus;          // preview callback calls
    int32_t nbVerrous;
};
const AppelsImpressionProvisoire *GetAppelsImpressionProvisoire(void);
void RemetAZeroAppelsImpressionProvisoire(void);
// Whether the print password is refused (the settings dialog answers what
// SetReponseDialoguesProvisoires chose).
void SetVerrouImpressionProvisoire(Boolean verrouille);
// True when the document is protected against printing and the password
// was not given.
Boolean DocumentVerrouilleImpression(SDoc *doc);
Boolean DialogueReglagesPartition(SDoc *doc, void *reglages, int16_t a, int16_t b);
