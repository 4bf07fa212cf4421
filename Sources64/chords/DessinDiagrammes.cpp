// Guitar chord diagrams drawn on a staff or into any rectangle; see the
// header.
#include "DessinDiagrammes.h"

#include "BREPOBJ.h"
#include "BreAccords.h"
#include "BreCouleursNotes.h"
#include "BreAccordsGuitare.h"
#include "BreManches.h"
#include "SDESSIN.h"
#include "TonalitesCles.h"
#include "ColorManager.h"
#include "CouleursPortee.h"
#include "DiagrammesPiano.h"
#include "PortText.h"
#include "Portees.h"
#include "Preferences.h"
#include "QuickDraw.h"
#include "QuickDrawText.h"
#include "ReglagesGraphiques.h"
#include "SPOSITIO.h"
#include "SRESOLUT.h"
#include "SSELECT.h"
#include "Shapes.h"
#include "TextState.h"

#include <algorithm>
#include <math.h>
#include <stdio.h>
#include <string.h>

namespace {

enum {
    kNbCases = 5,            // fret spaces of the grid
    kCordesParDefaut = 6,    // strings of a chord whose neck is unknown
    kNeckPiano = 4000,
    kResolutionTraits = 288, // the setup's thicknesses are quarter points
};

// The first two fields are thicknesses. petit, numero and nom are percentages of the text unit,
// point and barre percentages of the height of a fret space.
struct Reglages {
    int16_t trait, sillet, petit, point, barre, numero, nom;
    int16_t police, face;
};

Reglages LitReglages()
{
    // The factory values stand in for a setup that was never filled.
    static const int16_t kDefaut[7] = {2, 3, 100, 80, 60, 100, 100};
    const ReglagesGraphiques &g = ReglagesGraphiquesCourants;
    // The order of the seven values must match the first seven fields of Reglages, because they
    // are passed on by position.
    const int16_t *v = g.Initialise ? g.ReglagesAccords : kDefaut;
    return Reglages{v[0], v[1], v[2], v[3], v[4], v[5], v[6], g.StyleAccords.police, g.StyleAccords.face};
}

// Each part is rounded up separately, so an ascent of 9.2 and a descent of 2.3 give 13, not 12.
// The layout then reserves whole pixels for both.
int32_t Hauteur(const TeloFontInfo &f) { return (int32_t)ceilf(f.ascent) + (int32_t)ceilf(f.descent); }

void Texte(const char *s, int32_t x, int32_t y)
{
    _MoveTo((int16_t)x, (int16_t)y);
    DrawString(s);
}

// The chord's time span, an absolute diagram's positions turned into times.
void TempsDiagramme(PartitionHdl partition, const DiagrammeAccord &d, int32_t *debut, int32_t *fin)
{
    *debut = d.debut;
    *fin = d.fin;
    // Otherwise the fields already are times and go out unchanged.
    if (!d.absolu)
        return;
    *debut = PositionXVersTemps(partition, EchelleTaillePortee(partition, d.debut) / 32);
    *fin = PositionXVersTemps(partition, EchelleTaillePortee(partition, d.fin) / 32);
}

// The sign of x chooses the route: from 0 up, the anchor is laid out directly in the window from
// that x; a negative x computes the rectangle in score coordinates and converts it. An empty
// rectangle counts as failure on both routes, so callers need not test for one.
Boolean RectDiagrammeFenetre(SDoc *doc, PorteeHdl portee, const DiagrammeAccord &d, int32_t x, Rect *r)
{
    const AncreObjet ancre = {d.debut, d.fin, d.haut, d.bas};
    if (x >= 0) {
        *r = Rect{0, 0, 0, 0};
        CalculeRectAncreFenetre(doc, portee, x, &ancre, d.decalageGauche, d.decalageDroite, d.absolu != 0, r);
        return r->right > r->left && r->bottom > r->top;
    }
    LongRect l;
    CalculeRectAncre(portee, &ancre, d.absolu != 0, d.decalageGauche, d.decalageDroite, &l);
    return RectPartitionVersFenetre(doc, &l, r) && r->right > r->left && r->bottom > r->top;
}

// The strings of the chord's neck, six when the neck is unknown; a
// fingering holds six at most.
int32_t NbCordes(int32_t manche)
{
    const int32_t n = GetNbCordesManche(manche);
    if (n < 1)
        return kCordesParDefaut;
    return n < kNbCordesDiagramme ? n : (int32_t)kNbCordesDiagramme;
}

// Colour number 0 means that no colour was chosen, and the fallback is taken.
void Couleur(uint16_t numero, const RGBColor &repli, RGBColor *c)
{
    if (numero)
        CvtIndexEnRGB(numero, c);
    else
        *c = repli;
}

// The fret string s sounds at: -1 muted, 0 open, else the base fret plus
// the highest finger row covering it.
int32_t CaseSonnee(const DoigteDiagramme &g, int32_t s)
{
    // The range test comes first so that a string number outside the marks array is never used to
    // read it.
    if (s >= 0 && s < kNbCordesDiagramme && (g.stringMarks[s] == 'X' || g.stringMarks[s] == 'x'))
        return -1;
    int32_t haute = -1;
    // The stored finger count is clamped to the array size, so a bad value cannot lead the loop
    // past it.
    const int32_t n = std::min<int32_t>(std::max<int32_t>(g.fingerCount, 0), kNbDoigtsDiagramme);
    for (int32_t k = 0; k < n; k++) {
        const DoigtAccord &d = g.fingers[k];
        // The two ends of a finger may come in either order. With position 3, a barré at row 0
        // over strings 0 to 5 and a finger at row 2 on string 2, string 2 gives 5 and the others
        // 3.
        if (s >= std::min(d.fromString, d.toString) && s <= std::max(d.fromString, d.toString))
            haute = std::max<int32_t>(haute, d.fret);
    }
    return haute < 0 ? 0 : g.position + haute;
}

} // namespace

