// The dock's layout, drawing, information strip and window.
#include "BreDockDisposition.h"

#include "Accessors.h"
#include "BackingScale.h"
#include "BreDockImages.h"
#include "BreDockSaisie.h"
#include "BreDossiers.h"
#include "BreMenus.h"
#include "BrePaletteTimeSlider.h"
#include "BrePalettes.h"
#include "BrePreferences.h"
#include "ColorManager.h"
#include "Compositing.h"
#include "CursorMouse.h"
#include "EcransFenetres.h"
#include "Memory.h"
#include "MouseKeys.h"
#include "OffscreenFill.h"
#include "OffscreenOpacity.h"
#include "OffscreenPixels.h"
#include "OffscreenResample.h"
#include "OffscreenTransform.h"
#include "PhysicalWindows.h"
#include "Preferences.h"
#include "QuickDraw.h"
#include "QuickDrawRecords.h"
#include "QuickDrawText.h"
#include "SRESOLUT.h"
#include "Shapes.h"
#include "TextState.h"
#include "TimeManager.h"
#include "Windows.h"
#include "WindowTracking.h"
#include "SystemServices.h"

#include <algorithm>
#include <cmath>
#include <cstdarg>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

// The three tags label this module's heap blocks: dock, definition and message text.
const OSType kTagDock = 0x64676962;       // 'dgib'
const OSType kTagDefinition = 0x646F636B; // 'dock'
const OSType kTagMessage = 0x656C7478;    // 'eltx'
const int16_t kPoliceBandeau = 13;
// Stored in sDernierePosition to force the next slider redraw: against a position of 0 the
// difference is 161280, well over kSeuilTimeSlider (2521), so the test in DessineMessageDock lets
// the drawing through.
const int32_t kPositionForcee = -161280;
const uint32_t kDureeLigne = 140, kDureeBlanc = 20, kDureeGlisse = 18, kDureeFondu = 20;
const int32_t kSeuilTimeSlider = 2521;

ObjetDock *sApercu;
// Kept for comparison with the current document and not dereferenced here. OublieDocumentDock
// clears it when that document closes.
SDoc *sDernierDocument;
int32_t sDernierePosition = kPositionForcee;
int32_t sNbDessinsTimeSlider;
uint32_t sTickIdle;

// Replacement sources for the clock, the mouse and the document, set by SetSourcesBandeauDock. A
// null pointer means the real source is read.
ProcTickDock sTick;
ProcSourisDock sSouris;
ProcDocumentDock sDocument;

uint32_t Maintenant(void) { return sTick ? sTick() : TickCount(); }

// The window's port wins over the plain port, so a definition may have either. A null answer (no
// dock, no definition or neither port) is what the drawing routines take as nothing to draw on.
GrafPtr PortDock(ObjetDock *dock)
{
    if (!dock || !dock->definition)
        return nullptr;
    if (dock->definition->fenetre)
        return GetWindowPort(dock->definition->fenetre);
    return dock->definition->port;
}

void SourisDock(ObjetDock *dock, Point *p)
{
    if (sSouris) {
        sSouris(dock, p);
        return;
    }
    *p = Point{-32000, -32000};
    // Without a window the point stays at -32000, outside the dock, and DessineMessageDock then
    // shows the time slider rather than the message. GetMouse answers in the current port's
    // coordinates, hence the switch of port around it; GetSourisDock then turns the point into
    // dock coordinates.
    GrafPtr port = PortDock(dock);
    if (!port || !dock->definition->fenetre)
        return;
    GrafPtr avant = nullptr;
    GetPort(&avant);
    _SetPort(port);
    GetMouse(p);
    _SetPort(avant);
    GetSourisDock(dock, p);
}

SDoc *DocumentSousPalettes(void)
{
    if (sDocument)
        return sDocument();
    ActualiseDocumentTimeSlider();
    return GetDocumentTimeSlider();
}

int16_t Largeur(const Rect &r) { return (int16_t)(r.right - r.left); }
int16_t Hauteur(const Rect &r) { return (int16_t)(r.bottom - r.top); }

void Efface(ObjetDock *dock, const Rect &r, uint16_t rouge, uint16_t vert, uint16_t bleu)
{
    // The rectangle comes in dock coordinates, which are the same whatever edge the dock sits on;
    // RectDockVersFenetre turns it into the window's. The port's foreground colour stays changed
    // afterwards.
    Rect f;
    RectDockVersFenetre(dock, &r, &f);
    const RGBColor c = {rouge, vert, bleu};
    RGBForeColor(&c);
    PaintRect(&f);
}

void ClipDock(ObjetDock *dock, const Rect &r)
{
    // Replaces the current port's clip without keeping the old one: the caller saves and restores
    // it.
    Rect f;
    RectDockVersFenetre(dock, &r, &f);
    ClipRect(&f);
}

// Section contents -------------------------------------------------------------------

void AjouteSection(ObjetDock *dock, GroupeDock *g, uint32_t id, const uint32_t *liste)
{
    // Works in two passes over the zero-terminated list: the first counts the cells so that one
    // block can be allocated, the second fills them. Both passes must apply the same tests.
    // Inactive elements get no cell, so the states have to be up to date before this runs (see
    // NouveauDock).
    ElementDock *table = dock->definition ? dock->definition->elements : GetTableElementsDock();
    int16_t n = 0;
    // Count the cells first.
    for (const uint32_t *p = liste; p && *p; p++) {
        ElementDock *e = ChercheElementDock(table, *p, false);
        if (!e)
            continue;
        // An element with members stands for its family: its active members get the cells, not the
        // element itself.
        if (e->membres) {
            for (uint16_t j = 0; j < e->tailleFamille; j++)
                if (e->membres[j].etat & kEtatDockActif)
                    n++;
        } else if (e->etat & kEtatDockActif) {
            n++;
        }
    }
    // The array grows by one through a fresh block, so earlier SectionDock addresses become stale.
    // Pointers back to a section are therefore set later, in PlaceCases, once the group has its
    // full set. If the allocation fails, the group keeps the sections it had.
    SectionDock *sections =
        (SectionDock *)NewPtrMemClear((Size)(sizeof(SectionDock) * (g->nbSections + 1)), kTagDock);
    if (!sections)
        return;
    if (g->sections) {
        memcpy(sections, g->sections, sizeof(SectionDock) * g->nbSections);
        DisposePtrMem((Ptr)g->sections);
    }
    g->sections = sections;
    SectionDock &s = sections[g->nbSections++];
    s.def = ChercheDefSection(dock->definition ? dock->definition->sections : GetTableSectionsDock(), id);
    s.groupe = g;
    s.cases = n ? (CaseDock *)NewPtrMemClear((Size)(sizeof(CaseDock) * n), kTagDock) : nullptr;
    // With no cell block, n drops to 0 and Ajoute refuses every element: the section exists but
    // stays empty.
    if (!s.cases)
        n = 0;
    int16_t k = 0;
    Boolean paire = false;
    auto Ajoute = [&](ElementDock *e) {
        if (k >= n)
            return;
        s.cases[k].element = e;
        k++;
        // Widths are summed in thousandths of the row height. Small elements stack two to a
        // half-width column, so the first of a pair adds 500 and the second nothing. Small, small,
        // small, then one of 1200 gives 500 + 0 + 500 + 1200 = 2200. A wide element ends an
        // unfinished pair. PlaceCases must follow the same pairing, or the cells would not fit the
        // section.
        if (e->petit) {
            if (!paire)
                s.contenu += 500;
            paire = !paire;
        } else {
            s.contenu += e->largeur;
            paire = false;
        }
    };
    for (const uint32_t *p = liste; p && *p; p++) {
        ElementDock *e = ChercheElementDock(table, *p, false);
        if (!e)
            continue;
        if (e->membres) {
            for (uint16_t j = 0; j < e->tailleFamille; j++)
                if (e->membres[j].etat & kEtatDockActif)
                    Ajoute(&e->membres[j]);
        } else if (e->etat & kEtatDockActif) {
            Ajoute(e);
        }
    }
    s.nbCases = k;
    // The group's total feeds the scroll limits and, for group 1, the width it takes in its row.
    g->contenu += s.contenu;
}

void AjouteListe(ObjetDock *dock, uint32_t groupe, const uint32_t *ids)
{
    // The list of section ids ends with 0. A dock without that group skips the whole list.
    GroupeDock *g = ChercheGroupeDock(dock, groupe);
    if (!g)
        return;
    for (; *ids; ids++)
        AjouteSection(dock, g, *ids, GetListeSectionDock(*ids));
}

void PlaceCases(SectionDock &s, double k, Boolean vertical)
{
    // Cell rectangles are relative to the section, and k is the number of pixels for one
    // thousandth of the row height. On a vertical run each cell is a square as wide as the
    // section, one below the other. On a horizontal one of height 40, two small cells take rows 0
    // to 20 and 20 to 40 of the same 20-pixel column, and the next cell starts at x = 20.
    const int16_t h = Hauteur(s.rect), w = Largeur(s.rect);
    double x = 0;
    Boolean paire = false;
    for (int16_t i = 0; i < s.nbCases; i++) {
        CaseDock &c = s.cases[i];
        c.section = &s;
        if (vertical) {
            c.rect = Rect{(int16_t)x, 0, (int16_t)(x + w), w};
            x += w;
            continue;
        }
        if (c.element->petit) {
            if (!paire) {
                c.rect = Rect{0, (int16_t)x, (int16_t)(h / 2), (int16_t)(x + h * 0.5)};
            } else {
                c.rect = Rect{(int16_t)(h / 2), (int16_t)x, h, (int16_t)(x + h * 0.5)};
                x += h * 0.5;
            }
            paire = !paire;
        } else {
            // A lone small cell has not advanced x yet, since its column waits for a second one.
            // The wide cell steps over that half-empty column first.
            if (paire)
                x += h * 0.5;
            paire = false;
            c.rect = Rect{0, (int16_t)x, h, (int16_t)(x + c.element->largeur * k)};
            x += c.element->largeur * k;
        }
    }
}

