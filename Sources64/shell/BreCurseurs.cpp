// The cursor table, the mouse tracking of the event loop, the overlay that
// previews a click and the help-line texts of what lies under the mouse.
#include "BrePaletteDuree.h"
#include "BrePaletteDynamiques.h"
#include "BrePaletteEdite.h"
#include "BreCurseurs.h"
#include "BreAlertes.h"
#include "BreAudition.h"
#include "BreClicNotes.h"
#include "BreDocument.h"
#include "BrePaletteAlteration.h"
#include "BrePaletteBarre.h"
#include "BrePaletteDuree.h"
#include "BrePaletteEdite.h"
#include "BrePaletteSilence.h"
#include "HitTestElements.h"
#include "BreLiaison.h"
#include "BreNomsNotes.h"
#include "BreHitPortee.h"
#include "ClicPartition.h"
#include "HitTestElements.h"
#include "PositionsElements.h"
#include "PositionsElementsFenetre.h"
#include "RetourPointeur.h"
#include "SINSTRUM.h"
#include "SPOSITIO.h"
#include "TypesPortees.h"
#include "TextState.h"
#include "DrawText.h"
#include "ArithmetiqueMesures.h"
#include "BreClavierEtat.h"
#include "BrePalettes.h"
#include "BreDocument.h"
#include "BreEvenements.h"
#include "BreTablature.h"
#include "PorteeStandard.h"
#include "BreFenetre.h"
#include "BrePanes.h"
#include "BREPOBJ.h"
#include "Portees.h"
#include "Preferences.h"
#include "SVUEPAGE.h"
#include "SVUEPAGESuivi.h"
#include "BreDossiers.h"
#include "BreProgression.h"
#include "BreRessources.h"
#include "TeloTypes.h"
#include "SCONTENU.h"
#include "SRESOLUT.h"
#include "TempsElements.h"
#include "TetesNotes.h"
#include "ColorCursors.h"
#include "ColorManager.h"
#include "CursorMouse.h"
#include "Dialogs.h"
#include "Events.h"
#include "Resources.h"
#include "Shapes.h"
#include "WindowTracking.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

enum {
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
    Offscreen *image;
    Point pointChaud;
    CCrsrHandle couleur;
};

static EntreeCurseur sCurseurs[kNbCurseurs];
static uint16_t sCurseurCourant = kCurseurInconnu;
static int32_t sNbChangements;
// The window whose tracking chose the current cursor; null when another
// request chose it.
static WindowPtr sFenetreCurseur;

void ChargeCurseurs(void)
{
    char chemin[1200];
    const char *racine = GetDossierInstallation();
    for (int16_t n = 0; n < kNbCurseurs; n++) {
        EntreeCurseur &e = sCurseurs[n];
        if (!e.couleur) {
            e.couleur = GetCCursor((int16_t)(kPremierCrsr + n));
            if (e.couleur)
                DetachResource((Handle)e.couleur);
        }
        if (!e.image && racine && racine[0] &&
            (size_t)snprintf(chemin, sizeof chemin, "%sCursors/crsr%d.png", racine, kPremierCrsr + n) < sizeof chemin)
            if (!TeloLoadOffscreenCursor(chemin, &e.image, &e.pointChaud))
                e.image = nullptr;
    }
}

void SetCurseurDirect(int16_t n)
{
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
    sFenetreCurseur = nullptr;
    sNbChangements++;
}

void SetCurseur(int16_t n)
{
    if (EstApplicationDevant())
        SetCurseurDirect(n);
}

void OublieCurseur(void)
{
    sCurseurCourant = kCurseurInconnu;
    sFenetreCurseur = nullptr;
}

Boolean FenetreTientCurseur(SDoc *doc)
{
    if (!doc || !sFenetreCurseur || sCurseurCourant == kCurseurInconnu)
        return false;
    return sFenetreCurseur == GetFenetreDocument(doc);
}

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
    const int16_t c = (int16_t)(code & 0x7F);
    return c >= 1 && c <= 12 ? kCurseurs[c - 1] : (int16_t)kCurseurPoigneeDefaut;
}

// ---------------------------------------------------------------------------
// Overlay

// What a window point shows of a pane's score: the score's edit generation
// and the view's scroll, zoom, display mode and content rectangle. A point
// seen under another view or after an edit shows something else.
struct VuePane {
    PartitionHdl partition;
    uint32_t generation;
    int32_t positionH, valeurH, valeurV, margeGauche;
    float zoom, facteurZoom;
    uint32_t mode;
    LongRect contenu;
};

