// The sound-base mapping dialog (see BreCorrespondanceBase.h). The left
// list holds the base's own instruments (the sounds it has a file for)
// below the first kit sound, then its usable kits; the right list every
// instrument record below the first kit sound, then every kit. A pitched entry maps to a pitched
// record, a kit to a kit: a click on the other family changes nothing.
#include "BreCorrespondanceBase.h"

#include "BaseSon.h"
#include "BreAlertes.h"
#include "BreDialogue.h"
#include "BreDossiers.h"
#include "BreFiles.h"
#include "BreItems.h"
#include "BreListes.h"
#include "BreListesClavier.h"
#include "KitsPercussion.h"
#include "ListeSonsBase.h"
#include "SIMAGES.h"

#include "ColorManager.h"
#include "Dialogs.h"
#include "Lists.h"
#include "QuickDraw.h"
#include "QuickDrawRecords.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

enum { kItemOK = 1, kItemAnnuler = 2 };

const int16_t kIconeKit = 90;
const int16_t kCouleurNomme = 251;  // grey: a standard instrument the base lacks, named only
const int16_t kCouleurRenomme = 235; // blue: one the base answers with another
const int16_t kAucune = -1;
// The kit sound whose mapping stands for its kit's.
const int16_t kNoteKitReference = 27;
const int16_t kRetraitNom = 16, kRetraitNonEnvoye = 32, kXIcone = 2;
const char kFleche[] = " => ";

struct EntreeKitCorrespondance {
    int16_t kit;   // index in the base's kit list
    int16_t id;    // 20000 + 125 x kit number
    int16_t cible; // the kit id (plus a note) it is sent to, -1 none
};

struct Etat {
    int16_t m = 0, l = 0, k = 0, u = 0;
    std::vector<int16_t> sources;            // record of each left row below L
    std::vector<EntreeKitCorrespondance> kits;
    std::vector<int16_t> sauves;              // every record's mapping at opening
    ListHandle gauche = nullptr, droite = nullptr;
    int16_t ligneCourante = 0;
    int16_t derniereDroite = -1;
};
Etat *sEtat = nullptr;

int16_t NumeroKit(int16_t kit) { return GetCleKit(true, kit); }
int16_t IdKit(int16_t kit) { return (int16_t)(kPremierSonPercussion + kSonsParSet * NumeroKit(kit)); }
Boolean KitUtilisable(int16_t kit) { return !GetFlagKit(kit); }

// The kit that holds a kit sound: the last whose number is not above the
// sound's set; -1 below every kit.
int16_t KitDeNumero(int32_t id)
{
    const int32_t set = (id - kPremierSonPercussion) / kSonsParSet;
    int16_t trouve = kAucune;
    for (int16_t i = 0; i < GetNbKits(); i++)
        if (NumeroKit(i) <= set)
            trouve = i;
    return trouve;
}

// The first pitched record with this id, -1 when none.
int16_t RecordDeId(int32_t id)
{
    for (int16_t q = 0; sEtat && q < sEtat->m; q++)
        if (GetSonIndex(q).numero == id)
            return q;
    return kAucune;
}

void Compte(Etat *e)
{
    const int16_t n = GetNbSonsBase();
    e->m = n;
    while (e->m > 0 && GetSonIndex((int16_t)(e->m - 1)).numero >= kPremierSonPercussion)
        e->m--;
    e->sources.clear();
    // The base's own instruments: the sounds it holds a file for, however
    // they are named; not the standard names it lacks.
    for (int16_t i = 0; i < e->m; i++) {
        const SonBase s = GetSonIndex(i);
        if (s.genre != kGenreSonNomme && s.indexFichier >= 0)
            e->sources.push_back(i);
    }
    e->l = (int16_t)e->sources.size();
    e->k = GetNbKits();
    e->kits.clear();
    for (int16_t i = 0; i < e->k; i++)
        if (KitUtilisable(i))
            e->kits.push_back({i, IdKit(i), kAucune});
    e->u = (int16_t)e->kits.size();
}

void InvalideListes(DialogPtr d)
{
    InvalideItem(d, kItemListeCibles);
    InvalideItem(d, kItemListeSources);
}

