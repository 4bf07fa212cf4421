// The model chooser dialog.
#include "BreChoixModele.h"
#include "ReglagesPartitionDialogue.h"

#include "BREPOBJ.h"
#include "BreAlertes.h"
#include "BreAscenseurs.h"
#include "BreCurseurs.h"
#include "BreDemandes.h"
#include "BreDialogueReglagesGraphiques.h"
#include "BreDialogue.h"
#include "BreDialogueCle.h"
#include "BreDocument.h"
#include "BreDossiers.h"
#include "BreItems.h"
#include "BreModeles.h"
#include "BreModelesPortees.h"
#include "ApercuPage.h"
#include "BreOuvreSauve.h"
#include "InfosDocument.h"
#include "BreListes.h"
#include "BreMesureCourte.h"
#include "BreDialogueTempoMarque.h"
#include "BreModelesListeUI.h"
#include "Paths.h"
#include "MiseAJourPartition.h"
#include "Portees.h"
#include "Preferences.h"
#include "SMISEPAG.h"
#include "AjustePages.h"
#include "ArithmetiqueMesures.h"
#include "TablesMesures.h"
#include "TonalitesCles.h"
#include "ColorManager.h"
#include "CompatAccessors.h"
#include "Controls.h"
#include "BackingScale.h"
#include "CopyBits.h"
#include "DrawPicture.h"
#include "Offscreen.h"
#include "SDESPAGE.h"
#include "Icons.h"
#include "Resources.h"
#include "Memory.h"
#include "Pictures.h"
#include "QuickDraw.h"
#include "Shapes.h"

#include <cstdio>
#include <cstring>
#include <initializer_list>

