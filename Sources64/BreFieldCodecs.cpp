// Field codecs of the native format and the other binary formats, written
// only in terms of ReadCar and WriteCar so that files, memory blocks and
// growing handles share them. Main thread only.
#include "BreFieldCodecs.h"

#include "BreFiles.h"

#include <stdio.h>
#include <string.h>

// Turns integers, floats, strings, rectangles and packed flags into bytes and back, one byte at a
// time through the current source or target. Multi-byte numbers go high byte first, except in the
// Intel pair. Larger codecs are built from the small ones, so the order of calls is the stored
// layout and must match between reading and writing. The reading version is shared state that
// decides how strings are filtered and converted, so it has to be set before any string is read.
uint16_t VersionLecture = kVersionFormatCourante;
uint16_t VersionEcriture = kVersionFormatCourante;

// Strings of documents older than this were Mac Roman and could hold the
// control bytes 1 to 8, which are dropped on reading.
static const uint16_t kVersionTexteUTF8 = 0x0920;

// Earlier releases whose format a document can be saved in.
static const int16_t kNombreVersionsFormat = 9;

// A single slot: a second save replaces the first, so save and restore pairs cannot be nested.
static int32_t sPositionSauvee;

uint16_t SetVersionLecture(uint16_t version)
{
    // The former version is returned so that a caller can put it back after a temporary change.
    const uint16_t precedente = VersionLecture;
    VersionLecture = version == 0 ? (uint16_t)kVersionFormatCourante : version;
    return precedente;
}

uint16_t SetVersionEcriture(uint16_t version)
{
    const uint16_t precedente = VersionEcriture;
    VersionEcriture = version == 0 ? (uint16_t)kVersionFormatCourante : version;
    return precedente;
}

int16_t NombreVersionsFormat(void) { return kNombreVersionsFormat; }

// Short version text of the application, until the version resource is read.
static const char kVersionTexteProvisoire[] = "1.0.0";

uint16_t VersionApplicationCodee(void)
{
    const char *texte = kVersionTexteProvisoire;
    if (strchr(texte, (char)167) != nullptr)
        return 0;
    short a = 0, b = 0, c = 0;
    if (sscanf(texte, "%hd.%hd.%hd", &a, &b, &c) != 3)
        return 0;
    // One byte for the first number and four bits for each of the others: 2.3.4 gives 0x0234. The
    // second and third must stay below 16 to keep the fields apart.
    return (uint16_t)(a * 256 + b * 16 + c);
}

void SignaleUnitsPreserve(Boolean flag) { (void)flag; }

// ---------------------------------------------------------------------------
// Integers and floats

int32_t ReadShort(void)
{
    const int32_t b0 = ReadCar();
    const int32_t b1 = ReadCar();
    // The result is not sign-extended: bytes FF FE give 65534, and a caller expecting -2 must cast
    // to int16_t, as ReadRect does. Separate statements above fix the order in which the bytes are
    // read.
    return b0 * 256 + b1;
}

Boolean WriteShort(int32_t value)
{
    WriteCar((value >> 8) & 0xFF);
    WriteCar(value & 0xFF);
    return true;
}

uint32_t ReadULong(void)
{
    const int32_t b0 = ReadCar(), b1 = ReadCar(), b2 = ReadCar(), b3 = ReadCar();
    // Computed in unsigned arithmetic so that -1 bytes past the end wrap
    // to the documented FE FF FE FF pattern.
    const uint32_t haut = (uint32_t)(b0 * 256 + b1) * 65536u;
    // The mask stops a negative low half from borrowing from the high one: 00 01 followed by the
    // end of the data gives 0x0001FEFF, where an unmasked sum would give 0x0000FEFF.
    const uint32_t bas = (uint32_t)(b2 * 256 + b3) & 0xFFFFu;
    return haut + bas;
}

int32_t ReadLong(void) { return (int32_t)ReadULong(); }

