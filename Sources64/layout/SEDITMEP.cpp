// Layout editing in page view: handles, guides and labels, then the drags
// and the page item commands.
#include "SEDITMEP.h"
#include "SSELINST.h"
#include "ReglagesPartitionDialogue.h"
#include "BreEditionTexte.h"
#include "BreLignesTexte.h"

#include "Annulation.h"
#include "ArithmetiqueMesures.h"
#include "BREPOBJ.h"
#include "BreAlertes.h"
#include "BreClavierEtat.h"
#include "DialogueProprietesPortee.h"
#include "BreCurseurs.h"
#include "BreDocument.h"
#include "BreDocumentNatif.h"
#include "BreGroupesLies.h"
#include "BrePanes.h"
#include "BreSouris.h"
#include "BreStyles.h"
#include "BreParolesTexte.h"
#include "BreTablature.h"
#include "DialogueAffichagePortee.h"
#include "ColorManager.h"
#include "CompatAccessors.h"
#include "DialoguesNoms.h"
#include "LignesTexte.h"
#include "EditionLigneTexte2.h"
#include "ObjetsPage.h"
#include "ObjetsPageAffichage.h"
#include "Memory.h"
#include "MetriquesPortee.h"
#include "MiseAJourPartition.h"
#include "Portees.h"
#include "Preferences.h"
#include "QuickDrawText.h"
#include "SCONTENU.h"
#include "SDESSIN.h"
#include "SDESPAGE.h"
#include "SENTETES.h"
#include "SIMAGES.h"
#include "SMISEPAG.h"
#include "SRESOLUT.h"
#include "Shapes.h"
#include "SSELECT.h"
#include "ExtendedTE.h"
#include "ExtendedTEDraw.h"
#include "TablaturePortee.h"
#include "TableEvth.h"
#include "TablesMesures.h"
#include "TextState.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <utility>

namespace {

// Numbers handed as they are to the drawing, cursor and undo calls: the kIcone values go to
// DessineIcone32, the kAction values to PrepareUndo and the kCurseur values to SetCurseur. The
// kCouleur values go to ForeColor, except kCouleurTitreGlisse, which CvtIndexEnRGB turns into the
// RGB colour that a title or staff name takes while it is dragged. kProche is the default reach of
// a handle, and the kElement values are page item kinds that ClicElementPage tells apart.
enum {
    kProche = 5,
    kIconeMarge = 319,
    kIconeRetrait = 320,
    kIconeEntete = 321,
    kIconeBasDePage = 322,
    kIconeTitre = 323,
    kIconeHauteur = 85,
    kIconeBandeB = 96,
    kIconeBandeT = 127,
    kIconeBandeP = 124,
    kIconeBandeA = 125,
    kIconeBandeN = 126,
    kIconeFinMesure = 86,
    kIconePointsMesure = 87,
    kIconeRetraitsSysteme = 336,
    kCouleurMarges = 205,
    kCouleurRetrait = 137,
    kCouleurTitres = 69,
    kCouleurEntete = 341,
    kCouleurBasDePage = 409,
    kCouleurNoir = 33,
    kCouleurHorsSysteme = 247,
    kReserveBandeDefaut = 12,
    kActionPoigneePortee = 79,
    kActionNomPortee = 101,
    kActionMarges = 133,
    kActionEntete = 135,
    kActionTitre = 167,
    kCurseurVertical = 3,
    kCurseurTitre = 12,
    kCurseurHorizontal = 23,
    kCouleurTitreGlisse = 235,
    kElementDiagrammes = 9,
    kElementLigneTexte2 = 10,
    kGenrePorteeAudio = 10
};

// The rotation that pop-up items 3 to 6 give a title text or a staff name.
int16_t RotationDeChoix(int16_t choix)
{
    static const int16_t kRotations[] = {0, 90, 180, -90};
    // Item 3 maps to index 0 and item 6 to index 3, so 6 gives -90. The index is not checked, so a
    // caller must first know that the item lies in 3 to 6, through ChoixRotation or its own case
    // labels.
    return kRotations[choix - 3];
}
Boolean ChoixRotation(int16_t choix) { return choix >= 3 && choix <= 6; }

// Optional replacements for the real mouse and the real pop-up. While they are null, the wrappers
// below call the normal input functions. A drag loop must use BoutonEnfonce and AttendSouris
// together, or it would read the button from one source and the position from the other.
ProcSourisPage sSouris = nullptr;
ProcChoixClicPage sChoixClic = nullptr;

Boolean BoutonEnfonce()
{
    // One procedure serves both questions: called with null it answers whether the button is still
    // down, called with a point in AttendSouris it fills in the next mouse position and its answer
    // is dropped.
    if (sSouris)
        return sSouris(nullptr);
    return BoutonEncoreEnfonce();
}

void AttendSouris(Point *pt)
{
    if (sSouris)
        sSouris(pt);
    else
        AttendMouvementSouris(pt);
}

// For a text item, liste is passed on as the number of the menu list; for other items it is a mere
// flag, and any non-zero value counts as true. The callers treat a negative answer as nothing to
// do and a positive one as the chosen item, while 0 starts a drag in the handle and staff name
// code.
int16_t ChoixClic(Boolean texte, int16_t liste)
{
    if (sChoixClic)
        return sChoixClic(texte, liste);
    return texte ? ChoixClicContextuelTexte(liste) : ChoixClicContextuel(liste != 0);
}

// The limits are included: with the default reach, 95 to 105 all count as near 100. The arguments
// are 32 bits wide, so the difference of two 16-bit coordinates cannot overflow.
Boolean Proche(int32_t a, int32_t b, int32_t d = kProche) { return std::abs(a - b) <= d; }


PartitionHdl PartitionDe(SDoc *doc) { return doc ? doc->partitionCourante : nullptr; }

ReglagesPartition *ReglagesPrincipaux(SDoc *doc) { return GetReglagesPartitionDocument(doc, kReglagesPrincipal); }

// The result points into the block behind the handle, so it must be fetched again after any call
// that may lay the pages out anew. It is null when the element carries no staff entries.
PorteeSysteme *Entrees(ElementPageMep *e) { return e && e->portees ? (PorteeSysteme *)*e->portees : nullptr; }

// Bands a staff shows: its second spacing, its extra spacing and its lyrics
// block each have a band once they are set.
Boolean BandePMontree(PorteeHdl p) { return (*p)->metrique2 != 0; }
// These predicates decide both which band icons IconesPortee draws and which ones TestBandes can
// hit. If a condition changes here, both follow.
Boolean BandeAMontree(PorteeHdl p) { return (*p)->decalageHaut != 0; }
Boolean AvecElementsN(PorteeHdl p) { return (*p)->metrique3 != 0; }
// An upper member of a linked group: the group's last staff carries the bands.
Boolean MembreSuperieur(PorteeHdl p) { return (*p)->lienGroupe != 0; }

// The staff under (h, v) at the left of a system, with the system's first
// bar and whether it is the first staff of the first system of its page.
Boolean ChercheDebutPorteePoignee(SDoc *doc, Point pt, PorteeHdl *portee, int16_t *mesure, Boolean *debutPage)
{
    PartitionHdl partition = PartitionDe(doc);
    const int16_t nb = GetNbPages(partition);
    // The handle column is wider when the zoom icon preference is on. The width is counted from
    // the left edge of the page and feeds the limit computed below.
    const int32_t colonne = Prefs.IsIconeZoomPortee ? 24 : 12;
    for (int16_t p = 0; p < nb; p++) {
        PageMiseEnPage *page = GetPageMiseEnPage(partition, p);
        // The left edge of the paper belongs to the page and the right edge does not, so a point
        // on the shared edge of two adjoining pages falls on one of them.
        if (!page->montree || page->papierEcran.right <= pt.h || page->papierEcran.left > pt.h)
            continue;
        for (int16_t i = 0; i < GetNbElementsPage(page); i++) {
            ElementPageMep *e = GetElementPage(page, i);
            if (e->genre != kElementSysteme)
                continue;
            PorteeSysteme *s = Entrees(e);
            for (int16_t j = 0; j < GetNbEntreesPortee(e); j++) {
                // Entries that do not head a chain get no handles of their own; IconesPortee skips
                // the same ones. The lower staves of a linked group are reached later, from
                // TestePoigneePortee.
                if (!s[j].teteChaine)
                    continue;
                const Rect &r = s[j].rectEcran;
                // The handle column may reach past a system that starts
                // close to the page's edge.
                const int32_t bord = std::max<int32_t>(r.left, page->pageEcran.left + colonne);
                // There is no left limit apart from the paper's edge, so the whole strip left of
                // the system answers. The caller passes a point raised by 4: for an entry from 100
                // to 200, the real mouse may lie between 99 and 203. That lets the handle at the
                // bottom edge be picked from slightly below the staff.
                if (pt.v >= r.top - 5 && pt.v < r.bottom && pt.h <= bord + 4) {
                    *portee = GetPortee(partition, s[j].portee);
                    *mesure = e->premiereMesure;
                    *debutPage = e->premierSurPage && j == 0;
                    // The first entry that matches ends the search. The outputs are written before
                    // the staff is checked, so they mean something only when the answer is true.
                    return *portee != nullptr;
                }
            }
        }
    }
    return false;
}

// The staff's handle column: its right edge x and y0, 4 above the top of
// the staff's entry.
Boolean ColonnePoignees(SDoc *doc, PorteeHdl portee, int16_t mesure, int32_t *x, int32_t *y0)
{
    // An empty margin rectangle means that there is no column to show or to hit; x and y0 are then
    // left untouched and the caller must not use them.
    Rect r;
    GetRectMargePortee(doc, portee, mesure, &r);
    if (EmptyRect(&r))
        return false;
    *x = r.right;
    *y0 = r.top - 4;
    return true;
}

// Answers the code of the band or edge handle under the point, or 0. The entry's values are in
// layout units measured from y0 and EchelleResolution brings them to screen pixels, as
// IconesPortee does when it places the icons.
int32_t TestBandes(PartitionHdl partition, const PorteeSysteme &s, Point pt, int32_t x, int32_t y0, Boolean debutPage)
{
    PorteeHdl portee = GetPortee(partition, s.portee);
    if (!portee || std::abs(pt.h - x) > 4)
        return 0;
    // Each band answers within 8 pixels of its height, so neighbouring bands can overlap and the
    // order of the tests decides. With the first band at 150 and the staff's bottom at 155, a
    // click at 152 takes the band, because the bottom edge is tried last.
    auto bande = [&](int32_t valeur) { return Proche(pt.v, y0 + EchelleResolution(valeur), 8); };
    if (bande(s.ligneBase))
        return kPoigneeBandeB;
    if (!MembreSuperieur(portee)) {
        if (GetTablaturePortee(portee) && bande(s.tablature))
            return kPoigneeBandeT;
        if (BandePMontree(portee) && bande(s.valeurP))
            return kPoigneeBandeP;
        if (BandeAMontree(portee) && bande(s.dessus))
            return kPoigneeBandeA;
    }
    if (AvecElementsN(portee) && bande(s.valeurN))
        return kPoigneeBandeN;
    // The top edge moves the system as a whole, so it is offered at the first staff of the first
    // system on a page, as reported by ChercheDebutPorteePoignee.
    if (debutPage && Proche(pt.v, s.rectEcran.top, 8))
        return kPoigneeDecalageSysteme;
    if (Proche(pt.v, s.rectEcran.bottom, 8))
        return kPoigneeHauteur;
    return 0;
}

// Turns the stored page and element numbers back into a pointer. A new layout may replace the
// elements, so a drag keeps the numbers and asks again here rather than holding on to the pointer.
ElementPageMep *ElementTrouve(PartitionHdl partition, const ResultatObjetPage *t)
{
    return GetElementPage(GetPageMiseEnPage(partition, (int16_t)t->page), (int16_t)t->element);
}

// Looks for the handle halfway down the right edge of a system. TestePoigneePortee calls it just
// when the score is justified, since otherwise the right edge has no handle.
int32_t TesteBordDroit(SDoc *doc, Point pt, ResultatObjetPage *trouve, uint32_t *temps)
{
    PartitionHdl partition = PartitionDe(doc);
    const ReglagesPartition *r = ReglagesPrincipaux(doc);
    ElementPageMep copie;
    Point p = pt;
    // The search point is moved 4 to the left, so that a mouse slightly outside the right edge
    // still finds the system. With the edge at 500 and a reach of 7, the horizontal test takes
    // mouse positions from 497 to 511.
    p.h = (int16_t)(pt.h - 4);
    if (!ChercheElementPageDecale(doc, p, 0, 0, kElementSysteme, &copie))
        return 0;
    // The last system ends where its bars end unless the settings justify it too, so it has no
    // right handle in the normal case. DessinePoigneesPage uses the same condition for the icon.
    if (copie.dernierSysteme && !(r && r->justifieDernier))
        return 0;
    *temps = GetDebutMesure(partition, copie.premiereMesure);
    if (!Proche(p.h, copie.rectEcran.right, 7) || !Proche(pt.v, (copie.rectEcran.top + copie.rectEcran.bottom) / 2, 7))
        return 0;
    // The element found above is a copy; this call fills the caller's result with the page,
    // element and staff entry that the drag will need. It runs after the distance tests, so a miss
    // leaves trouve as it was.
    ChercheSystemeDePosition(doc, nullptr, *temps, true, false, trouve);
    return kPoigneeRetraitDroit;
}

} // namespace

