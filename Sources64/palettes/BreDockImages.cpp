// The dock's icon images and the drawing of one cell.
#include "BreDockImages.h"

#include "Accessors.h"
#include "BackingScale.h"
#include "BreDockDisposition.h"
#include "BreDossiers.h"
#include "BreMarquesElement.h"
#include "BrePaletteMarques.h"
#include "SNUANCES.h"
#include "ColorManager.h"
#include "Compositing.h"
#include "ConvertImage.h"
#include "CursorMouse.h"
#include "Memory.h"
#include "OffscreenBlur.h"
#include "OffscreenColour.h"
#include "OffscreenFill.h"
#include "OffscreenOpacity.h"
#include "OffscreenPixels.h"
#include "OffscreenResample.h"
#include "OffscreenTransform.h"
#include "Preferences.h"
#include "QuickDraw.h"
#include "QuickDrawText.h"
#include "SRESOLUT.h"
#include "Shapes.h"
#include "TextState.h"
#include "TimeManager.h"
#include "Windows.h"

#include <sys/stat.h>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

// Type tag given to the handles LitFichier creates, so the raw bytes of an image file can be told
// apart in memory.
const OSType kTagFichierImage = 0x64706C31; // 'dpl1'
const int16_t kPoliceIcones = 13;
// Side of the square on which symbols and text are drawn. It is three times kTailleIconeDock, so
// AjusteIconeDock reduces the finished drawing to a third.
const int16_t kCoteSymbole = 300;

// Cleared at the start of ChargeIconesDock and set whenever an image has to be made because the
// icon cache did not have it.
Boolean sRecalculees;
// Tick of the last wait picture drawn. DessineAttenteDock uses it to limit its own rate.
uint32_t sTickAttente;

// The window's port wins over the definition's own port, which serves only when there is no
// window. Null without a dock or a definition, so callers must test the result.
GrafPtr PortDock(ObjetDock *dock)
{
    if (!dock || !dock->definition)
        return nullptr;
    if (dock->definition->fenetre)
        return GetWindowPort(dock->definition->fenetre);
    return dock->definition->port;
}

// Display images of a drawing come back here once copied, so that the
// next cell of the same size takes one without allocating and clearing.
// Their pixels are whatever they last held: every taker paints or fills
// them whole.
enum { kNbImagesRendues = 8 };
// A filled slot owns its offscreen and an empty one is null. NouvelleImage empties slots and
// RendImage fills them.
Offscreen *sRendues[kNbImagesRendues];

// Looks for a kept picture of exactly this physical size before allocating one with an alpha
// plane. The caller owns the result and must either close it or give it to RendImage.
Offscreen *NouvelleImage(int16_t w, int16_t h)
{
    for (Offscreen *&o : sRendues)
        if (o && TeloGetPortPhysicalWidth(o) == w && TeloGetPortPhysicalHeight(o) == h) {
            // The slot is emptied before the picture leaves, otherwise a second caller could
            // receive the same offscreen while the first still draws in it.
            Offscreen *pris = o;
            o = nullptr;
            return pris;
        }
    // Rect fields run top, left, bottom, right, hence h before w.
    const Rect r = {0, 0, h, w};
    Offscreen *o = OffscreenCreate(&r);
    if (o)
        OffscreenCreateAlpha(o);
    return o;
}

// Takes over the offscreen: the caller must not touch it afterwards. It is either kept for
// NouvelleImage or closed.
void RendImage(Offscreen *o)
{
    if (!o)
        return;
    uint8_t *plan = nullptr;
    OffscreenGetInfo(o, nullptr, nullptr, nullptr, nullptr, &plan, nullptr, nullptr, nullptr);
    // Only pictures with an alpha plane and a backing scale of 1 are kept, because NouvelleImage
    // promises an alpha plane and compares nothing but the physical size.
    if (!plan || TeloGetPortBackingScale(o) != 1) {
        TeloClosePortOffscreen(o);
        return;
    }
    for (Offscreen *&place : sRendues)
        if (!place) {
            place = o;
            return;
        }
    // All kept: the one kept longest makes room, so that the sizes being
    // drawn now are the ones at hand.
    static int sSuivante;
    // With the 8 slots full, the slot to reuse advances by one at each call and wraps from 7 to 0.
    Offscreen *&place = sRendues[sSuivante];
    sSuivante = (sSuivante + 1) % kNbImagesRendues;
    TeloClosePortOffscreen(place);
    place = o;
}

// Takes ownership of the new image and closes the one it replaces. A null new image leaves the old
// one in place, and passing the image already held does not close it.
void Remplace(Offscreen **image, Offscreen *nouvelle)
{
    if (!nouvelle)
        return;
    if (*image && *image != nouvelle)
        TeloClosePortOffscreen(*image);
    *image = nouvelle;
}

// Blur, hard curve and luminance opacity: a drawing in black on white
// becomes a thick solid black silhouette on transparency.
void Silhouette(Offscreen *o)
{
    // The blur spreads grey around the strokes, and the curve then splits it sharply: luminance up
    // to 200 goes to 0, from 210 up it goes to 255. Grey at 150 beside a line therefore turns
    // black, which is what thickens the drawing.
    OffscreenBlur(o, 7);
    OffscreenBrightnessCurve(o, kOffscreenLutLuminance, 0, 0, 200, 0, 210, 255, 255, 255, -1);
    // Opacity taken from luminance makes the white paper opaque and the drawing transparent, so it
    // has to be inverted before the black paint.
    OffscreenCreateOpacityFromLuminance(o);
    OffscreenInvertOpacity(o);
    const Rect r = {0, 0, kCoteSymbole, kCoteSymbole};
    OffscreenPaintRect(o, &r, 0, 0, 0, 100, kOffscreenPaintBlend);
}

