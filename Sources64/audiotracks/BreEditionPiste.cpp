// The digital-track edit dialog (1120): imported, recorded or selected
// audio held in working streams is trimmed and edited with the commands
// below, then the window of the working streams is written into the chosen
// or new tracks. The edit record holds every state; the dialog is modal and
// opened once at a time. Main thread only.
#include "BreEditionPiste.h"

#include "Annulation.h"
#include "BREPOBJ.h"
#include "BreAlertes.h"
#include "BreAccesPortee.h"
#include "BreAscenseurs.h"
#include "BreCurseurs.h"
#include "BreDialogue.h"
#include "BreDialoguesFichiers.h"
#include "BreDocument.h"
#include "BreDriverSortie.h"
#include "BreEtatEditionPiste.h"
#include "BreAffichageExportAudio.h"
#include "BreExportPiste.h"
#include "BreImportAudio.h"
#include "BreImportPisteNumerique.h"
#include "BreOggEncodage.h"
#include "BreItems.h"
#include "ColorManager.h"
#include "CompatAccessors.h"
#include "BreListes.h"
#include "BreListesClavier.h"
#include "BreMarqueursPisteNumerique.h"
#include "BreMenusPopup.h"
#include "BrePlayKit.h"
#include "BrePaletteJoue.h"
#include "BreScrapAudio.h"
#include "BreSouris.h"
#include "BreTraitementsPiste.h"
#include "BreVueOndeEdition.h"
#include "Events.h"
#include "Flux.h"
#include "Lists.h"
#include "MenuItems.h"
#include "MouseKeys.h"
#include "DrawPicture.h"
#include "Pictures.h"
#include "Shapes.h"
#include "PisteNumerique.h"
#include "Portees.h"
#include "StringResources.h"
#include "TempsEchantillons.h"
#include "TypesPortees.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

// Runs a modal audio editor on one or two working streams and, on OK, passes them on to be written
// to a track. DialogueEditionPiste fills the shared record returned by E(), and its loop turns
// clicks and keys into changes of that record. The menu and the keyboard filter both end in
// ExecuteCommandeOnde, which edits the streams and takes the undo copies. The window is kept in
// stream samples and the selection in samples from the window's start, so code that moves the
// window must do so before it sets the selection. EditeSelectionPisteNumerique enters with copies
// of the selected audio.
enum {
    kDialogueEdition = 1120,
    kItemOK = 1,
    kItemAnnuler = 2,
    kItemVue = 3,
    kItemAscenseur = 4,
    kItemDebut = 6,
    kItemFin = 7,
    kItemEcoute = 8,
    // Items 9 to 11 are walked as a range and turned into tool numbers 0 to 2. Items 12 to 15 and
    // 24 to 28 are also shown and hidden as ranges, so these numbers must stay consecutive.
    kItemSelection = 9,
    kItemCrayon = 11,
    kItemStereo = 12,
    kItemMono = 13,
    kItemKaraoke = 14,
    kItemCadreCanaux = 15,
    kItemSauve = 16,
    kItemRemplace = 17,
    kItemListe = 18,
    kItemTitreListe = 19,
    kItemTempsDebut = 22,
    kItemTempsFin = 23,
    kItemArretMarqueur = 24,
    kItemRemplacer = 25,
    kItemInserer = 26,
    kItemMixer = 27,
    kItemCadreEcriture = 28,
    kItemCommandes = 29,
    kMenuCommandes = 320,
    kListeCommandes = 1062,
    kChaineNouvellePiste = 409,
    kUndoEdition = 131,
    kPorteeEntiere = 512
};

static EtatEditionPiste *E(void) { return GetEtatEditionPiste(); }

// Upper bound for both selection ends; never negative, even if the window's end falls before its
// start.
static int32_t LongueurFenetre(void) { return std::max<int32_t>(0, E()->finFenetre - E()->debutFenetre); }

// Writes a position as minutes, seconds and hundredths, cut rather than rounded. At 44100 Hz,
// 66400 samples make 1505 ms, shown as "(0mn 01s 50)". A rate of zero or less counts as 44100,
// which keeps the division valid.
static void TexteTemps(DialogPtr d, int16_t item, int32_t echantillons)
{
    const int32_t hz = E()->frequence > 0 ? E()->frequence : 44100;
    const int32_t ms = (int32_t)((float)echantillons / ((float)hz * 0.001f));
    char texte[64];
    snprintf(texte, sizeof texte, "(%ldmn %02lds %02d)", (long)(ms / 60000), (long)(ms / 1000 % 60), (int)(ms / 10 % 100));
    SetTexteItem(d, item, texte);
}

// Takes both ends relative to the window, in either order, and clamps them to it before storing.
// With a null dialogue only the record changes. The view, the numbers and the preview follow only
// when an end really moved; the time texts are rewritten on each call with a dialogue.
void SetSelectionOnde(DialogPtr dialogue, int32_t a, int32_t b)
{
    EtatEditionPiste *e = E();
    const int32_t n = LongueurFenetre();
    a = std::clamp<int32_t>(a, 0, n);
    b = std::clamp<int32_t>(b, 0, n);
    if (a > b)
        std::swap(a, b);
    const Boolean change = a != e->debutSelection || b != e->finSelection;
    e->debutSelection = a;
    e->finSelection = b;
    if (!dialogue)
        return;
    if (change) {
        RedessineItem(dialogue, kItemVue);
        MajSelectionEcoute();
        SetLongItem(dialogue, kItemDebut, a);
        SetLongItem(dialogue, kItemFin, b);
    }
    // The times are those of the track, not of the window. If the audio starts at stream sample
    // 2000 and track sample 10000, decalagePiste is 8000 and a selection at 0 shows the time of
    // 8000 + 2000 = 10000.
    TexteTemps(dialogue, kItemTempsDebut, e->decalagePiste + e->debutFenetre + a);
    TexteTemps(dialogue, kItemTempsFin, e->decalagePiste + e->debutFenetre + b);
}

