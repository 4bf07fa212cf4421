// The harmonica settings dialog (1081): the model (built-in or custom,
// through the model editor), the base note, the breath-mark style with its
// previews, the line layout and the options, saving them as the default for
// new harmonica staves. Cancel gives the record back as it was when the
// dialog opened, the options the previews follow included. Main thread only.
#include "SGSTRYTHHarmonica.h"

#include "Annulation.h"
#include "BREPOBJ.h"
#include "BreAlertes.h"
#include "BreDialogue.h"
#include "BreDocument.h"
#include "BreItems.h"
#include "BreLangue.h"
#include "BreMenus.h"
#include "BreMenusPopup.h"
#include "BreNomsNotes.h"
#include "BreRessources.h"
#include "BreTablature.h"
#include "BreTablatures.h"
#include "ColorManager.h"
#include "DialogueStyleTablature.h"
#include "MetriquesPortee.h"
#include "Portees.h"
#include "QuickDraw.h"
#include "QuickDrawRecords.h"
#include "SGSTRYTHHarmonicaEditeur.h"
#include "Shapes.h"
#include "SRESOLUT.h"

#include <cstdio>
#include <cstring>

namespace {

// Runs the dialog as one modal loop around a shared state, sEtat, which DialogueReglagesHarmonica
// fills before opening the window because the preview drawing reads it. Affiche carries the record
// into the items and LitReglagesHarmonica carries the items back, on OK or when the defaults are
// saved. In between, AppliqueRegles runs after each handled item to hide, grey or force what the
// current choices do not allow. Most choices live in the items until the end, while the base, a
// custom model, bends and overblows reach the record earlier. A snapshot of the record serves both
// Cancel and the undo step.
enum {
    kItemOK = 1,
    kItemAnnuler = 2,
    kItemSansTablature = 3,
    kItemStyle = 4,
    kItemEditeModele = 5,
    kItemModele = 6,
    kItemBase = 7,
    kItemStyle0 = 8,
    kItemStyle4 = 12,
    kItemApercu0 = 13,
    kItemApercu3 = 16,
    kItemDisposition0 = 18,
    kItemDisposition1 = 19,
    kItemDisposition2 = 20,
    kItemBends = 21,
    kItemOverblows = 22,
    kItemInjouables = 23,
    kItemLignes = 24,
    kItemVoisines = 25,
    kItemCadre1 = 26,
    kItemCadre2 = 27,
    kItemTablature = 28,
    kItemSansMesures = 29,
    kItemOrdreBandes = 30,
    kItemCercles = 31,
    kItemDefaut = 32,
    kItemTemps = 33,

