// The dock's input, the take-over of a new layout and the dock's place on
// the screen.
#include "BreNavigateurVantrel.h"
#include "BreDockSaisie.h"

#include "BreAlertes.h"
#include "BreDialogueMetronome.h"
#include "BreDialoguePreferences.h"
#include "BreDocument.h"
#include "BreDockDisposition.h"
#include "BreDockImages.h"
#include "BreEvenements.h"
#include "BrePaletteApparence.h"
#include "BrePaletteDuree.h"
#include "BrePaletteTimeSlider.h"
#include "BrePalettes.h"
#include "BreDemandes.h"
#include "CursorMouse.h"
#include "QuickDrawRecords.h"
#include "Accessors.h"
#include "BreRessources.h"
#include "ColorManager.h"
#include "CompatAccessors.h"
#include "EcransFenetres.h"
#include "EventWait.h"
#include "Memory.h"
#include "MenuItems.h"
#include "Menus.h"
#include "MouseKeys.h"
#include "OffscreenOpacity.h"
#include "PhysicalWindows.h"
#include "Preferences.h"
#include "QuickDraw.h"
#include "Shapes.h"
#include "TimeManager.h"
#include "SystemServices.h"
#include "Windows.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

// Tracks the mouse over the dock, swaps in new layouts with an animated transition, and places the
// dock window on the screen. ClicDansDock just records a press; SuitSourisDock, run again and
// again, turns it into a click, a repeat, a row scroll or a resize. New layouts are built as a
// second ObjetDock whose content Reprend moves into the live record, so the dock's address stays
// good while its groups, sections and cells are replaced. The definition's occupe flag keeps
// nested input and refreshes out during tracking. The preferences' preview reuses the same records
// over its own definition.
ProcTickSaisieDock sTick;
ProcSourisSaisieDock sSouris;
ProcBoutonDock sBouton;
Boolean sCalculRectEcran;
int32_t sNbActualisations;

// Times in this code are ticks, about sixty to the second, unless a replacement clock has been
// set.
uint32_t Maintenant(void) { return sTick ? sTick() : TickCount(); }

int16_t Largeur(const Rect &r) { return (int16_t)(r.right - r.left); }
int16_t Hauteur(const Rect &r) { return (int16_t)(r.bottom - r.top); }

// False also while occupe is set, which is how a press or a tracking pass arriving inside another
// one is refused.
Boolean DockUtilisable(const ObjetDock *dock)
{
    return dock && dock->actif && dock->definition && !dock->definition->occupe;
}

// The pointer in dock coordinates.
void Souris(ObjetDock *dock, Point *p)
{
    // A replacement source has to give dock coordinates itself. Without a window the point stays
    // at -32000, -32000, far from the cells, so nothing is hovered.
    if (sSouris) {
        sSouris(dock, p);
        return;
    }
    *p = Point{-32000, -32000};
    WindowPtr w = dock->definition ? dock->definition->fenetre : nullptr;
    if (!w)
        return;
    GrafPtr avant = nullptr;
    GetPort(&avant);
    _SetPort(GetWindowPort(w));
    GetMouse(p);
    _SetPort(avant);
    GetSourisDock(dock, p);
}

Boolean Bouton(void) { return sBouton ? sBouton() : Button(); }

// A local point of the dock window turned into dock coordinates.
Point VersDock(const ObjetDock *dock, Point local)
{
    // In dock coordinates h runs along the dock and v away from its screen edge, whichever edge
    // that is. Point lists v first. On the right edge with thickness 137, local h 10, v 300
    // becomes h 300, v 127.
    const int16_t t = (int16_t)dock->epaisseur;
    switch (dock->cote) {
    case 1: return Point{local.h, local.v};
    case 2: return Point{(int16_t)(t - local.h), local.v};
    case 3: return Point{(int16_t)(t - local.v), local.h};
    default: return local;
    }
}

Boolean DansRect(Point p, const Rect &r) { return _PtInRect(p, &r); }

GroupeDock *GroupeSousPoint(ObjetDock *dock, Point p)
{
    for (int16_t g = 0; g < dock->nbGroupes; g++)
        if (DansRect(p, dock->groupes[g].rect))
            return &dock->groupes[g];
    return nullptr;
}

// The row's width in thousandths of its height, the unit of contenu and decalage, so the values
// can be compared directly. A row 800 wide and 100 high gives 8000; an empty one gives 0.
int32_t LongueurVisible(const GroupeDock *g)
{
    const int32_t h = Hauteur(g->rect);
    return h > 0 ? Largeur(g->rect) * 1000 / h : 0;
}

// The grip offset of a press on a corner control: thickness minus the
// press's y, or -1 when the press is not in the rectangle.
Boolean SurCommande(ObjetDock *dock, const Rect &r, Point q)
{
    // The test has a side effect: it stores the grab offset that RetailleDockSouris and Glisse add
    // to the pointer's v. With thickness 137 and a press at v 130 the offset is 7, so the dock's
    // edge does not jump to the pointer when the drag starts.
    dock->decalagePoignee = (int16_t)(DansRect(q, r) ? dock->epaisseur - q.v : -1);
    if (dock->decalagePoignee >= 0)
        return true;
    dock->decalagePoignee = -1;
    return false;
}

// Runs on release without a drag. The press point q chooses the target, not the release point p;
// controls come first, then the time slider strip, then the cells.
void Clic(ObjetDock *dock, Point q, Point p)
{
    if (SurCommande(dock, dock->rectReglages, q))
        OuvrePreferencesPage("Dock");
    if (SurCommande(dock, dock->rectPoignee, q)) {
        dock->groupeDefile = nullptr;
        dock->modePoignee = 1;
        return;
    }
    if (!dock->modePoignee && DansRect(q, dock->rectBandeau)) {
        SuitSourisTimeSlider(0, &dock->rectBandeau, p, 0);
        return;
    }
    CaseDock *c = CaseDockSousPoint(dock, q.h, q.v);
    if (!c)
        return;
    // A double click takes the DPDoubleClickIcon path only when the element allows it; otherwise
    // the second press counts as another plain click.
    const uint16_t comportement = c->element->comportement;
    if ((comportement & kComportementDouble) && dock->doubleClic)
        DPDoubleClickIcon(c);
    else if (comportement & kComportementClic)
        ActiveCaseDock(c);
    // The click may have changed what the layout shows, so it is built again and swapped in. The
    // cell c belongs to the old layout and must not be used after this call. MetAJourIconeDock
    // calls made during the click returned early because occupe was set.
    TransitionDock(dock, CreeObjetDock(dock->longueur, dock->epaisseur, dock->cote, dock->definition));
}

// Called on each pass of a long press that has not become a drag.
void Repete(ObjetDock *dock, Point q)
{
    CaseDock *c = CaseDockSousPoint(dock, q.h, q.v);
    if (!c || !(c->element->comportement & kComportementRepete))
        return;
    // With the chosen bit still set, ActiveCaseDock would take its deselecting branch and skip the
    // variant and choice handling, so the bit is cleared before each activation.
    c->element->etat &= (uint16_t)~kEtatDockChoisi;
    ActiveCaseDock(c);
    // The cell is looked up again rather than reused, so a layout changed by the activation is not
    // reached through an old pointer. Clearing the bit leaves the element ready for the next
    // repeat.
    if ((c = CaseDockSousPoint(dock, q.h, q.v)) != nullptr)
        c->element->etat &= (uint16_t)~kEtatDockChoisi;
}

