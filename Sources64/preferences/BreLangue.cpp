// The language kit; see the header. For each language n, the application's
// 'STR#' n names its kit: entry 1 the string file, 3 the main file, 5 the
// effects editor's file, 6 the text of the missing-file alert, 8 a third
// file.
#include "BreLangue.h"

#include "BaseSon.h"
#include "BreAlertes.h"
#include "BreUserPanes.h"
#include "BreDialogue.h"
#include "BreDocument.h"
#include "BreDossiers.h"
#include "BreFenetre.h"
#include "BreFiles.h"
#include "BreItems.h"
#include "CantolinRessources.h"
#include "BrePreferences.h"
#include "BreMenus.h"
#include "BreNomsNotes.h"
#include "BrePalettes.h"
#include "BreRessources.h"
#include "DialogPlacement.h"
#include "ExtendedTE.h"
#include "ExtendedTEDraw.h"
#include "Dialogs.h"
#include "Paths.h"
#include "Portees.h"
#include "QuickDraw.h"
#include "Resources.h"
#include "StringResources.h"
#include "ThemeState.h"
#include "TimeManager.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <initializer_list>

// Chooses, opens and swaps the resource files of the interface language. At start the language
// comes from the settings file or from the chooser, then the main, third and string files are
// opened and the versions of the main and string files are checked against the application's. A
// switch closes the open files, opens the new ones and goes back to the previous language if that
// fails, before it refreshes what depends on the language. The file references are shared by these
// steps: above 0 means open, 0 closed.
enum { kEntreeChaines = 1, kEntreePrincipal = 3, kEntreeMessageErreur = 6, kEntreeTiers = 8 };
// The last item that ends the chooser; it belongs to no language, so ChoisitLangue returns -1 for
// it.
static const int16_t kItemAnnuleChoix = 10;
static const char kNomLangueCfg[] = "Langue.cfg";

static int16_t sFichierPrincipal, sFichierTiers;
// One verdict per language: 0 not tested yet, 1 present, 255 missing. It is kept until the program
// ends.
static uint8_t sDisponibles[kNbLanguesKit];
// Means something only once sAlerteMontree is set.
static uint32_t sProchaineAlerte;
static Boolean sAlerteMontree;

Boolean EstLangueDroiteAGauche(int16_t langue) { return langue == kLangueEcritureDroiteAGauche; }

static void NomFichierKit(int16_t langue, int16_t entree, char *nom)
{
    // The language number is itself the number of the string list. A failed read leaves an empty
    // name, which the callers treat as a missing file.
    if (!GetIndString(nom, langue, entree))
        nom[0] = 0;
}

// ---------------------------------------------------------------------------
// Langue.cfg

int32_t LitLangueCfg(void)
{
    FILE *f = OuvreFichierPrefs(kNomLangueCfg, "rb");
    if (!f)
        return 0;
    uint8_t o[4];
    const bool lu = fread(o, 1, 4, f) == 4;
    fclose(f);
    // Two numbers of two bytes, high byte first: the mark, then the language, so 0 and 3 at the
    // end give language 3.
    if (!lu || ((o[0] << 8) | o[1]) != kMarqueLangueCfg)
        return 0;
    const int16_t langue = (int16_t)((o[2] << 8) | o[3]);
    // A refused file leaves the current language alone, and OuvreKitLangue turns to the chooser.
    if (langue < 0 || langue >= kNbLanguesKit)
        return 0;
    SetLangueInterface(langue);
    TeloChangeRightToLeft(EstLangueDroiteAGauche(langue), ReplaceElementsDroiteAGauche);
    return 1;
}

void EcritLangueCfg(void)
{
    const uint16_t langue = (uint16_t)GetLangueInterface();
    // Written byte by byte in the order LitLangueCfg reads, whatever the processor's byte order.
    const uint8_t o[4] = {(uint8_t)(kMarqueLangueCfg >> 8), (uint8_t)kMarqueLangueCfg, (uint8_t)(langue >> 8),
                          (uint8_t)langue};
    const char *dossier = GetDossierReglages();
    char chemin[kTeloMaxFolderPath + 32];
    if (!dossier || (size_t)snprintf(chemin, sizeof chemin, "%s%s", dossier, kNomLangueCfg) >= sizeof chemin)
        return;
    EcritureSure ecriture;
    if (FILE *f = OuvreEcritureSure(&ecriture, chemin))
        TermineEcritureSure(&ecriture, fwrite(o, 1, 4, f) == 4);
}

