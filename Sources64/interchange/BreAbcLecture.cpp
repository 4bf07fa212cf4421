// ABC files: the line reader (comments, escapes and continuations), the
// header fields that start and fill tunes, the parts that collect each
// tune's music, the tune list with its preview, and the import's entry.
#include "BreAbcLecture.h"
#include "BreAbcMorceau.h"

#include "BreAlertes.h"
#include "BreDialogue.h"
#include "BreFiles.h"
#include "BreItems.h"
#include "BreListes.h"
#include "BreListesClavier.h"
#include "BrePlayKit.h"
#include "BreOrdreJeu.h"
#include "Dialogs.h"
#include "MiseAJourPartition.h"
#include "Preferences.h"
#include "SASSINST.h"
#include "SVUEPAGE.h"
#include "SingleByteText.h"
#include "TeloStrings.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <strings.h>

namespace {

EtatImportABC sEtat;

// The escapes of accented letters: the letter after the accent and the
// Windows-1252 code of the result.
struct Echappement {
    char accent;
    const char *lettres;
    const uint8_t *codes;
};
const uint8_t kGraves[] = {0xC0, 0xE0, 0xC8, 0xE8, 0xCC, 0xEC, 0xD2, 0xF2, 0xD9, 0xF9};
const uint8_t kAigus[] = {0xC1, 0xE1, 0xC9, 0xE9, 0xCD, 0xED, 0xD3, 0xF3, 0xDA, 0xFA};
const uint8_t kTremas[] = {0xC4, 0xE4, 0xCB, 0xEB, 0xCF, 0xEF, 0xD6, 0xF6, 0xDC, 0xFC};
const uint8_t kCirconflexes[] = {0xC2, 0xE2, 0xCA, 0xEA, 0xCE, 0xEE, 0xD4, 0xF4, 0xDB, 0xFB};
const char kVoyelles[] = "AaEeIiOoUu";

// Stores one character of the code page into the line: as its UTF-8 form
// in a file that declared itself UTF-8. At most 2046 bytes are kept.
void Stocke(char *ligne, int32_t *n, int c)
{
    if (sEtat.utf8 && c >= 0x80 && c != 0xFF) {
        const int32_t u = WindowsCharToUnicode(c);
        char octets[3];
        int32_t k = 0;
        if (u < 0x800) {
            octets[k++] = (char)(0xC0 | (u >> 6));
        } else {
            octets[k++] = (char)(0xE0 | (u >> 12));
            octets[k++] = (char)(0x80 | ((u >> 6) & 0x3F));
        }
        octets[k++] = (char)(0x80 | (u & 0x3F));
        if (*n + k <= kTailleLigneABC - 2)
            for (int32_t j = 0; j < k; j++)
                ligne[(*n)++] = octets[j];
        return;
    }
    if (*n < kTailleLigneABC - 2)
        ligne[(*n)++] = (char)c;
}

// After a carriage return or a line feed: the other one of the pair
// belongs to the same line end.
void FinDeLigne(int c)
{
    const int d = ReadCar();
    if ((c == '\n' && d == '\r') || (c == '\r' && d == '\n'))
        return;
    if (d >= 0)
        UnGetCar(d);
}

} // namespace

EtatImportABC &GetEtatImportABC(void) { return sEtat; }

void ErreurABC(const char *format, ...)
{
    if (!Prefs.AfficheErreursAbc)
        return;
    char texte[1024];
    va_list args;
    va_start(args, format);
    vsnprintf(texte, sizeof texte, format, args);
    va_end(args);
    Avertissement(nullptr, true, "%s", texte);
}

void ConvertitTexteABC(const char *source, char *cible, size_t taille)
{
    if (!taille)
        return;
    int32_t longueur = 0;
    char *utf = sEtat.utf8 ? nullptr : WindowsTextToUTF(source, 0, (int32_t)strlen(source), &longueur);
    const char *texte = utf ? utf : source;
    size_t n = utf ? (size_t)longueur : strlen(source);
    if (n > taille - 1) {
        n = taille - 1;
        while (n > 0 && ((uint8_t)texte[n] & 0xC0) == 0x80)
            n--;
    }
    memmove(cible, texte, n);
    cible[n] = 0;
    if (utf)
        DisposeEncodedStr(utf);
}

