// The computer-keyboard map: the table of bindings, its keyword text file,
// binding a key to a command, the step-entry caret flag, the printed
// reference sheet and the help-index entries. A file is parsed into a new
// table that replaces the current one only when it gave a binding, so a
// bad file never empties the map. Main thread only.
#include "BreClavierMap.h"
#include "ReglagesPartitionDialogue.h"
#include "BreImpression.h"
#include "BreIndexAide.h"
#include "BreRaccourcis.h"

#include "BreAlertes.h"
#include "BreFiles.h"
#include "BreStyles.h"
#include "BreKeywordText.h"
#include "BreMenus.h"
#include "ByteOrder.h"
#include "DrawText.h"
#include "Memory.h"
#include "PortText.h"
#include "Preferences.h"
#include "QuickDraw.h"
#include "BreDossiers.h"
#include "BreProgression.h"
#include "BreRessources.h"
#include "TeloTypes.h"
#include "SDESSIN.h"
#include "SMISEPAG.h"
#include "Shapes.h"
#include "SingleByteText.h"
#include "TextState.h"

#include <stdio.h>
#include <string>
#include <unordered_set>
#include <vector>
#include <string.h>
#include <unistd.h>

Handle TableClavier = nullptr;
int16_t NbTouchesClavier = 0;