// The right list follows the entry selected on the left.
void SuitSelection(void)
{
    Etat *e = sEtat;
    const int16_t r = e->ligneCourante;
    int16_t q = kAucune;
    if (r >= 0 && r < e->l) {
        const int16_t p = e->sources[(size_t)r];
        const int16_t cible = GetSonIndex(p).remplacement;
        q = cible == kAucune ? p : RecordDeId(cible);
        if (q < 0)
            q = e->derniereDroite;
    } else if (r >= e->l && r < e->l + e->u) {
        const EntreeKitCorrespondance &k = e->kits[(size_t)(r - e->l)];
        const int16_t kit = k.cible == kAucune ? k.kit : KitDeNumero(k.cible);
        q = kit >= 0 ? (int16_t)(e->m + kit) : e->derniereDroite;
    }
    if (q >= 0 && q < e->m + e->k) {
        SelectLigneAuto(e->droite, q);
        e->derniereDroite = q;
    }
}

void Rafraichit(DialogPtr d)
{
    Etat *e = sEtat;
    for (EntreeKitCorrespondance &k : e->kits) {
        const int16_t i = ChercheSonBase(k.id + kNoteKitReference);
        k.cible = i >= 0 ? GetSonIndex(i).remplacement : kAucune;
    }
    if (e->ligneCourante >= 0 && e->ligneCourante < e->l + e->u)
        SelectLigneAuto(e->gauche, e->ligneCourante);
    SuitSelection();
    InvalideListes(d);
}

// A click on the right list sends the current left entry there, within
// its own family.
void ClicCible(DialogPtr d)
{
    Etat *e = sEtat;
    const int16_t q = GetLigneSelectionnee(e->droite);
    const int16_t r = e->ligneCourante;
    if (q < 0 || r < 0)
        return;
    if (r < e->l && q < e->m) {
        SetRemplacementSonIndex(e->sources[(size_t)r], (int16_t)GetSonIndex(q).numero);
    } else if (r >= e->l && r < e->l + e->u && q >= e->m && q < e->m + e->k) {
        e->kits[(size_t)(r - e->l)].cible = IdKit((int16_t)(q - e->m));
    } else {
        return;
    }
    e->derniereDroite = q;
    InvalideItem(d, kItemListeSources);
}

// The mapping lines: pitched entries in table order, then kits, each entry
// sent elsewhere than to itself.
std::string LignesCorrespondance(void)
{
    const Etat *e = sEtat;
    std::string texte;
    char ligne[32];
    for (int16_t p : e->sources) {
        const SonBase s = GetSonIndex(p);
        if (s.remplacement >= 0 && s.remplacement != (int16_t)s.numero) {
            snprintf(ligne, sizeof ligne, "%d %d\n", (int)(int16_t)s.numero, (int)s.remplacement);
            texte += ligne;
        }
    }
    for (const EntreeKitCorrespondance &k : e->kits) {
        // A kit is sent to a whole kit: the target's id, whatever note
        // stood for it.
        const int cible = k.cible / kSonsParSet * kSonsParSet;
        if (k.cible >= 0 && cible != k.id) {
            snprintf(ligne, sizeof ligne, "%d %d\n", (int)k.id, cible);
            texte += ligne;
        }
    }
    return texte;
}

// Written beside the file and renamed over it once every write, the flush
// and the close succeeded: a failure leaves the old file whole.
Boolean EcritFichierCorrespondance(const std::string &texte)
{
    const char *dossier = GetDossierReglages();
    char nom[300];
    GetNomFichierCorrespondance(nom, sizeof nom);
    if (!dossier || !nom[0])
        return false;
    const std::string chemin = std::string(dossier) + nom;
    EcritureSure ecriture;
    FILE *f = OuvreEcritureSure(&ecriture, chemin.c_str());
    return f && TermineEcritureSure(&ecriture, texte.empty() || fwrite(texte.data(), 1, texte.size(), f) == texte.size());
}

void DessineListesCorrespondance(DialogPtr dialogue, int16_t item)
{
    if (sEtat)
        DessineListeSiExiste(dialogue, item == kItemListeSources ? sEtat->gauche : sEtat->droite);
}

// A name drawn from `retrait` in the cell, in the standard colour given
// (0 black).
void DessineNom(const Rect *rect, int16_t retrait, const char *texte, int16_t couleur)
{
    Rect r = *rect;
    r.left = (int16_t)(r.left + retrait);
    if (couleur)
        ForeColor(couleur);
    DessineTexteCellule(texte, &r);
    ForeColor(kTeloBlackColor);
}

