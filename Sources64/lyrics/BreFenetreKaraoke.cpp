// The karaoke window (see BreFenetreKaraoke.h).
#include "BreFenetreKaraoke.h"

#include "BREPOBJ.h"
#include "BreDialogue.h"
#include "BreDocument.h"
#include "BreFiles.h"
#include "BreItems.h"
#include "BreKaraoke.h"
#include "BreKeywordText.h"
#include "BreParoles.h"
#include "BreParolesTexteProvisoire.h"
#include "BrePlayKit.h"
#include "BrePositionEntendue.h"
#include "BrePotard.h"
#include "BreStyles.h"
#include "BreTempo.h"
#include "ColorManager.h"
#include "CompatAccessors.h"
#include "Controls.h"
#include "Dialogs.h"
#include "EcransFenetres.h"
#include "Events.h"
#include "ExtendedTE.h"
#include "Memory.h"
#include "PorteeTempo.h"
#include "LignesTexte.h"
#include "Portees.h"
#include "QuickDraw.h"
#include "QuickDrawRecords.h"
#include "QuickDrawText.h"
#include "RafraichissementsProvisoire.h"
#include "SINSTRUM.h"
#include "Shapes.h"
#include "TextState.h"
#include "Windows.h"

#include <string.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

enum {
    kItemQuitte = 1,
    kItemBande = 2,
    kItemPage = 3,
    kItemRembobine = 4,
    kItemTempo = 5,
    kItemAgrandit = 6,
    kItemAffichePortee = 7,
    kItemTaille = 8,
    kItemSeparateurBande = 9,
    kItemSeparateurPortee = 10,
    kItemTransposition = 11,
    kItemVolume = 12,
    kItemPorteeSuivante = 13,
    kItemJoue = 14,
    kItemEnregistre = 15,
    kItemFerme = 16,
    kItemTaillePortee = 17,
    kPasKaraoke = 2520,
    kToucheEchap = 27,
    kToucheTab = 9,
    kToucheGauche = 28,
    kToucheDroite = 29,
    kToucheHaut = 30,
    kToucheBas = 31,
    kToucheDebut = 1,
    kToucheFin = 4,
    kTouchePageHaut = 11,
    kTouchePageBas = 12,
    kMargePage = 2,
    kTailleHistorique = 512
};

const int16_t kTailles[kNbTaillesKaraoke] = {9, 10, 12, 14, 18, 24, 36, 48, 64, 78};
const char kFichierReglages[] = "Karaoke.cfg";
// The strip's colours: the coming and sung text in blue, the syllable
// being sung in red.
const RGBColor kBleuBande = {0x1000, 0x3000, 0xE000};
const RGBColor kRougeSyllabe = {0xE000, 0x1000, 0x1000};
const RGBColor kBlanc = {0xFFFF, 0xFFFF, 0xFFFF};
const RGBColor kNoir = {0, 0, 0};
const RGBColor kMarquePage = {0xFFFF, 0xE800, 0x4000};

ReglagesKaraoke sReglages = {{0, 0, 0, 0}, 0, 0, 64, 24};
int16_t sTaillePortee = 72;

struct Affichage {
    PorteeHdl portee;
    StyleTexte style;
    ExtendedTEHandle texte;
    Handle index;
    std::string brut; // the whole lyrics text, lines ending in two returns
    int32_t syllabe = -1, longueur = 0;
    std::string historique; // sung text, most recent first
    std::string chante, avenir;
    int32_t debutChante = -1; // offset of the syllable in `chante`
    int16_t volume = 0;
    int32_t dernierTemps = -1;
    Rect rect = {0, 0, 0, 0};
    int32_t defilement = 0; // page scroll, pixels
    Boolean aligneGauche = false;
};

struct Fenetre {
    SDoc *doc = nullptr;
    PartitionHdl partition = nullptr;
    DialogPtr dialogue = nullptr;
    ContexteDialogue contexte;
    std::vector<Affichage> affichages;
    int16_t courant = 0;
    Boolean ferme = false;
    Boolean pleinEcran = false;
    Boolean enregistre = false;
    Rect page = {0, 0, 0, 0};
};

Fenetre *sFenetre = nullptr;

int16_t Borne(int32_t v, int32_t a, int32_t b) { return (int16_t)std::max(a, std::min(b, v)); }

