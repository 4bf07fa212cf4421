// Styled score texts: the header reader and writer, plain-text access, the
// loading of a block into a styled-text record and back, and the range
// operations editors and importers use without a record.
#include "BreTextData.h"

#include "ColorManager.h"
#include "CompatAccessors.h"
#include "DrawText.h"
#include "EncodedStrings.h"
#include "ExtendedTEEdit.h"
#include "ExtendedTELayout.h"
#include "ExtendedTESelect.h"
#include "ExtendedTEStyles.h"
#include "FontEquivalence.h"
#include "Memory.h"
#include "QuickDraw.h"
#include "Resources.h"
#include "SPOLMUSI.h"
#include "SRESOLUT.h"
#include "TextState.h"
#include "UTFText.h"

#include <algorithm>
#include <math.h>
#include <stddef.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

namespace {

const OSType kTagStyl = TELO_FOURCC('s', 't', 'y', 'l');
const OSType kTagTexte = TELO_FOURCC('a', 'a', 'f', '1');
const OSType kTagCopie = TELO_FOURCC('z', 's', 't', '1');
const OSType kTagBloc = TELO_FOURCC('T', '2', '9', '1');
const OSType kTagEdition = TELO_FOURCC('e', 's', 'c', 's');
const OSType kTagSegments = TELO_FOURCC('i', 'r', 'u', 'n');

enum {
    kLongueurChampMax = 253,
    kStyleMarque = 0x80,
    kTailleDefaut = 12,
    kResolutionStockage = 72,
    kCoteTemporaire = 32000
};

// The stored sizes are those of resolution 72: every conversion runs there.
struct Resolution72 {
    int16_t ancienne;
    // The destructor restores the former resolution on every return path. Nesting works too: an
    // inner object saves 72 and puts 72 back, so functions that hold one may call each other.
    Resolution72() : ancienne(GetResolution()) { SetResolution(kResolutionStockage); }
    ~Resolution72() { SetResolution(ancienne); }
};

// The field at p: up to 0x03 (skipped) or the end of the data (not
// skipped), at most 253 characters; the rest of a longer field is read as
// the next field.
void LitChamp(const char *&p, char *champ)
{
    // The cursor never passes the terminating NUL, so reading on in a truncated header yields
    // empty fields, which the number readers turn into 0. The 253 limit leaves room for the NUL in
    // the callers' 254-byte buffers.
    int n = 0;
    while (*p && *p != kFinChampStyle && n < kLongueurChampMax)
        champ[n++] = *p++;
    champ[n] = 0;
    if (*p == kFinChampStyle)
        p++;
}

long LitEntier(const char *&p)
{
    char champ[kLongueurChampMax + 1];
    LitChamp(p, champ);
    return strtol(champ, nullptr, 10);
}

float LitReel(const char *&p)
{
    char champ[kLongueurChampMax + 1];
    LitChamp(p, champ);
    return strtof(champ, nullptr);
}

// A length of 0 succeeds without touching the handle, so callers may pass a null pointer for an
// empty text.
Boolean Ajoute(Handle h, const void *octets, size_t n) { return n == 0 || TeloAppendPtrToHandle(octets, h, (Size)n); }

Boolean AjouteReel(Handle h, double v)
{
    char champ[64];
    // Sizes and metrics are stored with three decimals, so 12 is written as "12.000" and then the
    // field end. A number too long for the buffer counts as a failure and never leaves a cut field
    // in the header.
    const int n = snprintf(champ, sizeof champ - 1, "%.3f", v);
    if (n < 0 || n >= (int)sizeof champ - 1)
        return false;
    champ[n] = kFinChampStyle;
    return Ajoute(h, champ, (size_t)n + 1);
}

Boolean AjouteEntier(Handle h, long v)
{
    char champ[32];
    const int n = snprintf(champ, sizeof champ - 1, "%ld", v);
    champ[n] = kFinChampStyle;
    return Ajoute(h, champ, (size_t)n + 1);
}

// The array holds one more run than nRuns: the entry after the last is the end marker, whose start
// lies one past the text length. Every function that changes the runs has to keep it up to date.
Size TailleRuns(int32_t nRuns) { return (Size)(offsetof(ExtendedStylRec, runs) + (size_t)(nRuns + 1) * sizeof(ExtendedStyleRun)); }

Boolean MemesCouleurs(const RGBColor &a, const RGBColor &b)
{
    return a.red == b.red && a.green == b.green && a.blue == b.blue;
}

// The index of an equal style of the table (font, size, face, colour and
// spacing), or of the style appended with a use count of 0; -1 without
// memory. The stored metrics are kept, never measured again.
int16_t AjouteStyleTable(ExtendedStylHandle sh, const ExtendedSTElement &e)
{
    ExtendedSTElement *tab = ExtendedStyleEntries(sh);
    for (int16_t i = 0; tab && i < (*sh)->nStyles; i++)
        if (tab[i].font == e.font && tab[i].size == e.size && tab[i].face == e.face &&
            MemesCouleurs(tab[i].color, e.color) && tab[i].lineSpacing == e.lineSpacing)
            return i;
    // Resizing reports nothing here, so success is judged by reading the size back. The count goes
    // up only after that, and a failure leaves the table as it was.
    const Size besoin = (Size)(((size_t)(*sh)->nStyles + 1) * sizeof(ExtendedSTElement));
    if (!(*sh)->styleTab) {
        Handle t = NewHandleMemClear(besoin, kTagStyl);
        if (!t)
            return -1;
        (*sh)->styleTab = t;
    } else if (GetTailleHandle((*sh)->styleTab) < besoin) {
        RetailleHandle((*sh)->styleTab, besoin);
        if (GetTailleHandle((*sh)->styleTab) < besoin)
            return -1;
    }
    const int16_t index = (*sh)->nStyles++;
    // The entries are fetched again because the resize may have moved the table, which makes `tab`
    // stale. The count is 0 since no run uses the style yet; raising it is left to the code that
    // adds the run.
    ExtendedStyleEntries(sh)[index] = e;
    ExtendedStyleEntries(sh)[index].useCount = 0;
    return index;
}

Boolean ReserveRuns(ExtendedStylHandle sh, int32_t nRuns)
{
    // The handle only grows. The size asked for includes the end marker, so nRuns entries plus
    // that one may be written once this returns true.
    if (GetTailleHandle((Handle)sh) >= TailleRuns(nRuns))
        return true;
    RetailleHandle((Handle)sh, TailleRuns(nRuns));
    return GetTailleHandle((Handle)sh) >= TailleRuns(nRuns);
}

void RecompteUsages(ExtendedStylHandle sh)
{
    ExtendedSTElement *tab = ExtendedStyleEntries(sh);
    if (!tab)
        return;
    // Counts are rebuilt from the runs instead of being adjusted, so they are right after any
    // merge. The end marker is not visited, and an index outside the table is ignored.
    for (int16_t i = 0; i < (*sh)->nStyles; i++)
        tab[i].useCount = 0;
    for (int32_t r = 0; r < (*sh)->nRuns; r++) {
        const int16_t s = (*sh)->runs[r].styleIndex;
        if (s >= 0 && s < (*sh)->nStyles)
            tab[s].useCount++;
    }
}

// Neighbouring runs of one style become one.
void FusionneRuns(ExtendedStylHandle sh)
{
    ExtendedStylRec *s = *sh;
    if (s->nRuns <= 1)
        return;
    // `garde` is the last run kept, and the end marker is copied down like a run. For styles 0, 0,
    // 1 and the marker, the second run is dropped, the third moves to place 1 and the marker to
    // place 2, so nRuns becomes 2.
    int32_t garde = 0;
    for (int32_t r = 1; r <= s->nRuns; r++)
        if (r == s->nRuns || s->runs[r].styleIndex != s->runs[garde].styleIndex)
            s->runs[++garde] = s->runs[r];
    s->nRuns = garde;
    RecompteUsages(sh);
}

char *NouveauBloc(size_t taille, OSType tag) { return (char *)NewPtrMem((Size)taille, tag); }

// Header, then text, then NUL in a new pointer block.
char *AssembleBloc(const void *entete, size_t longueurEntete, const char *const *morceaux, const size_t *longueurs,
                   int nb, OSType tag)
{
    // The extra byte is the final NUL, so even a block with no header and no text is one valid
    // byte long. Pieces of length 0 are not read and may be null.
    size_t total = longueurEntete + 1;
    for (int i = 0; i < nb; i++)
        total += longueurs[i];
    char *bloc = NouveauBloc(total, tag);
    if (!bloc)
        return nullptr;
    size_t n = 0;
    if (longueurEntete)
        memcpy(bloc, entete, longueurEntete);
    n = longueurEntete;
    for (int i = 0; i < nb; i++) {
        if (longueurs[i])
            memcpy(bloc + n, morceaux[i], longueurs[i]);
        n += longueurs[i];
    }
    bloc[n] = 0;
    return bloc;
}

void VersTextStyle(const StyleTexte *s, ExtendedTextStyle *e)
{
    ExtendedSTElement entree = {};
    StyleTexteVersEntree(s, &entree);
    ExtendedTEStyleToTextStyle(&entree, e);
}

} // namespace

