// The main event loop and the dispatch of every event outside modal
// dialogs. The loop owns the foreground flag (written only by the
// suspend/resume handlers) and the choice of how long WaitNextEvent may
// sleep; everything else belongs to the modules it hands events to. Main
// thread only; playback reaches the loop through TacheLectureIdle.
#include "BreNavigateurVantrel.h"
#include "BreChantLecture.h"
#include "CantolinRendu.h"
#include "BreEvenements.h"
#include "EntreePasAPas.h"
#include "BreFenetreRechercheAide.h"
#include "BreReglagesProcess.h"
#include "BreAide.h"
#include "BreFenetreVideo.h"
#include "BrePrintRecord.h"
#include "BreDockDisposition.h"
#include "BreDockSaisie.h"
#include "BreClavierVirtuel.h"
#include "BreEnregistrementMidi.h"
#include "BreItems.h"
#include "Annulation.h"
#include "BreAlbum.h"
#include "BreAlertes.h"
#include "BreAudition.h"
#include "BreAutoload.h"
#include "AlsaEntreePCM.h"
#include "BreClavierEtat.h"
#include "ConfigAvanceeMidi.h"
#include "ConfigMateriel.h"
#include "ConfigNumerique.h"
#include "BreDialogue.h"
#include "BreDialoguesFichiers.h"
#include "BreCurseurs.h"
#include "BreDocument.h"
#include "BreDossiers.h"
#include "BreMain.h"
#include "BreAccordsGuitare.h"
#include "BreEnTete.h"
#include "CompatAccessors.h"
#include "BreEvenementsHautNiveau.h"
#include "BreTouches.h"
#include "SVUEPAGESuivi.h"
#include "BreMenus.h"
#include "BrePanes.h"
#include "SIMAGES.h"
#include "BreClavierMap.h"
#include "SDESSIN.h"
#include "BreManches.h"
#include "BreModeles.h"
#include "BreFenetre.h"
#include "BreFiles.h"
#include "BreHorloge.h"
#include "BreOuvreSauve.h"
#include "BreMixageComplet.h"
#include "BrePalettes.h"
#include "BrePlayKit.h"
#include "BaseSon.h"
#include "BreSecours.h"
#include "Controls.h"
#include "CursorMouse.h"
#include "Dialogs.h"
#include "EventWait.h"
#include "HighLevelEvents.h"
#include "MenuSelect.h"
#include "BREPOBJ.h"
#include "Preferences.h"
#include "ReglagesGraphiques.h"
#include "QuickDraw.h"
#include "SVUEPAGE.h"
#include "TimeManager.h"
#include "WindowProc.h"
#include "WindowTracking.h"
#include "BreMailAssistance.h"
#include "BreMisesAJour.h"
#include "BreJukeboxLecture.h"
#include "BreJukeboxFenetre.h"
#include "BreJukeboxCommandes.h"
#include "BreLienUlda.h"
#include "BreModeVantrel.h"

#include <cstdio>
#include <cstring>
#include <ctime>
#include <sys/stat.h>

