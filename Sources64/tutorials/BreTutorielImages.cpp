// Tutorial frame pictures. Decoding works in the project's cache picture:
// a frame's run-length tokens are applied to the cache in place, a
// difference's unchanged runs passed over, so play in order costs little
// more than the changed pixels. A frame whose data do not hold exactly one
// picture's words is refused.
#include "BreTutorielImages.h"

#include "BreAlertes.h"

#include "CopyBits.h"
#include "Memory.h"
#include "Offscreen.h"
#include "QuickDraw.h"

#include <string.h>
#include <vector>

const char kMessageErreurImageTutoriel[] = "Not enough memory, or read error.";

// 0x8000 as a word opens a token in the run-length stream, so a pixel word of that value needs an
// escape of its own. A run's repeat count is held in one byte, hence the cap of 255 repeats after
// the first word.
enum { kMarqueRLE = 0x8000, kSuivantsMax = 255 };

// Words are stored high byte first, whatever the machine's own order.
static inline uint16_t LitMot(const uint8_t *p) { return (uint16_t)(p[0] << 8 | p[1]); }

// Returns a 32-bit picture at scale 1, or nullptr when a side is zero, negative or above 32767,
// the largest value the int16_t arguments can carry.
static Offscreen *NouvelleImage(int32_t largeur, int32_t hauteur)
{
    if (largeur <= 0 || hauteur <= 0 || largeur > 32767 || hauteur > 32767)
        return nullptr;
    // The current port is saved and set again after the creation, so that callers go on drawing
    // where they were.
    GrafPtr avant = qd.thePort;
    Offscreen *image = TeloCreatePortOffscreenScaled((int16_t)largeur, (int16_t)hauteur, 32, 1);
    _SetPort(avant);
    // A port without a pixel buffer is closed and counted as a failure, which lets the rest of the
    // code use the buffer of a picture made here without testing it.
    if (image && !TeloGetBufferOffscreen(image)) {
        TeloClosePortOffscreen(image);
        return nullptr;
    }
    return image;
}

static int32_t LargeurImage(Offscreen *image) { return image->portRect.right - image->portRect.left; }
static int32_t HauteurImage(Offscreen *image) { return image->portRect.bottom - image->portRect.top; }

// The copy belongs to the caller, who closes it. A null picture gives a null copy, which
// ImageFrameTutoriel relies on to pass a failed decoding through.
Offscreen *CopieImageTutoriel(Offscreen *image)
{
    if (!image)
        return nullptr;
    const int32_t w = LargeurImage(image), h = HauteurImage(image);
    Offscreen *copie = NouvelleImage(w, h);
    if (!copie)
        return nullptr;
    const uint32_t rs = TeloGetRowBytesPort(image), rd = TeloGetRowBytesPort(copie);
    const uint8_t *s = (const uint8_t *)TeloGetBufferOffscreen(image);
    uint8_t *d = (uint8_t *)TeloGetBufferOffscreen(copie);
    // With equal row sizes the whole buffer goes in one copy, padding included. Otherwise only the
    // w * 4 bytes of pixels in each row are copied, since the padding differs.
    if (rs == rd)
        memcpy(d, s, (size_t)rs * h);
    else
        for (int32_t y = 0; y < h; y++)
            memcpy(d + (size_t)y * rd, s + (size_t)y * rs, (size_t)w * 4);
    return copie;
}

// Clearing the pointer makes a second call harmless and forces the next ImageCacheTutoriel to
// rebuild its picture from the frames' data; indexCache means nothing while cache is null.
void FermeCacheTutoriel(ProjetTutoriel *projet)
{
    if (projet->cache)
        TeloClosePortOffscreen(projet->cache);
    projet->cache = nullptr;
}

