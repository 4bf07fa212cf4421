// The dock's input, the take-over of a new layout and the dock's place on
// the screen.
#include "BreDockSaisie.h"

#include "BreAlertes.h"
#include "BreDialoguePreferences.h"
#include "BreDocument.h"
#include "BreDockDisposition.h"
#include "BreDockImages.h"
#include "BreEvenements.h"
#include "BrePaletteApparence.h"
#include "BrePaletteDuree.h"
#include "BrePaletteTimeSlider.h"
#include "BrePalettes.h"
#include "BrePalettesProvisoire.h"
#include "BreCommandesProvisoire.h"
#include "CursorMouse.h"
#include "QuickDrawRecords.h"
#include "Accessors.h"
#include "BreRessources.h"
#include "CompatAccessors.h"
#include "EcransFenetres.h"
#include "EventWait.h"
#include "Memory.h"
#include "MenuItems.h"
#include "Menus.h"
#include "MouseKeys.h"
#include "PhysicalWindows.h"
#include "Preferences.h"
#include "QuickDraw.h"
#include "Shapes.h"
#include "TimeManager.h"
#include "WinterSysMainScroll.h"
#include "Windows.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

ProcTickSaisieDock sTick;
ProcSourisSaisieDock sSouris;
ProcBoutonDock sBouton;
Boolean sCalculRectEcran;
int32_t sNbActualisations;

uint32_t Maintenant(void) { return sTick ? sTick() : TickCount(); }

int16_t Largeur(const Rect &r) { return (int16_t)(r.right - r.left); }
int16_t Hauteur(const Rect &r) { return (int16_t)(r.bottom - r.top); }

Boolean DockUtilisable(const ObjetDock *dock)
{
    return dock && dock->actif && dock->definition && !dock->definition->occupe;
}

// The pointer in dock coordinates.
void Souris(ObjetDock *dock, Point *p)
{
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

int32_t LongueurVisible(const GroupeDock *g)
{
    const int32_t h = Hauteur(g->rect);
    return h > 0 ? Largeur(g->rect) * 1000 / h : 0;
}

// The grip offset of a press on a corner control: thickness minus the
// press's y, or -1 when the press is not in the rectangle.
Boolean SurCommande(ObjetDock *dock, const Rect &r, Point q)
{
    dock->decalagePoignee = (int16_t)(DansRect(q, r) ? dock->epaisseur - q.v : -1);
    if (dock->decalagePoignee >= 0)
        return true;
    dock->decalagePoignee = -1;
    return false;
}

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
    const uint16_t comportement = c->element->comportement;
    if ((comportement & kComportementDouble) && dock->doubleClic)
        DPDoubleClickIcon(c);
    else if (comportement & kComportementClic)
        ActiveCaseDock(c);
    TransitionDock(dock, CreeObjetDock(dock->longueur, dock->epaisseur, dock->cote, dock->definition));
}

void Repete(ObjetDock *dock, Point q)
{
    CaseDock *c = CaseDockSousPoint(dock, q.h, q.v);
    if (!c || !(c->element->comportement & kComportementRepete))
        return;
    c->element->etat &= (uint16_t)~kEtatDockChoisi;
    ActiveCaseDock(c);
    if ((c = CaseDockSousPoint(dock, q.h, q.v)) != nullptr)
        c->element->etat &= (uint16_t)~kEtatDockChoisi;
}

void Survol(ObjetDock *dock, uint32_t now, Point p)
{
    const Rect poigneeAvant = dock->rectPoignee, reglagesAvant = dock->rectReglages;
    const int16_t visibiliteAvant = dock->visibiliteCommandes;
    GetRectsCommandesDock(dock->longueur, dock->epaisseur, &dock->rectPoignee, &dock->rectReglages);
    const int32_t T = dock->epaisseur;
    const int32_t inactif = (int32_t)(now - dock->tickMouvement);
    int32_t niveau;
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
    const double Dp = T > 0 ? std::min(std::max(D - T / 3, 0.0) / T, 1.0) : 1.0;
    dock->visibiliteCommandes = (int16_t)std::max((1 - Dp) * 100, (double)niveau);
    if (!_EqualRect(&poigneeAvant, &dock->rectPoignee) || !_EqualRect(&reglagesAvant, &dock->rectReglages) ||
        visibiliteAvant != dock->visibiliteCommandes) {
        Rect u = poigneeAvant;
        _UnionRect(&u, &dock->rectPoignee, &u);
        _UnionRect(&u, &reglagesAvant, &u);
        _UnionRect(&u, &dock->rectReglages, &u);
        DessineDockDans(dock, &u);
    }
    CaseDock *c = CaseDockSousPoint(dock, p.h, p.v);
    if (c != dock->caseSurvolee) {
        if (dock->caseSurvolee)
            SurvoleCaseDock(dock->caseSurvolee, 0);
        dock->caseSurvolee = c;
        if (c)
            SurvoleCaseDock(c, 1);
    }
}