namespace {

// While a modal dialog runs, playback keeps going through its idle task.
void TacheLectureDialogue(ContexteDialogue *, int16_t *, Point *, EventRecord *)
{
    TacheFondJukebox();
    TacheNavigateurVantrel();
    TacheModeVantrel();
    TacheLectureIdle();
}

enum {
    kSommeilRepos = 5,         // ticks when nothing needs the loop sooner
    kSommeilAffichage = 1,     // a play position, the mixer meter or the jukebox redraws
    kSommeilAttenteOS = 5,     // AttendSuspendResume in the background
    kMasqueEvenementsOS = 0x8000,
    kChaineQuestionCrash = 699,
    kChaineQuestionRestaure = 637,
    kCurseurQuestion = 21,
    kCurseurFleche = 40,
    kTailleChemin = 1024
};

enum { kGenreScore = 0, kGenreEditeur1 = 1, kGenreEditeur2 = 2 };

// Items 4 and 5 of a pane, counted from its first item, are its scroll bars.
enum { kItemAscenseurH = 4, kItemAscenseurV = 5 };

uint8_t sApplicationDevant = 1;

const char kNomModelePiano[] = "Piano.zel";

Boolean EstEvenementSuspendResume(const EventRecord *event)
{
    const uint64_t message = event->message;
    return event->what == osEvt && ((message >> 24) & 0xFF) == 1;
}

// The title-bar widgets (proxy icon, collapse box) are offered only to the
// windows that have them.
Boolean WidgetsTitreActifs(WindowPtr w)
{
    return EstFenetreDocumentScore(w) || IsFenetreJukebox(w) || IsFenetreRechercheAide(w) ||
           IsFenetreNavigateurVantrel(w) || EstFenetreDock(w);
}

// Brings a window forward under the palettes when it is not already the
// front non-palette window.
void AmeneDevant(WindowPtr w, WindowPtr devant)
{
    if (w != devant)
        SelectFenetreEtPalettes(w);
}

void DragDansEcrans(WindowPtr w, Point ou)
{
    Rect limite = *TeloGetScreensBound();
    AjusteRectZoneEcran(&limite);
    DragWindow(w, ou, &limite);
}

void GlisseTitre(WindowPtr w, SDoc *doc, WindowPtr devant, const EventRecord *event)
{
    const uint16_t mod = event->modifiers;
    const Point ou = event->where;
    if (doc && EstDocumentEditeur(doc)) {
        // An editor that is not in front stays where it is.
        if (w == devant)
            DragDansEcrans(w, ou);
    } else if (EstFenetrePalette(w)) {
        SelectWindow(w);
        if ((mod & cmdKey) && (mod & shiftKey))
            ZoomParDefautPalette(w);
        else if (mod & (cmdKey | optionKey))
            BasculeSensPalette(w);
        else if (mod & shiftKey)
            ZoomPaletteSouris(w);
        else
            DeplacePalette(GetPaletteDeDialogue(GetDialogFromWindow(w)));
    } else if (IsFenetreJukebox(w)) {
        AmeneDevant(w, devant);
        if (mod & (cmdKey | optionKey))
            PopupCheminJukebox();
        else
            DragDansEcrans(w, ou);
    } else if (IsFenetreVideo(w) || IsFenetreRechercheAide(w) || IsFenetreNavigateurVantrel(w)) {
        AmeneDevant(w, devant);
        DeplaceFenetre(w, ou);
    } else if (doc && EstFenetreScore(doc)) {
        AmeneDevant(w, devant);
        if (mod & (cmdKey | optionKey))
            PopupCheminDocument(doc, ou);
        else
            DeplaceFenetre(w, ou);
    }
}

void FermeParCase(WindowPtr w, SDoc *doc)
{
    if (doc && EstFenetreScore(doc)) {
        DemandeFermetureDocument(doc);
        WindowPtr suivante = GetFrontNonPaletteWindow();
        if (EstFenetreDocumentScore(suivante)) {
            SelectFenetreSousPalettes(suivante);
            RedessineToutesPalettes();
        }
        MetAJourMenus();
    } else if (IsFenetreJukebox(w)) {
        FermeJukebox();
    } else if (IsFenetreVideo(w)) {
        FermeFenetreVideo();
    } else if (IsFenetreRechercheAide(w)) {
        FermeFenetreRechercheAide();
    } else if (IsFenetreNavigateurVantrel(w)) {
        FermeNavigateurVantrel();
    } else if (EstFenetrePalette(w)) {
        FermePaletteEtSauve(w, 0);
    }
}

void AgranditParCase(WindowPtr w, SDoc *doc)
{
    if (doc && EstFenetreScore(doc))
        AgranditFenetreDocument(GetDialogFromWindow(w));
    else if (IsFenetreJukebox(w))
        RetailleFenetreJukebox();
    else if (IsFenetreRechercheAide(w))
        AgranditFenetreRechercheAide();
    else if (IsFenetreNavigateurVantrel(w))
        AgranditNavigateurVantrel(w);
    else if (EstFenetrePalette(w))
        ClicTaillePalette(w);
}

void TraiteClic(EventRecord *event, int16_t *item, Boolean *fin)
{
    WindowPtr devant = GetFrontNonPaletteWindow();
    CompteTempsUtilisation(nullptr);
    CacheBulleAide();

    WindowPtr w = nullptr;
    int16_t partie = _FindWindow(event->where, &w);
    if (w)
        partie = TeloProcessSpecialWidgets(event->where, w, partie, WidgetsTitreActifs(w));
    SDoc *doc = w ? GetDocumentFromWindow(w) : nullptr;

    switch (partie) {
    case inMenuBar: {
        MetAJourMenus();
        const int32_t choix = MenuSelect(event->where);
        if (ProcGestionnaireMenu gestionnaire = GetGestionnaireMenu())
            gestionnaire(choix);
        break;
    }
    case inContent:
        if (w)
            ClicDansDocument(w, event, item, fin);
        break;
    case inDrag:
        if (w)
            GlisseTitre(w, doc, devant, event);
        break;
    case inGrow:
        if (w)
            AgranditParCase(w, doc);
        break;
    case inGoAway:
        if (w && TrackGoAway(w, event->where))
            FermeParCase(w, doc);
        break;
    case inZoomIn:
    case inZoomOut:
        if (w && TrackBox(w, event->where, partie)) {
            if (doc && EstFenetreScore(doc))
                ZoomFenetreDocument(doc, partie);
            else if (EstFenetrePalette(w)) {
                if (event->modifiers & shiftKey)
                    ZoomParDefautPalette(w);
                else
                    BasculeSensPalette(w);
            }
        }
        break;
    case inProxyIcon:
        if (w)
            SuitProxyDocument(w, event->where);
        break;
    default:
        // The desk, the collapse box and codes a widget invented are not ours.
        break;
    }
}

void PoseQuestionsCrash(void)
{
    CacheBulleAide();
    SetCurseur(kCurseurQuestion);
    // The report is for crashes: after an end that was asked for (a signal)
    // or forced (the display lost) only the documents are offered.
    if (EmergencyApresPlantage() && AlerteQuestionStr(kChaineQuestionCrash)) {
        char dossier[kTailleChemin];
        if (GetCheminSecours(dossier, sizeof dossier)) {
            char nom[32] = "", version[256] = "";
            GetNomLogiciel(nom);
            GetChaineRessourceApp(version, 0);
            const time_t t = time(nullptr);
            struct tm m;
            localtime_r(&t, &m);
            char date[32];
            snprintf(date, sizeof date, "%d%02d%02d-%02d%02d%02d", m.tm_year + 1900, m.tm_mon + 1, m.tm_mday,
                     m.tm_hour, m.tm_min, m.tm_sec);
            char sujet[512];
            const char *installation = GetIdentifiantInstallation();
            snprintf(sujet, sizeof sujet, "Crash %s %s %s (%s-%s)", nom, version, "Linux",
                     installation ? installation : "", date);
            // The crash files join the report to the service's own
            // recipient, with the user's level of support.
            ComposeMailAssistance(false, false, nullptr, sujet, nullptr, nullptr, nullptr, dossier, true, false, true,
                                  true, false, nullptr, true, "");
        }
    }
    CacheBulleAide();
    SetCurseur(kCurseurQuestion);
    if (AlerteQuestionStr(kChaineQuestionRestaure))
        EmergencyRestore();
    else
        OuvreDocumentDemarrage();
}

void DemarreApplication(uint64_t debut)
{
    DebugLog("Starting");
    FermeBaseSon();
    ChargeCurseurs();
    InitPreferencesParDefaut();
    // The staves keep their bars while strict bar editing is on.
    SuitModeGardeMesures(&Prefs.EditeMesureStrict);
    LitConfigurationMaterielle(1);
    LitFichierReglagesGraphiques();
    LitPreferences();
    // Files a previous run could not delete while it used them.
    DetruitFichiersEnAttente();
    // Saves a killed run left unfinished beside its documents.
    NettoieTemporairesDocumentsRecents();
    if (Prefs.CheckUpdate2)
        VerifieMiseAJour(1);
    InitHistoriqueUndo();
    CarboniseSetFontAntialias(1);
    ChargeImagesInterface();
    InstalleBarreMenus();
    LitConfigurationDigit();
    LitConfigurationInputDigit();
    // Notes enter from the configured input from now until the end.
    ReprendEntreePasAPas();
    LitReglagesProcess(1);
    LitConfigurationDuzorIvad();
    ChargeManches();
    ChargeDictionnaireAccords();
    ChargeClavierOrdinateur();
    ProcIdleDialogue = TacheLectureDialogue;
    InitPalettes();
    FixeDossierApplication();
    ActiveFichierScanUlda(1);
    FixeFichierReglagesSelecteur();
    MetAJourMenus();
    SetCurseur(kCurseurFleche);

    // The emergency copies go only once the user has reopened or declined
    // them.
    if (EmergencyExiste())
        PoseQuestionsCrash();
    else
        OuvreDocumentDemarrage();
    EmergencyClear();
    TraiteAppleEventsEnAttente();
    VerifieFichierScanUlda();
    SetEventMask(everyEvent);
    SupprimeMarqueurDemarrage();
    printf("*** Brevano Init time : %f secs\n", (double)(TeloGetTickCountMs() - debut) * 0.001);
    fflush(stdout);
}

// A turn that brought no event, with the pointer where it was and the same
// window in front, finds under the pointer what the last turn found: the
// score is not searched again, but at least once a second, so that what
// changes without an event (a playback that ends) still shows.
const uint32_t kSuiviReposTicks = 60;

Boolean SourisAuRepos(const EventRecord &event)
{
    static Point sPoint = {-32768, -32768};
    static WindowPtr sDevant = nullptr;
    static uint32_t sSuivi = 0;
    Point souris;
    TeloGetMouseGlobal(&souris);
    WindowPtr devant = FrontWindow();
    const uint32_t maintenant = (uint32_t)TickCount();
    if (event.what == nullEvent && souris.h == sPoint.h && souris.v == sPoint.v && devant == sDevant &&
        maintenant - sSuivi < kSuiviReposTicks)
        return 1;
    sPoint = souris;
    sDevant = devant;
    sSuivi = maintenant;
    return 0;
}

Boolean TourBoucle(int16_t *item, Boolean *fin)
{
    EventRecord event;
    WaitNextEvent(everyEvent, &event, GetSommeilBoucle(), nullptr);
    TraiteEvenement(&event, item, fin);
    // The jukebox sees the end of its document before the player ends it.
    TacheFondJukebox();
    TacheNavigateurVantrel();
    TacheModeVantrel();
    TacheLectureIdle();
    IdleFenetreVideo();
    IdleRechercheAide();
    ServiceEntreeMidiRepos();
    if (sApplicationDevant) {
        TacheSauvegardeAuto();
        // The tip under a resting pointer still comes after its wait.
        if (SourisAuRepos(event))
            GereBulleAide();
        else
            SuitSourisDocuments(1);
    }
    return !*fin;
}

Boolean FichierExiste(const char *chemin)
{
    struct stat s;
    return stat(chemin, &s) == 0 && S_ISREG(s.st_mode);
}

// The last defined model, else the piano model, into a new document; the
// document is closed again when neither loads. The user's models folder
// holds the last defined model and the user's own models; a fresh one has
// the installation's folders without their files, so the piano model is
// also looked for where it is installed.
void CreeDocumentVideDemarrage(void)
{
    SDoc *doc = CreeFenetreDocument(0);
    if (!doc)
        return;
    Boolean charge = 0;
    char dossier[kTailleChemin], nom[64], chemin[kTailleChemin + 64];
    if (GetCheminDossier(kDosModelesUtilisateur, dossier, sizeof dossier)) {
        GetNomDernierModele(nom, sizeof nom);
        snprintf(chemin, sizeof chemin, "%s%s", dossier, nom);
        if (FichierExiste(chemin))
            charge = ChargeModeleDocument(doc, chemin, 1, 1);
        snprintf(chemin, sizeof chemin, "%s%s", dossier, kNomModelePiano);
        if (!charge && FichierExiste(chemin))
            charge = ChargeModeleDocument(doc, chemin, 1, 1);
    }
    if (!charge && GetCheminDossier(kDosModelesInstall, dossier, sizeof dossier)) {
        snprintf(chemin, sizeof chemin, "%s%s", dossier, kNomModelePiano);
        charge = ChargeModeleDocument(doc, chemin, 1, 1);
    }
    if (!charge) {
        DemandeFermetureDocument(doc);
        return;
    }
    RecalculeDispositionFenetre(doc);
    WindowPtr w = GetDialogueDocument(doc);
    if (w) {
        SelectFenetreSousPalettes(w);
        RedessineToutesPalettes();
        // Shown as every document window is, so that the window list knows
        // it (an emergency save keeps only the shown ones).
        MontreFenetreDocument(doc, true);
    }
    if (doc->partitionCourante && EstModePage(doc->partitionCourante))
        PositionnePageVue(doc, 0);
    MetAJourMenus();
    MetAJourTitreDocument(doc);
}

} // namespace