EtatTexteDiagramme SauveEtatTexteDiagramme(void)
{
    const GrafPort *port = qd.thePort;
    // Without a current port there is nothing to save; the false flag makes the matching restore
    // do nothing.
    if (!port)
        return EtatTexteDiagramme{0, 0.0f, 0, 0, false};
    return EtatTexteDiagramme{(int16_t)port->txFont, port->txSize, (int16_t)port->txFace, (int16_t)port->txMode, true};
}

void RestaureEtatTexteDiagramme(const EtatTexteDiagramme &etat)
{
    if (!etat.garde || !qd.thePort)
        return;
    TextFont(etat.police);
    TextSize(etat.taille);
    TextFace(etat.face);
    TextMode(etat.mode);
}

// Draws one dot in the colour of the note that sounds there, either by absolute pitch or by its
// distance from the chord's root, and adds the note's sign when the colour table supplies one. An
// unknown neck or a string outside it draws nothing. Pen and text settings are put back, so the
// caller can go on drawing with its own.
void DessinePointCouleur(const DefAccord *accord, int16_t fret, int16_t corde, Boolean cadre, const Rect *rect)
{
    if (!accord || !rect)
        return;
    const MancheGuitare *m = GetManche(ChercheManche(accord->Nom));
    if (!m || m->stringCount < 1)
        return;
    const int32_t n = std::min<int32_t>(m->stringCount, kNbCordesDiagramme);
    if (corde < 0 || corde >= n)
        return;
    // The neck lists its strings in the opposite order to the diagram: on six strings, string 0
    // reads entry 5.
    const int32_t hauteur = m->strings[n - 1 - corde].pitch + fret;
    char signe = 0;
    uint8_t blanc = 0;
    const RGBColor *c;
    if (Prefs.ComposantesEnCouleur == 1) {
        // Adding 12 before the second remainder keeps the pitch class within 0 to 11, since C++
        // gives -1 for -1 % 12 and the result has to be 11.
        c = GetCouleurNoteAbsolue((int16_t)(((hauteur % 12) + 12) % 12), &signe, &blanc);
    } else {
        static const int16_t kDemiTons[7] = {0, 2, 4, 5, 7, 9, 11};
        int32_t racine = accord->Majeure >= 0 && accord->Majeure < 7 ? kDemiTons[(int)accord->Majeure] : 0;
        // Alteration 1 raises the root by a semitone and 3 lowers it. Degree 2 with alteration 3
        // gives 4 - 1 = 3.
        racine += accord->Alteration == 1 ? 1 : accord->Alteration == 3 ? -1 : 0;
        c = GetCouleurNoteRelative((int16_t)((((hauteur - racine) % 12) + 12) % 12), &signe, &blanc);
    }
    TeloPenAndColorState pen;
    TeloGetPenAndColorState(&pen);
    const EtatTexteDiagramme texte = SauveEtatTexteDiagramme();
    RGBForeColor(c);
    PaintOval(rect);
    const RGBColor noir = {0, 0, 0}, blancRGB = {0xFFFF, 0xFFFF, 0xFFFF};
    // Only a black dot gets the white ring, one pixel outside its edge, which separates it from
    // dark drawing underneath.
    if (cadre && c->red == 0 && c->green == 0 && c->blue == 0) {
        PenNormal();
        Rect r = *rect;
        InsetRect(&r, -1, -1);
        RGBForeColor(&blancRGB);
        FrameOval(&r);
    }
    if (signe) {
        const char s[2] = {signe, 0};
        TextFace(1);
        TextSize((int16_t)(rect->bottom - rect->top));
        TeloFontInfo f;
        GetFontInfo(&f);
        RGBForeColor(blanc ? &blancRGB : &noir);
        const int32_t x = (rect->left + rect->right - StringWidth(s)) / 2;
        // The baseline sits below the middle by half the difference between ascent and descent.
        // For a dot from 10 to 20 with ascent 8 and descent 2, it is 15 + 3 = 18, and the text
        // fills the dot's height.
        const int32_t y = (rect->top + rect->bottom) / 2 + ((int32_t)ceilf(f.ascent) - (int32_t)ceilf(f.descent)) / 2;
        Texte(s, x, y);
    }
    RestaureEtatTexteDiagramme(texte);
    TeloSetPenAndColorState(&pen);
}

