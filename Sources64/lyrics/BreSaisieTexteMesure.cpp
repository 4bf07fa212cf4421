// Typing and deleting in a bar's text, with the flow of syllables between
// bars (see BreTexteMesure.h).
#include "BreTexteMesure.h"

#include "ArithmetiqueMesures.h"
#include "BREPOBJ.h"
#include "BRETEXT.h"
#include "BreDocument.h"
#include "BreLignesTexte.h"
#include "BreOrdreJeu.h"
#include "BreParoles.h"
#include "BrePlaceTexte.h"
#include "BreSouris.h"
#include "BreTextData.h"
#include "ExtendedTEEdit.h"
#include "ExtendedTESelect.h"
#include "ExtendedTEStyles.h"
#include "Memory.h"
#include "InsertionMesures.h"
#include "LignesTexte.h"
#include "Portees.h"
#include "SCONTENU.h"
#include "Scrap.h"
#include "SoundManager.h"
#include "EncodedStrings.h"
#include "TextConversion.h"

#include <string.h>

#include <algorithm>
#include <string>

// While set, typing and deleting leave the other syllables in their bars:
// SupprimeSelectionTexteMesure returns before pulling any back and TapeCaractereTexteMesure skips
// the push forward. The caret still moves on from a full bar.
static Boolean sGardeSyllabes = false;

Boolean GetGardeSyllabesMesure(void) { return sGardeSyllabes; }
void SetGardeSyllabesMesure(Boolean garde) { sGardeSyllabes = garde; }

