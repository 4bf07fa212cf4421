// The lyrics of a staff: syllables and the assembling of a text line in
// play order, with its played-time index.
#include "BreParoles.h"

#include "ArithmetiqueMesures.h"
#include "BREPOBJ.h"
#include "BRETEXT.h"
#include "BreAlertes.h"
#include "BreOrdreJeu.h"
#include "BreOuvreSauve.h"
#include "BreTextData.h"
#include "ExtendedTELayout.h"
#include "ExtendedTESelect.h"
#include "ExtendedTEStyles.h"
#include "LignesTexte.h"
#include "Memory.h"
#include "Portees.h"
#include "SRESOLUT.h"

#include <string.h>

#include <string>
#include <vector>

namespace {

// Verses a bar can hold.
constexpr int32_t kNbCoupletsParoles = 256;

const OSType kTagTexteParoles = TELO_FOURCC('r', 'a', 'k', 't');
const int32_t kSegmentMax = 1000000;
const int16_t kCoteRecord = 32000;
const int16_t kTailleDefaut = 12;

struct EtatMesure {
    uint16_t passages;
    StyleTexte style;
};

Boolean CommencePar(const char *texte, const char *prefixe) { return strncmp(texte, prefixe, strlen(prefixe)) == 0; }

// The display form of a run's bytes: hyphens kept or dropped, "^" and "_"
// as spaces, "=" as a hyphen of the text on line 1, tags and fields left
// out.
std::string FiltreAffichage(const char *t, size_t n, int16_t ligne, Boolean garderTirets)
{
    std::string r;
    for (size_t i = 0; i < n; i++) {
        const char c = t[i];
        if (c == '[') {
            while (i < n && t[i] != ']')
                i++;
        } else if (c == '$' && i + 1 < n && t[i + 1] == '(') {
            while (i < n && t[i] != ')')
                i++;
        } else if (c == '-') {
            if (garderTirets)
                r += c;
        } else if (c == '^' || c == '_') {
            r += ' ';
        } else if (c == '=' && ligne == kLigneTexteParoles) {
            r += garderTirets ? '^' : '-';
        } else {
            r += c;
        }
    }
    return r;
}

// The last character of a bar's text that ends it in the middle of a word:
// not a separator, a line end, an elision or a tag's end.
Boolean MotEnFin(char c)
{
    return c != 0 && c != ' ' && c != '-' && c != '_' && c != '^' && c != '\r' && c != '\n' && c != ']';
}

void AppliqueStyleFin(ExtendedTEHandle te, int32_t debut, const ExtendedTextStyle &style)
{
    if ((*te)->length > debut)
        ExtendedTESetStyleRange(doAll, &style, debut, (*te)->length, (*te)->hStyle, te, 0);
}

// Appends one pass's text in display form, run by run. False when a run is
// too long to be genuine (a damaged header).
Boolean AjouteAffichage(ExtendedTEHandle te, const char *texte, const StyleTexte &style, int16_t ligne,
                        Boolean garderTirets)
{
    Rect r = {0, 0, kCoteRecord, kCoteRecord};
    ExtendedTEHandle temp = ExtendedTEStylNew(&r, &r);
    if (!temp)
        return true;
    SetTexteDataExtendedTE(temp, texte, (int32_t)strlen(texte), &style);
    Boolean bon = true;
    ExtendedStylHandle sh = (*temp)->hStyle;
    const int32_t longueur = (*temp)->length;
    for (int32_t k = 0; sh && k < (*sh)->nRuns; k++) {
        const int32_t debut = (int32_t)(*sh)->runs[k].start;
        const int32_t fin = k + 1 < (*sh)->nRuns ? (int32_t)(*sh)->runs[k + 1].start : longueur;
        if (fin - debut > kSegmentMax) {
            bon = false;
            break;
        }
        if (fin <= debut || debut >= longueur)
            continue;
        const std::string filtre =
            FiltreAffichage(*(*temp)->hText + debut, (size_t)(std::min(fin, longueur) - debut), ligne, garderTirets);
        if (filtre.empty())
            continue;
        ExtendedTextStyle s = {};
        ExtendedTEStyleToTextStyle(&ExtendedStyleEntries(sh)[(*sh)->runs[k].styleIndex], &s);
        const int32_t place = AjouteTexteBrutExtendedTE(te, filtre.data(), (int32_t)filtre.size());
        AppliqueStyleFin(te, place, s);
    }
    ExtendedTEDispose(temp);
    return bon;
}

// Appends one pass's text in plain form: the text with "/" turned into
// "\", then "/", in the text's own runs.
void AjouteBrut(ExtendedTEHandle te, const char *texte, const StyleTexte &style)
{
    std::string copie(texte);
    const size_t entete = (size_t)GetLongueurEnteteStyle(texte);
    for (size_t i = entete; i < copie.size(); i++)
        if (copie[i] == '/')
            copie[i] = '\\';
    copie += '/';
    const int32_t place =
        AjouteTexteBrutExtendedTE(te, copie.data() + entete, (int32_t)(copie.size() - entete));
    AppliqueStylesTexteData(te, copie.c_str(), place, &style);
}

} // namespace

