// A small dictionary of text keys and values (see BreMDTable.h). Keys and
// values each live in their own tagged pointer block so that a slot can be
// replaced without touching its neighbours.
#include "BreMDTable.h"

#include "BreAlertes.h"
#include "Memory.h"

#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <strings.h>

namespace {

// Looks text keys up by a linear scan of a resizable slot array and converts numbers, colours and
// a whole table to and from text. Every write, typed or parsed, ends in MDTableSetString, which
// keeps the central invariant: trous equals the number of slots below nb whose key is null. Reads
// go through ChercheCle or MDTableNext, which both step over those holes.
const OSType kTagTable = TELO_FOURCC('m', 'd', 't', 'b');
const OSType kTagSlots = TELO_FOURCC('m', 'd', 'e', 'l');
const OSType kTagCle = TELO_FOURCC('m', 'd', 'k', 'y');
const OSType kTagValeur = TELO_FOURCC('m', 'd', 'v', 'l');
const OSType kTagEncode = TELO_FOURCC('h', 'e', 'x', 'p');
const OSType kTagTexte = TELO_FOURCC('s', 't', 'r', 'h');
// Longer keys in a serialised text are read as the empty key.
const size_t kTailleMaxCle = 1023;

// Dereferences the handle on every call, because resizing it may move the block; don't keep the
// result across a RetailleHandle.
MDSlot *Slots(MDTable *table) { return (MDSlot *)*table->slots; }

Ptr Copie(const char *texte, OSType tag)
{
    size_t n = strlen(texte) + 1;
    Ptr p = NewPtrMem((Size)n, tag);
    if (p)
        memcpy(p, texte, n);
    return p;
}

int32_t ChercheCle(MDTable *table, const char *cle)
{
    if (!table || !table->slots || !cle)
        return -1;
    // Holes have a null key, so the key is tested before it is compared.
    for (int32_t i = 0; i < table->nb; i++) {
        const MDSlot &s = Slots(table)[i];
        if (s.cle && strcasecmp(s.cle, cle) == 0)
            return i;
    }
    return -1;
}

// Turns the slot into a hole by nulling both pointers. It leaves trous alone: the caller counts
// the hole, drops the slot or refills it.
void LibereSlot(MDSlot *s)
{
    if (s->valeur)
        DisposePtrMem(s->valeur);
    if (s->cle)
        DisposePtrMem(s->cle);
    s->valeur = nullptr;
    s->cle = nullptr;
}

// Stores fresh copies in a slot; false (slot left empty) when memory is short.
bool RemplitSlot(MDTable *table, int32_t i, const char *cle, const char *valeur)
{
    // Both copies are made before the slot is touched, so a failure leaves no half-filled entry.
    // The slot must already be empty, since its old pointers would be overwritten without being
    // freed.
    Ptr k = Copie(cle, kTagCle);
    Ptr v = k ? Copie(valeur, kTagValeur) : nullptr;
    if (!v) {
        if (k)
            DisposePtrMem(k);
        return false;
    }
    Slots(table)[i].cle = k;
    Slots(table)[i].valeur = v;
    return true;
}

int ChiffreHexa(unsigned char c)
{
    // Ranges are tested from the top down, as lower-case letters lie above upper-case ones and
    // those above digits: 'b' and 'B' both give 11, '7' gives 7.
    if (c > 0x60)
        return c - 'a' + 10;
    if (c >= 0x41)
        return c - 'A' + 10;
    return c - '0';
}

} // namespace

MDTable *MDTableNew(void)
{
    // Zeroed memory is already a valid empty table: no slots, no holes, null handle.
    return (MDTable *)NewPtrMemClear(sizeof(MDTable), kTagTable);
}

void MDTableDispose(MDTable *table)
{
    if (!table)
        return;
    if (table->slots) {
        for (int32_t i = 0; i < table->nb; i++)
            LibereSlot(&Slots(table)[i]);
        DisposeHandleMem(table->slots);
    }
    DisposePtrMem((Ptr)table);
}

// The text returned is the table's own block, valid only until that key is set again or removed,
// or the table is disposed of.
const char *MDTableGetString(MDTable *table, const char *cle)
{
    int32_t i = ChercheCle(table, cle);
    return i < 0 ? nullptr : Slots(table)[i].valeur;
}

int32_t MDTableGetLong(MDTable *table, const char *cle)
{
    const char *v = MDTableGetString(table, cle);
    // A missing key and a stored zero both answer 0.
    return v ? (int32_t)strtol(v, nullptr, 10) : 0;
}

