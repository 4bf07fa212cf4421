// The documentation search index (see the header).
#include "BreIndexAide.h"

#include "BreAide.h"
#include "BreAlertes.h"
#include "BreCurseurs.h"
#include "BreFiles.h"
#include "BreHTMLTexte.h"
#include "BreIndexInterface.h"
#include "BreLangue.h"
#include "Memory.h"
#include "Paths.h"
#include "SingleByteText.h"

#include <cctype>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <strings.h>
#include <string>
#include <vector>

namespace {

// Turns the single-file HTML manual into a flat tagged text in a temporary file, then hands that
// text back to a search byte by byte or in runs. Building goes from LitPageImprimable, which cuts
// out and decodes one page, through EcritPage, which strips tags and squeezes spaces, into the
// buffered Sortie. FixeFichierIndexAide then makes the finished file the current index. The
// reading functions share sLecture: the first read after a reset rewinds the file and allocates
// the buffer, and handing out the zero byte stops the reader until the next reset.
const OSType kTagTamponLecture = TELO_FOURCC('g', 'c', 'm', 'a');
const OSType kTagBloc = TELO_FOURCC('m', 'l', 'g', 'r');
const int16_t kCurseurOccupe = 39;
const int16_t kCurseurNormal = 40;
const int32_t kLongueurMaxEntite = 253;
const int32_t kLongueurMaxBalise = 254;

// The reader's state.
struct LectureIndex {
    int16_t fichier;
    Ptr tampon;
    int32_t remplis;
    int32_t position;
    // Counts across refills, unlike position, which restarts at 0 with each buffer.
    int32_t lus;
    Boolean fin;
};
LectureIndex sLecture;

// Keeps fichier, so the same index can be read again: with tampon null, the next RemplitLecture
// seeks to 0 and allocates afresh.
void LibereTamponLecture()
{
    if (sLecture.tampon)
        DisposePtrMem(sLecture.tampon);
    sLecture.tampon = nullptr;
    sLecture.remplis = sLecture.position = sLecture.lus = 0;
    sLecture.fin = 0;
}

// The output of the manual index, through one buffer.
struct Sortie {
    int16_t fichier;
    std::vector<char> tampon;
    // Drops to 0 on a short write and stays there; writing goes on, and IndexManuel tests it once
    // at the end.
    Boolean ok = 1;
    void Vide()
    {
        if (!tampon.empty() && TempWrite(tampon.data(), 1, (int32_t)tampon.size(), fichier) != (int32_t)tampon.size())
            ok = 0;
        tampon.clear();
    }
    void Ecrit(const char *octets, size_t n)
    {
        // The flush comes before the append, so a piece larger than the buffer is still taken
        // whole: the vector grows past its reserve.
        if (tampon.size() + n >= (size_t)kTailleTamponIndexAide - 1)
            Vide();
        tampon.insert(tampon.end(), octets, octets + n);
    }
    void Ecrit(const char *texte) { Ecrit(texte, strlen(texte)); }
    void Car(char c) { Ecrit(&c, 1); }
};

// A field of a page header: up to the next vertical bar or the end, cut
// after 254 characters; the position after the bar (or at the end).
char *LitChamp(char *p, char *champ)
{
    size_t n = 0;
    while (*p && *p != '|') {
        // Characters past the limit are skipped rather than left behind, so the next field still
        // starts just after the bar.
        if (n < kTailleChampPageImprimable - 1)
            champ[n++] = *p;
        p++;
    }
    champ[n] = 0;
    return *p == '|' ? p + 1 : p;
}

void Elague(char *texte)
{
    size_t n = strlen(texte);
    while (n > 0 && isspace((unsigned char)texte[n - 1]))
        texte[--n] = 0;
    size_t i = 0;
    while (texte[i] && isspace((unsigned char)texte[i]))
        i++;
    // The n - i + 1 bytes moved include the terminator.
    memmove(texte, texte + i, n - i + 1);
}

// Tests a trimmed copy, so "notes.TXT " counts as a text page while nom itself stays as read.
Boolean ExtensionTxt(const char *nom)
{
    char copie[kTailleChampPageImprimable];
    snprintf(copie, sizeof copie, "%s", nom);
    Elague(copie);
    const char *point = strrchr(copie, '.');
    return point && strcasecmp(point + 1, "txt") == 0;
}

// Tries the manual in the interface language, then the XML one in language 1. On failure `second`
// holds the last name or path tried, for the caller's alert.
FILE *OuvreManuel(char *second, size_t taille)
{
    char chemin[kTailleCheminAide];
    if (CheminPageAide(GetLangueInterface(), kFichierManuel, chemin, sizeof chemin))
        if (FILE *f = OuvreFichier(chemin, "rb"))
            return f;
    snprintf(second, taille, "%s", kFichierManuelXML);
    if (CheminPageAide(1, kFichierManuelXML, chemin, sizeof chemin)) {
        snprintf(second, taille, "%s", chemin);
        return OuvreFichier(chemin, "rb");
    }
    return nullptr;
}

void EcritPage(Sortie &s, const char *texte, char *dernier)
{
    const char *p = texte;
    while (*p) {
        int32_t c = LitCarHTML(&p);
        if (c == '<') {
            char balise[kLongueurMaxBalise + 1];
            int32_t n = 0;
            while (*p) {
                const int32_t b = LitCarHTML(&p);
                if (b == '>')
                    break;
                if (n < kLongueurMaxBalise)
                    balise[n++] = (char)b;
            }
            balise[n] = 0;
            // The first two letters decide, in either case, so "br", "BR/" and "br /" each become
            // a carriage return; other tags leave nothing.
            if (n >= 2 && toupper((unsigned char)balise[0]) == 'B' && toupper((unsigned char)balise[1]) == 'R')
                s.Car('\r');
            continue;
        }
        if (c < 32)
            c = ' ';
        // dernier belongs to the caller and outlives the page, so a run of blanks is squeezed even
        // across two pages. Control characters became spaces just above and join the run.
        if (c == ' ' && *dernier == ' ')
            continue;
        s.Car((char)c);
        *dernier = (char)c;
    }
}

int32_t IndexManuel()
{
    char second[kTailleCheminAide] = "";
    FILE *manuel = OuvreManuel(second, sizeof second);
    if (!manuel) {
        Avertissement(nullptr, 0, "File '%s' not found", second);
        return 0;
    }
    const int16_t fichier = TempNew("Manuel", 0);
    if (fichier <= 0) {
        fclose(manuel);
        return 0;
    }
    Sortie s;
    s.fichier = fichier;
    s.tampon.reserve(kTailleTamponIndexAide);
    char dernier = 0;
    char titre[kTailleChampPageImprimable], nom[kTailleChampPageImprimable];
    while (Ptr page = LitPageImprimable(manuel, titre, nom)) {
        // Pages named .txt are left out of the index, but their block is still freed below.
        if (!ExtensionTxt(nom)) {
            char titreMac[1024];
            TexteHTMLVersMacRoman(titre, titreMac, sizeof titreMac);
            Elague(nom);
            s.Ecrit("{T");
            s.Ecrit(titreMac);
            s.Ecrit("}{N");
            s.Ecrit(nom);
            s.Ecrit("}");
            EcritPage(s, page, &dernier);
            s.Ecrit("{E}");
        }
        DisposePtrMem(page);
    }
    fclose(manuel);
    s.Car(0);
    s.Vide();
    // A failed write discards the file before it is registered, so the index in use until now
    // stays current.
    if (!s.ok) {
        TempDispose(fichier);
        return 0;
    }
    FixeFichierIndexAide(fichier);
    return TempGetSize(fichier);
}

} // namespace