// Section colour from the group's and the lightness setting.
void CouleurSections(const GroupeDock &g, uint16_t couleur[3])
{
    // A setting of 0.5 keeps the group's colour, above it mixes in white and below it darkens. For
    // a component of 40000, a setting of 1 gives 20000 + 32767 = 52767 and a setting of 0 gives
    // 20000.
    const float l = Prefs.DockGroupLightness;
    for (int i = 0; i < 3; i++) {
        const double c = g.def->couleur[i];
        couleur[i] = (uint16_t)(l > 0.5f ? c * (1 - (l - 0.5)) + 65535 * (l - 0.5) : c * (1 - (0.5 - l)));
    }
}

void PlaceGroupe(GroupeDock &g, Boolean horizontal)
{
    // The inset shrinks g.rect itself, and the gaps are added to g.contenu further down. Laying
    // the same group out again therefore needs its rectangle and its contents set afresh first, or
    // both changes pile up.
    InsetRect(&g.rect, 1, 1);
    const int16_t H = Hauteur(g.rect), W = Largeur(g.rect);
    const double k = H * 0.001;
    const int16_t n = g.nbSections;
    uint16_t couleur[3];
    CouleurSections(g, couleur);
    // In a group at least as tall as it is wide, the sections follow one another downwards, one
    // square of side W per cell, with no gaps and no centring.
    if (!horizontal) {
        double y = 0;
        for (int16_t i = 0; i < n; i++) {
            SectionDock &s = g.sections[i];
            memcpy(s.couleur, couleur, sizeof couleur);
            const double hs = s.nbCases * (double)W;
            s.rect = Rect{(int16_t)y, 0, (int16_t)(y + hs), W};
            y += hs;
            InsetRect(&s.rect, 1, 1);
            PlaceCases(s, k, true);
        }
        return;
    }
    double C = 0;
    for (int16_t i = 0; i < n; i++)
        C += g.sections[i].contenu * k;
    // The gaps share the space left, between the group's minimum and maximum. With H = 100, W =
    // 1000, two sections of 3000 and gaps of 100 to 500: C is 600 pixels, libre 4000, G 500 (50
    // pixels). The run then starts at (1000 - 600 - 50) / 2 = 175 and the second section at 175 +
    // 300 + 50 = 525. When even the minimum gaps do not fit, they are kept, x starts at 0 and the
    // row overflows, to be scrolled.
    const double libre = H > 0 ? (W - C) * 1000 / H : 0;
    double G = 0;
    if (n > 1) {
        const double gmin = (double)g.def->ecartMin * (n - 1);
        G = gmin > libre ? gmin : std::min((double)g.def->ecartMax * (n - 1), libre);
    }
    // The gaps count as contents because GetDecalageGroupeDock compares this total with the
    // visible width to find how far the row may scroll.
    g.contenu += (int32_t)G;
    double x = W > C + G * k ? (W - C - G * k) / 2 : 0;
    const double ecart = n > 1 ? G * k / (n - 1) : 0;
    for (int16_t i = 0; i < n; i++) {
        SectionDock &s = g.sections[i];
        memcpy(s.couleur, couleur, sizeof couleur);
        s.rect = Rect{0, (int16_t)x, H, (int16_t)(x + s.contenu * k)};
        x += s.contenu * k;
        if (i + 1 < n)
            x += ecart;
        InsetRect(&s.rect, 1, 1);
        PlaceCases(s, k, false);
    }
}

// Strip ------------------------------------------------------------------------------

RGBColor FondBandeau(ObjetDock *dock)
{
    static const uint16_t kFond[3] = {65535, 65535, 40960};
    RGBColor c;
    CouleurDockSatureeRGB(dock->actif, kFond, Prefs.DockSaturation, &c);
    return c;
}

void PeintFondBandeau(ObjetDock *dock)
{
    const RGBColor c = FondBandeau(dock);
    Efface(dock, dock->rectBandeau, c.red, c.green, c.blue);
}

void CopieBandeau(ObjetDock *dock, Offscreen *image, float pourcent)
{
    if (!image)
        return;
    Offscreen *copie = nullptr;
    // The fade is applied to a duplicate, since the strip image is drawn again at another opacity
    // on the next frame. If the duplicate cannot be made, nothing is drawn for this call.
    if (pourcent < 100) {
        copie = OffscreenDuplicate(image);
        if (!copie)
            return;
        OffscreenFadeOpacity(copie, pourcent);
    }
    Offscreen *o = copie ? copie : image;
    const Rect src = {0, 0, (int16_t)TeloGetPortPhysicalHeight(o), (int16_t)TeloGetPortPhysicalWidth(o)};
    CopieImageDock(dock, o, &src, &dock->rectBandeau);
    if (copie)
        TeloClosePortOffscreen(copie);
}

// Wraps the message at a width: the line records (at most ten), and the
// count of lines the whole text takes.
int16_t Coupe(const char *t, int32_t n, int32_t largeur, LigneMessageDock *lignes)
{
    // Offsets are byte positions, and the widths come from the current port's font, so the caller
    // sets port, font and size first. With null line records it only counts, as the width search
    // in MesureMessage needs. The count may exceed the ten records that are filled.
    int16_t nb = 0;
    int32_t i = 0;
    while (i < n) {
        while (i < n && t[i] == ' ')
            i++;
        if (i >= n)
            break;
        const int32_t debut = i;
        int32_t fin = i, dernierBon = -1;
        while (fin < n && t[fin] != '\n') {
            int32_t j = fin;
            while (j < n && t[j] != ' ' && t[j] != '\n')
                j++;
            // The line ends at the last word that fitted, without its trailing spaces. In "ab cd
            // ef", if "ab cd" fits and the whole does not, the line is bytes 0 to 5 and the next
            // one starts at 6, after the space.
            if (TeloUTFTextWidth(t, debut, j - debut) > largeur && dernierBon >= 0)
                break;
            dernierBon = j;
            fin = j;
            // Reached with a too-wide text only when the first word alone exceeds the width: that
            // word is kept whole on its line rather than cut.
            if (TeloUTFTextWidth(t, debut, j - debut) > largeur)
                break;
            while (fin < n && t[fin] == ' ')
                fin++;
        }
        int32_t f = dernierBon >= 0 ? dernierBon : fin;
        // At a line feed no word has been read and f would equal debut. Taking one byte makes the
        // outer loop advance and end.
        if (f <= debut)
            f = std::min(n, debut + 1);
        if (lignes && nb < kMaxLignesMessageDock) {
            lignes[nb].debut = (int16_t)debut;
            lignes[nb].fin = (int16_t)f;
            lignes[nb].largeur = (int16_t)TeloUTFTextWidth(t, debut, f - debut);
        }
        nb++;
        i = f;
        if (i < n && t[i] == '\n')
            i++;
    }
    return nb;
}

void MesureMessage(ObjetDock *dock)
{
    const int32_t W = Largeur(dock->rectBandeau);
    // The early exits leave nbLignes at the 0 that SetMessageDock put there, and
    // CreeImageBandeauDock then paints the plain background.
    if (W <= 0 || !dock->message)
        return;
    // The small offscreen is never shown. It only gives the text calls a port whose font can be
    // changed, and the resolution is held at 72 while measuring. Both the resolution and the
    // caller's port are put back at the end.
    const Rect r = {0, 0, 8, 8};
    Offscreen *mesure = OffscreenCreate(&r);
    if (!mesure)
        return;
    GrafPtr avant = nullptr;
    GetPort(&avant);
    _SetPort(mesure);
    const int16_t resolution = GetResolution();
    SetResolution(72);
    TextFont(kPoliceBandeau);
    TextFace(0);
    TextSize(dock->taillePolice);
    const int32_t n = dock->longueurMessage;
    int16_t nb = Coupe(dock->message, n, W, nullptr);
    int32_t coupe = W;
    // A message of several lines is wrapped again at about the narrowest width that keeps the same
    // number of lines, which evens their lengths instead of leaving a short last line. The halving
    // search runs between W / 4 and W; haut is always a width known to give nb lines, so stopping
    // within 2 pixels still yields a valid wrap.
    if (nb >= 2) {
        int32_t bas = W / 4, haut = W;
        while (haut - bas > 2) {
            const int32_t milieu = (bas + haut) / 2;
            if (Coupe(dock->message, n, milieu, nullptr) == nb)
                haut = milieu;
            else
                bas = milieu;
        }
        coupe = haut;
    }
    nb = Coupe(dock->message, n, coupe, dock->lignes);
    // Lines past the tenth have no record, so they are left out of the cycle.
    dock->nbLignes = (int16_t)std::min<int16_t>(nb, kMaxLignesMessageDock);
    SetResolution(resolution);
    _SetPort(avant);
    TeloClosePortOffscreen(mesure);
}