namespace {

const OSType kTagTableClavier = TELO_FOURCC('T', '0', '5', '8');
const char kNomFichierClavier[] = "default.kbd";
const char kDossierClaviers[] = "Keyboards/";
const char kDebutClavier[] = "DebutClavier_V_6.1";
const char kFinClavier[] = "FinClavier";
const char kDebutTouche[] = "ToucheDebut";
const char kFinTouche[] = "ToucheFin";

enum {
    kCommandeCurseurHaut = -865,
    kCommandeCurseurBas = -864,
    kTitrePremier = -744,
    kTitreDernier = -724,
    kTailleNomLu = 255, // 254 characters of a command name are kept
    kLargeurElargie = 7,
    kNoteFeuillePremiere = 12,
    kNoteFeuilleDerniere = 119,
    kStyleFeuille = 13 // the text style preference of the sheet
};

Boolean sDrapeauCurseur;

// Names of the commands in map files, by command number; the numbers this
// version does not offer have none, and the lookup passes over them.
struct NomCommande {
    int16_t numero;
    const char *nom;
};
const NomCommande kNomsCommandes[] = {
    {1, "Edit: Clear"},
    {67, "Play or Pause"},
    {68, "Release Held Notes"},
    {122, "Keyboard Octave Down"},
    {123, "Keyboard Octave Up"},
    {136, "Step Caret Up"},
    {137, "Step Caret Down"},
    {138, "Step Enter Note"},
    {139, "Step Add Chord Note"},
    {140, "Step Enter Rest"},
    {141, "Step Delete Note"},
    {142, "Step Refresh Next Element"},
    {143, "Extend Selection Backwards"},
    {144, "Extend Selection Forwards"},
    {145, "Bar Settings at Caret"},
    {150, "Preview at Caret"},
};

// Titles of the command groups (codes -744 to -724), with their at sign.
const char *const kTitresGroupes[] = {
    "@Playback", "@Recording", "@Editing", "@Keyboard", "@Navigation", "@Notes", "@Staves", "@Marks",
    "@Tools", "@Step Entry", "@Windows", "@Scripts", "@Other", "@Chords", "@Note Figures", "@Lyrics",
    "@Palettes", "@Note Colours", "@Bars", "@Documents", "@Selection",
};
static_assert(sizeof kTitresGroupes / sizeof kTitresGroupes[0] == kTitreDernier - kTitrePremier + 1,
              "one title per group code");

// The command list in the order it is shown, printed and indexed.
const int16_t kListeCommandes[kNbCommandesListe] = {
    -744, -934, -814, -813, -932, -906, -873, -872, -871, -808, -807, -806, -805, -804, -803, -802, -743, -915,
    -801, -925, -924, -923, -842, -922, -919, -819, -818, -817, -816, -815, -724, -893, -796, -795, -794, -793,
    -742, -999, -998, -997, -996, -868, -867, -866, -825, -741, -995, -994, -993, -992, -890, -889, -991, -990,
    -989, -879, -878, -1000, -831, -988, -987, -986, -985, -984, -983, -982, -981, -905, -904, -877, -876, -875,
    -874, -824, -812, -811, -800, -799, -798, -797, -740, -858, -857, -980, -979, -835, -834, -917, -916, -792,
    -845, -978, -977, -976, -892, -836, -891, -881, -880, -833, -832, -848, -847, -846, -823, -822, -821, -820,
    -739, -975, -967, -966, -964, -844, -843, -738, -974, -965, -969, -968, -918, -914, -810, -809, -913, -850,
    -849, -729, -841, -888, -886, -885, -884, -883, -882, -839, -838, -837, -737, -931, -930, -929, -928, -927,
    -926, -921, -920, -870, -869, -736, -973, -972, -971, -970, -865, -864, -735, -961, -852, -960, -957, -956,
    -955, -954, -953, -952, -951, -959, -958, -725, -830, -829, -828, -827, -826, -791, -790, -789, -788, -767,
    -766, -787, -786, -785, -783, -782, -781, -780, -779, -778, -768, -769, -784, -765, -764, -763, -762, -761,
    -760, -759, -758, -757, -756, -755, -754, -753, -752, -751, -750, -749, -748, -747, -746, -727, -855, -854,
    -853, -734, -950, -949, -948, -728, -863, -862, -861, -860, -859, -856, -851, -732, -946, -945, -944, -943,
    -942, -941, -940, -939, -938, -937, -936, -935, -903, -902, -901, -900, -899, -898, -897, -896, -895, -894,
    -730, -912, -911, -910, -909, -908, -907, -733, -947, -963, -962, -840,
};

LiaisonClavier *Liaisons(void) { return TableClavier ? reinterpret_cast<LiaisonClavier *>(*TableClavier) : nullptr; }

Boolean ActionLiee(int32_t action)
{
    const LiaisonClavier *l = Liaisons();
    for (int16_t i = 0; l && i < NbTouchesClavier; i++)
        if (l[i].action == action)
            return 1;
    return 0;
}

// The table being read: a new block that replaces the map once complete.
struct Lecture {
    Handle table;
    int16_t nb;
    Boolean memoire; // memory ran out: the file is not taken
};

// The name of each command n (index n) in map files: the label the
// shortcut editor shows it under, when no earlier command shows the same
// one (a name must lead back to one command), else its own name, else
// "Command n", so that every binding the shortcut editor makes reads back.
// Made once for a whole file: each name looks at every earlier label.
std::vector<std::string> NomsFichierCommandes(void)
{
    std::vector<std::string> noms(kNbNomsCommandes + 1);
    std::unordered_set<std::string> vus;
    for (int16_t n = 1; n <= kNbNomsCommandes; n++) {
        const char *libelle = GetIndChaineUTF(kListeNomsRaccourcis, n);
        const bool premier = libelle && vus.insert(libelle).second;
        if (premier && libelle[0] && strlen(libelle) < kTailleNomLu && !strchr(libelle, '"')) {
            noms[(size_t)n] = libelle;
            continue;
        }
        const char *propre = GetNomCommandeClavier(n);
        noms[(size_t)n] = propre[0] ? std::string(propre) : "Command " + std::to_string(n);
    }
    return noms;
}

// The names of the file being read.
const std::vector<std::string> *sNomsLus;

int32_t ActionDeNomCommande(const char *nom, const std::vector<std::string> &noms)
{
    if (!nom[0])
        return 0;
    for (int16_t n = 1; n <= kNbNomsCommandes; n++)
        if (noms[(size_t)n] == nom)
            return n - 1001;
    // The names files of earlier versions gave (the shipped map's).
    for (int16_t n = 1; n <= kNbNomsCommandes; n++)
        if (strcmp(GetNomCommandeClavier(n), nom) == 0)
            return n - 1001;
    // A command that has since been given a name was written by number.
    int n = 0;
    char reste = 0;
    if (sscanf(nom, "Command %d%c", &n, &reste) == 1 && n >= 1 && n <= kNbNomsCommandes)
        return n - 1001;
    return 0;
}

Boolean LitMotLiaison(const char *mot, void *contexte)
{
    LiaisonClavier *l = static_cast<LiaisonClavier *>(contexte);
    if (strcmp(mot, "Note") == 0) {
        l->action = ReadCfgShort();
    } else if (strcmp(mot, "Script") == 0) {
        l->action = kActionScript;
        ReadCfgString(l->script, sizeof l->script);
    } else if (strcmp(mot, "Commande") == 0) {
        char nom[kTailleNomLu];
        ReadCfgString(nom, sizeof nom);
        l->action = sNomsLus ? ActionDeNomCommande(nom, *sNomsLus) : 0;
    } else if (strcmp(mot, "Modifiers") == 0) {
        l->modifiers = ReadCfgShort();
    } else if (strcmp(mot, "Midi") == 0) {
        l->noteMidi = ReadCfgShort();
    } else if (strcmp(mot, "Clavier") == 0) {
        l->cle = ReadCfgShort();
    }
    return 1;
}

Boolean LitMotBloc(const char *mot, void *contexte)
{
    Lecture *lecture = static_cast<Lecture *>(contexte);
    if (strcmp(mot, kDebutTouche) != 0)
        return 1;
    LiaisonClavier l = {};
    FindCfgKeywordCtx(kFinTouche, LitMotLiaison, &l);
    if (l.action == 0 || lecture->memoire)
        return 1;
    if (lecture->nb == INT16_MAX || !TeloAppendPtrToHandle(&l, lecture->table, sizeof l)) {
        lecture->memoire = 1;
        return 0;
    }
    lecture->nb++;
    return 1;
}

// The file's bindings in a new table; null when it cannot be read or holds
// none.
Handle LitFichierClavier(const char *chemin, int16_t *nb)
{
    *nb = 0;
    FILE *f = chemin ? fopen(chemin, "rb") : nullptr;
    if (!f)
        return nullptr;
    Lecture lecture = {NewHandleMem(0, kTagTableClavier), 0, 0};
    if (!lecture.table) {
        fclose(f);
        return nullptr;
    }
    const std::vector<std::string> noms = NomsFichierCommandes();
    sNomsLus = &noms;
    FILE *precedent = SetCfgFile(f);
    while (!lecture.memoire && FindCfgKeyword(kDebutClavier, nullptr))
        FindCfgKeywordCtx(kFinClavier, LitMotBloc, &lecture);
    sNomsLus = nullptr;
    CloseCfgFile();
    SetCfgFile(precedent);
    if (lecture.nb == 0 || lecture.memoire) {
        DisposeHandleMem(lecture.table);
        return nullptr;
    }
    *nb = lecture.nb;
    return lecture.table;
}

void RemplaceTable(Handle table, int16_t nb)
{
    DisposeHandleMem(TableClavier);
    TableClavier = table;
    NbTouchesClavier = nb;
}

Boolean EcritTable(void)
{
    Boolean ok = WriteCfgBlockStart(kDebutClavier);
    const LiaisonClavier *l = Liaisons();
    const std::vector<std::string> noms = NomsFichierCommandes();
    for (int16_t i = 0; l && i < NbTouchesClavier; i++) {
        ok = WriteCfgBlockStart(kDebutTouche) && ok;
        const int32_t a = l[i].action;
        if (a >= kActionNoteMin)
            ok = WriteCfgShort("Note", (int16_t)a) && ok;
        else if (a >= kActionScript && a < kActionPremiereCommande)
            ok = WriteCfgString("Script", l[i].script) && ok;
        else {
            const int32_t n = a + 1001;
            std::string nom = "Command " + std::to_string(n);
            if (n >= 1 && n <= kNbNomsCommandes)
                nom = noms[(size_t)n];
            else if (GetNomCommandeClavier((int16_t)n)[0])
                nom = GetNomCommandeClavier((int16_t)n);
            ok = WriteCfgString("Commande", nom.c_str()) && ok;
        }
        ok = WriteCfgShort("Modifiers", l[i].modifiers) && ok;
        ok = WriteCfgShort("Midi", l[i].noteMidi) && ok;
        ok = WriteCfgShort("Clavier", l[i].cle) && ok;
        ok = WriteCfgBlockEnd(kFinTouche) && ok;
    }
    return WriteCfgBlockEnd(kFinClavier) && ok;
}

// ---------------------------------------------------------------------------
// Key texts

const char *const kNomsNotes[12] = {"C", "C#", "D", "D#", "E", "F", "F#", "G", "G#", "A", "A#", "B"};

void NomNote(int32_t note, char *texte, int32_t taille)
{
    const int32_t n = note < 0 ? 0 : note;
    snprintf(texte, (size_t)taille, "%s%d", kNomsNotes[n % 12], (int)(n / 12) - 1);
}

void TexteRaccourci(const LiaisonClavier *l, char *texte, int32_t taille)
{
    texte[0] = 0;
    size_t n = 0;
    if (l->cle >= 0 && l->cle < 128) {
        char nom[256];
        TeloCvtScanMacToKeyName(l->cle, nom);
        MacRomanToUTF(nom);
        n = (size_t)snprintf(texte, (size_t)taille, "%s%s%s%s%s", nom, (l->modifiers & 0x0200) ? "+Shft" : "",
                             (l->modifiers & 0x0800) ? "+Alt" : "", (l->modifiers & 0x1000) ? "+Ctrl" : "",
                             (l->modifiers & 0x0100) ? "+Ctrl" : "");
    }
    if (l->noteMidi > 0 && n < (size_t)taille) {
        char note[16];
        NomNote(l->noteMidi, note, sizeof note);
        snprintf(texte + n, (size_t)taille - n, "%sMidi: %s", n ? ", " : "", note);
    }
}

// ---------------------------------------------------------------------------
// Reference sheet

// The heading of the sheet's menu section.
const char kTitreMenusFeuille[] = "MENUS";

// The sheet's page settings: a whole record, since the settings dialog
// edits every field of it (scale below 0.1: not set up yet).
ReglagesPartition sReglagesFeuille;

// Lays the sheet out line by line and draws the lines of one page.
struct Mise {
    int16_t pageVoulue;
    int16_t page;
    int16_t colonne;
    int16_t v;
    int16_t hauteurLigne;
    Rect rect;
    int16_t bordCle;   // the key column's left edge in the first column
    int16_t haut;      // where lines start on this page
};

int16_t Decalage(const Mise *m) { return (int16_t)(m->colonne * 2 * (m->bordCle - m->rect.left)); }

void NouvellePage(Mise *m, int16_t retraitHaut)
{
    m->page++;
    m->colonne = 0;
    m->haut = (int16_t)(m->rect.top + retraitHaut);
    m->v = m->haut;
}

// Moves to the next line, to the second column or to a new page first
// when the line would pass the page's bottom.
void AvanceLigne(Mise *m)
{
    if (m->v + m->hauteurLigne > m->rect.bottom) {
        if (m->colonne == 0) {
            m->colonne = 1;
            m->v = m->haut;
        } else {
            NouvellePage(m, 0);
        }
    }
    m->v = (int16_t)(m->v + m->hauteurLigne);
}

void DessineTexte(const char *texte, int16_t h, int16_t v, int16_t face)
{
    TextFace(face);
    _MoveTo(h, v);
    _DrawText(texte, 0, (int16_t)strlen(texte));
    TextFace(0);
}

void LigneFeuille(Mise *m, const char *nom, const char *touche)
{
    AvanceLigne(m);
    if (m->page != m->pageVoulue)
        return;
    const int16_t x = (int16_t)(m->rect.left + Decalage(m));
    const int16_t k = (int16_t)(m->bordCle + Decalage(m));
    DessineTexte(nom, x, m->v, 0);
    // A dotted leader from the name to the key text.
    const int16_t debut = (int16_t)(x + TeloTextWidth(nom, 0, (int32_t)strlen(nom), 0) + 16 + 8);
    const int16_t yPointilles = (int16_t)(m->v - 12 + m->hauteurLigne / 2);
    for (int16_t h = debut; h + 8 <= k - 16; h = (int16_t)(h + 16)) {
        _MoveTo(h, yPointilles);
        _LineTo((int16_t)(h + 8), yPointilles);
    }
    DessineTexte(touche, k, m->v, 0);
}

void TitreFeuille(Mise *m, const char *titre)
{
    AvanceLigne(m);
    if (m->page == m->pageVoulue)
        DessineTexte(titre, (int16_t)(m->rect.left + Decalage(m)), m->v, 1);
}

} // namespace