Boolean LitLigneABC(char *ligne)
{
    int32_t n = 0;
    Boolean stocke = true;
    auto Ajoute = [&](int c) {
        if (stocke)
            Stocke(ligne, &n, c);
    };
    const char *accents = "`'\"^";
    const uint8_t *codesAccents[] = {kGraves, kAigus, kTremas, kCirconflexes};
    int c = ReadCar();
    for (;;) {
        if (c == '\t')
            c = ' ';
        if (c == '%') {
            const int d = ReadCar();
            if (d == '%' || d == '!') {
                Ajoute('%');
                c = ReadCar();
                continue;
            }
            if (n == 0 && stocke)
                Stocke(ligne, &n, 0xFF); // a comment line
            stocke = false;
            c = d;
            continue;
        }
        if (c == '\\') {
            const int d = ReadCar();
            const char *a = d > 0 ? strchr(accents, d) : nullptr;
            if (d == '\r' || d == '\n') {
                stocke = false;
                FinDeLigne(d);
                break;
            } else if (a) {
                const int e = ReadCar();
                const char *v = e > 0 ? strchr(kVoyelles, e) : nullptr;
                Ajoute(v ? codesAccents[a - accents][v - kVoyelles] : d);
            } else if (d == 'c' || d == '~' || d == 's') {
                const int e = ReadCar();
                int r = d;
                if (d == 'c' && e == 'C')
                    r = 0xC7;
                else if (d == 'c' && e == 'c')
                    r = 0xE7;
                else if (d == '~' && e == 'N')
                    r = 0xD1;
                else if (d == '~' && e == 'n')
                    r = 0xF1;
                else if (d == 's' && e == 's')
                    r = 0xDF;
                Ajoute(r);
            } else if (d >= '0' && d <= '9') {
                int32_t nombre = 0;
                int e = d;
                while (e >= '0' && e <= '9') {
                    if (nombre < 100000)
                        nombre = nombre * 10 + (e - '0');
                    e = ReadCar();
                }
                if (nombre == 251) {
                    Ajoute(0xA9);
                    if (e >= 0)
                        UnGetCar(e);
                } else {
                    c = e; // the character after the number reads like any other
                    continue;
                }
            } else if (d == '-') {
                Ajoute('=');
            } else {
                if (d >= 0)
                    UnGetCar(d);
                stocke = false;
            }
            c = ReadCar();
            continue;
        }
        if (c < 0)
            break;
        if (c < 32) {
            if (c >= 13)
                Ajoute(c);
            if (c == '\r' || c == '\n')
                FinDeLigne(c);
            break;
        }
        Ajoute(c);
        c = ReadCar();
    }
    ligne[n] = 0;
    return !EofFile();
}

// ---------------------------------------------------------------------------
// Tunes, header fields and parts

namespace {

const char kLettresChamps[] = "TASBCDGIZONRE" "MKPLQ";

int16_t IndexChamp(char lettre)
{
    const char *p = strchr(kLettresChamps, lettre);
    return p && lettre ? (int16_t)(p - kLettresChamps) : -1;
}

void CopieChamp(char *champ, const char *valeur) { snprintf(champ, kTailleChampABC, "%s", valeur); }

const char *SauteBlancs(const char *s)
{
    while (*s >= 1 && *s <= 32)
        s++;
    return s;
}

} // namespace

MorceauABC *NouveauMorceauABC(SDoc *doc)
{
    MorceauABC *m = new MorceauABC();
    m->document = doc;
    m->partieCourante = -1;
    for (int32_t &t : m->tenues)
        t = -1;
    sEtat.morceaux.push_back(m);
    return m;
}

void LibereDataPartie(void)
{
    for (MorceauABC *m : sEtat.morceaux)
        delete m;
    sEtat.morceaux.clear();
}

void AjouteChampEnTete(char *champ, const char *valeur)
{
    char texte[kTailleChampABC];
    ConvertitTexteABC(valeur, texte, sizeof texte);
    const size_t n = strlen(texte), dans = strlen(champ);
    if (strlen(valeur) > kTailleChampABC - 1) {
        snprintf(champ, kTailleChampABC, "%.1022s", texte);
        return;
    }
    if (dans + n + 1 >= kTailleChampABC - 2)
        return;
    if (dans)
        strcat(champ, "\r");
    strcat(champ, texte);
}

