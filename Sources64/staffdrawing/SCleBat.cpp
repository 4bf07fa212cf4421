// The drum grid staff. Grid lines and hit widths follow the bar's grid:
// beat groups x steps per beat, each step the bar's duration divided
// evenly. Thicknesses come from the graphic setup in quarter points.
#include "SCleBat.h"
#include "Annulation.h"
#include "ArithmetiqueMesures.h"
#include "BREPOBJ.h"
#include "BreAlertes.h"
#include "BreDemandes.h"
#include "BrePlayKit.h"
#include "ColorManager.h"
#include "BreMenuDiagrammes.h"
#include "BreClicNotes.h"
#include "BreScrap.h"
#include "BreSelection.h"
#include "GrilleTemps.h"
#include "HitTestElements.h"
#include "Preferences.h"
#include "MenuItems.h"
#include "Menus.h"
#include "MesuresPortee.h"
#include "MetriquesPortee.h"
#include "Portees.h"
#include "QuickDraw.h"
#include "QuickDrawText.h"
#include "SCONTENU.h"
#include "ReglagesGraphiques.h"
#include "SDESSIN.h"
#include "SPOLMUSI.h"
#include "SPOSITIO.h"
#include "SRESOLUT.h"
#include "Shapes.h"
#include "TablesMesures.h"
#include "TempsElements.h"
#include "TextState.h"

#include <cstdio>
#include <cstring>

enum {
    kCouleurBatterie = 210,
    kCouleurGrille = 249,
    kChaineItemGrille = 18,
    kMenuGrille = 1164,  // 137 is the Import submenu of the File menu
    kCodeSilence = 'c',
    kErreurTypeBatterie = 12,
    kActionGrille = 158,
    // Exists as a staff default only inside ColleEvenementsBatterie, which puts a worked-out value
    // in its place before it returns. It is not in kDivisions, so the grid menu could not show it.
    kDivisionsCollage = 48, // steps per beat while pasting
    kCouleurGlisse = 227    // hits being dragged
};

// The grid menu's entries in order. IndexDivisionBatterie and DivisionIndexBatterie translate
// between a value and its position, and the position just past the end (10) stands for the staff's
// default, so a new entry here must match the menu resource.
static const int16_t kDivisions[] = {1, 2, 3, 4, 6, 8, 12, 16, 24, 32};
static const int16_t kNbDivisions = (int16_t)(sizeof kDivisions / sizeof kDivisions[0]);
static const RGBColor kGrisEntete = {0xE000, 0xE000, 0xE000};
static const RGBColor kBlanc = {0xFFFF, 0xFFFF, 0xFFFF};

// Accepts a null staff, which lets DialogueDivisionsMesureBatterie call it ahead of its own null
// check.
static PartitionHdl PartitionDe(PorteeHdl portee) { return portee ? (*portee)->partition : nullptr; }

// A graphic-setup length (quarter points) in pixels at the resolution.
static int32_t Pixels(int16_t quartsDePoint) { return MulDivArrondi(quartsDePoint, GetResolution(), 288); }

// Each thickness is read from the setup and converted on every call, so a change of setup or
// resolution shows at the next drawing. At 72 dpi a setting of 4 gives 1 pixel (4 * 72 / 288),
// while a setting of 1 comes to a quarter pixel and rounds to 0; the line drawers therefore skip a
// thickness of 0.
static int32_t EpaisseurLignes(void) { return Pixels(ReglagesGraphiquesCourants.ReglagesLignes[0]); }
static int32_t EpaisseurBarre(void) { return Pixels(ReglagesGraphiquesCourants.ReglagesBatterie[0]); }
static int32_t EpaisseurTemps(void) { return Pixels(ReglagesGraphiquesCourants.ReglagesBatterie[1]); }
static int32_t EpaisseurSousTemps(void) { return Pixels(ReglagesGraphiquesCourants.ReglagesBatterie[2]); }
static int32_t RayonCoups(void) { return Pixels(ReglagesGraphiquesCourants.ReglagesBatterie[3]); }

