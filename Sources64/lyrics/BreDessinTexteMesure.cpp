// The field of in-place editing: the bar's part of the verse row drawn
// with its slot guides and text, and the caret or selection over it (see
// BreTexteMesure.h).
#include "BreTexteMesure.h"

#include "BREPOBJ.h"
#include "BRETEXT.h"
#include "BreDocument.h"
#include "BreLignesTexte.h"
#include "BreTextData.h"
#include "ColorManager.h"
#include "Memory.h"
#include "QuickDraw.h"
#include "QuickDrawRecords.h"
#include "SCONTENU.h"
#include "Regions.h"
#include "SRESOLUT.h"
#include "Scrap.h"
#include "Shapes.h"
#include "EncodedStrings.h"
#include "LignesTexte.h"
#include "Portees.h"

#include <string.h>

#include <algorithm>
#include <string>

namespace {

enum {
    kCouleurNonJoue = 246,
    kCouleurLigne1 = 2,
    kCouleurLigne2 = 36,
    kCouleurGuide = 16
};

const Pattern kGris = {{0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55}};
const Pattern kNoir = {{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}};
// The wide caret while an input method composes.
const RGBColor kCurseurComposition = {0, 0x8000, 0xF000};

// The texts of the bars on either side, as the staff draws them, within
// the area the field has erased: a text placed left of its bar's first
// note (a right-justified label, a centred syllable) reaches into the
// field of the bar before, and would stay cut there while the field is
// shown.
void RedessineVoisinsTexteMesure(int32_t ligne, EditionTexteMesure *e, const Rect *efface)
{
    PartitionHdl partition = (*e->portee)->partition;
    const DefLigneTexte *d = GetBlocAffichageOptionnel(e->portee, (int16_t)ligne);
    if (!partition || !d)
        return;
    RgnHandle avant = NewRgn(), zone = NewRgn();
    if (!avant || !zone) {
        if (avant)
            DisposeRgn(avant);
        if (zone)
            DisposeRgn(zone);
        return;
    }
    GetClip(avant);
    RectRgn(zone, efface);
    SectRgn(zone, avant, zone);
    SetClip(zone);
    for (int32_t mesure : {(int32_t)e->mesure - 1, (int32_t)e->mesure + 1}) {
        if (mesure < 0 || mesure >= (*partition)->nbMesures)
            continue;
        const int16_t i = ChercheTexteLigneMesure(e->portee, (int16_t)ligne, (int16_t)mesure, (int16_t)e->couplet);
        if (i < 0 || ((const TextePortee *)*(*e->portee)->textes)[i].etat != 0)
            continue;
        // The neighbour's row, placed as the field of that bar would be.
        EditionTexteMesure *voisin = new EditionTexteMesure(*e);
        voisin->mesure = (uint16_t)mesure;
        CalculeRectTexteMesure(voisin);
        const Rect rangee = voisin->rect;
        delete voisin;
        StyleTexte style = d->styleB;
        const char *bloc = GetTexteDataElementPortee(e->portee, (int16_t)ligne, (int16_t)mesure, (int16_t)e->couplet,
                                                     &style);
        DefLigneTexte def = *d;
        DessineLigneTexteMesure(e->portee, &def, (int16_t)mesure, &rangee, bloc, &style, false, nullptr);
    }
    SetClip(avant);
    DisposeRgn(avant);
    DisposeRgn(zone);
}

} // namespace

void DessineTexteMesureEdition(int32_t ligne, EditionTexteMesure *e)
{
    if (!e || !e->portee || EmptyRect(&e->rect))
        return;
    GrafPtr port = nullptr;
    GetPort(&port);
    // The window's own colours come back afterwards: what is drawn next in
    // the port (the counters of the status area, the bands) erases with
    // them.
    RGBColor encreAvant, fondAvant;
    GetForeColor(&encreAvant);
    GetBackColor(&fondAvant);
    RgnHandle clipAvant = NewRgn();
    GetClip(clipAvant);
    if (!EmptyRect(&e->clip))
        ClipRect(&e->clip);
    RGBColor fond;
    CvtIndexEnRGB(e->indexOrdre < 0 ? kCouleurNonJoue : ligne == 1 ? kCouleurLigne1 : kCouleurLigne2, &fond);
    RGBBackColor(&fond);
    Rect efface = e->rect;
    if (!EmptyRect(&e->rectPrecedent)) {
        EraseRect(&e->rectPrecedent);
        _UnionRect(&efface, &e->rectPrecedent, &efface);
    }
    // The previous rectangle stays as the bar was loaded, widened to the
    // left: every drawing erases the room before the first note, where the
    // text may stand, or a word drawn there before would stay under the new.
    EraseRect(&e->rect);
    // A dotted guide at each slot.
    RGBColor guide;
    CvtIndexEnRGB(kCouleurGuide, &guide);
    RGBForeColor(&guide);
    PenPat(&kGris);
    for (int16_t s = 0; s < e->nbSlots; s++) {
        const int16_t x = (int16_t)(e->rect.left + e->slots[s].xVue);
        _MoveTo(x, (int16_t)(e->rect.top + 1));
        _LineTo(x, (int16_t)(e->rect.bottom - 1));
    }
    PenPat(&kNoir);
    // The text with its style header, as the bar will hold it.
    const int32_t longueur = (int32_t)strlen(e->texte);
    StyleTexte style = e->styleCourant;
    const int16_t resolution = GetResolution();
    SetResolution(72);
    Handle bloc = CvtStylesPlageEnTextData(e->styles, 0, longueur, &e->styleCourant, &style);
    SetResolution(resolution);
    if (bloc && PtrAndHandMem(e->texte, bloc, longueur + 1) == 0) {
        HLock(bloc);
        DessineLigneTexteMesure(e->portee, &e->def, (int16_t)e->mesure, &e->rect, *bloc, &style, true, nullptr);
    } else {
        DessineLigneTexteMesure(e->portee, &e->def, (int16_t)e->mesure, &e->rect, e->texte, &style, true, nullptr);
    }
    if (bloc)
        DisposeHandleMem(bloc);
    RedessineVoisinsTexteMesure(ligne, e, &efface);
    e->curseurVisible = 0;
    DessineCurseurTexteMesure(ligne, e);
    RGBForeColor(&encreAvant);
    RGBBackColor(&fondAvant);
    SetClip(clipAvant);
    DisposeRgn(clipAvant);
    _SetPort(port);
}