// ---------------------------------------------------------------------------
// Names

const char *GetNomCommandeClavier(int16_t n)
{
    for (const NomCommande &c : kNomsCommandes)
        if (c.numero == n)
            return c.nom;
    return "";
}

int32_t GetCommandeListeClavier(int16_t i) { return i >= 0 && i < kNbCommandesListe ? kListeCommandes[i] : 0; }

const char *GetNomActionClavier(int32_t action)
{
    if (action >= kTitrePremier && action <= kTitreDernier)
        return kTitresGroupes[action - kTitrePremier];
    if (action >= kActionPremiereCommande && action <= kActionDerniereCommande)
        return GetNomCommandeClavier((int16_t)(action + 1001));
    return "";
}

void DecritToucheAction(int32_t action, char *texte, int32_t taille)
{
    if (taille <= 0)
        return;
    texte[0] = 0;
    const LiaisonClavier *l = Liaisons();
    for (int16_t i = 0; l && i < NbTouchesClavier; i++)
        if (l[i].action == action) {
            TexteRaccourci(&l[i], texte, taille);
            return;
        }
}

// ---------------------------------------------------------------------------
// Reading and writing

Boolean ChargeClavierFichier(const char *chemin)
{
    int16_t nb = 0;
    Handle table = LitFichierClavier(chemin, &nb);
    if (!table)
        return 0;
    RemplaceTable(table, nb);
    CalculeDrapeauCurseur();
    return 1;
}