// Leaves the port's foreground colour changed; callers that need another colour afterwards set it
// themselves.
static void CouleurPortee(PorteeHdl portee)
{
    if ((*portee)->couleurPortee.utilisee)
        RGBForeColor(&(*portee)->couleurPortee.couleur);
    else {
        RGBColor c;
        CvtIndexEnRGB(kCouleurBatterie, &c);
        RGBForeColor(&c);
    }
}

static void CouleurIndex(int32_t n)
{
    RGBColor c;
    CvtIndexEnRGB(n, &c);
    RGBForeColor(&c);
}

// With 4 beat groups and a division of 4 the bar has 16 steps. A staff without a score counts 4
// groups. The result is at least 1, and GetPasMesureBatterie and DessineObjetBatterie divide by it
// without a test of their own.
int32_t GetNbPasMesureBatterie(PorteeHdl portee, int16_t mesure)
{
    PartitionHdl partition = PartitionDe(portee);
    const int32_t groupes = partition ? GetUniteBattue(partition, mesure) : 4;
    const int32_t n = (groupes < 1 ? 1 : groupes) * GetDivisionTempsPortee(portee, mesure);
    return n < 1 ? 1 : n;
}

int32_t GetPasMesureBatterie(PorteeHdl portee, int16_t mesure)
{
    PartitionHdl partition = PartitionDe(portee);
    if (!partition)
        return 0;
    // Integer division drops the remainder: a bar of 1000 ticks in 16 steps gives 62, and the 16
    // steps then cover 992 ticks.
    return GetDureeMesure(partition, mesure) / GetNbPasMesureBatterie(portee, mesure);
}

// ---- Installation and metrics ----

void GetProcsTypePorteeBatterie(ProcsTypePortee *procs)
{
    // Clears the whole table first, so the slots not filled below are null rather than leftovers
    // of another staff kind.
    memset(procs, 0, sizeof *procs);
    procs->InitMetriques = InitMetriquesBatterie;
    procs->DessineLignes = DessineLignesBatterie;
    procs->GetYNote = GetYNoteBatterie;
    procs->GetYNoteMiseEnPage = GetYNoteMiseEnPageBatterie;
    procs->SetHauteurDepuisPoint = SetHauteurDepuisPointBatterie;
    procs->DessineObjet = DessineObjetBatterie;
    procs->DessineBarreMesure = DessineBarreMesureBatterie;
    procs->AjouteItemsMenu = AjouteItemsMenuBatterie;
    procs->ExecuteItemMenu = ExecuteItemMenuBatterie;
    procs->GetRectObjet = GetRectObjetBatterie;
}

void InstalleTypePorteeBatterie(PorteeHdl portee)
{
    if (!portee)
        return;
    Portee *p = *portee;
    GetProcsTypePorteeBatterie(&p->procs);
    p->type = kPorteeBatterie;
    p->NiveauControles = 3;
    p->AnalyseAccords = 0;
    p->NbInterlignes = 1;
    p->MarquesMarge = 1;
    p->octetPopup = 0;
    // Gives the staff its own colour from the start, so CouleurPortee takes this field; its branch
    // on kCouleurBatterie serves staves whose flag has been cleared since.
    p->couleurPortee.utilisee = 1;
    CvtIndexEnRGB(kCouleurBatterie, &p->couleurPortee.couleur);
}

// The screen metrics are computed first, then the header width is taken from the staff's name in
// its own text style. With neither a measuring port nor a current port the name counts as 0 wide
// and just the scaled margin of 4 remains.
void InitMetriquesBatterie(PorteeHdl portee)
{
    if (!portee)
        return;
    CalculeMetriquesEcranPortee(portee);
    // The measuring port exists once the fonts are set up; before that the
    // name is measured in the current port, if any.
    const Boolean mesure = PoliceMusiqueCherchee();
    GrafPtr avant = mesure ? GetPortMesure() : nullptr;
    int16_t largeur = 0;
    if (mesure || qd.thePort) {
        const StyleTexte &s = (*portee)->styleNom;
        TextFont(s.police);
        TextFace(s.face);
        TextSize(s.taille);
        largeur = StringWidth((*portee)->nom);
    }
    (*portee)->LargeurEntete = (uint16_t)EchelleResolution(largeur + 4);
    // Puts back the port that was current before the measuring port was taken; when the name was
    // measured in the current port there is nothing to put back.
    if (mesure)
        _SetPort(avant);
}

