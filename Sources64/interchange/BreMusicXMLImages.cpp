// Pictures inside MusicXML files: Base64, unpacking and raw sizes. See
// BreMusicXMLImages.h.
#include "BreMusicXMLImages.h"

#include "BreCodeAR.h"
#include "BreDocumentModele.h"
#include "BreMusicXMLDirections.h"
#include "BreMusicXMLMiseEnPage.h"
#include "BreXMLArbre.h"
#include "BreZip.h"
#include "ColorManager.h"
#include "ConvertImage.h"
#include "Memory.h"
#include "ObjetsPage.h"
#include "Offscreen.h"
#include "PngCodec.h"
#include "SGRAPHIX.h"

#include <math.h>
#include <stdlib.h>
#include <string.h>
#include <strings.h>
#include <string>

namespace {

// Any character outside the alphabet gives -1, padding and line breaks included;
// DecodeBase64MusicXML skips those instead of failing.
int32_t ValeurBase64(char c)
{
    if (c >= 'A' && c <= 'Z')
        return c - 'A';
    if (c >= 'a' && c <= 'z')
        return c - 'a' + 26;
    if (c >= '0' && c <= '9')
        return c - '0' + 52;
    if (c == '+')
        return 62;
    if (c == '/')
        return 63;
    return -1;
}

// rle1: byte 0 the escape E; E 0 is one E; E n b is n copies of b; an E
// at the end is itself; E n at the end is n copies of E.
void DepaqueteRLE1(const uint8_t *p, int64_t n, uint8_t *d, int64_t taille)
{
    if (n <= 0)
        return;
    const uint8_t e = p[0];
    int64_t o = 0;
    // Every output byte passes through here, so a run longer than the room left is cut at
    // `taille`. With escape FF, the bytes FF 41 FF 03 42 FF 00 unpack to 41 42 42 42 FF.
    auto Sort = [&](uint8_t b, int64_t fois) {
        for (int64_t k = 0; k < fois && o < taille; k++)
            d[o++] = b;
    };
    for (int64_t i = 1; i < n && o < taille;) {
        if (p[i] != e) {
            Sort(p[i++], 1);
            continue;
        }
        if (i + 1 >= n) {
            Sort(e, 1);
            break;
        }
        const uint8_t compte = p[i + 1];
        // The zero count is tested before the check for a third byte, because an escaped E takes
        // only two bytes and may end the data.
        if (compte == 0) {
            Sort(e, 1);
            i += 2;
        } else if (i + 2 >= n) {
            Sort(e, compte);
            break;
        } else {
            Sort(p[i + 2], compte);
            i += 3;
        }
    }
}

} // namespace

// Returns a block of exactly `n` bytes that the caller must release with DisposePtrMem, or null.
// Decoding stops at `n` bytes, and a text that ends sooner still returns the whole block.
Ptr DecodeBase64MusicXML(const char *texte, uint32_t n)
{
    if (!texte || n == 0 || n > (uint32_t)kTailleMaxImageMusicXML)
        return nullptr;
    // The packed size comes from the file: no more than the text can hold.
    const size_t longueur = strlen(texte);
    // Four characters hold three bytes, and the added 3 covers an incomplete last group: a text of
    // 10 characters admits at most 10 / 4 * 3 + 3 = 9 bytes.
    if ((uint64_t)n > (uint64_t)longueur / 4 * 3 + 3)
        return nullptr;
    Ptr p = NewPtrMemClear((Size)n, TELO_FOURCC('p', 'p', 'c', 't'));
    if (!p)
        return nullptr;
    uint8_t *d = (uint8_t *)p;
    uint32_t o = 0, bits = 0;
    int32_t nbBits = 0;
    for (size_t i = 0; i < longueur && o < n; i++) {
        const int32_t v = ValeurBase64(texte[i]);
        if (v < 0)
            continue;
        // Six bits enter at a time and a byte leaves once eight are waiting. For "TW", 19 and 22
        // make the 12 bits 1238; the top eight give 77, and the low four (6) wait for the next
        // character.
        bits = (bits << 6) | (uint32_t)v;
        nbBits += 6;
        if (nbBits >= 8) {
            nbBits -= 8;
            d[o++] = (uint8_t)(bits >> nbBits);
            // Dropping the bits already written keeps `bits` small, so the next shift by six
            // cannot lose any that are still needed.
            bits &= (1u << nbBits) - 1;
        }
    }
    return p;
}

