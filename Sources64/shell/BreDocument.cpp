// Document records and document windows: creation and closing with the
// save question, the modified state and its reminder, titles, look-ups and
// the ports of a document. The application's window list (BreFenetres)
// knows which windows are documents. Main thread only.
#include "BreDocumentDevant.h"
#include "BreNavigateurVantrel.h"
#include "BreProtection.h"
#include "BreDocument.h"
#include "BreAudition.h"
#include "BreLiaison.h"
#include "BrePrintRecord.h"
#include "BrePopupChemin.h"
#include "BrePaletteJoue.h"
#include "BREPOBJ.h"
#include "BreAlertes.h"
#include "BreChoixModele.h"
#include "BreEvenementsHautNiveau.h"
#include "BreOuvreSauve.h"
#include "BreEnTete.h"
#include "BreFenetre.h"
#include "BreModeles.h"
#include "BrePanes.h"
#include "EcransFenetres.h"
#include "BrePalettes.h"
#include "MetriquesPortee.h"
#include "MiseAJourPartition.h"
#include "BreBandeauDocument.h"
#include "Portees.h"
#include "Preferences.h"
#include "Resources.h"
#include "SCONTENU.h"
#include "SDESSIN.h"
#include "SVUEPAGE.h"
#include "BrePlayKit.h"
#include "SDESPAGE.h"
#include "SMISEPAG.h"
#include "SIMPRIMEMarges.h"
#include "SRESOLUT.h"
#include "StringObjects.h"
#include "Pictures.h"
#include "ColorManager.h"
#include "Memory.h"
#include "QuickDraw.h"
#include "QuickDrawRecords.h"
#include "Regions.h"
#include "Shapes.h"
#include "Alerts.h"
#include "TimeManager.h"
#include "Windows.h"
#include "EventWait.h"
#include "TranspositionAttente.h"
#include "WindowTracking.h"
#include "BreEvenements.h"
#include "BreMenus.h"
#include "BreTextData.h"
#include "MenuItems.h"
#include "MenuSelect.h"
#include "Menus.h"

#include <cstdio>
#include <cstring>
#include <strings.h>

static const char kCoche[] = "\xE2\x9C\x93"; // U+2713, the modified mark
// Ticks between two looks of the save reminder.
static const uint32_t kIntervalleVerification = 900;
enum { kNbMaxDocumentsRappel = 256 };

static uint32_t (*sHorlogeTicks)(void);

// Replaces the clock behind the change stamps and the save reminder; null returns to TickCount.
// Stamps already taken are not converted, so both clocks must count on the same scale for the
// delays to hold.
void SetHorlogeTicksDocument(uint32_t (*horloge)(void)) { sHorlogeTicks = horloge; }

static uint32_t Ticks(void) { return sHorlogeTicks ? sHorlogeTicks() : TickCount(); }

// ---------------------------------------------------------------------------
// Record and window access

DialogPtr GetDialogueDocument(SDoc *doc) { return doc ? doc->dialogue : nullptr; }

WindowPtr GetFenetreDocument(SDoc *doc) { return doc ? GetDialogWindow(doc->dialogue) : nullptr; }

// An off-screen port wins over the window's, so drawing goes there for as long as it is set. The
// answer is null for a document that has neither.
GrafPtr GetPortDocument(SDoc *doc)
{
    if (!doc)
        return nullptr;
    return doc->offscreenDocument ? doc->offscreenDocument : doc->portFenetre;
}

void SetPortDocument(SDoc *doc)
{
    // GetPortMesure makes the measuring port current itself and answers the
    // port it replaced.
    GrafPtr port = GetPortDocument(doc);
    if (port)
        _SetPort(port);
    else
        GetPortMesure();
}

void GetRectFenetreDocument(SDoc *doc, Rect *rect)
{
    *rect = Rect{0, 0, 0, 0};
    if (doc && doc->dialogue)
        *rect = doc->dialogue->port.portRect;
}

const BitMap *GetBitMapDocument(SDoc *doc)
{
    return doc && doc->dialogue ? GetPortBitMapForCopyBits(GetDialogPort(doc->dialogue)) : nullptr;
}

// InvalRect acts on the current port, so the document's port is made current for the call and the
// caller's is put back. The rectangle is in the window's local coordinates.
void InvalideRectDocument(SDoc *doc, const Rect *rect)
{
    if (!doc || !doc->dialogue || !rect)
        return;
    GrafPtr ancien;
    GetPort(&ancien);
    _SetPort(GetDialogPort(doc->dialogue));
    InvalRect(rect);
    _SetPort(ancien);
}

// Only records the window list knows are dereferenced: a window's
// reference value alone proves nothing.
SDoc *GetDocumentFromWindow(WindowPtr window)
{
    // The loop condition also turns away a null window. Records without a dialog are skipped
    // before the comparison, so a document without a window cannot be the answer.
    for (int16_t i = 0; window && i < GetNbFenetres(); i++) {
        SDoc *doc = GetFenetre(i)->document;
        if (doc && doc->dialogue && GetDialogWindow(doc->dialogue) == window)
            return doc;
    }
    return nullptr;
}

SDoc *GetDocumentFromDialog(DialogPtr dialog) { return GetDocumentFromWindow(GetDialogWindow(dialog)); }

Boolean EstFenetreLectureSeule(WindowPtr window)
{
    const SDoc *doc = GetDocumentFromWindow(window);
    return doc && doc->modeDocument == kModeDocumentLectureSeule;
}

static Boolean EstPalette(WindowPtr w) { return w->windowClass == kFloatingWindowClass; }

// A document with a window is judged by the window's own flag; the flag in the application's list
// counts only for one without a window.
static Boolean EstVisible(SDoc *doc)
{
    if (doc->dialogue)
        return GetDialogWindow(doc->dialogue)->visible != 0;
    const FenetreApp *f = GetFenetreAppDocument(doc);
    return f && f->visible;
}