// Ornaments the program plays, and those of the guitar.
Boolean OrnementJouable(int16_t code)
{
    // Both bounds are included: 11 is accepted through the range 8 to 11, 12 is refused, and 13 is
    // accepted by its own test.
    auto Dans = [code](int a, int b) { return code >= a && code <= b; };
    return Dans(1, 5) || Dans(8, 11) || code == 13 || code == 21 || Dans(29, 39) || code == 43 || Dans(49, 76) ||
           code == 94 || code == 95 || code == 98 || code == 101 || code == 102 || code == 107;
}

// Overlaps OrnementJouable on 1 to 5 and 8 to 11, and such codes receive both badges in
// CreeIconeSymbole. Codes 6 and 7 get only the guitar one.
Boolean OrnementGuitare(int16_t code) { return code >= 1 && code <= 11; }

// Modification time cut to 32 bits, used as the cache key of an image file. A file that cannot be
// examined gives 0.
uint32_t DateFichier(const char *chemin)
{
    struct stat s;
    return stat(chemin, &s) == 0 ? (uint32_t)s.st_mtime : 0;
}

// Reads the whole file into a new handle that the caller must dispose of. Null if the file cannot
// be opened, is empty, reaches 64 MB or is read short; the file itself is closed on each path once
// opened.
Handle LitFichier(const char *chemin)
{
    FILE *f = fopen(chemin, "rb");
    if (!f)
        return nullptr;
    Handle h = nullptr;
    if (fseek(f, 0, SEEK_END) == 0) {
        const long n = ftell(f);
        // The lower bound rejects an empty file as well as the -1 that ftell returns on failure,
        // before n is converted to a size.
        if (n > 0 && n < 64L * 1024 * 1024 && fseek(f, 0, SEEK_SET) == 0) {
            h = NewHandleMem((Size)n, kTagFichierImage);
            if (h && fread(*h, 1, (size_t)n, f) != (size_t)n) {
                DisposeHandleMem(h);
                h = nullptr;
            }
        }
    }
    fclose(f);
    return h;
}

// Draws the text in black, centred on a white square, then turns the white into transparency. The
// result is the caller's, still at 300 by 300, and the previous port is restored.
Offscreen *IconeTexte(const char *texte)
{
    Offscreen *o = NouvelleImage(kCoteSymbole, kCoteSymbole);
    if (!o)
        return nullptr;
    const Rect r = {0, 0, kCoteSymbole, kCoteSymbole};
    OffscreenPaintRect(o, &r, 255, 255, 255, 100, kOffscreenPaintReplace);
    GrafPtr avant = nullptr;
    GetPort(&avant);
    _SetPort(o);
    TextFont(kPoliceIcones);
    TextFace(0);
    TextSize(225);
    int32_t largeur = StringWidth(texte);
    // A text wider than 240 is set again at a smaller size, which leaves at least about 30 free on
    // each side. The width must be measured again, since the centring below relies on it.
    if (largeur > 240) {
        TextSize(TailleTexteIconeDock(largeur));
        largeur = StringWidth(texte);
    }
    TeloFontInfo info;
    GetFontInfo(&info);
    const RGBColor noir = {0, 0, 0};
    RGBForeColor(&noir);
    // Centres the text from ascent to descent rather than its baseline. With an ascent of 200 and
    // a descent of 50 the baseline falls at 225, so the text runs from 25 to 275.
    _MoveTo((int16_t)((kCoteSymbole - largeur) / 2), (int16_t)((kCoteSymbole + info.ascent - info.descent) * 0.5));
    DrawString(texte);
    _SetPort(avant);
    OffscreenCreateOpacityFromLuminance(o);
    OffscreenInvertOpacity(o);
    return o;
}

// Hands the image over to the element and refreshes its monochrome flag along with it, so the two
// stay in step. A null image changes neither.
void ImageDeBase(ElementDock *e, Offscreen *image)
{
    if (!image)
        return;
    Remplace(&e->image, image);
    e->monochrome = OffscreenIsMonochrome(image) ? 1 : 0;
}

// Progress of the turning picture shown while icons load: the target port, the centre, the
// picture's side, the square to repaint and the step count. The image is borrowed from the table's
// first element and must not be closed here.
struct Attente {
    GrafPtr port;
    Offscreen *image;
    int16_t x, y, taille;
    Rect carre;
    int32_t pas;
};

void PasAttente(Attente &a, Boolean repeint)
{
    // Nothing is drawn without a port, in a port too small to leave a positive size, or before the
    // first element has an image.
    if (!a.port || a.taille <= 0 || !a.image)
        return;
    GrafPtr avant = nullptr;
    GetPort(&avant);
    _SetPort(a.port);
    // The grey square wipes the previous position; without it the turned pictures pile up on one
    // another.
    if (repeint) {
        const RGBColor gris = {32768, 32768, 32768};
        RGBForeColor(&gris);
        PaintRect(&a.carre);
    }
    // The step advances even when DessineAttenteDock skips the drawing, so the angle follows the
    // work done and not the pictures shown.
    DessineAttenteDock(a.image, a.x, a.y, a.taille, a.pas++);
    _SetPort(avant);
}

} // namespace

// The values not set here must stay zero: the cache receives the key as a block of bytes with its
// size, so a stray value would make equal requests miss each other.
CleZoomDock GetCleZoomDock(uint32_t id, int32_t largeur, int32_t hauteur, int16_t valeurFace)
{
    CleZoomDock c = {};
    c.valeurs[0] = (int32_t)id;
    c.valeurs[1] = largeur;
    c.valeurs[2] = hauteur;
    c.valeurs[7] = valeurFace;
    return c;
}

// Folds the id and size into 16 bits. Id 349 at 40 by 30 gives 0x15D ^ 0x2800 ^ 0x1E0 = 0x28BD.
// Only the low 8 bits of the height count, so heights 30 and 286 share a hash; the full key passed
// beside it tells them apart.
uint32_t GetHashZoomDock(uint32_t id, int32_t largeur, int32_t hauteur)
{
    return (id ^ ((uint32_t)largeur << 8) ^ (((uint32_t)hauteur << 4) & 0xFF0)) & 0xFFFF;
}

