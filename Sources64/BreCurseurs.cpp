// The cursor table, the mouse tracking of the event loop, the overlay that
// previews a click and the help-line texts of what lies under the mouse.
#include "BreCurseurs.h"
#include "BreAlertes.h"
#include "BreCurseursProvisoire.h"
#include "BreAudition.h"
#include "BreClicNotes.h"
#include "BreClicNotesProvisoire.h"
#include "BreHitPortee.h"
#include "HitTestElements.h"
#include "PositionsElements.h"
#include "SINSTRUM.h"
#include "SPOSITIO.h"
#include "TypesPortees.h"
#include "TempsEchantillonsProvisoire.h"
#include "TextState.h"
#include "DrawText.h"
#include "ArithmetiqueMesures.h"
#include "BreClavierEtat.h"
#include "BreEvenementsProvisoire.h"
#include "BreDocument.h"
#include "BreEvenements.h"
#include "InsertionMesuresProvisoire.h"
#include "BreFenetre.h"
#include "BrePanes.h"
#include "BREPOBJ.h"
#include "Portees.h"
#include "Preferences.h"
#include "SVUEPAGESuivi.h"
#include "ReglagesProvisoire.h"
#include "SCONTENU.h"
#include "SRESOLUT.h"
#include "TempsElements.h"
#include "ColorCursors.h"
#include "ColorManager.h"
#include "CursorMouse.h"
#include "Dialogs.h"
#include "Events.h"
#include "Resources.h"
#include "Shapes.h"
#include "WindowTracking.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

// Keeps the pointer shape, the click preview and the help line in step with what lies under the
// mouse. SuitSourisDocuments finds the window and pane, SuitSourisPartition tests what the staff
// holds there and chooses cursor, preview and help text, and SetCurseur applies the cursor while
// the application is in front. The static state remembers the current cursor, the last overlay
// (sInfo) and the last note played (sEcoutee), so that a call that brings nothing new returns
// early. ChargeCurseurs fills the cursor table and has to run before anything but the plain arrow
// can show.
enum {
    kListeAide = 1026,
    kAideNote = 146,
    kAideSilence = 147,
    kAideAjout = 148,
    kAideRemplace = 149,
    kAideTemps = 184,
    kAideHorsTessiture = 290,
    kAidePorteeRythmique = 298,
    kChaineMesureStricte = 593,
    kChaineDe = 721,
    kPorteeInconnue = 65535
};

// ---------------------------------------------------------------------------
// Cursor table

struct EntreeCurseur {
    // The image is preferred and the colour cursor is the fallback. The hot spot belongs to the
    // image, so GetPointChaudCurseur answers false while there is none.
    Offscreen *image;
    Point pointChaud;
    CCrsrHandle couleur;
};

static EntreeCurseur sCurseurs[kNbCurseurs];
static uint16_t sCurseurCourant = kCurseurInconnu;
static int32_t sNbChangements;

void ChargeCurseurs(void)
{
    char chemin[1200];
    const char *racine = GetDossierInstallation();
    // Only the slots still empty are filled, so a second call retries what failed and does not
    // load the rest twice.
    for (int16_t n = 0; n < kNbCurseurs; n++) {
        EntreeCurseur &e = sCurseurs[n];
        if (!e.couleur) {
            e.couleur = GetCCursor((int16_t)(kPremierCrsr + n));
            // Once detached, the handle no longer belongs to the Resource Manager, and the table
            // can keep it after the resource file is closed.
            if (e.couleur)
                DetachResource((Handle)e.couleur);
        }
        // The folder is joined without a separator and must bring its own. A path too long for the
        // buffer is skipped rather than cut, and so is a negative snprintf result, which becomes
        // huge as a size_t.
        if (!e.image && racine && racine[0] &&
            (size_t)snprintf(chemin, sizeof chemin, "%sCursors/crsr%d.png", racine, kPremierCrsr + n) < sizeof chemin)
            if (!TeloLoadOffscreenCursor(chemin, &e.image, &e.pointChaud))
                e.image = nullptr;
    }
}

void SetCurseurDirect(int16_t n)
{
    // A number outside the table falls back to entry 0 before the comparison, so repeated bad
    // numbers count as one and the same cursor.
    if (n < 0 || n >= kNbCurseurs)
        n = 0;
    if (sCurseurCourant == (uint16_t)n)
        return;
    EntreeCurseur &e = sCurseurs[n];
    if (e.image)
        TeloSetOffscreenCursor(e.image, &e.pointChaud);
    else if (e.couleur)
        SetCCursor(e.couleur);
    else
        InitCursor();
    sCurseurCourant = (uint16_t)n;
    sNbChangements++;
}

void SetCurseur(int16_t n)
{
    // In the background nothing is recorded either, so the same request still takes effect once
    // the application is back in front.
    if (EstApplicationDevant())
        SetCurseurDirect(n);
}