// The y of the staff's lower line in window coordinates; BasLayout gives the same line in page
// layout coordinates. Everything else is measured upwards from it.
static int32_t BasFenetre(PorteeHdl portee) { return (*portee)->bornes.top + (*portee)->ligneBaseFenetre; }
static int32_t BasLayout(PorteeHdl portee) { return (*portee)->rectLayout.top + (*portee)->ligneBaseLayout; }

// Every hit has the same height, one spacing above the lower line, so time, context and element
// are ignored. With the lower line at 100 and a spacing of 8 the result is 92, halfway between the
// lines drawn at 84 and 100. The display code is written even when the staff is null.
int32_t GetYNoteBatterie(PorteeHdl portee, uint32_t, int32_t, EltPortee *, uint8_t *affichage)
{
    if (affichage)
        *affichage = 2;
    if (!portee)
        return 0;
    return (int32_t)((float)BasFenetre(portee) - (*portee)->interligneFenetre);
}

int32_t GetYNoteMiseEnPageBatterie(PorteeHdl portee, uint32_t, int32_t, EltPortee *, uint8_t *affichage)
{
    if (affichage)
        *affichage = 2;
    if (!portee)
        return 0;
    return (int32_t)((float)BasLayout(portee) - (*portee)->interligneLayout);
}

// The clicked point plays no part: the rest code stores the rest height and any other code makes a
// hit of height 0. The rest of this code tells a rest from a hit by the sign of the height alone.
int32_t SetHauteurDepuisPointBatterie(PorteeHdl, int64_t, uint8_t code, EltPortee *element, uint8_t)
{
    if (!element)
        return 0;
    element->hauteur = code == kCodeSilence ? (int8_t)kHauteurSilence : (int8_t)0;
    element->orthographe = 2;
    return element->hauteur;
}

// ---- Drawing ----

static void LigneVerticale(int32_t x, int32_t bas, int32_t hauteur, int32_t epaisseur)
{
    Rect r;
    r.left = (int16_t)x;
    r.right = (int16_t)(x + epaisseur);
    r.bottom = (int16_t)bas;
    r.top = (int16_t)(bas - hauteur);
    PaintRect(&r);
}