// ---------------------------------------------------------------------------
// Style forms

void StyleTexteVersEntree(const StyleTexte *style, ExtendedSTElement *entree)
{
    *entree = {};
    if (!style)
        return;
    // The pseudo font is replaced by the real one only when lirendaPrint is set; otherwise its
    // number passes unchanged. Line height and ascent stay 0 here, so a caller that needs metrics
    // has to measure them.
    entree->font = style->police == (int16_t)kPseudoPoliceMusique && lirendaPrint ? (int16_t)lirendaPrint
                                                                                 : style->police;
    entree->face = (uint8_t)style->face;
    entree->size = style->taille;
    entree->color = style->couleur;
    entree->lineSpacing = (int16_t)style->extra;
}

void EntreeVersStyleTexte(const ExtendedSTElement *entree, StyleTexte *style)
{
    style->police = entree->font;
    style->face = entree->face;
    // The size and the spacing lose their fraction in this form: 10.5 becomes 10. Line height and
    // ascent have no place in it and are dropped.
    style->taille = (int16_t)entree->size;
    style->couleur = entree->color;
    style->extra = (uint16_t)(int16_t)entree->lineSpacing;
}

// ---------------------------------------------------------------------------
// Plain text

Boolean IsTexteStyle(const char *bloc) { return bloc && (uint8_t)bloc[0] == kDebutStyleTexte; }

int32_t GetLongueurEnteteStyle(const char *bloc)
{
    if (!IsTexteStyle(bloc))
        return 0;
    // The length counts both the opening byte and the end mark, so an opening byte, two characters
    // and the end mark give 4. If the end mark is absent, the whole string counts as header and
    // the plain text is empty.
    const char *p = bloc + 1;
    while (*p && *p != kFinEnteteStyle)
        p++;
    return (int32_t)(p - bloc) + (*p ? 1 : 0);
}

const char *GetTexteBrut(const char *bloc) { return bloc ? bloc + GetLongueurEnteteStyle(bloc) : bloc; }

const char *GetTexteBrutEtLongueur(const char *bloc, int32_t longueurBloc, int32_t *longueur)
{
    const int32_t entete = GetLongueurEnteteStyle(bloc);
    // The text length is derived from the block length, not from a NUL: a block of 20 bytes with a
    // header of 8 gives 12. A block length shorter than the header gives 0 and not a negative
    // number.
    if (longueur)
        *longueur = longueurBloc > entete ? longueurBloc - entete : 0;
    return bloc ? bloc + entete : bloc;
}

int32_t GetLongueurTexteBrut(const char *bloc)
{
    const char *t = GetTexteBrut(bloc);
    return t ? (int32_t)strlen(t) : 0;
}

int32_t CompteCaracteresUTF(const char *texte, int32_t n)
{
    if (!texte || n < 1)
        return 0;
    int32_t pos = 0, nb = 0;
    while (pos < n) {
        const int32_t suivant = UTFNextChar(texte, pos, n);
        // The position moves by at least one byte whatever UTFNextChar returns, so malformed bytes
        // cannot stall the loop; each one passed this way counts as a character.
        pos = suivant > pos ? suivant : pos + 1;
        nb++;
    }
    return nb;
}

int32_t OffsetCaractereUTF(const char *texte, int32_t n)
{
    if (!texte || n < 1)
        return 0;
    int32_t pos = 0;
    for (int32_t i = 0; i < n; i++) {
        // n counts characters, and the end of the text is not tested, so n must not exceed the
        // number of characters in the text. The window of 10 bytes is only the limit given to
        // UTFNextChar.
        const int32_t suivant = UTFNextChar(texte, pos, pos + 10);
        pos = suivant > pos ? suivant : pos + 1;
    }
    return pos;
}

Handle CopieTexteBrutHandle(const char *bloc, int32_t longueurBloc)
{
    int32_t n = 0;
    const char *t = GetTexteBrutEtLongueur(bloc, longueurBloc, &n);
    // The handle is exactly as long as the text and has no NUL. Its size is the only record of the
    // length, so it must not be read as a C string.
    Handle h = NewHandleMem((Size)n, kTagTexte);
    if (h && n > 0)
        memcpy(*h, t, (size_t)n);
    return h;
}

// ---------------------------------------------------------------------------
// Header reader and writer