// Passing null brings back the real mouse, and likewise the real pop-up in SetChoixClicPage. The
// procedure is kept in a file-wide variable, so it serves every document until it is replaced.
void SetSourisPage(ProcSourisPage proc) { sSouris = proc; }

void SetChoixClicPage(ProcChoixClicPage proc) { sChoixClic = proc; }

// ---------------------------------------------------------------------------
// Handles

int32_t TestePoigneePortee(SDoc *doc, Point pt, ResultatObjetPage *trouve, uint32_t *temps)
{
    PartitionHdl partition = PartitionDe(doc);
    if (!partition || !trouve)
        return 0;
    uint32_t t0 = 0;
    // temps is optional. Pointing it at a local variable lets the rest of the function write
    // through it without testing it each time.
    if (!temps)
        temps = &t0;
    const ReglagesPartition *reglages = ReglagesPrincipaux(doc);
    const Boolean justifie = reglages && reglages->justifie;
    PorteeHdl portee = nullptr;
    int16_t mesure = 0;
    Boolean debutPage = false;
    Point haut = pt;
    // The staff search uses a point 4 higher than the mouse, while the band tests below use the
    // mouse itself. Bands are placed from y0, which also lies 4 above the entry, and the offset
    // lets the bottom handle be caught just below the staff.
    haut.v = (int16_t)(pt.v - 4);
    // Outside the left strip there can be no staff handle, so the right edge is the one candidate
    // left.
    if (!ChercheDebutPorteePoignee(doc, haut, &portee, &mesure, &debutPage))
        return justifie ? TesteBordDroit(doc, pt, trouve, temps) : 0;
    *temps = GetDebutMesure(partition, mesure);
    if (!ChercheSystemeDePosition(doc, portee, *temps, true, false, trouve))
        return 0;
    int32_t x = 0, y0 = 0;
    if (ColonnePoignees(doc, portee, mesure, &x, &y0)) {
        ElementPageMep *e = ElementTrouve(partition, trouve);
        PorteeSysteme s = trouve->portee;
        // The icons of a linked group stand in a single column, but the search above finds its
        // first staff. Each turn tests one staff, then jumps to the last staff of the link and
        // tests that one. The count of 64 bounds the loop should the links not lead to an end.
        for (int garde = 0; e && garde < 64; garde++) {
            const int32_t code = TestBandes(partition, s, pt, x, y0, debutPage);
            if (code)
                return code;
            PorteeHdl p = GetPortee(partition, s.portee);
            PorteeHdl derniere = p;
            // Follows the links while the current staff says that it belongs with the next one. A
            // staff without a link gives itself back, which ends the loop below.
            while (derniere && (*derniere)->lienGroupe && GetPorteeSuivante(derniere))
                derniere = GetPorteeSuivante(derniere);
            if (!derniere || derniere == p)
                break;
            PorteeSysteme *suivante =
                ChercheEntreePortee(partition, (int16_t)trouve->page, (int16_t)trouve->element, (*derniere)->index);
            if (!suivante)
                break;
            s = *suivante;
            // The result must name the staff whose band was hit, because TraquePoigneePortee takes
            // the staff to change from trouve->portee. x is kept for the whole group, but y0 has
            // to follow the new entry or its bands would be sought at the wrong height.
            trouve->portee = s;
            y0 = s.rectEcran.top - 4;
        }
    }
    ElementPageMep *e = ElementTrouve(partition, trouve);
    // Reached after all bands have failed, so a band that happens to lie at the middle of the
    // system wins over the indent handle.
    if (e && Proche(pt.h, e->rectEcran.left, 7) && Proche(pt.v, (e->rectEcran.top + e->rectEcran.bottom) / 2, 7))
        return kPoigneeRetraitGauche;
    return justifie ? TesteBordDroit(doc, pt, trouve, temps) : 0;
}

// Answers the code of the page handle or page text under the point, or 0. Margins are tried first,
// then the items in the order of the page's list, so the first match wins where frames overlap.
// trouve and rect may both be null; rect is filled in for the title texts alone.
int32_t TestePoigneePage(SDoc *doc, Point pt, ResultatObjetPage *trouve, Rect *rect)
{
    PartitionHdl partition = PartitionDe(doc);
    ResultatObjetPage local;
    if (!trouve)
        trouve = &local;
    if (!partition || GetNbPages(partition) <= 0 || !ObjetSousSouris(doc, pt, trouve, 0))
        return 0;
    PageMiseEnPage *page = GetPageMiseEnPage(partition, (int16_t)trouve->page);
    if (!page || !page->montree)
        return 0;
    const Rect P = page->papierEcran, C = page->contenuEcran;
    const int16_t h = pt.h, v = pt.v;
    // Margin handles sit where a guide meets the edge of the paper, not along the whole guide.
    // With the top margin at 140 and the paper's left edge at 60, the handle covers 135 to 145
    // down and 55 to 65 across.
    if (Proche(v, C.top) && (Proche(h, P.left) || Proche(h, P.right)))
        return kPoigneeMargeHaut;
    if (Proche(v, C.bottom) && (Proche(h, P.left) || Proche(h, P.right)))
        return kPoigneeMargeBas;
    if (Proche(h, C.left) && (Proche(v, P.top) || Proche(v, P.bottom)))
        return kPoigneeMargeGauche;
    if (Proche(h, C.right) && (Proche(v, P.top) || Proche(v, P.bottom)))
        return kPoigneeMargeDroite;
    Boolean premierSystemeVu = false;
    // trouve->page counts from 0, while PageContientPremierSysteme takes a page number that counts
    // from 1.
    const Boolean pagePremier = PageContientPremierSysteme(doc, (int16_t)(trouve->page + 1));
    for (int16_t i = 0; i < GetNbElementsPage(page); i++) {
        ElementPageMep *e = GetElementPage(page, i);
        const Rect R = e->rectEcran;
        switch (e->genre) {
        case kElementSysteme:
            // The first-system indent handle belongs to the first system in the page's list. The
            // flag is set whether or not the handle was hit, so later systems on the page are
            // passed over.
            if (!premierSystemeVu && pagePremier && Proche(h, R.left) && Proche(v, P.top))
                return kPoigneeRetraitPremier;
            premierSystemeVu = true;
            break;
        case kElementTitre:
        case kElementCompositeur:
        case kElementRemarques:
            // The test uses the turned shape of the text, not its upright rectangle, so that a
            // title set at 90 degrees is caught where it is seen.
            if (PtDansFormeRect(pt, &R, e->rotation)) {
                if (rect)
                    *rect = R;
                // The test has a visible side effect: it puts the focus frame round the text. Code
                // that merely asks what lies under the mouse, such as PoigneePageSousSouris,
                // triggers it too.
                SetCadreFocus(doc, &R, e->rotation);
                trouve->element = (uint16_t)i;
                // The three title kinds and the three title codes must stay consecutive and in the
                // same order. GlissePoigneePage and ClicPoigneesModePage reverse this sum to find
                // the text, and CommandeTitre uses the same offset as an index into the titres
                // array.
                return kPoigneeTitre1 + (int32_t)e->genre - kElementTitre;
            }
            break;
        case kElementEntete:
            // The edge handles are tried before the frame's inside. They may lie within the frame
            // when it touches the paper's edge, and testing the inside first would then make them
            // unreachable.
            if (Proche(h, R.right) && Proche(v, P.top))
                return kPoigneeEnteteDroite;
            if (Proche(h, R.left) && Proche(v, P.top))
                return kPoigneeEnteteGauche;
            if (Proche(h, P.right) && Proche(v, R.top))
                return kPoigneeEnteteHaut;
            if (_PtInRect(pt, &R))
                return kPoigneeEntete;
            break;
        case kElementBasDePage:
            if (Proche(h, R.right) && Proche(v, P.bottom))
                return kPoigneeBasDePageDroite;
            if (Proche(h, R.left) && Proche(v, P.bottom))
                return kPoigneeBasDePageGauche;
            if (Proche(h, P.right) && Proche(v, R.bottom))
                return kPoigneeBasDePageBas;
            if (_PtInRect(pt, &R))
                return kPoigneeBasDePage;
            break;
        default:
            break;
        }
    }
    return 0;
}

