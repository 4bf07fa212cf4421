// Menu command dispatch. Each command works on D, the active pane of the
// front document, and on S, D's current score; the operations themselves
// live in their modules, and only adding staves, the key and time signature
// command, zooming, the window list and the recent documents are done here.
// DerniereCommande is the only state: undo, redo, repeat and the undo
// history never replace it, so Repeat after an undo repeats the command
// before the undo. Main thread only.
#include "BreNavigateurVantrel.h"
#include "BreFenetreRechercheAide.h"
#include "SSELINST.h"
#include "BrePaletteCantolin.h"
#include "BreReglagesProcess.h"
#include "BreDialogueMetronome.h"
#include "BreAide.h"
#include "BreFenetreVideo.h"
#include "AccordsPortee.h"
#include "BreAffichagePisteNumerique.h"
#include "PisteNumerique.h"
#include "BreTraitementsPiste.h"
#include "BreConstructionAccords.h"
#include "BreProtection.h"
#include "BreProtectionDialogue.h"
#include "BreAffichageExportAudio.h"
#include "BreExportPiste.h"
#include "BrePisteRendu.h"
#include "Flux.h"
#include "BreDialoguePreferences.h"
#include "BreDialogueReglagesGraphiques.h"
#include "BreDockDisposition.h"
#include "BreChantLecture.h"
#include "BrePalettesUser.h"
#include "BreChoixPorteesMenu.h"
#include "ReglagesPartitionDialogue.h"
#include "BreModelesPortees.h"
#include "BreDialogueLois.h"
#include "BreDialogueCle.h"
#include "BreObjetsAttaches.h"
#include "BreLignesTexte.h"
#include "BreLiaisonCoule.h"
#include "BreLiaison.h"
#include "BreDialogueRenvois.h"
#include "MesuresPortee.h"
#include "BreEnTete.h"
#include "BreImpression.h"
#include "BrePaletteEdite.h"
#include "BreMixage.h"
#include "ConfigNumerique.h"
#include "ConfigMateriel.h"
#include "SASSINST.h"
#include "DialoguesSorties.h"
#include "SDESPAGE.h"
#include "SMISEPAG.h"
#include "ImportInstruments.h"
#include "InstrumentsPortees.h"
#include "InfosDocument.h"
#include "Light.h"
#include "LignesTexte.h"
#include "AlsaEntreePCM.h"
#include "BreDupliquePortee.h"
#include "BreSeparePortee.h"
#include "BreAligne.h"
#include "BreCommandes.h"
#include "BaseSon.h"
#include "BaseSonMenu.h"
#include "BreEvenements.h"
#include "BreClavierMap.h"
#include "BreMenus.h"
#include "BreSwing.h"
#include "CompatAccessors.h"
#include "BreDivers.h"
#include "BreAutresFormats.h"
#include "BreFusionMesures.h"
#include "BreJeuPortees.h"

#include "Annulation.h"
#include "MenuHistoriqueAnnulation.h"
#include "BreAPropos.h"
#include "BreInfos.h"
#include "BreClavierEtat.h"
#include "ArithmetiqueMesures.h"
#include "BreMarques.h"
#include "BreNomsPortees.h"
#include "BreSaisiePas.h"
#include "PremiereMesurePage.h"
#include "SRESOLUT.h"
#include "BREPOBJ.h"
#include "BreAccesPortee.h"
#include "DialogueNumerosMesures.h"
#include "BreAlbum.h"
#include "BreAlertes.h"
#include "BreAudition.h"
#include "BreChoixPortees.h"
#include "BreAccordsGuitare.h"
#include "BreLangue.h"
#include "BrePalettes.h"
#include "BrePanes.h"
#include "CantolinDialogueVoix.h"
#include "BreEditeurDoigtes.h"
#include "BreImpressionAccords.h"
#include "DialogueProprietesPortee.h"
#include "BreDossiers.h"
#include "BreDemandes.h"
#include "BreRaccourcis.h"
#include "BreRenduAudio.h"
#include "AlsaSeqMidi.h"
#include "DecalageHauteurs.h"
#include "Durees.h"
#include "DialogueDurees.h"
#include "ModesPane.h"
#include "PlacementPortee.h"
#include "BreEvenementsTries.h"
#include "BreReglagesQuantification.h"
#include "BreRythmes.h"
#include "BreExportGraphique.h"
#include "BreExportRuban.h"
#include "BreDialogueTempo.h"
#include "BreOptionsPartition.h"
#include "BreTransposition.h"
#include "DialogueTransposition.h"
#include "BreModeCopier.h"
#include "BreCouleurs.h"
#include "BreLegato.h"
#include "BreDragElements.h"
#include "BreEditSelection.h"
#include "BreScrap.h"
#include "BreCurseurs.h"
#include "BreDocument.h"
#include "BreNumerosMesures.h"
#include "BreSelection.h"
#include "BreFenetre.h"
#include "BreGroupesLies.h"
#include "BreOrdreJeu.h"
#include "BreOuvreSauve.h"
#include "BrePlayKit.h"
#include "BreLectureDocument.h"
#include "BreJukeboxCommandes.h"
#include "BreLienUlda.h"
#include "BreVantrelMotif.h"
#include "BreCommandesSupprimeMesures.h"
#include "BreSupprMesures.h"
#include "BreTouches.h"
#include "CourbesParam.h"
#include "DialogueAffichagePortee.h"
#include "DialogueMesuresPortee.h"
#include "EncodedStrings.h"
#include "InsertionMesures.h"
#include "InsertionMesuresFenetre.h"
#include "DialogueInsereMesures.h"
#include "BreFenetreKaraoke.h"
#include "BrePaletteJoue.h"
#include "BrePaletteEnregistre.h"
#include "MenuItems.h"
#include "MenuSelect.h"
#include "Menus.h"
#include "MiseAJourPartition.h"
#include "BreFiles.h"
#include "BreSupprimeFichier.h"
#include "GroupesLiesCommandes.h"
#include "Portees.h"
#include "SVUEPAGESuivi.h"
#include "Preferences.h"
#include "BrePagesWeb.h"
#include "QuickDraw.h"
#include "RaccourcitMesures.h"
#include "SCONTENU.h"
#include "SDESSIN.h"
#include "ExtendedTE.h"
#include "WindowProc.h"
#include "Dialogs.h"
#include "SINSTRUM.h"
#include "Neumes.h"
#include "BreParolesTexte.h"
#include "BreSelectionElements.h"
#include "SSELECT.h"
#include "SVUEPAGE.h"
#include "ServicesLecture.h"
#include "BreTablature.h"
#include "DialogueTablaturePortee.h"
#include "TablesMesures.h"
#include "TonalitesCles.h"
#include "VuesDocument.h"
#include "Accessors.h"
#include "Folders.h"
#include "Paths.h"
#include "Scrap.h"
#include "BreMailAssistance.h"
#include "BreMisesAJour.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

DerniereCommandeMenu DerniereCommande;

const float FacteursZoom[kNbFacteursZoom] = {8.0f, 5.0f, 3.0f, 2.0f, 1.5f, 1.15f, 1.0f, 0.88f, 0.65f, 0.5f, 0.33f, 0.2f};

// Save in another format: the document types of items 1 to 11. The menu
// resource names each item after the kind of file its type writes.
constexpr int16_t kTypesExport[11] = {2, 3, 22, 4, 5, 6, 7, 8, 9, 10, 31};

int16_t TypeSauveAutreFormat(int16_t item) { return item >= 1 && item <= 11 ? kTypesExport[item - 1] : -1; }

