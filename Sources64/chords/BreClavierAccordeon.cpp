// Accordion settings and left-hand buttons; see the header.
#include "BreClavierAccordeon.h"

#include "Annulation.h"
#include "ArithmetiqueMesures.h"
#include "BREPOBJ.h"
#include "BreAlertes.h"
#include "BreAscenseurs.h"
#include "BreChoixPredefinis.h"
#include "BreDialogue.h"
#include "BreDocument.h"
#include "BreDossiers.h"
#include "BreFieldCodecs.h"
#include "BreFiles.h"
#include "BreItems.h"
#include "BreLangue.h"
#include "BreMenuDurees.h"
#include "BreNomsNotes.h"
#include "BrePotard.h"
#include "BreTablature.h"
#include "BreTablatures.h"
#include "DialogueAffichagePortee.h"
#include "DialogueStyleTablature.h"
#include "MetriquesPortee.h"
#include "Portees.h"
#include "Preferences.h"
#include "SGSTRYTHHarmonica.h"
#include "TablesMesures.h"

#include <ctype.h>
#include <stddef.h>
#include <stdio.h>
#include <string.h>
#include <unistd.h>

// The keyboard definitions of the accordion editor: the same 3204 bytes as
// the record's keyboard (their header names its button type like the
// record's, so it is not included here).
struct DefAccordeon;
Boolean LitDefinitionAccordeon(const char *fichier, DefAccordeon *def);
Boolean EditeDefinitionAccordeon(DefAccordeon *def);

namespace {

enum {
    kItemOK = 1,
    kItemAnnuler = 2,
    kItemSansTablature = 3,
    kItemStyle = 4,
    kItemNomClavier = 5,
    kItemEditeClavier = 6,
    kItemPredefini = 7,
    kItemUneLigneParRangee = 8,
    kItemPousseTire = 9,
    kItemLignes = 10,
    kItemSeuilSoufflet = 11,
    kItemAffichage = 12,
    kItemTablature = 13,
    kItemSansMesures = 14,
    kItemAccordsMainGauche = 15,
    kItemEtiquettesEmpilees = 16,
    kItemFenetre = 17,
    kItemDessinDuree = 18,
    kItemDurees = 19,
    kItemCadre = 20,
    kItemDefaut = 21,

