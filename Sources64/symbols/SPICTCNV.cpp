// The walk reads a private copy of the picture, so that nothing it
// allocates can move the bytes under it, and builds the new content apart:
// a picture it cannot walk to its end is never touched.
#include "SPICTCNV.h"
#include "BreAlertes.h"
#include "Memory.h"
#include "QuickDrawRecords.h"
#include "SDESSIN.h"
#include "StoredRecords.h"
#include "ColorManager.h"
#include "Offscreen.h"
#include "PngCodec.h"
#include "Shapes.h"
#include "UTFText.h"

#include <cstring>
#include <vector>

namespace {

// Rewrites pictures whose direct-colour pixel maps are stored in an older form, and renders
// pictures to an offscreen port or a PNG file. ConvertPictureFromOldFormat steps through the
// opcodes with a Marche, whose helpers know how much data each opcode carries, and copies
// untouched stretches around the pixel maps it rebuilds. The picture handle is written only after
// the walk has reached the end opcode. Rendering is separate: EcritPicturePng draws through
// CvtPictToOffscreen, then encodes and writes the result.
enum : uint16_t { kOpVersion2 = 0x0011, kVersionStandard = 0x02FF, kVersionHote = 0xCAFE };
enum { kDebutOpcodesV2 = 40, kOctetsRectsMode = 18 };

// A reading position over the copied bytes. Once hors is set it stays set: later reads return 0
// and the position no longer moves, so callers may chain several reads and test hors once
// afterwards.
struct Marche {
    std::vector<uint8_t> in;
    int32_t pos = 0;
    Boolean v2 = false;
    Boolean hote = false;  // operands in little-endian order
    Boolean hors = false;  // a read or skip went past the end

