// The staff properties dialog and the entry to a staff's settings; see the
// header.
#include "DialogueProprietesPortee.h"

#include "Annulation.h"
#include "BREDYNAMICS.h"
#include "BREPOBJ.h"
#include "BreAccesPortee.h"
#include "DialogueNumerosMesures.h"
#include "BreChampsEdition.h"
#include "BreDialogue.h"
#include "BreDocument.h"
#include "BreGrilleCouleurs.h"
#include "BreGroupesLies.h"
#include "BreItems.h"
#include "BreLignesTexte.h"
#include "BreMenusPopup.h"
#include "BreOutilsTexte.h"
#include "BrePotard.h"
#include "BreRessources.h"
#include "BreTablature.h"
#include "BreTextData.h"
#include "ColorManager.h"
#include "BreChantLecture.h"
#include "CourbesParam.h"
#include "DialogueAffichagePortee.h"
#include "DialogueLignesPortee.h"
#include "DialogueStyleTablature.h"
#include "Memory.h"
#include "MetriquesPortee.h"
#include "MiseAJourPartition.h"
#include "ParamVoix.h"
#include "Portees.h"
#include "SCONTENU.h"
#include "Shapes.h"
#include "TablaturePortee.h"
#include "TextesPortee.h"
#include "TypesPortees.h"

#include <cstdio>
#include <cstring>