namespace {

// Runs the model chooser: a list of model files beside a preview of the selected one, with buttons
// that change what the model will give. The preview is a real invisible document held in sChoix. A
// button's function opens a dialog, stores the answer in the shared block of GetSurchargesModele,
// then usually calls Rafraichit, which frees the preview and loads the model again with the
// pending changes. What a dialog changed in the preview itself must therefore be copied out before
// that call. On OK the pending changes stay for the caller; otherwise they are cleared.
enum {
    kItemOK = 1,
    kItemAnnuler = 2,
    kItemListe = 3,
    kItemApercu = 4,
    kItemPage = 5,
    kItemPortees = 6,
    kItemTempo = 7,
    kItemArmure = 8,
    kItemSignature = 9,
    kItemInformations = 10,
    kItemLevee = 11,
    kItemReglages = 12,
    kItemFormat = 13,
    kItemAccompagnement = 14,
    kItemMesures = 15,
    kItemSystemes = 16,
    kItemPages = 17,
    kItemAjuste = 18,
    kItemNumeroPage = 19,
    kItemNbMesures = 20,
    kItemSauveModele = 21,
    kItemCache1 = 22,
    kItemCache2 = 23,
    kItemGraphiques = 24
};

const char kFichierEtatListe[] = "Modeles.cfg";
const int16_t kCurseurAttente = 39, kCurseurFleche = 40;
// The sheet's border and shadow reach up to 7 pixels outside the page rectangle (4 of border, 3 of
// shadow), so 16 keeps them inside the item.
const int16_t kMargeApercu = 16;

// State of the one open chooser, cleared with memset at each opening; its members must stay plain
// data for that.
struct EtatChoix {
    DialogPtr dialogue;
    ListeFichiers *liste;
    SDoc *apercu;               // the previewed document, null none
    int16_t nbPages;
    Rect rectPage;              // the page in the preview's layout
    int16_t page;
    ControlHandle controlePage;
    Boolean chargement;         // a model is being loaded: the preview draws nothing
    // Staves the user carried over from the previous model, added to the
    // next preview, null none.
    PartitionHdl porteesGardees;
};
EtatChoix sChoix;
ListeFichiers sListeChoix;

// Frees the staves still waiting to be added to a preview. The score is detached from its document
// first, so that DisposePartition finds no document through it.
void LiberePorteesGardees()
{
    if (sChoix.porteesGardees) {
        (*sChoix.porteesGardees)->document = nullptr;
        DisposePartition(sChoix.porteesGardees);
        sChoix.porteesGardees = nullptr;
    }
}

// The page number is left as it is, so that a rebuilt preview of the same model can show the same
// page again.
void LibereApercu()
{
    if (sChoix.apercu) {
        DisposeDocumentInvisible(sChoix.apercu);
        sChoix.apercu = nullptr;
    }
    sChoix.nbPages = 0;
}

// The previewed document of the selected row, made when missing.
void ConstruitApercu()
{
    // An existing preview is reused, which lets the drawing code call this at each update. A
    // caller that wants the pending changes shown must call LibereApercu first.
    if (sChoix.apercu)
        return;
    // Values from kValeurLigneDossier up stand for folder rows and negative ones for no selection;
    // neither has a model to load.
    const int32_t donnee = GetDonneeLigneSelectionnee(sChoix.liste);
    char chemin[kTailleCheminModele + 256];
    Boolean installation = false;
    if (donnee < 0 || donnee >= kValeurLigneDossier ||
        !GetCheminFichierModele(sChoix.liste, donnee, chemin, sizeof chemin, &installation))
        return;
    // The port is kept, and set again after the loading and after the layout, because the caller
    // may be in the middle of drawing the dialog.
    GrafPtr port;
    GetPort(&port);
    SDoc *doc = CreeDocumentInvisible();
    if (!doc)
        return;
    // sChoix.apercu is still null during the load, so an update of the preview item would start a
    // second load from here. The flag makes ProcApercuModele return at once instead.
    sChoix.chargement = true;
    const Boolean charge = ChargeModeleDocument(doc, chemin, 0, installation);
    sChoix.chargement = false;
    _SetPort(port);
    if (!charge) {
        DisposeDocumentInvisible(doc);
        return;
    }
    sChoix.apercu = doc;
    // Copies of the carried staves go at the end of the new model's staves: after a model of 3
    // staves the first one is inserted at index 3. A copy that could not be inserted belongs to
    // nobody and is disposed of here.
    if (sChoix.porteesGardees) {
        PartitionHdl partition = doc->partitionCourante, gardees = sChoix.porteesGardees;
        for (int16_t i = 0; i < (*gardees)->nbPortees; i++) {
            PorteeHdl copie = DupliquePortee(partition, (*gardees)->portees[i], 0);
            if (copie && !InserePorteeExistante(partition, copie, (*partition)->nbPortees))
                DisposePortee(copie);
        }
        // The originals are freed once copied, so they are added to one preview only. From here on
        // the kept score carries them through later rebuilds.
        LiberePorteesGardees();
        FinChangementPartition(partition, 1);
        GardePartitionModele(partition);
    }
    // Laid out once for its pages; drawing a page only records it.
    int16_t nb = 0;
    PrepareDocumentInvisible(doc, &sChoix.rectPage, &nb);
    _SetPort(port);
    sChoix.nbPages = nb;
    // A page that still exists stays shown; page 5 of a model that now has 3 pages goes back to 1.
    if (sChoix.page < 1 || sChoix.page > nb)
        sChoix.page = 1;
}

void MetAJourTextes(DialogPtr dialogue)
{
    char texte[64] = "";
    if (sChoix.apercu && sChoix.apercu->partitionCourante)
        snprintf(texte, sizeof texte, "%d", (int)(*sChoix.apercu->partitionCourante)->nbMesures);
    SetTexteItem(dialogue, kItemNbMesures, texte);
    texte[0] = 0;
    if (sChoix.apercu)
        snprintf(texte, sizeof texte, "%d/%d", (int)sChoix.page, (int)sChoix.nbPages);
    SetTexteItem(dialogue, kItemNumeroPage, texte);
    if (sChoix.controlePage) {
        // The maximum goes before the value, since a control holds its value within its range:
        // page 3 set under an old maximum of 1 would be cut to 1. Without pages the range is 1 to
        // 1.
        SetCtlMax(sChoix.controlePage, (int16_t)(sChoix.nbPages > 1 ? sChoix.nbPages : 1));
        SetCtlValue(sChoix.controlePage, (int16_t)(sChoix.page > 0 ? sChoix.page : 1));
    }
}

// The preview rebuilt from the selection and the pending changes, and the
// buttons that need a preview enabled or not.
void Rafraichit(DialogPtr dialogue)
{
    // Freed first, because ConstruitApercu keeps a preview that already exists.
    LibereApercu();
    ConstruitApercu();
    RedessineItem(dialogue, kItemApercu);
    const int16_t actif = sChoix.apercu ? 1 : 0;
    for (int16_t item : {kItemPage, kItemPortees, kItemTempo, kItemGraphiques, kItemSignature, kItemInformations,
                         kItemLevee, kItemReglages, kItemFormat, kItemMesures, kItemSystemes, kItemPages,
                         kItemSauveModele, kItemAjuste, kItemCache2})
        ActiveItem(dialogue, item, actif);
    ActiveItem(dialogue, kItemArmure, actif);
    // Item 14 answers to the row: an accordion model of the full edition.
    FichierModele entree;
    const int32_t donnee = GetDonneeLigneSelectionnee(sChoix.liste);
    // The entry is read only after GetDonneeListeModeles has filled it; the order of the
    // conditions matters.
    ActiveItem(dialogue, kItemAccompagnement,
               donnee >= 0 && donnee < kValeurLigneDossier && GetDonneeListeModeles(sChoix.liste, donnee, &entree) &&
                       !entree.edition && entree.accordeon
                   ? 1
                   : 0);
    if (sChoix.apercu) {
        // Comes after the loop above, which has just enabled the time signature button: a model
        // with an accordion or guitar rhythm accompaniment turns it off again.
        PartitionHdl partition = sChoix.apercu->partitionCourante;
        const Partition *p = *partition;
        const Boolean accompagnement =
            (p->nbDefinitions != 0 && p->rythmeAccordeon) || (p->nbRythmesGuitare != 0 && p->rythmeSecondaire);
        ActiveItem(dialogue, kItemSignature, accompagnement ? 0 : 1);
    }
    MontreItem(dialogue, kItemAjuste, 0);
    MetAJourTextes(dialogue);
}


} // namespace