// Returns a separate offscreen even when no reduction is needed, so the caller still has to close
// its own. Small images are copied, never enlarged.
Offscreen *AjusteIconeDock(Offscreen *image)
{
    if (!image)
        return nullptr;
    const int32_t w = TeloGetPortPhysicalWidth(image), h = TeloGetPortPhysicalHeight(image);
    if (w > kTailleIconeDock || h > kTailleIconeDock) {
        // The longer side sets the factor, which keeps the proportions: 400 x 200 gives 0.25,
        // hence 100 x 50. A very thin image, 400 x 2, would fall to a height of 0 and is held at
        // 1.
        const double f = (double)kTailleIconeDock / std::max(w, h);
        const int32_t nw = std::max<int32_t>(1, (int32_t)(w * f)), nh = std::max<int32_t>(1, (int32_t)(h * f));
        return OffscreenSmoothResize(image, 0, (float)nw, (float)nh);
    }
    return OffscreenDuplicate(image);
}

// Scales the size of 225 so that a text of this width comes out about 240 wide, as 2160000 / 40 is
// 225 x 240. A width of 360 gives 150; a zero or negative width keeps 225.
int16_t TailleTexteIconeDock(int32_t largeur)
{
    return largeur > 0 ? (int16_t)(2160000 / (largeur * 40)) : 225;
}

Boolean IconesDockRecalculees(void) { return sRecalculees; }

// Makes the base image of member j of a family, from the icon cache if possible. Otherwise the
// symbol is drawn on one square, the badges on another, and the two are merged, reduced and
// cached. An existing image is left alone, and on failure the member simply stays without one.
void CreeIconeSymbole(ElementDock *table, ElementDock *tete, uint16_t j)
{
    if (!tete || !tete->membres || j >= tete->tailleFamille)
        return;
    ElementDock *m = &tete->membres[j];
    if (m->image)
        return;
    if (Offscreen *o = GetIconeCache(m->id, "", 0)) {
        ImageDeBase(m, o);
        return;
    }
    sRecalculees = true;
    Offscreen *o = NouvelleImage(kCoteSymbole, kCoteSymbole);
    Offscreen *dessin = NouvelleImage(kCoteSymbole, kCoteSymbole);
    if (!o || !dessin) {
        if (o)
            TeloClosePortOffscreen(o);
        if (dessin)
            TeloClosePortOffscreen(dessin);
        return;
    }
    const Rect carre = {0, 0, kCoteSymbole, kCoteSymbole};
    // Both squares may come from the kept pictures with old pixels, so they are filled whole
    // first: transparent for the badges, opaque white for the drawing that Silhouette will cut
    // out.
    OffscreenPaintRect(o, &carre, 0, 0, 0, 0, kOffscreenPaintReplace);
    OffscreenPaintRect(dessin, &carre, 255, 255, 255, 100, kOffscreenPaintReplace);
    // The resolution is shared state: it is set to 72 for the drawing only and put back right
    // after.
    const int16_t resolution = GetResolution();
    SetResolution(72);
    GrafPtr avant = nullptr;
    GetPort(&avant);
    const RGBColor noir = {0, 0, 0};
    if (tete->id == 172 || tete->id == 212 || tete->id == 256) {
        const int16_t *codes = GetTableMarquesPalette(tete->palette);
        int16_t code = -1;
        if (codes) {
            // Walks to entry j instead of indexing directly, since the table may end earlier. With
            // two entries and j = 2, n stops at 2 on the end mark, n > j is false and the code
            // stays -1, which draws no symbol.
            int16_t n = 0;
            while (n <= j && codes[n] != kFinTableMarques)
                n++;
            if (n > j)
                code = codes[j];
        }
        if (code >= 0) {
            // The badges are elements 354 and 353 of the same table. If their image is not loaded
            // yet, IncrusteBadgeDock leaves them out without a sign, so the table's order matters
            // here.
            if (OrnementJouable(code))
                IncrusteBadgeDock(table, o, 354, &carre, 255);
            if (OrnementGuitare(code))
                IncrusteBadgeDock(table, o, 353, &carre, 0);
            _SetPort(dessin);
            RGBForeColor(&noir);
            DessineIconeMarque(code, &carre, false, false, false, 1000);
        }
    } else if (tete->id == 323) {
        // Member index to nuance number: index 15 gives 16, but index 16 jumps to 25. Higher
        // indexes draw nothing.
        static const int32_t kNuances[17] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 25};
        _SetPort(dessin);
        RGBForeColor(&noir);
        if (j < 17)
            DessineSymboleNuance(kNuances[j], &carre, 1, 990, 0);
    }
    // The port must leave the drawing square before that square is closed below.
    _SetPort(avant);
    SetResolution(resolution);
    Silhouette(dessin);
    // The silhouette goes over the badges, so the symbol stays readable on top of their colour.
    OffscreenEmbed(dessin, o, 0, 0, kOffscreenEmbedOver);
    TeloClosePortOffscreen(dessin);
    Offscreen *ajustee = AjusteIconeDock(o);
    TeloClosePortOffscreen(o);
    if (!ajustee)
        return;
    SetIconeCache(m->id, "", 0, ajustee);
    ImageDeBase(m, ajustee);
}

