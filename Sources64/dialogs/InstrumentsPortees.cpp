#include "InstrumentsPortees.h"

#include "BREPOBJ.h"
#include "BaseSon.h"
#include "BreAlertes.h"
#include "BreAudition.h"
#include "BreCommandesProvisoire.h"
#include "BreDemandes.h"
#include "BreDialogue.h"
#include "BreDocument.h"
#include "BreItems.h"
#include "BreListes.h"
#include "BreListesClavier.h"
#include "BreDriverSortie.h"
#include "BrePlayKit.h"
#include "ChoixJeuSons.h"
#include "CompatAccessors.h"
#include "EcransFenetres.h"
#include "DialoguesNoms.h"
#include "Dialogs.h"
#include "QuickDraw.h"
#include "SIMAGES.h"
#include "TextState.h"
#include "Shapes.h"
#include "KitsPercussion.h"
#include "ListeSonsBase.h"
#include "Lists.h"
#include "Portees.h"
#include "SASSINST.h"
#include "SCONTENU.h"
#include "SINSTRUM.h"
#include "TypesPortees.h"

#include <cstdio>
#include <cstring>
#include <vector>

namespace {

enum {
    kNbColonnesVisibles = 4,
    kHauteurCellule = 14,
    kLongueurTexte = 256,
    kChaineNomInstrumentDemande = 46,
    kChaineNomInstrumentPris = 145,
    kItemTailleInstruments = 9,
    kHauteurMinInstruments = 280,
    kNbItemsInstruments = 9,
    // Column 0 leaves room for the origin icon.
    kRetraitColonneNom = 16,
    kRetraitColonne = 4,
    kStyleCondense = 32,
    kIconeLignePercussion = 508,
    kIconeRythmeGuitare = 90,
    kIconeAccordeon = 89,
    kIconeAccompagnement = 509
};

// The module's state while the dialog is open.
ListHandle sListe = nullptr;
std::vector<int16_t> *sPortees = nullptr; // the staff index of each row

// Kinds without a sound of their own: none (-1), 3, 4 and 10.
Boolean TypeJouable(TypePortee type)
{
    const int32_t t = (int32_t)type;
    return t != -1 && t != 3 && t != 4 && t != 10;
}

// The name of the sound base file without its extension.
void NomBaseSansExtension(char *nom, size_t taille)
{
    snprintf(nom, taille, "%s", GetNomFichierBaseSon() ? GetNomFichierBaseSon() : "");
    if (char *point = strrchr(nom, '.'))
        *point = 0;
}

void RemplitListe(DialogPtr d, PartitionHdl partition, int16_t selection)
{
    LDoDraw(false, sListe);
    if ((*sListe)->dataBounds.bottom > 0)
        LDelRow(0, 0, sListe);
    sPortees->clear();
    for (int16_t i = 0; i < (*partition)->nbPortees; i++) {
        PorteeHdl p = (*partition)->portees[i];
        if (!PorteeListeeInstruments(p))
            continue;
        char instrument[kLongueurTexte], base[kLongueurTexte], sortie[kLongueurTexte];
        TextesInstrumentPortee(partition, p, instrument, base, sortie);
        const int16_t ligne = (int16_t)sPortees->size();
        AjouteCelluleTexte(sListe, CelluleListe(ligne, 0), (*p)->nom);
        AjouteCelluleTexte(sListe, CelluleListe(ligne, 1), instrument);
        AjouteCelluleTexte(sListe, CelluleListe(ligne, 2), base);
        AjouteCelluleTexte(sListe, CelluleListe(ligne, 3), sortie);
        sPortees->push_back(i);
    }
    LDoDraw(true, sListe);
    if (selection >= 0 && selection < (int16_t)sPortees->size())
        SelectLigneAuto(sListe, selection);
    DessineListe(d, sListe);
}

// The icon of a row's origin: the staves the score generates, each kind
// its own; none for the user's staves.
int16_t IconeOrigine(int16_t code)
{
    switch (code) {
    case -3: return kIconeRythmeGuitare;
    case -4: return kIconeAccordeon;
    case -5: return kIconeAccompagnement;
    default: return code >= 0 ? (int16_t)kIconeLignePercussion : (int16_t)0;
    }
}

void ActiveBoutons(DialogPtr d, PartitionHdl partition)
{
    const int16_t ligne = sListe ? GetLigneSelectionnee(sListe) : (int16_t)-1;
    const Boolean choisie = ligne >= 0 && ligne < (int16_t)sPortees->size();
    ActiveItem(d, kItemEcouterInstrument, choisie);
    ActiveItem(d, kItemChoisirInstrument, choisie);
    ActiveItem(d, kItemRenommerInstrument, choisie);
    ActiveItem(d, kItemJeuSonsInstruments, PeutChangerJeuSons(partition));
    // The staves the percussion-line rules generate are not listed yet.
    ActiveItem(d, kItemToutesPorteesInstruments, 0);
}

Boolean FiltreTouches(ContexteDialogue *, EventRecord *evenement, int16_t *)
{
    return TraiteToucheListeDialogue(sListe, evenement);
}

void DessineListeInstruments(DialogPtr dialogue, int16_t) { DessineListeSiExiste(dialogue, sListe); }

PorteeHdl PorteeLigne(PartitionHdl partition, int16_t ligne)
{
    if (!sPortees || !partition || ligne < 0 || ligne >= (int16_t)sPortees->size())
        return nullptr;
    const int16_t i = (*sPortees)[(size_t)ligne];
    return i < (*partition)->nbPortees ? (*partition)->portees[i] : nullptr;
}

// The score of the open dialog, for the cell drawer.
PartitionHdl sPartition = nullptr;

// Item 5: the instrument's name in column 1, the staff's otherwise.
Boolean Renomme(PartitionHdl partition, PorteeHdl portee, Boolean colonneInstrument)
{
    if (!colonneInstrument)
        return DialogueNomPortee(portee);
    const int16_t i = (*portee)->indexInstrument;
    if (i < 0 || i >= (*partition)->nbInstruments)
        return false;
    char ancien[kLongueurNomInstrument], nom[kLongueurNomInstrument];
    snprintf(ancien, sizeof ancien, "%s", GetNomInstrument(partition, i));
    snprintf(nom, sizeof nom, "%s", ancien);
    for (;;) {
        if (!DemandeTexte(GetChaineApp(kChaineNomInstrumentDemande), nom, (int16_t)(kLongueurNomInstrument - 1)))
            return false;
        // An empty name, or the name of another instrument, is asked again;
        // keeping the same name is no change.
        if (!nom[0] || NomInstrumentPris(partition, nom, i)) {
            AvertissementStr(kChaineNomInstrumentPris);
            continue;
        }
        if (!strcmp(nom, ancien))
            return false;
        SetNomInstrument(partition, i, nom);
        return true;
    }
}

// Item 9: the window grows or shrinks vertically only; the list takes the
// new height and the items under it follow the bottom edge.
void Redimensionne(DialogPtr d, Point souris)
{
    const Rect cadre = d->port.portRect;
    Rect ecran;
    GetRectEcranPrincipal(&ecran);
    const int16_t largeur = (int16_t)(cadre.right - cadre.left);
    const Rect limites = {kHauteurMinInstruments, largeur, (int16_t)(ecran.bottom > kHauteurMinInstruments ? ecran.bottom
                                                                                                      : kHauteurMinInstruments + 1),
                          (int16_t)(largeur + 1)};
    Point global = souris;
    GrafPtr port = nullptr;
    GetPort(&port);
    _SetPort(GetDialogPort(d));
    LocalToGlobal(&global);
    _SetPort(port);
    const int32_t taille = CarboniseGrowDialog(d, global, &limites);
    if (!taille)
        return;
    const int16_t hauteur = (int16_t)(taille >> 16);
    const int16_t dv = (int16_t)(hauteur - (cadre.bottom - cadre.top));
    if (dv == 0)
        return;
    CarboniseSizeWindow(GetDialogWindow(d), largeur, hauteur, true);
    for (int16_t item = 1; item <= kNbItemsInstruments; item++) {
        Rect r;
        GetRectItem(d, item, &r);
        if (item == kItemListeInstruments) {
            r.bottom = (int16_t)(r.bottom + dv);
            if (sListe) {
                const Rect vue = (*sListe)->rView;
                LSize((int16_t)(vue.right - vue.left), (int16_t)(vue.bottom - vue.top + dv), sListe);
            }
        } else if (item == kItemTailleInstruments) {
            r = {(int16_t)(hauteur - 16), (int16_t)(largeur - 16), hauteur, largeur};
        } else {
            _OffsetRect(&r, 0, dv);
        }
        SetRectItem(d, item, &r);
    }
    const Rect tout = d->port.portRect;
    GetPort(&port);
    _SetPort(GetDialogPort(d));
    EraseRect(&tout);
    InvalRect(&tout);
    _SetPort(port);
}

} // namespace