ExtendedStylHandle CvtTextDataToStyleHandle(const char *bloc)
{
    if (!IsTexteStyle(bloc) || !bloc[1])
        return nullptr;
    // The header starts with two fixed bytes. The second is only required to exist; its value is
    // not checked.
    const char *p = bloc + 2;
    const long plain = (long)strlen(GetTexteBrut(bloc));
    ExtendedStylHandle sh = ExtendedNewStylHandle();
    if (!sh)
        return nullptr;
    const long nbStyles = LitEntier(p);
    const long nbRuns = LitEntier(p);
    // Counts a damaged header could hold are refused before anything is
    // allocated from them.
    Boolean bon = nbStyles > 0 && nbStyles <= INT16_MAX && nbRuns >= 1 && nbRuns <= plain + 1;
    Handle tab = bon ? NewHandleMemClear((Size)(nbStyles * (long)sizeof(ExtendedSTElement)), kTagStyl) : nullptr;
    bon = bon && tab;
    if (bon) {
        (*sh)->styleTab = tab;
        (*sh)->nStyles = (int16_t)nbStyles;
        // Styles are stored as differences: each one starts as a copy of the one before, the first
        // as all zero, and the flag byte tells which groups of fields follow. The order of the
        // groups must match EcritStyleTextData.
        ExtendedSTElement prec = {};
        for (long i = 0; i < nbStyles; i++) {
            ExtendedSTElement e = prec;
            e.useCount = 0;
            const uint8_t drapeaux = (uint8_t)*p;
            if (drapeaux)
                p++;
            if (drapeaux & kStyleTaille) {
                e.size = LitReel(p);
                e.lineHeight = LitReel(p);
                e.ascent = LitReel(p);
            }
            if (drapeaux & kStylePolice) {
                char nom[kLongueurChampMax + 1];
                LitChamp(p, nom);
                int16_t id = 0;
                // The header holds the font's name, not its number, and the name is matched here
                // to the closest font present. The number can thus differ from the one in use when
                // the text was written.
                GetClosestIDFontFromName(nom, &id, nullptr);
                e.font = id;
            }
            if (drapeaux & kStyleFace)
                e.face = (uint8_t)LitEntier(p);
            if (drapeaux & kStyleCouleur) {
                e.color.red = (uint16_t)LitEntier(p);
                e.color.green = (uint16_t)LitEntier(p);
                e.color.blue = (uint16_t)LitEntier(p);
            }
            if (drapeaux & kStyleEspacement)
                e.lineSpacing = LitReel(p);
            // The previous style is saved before scaling and before the default size is filled in.
            // Saved later, an inherited size would be scaled again for each style that does not
            // repeat it.
            prec = e;
            e.lineHeight = (float)EchelleResolution((int32_t)e.lineHeight);
            e.ascent = (float)EchelleResolution((int32_t)e.ascent);
            // A stored size of 0 stands for 12 points. Because `prec` keeps the 0, a following
            // style that inherits the size gets 12 in the same way.
            if (e.size == 0.0f)
                e.size = kTailleDefaut;
            e.size = (float)EchelleResolution((int32_t)e.size);
            ExtendedStyleEntries(sh)[i] = e;
        }
        bon = ReserveRuns(sh, (int32_t)nbRuns);
    }
    if (bon) {
        (*sh)->nRuns = (int32_t)nbRuns;
        // One pair more than the run count is read, because the writer also stores the end marker.
        // Its values are not checked: its style is forced to -1 and its start is set again below.
        for (long r = 0; r <= nbRuns; r++) {
            const long debut = LitEntier(p);
            const long style = LitEntier(p);
            if (r < nbRuns && (style < 0 || style >= nbStyles || debut < 0 || debut > plain)) {
                bon = false;
                break;
            }
            (*sh)->runs[r].start = (uint32_t)debut;
            (*sh)->runs[r].styleIndex = (int16_t)(r < nbRuns ? style : -1);
            if (r < nbRuns)
                ExtendedStyleEntries(sh)[style].useCount++;
        }
        // The end mark must come right after the last pair. This also catches a header whose
        // counts do not agree with the fields it holds.
        bon = bon && *p == kFinEnteteStyle;
    }
    if (!bon) {
        // All refusals end here with null, the same answer as for a text without a header. Callers
        // therefore treat both alike and go on with the plain text.
        printf("CvtTextDataToStyleHandle: wrong style structure, deleting styled text\n");
        ExtendedDisposeStylHandle(sh);
        return nullptr;
    }
    (*sh)->runs[0].start = 0;
    // The first run has just been forced to start at 0 so that every byte has a style. The end
    // marker is set after the merge because nRuns, and with it the marker's place, may have gone
    // down.
    FusionneRuns(sh);
    (*sh)->runs[(*sh)->nRuns].start = (uint32_t)(plain + 1);
    return sh;
}

Boolean EcritStyleTextData(Handle entete, const ExtendedSTElement *style, ExtendedSTElement *precedent)
{
    const ExtendedSTElement &e = *style;
    ExtendedSTElement &prec = *precedent;
    // The flag byte comes before its fields but is known only after them, so a zero is appended
    // now and overwritten at this offset at the end. An offset is kept, not a pointer, because
    // appending can move the handle.
    const Size place = GetTailleHandle(entete);
    const char marque = 0;
    Boolean ok = Ajoute(entete, &marque, 1);
    uint8_t drapeaux = 0;
    // Line height and ascent depend on both font and size, so a change of either writes the whole
    // size group. A font name therefore never appears without the three numbers before it.
    if (ok && (e.size != prec.size || e.font != prec.font)) {
        ok = AjouteReel(entete, e.size) && AjouteReel(entete, e.lineHeight) && AjouteReel(entete, e.ascent);
        drapeaux |= kStyleTaille;
        if (ok && e.font != prec.font) {
            Str255 nom;
            GetFontName(e.font, nom);
            char texte[257];
            // The name is a Pascal string whose first byte is its length, at most 255. The
            // 257-byte buffer holds that and the field end.
            memcpy(texte, &nom[1], nom[0]);
            texte[nom[0]] = kFinChampStyle;
            ok = Ajoute(entete, texte, (size_t)nom[0] + 1);
            drapeaux |= kStylePolice;
        }
    }
    if (ok && e.face != prec.face) {
        ok = AjouteEntier(entete, e.face);
        drapeaux |= kStyleFace;
    }
    if (ok && !MemesCouleurs(e.color, prec.color)) {
        ok = AjouteEntier(entete, e.color.red) && AjouteEntier(entete, e.color.green) &&
             AjouteEntier(entete, e.color.blue);
        drapeaux |= kStyleCouleur;
    }
    if (ok && e.lineSpacing != prec.lineSpacing) {
        ok = AjouteReel(entete, e.lineSpacing);
        drapeaux |= kStyleEspacement;
    }
    // The added bit keeps the flag byte from being zero even for a style equal to the one before.
    // A zero there would end the block when it is read as a string.
    if (ok)
        (*entete)[place] = (char)(drapeaux | kStyleMarque);
    prec = e;
    return ok;
}