namespace {

// Undo units of a menu command snapshot every part of the score: the
// commands below may touch any of them.
constexpr int32_t kMasqueUndoCommande = -1;

// Application strings and questions of the commands.
enum {
    kStrSupprimerDocument = 10,
    kStrInstrumentsSupprimes = 228,
    kQuestionRechargerInstruments = 256,
    kStrDossierRecentIntrouvable = 280,
    kStrAllerMesure = 312,
    kStrTitreArmatureMesure = 390,
    kQuestionOrdreJeuTropLong = 478,
    kStrDocumentNecessaire = 573,
    kQuestionOrdreJeuInvalide = 656
};

// A play order longer than this is refused by the export formats.
constexpr int16_t kMaxOrdreJeuExport = 9000;

// Document kinds of the editors (the score document is 0).
constexpr int16_t kGenreEditeurMin = 1, kGenreEditeurMax = 2;

// First item of the window list in menu 1006, with and without the dock.
constexpr int16_t kPremiereFenetreDock = 18, kPremiereFenetreSansDock = 44;

// Item of menu 1006 that shows or hides palette 6016 in both modes.
constexpr int16_t kPaletteParties = 6016;

// Undo actions named by the commands.
enum {
    kUndoCouper = 4, kUndoColler = 5, kUndoEffacer = 6,
    kUndoDemiTonHaut = 7, kUndoDemiTonBas = 8, kUndoOctaveHaut = 10, kUndoOctaveBas = 11,
    kUndoLier = 17, kUndoArmature = 21, kUndoLigature = 26, kUndoNouvellesPortees = 32,
    kUndoSupprimePorteesVides = 33, kUndoAssignation = 34, kUndoCollerDans = 35,
    kUndoNiveau = 36, kUndoInstrumentsInutilises = 42, kUndoQuantifier = 61,
    kUndoTemplates = 69, kUndoInstrumentsStandard = 112, kUndoLieNeumes = 115, kUndoDelieNeumes = 116,
    kUndoSilences = 138, kUndoNiveau2 = 141, kUndoDecaleHauteurs = 142, kUndoCourbes = 163,
    kUndoDegreHaut = 165, kUndoDegreBas = 166, kUndoOption1 = 193, kUndoOption2 = 195,
    kUndoLiaisons = 229, kUndoOrnements = 230
};

// Refresh flags of MetAJourFenetreDocument.
constexpr int16_t kRafraichitContenu = 1, kRafraichitTout = 15;

PartitionHdl PartitionDe(SDoc *doc) { return doc ? doc->partitionCourante : nullptr; }

void Undo(SDoc *doc, int16_t action) { PrepareUndo(doc, kMasqueUndoCommande, action); }

void Modifie(SDoc *doc) { MarqueDocumentModifie(doc, 0); }

Boolean EstEditeur(SDoc *doc)
{
    int32_t genre = doc ? GetGenreDocument(doc) : 0;
    return genre >= kGenreEditeurMin && genre <= kGenreEditeurMax;
}

// Runs a staff command on the staff the chooser returns; nothing when the
// user chose none.
PorteeHdl ChoisitPortee(SDoc *doc, int16_t filtre, int16_t mode = 0)
{
    return DialogueChoixPorteesMenu(doc, filtre, mode);
}

void Aide(WindowPtr f, int16_t item)
{
    if (item == 2) {
        OuvreIndexAide();
    } else if (item == 3) {
        WindowPtr recherche = GetDialogueRechercheAide();
        if (!recherche)
            OuvreFenetreRechercheAide(f);
        else if (recherche == f)
            FermeFenetreRechercheAide();
        else
            SelectFenetreEtPalettes(recherche);
    }
}

void Ouvrir(void)
{
    SDoc *doc = CreeFenetreDocument(0);
    if (!doc) {
        Collapse("Impossible de creer un nouveau document");
        return;
    }
    if (OuvreDocumentEtAffiche(doc, nullptr) == 0)
        DemandeFermetureDocument(doc);
    else
        EffaceDocumentModifie(doc);
}

void Fermer(WindowPtr f, SDoc *d)
{
    if (f && IsFenetreJukebox(f))
        FermeJukebox();
    else if (f && IsFenetreVideo(f))
        FermeFenetreVideo();
    else if (f && IsFenetreRechercheAide(f))
        FermeFenetreRechercheAide();
    else if (f && IsFenetreNavigateurVantrel(f))
        FermeNavigateurVantrel();
    else if (d)
        DemandeFermetureDocument(GetMasterPane(d));
}

void Sauver(WindowPtr f, SDoc *d, Boolean sauveSous)
{
    if (f && IsFenetreJukebox(f)) {
        EnregistreListeJukebox(GetDialogueJukebox(), sauveSous);
        return;
    }
    if (!d)
        return;
    if (SauveDocumentParType(d, sauveSous, 1, 1, 0, 1, 1, 1, nullptr, 1) != 0) {
        EffaceDocumentModifie(d);
        if (WindowPtr fenetre = GetFenetreDocument(GetMasterPane(d)))
            CarboniseSetWindowProxyAlias(fenetre, nullptr);
    }
}

// File > Score Settings… and Score > Score Layout…: the dialog edits the
// document's main page-format block, the one the page view lays the score
// out with.
void ReglagesPartitionDocument(SDoc *d)
{
    if (d && GetReglagesPartitionDocument(d, kReglagesPrincipal)) {
        DialogueReglagesPartition(d, GetReglagesPartitionDocument(d, kReglagesPrincipal), 0, 1);
        MarqueModifieEtRedessine(d);
    }
}

void MenuFichier(WindowPtr f, SDoc *d, int16_t item)
{
    switch (item) {
    case 1: NouveauDocumentDepuisModele(); break;
    case 2: Ouvrir(); break;
    case 4: Fermer(f, d); break;
    case 6: Sauver(f, d, 0); break;
    case 7: Sauver(f, d, 1); break;
    case 8: SupprimeFichierDialogue(); break;
    case 14:
        LanceUlda();
        MetAJourMenus();
        break;
    case 16:
        if (d && DialogueProtectionDocument(d))
            Modifie(d);
        break;
    case 17:
        // With Shift held: the report on the document's contents.
        if (d && IsShiftKeyDown())
            RapportDocument(d, -1);
        else if (d && DialogueInformationsDocument(d, true)) {
            MarqueModifieEtRedessine(d);
            Modifie(d);
        }
        break;
    case 20: DoPageSetup(); break;
    case 21: ReglagesPartitionDocument(d); break;
    case 24:
        if (DemandeQuitter() == 1)
            exit(0);
        break;
    default: break;
    }
}

// The range spans fewer than 3 ticks: the clear command then deletes the
// element before the insertion point instead of an empty range.
constexpr int32_t kPlageMinimaleEffacer = 3;

void MenuEdition(SDoc *d, int16_t item)
{
    PartitionHdl s = PartitionDe(d);
    if (item == kItemRepeter) {
        // The last command never names the repeat itself, so this cannot loop.
        if (DerniereCommande.menu != 0 && EstCommandeMemorisable(DerniereCommande.menu, DerniereCommande.item))
            DoMenuCommand(DerniereCommande.menu, DerniereCommande.item);
        return;
    }
    if (!d || !s)
        return;
    GrafPtr sauve = nullptr;
    GetPort(&sauve);
    SetPortDocument(d);
    switch (item) {
    case kItemAnnuler:
        if (GetDerniereUnit(d))
            AnnuleDerniereAction(d);
        break;
    case kItemRefaire: RefaitDerniereAction(d); break;
    case 5: SelectionneTout(s); break;
    case 6: DialogueOptionsPartition(d); break;
    case 11:
        ZeroScrap();
        Undo(d, kUndoCouper);
        SuspendLecture(s);
        CoupeSelection(s);
        ReprendLecture(s);
        MetAJourAscenseursPanes(s);
        Modifie(d);
        break;
    case 12: CopieSelection(s); break;
    case 13: {
        Undo(d, kUndoColler);
        int16_t premiere = -1, derniere = -2;
        int32_t debut = -1, fin = -1;
        if ((*s)->selectionAlternee)
            GetBornesSelection(s, &premiere, &derniere, &debut, &fin);
        if (premiere >= 0 && debut >= 0) {
            // Selected elements are replaced: the clear takes them, and the
            // copy goes in from the first of them.
            EffaceSelectionEtAligne(s, 1);
            ColleSurElementsSelection(s, premiere, debut);
        } else {
            // Flags left without marks: the time selection takes the paste.
            if ((*s)->selectionAlternee)
                EffaceMarquesTemporaires(s);
            if (!IsShiftKeyDown() && EstPointInsertion(d))
                RedessineSelection(d, 0);
            AjusteDebutSelection(s);
            EffaceSelectionEtAligne(s, 1);
            ColleSelection(s, 1);
        }
        MetAJourAscenseursPanes(s);
        MarqueModifieEtRedessine(d);
        Modifie(d);
        break;
    }
    case 14:
        Undo(d, kUndoCollerDans);
        SuspendLecture(s);
        AjusteDebutSelection(s);
        ColleDansSelection(s);
        ReprendLecture(s);
        MetAJourFenetreDocument(d, kRafraichitContenu);
        MetAJourAscenseursPanes(s);
        MarqueModifieEtRedessine(d);
        Modifie(d);
        break;
    case kItemEffacer: {
        Undo(d, kUndoEffacer);
        AjusteDebutSelection(s);
        const LongRect &sel = (*s)->selection;
        if ((*s)->modePlage && !EstSelectionPositionAudio(s) && sel.right - sel.left < kPlageMinimaleEffacer)
            SupprimePrecedent(s);
        else
            EffaceSelectionEtAligne(s, 0);
        (*s)->selection.right = (*s)->selection.left + 1;
        MetAJourAscenseursPanes(s);
        MarqueModifieEtRedessine(d);
        Modifie(d);
        break;
    }
    default: break;
    }
    if (sauve)
        _SetPort(sauve);
}

// The staff-name display flag of a pane, toggled by menu 1003 item 30.
void BasculeNomsPortees(SDoc *d)
{
    SetAffichageNomsPortees(d, !GetAffichageNomsPortees(d));
    RecalculeAffichageDocument(d);
}

void ParolesPortee(SDoc *d)
{
    PartitionHdl s = PartitionDe(d);
    PorteeHdl portee = nullptr;
    CompteDiagrammesAffiches(s, &portee);
    if (!portee) {
        portee = ChoisitPorteeParRole(s, nullptr, kLigneParoles, nullptr, false);
        if (portee)
            MiseAJourParolesPortee(portee, 1);
    }
    if (!portee)
        return;
    if (EditeParolesPortee(portee, kLigneParoles, -1)) {
        ActualiseTexteLigne(portee, 1);
        MarqueModifieEtRedessine(d);
        Modifie(d);
    }
}

void MenuPortees(SDoc *d, int16_t item)
{
    PartitionHdl s = PartitionDe(d);
    PorteeHdl p = nullptr;
    switch (item) {
    case 1: NouvellesPortees(d); break;
    case 2:
        if ((p = ChoisitPortee(d, kPorteesToutes)))
            DialogueModeles(d, p);
        break;
    case 4:
        if ((p = ChoisitPortee(d, kPorteesNomNotation)) && AppliqueReglagesPortee(d, p))
            ReorganiseMiseEnPage(d, 1, 0);
        break;
    case 5:
        if ((p = ChoisitPortee(d, kPorteesToutes)))
            DialogueParametresPortee(d, p, 1);
        break;
    case 6:
        if ((p = ChoisitPortee(d, kPorteesSansMesuresOuVide)) && DialogueAffichagePortee(p)) {
            for (int16_t i = 0; i < (*s)->nbPortees; i++) {
                PorteeHdl autre = (*s)->portees[i];
                if (autre && autre != p && EstPorteeSelectionnee(autre))
                    CopieAffichagePortee(p, autre);
            }
            MetAJourFenetreDocument(d, kRafraichitContenu);
            Modifie(d);
        }
        break;
    case 7: ParolesPortee(d); break;
    case 8: DialogueObjetsAttaches(d); break;
    case 10:
        if ((p = ChoisitPortee(d, kPorteesChantees)))
            OuvreReglagesVoix(d, p);
        break;
    case 11:
        if ((p = ChoisitPortee(d, kPorteesNotes)) && DialogueChoixInstrument(d, p, 1, 1, nullptr))
            Modifie(d);
        break;
    case 12:
        if ((p = ChoisitPortee(d, kPorteesSansMesuresOuVide)) && DialogueTablaturePortee(d, p)) {
            Modifie(d);
            MetAJourFenetreDocument(d, kRafraichitContenu);
        }
        break;
    case 13:
        if ((p = ChoisitPortee(d, kPorteesSansMesures)) && RemplacePorteesDepuisModele(d, p))
            MetAJourFenetreDocument(d, kRafraichitTout);
        break;
    case 15:
        if ((p = ChoisitPortee(d, kPorteesSansMesures)))
            DialogueLois(d, p);
        break;
    case 16:
        if ((p = ChoisitPortee(d, kPorteesInterpretation))) {
            Undo(d, kUndoInstrumentsStandard);
            CreeInstrumentsStandard(s, p, false);
            MarqueModifieEtRedessine(d);
        }
        break;
    case 18:
        if (ImportePorteesDocument(d)) {
            MarqueModifieEtRedessine(d);
            RecalculeAffichageDocument(d);
            RecalculeAscenseursDocument(d);
            Modifie(d);
        }
        break;
    case 19:
        if ((p = ChoisitPortee(d, kPorteesToutes)))
            DupliquePorteeGroupe(d, p, 1, 1, 140);
        break;
    case 20:
        Undo(d, kUndoSupprimePorteesVides);
        SupprimePorteesVides(s, 0, 1);
        MarqueModifieEtRedessine(d);
        Modifie(d);
        break;
    case 22:
        if ((p = ChoisitPortee(d, kPorteesNotes, 1)))
            EffaceSensHampesPartition(d);
        break;
    case 23:
        if ((p = ChoisitPortee(d, kPorteesSansMesures)))
            DupliquePorteeSimple(d, p);
        break;
    case 24:
        if ((p = ChoisitPortee(d, kPorteesSansMesures)))
            SensHampesParHauteurDialogue(d, p);
        break;
    case 26:
        if ((p = ChoisitPortee(d, kPorteesSansMesures)))
            SeparePorteeHauteur(d, p);
        break;
    case 27:
        if ((p = ChoisitPortee(d, kPorteesSansMesures)))
            CommandeSeparePortee(d, p);
        break;
    case 28:
        if ((p = ChoisitPortee(d, kPorteesSansMesures, 1)))
            FusionneSilencesDocument(d);
        break;
    case 29:
        if ((p = ChoisitPortee(d, kPorteesCourbes))) {
            Undo(d, kUndoCourbes);
            SupprimeCourbesPortees(d);
            Modifie(d);
            MetAJourFenetreDocument(d, kRafraichitContenu);
        }
        break;
    case 30: BasculeNomsPortees(d); break;
    case 32:
        // The track's recording, from its first sample to its last.
        if ((p = ChoisitPortee(d, kPorteesPistesAudio)))
            ExportePisteAudio((*p)->fluxPiste, 0, 0, (int32_t)GetTailleFlux((*p)->fluxPiste));
        break;
    case 33:
        if ((p = ChoisitPortee(d, kPorteesNotes)) && ConvertitPorteeEnPisteAudio(p)) {
            MarqueModifieEtRedessine(d);
            RecalculeAffichageDocument(d);
            Modifie(d);
        }
        break;
    case 31:
        if ((p = ChoisitPortee(d, kPorteesNotes)) && DialogueTranspositionPortee(d, p))
            MetAJourFenetreDocument(d, kRafraichitContenu);
        break;
    default: break;
    }
}

Boolean Joue(void) { return GetEtatTransport() == 1; }

void MenuDocument(SDoc *d, int16_t item)
{
    PartitionHdl s = PartitionDe(d);
    switch (item) {
    case 1: CommandeReglagesGraphiques(d); break;
    case 2: DialogueArmatureMesure(3, d, 1, 1); break;
    case 3: ReglagesPartitionDocument(d); break;
    case 4:
        if (DialogueTempo(s)) {
            RafraichitPiste(d);
            Modifie(d);
        }
        break;
    case 6: DialogueRenvois(d, 0); break;
    case 7: DoExportGraphique(d, DessinePageImpressionVue, GetReglagesPage, nullptr); break;
    case 8: DialogueReglagesProcess(d); break;
    case 9: DialogueMetronome(d); break;
    case 15: CommandeRythmes(d); break;
    case 11:
        if (!Joue())
            LanceLectureDocument(d, 0, 0, 1, Prefs.nbMesuresMetronome, Prefs.CouleurNoteJouee);
        else
            DialogueJeuPortees();
        break;
    case 12:
        if (!Joue())
            LanceLectureDocument(d, 0, 1, 0, Prefs.nbMesuresMetronome, Prefs.CouleurNoteJouee);
        else
            InverseSuiviLecture();
        break;
    case 13:
        if (!Joue()) {
            // With the record palette's MIDI option armed, Play captures.
            if (LanceLectureCaptureArmee(d))
                break;
            if (!LanceLectureDocument(d, Prefs.AutoKaraoke, Prefs.DefileNote, Prefs.SuiviAutomatique,
                                      Prefs.nbMesuresMetronome, Prefs.CouleurNoteJouee))
                StopLecture(1, 0);
        } else {
            StopLecture(1, 0);
        }
        break;
    case 14:
        if (!Joue())
            LanceLectureDocument(d, 1, 0, 0, Prefs.nbMesuresMetronome, Prefs.CouleurNoteJouee);
        else
            FenetreKaraoke(d);
        break;
    default: break;
    }
}

void MenuOptions(SDoc *d, int16_t item)
{
    switch (item) {
    case 1:
        Prefs.EditeMesureStrict = !Prefs.EditeMesureStrict;
        SauvePreferences();
        break;
    case 2:
        Prefs.EditePositionnementAuto = !Prefs.EditePositionnementAuto;
        SauvePreferences();
        break;
    case 3:
        SetAccrocheAuto(!AccrocheAuto());
        if (d && PartitionDe(d))
            EffaceMarquesElements(PartitionDe(d));
        SauvePreferences();
        break;
    case 4:
        Prefs.AjusteCouleAutomatiques = !Prefs.AjusteCouleAutomatiques;
        SauvePreferences();
        break;
    case 6:
        if (d)
            SetBandeauEtat(d, !GetBandeauEtat(d));
        break;
    case 8:
        if (d)
            ChoisitImageFondDocument(d);
        break;
    case 9:
        if (d) {
            LibereImageFondDocument(d);
            RedessineVuesDocument(d);
            Modifie(d);
        }
        break;
    case kItemEntreeMidi: InverseEntreeMidiActive(); break;
    default: break;
    }
}

// Opens, closes or brings forward one of the special windows.
void BasculeFenetre(WindowPtr f, WindowPtr fenetre, void (*ouvre)(void), void (*ferme)(void))
{
    if (!fenetre)
        ouvre();
    else if (fenetre == f)
        ferme();
    else
        SelectFenetreEtPalettes(fenetre);
}

void OuvreJukeboxVide(void) { OuvreJukebox(nullptr, 0); }
void FermeVideo(void) { FermeFenetreVideo(); }

void FermeJukeboxMenu(void) { FermeJukebox(); }

void MenuFenetres(WindowPtr f, SDoc *d, int16_t item)
{
    Boolean dock = GetModeDock();
    if (item == 1) {
        if (!dock)
            InitDock();
        else
            SauveDock(1);
    } else if (item == 6) {
        BasculeFenetre(f, GetFenetreVideo(), OuvreFenetreVideo, FermeVideo);
    } else if (item == 7) {
        BasculeFenetre(f, GetFenetreJukebox(), OuvreJukeboxVide, FermeJukeboxMenu);
    } else if (dock) {
        switch (item) {
        case 3: ReinitialisePalettes(); break;
        case 11: BasculePaletteId(kPaletteParties); break;
        case 13: BasculePaletteId(6010); break;
        case 14: BasculePaletteId(6011); break;
        case 15: BasculePaletteId(6025); break;
        default:
            if (!EstEditeur(d))
                SelectFenetreMenuFenetres(item - kPremiereFenetreDock);
            break;
        }
    } else if (item >= 9 && item <= 41) {
        int16_t id = item == 37 ? kPaletteParties : IdPaletteItemMenu(item);
        if (id > 0)
            BasculePaletteId(id);
    } else if (!EstEditeur(d)) {
        SelectFenetreMenuFenetres(item - kPremiereFenetreSansDock);
    }
}

void MenuInstruments(SDoc *d, int16_t item)
{
    PartitionHdl s = PartitionDe(d);
    switch (item) {
    case 1: DialogueInstrumentsPortees(d); break;
    case 2:
        Undo(d, kUndoAssignation);
        if (DialogueAffectationSorties(s))
            RechargeCouchesSon(s);
        Modifie(d);
        break;
    case 4:
        if (CopieInstrumentsDocument(s, true, true))
            MetAJourFenetreDocument(d, kRafraichitContenu);
        break;
    case 6: {
        Undo(d, kUndoInstrumentsInutilises);
        char noms[1024] = "";
        int16_t n = SupprimeInstrumentsInutilises(s, noms, sizeof noms);
        if (n > 0) {
            // The kit's text is a format with one number; it is shown as a
            // text of its own so that a kit cannot supply other directives.
            char compte[64];
            snprintf(compte, sizeof compte, "%d", n);
            Message(nullptr, true, "%s %s\n%s", GetChaineApp(kStrInstrumentsSupprimes), compte, noms);
        }
        Modifie(d);
        break;
    }
    case 7:
        if (AlerteQuestionStrFenetre(kQuestionRechargerInstruments)) {
            Undo(d, kUndoTemplates);
            RechargeTemplatesInstruments(s);
            Modifie(d);
        }
        break;
    case 8: VerifieSortiesInstruments(d, false); break;
    case 9: AnnuleAssignationCanaux(d); break;
    case 11: ReinitialiseSortieMidi(); break;
    default: break;
    }
}

void MenuReglages(int16_t item)
{
    MenuHandle menu = GetMHandle(kMenuReglages);
    Boolean actif = menu ? IsMenuItemEnabled(menu, 0) : 0;
    if (menu)
        DisableMenuItem(menu, 0);
    switch (item) {
    case 1: DialoguePreferences(); break;
    case 3: EditeDictionnaireAccords(); break;
    case 4: DialogueRaccourcisClavier(); break;
    case 6: EditeConfigurationMateriel(); break;
    case 7: EditeConfigurationNumerique(); break;
    case 8: EditeConfigurationEntreeNumerique(); break;
    default: break;
    }
    if (menu && actif)
        EnableItem(menu, 0);
    _DrawMenuBar();
}

void MenuAssistance(WindowPtr f, int16_t item)
{
    switch (item) {
    case 1: OuvreIndexAide(); break;
    case 2: Aide(f, 3); break;
    case 3:
        OuvreFenetreVideo();
        if (WindowPtr w = GetFenetreVideo())
            SelectFenetreEtPalettes(w);
        break;
    case 5:
        BasculeLigneAide();
        break;
    case 6:
        BasculeBulleAide();
        break;
    case 8: {
        // The user's documents: "Zelvor Documents"; the data: the settings folder.
        char chemin[kTeloMaxFolderPath + 1];
        if (GetCheminDossier(kDosZelvorDocuments, chemin, sizeof chemin))
            TeloOpenFolder(chemin, nullptr, 0);
        break;
    }
    case 9:
        if (const char *reglages = GetDossierReglages())
            TeloOpenFolder(reglages, nullptr, 0);
        break;
    case 11: OuvrePageWeb(AdressePageWebMenu(kMenuAssistance, 11)); break;
    case 12: OuvreMailAssistance(1, ""); break;
    default: break;
    }
}

// The first bar that starts at time t or after it.
int32_t MesureApresTemps(PartitionHdl s, uint32_t t)
{
    const int32_t m = GetMesureAuTemps(s, t);
    return GetDebutMesure(s, m) < t ? m + 1 : m;
}

void AllerMesure(SDoc *d)
{
    PartitionHdl s = PartitionDe(d);
    int16_t mesure;
    if ((*s)->modeAffichage == 1) {
        int16_t propose = (int16_t)(GetPremiereMesurePage(s, GetPageVue(d)) + 1);
        mesure = propose;
        if (EditeShortDialogue(GetChaineApp(kStrAllerMesure), &mesure) && mesure != propose) {
            int16_t m = mesure - 1;
            if (m < 0) m = 0;
            if (m > (*s)->nbMesures) m = (*s)->nbMesures;
            DefileVersPosition(d, GetPortee(s, 0), (int32_t)GetDebutMesure(s, m), true, false);
            PositionnePageVue(d, GetPageVue(d));
        }
    } else {
        int16_t propose = (int16_t)(GetMesureAuTemps(s, (uint32_t)GetValeurAscenseurH(d)) + 1);
        mesure = propose;
        if (EditeShortDialogue(GetChaineApp(kStrAllerMesure), &mesure) && mesure != propose) {
            int16_t m = mesure - 1;
            if (m < 0) m = 0;
            if (m > (*s)->nbMesures) m = (*s)->nbMesures;
            SetSuiviLecture(d, 0);
            SetValeurAscenseurH(d, (int32_t)GetDebutMesure(s, m));
            MetAJourFenetreDocument(d, kRafraichitTout);
        }
    }
}

void Menu128(SDoc *d, int16_t item)
{
    GrafPtr sauve = nullptr;
    GetPort(&sauve);
    SetPortDocument(d);
    switch (item) {
    case 1: DialogueInsereMesures(d); break;
    case 2: DialogueSupprimeMesures(d); break;
    case 3: RenumeroteMesuresDialogue(d); break;
    case 4: DialogueRaccourcitMesures(d); break;
    case 5: AllerMesure(d); break;
    case 6: InsereMesureSelection(d); break;
    case 7: {
        // The first bar from the selection's start on: the bar band's
        // selection of whole bars starts just before the first one.
        PartitionHdl s = PartitionDe(d);
        if (s)
            AjouteMarqueMesure(d, (int16_t)MesureApresTemps(s, (uint32_t)(*s)->selection.left));
        break;
    }
    case 8: DialogueFusionneMesures(d); break;
    default: break;
    }
    // Inserting, deleting or merging bars changes the bar total the
    // navigation bars show, outside the content area the commands redraw.
    InvalideEnTetesDocument(d);
    if (sauve)
        _SetPort(sauve);
}

void Menu129(SDoc *d, int16_t item)
{
    PartitionHdl s = PartitionDe(d);
    static const struct { int16_t undo; int16_t pas; Boolean degres; } kTranspositions[6] = {
        {kUndoDemiTonHaut, 1, 0}, {kUndoDemiTonBas, -1, 0}, {kUndoDegreHaut, 1, 1},
        {kUndoDegreBas, -1, 1}, {kUndoOctaveHaut, 12, 0}, {kUndoOctaveBas, -12, 0}};
    if (item >= 1 && item <= 6) {
        const auto &t = kTranspositions[item - 1];
        Undo(d, t.undo);
        SuspendLecture(s);
        MetAJourFenetreDocument(d, kRafraichitContenu);
        if (t.degres) {
            DecaleSelectionDegres(s, t.pas, 1);
        } else {
            TransposeSelectionDemiTons(s, t.pas, 1);
            // Typed chord labels over the selection move with its notes.
            const LongRect sel = (*s)->selection;
            if (sel.top >= 0)
                TransposeNomsAccordsPortees(s, sel.left, (int16_t)sel.top, sel.right, (int16_t)sel.bottom, t.pas,
                                            nullptr);
        }
    } else if (item == 8) {
        // The chord builder on the selection opens its own undo unit when
        // it changes the score; Cancel leaves the document as it was.
        SuspendLecture(s);
        if (!DialogueChoixAccord(d, -1, -1, DernierTypeAccord())) {
            ReprendLecture(s);
            return;
        }
    } else {
        return;
    }
    MetAJourFenetreDocument(d, kRafraichitContenu);
    ReprendLecture(s);
    Modifie(d);
}

void Menu130(SDoc *d, int16_t item)
{
    PartitionHdl s = PartitionDe(d);
    switch (item) {
    case 1:
        if (DialogueCouleurs(d))
            Modifie(d);
        break;
    case 2: DialogueOptionsPartition(d); break;
    case 3:
    case 4:
        Undo(d, kUndoLigature);
        LigatureSelection(s, item == 3 ? 0 : 1);
        Modifie(d);
        MetAJourFenetreDocument(d, kRafraichitContenu);
        break;
    case 5: case 6: case 7: {
        static const int16_t kSens[3] = {2, 0, 1};
        AppliqueProprieteSelection(d, kSens[item - 5]);
        Modifie(d);
        break;
    }
    case 8:
    case 9:
        SetSensLiaisonsSelection(d, item == 8 ? 1 : 0);
        Modifie(d);
        break;
    case 10: case 11: case 12:
        if (item == 10) {
            Undo(d, kUndoLiaisons);
            ActualiseLiaisonsCouleesSelection(s);
        } else if (item == 11) {
            Undo(d, kUndoLieNeumes);
            LieNeumesSelection(s);
        } else {
            Undo(d, kUndoDelieNeumes);
            DelieNeumesSelection(s);
        }
        Modifie(d);
        MetAJourFenetreDocument(d, kRafraichitContenu);
        break;
    default: break;
    }
}

void Menu131(SDoc *d, int16_t item)
{
    PartitionHdl s = PartitionDe(d);
    switch (item) {
    case 1: DialogueQuantification(); break;
    case 2:
        if (!d)
            return;
        Undo(d, kUndoQuantifier);
        InitQuantification();
        SuspendLecture(s);
        QuantifieSelection(s);
        ReprendLecture(s);
        // The notes moved: the score must be saved again.
        Modifie(d);
        RecalculeAffichageDocument(d);
        break;
    case 3: {
        int16_t swing = 0, aleatoire = 0;
        DialogueSwing(&swing, &aleatoire);
        break;
    }
    case 4:
        if (s)
            CommandeSwing(s);
        break;
    default: break;
    }
}

void Menu132(SDoc *d, int16_t item)
{
    PartitionHdl s = PartitionDe(d);
    switch (item) {
    case 1:
        Undo(d, kUndoLier);
        LieSelection(s);
        Modifie(d);
        MetAJourFenetreDocument(d, kRafraichitContenu);
        break;
    case 2:
        if (DialogueMesuresPortee(d)) {
            Modifie(d);
            MetAJourFenetreDocument(d, kRafraichitContenu);
        }
        break;
    case 3:
        if (DialogueDurees(d)) {
            Modifie(d);
            RecalculeAffichageDocument(d);
        }
        break;
    case 4: {
        int16_t v = (int16_t)GetNiveauSelection(s);
        if (DialogueValeurCurseur(134, &v, 1, nullptr)) {
            Undo(d, kUndoNiveau);
            SetNiveauSelection(s, v);
            RecalculeAffichageDocument(d);
            Modifie(d);
        }
        break;
    }
    case 5: {
        int16_t v = (int16_t)GetNiveau2Selection(s);
        if (DialogueValeurCurseur(162, &v, 1, nullptr)) {
            Undo(d, kUndoNiveau2);
            SetNiveau2Selection(s, v);
            Modifie(d);
            RecalculeAffichageDocument(d);
        }
        break;
    }
    case 6: {
        Undo(d, kUndoSilences);
        Boolean strict = Prefs.EditeMesureStrict;
        Prefs.EditeMesureStrict = 0;
        RemplaceParSilences(s);
        Prefs.EditeMesureStrict = strict;
        Modifie(d);
        RecalculeAffichageDocument(d);
        break;
    }
    case 7:
    case 9:
        SupprimeMarquesSelection(d, item == 7 ? 1 : 0);
        Modifie(d);
        break;
    case 8:
        Undo(d, kUndoOrnements);
        ReconnaitOrnementsSelection(s);
        MetAJourFenetreDocument(d, kRafraichitContenu);
        Modifie(d);
        break;
    case 10:
        // Slur options: the played lengths under and outside the slurs;
        // modified only when confirmed.
        AppliqueLegatoLiaisons(d);
        break;
    case 11:
        RetablitNiveauSelection(s);
        Modifie(d);
        break;
    default: break;
    }
}

void Menu135(SDoc *d, int16_t item)
{
    if (item == 4) {
        ImprimeClavier();
        return;
    }
    if (!d) {
        CollapseChaineApp(kStrDocumentNecessaire);
        return;
    }
    switch (item) {
    case 1: ImprimeDocument(d, Prefs.ModeAppercu, 0, 1, 0); break;
    case 2: AfficheParolesPartition(d); break;
    case 3: ImprimeListeAccords(0, -1); break;
    default: break;
    }
}

// Save in another format: the audio file kinds of items 13 to 18 (the
// document types of items 1 to 11 are at the top of the file).
constexpr int16_t kTypesAudio[6] = {18, 15, 14, 21, 17, 24};

void Menu136(SDoc *d, int16_t item)
{
    PartitionHdl s = PartitionDe(d);
    if ((*s)->nbOrdreJeu > kMaxOrdreJeuExport) {
        if (AlerteQuestionStrFenetre(kQuestionOrdreJeuTropLong))
            DialogueRenvois(d, 0);
        return;
    }
    if (GetMesureSequence(s, 0) < 0 && AlerteQuestionStrFenetre(kQuestionOrdreJeuInvalide))
        DialogueRenvois(d, 0);
    if (item >= 1 && item <= 11) {
        int16_t type = TypeSauveAutreFormat(item);
        if (type == 3 && !DictionnaireAccordsCharge())
            return;
        SauveDocumentParType(d, 1, 0, type, 0, 1, 1, 1, nullptr, item == 11 ? 1 : 0);
    } else if (item >= 13 && item <= 18) {
        if (!DemandeMotDePasseExport(d))
            SauveAudioRendu(d, kTypesAudio[item - 13], nullptr, nullptr, 0, 0);
    }
}

// Import: the document types of items 1 to 25 (-1: nothing is opened) and
// whether the importer receives the last-item flag. The menu resource names
// each item after the kind of file its type opens.
constexpr int16_t kTypesImport[25] = {26, 27, 1000, 2, 3, 5, 6, 7, 8, 16, 19, 20, 9,
                                      10, 11, 12, 31, -1, 23, 15, 14, 21, 17, 24, 18};

Boolean DernierImport(int16_t item) { return item == 5 || item == 12 || item == 16 || item == 17 || item >= 19; }

} // namespace

