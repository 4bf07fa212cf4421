// Page margins and paged text for printing.
#include "SIMPRIMEMarges.h"

#include "ColorManager.h"
#include "DrawText.h"
#include "ExtendedTELayout.h"
#include "ExtendedTEStyles.h"
#include "Pictures.h"
#include "QuickDraw.h"
#include "QuickDrawRecords.h"
#include "SDESSIN.h"
#include "SENTETES.h"
#include "SRESOLUT.h"
#include "Shapes.h"
#include "TextState.h"
#include "UTFText.h"

#include <cmath>

// Inches per tenth of a millimetre.
static const double kPoucesParDixieme = 0.003937007874015748;

// Zero, a negative value and NaN fail the comparison too and become 0.1, so the divisions by this
// result never divide by zero.
static float EchelleImpression(float echelle) { return echelle >= 0.1f ? echelle : 0.1f; }

// Truncates toward zero and holds the result at the 16-bit limits: 28.9 gives 28, 40000 gives
// 32767. The first test is written as a negation so that NaN gives -32768 instead of reaching the
// cast, where it would be undefined.
static int16_t Borne16Reel(double v)
{
    if (!(v > -32768.0))
        return -32768;
    if (v > 32767.0)
        return 32767;
    return (int16_t)v;
}

// A length of the format in device dots at a resolution, truncated.
static double DixiemesEnPoints(int16_t dixiemes, int16_t resolution)
{
    // The result keeps its fraction, 100 tenths at 72 dpi being 28.35 dots; callers combine it
    // with a page edge first and truncate once, in Borne16Reel.
    return (double)dixiemes * (double)resolution * kPoucesParDixieme;
}

void CalculeMargesPage(const ReglagesPartition *reglages, int16_t index, const InfoPage *page, InfoPage *contenu)
{
    if (!page || !contenu)
        return;
    // Working from a copy lets `page` and `contenu` be the same record.
    const InfoPage p = *page;
    *contenu = p;
    if (!reglages)
        return;
    int16_t m[4];
    const float echelle = EchelleImpression(reglages->echelle);
    // The margins are in the order left, top, right, bottom. Dividing by the scale makes them grow
    // as the scale shrinks: 100 tenths at scale 0.5 become 200.
    for (int i = 0; i < 4; i++)
        m[i] = Borne16Reel((double)((float)reglages->marges[i] / echelle));
    // Indexes count from 0, so a mirrored format swaps left and right on the second, fourth and
    // later even-numbered pages.
    if (reglages->miroir && index % 2 != 0) {
        const int16_t x = m[0];
        m[0] = m[2];
        m[2] = x;
    }
    Rect &c = contenu->page;
    // With page edges 0 and 595 at 72 dpi, side margins of 200 tenths are 56.69 dots each, which
    // gives left 56 and right 538.
    c.left = Borne16Reel(DixiemesEnPoints(m[0], p.resolutionH) + p.page.left);
    c.right = Borne16Reel(p.page.right - DixiemesEnPoints(m[2], p.resolutionH));
    c.top = Borne16Reel(DixiemesEnPoints(m[1], p.resolutionV) + p.page.top);
    c.bottom = Borne16Reel(p.page.bottom - DixiemesEnPoints(m[3], p.resolutionV));
    // Margins that meet or cross would turn the rectangle inside out. The top and left edges stay
    // where the margins put them and the opposite edge moves to one dot beyond.
    if (c.bottom <= c.top)
        c.bottom = Borne16Reel((double)c.top + 1);
    if (c.right <= c.left)
        c.right = Borne16Reel((double)c.left + 1);
}

void DivideRectByScale(Rect *rect, float echelle)
{
    if (!rect)
        return;
    // At scale 0.5 the factor is 2, so an edge at 595 goes to 1190; a scale of 0 is taken as 0.1
    // and multiplies by 10.
    const float f = 1.0f / EchelleImpression(echelle);
    rect->top = Borne16Reel((double)((float)rect->top * f));
    rect->left = Borne16Reel((double)((float)rect->left * f));
    rect->bottom = Borne16Reel((double)((float)rect->bottom * f));
    rect->right = Borne16Reel((double)((float)rect->right * f));
}

void GetRectPageEchelle(const ReglagesPartition *reglages, const InfoPage *page, Rect *rect)
{
    if (!page || !rect)
        return;
    *rect = page->page;
    DivideRectByScale(rect, reglages ? reglages->echelle : 1.0f);
}

// Preview picture ------------------------------------------------------------

static Handle sPicturePreview;

Handle GetPicturePreview(void) { return sPicturePreview; }

void SetPicturePreview(Handle picture)
{
    // The slot owns its picture. Setting the handle it already holds must not free it, or the slot
    // would keep a dead handle.
    if (sPicturePreview && sPicturePreview != picture)
        KillPicture(sPicturePreview);
    sPicturePreview = picture;
}

void KillPicturePreview(void) { SetPicturePreview(nullptr); }

Handle PrendPicturePreview(void)
{
    // The slot is emptied without freeing, so the next SetPicturePreview cannot dispose of a
    // picture that now belongs to the caller.
    Handle picture = sPicturePreview;
    sPicturePreview = nullptr;
    return picture;
}