int16_t ChargeClavierDefaut(void)
{
    char chemin[kLongueurCheminMax + 64];
    const char *reglages = GetDossierReglages();
    if (reglages && (size_t)snprintf(chemin, sizeof chemin, "%s%s", reglages, kNomFichierClavier) < sizeof chemin &&
        ChargeClavierFichier(chemin))
        return 1;
    const char *installation = GetDossierInstallation();
    if (installation &&
        (size_t)snprintf(chemin, sizeof chemin, "%s%s%s", installation, kDossierClaviers, kNomFichierClavier) <
            sizeof chemin &&
        ChargeClavierFichier(chemin))
        return 1;
    RemplaceTable(nullptr, 0);
    CalculeDrapeauCurseur();
    Avertissement(nullptr, 1, "Can't find '%s' please reinstall the application", kNomFichierClavier);
    return 0;
}

Boolean SauveClavierFichier(const char *chemin)
{
    if (!chemin || !chemin[0])
        return 0;
    EcritureSure ecriture;
    FILE *f = OuvreEcritureSure(&ecriture, chemin);
    if (!f)
        return 0;
    FILE *precedent = SetCfgFile(f);
    const Boolean ok = EcritTable();
    SetCfgFile(precedent);
    return TermineEcritureSure(&ecriture, ok);
}