Handle CvtStyleHandleToTextData(ExtendedStylHandle sh, StyleTexte *style)
{
    Handle h = NewHandleMem(0, kTagStyl);
    // Without styles the result is an empty handle, meaning no header; null is kept for a lack of
    // memory. Callers rely on that difference.
    if (!h || !sh)
        return h;
    const int32_t nbRuns = (*sh)->nRuns;
    const ExtendedSTElement *tab = ExtendedStyleEntries(sh);
    const int16_t premier = (*sh)->runs[0].styleIndex;
    if (style && tab && premier >= 0 && premier < (*sh)->nStyles)
        EntreeVersStyleTexte(&tab[premier], style);
    // When the caller takes the first style through `style`, a text in one style needs no header.
    // Passing null forces the header even for a single run, since the style would otherwise be
    // lost.
    if (style && nbRuns < 2)
        return h;
    const char debut[2] = {(char)kDebutStyleTexte, 'A'};
    Boolean ok = Ajoute(h, debut, 2) && AjouteEntier(h, (*sh)->nStyles) && AjouteEntier(h, nbRuns);
    ExtendedSTElement prec = {};
    for (int16_t i = 0; ok && i < (*sh)->nStyles; i++) {
        const ExtendedSTElement e = ExtendedStyleEntries(sh)[i];
        ok = EcritStyleTextData(h, &e, &prec);
    }
    // The end marker is written too, as the reader expects. A text of 5 bytes with runs at 0 and 3
    // gives the starts 0, 3 and 6.
    for (int32_t r = 0; ok && r <= nbRuns; r++)
        ok = AjouteEntier(h, (long)(*sh)->runs[r].start) && AjouteEntier(h, (*sh)->runs[r].styleIndex);
    const char fin = kFinEnteteStyle;
    if (!ok || !Ajoute(h, &fin, 1)) {
        DisposeHandleMem(h);
        return nullptr;
    }
    return h;
}

// ---------------------------------------------------------------------------
// Styled-text records

void SetTexteDataExtendedTE(ExtendedTEHandle te, const char *bloc, int32_t longueur, const StyleTexte *style)
{
    if (!te)
        return;
    ExtendedTextStyle defaut = {};
    if (style)
        VersTextStyle(style, &defaut);
    // This replaces the size set by VersTextStyle: the stored size is brought to the current
    // resolution, and a missing style or a size of 0 becomes 12 points.
    defaut.size = (int16_t)EchelleResolution(style && style->taille ? (int32_t)style->taille : (int32_t)kTailleDefaut);
    if (!bloc || longueur <= 0) {
        // The emptying goes through selection and deletion. The default style is changed only when
        // one is given, so typing into an emptied record otherwise goes on as before.
        ExtendedTESetStartEnd(te, 0, (*te)->length);
        ExtendedTEDelete(te);
        if (style) {
            (*te)->defaultStyle = defaut;
            CarboniseExtendedTESetStyle(doAll, &defaut, false, te);
        }
        ExtendedTECalText(te);
        return;
    }
    // A zeroed copy one byte longer, so that a block given by length reads
    // as a string.
    char *copie = (char *)NewPtrMemClear((Size)longueur + 1, kTagCopie);
    if (!copie)
        return;
    memcpy(copie, bloc, (size_t)longueur);
    // A record without a style handle takes the plain text only. The header is still cut off
    // below, so its bytes never show up as text.
    ExtendedStylHandle sh = (*te)->hStyle ? CvtTextDataToStyleHandle(copie) : nullptr;
    int32_t n = 0;
    const char *texte = GetTexteBrutEtLongueur(copie, longueur, &n);
    // A block whose header cannot be read keeps its plain text.
    Handle h = NewHandleMem((Size)n, kTagTexte);
    // The new text is allocated before the old one is released, so a lack of memory leaves the
    // record's text, length and selection as they were.
    if (!h) {
        ExtendedDisposeStylHandle(sh);
        DisposePtrMem(copie);
        return;
    }
    if (n > 0)
        memcpy(*h, texte, (size_t)n);
    if ((*te)->hText)
        DisposeHandleMem((*te)->hText);
    (*te)->hText = h;
    (*te)->length = n;
    (*te)->selStart = (*te)->selEnd = 0;
    if (sh) {
        // The styles are handed over to the record, so `sh` is not disposed of on this path,
        // unlike on the failure path above. Text and length are already in place when the styles
        // are set.
        ExtendedSetStylHandle(sh, te);
    } else if ((*te)->hStyle) {
        (*te)->defaultStyle = defaut;
        ExtendedInitStylHandle((*te)->hStyle, &defaut, n, te);
    } else {
        (*te)->defaultStyle = defaut;
    }
    DisposePtrMem(copie);
    ExtendedTECalText(te);
}

char *CvtExtendedTEToTextData(ExtendedTEHandle te, int32_t maximum, StyleTexte *style)
{
    if (!te)
        return nullptr;
    if (style) {
        ExtendedTextStyle s = {};
        ExtendedTEGetStyle(0, &s, nullptr, nullptr, te);
        ExtendedSTElement e = {};
        ExtendedTextStyleToTEStyle(&s, &e);
        EntreeVersStyleTexte(&e, style);
    }
    Handle entete = CvtStyleHandleToTextData((*te)->hStyle, style);
    if (!entete)
        return nullptr;
    const size_t t = (size_t)((*te)->length > 0 ? (*te)->length : 0);
    const size_t e = (size_t)GetTailleHandle(entete);
    size_t garde = e, texte = t;
    // The limit covers header, text and the NUL. The header is given up before any text is: with a
    // maximum of 100, 60 bytes of text and a header of 50 keep all the text unstyled, while 120
    // bytes of text are cut to 99. Zero or less means no limit.
    if (maximum >= 1 && t + e >= (size_t)maximum) {
        garde = 0;
        if (t >= (size_t)maximum)
            texte = (size_t)maximum - 1;
    }
    const char *morceaux[1] = {(*te)->hText ? *(*te)->hText : ""};
    const size_t longueurs[1] = {texte};
    char *bloc = AssembleBloc(*entete, garde, morceaux, longueurs, 1, kTagBloc);
    DisposeHandleMem(entete);
    return bloc;
}

void AppliqueStylesTexteData(ExtendedTEHandle te, const char *bloc, int32_t offset, const StyleTexte *style)
{
    if (!te || !(*te)->hStyle)
        return;
    ExtendedStylHandle source = nullptr;
    ExtendedSTElement defaut = {};
    if (style) {
        StyleTexteVersEntree(style, &defaut);
        if (defaut.size == 0)
            defaut.size = kTailleDefaut;
    }
    if (IsTexteStyle(bloc)) {
        source = CvtTextDataToStyleHandle(bloc);
        if (source && style && ((*source)->nRuns < 1 || (*source)->runs[0].start != 0)) {
            const int16_t i = AjouteStyleTable(source, defaut);
            if (i >= 0)
                Extended_NewRun(0, i, source);
        }
    }
    if (!source) {
        // A plain block with no style to apply leaves the record alone, so the added text keeps
        // the style of the run it extends.
        if (!style)
            return;
        source = ExtendedNewStylHandle();
        if (!source)
            return;
        ExtendedTextStyle s = {};
        ExtendedTEStyleToTextStyle(&defaut, &s);
        ExtendedInitStylHandle(source, &s, GetLongueurTexteBrut(bloc), te);
    }
    ExtendedStylHandle cible = (*te)->hStyle;
    for (int32_t r = 0; r < (*source)->nRuns; r++) {
        const int16_t s = (*source)->runs[r].styleIndex;
        if (s < 0 || s >= (*source)->nStyles)
            continue;
        const ExtendedSTElement e = ExtendedStyleEntries(source)[s];
        // Style numbers of the source mean nothing in the record's table, so each style is added
        // there and the run uses the number returned. Its start moves by the offset: a run at 3
        // applied at 10 starts at 13.
        const int16_t i = ExtendedAddStyle(&e, cible, te);
        if (i >= 0)
            Extended_NewRun((int32_t)(*source)->runs[r].start + offset, i, cible);
    }
    Extended_CleanRun(cible, 0, (*cible)->nRuns - 1);
    ExtendedDisposeStylHandle(source);
}

