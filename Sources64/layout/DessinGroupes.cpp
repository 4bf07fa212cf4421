// Staff groups on screen: symbols, names, hit tests and mouse edits.
#include "DessinGroupes.h"
#include "BreMenusPopup.h"
#include "DialoguesNoms.h"

#include "Annulation.h"
#include "BREPOBJ.h"
#include "BreClavierEtat.h"
#include "BreGroupesLies.h"
#include "BreSouris.h"
#include "MouseKeys.h"
#include "BrePalettes.h"
#include "BreDocument.h"
#include "Menus.h"
#include "TeloTypes.h"
#include "Windows.h"
#include "ColorManager.h"
#include "GroupesPortees.h"
#include "Memory.h"
#include "PlacementPortee.h"
#include "Portees.h"
#include "SCONTENU.h"
#include "BreEnTete.h"
#include "SDESSIN.h"
#include "SMISEPAG.h"
#include "SPOSITIO.h"
#include "SRESOLUT.h"
#include "SVUEPAGE.h"
#include "Shapes.h"
#include "TempsElements.h"

#include "Preferences.h"
#include "QuickDrawRecords.h"

#include <cstdlib>
#include <initializer_list>
#include <cstring>

// Places, draws, hit-tests and edits the symbols and names of staff groups. RectSymbole is the
// common base: it turns a group record and the current window rectangles of its staves into the
// symbol's rectangle, from which the name's box is then derived. In views made of systems, the
// staves are first moved onto the system's entries and put back afterwards, so callers see them
// unchanged. Edits prepare undo first, change the group record inside the score's handle, then
// call Redessine. During a symbol drag, sGroupeTraine tells the drawing which group gets guide
// lines.
static uint16_t sGroupeTraine = kAucunGroupeTraine;

uint16_t GetGroupeTraine(void) { return sGroupeTraine; }

static PartitionHdl PartitionDe(SDoc *doc) { return doc ? doc->partitionCourante : nullptr; }

// Page and scrolling views both lay staves out in systems; in the normal view callers work with a
// null system.
static Boolean VueSystemes(SDoc *doc) { return FenetreEnModePage(doc) || FenetreEnModeDeroulant(doc); }

// Edges on the staff's window rectangle as it stands.
static void YLignes(PorteeHdl portee, int32_t *haut, int32_t *bas)
{
    if (haut)
        *haut = GetYBordPortee(portee, kBordLigneHaute);
    if (bas) {
        // Staves of types 3 and 10 end at the bottom of their rectangle instead of at a lowest
        // line.
        const TypePortee type = (*portee)->type;
        *bas = type == 3 || type == 10 ? (*portee)->rectPortee.bottom : GetYBordPortee(portee, kBordLigneBasse);
    }
}

void GetYLignesPorteeMesure(PorteeHdl portee, int16_t mesure, int32_t *haut, int32_t *bas)
{
    // With no staff the outputs are left untouched, so callers should give them a value
    // beforehand.
    if (!portee)
        return;
    PartitionHdl partition = (*portee)->partition;
    SDoc *doc = partition ? DocumentPane((*partition)->document) : nullptr;
    if (doc && VueSystemes(doc)) {
        int32_t x1, x2;
        // The two x values are not used; the edges are read just after from the staff's current
        // window rectangle.
        GetRectSystemePortee(portee, mesure, false, &x1, &x2);
    }
    YLignes(portee, haut, bas);
}

// The staves of a system stand on its entries while a symbol is measured
// or drawn; what they held before is put back.
struct PlacementTemporaire {
    PorteeHdl portee;
    LongRect rect;
    Rect bornes;
    int16_t ligneBase;
};

// Returns how many staves were saved, which RemetPlacement needs to undo the move. Entries whose
// staff is not found are skipped, so the count can be lower than the number of entries. The
// resolution must be set beforehand, because the base line is scaled here.
static int16_t PlaceSurSysteme(PartitionHdl partition, ElementPageMep *systeme, PlacementTemporaire *sauve,
                               int16_t max)
{
    const int16_t n = GetNbEntreesPortee(systeme);
    int16_t k = 0;
    for (int16_t j = 0; j < n && k < max; j++) {
        const PorteeSysteme &e = ((PorteeSysteme *)*systeme->portees)[j];
        PorteeHdl portee = GetPortee(partition, e.portee);
        if (!portee)
            continue;
        // The old placement is saved before the rectangle is set, since both the rectangle and the
        // base line are about to change.
        sauve[k++] = {portee, (*portee)->rectPortee, (*portee)->bornes, (*portee)->ligneBaseFenetre};
        SetRectFenetrePortee(portee, e.rectEcran.top, e.rectEcran.left, e.rectEcran.bottom, e.rectEcran.right);
        if (e.teteChaine || j == 0)
            (*portee)->ligneBaseFenetre = (int16_t)EchelleResolution(e.ligneBase);
    }
    return k;
}

static void RemetPlacement(PlacementTemporaire *sauve, int16_t n)
{
    // Runs backwards for the case of a staff entered twice: its second save holds the system's
    // placement and its first the original one, so the first must be written last.
    for (int16_t k = (int16_t)(n - 1); k >= 0; k--) {
        (*sauve[k].portee)->rectPortee = sauve[k].rect;
        (*sauve[k].portee)->bornes = sauve[k].bornes;
        (*sauve[k].portee)->ligneBaseFenetre = sauve[k].ligneBase;
    }
}