void LieToucheCommande(int16_t touche, int16_t action)
{
    LiaisonClavier *l = Liaisons();
    for (int16_t i = 0; l && i < NbTouchesClavier; i++)
        if (l[i].action == action) {
            l[i].cle = touche;
            CalculeDrapeauCurseur();
            return;
        }
    if (!TableClavier && !(TableClavier = NewHandleMem(0, kTagTableClavier)))
        return;
    LiaisonClavier nouvelle = {};
    nouvelle.action = action;
    nouvelle.cle = touche;
    if (NbTouchesClavier < INT16_MAX && TeloAppendPtrToHandle(&nouvelle, TableClavier, sizeof nouvelle))
        NbTouchesClavier++;
    CalculeDrapeauCurseur();
}

// ---------------------------------------------------------------------------
// The caret

void CalculeDrapeauCurseur(void)
{
    sDrapeauCurseur = ActionLiee(kCommandeCurseurHaut) && ActionLiee(kCommandeCurseurBas);
}

Boolean GetDrapeauCurseur(void) { return sDrapeauCurseur; }

void ElargitCurseurInsertion(Rect *r)
{
    if (!r || !sDrapeauCurseur || r->right - r->left > 1)
        return;
    r->left = (int16_t)(r->left - kLargeurElargie);
    r->right = (int16_t)(r->right + kLargeurElargie);
}