namespace {

// The lyrics line is UTF-8 whatever its settings say; other lines follow octet3. Stepping,
// encoding and word conversion all depend on this answer, so they must all ask it here.
Boolean Utf8(const EditionTexteMesure *e) { return e->ligne == 1 || e->def.octet3; }

int32_t Longueur(const EditionTexteMesure *e) { return (int32_t)strlen(e->texte); }

int32_t LongueurCar(const EditionTexteMesure *e, int32_t i)
{
    // At least 1, so that the loops stepping through the text by this length always advance.
    return std::max<int32_t>(1, CopieCaractereTexte(e->texte + i, nullptr, Utf8(e)));
}

// The start of the character before offset i.
int32_t CaracterePrecedent(const EditionTexteMesure *e, int32_t i)
{
    if (i <= 0)
        return 0;
    i--;
    // Continuation bytes have the form 10xxxxxx, so stepping back over them lands on the lead
    // byte. With "é" stored as C3 A9, offset 2 gives 1, then 0.
    if (Utf8(e))
        while (i > 0 && ((uint8_t)e->texte[i] & 0xC0) == 0x80)
            i--;
    return i;
}

// Inserts bytes at an offset, the style runs after it following; false
// (nothing changed) when the text would reach its size limit.
Boolean Insere(EditionTexteMesure *e, int32_t i, const char *s, int32_t n)
{
    const int32_t l = Longueur(e);
    if (n <= 0)
        return true;
    // The sum must stay below the buffer size because the closing NUL needs the last byte.
    if (l + n >= kTailleTexteMesure || i < 0 || i > l)
        return false;
    // The + 1 moves the NUL along with the tail, so the text stays terminated without a separate
    // write.
    memmove(e->texte + i + n, e->texte + i, (size_t)(l - i + 1));
    memcpy(e->texte + i, s, (size_t)n);
    if (e->styles)
        ExtendedRunAdjust(i, n, e->styles);
    return true;
}

void Retire(EditionTexteMesure *e, int32_t i, int32_t n)
{
    const int32_t l = Longueur(e);
    // A count running past the end is cut to what remains, so callers may ask for more than there
    // is.
    n = std::min(n, l - i);
    if (i < 0 || n <= 0)
        return;
    memmove(e->texte + i, e->texte + i + n, (size_t)(l - i - n + 1));
    if (e->styles)
        ExtendedRunAdjust(i, -n, e->styles);
}

// Separators of the text, counted up to `limite`.
int32_t Separateurs(const EditionTexteMesure *e, int32_t limite)
{
    int32_t n = 0;
    for (int32_t i = 0; e->texte[i] && n < limite; i += LongueurCar(e, i))
        n += IsSeparateurSyllabeMode(e->ligne, e->texte[i]);
    return n;
}

// The offset after the separator that ends the last slot's syllable, or -1
// when the text holds no more syllables than slots.
int32_t DebutSurplus(const EditionTexteMesure *e)
{
    // A bar without slots can hold no syllable, so its whole text is surplus from offset 0; an
    // empty text has none.
    if (e->nbSlots <= 0)
        return Longueur(e) > 0 ? 0 : -1;
    int32_t vus = 0;
    // With 2 slots and "la le li ", taking the space as a separator, the second one is at offset 5
    // and the surplus "li " starts at 6. "la le " gives -1, since nothing follows its last
    // separator.
    for (int32_t i = 0; e->texte[i]; i += LongueurCar(e, i))
        if (IsSeparateurSyllabeMode(e->ligne, e->texte[i]) && ++vus == e->nbSlots) {
            const int32_t fin = i + LongueurCar(e, i);
            return e->texte[fin] ? fin : -1;
        }
    return -1;
}

int32_t Encode(uint32_t c, Boolean utf8, char *o)
{
    // `o` needs room for 4 bytes and gets no NUL. Outside UTF-8 only the low byte of the code is
    // kept.
    if (!utf8 || c < 0x80) {
        o[0] = (char)c;
        return 1;
    }
    if (c < 0x800) {
        // For example U+00E9 gives C0 | 3 = C3, then 80 | 29 = A9.
        o[0] = (char)(0xC0 | c >> 6);
        o[1] = (char)(0x80 | (c & 0x3F));
        return 2;
    }
    if (c < 0x10000) {
        o[0] = (char)(0xE0 | c >> 12);
        o[1] = (char)(0x80 | (c >> 6 & 0x3F));
        o[2] = (char)(0x80 | (c & 0x3F));
        return 3;
    }
    o[0] = (char)(0xF0 | c >> 18);
    o[1] = (char)(0x80 | (c >> 12 & 0x3F));
    o[2] = (char)(0x80 | (c >> 6 & 0x3F));
    o[3] = (char)(0x80 | (c & 0x3F));
    return 4;
}

Boolean Charge(EditionTexteMesure *e, uint16_t mesure, uint16_t couplet)
{
    // The field has a single text buffer, so changes to the current bar must be written with
    // EcritTexteMesure before another bar is loaded. The layout is asked for only when there is a
    // document.
    e->mesure = mesure;
    e->couplet = couplet;
    return ChargeTexteMesure(e, e->document != nullptr);
}

// The bar at the latest end time of the staff's items of the line.
int32_t DerniereMesureTextes(const EditionTexteMesure *e)
{
    PartitionHdl partition = (*e->portee)->partition;
    // Without items on the line this stays 0 and the result is the bar at time 0.
    // SupprimeSelectionTexteMesure uses the result to stop looking for syllables past the last
    // text.
    int32_t fin = 0;
    for (int16_t i = 0; i < (*e->portee)->nbTextes; i++) {
        const TextePortee &t = ((const TextePortee *)*(*e->portee)->textes)[i];
        if (t.ligne == (uint32_t)e->ligne)
            fin = std::max(fin, t.fin);
    }
    return GetMesureAuTemps(partition, (uint32_t)fin);
}

void Redessine(EditionTexteMesure *e)
{
    // InsereCaracteresTexteMesure clears dessinActif during its run, which silences this for each
    // character typed.
    if (e->document && e->dessinActif)
        MetAJourFenetreDocument(e->document, kContenuResetSurlignage);
}

} // namespace

void NormaliseSelectionTexteMesure(EditionTexteMesure *e)
{
    if (!e)
        return;
    // The selection collapses to a caret at its start, kept between 0 and the text's length.
    // Needed after a load or a deletion, when the old offsets may lie past the end.
    const int16_t l = (int16_t)Longueur(e);
    e->selDebut = std::max<int16_t>(0, std::min(e->selDebut, l));
    e->selFin = e->selDebut;
}

