// The dynamics object editor. The dialog keeps the current mark kind, mode
// and angle beside its controls while it runs; OK writes every value back
// into the caller's copy of the record.
#include "BreDialogueDynamique.h"

#include "BreChantLecture.h"
#include "ArithmetiqueMesures.h"
#include "BREDYNAMICS.h"
#include "BreChampsEdition.h"
#include "BreDialogue.h"
#include "BreDocument.h"
#include "BreItems.h"
#include "BreMenusPopup.h"
#include "BreOrdreJeu.h"
#include "BreOutilDynamiques.h"
#include "BreOutilsTexte.h"
#include "BrePotard.h"
#include "BreRessources.h"
#include "BreTablature.h"
#include "ColorManager.h"
#include "BreAccesPortee.h"
#include "CourbesParam.h"
#include "MenuItems.h"
#include "MiseAJourPartition.h"
#include "MouseKeys.h"
#include "Portees.h"
#include "QuickDraw.h"
#include "SCONTENU.h"
#include "SDESSIN.h"
#include "SNUANCES.h"
#include "SVUEPAGE.h"
#include "Shapes.h"
#include "BreDialogueTempoMarque.h"

#include <cstring>

namespace {

enum {
    kDialogueDynamique = 1099,
    kListeModesDynamique = 1143,
    kPotardNiveau100 = 238,
    kEtendueCadran = 180,
    kGenreNiveau100 = 23,
    kGenreNiveau0 = 24,
    kActive = 2, // enables without turning a static text into an edit text
    kDesactive = 0
};
// OK clears these low 30 bits and sets them again from the pass boxes; bits 30 and 31 keep the
// value the record came with.
const uint32_t kMasquePassages = 0x3FFFFFFFu;

// The mark choice list in menu order.
const struct {
    // The number stored in the record. Menu positions follow the row order, so rows can be moved
    // without changing what saved marks mean, but the numbers themselves cannot change.
    int32_t genre;
    const char *texte;
} kChoixNuances[] = {{5, "p"},    {4, "pp"},    {3, "ppp"},   {28, "pppp"}, {27, "ppppp"}, {26, "pppppp"},
                     {8, "f"},    {9, "ff"},    {10, "fff"},  {31, "ffff"}, {30, "fffff"}, {29, "ffffff"},
                     {6, "mp"},   {7, "mf"},    {11, "sf"},   {25, "sfp"},  {17, "sfpp"},  {13, "fp"},
                     {14, "fpp"}, {32, "rf"},   {33, "rfz"},  {15, "sfz"},  {16, "sffz"},  {12, "fz"}};
const int16_t kNbChoixNuances = (int16_t)(sizeof kChoixNuances / sizeof kChoixNuances[0]);

// What the dialog shows for the record's kind.
struct Disposition {
    // One flag per control or group of controls. A false flag hides the control and, for the text,
    // angle and size, also keeps OK from writing the field. DispositionGenre fills the flags by
    // position, so their order here must match its lists.
    Boolean texte, mode, niveau, niveauFin, marque, relatif, passages, cadran, taille;
};

Disposition DispositionGenre(int32_t genre)
{
    Disposition p = {};
    // Kind 0 and the tempo kind skip the category lookup and take the default case, which leaves
    // only the size slider among the optional controls.
    const int16_t categorie = genre == 0 || genre == kGenreTempo ? (int16_t)kCategorieDynamiqueAucune : GetCategorieDynamique(genre);
    switch (categorie) {
    case kCategorieDynamiqueMarque:
        p = {true, true, true, false, true, true, true, true, true};
        break;
    case kCategorieDynamiqueSoufflet:
        p = {true, true, true, true, false, true, true, true, false};
        break;
    case kCategorieDynamiqueOctave:
        p = {true, false, false, false, false, false, false, false, true};
        break;
    case kCategorieDynamiqueNiveau:
        // The level slider appears for kind 23 only; other kinds of this category, such as 24, get
        // the text, mode and size without a level.
        p = {true, true, genre == kGenreNiveau100, false, false, false, false, false, true};
        break;
    default:
        p.taille = true;
        break;
    }
    return p;
}

// The values kept beside the controls while a dialog runs.
int32_t sGenre = 0;
// Counted from 0, while the menu and its string list count from 1, hence the + 1 and - 1 wherever
// it meets them.
int32_t sMode = 0;
int16_t sAngle = 0;
// Stays 1 when the dialog has no score to ask, so that only the first pass box can be enabled.
int32_t sPassagesMesure = 1;

// Pass boxes, the mode button, the sliders and relative follow plays: with
// plays on, pass boxes up to the bar's pass count and the rest enabled;
// with plays off, all of them disabled.
void AppliqueJoue(DialogPtr d, const Disposition &p, int32_t genre)
{
    const int16_t categorie = GetCategorieDynamique(genre);
    if (genre == 0 || (categorie != kCategorieDynamiqueMarque && categorie != kCategorieDynamiqueSoufflet &&
                       categorie != kCategorieDynamiqueNiveau))
        return;
    const Boolean joue = GetValeurItem(d, kItemDynamiqueJoue) == 1;
    auto active = [d](int16_t item, Boolean actif) { ActiveItem(d, item, actif ? kActive : kDesactive); };
    // With a bar played twice, boxes 1 and 2 follow the plays box and box 3 onwards stays
    // disabled. Disabling leaves the ticks alone, so OK still reads them.
    if (p.passages)
        for (int16_t i = 1; i <= kNbPassagesDynamique; i++)
            active((int16_t)(kItemDynamiquePassage1 + i - 1), joue && i <= sPassagesMesure);
    if (p.mode) {
        active(kItemDynamiqueMode, joue);
        InvalideItem(d, kItemDynamiqueMode);
    }
    if (p.niveau)
        active(kItemDynamiqueNiveau, joue);
    if (p.niveauFin && categorie != kCategorieDynamiqueMarque)
        active(kItemDynamiqueNiveauFin, joue);
    if (p.relatif)
        active(kItemDynamiqueRelatif, joue);
}

// Changes sMode only; the record gets the new mode on OK. A menu result outside 1 to 4 keeps the
// current mode.
void ChoisitMode(DialogPtr d)
{
    const int16_t choix = PopupMenuRessource(kListeModesDynamique, (int16_t)(sMode + 1));
    if (choix >= 1 && choix <= 4)
        sMode = choix - 1;
    RedessineItem(d, kItemDynamiqueMode);
}

// The mark choice list as a temporary menu 40 pixels wide at the mouse.
void ChoisitNuance(DialogPtr d)
{
    Point souris;
    GetMouse(&souris);
    // Top, left, bottom, right: the anchor has no height, just a width of 40 from the mouse.
    const Rect ancre = {souris.v, souris.h, souris.v, (int16_t)(souris.h + 40)};
    MenuHandle menu = CreeMenuTemporaire(&ancre, kDialogueDynamique);
    if (!menu)
        return;
    // Items are added in table order, so menu item k + 1 is row k; the result is turned back into
    // a kind on that basis.
    for (int16_t k = 0; k < kNbChoixNuances; k++)
        AppendMenuItemUTF(menu, kChoixNuances[k].texte);
    // The position passed is that of the current kind, or 0 when the kind is not in the table.
    const int16_t choix = PopupMenuSouris(menu, GetPositionChoixNuance(sGenre));
    DisposeMenuTemporaire(menu);
    if (choix >= 1 && choix <= kNbChoixNuances)
        sGenre = kChoixNuances[choix - 1].genre;
    RedessineItem(d, kItemDynamiqueMarque);
}

// The old dial is erased first so that the previous angle does not show under the new one.
// EraseRect paints in the current port, which must therefore be the dialog's.
void RedessineCadran(DialogPtr d)
{
    Rect r;
    GetRectItem(d, kItemDynamiqueAngle, &r);
    EraseRect(&r);
    DessineBoutonAngle(d, kItemDynamiqueAngle, sAngle, false);
}

} // namespace