    int32_t Reste() const { return (int32_t)in.size() - pos; }
    // The count is 64-bit so that a full 32-bit length taken from the picture stays positive and
    // is compared with what remains instead of wrapping.
    Boolean Saute(int64_t n)
    {
        if (hors || n < 0 || n > Reste()) {
            hors = true;
            return false;
        }
        pos += (int32_t)n;
        return true;
    }
    uint32_t U8()
    {
        if (!Saute(1))
            return 0;
        return in[(size_t)pos - 1];
    }
    // Big-endian whatever hote says: the frame and the version 2 opcodes are read this way, while
    // operands go through U16 and U32. Bytes 12 34 give 0x1234 here, and 0x3412 from U16 when hote
    // is set.
    uint32_t U16BE()
    {
        if (!Saute(2))
            return 0;
        return (uint32_t)(in[(size_t)pos - 2] << 8 | in[(size_t)pos - 1]);
    }
    uint32_t U16()
    {
        const uint32_t v = U16BE();
        return hote ? (uint32_t)((v >> 8) | ((v & 0xFF) << 8)) : v;
    }
    uint32_t U32()
    {
        if (!Saute(4))
            return 0;
        const uint8_t *p = &in[(size_t)pos - 4];
        return hote ? (uint32_t)p[0] | (uint32_t)p[1] << 8 | (uint32_t)p[2] << 16 | (uint32_t)p[3] << 24
                    : (uint32_t)p[0] << 24 | (uint32_t)p[1] << 16 | (uint32_t)p[2] << 8 | (uint32_t)p[3];
    }
};

// Data lengths of the opcodes that carry a fixed amount; -1 for the
// others.
int32_t LongueurFixe(uint32_t op)
{
    switch (op) {
    case 0x00: case 0x1E: case 0xB0: case 0xCF: case 0x8D: case 0x8E: case 0x8F:
        return 0;
    case 0x03: case 0x05: case 0x08: case 0x0D: case 0x15: case 0x16: case 0x23: case 0xA0:
        return 2;
    case 0x06: case 0x07: case 0x0B: case 0x0C: case 0x0E: case 0x0F: case 0x21:
        return 4;
    case 0x1A: case 0x1B: case 0x1F: case 0x22:
        return 6;
    case 0x02: case 0x09: case 0x0A: case 0x10: case 0x20:
        return 8;
    default:
        break;
    }
    // These repeat the previous shape and carry no data, so 0 must stay distinct from the -1 for
    // opcodes of variable length.
    if ((op >= 0x38 && op <= 0x3C) || (op >= 0x48 && op <= 0x4C) || (op >= 0x58 && op <= 0x5C))
        return 0;
    if (op >= 0x68 && op <= 0x6F)
        return 4;
    if ((op >= 0x30 && op <= 0x34) || (op >= 0x40 && op <= 0x44) || (op >= 0x50 && op <= 0x54))
        return 8;
    // An arc carries its 8-byte rectangle and two 2-byte angles. The forms from 0x68 reuse the
    // last rectangle and keep just the 4 bytes of angles.
    if (op >= 0x60 && op <= 0x64)
        return 12;
    return -1;
}

// The pixel rows of a bit image.
void SauteLignesBits(Marche &m, uint32_t ligneOctets, int32_t lignes)
{
    if (lignes <= 0)
        return;
    // Rows shorter than 8 bytes are stored unpacked with no count, so 4 rows of 6 bytes take 24.
    // Longer rows each start with their packed length, in one byte up to a row size of 250 and in
    // two above that.
    if (ligneOctets < 8) {
        m.Saute((int64_t)lignes * ligneOctets);
        return;
    }
    for (int32_t y = 0; y < lignes && !m.hors; y++)
        m.Saute(ligneOctets > 250 ? m.U16() : m.U8());
}

// 0x90 and 0x98: a bit map or pixel map header without its base address,
// the colour table of a pixel map, the rectangles and mode, the rows.
void SauteImageBits(Marche &m)
{
    if (m.Reste() < 2) {
        m.hors = true;
        return;
    }
    const uint32_t mot = (uint32_t)(m.in[(size_t)m.pos] << 8 | m.in[(size_t)m.pos + 1]);
    const int32_t debut = m.pos;
    // The top bit of the first word tells a pixel map from a bit map. In little-endian data that
    // bit is in the second byte.
    const Boolean pixMap = (m.hote ? (uint32_t)m.in[(size_t)m.pos + 1] : mot >> 8) & 0x80;
    const uint32_t ligneOctets = m.U16() & 0x7FFF;
    const int16_t haut = (int16_t)m.U16();
    m.U16();
    const int16_t bas = (int16_t)m.U16();
    m.U16();
    if (pixMap) {
        // The walk goes back to the start of the header to skip it whole, less the 4-byte base
        // address that is not stored here. The colour table's size field is the entry count less
        // one: 255 means 256 entries of 8 bytes, or 2048.
        m.pos = debut;
        m.Saute(kTeloStoredPixMapSize - 4);
        m.U32();
        m.U16();
        const uint32_t s = m.U16();
        m.Saute((int64_t)(s + 1) * 8);
    }
    m.Saute(kOctetsRectsMode);
    SauteLignesBits(m, ligneOctets, (int32_t)bas - haut);
}

// Reads the stored pixel map at the walk position.
Boolean LitPixMap(Marche &m, PixMap *pm)
{
    if (m.Reste() < kTeloStoredPixMapSize) {
        m.hors = true;
        return false;
    }
    memset(pm, 0, sizeof *pm);
    Convert32bStructToNative(&m.in[(size_t)m.pos], kTeloStoredPixMap, !m.hote, pm);
    m.pos += kTeloStoredPixMapSize;
    return true;
}

// The pixel data at the walk position, skipped (sortie null) or repacked
// into 32-bit rows. False when it runs past the end.
Boolean TraitePixels(Marche &m, PixMap *pm, Handle *sortie)
{
    // The decoder reads through a shared cursor. The previous one is put back before any return,
    // because this one is a local that must not stay installed after the function ends.
    CurseurPicture curseur = {m.in.data() + m.pos, m.Reste(), 0, false};
    CurseurPicture *avant = GetCurseurPicture();
    SetCurseurPicture(&curseur);
    Handle h = RecompressePixDataPict(pm, sortie != nullptr);
    SetCurseurPicture(avant);
    if (curseur.erreur) {
        DisposeHandleMem(h);
        m.hors = true;
        return false;
    }
    // The walk moves by what the decoder consumed. On success a repacked handle belongs to the
    // caller, who disposes of it.
    m.pos += curseur.consommes;
    if (sortie)
        *sortie = h;
    else
        DisposeHandleMem(h);
    return true;
}

// The source must not lie inside sortie, which may reallocate while it grows.
void Ajoute(std::vector<uint8_t> &sortie, const uint8_t *p, size_t n) { sortie.insert(sortie.end(), p, p + n); }

} // namespace

