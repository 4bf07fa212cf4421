// Alerts and error reports; see the header. Main thread only: the module
// state below is not locked.
#include "BreAlertes.h"
#include "BreAlertesProvisoire.h"
#include "BreToken.h"
#include "BreFiles.h"
#include "BreOuvreSauve.h"
#include "BreStyles.h"
#include "Alerts.h"
#include "DialogPlacement.h"
#include "Memory.h"
#include "Preferences.h"
#include "ReglagesProvisoire.h"
#include "Resources.h"
#include "StringObjects.h"
#include "TextConversion.h"
#include "ColorManager.h"
#include "ControlsProvisional.h"
#include "Diagnostics.h"
#include "SDESSIN.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>

static const OSType kTagMessage = TELO_FOURCC('s', 't', 'a', 'l');
static const OSType kTagQuestion = TELO_FOURCC('c', 'f', 'r', 'm');
static const OSType kTagTexte = TELO_FOURCC('t', 'e', 'x', 't');
static const ResType kSTRListe = TELO_FOURCC('S', 'T', 'R', '#');
static const int16_t kCurseurAttente = 21, kCurseurFleche = 40;

static char TexteCollapse[kTailleTexteCollapse];
static uint8_t CollapseEnCours;
static DialogPtr DialogueAlerteOuvert;
static Ptr TexteInformation;

// What tests and the shut-down summary see of the reports.
static int32_t gNbRapports;
static char gDernierRapport[512];
static Boolean sReponseQuestions = true;
static int32_t sNbQuestions;
static Boolean sAutomatiques;

static Boolean LangueChoisie(void) { return GetLangueInterface() >= 0; }

// Alerts are shown only once the Window Manager is up.
static Boolean AlertesMontrees(void) { return WMgrPort != nullptr && !sAutomatiques; }

static void Note(const char *genre, const char *texte, Boolean compte)
{
    snprintf(gDernierRapport, sizeof gDernierRapport, "%s", texte ? texte : "");
    if (compte)
        gNbRapports++;
    fprintf(stderr, "%s: %s\n", genre, gDernierRapport);
}

static const char *GenreListe(int16_t liste)
{
    switch (liste) {
    case kListeAlerteAttention: return "Attention";
    case kListeAlerteAvecTexte: return "Alerte";
    case kListeAvertissement: return "Avertissement";
    case kListeQuestion: return "Question";
    case kListeErreurGrave: return "ErreurGrave";
    case kListeMessage: return "Message";
    default: return "Information";
    }
}

// The texts of the alert lists when the language kit lacks them: one OK
// button, the caller's text as the message, no secondary text; questions
// get Yes and No.
static const char *ChaineAlerteDefaut(int16_t liste, int16_t n)
{
    switch (n) {
    case 1: return liste == kListeQuestion ? "Yes" : "OK";
    case 2: return liste == kListeQuestion ? "No" : "";
    case 4: return "%s";
    default: return "";
    }
}

// String n of an alert list into texte (taille bytes) in the interface
// encoding: the language kit's 'STR#', else the built-in text.
static void ChaineAlerte(int16_t liste, int16_t n, char *texte, size_t taille)
{
    snprintf(texte, taille, "%s", ChaineAlerteDefaut(liste, n));
    Handle h = GetResource(kSTRListe, liste);
    if (!h || !*h)
        return;
    const uint8_t *p = (const uint8_t *)*h;
    int32_t taille_h = GetTailleHandle(h), at = 2;
    int32_t nb = taille_h >= 2 ? (int32_t)(p[0] << 8 | p[1]) : 0;
    if (n < 1 || n > nb)
        return;
    for (int16_t i = 1; i < n && at < taille_h; i++)
        at += 1 + p[at];
    if (at >= taille_h || at + 1 + p[at] > taille_h)
        return;
    size_t l = p[at];
    if (l >= taille)
        l = taille - 1;
    memcpy(texte, p + at + 1, l);
    texte[l] = 0;
}

// A copy of s in a new pointer block, converted to UTF-8 when asked; the
// size comes from the converted text.
static Ptr CopieChaine(const char *s, Boolean utf8)
{
    char *converti = utf8 ? StrToUTF(s, TeloInterfaceCharset(), (int32_t)strlen(s)) : nullptr;
    const char *source = converti ? converti : s;
    size_t l = strlen(source);
    Ptr copie = NewPtrMem((Size)(l + 1), kTagMessage);
    if (copie)
        memcpy(copie, source, l + 1);
    if (converti)
        DisposeEncodedStr(converti);
    return copie;
}

// True when format holds exactly one "%s" and no other conversion ("%%"
// stands for a percent sign): the only form the message format may take,
// since the lists come from the user's installed language kit.
static Boolean FormatMessageValide(const char *format)
{
    int nb = 0;
    for (const char *p = format; *p; p++) {
        if (*p != '%')
            continue;
        if (p[1] == '%') {
            p++;
        } else if (p[1] == 's') {
            nb++;
            p++;
        } else {
            return false;
        }
    }
    return nb == 1;
}

Ptr FormateMessageAlerte(const char *format, const char *texte)
{
    if (!format || !FormatMessageValide(format))
        format = "%s";
    if (!texte)
        texte = "";
    size_t taille = strlen(format) + strlen(texte) + 1;
    Ptr message = NewPtrMem((Size)taille, kTagMessage);
    if (message) {
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
        snprintf(message, taille, format, texte);
#pragma GCC diagnostic pop
    }
    return message;
}

// The answer given while alerts are not shown.
static uint8_t ReponseAutomatique(int16_t liste)
{
    return liste == kListeQuestion && !sReponseQuestions ? 2 : 1;
}

