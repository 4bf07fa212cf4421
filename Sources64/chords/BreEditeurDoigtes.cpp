// The chord fingering editor (dialog 1038) and its search options (1188).
#include "BreEditeurDoigtes.h"
#include "DessinDiagrammes.h"
#include "DrawPicture.h"

#include "Annulation.h"
#include "BreAccords.h"
#include "BreAccordsGuitare.h"
#include "BreAlertes.h"
#include "BreAudition.h"
#include "BreLectureDocument.h"
#include "BreCodecsPartition.h"
#include "BreDialogue.h"
#include "BreDialogueAccord.h"
#include "BreDialoguesFichiers.h"
#include "BreDocument.h"
#include "BreDossiers.h"
#include "BreEditionDiagrammes.h"
#include "BreFiles.h"
#include "BreItems.h"
#include "BreListes.h"
#include "BreListesClavier.h"
#include "BreManches.h"
#include "BreNomsNotes.h"
#include "BrePaletteJoue.h"
#include "BrePalettes.h"
#include "BreCurseurs.h"
#include "BreImpressionAccords.h"
#include "ColorManager.h"
#include "Memory.h"
#include "MouseKeys.h"
#include "Portees.h"
#include "Preferences.h"
#include "QuickDraw.h"
#include "QuickDrawText.h"
#include "SGSTRYTHManches.h"
#include "Shapes.h"
#include "Paths.h"
#include "TextState.h"
#include "TonalitesCles.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

const char kNomDictionnaire[] = "accguit.dat";
const char kNomSauvegarde[] = "ACCGUIT.TMP";
const OSType kTagListe = TELO_FOURCC('d', 'i', 'a', 'g');
const OSType kTagPropositions = TELO_FOURCC('p', 'r', 'o', 'p');

enum {
    kCouleurCordes = 252,
    kCouleurDoigt = 241,
    kCouleurDoigtTire = 247,
    kBordEtirement = 7 // pixels left of a finger's right edge that stretch it
};

// Dialog 1188's items.
enum { kItemOptionsPosition = 3, kItemOptionsAuDessus = 4, kItemOptionsSansDictionnaire = 5 };

// Kept from one opening to the next.
int32_t sIndexMemo = -1;
int16_t sPositionVoulue = 0; // 0: any
Boolean sAuDessus = false;
Boolean sSansDictionnaire = false;

struct EtatEditeur {
    Handle *liste = nullptr;
    int32_t manche = 0;
    int32_t courant = -1;
    std::vector<int32_t> lignes; // record index of each row
    ListHandle controle = nullptr;
    DialogPtr d = nullptr;
    AccordGuitare annulation{};
    Boolean aAnnulation = false;
    Boolean modifie = false;
    int16_t outil = 0; // 0 fingers, 1 eraser
    int16_t tire = -1; // the finger being dragged
    Handle propositions = nullptr;
    Boolean changeManche = false;
    Boolean cacheDefaut = false;
};
EtatEditeur *sEd = nullptr;

AccordGuitare *Courant(void) { return sEd ? GetAccordGuitare(*sEd->liste, sEd->courant) : nullptr; }

int16_t NbCordes(void)
{
    const int16_t n = GetNbCordesManche(sEd->manche);
    return n < 1 || n > kNbCordesDiagramme ? (int16_t)kNbCordesDiagramme : n;
}

Boolean Gaucher(void) { return Prefs.NotationGaucher != 0; }

// The string column of string k as drawn.
int16_t Colonne(int16_t k, int16_t n) { return Gaucher() ? (int16_t)(n - 1 - k) : k; }

void Couleur(int16_t index)
{
    RGBColor c;
    Index2Color(index, &c);
    RGBForeColor(&c);
}

void Noir(void)
{
    const RGBColor noir = {0, 0, 0};
    RGBForeColor(&noir);
}

GeometrieManche Geometrie(void)
{
    Rect r;
    GetRectItem(sEd->d, kItemDoigtesManche, &r);
    GeometrieManche g;
    CalculeGeometrieManche(&r, NbCordes(), Gaucher(), &g);
    return g;
}

// ------------------------------------------------------------ drawing

Rect RectDoigt(const GeometrieManche &g, const DoigtAccord &f)
{
    int16_t a = f.fromString, b = f.toString;
    if (g.gaucher) {
        a = (int16_t)(g.nbCordes - 1 - f.toString);
        b = (int16_t)(g.nbCordes - 1 - f.fromString);
    }
    Rect r;
    r.top = (int16_t)(g.rect.top + f.fret * g.hauteurCase);
    r.bottom = (int16_t)(r.top + g.hauteurCase - 1);
    r.left = (int16_t)(g.rect.left + a * g.ecart);
    r.right = (int16_t)(g.rect.left + b * g.ecart + g.ecart - 1);
    InsetRect(&r, 2, 2);
    return r;
}

// The fret row string c sounds at: the lowest row of the entries over it
// (rows count down from the base fret), -1 for none.
int16_t CaseSonnee(const AccordGuitare *a, int16_t n, int16_t c)
{
    int16_t haute = -1;
    for (int16_t k = 0; k < n; k++) {
        const DoigtAccord &f = a->fingers[k];
        if (c >= std::min(f.fromString, f.toString) && c <= std::max(f.fromString, f.toString))
            haute = std::max<int16_t>(haute, f.fret);
    }
    return haute;
}