// Fills the table's missing base images up to the entry with a null name, treating families, "@"
// text icons and image files each in their own way, while a picture turns in the dock's port. The
// icon cache is read before the loop and written after it. Answers whether at least one image had
// to be made.
Boolean ChargeIconesDock(DefinitionDock *definition, ElementDock *table)
{
    sRecalculees = false;
    if (!table)
        return false;
    LitCacheIconesDock();
    Attente attente = {};
    if (definition) {
        attente.port = definition->fenetre ? GetWindowPort(definition->fenetre) : definition->port;
        if (attente.port) {
            GrafPtr avant = nullptr;
            GetPort(&avant);
            _SetPort(attente.port);
            const Rect tout = attente.port->portRect;
            // The whole window is painted grey just below, so its pending update is withdrawn.
            if (definition->fenetre)
                ValidRect(&tout);
            const RGBColor gris = {32768, 32768, 32768};
            RGBForeColor(&gris);
            PaintRect(&tout);
            const int16_t w = (int16_t)(tout.right - tout.left), h = (int16_t)(tout.bottom - tout.top);
            attente.x = (int16_t)(tout.left + w / 2);
            attente.y = (int16_t)(tout.top + h / 2);
            // A port of 200 by 120 gives a side of 120 / 2 - 10 = 50 and a half square of 72, well
            // beyond the 35 or so that the corners of a turned picture reach. A port 20 high gives
            // 0, and PasAttente then draws nothing.
            attente.taille = (int16_t)(std::min(w, h) / 2 - 10);
            const int16_t d = (int16_t)(attente.taille * 1.414 + 2);
            attente.carre = Rect{(int16_t)(attente.y - d), (int16_t)(attente.x - d), (int16_t)(attente.y + d),
                                 (int16_t)(attente.x + d)};
            _SetPort(avant);
        }
    }
    char dossier[1100];
    if (!GetCheminDossier(kDosGraph, dossier, sizeof dossier))
        dossier[0] = 0;
    int rang = 0;
    for (ElementDock *e = table; e->nom; e++, rang++) {
        // Members are checked one by one, so a family that was filled only in part is completed on
        // a later call.
        if (e->membres) {
            for (uint16_t j = 0; j < e->tailleFamille; j++)
                if (!e->membres[j].image) {
                    CreeIconeSymbole(table, e, j);
                    if (rang > 0)
                        PasAttente(attente, false);
                }
        } else if (!e->donneesImage && !e->image && e->nom[0] == '@') {
            // The cache is asked with the whole name, "@" included, while only the text after it
            // is drawn.
            Offscreen *o = GetIconeCache(e->id, e->nom, 0);
            if (!o) {
                sRecalculees = true;
                Offscreen *t = IconeTexte(e->nom + 1);
                o = AjusteIconeDock(t);
                if (t)
                    TeloClosePortOffscreen(t);
                SetIconeCache(e->id, e->nom, 0, o);
            }
            ImageDeBase(e, o);
        } else if (!e->donneesImage && !e->image && e->nom[0]) {
            char chemin[1400];
            snprintf(chemin, sizeof chemin, "%sDockIcon/%s", dossier, e->nom);
            // The modification time is part of the lookup, so an edited image file no longer
            // matches its cached icon and is read again.
            const uint32_t cle = DateFichier(chemin);
            Offscreen *o = GetIconeCache(e->id, e->nom, cle);
            if (!o) {
                if (Handle donnees = LitFichier(chemin)) {
                    sRecalculees = true;
                    Offscreen *lue = TeloConvertImageToOffscreen(donnees);
                    o = AjusteIconeDock(lue);
                    if (lue)
                        TeloClosePortOffscreen(lue);
                    if (o) {
                        SetIconeCache(e->id, e->nom, cle, o);
                        // The element keeps the file's bytes only if they gave an image; otherwise
                        // they are disposed of here. After a cache hit the file is not read at all
                        // and donneesImage stays null.
                        e->donneesImage = donnees;
                    } else {
                        DisposeHandleMem(donnees);
                    }
                }
            }
            ImageDeBase(e, o);
        }
        // The first element's icon serves as the wait picture, which is why the steps start only
        // with the second element.
        if (rang == 0 && e->image && !attente.image)
            attente.image = e->image;
        if (rang > 0)
            PasAttente(attente, true);
    }
    EcritCacheIconesDock();
    return sRecalculees;
}