int32_t AjouteTexteBrutExtendedTE(ExtendedTEHandle te, const char *texte, int32_t n)
{
    if (!te)
        return 0;
    // The old length is returned in every case, as it is the offset at which the new text begins.
    // A failure therefore shows only in the record's length not having grown. The layout is not
    // computed again here.
    const int32_t avant = (*te)->length;
    if (!texte || n <= 0)
        return avant;
    Handle h = (*te)->hText;
    if (!h) {
        h = NewHandleMem(0, kTagTexte);
        if (!h)
            return avant;
        (*te)->hText = h;
    }
    RetailleHandle(h, (Size)avant + n);
    if (GetTailleHandle(h) < (Size)avant + n)
        return avant;
    memcpy(*h + avant, texte, (size_t)n);
    ExtendedTERec *r = *te;
    r->length = avant + n;
    r->selStart = r->selEnd = r->selAnchor = r->selActive = r->length;
    // Only the end marker moves: the new bytes extend the last run.
    if (r->hStyle)
        (*r->hStyle)->runs[(*r->hStyle)->nRuns].start = (uint32_t)(avant + n + 1);
    return avant;
}

int32_t AjouteTexteDataExtendedTE(const char *bloc, ExtendedTEHandle te)
{
    if (!te)
        return 0;
    const char *texte = GetTexteBrut(bloc);
    const int32_t n = texte ? (int32_t)strlen(texte) : 0;
    const int32_t avant = AjouteTexteBrutExtendedTE(te, texte, n);
    if (n > 0)
        AppliqueStylesTexteData(te, bloc, avant, nullptr);
    return avant;
}

char *CvtTexteEnTextData(const char *texte, const StyleTexte *style)
{
    // Declared before the temporary record, so the change of resolution covers its creation, its
    // conversion and its disposal.
    Resolution72 resolution;
    Rect r = {0, 0, kCoteTemporaire, kCoteTemporaire};
    ExtendedTEHandle te = ExtendedTEStylNew(&r, &r);
    if (!te)
        return nullptr;
    SetTexteDataExtendedTE(te, texte, texte ? (int32_t)strlen(texte) : 0, style);
    // No limit is set, and the null style makes the writer put a header even on a text in one
    // style, so the style given by the caller travels inside the block.
    char *bloc = CvtExtendedTEToTextData(te, 0, nullptr);
    ExtendedTEDispose(te);
    return bloc;
}

// ---------------------------------------------------------------------------
// Range editing

char *InsereTexteData(const char *source, int32_t longueurSource, const char *destination, int32_t offset,
                      int32_t longueurDestination)
{
    Resolution72 resolution;
    const char *texteS = GetTexteBrut(source);
    const char *texteD = GetTexteBrut(destination);
    // The lengths count plain text without header and are cut to the text really there, so an
    // overlong length is harmless and a negative one inserts nothing.
    const int32_t n = texteS ? std::max<int32_t>(0, std::min<int32_t>(longueurSource, (int32_t)strlen(texteS))) : 0;
    const int32_t m =
        texteD ? std::max<int32_t>(0, std::min<int32_t>(longueurDestination, (int32_t)strlen(texteD))) : 0;
    const int32_t a = offset < 0 ? 0 : (offset > m ? m : offset);
    ExtendedStylHandle s = CvtTextDataToStyleHandle(source);
    ExtendedStylHandle d = CvtTextDataToStyleHandle(destination);
    ExtendedStylHandle resultat = nullptr;
    if (d) {
        // The destination's runs at or after the insertion point move up by
        // the inserted length: the inserted text takes the style of the run
        // that holds the insertion point.
        const int32_t tenant = Extended_NumRun(a, d);
        // A copy of the style at the insertion point, taken before the table grows. It is needed
        // further down to resume the destination's style after the inserted text.
        const ExtendedSTElement garde =
            ExtendedStyleEntries(d)[(*d)->runs[tenant >= 0 ? tenant : 0].styleIndex];
        // Run 0 stays at 0 so that the text's start keeps a style. Inserting 2 bytes at 2 in
        // "abcd" with runs at 0 and 2 moves the second to 4 and the marker to 7; an insertion on a
        // run boundary thus extends the run before it.
        for (int32_t r = 1; r <= (*d)->nRuns; r++)
            if ((*d)->runs[r].start >= (uint32_t)a)
                (*d)->runs[r].start += (uint32_t)n;
        (*d)->runs[(*d)->nRuns].start = (uint32_t)(m + n + 1);
        if (s) {
            for (int32_t r = 0; r < (*s)->nRuns; r++) {
                const ExtendedSTElement e = ExtendedStyleEntries(s)[(*s)->runs[r].styleIndex];
                const int16_t i = AjouteStyleTable(d, e);
                if (i >= 0 && (int32_t)(*s)->runs[r].start < n)
                    Extended_NewRun((int32_t)(*s)->runs[r].start + a, i, d);
            }
            // Without a run starting right after the inserted text, the destination's tail would
            // continue in the source's last style. For a single-style "abcd" and 2 styled bytes
            // inserted at 2, this adds a run at 4. No tail, no extra run.
            if (m > a && Extended_NumRun(a + n, d) >= 0 && (*d)->runs[Extended_NumRun(a + n, d)].start != (uint32_t)(a + n)) {
                const int16_t i = AjouteStyleTable(d, garde);
                if (i >= 0)
                    Extended_NewRun(a + n, i, d);
            }
            Extended_CleanRun(d, 0, (*d)->nRuns - 1);
        }
        resultat = d;
    } else if (s) {
        // Only the inserted text is styled: its runs follow it, and the
        // destination's text before it takes its first style.
        for (int32_t r = 1; r < (*s)->nRuns; r++)
            (*s)->runs[r].start += (uint32_t)a;
        (*s)->runs[0].start = 0;
        (*s)->runs[(*s)->nRuns].start = (uint32_t)(m + n + 1);
        resultat = s;
    }
    Handle entete = resultat ? CvtStyleHandleToTextData(resultat, nullptr) : nullptr;
    ExtendedDisposeStylHandle(s);
    ExtendedDisposeStylHandle(d);
    // When there were styles but their header could not be written, null is returned instead of a
    // text that has silently lost them.
    if (resultat && !entete)
        return nullptr;
    const char *morceaux[3] = {texteD, texteS, texteD ? texteD + a : nullptr};
    const size_t longueurs[3] = {(size_t)a, (size_t)n, (size_t)(m - a)};
    char *bloc = AssembleBloc(entete ? *entete : nullptr, entete ? (size_t)GetTailleHandle(entete) : 0, morceaux,
                              longueurs, 3, kTagEdition);
    DisposeHandleMem(entete);
    return bloc;
}