DoigteDiagramme GetDoigteDiagramme(const DiagrammeAccord *d)
{
    DoigteDiagramme g;
    // A null diagram gives this cleared fingering: position 0, no fingers and no string marks.
    memset(&g, 0, sizeof g);
    if (!d)
        return g;
    memcpy(g.stringMarks, d->stringMarks, sizeof g.stringMarks);
    g.position = d->position;
    g.fingerCount = d->fingerCount;
    memcpy(g.fingers, d->fingers, sizeof g.fingers);
    return g;
}

// Works out text sizes and grid spacing from the rectangle, then draws grid, fingers, nut or fret
// number, string marks and name, in that order, so that later parts lie over earlier ones. The
// transposition moves the shape along the neck and also changes the name. A null chord gives a
// crossed box. Clip, pen and text settings are saved at the start and must be restored on each way
// out after that.
void DessineDiagrammeGuitare(const DefAccord *accord, const DoigteDiagramme *doigte, int16_t transposition,
                             const Rect *rect, Boolean afficheNom, const RGBColor *grille, const RGBColor *points,
                             const RGBColor *texte, int16_t tailleMin)
{
    if (!rect || rect->right <= rect->left || rect->bottom <= rect->top)
        return;
    const EtatTexteDiagramme texteAvant = SauveEtatTexteDiagramme();
    TeloPenAndColorState penAvant;
    TeloGetPenAndColorState(&penAvant);
    const RGBColor noir = {0, 0, 0};
    // Missing colours fall back in a chain: text to dots, dots to grid, grid to black. The
    // declarations must keep this order.
    const RGBColor cGrille = grille ? *grille : noir, cPoints = points ? *points : cGrille,
                   cTexte = texte ? *texte : cPoints;

    const Reglages R = LitReglages();
    const int32_t H = rect->bottom - rect->top, L = rect->right - rect->left;
    // The height is shared between five fret spaces, one row of string marks and, if wanted, one
    // row for the name. A height of 140 gives 20 per row with the name and 23 without, before the
    // resolution scaling.
    const int32_t u = EchelleResolutionInverse(afficheNom ? H / 7 : H / 6);
    // The name and the string marks respect the caller's minimum size; the fret number is only
    // kept from reaching zero.
    const int32_t tailleNom = std::max<int32_t>(R.nom * u / 100, tailleMin);
    const int32_t taillePetit = std::max<int32_t>(R.petit * u / 100, tailleMin);
    const int32_t tailleNumero = std::max<int32_t>(R.numero * u / 100, 1);
    TextFont(R.police);
    TextFace(R.face);
    TeloFontInfo fNom, fPetit;
    TextSizeTaillePortee(nullptr, (int16_t)tailleNom);
    GetFontInfo(&fNom);
    TextSizeTaillePortee(nullptr, (int16_t)taillePetit);
    GetFontInfo(&fPetit);
    // What follows is cut at the rectangle's edge, including dots or fingers that reach beyond the
    // grid.
    RgnHandle clip = SauveClipRect(rect);
    PenNormal();

    // The small text size was the last one set, so the question mark is drawn with the font that
    // fPetit measured.
    if (!accord) {
        RGBForeColor(&cGrille);
        Rect r = *rect;
        InsetRect(&r, 1, 1);
        _FrameRect(&r);
        _MoveTo(r.left, r.top);
        _LineTo((int16_t)(r.right - 1), (int16_t)(r.bottom - 1));
        _MoveTo((int16_t)(r.right - 1), r.top);
        _LineTo(r.left, (int16_t)(r.bottom - 1));
        RGBForeColor(&cTexte);
        Texte("?", (rect->left + rect->right - StringWidth("?")) / 2,
              (rect->top + rect->bottom) / 2 + (int32_t)fPetit.ascent / 2);
        // This exit repeats the three restores made at the end of the function.
        RestaureClip(clip);
        TeloSetPenAndColorState(&penAvant);
        RestaureEtatTexteDiagramme(texteAvant);
        return;
    }
    // A missing fingering is replaced by an empty one, so the code below can read g without
    // testing for null.
    const DoigteDiagramme vide = {};
    const DoigteDiagramme &g = doigte ? *doigte : vide;
    const int32_t n = NbCordes(accord->Nom);
    const Boolean gaucher = Prefs.NotationGaucher != 0;
    const int32_t hPetit = Hauteur(fPetit);
    const int32_t h = hPetit + (afficheNom ? Hauteur(fNom) : 0);

    // The base fret: its number left of the grid, or the nut over it.
    int32_t p = g.position + transposition, decalageRangees = 0;
    Boolean sillet;
    // Away from position 1 the transposition simply moves the base fret: position 5 with +2 shows
    // 7, and with -4 it reaches 1 and gets the nut.
    if (g.position != 1) {
        sillet = p <= 1;
    } else if (transposition < 2) {
        sillet = true;
        // Position 1 shifted by less than two frets keeps the nut and moves the fingers down
        // instead: +1 puts a finger from row 0 on row 1.
        decalageRangees = transposition;
    } else {
        // From +2 on, the rows stay put and the number replaces the nut: +3 shows fret 4.
        p = transposition + 1;
        sillet = false;
    }
    // A base fret moved below zero has no place on the neck, so grid and fingers are left out and
    // only the name can appear.
    const Boolean avecGrille = !(g.position != 1 && p < 0);
    const int32_t epaisseurSillet = sillet ? EchelleResolution(R.sillet) : 0;
    char numero[16];
    snprintf(numero, sizeof numero, "%d", (int)p);
    TextSizeTaillePortee(nullptr, (int16_t)tailleNumero);
    TeloFontInfo fNumero;
    GetFontInfo(&fNumero);
    // The left margin fits the fret number. Under a nut, the width of one digit is still reserved,
    // although no number is drawn.
    const int32_t W = StringWidth(sillet ? "9" : numero);

    // Dividing by n, though n strings have only n - 1 gaps, leaves one gap's width over for the
    // dots that overhang the outer strings.
    const int32_t ecart = (L - W) / n;
    const int32_t F = (H - h - epaisseurSillet) / kNbCases;
    const int32_t D = R.point * F / 100, B = R.barre * F / 100;
    // Half the larger of dot and barré keeps the leftmost mark clear of the number's margin.
    const int32_t x0 = rect->left + W + std::max(D, B) / 2;
    // The pixels lost in the division by five are split above and below. With H 140, h 33 and a
    // nut of 3, F is 20, 4 pixels remain and the grid starts 2 lower.
    const int32_t yHaut = rect->top + hPetit + epaisseurSillet + (H - kNbCases * F - h - epaisseurSillet) / 2;
    const int32_t largeur = (n - 1) * ecart;
    // For a left-handed player the strings are mirrored: string 0 of six lies five gaps to the
    // right of x0. Whatever belongs to a string has to get its x from here.
    auto xCorde = [&](int32_t s) { return x0 + (gaucher ? n - 1 - s : s) * ecart; };

    if (avecGrille) {
        FPenSizeResolution(kResolutionTraits, R.trait, R.trait);
        RGBForeColor(&cGrille);
        // Five fret spaces need six lines, hence the inclusive bound.
        for (int32_t k = 0; k <= kNbCases; k++) {
            _MoveTo((int16_t)x0, (int16_t)(yHaut + k * F));
            _LineTo((int16_t)(x0 + largeur), (int16_t)(yHaut + k * F));
        }
        for (int32_t s = 0; s < n; s++) {
            _MoveTo((int16_t)(x0 + s * ecart), (int16_t)yHaut);
            _LineTo((int16_t)(x0 + s * ecart), (int16_t)(yHaut + kNbCases * F));
        }
        // The scaled pen was for the grid lines only.
        PenNormal();

        const Boolean couleurs = Prefs.ComposantesEnCouleur != 0;
        const RGBColor grisBarre = {20480, 20480, 20480};
        RGBForeColor(&cPoints);
        const int32_t nbDoigts = std::min<int32_t>(std::max<int32_t>(g.fingerCount, 0), kNbDoigtsDiagramme);
        for (int32_t k = 0; k < nbDoigts; k++) {
            const DoigtAccord &d = g.fingers[k];
            const int32_t rangee = d.fret + decalageRangees;
            // A negative shift can push a finger above the grid, and a stored string may not exist
            // on this neck; both are skipped.
            if (rangee < 0 || d.fromString < 0 || d.fromString >= n)
                continue;
            const int32_t yCase = yHaut + rangee * F;
            if (d.fromString < d.toString) {
                // The far end of a barré is cut to the last string. Mirroring can make a larger
                // than b, which is why the rectangle's sides use min and max.
                const int32_t a = xCorde(d.fromString), b = xCorde(std::min<int32_t>(d.toString, n - 1));
                Rect r;
                r.top = (int16_t)(yCase + (F - B) / 2);
                r.bottom = (int16_t)(r.top + B);
                r.left = (int16_t)(std::min(a, b) - B / 2);
                r.right = (int16_t)(std::max(a, b) + B / 2);
                if (couleurs)
                    RGBForeColor(&grisBarre);
                PaintRect(&r);
                if (couleurs) {
                    // A coloured dot on each string that sounds at the barré.
                    const int32_t case_ = g.position + rangee;
                    for (int32_t s = d.fromString; s <= std::min<int32_t>(d.toString, n - 1); s++) {
                        if (CaseSonnee(g, s) != case_)
                            continue;
                        const int32_t gauche = xCorde(s) - B / 2;
                        const int32_t milieu = yCase + F / 2;
                        const Rect p = {(int16_t)(milieu - D / 2), (int16_t)(gauche + 1), (int16_t)(milieu - D / 2 + D),
                                        (int16_t)(gauche + D - 1)};
                        DessinePointCouleur(accord, (int16_t)case_, (int16_t)s, true, &p);
                    }
                    RGBForeColor(&cPoints);
                }
            } else {
                const int32_t x = xCorde(d.fromString), y = yCase + F / 2;
                // Adding D to the top instead of D / 2 to the centre keeps odd sizes exact: D = 9
                // runs from y - 4 to y + 5.
                Rect r = {(int16_t)(y - D / 2), (int16_t)(x - D / 2), (int16_t)(y - D / 2 + D),
                          (int16_t)(x - D / 2 + D)};
                if (couleurs)
                    DessinePointCouleur(accord, (int16_t)(g.position + rangee), d.fromString, false, &r);
                else
                    PaintOval(&r);
            }
        }

        if (!sillet) {
            RGBForeColor(&cTexte);
            TextSizeTaillePortee(nullptr, (int16_t)tailleNumero);
            // Placing the baseline one ascent below yHaut aligns the top of the number with the
            // top line of the grid.
            Texte(numero, rect->left, yHaut + (int32_t)lroundf(fNumero.ascent));
        } else {
            RGBForeColor(&cPoints);
            // The nut fills the height reserved just above the grid. Its right side goes past the
            // last string by the line thickness, which is stored in quarter points: a setting of 2
            // adds 2 / 4 + 1 = 1 pixel.
            Rect r = {(int16_t)(yHaut - epaisseurSillet), (int16_t)x0, (int16_t)yHaut,
                      (int16_t)(x0 + largeur + R.trait / 4 + 1)};
            PaintRect(&r);
        }

        if (couleurs)
            for (int32_t s = 0; s < n; s++) {
                // Only strings that sound at fret 0 get a dot above the grid; a muted one returns
                // -1 and is passed over.
                if (CaseSonnee(g, s) != 0)
                    continue;
                const int32_t x = xCorde(s);
                const Rect p = {(int16_t)(yHaut - D), (int16_t)(x - D / 2), (int16_t)yHaut, (int16_t)(x - D / 2 + D)};
                DessinePointCouleur(accord, 0, (int16_t)s, true, &p);
            }

        RGBForeColor(&cTexte);
        TextSizeTaillePortee(nullptr, (int16_t)taillePetit);
        // The baseline is raised by the descent and the nut's thickness, so the marks stand clear
        // of the nut. They come after the open-string dots and are printed over them.
        const int32_t base = yHaut - (int32_t)ceilf(fPetit.descent) - epaisseurSillet;
        for (int32_t s = 0; s < n && s < kNbCordesDiagramme; s++) {
            const char c[2] = {g.stringMarks[s], 0};
            if (!c[0])
                continue;
            Texte(c, xCorde(s) - CharWidth(c[0]) / 2, base);
        }
    }

    if (afficheNom && accord->nom[0]) {
        char nom[256];
        memcpy(nom, accord->nom, sizeof accord->nom);
        // The stored name may fill its field without a terminator, so one is added in the larger
        // buffer.
        nom[sizeof accord->nom] = 0;
        if (transposition != 0) {
            // The name of the chord the shifted shape sounds, in C major.
            Tonalite doMajeur;
            InitTonalite(0, 1, &doMajeur);
            char transpose[256];
            FormateNomAccordTranspose(accord, transpose, 0, &doMajeur, transposition);
            // If no transposed name could be formed, the stored one stays.
            if (transpose[0])
                snprintf(nom, sizeof nom, "%s", transpose);
        }
        RGBForeColor(&cTexte);
        int32_t taille = tailleNom;
        TextSizeTaillePortee(nullptr, (int16_t)taille);
        // The size drops one step at a time until the name fits beside the number's margin. The
        // stop at 1 ends the loop for a name that fits at no size.
        while (StringWidth(nom) > L - W && taille > 1)
            TextSizeTaillePortee(nullptr, (int16_t)--taille);
        Texte(nom, rect->left + W + (L - W - StringWidth(nom)) / 2, rect->bottom - (int32_t)ceilf(fPetit.descent));
    }

    RestaureClip(clip);
    TeloSetPenAndColorState(&penAvant);
    RestaureEtatTexteDiagramme(texteAvant);
}