Boolean IsSeparateurSyllabe(char c) { return c == ' ' || c == '-' || c == '_'; }

Boolean IsSeparateurMot(char c) { return c == ' ' || c == '_'; }

Boolean IsSeparateurSyllabeMode(int32_t mode, char c) { return mode == 1 ? IsSeparateurSyllabe(c) : IsSeparateurMot(c); }

void GetSyllabe(int32_t mode, const char *texte, int32_t n, int32_t *debut, int32_t *fin, int32_t *manque)
{
    const char *t = GetTexteBrut(texte);
    const int32_t longueur = t ? (int32_t)strlen(t) : 0;
    if (longueur == 0) {
        *debut = *fin = 0;
        if (manque)
            *manque = n;
        return;
    }
    int32_t pos = 0, separateurs = 0;
    for (int32_t k = 0; k < n && pos < longueur; k++) {
        while (pos < longueur && !IsSeparateurSyllabeMode(mode, t[pos]))
            pos++;
        if (pos < longueur) {
            pos++;
            separateurs++;
        }
    }
    int32_t e = pos;
    if (pos < longueur) {
        while (e < longueur && !IsSeparateurSyllabeMode(mode, t[e]))
            e++;
        if (e < longueur)
            e++;
    }
    *debut = pos;
    *fin = e < longueur ? e : longueur;
    if (manque)
        *manque = n - separateurs;
}

int32_t GetIndexOrdreJeu(PartitionHdl partition, int16_t mesure, int16_t passage)
{
    if (!partition)
        return -1;
    if (!(*partition)->ordreJeu)
        return passage == 0 ? mesure : -1;
    const int32_t nb = (int32_t)(GetTailleHandle((*partition)->ordreJeu) / (Size)sizeof(EntreeOrdreJeu));
    int32_t vus = 0;
    for (int32_t i = 0; i < nb; i++)
        if (((const EntreeOrdreJeu *)*(*partition)->ordreJeu)[i].mesure == mesure && vus++ == passage)
            return i;
    return -1;
}

