// The documentation search (see the header). The entry text and the query
// are in the interface code page, like the index; rows and excerpts are
// UTF-8. Hits are looked for window by window (380 characters) from the
// window start on, never from the entry's start again.
#include "BreRechercheAide.h"

#include "BreIndexAide.h"
#include "BreItems.h"
#include "EncodedStrings.h"
#include "ExtendedTE.h"
#include "ExtendedTEEdit.h"
#include "ExtendedTEStyles.h"
#include "Memory.h"
#include "StringObjects.h"
#include "TeloStrings.h"
#include "TextConversion.h"

#include <cstdio>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#include <cstring>
#include <string>
#include <strings.h>
#include <vector>

namespace {

const OSType kTagEntree = TELO_FOURCC('r', 'd', 'o', 'c');
const OSType kTagApercus = TELO_FOURCC('t', 't', 'x', 't');
const int32_t kMaxMotsRequete = 128;
const int16_t kPoliceApercu = 13;
const int16_t kTailleApercu = 12;
const uint8_t kFaceGras = 1;
const char kFormatPlusDe[] = ">%d";
const int32_t kAffichePlusDe = 499;

EtatRechercheAide sEtat = {0, nullptr, kOptionUnResultatParPage | kOptionRechercheEt | kOptionDansDocumentation, {0, 0, 0, 0}, "",
                           0, 0, 0, (int16_t)0xFFFF, 0, "", "", "", "", nullptr, nullptr};

struct Ligne {
    std::string cellules[kColonnesResultatAide + 1];
};
std::vector<Ligne> sLignes;

Boolean CarMot(uint8_t c) { return (c >= '0' && c <= '9') || c >= 'A'; }

// upcase of every byte, looked up rather than called in the scan.
const uint8_t *Majuscules()
{
    static uint8_t table[256];
    static bool faite = false;
    if (!faite) {
        for (int32_t c = 0; c < 256; c++)
            table[c] = (uint8_t)upcase(c);
        faite = true;
    }
    return table;
}

std::string VersUTF8(const char *texte, size_t n)
{
    std::string source(texte, n);
    char *utf = StrToUTF(source.c_str(), TeloInterfaceCharset(), (int32_t)source.size());
    if (!utf)
        return source;
    std::string s = utf;
    DisposeEncodedStr(utf);
    return s;
}

void SoulignesEnEspaces(std::string &s)
{
    for (char &c : s)
        if (c == '_')
            c = ' ';
}

void CopieChamp(char *champ, const std::string &valeur)
{
    snprintf(champ, kLongueurChampRecherche + 1, "%s", valeur.c_str());
}

// The excerpt as a styled record over item 13, the query's words in bold
// blue; null when it cannot be made.
ExtendedTEHandle CreeApercu(DialogPtr dialogue, const std::string &extrait, const char *requete)
{
    Rect r = {0, 0, 100, 300};
    if (dialogue)
        GetRectItem(dialogue, kItemApercuAide, &r);
    InsetRect(&r, 2, 2);
    r.right = (int16_t)(r.right - 8);
    ExtendedTEHandle te = ExtendedTEStylNew(&r, &r);
    if (!te)
        return nullptr;
    ExtendedSetUnicodeMode(te, true);
    ExtendedTextStyle style = {};
    style.font = kPoliceApercu;
    style.size = kTailleApercu;
    style.face = 0;
    ExtendedTESetStyle(doAll, &style, 0, te);
    ExtendedTEInsert(extrait.data(), (int32_t)extrait.size(), te);
    const std::string requeteUTF = VersUTF8(requete, strlen(requete));
    char mots[kMaxMotsRequete][kLongueurChampRecherche + 1];
    const int32_t n = CoupeMotsRequete(requeteUTF.c_str(), mots, kMaxMotsRequete);
    ExtendedTextStyle gras = style;
    gras.face = kFaceGras;
    gras.color = RGBColor{0, 0, 65535};
    for (int32_t m = 0; m < n; m++) {
        const size_t l = strlen(mots[m]);
        size_t debut = 0;
        while (debut < extrait.size()) {
            const int16_t trouve = TrouveMotTexte(extrait.c_str() + debut, mots[m]);
            if (trouve < 0)
                break;
            const size_t a = debut + (size_t)trouve;
            ExtendedTESetStyleRange(doFace | doColor, &gras, (int32_t)a, (int32_t)(a + l), (*te)->hStyle, te, 0);
            debut = a + l;
        }
    }
    return te;
}

void AjouteApercu(ExtendedTEHandle te)
{
    if (!sEtat.apercus) {
        sEtat.apercus = NewHandleMemClear(0, kTagApercus);
        if (!sEtat.apercus)
            return;
    }
    const Size n = (Size)sLignes.size();
    SetHandleSize(sEtat.apercus, n * (Size)sizeof(ExtendedTEHandle));
    if (GetHandleSize(sEtat.apercus) != n * (Size)sizeof(ExtendedTEHandle)) {
        if (te)
            ExtendedTEDispose(te);
        return;
    }
    ((ExtendedTEHandle *)*sEtat.apercus)[n - 1] = te;
}

void AfficheNombre(DialogPtr dialogue)
{
    if (!dialogue)
        return;
    char texte[32];
    TexteNombreResultatsAide((int32_t)sLignes.size(), texte, sizeof texte);
    SetTexteItem(dialogue, kItemNombreResultatsAide, texte);
}

// One result for the hit at a, the excerpt from s. False when the page
// already has its row (one result per page).
Boolean AjouteResultat(DialogPtr dialogue, ListHandle liste, const char *texte, int32_t longueur, int32_t s)
{
    const Boolean parPage = (sEtat.options & kOptionUnResultatParPage) && (sEtat.options & kOptionDansDocumentation);
    Ligne ligne;
    ligne.cellules[0] = VersUTF8(sEtat.titre, strlen(sEtat.titre));
    SoulignesEnEspaces(ligne.cellules[0]);
    ligne.cellules[1] = VersUTF8(sEtat.page, strlen(sEtat.page));
    ligne.cellules[2] = VersUTF8(sEtat.ancre, strlen(sEtat.ancre));
    ligne.cellules[3] = VersUTF8(sEtat.localisation, strlen(sEtat.localisation));
    const int32_t n = longueur - s < kLongueurMaxExtraitAide ? longueur - s : kLongueurMaxExtraitAide;
    ligne.cellules[4] = VersUTF8(texte + s, (size_t)n);
    SoulignesEnEspaces(ligne.cellules[4]);
    if (parPage)
        for (const Ligne &l : sLignes)
            if (l.cellules[1] == ligne.cellules[1])
                return 0;
    sLignes.push_back(ligne);
    const int16_t rang = (int16_t)(sLignes.size() - 1);
    if (liste) {
        LDoDraw(0, liste);
        LAddRow(1, rang, liste);
        for (int16_t c = 0; c < kColonnesResultatAide; c++) {
            const std::string &v = ligne.cellules[c];
            LSetCell(v.data(), (int16_t)(v.size() > 254 ? 254 : v.size()), Cell{rang, c}, liste);
        }
        LDoDraw(1, liste);
        LDraw(Cell{rang, 0}, liste);
    }
    AjouteApercu(CreeApercu(dialogue, ligne.cellules[4], sEtat.requete));
    if (sLignes.size() == 1) {
        if (liste)
            LSetSelect(1, Cell{0, 0}, liste);
        if (dialogue)
            InvalideItem(dialogue, kItemApercuAide);
    }
    AfficheNombre(dialogue);
    return 1;
}

// What a window gives: its hit (relative to the window start), none
// because a word is absent from there on (so from every later window too),
// or none because the words lie too far apart.
enum { kMotAbsent = -1, kMotsEloignes = -2 };

int16_t TrouveReplie(const char *texte, const char *mot, int32_t n, size_t longueur);

// A word in the text of known length (whole words or not).
int16_t TrouveMotLongueur(const char *texte, size_t longueur, const char *mot, Boolean entiers)
{
    const int32_t n = (int32_t)strlen(mot);
    if (entiers || n < 2)
        return TrouveMotTexteRegle(texte, mot, entiers);
    return TrouveReplie(texte, mot, n > kLongueurChampRecherche ? kLongueurChampRecherche : n, longueur);
}

int32_t ChercheFenetre(const char *texte, size_t longueur, char mots[][kLongueurChampRecherche + 1], int32_t n,
                       Boolean et, Boolean entiers)
{
    if (n == 0)
        return kMotAbsent;
    if (!et) {
        for (int32_t m = 0; m < n; m++) {
            const int16_t h = TrouveMotLongueur(texte, longueur, mots[m], entiers);
            if (h >= 0)
                return h;
        }
        return kMotAbsent;
    }
    int32_t meilleur = -1;
    for (int32_t m = 0; m < n; m++) {
        const int16_t h = TrouveMotLongueur(texte, longueur, mots[m], entiers);
        if (h < 0)
            return kMotAbsent;
        if (meilleur < 0) {
            meilleur = h;
        } else {
            const int32_t ecart = h > meilleur ? h - meilleur : meilleur - h;
            if (ecart > kFenetreProximiteAide)
                return kMotsEloignes;
            if (h < meilleur)
                meilleur = h;
        }
    }
    return meilleur;
}

int32_t DebutExtrait(const char *texte, int32_t p, int32_t a)
{
    if (!(sEtat.options & kOptionDansDocumentation))
        return p - kReculExtraitAide < 0 ? 0 : p - kReculExtraitAide;
    if (a == 0)
        return 0;
    if (texte[a - 1] == '.' || texte[a - 1] == '\r')
        return a;
    int32_t limite = p - kReculExtraitAide;
    if (limite < 0)
        limite = 0;
    int32_t i = a - 1;
    while (i > limite && texte[i - 1] != '.' && texte[i - 1] != '\r')
        i--;
    return i;
}

void ChercheEntree(DialogPtr dialogue, ListHandle liste, const char *texte, int32_t longueur)
{
    char mots[kMaxMotsRequete][kLongueurChampRecherche + 1];
    const int32_t n = CoupeMotsRequete(sEtat.requete, mots, kMaxMotsRequete);
    const Boolean et = (sEtat.options & kOptionRechercheEt) != 0;
    const Boolean entiers = (sEtat.options & kOptionMotsEntiers) != 0;
    const Boolean parPage = (sEtat.options & kOptionUnResultatParPage) && (sEtat.options & kOptionDansDocumentation);
    int32_t p = 0;
    while (p < longueur) {
        const int32_t h = ChercheFenetre(texte + p, (size_t)(longueur - p), mots, n, et, entiers);
        if (h == kMotAbsent)
            return;
        if (h < 0) {
            p += kFenetreProximiteAide;
            continue;
        }
        const int32_t a = p + h;
        AjouteResultat(dialogue, liste, texte, longueur, DebutExtrait(texte, p, a));
        sEtat.ancre[0] = sEtat.localisation[0] = 0;
        if (parPage)
            return;
        p = a + kFenetreProximiteAide;
    }
}

int16_t TrouveRepliePasAPas(const char *texte, const char *mot, int32_t n);

// The bytes that fold to the upcase form f (at most 32 kept), worked out
// once for every form.
int32_t ClasseRepliee(uint8_t f, uint8_t *membres)
{
    static uint8_t sMembres[256][32];
    static uint8_t sNombre[256];
    static bool sFaites = false;
    if (!sFaites) {
        const uint8_t *maj = Majuscules();
        for (int32_t c = 1; c < 256; c++) {
            const uint8_t g = maj[c];
            if (sNombre[g] < 32)
                sMembres[g][sNombre[g]++] = (uint8_t)c;
        }
        sFaites = true;
    }
    memcpy(membres, sMembres[f], sNombre[f]);
    return sNombre[f];
}

#if defined(__SSE2__)
// Sixteen bytes at once, the places that may fold to one upcase form: its
// plain bytes compared exactly (a letter's two cases in one compare), and
// every byte from 128 up when an accented byte folds to it too; the places
// are then checked one by one. Two compares and a mask, whatever the form:
// a form of one plain byte compares it twice, one with no high bytes masks
// them out.
struct FiltreRepli {
    __m128i valeurs[2];
    __m128i casse[2];
    __m128i hauts;
    inline __m128i Candidats(__m128i v) const
    {
        const __m128i a = _mm_cmpeq_epi8(_mm_or_si128(v, casse[0]), valeurs[0]);
        const __m128i b = _mm_cmpeq_epi8(_mm_or_si128(v, casse[1]), valeurs[1]);
        const __m128i h = _mm_and_si128(_mm_cmplt_epi8(v, _mm_setzero_si128()), hauts);
        return _mm_or_si128(_mm_or_si128(a, b), h);
    }
};

bool PrepareFiltre(uint8_t f, FiltreRepli *filtre)
{
    uint8_t membres[32];
    const int32_t n = ClasseRepliee(f, membres);
    uint8_t bas[32];
    int32_t nb = 0;
    bool hauts = false;
    for (int32_t k = 0; k < n; k++) {
        if (membres[k] >= 128)
            hauts = true;
        else
            bas[nb++] = membres[k];
    }
    filtre->hauts = hauts ? _mm_set1_epi8((char)0xFF) : _mm_setzero_si128();
    // A letter's two cases differ in bit 5 alone.
    if (nb == 2 && (bas[0] ^ bas[1]) == 0x20 && ((bas[0] | 0x20) >= 'a' && (bas[0] | 0x20) <= 'z')) {
        filtre->valeurs[0] = filtre->valeurs[1] = _mm_set1_epi8((char)(bas[0] | 0x20));
        filtre->casse[0] = filtre->casse[1] = _mm_set1_epi8(0x20);
        return true;
    }
    if (nb > 2 || (nb == 0 && !hauts))
        return false;
    // Without a plain byte, the compares look for a byte no text holds
    // here (zero ends the entry).
    const uint8_t premier = nb > 0 ? bas[0] : 0, second = nb > 1 ? bas[1] : premier;
    filtre->valeurs[0] = _mm_set1_epi8((char)premier);
    filtre->valeurs[1] = _mm_set1_epi8((char)second);
    filtre->casse[0] = filtre->casse[1] = _mm_setzero_si128();
    return true;
}

// The filter of each upcase form, made once; null for a form that folds
// from too many bytes.
const FiltreRepli *FiltrePour(uint8_t f)
{
    static FiltreRepli sFiltres[256];
    static int8_t sPrets[256]; // 0 not made, 1 made, -1 none
    if (sPrets[f] == 0)
        sPrets[f] = PrepareFiltre(f, &sFiltres[f]) ? 1 : -1;
    return sPrets[f] > 0 ? &sFiltres[f] : nullptr;
}
#endif

// Copies the run of characters kept as they are at the start of the n
// bytes to `vers` (room for n bytes); its length. Kept: every character
// from 32 up but "{", and a line end (CR or LF) that follows no CR, the
// run's first byte following `precedent`. Sixteen bytes are stored at a
// time, those past the run's end included: the caller writes over them.
int32_t CopieOrdinaire(const uint8_t *octets, int32_t n, uint8_t *vers, uint8_t precedent)
{
    int32_t k = 0;
#if defined(__SSE2__)
    const __m128i accolade = _mm_set1_epi8('{'), controle = _mm_set1_epi8(31);
    const __m128i cr = _mm_set1_epi8('\r'), lf = _mm_set1_epi8('\n');
    __m128i avant = _mm_cvtsi32_si128(precedent == '\r' ? 0xFF : 0);
    for (; k + 16 <= n; k += 16) {
        const __m128i v = _mm_loadu_si128((const __m128i *)(octets + k));
        _mm_storeu_si128((__m128i *)(vers + k), v);
        const __m128i estCR = _mm_cmpeq_epi8(v, cr);
        const __m128i finLigne = _mm_or_si128(estCR, _mm_cmpeq_epi8(v, lf));
        // A CR in the byte before each byte: the block's own, shifted by
        // one, and the previous block's last byte in front.
        const __m128i apresCR = _mm_or_si128(_mm_slli_si128(estCR, 1), avant);
        const __m128i controles = _mm_cmpeq_epi8(_mm_max_epu8(v, controle), controle);
        const __m128i gardes = _mm_andnot_si128(apresCR, finLigne);
        const __m128i special = _mm_or_si128(_mm_cmpeq_epi8(v, accolade), _mm_andnot_si128(gardes, controles));
        const uint32_t bits = (uint32_t)_mm_movemask_epi8(special);
        if (bits)
            return k + __builtin_ctz(bits);
        avant = _mm_srli_si128(estCR, 15);
    }
    if (k > 0)
        precedent = octets[k - 1];
#endif
    for (; k < n; k++) {
        const uint8_t c = octets[k];
        if (c == '{' || (c < 32 && !((c == '\r' || c == '\n') && precedent != '\r')))
            break;
        vers[k] = c;
        precedent = c;
    }
    return k;
}

// Whether the n characters at t fold to the word's.
inline bool MemeRepli(const uint8_t *t, const char *mot, int32_t n, const uint8_t *maj)
{
    int32_t k = 0;
    while (k < n && maj[t[k]] == maj[(uint8_t)mot[k]])
        k++;
    return k >= n;
}

// The first place where the word's upcase forms (accents folded, as
// StrnCaseCmp compares) match the text's. Sixteen places at a time, the
// first two characters are compared with every byte that folds to them;
// the rest is checked at each place both match, and the text's last
// places one by one. Words whose characters fold from many bytes take a
// Horspool scan over the folded bytes, its skip table kept for the word
// last looked up.
int16_t TrouveReplie(const char *texte, const char *mot, int32_t n, size_t longueur)
{
#if defined(__SSE2__)
    {
        const uint8_t *maj = Majuscules();
        const FiltreRepli *f0 = FiltrePour(maj[(uint8_t)mot[0]]), *f1 = FiltrePour(maj[(uint8_t)mot[1]]);
        const size_t l = longueur;
        if (f0 && f1 && l >= (size_t)n) {
            const uint8_t *t = (const uint8_t *)texte;
            const size_t fin = l - (size_t)n;
            size_t i = 0;
            // Blocks read t[i .. i + 16]: within the text.
            for (; i + 17 <= l; i += 16) {
                const __m128i v0 = _mm_loadu_si128((const __m128i *)(t + i));
                const __m128i v1 = _mm_loadu_si128((const __m128i *)(t + i + 1));
                uint32_t bits = (uint32_t)_mm_movemask_epi8(_mm_and_si128(f0->Candidats(v0), f1->Candidats(v1)));
                while (bits) {
                    const size_t j = i + (size_t)__builtin_ctz(bits);
                    bits &= bits - 1;
                    if (j > fin)
                        return -1;
                    if (MemeRepli(t + j, mot, n, maj))
                        return (int16_t)j;
                }
            }
            // The last places, one by one.
            for (; i <= fin; i++)
                if (MemeRepli(t + i, mot, n, maj))
                    return (int16_t)i;
            return -1;
        }
    }
#endif
    return TrouveRepliePasAPas(texte, mot, n);
}

int16_t TrouveRepliePasAPas(const char *texte, const char *mot, int32_t n)
{
    static uint8_t sMot[kLongueurChampRecherche + 1];
    static int32_t sLongueur = 0;
    static int32_t sSaut[256];
    const uint8_t *maj = Majuscules();
    if (n > kLongueurChampRecherche)
        n = kLongueurChampRecherche;
    Boolean meme = n == sLongueur;
    for (int32_t k = 0; meme && k < n; k++)
        meme = sMot[k] == maj[(uint8_t)mot[k]];
    if (!meme) {
        for (int32_t k = 0; k < n; k++)
            sMot[k] = maj[(uint8_t)mot[k]];
        sLongueur = n;
        for (int32_t c = 0; c < 256; c++)
            sSaut[c] = n;
        for (int32_t k = 0; k < n - 1; k++)
            sSaut[sMot[k]] = n - 1 - k;
    }
    const uint8_t *t = (const uint8_t *)texte;
    const size_t l = strnlen(texte, (size_t)kLongueurMaxEntreeAide + 1);
    const uint8_t dernier = sMot[n - 1];
    for (size_t i = 0; i + (size_t)n <= l;) {
        const uint8_t c = maj[t[i + (size_t)n - 1]];
        if (c == dernier) {
            int32_t k = 0;
            while (k < n - 1 && maj[t[i + (size_t)k]] == sMot[k])
                k++;
            if (k == n - 1)
                return (int16_t)i;
        }
        i += (size_t)sSaut[c];
    }
    return -1;
}

} // namespace

