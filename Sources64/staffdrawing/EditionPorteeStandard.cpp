// Editing slots of the standard staff. The staff pop-up items and the note
// commands read and change the staff's element list in place or through the
// caller's working copy; dialogs and the shared editing items belong to
// their own modules. Main thread only.
#include "BreTablatureExport.h"
#include "BreDialogueLois.h"
#include "EditionPorteeStandard.h"

#include "BreConstructionAccords.h"
#include "BreLiaisonCoule.h"
#include "BreMenusPopup.h"
#include "PreviewMarques.h"
#include "SINSTRUM.h"

#include "Annulation.h"
#include "AttributsElement.h"
#include "BREPOBJ.h"
#include "BreLois.h"
#include "BreRepetitionsMesure.h"
#include "SMARQUES.h"
#include "BreAccesPortee.h"
#include "BreAlertes.h"
#include "BreDocument.h"
#include "BreDupliquePortee.h"
#include "BreFiles.h"
#include "BreGroupesLies.h"
#include "BREDYNAMICS.h"
#include "BreNuances.h"
#include "BreParolesTexte.h"
#include "BreDialoguesFichiers.h"
#include "BreLiaison.h"
#include "CompatAccessors.h"
#include "ExtendedTE.h"
#include "SGRAPHIX.h"
#include "BreTablature.h"
#include "DialogueTablaturePortee.h"
#include "BreChoixPortees.h"
#include "BreMenuDiagrammes.h"
#include "BreEditSelection.h"
#include "BreEnTete.h"
#include "BreModelesPortees.h"
#include "LignesTexte.h"
#include "EditionLigneTexte2.h"
#include "Memory.h"
#include "Paths.h"
#include "MenuItems.h"
#include "PorteeTablature.h"
#include "PorteeTexte.h"
#include "Portees.h"
#include "SCONTENU.h"
#include "SPOSITIO.h"
#include "SensHampes.h"
#include "TempsElements.h"
#include "TeloTypes.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

enum {
    // Application strings of the staff pop-up items.
    kChaineTablature = 11,
    kChaineRegroupe = 62,
    kChaineScindeHauteur = 328,
    kChaineScindeVoix = 425,
    kChaineSepareHampes = 329,
    kChaineExporteTablature = 378,
    kChaineLois = 385,
    kChaineSonsLois = 386,
    kChaineModele = 394,
    kChaineAppliqueNuances = 395,
    kChaineConvertitNuances = 396,
    kNbItemsStandard = 12,
    // Undo action codes.
    kActionTablature = 106,
    kActionRegroupe = 94,
    kActionSonsLois = 112,
    kActionAppliqueNuances = 118,
    kActionConvertitNuances = 119,
    kActionSecondeVoix = 2,
    kActionEcritRepetition = 234,
    kMasqueDocument = 512,
    kRafraichitTout = 15,
    // Element bytes.
    kBitSecondeVoix = 0x04,
    kBitOption1 = 0x02,
    kBitOption3 = 0x08,
    kBitSelection = 0x20,
    kBitSelectionAlternee = 0x04, // second flag byte
    kHampeAuto = 0,
    kHampeBas = 1,
    kHampeHaut = 2,
    kOrthographeDiese = 1,
    kOrthographeNeutre = 2,
    kOrthographeBemol = 3,
    kOrthographeDoubleDiese = 4,
    kOrthographeDoubleBemol = 5,
    kOptionOrthographe = 8,
    kVelociteDefaut = 64,
    kVelociteMax = 127,
    kPasVelocite = 20,
    kDureeJoueeDefaut = 100,
    kPasDureeJouee = 32,
    kDureeJoueeLimite = 368,
    kPasDecalage = 8,
    kDecalageLimite = 248,
    kDecalageMax = 256,
    kHauteurMax = 127,
    kItemPreview = 1,
    kItemEcritRepetition = 3
};

static SDoc *DocumentPortee(PorteeHdl portee)
{
    PartitionHdl partition = portee ? (*portee)->partition : nullptr;
    return partition ? DocumentPane((*partition)->document) : nullptr;
}