static Boolean SystemeMontre(const ElementPageMep *systeme, int16_t index)
{
    for (int16_t j = 0; j < GetNbEntreesPortee(systeme); j++)
        if (((PorteeSysteme *)*systeme->portees)[j].portee == index)
            return true;
    return false;
}

// Finds the two staves the symbol reaches, each taken as the first staff of its linked group.
// False means that no staff of the group is visible, and the symbol then has no rectangle.
static Boolean BornesGroupe(PartitionHdl partition, const ElementPageMep *systeme, const GroupePortees *g,
                            int16_t *premiere, int16_t *derniere)
{
    *premiere = GetPremierePorteeGroupe(partition, g->premiere);
    *derniere = GetPremierePorteeGroupe(partition, g->derniere);
    if (!systeme) {
        // The normal view: a folded staff shows no lines for the symbol to
        // reach, so the symbol spans the group's unfolded staves alone.
        int16_t premiereDepliee = -1, derniereDepliee = -1;
        for (int16_t i = g->premiere; i <= g->derniere; i++) {
            const int16_t base = GetPremierePorteeGroupe(partition, i);
            // Folding is tested on the first staff of the linked group. For unlinked staves 2 to 5
            // with 2 and 5 folded, the symbol spans 3 to 4.
            if (EstPorteeRepliee(GetPortee(partition, base)))
                continue;
            if (premiereDepliee < 0)
                premiereDepliee = base;
            derniereDepliee = base;
        }
        if (premiereDepliee < 0)
            return false;
        *premiere = premiereDepliee;
        *derniere = derniereDepliee;
        return true;
    }
    int16_t montree = -1, derniereMontree = -1;
    // A system may leave out some staves, so the span runs from the first to the last one it
    // shows. A group of unlinked staves 0 to 4 on a system showing 1 and 3 spans 1 to 3.
    for (int16_t i = g->premiere; i <= g->derniere; i++)
        if (SystemeMontre(systeme, i)) {
            if (montree < 0)
                montree = i;
            derniereMontree = i;
        }
    if (montree < 0)
        return false;
    *premiere = GetPremierePorteeGroupe(partition, montree);
    // Looks first inside the linked group that ends the range, and falls back on the last shown
    // staff when none of that group is on the system.
    int16_t apres = -1;
    for (int16_t i = *derniere; i <= g->derniere && apres < 0; i++)
        if (SystemeMontre(systeme, i))
            apres = i;
    *derniere = GetPremierePorteeGroupe(partition, apres >= 0 ? apres : derniereMontree);
    return true;
}

// The pane's left edge in the normal view, ruler and header columns
// included: the staff-header column and the ruler lie right of it.
static int32_t XGaucheContenuNormale(SDoc *doc)
{
    LongRect contenu;
    GetRectContenuFenetre(doc, kContenuAvecRegle | kContenuAvecEntete, &contenu);
    return contenu.left;
}

// Where the staves of the normal view begin: past the ruler and the score's
// header column, as the staff drawing places them.
static int32_t XDebutPorteesNormale(SDoc *doc)
{
    return XGaucheContenuNormale(doc) + (*PartitionDe(doc))->largeurEnteteGauche + GetLargeurRegle();
}

// The symbol's rectangle with the staves already on the system.
static Boolean RectSymbole(SDoc *doc, ElementPageMep *systeme, const GroupePortees *g, Rect *rect)
{
    // Emptied first, so a caller that ignores the result still gets an empty rectangle when the
    // symbol cannot show.
    _SetRect(rect, 0, 0, 0, 0);
    PartitionHdl partition = PartitionDe(doc);
    int16_t premiere, derniere;
    if (!BornesGroupe(partition, systeme, g, &premiere, &derniere))
        return false;
    // A span of one staff is refused unless the group allows it through unePortee. A larger group
    // can come to this when folding or the system leaves one staff visible.
    if (premiere > derniere || (premiere == derniere && !g->unePortee))
        return false;
    PorteeHdl p1 = GetPortee(partition, premiere), p2 = GetPortee(partition, derniere);
    if (!p1 || !p2)
        return false;
    int32_t droite;
    if (systeme) {
        droite = systeme->rectEcran.left;
    } else {
        droite = XDebutPorteesNormale(doc);
    }
    // A brace is 10 units wide and the other symbols 4; a brace on a single staff is halved to 5.
    int32_t largeur = g->symbole == kGroupeAccolade ? EchelleResolution(10) : EchelleResolution(4);
    if (g->symbole == kGroupeAccolade && premiere == derniere)
        largeur /= 2;
    int32_t gauche = droite - largeur;
    const int32_t decalage = EchelleResolution(g->decalage);
    gauche -= decalage;
    // The offset moves a symbol left as a whole, but a square bracket keeps its right side at the
    // staves and grows longer. At scale 1, with the staves at 100 and an offset of 6, a brace
    // covers 84 to 94 and a square bracket 90 to 100.
    if (g->symbole != kGroupeCrochetCarre)
        droite -= decalage;
    int32_t haut = 0, bas = 0;
    YLignes(p1, &haut, nullptr);
    YLignes(p2, nullptr, &bas);
    // The end extensions count only for a span of several staves, and never for the square
    // bracket; in the other cases the stored values have no effect.
    if (premiere != derniere && g->symbole != kGroupeCrochetCarre) {
        haut += EchelleResolution(g->extensionHaut);
        bas += EchelleResolution(g->extensionBas);
    }
    rect->left = (int16_t)gauche;
    rect->right = (int16_t)droite;
    rect->top = (int16_t)haut;
    rect->bottom = (int16_t)bas;
    return true;
}