// The inverse of GetPositionChoixNuance: position 1 gives kind 5 (\"p\"), position 7 gives kind 8
// (\"f\"), and a position outside the table gives 0.
int32_t GetGenreChoixNuance(int16_t position)
{
    return position >= 1 && position <= kNbChoixNuances ? kChoixNuances[position - 1].genre : 0;
}

// Positions start at 1, which leaves 0 free to mean that the kind is not in the list.
int16_t GetPositionChoixNuance(int32_t genre)
{
    for (int16_t k = 0; k < kNbChoixNuances; k++)
        if (kChoixNuances[k].genre == genre)
            return (int16_t)(k + 1);
    return 0;
}

const char *GetTexteChoixNuance(int32_t genre)
{
    const int16_t k = GetPositionChoixNuance(genre);
    return k ? kChoixNuances[k - 1].texte : "??";
}

// Drawing callbacks receive only the dialog and the item, so the mode comes from sMode, which
// already holds a choice not yet confirmed. A missing string gives an empty button.
void DessineBoutonMode(DialogPtr dialogue, int16_t item)
{
    const char *nom = GetIndChaineUTF(kListeModesDynamique, (int16_t)(sMode + 1));
    DessineBoutonItem(dialogue, item, nom ? nom : "");
}

void DessineBoutonNuance(DialogPtr dialogue, int16_t item) { DessineBoutonItem(dialogue, item, GetTexteChoixNuance(sGenre)); }