void BoucleEvenements(void)
{
    const uint64_t debut = TeloGetTickCountMs();
    DemarreApplication(debut);
    for (;;) {
        Boolean fin = 0;
        TourBoucle(nullptr, &fin);
    }
}

Boolean PasBoucleEvenements(int16_t *item)
{
    Boolean fin = 0;
    return TourBoucle(item, &fin);
}

int32_t GetSommeilBoucle(void)
{
    int32_t sommeil = kSommeilRepos;
    SDoc *joue = DocumentPane(GetDocumentJoue());
    // The singer synthesises on each turn while some of its voice is still
    // to come; once rendered, the sung staff only streams, at the screen's
    // pace like any played track.
    if (joue && IsPartitionChantEnCours(joue->partitionCourante))
        sommeil = EstChantARendre() ? 0 : kSommeilAffichage;
    // A view following the music moves every tick: one tick's sleep keeps it
    // at the screen's pace without keeping a processor busy the whole score long.
    else if (joue && Prefs.CentrePosMusique != 0 && GetSuiviLecture(joue) &&
             !(joue->partitionCourante && EstModePage(joue->partitionCourante)))
        sommeil = kSommeilAffichage;
    else if (joue && Prefs.MontrePosMusique)
        sommeil = kSommeilAffichage;
    else if (EstMixageCompletAnime() && sApplicationDevant)
        sommeil = kSommeilAffichage;
    else if (EstJukeboxEnLecture())
        sommeil = kSommeilAffichage;
    else if (EstTutorielVideoEnLecture())
        sommeil = kSommeilAffichage;
    // A held button, a sliding dock and an audition's notes wait on the
    // pointer's motion, the screen or the tick clock: a tick's sleep follows
    // them (an X event wakes the wait at once) without spinning a processor.
    else if (TeloGetMouseButtons())
        sommeil = kSommeilAffichage;
    else if (DockEnMouvement())
        sommeil = kSommeilAffichage;
    if (EstAuditionEnCours() && sommeil > kSommeilAffichage)
        sommeil = kSommeilAffichage;
    // Each turn reads one buffer of the microphone (about 46 ms of sound).
    if (EcouteMicrophonePasAPas() && sommeil > kSommeilAffichage)
        sommeil = kSommeilAffichage;
    return sommeil;
}