// ---------------------------------------------------------------------------
// Availability

Boolean KitLangueDisponible(int16_t langue)
{
    if (langue < 0 || langue >= kNbLanguesKit)
        return false;
    // The kit in use has its main file open, so it needs no test.
    if (langue == GetLangueInterface() && sFichierPrincipal > 0)
        return true;
    if (sDisponibles[langue] == 0) {
        // Opening a file makes it current: the caller's file is current
        // again afterwards, whatever the chain held above it.
        const int16_t courant = CurResFile();
        Boolean ok = true;
        // The third file is not tested, because OuvreKitLangue carries on without it.
        for (int16_t entree : {kEntreePrincipal, kEntreeChaines}) {
            char nom[kTeloIndStringBytes];
            NomFichierKit(langue, entree, nom);
            // A file already open is only noted: closing it here would take it from whoever opened
            // it.
            const int16_t deja = nom[0] ? TeloFindOpenResFile(nom) : -1;
            const int16_t ref = deja > 0 ? deja : nom[0] ? OuvreFichierRessourceApp(nom) : -1;
            if (ref <= 0)
                ok = false;
            else if (deja <= 0)
                CloseResFile(ref);
        }
        UseResFile(courant);
        sDisponibles[langue] = ok ? 1 : 255;
    }
    return sDisponibles[langue] == 1;
}

// ---------------------------------------------------------------------------
// The chooser

// The item of each language in dialog 3002; items 6 to 9 are hidden when
// their kit is missing, the others disabled.
static const int16_t kLangueItem[kNbLanguesKit] = {1, 0, 2, 3, 4, 5, 6, 7, 8};

static void DessineItemJaponais(DialogPtr dialogue, int16_t item)
{
    Rect r;
    TeloGetDialogItemRect(dialogue, item, &r);
    Rect bouton;
    bouton.bottom = (int16_t)(r.bottom - 4);
    bouton.top = (int16_t)(bouton.bottom - 20);
    // Centres a button 90 wide: in an item from 0 to 200 it runs from 55 to 145.
    bouton.left = (int16_t)((r.left + r.right - 90) / 2);
    bouton.right = (int16_t)(bouton.left + 90);
    DessineBoutonTexte(dialogue, &bouton, "日本語", false, false, 0);
    static const char kInvite[] = "お使いになる言語を選んで下さい。";
    Rect invite = r;
    invite.bottom = (int16_t)(bouton.top - 2);
    TextBoxUTF(kInvite, (int32_t)strlen(kInvite), &invite, teJustCenter);
}

int16_t ChoisitLangue(void)
{
    int16_t nb = 0, derniere = -1;
    for (int16_t langue = 0; langue < kNbLanguesKit; langue++)
        if (KitLangueDisponible(langue)) {
            nb++;
            derniere = langue;
        }
    // With a single kit there is nothing to ask; with none the result is -1.
    if (nb < 2)
        return derniere;
    ContexteDialogue contexte;
    memset(&contexte, 0, sizeof contexte);
    DialogPtr dialogue = OuvreDialogue(kDialogueChoixLangue, 0, false, false, true, &contexte);
    if (!dialogue)
        return derniere;
    for (int16_t langue = 0; langue < kNbLanguesKit; langue++) {
        // Dialog items count from 1, hence the added 1: language 0 is item 2 and language 1 is
        // item 1.
        const int16_t item = (int16_t)(kLangueItem[langue] + 1);
        if (KitLangueDisponible(langue))
            continue;
        if (item >= 6)
            MontreItem(dialogue, item, 0);
        else
            ActiveItem(dialogue, item, 0);
    }
    // Item 6 is that of language 5, whose entry in kLangueItem is 5.
    DefAfficheItem(dialogue, 6, (ControlUserItemProcPtr)DessineItemJaponais);
    int16_t item = 0;
    // Items outside 1 to 10 do not end the dialog.
    do {
        Point souris = {0, 0};
        EventRecord evenement;
        BoucleDialogueModale(&contexte, &item, &souris, &evenement);
    } while (item < 1 || item > kItemAnnuleChoix);
    FermeDialogue(&contexte);
    for (int16_t langue = 0; langue < kNbLanguesKit; langue++)
        if (kLangueItem[langue] + 1 == item)
            return langue;
    return -1;
}