// Joins the window rectangles of the diagrams that touch the time span. When it returns false, no
// diagram was found and the caller's rectangle has not been changed.
Boolean EtendueDiagrammesPortee(PorteeHdl portee, int32_t x, uint32_t debut, uint32_t fin, Rect *etendue)
{
    if (!portee || !etendue || !(*portee)->diagrammes)
        return false;
    PartitionHdl partition = (*portee)->partition;
    SDoc *doc = partition ? DocumentPane((*partition)->document) : nullptr;
    Boolean trouve = false;
    for (int16_t i = 0; GetDiagramme(portee, i); i++) {
        // The record is copied, so no pointer into the list is kept across the calls that follow.
        const DiagrammeAccord d = *GetDiagramme(portee, i);
        int32_t s, e;
        TempsDiagramme(partition, d, &s, &e);
        // The bounds are unsigned and the diagram's times signed. Widening to 64 bits avoids a
        // comparison in which a negative time would turn into a huge one.
        const int64_t a = debut, b = fin;
        Rect r;
        // The ends are inclusive: for a span of 100 to 200, a diagram from 50 to 100 counts and
        // one from 201 does not. The rectangle is computed last, only for diagrams that pass the
        // cheaper tests.
        if (!((a <= s && s <= b) || (s < a && a <= e)) || d.etat != 0 || !RectDiagrammeFenetre(doc, portee, d, x, &r))
            continue;
        if (!trouve)
            *etendue = r;
        else
            _UnionRect(etendue, &r, etendue);
        trouve = true;
    }
    return trouve;
}