// The background and frame are drawn before the preview is looked for, so that a folder row or a
// model that fails to load leaves an empty grey panel rather than the previous page.
void DessineApercuModele(DialogPtr dialogue, int16_t item)
{
    Rect rect;
    GetRectItem(dialogue, item, &rect);
    RGBColor fond = {0xC000, 0xC400, 0xCC00};
    RGBForeColor(&fond);
    PaintRect(&rect);
    ForeColor(33);
    _FrameRect(&rect);
    // Builds the preview when it was released without a rebuild, as ChoisitPortees does.
    ConstruitApercu();
    if (!sChoix.apercu)
        return;
    InsetRect(&rect, kMargeApercu, kMargeApercu);
    if (sChoix.page < 1 || sChoix.page > sChoix.nbPages)
        sChoix.page = 1;
    DessineApercuPage(sChoix.apercu, sChoix.page, &sChoix.rectPage, &rect);
}

// True means that the key is used up and the dialog must not act on it.
Boolean ToucheListeChoixModele(ListeFichiers *liste, const EventRecord *evenement)
{
    if (!liste || !evenement)
        return false;
    const int c = (int)(evenement->message & 0xFF);
    // 13 is Return and 3 is Enter.
    if (c == 13 || c == 3) {
        // Return on a folder row opens or closes it; on a model row the
        // default button acts.
        if (GetDonneeLigneSelectionnee(liste) < kValeurLigneDossier)
            return false;
        BasculeDossierSelectionne(liste);
        return true;
    }
    return TraiteToucheListeFichiers(liste, evenement);
}

void LibereListeChoixModele(ListeFichiers **liste)
{
    if (liste && *liste) {
        DisposeListeFichiers(*liste);
        *liste = nullptr;
    }
}

// Drawing procedure of the preview item. It may be called with another port current, so it draws
// in the dialog's port and puts the caller's back.
void ProcApercuModele(DialogPtr dialogue, int16_t item)
{
    if (sChoix.chargement)
        return;
    GrafPtr ancien;
    GetPort(&ancien);
    _SetPort(GetDialogPort(dialogue));
    DessineApercuModele(dialogue, item);
    _SetPort(ancien);
}