// ---------------------------------------------------------------------------
// Opening

void FermeKitLangue(void)
{
    // Closed in the reverse of the order OuvreKitLangue opens them. The zeroes let it be called
    // again with nothing open.
    for (int16_t *f : {&gFichierChainesLangue, &sFichierTiers, &sFichierPrincipal}) {
        if (*f > 0)
            CloseResFile(*f);
        *f = 0;
    }
}

static void FermeFichier(int16_t *f)
{
    if (*f > 0)
        CloseResFile(*f);
    *f = 0;
}

void SignaleErreurVersionKit(void)
{
    // The signed difference still compares correctly when the tick counter wraps past its largest
    // value.
    if (sAlerteMontree && (int32_t)(TickCount() - sProchaineAlerte) < 0)
        return;
    char message[kTeloIndStringBytes];
    NomFichierKit(GetLangueInterface(), kEntreeMessageErreur, message);
    sAlerteMontree = true;
    // Set before the alert is shown, so a call made while it is up is already held back.
    sProchaineAlerte = TickCount() + kDelaiAlerteKit;
    ErreurGrave(nullptr, false, message);
}

static Boolean OuvreFichierKit(int16_t entree, int16_t *ref)
{
    char nom[kTeloIndStringBytes];
    NomFichierKit(GetLangueInterface(), entree, nom);
    *ref = nom[0] ? OuvreFichierRessourceApp(nom) : -1;
    // A failure is stored as 0, so the reference reads as closed everywhere else.
    if (*ref > 0)
        return true;
    *ref = 0;
    return false;
}

static void SignaleAbsent(int16_t entree)
{
    char nom[kTeloIndStringBytes];
    NomFichierKit(GetLangueInterface(), entree, nom);
    PushPath("BreLangue");
    FixeDossierRsrc();
    SignaleFichierRessourceAbsent(nom);
    PopPath("BreLangue");
}

Boolean OuvreKitLangue(void)
{
    // The settings file and the chooser are consulted only while no language is set; ChangeLangue
    // sets one first.
    if (!LangueInterfaceFixee() || GetLangueInterface() < 0) {
        if (!LitLangueCfg()) {
            // No kit at all is the start-up's to report; only a chooser
            // left with Quit ends the program at once.
            Boolean aucun = true;
            for (int16_t n = 0; n < kNbLanguesKit && aucun; n++)
                aucun = !KitLangueDisponible(n);
            if (aucun)
                return false;
            const int16_t choisie = ChoisitLangue();
            if (choisie < 0)
                exit(0);
            SetLangueInterface(choisie);
            EcritLangueCfg();
        }
    }
    if (GetLangueInterface() < 0 || GetLangueInterface() >= kNbLanguesKit)
        return false;
    // Each reference is closed before it is filled again, so a repeated call does not lose track
    // of an open file.
    FermeFichier(&sFichierPrincipal);
    if (!OuvreFichierKit(kEntreePrincipal, &sFichierPrincipal)) {
        SignaleAbsent(kEntreePrincipal);
        return false;
    }
    const int16_t version = GetVersionRessourcesApp();
    // A main file of another version is refused without an alert here; the caller learns it from
    // the result.
    if (GetVersionFichierRessource(sFichierPrincipal) != version) {
        FermeFichier(&sFichierPrincipal);
        return false;
    }
    FermeFichier(&sFichierTiers);
    // Its absence is reported, but the kit still opens.
    if (!OuvreFichierKit(kEntreeTiers, &sFichierTiers)) {
        SignaleAbsent(kEntreeTiers);
        SignaleErreurVersionKit();
    }
    FermeFichier(&gFichierChainesLangue);
    // The kit is refused only if the string file opens with a wrong version; one that cannot be
    // opened is accepted, and its reference stays 0.
    if (OuvreFichierKit(kEntreeChaines, &gFichierChainesLangue) &&
        GetVersionFichierRessource(gFichierChainesLangue) != version) {
        FermeFichier(&sFichierPrincipal);
        FermeFichier(&gFichierChainesLangue);
        return false;
    }
    TeloFixeLangue(GetLangueInterface());
    return true;
}