// SetCurseurDirect skips a cursor equal to the remembered number; clearing that number lets the
// same cursor be applied again.
void OublieCurseur(void) { sCurseurCourant = kCurseurInconnu; }

uint16_t GetCurseurCourant(void) { return sCurseurCourant; }

int32_t GetNbChangementsCurseur(void) { return sNbChangements; }

Boolean GetPointChaudCurseur(int16_t n, Point *pointChaud)
{
    if (n < 0 || n >= kNbCurseurs || !sCurseurs[n].image)
        return false;
    if (pointChaud)
        *pointChaud = sCurseurs[n].pointChaud;
    return true;
}

int16_t GetCurseurPoignee(int16_t code)
{
    static const int16_t kCurseurs[12] = {15, 42, 13, 27, 12, 47, 12, 48, 45, 12, 12, 46};
    // Bit 7 is ignored: code 130 (0x82) becomes 2 and gives cursor 42. Code 128 becomes 0, which
    // is outside 1..12, and gets the default.
    const int16_t c = (int16_t)(code & 0x7F);
    return c >= 1 && c <= 12 ? kCurseurs[c - 1] : (int16_t)kCurseurPoigneeDefaut;
}

// ---------------------------------------------------------------------------
// Overlay

struct EtatInfoSouris {
    // The area covered by the last overlay, in the pane's coordinates. Empty means that there is
    // nothing to put back.
    Rect rect;
    Point point;
    Boolean shift;
    // False until the first draw, so that a first call without a pane, at the initial point -1,
    // -1, is not taken for a repeat.
    Boolean dejaAppele;
    SDoc *pane;
    // An index into the score's staves, not a handle, so it can be checked against the current
    // number of staves before it is relied on.
    uint16_t portee;
    LongPoint position;
    EltPortee element;
    uint8_t indicateurs;
};

static EtatInfoSouris sInfo = {{0, 0, 0, 0}, {-1, -1}, false, false, nullptr, kPorteeInconnue, {-1, -1}, {}, 0};
static int32_t sNbDessins;

// The note last auditioned by the hover or the preview echo.
struct NoteEcoutee {
    int16_t hauteur;
    PorteeHdl portee;
    int32_t element;
};
// The pitch 65535 becomes -1 as an int16_t. Notes with a negative pitch are refused before the
// comparison, so this value never equals a note about to be played.
static const NoteEcoutee kAucuneNoteEcoutee = {(int16_t)kPorteeInconnue, nullptr, (int32_t)kPorteeInconnue};
static NoteEcoutee sEcoutee = kAucuneNoteEcoutee;
static int32_t sNbEchos;

// The hover echo: the note under the mouse is auditioned.
void SetEchoNoteSurvolee(Boolean actif) { Prefs.EchoNoteSurvolee = actif ? 1 : 0; }
Boolean GetEchoNoteSurvolee(void) { return Prefs.EchoNoteSurvolee != 0; }

uint8_t GetIndicateursInfoSouris(void) { return sInfo.indicateurs; }
int32_t GetNbEchosInfoSouris(void) { return sNbEchos; }
void OublieNoteEcoutee(void) { sEcoutee = kAucuneNoteEcoutee; }

// RefreshInfoSouris stores position -1, -1, so this turns false after an erase.
Boolean EstInfoSourisAffichee(void) { return sInfo.position.h >= 0 && sInfo.portee != kPorteeInconnue; }

void OublieInfoSourisDocument(SDoc *doc)
{
    // Nothing is redrawn here: the aim is only that the next EffaceInfoPrecedente does not go
    // through the pointer to this document.
    if (doc && sInfo.pane == doc) {
        sInfo.portee = kPorteeInconnue;
        sInfo.pane = nullptr;
        sInfo.rect = Rect{0, 0, 0, 0};
    }
}

int8_t GetHauteurInfoSouris(void) { return sInfo.element.hauteur; }

int32_t GetNbDessinsInfoSouris(void) { return sNbDessins; }

static int16_t IndexPortee(PartitionHdl partition, PorteeHdl portee)
{
    if (!partition || !portee)
        return -1;
    for (int16_t i = 0; i < (*partition)->nbPortees; i++)
        if ((*partition)->portees[i] == portee)
            return i;
    return -1;
}

static int16_t Echelle(int32_t v) { return (int16_t)EchelleResolution(v); }