namespace {

// The icons of what a model holds, at the right end of its row, 16 pixels
// apart: accordion ranges, notes, drums or rhythm patterns.
void DessineIconesModele(const FichierModele *entree, const Rect *rect)
{
    // Three places are enough, since rhythms and drums share one icon.
    int16_t icones[3], n = 0;
    if (entree->accordeon)
        icones[n++] = kIconeModeleAccordeon;
    if (entree->notes)
        icones[n++] = kIconeModeleNotes;
    if (entree->rythmes || entree->batterie)
        icones[n++] = kIconeModeleBatterie;
    for (int16_t i = 0; i < n; i++) {
        Handle icone = GetResource(TELO_FOURCC('I', 'C', 'O', 'N'), icones[i]);
        if (!icone)
            continue;
        // Counted from the right: with 3 icons and a right edge at 200 they start at 148, 164 and
        // 180, the last ending 4 pixels before the edge.
        const int16_t gauche = (int16_t)(rect->right - 4 - 16 * (n - i));
        const int16_t haut = (int16_t)((rect->top + rect->bottom) / 2 - 8);
        const Rect r = {haut, gauche, (int16_t)(haut + 16), (int16_t)(gauche + 16)};
        PlotIcon(&r, icone);
    }
}

// Makes the list at the opening and again after a model was saved. Its saved state is read before
// the rows are filled in. The selection then tries the last defined model, the model retained by
// the list, and at last the first model row.
Boolean ConstruitListe(DialogPtr dialogue)
{
    char installation[kTailleCheminModele] = "", utilisateur[kTailleCheminModele] = "";
    GetCheminDossier(kDosModelesInstall, installation, sizeof installation);
    GetCheminDossier(kDosModelesUtilisateur, utilisateur, sizeof utilisateur);
    SetCurseur(kCurseurAttente);
    sChoix.liste = &sListeChoix;
    // A folder whose path could not be found is passed as 0.
    const Boolean trouve = CreeListeFichiers(
        dialogue, kItemListe, sChoix.liste, nullptr, kTeloVolume, installation[0] ? RegisterFolderPath(installation) : 0,
        kTeloVolume, utilisateur[0] ? RegisterFolderPath(utilisateur) : 0, FiltreFichierModele, TraduitNomDossier,
        DessineIconesModele, false, true, false, false);
    if (!trouve)
        ErreurGrave(nullptr, true,
                    "No models found : please reinstall the program or download the models from our web site.");
    LitListeModeles(sChoix.liste, kFichierEtatListe);
    SetCurseur(kCurseurFleche);
    RemplitListeFichiers(sChoix.liste, 0, false);
    char dernier[64];
    GetNomDernierModele(dernier, sizeof dernier);
    // The last defined model has no row of its own: the model it was made
    // from stands for it.
    if (!SelectionneFichierParNom(sChoix.liste, dernier) && sChoix.liste->fichierRetenu[0])
        SelectionneFichierParNom(sChoix.liste, sChoix.liste->fichierRetenu);
    // Before any model was ever defined the first one is offered, so that
    // OK makes a score at once.
    ListHandle liste = GetListeFichiers(sChoix.liste);
    // Folder rows are passed over, so the row chosen can be loaded as a preview.
    if (liste && GetDonneeLigneSelectionnee(sChoix.liste) < 0)
        for (int16_t ligne = 0; ligne < (*liste)->dataBounds.bottom; ligne++) {
            const int32_t donnee = GetValeurLigneModeles(sChoix.liste, ligne);
            if (donnee >= 0 && donnee < kValeurLigneDossier) {
                SelectLigneAuto(liste, ligne);
                break;
            }
        }
    return trouve;
}

// Gives the list its keys before the dialog sees them. Return or Enter on a model row is not
// taken, and so reaches the default button.
Boolean FiltreChoix(ContexteDialogue *, EventRecord *evenement, int16_t *item)
{
    if (!evenement || (evenement->what != keyDown && evenement->what != autoKey))
        return false;
    const int c = (int)(evenement->message & 0xFF);
    const Boolean pris = ToucheListeChoixModele(sChoix.liste, evenement);
    // Reported as a hit on the list, so that the main loop redraws it and notices a changed
    // selection. Opening or closing a folder with Return reports no item.
    if (pris && c != 13 && c != 3)
        *item = kItemListe;
    return pris;
}

void ChoisitTempo(DialogPtr dialogue)
{
    SurchargesModele *s = GetSurchargesModele();
    // The dialog works on a copy; cancelling leaves the pending tempo and its flag untouched.
    DynamiquePortee marque = s->tempo;
    if (!DialogueReglagesValeurs(sChoix.apercu ? sChoix.apercu->partitionCourante : nullptr, &marque, false, false))
        return;
    s->tempo = marque;
    s->tempoFixe = 1;
    Rafraichit(dialogue);
}

void ChoisitSignature(DialogPtr dialogue)
{
    SurchargesModele *s = GetSurchargesModele();
    SignatureMesure signature;
    memset(&signature, 0, sizeof signature);
    // The dialog starts from the pending signature, else from that of the preview's bar 1, else
    // from zeros.
    if (s->signature)
        signature = *(const SignatureMesure *)*s->signature;
    else if (sChoix.apercu && sChoix.apercu->partitionCourante)
        GetSignatureMesure(sChoix.apercu->partitionCourante, 1, &signature);
    if (!DialogueArmureSignature(0, sChoix.apercu ? sChoix.apercu->partitionCourante : nullptr, nullptr, nullptr,
                                 &signature, GetChaineApp(kStrTitreSignature), nullptr))
        return;
    // The new block is made before the old one is disposed of, so that a lack of memory keeps the
    // earlier choice.
    Handle h = NewHandleMem(sizeof signature, TELO_FOURCC('t', 'v', 'i', 'd'));
    if (!h)
        return;
    memcpy(*h, &signature, sizeof signature);
    if (s->signature)
        DisposeHandleMem(s->signature);
    s->signature = h;
    Rafraichit(dialogue);
}

// The preview's texts, once the user confirmed them, go with whichever
// model is finally chosen.
void ChoisitInformations(DialogPtr dialogue)
{
    if (!sChoix.apercu || !DialogueInformationsDocument(sChoix.apercu, true))
        return;
    // Must come before Rafraichit, which disposes of the document that holds the confirmed texts.
    GardeInformationsModele(sChoix.apercu);
    Rafraichit(dialogue);
}

// An upbeat as long as a whole bar is no upbeat.
void ChoisitLevee(DialogPtr dialogue)
{
    if (!sChoix.apercu || !sChoix.apercu->partitionCourante)
        return;
    PartitionHdl partition = sChoix.apercu->partitionCourante;
    SurchargesModele *s = GetSurchargesModele();
    int32_t duree = s->levee > 0 ? s->levee : GetDureeMesure(partition, 0);
    // The shortened-bar dialog, with the whole bar offered first.
    if (!DialogueMesureCourte(sChoix.apercu, nullptr, &duree, true))
        return;
    // Compared with the second bar when there is one, because the first may already be shortened
    // by an earlier upbeat. With whole bars of 1920 ticks, 480 is kept as the upbeat and 1920 is
    // stored as 0, no upbeat.
    s->levee = duree > 0 && duree != GetDureeMesure(partition, (*partition)->nbMesures > 1 ? 1 : 0) ? duree : 0;
    Rafraichit(dialogue);
}

void ChoisitMesures(DialogPtr dialogue)
{
    if (!sChoix.apercu || !sChoix.apercu->partitionCourante)
        return;
    SurchargesModele *s = GetSurchargesModele();
    int16_t mesures = (*sChoix.apercu->partitionCourante)->nbMesures;
    if (!EditeShortDialogue(GetChaineApp(kStrNombreMesures), &mesures))
        return;
    // Brought into 1 to kNbMaxMesures rather than refused: 0 gives one bar.
    if (mesures < 1)
        mesures = 1;
    if (mesures > kNbMaxMesures)
        mesures = kNbMaxMesures;
    // Stored before the second question, so that the number of bars holds even if that one is
    // cancelled.
    s->nbMesures = mesures;
    // 0 asks for no forced line break at all, as the prompt says: -1.
    int16_t parLigne = s->mesuresParLigne > 0 ? s->mesuresParLigne : 0;
    if (EditeShortDialogue(GetChaineApp(kStrMesuresParLigne), &parLigne)) {
        if (parLigne == 0) {
            s->mesuresParLigne = -1;
        } else if (parLigne > 0) {
            // A forced number of bars per line needs forced breaks, so the flag that turns them
            // off is cleared. A negative answer changes nothing.
            s->mesuresParLigne = parLigne;
            s->sansCoupuresForcees = 0;
        }
    }
    Rafraichit(dialogue);
}

// The pending key starts as the preview's key at its first bar.
void ChoisitArmure(DialogPtr dialogue)
{
    if (!sChoix.apercu || !sChoix.apercu->partitionCourante)
        return;
    SurchargesModele *s = GetSurchargesModele();
    // The block is made once, at the first use, and stays pending even when the dialog is then
    // cancelled.
    if (!s->tonalite) {
        s->tonalite = NewHandleMem(sizeof(Tonalite), TELO_FOURCC('t', 'o', 'n', 'a'));
        if (!s->tonalite)
            return;
        GetTonalitePartition(sChoix.apercu->partitionCourante, 0, (Tonalite *)*s->tonalite);
    }
    // Edited as a copy, so that cancelling keeps the key that was pending before.
    Tonalite tonalite;
    memcpy(&tonalite, *s->tonalite, sizeof tonalite);
    if (!DialogueArmureSignature(0, sChoix.apercu->partitionCourante, &tonalite, nullptr, nullptr,
                                 GetChaineApp(kStrTitreArmure), nullptr))
        return;
    memcpy(*s->tonalite, &tonalite, sizeof tonalite);
    Rafraichit(dialogue);
}

// The pointer leads into the preview's document and must not be used after LibereApercu or
// Rafraichit.
ReglagesPartition *ReglagesApercu()
{
    return sChoix.apercu ? GetReglagesPartitionDocument(sChoix.apercu, kReglagesPrincipal) : nullptr;
}

// The pending settings block, a copy of the preview's made when missing or
// when `copie` asks for it again.
Boolean ReglagesEnAttente(Boolean copie)
{
    SurchargesModele *s = GetSurchargesModele();
    const ReglagesPartition *r = ReglagesApercu();
    if (!r)
        return false;
    // A block just made holds nothing yet, so it is filled whatever `copie` says.
    if (!s->reglages) {
        s->reglages = NewHandleMem(sizeof *r, TELO_FOURCC('m', 'i', 's', 'a'));
        if (!s->reglages)
            return false;
        copie = true;
    }
    // Replaces the whole pending block, for callers whose command has changed the settings in the
    // preview itself.
    if (copie)
        memcpy(*s->reglages, r, sizeof *r);
    return true;
}

void ChoisitGraphiques(DialogPtr dialogue)
{
    if (!sChoix.apercu || !sChoix.apercu->partitionCourante || !DialogueReglagesGraphiques(sChoix.apercu))
        return;
    SurchargesModele *s = GetSurchargesModele();
    // The dialog changed the preview's own setup, so it is copied out here, before Rafraichit
    // frees that score.
    s->graphiques = (*sChoix.apercu->partitionCourante)->reglagesGraphiques;
    s->graphiquesFixes = 1;
    RedessineItem(dialogue, kItemCache2);
    Rafraichit(dialogue);
}

// The settings block stays pending even when the dialog is cancelled.
void ChoisitReglages(DialogPtr dialogue)
{
    if (!ReglagesEnAttente(false))
        return;
    SurchargesModele *s = GetSurchargesModele();
    // The dialog gets a bare pointer into the block, which has to stay in place as long as the
    // dialog is open; the lock is released whatever the answer.
    HLock(s->reglages);
    const Boolean ok = DialogueReglagesPartition(sChoix.apercu, (ReglagesPartition *)*s->reglages, 0, 1);
    HUnlock(s->reglages);
    if (ok)
        Rafraichit(dialogue);
}

void ChoisitFormat(DialogPtr dialogue)
{
    if (!sChoix.apercu || !DialogueMiseEnPageDocument(sChoix.apercu, false))
        return;
    FormatPageModele &f = GetSurchargesModele()->format;
    const DonneesDocumentNatif &n = sChoix.apercu->natif;
    // Paper, page rectangles and page setup choices are taken from the preview, where the dialog
    // left them, before the rebuild frees it.
    f.papierPerso = n.papierPerso;
    f.rectPapier = n.rectPapier;
    f.rectPage = n.rectPage;
    f.choix[0] = n.choixMiseEnPage[0];
    f.choix[1] = n.choixMiseEnPage[1];
    Rafraichit(dialogue);
}

// The command changes the gap between systems and the staves' room: the
// staves go with the kept score, the gap with the settings.
void ChoisitSystemes(DialogPtr dialogue)
{
    if (!sChoix.apercu || !SystemesParPage(sChoix.apercu->partitionCourante))
        return;
    GardePartitionModele(sChoix.apercu->partitionCourante);
    SurchargesModele *s = GetSurchargesModele();
    const ReglagesPartition *r = ReglagesApercu();
    // With a settings block already pending, just the two fields of the system gap are updated and
    // its other fields stay as they are; otherwise the preview's whole block becomes the pending
    // one.
    if (s->reglages && r) {
        ReglagesPartition *attente = (ReglagesPartition *)*s->reglages;
        attente->ecartSystemes = r->ecartSystemes;
        attente->systemesEntiers = r->systemesEntiers;
    } else {
        ReglagesEnAttente(true);
    }
    Rafraichit(dialogue);
}

void ChoisitPages(DialogPtr dialogue)
{
    if (!sChoix.apercu || !DialogueAjustePages(sChoix.apercu))
        return;
    // The page dialog works on the preview, so both its settings and its score are kept before
    // Rafraichit disposes of it.
    ReglagesEnAttente(true);
    GardePartitionModele(sChoix.apercu->partitionCourante);
    Rafraichit(dialogue);
}

// Staves changed on the preview go with the kept score to whichever model
// is previewed next, and to the score finally made.
void ChoisitPortees(DialogPtr dialogue)
{
    if (!sChoix.apercu || !DialogueModelesPortees(sChoix.apercu, 0, 1))
        return;
    ReorganiseMiseEnPage(sChoix.apercu, 0, 1);
    GardePartitionModele(sChoix.apercu->partitionCourante);
    // The preview is released without Rafraichit: drawing its item builds it again through
    // ConstruitApercu, and the buttons keep their state since the model is the same.
    LibereApercu();
    RedessineItem(dialogue, kItemApercu);
    MetAJourTextes(dialogue);
}

// Another model was selected while the kept score holds staves made from
// staff models: alert 214 asks whether to go back to the previous model,
// carry those staves over to the new one, or leave them. False when the
// previous model is selected again.
Boolean QuitteModele(const FichierModele *precedent)
{
    SurchargesModele *s = GetSurchargesModele();
    PartitionHdl gardee = s->partitionGardee;
    Boolean nommees = false;
    // One staff made from a staff model is enough to ask the question; without a kept score, or
    // with none of these staves in it, the change of model goes on silently.
    for (int16_t i = 0; gardee && i < (*gardee)->nbPortees && !nommees; i++)
        nommees = PorteeDeModele((*gardee)->portees[i]);
    if (!nommees) {
        GardePartitionModele(nullptr);
        return true;
    }
    switch (AlerteStandard(kAlerteStavesAjoutees)) {
    case 1:
        // When the previous model cannot be selected again, the change goes on as if the staves
        // were to be left.
        if (precedent && SelectionneFichierModele(sChoix.liste, precedent)) {
            DessineListeFichiers(sChoix.liste);
            return false;
        }
        GardePartitionModele(nullptr);
        return true;
    case 2:
        // Runs from the last staff down, because removing one shifts those after it: with staves 1
        // and 3 of 5 to keep, it removes 4, 2 and 0.
        for (int16_t i = (int16_t)((*gardee)->nbPortees - 1); i >= 0; i--)
            if (!PorteeDeModele((*gardee)->portees[i]))
                SupprimePortee(gardee, i, 0);
        LiberePorteesGardees();
        // The score changes owner: the pending block's pointer is cleared so that it has a single
        // owner. ConstruitApercu adds the staves and frees it; if the new model fails to load,
        // they wait for the next one.
        sChoix.porteesGardees = gardee;
        s->partitionGardee = nullptr;
        return true;
    default:
        GardePartitionModele(nullptr);
        return true;
    }
}

// The list made again shows the new model, and selects it when it lies in
// one of the list's folders, so that the user goes on with the model just
// saved rather than with whichever model the list offers first.
void SauveCommeModele(DialogPtr dialogue)
{
    if (!sChoix.apercu)
        return;
    char chemin[kTailleCheminModele + 256] = "";
    if (!SauveDocumentParType(sChoix.apercu, true, false, kTypeModele, 0, false, 0, true, chemin, false))
        return;
    // The old list is disposed of before ConstruitListe sets sChoix.liste again.
    LibereListeChoixModele(&sChoix.liste);
    ConstruitListe(dialogue);
    const char *nom = strrchr(chemin, '/');
    // The length takes in the slash: "/A/B/x" gives 5, for "/A/B/".
    const size_t longueurDossier = nom ? (size_t)(nom - chemin + 1) : 0;
    for (int16_t i = 0; nom && i < GetNbFichiersListeModeles(sChoix.liste); i++) {
        FichierModele entree;
        // Both the name and the folder must match, since the installed and the user's folders may
        // hold files of the same name.
        char dossierEntree[kTailleCheminModele];
        if (GetDonneeListeModeles(sChoix.liste, i, &entree) && strcmp(entree.nomFichier, nom + 1) == 0 &&
            GetCheminDossierFichier(sChoix.liste, i, dossierEntree, sizeof dossierEntree) &&
            strlen(dossierEntree) == longueurDossier && strncmp(dossierEntree, chemin, longueurDossier) == 0) {
            SelectionneFichierModele(sChoix.liste, &entree);
            break;
        }
    }
    DessineListeFichiers(sChoix.liste);
    sChoix.page = 1;
    Rafraichit(dialogue);
}

// The previewed document, with the user's changes, kept as the last
// defined model in the user's models folder.
void SauveDernierModele()
{
    if (!sChoix.apercu)
        return;
    char dossier[kTailleCheminModele], nom[64], chemin[kTailleCheminModele + 64];
    // Without a user's folder nothing is saved, and the chooser's answer does not depend on it.
    if (!GetCheminDossier(kDosModelesUtilisateur, dossier, sizeof dossier))
        return;
    GetNomDernierModele(nom, sizeof nom);
    snprintf(chemin, sizeof chemin, "%s%s", dossier, nom);
    SDoc *doc = sChoix.apercu;
    // Changes the preview itself, which the caller releases soon after; calling this with the
    // chooser still in use would change the previewed titles.
    snprintf(doc->natif.titres[0].texte, sizeof doc->natif.titres[0].texte, "$P32767\r$Tivane\r");
    const int16_t bak = Prefs.IsCreateBak;
    // Backup copies are turned off for this one save and the user's preference is put back after
    // it.
    Prefs.IsCreateBak = 0;
    SauveDocumentVersChemin(doc, chemin, kTypeNatif, 0, false);
    Prefs.IsCreateBak = bak;
}

} // namespace