Boolean WriteLong(int32_t value)
{
    const uint32_t v = (uint32_t)value;
    WriteCar((int)(v >> 24));
    WriteCar((int)(v >> 16) & 0xFF);
    WriteCar((int)(v >> 8) & 0xFF);
    WriteCar((int)v & 0xFF);
    return true;
}

float ReadFloat(void)
{
    const uint32_t bits = ReadULong();
    float f;
    // Copying the bits keeps the exact pattern, where a cast would convert the number; 1.0 is
    // stored as 3F 80 00 00.
    memcpy(&f, &bits, sizeof f);
    return f;
}

Boolean WriteFloat(float value)
{
    int32_t bits;
    memcpy(&bits, &value, sizeof bits);
    return WriteLong(bits);
}

int32_t ReadShortIntel(void)
{
    const int32_t bas = ReadCar();
    const int32_t haut = ReadCar();
    return haut * 256 + bas;
}

Boolean WriteShortIntel(int32_t value)
{
    WriteCar(value & 0xFF);
    WriteCar((value >> 8) & 0xFF);
    return true;
}

Boolean ReadBool(void) { return ReadCar() != 0; }

// ---------------------------------------------------------------------------
// Blocks

void ReadBlock(void *buffer, int32_t n)
{
    uint8_t *p = (uint8_t *)buffer;
    // The buffer is filled to n bytes whatever happens: past the end, -1 is stored as 255.
    for (int32_t i = 0; i < n; i++)
        p[i] = (uint8_t)ReadCar();
}

void SkipBytes(int32_t n)
{
    // The end of the data stops the loop, so an oversized count costs no further reads.
    for (int32_t i = 0; i < n && ReadCar() >= 0; i++) {
    }
}

void WriteZeros(int32_t n)
{
    for (int32_t i = 0; i < n; i++)
        WriteCar(0);
}

void WriteZerosCourt(int16_t n) { WriteZeros(n); }

Boolean WriteBlock(const void *buffer, int32_t n)
{
    // Returning before the buffer is touched lets WriteString and WriteCString pass null with a
    // length of 0.
    if (n <= 0)
        return true;
    ReserveHandleFileWrite(n);
    const uint8_t *p = (const uint8_t *)buffer;
    for (int32_t i = 0; i < n; i++)
        if (!WriteCar(p[i]))
            return false;
    return true;
}

void SwapShort(int16_t *a, int16_t *b)
{
    const int16_t t = *a;
    *a = *b;
    *b = t;
}

void SwapLong(int32_t *a, int32_t *b)
{
    const int32_t t = *a;
    *a = *b;
    *b = t;
}

// ---------------------------------------------------------------------------
// Strings

Boolean ReadString(char *buffer, int32_t size)
{
    int32_t longueur = ReadCar();
    // 255 is a marker, not a length: two bytes follow with the real one, so 300 is stored as FF 01
    // 2C. Lengths up to 254 take one byte.
    if (longueur == 255) {
        const int32_t haut = ReadCar();
        longueur = haut * 256 + ReadCar();
    }
    if (longueur < 0 || longueur > INT16_MAX) {
        if (buffer && size > 0)
            buffer[0] = 0;
        return false;
    }
    // With size 64 and length 100, 63 bytes go to the buffer and the last loop consumes the other
    // 37, so the next field starts in the right place. A size of 0 or less skips the whole string
    // without touching the buffer.
    const int32_t garde = size <= 0 ? 0 : (longueur >= size ? size - 1 : longueur);
    const Boolean filtre = VersionLecture < kVersionTexteUTF8;
    int32_t n = 0;
    for (int32_t i = 0; i < garde; i++) {
        const int c = ReadCar();
        if (c < 0) {
            buffer[n] = 0;
            return false;
        }
        if (!filtre || c < 1 || c > 8)
            buffer[n++] = (char)c;
    }
    if (size > 0)
        buffer[n] = 0;
    for (int32_t i = garde; i < longueur; i++)
        if (ReadCar() < 0)
            return false;
    return true;
}

