// The rhythm patterns dialog and drum models imported as rhythm patterns;
// see the header.
#include "BreRythmes.h"

#include "Annulation.h"
#include "AttributsElement.h"
#include "BREPOBJ.h"
#include "BreAlertes.h"
#include "BreBandes.h"
#include "BreChoixPredefinis.h"
#include "BreCurseurs.h"
#include "BreDemandes.h"
#include "BreDialogue.h"
#include "BreDialoguesFichiers.h"
#include "BreDocument.h"
#include "BreDocumentNatif.h"
#include "BreFiles.h"
#include "BreGrilleCouleurs.h"
#include "BreItems.h"
#include "BreListes.h"
#include "BreListesClavier.h"
#include "BreModelesListe.h"
#include "BreOuvreSauve.h"
#include "BrePaletteJoue.h"
#include "BrePalettes.h"
#include "BrePlayKit.h"
#include "BreRessources.h"
#include "BreTextData.h"
#include "BreUserPanes.h"
#include "ColorManager.h"
#include "Lists.h"
#include "Alerts.h"
#include "SCONTENU.h"
#include "SGSTRYTHEditeur.h"
#include "Shapes.h"
#include "TextState.h"
#include "Memory.h"
#include "Portees.h"
#include "QuickDraw.h"
#include "SGSTRYTH.h"
#include "SINSTRUM.h"
#include "TablesMesures.h"
#include "TypesPortees.h"

#include <stdio.h>
#include <string.h>
#include <strings.h>

#include <initializer_list>

namespace {

// Runs the dialog that gives a band's selected range its rhythm pattern, and imports patterns from
// drum models and other scores. CommandeRythmes finds or makes the range and opens the dialog;
// patterns are edited in the score as the user works, while the range itself is written only on
// OK. List rows are one above pattern indexes, because row 0 means "no pattern". The list and the
// two colours sit in statics that the drawing callbacks read, so the dialog saves and restores
// them. Patterns live in a relocatable block and are looked up again by index after additions.
enum {
    kActionRythmes = 83,
    kMasqueRythmes = 96,
    kCurseurFleche = 40,
    kItemOK = 1,
    kItemAnnuler = 2,
    kItemListe = 3,
    kItemEdite = 4,
    kItemRenomme = 5,
    kItemNouveau = 6,
    kItemSupprime = 7,
    kItemDuplique = 8,
    kItemImporte = 9,
    kItemEcoute = 10,
    kItemCouleur1 = 11,
    kItemCouleur2 = 12,
    kItemPremiere = 13,
    kItemDerniere = 14,
    kItemDepart = 15,
    kItemModeleBatterie = 16,
    kItemActif = 17,
    kChaineAucun = 39,
    kChaineQuestionSupprime = 43,
    kChaineNomPris = 145,
    kInviteNom = 36,
    kInviteNomCopie = 41,
    kAlerteImport = 135,
    kChaineIllisible = 3,
    kTexteEcoute = 1,
    kPasDInstrument = -1 // stored as 65535
};

// The file name without folder and extension.
void NomFichierSeul(const char *chemin, char *nom, size_t taille)
{
    const char *barre = strrchr(chemin, '/');
    snprintf(nom, taille, "%s", barre ? barre + 1 : chemin);
    char *point = strrchr(nom, '.');
    // A name that starts with its only dot is kept whole, so the result is not emptied.
    // "/a/Funk.zel" gives "Funk".
    if (point && point != nom)
        *point = 0;
}

// `base`, or "base-1", "base-2"... when `pris` says the name is taken.
template <typename Pris> void NomLibre(const char *base, char *nom, size_t taille, Pris pris)
{
    snprintf(nom, taille, "%s", base);
    // The search stops after suffix 9999, so a `pris` that never says no cannot hold the program.
    for (int n = 1; pris(nom) && n < 10000; n++) {
        char suffixe[16];
        snprintf(suffixe, sizeof suffixe, "-%d", n);
        // The base is shortened to leave room for the suffix: with a 10-byte buffer and "-12", 6
        // characters stay, and 6 + 3 + the terminator fill it. Each try starts from `base`, so
        // suffixes do not pile up.
        const size_t garde = taille > strlen(suffixe) + 1 ? taille - strlen(suffixe) - 1 : 0;
        snprintf(nom, taille, "%.*s%s", (int)garde, base, suffixe);
    }
}

// The score's instrument for the model staff's instrument: one of the same
// sound, else a copy named after the pattern.
int16_t InstrumentCible(PartitionHdl partition, const Instrument *source, const char *nomRythme)
{
    // Matching is by sound number here, whatever the names; InstrumentImporte matches by name
    // instead.
    const int16_t meme = ChercheInstrumentParSon(partition, source->numeroSon);
    if (meme >= 0)
        return meme;
    const int16_t slot = AlloueInstrument(partition);
    if (slot < 0)
        return -1;
    Instrument *cible = &(*partition)->instruments[slot];
    CopieInstrument(source, cible, false);
    char base[kLongueurNomInstrument];
    // Each half of the name is limited to 39 characters, so a long pattern name cannot push out
    // the instrument's.
    snprintf(base, sizeof base, "%.*s-%.*s", 39, nomRythme, 39, source->nom);
    // Parentheses become underscores before the name is tested, so "Kit(2)" is looked up and
    // stored as "Kit_2_".
    for (char *c = base; *c; c++)
        if (*c == '(' || *c == ')')
            *c = '_';
    char nom[kLongueurNomInstrument];
    NomLibre(base, nom, sizeof nom,
             [&](const char *n) { return ChercheInstrumentParNom(partition, n, slot) >= 0; });
    snprintf((*partition)->instruments[slot].nom, kLongueurNomInstrument, "%s", nom);
    return slot;
}

// Gives null for a missing score, table or index, so the -1 of RythmeSelectionne can be passed
// straight in and callers need only test the pointer. The pointer goes into a relocatable block:
// look it up again after anything that may allocate.
const RythmeGuitare *RythmeLu(PartitionHdl partition, int16_t index)
{
    if (!partition || !(*partition)->rythmesGuitare || index < 0 || index >= (*partition)->nbRythmesGuitare)
        return nullptr;
    return &((const RythmeGuitare *)*(*partition)->rythmesGuitare)[index];
}

// Has the same checks and the same short-lived pointer as RythmeLu, but for writing.
RythmeGuitare *RythmeModifiable(PartitionHdl partition, int16_t index)
{
    return (RythmeGuitare *)RythmeLu(partition, index);
}

// Whether a pattern other than `sauf` has the name, ignoring case.
Boolean NomRythmePris(PartitionHdl partition, const char *nom, int16_t sauf)
{
    for (int16_t k = 0; k < (*partition)->nbRythmesGuitare; k++) {
        const RythmeGuitare *r = RythmeLu(partition, k);
        // Skipping `sauf` lets a pattern keep its own name, or change only its capitals, without
        // being refused.
        if (k != sauf && r && strncasecmp(r->nom, nom, kTailleNomRythme) == 0)
            return true;
    }
    return false;
}

// The name asked with prompt `invite` (starting from `nom`) until no other
// pattern than `index` has it; false when the user cancelled.
Boolean DemandeNomLibre(PartitionHdl partition, int16_t invite, int16_t index, char *nom, size_t taille)
{
    for (;;) {
        // The typed text stays in `nom`, so after a refusal the prompt starts again from what the
        // user wrote.
        if (!DemandeTexteStr(invite, nom, (int16_t)taille))
            return false;
        if (!NomRythmePris(partition, nom, index))
            return true;
        AvertissementStr(kChaineNomPris);
    }
}

} // namespace