// ---------------------------------------------------------------------------
// Reference sheet and help index

void *GetReglagesImpressionClavier(void) { return &sReglagesFeuille; }

// The print loop's page drawer: the sheet's page in the current port, on
// the page rectangle of the job's page setup.
static int16_t DessinePageClavierImpression(SDoc *, ReglagesPartition *, void *, int16_t page, int16_t, int16_t,
                                            PageSetup *infos)
{
    GrafPtr port = nullptr;
    GetPort(&port);
    return DessinePageClavier(page, port, infos ? &infos->page : nullptr);
}

// The sheet keeps a settings record of its own, not a score's: the job
// uses its page setup's defaults.
static ReglagesPartition *GetReglagesPageClavier(SDoc *, int16_t) { return nullptr; }

void ImprimeClavier(void)
{
    if (sReglagesFeuille.echelle < 0.1f) {
        sReglagesFeuille.echelle = 1.0f;
        for (int16_t &marge : sReglagesFeuille.marges)
            marge = 100; // ten millimetres
    }
    if (!Prefs.ModeAppercu && !DialogueReglagesPartition(nullptr, &sReglagesFeuille, 5, 0))
        return;
    DoPrint(nullptr, nullptr, DessinePageClavierImpression, GetReglagesPageClavier, nullptr, nullptr, nullptr, 1);
}