namespace {

// Some of these numbers are used in arithmetic and must stay consecutive: the display rules 6 to
// 8, the size presets 12 to 15, and the two name angles 41 and 42, whose difference from the first
// gives an index.
enum {
    kItemOK = 1,
    kItemAnnuler = 2,
    kItemNom = 3,
    kItemNomCourt = 4,
    kItemJustifNom = 5,
    kItemRegle0 = 6, // 6, 7, 8: display rules 0, 1, 2
    kItemRegle2 = 8,
    kItemParametres = 10,
    kItemCalques = 11,
    kItemTaille42 = 12, // 12 to 15: the size presets
    kItemTaille108 = 15,
    kItemCouleur2 = 16,
    kItemCouleur3 = 17,
    kItemCouleurIndex = 18,
    kItemCouleurLibre = 19,
    kItemCouleur4 = 20,
    kItemVoix = 24,
    kItemAppliqueA = 22,
    kItemAffichage = 23,
    kItemLignes = 25,
    kItemHorsEdition = 28,
    kItemPausesMasquees = 29,
    kItemTaille = 30,
    kItemBarreInitiale = 31,
    kItemOptionBarres = 32,
    kItemApplique = 33,
    kItemOptionNotes = 34,
    kItemPauseMesure = 38,
    kItemModeNotes = 39,
    kItemAngleNom = 41,
    kItemAngleNomCourt = 42,
    kItemJustifNomCourt = 43,
    kItemParolesTaille = 45,
    kItemPausesCentrees = 48,
    kItemStyleTablature = 49,
    kItemLigneParoles = 52,
    kItemCouleur1 = 53,
    kItemCouleursGraphique = 54,
    kItemCadre1 = 9,
    kItemCadre2 = 21,
    kListeJustifNom = 1041,
    kListeJustifNomCourt = 1102,
    kListeModesNotes = 1145,
    kListeCalques = 1135,
    kListeAppliqueA = 1136,
    kListeVoix = 1047,
    kPotardTaille = 1005,
    kPoliceParNom = -2,
    kStrCalques = 625,
    kStrActionPortee = 721,
    kActionProprietesPortee = 101,
    kMasqueUndoProprietes = 512,
    kTailleNom = 256,
    kNbCalques = 7,
    kTailleMin = 12,
    kTailleMax = 800
};

// In the order of items 12 to 15, so item 14 stands for size 72.
const int16_t kTaillesPresets[4] = {42, 54, 72, 108};

// Items no field of this staff record backs, or no file keeps: the spare
// options and the text sliders.
const int16_t kItemsCaches[] = {26, 27, 35, 36, 37, 40, 44, 46, 47, 50, 51, 55};

// The colour buttons, in the order of the settings' colours, then button
// 19, whose colour the dialog shows and lets be picked but never stores.
const int16_t kItemsCouleurs[kNbCouleursProprietes + 1] = {kItemCouleur1, kItemCouleur2, kItemCouleur3,
                                                           kItemCouleurIndex, kItemCouleur4, kItemCouleurLibre};

// The open dialog's values.
int16_t sAngles[2];
// Index 0 is the full name and 1 the short name, as in sAngles. Values start at -1 and the text
// lists at 1, hence the + 2 when drawing and the - 2 after a choice. These values are static
// because the drawing procedures receive only the dialog and the item, so one such dialog can be
// open at a time.
int8_t sJustif[2];
// Not reset when the dialog opens: the last choice is offered again for the next staff.
int16_t sChoixApplication = kAppliqueCettePortee;
// Counted from 0, while the menu and its text list count from 1. Unlike most of the other values,
// a new mode is also written to the staff as soon as it is picked.
int32_t sModeNotes;
// One slot more than the settings hold; the last one belongs to button 19.
CouleurChoix sCouleurs[kNbCouleursProprietes + 1];
uint16_t sVoix;
Boolean sTailleCurseur; // item 30 is a slider (a number field without its resource)

// Brings an angle into 0 to 359. The remainder keeps the sign of the angle in C++, so -90 stays
// -90 and needs the added turn to become 270; 725 becomes 5.
int16_t Ramene(int32_t angle)
{
    angle %= 360;
    if (angle < 0)
        angle += 360;
    return (int16_t)angle;
}

PartitionHdl PartitionDe(PorteeHdl portee) { return portee ? (*portee)->partition : nullptr; }

// The document is reached through the staff's score; a null staff, or one without a score, gives
// null.
SDoc *DocumentDe(PorteeHdl portee)
{
    PartitionHdl p = PartitionDe(portee);
    return p ? DocumentPane((*p)->document) : nullptr;
}

void DessineAngleNom(DialogPtr dialogue, int16_t item) { DessineBoutonAngle(dialogue, item, sAngles[0], false); }
void DessineAngleNomCourt(DialogPtr dialogue, int16_t item) { DessineBoutonAngle(dialogue, item, sAngles[1], false); }

void DessineJustifNom(DialogPtr dialogue, int16_t item)
{
    DessineBoutonItemTexte(dialogue, item, GetIndChaineUTF(kListeJustifNom, (int16_t)(sJustif[0] + 2)));
}

void DessineJustifNomCourt(DialogPtr dialogue, int16_t item)
{
    DessineBoutonItemTexte(dialogue, item, GetIndChaineUTF(kListeJustifNomCourt, (int16_t)(sJustif[1] + 2)));
}

void DessineModeNotes(DialogPtr dialogue, int16_t item)
{
    DessineBoutonItemTexte(dialogue, item, GetIndChaineUTF(kListeModesNotes, (int16_t)(sModeNotes + 1)));
}

void DessineAppliqueA(DialogPtr dialogue, int16_t item)
{
    DessineBoutonItemTexte(dialogue, item, GetIndChaineUTF(kListeAppliqueA, (int16_t)(sChoixApplication + 1)));
}

// The button has a fixed label: layers are switched one by one, so there is no single current
// choice to show.
void DessineCalques(DialogPtr dialogue, int16_t item)
{
    DessineBoutonItemTexte(dialogue, item, GetChaineApp(kStrCalques));
}

void DessineCadre(DialogPtr dialogue, int16_t item) { DessineItemCadreGrave(dialogue, item); }

void DessineVoix(DialogPtr dialogue, int16_t item)
{
    DessineBoutonItemTexte(dialogue, item, GetIndChaineUTF(kListeVoix, (int16_t)(sVoix + 1)));
}

// The position of a colour button in sCouleurs, button 19 included. The -1 for other items also
// serves the event loop as its test for a colour button.
int IndexCouleurItem(int16_t item)
{
    for (int k = 0; k <= kNbCouleursProprietes; k++)
        if (kItemsCouleurs[k] == item)
            return k;
    return -1;
}

// The button filled with its colour in an engraved frame; a colour not in
// use shows as white.
void DessineCouleur(DialogPtr dialogue, int16_t item)
{
    const int k = IndexCouleurItem(item);
    if (k < 0 || !dialogue)
        return;
    const RGBColor blanc = {0xFFFF, 0xFFFF, 0xFFFF};
    GrafPtr ancien = qd.thePort;
    _SetPort(GetDialogPort(dialogue));
    Rect r;
    GetRectItem(dialogue, item, &r);
    // _FillRect with the solid black pattern paints in the foreground colour. That colour is saved
    // first and put back before the frame is drawn, otherwise the frame and later items would take
    // the button's colour.
    RGBColor encre;
    GetForeColor(&encre);
    RGBForeColor(sCouleurs[k].utilise ? &sCouleurs[k].couleur : &blanc);
    _FillRect(&r, &qd.black);
    RGBForeColor(&encre);
    DessineItemCadreGrave(dialogue, item);
    _SetPort(ancien);
}

// Draws an item at once in the dialog's port, with the same procedure that was installed for its
// normal display, then gives the port back.
void Redessine(DialogPtr dialogue, int16_t item, void (*dessin)(DialogPtr, int16_t))
{
    if (!dialogue)
        return;
    GrafPtr ancien = qd.thePort;
    _SetPort(GetDialogPort(dialogue));
    dessin(dialogue, item);
    _SetPort(ancien);
}

// The grid of the standard colours over a colour button: a cell gives the
// colour, the "no colour" cell (0) takes it out of use, a release outside
// the grid keeps it.
void ChoisitCouleurBouton(DialogPtr dialogue, int16_t item)
{
    // The item must be one of the colour buttons, as its position is used as an index without a
    // test; the event loop checks this before calling.
    CouleurChoix *c = &sCouleurs[IndexCouleurItem(item)];
    // The grid opens on the standard colour nearest to the current one. That approximation is
    // stored only if a cell is picked, so a colour outside the standard set survives a release
    // outside the grid.
    int16_t index = c->utilise ? CvtRGBEnIndexProche(&c->couleur) : (int16_t)0;
    if (SuitSourisCadreGris(kGrilleStandard256, &index)) {
        c->utilise = index != 0;
        c->couleur = RGBColor{0, 0, 0};
        if (index != 0)
            CvtIndexEnRGB(index, &c->couleur);
    }
    Redessine(dialogue, item, DessineCouleur);
}

// The rank of the checked button within its group, from 0: with item 7 checked in 6 to 8 the
// answer is 1. A group with nothing checked also answers 0.
int16_t RadioChoisi(DialogPtr dialogue, int16_t premier, int16_t dernier)
{
    for (int16_t i = premier; i <= dernier; i++)
        if (GetValeurItem(dialogue, i))
            return (int16_t)(i - premier);
    return 0;
}

// The preset radio whose size is the value; none checked otherwise.
void CochePresetTaille(DialogPtr dialogue, int16_t taille)
{
    for (int k = 0; k < 4; k++)
        SetValeurItem(dialogue, (int16_t)(kItemTaille42 + k), kTaillesPresets[k] == taille ? 1 : 0);
}

// Takes 32 bits so that a large number is limited before it is narrowed: 5 gives 12 and 100000
// gives 800.
int16_t BorneTaille(int32_t taille)
{
    return (int16_t)(taille < kTailleMin ? kTailleMin : taille > kTailleMax ? kTailleMax : taille);
}

// Styled names go back to their plain text.
void RendNomBrut(char *nom)
{
    // The plain text is built in a separate buffer and then copied over the whole field, so nom
    // must have room for kTailleNom bytes.
    char brut[kTailleNom];
    snprintf(brut, sizeof brut, "%s", GetTexteBrut(nom));
    memcpy(nom, brut, kTailleNom);
}

// Takes plain pointers into both staff blocks. That holds because nothing here allocates memory,
// so neither block can move during the copy; keep it so when adding fields.
void CopieBlocLignes(Portee *d, const Portee *s)
{
    memcpy(d->lignes, s->lignes, sizeof d->lignes);
    memcpy(d->reglagesLignes, s->reglagesLignes, sizeof d->reglagesLignes);
    d->modeLignes = s->modeLignes;
    memcpy(d->reglages4, s->reglages4, sizeof d->reglages4);
    memcpy(d->espacements, s->espacements, sizeof d->espacements);
    d->SensHampesPortee = s->SensHampesPortee;
}

void CopieBlocAffichage(PorteeHdl destination, PorteeHdl source)
{
    ReglagesAffichagePortee r;
    LitReglagesAffichagePortee(source, &r);
    EcritReglagesAffichagePortee(destination, &r);
}

// Overlays the dialog's state on a record that must already hold the staff's settings, since the
// name styles in it are the starting values for reading the fields. Values with a standard control
// come from the control, the others from the static variables.
void LitItems(DialogPtr dialogue, ReglagesProprietesPortee *r)
{
    StyleTexte style = r->styleNom;
    LitTexteChampEdition(dialogue, kItemNom, r->nom, kTailleNom, &style);
    r->nom[kTailleNom - 1] = 0;
    r->styleNom = style;
    style = r->styleNomCourt;
    LitTexteChampEdition(dialogue, kItemNomCourt, r->nomCourt, kTailleNom, &style);
    r->nomCourt[kTailleNom - 1] = 0;
    r->styleNomCourt = style;
    r->justifNom = sJustif[0];
    r->justifNomCourt = sJustif[1];
    r->regleAffichageNom = RadioChoisi(dialogue, kItemRegle0, kItemRegle2);
    r->angleNom = sAngles[0];
    r->angleNomCourt = sAngles[1];
    // The slider and the number field are two forms of the same item; whichever was installed is
    // read, and the result is limited to 12 to 800.
    r->taillePortee = BorneTaille(sTailleCurseur ? GetShortPotard(dialogue, kItemTaille)
                                                 : GetNombreChampEdition(dialogue, kItemTaille));
    r->pausesMasquees = GetValeurItem(dialogue, kItemPausesMasquees) != 0;
    r->pauseMesureEntiere = GetValeurItem(dialogue, kItemPauseMesure) != 0;
    r->pausesCentrees = GetValeurItem(dialogue, kItemPausesCentrees) != 0;
    r->barreInitiale = GetValeurItem(dialogue, kItemBarreInitiale) != 0;
    r->optionBarres = GetValeurItem(dialogue, kItemOptionBarres) != 0;
    r->optionNotes = GetValeurItem(dialogue, kItemOptionNotes) != 0;
    r->horsEditionStricte = GetValeurItem(dialogue, kItemHorsEdition) != 0;
    r->parolesSuiventTaille = GetValeurItem(dialogue, kItemParolesTaille) != 0;
    r->ligneParoles = GetValeurItem(dialogue, kItemLigneParoles) != 0;
    // The size is that of the record's array, so the extra slot of button 19 is left out.
    memcpy(r->couleurs, sCouleurs, sizeof r->couleurs);
    r->voix = sVoix;
}

// Sets only the standard controls. The names are given when their fields are created, and the
// angles, justifications, colours and voice are drawn from the static variables.
void MontreItems(DialogPtr dialogue, const ReglagesProprietesPortee &r)
{
    SetGroupeRadio(dialogue, kItemRegle0, kItemRegle2, (int16_t)(kItemRegle0 + r.regleAffichageNom));
    CochePresetTaille(dialogue, r.taillePortee);
    SetValeurItem(dialogue, kItemPausesMasquees, r.pausesMasquees);
    SetValeurItem(dialogue, kItemPauseMesure, r.pauseMesureEntiere);
    SetValeurItem(dialogue, kItemPausesCentrees, r.pausesCentrees);
    SetValeurItem(dialogue, kItemBarreInitiale, r.barreInitiale);
    SetValeurItem(dialogue, kItemOptionBarres, r.optionBarres);
    SetValeurItem(dialogue, kItemOptionNotes, r.optionNotes);
    SetValeurItem(dialogue, kItemHorsEdition, r.horsEditionStricte);
    SetValeurItem(dialogue, kItemParolesTaille, r.parolesSuiventTaille);
    SetValeurItem(dialogue, kItemLigneParoles, r.ligneParoles);
}

// The undo unit's name: the action's, then " of 'name'" when the staff
// has a name, within 64 bytes.
void NommeUnite(SDoc *doc, PorteeHdl portee)
{
    const char *nom = GetTexteBrut((*portee)->nom);
    if (!doc || !nom[0])
        return;
    char suite[300];
    snprintf(suite, sizeof suite, " %s '%.255s'", GetChaineApp(kStrActionPortee), nom);
    AjouteNomDerniereAction(doc, suite);
}

} // namespace