// Paged text -------------------------------------------------------------------

enum { kRetraitTexte = 18, kCaracteresParAppel = 254 };

static bool MemeCouleur(const RGBColor &a, const RGBColor &b)
{
    return a.red == b.red && a.green == b.green && a.blue == b.blue;
}

static bool MemeStyle(const ExtendedTextStyle &a, const ExtendedTextStyle &b)
{
    // These are the four attributes DessineLigneTexte applies to the port; a difference in any
    // other field does not split a run.
    return a.font == b.font && a.size == b.size && a.face == b.face && MemeCouleur(a.color, b.color);
}

// The height a line takes at the current resolution.
static int32_t HauteurLigne(ExtendedTEHandle te, int32_t ligne)
{
    // Each line is scaled and truncated on its own. The same value advances the pen and tests the
    // fit, so the two cannot disagree.
    return (int32_t)EchelleResolutionFloat(ExtendedTEGetHeight(ligne, ligne, te));
}

// Where one call of at most kCaracteresParAppel bytes from `debut` may end
// without cutting a UTF-8 character.
static int32_t FinMorceau(const char *texte, int32_t debut, int32_t fin, bool utf8)
{
    if (fin - debut <= kCaracteresParAppel)
        return fin;
    int32_t coupe = debut + kCaracteresParAppel;
    if (utf8) {
        // Bytes of the form 10xxxxxx continue a character, so the cut backs up to a lead byte. A
        // two-byte character at offsets 253 and 254 moves the cut from 254 to 253 and goes whole
        // into the next call.
        int32_t k = coupe;
        while (k > debut && ((uint8_t)texte[k] & 0xC0) == 0x80)
            k--;
        // When only continuation bytes lie behind the cut, the full 254 bytes are kept; a cut at
        // `debut` would make the caller's loop run forever.
        if (k > debut)
            coupe = k;
    }
    return coupe;
}

// Draws one line with the pen at (x, y), in runs of one style, switching
// the port's font, size, face and colour only where they change.
static void DessineLigneTexte(ExtendedTEHandle te, int32_t ligne, int16_t x, int16_t y)
{
    int32_t debut = (*te)->lineStarts[ligne];
    int32_t fin = (*te)->lineStarts[ligne + 1];
    if (fin > (*te)->length)
        fin = (*te)->length;
    // The line-end characters belong to the line's range but must not be drawn. A line holding
    // nothing else ends up empty and draws nothing.
    while (fin > debut && ((*(*te)->hText)[fin - 1] == '\r' || (*(*te)->hText)[fin - 1] == '\n'))
        fin--;
    const bool utf8 = (*te)->mode == kExtendedTEModeUTF8;
    // The pen is placed once. The runs and pieces that follow each start where the previous
    // drawing call left it.
    _MoveTo(x, y);
    ExtendedTextStyle applique = {};
    bool premier = true;
    while (debut < fin) {
        ExtendedTextStyle style;
        ExtendedTEGetStyle(debut, &style, nullptr, nullptr, te);
        int32_t finRun = debut + 1;
        for (; finRun < fin; finRun++) {
            ExtendedTextStyle suivant;
            ExtendedTEGetStyle(finRun, &suivant, nullptr, nullptr, te);
            if (!MemeStyle(style, suivant))
                break;
        }
        if (premier || style.font != applique.font)
            TextFont(style.font);
        if (premier || style.size != applique.size)
            TextSizeTaillePortee(nullptr, style.size > 0 ? style.size : 0);
        if (premier || style.face != applique.face)
            TextFace(style.face);
        if (premier || !MemeCouleur(style.color, applique.color))
            RGBForeColor(&style.color);
        applique = style;
        premier = false;
        for (int32_t a = debut; a < finRun;) {
            // The pointer is read from the handle again for each piece, so none is held across a
            // drawing call.
            const char *texte = *(*te)->hText;
            const int32_t b = FinMorceau(texte, a, finRun, utf8);
            if (utf8) {
                GrafPtr port = nullptr;
                GetPort(&port);
                UTFDrawText(port, texte, a, b - a, 0);
            } else {
                _DrawText(texte + a, 0, (int16_t)(b - a));
            }
            a = b;
        }
        debut = finRun;
    }
}

// The port's text settings and pen colour, given back when a text is done.
struct EtatTextePort {
    GrafPtr port;
    uint16_t police;
    uint8_t face;
    float taille;
    RGBColor couleur;
    explicit EtatTextePort(GrafPtr p) : port(p), police(0), face(0), taille(0), couleur()
    {
        if (port) {
            police = port->txFont;
            face = port->txFace;
            taille = port->txSize;
            couleur = port->rgbFgColor;
        }
    }
    ~EtatTextePort()
    {
        // The setters act on the current port, so nothing is restored when another port has become
        // current; its settings would be overwritten instead.
        if (!port || qd.thePort != port)
            return;
        TextFont((int16_t)police);
        TextFace(face);
        TextSize(taille);
        RGBForeColor(&couleur);
    }
};