// Expands a stream into a new block that the caller frees with DisposePtrMem. The stream is a
// 4-byte length in bytes, then tokens: a plain word, 80 00 00 for the word 0x8000 itself, or 80 00
// n and a word for n + 1 copies. For example 00 00 00 08 80 00 03 12 34 gives 12 34 four times, 8
// bytes. On failure both results stay null and zero.
Boolean DecodeRLETutoriel(const uint8_t *donnees, int32_t taille, Ptr *mots, int32_t *longueur)
{
    *mots = nullptr;
    *longueur = 0;
    if (!donnees || taille < 4)
        return false;
    const uint32_t L = (uint32_t)donnees[0] << 24 | (uint32_t)donnees[1] << 16 | (uint32_t)donnees[2] << 8 | donnees[3];
    // The limit keeps both the length and the extra byte added below within int32_t.
    if (L > (uint32_t)INT32_MAX - 1)
        return false;
    // One byte more than the stated length: a length of zero still asks for a real block, and the
    // output ends with a zero byte.
    uint8_t *sortie = (uint8_t *)NewPtrMem((Size)L + 1, TELO_FOURCC('H', '0', '0', 'B'));
    if (!sortie)
        return false;
    int32_t o = 0, i = 4;
    const int32_t fin = (int32_t)L;
    while (i + 1 < taille && o < fin) {
        const uint16_t mot = LitMot(donnees + i);
        int32_t fois = 1;
        uint16_t valeur = mot;
        if (mot == kMarqueRLE) {
            if (i + 2 >= taille)
                break;
            const uint8_t n = donnees[i + 2];
            // A count of zero is the escape: valeur already holds 0x8000 and fois is 1, so the
            // marker comes out once as an ordinary word.
            if (n == 0) {
                i += 3;
            } else {
                if (i + 4 >= taille)
                    break;
                valeur = LitMot(donnees + i + 3);
                fois = n + 1;
                i += 5;
            }
        } else
            i += 2;
        // The length is tested before each byte, not each word: a run that goes past the stated
        // length is cut there, and an odd length ends on the high byte of a word.
        for (int32_t k = 0; k < fois && o + 1 < fin + 1; k++) {
            if (o < fin)
                sortie[o++] = (uint8_t)(valeur >> 8);
            if (o < fin)
                sortie[o++] = (uint8_t)valeur;
        }
    }
    // The rest of a short stream reads as zero words.
    memset(sortie + o, 0, (size_t)(fin - o) + 1);
    *mots = (Ptr)sortie;
    *longueur = fin;
    return true;
}

// The reverse of DecodeRLETutoriel, into a block the caller frees. It gives up with false when the
// stream grows as long as the plain words while some remain to be coded, so success is not assured
// for a valid picture. An odd last byte is not coded, though the stated length counts it.
Boolean CodeRLETutoriel(const uint8_t *mots, int32_t longueur, Ptr *donnees, int32_t *taille)
{
    *donnees = nullptr;
    *taille = 0;
    if (!mots || longueur < 0 || longueur > INT32_MAX - 260)
        return false;
    // The output is tested against longueur only before each token, and a token adds at most 6
    // bytes, so the last one may pass longueur but stays inside the extra 260.
    uint8_t *sortie = (uint8_t *)NewPtrMem((Size)longueur + 260, TELO_FOURCC('H', '0', '1', '2'));
    if (!sortie)
        return false;
    sortie[0] = (uint8_t)((uint32_t)longueur >> 24);
    sortie[1] = (uint8_t)((uint32_t)longueur >> 16);
    sortie[2] = (uint8_t)((uint32_t)longueur >> 8);
    sortie[3] = (uint8_t)longueur;
    int32_t o = 4;
    const int32_t n = longueur / 2;
    int32_t i = 0;
    while (i < n) {
        // Escaped 0x8000 words take 3 bytes instead of 2, so a stream can outgrow its source; this
        // test bounds it. The 4-byte header counts too: a picture of two words, 4 bytes, is
        // refused at once.
        if (o >= longueur) {
            DisposePtrMem((Ptr)sortie);
            return false;
        }
        const uint16_t mot = LitMot(mots + 2 * i);
        // Equal marker words are escaped one by one and not gathered into a run; a plain 0x8000
        // would be read back as the start of a token.
        if (mot == kMarqueRLE) {
            sortie[o++] = 0x80;
            sortie[o++] = 0;
            sortie[o++] = 0;
            i++;
            continue;
        }
        int32_t suivants = 0;
        while (suivants < kSuivantsMax && i + 1 + suivants < n && LitMot(mots + 2 * (i + 1 + suivants)) == mot)
            suivants++;
        // Four equal words or more become a 5-byte run instead of 8 bytes or more. Shorter groups
        // are written plain, at most three words.
        if (suivants >= 3) {
            sortie[o++] = 0x80;
            sortie[o++] = 0;
            sortie[o++] = (uint8_t)suivants;
            sortie[o++] = (uint8_t)(mot >> 8);
            sortie[o++] = (uint8_t)mot;
        } else
            for (int32_t k = 0; k <= suivants; k++) {
                sortie[o++] = (uint8_t)(mot >> 8);
                sortie[o++] = (uint8_t)mot;
            }
        i += suivants + 1;
    }
    *donnees = (Ptr)sortie;
    *taille = o;
    return true;
}

