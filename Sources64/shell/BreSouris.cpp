// Mouse-tracking steps and waits, click counts and contextual menus; see
// the header.
#include "BreSouris.h"

#include "BREPOBJ.h"
#include "BreClavierEtat.h"
#include "BreHorloge.h"
#include "BreMenusPopup.h"
#include "BrePalettes.h"
#include "BreDocument.h"
#include "Menus.h"
#include "TeloTypes.h"
#include "Windows.h"
#include "BreMenus.h"
#include "CursorMouse.h"
#include "Events.h"
#include "MenuItems.h"
#include "MouseKeys.h"
#include "SPOSITIO.h"
#include "UnicodeInput.h"
#include "EventWait.h"

// The platform's value for the secondary button.
static const int16_t kBoutonSecondaire = 2;
// Width of the anchor of a temporary contextual menu.
static const int16_t kLargeurAncreMenu = 40;

// The step of every held-button loop: asleep until the platform has input
// for the program (the release, a key) or a tick has gone, so that a
// button held still costs next to nothing. The platform reports no motion
// events: the tick bounds how late a moved mouse is seen.
void AttendPasSouris(void)
{
    TeloWaitAndDoEvent(kTicksPasSouris);
}

Boolean BoutonEncoreEnfonce(void)
{
    AttendPasSouris();
    return StillDown();
}

Boolean BoutonEncoreEnfonceApres(Boolean defile)
{
    if (!defile)
        AttendPasSouris();
    return StillDown();
}

void AttendRelachementBouton(void)
{
    while (StillDown())
        AttendPasSouris();
}

Boolean BoutonDroit(void)
{
    // Button pumps the platform; it reports only down or up, so the button
    // number comes from the platform's own state.
    Button();
    return (TeloGetMouseButtons() & kBoutonSecondaire) != 0;
}

Boolean BoutonDroitAuClic(void)
{
    // The buttons read once: read again after seeing one down, they may
    // show the click's own release (xdotool's, or a quick hand's, comes a
    // few milliseconds after its press) and the right click would pass for
    // a left one.
    Button();
    const int16_t boutons = TeloGetMouseButtons();
    if (boutons)
        return (boutons & kBoutonSecondaire) != 0;
    return TeloGetLastPressButton() == 2;
}

int16_t GetNbClics(void)
{
    const int32_t n = TeloGetClickCount() - 1;
    return (int16_t)(n < 0 ? 0 : n);
}

void SuitSourisDansDocument(SDoc *doc, LongPoint *position)
{
    Point souris;
    GetMouse(&souris);
    PointFenetreVersPosition(doc, souris, position, 0);
}

void PositionPorteeSouris(SDoc *doc, PorteeHdl portee, LongPoint *position)
{
    Point souris;
    GetMouse(&souris);
    PointFenetreVersPositionPortee(doc, portee, souris, position, -1);
}

// The step of the waits for a move: playback goes on, then the program
// sleeps until input comes or a tick has gone.
static void PasAttente(void)
{
    TacheLectureIdle();
    AttendPasSouris();
}

// Each wait reads the mouse after StillDown has brought the platform's
// pointer up to date, so that the point handed back on a release is where
// the button came up.
void AttendMouvementSouris(Point *point)
{
    const Point depart = *point;
    const Boolean shiftDepart = GetEtatShift();
    Point souris;
    for (;;) {
        const Boolean enfonce = StillDown();
        GetMouse(&souris);
        if (!enfonce || souris.h != depart.h || souris.v != depart.v || GetEtatShift() != shiftDepart)
            break;
        PasAttente();
    }
    *point = souris;
}

void AttendMouvementPositionScore(SDoc *doc, LongPoint *position)
{
    for (;;) {
        const LongPoint avant = *position;
        const Boolean enfonce = StillDown();
        SuitSourisDansDocument(doc, position);
        if (!enfonce || !LongEqualPt(avant, *position))
            break;
        PasAttente();
    }
}

void AttendMouvementPositionPortee(PorteeHdl portee, LongPoint *position)
{
    SDoc *doc = GetDialogPortee(portee);
    for (;;) {
        const LongPoint avant = *position;
        const Boolean enfonce = StillDown();
        PositionPorteeSouris(doc, portee, position);
        if (!enfonce || !LongEqualPt(avant, *position))
            break;
        PasAttente();
    }
}

// Menu 1029 popped up from its resource: 1 for its first item, 0 for
// another, -1 when nothing was chosen.
static int16_t MenuObjets(void)
{
    const int16_t choix = PopupMenuRessource(kMenuContextuelObjets, -1);
    return choix == 1 ? 1 : choix > 0 ? 0 : -1;
}

int16_t ChoixClicContextuel(Boolean shiftPermis)
{
    if ((shiftPermis && IsShiftKeyDown()) || BoutonDroit())
        return MenuObjets();
    return GetNbClics();
}

// A temporary menu at the mouse made of string list `premiere` and, when
// given, a separator (for the text menu) and list `seconde`.
static int16_t MenuTemporaire(int16_t id, int16_t premiere, int16_t seconde, Boolean separateur, int16_t coche)
{
    Point souris;
    GetMouse(&souris);
    const Rect ancre = {souris.v, souris.h, souris.v, (int16_t)(souris.h + kLargeurAncreMenu)};
    MenuHandle menu = CreeMenuTemporaire(&ancre, id);
    if (!menu)
        return -1;
    RemplitMenuSTR(menu, premiere, 0);
    if (seconde) {
        if (separateur)
            AppendMenuItemUTF(menu, "-");
        RemplitMenuSTR(menu, seconde, 0);
    }
    if (coche)
        CocheItemMenu(id, coche, true);
    const int16_t choix = PopupMenuSouris(menu, 0);
    DisposeMenuTemporaire(menu);
    return choix > 0 ? choix : -1;
}

int16_t ChoixClicContextuelMenu(int16_t liste, int16_t coche)
{
    if (BoutonDroit())
        return MenuTemporaire(kMenuContextuelObjets, kMenuContextuelObjets, liste, false, coche);
    return GetNbClics() >= 1 ? 1 : 0;
}

int16_t ChoixClicContextuelTexte(int16_t liste)
{
    if (!IsUnicodeApplication()) {
        if (!IsShiftKeyDown() && !BoutonDroit())
            return GetNbClics();
        return MenuObjets();
    }
    if (BoutonDroit())
        return MenuTemporaire(kMenuContextuelTexte, kMenuContextuelTexte, liste, true, 0);
    return GetNbClics() >= 1 ? 1 : 0;
}

void NeFaitRienPtr(void *rien) { (void)rien; }