static EltPortee *Element(PorteeHdl portee, int32_t i)
{
    if (!portee || !(*portee)->elements || i < 0 || i >= (*portee)->nbElements)
        return nullptr;
    return &((EltPortee *)*(*portee)->elements)[i];
}

static void AjouteItem(MenuHandle menu, int16_t chaine, Boolean actif)
{
    AppendMenuItemUTF(menu, GetChaineApp(chaine));
    if (!actif)
        DisableItem(menu, CountMItems(menu));
}

void AjouteItemsMenuStandard(PorteeHdl portee, Handle menu)
{
    MenuHandle m = (MenuHandle)menu;
    if (!portee || !m)
        return;
    AjouteItem(m, kChaineTablature, true);
    AjouteItem(m, kChaineRegroupe, true);
    AjouteItem(m, kChaineScindeHauteur, true);
    AjouteItem(m, kChaineScindeVoix, true);
    AjouteItem(m, kChaineSepareHampes, true);
    AjouteItem(m, kChaineExporteTablature, EstPorteeSansNiveau(portee));
    AjouteItem(m, kChaineLois, true);
    AjouteItem(m, kChaineSonsLois, GetNbLoisPortee(portee) > 0);
    AppendMenuItemUTF(m, "-");
    DisableItem(m, CountMItems(m));
    AjouteItem(m, kChaineModele, true);
    AjouteItem(m, kChaineAppliqueNuances, (*portee)->nbNuances > 0);
    AjouteItem(m, kChaineConvertitNuances, true);
    AjouteItemsMenuEdition(portee, menu);
    AjouteItemsMenuDiagramme(portee, menu);
}

// Text and tablature staves open their menu with "Staff Display..." of
// their own; the second line's items begin with the same command, which
// would show it twice, so theirs is left out there.
static Boolean AffichageDansMenuType(PorteeHdl portee)
{
    return (*portee)->procs.AjouteItemsMenu == AjouteItemsMenuTexte ||
           (*portee)->procs.AjouteItemsMenu == AjouteItemsMenuTablature;
}

// The shared items of the staff pop-up menus: the lyrics commands (they
// open and close with a separator), then the second text line's items.
void AjouteItemsMenuEdition(PorteeHdl portee, Handle menu)
{
    MenuHandle m = (MenuHandle)menu;
    if (!portee || !m)
        return;
    AjouteMenuParolesPortee(portee, m);
    const int16_t premierLigne2 = (int16_t)(CountMItems(m) + 1);
    AjouteMenuLigneTexte2(portee, m);
    if (AffichageDansMenuType(portee))
        DelMenuItem(m, premierLigne2);
}

Boolean ExecuteItemMenuEdition(PorteeHdl portee, int16_t *item)
{
    if (!item || *item <= 0)
        return false;
    if (*item <= kNbItemsMenuParoles) {
        int16_t choix = *item;
        TraiteMenuParolesPortee(portee, &choix);
        return true;
    }
    *item = (int16_t)(*item - kNbItemsMenuParoles);
    if (portee && AffichageDansMenuType(portee))
        *item = (int16_t)(*item + 1);
    // The separator that closes the second line's items is theirs too.
    if (*item == kNbItemsMenuLigneTexte2)
        return true;
    return ChoixMenuLigneTexte2(portee, item);
}

// Item 6 of the standard and tablature menus: the staff's name with a
// numbered suffix and the "tab" extension proposed in the save dialog.
void ExporteTablaturePortee(PorteeHdl portee)
{
    char nom[kLongueurCheminMax + 1];
    char propose[kLongueurCheminMax + 1];
    snprintf(nom, sizeof nom, "%s", (*portee)->nom);
    IncrementeNomFichier(nom, propose);
    propose[kLongueurCheminMax - 4] = 0; // room for the extension
    ChangeExtension(propose, "tab");
    // The save dialog and the export move the current folder; the user's
    // folder is the current one again afterwards.
    PreservePath();
    if (DialogueEnregistrerSous(propose, sizeof propose, TELO_FOURCC('S', 'A', 'V', 'E')))
        EcritTablatureTexte(DocumentPortee(portee), portee, propose);
    RestorePath();
}