// Expands words into 32-bit pixels. The three bytes of a word are kept
// while the next word repeats it.
static void ExpandMots(Offscreen *image, const uint8_t *mots, int32_t largeur, int32_t hauteur)
{
    uint8_t *base = (uint8_t *)TeloGetBufferOffscreen(image);
    const uint32_t rb = TeloGetRowBytesPort(image);
    // A value above 16 bits matches no word, so the first pixel computes its colour instead of
    // using the zeros below.
    uint32_t precedent = 0x10000;
    uint8_t b = 0, g = 0, r = 0;
    for (int32_t y = 0; y < hauteur; y++) {
        uint8_t *p = base + (size_t)y * rb;
        const uint8_t *m = mots + (size_t)y * largeur * 2;
        for (int32_t x = 0; x < largeur; x++, p += 4, m += 2) {
            const uint16_t mot = LitMot(m);
            if (mot != precedent) {
                precedent = mot;
                // Each 5-bit component moves to the top of its byte, so 31 becomes 248 and the low
                // three bits are zero. MotsDepuisImage shifts them back down, so words survive the
                // round trip unchanged. The bytes run blue, green, red; the fourth is left as it
                // was.
                b = (uint8_t)((mot & 0x1F) << 3);
                g = (uint8_t)(((mot >> 5) & 0x1F) << 3);
                r = (uint8_t)(((mot >> 10) & 0x1F) << 3);
            }
            p[0] = b;
            p[1] = g;
            p[2] = r;
        }
    }
}

// Only the rectangle's size counts, not its position: the words fill the picture from its top left
// corner. An empty rectangle or a null argument leaves the picture alone.
void CopieMotsDansImage(Offscreen *image, const Rect *rect, const uint8_t *mots)
{
    if (!image || !rect || !mots)
        return;
    int32_t w = rect->right - rect->left, h = rect->bottom - rect->top;
    if (w > LargeurImage(image))
        w = LargeurImage(image);
    if (h > HauteurImage(image))
        h = HauteurImage(image);
    if (w > 0 && h > 0)
        ExpandMots(image, mots, w, h);
}

// The caller owns the picture and closes it. The rectangle must not be null, as its sides are read
// before any test.
Offscreen *ImageDepuisMots(const Rect *rect, const uint8_t *mots)
{
    Offscreen *image = NouvelleImage(rect->right - rect->left, rect->bottom - rect->top);
    if (image)
        CopieMotsDansImage(image, rect, mots);
    return image;
}

Offscreen *ImageDepuisRLE(const Rect *rect, const uint8_t *donnees, int32_t taille)
{
    // The expected size is computed on 64 bits and compared with the stated length before
    // decoding, so a stream made for another size costs no allocation. A 10 by 4 rectangle
    // requires a stated length of 80.
    const int64_t attendu = (int64_t)(rect->right - rect->left) * (rect->bottom - rect->top) * 2;
    if (!donnees || taille < 4 || attendu <= 0 ||
        ((uint32_t)donnees[0] << 24 | (uint32_t)donnees[1] << 16 | (uint32_t)donnees[2] << 8 | donnees[3]) !=
            (uint64_t)attendu)
        return nullptr;
    Ptr mots = nullptr;
    int32_t longueur = 0;
    if (!DecodeRLETutoriel(donnees, taille, &mots, &longueur))
        return nullptr;
    Offscreen *image = nullptr;
    if ((int64_t)longueur == (int64_t)(rect->right - rect->left) * (rect->bottom - rect->top) * 2)
        image = ImageDepuisMots(rect, (const uint8_t *)mots);
    DisposePtrMem(mots);
    return image;
}