// The pass without a pending press: it sets how visible the corner controls are, redraws them if
// they changed, and moves the hover from one cell to another.
void Survol(ObjetDock *dock, uint32_t now, Point p)
{
    const Rect poigneeAvant = dock->rectPoignee, reglagesAvant = dock->rectReglages;
    const int16_t visibiliteAvant = dock->visibiliteCommandes;
    GetRectsCommandesDock(dock->longueur, dock->epaisseur, &dock->rectPoignee, &dock->rectReglages);
    const int32_t T = dock->epaisseur;
    const int32_t inactif = (int32_t)(now - dock->tickMouvement);
    int32_t niveau;
    // After 120 ticks without movement the controls fade in until tick 180: at 150 the level is
    // (750 - 600) * 20 / 60 = 50. tickObservation follows the clock meanwhile, so once the pointer
    // moves it marks the start of an 18-tick fade out: 9 ticks later the level is 50.
    if (inactif > 120) {
        niveau = inactif >= 180 ? 100 : (5 * inactif - 600) * 20 / 60;
        dock->tickObservation = now;
    } else {
        const int32_t d = (int32_t)(now - dock->tickObservation);
        niveau = d <= 17 ? std::max(100 - d * 100 / 18, 0) : 0;
    }
    const Rect &g = dock->rectPoignee;
    const double dx = p.h - (g.left + g.right) / 2, dy = p.v - (g.top + g.bottom) / 2;
    const double D = std::sqrt(dx * dx + dy * dy);
    // Nearness to the grip also shows the controls: fully within a third of the thickness, not at
    // all from one thickness further. With T 137, that is 45 and 182 pixels, and about 50 percent
    // at 113. The stronger of nearness and idle level wins. A zero thickness avoids the division
    // and counts as far away.
    const double Dp = T > 0 ? std::min(std::max(D - T / 3, 0.0) / T, 1.0) : 1.0;
    dock->visibiliteCommandes = (int16_t)std::max((1 - Dp) * 100, (double)niveau);
    if (!_EqualRect(&poigneeAvant, &dock->rectPoignee) || !_EqualRect(&reglagesAvant, &dock->rectReglages) ||
        visibiliteAvant != dock->visibiliteCommandes) {
        // The redrawn area joins the old and new places of both controls, so that a control that
        // moved is also erased where it was.
        Rect u = poigneeAvant;
        _UnionRect(&u, &dock->rectPoignee, &u);
        _UnionRect(&u, &reglagesAvant, &u);
        _UnionRect(&u, &dock->rectReglages, &u);
        DessineDockDans(dock, &u);
    }
    CaseDock *c = CaseDockSousPoint(dock, p.h, p.v);
    if (c != dock->caseSurvolee) {
        // The old cell is left before the new one is entered, because leaving calls
        // EffaceMessageDock, which would otherwise act on the message the new cell has just set.
        if (dock->caseSurvolee)
            SurvoleCaseDock(dock->caseSurvolee, 0);
        dock->caseSurvolee = c;
        if (c)
            SurvoleCaseDock(c, 1);
    }
}

// One pass of a drag in progress: scrolling a row, resizing by the grip, or, when the press was
// made with Shift, setting the icon saturation by the grip.
void Glisse(ObjetDock *dock, uint32_t now, Point p)
{
    int32_t delta = 0;
    if (!dock->modePoignee) {
        if (GroupeDock *g = dock->groupeDefile) {
            const int32_t h = Hauteur(g->rect);
            // Pixels become thousandths of the row's height: 20 pixels in a row 100 high move it
            // by 200. dernierPoint must still hold the previous pass's pointer here.
            delta = h > 0 ? (p.h - dock->dernierPoint.h) * 1000 / h : 0;
            g->vitesse = 0;
            // The scroll offset lives in the group's definition, not in the layout record, so it
            // outlasts a layout swap. It is bounded before the row is drawn.
            g->def->decalage += delta;
            BorneDecalageGroupeDock(g, false);
            DessineGroupeDock(g);
            // The corner controls may lie over the row, so they are drawn again within its
            // rectangle, in window coordinates.
            Rect f;
            RectDockVersFenetre(dock, &g->rect, &f);
            DessineCommandesDock(dock, &f);
        }
    } else if (!dock->majPression) {
        RetailleDockSouris(dock, p);
    } else {
        // The dragged edge gives 0 at half the thickness or less and 1 at the full thickness. With
        // thickness 100 and an edge at 75, (75 - 50) / 50 = 0.5. The dock is redrawn only when the
        // value changes.
        const int32_t moitie = dock->epaisseur / 2;
        float s = moitie > 0 ? ((p.v + dock->decalagePoignee) - 0.5f * dock->epaisseur) / moitie : 0;
        s = std::min(std::max(s, 0.0f), 1.0f);
        if (s != Prefs.DockSaturation) {
            Prefs.DockSaturation = s;
            DessineDock(dock);
        }
    }
    dock->glisseCumule += delta;
    // The release speed is averaged over more than four ticks rather than taken from one jerky
    // pass, then held within 250 thousandths per tick. Moving 400 in 5 ticks gives 80, stored as a
    // step of 320 for AnimeDock to coast with.
    const uint32_t ecoule = now - dock->tickVitesse;
    if (ecoule > 4 && dock->groupeDefile) {
        float v = (float)dock->glisseCumule / (float)ecoule;
        dock->glisseCumule = 0;
        dock->tickVitesse = now;
        v = std::max(std::min(v, 250.0f), -250.0f);
        dock->vitesseGlisse = v;
        dock->groupeDefile->vitesse = (int32_t)(4 * v);
    }
}

// Takes the content of a new record into the dock's own.
void Reprend(ObjetDock *dock, ObjetDock *nouveau)
{
    // Only the content changes hands, so pointers to the dock itself stay valid while pointers to
    // its groups, sections and cells do not. The groups' back pointers still name the temporary
    // record and have to be turned to the dock.
    ObjetDock ancien = *dock;
    *dock = *nouveau;
    for (int16_t g = 0; g < dock->nbGroupes; g++)
        dock->groupes[g].dock = dock;
    // Just the shell is released: what it pointed to now belongs to the dock, so LibereObjetDock
    // here would free the live layout.
    DisposePtrMem((Ptr)nouveau);
    // The previous content goes in a block of its own.
    ObjetDock *bloc = (ObjetDock *)NewPtrMemClear(sizeof(ObjetDock), 0x64676962);
    if (bloc) {
        *bloc = ancien;
        // LibereObjetDock takes an allocated record, which the copy on the stack is not.
        LibereObjetDock(bloc);
    }
}

} // namespace

// A null argument brings back the live source for that item: TickCount, the window's mouse
// position or Button.
void SetSourcesSaisieDock(ProcTickSaisieDock tick, ProcSourisSaisieDock souris, ProcBoutonDock bouton)
{
    sTick = tick;
    sSouris = souris;
    sBouton = bouton;
}

// Either output may be null. With L 1440 and T 137, the grip spans v 113 to 136 and h 1428 to
// 1439, at the corner farthest from the screen edge; the settings control spans v 1 to 23 and h
// 1417 to 1439.
void GetRectsCommandesDock(int32_t L, int32_t T, Rect *poignee, Rect *reglages)
{
    if (poignee)
        *poignee = Rect{(int16_t)(5 * T / 6 - 1), (int16_t)(L - T / 12 - 1), (int16_t)(T - 1), (int16_t)(L - 1)};
    if (reglages)
        *reglages = Rect{1, (int16_t)(L - T / 6 - 1), (int16_t)(T / 6 + 1), (int16_t)(L - 1)};
}

// ---------------------------------------------------------------------------
// Input

void ClicDansDock(ObjetDock *dock, EventRecord *e)
{
    if (!DockUtilisable(dock) || !e)
        return;
    // The press is only noted here. SuitSourisDock decides later, from the pointer and the button,
    // what it becomes.
    dock->pressionEnAttente = 1;
    // tickPression still holds the previous press, so this test has to come before it is
    // overwritten. The unsigned difference also survives the tick counter wrapping.
    dock->doubleClic = (uint32_t)(e->when - dock->tickPression) < (uint32_t)GetDblTime();
    dock->tickPression = e->when;
    dock->tickVitesse = e->when;
    Point local = e->where;
    WindowPtr w = dock->definition->fenetre;
    if (w) {
        // GlobalToLocal works in the current port, so the window's port is set for the conversion
        // and the caller's is put back.
        GrafPtr avant = nullptr;
        GetPort(&avant);
        _SetPort(GetWindowPort(w));
        GlobalToLocal(&local);
        _SetPort(avant);
    }
    dock->pointPressionLocal = VersDock(dock, local);
    dock->pointPression = dock->pointPressionLocal;
    dock->pointPression.h = (int16_t)(dock->pointPression.h + e->where.h - local.h);
    dock->pointPression.v = (int16_t)(dock->pointPression.v + e->where.v - local.v);
    // The mask covers the left and right Shift keys. The state at the press holds for the whole
    // drag, whatever happens to the key afterwards.
    dock->majPression = (e->modifiers & 0x2200) != 0;
}