// Draws the two horizontal lines, then the vertical grid between them for each bar from the one
// holding t up to the segment's right edge. x is the screen position of time t, and nothing is
// drawn to its left.
void DessineLignesBatterie(PorteeHdl portee, const Rect *segment, int16_t x, const Rect *maj, uint32_t t, uint8_t)
{
    if (!portee || !segment)
        return;
    PartitionHdl partition = PartitionDe(portee);
    Rect zone = *segment;
    zone.left = x;
    // Nothing of the segment needs redrawing: returns before the port's colour or pen is changed.
    if (maj && !SectRect(&zone, maj, &zone))
        return;
    const int32_t lignes = EpaisseurLignes();
    const int32_t bas = BasFenetre(portee);
    const float espace = (*portee)->interligneFenetre;
    const int32_t haut = (int32_t)((float)bas - 2.0f * espace);
    CouleurPortee(portee);
    if (lignes > 0) {
        PenSize((int16_t)(zone.right - zone.left), (int16_t)lignes);
        Rect r = {(int16_t)bas, zone.left, (int16_t)(bas + lignes), zone.right};
        PaintRect(&r);
        r.top = (int16_t)haut;
        r.bottom = (int16_t)(haut + lignes);
        PaintRect(&r);
    }
    if (partition) {
        const int32_t eTemps = EpaisseurTemps(), eSous = EpaisseurSousTemps();
        // Makes each grid line start on the last row of the upper line. With spacing 8, line
        // thickness 2 and the lower line at 100, the height is 15: the grid line covers rows 85 to
        // 99 and the upper line rows 84 and 85.
        const int32_t hauteur = (int32_t)(2.0f * espace) + 1 - lignes;
        const int32_t origine = GetPositionTempsVue(partition, t);
        CouleurIndex(kCouleurGrille);
        int32_t mesure = GetMesureAuTemps(partition, t);
        // A time that falls in no bar starts the walk at the first one.
        if (mesure < 0)
            mesure = 0;
        for (int32_t nbMesures = (*partition)->nbMesures; mesure < nbMesures; mesure++) {
            const int32_t n = GetNbPasMesureBatterie(portee, (int16_t)mesure);
            const int32_t pas = GetPasMesureBatterie(portee, (int16_t)mesure);
            const int32_t division = GetDivisionTempsPortee(portee, (int16_t)mesure);
            const uint32_t debut = GetDebutMesure(partition, mesure);
            int32_t xl = x;
            for (int32_t j = 0; j < n; j++) {
                // Positions are relative to that of t, which lies at x on the screen.
                xl = x + GetPositionTemps(partition, debut + (uint32_t)(j * pas)) - origine;
                // The first bar may begin before t, so its early steps are passed over here. The
                // loop goes on rather than stopping, because the test after it needs the position
                // of the bar's last step.
                if (xl < x || xl < zone.left || xl >= zone.right)
                    continue;
                // The first step of each group is a beat: with a division of 4 in a bar of 16
                // steps, those are steps 0, 4, 8 and 12. The division is tested first to keep the
                // modulo from dividing by zero.
                const Boolean temps = division > 0 && j % division == 0;
                const int32_t e = temps ? eTemps : eSous;
                if (e <= 0)
                    continue;
                // Beat lines are centred on their position, the thinner steps start at it.
                LigneVerticale(temps ? xl - e / 2 : xl, bas, hauteur, e);
            }
            // Compared with the segment and not with the update zone, so bars right of the zone
            // but inside the segment are still walked, without drawing.
            if (xl >= segment->right)
                break;
        }
    }
    (*portee)->largeurTeteFenetre = 2.0f;
    PenNormal();
}

// Draws the bar line and greys the parts of the bar that hold no hits: between the bar line and
// the first note position, and the tail if the bar has one. Returns the bar's right edge when
// there is a tail, otherwise x unchanged.
int32_t DessineBarreMesureBatterie(PorteeHdl portee, int16_t mesure, int16_t x, int16_t, uint8_t, uint8_t)
{
    if (!portee)
        return x;
    PartitionHdl partition = PartitionDe(portee);
    RGBBackColor(&kBlanc);
    const int32_t bas = BasFenetre(portee);
    const int32_t haut = (int32_t)((float)bas - 2.0f * (*portee)->interligneFenetre);
    const int32_t barre = EpaisseurBarre();
    if (barre > 0) {
        CouleurPortee(portee);
        LigneVerticale(x, bas, bas - haut, barre);
    }
    if (!partition)
        return x;
    RGBForeColor(&kGrisEntete);
    Rect r = {(int16_t)haut, (int16_t)(x + barre), (int16_t)bas, (int16_t)(x + GetDebutNotesMesure(partition, mesure))};
    if (r.right > r.left)
        PaintRect(&r);
    int32_t resultat = x;
    const int32_t queue = GetChampLayoutMesure(partition, mesure);
    if (queue > 0) {
        const int32_t fin = x + GetLargeurMesure(partition, mesure);
        r.right = (int16_t)fin;
        // The grey tail starts a scaled 2 units inside the tail field. With the bar ending at 300,
        // a field of 20 and a scaled gap of 2 it covers 282 to 300. A field no wider than the gap
        // paints nothing, yet the bar's right edge is still returned.
        r.left = (int16_t)(fin - (queue - EchelleResolution(2)));
        if (r.right > r.left)
            PaintRect(&r);
        resultat = fin;
    }
    RGBColor noir = {0, 0, 0};
    RGBForeColor(&noir);
    return resultat;
}