// Documents from the front: windows in the Window Manager's order, then
// the documents that have no window in the list's order.
template <typename F> static SDoc *PourChaqueDocument(F accepte)
{
    // Stops at the first document the predicate accepts. A predicate that answers false throughout
    // turns this into a plain visit, as the save reminder does. The next window is read after the
    // predicate returns, so the predicate must not close or reorder windows.
    for (WindowPtr w = WindowList; w; w = w->nextWindow) {
        if (EstPalette(w))
            continue;
        SDoc *doc = GetDocumentFromWindow(w);
        if (doc && accepte(doc))
            return doc;
    }
    for (int16_t i = 0; i < GetNbFenetres(); i++) {
        SDoc *doc = GetFenetre(i)->document;
        // Documents with a window belong to the first pass; without this test they would be
        // offered a second time.
        if (doc && !doc->dialogue && accepte(doc))
            return doc;
    }
    return nullptr;
}

SDoc *GetFrontDocument(void)
{
    return PourChaqueDocument([](SDoc *doc) { return EstVisible(doc); });
}

// The model asks which document is in front.
static DocumentModele *DocumentModeleDevant(void) { return GetFrontDocument(); }
// The variable exists for its initialiser, which registers the hook during static initialisation,
// before any document is made.
[[maybe_unused]] static const QuestionDocumentDevant sQuestionDevantAvant =
    InstalleQuestionDocumentDevant(DocumentModeleDevant);

SDoc *GetPremierDocument(void)
{
    return PourChaqueDocument([](SDoc *) { return true; });
}

// ---------------------------------------------------------------------------
// Look-ups

static Boolean DocumentPorteNom(SDoc *doc, const char *nom)
{
    // An untitled document answers to no name, not even to the word its window shows in place of a
    // title.
    if (!doc->titre[0])
        return false;
    // A name without a slash is compared with the title alone, ignoring ASCII case. A full path
    // must match folder and title exactly, case included.
    if (!strchr(nom, '/'))
        return strcasecmp(doc->titre, nom) == 0;
    size_t n = strlen(doc->cheminDossier);
    if (strncmp(nom, doc->cheminDossier, n) != 0)
        return false;
    const char *reste = nom + n;
    // A folder path stored without its final separator.
    if (n > 0 && doc->cheminDossier[n - 1] != '/') {
        // With the folder "/a/b", the path "/a/b/c" leaves "/c", whose slash is skipped before "c"
        // is compared with the title. The path "/a/bc/c" shares the prefix too but leaves "c/c",
        // and is refused here.
        if (*reste != '/')
            return false;
        reste++;
    }
    return strcmp(reste, doc->titre) == 0;
}

SDoc *ChercheDocumentParNom(const char *nom)
{
    if (!nom || !*nom)
        return nullptr;
    return PourChaqueDocument([nom](SDoc *doc) { return DocumentPorteNom(doc, nom); });
}

// Two orders are kept in step: the application's window list first, then the Window Manager's. A
// document without a window has just the first.
static void AmeneDocumentDevant(SDoc *doc)
{
    for (int16_t i = 0; i < GetNbFenetres(); i++)
        if (GetFenetre(i)->document == doc)
            AmeneFenetreDevant(i);
    if (doc->dialogue)
        SelectWindow(GetDialogWindow(doc->dialogue));
}

Boolean SelectDocumentParNom(const char *nom)
{
    SDoc *doc = ChercheDocumentParNom(nom);
    if (doc)
        AmeneDocumentDevant(doc);
    return doc != nullptr;
}

Boolean EstDocumentOuvert(const char *nom, Boolean selectionne)
{
    if (!nom || !*nom)
        return false;
    // Hidden documents do not count as open here, while SelectDocumentParNom finds them as well.
    SDoc *doc = PourChaqueDocument([nom](SDoc *d) { return EstVisible(d) && DocumentPorteNom(d, nom); });
    if (doc && selectionne)
        AmeneDocumentDevant(doc);
    return doc != nullptr;
}

// ---------------------------------------------------------------------------
// Titles

// Cuts a UTF-8 text to at most `n` bytes without splitting a character.
static void CoupeEntreCaracteres(char *texte, size_t n)
{
    if (strlen(texte) <= n)
        return;
    // texte[n] is the first byte to go. If it continues a character, the cut moves back to that
    // character's lead byte, which goes too. For "aé" (61 C3 A9) and n = 2, byte A9 moves the cut
    // to 1 and "a" remains.
    while (n > 0 && ((unsigned char)texte[n] & 0xC0) == 0x80)
        n--;
    texte[n] = 0;
}

void FormeTitreDocument(SDoc *doc, char *titre, size_t taille)
{
    if (taille == 0)
        return;
    titre[0] = 0;
    if (!doc)
        return;
    // Room for folder and title whole, plus 64 bytes for the separator, the modified mark and the
    // score index.
    char tampon[sizeof doc->cheminDossier + sizeof doc->titre + 64];
    if (!doc->titre[0]) {
        snprintf(tampon, sizeof tampon, "%s", GetChaineApp(kChaineSansTitre));
    } else if (Prefs.TitreCompletDocument) {
        size_t n = strlen(doc->cheminDossier);
        const char *sep = n > 0 && doc->cheminDossier[n - 1] != '/' ? "/" : "";
        snprintf(tampon, sizeof tampon, "%s%s%s", doc->cheminDossier, sep, doc->titre);
    } else {
        snprintf(tampon, sizeof tampon, "%s", doc->titre);
    }
    size_t n = strlen(tampon);
    // snprintf answers the length it wanted to write, which can pass the end of the buffer; hence
    // the test of n before the index is appended.
    if (doc->modifie)
        n += (size_t)snprintf(tampon + n, sizeof tampon - n, "  %s", kCoche);
    // The index is stored from 0 and shown from 1: index 0 of 3 scores gives " [1/3]". A document
    // with a single score shows none.
    if (doc->nbPartitions > 1 && n < sizeof tampon)
        snprintf(tampon + n, sizeof tampon - n, " [%d/%d]", doc->indexPartitionCourante + 1, doc->nbPartitions);
    // The dots come on top of the limit, so a shortened title takes up to kOctetsMaxTitre + 3
    // bytes, and the buffer must hold that and the final zero.
    if (strlen(tampon) > kOctetsMaxTitre) {
        CoupeEntreCaracteres(tampon, kOctetsMaxTitre);
        strcat(tampon, "...");
    }
    snprintf(titre, taille, "%s", tampon);
    CoupeEntreCaracteres(titre, taille - 1);
}