int16_t CodeOriginePortee(PorteeHdl portee)
{
    if (!portee)
        return -1;
    switch ((*portee)->dependance) {
    case 0: return -1;
    case kDependanceLignes: return (*portee)->indexGenerateur >= 0 ? (*portee)->indexGenerateur : (int16_t)0;
    case 1: return -3;
    case 2: return -4;
    case 5: return -5;
    default: return -1;
    }
}

void DessineCelluleInstrument(int16_t message, Boolean selectionne, Rect *rect, Cell cellule, int16_t, int16_t,
                              ListHandle liste)
{
    if ((message != lDrawMsg && message != lHiliteMsg) || !rect || !liste || cellule.h >= kNbColonnesVisibles)
        return;
    SauvePoliceListe police;
    SauveEtFixePoliceListe(&police);
    EffaceFondCellule(liste, CelluleListe(cellule.v, cellule.h), selectionne);
    char texte[kMaxTexteCellule + 1];
    GetTexteCellule(liste, CelluleListe(cellule.v, cellule.h), texte);
    Rect r = *rect;
    r.left = (int16_t)(r.left + (cellule.h == 0 ? kRetraitColonneNom : kRetraitColonne));
    // A text wider than its room is drawn condensed rather than cut.
    GrafPtr port = nullptr;
    GetPort(&port);
    const uint8_t style = GetPortTextFace(port);
    if (LargeurTexteTheme(texte) > r.right - r.left)
        TextFace(kStyleCondense);
    DessineTexteCellule(texte, &r);
    TextFace(style);
    if (cellule.h == 0) {
        const int16_t code = CodeOriginePortee(PorteeLigne(sPartition, cellule.v));
        const int16_t icone = IconeOrigine(code);
        if (icone)
            DessineIcone32(icone, rect->left, (int16_t)(rect->top + (code == -3 || code == -4 ? 2 : 0)));
    }
    RestaurePoliceListe(&police);
}