int16_t NouvellePartieABC(MorceauABC *morceau, int16_t lettre)
{
    for (const PartieABC &p : morceau->parties)
        if (p.lettre == lettre) {
            ErreurABC("Error : Part '%c' defined twice in music '%s'.", (char)lettre, morceau->champs[kChampT]);
            return -1;
        }
    morceau->parties.push_back({lettre, std::string()});
    morceau->partieCourante = (int16_t)(morceau->parties.size() - 1);
    if (sEtat.tonalite[0])
        AjouteCommandePartie(morceau, "KEY", sEtat.tonalite);
    if (sEtat.mesure[0])
        AjouteCommandePartie(morceau, "DIV", sEtat.mesure);
    if (sEtat.unite[0]) {
        AjouteCommandePartie(morceau, "NLG", sEtat.unite);
        sEtat.unite[0] = 0;
    }
    return morceau->partieCourante;
}

static PartieABC *PartieCourante(MorceauABC *morceau)
{
    if (morceau->partieCourante < 0 || morceau->partieCourante >= (int16_t)morceau->parties.size())
        NouvellePartieABC(morceau, '?');
    if (morceau->partieCourante < 0)
        return nullptr;
    return &morceau->parties[(size_t)morceau->partieCourante];
}

void AjouteTextePartie(MorceauABC *morceau, const char *texte)
{
    if (PartieABC *p = PartieCourante(morceau))
        p->texte += texte;
}

void AjouteCommandePartie(MorceauABC *morceau, const char *mot, const char *valeur)
{
    PartieABC *p = PartieCourante(morceau);
    if (!p)
        return;
    std::string v(valeur);
    if (v.size() > 254)
        v.resize(254);
    for (char &c : v)
        if (c == '@')
            c = '=';
    p->texte += "@";
    p->texte += mot;
    p->texte += v;
    p->texte += "@";
}

Boolean EstLigneChampABC(const char *ligne)
{
    return ligne[0] && ligne[1] == ':' && ligne[0] != '|' && strchr("ABCDEFGHIKLMNOPQRSTVWwXZ", ligne[0]);
}

MorceauABC *TraiteChampABC(SDoc *doc, MorceauABC *morceau, const char *ligne)
{
    if (!EstLigneChampABC(ligne))
        return morceau;
    const char lettre = ligne[0];
    const char *valeur = ligne + 2;
    // The carriage return the reader keeps at a line's end is no part of a
    // value.
    char v[kTailleLigneABC];
    snprintf(v, sizeof v, "%s", valeur);
    for (size_t n = strlen(v); n > 0 && (v[n - 1] == '\r' || v[n - 1] == '\n'); n--)
        v[n - 1] = 0;
    // A text field's blanks around its value (those before a "%" comment
    // among them) are no part of it: kept, a title would grow by the
    // comment's gap with every export and import.
    char texte[kTailleLigneABC];
    {
        const char *debut = SauteBlancs(v);
        snprintf(texte, sizeof texte, "%s", debut);
        for (size_t n = strlen(texte); n > 0 && (texte[n - 1] == ' ' || texte[n - 1] == '\t'); n--)
            texte[n - 1] = 0;
    }
    switch (lettre) {
    case 'A': case 'B': case 'C': case 'D': case 'E': case 'G': case 'I': case 'N': case 'O': case 'R': case 'S':
    case 'Z':
        if (morceau)
            AjouteChampEnTete(morceau->champs[IndexChamp(lettre)], texte);
        break;
    case 'K':
        CopieChamp(sEtat.tonalite, v);
        if (!morceau)
            morceau = NouveauMorceauABC(doc);
        if (!morceau->champs[kChampK][0])
            CopieChamp(morceau->champs[kChampK], v);
        if (v[0])
            AjouteCommandePartie(morceau, "KEY", v);
        break;
    case 'L':
        CopieChamp(sEtat.unite, v);
        if (!morceau)
            morceau = NouveauMorceauABC(doc);
        CopieChamp(morceau->champs[kChampL], v);
        if (v[0])
            AjouteCommandePartie(morceau, "NLG", v);
        break;
    case 'M':
        CopieChamp(sEtat.mesure, v);
        if (morceau) {
            CopieChamp(morceau->champs[kChampM], v);
            if (v[0])
                AjouteCommandePartie(morceau, "DIV", v);
        }
        break;
    case 'P':
        if (morceau) {
            const char *s = SauteBlancs(v);
            if (strlen(s) > 1)
                AjouteChampEnTete(morceau->champs[kChampP], v);
            else if (*s)
                NouvellePartieABC(morceau, (uint8_t)*s);
        }
        break;
    case 'Q':
        if (morceau) {
            CopieChamp(morceau->champs[kChampQ], v);
            if (v[0])
                AjouteCommandePartie(morceau, "TMP", v);
        }
        break;
    case 'T':
        if (!morceau)
            morceau = NouveauMorceauABC(doc);
        AjouteChampEnTete(morceau->champs[kChampT], texte);
        break;
    case 'V':
        if (morceau && v[0])
            AjouteCommandePartie(morceau, "NPO", v);
        break;
    case 'W':
    case 'w':
        if (morceau) {
            const char *s = v[0] == ' ' ? v + 1 : v;
            if (*s)
                AjouteCommandePartie(morceau, "LYR", s);
        }
        break;
    case 'X': {
        const int16_t numero = (int16_t)strtol(v, nullptr, 10);
        if (morceau && morceau->numero == 0) {
            morceau->numero = numero;
        } else {
            morceau = NouveauMorceauABC(doc);
            morceau->numero = numero;
        }
        break;
    }
    default:
        break;
    }
    return morceau;
}