int16_t TypeImportFichier(int16_t item) { return item >= 1 && item <= 25 ? kTypesImport[item - 1] : -1; }

namespace {

void Menu137(int16_t item)
{
    SDoc *doc = CreeFenetreDocument(0);
    if (!doc)
        return;
    const int16_t type = TypeImportFichier(item);
    // Only 1 is an opened file: a cancel or a failure already told (-1)
    // closes the window as a refusal does.
    if (type >= 0 && OuvreDocument(doc, nullptr, 1, type, 0, DernierImport(item)) == 1) {
        AfficheDocumentCharge(doc, Prefs.IsAutoSizeWindow, Prefs.AutoPlay, 1);
        EffaceDocumentModifie(doc);
    } else {
        DemandeFermetureDocument(doc);
    }
}

void Menu138(SDoc *d, int16_t item)
{
    static const int16_t kNuances[4] = {1, 2, 4, 8};
    switch (item) {
    case 1: SelectionneObjetsType(d, 1, 0); break;
    case 2: SelectionneObjetsType(d, 2, 0); break;
    case 3: SelectionneObjetsType(d, 3, 0); break;
    case 4: case 5: case 6: case 7: SelectionneObjetsType(d, 4, kNuances[item - 4]); break;
    case 8: SelectionneObjetsType(d, 5, 0); break;
    default: break;
    }
}

void Menu139(SDoc *d, int16_t item)
{
    PartitionHdl s = PartitionDe(d);
    switch (item) {
    case 1: LiePorteesSelectionnees(d, true); break;
    case 2: CommandePorteesPlage139(d, (int16_t)(*s)->selection.top, (int16_t)(*s)->selection.bottom, true); break;
    case 4:
    case 5:
        BasculeOptionAffichagePartition(s, item == 4 ? 0 : 1, item == 4);
        Modifie(d);
        RecalculeAffichageDocument(d);
        break;
    default: break;
    }
}

void Menu142(int16_t item)
{
    switch (item) {
    case 1: OuvreNavigateurVantrel(GetFrontNonPaletteWindow()); break;
    case 2: case 3: case 4: case 5: OuvrePageWeb(AdressePageWebMenu(142, item)); break;
    case 7: OuvreMailAssistance(1, ""); break;
    case 9: VerifieMiseAJour(0); break;
    case 11: OuvrePageWeb(AdressePageWebMenu(142, 11)); break;
    case 13: RechercheMotifSelection(GetFrontNonPaletteWindow()); break;
    default: break;
    }
}

void Menu159(int16_t item)
{
    switch (item) {
    case 1:
    case 2: {
        uint32_t valeur = item == 1 ? 1 : 0xFFFF;
        Prefs.ModeCopierColler = Prefs.ModeCopierColler == valeur ? Prefs.ModeCopierCollerBak : valeur;
        break;
    }
    case 3:
        if (!DialogueModeCopierColler())
            return;
        break;
    case 5: Prefs.CollerTientCompteDesLois = !Prefs.CollerTientCompteDesLois; break;
    default: return;
    }
    SauvePreferences();
}

// A recent document opens in a new window; its folder must still exist.
void MenuDocumentsRecents(int16_t item)
{
    MenuHandle menu = GetMHandle(kMenuDocumentsRecents);
    int16_t nbItems = menu ? CountMItems(menu) : 0;
    // Without the menu there is no last item: nothing may clear the list.
    if (item < 1 || item > nbItems)
        return;
    if (item == nbItems) {
        VideDocumentsRecents(kCleDocumentsRecents);
        MetAJourMenus();
        return;
    }
    // The album copies whole fields; a damaged entry may lack its NUL.
    EntreeDocumentRecent entree;
    memset(&entree, 0, sizeof entree);
    char *nom = entree.nom, *dossier = entree.chemin;
    uint16_t volume = 0;
    uint32_t idDossier = 0;
    if (GetDocumentRecent(kCleDocumentsRecents, item - 1, nom, &volume, &idDossier, dossier) == 0)
        return;
    nom[sizeof entree.nom - 1] = 0;
    dossier[sizeof entree.chemin - 1] = 0;
    char chemin[sizeof entree.chemin + sizeof entree.nom + 1];
    size_t n = strlen(dossier);
    snprintf(chemin, sizeof chemin, "%s%s%s", dossier, n && dossier[n - 1] != '/' ? "/" : "", nom);
    if (!DossierExiste(dossier)) {
        InformationStr(kStrDossierRecentIntrouvable);
        RetireDocumentRecent(kCleDocumentsRecents, nom);
    } else {
        const char *point = strrchr(nom, '.');
        const char *ext = point ? point + 1 : "";
        if (strcasecmp(ext, "box") == 0) {
            OuvreJukebox(chemin, 1);
        } else if (strcasecmp(ext, "zes") && strcasecmp(ext, "zec") && strcasecmp(ext, "zep") &&
                   strcasecmp(ext, "zef")) {
            if (SDoc *doc = CreeFenetreDocument(0)) {
                if (OuvreDocumentEtAffiche(doc, chemin) != 0) {
                    if (WindowPtr f = GetFenetreDocument(doc))
                        SelectFenetreEtPalettes(f);
                } else {
                    DemandeFermetureDocument(doc);
                }
            }
        }
    }
    MetAJourMenus();
}

// Menus whose commands need a document report its absence.
Boolean SignaleSansDocument(int16_t menu)
{
    return menu == kMenuPortees || menu == kMenuDocument || menu == kMenuInstruments;
}

// Runs a command of a menu that needs a document; false when the menu id
// belongs to none of these.
Boolean MenuAvecDocument(SDoc *d, int16_t menu, int16_t item)
{
    switch (menu) {
    case kMenuPortees: MenuPortees(d, item); break;
    case kMenuDocument: MenuDocument(d, item); break;
    case kMenuInstruments: MenuInstruments(d, item); break;
    case kMenuVues: TraiteMenuVues(d, item); break;
    case 128: Menu128(d, item); break;
    case 129: Menu129(d, item); break;
    case 130: Menu130(d, item); break;
    case 132: Menu132(d, item); break;
    case 133:
        if (item == 1 ? RetrogradeSelection(d) : item == 2 ? RenverseSelection(d) : 0) {
            ActualiseBandeauSiMarque(PartitionDe(d));
            Modifie(d);
            MetAJourFenetreDocument(d, kRafraichitContenu);
        }
        break;
    case kMenuZoom: CommandeZoom(d, item); break;
    case 136: Menu136(d, item); break;
    case 138: Menu138(d, item); break;
    case 139: Menu139(d, item); break;
    case 144:
        if (item == 6) {
            SetSuiviLecture(d, 0);
            SetSuiviLecture(d, Prefs.DefileNote); // restarts the follow from where playback is
        } else {
            CommandePiste(d, item);
        }
        break;
    case 145:
        SetSuiviLecture(d, 0);
        if (item == 1 || item == 2)
            ChercheNoteExtreme(d, item == 1);
        else if (item == 3)
            VerifieTessitures(d);
        break;
    case 146:
        if (item >= 1 && item <= 6)
            AligneObjetsSelection(d, item - 1);
        break;
    case 147: {
        PartitionHdl s = PartitionDe(d);
        Undo(d, kUndoDecaleHauteurs);
        SuspendLecture(s);
        int16_t n = (item - 1) / 2 + 1;
        DecaleHauteursSelection(d, item % 2 ? n : -n);
        ReprendLecture(s);
        break;
    }
    case 149:
        if (item == 1)
            ChoisitFondFenetre(d, -1);
        else if (item >= 3 && item <= 9)
            ChoisitFondFenetre(d, item - 3);
        break;
    case 150:
        if (item == 1)
            DoExportGraphique(d, DessinePageImpressionVue, GetReglagesPage, nullptr);
        else if (item == 3)
            BasculeOptionPane(d);
        else if (item >= 5 && item <= 8)
            SetModePane(d, item - 5);
        break;
    case 162:
        if (item == 1 || item == 2) {
            Undo(d, item == 1 ? kUndoOption1 : kUndoOption2);
            BasculeOptionPartition162(PartitionDe(d), item);
            Modifie(d);
            RecalculeAffichageDocument(d);
            MetAJourFenetreDocument(d, kRafraichitTout);
        }
        break;
    default: return 0;
    }
    return 1;
}

// The commands that run without a document (or find it themselves).
Boolean MenuSansDocument(WindowPtr f, SDoc *d, int16_t menu, int16_t item)
{
    switch (menu) {
    case kMenuPomme:
        if (item == 1)
            DialogueInformations();
        else
            Aide(f, item);
        break;
    case kMenuFichier: MenuFichier(f, d, item); break;
    case kMenuEdition: MenuEdition(d, item); break;
    case kMenuOptions: MenuOptions(d, item); break;
    case kMenuFenetres: MenuFenetres(f, d, item); break;
    case kMenuReglages: MenuReglages(item); break;
    case kMenuAssistance: MenuAssistance(f, item); break;
    case 127:
        ChangeLangue(item - 1);
        RedessineToutesPalettes();
        RafraichitFenetreRechercheAide();
        break;
    case 131: Menu131(d, item); break;
    case 135: Menu135(d, item); break;
    case 137: Menu137(item); break;
    case 140: MenuPalettesUtilisateur(item); break;
    case 141: CommandePalettes(item); break;
    case 142: Menu142(item); break;
    case 143: MenuMixage(item); break;
    case 148: MenuBaseSon(item); break;
    case kMenuDocumentsRecents: MenuDocumentsRecents(item); break;
    case 155: MenuPalettesUtilisateur155(item); break;
    case 156: MenuPalettesUtilisateur156(item); break;
    case 157: MenuPalettesUtilisateur157(item); break;
    case 158: MenuPalettesUtilisateur158(item); break;
    case 159: Menu159(item); break;
    case 161:
        if (item == kItemExportRuban)
            DoExportGraphiqueModeRuban(d);
        else
            DoExportGraphique(d, DessinePageImpressionVue, GetReglagesPage, nullptr);
        break;
    case kMenuHistoriqueUndo:
        if (d) {
            // The choice is read against the listing the menu was built
            // from: nothing has changed the units since it was shown.
            MenuHandle historique = NewMenu(kMenuHistoriqueUndo, "");
            if (historique && ConstruitMenuHistoriqueUndo(historique, d)) {
                GrafPtr sauve = nullptr;
                GetPort(&sauve);
                SetPortDocument(d);
                ChoixMenuHistoriqueUndo(d, historique, item);
                _SetPort(sauve);
            }
            if (historique)
                DisposeMenu(historique);
        }
        break;
    default: return 0;
    }
    return 1;
}

// Menus whose every command needs a document.
Boolean MenuExigeDocument(int16_t menu)
{
    switch (menu) {
    case kMenuPortees: case kMenuDocument: case kMenuInstruments: case kMenuVues:
    case 128: case 129: case 130: case 132: case 133: case kMenuZoom: case 136: case 138: case 139:
    case 144: case 145: case 146: case 147: case 149: case 150: case 162:
        return 1;
    default:
        return 0;
    }
}

} // namespace