uint8_t AlerteFeuille(WindowPtr fenetre, int16_t icone, int16_t liste, const char *texte, Boolean utf8)
{
    if (!texte)
        texte = "";
    if (!AlertesMontrees())
        return ReponseAutomatique(liste);
    CacheBulleAide();
    SetCurseur(kCurseurAttente);
    Ptr chaines[5] = {};
    for (int16_t i = 0; i < 5; i++) {
        char lu[256];
        ChaineAlerte(liste, (int16_t)(i + 1), lu, sizeof lu);
        chaines[i] = CopieChaine(lu, utf8);
    }
    uint8_t bouton = 0;
    Ptr message = FormateMessageAlerte(chaines[3] ? (const char *)chaines[3] : "", texte);
    if (message && chaines[0])
        bouton = (uint8_t)TeloManageSheetAlert(fenetre, icone, message, chaines[4] ? chaines[4] : "", chaines[0],
                                               chaines[1] ? chaines[1] : "", chaines[2] ? chaines[2] : "", 1,
                                               utf8 ? kCFStringEncodingUTF8 : TeloGetSysCFEncoding());
    if (message)
        DisposePtrMem(message);
    for (Ptr p : chaines)
        if (p)
            DisposePtrMem(p);
    return bouton;
}

// Return and Enter answer the default item, Escape item 2 in the dialogs
// run here.
static Boolean FiltreDialogueAlerte(DialogPtr dialogue, EventRecord *evenement, int16_t *item)
{
    return FiltreAlerteStandard(dialogue, evenement, item);
}

// Dialog 128 over the front window, with the text in item 2, until item 1
// is hit. False when it could not be opened.
static Boolean DialogueSecours(const char *texte)
{
    DialogPtr d = GetNewDialog(kDialogueAlerte, nullptr, (WindowPtr)-1);
    if (!d) {
        Collapse("Le dialogue %d ne peut pas s'ouvrir", (int)kDialogueAlerte);
        return false;
    }
    DialogueAlerteOuvert = d;
    TeloSetDialogFont(d, GetPoliceStandard(0), 12, 1);
    int16_t type;
    Handle h;
    Rect r;
    GetDItem(d, 2, &type, &h, &r);
    if (h)
        SetITextUTF(h, texte);
    DrawDialog(d);
    int16_t item = 0;
    while (item != 1)
        ModalDialog(FiltreDialogueAlerte, &item);
    DisposeDialog(d);
    return true;
}

void Collapse(const char *format, ...)
{
    if (GetModeSilencieux())
        return;
    va_list ap;
    if (CollapseEnCours) {
        if (DialogueAlerteOuvert)
            return;
        va_start(ap, format);
        vsnprintf(TexteCollapse, sizeof TexteCollapse, format, ap);
        va_end(ap);
        TeloErreur("%s", TexteCollapse);
        return;
    }
    CacheBulleAide();
    SetCurseur(kCurseurAttente);
    va_start(ap, format);
    vsnprintf(TexteCollapse, sizeof TexteCollapse, format, ap);
    va_end(ap);
    DebugLog("Collapse : '%s'", TexteCollapse);
    Note("Collapse", TexteCollapse, true);
    if (!AlertesMontrees())
        return;
    CollapseEnCours = 1;
    if (LangueChoisie()) {
        AlerteFeuille(nullptr, kIconeStop, kListeErreurGrave, TexteCollapse, true);
    } else if (!DialogueAlerteOuvert) {
        uint8_t marqueur = Prefs.IsMarqueurFinPage;
        Prefs.IsMarqueurFinPage = 0;
        // The nested report of a dialog that cannot open meets CollapseEnCours
        // and overwrites the buffer: keep the message to hand over.
        char texte[kTailleTexteCollapse];
        memcpy(texte, TexteCollapse, sizeof texte);
        if (!DialogueSecours(texte))
            TeloErreur("%s", texte);
        DialogueAlerteOuvert = nullptr;
        Prefs.IsMarqueurFinPage = marqueur;
    }
    CollapseEnCours = 0;
}

void CollapseChaineApp(int16_t n)
{
    char texte[kTailleTexteCollapse];
    const char *s = GetChaineApp(n);
    if (*s)
        snprintf(texte, sizeof texte, "%s", s);
    else
        snprintf(texte, sizeof texte, "#STRVRAC %hd", n);
    Collapse("%s", texte);
}

// Warnings and serious errors before a language kit is chosen.
static void SecoursSansLangue(const char *prefixe, const char *texte, Boolean utf8)
{
    char local[kTailleTexteCollapse];
    snprintf(local, sizeof local, "%s", texte);
    if (!utf8) {
        char *converti = StrToUTF(texte, TeloInterfaceCharset(), (int32_t)strlen(texte));
        if (converti) {
            snprintf(local, sizeof local, "%s", converti);
            DisposeEncodedStr(converti);
        }
    }
    if (!DialogueSecours(local))
        TeloErreur("%s%s", prefixe, local);
    DialogueAlerteOuvert = nullptr;
}

static void AlerteTexte(WindowPtr fenetre, Boolean utf8, int16_t icone, int16_t liste, const char *texte)
{
    Note(GenreListe(liste), texte, true);
    if (!AlertesMontrees())
        return;
    if (!LangueChoisie() && (liste == kListeAvertissement || liste == kListeErreurGrave)) {
        SecoursSansLangue(liste == kListeAvertissement ? "Avertissement : " : "ErreurGrave ", texte, utf8);
        return;
    }
    AlerteFeuille(fenetre, icone, liste, texte, utf8);
}

static void AlerteFormatee(WindowPtr fenetre, Boolean utf8, int16_t icone, int16_t liste, const char *format,
                           va_list ap)
{
    CacheBulleAide();
    SetCurseur(kCurseurAttente);
    char texte[1024];
    vsnprintf(texte, sizeof texte, format ? format : "", ap);
    AlerteTexte(fenetre, utf8, icone, liste, texte);
}

void Avertissement(WindowPtr fenetre, Boolean utf8, const char *format, ...)
{
    va_list ap;
    va_start(ap, format);
    AlerteFormatee(fenetre, utf8, kIconeAttention, kListeAvertissement, format, ap);
    va_end(ap);
}

void Message(WindowPtr fenetre, Boolean utf8, const char *format, ...)
{
    va_list ap;
    va_start(ap, format);
    AlerteFormatee(fenetre, utf8, kIconeNote, kListeMessage, format, ap);
    va_end(ap);
}

void Information(WindowPtr fenetre, Boolean utf8, const char *format, ...)
{
    va_list ap;
    va_start(ap, format);
    AlerteFormatee(fenetre, utf8, kIconeNote, kListeInformation, format, ap);
    va_end(ap);
}