// Zero means no copy, so clearing both fields keeps a second call from disposing the same stream
// again.
static void LibereAnnulation(void)
{
    EtatEditionPiste *e = E();
    if (e->annuleGauche)
        DisposeFlux(e->annuleGauche);
    if (e->annuleDroit)
        DisposeFlux(e->annuleDroit);
    e->annuleGauche = e->annuleDroit = 0;
}

// Keeps a single level of undo: the former copies go first, then both streams, the window and the
// selection are saved together. It must run before the edit, and only once per command, since a
// second call would replace the good snapshot with a half-edited one.
void PrendCopiesAnnulation(void)
{
    EtatEditionPiste *e = E();
    LibereAnnulation();
    e->annuleGauche = e->fluxGauche ? DupliqueFlux(e->fluxGauche, true, true) : 0;
    e->annuleDroit = e->fluxDroit ? DupliqueFlux(e->fluxDroit, true, true) : 0;
    e->sauvegarde[0] = e->debutFenetre;
    e->sauvegarde[1] = e->finFenetre;
    e->sauvegarde[2] = e->debutSelection;
    e->sauvegarde[3] = e->finSelection;
}

// Answers for commands 1 to 18 of the menu. Those without a case of their own need a non-empty
// selection; 11 and 18 can't be chosen.
Boolean EstCommandeOndePossible(int16_t commande)
{
    const EtatEditionPiste *e = E();
    const Boolean selection = e->finSelection > e->debutSelection;
    switch (commande) {
    case 1: return e->annuleGauche != 0;
    case 4:
    case 5: return ExisteScrapAudio();
    // Going back to the whole stream is offered only while the window leaves some of it out.
    case 9: return !(e->debutFenetre == 0 && e->finFenetre == (int32_t)GetTailleFlux(e->fluxGauche));
    case 10: return true;
    case 11:
    case 18: return false;
    default: return selection;
    }
}

// An audio change: the derived streams go and the picture is rebuilt.
static void Change(void)
{
    LibereFluxDerives();
    // Only a request: the dialog loop sees the flag, clears it, redraws, and hands the streams
    // again to a running preview.
    E()->redessiner = 1;
}

// Gets a stream, the start and the end in stream samples; the result tells SurLesDeux whether to
// go on to the right channel.
typedef Boolean (*OperationFlux)(int16_t, uint32_t, int32_t);

// Applies one operation to the left stream, then to the right one if there is one and the left
// succeeded. With copies set, the undo snapshot is taken first so that it holds the audio from
// before the operation.
static void SurLesDeux(OperationFlux op, uint32_t a, uint32_t b, Boolean copies)
{
    EtatEditionPiste *e = E();
    if (copies)
        PrendCopiesAnnulation();
    if (op(e->fluxGauche, a, (int32_t)b) && e->fluxDroit)
        op(e->fluxDroit, a, (int32_t)b);
    Change();
}

