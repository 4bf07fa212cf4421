// The tablature settings dialogs and the default tablature file; see the
// header.
#include "BreDialogueTablature.h"

#include "Annulation.h"
#include "BREPOBJ.h"
#include "BreAlertes.h"
#include "BreCodecTablature.h"
#include "BreDialogue.h"
#include "BreDocument.h"
#include "BreDossiers.h"
#include "BreFieldCodecs.h"
#include "BreFiles.h"
#include "BreGroupesLies.h"
#include "BreItems.h"
#include "BreLangue.h"
#include "BreLectureBornee.h"
#include "BreListes.h"
#include "BreListesClavier.h"
#include "BreDiagramme.h"
#include "BreManches.h"
#include "BreTablature.h"
#include "BreTablatures.h"
#include "BreTransposition.h"
#include "ColorManager.h"
#include "DialogueStyleTablature.h"
#include "Dialogs.h"
#include "Memory.h"
#include "MetriquesPortee.h"
#include "Portees.h"
#include "QuickDrawText.h"
#include "SSELGAFF.h"
#include "SINSTRUM.h"
#include "Shapes.h"
#include "TextState.h"
#include "TablaturePortee.h"
#include "TypesPortees.h"

#include <stdio.h>
#include <string.h>
#include <unistd.h>