void DessineManche(WindowRecord *, int16_t)
{
    if (!sEd)
        return;
    const GeometrieManche g = Geometrie();
    EraseRect(&g.rect);
    const AccordGuitare *a = Courant();
    if (!a) {
        DessineCadreGrave(&g.rect);
        return;
    }
    PenSize(2, 2);
    Couleur(kCouleurCordes);
    const int16_t x0 = (int16_t)(g.rect.left + g.ecart / 2);
    for (int16_t k = 0; k <= 5; k++) {
        const int16_t y = (int16_t)(g.rect.top + k * g.hauteurCase);
        _MoveTo(x0, y);
        _LineTo((int16_t)(x0 + (g.nbCordes - 1) * g.ecart), y);
    }
    for (int16_t k = 0; k < g.nbCordes; k++) {
        const int16_t x = (int16_t)(x0 + k * g.ecart);
        _MoveTo(x, g.rect.top);
        _LineTo(x, (int16_t)(g.rect.top + 5 * g.hauteurCase));
    }
    PenNormal();
    const int16_t n = std::min<int16_t>(a->fingerCount, kNbDoigtsDiagramme);
    const Boolean couleurs = Prefs.ComposantesEnCouleur != 0;
    for (int16_t k = 0; k < n; k++) {
        const DoigtAccord &f = a->fingers[k];
        const Rect r = RectDoigt(g, f);
        if (couleurs && f.fromString == f.toString && k != sEd->tire) {
            // A single string in the colour of the pitch it sounds.
            DessinePointCouleur(&a->def, (int16_t)(a->position + f.fret), f.fromString, false, &r);
            continue;
        }
        Couleur(k == sEd->tire ? kCouleurDoigtTire : kCouleurDoigt);
        PaintRoundRect(&r, 20, 20);
        if (!couleurs || f.fromString == f.toString)
            continue;
        // A barre: each of its strings that sounds at its fret gets an inner
        // box in that pitch's colour.
        for (int16_t c = std::min(f.fromString, f.toString); c <= std::max(f.fromString, f.toString); c++) {
            if (c < 0 || c >= g.nbCordes || CaseSonnee(a, n, c) != f.fret)
                continue;
            const int16_t x = (int16_t)(g.rect.left + Colonne(c, g.nbCordes) * g.ecart);
            Rect p = {(int16_t)(r.top + 3), (int16_t)(x + 4), (int16_t)(r.bottom - 3), (int16_t)(x + g.ecart - 4)};
            DessinePointCouleur(&a->def, (int16_t)(a->position + f.fret), c, true, &p);
        }
    }
    Noir();
}

void TexteDansBoite(const char *texte, int16_t centre, int16_t bas)
{
    const int16_t l = StringWidth(texte);
    _MoveTo((int16_t)(centre - l / 2), bas);
    DrawString(texte);
}

// Names of the open strings over their columns.
void DessineCordes(WindowRecord *, int16_t)
{
    if (!sEd)
        return;
    Rect r;
    GetRectItem(sEd->d, kItemDoigtesCordes, &r);
    EraseRect(&r);
    const MancheGuitare *m = GetManche(ChercheManche(sEd->manche));
    if (!m)
        return;
    const GeometrieManche g = Geometrie();
    const int16_t n = std::min<int16_t>(m->stringCount, g.nbCordes);
    TextSize(9);
    for (int16_t k = 0; k < n; k++) {
        char nom[kTailleMaxNomNote];
        FormateNomNote(m->strings[n - 1 - k].pitch, 0, 1, nom);
        const int16_t c = (int16_t)(g.rect.left + Colonne(k, n) * g.ecart + g.ecart / 2);
        TexteDansBoite(nom, c, (int16_t)(r.top + 11));
    }
    TextSize(0);
}

const char *const kIntervalles[12] = {"F", "-9", "9(2)", "3m", "3", "4", "-5", "5", "+5", "6", "7", "M7"};

// Whether the chord's definition disagrees with a tone `s` semitones above
// its root.
Boolean IntervalleFaux(const DefAccord &def, int16_t s)
{
    switch (s) {
    case 1: return def.Neuvieme != -1;
    case 2: return def.Neuvieme != 0;
    case 3: return def.Tierce != -1;
    case 4: return def.Tierce != 0;
    case 5: return def.Tierce != 1;
    case 6: return def.Cinquieme != -1;
    case 7: return def.Cinquieme != 0;
    case 8: return def.Cinquieme != 1;
    case 9: return def.Septieme != -2;
    case 10: return def.Septieme != -1;
    case 11: return def.Septieme != 0;
    default: return false;
    }
}

} // namespace

void NomAccordCordes(const AccordGuitare *a, const MancheGuitare *m, char *nom)
{
    if (!nom)
        return;
    nom[0] = 0;
    if (!a || !m)
        return;
    const int16_t n = std::min<int16_t>(m->stringCount, 6);
    std::vector<int16_t> triples;
    for (int16_t k = 0; k < n; k++) {
        const int16_t fret = GetCaseCordeAccord(a, k);
        if (fret >= 0)
            triples.insert(triples.end(), {(int16_t)(m->strings[n - 1 - k].pitch + fret), fret, k});
    }
    if (triples.size() < 9)
        return;
    triples.push_back(-1);
    // The chord the strings sound, whatever key: by its intervals (the
    // chromatic way), up to the ninth, as a fingering is named. The
    // diatonic way would name it within C major, a Gm7 as G7.
    Tonalite zero;
    memset(&zero, 0, sizeof zero);
    ReconnaitAccord(&zero, 0, 5, triples.data(), nullptr, nom, nullptr, kReconnaissanceChromatique, false);
}