Boolean PoigneePorteeSousSouris(SDoc *doc, Point pt, int32_t *code)
{
    PartitionHdl partition = PartitionDe(doc);
    // Staff handles exist in page view with the display option on. In any other case code is left
    // as it was, so the caller should look at the answer first.
    if (!partition || !EstModePage(partition) || !doc->optionAffichage)
        return false;
    ResultatObjetPage trouve;
    const int32_t c = TestePoigneePortee(doc, pt, &trouve, nullptr);
    if (code)
        *code = c;
    return c != 0;
}

Boolean PoigneePageSousSouris(SDoc *doc, Point pt, int16_t *rotation)
{
    ResultatObjetPage trouve;
    const int32_t c = TestePoigneePage(doc, pt, &trouve, nullptr);
    // The rotation flag is set when the mouse is over one of the title texts with the Option key
    // held down; it is cleared for every other handle and for a miss.
    if (rotation)
        *rotation = (c >= kPoigneeTitre1 && c <= kPoigneeTitre3 && IsOptionKeyDownUnicode()) ? 1 : 0;
    return c != 0;
}

// ---------------------------------------------------------------------------
// Labels and the measurement tag

void FormateNumeroMesure(int16_t index, int32_t affiche, char *texte, size_t taille)
{
    // The bar's own position is shown in brackets when it differs from the number it displays. For
    // index 4, a displayed 5 gives "5", a displayed 0 gives "(5)" and a displayed 3 gives "3 (5)".
    if (affiche == index + 1)
        snprintf(texte, taille, "%d", (int)affiche);
    else if (affiche < 1)
        snprintf(texte, taille, "(%d)", index + 1);
    else
        snprintf(texte, taille, "%d (%d)", (int)affiche, index + 1);
}

// Lengths are in hundredths of a centimetre, the unit of the margin fields. In centimetres 250
// reads "2.50 cm"; in inches 254 reads 1.00. The preference changes the text alone, not the stored
// value.
void FormateCoteLongueur(float longueur, char *texte, size_t taille)
{
    if (Prefs.IsCm)
        snprintf(texte, taille, "%.2f cm", longueur * 0.01);
    else
        snprintf(texte, taille, "%.2f \"", longueur * 0.003937007874015748);
}

void DessineCoteLongueur(int16_t x, int16_t y, Rect *rect, float longueur)
{
    char texte[64];
    FormateCoteLongueur(longueur, texte, sizeof texte);
    // Font, size and style must be set before TextWidth below, because the box is made as wide as
    // the text in the current font, plus 4.
    TextFont(GetPoliceStandard(0));
    TextSize(9);
    TextFace(0);
    const int16_t n = (int16_t)strlen(texte);
    Rect r;
    _SetRect(&r, x, y, (int16_t)(x + TextWidth(texte, 0, n) + 4), (int16_t)(y + 12));
    const RGBColor fond = {0xFFFF, 0xF96D, 0xC7AC};
    RGBBackColor(&fond);
    EraseRect(&r);
    // The box is erased above with the tag's colour: the text goes over it.
    TeloTextBoxEx(texte, n, nullptr, &r, false, false, 0, kExtendedTEModeRoman);
    // Puts the background colour back; without it, whatever is erased next would take the tag's
    // colour.
    BackColor(30);
    if (rect)
        *rect = r;
}

// Places a bar's number label on the screen and, on request, the strip that holds the labels of
// the whole system. On failure label is emptied and bande keeps its old contents. raccourci asks
// for the shorter box in which the number is drawn; the full box serves to place the bar handles.
Boolean GetRectNumeroMesure(SDoc *doc, int16_t mesure, Rect *label, Rect *bande, Boolean raccourci)
{
    PartitionHdl partition = PartitionDe(doc);
    if (label)
        _SetRect(label, 0, 0, 0, 0);
    if (!partition || mesure < 0 || mesure >= (*partition)->nbMesures)
        return false;
    ResultatObjetPage trouve;
    // The bar is found through its start time, which leads to the page and the system that show
    // it. A bar without an element, or on a page that is not shown, has no label.
    if (!ChercheSystemeDePosition(doc, nullptr, GetDebutMesure(partition, mesure), true, false, &trouve) ||
        trouve.element == kAucunElementPage)
        return false;
    PageMiseEnPage *p = GetPageMiseEnPage(partition, (int16_t)trouve.page);
    if (!p || !p->montree)
        return false;
    const ElementPageMep *e = GetElementPage(p, (int16_t)trouve.element);
    const int32_t x0 = GetPositionMesure(partition, e->premiereMesure);
    const int32_t x = GetPositionMesure(partition, mesure);
    // The width runs to the start of the next bar. For the last bar that means asking for the
    // position at index nbMesures, one past the end of the bars.
    const int32_t w = GetPositionMesure(partition, mesure + 1) - x;
    Rect r;
    // Bar positions run on through the score, so the system's first bar is subtracted. With the
    // system at 100, its first bar at 800 and this bar at 950, the label starts at 250; a width of
    // 120 puts its right edge at 370.
    r.left = (int16_t)(e->rectEcran.left + x - x0);
    r.right = (int16_t)(r.left + w);
    const ReglagesPartition *reglages = ReglagesPrincipaux(doc);
    // With the number strip switched on, the labels sit inside the top of the system and their
    // height follows the zoom. Otherwise they take a fixed 16 pixels above the system.
    if (reglages && reglages->bandeNumeros) {
        r.top = e->rectEcran.top;
        r.bottom = (int16_t)(r.top + EchelleResolution(20) - (raccourci ? EchelleResolution(4) : 0));
    } else {
        r.top = (int16_t)(e->rectEcran.top - 16);
        // The shorter label leaves 4 pixels free at the bottom while the display option is on.
        // DessinePoigneesPage draws the bar handles from 4 above the bottom of the full box, so
        // they land in that gap and not over the number.
        r.bottom = (int16_t)(e->rectEcran.top - (raccourci && doc->optionAffichage ? 4 : 0));
    }
    if (label)
        *label = r;
    if (bande) {
        bande->top = r.top;
        bande->bottom = r.bottom;
        bande->left = e->rectEcran.left;
        bande->right = e->rectEcran.right;
    }
    return true;
}

// Draws one label for each visible bar of the system, with the icons for the bar's options. A run
// of hidden bars shares the label of the bar in front of it, so the loop may step over several
// bars at once.
void DessineNumerosMesuresSysteme(PartitionHdl partition, const ElementPageMep *systeme)
{
    SDoc *doc = partition ? DocumentPane((*partition)->document) : nullptr;
    Handle table = partition ? GetTabEltMesureVue(partition) : nullptr;
    if (!doc || !systeme || !table)
        return;
    const int32_t nb = (int32_t)(GetTailleHandle(table) / sizeof(EltMesure));
    const int32_t T = 0; // no transparency preference yet
    const RGBColor texte = T ? RGBColor{0x6000, 0x6000, 0x6000} : RGBColor{0, 0, 0};
    const RGBColor fond = {0xF000, 0xF000, 0xF000}, cadre = {0xA000, 0xA000, 0xA000};
    const RGBColor eclaircit = {(uint16_t)~T, (uint16_t)~T, (uint16_t)~T};
    const int16_t marquee = -1; // the score marks no bar yet
    for (int32_t i = systeme->premiereMesure; i < systeme->finMesure && i < nb; i++) {
        Rect r;
        if (!GetRectNumeroMesure(doc, (int16_t)i, &r, nullptr, true) || EmptyRect(&r))
            continue;
        const EltMesure *t = (const EltMesure *)*table;
        int32_t derniere = i;
        // Gathers the hidden bars that follow, without leaving the system or the table. If bars 5
        // and 6 are hidden behind bar 4, one box covers all three and shows the number of bar 4,
        // and the loop goes on with bar 7.
        while (derniere + 1 < systeme->finMesure && derniere + 1 < nb && t[derniere + 1].horsLayout == kMesureCachee)
            derniere++;
        if (derniere > i) {
            Rect fin;
            // The box is stretched to the right edge of the last hidden bar. If that bar has no
            // rectangle, the label keeps the width of the first one.
            if (GetRectNumeroMesure(doc, (int16_t)derniere, &fin, nullptr, true))
                r.right = fin.right;
        }
        RGBBackColor(&fond);
        EclaircitRect(&r, &eclaircit);
        char s[32];
        FormateNumeroMesure((int16_t)i, t[i].numeroAffiche, s, sizeof s);
        RGBForeColor(&texte);
        TextFont(GetPoliceStandard(0));
        TextSize(9);
        TextFace(0);
        DessineTexteRect(s, (int32_t)strlen(s), &r, 1, 0);
        RGBForeColor(&cadre);
        _FrameRect(&r);
        ForeColor(kCouleurNoir);
        // The number comes from the first bar of the run but the icons from its last. For a bar
        // with nothing hidden behind it, the two are the same.
        const EltMesure &m = t[derniere];
        int16_t gauche = r.left;
        if (m.dernierOctet) {
            DessineIcone32Estompee(844, (int16_t)(r.left + 3), (int16_t)(r.top + 2), T != 0);
            // Makes room for the icon just drawn, so that the other icons placed from the left do
            // not cover it.
            gauche = (int16_t)(gauche + 15);
        }
        if (marquee >= 0 && (i == marquee || derniere == marquee))
            DessineIcone32Estompee(97, gauche, r.top, T != 0);
        if (m.optionsBarre[0])
            DessineIcone32Estompee(95, (int16_t)(r.right - EchelleResolution(16)), r.top, T != 0);
        // This option is read from the preceding table entry, and its icon straddles the left edge
        // of the label. The test on derniere keeps the first bar of the score from reading index
        // -1.
        if (derniere > 0 && t[derniere - 1].optionsBarre[1])
            DessineIcone32Estompee(391, (int16_t)(gauche - 8), r.top, T != 0);
        if (m.optionsBarre[2])
            DessineIcone32Estompee(387, (int16_t)(r.right - EchelleResolution(16)), r.top, T != 0);
        if (m.optionsBarre[3])
            DessineIcone32Estompee(83, (int16_t)(r.right - EchelleResolution(22)), r.top, T != 0);
        // Resumes after the hidden bars already covered. Without it each of them would go through
        // the loop again and draw a label over this one.
        i = derniere;
    }
    Rect premier;
    if (GetRectNumeroMesure(doc, systeme->premiereMesure, &premier, nullptr, true))
        DessineIcone32(121, (int16_t)(systeme->rectEcran.left - 12), premier.top);
    BackColor(30);
}