void CalculeRectInfoSouris(SDoc *pane, PorteeHdl portee, Point point, const LongPoint *position,
                           const EltPortee *element, Rect *rect)
{
    (void)position;
    *rect = Rect{0, 0, 0, 0};
    if (!pane || !portee || !element)
        return;
    // Taking the scaled sizes as they stand, a stem-down note at v = 100 covers 92 to 136, or 152
    // with the extra 16. Stem up it covers 64 to 116, or starts at 48 with the extra. Flag 4 means
    // stem down, as in DessineApercuNote, and the two have to agree or part of the stem would stay
    // on screen after an erase.
    const int16_t hampe = Echelle(28);
    const int16_t huit = Echelle(8), seize = Echelle(16);
    const uint8_t bas4 = (uint8_t)(element->drapeaux2 & 0x0F);
    Rect r;
    if (element->drapeaux & 4) {
        r.top = (int16_t)(point.v - huit);
        r.bottom = (int16_t)(point.v + huit + hampe);
        if (bas4 > 1 || element->drapeaux2 >= 32)
            r.bottom = (int16_t)(r.bottom + seize);
    } else {
        r.top = (int16_t)(point.v - hampe - huit);
        if (bas4 != 0)
            r.top = (int16_t)(r.top - seize);
        r.bottom = (int16_t)(point.v + seize);
    }
    r.left = (int16_t)(point.h - Echelle(24));
    r.right = (int16_t)(point.h + Echelle(32));
    // The signed cast matters: SuitSourisPartition hands over negated durations above existing
    // elements, and those get the wider box as well.
    if ((int32_t)element->duree <= 0)
        r.right = (int16_t)(r.right + seize);
    // The staff's band in the pane, so that the preview covers its lines.
    Rect contenu;
    GetRectContenuFenetreRect(pane, 1, &contenu);
    const int32_t haut = (*portee)->rectPortee.top, bas = (*portee)->rectPortee.bottom;
    // The band can only enlarge the rectangle, and an empty one, with bottom not below top, is
    // ignored.
    if (bas > haut) {
        if (haut < r.top)
            r.top = (int16_t)haut;
        if (bas > r.bottom)
            r.bottom = (int16_t)bas;
    }
    *rect = r;
}

// Puts back what the previous overlay covered.
static void EffaceInfoPrecedente(void)
{
    SDoc *pane = sInfo.pane;
    if (!pane || sInfo.portee == kPorteeInconnue || EmptyRect(&sInfo.rect))
        return;
    PartitionHdl partition = pane->partitionCourante;
    // Staves may have gone since the overlay was drawn, so the stored index is checked against the
    // present count.
    if (partition && sInfo.portee < (uint16_t)(*partition)->nbPortees) {
        Rect r = sInfo.rect;
        // One pixel more to the right and below, so that the redraw also takes in the edge of the
        // overlay.
        r.right = (int16_t)(r.right + 1);
        r.bottom = (int16_t)(r.bottom + 1);
        RedessineRect(pane, &r);
    }
    // Emptied so that a second call does not redraw the same area again.
    sInfo.rect = Rect{0, 0, 0, 0};
}

// A note head where the note would go, with its stem.
static void DessineApercuNote(Point point, const EltPortee *element, const Rect *clip)
{
    // The port's clip region is saved here and put back at the end; without that, later drawing
    // would stay confined to the preview.
    RgnHandle ancien = NewRgn();
    GetClip(ancien);
    ClipRect(clip);
    const int16_t l = Echelle(9), h = Echelle(7);
    // The second half is computed as h - h / 2 so that odd sizes lose no pixel: a height of 7 runs
    // from v - 3 to v + 4.
    Rect tete = {(int16_t)(point.v - h / 2), (int16_t)(point.h - l / 2), (int16_t)(point.v + h - h / 2),
                 (int16_t)(point.h + l - l / 2)};
    RGBColor gris = {0x6000, 0x6000, 0xC000};
    RGBForeColor(&gris);
    // The two thresholds overlap: from 80640 the head is hollow, but the stem goes only at 161280.
    // A duration of 80640 therefore shows a hollow head with a stem.
    if (element->duree >= 80640)
        FrameOval(&tete);
    else
        PaintOval(&tete);
    if (element->duree < 161280) {
        const int16_t hampe = Echelle(28);
        if (element->drapeaux & 4) {
            _MoveTo(tete.left, (int16_t)(point.v));
            _LineTo(tete.left, (int16_t)(point.v + hampe));
        } else {
            _MoveTo((int16_t)(tete.right - 1), (int16_t)(point.v));
            _LineTo((int16_t)(tete.right - 1), (int16_t)(point.v - hampe));
        }
    }
    ForeColor(33);
    SetClip(ancien);
    DisposeRgn(ancien);
}