// Packs the picture into big-endian 5-5-5 words, row after row without padding, in a block the
// caller frees. The low three bits of each component and the fourth byte are dropped; a component
// of 255 comes out as 31.
Ptr MotsDepuisImage(Offscreen *image, int32_t *longueur)
{
    *longueur = 0;
    if (!image)
        return nullptr;
    const int32_t w = LargeurImage(image), h = HauteurImage(image);
    Ptr mots = NewPtrMem((Size)w * h * 2, TELO_FOURCC('H', '0', '1', '3'));
    if (!mots)
        return nullptr;
    const uint8_t *base = (const uint8_t *)TeloGetBufferOffscreen(image);
    const uint32_t rb = TeloGetRowBytesPort(image);
    uint8_t *m = (uint8_t *)mots;
    for (int32_t y = 0; y < h; y++) {
        const uint8_t *p = base + (size_t)y * rb;
        for (int32_t x = 0; x < w; x++, p += 4, m += 2) {
            const uint16_t mot = (uint16_t)((p[2] >> 3) << 10 | (p[1] >> 3) << 5 | (p[0] >> 3));
            m[0] = (uint8_t)(mot >> 8);
            m[1] = (uint8_t)mot;
        }
    }
    *longueur = w * h * 2;
    return mots;
}

// Writes count pixels of one word from pixel index *o on, stopping at the
// picture's end; with xorer the word is combined with what is there, and
// a zero word (no change) is passed over.
static void EcritRun(uint8_t *base, uint32_t rb, int32_t largeur, int64_t total, int64_t *o, uint16_t mot,
                     int64_t count, Boolean xorer)
{
    const uint8_t b = (uint8_t)((mot & 0x1F) << 3), g = (uint8_t)(((mot >> 5) & 0x1F) << 3),
                  r = (uint8_t)(((mot >> 10) & 0x1F) << 3);
    // A run longer than what is left of the picture is clipped here, so the loop below cannot
    // write past the last row.
    if (count > total - *o)
        count = total - *o;
    if (xorer && mot == 0) {
        *o += count;
        return;
    }
    while (count > 0) {
        // Rows may be padded, so a run is cut at each row's end and its address computed again. In
        // a picture 10 wide, 6 pixels from index 7 become 3 at the end of row 0 and 3 at the start
        // of row 1.
        const int64_t y = *o / largeur, x = *o % largeur;
        const int64_t run = count < largeur - x ? count : largeur - x;
        uint8_t *p = base + (size_t)y * rb + (size_t)x * 4;
        if (xorer)
            for (int64_t k = 0; k < run; k++, p += 4) {
                // Combining the expanded bytes gives the same picture as combining the words
                // first, because both hold their bits in the same places and the low three stay
                // zero.
                p[0] ^= b;
                p[1] ^= g;
                p[2] ^= r;
            }
        else
            for (int64_t k = 0; k < run; k++, p += 4) {
                p[0] = b;
                p[1] = g;
                p[2] = r;
            }
        *o += run;
        count -= run;
    }
}

// Whether a frame's data can hold one picture's words: plain words of
// exactly that size, or a run-length stream that states that length and
// could reach it (a 5-byte run gives at most 256 words, so no stream
// expands more than 512 / 5 times: a picture far larger than its file is
// refused before anything is allocated for it).
static Boolean DonneesPlausibles(const FrameTutoriel *frame, int32_t largeur, int32_t hauteur)
{
    if (!frame->image || largeur <= 0 || hauteur <= 0)
        return false;
    const int64_t taille = GetTailleHandle(frame->image);
    // With 9 bytes of data, a header and one run, the bound below is 5 * 512 / 5 + 2 = 514 bytes
    // of words. A stream that passes may still stop short, in which case AppliqueFrame completes
    // it.
    const int64_t attendu = (int64_t)largeur * hauteur * 2;
    if (!(frame->codage & kCodageRLE))
        return taille == attendu;
    if (taille < 4)
        return false;
    const uint8_t *d = (const uint8_t *)*frame->image;
    const uint32_t L = (uint32_t)d[0] << 24 | (uint32_t)d[1] << 16 | (uint32_t)d[2] << 8 | d[3];
    return (int64_t)L == attendu && attendu <= (taille - 4) * 512 / 5 + 2;
}