Boolean EstFichierABC(const char *nom) { return nom && HasExtension(nom, "ABC"); }

int16_t ChercheMorceauParTitre(const char *chemin, const char *titre)
{
    LibereDataPartie();
    sEtat.succes = 0;
    FILE *f = fopen(chemin, "rb");
    if (!f)
        return -1;
    char cherche[kTailleChampABC];
    snprintf(cherche, sizeof cherche, "%s", titre ? titre : "");
    strpurge(cherche);
    int16_t nbX = 0, resultat = -1;
    char ligne[kTailleLigneABC];
    while (fgets(ligne, sizeof ligne, f)) {
        if (ligne[0] == '\n' || ligne[0] == '\r')
            break;
        if (ligne[0] == 'X' && ligne[1] == ':')
            nbX++;
        if (ligne[0] == 'T' && ligne[1] == ':') {
            char t[kTailleLigneABC];
            snprintf(t, sizeof t, "%s", ligne + 2);
            strpurge(t);
            if (strcmp(t, cherche) == 0) {
                resultat = (int16_t)(nbX - 1);
                break;
            }
        }
    }
    fclose(f);
    return resultat;
}

// ---------------------------------------------------------------------------
// The import

namespace {

// A line after the reader's folding: a comment line starts with 0xFF.
Boolean LigneCommentaire(const char *ligne) { return (uint8_t)ligne[0] == 0xFF; }

Boolean LigneVideABC(const char *ligne) { return ligne[0] == 0 || (ligne[0] == '\r' && ligne[1] == 0); }

void AjouteMusique(MorceauABC *morceau, const char *ligne)
{
    std::string texte(ligne);
    if (texte.empty() || texte.back() != '\\')
        texte += '\\';
    AjouteTextePartie(morceau, texte.c_str());
}

void RemetEtat(void)
{
    LibereDataPartie();
    snprintf(sEtat.mesure, sizeof sEtat.mesure, "4/4");
    snprintf(sEtat.tonalite, sizeof sEtat.tonalite, "C");
    sEtat.unite[0] = 0;
}

void CollecteTous(SDoc *doc, char *ligne)
{
    MorceauABC *morceau = nullptr;
    Boolean encore = true;
    while (encore) {
        encore = LitLigneABC(ligne);
        if (!encore && !ligne[0])
            break;
        if (LigneVideABC(ligne)) {
            morceau = nullptr;
        } else if (ligne[0] == '%') {
            continue;
        } else if (EstLigneChampABC(ligne)) {
            morceau = TraiteChampABC(doc, morceau, ligne);
        } else if (LigneCommentaire(ligne)) {
            continue;
        } else if (morceau) {
            AjouteMusique(morceau, ligne);
        } else {
            const char *s = ligne;
            while (*s >= 0 && *s <= 32 && *s)
                s++;
            if (strncmp(s, "%SONAVEL", 8) == 0) {
                sEtat.dialecte = 1;
            } else if (strncmp(s, "%abc-charset", 12) == 0) {
                const char *t = s + 12;
                while (*t && (uint8_t)*t <= 32)
                    t++;
                if (strncasecmp(t, "utf-8", 5) == 0)
                    sEtat.utf8 = 1;
                else
                    morceau = nullptr;
            } else {
                morceau = nullptr;
            }
        }
    }
}

// Collects only the tune at that position; false when the file holds fewer
// tunes.
Boolean CollecteUn(SDoc *doc, char *ligne, int16_t index)
{
    MorceauABC *morceau = NouveauMorceauABC(doc);
    MorceauABC *courant = morceau;
    int32_t compteur = -1;
    Boolean encore = true;
    while (encore && compteur <= index) {
        encore = LitLigneABC(ligne);
        if (!encore && !ligne[0])
            break;
        if (EstLigneChampABC(ligne)) {
            const char l = ligne[0];
            if (l == 'K' || l == 'L' || l == 'M' || l == 'Q') {
                char v[kTailleLigneABC];
                snprintf(v, sizeof v, "%s", ligne + 2);
                for (size_t n = strlen(v); n > 0 && v[n - 1] == '\r'; n--)
                    v[n - 1] = 0;
                CopieChamp(morceau->champs[IndexChamp(l)], v);
            }
            if (l == 'X')
                compteur++;
            if (compteur == index) {
                courant = TraiteChampABC(doc, courant, ligne);
                // The tune's own record: an "X:" after the first starts none.
                if (courant != morceau) {
                    sEtat.morceaux.pop_back();
                    delete courant;
                    courant = morceau;
                }
            }
        } else if (LigneCommentaire(ligne) || ligne[0] == '%') {
            // A "%%" directive line (read as "%...") is no music here either.
            continue;
        } else if (LigneVideABC(ligne)) {
            if (compteur == index)
                compteur++;
        } else if (compteur == index) {
            AjouteMusique(courant, ligne);
        }
    }
    return compteur >= index;
}

} // namespace