Boolean ExecuteItemMenuStandard(PorteeHdl portee, int16_t item)
{
    if (!portee)
        return false;
    SDoc *doc = DocumentPortee(portee);
    PartitionHdl partition = (*portee)->partition;
    switch (item) {
    case 1:
        PrepareUndoPortee(portee, kActionTablature);
        if (doc && DialogueTablaturePortee(doc, portee)) {
            MetAJourFenetreDocument(doc, kRafraichitTout);
            MarqueDocumentModifie(doc, 1);
        }
        break;
    case 2:
        PrepareUndoPortee(portee, kActionRegroupe);
        RecalculeGroupesElements(portee, 1);
        break;
    case 3:
        // Asks the pitch, then splits the staff at it under one undo unit.
        SeparePorteeHauteur(doc, portee);
        break;
    case 4:
        // The second voice (stems down) to a staff below, under one undo
        // unit.
        DupliquePorteeSimple(doc, portee);
        break;
    case 5:
        // Asks the pitch: the stems above it point up, the others down.
        SensHampesParHauteurDialogue(doc, portee);
        break;
    case 6:
        ExporteTablaturePortee(portee);
        break;
    case 7:
        DialogueLois(doc, portee);
        break;
    case 8: {
        // The bar repeat signs written out, then the percussion lines made
        // staves of their own.
        PrepareUndo(doc, kMasqueDocument, kActionSonsLois);
        const int16_t index = GetIndexPortee(partition, portee);
        PorteeHdl p = DevelopperRepetitionsPortee(partition, portee, false) ? GetPortee(partition, index) : nullptr;
        if (p && (*p)->nbLignesPercussion > 0)
            CreeInstrumentsStandard(partition, p, false);
        if (doc) {
            RecalculeAscenseursDocument(doc);
            MarqueDocumentModifie(doc, 1);
        }
        break;
    }
    case 9:
        break;
    case 10:
        if (RemplacePorteesDepuisModele(doc, portee))
            MetAJourFenetreDocument(doc, kRafraichitTout);
        break;
    case 11:
        PrepareUndoPortee(portee, kActionAppliqueNuances);
        FixeNuancesPortee(partition, portee);
        MetAJourFenetreDocument(doc, kRafraichitTout);
        break;
    case 12:
        // The velocities take the dynamics in, the dynamics go, and new
        // ones are read from the velocities.
        PrepareUndoPortee(portee, kActionConvertitNuances);
        AppliqueEtSupprimeNuancesPortee(partition, portee);
        CalculeDynamiquesVelocites(partition, portee);
        RecalculeCourbesNuances(partition);
        MetAJourFenetreDocument(doc, kRafraichitTout);
        break;
    default: {
        if (item <= 0)
            return false;
        int16_t reste = (int16_t)(item - kNbItemsStandard);
        if (ExecuteItemMenuEdition(portee, &reste))
            return true;
        return ExecuteItemMenuDiagramme(portee, &reste);
    }
    }
    return true;
}

// ---------------------------------------------------------------------------
// Note commands

// After a pitch change: the chord names, slurs and objects follow the note.
static void SuitChangementHauteur(PorteeHdl portee, int32_t i, EltPortee *r)
{
    r->drapeaux &= (uint8_t)~kBitSelection;
    ResetNomsAccordsGeneresEtVue(portee);
    ActualiseLiaisonsCouleesElement(portee, i);
    PlaceObjetsAccord(portee, i);
}

// A pitch moved by delta stays a note: a note whose result would leave
// 0..127, and any non-note, keeps its pitch byte.
static void DeplaceHauteur(PorteeHdl portee, int32_t i, EltPortee *r, int32_t delta)
{
    const int32_t h = r->hauteur + delta;
    if (r->hauteur < 0 || h < 0 || h > kHauteurMax)
        return;
    r->hauteur = (int8_t)h;
    SuitChangementHauteur(portee, i, r);
}