enum { kMaxPorteesSysteme = 256 };

// Can be called outside drawing: it sets the scale, the resolution and the staff placement it
// needs, then undoes them in reverse order. A missing group gives an empty rectangle and false.
Boolean GetRectSymboleGroupe(SDoc *doc, ElementPageMep *systeme, int16_t groupe, Rect *rect)
{
    PartitionHdl partition = PartitionDe(doc);
    const GroupePortees *g = GetGroupePortees(partition, groupe);
    _SetRect(rect, 0, 0, 0, 0);
    if (!g)
        return false;
    // A system of the page view is measured at the scale it is drawn at.
    Handle echelle = systeme ? PrendEchelleContenuPage(doc) : nullptr;
    // Read after the page scale is taken and put back before that scale is left, so the two
    // changes stay nested.
    const int16_t resolution = GetResolution();
    SetResolutionPartition(partition);
    PlacementTemporaire sauve[kMaxPorteesSysteme];
    const int16_t n = systeme ? PlaceSurSysteme(partition, systeme, sauve, kMaxPorteesSysteme) : 0;
    // The result is kept instead of returned at once, because the staves and the resolution have
    // to be restored on failure too.
    const Boolean ok = RectSymbole(doc, systeme, g, rect);
    RemetPlacement(sauve, n);
    SetResolution(resolution);
    QuitteEchelleContenuPage(doc, echelle);
    return ok;
}

static const char *NomMontre(const GroupePortees *g, const ElementPageMep *systeme, const StyleTexte **style,
                             int16_t *x, int16_t *y, int16_t *rotation)
{
    // The normal view and a first system show the long name, later systems the short one. Style,
    // position and rotation follow the same choice. The pointers returned lead into the group
    // record, so they must not be kept once the groups handle may have moved or changed.
    const Boolean longNom = !systeme || systeme->premierSysteme;
    *style = longNom ? &g->styleNomLong : &g->styleNomCourt;
    *x = longNom ? g->nomLongX : g->nomCourtX;
    *y = longNom ? g->nomLongY : g->nomCourtY;
    *rotation = longNom ? g->rotationNomLong : g->rotationNomCourt;
    return longNom ? g->nomLong : g->nomCourt;
}

// The unrotated box of the name, centred where the drawing puts it.
static Boolean BoiteNom(const GroupePortees *g, const ElementPageMep *systeme, const Rect *symbole, Rect *rect,
                        int16_t *rotation)
{
    const StyleTexte *style;
    int16_t x, y, angle;
    const char *nom = NomMontre(g, systeme, &style, &x, &y, &angle);
    if (rotation)
        *rotation = angle;
    // An empty name gives a zero-sized box halfway down the symbol's left side and returns false,
    // so it is neither drawn nor hit.
    if (!nom[0]) {
        const int16_t milieu = (int16_t)((symbole->top + symbole->bottom) / 2);
        _SetRect(rect, symbole->left, milieu, symbole->left, milieu);
        return false;
    }
    uint16_t w = 0, h = 0;
    MesureTexteStyleDansPort(nom, (int32_t)strlen(nom), style, &w, &h, true);
    const Rect brut = {0, 0, (int16_t)h, (int16_t)w};
    Rect tourne;
    // The turned size serves to find the centre. The box built around that centre keeps the
    // unturned width and height, and whoever draws or tests it must apply the angle as well.
    GetRectTourne(&brut, angle, &tourne);
    const int32_t cx = symbole->left - (tourne.right - tourne.left) / 2 / 2 + EchelleResolution(x - 6);
    const int32_t cy = (symbole->top + symbole->bottom) / 2 + EchelleResolution(y);
    rect->left = (int16_t)(cx - w / 2);
    rect->right = (int16_t)(rect->left + w);
    rect->top = (int16_t)(cy - h / 2);
    rect->bottom = (int16_t)(rect->top + h);
    return true;
}

Boolean GetRectNomGroupe(SDoc *doc, ElementPageMep *systeme, int16_t groupe, Rect *rect, int16_t *rotation)
{
    Rect symbole;
    // The name hangs on the symbol's place: when the symbol has no rectangle, neither has the
    // name, and rect is left as it was.
    if (!GetRectSymboleGroupe(doc, systeme, groupe, &symbole))
        return false;
    return BoiteNom(GetGroupePortees(PartitionDe(doc), groupe), systeme, &symbole, rect, rotation);
}

static void CouleurNumero(int32_t numero)
{
    CouleurEnregistree c;
    CvtIndexEnCouleur(numero, &c);
    RGBForeColor(&c.rgb);
}

