// Least forms of the palette, item-kit, cache, screen and page-view calls
// the panes use. Provisional.
#include "BrePanesProvisoire.h"
#include "BreDocument.h"
#include "BreEnTete.h"
#include "BreFenetre.h"
#include "BrePanes.h"
#include "Dialogs.h"
#include "GDevices.h"
#include "QuickDraw.h"
#include "Shapes.h"
#include "Windows.h"

#define PROVISOIRE __attribute__((weak))

PROVISOIRE void MetAJourPaletteEdite(void) {}

// Three diagonal ridges in the square, as a grow box is drawn.
PROVISOIRE void DessineBoiteAgrandir(DialogPtr dialogue, int16_t item)
{
    Rect r;
    if (!TeloGetDialogItemRect(dialogue, item, &r) && r.right <= r.left)
        return;
    EraseRect(&r);
    for (int16_t k = 4; k <= 12; k += 4) {
        _MoveTo((int16_t)(r.right - 2 - k), (int16_t)(r.bottom - 2));
        _LineTo((int16_t)(r.right - 2), (int16_t)(r.bottom - 2 - k));
    }
}

PROVISOIRE void FermeOffscreenCacheDocument(SDoc *) {}

PROVISOIRE void GetTaillePagesDocument(SDoc *, LongRect *rect) { *rect = LongRect{0, 0, 0, 0}; }

PROVISOIRE void GetRectEcranPrincipal(Rect *rect)
{
    GDHandle g = GetMainDevice();
    *rect = g && *g ? (*g)->gdUsable : Rect{0, 0, 768, 1024};
}

PROVISOIRE void GetRectEcranFenetre(WindowPtr, Rect *rect) { GetRectEcranPrincipal(rect); }

// Without the score's hit test only the pane's frame items answer: the
// scroll bars, the master's grow box and the navigation bar.
PROVISOIRE void ClicObjetPartition(SDoc *doc, Point point)
{
    if (!doc || !doc->dialogue)
        return;
    int16_t item = (int16_t)(FindDItem(doc->dialogue, point) + 1);
    SDoc *pane = GetPaneDeItem(doc, &item);
    if (item <= 0)
        return;
    ActivePane(pane);
    switch (item) {
    case kItemAscenseurHPane: SuitAscenseurPane(pane, point); break;
    case kItemAscenseurVPane: SuitControleEnTete(pane, point); break;
    case kItemCoinPane:
        if (EstMasterPane(pane))
            AgranditFenetreDocument(pane->dialogue);
        break;
    case kItemBarrePane: ClicEnTete(pane, point); break;
    default: break;
    }
}