void PrepareFondu(ObjetDock *dock)
{
    // The image on show becomes the outgoing one and the fade starts now. If an outgoing image is
    // still there, it and its start time are kept and just the incoming image is replaced, so
    // messages arriving quickly do not restart the fade. Each image has one owner field at a time,
    // which is what decides who closes it.
    if (!dock->imageBandeauPrecedente) {
        dock->imageBandeauPrecedente = dock->imageBandeau;
        dock->debutFondu = Maintenant();
        dock->dureeFondu = kDureeFondu;
    } else if (dock->imageBandeau) {
        TeloClosePortOffscreen(dock->imageBandeau);
    }
    dock->imageBandeau = CreeImageBandeauDock(dock);
    DessineMessageDock(dock, 0);
}

double Adoucit(double p)
{
    // Slow at both ends, fast in the middle. The factor is 2 to the power 0.3, which makes both
    // halves meet at 0.5; at p = 0.25 the result is about 0.20. p must not be negative, as pow
    // gives no number for a negative base with a fractional exponent.
    if (p > 1)
        return 1;
    return p < 0.5 ? 1.231144372653337 * std::pow(p, 1.3) : 1 - 1.231144372653337 * std::pow(1 - p, 1.3);
}

// The palette window ----------------------------------------------------------------

void DessinePaletteDock(DialogPtr)
{
    if (!GetModeDock())
        return;
    ActualiseDocumentTimeSlider();
    DessineDockDans(GetObjetDock(), nullptr);
}

void IdlePaletteDock(DialogPtr)
{
    ObjetDock *dock = GetObjetDock();
    if (!dock)
        return;
    const uint32_t t = Maintenant();
    // A new screen size: the dock follows its edge at once.
    Rect S;
    // This rectangle picks the screen that holds the corner at the origin; OuvreDock uses the same
    // one to place the dock.
    const Rect cent = {0, 0, 100, 100};
    GetRectEcranDeRect(&cent, &S);
    const int32_t cote = Prefs.DockPosition;
    // Sides 1 and 2 are the vertical ones, so the dock's length runs along the screen's height
    // there and along its width otherwise.
    const int32_t L = cote == 1 || cote == 2 ? S.bottom - S.top - 2 : S.right - 2;
    if (L > 0 && (L != dock->longueur || cote != dock->cote)) {
        SetGeometrieDock(dock, cote, L, dock->epaisseur);
        sTickIdle = t;
        SuitSourisDock(dock);
        return;
    }
    // Follows the mouse at most once in 6 ticks: after a pass at 100, tick 105 returns (99 < 100)
    // and tick 106 goes on. The second test lets a clock that went backwards through, where the
    // first alone would block until it caught up.
    if (t - 6 < sTickIdle && t >= sTickIdle)
        return;
    sTickIdle = t;
    SuitSourisDock(dock);
}

Boolean CheminReglages(const char *nom, char *chemin, size_t taille)
{
    const char *dossier = GetDossierReglages();
    // snprintf answers the length it needed, so a path that would be cut counts as a failure; so
    // does a negative error result, which becomes a huge size_t.
    return dossier && (size_t)snprintf(chemin, taille, "%s%s", dossier, nom) < taille;
}

// The first file holds the layout saved when the dock opens, the second the palettes as they stand
// when it closes, the third the merge of the two. DispositionApresDock removes the second once
// read, and SauveDock the third once loaded.
const char kNomDispositionApresDock[] = "PalettesAfterDock.cfg";
const char kNomDispositionCouranteDock[] = "PalettesAfterDock.cur";
const char kNomDispositionFusionDock[] = "PalettesAfterDock.mix";
// Text that marks where the user palettes begin in a layout file; the merge cuts both files there.
const char kDebutPalettesUser[] = "DebutPaletteUser";
const long kTailleMaxDisposition = 16L << 20;

// A whole file's bytes, or false (missing, unreadable or too large).
Boolean LitFichierEntier(const char *chemin, std::string &texte)
{
    FILE *f = fopen(chemin, "rb");
    if (!f)
        return false;
    texte.clear();
    char tampon[8192];
    size_t n;
    Boolean ok = true;
    while ((n = fread(tampon, 1, sizeof tampon, f)) > 0) {
        texte.append(tampon, n);
        // The limit is 16 MB, checked after each block so a huge file is dropped early. On failure
        // texte may hold the part already read, so the caller must go by the result.
        if ((long)texte.size() > kTailleMaxDisposition) {
            ok = false;
            break;
        }
    }
    // fread answers 0 at the end of the file and on an error alike; ferror tells the two apart.
    ok = ok && !ferror(f);
    fclose(f);
    return ok;
}

// Writing callback for EcritFichierReglagesSur; the context is the std::string to write. A short
// write answers false.
Boolean EcritTexte(FILE *f, void *contexte)
{
    const std::string *texte = (const std::string *)contexte;
    return fwrite(texte->data(), 1, texte->size(), f) == texte->size();
}

// The layout of before the dock with the user palettes as they are now:
// edits made to them beside the dock survive its closing. Answers the
// path of the file to read (the saved layout itself when nothing can be
// merged), or false when there is no saved layout.
Boolean DispositionApresDock(char *chemin, size_t taille)
{
    char apres[1200], courant[1200], fusion[1200];
    if (!CheminReglages(kNomDispositionApresDock, apres, sizeof apres) ||
        !CheminReglages(kNomDispositionCouranteDock, courant, sizeof courant) ||
        !CheminReglages(kNomDispositionFusionDock, fusion, sizeof fusion))
        return false;
    std::string avant, maintenant;
    if (!LitFichierEntier(apres, avant))
        return false;
    // The saved layout is the answer from here on, and the merged file replaces it only once it is
    // completely written. Each later failure can therefore return true with a path that can be
    // read.
    snprintf(chemin, taille, "%s", apres);
    if (!SauveDispositionPalettes(courant))
        return true;
    const Boolean lu = LitFichierEntier(courant, maintenant);
    remove(courant);
    if (!lu)
        return true;
    // The merge takes the saved text up to the marker and the current text from the marker on. If
    // the saved layout has no marker it is taken whole; if the current one has none, nothing is
    // appended and the result ends before the user palettes.
    const size_t a = avant.find(kDebutPalettesUser), m = maintenant.find(kDebutPalettesUser);
    std::string texte = avant.substr(0, a == std::string::npos ? avant.size() : a);
    if (m != std::string::npos)
        texte += maintenant.substr(m);
    if (EcritFichierReglagesSur(kNomDispositionFusionDock, "wb", EcritTexte, &texte))
        snprintf(chemin, taille, "%s", fusion);
    return true;
}

// The sections of the carrousel rows, from their lists.
void ConstruitCarrousels(DefinitionDock *d)
{
    for (CarrouselDock *c = d->carrousels; c && c->id; c++) {
        // The carrousel tables outlive the definition, so a section that already has its cells is
        // left alone. LibereDefinitionDock empties them for the next opening.
        if (c->section.cases)
            continue;
        // The count takes in every listed id, found or not, so it is an upper bound for the block;
        // k counts the cells really filled and becomes nbCases.
        int16_t n = 0;
        for (int l = 0; l < kMaxListesCarrousel && c->listes[l]; l++)
            for (const uint32_t *p = c->listes[l]; *p; p++)
                n++;
        c->section.cases = n ? (CaseDock *)NewPtrMemClear((Size)(sizeof(CaseDock) * n), kTagDock) : nullptr;
        int16_t k = 0;
        for (int l = 0; c->section.cases && l < kMaxListesCarrousel && c->listes[l]; l++)
            for (const uint32_t *p = c->listes[l]; *p; p++)
                if (ElementDock *e = ChercheElementDock(d->elements, *p, false)) {
                    c->section.cases[k].element = e;
                    c->section.cases[k].section = &c->section;
                    k++;
                }
        c->section.nbCases = k;
    }
}

} // namespace

// ---------------------------------------------------------------------------
// Layout

void GetRangeesDock(int32_t t, int32_t *s, int32_t *a, int32_t *r)
{
    // The strip takes a tenth of the thickness, at least 13 pixels but no more than a quarter, and
    // the three rows share the rest. For 137: strip 13, its top at 124, rows of 41. For 40 the
    // quarter wins: strip 10, rows of 10. Null output pointers are skipped.
    const int32_t bandeau = std::min(t / 4, std::max<int32_t>(t / 10, 13));
    if (s)
        *s = bandeau;
    if (a)
        *a = t - bandeau;
    if (r)
        *r = (t - bandeau) / 3;
}

int32_t GetDecalageGroupeDock(const GroupeDock *g, Boolean pixels)
{
    if (!g || !g->def)
        return 0;
    const int32_t H = Hauteur(g->rect), W = Largeur(g->rect);
    if (H <= 0)
        return 0;
    // Offsets are zero or negative, in thousandths of the row height, and clamped so the contents
    // do not leave a gap at the end. With H = 40 and W = 400, 10000 is visible; contents of 12000
    // with an offset of -3000 would end at 9000, so the answer is -2000, or -80 pixels. Contents
    // that fit give 0.
    const int32_t visible = W * 1000 / H;
    int32_t d = g->def->decalage;
    if (d + g->contenu < visible)
        d = visible - g->contenu;
    d = d <= 0 ? d : 0;
    return pixels ? H * d / 1000 : d;
}