// Handles one element per call and returns the index after it in every case, including rests,
// which draw nothing on this grid.
int32_t DessineObjetBatterie(PorteeHdl portee, int16_t x, int16_t xMesure, EltPortee *elements, uint32_t t,
                             int32_t i, int32_t, int16_t mesure, int16_t, uint8_t, uint8_t)
{
    if (!portee || !elements)
        return i + 1;
    EltPortee &e = elements[i];
    if (e.hauteur < 0)
        return i + 1;
    PartitionHdl partition = PartitionDe(portee);
    int32_t gauche = x;
    // An xMesure of -32768 means there is no bar position to work from: x is then taken as the
    // hit's left edge and no position is stored in the element.
    if (xMesure != -32768 && partition) {
        // Places the hit by its distance from the bar's first note. With the time at 540, the
        // first note at 500, notes starting 30 into the bar and the bar at 200, the hit goes to
        // 270, and 270 and 70 are stored in the element.
        gauche = GetPositionTemps(partition, t) + GetDebutNotesMesure(partition, mesure) + xMesure -
                 GetPositionPremiereNote(partition, mesure);
        SetPositionDessinElement(&e, (int16_t)gauche, (int16_t)(gauche - xMesure));
    }
    const int32_t pas = GetPasMesureBatterie(portee, mesure);
    int32_t droite = gauche;
    if (partition) {
        // Stops 4 ticks before the next step. The end of a bar's last step is already the start of
        // the next bar, and the position there would include that bar's header. With steps of 2520
        // the end is taken at t + 2516.
        const uint32_t fin = t + (uint32_t)(pas > 4 ? pas - 4 : 0);
        if (GetMesureAuTemps(partition, fin) == mesure)
            droite = gauche + GetPositionTemps(partition, fin) - GetPositionTemps(partition, t);
        else
            droite = gauche + GetLargeurNotesMesure(partition, mesure) / GetNbPasMesureBatterie(portee, mesure);
    }
    const int32_t lignes = EpaisseurLignes();
    const int32_t y = GetYNoteBatterie(portee, t, 0, &e, nullptr);
    const int32_t espace = (int32_t)(*portee)->interligneFenetre;
    Rect r;
    r.left = (int16_t)(gauche + lignes + 1);
    r.right = (int16_t)(droite - 1);
    // Keeps the hit clear of the upper line. With y at 92, spacing 8 and line thickness 1, that
    // line is on row 84, row 85 stays free and the hit fills rows 86 to 99, just above the lower
    // line at 100.
    r.top = (int16_t)(y - espace + 1 + lignes);
    r.bottom = (int16_t)(y + espace);
    // On a very narrow grid the margins could turn the rectangle inside out; a hit keeps a width
    // of at least one pixel.
    if (r.right - r.left < 1)
        r.right = (int16_t)(r.left + 1);
    if (e.drapeaux2 & 0x04)
        CouleurIndex(kCouleurGlisse);
    else
        CouleurPortee(portee);
    // One setting with two uses: the corner size of the filled rounded rectangle, or the pen
    // thickness of the outlined triangle pointing right, where it is raised to at least 1 so that
    // the outline shows.
    const int32_t rayon = RayonCoups();
    if (ReglagesGraphiquesCourants.OptionBatterie == 1)
        PaintRoundRect(&r, (int16_t)rayon, (int16_t)rayon);
    else {
        PenSize((int16_t)(rayon > 0 ? rayon : 1), (int16_t)(rayon > 0 ? rayon : 1));
        _MoveTo(r.left, r.top);
        _LineTo(r.left, r.bottom);
        _LineTo(r.right, (int16_t)((r.top + r.bottom) / 2));
        _LineTo(r.left, r.top);
    }
    PenSize(1, 1);
    RGBColor noir = {0, 0, 0};
    RGBForeColor(&noir);
    return i + 1;
}