int16_t GetAngleNomProprietes(int16_t nom) { return sAngles[nom ? 1 : 0]; }
// Any non-zero nom means the short name. The angle is stored in 0 to 359, so -90 is kept as 270.
void SetAngleNomProprietes(int16_t nom, int16_t angle) { sAngles[nom ? 1 : 0] = Ramene(angle); }
int16_t GetChoixApplicationPortee(void) { return sChoixApplication; }
// A choice outside the known range becomes 0, which the button shows as the first entry of its
// list.
void SetChoixApplicationPortee(int16_t choix)
{
    sChoixApplication = (int16_t)(choix >= kAppliqueCettePortee && choix <= kAppliqueToutes ? choix : 0);
}

// The mouse wheel handler of the dialog. It turns only the two angle buttons and answers false for
// other items. The angle wraps both ways: 350 turned by 15 gives 5, and 5 turned by -10 gives 355.
Boolean TourneAngleNom(DialogPtr dialogue, int16_t item, int32_t delta)
{
    if (item != kItemAngleNom && item != kItemAngleNomCourt)
        return false;
    const int k = item - kItemAngleNom;
    int32_t angle = sAngles[k] + delta;
    while (angle < 0)
        angle += 360;
    while (angle >= 360)
        angle -= 360;
    sAngles[k] = (int16_t)angle;
    Redessine(dialogue, item, k == 0 ? DessineAngleNom : DessineAngleNomCourt);
    return true;
}