// Applies a frame's data to the picture: its words written, or combined
// with the picture when xorer. False when the data do not hold exactly one
// picture's words (a run-length stream must state that length).
static Boolean AppliqueFrame(Offscreen *image, const FrameTutoriel *frame, int32_t largeur, int32_t hauteur,
                             Boolean xorer)
{
    if (!frame->image)
        return false;
    const uint8_t *d = (const uint8_t *)*frame->image;
    const int64_t taille = GetTailleHandle(frame->image);
    const int64_t total = (int64_t)largeur * hauteur;
    uint8_t *base = (uint8_t *)TeloGetBufferOffscreen(image);
    const uint32_t rb = TeloGetRowBytesPort(image);
    int64_t o = 0;
    // Plain words have no length header, so the size of the handle is the only check, and it comes
    // before any pixel is changed.
    if (!(frame->codage & kCodageRLE)) {
        if (taille != total * 2)
            return false;
        for (int64_t i = 0; i < total; i++)
            EcritRun(base, rb, largeur, total, &o, LitMot(d + 2 * i), 1, xorer);
        return true;
    }
    if (taille < 4)
        return false;
    const uint32_t L = (uint32_t)d[0] << 24 | (uint32_t)d[1] << 16 | (uint32_t)d[2] << 8 | d[3];
    if ((int64_t)L != total * 2)
        return false;
    int64_t i = 4;
    // The same tokens as in DecodeRLETutoriel, but written straight into the picture with no block
    // of words between. Each branch checks that its whole token is there; a truncated one ends the
    // loop.
    while (i + 1 < taille && o < total) {
        const uint16_t mot = LitMot(d + i);
        if (mot != kMarqueRLE) {
            EcritRun(base, rb, largeur, total, &o, mot, 1, xorer);
            i += 2;
        } else if (i + 2 < taille && d[i + 2] == 0) {
            EcritRun(base, rb, largeur, total, &o, kMarqueRLE, 1, xorer);
            i += 3;
        } else if (i + 4 < taille) {
            EcritRun(base, rb, largeur, total, &o, LitMot(d + i + 3), (int64_t)d[i + 2] + 1, xorer);
            i += 5;
        } else
            break;
    }
    // A stream that stops short: the rest reads as zero words.
    if (o < total)
        EcritRun(base, rb, largeur, total, &o, 0, total - o, xorer);
    return true;
}

// The frame whose picture this frame's words are combined with, -1 for
// none; -2 for a reference that does not come before the frame.
static int32_t ReferenceFrame(const FrameTutoriel *frame, int32_t index)
{
    // The first frame stands alone whatever its coding bits say.
    if (index <= 0)
        return -1;
    if (frame->codage & kCodageDiffPrecedente)
        return index - 1;
    // Requiring the reference to be smaller than index is what keeps the walk in
    // ImageCacheTutoriel from looping. When both difference bits are set, the previous frame wins.
    if (frame->codage & kCodageDiffReference)
        return frame->frameReference >= 0 && frame->frameReference < index ? frame->frameReference : -2;
    return -1;
}

// Returns nullptr in the type its callers return, so that a failure drops the cache, raises the
// alert and leaves in one statement.
static Offscreen *EchecImage(ProjetTutoriel *projet)
{
    // The cache may hold a half-applied picture.
    FermeCacheTutoriel(projet);
    Collapse("%s", kMessageErreurImageTutoriel);
    return nullptr;
}