Boolean EstCommandeMemorisable(int16_t menu, int16_t item)
{
    if (menu == kMenuHistoriqueUndo)
        return 0;
    if (menu == kMenuEdition && item >= kItemAnnuler && item <= kItemRepeter)
        return 0;
    return menu != 0;
}

void DoMenuCommand(int16_t menu, int16_t item)
{
    WindowPtr f = GetFrontNonPaletteWindow();
    AnnuleLienEnCours();
    CacheBulleAide();
    SDoc *front = GetFrontDocument();
    SDoc *d = front ? GetActivePane(front) : nullptr;
    if (d) {
        RefreshInfoSouris(d);
        if (FenetreTientCurseur(d))
            OublieCurseur();
    }

    Boolean connu;
    if (MenuExigeDocument(menu)) {
        connu = 1;
        if (d && PartitionDe(d))
            MenuAvecDocument(d, menu, item);
        else if (SignaleSansDocument(menu))
            CollapseChaineApp(kStrDocumentNecessaire);
    } else {
        connu = MenuSansDocument(f, d, menu, item);
    }

    HiliteMenu(0);
    _DrawMenuBar();
    RedessineToutesPalettes();
    MetAJourMenus();

    if (!connu && EstItemCommandePreferences(((int32_t)menu << 16) | (uint16_t)item))
        DialoguePreferences();
}