int32_t BorneDecalageGroupeDock(GroupeDock *g, Boolean pixels)
{
    // Unlike GetDecalageGroupeDock, this writes the clamped offset back. It is kept in the group's
    // entry of the definition table, not in the dock object.
    const int32_t d = GetDecalageGroupeDock(g, false);
    if (g && g->def)
        g->def->decalage = d;
    return pixels && g ? Hauteur(g->rect) * d / 1000 : d;
}

void AjouteSectionsDock(ObjetDock *dock, uint32_t groupe, ...)
{
    // The arguments are pairs of a section id and its zero-terminated list, closed by an id of 0.
    // The list is read even when the group is missing, so that the next id is still taken from the
    // right place.
    GroupeDock *g = ChercheGroupeDock(dock, groupe);
    va_list ap;
    va_start(ap, groupe);
    for (;;) {
        const uint32_t id = va_arg(ap, uint32_t);
        if (!id)
            break;
        const uint32_t *liste = va_arg(ap, const uint32_t *);
        if (g)
            AjouteSection(dock, g, id, liste);
    }
    va_end(ap);
}

void PlaceGroupeDock(GroupeDock *g)
{
    if (!g || !g->def)
        return;
    // Sections added or moved since the last layout may point to another group slot; the link is
    // renewed before they are placed. The direction follows the rectangle's shape, not the dock's
    // side.
    for (int16_t j = 0; j < g->nbSections; j++)
        g->sections[j].groupe = g;
    PlaceGroupe(*g, Hauteur(g->rect) < Largeur(g->rect));
}

void ColoreSectionsDock(GroupeDock *g)
{
    if (!g || !g->def)
        return;
    // Applies a new lightness setting without moving anything; PlaceGroupe sets the same colours
    // but also changes the geometry.
    uint16_t couleur[3];
    CouleurSections(*g, couleur);
    for (int16_t j = 0; j < g->nbSections; j++)
        memcpy(g->sections[j].couleur, couleur, sizeof couleur);
}

ObjetDock *CreeObjetDock(int32_t L, int32_t T, int32_t cote, DefinitionDock *definition)
{
    ObjetDock *dock = (ObjetDock *)NewPtrMemClear(sizeof(ObjetDock), kTagDock);
    if (!dock)
        return nullptr;
    // The steps below depend on one another: element widths first, since the sections add them up;
    // then groups and sections; then the rectangles, since group 1's width comes from its
    // contents; then the removal of empty groups; and the placing of sections and cells last.
    dock->actif = 1;
    dock->longueur = L;
    dock->epaisseur = T;
    dock->cote = cote;
    dock->definition = definition;
    ElementDock *table = definition ? definition->elements : GetTableElementsDock();
    DefGroupeDock *groupes = definition ? definition->groupes : GetTableGroupesDock();
    // Element widths from the base images and the margins.
    for (ElementDock *e = table; e->nom; e++) {
        if (!e->image)
            continue;
        const int32_t w = TeloGetPortPhysicalWidth(e->image), h = TeloGetPortPhysicalHeight(e->image);
        // Margins are percentages of the image, and the width is stored for a height of 1000. A
        // 100 x 100 image with margins of 10, 20, 10 and 20 spans 120 by 140, giving 140 * 1000 /
        // 120 = 1166. Vertical docks use square cells, hence 1000. An element without an image
        // keeps the width it had.
        const int32_t haut = -h * e->marges[0] / 100, gauche = -w * e->marges[1] / 100;
        const int32_t bas = h + h * e->marges[2] / 100, droite = w + w * e->marges[3] / 100;
        if (bas - haut > 0)
            e->largeur = cote == 1 || cote == 2 ? 1000 : (droite - gauche) * 1000 / (bas - haut);
    }
    int16_t n = 0;
    while (groupes[n].id)
        n++;
    dock->groupes = n ? (GroupeDock *)NewPtrMemClear((Size)(sizeof(GroupeDock) * n), kTagDock) : nullptr;
    // If the block cannot be allocated the dock simply has no groups, and the calls below find
    // none to fill.
    dock->nbGroupes = dock->groupes ? n : 0;
    for (int16_t i = 0; i < dock->nbGroupes; i++) {
        dock->groupes[i].def = &groupes[i];
        dock->groupes[i].dock = dock;
    }
    static const uint32_t kG2[] = {2, 3, 4, 5, 6, 7, 0};
    static const uint32_t kG1[] = {1, 0};
    AjouteListe(dock, 1, kG1);
    AjouteListe(dock, 2, kG2);
    // The elements with ids 1 to 4 act as modes, tested in that order: the first one chosen
    // decides the sections of groups 3 and 4. With none chosen both stay empty and are removed
    // further down.
    auto Choisi = [table](uint32_t id) { return EstElementDockChoisi(table, id); };
    const Boolean noteChoisie = UnElementDockChoisi(table, GetListeSectionDock(8));
    const Boolean silenceChoisi = UnElementDockChoisi(table, GetListeSectionDock(10));
    static const uint32_t kG4Notes[] = {11, 13, 17, 14, 15, 16, 0};
    static const uint32_t kG4Silence[] = {12, 0};
    if (Choisi(1)) {
        static const uint32_t kG3[] = {10, 8, 9, 0};
        AjouteListe(dock, 3, kG3);
        // The states of two palettes add sections to group 3: for the first, a state of 1 gives
        // section 25, 3 gives 27 and other values from 1 up give 26; the second adds section 28.
        // They are read at creation, so a change shows when a dock is built again.
        const int16_t tab = GetEtatItemPalette(GetPaletteParId(kPaletteTablature), 0);
        if (tab >= 1) {
            const uint32_t s[] = {(uint32_t)(tab == 1 ? 25 : tab == 3 ? 27 : 26), 0};
            AjouteListe(dock, 3, s);
        }
        if (GetEtatItemPalette(GetPaletteParId(kPaletteGregorien), 0) >= 1) {
            static const uint32_t s[] = {28, 0};
            AjouteListe(dock, 3, s);
        }
        // Here the short list needs a choice in section 10 and none in section 8. With element 4
        // chosen, a choice in section 10 is enough.
        AjouteListe(dock, 4, !noteChoisie && silenceChoisi ? kG4Silence : kG4Notes);
    } else if (Choisi(2)) {
        static const uint32_t kG3[] = {21, 18, 19, 20, 0};
        AjouteListe(dock, 3, kG3);
    } else if (Choisi(3)) {
        static const uint32_t kG3[] = {22, 23, 24, 0};
        AjouteListe(dock, 3, kG3);
    } else if (Choisi(4)) {
        static const uint32_t kG3[] = {10, 8, 0};
        AjouteListe(dock, 3, kG3);
        AjouteListe(dock, 4, silenceChoisi ? kG4Silence : kG4Notes);
    }
    // Geometry.
    int32_t s = 0, a = 0, r = 0;
    // Groups 2 and 4 fill the first two rows, groups 1 and 3 share the third. For a thickness of
    // 137 the rows are 0 to 41, 41 to 82 and 82 to 124, and the strip runs from 124 to 137.
    GetRangeesDock(T, &s, &a, &r);
    dock->rectBandeau = Rect{(int16_t)a, 0, (int16_t)T, (int16_t)L};
    for (int16_t i = 0; i < dock->nbGroupes; i++) {
        GroupeDock &g = dock->groupes[i];
        switch (g.def->id) {
        case 2: g.rect = Rect{0, 0, (int16_t)r, (int16_t)L}; break;
        case 4: g.rect = Rect{(int16_t)r, 0, (int16_t)(2 * r), (int16_t)L}; break;
        default: break;
        }
    }
    GroupeDock *g1 = ChercheGroupeDock(dock, 1);
    // Group 1 takes just the width of its contents, and group 3 starts where it ends. With a row
    // of 41 and contents of 3000 that is 123 pixels. A missing group 1 gives 0, and group 3 then
    // has the whole row.
    const int32_t w1 = g1 ? r * g1->contenu / 1000 : 0;
    for (int16_t i = 0; i < dock->nbGroupes; i++) {
        GroupeDock &g = dock->groupes[i];
        if (g.def->id == 1)
            g.rect = Rect{(int16_t)(a - 1 - r), 0, (int16_t)a, (int16_t)w1};
        else if (g.def->id == 3)
            g.rect = Rect{(int16_t)(a - 1 - r), (int16_t)w1, (int16_t)a, (int16_t)L};
    }
    // Groups without content go; the others keep their order.
    int16_t k = 0;
    for (int16_t i = 0; i < dock->nbGroupes; i++) {
        GroupeDock &g = dock->groupes[i];
        // A dropped group's blocks are freed here, as no slot below nbGroupes will refer to them
        // afterwards. The groups kept are moved down by plain copy and take their section pointers
        // with them.
        if (g.nbSections == 0 || EmptyRect(&g.rect)) {
            for (int16_t j = 0; j < g.nbSections; j++)
                if (g.sections[j].cases)
                    DisposePtrMem((Ptr)g.sections[j].cases);
            if (g.sections)
                DisposePtrMem((Ptr)g.sections);
            continue;
        }
        if (k != i)
            dock->groupes[k] = g;
        k++;
    }
    dock->nbGroupes = k;
    for (int16_t i = 0; i < dock->nbGroupes; i++) {
        GroupeDock &g = dock->groupes[i];
        // The move above may have changed the group's address, so the links back are set before
        // the cells are placed or drawn.
        for (int16_t j = 0; j < g.nbSections; j++)
            g.sections[j].groupe = &g;
        const Boolean horizontal = Hauteur(g.rect) < Largeur(g.rect);
        PlaceGroupe(g, horizontal);
    }
    dock->tickMouvement = Maintenant();
    dock->tickObservation = dock->tickMouvement + 120;
    dock->ligneCourante = 0;
    return dock;
}

