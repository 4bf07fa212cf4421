// Stand-ins for the palettes' choices and the score-model calls of click
// editing, until their modules exist: the choices are plain variables that
// tests and the keyboard can set. Weak, provisional. Main thread only.
#include "BreClicNotesProvisoire.h"
#include "BrePaletteEdite.h"
#include "BreDragElements.h"
#include "BreEnTete.h"
#include "BreFenetre.h"
#include "BrePanes.h"
#include "Dialogs.h"
#include "Events.h"

#include "ArithmetiqueMesures.h"
#include "BREPOBJ.h"
#include "BreClavierEtat.h"
#include "BreClicNotes.h"
#include "BreHitPortee.h"
#include "BreSouris.h"
#include "BreCurseurs.h"
#include "BreHorloge.h"
#include "SCONTENU.h"
#include "SSELECT.h"
#include "SVUEPAGE.h"
#include "QuickDraw.h"
#include "QuickDrawRecords.h"
#include "EditionGregorienne.h"
#include "HitTestElements.h"
#include "MouseKeys.h"
#include "PositionsElements.h"
#include "SPOSITIO.h"
#include "TempsEchantillonsProvisoire.h"
#include "Portees.h"
#include "TempsElements.h"
#include "Annulation.h"
#include "BreDocument.h"
#include "SGRAPHIX.h"
#include "SGRAPHIXEdition.h"

#include <algorithm>
#include <cstring>

#define PROVISOIRE __attribute__((weak))

namespace {
int16_t sAlteration = kAlterationNaturelle;
int16_t sBarre = 0;
} // namespace

PROVISOIRE int16_t GetAlterationCourante(void) { return sAlteration; }
PROVISOIRE void SetAlterationCourante(int16_t code) { sAlteration = code; }
PROVISOIRE Boolean EstPaletteSilenceActive(void) { return false; }
PROVISOIRE int16_t GetBarreChoisie(void) { return sBarre; }
PROVISOIRE void SetBarreChoisie(int16_t genre) { sBarre = genre; }
PROVISOIRE int16_t GetOutilDivers(void) { return 0; }
PROVISOIRE Boolean EstOutilDiversActif(void) { return false; }
PROVISOIRE int16_t GetNuanceChoisie(void) { return 0; }

PROVISOIRE Boolean AppliqueAspectPalette(PorteeHdl, EltPortee *, int16_t *marques)
{
    if (marques)
        memset(marques, 0, 4 * sizeof *marques);
    return false;
}

PROVISOIRE int16_t GetCalqueEditionPortee(PorteeHdl) { return 0; }

PROVISOIRE int32_t ElementSousPosition(SDoc *doc, PorteeHdl portee, int16_t mesure, LongPoint position, Boolean,
                                       int32_t *)
{
    const int32_t i = GetElementSousPoint(doc, portee, &position, nullptr);
    return i >= 0 ? i : GetElementAuPointPortee(doc, portee, mesure, &position, false, nullptr);
}

PROVISOIRE Boolean TesteEnTetePorteePage(SDoc *, Point, PorteeHdl *, int16_t *, Boolean) { return false; }
PROVISOIRE Boolean TesteIconePorteePage(SDoc *, Point, PorteeHdl *, int16_t *) { return false; }

// The pane's frame items: its scroll bars, the master's grow box and the
// navigation bar. True when the click was one of theirs.
static Boolean ClicCadrePane(SDoc *doc, Point point)
{
    if (!doc->dialogue)
        return false;
    int16_t item = (int16_t)(FindDItem(doc->dialogue, point) + 1);
    SDoc *pane = GetPaneDeItem(doc, &item);
    if (item <= 0 || !pane)
        return false;
    switch (item) {
    case kItemAscenseurHPane: ActivePane(pane); SuitAscenseurPane(pane, point); return true;
    case kItemAscenseurVPane: ActivePane(pane); SuitControleEnTete(pane, point); return true;
    case kItemCoinPane:
        ActivePane(pane);
        if (EstMasterPane(pane))
            AgranditFenetreDocument(pane->dialogue);
        return true;
    case kItemBarrePane: ActivePane(pane); ClicEnTete(pane, point); return true;
    default: return false;
    }
}

// Undo action of erasing a graphic object.
enum { kUndoSupprimeGraphique = 215 };