Boolean PasseMesureSuivanteTexte(int32_t ligne, EditionTexteMesure *e)
{
    if (!e || !e->portee)
        return false;
    // The current bar is written first because the move replaces the field's text.
    EcritTexteMesure(ligne, e);
    const Boolean layout = e->document != nullptr;
    // With no next bar to go to, one is added at the end of the score and the play order rebuilt,
    // then the move is tried again. False means the field could not advance; on true the caret is
    // at the start of the new text.
    if (!ChangeMesureTexte(e, 1, layout)) {
        PartitionHdl partition = (*e->portee)->partition;
        const int16_t n = (*partition)->nbMesures;
        DecaleMesuresPartitionEtVues(partition, n, 1, false, nullptr);
        RecalculeSequenceMesures(partition, true);
        if (e->document)
            MetAJourFenetreDocument(e->document, kContenuResetSurlignage);
        if ((*partition)->nbMesures <= n || !ChangeMesureTexte(e, 1, layout))
            return false;
    }
    e->selDebut = e->selFin = 0;
    e->etatMethodeSaisie = 0;
    return true;
}

Boolean RepousseSyllabesTexteMesure(int32_t ligne, EditionTexteMesure *e)
{
    if (!e || !e->portee)
        return false;
    Boolean bouge = false;
    // Each turn moves the surplus one bar on, until a bar can hold its text. With 2 slots per bar,
    // "la le li " followed by "lo lu " becomes "la le " and "li lo lu ", whose own surplus "lu "
    // goes on to the third bar. The field ends on the last bar reached, so a caller that wants the
    // first one back must reload it.
    for (int32_t debut = DebutSurplus(e); debut >= 0; debut = DebutSurplus(e)) {
        // Copied out, since the removal and the change of bar both overwrite the buffer. The
        // removal comes first because PasseMesureSuivanteTexte writes the bar as it then stands.
        const std::string reste(e->texte + debut);
        Retire(e, debut, (int32_t)reste.size());
        if (!PasseMesureSuivanteTexte(ligne, e)) {
            // No bar to take the surplus: it stays joined in this one.
            Insere(e, Longueur(e), reste.data(), (int32_t)reste.size());
            break;
        }
        if (!Insere(e, 0, reste.data(), (int32_t)reste.size())) {
            // The next bar is full to its limit: the surplus goes back.
            SysBeep(0);
            ChangeMesureTexte(e, -1, e->document != nullptr);
            Insere(e, Longueur(e), reste.data(), (int32_t)reste.size());
            break;
        }
        e->selDebut = 0;
        e->selFin = (int16_t)reste.size();
        bouge = true;
    }
    // Bars left along the way were written by PasseMesureSuivanteTexte; this writes the one the
    // field stopped on, including a surplus that was put back.
    EcritTexteMesure(ligne, e);
    if (bouge && e->def.drapeau)
        AjusteMesuresLigneTexte(false, e->portee, (int16_t)ligne);
    return bouge;
}

