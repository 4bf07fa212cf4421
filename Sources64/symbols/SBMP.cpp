// Windows bitmap files read into the current port and written as RLE8.
#include "SBMP.h"

#include "BreAlertes.h"
#include "BreCurseurs.h"
#include "ColorManager.h"
#include "CopyBits.h"
#include "Memory.h"
#include "Offscreen.h"
#include "SDESSIN.h"
#include "Shapes.h"
#include "UTFText.h"

#include <cstring>
#include <unistd.h>
#include <vector>

namespace {

// Reads Windows bitmaps from a handle in memory, draws them into the current port, and writes
// 8-bit offscreens back out as RLE8 files. Reading goes through one shared cursor: OuvreLecture
// sets it past the file header, then the info header, the colour table and the pixels are taken
// from it in file order. RLE data is first expanded into plain rows, so that a single routine
// draws both kinds through a 32-bit offscreen. Writing puts down provisional headers, the colour
// table and the coded rows, then goes back to fill in the real sizes.
const char kMessageEntete[] = "BMP: Bad header.";
const char kMessageInfo[] = "Can't extract bitMapInfo.";
const char kMessagePixels[] = "BMP: The pixel data is incomplete.";
const char kMessageRLE8[] = "Can't decompress RLE8 : not enough memory";
const char kMessageRLE4[] = "Can't decompress RLE4 : not enough memory";
const char kMessageOffscreen[] = "Can't allocate color offscreen";
const char kMessageBits[] = "Can't draw a %d bits BMP to 24-bits";

// Widest and tallest image accepted; the stride is worked out in 64 bits.
const int32_t kCoteMaxBMP = 32768;
const uint32_t kTailleEnteteFichier = 14, kTailleEnteteInfo = 40;
// 14 + 40 + 1024 = 1078 bytes, the offset of the pixels in the files written here.
const uint32_t kDebutPixels8Bits = kTailleEnteteFichier + kTailleEnteteInfo + 256 * 4;

enum { kCurseurOccupe = 39, kCurseurFleche = 40 };

// The read cursor over the file's bytes.
const uint8_t *sLecture = nullptr;
// Bytes left from sLecture on; the two change together. There is one cursor for the whole file, so
// two reads cannot be interleaved, and it points into the handle's block, which must not move
// meanwhile.
int64_t sReste = 0;

// Reads n bytes, lowest first: 28 00 00 00 in hexadecimal gives 40. Past the end it supplies zeros
// without any error, so callers compare sReste with what they need beforehand.
uint32_t LitOctets(int n)
{
    uint32_t v = 0;
    for (int i = 0; i < n; i++) {
        uint32_t octet = 0;
        if (sReste > 0) {
            octet = *sLecture++;
            sReste--;
        }
        v |= octet << (8 * i);
    }
    return v;
}

// Moves nothing when fewer than n bytes are left. n must not be negative, as only the upper bound
// is tested.
Boolean Saute(int64_t n)
{
    if (n > sReste)
        return false;
    sLecture += n;
    sReste -= n;
    return true;
}

// A null message is allowed and drops the text; otherwise the buffer must hold kTailleMessageBMP
// characters.
void Message(char *message, const char *texte)
{
    if (message)
        snprintf(message, kTailleMessageBMP, "%s", texte);
}

// Bytes per row, rounded up to a multiple of 4: five pixels of 24 bits take 15 bytes and give (120
// + 31) / 32 * 4 = 16.
int64_t Pas(int32_t bits, int32_t largeur) { return (((int64_t)bits * largeur + 31) / 32) * 4; }

// Call it after DimensionsValides, which rules out the one negative value that has no positive
// counterpart.
int32_t HauteurAbs(int32_t h) { return h < 0 ? -h : h; }

// A negative height is valid and marks rows stored from the top down; zero is refused.
Boolean DimensionsValides(const EnteteInfoBMP &e)
{
    return e.largeur > 0 && e.largeur <= kCoteMaxBMP && e.hauteur != 0 && e.hauteur >= -kCoteMaxBMP &&
           e.hauteur <= kCoteMaxBMP;
}

// Pixel x of a 4-bit row; the high nibble holds the even pixel.
void PoseNibble(uint8_t *ligne, int64_t pas, int64_t x, uint8_t valeur)
{
    if (x < 0 || x / 2 >= pas)
        return;
    // The other half of the byte is kept, so its two pixels can be set in either order.
    uint8_t &octet = ligne[x / 2];
    octet = (x & 1) ? (uint8_t)((octet & 0xF0) | (valeur & 0x0F)) : (uint8_t)((octet & 0x0F) | (valeur << 4));
}

// RLE8 (nibbles false) or RLE4 codes at the cursor into the zeroed buffer
// of hauteur rows. Pixels falling outside a row are dropped, rows past the
// last end the decoding, and so does the end of the data.
void DecodeRLE(uint8_t *buffer, int64_t pas, int32_t hauteur, Boolean nibbles)
{
    const uint8_t *debut = sLecture;
    int64_t r = 0, x = 0;
    // Codes start on even offsets counted from the first code, not from the memory address. Only a
    // literal run with an odd number of bytes needs the extra step: three RLE8 pixels take 3 bytes
    // and 1 of padding.
    auto aligne = [&]() {
        if ((sLecture - debut) & 1)
            Saute(1);
    };
    // Every write to the buffer passes through here, so the tests on row and column hold for all
    // codes, including after a jump beyond the right edge.
    auto pose = [&](int64_t px, uint8_t v) {
        if (r < 0 || r >= hauteur || px < 0)
            return;
        uint8_t *ligne = buffer + r * pas;
        if (nibbles)
            PoseNibble(ligne, pas, px, v);
        else if (px < pas)
            ligne[px] = v;
    };
    // A code needs two bytes. Without this test LitOctets would supply zeros at the end of the
    // data, and these would read as ends of line.
    while (r < hauteur && sReste >= 2) {
        const uint8_t a = (uint8_t)LitOctets(1), b = (uint8_t)LitOctets(1);
        // A run of a pixels. In RLE4 the two halves of b alternate: 05 12 in hexadecimal gives 1 2
        // 1 2 1.
        if (a > 0) {
            for (int i = 0; i < a; i++)
                pose(x + i, nibbles ? (uint8_t)((i & 1) ? (b & 0x0F) : (b >> 4)) : b);
            x += a;
        } else if (b == 0) {
            r++;
            x = 0;
        } else if (b == 1) {
            // Putting the row past the last one ends the loop, whatever data is left.
            r = hauteur;
        } else if (b == 2) {
            // A jump to the right, then by rows. The pixels passed over keep index 0 from the
            // zeroed buffer.
            if (sReste < 2)
                break;
            x += LitOctets(1);
            r += LitOctets(1);
        } else {
            // From 3 up, b counts literal pixels. Five RLE4 pixels fill (5 + 1) / 2 = 3 bytes; a
            // run cut short by the end of the data is dropped whole.
            const int64_t octets = nibbles ? (b + 1) / 2 : b;
            if (octets > sReste)
                break;
            for (int i = 0; i < b; i++) {
                const uint8_t v = nibbles ? (uint8_t)((i & 1) ? (sLecture[i / 2] & 0x0F) : (sLecture[i / 2] >> 4))
                                          : sLecture[i];
                pose(x + i, v);
            }
            // The loop above reads ahead without moving the cursor, so the whole run is stepped
            // over here.
            Saute(octets);
            x += b;
        }
        aligne();
    }
}

} // namespace