int16_t DessineDiagrammesPortee(PorteeHdl portee, const Rect *miseAJour, int32_t x, uint32_t debut, uint32_t fin)
{
    if (!portee || !(*portee)->diagrammes)
        return 1;
    PartitionHdl partition = (*portee)->partition;
    SDoc *doc = partition ? DocumentPane((*partition)->document) : nullptr;
    RGBColor couleurPortee;
    GetCouleurPortee(portee, &couleurPortee);
    for (int16_t i = 0; GetDiagramme(portee, i); i++) {
        const DiagrammeAccord d = *GetDiagramme(portee, i);
        int32_t s, e;
        TempsDiagramme(partition, d, &s, &e);
        const int64_t a = debut, b = fin;
        if (!((a <= s && s <= b) || (s < a && a <= e)) || d.etat != 0)
            continue;
        Rect r, inter;
        // A null update rectangle means that no diagram is skipped for lying outside it.
        if (!RectDiagrammeFenetre(doc, portee, d, x, &r) || (miseAJour && !SectRect(&r, miseAJour, &inter)))
            continue;
        RGBColor grille, points, texte;
        // A colour that was not chosen is taken from the one before it: grid from the staff, dots
        // from the grid, text from the dots. The three calls depend on this order.
        Couleur(d.couleurGrille, couleurPortee, &grille);
        Couleur(d.couleurPoints, grille, &points);
        Couleur(d.couleurTexte, points, &texte);
        if (d.def.Nom == kNeckPiano) {
            // The keys take the dot colour, the frame the grid's.
            const uint16_t touches = d.couleurPoints ? d.couleurPoints : d.couleurGrille;
            DessineDiagrammePiano(&d.def, &r, d.afficheNom != 0, false, &grille, touches, &texte);
        } else {
            const DoigteDiagramme g = GetDoigteDiagramme(&d);
            // The minimum text size is 2 here, so names and marks may shrink with the staff; the
            // preview asks for 8.
            DessineDiagrammeGuitare(&d.def, &g, d.transposition, &r, d.afficheNom != 0, &grille, &points, &texte, 2);
        }
    }
    return 1;
}