Boolean SupprimeSelectionTexteMesure(int32_t ligne, EditionTexteMesure *e)
{
    // True means that text was deleted, whether or not syllables then moved between bars.
    if (!e || e->selFin <= e->selDebut)
        return false;
    Retire(e, e->selDebut, e->selFin - e->selDebut);
    EcritTexteMesure(ligne, e);
    if (GetGardeSyllabesMesure()) {
        NormaliseSelectionTexteMesure(e);
        return true;
    }
    // The loop below uses this same field to visit other bars, so the place and the caret are kept
    // for the end.
    const uint16_t mesure0 = e->mesure, couplet0 = e->couplet;
    const int16_t caret = e->selDebut;
    const int32_t derniere = DerniereMesureTextes(e);
    const Boolean layout = e->document != nullptr;
    Boolean bouge = false;
    // Syllables are pulled only while the bar is exactly one separator short of its slots: with 4
    // slots, 3 separators pull one syllable from the next text, while 2 leave the bar as it is.
    while (e->nbSlots > 0 && Separateurs(e, e->nbSlots) == e->nbSlots - 1) {
        const uint16_t mesure = e->mesure, couplet = e->couplet;
        // The same limit as Insere's, with the NUL's byte set aside, so a syllable that passes the
        // test below is sure to fit when inserted.
        const int32_t place = kTailleTexteMesure - 1 - Longueur(e);
        // The next text to pull from, in play order.
        Boolean trouve = false;
        while (ChangeMesureTexte(e, 1, false)) {
            if (e->mesure > derniere)
                break;
            if (e->texte[0]) {
                trouve = true;
                break;
            }
            // An empty bar that has slots is a gap in the lyrics and ends the search; an empty bar
            // without slots is skipped.
            if (e->nbSlots > 0)
                break;
        }
        if (!trouve) {
            Charge(e, mesure, couplet);
            break;
        }
        // Measured before the syllable is taken. A bar that was full is now one short and must be
        // refilled in turn; one that already had room ends the chain.
        const Boolean pleine = Separateurs(e, e->nbSlots) >= e->nbSlots;
        int32_t n = 0;
        // The length taken includes the separator, so the pulled syllable brings its own ending.
        while (e->texte[n]) {
            const char c = e->texte[n];
            n += LongueurCar(e, n);
            if (IsSeparateurSyllabeMode(e->ligne, c))
                break;
        }
        if (n > place) {
            SysBeep(0);
            Charge(e, mesure, couplet);
            break;
        }
        // The giving bar is shortened and written before the receiving bar is loaded, since both
        // pass through the same buffer.
        const std::string pris(e->texte, (size_t)n);
        Retire(e, 0, n);
        EcritTexteMesure(ligne, e);
        Charge(e, mesure, couplet);
        Insere(e, Longueur(e), pris.data(), n);
        EcritTexteMesure(ligne, e);
        bouge = true;
        if (!pleine || !ChangeMesureTexte(e, 1, false))
            break;
    }
    if (bouge && e->def.drapeau)
        AjusteMesuresLigneTexte(false, e->portee, (int16_t)ligne);
    if (bouge && e->document) {
        // Freed and cleared before the redraw, so that the redraw cannot use the list from before
        // the syllables moved.
        if ((*e->portee)->listeAccords) {
            DisposeHandleMem((*e->portee)->listeAccords);
            (*e->portee)->listeAccords = nullptr;
        }
        Redessine(e);
    }
    e->mesure = mesure0;
    e->couplet = couplet0;
    ChargeTexteMesure(e, layout);
    e->selDebut = caret;
    NormaliseSelectionTexteMesure(e);
    return true;
}

Boolean AvanceCurseurTexteMesure(int32_t ligne, EditionTexteMesure *e)
{
    // True only when the caret went on to another bar; InsereCaracteresTexteMesure relies on this
    // to treat a following "/". `ligne` and e->ligne both serve as separator mode here, so they
    // must name the same line.
    if (!e)
        return false;
    const int32_t l = Longueur(e);
    if (e->selFin < l)
        e->selFin = (int16_t)(e->selFin + LongueurCar(e, e->selFin));
    // At the end of a full bar the caret moves on to the next one.
    if (e->selFin >= l && l > 0 && IsSeparateurSyllabeMode(ligne, e->texte[l - 1]) && e->nbSlots > 0 &&
        Separateurs(e, e->nbSlots) >= e->nbSlots) {
        if (e->document)
            Redessine(e);
        return PasseMesureSuivanteTexte(ligne, e);
    }
    e->selDebut = e->selFin;
    return false;
}