namespace {

// Notes and intervals of the sounding strings, and the chord they make.
void DessineNotes(WindowRecord *, int16_t)
{
    if (!sEd)
        return;
    Rect r;
    GetRectItem(sEd->d, kItemDoigtesNotes, &r);
    EraseRect(&r);
    const AccordGuitare *a = Courant();
    const MancheGuitare *m = GetManche(ChercheManche(sEd->manche));
    if (!a || !m)
        return;
    static const int16_t kClasses[7] = {0, 2, 4, 5, 7, 9, 11};
    static const char *const kLettres[12] = {"C", "C", "D", "D", "E", "F", "F", "G", "G", "A", "A", "B"};
    static const int16_t kLettreIndex[12] = {0, 0, 1, 1, 2, 3, 3, 4, 4, 5, 5, 6};
    static const Boolean kNoire[12] = {0, 1, 0, 1, 0, 0, 1, 0, 1, 0, 1, 0};
    int16_t racine = a->def.Majeure >= 0 && a->def.Majeure < 7 ? kClasses[a->def.Majeure] : 0;
    if (a->def.Alteration == 1)
        racine++;
    else if (a->def.Alteration == 3)
        racine--;
    const GeometrieManche g = Geometrie();
    const int16_t n = std::min<int16_t>(m->stringCount, g.nbCordes);
    std::vector<int16_t> triples;
    TextSize(9);
    for (int16_t k = 0; k < n; k++) {
        const int16_t fret = GetCaseCordeAccord(a, k);
        if (fret < 0)
            continue;
        const int16_t hauteur = (int16_t)(m->strings[n - 1 - k].pitch + fret);
        triples.insert(triples.end(), {hauteur, fret, k});
        const int16_t classe = (int16_t)(((hauteur % 12) + 12) % 12);
        char nom[16];
        GetNomLettre(nom, kLettreIndex[classe]);
        (void)kLettres;
        if (kNoire[classe])
            strncat(nom, "#", sizeof nom - strlen(nom) - 1);
        const int16_t c = (int16_t)(g.rect.left + Colonne(k, n) * g.ecart + g.ecart / 2);
        TexteDansBoite(nom, c, (int16_t)(r.top + 11));
        const int16_t s = (int16_t)((((hauteur - racine) % 12) + 12) % 12);
        if (IntervalleFaux(a->def, s)) {
            const RGBColor rouge = {0xFFFF, 0, 0};
            RGBForeColor(&rouge);
            Rect boite = {(int16_t)(r.top + 13), (int16_t)(c - g.ecart / 2 + 1), (int16_t)(r.top + 26),
                          (int16_t)(c + g.ecart / 2 - 1)};
            _FrameRect(&boite);
            Noir();
        }
        TexteDansBoite(kIntervalles[s], c, (int16_t)(r.top + 24));
    }
    if (triples.size() >= 9) {
        char nomAccord[64] = "";
        NomAccordCordes(a, m, nomAccord);
        char texte[300];
        const std::string format = GetChaineApp(kChaineAccordReconnu);
        if (format.find("%s") != std::string::npos)
            snprintf(texte, sizeof texte, format.c_str(), nomAccord);
        else
            snprintf(texte, sizeof texte, "%s", nomAccord);
        TexteDansBoite(texte, (int16_t)((r.left + r.right) / 2), (int16_t)(r.bottom - 3));
    }
    TextSize(0);
}

void DessineBoutonManche(WindowRecord *, int16_t)
{
    if (!sEd)
        return;
    Rect r;
    GetRectItem(sEd->d, kItemDoigtesBoutonManche, &r);
    EraseRect(&r);
    _FrameRect(&r);
    char nom[kTailleNomManche + 4] = "";
    const int16_t index = ChercheManche(sEd->manche);
    if (index >= 0)
        GetNomManche(index, nom, sizeof nom);
    if (!nom[0])
        snprintf(nom, sizeof nom, "???");
    TexteDansBoite(nom, (int16_t)((r.left + r.right) / 2), (int16_t)(r.bottom - 5));
}

// The two tools: a finger (a dot) and an eraser (pictures 624 and 625),
// the current one highlighted.
void DessineOutil(WindowRecord *, int16_t item)
{
    if (!sEd)
        return;
    Rect r;
    GetRectItem(sEd->d, item, &r);
    EraseRect(&r);
    const Boolean actif = (item == kItemDoigtesOutilDoigts) == (sEd->outil == 0);
    if (actif) {
        Couleur(kCouleurDoigtTire);
        PaintRect(&r);
    }
    Noir();
    _FrameRect(&r);
    Rect dedans = r;
    InsetRect(&dedans, 6, 6);
    // The tools' pictures; drawn by hand when the resources lack them.
    if (Handle image = GetPicture(item == kItemDoigtesOutilDoigts ? kImageOutilDoigts : kImageOutilGomme)) {
        Rect face = r;
        InsetRect(&face, 1, 1);
        DrawPicture(image, &face);
    } else if (item == kItemDoigtesOutilDoigts) {
        PaintRoundRect(&dedans, 20, 20);
    } else {
        PenSize(2, 2);
        _MoveTo(dedans.left, dedans.top);
        _LineTo((int16_t)(dedans.right - 2), (int16_t)(dedans.bottom - 2));
        _MoveTo((int16_t)(dedans.right - 2), dedans.top);
        _LineTo(dedans.left, (int16_t)(dedans.bottom - 2));
        PenNormal();
    }
}

// ------------------------------------------------------------ controls

void AbandonneAnnulation(void) { sEd->aAnnulation = false; }

void PrendAnnulation(void)
{
    sEd->aAnnulation = false;
    sEd->modifie = true;
    if (const AccordGuitare *a = Courant()) {
        sEd->annulation = *a;
        sEd->aAnnulation = true;
    }
}

void MetAJourControles(void)
{
    DialogPtr d = sEd->d;
    const AccordGuitare *a = Courant();
    const int16_t n = NbCordes();
    for (int16_t k = 0; k < kNbCordesDiagramme; k++) {
        const int16_t item = (int16_t)(kItemDoigtesMarques + k);
        if (!a || k >= n) {
            SetTexteItem(d, item, "");
            MontreItem(d, item, 0);
            continue;
        }
        MontreItem(d, item, 1);
        const int16_t corde = Gaucher() ? (int16_t)(n - 1 - k) : k;
        const unsigned char c = (unsigned char)a->stringMarks[corde];
        char texte[2] = {c > 32 ? (char)c : (char)0, 0};
        SetTexteItem(d, item, texte);
    }
    SetNombreItem(d, kItemDoigtesPosition, a ? std::max<int16_t>(a->position, 1) : 1);
    SetValeurItem(d, kItemDoigtesDefaut, a && a->defaultMark ? 1 : 0);
    SetValeurItem(d, kItemDoigtesTransposable, a && a->transposable ? 1 : 0);
    for (int16_t item : {kItemDoigtesRenomme, kItemDoigtesSupprime, kItemDoigtesPropose, kItemDoigtesSupprimeTout,
                         kItemDoigtesEfface})
        ActiveItem(d, item, a ? 1 : 0);
    ActiveItem(d, kItemDoigtesEcoute, a && GetEtatTransport() == 0 ? 1 : 0);
    ActiveItem(d, kItemDoigtesAnnule, sEd->aAnnulation ? 1 : 0);
    for (int16_t item : {kItemDoigtesManche, kItemDoigtesNotes, kItemDoigtesCordes, kItemDoigtesBoutonManche})
        RedessineItem(d, item);
}

// The controls into the current record.
void StockeControles(void)
{
    AbandonneAnnulation();
    AccordGuitare *a = Courant();
    if (!a)
        return;
    DialogPtr d = sEd->d;
    const int16_t n = NbCordes();
    for (int16_t k = 0; k < n; k++) {
        char texte[256] = "";
        GetTexteItem(d, (int16_t)(kItemDoigtesMarques + k), texte);
        const int16_t corde = Gaucher() ? (int16_t)(n - 1 - k) : k;
        a->stringMarks[corde] = texte[0] ? (char)toupper((unsigned char)texte[0]) : ' ';
    }
    const int16_t position = GetNombreItem(d, kItemDoigtesPosition);
    a->position = (int8_t)std::clamp<int16_t>(position, 1, 127);
    a->defaultMark = GetValeurItem(d, kItemDoigtesDefaut) ? 1 : 0;
    a->transposable = GetValeurItem(d, kItemDoigtesTransposable) ? 1 : 0;
    a->def.Nom = sEd->manche;
    a->id = CalculeIdAccordGuitare(a);
}

void RemplitListeEditeur(void)
{
    Handle liste = *sEd->liste;
    if (sEd->manche != kManchePiano)
        TrieAccordsGuitare(liste, &sEd->courant);
    const int32_t total = GetNbAccordsGuitare(liste);
    if (sEd->courant >= total)
        sEd->courant = total - 1;
    sEd->lignes.clear();
    int16_t selection = -1;
    for (int32_t i = 0; i < total; i++) {
        const AccordGuitare *a = GetAccordGuitare(liste, i);
        if (!a || a->def.Nom != sEd->manche)
            continue;
        if (i == sEd->courant)
            selection = (int16_t)sEd->lignes.size();
        sEd->lignes.push_back(i);
    }
    if (selection < 0)
        sEd->courant = -1;
    ListHandle l = sEd->controle;
    if (l) {
        LDoDraw(false, l);
        LDelRow(0, 0, l);
        for (int32_t i : sEd->lignes) {
            const AccordGuitare *a = GetAccordGuitare(liste, i);
            std::string nom = a->def.nom;
            if (a->defaultMark)
                nom += " P";
            if (a->def.Exotique)
                nom += " (*)";
            AjouteCelluleFinUTF(l, nom.c_str());
        }
        LDoDraw(true, l);
        if (selection >= 0) {
            SelectLigne(l, selection);
            LAutoScroll(l);
        }
        DessineListe(sEd->d, l);
    }
    MetAJourControles();
}

// Makes row `ligne`'s chord current (none for a row outside the list).
void ChoisitLigne(int16_t ligne)
{
    sEd->courant = ligne >= 0 && (size_t)ligne < sEd->lignes.size() ? sEd->lignes[(size_t)ligne] : -1;
}

void PremierDeLaManche(void)
{
    sEd->courant = ChercheNiemeAccordMancheExact(*sEd->liste, sEd->manche, 0);
}

void ViderPropositions(void) { DisposeHandleMem(sEd->propositions), sEd->propositions = nullptr; }

// ------------------------------------------------------------ actions

void ActionNouveau(void)
{
    StockeControles();
    AccordGuitare copie;
    if (const AccordGuitare *a = Courant())
        copie = *a;
    else
        memset(&copie, 0, sizeof copie);
    copie.def.Nom = sEd->manche;
    if (DialogueDefAccord(nullptr, &copie.def, true, nullptr, 0) != 1)
        return;
    Handle eviter = FusionneListesAccords(*GetDictionnaireAccords(), *sEd->liste, nullptr);
    const int32_t trouve = CalculeDoigteAutomatique(eviter, &copie, -1, false);
    DisposeHandleMem(eviter);
    if (trouve != 1)
        return;
    const int32_t i = AjouteAccordGuitare(sEd->liste);
    if (i < 0)
        return;
    *GetAccordGuitare(*sEd->liste, i) = copie;
    sEd->courant = i;
    AbandonneAnnulation();
    sEd->modifie = true;
    RemplitListeEditeur();
}

void ActionSupprime(void)
{
    if (!Courant() || !AlerteQuestionStr(kChaineSupprimerAccord))
        return;
    int16_t ligne = -1;
    for (size_t k = 0; k < sEd->lignes.size(); k++)
        if (sEd->lignes[k] == sEd->courant)
            ligne = (int16_t)k;
    const int32_t au = ligne > 0 ? sEd->lignes[(size_t)ligne - 1] : -1;
    SupprimeAccordGuitare(*sEd->liste, sEd->courant);
    AbandonneAnnulation();
    sEd->modifie = true;
    sEd->courant = au < 0 ? -1 : (au > sEd->courant ? au - 1 : au);
    RemplitListeEditeur();
}

void ActionRenomme(void)
{
    StockeControles();
    AccordGuitare *a = Courant();
    if (!a)
        return;
    PrendAnnulation();
    DefAccord def = a->def;
    if (DialogueDefAccord(nullptr, &def, true, nullptr, 0) == 1 && (a = Courant())) {
        a->def = def;
        a->def.Nom = sEd->manche;
        a->id = CalculeIdAccordGuitare(a);
    }
    RemplitListeEditeur();
}

void ActionEfface(void)
{
    AccordGuitare *a = Courant();
    if (!a)
        return;
    PrendAnnulation();
    memcpy(a->stringMarks, "      ", kNbCordesDiagramme);
    a->position = 1;
    a->fingerCount = 0;
    a->id = CalculeIdAccordGuitare(a);
    MetAJourControles();
}

void ActionPropose(void)
{
    StockeControles();
    AccordGuitare *a = Courant();
    if (!a)
        return;
    PrendAnnulation();
    AccordGuitare essai = *a;
    if (!ProposeAutreDoigte(*GetDictionnaireAccords(), *sEd->liste, &sEd->propositions, &essai,
                            sPositionVoulue > 0 ? sPositionVoulue : -1, sAuDessus, sSansDictionnaire))
        return;
    if ((a = Courant()))
        *a = essai;
    MetAJourControles();
}

void ActionOptions(void)
{
    ContexteDialogue contexte;
    DialogPtr d = OuvreDialogue(kDialogueOptionsRecherche, 3, true, false, true, &contexte);
    if (!d)
        return;
    SetDialogCancelItem(d, 2);
    SetNombreItem(d, kItemOptionsPosition, sPositionVoulue);
    SetValeurItem(d, kItemOptionsAuDessus, sAuDessus ? 1 : 0);
    SetValeurItem(d, kItemOptionsSansDictionnaire, sSansDictionnaire ? 1 : 0);
    int16_t item = 0;
    Point souris = {0, 0};
    EventRecord evenement;
    while (item != 1 && item != 2) {
        BoucleDialogueModale(&contexte, &item, &souris, &evenement);
        if (item == kItemOptionsAuDessus || item == kItemOptionsSansDictionnaire)
            InverseCaseItem(d, item);
    }
    if (item == 1) {
        sPositionVoulue = std::clamp<int16_t>(GetNombreItem(d, kItemOptionsPosition), 0, 24);
        sAuDessus = GetValeurItem(d, kItemOptionsAuDessus) != 0;
        sSansDictionnaire = GetValeurItem(d, kItemOptionsSansDictionnaire) != 0;
    }
    FermeDialogue(&contexte);
}

void ActionEcoute(void)
{
    StockeControles();
    const AccordGuitare *a = Courant();
    PartitionHdl partition = GetPartitionAudible();
    if (!a || !partition)
        return;
    int16_t hauteurs[kNbMaxCordesManche + 1];
    GetHauteursAccordGuitare(a, 0, nullptr, hauteurs);
    JoueListeNotes(partition, -1, hauteurs);
}

void ActionManche(void)
{
    if (!sEd->changeManche)
        return;
    StockeControles();
    const int32_t manche = PopupManches(sEd->d, kItemDoigtesBoutonManche, sEd->manche, 0);
    if (manche < 0 || manche == sEd->manche)
        return;
    sEd->manche = manche;
    PrepareAccordsManche(sEd->liste, manche);
    PremierDeLaManche();
    RemplitListeEditeur();
}

void ActionRecharge(void)
{
    if (!AlerteQuestionStr(kChaineRegenererManche))
        return;
    AbandonneAnnulation();
    ChargeManches();
    SupprimeAccordsGuitareManche(*sEd->liste, sEd->manche);
    SetAccordsMancheGeneres(sEd->manche, 0);
    PrepareAccordsManche(sEd->liste, sEd->manche);
    sEd->modifie = true;
    PremierDeLaManche();
    RemplitListeEditeur();
}

void ActionSupprimeTout(void)
{
    if (!AlerteQuestionStr(kChaineSupprimerManche))
        return;
    AbandonneAnnulation();
    SupprimeAccordsGuitareManche(*sEd->liste, sEd->manche);
    sEd->modifie = true;
    sEd->courant = -1;
    RemplitListeEditeur();
}

void ActionImporte(void)
{
    StockeControles();
    char chemin[1024] = "";
    if (!DialogueOuvrirFichier(chemin, sizeof chemin, "chd", nullptr, TELO_FOURCC('D', 'I', 'A', 'G')))
        return;
    if (!ImporteFichierAccordsManche(sEd->liste, chemin, sEd->manche)) {
        Collapse("Can't read the chord file.");
        return;
    }
    sEd->modifie = true;
    PremierDeLaManche();
    RemplitListeEditeur();
}

void ActionExporte(void)
{
    StockeControles();
    char chemin[1024] = "";
    if (!GetNomFichierAccordsManche(sEd->manche, chemin, sizeof chemin))
        snprintf(chemin, sizeof chemin, "chords.chd");
    if (!DialogueEnregistrerSous(chemin, sizeof chemin, TELO_FOURCC('D', 'I', 'A', 'G')))
        return;
    std::string nom = chemin;
    const size_t point = nom.find_last_of('.');
    const size_t barre = nom.find_last_of('/');
    if (point != std::string::npos && (barre == std::string::npos || point > barre))
        nom.erase(point);
    nom += ".chd";
    if (!ExporteAccordsManche(nom.c_str(), *sEd->liste, sEd->manche))
        Collapse("SauveDiagrammesNeck: Can't write the chord file.");
}

void Annule(void)
{
    if (sEd->aAnnulation) {
        if (AccordGuitare *a = Courant())
            *a = sEd->annulation;
        AbandonneAnnulation();
        RemplitListeEditeur();
    } else if (!Courant()) {
        Collapse("DoAnnuleModif");
    }
}

// ------------------------------------------------------------ the fretboard

void Curseur(Point p)
{
    const GeometrieManche g = Geometrie();
    const AccordGuitare *a = Courant();
    int16_t corde, rang;
    if (!a || !CaseSousPoint(&g, p, &corde, &rang)) {
        SetCurseur(40);
        return;
    }
    if (sEd->outil == 1) {
        SetCurseur(0);
        return;
    }
    const int16_t k = ChercheDoigtCorde(a, (int8_t)rang, corde);
    if (k < 0) {
        SetCurseur(8);
        return;
    }
    const Rect r = RectDoigt(g, a->fingers[k]);
    SetCurseur(p.h > r.right - kBordEtirement ? 15 : 7);
}

void ClicManche(Point p)
{
    const GeometrieManche g = Geometrie();
    AccordGuitare *a = Courant();
    int16_t corde, rang;
    if (!a || !CaseSousPoint(&g, p, &corde, &rang))
        return;
    int16_t k = ChercheDoigtCorde(a, (int8_t)rang, corde);
    if (sEd->outil == 1) {
        if (k >= 0) {
            PrendAnnulation();
            SupprimeDoigt(*sEd->liste, sEd->courant, k);
            if ((a = Courant()))
                a->id = CalculeIdAccordGuitare(a);
        }
        MetAJourControles();
        return;
    }
    const Boolean corps = k >= 0 && p.h <= RectDoigt(g, a->fingers[k]).right - kBordEtirement;
    PrendAnnulation();
    if (!corps && k < 0) {
        if (a->fingerCount >= kNbDoigtsDiagramme) {
            Collapse("Can't add finger to this chord diagram: too many finger positions.");
            MetAJourControles();
            return;
        }
        k = AjouteDoigt(a, (int8_t)rang, (int8_t)corde, (int8_t)corde);
        if (k < 0) {
            MetAJourControles();
            return;
        }
    }
    sEd->tire = k;
    RedessineItem(sEd->d, kItemDoigtesManche);
    Point q = p;
    while (StillDown()) {
        GetMouse(&q);
        int16_t c2, r2;
        if (CaseSousPoint(&g, q, &c2, &r2) && (a = Courant())) {
            AccordGuitare essai = *a;
            if (corps)
                DeplaceDoigtAccord(&essai, k, c2, r2, g.gaucher);
            else
                EtireDoigtAccord(&essai, k, c2, g.gaucher);
            if (memcmp(&essai, a, sizeof essai) != 0) {
                *a = essai;
                RedessineItem(sEd->d, kItemDoigtesManche);
            }
        }
    }
    GetMouse(&q);
    int16_t c2, r2;
    if ((a = Courant())) {
        if (corps) {
            if (CaseSousPoint(&g, q, &c2, &r2))
                DeplaceDoigtAccord(a, k, c2, r2, g.gaucher);
        } else {
            int16_t s = (int16_t)((q.h - g.rect.left) / std::max<int16_t>(g.ecart, 1));
            if (q.h < g.rect.left)
                s = -1;
            if (g.gaucher)
                s = (int16_t)(g.nbCordes - 1 - s);
            EtireDoigtAccord(a, k, s, g.gaucher);
        }
        a->id = CalculeIdAccordGuitare(a);
    }
    sEd->tire = -1;
    MetAJourControles();
}

// ------------------------------------------------------------ the loop

Boolean FiltreEditeur(ContexteDialogue *c, EventRecord *e, int16_t *item)
{
    if (!sEd || !e)
        return false;
    if (e->what == nullEvent) {
        Point p = e->where;
        GlobalToLocal(&p);
        Rect r;
        GetRectItem(c->dialogue, kItemDoigtesManche, &r);
        if (_PtInRect(p, &r))
            Curseur(p);
        return false;
    }
    if (e->what != keyDown && e->what != autoKey)
        return false;
    const char touche = (char)(e->message & 0xFF);
    if (e->modifiers & cmdKey) {
        if (touche == 'z' || touche == 'Z') {
            *item = kItemDoigtesAnnule;
            return true;
        }
        if (touche == 'p' || touche == 'P') {
            *item = kItemDoigtesImprime;
            return true;
        }
        return false;
    }
    // Typing goes to the mark fields and the base fret when one is active;
    // the up and down arrows always move in the list.
    const Boolean fleche = touche == 0x1E || touche == 0x1F;
    const int16_t actif = GetDialogKeyboardFocusItem(c->dialogue);
    if (!fleche && actif >= kItemDoigtesMarques && actif <= kItemDoigtesPosition)
        return false;
    if (touche == '\r' || touche == 3 || touche == 27 || !sEd->controle)
        return false;
    const int16_t avant = GetLigneSelectionnee(sEd->controle);
    Boolean pris;
    if ((touche >= 'A' && touche <= 'W') || (touche >= 'a' && touche <= 'w'))
        pris = RechercheFrappeAccumulee(sEd->controle, touche), pris = true;
    else
        pris = TraiteToucheListe(sEd->controle, e);
    if (!pris)
        return false;
    const int16_t apres = GetLigneSelectionnee(sEd->controle);
    if (apres != avant) {
        StockeControles();
        ViderPropositions();
        ChoisitLigne(apres);
        MetAJourControles();
    }
    *item = kItemAucun;
    return true;
}

} // namespace