void ExecuteChoixMenu(int32_t choix)
{
    int16_t menu = 0, item = 0;
    GetItemLogiqueMenu(choix, &menu, &item);
    DoMenuCommand(menu, item);
    if (!EstCommandeMemorisable(menu, item))
        return;
    // The text names the command for Edit > Repeat: "menu title>item text".
    char titre[kMenuTextBytes] = "", texte[kMenuTextBytes] = "";
    MenuHandle m = GetMHandle(menu);
    if (m && *m) {
        // The record keeps the title in UTF-8; the accessor would convert it
        // to the interface charset and lose what that cannot hold.
        snprintf(titre, sizeof titre, "%s", (*m)->title);
        GetItemUTF(m, item, texte);
    }
    char complet[2 * kMenuTextBytes + 2];
    int n = snprintf(complet, sizeof complet, "%s>%s", titre, texte);
    if (n < 0)
        n = 0;
    int32_t garde = TeloFitAtCharacter(complet, (int32_t)strlen(complet), kTailleTexteDerniereCommande - 1,
                                       kTeloCharsetUTF8);
    DerniereCommande.menu = menu;
    DerniereCommande.item = item;
    memcpy(DerniereCommande.texte, complet, (size_t)garde);
    DerniereCommande.texte[garde] = 0;
}