void ErreurGrave(WindowPtr fenetre, Boolean utf8, const char *texte)
{
    SetCurseur(kCurseurAttente);
    CacheBulleAide();
    AlerteTexte(fenetre, utf8, kIconeStop, kListeErreurGrave, texte ? texte : "");
}

// Application string n copied out of the shared string buffer. The strings
// come from the installed language kit: they are shown as text, never used
// as a format.
struct ChaineLocale {
    char texte[1024];
    explicit ChaineLocale(int16_t n) { snprintf(texte, sizeof texte, "%s", GetChaineApp(n)); }
};

void AvertissementStr(int16_t n) { Avertissement(nullptr, true, "%s", ChaineLocale(n).texte); }

void AvertissementStrFenetre(int16_t n)
{
    ChaineLocale s(n);
    Avertissement(GetFrontNonPaletteWindow(), true, "%s", s.texte);
}

void MessageStrSansFenetre(int16_t n) { Message(nullptr, true, "%s", ChaineLocale(n).texte); }

void MessageStr(int16_t n)
{
    ChaineLocale s(n);
    CacheBulleAide();
    Message(GetFrontNonPaletteWindow(), true, "%s", s.texte);
}

void InformationStr(int16_t n) { Information(nullptr, true, "%s", ChaineLocale(n).texte); }

void InformationStrFenetre(int16_t n)
{
    ChaineLocale s(n);
    CacheBulleAide();
    Information(GetFrontNonPaletteWindow(), true, "%s", s.texte);
}

void ErreurGraveStr(int16_t n) { ErreurGrave(nullptr, true, ChaineLocale(n).texte); }

void ErreurGraveStrFenetre(int16_t n)
{
    ChaineLocale s(n);
    CacheBulleAide();
    ErreurGrave(GetFrontNonPaletteWindow(), true, s.texte);
}

static ProcReponseAlerte sProcReponseAlerte;

void SetProcReponseAlerte(ProcReponseAlerte proc) { sProcReponseAlerte = proc; }

Boolean AlerteQuestion(WindowPtr fenetre, Boolean utf8, const char *texte)
{
    if (!texte)
        texte = "";
    sNbQuestions++;
    Note("Question", texte, false);
    if (sProcReponseAlerte)
        return sProcReponseAlerte(kReponseAlerteQuestion, 0, texte) == 1;
    if (!AlertesMontrees())
        return sReponseQuestions;
    CacheBulleAide();
    SetCurseur(kCurseurAttente);
    size_t l = strlen(texte);
    Ptr copie = NewPtrMem((Size)(l + 1), kTagQuestion);
    if (!copie)
        return false;
    memcpy(copie, texte, l + 1);
    uint8_t bouton = AlerteFeuille(fenetre, kIconeNote, kListeQuestion, copie, utf8);
    DisposePtrMem(copie);
    return bouton == 1;
}

Boolean AlerteQuestionStr(int16_t n) { return AlerteQuestion(nullptr, true, ChaineLocale(n).texte); }

Boolean AlerteQuestionStrFenetre(int16_t n)
{
    ChaineLocale s(n);
    return AlerteQuestion(GetFrontNonPaletteWindow(), true, s.texte);
}

int16_t AlerteAvecTexte(const char *texte)
{
    Note("Alerte", texte, true);
    return AlerteFeuille(GetFrontNonPaletteWindow(), kIconeAttention, kListeAlerteAvecTexte, texte, true);
}

int16_t AlerteAttentionFenetre(WindowPtr fenetre, const char *texte)
{
    Note("Attention", texte, true);
    if (sProcReponseAlerte)
        return sProcReponseAlerte(kReponseAlerteAttention, 0, texte);
    if (!AlertesMontrees())
        return 1;
    GrafPtr port;
    GetPort(&port);
    AutoriseQuitter(false);
    CacheBulleAide();
    if (fenetre)
        SelectWindow(fenetre);
    uint8_t bouton = AlerteFeuille(GetFrontNonPaletteWindow(), kIconeAttention, kListeAlerteAttention, texte, true);
    AutoriseQuitter(true);
    _SetPort(port);
    return bouton;
}

Boolean FiltreAlerteStandard(DialogPtr, EventRecord *evenement, int16_t *item)
{
    SetCurseur(kCurseurFleche);
    if (!evenement)
        return false;
    if (evenement->what == keyDown || evenement->what == autoKey) {
        char c = (char)(evenement->message & 0xFF);
        if (c == 13 || c == 3) {
            *item = 1;
            return true;
        }
        if (c == 27) {
            *item = 2;
            return true;
        }
        evenement->what = nullEvent;
    }
    return false;
}

static int16_t AlerteRessource(int16_t id, Boolean attention)
{
    if (sProcReponseAlerte)
        return sProcReponseAlerte(kReponseAlerteRessource, id, nullptr);
    if (!AlertesMontrees())
        return 1;
    CacheBulleAide();
    SetCurseur(kCurseurAttente);
    WindowPtr devant = GetFrontNonPaletteWindow();
    AfficheAideDialogue(id);
    TeloForceDialogAutoposition(devant, 2, 0);
    int16_t item = attention ? CautionAlert(id, FiltreAlerteStandard) : Alert(id, FiltreAlerteStandard);
    // Loaded and released again, as the language kit's files are shared.
    Handle alrt = GetResource(TELO_FOURCC('A', 'L', 'R', 'T'), id);
    if (alrt)
        ReleaseResource(alrt);
    Handle ditl = GetResource(TELO_FOURCC('D', 'I', 'T', 'L'), id);
    if (ditl)
        ReleaseResource(ditl);
    if (devant && telo_existe_fen(devant) && GetWRefCon(devant) != (int64_t)TELO_FOURCC('C', 't', 'x', 't'))
        SelectFenetreSousPalettes(devant);
    return item;
}

int16_t AlerteStandard(int16_t id) { return AlerteRessource(id, false); }

int16_t AlerteAttention(int16_t id) { return AlerteRessource(id, true); }

void ErreurFichier(const char *nom, int32_t numero)
{
    char texte[300];
    snprintf(texte, sizeof texte, "Fichier '%s' : erreur %d", nom ? nom : "", (int)(int16_t)numero);
    DebugLog("BigBadError '%s'", texte);
    Note("ErreurFichier", texte, true);
    if (!AlertesMontrees())
        return;
    ParamText(texte, "", "", "");
    AlerteStandard(kAlerteErreurFichier);
    TraiteEvenementsDialogue();
}

