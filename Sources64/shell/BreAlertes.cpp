// Alerts and error reports; see the header. Main thread only: the module
// state below is not locked.
#include "BreAlertes.h"
#include "BrePalettes.h"
#include "SysIcons.h"
#include "Windows.h"
#include "BreDialogue.h"
#include "BreCurseurs.h"
#include "BreEvenementsHautNiveau.h"
#include "BreRapports.h"
#include "BreToken.h"
#include "BreFiles.h"
#include "BreOuvreSauve.h"
#include "BreStyles.h"
#include "Alerts.h"
#include "DialogPlacement.h"
#include "Memory.h"
#include "Preferences.h"
#include "BreProgression.h"
#include "BreLangue.h"
#include "BreRessources.h"
#include "TeloTypes.h"
#include "Resources.h"
#include "StringObjects.h"
#include "TextConversion.h"
#include "ColorManager.h"
#include "ThemeState.h"
#include "Appearance.h"
#include "Controls.h"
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

// Shared by nested reports: a second Collapse overwrites the text of the first, which is why
// Collapse keeps a local copy for the fallback dialog.
static char TexteCollapse[kTailleTexteCollapse];
// Set while Collapse is showing its alert, so that a report raised meanwhile does not open another
// one.
static uint8_t CollapseEnCours;
// Set by DialogueSecours while its dialog runs and cleared by the callers of that function, not by
// the function itself. Any new caller must clear it too.
static DialogPtr DialogueAlerteOuvert;
// The text for DessineTexteInformation, which as a user item procedure receives just a dialog and
// an item number. Null outside DialogueInformation.
static Ptr TexteInformation;

// What tests and the shut-down summary see of the reports.
static int32_t gNbRapports;
static char gDernierRapport[1024]; // as long as a formatted alert
// The answer to questions while alerts are not shown: yes unless SetReponseQuestions changes it.
static Boolean sReponseQuestions = true;
static int32_t sNbQuestions;
static Boolean sAutomatiques;

static Boolean LangueChoisie(void) { return GetLangueInterface() >= 0; }

// Alerts are shown only once the Window Manager is up.
static Boolean AlertesMontrees(void) { return WMgrPort != nullptr && !sAutomatiques; }

// Keeps the text as the last report, cut to 1023 bytes, and writes it to stderr. Questions pass
// compte as false: they are logged but do not raise the number of reports.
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
    // Strings 1 to 3 are the button labels, 4 is the format of the message and 5 the secondary
    // text; AlerteFeuille reads them in that order.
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
    // The built-in text is written first, so each early return below leaves a usable string.
    snprintf(texte, taille, "%s", ChaineAlerteDefaut(liste, n));
    Handle h = GetResource(kSTRListe, liste);
    if (!h || !*h)
        return;
    // An 'STR#' block starts with a big-endian count of two bytes, followed by strings that each
    // begin with a length byte; the first is therefore at offset 2.
    const uint8_t *p = (const uint8_t *)*h;
    int32_t taille_h = GetTailleHandle(h), at = 2;
    int32_t nb = taille_h >= 2 ? (int32_t)(p[0] << 8 | p[1]) : 0;
    if (n < 1 || n > nb)
        return;
    // Skips the strings before n. In 00 02 02 'O' 'K' 02 'N' 'o', string 2 is reached at 2 + 1 + 2
    // = 5 and ends at 8, the size of the block.
    for (int16_t i = 1; i < n && at < taille_h; i++)
        at += 1 + p[at];
    // A block cut short keeps the built-in text rather than reading past its end.
    if (at >= taille_h || at + 1 + p[at] > taille_h)
        return;
    size_t l = p[at];
    // Leaves room for the final zero. A length byte is at most 255, so the 256-byte buffer of
    // AlerteFeuille holds any string whole.
    if (l >= taille)
        l = taille - 1;
    memcpy(texte, p + at + 1, l);
    texte[l] = 0;
}