// Returns a new picture of exactly largeur x hauteur, margins included, which the caller owns and
// may alter freely: the zoom cache holds its own copy of the pixels. Null margins mean none, and
// without a dock the picture is computed each time.
Offscreen *GetIconeDockZoomee(ObjetDock *dock, uint32_t id, Offscreen *base, uint8_t monochrome,
                              const int16_t *marges, int32_t largeur, int32_t hauteur, int16_t valeurFace)
{
    (void)monochrome;
    // Sizes are cast to int16_t further down, hence the ceiling of 32767.
    if (largeur < 1 || hauteur < 1 || !base || largeur > 32767 || hauteur > 32767)
        return nullptr;
    TeloCache *cache = dock && dock->definition ? dock->definition->cacheZoom : nullptr;
    const CleZoomDock cle = GetCleZoomDock(id, largeur, hauteur, valeurFace);
    const uint32_t hash = GetHashZoomDock(id, largeur, hauteur);
    const size_t octets = (size_t)largeur * (size_t)hauteur * 4;
    if (cache) {
        if (Ptr p = TeloGetCacheDataPtr(cache, hash, (int32_t)sizeof cle, &cle)) {
            // Only an entry of exactly the size its key names is used.
            if ((size_t)TeloGetCache(cache, hash, (int32_t)sizeof cle, &cle, 0, nullptr) == octets) {
                // If no offscreen can be had, control falls through and the picture is computed
                // from the base image.
                if (Offscreen *o = NouvelleImage((int16_t)largeur, (int16_t)hauteur)) {
                    OffscreenSetRawData(o, (const uint8_t *)p);
                    return o;
                }
            }
        }
    }
    const int16_t h0 = marges ? marges[0] : 0, g0 = marges ? marges[1] : 0, b0 = marges ? marges[2] : 0,
                  d0 = marges ? marges[3] : 0;
    // The margins are percentages of the inner picture, not of the cell. With 10 on the left and
    // 15 on the right, a width of 100 gives 100 / 1.25 = 80 for the picture, then 8 on the left
    // and 12 on the right.
    const int32_t li = std::max<int32_t>(1, (int32_t)std::floor(largeur / (1 + (g0 + d0) * 0.01) + 0.5));
    const int32_t hi = std::max<int32_t>(1, (int32_t)std::floor(hauteur / (1 + (h0 + b0) * 0.01) + 0.5));
    Offscreen *redim = nullptr;
    // The box reduction of the smooth resize keeps thin lines of a large
    // base image from breaking up at a small cell size.
    if (TeloGetPortPhysicalWidth(base) == li && TeloGetPortPhysicalHeight(base) == hi)
        redim = OffscreenDuplicate(base);
    else
        redim = OffscreenSmoothResize(base, 0, (float)li, (float)hi);
    if (!redim)
        return nullptr;
    const int32_t gauche = (int32_t)(g0 * li * 0.01), haut = (int32_t)(h0 * hi * 0.01);
    // Right and bottom take whatever remains, so the rounding of the other parts does not change
    // the total size.
    const int32_t droite = largeur - li - gauche, bas = hauteur - hi - haut;
    Offscreen *o = redim;
    if (gauche || haut || droite > 0 || bas > 0) {
        const Rect m = {(int16_t)std::max(0, haut), (int16_t)std::max(0, gauche), (int16_t)std::max(0, bas),
                        (int16_t)std::max(0, droite)};
        o = OffscreenAddMargins(redim, &m, 0, 0, 0, 0);
        TeloClosePortOffscreen(redim);
        if (!o)
            return nullptr;
    }
    // The size has to be exact before the pixels go to the cache, whose entry is reserved for
    // largeur x hauteur x 4 bytes.
    if (TeloGetPortPhysicalWidth(o) != largeur || TeloGetPortPhysicalHeight(o) != hauteur) {
        const Rect r = {0, 0, (int16_t)hauteur, (int16_t)largeur};
        Offscreen *c = OffscreenCrop(o, &r);
        TeloClosePortOffscreen(o);
        if (!c)
            return nullptr;
        o = c;
    }
    if (cache) {
        // The entry is created without data and the pixels are then written straight into its
        // memory. If no pointer comes back the picture is just not kept, and it is still returned.
        TeloSetCache(cache, hash, (int32_t)sizeof cle, &cle, (int32_t)octets, nullptr);
        if (Ptr p = TeloGetCacheDataPtr(cache, hash, (int32_t)sizeof cle, &cle))
            OffscreenGetRawData(o, (uint8_t *)p);
    }
    return o;
}

// Finds the dock through the cell's section and group. A cell without these links still gets its
// picture, but without the zoom cache.
Offscreen *GetImageCaseDock(CaseDock *c, int32_t largeur, int32_t hauteur)
{
    return GetImageCaseDockDe(c && c->section && c->section->groupe ? c->section->groupe->dock : nullptr, c, largeur,
                              hauteur);
}

// For cells that do not lead to a dock by themselves, such as those of a carrousel: the caller
// names the dock whose cache is used.
Offscreen *GetImageCaseDockDe(ObjetDock *dock, CaseDock *c, int32_t largeur, int32_t hauteur)
{
    if (!c || !c->element)
        return nullptr;
    ElementDock *e = c->element;
    return GetIconeDockZoomee(dock, e->id, e->image, e->monochrome, e->marges, largeur, hauteur,
                              (int16_t)e->valeurFace);
}

// Moves each component away from or towards m, the middle between the strongest component and the
// luminance. With (60000, 0, 0), m is 38967, and a saturation of 0.5 gives (49483, 19483, 19483).
// An inactive dock ignores the saturation and gets a grey drawn halfway to 32768: black becomes
// 16384.
void CouleurDockSatureeRGB(Boolean actif, const uint16_t c[3], float s, RGBColor *sortie)
{
    double r = c[0], g = c[1], b = c[2];
    const double l = 0.2989 * r + 0.587 * g + 0.114 * b;
    const double m = (std::max(r, std::max(g, b)) + l) / 2;
    if (!actif) {
        r = g = b = std::clamp((m + 32768) / 2, 0.0, 65535.0);
    } else if (s != 1) {
        r = (r - m) * s + m;
        g = (g - m) * s + m;
        b = (b - m) * s + m;
    }
    // A saturation above 1 can push a component below 0 or beyond 65535, so it is clamped before
    // the conversion to 16 bits.
    sortie->red = (uint16_t)std::clamp(r, 0.0, 65535.0);
    sortie->green = (uint16_t)std::clamp(g, 0.0, 65535.0);
    sortie->blue = (uint16_t)std::clamp(b, 0.0, 65535.0);
}

// Sets the foreground colour of the current port, so the caller has to select its port first.
void CouleurDockSaturee(Boolean actif, const uint16_t couleur[3], float saturation)
{
    RGBColor c;
    CouleurDockSatureeRGB(actif, couleur, saturation, &c);
    RGBForeColor(&c);
}

// Lays a tinted, faded copy of the badge element's image over the target, stretched to the
// rectangle. The element's own image is not altered. A missing badge or image, or an empty
// rectangle, leaves the target as it was.
void IncrusteBadgeDock(ElementDock *table, Offscreen *cible, uint32_t badge, const Rect *rect, uint8_t rouge)
{
    ElementDock *e = ChercheElementDock(table, badge, false);
    if (!e || !e->image || !cible || !rect)
        return;
    const int16_t w = (int16_t)(rect->right - rect->left), h = (int16_t)(rect->bottom - rect->top);
    if (w < 1 || h < 1)
        return;
    Offscreen *b = OffscreenBilinearResize(e->image, w, h, 0);
    if (!b)
        b = OffscreenDuplicate(e->image);
    if (!b)
        return;
    OffscreenFadeOpacity(b, 20);
    const Rect tout = {0, 0, h, w};
    // Red is the only component that varies: 255 gives (255, 0, 255) and 0 gives pure blue, which
    // keeps the two badges distinct.
    OffscreenPaintRect(b, &tout, rouge, 0, 255, 100, kOffscreenPaintBlend);
    OffscreenEmbed(b, cible, rect->left, rect->top, kOffscreenEmbedOver);
    TeloClosePortOffscreen(b);
}