// Commands are the menu's numbers, and some are built from others: 3 runs 2 then 6, and 4 runs 6
// before it inserts. Here a and b are stream positions fixed on entry: a window starting at 1000
// with a selection of 200 to 500 gives 1200 and 1500.
void ExecuteCommandeOnde(DialogPtr dialogue, int16_t commande)
{
    EtatEditionPiste *e = E();
    const uint32_t a = (uint32_t)(e->debutFenetre + e->debutSelection);
    const uint32_t b = (uint32_t)(e->debutFenetre + e->finSelection);
    const Boolean selection = b > a;
    switch (commande) {
    case 1:
        if (e->annuleGauche) {
            if (e->fluxGauche)
                DisposeFlux(e->fluxGauche);
            if (e->fluxDroit)
                DisposeFlux(e->fluxDroit);
            // The copies themselves become the working streams, so their fields are zeroed to
            // leave one owner. Nothing is kept of the undone state, and command 1 stays
            // unavailable until the next snapshot.
            e->fluxGauche = e->annuleGauche;
            e->fluxDroit = e->annuleDroit;
            e->annuleGauche = e->annuleDroit = 0;
            // The window comes back before the selection, because SetSelectionOnde clamps to the
            // current window.
            e->debutFenetre = e->sauvegarde[0];
            e->finFenetre = e->sauvegarde[1];
            MajLongueurOnde(dialogue);
            SetSelectionOnde(dialogue, e->sauvegarde[2], e->sauvegarde[3]);
            Change();
        }
        break;
    case 2:
        if (selection) {
            // The scrap is emptied first, then filled left before right; commands 4 and 5 take the
            // channels in the same order.
            ViderScrapAudio();
            AjouteBlocScrapAudio(e->fluxGauche, a, b);
            if (e->fluxDroit)
                AjouteBlocScrapAudio(e->fluxDroit, a, b);
        }
        break;
    case 3:
        if (selection) {
            ExecuteCommandeOnde(dialogue, 2);
            ExecuteCommandeOnde(dialogue, 6);
        }
        break;
    case 4:
        if (ExisteScrapAudio()) {
            // Removes the selection that the paste replaces, and also takes the undo copies for
            // the whole paste. Taking others after it would lose the removed audio.
            ExecuteCommandeOnde(dialogue, 6);
            // Command 6 leaves an empty selection at the old start, which is where the scrap goes
            // in.
            const uint32_t p = (uint32_t)(e->debutFenetre + e->debutSelection);
            RembobineScrapAudio();
            const int32_t n = InsereDataScrapPisteNumerique(e->fluxGauche, p);
            if (e->fluxDroit)
                InsereDataScrapPisteNumerique(e->fluxDroit, p);
            // The window grows before the selection moves, or the new place could be clamped. With
            // a start at 200 and 400 samples inserted, the end moves by 400 and the selection
            // becomes empty at 600.
            e->finFenetre += n;
            MajLongueurOnde(dialogue);
            SetSelectionOnde(dialogue, e->debutSelection + n, e->debutSelection + n);
            Change();
        }
        break;
    case 5:
        if (ExisteScrapAudio()) {
            PrendCopiesAnnulation();
            RembobineScrapAudio();
            // Uses the positions as they are and leaves the window's length alone, unlike command
            // 4. The right channel follows only if the left one succeeded.
            if (AjouteDataScrapPisteNumerique(e->fluxGauche, a, b) && e->fluxDroit)
                AjouteDataScrapPisteNumerique(e->fluxDroit, a, b);
            Change();
        }
        break;
    case 6:
        // Taken even with no selection, because command 4 relies on this call for its undo copies
        // when it inserts at a point.
        PrendCopiesAnnulation();
        if (selection) {
            SupprimeZoneFlux(e->fluxGauche, a, b - a);
            if (e->fluxDroit)
                SupprimeZoneFlux(e->fluxDroit, a, b - a);
            // Deleting 1200 to 1500 brings the window's end back by 300, and the selection closes
            // up on its start. The end must be right first, as SetSelectionOnde clamps to it.
            e->finFenetre -= (int32_t)(b - a);
            MajLongueurOnde(dialogue);
            SetSelectionOnde(dialogue, e->debutSelection, e->debutSelection);
            Change();
        }
        break;
    case 7:
        if (selection) {
            PrendCopiesAnnulation();
            WriteFluxSilencePosition(e->fluxGauche, a, (int32_t)(b - a));
            if (e->fluxDroit)
                WriteFluxSilencePosition(e->fluxDroit, a, (int32_t)(b - a));
            Change();
        }
        break;
    case 8:
        if (selection) {
            PrendCopiesAnnulation();
            // Only the window narrows to the selection; the samples outside stay in the streams,
            // so command 9 can bring them back. The undo copies also hold the former window.
            e->debutFenetre = (int32_t)a;
            e->finFenetre = (int32_t)b;
            InitVueOnde(dialogue);
            // Set directly rather than through Change(): the audio is the same, so the derived
            // streams remain valid.
            e->redessiner = 1;
        }
        break;
    case 9:
        e->debutFenetre = 0;
        // Stream sizes are unsigned but window positions are signed 32-bit, hence the cap.
        e->finFenetre = (int32_t)std::min<uint32_t>(GetTailleFlux(e->fluxGauche), INT32_MAX);
        InitVueOnde(dialogue);
        e->redessiner = 1;
        break;
    case 10: SetSelectionOnde(dialogue, 0, LongueurFenetre()); break;
    case 12:
        // The search works in stream positions, so the window's start is taken off each result.
        // The left channel decides for both, and a result outside the window is clamped.
        SetSelectionOnde(dialogue, CherchePassageZero(e->fluxGauche, (int32_t)a) - e->debutFenetre,
                         CherchePassageZero(e->fluxGauche, (int32_t)b) - e->debutFenetre);
        break;
    case 13:
        if (selection)
            SurLesDeux(InversePhaseFlux, a, b, true);
        break;
    case 14:
        if (selection)
            SurLesDeux(RenverseFlux, a, b, true);
        break;
    case 15:
        // The selection is tested first, so the settings dialog isn't opened for nothing. If that
        // dialog returns false, neither the audio nor the undo copies are touched.
        if (selection && DialogueVolumePiste())
            SurLesDeux(VolumeFlux, a, b, true);
        break;
    case 16:
        if (selection && DialogueFonduPiste())
            SurLesDeux(FonduFlux, a, b, true);
        break;
    case 17:
        if (selection)
            SurLesDeux(SupprimeOffsetFlux, a, b, false);
        break;
    default: break;
    }
}