namespace {

// Draws one gray-patterned guide. The pen and the colour are shared drawing state: PenNormal ends
// the pattern and black is set again, so callers that want several coloured lines pass the colour
// each time.
void Ligne(int32_t couleur, int32_t h0, int32_t v0, int32_t h1, int32_t v1)
{
    ForeColor(couleur);
    CarboniseSetPatGray();
    _MoveTo((int16_t)h0, (int16_t)v0);
    _LineTo((int16_t)h1, (int16_t)v1);
    PenNormal();
    ForeColor(kCouleurNoir);
}

void IconesPortee(SDoc *doc, const ElementPageMep *e)
{
    PartitionHdl partition = PartitionDe(doc);
    PorteeSysteme *s = Entrees(const_cast<ElementPageMep *>(e));
    for (int16_t j = 0; j < GetNbEntreesPortee(e); j++) {
        // The same entries are skipped as in ChercheDebutPorteePoignee, so that no icon appears
        // where a click could not find it.
        if (!s[j].teteChaine)
            continue;
        PorteeHdl portee = GetPortee(partition, s[j].portee);
        int32_t x = 0, y0 = 0;
        if (!portee || !ColonnePoignees(doc, portee, e->premiereMesure, &x, &y0))
            continue;
        const int16_t hx = (int16_t)x;
        // The first entry of the page's first system gets an extra icon at its top edge: the one
        // that moves the system, tested in TestBandes through debutPage.
        if (e->premierSurPage && j == 0)
            DessineIcone32(kIconeHauteur, hx, (int16_t)(s[j].rectEcran.top - 4));
        DessineIcone32(kIconeBandeB, hx, (int16_t)(y0 + EchelleResolution(s[j].ligneBase)));
        if (GetTablaturePortee(portee))
            DessineIcone32(kIconeBandeT, hx, (int16_t)(y0 + EchelleResolution(s[j].tablature)));
        // The icon is lifted by 4 to centre it about the bottom edge, which is the line that
        // TestBandes measures from.
        DessineIcone32(kIconeHauteur, hx, (int16_t)(s[j].rectEcran.bottom - 4));
        if (AvecElementsN(portee))
            DessineIcone32(kIconeBandeN, hx, (int16_t)(y0 + EchelleResolution(s[j].valeurN)));
        if (!MembreSuperieur(portee)) {
            if (BandePMontree(portee))
                DessineIcone32(kIconeBandeP, hx, (int16_t)(y0 + EchelleResolution(s[j].valeurP)));
            if (BandeAMontree(portee))
                DessineIcone32(kIconeBandeA, hx, (int16_t)(y0 + EchelleResolution(s[j].dessus)));
        }
    }
}

} // namespace

// Draws the guides and handles of one page. The page number counts from 1, while the layout's
// pages count from 0. A page that does not exist or is not shown draws nothing, and the answer is
// 1 in either case.
int16_t DessinePoigneesPage(SDoc *doc, int16_t numero)
{
    PartitionHdl partition = PartitionDe(doc);
    PageMiseEnPage *page = GetPageMiseEnPage(partition, (int16_t)(numero - 1));
    if (!page || !page->montree)
        return 1;
    // Drawing the labels reads the bar tables: no update may run under them.
    const uint16_t enAttente = (*partition)->miseAJourEnAttente;
    (*partition)->miseAJourEnAttente = 0;
    const Rect P = page->papierEcran, C = page->contenuEcran;
    // Margins.
    Ligne(kCouleurMarges, P.left, C.top, P.right, C.top);
    // The margin icons mark the two ends of each guide, which are the spots that TestePoigneePage
    // accepts. If an icon moves here, the matching test there must move with it.
    DessineIcone32(kIconeMarge, P.left, (int16_t)(C.top - 3));
    DessineIcone32(kIconeMarge, (int16_t)(P.right - 6), (int16_t)(C.top - 3));
    Ligne(kCouleurMarges, P.left, C.bottom, P.right, C.bottom);
    DessineIcone32(kIconeMarge, P.left, (int16_t)(C.bottom - 3));
    DessineIcone32(kIconeMarge, (int16_t)(P.right - 6), (int16_t)(C.bottom - 3));
    for (int16_t x : {C.left, C.right}) {
        Ligne(kCouleurMarges, x, P.top, x, P.bottom);
        DessineIcone32(kIconeMarge, (int16_t)(x - 3), (int16_t)(P.bottom - 7));
        DessineIcone32(kIconeMarge, (int16_t)(x - 3), P.top);
    }
    const ReglagesPartition *reglages = ReglagesPrincipaux(doc);
    const Boolean pagePremier = PageContientPremierSysteme(doc, numero);
    Boolean premierVu = false;
    for (int16_t i = 0; i < GetNbElementsPage(page); i++) {
        ElementPageMep *e = GetElementPage(page, i);
        const Rect R = e->rectEcran;
        switch (e->genre) {
        case kElementSysteme:
            // The indent guide is drawn for the first system in the list, and then just on the
            // page that holds the first system of the score, as in TestePoigneePage.
            if (!premierVu && pagePremier) {
                Ligne(kCouleurRetrait, R.left, P.top, R.left, R.bottom);
                DessineIcone32(kIconeRetrait, (int16_t)(R.left - 3), P.top);
            }
            premierVu = true;
            break;
        case kElementTitre:
        case kElementCompositeur:
        case kElementRemarques:
            ForeColor(kCouleurTitres);
            CarboniseSetPatGray();
            _FrameRect(&R);
            PenNormal();
            ForeColor(kCouleurNoir);
            DessineIcone32(kIconeTitre, R.left, R.top);
            break;
        case kElementEntete:
            ForeColor(kCouleurEntete);
            _FrameRect(&R);
            for (int16_t x : {R.right, R.left}) {
                Ligne(kCouleurEntete, x, P.top, x, R.top);
                DessineIcone32(kIconeEntete, (int16_t)(x - 3), P.top);
            }
            Ligne(kCouleurEntete, R.right, R.top, P.right, R.top);
            DessineIcone32(kIconeEntete, (int16_t)(P.right - 6), (int16_t)(R.top - 3));
            break;
        case kElementBasDePage:
            ForeColor(kCouleurBasDePage);
            _FrameRect(&R);
            for (int16_t x : {R.right, R.left}) {
                Ligne(kCouleurBasDePage, x, P.bottom - 6, x, R.bottom);
                DessineIcone32(kIconeBasDePage, (int16_t)(x - 3), (int16_t)(P.bottom - 6));
            }
            Ligne(kCouleurBasDePage, R.right, R.bottom, P.right, R.bottom);
            DessineIcone32(kIconeBasDePage, (int16_t)(P.right - 6), (int16_t)(R.bottom - 3));
            break;
        default:
            break;
        }
        ForeColor(kCouleurNoir);
    }
    // A second pass over the same elements, so that the staff icons and bar handles lie on top of
    // the frames and guides of all page items, whatever their order in the list.
    for (int16_t i = 0; i < GetNbElementsPage(page); i++) {
        ElementPageMep *e = GetElementPage(page, i);
        if (e->genre != kElementSysteme)
            continue;
        IconesPortee(doc, e);
        // When the number strip is on, the labels lie inside the system and are not drawn from
        // here.
        if (!(reglages && reglages->bandeNumeros) && doc->optionAffichage)
            DessineNumerosMesuresSysteme(partition, e);
        // True when the system's right edge is set by the margin and not by its bars. The last
        // system counts as justified if the settings ask for that as well.
        const Boolean justifieDroite =
            reglages && reglages->justifie && (!e->dernierSysteme || reglages->justifieDernier);
        for (int16_t m = e->premiereMesure; m < e->finMesure; m++) {
            Rect r;
            if (!GetRectNumeroMesure(doc, m, &r, nullptr, false))
                continue;
            const int16_t y = (int16_t)(r.bottom - 4);
            // In a justified system the last bar ends at the margin, so it gets no handle for its
            // right edge; the indent handle further down stands for that edge.
            if (!(justifieDroite && m == e->finMesure - 1))
                DessineIcone32(kIconeFinMesure, (int16_t)(r.right - 4), y);
            DessineIcone32(kIconePointsMesure, (int16_t)(r.right - 6 - GetChampLayoutMesure(partition, m)), y);
            DessineIcone32(kIconePointsMesure, (int16_t)(r.left + GetDebutNotesMesure(partition, m) - 4), y);
        }
        const Rect R = e->rectEcran;
        const int16_t milieu = (int16_t)((R.top + R.bottom) / 2);
        Ligne(kCouleurMarges, R.left - 2, R.top, R.left - 2, R.bottom);
        DessineIcone32(kIconeRetraitsSysteme, (int16_t)(R.left - 4), (int16_t)(milieu - 4));
        if (justifieDroite) {
            Ligne(kCouleurMarges, R.right + 1, R.top, R.right + 1, R.bottom);
            DessineIcone32(kIconeRetraitsSysteme, (int16_t)(R.right - 4), (int16_t)(milieu - 4));
        }
    }
    (*partition)->miseAJourEnAttente = enAttente;
    return 1;
}

// ---------------------------------------------------------------------------
// Drags