// Returns true only when the picture was rewritten. False covers a picture with nothing to convert
// as well as one that could not be read, and both keep their contents.
Boolean ConvertPictureFromOldFormat(Handle picture)
{
    if (!picture || !*picture)
        return false;
    Marche m;
    const Size taille = GetTailleHandle(picture);
    if (taille < 10)
        return false;
    m.in.assign((const uint8_t *)*picture, (const uint8_t *)*picture + taille);
    m.pos = 2;
    const int16_t haut = (int16_t)m.U16BE(), gauche = (int16_t)m.U16BE();
    const int16_t bas = (int16_t)m.U16BE(), droite = (int16_t)m.U16BE();
    if (bas <= haut || droite <= gauche)
        return false;
    if (m.Reste() >= 4 && m.in[10] == 0x00 && m.in[11] == kOpVersion2) {
        const uint32_t version = (uint32_t)(m.in[12] << 8 | m.in[13]);
        if (version != kVersionStandard && version != kVersionHote) {
            Collapse("PICT 2: Bad version");
            return false;
        }
        m.v2 = true;
        m.hote = version == kVersionHote;
        // Offset 40 is the 10 bytes of size and frame, 4 of version and 26 of header opcode. A
        // shorter picture then has a negative remainder, so the next read fails and the walk ends.
        m.pos = kDebutOpcodesV2;
    }

    std::vector<uint8_t> sortie;
    int32_t copie = 0;   // input bytes up to here are in sortie
    Boolean recrit = false;
    for (;;) {
        // Version 2 opcodes start on even offsets, so a pad byte follows data of odd length.
        if (m.v2 && (m.pos & 1))
            m.Saute(1);
        const uint32_t op = m.v2 ? m.U16BE() : m.U8();
        if (m.hors)
            break;
        if (op == (m.v2 ? 0x00FFu : 0xFFu))
            break;
        const int32_t fixe = LongueurFixe(op);
        if (fixe >= 0) {
            m.Saute(fixe);
        } else if (m.v2 && op >= 0x8100 && op <= 0xFFFE) {
            m.Saute(m.U32());
        } else if (op == 0x04 || op == 0x11) {
            m.Saute(1);
        } else if (op == 0x01 || (op >= 0x70 && op <= 0x74) || (op >= 0x80 && op <= 0x84)) {
            const uint32_t n = m.U16();
            // The stored length counts its own two bytes. A value below 2 makes the skip negative,
            // which Saute treats as running past the end.
            m.Saute((int64_t)n - 2);
        } else if (op == 0x28) {
            m.Saute(4);
            m.Saute(m.U8());
        } else if (op == 0x29 || op == 0x2A) {
            m.Saute(1);
            m.Saute(m.U8());
        } else if (op == 0x2B) {
            m.Saute(2);
            m.Saute(m.U8());
        } else if ((op >= 0x24 && op <= 0x27) || (op >= 0x2C && op <= 0x2F) || (op >= 0x92 && op <= 0x97) ||
                   (op >= 0x9C && op <= 0x9F) || op == 0xA2 || op == 0xAF) {
            m.Saute(m.U16());
        } else if (op == 0xA1) {
            m.U16();
            m.Saute(m.U16());
        } else if (op == 0xD0 || op == 0xFE) {
            m.Saute(m.U32());
        } else if (op == 0x90 || op == 0x98) {
            SauteImageBits(m);
        } else if (op == 0x9A || op == 0x9B) {
            const int32_t debutCarte = m.pos;
            PixMap pm;
            if (!LitPixMap(m, &pm))
                break;
            const int32_t debutRects = m.pos;
            if (!m.Saute(kOctetsRectsMode))
                break;
            // Pixel maps of this kind need no change. They are only stepped over, and their bytes
            // go out with the next stretch copied from the input.
            if (pm.pixelType == 16 || pm.pixelSize < 24) {
                if (!TraitePixels(m, &pm, nullptr))
                    break;
            } else {
                Handle pixels = nullptr;
                const int32_t debutPixels = m.pos;
                if (pm.pixelSize == 24) {
                    if (!TraitePixels(m, &pm, &pixels))
                        break;
                } else {
                    // The decoder gets a copy of the record because it may alter what it is given;
                    // the header written back must describe the stored pixels, which are kept as
                    // they are.
                    PixMap lecture = pm;
                    if (!TraitePixels(m, &lecture, nullptr))
                        break;
                    pm.pixelType = 16;
                    pm.cmpSize = 8;
                }
                // The output keeps the input's order: everything up to and including the opcode,
                // the new header, the rectangles and mode, then the pixels.
                Ajoute(sortie, m.in.data() + copie, (size_t)(debutCarte - copie));
                int32_t n = 0;
                Ptr carte = ConvertNativeStructTo32b(&pm, kTeloStoredPixMap, !m.hote, &n);
                if (carte) {
                    Ajoute(sortie, (const uint8_t *)carte, (size_t)n);
                    DisposePtrMem(carte);
                }
                Ajoute(sortie, m.in.data() + debutRects, kOctetsRectsMode);
                if (pm.pixelSize == 32 && pixels)
                    Ajoute(sortie, (const uint8_t *)*pixels, (size_t)GetTailleHandle(pixels));
                else if (!pixels)
                    Ajoute(sortie, m.in.data() + debutPixels, (size_t)(m.pos - debutPixels));
                DisposeHandleMem(pixels);
                // Output and input can differ in parity, so each is evened out on its own. If the
                // input's pad byte were left for the next stretch, it would be copied too and push
                // the following opcode to an odd offset.
                if (sortie.size() & 1)
                    sortie.push_back(0);
                if (m.pos & 1)
                    m.Saute(1);
                copie = m.pos;
                recrit = true;
            }
        } else {
            Collapse("ConvertPictureFromOldFormat: Opcode $%04x inconnu", (unsigned)op);
        }
        if (m.hors)
            break;
    }
    if (m.hors) {
        Collapse("ConvertPictureFromOldFormat: picture ends inside opcode data at %d", (int)m.pos);
        return false;
    }
    if (!recrit)
        return false;
    // The position is now just past the end opcode, so that opcode is included and anything after
    // it is dropped.
    Ajoute(sortie, m.in.data() + copie, (size_t)(m.pos - copie));
    RetailleHandle(picture, (Size)sortie.size());
    // The new size is read back to detect a failed resize. The handle is dereferenced again
    // afterwards because resizing may have moved its block.
    if (GetTailleHandle(picture) != (Size)sortie.size())
        return false;
    memcpy(*picture, sortie.data(), sortie.size());
    return true;
}