// Adds a track to pattern `index` for each rhythm staff of `source`, with copies of its elements
// and attributes, so the source can be closed afterwards. A failed allocation ends the work and
// leaves the tracks already added.
void RemplitRythmeDepuisPartition(PartitionHdl source, PartitionHdl partition, int16_t index)
{
    if (!source || !RythmeLu(partition, index))
        return;
    SignatureMesure signature;
    memset(&signature, 0, sizeof signature);
    GetSignatureMesureInitiale(source, &signature);
    {
        // The pointer is confined to this block because the tracks added below may move the table.
        RythmeGuitare *r = RythmeModifiable(partition, index);
        // A pattern has at least one measure, even when the source has none. An unusable time
        // signature leaves the pattern's own.
        r->nbMesures = (uint16_t)((*source)->nbMesures > 1 ? (*source)->nbMesures : 1);
        if (signature.numerateur > 0 && signature.denominateur > 0) {
            r->numerateur = (uint16_t)signature.numerateur;
            r->denominateur = (uint16_t)signature.denominateur;
        }
    }
    for (int16_t k = 0; k < (*source)->nbPortees; k++) {
        PorteeHdl s = (*source)->portees[k];
        if (!s || (*s)->type != kPorteeRythme)
            continue;
        Handle elements = nullptr, attributs = nullptr;
        const int32_t nbElements = (*s)->elements ? (*s)->nbElements : 0;
        const int16_t nbAttributs = (*s)->attributs ? (*s)->nbAttributs : 0;
        // Both copies are made before the track is added, so running out of memory does not leave
        // an empty track. Until they are stored in the track they belong to this function, and
        // each early return frees what it holds.
        if (nbElements > 0 && !(elements = HandToHandMem((*s)->elements, TELO_FOURCC('T', '1', '4', '8'))))
            return;
        if (nbAttributs > 0 && !(attributs = DupliqueTableAttributs((*s)->attributs, nbAttributs))) {
            DisposeHandleMem(elements);
            return;
        }
        const int16_t piste = AjoutePisteRythme((*partition)->rythmesGuitare, index);
        if (piste < 0) {
            DisposeHandleMem(elements);
            LibereTableAttributs(attributs, nbAttributs);
            return;
        }
        // Looked up only now, since adding the track may have moved both the pattern table and the
        // track table.
        PisteRythme *p = &((PisteRythme *)*RythmeModifiable(partition, index)->pistes)[piste];
        snprintf(p->nom, sizeof p->nom, "%.63s", GetTexteBrut((*s)->nom));
        // The index is taken as it stands, so it must already refer to the destination score.
        // ImporteRythmesModele rewrites the staves for this before it calls.
        p->instrument = (*s)->indexInstrument;
        p->elements = elements;
        // The counts follow the handles: without a copy the count is 0.
        p->nbElements = elements ? nbElements : 0;
        p->attributs = attributs;
        p->nbAttributs = (uint16_t)(attributs ? nbAttributs : 0);
    }
}