Boolean MDTableGetColor(MDTable *table, const char *cle, RGBColor *couleur)
{
    // Black is set first, so a missing key still leaves the colour defined.
    couleur->red = couleur->green = couleur->blue = 0;
    const char *v = MDTableGetString(table, cle);
    if (!v)
        return false;
    unsigned int x = 0;
    sscanf(v, "%x", &x);
    // Each 8-bit part becomes the high byte of a 16-bit component: "FF8040" gives red 0xFF00,
    // green 0x8000 and blue 0x4000, the casts dropping the higher bits.
    couleur->red = (uint16_t)((x >> 16) * 256);
    couleur->green = (uint16_t)(x & 0xFF00);
    couleur->blue = (uint16_t)(x * 256);
    return true;
}

// A null value removes the key. An existing key is refilled in place; a new one takes a hole if
// trous says there is one, otherwise the array grows by one slot.
void MDTableSetString(MDTable *table, const char *cle, const char *valeur)
{
    if (!table || !cle)
        return;
    int32_t i = ChercheCle(table, cle);
    if (i >= 0) {
        LibereSlot(&Slots(table)[i]);
        if (valeur) {
            // The new key's spelling replaces the old one.
            if (!RemplitSlot(table, i, cle, valeur))
                table->trous++;
        } else if (i == table->nb - 1) {
            // Only a removed last slot shrinks the array. With three entries, removing the second
            // leaves nb 3 and trous 1; removing the third then gives nb 2, with the hole still
            // counted.
            table->nb = i;
            RetailleHandle(table->slots, (Size)table->nb * (Size)sizeof(MDSlot));
        } else {
            table->trous++;
        }
        return;
    }
    if (!valeur)
        return;
    if (table->trous == 0) {
        Size taille = (Size)(table->nb + 1) * (Size)sizeof(MDSlot);
        if (!table->slots) {
            table->slots = NewHandleMemClear(taille, kTagSlots);
            if (!table->slots)
                return;
        } else {
            RetailleHandle(table->slots, taille);
            // On a failed resize nb is unchanged, so the existing entries stay as they were.
            if (MemError() != 0 || GetTailleHandle(table->slots) < taille)
                return;
        }
        Slots(table)[table->nb].cle = nullptr;
        Slots(table)[table->nb].valeur = nullptr;
        table->nb++;
        if (!RemplitSlot(table, table->nb - 1, cle, valeur)) {
            // The new slot is taken back rather than left as a hole that trous would not count.
            table->nb--;
            RetailleHandle(table->slots, (Size)table->nb * (Size)sizeof(MDSlot));
        }
        return;
    }
    for (int32_t k = 0; table->slots && k < table->nb; k++) {
        if (!Slots(table)[k].cle) {
            // If the copies fail, the slot is still a hole and the count must stay.
            if (RemplitSlot(table, k, cle, valeur))
                table->trous--;
            return;
        }
    }
    Collapse("MDTable inconsistency: hole not found");
}

void MDTableSetLong(MDTable *table, const char *cle, int32_t valeur)
{
    char texte[16];
    snprintf(texte, sizeof texte, "%d", (int)valeur);
    MDTableSetString(table, cle, texte);
}

void MDTableSetColor(MDTable *table, const char *cle, const RGBColor *couleur)
{
    char texte[8];
    // Only the high byte of each component is kept, so 0xFFFF reads back as 0xFF00. Six digits and
    // the NUL fit the buffer.
    snprintf(texte, sizeof texte, "%02X%02X%02X", couleur->red >> 8, couleur->green >> 8, couleur->blue >> 8);
    MDTableSetString(table, cle, texte);
}

int32_t MDTableNext(MDTable *table, int32_t index, const char **cle, const char **valeur)
{
    if (!table || !table->slots || table->nb <= 0)
        return -1;
    // Passing the returned index back in continues the walk; anything below -1 starts it from slot
    // 0.
    for (int32_t i = index < -1 ? 0 : index + 1; i < table->nb; i++) {
        const MDSlot &s = Slots(table)[i];
        if (s.cle) {
            if (cle)
                *cle = s.cle;
            if (valeur)
                *valeur = s.valeur;
            return i;
        }
    }
    return -1;
}