namespace {

enum {
    kItemOK = 1,
    kItemAnnuler = 2,
    kItemListe = 3,
    kItemNomManche = 4,
    kItemEditeManche = 5,
    kItemSansManche = 6,
    kItemCapo = 7,
    kItemValeur8 = 8,
    kItemValeur9 = 9,
    kItemValeur10 = 10,
    kItemValeur11 = 11,
    kItemValeur12 = 12,
    kItemValeur13 = 13,
    kItemOption14 = 14,
    kItemStyle = 15,
    kItemTablature = 16,
    kItemEtiquetteCapo = 17, // the labels of items 7 to 13
    kItemSansMesures = 24,
    kItemNomsCordes = 25,
    kItemLettresTab = 26,
    kItemDefaut = 27,
    kItemGroupe = 28,
    kItemOption29 = 29,
    kItemOption30 = 30,
    kChaineQuestionDefaut = 570,
    kActionTablature = 106,
    kDecalageEtiquette = kItemEtiquetteCapo - kItemCapo
};

const char kFichierDefaut[] = "Guitare.def";
const uint32_t kTagCopie = TELO_FOURCC('t', 'a', 'b', 'v');

TablaturePortee sTravail;
ListHandle sListe;

// The staff's instrument transposition, 0 without an instrument.
int16_t TranspositionPortee(PorteeHdl portee)
{
    PartitionHdl partition = portee ? (*portee)->partition : nullptr;
    if (!partition || !(*partition)->instruments)
        return 0;
    const int16_t slot = (*portee)->indexInstrument;
    if (slot < 0 || slot >= (*partition)->nbInstruments)
        return 0;
    return (*partition)->instruments[slot].transposition;
}

void FixeTransposition(SDoc *doc, PorteeHdl portee, int16_t valeur)
{
    if (doc && portee && TranspositionPortee(portee) != valeur)
        ChangeTranspositionPortee(doc, portee, valeur, kTranspositionSonne);
}

Boolean Case(DialogPtr d, int16_t item) { return GetValeurItem(d, item) != 0; }

void RemplitListe(DialogPtr d)
{
    if (!sListe)
        return;
    LDoDraw(false, sListe);
    LDelRow(0, 0, sListe);
    char texte[512], bouton[256];
    bouton[0] = 0;
    GetTexteItemUTF(d, kItemEditeManche, bouton);
    snprintf(texte, sizeof texte, "%s...", bouton);
    AjouteCelluleFin(sListe, texte);
    const int16_t n = GetNbManches();
    for (int16_t i = 0; i < n; i++) {
        GetNomManche(i, texte, sizeof texte);
        AjouteCelluleFin(sListe, texte);
    }
    const int16_t index = ChercheManche(sTravail.famille);
    DeselectToutesLignes(sListe);
    SelectLigne(sListe, (int16_t)(index >= 0 ? index + 1 : 0));
    LDoDraw(true, sListe);
    RedessineItem(d, kItemListe);
}

// The checkboxes 14, 24 to 26 and 28 to 30 into the working copy.
void StockeCases(DialogPtr d, int16_t type)
{
    sTravail.octetValeurs = Case(d, kItemOption14) ? 1 : 0;
    sTravail.options = (uint8_t)(sTravail.options & ~(kOptionTabSansMesures | kOptionTabEtaitType11));
    if (Case(d, kItemSansMesures))
        sTravail.options |= kOptionTabSansMesures;
    if (type == kPorteeGraphique)
        sTravail.options |= kOptionTabEtaitType11;
    sTravail.enteteNoms = Case(d, kItemNomsCordes) ? 1 : 0;
    sTravail.enteteTab = Case(d, kItemLettresTab) ? 1 : 0;
    sTravail.partage = Case(d, kItemGroupe) ? 1 : 0;
    sTravail.affichage[0] = Case(d, kItemOption29) ? 1 : 0;
    sTravail.affichage[1] = Case(d, kItemOption30) ? 1 : 0;
}

void SelectionneLigneZero(DialogPtr d)
{
    if (!sListe)
        return;
    DeselectToutesLignes(sListe);
    SelectLigne(sListe, 0);
    RedessineItem(d, kItemListe);
}

// Items 8 to 14 and their labels show while the staff is shown as
// notation; checkbox 24 counts only while it is shown as tablature.
void AppliqueRegleTablature(DialogPtr d)
{
    const Boolean tablature = Case(d, kItemTablature);
    ActiveItem(d, kItemSansMesures, tablature ? 1 : 0);
    for (int16_t item = kItemValeur8; item <= kItemOption14; item++) {
        MontreItem(d, item, tablature ? 0 : 1);
        if (item <= kItemValeur13)
            MontreItem(d, (int16_t)(item + kDecalageEtiquette), tablature ? 0 : 1);
    }
}

int16_t Borne(int32_t v, int16_t min, int16_t max) { return (int16_t)(v < min ? min : v > max ? max : v); }

// A value of the record outside its item's range (a record made before
// the value was set holds 0) is shown at the nearest bound, so that OK
// never trips on a field the user did not touch.
void AfficheValeurs(DialogPtr d, PorteeHdl portee)
{
    SetNombreItem(d, kItemCapo, Borne(sTravail.capo, 0, 128));
    SetNombreItem(d, kItemValeur8, Borne(sTravail.valeurs[0], 1, 8));
    SetNombreItem(d, kItemValeur9, Borne((int16_t)sTravail.valeurs[1], -100, 200));
    SetNombreItem(d, kItemValeur10, Borne((int16_t)sTravail.valeurs[2], -100, 200));
    SetNombreItem(d, kItemValeur11, Borne((int16_t)sTravail.valeurs[3], -100, 200));
    SetNombreItem(d, kItemValeur12, Borne(sTravail.valeurs2[0], 0, 500));
    SetNombreItem(d, kItemValeur13, Borne(sTravail.valeurs2[1], 2, 128));
    SetValeurItem(d, kItemOption14, sTravail.octetValeurs != 0);
    SetValeurItem(d, kItemSansMesures, (sTravail.options & kOptionTabSansMesures) != 0);
    SetValeurItem(d, kItemNomsCordes, sTravail.enteteNoms != 0);
    SetValeurItem(d, kItemLettresTab, sTravail.enteteTab != 0);
    SetValeurItem(d, kItemGroupe, sTravail.partage != 0);
    SetValeurItem(d, kItemOption29, sTravail.affichage[0] != 0);
    SetValeurItem(d, kItemOption30, sTravail.affichage[1] != 0);
    SetValeurItem(d, kItemTablature, (*portee)->type == kPorteeTablature);
}

// Items 8, 9 and 12, whose ranges OK checks before the others.
Boolean LitValeursPrealables(DialogPtr d, int16_t *fautif)
{
    int16_t v8 = 0, v9 = 0, v12 = 0;
    if (!GetNombreItemBorne(d, kItemValeur8, &v8, fautif, 1, 8) ||
        !GetNombreItemBorne(d, kItemValeur9, &v9, fautif, -100, 200) ||
        !GetNombreItemBorne(d, kItemValeur12, &v12, fautif, 0, 500))
        return false;
    sTravail.valeurs[0] = (uint16_t)v8;
    sTravail.valeurs[1] = (uint16_t)v9;
    sTravail.valeurs2[0] = (uint16_t)v12;
    return true;
}

// The checks of OK and of "save as default"; the failing item's text is
// selected.
Boolean ValideChamps(DialogPtr d, PorteeHdl portee)
{
    int16_t fautif = 0;
    if (LitValeursPrealables(d, &fautif) && LitChampsTablature(d, portee, (*portee)->type, &fautif))
        return true;
    if (fautif > 0)
        SelectTexteItem(d, fautif);
    return false;
}

void SauveDefautDepuisDialogue(DialogPtr d, PorteeHdl portee)
{
    if (sTravail.famille < 0)
        return;
    // Checked without touching the staff: the dialog may still be cancelled.
    const TablaturePortee garde = sTravail;
    int16_t fautif = 0;
    const Boolean valide =
        LitValeursPrealables(d, &fautif) && LitChampsTablature(d, nullptr, (*portee)->type, &fautif);
    if (!valide) {
        sTravail = garde;
        if (fautif > 0)
            SelectTexteItem(d, fautif);
        return;
    }
    if (!AlerteQuestionStr(kChaineQuestionDefaut)) {
        sTravail = garde;
        return;
    }
    Handle copie = NewHandleMem((Size)sizeof(TablaturePortee), kTagCopie);
    if (!copie) {
        sTravail = garde;
        return;
    }
    memcpy(*copie, &sTravail, sizeof(TablaturePortee));
    if (!SauveTablatureDefaut((const TablaturePortee *)*copie))
        ErreurGrave(nullptr, true, "The default tablature settings could not be saved.");
    DisposeHandleMem(copie);
}

// The neck of list row `ligne` (row 0 is the editor's entry).
void ChoisitLigne(DialogPtr d, int16_t ligne)
{
    if (ligne < 1 || ligne > GetNbManches())
        return;
    ChoisitManche((int16_t)(ligne - 1), &sTravail);
    if (sTravail.modeNotation == 2) {
        SetNombreItem(d, kItemValeur9, 20);
        SetNombreItem(d, kItemValeur10, -20);
        SetNombreItem(d, kItemValeur11, 0);
    }
    RedessineItem(d, kItemNomManche);
}

void EditeManche(DialogPtr d)
{
    if (sListe)
        ChoisitLigne(d, GetLigneSelectionnee(sListe));
    if (DialogueManche(&sTravail)) {
        sTravail.famille = kMancheModifie;
        RemplitListe(d);
        SelectionneLigneZero(d);
    } else {
        RemplitListe(d);
    }
    RedessineItem(d, kItemNomManche);
}

void DessineListeManches(DialogPtr d, int16_t) { DessineListeSiExiste(d, sListe); }

struct Ouverture {
    ContexteDialogue contexte;
    DialogPtr dialogue;
};

Boolean OuvreDialogueTablature(int16_t id, PorteeHdl portee, TablaturePorteeHdl t, Ouverture *o)
{
    memset(&o->contexte, 0, sizeof o->contexte);
    o->dialogue = OuvreDialogue(id, 3, false, false, true, &o->contexte);
    if (!o->dialogue)
        return false;
    DialogPtr d = o->dialogue;
    SetDialogDefaultItem(d, kItemOK);
    SetDialogCancelItem(d, kItemAnnuler);
    if ((*portee)->nom[0])
        SetTitreDialogue(d, (*portee)->nom);
    memcpy(&sTravail, *t, sizeof sTravail);
    sListe = CreeListeItem(d, kItemListe, DessineListeManches, nullptr, nullptr, nullptr, 0);
    if (sListe)
        (*sListe)->selFlags = lOnlyOne;
    RemplitListe(d);
    DefAfficheItem(d, kItemNomManche, DessineNomManche);
    return true;
}

void FermeDialogueTablature(Ouverture *o, PorteeHdl portee)
{
    AjusteHauteurMinimalePortee(portee);
    DisposeListe(&sListe);
    FermeDialogue(&o->contexte);
}

} // namespace