void LitReglages(void)
{
    FILE *f = OuvreFichierPrefs(kFichierReglages, "r");
    if (!f)
        return;
    FILE *avant = SetCfgFile(f);
    char mot[256];
    while (ReadCfgMotTaille(mot, sizeof mot) && !EofCfg()) {
        if (strcmp(mot, "DebutKaraoke") != 0)
            continue;
        while (ReadCfgMotTaille(mot, sizeof mot) && strcmp(mot, "FinKaraoke") != 0)
            LitCleKaraoke(mot);
    }
    CloseCfgFile();
    SetCfgFile(avant);
}

void EcritReglages(void)
{
    FILE *f = OuvreFichierPrefs(kFichierReglages, "w");
    if (!f)
        return;
    FILE *avant = SetCfgFile(f);
    WriteCfgBlockStart("DebutKaraoke");
    WriteCfgRect("Aire", &sReglages.aire);
    WriteCfgShort("TailleCar", sReglages.tailleCar);
    WriteCfgShort("IsAffichePositionNote", sReglages.affichePositionNote);
    WriteCfgShort("TailleLigneAirePortee", sReglages.tailleLigneAirePortee);
    WriteCfgShort("TailleLigneDefilanteKaraoke", sReglages.tailleLigneDefilante);
    WriteCfgBlockEnd("FinKaraoke");
    CloseCfgFile();
    SetCfgFile(avant);
}

Rect RectFenetre(DialogPtr d)
{
    Rect r;
    GetPortBounds(GetDialogPort(d), &r);
    return r;
}

Rect RectEcranFenetre(DialogPtr d)
{
    Rect r = RectFenetre(d);
    GrafPtr avant = nullptr;
    GetPort(&avant);
    _SetPort(GetDialogPort(d));
    Point a = {r.top, r.left}, b = {r.bottom, r.right};
    LocalToGlobal(&a);
    LocalToGlobal(&b);
    _SetPort(avant);
    return Rect{a.v, a.h, b.v, b.h};
}

// Plain bytes of the whole lyrics text (returns as they are).
std::string BrutTexte(ExtendedTEHandle te)
{
    if (!te || !(*te)->hText)
        return std::string();
    return std::string(*(*te)->hText, (size_t)(*te)->length);
}

void PoliceAffichage(const Affichage &a, int16_t taille)
{
    TextFont(a.style.police);
    TextFace(a.style.face & 0x7F);
    TextSize(taille);
}

// The page: the whole lyrics, line by line (a line ends at a return), the
// syllable being sung marked.
void DessinePage(Fenetre *f)
{
    if (f->affichages.empty() || EmptyRect(&f->page))
        return;
    Affichage &a = f->affichages[(size_t)f->courant];
    Rect cadre = f->page;
    RGBForeColor(&kNoir);
    _FrameRect(&cadre);
    Rect r = cadre;
    InsetRect(&r, kMargePage, kMargePage);
    RGBBackColor(&kBlanc);
    EraseRect(&r);
    ClipRect(&r);
    const int16_t taille = TailleCarKaraoke(sReglages.tailleCar);
    PoliceAffichage(a, taille);
    const int16_t hauteur = (int16_t)(taille * 5 / 4);
    int32_t y = r.top + taille - a.defilement;
    size_t debut = 0;
    const std::string &t = a.brut;
    while (debut <= t.size()) {
        size_t fin = t.find('\r', debut);
        if (fin == std::string::npos)
            fin = t.size();
        const int32_t n = (int32_t)(fin - debut);
        const int16_t largeur = (int16_t)TeloUTFTextWidth(t.data(), (int32_t)debut, n);
        const int32_t x = a.aligneGauche ? r.left + 4 : (r.left + r.right - largeur) / 2;
        if (y > r.top - hauteur && y < r.bottom + hauteur) {
            if (a.syllabe >= (int32_t)debut && a.syllabe < (int32_t)fin) {
                const int32_t x0 = x + (int32_t)TeloUTFTextWidth(t.data(), (int32_t)debut, a.syllabe - (int32_t)debut);
                const int32_t l = (int32_t)TeloUTFTextWidth(t.data(), a.syllabe,
                                                             std::min<int32_t>(a.longueur, (int32_t)fin - a.syllabe));
                Rect m = {(int16_t)(y - taille), (int16_t)x0, (int16_t)(y + taille / 4), (int16_t)(x0 + l)};
                RGBForeColor(&kMarquePage);
                PaintRect(&m);
            }
            RGBForeColor(&a.style.couleur);
            _MoveTo((int16_t)x, (int16_t)y);
            TeloUTFDrawText(t.data(), (int32_t)debut, n);
        }
        y += hauteur;
        debut = fin + 1;
    }
    Rect tout = RectFenetre(f->dialogue);
    ClipRect(&tout);
    RGBForeColor(&kNoir);
}