// The hit's rectangle in page layout coordinates, as wide as one grid step less 4 ticks and
// reaching from line to line. A rest, a bad index or a staff without a score returns false and
// leaves the rectangle untouched.
int32_t GetRectObjetBatterie(PorteeHdl portee, int32_t i, LongRect *rect)
{
    if (!portee || !rect || i < 0 || i >= (*portee)->nbElements)
        return false;
    // Works on a copy, so no pointer into the element block is held across the calls below.
    EltPortee e = ((EltPortee *)*(*portee)->elements)[i];
    if (e.hauteur < 0)
        return false;
    PartitionHdl partition = PartitionDe(portee);
    if (!partition)
        return false;
    const uint32_t t = GetTempsElement(portee, i);
    const int32_t m = GetMesureAuTemps(partition, t);
    const int32_t pas = GetPasMesureBatterie(portee, (int16_t)(m < 0 ? 0 : m));
    rect->left = TempsVersPositionX(partition, t);
    rect->right = TempsVersPositionX(partition, t + (uint32_t)(pas > 4 ? pas - 4 : 0));
    const int32_t y = GetYNoteMiseEnPageBatterie(portee, t, 0, &e, nullptr);
    const int32_t espace = (int32_t)(*portee)->interligneLayout;
    rect->top = y - espace;
    rect->bottom = y + espace;
    return true;
}

// ---- Menu and grid dialog ----

void AjouteItemsMenuBatterie(PorteeHdl portee, Handle menu)
{
    MenuHandle m = (MenuHandle)menu;
    if (!portee || !m)
        return;
    AjouteItemsMenuDiagramme(portee, menu);
    // Must stay after the diagram items: ExecuteItemMenuBatterie offers the choice to the diagram
    // routine first and then expects the grid item as number 1.
    AppendMenuItemUTF(m, GetChaineApp(kChaineItemGrille));
}

// A value outside the table, 0 and 5 among them, gives the index of the default entry. So 8
// becomes 5 and goes back to 8, while 5 becomes 10 and goes back to 0.
int16_t IndexDivisionBatterie(int32_t division)
{
    for (int16_t k = 0; k < kNbDivisions; k++)
        if (kDivisions[k] == division)
            return k;
    return kNbDivisions;
}

int16_t DivisionIndexBatterie(int16_t index)
{
    return index >= 0 && index < kNbDivisions ? kDivisions[index] : (int16_t)0;
}

// Runs the grid menu from an index; false when cancelled.
static Boolean ChoisitDivision(int32_t actuelle, int16_t *nouvelle)
{
    int32_t index = IndexDivisionBatterie(actuelle);
    // The output is written just when the dialogue is accepted; after a cancel the caller's
    // variable keeps whatever it held.
    if (!DialogueValeurMenu(kMenuGrille, &index, 0, kNbDivisions))
        return false;
    *nouvelle = DivisionIndexBatterie((int16_t)index);
    return true;
}

// The two grid checks, then the value stored at the bar (0: the staff's
// default) and the element list rebuilt on the new grid.
static Boolean AppliqueDivision(PorteeHdl portee, int16_t division, int16_t mesure)
{
    // Takes the division by address and may adjust it, so the second check and the storing work
    // with the adjusted value. Both checks come before the undo is prepared, so a refusal changes
    // nothing on the staff.
    if (!AjusteDivisionGrille(portee, &division, mesure))
        return false;
    if (!VerifieGrilleElements(portee, division))
        return false;
    PrepareUndoPortee(portee, kActionGrille);
    if (mesure > 0) {
        Cle cle;
        // The bar's whole key is read and written back with just the division byte replaced, which
        // keeps its other settings.
        GetClePortee(portee, mesure, &cle);
        cle.reserve[0] = (uint8_t)division;
        EcritMesurePortee(portee, mesure, nullptr, &cle, 0, 0, 0);
    } else
        SetDivisionDefautPortee(portee, division);
    ReconstruitListeElements(portee, false);
    return true;
}

Boolean ExecuteItemMenuBatterie(PorteeHdl portee, int16_t item)
{
    if (!portee)
        return false;
    // The item number goes by address, so the test for 1 below sees it as the diagram routine left
    // it.
    if (ExecuteItemMenuDiagramme(portee, &item))
        return true;
    if (item != 1)
        return false;
    int16_t division;
    if (ChoisitDivision(GetDivisionDefautPortee(portee), &division))
        AppliqueDivision(portee, division, 0);
    // Also true after a cancel or a refused grid: it tells that the item was handled, not that
    // something changed.
    return true;
}