Boolean WriteString(const char *text)
{
    size_t n = text ? strlen(text) : 0;
    // The length field holds 16 bits; a longer text is cut.
    if (n > 65535)
        n = 65535;
    if (n < 255) {
        WriteCar((int)n);
    } else {
        WriteCar(255);
        WriteShort((int32_t)n);
    }
    WriteBlock(text, (int32_t)n);
    return true;
}

// Mac Roman bytes 128 to 255 as Unicode, for strings of old documents.
static const uint16_t kMacRomanUnicode[128] = {
    0x00C4, 0x00C5, 0x00C7, 0x00C9, 0x00D1, 0x00D6, 0x00DC, 0x00E1,
    0x00E0, 0x00E2, 0x00E4, 0x00E3, 0x00E5, 0x00E7, 0x00E9, 0x00E8,
    0x00EA, 0x00EB, 0x00ED, 0x00EC, 0x00EE, 0x00EF, 0x00F1, 0x00F3,
    0x00F2, 0x00F4, 0x00F6, 0x00F5, 0x00FA, 0x00F9, 0x00FB, 0x00FC,
    0x2020, 0x00B0, 0x00A2, 0x00A3, 0x00A7, 0x2022, 0x00B6, 0x00DF,
    0x00AE, 0x00A9, 0x2122, 0x00B4, 0x00A8, 0x2260, 0x00C6, 0x00D8,
    0x221E, 0x00B1, 0x2264, 0x2265, 0x00A5, 0x00B5, 0x2202, 0x2211,
    0x220F, 0x03C0, 0x222B, 0x00AA, 0x00BA, 0x03A9, 0x00E6, 0x00F8,
    0x00BF, 0x00A1, 0x00AC, 0x221A, 0x0192, 0x2248, 0x2206, 0x00AB,
    0x00BB, 0x2026, 0x00A0, 0x00C0, 0x00C3, 0x00D5, 0x0152, 0x0153,
    0x2013, 0x2014, 0x201C, 0x201D, 0x2018, 0x2019, 0x00F7, 0x25CA,
    0x00FF, 0x0178, 0x2044, 0x20AC, 0x2039, 0x203A, 0xFB01, 0xFB02,
    0x2021, 0x00B7, 0x201A, 0x201E, 0x2030, 0x00C2, 0x00CA, 0x00C1,
    0x00CB, 0x00C8, 0x00CD, 0x00CE, 0x00CF, 0x00CC, 0x00D3, 0x00D4,
    0xF8FF, 0x00D2, 0x00DA, 0x00DB, 0x00D9, 0x0131, 0x02C6, 0x02DC,
    0x00AF, 0x02D8, 0x02D9, 0x02DA, 0x00B8, 0x02DD, 0x02DB, 0x02C7,
};

// Converts in place, never cutting a character: what does not fit in
// size - 1 bytes is dropped whole.
static void MacRomanVersUTF8Provisoire(char *texte, int32_t size)
{
    if (texte == nullptr || size <= 0)
        return;
    // Converting needs a copy because one byte can become three, and writing in place would
    // overwrite text not yet read.
    char source[65536];
    snprintf(source, sizeof source, "%s", texte);
    int32_t n = 0;
    for (const unsigned char *p = (const unsigned char *)source; *p; p++) {
        // Byte 0x8E, for example, is entry 14, U+00E9, and becomes C3 A9.
        const uint32_t u = *p < 128 ? *p : kMacRomanUnicode[*p - 128];
        char octets[3];
        int32_t l;
        if (u < 0x80) {
            octets[0] = (char)u;
            l = 1;
        } else if (u < 0x800) {
            octets[0] = (char)(0xC0 | (u >> 6));
            octets[1] = (char)(0x80 | (u & 0x3F));
            l = 2;
        } else {
            octets[0] = (char)(0xE0 | (u >> 12));
            octets[1] = (char)(0x80 | ((u >> 6) & 0x3F));
            octets[2] = (char)(0x80 | (u & 0x3F));
            l = 3;
        }
        if (n + l > size - 1)
            break;
        memcpy(texte + n, octets, (size_t)l);
        n += l;
    }
    texte[n] = 0;
}

