// Field codecs of the native format and the other binary formats, written
// only in terms of ReadCar and WriteCar so that files, memory blocks and
// growing handles share them. Main thread only.
#include "BreFieldCodecs.h"

#include "BreFiles.h"
#include "BreTextData.h"
#include "ExtendedTEStyles.h"
#include "FontEquivalence.h"
#include "Memory.h"
#include "RapportPolices.h"
#include "SRESOLUT.h"
#include "SingleByteText.h"

#include <stdio.h>
#include <string.h>

uint16_t VersionLecture = kVersionFormatCourante;
uint16_t VersionEcriture = kVersionFormatCourante;

// Strings of documents older than this were Mac Roman and could hold the
// control bytes 1 to 8, which are dropped on reading.
static const uint16_t kVersionTexteUTF8 = 0x0920;
// Styled texts are written in their older markup below this version.
static const uint16_t kVersionStylesCourants = 39265;
static const int16_t kResolutionStyles = 72;

// Earlier releases whose format a document can be saved in.
static const int16_t kNombreVersionsFormat = 9;

static int32_t sPositionSauvee;

uint16_t SetVersionLecture(uint16_t version)
{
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
    return (uint16_t)(a * 256 + b * 16 + c);
}

void SignaleUnitsPreserve(Boolean flag) { (void)flag; }

// ---------------------------------------------------------------------------
// Integers and floats

int32_t ReadShort(void)
{
    const int32_t b0 = ReadCar();
    const int32_t b1 = ReadCar();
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
    for (int32_t i = 0; i < n; i++)
        p[i] = (uint8_t)ReadCar();
}