    kDialogueHarmonica = 1081,
    kMenuModeles = 300,
    kChaineModelePerso = 258,
    kChaineQuestionDefaut = 570,
    kActionTablature = 106
};

// The dialog's current model and the record it edits.
struct Etat {
    PorteeHdl portee;
    TablaturePorteeHdl t;
    // The id of the model on show. ChoisitModele and EditeModele change it here; the record's own
    // harmonica.modele follows when LitReglagesHarmonica runs.
    int32_t modele;
};
// One instance serves each opening in turn. LitReglagesHarmonica takes the model id from here,
// whichever record it is given to fill.
Etat sEtat;

const char *NomModele(const ModeleHarmonica *m)
{
    return GetLangueInterface() != 0 ? m->nomGb : m->nomFr;
}

void AfficheTitreModele(DialogPtr d)
{
    // The title has three sources, tried in order: the built-in model's name, the name stored in
    // the record, then a generic string. The custom id skips the table, so its name comes from the
    // record even if the search gives an index.
    const int32_t k = ChercheModeleHarmonica(sEtat.modele);
    const ModeleHarmonica *m = sEtat.modele == kModeleHarmonicaPerso ? nullptr : GetModeleHarmonica(k);
    char titre[64];
    const char *perso = (*sEtat.t)->harmonica.nomModele;
    if (m)
        snprintf(titre, sizeof titre, "%s", NomModele(m));
    else if (perso[0])
        snprintf(titre, sizeof titre, "%.31s", perso);
    else
        snprintf(titre, sizeof titre, "%s", GetChaineApp(kChaineModelePerso));
    SetTexteItem(d, kItemModele, titre);
    InvalideItem(d, kItemModele);
}

// Changes the text of the item and nothing else. The record keeps its old valeur1 until OK or
// EditeModele reads the text back through LitBase.
void AfficheBase(DialogPtr d, int32_t base)
{
    char nom[kTailleMaxNomNote];
    FormateNomNote((int16_t)base, 2, -1, nom);
    SetTexteItem(d, kItemBase, nom);
}

// The base note of item 7, -1 (the text selected, the warning shown) when
// it names no note.
int32_t LitBase(DialogPtr d)
{
    char texte[256];
    GetTexteItem(d, kItemBase, texte);
    // A pitch must lie in 0 to 127. Anything outside comes back as the single failure value -1, so
    // callers need test no more than the sign.
    const int16_t h = CvtNomNoteEnPitch(texte, nullptr, nullptr);
    if (h < 0 || h > 127) {
        SelectTexteItem(d, kItemBase);
        Avertissement(nullptr, true, "%s", "Bad base note");
        return -1;
    }
    return h;
}

// The preview model: the current model as the record's options make it.
Boolean ModeleApercu(ModeleHarmonica *m) { return CalculeModeleHarmonica(sEtat.modele, sEtat.portee, m); }

// Reads the items as they stand, so it has to run after they are set. The style 4 block comes
// before the circles block on purpose: with both checked, the first selects item 20, then the
// second greys the whole group and selects item 18, so the circles win.
void AppliqueRegles(DialogPtr d)
{
    ModeleHarmonica m;
    const Boolean connu = ModeleApercu(&m);
    // An unknown model counts as simple and keeps both check boxes visible. The test on connu
    // comes first because m holds nothing usable when the calculation failed.
    const Boolean simple = !connu || (!m.coulisse && !m.valves);
    MontreItem(d, kItemBends, simple ? 1 : 0);
    MontreItem(d, kItemOverblows, simple ? 1 : 0);
    // A custom model has no base item, which is why OK and EditeModele skip LitBase for it: the
    // user could not correct a hidden field.
    MontreItem(d, kItemBase, sEtat.modele != kModeleHarmonicaPerso ? 1 : 0);
    // The previews depend on the model and on the bend and overblow options, any of which may just
    // have changed, so all four are redrawn.
    for (int16_t k = kItemApercu0; k <= kItemApercu3; k++)
        InvalideItem(d, k);
    InvalideItem(d, kItemCadre1);
    InvalideItem(d, kItemCadre2);
    InvalideItem(d, kItemModele);
    // Style 4 has its own bands: separate blow and draw lines.
    if (GetValeurItem(d, kItemStyle4)) {
        // The last layout stays available and is selected, so the group never shows a choice that
        // style 4 does not use.
        ActiveItem(d, kItemDisposition0, 0);
        ActiveItem(d, kItemDisposition1, 0);
        SetGroupeRadio(d, kItemDisposition0, kItemDisposition2, kItemDisposition2);
    } else {
        ActiveItemsGroupe(d, 1, kItemDisposition0, kItemDisposition2 + 1);
    }
    // Circled slide marks stand on one band.
    if (GetValeurItem(d, kItemCercles)) {
        ActiveItemsGroupe(d, 0, kItemDisposition0, kItemDisposition2 + 1);
        SetGroupeRadio(d, kItemDisposition0, kItemDisposition2, kItemDisposition0);
    } else if (!GetValeurItem(d, kItemStyle4)) {
        // Skipped under style 4, since enabling the whole group here would undo the greying done
        // above.
        ActiveItemsGroupe(d, 1, kItemDisposition0, kItemDisposition2 + 1);
    }
    ActiveItem(d, kItemSansMesures, GetValeurItem(d, kItemTablature) ? 1 : 0);
}

// Gives the position within the group, not the item number: with item 10 checked in the group 8 to
// 12 the result is 2. A group with nothing checked gives 0, the same as its first button.
int16_t RadioCochee(DialogPtr d, int16_t premier, int16_t dernier)
{
    for (int16_t k = premier; k <= dernier; k++)
        if (GetValeurItem(d, k))
            return (int16_t)(k - premier);
    return 0;
}

// The reverse of LitReglagesHarmonica: an option added to one needs its line in the other, or the
// dialog will show one value and store another.
void Affiche(DialogPtr d)
{
    const TablaturePortee &r = **sEtat.t;
    const HarmonicaTablature &h = r.harmonica;
    AfficheTitreModele(d);
    AfficheBase(d, h.valeur1);
    // A style outside 0 to 4 falls back to the first button, so 2 selects item 10 and 7 selects
    // item 8. A layout above 2 is held at the last button instead.
    SetGroupeRadio(d, kItemStyle0, kItemStyle4, (int16_t)(kItemStyle0 + (h.valeur2 < 0 || h.valeur2 > 4 ? 0 : h.valeur2)));
    SetGroupeRadio(d, kItemDisposition0, kItemDisposition2,
                   (int16_t)(kItemDisposition0 + (h.valeur3 > 2 ? 2 : h.valeur3)));
    SetValeurItem(d, kItemBends, h.options[kOptionBends] != 0);
    SetValeurItem(d, kItemOverblows, h.options[kOptionOverblows] != 0);
    SetValeurItem(d, kItemInjouables, h.options[kOptionMarqueInjouables] != 0);
    SetValeurItem(d, kItemLignes, h.options[kOptionLignesHarmonica] != 0);
    SetValeurItem(d, kItemVoisines, h.options[kOptionSuitVoisines] != 0);
    SetValeurItem(d, kItemOrdreBandes, h.options[kOptionOrdreBandes] != 0);
    SetValeurItem(d, kItemCercles, h.options[kOptionCerclesCoulisse] != 0);
    SetValeurItem(d, kItemTemps, h.reserve != 0);
    // This check box reflects the type of the staff, not an option of the record, so OK has to
    // apply it through BasculeAffichageTablature.
    SetValeurItem(d, kItemTablature, (*sEtat.portee)->type == kPorteeTablature);
    SetValeurItem(d, kItemSansMesures, (r.options & kOptionTabSansMesures) != 0);
    // Comes last because the rules read the check boxes and radio buttons set just above.
    AppliqueRegles(d);
}

// The nine built-in models in a pop-up; the choice becomes current with
// its default base note.
void ChoisitModele(DialogPtr d)
{
    Rect r;
    GetRectItem(d, kItemModele, &r);
    MenuHandle menu = CreeMenuTemporaire(&r, kMenuModeles);
    if (!menu)
        return;
    // Menu rows count from 1, so 0 means no row to check. That is the case when the current model
    // is custom and matches no built-in id.
    int16_t coche = 0;
    for (int32_t k = 0; k < kNbModelesHarmonica; k++) {
        const ModeleHarmonica *m = GetModeleHarmonica(k);
        AjouteItemMenuCoche(menu, NomModele(m), m->id == sEtat.modele);
        if (m->id == sEtat.modele)
            coche = (int16_t)(k + 1);
    }
    const int16_t choix = PopupMenuSouris(menu, coche);
    DisposeMenuTemporaire(menu);
    // The row goes back to a table index by subtracting 1. A menu closed without a choice gives no
    // model, and the state stays as it was.
    const ModeleHarmonica *m = choix > 0 ? GetModeleHarmonica(choix - 1) : nullptr;
    if (!m)
        return;
    sEtat.modele = m->id;
    AfficheTitreModele(d);
    // The default base replaces whatever the user had typed, even when the same model is picked
    // again.
    AfficheBase(d, m->baseDefaut);
}

// The current model in the model editor; confirmed, it becomes the
// record's custom model.
void EditeModele(DialogPtr d)
{
    // The typed base goes into the record before ModeleApercu computes the model from the staff.
    // It stays there if the editor is then cancelled; cancelling the dialog itself puts the old
    // one back.
    if (sEtat.modele != kModeleHarmonicaPerso) {
        const int32_t base = LitBase(d);
        if (base < 0)
            return;
        (*sEtat.t)->harmonica.valeur1 = (uint16_t)base;
    }
    ModeleHarmonica m;
    if (!ModeleApercu(&m))
        return;
    static ModeleEditeHarmonica def;
    // The structure is static and still holds the previous edit, so it is cleared before being
    // filled.
    memset(&def, 0, sizeof def);
    snprintf(def.nom, sizeof def.nom, "%.31s", NomModele(&m));
    def.nbTrous = (int16_t)m.nbTrous;
    def.coulisse = (int16_t)m.coulisse;
    def.bends = m.bends;
    // The four rows are blow, draw, blow with slide and draw with slide. The copy back into trous
    // keeps this order, so both loops must change together.
    for (int k = 0; k < kNbTrousHarmonica; k++) {
        def.notes[0][k] = (int8_t)m.souffle[k];
        def.notes[1][k] = (int8_t)m.aspire[k];
        def.notes[2][k] = (int8_t)m.coulisseSouffle[k];
        def.notes[3][k] = (int8_t)m.coulisseAspire[k];
    }
    // Up to here the custom model in the record is untouched, so leaving the editor keeps the
    // previous one.
    if (!EditeModeleHarmonica(&def))
        return;
    HarmonicaTablature &h = (*sEtat.t)->harmonica;
    snprintf(h.nomModele, sizeof h.nomModele, "%.31s", def.nom);
    // The number of holes is bounded to 0 to kNbTrousHarmonica before it is stored in a byte,
    // whatever the editor returned.
    const int32_t trous = def.nbTrous < 0 ? 0 : def.nbTrous > (int32_t)kNbTrousHarmonica ? (int32_t)kNbTrousHarmonica : def.nbTrous;
    h.valeursModele[0] = (uint8_t)trous;
    h.valeursModele[1] = def.coulisse ? 1 : 0;
    // The first hole comes from the model the edit started from, since the editor's structure is
    // given no such value.
    h.valeursModele[2] = m.premierTrou;
    h.valeursModele[3] = 0;
    // Notes are signed in the editor and unsigned in the record, so a value of -1 is stored as 255
    // and has to be read back as signed.
    for (int j = 0; j < 4; j++)
        for (int k = 0; k < kNbTrousHarmonica; k++)
            h.trous[j][k] = (uint8_t)def.notes[j][k];
    memset(h.rangees, 0, sizeof h.rangees);
    sEtat.modele = kModeleHarmonicaPerso;
    AfficheTitreModele(d);
}

void SauveDefaut(DialogPtr d)
{
    if (!AlerteQuestionStr(kChaineQuestionDefaut))
        return;
    ModeleHarmonica m;
    const Boolean connu = ModeleApercu(&m);
    // Brings the record itself up to date with the items before copying it. These writes precede
    // OK, and Cancel takes them back with the rest of the snapshot.
    LitReglagesHarmonica(d, connu ? &m : nullptr, *sEtat.t, (*sEtat.portee)->type);
    static TablaturePortee copie;
    copie = **sEtat.t;
    if (!EcritDefautTablature(&copie))
        ErreurGrave(nullptr, true, "The default harmonica settings could not be saved.");
}

} // namespace