int32_t ChargeFichierABC(SDoc *doc, int16_t indexMorceau, uint16_t *reference)
{
    if (!doc)
        return 0;
    if (!doc->partitionCourante)
        NouvellePartition(doc);
    PartitionHdl partition = doc->partitionCourante;
    if (!partition)
        return 0;
    const uint32_t mode = GetModeAffichage(partition);
    SetModeAffichage(partition, 0);
    if (reference)
        *reference = (uint16_t)indexMorceau;
    RemetEtat();
    sEtat.succes = 1;
    sEtat.dialecte = 0;
    sEtat.utf8 = 0;
    char *ligne = (char *)malloc(kTailleLigneABC);
    if (!ligne) {
        SetModeAffichage(partition, mode);
        return 0;
    }
    int32_t resultat = 0;
    Boolean trouve = true;
    if (indexMorceau < 0)
        CollecteTous(doc, ligne);
    else
        trouve = CollecteUn(doc, ligne, indexMorceau);
    free(ligne);
    std::vector<MorceauABC *> &liste = sEtat.morceaux;
    if (!trouve) {
        resultat = 0;
    } else if (sEtat.dialecte) {
        resultat = 1;
        for (size_t k = 0; k < liste.size(); k++) {
            resultat = ConstruitMorceauABC(doc, liste[k], k == 0);
            if (!resultat)
                break;
        }
    } else if (liste.size() > 1) {
        MorceauABC *choisi = ChoisitMorceauABC();
        if (choisi) {
            if (reference)
                *reference = (uint16_t)choisi->numero;
            char titre[kTailleChampABC];
            size_t n = 0;
            while (choisi->champs[kChampT][n] && (uint8_t)choisi->champs[kChampT][n] >= 32 &&
                   n < sizeof doc->titre - 5)
                n++;
            snprintf(titre, sizeof titre, "%.*s.abc", (int)n, choisi->champs[kChampT]);
            if (n > 0)
                memcpy(doc->titre, titre, strlen(titre) + 1);
            ConstruitMorceauABC(doc, choisi, true);
            resultat = 1;
        }
    } else if (liste.size() == 1) {
        ConstruitMorceauABC(doc, liste[0], true);
        resultat = 1;
    } else {
        Avertissement(nullptr, true, "%s", "This file doesn't include ABC music.");
    }
    RemetEtat();
    MarqueMiseAJourPartition(partition, 7);
    SetModeAffichage(partition, mode);
    RecalculeSequenceMesures(partition, true);
    return sEtat.succes ? resultat : 0;
}