int16_t DessinePageClavier(int16_t page, GrafPtr port, const Rect *rectPage)
{
    if (!rectPage)
        return (int16_t)-page;
    GrafPtr sauve = nullptr;
    GetPort(&sauve);
    if (port)
        _SetPort(port);
    StyleTexte style = {};
    GetStylePref(kStyleFeuille, &style);
    SetStyleTexte(&style);
    TeloFontInfo info = {};
    GetFontInfo(&info);
    Mise m = {};
    m.pageVoulue = page;
    m.rect = *rectPage;
    m.hauteurLigne = (int16_t)(info.ascent + info.descent + info.leading + 0.5f);
    if (m.hauteurLigne < 1)
        m.hauteurLigne = 12;
    m.bordCle = (int16_t)((rectPage->left + rectPage->right) / 4);
    NouvellePage(&m, 24);
    // The title heads page 1 whichever page is drawn, so that every page
    // is laid out alike.
    m.haut = m.v = (int16_t)(rectPage->top + 48);
    if (page == 1) {
        const char *titre = GetChaineApp(kChaineTitreClavier);
        const int16_t largeur = TeloTextWidth(titre, 0, (int32_t)strlen(titre), 0);
        DessineTexte(titre, (int16_t)(m.bordCle - largeur / 2), (int16_t)(rectPage->top + 24), 1);
    }

    char touche[300];
    const char *titreEnAttente = nullptr;
    for (int16_t i = 0; i < kNbCommandesListe; i++) {
        const int32_t action = kListeCommandes[i];
        const char *nom = GetNomActionClavier(action);
        if (nom[0] == '@') {
            titreEnAttente = nom + 1;
            continue;
        }
        DecritToucheAction(action, touche, sizeof touche);
        if (!touche[0])
            continue;
        if (titreEnAttente) {
            TitreFeuille(&m, titreEnAttente);
            titreEnAttente = nullptr;
        }
        LigneFeuille(&m, nom, touche);
    }
    for (int16_t note = kNoteFeuillePremiere; note <= kNoteFeuilleDerniere; note++) {
        DecritToucheAction(note, touche, sizeof touche);
        if (!touche[0])
            continue;
        char nom[16];
        NomNote(note, nom, sizeof nom);
        LigneFeuille(&m, nom, touche);
    }
    // The menu items with a keyboard equivalent, from a page of their own.
    Boolean menus = false;
    for (int16_t n = 0; n < kNbRaccourcisMenus && !menus; n++) {
        char libelle[kTailleLibelleRaccourci] = "", item[kMenuTextBytes] = "";
        menus = TexteRaccourciMenu(n, libelle, item) && libelle[0];
    }
    if (menus) {
        NouvellePage(&m, 24);
        if (m.page == page)
            DessineTexte(kTitreMenusFeuille, m.rect.left, m.v, 1);
        for (int16_t n = 0; n < kNbRaccourcisMenus; n++) {
            char libelle[kTailleLibelleRaccourci] = "", item[kMenuTextBytes] = "";
            if (TexteRaccourciMenu(n, libelle, item) && libelle[0]) {
                NettoieNomMenu(item);
                LigneFeuille(&m, item, libelle);
            }
        }
    }
    if (sauve)
        _SetPort(sauve);
    return m.page > page ? (int16_t)(page + 1) : (int16_t)-m.page;
}

void AjouteAideRaccourcis(int16_t index, const char *labelTouche, const char *sansTouche)
{
    EcritIndexAide(index, "{N}");
    char groupe[256] = "";
    for (int16_t i = 0; i < kNbCommandesListe; i++) {
        const int32_t action = kListeCommandes[i];
        const char *source = GetNomActionClavier(action);
        if (source[0] == '@') {
            snprintf(groupe, sizeof groupe, "%s", source + 1);
            UTFToMacRoman(groupe);
            continue;
        }
        if (!source[0])
            continue;
        char nom[768], touche[768];
        snprintf(nom, sizeof nom, "%s", source);
        UTFToMacRoman(nom);
        DecritToucheAction(action, touche, 256);
        UTFToMacRoman(touche);
        if (touche[0])
            EcritIndexAide(index, "{A-9998}{T%s}%s\r\"%s\"\r%s: '%s'{E}", nom, groupe, nom, labelTouche, touche);
        else
            EcritIndexAide(index, "{A-9998}{T%s}%s\r\"%s\"\r%s{E}", nom, groupe, nom, sansTouche);
    }
    for (int16_t n = 0; n < kNbRaccourcisMenus; n++) {
        char libelle[kTailleLibelleRaccourci] = "", item[kMenuTextBytes] = "";
        if (TexteRaccourciMenu(n, libelle, item) && libelle[0])
            EcritIndexAide(index, "{A-9998}{T%s}\"%s\"\r%s: '%s'{E}", item, item, labelTouche, libelle);
    }
}

// The start-up hook of the event loop's initialisation: the map, then the
// built-in keys (the space bar plays and stops) on top of it.
void ChargeClavierOrdinateur(void)
{
    ChargeClavierDefaut();
    RaccourcisClavierParDefaut();
    CalculeDrapeauCurseur();
}