// Must run while the dialog is open, since nearly everything is read from its items. It leaves
// valeur1 alone: the callers that accept a typed base store it themselves.
void LitReglagesHarmonica(DialogPtr d, const ModeleHarmonica *apercu, TablaturePortee *t, TypePortee type)
{
    if (!d || !t)
        return;
    HarmonicaTablature &h = t->harmonica;
    // With no computed model, marqueurHarmonica keeps its previous value while the model id is
    // still stored.
    h.modele = sEtat.modele;
    if (apercu)
        t->marqueurHarmonica = (uint8_t)apercu->coulisse;
    h.valeur2 = RadioCochee(d, kItemStyle0, kItemStyle4);
    h.valeur3 = (uint8_t)RadioCochee(d, kItemDisposition0, kItemDisposition2);
    h.options[kOptionSuitVoisines] = GetValeurItem(d, kItemVoisines) ? 1 : 0;
    h.options[kOptionMarqueInjouables] = GetValeurItem(d, kItemInjouables) ? 1 : 0;
    h.options[kOptionLignesHarmonica] = GetValeurItem(d, kItemLignes) ? 1 : 0;
    h.options[kOptionBends] = GetValeurItem(d, kItemBends) ? 1 : 0;
    h.options[kOptionOverblows] = GetValeurItem(d, kItemOverblows) ? 1 : 0;
    h.options[kOptionOrdreBandes] = GetValeurItem(d, kItemOrdreBandes) ? 1 : 0;
    h.options[kOptionCerclesCoulisse] = GetValeurItem(d, kItemCercles) ? 1 : 0;
    h.reserve = GetValeurItem(d, kItemTemps) ? 1 : 0;
    if (type == kPorteeGraphique)
        t->options |= kOptionTabEtaitType11;
    // The bit is cleared first so that an unchecked box removes it. The complement is an int,
    // hence the cast back to the width of the field.
    t->options &= (uint8_t)~kOptionTabSansMesures;
    if (GetValeurItem(d, kItemSansMesures))
        t->options |= kOptionTabSansMesures;
}