void EcritIndexAide(int16_t fichier, const char *format, ...)
{
    va_list args, copie;
    va_start(args, format);
    // The measuring call uses up its argument list, so it runs on a copy and args is kept for the
    // real formatting.
    va_copy(copie, args);
    const int n = vsnprintf(nullptr, 0, format, copie);
    va_end(copie);
    if (n > 0) {
        std::string texte((size_t)n + 1, '\0');
        vsnprintf(&texte[0], texte.size(), format, args);
        TempWrite(texte.data(), 1, n, fichier);
    }
    va_end(args);
}

int16_t GetFichierIndexAide(void) { return sLecture.fichier; }

void FixeFichierIndexAide(int16_t fichier)
{
    LibereTamponLecture();
    sLecture.fichier = fichier;
}

void RecommenceLectureIndexAide(void) { LibereTamponLecture(); }

int32_t GetOctetsLusIndexAide(void) { return sLecture.lus; }

Boolean FinIndexAide(void) { return sLecture.fin || sLecture.fichier < 1; }

// Makes sure bytes are buffered ahead of the reader; false at the end.
static Boolean RemplitLecture()
{
    if (sLecture.fichier < 1 || sLecture.fin)
        return 0;
    if (!sLecture.tampon) {
        TempSetPos(sLecture.fichier, 0);
        sLecture.tampon = NewPtrMem(kTailleTamponIndexAide + 1, kTagTamponLecture);
        // Lack of memory is treated as the end of the index, so a caller looping on the reader
        // stops.
        if (!sLecture.tampon) {
            sLecture.fin = 1;
            return 0;
        }
        sLecture.remplis = sLecture.position = 0;
    }
    if (sLecture.position >= sLecture.remplis) {
        int32_t n = TempRead(sLecture.tampon, 1, kTailleTamponIndexAide, sLecture.fichier);
        if (n < 0)
            n = 0;
        // A short read is the end of the file, and a zero is added so the reader meets one even if
        // the file has none. With 100 bytes read, remplis becomes 101; a full read of 131072 gets
        // no zero.
        if (n < kTailleTamponIndexAide)
            sLecture.tampon[n++] = 0;
        sLecture.remplis = n;
        sLecture.position = 0;
    }
    return 1;
}