// Fills the record from the staff and brings doubtful values into range on the way, so the dialog
// can use them directly as item offsets and indexes. A null staff gives a record of zeros.
void LitReglagesProprietesPortee(PorteeHdl portee, ReglagesProprietesPortee *r)
{
    memset(r, 0, sizeof *r);
    if (!portee)
        return;
    const Portee *p = *portee;
    memcpy(r->nom, p->nom, kTailleNom);
    memcpy(r->nomCourt, p->nom2, kTailleNom);
    r->nom[kTailleNom - 1] = r->nomCourt[kTailleNom - 1] = 0;
    r->styleNom = p->styleNom;
    r->styleNomCourt = p->styleNom2;
    // The justifications are signed values kept in unsigned bytes: a stored 255 is read as -1.
    r->justifNom = (int8_t)p->octetsNom2[0];
    r->justifNomCourt = (int8_t)p->octetsNom2[1];
    // A rule outside 0 to 2 is read as 2, because there are only three radio buttons for it.
    r->regleAffichageNom = (int16_t)(p->modeNom >= 0 && p->modeNom <= 2 ? p->modeNom : 2);
    // The field is unsigned but may hold a negative angle. The cast restores the sign first: 65446
    // is -90 and becomes 270, where a direct remainder would give 286.
    r->angleNom = Ramene((int16_t)p->drapeauxNom);
    r->angleNomCourt = Ramene((int16_t)p->drapeauxNom2);
    // A staff with no size set counts as 72.
    r->taillePortee = BorneTaille(p->taillePortee ? p->taillePortee : 72);
    r->pausesMasquees = p->cacheSilences != 0;
    r->pauseMesureEntiere = p->pauseMesureEntiere != 0;
    r->pausesCentrees = p->drapeauxNotation[kPausesCentrees] != 0;
    r->barreInitiale = p->drapeauxNotation[1] != 0;
    r->optionBarres = p->drapeauxNotation[2] != 0;
    r->optionNotes = p->drapeauxNotation[3] != 0;
    r->horsEditionStricte = p->exemptionMesures != 0;
    r->parolesSuiventTaille = p->echelleTextesPortee != 0;
    r->ligneParoles = p->ligneParolesPresente != 0;
    // The staff keeps four colours in an array and the fifth apart. The record has them in button
    // order, so the loop steps over the slot kCouleurIndexProprietes, which couleur5 fills.
    // EcritReglagesProprietesPortee uses the same mapping in reverse.
    for (int k = 0; k < 4; k++)
        r->couleurs[k < kCouleurIndexProprietes ? k : k + 1] = p->couleurs[k];
    r->couleurs[kCouleurIndexProprietes] = p->couleur5;
    r->voix = p->champVoix;
}

// Goes to the nearest index and back, so the result is exactly a colour of the standard set. A
// colour not in use comes back unused and black, whatever components it carried.
CouleurChoix CouleurStandardProche(const CouleurChoix &c)
{
    if (!c.utilise)
        return CouleurChoix{0, {0, 0, 0}};
    CouleurChoix standard = {1, {0, 0, 0}};
    CvtIndexEnRGB(CvtRGBEnIndexProche(&c.couleur), &standard.couleur);
    return standard;
}

// Stores the voice and keeps the singing state in step with it. A non-zero voice makes the staff
// sung and marks its singing as out of date; voice 0 leaves it sung only if IsPorteeChantee still
// says so.
void AppliqueVoixPortee(PorteeHdl portee, uint16_t voix)
{
    if (!portee)
        return;
    (*portee)->champVoix = voix;
    if (voix) {
        (*portee)->chantee = 1;
        // Voice parameters that already exist are kept; they are made only for a staff that has
        // none.
        if (!(*portee)->reglagesVoix)
            EnsureParamVoixPortee(portee);
        (*portee)->chantPerime = 1;
        InvalideChantPortee(portee);
        return;
    }
    (*portee)->chantee = IsPorteeChantee(portee) ? 1 : 0;
    // The parameters are released only once the staff is no longer sung at all, not merely because
    // its voice went back to 0.
    if (!(*portee)->chantee)
        LibereParamVoixPortee(portee);
}

// Multiplies the vertical places of the staff's dynamics and texts when its size changes. The
// factor is new size over old: from 72 to 108 it is 1.5, and a top of 40 becomes 60. Results are
// cut towards zero, so 25 at 0.75 gives 18, and going back to the old size may not give the exact
// old places.
void MetAEchellePlacesPortee(PorteeHdl portee, float facteur)
{
    if (!portee || facteur == 1.0f)
        return;
    if ((*portee)->nuances)
        for (int16_t k = 0; k < (*portee)->nbNuances; k++) {
            DynamiquePortee *d = &((DynamiquePortee *)*(*portee)->nuances)[k];
            d->haut = (int32_t)((float)d->haut * facteur);
            d->bas = (int32_t)((float)d->bas * facteur);
        }
    if ((*portee)->textes)
        for (int16_t k = 0; k < (*portee)->nbTextes; k++) {
            TextePortee *t = &((TextePortee *)*(*portee)->textes)[k];
            if (t->ligne == 1)
                continue;
            t->haut = (int32_t)((float)t->haut * facteur);
            t->bas = (int32_t)((float)t->bas * facteur);
        }
}