// One scrolling strip: the syllable centred, the coming text to its right,
// the sung text to its left, the syllable again in red.
void DessineBande(Fenetre *f, Affichage &a)
{
    if (EmptyRect(&a.rect))
        return;
    RGBBackColor(&kBlanc);
    EraseRect(&a.rect);
    ClipRect(&a.rect);
    const int16_t h = (int16_t)(a.rect.bottom - a.rect.top);
    PoliceAffichage(a, std::max<int16_t>(6, (int16_t)(h * 4 / 5)));
    auto propre = [](std::string s) {
        for (char &c : s)
            if (c >= 10 && c < 32)
                c = ' ';
        return s;
    };
    const std::string chante = propre(a.chante), avenir = propre(a.avenir);
    const int16_t l = (int16_t)TeloUTFTextWidth(chante.data(), 0, (int32_t)chante.size());
    const int16_t x = (int16_t)((a.rect.left + a.rect.right - l) / 2);
    const int16_t y = (int16_t)(a.rect.bottom - h / 5);
    RGBForeColor(&kBleuBande);
    _MoveTo(x, y);
    TeloUTFDrawText(chante.data(), 0, (int32_t)chante.size());
    TeloUTFDrawText(avenir.data(), 0, (int32_t)avenir.size());
    // The history is kept most recent first: drawn back to front.
    std::string passe(a.historique.rbegin(), a.historique.rend());
    passe = propre(passe);
    const int16_t lp = (int16_t)TeloUTFTextWidth(passe.data(), 0, (int32_t)passe.size());
    _MoveTo((int16_t)(x - lp), y);
    TeloUTFDrawText(passe.data(), 0, (int32_t)passe.size());
    RGBForeColor(&kRougeSyllabe);
    _MoveTo((int16_t)(x - 1), (int16_t)(y - 1));
    TeloUTFDrawText(chante.data(), 0, (int32_t)chante.size());
    Rect tout = RectFenetre(f->dialogue);
    ClipRect(&tout);
    RGBForeColor(&kNoir);
}

void RemetAffichages(Fenetre *f)
{
    for (Affichage &a : f->affichages) {
        a.dernierTemps = -1;
        a.syllabe = -1;
        a.longueur = 0;
        a.historique.clear();
        a.chante.clear();
        a.avenir.clear();
        a.debutChante = -1;
        a.defilement = 0;
    }
}

// Brings one display up to a played time.
void ActualiseAffichage(Fenetre *f, Affichage &a, int32_t temps, Boolean courant)
{
    if (a.brut.empty() || temps < 0)
        return;
    Boolean change = false;
    if (a.dernierTemps < 0 || a.dernierTemps > temps) {
        a.dernierTemps = 0;
        a.syllabe = -1;
        a.longueur = 0;
        a.historique.clear();
        a.chante.clear();
        a.avenir.clear();
        a.debutChante = -1;
        change = true;
    }
    for (int32_t t = a.dernierTemps; t <= temps; t += kPasKaraoke) {
        int32_t longueur = 0;
        const int32_t s = GetSyllabeKaraokeAuTemps(a.portee, t, &longueur, a.index);
        if (s == a.syllabe)
            continue;
        if (s >= 0 && longueur > 0 && s < (int32_t)a.brut.size()) {
            // What was sung since the syllable before, spaces and line
            // ends included, joins the history.
            std::string passe = a.chante;
            if (a.debutChante >= 0 && a.debutChante < s)
                passe = a.brut.substr((size_t)a.debutChante, (size_t)(s - a.debutChante));
            if (!passe.empty()) {
                std::string c(passe.rbegin(), passe.rend());
                a.historique = (c + a.historique).substr(0, kTailleHistorique - 1);
            }
            a.debutChante = s;
            a.chante = a.brut.substr((size_t)s, (size_t)std::min<int32_t>(longueur, 254));
            const size_t suite = (size_t)(s + longueur);
            size_t fin = a.brut.find("\r\r", suite);
            if (fin == std::string::npos)
                fin = a.brut.size();
            a.avenir = a.brut.substr(suite, std::min<size_t>(fin - suite, 255));
            a.syllabe = s;
            a.longueur = longueur;
            change = true;
        } else if (a.syllabe >= 0) {
            a.syllabe = -1;
            a.longueur = 0;
            change = true;
        }
    }
    a.dernierTemps = temps;
    if (!change)
        return;
    DessineBande(f, a);
    if (courant) {
        // Keep the sung line about the middle of the page.
        const int16_t taille = TailleCarKaraoke(sReglages.tailleCar);
        const int32_t ligne = a.syllabe >= 0 ? (int32_t)std::count(a.brut.begin(), a.brut.begin() + a.syllabe, '\r') : 0;
        const int32_t y = ligne * (taille * 5 / 4) + taille;
        const int32_t milieu = (f->page.bottom - f->page.top) / 2;
        a.defilement = std::max<int32_t>(0, y - milieu);
        DessinePage(f);
    }
}