void DessineSymboleGroupe(SDoc *doc, const Rect *rect, uint32_t symbole)
{
    PartitionHdl partition = PartitionDe(doc);
    if (!rect || !partition)
        return;
    const int16_t *reglages = (*partition)->reglagesGraphiques.ReglagesGroupes;
    ForeColor(kTeloBlackColor);
    switch (symbole) {
    case kGroupeAccolade:
        // The brace's sizes are given at 72 per inch, like its rectangle:
        // unscaled they gave a printed page a hairline brace.
        DessineAccolade(rect, (int16_t)EchelleResolution(reglages[0]), (int16_t)EchelleResolution(reglages[1]));
        break;
    case kGroupeCrochet:
    case kGroupeCrochetHaut:
    case kGroupeCrochetBas:
    case kGroupeCrochetSimple:
        // The two flags ask for the upper and the lower hook: kGroupeCrochet has both, the Haut
        // and Bas kinds one each, and kGroupeCrochetSimple none.
        DessineCrochetCourbe(rect, symbole == kGroupeCrochet || symbole == kGroupeCrochetHaut,
                             symbole == kGroupeCrochet || symbole == kGroupeCrochetBas, reglages[2], reglages[3]);
        break;
    case kGroupeInvisible:
        // An invisible symbol is painted as a coloured block so that it can be found with the
        // mouse. This happens in the normal view, and in page view when optionAffichage is on; the
        // scrolling view never paints it.
        if (!VueSystemes(doc) || (FenetreEnModePage(doc) && doc->optionAffichage)) {
            CouleurNumero(247);
            PaintRect(rect);
        }
        break;
    case kGroupeCrochetCarre: {
        // The added 144 is half of 288 and rounds to the nearest pixel. At resolution 72 a
        // thickness of 4 gives 1 pixel, while 1 gives 0 and is raised to 1 so the bracket does not
        // vanish.
        const int32_t e = ((int32_t)Prefs.epaisseurCrochetGroupe * GetResolution() + 144) / 288;
        PenSize((int16_t)(e < 1 ? 1 : e), (int16_t)(e < 1 ? 1 : e));
        _MoveTo(rect->right, rect->top);
        _LineTo(rect->left, rect->top);
        _LineTo(rect->left, rect->bottom);
        _LineTo(rect->right, rect->bottom);
        break;
    }
    default: break;
    }
    // Pen size and colour belong to the port, so they are reset here for whatever is drawn next.
    PenNormal();
    ForeColor(kTeloBlackColor);
}

// Leaves the score's resolution in force on return, but puts the staves back. Without groups it
// returns before touching either.
void DessineGroupes(SDoc *doc, ElementPageMep *systeme)
{
    PartitionHdl partition = PartitionDe(doc);
    const int16_t n = partition ? GetNbGroupes((*partition)->groupesPortees) : 0;
    if (n <= 0)
        return;
    SetResolutionPartition(partition);
    PlacementTemporaire sauve[kMaxPorteesSysteme];
    // The staves are placed once for the whole loop, which is why the loop calls RectSymbole
    // directly; GetRectSymboleGroupe would place and restore them again for each group.
    const int16_t np = systeme ? PlaceSurSysteme(partition, systeme, sauve, kMaxPorteesSysteme) : 0;
    for (int16_t k = 0; k < n; k++) {
        const GroupePortees *g = GetGroupePortees(partition, k);
        Rect symbole;
        if (!RectSymbole(doc, systeme, g, &symbole))
            continue;
        // A hidden kind keeps its room and its name; only the symbol goes.
        if (SymboleGroupeMontre(partition, g->symbole))
            DessineSymboleGroupe(doc, &symbole, g->symbole);
        Rect boite;
        int16_t angle = 0;
        if (BoiteNom(g, systeme, &symbole, &boite, &angle)) {
            const StyleTexte *style;
            int16_t x, y, rotation;
            const char *nom = NomMontre(g, systeme, &style, &x, &y, &rotation);
            DessineTexteStyleRotation(nom, (int32_t)strlen(nom), &boite, angle, style, 1, 0, 1);
        }
        // During a symbol drag, lines run from both ends of the symbol to the system's edge, and
        // another follows its right side over the system's full height. The normal view has no
        // system and gets no guides.
        if (systeme && sGroupeTraine == (uint16_t)k) {
            CouleurNumero(247);
            const int16_t gauche = systeme->rectEcran.left;
            for (int16_t y : {symbole.top, symbole.bottom}) {
                _MoveTo(symbole.right, y);
                _LineTo(gauche, y);
            }
            _MoveTo(symbole.right, systeme->rectEcran.top);
            _LineTo(symbole.right, systeme->rectEcran.bottom);
            ForeColor(kTeloBlackColor);
        }
    }
    RemetPlacement(sauve, np);
}