static VuePane GetVuePane(SDoc *pane)
{
    VuePane v = {};
    if (!pane)
        return v;
    v.partition = pane->partitionCourante;
    v.generation = GetGenerationPartition(v.partition);
    v.positionH = pane->positionAscenseurH;
    v.valeurH = pane->valeurAscenseurH;
    v.valeurV = GetValeurAscenseurV(pane);
    v.margeGauche = pane->margeGauche;
    v.zoom = pane->zoomFenetre;
    v.facteurZoom = v.partition ? (*v.partition)->facteurZoom : 0.0f;
    v.mode = v.partition ? (*v.partition)->modeAffichage : 0;
    v.contenu = pane->rectContenu;
    return v;
}

static Boolean MemeVue(const VuePane &a, const VuePane &b)
{
    return a.partition == b.partition && a.generation == b.generation && a.positionH == b.positionH &&
           a.valeurH == b.valeurH && a.valeurV == b.valeurV && a.margeGauche == b.margeGauche && a.zoom == b.zoom &&
           a.facteurZoom == b.facteurZoom && a.mode == b.mode && a.contenu.left == b.contenu.left &&
           a.contenu.right == b.contenu.right && a.contenu.top == b.contenu.top &&
           a.contenu.bottom == b.contenu.bottom;
}

struct EtatInfoSouris {
    Rect rect;
    Point point;
    Boolean shift;
    Boolean dejaAppele;
    SDoc *pane;
    VuePane vue;
    uint16_t portee;
    LongPoint position;
    EltPortee element;
    uint8_t indicateurs;
};

static EtatInfoSouris sInfo = {{0, 0, 0, 0}, {-1, -1}, false, false, nullptr, {}, kPorteeInconnue, {-1, -1}, {}, 0};
static int32_t sNbDessins;

// The note last auditioned by the hover or the preview echo.
struct NoteEcoutee {
    int16_t hauteur;
    PorteeHdl portee;
    int32_t element;
};
static const NoteEcoutee kAucuneNoteEcoutee = {(int16_t)kPorteeInconnue, nullptr, (int32_t)kPorteeInconnue};
static NoteEcoutee sEcoutee = kAucuneNoteEcoutee;
static int32_t sNbEchos;

// The hover echo: the note under the mouse is auditioned.
void SetEchoNoteSurvolee(Boolean actif) { Prefs.EchoNoteSurvolee = actif ? 1 : 0; }
Boolean GetEchoNoteSurvolee(void) { return Prefs.EchoNoteSurvolee != 0; }

uint8_t GetIndicateursInfoSouris(void) { return sInfo.indicateurs; }
int32_t GetNbEchosInfoSouris(void) { return sNbEchos; }
void OublieNoteEcoutee(void) { sEcoutee = kAucuneNoteEcoutee; }

Boolean EstInfoSourisAffichee(void) { return sInfo.position.h >= 0 && sInfo.portee != kPorteeInconnue; }

static void OublieApercuGarde(void);

void OublieInfoSourisDocument(SDoc *doc)
{
    OublieApercuGarde();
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
    if ((int32_t)element->duree <= 0)
        r.right = (int16_t)(r.right + seize);
    // The staff's band in the pane, so that the preview covers its lines.
    const int32_t haut = (*portee)->rectPortee.top, bas = (*portee)->rectPortee.bottom;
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
    const Boolean dansPartition = partition && sInfo.portee < (uint16_t)(*partition)->nbPortees;
    Rect r = sInfo.rect;
    // Taken off first: the redraw below would otherwise take it off again
    // and track the mouse anew from inside this tracking.
    sInfo.rect = Rect{0, 0, 0, 0};
    sInfo.portee = kPorteeInconnue;
    if (dansPartition) {
        r.right = (int16_t)(r.right + 1);
        r.bottom = (int16_t)(r.bottom + 1);
        RedessineRect(pane, &r);
    }
}

// The clip in force before an overlay drawing clips to its rectangle; one
// region kept for the process, as the overlay is drawn on every mouse move.
static RgnHandle ClipSauve(void)
{
    static RgnHandle sClip = nullptr;
    if (!sClip)
        sClip = NewRgn();
    return sClip;
}