// The packing name is compared without regard to case, and an unknown one gives false. No branch
// writes more than `taille` bytes. True does not mean the destination was filled: after a short
// packet its last bytes stay as they were.
Boolean DepaqueteImageMusicXML(const void *paquet, int32_t longueur, void *destination, int32_t taille,
                               const char *packing)
{
    if (!paquet || longueur <= 0 || !destination || taille < 0 || !packing)
        return false;
    if (strcasecmp(packing, "unpacked") == 0) {
        memcpy(destination, paquet, (size_t)(longueur < taille ? longueur : taille));
        return true;
    }
    if (strcasecmp(packing, "rle1") == 0) {
        DepaqueteRLE1((const uint8_t *)paquet, longueur, (uint8_t *)destination, taille);
        return true;
    }
    if (strcasecmp(packing, "zip") == 0) {
        Handle h = DecodeAR(paquet, (uint32_t)longueur);
        if (!h)
            return false;
        const Size n = GetTailleHandle(h);
        memcpy(destination, *h, (size_t)(n < taille ? n : taille));
        DisposeHandleMem(h);
        return true;
    }
    return false;
}

// Both sides are bounded before the product is formed in 64 bits, and -1 reports a size that is
// refused. Any colorbits other than the two named ones, null included, counts as three bytes a
// pixel.
int64_t TailleBruteImageMusicXML(int64_t largeur, int64_t hauteur, const char *colorbits)
{
    if (largeur <= 0 || hauteur <= 0 || largeur > kCoteMaxImageMusicXML || hauteur > kCoteMaxImageMusicXML)
        return -1;
    int64_t ligne;
    // Bitmap rows are padded to whole bytes: 10 pixels take (10 + 7) / 8 = 2 bytes.
    if (colorbits && strcmp(colorbits, "bitmap") == 0)
        ligne = (largeur + 7) / 8;
    else if (colorbits && strcmp(colorbits, "8bitgray") == 0)
        ligne = largeur;
    else
        ligne = 3 * largeur;
    const int64_t taille = ligne * hauteur;
    return taille > kTailleMaxImageMusicXML ? -1 : taille;
}

// ---------------------------------------------------------------------------
// Page objects and staff pictures