// Has three outcomes: true with a group index when a symbol is hit, true with -1 in the free strip
// where a click may create a group, and false elsewhere. The outputs are written when the result
// is true.
Boolean GroupeSousPoint(SDoc *doc, PorteeHdl portee, int16_t mesure, Point pt, Rect *rect, int16_t *groupe,
                        Boolean *dedans)
{
    PartitionHdl partition = PartitionDe(doc);
    if (!partition || !portee)
        return false;
    ElementPageMep *systeme = nullptr;
    int32_t droite;
    if (VueSystemes(doc)) {
        systeme = ChercheElementSystemePortee(doc, portee, mesure);
        if (!systeme)
            return false;
        droite = systeme->rectEcran.left;
    } else {
        // Scrolled sideways, the group column is out of sight.
        if (GetValeurAscenseurH(doc) != 0)
            return false;
        droite = XDebutPorteesNormale(doc);
    }
    if (pt.h >= droite)
        return false;
    const int16_t n = GetNbGroupes((*partition)->groupesPortees);
    int32_t gauche = droite;
    for (int16_t k = 0; k < n; k++) {
        Rect r;
        if (!GetRectSymboleGroupe(doc, systeme, k, &r))
            continue;
        // Groups are tried in index order, so where symbols overlap the lowest index wins.
        if (_PtInRect(pt, &r)) {
            if (rect)
                *rect = r;
            if (groupe)
                *groupe = k;
            // Tells the body of the symbol from its ends, 8 scaled units deep. At scale 1, a
            // symbol from 100 to 180 counts as inside from 108 to 171.
            if (dedans)
                *dedans = pt.v >= r.top + EchelleResolution(8) && pt.v < r.bottom - EchelleResolution(8);
            return true;
        }
        // Remembers the leftmost symbol at the height of the point, because the free strip starts
        // from there. With the staves at 100 and a symbol whose left is 84, clicks are taken from
        // 68 at scale 1; with no symbol there, from 84.
        if (pt.v >= r.top && pt.v < r.bottom && r.left < gauche)
            gauche = r.left;
    }
    if (pt.h < gauche - EchelleResolution(16))
        return false;
    // The last linked group of the score has no following staff to pair with.
    if (GetDerniereIndexGroupe(partition, (*portee)->index) >= (*partition)->nbPortees - 1)
        return false;
    if (groupe)
        *groupe = -1;
    if (rect)
        _SetRect(rect, 0, 0, 0, 0);
    if (dedans)
        *dedans = false;
    return true;
}

// Finds the staff at height y and how far y lies from its top line, or from its bottom line when
// bas is set. The distance is unscaled and positive downwards. Nothing is written to the outputs
// on failure.
Boolean PorteeSousPointGroupe(SDoc *doc, const Rect *limite, int16_t mesure, int16_t y, Boolean bas,
                              PorteeHdl *portee, int16_t *extension)
{
    PartitionHdl partition = PartitionDe(doc);
    if (!partition || !limite || y < limite->top || y >= limite->bottom)
        return false;
    // A Point takes the vertical value first. The middle of the limits stands in for the mouse's
    // x, so moving sideways during a drag does not change which staff is found.
    const Point pt = {y, (int16_t)((limite->left + limite->right) / 2)};
    PorteeHdl trouvee = nullptr;
    int32_t haut = 0, dessous = 0;
    if (FenetreEnModePage(doc)) {
        ResultatObjetPage r;
        if (!ObjetSousSouris(doc, pt, &r, 4) || r.entree == kAucunElementPage)
            return false;
        trouvee = GetPortee(partition, r.portee.portee);
        if (!trouvee)
            return false;
        // The staff takes its place on the hit system just long enough to read its lines, and the
        // three saved values are put back before going on.
        const LongRect avant = (*trouvee)->rectPortee;
        const Rect bornes = (*trouvee)->bornes;
        const int16_t ligneBase = (*trouvee)->ligneBaseFenetre;
        SetRectFenetrePortee(trouvee, r.portee.rectEcran.top, r.portee.rectEcran.left, r.portee.rectEcran.bottom,
                             r.portee.rectEcran.right);
        (*trouvee)->ligneBaseFenetre = (int16_t)EchelleResolution(r.portee.ligneBase);
        YLignes(trouvee, &haut, &dessous);
        (*trouvee)->rectPortee = avant;
        (*trouvee)->bornes = bornes;
        (*trouvee)->ligneBaseFenetre = ligneBase;
    } else {
        LongPoint position;
        if (PointFenetreVersPosition(doc, pt, &position, true) <= 0)
            return false;
        trouvee = GetPortee(partition, GetPorteeAuPointV(partition, position.v));
        if (!trouvee)
            return false;
        GetYLignesPorteeMesure(trouvee, mesure, &haut, &dessous);
    }
    // With the top line at 200 and scale 1, y 190 gives -10, which raises the symbol's upper end
    // by 10, and y 202 gives 2, which the snap below turns into 0.
    int32_t e = EchelleResolutionInverse(y - (bas ? dessous : haut));
    // Ends close to a line snap onto it.
    if (abs(e) <= 3)
        e = 0;
    if (portee)
        *portee = trouvee;
    if (extension)
        *extension = (int16_t)e;
    return true;
}

// The text of undo units of group edits.
enum { kTexteAnnulationGroupe = 170 };

// How close to a symbol's end a click takes that end, window units.
enum { kProcheBout = 7 };
// What a drag moves: the upper end, the lower end, or both ends together with the sideways offset.
enum { kTraineHaut, kTraineBas, kTraineTout };

// Ends every group edit and also runs at each drag step, so the layout follows the mouse. The
// document must have a score here; nothing checks it.
static void Redessine(SDoc *doc)
{
    MarqueDocumentModifie(doc, 0);
    MarqueMiseAJourPartition(doc->partitionCourante, kMajLayout);
    InvalideMiseEnPageFenetre(doc);
}