// What a click would do to what lies there: 'R' replaces an element at
// that pitch, '+' joins one starting at that time, '!' leaves the
// instrument's range. Raw silences count for nothing.
uint8_t CalculeIndicateursInfoSouris(SDoc *pane, PorteeHdl portee, const LongPoint *position, const EltPortee *element)
{
    if (!pane || !portee || !position || !element || (*portee)->nbElements < 0)
        return 0;
    // The searches below go over the same few elements several times.
    struct Memo {
        // The destructor closes the memo on the way out, which keeps each opening paired with a
        // closing even if a return is added later.
        Memo() { OuvreMemoPositions(); }
        ~Memo() { FermeMemoPositions(); }
    } memo;
    uint8_t bits = 0;
    const EltPortee *elements = (*portee)->elements ? (const EltPortee *)*(*portee)->elements : nullptr;
    const int32_t n = (*portee)->nbElements;
    PartitionHdl partition = (*portee)->partition;
    const int16_t mesure =
        partition ? (int16_t)GetMesureAuTemps(partition, TempsVersPositionXAbsolue(partition, position->h)) : -1;
    const int32_t sous = elements ? ElementSousPosition(pane, portee, mesure, *position, false, nullptr) : -1;
    // Replacing needs the same pitch as the element under the mouse. With another pitch the search
    // goes on by time, so one position never gets both 'R' and '+'.
    if (sous >= 0 && sous < n && elements[sous].hauteur == element->hauteur && elements[sous].hauteur != kHauteurBlanc)
        bits |= kIndicateurRemplace;
    else if (elements) {
        const int32_t t = ConvertitPositionEnTemps(pane, portee, position, nullptr);
        if (t >= 0) {
            const int32_t i = GetElementAuTemps(portee, (uint32_t)t);
            // GetElementAuTemps alone does not prove an exact match, so the time found has to
            // equal the one asked for: an element found at 960 for time 1000 gives no '+'.
            // GetTempsDernierElementTrouve speaks of the latest search, so no other search may
            // come between the two calls.
            if (i >= 0 && i < n && GetTempsDernierElementTrouve() == (uint32_t)t && elements[i].hauteur != kHauteurBlanc)
                bits |= kIndicateurAjout;
        }
    }
    int16_t basse = 0, haute = 127;
    // This test is independent of the others and can add '!' to 'R' or '+'. With a range of 40 to
    // 88, pitch 39 sets it; a range whose low end is above its high end is ignored.
    if (element->hauteur >= 0 && GetTessitureInstrumentPortee(portee, &basse, &haute) && basse <= haute &&
        (element->hauteur < basse || element->hauteur > haute))
        bits |= kIndicateurHorsTessiture;
    return bits;
}

static uint8_t DessineIndicateurs(SDoc *pane, PorteeHdl portee, Point point, const LongPoint *position,
                                  const EltPortee *element, const Rect *clip)
{
    const uint8_t bits = CalculeIndicateursInfoSouris(pane, portee, position, element);
    if (!bits)
        return 0;
    RgnHandle ancien = NewRgn();
    GetClip(ancien);
    ClipRect(clip);
    TextFont(0);
    TextSize(12);
    TextFace(0);
    _MoveTo((int16_t)(point.h + Echelle(4)), (int16_t)(point.v - Echelle(4)));
    struct Lettre {
        uint8_t bit;
        char c;
        int16_t couleur;
    };
    // The colours are the classic QuickDraw constants: 341 green, 409 blue, 205 red. DrawChar
    // moves the pen on, so two letters stand side by side in the order of this table.
    static const Lettre kLettres[3] = {{kIndicateurRemplace, 'R', 341}, {kIndicateurAjout, '+', 409},
                                       {kIndicateurHorsTessiture, '!', 205}};
    for (const Lettre &l : kLettres)
        if (bits & l.bit) {
            ForeColor(l.couleur);
            DrawChar(l.c);
        }
    ForeColor(33);
    SetClip(ancien);
    DisposeRgn(ancien);
    return bits;
}

// The preview echo: a new pitch, another staff or another indicator state
// plays the previewed note once.
static void EchoApercu(PorteeHdl portee, const EltPortee *element, uint8_t indicateurs)
{
    if (!Prefs.EchoNoteCurseur || element->hauteur < 0)
        return;
    // sInfo still holds the indicators of the previous draw at this point. The caller must
    // therefore store the new ones only after this call, or a change of indicator would never be
    // noticed.
    if (element->hauteur == sEcoutee.hauteur && portee == sEcoutee.portee && indicateurs == sInfo.indicateurs)
        return;
    // Index -1 is passed because the previewed note is not an element of the staff.
    JoueNotesSelection(portee, -1, element, nullptr);
    sNbEchos++;
    sEcoutee.hauteur = element->hauteur;
    sEcoutee.portee = portee;
}