// ---------------------------------------------------------------------------
// The tune list

namespace {

enum { kItemOuvrir = 1, kItemAnnuler = 2, kItemListe = 3, kItemEcouter = 4, kItemArreter = 5 };

ListHandle sListe = nullptr;
SDoc *sApercu = nullptr;

void DessineListeMorceaux(DialogPtr dialogue, int16_t item)
{
    (void)item;
    DessineListeSiExiste(dialogue, sListe);
}

void FermeApercu(void)
{
    if (!sApercu)
        return;
    StopLecture(true, false);
    DemandeFermetureDocument(sApercu);
    sApercu = nullptr;
}

// Plays the selected tune in an untitled document of its own; the tune's
// record is built from a copy, so the real build starts from the same state.
void EcouteMorceauABC(void)
{
    const int16_t ligne = sListe ? GetLigneSelectionnee(sListe) : -1;
    if (ligne < 0 || ligne >= (int16_t)sEtat.morceaux.size())
        return;
    FermeApercu();
    sApercu = CreeFenetreDocument(0);
    if (!sApercu)
        return;
    MorceauABC *morceau = sEtat.morceaux[(size_t)ligne];
    MorceauABC copie = *morceau;
    copie.document = sApercu;
    const uint8_t succes = sEtat.succes;
    ConstruitMorceauABC(sApercu, &copie, true);
    sEtat.succes = succes;
    VerifieSortiesInstruments(sApercu, true);
    JoueDocument(sApercu);
}

} // namespace

ListHandle GetListeMorceauxABC(void) { return sListe; }

MorceauABC *ChoisitMorceauABC(void)
{
    ContexteDialogue contexte;
    memset(&contexte, 0, sizeof contexte);
    DialogPtr dialogue = OuvreDialogue(kDialogueMorceauxABC, 3, false, false, true, &contexte);
    if (!dialogue)
        return nullptr;
    SetDialogCancelItem(dialogue, kItemAnnuler);
    sListe = CreeListeItem(dialogue, kItemListe, DessineListeMorceaux, nullptr, nullptr, nullptr, 0);
    MorceauABC *choisi = nullptr;
    if (sListe) {
        for (size_t k = 0; k < sEtat.morceaux.size(); k++) {
            char texte[kTailleChampABC + 16];
            snprintf(texte, sizeof texte, "%d %s", (int)k + 1, sEtat.morceaux[k]->champs[kChampT]);
            for (char *c = texte; *c; c++)
                if ((uint8_t)*c < 32)
                    *c = ' ';
            AjouteCelluleFin(sListe, texte);
        }
        (*sListe)->selFlags = lOnlyOne;
        SelectLigne(sListe, 0);
        // A list made for an item draws nothing until it is told to.
        LDoDraw(true, sListe);
        ActiveControleItem(dialogue, kItemArreter, 0);
        DessineListeMorceaux(dialogue, kItemListe);
        int16_t item = 0;
        for (;;) {
            Point souris = {0, 0};
            EventRecord evenement;
            BoucleDialogueModale(&contexte, &item, &souris, &evenement);
            if (item == kItemEcouter) {
                EcouteMorceauABC();
                ActiveControleItem(dialogue, kItemArreter, 1);
                ActiveControleItem(dialogue, kItemEcouter, 0);
            } else if (item == kItemArreter) {
                FermeApercu();
                ActiveControleItem(dialogue, kItemArreter, 0);
                ActiveControleItem(dialogue, kItemEcouter, 1);
            } else if (item == kItemListe) {
                if (ClicListe(sListe, kItemListe, false, souris))
                    item = kItemOuvrir;
                else if (sApercu)
                    EcouteMorceauABC();
            }
            if (item == kItemOuvrir || item == kItemAnnuler || item == kItemAnnule)
                break;
        }
        FermeApercu();
        const int16_t ligne = GetLigneSelectionnee(sListe);
        if (item == kItemOuvrir && ligne >= 0 && ligne < (int16_t)sEtat.morceaux.size())
            choisi = sEtat.morceaux[(size_t)ligne];
        DisposeListe(&sListe);
    }
    FermeDialogue(&contexte);
    return choisi;
}