ObjetDock *NouveauDock(int32_t L, int32_t T, int32_t cote, DefinitionDock *definition)
{
    ElementDock *table = definition ? definition->elements : GetTableElementsDock();
    // The states come first because AjouteSection makes cells for active elements only. A dock
    // built straight through CreeObjetDock skips both this refresh and the entry in the list of
    // docks.
    MetAJourEtatsDock(table);
    ObjetDock *dock = CreeObjetDock(L, T, cote, definition);
    if (!dock)
        return nullptr;
    // A dock that cannot enter the list is freed at once, so the caller gets either a listed dock
    // or null. DetruitDock undoes the two steps in reverse order.
    if (!AjouteDockListe(dock)) {
        LibereObjetDock(dock);
        return nullptr;
    }
    return dock;
}

void DetruitDock(ObjetDock *dock)
{
    if (!dock)
        return;
    RetireDockListe(dock);
    LibereObjetDock(dock);
}

// ---------------------------------------------------------------------------
// Drawing

void DessineDockDans(ObjetDock *dock, const Rect *rect)
{
    GrafPtr port = PortDock(dock);
    if (!port)
        return;
    // The optional rectangle is in window coordinates and limits the drawing; null means the whole
    // dock. The port and its clip are saved here and given back, since the group and strip
    // routines set their own.
    GrafPtr avant = nullptr;
    GetPort(&avant);
    _SetPort(port);
    RgnHandle ancien = NewRgn();
    GetClip(ancien);
    Rect contenu = port->portRect;
    _OffsetRect(&contenu, (int16_t)-contenu.left, (int16_t)-contenu.top);
    if (rect)
        ClipRect(rect);
    else
        ClipRect(&contenu);
    const RGBColor fond = {32000, 32000, 32000};
    RGBForeColor(&fond);
    PaintRect(rect ? rect : &contenu);
    // Efface expects dock coordinates, where length is horizontal, so a dock on side 1 or 2 has
    // its window's two dimensions swapped first.
    int32_t L = Largeur(contenu), T = Hauteur(contenu);
    if (dock->cote == 1 || dock->cote == 2)
        std::swap(L, T);
    int32_t s = 0, a = 0, r = 0;
    GetRangeesDock(T, &s, &a, &r);
    Efface(dock, Rect{(int16_t)r, 0, (int16_t)(2 * r - 1), (int16_t)L}, 50000, 50000, 40000);
    Efface(dock, Rect{(int16_t)(2 * r), 0, (int16_t)(a - 1), (int16_t)L}, 50000, 40000, 50000);
    for (int16_t i = 0; i < dock->nbGroupes; i++)
        if (rect)
            DessineGroupeDockDans(&dock->groupes[i], rect);
        else
            DessineGroupeDock(&dock->groupes[i]);
    // The groups are done, so the clip goes back before the strip, which sets its own. The strip
    // is redrawn only if its rectangle in the window meets the requested one. The handle and
    // settings icons come last, to stay on top.
    SetClip(ancien);
    DisposeRgn(ancien);
    Rect bande;
    RectDockVersFenetre(dock, &dock->rectBandeau, &bande);
    Rect commun;
    if (!rect || SectRect(rect, &bande, &commun))
        DessineMessageDock(dock, 1);
    DessineCommandesDock(dock, rect);
    _SetPort(avant);
}

void DessineDock(ObjetDock *dock) { DessineDockDans(dock, nullptr); }

void DessineGroupeDockDans(GroupeDock *g, const Rect *rect)
{
    if (!g || !g->dock)
        return;
    ObjetDock *dock = g->dock;
    GrafPtr port = PortDock(dock);
    if (!port || EmptyRect(&g->rect))
        return;
    GrafPtr avant = nullptr;
    GetPort(&avant);
    _SetPort(port);
    RgnHandle ancien = NewRgn();
    GetClip(ancien);
    Rect f;
    RectDockVersFenetre(dock, &g->rect, &f);
    Rect clip = f;
    // Nothing of this group lies in the requested rectangle: port and region are given back before
    // leaving.
    if (rect && !SectRect(&f, rect, &clip)) {
        DisposeRgn(ancien);
        _SetPort(avant);
        return;
    }
    ClipRect(&clip);
    CouleurDockSaturee(dock->actif, g->def->couleur, Prefs.DockSaturation);
    PaintRect(&f);
    const Boolean complet = !dock->imageInterpolee && !dock->modePoignee;
    for (int16_t i = 0; i < g->nbSections; i++) {
        SectionDock &s = g->sections[i];
        Rect rs = s.rect;
        // Section rectangles are relative to the group. The clamped scroll offset is added here,
        // at drawing time, so scrolling does not need a new layout.
        _OffsetRect(&rs, (int16_t)(g->rect.left + GetDecalageGroupeDock(g, true)), g->rect.top);
        Rect fs;
        RectDockVersFenetre(dock, &rs, &fs);
        Rect cs;
        if (!SectRect(&fs, &clip, &cs))
            continue;
        for (int16_t c = 0; c < s.nbCases; c++) {
            // Each cell starts again from its section's visible part, whatever clip or port the
            // previous cell left behind, so a cell cannot spill over its neighbours.
            ClipRect(&cs);
            // Window and dock coordinates agree on a top dock; elsewhere the
            // cell draws whole inside the clip already set.
            DessineCaseDock(&s.cases[c], complet, rect && dock->cote == 0 ? rect : nullptr);
            _SetPort(port);
        }
    }
    // The shadows lie over the cells at the row's ends, so the clip opens again to the whole group
    // before they are drawn.
    ClipRect(&clip);
    DessineOmbresDefilement(g);
    SetClip(ancien);
    DisposeRgn(ancien);
    DessineCommandesDock(dock, rect);
    _SetPort(avant);
}

void DessineGroupeDock(GroupeDock *g) { DessineGroupeDockDans(g, nullptr); }

void RedessineCaseDock(CaseDock *c)
{
    if (!c || !c->section || !c->section->groupe)
        return;
    GroupeDock *g = c->section->groupe;
    ObjetDock *dock = g->dock;
    GrafPtr port = PortDock(dock);
    if (!port)
        return;
    Rect r, rs = c->section->rect, visible;
    GetRectCaseDock(c, &r);
    _OffsetRect(&rs, (int16_t)(g->rect.left + GetDecalageGroupeDock(g, true)), g->rect.top);
    // The cell is cut to its section and then to its group. One scrolled out of view stops here,
    // before any port or clip is touched.
    if (!SectRect(&r, &rs, &visible) || !SectRect(&visible, &g->rect, &visible))
        return;
    GrafPtr avant = nullptr;
    GetPort(&avant);
    _SetPort(port);
    RgnHandle ancien = NewRgn();
    GetClip(ancien);
    ClipDock(dock, visible);
    DessineCaseDock(c, 1, &visible);
    _SetPort(port);
    // The cell has just covered whatever lay over it, so the shadow and the icons are laid on
    // again while the clip still limits them to the cell.
    DessineOmbresDefilement(g);
    Rect f;
    RectDockVersFenetre(dock, &visible, &f);
    DessineCommandesDock(dock, &f);
    SetClip(ancien);
    DisposeRgn(ancien);
    _SetPort(avant);
}

// A scroll shadow: black fading along one edge (the four corner
// opacities), made at 100 x 100 and brought to the row's height. The few
// in use are kept, as they are the same on every drawing.
static Offscreen *OmbreDefilement(float a, float b, float c, float e, int32_t H)
{
    // Eight images are kept and replaced in turn, found again by exact corner values and size. The
    // image stays the cache's: callers must not close it, nor hold it across later calls, which
    // may evict it.
    struct Ombre {
        float a, b, c, e;
        int32_t H;
        Offscreen *image;
    };
    static Ombre sOmbres[8];
    static int sSuivante;
    for (Ombre &o : sOmbres)
        if (o.image && o.a == a && o.b == b && o.c == c && o.e == e && o.H == H)
            return o.image;
    const Rect r100 = {0, 0, 100, 100};
    Offscreen *o = OffscreenCreate(&r100);
    if (!o)
        return nullptr;
    OffscreenCreateAlpha(o);
    OffscreenPaintRect(o, &r100, 0, 0, 0, 100, kOffscreenPaintReplace);
    OffscreenProgressiveFadeOpacity(o, a, b, c, e);
    Offscreen *taille = H == 100 ? o : OffscreenSmoothResize(o, 0, (float)H, (float)H);
    // The 100 x 100 original is closed once resized, and also when the resizing failed; at H = 100
    // it is itself the image to keep.
    if (taille != o)
        TeloClosePortOffscreen(o);
    if (!taille)
        return nullptr;
    Ombre &place = sOmbres[sSuivante];
    sSuivante = (sSuivante + 1) % 8;
    if (place.image)
        TeloClosePortOffscreen(place.image);
    place = Ombre{a, b, c, e, H, taille};
    return taille;
}

