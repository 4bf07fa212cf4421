// The playing document's window; see the header.
#include "BreFenetreJouee.h"
#include "BreDocument.h"
#include "BreMenus.h"
#include "BrePanes.h"
#include "BrePlayKit.h"
#include "BrePosition.h"
#include "CompatAccessors.h"
#include "SVUEPAGE.h"
#include "SVUEPAGESuivi.h"
#include "Windows.h"

void SuitPositionLecture(void)
{
    SDoc *doc = DocumentPane(GetDocumentJoue());
    if (!doc || !doc->partitionCourante)
        return;
    if (GetFrontDocument() != doc && doc->dialogue) {
        SelectWindow(GetDialogWindow(doc->dialogue));
        MetAJourMenus();
    }
    const int32_t t = GetTempsLectureCourant();
    if (t < 0)
        return;
    SDoc *active = GetActivePane(doc);
    if (!active)
        active = doc;
    // The follow view's own steps scroll and redraw what they uncover.
    if (FenetreEnModePage(active))
        DefileVersPosition(active, nullptr, t, true, true);
    else
        DefilePageParPage(doc, t);
}