TablaturePortee *GetTablatureTravail(void) { return &sTravail; }

void ChoisitManche(int16_t index, TablaturePortee *t)
{
    const MancheGuitare *m = GetManche(index);
    if (!m || !t)
        return;
    t->famille = m->id;
    const int16_t n = m->stringCount < 0 ? 0
                      : m->stringCount > (int16_t)kNbCordesTablature ? (int16_t)kNbCordesTablature
                                                                     : m->stringCount;
    t->nbCordes = n;
    t->transposition = (int8_t)m->transpose;
    t->modeNotation = m->mode;
    for (int16_t i = 0; i < (int16_t)kNbCordesTablature; i++) {
        const CordeManche c = i < n ? m->strings[i] : CordeManche{0, 0, 0};
        t->cordes[i].hauteur = (uint16_t)c.pitch;
        t->cordes[i].reglage = (uint16_t)c.frets;
        t->cordes[i].decalage = (uint16_t)c.firstFret;
    }
}

void DessineNomManche(DialogPtr dialogue, int16_t item)
{
    Rect r;
    GetRectItem(dialogue, item, &r);
    const MancheGuitare *m = GetManche(ChercheManche(sTravail.famille));
    if (!m) {
        DessineItemFond(dialogue, item);
        return;
    }
    GrafPtr avant;
    GetPort(&avant);
    _SetPort(GetDialogPort(dialogue));
    const char *nom = GetLangueInterface() == 0 && m->nameFR[0] ? m->nameFR : m->name;
    EraseRect(&r);
    TextFont(0);
    TextFace(0);
    TextSize(12);
    const float largeur = TeloUTFStringWidth(nom);
    _MoveTo((int16_t)(r.left + (r.right - r.left - (int16_t)largeur) / 2), (int16_t)(r.bottom - 4));
    TeloUTFDrawString(nom);
    RGBColor couleur, gris = {0x8000, 0x8000, 0x8000};
    GetForeColor(&couleur);
    RGBForeColor(&gris);
    _FrameRect(&r);
    RGBForeColor(&couleur);
    _SetPort(avant);
}