// Reads from the shared cursor, so OuvreLecture must have succeeded first. A false answer can
// still leave the structure filled in.
Boolean LitEnteteInfoBMP(EnteteInfoBMP *e)
{
    if (!e || sReste < (int64_t)kTailleEnteteInfo)
        return false;
    e->taille = LitOctets(4);
    e->largeur = (int32_t)LitOctets(4);
    e->hauteur = (int32_t)LitOctets(4);
    e->plans = (uint16_t)LitOctets(2);
    e->bits = (uint16_t)LitOctets(2);
    e->compression = LitOctets(4);
    e->tailleImage = LitOctets(4);
    e->pixelsParMetreH = (int32_t)LitOctets(4);
    e->pixelsParMetreV = (int32_t)LitOctets(4);
    e->couleursUtilisees = LitOctets(4);
    e->couleursImportantes = LitOctets(4);
    if (e->taille < kTailleEnteteInfo)
        return false;
    // Longer headers begin with the same 40 bytes; a size of 124 skips 84 more, leaving the cursor
    // on what follows. The test above keeps this difference from being negative.
    return Saute((int64_t)e->taille - kTailleEnteteInfo);
}

// The cursor over the file, past its file header; false without 'BM'.
static Boolean OuvreLecture(Handle fichier)
{
    // Cleared first, so that a refused file leaves an empty cursor and not the previous one.
    sLecture = nullptr;
    sReste = 0;
    if (!fichier || !*fichier)
        return false;
    const int64_t taille = GetHandleSize(fichier);
    const uint8_t *p = (const uint8_t *)*fichier;
    if (taille < (int64_t)kTailleEnteteFichier || p[0] != 'B' || p[1] != 'M')
        return false;
    sLecture = p + kTailleEnteteFichier;
    sReste = taille - kTailleEnteteFichier;
    return true;
}