char *InsereTexteDataOuCopie(const char *source, int32_t longueurSource, const char *destination, int32_t offset,
                             int32_t longueurDestination)
{
    // With nothing to insert, the destination's header is copied byte for byte without being read
    // and rewritten, so font names and numbers stay as stored. The caller owns a new block in both
    // cases.
    if (longueurSource != 0)
        return InsereTexteData(source, longueurSource, destination, offset, longueurDestination);
    const int32_t entete = GetLongueurEnteteStyle(destination);
    const char *texte = GetTexteBrut(destination);
    const int32_t m = texte ? std::max<int32_t>(0, std::min<int32_t>(longueurDestination, (int32_t)strlen(texte))) : 0;
    const char *morceaux[1] = {texte};
    const size_t longueurs[1] = {(size_t)m};
    return AssembleBloc(destination, (size_t)entete, morceaux, longueurs, 1, kTagEdition);
}

Handle CvtStylesPlageEnTextData(ExtendedStylHandle sh, int32_t de, int32_t a, const StyleTexte *defaut,
                                StyleTexte *style)
{
    // The answer for every case without a usable style: an empty handle, to which the text can be
    // attached as plain. It is released only once a real header exists.
    Handle vide = NewHandleMem(0, kTagStyl);
    ExtendedSTElement parDefaut = {};
    Boolean avecDefaut = defaut != nullptr;
    if (defaut) {
        StyleTexteVersEntree(defaut, &parDefaut);
        // A default style has no stored metrics, so they are measured here, which changes the
        // current font, face and size. The metrics of the lirendaPrint font are then reduced to a
        // quarter.
        TeloFontInfo info = {};
        TextFont(parDefaut.font);
        TextFace(parDefaut.face);
        TextSize(parDefaut.size);
        GetFontInfo(&info);
        const float echelle = lirendaPrint && (uint16_t)parDefaut.font == lirendaPrint ? 0.25f : 1.0f;
        parDefaut.lineHeight = (float)(info.ascent + info.descent + info.leading) * echelle;
        parDefaut.ascent = (float)info.ascent * echelle;
    }
    const int32_t tenant = sh ? Extended_NumRun(de, sh) : -1;
    const ExtendedSTElement *enVigueur = nullptr;
    // The run that holds the start of the range comes first; the default serves only when no run
    // is found there.
    if (tenant >= 0)
        enVigueur = ExtendedStyleEntries(sh) + (*sh)->runs[tenant].styleIndex;
    else if (avecDefaut)
        enVigueur = &parDefaut;
    if (!enVigueur || !vide)
        return vide;
    if (style)
        EntreeVersStyleTexte(enVigueur, style);
    ExtendedStylHandle nouveau = ExtendedNewStylHandle();
    if (!nouveau)
        return vide;
    Boolean ok = ReserveRuns(nouveau, 1);
    int16_t i = ok ? AjouteStyleTable(nouveau, *enVigueur) : -1;
    ok = i >= 0;
    if (ok) {
        (*nouveau)->nRuns = 1;
        (*nouveau)->runs[0] = {0, i};
        ExtendedStyleEntries(nouveau)[i].useCount = 1;
    }
    // The run in force at the start becomes run 0; those that begin later, before the end, follow
    // with their starts counted from the range. For runs at 0, 5 and 9 and the range 6 to 12, the
    // new starts are 0 and 3, with the end marker at 7.
    for (int32_t r = tenant + 1; ok && tenant >= 0 && r < (*sh)->nRuns && (int32_t)(*sh)->runs[r].start < a; r++) {
        const ExtendedSTElement e = ExtendedStyleEntries(sh)[(*sh)->runs[r].styleIndex];
        i = AjouteStyleTable(nouveau, e);
        ok = i >= 0 && ReserveRuns(nouveau, (*nouveau)->nRuns + 1);
        if (ok) {
            const int32_t k = (*nouveau)->nRuns++;
            (*nouveau)->runs[k] = {(*sh)->runs[r].start - (uint32_t)de, i};
            ExtendedStyleEntries(nouveau)[i].useCount++;
        }
    }
    Handle entete = nullptr;
    if (ok) {
        (*nouveau)->runs[(*nouveau)->nRuns] = {(uint32_t)(a - de + 1), -1};
        entete = CvtStyleHandleToTextData(nouveau, nullptr);
    }
    ExtendedDisposeStylHandle(nouveau);
    if (!entete)
        return vide;
    DisposeHandleMem(vide);
    return entete;
}

char *ExtraitTexteData(const char *bloc, int32_t de, int32_t a, const StyleTexte *defaut)
{
    Resolution72 resolution;
    const char *texte = GetTexteBrut(bloc);
    const int32_t longueur = texte ? (int32_t)strlen(texte) : 0;
    // Both bounds are byte offsets in the plain text and are brought inside it. A reversed range
    // becomes an empty one, which skips the styles and gives a block made of the NUL alone.
    de = de < 0 ? 0 : (de > longueur ? longueur : de);
    a = a > longueur ? longueur : a;
    if (a < de)
        a = de;
    const char *morceaux[1] = {texte ? texte + de : nullptr};
    const size_t longueurs[1] = {(size_t)(a - de)};
    ExtendedStylHandle sh = a > de ? CvtTextDataToStyleHandle(bloc) : nullptr;
    if (!sh)
        return AssembleBloc(nullptr, 0, morceaux, longueurs, 1, kTagEdition);
    Handle entete = CvtStylesPlageEnTextData(sh, de, a, defaut, nullptr);
    ExtendedDisposeStylHandle(sh);
    if (!entete)
        return nullptr;
    char *resultat = AssembleBloc(*entete, (size_t)GetTailleHandle(entete), morceaux, longueurs, 1, kTagEdition);
    DisposeHandleMem(entete);
    return resultat;
}

char *SupprimePlageTexteData(const char *bloc, int32_t de, int32_t a, int32_t longueur)
{
    Resolution72 resolution;
    const char *texte = GetTexteBrut(bloc);
    const int32_t reel = texte ? (int32_t)strlen(texte) : 0;
    const int32_t l = longueur < reel ? (longueur < 0 ? 0 : longueur) : reel;
    de = de < 0 ? 0 : (de > l ? l : de);
    a = a > l ? l : (a < de ? de : a);
    if (l - (a - de) < 0)
        return AssembleBloc(nullptr, 0, nullptr, nullptr, 0, kTagEdition);
    ExtendedStylHandle sh = CvtTextDataToStyleHandle(bloc);
    if (sh) {
        // A negative adjustment takes the removed bytes out of the run starts, and the end marker
        // is then set from the new length. Removing 1 to 3 from "abcdef" leaves 4 bytes and puts
        // the marker at 5.
        ExtendedRunAdjust(de, -(a - de), sh);
        (*sh)->runs[(*sh)->nRuns].start = (uint32_t)(l - (a - de) + 1);
    }
    const char *morceaux[2] = {texte, texte ? texte + a : nullptr};
    const size_t longueurs[2] = {(size_t)de, (size_t)(l - a)};
    Handle entete = sh ? CvtStyleHandleToTextData(sh, nullptr) : nullptr;
    ExtendedDisposeStylHandle(sh);
    char *resultat = AssembleBloc(entete ? *entete : nullptr, entete ? (size_t)GetTailleHandle(entete) : 0,
                                  morceaux, longueurs, 2, kTagEdition);
    DisposeHandleMem(entete);
    return resultat;
}