namespace {

// Lays the document out again and places its pages, so that what is shown
// follows the values written so far.
void RemetEnPage(SDoc *doc)
{
    // The old layout is dropped first, and the pages are placed on the canvas and in the window
    // after the pages have been counted. The count itself is not used, but the call belongs
    // between the two steps. Element pointers taken before this function must be looked up again
    // afterwards.
    InvalideMiseEnPageDocument(doc);
    GetNbPages(PartitionDe(doc));
    PlacePagesCanevas(doc);
    PlacePagesFenetre(doc, false);
}

// Redraws every pane of the document's window. The document-wide redraw
// also resets the display mode, which would leave page view under the drag.
void RedessinePanes(SDoc *doc)
{
    for (SDoc *pane = GetMasterPane(doc); pane; pane = pane->paneSuivante) {
        MarqueModifieEtRedessine(pane);
        RedessineFenetre(pane, 15);
    }
}

// Cuts towards zero and limits the result to what 16 bits hold: -3.7 gives -3 and 40000 gives
// 32767. Without the limits, converting a float out of range would be undefined.
int16_t Tronque16(float v)
{
    const float t = std::trunc(v);
    return (int16_t)(t > 32767.0f ? 32767.0f : t < -32768.0f ? -32768.0f : t);
}

// Opposite lengths measured from the two edges a0 and b0 keep 100 between
// them; the second gives way first, then the first, never below 0.
void GardeEcart(int16_t *a, int16_t *b, float a0, float b0)
{
    if (*a < 0)
        *a = 0;
    if (*b < 0)
        *b = 0;
    const float x1 = a0 + (float)*a, x2 = b0 - (float)*b;
    // With edges at 0 and 2100, lengths of 1500 and 800 overlap, so the second becomes 2100 - 1500
    // - 100 = 500 and the first is kept.
    if (x1 + 100.0f > x2) {
        *b = Tronque16(b0 - x1 - 100.0f);
        if (*b < 0) {
            // The second length had to go below 0, so the first takes up the shortfall. With edges
            // at 0 and 2100 and a first length of 2050, the second comes to -50; the first is cut
            // to 2000 and the second set to 0. On a page narrower than 100, both end at 0.
            const int32_t v = *a + *b;
            *a = (int16_t)(v < 0 ? 0 : v);
            *b = 0;
        }
    }
}

Boolean EstTitre(int32_t code) { return code >= kPoigneeTitre1 && code <= kPoigneeTitre3; }

// Tells which handles belong to the guides and can be used just while these are displayed. It
// relies on the order in which the codes are declared, so a code inserted inside one of the two
// ranges is taken in as well.
Boolean CodeAffichage(int32_t code)
{
    return (code >= kPoigneeMargeHaut && code <= kPoigneeRetraitPremier) ||
           (code >= kPoigneeEnteteGauche && code <= kPoigneeBasDePageBas);
}

// Writes the field of a page handle from the mouse point in page
// coordinates; answers the value to show in the tag.
float EcritPoigneePage(SDoc *doc, ReglagesPartition *r, int32_t code, int16_t indexPage, Point p, int16_t W,
                       int16_t H, float k, Point debut, const int16_t depart[2])
{
    // Turns a distance in page pixels into hundredths of a centimetre, k being centimetres per
    // pixel. At 72 pixels per inch k is about 0.0353, so 72 pixels give about 254.
    auto u = [k](int32_t d) { return ((float)d * 100.0f) * k; };
    auto t = [&](int32_t d) { return Tronque16(u(d)); };
    // With mirrored margins, every second page swaps its left and right sides. indexPage counts
    // from 0, so the swap starts with the second page: dragging its left margin writes marges[2].
    // The header and footer margins are swapped in the same way.
    const Boolean inverse = r->miroir && (indexPage & 1);
    int16_t *gauche = &r->marges[0], *droite = &r->marges[2];
    if (inverse)
        std::swap(gauche, droite);
    int16_t *entG = &r->entete.margeGauche, *entD = &r->entete.margeDroite;
    int16_t *basG = &r->basDePage.margeGauche, *basD = &r->basDePage.margeDroite;
    if (inverse) {
        std::swap(entG, entD);
        std::swap(basG, basD);
    }
    switch (code) {
    case kPoigneeMargeHaut: return r->marges[1] = t(p.v);
    case kPoigneeMargeBas: return r->marges[3] = t(H - p.v);
    case kPoigneeMargeDroite: return *droite = t(W - p.h);
    case kPoigneeMargeGauche: return *gauche = t(p.h);
    // The indent is stored relative to the left margin, not to the edge of the paper, and is
    // negative when the system starts left of that margin.
    case kPoigneeRetraitPremier: return r->retraitPremier = Tronque16(u(p.h) - (float)r->marges[0]);
    case kPoigneeEnteteGauche: return *entG = t(p.h);
    case kPoigneeEnteteDroite: return *entD = t(W - p.h);
    case kPoigneeEnteteHaut: return r->entete.margeVerticale = t(p.v);
    case kPoigneeBasDePageDroite: return *basD = t(W - p.h);
    case kPoigneeBasDePageGauche: return *basG = t(p.h);
    case kPoigneeBasDePageBas: return r->basDePage.margeVerticale = t(H - p.v);
    default:
        if (EstTitre(code)) {
            // A title stores an offset, not a position. The distance moved since the click is
            // added to the offset it had at the start; adding to the current offset instead would
            // count the same movement again at each step. The answer of 0 is not shown, as titles
            // have no tag.
            TexteTitre &b = doc->natif.titres[code - kPoigneeTitre1];
            b.decalages[0] = Tronque16((float)depart[0] + u(p.h - debut.h));
            b.decalages[1] = Tronque16((float)depart[1] + u(p.v - debut.v));
        }
        return 0.0f;
    }
}

// The value the tag shows once the constraint ran.
float ValeurContrainte(const ReglagesPartition *r, int32_t code, int16_t indexPage)
{
    // Has to swap sides just as EcritPoigneePage does, or the tag would show the opposite margin
    // on a mirrored page. The left and right page margins have no case here, because
    // GlissePoigneePage shows the value as written for them.
    const Boolean inverse = r->miroir && (indexPage & 1);
    switch (code) {
    case kPoigneeMargeHaut: return r->marges[1];
    case kPoigneeMargeBas: return r->marges[3];
    case kPoigneeRetraitPremier: return r->retraitPremier;
    case kPoigneeEnteteGauche: return inverse ? r->entete.margeDroite : r->entete.margeGauche;
    case kPoigneeEnteteDroite: return inverse ? r->entete.margeGauche : r->entete.margeDroite;
    case kPoigneeEnteteHaut: return r->entete.margeVerticale;
    case kPoigneeBasDePageDroite: return inverse ? r->basDePage.margeGauche : r->basDePage.margeDroite;
    case kPoigneeBasDePageGauche: return inverse ? r->basDePage.margeDroite : r->basDePage.margeGauche;
    case kPoigneeBasDePageBas: return r->basDePage.margeVerticale;
    default: return 0.0f;
    }
}

// Runs the drag of a page handle or a title until the button is released. Each step writes the
// setting from the mouse, applies the limits, lays the score out and redraws, so the page itself
// shows the result. Answers false just when the page does not exist.
Boolean GlissePoigneePage(SDoc *doc, Point pt, int32_t code, int16_t indexPage)
{
    PartitionHdl partition = PartitionDe(doc);
    PageMiseEnPage *page = GetPageMiseEnPage(partition, indexPage);
    if (!page)
        return false;
    // A page with a format of its own is edited there; the others share the score's main settings,
    // so a drag on one of them changes them all.
    ReglagesPartition *r = page->format ? page->format : ReglagesPrincipaux(doc);
    const Boolean titre = EstTitre(code);
    // The state for undo is taken before the title's colour or any setting is touched, otherwise
    // undo would bring back the drag's temporary colour.
    if (titre)
        PrepareUndo(doc, kMasqueTextesEnTete, kActionTitre);
    else
        PrepareUndo(doc, kMasqueMiseEnPage, kActionMarges);
    SetCurseur(titre ? kCurseurTitre
               : (code == kPoigneeMargeHaut || code == kPoigneeMargeBas || code == kPoigneeEnteteHaut)
                   ? kCurseurVertical
                   : kCurseurHorizontal);
    float ppi = GetEchelleAffichage(partition);
    // Keeps the scale at 1 or more, as the next line divides by it.
    if (ppi < 1.0f)
        ppi = 1.0f;
    const float k = 1.0f / (ppi * 0.39370078740157477f);
    Rect pageR = page->pageEcran;
    // Moves the page rectangle to the origin, so that its right and bottom are the width and
    // height and agree with the page coordinates used during the drag.
    _OffsetRect(&pageR, (int16_t)-pageR.left, (int16_t)-pageR.top);
    const int16_t W = pageR.right, H = pageR.bottom;
    StyleTexte styleAvant;
    memset(&styleAvant, 0, sizeof styleAvant);
    int16_t depart[2] = {0, 0};
    if (titre) {
        TexteTitre &b = doc->natif.titres[code - kPoigneeTitre1];
        // The whole style is kept because the title is drawn in another colour while it moves. It
        // is put back after the loop, so any new way out of the loop has to restore it too.
        styleAvant = b.style;
        RGBColor c;
        CvtIndexEnRGB(kCouleurTitreGlisse, &c);
        b.style.couleur = c;
        depart[0] = b.decalages[0];
        depart[1] = b.decalages[1];
        ElementPageMep *e = ChercheElementPage(partition, indexPage, (uint32_t)(code - kPoigneeTitre1 + kElementTitre));
        if (e)
            RedessineRect(doc, &e->rectEcran);
    }
    Point debut;
    PointFenetreVersPointPage(doc, indexPage, pt, &debut);
    Point souris = pt;
    while (BoutonEnfonce()) {
        AttendSouris(&souris);
        Point p;
        PointFenetreVersPointPage(doc, indexPage, souris, &p);
        if (titre) {
            // A title may be dropped anywhere on its page but not off it: the mouse point is held
            // within the page before the offset is worked out.
            p.h = (int16_t)(p.h < pageR.left ? pageR.left : p.h > pageR.right ? pageR.right : p.h);
            p.v = (int16_t)(p.v < pageR.top ? pageR.top : p.v > pageR.bottom ? pageR.bottom : p.v);
        }
        float valeur = EcritPoigneePage(doc, r, code, indexPage, p, W, H, k, debut, depart);
        if (!titre) {
            // The limits can change the value just written, so the tag asks for it again; a left
            // or right margin shows the value taken from the mouse.
            ContraintMargesReglages(r, &pageR, ppi * 0.39370078f);
            if (code != kPoigneeMargeDroite && code != kPoigneeMargeGauche)
                valeur = ValeurContrainte(r, code, indexPage);
        }
        RafraichitPane(doc);
        // Update handling is switched off while the pages are laid out and redrawn, and on again
        // once the tag is drawn. The two calls must stay paired on every path through the loop.
        CarboniseSetUpdateState(0);
        RemetEnPage(doc);
        RedessinePanes(doc);
        if (!titre) {
            RgnHandle clip = ClipZoneContenu(doc);
            // Drawn after the redraw, which would otherwise wipe it out, and clipped to the
            // content area. It stands beside the mouse and is replaced at the next step.
            DessineCoteLongueur((int16_t)(souris.h + EchelleResolution(16)), souris.v, nullptr, valeur);
            RestaureClip(clip);
        }
        CarboniseSetUpdateState(1);
    }
    if (titre)
        doc->natif.titres[code - kPoigneeTitre1].style = styleAvant;
    RedessineFenetre(doc, 1);
    MarqueDocumentModifie(doc, 1);
    return true;
}

// Title text commands of the pop-up: 1 edits the text, 3 to 6 turn it, 8
// to 10 justify it.
Boolean CommandeTitre(SDoc *doc, int16_t genre, int16_t choix, const char *couleur)
{
    // Answers true when the command changed the title. Editing marks the document as modified
    // itself, while the rotation and justification commands merely write the fields. genre must be
    // one of the three title kinds, as it gives the index.
    TexteTitre &b = doc->natif.titres[genre - kElementTitre];
    switch (choix) {
    case 1: {
        // The dialogue works on copies, so cancelling leaves the title as it was. The copy has the
        // size of the stored text, and that size is passed as the limit.
        char texte[sizeof b.texte];
        snprintf(texte, sizeof texte, "%s", b.texte);
        uint8_t justification = b.justification;
        int16_t rotation = b.rotation;
        StyleTexte style = b.style;
        if (EditeTexteDialogue(GetChaineApp((int16_t)(125 + genre - kElementTitre)), texte, &style, &justification, &rotation, (int32_t)sizeof texte, true, false, false, false, false, nullptr, true, 0, couleur)) {
            snprintf(b.texte, sizeof b.texte, "%s", texte);
            b.style = style;
            // A sideways offset was chosen for the former justification and would misplace the
            // text under a new one, so it returns to 0. The vertical offset is kept.
            if (justification != b.justification)
                b.decalages[0] = 0;
            b.justification = justification;
            b.rotation = rotation;
            MarqueDocumentModifie(doc, 1);
            return true;
        }
        return false;
    }
    case 3:
    case 4:
    case 5:
    case 6:
        b.rotation = RotationDeChoix(choix);
        return true;
    case 8:
    case 9:
    case 10:
        // The stored value is not the item number: item 8 gives 255, item 9 gives 0 and item 10
        // gives 1.
        b.justification = choix == 8 ? 255 : choix == 9 ? 0 : 1;
        b.decalages[0] = 0;
        return true;
    default:
        return false;
    }
}

} // namespace