Boolean TapeCaractereTexteMesure(uint32_t c, int32_t ligne, EditionTexteMesure *e)
{
    if (!e || !e->portee)
        return false;
    e->versLaGauche = 0;
    switch (c) {
    case 8:
    case 127:
        // Without a selection, one character is selected first, so both delete keys end in
        // SupprimeSelectionTexteMesure. At either end of the text nothing happens: deleting never
        // reaches into the neighbouring bar.
        if (e->selFin <= e->selDebut) {
            if (c == 8) {
                if (e->selDebut <= 0)
                    return false;
                e->selDebut = (int16_t)CaracterePrecedent(e, e->selDebut);
            } else {
                if (e->selFin >= Longueur(e))
                    return false;
                e->selFin = (int16_t)(e->selFin + LongueurCar(e, e->selFin));
            }
        }
        SupprimeSelectionTexteMesure(ligne, e);
        return false;
    case 28:
        e->selDebut = e->selFin = (int16_t)CaracterePrecedent(e, e->selDebut);
        e->versLaGauche = 1;
        return false;
    case 29:
        return AvanceCurseurTexteMesure(ligne, e);
    default: break;
    }
    SupprimeSelectionTexteMesure(ligne, e);
    // Of the remaining control codes only line feed and carriage return are inserted.
    if (c < 32 && c != 10 && c != 13)
        return false;
    char code[4];
    const int32_t n = Encode(c, Utf8(e), code);
    if (!Insere(e, e->selDebut, code, n)) {
        SysBeep(0);
        return false;
    }
    // Pushing the surplus leaves the field on a later bar, so the bar typed in is loaded again
    // with the caret still before the new character. AvanceCurseurTexteMesure then steps over it.
    const uint16_t mesure = e->mesure, couplet = e->couplet;
    const int16_t selDebut = e->selDebut;
    if (!GetGardeSyllabesMesure() && RepousseSyllabesTexteMesure(ligne, e)) {
        Charge(e, mesure, couplet);
        e->selDebut = e->selFin = std::min<int16_t>(selDebut, (int16_t)Longueur(e));
        Redessine(e);
    }
    e->selFin = e->selDebut;
    return AvanceCurseurTexteMesure(ligne, e);
}

void InsereCaracteresTexteMesure(SDoc *doc, int32_t ligne, EditionTexteMesure *e, const char *texte)
{
    if (!e || !texte)
        return;
    (void)doc;
    // Both are cleared for the whole run, so that widths are adjusted once at the end and nothing
    // is redrawn per character. They must be restored before returning.
    const uint8_t elargit = e->def.drapeau, dessin = e->dessinActif;
    e->def.drapeau = 0;
    e->dessinActif = 0;
    Boolean passe = false;
    for (const char *p = texte; *p;) {
        uint32_t c = (uint8_t)*p;
        int32_t l = 1;
        // The lead byte gives the length and its first bits, and each continuation byte adds six:
        // C3 A9 gives 3, then 3 << 6 | 29 = E9. On a line that isn't UTF-8 each byte is a
        // character.
        if (c >= 0xC0 && Utf8(e)) {
            l = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : 2;
            c &= l == 2 ? 0x1F : l == 3 ? 0x0F : 0x07;
            for (int32_t k = 1; k < l && (p[k] & 0xC0) == 0x80; k++)
                c = c << 6 | (p[k] & 0x3F);
        }
        p += l;
        // "/" moves to the next bar unless the character before it already did. With 2 slots, the
        // last space of "la le /li" fills the bar and moves on, so the "/" is passed over and "li"
        // starts the very next bar.
        if (c == '/') {
            if (!passe)
                PasseMesureSuivanteTexte(ligne, e);
            continue;
        }
        passe = TapeCaractereTexteMesure(c, ligne, e);
    }
    // When syllables are kept in their bars, typing itself does not write the text, so the last
    // bar would be lost without this.
    EcritTexteMesure(ligne, e);
    e->def.drapeau = elargit;
    e->dessinActif = dessin;
    if (elargit)
        AjusteMesuresLigneTexte(false, e->portee, (int16_t)ligne);
}