// A negative `cible` makes a new pattern named after the file; otherwise the tracks go into the
// existing pattern. An unreadable model returns `cible` unchanged, so a new import then gives -1.
int16_t ImporteRythmesModele(const char *chemin, PartitionHdl partition, int16_t cible)
{
    if (!chemin || !partition)
        return cible;
    SDoc *modele = ChargeModeleBatterie(chemin);
    if (!modele)
        return cible;
    int16_t index = cible;
    if (index < 0) {
        index = AjouteRythmeGuitare(partition, true);
        if (index < 0) {
            FermeFenetreDocument(modele);
            MarqueAccompagnementAGenerer(partition);
            SetCurseur(kCurseurFleche);
            return index;
        }
        char base[kTailleNomRythme + 1], nom[kTailleNomRythme + 1];
        NomFichierSeul(chemin, base, sizeof base);
        // The new pattern already exists, so finding its own index does not count as taken. With
        // "Funk" present, a file "Funk" gives "Funk-1".
        NomLibre(base, nom, sizeof nom, [&](const char *n) {
            const int16_t trouve = ChercheRythmeGuitare(partition, n);
            return trouve >= 0 && trouve != index;
        });
        NommeRythmeGuitare(partition, index, nom);
    }
    PartitionHdl source = modele->partitionCourante;
    if (source) {
        // A local copy of the name is used because the instruments added below may move the
        // pattern table.
        char nomRythme[kTailleNomRythme + 1] = "";
        if ((*partition)->rythmesGuitare && index < (*partition)->nbRythmesGuitare)
            snprintf(nomRythme, sizeof nomRythme, "%s",
                     ((const RythmeGuitare *)*(*partition)->rythmesGuitare)[index].nom);
        for (int16_t k = 0; k < (*source)->nbPortees; k++) {
            PorteeHdl s = (*source)->portees[k];
            const int16_t slot = s ? (*s)->indexInstrument : -1;
            if (slot < 0 || slot >= (*source)->nbInstruments || !(*source)->instruments)
                continue;
            // The instrument is copied out by value, so the loop does not keep a pointer into the
            // score while the destination gains instruments.
            const Instrument copie = (*source)->instruments[slot];
            (*s)->indexInstrument = InstrumentCible(partition, &copie, nomRythme);
        }
        // Comes after all staves have their new instrument indexes, which the tracks copy.
        RemplitRythmeDepuisPartition(source, partition, index);
    }
    // The model's staves were altered for the transfer, so the document serves only this import
    // and is closed here.
    FermeFenetreDocument(modele);
    MarqueAccompagnementAGenerer(partition);
    SetCurseur(kCurseurFleche);
    return index;
}

int16_t ChoisitEtImporteRythmes(SDoc *doc)
{
    PartitionHdl partition = doc ? doc->partitionCourante : nullptr;
    char chemin[kTailleCheminModele];
    if (!partition || !DialogueChoixModeleBatterie(chemin, sizeof chemin))
        return -1;
    // Prepared once a file is chosen and before the first change, so cancelling the choice leaves
    // the undo state alone.
    PrepareUndo(doc, kMasqueRythmes, kActionRythmes);
    return ImporteRythmesModele(chemin, partition, -1);
}

// ---------------------------------------------------------------------------
// The rhythm patterns dialog