Boolean LitChampsTablature(DialogPtr d, PorteeHdl portee, int16_t type, int16_t *itemFautif)
{
    int16_t v10 = 0, v11 = 0, v13 = 0, capo = 0, fautif = 0;
    const Boolean ok = GetNombreItemBorne(d, kItemValeur10, &v10, &fautif, -100, 200) &&
                       GetNombreItemBorne(d, kItemValeur11, &v11, &fautif, -100, 200) &&
                       GetNombreItemBorne(d, kItemValeur13, &v13, &fautif, 2, 128) &&
                       GetNombreItemBorne(d, kItemCapo, &capo, &fautif, 0, 128);
    if (!ok) {
        if (itemFautif)
            *itemFautif = fautif;
        return false;
    }
    sTravail.valeurs[2] = (uint16_t)v10;
    sTravail.valeurs[3] = (uint16_t)v11;
    sTravail.valeurs2[1] = (uint16_t)v13;
    sTravail.capo = (uint16_t)capo;
    StockeCases(d, type);
    if (portee)
        BasculeAffichageTablature(portee, Case(d, kItemTablature));
    return true;
}

void TraiteItemTablature(DialogPtr d, int16_t item, PorteeHdl portee, EventRecord *, Point souris)
{
    switch (item) {
    case kItemListe:
        if (!sListe)
            break;
        if (ClicListe(sListe, kItemListe, false, souris))
            EditeManche(d);
        else
            ChoisitLigne(d, GetLigneSelectionnee(sListe));
        break;
    case kItemEditeManche:
        EditeManche(d);
        break;
    case kItemSansManche:
        sTravail.famille = kMancheAucun;
        SelectionneLigneZero(d);
        break;
    case kItemStyle:
        DialogueStyleTablature(portee, &sTravail);
        break;
    case kItemTablature:
        InverseCaseItem(d, item);
        AppliqueRegleTablature(d);
        break;
    case kItemOption14:
    case kItemSansMesures:
    case kItemNomsCordes:
    case kItemLettresTab:
    case kItemGroupe:
    case kItemOption29:
    case kItemOption30:
        InverseCaseItem(d, item);
        break;
    default:
        break;
    }
}