// Brings the margins, the indent and the header and footer of a set of settings within what the
// page can hold, changing them in place. The page rectangle is in pixels and the fields are in
// hundredths of a centimetre.
void ContraintMargesReglages(ReglagesPartition *r, const Rect *page, float pixelsParCm)
{
    if (!r || !page)
        return;
    // Hundredths of a centimetre per pixel. A scale of 0 or less gives 0 and avoids the division,
    // but the page then measures nothing and all the limits below reduce the fields to 0.
    const float k = pixelsParCm > 0.0f ? 100.0f / pixelsParCm : 0.0f;
    const float L0 = (float)page->left * k, R0 = (float)page->right * k;
    const float T0 = (float)page->top * k, B0 = (float)page->bottom * k;
    const float w = R0 - L0, h = B0 - T0;
    // The margins come first because the limits of the indent are built from them. When two
    // opposite margins collide, the right or bottom one is shortened before the left or top one.
    GardeEcart(&r->marges[0], &r->marges[2], L0, R0);
    GardeEcart(&r->marges[1], &r->marges[3], T0, B0);
    // The indent counts from the left margin, so it may run from the paper's left edge to the
    // right margin. On a page 2100 wide with margins of 200 on each side, that is -200 to 1700.
    const float bas = -(float)r->marges[0], haut = w - (float)r->marges[0] - (float)r->marges[2];
    if ((float)r->retraitPremier < bas)
        r->retraitPremier = Tronque16(bas);
    if ((float)r->retraitPremier > haut)
        r->retraitPremier = Tronque16(haut);
    for (EnteteBasDePage *b : {&r->entete, &r->basDePage}) {
        if (b->margeVerticale < 0)
            b->margeVerticale = 0;
        if ((float)b->margeVerticale > h)
            b->margeVerticale = Tronque16(h);
        // Header and footer get the same gap of 100 between their sides as the page margins, but
        // are measured against the paper, so they may extend into the margins.
        GardeEcart(&b->margeGauche, &b->margeDroite, L0, R0);
    }
}

// Entry point for a click in page view. Page handles and titles are tried first, then the staff
// handles, then the page items; a false answer means that none of them used the click.
Boolean ClicPoigneesModePage(SDoc *doc, Point pt)
{
    PartitionHdl partition = PartitionDe(doc);
    if (!partition || !EstModePage(partition))
        return false;
    ResultatObjetPage trouve;
    memset(&trouve, 0, sizeof trouve);
    int32_t code = TestePoigneePage(doc, pt, &trouve, nullptr);
    // The guides are hidden when the display option is off, so their handles must not react
    // either. Titles lie outside the ranges of CodeAffichage and remain available.
    if (CodeAffichage(code) && !doc->optionAffichage)
        code = 0;
    if (code) {
        const int16_t indexPage = (int16_t)trouve.page;
        const Boolean titre = EstTitre(code);
        const int16_t choix = titre ? ChoixClic(true, 1041) : ChoixClic(false, 1);
        if (choix < 0)
            return false;
        // A plain click starts a drag. The inside of a header or footer has no drag of its own, so
        // there the click just counts as used.
        if (choix == 0) {
            if (code == kPoigneeEntete || code == kPoigneeBasDePage) {
                MarqueDocumentModifie(doc, 1);
                return true;
            }
            return GlissePoigneePage(doc, pt, code, indexPage);
        }
        PageMiseEnPage *page = GetPageMiseEnPage(partition, indexPage);
        ReglagesPartition *r = page && page->format ? page->format : ReglagesPrincipaux(doc);
        if (code == kPoigneeEntete || code == kPoigneeEnteteGauche || code == kPoigneeEnteteDroite ||
            code == kPoigneeEnteteHaut) {
            PrepareUndo(doc, kMasqueMiseEnPage, kActionEntete);
            DialogueEnteteBasDePage(doc, &r->entete, true);
        } else if (code == kPoigneeBasDePage || (code >= kPoigneeBasDePageDroite && code <= kPoigneeBasDePageBas)) {
            PrepareUndo(doc, kMasqueMiseEnPage, kActionEntete);
            DialogueEnteteBasDePage(doc, &r->basDePage, false);
        } else if (code >= kPoigneeMargeHaut && code <= kPoigneeRetraitPremier) {
            // Margin and indent handles open the score's main settings, also on a page with its
            // own format. The header and footer dialogues above edit the page's format when there
            // is one.
            DialogueReglagesPartition(doc, ReglagesPrincipaux(doc), 0, 1);
        } else if (titre) {
            CommandeTitre(doc, (int16_t)(code - kPoigneeTitre1 + kElementTitre), choix, "fff4f6");
        }
        MarqueModifieEtRedessine(doc);
        return true;
    }
    if (doc->optionAffichage) {
        uint32_t temps = 0;
        int32_t c = TestePoigneePortee(doc, pt, &trouve, &temps);
        if (!c) {
            Point bas = pt;
            // TestePoigneePortee looks for the staff 4 above the point it receives. This second
            // try cancels that offset, which extends the reach upwards: an entry whose top is at
            // 100 now answers from 95 rather than 99.
            bas.v = (int16_t)(pt.v + 4);
            c = TestePoigneePortee(doc, bas, &trouve, &temps);
        }
        if (c) {
            // Shift applies the change to all staves; Command or the right button limits it to
            // this system. The original point is passed, not the lowered one, so the first guide
            // line appears under the mouse.
            TraquePoigneePortee(doc, pt, &trouve, c, temps, IsShiftKeyDown(), IsCommandKeyDown() || BoutonDroit());
            MarqueDocumentModifie(doc, 1);
            return true;
        }
    }
    if (PointDansElementPage(doc, pt))
        return ClicElementPage(doc, pt);
    return false;
}

namespace {

// The layout's own value of a staff for an adjustment key, which the
// adjustments add to.
int32_t BaseEvth(PorteeHdl p, int32_t code) { return GetBaseEvthPortee(p, code); }

// Links a staff handle to the adjustment it edits. The answer is 0 for a code that is not a staff
// handle, and TraquePoigneePortee then returns before it prepares an undo or changes the clip.
int32_t CleDeCode(int32_t code)
{
    switch (code) {
    case kPoigneeBandeB: return kEvthEspacementB;
    case kPoigneeBandeT: return kEvthTablature;
    case kPoigneeBandeP: return kEvthEspacement2;
    case kPoigneeBandeA: return kEvthEspacement;
    case kPoigneeBandeN: return kEvthEspacementN;
    case kPoigneeHauteur: return kEvthHauteur;
    case kPoigneeDecalageSysteme: return kEvthDecalageSysteme;
    case kPoigneeRetraitGauche: return kEvthMargeGauche;
    case kPoigneeRetraitDroit: return kEvthMargeDroite;
    default: return 0;
    }
}

} // namespace