void DessineDiagrammeApercu(const Rect *rect, const DiagrammeAccord *d)
{
    if (!rect || !d)
        return;
    const RGBColor noir = {0, 0, 0};
    if (d->def.Nom == kNeckPiano) {
        DessineDiagrammePiano(&d->def, rect, d->afficheNom != 0, false, &noir, 0, &noir);
        return;
    }
    AccordGuitare a;
    // The chord definition comes from the converted copy, while the fingering is still read from
    // the diagram itself.
    CvtDiagrammeEnAccordGuitare(d, &a);
    const DoigteDiagramme g = GetDoigteDiagramme(d);
    DessineDiagrammeGuitare(&a.def, &g, d->transposition, rect, d->afficheNom != 0, &noir, &noir, &noir, 8);
}

// Shared by the three index functions below. It turns a list entry into the fingering form that
// DessineDiagrammeGuitare takes, and a null entry, such as a failed lookup, becomes the crossed
// box.
static void DessineAccordIndex(const AccordGuitare *a, int16_t transposition, const Rect *rect, Boolean afficheNom,
                               const RGBColor *grille, const RGBColor *points, const RGBColor *texte,
                               int16_t tailleMin)
{
    if (!a) {
        DessineDiagrammeGuitare(nullptr, nullptr, transposition, rect, afficheNom, grille, points, texte, tailleMin);
        return;
    }
    // Working on a copy means that the list's own storage is not read again while drawing.
    const AccordGuitare copie = *a;
    DoigteDiagramme g;
    memset(&g, 0, sizeof g);
    memcpy(g.stringMarks, copie.stringMarks, sizeof g.stringMarks);
    g.position = copie.position;
    g.fingerCount = copie.fingerCount;
    memcpy(g.fingers, copie.fingers, sizeof g.fingers);
    DessineDiagrammeGuitare(&copie.def, &g, transposition, rect, afficheNom, grille, points, texte, tailleMin);
}