    kPotardSoufflet = 1137,
    kChaineQuestionDefaut = 570,
    kActionTablature = 106,
    kTailleClavier = 3204,
    kFenetreParDefaut = 161280 // a whole note
};

static_assert(sizeof(AccordeonTablature) - offsetof(AccordeonTablature, NomFr) == kTailleClavier,
              "the keyboard fills the accordion block after its leading values");

// A keyboard as the editor and the file reader take it.
struct Clavier {
    alignas(8) unsigned char octets[kTailleClavier];
    DefAccordeon *Def() { return (DefAccordeon *)(void *)octets; }
};
unsigned char *OctetsClavier(TablaturePortee *t) { return (unsigned char *)t->accordeon.NomFr; }

// What Cancel gives back: the record and the left-hand label the keyboard
// editor may have copied into the staff's second text line.
struct EtatOuverture {
    TablaturePortee record;
    char libelle[sizeof(((DefLigneTexte *)nullptr)->nom)];
};

void Capture(PorteeHdl proprietaire, TablaturePorteeHdl t, EtatOuverture *e)
{
    e->record = **t;
    memcpy(e->libelle, (*proprietaire)->ligneTexte2.nom, sizeof e->libelle);
}

void Restaure(PorteeHdl proprietaire, TablaturePorteeHdl t, const EtatOuverture *e)
{
    **t = e->record;
    memcpy((*proprietaire)->ligneTexte2.nom, e->libelle, sizeof e->libelle);
}

void AfficheNomClavier(DialogPtr d, TablaturePorteeHdl t)
{
    const AccordeonTablature &a = (*t)->accordeon;
    char nom[65];
    const Boolean anglais = GetLangueInterface() != 0;
    const char *choisi = anglais ? a.NomGb : a.NomFr;
    const char *autre = anglais ? a.NomFr : a.NomGb;
    snprintf(nom, sizeof nom, "%.64s", choisi[0] ? choisi : autre);
    SetTexteItem(d, kItemNomClavier, nom);
    InvalideItem(d, kItemNomClavier);
}

// Item 14 follows item 13; items 17 to 19 follow items 15 and 17.
void AppliqueRegles(DialogPtr d)
{
    ActiveItem(d, kItemSansMesures, GetValeurItem(d, kItemTablature) ? 1 : 0);
    const Boolean accords = GetValeurItem(d, kItemAccordsMainGauche) != 0;
    const Boolean fenetre = accords && GetValeurItem(d, kItemFenetre) != 0;
    MontreItem(d, kItemFenetre, accords ? 1 : 0);
    MontreItem(d, kItemDessinDuree, fenetre ? 1 : 0);
    MontreItem(d, kItemDurees, fenetre ? 1 : 0);
}

int16_t sSeuilAffiche;

int16_t BorneSeuil(int32_t v) { return (int16_t)(v < 0 ? 0 : v > 16 ? 16 : v); }

void AfficheReglages(DialogPtr d, PorteeHdl portee, TablaturePorteeHdl t)
{
    const TablaturePortee r = **t;
    AfficheNomClavier(d, t);
    SetGroupeRadio(d, kItemUneLigneParRangee, kItemPousseTire,
                   r.accordeon.valeurSignee == 1 ? kItemPousseTire : kItemUneLigneParRangee);
    SetValeurItem(d, kItemLignes, r.accordeon.octet1 != 0);
    sSeuilAffiche = BorneSeuil((int16_t)r.accordeon.valeur16);
    InstallePotard(d, kItemSeuilSoufflet, sSeuilAffiche, kPotardSoufflet);
    SetValeurItem(d, kItemTablature, (*portee)->type == kPorteeTablature);
    SetValeurItem(d, kItemSansMesures, (r.options & kOptionTabSansMesures) != 0);
    SetValeurItem(d, kItemAccordsMainGauche, r.accordeon.octet3 != 0);
    SetValeurItem(d, kItemEtiquettesEmpilees, r.accordeon.octet2 != 0);
    SetValeurItem(d, kItemFenetre, r.accordeon.valeur32 > 0);
    InstalleMenuDurees(d, kItemDurees, nullptr);
    DefAfficheItem(d, kItemDessinDuree, (ControlUserItemProcPtr)DessineItemDureeNote);
    DefAfficheItem(d, kItemCadre, (ControlUserItemProcPtr)DessineItemCadreGrave);
    SetMenuDurees(r.accordeon.valeur32 > 0 ? r.accordeon.valeur32 : kFenetreParDefaut);
    AppliqueRegles(d);
}

// The keyboard editor on a copy: accepted, the copy becomes the record's
// keyboard and a changed left-hand label goes to the second text line.
void EditeClavier(DialogPtr d, PorteeHdl proprietaire, TablaturePorteeHdl t)
{
    static Clavier copie;
    memcpy(copie.octets, OctetsClavier(*t), kTailleClavier);
    if (!EditeDefinitionAccordeon(copie.Def()))
        return;
    // The left-hand label stands at the same place in both.
    const size_t decalage = offsetof(AccordeonTablature, LibMainGauche) - offsetof(AccordeonTablature, NomFr);
    const size_t taille = sizeof(((AccordeonTablature *)nullptr)->LibMainGauche);
    const char *nouveau = (const char *)copie.octets + decalage;
    if (strncmp(nouveau, (*t)->accordeon.LibMainGauche, taille) != 0) {
        char libelle[sizeof(((DefLigneTexte *)nullptr)->nom)];
        snprintf(libelle, sizeof libelle, "%.*s", (int)strnlen(nouveau, taille - 1), nouveau);
        MacRomanVersUTF8(libelle, (int32_t)sizeof libelle);
        memcpy((*proprietaire)->ligneTexte2.nom, libelle, sizeof libelle);
    }
    memcpy(OctetsClavier(*t), copie.octets, kTailleClavier);
    AfficheNomClavier(d, t);
}

// A predefined keyboard from the installation's or the user's accordion
// folder; a file that cannot be read leaves the keyboard as it was.
void ChoisitClavierPredefini(DialogPtr d, TablaturePorteeHdl t)
{
    char courant[kLongueurCheminMax + 1];
    const Boolean dossier = getcwd(courant, sizeof courant) != nullptr;
    FixeDossierAccordeons();
    char chemin[kLongueurCheminMax + 1];
    static Clavier lu;
    if (DialogueChoixAccordeon(chemin, sizeof chemin) && LitDefinitionAccordeon(chemin, lu.Def()))
        memcpy(OctetsClavier(*t), lu.octets, kTailleClavier);
    if (dossier && chdir(courant) != 0)
        fprintf(stderr, "accordion settings: the folder %s is gone\n", courant);
    AfficheNomClavier(d, t);
}

void SauveDefaut(DialogPtr d, PorteeHdl portee, TablaturePorteeHdl t)
{
    if (!AlerteQuestionStr(kChaineQuestionDefaut))
        return;
    LitReglagesAccordeon(d, *t, (*portee)->type);
    static TablaturePortee copie;
    copie = **t;
    if (!EcritDefautTablature(&copie))
        ErreurGrave(nullptr, true, "The default accordion settings could not be saved.");
}

} // namespace