Boolean GetTailleBMP(Handle fichier, Rect *rect, int16_t *pixelsParMetre)
{
    if (!OuvreLecture(fichier))
        return false;
    EnteteInfoBMP e;
    if (!LitEnteteInfoBMP(&e) || !DimensionsValides(e))
        return false;
    if (rect)
        *rect = Rect{0, 0, (int16_t)HauteurAbs(e.hauteur), (int16_t)e.largeur};
    // A smaller value leaves the caller's variable as it was, so the caller should set a default
    // beforehand.
    if (pixelsParMetre && e.pixelsParMetreH >= 11)
        *pixelsParMetre = (int16_t)e.pixelsParMetreH;
    return true;
}

Boolean DessineBitsBMP(const EnteteCouleursBMP *bloc, const uint8_t *pixels, int64_t taille,
                       const Rect *destination, int32_t couleur, char *message, Boolean dither)
{
    (void)dither; // a 32-bit port shows every colour: nothing to dither
    if (!bloc || !destination) {
        Message(message, kMessageInfo);
        return false;
    }
    const EnteteInfoBMP &e = bloc->entete;
    const int32_t bits = e.bits;
    if (bits != 1 && bits != 4 && bits != 8 && bits != 24 && bits != 32) {
        if (message)
            snprintf(message, kTailleMessageBMP, kMessageBits, bits);
        return false;
    }
    if (!DimensionsValides(e)) {
        Message(message, kMessageInfo);
        return false;
    }
    const int32_t largeur = e.largeur, hauteur = HauteurAbs(e.hauteur);
    const int64_t pas = Pas(bits, largeur);
    // This one test bounds the reads in the loop below: each row starts at a multiple of pas and
    // stays within it.
    if (!pixels || taille < pas * hauteur) {
        Message(message, kMessagePixels);
        return false;
    }
    // The offscreen's sides are 16-bit, so a side of 32768, which DimensionsValides accepts, ends
    // here with the offscreen message.
    GrafPtr offscreen = largeur <= 32767 && hauteur <= 32767
                            ? CreeOffscreenProfondeur((int16_t)largeur, (int16_t)hauteur, 32)
                            : nullptr;
    if (!offscreen) {
        Message(message, kMessageOffscreen);
        return false;
    }
    GrafPtr ancien = qd.thePort;
    _SetPort(offscreen);
    Rect bornes;
    uint32_t octetsLigne = 0;
    uint16_t profondeur = 0;
    uint8_t *base = (uint8_t *)TeloGetInfoOffscreen(offscreen, &bornes, &octetsLigne, &profondeur);
    for (int32_t ligne = 0; base && ligne < hauteur; ligne++) {
        const uint8_t *source = pixels + (int64_t)ligne * pas;
        // A positive height means the bottom row comes first: with 3 rows, row 0 of the data lands
        // on y = 2.
        const int32_t y = e.hauteur >= 0 ? hauteur - 1 - ligne : ligne;
        uint8_t *cible = base + (int64_t)y * octetsLigne;
        for (int32_t x = 0; x < largeur; x++) {
            uint8_t r, g, b;
            // Pixels are stored as blue, green, red; the fourth byte of a 32-bit pixel is not
            // read.
            if (bits >= 24) {
                const uint8_t *p = source + (int64_t)x * (bits / 8);
                b = p[0];
                g = p[1];
                r = p[2];
            } else {
                // The index cannot exceed 255, so it stays within the 256 colours. For 1 bit the
                // leftmost pixel is the highest bit: x = 10 reads byte 1 shifted right by 5.
                int32_t index;
                if (bits == 8)
                    index = source[x];
                else if (bits == 4)
                    index = (x & 1) ? (source[x / 2] & 0x0F) : (source[x / 2] >> 4);
                else
                    index = (source[x / 8] >> (7 - (x & 7))) & 1;
                r = bloc->couleurs[index][0];
                g = bloc->couleurs[index][1];
                b = bloc->couleurs[index][2];
            }
            uint8_t *q = cible + (int64_t)x * 4;
            q[0] = b;
            q[1] = g;
            q[2] = r;
        }
    }
    // ForeColor and BackColor act on the current port, so the destination port has to be back
    // before the tint is set.
    _SetPort(ancien);
    // Black pixels take the foreground: 0 asks for no tint.
    ForeColor(couleur > 0 ? couleur : kTeloBlackColor);
    BackColor(kTeloWhiteColor);
    const Rect source = {0, 0, (int16_t)hauteur, (int16_t)largeur};
    // White is the key colour of the transparent copy; dithering adds
    // nothing on 32-bit ports, so both requests copy the same way.
    CopyBits(GetPortBitMapForCopyBits(offscreen), GetPortBitMapForCopyBits(qd.thePort), &source, destination,
             transparent, nullptr);
    LibereOffscreen(&offscreen);
    _SetPort(ancien);
    // The caller's port ends with black on white, whatever colours it had before.
    ForeColor(kTeloBlackColor);
    return true;
}