void DessineOmbresDefilement(GroupeDock *g)
{
    if (!g || !g->dock)
        return;
    ObjetDock *dock = g->dock;
    const int32_t H = Hauteur(g->rect), W = Largeur(g->rect);
    if (H <= 0)
        return;
    const int32_t visible = W * 1000 / H, d = g->def->decalage, contenu = g->contenu;
    const Boolean vertical = dock->cote == 1 || dock->cote == 2;
    GrafPort *port = PortDock(dock);
    const Boolean echelle1 = port && TeloGetPortBackingScale(port) == 1;
    auto Ombre = [&](float a, float b, float c, float e, int16_t gauche) {
        const Rect carre = {g->rect.top, gauche, (int16_t)(g->rect.top + H), (int16_t)(gauche + H)};
        // At scale 1 the shadow at the row's height is kept; a finer port
        // has it brought from 100 x 100 to its own pixels each time.
        const int32_t cote = echelle1 ? H : 100;
        Offscreen *o = OmbreDefilement(a, b, c, e, cote);
        if (!o)
            return;
        const Rect tout = {0, 0, (int16_t)cote, (int16_t)cote};
        CopieImageDock(dock, o, &tout, &carre);
    };
    if (d < 0) {
        // The shadow slides in with the scrolling instead of appearing at once. With H = 40 and an
        // offset of -250 it starts 750 * 40 / 1000 = 30 pixels before the edge, so 10 show; from
        // -1000 on it is fully in. The clip set by the caller hides the rest.
        const int16_t gauche = (int16_t)(g->rect.left - std::max(d + 1000, 0) * H / 1000);
        if (vertical)
            Ombre(50, 50, 0, 0, gauche);
        else
            Ombre(50, 0, 50, 0, gauche);
    }
    if (d + visible < contenu) {
        // The same slide at the other end, by the amount still hidden there: with 250 hidden and H
        // = 40, the square reaches 30 pixels past the right edge and shows 10.
        const int16_t droite = (int16_t)(g->rect.right + H * std::max(visible - (d + contenu) + 1000, 0) / 1000);
        if (vertical)
            Ombre(0, 0, 50, 50, (int16_t)(droite - H));
        else
            Ombre(0, 50, 0, 50, (int16_t)(droite - H));
    }
}

void DessineCommandesDock(ObjetDock *dock, const Rect *rect)
{
    (void)rect;
    // A visibility of 0 hides the icons; other values serve as their opacity in percent below.
    if (!dock || !dock->actif || dock->visibiliteCommandes == 0 || !dock->definition)
        return;
    ElementDock *table = dock->definition->elements;
    auto Dessine = [&](const Rect &r, uint32_t id, Boolean tourne) {
        if (EmptyRect(&r))
            return;
        ElementDock *e = ChercheElementDock(table, id, false);
        if (!e || !e->image)
            return;
        // A turned icon is first made upright, so its width and height are those of the target
        // swapped. Should the rotation fail, the upright image is drawn instead.
        const int32_t w = tourne ? Hauteur(r) : Largeur(r), h = tourne ? Largeur(r) : Hauteur(r);
        Offscreen *o = GetIconeDockZoomee(dock, id, e->image, e->monochrome, nullptr, w, h, 0);
        if (!o)
            return;
        if (tourne)
            if (Offscreen *t = OffscreenRotate(o, 0, 0, 0, 0, -90)) {
                TeloClosePortOffscreen(o);
                o = t;
            }
        // This image belongs to the caller, not to the zoom cache's users at large, so it can be
        // faded in place and is closed after the copy.
        OffscreenFadeOpacity(o, dock->visibiliteCommandes);
        const Rect src = {0, 0, (int16_t)TeloGetPortPhysicalHeight(o), (int16_t)TeloGetPortPhysicalWidth(o)};
        CopieImageDock(dock, o, &src, &r);
        TeloClosePortOffscreen(o);
    };
    Dessine(dock->rectPoignee, 351, dock->cote == 1 || dock->cote == 2);
    Dessine(dock->rectReglages, 352, false);
}

void BasculeCaseDock(CaseDock *c, ...)
{
    if (!c || !c->section || !c->section->groupe)
        return;
    // The arguments are element ids ended by 0: their cells are unchosen and redrawn first, then c
    // is toggled if its behaviour allows a choice. If c's own id is in the list it has just been
    // cleared, so the toggle leaves it chosen.
    ObjetDock *dock = c->section->groupe->dock;
    va_list ap;
    va_start(ap, c);
    for (;;) {
        const uint32_t id = va_arg(ap, uint32_t);
        if (!id)
            break;
        if (CaseDock *autre = ChercheCaseDock(dock, id)) {
            autre->element->etat &= (uint16_t)~kEtatDockChoisi;
            RedessineCaseDock(autre);
        }
    }
    va_end(ap);
    if (c->element->comportement & kComportementChoix) {
        c->element->etat ^= kEtatDockChoisi;
        RedessineCaseDock(c);
    }
}

void ChoisitCaseDockRadio(CaseDock *c, ...)
{
    if (!c || !c->section || !c->section->groupe)
        return;
    // The ids here are sections, ended by 0, and their other chosen cells are cleared. c itself is
    // passed over, so the toggle below acts on its real state: a click on the chosen cell
    // unchooses it.
    ObjetDock *dock = c->section->groupe->dock;
    va_list ap;
    va_start(ap, c);
    for (;;) {
        const uint32_t id = va_arg(ap, uint32_t);
        if (!id)
            break;
        if (SectionDock *s = ChercheSectionDock(dock, id))
            for (int16_t i = 0; i < s->nbCases; i++)
                if (&s->cases[i] != c && (s->cases[i].element->etat & kEtatDockChoisi)) {
                    s->cases[i].element->etat &= (uint16_t)~kEtatDockChoisi;
                    RedessineCaseDock(&s->cases[i]);
                }
    }
    va_end(ap);
    if (c->element->comportement & kComportementChoix) {
        c->element->etat ^= kEtatDockChoisi;
        RedessineCaseDock(c);
    }
}

// Keeps a bare pointer for IconeDockSousPoint. Pass null before that dock is destroyed.
void SetDockApercu(ObjetDock *dock) { sApercu = dock; }

ElementDock *IconeDockSousPoint(Point p)
{
    if (!sApercu)
        return nullptr;
    for (int16_t g = 0; g < sApercu->nbGroupes; g++) {
        GroupeDock &groupe = sApercu->groupes[g];
        if (!_PtInRect(p, &groupe.rect))
            continue;
        // The point is made relative to the group and then to the section, the frames in which
        // PlaceGroupe and PlaceCases store their rectangles. A point in a gap, or on no cell,
        // answers null.
        Point q = {(int16_t)(p.v - groupe.rect.top), (int16_t)(p.h - groupe.rect.left)};
        for (int16_t s = 0; s < groupe.nbSections; s++) {
            SectionDock &section = groupe.sections[s];
            if (!_PtInRect(q, &section.rect))
                continue;
            Point c = {(int16_t)(q.v - section.rect.top), (int16_t)(q.h - section.rect.left)};
            for (int16_t i = 0; i < section.nbCases; i++)
                if (_PtInRect(c, &section.cases[i].rect))
                    return section.cases[i].element;
            return nullptr;
        }
        return nullptr;
    }
    return nullptr;
}

// ---------------------------------------------------------------------------
// The information strip

Offscreen *CreeImageBandeauDock(ObjetDock *dock)
{
    GrafPtr port = PortDock(dock);
    if (!dock || !port)
        return nullptr;
    const int16_t w = Largeur(dock->rectBandeau), h = Hauteur(dock->rectBandeau);
    if (w < 1 || h < 1)
        return nullptr;
    const Rect r = {0, 0, h, w};
    Offscreen *o = OffscreenCreate(&r);
    if (!o)
        return nullptr;
    OffscreenCreateAlpha(o);
    OffscreenPaintRect(o, &r, 255, 255, 192, 100, kOffscreenPaintReplace);
    // Three outcomes: without a message or lines, the strip's background colour; for a current
    // line, its text; and when ligneCourante equals nbLignes, the plain colour painted above,
    // which makes the blank pause between two rounds. The caller owns the image.
    if (!dock->message || dock->nbLignes == 0) {
        const RGBColor c = FondBandeau(dock);
        OffscreenPaintRect(o, &r, (uint8_t)(c.red >> 8), (uint8_t)(c.green >> 8), (uint8_t)(c.blue >> 8), 100,
                           kOffscreenPaintReplace);
    } else if (dock->ligneCourante < dock->nbLignes) {
        // The text is drawn white on black so that its luminance can become the opacity, smooth
        // edges included; black paint then gives it its colour. The background is painted
        // separately by PeintFondBandeau.
        OffscreenPaintRect(o, &r, 0, 0, 0, 100, kOffscreenPaintReplace);
        const LigneMessageDock &l = dock->lignes[dock->ligneCourante];
        GrafPtr avant = nullptr;
        GetPort(&avant);
        _SetPort(o);
        TextFont(kPoliceBandeau);
        TextFace(0);
        TextSize(dock->taillePolice);
        const RGBColor blanc = {65535, 65535, 65535};
        RGBForeColor(&blanc);
        // Centred with the width MesureMessage recorded, so font, face and size must match the
        // ones set there.
        _MoveTo((int16_t)(w / 2 - l.largeur / 2), (int16_t)(h * 8 / 10));
        TeloUTFDrawText(dock->message, l.debut, l.fin - l.debut);
        _SetPort(avant);
        OffscreenCreateOpacityFromLuminance(o);
        OffscreenPaintRect(o, &r, 0, 0, 0, 100, kOffscreenPaintBlend);
    }
    return o;
}