namespace {

// The drawing callbacks receive a dialog and an item but no context, so they reach the list
// through this static. Null means no list could be made or no dialog is open.
ListHandle sListeRythmes;
// Colour indexes, text first and range second; the range receives them only on OK.
uint16_t sCouleurs[2];

// A row: the name after its digit, and a dot at the right for a pattern
// a range uses ("1"); row 0, led by a space, is "no pattern".
void DessineCelluleRythme(int16_t message, Boolean selectionne, Rect *rect, Cell cellule, int16_t offset,
                          int16_t longueur, ListHandle liste)
{
    // Only the List Manager's draw and highlight messages paint; setup and closing need nothing
    // here.
    if ((message != 1 && message != 2) || !rect || !liste)
        return;
    char premier = 0;
    // The offset is checked against the size of the cell data, since a stale one would read past
    // the block.
    if ((*liste)->cells && offset >= 0 && longueur > 0 && (Size)offset < GetHandleSize((*liste)->cells))
        premier = (*(*liste)->cells)[offset];
    // Moves the start on by one and shortens the length by one, so the leading digit or space is
    // never shown.
    DessineCelluleStd(message, selectionne, rect, cellule, (int16_t)(offset + 1), (int16_t)(longueur - 1), liste);
    if (premier == '1') {
        const Rect point = {(int16_t)((rect->top + rect->bottom) / 2 - 3), (int16_t)(rect->right - 14),
                            (int16_t)((rect->top + rect->bottom) / 2 + 3), (int16_t)(rect->right - 8)};
        PaintOval(&point);
    }
}

void DessineListeRythmes(DialogPtr d, int16_t)
{
    if (sListeRythmes)
        DessineListe(d, sListeRythmes);
}

void DessineCouleurRythme(DialogPtr d, int16_t item)
{
    // A framed swatch of the standard colour.
    RGBColor couleur;
    Index2Color(sCouleurs[item == kItemCouleur1 ? 0 : 1], &couleur);
    Rect r;
    GetRectItem(d, item, &r);
    RGBColor avant;
    // The port's own colour is kept and put back, as other items are drawn in the same port.
    GetForeColor(&avant);
    RGBForeColor(&couleur);
    PaintRect(&r);
    const RGBColor noir = {0, 0, 0};
    RGBForeColor(&noir);
    _FrameRect(&r);
    RGBForeColor(&avant);
}

void DessineEcoute(DialogPtr d, int16_t item, Boolean enfonce)
{
    Rect r;
    GetRectItem(d, item, &r);
    // The button looks disabled according to the item's current state, so redrawing after
    // ActiveItem is enough.
    DessineBoutonTexte(d, &r, GetIndChaineUTF(kListeTextesRythmes, kTexteEcoute), enfonce, !EstItemActif(d, item),
                       kBoutonNormal);
}

void DessineEcouteNormal(DialogPtr d, int16_t item) { DessineEcoute(d, item, false); }

// The selected pattern, -1 for "none" or no row.
int16_t RythmeSelectionne(void)
{
    const int16_t ligne = sListeRythmes ? GetLigneSelectionnee(sListeRythmes) : -1;
    // Row 3 is pattern 2. Row 0 and "no row" both give -1.
    return ligne >= 1 ? (int16_t)(ligne - 1) : -1;
}

void ActiveBoutons(DialogPtr d, PartitionHdl partition)
{
    const int16_t r = RythmeSelectionne();
    const Boolean choisi = RythmeLu(partition, r) != nullptr;
    // These items act on a selected pattern, so they go grey together. New, Import and the drum
    // model button need no selection and are left out.
    for (int16_t item : {kItemEdite, kItemRenomme, kItemSupprime, kItemDuplique, kItemActif, kItemEcoute})
        ActiveItem(d, item, choisi ? 1 : 0);
    SetValeurItem(d, kItemActif, choisi && RythmeLu(partition, r)->vueBatterie ? 1 : 0);
}

// Ticking the box changes nothing in the pattern by itself; the state gets there through this
// call, made before the editor opens and on OK.
void StockeActif(DialogPtr d, PartitionHdl partition)
{
    if (RythmeGuitare *r = RythmeModifiable(partition, RythmeSelectionne()))
        r->vueBatterie = GetValeurItem(d, kItemActif) ? 1 : 0;
}

void EditeSelection(DialogPtr d, SDoc *doc)
{
    PartitionHdl partition = doc->partitionCourante;
    const int16_t r = RythmeSelectionne();
    if (!RythmeLu(partition, r))
        return;
    // The tick is stored first, because ActiveBoutons reloads the box from the pattern once the
    // editor returns.
    StockeActif(d, partition);
    EditeRythmeGuitare(partition, r);
    RedessineToutesPalettes();
    ActiveBoutons(d, partition);
}

// The name of the instrument the track named in the source score, in the
// destination score: one of the same name, else a copy numbered until free.
int16_t InstrumentImporte(PartitionHdl source, PartitionHdl partition, int16_t slot)
{
    // An index outside the table or an unused slot gives "no instrument", so the imported track
    // does not point at an unrelated one.
    if (slot < 0 || slot >= (*source)->nbInstruments || !(*source)->instruments ||
        !(*source)->instruments[slot].alloue)
        return kPasDInstrument;
    const Instrument original = (*source)->instruments[slot];
    const int16_t meme = ChercheInstrumentParNom(partition, original.nom, -1);
    if (meme >= 0)
        return meme;
    const int16_t nouveau = AlloueInstrument(partition);
    if (nouveau < 0)
        return kPasDInstrument;
    CopieInstrument(&original, &(*partition)->instruments[nouveau], false);
    char nom[kLongueurNomInstrument];
    NomLibre(original.nom, nom, sizeof nom,
             [&](const char *n) { return ChercheInstrumentParNom(partition, n, nouveau) >= 0; });
    snprintf((*partition)->instruments[nouveau].nom, kLongueurNomInstrument, "%s", nom);
    return nouveau;
}

const char *NomDuCheminRythmes(const char *chemin)
{
    const char *barre = strrchr(chemin, '/');
    return barre ? barre + 1 : chemin;
}

// A native score file read whole, its rhythm material kept (an opening
// through the open dispatcher drops it); null when it cannot be read.
SDoc *LitPartitionRythmes(const char *chemin)
{
    if (!OpenFile(chemin, "rb")) {
        CloseFile();
        return nullptr;
    }
    SDoc *doc = AlloueDocument();
    // A document that loads but has no current score counts as unreadable and is released below.
    const Boolean lu = doc && ChargeDocument(doc, false, false, false) != 0 && doc->partitionCourante;
    CloseFile();
    if (!lu && doc) {
        LibereDocumentNatif(doc);
        doc = nullptr;
    }
    return doc;
}

// The patterns of a score file the user chooses.
void ImportePatternsDocument(SDoc *doc)
{
    char chemin[kTailleCheminModele];
    if (!DialogueOuvrirFichier(chemin, sizeof chemin, "zel,mus", nullptr, 0))
        return;
    SDoc *autre = LitPartitionRythmes(chemin);
    if (!autre) {
        Avertissement(nullptr, true, GetChaineApp(kChaineIllisible), NomDuCheminRythmes(chemin));
        return;
    }
    // Waits until the file has been read, so an unreadable one leaves the undo state as it was.
    PrepareUndo(doc, kMasqueRythmes, kActionRythmes);
    ImporteRythmesPartition(autre->partitionCourante, doc->partitionCourante);
    // The source document must stay open until the import ends, as patterns and instruments are
    // copied out of it one by one.
    LibereDocumentNatif(autre);
}

} // namespace