// One pass of the tracking. Without a pending press it handles hovering; with one it waits for
// enough movement to start a drag, repeats a long press, or ends the press when the button is up.
// A click is carried out on release, and only if no drag began.
void SuitSourisDock(ObjetDock *dock)
{
    if (!DockUtilisable(dock))
        return;
    DefinitionDock *definition = dock->definition;
    // Clicks can open dialogs and run palette code, which may come back here or to
    // MetAJourIconeDock; the flag turns those calls away until the pass ends, so every path below
    // must reach the line that clears it.
    definition->occupe = 1;
    const uint32_t now = Maintenant();
    Point p;
    Souris(dock, &p);
    const Boolean bouton = Bouton();
    // A copy, because a click may swap the dock's content while q is still needed.
    const Point q = dock->pointPressionLocal;
    if (!dock->pressionEnAttente) {
        Survol(dock, now, p);
    } else {
        // A pending press drops the hover first, since caseSurvolee points into a layout that the
        // click or drag may replace.
        if (dock->caseSurvolee) {
            SurvoleCaseDock(dock->caseSurvolee, 0);
            dock->caseSurvolee = nullptr;
        }
        if (!bouton) {
            dock->pressionEnAttente = 0;
            if (!dock->glisse) {
                // A click may replace the dock's content; the record stays.
                Clic(dock, q, p);
            }
            dock->glisse = 0;
        } else if (!dock->glisse) {
            // A drag starts after more than 20 pixels, counted as horizontal plus vertical
            // distance, or more than 6 once the press is over 15 ticks old. Ten pixels after 5
            // ticks is still a click; the same ten after 16 ticks is a drag.
            const int32_t m = std::abs(p.h - q.h) + std::abs(p.v - q.v);
            GroupeDock *g = GroupeSousPoint(dock, q);
            // Pressing on a coasting row stops it, even if no drag follows.
            if (g) {
                dock->vitesseGlisse = 0;
                g->vitesse = 0;
            }
            if (m > 20 || (m > 6 && now - dock->tickPression > 15)) {
                // The grip is tried before the row beneath it, and the test also records the grab
                // offset. A row can be dragged only if its content is longer than what it shows;
                // otherwise the press stays a possible click or repeat.
                if (SurCommande(dock, dock->rectPoignee, q)) {
                    dock->glisse = 1;
                    dock->modePoignee = 1;
                    dock->groupeDefile = nullptr;
                } else if (g && !EmptyRect(&g->rect) && g->contenu > LongueurVisible(g)) {
                    dock->groupeDefile = g;
                    dock->glisse = 1;
                    dock->vitesseGlisse = 0;
                    dock->glisseCumule = 0;
                } else {
                    dock->groupeDefile = nullptr;
                }
            }
            if (!dock->glisse && now - dock->tickPression > 30)
                Repete(dock, q);
        } else {
            Glisse(dock, now, p);
        }
    }
    // Both updates come after Survol and Glisse, which compare p with the previous pass.
    // tickMouvement is the start of the idle time that brings the controls up.
    if (p.h != dock->dernierPoint.h || p.v != dock->dernierPoint.v)
        dock->tickMouvement = now;
    dock->dernierPoint = p;
    AnimeDock(dock);
    definition->occupe = 0;
}

// Finds the cell drawn at a point in dock coordinates, or null in the gaps and outside the rows.
// The result is valid until the layout is next replaced.
CaseDock *CaseDockSousPoint(ObjetDock *dock, int16_t x, int16_t y)
{
    if (!dock)
        return nullptr;
    const Point p = {y, x};
    for (int16_t g = 0; g < dock->nbGroupes; g++) {
        GroupeDock &groupe = dock->groupes[g];
        // Testing the row first hides cells that are scrolled out of it from the mouse.
        if (!groupe.nbSections || !DansRect(p, groupe.rect))
            continue;
        // Section rectangles are relative to the scrolled row and cell rectangles to their
        // section. With a row at 100, an offset of -40, a section at 200 and a cell at 10, the
        // cell starts at 100 - 40 + 200 + 10 = 270.
        const int16_t dx = (int16_t)(groupe.rect.left + GetDecalageGroupeDock(&groupe, true));
        for (int16_t s = 0; s < groupe.nbSections; s++) {
            SectionDock &section = groupe.sections[s];
            Rect rs = section.rect;
            _OffsetRect(&rs, dx, groupe.rect.top);
            if (!DansRect(p, rs))
                continue;
            for (int16_t c = 0; c < section.nbCases; c++) {
                Rect rc = section.cases[c].rect;
                _OffsetRect(&rc, rs.left, rs.top);
                if (DansRect(p, rc))
                    return &section.cases[c];
            }
        }
    }
    return nullptr;
}

// Sets or clears the hover bit and the help message that goes with it. The cell is redrawn only
// when the bit really changes, so repeating a call costs no drawing of the cell.
void SurvoleCaseDock(CaseDock *c, Boolean survole)
{
    if (!c || !c->element)
        return;
    ElementDock *e = c->element;
    ObjetDock *dock = c->section && c->section->groupe ? c->section->groupe->dock : nullptr;
    const Boolean avant = (e->etat & kEtatDockSurvole) != 0;
    if (survole) {
        char texte[512] = "";
        const char *chaine = nullptr;
        // This one button changes meaning with its variant value, so its help comes from
        // application strings 670 to 672. A missing or empty string falls back to the palette's
        // own help text.
        if (e->palette == kPaletteEdite && e->item == 2 && e->valeurVariante <= 2)
            chaine = GetChaineApp((int16_t)(670 + e->valeurVariante));
        if (chaine && *chaine)
            snprintf(texte, sizeof texte, "%s", chaine);
        else
            GetTexteAideItemPalette(e->palette, e->item, texte, (int32_t)sizeof texte);
        if (dock) {
            // On the left and right edges no help text is shown: the message is emptied instead.
            if (dock->cote == 1 || dock->cote == 2) {
                SetMessageDock(dock, "");
                EffaceMessageDock(dock);
            } else {
                SetMessageDock(dock, texte);
            }
        }
        e->etat |= kEtatDockSurvole;
        if (!avant)
            RedessineCaseDock(c);
    } else {
        e->etat &= (uint16_t)~kEtatDockSurvole;
        if (dock)
            EffaceMessageDock(dock);
        if (avant)
            RedessineCaseDock(c);
    }
}

// Carries a click to the palette that owns the element. The dock's own state (chosen bit, variant,
// neighbours) is settled first, then the palette's item-hit procedure runs, then the element's
// state is read again from the application.
void ActiveCaseDock(CaseDock *c)
{
    if (!c || !c->element)
        return;
    ElementDock *e = c->element;
    ObjetDock *dock = c->section && c->section->groupe ? c->section->groupe->dock : nullptr;
    Boolean redessine = true;
    Boolean permis = true;
    // A chosen element is released and redrawn at once, but the palette still receives the hit
    // below.
    if (e->etat & kEtatDockChoisi) {
        e->etat &= (uint16_t)~kEtatDockChoisi;
        RedessineCaseDock(c);
        redessine = false;
    } else {
        if (e->variante) {
            const uint32_t idSection = c->section && c->section->def ? c->section->def->id : 0;
            // If a cell of the same section with another variant value is chosen, this click only
            // switches the variant: the value is stored and the choice moves, but permis stops the
            // hit from reaching the palette.
            if (SectionDock *s = ChercheSectionDock(dock, idSection))
                for (int16_t i = 0; i < s->nbCases; i++) {
                    const ElementDock *autre = s->cases[i].element;
                    if (&s->cases[i] != c && autre && autre->variante && autre->valeurVariante != e->valeurVariante &&
                        (autre->etat & kEtatDockChoisi))
                        permis = false;
                }
            *e->variante = (int16_t)e->valeurVariante;
        }
        if (e->comportement & kComportementChoix) {
            const uint32_t id = c->section && c->section->def ? c->section->def->id : 0;
            // Sections 8, 9 and 10 share one choice, so choosing in one passes all three. Sections
            // 4 to 6 leave their neighbours alone, and in 13 the elements 81 to 85 are toggled
            // while 86 is not. Unlisted sections make a choice among their own cells. Cases that
            // clear redessine skip the final redraw.
            switch (id) {
            case 1: ChoisitCaseDockRadio(c, 1u, 0u); break;
            case 3: ChoisitCaseDockRadio(c, 3u, 0u); redessine = false; break;
            case 4:
            case 5:
            case 6: break;
            case 8:
            case 9:
            case 10: ChoisitCaseDockRadio(c, 10u, 8u, 9u, 0u); redessine = false; break;
            case 13:
                if (e->id != 86)
                    BasculeCaseDock(c, 81u, 82u, 83u, 84u, 85u, 0u);
                break;
            default: ChoisitCaseDockRadio(c, id, 0u); redessine = false; break;
            }
        }
        // Elements without a palette end here, with just the dock's state changed.
        if (e->palette == 0 || !permis)
            return;
    }
    DescripteurPalette *d = GetPaletteParId(e->palette);
    ProcItemPalette hit = d ? (ProcItemPalette)d->slots[kSlotItemHit] : nullptr;
    if (!hit)
        return;
    hit(GetDialoguePalette(d), e->item);
    // The element belongs to the definition's table and outlives a layout. The cell c does not,
    // and is usable below because occupe, held by SuitSourisDock, keeps MetAJourIconeDock from
    // replacing the layout during the hit.
    MetAJourEtatElementDock(e);
    if (redessine)
        RedessineCaseDock(c);
}