// A copy of s in a new pointer block, converted to UTF-8 when asked; the
// size comes from the converted text.
static Ptr CopieChaine(const char *s, Boolean utf8)
{
    // If the conversion gives nothing, the original bytes are copied as they are.
    char *converti = utf8 ? StrToUTF(s, TeloInterfaceCharset(), (int32_t)strlen(s)) : nullptr;
    const char *source = converti ? converti : s;
    size_t l = strlen(source);
    // Null when memory runs out. The caller owns the block and frees it with DisposePtrMem.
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
        // Both characters of an accepted pair are consumed, so the second percent sign of "%%"
        // does not start a new conversion: "100%% %s" passes.
        if (p[1] == '%') {
            p++;
        } else if (p[1] == 's') {
            nb++;
            p++;
        } else {
            // Rejects "%d" and "%5s", and also a lone percent sign at the end, where p[1] is the
            // final zero.
            return false;
        }
    }
    return nb == 1;
}

// Puts the caller's text into the list's message format. A format that is null or refused by
// FormatMessageValide becomes "%s", so the text is still shown. The caller frees the block; null
// means no memory.
Ptr FormateMessageAlerte(const char *format, const char *texte)
{
    if (!format || !FormatMessageValide(format))
        format = "%s";
    if (!texte)
        texte = "";
    // An upper bound: "%s" disappears and "%%" shrinks to one character. "Note: %s" with "abc"
    // reserves 8 + 3 + 1 = 12 bytes and uses 10.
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
    // Button 2 is given for a question when the preset answer is no, button 1 in all other cases.
    return liste == kListeQuestion && !sReponseQuestions ? 2 : 1;
}

// Shows a sheet built from the five strings of a list and returns the number of the button hit.
// Returns 0 when the message or the first button's label could not be allocated, which callers
// must not take for a yes.
uint8_t AlerteFeuille(WindowPtr fenetre, int16_t icone, int16_t liste, const char *texte, Boolean utf8)
{
    if (!texte)
        texte = "";
    // Tested before the cursor or the help balloon is touched, so a run without alerts has no
    // effect on the screen.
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
    // A missing format is passed as an empty string, which holds no "%s" and so falls back to the
    // plain text.
    Ptr message = FormateMessageAlerte(chaines[3] ? (const char *)chaines[3] : "", texte);
    // The message and the first button are indispensable; the other strings may be missing and are
    // then passed as empty.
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
        // This may re-enter Collapse. If Collapse is already running, the nested call hands its
        // text to TeloErreur and returns, which ends the recursion; false then tells the caller to
        // use its own fallback.
        Collapse("Le dialogue %d ne peut pas s'ouvrir", (int)kDialogueAlerte);
        return false;
    }
    // Set before the modal loop: a Collapse raised while the dialog is up sees it and does not
    // open a second one.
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
    // Escape gives item 2, which does not end this loop; item 1 is the sole way out.
    while (item != 1)
        ModalDialog(FiltreDialogueAlerte, &item);
    DisposeDialog(d);
    return true;
}