Ptr MDTableEncodeValeur(const char *texte)
{
    static const char kHexa[] = "0123456789ABCDEF";
    size_t n = strlen(texte);
    // Sized for the worst case, three characters per byte. Braces are escaped too, "a b{" becoming
    // "a+b%7B", so a '}' in the table's text can only end a value. The caller frees the block.
    Ptr p = NewPtrMem((Size)(3 * n + 1), kTagEncode);
    if (!p)
        return nullptr;
    char *d = p;
    for (size_t i = 0; i < n; i++) {
        unsigned char c = (unsigned char)texte[i];
        if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_') {
            *d++ = (char)c;
        } else if (c == ' ') {
            *d++ = '+';
        } else {
            *d++ = '%';
            *d++ = kHexa[c >> 4];
            *d++ = kHexa[c & 15];
        }
    }
    *d = 0;
    return p;
}

Ptr MDTableEnTexte(MDTable *table)
{
    // The single cleared byte makes an empty table come out as an empty string.
    Handle h = NewHandleMemClear(1, kTagTexte);
    if (!h)
        return nullptr;
    Size longueur = 0; // bytes before the final NUL
    for (int32_t i = -1; (i = MDTableNext(table, i, nullptr, nullptr)) >= 0;) {
        Ptr encode = MDTableEncodeValeur(Slots(table)[i].valeur);
        if (!encode)
            break;
        size_t lc = strlen(Slots(table)[i].cle), le = strlen(encode);
        // The 3 counts '{', '}' and the newline: key "ton" with value "a b" gives "ton{a+b}" and a
        // newline, 3 + 3 + 3 = 9 bytes, and the NUL is added at the resize.
        Size nouvelle = longueur + (Size)(lc + le + 3);
        RetailleHandle(h, nouvelle + 1);
        if (MemError() != 0 || GetTailleHandle(h) < nouvelle + 1) {
            DisposePtrMem(encode);
            // Running short of memory ends the text after the last complete entry.
            break;
        }
        // Taken after the resize, which may have moved the block.
        char *d = *h + longueur;
        memcpy(d, Slots(table)[i].cle, lc);
        d[lc] = '{';
        memcpy(d + lc + 1, encode, le);
        d[lc + 1 + le] = '}';
        d[lc + 2 + le] = '\n';
        d[lc + 3 + le] = 0;
        longueur = nouvelle;
        DisposePtrMem(encode);
    }
    Ptr p = NewPtrMem(longueur + 1, kTagTexte);
    if (p)
        memcpy(p, *h, (size_t)longueur + 1);
    DisposeHandleMem(h);
    return p;
}

// Merges entries into the table without emptying it first; a key met twice keeps its last value.
void MDTableDepuisTexte(const char *texte, MDTable *table)
{
    if (!texte || !table)
        return;
    const char *pos = texte;
    while (*pos) {
        const char *accolade = strchr(pos, '{');
        if (!accolade)
            return;
        const char *debut = pos, *fin = accolade;
        // Trimming also removes the newline left over from the previous entry.
        while (debut < fin && (unsigned char)*debut <= 32)
            debut++;
        while (fin > debut && (unsigned char)fin[-1] <= 32)
            fin--;
        char cle[kTailleMaxCle + 1];
        size_t lc = (size_t)(fin - debut);
        if (lc > kTailleMaxCle)
            lc = 0;
        memcpy(cle, debut, lc);
        cle[lc] = 0;

        const char *v = accolade + 1;
        const char *finValeur = strchr(v, '}');
        if (!finValeur)
            finValeur = v + strlen(v);
        // The decoded value is never longer than the encoded one; escapes
        // are read only inside the value so a short one stops at its end.
        Ptr decode = NewPtrMem((Size)(finValeur - v) + 1, kTagValeur);
        if (!decode)
            return;
        char *d = decode;
        for (const char *s = v; s < finValeur;) {
            if (*s == '+') {
                *d++ = ' ';
                s++;
            } else if (*s == '%') {
                // An escape needs three characters before the end of the value; in "ab%7}" only
                // two remain, so the value becomes "ab".
                if (finValeur - s < 3)
                    break;
                *d++ = (char)(ChiffreHexa((unsigned char)s[1]) * 16 + ChiffreHexa((unsigned char)s[2]));
                s += 3;
            } else {
                *d++ = *s++;
            }
        }
        *d = 0;
        // The table stores its own copies, so the decoded block is released right after.
        MDTableSetString(table, cle, decode);
        DisposePtrMem(decode);
        // Without a closing brace the value ran to the NUL; staying on it ends the loop.
        pos = *finValeur ? finValeur + 1 : finValeur;
    }
}