void DessineInfoSouris(SDoc *pane, PorteeHdl portee, Point point, const LongPoint *position, Handle objet,
                       int16_t nuance, const EltPortee *element, Handle attributs, Boolean hampeAuto)
{
    (void)attributs;
    (void)hampeAuto;
    const Boolean shift = IsShiftKeyDown();
    // Pane, point and shift key alone decide whether a call repeats the last one. A repeat draws
    // nothing and leaves sInfo as it is.
    if (sInfo.dejaAppele && sInfo.pane == pane && sInfo.point.h == point.h && sInfo.point.v == point.v &&
        sInfo.shift == shift)
        return;
    sNbDessins++;
    GrafPtr ancienPort;
    GetPort(&ancienPort);
    // This has to come before sInfo is overwritten below, since it needs the old pane, staff and
    // rectangle. The port is saved first because erasing may change it.
    EffaceInfoPrecedente();
    PartitionHdl partition = pane ? pane->partitionCourante : nullptr;
    if (pane && partition) {
        SetPortDocument(pane);
        SetResolutionPartition(partition);
    }
    // A caller may leave the staff out and have it found from the point. RefreshInfoSouris passes
    // a point at -1, so no staff is searched, the index stays -1 and the call only erases.
    if (!portee && pane && partition && point.h >= 0) {
        const int16_t i = GetPorteeAuPoint(pane, point.h, point.v, false);
        portee = i >= 0 && i < (*partition)->nbPortees ? (*partition)->portees[i] : nullptr;
    }
    int16_t index = IndexPortee(partition, portee);
    Rect rect = {0, 0, 0, 0};
    uint8_t indicateurs = 0;
    if (index >= 0 && pane) {
        Rect contenu;
        GetRectContenuFenetreRect(pane, 1, &contenu);
        // For an object or a nuance only the area around the mouse is recorded, 16 scaled units
        // each way; no note is drawn and nothing is played.
        if (objet || nuance > 0) {
            rect = Rect{(int16_t)(point.v - Echelle(16)), (int16_t)(point.h - Echelle(16)),
                        (int16_t)(point.v + Echelle(16)), (int16_t)(point.h + Echelle(16))};
        } else if (element) {
            CalculeRectInfoSouris(pane, portee, point, position, element, &rect);
            Rect clip;
            SectRect(&rect, &contenu, &clip);
            if (element->duree != 0 || (*portee)->type == 11) {
                DessineApercuNote(point, element, &clip);
                // A negative duration passes the test above but not this one, so the note appears
                // without its letters.
                if ((int32_t)element->duree > 0 && (*portee)->type != 2 && (*portee)->type != 11 && position)
                    indicateurs = DessineIndicateurs(pane, portee, point, position, element, &clip);
                EchoApercu(portee, element, indicateurs);
            }
        }
        // What is kept for the next erase is the visible part only. An overlay wholly outside the
        // content becomes an empty rectangle, which EffaceInfoPrecedente skips.
        if (!SectRect(&rect, &contenu, &rect))
            rect = Rect{0, 0, 0, 0};
    }
    sInfo.dejaAppele = true;
    sInfo.rect = rect;
    sInfo.point = point;
    sInfo.shift = shift;
    sInfo.pane = pane;
    sInfo.portee = index >= 0 ? (uint16_t)index : (uint16_t)kPorteeInconnue;
    sInfo.position = position ? *position : LongPoint{-1, -1};
    if (element)
        sInfo.element = *element;
    else
        memset(&sInfo.element, 0, sizeof sInfo.element);
    sInfo.indicateurs = indicateurs;
    _SetPort(ancienPort);
}

void RefreshInfoSouris(SDoc *pane)
{
    if (!pane)
        return;
    DessineInfoSouris(pane, nullptr, Point{-1, -1}, nullptr, nullptr, 0, nullptr, nullptr, false);
}

void EcouteNoteSurvolee(SDoc *pane, PorteeHdl portee, int32_t element)
{
    (void)pane;
    if (!portee || element < 0 || element >= (*portee)->nbElements || !(*portee)->elements)
        return;
    // This is a copy rather than a pointer into the handle, whose block could move while
    // JoueNotesSelection runs.
    const EltPortee e = ((const EltPortee *)*(*portee)->elements)[element];
    if (e.hauteur < 0)
        return;
    // The element index counts too, so two neighbouring notes of the same pitch are both heard.
    // The same note sounds again only after another one or after OublieNoteEcoutee.
    if (e.hauteur == sEcoutee.hauteur && portee == sEcoutee.portee && element == sEcoutee.element)
        return;
    JoueNotesSelection(portee, element, &e, nullptr);
    sNbEchos++;
    sEcoutee = NoteEcoutee{e.hauteur, portee, element};
}

// ---------------------------------------------------------------------------
// Mouse tracking

// The note a click would enter at a layout position, from the palette
// choices and the staff kind's pitch for that height.
static Boolean NoteDesPalettes(PorteeHdl portee, LongPoint position, uint32_t duree, EltPortee *e)
{
    InitElementPortee(portee, e, 0, duree);
    auto proc = (*portee)->procs.SetHauteurDepuisPoint;
    if (!proc)
        return false;
    // Only the choices 1 to 7 are passed on; 0, 99 and the like become 2. The range test on the
    // result also keeps it within the int8_t pitch field.
    const int16_t alteration = GetAlterationCourante();
    const int32_t h = (int16_t)proc(portee, PointLayout(position.h, position.v),
                                    (uint8_t)(alteration > 0 && alteration < 8 ? alteration : 2), e, 0);
    if (h < 0 || h > 127)
        return false;
    e->hauteur = (int8_t)h;
    return true;
}