void ConstruitTitreDocument(SDoc *doc)
{
    if (!doc)
        return;
    // The text is kept in the record even when there is no window to show it.
    FormeTitreDocument(doc, doc->titreFenetre, sizeof doc->titreFenetre);
    if (!doc->dialogue)
        return;
    // The title is UTF-8 (the check mark has no Mac Roman form): it goes to
    // the window as it stands, never through the system-encoding setter,
    // which would take each of its bytes for a character of its own.
    WindowPtr fenetre = GetDialogWindow(doc->dialogue);
    if (!doc->titreFenetre[0]) {
        SetWTitle(fenetre, "");
        return;
    }
    CFStringRef titre = CFStringCreateWithCString(nullptr, doc->titreFenetre, kCFStringEncodingUTF8);
    // Bytes that are not valid UTF-8 give no string, and the window then keeps the title it had. A
    // string that was made belongs to this function and is released after use.
    if (!titre)
        return;
    SetWindowTitleWithCFString(fenetre, titre);
    CFRelease(titre);
}

void MetAJourTitreDocument(SDoc *doc)
{
    // Documents of another kind keep the title their creation gave them, since creation calls
    // ConstruitTitreDocument directly.
    if (doc && doc->genre == 0)
        ConstruitTitreDocument(doc);
}

// ---------------------------------------------------------------------------
// Modified state

void MarqueDocumentModifie(SDoc *doc, int16_t flag)
{
    (void)flag;
    if (doc && !doc->modifie) {
        // Only the passage from unmodified to modified does this part. The flag is set before the
        // title is formed because FormeTitreDocument reads it to add the mark, and the
        // first-change stamp starts the reminder's delay.
        doc->modifie = 1;
        doc->tickPremierChangement = Ticks();
        MetAJourTitreDocument(doc);
        if (doc->dialogue)
            SetWindowModified(GetDialogWindow(doc->dialogue), true);
        MetAJourMenus();
    }
    MarqueChangementDocument(doc);
    if (doc) {
        RafraichitPane(doc);
        // Renewed at each change, unlike the first-change stamp, which stays until the document is
        // saved, given up or offered by the reminder.
        doc->tickDernierChangement = Ticks();
    }
    ResetSelectionAffichee();
}

// Answers a usable bar range whatever is stored: a first bar below 1 becomes 1, and a last bar
// outside 1..9999 becomes 9999. Stored 0 and 0 thus mean the whole score, while 5 and 12 come back
// unchanged. Either output may be null.
void GetBornesMesuresDocument(SDoc *doc, int16_t *premiere, int16_t *derniere)
{
    enum { kFin = 9999 };
    const int16_t a = doc ? doc->bornesMesures[0] : 0, b = doc ? doc->bornesMesures[1] : 0;
    if (premiere)
        *premiere = a >= 1 ? a : 1;
    if (derniere)
        *derniere = b >= 1 && b <= kFin ? b : (int16_t)kFin;
}

void SetBornesMesuresDocument(SDoc *doc, int16_t premiere, int16_t derniere)
{
    if (!doc)
        return;
    doc->bornesMesures[0] = premiere;
    doc->bornesMesures[1] = derniere;
}

// Clears the state without asking whether it was set. A first-change stamp of 0 also keeps the
// document out of the reminder's list. EffaceDocumentModifie is the variant that does nothing on
// an unmodified document.
void RemetDocumentNonModifie(SDoc *doc)
{
    if (!doc)
        return;
    doc->modifie = 0;
    doc->tickPremierChangement = 0;
    doc->tickDernierChangement = 0;
    MetAJourTitreDocument(doc);
    if (doc->dialogue)
        SetWindowModified(GetDialogWindow(doc->dialogue), false);
}

void EffaceDocumentModifie(SDoc *doc)
{
    if (doc && doc->modifie)
        RemetDocumentNonModifie(doc);
}

// Saves without choosing a new format: the document's own type, or the native one when none is
// recorded. Callers take the answer 1 for saved and anything else for not saved.
static int32_t SauveDocument(SDoc *doc)
{
    const int16_t type = doc->typeDocument ? doc->typeDocument : kTypeNatif;
    return SauveDocumentParType(doc, false, false, type, 0, true, 0, false, nullptr, true);
}

static uint32_t sProchaineVerification;