Boolean DialogueTablature(SDoc *doc, PorteeHdl portee, Boolean annulation)
{
    TablaturePorteeHdl t = portee ? GetTablaturePortee(portee) : nullptr;
    if (!t)
        return false;
    const int8_t transpositionOuverture = (*t)->transposition;
    Ouverture o;
    if (!OuvreDialogueTablature(kDialogueTablature, portee, t, &o))
        return false;
    DialogPtr d = o.dialogue;
    if (GetTetePorteeGroupe(portee) != portee)
        MontreItem(d, kItemGroupe, 0);
    AfficheValeurs(d, portee);
    AppliqueRegleTablature(d);
    int16_t item = 0;
    Point souris = {0, 0};
    EventRecord evenement;
    memset(&evenement, 0, sizeof evenement);
    for (;;) {
        BoucleDialogueModale(&o.contexte, &item, &souris, &evenement);
        if (item == kItemAnnuler || item == kItemAnnule) {
            FermeDialogueTablature(&o, portee);
            return false;
        }
        if (item == kItemOK) {
            if (sTravail.famille < 0 || ValideChamps(d, portee))
                break;
            continue;
        }
        if (item == kItemDefaut) {
            SauveDefautDepuisDialogue(d, portee);
            continue;
        }
        TraiteItemTablature(d, item, portee, &evenement, souris);
        if (item == kItemSansManche)
            break;
    }
    if (annulation)
        PrepareUndoPortee(portee, kActionTablature);
    if (sTravail.famille == kMancheAucun) {
        if (item == kItemSansManche)
            NettoieTablaturesGroupe(portee);
        else
            FixeTransposition(doc, portee, transpositionOuverture);
        FermeDialogueTablature(&o, portee);
        return true;
    }
    t = GetTablaturePortee(portee);
    if (!t) {
        InvalideTablaturePortee(portee);
        FixeTransposition(doc, portee, 0);
        FermeDialogueTablature(&o, portee);
        return true;
    }
    PorteeHdl proprietaire = GetPorteeProprietaireTablature((*portee)->partition, t);
    if (!proprietaire)
        proprietaire = portee;
    int16_t fautif = 0;
    LitValeursPrealables(d, &fautif);
    LitChampsTablature(d, nullptr, (*portee)->type, &fautif);
    t = GetTablaturePortee(portee);
    if (t) {
        // The routine table stays the record's own, and so does the place
        // of its lines, which switching to tablature has just given it.
        ProcTablature routines[kNbRoutinesTablature];
        memcpy(routines, (*t)->routines, sizeof routines);
        const uint16_t espacement = (*t)->espacement, ecran = (*t)->espacementResolution,
                       echelle = (*t)->espacementEchelle;
        memcpy(*t, &sTravail, sizeof sTravail);
        memcpy((*t)->routines, routines, sizeof routines);
        (*t)->espacement = espacement;
        (*t)->espacementResolution = ecran;
        (*t)->espacementEchelle = echelle;
    }
    if (sTravail.famille >= 0 && sTravail.famille < kMancheAucun) {
        (*proprietaire)->identifiantManche = sTravail.famille;
        NoteMancheUtilisee((*proprietaire)->diagrammes, sTravail.famille);
        ResetNomsAccordsGeneres(proprietaire);
    }
    AppliqueManche(proprietaire);
    InvalideTablaturePortee(proprietaire);
    FixeTransposition(doc, proprietaire, sTravail.transposition);
    FermeDialogueTablature(&o, proprietaire);
    return true;
}