Boolean DessineBMP(Handle fichier, const Rect *destination, int32_t couleur, char *message, Boolean dither)
{
    if (message)
        message[0] = 0;
    if (!fichier)
        return false;
    // The state is saved and put back, not simply unlocked, so a handle that was already locked
    // stays locked. The lock is needed because the cursor points into the block while NewPtrClear
    // and the drawing run.
    const int8_t etat = HGetState(fichier);
    HLock(fichier);
    Boolean resultat = false;
    EnteteCouleursBMP *bloc = nullptr;
    uint8_t *decode = nullptr;
    // Runs once; each break goes to the common cleanup, which frees what was allocated and
    // restores the handle.
    do {
        if (!OuvreLecture(fichier)) {
            Message(message, kMessageEntete);
            break;
        }
        // Cleared memory makes every colour missing from the file's table black.
        bloc = (EnteteCouleursBMP *)NewPtrClear(sizeof(EnteteCouleursBMP));
        if (!bloc || !LitEnteteInfoBMP(&bloc->entete)) {
            Message(message, kMessageInfo);
            break;
        }
        const EnteteInfoBMP &e = bloc->entete;
        if (e.bits <= 8 || e.couleursUtilisees != 0) {
            // Zero used colours means a full table: 4 bits give 16 entries, or 64 bytes.
            const int64_t n = e.couleursUtilisees ? (int64_t)e.couleursUtilisees : (int64_t)1 << e.bits;
            if (n * 4 > sReste) {
                Message(message, kMessageInfo);
                break;
            }
            for (int64_t i = 0; i < n; i++) {
                const uint8_t b = (uint8_t)LitOctets(1), g = (uint8_t)LitOctets(1), r = (uint8_t)LitOctets(1);
                LitOctets(1);
                // Entries past 256 are still read, though not kept, so that the cursor ends up on
                // the pixels.
                if (i < 256) {
                    bloc->couleurs[i][0] = r;
                    bloc->couleurs[i][1] = g;
                    bloc->couleurs[i][2] = b;
                }
            }
            bloc->nbCouleurs = (int32_t)(n < 256 ? n : 256);
        }
        if (!DimensionsValides(e)) {
            Message(message, kMessageInfo);
            break;
        }
        // All that remains after the table counts as pixel data; tailleImage is not consulted.
        const uint8_t *pixels = sLecture;
        int64_t taille = sReste;
        if (e.compression == 1 || e.compression == 2) {
            const int32_t hauteur = HauteurAbs(e.hauteur);
            const int64_t pas = Pas(e.bits, e.largeur);
            const int64_t octets = pas * hauteur;
            // The buffer has the size of the plain image, not of the codes, and starts zeroed
            // because DecodeRLE leaves skipped pixels untouched.
            decode = octets > 0 && octets < 0x7FFFFFFF ? (uint8_t *)NewPtrClear((Size)octets) : nullptr;
            if (!decode) {
                Message(message, e.compression == 1 ? kMessageRLE8 : kMessageRLE4);
                break;
            }
            DecodeRLE(decode, pas, hauteur, e.compression == 2);
            pixels = decode;
            taille = octets;
        }
        resultat = DessineBitsBMP(bloc, pixels, taille, destination, couleur, message, dither);
    } while (false);
    if (decode)
        DisposePtr((Ptr)decode);
    if (bloc)
        DisposePtr((Ptr)bloc);
    HSetState(fichier, etat);
    // The block may move again once its state is restored, so the cursor is dropped.
    sLecture = nullptr;
    sReste = 0;
    return resultat;
}