void TacheSauvegardeAuto(void)
{
    if (!Prefs.IsPreviensModif && !Prefs.AutoSave)
        return;
    const uint32_t maintenant = Ticks();
    // The signed difference holds across a wrap of the counter: with the next look at 0x10 and the
    // clock at 0xFFFFFFF0 it is -32, so the look is still to come. An unsigned comparison of the
    // two values would run it early.
    if ((int32_t)(maintenant - sProchaineVerification) < 0)
        return;
    // Saving may close or reorder windows: collect first, then act.
    SDoc *aVoir[kNbMaxDocumentsRappel];
    int32_t nb = 0;
    PourChaqueDocument([&](SDoc *doc) {
        // Due means visible, modified and first changed at least TempsPreviensModif ticks ago.
        // Documents beyond the array's 256 places keep their old stamps and are still due at a
        // later look. Answering false makes the visit go through all documents.
        if (nb < kNbMaxDocumentsRappel && EstVisible(doc) && doc->modifie && doc->tickPremierChangement != 0 &&
            maintenant - doc->tickPremierChangement >= (uint32_t)Prefs.TempsPreviensModif)
            aVoir[nb++] = doc;
        return false;
    });
    for (int32_t i = 0; i < nb; i++) {
        SDoc *doc = aVoir[i];
        int32_t sauve = 0;
        // Silent saving needs a title. An untitled document gets the question even with automatic
        // saving on, and so does every due document when that preference is off.
        if (Prefs.AutoSave && doc->titre[0]) {
            sauve = SauveDocument(doc);
        } else {
            ParamText(doc->titre[0] ? doc->titre : GetChaineApp(kChaineSansTitre), "", "", "");
            if (AlerteStandard(kAlerteRappelSauvegarde) == 1)
                sauve = SauveDocument(doc);
        }
        // A save may report success and leave the state set, so it is cleared here. This must come
        // before the stamp is rewritten, as clearing sets the stamp to 0. On a saved document the
        // new stamp does no harm: its next change writes another.
        if (sauve == 1 && doc->modifie)
            RemetDocumentNonModifie(doc);
        // The reminder comes back one interval after this offer.
        doc->tickPremierChangement = maintenant;
    }
    // The clock is read again because saving and alerts may have taken long; counting from the
    // earlier reading could make the next look due at once.
    sProchaineVerification = Ticks() + kIntervalleVerification;
}

// ---------------------------------------------------------------------------
// Life cycle

static uint16_t NumeroFenetreLibre(void)
{
    // Numbers are the characters '1' to '9', not the values 1 to 9. The lowest one no listed
    // document holds is taken, so a number freed by a closed window is used again; when all nine
    // are held the document gets none.
    for (uint16_t n = '1'; n <= '9'; n++) {
        Boolean pris = false;
        for (int16_t i = 0; i < GetNbFenetres() && !pris; i++) {
            SDoc *doc = GetFenetre(i)->document;
            pris = doc && doc->numeroFenetre == n;
        }
        if (!pris)
            return n;
    }
    return kPasDeNumeroFenetre;
}

// Frees what a failed creation made.
static SDoc *AbandonneCreation(SDoc *doc, GrafPtr ancien)
{
    // The window goes first and its pointer is cleared, so that freeing the record meets no
    // disposed dialog. The caller's port is restored last, because the disposed window's port may
    // have been the current one.
    if (doc->dialogue)
        DisposeDialog(doc->dialogue);
    doc->dialogue = nullptr;
    LibereDocumentNatif(doc);
    ResetSelectionAffichee();
    _SetPort(ancien);
    return nullptr;
}

int32_t GetGenreDocument(SDoc *doc) { return doc ? doc->genre : 0; }

// Builds the record, then its window, its score and its list entry, and answers null if one of
// these fails. The caller's port is current again on return. Showing and selecting the window is
// not done here; see NouveauDocumentDepuisModele for a full sequence.
SDoc *CreeFenetreDocument(int16_t genre)
{
    GrafPtr ancien;
    GetPort(&ancien);
    SDoc *doc = AlloueDocument();
    if (!doc)
        return nullptr;
    doc->genre = genre;
    doc->bandeauEtat = 1;
    doc->tickCreation = Ticks();
    doc->idModele = genre != 0 ? kModeleAuxiliaire : kModeleDocument;
    // Without the dialog template the document is still made, only without a window. That is why
    // the later steps test the dialog again.
    if (GetResource(TELO_FOURCC('D', 'L', 'O', 'G'), doc->idModele)) {
        // Behind the floating palettes; in front of everything when none is
        // shown (a null 'behind' would put the new window at the back).
        WindowPtr derriere = GetFenetreDerrierePalettes();
        doc->dialogue = GetNewDialog(doc->idModele, nullptr, derriere ? derriere : (WindowPtr)-1);
        if (!doc->dialogue)
            return AbandonneCreation(doc, ancien);
        SetWRefCon(GetDialogWindow(doc->dialogue), (intptr_t)doc);
        doc->portFenetre = GetDialogPort(doc->dialogue);
    }
    // Done before the score is made, so that a port is current from here on: the window's, or the
    // measuring port for a document without a window.
    SetPortDocument(doc);
    // The list entry is asked for only once the score exists. If either fails, the window and the
    // record are given up together.
    FenetreApp *f = NouvellePartition(doc) ? AjouteFenetre(kFenetreDocument, "", false) : nullptr;
    if (!f)
        return AbandonneCreation(doc, ancien);
    // From here the look-ups by window find the document, since they go through the list and not
    // through the window's reference value.
    f->document = doc;
    PartitionHdl partition = doc->partitionCourante;
    // Staff 0 with its kind's height, so that an empty score shows a staff.
    AppliqueHauteurParDefautPortee(CreePortee(partition, 0, 1, 1));
    doc->numeroFenetre = NumeroFenetreLibre();
    doc->valeursPane[0] = 3;
    doc->valeursPane[1] = -1;
    doc->baseItems = 0;
    doc->paneActive = 1;
    doc->vueCourante = -1;
    doc->rectRelatif = LongRect{0, kEchelleRectRelatif, 0, kEchelleRectRelatif};
    if (doc->dialogue) {
        InstalleItemsPane(doc);
        // Dialog items are numbered from 1, and the first kItemsParPane serve the single pane a
        // new document has. The others stay in the template, hidden. Another kind of document
        // keeps all its items shown.
        if (genre == 0)
            for (int16_t i = kItemsParPane + 1; i <= CountDITL(doc->dialogue); i++)
                HideDItem(doc->dialogue, i);
    }
    SetModeAffichage(partition, genre == 0 ? 0 : 1);
    RecalculeGeometriePortees(partition);
    MarqueMiseAJourPartition(partition, 7);
    if (doc->dialogue) {
        RestaureFenetreDocument(doc);
        // The template's place may lie under the palettes: a window that
        // nothing places afterwards (a recovered or reopened one) keeps its
        // title bar clear.
        DegageFenetreDocumentPalettes(doc);
        InstalleDropDocument(GetDialogWindow(doc->dialogue));
    }
    ConstruitTitreDocument(doc);
    ResetSelectionAffichee();
    _SetPort(ancien);
    return doc;
}