PROVISOIRE void ClicObjetPartition(SDoc *doc, Point point)
{
    if (doc && ClicCadrePane(doc, point))
        return;
    PartitionHdl partition = doc ? doc->partitionCourante : nullptr;
    if (!partition)
        return;
    LongPoint position = {0, 0};
    PointFenetreVersPosition(doc, point, &position, false);
    PorteeHdl portee = nullptr;
    int16_t mesure = 0;
    if (TesteColonneIconesPortee(doc, point, position, &portee, &mesure)) {
        if (LigneReglableSousPoint(portee, point.v - (*portee)->rectPortee.top) >= 0)
            TireLignePortee(doc, portee, point);
        else
            TireHauteurPortees(doc, (*portee)->index, mesure, point);
        return;
    }
    if (TesteColonneNomsPortee(doc, point, position, &portee, &mesure)) {
        if (EstClicDeplacementPortee(doc, point, position))
            DeplacePorteeSouris(doc, (*portee)->index, mesure);
        else
            SelectionPorteesSouris(doc, point, position);
        return;
    }
    if (GetModeEditionCourant() == kModeZoom) {
        const int16_t genre = IsOptionKeyDownUnicode() ? 13 : IsCommandKeyDown() ? 14 : IsShiftKeyDown() ? 12 : 11;
        OutilZoom(doc, genre, point);
        return;
    }
    const int16_t k = GetPorteeSousPointFenetre(doc, point);
    if (k < 0 || k >= (*partition)->nbPortees)
        return;
    portee = (*partition)->portees[k];
    PointFenetreVersPositionPortee(doc, portee, point, &position, 0);
    mesure = (int16_t)GetMesureAuTemps(partition, PositionXVersTemps(partition, position.h));
    ResultatClic r = {};
    r.indexPage = -1;
    TesteClicContenuPortee(doc, &r, portee, mesure, point, position);
    switch (r.genre) {
    case 16:
    case 76:
        ClicNotePortee(doc, r.portee, r.position, true, false, 1, BoutonDroit());
        break;
    case 81:
        ClicNotePortee(doc, r.portee, r.position, true, true, 1, BoutonDroit());
        break;
    case 9:
    case 10:
    case 17:
    case 28:
        SelectionZoneSouris(doc, point, r.position);
        break;
    case 27:
        OutilEcoute(doc, r.portee, point, r.position);
        break;
    case 63:
        InsereRenvoiAuClic(doc, r.portee, r.position);
        break;
    case 97:
        InsereNeume(doc, r.portee, r.position);
        MetAJourAscenseursPartition(partition);
        break;
    case 98:
        GlisseNeume(doc, r.portee, r.position);
        break;
    case 99:
        SupprimeNeume(doc, r.portee, r.position);
        break;
    case 65:
        SupprimeRenvoiAuClic(doc, r.portee, r.indexRenvoi);
        break;
    case 66: if (TeloWaitClickHeld()) DragElementPortee(doc, 0, r.portee, r.element, r.position, point, nullptr, IsShiftKeyDown() || BoutonDroit()); break;
    case 70: TireHampe(doc, r.portee, r.element, point); break;
    case 71: if (BoutonDroit()) MenuOrthographeElement(doc, r.portee, r.element); else TireDecalageAlteration(doc, r.portee, r.element, point); break;
    case 73: TireHampesGroupe(doc, r.portee, std::min(r.element, r.element2), std::max(r.element, r.element2), point); break;
    case 75: TireDecalageElement(doc, r.portee, r.element, point); break;
    case 79: TirePetiteNote(doc, r.portee, r.element, r.detailElement, point, true, true); break;
    // Graphic objects: a line's handle is dragged on its own; otherwise the
    // graphic layer's click selects and drags, edits or creates.
    case 133:
    case 134:
    case 135:
        if (r.partiePoignee >= 0)
            TraquePoigneeGraphique(doc, r.portee, point, r.position, (uint16_t)r.partiePoignee);
        else
            ClicGraphique(doc, (*r.portee)->index, r.position, point, false);
        break;
    case 136:
        PrepareUndoPortee(r.portee, kUndoSupprimeGraphique);
        SupprimeGraphique(r.portee, r.indexObjetAttache);
        MarqueDocumentModifie(doc, 0);
        RedessineFenetre(doc, 15);
        break;
    case 137: TourneGraphique(doc, (*r.portee)->index, r.position, point); break;
    case 138: ClicGraphique(doc, (*r.portee)->index, r.position, point, true); break;
    default:
        break;
    }
}