namespace {

// Path of the container of the current import, set by SetConteneurImagesMusicXML. While it is
// empty, EntreeConteneur finds nothing, and credit images and staff pictures are passed over.
std::string sConteneur;

// An integer attribute in 1..2147483646; false when absent or outside.
Boolean EntierPositif(XMLNode *e, const char *nom, int64_t *valeur)
{
    const char *t = XMLGetAttribute(e, nom);
    if (!t || !*t)
        return false;
    char *fin = nullptr;
    const long long v = strtoll(t, &fin, 10);
    // Only the leading number counts, so "12px" gives 12. A number too large for strtoll comes
    // back as its maximum and fails the upper bound. On failure `valeur` is not written, which
    // lets PageElement set its default beforehand.
    if (fin == t || v < 1 || v > 2147483646)
        return false;
    *valeur = v;
    return true;
}

// The default also replaces text that is not a number, infinities, NaN and magnitudes above ten
// million, so the page arithmetic that follows stays finite.
float Decimal(XMLNode *e, const char *nom, float defaut)
{
    const char *t = XMLGetAttribute(e, nom);
    if (!t || !*t)
        return defaut;
    char *fin = nullptr;
    const double v = strtod(t, &fin);
    if (fin == t || !std::isfinite(v) || fabs(v) > 1e7)
        return defaut;
    return (float)v;
}

// The file's 1-based page as an index; absent or not positive is the first.
int32_t PageElement(XMLNode *e)
{
    int64_t page = 1;
    EntierPositif(e, "page", &page);
    // The index is capped because it is stored in the 16-bit numeroPage: page 1 gives 0, page
    // 40000 gives 32766.
    return page > 32767 ? 32766 : (int32_t)page - 1;
}

// Tenths of a millimetre held by a rectangle side.
int16_t Cote(float millimetres)
{
    const float v = millimetres * 10;
    // Written as a negation so that a NaN, which fails every comparison, also ends here and never
    // reaches the cast.
    if (!(v > -32768) )
        return -32768;
    if (v > 32767)
        return 32767;
    // The cast drops the fraction: 12.37 mm becomes 123.
    return (int16_t)v;
}

// The pointer leads into the block of a handle, so take it after AjouteObjetPage has returned a
// valid index and do not keep it across another addition.
ObjetPage *ObjetPageIndex(DocumentModele *doc, int32_t i) { return &((ObjetPage *)*(*doc->partitionCourante)->objetsPage)[i]; }

// One picture element: its raw bitmap from the element (unpacked for a
// "picture"), encoded as PNG and placed by its default position.
void AjouteImageBrute(DocumentModele *doc, XMLNode *e, Boolean paquet)
{
    int64_t largeur = 0, hauteur = 0;
    const char *colorbits = XMLGetAttribute(e, "colorbits");
    // colorbits is required here because TailleBruteImageMusicXML would take a null one for three
    // bytes a pixel.
    if (!colorbits || !EntierPositif(e, "source-width", &largeur) || !EntierPositif(e, "source-height", &hauteur))
        return;
    const int64_t taille = TailleBruteImageMusicXML(largeur, hauteur, colorbits);
    if (taille <= 0)
        return;
    const char *texte = XMLGetText(e);
    if (!texte)
        return;
    Ptr brut = nullptr;
    if (paquet) {
        int64_t tassee = 0;
        // The limit on the packed size also makes the narrowing casts below lossless.
        if (!EntierPositif(e, "packedsize", &tassee) || tassee > kTailleMaxImageMusicXML)
            return;
        const char *packing = XMLGetAttribute(e, "packing");
        Ptr p = DecodeBase64MusicXML(texte, (uint32_t)tassee);
        if (!p)
            return;
        brut = NewPtrMemClear((Size)taille, TELO_FOURCC('b', 'p', 'c', 't'));
        // A missing packing is passed as an empty name, which DepaqueteImageMusicXML refuses. The
        // packed block is released on either outcome, the raw one here only on failure.
        const Boolean ok =
            brut && DepaqueteImageMusicXML(p, (int32_t)tassee, brut, (int32_t)taille, packing ? packing : "");
        DisposePtrMem(p);
        if (!ok) {
            if (brut)
                DisposePtrMem(brut);
            return;
        }
    } else {
        // An "image" element is not packed, so its text is decoded straight to the raw size.
        brut = DecodeBase64MusicXML(texte, (uint32_t)taille);
        if (!brut)
            return;
    }
    Handle png = ImageBruteEnPNGMusicXML((const uint8_t *)brut, taille, (int32_t)largeur, (int32_t)hauteur, colorbits);
    // The PNG is a separate block, so the raw bitmap can go whether or not the encoding succeeded.
    DisposePtrMem(brut);
    if (!png)
        return;
    const int32_t page = PageElement(e);
    float x = 0, y = 0;
    GetPositionDefautMusicXML(page, e, &x, &y);
    float w = Decimal(e, "x-size", 0), h = Decimal(e, "y-size", 0);
    // Only the size needs converting from tenths; GetPositionDefautMusicXML already gives
    // millimetres.
    ConvertitDixiemesMusicXML(&w, &h);
    // The rendering the page view draws.
    Offscreen *rendu = TeloConvertImageToOffscreen(png);
    const int32_t i = AjouteObjetPage(doc, kObjetPageImage);
    // Until the page object exists nothing else owns the rendering and the PNG, so both are
    // released here when it cannot be added.
    if (i < 0) {
        if (rendu)
            TeloClosePortOffscreen(rendu);
        DisposeHandleMem(png);
        return;
    }
    ObjetPage *o = ObjetPageIndex(doc, i);
    // The new object may already hold data, which is released before the PNG takes its place. From
    // here the object holds both the PNG and the rendering.
    if (o->donnees)
        DisposeHandleMem(o->donnees);
    o->donnees = png;
    o->numeroPage = (int16_t)page;
    o->rect.left = Cote(x);
    o->rect.top = Cote(y);
    o->rect.right = Cote(x + w);
    o->rect.bottom = Cote(y + h);
    o->drapeauA = 0;
    // 3 is the number GetGenreImageMusicXML gives "image/png", the form the bitmap was just
    // encoded in.
    o->formatImage = 3;
    o->ajuste = 1;
    o->image = rendu;
}

// The bytes of an entry of the container being imported; null without one.
Handle EntreeConteneur(XMLNode *e)
{
    const char *source = XMLGetAttribute(e, "source");
    // A handle returned from here must go back through LibereEntreeZip, as both callers do on each
    // of their paths.
    if (sConteneur.empty() || !source || !*source)
        return nullptr;
    return ChargeEntreeZip(sConteneur.c_str(), source);
}

} // namespace