const char *GetTexteDerniereCommande(void) { return DerniereCommande.menu != 0 ? DerniereCommande.texte : ""; }

void GestionnaireMenu(int32_t choix)
{
    CacheBulleAide();
    if (choix != 0)
        ExecuteChoixMenu(choix);
}

void CommandeEffacer(void) { DoMenuCommand(kMenuEdition, kItemEffacer); }

RgnHandle DupliqueClipPort(void)
{
    GrafPtr port = nullptr;
    GetPort(&port);
    if (!port)
        return nullptr;
    RgnHandle rgn = NewRgn();
    if (rgn)
        GetClip(rgn);
    return rgn;
}

float CalculeEchellePageVue(int32_t paneLargeur, int32_t paneHauteur, int32_t pageLargeur, int32_t pageHauteur,
                            float r, Boolean pageEntiere, int16_t minimum, int16_t maximum)
{
    if (pageLargeur <= 0 || pageHauteur <= 0 || r <= 0)
        return 0;
    float echelle = (float)paneLargeur * 72.0f / r / (float)pageLargeur;
    if (pageEntiere) {
        float h = (float)paneHauteur * 72.0f / r / (float)pageHauteur;
        if (h < echelle)
            echelle = h;
    }
    if (echelle < minimum / 100.0f)
        echelle = minimum / 100.0f;
    if (echelle > maximum / 100.0f)
        echelle = maximum / 100.0f;
    return echelle;
}