static void SecondeVoix(PorteeHdl portee, int32_t i, EltPortee *r)
{
    EltPortee *e = Element(portee, i);
    if (!e)
        return;
    PrepareUndoPortee(portee, kActionSecondeVoix);
    EltPortee copie = *e;
    const int8_t hauteur = e->hauteur;
    const uint32_t t = GetTempsElement(portee, i);
    copie.hauteur = kHauteurMax;
    copie.attributs = 0xFFFF;
    if (!(e->drapeaux & kBitSecondeVoix)) {
        r->drapeaux |= kBitSecondeVoix;
        r->hampeForcee = kHampeBas;
        copie.hampeForcee = kHampeHaut;
    } else {
        r->drapeaux &= (uint8_t)~kBitSecondeVoix;
        r->hampeForcee = kHampeHaut;
        copie.hampeForcee = kHampeBas;
    }
    int32_t j = InsereElementAuTemps(portee, &copie, t, 0, 1, 1);
    if (j >= 0 && j <= i && Element(portee, i + 1)) {
        // The copy went in before the note: the caller stores r back at i,
        // so the copy moves to just after it, taking over the note's place
        // in the chord chain.
        EltPortee *liste = Element(portee, 0);
        const uint8_t suite = liste[i + 1].drapeaux & kDrapeauAccord;
        std::rotate(liste + j, liste + j + 1, liste + i + 2);
        liste[i].drapeaux |= kDrapeauAccord;
        liste[i + 1].drapeaux = (uint8_t)((liste[i + 1].drapeaux & ~kDrapeauAccord) | suite);
        InvalideTempsElements(portee, j);
        j = i + 1;
    }
    if (j >= 0) {
        if (EltPortee *insere = Element(portee, j))
            insere->hauteur = hauteur;
        r->drapeaux |= kDrapeauAccord;
    }
    if ((*portee)->partition)
        RecalculeLiaisonsPartition((*portee)->partition);
}

int32_t ExecuteCommandeNote(PorteeHdl portee, int32_t i, EltPortee *r, int16_t code)
{
    if (!portee || !r)
        return code - 32;
    switch (code) {
    case kCmdSensHampe:
        r->drapeaux ^= kBitSecondeVoix;
        r->hampeForcee = (r->drapeaux & kBitSecondeVoix) ? kHampeBas : kHampeHaut;
        ActualiseLiaisonsCouleesElement(portee, i);
        PlaceObjetsAccord(portee, i);
        break;
    case kCmdHampeAuto:
        r->hampeForcee = kHampeAuto;
        if (EltPortee *e = Element(portee, i))
            e->hampeForcee = kHampeAuto;
        CalculeSensHampesPlage(portee, i, i + 1);
        if (EltPortee *e = Element(portee, i))
            r->drapeaux = (uint8_t)((r->drapeaux & ~kBitSecondeVoix) | (e->drapeaux & kBitSecondeVoix));
        ActualiseLiaisonsCouleesElement(portee, i);
        PlaceObjetsAccord(portee, i);
        break;
    case kCmdDrapeau1:
        r->drapeaux ^= kBitOption1;
        break;
    case kCmdDrapeau3:
        r->drapeaux ^= kBitOption3;
        break;
    case kCmdEffaceOctet:
        r->reserve = 0;
        break;
    case kCmdSecondeVoix:
        SecondeVoix(portee, i, r);
        break;
    case kCmdSilence:
        r->hauteur = kHauteurSilence;
        if (EltPortee *e = Element(portee, i))
            e->hauteur = kHauteurSilence;
        SuitChangementHauteur(portee, i, r);
        break;
    case kCmdDemiTonBas:
        DeplaceHauteur(portee, i, r, -1);
        break;
    case kCmdDemiTonHaut:
        DeplaceHauteur(portee, i, r, 1);
        break;
    case kCmdOctaveBas:
        DeplaceHauteur(portee, i, r, -12);
        break;
    case kCmdOctaveHaut:
        DeplaceHauteur(portee, i, r, 12);
        break;
    case kCmdAccord:
        DialogueChoixAccord(DocumentPortee(portee), (*portee)->index, i, 0);
        r->hauteur = kHauteurSilence;
        break;
    case kCmdBecarre:
        r->orthographe = (uint8_t)((r->orthographe & kOptionOrthographe) + kOrthographeNeutre);
        break;
    case kCmdDiese:
        r->orthographe = (r->orthographe & 7) == kOrthographeDiese ? kOrthographeDoubleDiese : kOrthographeDiese;
        break;
    case kCmdBemol:
        r->orthographe = (r->orthographe & 7) == kOrthographeBemol ? kOrthographeDoubleBemol : kOrthographeBemol;
        break;
    case kCmdOrthographeAuto:
        r->orthographe = 0;
        break;
    case kCmdOptionOrthographe:
        r->orthographe ^= kOptionOrthographe;
        break;
    case kCmdVelociteDefaut:
        r->velocite = kVelociteDefaut;
        break;
    case kCmdVelociteMoins:
        r->velocite = (uint8_t)std::max(r->velocite - kPasVelocite, 0);
        break;
    case kCmdVelocitePlus:
        r->velocite = (uint8_t)std::min(r->velocite + kPasVelocite, (int)kVelociteMax);
        break;
    case kCmdDecalageZero:
        r->decalageArpege = 0.0f;
        break;
    case kCmdDecalageMoins:
        r->decalageArpege = std::max(r->decalageArpege - kPasDecalage, 0.0f);
        break;
    case kCmdDecalagePlus:
        r->decalageArpege = r->decalageArpege > kDecalageLimite ? (float)kDecalageMax : r->decalageArpege + kPasDecalage;
        break;
    case kCmdDureeJoueeDefaut:
        r->longueurJouee = kDureeJoueeDefaut;
        break;
    case kCmdDureeJoueeMoins:
        r->longueurJouee = std::max(r->longueurJouee - kPasDureeJouee, 0.0f);
        break;
    case kCmdDureeJoueePlus:
        r->longueurJouee =
            r->longueurJouee > kDureeJoueeLimite ? (float)kDureeJoueeDefaut : r->longueurJouee + kPasDureeJouee;
        break;
    default:
        break; // separators (8, 14, 20, 24, 28) and unknown codes
    }
    return code - 32;
}