int16_t DessineTexteEntete(SDoc *, ExtendedTEHandle te, int16_t page, const Rect *rect, const StyleTexte *style)
{
    if (!te || !*te || !(*te)->hText || (*te)->length <= 0 || !rect)
        return 1;
    Rect r = *rect;
    // The two insets add up to 18 dots on each side.
    InsetRect(&r, 10, 10);
    InsetRect(&r, 8, 8);

    GrafPtr port = nullptr;
    GetPort(&port);
    // Built before the first font change; its destructor gives the settings back at each later
    // return.
    const EtatTextePort etat(port);
    if (!(*te)->port)
        (*te)->port = port;
    ExtendedTextStyle depart;
    if (style) {
        (*te)->defaultStyle.font = style->police;
        (*te)->defaultStyle.face = (uint8_t)style->face;
        (*te)->defaultStyle.size = style->taille;
        (*te)->defaultStyle.color = style->couleur;
        SetPoliceTailleStyle(style->police, style->face, style->taille);
        // The measures are those of the port's font, so the style has to be set just before. They
        // are written into the record along with its default style and stay there after the call.
        TeloFontInfo info = {};
        GetFontInfo(&info);
        (*te)->fontAscent = info.ascent;
        (*te)->lineHeight = (int32_t)(info.ascent + info.descent + info.leading);
        RGBForeColor(&style->couleur);
        depart = (*te)->defaultStyle;
    } else {
        ExtendedTEGetStyle(0, &depart, nullptr, nullptr, te);
    }

    (*te)->destRect.left = EchelleResolutionInverse(r.left);
    (*te)->destRect.right = EchelleResolutionInverse(r.right);
    TextFont(depart.font);
    TextSizeTaillePortee(nullptr, depart.size > 0 ? depart.size : 0);
    TextFace(depart.face);
    // The lines are broken again for the width just set, so the line count is valid only after
    // this call. The width went through the inverse resolution scaling, as the record keeps its
    // own units.
    ExtendedTECalText(te);

    const int32_t nbLignes = (*te)->nLines;
    if (nbLignes <= 0)
        return 1;
    // The whole text is walked from its first line on each call, and `compteur` tells which page
    // the current line falls on. Only the lines of the requested page are drawn.
    int32_t y = r.top;
    int32_t compteur = 1;
    for (int32_t ligne = 0; ligne < nbLignes; ligne++) {
        // The height is added before drawing, as the pen goes at the line's bottom.
        y += HauteurLigne(te, ligne);
        if (compteur == page)
            DessineLigneTexte(te, ligne, r.left, Borne16Reel((double)y));
        if (ligne + 1 >= nbLignes)
            break;
        // A line that would end exactly on the bottom edge already goes to the next page: with
        // 12-dot lines, a box from 0 to 96 takes 7 lines, not 8. A page's first line is not
        // tested, so a line taller than the box still takes a page and the loop moves on.
        if (y + HauteurLigne(te, ligne + 1) >= r.bottom) {
            y = r.top;
            if (compteur == page)
                return Borne16Reel((double)compteur + 1);
            compteur++;
        }
    }
    // The text ended on or before the requested page. Three pages asked for as page 9999 draw
    // nothing and answer -3.
    return Borne16Reel(-(double)compteur);
}

int16_t DessinePageTexte(SDoc *doc, ReglagesPartition *reglages, void *donnees, int16_t page, int16_t,
                         int16_t nbPages, PageSetup *infos)
{
    if (!infos)
        return 1;
    InfoPage contenu;
    CalculeMargesPage(reglages, (int16_t)(page - 1), infos, &contenu);
    const int16_t resultat = DessineTexteEntete(doc, (ExtendedTEHandle)donnees, page, &contenu.page, nullptr);
    if (!reglages || page >= 9999)
        return resultat;
    const Rect &p = infos->page;
    // The footer goes first, then the header. Both are placed from the edges of the whole page,
    // not from the content rectangle.
    for (int k = 0; k < 2; k++) {
        const bool pied = k == 0;
        const EnteteBasDePage &bloc = pied ? reglages->basDePage : reglages->entete;
        Rect retraits = {bloc.margeVerticale, bloc.margeGauche, bloc.margeVerticale, bloc.margeDroite};
        DivideRectByScale(&retraits, reglages->echelle);
        const int16_t gauche = Borne16Reel(p.left + DixiemesEnPoints(retraits.left, infos->resolutionH));
        const int16_t droite = Borne16Reel(p.right - DixiemesEnPoints(retraits.right, infos->resolutionH));
        const int16_t y = pied ? Borne16Reel(p.bottom - DixiemesEnPoints(retraits.bottom, infos->resolutionV))
                               : Borne16Reel(p.top + DixiemesEnPoints(retraits.top, infos->resolutionV));
        // The rectangle has no height: it carries only the vertical position and the left and
        // right ends.
        const Rect ligne = {y, gauche, y, droite};
        DessineEnteteBasDePage(doc, &bloc, 0, page, nbPages, page, nbPages, &ligne);
    }
    return resultat;
}