void SetMessageDock(ObjetDock *dock, const char *texte)
{
    if (!dock)
        return;
    if (!texte) {
        if (!dock->message)
            return;
        DisposePtrMem(dock->message);
        dock->message = nullptr;
        dock->longueurMessage = 0;
        dock->nbLignes = 0;
        dock->ligneCourante = 0;
        // Makes the time slider redraw at its next turn, even if playback has not moved.
        sDernierePosition = kPositionForcee;
        PrepareFondu(dock);
        return;
    }
    // The same text again changes nothing, so a caller may repeat it without restarting the lines
    // or the fade.
    if (dock->message && strcmp(dock->message, texte) == 0)
        return;
    // The length and the line offsets are stored in 16 bits, hence the cap. The copy is made
    // before the old text is freed: if memory is short, the old message stays.
    const size_t n = std::min<size_t>(strlen(texte), 32000);
    char *copie = (char *)NewPtrMem((Size)(n + 1), kTagMessage);
    if (!copie)
        return;
    memcpy(copie, texte, n);
    copie[n] = 0;
    if (dock->message)
        DisposePtrMem(dock->message);
    dock->message = copie;
    dock->longueurMessage = (int16_t)n;
    dock->ligneCourante = 0;
    dock->nbLignes = 0;
    // Three quarters of the strip's height, so a strip of 13 pixels gets size 9. MesureMessage
    // needs the size, and PrepareFondu needs the lines, which fixes the order of the calls below.
    dock->taillePolice = (int16_t)(Hauteur(dock->rectBandeau) * 3 / 4);
    dock->tickLigne = Maintenant();
    memset(dock->lignes, 0, sizeof dock->lignes);
    dock->dureeLigne = kDureeLigne;
    dock->dureeGlisse = kDureeGlisse;
    MesureMessage(dock);
    PrepareFondu(dock);
}

void EffaceMessageDock(ObjetDock *dock) { SetMessageDock(dock, nullptr); }

void AfficheMessageDock(ObjetDock *dock, const char *texte)
{
    if (!dock)
        return;
    SetMessageDock(dock, texte);
    // Zeroing both times puts the fade in the past, so the forced drawing shows the message at
    // full opacity and drops the outgoing image. It also ends the first line's stay: with the
    // mouse over the dock, a message of several lines moves on at the next unforced drawing.
    dock->tickLigne = 0;
    dock->debutFondu = 0;
    DessineMessageDock(dock, 1);
}

void DessineMessageDock(ObjetDock *dock, Boolean force)
{
    GrafPtr port = PortDock(dock);
    if (!port)
        return;
    const uint32_t maintenant = Maintenant();
    Point m;
    SourisDock(dock, &m);
    // The mouse decides what the strip shows: the message while it is over the dock, the time
    // slider otherwise. Past this point every path leaves through fin, where the clip and the port
    // are given back.
    const Boolean dessus = m.h >= 0 && m.h < dock->longueur && m.v >= 0 && m.v < dock->epaisseur;
    GrafPtr avant = nullptr;
    GetPort(&avant);
    _SetPort(port);
    RgnHandle ancien = NewRgn();
    GetClip(ancien);
    ClipDock(dock, dock->rectBandeau);
    if (!dessus) {
        SDoc *doc = DocumentSousPalettes();
        Boolean besoin = !dock->timeSlider || doc != sDernierDocument;
        dock->timeSlider = 1;
        sDernierDocument = doc;
        const int32_t p = GetTempsTimeSlider();
        // The slider is redrawn when it has just taken over the strip, when the document changed,
        // when the position moved by at least kSeuilTimeSlider, or on demand. Other calls cost no
        // drawing.
        if (std::abs(p - sDernierePosition) < kSeuilTimeSlider && !besoin && !force)
            goto fin;
        sDernierePosition = p;
        if (!dock->imageBandeau)
            dock->imageBandeau = CreeImageBandeauDock(dock);
        if (!dock->imageBandeau)
            goto fin;
        {
            // The message image serves as scratch surface for the slider, which is why it is
            // rebuilt after the copy; otherwise the slider would show when the message comes back.
            Offscreen *o = dock->imageBandeau;
            const Rect r = {0, 0, (int16_t)TeloGetPortPhysicalHeight(o), (int16_t)TeloGetPortPhysicalWidth(o)};
            OffscreenPaintRect(o, &r, 255, 255, 255, 100, kOffscreenPaintReplace);
            GrafPtr p2 = nullptr;
            GetPort(&p2);
            _SetPort(o);
            DessineTimeSlider(&r, &r);
            _SetPort(p2);
            sNbDessinsTimeSlider++;
            if (dock->cote == 1 || dock->cote == 2) {
                if (Offscreen *t = OffscreenRotate(o, 255, 255, 255, 255, 90)) {
                    CopieBandeau(dock, t, 100);
                    TeloClosePortOffscreen(t);
                }
            } else {
                CopieBandeau(dock, o, 100);
            }
            // The strip image now holds the slider: a message starts anew.
            TeloClosePortOffscreen(dock->imageBandeau);
            dock->imageBandeau = CreeImageBandeauDock(dock);
        }
        DessineCommandesDock(dock, nullptr);
        goto fin;
    }
    // The strip still shows the slider, so the message is painted in full even if nothing about it
    // changed.
    if (dock->timeSlider) {
        dock->timeSlider = 0;
        force = 1;
    }
    // The resting state: no fade under way and nothing forced. There is then work only for a
    // message of two lines or more whose current line has had its time.
    if (dock->debutFondu + dock->dureeFondu <= maintenant && !force && !dock->imageBandeauPrecedente) {
        if (dock->nbLignes < 2 || dock->tickLigne + dock->dureeLigne >= maintenant)
            goto fin;
        // The slide is dated from when it was due, not from now. A call 9 ticks late starts half
        // way, and one 18 or more late shows the final state in a single pass.
        const uint32_t debut = dock->tickLigne + dock->dureeLigne;
        dock->ligneCourante++;
        // The index runs one past the last line for the short blank, then returns to 0: with three
        // lines, 0, 1, 2, 3 (blank), 0.
        if (dock->ligneCourante == dock->nbLignes) {
            dock->dureeLigne = kDureeBlanc;
        } else if (dock->ligneCourante > dock->nbLignes) {
            dock->ligneCourante = 0;
            dock->dureeLigne = kDureeLigne;
        } else {
            dock->dureeLigne = kDureeLigne;
        }
        Offscreen *nouvelle = CreeImageBandeauDock(dock);
        Offscreen *ancienne = dock->imageBandeau;
        const int16_t h = Hauteur(dock->rectBandeau), w = Largeur(dock->rectBandeau);
        // The slide runs to its end inside this call. With a strip 13 high and half the time gone,
        // d is 6: the old image's rows 6 to 13 are drawn at the top and the new one's first 6 rows
        // at the bottom, so the lines move up.
        for (;;) {
            const uint32_t t = Maintenant();
            const double p = (double)(int32_t)(t - debut) / kDureeGlisse;
            const int16_t d = (int16_t)(h * Adoucit(p));
            _SetPort(port);
            PeintFondBandeau(dock);
            if (ancienne && h - d > 0) {
                const Rect src = {d, 0, h, w};
                const Rect dst = {dock->rectBandeau.top, 0, (int16_t)(dock->rectBandeau.top + h - d), (int16_t)w};
                CopieImageDock(dock, ancienne, &src, &dst);
            }
            if (nouvelle && d > 0) {
                const Rect src = {0, 0, d, w};
                const Rect dst = {(int16_t)(dock->rectBandeau.bottom - d), 0, dock->rectBandeau.bottom, (int16_t)w};
                CopieImageDock(dock, nouvelle, &src, &dst);
            }
            DessineCommandesDock(dock, nullptr);
            if (dock->definition->fenetre) {
                _SetPort(port);
                Rect f;
                RectDockVersFenetre(dock, &dock->rectBandeau, &f);
                // The strip has just been painted, so its area is taken out of the window's
                // pending updates.
                ValidRect(&f);
                Button();
            }
            if (p >= 1)
                break;
        }
        if (ancienne)
            TeloClosePortOffscreen(ancienne);
        // The old image is closed and the new one takes its place. If the new one could not be
        // made the field is null, which CopieBandeau accepts.
        dock->imageBandeau = nouvelle;
        dock->tickLigne = Maintenant();
        goto fin;
    }
    PeintFondBandeau(dock);
    if (dock->dureeFondu && dock->imageBandeauPrecedente &&
        (double)(int32_t)(maintenant - dock->debutFondu) / dock->dureeFondu < 1) {
        // Both images are laid over the fresh background with opposite opacities: 5 ticks into a
        // fade of 20, the old one at 75 percent and the new one at 25.
        const double f = (double)(int32_t)(maintenant - dock->debutFondu) / dock->dureeFondu;
        CopieBandeau(dock, dock->imageBandeauPrecedente, (float)((1 - f) * 100));
        CopieBandeau(dock, dock->imageBandeau, (float)(f * 100));
        DessineCommandesDock(dock, nullptr);
        goto fin;
    }
    CopieBandeau(dock, dock->imageBandeau, 100);
    // The fade is over. Releasing the outgoing image is also what allows the lines to start
    // sliding, since the resting test above requires it to be gone.
    if (dock->imageBandeauPrecedente) {
        TeloClosePortOffscreen(dock->imageBandeauPrecedente);
        dock->imageBandeauPrecedente = nullptr;
    }
    DessineCommandesDock(dock, nullptr);
fin:
    _SetPort(port);
    SetClip(ancien);
    DisposeRgn(ancien);
    _SetPort(avant);
}