// Widens the raw rows to opaque RGBA and encodes them. `taille` must equal the size computed from
// the sides and colorbits; this check keeps the pixel loop inside `brut`. The caller keeps `brut`
// and receives the PNG handle, or null on failure.
Handle ImageBruteEnPNGMusicXML(const uint8_t *brut, int64_t taille, int32_t largeur, int32_t hauteur,
                               const char *colorbits)
{
    if (!brut || !colorbits || TailleBruteImageMusicXML(largeur, hauteur, colorbits) != taille)
        return nullptr;
    const Boolean bitmap = strcmp(colorbits, "bitmap") == 0;
    const Boolean gris = strcmp(colorbits, "8bitgray") == 0;
    // The division is exact, since the size was just checked to be a whole number of rows.
    const int64_t ligne = taille / hauteur;
    uint8_t *rgba = (uint8_t *)malloc((size_t)largeur * (size_t)hauteur * 4);
    if (!rgba)
        return nullptr;
    uint8_t *d = rgba;
    for (int32_t y = 0; y < hauteur; y++) {
        const uint8_t *r = brut + ligne * y;
        for (int32_t x = 0; x < largeur; x++, d += 4) {
            if (bitmap) {
                // The leftmost pixel is the highest bit of its byte, and a set bit is black: pixel
                // 10 is bit 5 of byte 1.
                const uint8_t v = (r[x / 8] >> (7 - x % 8)) & 1 ? 0 : 255;
                d[0] = d[1] = d[2] = v;
            } else if (gris) {
                // Grey samples are stored inverted, 0 for white and 255 for black.
                d[0] = d[1] = d[2] = (uint8_t)(255 - r[x]);
            } else {
                d[0] = r[3 * x];
                d[1] = r[3 * x + 1];
                d[2] = r[3 * x + 2];
            }
            d[3] = 255;
        }
    }
    Handle png = TeloPngEncodeRGBA(rgba, largeur, hauteur);
    free(rgba);
    return png;
}

int32_t GetGenreImageMusicXML(const char *type)
{
    // The position in this table plus one is the number returned and stored with the picture, so
    // the order must not change. A null or unknown type gives 0, which the callers replace by 3.
    static const char *const kTypes[] = {"image/pict", "image/bmp",  "image/png",  "image/jpeg",
                                         "image/gif",  "image/tiff", "image/fpct", "image/svg+xml"};
    for (int32_t i = 0; type && i < 8; i++)
        if (strcasecmp(type, kTypes[i]) == 0)
            return i + 1;
    return 0;
}

// An absent colour gives black, but a malformed one leaves `couleur` as it was; callers therefore
// set it beforehand.
void LitCouleurMusicXML(XMLNode *element, RGBColor *couleur)
{
    if (!couleur)
        return;
    const char *t = element ? XMLGetAttribute(element, "color") : nullptr;
    if (!t) {
        couleur->red = couleur->green = couleur->blue = 0;
        return;
    }
    if (t[0] != '#' || strlen(t) < 7)
        return;
    uint16_t c[3];
    for (int k = 0; k < 3; k++) {
        int32_t v = 0;
        for (int j = 1; j <= 2; j++) {
            // The offset skips the "#": the green pair (k = 1) is read from characters 3 and 4.
            const char h = t[2 * k + j];
            const int32_t n = h >= '0' && h <= '9'   ? h - '0'
                              : h >= 'a' && h <= 'f' ? h - 'a' + 10
                              : h >= 'A' && h <= 'F' ? h - 'A' + 10
                                                     : -1;
            if (n < 0)
                return;
            v = v * 16 + n;
        }
        // The byte becomes the high half of the component, so "#FF8000" gives FF00, 8000 and 0.
        // LitCouleurTexteMusicXML scales by 257 instead and gives FFFF for the same red.
        c[k] = (uint16_t)(v << 8);
    }
    couleur->red = c[0];
    couleur->green = c[1];
    couleur->blue = c[2];
}

// Scales in place without moving any origin, so it suits lengths as well as coordinates. Either
// pointer may be null.
void ConvertitDixiemesMusicXML(float *x, float *y)
{
    const float s = GetMillimetresParDixiemeMusicXML();
    if (x)
        *x *= s;
    if (y)
        *y *= s;
}

// Call it before the pictures are read. A null path clears the container, so that a later import
// does not look into the previous one.
void SetConteneurImagesMusicXML(const char *chemin) { sConteneur = chemin ? chemin : ""; }