// A new group from the clicked staff's linked group to the staff after it,
// its symbol under the click; -1 when it cannot show.
static int16_t CreeGroupeAuClic(SDoc *doc, PorteeHdl portee, ElementPageMep *systeme, Point pt)
{
    PartitionHdl partition = PartitionDe(doc);
    const int16_t n = (*partition)->nbPortees;
    int16_t premiere = GetPremierePorteeGroupe(partition, (*portee)->index);
    int16_t derniere = (int16_t)(GetDerniereIndexGroupe(partition, (*portee)->index) + 1);
    // Under the last linked group there is no next staff, so the clicked staff is paired with the
    // one above. In a score of 4 unlinked staves, a click on staff 3 gives 2 to 3. A score of one
    // staff yields -1 and is refused.
    if (derniere >= n) {
        derniere = (*portee)->index;
        premiere = (int16_t)(derniere - 1);
    }
    if (premiere < 0)
        return -1;
    int32_t gauche;
    if (systeme) {
        gauche = systeme->rectEcran.left;
    } else {
        gauche = XGaucheContenuNormale(doc) + (*partition)->largeurEnteteGauche;
    }
    // The distance from the click to the edge becomes the offset: with the edge at 100 and a click
    // at 88, it is 12 at scale 1. A click right of the edge counts as 0.
    const int16_t decalage = (int16_t)-EchelleResolutionInverse(pt.h - gauche);
    const int16_t groupe = NouveauGroupe(partition, kGroupeAccolade, kLiaisonParPortee, premiere, derniere,
                                         decalage < 0 ? 0 : decalage);
    if (groupe < 0)
        return -1;
    if (systeme) {
        int16_t a = -1, b = -1;
        for (int16_t i = premiere; i <= derniere; i++)
            if (SystemeMontre(systeme, i)) {
                if (a < 0)
                    a = i;
                b = i;
            }
        // When the system shows just one linked group of the pair, the span shrinks to a single
        // staff and RectSymbole would refuse it without this flag.
        if (a >= 0 && GetPremierePorteeGroupe(partition, a) == GetPremierePorteeGroupe(partition, b))
            GetGroupePortees(partition, groupe)->unePortee = 1;
    }
    Rect r;
    // Takes back a group that cannot be shown. The last record is the one dropped, which relies on
    // NouveauGroupe having appended it. With no group left, the handle goes and the field becomes
    // null.
    if (!GetRectSymboleGroupe(doc, systeme, groupe, &r)) {
        Handle h = (*partition)->groupesPortees;
        if (GetNbGroupes(h) == 1) {
            DisposeHandle(h);
            (*partition)->groupesPortees = nullptr;
        } else {
            SetHandleSize(h, (Size)(GetNbGroupes(h) - 1) * (Size)sizeof(GroupePortees));
        }
        return -1;
    }
    return groupe;
}

// Runs a whole mouse gesture and returns once the button is released. A negative groupe first
// creates a group under the click, which the same drag then moves.
void ClicGroupe(SDoc *doc, PorteeHdl portee, int16_t mesure, int16_t groupe, Point pt)
{
    PartitionHdl partition = PartitionDe(doc);
    if (!partition || !portee)
        return;
    // The menu is opened before undo is prepared, since an applied choice prepares its own and a
    // cancelled menu should leave none.
    if (groupe >= 0 && (IsShiftKeyDown() || BoutonDroit())) {
        MenuGroupe(doc, groupe);
        return;
    }
    // Comes before the creation below, so that undoing removes a new group along with its drag.
    PrepareUndo(doc, kMasqueMiseEnPage, kTexteAnnulationGroupe);
    ElementPageMep *systeme = nullptr;
    if (VueSystemes(doc)) {
        systeme = ChercheElementSystemePortee(doc, portee, mesure);
        if (!systeme)
            return;
    }
    int mode = kTraineTout;
    Rect r;
    if (groupe >= 0) {
        if (!GetRectSymboleGroupe(doc, systeme, groupe, &r))
            return;
        // The upper end is tested first, so on a symbol 10 high a click in the middle takes the
        // top.
        if (pt.v - r.top <= kProcheBout)
            mode = kTraineHaut;
        else if (r.bottom - pt.v <= kProcheBout)
            mode = kTraineBas;
    } else {
        groupe = CreeGroupeAuClic(doc, portee, systeme, pt);
        if (groupe < 0)
            return;
        GetRectSymboleGroupe(doc, systeme, groupe, &r);
        Redessine(doc);
    }
    GroupePortees *g = GetGroupePortees(partition, groupe);
    const uint8_t unePorteeAvant = g->unePortee;
    const int16_t decalageAvant = g->decalage;
    // While dragging, both ends may meet on one staff; without the flag the symbol would then
    // disappear under the mouse. The former value is kept for the end of the drag.
    g->unePortee = 1;
    sGroupeTraine = (uint16_t)groupe;
    Rect limite;
    if (systeme) {
        ResultatObjetPage page;
        ObjetSousSouris(doc, pt, &page, 1);
        // On a page view the drag is held to the page that was clicked; otherwise to the window's
        // content.
        limite = GetPageMiseEnPage(partition, (int16_t)page.page)->pageEcran;
    } else {
        GetRectContenuFenetreRect(doc, 0, &limite);
    }
    Point souris = pt;
    while (StillDown()) {
        AttendMouvementSouris(&souris);
        // Measured from the first click and applied to the starting rectangle r, so the steps do
        // not add up rounding errors.
        const int16_t dy = (int16_t)(souris.v - pt.v);
        PorteeHdl haut = nullptr, bas = nullptr;
        int16_t extHaut = 0, extBas = 0;
        // g points into the block of a handle, which may have moved since the last redraw, so it
        // is fetched again.
        g = GetGroupePortees(partition, groupe);
        if (mode == kTraineHaut) {
            if (PorteeSousPointGroupe(doc, &limite, mesure, (int16_t)(r.top + dy), false, &haut, &extHaut)) {
                g->premiere = (*haut)->index;
                g->extensionHaut = extHaut;
            }
        } else if (mode == kTraineBas) {
            if (PorteeSousPointGroupe(doc, &limite, mesure, (int16_t)(r.bottom + dy), true, &bas, &extBas)) {
                g->derniere = (*bas)->index;
                g->extensionBas = extBas;
            }
        } else {
            // Moving left increases the offset, moving right reduces it down to 0. From 10 at
            // scale 1, 5 to the left gives 15 and 20 to the right gives 0.
            const int32_t d = decalageAvant - EchelleResolutionInverse(souris.h - pt.h);
            g->decalage = (int16_t)(d < 0 ? 0 : d);
            // Both ends must land on a staff or neither changes, so the symbol is not stretched
            // when one end leaves the limits; the offset follows the mouse regardless.
            if (PorteeSousPointGroupe(doc, &limite, mesure, (int16_t)(r.bottom + dy), true, &bas, &extBas) &&
                PorteeSousPointGroupe(doc, &limite, mesure, (int16_t)(r.top + dy), false, &haut, &extHaut)) {
                g->premiere = (*haut)->index;
                g->extensionHaut = extHaut;
                g->derniere = (*bas)->index;
                g->extensionBas = extBas;
            }
        }
        Redessine(doc);
    }
    g = GetGroupePortees(partition, groupe);
    // A group that ends on one staff has to keep the flag to stay visible; one spanning several
    // gets back the value it had before the drag.
    g->unePortee = g->premiere == g->derniere ? 1 : unePorteeAvant;
    // Cleared ahead of the last redraw, so that the guide lines go away.
    sGroupeTraine = kAucunGroupeTraine;
    Redessine(doc);
}