static const char kGenreInformation[] = "INFO";

Boolean EstInformationAAfficher(int16_t n) { return LitToken(kGenreInformation, n, nullptr) == 0; }

void MasqueInformation(int16_t n) { EcritToken(kGenreInformation, n, 1); }

void MasqueInformationDefaut(int16_t n) { EcritToken(kGenreInformation, n, 0); }

void DessineTexteInformation(DialogPtr dialogue, int16_t item)
{
    if (!TexteInformation)
        return;
    int16_t type;
    Handle h;
    Rect r;
    GetDItem(dialogue, item, &type, &h, &r);
    SetPoliceTailleStyle(GetPoliceStandard(0), 0, 12);
    if (TeloIsDarkMode())
        ForeColor(30);
    DessineTexteCentre(TexteInformation, &r);
}

static Boolean DialogueInformation(const char *texte)
{
    Note("Information", texte, true);
    if (!AlertesMontrees())
        return false;
    CacheBulleAide();
    DialogPtr d = GetNewDialog(kDialogueInformationUneFois, nullptr, (WindowPtr)-1);
    if (!d) {
        Collapse("Le dialogue %d ne peut pas s'ouvrir", (int)kDialogueInformationUneFois);
        return false;
    }
    int16_t type;
    Handle h;
    Rect r;
    GetDItem(d, 2, &type, &h, &r);
    SetDItem(d, 2, userItem, (Handle)(ControlUserItemProcPtr)DessineTexteInformation, &r);
    size_t l = strlen(texte);
    TexteInformation = NewPtrMemClear((Size)(l + 1), kTagTexte);
    if (TexteInformation)
        memcpy(TexteInformation, texte, l);
    SetDialogDefaultItem(d, 1);
    DrawDialog(d);
    int16_t item = 0;
    while (item != 1) {
        ModalDialog(FiltreDialogueAlerte, &item);
        if (item == 3)
            TeloSetValBouton(d, 3, (int16_t)!TeloGetValBouton(d, 3));
    }
    Boolean coche = TeloGetValBouton(d, 3) > 0;
    DisposeDialog(d);
    if (TexteInformation)
        DisposePtrMem(TexteInformation);
    TexteInformation = nullptr;
    return coche;
}

Boolean DialogueInformationUneFois(const char *format, ...)
{
    char texte[1024];
    va_list ap;
    va_start(ap, format);
    vsnprintf(texte, sizeof texte, format ? format : "", ap);
    va_end(ap);
    return DialogueInformation(texte);
}

void InformationUneFois(int16_t n, const char *format, ...)
{
    if (!EstInformationAAfficher(n) || GetModeSilencieux())
        return;
    char texte[1024];
    va_list ap;
    va_start(ap, format);
    vsnprintf(texte, sizeof texte, format ? format : "", ap);
    va_end(ap);
    if (DialogueInformation(texte))
        MasqueInformation(n);
}

void InformationStrUneFois(int16_t n)
{
    if (!EstInformationAAfficher(n))
        return;
    if (DialogueInformation(ChaineLocale(n).texte))
        MasqueInformation(n);
}

Boolean EstModeSpecial(void) { return false; }