int32_t ExecuteCommandeNoteElement(PorteeHdl portee, int32_t i, int16_t code)
{
    EltPortee *e = Element(portee, i);
    if (!e)
        return 0;
    EltPortee r = *e;
    ExecuteCommandeNote(portee, i, &r, code);
    // The chord chooser works on the staff itself and leaves r a rest.
    if (code != kCmdAccord && (e = Element(portee, i)) != nullptr)
        *e = r;
    return 0;
}

// ---------------------------------------------------------------------------
// Clicks

// The command on every selected element of the score.
static void CommandeSurSelection(PartitionHdl partition, int16_t code)
{
    if (!partition)
        return;
    for (int16_t k = 0; k < (*partition)->nbPortees; k++) {
        PorteeHdl p = (*partition)->portees[k];
        for (int32_t j = 0; j < (*p)->nbElements; j++) {
            EltPortee *e = Element(p, j);
            if (e && (e->drapeaux & kBitSelection))
                ExecuteCommandeNoteElement(p, j, code);
        }
    }
}

static void SilencesSurSelection(PorteeHdl portee, int32_t i)
{
    PartitionHdl partition = (*portee)->partition;
    if (!partition)
        return;
    EltPortee *e = Element(portee, i);
    const LongRect bornes = (*partition)->selection;
    const Boolean seul = bornes.right <= bornes.left + 1 && e && !(e->drapeaux & kBitSelection);
    // A lone note is the selection for the call: marked as a scattered
    // selection of one element (bit 2 of the second flag byte), which the
    // replacement reads instead of the empty time range.
    const uint8_t alternee = (*partition)->selectionAlternee;
    if (seul) {
        (*partition)->etat = 0;
        e->drapeaux |= kBitSelection;
        e->drapeaux2 |= kBitSelectionAlternee;
        (*partition)->selectionAlternee = 1;
    }
    RemplaceParSilences(partition);
    if (seul) {
        (*partition)->selectionAlternee = alternee;
        if ((e = Element(portee, i)) != nullptr) {
            e->drapeaux &= (uint8_t)~kBitSelection;
            e->drapeaux2 &= (uint8_t)~kBitSelectionAlternee;
        }
    }
}