int16_t ImporteRythmesPartition(PartitionHdl source, PartitionHdl partition)
{
    if (!source || !partition)
        return 0;
    // These answers are the button numbers of the import alert, so they must keep to that
    // resource.
    enum { kArrete = 1, kRemplace = 2, kSaute = 3, kSauteTout = 4, kRemplaceTout = 5 };
    // `pourTous` at 0 asks for each name already present; once set, it answers for the rest.
    int16_t pourTous = 0, importes = 0;
    for (int16_t k = 0; k < (*source)->nbRythmesGuitare; k++) {
        const RythmeGuitare *r = RythmeLu(source, k);
        if (!r)
            break;
        char nom[kTailleNomRythme + 1];
        snprintf(nom, sizeof nom, "%.*s", kTailleNomRythme, r->nom);
        const int16_t existant = ChercheRythmeGuitare(partition, nom);
        if (existant >= 0) {
            int16_t choix = pourTous;
            if (!choix) {
                ParamText(nom, "", "", "");
                choix = AlerteStandard(kAlerteImport);
                // An "all" answer is kept as its single form. Answer 5 stores 2: this pattern is
                // replaced because 5 passes the skip test, and later ones are replaced without a
                // question.
                if (choix == kSauteTout || choix == kRemplaceTout)
                    pourTous = choix == kSauteTout ? kSaute : kRemplace;
            }
            // Stopping keeps the patterns already imported, and they count in the result.
            if (choix == kArrete)
                break;
            if (choix == kSaute || choix == kSauteTout)
                continue;
            SupprimeRythmeGuitare(partition, existant);
        }
        const int16_t copie = DupliqueRythmeGuitare(source, partition, k);
        if (copie < 0)
            break;
        const int16_t nbPistes = RythmeLu(partition, copie)->pistes ? RythmeLu(partition, copie)->nbPistes : 0;
        // The duplicated tracks still carry instrument indexes of the source score; each is
        // translated here, or it would play whatever sits at that number in the destination.
        for (int16_t j = 0; j < nbPistes; j++) {
            const int16_t slot = ((const PisteRythme *)*RythmeLu(partition, copie)->pistes)[j].instrument;
            // Found before the track is looked up for writing, since adding an instrument may move
            // memory.
            const int16_t cible = InstrumentImporte(source, partition, slot);
            ((PisteRythme *)*RythmeModifiable(partition, copie)->pistes)[j].instrument = cible;
        }
        importes++;
    }
    if (importes > 0)
        MarqueAccompagnementAGenerer(partition);
    return importes;
}