// A note head where the note would go, with its stem; off a standard
// staff in the normal view, with the ledger lines a note there gets.
static void DessineApercuNote(SDoc *pane, PorteeHdl portee, Point point, const EltPortee *element, const Rect *clip)
{
    RgnHandle ancien = ClipSauve();
    if (!ancien)
        return;
    GetClip(ancien);
    ClipRect(clip);
    const int16_t l = Echelle(9), h = Echelle(7);
    Rect tete = {(int16_t)(point.v - h / 2), (int16_t)(point.h - l / 2), (int16_t)(point.v + h - h / 2),
                 (int16_t)(point.h + l - l / 2)};
    // The staff's window geometry is the normal view's only.
    if (portee && (*portee)->type == kPorteeStandard && !FenetreEnModePage(pane) && (*portee)->partition &&
        GetModeAffichage((*portee)->partition) == kVueNormale) {
        // The lines are drawn with a pen of their own: the stem below
        // needs the one in force.
        PenState crayon;
        GetPenState(&crayon);
        DessineLignesSupplementairesTete(portee, tete.left, point.v, (float)l, (int32_t)element->duree);
        SetPenState(&crayon);
    }
    RGBColor gris = {0x6000, 0x6000, 0xC000};
    RGBForeColor(&gris);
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
        Memo() { OuvreMemoPositions(); }
        ~Memo() { FermeMemoPositions(); }
    } memo;
    uint8_t bits = 0;
    const EltPortee *elements = (*portee)->elements ? (const EltPortee *)*(*portee)->elements : nullptr;
    const int32_t n = (*portee)->nbElements;
    PartitionHdl partition = (*portee)->partition;
    const int16_t mesure =
        partition ? (int16_t)GetMesureAuTemps(partition, PositionXVersTemps(partition, position->h)) : -1;
    const int32_t sous = elements ? ElementSousPosition(pane, portee, mesure, *position, false, nullptr) : -1;
    if (sous >= 0 && sous < n && elements[sous].hauteur == element->hauteur && elements[sous].hauteur != kHauteurBlanc)
        bits |= kIndicateurRemplace;
    else if (elements) {
        const int32_t t = ConvertitPositionEnTemps(pane, portee, position, nullptr);
        if (t >= 0) {
            const int32_t i = GetElementAuTemps(portee, (uint32_t)t);
            if (i >= 0 && i < n && GetTempsDernierElementTrouve() == (uint32_t)t && elements[i].hauteur != kHauteurBlanc)
                bits |= kIndicateurAjout;
        }
    }
    int16_t basse = 0, haute = 127;
    if (element->hauteur >= 0 && GetTessitureInstrumentPortee(portee, &basse, &haute) && basse <= haute &&
        (element->hauteur < basse || element->hauteur > haute))
        bits |= kIndicateurHorsTessiture;
    return bits;
}

static uint8_t DessineIndicateurs(SDoc *pane, PorteeHdl portee, Point point, const LongPoint *position,
                                  const EltPortee *element, const Rect *clip, const uint8_t *connus)
{
    const uint8_t bits = connus ? *connus : CalculeIndicateursInfoSouris(pane, portee, position, element);
    RgnHandle ancien = bits ? ClipSauve() : nullptr;
    if (!ancien)
        return bits;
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
    static const Lettre kLettres[3] = {{kIndicateurRemplace, 'R', 341}, {kIndicateurAjout, '+', 409},
                                       {kIndicateurHorsTessiture, '!', 205}};
    for (const Lettre &l : kLettres)
        if (bits & l.bit) {
            ForeColor(l.couleur);
            DrawChar(l.c);
        }
    ForeColor(33);
    SetClip(ancien);
    return bits;
}

// The preview echo: a new pitch, another staff or another indicator state
// plays the previewed note once.
static void EchoApercu(PorteeHdl portee, const EltPortee *element, uint8_t indicateurs)
{
    if (!Prefs.EchoNoteCurseur || element->hauteur < 0)
        return;
    if (element->hauteur == sEcoutee.hauteur && portee == sEcoutee.portee && indicateurs == sInfo.indicateurs)
        return;
    JoueNotesSelection(portee, -1, element, nullptr);
    sNbEchos++;
    sEcoutee.hauteur = element->hauteur;
    sEcoutee.portee = portee;
}