// Opens the command menu on a one-pixel rectangle at the click, then runs the choice.
void MenuCommandesOnde(DialogPtr dialogue, Point point)
{
    Rect ancre = {point.v, point.h, (int16_t)(point.v + 1), (int16_t)(point.h + 1)};
    MenuHandle menu = CreeMenuTemporaire(&ancre, kMenuCommandes);
    if (!menu)
        return;
    uint32_t actifs = 0;
    // Command i sits in bit i - 1. With no selection, no undo copy, an empty scrap and the whole
    // stream in the window, only command 10 is possible and the mask is 0x200.
    for (int16_t i = 1; i <= 18; i++)
        if (EstCommandeOndePossible(i))
            actifs |= 1u << (i - 1);
    RemplitMenuSTRMasque(menu, kListeCommandes, 0, actifs);
    // Indexed by command number, with 0 for no shortcut; entry 0 is a filler. These letters are
    // only shown here, so they must agree with the cases in FiltreClavierOnde, which acts on them.
    const char touches[] = {0, 'Z', 'C', 'X', 'V', 0, 0, 'E', 'R', 'T', 'A'};
    for (int16_t i = 1; i <= 10; i++)
        if (touches[i])
            SetItemCmd(menu, i, touches[i]);
    const int16_t choix = PopupMenuSouris(menu, 0);
    DisposeMenuTemporaire(menu);
    if (choix > 0 && choix != 11 && choix != 18)
        ExecuteCommandeOnde(dialogue, choix);
}

// Sees key events before the dialog does. Returning true with the item set to kItemAucun marks the
// key as used up, so the loop has no item to act on; false leaves it to the dialog's normal
// handling.
static Boolean FiltreClavierOnde(ContexteDialogue *contexte, EventRecord *ev, int16_t *item)
{
    if (!contexte || !ev || (ev->what != keyDown && ev->what != autoKey))
        return false;
    const int c = (int)(ev->message & 0xFF);
    if (ev->modifiers & cmdKey) {
        int16_t commande = 0;
        // Clearing bit 0x20 makes both letter cases match: 'z' is 0x7A and becomes 0x5A, 'Z'.
        switch (c == 8 ? 8 : (c & ~0x20)) {
        case 8: commande = 6; break;
        case 'A': commande = 10; break;
        case 'C': commande = 2; break;
        case 'E': commande = 7; break;
        case 'R': commande = 8; break;
        case 'T': commande = 9; break;
        case 'V': commande = 4; break;
        case 'X': commande = 3; break;
        case 'Z': commande = 1; break;
        default: return false;
        }
        // EstCommandeOndePossible isn't asked here: the commands that need a selection, a scrap or
        // an undo copy test for it themselves.
        ExecuteCommandeOnde(contexte->dialogue, commande);
        *item = kItemAucun;
        return true;
    }
    // The space bar belongs to the preview throughout the dialog, so it doesn't reach the number
    // fields.
    if (c == ' ') {
        BasculeEcoute(contexte->dialogue);
        *item = kItemAucun;
        return true;
    }
    return false;
}

// ---------------------------------------------------------------------------
// The dialog.

namespace {
// What the dialog needs besides the shared record; it lives only as long as one run of
// DialogueEditionPiste.
struct Dialogue {
    DialogPtr d = nullptr;
    ListHandle liste = nullptr;
    std::vector<PorteeHdl> pistes; // one per row but the last
    // Borrowed, not owned: either the caller's text or the file-name buffer of
    // DialogueEditionPiste, and both must outlive the dialog.
    const char *titre = nullptr;
    char titreDialogue[256] = "";
    Boolean import = false;
};
// Lets the list's drawing callback, which gets just the dialog and the item, reach the list. It
// points to a local of DialogueEditionPiste and must be null again before that returns.
Dialogue *sDialogue;
} // namespace

static void DessineListeDestinations(DialogPtr d, int16_t)
{
    if (sDialogue && sDialogue->liste)
        DessineListe(d, sDialogue->liste);
}

static void DessineVue(DialogPtr d, int16_t item) { DessineZoneOnde(d, item); }

// The picture buttons: the preview (135 idle, 134 while it plays) and the
// three tools (170 select, 174 zoom, 169 pencil), the current tool drawn
// pressed in.
enum { kPictEcouteArretee = 135, kPictEcouteEnCours = 134, kPictSelection = 170, kPictZoom = 174, kPictCrayon = 169 };

// Paints the background and frame first, so an item whose picture can't be loaded still shows as a
// button. The colour goes back to black before the picture so the frame's colour isn't left set.
void DessineBoutonImageItem(DialogPtr d, int16_t item, int16_t image, Boolean enfonce)
{
    Rect r;
    GetRectItem(d, item, &r);
    const RGBColor fond = enfonce ? RGBColor{0xB400, 0xC800, 0xE600} : RGBColor{0xF000, 0xF000, 0xF000};
    const RGBColor cadre = enfonce ? RGBColor{0x2800, 0x4600, 0x8C00} : RGBColor{0x8C00, 0x8C00, 0x9600};
    RGBForeColor(&fond);
    PaintRect(&r);
    RGBForeColor(&cadre);
    _FrameRect(&r);
    const RGBColor noir = {0, 0, 0};
    RGBForeColor(&noir);
    if (Handle pic = GetPicture(image))
        DrawPicture(pic, &r);
}

static void DessineEcoute(DialogPtr d, int16_t item)
{
    const bool enCours = E()->documentEcoute != nullptr;
    DessineBoutonImageItem(d, item, enCours ? kPictEcouteEnCours : kPictEcouteArretee, enCours);
}

static void DessineOutil(DialogPtr d, int16_t item)
{
    static const int16_t kImages[] = {kPictSelection, kPictZoom, kPictCrayon};
    // The item number gives both the index of the picture and the tool's value, so the kImages
    // order must follow the items and the tool constants.
    const int16_t outil = (int16_t)(item - kItemSelection);
    DessineBoutonImageItem(d, item, kImages[outil], E()->outil == outil);
}