// Items of the other numbered string lists: 1002 names the undoable
// actions (by action number), 1008 the Undo and Redo menu prefixes.
struct ChaineListe {
    int16_t liste;
    int16_t numero;
    const char *texte;
};
static const ChaineListe kChainesListes[] = {
    {1002, 1, "Change"},          {1002, 3, "Delete"},         {1002, 19, "Insert"},
    {1002, 21, "Paste"},          {1002, 31, "Mark"},          {1002, 32, "Clear"},
    {1002, 101, "Transpose"},     {1002, 106, "Move"},         {1002, 113, "Key Change"},
    {1002, 120, "Clef Change"},   {1002, 121, "Time Signature"}, {1002, 134, "Staff Settings"},
    {1002, 148, "Page Setup"},    {1002, 151, "Header Texts"}, {1002, 171, "New Staff"},
    {1002, 173, "Delete Staff"},  {1002, 174, "Move Staff"},   {1002, 180, "Instrument"},
    {1002, 188, "Velocity"},      {1002, 203, "Tuplet"},       {1002, 219, "Bar Marks"},
    {1002, 220, "Staff Group"},   {1002, 221, "Page Object"},  {1002, 233, "Views"},
    {1002, 2, "Add Note"},        {1002, 4, "Cut"},            {1002, 12, "Insert Jump"},
    {1002, 13, "Delete Jump"},    {1002, 23, "Drag"},          {1002, 25, "Note Values"},
    {1002, 28, "Delete Bar"},     {1002, 29, "Insert Bars"},   {1002, 30, "Merge Notes"},
    {1002, 35, "Spelling"},       {1002, 53, "Delete Bars"},   {1002, 68, "Stems"},
    {1002, 79, "Pitches"},        {1002, 94, "Regroup"},       {1002, 95, "Settings"},
    {1002, 96, "Options"},        {1002, 104, "Split Staff"},  {1002, 112, "Sounds"},
    {1002, 118, "Apply Dynamics"}, {1002, 119, "Convert Dynamics"}, {1002, 122, "Staff Order"},
    {1002, 133, "Margins"},       {1002, 135, "Header"},       {1002, 137, "Align"},
    {1002, 143, "Stem Direction"}, {1002, 152, "Delete Curve"}, {1002, 156, "Systems per Page"},
    {1002, 158, "Grid"},          {1002, 160, "Colour"},       {1002, 163, "Delete Curves"},
    {1002, 167, "Information"},   {1002, 185, "Move"},         {1002, 191, "Trim Bars"},
    {1002, 208, "Insert Note"},   {1002, 222, "Add Grace Note"}, {1002, 223, "Grace Note"},
    {1002, 234, "Write Out Repeat"},
    {1008, 1, "Undo"},            {1008, 2, "Redo"},           {1008, 3, "Can't Undo"},
    {1008, 4, "Can't Redo"},
    {1082, 5, "Options"},
    // Staff groups on screen.
    {1002, 170, "Staff Group Edit"},
    // Help line of what lies under the mouse.
    {1026, 1, "Move the mouse over a score to see what a click does."},
    {1026, 146, "Insert %s on the staff%s"},
    {1026, 147, "Insert a rest on the staff%s"},
    {1026, 148, " (added to the chord)"},
    {1026, 149, " (replaces the note)"},
    {1026, 157, "Insert %s (%s: %s)"},
    {1026, 184, "Time: %02dmn %02dsec.%02d"},
    {1026, 290, "Outside the instrument's range"},
    {1026, 298, "Insert a beat on the rhythm staff%s"},
    // Graphic objects: a line's handle dragged, a new one, one edited or
    // moved, one deleted.
    {1002, 73, "Line Shape"},     {1002, 213, "New Graphic"},   {1002, 214, "Graphic"},
    {1002, 215, "Delete Graphic"},
    // Keyboard map and named marks.
    {1002, 175, "Add Mark"},      {1002, 176, "Delete Mark"},  {1002, 177, "Rename Mark"},
    {1002, 178, "Delete All Marks"}, {1002, 181, "Write Mark Texts"}, {1002, 182, "Mark Display"},
    {1002, 183, "Show Mark"},     {1002, 184, "Refresh Mark Texts"},
    {1097, 1, "Mark"},            {1097, 2, "Name of the mark of bar %d:"},
    {1097, 3, "%s (bar %d)"},     {1097, 4, "Add a Mark on Bar %d..."},
    {1097, 5, "Play from This Mark"}, {1097, 6, "Rename This Mark..."},
    {1097, 7, "Delete This Mark"}, {1097, 8, "%s (bar %d)"},
    {1097, 9, "Delete All Marks..."}, {1097, 10, "Write Mark Texts in the Score"},
    {1097, 11, "Mark Display Settings..."}, {1097, 12, "Show This Mark in the Score"},
    {1097, 13, "Refresh Mark Texts"}, {1097, 14, "Next Mark"},
    {1097, 15, "Previous Mark"},
    // Gregorian staves: help texts and the full-neume warning.
    {1057, 1, "A neume holds at most four notes: no note can be added to this %s."},
    {1057, 2, "Adds a note to "}, {1057, 3, ", making "}, {1057, 4, ", with the note "},
    {1057, 5, "No place for a new note in this %s."}, {1057, 6, "Neume "},
    {1057, 7, "Adds the note "}, {1057, 8, " as a neume of its own."},
    {1057, 9, "No note at this height."},
    // Genres: the level of a genre is its count of leading '*'.
    {1078, 1, "Classical"}, {1078, 2, "*Medieval"}, {1078, 3, "*Renaissance"}, {1078, 4, "*Baroque"},
    {1078, 5, "**Concerto"}, {1078, 6, "**Suite"}, {1078, 7, "*Classical period"}, {1078, 8, "**Symphony"},
    {1078, 9, "**Sonata"}, {1078, 10, "**String quartet"}, {1078, 11, "*Romantic"}, {1078, 12, "**Lied"},
    {1078, 13, "**Opera"}, {1078, 14, "*Contemporary"}, {1078, 15, "Jazz"}, {1078, 16, "*Swing"},
    {1078, 17, "*Bebop"}, {1078, 18, "*Cool jazz"}, {1078, 19, "*Modal jazz"}, {1078, 20, "*Jazz fusion"},
    {1078, 21, "Blues"}, {1078, 22, "*Delta blues"}, {1078, 23, "*Chicago blues"}, {1078, 24, "Rock"},
    {1078, 25, "*Rock and roll"}, {1078, 26, "*Hard rock"}, {1078, 27, "*Progressive rock"}, {1078, 28, "Pop"},
    {1078, 29, "Folk"}, {1078, 30, "*Celtic"}, {1078, 31, "*Country"}, {1078, 32, "World"}, {1078, 33, "*Latin"},
    {1078, 34, "**Bossa nova"}, {1078, 35, "**Salsa"}, {1078, 36, "**Tango"}, {1078, 37, "*African"},
    {1078, 38, "*Asian"}, {1078, 39, "Sacred"}, {1078, 40, "*Gregorian chant"}, {1078, 41, "*Hymn"},
    {1078, 42, "*Gospel"}, {1078, 43, "Film and stage"}, {1078, 44, "*Musical"}, {1078, 45, "*Film score"},
    {1078, 46, "Electronic"}, {1078, 47, "Education"}, {1078, 48, "*Exercise"}, {1078, 49, "*Method"},
    // Staff kinds, the staff control menu, the information dialog, bar trimming.
    {108, 1, "11025 Hz"},         {108, 2, "22050 Hz"},        {108, 3, "44100 Hz"},
    {108, 4, "48000 Hz"},         {108, 5, "96000 Hz"},
    {1006, 1, "Play"},            {1006, 2, "Group..."},       {1006, 3, "Name and Notation..."},
    {1006, 4, "Staff Settings..."}, {1006, 5, "Chord Analysis"}, {1006, 6, "Select Whole Staff"},
    {1006, 7, "Models..."},       {1006, 8, "Instrument..."},  {1006, 9, "Show Curves"},
    {1006, 10, "-"},              {1006, 11, "Merge Rests"},   {1006, 12, "Automatic Stems"},
    {1006, 13, "Tablature"},      {1006, 14, "Show All Layers"}, {1006, 15, "-"},
    {1138, 1, "Shown Curve Only"}, {1138, 2, "Dynamics Curves"}, {1138, 3, "All Curves"},
    {1210, 1, "Velocities"},      {1210, 2, "Played Lengths"},
    {1139, 1, "Curves..."},       {1139, 2, "Curve Settings..."}, {1139, 3, "Delete Curve"},
    {1139, 4, "All Curves On"},   {1139, 5, "All Curves Off"},
    // Views: the names of the four bindings, and the print preview's pop-up.
    {1114, 1, "All Views"},       {1114, 2, "Default View"},   {1114, 3, "Views of the Staff"},
    {1114, 4, "No View"},
    {1030, 1, "Page Settings..."}, {1030, 2, "Reset Layout Adjustments"}, {1030, 3, "Page Objects..."},
    // Output names and the sound parameter dialog titles.
    {1007, 1, "Synthesizer"},     {1007, 2, "MIDI"},           {1007, 3, "Audio Track"},
    {1007, 4, "External Module"},
    {1085, 1, "Sound Parameters"}, {1085, 2, "Vibrato"},        {1085, 3, "Tremolo"},
    {1096, 1, "Low quality"},     {1096, 2, "Normal quality"}, {1096, 3, "High quality"},
    {1096, 4, "Best quality"},
    {1178, 1, "8"},               {1178, 2, "16"},             {1178, 3, "24"},
    {1178, 4, "32"},
    {1147, 1, "Mono"},            {1147, 2, "Stereo"},         {1147, 3, "3.0"},
    {1147, 4, "Quadraphonic"},    {1147, 5, "4.0"},            {1147, 6, "4.1"},
    {1147, 7, "5.0"},             {1147, 8, "5.0 Side"},       {1147, 9, "5.1"},
    {1147, 10, "5.1 Back"},       {1147, 11, "5.1 Side"},      {1147, 12, "6.1"},
    {1147, 13, "7.0"},            {1147, 14, "7.0 Side"},      {1147, 15, "7.1"},
    {1147, 16, "7.1 Wide"},       {1147, 17, "7.1 Side"},
    {6200, 1, "Keyboards"},       {6200, 2, "Strings"},        {6200, 3, "Winds"},
    {6200, 4, "Percussion"},      {6200, 5, "Voices"},         {6200, 6, "Effects"},
    {6200, 7, "Other"},
    {1037, 1, "44100 Hz, 16 bits, Stereo"}, {1037, 2, "44100 Hz, 16 bits, Mono"},
    {1037, 3, "22050 Hz, 16 bits, Stereo"}, {1037, 4, "22050 Hz, 16 bits, Mono"},
    {1037, 5, "11025 Hz, 16 bits, Stereo"}, {1037, 6, "11025 Hz, 16 bits, Mono"},
    {1037, 7, "44100 Hz, 8 bits, Stereo"}, {1037, 8, "44100 Hz, 8 bits, Mono"},
    {1037, 9, "22050 Hz, 8 bits, Stereo"}, {1037, 10, "22050 Hz, 8 bits, Mono"},
    {1037, 11, "11025 Hz, 8 bits, Stereo"}, {1037, 12, "11025 Hz, 8 bits, Mono"},
};