static Boolean EstGenreSaisieNote(uint32_t genre)
{
    // Over these kinds SuitSourisPartition previews the new note and picks an entry cursor. Kinds
    // 16 and 17 are previewed too, but keep the cursor from GetCurseurClic.
    return genre == 63 || genre == 77 || genre == 81 || genre == 97 || genre == 139;
}

int16_t SuitSourisPartition(SDoc *pane, Point point, ResultatClic *resultat)
{
    // The "nothing found" values are handed out first, so that the caller has a defined result on
    // the early returns too.
    ResultatClic r = {};
    r.indexPage = -1;
    r.element = -1;
    r.genre = 0xFFFF;
    if (resultat)
        *resultat = r;
    PartitionHdl partition = pane ? pane->partitionCourante : nullptr;
    if (!partition)
        return -1;
    const int16_t k = GetPorteeSousPointFenetre(pane, point);
    if (k < 0 || k >= (*partition)->nbPortees) {
        RefreshInfoSouris(pane);
        return -1;
    }
    PorteeHdl portee = (*partition)->portees[k];
    LongPoint position = {0, 0};
    PointFenetreVersPositionPortee(pane, portee, point, &position, 0);
    // The measure is found through the absolute x of the position, since the hit test below wants
    // both the measure and the position within the staff.
    const int16_t mesure = (int16_t)GetMesureAuTemps(partition, TempsVersPositionXAbsolue(partition, position.h));
    TesteClicContenuPortee(pane, &r, portee, mesure, point, position);
    if (resultat)
        *resultat = r;
    int16_t curseur = GetCurseurClic(pane, &r);
    if (Prefs.IsLigneAide || Prefs.BulleAideActive)
        AfficheAideClic(pane, &r);
    const Boolean echoSurvol = Prefs.EchoNoteSurvolee != 0;
    const Boolean modeModifie = GetModeEditionCourant() == kModeModifie;
    const uint32_t genre = r.genre;
    // The hit test may name a staff of its own; the staff under the point serves only when it
    // names none.
    PorteeHdl cible = r.portee ? r.portee : portee;
    if (EstGenreSaisieNote(genre) || genre == 16 || genre == 17) {
        const Boolean symbole = genre == 77;
        const uint32_t duree = symbole ? 20160 : GetDureeCourante();
        EltPortee e;
        // Over an existing element the duration is negated, with 0 first replaced by 1: 20160
        // becomes -20160 and 0 becomes -1. It must not stay 0, because DessineInfoSouris draws no
        // note for 0 except on staff type 11.
        if (NoteDesPalettes(cible, r.position, duree, &e)) {
            // Over an element the preview shows the note without telling
            // what the click would do to it.
            if (genre == 16 || genre == 17)
                e.duree = (uint32_t)-(int32_t)(duree ? duree : 1);
            const int16_t nuance = GetNuanceChoisie();
            // The nuance is passed as 0 when a bar is chosen. Otherwise a nuance above 0 makes
            // DessineInfoSouris record an area instead of drawing the note.
            DessineInfoSouris(pane, cible, point, &r.position, nullptr, GetBarreChoisie() ? 0 : nuance,
                              &e, nullptr, true);
            // The help text has to follow the drawing: DecritElementSouris reads the indicators
            // that DessineInfoSouris has just left in sInfo.
            if (Prefs.IsLigneAide || Prefs.BulleAideActive)
                DecritElementSouris(cible, &r.position, &e, false);
        } else {
            RefreshInfoSouris(pane);
        }
        if (EstGenreSaisieNote(genre)) {
            if (symbole)
                curseur = 95;
            else if ((*cible)->type == 2 && GetAlterationCourante() == 99)
                curseur = 9;
            else
                curseur = duree > 0 || GetBarreChoisie() || GetNuanceChoisie() > 0 ? 2 : 20;
        }
    } else if (genre == 66 || genre == 67 || genre == 74) {
        RefreshInfoSouris(pane);
        if (echoSurvol)
            EcouteNoteSurvolee(pane, cible, r.element);
    } else if (genre == 27) {
        if (echoSurvol)
            EcouteNoteSurvolee(pane, cible, r.element);
    } else if (genre != 82) {
        // Kind 82 is left out on purpose of this branch's test, so the overlay stays as it was
        // there.
        RefreshInfoSouris(pane);
    }
    // Away from the kinds that play the hovered note, the memory is cleared, so that coming back
    // to the same note plays it again.
    if (genre != 27 && genre != 66 && genre != 67 && genre != 74 && echoSurvol && modeModifie)
        OublieNoteEcoutee();
    return curseur;
}