// ---------------------------------------------------------------------------

void CalculeGeometrieManche(const Rect *rect, int16_t nbCordes, Boolean gaucher, GeometrieManche *g)
{
    if (!rect || !g)
        return;
    g->rect = *rect;
    g->ecart = (int16_t)std::max(1, (rect->right - rect->left) / 6);
    g->hauteurCase = (int16_t)std::max(1, (rect->bottom - rect->top - 4) / 5);
    g->nbCordes = std::clamp<int16_t>(nbCordes, 1, kNbCordesDiagramme);
    g->gaucher = gaucher;
}

Boolean CaseSousPoint(const GeometrieManche *g, Point p, int16_t *corde, int16_t *rang)
{
    if (!g || p.h < g->rect.left || p.v < g->rect.top)
        return false;
    int16_t s = (int16_t)((p.h - g->rect.left) / g->ecart);
    const int16_t r = (int16_t)((p.v - g->rect.top) / g->hauteurCase);
    if (s >= g->nbCordes || r > 6)
        return false;
    if (g->gaucher)
        s = (int16_t)(g->nbCordes - 1 - s);
    if (corde)
        *corde = s;
    if (rang)
        *rang = r;
    return true;
}

void DeplaceDoigtAccord(AccordGuitare *a, int16_t doigt, int16_t corde, int16_t rang, Boolean gaucher)
{
    if (!a || doigt < 0 || doigt >= std::min<int16_t>(a->fingerCount, kNbDoigtsDiagramme) || corde < 0 ||
        corde >= kNbCordesDiagramme || rang < 0)
        return;
    DoigtAccord &f = a->fingers[doigt];
    const int16_t largeur = (int16_t)std::abs(f.toString - f.fromString);
    f.fret = (int8_t)std::min<int16_t>(rang, 4);
    if (gaucher) {
        f.toString = (int8_t)corde;
        f.fromString = (int8_t)std::max(0, corde - largeur);
    } else {
        f.fromString = (int8_t)corde;
        f.toString = (int8_t)std::min(kNbCordesDiagramme - 1, corde + largeur);
    }
}