// Closes without a question; DemandeFermetureDocument is the entry that asks. Any pane of the
// document may be passed, because the work starts from the master. The record and its panes are
// gone on return, so the caller's pointer must not be used again.
void FermeFenetreDocument(SDoc *doc)
{
    if (!doc)
        return;
    SDoc *master = GetMasterPane(doc);
    // Nothing heard may go on reading the scores that go now.
    ArreteAuditionDocument(master);
    DialogPtr dialogue = master->dialogue;
    // The drop handler is tied to the window and has to go while the window still exists.
    if (dialogue)
        RetireDropDocument(GetDialogWindow(dialogue));
    FermeOffscreenCacheDocument(master);
    LibereImageFondDocument(master);
    RetireFenetreDocument(master);
    // The palettes forget the panes before they go.
    for (SDoc *p = master; p; p = p->paneSuivante) {
        FermetureDocumentPalettes(p);
        FermetureFenetreOutilLiaison(p);
    }
    // The panes go first, master last, so that no pane outlives the window
    // its items belong to.
    for (SDoc *p = master->paneSuivante; p;) {
        // The next pane is read before this one is disposed, as its link goes with it. Clearing
        // the dialog first keeps the disposal of a pane away from the window, which is still
        // needed by the others.
        SDoc *suivante = p->paneSuivante;
        p->fermeture = 1;
        p->dialogue = nullptr;
        DisposePane(p);
        p = suivante;
    }
    master->paneSuivante = nullptr;
    master->fermeture = 1;
    master->dialogue = nullptr;
    master->portFenetre = nullptr;
    DisposePane(master);
    // The window goes last, through the local copy, since the records that pointed to it are gone.
    // Its reference value is cleared first because it still holds the address of the freed master.
    if (dialogue) {
        SetWRefCon(GetDialogWindow(dialogue), 0);
        DisposeDialog(dialogue);
    }
}

// The save question: 1 go on (saved, or changes given up), 0 stop.
static int32_t PoseQuestionSauvegarde(SDoc *doc)
{
    // An unmodified, hidden or locked document passes without a question, and its changes, if it
    // has any, are not saved.
    if (!doc->modifie || !EstVisible(doc) || DocumentVerrouille(doc, 0))
        return 1;
    const int16_t reponse =
        AlerteAttentionFenetre(GetFenetreDocument(doc), doc->titre[0] ? doc->titre : GetChaineApp(kChaineSansTitre));
    // A save that fails or is cancelled counts as stop, so the document stays open with its
    // changes.
    if (reponse == 1)
        return SauveDocument(doc) == 1 ? 1 : 0;
    // Giving up the changes also clears the modified state, so a second question about the same
    // document, on closing after quitting was asked for, does not come up. Any answer besides 1
    // and 3 stops.
    if (reponse == 3) {
        RemetDocumentNonModifie(doc);
        return 1;
    }
    return 0;
}

// Sound and playback stop before the question is put, and stay stopped if the user then keeps the
// document open. The document may therefore still exist on return, and a caller that needs to know
// has to look for it.
void DemandeFermetureDocument(SDoc *doc)
{
    if (!doc)
        return;
    if (EstAuditionEnCours())
        CoupeAudition(true, 0);
    // Playback may run in any pane, so all are looked at from the master on; one stop is enough.
    for (SDoc *p = GetMasterPane(doc); p; p = p->paneSuivante)
        if (EstDocumentJoue(p)) {
            StopLecture(true, false);
            break;
        }
    if (!PoseQuestionSauvegarde(doc))
        return;
    FermeFenetreDocument(doc);
}

// Asks the same question as closing but closes nothing. A null document answers 1 and does not
// hold up quitting.
int32_t DemandeSauvegardeAvantQuitter(SDoc *doc) { return doc ? PoseQuestionSauvegarde(doc) : 1; }

void GetRectContenuFenetre(SDoc *doc, int16_t flags, LongRect *rect)
{
    if (!doc) {
        *rect = LongRect{0, 0, 0, 0};
        return;
    }
    if (FenetreEnModeDeroulant(doc)) {
        // The layout views draw on an unbounded canvas.
        *rect = LongRect{0, 32767, 0, 32767};
        return;
    }
    *rect = doc->rectContenu;
    // In page view the stored rectangle is answered whole and the flags have no effect.
    if (FenetreEnModePage(doc))
        return;
    // Each flag keeps a margin that is otherwise cut off. With a left edge of 0, a header 40 wide
    // and a ruler 20 wide, no flags give a left edge of 60, and kContenuAvecRegle alone gives 40.
    // The right and bottom edges do not move.
    if (!(flags & kContenuAvecEntete) && doc->partitionCourante)
        rect->left += (*doc->partitionCourante)->largeurEnteteGauche;
    if (!(flags & kContenuAvecRegle))
        rect->left += GetLargeurRegle();
    if (!(flags & kContenuAvecBandeaux))
        rect->top += GetHauteurBandeaux(doc);
}