void Glisse(ObjetDock *dock, uint32_t now, Point p)
{
    int32_t delta = 0;
    if (!dock->modePoignee) {
        if (GroupeDock *g = dock->groupeDefile) {
            const int32_t h = Hauteur(g->rect);
            delta = h > 0 ? (p.h - dock->dernierPoint.h) * 1000 / h : 0;
            g->vitesse = 0;
            g->def->decalage += delta;
            BorneDecalageGroupeDock(g, false);
            DessineGroupeDock(g);
            Rect f;
            RectDockVersFenetre(dock, &g->rect, &f);
            DessineCommandesDock(dock, &f);
        }
    } else if (!dock->majPression) {
        RetailleDockSouris(dock, p);
    } else {
        const int32_t moitie = dock->epaisseur / 2;
        float s = moitie > 0 ? ((p.v + dock->decalagePoignee) - 0.5f * dock->epaisseur) / moitie : 0;
        s = std::min(std::max(s, 0.0f), 1.0f);
        if (s != Prefs.DockSaturation) {
            Prefs.DockSaturation = s;
            DessineDock(dock);
        }
    }
    dock->glisseCumule += delta;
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
    ObjetDock ancien = *dock;
    *dock = *nouveau;
    for (int16_t g = 0; g < dock->nbGroupes; g++)
        dock->groupes[g].dock = dock;
    DisposePtrMem((Ptr)nouveau);
    // The previous content goes in a block of its own.
    ObjetDock *bloc = (ObjetDock *)NewPtrMemClear(sizeof(ObjetDock), 0x64676962);
    if (bloc) {
        *bloc = ancien;
        LibereObjetDock(bloc);
    }
}

} // namespace

void SetSourcesSaisieDock(ProcTickSaisieDock tick, ProcSourisSaisieDock souris, ProcBoutonDock bouton)
{
    sTick = tick;
    sSouris = souris;
    sBouton = bouton;
}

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
    dock->pressionEnAttente = 1;
    dock->doubleClic = (uint32_t)(e->when - dock->tickPression) < (uint32_t)GetDblTime();
    dock->tickPression = e->when;
    dock->tickVitesse = e->when;
    Point local = e->where;
    WindowPtr w = dock->definition->fenetre;
    if (w) {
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
    dock->majPression = (e->modifiers & 0x2200) != 0;
}

