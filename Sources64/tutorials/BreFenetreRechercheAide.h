// The documentation search window (dialog 1127): a modeless, resizable
// dialog where the user types words and watches the results of the search
// appear. It owns the search record, builds the index when it opens, runs
// the search in slices from the idle task, shows each result's excerpt,
// opens a result's page or tutorial, or shows an interface result in its
// dialog with an animated red ring. Its options and place are kept in
// "search.cfg" of the preferences folder. One window at most; main thread.
#pragma once

#include "Events.h"
#include "Lists.h"
#include "TeloTypes.h"

#include <stdint.h>

struct WindowRecord;
typedef WindowRecord *DialogPtr;
typedef WindowRecord *WindowPtr;

enum {
    kDialogueRechercheAide = 1127,
    kItemOuvrePageAide = 1,
    kItemMontreElementAide = 2,
    kItemFermeRechercheAide = 3,
    kItemRequeteAide = 4,
    kItemTousMotsAide = 5,
    kItemUnMotAide = 6,
    kItemCadreOptionsAide = 7,
    kItemMotsEntiersAide = 8,
    kItemUnParPageAide = 9,
    kItemListeResultatsAide = 11,
    kItemProgressionAide = 12,
    kItemDansManuelAide = 14,
    kItemDansInterfaceAide = 15,
    // Ticks after the last change before a search starts, and the length
    // of one slice with the window in front and behind another.
    kDelaiRechercheAide = 30,
    kTrancheDevantAide = 30,
    kTrancheDerriereAide = 2,
    kTailleMinRechercheAide = 400
};

#define kFichierRechercheCfg "search.cfg"

void OuvreFenetreRechercheAide(WindowPtr devant);
void FermeFenetreRechercheAide(void);
// After a change of the interface language or of the sound base: reopens
// the window (keeping the query) so that the interface index is rebuilt.
void RafraichitFenetreRechercheAide(void);
void RedessineFenetreRechercheAide(void);
void IdleRechercheAide(void);
Boolean ToucheRechercheAide(const EventRecord *event);
void ClicRechercheAide(int16_t item, Point global);
void AgranditFenetreRechercheAide(void);
Boolean IsFenetreRechercheAideOuverte(void);
Boolean IsFenetreRechercheAide(WindowPtr fenetre);
DialogPtr GetDialogueRechercheAide(void);

// The clock the window schedules by (TickCount unless a test sets one).
typedef uint32_t (*ProcTicksRechercheAide)(void);
void FixeHorlogeRechercheAide(ProcTicksRechercheAide horloge);

// The window's own procedures.
void DessineApercuAide(DialogPtr dialogue, int16_t item);
void DessineCelluleResultatAide(int16_t message, Boolean selectionne, Rect *rect, Cell cellule, int16_t decalage,
                                int16_t longueur, ListHandle liste);
void RedessineListeRechercheAide(DialogPtr dialogue, int16_t item);
// Reads the value of one key of search.cfg (the key already read).
void LitCleRechercheCfg(const char *cle);
void PlaceItemsRechercheAide(void);
void MetAJourBoutonsRechercheAide(void);
void OuvreResultatAide(void);
void MontreResultatAide(void);
// Draws a red ring around the item of a dialog, then erases it.
void AnimeCercleItem(DialogPtr dialogue, int16_t item);