void DPDoubleClickIcon(CaseDock *c)
{
    if (!c || !c->element)
        return;
    ElementDock *e = c->element;
    switch (e->id) {
    case 122: {
        // The aspect scale is edited in place, in a field 30 wide and 14 high centred on the cell,
        // starting 8 below its top. It is converted to window coordinates before it is framed, and
        // the value typed is held within the allowed range.
        Rect r;
        GetRectCaseDock(c, &r);
        const int16_t milieu = (int16_t)((r.left + r.right) / 2);
        Rect champ = {(int16_t)(r.top + 8), (int16_t)(milieu - 15), (int16_t)(r.top + 22), (int16_t)(milieu + 15)};
        ObjetDock *dock = c->section && c->section->groupe ? c->section->groupe->dock : nullptr;
        Rect f = champ;
        if (dock)
            RectDockVersFenetre(dock, &champ, &f);
        _FrameRect(&f);
        InsetRect(&f, 1, 1);
        int16_t v = EditeShortCouleur(&f, 0, GetEchelleAspect(), nullptr, 0);
        v = std::min<int16_t>(std::max<int16_t>(v, kEchelleAspectMin), kEchelleAspectMax);
        SetEchelleAspect(v);
        RedessineTousDocks();
        break;
    }
    case 22:
        if (SDoc *doc = GetFrontDocument())
            DialogueMetronome(doc);
        // The state is read again even when there was no document and so no dialog.
        MetAJourEtatElementDock(e);
        break;
    case 80: DialogueNoletDuree(); break;
    default: Collapse("DPDoubleClickIcon"); break;
    }
}

void RetailleDockSouris(ObjetDock *dock, Point p)
{
    if (!dock)
        return;
    // The thickness follows the pointer plus the grab offset, between 72 and 288: offset 7 and
    // pointer 150 give 157, pointer 400 gives 288. The preference is set in memory here, not
    // saved, and an unchanged thickness avoids a costly relayout.
    const int32_t T = std::min<int32_t>(std::max<int32_t>(p.v + dock->decalagePoignee, 72), 288);
    Prefs.DockHeight = (int16_t)T;
    if (T == dock->epaisseur)
        return;
    SetGeometrieDock(dock, dock->cote, dock->longueur, T);
}

// ---------------------------------------------------------------------------
// Relayout and animation

namespace {

ProcSuiviTransitionDock sSuiviTransition;
int32_t sNbImagesTransition;

int32_t Tronque(double v) { return (int32_t)v; }

// Gives a at e 0 and b at e 1; fractions between are cut toward zero, so 10 to 25 at 0.5 gives 17.
int32_t Melange(int32_t a, int32_t b, float e) { return Tronque(a + (double)(b - a) * e); }

Rect MelangeRect(const Rect &a, const Rect &b, float e)
{
    return Rect{(int16_t)Melange(a.top, b.top, e), (int16_t)Melange(a.left, b.left, e),
                (int16_t)Melange(a.bottom, b.bottom, e), (int16_t)Melange(a.right, b.right, e)};
}

// A rectangle shrinking to its centre as e goes from 0 to 1.
Rect RetrecitRect(const Rect &r, float e)
{
    const int32_t mv = (r.top + r.bottom) / 2, mh = (r.left + r.right) / 2;
    return Rect{(int16_t)Melange(r.top, mv, e), (int16_t)Melange(r.left, mh, e), (int16_t)Melange(r.bottom, mv, e),
                (int16_t)Melange(r.right, mh, e)};
}

// A rectangle growing from its centre as e goes from 0 to 1.
Rect GranditRect(const Rect &r, float e)
{
    const int32_t mv = (r.top + r.bottom) / 2, mh = (r.left + r.right) / 2;
    return Rect{(int16_t)Melange(mv, r.top, e), (int16_t)Melange(mh, r.left, e), (int16_t)Melange(mv, r.bottom, e),
                (int16_t)Melange(mh, r.right, e)};
}

uint32_t IdDe(const GroupeDock &g) { return g.def ? g.def->id : 0; }
uint32_t IdDe(const SectionDock &s) { return s.def ? s.def->id : 0; }
uint32_t IdDe(const CaseDock &c) { return c.element ? c.element->id : 0; }

// Old entries in order with their partner of the same identity (or none),
// then the new entries that had none.
template <typename T>
std::vector<std::pair<T *, T *>> Paires(T *anciens, int16_t nbAnciens, T *nouveaux, int16_t nbNouveaux)
{
    if (!anciens)
        nbAnciens = 0;
    if (!nouveaux)
        nbNouveaux = 0;
    // Old A, B, C against new B, D, A gives A-A, B-B, C-none, none-D. The pris marks let a new
    // entry be taken once, so repeated ids pair up in order, and an id of 0 never finds a partner.
    // No pair has both sides empty.
    std::vector<std::pair<T *, T *>> paires;
    std::vector<bool> pris((size_t)std::max<int16_t>(nbNouveaux, 0), false);
    for (int16_t i = 0; i < nbAnciens; i++) {
        T *partenaire = nullptr;
        const uint32_t id = IdDe(anciens[i]);
        for (int16_t j = 0; id && j < nbNouveaux; j++)
            if (!pris[(size_t)j] && IdDe(nouveaux[j]) == id) {
                pris[(size_t)j] = true;
                partenaire = &nouveaux[j];
                break;
            }
        paires.push_back({&anciens[i], partenaire});
    }
    for (int16_t j = 0; j < nbNouveaux; j++)
        if (!pris[(size_t)j])
            paires.push_back({nullptr, &nouveaux[j]});
    return paires;
}

// The rectangle and content length of a frame entry: both sides glide, an
// old one alone shrinks to its centre, a new one alone grows from its own.
void Interpole(const Rect *ra, int32_t la, const Rect *rb, int32_t lb, float e, Rect *r, int32_t *l)
{
    // At least one rectangle must be given; the callers see to it by skipping pairs with nothing
    // on either side.
    if (ra && rb) {
        *r = MelangeRect(*ra, *rb, e);
        *l = Melange(la, lb, e);
    } else if (ra) {
        *r = RetrecitRect(*ra, e);
        *l = Tronque(la - (double)la * e);
    } else {
        *r = GranditRect(*rb, e);
        *l = Tronque((double)lb * e);
    }
}

// Null for a count of 0 as well as for a failed allocation; callers then set their count to 0, so
// loops over the array do not run. The memory comes zeroed, so skipped entries stay empty.
template <typename T> T *Tableau(size_t n)
{
    return n ? (T *)NewPtrMemClear((Size)(sizeof(T) * n), 0x64676962) : nullptr;
}

// Progress of a transition after r of its length, in tenths.
float ProgressionTransition(double r)
{
    if (r > 1)
        return 1;
    // A slow start and a slow end; the factor makes both halves meet at 0.5 in the middle.
    // Rounding down to tenths gives 0.1 at r 0.25 and 0.8 at r 0.75, so a transition draws at most
    // eleven different frames.
    if (r < 0.5)
        return (float)(std::floor(10 * 1.8660659522351644 * std::pow(r, 1.9)) / 10);
    return (float)(std::floor(10 * (1 - 1.8660659522351644 * std::pow(1 - r, 1.9))) / 10);
}

// A frame of a transition: the dock's drawing state over interpolated
// groups. It borrows the dock's message, which is given back before the
// frame is freed; it has no strip images of its own.
ObjetDock *CreeImageTransition(ObjetDock *dock, ObjetDock *nouveau, float e)
{
    ObjetDock *image = (ObjetDock *)NewPtrMemClear(sizeof(ObjetDock), 0x64676962);
    if (!image)
        return nullptr;
    image->definition = dock->definition;
    image->cote = dock->cote;
    image->actif = dock->actif;
    image->visibiliteCommandes = dock->visibiliteCommandes;
    image->rectPoignee = dock->rectPoignee;
    image->rectReglages = dock->rectReglages;
    image->rectBandeau = dock->rectBandeau;
    image->message = dock->message;
    image->longueurMessage = dock->longueurMessage;
    image->taillePolice = dock->taillePolice;
    image->nbLignes = dock->nbLignes;
    memcpy(image->lignes, dock->lignes, sizeof image->lignes);
    image->ligneCourante = dock->ligneCourante;
    image->tickLigne = dock->tickLigne;
    image->dureeLigne = dock->dureeLigne;
    image->dureeGlisse = dock->dureeGlisse;
    image->debutFondu = dock->debutFondu;
    image->dureeFondu = dock->dureeFondu;
    image->timeSlider = dock->timeSlider;
    image->tickMouvement = dock->tickMouvement;
    image->tickObservation = dock->tickObservation;
    // The frame's own size glides too, while the control and strip rectangles copied above stay
    // those of the old layout.
    image->longueur = Melange(dock->longueur, nouveau->longueur, e);
    image->epaisseur = Melange(dock->epaisseur, nouveau->epaisseur, e);
    image->imageInterpolee = 1;
    InterpoleGroupesDock(dock, nouveau, image, e);
    return image;
}

void LibereImageTransition(ObjetDock *image)
{
    if (!image)
        return;
    // Without this, freeing the frame would also free the message the live dock still shows.
    image->message = nullptr; // the dock's own
    LibereObjetDock(image);
}

} // namespace