// The overlay, with the indicators of a note preview given when the caller
// already knows them.
static void DessineInfoSourisIndicateurs(SDoc *pane, PorteeHdl portee, Point point, const LongPoint *position,
                                         Handle objet, int16_t nuance, const EltPortee *element,
                                         const uint8_t *indicateursConnus)
{
    // The same point shows the same preview unless the score, the view or
    // what is previewed there changed.
    const Boolean shift = IsShiftKeyDown();
    const VuePane vue = GetVuePane(pane);
    const LongPoint ici = position ? *position : LongPoint{-1, -1};
    if (sInfo.dejaAppele && sInfo.pane == pane && sInfo.point.h == point.h && sInfo.point.v == point.v &&
        sInfo.shift == shift && MemeVue(sInfo.vue, vue) && sInfo.position.h == ici.h && sInfo.position.v == ici.v &&
        (!element || memcmp(&sInfo.element, element, sizeof *element) == 0))
        return;
    sNbDessins++;
    GrafPtr ancienPort;
    GetPort(&ancienPort);
    EffaceInfoPrecedente();
    PartitionHdl partition = pane ? pane->partitionCourante : nullptr;
    if (pane && partition) {
        SetPortDocument(pane);
        SetResolutionPartition(partition);
    }
    LongPoint score = position ? *position : LongPoint{-1, -1};
    if (!portee && pane && partition && point.h >= 0 &&
        (position || PointFenetreVersPosition(pane, point, &score, false) > 0)) {
        // The staff search reads score positions, not window points.
        const int16_t i = GetPorteeAuPoint(pane, score.h, score.v, false);
        portee = i >= 0 && i < (*partition)->nbPortees ? (*partition)->portees[i] : nullptr;
    }
    int16_t index = IndexPortee(partition, portee);
    Rect rect = {0, 0, 0, 0};
    uint8_t indicateurs = 0;
    if (index >= 0 && pane) {
        Rect contenu;
        GetRectContenuFenetreRect(pane, 1, &contenu);
        if (objet || nuance > 0) {
            rect = Rect{(int16_t)(point.v - Echelle(16)), (int16_t)(point.h - Echelle(16)),
                        (int16_t)(point.v + Echelle(16)), (int16_t)(point.h + Echelle(16))};
        } else if (element) {
            CalculeRectInfoSouris(pane, portee, point, position, element, &rect);
            Rect clip;
            SectRect(&rect, &contenu, &clip);
            if (element->duree != 0 || (*portee)->type == 11) {
                DessineApercuNote(pane, portee, point, element, &clip);
                if ((int32_t)element->duree > 0 && (*portee)->type != 2 && (*portee)->type != 11 && position)
                    indicateurs =
                        DessineIndicateurs(pane, portee, point, position, element, &clip, indicateursConnus);
                EchoApercu(portee, element, indicateurs);
            }
        }
        if (!SectRect(&rect, &contenu, &rect))
            rect = Rect{0, 0, 0, 0};
    }
    sInfo.dejaAppele = true;
    sInfo.rect = rect;
    sInfo.point = point;
    sInfo.shift = shift;
    sInfo.pane = pane;
    sInfo.vue = vue;
    sInfo.portee = index >= 0 ? (uint16_t)index : (uint16_t)kPorteeInconnue;
    sInfo.position = position ? *position : LongPoint{-1, -1};
    if (element)
        sInfo.element = *element;
    else
        memset(&sInfo.element, 0, sizeof sInfo.element);
    sInfo.indicateurs = indicateurs;
    _SetPort(ancienPort);
}

void DessineInfoSouris(SDoc *pane, PorteeHdl portee, Point point, const LongPoint *position, Handle objet,
                       int16_t nuance, const EltPortee *element, Handle attributs, Boolean hampeAuto)
{
    (void)attributs;
    (void)hampeAuto;
    DessineInfoSourisIndicateurs(pane, portee, point, position, objet, nuance, element, nullptr);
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
    const EltPortee e = ((const EltPortee *)*(*portee)->elements)[element];
    if (e.hauteur < 0)
        return;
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
    return genre == 63 || genre == 77 || genre == 81 || genre == 97 || genre == 139;
}

// The note preview of the last tracking turn: the note the palettes give at
// the layout position and its indicators, kept with everything they were
// worked out from. The score's edit generation stands for its elements,
// bars, keys, clefs and layout; the palette choices and the part kind for
// the tools. On a staff of the standard kind the same results hold over a
// rectangle of layout positions: in x between the heads around the
// position, inside one bar and before one same element in time, and there
// in y over the line or space of the pitch; elsewhere only at that point.
namespace {
struct ApercuGarde {
    Boolean valide;
    SDoc *pane;
    PartitionHdl partition;
    uint32_t generation;
    PorteeHdl portee;
    Handle elements;
    int32_t nbElements;
    uint32_t genre, duree;
    int16_t alteration, mode, resolution;
    int32_t xMin, xMax, yMin, yMax;
    Boolean note;
    EltPortee element;
    Boolean avecIndicateurs;
    uint8_t indicateurs;
};
ApercuGarde sGarde;
int32_t sNbApercusCalcules;

// Further than this the stretch is not followed: a turn there works the
// preview out again.
enum { kEtendueGarde = 512 };
} // namespace

static void OublieApercuGarde(void) { sGarde.valide = false; }

static Boolean EstAvance(PorteeHdl portee, int32_t i)
{
    return !(((const EltPortee *)*(*portee)->elements)[i].drapeaux & kEltSansAvance);
}