// The channel choice makes sense only with a right stream, so the whole group is hidden without
// one. Mode 1 is stereo, 2 karaoke and anything else mono.
static void MontreCanaux(DialogPtr d)
{
    EtatEditionPiste *e = E();
    const Boolean droite = e->fluxDroit != 0;
    for (int16_t i = kItemStereo; i <= kItemCadreCanaux; i++)
        MontreItem(d, i, droite);
    if (droite)
        SetGroupeRadio(d, kItemStereo, kItemKaraoke,
                       e->modeCanaux == 1 ? kItemStereo : e->modeCanaux == 2 ? kItemKaraoke : kItemMono);
}

static void TitreAvec(DialogPtr d, const char *base, const char *nom, const char *titre)
{
    CarboniseSetDialogTitle(d, base);
    // The dialog's own title, then ": " and each text.
    char texte[600] = "";
    // The separator appears only between two non-empty texts: "Voix" and "a.wav" give "Voix:
    // a.wav", while "Voix" alone stays as it is.
    snprintf(texte, sizeof texte, "%s%s%s", nom ? nom : "", nom && *nom && titre && *titre ? ": " : "",
             titre ? titre : "");
    SetTitreDialogue(d, texte);
}

// Brings the record and the items in line with the selected row; run at opening, after a click in
// the list and after the audio is replaced. A row past the end of pistes is the new track, stored
// as a null destination.
static void MajDestination(Dialogue *g)
{
    EtatEditionPiste *e = E();
    DialogPtr d = g->d;
    const int16_t ligne = GetLigneSelectionnee(g->liste);
    e->destination = ligne >= 0 && ligne < (int16_t)g->pistes.size() ? g->pistes[(size_t)ligne] : nullptr;
    // Cleared before the search, so a marker of the previously chosen track can't remain; -1 means
    // no limit.
    e->limiteMarqueur = -1;
    MontreItem(d, kItemArretMarqueur, 0);
    if (e->destination) {
        char nom[256] = "";
        GetTexteLigne(g->liste, ligne, nom);
        TitreAvec(d, g->titreDialogue, nom, g->titre);
        // The choice between replacing, inserting and mixing is offered only for an import into an
        // existing track.
        for (int16_t i = kItemRemplacer; i <= kItemCadreEcriture; i++)
            MontreItem(d, i, g->import);
        const uint32_t longueur = GetLongueurFluxPiste(e->destination);
        const uint32_t m = MarqueurSuivant(e->destination, (uint32_t)std::max(0, e->decalagePiste));
        // Keeps a marker only if it lies inside the track and before the end of the incoming
        // audio; the sum is made in 64 bits so it can't overflow. With an offset of 10000 and 5000
        // samples, a marker at 12000 passes and gives a limit of 2000, counted from the stream's
        // start.
        if (m != 0 && m < longueur && (int64_t)m < (int64_t)e->decalagePiste + e->longueurFlux) {
            e->limiteMarqueur = (int32_t)m - e->decalagePiste;
            MontreItem(d, kItemArretMarqueur, 1);
            SetValeurItem(d, kItemArretMarqueur, e->arretMarqueur);
        }
    } else {
        char nouvelle[kTeloIndStringUTFBytes] = "";
        GetIndStringUTF(nouvelle, 1000, kChaineNouvellePiste);
        TitreAvec(d, g->titreDialogue, nouvelle, g->titre);
        for (int16_t i = kItemArretMarqueur; i <= kItemCadreEcriture; i++)
            MontreItem(d, i, 0);
    }
    // Fills in the time texts even when the selection hasn't moved, and clamps it if the audio
    // just loaded has a shorter window.
    SetSelectionOnde(d, e->debutSelection, e->finSelection);
    InitVueOnde(d);
    RedessineOnde(d);
}

// Lists the score's audio tracks, then the new-track row. Each track goes into pistes and into the
// list together, so row numbers match indexes; the extra last row has no entry in pistes.
static void RemplitDestinations(Dialogue *g, SDoc *doc, PorteeHdl destination)
{
    g->liste = CreeListeItem(g->d, kItemListe, DessineListeDestinations, nullptr, nullptr, nullptr, 0);
    if (!g->liste)
        return;
    (*g->liste)->selFlags = lOnlyOne;
    PartitionHdl partition = doc ? doc->partitionCourante : nullptr;
    int16_t choisie = 0;
    for (int16_t s = 0; partition && s < (*partition)->nbPortees; s++) {
        PorteeHdl p = (*partition)->portees[s];
        if (!p || (*p)->type != kPortePisteAudio)
            continue;
        char nom[256] = "";
        GetNomPortee(p, nom);
        // The vector's size before the push is the row this track is about to get.
        if (p == destination)
            choisie = (int16_t)g->pistes.size();
        g->pistes.push_back(p);
        AjouteCelluleFin(g->liste, nom[0] ? nom : "<...>");
    }
    char nouvelle[kTeloIndStringUTFBytes] = "";
    GetIndStringUTF(nouvelle, 1000, kChaineNouvellePiste);
    AjouteCelluleFin(g->liste, nouvelle);
    if (!destination && g->pistes.empty())
        choisie = 0;
    SelectLigne(g->liste, choisie);
    // With no track to choose from the list is hidden, but its one row stays selected, so
    // MajDestination still finds the new track.
    if (g->pistes.empty()) {
        MontreItem(g->d, kItemListe, 0);
        MontreItem(g->d, kItemTitreListe, 0);
    }
    LDoDraw(true, g->liste);
}