// Notes are named by letter, accidental and octave (middle C is "C4"),
// rests "-"; other elements are not named.
void DecritObjetSouris(PorteeHdl portee, int32_t i, char *texte, size_t taille)
{
    static const char *const kNoms[12] = {"C", "C#", "D", "Eb", "E", "F", "F#", "G", "G#", "A", "Bb", "B"};
    if (taille == 0)
        return;
    texte[0] = 0;
    // An index outside the staff leaves the empty text set above, so the caller can show the
    // result without a check.
    if (!portee || i < 0 || i >= (*portee)->nbElements)
        return;
    // The value is copied out of the handle's block at once, so nothing points into it during the
    // formatting. Pitch 60 gives 60 % 12 = 0 and 60 / 12 - 1 = 4, hence "C4"; 70 gives index 10
    // and octave 4, hence "Bb4".
    int8_t hauteur = ((const EltPortee *)*(*portee)->elements)[i].hauteur;
    if (hauteur >= 0)
        snprintf(texte, taille, "%s%d", kNoms[hauteur % 12], hauteur / 12 - 1);
    else if (hauteur == kHauteurSilence)
        snprintf(texte, taille, "-");
}

// ---------------------------------------------------------------------------
// Status band, redraws, the Windows menu

Boolean GetBandeauEtat(SDoc *doc)
{
    if (!doc)
        return false;
    // Page view has a flag of its own, kept on the master and so common to all panes. In the other
    // views each pane answers for itself.
    if (FenetreEnModePage(doc)) {
        SDoc *master = GetMasterPane(doc);
        return (master ? master : doc)->bandeauEtatPage != 0;
    }
    return doc->bandeauEtat != 0;
}

void SetBandeauEtat(SDoc *doc, Boolean visible)
{
    if (!doc)
        return;
    if (FenetreEnModePage(doc)) {
        SDoc *master = GetMasterPane(doc);
        (master ? master : doc)->bandeauEtatPage = visible ? 1 : 0;
        MarqueModifieEtRedessine(doc);
        RedessineFenetre(doc, 15);
    } else {
        doc->bandeauEtat = visible ? 1 : 0;
        // Outside page view the band takes height from the content, so the window is laid out
        // again and not just redrawn.
        RecalculeDispositionFenetre(doc);
    }
    MarqueDocumentModifie(doc, -1);
}

Boolean GetGrosNumerosMesuresDocument(SDoc *doc) { return doc && doc->grosNumerosMesures; }

void SetGrosNumerosMesuresDocument(SDoc *doc, Boolean affiches)
{
    // Both sides are reduced to true or false first, so any non-zero value counts as shown. An
    // unchanged setting causes no redraw, and a changed one does not mark the document modified.
    if (!doc || (doc->grosNumerosMesures != 0) == (affiches != 0))
        return;
    doc->grosNumerosMesures = affiches ? 1 : 0;
    RedessineFenetre(doc, 15);
}

void RedessineVuesDocument(SDoc *doc)
{
    // Starts from the master whichever pane is passed, so every pane is redrawn; a null document
    // ends the loop at once. The display mode is applied again before the redraw, which depends on
    // it.
    for (SDoc *pane = doc ? GetMasterPane(doc) : nullptr; pane; pane = pane->paneSuivante) {
        if (pane->partitionCourante)
            ReappliqueModeAffichage(pane->partitionCourante);
        MarqueModifieEtRedessine(pane);
        RedessineFenetre(pane, 15);
    }
}

void RedessineTousDocuments(void)
{
    for (WindowPtr w = GetFrontNonPaletteWindow(); w; w = w->nextWindow) {
        SDoc *doc = GetDocumentFromWindow(w);
        if (!doc)
            continue; // the other windows refresh themselves
        MetAJourTitreDocument(doc);
        RedessineVuesDocument(doc);
    }
}

void SelectFenetreMenuFenetres(int16_t n)
{
    WindowPtr w = FenetreListeeN(n);
    if (!w)
        return;
    // A document comes forward with its palettes and another window goes under them. The Vantrel
    // navigator is left where it is.
    if (GetDocumentFromWindow(w))
        SelectFenetreEtPalettes(w);
    else if (!IsFenetreNavigateurVantrel(w))
        SelectFenetreSousPalettes(w);
}

// The path menu of the document's file, at the mouse.
void PopupCheminDocument(SDoc *doc, Point)
{
    // An untitled document has no file, hence no path to show.
    if (doc && doc->titre[0])
        PopupChemin(doc->cheminDossier, doc->titre);
}

void SuitProxyDocument(WindowPtr fenetre, Point ou)
{
    (void)fenetre;
    (void)ou;
}

// ---------------------------------------------------------------------------
// A document from a model

Boolean NouveauDocumentDepuisModele(void)
{
    char chemin[1024];
    Rect rectDialogue;
    Boolean installation = false;
    // Asked before anything is created, so a cancelled choice leaves no document to undo.
    if (!DialogueChoixModele(chemin, sizeof chemin, 1, &installation, &rectDialogue))
        return false;
    Rect ecran;
    // The new window opens on the screen where the dialog was: 64 pixels in from that screen's
    // top-left corner, 600 by 400, before the model is loaded into it.
    GetMaxDeviceBounds(&rectDialogue, &ecran);
    SDoc *doc = CreeFenetreDocument(0);
    if (!doc)
        return false;
    WindowPtr w = GetFenetreDocument(doc);
    if (w) {
        _MoveWindow(w, (int16_t)(ecran.left + 64), (int16_t)(ecran.top + 64), false);
        SizeWindow(w, 600, 400, true);
    }
    const Boolean charge = ChargeModeleDocument(doc, chemin, 1, installation);
    if (!charge) {
        DemandeFermetureDocument(doc);
        SDoc *ferme = doc;
        // Closing may have freed the record or, if the question was answered with stop, left it
        // open. The old pointer is only compared with the documents still known, not followed; doc
        // becomes null when the document is gone.
        doc = PourChaqueDocument([ferme](SDoc *d) { return d == ferme; });
    } else {
        // Loading the model is not a change by the user; clearing the state here lets an untouched
        // new document close without the save question.
        RemetDocumentNonModifie(doc);
        RecalculeDispositionFenetre(doc);
        DegageFenetreDocumentPalettes(doc);
        MontreFenetreDocument(doc, true);
        if (w)
            SelectFenetreEtPalettes(w);
        if (doc->partitionCourante && EstModePage(doc->partitionCourante))
            PositionnePageVue(doc, 0);
        // A transposition that was waiting is applied once the score is loaded and after the
        // modified state was cleared, so what it changes is not hidden by that clearing.
        if (doc->partitionCourante)
            AppliqueTranspositionEnAttente(doc->partitionCourante);
    }
    if (doc)
        MetAJourTitreDocument(doc);
    MetAJourMenus();
    RedessineToutesPalettes();
    return charge;
}