void DessineStylesHarmonica(DialogPtr d, int16_t item)
{
    if (!d || item < kItemApercu0 || item > kItemApercu3)
        return;
    Rect r;
    GetRectItem(d, item, &r);
    EraseRect(&r);
    const int16_t resolution = GetResolution();
    // The symbols are drawn at a fixed 72 whatever the current resolution, which is global and put
    // back at the end. A return added in between would leave the rest of the program at 72.
    SetResolution(72);
    const RGBColor noir = {0, 0, 0};
    RGBForeColor(&noir);
    ModeleHarmonica m;
    const Boolean connu = sEtat.t && ModeleApercu(&m);
    // Items 13 to 16 show styles 0 to 3; style 4 has a radio button but no preview.
    const int32_t style = item - kItemApercu0;
    int32_t k = 0;
    // Each call moves one place to the right through the shared k. The marks start 8 from the left
    // edge and stand 36 apart, so the third is at 80.
    auto Marque = [&](Boolean souffle, Boolean coulisse, int32_t niveau) {
        DessineSymboleHarmonica(style, 12.0f, souffle, coulisse, niveau, false, false, (int16_t)(r.left + 8 + 36 * k),
                                (int16_t)(r.bottom - 8));
        k++;
    };
    // A slide model shows blow and draw, then both again with the slide. Other models start with
    // the plain pair and add levels 1 and 2 for bends or valves, and level 7 for overblows, which
    // makes eight marks at most.
    if (connu && m.coulisse) {
        Marque(true, false, 0);
        Marque(false, false, 0);
        Marque(true, true, 0);
        Marque(false, true, 0);
    } else {
        Marque(true, false, 0);
        Marque(false, false, 0);
        if (connu && (m.bends || m.valves)) {
            Marque(true, false, 1);
            Marque(false, false, 1);
            Marque(true, false, 2);
            Marque(false, false, 2);
        }
        if (connu && m.overblows) {
            Marque(true, false, 7);
            Marque(false, false, 7);
        }
    }
    SetResolution(resolution);
}