// Replace Audio...: another file, decoded in its own rate and width, becomes
// the working audio (the previous one kept as the undo copies).
static void RemplaceAudio(Dialogue *g, char *titre, size_t taille)
{
    EtatEditionPiste *e = E();
    char chemin[1024] = "";
    if (!DialogueOuvrirFichier(chemin, sizeof chemin, "wav,aif,aiff,mp3,ogg,raw", nullptr, 0))
        return;
    // The preview must let go of the working streams before they are disposed below.
    StopEcoute(g->d);
    static const RecognisseurAudio kRecognisseurs[] = {ImporteFichierWAV, ImporteFichierAIFF, ImporteFichierMP3,
                                                      LitFichierOgg, ImporteFichierBrut};
    uint32_t hz = 0;
    uint8_t stereo = 0, format = 0;
    int16_t bits = 0;
    uint16_t temp = kImportDecline;
    // The first importer that doesn't decline ends the search, even if it fails, so a damaged file
    // isn't offered to the next ones.
    for (size_t i = 0; i < sizeof kRecognisseurs / sizeof kRecognisseurs[0] && temp == kImportDecline; i++)
        temp = kRecognisseurs[i](chemin, &hz, &stereo, &bits, &format);
    if (temp == kImportDecline || temp == kImportEchoue)
        return;
    // Taken only once a file was recognised, so a refused file costs neither the working audio nor
    // the earlier undo copies.
    PrendCopiesAnnulation();
    LibereFluxDerives();
    if (e->fluxGauche)
        DisposeFlux(e->fluxGauche);
    if (e->fluxDroit)
        DisposeFlux(e->fluxDroit);
    // Zeroed because the failure path below runs command 1, which disposes whatever these fields
    // still name.
    e->fluxGauche = e->fluxDroit = 0;
    int16_t gauche = 0, droite = 0, mode = 0;
    const Boolean ok = DecoupeTempEnFlux((int16_t)temp, hz, stereo != 0, bits, format != 0, hz, bits, &gauche, &droite,
                                         &mode);
    if (!ok || !gauche) {
        // Nothing decoded: the previous audio comes back.
        ExecuteCommandeOnde(g->d, 1);
        return;
    }
    e->fluxGauche = gauche;
    e->fluxDroit = droite;
    e->modeCanaux = droite ? mode : 0;
    e->frequence = (int32_t)hz;
    e->bits = bits;
    e->debutFenetre = 0;
    e->finFenetre = (int32_t)std::min<uint32_t>(GetTailleFlux(gauche), INT32_MAX);
    InitVueOnde(g->d);
    MontreCanaux(g->d);
    e->redessiner = 1;
    const char *nom = strrchr(chemin, '/');
    snprintf(titre, taille, "%s", nom ? nom + 1 : chemin);
    g->titre = titre;
}

// Runs on each pass of the dialog loop. The tool's cursor shows only inside rectVue, which is read
// once at opening.
static void CurseurVue(DialogPtr d)
{
    Point p;
    GetMouse(&p);
    const EtatEditionPiste *e = E();
    if (!_PtInRect(p, &e->rectVue)) {
        SetCurseur(40);
        return;
    }
    EventRecord ev;
    const Boolean majuscule = EventAvail(0, &ev) && (ev.modifiers & shiftKey);
    SetCurseur(e->outil == kOutilOndeZoom ? (majuscule ? 34 : 33) : e->outil == kOutilOndeCrayon ? 8 : 1);
    (void)d;
}