void ActualiseKaraoke(Fenetre *f, int32_t temps)
{
    GrafPtr avant = nullptr;
    GetPort(&avant);
    _SetPort(GetDialogPort(f->dialogue));
    for (size_t i = 0; i < f->affichages.size(); i++)
        ActualiseAffichage(f, f->affichages[i], temps, (int16_t)i == f->courant);
    _SetPort(avant);
}

void DessineItemPage(WindowRecord *, int16_t)
{
    if (sFenetre)
        DessinePage(sFenetre);
}

void DessineItemBande(WindowRecord *, int16_t)
{
    if (!sFenetre)
        return;
    for (Affichage &a : sFenetre->affichages)
        DessineBande(sFenetre, a);
}

void DessineBouton(WindowRecord *w, int16_t item)
{
    DialogPtr d = (DialogPtr)w;
    Rect r;
    GetRectItem(d, item, &r);
    RGBBackColor(&kBlanc);
    EraseRect(&r);
    RGBForeColor(&kNoir);
    _FrameRect(&r);
    InsetRect(&r, 6, 6);
    const Boolean joue = EstEnLecture();
    switch (item) {
    case kItemJoue:
        if (joue) {
            // Pause: two bars.
            Rect a = r, b = r;
            a.right = (int16_t)(r.left + (r.right - r.left) / 3);
            b.left = (int16_t)(r.right - (r.right - r.left) / 3);
            PaintRect(&a);
            PaintRect(&b);
        } else {
            PolyHandle p = OpenPoly();
            _MoveTo(r.left, r.top);
            _LineTo(r.right, (int16_t)((r.top + r.bottom) / 2));
            _LineTo(r.left, r.bottom);
            _LineTo(r.left, r.top);
            ClosePoly();
            PaintPoly(p);
            KillPoly(p);
        }
        break;
    case kItemRembobine: {
        Rect a = r;
        a.right = (int16_t)(r.left + 2);
        PaintRect(&a);
        PolyHandle p = OpenPoly();
        _MoveTo(r.right, r.top);
        _LineTo((int16_t)(r.left + 3), (int16_t)((r.top + r.bottom) / 2));
        _LineTo(r.right, r.bottom);
        _LineTo(r.right, r.top);
        ClosePoly();
        PaintPoly(p);
        KillPoly(p);
        break;
    }
    case kItemEnregistre: {
        const RGBColor rouge = {0xE000, 0, 0};
        RGBForeColor(&rouge);
        PaintOval(&r);
        RGBForeColor(&kNoir);
        break;
    }
    case kItemFerme:
        _MoveTo(r.left, r.top);
        _LineTo(r.right, r.bottom);
        _MoveTo(r.right, r.top);
        _LineTo(r.left, r.bottom);
        break;
    default: break;
    }
}

void DessineSeparateur(WindowRecord *w, int16_t item)
{
    Rect r;
    GetRectItem((DialogPtr)w, item, &r);
    const RGBColor gris = {0x8000, 0x8000, 0x8000};
    RGBForeColor(&gris);
    PaintRect(&r);
    RGBForeColor(&kNoir);
}

// The staves whose lyrics the window shows.
std::vector<PorteeHdl> ChoisitPortees(SDoc *doc, PartitionHdl partition, Boolean demande)
{
    std::vector<PorteeHdl> avec;
    for (int16_t i = 0; i < (*partition)->nbPortees; i++) {
        PorteeHdl p = (*partition)->portees[i];
        if ((*p)->ligneParolesPresente)
            avec.push_back(p);
    }
    if (avec.size() <= 1 || !demande)
        return avec;
    const int16_t nb = (*partition)->nbPortees;
    std::vector<uint8_t> choisies((size_t)nb, 0);
    if (!DialogueChoixPortees(doc, choisies.data(), nb))
        return std::vector<PorteeHdl>();
    std::vector<PorteeHdl> prises;
    for (int16_t i = 0; i < nb; i++)
        if (choisies[(size_t)i] && (*(*partition)->portees[i])->ligneParolesPresente)
            prises.push_back((*partition)->portees[i]);
    return prises;
}