namespace {

// The output resolution the zoom percentages are relative to: the score's
// layout resolution, 72 dots per inch until one is set.
int16_t ResolutionSortie(PartitionHdl s)
{
    const int16_t r = s ? (*s)->resolutionMiseEnPage : 0;
    return r > 0 ? r : 72;
}

} // namespace

void AjustePageVue(SDoc *doc, Boolean pageEntiere, int16_t minimum, int16_t maximum)
{
    PartitionHdl s = PartitionDe(doc);
    if (!s || !EstModePage(s) || GetNbPages(s) <= 0)
        return;
    // The whole sheet is fitted, margins included, so that a fitted page
    // shows its edges.
    Rect page;
    GetRectPapierDocument(doc, &page);
    LongRect pane = doc->rectContenu;
    // A whole page keeps the desk's gap on each side: the sheet's four
    // edges show.
    const int32_t bureau = pageEntiere ? 2 * GetEcartBureauPageVue() : 0;
    float r = (float)ResolutionSortie(s);
    float echelle =
        CalculeEchellePageVue(pane.right - pane.left - bureau, pane.bottom - pane.top - bureau,
                              page.right - page.left, page.bottom - page.top, r, pageEntiere, minimum, maximum);
    if (echelle <= 0)
        return;
    SetZoomPartition(s, echelle * 72.0f);
    MarqueMiseAJourPartition(s, 3);
    RecalculeAffichageDocument(doc);
    MetAJourAscenseursPanes(s);
    if (pageEntiere) {
        AffichePageSurBureau(doc, GetPageVue(doc));
        MetAJourFenetreDocument(doc, 15);
    } else {
        PositionnePageVue(doc, GetPageVue(doc));
    }
}