ExtendedTEHandle ConstruitTexteParoles(PorteeHdl portee, int16_t ligne, Boolean brut, Boolean garderTirets,
                                       Handle index, int16_t filtre, int32_t premier, int32_t dernier,
                                       Boolean ignoreOrdre)
{
    if (!portee)
        return nullptr;
    const int16_t resolution = GetResolution();
    SetResolution(72);
    TrieTextesPortee(portee);
    const DefLigneTexte *def = GetBlocAffichageOptionnel(portee, ligne);
    if (!def) {
        SetResolution(resolution);
        return nullptr;
    }
    const StyleTexte styleLigne = def->styleB;
    AppliqueStyleTexte(&styleLigne);
    SupprimeTextesVidesPortee(portee);
    Rect r = {0, 0, kCoteRecord, kCoteRecord};
    ExtendedTEHandle te = ExtendedTEStylNew(&r, &r);
    if (!te) {
        SetResolution(resolution);
        return nullptr;
    }
    // Every text of a score has been UTF-8 since the files of 0x0920.
    ExtendedSetUnicodeMode(te, true);
    {
        StyleTexte s = styleLigne;
        if (s.taille == 0)
            s.taille = kTailleDefaut;
        SetTexteDataExtendedTE(te, nullptr, 0, &s);
    }

    PartitionHdl partition = (*portee)->partition;
    const int16_t nbMesures = partition ? (*partition)->nbMesures : 0;
    const Boolean avecOrdre = partition && (*partition)->ordreJeu && !ignoreOrdre && ligne != kLigneTexte2;
    const int32_t nbPassages = avecOrdre ? (int32_t)(GetTailleHandle((*partition)->ordreJeu) /
                                                     (Size)sizeof(EntreeOrdreJeu))
                                         : nbMesures;
    const Boolean plage = dernier > premier;
    const int32_t bas = premier > 0 ? premier : 0;
    const int32_t haut = dernier < nbPassages ? dernier : nbPassages;
    std::vector<EtatMesure> etats((size_t)(nbMesures > 0 ? nbMesures : 0), EtatMesure{0, styleLigne});
    Boolean duplique = true;
    int32_t temps = 0;
    char finPrecedente = 0;
    // The plain text of the lyrics gives every verse: the passes of the
    // play order first, then, for the verses no pass sings (a second verse
    // of bars played once), a line each, from the first bar again, each
    // bar's next verse in turn.
    // An item is left when no pass took it and the lookup finds it under a
    // verse its bar has not reached yet (an item the lookup never answers
    // for, hidden by another, is never left).
    std::vector<char> pris((size_t)std::max<int16_t>(GetNbTextesPortee(portee), 0), 0);
    auto resteCouplets = [&]() {
        for (int16_t k = 0; k < GetNbTextesPortee(portee) && k < (int16_t)pris.size(); k++) {
            const TextePortee *t = (const TextePortee *)*(*portee)->textes + k;
            if (pris[(size_t)k] || t->ligne != (uint32_t)ligne)
                continue;
            const int32_t m = GetMesureAuTemps(partition, (uint32_t)std::max<int32_t>(0, t->debut));
            if (m < 0 || m >= nbMesures)
                continue;
            for (int32_t v = etats[(size_t)m].passages; v < kNbCoupletsParoles; v++)
                if (ChercheTexteLigneMesure(portee, ligne, (int16_t)m, (int16_t)v) == k)
                    return true;
            pris[(size_t)k] = 1; // out of reach: not looked at again
        }
        return false;
    };
    const Boolean lignesCouplets = brut && ligne == kLigneTexteParoles && partition && filtre <= 0 && !plage;
    for (int32_t i = 0, tour = 0; i < nbPassages || (lignesCouplets && tour < 255 && resteCouplets()); i++) {
        if (i >= nbPassages) {
            i = 0;
            tour++;
            AjouteTexteBrutExtendedTE(te, "\r", 1);
        }
        const int32_t m = avecOrdre ? ((const EntreeOrdreJeu *)*(*partition)->ordreJeu)[i].mesure : i;
        if (m < 0 || m >= nbMesures)
            continue;
        const int16_t mesure = (int16_t)m;
        EtatMesure &etat = etats[(size_t)mesure];
        const int16_t couplet = (int16_t)etat.passages++;
        const int16_t item = ChercheTexteLigneMesure(portee, ligne, mesure, couplet);
        if (item >= 0 && item < (int16_t)pris.size())
            pris[(size_t)item] = 1;
        if ((filtre > 0 && couplet + 1 != filtre) || (plage && (i < bas || i > haut)))
            continue;
        std::string texte;
        StyleTexte style = etat.style;
        if (item >= 0) {
            const TextePortee *t = (const TextePortee *)*(*portee)->textes + item;
            texte = t->texte && *t->texte ? *t->texte : "";
            style = t->style;
            if (index) {
                const char *b = GetTexteBrut(texte.c_str());
                if (CommencePar(b, "[!dup]"))
                    duplique = true;
                else if (CommencePar(b, "[!nodup]"))
                    duplique = false;
            }
        }
        if (style.taille == 0)
            style.taille = kTailleDefaut;
        etat.style = style;
        // The item the index gives this pass: a pass that sings an earlier
        // verse again points to that verse, so that it is sung (karaoke,
        // the MIDI export) as it is shown.
        int16_t itemIndex = item;
        if (GetTexteBrut(texte.c_str())[0] == 0 && duplique && avecOrdre && !brut) {
            for (int16_t v = (int16_t)(couplet - 1); v >= 0; v--) {
                const int16_t j = ChercheTexteLigneMesure(portee, kLigneTexteParoles, mesure, v);
                if (j >= 0) {
                    const TextePortee *t = (const TextePortee *)*(*portee)->textes + j;
                    texte = t->texte && *t->texte ? *t->texte : "";
                    if (ligne == kLigneTexteParoles)
                        itemIndex = j;
                    break;
                }
            }
        }
        // A bar break between two words parts them: a bar whose text ends
        // in a word and the next one's that starts with one are not one word
        // (a word carried over ends its bar with "-" or "_").
        const char *plein = GetTexteBrut(texte.c_str());
        while (*plein == '[' && strchr(plein, ']'))
            plein = strchr(plein, ']') + 1;
        if (!brut && *plein && MotEnFin(finPrecedente) && !IsSeparateurSyllabe(*plein) && *plein != '\r' &&
            *plein != '\n')
            AjouteAffichage(te, " ", style, ligne, garderTirets);
        if (*plein) {
            const size_t l = strlen(plein);
            finPrecedente = plein[l - 1];
        }
        if (index) {
            const int32_t duree = GetDureeMesure(partition, mesure);
            const EntreeIndexParoles e = {itemIndex, (int16_t)i, mesure, (uint32_t)(*te)->length, temps,
                                          temps + duree - 1};
            TeloAppendPtrToHandle(&e, index, (Size)sizeof e);
            temps += duree;
        }
        if (brut) {
            AjouteBrut(te, texte.c_str(), style);
        } else if (!AjouteAffichage(te, texte.c_str(), style, ligne, garderTirets) && !GetModeSilencieux()) {
            char nom[256];
            snprintf(nom, sizeof nom, "%s", GetTexteBrut((*portee)->nom));
            Avertissement(nullptr, true, "Bad data in lyrics, staff '%s'", nom);
        }
    }
    ExtendedTECalText(te);
    ExtendedTEActivate(te);
    ExtendedTESetSelect(0, 0, te);
    SetResolution(resolution);
    return te;
}