int16_t VolumePortee(PartitionHdl partition, PorteeHdl portee)
{
    const int16_t i = (*portee)->indexInstrument;
    if (i < 0 || i >= (*partition)->nbInstruments || !(*partition)->instruments)
        return 0;
    return (int16_t)(*partition)->instruments[i].volume;
}

void SetVolumePortee(PartitionHdl partition, PorteeHdl portee, int16_t volume)
{
    const int16_t i = (*portee)->indexInstrument;
    if (i < 0 || i >= (*partition)->nbInstruments || !(*partition)->instruments)
        return;
    (*partition)->instruments[i].volume = (uint16_t)volume;
    (*partition)->instruments[i].volumeFixe = 1;
}

void ChangeTempo(PartitionHdl partition, int16_t tempo)
{
    const float avant = (float)GetTempoPartition(partition);
    (*partition)->tempo = (uint16_t)tempo;
    (*partition)->tempoFraction = 0;
    ChangeTempoPartition(partition, avant);
    RafraichitPartitionTempo(partition);
}

void Redessine(Fenetre *f)
{
    GrafPtr avant = nullptr;
    GetPort(&avant);
    _SetPort(GetDialogPort(f->dialogue));
    Rect r = RectFenetre(f->dialogue);
    InvalWindowRect(GetDialogWindow(f->dialogue), &r);
    _SetPort(avant);
}

void PasseAffichageSuivant(Fenetre *f)
{
    if (f->affichages.size() < 2)
        return;
    f->courant = (int16_t)((f->courant + 1) % (int16_t)f->affichages.size());
    SetValeurItem(f->dialogue, kItemVolume, f->affichages[(size_t)f->courant].volume);
    Redessine(f);
}

void Pas(Fenetre *f, int16_t item, int16_t pas)
{
    const int16_t v = GetShortPotard(f->dialogue, item);
    const int16_t n = Borne(v + pas, GetMinimumControle(f->dialogue, item), GetMaximumControle(f->dialogue, item));
    SetValeurItem(f->dialogue, item, n);
}

void AppliqueItem(Fenetre *f, int16_t item)
{
    DialogPtr d = f->dialogue;
    switch (item) {
    case kItemTempo: ChangeTempo(f->partition, GetShortPotard(d, kItemTempo)); break;
    case kItemTaille:
        sReglages.tailleCar = Borne(GetShortPotard(d, kItemTaille), 0, kNbTaillesKaraoke - 1);
        Redessine(f);
        break;
    case kItemTransposition: SetTranspositionLecture(Borne(GetShortPotard(d, kItemTransposition), -24, 24)); break;
    case kItemVolume:
        if (!f->affichages.empty())
            SetVolumePortee(f->partition, f->affichages[(size_t)f->courant].portee, GetShortPotard(d, kItemVolume));
        break;
    default: break;
    }
}

void Redemarre(Fenetre *f)
{
    StopLecture(false, false);
    JoueDocumentDepuisPosition(f->doc);
    SetTranspositionLecture(Borne(GetShortPotard(f->dialogue, kItemTransposition), -24, 24));
    RemetAffichages(f);
    Redessine(f);
}

} // namespace

int16_t TailleCarKaraoke(int16_t index) { return kTailles[Borne(index, 0, kNbTaillesKaraoke - 1)]; }

void GetReglagesKaraoke(ReglagesKaraoke *r)
{
    if (r)
        *r = sReglages;
}

void SetReglagesKaraoke(const ReglagesKaraoke *r)
{
    if (r)
        sReglages = *r;
}

Boolean LitCleKaraoke(const char *cle)
{
    if (!cle)
        return false;
    if (strcmp(cle, "Aire") == 0)
        ReadCfgRect(&sReglages.aire);
    else if (strcmp(cle, "TailleCar") == 0)
        // An index past the table would read beyond it.
        sReglages.tailleCar = Borne(ReadCfgShort(), 0, kNbTaillesKaraoke - 1);
    else if (strcmp(cle, "IsAffichePositionNote") == 0)
        sReglages.affichePositionNote = ReadCfgShort() ? 1 : 0;
    else if (strcmp(cle, "TailleLigneAirePortee") == 0)
        sReglages.tailleLigneAirePortee = std::max<int16_t>(32, ReadCfgShort());
    else if (strcmp(cle, "TailleLigneDefilanteKaraoke") == 0)
        sReglages.tailleLigneDefilante = std::max<int16_t>(12, ReadCfgShort());
    else
        return false;
    return true;
}