void SetSuiviTransitionDock(ProcSuiviTransitionDock suivi) { sSuiviTransition = suivi; }

int32_t GetNbImagesTransitionDock(void) { return sNbImagesTransition; }

void InterpoleCasesDock(SectionDock *ancienne, SectionDock *nouvelle, SectionDock *image, float e)
{
    if (!image)
        return;
    const auto paires = Paires<CaseDock>(ancienne ? ancienne->cases : nullptr, ancienne ? ancienne->nbCases : 0,
                                         nouvelle ? nouvelle->cases : nullptr, nouvelle ? nouvelle->nbCases : 0);
    image->cases = Tableau<CaseDock>(paires.size());
    image->nbCases = image->cases ? (int16_t)paires.size() : 0;
    for (int16_t i = 0; i < image->nbCases; i++) {
        const CaseDock *a = paires[(size_t)i].first, *b = paires[(size_t)i].second;
        CaseDock &c = image->cases[i];
        // Both sides of a pair have the same element id, so the old side's element serves when
        // there is one. Elements are shared with the layouts, not copied.
        c.element = a ? a->element : b->element;
        c.section = image;
        int32_t sans = 0;
        Interpole(a ? &a->rect : nullptr, 0, b ? &b->rect : nullptr, 0, e, &c.rect, &sans);
        // The picture size is that of the destination cell, or of the old one if the cell is going
        // away. It stays the same through the transition, while the rectangle it is stretched over
        // changes with e.
        const Rect &taille = b ? b->rect : a->rect;
        c.largeurImage = (int16_t)(taille.right - taille.left);
        c.hauteurImage = (int16_t)(taille.bottom - taille.top);
    }
}

void InterpoleSectionsDock(GroupeDock *ancien, GroupeDock *nouveau, GroupeDock *image, float e)
{
    if (!image)
        return;
    const auto paires =
        Paires<SectionDock>(ancien ? ancien->sections : nullptr, ancien ? ancien->nbSections : 0,
                            nouveau ? nouveau->sections : nullptr, nouveau ? nouveau->nbSections : 0);
    image->sections = Tableau<SectionDock>(paires.size());
    image->nbSections = image->sections ? (int16_t)paires.size() : 0;
    for (int16_t i = 0; i < image->nbSections; i++) {
        SectionDock *a = paires[(size_t)i].first, *b = paires[(size_t)i].second;
        SectionDock &s = image->sections[i];
        s.groupe = image;
        // A section without cells counts as missing: if its cells are gone from the new layout it
        // shrinks to its centre instead of gliding to an empty place. With nothing on either side
        // the entry stays zeroed, without cells or definition.
        const Boolean pa = a && a->nbCases > 0, pb = b && b->nbCases > 0;
        if (!pa && !pb)
            continue;
        s.def = pa ? a->def : b->def;
        Interpole(pa ? &a->rect : nullptr, pa ? a->contenu : 0, pb ? &b->rect : nullptr, pb ? b->contenu : 0, e,
                  &s.rect, &s.contenu);
        if (a)
            memcpy(s.couleur, a->couleur, sizeof s.couleur);
        // Comes second so that the new colour wins when both exist; a section on its way out keeps
        // its old one.
        if (b)
            memcpy(s.couleur, b->couleur, sizeof s.couleur);
        InterpoleCasesDock(pa ? a : nullptr, pb ? b : nullptr, &s, e);
    }
}

// Same rules as for sections, one level up: groups are paired by id, those without sections count
// as missing, and their sections are blended in turn.
void InterpoleGroupesDock(ObjetDock *ancien, ObjetDock *nouveau, ObjetDock *image, float e)
{
    if (!image)
        return;
    const auto paires = Paires<GroupeDock>(ancien ? ancien->groupes : nullptr, ancien ? ancien->nbGroupes : 0,
                                           nouveau ? nouveau->groupes : nullptr, nouveau ? nouveau->nbGroupes : 0);
    image->groupes = Tableau<GroupeDock>(paires.size());
    image->nbGroupes = image->groupes ? (int16_t)paires.size() : 0;
    for (int16_t i = 0; i < image->nbGroupes; i++) {
        GroupeDock *a = paires[(size_t)i].first, *b = paires[(size_t)i].second;
        GroupeDock &g = image->groupes[i];
        g.dock = image;
        const Boolean pa = a && a->nbSections > 0, pb = b && b->nbSections > 0;
        if (!pa && !pb)
            continue;
        g.def = pa ? a->def : b->def;
        Interpole(pa ? &a->rect : nullptr, pa ? a->contenu : 0, pb ? &b->rect : nullptr, pb ? b->contenu : 0, e,
                  &g.rect, &g.contenu);
        InterpoleSectionsDock(pa ? a : nullptr, pb ? b : nullptr, &g, e);
    }
}

Boolean DessineImageTransitionDock(ObjetDock *dock, ObjetDock *nouveau, float e)
{
    if (!dock || !nouveau)
        return false;
    ObjetDock *image = CreeImageTransition(dock, nouveau, e);
    if (!image)
        return false;
    DessineDock(image);
    sNbImagesTransition++;
    // The observer sees the frame after it is drawn and must not keep the pointer, since the frame
    // is freed right after.
    if (sSuiviTransition)
        sSuiviTransition(image, e);
    LibereImageTransition(image);
    return true;
}

// Takes ownership of nouveau in every case: its content ends up in dock, or it is freed when there
// is no dock. A null nouveau leaves the dock as it is. The call returns only once the animation is
// over.
void TransitionDock(ObjetDock *dock, ObjetDock *nouveau)
{
    if (!nouveau)
        return;
    if (!dock) {
        LibereObjetDock(nouveau);
        return;
    }
    const uint32_t t0 = Maintenant();
    // Progress per tick: 30 ticks, about half a second, by default. With equal group counts the
    // comparison may shorten this to 7 ticks (result 1) or drop the animation (result 2).
    double vitesse = 1.0 / 30;
    Boolean anime = true;
    if (dock->nbGroupes == nouveau->nbGroupes) {
        const int16_t c = CompareDispositionDock(dock, nouveau);
        if (c == 1)
            vitesse = 1.0 / 7;
        else if (c == 2)
            anime = false;
    }
    if (anime) {
        // Progress comes in tenths: a frame equal to the one on the screen
        // is not drawn again.
        float montree = -1;
        // The loop is ended by the clock alone, so a replacement clock has to advance during it,
        // for instance from the observer, which is also called with a null frame on passes that
        // draw nothing.
        for (;;) {
            const double r = (double)(int32_t)(Maintenant() - t0) * vitesse;
            const float e = ProgressionTransition(r);
            if (e != montree && DessineImageTransitionDock(dock, nouveau, e))
                montree = e;
            else if (sSuiviTransition)
                sSuiviTransition(nullptr, e);
            // The frames were drawn directly, so the window's pending update area is cleared to
            // avoid a second drawing. ValidRect needs the window's port to be current.
            if (WindowPtr w = dock->definition ? dock->definition->fenetre : nullptr) {
                GrafPtr avant = nullptr;
                GetPort(&avant);
                _SetPort(GetWindowPort(w));
                Rect tout = GetWindowPort(w)->portRect;
                ValidRect(&tout);
                _SetPort(avant);
            }
            (void)Bouton();
            // Tested after drawing, so the last frame, at progress 1, is shown before the loop
            // ends.
            if (!(r < 1))
                break;
        }
    }
    // Has to wait until here: the frames read both layouts, and this call frees the old one.
    // Without an animation nothing is redrawn.
    Reprend(dock, nouveau);
    if (anime)
        DessineDock(dock);
}