// Reports an internal inconsistency. The text is logged and counted first, then shown as a sheet
// when a language is chosen, or else in the fallback dialog. Silent mode skips all of it, the
// count included.
void Collapse(const char *format, ...)
{
    if (GetModeSilencieux())
        return;
    va_list ap;
    // A report raised while another is being shown. With the fallback dialog up it is dropped;
    // otherwise it goes to TeloErreur, uncounted.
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
    // The report is already recorded here, so runs without alerts still count it. CollapseEnCours
    // is set after this test, so this return cannot leave it set.
    if (!AlertesMontrees())
        return;
    CollapseEnCours = 1;
    if (LangueChoisie()) {
        AlerteFeuille(nullptr, kIconeStop, kListeErreurGrave, TexteCollapse, true);
    } else if (!DialogueAlerteOuvert) {
        // The preference is switched off while the dialog runs and restored below; a return added
        // in between would lose the user's setting.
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
    // An empty application string is replaced by its number, as in "#STRVRAC 12", so that the
    // report still says which text was wanted.
    if (*s)
        snprintf(texte, sizeof texte, "%s", s);
    else
        snprintf(texte, sizeof texte, "#STRVRAC %hd", n);
    // Passed as an argument, not as the format: a percent sign in the string is shown as it is.
    Collapse("%s", texte);
}

// Warnings and serious errors before a language kit is chosen.
static void SecoursSansLangue(const char *prefixe, const char *texte, Boolean utf8)
{
    // The dialog's text item is filled with UTF-8, so text in the interface encoding is converted
    // first; if that fails, the unconverted copy is shown. The prefix appears only in the
    // TeloErreur fallback.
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
    // Recorded before any test, so the count is the same whether or not alerts are shown.
    Note(GenreListe(liste), texte, true);
    if (!AlertesMontrees())
        return;
    // Messages and information do not take this path: without a language they still go to the
    // sheet.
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
    // Text beyond 1023 bytes is cut. The va_list belongs to the caller, which ends it.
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

// The temporary ChaineLocale lives until the end of the whole expression, so its text stays valid
// throughout the alert.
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

// When set, it answers questions, attention alerts and resource alerts in place of the user, and
// is asked before the test for automatic alerts. Other reports ignore it.
static ProcReponseAlerte sProcReponseAlerte;

void SetProcReponseAlerte(ProcReponseAlerte proc) { sProcReponseAlerte = proc; }

// Asks a yes or no question. It is counted and logged first, then answered by the installed
// procedure, by the preset answer or by the user, in that order. Only button 1 is a yes, so a
// sheet that could not be shown counts as no.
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
    // Without memory for the copy the question is not shown, and the answer is no.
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

// Does not consult sProcReponseAlerte, unlike AlerteAttentionFenetre; with alerts not shown it
// returns 1.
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
    // Quitting is barred while the alert is up, and the drawing port is saved around it. Both are
    // restored below, so a return added in between must restore them too.
    AutoriseQuitter(false);
    CacheBulleAide();
    if (fenetre)
        SelectWindow(fenetre);
    // The front window is looked up after SelectWindow, so that the sheet takes account of the
    // window just brought forward.
    uint8_t bouton = AlerteFeuille(GetFrontNonPaletteWindow(), kIconeAttention, kListeAlerteAttention, texte, true);
    AutoriseQuitter(true);
    _SetPort(port);
    return bouton;
}

// The item Escape answers in a resource alert: 2, the usual Cancel, unless
// the alert shown says otherwise.
static int16_t sItemEchap = 2;

// Event filter shared by the alerts and dialogs here. Returning true ends the modal call with the
// item set; false lets the event go on to the dialog.
Boolean FiltreAlerteStandard(DialogPtr, EventRecord *evenement, int16_t *item)
{
    SetCurseur(kCurseurFleche);
    if (!evenement)
        return false;
    if (evenement->what == keyDown || evenement->what == autoKey) {
        // The low byte of a key event's message is the character code: 13 is Return, 3 Enter and
        // 27 Escape.
        char c = (char)(evenement->message & 0xFF);
        if (c == 13 || c == 3) {
            *item = 1;
            return true;
        }
        if (c == 27) {
            *item = sItemEchap;
            return true;
        }
        // Any other key is turned into a null event, so the dialog does not react to it. A dialog
        // with an editable field could not be typed into with this filter.
        evenement->what = nullEvent;
    }
    return false;
}

// Runs an alert stored as a resource and returns the item hit, or 1 when alerts are not shown.
// itemEchap is the item that Escape answers for this alert.
static int16_t AlerteRessource(int16_t id, Boolean attention, int16_t itemEchap = 2)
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
    // The filter has no parameter for the Escape item, so it goes through sItemEchap. The former
    // value is put back afterwards, which keeps an outer alert right when alerts nest.
    const int16_t echapAvant = sItemEchap;
    sItemEchap = itemEchap;
    int16_t item = attention ? CautionAlert(id, FiltreAlerteStandard) : Alert(id, FiltreAlerteStandard);
    sItemEchap = echapAvant;
    // Loaded and released again, as the language kit's files are shared.
    Handle alrt = GetResource(TELO_FOURCC('A', 'L', 'R', 'T'), id);
    if (alrt)
        ReleaseResource(alrt);
    Handle ditl = GetResource(TELO_FOURCC('D', 'I', 'T', 'L'), id);
    if (ditl)
        ReleaseResource(ditl);
    // The window may have been closed during the alert, so its existence is tested before its
    // reference value is read. Windows marked 'Ctxt' are not brought forward again.
    if (devant && telo_existe_fen(devant) && GetWRefCon(devant) != (int64_t)TELO_FOURCC('C', 't', 'x', 't'))
        SelectFenetreSousPalettes(devant);
    return item;
}