// Returns the project's own picture, which the caller must neither close nor draw in: later frames
// are combined with its pixels, and a call for another index rewrites it. An index out of range
// gives nullptr without an alert; other failures go through EchecImage.
Offscreen *ImageCacheTutoriel(ProjetTutoriel *projet, int32_t index)
{
    const int32_t n = NombreFramesTutoriel(projet);
    if (index < 0 || index >= n)
        return nullptr;
    if (projet->cache && projet->indexCache == index)
        return projet->cache;
    // The chain of references back to a frame that stands alone or to the
    // cached frame; each reference comes before its frame, so it ends.
    std::vector<int32_t> chaine;
    Boolean depuisCache = false;
    // The chain is gathered from the wanted frame backwards. If each frame differs from the one
    // before, asking for 6 with 4 in the cache gives 6, 5 and stops there; with no cache it goes
    // on down to 0.
    for (int32_t i = index;;) {
        chaine.push_back(i);
        const int32_t ref = ReferenceFrame(FrameTutorielA(projet, i), i);
        if (ref == -2)
            return EchecImage(projet);
        if (ref < 0)
            break;
        if (projet->cache && projet->indexCache == ref) {
            depuisCache = true;
            break;
        }
        i = ref;
    }
    const int32_t w = projet->largeur, h = projet->hauteur;
    // The whole chain is checked before a picture is allocated or changed.
    for (int32_t i : chaine)
        if (!DonneesPlausibles(FrameTutorielA(projet, i), w, h))
            return EchecImage(projet);
    if (!projet->cache) {
        projet->cache = NouvelleImage(w, h);
        if (!projet->cache)
            return EchecImage(projet);
    }
    // Applied from the oldest frame to the wanted one, since each difference needs its reference's
    // finished picture.
    for (size_t k = chaine.size(); k-- > 0;) {
        const int32_t i = chaine[k];
        // Only the oldest frame of a chain that did not reach the cache is written outright,
        // replacing whatever the cache held; the others are combined with the picture.
        const Boolean xorer = depuisCache || k + 1 < chaine.size();
        if (!AppliqueFrame(projet->cache, FrameTutorielA(projet, i), w, h, xorer))
            return EchecImage(projet);
        // The index follows each applied frame, so that it names the picture the cache really
        // holds.
        projet->indexCache = (int16_t)i;
    }
    return projet->cache;
}

// A copy the caller owns and closes; it stays valid when the cache moves on to another frame.
Offscreen *ImageFrameTutoriel(ProjetTutoriel *projet, int32_t index)
{
    return CopieImageTutoriel(ImageCacheTutoriel(projet, index));
}

// The sprite is a byte telling whether it is in colour, a one-bit mask of h rows, then either one
// word per pixel or a second one-bit mask. The parts outside the picture are clipped pixel by
// pixel.
void DessineCurseurTutoriel(Offscreen *image, const uint8_t *sprite, int32_t taille, const Rect *rect)
{
    if (!image || !sprite || !rect || taille < 1)
        return;
    const int32_t w = rect->right - rect->left, h = rect->bottom - rect->top;
    if (w <= 0 || h <= 0)
        return;
    // Mask rows are rounded up to whole bytes. A 16 by 16 sprite has s = 2 and needs 1 + 32 + 32 =
    // 65 bytes in black and white, or 1 + 32 + 512 = 545 in colour.
    const int32_t s = (w + 7) / 8;
    const Boolean couleur = sprite[0] != 0;
    const int64_t besoin = 1 + (int64_t)h * s + (couleur ? (int64_t)w * h * 2 : (int64_t)h * s);
    if (besoin > taille)
        return; // a sprite shorter than its rectangle is not drawn
    const uint8_t *et = sprite + 1, *ou = sprite + 1 + (size_t)h * s;
    uint8_t *base = (uint8_t *)TeloGetBufferOffscreen(image);
    const uint32_t rb = TeloGetRowBytesPort(image);
    const int32_t W = LargeurImage(image), H = HauteurImage(image);
    for (int32_t r = 0; r < h; r++) {
        const int32_t y = rect->top + r;
        if (y < 0 || y >= H)
            continue;
        for (int32_t c = 0; c < w; c++) {
            const int32_t x = rect->left + c;
            if (x < 0 || x >= W)
                continue;
            uint8_t *p = base + (size_t)y * rb + (size_t)x * 4;
            // The leftmost pixel is the high bit of its byte. A clear bit blackens the pixel
            // before the second part is combined with it, so the order of the two steps matters.
            const Boolean bitEt = (et[r * s + c / 8] >> (7 - c % 8)) & 1;
            if (!bitEt)
                p[0] = p[1] = p[2] = 0;
            if (couleur) {
                const uint16_t mot = LitMot(ou + ((size_t)r * w + c) * 2);
                p[0] ^= (uint8_t)((mot & 0x1F) << 3);
                p[1] ^= (uint8_t)(((mot >> 5) & 0x1F) << 3);
                // In black and white, a set bit here inverts the pixel: white where the mask had
                // just cleared it, the reverse of the background where the mask kept it.
                p[2] ^= (uint8_t)(((mot >> 10) & 0x1F) << 3);
            } else if ((ou[r * s + c / 8] >> (7 - c % 8)) & 1) {
                p[0] = (uint8_t)~p[0];
                p[1] = (uint8_t)~p[1];
                p[2] = (uint8_t)~p[2];
            }
        }
    }
}