// The bar of a time, and whether the time is that bar's start, as the
// position-to-time conversion of the indicators sees it.
static void MesureEtDebut(PartitionHdl partition, int32_t x, int32_t *mesure, Boolean *debut)
{
    const int32_t t = PositionXVersTemps(partition, x);
    *mesure = t >= 0 ? GetMesureDuTemps(partition, (uint32_t)t) : -1;
    *debut = t >= 0 && (uint32_t)t == GetDebutMesure(partition, *mesure);
}

// Whether the time readings of the preview agree at two layout x: the pitch
// reads the bar and the element at the time of x; the indicators the bar of
// the time under the mouse and whether it is the bar's start. Each is
// monotonic in x.
static Boolean MemesLectures(PartitionHdl partition, PorteeHdl portee, int32_t a, int32_t b, Boolean indicateurs)
{
    const uint32_t ta = GetTempsPosition(partition, a), tb = GetTempsPosition(partition, b);
    if (GetMesureDuTemps(partition, ta) != GetMesureDuTemps(partition, tb) ||
        GetElementAuTemps(portee, ta) != GetElementAuTemps(portee, tb))
        return false;
    if (indicateurs) {
        int32_t ma, mb;
        Boolean da, db;
        MesureEtDebut(partition, a, &ma, &da);
        MesureEtDebut(partition, b, &mb, &db);
        if (ma < 0 || ma != mb || da != db)
            return false;
    }
    return true;
}

// The point farthest from `bon` towards `mauvais` whose readings agree with
// those at `autre` (`bon` agrees, `mauvais` does not).
static int32_t DerniereLectureCommune(PartitionHdl partition, PorteeHdl portee, int32_t bon, int32_t mauvais,
                                      int32_t autre, Boolean indicateurs)
{
    while (mauvais - bon > 1 || bon - mauvais > 1) {
        const int32_t m = bon + (mauvais - bon) / 2;
        const Boolean memes = m < autre ? MemesLectures(partition, portee, m, autre, indicateurs)
                                        : MemesLectures(partition, portee, autre, m, indicateurs);
        (memes ? bon : mauvais) = m;
    }
    return bon;
}

// The stretch of layout x around position over which the note preview and
// its indicators stay those worked out at position (see above); false, and
// [x, x], when none can be vouched for. Every routine the preview reads is
// monotonic in x between two heads, so equal answers at both ends hold in
// between.
static Boolean EtendueApercuX(SDoc *pane, PorteeHdl portee, LongPoint position, Boolean indicateurs,
                              int32_t *xMin, int32_t *xMax)
{
    const int32_t x = position.h;
    *xMin = *xMax = x;
    PartitionHdl partition = (*portee)->partition;
    if (!partition || pane->partitionCourante != partition || x < 0 || (*portee)->type != kPorteeStandard ||
        (*portee)->procs.SetHauteurDepuisPoint != SetHauteurDepuisPointStandard || HasTablaturePortee(portee))
        return false;
    int32_t lo = x - kEtendueGarde, hi = x + kEtendueGarde;
    if (lo < 0)
        lo = 0;
    const int32_t n = (*portee)->elements ? (*portee)->nbElements : 0;
    if (n > 0) {
        const int32_t k = GetElementAvantPosition(portee, x);
        // Past the last element the time under the mouse follows x itself.
        if (indicateurs && (k < 0 || k >= n - 1))
            return false;
        // The heads the element searches look at around k, and two more on
        // each side.
        int32_t a = k - 1, b = k + 1;
        while (a > 0 && !EstAvance(portee, a))
            a--;
        while (b < n - 1 && !EstAvance(portee, b))
            b++;
        a = a - 2 < 0 ? 0 : a - 2;
        b = b + 2 > n - 1 ? n - 1 : b + 2;
        const float w = (*portee)->largeurTete;
        for (int32_t j = a; j <= b; j++) {
            const int32_t c = GetPositionElementCentree(portee, j);
            const int32_t fin = (int32_t)floorf((float)c + w);
            if (c <= x && (float)x <= (float)c + w)
                return false; // on a head: what it hits changes with every unit
            if (c > x)
                hi = c - 1 < hi ? c - 1 : hi;
            else
                lo = fin + 1 > lo ? fin + 1 : lo;
        }
    }
    if (lo > x || hi < x)
        return false;
    // Narrowed to where the time readings agree at both ends: agreeing at
    // two points, they agree at every point between.
    if (!MemesLectures(partition, portee, lo, hi, indicateurs)) {
        if (!MemesLectures(partition, portee, x, hi, indicateurs))
            hi = DerniereLectureCommune(partition, portee, x, hi, x, indicateurs);
        if (!MemesLectures(partition, portee, lo, hi, indicateurs))
            lo = DerniereLectureCommune(partition, portee, x, lo, hi, indicateurs);
    }
    if (lo == hi || !MemesLectures(partition, portee, lo, hi, indicateurs))
        return false;
    *xMin = lo;
    *xMax = hi;
    return true;
}