void SuitSourisDocuments(int16_t bouge)
{
    (void)bouge;
    SDoc *front = GetFrontDocument();
    if (front && front->dialogue && !GetDialogWindow(front->dialogue)->visible)
        return;
    Point souris;
    TeloGetMouseGlobal(&souris);
    WindowPtr fenetre = nullptr;
    _FindWindow(souris, &fenetre);
    if (fenetre && EstFenetrePalette(fenetre)) {
        // Above a palette the preview in the score is taken away, as the mouse no longer points at
        // a place there.
        if (front)
            RefreshInfoSouris(GetActivePane(front));
        SetCurseur(kCurseurPalette);
        return;
    }
    SDoc *doc = fenetre ? GetDocumentFromWindow(fenetre) : nullptr;
    if (!doc || doc->genre != 0 || !doc->partitionCourante) {
        SetCurseur(kCurseurSansPartition);
        // The general help text is shown only outside every window; above another window the help
        // line is left alone.
        if (!fenetre)
            AfficheAideItem(1);
        return;
    }
    // While the view follows the playback the score moves under the mouse:
    // nothing is tracked there.
    if (EstSuiviLectureActif(doc))
        return;
    // Over a score: the arrow, and no preview left from a previous place.
    GrafPtr ancien;
    GetPort(&ancien);
    // GlobalToLocal converts for the current port, so the document's port must be set first.
    SetPortDocument(doc);
    Point local = souris;
    GlobalToLocal(&local);
    // FindDItem counts from 0 and answers -1 for no item, so adding 1 gives the usual item number,
    // or 0 for none. GetPaneDeItem receives its address, and the value is tested only after that
    // call.
    int16_t item = (int16_t)(FindDItem(doc->dialogue, local) + 1);
    SDoc *pane = GetPaneDeItem(doc, &item);
    int16_t curseur = 0;
    if (pane && item == kItemVuePane)
        curseur = SuitSourisPartition(pane, local, nullptr);
    else
        RefreshInfoSouris(pane);
    _SetPort(ancien);
    // SuitSourisPartition answers -1 when no staff is under the mouse, and that becomes cursor 0.
    SetCurseur(curseur < 0 ? 0 : curseur);
}

// ---------------------------------------------------------------------------
// Help-line texts

static const char *kNomsNotes[12] = {"C", "C#", "D", "Eb", "E", "F", "F#", "G", "G#", "A", "Bb", "B"};

void FormateHauteurTransposee(PorteeHdl portee, int16_t hauteur, int16_t graphie, char *texte, size_t taille)
{
    (void)portee;
    (void)graphie;
    if (!texte || taille == 0)
        return;
    texte[0] = 0;
    // Pitch 0 counts as no pitch here and leaves the text empty, as negative values do.
    if (hauteur < 1 || hauteur > 127)
        return;
    // Pitch 60 gives "C4" (60 % 12 is 0, 60 / 12 - 1 is 4), and 70 gives "Bb4".
    snprintf(texte, taille, "%s%d", kNomsNotes[hauteur % 12], hauteur / 12 - 1);
}

void DecritNomPortee(PorteeHdl portee, char *texte, size_t taille)
{
    if (!texte || taille == 0)
        return;
    texte[0] = 0;
    if (!portee || !(*portee)->nom[0])
        return;
    char nom[256];
    snprintf(nom, sizeof nom, "%s", (*portee)->nom);
    // The text begins with a space so that it can be joined directly to what precedes it; a staff
    // without a name adds nothing.
    snprintf(texte, taille, " %s '%s'", GetChaineApp(kChaineDe), nom);
}

void DecritObjetSouris(PorteeHdl portee, int16_t hauteur, int16_t graphie, char *texte, size_t taille)
{
    if (!texte || taille == 0)
        return;
    char note[128], nom[300];
    FormateHauteurTransposee(portee, hauteur, graphie, note, sizeof note);
    DecritNomPortee(portee, nom, sizeof nom);
    snprintf(texte, taille, " %s %s", note, nom);
}

// Item n of list 1026 with its "%s" replaced by the texts in order.
static void Compose(char *texte, size_t taille, int16_t item, const char *a, const char *b = "")
{
    // The kit's text is copied by hand and never used as a printf format, so a stray specifier in
    // it is shown as it is. Only the first two "%s" are replaced. Text that does not fit is cut,
    // with one byte kept for the final zero, so taille must be at least 1.
    const char *format = GetIndChaineUTF(kListeAide, item);
    size_t n = 0;
    const char *args[2] = {a, b};
    int k = 0;
    for (const char *p = format; *p && n + 1 < taille; p++) {
        if (p[0] == '%' && p[1] == 's' && k < 2) {
            for (const char *q = args[k++]; *q && n + 1 < taille; q++)
                texte[n++] = *q;
            p++;
        } else {
            texte[n++] = *p;
        }
    }
    texte[n] = 0;
}