void DisposeZonesKaraoke(DialogPtr d)
{
    Fenetre *f = sFenetre;
    if (!f || f->dialogue != d)
        return;
    const Rect fen = RectFenetre(d);
    const int16_t w = (int16_t)(fen.right - fen.left), h = (int16_t)(fen.bottom - fen.top);
    int16_t s = sReglages.affichePositionNote ? sReglages.tailleLigneAirePortee : 0;
    int16_t b = sReglages.tailleLigneDefilante;
    if (h - 119 <= b + s)
        b = (int16_t)(h - 120 - s);
    if (b < 12) {
        b = 12;
        if (s)
            s = (int16_t)std::max(0, s - 12);
    }
    if (sReglages.affichePositionNote) {
        s = (int16_t)std::min<int32_t>(s, h - 120 - b);
        sReglages.tailleLigneAirePortee = std::max<int16_t>(s, 0);
        DeplaceItem(d, kItemSeparateurPortee, 0, (int16_t)(s + 3));
        TailleItem(d, kItemSeparateurPortee, 8, 8);
        MontreItem(d, kItemSeparateurPortee, 1);
    } else {
        MontreItem(d, kItemSeparateurPortee, 0);
    }
    sReglages.tailleLigneDefilante = b;
    DeplaceItem(d, kItemSeparateurBande, 0, (int16_t)(s + b + 3));
    TailleItem(d, kItemSeparateurBande, 8, 8);
    DeplaceItem(d, kItemBande, 4, 3);
    TailleItem(d, kItemBande, (int16_t)(w - 4), (int16_t)(s + b));
    const int16_t n = (int16_t)std::max<size_t>(1, f->affichages.size());
    for (int16_t i = 0; i < (int16_t)f->affichages.size(); i++)
        f->affichages[(size_t)i].rect = Rect{(int16_t)(s + 2 + i * (b / n)), 8, (int16_t)(s + 1 + (i + 1) * (b / n)),
                                             (int16_t)(w - 4)};
    f->page = Rect{(int16_t)(s + b + 11), 4, (int16_t)std::max<int32_t>(s + b + 12, h - 96), (int16_t)(w - 14)};
    DeplaceItem(d, kItemPage, f->page.left, f->page.top);
    TailleItem(d, kItemPage, (int16_t)(f->page.right - f->page.left), (int16_t)(f->page.bottom - f->page.top));
}

void MiseEnPageKaraoke(DialogPtr d, Boolean deplace)
{
    Fenetre *f = sFenetre;
    if (!f || f->dialogue != d)
        return;
    const Rect fen = RectFenetre(d);
    const int16_t w = (int16_t)(fen.right - fen.left), h = (int16_t)(fen.bottom - fen.top);
    if (deplace) {
        DeplaceItem(d, kItemQuitte, (int16_t)(w - 110), (int16_t)(h - 23));
        const int16_t xs[] = {45, 127, 208, 289, 372};
        const int16_t items[] = {kItemTempo, kItemTaille, kItemTransposition, kItemVolume, kItemTaillePortee};
        for (int k = 0; k < 5; k++)
            DeplaceItem(d, items[k], xs[k], (int16_t)(h - 92));
        DeplaceItem(d, kItemPorteeSuivante, 454, (int16_t)(h - 92));
        DeplaceItem(d, kItemRembobine, 16, (int16_t)(h - 32));
        DeplaceItem(d, kItemJoue, 51, (int16_t)(h - 32));
        DeplaceItem(d, kItemEnregistre, 86, (int16_t)(h - 32));
        DeplaceItem(d, kItemFerme, f->enregistre ? 121 : 86, (int16_t)(h - 32));
        DeplaceItem(d, kItemAffichePortee, f->enregistre ? 156 : 121, (int16_t)(h - 23));
        DeplaceItem(d, kItemAgrandit, (int16_t)(w - 16), (int16_t)(h - 16));
    }
    DisposeZonesKaraoke(d);
    Redessine(f);
}