// Whole lists of the sound base: percussion note names from note 27 (402
// standard, 403 brush, 404 orchestra, 405 effects kits), their interface
// translations (1010 to 1013, the same texts in English), the built-in kit
// names (1014), the sounds named by number (1018) and the instrument
// families (1033).
static const char *const kNotesBatterie[] = {
    "High Q", "Slap", "Scratch Push", "Scratch Pull", "Sticks", "Square Click", "Metronome Click", "Metronome Bell",
    "Acoustic Bass Drum", "Bass Drum 1", "Side Stick", "Acoustic Snare", "Hand Clap", "Electric Snare",
    "Low Floor Tom", "Closed Hi-Hat", "High Floor Tom", "Pedal Hi-Hat", "Low Tom", "Open Hi-Hat", "Low-Mid Tom",
    "Hi-Mid Tom", "Crash Cymbal 1", "High Tom", "Ride Cymbal 1", "Chinese Cymbal", "Ride Bell", "Tambourine",
    "Splash Cymbal", "Cowbell", "Crash Cymbal 2", "Vibraslap", "Ride Cymbal 2", "Hi Bongo", "Low Bongo",
    "Mute Hi Conga", "Open Hi Conga", "Low Conga", "High Timbale", "Low Timbale", "High Agogo", "Low Agogo",
    "Cabasa", "Maracas", "Short Whistle", "Long Whistle", "Short Guiro", "Long Guiro", "Claves", "Hi Wood Block",
    "Low Wood Block", "Mute Cuica", "Open Cuica", "Mute Triangle", "Open Triangle", "Shaker", "Jingle Bell",
    "Bell Tree", "Castanets", "Mute Surdo", "Open Surdo",
};
static const char *const kNotesBalais[] = {
    "High Q", "Slap", "Scratch Push", "Scratch Pull", "Sticks", "Square Click", "Metronome Click", "Metronome Bell",
    "Acoustic Bass Drum", "Bass Drum 1", "Side Stick", "Brush Tap", "Brush Slap", "Brush Swirl", "Low Floor Tom",
    "Closed Hi-Hat", "High Floor Tom", "Pedal Hi-Hat", "Low Tom", "Open Hi-Hat", "Low-Mid Tom", "Hi-Mid Tom",
    "Crash Cymbal 1", "High Tom", "Ride Cymbal 1", "Chinese Cymbal", "Ride Bell", "Tambourine", "Splash Cymbal",
    "Cowbell", "Crash Cymbal 2", "Vibraslap", "Ride Cymbal 2", "Hi Bongo", "Low Bongo", "Mute Hi Conga",
    "Open Hi Conga", "Low Conga", "High Timbale", "Low Timbale", "High Agogo", "Low Agogo", "Cabasa", "Maracas",
    "Short Whistle", "Long Whistle", "Short Guiro", "Long Guiro", "Claves", "Hi Wood Block", "Low Wood Block",
    "Mute Cuica", "Open Cuica", "Mute Triangle", "Open Triangle", "Shaker", "Jingle Bell", "Bell Tree", "Castanets",
    "Mute Surdo", "Open Surdo",
};
static const char *const kNotesOrchestre[] = {
    "Closed Hi-Hat", "Pedal Hi-Hat", "Open Hi-Hat", "Ride Cymbal", "Sticks", "Square Click", "Metronome Click",
    "Metronome Bell", "Concert Bass Drum 2", "Concert Bass Drum 1", "Side Stick", "Concert Snare Drum", "Castanets",
    "Concert Snare Drum 2", "Timpani F", "Timpani F#", "Timpani G", "Timpani G#", "Timpani A", "Timpani A#",
    "Timpani B", "Timpani c", "Timpani c#", "Timpani d", "Timpani d#", "Timpani e", "Timpani f", "Tambourine",
    "Splash Cymbal", "Cowbell", "Concert Cymbal 2", "Vibraslap", "Concert Cymbal 1", "Hi Bongo", "Low Bongo",
    "Mute Hi Conga", "Open Hi Conga", "Low Conga", "High Timbale", "Low Timbale", "High Agogo", "Low Agogo",
    "Cabasa", "Maracas", "Short Whistle", "Long Whistle", "Short Guiro", "Long Guiro", "Claves", "Hi Wood Block",
    "Low Wood Block", "Mute Cuica", "Open Cuica", "Mute Triangle", "Open Triangle", "Shaker", "Jingle Bell",
    "Bell Tree", "Castanets", "Mute Surdo", "Open Surdo", "Applause",
};
static const char *const kNotesEffets[] = {
    "", "", "", "", "", "", "", "", "", "", "", "", "High Q", "Slap", "Scratch Push", "Scratch Pull", "Sticks",
    "Square Click", "Metronome Click", "Metronome Bell", "Guitar Fret Noise", "Guitar Cutting Noise Up",
    "Guitar Cutting Noise Down", "String Slap", "Flute Key Click", "Laughing", "Screaming", "Punch", "Heart Beat",
    "Footsteps 1", "Footsteps 2", "Applause", "Door Creaking", "Door", "Scratch", "Wind Chimes", "Car Engine",
    "Car Stop", "Car Pass", "Car Crash", "Siren", "Train", "Jetplane", "Helicopter", "Starship", "Gun Shot",
    "Machine Gun", "Lasergun", "Explosion", "Dog", "Horse Gallop", "Birds", "Rain", "Thunder", "Wind", "Seashore",
    "Stream", "Bubble",
};
static const char *const kNomsKits[] = {"Standard", "Room", "Power", "Electronic", "Jazz", "Brush", "Orchestra", "SFX", "TR-808", "Dance"};
static const char *const kSonsNommes[] = {
    "0 Acoustic Grand Piano", "100 Bright Acoustic Piano", "200 Electric Grand Piano", "300 Honky-tonk Piano",
    "400 Electric Piano 1", "500 Electric Piano 2", "600 Harpsichord", "700 Clavinet", "800 Celesta",
    "900 Glockenspiel", "1000 Music Box", "1100 Vibraphone", "1200 Marimba", "1300 Xylophone", "1400 Tubular Bells",
    "1500 Dulcimer", "1600 Drawbar Organ", "1700 Percussive Organ", "1800 Rock Organ", "1900 Church Organ",
    "2000 Reed Organ", "2100 Accordion", "2200 Harmonica", "2300 Tango Accordion", "2400 Nylon Guitar",
    "2500 Steel Guitar", "2600 Jazz Guitar", "2700 Clean Guitar", "2800 Muted Guitar", "2900 Overdriven Guitar",
    "3000 Distortion Guitar", "3100 Guitar Harmonics", "3200 Acoustic Bass", "3300 Finger Bass", "3400 Pick Bass",
    "3500 Fretless Bass", "3600 Slap Bass 1", "3700 Slap Bass 2", "3800 Synth Bass 1", "3900 Synth Bass 2",
    "4000 Violin", "4100 Viola", "4200 Cello", "4300 Contrabass", "4400 Tremolo Strings", "4500 Pizzicato Strings",
    "4600 Orchestral Harp", "4700 Timpani", "4800 String Ensemble 1", "4900 String Ensemble 2",
    "5000 Synth Strings 1", "5100 Synth Strings 2", "5200 Choir Aahs", "5300 Voice Oohs", "5400 Synth Voice",
    "5500 Orchestra Hit", "5600 Trumpet", "5700 Trombone", "5800 Tuba", "5900 Muted Trumpet", "6000 French Horn",
    "6100 Brass Section", "6200 Synth Brass 1", "6300 Synth Brass 2", "6400 Soprano Sax", "6500 Alto Sax",
    "6600 Tenor Sax", "6700 Baritone Sax", "6800 Oboe", "6900 English Horn", "7000 Bassoon", "7100 Clarinet",
    "7200 Piccolo", "7300 Flute", "7400 Recorder", "7500 Pan Flute", "7600 Blown Bottle", "7700 Shakuhachi",
    "7800 Whistle", "7900 Ocarina", "8000 Square Lead", "8100 Sawtooth Lead", "8200 Calliope Lead",
    "8300 Chiff Lead", "8400 Charang Lead", "8500 Voice Lead", "8600 Fifths Lead", "8700 Bass and Lead",
    "8800 New Age Pad", "8900 Warm Pad", "9000 Polysynth Pad", "9100 Choir Pad", "9200 Bowed Pad",
    "9300 Metallic Pad", "9400 Halo Pad", "9500 Sweep Pad", "9600 Rain", "9700 Soundtrack", "9800 Crystal",
    "9900 Atmosphere", "10000 Brightness", "10100 Goblins", "10200 Echoes", "10300 Sci-fi", "10400 Sitar",
    "10500 Banjo", "10600 Shamisen", "10700 Koto", "10800 Kalimba", "10900 Bagpipe", "11000 Fiddle", "11100 Shanai",
    "11200 Tinkle Bell", "11300 Agogo", "11400 Steel Drums", "11500 Woodblock", "11600 Taiko Drum",
    "11700 Melodic Tom", "11800 Synth Drum", "11900 Reverse Cymbal", "12000 Guitar Fret Noise",
    "12100 Breath Noise", "12200 Seashore", "12300 Bird Tweet", "12400 Telephone Ring", "12500 Helicopter",
    "12600 Applause", "12700 Gunshot",
};
static const char *const kFamillesSons[] = {"Piano", "Chromatic Percussion", "Organ", "Guitar", "Bass", "Strings", "Ensemble", "Brass",
                                             "Reed", "Pipe", "Synth Lead", "Synth Pad", "Synth Effects", "Ethnic", "Percussive", "Sound Effects"};