// The pointer aims into the shared buffer and holds until the next refill or reset.
int32_t OctetsDisponiblesIndexAide(const uint8_t **octets)
{
    if (!RemplitLecture())
        return 0;
    *octets = (const uint8_t *)sLecture.tampon + sLecture.position;
    return sLecture.remplis - sLecture.position;
}

void AvanceIndexAide(int32_t n)
{
    if (n <= 0 || !sLecture.tampon)
        return;
    // The clamp keeps position inside the buffer, so a larger count does not carry over to the
    // next refill.
    if (n > sLecture.remplis - sLecture.position)
        n = sLecture.remplis - sLecture.position;
    sLecture.position += n;
    sLecture.lus += n;
}

int32_t LitCarIndexAide(void)
{
    if (!RemplitLecture())
        return 0;
    const uint8_t c = (uint8_t)sLecture.tampon[sLecture.position++];
    sLecture.lus++;
    if (c == 0)
        sLecture.fin = 1;
    return c;
}

Ptr LitJusquaMarque(FILE *fichier, const char *marque)
{
    std::string texte;
    const size_t m = strlen(marque);
    int c;
    while (fichier && (c = getc(fichier)) != EOF) {
        texte += (char)c;
        // Comparing the tail after each byte finds the marker wherever it falls; an empty marker
        // reads to the end of the file.
        if (m && texte.size() >= m && memcmp(texte.data() + texte.size() - m, marque, m) == 0)
            break;
    }
    Ptr bloc = NewPtrMem((Size)texte.size() + 1, kTagBloc);
    if (!bloc)
        return nullptr;
    memcpy(bloc, texte.data(), texte.size());
    bloc[texte.size()] = 0;
    return bloc;
}