static Boolean MemeNote(Boolean a, const EltPortee &ea, Boolean b, const EltPortee &eb)
{
    return a == b && (!a || memcmp(&ea, &eb, sizeof ea) == 0);
}

// The stretch of layout y around position over which the palettes give the
// same note, on a staff whose x stretch was vouched for (between heads the
// indicators read y only through the note). The pitch's line or space runs
// half a staff space from the staff's bottom line; the line steps fall
// with y, so the same note at both ends of the stretch holds in between.
static void EtendueApercuY(PorteeHdl portee, LongPoint position, uint32_t duree, Boolean note,
                           const EltPortee &element, int32_t *yMin, int32_t *yMax)
{
    const int32_t y = position.v;
    *yMin = *yMax = y;
    const float demi = (*portee)->interligneLayout / 2.0f;
    if (!(demi >= 2.0f))
        return;
    const float bas = (float)((*portee)->rectLayout.top + (*portee)->ligneBaseLayout);
    const float m = floorf(((float)y - bas) / demi);
    int32_t lo = (int32_t)ceilf(bas + m * demi) + 1, hi = (int32_t)floorf(bas + (m + 1.0f) * demi) - 1;
    if (lo > y)
        lo = y;
    if (hi < y)
        hi = y;
    if (lo == hi)
        return;
    EltPortee e;
    const int32_t bouts[2] = {lo, hi};
    for (const int32_t bout : bouts) {
        if (bout == y)
            continue;
        const Boolean n = NoteDesPalettes(portee, LongPoint{position.h, bout}, duree, &e);
        if (!MemeNote(n, e, note, element))
            return;
    }
    *yMin = lo;
    *yMax = hi;
}

// The note preview at a position: from the last turn when its key holds,
// else worked out and kept. False when the palettes give no note there.
static Boolean ApercuPalettes(SDoc *pane, PorteeHdl portee, const ResultatClic &r, uint32_t duree, EltPortee *e,
                              const uint8_t **indicateurs)
{
    ApercuGarde &g = sGarde;
    const int16_t alteration = GetAlterationCourante();
    const int16_t mode = GetModeEditionCourant();
    const int16_t resolution = GetResolution();
    PartitionHdl partition = pane->partitionCourante;
    const uint32_t generation = GetGenerationPartition(partition);
    *indicateurs = nullptr;
    if (!(g.valide && g.pane == pane && g.partition == partition && g.generation == generation && g.portee == portee &&
          g.elements == (*portee)->elements && g.nbElements == (*portee)->nbElements && g.genre == r.genre &&
          g.duree == duree && g.alteration == alteration && g.mode == mode && g.resolution == resolution &&
          r.position.v >= g.yMin && r.position.v <= g.yMax && r.position.h >= g.xMin && r.position.h <= g.xMax)) {
        sNbApercusCalcules++;
        g.valide = false;
        struct Memo {
            Memo() { OuvreMemoPositions(); }
            ~Memo() { FermeMemoPositions(); }
        } memo;
        EltPortee brut;
        g.note = NoteDesPalettes(portee, r.position, duree, &brut);
        g.element = brut;
        // Over an element the preview shows the note without telling what
        // the click would do to it.
        if (g.note && (r.genre == 16 || r.genre == 17))
            g.element.duree = (uint32_t) - (int32_t)(duree ? duree : 1);
        const TypePortee type = (*portee)->type;
        g.avecIndicateurs = g.note && (int32_t)g.element.duree > 0 && type != 2 && type != 11;
        g.indicateurs =
            g.avecIndicateurs ? CalculeIndicateursInfoSouris(pane, portee, &r.position, &g.element) : 0;
        g.yMin = g.yMax = r.position.v;
        if (EtendueApercuX(pane, portee, r.position, g.avecIndicateurs, &g.xMin, &g.xMax))
            EtendueApercuY(portee, r.position, duree, g.note, brut, &g.yMin, &g.yMax);
        g.pane = pane;
        g.partition = partition;
        g.generation = generation;
        g.portee = portee;
        g.elements = (*portee)->elements;
        g.nbElements = (*portee)->nbElements;
        g.genre = r.genre;
        g.duree = duree;
        g.alteration = alteration;
        g.mode = mode;
        g.resolution = resolution;
        g.valide = true;
    }
    *e = g.element;
    if (g.avecIndicateurs)
        *indicateurs = &g.indicateurs;
    return g.note;
}

int32_t GetNbApercusCalcules(void) { return sNbApercusCalcules; }