void DessineCadranAngle(DialogPtr dialogue, int16_t item) { DessineBoutonAngle(dialogue, item, sAngle, false); }

// Wheel handler for the dial: returns false for any other item, leaving the angle as it was.
// Without a dialog the angle still changes but nothing is redrawn.
Boolean SuiviCadranAngle(DialogPtr dialogue, int16_t item, int32_t delta)
{
    if (item != kItemDynamiqueAngle)
        return false;
    // The remainder brings the sum back within one turn before it is narrowed to 16 bits: 170 +
    // 200 = 370 becomes 10. LimiteAngle then applies the dial's own range.
    int16_t a = (int16_t)((sAngle + delta) % 360);
    LimiteAngle(&a, kEtendueCadran);
    sAngle = a;
    if (dialogue)
        RedessineCadran(dialogue);
    return true;
}

// Returns true only on OK, and the record's fields are assigned only in that branch. The working
// values are file-level variables, so two of these dialogs cannot run at once.
Boolean DialogueDynamique(PartitionHdl partition, PorteeHdl portee, DynamiquePortee *d)
{
    if (!d)
        return false;
    ContexteDialogue contexte;
    DialogPtr dlg = OuvreDialogue(kDialogueDynamique, 3, true, false, true, &contexte);
    if (!dlg)
        return false;
    SetDialogCancelItem(dlg, kItemDynamiqueAnnuler);
    sGenre = d->genre;
    sMode = d->mode;
    sAngle = d->angle;
    LimiteAngle(&sAngle, kEtendueCadran);
    sPassagesMesure = 1;
    if (partition) {
        // A negative start time counts as 0; cast directly to unsigned it would become a huge tick
        // and point at the wrong bar.
        const int32_t mesure = GetMesureAuTemps(partition, (uint32_t)(d->debut > 0 ? d->debut : 0));
        sPassagesMesure = CountPassagesMesure(partition, mesure);
    }
    // Category and layout are fixed from the kind at opening. Picking another mark changes sGenre
    // but neither of these, so the controls stay the same throughout.
    const int16_t categorie = GetCategorieDynamique(d->genre);
    const Disposition p = DispositionGenre(d->genre);

    if (p.texte)
        CreeChampEdition(dlg, kItemDynamiqueTexte, d->texte, &d->style, true, true, false, sizeof d->texte, 0);
    else
        MontreItem(dlg, kItemDynamiqueTexte, 0);
    if (p.mode)
        DefAfficheItem(dlg, kItemDynamiqueMode, DessineBoutonMode);
    else
        MontreItem(dlg, kItemDynamiqueMode, 0);
    if (p.niveau) {
        // Kind 23 names its slider definition explicitly; the other kinds use the one tied to the
        // dialog item.
        if (d->genre == kGenreNiveau100)
            InstallePotard(dlg, kItemDynamiqueNiveau, d->niveau, kPotardNiveau100);
        else
            InstallePotardItem(dlg, kItemDynamiqueNiveau, d->niveau);
    } else {
        MontreItem(dlg, kItemDynamiqueNiveau, 0);
    }
    if (p.niveauFin)
        InstallePotardItem(dlg, kItemDynamiqueNiveauFin, d->niveauFin);
    else
        MontreItem(dlg, kItemDynamiqueNiveauFin, 0);
    if (p.marque)
        DefAfficheItem(dlg, kItemDynamiqueMarque, DessineBoutonNuance);
    else
        MontreItem(dlg, kItemDynamiqueMarque, 0);
    if (p.taille)
        InstallePotardItem(dlg, kItemDynamiqueTaille, d->taille);
    else
        MontreItem(dlg, kItemDynamiqueTaille, 0);
    if (p.cadran) {
        DefAfficheItem(dlg, kItemDynamiqueAngle, DessineCadranAngle);
        // The handler is installed only along with the dial, and the removal before closing tests
        // the same flag; the two must stay paired.
        InstalleMoletteDialogue(dlg, SuiviCadranAngle);
    } else {
        MontreItem(dlg, kItemDynamiqueAngle, 0);
    }
    if (!p.relatif)
        MontreItem(dlg, kItemDynamiqueRelatif, 0);
    if (!p.passages)
        MontreListeItems(dlg, 0, kItemDynamiquePassage1, kItemDynamiqueFinPassages + 1);
    RedimensionneDialogue(dlg, kDialogueDynamique, false, 0, true, 12);

    SetValeurItem(dlg, kItemDynamiqueJoue, d->joue ? 1 : 0);
    SetValeurItem(dlg, kItemDynamiqueRelatif, d->relatif ? 1 : 0);
    SetValeurItem(dlg, kItemDynamiqueVisible, d->visible ? 1 : 0);
    // Bit i belongs to box i + 1: a value of 5 ticks boxes 1 and 3.
    if (p.passages)
        for (int16_t i = 0; i < kNbPassagesDynamique; i++)
            SetValeurItem(dlg, (int16_t)(kItemDynamiquePassage1 + i), (d->passages >> i) & 1);
    // Must come after the plays box has its value, since the enabled states are worked out from
    // that box.
    AppliqueJoue(dlg, p, d->genre);

    int16_t item = 0;
    Point souris = {0, 0};
    do {
        BoucleDialogueModale(&contexte, &item, &souris, nullptr);
        if (item == kItemDynamiqueJoue) {
            InverseCaseItem(dlg, item);
            // Runs after the box is inverted, because AppliqueJoue reads its new state.
            AppliqueJoue(dlg, p, d->genre);
        } else if (item == kItemDynamiqueRelatif || item == kItemDynamiqueVisible ||
                   (item >= kItemDynamiquePassage1 && item < kItemDynamiquePassage1 + kNbPassagesDynamique)) {
            InverseCaseItem(dlg, item);
        } else if (item == kItemDynamiqueMode && p.mode) {
            ChoisitMode(dlg);
        } else if (item == kItemDynamiqueMarque && p.marque) {
            ChoisitNuance(dlg);
        } else if (item == kItemDynamiqueAngle && p.cadran) {
            // The tracking writes straight into sAngle, so the dial, the wheel and OK share one
            // value.
            SuitBoutonAngle(dlg, item, souris, &sAngle, kEtendueCadran);
        }
    } while (item != kItemDynamiqueOK && item != kItemDynamiqueAnnuler);

    if (item == kItemDynamiqueOK) {
        // The category test uses the kind at opening, so only a record that was already a mark
        // takes the kind from the choice list.
        if (categorie == kCategorieDynamiqueMarque && d->genre != 0)
            d->genre = sGenre;
        d->joue = GetValeurItem(dlg, kItemDynamiqueJoue) == 1;
        d->relatif = GetValeurItem(dlg, kItemDynamiqueRelatif) == 1;
        d->visible = GetValeurItem(dlg, kItemDynamiqueVisible) == 1;
        // Harmless when the mode button is hidden: sMode then still holds the record's own mode.
        d->mode = sMode;
        if (p.texte) {
            char texte[sizeof d->texte];
            // The whole array is copied into the record, so the bytes after the text are zeroed
            // first, and the last byte is forced to 0 to keep the text terminated.
            memset(texte, 0, sizeof texte);
            StyleTexte style = d->style;
            LitTexteChampEdition(dlg, kItemDynamiqueTexte, texte, (int32_t)sizeof texte, &style);
            texte[sizeof texte - 1] = 0;
            memcpy(d->texte, texte, sizeof texte);
            d->style = style;
        }
        if (d->genre != 0 && (categorie == kCategorieDynamiqueMarque || categorie == kCategorieDynamiqueSoufflet)) {
            d->niveau = GetShortPotard(dlg, kItemDynamiqueNiveau);
            if (categorie == kCategorieDynamiqueSoufflet) {
                d->niveauFin = GetShortPotard(dlg, kItemDynamiqueNiveauFin);
                // The direction follows the levels.
                if (d->genre == kGenreCrescendo && d->niveauFin < d->niveau)
                    d->genre = kGenreDecrescendo;
                else if (d->genre == kGenreDecrescendo && d->niveauFin > d->niveau)
                    d->genre = kGenreCrescendo;
            }
            RGBColor couleur;
            // The colour is the current port's foreground, stored as the nearest palette index.
            GetForeColor(&couleur);
            d->couleur = (uint16_t)CvtRGBEnIndexProche(&couleur);
            d->reserve1 = 1; // its own colour from now on
            // With 0xC0000005 stored and boxes 1 and 2 ticked, the result is 0xC0000003: the top
            // two bits survive and the rest follows the boxes.
            uint32_t passages = d->passages & ~kMasquePassages;
            for (int16_t i = 0; i < kNbPassagesDynamique; i++)
                if (GetValeurItem(dlg, (int16_t)(kItemDynamiquePassage1 + i)) == 1)
                    passages |= 1u << i;
            d->passages = passages;
        }
        if (d->genre == kGenreNiveau100)
            d->niveau = GetShortPotard(dlg, kItemDynamiqueNiveau);
        if (categorie == kCategorieDynamiqueOctave && portee)
            InvalideTablaturePortee(portee);
        if (d->mode != 3) {
            if (portee)
                InvalideChantPortee(portee);
        } else if (partition) {
            InvalideChantPartition(partition);
        }
        // sAngle was limited at opening, so writing it back without a dial could alter an angle
        // the user never saw.
        if (p.cadran)
            d->angle = sAngle;
        if (p.taille)
            d->taille = GetShortPotard(dlg, kItemDynamiqueTaille);
        // Comes last so that the model is taken from the finished record, after the kind, levels,
        // angle and size are settled.
        MemoriseModeleDynamique(d);
    }
    // Done on cancel as well as OK, while the dialog is still open.
    if (p.cadran)
        RetireMoletteDialogue();
    FermeDialogue(&contexte);
    return item == kItemDynamiqueOK;
}

// Runs the editor suited to the kind, then marks the document and score as changed. On cancel it
// returns before either is touched. The new-object flag matters only to the tempo dialog.
Boolean EditeDynamique(SDoc *doc, PorteeHdl portee, DynamiquePortee *d, Boolean nouveau)
{
    if (!d)
        return false;
    // The staff's own score comes first, then the document's current one; with neither, the score
    // is null and the score update below is skipped.
    PartitionHdl partition = portee ? (*portee)->partition : doc ? doc->partitionCourante : nullptr;
    const Boolean confirme = d->genre == kGenreTempo ? DialogueReglagesValeurs(partition, d, true, nouveau)
                                                     : DialogueDynamique(partition, portee, d);
    if (!confirme)
        return false;
    if (doc) {
        MarqueModifieEtRedessine(doc);
        MetAJourFenetreDocument(doc, 15);
    }
    if (partition)
        MarqueMiseAJourPartition(partition, 2);
    return true;
}