void LitImagesMusicXML(DocumentModele *doc, XMLDocument *arbre)
{
    if (!doc || !doc->partitionCourante || !arbre)
        return;
    uint32_t n = 0;
    XMLNode **images = XMLFindInDocument(arbre, "@image", &n);
    // Only an "image" placed directly under the score root is a page picture here; those nested
    // elsewhere are left alone. "picture" elements are taken wherever they stand.
    for (uint32_t i = 0; i < n; i++)
        if (images[i]->parent && images[i]->parent->name && strcmp(images[i]->parent->name, "score-partwise") == 0)
            AjouteImageBrute(doc, images[i], false);
    XMLFreeNodeList(images);
    XMLNode **pictures = XMLFindInDocument(arbre, "@picture", &n);
    for (uint32_t i = 0; i < n; i++)
        AjouteImageBrute(doc, pictures[i], true);
    XMLFreeNodeList(pictures);
}

void LitGraphiquesMusicXML(DocumentModele *doc, XMLDocument *arbre)
{
    if (!doc || !doc->partitionCourante || !arbre)
        return;
    // The first pass reads lines and the second frames; they share all the geometry and differ
    // only in how the kind is chosen.
    for (int passe = 0; passe < 2; passe++) {
        uint32_t n = 0;
        XMLNode **liste = XMLFindInDocument(arbre, passe == 0 ? "@graphic-line" : "@graphic-frame", &n);
        for (uint32_t i = 0; i < n; i++) {
            XMLNode *e = liste[i];
            const int32_t page = PageElement(e);
            float hauteur = 0;
            GetFormatPageMusicXML(page, nullptr, &hauteur, nullptr, nullptr, nullptr, nullptr);
            float x0 = Decimal(e, "x-start", 0), y0 = Decimal(e, "y-start", 0);
            float x1 = Decimal(e, "x-end", 0), y1 = Decimal(e, "y-end", 0);
            // Equality is tested on the file's own numbers, before scaling.
            const float memeX = x0 == x1, memeY = y0 == y1;
            ConvertitDixiemesMusicXML(&x0, &y0);
            ConvertitDixiemesMusicXML(&x1, &y1);
            float epaisseur = Decimal(e, "width", 0);
            ConvertitDixiemesMusicXML(&epaisseur, nullptr);
            RGBColor couleur = {0, 0, 0};
            LitCouleurMusicXML(e, &couleur);
            uint32_t genre;
            if (passe == 1) {
                const char *mode = XMLGetAttribute(e, "mode");
                genre = mode && strcmp(mode, "fill") == 0 ? 4 : 3;
            } else
                genre = memeX ? 10 : memeY ? 9 : 11;
            const int32_t k = AjouteObjetPage(doc, genre);
            if (k < 0)
                continue;
            ObjetPage *o = ObjetPageIndex(doc, k);
            o->numeroPage = (int16_t)page;
            // A line keeps its direction: the corners are not sorted.
            o->rect.left = Cote(x0);
            // The file measures y upwards from the bottom of the page, the rectangle downwards
            // from the top: on a page 297 mm high, y = 20 mm gives a top of 2770.
            o->rect.top = Cote(hauteur - y0);
            o->rect.right = Cote(x1);
            o->rect.bottom = Cote(hauteur - y1);
            // The page view draws the thickness in points.
            const float points = epaisseur * 72.0f / 25.4f + 0.5f;
            // The half added above makes the cast round to the nearest point: 1 mm is 2.83 points
            // and gives 3. An absent width still gives a line of one point.
            o->epaisseur = (int16_t)(points > 32767 ? 32767 : points < 1 ? 1 : points);
            o->couleur = CvtRGBEnIndexProche(&couleur);
        }
        XMLFreeNodeList(liste);
    }
}