int16_t SuitSourisPartition(SDoc *pane, Point point, ResultatClic *resultat)
{
    ResultatClic r = {};
    r.indexPage = -1;
    r.element = -1;
    r.genre = 0xFFFF;
    if (resultat)
        *resultat = r;
    PartitionHdl partition = pane ? pane->partitionCourante : nullptr;
    if (!partition)
        return -1;
    if (SDoc *sous = TesteClicPartition(pane, point, &r))
        pane = sous;
    if (resultat)
        *resultat = r;
    if (r.genre == 0 && !r.portee) {
        RefreshInfoSouris(pane);
        return -1;
    }
    PorteeHdl portee = r.portee;
    int16_t curseur = GetCurseurClic(pane, &r);
    const Boolean aide = Prefs.IsLigneAide || Prefs.BulleAideActive;
    const Boolean echoSurvol = Prefs.EchoNoteSurvolee != 0;
    const Boolean modeModifie = GetModeEditionCourant() == kModeModifie;
    const uint32_t genre = r.genre;
    PorteeHdl cible = r.portee ? r.portee : portee;
    // Where a note would be entered, the description of that note is the
    // help text; the part's own text is shown only without it. Showing one
    // then the other at every pass redrew the help line twice a pass and
    // kept restarting the balloon's wait.
    const Boolean saisie = cible && (EstGenreSaisieNote(genre) || genre == 16 || genre == 17);
    if (aide && !saisie)
        AfficheAideClic(pane, &r);
    if (!cible) {
        RefreshInfoSouris(pane);
    } else if (saisie) {
        const Boolean symbole = genre == 77;
        const uint32_t duree = symbole ? 20160 : GetDureeCourante();
        EltPortee e;
        const uint8_t *indicateurs = nullptr;
        if (ApercuPalettes(pane, cible, r, duree, &e, &indicateurs)) {
            const int16_t nuance = (int16_t)GetDynamiqueCourante();
            DessineInfoSourisIndicateurs(pane, cible, point, &r.position, nullptr, GetBarreChoisie() ? 0 : nuance,
                                         &e, indicateurs);
            if (aide)
                DecritElementSouris(cible, &r.position, &e, false);
        } else {
            RefreshInfoSouris(pane);
            if (aide)
                AfficheAideClic(pane, &r);
        }
        if (EstGenreSaisieNote(genre)) {
            if (symbole)
                curseur = 95;
            else if ((*cible)->type == 2 && GetAlterationCourante() == 99)
                curseur = 9;
            else
                curseur = duree > 0 || GetBarreChoisie() || GetDynamiqueCourante() > 0 ? 2 : 20;
        }
    } else if (genre == 66 || genre == 67 || genre == 74) {
        RefreshInfoSouris(pane);
        if (echoSurvol)
            EcouteNoteSurvolee(pane, cible, r.element);
    } else if (genre == 27) {
        if (echoSurvol)
            EcouteNoteSurvolee(pane, cible, r.element);
    } else if (genre != 82) {
        RefreshInfoSouris(pane);
    }
    if (genre != 27 && genre != 66 && genre != 67 && genre != 74 && echoSurvol && modeModifie)
        OublieNoteEcoutee();
    return curseur;
}