// Returns the first group whose name lies under the point, or kAucunGroupeTraine. The option key
// state is reported even when nothing is hit.
uint16_t NomGroupeSousPoint(SDoc *doc, PorteeHdl portee, int16_t mesure, Point pt, Boolean *option)
{
    PartitionHdl partition = PartitionDe(doc);
    if (option)
        *option = IsOptionKeyDownUnicode();
    if (!partition || !portee)
        return kAucunGroupeTraine;
    ElementPageMep *systeme = nullptr;
    if (VueSystemes(doc)) {
        systeme = ChercheElementSystemePortee(doc, portee, mesure);
        if (!systeme)
            return kAucunGroupeTraine;
    } else if (GetValeurAscenseurH(doc) != 0) {
        return kAucunGroupeTraine;
    }
    const int16_t n = GetNbGroupes((*partition)->groupesPortees);
    for (int16_t k = 0; k < n; k++) {
        Rect boite;
        int16_t rotation = 0;
        // The box is the unturned one, so the test needs the rotation too; a hit also sets the
        // focus frame to the same shape.
        if (GetRectNomGroupe(doc, systeme, k, &boite, &rotation) && PtDansFormeRect(pt, &boite, rotation)) {
            SetCadreFocus(doc, &boite, rotation);
            return (uint16_t)k;
        }
    }
    return kAucunGroupeTraine;
}

void TourneNomGroupe(SDoc *doc, ElementPageMep *systeme, int16_t groupe)
{
    Rect boite;
    int16_t angle = 0;
    if (!GetRectNomGroupe(doc, systeme, groupe, &boite, &angle))
        return;
    PrepareUndo(doc, kMasqueMiseEnPage, kTexteAnnulationGroupe);
    TraqueRotation(doc, &boite, &angle, nullptr, nullptr, 360);
    // Fetched after the tracking, because a pointer taken earlier might no longer be valid.
    GroupePortees *g = GetGroupePortees(PartitionDe(doc), groupe);
    if (!g)
        return;
    // Must make the same choice as NomMontre, otherwise the angle would go to the name that is not
    // shown on this system.
    if (!systeme || systeme->premierSysteme)
        g->rotationNomLong = angle;
    else
        g->rotationNomCourt = angle;
    Redessine(doc);
}

void SupprimeGroupeDocument(SDoc *doc, int16_t groupe)
{
    PartitionHdl partition = PartitionDe(doc);
    const int16_t n = partition ? GetNbGroupes((*partition)->groupesPortees) : 0;
    if (groupe < 0 || groupe >= n)
        return;
    PrepareUndo(doc, kMasqueMiseEnPage, kTexteAnnulationGroupe);
    Handle h = (*partition)->groupesPortees;
    const Size taille = (Size)sizeof(GroupePortees);
    // Closes the gap by moving down the records that follow. Removing group 1 of 4 moves two
    // records, and removing the last one moves none.
    memmove(*h + groupe * taille, *h + (groupe + 1) * taille, (size_t)((n - groupe - 1) * taille));
    if (n == 1) {
        DisposeHandle(h);
        (*partition)->groupesPortees = nullptr;
    } else {
        SetHandleSize(h, (n - 1) * taille);
    }
    Redessine(doc);
}

// The symbol of each of the menu's first seven items.
static const uint32_t kSymboles[8] = {0, kGroupeAccolade, kGroupeCrochet, kGroupeCrochetCarre,
                                      kGroupeCrochetHaut, kGroupeCrochetBas, kGroupeCrochetSimple,
                                      kGroupeInvisible};