void DessineCurseurTexteMesure(int32_t ligne, EditionTexteMesure *e)
{
    if (!e || EmptyRect(&e->rect))
        return;
    Point a, b;
    GetPointTexteMesure(ligne, e, e->selDebut, &a);
    GetPointTexteMesure(ligne, e, e->selFin, &b);
    if (e->selDebut == e->selFin) {
        if (e->etatMethodeSaisie) {
            Rect r = {e->rect.top, a.h, (int16_t)(e->rect.bottom - 1), (int16_t)(a.h + EchelleResolution(8))};
            RGBForeColor(&kCurseurComposition);
            PaintRect(&r);
            const RGBColor noir = {0, 0, 0};
            RGBForeColor(&noir);
        } else {
            Rect r = {e->rect.top, a.h, (int16_t)(e->rect.bottom - 1), (int16_t)(a.h + 1)};
            _InvertRect(&r);
        }
    } else {
        Rect r = {e->rect.top, std::min(a.h, b.h), e->rect.bottom, std::max(a.h, b.h)};
        _InvertRect(&r);
    }
    e->curseurVisible = (uint8_t)!e->curseurVisible;
}

// ---------------------------------------------------------------------------
// The clipboard of in-place editing: the selected bytes as 'TEXT' and, in
// UTF-8 mode, as 'utxt'; a paste types the clipboard's text in, "/"
// moving on to the next bar.

namespace {

const ResType kFlavourTexte = TELO_FOURCC('T', 'E', 'X', 'T');
const ResType kFlavourUnicode = TELO_FOURCC('u', 't', 'x', 't');

Boolean Utf8Edition(const EditionTexteMesure *e) { return e->ligne == 1 || e->def.octet3; }

} // namespace

void CopieTexteMesure(EditionTexteMesure *e)
{
    if (!e)
        return;
    ZeroScrap();
    const int32_t debut = e->selDebut, n = e->selFin - e->selDebut;
    if (n <= 0)
        return;
    PutScrap(n, kFlavourTexte, e->texte + debut);
    if (Utf8Edition(e)) {
        int32_t unites = 0;
        UniChar *u = UTFTextToUnicode(e->texte, debut, n, &unites);
        if (u) {
            PutScrap(2 * unites, kFlavourUnicode, u);
            DisposeEncodedStr(u);
        }
    }
}

Boolean ColleTexteMesure(int32_t ligne, EditionTexteMesure *e)
{
    if (!e)
        return false;
    std::string texte;
    Handle h = NewHandleMem(0, TELO_FOURCC('s', 'c', 'r', 'p'));
    if (!h)
        return false;
    int32_t offset = 0;
    int32_t n = Utf8Edition(e) ? GetScrap(h, kFlavourUnicode, &offset) : -1;
    if (n >= 2) {
        int32_t longueur = 0;
        char *utf = UnicodeTextToUTF((const UniChar *)*h, 0, n / 2, &longueur);
        if (utf) {
            texte.assign(utf, (size_t)longueur);
            DisposeEncodedStr(utf);
        }
    } else if ((n = GetScrap(h, kFlavourTexte, &offset)) > 0) {
        texte.assign(*h, (size_t)n);
    }
    DisposeHandleMem(h);
    if (texte.empty())
        return false;
    SupprimeSelectionTexteMesure(ligne, e);
    InsereCaracteresTexteMesure(e->document, ligne, e, texte.c_str());
    if (e->document)
        MetAJourFenetreDocument(e->document, kContenuResetSurlignage);
    return true;
}