void LitReglagesAccordeon(DialogPtr d, TablaturePortee *t, TypePortee type)
{
    if (!d || !t)
        return;
    t->famille = kFamilleAccordeon;
    AccordeonTablature &a = t->accordeon;
    a.valeurSignee = GetValeurItem(d, kItemPousseTire) ? 1 : 0;
    a.octet1 = GetValeurItem(d, kItemLignes) ? 1 : 0;
    // A slider left where it was keeps a stored value beyond its range.
    const int16_t seuil = GetShortPotard(d, kItemSeuilSoufflet);
    if (seuil != sSeuilAffiche || BorneSeuil((int16_t)a.valeur16) != sSeuilAffiche)
        a.valeur16 = (uint16_t)seuil;
    t->options &= (uint8_t)~kOptionTabSansMesures;
    if (type == kPorteeGraphique)
        t->options |= kOptionTabEtaitType11;
    if (GetValeurItem(d, kItemSansMesures))
        t->options |= kOptionTabSansMesures;
    a.octet3 = GetValeurItem(d, kItemAccordsMainGauche) ? 1 : 0;
    a.octet2 = GetValeurItem(d, kItemEtiquettesEmpilees) ? 1 : 0;
    const int32_t duree = GetMenuDurees();
    a.valeur32 = a.octet3 && GetValeurItem(d, kItemFenetre) && duree > 0 ? duree : -1;
}

Boolean DialogueReglagesAccordeon(SDoc *doc, PorteeHdl portee, Boolean annulation)
{
    TablaturePorteeHdl t = portee ? GetTablaturePortee(portee) : nullptr;
    if (!t)
        return false;
    PorteeHdl proprietaire = GetPorteeProprietaireTablature((*portee)->partition, t);
    if (!proprietaire)
        proprietaire = portee;
    static EtatOuverture ouverture;
    Capture(proprietaire, t, &ouverture);
    ContexteDialogue contexte;
    memset(&contexte, 0, sizeof contexte);
    DialogPtr d = OuvreDialogue(kDialogueReglagesAccordeon, 3, false, false, true, &contexte);
    if (!d)
        return false;
    SetDialogDefaultItem(d, kItemOK);
    SetDialogCancelItem(d, kItemAnnuler);
    if ((*portee)->nom[0])
        SetTitreDialogue(d, (*portee)->nom);
    AfficheReglages(d, portee, t);
    int16_t item = 0;
    Point souris = {0, 0};
    EventRecord evenement;
    memset(&evenement, 0, sizeof evenement);
    for (;;) {
        BoucleDialogueModale(&contexte, &item, &souris, &evenement);
        if (item == kItemOK || item == kItemAnnuler || item == kItemAnnule || item == kItemSansTablature)
            break;
        switch (item) {
        case kItemEditeClavier: EditeClavier(d, proprietaire, t); break;
        case kItemPredefini: ChoisitClavierPredefini(d, t); break;
        case kItemUneLigneParRangee:
        case kItemPousseTire: SetGroupeRadio(d, kItemUneLigneParRangee, kItemPousseTire, item); break;
        case kItemLignes:
        case kItemTablature:
        case kItemSansMesures:
        case kItemAccordsMainGauche:
        case kItemEtiquettesEmpilees:
        case kItemFenetre: InverseCaseItem(d, item); break;
        case kItemDurees:
            SetValeurItem(d, kItemFenetre, 1);
            SuitControleAction(d, kItemDessinDuree, souris);
            break;
        case kItemAffichage: DialogueAffichagePortee(portee); break;
        case kItemStyle: DialogueStyleTablature(portee, *t); break;
        case kItemDefaut: SauveDefaut(d, portee, t); break;
        default: break;
        }
        AppliqueRegles(d);
    }
    if (item != kItemOK && item != kItemSansTablature) {
        Restaure(proprietaire, t, &ouverture);
        FermeDialogue(&contexte);
        AjusteHauteurMinimalePortee(portee);
        return false;
    }
    // The undo step holds the staff as it was when the dialog opened, not
    // with the keyboard chosen meanwhile.
    if (annulation) {
        static EtatOuverture choisi;
        Capture(proprietaire, t, &choisi);
        Restaure(proprietaire, t, &ouverture);
        PrepareUndoPortee(portee, kActionTablature);
        Restaure(proprietaire, t, &choisi);
    }
    if (item == kItemSansTablature) {
        FermeDialogue(&contexte);
        BasculeAffichageTablature(portee, false);
        SupprimeTablatureGroupe(portee);
        ResetNomsAccordsGeneresEtVue(proprietaire);
        MarqueDocumentModifie(doc, 1);
        AjusteHauteurMinimalePortee(portee);
        return true;
    }
    LitReglagesAccordeon(d, *t, (*portee)->type);
    const Boolean tablature = GetValeurItem(d, kItemTablature) != 0;
    const Boolean sansMesures = GetValeurItem(d, kItemSansMesures) != 0;
    FermeDialogue(&contexte);
    ResetNomsAccordsGeneresEtVue(proprietaire);
    BasculeAffichageTablature(portee, tablature);
    // Switching the kind sets its own bar option: the box has the last word.
    if (TablaturePorteeHdl apres = GetTablaturePortee(portee)) {
        (*apres)->options &= (uint8_t)~kOptionTabSansMesures;
        if (sansMesures)
            (*apres)->options |= kOptionTabSansMesures;
    }
    // The rows go under the staff's own lines, not over its notes.
    PlaceBandesSousPortee(portee);
    MarqueDocumentModifie(doc, 1);
    AjusteHauteurMinimalePortee(portee);
    return true;
}