// Names of the parameter curve types: effects (1140), MIDI controllers
// (1141) and instrument parameters (1142).
static const char *const kCourbesEffets[] = {
    "Volume", "Stereo position", "Pitch", "Flanger", "Reverb", "Filter resonance", "Filter frequency",
    "Overdrive level", "Overdrive tone", "Equalizer", "Equalizer gain",
};
static const char *const kCourbesMidi[] = {"MIDI controller 1", "MIDI controller 2", "MIDI controller 3",
                                          "MIDI controller 4", "MIDI controller 5"};
static const char *const kCourbesInstrument[] = {
    "Instrument parameter 1",  "Instrument parameter 2",  "Instrument parameter 3",  "Instrument parameter 4",
    "Instrument parameter 5",  "Instrument parameter 6",  "Instrument parameter 7",  "Instrument parameter 8",
    "Instrument parameter 9",  "Instrument parameter 10", "Instrument parameter 11", "Instrument parameter 12",
    "Instrument parameter 13", "Instrument parameter 14", "Instrument parameter 15", "Instrument parameter 16",
    "Instrument parameter 17", "Instrument switch 1",     "Instrument parameter 18", "Instrument switch 2",
    "Instrument parameter 19", "Instrument switch 3",     "Instrument switch 4",
};
// Weekday names (Sunday first) and month names, the same English texts for
// every interface language (300 + language, 320 + language).
static const char *const kJours[] = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};
static const char *const kMois[] = {"January", "February", "March",     "April",   "May",      "June",
                                    "July",    "August",   "September", "October", "November", "December"};