// The inserted text goes after the last byte of B, however long B is.
static char *AjouteEnFin(const char *morceau, char *b)
{
    // `b` is consumed: it is freed whether or not the insertion succeeds, so the caller must go on
    // with the returned pointer only. `morceau` remains the caller's to free.
    const int32_t lb = GetLongueurTexteBrut(b);
    char *resultat = InsereTexteData(morceau, GetLongueurTexteBrut(morceau), b, lb, lb);
    LibereTexteData(b);
    return resultat;
}

char *AjoutePlageTexteData(const char *a, int32_t de, int32_t jusqua, char *b)
{
    char *morceau = ExtraitTexteData(a, de, jusqua, nullptr);
    char *resultat = nullptr;
    if (!morceau || GetLongueurTexteBrut(morceau) == 0) {
        // With nothing to append, strlen covers header and text together, so the block is copied
        // whole, styles included. `b` is freed here as in the other branch, which keeps one
        // ownership rule for the caller.
        const size_t n = b ? strlen(b) : 0;
        const char *morceaux[1] = {b};
        resultat = AssembleBloc(nullptr, 0, morceaux, &n, 1, kTagEdition);
        LibereTexteData(b);
    } else {
        resultat = AjouteEnFin(morceau, b);
    }
    LibereTexteData(morceau);
    return resultat;
}

char *AjouteTexteStyleTexteData(const char *texte, const StyleTexte *style, char *b)
{
    char *morceau = CvtTexteEnTextData(texte, style);
    char *resultat = AjouteEnFin(morceau, b);
    LibereTexteData(morceau);
    return resultat;
}

Handle CvtTextDataEnSegments(const char *bloc, int32_t longueurBloc)
{
    Resolution72 resolution;
    int32_t n = 0;
    const char *texte = GetTexteBrutEtLongueur(bloc, longueurBloc, &n);
    // The block may end before the length given. Cutting n at the first NUL keeps bytes that are
    // not text out of the segments.
    if (texte && (int32_t)strnlen(texte, (size_t)n) < n)
        n = (int32_t)strlen(texte);
    Handle h = NewHandleMem(0, kTagSegments);
    if (!h)
        return nullptr;
    ExtendedStylHandle sh = CvtTextDataToStyleHandle(bloc);
    Boolean ok = true;
    if (!sh) {
        // A text without styles gets no mark at all, not even a final one. CvtSegmentsEnTextData
        // handles this case apart, by the absence of styles in its model.
        ok = Ajoute(h, texte, (size_t)n);
    } else {
        const char fin = kFinChampStyle;
        for (int32_t r = 0; ok && r < (*sh)->nRuns; r++) {
            // The starts are limited to n so that a run beyond the text gives an empty segment but
            // still its mark, which keeps one mark per run. With M as the mark, "abcde" with runs
            // at 0 and 3 becomes "abcMdeM".
            const int32_t debut = std::min<int32_t>((int32_t)(*sh)->runs[r].start, n);
            const int32_t suivant = r + 1 < (*sh)->nRuns ? std::min<int32_t>((int32_t)(*sh)->runs[r + 1].start, n) : n;
            ok = Ajoute(h, texte + debut, (size_t)std::max<int32_t>(0, suivant - debut)) && Ajoute(h, &fin, 1);
        }
        ExtendedDisposeStylHandle(sh);
    }
    const char nul = 0;
    if (!ok || !Ajoute(h, &nul, 1)) {
        DisposeHandleMem(h);
        return nullptr;
    }
    return h;
}

Handle CvtSegmentsEnTextData(const char *modele, int32_t longueurModele, const char *segments)
{
    Resolution72 resolution;
    (void)longueurModele;
    const size_t total = segments ? strlen(segments) : 0;
    ExtendedStylHandle sh = CvtTextDataToStyleHandle(modele);
    Handle h = nullptr;
    // A model without styles has no runs to move, so the segments are copied unchanged with a NUL.
    if (!sh) {
        h = NewHandleMem((Size)total + 1, kTagSegments);
        if (h) {
            if (total)
                memcpy(*h, segments, total);
            (*h)[total] = 0;
        }
        return h;
    }
    char *texte = (char *)NewPtrMem((Size)total + 1, kTagCopie);
    if (!texte) {
        ExtendedDisposeStylHandle(sh);
        return nullptr;
    }
    size_t n = 0;
    int32_t marque = 0;
    for (size_t i = 0; i < total; i++) {
        if (segments[i] == kFinChampStyle) {
            // Each mark fixes the start of the run after it, at the number of text bytes copied so
            // far. "abMcdeM" sets run 1 to 2, and the marker goes to 6. The last mark has no run
            // to start, and further marks are only removed from the text.
            if (marque + 1 < (*sh)->nRuns)
                (*sh)->runs[marque + 1].start = (uint32_t)n;
            marque++;
        } else {
            texte[n++] = segments[i];
        }
    }
    texte[n] = 0;
    (*sh)->runs[(*sh)->nRuns].start = (uint32_t)n + 1;
    // Segments may have become empty, which leaves two runs with the same start, so the runs are
    // cleaned before the header is written from them.
    Extended_CleanRun(sh, 0, (*sh)->nRuns - 1);
    h = CvtStyleHandleToTextData(sh, nullptr);
    ExtendedDisposeStylHandle(sh);
    // One byte more than the text is added, so the handle ends with a NUL and its content can be
    // read as a block.
    if (h && !Ajoute(h, texte, n + 1)) {
        DisposeHandleMem(h);
        h = nullptr;
    }
    DisposePtrMem(texte);
    return h;
}

Boolean GetStyleTexteData(const char *bloc, int32_t offset, StyleTexte *style)
{
    Resolution72 resolution;
    ExtendedStylHandle sh = CvtTextDataToStyleHandle(bloc);
    if (!sh)
        return false;
    // The result points into the style table of `sh`, so it must be converted before the handle is
    // disposed of. Afterwards only its being null or not is used.
    const ExtendedSTElement *e = ExtendedLocStyle(offset, sh);
    if (e && style)
        EntreeVersStyleTexte(e, style);
    ExtendedDisposeStylHandle(sh);
    return e != nullptr;
}