Boolean FiltreClavierKaraoke(ContexteDialogue *contexte, EventRecord *ev, int16_t *item)
{
    Fenetre *f = sFenetre;
    if (!f || !ev || (ev->what != keyDown && ev->what != autoKey) || !contexte || contexte->dialogue != f->dialogue)
        return false;
    int c = (int)(ev->message & 0xFF);
    if (c >= 'a' && c <= 'z')
        c -= 32;
    if (c > 80)
        return false;
    const Rect fen = RectFenetre(f->dialogue);
    const int16_t h = (int16_t)(fen.bottom - fen.top);
    switch (c) {
    case kToucheEchap:
        f->ferme = true;
        *item = kItemFerme;
        return true;
    case kToucheTab:
        PasseAffichageSuivant(f);
        return false;
    case kToucheDebut:
        sReglages.tailleLigneDefilante = std::min<int16_t>((int16_t)(sReglages.tailleLigneDefilante + 4), h - 80);
        MiseEnPageKaraoke(f->dialogue, false);
        return false;
    case kToucheFin:
        sReglages.tailleLigneDefilante = std::max<int16_t>((int16_t)(sReglages.tailleLigneDefilante - 4), 12);
        MiseEnPageKaraoke(f->dialogue, false);
        return false;
    case kToucheGauche:
    case kToucheDroite:
        Pas(f, kItemTempo, c == kToucheDroite ? 1 : -1);
        AppliqueItem(f, kItemTempo);
        return true;
    case kToucheHaut:
    case kToucheBas:
        Pas(f, kItemTransposition, c == kToucheHaut ? 1 : -1);
        AppliqueItem(f, kItemTransposition);
        return true;
    case kTouchePageHaut:
    case kTouchePageBas:
        Pas(f, kItemTaille, c == kTouchePageHaut ? 1 : -1);
        AppliqueItem(f, kItemTaille);
        return true;
    case '+':
    case '-':
        Pas(f, kItemVolume, c == '+' ? 4 : -4);
        AppliqueItem(f, kItemVolume);
        return true;
    case 'N':
        sReglages.affichePositionNote = sReglages.affichePositionNote ? 0 : 1;
        SetValeurItem(f->dialogue, kItemAffichePortee, sReglages.affichePositionNote);
        MiseEnPageKaraoke(f->dialogue, false);
        return false;
    case 'C':
        if (!f->affichages.empty()) {
            Affichage &a = f->affichages[(size_t)f->courant];
            a.aligneGauche = !a.aligneGauche;
            Redessine(f);
        }
        return false;
    case ' ':
        Redemarre(f);
        return true;
    default: return false;
    }
}

Boolean GetEtatKaraoke(EtatKaraoke *etat)
{
    if (!sFenetre || !etat)
        return false;
    etat->nbAffichages = (int16_t)sFenetre->affichages.size();
    etat->courant = sFenetre->courant;
    const Affichage *a = sFenetre->affichages.empty() ? nullptr : &sFenetre->affichages[(size_t)sFenetre->courant];
    etat->syllabe = a ? a->syllabe : -1;
    etat->longueurSyllabe = a ? a->longueur : 0;
    return true;
}