// One step of everything that moves by itself: the strip's message, rows still coasting and the
// carrousels. It returns quickly when nothing is due, so it can be called on each tracking pass.
void AnimeDock(ObjetDock *dock)
{
    if (!dock)
        return;
    const uint32_t now = Maintenant();
    // The strip's time slider follows the document worked on.
    if (SDoc *doc = GetFrontDocument())
        SetDocumentTimeSlider(nullptr, doc);
    if (!EmptyRect(&dock->rectBandeau))
        DessineMessageDock(dock, 0);
    // Coasting rows, at most once every two ticks.
    const uint32_t pas = (now + 1) / 2;
    if (pas != dock->tickInertie) {
        // At most one step is made per call; steps missed between calls are not caught up.
        dock->tickInertie = pas;
        for (int16_t i = 0; i < dock->nbGroupes; i++) {
            GroupeDock *g = &dock->groupes[i];
            const int32_t s = g->vitesse;
            if (!s || !g->def)
                continue;
            g->def->decalage += s;
            BorneDecalageGroupeDock(g, false);
            // Each step keeps 92 percent of the speed and takes off 10 more: 320 becomes 294 - 10
            // = 284. The fixed part brings the row to a stop, since 10 becomes 9 - 10 = -1, a
            // change of sign, which is turned into 0.
            int32_t n = s * 92 / 100 + (s > 0 ? -10 : 10);
            if ((n > 0) != (s > 0))
                n = 0;
            g->vitesse = n;
            DessineGroupeDock(g);
            Rect f;
            RectDockVersFenetre(dock, &g->rect, &f);
            DessineCommandesDock(dock, &f);
        }
    }
    // Carrousels, each at most once every four ticks, from the clock alone.
    CarrouselDock *rangs = dock->definition ? dock->definition->carrousels : nullptr;
    if (!rangs)
        return;
    const uint32_t q = now / 4;
    // The lower bound keeps a speed of 0 from dividing by zero.
    const double k = std::max(Prefs.DockAnimSpeed, 0.01f);
    for (int16_t gi = 0; gi < dock->nbGroupes; gi++) {
        GroupeDock &g = dock->groupes[gi];
        for (int16_t si = 0; si < g.nbSections; si++) {
            SectionDock &s = g.sections[si];
            for (int16_t ci = 0; ci < s.nbCases; ci++) {
                CaseDock *c = &s.cases[ci];
                if (!c->element || !(c->element->aspect & kAspectCarrousel))
                    continue;
                CarrouselDock *rang = ChercheCarrousel(rangs, c->element->id);
                // A carrousel with a period of 0 is left still, which also protects the divisions
                // below.
                if (!rang || rang->dernierPas == q || !rang->periode)
                    continue;
                rang->dernierPas = q;
                const uint32_t delai = rang->phase * 60 / 1000;
                // Milliseconds become ticks through the factor 0.06. A period of 3000 at speed 1
                // is 180 ticks and a phase of 500 is 30, so at tick 501 X is 531 / 180 = 2.95:
                // image index 2, with 0.95 of its turn gone.
                const double X = (double)(now + delai) / (0.06 * rang->periode / k);
                const double n = std::floor(X), u = X - n;
                // The image rests until the fraction f, then slides to the next. With a transition
                // of 600 in 3000, f is 0.8; u 0.95 is then three quarters of the slide, w 0.75,
                // eased to about 0.85.
                const double f = 1 - (double)rang->transition / rang->periode;
                double p = 0;
                if (u > f) {
                    const double w = f < 1 ? (u - f) / (1 - f) : 1;
                    p = w < 0.5 ? 1.6245048464053335 * std::pow(w, 1.7)
                                : 1 - 1.6245048464053335 * std::pow(1 - w, 1.7);
                }
                // Redraws only on a change, so a resting carrousel costs no drawing.
                if ((float)p != rang->progression || (uint32_t)n != rang->index) {
                    rang->progression = (float)p;
                    rang->index = (uint32_t)n;
                    RedessineCaseDock(c);
                }
            }
        }
    }
}

// ---------------------------------------------------------------------------
// Geometry

void SetCalculRectEcranDock(Boolean enCours) { sCalculRectEcran = enCours; }

// Takes the dock off a screen rectangle, on the side the dock occupies. The flag raised by
// SetGeometrieDock suspends this, so that the dock can measure the whole screen when placing
// itself.
void AjusteRectPourDocks(Rect *r)
{
    if (!r || sCalculRectEcran)
        return;
    for (ObjetDock *dock = PremierDockListe(); dock; dock = DockListeSuivant(dock)) {
        ObjetDock *montre = GetObjetDock();
        WindowPtr w = montre && montre->definition ? montre->definition->fenetre : nullptr;
        // Outside dock mode, or with the window hidden, the thickness is 0 and the rectangle keeps
        // its size.
        const int16_t t = (int16_t)(GetModeDock() && w && CarboniseIsWindowVisible(w) ? montre->epaisseur : 0);
        switch (dock->cote) {
        case 1: r->left = (int16_t)(r->left + t); break;
        case 2: r->right = (int16_t)(r->right - t); break;
        case 3: r->bottom = (int16_t)(r->bottom - t); break;
        default: r->top = (int16_t)(r->top + t); break;
        }
    }
}

// Moves and resizes the window, reserves the margin, builds the layout for the new size and then
// tells the geometry procedure. Negative lengths and thicknesses keep the present ones, and an
// unchanged geometry does nothing.
void SetGeometrieDock(ObjetDock *dock, int32_t cote, int32_t L, int32_t T)
{
    if (!dock)
        return;
    const int32_t cote0 = dock->cote, L0 = dock->longueur, T0 = dock->epaisseur;
    if ((int16_t)T == T0 && L == L0 && cote == cote0)
        return;
    if (L < 0)
        L = L0;
    if (T < 0)
        T = T0;
    dock->cote = cote;
    Rect S;
    const Rect cent = {0, 0, 100, 100};
    // With the dock's own thickness already taken off, the window would be placed away from the
    // edge by that much.
    sCalculRectEcran = 1;
    GetRectEcranDeRect(&cent, &S);
    sCalculRectEcran = 0;
    DefinitionDock *definition = dock->definition;
    WindowPtr w = definition ? definition->fenetre : nullptr;
    if (w) {
        // On the left and right edges the length becomes the height. With L 900, T 137 and a
        // screen ending at 1440, a right dock is 137 wide and 900 high, at x 1303.
        int16_t x = S.left, y = S.top, largeur = (int16_t)L, hauteur = (int16_t)T;
        switch (cote) {
        case 1: largeur = (int16_t)T; hauteur = (int16_t)L; break;
        case 2: largeur = (int16_t)T; hauteur = (int16_t)L; x = (int16_t)(S.right - T); break;
        case 3: y = (int16_t)(S.bottom - T); break;
        default: break;
        }
        CarboniseSizeWindow(w, largeur, hauteur, false);
        CarboniseMoveWindow(w, x, y, false);
        Rect marges = {0, 0, 0, 0};
        switch (cote) {
        case 1: marges.left = (int16_t)T; break;
        case 2: marges.right = (int16_t)T; break;
        case 3: marges.bottom = (int16_t)T; break;
        default: marges.top = (int16_t)T; break;
        }
        TeloSetReservedMargins(&marges);
    }
    ObjetDock *nouveau = CreeObjetDock(L, T, cote, definition);
    if (!nouveau)
        return;
    // The press state is carried over because this runs in the middle of a grip drag, which would
    // otherwise end at its first step. caseSurvolee and groupeDefile must not be copied: they
    // point into the layout about to be freed.
    nouveau->actif = dock->actif;
    nouveau->modePoignee = dock->modePoignee;
    nouveau->majPression = dock->majPression;
    nouveau->pointPression = dock->pointPression;
    nouveau->pointPressionLocal = dock->pointPressionLocal;
    nouveau->tickPression = dock->tickPression;
    nouveau->doubleClic = dock->doubleClic;
    nouveau->glisse = dock->glisse;
    nouveau->decalagePoignee = dock->decalagePoignee;
    nouveau->pressionEnAttente = dock->pressionEnAttente;
    Reprend(dock, nouveau);
    DessineDock(dock);
    // Called last, when the dock already has its new geometry; the old values are passed beside
    // the new ones.
    if (definition && definition->geometrie)
        definition->geometrie(w, cote0, cote, L0, L, T0, T);
}

void GetGeometrieDock(ObjetDock *dock, int32_t *cote, int32_t *epaisseur)
{
    if (!dock)
        return;
    if (cote)
        *cote = dock->cote;
    if (epaisseur)
        *epaisseur = dock->epaisseur;
}

void NotifieGeometrieDock(ObjetDock *dock, int32_t cote0, int32_t L0, int32_t T0)
{
    if (dock && dock->definition && dock->definition->geometrie)
        dock->definition->geometrie(dock->definition->fenetre, cote0, dock->cote, L0, dock->longueur, T0,
                                    dock->epaisseur);
}

void SetProcGeometrieDock(ObjetDock *dock, ProcGeometrieDock proc)
{
    if (dock && dock->definition)
        dock->definition->geometrie = proc;
}