Boolean ReadStringTexte(char *buffer, int32_t size)
{
    if (!ReadString(buffer, size))
        return false;
    // The text grows here, so the buffer must allow for it: ten accented letters of two bytes each
    // need 21 bytes with the terminator.
    if (VersionLecture < kVersionTexteUTF8)
        MacRomanVersUTF8Provisoire(buffer, size);
    return true;
}

void ReadCString(char *buffer, int32_t size)
{
    int32_t n = 0;
    for (;;) {
        const int c = ReadCar();
        if (c <= 0)
            break;
        // Characters that do not fit are still consumed up to the zero byte, which leaves the
        // source at the next field.
        if (n < size - 1)
            buffer[n++] = (char)c;
    }
    if (size > 0)
        buffer[n] = 0;
}

Boolean WriteCString(const char *text)
{
    const int32_t n = text ? (int32_t)strlen(text) : 0;
    const Boolean ok = WriteBlock(text, n);
    // WriteCar stands first so that the terminator is attempted even after a failed block.
    return WriteCar(0) && ok;
}

// ---------------------------------------------------------------------------
// Rectangles and groups of four

void ReadRect(Rect *r)
{
    // The stored order is left, top, right, bottom, unlike the Rect in memory, so the fields are
    // read one by one.
    r->left = (int16_t)ReadShort();
    r->top = (int16_t)ReadShort();
    r->right = (int16_t)ReadShort();
    r->bottom = (int16_t)ReadShort();
}

void WriteRect(const Rect *r)
{
    WriteShort(r->left);
    WriteShort(r->top);
    WriteShort(r->right);
    WriteShort(r->bottom);
}

// A LongRect is left, right, top, bottom in memory, each 32 bits; it is
// stored left, top, right, bottom.
void ReadLongRect(LongRect *r)
{
    int32_t *v = (int32_t *)r;
    v[0] = ReadLong();
    v[2] = ReadLong();
    v[1] = ReadLong();
    v[3] = ReadLong();
}

void WriteLongRect(const LongRect *r)
{
    const int32_t *v = (const int32_t *)r;
    WriteLong(v[0]);
    WriteLong(v[2]);
    WriteLong(v[1]);
    WriteLong(v[3]);
}

void ReadQuatreLongs(int32_t values[4])
{
    for (int i = 0; i < 4; i++)
        values[i] = ReadLong();
}

void WriteQuatreLongs(const int32_t values[4])
{
    for (int i = 0; i < 4; i++)
        WriteLong(values[i]);
}

// ---------------------------------------------------------------------------
// Positions and flags

void SauvePositionFichier(void) { sPositionSauvee = GetPos(); }

void RestaurePositionFichier(void) { SetPos(sPositionSauvee); }

// Spreads one byte over three. Bits 0 and 1 keep their places in record[0], bit 3 becomes its bit
// 2, bit 2 becomes bit 1 of record[1], and the high half replaces record[2]. For 0xAD the low
// three bits of record[0] become 5, bit 1 of record[1] is set and record[2] is 0x0A. The other
// bits of the first two bytes are kept, so the record must be initialized beforehand.
void LitDrapeauxOctet(uint8_t record[3])
{
    const uint8_t b = (uint8_t)ReadCar();
    record[0] = (uint8_t)((record[0] & ~0x07) | (b & 0x03) | ((b >> 1) & 0x04));
    record[1] = (uint8_t)((record[1] & ~0x02) | ((b >> 1) & 0x02));
    record[2] = (uint8_t)(b >> 4);
}