int16_t TraiteEvenement(EventRecord *event, int16_t *item, Boolean *fin)
{
    switch (event->what) {
    case kHighLevelEvent:
        TraiteEvenementHautNiveau(event);
        break;
    case keyDown:
        ToucheEnfoncee(event, 0);
        break;
    case autoKey:
        ToucheEnfoncee(event, 1);
        break;
    case keyUp:
        ToucheRelachee(event);
        break;
    case mouseUp:
        break;
    case osEvt:
        if (EstEvenementSuspendResume(event))
            TraiteSuspendResume(event);
        break;
    case mouseDown:
        TraiteClic(event, item, fin);
        break;
    default: {
        // Null, update and activate events, and anything else a dialog owns.
        if (!IsDialogEvent(event))
            break;
        WindowPtr w = (WindowPtr)(uintptr_t)event->message;
        if (event->what == activateEvt && EstFenetreDocument(w))
            TraiteActivation(event);
        if (event->what == updateEvt) {
            BeginUpdate(w);
            MiseAJourFenetre(w);
            EndUpdate(w);
        } else {
            DialogPtr dialogue = nullptr;
            int16_t touche = 0;
            DialogSelect(event, &dialogue, &touche);
        }
        break;
    }
    }
    return 1;
}

void TraiteSuspendResume(const EventRecord *event)
{
    CacheBulleAide();
    const uint64_t message = event->message;
    sApplicationDevant = (uint8_t)(message & 1);
    MontrePalettesFlottantes(sApplicationDevant);
    WindowPtr devant = GetFrontNonPaletteWindow();
    if (sApplicationDevant) {
        if (devant) {
            HiliteWindow(devant, 0);
            HiliteFenetresNonPalette(devant);
        }
        OublieCurseur();
        VerifiePrintRecordApresReprise();
        VerifieFichierScanUlda();
        AnnuleNoteClavierEnAttente();
        if (GetModeDock())
            RedessineIconesDock();
    } else {
        if (EstFenetreDocument(devant))
            RefreshInfoSouris(GetDocumentFromWindow(devant));
        if (devant) {
            HiliteWindow(devant, 1);
            DesactiveFenetre(devant);
        }
    }
}