// Copies to the dock's port, turning dock coordinates into window ones for the dock's side. The
// image remains the caller's, and the current port is restored.
void CopieImageDock(ObjetDock *dock, Offscreen *image, const Rect *source, const Rect *rectDock)
{
    GrafPtr port = PortDock(dock);
    if (!port || !image || !source || !rectDock)
        return;
    GrafPtr avant = nullptr;
    GetPort(&avant);
    _SetPort(port);
    Rect f;
    RectDockVersFenetre(dock, rectDock, &f);
    const RGBColor noir = {0, 0, 0}, blanc = {65535, 65535, 65535};
    // QuickDraw tints a copy with the port's colours; black on white leaves the picture's own
    // colours unchanged.
    RGBForeColor(&noir);
    RGBBackColor(&blanc);
    OffscreenCopyBits(image, source, &f, 1);
    _SetPort(avant);
}

// Draws the image turned by pas x 4 and centred on (x, y) in the current port, which the caller
// must have set.
void DessineAttenteDock(Offscreen *image, int16_t x, int16_t y, int16_t taille, int32_t pas)
{
    const uint32_t maintenant = TickCount();
    // At least two ticks must separate two drawings: after one at tick 100, a call at 101 is
    // skipped and one at 102 draws. Loading many icons is thus not slowed by the animation.
    if (!image || taille < 1 || maintenant <= sTickAttente + 1)
        return;
    sTickAttente = maintenant;
    Offscreen *r = OffscreenBilinearResize(image, taille, taille, 0);
    if (!r)
        r = OffscreenDuplicate(image);
    if (!r)
        return;
    Offscreen *t = OffscreenRotate(r, 0, 0, 0, 0, (float)(pas * 4));
    TeloClosePortOffscreen(r);
    if (!t)
        return;
    const int16_t w = (int16_t)TeloGetPortPhysicalWidth(t), h = (int16_t)TeloGetPortPhysicalHeight(t);
    const Rect src = {0, 0, h, w};
    // The turned picture may be larger than taille, so the target is built from its real size and
    // nothing is scaled. For a width of 71 it goes from x - 35 to x + 36.
    const Rect dst = {(int16_t)(y - h / 2), (int16_t)(x - w / 2), (int16_t)(y - h / 2 + h), (int16_t)(x - w / 2 + w)};
    OffscreenCopyBits(t, &src, &dst, 1);
    TeloClosePortOffscreen(t);
    if (qd.thePort)
        ValidRect(&qd.thePort->portRect);
    Button();
}

// Zero sizes mean that the background picture is made at the cell's own size.
void DessineFondCaseDock(ObjetDock *dock, const Rect *rect) { DessineFondCaseDockDe(dock, rect, 0, 0); }

// Draws the chosen button picture behind a cell. Prefs.DockButton is an index into the element
// table, and 0 or less means no button.
void DessineFondCaseDockDe(ObjetDock *dock, const Rect *rect, int32_t largeurImage, int32_t hauteurImage)
{
    if (!dock || !rect || Prefs.DockButton <= 0 || !dock->definition)
        return;
    ElementDock *table = dock->definition->elements;
    int16_t n = 0;
    // Counts up to the wanted index so that a preference beyond the table is noticed: with 5 asked
    // of 3 elements, n stops at 3 and nothing is drawn.
    while (table && table[n].nom && n < Prefs.DockButton)
        n++;
    if (!table || n != Prefs.DockButton || !table[n].image)
        return;
    ElementDock &e = table[n];
    Rect r = *rect;
    InsetRect(&r, 1, 1);
    const int32_t w = r.right - r.left, h = r.bottom - r.top;
    // A requested picture size loses the same 2 pixels that the inset takes from the cell: 40
    // becomes 38.
    const int32_t wi = largeurImage > 2 ? largeurImage - 2 : w, hi = hauteurImage > 2 ? hauteurImage - 2 : h;
    Offscreen *o = GetIconeDockZoomee(dock, e.id, e.image, e.monochrome, nullptr, wi, hi, 0);
    if (!o)
        return;
    if (!dock->actif)
        OffscreenFadeOpacity(o, 20);
    CopieImageEtireeDock(dock, o, &r, w, h);
}

// Copies the image to the dock, stretched to w x h if its size differs, and takes it over: it ends
// in RendImage, so the caller must not use or close it afterwards.
void CopieImageEtireeDock(ObjetDock *dock, Offscreen *image, const Rect *rectDock, int32_t w, int32_t h)
{
    if (!image || !rectDock)
        return;
    if (w < 1 || h < 1) {
        RendImage(image);
        return;
    }
    if (TeloGetPortPhysicalWidth(image) != w || TeloGetPortPhysicalHeight(image) != h) {
        Offscreen *t = OffscreenBilinearResize(image, (int16_t)w, (int16_t)h, 0);
        // The original is given back before the stretched copy is tested, so it is released even
        // when the stretch fails.
        RendImage(image);
        if (!t)
            return;
        image = t;
    }
    const Rect src = {0, 0, (int16_t)h, (int16_t)w};
    CopieImageDock(dock, image, &src, rectDock);
    RendImage(image);
}