Ptr LitPageImprimable(FILE *fichier, char *titre, char *nom)
{
    titre[0] = nom[0] = 0;
    // At the end of the file this gives an empty block, not null; the empty second block below is
    // what tells that no page is left.
    Ptr avant = LitJusquaMarque(fichier, "<!--|");
    if (!avant)
        return nullptr;
    DisposePtrMem(avant);
    static const char kFin[] = "<!--ENDPAGE-->";
    Ptr bloc = LitJusquaMarque(fichier, kFin);
    if (!bloc)
        return nullptr;
    size_t n = strlen(bloc);
    if (n == 0) {
        DisposePtrMem(bloc);
        return nullptr;
    }
    // A last page without its end marker is kept whole.
    if (n >= sizeof kFin - 1 && strcmp(bloc + n - (sizeof kFin - 1), kFin) == 0)
        bloc[n -= sizeof kFin - 1] = 0;
    char *p = bloc;
    // A page marked STARTPAGE holds ordinary HTML and is just moved to the start of the block. The
    // other form has its markup encoded and is decoded below.
    const Boolean brut = strncmp(p, "STARTPAGE|", 10) == 0;
    if (brut)
        p += 10;
    p = LitChamp(p, nom);
    p = LitChamp(p, titre);
    // The three bytes that close the header's comment.
    for (int i = 0; i < 3 && *p; i++)
        p++;
    if (brut) {
        memmove(bloc, p, strlen(p) + 1);
        return bloc;
    }
    // Decoding works in place: each source byte gives at most one output byte, so ecrit cannot
    // overtake p. A bar, "b", a tab and "Hi" become "<b>Hi", and "-%" becomes "--".
    char *ecrit = bloc;
    char precedent = 0;
    while (*p) {
        const uint8_t c = (uint8_t)*p++;
        if (c == 0xA7) {
            *ecrit++ = '|';
        } else if (c == '|') {
            *ecrit++ = '<';
        } else if (c == '\t') {
            *ecrit++ = '>';
        } else if (c == '%') {
            *ecrit++ = precedent == '-' ? '-' : '%';
        } else if (c == '<') {
            // Skips the three bytes after a literal "<", while the ">" case takes back two written
            // ones, so "<!--" and "-->" vanish and what stood between them stays.
            for (int i = 0; i < 3 && *p; i++)
                p++;
        } else if (c == '>') {
            for (int i = 0; i < 2 && ecrit > bloc; i++)
                ecrit--;
        } else {
            *ecrit++ = (char)c;
        }
        precedent = (char)c;
    }
    *ecrit = 0;
    return bloc;
}

int32_t LitCarHTML(const char **texte)
{
    const uint8_t c = (uint8_t)**texte;
    if (!c)
        return 0;
    (*texte)++;
    if (c == '&') {
        char nom[kLongueurMaxEntite + 2];
        int32_t n = 0;
        const char *p = *texte;
        while (*p && *p != ';' && *p != ' ' && n <= kLongueurMaxEntite)
            nom[n++] = *p++;
        nom[n] = 0;
        // A space before any semicolon means a bare ampersand: in "R & D" the pointer stays just
        // past it and the rest is read normally.
        if (*p == ' ')
            return '&';
        *texte = *p == ';' ? p + 1 : p;
        return CaractereEntiteHTML(nom);
    }
    // In Windows-1252 0x95 is a bullet and 0x84, 0x93 and 0x94 are double quotes, but as Unicode
    // values they are control codes, so they are dealt with before the general conversion.
    if (c == 0x95)
        return 0xA5;
    if (c == 0x93 || c == 0x94 || c == 0x84)
        return '"';
    if (c >= 128) {
        const int32_t mac = UnicodeCharToMacRoman(c);
        return mac > 0 && mac < 256 ? mac : '?';
    }
    return c;
}

int32_t ConstruitIndexAide(Boolean interface)
{
    SetCurseur(kCurseurOccupe);
    const int32_t taille = interface ? ConstruitIndexInterface() : IndexManuel();
    SetCurseur(kCurseurNormal);
    return taille;
}