EtatRechercheAide *GetEtatRechercheAide(void) { return &sEtat; }

int32_t CoupeMotsRequete(const char *requete, char mots[][kLongueurChampRecherche + 1], int32_t max)
{
    int32_t n = 0;
    const uint8_t *p = (const uint8_t *)requete;
    while (*p && n < max) {
        while (*p && !CarMot(*p))
            p++;
        const uint8_t *debut = p;
        while (*p && CarMot(*p))
            p++;
        const size_t l = (size_t)(p - debut);
        if (l >= kMinLettresMotAide) {
            const size_t c = l > (size_t)kLongueurChampRecherche ? (size_t)kLongueurChampRecherche : l;
            memcpy(mots[n], debut, c);
            mots[n][c] = 0;
            n++;
        }
    }
    return n;
}

int16_t TrouveMotTexteRegle(const char *texte, const char *mot, Boolean motsEntiers)
{
    const int32_t n = (int32_t)strlen(mot);
    if (n < 2 || !texte)
        return -1;
    if (!motsEntiers)
        return TrouveReplie(texte, mot, n, strnlen(texte, (size_t)kLongueurMaxEntreeAide + 1));
    const uint8_t *t = (const uint8_t *)texte;
    int32_t i = 0;
    while (t[i] && i < 32767) {
        while (t[i] && !CarMot(t[i]))
            i++;
        const int32_t debut = i;
        while (t[i] && CarMot(t[i]) && i - debut < kLongueurChampRecherche)
            i++;
        const int32_t l = i - debut;
        if (l == n && l > 0 && strncasecmp(texte + debut, mot, (size_t)n) == 0)
            return (int16_t)debut;
    }
    return -1;
}