// Returns 1 only if OK was chosen and the result was written. The streams stay the caller's to
// dispose, but gauche and droite are rewritten once the loop ends: undo or a replaced file may
// have disposed the ones passed in.
int32_t DialogueEditionPiste(SDoc *doc, const char *titre, PorteeHdl destination, int16_t *gauche, int16_t *droite,
                             int32_t premier, int32_t position, int16_t modeCanaux, Boolean import)
{
    EtatEditionPiste *e = E();
    if (!gauche || !*gauche)
        return 0;
    StopLecture(1, 0);
    const uint32_t hz = UnpackSampleRate(GetSampleRateFlux(*gauche));
    const int16_t bits = GetNbBitsFlux(*gauche);
    // The record holds a single rate and width for both channels, so a pair that differs is
    // refused.
    if (droite && *droite &&
        (UnpackSampleRate(GetSampleRateFlux(*droite)) != hz || GetNbBitsFlux(*droite) != bits)) {
        Collapse("Impossible to edit stereo when different format on each channel.");
        return 0;
    }
    if ((int64_t)GetTailleFlux(*gauche) < premier)
        return 0;
    LibereFluxDerives();
    e->fluxGauche = *gauche;
    e->fluxDroit = droite ? *droite : 0;
    e->frequence = (int32_t)hz;
    e->bits = bits;
    e->destination = nullptr;
    // Distance from a stream position to its track position, not below 0. If premier is 2000 and
    // position 10000, it is 8000.
    e->decalagePiste = std::max(position - premier, 0);
    e->modeCanaux = e->fluxDroit ? modeCanaux : 0;
    e->debutFenetre = premier;
    e->finFenetre = (int32_t)std::min<uint32_t>(GetTailleFlux(*gauche), INT32_MAX);
    e->debutSelection = e->finSelection = 0;
    e->longueurFlux = e->finFenetre;
    e->limiteMarqueur = -1;
    e->outil = kOutilOndeSelection;
    e->document = doc;

    Dialogue g;
    g.titre = titre;
    g.import = import;
    sDialogue = &g;
    ContexteDialogue contexte;
    g.d = OuvreDialogue(kDialogueEdition, 2, true, false, true, &contexte);
    if (!g.d) {
        sDialogue = nullptr;
        return 0;
    }
    DialogPtr d = g.d;
    e->dialogue = d;
    CarboniseGetDialogTitle(d, g.titreDialogue);
    SetDialogCancelItem(d, kItemAnnuler);
    contexte.filtre = FiltreClavierOnde;
    GetRectItem(d, kItemVue, &e->rectVue);
    DefAfficheItem(d, kItemVue, DessineVue);
    e->ascenseur = CreeControlePerso(d, kItemAscenseur, 0, 0, 32000, TexteAscenseurOnde, ActionAscenseurOnde);
    // Replacing is preset even when these items stay hidden, because they are read on OK in every
    // case.
    SetGroupeRadio(d, kItemRemplacer, kItemMixer, kItemRemplacer);
    DefAfficheItem(d, kItemEcoute, DessineEcoute);
    for (int16_t i = kItemSelection; i <= kItemCrayon; i++)
        DefAfficheItem(d, i, DessineOutil);
    RemplitDestinations(&g, doc, destination);
    MontreCanaux(d);
    SetLongItem(d, kItemDebut, 0);
    SetLongItem(d, kItemFin, 0);
    MajDestination(&g);
    // Shown only once the list, the channels and the title are in place.
    _ShowWindow(GetDialogWindow(d));

    char titreFichier[256] = "";
    int16_t item = 0;
    Point souris = {0, 0};
    do {
        BoucleDialogueModale(&contexte, &item, &souris, nullptr);
        CurseurVue(d);
        EventRecord ev;
        EventAvail(0, &ev);
        switch (item) {
        case kItemVue:
            if (ev.modifiers & optionKey)
                MenuCommandesOnde(d, souris);
            else
                ClicVueOnde(d, souris, (ev.modifiers & shiftKey) != 0);
            break;
        case kItemDebut:
        case kItemFin: {
            char texte[kTailleTexteItem] = "";
            GetTexteItem(d, item, texte);
            // Text without a leading number reads as 0; SetSelectionOnde then clamps and orders
            // the ends.
            const int32_t v = (int32_t)strtol(texte, nullptr, 10);
            if (item == kItemDebut)
                SetSelectionOnde(nullptr, v, e->finSelection);
            else
                SetSelectionOnde(nullptr, e->debutSelection, v);
            // The calls above, with a null dialogue, only stored the values, so the view is
            // redrawn here. The next call then finds no change and refreshes the times without
            // rewriting the number being typed.
            RedessineItem(d, kItemVue);
            SetSelectionOnde(d, e->debutSelection, e->finSelection);
            break;
        }
        case kItemSelection:
        case kItemSelection + 1:
        case kItemCrayon:
            e->outil = (uint8_t)(item - kItemSelection);
            for (int16_t i = kItemSelection; i <= kItemCrayon; i++)
                RedessineItem(d, i);
            break;
        case kItemStereo:
        case kItemMono:
        case kItemKaraoke:
            // Clicking the mode already active changes nothing, so the picture isn't rebuilt for
            // it.
            if (GetValeurItem(d, item) != 1) {
                e->modeCanaux = item == kItemMono ? 0 : item == kItemKaraoke ? 2 : 1;
                SetGroupeRadio(d, kItemStereo, kItemKaraoke, item);
                e->redessiner = 1;
            }
            break;
        case kItemListe:
            // The click can close the dialog as OK; MajDestination still runs after it, so the row
            // just clicked is the one written.
            if (ClicListe(g.liste, item, false, souris))
                item = kItemOK;
            MajDestination(&g);
            break;
        case kItemEcoute:
            // The right button drags the preview's volume; it applies at
            // once to a running preview and to the next one.
            if (BoutonDroitAuClic())
                *VolumeEcoute() = SuitBoutonJoue(d, kItemEcoute, e->documentEcoute, *VolumeEcoute());
            else
                BasculeEcoute(d);
            break;
        case kItemSauve:
            // The window of the working streams as it stands, both
            // channels when there are two.
            ExportePisteAudio(e->fluxGauche, e->fluxDroit, (uint32_t)std::max<int32_t>(0, e->debutFenetre),
                              e->finFenetre);
            break;
        case kItemRemplace:
            RemplaceAudio(&g, titreFichier, sizeof titreFichier);
            MajDestination(&g);
            break;
        case kItemArretMarqueur:
            InverseCaseItem(d, item);
            e->arretMarqueur = GetValeurItem(d, item) == 1;
            RedessineItem(d, kItemVue);
            break;
        case kItemRemplacer:
        case kItemInserer:
        case kItemMixer: SetGroupeRadio(d, kItemRemplacer, kItemMixer, item); break;
        case kItemCommandes: MenuCommandesOnde(d, souris); break;
        default: break;
        }
        // One place gathers the redraws asked for during this pass. A running preview gets the
        // current streams too, since a command may have disposed the old ones: left and right in
        // stereo or when there is no right channel, otherwise the single karaoke or mono stream.
        if (e->redessiner) {
            e->redessiner = 0;
            RedessineOnde(d);
            if (e->documentEcoute) {
                if (e->modeCanaux == 1 || !e->fluxDroit)
                    InstalleFluxEcoute(e->fluxGauche, e->fluxDroit);
                else
                    InstalleFluxEcoute(e->modeCanaux == 2 ? e->fluxKaraoke : e->fluxMono, 0);
            }
        }
        SuitEcoute(d);
    } while (item != kItemOK && item != kItemAnnuler);

    // Stopped before the derived streams are freed and the working ones go back to the caller.
    StopEcoute(d);
    *gauche = e->fluxGauche;
    if (droite)
        *droite = e->fluxDroit;
    if (e->image) {
        KillPicture(e->image);
        e->image = nullptr;
    }
    int32_t resultat = 0;
    if (item == kItemOK) {
        // The score's undo is prepared before anything is written to it; it is separate from the
        // undo copies used inside the dialog.
        if (doc)
            PrepareUndo(doc, kPorteeEntiere, kUndoEdition);
        // 0 replaces, 1 inserts, 2 mixes.
        const int16_t mode = GetValeurItem(d, kItemMixer) == 1 ? 2 : GetValeurItem(d, kItemInserer) == 1 ? 1 : 0;
        // The tick is remembered from one destination to the next, so it counts only while its
        // item is visible, that is when the current track has a usable marker.
        const Boolean arret = EstItemVisible(d, kItemArretMarqueur) && e->arretMarqueur;
        PorteeHdl droiteDestination = nullptr;
        if (e->destination && e->fluxDroit && doc && doc->partitionCourante) {
            PartitionHdl partition = doc->partitionCourante;
            // The right channel goes to the staff just below, provided it exists and is an audio
            // track: for a destination at index 3, staff 4 is tested. Otherwise the right
            // destination is passed as null.
            const int16_t suivante = (int16_t)((*e->destination)->index + 1);
            if (suivante < (*partition)->nbPortees && (*(*partition)->portees[suivante])->type == kPortePisteAudio)
                droiteDestination = (*partition)->portees[suivante];
        }
        resultat = EcritResultatEdition(doc, e->destination, droiteDestination, e->decalagePiste, mode, arret) ? 1 : 0;
    }
    // Freed only after the result is written, and on Cancel as well.
    LibereFluxDerives();
    LibereAnnulation();
    DisposeListe(&g.liste);
    FermeDialogue(&contexte);
    e->ascenseur = nullptr;
    e->dialogue = nullptr;
    sDialogue = nullptr;
    return resultat;
}