// The page number is read from the credit, while the position and the type come from its
// "credit-image" child. Only pictures stored in the container are loaded.
void LitImageCreditMusicXML(DocumentModele *doc, XMLNode *credit)
{
    if (!doc || !doc->partitionCourante || !credit)
        return;
    XMLNode *e = XMLGetChild(credit, "credit-image", 0);
    if (!e)
        return;
    Handle donnees = EntreeConteneur(e);
    if (!donnees)
        return;
    Offscreen *image = TeloConvertImageToOffscreen(donnees);
    // Decoding comes before the page object is created, so an unreadable picture leaves no empty
    // object behind.
    if (!image) {
        LibereEntreeZip(donnees);
        return;
    }
    const int32_t page = PageElement(credit);
    float x = 0, y = 0;
    GetPositionDefautMusicXML(page, e, &x, &y);
    // The size comes from the picture itself, one pixel counting as one tenth: at 0.2 mm a tenth,
    // 300 pixels make 60 mm.
    const float s = GetMillimetresParDixiemeMusicXML();
    const int32_t w = image->portRect.right - image->portRect.left;
    const int32_t h = image->portRect.bottom - image->portRect.top;
    const int32_t i = AjouteObjetPage(doc, kObjetPageImage);
    // The object keeps its own copy, because the entry has to go back through LibereEntreeZip
    // whereas object data is released with DisposeHandleMem.
    Handle copie = i >= 0 ? NewHandleMem(GetTailleHandle(donnees), TELO_FOURCC('c', 'i', 'm', 'g')) : nullptr;
    if (!copie) {
        // When the object was added but the copy failed, the object is taken out again so that no
        // picture without data stays on the page.
        if (i >= 0)
            SupprimeObjetPage(doc->partitionCourante, i);
        TeloClosePortOffscreen(image);
        LibereEntreeZip(donnees);
        return;
    }
    memcpy(*copie, *donnees, (size_t)GetTailleHandle(donnees));
    LibereEntreeZip(donnees);
    ObjetPage *o = ObjetPageIndex(doc, i);
    if (o->donnees)
        DisposeHandleMem(o->donnees);
    o->donnees = copie;
    // The rendering the page view draws, scaled into the rectangle.
    o->image = image;
    o->ajuste = 1;
    o->numeroPage = (int16_t)page;
    const int32_t genre = GetGenreImageMusicXML(XMLGetAttribute(e, "type"));
    o->formatImage = genre > 0 ? (uint32_t)genre : 3;
    o->rect.left = Cote(x);
    o->rect.top = Cote(y);
    o->rect.right = Cote(x + w * s);
    o->rect.bottom = Cote(y + h * s);
}

// Attaches a picture to the staff as a graphic object instead of placing it on the page. The
// graphic receives a copy of the encoded bytes; the decoded image serves only to measure it.
void AjouteImageMusicXML(DocumentModele *doc, XMLNode *image, PorteeHdl portee, int32_t temps, int32_t index,
                         int32_t divisions, int32_t placement)
{
    if (!doc || !image || !portee)
        return;
    Handle donnees = EntreeConteneur(image);
    if (!donnees)
        return;
    Offscreen *offscreen = TeloConvertImageToOffscreen(donnees);
    if (!offscreen) {
        LibereEntreeZip(donnees);
        return;
    }
    // The position starts from the direction's own time with no offsets, and
    // GetPositionDirectionMusicXML adjusts it.
    int32_t t = temps, v = 0, dx = 0;
    GetPositionDirectionMusicXML(image, portee, index, temps, divisions, &t, &v, placement, &dx);
    const int32_t w = offscreen->portRect.right - offscreen->portRect.left;
    const int32_t h = offscreen->portRect.bottom - offscreen->portRect.top;
    TeloClosePortOffscreen(offscreen);
    ObjetGraphique g;
    memset(&g, 0, sizeof g);
    const int32_t genre = GetGenreImageMusicXML(XMLGetAttribute(image, "type"));
    g.genre = genre > 0 ? genre : 3;
    g.debut = t;
    // The width is expressed as time: each pixel lengthens the graphic by a fixed number of ticks.
    g.fin = t + kTicksParPixelImageMusicXML * w;
    g.haut = v - 20;
    // Four pixels make one vertical unit, with the remainder dropped: a height of 102 pixels spans
    // 25 units.
    g.bas = g.haut + h / 4;
    // The offset is clamped to 16 bits before the cast, since a far-off value would otherwise wrap
    // to the other side.
    g.decalageDebut = g.decalageFin = (int16_t)(dx > 32767 ? 32767 : dx < -32768 ? -32768 : dx);
    g.donnees = NewHandleMem(GetTailleHandle(donnees), TELO_FOURCC('d', 'i', 'm', 'g'));
    if (g.donnees) {
        memcpy(*g.donnees, *donnees, (size_t)GetTailleHandle(donnees));
        // If the staff refuses the graphic, the copy has no other owner and is released here;
        // otherwise it stays with the graphic. The container entry is released in either case.
        if (AjouteGraphique(portee, &g) < 0)
            DisposeHandleMem(g.donnees);
    }
    LibereEntreeZip(donnees);
}