void EtireDoigtAccord(AccordGuitare *a, int16_t doigt, int16_t corde, Boolean gaucher)
{
    if (!a || doigt < 0 || doigt >= std::min<int16_t>(a->fingerCount, kNbDoigtsDiagramme))
        return;
    DoigtAccord &f = a->fingers[doigt];
    const int8_t s = (int8_t)std::clamp<int16_t>(corde, 0, kNbCordesDiagramme - 1);
    if (gaucher)
        f.fromString = s;
    else
        f.toString = s;
    if (f.fromString > f.toString)
        std::swap(f.fromString, f.toString);
}

Boolean ProposeAutreDoigte(Handle dictionnaire, Handle liste, Handle *propositions, AccordGuitare *courant,
                           int16_t position, Boolean auDessus, Boolean sansDictionnaire)
{
    if (!courant || !propositions)
        return false;
    const int32_t k = AjouteAccordGuitare(propositions);
    if (k >= 0)
        *GetAccordGuitare(*propositions, k) = *courant;
    Handle eviter = FusionneListesAccords(sansDictionnaire ? nullptr : dictionnaire, liste, *propositions);
    AccordGuitare essai = *courant;
    const int32_t trouve = CalculeDoigteAutomatique(eviter, &essai, position, auDessus);
    DisposeHandleMem(eviter);
    if (trouve != 1)
        return false;
    *courant = essai;
    return true;
}