int16_t AlerteStandard(int16_t id) { return AlerteRessource(id, false); }

int16_t AlerteStandardAnnulation(int16_t id, int16_t itemAnnulation)
{
    return AlerteRessource(id, false, itemAnnulation);
}

int16_t AlerteAttention(int16_t id) { return AlerteRessource(id, true); }

void ErreurFichier(const char *nom, int32_t numero)
{
    char texte[300];
    // The number is reduced to a signed 16-bit value: 65493 is shown as -43, as is -43 itself.
    snprintf(texte, sizeof texte, "Fichier '%s' : erreur %d", nom ? nom : "", (int)(int16_t)numero);
    DebugLog("BigBadError '%s'", texte);
    Note("ErreurFichier", texte, true);
    if (!AlertesMontrees())
        return;
    // ParamText supplies the text that replaces ^0 in the alert's items, so it has to come before
    // the alert is opened.
    ParamText(texte, "", "", "");
    AlerteStandard(kAlerteErreurFichier);
    TraiteEvenementsDialogue();
}

// Category of the tokens that remember which one-time messages the user has hidden: 0 means still
// to be shown, 1 hidden.
static const char kGenreInformation[] = "INFO";

Boolean EstInformationAAfficher(int16_t n) { return LitToken(kGenreInformation, n, nullptr) == 0; }

void MasqueInformation(int16_t n) { EcritToken(kGenreInformation, n, 1); }

// Writes 0, the value EstInformationAAfficher takes as still to be shown: despite its name, this
// brings the message back.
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
    // 30 is QuickDraw's whiteColor, needed for the text to be readable on a dark background.
    if (TeloIsDarkMode())
        ForeColor(30);
    DessineTexteCentre(TexteInformation, &r);
}

// Shows a message with a check box, item 3, and returns whether it was ticked. When the dialog is
// not shown the result is false, so callers do not hide a message nobody has seen.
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
    // Item 2 becomes a user item drawn by DessineTexteInformation. The text is set before
    // DrawDialog; until then the procedure finds null and draws nothing.
    SetDItem(d, 2, userItem, (Handle)(ControlUserItemProcPtr)DessineTexteInformation, &r);
    size_t l = strlen(texte);
    // The block is cleared and one byte longer than the text: memcpy leaves out the final zero,
    // which the clearing provides.
    TexteInformation = NewPtrMemClear((Size)(l + 1), kTagTexte);
    if (TexteInformation)
        memcpy(TexteInformation, texte, l);
    SetDialogDefaultItem(d, 1);
    DrawDialog(d);
    int16_t item = 0;
    while (item != 1) {
        ModalDialog(FiltreDialogueAlerte, &item);
        // The Dialog Manager does not switch check boxes by itself, so each hit inverts the value.
        // The loop ends on item 1 alone.
        if (item == 3)
            TeloSetValBouton(d, 3, (int16_t)!TeloGetValBouton(d, 3));
    }
    // Read before DisposeDialog, which destroys the control.
    Boolean coche = TeloGetValBouton(d, 3) > 0;
    DisposeDialog(d);
    if (TexteInformation)
        DisposePtrMem(TexteInformation);
    TexteInformation = nullptr;
    return coche;
}