// Puts the carrousel's picture behind the icon during a transition. It takes over icone and
// returns the picture to use in its place, which is icone itself when no background can be made;
// the caller must continue with the returned pointer.
Offscreen *DessineCarrouselDock(ObjetDock *dock, Offscreen *icone, CarrouselDock *rang, uint32_t i, int32_t w,
                                int32_t h)
{
    if (!rang || !icone || rang->section.nbCases < 1)
        return icone;
    CaseDock *cases = rang->section.cases;
    const uint32_t n = (uint32_t)rang->section.nbCases;
    // A carrousel's cells belong to no row of the dock: its pictures come
    // from the dock's zoom cache all the same.
    Offscreen *courante = GetImageCaseDockDe(dock, &cases[i % n], w, h);
    if (!courante)
        return icone;
    // The modulo makes the last cell lead back to the first. A missing next picture is tolerated
    // and leaves its part without an image.
    Offscreen *suivante = GetImageCaseDockDe(dock, &cases[(i + 1) % n], w, h);
    const float a = Prefs.DockAnimOpacity * 100, p = rang->progression;
    Offscreen *toile = nullptr;
    if (Prefs.DockAnimKind == 1 || Prefs.DockAnimKind == 2) {
        toile = NouvelleImage((int16_t)w, (int16_t)h);
        const Rect tout = {0, 0, (int16_t)h, (int16_t)w};
        // The canvas may hold old pixels, so it is cleared to full transparency before anything is
        // laid on it.
        if (toile)
            OffscreenPaintRect(toile, &tout, 0, 0, 0, 0, kOffscreenPaintReplace);
        if (toile && Prefs.DockAnimKind == 1) {
            OffscreenFadeOpacity(courante, a);
            // Kind 1 squeezes the current picture downwards while the next one grows from the top.
            // With h = 40 and p = 0.25, y is 10: the next takes rows 0 to 9 and the current one 10
            // to 39, over a black veil of 15 and a white one of 75 respectively.
            const int16_t y = (int16_t)(h * p);
            const Rect bas = {y, 0, (int16_t)h, (int16_t)w}, haut = {0, 0, y, (int16_t)w};
            OffscreenPaintRect(toile, &bas, 0, 0, 0, (int16_t)(p * 60), kOffscreenPaintReplace);
            if (bas.bottom > bas.top)
                if (Offscreen *c = OffscreenBilinearResize(courante, (int16_t)w, (int16_t)(bas.bottom - bas.top), 0)) {
                    OffscreenEmbed(c, toile, 0, bas.top, kOffscreenEmbedOver);
                    TeloClosePortOffscreen(c);
                }
            OffscreenPaintRect(toile, &haut, 255, 255, 255, (int16_t)((1 - p) * 100), kOffscreenPaintReplace);
            if (suivante && haut.bottom > 0) {
                OffscreenFadeOpacity(suivante, a);
                if (Offscreen *c = OffscreenBilinearResize(suivante, (int16_t)w, haut.bottom, 0)) {
                    OffscreenEmbed(c, toile, 0, 0, kOffscreenEmbedOver);
                    TeloClosePortOffscreen(c);
                }
            }
        } else if (toile) {
            // Kind 2 is a cross-fade: at p = 0.25 the current picture has three quarters of the
            // opacity a and the next one a quarter.
            OffscreenFadeOpacity(courante, (1 - p) * a);
            OffscreenEmbed(courante, toile, 0, 0, kOffscreenEmbedOver);
            if (suivante) {
                OffscreenFadeOpacity(suivante, p * a);
                OffscreenEmbed(suivante, toile, 0, 0, kOffscreenEmbedOver);
            }
        }
        TeloClosePortOffscreen(courante);
    } else {
        // For other kinds the current picture serves directly as the canvas, so it must not be
        // closed here.
        OffscreenFadeOpacity(courante, a);
        toile = courante;
    }
    if (suivante)
        TeloClosePortOffscreen(suivante);
    if (!toile)
        return icone;
    OffscreenEmbed(icone, toile, 0, 0, kOffscreenEmbedOver);
    TeloClosePortOffscreen(icone);
    return toile;
}

// Adds up the nested origins of cell, section and group to get dock coordinates. The group's
// scroll shift acts on the horizontal axis only. An unattached cell gives an empty rectangle,
// which DessineCaseDock then skips.
void GetRectCaseDock(const CaseDock *c, Rect *r)
{
    *r = Rect{0, 0, 0, 0};
    if (!c || !c->section || !c->section->groupe)
        return;
    const SectionDock *s = c->section;
    const GroupeDock *g = s->groupe;
    *r = c->rect;
    const int16_t dx = (int16_t)(g->rect.left + GetDecalageGroupeDock(g, true) + s->rect.left);
    const int16_t dy = (int16_t)(g->rect.top + s->rect.top);
    _OffsetRect(r, dx, dy);
}