void TraiteSuspendResumeDialogue(const EventRecord *event)
{
    if (EstEvenementSuspendResume(event))
        TraiteSuspendResume(event);
}

void AttendSuspendResume(void)
{
    EventRecord event;
    if (WaitNextEvent(kMasqueEvenementsOS, &event, sApplicationDevant ? 0 : kSommeilAttenteOS, nullptr))
        TraiteSuspendResumeDialogue(&event);
}

Boolean EstApplicationDevant(void) { return sApplicationDevant; }

void MiseAJourFenetre(WindowPtr fenetre)
{
    if (!fenetre)
        return;
    RgnHandle visible = NewRgn();
    if (!visible)
        return;
    _CopyRgn(fenetre->port.visRgn, visible);
    if (EstFenetreDocument(fenetre)) {
        GrafPtr sauve = nullptr;
        GetPort(&sauve);
        // The score reaches the screen from the document's offscreen; only
        // the controls need drawing here.
        SetPortDocument(GetMasterPane(GetDocumentFromWindow(fenetre)));
        UpdtControl(fenetre, visible);
        DisposeRgn(visible);
        _SetPort(sauve);
        return;
    }
    UpdtDialog(fenetre, visible);
    DisposeRgn(visible);
    if (EstFenetrePalette(fenetre))
        RedessinePaletteMiseAJour(fenetre);
    else if (ContexteDialogue *contexte = GetContexteDialogue(fenetre))
        DessineBoutonAideDialogue(contexte);
}