void NeFaitRienPartition(PartitionHdl) {}

Boolean PorteeListeeInstruments(PorteeHdl portee)
{
    return portee && TypeJouable((*portee)->type) && (*portee)->nbLignesPercussion == 0 &&
           (*portee)->dependance == 0;
}

void TextesInstrumentPortee(PartitionHdl partition, PorteeHdl portee, char *instrument, char *base, char *sortie)
{
    instrument[0] = base[0] = sortie[0] = 0;
    const int16_t i = (*portee)->indexInstrument;
    if (i < 0 || i >= (*partition)->nbInstruments || !(*partition)->instruments[i].alloue)
        return;
    const Instrument *ins = &(*partition)->instruments[i];
    snprintf(instrument, kLongueurTexte, "%s", GetNomInstrument(partition, i));
    if (ins->sonBase) {
        char texte[kLongueurTexte] = "Std";
        const int32_t numero = ins->numeroSon;
        if (EstBaseSonInitialisee() && ChercheSonBase((uint16_t)numero) >= 0) {
            char jeu[kLongueurNomSon] = "", nomBase[kLongueurTexte];
            const int16_t kit = numero > kPremierSonPercussion
                                    ? ChercheKitCle((int16_t)((numero - kPremierSonPercussion) / kSonsParSet))
                                    : (int16_t)-1;
            if (kit >= 0)
                GetNomKit(kit, jeu);
            NomBaseSansExtension(nomBase, sizeof nomBase);
            // A long set and base name is cut to the column's text.
            if (snprintf(texte, sizeof texte, "Std - %s%s%s", jeu, jeu[0] ? " " : "", nomBase) < 0)
                texte[0] = 0;
        }
        snprintf(base, kLongueurTexte, "%s", texte);
    } else {
        snprintf(base, kLongueurTexte, "%s", GetChaineApp(kChaineSansBaseSon));
    }
    char nomSortie[kLongueurTexte];
    GetNomSortieSon(nomSortie, ins->sortie, ins->port);
    if (GetPortMidiInstrument(ins->sortie, ins->port) >= 0) {
        char banque[32] = "", cle[32] = "";
        if (ins->selectionBanque)
            snprintf(banque, sizeof banque, " Bnk:%d", ins->banque);
        if (ins->cleBatterie)
            snprintf(cle, sizeof cle, " Key:%d", ins->cleBatterie);
        if (snprintf(sortie, kLongueurTexte, "%s Ch:%d (Prg:%d%s%s)", nomSortie, ins->canalMidi + 1,
                     ins->programmeMidi, banque, cle) < 0)
            sortie[0] = 0;
    } else {
        snprintf(sortie, kLongueurTexte, "%s", nomSortie);
    }
}