Boolean MenuGroupe(SDoc *doc, int16_t groupe)
{
    const GroupePortees *g = GetGroupePortees(PartitionDe(doc), groupe);
    if (!g)
        return false;
    // Item 1 stays checked when the group's symbol matches none of the menu's symbols.
    int16_t coche = 1;
    for (int16_t i = 1; i < 8; i++)
        if (kSymboles[i] == g->symbole)
            coche = i;
    const int16_t choix = PopupMenuRessource(kMenuGroupe, coche);
    return choix > 0 && AppliqueChoixMenuGroupe(doc, groupe, choix);
}

Boolean AppliqueChoixMenuGroupe(SDoc *doc, int16_t groupe, int16_t item)
{
    PartitionHdl partition = PartitionDe(doc);
    GroupePortees *g = GetGroupePortees(partition, groupe);
    if (!g || item < 1)
        return false;
    // Handled apart and before the undo call below, because the deletion prepares its own.
    if (item == 17) {
        SupprimeGroupeDocument(doc, groupe);
        return true;
    }
    // Other items are turned away before undo is prepared, so they neither leave an undo unit nor
    // mark the document as changed.
    if (!(item <= 7 || (item >= 9 && item <= 11) || item == 13))
        return false;
    PrepareUndo(doc, kMasqueMiseEnPage, kTexteAnnulationGroupe);
    g = GetGroupePortees(partition, groupe);
    // Items 1 to 7 choose the symbol through the table, 9 to 11 become link values 0 to 2, and 13
    // toggles the single-staff flag.
    if (item <= 7)
        g->symbole = kSymboles[item];
    else if (item <= 11)
        g->liaison = (uint32_t)(item - 9);
    else
        g->unePortee = g->unePortee ? 0 : 1;
    Redessine(doc);
    return true;
}

// A click on a group's shown name: the contextual choice edits the names,
// turns the name a quarter at a time, or drags it.
enum { kCouleurNomsTraines = 235 };

void ClicNomGroupe(SDoc *doc, Point pt, PorteeHdl portee, int16_t mesure, int16_t groupe)
{
    PartitionHdl partition = PartitionDe(doc);
    if (!partition || !GetGroupePortees(partition, groupe))
        return;
    ElementPageMep *systeme = nullptr;
    if (VueSystemes(doc)) {
        // In views with systems a staff is required to find which system was clicked, and thus
        // whether the long or the short name is meant.
        systeme = portee ? ChercheElementSystemePortee(doc, portee, mesure) : nullptr;
        if (!systeme)
            return;
    }
    const Boolean longNom = !systeme || systeme->premierSysteme;
    const int16_t choix = ChoixClicContextuelTexte(0);
    if (choix < 0)
        return;
    if (choix == 1) {
        DialogueNomsGroupe(doc, groupe);
        return;
    }
    // Choices 3 to 6 set a fixed angle whatever the current one is: 4 gives 90 and 6 gives -90.
    // Picking the same choice twice changes nothing more.
    if (choix >= 3 && choix <= 6) {
        static const int16_t kAngles[] = {0, 90, 180, -90};
        PrepareUndo(doc, kMasqueMiseEnPage, kTexteAnnulationGroupe);
        GroupePortees *g = GetGroupePortees(partition, groupe);
        (longNom ? g->rotationNomLong : g->rotationNomCourt) = kAngles[choix - 3];
        ReorganiseMiseEnPage(doc, 0, 0);
        Redessine(doc);
        return;
    }
    if (choix != 0)
        return;
    PrepareUndo(doc, kMasqueMiseEnPage, kTexteAnnulationGroupe);
    GroupePortees *g = GetGroupePortees(partition, groupe);
    // Both names take the drag colour, not just the one being moved, so both original colours are
    // kept and written back at the end. Undo is prepared before the colours change.
    const RGBColor couleurLong = g->styleNomLong.couleur, couleurCourt = g->styleNomCourt.couleur;
    CouleurEnregistree trainee;
    CvtIndexEnCouleur(kCouleurNomsTraines, &trainee);
    g->styleNomLong.couleur = trainee.rgb;
    g->styleNomCourt.couleur = trainee.rgb;
    // The starting position stays fixed and each step adds the full distance from the first click,
    // so rounding does not build up over a long drag.
    const int16_t x0 = longNom ? g->nomLongX : g->nomCourtX;
    const int16_t y0 = longNom ? g->nomLongY : g->nomCourtY;
    Point souris = pt;
    while (StillDown()) {
        AttendMouvementSouris(&souris);
        g = GetGroupePortees(partition, groupe);
        (longNom ? g->nomLongX : g->nomCourtX) = (int16_t)(x0 + EchelleResolutionInverse(souris.h - pt.h));
        (longNom ? g->nomLongY : g->nomCourtY) = (int16_t)(y0 + EchelleResolutionInverse(souris.v - pt.v));
        Redessine(doc);
        Rect boite;
        int16_t angle = 0;
        // The page guides follow the redraw and use a box measured again, since the name has just
        // moved.
        if (FenetreEnModePage(doc) && GetRectNomGroupe(doc, systeme, groupe, &boite, &angle))
            DessineGuidesObjetPage(doc, &boite, angle);
    }
    g = GetGroupePortees(partition, groupe);
    g->styleNomLong.couleur = couleurLong;
    g->styleNomCourt.couleur = couleurCourt;
    Redessine(doc);
}