// The offscreen belongs to the caller. The rectangle from GetTailleBMP starts at 0, 0 and has the
// image's own size, so the drawing is not scaled.
GrafPtr CreeOffscreenBMP(Handle fichier, int32_t couleur)
{
    Rect taille;
    if (!GetTailleBMP(fichier, &taille, nullptr))
        return nullptr;
    GrafPtr offscreen = CreeOffscreenProfondeur(taille.right, taille.bottom, 32);
    if (!offscreen)
        return nullptr;
    GrafPtr ancien = qd.thePort;
    // DessineBMP draws into the current port, which must therefore be the new offscreen during the
    // call.
    _SetPort(offscreen);
    char message[kTailleMessageBMP];
    DessineBMP(fichier, &taille, couleur, message, true);
    _SetPort(ancien);
    return offscreen;
}

// Writing ---------------------------------------------------------------

static void Pose16(std::vector<uint8_t> &v, uint32_t x)
{
    // Bytes go out one at a time, lowest first, so the machine's own byte order plays no part:
    // 1078 becomes 36 04 in hexadecimal.
    v.push_back((uint8_t)x);
    v.push_back((uint8_t)(x >> 8));
}

static void Pose32(std::vector<uint8_t> &v, uint32_t x)
{
    Pose16(v, x & 0xFFFF);
    Pose16(v, x >> 16);
}

static Boolean Ecrit(FILE *fichier, const std::vector<uint8_t> &octets)
{
    return octets.empty() || fwrite(octets.data(), 1, octets.size(), fichier) == octets.size();
}