Boolean DialogueTablatureSimple(SDoc *, PorteeHdl portee)
{
    TablaturePorteeHdl t = portee ? GetTablaturePortee(portee) : nullptr;
    if (!t)
        return false;
    Ouverture o;
    if (!OuvreDialogueTablature(kDialogueTablatureSimple, portee, t, &o))
        return false;
    DialogPtr d = o.dialogue;
    // The checkboxes show the record, and what they show is what OK keeps.
    AfficheValeurs(d, portee);
    AppliqueRegleTablature(d);
    int16_t item = 0;
    Point souris = {0, 0};
    EventRecord evenement;
    memset(&evenement, 0, sizeof evenement);
    do {
        BoucleDialogueModale(&o.contexte, &item, &souris, &evenement);
        if (item != kItemOK && item != kItemAnnuler && item != kItemAnnule)
            TraiteItemTablature(d, item, portee, &evenement, souris);
    } while (item != kItemOK && item != kItemAnnuler && item != kItemAnnule && item != kItemSansManche);
    const Boolean confirme = item == kItemOK || item == kItemSansManche;
    if (confirme) {
        StockeCases(d, (*portee)->type);
        TablaturePorteeHdl propre = (TablaturePorteeHdl)(*portee)->tablature;
        if (propre) {
            ProcTablature routines[kNbRoutinesTablature];
            memcpy(routines, (*propre)->routines, sizeof routines);
            memcpy(*propre, &sTravail, sizeof sTravail);
            memcpy((*propre)->routines, routines, sizeof routines);
        }
        if (sTravail.famille >= 0 && sTravail.famille < kMancheAucun) {
            (*portee)->identifiantManche = sTravail.famille;
            ResetNomsAccordsGeneres(portee);
        }
        AppliqueManche(portee);
        BasculeAffichageTablature(portee, Case(d, kItemTablature));
    }
    FermeDialogueTablature(&o, portee);
    return confirme;
}

// ---------------------------------------------------------------------------
// "Guitare.def"

Boolean ChargeTablatureDefaut(TablaturePortee *tablature)
{
    const char *dossier = GetDossierReglages();
    if (!tablature || !dossier)
        return false;
    char chemin[kLongueurCheminMax + 64];
    if ((size_t)snprintf(chemin, sizeof chemin, "%s%s", dossier, kFichierDefaut) >= sizeof chemin)
        return false;
    if (access(chemin, R_OK) != 0)
        return false;
    // Read from memory, in a level of its own: a record may be made while
    // another file is the current one.
    Handle octets = ChargeFichierHandle(chemin);
    if (!octets)
        return false;
    const Boolean epuiseesAvant = DonneesEpuisees();
    Boolean lu = false;
    if (OpenHandleFileRead(octets)) {
        DebutLectureBornee();
        const uint16_t version = (uint16_t)LitU16();
        if (!DonneesEpuisees() && version >= 0x0100 && version <= kVersionFormatCourante) {
            const uint16_t avant = SetVersionLecture(version);
            // A scratch copy: the record changes only when the file held it all.
            TablaturePortee t = *tablature;
            const int32_t drapeau = ReadTablatureOption(&t);
            lu = drapeau == 1 && !DonneesEpuisees();
            SetVersionLecture(avant);
            if (lu) {
                memcpy(t.routines, tablature->routines, sizeof t.routines);
                *tablature = t;
            }
        }
    }
    CloseHandleFileRead();
    DebutLectureBornee();
    if (epuiseesAvant)
        SignaleDonneesEpuisees();
    DisposeHandleMem(octets);
    return lu;
}

Boolean SauveTablatureDefaut(const TablaturePortee *tablature)
{
    const char *dossier = GetDossierReglages();
    if (!tablature || !dossier)
        return false;
    char chemin[kLongueurCheminMax + 64];
    if ((size_t)snprintf(chemin, sizeof chemin, "%s%s", dossier, kFichierDefaut) >= sizeof chemin)
        return false;
    return EcritFichierTablature(tablature, chemin);
}