// Answers true with the model's path in `chemin` after OK on a model row, and leaves the pending
// changes for the caller to use. In the other cases it answers false. `installation` and
// `rectDialogue` may be null.
Boolean DialogueChoixModele(char *chemin, size_t taille, int16_t mode, Boolean *installation, Rect *rectDialogue)
{
    if (chemin && taille > 0)
        chemin[0] = 0;
    if (!chemin || taille == 0)
        return false;
    memset(&sChoix, 0, sizeof sChoix);
    ContexteDialogue contexte;
    memset(&contexte, 0, sizeof contexte);
    DialogPtr dialogue = OuvreDialogue(kDialogueChoixModele, 3, false, false, true, &contexte);
    if (!dialogue)
        return false;
    sChoix.dialogue = dialogue;
    contexte.filtre = FiltreChoix;
    SetDialogCancelItem(dialogue, kItemAnnuler);
    CarboniseChangeDialogControlSizeKind(dialogue, kDialogueChoixModele, 1, 1, 1);
    DefAfficheItem(dialogue, kItemApercu, (ControlUserItemProcPtr)ProcApercuModele);
    MontreItem(dialogue, kItemCache1, 0);
    MontreItem(dialogue, kItemCache2, 0);
    sChoix.page = 1;
    sChoix.controlePage = CreeControleStandard(dialogue, kItemPage, 1, 1, 1);
    SetModeChoixModele(mode);
    // Changes left pending by an earlier opening must not reach this one's first preview.
    EffaceSurchargesModele();
    ConstruitListe(dialogue);
    MontreItem(dialogue, kItemAccompagnement, 0);
    // Mode 0 leaves the list, the preview, OK and Cancel: items 5 to 24 are hidden, apart from 18,
    // 22 and 23, which are hidden elsewhere.
    if (mode == 0) {
        for (int16_t item = kItemPage; item <= kItemGraphiques; item++)
            if (item != kItemAjuste && item != kItemCache1 && item != kItemCache2)
                MontreItem(dialogue, item, 0);
    }
    Rafraichit(dialogue);
    DessineListeFichiers(sChoix.liste);

    int16_t item = 0;
    Boolean choisi = false;
    for (;;) {
        // The selected row and its entry are read before the event, since QuitteModele may have to
        // select that model again once the selection has moved.
        const int32_t avant = GetDonneeLigneSelectionnee(sChoix.liste);
        FichierModele precedent;
        const Boolean avecPrecedent =
            avant >= 0 && avant < kValeurLigneDossier && GetDonneeListeModeles(sChoix.liste, avant, &precedent);
        Point souris = {0, 0};
        BoucleDialogueModale(&contexte, &item, &souris, nullptr);
        if (item == kItemListe) {
            Boolean doubleClic = false;
            // A key taken by FiltreChoix also arrives as this item; the point is passed on as a
            // click only when it is not 0, 0.
            if (souris.h != 0 || souris.v != 0)
                TraiteClicListeModeles(sChoix.liste, kItemListe, souris, &doubleClic);
            DessineListeFichiers(sChoix.liste);
            if (doubleClic) {
                item = kItemOK;
            }
        }
        // Tested before the loop is left, so that a double click on another model settles the kept
        // staves and builds its preview before OK saves it.
        if (GetDonneeLigneSelectionnee(sChoix.liste) != avant) {
            // Going back to the previous model keeps the page that was shown.
            if (QuitteModele(avecPrecedent ? &precedent : nullptr))
                sChoix.page = 1;
            Rafraichit(dialogue);
        }
        if (item == kItemOK || item == kItemAnnuler || item == kItemAnnule)
            break;
        switch (item) {
        case kItemTempo:
            ChoisitTempo(dialogue);
            break;
        case kItemSignature:
            ChoisitSignature(dialogue);
            break;
        case kItemInformations:
            ChoisitInformations(dialogue);
            break;
        case kItemMesures:
            ChoisitMesures(dialogue);
            break;
        case kItemLevee:
            ChoisitLevee(dialogue);
            break;
        case kItemSauveModele:
            SauveCommeModele(dialogue);
            break;
        case kItemArmure:
            ChoisitArmure(dialogue);
            break;
        case kItemGraphiques:
            ChoisitGraphiques(dialogue);
            break;
        case kItemReglages:
            ChoisitReglages(dialogue);
            break;
        case kItemFormat:
            ChoisitFormat(dialogue);
            break;
        case kItemSystemes:
            ChoisitSystemes(dialogue);
            break;
        case kItemPages:
            ChoisitPages(dialogue);
            break;
        // A click in the preview opens the staves dialog, like its button.
        case kItemApercu:
        case kItemPortees:
            ChoisitPortees(dialogue);
            break;
        case kItemPage:
            if (sChoix.controlePage) {
                SuitControleAction(dialogue, kItemPage, souris);
                const int16_t page = GetCtlValue(sChoix.controlePage);
                // Turning the page draws the same preview document again; no model is loaded.
                if (page != sChoix.page) {
                    sChoix.page = page;
                    RedessineItem(dialogue, kItemApercu);
                    MetAJourTextes(dialogue);
                }
            }
            break;
        default:
            break;
        }
    }

    if (item == kItemOK) {
        const int32_t donnee = GetDonneeLigneSelectionnee(sChoix.liste);
        Boolean depuisInstallation = false;
        // OK with a folder row selected, or without a path for the file, ends the dialog with
        // nothing chosen.
        if (donnee >= 0 && donnee < kValeurLigneDossier &&
            GetCheminFichierModele(sChoix.liste, donnee, chemin, taille, &depuisInstallation)) {
            choisi = true;
            if (installation)
                *installation = depuisInstallation;
            FichierModele entree;
            // Remembered for the next opening, where ConstruitListe selects this model in place of
            // the last defined one, which has no row.
            if (GetDonneeListeModeles(sChoix.liste, donnee, &entree))
                SetFichierRetenuListe(sChoix.liste, entree.nomFichier);
            // Needs the preview, so it comes before LibereApercu.
            SauveDernierModele();
        }
    }
    if (!choisi)
        EffaceSurchargesModele();
    LibereApercu();
    LiberePorteesGardees();
    // The state is written while the list and the dialog still exist; the list is freed next.
    if (sChoix.liste)
        SauveListeModeles(sChoix.liste, dialogue, kFichierEtatListe);
    LibereListeChoixModele(&sChoix.liste);
    if (sChoix.controlePage) {
        DisposeControl(sChoix.controlePage);
        sChoix.controlePage = nullptr;
    }
    // Gives the dialog's place in screen coordinates, read before the window is closed.
    // LocalToGlobal works in the current port, hence the switch to the dialog's port and back.
    if (rectDialogue) {
        Rect r = GetDialogPort(dialogue)->portRect;
        GrafPtr ancien;
        GetPort(&ancien);
        _SetPort(GetDialogPort(dialogue));
        Point a = {r.top, r.left}, b = {r.bottom, r.right};
        LocalToGlobal(&a);
        LocalToGlobal(&b);
        _SetPort(ancien);
        *rectDialogue = Rect{a.v, a.h, b.v, b.h};
    }
    FermeDialogue(&contexte);
    return choisi;
}