void DecritElementSouris(PorteeHdl portee, const LongPoint *position, const EltPortee *element, Boolean extra)
{
    (void)position;
    if (!portee)
        return;
    char nom[300], texte[1024];
    DecritNomPortee(portee, nom, sizeof nom);
    // Staff type 2 is described by its name alone, whatever the pitch of the element.
    if ((*portee)->type == 2) {
        Compose(texte, sizeof texte, kAidePorteeRythmique, nom);
    } else if (!element || element->hauteur < 0) {
        Compose(texte, sizeof texte, kAideSilence, nom);
    } else {
        char note[128];
        FormateHauteurTransposee(portee, element->hauteur, 2, note, sizeof note);
        Compose(texte, sizeof texte, kAideNote, note, nom);
    }
    // The comparison is with the whole value, not with one bit, so the added sentence appears only
    // when that indicator stands alone. With '!' set as well, no sentence is added.
    const int16_t suite = sInfo.indicateurs == kIndicateurAjout      ? kAideAjout
                          : sInfo.indicateurs == kIndicateurRemplace ? kAideRemplace
                                                                     : 0;
    size_t n = strlen(texte);
    if (suite)
        snprintf(texte + n, sizeof texte - n, "%s", GetIndChaineUTF(kListeAide, suite));
    n = strlen(texte);
    if (extra && EditeMesureStrict())
        snprintf(texte + n, sizeof texte - n, "%s", GetChaineApp(kChaineMesureStricte));
    AfficheTexteAide(texte, true, false);
}

// 83456 ms gives 1 minute, 23 seconds and 45 hundredths; the last digit is dropped, not rounded.
// Minutes are not wrapped into hours.
static void TroisParties(int32_t ms, int *minutes, int *secondes, int *centiemes)
{
    *minutes = (int)(ms / 60000);
    *secondes = (int)(ms / 1000 % 60);
    *centiemes = (int)(ms / 10 % 100);
}

// The format's %d and %02d take the numbers in order; anything else is
// copied as it stands, so a language kit's text cannot misuse the call.
static void FormateNombres(const char *format, const int *nombres, int nb, char *texte, size_t taille)
{
    size_t n = 0;
    int k = 0;
    for (const char *p = format; *p && n + 1 < taille; p++) {
        const Boolean deux = p[0] == '%' && p[1] == '0' && p[2] == '2' && p[3] == 'd';
        if (k < nb && (deux || (p[0] == '%' && p[1] == 'd'))) {
            char chiffres[16];
            snprintf(chiffres, sizeof chiffres, deux ? "%02d" : "%d", nombres[k++]);
            for (const char *q = chiffres; *q && n + 1 < taille; q++)
                texte[n++] = *q;
            // The loop's own step takes the last character of the specifier: three more for
            // "%02d", one more for "%d".
            p += deux ? 3 : 1;
        } else {
            texte[n++] = *p;
        }
    }
    texte[n] = 0;
}

void FormateTempsAide(int32_t ms, int32_t reference, char *texte, size_t taille)
{
    if (!texte || taille == 0)
        return;
    int parties[3];
    // A negative time is shown as zero, but the difference below is still taken from the value
    // received.
    TroisParties(ms < 0 ? 0 : ms, &parties[0], &parties[1], &parties[2]);
    const char *format = GetIndChaineUTF(kListeAide, kAideTemps);
    FormateNombres(format[0] ? format : "%02dmn %02dsec.%02d", parties, 3, texte, taille);
    if (reference >= 0) {
        // The subtraction is done in 64 bits, as two distant 32-bit times could overflow. With ms
        // = 61500 and reference = 60000 the difference is 1500, shown as 00mn 01sec.50 after the
        // time itself. A negative reference means that no difference is shown.
        const int64_t d = llabs((int64_t)ms - reference);
        TroisParties((int32_t)(d > 0x7FFFFFFF ? 0x7FFFFFFF : d), &parties[0], &parties[1], &parties[2]);
        const size_t n = strlen(texte);
        snprintf(texte + n, taille - n, " <-- %02dmn %02dsec.%02d -->", parties[0], parties[1], parties[2]);
    }
}

void AfficheTempsAide(int32_t ms, int32_t reference)
{
    char texte[256];
    FormateTempsAide(ms, reference, texte, sizeof texte);
    AfficheTexteAide(texte, true, false);
}

void AfficheTempsAideSiValide(int32_t ms, int32_t reference)
{
    // With a negative time the help line keeps its present text, whereas AfficheTempsAide would
    // show zero.
    if (ms >= 0)
        AfficheTempsAide(ms, reference);
}