// Writes the record into the staff together with what depends on it: places are rescaled, lyrics
// updated, the voice applied and the text sizes recomputed. Settings should go through here rather
// than straight into the fields, or those parts would fall out of step.
void EcritReglagesProprietesPortee(PorteeHdl portee, const ReglagesProprietesPortee *r)
{
    if (!portee || !r)
        return;
    Portee *p = *portee;
    memcpy(p->nom, r->nom, kTailleNom);
    memcpy(p->nom2, r->nomCourt, kTailleNom);
    p->nom[kTailleNom - 1] = p->nom2[kTailleNom - 1] = 0;
    p->styleNom = r->styleNom;
    p->styleNom2 = r->styleNomCourt;
    p->octetsNom2[0] = (uint8_t)r->justifNom;
    p->octetsNom2[1] = (uint8_t)r->justifNomCourt;
    p->modeNom = r->regleAffichageNom;
    p->cacheSilences = r->pausesMasquees;
    p->pauseMesureEntiere = r->pauseMesureEntiere;
    p->drapeauxNotation[kPausesCentrees] = r->pausesCentrees;
    p->drapeauxNotation[1] = r->barreInitiale;
    p->drapeauxNotation[2] = r->optionBarres;
    p->drapeauxNotation[3] = r->optionNotes;
    p->exemptionMesures = r->horsEditionStricte;
    const int16_t taille = BorneTaille(r->taillePortee);
    // The old size is read before it is overwritten, as the factor needs both. An old size of 0
    // skips the scaling, which would otherwise divide by zero.
    const uint16_t ancienne = p->taillePortee;
    p->taillePortee = (uint16_t)taille;
    if (ancienne && ancienne != taille)
        MetAEchellePlacesPortee(portee, (float)taille / (float)ancienne);
    // A pointer taken from a handle is good only until the block moves, so it is fetched again
    // after the call.
    p = *portee;
    p->drapeauxNom = (uint16_t)Ramene(r->angleNom);
    p->drapeauxNom2 = (uint16_t)Ramene(r->angleNomCourt);
    p->echelleTextesPortee = r->parolesSuiventTaille;
    // The music font is found again by its name.
    p->marqueur = kPoliceParNom;
    for (int k = 0; k < 4; k++)
        p->couleurs[k] = r->couleurs[k < kCouleurIndexProprietes ? k : k + 1];
    // This colour alone is reduced to the nearest standard one when stored.
    p->couleur5 = CouleurStandardProche(r->couleurs[kCouleurIndexProprietes]);
    // Both sides are compared as yes or no, so two different non-zero values do not count as a
    // change. The lyrics are updated only when the line appears or disappears, and after the flag
    // is set.
    if ((p->ligneParolesPresente != 0) != (r->ligneParoles != 0)) {
        p->ligneParolesPresente = r->ligneParoles ? 1 : 0;
        MiseAJourParolesPortee(portee, 1);
    }
    AppliqueVoixPortee(portee, r->voix);
    // The text sizes are computed before the texts are placed, and both come after the new staff
    // size has been stored.
    CalculeTaillesTextesLigne(portee, 1);
    RepositionneTextesLigne(portee, 1, false);
}

// Copies the source's settings onto another staff. The three flags tell which of the separate
// blocks to copy as well; the dialog raises each when the matching sub-dialog is opened, so blocks
// the user never visited are not spread.
void CopieReglagesPortee(DialogPtr, PorteeHdl source, PorteeHdl destination, Boolean affichageUtilise,
                         Boolean lignesUtilise, Boolean parametresUtilise)
{
    // Copying a staff onto itself does nothing, which lets the loop over the whole score pass the
    // source along with the others.
    if (!source || !destination || source == destination)
        return;
    const TypePortee type = (*destination)->type;
    const Boolean batterie = type == kPorteeBatterie, sourceBatterie = (*source)->type == kPorteeBatterie;
    // The main settings are not copied to lyrics, chord or audio staves, and pass between two drum
    // staves or two other staves, but never from one sort to the other. The optional blocks below
    // do not depend on this test.
    if (type != kPorteeParoles && type != kPorteeAccords && type != kPortePisteAudio && batterie == sourceBatterie) {
        // The record starts as the source's, then gets back what must stay the destination's own.
        // It is written by EcritReglagesProprietesPortee, so the destination's contents are
        // rescaled from its own old size. The name styles do come from the source.
        ReglagesProprietesPortee r;
        LitReglagesProprietesPortee(source, &r);
        ReglagesProprietesPortee d;
        LitReglagesProprietesPortee(destination, &d);
        // The names stay the destination's own, in plain text.
        memcpy(r.nom, d.nom, kTailleNom);
        memcpy(r.nomCourt, d.nomCourt, kTailleNom);
        RendNomBrut(r.nom);
        RendNomBrut(r.nomCourt);
        r.ligneParoles = d.ligneParoles;
        // The colour of button 53 is each staff's own.
        r.couleurs[0] = d.couleurs[0];
        EcritReglagesProprietesPortee(destination, &r);
        memcpy((*destination)->nomCharset, (*source)->nomCharset, sizeof(*destination)->nomCharset);
        memcpy((*destination)->couchesDessinees, (*source)->couchesDessinees, kNbCalques);
        (*destination)->modeAffichageNotes = (*source)->modeAffichageNotes;
    }
    // The display block is copied only to a staff that passes IsPorteeSansMesuresOuVide, even when
    // the main settings were refused above.
    if (affichageUtilise && IsPorteeSansMesuresOuVide(destination))
        CopieBlocAffichage(destination, source);
    if (lignesUtilise)
        CopieBlocLignes(*destination, *source);
    if (parametresUtilise) {
        (*destination)->espacements[0] = (*source)->espacements[0];
        (*destination)->hauteur = (*source)->hauteur;
    }
    MarquePorteeModifiee(destination);
}