int16_t TrouveMotTexte(const char *texte, const char *mot)
{
    return TrouveMotTexteRegle(texte, mot, (sEtat.options & kOptionMotsEntiers) != 0);
}

Boolean RechercheDocumentation(DialogPtr dialogue, ListHandle liste)
{
    if (sLignes.size() >= kMaxResultatsAide)
        return 0;
    Ptr texte = NewPtrMem(kLongueurMaxEntreeAide + 2, kTagEntree);
    if (!texte)
        return 0;
    int32_t l = 0;
    texte[0] = 0;
    Boolean finEntree = 0;
    char valeur[kLongueurChampRecherche + 1];
    while (!finEntree) {
        // Ordinary characters in runs, straight from the reader's buffer.
        const uint8_t *octets = nullptr;
        const int32_t disponibles = OctetsDisponiblesIndexAide(&octets);
        int32_t k = 0;
        while (k < disponibles && l <= kLongueurMaxEntreeAide) {
            const uint8_t c = octets[k];
            if (c == '{' || c == 0)
                break;
            if (c < 32) {
                // Line ends and other controls; "{" and the index's zero
                // go the way of one character at a time.
                if (c == '\r' || c == '\n') {
                    if (!(l > 0 && texte[l - 1] == '\r'))
                        texte[l++] = (char)c;
                } else if (l == 0 || texte[l - 1] != ' ') {
                    texte[l++] = ' ';
                }
                k++;
                continue;
            }
            int32_t place = kLongueurMaxEntreeAide + 1 - l;
            if (place > disponibles - k)
                place = disponibles - k;
            const int32_t suite = CopieOrdinaire(octets + k, place, (uint8_t *)texte + l, l > 0 ? (uint8_t)texte[l - 1] : 0);
            l += suite;
            k += suite;
        }
        AvanceIndexAide(k);
        if (l > kLongueurMaxEntreeAide)
            break;
        const int32_t c = LitCarIndexAide();
        if (c == 0)
            break;
        if (c == '{') {
            const int32_t lettre = LitCarIndexAide();
            int32_t n = 0, v;
            while ((v = LitCarIndexAide()) != 0 && v != '}')
                if (n < kLongueurChampRecherche)
                    valeur[n++] = (char)v;
            valeur[n] = 0;
            switch (lettre) {
            case 'N':
                CopieChamp(sEtat.page, valeur);
                sEtat.ancre[0] = 0;
                break;
            case 'T': CopieChamp(sEtat.titre, valeur); break;
            case 'M': CopieChamp(sEtat.ancre, valeur); break;
            case 'A': CopieChamp(sEtat.localisation, valeur); break;
            case 'E':
                if (l == 0) {
                    DisposePtrMem(texte);
                    return !FinIndexAide();
                }
                finEntree = 1;
                break;
            default: break;
            }
            if (lettre == 0 || v == 0)
                break;
            continue;
        }
        if (c == '\r' || c == '\n') {
            if (!(l > 0 && texte[l - 1] == '\r'))
                texte[l++] = (char)c;
        } else if (c < 32) {
            if (l == 0 || texte[l - 1] != ' ')
                texte[l++] = ' ';
        } else {
            texte[l++] = (char)c;
        }
        if (l > kLongueurMaxEntreeAide)
            finEntree = 1;
    }
    texte[l] = 0;
    if (l > 0)
        ChercheEntree(dialogue, liste, texte, l);
    sEtat.ancre[0] = sEtat.localisation[0] = 0;
    DisposePtrMem(texte);
    return !FinIndexAide();
}