Offscreen *ImageFrameAvecCurseur(int32_t index)
{
    ProjetTutoriel *projet = GetProjetTutoriel();
    if (index < 0 || index >= NombreFramesTutoriel(projet))
        return nullptr;
    // The cursor is drawn on a copy: in the cache it would be carried into the frames decoded from
    // it.
    Offscreen *image = ImageFrameTutoriel(projet, index);
    const FrameTutoriel *frame = FrameTutorielA(projet, index);
    if (image && frame->curseur)
        DessineCurseurTutoriel(image, (const uint8_t *)*frame->curseur, (int32_t)GetTailleHandle(frame->curseur),
                               &frame->rectCurseur);
    return image;
}

// The block, freed by the caller, starts with a big-endian cell count followed by one byte per
// cell. Only whole 8 by 8 cells count: 100 by 50 pixels give 12 * 6 = 72 cells and a block of 76
// bytes.
Ptr SignatureImage(const uint8_t *pixels, int32_t octetsLigne, int32_t largeur, int32_t hauteur)
{
    const int32_t n = (largeur / 8) * (hauteur / 8);
    Ptr sig = NewPtrMemClear(4 + (n > 0 ? n : 0), TELO_FOURCC('d', 'g', 's', 't'));
    if (!sig)
        return nullptr;
    uint8_t *s = (uint8_t *)sig;
    s[0] = (uint8_t)((uint32_t)n >> 24);
    s[1] = (uint8_t)((uint32_t)n >> 16);
    s[2] = (uint8_t)((uint32_t)n >> 8);
    s[3] = (uint8_t)n;
    int32_t k = 0;
    for (int32_t y = 0; y + 8 <= hauteur; y += 8)
        for (int32_t x = 0; x + 8 <= largeur; x += 8) {
            uint32_t somme = 0;
            const uint8_t *run = pixels + (size_t)y * octetsLigne + (size_t)x * 4;
            for (int32_t j = 0; j < 8; j++) {
                for (int32_t b = 0; b < 24; b++)
                    somme += run[b];
                run += octetsLigne - 8;
            }
            if (k < n)
                s[4 + k++] = (uint8_t)(somme / 192);
        }
    return sig;
}

// Counts the cells of a that differ from b's, by any amount. Cells that b lacks count as
// different, but extra cells in b do not: with a = 1, 2, 3 and b = 1, 5 the result is 2.
int32_t DifferenceSignatures(const uint8_t *a, const uint8_t *b)
{
    const int32_t n = (int32_t)((uint32_t)a[0] << 24 | (uint32_t)a[1] << 16 | (uint32_t)a[2] << 8 | a[3]);
    const int32_t m = (int32_t)((uint32_t)b[0] << 24 | (uint32_t)b[1] << 16 | (uint32_t)b[2] << 8 | b[3]);
    int32_t d = 0;
    for (int32_t k = 0; k < n; k++)
        if (k >= m || a[4 + k] != b[4 + k])
            d++;
    return d;
}

// Picks the earlier frame with the smallest difference; differences must hold i entries. On a tie
// the frame just before i is kept, but between two others the earlier wins: 5, 5, 5 gives 2, while
// 3, 3, 5 gives 0.
int32_t ChoisitReferenceTutoriel(const int32_t *differences, int32_t i)
{
    int32_t choix = i - 1;
    for (int32_t k = i - 2; k >= 0; k--) {
        const int32_t d = differences[k], meilleur = differences[choix];
        if (d < meilleur || (d == meilleur && choix != i - 1))
            choix = k;
    }
    return choix;
}