// The header is always 14 bytes, so EcritBMP8RLE can write it first with a size of 0 and later
// overwrite it in place.
static std::vector<uint8_t> OctetsEnteteFichier(uint32_t tailleFichier)
{
    std::vector<uint8_t> v = {'B', 'M'};
    Pose32(v, tailleFichier);
    Pose32(v, 0);
    Pose32(v, kDebutPixels8Bits);
    return v;
}

Boolean EcritEnteteInfoBMP(FILE *fichier, const EnteteInfoBMP *e)
{
    if (!fichier || !e)
        return false;
    // The order and widths mirror LitEnteteInfoBMP and add up to 40 bytes; a change to one must be
    // made in the other.
    std::vector<uint8_t> v;
    Pose32(v, e->taille);
    Pose32(v, (uint32_t)e->largeur);
    Pose32(v, (uint32_t)e->hauteur);
    Pose16(v, e->plans);
    Pose16(v, e->bits);
    Pose32(v, e->compression);
    Pose32(v, e->tailleImage);
    Pose32(v, (uint32_t)e->pixelsParMetreH);
    Pose32(v, (uint32_t)e->pixelsParMetreV);
    Pose32(v, e->couleursUtilisees);
    Pose32(v, e->couleursImportantes);
    return Ecrit(fichier, v);
}

// One row as runs of equal bytes, at most 255 long, then the end of line.
static void CodeLigneRLE8(const uint8_t *ligne, int32_t largeur, std::vector<uint8_t> &codes)
{
    codes.clear();
    // The bytes 7 7 7 9 become 3 7, 1 9, then 0 0. The count is never 0, which would announce a
    // special code, and 300 equal bytes split into runs of 255 and 45.
    for (int32_t x = 0; x < largeur;) {
        int32_t n = 1;
        while (x + n < largeur && ligne[x + n] == ligne[x] && n < 255)
            n++;
        codes.push_back((uint8_t)n);
        codes.push_back(ligne[x]);
        x += n;
    }
    codes.push_back(0);
    codes.push_back(0);
}

Boolean EcritBMP8RLE(GrafPtr offscreen, int16_t largeur, int16_t hauteur, int16_t dpi, FILE *fichier)
{
    if (!offscreen || !fichier || largeur <= 0 || hauteur <= 0)
        return false;
    Rect bornes;
    uint32_t octetsLigne = 0;
    uint16_t profondeur = 0;
    const uint8_t *base = (const uint8_t *)TeloGetInfoOffscreen(offscreen, &bornes, &octetsLigne, &profondeur);
    // The rows are read as one byte per pixel, so the offscreen must be 8 bits deep and at least
    // as large as the area asked for.
    if (!base || profondeur != 8 || largeur > bornes.right - bornes.left || hauteur > bornes.bottom - bornes.top)
        return false;
    // The bitmap may begin partway through the file, so later positions are measured from here. A
    // stream without a position is refused now, since the headers have to be rewritten at the end.
    const long debutFichier = ftell(fichier);
    if (debutFichier < 0)
        return false;
    Boolean ok = Ecrit(fichier, OctetsEnteteFichier(0));
    EnteteInfoBMP e = {};
    e.taille = kTailleEnteteInfo;
    e.largeur = largeur;
    e.hauteur = hauteur;
    e.plans = 1;
    e.bits = 8;
    e.compression = 1;
    // Provisional: the coded size is known only after the rows are written.
    e.tailleImage = (uint32_t)largeur * (uint32_t)hauteur;
    // Dots per inch to pixels per metre, truncated: 72 gives 2834.
    e.pixelsParMetreH = e.pixelsParMetreV = (int32_t)(dpi * 39.370078740157474);
    ok = ok && EcritEnteteInfoBMP(fichier, &e);
    std::vector<uint8_t> table;
    // The colours come from Index2Color, not from the offscreen, so its pixels must use those same
    // indices. Only the high byte of each 16-bit component is kept.
    for (int32_t i = 0; i < 256; i++) {
        RGBColor c;
        Index2Color(i, &c);
        table.push_back((uint8_t)(c.blue >> 8));
        table.push_back((uint8_t)(c.green >> 8));
        table.push_back((uint8_t)(c.red >> 8));
        table.push_back(0);
    }
    ok = ok && Ecrit(fichier, table);
    const long debutPixels = ftell(fichier);
    std::vector<uint8_t> codes;
    // The height is written as positive, so the bottom row has to go first.
    for (int32_t y = hauteur - 1; ok && y >= 0; y--) {
        CodeLigneRLE8(base + (int64_t)y * octetsLigne, largeur, codes);
        ok = Ecrit(fichier, codes);
    }
    const long fin = ok ? ftell(fichier) : -1;
    ok = ok && debutPixels >= 0 && fin >= 0 && fseek(fichier, debutFichier, SEEK_SET) == 0;
    if (ok) {
        // Second pass: both headers are rewritten with the real sizes, then the position returns
        // to the end so that later writes follow the bitmap. The flush brings out failures still
        // held in the buffer.
        e.tailleImage = (uint32_t)(fin - debutPixels);
        ok = Ecrit(fichier, OctetsEnteteFichier((uint32_t)(fin - debutFichier))) &&
             EcritEnteteInfoBMP(fichier, &e) && fseek(fichier, fin, SEEK_SET) == 0 && fflush(fichier) == 0;
    }
    if (!ok) {
        // No half-written bitmap stays behind in the file.
        clearerr(fichier);
        // Truncation works beneath the stream's buffer, so pending bytes are pushed out first;
        // otherwise they could be written after the cut.
        fflush(fichier);
        if (ftruncate(fileno(fichier), debutFichier) == 0)
            fseek(fichier, debutFichier, SEEK_SET);
    }
    return ok;
}