// Spreads the settings as the "apply to" choice says: nowhere, to the staves of the source's
// group, or to the whole score.
void AppliqueReglagesAutresPortees(PorteeHdl source, int16_t choix, Boolean affichageUtilise, Boolean lignesUtilise,
                                   Boolean parametresUtilise)
{
    PartitionHdl partition = PartitionDe(source);
    if (!partition || choix == kAppliqueCettePortee)
        return;
    if (choix == kAppliqueToutes) {
        for (int16_t i = 0; i < (*partition)->nbPortees; i++)
            CopieReglagesPortee(nullptr, source, GetPortee(partition, i), affichageUtilise, lignesUtilise,
                                parametresUtilise);
        return;
    }
    const int16_t index = GetIndexPortee(partition, source);
    if (index < 0)
        return;
    const int16_t premiere = GetPremierePorteeGroupe(partition, index);
    const int16_t derniere = GetDerniereIndexGroupe(partition, index);
    // A negative first index ends the loop at once, so a staff without a group changes nothing.
    // Within a group only staves that pass IsPorteeSansMesuresOuVide are given the settings, a
    // test the whole-score loop does not make.
    for (int16_t i = premiere; i >= 0 && i <= derniere; i++) {
        PorteeHdl p = GetPortee(partition, i);
        if (p && p != source && IsPorteeSansMesuresOuVide(p))
            CopieReglagesPortee(nullptr, source, p, affichageUtilise, lignesUtilise, parametresUtilise);
    }
}

// One application of the dialog, used by both Apply and OK: prepare the undo unit, read the staff,
// overlay the dialog's items, write the staff, then spread to others. The callers recompute the
// geometry and redraw afterwards.
void AppliqueDialoguePortee(DialogPtr dialogue, PorteeHdl portee, int8_t justifNom, int8_t justifNomCourt,
                            Boolean affichageUtilise, Boolean lignesUtilise, Boolean parametresUtilise,
                            Boolean premierApplique)
{
    if (!dialogue || !portee)
        return;
    SDoc *doc = DocumentDe(portee);
    // Only the first application prepares a unit, so several uses of Apply and a final OK are
    // undone together. The unit is named only when PrepareUndo reports success, otherwise the name
    // would go to an earlier action.
    if (premierApplique && doc && PrepareUndo(doc, kMasqueUndoProprietes, kActionProprietesPortee))
        NommeUnite(doc, portee);
    sJustif[0] = justifNom;
    sJustif[1] = justifNomCourt;
    ReglagesProprietesPortee r;
    LitReglagesProprietesPortee(portee, &r);
    LitItems(dialogue, &r);
    EcritReglagesProprietesPortee(portee, &r);
    (*portee)->modeAffichageNotes = sModeNotes;
    MarquePorteeModifiee(portee);
    AppliqueReglagesAutresPortees(portee, sChoixApplication, affichageUtilise, lignesUtilise, parametresUtilise);
}