void TraiteActivation(const EventRecord *event)
{
    WindowPtr w = (WindowPtr)(uintptr_t)event->message;
    SDoc *doc = GetDocumentFromWindow(w);
    if (!doc)
        return;
    const int16_t etat = (event->modifiers & activeFlag) ? 0 : 255;
    for (SDoc *pane = GetMasterPane(doc); pane; pane = GetNextPane(pane)) {
        ControlHandle h = nullptr, v = nullptr;
        GetAscenseursPane(pane, &h, &v);
        if (h)
            HiliteControl(h, etat);
        if (v)
            HiliteControl(v, etat);
        const int16_t premier = (int16_t)pane->baseItems;
        InvalideItem(GetDialogFromWindow(w), (int16_t)(premier + kItemAscenseurH));
        InvalideItem(GetDialogFromWindow(w), (int16_t)(premier + kItemAscenseurV));
    }
}

int16_t TraiteActivationDialogue(const EventRecord *event)
{
    if (EstFenetreDocument((WindowPtr)(uintptr_t)event->message))
        TraiteActivation(event);
    return 1;
}

void DeplaceFenetre(WindowPtr fenetre, Point ou)
{
    if (!fenetre)
        return;
    GrafPtr sauve = nullptr;
    GetPort(&sauve);
    DragDansEcrans(fenetre, ou);
    _SetPort(sauve);
}