// ---------------------------------------------------------------------------
// Switching

void ChangeLangue(int16_t langue)
{
    // Read before the change, since both are needed to put the former state back.
    const int16_t precedente = GetLangueInterface();
    const Boolean fixee = LangueInterfaceFixee();
    SetLangueInterface(langue);
    FermeKitLangue();
    if (!OuvreKitLangue()) {
        RetablitLangueInterface(precedente, fixee);
        // By now the former kit is closed too, so if it cannot be opened again no language is left
        // to run with.
        if (!OuvreKitLangue()) {
            Collapse("Language resource error !");
            exit(1);
        }
    }
    // What follows is rebuilt from the language that did open, so it must come after the attempts
    // above.
    UtiliseFichierLangue();
    // The note names are the new kit's.
    InitNomsNotes();
    InstalleBarreMenus();
    AdaptePreferencesJaponais(precedente);
    FermeBaseSon();
    TeloChangeRightToLeft(EstLangueDroiteAGauche(GetLangueInterface()), ReplaceElementsDroiteAGauche);
    RedessineTousDocuments();
    RedessinePalette(kPaletteJoue);
    // Written last among the language steps, so a language whose kit failed to open is not stored:
    // after a fallback the file holds the previous one.
    EcritLangueCfg();
    RouvreRessourcesCantolin();
}

// ---------------------------------------------------------------------------
// Direction change

// Each item set again at its own place while mirroring is forced on: the
// toolbox mirrors the stored rectangle, which turns the layout of either
// direction into the other.
static void RetourneItems(DialogPtr dialogue)
{
    // The former setting is kept and put back at the end, because forcing it on serves only the
    // SetDItem calls below.
    const uint8_t avant = TeloSetRightToLeft(1);
    const int16_t nb = CountDITL(dialogue);
    for (int16_t i = 1; i <= nb; i++) {
        int16_t type;
        Handle h;
        Rect r;
        GetDItem(dialogue, i, &type, &h, &r);
        // A user item without a drawing procedure answers its own control,
        // which must not come back as the procedure.
        ControlHandle c = nullptr;
        // The top bit of an item's type only marks it as disabled, so it is masked before the
        // comparison.
        if ((type & 0x7F) == userItem && GetDialogItemAsControl(dialogue, i, &c) == noErr && h == (Handle)c)
            h = nullptr;
        SetDItem(dialogue, i, type, h, &r);
    }
    TeloSetRightToLeft(avant);
}

Boolean ReplaceElementsDroiteAGauche(WindowRecord *fenetre)
{
    if (!fenetre)
        return true;
    if (EstFenetrePalette(fenetre)) {
        // A palette lays itself out again when its size changes, which the
        // toolbox does for the windows this callback leaves to it.
        return false;
    }
    // Windows of other kinds have no items to turn and are reported as handled.
    if (fenetre->windowKind == kDialogWindowKind) {
        RetourneItems(fenetre);
        SDoc *doc = GetDocumentFromWindow(fenetre);
        // A plain dialog has no document and needs nothing more; a document's window must also
        // have its staves and layout computed for the turned items.
        if (doc) {
            if (doc->partitionCourante)
                RecalculeGeometriePortees(doc->partitionCourante);
            RecalculeDispositionFenetre(doc);
        }
    }
    return true;
}