Boolean DialogueDivisionsMesureBatterie(SDoc *doc, PorteeHdl portee, int32_t x)
{
    PartitionHdl partition = PartitionDe(portee);
    if (!portee || !partition)
        return false;
    int32_t mesure = GetMesureAuPosition(partition, x);
    if (mesure < 0)
        mesure = 0;
    const int16_t actuelle = GetDivisionTempsPortee(portee, (int16_t)mesure);
    int16_t division;
    // Choosing the division already in force counts as no change: no undo step, no redraw, and the
    // document is not marked as modified.
    if (!ChoisitDivision(actuelle, &division) || division == actuelle)
        return false;
    // Playback is suspended while the element list is rebuilt, and resumed whether or not the
    // division was accepted.
    SuspendLecture(partition);
    const Boolean fait = AppliqueDivision(portee, division, (int16_t)mesure);
    ReprendLecture(partition);
    if (fait && doc) {
        MetAJourFenetreDocument(doc, 1);
        doc->modifie = 1;
    }
    return fait;
}

// ---- Editing ----

void ClicPorteeBatterie(PartitionHdl partition, PorteeHdl portee, LongPoint position, Boolean boutonDroit)
{
    if (!partition || !portee)
        return;
    SDoc *doc = DocumentPane((*partition)->document);
    const int32_t i = ChercheElementPoint(doc, portee, -1, position, 1, 0);
    if (i < 0)
        ClicNotePortee(doc, portee, position, true, false, boutonDroit ? 1 : 0, false);
    else
        SelectionneElement(portee, i, true, true);
}

// Enters one hit or rest at the grid step nearest to t as ArrondiTempsGrille rounds it, then has
// the rests put in order. Returns the element's index, or -1 on failure. A caller's element is
// never altered, since the work is done on a copy.
int32_t AjouteEvenementBatterie(PorteeHdl portee, const EltPortee *element, uint32_t t)
{
    if (!portee || !element)
        return -1;
    if ((*portee)->type != kPorteeBatterie) {
        ErreurFichier("SCleBat", kErreurTypeBatterie);
        return -1;
    }
    EltPortee e = *element;
    e.debut = kPasDeDebut;
    const int32_t pas = GetPasGrilleAuTemps(portee, t);
    const uint32_t g = ArrondiTempsGrille(portee, t);
    // Must come before the rest branch, which divides by the step.
    if (pas <= 0)
        return -1;
    if (e.hauteur < 0) {
        // Cuts a rest down to whole steps, with one step as the minimum. With steps of 2520, 6000
        // becomes 5040 and 1000 becomes 2520.
        e.duree = e.duree < (uint32_t)pas ? (uint32_t)pas : e.duree / (uint32_t)pas * (uint32_t)pas;
        // One tick before the grid time, so the lookup lands in the element that precedes it. At
        // time 0 it stays 0, as the unsigned subtraction would wrap round.
        const uint32_t tg = g > 0 ? g - 1 : 0;
        if (!Prefs.EditeMesureStrict || (*portee)->exemptionMesures) {
            int32_t i = GetElementAuTemps(portee, tg);
            if (i < 0)
                i = (*portee)->nbElements;
            if (!InsereElementVide(portee, i))
                return -1;
            // The new slot shifts the elements after it, so times from i on are no longer valid.
            // The element block is fetched again from its handle on the next line, because the
            // insertion may have moved it.
            InvalideTempsElements(portee, i);
            ((EltPortee *)*(*portee)->elements)[i] = e;
            return NormaliseSilencesPortee(portee, 0, 0) ? i : -1;
        }
        const int32_t i = InsereElementAuTempsSimple(portee, &e, tg, false, false);
        // Putting the rests in order can shorten the list, so the index is checked against the new
        // count before it is returned.
        if (i >= 0 && NormaliseSilencesPortee(portee, 0, 0) && i < (*portee)->nbElements)
            return i;
        return -1;
    }
    // A hit lasts exactly one grid step, whatever duration it came with.
    e.duree = (uint32_t)pas;
    e.hauteur = 0;
    const int32_t i = InsereNote(portee, &e, g, true);
    if (i < 0 || !NormaliseSilencesPortee(portee, i, g)) {
        printf("**** AjouteEvenementBatterie error\n");
        return -1;
    }
    return i;
}