int16_t SelectFenetreEtPalettes(WindowPtr fenetre)
{
    SelectFenetreSousPalettes(fenetre);
    RedessineToutesPalettes();
    return 1;
}

// Documents named on the command line wait in the event queue until the
// start-up's end, as an open-documents event.
static Boolean DocumentsEnAttente(void)
{
    EventRecord e;
    if (!EventAvail(highLevelEventMask, &e) || e.what != kHighLevelEvent || !e.message)
        return 0;
    Handle donnees = (Handle)(uintptr_t)e.message;
    return *donnees && ((TeloAEEventData *)*donnees)->kind == kTeloAEOpenDocuments;
}

// A start with documents to open makes no new score beside them.
void OuvreDocumentDemarrage(void)
{
    Button();
    if (!GetFrontNonPaletteWindow() && !IsShiftKeyDown()) {
        ActiveDocumentsRecents(0);
        ChargeAutoload();
        ActiveDocumentsRecents(1);
        const Boolean ouvert = GetFrontNonPaletteWindow() != nullptr || DocumentsEnAttente() ||
                               (Prefs.CreeDocumentDepuisModele && NouveauDocumentDepuisModele());
        if (!ouvert && Prefs.CreeDocumentVide)
            CreeDocumentVideDemarrage();
    }
    RedessineToutesPalettes();
    FixeDossierApplication();
}

Boolean EstFenetreDocument(WindowPtr fenetre) { return fenetre && GetDocumentFromWindow(fenetre) != nullptr; }

Boolean EstFenetreScore(SDoc *doc) { return doc && GetGenreDocument(doc) == kGenreScore; }

Boolean EstDocumentEditeur1(SDoc *doc) { return doc && GetGenreDocument(doc) == kGenreEditeur1; }

Boolean EstDocumentEditeur2(SDoc *doc) { return doc && GetGenreDocument(doc) == kGenreEditeur2; }

Boolean EstDocumentEditeur(SDoc *doc) { return EstDocumentEditeur1(doc) || EstDocumentEditeur2(doc); }

static SDoc *DocumentDe(WindowPtr fenetre) { return fenetre ? GetDocumentFromWindow(fenetre) : nullptr; }

Boolean EstFenetreDocumentScore(WindowPtr fenetre) { return EstFenetreScore(DocumentDe(fenetre)); }

Boolean EstFenetreEditeur1(WindowPtr fenetre) { return EstDocumentEditeur1(DocumentDe(fenetre)); }

Boolean EstFenetreEditeur2(WindowPtr fenetre) { return EstDocumentEditeur2(DocumentDe(fenetre)); }

Boolean EstFenetreEditeur(WindowPtr fenetre) { return EstDocumentEditeur(DocumentDe(fenetre)); }