// ---------------------------------------------------------------------------
// Rendering a picture

GrafPtr CvtPictToOffscreen(Handle picture, const Rect *bornes, const Rect *destination)
{
    if (!picture || !bornes || !destination)
        return nullptr;
    // The 16-bit cast turns a width such as 40000 into a negative number, which the next test
    // refuses along with empty bounds.
    const int16_t largeur = (int16_t)(bornes->right - bornes->left);
    const int16_t hauteur = (int16_t)(bornes->bottom - bornes->top);
    if (largeur <= 0 || hauteur <= 0)
        return nullptr;
    GrafPtr avant = qd.thePort;
    GrafPtr off = TeloCreatePortOffscreenScaled(largeur, hauteur, 32, 1);
    if (!off)
        return nullptr;
    _SetPort(off);
    Rect dest = *destination;
    // Shifts the destination so that the bounds' corner falls at 0, 0: bounds starting at 100 and
    // a destination at 120 draw from 20.
    _OffsetRect(&dest, (int16_t)-bornes->left, (int16_t)-bornes->top);
    ForeColor(kTeloBlackColor);
    BackColor(kTeloWhiteColor);
    EraseRect(&off->portRect);
    DrawUTFPicture(picture, &dest);
    _SetPort(avant);
    // The caller owns the returned port and closes it, as EcritPicturePng does.
    return off;
}

Boolean EcritPicturePng(Handle picture, const Rect *rect, FILE *fichier, const char *commentaire, const char *titre,
                        const char *auteur, const char *description)
{
    if (!fichier)
        return false;
    GrafPtr off = CvtPictToOffscreen(picture, rect, rect);
    if (!off)
        return false;
    Handle png = CvtOffscreenToPngHandle(off, false, true, commentaire, titre, auteur, description);
    // The port is closed before the PNG is tested, so it is released whether or not the encoding
    // worked.
    TeloClosePortOffscreen(off);
    if (!png)
        return false;
    const size_t n = (size_t)GetTailleHandle(png);
    // A short write returns false but may leave part of the data in the file, which stays open for
    // the caller.
    const Boolean ok = fwrite(*png, 1, n, fichier) == n;
    DisposeHandleMem(png);
    return ok;
}