Handle ConstruitTexteParolesHandle(PorteeHdl portee, int16_t ligne, Boolean brut)
{
    ExtendedTEHandle te = ConstruitTexteParoles(portee, ligne, brut, brut, nullptr, 0, 0, 0, false);
    if (!te)
        return nullptr;
    const Size n = (Size)(*te)->length;
    Handle h = NewHandleMem(n, kTagTexteParoles);
    if (h && n > 0)
        memcpy(*h, *(*te)->hText, (size_t)n);
    ExtendedTEDispose(te);
    return h;
}

int32_t ChercheEntreeParolesIndex(int32_t passage, Handle index)
{
    const int32_t nb = index ? (int32_t)(GetTailleHandle(index) / (Size)sizeof(EntreeIndexParoles)) : 0;
    const EntreeIndexParoles *e = nb ? (const EntreeIndexParoles *)*index : nullptr;
    int32_t bas = 0, haut = nb - 1, trouve = -1;
    while (bas <= haut) {
        const int32_t milieu = (bas + haut) / 2;
        if (e[milieu].passage <= passage) {
            trouve = milieu;
            bas = milieu + 1;
        } else {
            haut = milieu - 1;
        }
    }
    return trouve;
}

int32_t ChercheEntreeParolesAuTemps(int32_t t, Handle index)
{
    const int32_t nb = index ? (int32_t)(GetTailleHandle(index) / (Size)sizeof(EntreeIndexParoles)) : 0;
    const EntreeIndexParoles *e = nb ? (const EntreeIndexParoles *)*index : nullptr;
    int32_t bas = 0, haut = nb - 1;
    while (bas <= haut) {
        const int32_t milieu = (bas + haut) / 2;
        if (t < e[milieu].debut)
            haut = milieu - 1;
        else if (t > e[milieu].fin)
            bas = milieu + 1;
        else
            return milieu;
    }
    return -1;
}

int32_t GetPasTempsParoles(PorteeHdl portee, int32_t defaut)
{
    (void)portee;
    return defaut;
}