// The word [debut, fin) selected and given to the word callback; a word
// it replaces is cut and the new one typed in.
static void RemplaceMotTexteMesure(int32_t ligne, EditionTexteMesure *e, int16_t debut, int16_t fin)
{
    e->selDebut = debut;
    e->selFin = fin;
    char mot[kMotTexteMesure];
    memset(mot, 0, sizeof mot);
    std::string utf(e->texte + debut, (size_t)(fin - debut));
    // The callback works on MacRoman text, so a UTF-8 word is converted for it and its answer
    // converted back.
    if (Utf8(e)) {
        int32_t n = 0;
        char *roman = (char *)UTFToStr(utf.c_str(), kTeloCharsetMacRoman, &n);
        if (roman) {
            memcpy(mot, roman, (size_t)std::max<int32_t>(0, std::min<int32_t>(n, kMaxMotTexteMesure)));
            DisposeEncodedStr(roman);
        }
    } else {
        // No bound is needed: CliqueTexteMesure limits the word to kMaxMotTexteMesure bytes.
        memcpy(mot, utf.data(), utf.size());
    }
    // A refusal leaves the text unchanged and the word selected.
    if (!e->rappelMot(e->portee, (int16_t)e->mesure, mot, (int16_t)strlen(mot)))
        return;
    // The callback may have filled the buffer, so its end is forced before it is read as a string.
    mot[kMotTexteMesure - 1] = 0;
    std::string nouveau = mot;
    if (Utf8(e)) {
        char *converti = StrToUTF(mot, kTeloCharsetMacRoman, (int32_t)strlen(mot));
        nouveau = converti ? converti : "";
        if (converti)
            DisposeEncodedStr(converti);
    }
    const uint16_t mesure = e->mesure, couplet = e->couplet;
    CopieTexteMesure(e);
    SupprimeSelectionTexteMesure(ligne, e);
    e->selDebut = e->selFin = (int16_t)std::min<int32_t>(debut, Longueur(e));
    InsereCaracteresTexteMesure(e->document, ligne, e, nouveau.c_str());
    // The new word stays selected from its start while the field is still
    // the bar it was typed in.
    if (e->mesure == mesure && e->couplet == couplet && debut <= e->selFin)
        e->selDebut = debut;
    if (e->dessinActif) {
        if (e->document)
            MetAJourFenetreDocument(e->document, kContenuResetSurlignage);
        DessineTexteMesureEdition(ligne, e);
    }
}

void CliqueTexteMesure(Point point, int32_t ligne, EditionTexteMesure *e, Boolean shift, int16_t boutons)
{
    if (!e)
        return;
    const int32_t n = Longueur(e);
    const int16_t offset =
        (int16_t)std::max<int32_t>(0, std::min<int32_t>(GetOffsetTexteMesure(ligne, e, point.h), n));
    // The word around the offset: the run of bytes above the space.
    int16_t debut = offset, fin = offset;
    // The cast matters: bytes of accented characters are 0x80 and above, and as signed chars they
    // would be negative and end the word. The same fact keeps the bounds from falling inside a
    // UTF-8 character.
    while (debut > 0 && (uint8_t)e->texte[debut - 1] > 32)
        debut--;
    while (fin < n && (uint8_t)e->texte[fin] > 32)
        fin++;
    if ((boutons & kBoutonSecondaireTexte) && e->rappelMot) {
        RemplaceMotTexteMesure(ligne, e, debut, (int16_t)std::min<int32_t>(fin, debut + kMaxMotTexteMesure));
        return;
    }
    if (GetNbClics() >= 1) {
        e->selDebut = debut;
        e->selFin = fin;
        return;
    }
    if (shift) {
        // The end on the word's side moves to the word's start.
        if (debut < e->selDebut)
            e->selDebut = debut;
        else
            e->selFin = debut;
        return;
    }
    e->selDebut = e->selFin = offset;
    Point souris = point;
    while (BoutonEncoreEnfonce()) {
        AttendMouvementSouris(&souris);
        const int16_t ici =
            (int16_t)std::max<int32_t>(0, std::min<int32_t>(GetOffsetTexteMesure(ligne, e, souris.h), n));
        // The offset of the first press stays the anchor, and ordering the two ends lets the drag
        // go either way. The length `n` stays valid because dragging changes no text.
        const int16_t a = std::min(offset, ici), b = std::max(offset, ici);
        if (a == e->selDebut && b == e->selFin)
            continue;
        e->selDebut = a;
        e->selFin = b;
        if (e->dessinActif)
            DessineTexteMesureEdition(ligne, e);
    }
}