void SkipBytes(int32_t n)
{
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
    if (n <= 0)
        return true;
    ReserveHandleFileWrite(n);
    return WriteCars(buffer, n);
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
    if (longueur == 255) {
        const int32_t haut = ReadCar();
        longueur = haut * 256 + ReadCar();
    }
    if (longueur < 0 || longueur > INT16_MAX) {
        if (buffer && size > 0)
            buffer[0] = 0;
        return false;
    }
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
    if (IsTexteStyle(text) && VersionEcriture < kVersionStylesCourants) {
        Handle ancien = ReduitStylesTextData(text, kStyleEspacement, false);
        if (ancien) {
            // The long form always, even for a short text: older readers
            // expect it for styled texts. The length field holds 16 bits.
            Size n = GetTailleHandle(ancien);
            if (n > 65535)
                n = 65535;
            WriteCar(255);
            WriteShort((int32_t)n);
            WriteBlock(*ancien, (int32_t)n);
            DisposeHandleMem(ancien);
            return true;
        }
    }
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

void MacRomanVersUTF8(char *texte, int32_t size)
{
    int32_t longueur = 0;
    char *utf = MacRomanTextToUTF(texte, 0, (int32_t)strlen(texte), &longueur);
    if (utf == nullptr)
        return;
    int32_t n = longueur < size - 1 ? longueur : size - 1;
    while (n > 0 && n < longueur && ((uint8_t)utf[n] & 0xC0) == 0x80)
        n--;
    memcpy(texte, utf, (size_t)n);
    texte[n] = 0;
    DisposeEncodedStr(utf);
}

void ConversionFontCallback(const char *ancien, const char *nouveau, int16_t, Boolean substitue)
{
    if (substitue) {
        char texte[2 * kTeloFontEQNameBytes + 4];
        snprintf(texte, sizeof texte, "%s=>%s", ancien ? ancien : "", nouveau ? nouveau : "");
        NoteFontSubstituee(texte, kPoliceSubstituee);
    } else {
        NoteFontSubstituee(ancien ? ancien : "", kPoliceManquante);
    }
}

// Rebuilds the style header of a styled text with the fonts of this system
// (stored sizes are those of resolution 72), cut to the buffer.
static void ActualiseTexteStyle(char *buffer, int32_t size)
{
    const int16_t resolution = GetResolution();
    SetResolution(kResolutionStyles);
    ExtendedSetFontConversionCallback(ConversionFontCallback);
    ExtendedStylHandle sh = CvtTextDataToStyleHandle(buffer);
    ExtendedSetFontConversionCallback(nullptr);
    if (sh) {
        Handle entete = CvtStyleHandleToTextData(sh, nullptr);
        ExtendedDisposeStylHandle(sh);
        if (entete) {
            const char *brut = buffer + 1;
            while (*brut && *brut != 0x02)
                brut++;
            if (*brut)
                brut++;
            const Size tailleEntete = GetTailleHandle(entete);
            const size_t longueurBrut = strlen(brut);
            // The plain text moves to its place behind the new header.
            if (tailleEntete < size) {
                const size_t place = (size_t)(size - tailleEntete - 1);
                const size_t n = longueurBrut < place ? longueurBrut : place;
                memmove(buffer + tailleEntete, brut, n);
                memcpy(buffer, *entete, (size_t)tailleEntete);
                buffer[tailleEntete + (Size)n] = 0;
            }
            DisposeHandleMem(entete);
        }
    }
    SetResolution(resolution);
}

Boolean ReadStringTexte(char *buffer, int32_t size)
{
    if (!ReadString(buffer, size))
        return false;
    if (VersionLecture < kVersionTexteUTF8 && size > 0)
        MacRomanVersUTF8(buffer, size);
    else if (size > 0 && IsTexteStyle(buffer))
        ActualiseTexteStyle(buffer, size);
    return true;
}

void ReadCString(char *buffer, int32_t size)
{
    int32_t n = 0;
    for (;;) {
        const int c = ReadCar();
        if (c <= 0)
            break;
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
    return WriteCar(0) && ok;
}

// ---------------------------------------------------------------------------
// Rectangles and groups of four

void ReadRect(Rect *r)
{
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
// Collections

Boolean WriteCollection(Collection c)
{
    if (c == nullptr) {
        WriteLong(0);
        return true;
    }
    const int32_t n = CountCollectionItems(c);
    WriteLong(n);
    for (int32_t i = 1; i <= n; i++) {
        CollectionTag tag;
        int32_t id, taille;
        uint32_t attributs;
        if (GetIndexedCollectionItemInfo(c, i, &tag, &id, &taille, &attributs) != noErr) {
            WriteZeros(16);
            continue;
        }
        WriteLong((int32_t)tag);
        WriteLong(id);
        WriteLong(taille);
        WriteLong((int32_t)attributs);
        if (taille <= 0)
            continue;
        Ptr donnees = NewPtrMem(taille, TELO_FOURCC('w', 'c', 'o', 'l'));
        if (donnees == nullptr)
            return false;
        int32_t lu = taille;
        const Boolean ok = GetIndexedCollectionItem(c, i, &lu, donnees) == noErr && lu == taille;
        if (ok)
            WriteBlock(donnees, taille);
        DisposePtrMem(donnees);
        if (!ok)
            return false;
    }
    return true;
}

// Four bytes as a big-endian number; false when the data had ended.
static Boolean LitLongPresent(int32_t *valeur)
{
    uint32_t v = 0;
    for (int i = 0; i < 4; i++) {
        const int c = ReadCar();
        if (c < 0)
            return false;
        v = v << 8 | (uint32_t)c;
    }
    *valeur = (int32_t)v;
    return true;
}

// Bytes left in the current target when it knows them, else INT32_MAX.
static int32_t OctetsRestantsFichier(void)
{
    const int32_t taille = SonavelFileSize();
    if (taille < 0 || (!IsMemFile() && GetModeLZW()))
        return INT32_MAX;
    const int32_t reste = taille - GetPos();
    return reste < 0 ? 0 : reste;
}

// One item's data, read into a block that starts at 64 KB at most and
// doubles as the bytes arrive, so that a size taken from the file costs
// memory only for data actually present (the bytes left are unknown under
// LZW coding). Null when the data end first or memory runs out.
static Ptr LitDonneesItem(int32_t taille)
{
    const OSType tag = TELO_FOURCC('r', 'c', 'o', 'l');
    int32_t capacite = taille < 65536 ? taille : 65536;
    Ptr donnees = NewPtrMem(capacite, tag);
    for (int32_t k = 0; donnees != nullptr && k < taille; k++) {
        if (k == capacite) {
            capacite = capacite > taille / 2 ? taille : capacite * 2;
            Ptr plus = ReallocPtrMem(donnees, capacite, tag);
            if (plus == nullptr)
                break;
            donnees = plus;
        }
        const int octet = ReadCar();
        if (octet < 0)
            break;
        donnees[k] = (char)octet;
        if (k + 1 == taille)
            return donnees;
    }
    if (donnees != nullptr)
        DisposePtrMem(donnees);
    return nullptr;
}

Boolean LitCollection(Collection *sortie)
{
    *sortie = nullptr;
    int32_t n;
    if (!LitLongPresent(&n) || n < 0)
        return false;
    if (n == 0)
        return true;
    Collection c = NewCollection();
    if (c == nullptr)
        return false;
    for (int32_t i = 0; i < n; i++) {
        int32_t tag, id, taille, attributs;
        if (!LitLongPresent(&tag) || !LitLongPresent(&id) || !LitLongPresent(&taille) ||
            !LitLongPresent(&attributs) || taille > OctetsRestantsFichier()) {
            DisposeCollection(c);
            return false;
        }
        if (taille <= 0) {
            AddCollectionItem(c, (CollectionTag)tag, id, 0, nullptr);
            continue;
        }
        Ptr donnees = LitDonneesItem(taille);
        if (donnees == nullptr) {
            DisposeCollection(c);
            return false;
        }
        AddCollectionItem(c, (CollectionTag)tag, id, taille, donnees);
        DisposePtrMem(donnees);
    }
    *sortie = c;
    return true;
}

Collection ReadCollection(void)
{
    Collection c;
    LitCollection(&c);
    return c;
}

// ---------------------------------------------------------------------------
// Positions and flags

void SauvePositionFichier(void) { sPositionSauvee = GetPos(); }

void RestaurePositionFichier(void) { SetPos(sPositionSauvee); }

void LitDrapeauxOctet(uint8_t record[3])
{
    const uint8_t b = (uint8_t)ReadCar();
    record[0] = (uint8_t)((record[0] & ~0x07) | (b & 0x03) | ((b >> 1) & 0x04));
    record[1] = (uint8_t)((record[1] & ~0x02) | ((b >> 1) & 0x02));
    record[2] = (uint8_t)(b >> 4);
}