Boolean EcritPictureBMP(Handle picture, const Rect *cadre, const Rect *destination, int16_t dpi, FILE *fichier,
                        int32_t)
{
    if (!picture || !cadre || !destination || !fichier)
        return false;
    SetCurseur(kCurseurOccupe);
    GrafPtr ancien = qd.thePort;
    Rect c = *cadre, d = *destination;
    // Both rectangles move by the frame's origin. A frame from 20, 10 to 220, 110 becomes 0, 0 to
    // 200, 100, so right and bottom serve as width and height while the picture keeps its place in
    // the frame.
    _OffsetRect(&c, (int16_t)-cadre->left, (int16_t)-cadre->top);
    _OffsetRect(&d, (int16_t)-cadre->left, (int16_t)-cadre->top);
    GrafPtr couleur = CreeOffscreenProfondeur(c.right, c.bottom, 32);
    GrafPtr indexe = couleur ? CreeOffscreenProfondeur(c.right, c.bottom, 8) : nullptr;
    if (!couleur || !indexe) {
        LibereOffscreen(&couleur);
        _SetPort(ancien);
        Collapse("Can't create offscreen ; not enough memory");
        SetCurseur(kCurseurFleche);
        return false;
    }
    _SetPort(couleur);
    // Whatever part of the frame the picture does not cover comes out white.
    EffaceRectBlanc(&c);
    DrawUTFPicture(picture, &d);
    _SetPort(indexe);
    // CopyBits tints with the port's colours; black on white leaves the copy from 32 to 8 bits
    // untinted.
    ForeColor(kTeloBlackColor);
    BackColor(kTeloWhiteColor);
    CopyBits(GetPortBitMapForCopyBits(couleur), GetPortBitMapForCopyBits(indexe), &c, &c, srcCopy, nullptr);
    // Freed before the encoding, which needs only the indexed copy.
    LibereOffscreen(&couleur);
    const Boolean ok = EcritBMP8RLE(indexe, c.right, c.bottom, dpi, fichier);
    LibereOffscreen(&indexe);
    _SetPort(ancien);
    SetCurseur(kCurseurFleche);
    return ok;
}