// ---------------------------------------------------------------------------
// Settings copied between documents

Boolean NomFichierTitreDocument(SDoc *doc, char *nom, size_t taille)
{
    if (!nom || taille == 0)
        return false;
    nom[0] = 0;
    if (!doc)
        return false;
    const char *bloc = doc->natif.titres[0].texte;
    const char *texte = GetTexteBrut(bloc);
    // The text must start inside the title block: the count of bytes left is computed from its
    // position there and bounds the copy, even when no final zero is found.
    if (!texte || texte < bloc || texte >= bloc + sizeof doc->natif.titres[0].texte)
        return false;
    const size_t reste = sizeof doc->natif.titres[0].texte - (size_t)(texte - bloc);
    // At most 80 bytes, and one place of the caller's buffer is kept for the final zero. Only the
    // first line of the title is used.
    const size_t limite = taille - 1 < 80 ? taille - 1 : 80;
    size_t n = 0, i = 0;
    for (; i < reste && texte[i] && texte[i] != '\r' && texte[i] != '\n' && n < limite; i++) {
        const unsigned char c = (unsigned char)texte[i];
        // A name is one name in one folder: no separators, no controls.
        nom[n++] = (char)(c < 32 || c == 127 || c == '/' || c == '\\' || c == ':' ? ' ' : c);
    }
    // A character cut in the middle of its UTF-8 bytes goes whole.
    if (i < reste && ((unsigned char)texte[i] & 0xC0) == 0x80) {
        // If the next byte of the source continues a character, the copy holds just its beginning.
        // Continuation bytes are dropped, then the lead byte: cut between C3 and A9, "é" loses its
        // C3 and leaves no broken byte.
        while (n > 0 && ((unsigned char)nom[n - 1] & 0xC0) == 0x80)
            n--;
        if (n > 0)
            n--;
    }
    nom[n] = 0;
    // Blanks and dots at the ends would make a hidden or awkward file; a
    // field code ("$T") is no title of its own.
    size_t debut = 0;
    while (nom[debut] == ' ' || nom[debut] == '.')
        debut++;
    while (n > debut && nom[n - 1] == ' ')
        n--;
    if (n <= debut || nom[debut] == '$') {
        nom[0] = 0;
        return false;
    }
    // The ranges overlap, so memmove is needed. For " .Air " the start is 2 and the end 5, and
    // three bytes move to the front before the zero is written.
    memmove(nom, nom + debut, n - debut);
    nom[n - debut] = 0;
    // The text a new score's title starts with is no title given yet.
    const char *nouveau = GetChaineApp(kStrTitreNouveau);
    if (nouveau && *nouveau && strcmp(nom, nouveau) == 0) {
        nom[0] = 0;
        return false;
    }
    return true;
}

void CopieReglagesDocument(SDoc *source, SDoc *cible, int32_t masque)
{
    // Copying a document onto itself would first release the very parts to be copied, so it is
    // refused.
    if (!source || !cible || source == cible)
        return;
    PartitionHdl de = source->partitionCourante, vers = cible->partitionCourante;
    // Playback of the target score is held while its parts are released and replaced, and taken up
    // again at the end. No return may be put between the two, or playback would stay suspended.
    if (vers)
        SuspendLecture(vers);
    if (de && vers) {
        // The mask governs the score parts alone, and the same mask must serve release and copy.
        // The titles, page settings and display flags below are copied whatever it says, even if
        // one document has no score.
        LiberePartiesPartition(vers, masque);
        CopiePartiesPartition(de, vers, masque);
    }
    DonneesDocumentNatif &a = cible->natif;
    const DonneesDocumentNatif &b = source->natif;
    memcpy(a.titres, b.titres, sizeof a.titres);
    memcpy(a.chaine1, b.chaine1, sizeof a.chaine1);
    memcpy(a.chaine2, b.chaine2, sizeof a.chaine2);
    memcpy(a.chaine3, b.chaine3, sizeof a.chaine3);
    // The page settings: format blocks, paper, layout switches.
    a.afficheType4 = b.afficheType4;
    memcpy(a.reglagesDocument, b.reglagesDocument, sizeof a.reglagesDocument);
    for (int i = 0; i < kNbReglagesPage; i++)
        RemplaceReglagesPartition(&a.reglages[i], &b.reglages[i]);
    memcpy(a.choixMiseEnPage, b.choixMiseEnPage, sizeof a.choixMiseEnPage);
    a.papierPerso = b.papierPerso;
    a.rectPapier = b.rectPapier;
    a.rectPage = b.rectPage;
    memcpy(a.optionsFenetre, b.optionsFenetre, sizeof a.optionsFenetre);
    a.sortie = b.sortie;
    // Display flags and scale.
    cible->bandeauEtat = source->bandeauEtat;
    cible->bandeauEtatPage = source->bandeauEtatPage;
    cible->zoomFenetre = source->zoomFenetre;
    if (vers) {
        // The change is ended after the document's settings are in place and before playback
        // resumes, so neither works on a half-copied target.
        FinChangementPartition(vers, 1);
        ReprendLecture(vers);
    }
}

// ---------------------------------------------------------------------------
// Off-screen documents