// ---------------------------------------------------------------------------
// Left-hand buttons

int16_t LitListeNotes(const char *texte, int16_t *hauteurs)
{
    if (!hauteurs)
        return 0;
    hauteurs[0] = -1;
    if (!texte)
        return 0;
    char copie[64];
    size_t n = strnlen(texte, sizeof copie - 1);
    for (size_t i = 0; i < n; i++)
        copie[i] = (char)toupper((unsigned char)texte[i]);
    copie[n] = 0;
    // Latin names start with do, re, mi, fa, sol, la or si.
    const char *premiere = copie;
    while (*premiere && !isalpha((unsigned char)*premiere))
        premiere++;
    const Boolean latin = *premiere == 'L' || *premiere == 'M' || *premiere == 'R' || *premiere == 'S' ||
                          !strncmp(copie, "FA", 2) || !strncmp(copie, "DO", 2);
    const uint8_t americaine = Prefs.NoteAmericaine;
    const Boolean inverse = (americaine != 0) == latin;
    if (inverse) {
        Prefs.NoteAmericaine = americaine ? 0 : 1;
        InitNomsNotes();
    }
    int16_t compte = 0;
    size_t i = 0;
    while (i < n && compte < kNbNotesBoutonMax) {
        auto DansJeton = [](char c) { return c == '#' || (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z'); };
        while (i < n && !DansJeton(copie[i]))
            i++;
        size_t fin = i;
        while (fin < n && DansJeton(copie[fin]))
            fin++;
        if (fin > i) {
            char jeton[64];
            memcpy(jeton, copie + i, fin - i);
            jeton[fin - i] = 0;
            const int16_t h = CvtNomNoteEnPitch(jeton, nullptr, nullptr);
            if (h >= 0)
                hauteurs[compte++] = h;
        }
        i = fin;
    }
    hauteurs[compte] = -1;
    if (inverse) {
        Prefs.NoteAmericaine = americaine;
        InitNomsNotes();
    }
    return compte;
}

int32_t ScoreNotesBasse(const int16_t *accord, const char *notes, Boolean basse)
{
    int16_t hauteurs[kNbNotesBoutonMax + 1];
    const int16_t n = LitListeNotes(notes, hauteurs);
    if (basse ? n != 1 : n < 2)
        return 0;
    if (!accord || accord[0] < 0)
        return 0;
    int16_t touches[kNbNotesBoutonMax] = {};
    int32_t score = 0;
    for (const int16_t *note = accord; note[0] >= 0; note += 3) {
        const int16_t classe = (int16_t)(note[0] % 12);
        int16_t trouve = -1;
        for (int16_t k = (int16_t)(n - 1); k >= 0 && trouve < 0; k--)
            if (hauteurs[k] % 12 == classe)
                trouve = k;
        if (trouve >= 0) {
            touches[trouve]++;
            score = score == 0 ? 110 : score + 100;
        } else {
            score--;
        }
    }
    for (int16_t k = 0; k < n; k++)
        if (touches[k])
            score += k == 0 ? 1005 : 1000;
    return score;
}

namespace {

// The beat groups of a bar: one more than the group ends its signature
// marks before its last beat.
int16_t GroupesTemps(const SignatureMesure &s)
{
    const int16_t n = s.numerateur > 128 ? 128 : s.numerateur;
    if (n <= 0)
        return 1;
    int16_t groupes = 1;
    for (int16_t j = 0; j + 1 < n; j++)
        if (GetBitMesure(j, s.groupement))
            groupes++;
    return groupes;
}

const AccordeonTablature *AccordeonDe(PorteeHdl portee)
{
    TablaturePorteeHdl t = portee ? GetTablaturePortee(portee) : nullptr;
    return t && FamilleTablature((*t)->famille) == kFamilleTabAccordeon ? &(*t)->accordeon : nullptr;
}

int16_t RangeesGauche(const AccordeonTablature *a)
{
    const int32_t n = a->NbRangeesMainGauche;
    const int32_t max = kNbRangeesAccordeon;
    return (int16_t)(n < 0 ? 0 : n > max ? max : n);
}

} // namespace

void NomBoutonMainGauche(int32_t *score, PorteeHdl portee, uint32_t temps, const int16_t *accord, Boolean tire,
                         Boolean pousse, char *libelle)
{
    if (score)
        *score = 0;
    if (!libelle)
        return;
    libelle[0] = 0;
    const AccordeonTablature *a = AccordeonDe(portee);
    PartitionHdl partition = portee ? (*portee)->partition : nullptr;
    if (!a || !partition)
        return;
    const int32_t mesure = GetMesureDuTemps(partition, temps);
    const uint32_t debut = GetDebutMesure(partition, mesure);
    const int32_t duree = GetDureeMesure(partition, (int16_t)mesure);
    SignatureMesure s;
    memset(&s, 0, sizeof s);
    GetSignatureMesure(partition, (int16_t)mesure, &s);
    const int16_t groupes = GroupesTemps(s);
    const int64_t temps0 = temps > debut ? (int64_t)(temps - debut) : 0;
    const int32_t temp = duree > 0 ? (int32_t)(temps0 * groupes / duree) : 0;
    const Boolean basse = groupes == 2 || groupes == 3 ? temp == 0 : temp % 2 == 0;
    int32_t meilleur = 0;
    const int16_t rangees = RangeesGauche(a);
    for (int16_t c = 0; c < kNbLignesMainGauche; c++)
        for (int16_t r = 0; r < rangees; r++) {
            const BoutonMainGauche &b = a->mainGauche[c][r];
            struct {
                Boolean permis;
                const char *etiquette;
                const char *notes;
            } sens[2] = {{pousse, b.nomPousse, b.accordPousse}, {tire, b.nomTire, b.accordTire}};
            for (const auto &x : sens) {
                if (!x.permis)
                    continue;
                char notes[sizeof b.accordPousse + 1];
                snprintf(notes, sizeof notes, "%.*s", (int)sizeof b.accordPousse, x.notes);
                const int32_t v = ScoreNotesBasse(accord, notes, basse);
                if (v > meilleur) {
                    meilleur = v;
                    snprintf(libelle, sizeof b.accordPousse, "%.*s", (int)sizeof b.nomPousse, x.etiquette);
                }
            }
        }
    if (score)
        *score = meilleur;
}

int16_t NotesBoutonMainGauche(PorteeHdl portee, const char *libelle, int16_t *hauteurs)
{
    if (!hauteurs)
        return 0;
    if (!libelle || !libelle[0]) {
        hauteurs[0] = -1;
        return 0;
    }
    const AccordeonTablature *a = AccordeonDe(portee);
    if (!a)
        return 0;
    const int16_t rangees = RangeesGauche(a);
    for (int16_t c = 0; c < kNbLignesMainGauche; c++)
        for (int16_t r = 0; r < rangees; r++) {
            const BoutonMainGauche &b = a->mainGauche[c][r];
            char notes[sizeof b.accordPousse + 1];
            if (!strncmp(b.nomPousse, libelle, sizeof b.nomPousse) && strlen(libelle) < sizeof b.nomPousse) {
                snprintf(notes, sizeof notes, "%.*s", (int)sizeof b.accordPousse, b.accordPousse);
                return LitListeNotes(notes, hauteurs);
            }
            if (!strncmp(b.nomTire, libelle, sizeof b.nomTire) && strlen(libelle) < sizeof b.nomTire) {
                snprintf(notes, sizeof notes, "%.*s", (int)sizeof b.accordTire, b.accordTire);
                return LitListeNotes(notes, hauteurs);
            }
        }
    return 0;
}