Boolean Cellule(int16_t message, Rect *rect, ListHandle liste)
{
    return (message == lDrawMsg || message == lHiliteMsg) && rect && liste && sEtat;
}

Boolean FiltreTouches(ContexteDialogue *, EventRecord *evenement, int16_t *)
{
    return sEtat && TraiteToucheListeDialogue(sEtat->gauche, evenement);
}

} // namespace

void GetNomFichierCorrespondance(char *nom, size_t taille)
{
    const char *base = GetNomFichierBaseSon();
    snprintf(nom, taille, "%s", base ? base : "");
    if (!nom[0])
        return;
    char *point = strrchr(nom, '.');
    if (point)
        *point = 0;
    const size_t n = strlen(nom);
    if (n + 4 < taille)
        memcpy(nom + n, ".cfg", 5);
    else
        nom[0] = 0;
}

void DessineCelluleCorrespondance(int16_t message, Boolean selectionne, Rect *rect, Cell cellule, int16_t, int16_t,
                                  ListHandle liste)
{
    if (!Cellule(message, rect, liste))
        return;
    const Etat *e = sEtat;
    SauvePoliceListe police;
    SauveEtFixePoliceListe(&police);
    EffaceFondCellule(liste, CelluleListe(cellule.v, cellule.h), selectionne);
    const int16_t r = cellule.v;
    if (r >= 0 && r < e->l) {
        const SonBase s = GetSonIndex(e->sources[(size_t)r]);
        std::string texte = s.nom;
        int16_t couleur = 0;
        if (s.remplacement != kAucune && s.remplacement != (int16_t)s.numero) {
            const int16_t q = RecordDeId(s.remplacement);
            if (q >= 0) {
                const SonBase c = GetSonIndex(q);
                texte += kFleche;
                texte += c.nom;
                couleur = c.genre == kGenreSonRenomme ? kCouleurRenomme : 0;
            }
        }
        DessineNom(rect, s.remplacement == kAucune ? kRetraitNonEnvoye : kRetraitNom, texte.c_str(), couleur);
    } else if (r >= e->l && r < e->l + e->u) {
        const EntreeKitCorrespondance &k = e->kits[(size_t)(r - e->l)];
        DessineIcone32(kIconeKit, (int16_t)(rect->left + kXIcone), rect->top);
        char nom[kLongueurNomSon] = "";
        GetNomKit(k.kit, nom);
        std::string texte = nom;
        int16_t couleur = 0;
        const int16_t cible = k.cible == kAucune ? kAucune : KitDeNumero(k.cible);
        if (k.cible != kAucune && k.cible / kSonsParSet * kSonsParSet != k.id && cible >= 0) {
            char autre[kLongueurNomSon] = "";
            GetNomKit(cible, autre);
            texte += kFleche;
            texte += autre;
            couleur = KitUtilisable(cible) ? 0 : kCouleurRenomme;
        }
        DessineNom(rect, k.cible == kAucune ? kRetraitNonEnvoye : kRetraitNom, texte.c_str(), couleur);
    }
    RestaurePoliceListe(&police);
}

void DessineCelluleInstrumentBase(int16_t message, Boolean selectionne, Rect *rect, Cell cellule, int16_t, int16_t,
                                  ListHandle liste)
{
    if (!Cellule(message, rect, liste))
        return;
    const Etat *e = sEtat;
    SauvePoliceListe police;
    SauveEtFixePoliceListe(&police);
    EffaceFondCellule(liste, CelluleListe(cellule.v, cellule.h), selectionne);
    const int16_t q = cellule.v;
    if (q >= 0 && q < e->m) {
        const SonBase s = GetSonIndex(q);
        const int16_t couleur =
            s.genre == kGenreSonNomme ? kCouleurNomme : s.genre == kGenreSonRenomme ? kCouleurRenomme : 0;
        DessineNom(rect, kRetraitNom, s.nom, couleur);
    } else if (q >= e->m && q < e->m + e->k) {
        const int16_t kit = (int16_t)(q - e->m);
        DessineIcone32(kIconeKit, (int16_t)(rect->left + kXIcone), rect->top);
        char nom[kLongueurNomSon] = "";
        GetNomKit(kit, nom);
        DessineNom(rect, kRetraitNom, nom, KitUtilisable(kit) ? 0 : kCouleurRenomme);
    }
    RestaurePoliceListe(&police);
}