enum { kLargeurDocumentInvisible = 800, kHauteurDocumentInvisible = 600 };

// Gives a document a hidden window whose port serves for layout and drawing. No entry is added to
// the window list here, so such a document is not found through it. The caller ends its life with
// DisposeDocumentInvisible.
SDoc *CreeDocumentInvisible(void)
{
    SDoc *doc = AlloueDocument();
    if (!doc)
        return nullptr;
    // An item list with no items: its count less one is -1.
    Handle items = NewHandleMemClear(2, TELO_FOURCC('D', 'I', 'T', 'L'));
    if (items)
        **(int16_t **)items = -1;
    const Rect bornes = {0, 0, kHauteurDocumentInvisible, kLargeurDocumentInvisible};
    doc->dialogue = items ? NewDialog(nullptr, &bornes, "", false, 0, (WindowPtr)-1, false, 0, items) : nullptr;
    if (!doc->dialogue) {
        LibereDocumentNatif(doc);
        return nullptr;
    }
    doc->portFenetre = GetDialogPort(doc->dialogue);
    doc->vueCourante = -1;
    return doc;
}

int16_t PrepareDocumentInvisible(SDoc *doc, Rect *page, int16_t *nbPages)
{
    // The outputs are cleared first, so a document without a score answers an empty page and a
    // count of 0. Either pointer may be null.
    if (page)
        *page = Rect{0, 0, 0, 0};
    if (nbPages)
        *nbPages = 0;
    PartitionHdl partition = doc ? doc->partitionCourante : nullptr;
    if (!partition)
        return 0;
    SetPrintRecordScreenResolution();
    if (page) {
        // The page is computed at 72 dots per inch, the same resolution the layout is given below,
        // so the rectangle and the drawn pages agree in scale.
        PageSetup setup;
        memset(&setup, 0, sizeof setup);
        setup.resolutionH = setup.resolutionV = 72;
        GetRectPageDocument(doc, &setup.page);
        GetRectPageEchelle(GetReglagesPartitionDocument(doc, kReglagesPrincipal), &setup, page);
    }
    // The layout view's scale is taken from its resolution: set first.
    (*partition)->resolutionMiseEnPage = 72;
    SetZoomPartition(partition, 72);
    SetModeAffichage(partition, kVueMiseEnPage);
    CalculeMiseEnPageDocument(doc);
    // The layout run made a new page bar table; the view's table, which
    // gives the systems their widths, is made again from it as the page
    // view does before it places its pages.
    MarqueMiseAJourPartition(partition, kMajTablesVues);
    ExecuteMiseAJourPartition(partition, kMajTablesVues);
    // Placing the pages comes after both tables are made, and DessinePageDocumentInvisible reads
    // the resulting places. PrepareDocumentInvisible must therefore run before a page is drawn,
    // and again after a change of layout.
    PlacePagesCanevas(doc);
    PlacePagesFenetre(doc, false);
    const int16_t n = GetNbPages(partition);
    if (nbPages)
        *nbPages = n;
    return n;
}

Handle DessinePageDocumentInvisible(SDoc *doc, int16_t n, int16_t drapeau, const Rect *rect)
{
    (void)drapeau;
    PartitionHdl partition = doc ? doc->partitionCourante : nullptr;
    // Pages are counted from 1 here and from 0 in the layout table, hence n - 1 below.
    if (!partition || !rect || n < 1 || n > GetNbPages(partition))
        return nullptr;
    // The page draws where the layout view placed it: the picture's frame
    // is the rectangle taken from the page's top-left corner.
    const Rect &papier = GetPageMiseEnPage(partition, (int16_t)(n - 1))->papierEcran;
    // For a page placed at left 20, top 10, a rectangle from (0, 0) to (612, 792) becomes one from
    // (20, 10) to (632, 802). The caller thus gives coordinates relative to the page.
    Rect cadre = *rect;
    _OffsetRect(&cadre, papier.left, papier.top);
    GrafPtr ancien;
    GetPort(&ancien);
    SetPortDocument(doc);
    // The clip belongs to the port, so it is saved after the document's port is made current and
    // restored before the caller's port comes back.
    RgnHandle clip = NewRgn();
    if (clip)
        GetClip(clip);
    // Clipped to the frame before recording starts, so that drawing of neighbouring pages on the
    // same canvas stays out of the picture.
    ClipRect(&cadre);
    Handle image = OpenPicture(&cadre);
    if (image) {
        // Colours and the erased background are set after OpenPicture so that they are recorded:
        // the picture then plays back the same whatever colours the receiving port has.
        ForeColor(33);
        BackColor(30);
        EraseRect(&cadre);
        MiseEnPagePage(doc, n, n, n);
        ClosePicture();
    }
    if (clip) {
        SetClip(clip);
        DisposeRgn(clip);
    }
    _SetPort(ancien);
    // The picture belongs to the caller. It is null when recording could not be opened, and the
    // clip and port are put back in that case too.
    return image;
}

void DisposeDocumentInvisible(SDoc *doc)
{
    if (!doc)
        return;
    GrafPtr ancien;
    GetPort(&ancien);
    DialogPtr dialogue = doc->dialogue;
    // Noted before the disposal: if the current port is the document's own, restoring it at the
    // end would make a freed port current.
    const Boolean portDuDocument = dialogue && ancien == GetDialogPort(dialogue);
    // What was built on the document, page view state, background image and layout, is released
    // while the record is still whole. The window pointers are then cleared before the record
    // goes, and the dialog is disposed last.
    OublieEtatVuePage(doc);
    LibereImageFondDocument(doc);
    LibereMiseEnPage(doc->partitionCourante);
    doc->dialogue = nullptr;
    doc->portFenetre = nullptr;
    LibereDocumentNatif(doc);
    if (dialogue)
        DisposeDialog(dialogue);
    if (!portDuDocument)
        _SetPort(ancien);
}