void SuitSourisDocuments(int16_t bouge)
{
    SDoc *front = GetFrontDocument();
    if (front && front->dialogue && !GetDialogWindow(front->dialogue)->visible)
        return;
    Point souris;
    TeloGetMouseGlobal(&souris);
    WindowPtr fenetre = nullptr;
    _FindWindow(souris, &fenetre);
    if (fenetre && EstFenetrePalette(fenetre)) {
        if (front)
            RefreshInfoSouris(GetActivePane(front));
        SetCurseur(kCurseurPalette);
        if (Prefs.IsLigneAide || Prefs.BulleAideActive) {
            GrafPtr avant;
            GetPort(&avant);
            _SetPort(GetDialogPort(fenetre));
            Point local = souris;
            GlobalToLocal(&local);
            _SetPort(avant);
            AideSurvolPalette(fenetre, (int16_t)(FindDItem(fenetre, local) + 1));
        }
        SurvolPaletteUtilisateur(fenetre);
        return;
    }
    FinSurvolPaletteUtilisateur();
    SDoc *doc = fenetre ? GetDocumentFromWindow(fenetre) : nullptr;
    if (!doc || doc->genre != 0 || !doc->partitionCourante) {
        // The pointer left the score: the note it previewed goes with it.
        if (front)
            RefreshInfoSouris(GetActivePane(front));
        SetCurseur(kCurseurSansPartition);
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
    SetPortDocument(doc);
    Point local = souris;
    GlobalToLocal(&local);
    int16_t item = (int16_t)(FindDItem(doc->dialogue, local) + 1);
    SDoc *pane = GetPaneDeItem(doc, &item);
    int16_t curseur = 0;
    if (pane && item == kItemVuePane)
        curseur = SuitSourisPartition(pane, local, nullptr);
    else
        RefreshInfoSouris(pane);
    SetCurseur(curseur < 0 ? 0 : curseur);
    if (sCurseurCourant == (uint16_t)(curseur < 0 ? 0 : curseur))
        sFenetreCurseur = fenetre;
    // The links under a resting mouse show their handles, a pending link
    // its rubber band; not when only the overlay is drawn again.
    if (bouge && pane && item == kItemVuePane)
        SuitSourisLiens(pane, local);
    _SetPort(ancien);
}

// ---------------------------------------------------------------------------
// Help-line texts

void FormateHauteurTransposee(PorteeHdl portee, int16_t hauteur, int16_t graphie, char *texte, size_t taille)
{
    (void)portee;
    if (!texte || taille == 0)
        return;
    texte[0] = 0;
    if (hauteur < 1 || hauteur > 127)
        return;
    // The help line is UTF-8; the name is in the user's note naming and
    // the note's own spelling.
    char nom[kTailleMaxNomNote];
    FormateNomNoteUTF(hauteur, (uint8_t)graphie, -1, nom);
    snprintf(texte, taille, "%s", nom);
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
    snprintf(texte, taille, " %s '%s'", GetChaineApp(kChaineDe), nom);
}

void DecritObjetSouris(PorteeHdl portee, int16_t hauteur, int16_t graphie, char *texte, size_t taille)
{
    if (!texte || taille == 0)
        return;
    char note[128], nom[300];
    FormateHauteurTransposee(portee, hauteur, graphie, note, sizeof note);
    DecritNomPortee(portee, nom, sizeof nom);
    // The staff text brings its own leading space (" of 'Staff 1'").
    snprintf(texte, taille, " %s%s%s", note, nom[0] == ' ' || !nom[0] ? "" : " ", nom);
}

void ComposeTexteAide(char *texte, size_t taille, const char *format, const char *a, const char *b)
{
    if (!texte || taille == 0)
        return;
    size_t n = 0;
    const char *args[2] = {a ? a : "", b ? b : ""};
    int k = 0;
    for (const char *p = format ? format : ""; *p && n + 1 < taille; p++) {
        if (p[0] == '%' && p[1] == 's') {
            for (const char *q = k < 2 ? args[k] : ""; *q && n + 1 < taille; q++)
                texte[n++] = *q;
            k++;
            p++;
        } else {
            texte[n++] = *p;
        }
    }
    texte[n] = 0;
}

// Item n of list 1026 with its "%s" replaced by the texts in order.
static void Compose(char *texte, size_t taille, int16_t item, const char *a, const char *b = "")
{
    ComposeTexteAide(texte, taille, GetIndChaineUTF(kListeAidePointeur, item), a, b);
}

void DecritElementSouris(PorteeHdl portee, const LongPoint *position, const EltPortee *element, Boolean extra)
{
    (void)position;
    if (!portee)
        return;
    char nom[300], texte[1024];
    DecritNomPortee(portee, nom, sizeof nom);
    if ((*portee)->type == 2) {
        Compose(texte, sizeof texte, kAidePorteeRythmique, nom);
    } else if (!element || element->hauteur < 0) {
        Compose(texte, sizeof texte, kAideSilence, nom);
    } else {
        char note[128];
        FormateHauteurTransposee(portee, element->hauteur, 2, note, sizeof note);
        Compose(texte, sizeof texte, kAideNote, note, nom);
    }
    const int16_t suite = sInfo.indicateurs == kIndicateurAjout      ? kAideAjout
                          : sInfo.indicateurs == kIndicateurRemplace ? kAideRemplace
                                                                     : 0;
    size_t n = strlen(texte);
    if (suite)
        snprintf(texte + n, sizeof texte - n, "%s", GetIndChaineUTF(kListeAidePointeur, suite));
    n = strlen(texte);
    if (extra && Prefs.EditeMesureStrict)
        snprintf(texte + n, sizeof texte - n, "%s", GetChaineApp(kChaineMesureStricte));
    AfficheTexteAide(texte, true, false);
}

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
    TroisParties(ms < 0 ? 0 : ms, &parties[0], &parties[1], &parties[2]);
    const char *format = GetIndChaineUTF(kListeAidePointeur, kAideTemps);
    FormateNombres(format[0] ? format : "%02dmn %02dsec.%02d", parties, 3, texte, taille);
    if (reference >= 0) {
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
    if (ms >= 0)
        AfficheTempsAide(ms, reference);
}