// Returns the state of the check box and stores nothing; recording the choice is left to the
// caller.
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
    // A message already hidden, or silent mode, returns before the text is formatted or logged.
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

// n is both the number of the application string and that of the token which hides it.
void InformationStrUneFois(int16_t n)
{
    if (!EstInformationAAfficher(n))
        return;
    if (DialogueInformation(ChaineLocale(n).texte))
        MasqueInformation(n);
}

Boolean EstModeSpecial(void) { return false; }

void SetReponseQuestions(Boolean oui) { sReponseQuestions = oui; }
int32_t GetNbQuestions(void) { return sNbQuestions; }

// Returns the former state, so that a caller can switch automatic alerts on for a while and then
// put back what was there.
Boolean SetAlertesAutomatiques(Boolean automatiques)
{
    Boolean avant = sAutomatiques;
    sAutomatiques = automatiques;
    return avant;
}

int32_t GetNbRapportsErreurs(void) { return gNbRapports; }
const char *GetDernierRapportErreur(void) { return gDernierRapport; }
// Clears the count and the last text; the number of questions is kept.
void RemetAZeroRapportsErreurs(void)
{
    gNbRapports = 0;
    gDernierRapport[0] = 0;
}

// ---------------------------------------------------------------------------
// The model's reports, shown as the alerts above. This is the sink of every
// program that holds the alerts, the application and the test programs of
// its interface, from their start; batch runs and the headless conversion
// install their own.

static int16_t PuitsAlertes(const Rapport *r)
{
    // Turns a model report into the matching alert. A text given in the report takes precedence
    // over the string number, and devantFenetre chooses the variant attached to the front window.
    // Plain reports return 0, questions 1 for yes or 2 for no, and resource alerts the item hit.
    const char *texte = r->texte;
    const int16_t n = r->id;
    switch (r->genre) {
    case kRapportIncoherence:
        Collapse("%s", texte ? texte : "");
        return 0;
    case kRapportAvertissement:
        if (texte)
            Avertissement(nullptr, r->utf8, "%s", texte);
        else if (r->devantFenetre)
            AvertissementStrFenetre(n);
        else
            AvertissementStr(n);
        return 0;
    case kRapportMessage:
        if (texte)
            Message(nullptr, r->utf8, "%s", texte);
        else if (r->devantFenetre)
            MessageStr(n);
        else
            MessageStrSansFenetre(n);
        return 0;
    case kRapportErreurGrave:
        if (texte)
            ErreurGrave(nullptr, r->utf8, texte);
        else if (r->devantFenetre)
            ErreurGraveStrFenetre(n);
        else
            ErreurGraveStr(n);
        return 0;
    case kRapportErreurFichier:
        ErreurFichier(r->nom, r->numero);
        return 0;
    case kRapportInformationUneFois:
        InformationStrUneFois(n);
        return 0;
    case kRapportEchec:
        // Work without a window reports to its caller; the user is not asked.
        fprintf(stderr, "%s: %s\n", GetNomGenreRapport(r->genre), texte ? texte : "");
        return 0;
    case kRapportQuestion:
        if (texte)
            return AlerteQuestion(nullptr, r->utf8, texte) ? 1 : 2;
        return (r->devantFenetre ? AlerteQuestionStrFenetre(n) : AlerteQuestionStr(n)) ? 1 : 2;
    case kRapportAlerte:
        return AlerteStandard(n);
    case kRapportAlerteAttention:
        return AlerteAttention(n);
    }
    // Reached for a kind not listed above: the report's own default answer is returned.
    return r->reponseDefaut;
}

// The initialiser installs the sink while the program's static objects are being set up. The
// variable keeps the sink that was there before and is not read in the code here, hence the
// attribute.
[[maybe_unused]] static const PuitsRapports sPuitsAvantAlertes = InstallePuitsRapports(PuitsAlertes);