void RemplitListeRythmes(DialogPtr dialogue, PartitionHdl partition, int16_t ligne)
{
    if (!sListeRythmes || !partition)
        return;
    // Drawing is off while the rows change, so the list does not flicker through every step.
    LDoDraw(false, sListeRythmes);
    // A row count of 0 tells the List Manager to delete every row.
    if ((*sListeRythmes)->dataBounds.bottom > 0)
        LDelRow(0, 0, sListeRythmes);
    char texte[kTailleNomRythme + 8];
    // The leading space takes the place of the digit, which the drawing skips.
    snprintf(texte, sizeof texte, " %s", GetChaineApp(kChaineAucun));
    AjouteCelluleFin(sListeRythmes, texte);
    for (int16_t k = 0; k < (*partition)->nbRythmesGuitare; k++) {
        const RythmeGuitare *r = RythmeLu(partition, k);
        snprintf(texte, sizeof texte, "%c%.*s", IsRythmeUtilise(partition, k) ? '1' : '0', kTailleNomRythme,
                 r ? r->nom : "");
        // A cell is added even if the pattern cannot be read, so that row k + 1 stays pattern k.
        AjouteCelluleFin(sListeRythmes, texte);
    }
    const int16_t n = (int16_t)((*partition)->nbRythmesGuitare + 1);
    // A row out of range selects the first pattern, or "none" when there are no patterns. With 3
    // patterns there are 4 rows, so 4 becomes 1.
    if (ligne < 0 || ligne >= n)
        ligne = n > 1 ? 1 : 0;
    DeselectToutesLignes(sListeRythmes);
    SelectLigneAuto(sListeRythmes, ligne);
    LDoDraw(true, sListeRythmes);
    DessineListe(dialogue, sListeRythmes);
    ActiveBoutons(dialogue, partition);
}

// Edits over the list cell when `cellule` is given, otherwise asks with a prompt. False means
// cancelled or no such pattern, and the name is then unchanged.
Boolean RenommeRythme(SDoc *doc, int16_t index, const Rect *cellule, Boolean avecAnnulation)
{
    PartitionHdl partition = doc ? doc->partitionCourante : nullptr;
    const RythmeGuitare *r = RythmeLu(partition, index);
    if (!r)
        return false;
    char nom[kTailleNomRythme + 1];
    snprintf(nom, sizeof nom, "%s", r->nom);
    const int16_t taillePolice = 10;
    for (;;) {
        if (cellule) {
            TextFont(0);
            TextSize(taillePolice);
            Point point = {0, 0};
            // 27 is the Escape character: the edit was given up.
            if (EditeTexteSurPlace(cellule, true, nom, &point, kTailleNomRythme, true, 0, nullptr) == 27)
                return false;
        } else if (!DemandeTexteStr(kInviteNom, nom, kTailleNomRythme + 1)) {
            return false;
        }
        if (!NomRythmePris(partition, nom, index))
            break;
        AvertissementStr(kChaineNomPris);
    }
    // Comes after the name is accepted, so a cancelled renaming creates no undo state.
    if (avecAnnulation)
        PrepareUndo(doc, kMasqueRythmes, kActionRythmes);
    NommeRythmeGuitare(partition, index, nom);
    return true;
}