void VideResultatsRechercheAide(void)
{
    if (sEtat.apercus) {
        const Size n = GetHandleSize(sEtat.apercus) / (Size)sizeof(ExtendedTEHandle);
        for (Size i = 0; i < n; i++)
            if (ExtendedTEHandle te = ((ExtendedTEHandle *)*sEtat.apercus)[i])
                ExtendedTEDispose(te);
        DisposeHandleMem(sEtat.apercus);
        sEtat.apercus = nullptr;
    }
    if (sEtat.liste && !sLignes.empty())
        LDelRow(0, 0, sEtat.liste);
    sLignes.clear();
    sEtat.page[0] = sEtat.titre[0] = sEtat.ancre[0] = sEtat.localisation[0] = 0;
}

int16_t GetNbResultatsAide(void) { return (int16_t)sLignes.size(); }

const char *GetCelluleResultatAide(int16_t ligne, int16_t colonne)
{
    if (ligne < 0 || (size_t)ligne >= sLignes.size() || colonne < 0 || colonne > kColonnesResultatAide)
        return "";
    return sLignes[(size_t)ligne].cellules[colonne].c_str();
}

void TexteNombreResultatsAide(int32_t lignes, char *texte, size_t taille)
{
    if (lignes > kAffichePlusDe - 1)
        snprintf(texte, taille, kFormatPlusDe, kAffichePlusDe);
    else
        snprintf(texte, taille, "%d", (int)lignes);
}