// Paints one cell from back to front: section colour, button picture, selection background, then
// the icon already merged with its hover or carrousel background. Without complet the last two
// backgrounds are left out, but the selection still shows. The port and its clip region are
// restored at the end.
void DessineCaseDock(CaseDock *c, Boolean complet, const Rect *clip)
{
    if (!c || !c->element || !c->section || !c->section->groupe || !c->section->groupe->dock)
        return;
    SectionDock *s = c->section;
    ObjetDock *dock = s->groupe->dock;
    GrafPtr port = PortDock(dock);
    if (!port)
        return;
    const int32_t echelle = std::max<int32_t>(1, TeloGetPortBackingScale(port));
    Rect r;
    GetRectCaseDock(c, &r);
    // Only the clip is reduced to the visible part. The pictures are still placed by the full
    // rectangle r, so a partial redraw lines up with what is already there.
    Rect visible = r;
    if (clip && !SectRect(&r, clip, &visible))
        return;
    if (EmptyRect(&visible))
        return;
    GrafPtr avant = nullptr;
    GetPort(&avant);
    _SetPort(port);
    RgnHandle ancienClip = NewRgn();
    GetClip(ancienClip);
    Rect f;
    RectDockVersFenetre(dock, &visible, &f);
    ClipRect(&f);
    CouleurDockSaturee(dock->actif, s->couleur, Prefs.DockSaturation);
    PaintRect(&f);
    // A transition frame stretches the pictures of the cell's size in the
    // layout it comes from or goes to: no picture of a passing size is
    // made or kept.
    const Boolean etire = dock->imageInterpolee && c->largeurImage > 0 && c->hauteurImage > 0;
    DessineFondCaseDockDe(dock, &r, etire ? c->largeurImage : 0, etire ? c->hauteurImage : 0);
    const RGBColor noir = {0, 0, 0}, blanc = {65535, 65535, 65535};
    RGBForeColor(&noir);
    RGBBackColor(&blanc);
    // Pictures are made in physical pixels: a cell 20 wide at a backing scale of 2 asks for 40.
    const int32_t wc = (r.right - r.left) * echelle, hc = (r.bottom - r.top) * echelle;
    const int32_t w = etire ? c->largeurImage * echelle : wc, h = etire ? c->hauteurImage * echelle : hc;
    ElementDock *e = c->element;
    ElementDock *table = dock->definition->elements;
    Offscreen *image = nullptr;
    if (e->face) {
        // An element with a face does not show its own image: the one shown belongs to the element
        // of the same palette and item whose valeurFace equals the current indexEtat. If none
        // matches, only the background is drawn.
        for (ElementDock *x = table; x && x->nom; x++)
            if (x->face && x->palette == e->palette && x->item == e->item && x->valeurFace == e->indexEtat) {
                image = GetIconeDockZoomee(dock, x->id, x->image, x->monochrome, x->marges, w, h,
                                           (int16_t)x->valeurFace);
                break;
            }
    } else {
        image = GetIconeDockZoomee(dock, e->id, e->image, e->monochrome, e->marges, w, h, (int16_t)e->valeurFace);
    }
    if (image) {
        // An inactive dock shows a faded icon and no hover, carrousel or selection effect.
        if (!dock->actif) {
            OffscreenFadeOpacity(image, 20);
        } else {
            if (complet && (e->etat & kEtatDockSurvole)) {
                ElementDock *survol = ChercheElementDock(table, 348, false);
                Offscreen *fond = survol ? GetIconeDockZoomee(dock, 348, survol->image, survol->monochrome, nullptr,
                                                              w, h, 0)
                                         : nullptr;
                if (fond) {
                    // The hover background follows the brightness of the section's colour: k is 1
                    // on white, giving an opacity of 100, and 0 on black, giving 20.
                    const double k = (0.3 * s->couleur[0] + 0.5 * s->couleur[1] + 0.2 * s->couleur[2]) / 65535;
                    OffscreenFadeOpacity(fond, (float)(k * 80 + 20));
                    // The icon is laid over the background, which then becomes the image. The old
                    // one is closed here, so a single picture remains to be released at the end.
                    OffscreenEmbed(image, fond, 0, 0, kOffscreenEmbedOver);
                    TeloClosePortOffscreen(image);
                    image = fond;
                }
            }
            CarrouselDock *rang = (e->aspect & kAspectCarrousel) && dock->definition->carrousels
                                      ? ChercheCarrousel(dock->definition->carrousels, e->id)
                                      : nullptr;
            if (complet && rang && rang->section.nbCases > 0) {
                const uint32_t i = rang->index % (uint32_t)rang->section.nbCases;
                // A progression of 0 means the carrousel is at rest, and one picture is enough.
                // Otherwise DessineCarrouselDock takes over the image and returns its replacement.
                if (rang->progression != 0) {
                    image = DessineCarrouselDock(dock, image, rang, i, w, h);
                } else if (Offscreen *fond = GetImageCaseDockDe(dock, &rang->section.cases[i], w, h)) {
                    OffscreenFadeOpacity(fond, Prefs.DockAnimOpacity * 100);
                    OffscreenEmbed(image, fond, 0, 0, kOffscreenEmbedOver);
                    TeloClosePortOffscreen(image);
                    image = fond;
                }
            }
            if (e->etat & kEtatDockChoisi) {
                if (ElementDock *choisi = ChercheElementDock(table, 349, false))
                    if (Offscreen *fond =
                            GetIconeDockZoomee(dock, 349, choisi->image, choisi->monochrome, nullptr, w, h, 0)) {
                        // The selection background goes straight to the port, so it has to be
                        // copied before the icon, which is drawn over it further down.
                        CopieImageEtireeDock(dock, fond, &r, wc, hc);
                        _SetPort(port);
                    }
                OffscreenHSL(image, 0, 0, 70);
                uint16_t ox = 0, oy = 0;
                // The halo grows with the cell: a height of 40 gives 40 x 0.19, cut to 7. The
                // shadow picture is larger than the icon, and ox and oy locate the icon in it, so
                // the crop brings it back to w x h.
                if (Offscreen *halo = OffscreenDropShadow(image, 0, 0, 0, 0, 0, (int16_t)(h * 0.001 * 190), 100,
                                                          &ox, &oy)) {
                    const Rect coupe = {(int16_t)oy, (int16_t)ox, (int16_t)(oy + h), (int16_t)(ox + w)};
                    if (Offscreen *c2 = OffscreenCrop(halo, &coupe)) {
                        TeloClosePortOffscreen(image);
                        image = c2;
                    }
                    TeloClosePortOffscreen(halo);
                }
            }
        }
        CopieImageEtireeDock(dock, image, &r, wc, hc);
    }
    // SetClip acts on the current port, so the dock's port must be selected while its clip is put
    // back, and the caller's port only after that.
    _SetPort(port);
    SetClip(ancienClip);
    DisposeRgn(ancienClip);
    _SetPort(avant);
}