// Returns true when the staff was changed, by OK or by removing the tablature, and false on
// Cancel, without a tablature record or when the dialog cannot open.
Boolean DialogueReglagesHarmonica(SDoc *doc, PorteeHdl portee, Boolean annulation)
{
    TablaturePorteeHdl t = portee ? GetTablaturePortee(portee) : nullptr;
    if (!t)
        return false;
    if ((*t)->famille != kFamilleHarmonica) {
        CreeTablatureHarmonica(portee);
        // The handle is fetched again after the creation, as the one read earlier need not be the
        // staff's any more.
        t = GetTablaturePortee(portee);
        if (!t)
            return false;
    }
    // Cancel gives this back: items 21 and 22 write into the record at once
    // so that the previews follow them.
    static TablaturePortee ouverture;
    ouverture = **t;
    // Set before the dialog opens, because a preview may be drawn as soon as its procedure is
    // installed.
    sEtat = Etat{portee, t, (*t)->harmonica.modele};
    ContexteDialogue contexte;
    memset(&contexte, 0, sizeof contexte);
    DialogPtr d = OuvreDialogue(kDialogueHarmonica, 3, false, false, true, &contexte);
    if (!d)
        return false;
    SetDialogDefaultItem(d, kItemOK);
    SetDialogCancelItem(d, kItemAnnuler);
    if ((*portee)->nom[0])
        SetTitreDialogue(d, (*portee)->nom);
    for (int16_t k = kItemApercu0; k <= kItemApercu3; k++)
        DefAfficheItem(d, k, (ControlUserItemProcPtr)DessineStylesHarmonica);
    DefAfficheItem(d, kItemCadre1, (ControlUserItemProcPtr)DessineItemCadreGrave);
    DefAfficheItem(d, kItemCadre2, (ControlUserItemProcPtr)DessineItemCadreGrave);
    Affiche(d);
    int16_t item = 0;
    Point souris = {0, 0};
    EventRecord evenement;
    memset(&evenement, 0, sizeof evenement);
    for (;;) {
        BoucleDialogueModale(&contexte, &item, &souris, &evenement);
        // A bad base keeps the dialog open: LitBase has already warned and selected the text, and
        // the loop goes back to waiting.
        if (item == kItemOK) {
            if (sEtat.modele != kModeleHarmonicaPerso) {
                const int32_t base = LitBase(d);
                if (base < 0)
                    continue;
                (*t)->harmonica.valeur1 = (uint16_t)base;
            }
            break;
        }
        if (item == kItemAnnuler || item == ::kItemAnnule || item == kItemSansTablature)
            break;
        switch (item) {
        case kItemStyle: DialogueStyleTablature(portee, *t); break;
        case kItemEditeModele: EditeModele(d); break;
        case kItemModele: ChoisitModele(d); break;
        case kItemBends:
        case kItemOverblows:
            InverseCaseItem(d, item);
            (*t)->harmonica.options[item == kItemBends ? kOptionBends : kOptionOverblows] =
                GetValeurItem(d, item) ? 1 : 0;
            break;
        // These boxes change on screen alone; the record receives them when LitReglagesHarmonica
        // runs.
        case kItemInjouables:
        case kItemLignes:
        case kItemVoisines:
        case kItemSansMesures:
        case kItemOrdreBandes:
        case kItemCercles:
        case kItemTemps:
        case kItemTablature: InverseCaseItem(d, item); break;
        case kItemDefaut: SauveDefaut(d); break;
        default:
            if (item >= kItemStyle0 && item <= kItemStyle4)
                SetGroupeRadio(d, kItemStyle0, kItemStyle4, item);
            else if (item >= kItemDisposition0 && item <= kItemDisposition2)
                SetGroupeRadio(d, kItemDisposition0, kItemDisposition2, item);
            break;
        }
        // After an item only: a pass that took no event changes nothing,
        // and drawing the previews again on each would keep the dialog
        // from ever sleeping.
        if (item != kItemAucun)
            AppliqueRegles(d);
    }
    // The remaining exits count as Cancel. The record is restored before the staff's minimum
    // height is adjusted, so that the height follows the restored settings.
    if (item != kItemOK && item != kItemSansTablature) {
        **t = ouverture;
        FermeDialogue(&contexte);
        AjusteHauteurMinimalePortee(portee);
        return false;
    }
    // The undo step holds the staff as the dialog found it.
    if (annulation) {
        static TablaturePortee choisi;
        // The edited record is set aside and the opening one put back while the undo step is
        // taken, then the edited one returns. Without the exchange, undo would keep the bends,
        // base or custom model already written during the dialog.
        choisi = **t;
        **t = ouverture;
        PrepareUndoPortee(portee, kActionTablature);
        **t = choisi;
    }
    if (item == kItemSansTablature) {
        FermeDialogue(&contexte);
        // The display is switched off before the tablature is removed, and the undo step above has
        // already been taken.
        BasculeAffichageTablature(portee, false);
        SupprimeTablatureGroupe(portee);
        if (doc)
            MarqueDocumentModifie(doc, 1);
        AjusteHauteurMinimalePortee(portee);
        return true;
    }
    (*t)->famille = kFamilleHarmonica;
    ModeleHarmonica m;
    const Boolean connu = ModeleApercu(&m);
    LitReglagesHarmonica(d, connu ? &m : nullptr, *t, (*portee)->type);
    // Both boxes are read into locals because they are needed after the dialog has closed.
    const Boolean tablature = GetValeurItem(d, kItemTablature) != 0;
    const Boolean sansMesures = GetValeurItem(d, kItemSansMesures) != 0;
    FermeDialogue(&contexte);
    BasculeAffichageTablature(portee, tablature);
    // The record is fetched again and the option written once more after the switch of display, so
    // that the user's choice holds whatever the switch left there.
    if (TablaturePorteeHdl apres = GetTablaturePortee(portee)) {
        (*apres)->options &= (uint8_t)~kOptionTabSansMesures;
        if (sansMesures)
            (*apres)->options |= kOptionTabSansMesures;
    }
    PlaceBandesSousPortee(portee);
    InvalideTablaturePortee(portee);
    if (doc)
        MarqueDocumentModifie(doc, 1);
    AjusteHauteurMinimalePortee(portee);
    return true;
}

// Moves the bands down when they are too close and leaves them where they are otherwise. With the
// bottom line at 40 and a spacing of 8 the limit is 56, or 66 if labels reach 10 above the bands:
// a distance of 50 is raised to it, one of 80 is kept.
void PlaceBandesSousPortee(PorteeHdl portee)
{
    TablaturePorteeHdl t = portee ? GetTablaturePortee(portee) : nullptr;
    if (!t)
        return;
    // The bands start two spacings under the staff's bottom line, clear of
    // its lines and of the stems under them; bands upward, further down by
    // what the labels reach above the bands.
    int32_t sous = (*portee)->ligneBaseFenetre + (int32_t)(2.0f * (*portee)->interligneFenetre);
    if ((*t)->harmonica.options[kOptionOrdreBandes])
        sous += DepassementLibellesHarmonica(portee);
    if ((int32_t)(*t)->espacementResolution < sous)
        SetEspacementTablature(portee, (int16_t)sous);
}