// Needs a band whose selection is a valid range. Returns true only when OK was given with a
// pattern selected; pattern edits made on the way remain in the score either way.
Boolean DialogueRythmes(SDoc *doc, BandeHdl bande)
{
    PartitionHdl partition = doc ? doc->partitionCourante : nullptr;
    if (!partition || !bande || (*bande)->selection < 0 || (*bande)->selection >= (*bande)->nbPlages)
        return false;
    ContexteDialogue contexte;
    memset(&contexte, 0, sizeof contexte);
    DialogPtr d = OuvreDialogue(kDialogueRythmes, 3, true, false, true, &contexte);
    if (!d)
        return false;
    SetDialogDefaultItem(d, kItemOK);
    SetDialogCancelItem(d, kItemAnnuler);
    // The outer values are put back at the end, so a dialog opened while another is up does not
    // take away its list and colours.
    ListHandle avant = sListeRythmes;
    const uint16_t couleursAvant[2] = {sCouleurs[0], sCouleurs[1]};
    sListeRythmes = CreeListeItem(d, kItemListe, DessineListeRythmes, DessineCelluleRythme, nullptr, nullptr, 0);
    if (sListeRythmes)
        (*sListeRythmes)->selFlags = lOnlyOne;
    {
        // A copy of the range, so the calls below may move the band without harm to these values.
        const PlageBande plage = GetPlagesBande(bande)[(*bande)->selection];
        sCouleurs[0] = plage.couleurTexte;
        sCouleurs[1] = plage.couleurPlage;
        RemplitListeRythmes(d, partition, (int16_t)(plage.valeur >= 0 ? plage.valeur + 1 : 0));
        // Measures are stored from 0 and shown from 1: a range 0 to 7 appears as 1 to 8. A
        // `valeur` of -1 selects row 0.
        SetNombreItem(d, kItemPremiere, (int16_t)(plage.premiereMesure + 1));
        SetNombreItem(d, kItemDerniere, (int16_t)(plage.derniereMesure + 1));
        SetNombreItem(d, kItemDepart, (int16_t)(plage.reserve + 1));
    }
    DefAfficheItemSurvol(d, kItemEcoute, DessineEcouteNormal);
    DefAfficheItemSurvol(d, kItemCouleur1, DessineCouleurRythme);
    DefAfficheItemSurvol(d, kItemCouleur2, DessineCouleurRythme);

    int16_t item = 0;
    Point souris = {0, 0};
    for (;;) {
        BoucleDialogueModale(&contexte, &item, &souris, nullptr);
        // The selected range can disappear while the dialog is up; that is treated as a cancel,
        // because there is nothing left to write to.
        if ((*bande)->selection < 0 || (*bande)->selection >= (*bande)->nbPlages)
            item = kItemAnnuler;
        if (item == kItemOK || item == kItemAnnuler || item == kItemAnnule)
            break;
        // Read again on each pass, because the previous action may have changed the selection. -1
        // fails RythmeLu, so the cases below need no separate test.
        const int16_t r = RythmeSelectionne();
        switch (item) {
        case kItemListe:
            // A point of 0, 0 means the item came without a mouse click, so there is no row to
            // track.
            if (sListeRythmes && (souris.h != 0 || souris.v != 0)) {
                const Boolean doubleClic = ClicListe(sListeRythmes, kItemListe, false, souris);
                ActiveBoutons(d, partition);
                if (doubleClic)
                    EditeSelection(d, doc);
            }
            break;
        case kItemEdite: EditeSelection(d, doc); break;
        case kItemRenomme:
            if (RythmeLu(partition, r) && sListeRythmes) {
                // The name is typed over its cell, in the dialog's port.
                GrafPtr port;
                GetPort(&port);
                _SetPort(GetDialogPort(d));
                Rect cellule;
                // The cell is given as row then column, and the row is one above the pattern
                // index.
                LRect(&cellule, Point{(int16_t)(r + 1), 0}, sListeRythmes);
                const Boolean renomme = RenommeRythme(doc, r, &cellule, false);
                _SetPort(port);
                // Either way the list is painted again, since the edit field was drawn over the
                // cell.
                if (renomme)
                    RemplitListeRythmes(d, partition, (int16_t)(r + 1));
                else
                    DessineListe(d, sListeRythmes);
            }
            break;
        case kItemDuplique:
            if (RythmeLu(partition, r)) {
                const int16_t copie = DupliqueRythmeGuitare(partition, partition, r);
                if (copie < 0)
                    break;
                char nom[kTailleNomRythme + 1];
                snprintf(nom, sizeof nom, "%s", RythmeLu(partition, copie)->nom);
                // The copy exists before its name is asked, so giving up the name has to delete it
                // again.
                if (DemandeNomLibre(partition, kInviteNomCopie, copie, nom, sizeof nom)) {
                    NommeRythmeGuitare(partition, copie, nom);
                    RemplitListeRythmes(d, partition, (int16_t)(copie + 1));
                } else {
                    SupprimeRythmeGuitare(partition, copie);
                }
            }
            break;
        case kItemNouveau: {
            PrepareUndo(doc, kMasqueRythmes, kActionRythmes);
            const int16_t nouveau = AjouteRythmeGuitare(partition, true);
            if (nouveau < 0)
                break;
            // The name is blanked so that the prompt starts empty, instead of with the one the new
            // pattern was given.
            NommeRythmeGuitare(partition, nouveau, "");
            char nom[kTailleNomRythme + 1];
            snprintf(nom, sizeof nom, "%s", RythmeLu(partition, nouveau)->nom);
            if (!DemandeNomLibre(partition, kInviteNom, nouveau, nom, sizeof nom)) {
                SupprimeRythmeGuitare(partition, nouveau);
                break;
            }
            NommeRythmeGuitare(partition, nouveau, nom);
            RemplitListeRythmes(d, partition, (int16_t)(nouveau + 1));
            // The refilled list has the new pattern selected, and that selection is what the
            // editor opens.
            EditeSelection(d, doc);
            break;
        }
        case kItemSupprime:
            if (RythmeLu(partition, r) &&
                (!IsRythmeUtilise(partition, r) || AlerteQuestionStr(kChaineQuestionSupprime))) {
                PrepareUndo(doc, kMasqueRythmes, kActionRythmes);
                SupprimeRythmeGuitare(partition, r);
                MarqueAccompagnementAGenerer(partition);
                // Selects the pattern before the deleted one: removing pattern 2 selects row 2,
                // pattern 1. Removing pattern 0 asks for row 1, which falls back to "none" if the
                // list is now empty.
                RemplitListeRythmes(d, partition, (int16_t)(r > 0 ? r : 1));
            }
            break;
        case kItemImporte:
            ImportePatternsDocument(doc);
            // Keeps the same row, and "none" stays "none" because -1 gives 0.
            RemplitListeRythmes(d, partition, (int16_t)(r + 1));
            break;
        case kItemEcoute:
            if (RythmeLu(partition, r)) {
                // The button is drawn pressed for the whole of JoueRythme and released when that
                // returns.
                DessineEcoute(d, kItemEcoute, true);
                JoueRythme(doc, r);
                DessineEcoute(d, kItemEcoute, false);
            }
            break;
        case kItemCouleur1:
        case kItemCouleur2: {
            // The picker works on a local copy, and the static changes only when a colour was
            // really chosen.
            int16_t couleur = (int16_t)sCouleurs[item == kItemCouleur1 ? 0 : 1];
            if (SuitSourisCadreGris(kGrilleStandard256, &couleur)) {
                sCouleurs[item == kItemCouleur1 ? 0 : 1] = (uint16_t)couleur;
                RedessineItem(d, item);
            }
            break;
        }
        case kItemModeleBatterie: {
            char chemin[kTailleCheminModele];
            if (DialogueChoixModeleBatterie(chemin, sizeof chemin)) {
                PrepareUndo(doc, kMasqueRythmes, kActionRythmes);
                const int16_t nouveau = ImporteRythmesModele(chemin, partition, -1);
                // A failed import returns a negative index, and the previous row is then selected
                // again.
                RemplitListeRythmes(d, partition, (int16_t)(nouveau >= 0 ? nouveau + 1 : r + 1));
            }
            break;
        }
        case kItemActif: InverseCaseItem(d, kItemActif); break;
        default: break;
        }
    }

    const int16_t r = RythmeSelectionne();
    // OK on the "none" row counts as no choice, so an existing range keeps its pattern. The
    // selection is tested once more because it is about to index the range table.
    const Boolean choisi = item == kItemOK && RythmeLu(partition, r) != nullptr &&
                           (*bande)->selection >= 0 && (*bande)->selection < (*bande)->nbPlages;
    if (choisi) {
        const int16_t derniereScore = (int16_t)((*partition)->nbMesures > 0 ? (*partition)->nbMesures - 1 : 0);
        int16_t premiere = (int16_t)(GetNombreItem(d, kItemPremiere) - 1);
        int16_t derniere = (int16_t)(GetNombreItem(d, kItemDerniere) - 1);
        // Limits are brought into the score, and the end is never before the start. In an
        // 8-measure score, "5" and "3" become 4 and 4, while "5" and "20" become 4 and 7.
        premiere = premiere < 0 ? 0 : premiere > derniereScore ? derniereScore : premiere;
        derniere = derniere > derniereScore ? derniereScore : derniere < premiere ? premiere : derniere;
        PlageBande &plage = GetPlagesBande(bande)[(*bande)->selection];
        plage.couleurTexte = sCouleurs[0];
        plage.couleurPlage = sCouleurs[1];
        plage.premiereMesure = premiere;
        plage.derniereMesure = derniere;
        plage.reserve = (int16_t)(GetNombreItem(d, kItemDepart) - 1);
        plage.valeur = r;
        // Runs once the range has its new limits, since those decide how it lies against its
        // neighbours.
        NettoiePlagesBande(bande);
        MarqueAccompagnementAGenerer(partition);
        StockeActif(d, partition);
        RelanceSiJouee(partition);
    }
    // The list goes before the dialog that shows it, and the statics are restored only after that.
    DisposeListe(&sListeRythmes);
    sListeRythmes = avant;
    sCouleurs[0] = couleursAvant[0];
    sCouleurs[1] = couleursAvant[1];
    FermeDialogue(&contexte);
    // Done after a cancel too, because patterns may have been added, renamed or edited.
    RedessineToutesPalettes();
    MetAJourFenetreDocument(doc, 4);
    return choisi;
}