static const char *const kMoisAbreges[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                           "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
// The contextual menus of score objects (1029: item 1 acts as a double
// click, the caller's list follows) and of text (1100: edit the text or its
// style, then the four turns as items 3 to 6; a separator and the caller's
// list follow, the justifications of list 1041 for a title text).
static const char *const kMenuObjets[] = {"Properties..."};
static const char *const kMenuTexte[] = {"Edit Text...", "Edit Style...", "Horizontal",
                                         "Turned Up",    "Upside Down",   "Turned Down"};
// Page layout editing: the staff name labels' items.
static const char *const kMenuNomPortee[] = {"Name Placement...", "-", "Upright", "Turned 90°", "Turned 180°",
                                             "Turned -90°", "-", "Instrument...", "Staff Properties..."};
// Units and words of the formatters (6202): byte sizes, day and week with
// their plurals, a size of nothing, two counted nouns, the joining word,
// and the remaining-time texts.
static const char *const kUnites[] = {
    "bytes", "KB", "MB", "GB", "TB", "day", "days", "week", "weeks", "0", "file", "files", "folder", "folders",
    "and", "Estimating time left...", "Done",
};
// Note marks: the placement names (1048) and the pop-up of text and
// object marks (1133).
static const char *const kStylesMarques[] = {"Above the Staff", "Below the Staff", "Above the Note",
                                             "Below the Note",  "Left of the Note", "Right of the Note",
                                             "At the Note"};
static const char *const kMenuMarqueTexte[] = {"Edit...",          "Edit Style...", "Horizontal",
                                               "Rotate 90 Degrees", "Upside Down",   "Rotate -90 Degrees",
                                               "-",                "Hidden",        "Follow the Stem",
                                               "Active"};
struct ListeEntiere {
    int16_t liste;
    const char *const *items;
    int16_t nb;
};
#define LISTE(n, t) {n, t, (int16_t)(sizeof t / sizeof t[0])}
static const ListeEntiere kListesEntieres[] = {
    LISTE(300, kJours),          LISTE(301, kJours),        LISTE(302, kJours),       LISTE(303, kJours),
    LISTE(304, kJours),          LISTE(305, kJours),        LISTE(306, kJours),       LISTE(307, kJours),
    LISTE(308, kJours),          LISTE(320, kMois),         LISTE(321, kMois),        LISTE(322, kMois),
    LISTE(323, kMois),           LISTE(324, kMois),         LISTE(325, kMois),        LISTE(326, kMois),
    LISTE(327, kMois),           LISTE(328, kMois),
    LISTE(340, kMoisAbreges),    LISTE(341, kMoisAbreges),  LISTE(342, kMoisAbreges), LISTE(343, kMoisAbreges),
    LISTE(344, kMoisAbreges),    LISTE(345, kMoisAbreges),  LISTE(346, kMoisAbreges), LISTE(347, kMoisAbreges),
    LISTE(348, kMoisAbreges),
    LISTE(402, kNotesBatterie),  LISTE(403, kNotesBalais),  LISTE(404, kNotesOrchestre), LISTE(405, kNotesEffets),
    LISTE(1010, kNotesBatterie), LISTE(1011, kNotesBalais), LISTE(1012, kNotesOrchestre), LISTE(1013, kNotesEffets),
    LISTE(1014, kNomsKits),      LISTE(1018, kSonsNommes),  LISTE(1029, kMenuObjets),  LISTE(1033, kFamillesSons),
    LISTE(1100, kMenuTexte),
    LISTE(1140, kCourbesEffets), LISTE(1141, kCourbesMidi), LISTE(1142, kCourbesInstrument),
    LISTE(6202, kUnites),
    LISTE(1048, kStylesMarques), LISTE(1133, kMenuMarqueTexte),
    // Page layout editing.
    LISTE(1113, kMenuNomPortee),
};
#undef LISTE

const char *ChaineListeIntegree(int16_t liste, int16_t n)
{
    for (const ChaineListe &c : kChainesListes)
        if (c.liste == liste && c.numero == n)
            return c.texte;
    for (const ListeEntiere &l : kListesEntieres)
        if (l.liste == liste)
            return n >= 1 && n <= l.nb ? l.items[n - 1] : "";
    return "";
}

int16_t NbChainesListeIntegree(int16_t liste)
{
    for (const ListeEntiere &l : kListesEntieres)
        if (l.liste == liste)
            return l.nb;
    int16_t nb = 0;
    for (const ChaineListe &c : kChainesListes)
        if (c.liste == liste && c.numero > nb)
            nb = c.numero;
    return nb;
}

void SetReponseQuestions(Boolean oui) { sReponseQuestions = oui; }
int32_t GetNbQuestions(void) { return sNbQuestions; }

Boolean SetAlertesAutomatiques(Boolean automatiques)
{
    Boolean avant = sAutomatiques;
    sAutomatiques = automatiques;
    return avant;
}

int32_t GetNbRapportsErreurs(void) { return gNbRapports; }
const char *GetDernierRapportErreur(void) { return gDernierRapport; }
void RemetAZeroRapportsErreurs(void)
{
    gNbRapports = 0;
    gDernierRapport[0] = 0;
}