void TraquePoigneePortee(SDoc *doc, Point pt, ResultatObjetPage *trouve, int32_t code, uint32_t temps,
                         Boolean toutesPortees, Boolean systemeSeul)
{
    PartitionHdl partition = PartitionDe(doc);
    const int32_t cle = CleDeCode(code);
    if (!partition || !trouve || !cle)
        return;
    PorteeHdl portee = GetPortee(partition, trouve->portee.portee);
    ElementPageMep *e = ElementTrouve(partition, trouve);
    if (!portee || !e)
        return;
    RgnHandle clip = ClipContenuFenetre(doc, 13);
    PrepareUndo(doc, kMasqueUnitPortee, kActionPoigneePortee);
    TablaturePorteeHdl tablature = GetTablaturePortee(portee);
    // Must be taken before the next lines, which set both flags for the indent handles whatever
    // keys were held.
    const Boolean sansModificateur = !toutesPortees && !systemeSeul;
    // An indent moves one whole system, so the change goes to all its staves and stays within its
    // bars.
    if (code == kPoigneeRetraitGauche || code == kPoigneeRetraitDroit)
        systemeSeul = toutesPortees = true;
    // finMesure is one past the last bar, whereas the ranges given to GetValeurEvth include their
    // last bar.
    const int16_t premiereSysteme = e->premiereMesure, finSysteme = (int16_t)(e->finMesure - 1);
    const int16_t a = systemeSeul ? premiereSysteme : 0;
    const int16_t b = systemeSeul ? finSysteme : (int16_t)((*partition)->nbMesures - 1);
    // Reads the staff's present adjustment over the bars concerned. It is a function and not a
    // stored number because each step of the drag changes the adjustments.
    auto A = [&](int32_t k) { return GetValeurEvth(portee, k, a, b); };
    PorteeHdl ecrite = portee;
    // A tablature may be owned by another staff than the one clicked; its adjustment is then
    // written to the owner, while the limits are still worked out from the clicked staff.
    if (code == kPoigneeBandeT && tablature) {
        PorteeHdl proprietaire = GetPorteeProprietaireTablature(partition, tablature);
        if (proprietaire)
            ecrite = proprietaire;
    }
    // Offsets and margins of a system are read from its first staff. The values are taken once,
    // before the drag changes them, and serve as the starting points of the conversions below.
    PorteeHdl premiere = GetPortee(partition, Entrees(e)[0].portee);
    const int32_t m = GetValeurEvth(premiere, kEvthDecalageSysteme, premiereSysteme, finSysteme);
    const int32_t g = GetValeurEvth(premiere, kEvthMargeGauche, premiereSysteme, premiereSysteme);
    const int32_t rD = GetValeurEvth(premiere, kEvthMargeDroite, finSysteme, finSysteme);
    int32_t d = 1;
    // Without a modifier, a change of height is divided by the number of systems counted here. The
    // count is cut to 8 bits, and 0 is replaced by 1 so that it can be used as a divisor.
    if (sansModificateur) {
        d = (uint8_t)CompteSystemesPortee(doc, trouve);
        if (d == 0)
            d = 1;
    }
    const int32_t hauteurTab = tablature ? EchelleTaillePorteeInverse(partition, (*tablature)->hauteurEchelle) : 9999;
    Point souris = pt;
    while (BoutonEnfonce()) {
        // The members of Rect come in the order top, left, bottom, right.
        const Rect contenu = {(int16_t)doc->rectContenu.top, (int16_t)doc->rectContenu.left,
                              (int16_t)doc->rectContenu.bottom, (int16_t)doc->rectContenu.right};
        // Looked up at each turn, as the layout at the end of the previous turn may have replaced
        // the elements. If the system is gone, the guide line spans the content area.
        const Rect systeme = ElementTrouve(partition, trouve) ? ElementTrouve(partition, trouve)->rectEcran : contenu;
        PenSize(1, 1);
        if (code == kPoigneeRetraitGauche || code == kPoigneeRetraitDroit) {
            ForeColor(kCouleurBasDePage);
            _MoveTo(souris.h, contenu.top);
            _LineTo(souris.h, contenu.bottom);
        } else {
            // The line crosses the whole window in one colour, then is drawn over in another
            // within the system, which shows which system the drag belongs to. It is drawn before
            // waiting for the mouse, and the redraw at the end of the turn removes it.
            ForeColor(kCouleurHorsSysteme);
            _MoveTo(contenu.left, souris.v);
            _LineTo(contenu.right, souris.v);
            ForeColor(kCouleurBasDePage);
            _MoveTo(systeme.left, souris.v);
            _LineTo((int16_t)(systeme.right - 2), souris.v);
        }
        PenNormal();
        ForeColor(kCouleurNoir);
        AttendSouris(&souris);
        // The mouse is measured from the edge that the handle belongs to: left or right for the
        // indents, top for all others. EchelleResolutionInverse brings the distance back from
        // screen pixels to layout units.
        const PorteeSysteme &s = trouve->portee;
        int32_t p;
        if (code == kPoigneeRetraitGauche)
            p = EchelleResolutionInverse(souris.h - s.rectEcran.left);
        else if (code == kPoigneeRetraitDroit)
            p = EchelleResolutionInverse(souris.h - s.rectEcran.right);
        else
            p = EchelleResolutionInverse(souris.v - s.rectEcran.top);
        // The layout's own height plus the adjustment is the real height of the staff, which
        // limits how far down its bands may go.
        const int32_t baseH = BaseEvth(portee, kEvthHauteur) + A(kEvthHauteur);
        int32_t bas = -9999, haut = 9999;
        switch (code) {
        case kPoigneeBandeB:
        case kPoigneeBandeP:
        case kPoigneeBandeA:
        case kPoigneeBandeN:
            bas = 0;
            // A band must stay inside the staff and keep kReserveBandeDefaut free below it: with a
            // height of 90, it can go down to 78.
            haut = baseH - kReserveBandeDefaut;
            break;
        case kPoigneeBandeT:
            bas = 0;
            // The whole tablature must fit in the staff, so its own height takes the place of the
            // fixed reserve.
            haut = tablature ? baseH - hauteurTab : 9999;
            break;
        case kPoigneeHauteur: {
            // The staff cannot be made shorter than its lowest band. Only bands that are shown
            // count: with the first band at 40 and an extra spacing at 55, the height stops at 55.
            // A tablature counts with its full height.
            bas = 0;
            auto plus = [&](int32_t v) {
                if (v > bas)
                    bas = v;
            };
            plus(BaseEvth(portee, kEvthEspacementB) + A(kEvthEspacementB));
            if (BandePMontree(portee))
                plus(BaseEvth(portee, kEvthEspacement2) + A(kEvthEspacement2));
            if (BandeAMontree(portee))
                plus(BaseEvth(portee, kEvthEspacement) + A(kEvthEspacement));
            if (AvecElementsN(portee))
                plus(BaseEvth(portee, kEvthEspacementN) + A(kEvthEspacementN));
            if (tablature)
                plus(A(kEvthTablature) + hauteurTab);
            haut = 9999;
            break;
        }
        default:
            break;
        }
        // A very low staff can give an upper limit below the lower one: a height of 8 gives 8 - 12
        // = -4. The limits are then made equal, which holds the band at 0.
        if (haut < bas)
            haut = bas;
        p = p < bas ? bas : p > haut ? haut : p;
        int32_t valeur;
        switch (code) {
        // An adjustment is what is added to the layout's own value, so that value is taken off
        // first. With a base height of 60, a mouse at 90 and 3 systems, each gets (90 - 60) / 3 =
        // 10; the division drops any remainder.
        case kPoigneeHauteur: valeur = (p - BaseEvth(portee, kEvthHauteur)) / d; break;
        case kPoigneeDecalageSysteme: valeur = p + m; break;
        case kPoigneeRetraitGauche: valeur = p + g; break;
        // The sign is turned round because a right margin grows as the mouse moves left: from 10,
        // a move of -5 gives 15.
        case kPoigneeRetraitDroit: valeur = rD - p; break;
        default: valeur = p - BaseEvth(ecrite, cle); break;
        }
        AppliqueEvthSelection(partition, ecrite, trouve, cle, valeur, systemeSeul, toutesPortees);
        // The call must stay on the left of the test: it may change the height, and placed after
        // the || it would be skipped for some handles.
        if (AjusteHauteurMinimalePortee(portee) || code == kPoigneeHauteur || code == kPoigneeDecalageSysteme)
            MarqueModifieEtRedessine(doc);
        // The adjustments are carried into the geometry before the layout is dropped and rebuilt,
        // so that the rebuilt pages use the new values.
        ReporteEvthGeometrie(partition);
        InvalideMiseEnPageFenetre(doc);
        RemetEnPage(doc);
        RedessineFenetre(doc, 1);
        // The staff has moved, so its page, element and rectangles are searched again from the
        // time noted at the click. The next turn measures the mouse from them.
        ChercheSystemeDePosition(doc, portee, temps, true, true, trouve);
    }
    // Adjustments that came back to 0 have no effect and are removed once the drag is over, not at
    // each step, where the value may still change.
    PurgeEvthNuls(partition);
    MarqueMiseAJourPartition(partition, kMajLayout);
    RestaureClip(clip);
}

// ---------------------------------------------------------------------------
// Page item commands

Boolean ClicElementPage(SDoc *doc, Point pt)
{
    // Handles a click on a page item according to its kind. Titles open the text pop-up, headers
    // and footers their dialogue, and the staff-bound items the editor of the staff they belong
    // to; page objects pass the click on to ClicObjetPage.
    PartitionHdl partition = PartitionDe(doc);
    int16_t indexPage = -1, indexElement = -1;
    if (!partition || !ChercheElementPageProche(doc, pt, &indexPage, &indexElement))
        return false;
    PageMiseEnPage *page = GetPageMiseEnPage(partition, indexPage);
    ElementPageMep *e = GetElementPage(page, indexElement);
    if (!e)
        return false;
    const int16_t genre = (int16_t)e->genre;
    switch (genre) {
    case kElementTitre:
    case kElementCompositeur:
    case kElementRemarques: {
        const int16_t choix = ChoixClic(true, 0);
        // A plain click gives 0 and is not used here: moving a title is the work of
        // ClicPoigneesModePage, which tries its handles before it calls this function.
        if (choix < 1)
            return false;
        if (choix == 1 && CommandeTitre(doc, genre, 1, "ffffff")) {
            // The remarks are laid out level after an edit.
            if (genre == kElementRemarques)
                doc->natif.titres[genre - kElementTitre].rotation = 0;
            // The texts are part of the layout, so an accepted edit marks the document and then
            // updates the window at once, without waiting for the next event.
            MarqueModifieEtRedessine(doc);
            MetAJourFenetreDocument(doc, 15);
        } else if (ChoixRotation(choix)) {
            CommandeTitre(doc, genre, choix, "ffffff");
        }
        return true;
    }
    case kElementEntete:
    case kElementBasDePage:
        if (ChoixClic(false, 1) == 1) {
            // As in the handle code, the page's own format takes precedence over the main
            // settings.
            ReglagesPartition *r = page->format ? page->format : ReglagesPrincipaux(doc);
            const Boolean entete = genre == kElementEntete;
            PrepareUndo(doc, kMasqueMiseEnPage, kActionEntete);
            if (DialogueEnteteBasDePage(doc, entete ? &r->entete : &r->basDePage, entete)) {
                MarqueModifieEtRedessine(doc);
                MetAJourFenetreDocument(doc, 15);
            }
        }
        return true;
    case kElementParoles:
        if (ChoixClic(false, 1) == 1) {
            // The staff is that of the item's first entry. An item without entries asks for staff
            // -1, and the result is tested before use.
            PorteeHdl portee = GetPortee(partition, (int16_t)(e->portees ? Entrees(e)[0].portee : -1));
            if (portee && EditeParolesPortee(portee, 1, 0) > 0) {
                // The line's text is refreshed from the edited lyrics before the redraw, which
                // would otherwise show the old words.
                ActualiseTexteLigne(portee, 1);
                MarqueModifieEtRedessine(doc);
                MetAJourFenetreDocument(doc, 15);
            }
        }
        return false;
    case kElementDiagrammes:
        if (ChoixClic(false, 1) == 1) {
            PorteeHdl portee = GetPortee(partition, (int16_t)(e->portees ? Entrees(e)[0].portee : -1));
            if (portee && DialogueAffichagePortee(portee)) {
                MarqueModifieEtRedessine(doc);
                MetAJourFenetreDocument(doc, 15);
            }
        }
        return false;
    case kElementLigneTexte2:
        if (ChoixClic(false, 1) == 1) {
            PorteeHdl portee = GetPortee(partition, (int16_t)(e->portees ? Entrees(e)[0].portee : -1));
            if (portee && EditeLigneTexte2(portee)) {
                MarqueModifieEtRedessine(doc);
                MetAJourFenetreDocument(doc, 15);
            }
        }
        return false;
    case kElementObjetPage:
        ClicObjetPage(doc, pt, e, nullptr);
        return true;
    default:
        return false;
    }
}