// A geometry procedure: pushes the windows overlapping the dock to the free side of it. The old
// geometry and the length are not used.
void EcarteFenetresDuDock(WindowPtr fenetre, int32_t, int32_t cote, int32_t, int32_t, int32_t, int32_t T)
{
    if (!fenetre)
        return;
    Rect D;
    CarboniseGetWindowStructRect(fenetre, &D);
    Rect marges = {0, 0, 0, 0};
    switch (cote) {
    case 1: marges.left = (int16_t)T; break;
    case 2: marges.right = (int16_t)T; break;
    case 3: marges.bottom = (int16_t)T; break;
    default: marges.top = (int16_t)T; break;
    }
    TeloSetReservedMargins(&marges);
    Rect S;
    GetRectEcranDeRect(&D, &S);
    for (WindowPtr w = FrontWindow(); w; w = CarboniseGetNextWindow(w)) {
        if (w == fenetre)
            continue;
        Rect R, avant, commun;
        CarboniseGetWindowStructRect(w, &R);
        // Windows that do not touch the dock stay where they are.
        if (!SectRect(&R, &D, &commun))
            continue;
        avant = R;
        // The window's outer rectangle is moved to start right at the dock, then cut to the
        // screen. Under a top dock ending at 137, a window from 50 to 850 goes to 137 to 937, cut
        // to 900 if the screen ends there.
        switch (cote) {
        case 1: _OffsetRect(&R, (int16_t)(D.right - R.left), 0); break;
        case 2: _OffsetRect(&R, (int16_t)(D.left - R.right), 0); break;
        case 3: _OffsetRect(&R, 0, (int16_t)(D.top - R.bottom)); break;
        default: _OffsetRect(&R, 0, (int16_t)(D.bottom - R.top)); break;
        }
        R.left = std::max(R.left, S.left);
        R.right = std::min(R.right, S.right);
        R.top = std::max(R.top, S.top);
        R.bottom = std::min(R.bottom, S.bottom);
        Rect C;
        CarboniseGetWindowContRect(w, &C);
        // The move is given for the content, while R is the outer frame, so the frame's thickness
        // is added back: with a title bar of 22, an outer top of 137 puts the content at 159.
        CarboniseMoveWindow(w, (int16_t)(R.left + C.left - avant.left), (int16_t)(R.top + C.top - avant.top), false);
        // Only these two kinds are resized to the cut rectangle, less the frame; other windows are
        // moved and keep their size.
        if (EstFenetreDocument(w) || IsFenetreNavigateurVantrel(w)) {
            const int16_t largeur = (int16_t)(Largeur(R) - (Largeur(avant) - Largeur(C)));
            const int16_t hauteur = (int16_t)(Hauteur(R) - (Hauteur(avant) - Hauteur(C)));
            CarboniseSizeWindow(w, largeur, hauteur, true);
        }
    }
}

// ---------------------------------------------------------------------------
// Every dock

void ActiveDocks(Boolean actifs)
{
    for (ObjetDock *dock = PremierDockListe(); dock; dock = DockListeSuivant(dock)) {
        AnimeDock(dock);
        dock->actif = actifs ? 1 : 0;
        DessineDock(dock);
    }
}

void RedessineTousDocks(void)
{
    for (ObjetDock *dock = PremierDockListe(); dock; dock = DockListeSuivant(dock))
        DessineDock(dock);
}

// Tells only of rows still coasting; carrousels and messages do not count.
Boolean DockEnMouvement(void)
{
    for (ObjetDock *dock = PremierDockListe(); dock; dock = DockListeSuivant(dock))
        for (int16_t g = 0; g < dock->nbGroupes; g++)
            if (dock->groupes[g].vitesse)
                return 1;
    return 0;
}

// Clears the dock's chosen bits for one palette without calling that palette, then draws the whole
// dock once.
void DeselectionnePaletteDockDans(ObjetDock *dock, int16_t id)
{
    if (!dock)
        return;
    for (int16_t g = 0; g < dock->nbGroupes; g++)
        for (int16_t s = 0; s < dock->groupes[g].nbSections; s++) {
            SectionDock &section = dock->groupes[g].sections[s];
            for (int16_t c = 0; c < section.nbCases; c++)
                if (section.cases[c].element && section.cases[c].element->palette == id)
                    section.cases[c].element->etat &= (uint16_t)~kEtatDockChoisi;
        }
    DessineDock(dock);
}

void DeselectionnePaletteDock(int16_t id)
{
    if (GetModeDock())
        DeselectionnePaletteDockDans(GetObjetDock(), id);
}

// ---------------------------------------------------------------------------
// Dock mode beside the palettes

Boolean PaletteCompatibleDock(int16_t id)
{
    if (!GetModeDock())
        return id != kPaletteDock;
    // One bit per id from 6007 to 6033: bit 0 is set, so 6007 is accepted, and bit 2 is clear, so
    // 6009 is not. A smaller id wraps to a large unsigned n and fails the last test, which lets
    // ids from 7016 up through.
    const uint16_t n = (uint16_t)(id - 6007);
    return n < 27 ? ((97813019u >> n) & 1) != 0 : id >= 7016;
}

Boolean EstFenetreDock(WindowPtr fenetre)
{
    if (!GetModeDock() || !fenetre)
        return false;
    DescripteurPalette *p = GetPaletteParId(kPaletteDock);
    return p && p->dialogue && (WindowPtr)p->dialogue == fenetre;
}

// To be run once on a freshly loaded menu: a second run would remove whatever has moved into the
// listed positions.
void ReduitMenuPalettesDock(void)
{
    MenuHandle m = GetMHandle(1006);
    if (!m || !GetModeDock())
        return;
    // From the highest item down, because deleting an item renumbers those after it.
    static const int16_t kRetires[] = {35, 34, 33, 32, 30, 29, 28, 27, 26, 24, 23, 22, 21, 20,
                                       19, 18, 17, 16, 15, 14, 13, 12, 11, 10, 9,  8,  3};
    for (int16_t item : kRetires)
        if (item <= CountMItems(m))
            DelMenuItem(m, item);
    if (MenuHandle commandes = GetMHandle(141)) {
        char texte[kMenuTextBytes] = "";
        GetItemUTF(commandes, 11, texte);
        if (texte[0])
            InsMenuItemUTF(m, texte, 2);
    }
}

int32_t GetNbActualisationsDock(void) { return sNbActualisations; }
void RazActualisationsDock(void) { sNbActualisations = 0; }

// Reads again the state of one palette's elements, or of all of them when id is negative, and does
// the least drawing that shows the change. Calls made while the dock is tracking the mouse are
// counted but otherwise ignored.
void MetAJourIconeDock(int16_t id, Boolean force)
{
    sNbActualisations++;
    ObjetDock *dock = GetObjetDock();
    if (!GetModeDock() || !dock || !dock->definition || dock->definition->occupe)
        return;
    // 0 does nothing, 1 redraws the changed cells, 2 or more builds a new layout. The bits add up,
    // so one change of each sort gives 3, and the layout is rebuilt.
    int need = force ? 2 : 0;
    std::vector<CaseDock *> changees;
    auto Rafraichit = [&](ElementDock *e) {
        const uint16_t etat = e->etat, index = e->indexEtat;
        MetAJourEtatElementDock(e);
        if (e->etat == etat && e->indexEtat == index)
            return;
        need |= ((e->etat ^ etat) & kEtatDockActif) ? 2 : 1;
        // An element that has no cell in the present layout is updated in the table but has
        // nothing to redraw.
        if (CaseDock *c = ChercheCaseDock(dock, e->id))
            changees.push_back(c);
    };
    for (ElementDock *e = dock->definition->elements; e && (e->id || e->nom); e++) {
        if (id >= 0 && e->palette != id)
            continue;
        // Family members sit in their own array, outside the main table, so they are refreshed
        // through their head element.
        if (e->membres && e->tailleFamille > 0)
            for (uint16_t k = 0; k < e->tailleFamille; k++)
                Rafraichit(&e->membres[k]);
        Rafraichit(e);
    }
    if (need == 1) {
        for (CaseDock *c : changees)
            RedessineCaseDock(c);
    } else if (need >= 2) {
        TransitionDock(dock, CreeObjetDock(dock->longueur, dock->epaisseur, dock->cote, dock->definition));
    }
}

// ---------------------------------------------------------------------------
// Settings

void ReglagesDockParDefaut(void)
{
    // DockButton is an index into the element table, not an id. It stays 0 if the element is not
    // found, which DessineBoutonApercuDock takes as no button. The settings change in memory only;
    // saving is left to the caller.
    int16_t bouton = 0;
    ElementDock *table = GetTableElementsDock();
    for (int16_t i = 0; table && table[i].nom; i++)
        if (table[i].id == 361) {
            bouton = i;
            break;
        }
    Prefs.DockButton = bouton;
    Prefs.DockAnimKind = 2;
    Prefs.DockPosition = 0;
    Prefs.DockSaturation = 0.4f;
    Prefs.DockGroupLightness = 0.5f;
    Prefs.DockHeight = 137;
    Prefs.DockAnimOpacity = 0.4f;
    Prefs.DockAnimSpeed = 1.0f;
}