Handle FusionneListesAccords(Handle dictionnaire, Handle liste, Handle extra)
{
    Handle resultat = nullptr;
    for (Handle h : {dictionnaire == liste ? nullptr : dictionnaire, liste, extra}) {
        const int32_t n = GetNbAccordsGuitare(h);
        for (int32_t i = 0; i < n; i++) {
            const AccordGuitare a = *GetAccordGuitare(h, i);
            const int32_t k = AjouteAccordGuitare(&resultat);
            if (k < 0)
                return resultat;
            *GetAccordGuitare(resultat, k) = a;
        }
    }
    return resultat;
}

void LibereListeEditeur(ListHandle *liste) { DisposeListe(liste); }

Boolean ExporteAccordsManche(const char *chemin, Handle liste, int32_t manche)
{
    if (!chemin || !chemin[0])
        return false;
    const std::string temporaire = std::string(chemin) + ".tmp";
    if (!OpenFile(temporaire.c_str(), "wb"))
        return false;
    WriteListeAccordsFiltree(liste, manche);
    Boolean ok = !GetFileError();
    ok = CloseFile() && ok;
    ok = ok && rename(temporaire.c_str(), chemin) == 0;
    if (!ok)
        remove(temporaire.c_str());
    return ok;
}

int32_t EditeDiagrammesAccords(Handle *liste, int32_t manche, int32_t index, Boolean cacheDefaut,
                               int32_t *mancheSortie, Boolean changeManche)
{
    if (!liste)
        return -1;
    if (!*liste)
        *liste = NewHandleMem(0, kTagListe);
    if (!*liste)
        return -1;
    // Cancel gives back this copy; the backup file is for a crash.
    Handle copie = HandToHandMem(*liste, kTagListe);
    if (!copie) {
        Collapse("Not enough memory to edit the chords.");
        return -1;
    }
    PushPath("accords");
    if (FixeDossierReglages() == noErr)
        EcritFichierAccords(kNomSauvegarde, *liste);
    PopPath("accords");

    EtatEditeur etat;
    etat.liste = liste;
    etat.manche = manche;
    etat.changeManche = changeManche;
    etat.cacheDefaut = cacheDefaut;
    const int32_t total = GetNbAccordsGuitare(*liste);
    if (index < 0)
        index = sIndexMemo >= 0 && sIndexMemo < total ? sIndexMemo : 0;
    else if (index >= total)
        index = 0;
    etat.courant = index < total ? index : -1;
    if (const AccordGuitare *a = GetAccordGuitare(*liste, etat.courant))
        etat.manche = a->def.Nom;

    ContexteDialogue contexte;
    DialogPtr d = OuvreDialogue(kDialogueEditeurDoigtes, 3, true, false, true, &contexte);
    if (!d) {
        DisposeHandleMem(copie);
        return etat.courant;
    }
    etat.d = d;
    SetDialogCancelItem(d, 2);
    etat.controle = CreeListeItem(d, kItemDoigtesListe, (TeloDialogItemProc)DessineItemListeEnregistree, nullptr, nullptr, nullptr, 0);
    if (etat.controle)
        (*etat.controle)->selFlags = lOnlyOne;
    sEd = &etat;
    DefAfficheItem(d, kItemDoigtesManche, DessineManche);
    DefAfficheItem(d, kItemDoigtesNotes, DessineNotes);
    DefAfficheItem(d, kItemDoigtesCordes, DessineCordes);
    DefAfficheItem(d, kItemDoigtesBoutonManche, DessineBoutonManche);
    DefAfficheItem(d, kItemDoigtesOutilDoigts, DessineOutil);
    DefAfficheItem(d, kItemDoigtesOutilGomme, DessineOutil);
    if (cacheDefaut)
        MontreItem(d, kItemDoigtesDefaut, 0);
    contexte.filtre = FiltreEditeur;
    RemplitListeEditeur();

    int16_t item = 0;
    Point souris = {0, 0};
    EventRecord evenement;
    for (;;) {
        BoucleDialogueModale(&contexte, &item, &souris, &evenement);
        if (item == 1)
            break;
        if (item == 2) {
            if (!etat.modifie || AlerteQuestionStr(kChaineAbandonDoigtes))
                break;
            continue;
        }
        if (item != kItemDoigtesEcoute && item != kItemDoigtesPropose && item > 0)
            ViderPropositions();
        switch (item) {
        case kItemDoigtesListe: {
            if (!etat.controle)
                break;
            const Boolean double_ = ClicListe(etat.controle, kItemDoigtesListe, false, souris);
            const int16_t ligne = GetLigneSelectionnee(etat.controle);
            if (double_ && Courant()) {
                ActionRenomme();
            } else {
                StockeControles();
                ChoisitLigne(ligne);
                MetAJourControles();
            }
            break;
        }
        case kItemDoigtesDefaut:
            InverseCaseItem(d, item);
            StockeControles();
            etat.modifie = true;
            RemplitListeEditeur();
            break;
        case kItemDoigtesTransposable:
            InverseCaseItem(d, item);
            etat.modifie = true;
            break;
        case kItemDoigtesNouveau: ActionNouveau(); break;
        case kItemDoigtesSupprime: ActionSupprime(); break;
        case kItemDoigtesRenomme: ActionRenomme(); break;
        case kItemDoigtesEfface: ActionEfface(); break;
        case kItemDoigtesPropose: ActionPropose(); break;
        case kItemDoigtesOptions: ActionOptions(); break;
        case kItemDoigtesEcoute: ActionEcoute(); break;
        case kItemDoigtesBoutonManche: ActionManche(); break;
        case kItemDoigtesRecharge: ActionRecharge(); break;
        case kItemDoigtesSupprimeTout: ActionSupprimeTout(); break;
        case kItemDoigtesImporte: ActionImporte(); break;
        case kItemDoigtesExporte: ActionExporte(); break;
        case kItemDoigtesAnnule: Annule(); break;
        case kItemDoigtesImprime:
            StockeControles();
            ImprimeAccordsGuitare(*etat.liste, etat.manche);
            break;
        case kItemDoigtesOutilDoigts:
        case kItemDoigtesOutilGomme:
            etat.outil = item == kItemDoigtesOutilGomme ? 1 : 0;
            RedessineItem(d, kItemDoigtesOutilDoigts);
            RedessineItem(d, kItemDoigtesOutilGomme);
            break;
        case kItemDoigtesManche: ClicManche(souris); break;
        default:
            if (item >= kItemDoigtesMarques && item <= kItemDoigtesPosition && item != kItemDoigtesManche) {
                StockeControles();
                etat.modifie = true;
                RedessineItem(d, kItemDoigtesNotes);
            }
            break;
        }
    }
    StockeControles();
    ViderPropositions();
    const int32_t resultat = etat.courant;
    if (mancheSortie)
        *mancheSortie = etat.manche;
    if (item == 2) {
        DisposeHandleMem(*liste);
        *liste = copie;
    } else {
        DisposeHandleMem(copie);
        sIndexMemo = resultat;
    }
    sEd = nullptr;
    RafraichitLignesAccordsToutes();
    LibereListeEditeur(&etat.controle);
    FermeDialogue(&contexte);
    return item == 2 ? index : resultat;
}

void EditeDictionnaireAccords(void)
{
    ChargeDictionnaireAccordsSiAbsent();
    Handle *dictionnaire = GetDictionnaireAccords();
    const Size avant = GetHandleSize(*dictionnaire);
    Handle copie = *dictionnaire ? HandToHandMem(*dictionnaire, kTagListe) : nullptr;
    int32_t manche = kMancheStandard;
    EditeDiagrammesAccords(dictionnaire, kMancheStandard, -1, false, &manche, true);
    // Nothing changed (Cancel, or OK without an edit): the file stays as it is.
    const Boolean pareil = copie && *dictionnaire && GetHandleSize(*dictionnaire) == avant &&
                           memcmp(*copie, **dictionnaire, (size_t)avant) == 0;
    DisposeHandleMem(copie);
    if (pareil)
        return;
    PushPath("accords");
    if (FixeDossierReglages() == noErr)
        EcritFichierAccords(kNomDictionnaire, *dictionnaire);
    PopPath("accords");
}

Boolean EditeDiagrammeListe(SDoc *doc, PorteeHdl portee, int16_t i)
{
    return EditeDiagrammeChoix(doc, portee, i) == 1;
}