void EditeSelectionPisteNumerique(SDoc *doc)
{
    PartitionHdl partition = doc ? doc->partitionCourante : nullptr;
    PorteeHdl piste = nullptr;
    int32_t debut = 0, fin = 0;
    if (!partition || !GetSelectionAudio(partition, &piste, &debut, &fin) || !piste)
        return;
    // An empty selection stands for the whole track.
    if (debut >= fin) {
        debut = 0;
        fin = GetDureePiste(piste);
    }
    const uint32_t longueur = GetTailleFlux((*piste)->fluxPiste);
    // Both ends are held between 0 and the stream's length, so a selection running past the audio
    // is cut to it; if nothing is left, no dialog opens.
    const uint32_t d = std::min<uint32_t>((uint32_t)std::max(0, DureeEnEchantillons(piste, debut)), longueur);
    const uint32_t f = std::min<uint32_t>((uint32_t)std::max(0, DureeEnEchantillons(piste, fin)), longueur);
    if (f <= d)
        return;
    // The dialog edits a copy, so Cancel leaves the track's own stream untouched.
    int16_t gauche = DupliqueZoneFlux((*piste)->fluxPiste, d, f - d), droite = 0;
    if (!gauche)
        return;
    const int16_t suivante = (int16_t)((*piste)->index + 1);
    // The staff below serves as right channel only if the selection reaches it and it has audio of
    // the same rate and width; DialogueEditionPiste would refuse a mismatched pair.
    if ((*partition)->selection.bottom > (*piste)->index && suivante < (*partition)->nbPortees) {
        PorteeHdl p = (*partition)->portees[suivante];
        if (p && (*p)->type == kPortePisteAudio && (*p)->fluxPiste &&
            GetFrequencePisteNumerique(p) == GetFrequencePisteNumerique(piste) &&
            GetBitsPisteNumerique(p) == GetBitsPisteNumerique(piste))
            droite = DupliqueZoneFlux((*p)->fluxPiste, d, std::min(f, GetTailleFlux((*p)->fluxPiste)) - d);
    }
    // The copy starts at its own sample 0 but belongs at sample d of the track, hence the two
    // positions.
    DialogueEditionPiste(doc, nullptr, piste, &gauche, &droite, 0, (int32_t)d, droite ? 1 : 0, 0);
    // Disposes the streams the dialog handed back, which may no longer be the copies made above.
    if (gauche)
        DisposeFlux(gauche);
    if (droite)
        DisposeFlux(droite);
}