// ---------------------------------------------------------------------------
// The preferences' preview dock

namespace {

ObjetDock *sApercu;
ElementDock *sSurvolApercu;

// Element ids for the preview's sections, ended by 0.
const uint32_t kApercuOutils[] = {1, 4, 6, 0};
const uint32_t kApercuJeu[] = {15, 16, 0};
const uint32_t kApercuFenetres[] = {10, 12, 13, 0};

void ColoreApercu(void)
{
    for (int16_t g = 0; sApercu && g < sApercu->nbGroupes; g++)
        ColoreSectionsDock(&sApercu->groupes[g]);
}

// Draws the preview clipped to rect, and leaves the port's clip and the current port as they were.
void DessineApercu(const Rect *rect)
{
    if (!sApercu || !rect)
        return;
    DefinitionDock *d = sApercu->definition;
    GrafPtr port = d && d->fenetre ? GetWindowPort(d->fenetre) : d ? d->port : nullptr;
    if (!port)
        return;
    ColoreApercu();
    GrafPtr avant = nullptr;
    GetPort(&avant);
    _SetPort(port);
    RgnHandle ancien = NewRgn();
    GetClip(ancien);
    ClipRect(rect);
    const RGBColor fond = {32000, 32000, 32000};
    RGBForeColor(&fond);
    PaintRect(rect);
    for (int16_t g = 0; g < sApercu->nbGroupes; g++)
        DessineGroupeDockDans(&sApercu->groupes[g], rect);
    // SetClip acts on the current port, which drawing the groups may have changed.
    _SetPort(port);
    SetClip(ancien);
    DisposeRgn(ancien);
    _SetPort(avant);
}

} // namespace

ObjetDock *GetApercuDock(void) { return sApercu; }

void OuvreApercuDock(WindowPtr fenetre, const Rect *rect)
{
    FermeApercuDock();
    if (!rect)
        return;
    const int32_t H = Hauteur(*rect), W = Largeur(*rect);
    if (H < 1 || W < 1)
        return;
    // The images are made before the window is known: the preview's
    // window is a dialog whose content must not be painted over meanwhile.
    DefinitionDock *d = NouvelleDefinitionDock(nullptr, nullptr, GetTableGroupesApercuDock(),
                                               GetTableSectionsApercuDock(), GetTableElementsApercuDock(),
                                               GetTableCarrouselsApercuDock());
    if (!d)
        return;
    d->fenetre = fenetre;
    ObjetDock *a = (ObjetDock *)NewPtrMemClear(sizeof(ObjetDock), 0x64676962);
    if (!a) {
        LibereDefinitionDock(d);
        return;
    }
    a->actif = 1;
    a->longueur = W;
    a->cote = 0;
    a->epaisseur = H;
    a->definition = d;
    sSurvolApercu = nullptr;
    for (ElementDock *e = d->elements; e && e->nom; e++) {
        // The preview does not ask the application for states: its elements are simply active,
        // with 15 shown as chosen.
        e->etat = (uint16_t)(kEtatDockActif | (e->id == 15 ? kEtatDockChoisi : 0));
        if (!e->image)
            continue;
        const int32_t w = TeloGetPortPhysicalWidth(e->image), h = TeloGetPortPhysicalHeight(e->image);
        // Margins are percentages of the image: top, left, bottom, right. A 100 x 100 image with
        // 10 on the left and right is 120 wide for 100 high, so largeur is 1200 thousandths.
        const int32_t haut = -h * e->marges[0] / 100, gauche = -w * e->marges[1] / 100;
        const int32_t bas = h + h * e->marges[2] / 100, droite = w + w * e->marges[3] / 100;
        if (bas - haut > 0 && droite - gauche > 0)
            e->largeur = (droite - gauche) * 1000 / (bas - haut);
    }
    int16_t n = 0;
    while (d->groupes[n].id)
        n++;
    a->groupes = n ? (GroupeDock *)NewPtrMemClear((Size)(sizeof(GroupeDock) * n), 0x64676962) : nullptr;
    a->nbGroupes = a->groupes ? n : 0;
    for (int16_t i = 0; i < a->nbGroupes; i++) {
        a->groupes[i].def = &d->groupes[i];
        a->groupes[i].dock = a;
    }
    AjouteSectionsDock(a, 1, 1u, kApercuOutils, 0u);
    AjouteSectionsDock(a, 2, 3u, kApercuJeu, 4u, kApercuFenetres, 0u);
    GroupeDock *g1 = ChercheGroupeDock(a, 1), *g2 = ChercheGroupeDock(a, 2);
    // The first row is as wide as its content needs, within the rectangle: a height of 80 and a
    // content of 4500 give 360. The second takes what remains after a gap of one pixel. The
    // sections must have been added already, since contenu is read here.
    if (g1)
        g1->rect = Rect{rect->top, rect->left, (int16_t)(rect->top + H),
                        (int16_t)std::min<int32_t>(rect->left + H * g1->contenu / 1000, rect->left + W)};
    if (g2)
        g2->rect = Rect{rect->top, (int16_t)(g1 ? g1->rect.right + 1 : rect->left), (int16_t)(rect->top + H),
                        (int16_t)(rect->left + W)};
    for (int16_t i = 0; i < a->nbGroupes; i++) {
        GroupeDock &g = a->groupes[i];
        // A row squeezed to two pixels or less is not laid out.
        if (Largeur(g.rect) > 2 && Hauteur(g.rect) > 2)
            PlaceGroupeDock(&g);
    }
    ColoreApercu();
    a->tickMouvement = Maintenant();
    a->tickObservation = a->tickMouvement + 120;
    sApercu = a;
    SetDockApercu(a);
}

void DessineApercuDock(const Rect *rect) { DessineApercu(rect); }

void DessineBoutonApercuDock(const Rect *rect)
{
    if (!sApercu || !rect || Prefs.DockButton <= 0)
        return;
    ElementDock *table = sApercu->definition->elements;
    // Walking the table instead of indexing it directly keeps a stored index beyond its end from
    // being read.
    int16_t n = 0;
    while (table[n].nom && n < Prefs.DockButton)
        n++;
    if (n != Prefs.DockButton || !table[n].nom || !table[n].image)
        return;
    Rect r = *rect;
    InsetRect(&r, 1, 1);
    Offscreen *o = GetIconeDockZoomee(sApercu, table[n].id, table[n].image, table[n].monochrome, nullptr,
                                      Largeur(r), Hauteur(r), 0);
    if (!o)
        return;
    if (!sApercu->actif)
        OffscreenFadeOpacity(o, 20);
    const Rect src = {0, 0, Hauteur(r), Largeur(r)};
    CopieImageDock(sApercu, o, &src, &r);
    // The zoomed image is the caller's to close.
    TeloClosePortOffscreen(o);
}

void ChoisitElementApercuDock(const Rect *rect, Point point)
{
    if (!sApercu)
        return;
    // A point outside the icons gives null, which clears the present choice.
    ElementDock *choisi = IconeDockSousPoint(point);
    for (ElementDock *e = sApercu->definition->elements; e->nom; e++)
        if (e != choisi)
            e->etat &= (uint16_t)~kEtatDockChoisi;
    if (choisi)
        choisi->etat |= kEtatDockChoisi;
    DessineApercu(rect);
}

void SurvoleApercuDock(const Rect *rect, Point point)
{
    if (!sApercu)
        return;
    ElementDock *e = IconeDockSousPoint(point);
    if (e != sSurvolApercu) {
        // Both bits change before the single redraw, so the hover moves in one drawing.
        if (sSurvolApercu)
            sSurvolApercu->etat &= (uint16_t)~kEtatDockSurvole;
        if (e)
            e->etat |= kEtatDockSurvole;
        sSurvolApercu = e;
        DessineApercu(rect);
    }
    // Called even when the hover has not moved, so that the preview's carrousels keep turning.
    AnimeDock(sApercu);
}

void FermeApercuDock(void)
{
    if (!sApercu)
        return;
    // Kept aside because the record holding it is freed first. The record goes before the
    // definition, whose elements and groups it refers to.
    DefinitionDock *d = sApercu->definition;
    if (sSurvolApercu)
        sSurvolApercu->etat &= (uint16_t)~kEtatDockSurvole;
    sSurvolApercu = nullptr;
    LibereObjetDock(sApercu);
    sApercu = nullptr;
    SetDockApercu(nullptr);
    LibereDefinitionDock(d);
}