// Both pictures must have the same height and row size, as one byte count taken from the first
// serves for both. The padding and fourth bytes are combined too, but MotsDepuisImage does not
// read them.
static void XorImages(Offscreen *image, Offscreen *reference)
{
    const size_t n = (size_t)TeloGetRowBytesPort(image) * HauteurImage(image);
    uint8_t *d = (uint8_t *)TeloGetBufferOffscreen(image);
    const uint8_t *s = (const uint8_t *)TeloGetBufferOffscreen(reference);
    for (size_t k = 0; k < n; k++)
        d[k] ^= s[k];
}

// Converts the frames after the first to the coding in mode, one at a time. A frame that cannot be
// decoded or coded keeps its data and its coding, so a project may end up with mixed codings.
void RecodeImagesTutoriel(ProjetTutoriel *projet, int32_t mode)
{
    const int32_t n = NombreFramesTutoriel(projet);
    if (n < 2)
        return;
    std::vector<Ptr> signatures;
    // Signatures are needed only to choose a reference, and are all taken before any frame is
    // recoded. A frame that cannot be decoded leaves a null entry.
    if (mode & kCodageDiffReference) {
        signatures.assign((size_t)n, nullptr);
        for (int32_t i = 0; i < n; i++) {
            Offscreen *image = ImageFrameTutoriel(projet, i);
            if (image) {
                signatures[(size_t)i] = SignatureImage((const uint8_t *)TeloGetBufferOffscreen(image),
                                                       (int32_t)TeloGetRowBytesPort(image), projet->largeur,
                                                       projet->hauteur);
                TeloClosePortOffscreen(image);
            }
        }
    }
    const Boolean descendant = (mode & (kCodageDiffPrecedente | kCodageDiffReference)) != 0;
    for (int32_t pas = 1; pas < n; pas++) {
        // Towards differences the work goes from the last frame down, so the frames each step
        // decodes still have their former coding and the new chains do not lengthen its work.
        // Otherwise it goes upwards, and references have already been converted when a later frame
        // needs them.
        const int32_t i = descendant ? n - pas : pas;
        if (FrameTutorielA(projet, i)->codage == mode)
            continue;
        Offscreen *image = ImageFrameTutoriel(projet, i);
        if (!image)
            continue;
        int32_t reference = -1;
        if (mode & kCodageDiffPrecedente)
            reference = i - 1;
        else if ((mode & kCodageDiffReference) && signatures[(size_t)i]) {
            std::vector<int32_t> differences((size_t)i);
            // A frame without a signature gets the largest difference, so that any frame with one
            // is preferred.
            for (int32_t k = 0; k < i; k++)
                differences[(size_t)k] = signatures[(size_t)k]
                                             ? DifferenceSignatures((const uint8_t *)signatures[(size_t)i],
                                                                    (const uint8_t *)signatures[(size_t)k])
                                             : INT32_MAX;
            reference = ChoisitReferenceTutoriel(differences.data(), i);
        }
        Boolean bon = true;
        if (reference >= 0) {
            // This decoding may rewrite the cache, which is why image had to be a copy of its own.
            Offscreen *ref = ImageFrameTutoriel(projet, reference);
            if (ref) {
                XorImages(image, ref);
                TeloClosePortOffscreen(ref);
            } else
                bon = false;
        }
        int32_t longueur = 0;
        Ptr mots = bon ? MotsDepuisImage(image, &longueur) : nullptr;
        TeloClosePortOffscreen(image);
        Ptr code = nullptr;
        int32_t taille = 0;
        if (mots && CodeRLETutoriel((const uint8_t *)mots, longueur, &code, &taille)) {
            // The coding fields change only once the new data are in place, so a refused
            // replacement leaves the frame readable as before. The coded block is freed here in
            // both cases.
            if (SetDataImageFrame(projet, i, code, taille)) {
                FrameTutoriel *frame = FrameTutorielA(projet, i);
                frame->codage = mode;
                if (mode & kCodageDiffReference)
                    frame->frameReference = (int16_t)reference;
            }
            DisposePtrMem(code);
        }
        if (mots)
            DisposePtrMem(mots);
        // The frame's coding changed: the cache no longer matches it.
        FermeCacheTutoriel(projet);
    }
    for (Ptr s : signatures)
        if (s)
            DisposePtrMem(s);
}