void OublieDocumentDock(SDoc *doc)
{
    // A new document could be given the same address as the closed one. Forgetting it makes the
    // next drawing see a change and repaint.
    if (doc && doc == sDernierDocument) {
        sDernierDocument = nullptr;
        sDernierePosition = kPositionForcee;
    }
}

int32_t GetNbDessinsTimeSliderDock(void) { return sNbDessinsTimeSlider; }

void SetSourcesBandeauDock(ProcTickDock tick, ProcSourisDock souris, ProcDocumentDock document)
{
    sTick = tick;
    sSouris = souris;
    sDocument = document;
}

// ---------------------------------------------------------------------------
// Definitions and the dock window

DefinitionDock *NouvelleDefinitionDock(WindowPtr fenetre, GrafPtr port, DefGroupeDock *groupes,
                                       DefSectionDock *sections, ElementDock *elements, CarrouselDock *carrousels)
{
    DefinitionDock *d = (DefinitionDock *)NewPtrMemClear(sizeof(DefinitionDock), kTagDefinition);
    if (!d)
        return nullptr;
    // The tables are borrowed, not copied, and must outlive the definition. The dock draws in the
    // window if there is one, otherwise in the port.
    d->fenetre = fenetre;
    d->port = port;
    d->groupes = groupes;
    d->sections = sections;
    d->elements = elements;
    d->carrousels = carrousels;
    d->cacheZoom = TeloNewCache(kLimiteOctetsCacheZoom, kLimiteEntreesCacheZoom, nullptr);
    ChargeIconesDock(d, elements);
    ConstruitCarrousels(d);
    return d;
}

void LibereDefinitionDock(DefinitionDock *d)
{
    if (!d)
        return;
    if (d->cacheZoom)
        TeloDisposeCache(d->cacheZoom);
    // The carrousel cells were allocated by ConstruitCarrousels, but their table remains. Emptying
    // the section lets the next definition build it again instead of meeting a freed pointer. The
    // element icons are not released here; OuvreDock and SauveDock do it before calling this.
    for (CarrouselDock *c = d->carrousels; c && c->id; c++)
        if (c->section.cases) {
            DisposePtrMem((Ptr)c->section.cases);
            c->section = SectionDock{};
        }
    DisposePtrMem((Ptr)d);
}

void OuvreDock(Boolean sauveDisposition)
{
    if (GetModeDock())
        return;
    DescripteurPalette *palette = GetPaletteParId(kPaletteDock);
    if (!palette)
        return;
    char chemin[1200];
    // The layout is saved before the dock opens and closes the palettes that cannot stand beside
    // it; SauveDock reads it back.
    if (sauveDisposition && CheminReglages(kNomDispositionApresDock, chemin, sizeof chemin))
        SauveDispositionPalettes(chemin);
    const int32_t cote = Prefs.DockPosition, taille = Prefs.DockHeight > 0 ? Prefs.DockHeight : 137;
    // The mode is set before the palette opens, and each failure below turns it off again and
    // refreshes the menus.
    SetModeDock(true);
    Rect S;
    const Rect cent = {0, 0, 100, 100};
    GetRectEcranDeRect(&cent, &S);
    const int16_t m = MBarHeight;
    int32_t longueur = 0;
    Rect r;
    // Side 1 is the left edge, 0 the top, 2 the right and other values the bottom. The first three
    // start below the menu bar; the length along the screen stops 2 pixels short.
    switch (cote) {
    case 1:
        longueur = S.bottom - m - 2;
        r = Rect{m, 0, (int16_t)(m + longueur), (int16_t)taille};
        break;
    case 0:
        longueur = S.right - 2;
        r = Rect{m, 0, (int16_t)(m + taille), (int16_t)longueur};
        break;
    case 2:
        longueur = S.bottom - m - 2;
        r = Rect{m, (int16_t)(S.right - taille), (int16_t)(m + longueur), S.right};
        break;
    default:
        longueur = S.right - 2;
        r = Rect{(int16_t)(S.bottom - taille), 0, S.bottom, (int16_t)longueur};
        break;
    }
    palette->rectFenetre = r;
    OuvrePaletteSiPermise(palette, 0, 1, 1);
    DialogPtr d = palette->dialogue;
    if (!d) {
        SetModeDock(false);
        MetAJourMenus();
        return;
    }
    _MoveWindow(d, r.left, r.top, false);
    SizeWindow(d, Largeur(r), Hauteur(r), false);
    Button();
    DefinitionDock *definition = NouvelleDefinitionDock(d, nullptr, GetTableGroupesDock(), GetTableSectionsDock(),
                                                        GetTableElementsDock(), GetTableCarrouselsDock());
    // The stored zoomed icons are read only if the base icons were not recomputed, as they would
    // otherwise come from older images.
    if (definition && !IconesDockRecalculees())
        LitCacheZoomDock(definition->cacheZoom);
    ObjetDock *dock = definition ? NouveauDock(longueur, taille, cote, definition) : nullptr;
    // Undoes the opening in order: icons, then definition (which may be null), then window, then
    // mode.
    if (!dock) {
        LibereIconesDock(GetTableElementsDock());
        LibereDefinitionDock(definition);
        FermePalette(palette, 1);
        SetModeDock(false);
        MetAJourMenus();
        return;
    }
    // The dock is published before anything else is opened or closed, because the palette's
    // drawing and idle routines find it through GetObjetDock.
    SetObjetDockAffiche(dock, definition);
    SetProcGeometrieDock(dock, EcarteFenetresDuDock);
    DessineDockDans(dock, nullptr);
    InstalleBarreMenus();
    for (int16_t id = kPaletteEdite; id <= kPaletteMicrotonal; id++)
        if (!PaletteCompatibleDock(id) && EstPaletteOuverte(id))
            FermePaletteId(id, 1);
    NotifieGeometrieDock(dock, 0, 0, 0);
    MetAJourMenus();
}

void SauveDock(Boolean restaureDisposition)
{
    if (!GetModeDock())
        return;
    ObjetDock *dock = GetObjetDock();
    DefinitionDock *definition = GetDefinitionDockAffichee();
    // Side and thickness are read before the dock is destroyed, to go into the preferences below.
    // The -1 and 0 used without a dock leave the preferences as they are.
    const int32_t cote = dock ? dock->cote : -1, epaisseur = dock ? dock->epaisseur : 0;
    DetruitDock(dock);
    // The dock is withdrawn before its window closes, so a drawing or idle call in between finds
    // null and does nothing. The definition stays published until its cache is written.
    SetObjetDockAffiche(nullptr, definition);
    FermePalette(GetPaletteParId(kPaletteDock), 1);
    SetModeDock(false);
    // The band is free again for the document windows.
    TeloSetReservedMargins(nullptr);
    char chemin[1200];
    // Done once the dock's palette is closed and the mode is off, so the restored layout is that
    // of the program without a dock. The merged file is of no use after loading and is removed.
    if (restaureDisposition && DispositionApresDock(chemin, sizeof chemin)) {
        ChargeDispositionPalettes(chemin, 0);
        RedessineDialoguesPalettes();
        char fusion[1200];
        if (CheminReglages(kNomDispositionFusionDock, fusion, sizeof fusion))
            remove(fusion);
    }
    if (cote >= 0)
        Prefs.DockPosition = (int16_t)cote;
    if (epaisseur > 0)
        Prefs.DockHeight = (int16_t)epaisseur;
    SauvePreferences();
    Button();
    InstalleBarreMenus();
    MetAJourMenus();
    if (definition) {
        // The zoom cache is written while the definition still owns it; LibereDefinitionDock
        // disposes of it two lines below.
        EcritCacheZoomDock(definition->cacheZoom);
        LibereIconesDock(definition->elements);
        LibereDefinitionDock(definition);
    }
    SetObjetDockAffiche(nullptr, nullptr);
}

void InitDock(void) { OuvreDock(1); }

void RedessineIconesDock(void)
{
    if (ObjetDock *dock = GetObjetDock())
        DessineDockDans(dock, nullptr);
}

void EnregistrePaletteDock(void)
{
    EnregistrePalette(kPaletteDock, "Dock", 0, 0, 0, 0, 0, nullptr, IdlePaletteDock, nullptr, DessinePaletteDock,
                      nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
}