void DessineDiagrammeIndexPortee(PorteeHdl portee, int32_t index, int16_t transposition, const Rect *rect,
                                 Boolean afficheNom, const RGBColor *grille, const RGBColor *points,
                                 const RGBColor *texte, int16_t tailleMin)
{
    DessineAccordIndex(GetAccordGuitarePortee(portee, index), transposition, rect, afficheNom, grille, points, texte,
                       tailleMin);
}

void DessineDiagrammeIndexPartition(PartitionHdl partition, int32_t index, int16_t transposition, const Rect *rect,
                                    Boolean afficheNom, const RGBColor *grille, const RGBColor *points,
                                    const RGBColor *texte, int16_t tailleMin)
{
    DessineAccordIndex(GetAccordGuitarePartition(partition, index), transposition, rect, afficheNom, grille, points,
                       texte, tailleMin);
}

void DessineDiagrammeIndexDictionnaire(int32_t index, int16_t transposition, const Rect *rect, Boolean afficheNom,
                                       const RGBColor *grille, const RGBColor *points, const RGBColor *texte,
                                       int16_t tailleMin)
{
    // Indexes from kIndexListePropre up are not looked up in the dictionary; they give null and so
    // the crossed box.
    DessineAccordIndex(index < kIndexListePropre ? GetAccordGuitare(*GetDictionnaireAccords(), index) : nullptr,
                       transposition, rect, afficheNom, grille, points, texte, tailleMin);
}

void DessineSelectionDiagrammes(SDoc *doc)
{
    PartitionHdl partition = doc ? doc->partitionCourante : nullptr;
    if (!partition)
        return;
    for (int16_t k = 0; k < (*partition)->nbPortees; k++) {
        PorteeHdl portee = (*partition)->portees[k];
        if (!portee || !(*portee)->visible || !GetNbDiagrammes(portee))
            continue;
        for (int16_t i = 0; i < GetNbDiagrammes(portee); i++) {
            const DiagrammeAccord d = *GetDiagramme(portee, i);
            Rect r;
            // Passing -1 as x selects the route through score coordinates, so the frame follows
            // the document's current view. Only selected diagrams with etat 0 and a rectangle that
            // is not empty are framed.
            if (!d.selectionne || d.etat != 0 || !RectDiagrammeFenetre(doc, portee, d, -1, &r))
                continue;
            DessineCadreSelectionDiscontinue(doc, &r, 0);
        }
    }
}