static void PreviewElement(PorteeHdl portee, int32_t i, EltPortee *r)
{
    DialoguePreviewPartition(DocumentPortee(portee), (*portee)->index, i, 0, -1, 0, 0, 0);
    r->hauteur = kHauteurSilence;
}

static void MenuNote(PorteeHdl portee, int32_t i, EltPortee *r)
{
    const int16_t m = PopupMenuRessource(kMenuCommandesNote, 0);
    if (m <= 0)
        return;
    int32_t resultat = 0;
    if (m == kCmdSilence) {
        SilencesSurSelection(portee, i);
        r->hauteur = kHauteurSilence;
    } else if (m == kCmdAccord && (r->drapeaux & kBitSelection)) {
        DialogueChoixAccord(DocumentPortee(portee), -1, -1, 0);
        r->hauteur = kHauteurSilence;
    } else if (m == kCmdAccord || m == kCmdSecondeVoix) {
        resultat = ExecuteCommandeNote(portee, i, r, m);
    } else {
        if (r->drapeaux & kBitSelection) {
            // The clicked element is done through r, not twice.
            EltPortee *e = Element(portee, i);
            if (e)
                e->drapeaux &= (uint8_t)~kBitSelection;
            CommandeSurSelection((*portee)->partition, m);
            if ((e = Element(portee, i)) != nullptr)
                e->drapeaux |= kBitSelection;
        }
        PlaceObjetsElements(portee, i, i);
        resultat = ExecuteCommandeNote(portee, i, r, m);
    }
    if (resultat == 1)
        PreviewElement(portee, i, r);
}

int32_t CliquePorteeStandard(PorteeHdl portee, const LongRect *point, int32_t i, uint8_t commande,
                             EltPortee *element, uint8_t *resultat, uint16_t *marque, uint32_t drapeau)
{
    if (marque)
        *marque = 0;
    if (!portee || !point || !element)
        return 0;
    LongPoint p = {point->left, point->top};
    EltPortee *e = Element(portee, i);
    if (PointDansZoneTablature(portee, &p)) {
        if (e && e->hauteur == kHauteurSilence)
            return 0;
        TablaturePorteeHdl t = GetTablaturePortee(portee);
        ProcTablature clic = t ? (*t)->routines[kTabClic] : nullptr;
        if (!clic)
            return 0;
        return ((ProcTabClic)clic)(portee, PointLayout(p.h, p.v), (uint32_t)i, commande, element) ? 1 : 0;
    }
    if (e && drapeau == 0) {
        if (e->hauteur == kHauteurSilence) {
            if (PopupMenuRessource(kMenuSilence, 0) == kItemPreview)
                PreviewElement(portee, i, element);
        } else if (e->hauteur < kHauteurBlanc) {
            const int16_t item = PopupMenuRessource(kMenuRepetition, 0);
            if (item == kItemPreview) {
                PreviewElement(portee, i, element);
            } else if (item == kItemEcritRepetition) {
                PrepareUndoPortee(portee, kActionEcritRepetition);
                DevelopperRepetitionMesure(DocumentPortee(portee), portee, i);
            }
        } else {
            MenuNote(portee, i, element);
        }
        return 0;
    }
    if (GetNbLoisPortee(portee) > 0) {
        const int32_t x = (*portee)->partition ? PositionXVersTemps((*portee)->partition, p.h) : 0;
        const uint32_t t = (uint32_t)std::max<int32_t>(x, 0);
        // The rule that catches the note under the point shapes it.
        const int16_t loi = GetLoiElement(portee, 0, element, nullptr, (int32_t)t);
        if (loi >= 0) {
            AttributsElement attributs;
            InitAttributsElement(portee, &attributs);
            AppliqueLoiElement(portee, element, &attributs, loi, (int32_t)t);
            if (attributs.marques) {
                if (marque && GetHandleSize(attributs.marques) >= (int32_t)sizeof(uint16_t))
                    *marque = *(uint16_t *)*attributs.marques;
                LibereMarquesAttributs(&attributs);
            }
            if (resultat)
                *resultat = 0;
            return 1;
        }
    }
    return 0;
}