// Runs the dialog on one staff. Most choices wait in the controls and static variables until Apply
// or OK; the note mode, the layers and the sub-dialogs act on the staff at once, which is why
// Cancel has to tell several cases apart.
Boolean DialogueProprietesPortee(SDoc *doc, PorteeHdl portee)
{
    if (!doc || !portee || !PartitionDe(portee))
        return false;
    ReglagesProprietesPortee r;
    LitReglagesProprietesPortee(portee, &r);
    sAngles[0] = r.angleNom;
    sAngles[1] = r.angleNomCourt;
    sJustif[0] = r.justifNom;
    sJustif[1] = r.justifNomCourt;
    sModeNotes = (*portee)->modeAffichageNotes;
    memcpy(sCouleurs, r.couleurs, sizeof r.couleurs);
    // The extra colour has no stored value to start from, so it opens as not in use each time.
    sCouleurs[kNbCouleursProprietes] = CouleurChoix{0, {0, 0, 0}};
    sVoix = r.voix;
    const TypePortee type = (*portee)->type;

    ContexteDialogue contexte;
    DialogPtr d = OuvreDialogue(kDialogueProprietesPortee, 3, true, false, true, &contexte);
    if (!d)
        return false;
    SetDialogCancelItem(d, kItemAnnuler);
    SetTitreDialogueTextData(d, (*portee)->nom);
    CacheItemsPresents(d, kItemsCaches);
    CreeChampEdition(d, kItemNom, r.nom, &r.styleNom, true, true, true, kTailleNom, 0);
    CreeChampEdition(d, kItemNomCourt, r.nomCourt, &r.styleNomCourt, true, true, true, kTailleNom, 0);
    // Without its slider resource the item becomes a number field. sTailleCurseur records which
    // one was made, and every later access to the size must test it.
    sTailleCurseur = InstallePotard(d, kItemTaille, r.taillePortee, kPotardTaille) != nullptr;
    if (sTailleCurseur) {
        // A size past the slider's range stays as it is.
        if (r.taillePortee > GetMaximumControle(d, kItemTaille))
            SetMaximumControle(d, kItemTaille, r.taillePortee);
        // The minimum is widened in the same way, before the value is set, so that the slider does
        // not change a small size just by being shown.
        if (r.taillePortee < GetMinimumControle(d, kItemTaille))
            SetMinimumControle(d, kItemTaille, r.taillePortee);
        SetValeurControle(d, kItemTaille, r.taillePortee);
    } else {
        CreeChampEditionNombre(d, kItemTaille, r.taillePortee);
    }
    ActiveChampEdition(d, kItemNom);
    DefAfficheItem(d, kItemJustifNom, DessineJustifNom);
    DefAfficheItem(d, kItemJustifNomCourt, DessineJustifNomCourt);
    DefAfficheItem(d, kItemModeNotes, DessineModeNotes);
    DefAfficheItem(d, kItemAppliqueA, DessineAppliqueA);
    DefAfficheItem(d, kItemCalques, DessineCalques);
    DefAfficheItem(d, kItemVoix, DessineVoix);
    for (int16_t couleur : kItemsCouleurs)
        DefAfficheItem(d, couleur, DessineCouleur);
    DefAfficheItem(d, kItemCadre1, DessineCadre);
    DefAfficheItem(d, kItemCadre2, DessineCadre);
    DefAfficheItemSurvol(d, kItemAngleNom, DessineAngleNom);
    DefAfficheItemSurvol(d, kItemAngleNomCourt, DessineAngleNomCourt);
    InstalleMoletteDialogue(d, TourneAngleNom);
    // Items that do not apply to the staff's type are hidden rather than disabled.
    if (type == kPorteeParoles || type == kPorteeGraphique) {
        MontreItem(d, kItemAffichage, 0);
        MontreItem(d, kItemLignes, 0);
    }
    if (type == kPorteeGraphique) {
        MontreItem(d, kItemCouleur1, 0);
        MontreItem(d, kItemCouleur2, 0);
    } else {
        MontreItem(d, kItemCouleursGraphique, 0);
    }
    if (type == kPorteeAccords || type == kPortePisteAudio)
        MontreItem(d, kItemAppliqueA, 0);
    if (!IsPorteeSansMesuresOuVide(portee))
        MontreItem(d, kItemVoix, 0);
    TablaturePorteeHdl tablature = GetTablaturePortee(portee);
    // The tablature style button stays visible but is disabled for a staff without a tablature
    // record.
    ActiveItem(d, kItemStyleTablature, tablature ? 1 : 0);
    MontreItems(d, r);

    // The note mode and the layers are changed directly in the staff while the dialog is open.
    // Their opening state is kept so that Cancel can tell whether the score was altered.
    const int32_t modeOuverture = (*portee)->modeAffichageNotes;
    uint8_t calquesOuverture[kNbCalques];
    memcpy(calquesOuverture, (*portee)->couchesDessinees, kNbCalques);
    Boolean affichageUtilise = false, lignesUtilise = false, parametresUtilise = false;
    Boolean sousDialogueConfirme = false;
    int16_t nbApplique = 0;
    int16_t item = 0;
    Point souris = {0, 0};
    EventRecord evenement;
    while (item != kItemOK && item != kItemAnnuler) {
        BoucleDialogueModale(&contexte, &item, &souris, &evenement);
        if (item >= kItemRegle0 && item <= kItemRegle2) {
            SetGroupeRadio(d, kItemRegle0, kItemRegle2, item);
        } else if (item >= kItemTaille42 && item <= kItemTaille108) {
            // A preset only moves the size control, item 13 to 54 for example. The size itself is
            // read from that control when the settings are applied.
            SetGroupeRadio(d, kItemTaille42, kItemTaille108, item);
            if (sTailleCurseur)
                SetValeurControle(d, kItemTaille, kTaillesPresets[item - kItemTaille42]);
            else
                SetNombreChampEdition(d, kItemTaille, kTaillesPresets[item - kItemTaille42]);
        } else if (item == kItemTaille) {
            // The other direction: after a change to the size, the matching preset is checked, or
            // none if the size lies between presets.
            CochePresetTaille(d, (int16_t)(sTailleCurseur ? GetShortPotard(d, kItemTaille)
                                                          : GetNombreChampEdition(d, kItemTaille)));
        } else if (IndexCouleurItem(item) >= 0) {
            ChoisitCouleurBouton(d, item);
        } else if (item == kItemVoix) {
            const int16_t choix = PopupMenuRessource(kListeVoix, (int16_t)(sVoix + 1));
            // The menus answer from 1, and 0 or less leaves the current value as it was.
            if (choix > 0)
                sVoix = (uint16_t)(choix - 1);
            Redessine(d, item, DessineVoix);
        } else if (item == kItemPausesMasquees || item == kItemPauseMesure || item == kItemPausesCentrees ||
                   item == kItemBarreInitiale || item == kItemOptionBarres || item == kItemOptionNotes ||
                   item == kItemHorsEdition || item == kItemParolesTaille || item == kItemLigneParoles) {
            InverseCaseItem(d, item);
        } else if (item == kItemJustifNom || item == kItemJustifNomCourt) {
            const int k = item == kItemJustifNom ? 0 : 1;
            const int16_t choix = PopupMenuRessource(k ? kListeJustifNomCourt : kListeJustifNom,
                                                     (int16_t)(sJustif[k] + 2));
            if (choix > 0)
                sJustif[k] = (int8_t)(choix - 2);
            Redessine(d, item, k ? DessineJustifNomCourt : DessineJustifNom);
        } else if (item == kItemAngleNom || item == kItemAngleNomCourt) {
            // The angle is tracked straight into the static variable; the staff gets it only with
            // Apply or OK.
            SuitBoutonAngle(d, item, souris, &sAngles[item - kItemAngleNom], 360);
        } else if (item == kItemModeNotes) {
            const int16_t choix = PopupMenuRessource(kListeModesNotes, (int16_t)(sModeNotes + 1));
            if (choix > 0) {
                // The mode is written to the staff and the window redrawn at once, so the result
                // can be seen behind the dialog.
                sModeNotes = choix - 1;
                (*portee)->modeAffichageNotes = sModeNotes;
                MetAJourFenetreDocument(doc, 15);
            }
            Redessine(d, item, DessineModeNotes);
        } else if (item == kItemCalques) {
            // One bit for each drawn layer: with layers 0 and 2 on, the mask is 5 and the first
            // and third entries are checked.
            uint32_t coches = 0;
            for (int k = 0; k < kNbCalques; k++)
                if ((*portee)->couchesDessinees[k])
                    coches |= 1u << k;
            const int16_t choix = PopupMenuRessourceCoches(kListeCalques, coches);
            if (choix >= 1 && choix <= kNbCalques) {
                // The chosen layer is switched directly in the staff. The pointer is into the
                // staff's block, so it is used before the redraw and not kept.
                uint8_t *calque = &(*portee)->couchesDessinees[choix - 1];
                *calque = *calque ? 0 : 1;
                MetAJourFenetreDocument(doc, 15);
            }
        } else if (item == kItemAppliqueA) {
            // The group entry needs a group.
            const uint32_t actifs = GetNbPorteesGroupe(portee) > 1 ? 0xFFFFFFFFu : ~(1u << 1);
            const int16_t choix = PopupMenuRessourceEtat(kListeAppliqueA, (int16_t)(sChoixApplication + 1), actifs);
            if (choix > 0)
                SetChoixApplicationPortee((int16_t)(choix - 1));
            Redessine(d, item, DessineAppliqueA);
        } else if (item == kItemParametres) {
            // The flag goes up when the sub-dialog is opened, even if it is then cancelled. The
            // last argument hides its own all-staves box.
            parametresUtilise = true;
            if (DialogueParametresPortee(doc, portee, false))
                sousDialogueConfirme = true;
        } else if (item == kItemAffichage) {
            affichageUtilise = true;
            if (DialogueAffichagePortee(portee))
                sousDialogueConfirme = true;
        } else if (item == kItemLignes) {
            lignesUtilise = true;
            if (DialogueLignesPortee(portee))
                sousDialogueConfirme = true;
        } else if (item == kItemStyleTablature) {
            if ((tablature = GetTablaturePortee(portee))) {
                // The sub-dialog works on a copy, which is written back only on confirmation. The
                // handle is asked for again first, since the record may have been replaced or
                // removed while the dialog ran.
                TablaturePortee copie = **tablature;
                if (DialogueStyleTablature(portee, &copie) && (tablature = GetTablaturePortee(portee))) {
                    **tablature = copie;
                    sousDialogueConfirme = true;
                }
            }
        } else if (item == kItemApplique) {
            AppliqueDialoguePortee(d, portee, sJustif[0], sJustif[1], affichageUtilise, lignesUtilise,
                                   parametresUtilise, nbApplique == 0);
            nbApplique++;
            // The new size and line settings affect the staves' geometry, so it is recomputed
            // before the minimum height is adjusted and the window redrawn.
            RecalculeGeometriePortees(PartitionDe(portee));
            AjusteHauteurMinimalePortee(portee);
            MarqueDocumentModifie(doc, 0);
            MetAJourFenetreDocument(doc, 15);
        }
    }
    const Boolean ok = item == kItemOK;
    if (ok) {
        // OK applies once more, so changes made since the last Apply are included. The geometry
        // and redraw are left to AppliqueReglagesPortee, which runs them when this function
        // answers true.
        AppliqueDialoguePortee(d, portee, sJustif[0], sJustif[1], affichageUtilise, lignesUtilise, parametresUtilise,
                               nbApplique == 0);
    } else if (nbApplique > 0) {
        // The unit of the first Apply gives the staff back as it was.
        AnnuleDerniereAction(doc);
        // Undoing leaves a unit to redo; it is cleared so that the cancelled settings cannot be
        // brought back with Redo.
        EffaceUnitsRefaire(doc);
        MetAJourFenetreDocument(doc, 15);
    } else if (sousDialogueConfirme || (*portee)->modeAffichageNotes != modeOuverture ||
               memcmp(calquesOuverture, (*portee)->couchesDessinees, kNbCalques) != 0) {
        // What was written at once stays in the score: it must be saved.
        MarqueDocumentModifie(doc, 0);
        MetAJourFenetreDocument(doc, 15);
    }
    // The wheel handler is removed before the dialog it serves is closed.
    RetireMoletteDialogue();
    FermeDialogue(&contexte);
    return ok;
}