void CommandeZoom(SDoc *doc, int16_t item)
{
    if (!doc)
        return;
    if (item >= 1 && item <= kNbFacteursZoom) {
        // 100 % is the output resolution: 72 on screen.
        float valeur = FacteursZoom[item - 1] * (float)ResolutionSortie(PartitionDe(doc));
        int16_t resolution = (int16_t)(valeur + 0.5f);
        LongRect r = doc->rectContenu;
        Point centre = {(int16_t)((r.top + r.bottom) / 2), (int16_t)((r.left + r.right) / 2)};
        ZoomDocumentAutourPoint(doc, resolution, centre);
    } else if (item == 14 || item == 15) {
        AjustePageVue(doc, item == 14, 0, 8000);
    }
}

// The bar style a note staff gets when the score has none.
constexpr int16_t kStyleMesureDefaut = 7;

// What the first bar of the first note staff draws in its header (1 clef,
// 2 key, 4 time signature); -1 without a note staff.
static int16_t StyleMesurePremierePorteeNotes(PartitionHdl s)
{
    for (int16_t i = 0; i < (*s)->nbPortees; i++) {
        PorteeHdl p = (*s)->portees[i];
        if (p && (*p)->type == kPorteeStandard)
            return (int16_t)(GetStyleMesurePortee(p, 0) & 0x7);
    }
    return -1;
}

void DialogueArmatureMesure(int16_t code, SDoc *doc, Boolean undo, Boolean garde)
{
    PartitionHdl s = PartitionDe(doc);
    if (!s)
        return;
    Tonalite tonalite;
    memset(&tonalite, 0, sizeof tonalite);
    GetTonalitePartition(s, 0, &tonalite);
    SignatureMesure signature;
    memset(&signature, 0, sizeof signature);
    GetSignatureMesureInitiale(s, &signature);
    int16_t style = StyleMesurePremierePorteeNotes(s);
    if (style < 0)
        style = kStyleMesureDefaut;
    // The clef of the first staff that takes one: the score's clef, changed
    // on every such staff when it changes here.
    Cle cle, cleAvant;
    memset(&cle, 0, sizeof cle);
    Boolean avecCle = false;
    for (int16_t i = 0; i < (*s)->nbPortees && !avecCle; i++)
        if (IsPorteeAvecTonalite((*s)->portees[i])) {
            GetClePortee((*s)->portees[i], 0, &cle);
            avecCle = true;
        }
    cleAvant = cle;
    if (!DialogueArmureSignature(code, s, &tonalite, &style, &signature, GetChaineApp(kStrTitreArmatureMesure),
                                 avecCle ? &cle : nullptr))
        return;
    if (undo)
        Undo(doc, kUndoArmature);
    if (avecCle && !CompareCles(&cle, &cleAvant))
        SetClePartition(s, &cle, true);
    AppliqueArmureSignature(s, &tonalite, &signature, garde);
    RecalculeGeometriePortees(s);
    MarqueMiseAJourPartition(s, 3);
    ActualiseBandeauSiMarque(s);
    for (int16_t k = 0; k < (*s)->nbPortees; k++)
        InvalideTablatureSiOption((*s)->portees[k]);
    InvalideChantPartition(s);
    MarqueModifieEtRedessine(doc);
    Modifie(doc);
    MetAJourFenetreDocument(doc, kRafraichitTout);
}

namespace {

// Places a new staff after the linked group of the score's current staff.
void PlaceNouvellePortee(SDoc *d, PorteeHdl portee)
{
    PartitionHdl s = PartitionDe(d);
    PorteeHdl selection = PorteeSelection(d);
    int16_t courante = selection ? (*selection)->index : (int16_t)-1;
    if (courante >= 0 && courante < (*s)->nbPortees - 1) {
        int16_t derniere = GetDerniereIndexGroupe(s, courante);
        DeplacePortee(s, portee, (int16_t)(derniere + 1));
    }
    MetAJourFenetreDocument(d, kRafraichitTout);
    // Pages are always laid out again around the new staff: there is no
    // manual layout to warn about.
    DefileVersObjet(d, (*portee)->index, 0);
}

void FinNouvellesPortees(SDoc *d, Boolean change)
{
    PartitionHdl s = PartitionDe(d);
    RecalculeGeometriePortees(s);
    MarqueMiseAJourPartition(s, 1);
    RedessinePaletteCantolin();
    ReprendLecture(s);
    if (change)
        Modifie(d);
}

} // namespace

void NouvellesPortees(SDoc *d)
{
    PartitionHdl s = PartitionDe(d);
    if (!s)
        return;
    Boolean change = true;
    SuspendLecture(s);
    if (EstEditeur(d)) {
        PorteeHdl p = CreePortee(s, 2, 1, 1);
        if (p && Prefs.IsCreationAutomatiqueInstrument && !AttacheInstrumentPortee(p)) {
            SupprimePortee(s, (*p)->index, 0);
            p = nullptr;
        }
        if (p) {
            RecalculeAscenseursDocument(d);
            PlaceNouvellePortee(d, p);
        }
    } else if (Prefs.IsCreationRapidePortee) {
        Undo(d, kUndoNouvellesPortees);
        PorteeHdl p = CreePortee(s, 0, 1, 1);
        if (p) {
            AttacheInstrumentPortee(p);
            // The new staff joins the view shown (the default record when none is).
            AjoutePorteeVue(d, d->vueCourante >= 0 ? d->vueCourante : (int16_t)-1, p);
            PlaceNouvellePortee(d, p);
        }
    } else {
        // The dialog edits a hidden copy; only a confirmed copy replaces the
        // score's staves.
        change = false;
        SelectionneVue(d, -1, 0);
        // The work document is created hidden and takes a copy of the
        // whole score, bars and staves included.
        SDoc *travail = CreeFenetreDocument(0);
        if (travail) {
            CopieReglagesDocument(d, travail, -1);
            if (DialogueModelesPortees(travail, 0, 0)) {
                Undo(d, kUndoNouvellesPortees);
                PartitionHdl t = PartitionDe(travail);
                // The staves come back with the instruments they play:
                // a staff model brings its own.
                LiberePartiesPartition(s, kPartiePortees | kPartieInstruments);
                CopiePartiesPartition(t, s, kPartiePortees | kPartieInstruments);
                change = true;
                NumeroteNomsGroupes(s);
                ReorganiseMiseEnPage(d, 1, 0);
            }
            FermeFenetreDocument(travail);
            MetAJourFenetreDocument(d, kRafraichitTout);
            DefileVersObjet(d, (int16_t)(*s)->selection.top, (uint32_t)(*s)->selection.left);
        }
    }
    FinNouvellesPortees(d, change);
}

// The menu item that carries the preferences command: the first item of
// the Settings menu.
Boolean EstItemCommandePreferences(int32_t choix)
{
    return (int16_t)(choix >> 16) == kMenuReglages && (int16_t)(choix & 0xFFFF) == 1;
}