void DialogueInstrumentsPortees(SDoc *doc)
{
    PartitionHdl partition = doc ? doc->partitionCourante : nullptr;
    if (!partition) {
        ErreurFichier("SEDPORTE", 3);
        return;
    }
    ContexteDialogue contexte;
    memset(&contexte, 0, sizeof contexte);
    DialogPtr d = OuvreDialogue(kDialogueInstrumentsPortees, 3, false, false, true, &contexte);
    if (!d)
        return;
    SetDialogCancelItem(d, kItemFermerInstruments);
    std::vector<int16_t> portees;
    ListHandle listeAvant = sListe;
    std::vector<int16_t> *porteesAvant = sPortees;
    sPortees = &portees;
    PartitionHdl partitionAvant = sPartition;
    sPartition = partition;
    sListe = CreeListeItem(d, kItemListeInstruments, DessineListeInstruments, DessineCelluleInstrument, nullptr,
                           nullptr, 0);
    contexte.filtre = FiltreTouches;
    if (sListe) {
        (*sListe)->selFlags = lOnlyOne;
        Rect r;
        GetRectItem(d, kItemListeInstruments, &r);
        const Point taille = {kHauteurCellule, (int16_t)((r.right - r.left - 16) / kNbColonnesVisibles)};
        LCellSize(taille, sListe);
        RemplitListe(d, partition, 0);
    }
    ActiveBoutons(d, partition);
    int16_t item = 0;
    Point souris = {0, 0};
    EventRecord evenement;
    memset(&evenement, 0, sizeof evenement);
    for (;;) {
        BoucleDialogueModale(&contexte, &item, &souris, &evenement);
        if (item == kItemFermerInstruments || !sListe)
            break;
        const int16_t ligne = GetLigneSelectionnee(sListe);
        PorteeHdl portee = PorteeLigne(partition, ligne);
        Boolean reconstruit = false;
        Cell cellule = {0, 0};
        LGetSelect(true, &cellule, sListe);
        if (item == kItemListeInstruments) {
            // A double-click renames in the names column and chooses the
            // instrument elsewhere.
            if (ClicListe(sListe, kItemListeInstruments, false, souris) && GetLigneSelectionnee(sListe) >= 0) {
                LGetSelect(true, &cellule, sListe);
                portee = PorteeLigne(partition, GetLigneSelectionnee(sListe));
                item = cellule.h == 0 ? (int16_t)kItemRenommerInstrument : (int16_t)kItemChoisirInstrument;
            }
        }
        switch (item) {
        case kItemEcouterInstrument:
            if (portee) {
                if (!EstDocumentJoue(doc))
                    JoueNoteInstrument(partition, (*portee)->indexInstrument, kNoteEcouteInstrument, false);
                else
                    RafraichitLecturePortee(partition, portee);
            }
            break;
        case kItemChoisirInstrument:
            if (portee && DialogueChoixInstrument(doc, portee, 1, 1, nullptr)) {
                MarqueDocumentModifie(doc, 0);
                reconstruit = true;
            }
            break;
        case kItemRenommerInstrument:
            if (portee && Renomme(partition, portee, cellule.h == 1)) {
                MarqueDocumentModifie(doc, 0);
                reconstruit = true;
            }
            break;
        case kItemSortiesMidi:
            reconstruit = DialogueAffectationSorties(partition);
            if (reconstruit)
                MarqueDocumentModifie(doc, 0);
            break;
        case kItemJeuSonsInstruments:
            ChangeJeuSonsPartition(doc);
            reconstruit = true;
            break;
        case kItemTailleInstruments: Redimensionne(d, souris); break;
        default: break;
        }
        if (reconstruit)
            RemplitListe(d, partition, ligne);
        ActiveBoutons(d, partition);
        item = 0;
    }
    SuspendLecture(partition);
    DisposeListe(&sListe);
    sListe = listeAvant;
    sPortees = porteesAvant;
    sPartition = partitionAvant;
    FermeDialogue(&contexte);
    MetAJourFenetreDocument(doc, 15);
    ReprendLecture(partition);
}