int16_t FenetreKaraoke(SDoc *doc, Boolean fermeFin, Boolean enregistre, Boolean demande)
{
    if (!doc || !doc->partitionCourante || sFenetre)
        return 0;
    LitReglages();
    if (EstEnLecture() && !EstDocumentJoue(doc))
        StopLecture(false, false);
    PartitionHdl partition = doc->partitionCourante;
    const std::vector<PorteeHdl> portees = ChoisitPortees(doc, partition, demande);
    if (portees.empty())
        return 0;

    Fenetre f;
    f.doc = doc;
    f.partition = partition;
    f.enregistre = enregistre;
    DialogPtr d = OuvreDialogue(kDialogueKaraoke, 3, false, false, true, &f.contexte);
    if (!d)
        return 0;
    f.dialogue = d;
    f.contexte.filtre = FiltreClavierKaraoke;
    sFenetre = &f;
    char titre[256];
    snprintf(titre, sizeof titre, "%.254s", doc->titre);
    CarboniseSetDialogTitle(d, titre);

    for (PorteeHdl p : portees) {
        Affichage a;
        a.portee = p;
        const DefLigneTexte *l = GetBlocAffichageOptionnel(p, 1);
        a.style = l ? l->styleB : StyleTexte{GetPoliceStandard(1), 0, 12, RGBColor{0, 0, 0}, 0};
        a.index = NewHandleMem(0, TELO_FOURCC('T', '2', '2', '8'));
        a.texte = a.index ? ConstruitTexteParoles(p, 1, false, false, a.index, 0, 0, 0, false) : nullptr;
        a.brut = BrutTexte(a.texte);
        a.volume = VolumePortee(partition, p);
        f.affichages.push_back(a);
    }

    DefAfficheItem(d, kItemPage, DessineItemPage);
    DefAfficheItem(d, kItemBande, DessineItemBande);
    for (int16_t i : {kItemRembobine, kItemJoue, kItemEnregistre, kItemFerme})
        DefAfficheItem(d, i, DessineBouton);
    DefAfficheItem(d, kItemSeparateurBande, DessineSeparateur);
    DefAfficheItem(d, kItemSeparateurPortee, DessineSeparateur);
    if (!enregistre)
        MontreItem(d, kItemEnregistre, 0);
    if (f.affichages.size() < 2)
        MontreItem(d, kItemPorteeSuivante, 0);
    const uint16_t tempo0 = (*partition)->tempo;
    const uint32_t fraction0 = (*partition)->tempoFraction;
    InstallePotardItem(d, kItemTempo, (int32_t)GetTempoPartition(partition));
    InstallePotardItem(d, kItemTaille, sReglages.tailleCar);
    InstallePotardItem(d, kItemTransposition, 0);
    InstallePotardItem(d, kItemVolume, f.affichages[0].volume);
    InstallePotardItem(d, kItemTaillePortee, sTaillePortee);
    SetValeurItem(d, kItemAffichePortee, sReglages.affichePositionNote);

    WindowPtr w = GetDialogWindow(d);
    if (!EmptyRect(&sReglages.aire)) {
        Rect aire = sReglages.aire;
        AjusteRectFenetreEcran(d, &aire, nullptr);
        CarboniseMoveWindow(w, aire.left, aire.top, false);
        CarboniseSizeWindow(w, (int16_t)(aire.right - aire.left), (int16_t)(aire.bottom - aire.top), false);
    }
    MiseEnPageKaraoke(d, true);
    if (!EstEnLecture())
        JoueDocument(doc);
    _ShowWindow(w);

    Boolean joueAvant = EstEnLecture();
    int16_t item = 0;
    Point souris = {0, 0};
    while (!f.ferme) {
        const Boolean joue = EstEnLecture();
        if (joue != joueAvant) {
            RedessineItem(d, kItemJoue);
            joueAvant = joue;
            if (!joue && fermeFin)
                break;
        }
        ActualiseKaraoke(&f, joue ? GetTempsLectureSuivi() : doc->positionReprise);
        BoucleDialogueModale(&f.contexte, &item, &souris, nullptr);
        if (item == kItemQuitte)
            break;
        switch (item) {
        case kItemRembobine:
            StopLecture(false, false);
            doc->positionReprise = 0;
            RemetAffichages(&f);
            Redessine(&f);
            break;
        case kItemTempo:
        case kItemTaille:
        case kItemTransposition:
        case kItemVolume: AppliqueItem(&f, item); break;
        case kItemAffichePortee:
            sReglages.affichePositionNote = sReglages.affichePositionNote ? 0 : 1;
            SetValeurItem(d, kItemAffichePortee, sReglages.affichePositionNote);
            MiseEnPageKaraoke(d, false);
            break;
        case kItemPorteeSuivante: PasseAffichageSuivant(&f); break;
        case kItemJoue:
            if (EstEnLecture()) {
                doc->positionReprise = std::max<int32_t>(1, GetTempsLectureSuivi());
                StopLecture(false, false);
            } else {
                JoueDocumentDepuisPosition(doc);
            }
            RedessineItem(d, kItemJoue);
            break;
        case kItemFerme:
        case kItemAnnule: f.ferme = true; break;
        case kItemZoom: {
            f.pleinEcran = !f.pleinEcran;
            if (f.pleinEcran) {
                sReglages.aire = RectEcranFenetre(d);
                CarboniseMoveWindow(w, 0, 24, false);
                CarboniseSizeWindow(w, 1024, 700, true);
            } else {
                CarboniseMoveWindow(w, sReglages.aire.left, sReglages.aire.top, false);
                CarboniseSizeWindow(w, (int16_t)(sReglages.aire.right - sReglages.aire.left),
                                    (int16_t)(sReglages.aire.bottom - sReglages.aire.top), true);
            }
            MiseEnPageKaraoke(d, true);
            break;
        }
        default: break;
        }
    }

    // The document goes back as it was found; playback goes on.
    for (Affichage &a : f.affichages) {
        if (a.texte)
            ExtendedTEDispose(a.texte);
        if (a.index)
            DisposeHandleMem(a.index);
        SetVolumePortee(partition, a.portee, a.volume);
    }
    SetTranspositionLecture(0);
    if (!f.pleinEcran)
        sReglages.aire = RectEcranFenetre(d);
    sTaillePortee = GetShortPotard(d, kItemTaillePortee);
    FermeDialogue(&f.contexte);
    sFenetre = nullptr;
    if ((*partition)->tempo != tempo0 || (*partition)->tempoFraction != fraction0) {
        const float avant = (float)GetTempoPartition(partition);
        (*partition)->tempo = tempo0;
        (*partition)->tempoFraction = fraction0;
        ChangeTempoPartition(partition, avant);
        RafraichitPartitionTempo(partition);
    }
    EcritReglages();
    RedessineFenetre(doc, 15);
    return f.ferme ? 1 : 0;
}