void RemplitLigneTextePortee(PorteeHdl portee, int16_t ligne, const char *texte, int32_t longueur)
{
    if (!portee || !texte || longueur < 0 || !GetBlocAffichageOptionnel(portee, ligne))
        return;
    // Filling needs syllables to flow between bars, so the setting is turned off here and put back
    // at the end.
    const Boolean garde = GetGardeSyllabesMesure();
    SetGardeSyllabesMesure(false);
    SupprimeLigneTextePortee(portee, ligne);
    EditionTexteMesure *e = NouvelleEditionTexteMesure(nullptr, portee, ligne);
    if (e) {
        e->dessinActif = 0;
        // The text comes as UTF-8 whatever the line's own setting.
        e->def.octet3 = 1;
        if (ChargeTexteMesure(e, false)) {
            // The copy supplies the NUL that the typing loop stops on, since `texte` comes with a
            // length.
            const std::string s(texte, (size_t)longueur);
            InsereCaracteresTexteMesure(nullptr, ligne, e, s.c_str());
        }
        LibereEditionTexteMesure(e);
    }
    SupprimeTextesVidesPortee(portee);
    SetGardeSyllabesMesure(garde);
}

void RefaitTextesMesure(SDoc *doc, PorteeHdl portee, int16_t mesure, int16_t ligne, Handle index)
{
    if (!portee || !index || !*index || !GetBlocAffichageOptionnel(portee, ligne))
        return;
    // The copy and paste below go through the scrap, so the user's content is saved and put back
    // after the loop, including when it stops early.
    Handle presse = PreserveScrap();
    const int32_t n = (int32_t)(GetHandleSize(index) / (int32_t)sizeof(EntreeIndexParoles));
    int16_t couplet = 0;
    for (int32_t i = 0; i < n; i++) {
        // Passes over other bars don't advance the verse number. With bars played 0, 1, 0, 1 and
        // `mesure` 1, entries 1 and 3 stand for verses 0 and 1.
        if (((const EntreeIndexParoles *)*index)[i].mesure != mesure)
            continue;
        // The k-th pass over the bar stands for verse k.
        EditionTexteMesure *e = NouvelleEditionTexteMesure(doc, portee, ligne);
        if (!e)
            break;
        e->dessinActif = 0;
        e->mesure = (uint16_t)mesure;
        // Counted before the text is looked at, so an empty verse still uses up its number.
        e->couplet = (uint16_t)couplet++;
        if (ChargeTexteMesure(e, false) && e->texte[0]) {
            // Typed again into the bar's new slots, flowing as typing does.
            e->selDebut = 0;
            e->selFin = (int16_t)Longueur(e);
            CopieTexteMesure(e);
            SupprimeSelectionTexteMesure(ligne, e);
            ColleTexteMesure(ligne, e);
            EcritTexteMesure(ligne, e);
        }
        LibereEditionTexteMesure(e);
    }
    RestoreScrap(presse);
}

void SupprimeSyllabesMesure(SDoc *, PorteeHdl portee, int16_t mesure, int16_t ligne, Handle index,
                            ExtendedTEHandle texte)
{
    DefLigneTexte *d = portee ? GetBlocAffichageOptionnel(portee, ligne) : nullptr;
    if (!d || !index || !*index || !texte)
        return;
    const int32_t n = (int32_t)(GetHandleSize(index) / (int32_t)sizeof(EntreeIndexParoles));
    // From the last part to the first, the "/" that ends the part before
    // each of the bar's parts goes, so that they join the parts before.
    for (int32_t i = n - 1; i >= 0; i--) {
        // Going backwards keeps the offsets still to be used valid, as each deletion shifts only
        // what follows it. With "abc/def/ghi/" and the bar's part at offset 4, the "/" at 3 goes,
        // leaving "abcdef/ghi/". A part at offset 0 has nothing before it to join.
        const EntreeIndexParoles entree = ((const EntreeIndexParoles *)*index)[i];
        if (entree.mesure != mesure || entree.offset == 0)
            continue;
        ExtendedTESetSelect((int32_t)entree.offset - 1, (int32_t)entree.offset, texte);
        ExtendedTEDelete(texte);
    }
    StyleTexte style = d->styleB;
    char *bloc = CvtExtendedTEToTextData(texte, 0, &style);
    if (bloc) {
        // The whole line is laid out again from the joined text, so segments after a removed "/"
        // move up one place. With `false` no bars are added to the score.
        PlaceTextePortee(portee, ligne, bloc, (int32_t)strlen(bloc), nullptr, false);
        LibereTexteData(bloc);
    }
}