// Pastes the hits that came from the staff numbered source, one after the other from the insertion
// point. *debut is only ever lowered, so one variable can gather the earliest start over several
// staves; *fin receives the end of the last hit pasted, and rests after it do not extend it.
void ColleEvenementsBatterie(PartitionHdl partition, PorteeHdl portee, int16_t source, int32_t decalage,
                             uint32_t *debut, uint32_t *fin)
{
    if (!partition || !portee)
        return;
    int16_t porteeInsertion = 0;
    uint32_t insertion = 0;
    GetPorteeTempsInsertion(partition, &porteeInsertion, &insertion);
    // Rounded while the staff's own grid is still in force; after the switch to 48 steps per beat
    // below, the start would snap to that finer grid instead. The sum is made in 64 bits so that a
    // negative shift is added correctly.
    uint32_t t = ArrondiTempsGrille(portee, (uint32_t)((int64_t)insertion + decalage));
    if (debut && *debut > t)
        *debut = t;
    // The finest grid while pasting, so that no pasted hit is moved; the
    // grid the hits need is worked out afterwards.
    const int16_t avant = GetDivisionDefautPortee(portee);
    SetDivisionDefautPortee(portee, kDivisionsCollage);
    SuspendLecture(partition);
    int16_t origine = 0;
    EltPortee e;
    while (LitElementPressePapiers(portee, &origine, &e)) {
        if (origine != source)
            continue;
        // Rests are not inserted; they just move the time of the next hit forward.
        if (e.hauteur < 0) {
            t += e.duree;
            continue;
        }
        e.hauteur = 0;
        e.attributs = 0xFFFF; // attachments are not pasted onto a drum grid
        e.debut = kPasDeDebut;
        // The general insertion refuses drum staves: hits replace what lies
        // at their time, as a hit entered by hand does.
        if (InsereNote(portee, &e, t, true) < 0)
            break;
        t += e.duree;
        if (fin)
            *fin = t;
    }
    // Reached after a failed insertion too, since the loop is left with break: the pasting grid
    // must be replaced and playback resumed in either case. The previous default is handed to the
    // calculation and the result is capped before it is stored.
    int16_t n = CalculeCompteurTempsPortee(portee, avant);
    if (n > kCompteurTempsMax)
        n = kCompteurTempsMax;
    SetDivisionDefautPortee(portee, n);
    ReconstruitListeElements(portee, false);
    ReprendLecture(partition);
}

// Turns the hit into a rest of the same duration instead of removing it, so later hits keep their
// times. Returns 0 for a bad index or an element that is already a rest.
int32_t SupprimeEvenementBatterie(PorteeHdl portee, int32_t i)
{
    if (!portee || i < 0 || i >= (*portee)->nbElements)
        return 0;
    EltPortee &e = ((EltPortee *)*(*portee)->elements)[i];
    if (e.hauteur < 0)
        return 0;
    e.drapeaux &= (uint8_t)~0x02;
    e.drapeaux2 &= (uint8_t)~0x02;
    // As a signed byte this is -1, and a negative height marks a rest.
    e.hauteur = (int8_t)255;
    return NormaliseSilencesPortee(portee, 0, 0);
}

// The largest of 20160, 10080, 5040 and 2520 that neither value falls below: 12000 and 30000 give
// 10080, 6000 and 30000 give 5040. Values under 2520 still give 2520.
int32_t GetValeurGrilleCollage(int32_t a, int32_t b)
{
    if (a >= 20160 && b >= 20160)
        return 20160;
    if (a >= 10080 && b >= 10080)
        return 10080;
    if (a < 5040 || b < 5040)
        return 2520;
    return 5040;
}