void CommandeRythmes(SDoc *doc)
{
    PartitionHdl partition = doc ? doc->partitionCourante : nullptr;
    if (!partition)
        return;
    // The band is made the first time the command is used.
    BandeHdl bande = (*partition)->rythmeSecondaire;
    if (!bande && !(bande = (*partition)->rythmeSecondaire = NouvelleBande(kBandeRythmes)))
        return;
    // A selected range is edited as it is, and cancelling does not remove it; only a range made
    // below is taken away again.
    if ((*bande)->selection >= 0 && (*bande)->selection < (*bande)->nbPlages) {
        if (DialogueRythmes(doc, bande))
            MarqueDocumentModifie(doc, 1);
        return;
    }
    const int16_t derniere = (int16_t)((*partition)->nbMesures > 0 ? (*partition)->nbMesures - 1 : 0);
    // The fresh range runs from measure 0 to the last measure and has no pattern yet. It must be
    // selected before the dialog opens, as that works on the selection.
    const int16_t plage = AjoutePlageBande(bande, -1, 0, 0, derniere, -1);
    if (plage < 0)
        return;
    (*bande)->selection = plage;
    // Kept for comparison after a cancel: the range is then removed, but a changed number of
    // patterns still marks the document as modified.
    const int16_t patternsAvant = (*partition)->nbRythmesGuitare;
    if (DialogueRythmes(doc, bande)) {
        AjusteHauteurBande(bande);
        MarqueDocumentModifie(doc, 1);
        return;
    }
    // No pattern chosen: the fresh range goes; the patterns stay as edited.
    if ((*bande)->selection >= 0 && (*bande)->selection < (*bande)->nbPlages)
        SupprimePlageBande(bande, (*bande)->selection);
    (*bande)->selection = -1;
    if ((*partition)->nbRythmesGuitare != patternsAvant)
        MarqueDocumentModifie(doc, 1);
}