void SuitSourisDock(ObjetDock *dock)
{
    if (!DockUtilisable(dock))
        return;
    DefinitionDock *definition = dock->definition;
    definition->occupe = 1;
    const uint32_t now = Maintenant();
    Point p;
    Souris(dock, &p);
    const Boolean bouton = Bouton();
    const Point q = dock->pointPressionLocal;
    if (!dock->pressionEnAttente) {
        Survol(dock, now, p);
    } else {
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
            const int32_t m = std::abs(p.h - q.h) + std::abs(p.v - q.v);
            GroupeDock *g = GroupeSousPoint(dock, q);
            if (g) {
                dock->vitesseGlisse = 0;
                g->vitesse = 0;
            }
            if (m > 20 || (m > 6 && now - dock->tickPression > 15)) {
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
    if (p.h != dock->dernierPoint.h || p.v != dock->dernierPoint.v)
        dock->tickMouvement = now;
    dock->dernierPoint = p;
    AnimeDock(dock);
    definition->occupe = 0;
}

CaseDock *CaseDockSousPoint(ObjetDock *dock, int16_t x, int16_t y)
{
    if (!dock)
        return nullptr;
    const Point p = {y, x};
    for (int16_t g = 0; g < dock->nbGroupes; g++) {
        GroupeDock &groupe = dock->groupes[g];
        if (!groupe.nbSections || !DansRect(p, groupe.rect))
            continue;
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
        if (e->palette == kPaletteEdite && e->item == 2 && e->valeurVariante <= 2)
            chaine = GetChaineApp((int16_t)(670 + e->valeurVariante));
        if (chaine && *chaine)
            snprintf(texte, sizeof texte, "%s", chaine);
        else
            GetTexteAideItemPalette(e->palette, e->item, texte, (int32_t)sizeof texte);
        if (dock) {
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

void ActiveCaseDock(CaseDock *c)
{
    if (!c || !c->element)
        return;
    ElementDock *e = c->element;
    ObjetDock *dock = c->section && c->section->groupe ? c->section->groupe->dock : nullptr;
    Boolean redessine = true;
    Boolean permis = true;
    if (e->etat & kEtatDockChoisi) {
        e->etat &= (uint16_t)~kEtatDockChoisi;
        RedessineCaseDock(c);
        redessine = false;
    } else {
        if (e->variante) {
            const uint32_t idSection = c->section && c->section->def ? c->section->def->id : 0;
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
        if (e->palette == 0 || !permis)
            return;
    }
    DescripteurPalette *d = GetPaletteParId(e->palette);
    ProcItemPalette hit = d ? (ProcItemPalette)d->slots[kSlotItemHit] : nullptr;
    if (!hit)
        return;
    hit(GetDialoguePalette(d), e->item);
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
    const int32_t T = std::min<int32_t>(std::max<int32_t>(p.v + dock->decalagePoignee, 72), 288);
    Prefs.DockHeight = (int16_t)T;
    if (T == dock->epaisseur)
        return;
    SetGeometrieDock(dock, dock->cote, dock->longueur, T);
}

// ---------------------------------------------------------------------------
// Relayout

void TransitionDock(ObjetDock *dock, ObjetDock *nouveau)
{
    if (!dock || !nouveau)
        return;
    const Boolean identique =
        dock->nbGroupes == nouveau->nbGroupes && CompareDispositionDock(dock, nouveau) == 2;
    Reprend(dock, nouveau);
    if (!identique)
        DessineDock(dock);
}

void AnimeDock(ObjetDock *dock)
{
    if (!dock)
        return;
    const uint32_t pas = (Maintenant() + 1) / 2;
    if (pas == dock->tickInertie)
        return;
    dock->tickInertie = pas;
    for (int16_t i = 0; i < dock->nbGroupes; i++) {
        GroupeDock *g = &dock->groupes[i];
        const int32_t s = g->vitesse;
        if (!s)
            continue;
        g->def->decalage += s;
        BorneDecalageGroupeDock(g, false);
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

// ---------------------------------------------------------------------------
// Geometry

void SetCalculRectEcranDock(Boolean enCours) { sCalculRectEcran = enCours; }

void AjusteRectPourDocks(Rect *r)
{
    if (!r || sCalculRectEcran)
        return;
    for (ObjetDock *dock = PremierDockListe(); dock; dock = DockListeSuivant(dock)) {
        ObjetDock *montre = GetObjetDock();
        WindowPtr w = montre && montre->definition ? montre->definition->fenetre : nullptr;
        const int16_t t = (int16_t)(GetModeDock() && w && CarboniseIsWindowVisible(w) ? montre->epaisseur : 0);
        switch (dock->cote) {
        case 1: r->left = (int16_t)(r->left + t); break;
        case 2: r->right = (int16_t)(r->right - t); break;
        case 3: r->bottom = (int16_t)(r->bottom - t); break;
        default: r->top = (int16_t)(r->top + t); break;
        }
    }
}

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
    sCalculRectEcran = 1;
    GetRectEcranDeRect(&cent, &S);
    sCalculRectEcran = 0;
    DefinitionDock *definition = dock->definition;
    WindowPtr w = definition ? definition->fenetre : nullptr;
    if (w) {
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
        SystemDependantSetMDIReservedMargins(&marges);
    }
    ObjetDock *nouveau = CreeObjetDock(L, T, cote, definition);
    if (!nouveau)
        return;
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
    SystemDependantSetMDIReservedMargins(&marges);
    Rect S;
    GetRectEcranDeRect(&D, &S);
    for (WindowPtr w = FrontWindow(); w; w = CarboniseGetNextWindow(w)) {
        if (w == fenetre)
            continue;
        Rect R, avant, commun;
        CarboniseGetWindowStructRect(w, &R);
        if (!SectRect(&R, &D, &commun))
            continue;
        avant = R;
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
        CarboniseMoveWindow(w, (int16_t)(R.left + C.left - avant.left), (int16_t)(R.top + C.top - avant.top), false);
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

Boolean DockEnMouvement(void)
{
    for (ObjetDock *dock = PremierDockListe(); dock; dock = DockListeSuivant(dock))
        for (int16_t g = 0; g < dock->nbGroupes; g++)
            if (dock->groupes[g].vitesse)
                return 1;
    return 0;
}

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

void ReduitMenuPalettesDock(void)
{
    MenuHandle m = GetMHandle(1006);
    if (!m || !GetModeDock())
        return;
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

void MetAJourIconeDock(int16_t id, Boolean force)
{
    sNbActualisations++;
    ObjetDock *dock = GetObjetDock();
    if (!GetModeDock() || !dock || !dock->definition || dock->definition->occupe)
        return;
    int need = force ? 2 : 0;
    std::vector<CaseDock *> changees;
    auto Rafraichit = [&](ElementDock *e) {
        const uint16_t etat = e->etat, index = e->indexEtat;
        MetAJourEtatElementDock(e);
        if (e->etat == etat && e->indexEtat == index)
            return;
        need |= ((e->etat ^ etat) & kEtatDockActif) ? 2 : 1;
        if (CaseDock *c = ChercheCaseDock(dock, e->id))
            changees.push_back(c);
    };
    for (ElementDock *e = dock->definition->elements; e && (e->id || e->nom); e++) {
        if (id >= 0 && e->palette != id)
            continue;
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