namespace {

// Has the form that TraqueRotation expects: donnees is the title passed by TourneTexteTitre, and
// the angle loses its fraction.
void EcritRotationTitre(void *donnees, float angle) { ((TexteTitre *)donnees)->rotation = (int16_t)angle; }

// The name block a system shows: the long name on the score's first system
// or without a short name, the short name elsewhere.
uint16_t *RotationNomMontre(PorteeHdl portee, const ElementPageMep *e)
{
    // GetNomPorteeSysteme hands back the style of the name it chose, and comparing its address
    // with the staff's second style tells which name that is. The answer points into the staff's
    // block, so it is used at once and not kept.
    const StyleTexte *style = nullptr;
    GetNomPorteeSysteme(portee, e && e->premierSysteme, &style);
    return style == &(*portee)->styleNom2 ? &(*portee)->drapeauxNom2 : &(*portee)->drapeauxNom;
}

// Carries the staff and the choice of name through TraqueRotation. It holds the handle and a flag
// instead of a pointer to the field, so each write reaches the field through the handle, even if
// the staff's block has moved.
struct RotationNom {
    PorteeHdl portee;
    Boolean court;
};

void EcritRotationNom(void *donnees, float angle)
{
    // The angle goes through a signed 16-bit value because converting a negative float straight to
    // unsigned is undefined. An angle of -90 is stored as 65446 and reads as -90 again once cast
    // back, as TourneNomPortee does.
    const RotationNom *r = (const RotationNom *)donnees;
    (r->court ? (*r->portee)->drapeauxNom2 : (*r->portee)->drapeauxNom) = (uint16_t)(int16_t)angle;
    MarquePorteeModifiee(r->portee);
}

} // namespace

void TourneTexteTitre(SDoc *doc, Point pt)
{
    PartitionHdl partition = PartitionDe(doc);
    if (!partition)
        return;
    PrepareUndo(doc, kMasqueTextesEnTete, kActionTitre);
    ResultatObjetPage trouve;
    const int32_t code = TestePoigneePage(doc, pt, &trouve, nullptr);
    if (!EstTitre(code))
        return;
    ElementPageMep *e = GetElementPage(GetPageMiseEnPage(partition, (int16_t)trouve.page), (int16_t)trouve.element);
    if (!e)
        return;
    // Sets the focus frame to the text as now laid out, with its present rotation, before the
    // turning starts.
    SetCadreFocus(doc, &e->rectEcran, e->rotation);
    // The stored rotation follows the mouse, so that each step's layout
    // turns the text.
    const Rect rect = e->rectEcran;
    TexteTitre &titre = doc->natif.titres[code - kPoigneeTitre1];
    int16_t angle = titre.rotation;
    TraqueRotation(doc, &rect, &angle, EcritRotationTitre, &titre, 360);
    // Writes the final angle, so the title ends on the value that TraqueRotation left in the
    // variable.
    titre.rotation = angle;
    MarqueDocumentModifie(doc, 1);
}

Boolean TourneNomPortee(SDoc *doc, Point pt)
{
    PartitionHdl partition = PartitionDe(doc);
    if (!partition || !EstModePage(partition))
        return false;
    PorteeHdl portee = nullptr;
    ElementPageMep *e = nullptr;
    Boolean option = false;
    Rect r;
    if (!ChercheNomPorteePage(doc, pt, &portee, &e, &option, &r))
        return false;
    PrepareUndo(doc, kMasqueUnitPortee, kActionNomPortee);
    // Which name is being turned is settled once, before the rotation starts, so that each step
    // writes to the same field.
    RotationNom cible = {portee, RotationNomMontre(portee, e) == &(*portee)->drapeauxNom2};
    int16_t angle = (int16_t)*RotationNomMontre(portee, e);
    TraqueRotation(doc, &r, &angle, EcritRotationNom, &cible, 360);
    EcritRotationNom(&cible, angle);
    MarqueDocumentModifie(doc, 1);
    return false;
}

namespace {

// Moves the name label the system shows with the mouse, the names greyed
// meanwhile, and the alignment guides drawn about it.
void GlisseNomPortee(SDoc *doc, Point pt, PorteeHdl portee, ElementPageMep *e, Rect rect)
{
    PrepareUndo(doc, kMasqueUnitPortee, kActionNomPortee);
    // Marks the staff before its offsets and colours change; the redraw that follows shows it in
    // the drag colour.
    MarquePorteeModifiee(portee);
    const StyleTexte *style = nullptr;
    GetNomPorteeSysteme(portee, e && e->premierSysteme, &style);
    const Boolean court = style == &(*portee)->styleNom2;
    // The long and the short name have separate offsets. The field is unsigned, so the starting
    // values are cast to signed ones to keep offsets to the left or upwards negative.
    uint16_t *decalages = court ? (*portee)->positionsNom2 : (*portee)->positionsNom;
    const int16_t depart[2] = {(int16_t)decalages[0], (int16_t)decalages[1]};
    // Both names are greyed, so both colours are kept and must be put back after the loop;
    // otherwise the drag colour would stay in the score.
    const RGBColor couleurs[2] = {(*portee)->styleNom.couleur, (*portee)->styleNom2.couleur};
    RGBColor gris;
    CvtIndexEnRGB(kCouleurTitreGlisse, &gris);
    (*portee)->styleNom.couleur = gris;
    (*portee)->styleNom2.couleur = gris;
    RedessineFenetre(doc, 1);
    Point souris = pt;
    while (BoutonEnfonce()) {
        AttendSouris(&souris);
        // Taken again through the handle at each turn, as the staff's block may move while the
        // drag waits or redraws.
        decalages = court ? (*portee)->positionsNom2 : (*portee)->positionsNom;
        // Counted from the click and not from the previous step, so that rounding in the
        // conversion to layout units does not build up over a long drag.
        decalages[0] = (uint16_t)(depart[0] + EchelleResolutionInverse(souris.h - pt.h));
        decalages[1] = (uint16_t)(depart[1] + EchelleResolutionInverse(souris.v - pt.v));
        CarboniseSetUpdateState(0);
        RedessineFenetre(doc, 1);
        Rect guide = rect;
        // The guides follow a copy of the label's rectangle moved by the mouse distance in screen
        // pixels. They are drawn after the redraw, which would otherwise erase them.
        _OffsetRect(&guide, (int16_t)(souris.h - pt.h), (int16_t)(souris.v - pt.v));
        DessineGuidesObjetPage(doc, &guide, 0);
        CarboniseSetUpdateState(1);
    }
    (*portee)->styleNom.couleur = couleurs[0];
    (*portee)->styleNom2.couleur = couleurs[1];
    RedessineFenetre(doc, 1);
}

} // namespace

Boolean ClicNomPortee(SDoc *doc, Point pt)
{
    PartitionHdl partition = PartitionDe(doc);
    PorteeHdl portee = nullptr;
    ElementPageMep *e = nullptr;
    Boolean option = false;
    Rect r;
    if (!partition || !ChercheNomPorteePage(doc, pt, &portee, &e, &option, &r))
        return false;
    const int16_t choix = ChoixClic(true, (*portee)->type == kGenrePorteeAudio ? 0 : 1113);
    // A dismissed pop-up still counts as a used click, as the mouse was on a name; false is kept
    // for clicks that hit none.
    if (choix < 0)
        return true;
    switch (choix) {
    case 0:
        GlisseNomPortee(doc, pt, portee, e, r);
        break;
    case 9:
        // Accepted staff settings may change the space the staff needs, so the score is laid out
        // again; a cancelled dialogue leaves the layout alone.
        if (AppliqueReglagesPortee(doc, portee)) {
            MarquePorteeModifiee(portee);
            ReorganiseMiseEnPage(doc, 1, 0);
        }
        break;
    case 8:
        if (DialogueChoixInstrument(doc, portee, 1, 1, nullptr))
            MarquePorteeModifiee(portee);
        break;
    case 1: {
        // The names belong to the linked group's first staff.
        PorteeHdl tete = GetPortee(partition, GetPremierePorteeGroupe(partition, (*portee)->index));
        DialogueNomsPortee(doc, tete ? tete : portee);
        break;
    }
    case 3:
    case 4:
    case 5:
    case 6:
        // The undo state is saved before the rotation is written. The write goes to the name shown
        // in the clicked system, so turning the short name leaves the long one as it is.
        PrepareUndo(doc, kMasqueUnitPortee, kActionNomPortee);
        *RotationNomMontre(portee, e) = (uint16_t)RotationDeChoix(choix);
        ReorganiseMiseEnPage(doc, 1, 0);
        MetAJourFenetreDocument(doc, 1);
        MarquePorteeModifiee(portee);
        break;
    default:
        break;
    }
    MarqueDocumentModifie(doc, 1);
    return true;
}
