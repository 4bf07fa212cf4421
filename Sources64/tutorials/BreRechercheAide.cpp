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

int32_t ChercheFenetre(const char *texte, char mots[][kLongueurChampRecherche + 1], int32_t n, Boolean et,
                       Boolean entiers)
{
    if (n == 0)
        return kMotAbsent;
    if (!et) {
        for (int32_t m = 0; m < n; m++) {
            const int16_t h = TrouveMotTexteRegle(texte, mots[m], entiers);
            if (h >= 0)
                return h;
        }
        return kMotAbsent;
    }
    int32_t meilleur = -1;
    for (int32_t m = 0; m < n; m++) {
        const int16_t h = TrouveMotTexteRegle(texte, mots[m], entiers);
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
        const int32_t h = ChercheFenetre(texte + p, mots, n, et, entiers);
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
    if (!motsEntiers) {
        const uint8_t *maj = Majuscules();
        const uint8_t a = maj[(uint8_t)mot[0]], b = maj[(uint8_t)mot[1]];
        const uint8_t *t = (const uint8_t *)texte;
        for (int32_t i = 0; t[i] && i < 32767; i++)
            if (maj[t[i]] == a && t[i + 1] && maj[t[i + 1]] == b &&
                (n == 2 || StrnCaseCmp(texte + i + 2, mot + 2, n - 2) == 0))
                return (int16_t)i;
        return -1;
    }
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