Boolean DialogueCorrespondanceBaseSon(void)
{
    if (!EstBaseSonInitialisee())
        return false;
    Etat etat;
    for (int16_t i = 0; i < GetNbSonsBase(); i++)
        etat.sauves.push_back(GetSonIndex(i).remplacement);
    ContexteDialogue contexte;
    memset(&contexte, 0, sizeof contexte);
    DialogPtr d = OuvreDialogue(kDialogueCorrespondanceBase, 2, false, false, true, &contexte);
    if (!d)
        return false;
    SetDialogCancelItem(d, kItemAnnuler);
    Etat *avant = sEtat;
    sEtat = &etat;
    Compte(&etat);
    etat.gauche = CreeListeItem(d, kItemListeSources, DessineListesCorrespondance, DessineCelluleCorrespondance,
                                nullptr, nullptr, 0);
    etat.droite = CreeListeItem(d, kItemListeCibles, DessineListesCorrespondance, DessineCelluleInstrumentBase,
                                nullptr, nullptr, 0);
    Boolean ok = false;
    int16_t item = 0;
    if (etat.gauche && etat.droite) {
        (*etat.gauche)->selFlags = lOnlyOne;
        (*etat.droite)->selFlags = lOnlyOne;
        for (int16_t i = 0; i < etat.l + etat.u; i++)
            AjouteCelluleFin(etat.gauche, "");
        for (int16_t i = 0; i < etat.m + etat.k; i++)
            AjouteCelluleFin(etat.droite, "");
        LDoDraw(true, etat.gauche);
        LDoDraw(true, etat.droite);
        contexte.filtre = FiltreTouches;
        Rafraichit(d);
        do {
            Point souris = {0, 0};
            const int16_t ligneAvant = GetLigneSelectionnee(etat.gauche);
            BoucleDialogueModale(&contexte, &item, &souris, nullptr);
            // A list answered without a press on it (the keys) keeps its
            // selection.
            if (item == kItemListeSources) {
                if (_PtInRect(souris, &(*etat.gauche)->rView))
                    ClicListe(etat.gauche, kItemListeSources, false, souris);
            } else if (item == kItemListeCibles) {
                if (_PtInRect(souris, &(*etat.droite)->rView))
                    ClicListe(etat.droite, kItemListeCibles, false, souris);
                ClicCible(d);
            } else if (item == kItemBaseOrigine) {
                // The file goes at once; the base then holds no mapping.
                char nom[300];
                GetNomFichierCorrespondance(nom, sizeof nom);
                if (nom[0])
                    DeleteFichierPrefs(nom);
                for (int16_t i = 0; i < GetNbSonsBase(); i++)
                    SetRemplacementSonIndex(i, kAucune);
                Rafraichit(d);
            } else if (item == kItemEffaceCorrespondances) {
                for (int16_t i = 0; i < GetNbSonsBase(); i++)
                    SetRemplacementSonIndex(i, kAucune);
                Rafraichit(d);
            }
            // The keys move the left selection too.
            if (GetLigneSelectionnee(etat.gauche) != ligneAvant) {
                etat.ligneCourante = GetLigneSelectionnee(etat.gauche);
                SuitSelection();
            }
            if (item == kItemOK) {
                char nom[300];
                GetNomFichierCorrespondance(nom, sizeof nom);
                ok = EcritFichierCorrespondance(LignesCorrespondance());
                // The base is not reopened from a file that does not hold
                // the choices; the table goes back to what the file says.
                if (!ok) {
                    char texte[400];
                    snprintf(texte, sizeof texte, "The instrument mapping could not be written to \"%s\".", nom);
                    AlerteAttentionFenetre(nullptr, texte);
                }
            }
        } while (item != kItemOK && item != kItemAnnuler && item != kItemAnnule);
    }
    if (!ok) {
        const int16_t n = GetNbSonsBase();
        for (int16_t i = 0; i < n && (size_t)i < etat.sauves.size(); i++)
            SetRemplacementSonIndex(i, etat.sauves[(size_t)i]);
    }
    DisposeListe(&etat.gauche);
    DisposeListe(&etat.droite);
    sEtat = avant;
    FermeDialogue(&contexte);
    return ok;
}