// The entry to a staff's settings. It picks the dialog from the staff, then does the layout and
// redraw the dialogs leave to their caller. True means confirmed, not necessarily changed.
Boolean AppliqueReglagesPortee(SDoc *doc, PorteeHdl portee)
{
    if (!doc || !portee)
        return false;
    TablaturePorteeHdl tablature = GetTablaturePortee(portee);
    // A tablature staff goes straight to the tablature style dialog, unless its
    // kBitTablatureProprietes option is set; then, like any other staff, it gets the properties
    // dialog.
    if ((*portee)->type == kPorteeTablature && tablature && !((*tablature)->options & kBitTablatureProprietes)) {
        TablaturePortee copie = **tablature;
        const int32_t modeAvant = (*portee)->modeAffichageNotes;
        if (!DialogueStyleTablature(portee, &copie)) {
            // The copy protects the tablature record on Cancel, but not the note mode, which
            // belongs to the staff. If it differs from the value kept before the dialog, the
            // document is marked and redrawn.
            if ((*portee)->modeAffichageNotes != modeAvant) {
                MarqueDocumentModifie(doc, 0);
                MetAJourFenetreDocument(doc, 15);
            }
            return false;
        }
        // The handle is fetched again after the dialog, and the copy is dropped if the staff no
        // longer has a tablature.
        if ((tablature = GetTablaturePortee(portee)))
            **tablature = copie;
        AjusteHauteurMinimalePortee(portee);
        MetAJourFenetreDocument(doc, 15);
        MarqueDocumentModifie(doc, 0);
        return true;
    }
    if (!DialogueProprietesPortee(doc, portee))
        return false;
    PartitionHdl partition = PartitionDe(portee);
    // The geometry comes first, then the layout mark and the minimum height, and the redraw last
    // so that it shows the final state.
    RecalculeGeometriePortees(partition);
    MarqueMiseAJourPartition(partition, kMajLayout);
    AjusteHauteurMinimalePortee(portee);
    MetAJourFenetreDocument(doc, 15);
    MarqueDocumentModifie(doc, 0);
    return true;
}