// The fields of a style group that a mask resets are left out with its
// flag bit; every other byte stays as stored, font names included. A reset
// value equals the one before the first style, so no later style has to
// announce it again. Masks that touch the font or the size rewrite the
// header through a style handle.
static Handle ReduitChamps(const char *bloc, int32_t masque, Boolean avecNul)
{
    Handle h = NewHandleMem(0, kTagStyl);
    if (!h)
        return nullptr;
    const size_t total = strlen(bloc);
    const char *p = bloc + 2;
    char champ[kLongueurChampMax + 1];
    // Two counts open the header. The first limits the loop over the styles; the second is read
    // just to move past it, since runs are copied as they stand. The caller has already read the
    // header successfully, so its structure can be relied on.
    LitChamp(p, champ);
    const long nbStyles = strtol(champ, nullptr, 10);
    LitChamp(p, champ);
    Boolean ok = Ajoute(h, bloc, (size_t)(p - bloc));
    for (long i = 0; ok && i < nbStyles && *p && *p != kFinEnteteStyle; i++) {
        const uint8_t drapeaux = (uint8_t)*p++;
        const uint8_t garde = (uint8_t)(drapeaux & ~masque);
        ok = Ajoute(h, &garde, 1);
        const struct {
            uint8_t bit;
            int champs;
        } kGroupes[] = {{kStyleTaille, 3}, {kStylePolice, 1}, {kStyleFace, 1}, {kStyleCouleur, 3}, {kStyleEspacement, 1}};
        // The table gives, in the order the writer uses, how many fields belong to each flag.
        // Changing the groups in EcritStyleTextData means changing it too, or the fields would be
        // attributed to the wrong flags.
        for (const auto &g : kGroupes) {
            if (!(drapeaux & g.bit))
                continue;
            const char *debut = p;
            // The fields are read even when they are to be left out, because that is what moves
            // the cursor to the next group.
            for (int k = 0; k < g.champs; k++)
                LitChamp(p, champ);
            if (!(masque & g.bit))
                ok = ok && Ajoute(h, debut, (size_t)(p - debut));
        }
    }
    // The runs, the end mark and the text follow the styles and are copied in one piece. Style
    // numbers remain valid because styles are only shortened, never removed or merged.
    ok = ok && Ajoute(h, p, total - (size_t)(p - bloc) + (avecNul ? 1 : 0));
    if (!ok) {
        DisposeHandleMem(h);
        return nullptr;
    }
    return h;
}

Handle ReduitStylesTextData(const char *bloc, int32_t masque, Boolean avecNul)
{
    Resolution72 resolution;
    const size_t total = bloc ? strlen(bloc) : 0;
    ExtendedStylHandle sh = CvtTextDataToStyleHandle(bloc);
    // Reading the styles first also checks the header, so the byte-level version works only on one
    // that is well formed. Font and size are excluded because the writer stores them together with
    // the line metrics.
    if (sh && !(masque & (kStylePolice | kStyleTaille))) {
        ExtendedDisposeStylHandle(sh);
        return ReduitChamps(bloc, masque, avecNul);
    }
    Handle h = nullptr;
    const char *texte = bloc;
    if (sh) {
        ExtendedSTElement *tab = ExtendedStyleEntries(sh);
        for (int16_t i = 0; i < (*sh)->nStyles; i++) {
            // The values set here are those the writer starts from, so a field reset in all styles
            // is not written at all. A size reset to 0 is read back as 12 points.
            if (masque & kStylePolice)
                tab[i].font = 0;
            if (masque & kStyleFace)
                tab[i].face = 0;
            if (masque & kStyleTaille)
                tab[i].size = 0;
            if (masque & kStyleCouleur)
                tab[i].color = {0, 0, 0};
            if (masque & kStyleEspacement)
                tab[i].lineSpacing = 0;
        }
        h = CvtStyleHandleToTextData(sh, nullptr);
        ExtendedDisposeStylHandle(sh);
        texte = GetTexteBrut(bloc);
    } else {
        h = NewHandleMem(0, kTagStyl);
    }
    if (!h)
        return nullptr;
    // After a rewrite, only the part behind the old header is appended; without styles `texte` is
    // still the start of the block and all of it is copied.
    const size_t n = texte ? total - (size_t)(texte - bloc) : 0;
    if (!Ajoute(h, texte, n + (avecNul ? 1 : 0))) {
        DisposeHandleMem(h);
        return nullptr;
    }
    return h;
}

int32_t DessineTexteData(const char *bloc, int32_t offset, int32_t longueur, int32_t mode)
{
    Resolution72 resolution;
    const Boolean utf = mode != kExtendedTEModeRoman;
    auto dessine = [utf](const char *t, int32_t n) {
        if (n <= 0)
            return;
        if (utf)
            UTFDrawText(qd.thePort, t, 0, n, 0);
        else
            _DrawText(t, 0, (int16_t)std::min<int32_t>(n, INT16_MAX));
    };
    TeloFontInfo info = {};
    // Plain text is drawn in whatever font, size and colour are current, and the ascent returned
    // is that font's.
    if (!IsTexteStyle(bloc)) {
        const char *texte = bloc ? bloc : "";
        const int32_t l = (int32_t)strlen(texte);
        offset = offset < 0 ? 0 : (offset > l ? l : offset);
        dessine(texte + offset, std::min<int32_t>(longueur, l - offset));
        GetFontInfo(&info);
        return info.ascent;
    }
    // Extracting the range first makes its runs start at 0 and brings the bounds inside the text,
    // so the loop below needs no offset of its own.
    char *plage = ExtraitTexteData(bloc, offset, offset + longueur, nullptr);
    ExtendedStylHandle sh = CvtTextDataToStyleHandle(plage);
    const char *texte = GetTexteBrut(plage);
    const int32_t l = texte ? (int32_t)strlen(texte) : 0;
    int32_t ascent = 0;
    if (!sh) {
        dessine(texte, l);
        GetFontInfo(&info);
        ascent = info.ascent;
    }
    for (int32_t r = 0; sh && r < (*sh)->nRuns; r++) {
        const ExtendedSTElement e = ExtendedStyleEntries(sh)[(*sh)->runs[r].styleIndex];
        TextFont(e.font);
        TextFace(e.face);
        TextSize(e.size);
        RGBForeColor(&e.color);
        GetFontInfo(&info);
        // The largest ascent among the runs is returned: runs of 9 and 14 give 14, enough for a
        // common baseline. Each run is drawn where the pen was left by the one before, and the
        // last run's font and colour stay set.
        ascent = std::max<int32_t>(ascent, info.ascent);
        const int32_t debut = std::min<int32_t>((int32_t)(*sh)->runs[r].start, l);
        const int32_t fin = r + 1 < (*sh)->nRuns ? std::min<int32_t>((int32_t)(*sh)->runs[r + 1].start, l) : l;
        dessine(texte + debut, fin - debut);
    }
    ExtendedDisposeStylHandle(sh);
    LibereTexteData(plage);
    return ascent;
}

// The blocks returned here are pointer blocks from NewPtrMem, so they are released as pointers;
// the functions that return a Handle need DisposeHandleMem instead.
void LibereTexteData(char *bloc) { DisposePtrMem(bloc); }
