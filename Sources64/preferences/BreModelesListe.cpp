// The models libraries: records, scan, order, list file and folder
// operations (see BreModelesListe.h).
#include "BreModelesListe.h"

#include "BreAlertes.h"
#include "BreDossiers.h"
#include "BreFiles.h"
#include "BreItems.h"
#include "BreKeywordText.h"
#include "BreLangue.h"
#include "BreListes.h"
#include "Memory.h"
#include "OffscreenWorlds.h"
#include "Paths.h"
#include "StandardFile.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <dirent.h>
#include <string>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

void RemplitListeFichiersUI(ListeFichiers *liste, int16_t animation, Boolean parDate);
void SelectionneLigneValeurUI(ListeFichiers *liste, int32_t valeur);
void OublieListeFichiersUI(ListeFichiers *liste);

namespace {

const OSType kTagFichiers = TELO_FOURCC('T', 'M', 'o', 'd');
const OSType kTagDossiers = TELO_FOURCC('T', 'M', 'o', 'c');

// The dictionary of the library being built (folder names are translated
// with it).
Dictionnaire sDicoCourant = nullptr;

// Bounded copy that cuts on a UTF-8 character boundary and ends the text with a zero; a null
// source gives an empty text. When the text is too long, the first byte left out is examined:
// while it is a continuation byte the cut moves back. With room for 4 bytes, "abé" (4 bytes plus
// the zero) is first cut at 3, inside the "é", then at 2, giving "ab".
void Copie(char *dest, size_t taille, const char *source)
{
    if (!dest || taille == 0)
        return;
    size_t n = source ? strlen(source) : 0;
    if (n >= taille) {
        n = taille - 1;
        while (n > 0 && ((unsigned char)source[n] & 0xC0) == 0x80)
            n--;
    }
    if (n)
        memcpy(dest, source, n);
    dest[n] = 0;
}

// The pointer goes straight into the handle's block, so it holds only until the handle grows or is
// disposed; the code fetches it again after such calls.
FichierModele *Fichiers(const ListeFichiers *l) { return l && l->fichiers ? (FichierModele *)*l->fichiers : nullptr; }
DossierModele *Dossiers(const ListeFichiers *l) { return l && l->dossiers ? (DossierModele *)*l->dossiers : nullptr; }

// The counts are the records'; a handle may hold room for more (it grows
// by halves, a scan adding its records one by one).
void MetAJourNombres(ListeFichiers *l)
{
    // A missing handle forces its count to zero, so the loops bounded by the counts do not index
    // through a null pointer.
    if (!l->fichiers)
        l->nbFichiers = 0;
    if (!l->dossiers)
        l->nbDossiers = 0;
}

// Appends one record at the position given by the count, growing the block only when it is full.
// An empty handle gets room for 8 records, and the ninth record enlarges it to 8 + 4 + 8 = 20. On
// failure the count is unchanged and the caller still owns whatever the record points to.
bool Ajoute(Handle h, int16_t *nombre, const void *enregistrement, size_t taille)
{
    const Size voulu = (Size)(*nombre + 1) * (Size)taille;
    const Size place = GetHandleSize(h);
    if (place < voulu) {
        SetHandleSize(h, std::max<Size>(voulu, place + place / 2 + 8 * (Size)taille));
        if (MemError() != noErr || GetHandleSize(h) < voulu)
            return false;
    }
    memcpy(*h + (Size)*nombre * (Size)taille, enregistrement, taille);
    (*nombre)++;
    return true;
}

// The absolute path of the installation's or the user's area, ending in '/', so that callers can
// append a relative path directly. An empty result means the area has no known folder.
std::string CheminAire(const ListeFichiers *l, bool utilisateur)
{
    const int32_t ref = utilisateur ? l->dossierUtilisateur : l->dossierApplication;
    const char *p = ref > 0 ? TeloFindPathNameFromID(ref) : nullptr;
    std::string s = p ? p : "";
    if (!s.empty() && s.back() != '/')
        s += '/';
    return s;
}

// A file record owns its data block and its image. Both pointers are cleared once released, so a
// second call on the same record does nothing.
void LibereFichier(FichierModele *f)
{
    if (f->donnee) {
        DisposePtrMem((Ptr)f->donnee);
        f->donnee = nullptr;
    }
    if (f->image) {
        DisposeGWorld((GWorldPtr)f->image);
        f->image = nullptr;
    }
}

// Releases what the records own before the handles that contain them, since the pointers are
// stored inside those blocks. The list's settings and its display part are left alone.
void LibereEnregistrements(ListeFichiers *l)
{
    MetAJourNombres(l);
    for (int16_t i = 0; i < l->nbFichiers; i++)
        LibereFichier(&Fichiers(l)[i]);
    for (int16_t i = 0; i < l->nbDossiers; i++)
        if (Dossiers(l)[i].donnee) {
            DisposePtrMem((Ptr)Dossiers(l)[i].donnee);
            Dossiers(l)[i].donnee = nullptr;
        }
    if (l->fichiers)
        DisposeHandleMem(l->fichiers);
    if (l->dossiers)
        DisposeHandleMem(l->dossiers);
    l->fichiers = l->dossiers = nullptr;
    l->nbFichiers = l->nbDossiers = 0;
    l->selection = -1;
}

// Scans the folder `relatif` of an area (its display name and its place in
// the tree given); *vide tells whether it held no file, itself or below.
void ParcourtDossierModeles(ListeFichiers *l, const std::string &racine, const char *nomDossier,
                            const char *nomAffiche, const std::string &relatif, int16_t profondeur, int32_t parent,
                            bool utilisateur, bool *vide)
{
    *vide = true;
    // The depth limit bounds the recursion. A folder beyond it adds no record and is reported as
    // empty to its parent.
    if (profondeur > 32)
        return;
    // The path is looked up first because both areas share one tree: a user folder "Piano/" joins
    // the record made for the installation's "Piano/", and the files of both then carry the same
    // folder id.
    int32_t id = ChercheDossierParChemin(l, relatif.c_str());
    const bool nouveau = id < 0;
    if (nouveau) {
        id = AjouteDossierModeles(l, relatif.c_str(), nomDossier, nomAffiche, profondeur, parent, utilisateur);
        if (id < 0)
            return;
    }
    const std::string dossier = racine + relatif;
    std::vector<std::pair<std::string, bool>> entrees;
    TeloFindFileRec r;
    memset(&r, 0, sizeof r);
    r.recordSize = kTeloFindFileRecordSize;
    const std::string motif = dossier + "*.*";
    // Skipping names that start with '.' also drops "." and "..", which would otherwise make the
    // recursion turn on itself. The whole listing is gathered and the search closed before any
    // callback or sub-folder scan.
    for (Boolean encore = TeloFindFirstFile(motif.c_str(), &r); encore; encore = TeloFindNextFile(&r))
        if (r.name[0] != '.')
            entrees.emplace_back(r.name, (r.foundAttributes & kTeloAttrFolder) != 0);
    TeloFindClose(&r);
    // The files first, with their folder current for the callback (made
    // current once), then the sub-folders.
    std::stable_partition(entrees.begin(), entrees.end(), [](const std::pair<std::string, bool> &e) { return !e.second; });
    // Stays false without a callback, and also when the folder cannot be made current. In the
    // second case each file of the folder is refused below, because the callback receives a bare
    // file name.
    const bool courant = l->procFichier && FixeChemin(0, dossier.c_str()) == noErr;
    for (const auto &e : entrees) {
        const std::string &nom = e.first;
        if (e.second) {
            // The length test keeps the sub-folder's relative path, its '/' and the final zero
            // within a record's path field. A longer one is skipped instead of being cut, as a cut
            // path would no longer name the folder.
            if (!l->recursif || relatif.size() + nom.size() + 1 >= kTailleNomModele)
                continue;
            char affiche[kTailleNomModele];
            // Only the display name is replaced here; the path and the folder name on disk stay
            // "Bass". The translator called below receives no buffer size, so it must write at
            // most kTailleNomModele bytes, as TraduitNomDossier does.
            if (GetLangueInterface() == 5 && nom == "Bass")
                Copie(affiche, sizeof affiche, "Bass(guitar)");
            else if (l->traducteur)
                l->traducteur(nom.c_str(), affiche);
            else
                Copie(affiche, sizeof affiche, nom.c_str());
            bool sousVide = true;
            ParcourtDossierModeles(l, racine, nom.c_str(), affiche, relatif + nom + "/", (int16_t)(profondeur + 1),
                                   id, utilisateur, &sousVide);
            *vide = *vide && sousVide;
            continue;
        }
        // Dictionary files and names too long for a record are left out, and they do not count as
        // content: a folder holding nothing else is still empty.
        if (EstFichierDictionnaire(nom.c_str()) || nom.size() >= kTailleNomModele)
            continue;
        FichierModele f;
        memset(&f, 0, sizeof f);
        char affiche[kTailleNomAffiche] = "";
        bool accepte = true;
        if (l->procFichier) {
            accepte = courant && l->procFichier(nom.c_str(), &f, affiche);
        } else {
            Copie(affiche, sizeof affiche, nom.c_str());
        }
        // A refusing callback may already have attached data or an image to the record, hence the
        // release. A refused file does not count as content of the folder either.
        if (!accepte) {
            LibereFichier(&f);
            continue;
        }
        // A callback that leaves the display name empty gets the file name shown instead.
        Copie(f.nomAffiche, sizeof f.nomAffiche, affiche[0] ? affiche : nom.c_str());
        Copie(f.nomFichier, sizeof f.nomFichier, nom.c_str());
        Copie(f.cheminDossier, sizeof f.cheminDossier, relatif.c_str());
        f.dossier = (uint16_t)id;
        f.utilisateur = utilisateur;
        *vide = false;
        MetAJourNombres(l);
        bool remplace = false;
        // A file with the same folder and the same name, case ignored, takes the place of the
        // earlier record and keeps its position. As the installation's area is scanned before the
        // user's, a user's "Trio" in "Jazz/" replaces the installation's "trio" there. The old
        // record's data must be released before it is overwritten.
        for (int16_t i = 0; i < l->nbFichiers; i++) {
            FichierModele *x = &Fichiers(l)[i];
            if (x->dossier == f.dossier && strcasecmp(x->nomFichier, f.nomFichier) == 0) {
                LibereFichier(x);
                f.index = (uint16_t)i;
                *x = f;
                remplace = true;
                break;
            }
        }
        // The list takes over the data and image only when the record was added; otherwise they
        // are released here.
        if (!remplace && !AjouteFichierModeles(l, &f))
            LibereFichier(&f);
    }
    // Only a folder added by this call is removed, and not an area's root (parent below 0). Its
    // empty sub-folders have been removed before it, so it is the last record: the ids of the
    // other folders do not shift, and those held by the calls still running up the tree remain
    // valid.
    if (nouveau && *vide && !l->garderVides && parent >= 0)
        SupprimeDossierModeles(l, id);
}

void ParcourtAire(ListeFichiers *l, bool utilisateur)
{
    const std::string racine = CheminAire(l, utilisateur);
    if (racine.empty() || !DossierExiste(racine.c_str()))
        return;
    // The area's dictionaries join sDicoCourant before the scan because TraduitNomDossier uses
    // that dictionary to translate folder names while the scan runs.
    if (FixeChemin(0, racine.c_str()) == noErr)
        AjouteDictionnairesDossier(sDicoCourant);
    bool vide = true;
    // The root has an empty path, depth 0 and no parent. The second area scanned finds the root
    // record of the first one and reuses it. The emptiness result is not used: the root stays even
    // without files.
    ParcourtDossierModeles(l, racine, "", "", "", 0, -1, utilisateur, &vide);
}

// Sort order of the files: those without a folder first, then by folder path, then the larger
// order number first, then file name and display name, letter case ignored. In one folder, a file
// of order 2 thus comes before one of order 0.
bool AvantNom(const FichierModele &a, const FichierModele &b)
{
    const bool sansA = a.dossier == kAucunDossier, sansB = b.dossier == kAucunDossier;
    if (sansA != sansB)
        return sansA;
    int c = strcasecmp(a.cheminDossier, b.cheminDossier);
    if (c)
        return c < 0;
    if (a.ordre != b.ordre)
        return a.ordre > b.ordre;
    c = strcasecmp(a.nomFichier, b.nomFichier);
    if (c)
        return c < 0;
    return strcasecmp(a.nomAffiche, b.nomAffiche) < 0;
}

// Larger order numbers come first among the sub-folders of one parent, which is why
// RenumeroteOrdreDossiers hands out its numbers from the last sibling upward.
bool AvantDossier(const DossierModele &a, const DossierModele &b)
{
    if (a.parent != b.parent)
        return a.parent > b.parent;
    if (a.ordre != b.ordre)
        return a.ordre > b.ordre;
    return strcasecmp(a.chemin, b.chemin) < 0;
}

// Gives the folders their index as id again, parents and files following.
void RenumeroteDossiers(ListeFichiers *l, std::vector<uint16_t> &nouveau)
{
    // `nouveau` is indexed by old id and gives the new one. The folder records must already be in
    // their final positions, and the mapping must run once per reordering, as a second pass would
    // translate ids that are already new.
    MetAJourNombres(l);
    for (int16_t i = 0; i < l->nbFichiers; i++) {
        FichierModele *f = &Fichiers(l)[i];
        if (f->dossier != kAucunDossier && f->dossier < nouveau.size())
            f->dossier = nouveau[f->dossier];
    }
    for (int16_t i = 0; i < l->nbDossiers; i++) {
        DossierModele *d = &Dossiers(l)[i];
        d->id = (uint16_t)i;
        if (d->parent != kAucunDossier && d->parent < nouveau.size())
            d->parent = nouveau[d->parent];
    }
}

// Turns a folder id into its position, or -1. The two are equal after an addition, a sort or a
// deletion, but callers go through the search so that an id with no record is noticed.
int32_t IndexDossierId(const ListeFichiers *l, int32_t id)
{
    for (int16_t i = 0; i < l->nbDossiers; i++)
        if (Dossiers(l)[i].id == id)
            return i;
    return -1;
}

} // namespace

// --- building --------------------------------------------------------------

Boolean CreeListeFichiers(DialogPtr dialogue, int16_t item, ListeFichiers *l, ProcDessinItemListe dessinItem,
                          int16_t volApplication, int32_t dossierApplication, int16_t volUtilisateur,
                          int32_t dossierUtilisateur, ProcFichierModele procFichier, ProcTraduitDossier traducteur,
                          ProcDessinFichier dessinExtraFichier, Boolean renommage, Boolean recursif, Boolean parDate,
                          Boolean garderVides)
{
    if (!l)
        return false;
    PushPath("CreeListeFichiers");
    // Clears the structure without releasing anything, so a list already built must be emptied
    // first, as RechargeListeFichiers does.
    memset(l, 0, sizeof *l);
    l->dialogue = dialogue;
    l->item = item;
    l->dessinItem = dessinItem;
    l->volApplication = volApplication;
    l->dossierApplication = dossierApplication;
    l->volUtilisateur = volUtilisateur;
    l->dossierUtilisateur = dossierUtilisateur;
    l->procFichier = procFichier;
    l->traducteur = traducteur;
    l->dessinExtraFichier = dessinExtraFichier;
    l->renommage = renommage;
    l->recursif = recursif;
    l->parDate = parDate;
    l->garderVides = garderVides;
    l->glisse = 1;
    l->selection = -1;
    l->fichiers = NewHandleMem(0, kTagFichiers);
    l->dossiers = NewHandleMem(0, kTagDossiers);
    if (dialogue && dessinItem)
        DefAfficheItem(dialogue, item, (ControlUserItemProcPtr)dessinItem);
    // The dictionary being built is shared by the whole file, so the previous one is kept and put
    // back at the end. From then on TraduitNomDossier no longer sees this library's dictionary.
    Dictionnaire precedent = sDicoCourant;
    sDicoCourant = CopieDictionnaireGlobal(true);
    if (l->fichiers && l->dossiers) {
        // The installation's area must come first: the scan lets a later file replace an earlier
        // one of the same name and folder, and that is how the user's file prevails.
        if (dossierApplication > 0)
            ParcourtAire(l, false);
        if (dossierUtilisateur >= 1)
            ParcourtAire(l, true);
    }
    TrieListeFichiers(l, parDate);
    // Default orders: the last file of a folder 0, the one before it 1 ...
    MetAJourNombres(l);
    // With the files A, B, C in one folder, C gets 0, B 1 and A 2. Since AvantNom puts larger
    // numbers first, a later sort by name keeps the arrangement obtained here, even one made by
    // date.
    for (int16_t i = (int16_t)(l->nbFichiers - 1); i >= 0; i--) {
        int16_t apres = 0;
        // Goes through all the following files, not just the neighbours, because a sort by date
        // can mix the files of different folders.
        for (int16_t j = (int16_t)(i + 1); j < l->nbFichiers; j++)
            if (Fichiers(l)[j].dossier == Fichiers(l)[i].dossier)
                apres++;
        Fichiers(l)[i].ordre = apres;
    }
    PopPath("CreeListeFichiers");
    LibereDictionnaire(sDicoCourant);
    sDicoCourant = precedent;
    // False means that no file was found. The list may still hold folder records and handles, so
    // it needs DisposeListeFichiers all the same.
    return l->nbFichiers > 0;
}

// Releases the records, the list control and the display's own state, then clears the structure.
// Since the fields are zeroed with no selection, a second call finds no record or control to
// release.
void DisposeListeFichiers(ListeFichiers *l)
{
    if (!l)
        return;
    LibereEnregistrements(l);
    if (l->liste)
        DisposeListe(&l->liste);
    OublieListeFichiersUI(l);
    memset(l, 0, sizeof *l);
    l->selection = -1;
}

void RechargeListeFichiers(ListeFichiers *l)
{
    if (!l)
        return;
    // A plain copy of the fields, taken for its settings. Its handles and its list control are
    // released just below, so only the other fields of the copy may be read afterwards.
    ListeFichiers copie = *l;
    LibereEnregistrements(l);
    if (l->liste)
        DisposeListe(&l->liste);
    CreeListeFichiers(copie.dialogue, copie.item, l, copie.dessinItem, copie.volApplication,
                      copie.dossierApplication, copie.volUtilisateur, copie.dossierUtilisateur, copie.procFichier,
                      copie.traducteur, copie.dessinExtraFichier, copie.renommage, copie.recursif, copie.parDate,
                      copie.garderVides);
    // CreeListeFichiers clears the structure and does not take these fields as parameters, so they
    // are put back by hand; a new field of that kind has to be added here as well. Open flags,
    // labels and orders that came from the list file are not carried over by this code.
    l->version = copie.version;
    l->revision = copie.revision;
    l->aire = copie.aire;
    l->dessinExtraDossier = copie.dessinExtraDossier;
    l->dessinLigneDossier = copie.dessinLigneDossier;
    l->dessinLibelle = copie.dessinLibelle;
    memcpy(l->fichierRetenu, copie.fichierRetenu, sizeof l->fichierRetenu);
    RemplitListeFichiersUI(l, 2, l->parDate);
}

// Gives 1 when `a` is the older one, so an ascending sort puts the most recent file first. Equal
// dates give 0 and keep their previous order, the sort being stable.
int CompareFichiersDate(const FichierModele *a, const FichierModele *b)
{
    if (a->date < b->date)
        return 1;
    if (a->date > b->date)
        return -1;
    return 0;
}

// Sorts the files by date or by name and the folders by AvantDossier, then repairs what depends on
// positions: file indexes, the selection, folder ids, parents and the files' folder ids.
void TrieListeFichiers(ListeFichiers *l, Boolean parDate)
{
    if (!l || !l->fichiers || !l->dossiers)
        return;
    MetAJourNombres(l);
    FichierModele *f = Fichiers(l);
    // The selection is a position, so the selected record is marked before the sort and found
    // again by its mark afterwards. Without this, the selection would pass to whichever file lands
    // in that position.
    for (int16_t i = 0; i < l->nbFichiers; i++)
        f[i].marqueSelection = i == l->selection;
    // The sort works on a copy that is written back whole. The records' data and image pointers
    // are moved along bit for bit, and the handle keeps its size, so `f` stays usable throughout.
    std::vector<FichierModele> v(f, f + l->nbFichiers);
    if (parDate)
        std::stable_sort(v.begin(), v.end(),
                         [](const FichierModele &a, const FichierModele &b) { return CompareFichiersDate(&a, &b) < 0; });
    else
        std::stable_sort(v.begin(), v.end(), AvantNom);
    l->selection = -1;
    for (size_t i = 0; i < v.size(); i++) {
        v[i].index = (uint16_t)i;
        if (v[i].marqueSelection)
            l->selection = (int16_t)i;
        v[i].marqueSelection = 0;
        f[i] = v[i];
    }
    // Folders: by parent (larger first), order (larger first), path.
    DossierModele *d = Dossiers(l);
    std::vector<DossierModele> w(d, d + l->nbDossiers);
    std::stable_sort(w.begin(), w.end(), AvantDossier);
    // Old id to new position. If the folders 0, 1, 2 are sorted into 2, 0, 1, the table is {1, 2,
    // 0}, and a file of folder 2 is then attached to folder 0.
    std::vector<uint16_t> nouveau(l->nbDossiers, kAucunDossier);
    for (size_t i = 0; i < w.size(); i++)
        if (w[i].id < nouveau.size())
            nouveau[w[i].id] = (uint16_t)i;
    for (size_t i = 0; i < w.size(); i++)
        d[i] = w[i];
    RenumeroteDossiers(l, nouveau);
}

// --- accessors ---------------------------------------------------------------

int16_t GetNbFichiersListeModeles(const ListeFichiers *l) { return l ? l->nbFichiers : 0; }

// The record itself, or null when the number is out of range. It points into the handle, so
// adding, deleting or sorting files can leave it on another record or outside the block.
FichierModele *GetFichierModele(const ListeFichiers *l, int32_t n)
{
    return l && n >= 0 && n < l->nbFichiers ? &Fichiers(l)[n] : nullptr;
}

DossierModele *GetDossierModele(const ListeFichiers *l, int32_t n)
{
    return l && n >= 0 && n < l->nbDossiers ? &Dossiers(l)[n] : nullptr;
}

// Copies the record, or fills the output with zeros when the number is unknown. The copy holds the
// same data and image pointers, which still belong to the list and must not be released through
// it.
Boolean GetDonneeListeModeles(const ListeFichiers *l, int32_t n, FichierModele *fichier)
{
    if (!fichier)
        return false;
    const FichierModele *f = GetFichierModele(l, n);
    if (!f) {
        memset(fichier, 0, sizeof *fichier);
        return false;
    }
    *fichier = *f;
    return true;
}

// The value stored in a row of the control: a file's index, or kValeurLigneDossier plus a folder
// id for a folder row. Gives -1 without a control or for a row out of range.
int32_t GetValeurLigneModeles(const ListeFichiers *l, int16_t ligne)
{
    if (!l || !l->liste || ligne < 0 || ligne >= GetNbLignesListe(l->liste))
        return -1;
    return GetCodeCellule(l->liste, CelluleListe(ligne, 0));
}

int32_t GetDonneeLigneSelectionnee(const ListeFichiers *l)
{
    if (!l || !l->liste)
        return -1;
    const int16_t ligne = GetLigneSelectionnee(l->liste);
    return ligne < 0 ? -1 : GetValeurLigneModeles(l, ligne);
}

Boolean GetCheminDossierFichier(const ListeFichiers *l, int32_t n, char *chemin, size_t taille)
{
    const FichierModele *f = GetFichierModele(l, n);
    if (!f || !chemin)
        return false;
    std::string s = CheminAire(l, f->utilisateur != 0);
    if (s.empty())
        return false;
    // The folder record's path is preferred to the copy kept in the file record, which serves when
    // the file has no folder or its folder is not found.
    const int32_t i = f->dossier == kAucunDossier ? -1 : IndexDossierId(l, f->dossier);
    const char *relatif = i >= 0 ? Dossiers(l)[i].chemin : f->cheminDossier;
    // The area's path already ends with '/', so one at the start of the relative path is dropped.
    s += relatif[0] == '/' ? relatif + 1 : relatif;
    // A path that does not fit gives false and leaves the buffer untouched; it is not cut.
    if (s.size() >= taille)
        return false;
    memcpy(chemin, s.c_str(), s.size() + 1);
    return true;
}

Boolean GetCheminFichierModele(const ListeFichiers *l, int32_t n, char *chemin, size_t taille,
                               Boolean *application)
{
    char dossier[kTailleCheminModele];
    if (!GetCheminDossierFichier(l, n, dossier, sizeof dossier))
        return false;
    // Cannot be null here, since GetCheminDossierFichier has just succeeded for the same number.
    const FichierModele *f = GetFichierModele(l, n);
    const std::string s = std::string(dossier) + f->nomFichier;
    if (s.size() >= taille)
        return false;
    memcpy(chemin, s.c_str(), s.size() + 1);
    if (application)
        *application = !f->utilisateur;
    return true;
}

// Accepts a folder row's value or a plain id: kValeurLigneDossier + 3 and 3 both lead to the
// folder of id 3. The result is its position in the records, or -1.
int32_t GetIndexDossierLigne(const ListeFichiers *l, int32_t valeur)
{
    if (!l)
        return -1;
    const int32_t id = valeur >= kValeurLigneDossier ? valeur - kValeurLigneDossier : valeur;
    return id >= 0 ? IndexDossierId(l, id) : -1;
}

int16_t GetProfondeurFichier(const ListeFichiers *l, int32_t n)
{
    const FichierModele *f = GetFichierModele(l, n);
    const int32_t i = f && f->dossier != kAucunDossier ? IndexDossierId(l, f->dossier) : -1;
    return i >= 0 ? (int16_t)Dossiers(l)[i].profondeur : (int16_t)1;
}

// Returns the folder's id, or -1. The comparison ignores case and takes the path whole, with its
// final '/'; the empty path finds the root.
int32_t ChercheDossierParChemin(const ListeFichiers *l, const char *chemin)
{
    for (int16_t i = 0; l && chemin && i < l->nbDossiers; i++)
        if (strcasecmp(Dossiers(l)[i].chemin, chemin) == 0)
            return Dossiers(l)[i].id;
    return -1;
}

int32_t ChercheOuAjouteDossier(ListeFichiers *l, const char *chemin, const char *nomDossier, const char *nomAffiche,
                               int16_t profondeur, int32_t parent, Boolean utilisateur)
{
    const int32_t id = ChercheDossierParChemin(l, chemin);
    return id >= 0 ? id : AjouteDossierModeles(l, chemin, nomDossier, nomAffiche, profondeur, parent, utilisateur);
}

// A sub-folder counts as content even when it is empty itself, so a chain of empty folders has to
// be cleared from the deepest one up, as SupprimeDossiersVides does.
Boolean IsDossierModelesVide(const ListeFichiers *l, int32_t id)
{
    for (int16_t i = 0; l && i < l->nbFichiers; i++)
        if (Fichiers(l)[i].dossier == id)
            return false;
    for (int16_t i = 0; l && i < l->nbDossiers; i++)
        if (Dossiers(l)[i].parent == id)
            return false;
    return true;
}

// Adds the files of the folder and of its sub-folders to the totals, without resetting them: the
// caller sets them to zero first. Either pointer may be null. The test on the id stops a folder
// that is its own parent from recursing endlessly.
void CompteFichiersDossier(const ListeFichiers *l, int32_t id, int32_t *nombre, uint32_t *taille)
{
    if (!l)
        return;
    for (int16_t i = 0; i < l->nbFichiers; i++)
        if (Fichiers(l)[i].dossier == id) {
            if (nombre)
                (*nombre)++;
            if (taille)
                *taille += Fichiers(l)[i].taille;
        }
    for (int16_t i = 0; i < l->nbDossiers; i++)
        if (Dossiers(l)[i].parent == id && Dossiers(l)[i].id != id)
            CompteFichiersDossier(l, Dossiers(l)[i].id, nombre, taille);
}

// Searches the rows of the control, so a file that has no row is not found even if it has a
// record. Folder rows are passed over, and the name must match exactly, case included.
int16_t ChercheLigneFichier(const ListeFichiers *l, const char *nomFichier)
{
    if (!l || !l->liste || !nomFichier)
        return -1;
    const int16_t n = GetNbLignesListe(l->liste);
    for (int16_t ligne = 0; ligne < n; ligne++) {
        const int32_t v = GetValeurLigneModeles(l, ligne);
        const FichierModele *f = v < kValeurLigneDossier ? GetFichierModele(l, v) : nullptr;
        if (f && strcmp(f->nomFichier, nomFichier) == 0)
            return ligne;
    }
    return -1;
}

int32_t ChercheFichierParIdentifiant(const ListeFichiers *l, uint32_t ident)
{
    for (int16_t i = 0; l && i < l->nbFichiers; i++)
        if (Fichiers(l)[i].ident == ident)
            return i;
    return -1;
}

Boolean SelectionneFichierParNom(ListeFichiers *l, const char *nomFichier)
{
    const int16_t ligne = ChercheLigneFichier(l, nomFichier);
    if (ligne < 0)
        return false;
    SelectLigneAuto(l->liste, ligne);
    l->selection = (int16_t)GetValeurLigneModeles(l, ligne);
    return true;
}

// Refills the control, then looks for the record by folder and display name, the file name playing
// no part. This differs from SelectionneFichierParNom, which searches the rows as they stand.
Boolean SelectionneFichierModele(ListeFichiers *l, const FichierModele *fichier)
{
    if (!l || !fichier)
        return false;
    RemplitListeFichiersUI(l, 2, false);
    for (int16_t i = 0; i < l->nbFichiers; i++) {
        const FichierModele *f = &Fichiers(l)[i];
        if (f->dossier == fichier->dossier && strcmp(f->nomAffiche, fichier->nomAffiche) == 0) {
            l->selection = i;
            SelectionneLigneValeurUI(l, i);
            return true;
        }
    }
    return false;
}

void OuvreDossierEtParents(ListeFichiers *l, int32_t valeurOuId)
{
    int32_t i = GetIndexDossierLigne(l, valeurOuId);
    // Climbs from the folder to the root, opening each one. The bound of 64 steps ends the loop if
    // the parent links ever form a circle; the scan itself stops at depth 32.
    for (int garde = 0; i >= 0 && garde < 64; garde++) {
        DossierModele *d = &Dossiers(l)[i];
        d->ouvert = 1;
        if (d->parent == kAucunDossier)
            break;
        i = IndexDossierId(l, d->parent);
    }
}

Boolean SelectionneFichierParIdentifiant(ListeFichiers *l, uint32_t ident)
{
    const int32_t n = ChercheFichierParIdentifiant(l, ident);
    if (n < 0)
        return false;
    // Works on a copy, so that the file looked for does not depend on the handle's block while its
    // folders are opened and the list is refilled. The folders are opened before the refill that
    // should take them into account.
    const FichierModele f = Fichiers(l)[n];
    if (f.dossier != kAucunDossier)
        OuvreDossierEtParents(l, f.dossier);
    return SelectionneFichierModele(l, &f);
}

void SetLabelModele(ListeFichiers *l, int32_t n, const char *libelle)
{
    if (FichierModele *f = GetFichierModele(l, n))
        Copie(f->libelle, sizeof f->libelle, libelle ? libelle : "");
}

// The list becomes the owner of the block, which will be freed with DisposePtrMem and so must suit
// that call. A block already attached is not freed here: DisposeDonneeFichierModele comes first.
void SetDonneeFichierModele(ListeFichiers *l, int32_t n, void *donnee)
{
    if (FichierModele *f = GetFichierModele(l, n))
        f->donnee = donnee;
}

void DisposeDonneeFichierModele(ListeFichiers *l, int32_t n)
{
    if (FichierModele *f = GetFichierModele(l, n))
        if (f->donnee) {
            DisposePtrMem((Ptr)f->donnee);
            f->donnee = nullptr;
        }
}

void DisposeImageFichierModele(ListeFichiers *l, int32_t n)
{
    if (FichierModele *f = GetFichierModele(l, n))
        if (f->image) {
            DisposeGWorld((GWorldPtr)f->image);
            f->image = nullptr;
        }
}

// Unlike the file functions, which take a position, this one and the next take a folder id.
void SetDonneeDossierModele(ListeFichiers *l, int32_t id, void *donnee)
{
    const int32_t i = l ? IndexDossierId(l, id) : -1;
    if (i >= 0)
        Dossiers(l)[i].donnee = donnee;
}

void DisposeDonneeDossierModele(ListeFichiers *l, int32_t id)
{
    const int32_t i = l ? IndexDossierId(l, id) : -1;
    if (i >= 0 && Dossiers(l)[i].donnee) {
        DisposePtrMem((Ptr)Dossiers(l)[i].donnee);
        Dossiers(l)[i].donnee = nullptr;
    }
}

Boolean AjouteFichierModeles(ListeFichiers *l, const FichierModele *fichier)
{
    // File indexes must stay below kValeurLigneDossier, because a row value from that number on is
    // read as a folder.
    if (!l || !fichier || !l->fichiers || l->nbFichiers >= kValeurLigneDossier - 1)
        return false;
    FichierModele f = *fichier;
    f.index = (uint16_t)l->nbFichiers;
    return Ajoute(l->fichiers, &l->nbFichiers, &f, sizeof f);
}

// The new folder's id is its position, a rule the deletion and sort tables rely on. A negative
// parent makes a root, which starts open; other folders start closed. Gives -1 when the record
// cannot be added.
int32_t AjouteDossierModeles(ListeFichiers *l, const char *chemin, const char *nomDossier, const char *nomAffiche,
                             int16_t profondeur, int32_t parent, Boolean utilisateur)
{
    if (!l || !l->dossiers || l->nbDossiers >= 0x7FFF)
        return -1;
    DossierModele d;
    memset(&d, 0, sizeof d);
    d.id = (uint16_t)l->nbDossiers;
    d.parent = parent < 0 ? (uint16_t)kAucunDossier : (uint16_t)parent;
    d.ouvert = parent < 0;
    d.profondeur = (uint16_t)profondeur;
    Copie(d.chemin, sizeof d.chemin, chemin ? chemin : "");
    Copie(d.nomDossier, sizeof d.nomDossier, nomDossier ? nomDossier : "");
    Copie(d.nomAffiche, sizeof d.nomAffiche, nomAffiche ? nomAffiche : "");
    d.utilisateur = utilisateur;
    if (!Ajoute(l->dossiers, &l->nbDossiers, &d, sizeof d))
        return -1;
    return d.id;
}

void SupprimeFichierModeles(ListeFichiers *l, int32_t n)
{
    FichierModele *f = GetFichierModele(l, n);
    if (!f)
        return;
    // Keeps the selection on the same file: with file 5 selected, deleting file 3 gives 4.
    // Deleting the selected file moves the selection to the one before it, and to -1 when it was
    // the first.
    if (l->selection >= n)
        l->selection--;
    // The release must come before the move below, which overwrites the record and its pointers.
    LibereFichier(f);
    FichierModele *tous = Fichiers(l);
    memmove(&tous[n], &tous[n + 1], (size_t)(l->nbFichiers - n - 1) * sizeof(FichierModele));
    l->nbFichiers--;
    for (int16_t i = 0; i < l->nbFichiers; i++)
        Fichiers(l)[i].index = (uint16_t)i;
}

// Removes a folder, its sub-folders at any depth and their files from the records; nothing is
// deleted on disk. The remaining folders are renumbered, so an id kept by a caller may no longer
// be right afterwards.
void SupprimeDossierModeles(ListeFichiers *l, int32_t id)
{
    if (!l || IndexDossierId(l, id) < 0)
        return;
    DossierModele *d = Dossiers(l);
    for (int16_t i = 0; i < l->nbDossiers; i++)
        d[i].marque = d[i].id == id;
    // Spreads the mark from parents to children until a pass adds none. Several passes can be
    // needed because a child may be stored before its parent.
    for (bool change = true; change;) {
        change = false;
        for (int16_t i = 0; i < l->nbDossiers; i++) {
            if (d[i].marque || d[i].parent == kAucunDossier)
                continue;
            const int32_t p = IndexDossierId(l, d[i].parent);
            if (p >= 0 && d[p].marque) {
                d[i].marque = 1;
                change = true;
            }
        }
    }
    // Old id -> new id, deleted folders none.
    std::vector<uint16_t> nouveau(l->nbDossiers, kAucunDossier);
    // New ids are given in record order, so they equal the positions left after the deletion.
    // Among folders 0 to 4, deleting 1 and its child 3 gives 0, none, 1, none, 2.
    uint16_t suivant = 0;
    for (int16_t i = 0; i < l->nbDossiers; i++)
        if (!d[i].marque)
            nouveau[d[i].id] = suivant++;
    // Runs backward because each deletion shifts the files that follow. It must also precede the
    // mapping of ids, as the table is indexed by the old ones.
    for (int16_t i = (int16_t)(l->nbFichiers - 1); i >= 0; i--) {
        const uint16_t dossier = Fichiers(l)[i].dossier;
        if (dossier != kAucunDossier && dossier < nouveau.size() && nouveau[dossier] == kAucunDossier)
            SupprimeFichierModeles(l, i);
    }
    d = Dossiers(l);
    // Backward again, so that the records moved down have already been examined. The data block is
    // freed before its record is overwritten.
    for (int16_t i = (int16_t)(l->nbDossiers - 1); i >= 0; i--) {
        if (!d[i].marque)
            continue;
        if (d[i].donnee)
            DisposePtrMem((Ptr)d[i].donnee);
        memmove(&d[i], &d[i + 1], (size_t)(l->nbDossiers - i - 1) * sizeof(DossierModele));
        l->nbDossiers--;
    }
    // The ids in records are still the old ones: map them.
    for (int16_t i = 0; i < l->nbFichiers; i++) {
        FichierModele *f = &Fichiers(l)[i];
        if (f->dossier != kAucunDossier && f->dossier < nouveau.size())
            f->dossier = nouveau[f->dossier];
    }
    for (int16_t i = 0; i < l->nbDossiers; i++) {
        DossierModele *x = &Dossiers(l)[i];
        x->id = (uint16_t)i;
        if (x->parent != kAucunDossier && x->parent < nouveau.size())
            x->parent = nouveau[x->parent];
    }
}

// Starts again from the first record after each deletion, since that changes ids and positions and
// may leave the parent empty in turn. Roots are kept.
void SupprimeDossiersVides(ListeFichiers *l)
{
    for (bool encore = true; l && encore;) {
        encore = false;
        for (int16_t i = 0; i < l->nbDossiers; i++) {
            const DossierModele *d = &Dossiers(l)[i];
            if (d->parent != kAucunDossier && IsDossierModelesVide(l, d->id)) {
                SupprimeDossierModeles(l, d->id);
                encore = true;
                break;
            }
        }
    }
}

// Also rebuilds the paths below the folder, from its own path, which the caller must have updated
// beforehand. With "Jazz/" at depth 1, the child "Trio" becomes "Jazz/Trio/" at depth 2, and its
// files receive that path. The files lying directly in the starting folder are not changed.
void FixeProfondeurDossier(ListeFichiers *l, int32_t id, int16_t profondeur)
{
    const int32_t i = l ? IndexDossierId(l, id) : -1;
    if (i < 0 || profondeur > 32)
        return;
    Dossiers(l)[i].profondeur = (uint16_t)profondeur;
    const std::string base = Dossiers(l)[i].chemin;
    for (int16_t k = 0; k < l->nbDossiers; k++) {
        DossierModele *enfant = &Dossiers(l)[k];
        if (enfant->parent != id || enfant->id == id)
            continue;
        Copie(enfant->chemin, sizeof enfant->chemin, (base + enfant->nomDossier + "/").c_str());
        for (int16_t f = 0; f < l->nbFichiers; f++)
            if (Fichiers(l)[f].dossier == enfant->id)
                Copie(Fichiers(l)[f].cheminDossier, sizeof Fichiers(l)[f].cheminDossier, enfant->chemin);
        FixeProfondeurDossier(l, enfant->id, (int16_t)(profondeur + 1));
    }
}

// Gives the siblings new order numbers with the folder `id` placed before or after `reference`.
// The records must already be in display order, as they are numbered from the last to the first.
// Moving X after B among A, B, C gives C 0, X 1, B 2, A 3; with larger numbers first, this reads
// A, B, X, C once the folders are sorted again.
void RenumeroteOrdreDossiers(ListeFichiers *l, int32_t id, int32_t reference, Boolean apres, ProcOrdreDossier retour)
{
    const int32_t i = l ? IndexDossierId(l, id) : -1;
    if (i < 0)
        return;
    DossierModele *d = Dossiers(l);
    // This value stays when `reference` is not a sibling of the folder, which then sorts ahead of
    // the others; the callback is not called for it in that case.
    d[i].ordre = 9999;
    const uint16_t parent = d[i].parent;
    int16_t n = 0;
    for (int16_t k = (int16_t)(l->nbDossiers - 1); k >= 0; k--) {
        if (d[k].parent != parent || d[k].id == id)
            continue;
        if (d[k].id == reference && apres) {
            d[i].ordre = n++;
            if (retour)
                retour(&d[i]);
        }
        d[k].ordre = n++;
        if (retour)
            retour(&d[k]);
        if (d[k].id == reference && !apres) {
            d[i].ordre = n++;
            if (retour)
                retour(&d[i]);
        }
    }
}

// The output must have room for kTailleNomModele bytes. The translation uses the dictionary of the
// library being built, so it depends on being called during CreeListeFichiers.
void TraduitNomDossier(const char *nom, char *nomAffiche)
{
    Copie(nomAffiche, kTailleNomModele, TraduitTexteDico(nom ? nom : "", sDicoCourant, true));
}

void SetFichierRetenuListe(ListeFichiers *l, const char *nomFichier)
{
    if (l)
        Copie(l->fichierRetenu, sizeof l->fichierRetenu, nomFichier ? nomFichier : "");
}

// --- the list file -------------------------------------------------------------

namespace {

// The second (or first) number of the "Version" line of a list file.
bool LitVersion(FILE *f, uint32_t *a, uint32_t *b)
{
    if (!f)
        return false;
    char ligne[256];
    bool trouve = false;
    while (fgets(ligne, sizeof ligne, f)) {
        unsigned long x = 0, y = 0;
        // Both numbers are required; a line with a single one is passed over and the search goes
        // on.
        if (sscanf(ligne, " Version %lu %lu", &x, &y) == 2) {
            *a = (uint32_t)x;
            *b = (uint32_t)y;
            trouve = true;
            break;
        }
    }
    // Back to the start, so that LitBlocs then reads the same open file from its first word.
    rewind(f);
    return trouve;
}

// Applies the saved settings to records the scan has already made: an entry whose folder or file
// no longer exists is read and dropped. Words outside a ModelsBeginV102 to ModelsEnd block are
// ignored.
void LitBlocs(ListeFichiers *l)
{
    char mot[300];
    bool dedans = false;
    for (;;) {
        // An empty word does not end the reading by itself, as it can come from an empty quoted
        // text; the end of the file must have been reached too.
        if (!ReadCfgMotTaille(mot, sizeof mot) && EofCfg())
            break;
        if (!mot[0] && EofCfg())
            break;
        if (strcmp(mot, "ModelsBeginV102") == 0) {
            dedans = true;
            continue;
        }
        if (!dedans)
            continue;
        if (strcmp(mot, "ModelsEnd") == 0) {
            dedans = false;
        } else if (strcmp(mot, "Path") == 0) {
            char chemin[kTailleNomModele + 1];
            ReadCfgString(chemin, sizeof chemin);
            // The values are read before the search, so the reader stays in step even when no
            // folder matches. Their order, open then order number, is the one SauveListeModeles
            // writes.
            const int16_t ouvert = ReadCfgShort(), ordre = ReadCfgShort();
            for (int16_t i = 0; i < l->nbDossiers; i++) {
                DossierModele *d = &Dossiers(l)[i];
                if (strcasecmp(d->chemin, chemin) == 0) {
                    d->ouvert = ouvert != 0;
                    d->ordre = ordre;
                    break;
                }
            }
        } else if (strcmp(mot, "Name") == 0) {
            char chemin[kTailleNomModele + 1], nom[kTailleNomModele + 1], libelle[kTailleNomModele + 1];
            ReadCfgString(chemin, sizeof chemin);
            ReadCfgString(nom, sizeof nom);
            ReadCfgString(libelle, sizeof libelle);
            const int16_t ordre = ReadCfgShort();
            for (int16_t i = 0; i < l->nbFichiers; i++) {
                FichierModele *f = &Fichiers(l)[i];
                // A record that already has a label is passed over, so an earlier entry with a
                // label is not overwritten by a later one for the same file; its order is left
                // alone as well.
                if (!f->libelle[0] && strcasecmp(f->nomFichier, nom) == 0 &&
                    strcasecmp(f->cheminDossier, chemin) == 0) {
                    f->ordre = ordre;
                    Copie(f->libelle, sizeof f->libelle, libelle);
                    break;
                }
            }
        } else if (strcmp(mot, "Aire") == 0) {
            l->aire.left = ReadCfgShort();
            l->aire.top = ReadCfgShort();
            l->aire.right = ReadCfgShort();
            l->aire.bottom = ReadCfgShort();
        } else if (strcmp(mot, "Last") == 0) {
            char nom[kTailleNomModele + 1];
            ReadCfgString(nom, sizeof nom);
            Copie(l->fichierRetenu, sizeof l->fichierRetenu, nom);
        }
    }
}

} // namespace

void LitListeModeles(ListeFichiers *l, const char *nomFichier)
{
    if (!l || !nomFichier)
        return;
    MetAJourNombres(l);
    uint32_t a = 0, b = 0, c = 0, d = 0;
    FILE *reglages = OuvreFichierPrefs(nomFichier, "rb");
    if (!LitVersion(reglages, &a, &b))
        a = b = 0;
    FILE *application = nullptr;
    const std::string aire = CheminAire(l, false);
    if (!aire.empty())
        application = fopen((aire + nomFichier).c_str(), "rb");
    if (!LitVersion(application, &c, &d))
        d = 0;
    FILE *lu = nullptr;
    // Compares the second number of the installation's file with the first of the user's. With
    // "Version 4 9" for the user and "Version 2 5" for the installation, 5 > 4 and the
    // installation's file is read. The next save writes "5 6", after which 5 > 5 is false and the
    // user's file is read again. A missing file counts as 0.
    if (d > a) {
        l->version = l->revision = d;
        lu = application;
    } else {
        l->version = a;
        l->revision = b;
        lu = reglages;
    }
    if (lu) {
        // The configuration reader works on one current file, so the previous one is put back
        // after the reading.
        FILE *ancien = SetCfgFile(lu);
        LitBlocs(l);
        SetCfgFile(ancien);
    }
    if (reglages)
        fclose(reglages);
    if (application)
        fclose(application);
}

Boolean SauveListeModeles(ListeFichiers *l, DialogPtr dialogue, const char *nomFichier)
{
    if (!l || !l->fichiers || !nomFichier)
        return false;
    MetAJourNombres(l);
    // With a dialog, its bounds are recorded in screen coordinates, which needs its port to be
    // current for the conversion. Without one, the rectangle read earlier is written back.
    if (dialogue) {
        GrafPtr ancien;
        GetPort(&ancien);
        _SetPort(GetDialogPort(dialogue));
        Rect r;
        GetPortBounds(GetDialogPort(dialogue), &r);
        Point haut = {r.top, r.left}, bas = {r.bottom, r.right};
        LocalToGlobal(&haut);
        LocalToGlobal(&bas);
        l->aire.top = haut.v;
        l->aire.left = haut.h;
        l->aire.bottom = bas.v;
        l->aire.right = bas.h;
        _SetPort(ancien);
    }
    const char *dossier = GetDossierReglages();
    if (!dossier)
        return false;
    const std::string chemin = std::string(dossier) + nomFichier;
    EcritureSure ecriture;
    FILE *f = OuvreEcritureSure(&ecriture, chemin.c_str());
    if (!f)
        return false;
    FILE *ancien = SetCfgFile(f);
    char version[64];
    // The first number is kept and the second is one more than the one read. The list in memory is
    // not changed, so two saves in a row write the same numbers.
    snprintf(version, sizeof version, "%u %u", (unsigned)l->version, (unsigned)(l->revision + 1));
    Boolean ok = WriteCfgLine("Version") && WriteCfgMot(version);
    // The writing comes before `&& ok`, so each line is still attempted after a failure while the
    // failure itself is remembered up to the end.
    ok = WriteCfgLine("ModelsBeginV102") && ok;
    ok = WriteCfgLine("Aire") && WriteCfgShortValue(l->aire.left) && WriteCfgShortValue(l->aire.top) &&
         WriteCfgShortValue(l->aire.right) && WriteCfgShortValue(l->aire.bottom) && ok;
    if (l->fichierRetenu[0])
        ok = WriteCfgLine("Last") && WriteCfgQuotedValue(l->fichierRetenu) && ok;
    for (int16_t i = 0; i < l->nbDossiers; i++) {
        const DossierModele *d = &Dossiers(l)[i];
        ok = WriteCfgLine("Path") && WriteCfgQuotedValue(d->chemin) && WriteCfgShortValue(d->ouvert) &&
             WriteCfgShortValue(d->ordre) && ok;
    }
    for (int16_t i = 0; i < l->nbFichiers; i++) {
        const FichierModele *x = &Fichiers(l)[i];
        // Folder, file name, label and order: LitBlocs reads them back in this sequence, and the
        // two must change together.
        ok = WriteCfgLine("Name") && WriteCfgQuotedValue(x->cheminDossier) && WriteCfgQuotedValue(x->nomFichier) &&
             WriteCfgQuotedValue(x->libelle) && WriteCfgShortValue(x->ordre) && ok;
    }
    ok = WriteCfgLine("ModelsEnd") && ok;
    ok = WriteCfgCar('\n') && ok;
    SetCfgFile(ancien);
    // Receives the overall result, so the writing is concluded with the knowledge of any failed
    // line.
    return TermineEcritureSure(&ecriture, ok);
}

// --- folders on disk -------------------------------------------------------------

namespace {

std::string AvecSeparateur(const char *chemin)
{
    std::string s = chemin ? chemin : "";
    if (!s.empty() && s.back() != '/')
        s += '/';
    return s;
}

// Every entry of a folder, links included (lstat: a link is never taken
// for what it points to). 0 folder, 1 file, 2 link.
std::vector<std::pair<std::string, int>> Entrees(const std::string &dossier)
{
    // A folder that cannot be opened gives an empty list, and an entry whose type cannot be read
    // counts as a file. The listing is complete and closed before the caller copies or deletes
    // anything, and sorted so that the order does not depend on the disk.
    std::vector<std::pair<std::string, int>> v;
    DIR *d = opendir(dossier.c_str());
    if (!d)
        return v;
    while (struct dirent *e = readdir(d)) {
        if (strcmp(e->d_name, ".") == 0 || strcmp(e->d_name, "..") == 0)
            continue;
        struct stat st;
        const std::string plein = dossier + e->d_name;
        const bool connu = lstat(plein.c_str(), &st) == 0;
        v.emplace_back(e->d_name, connu && S_ISDIR(st.st_mode) ? 0 : connu && S_ISLNK(st.st_mode) ? 2 : 1);
    }
    closedir(d);
    std::sort(v.begin(), v.end());
    return v;
}

} // namespace

// Copies the contents of `source` into a folder `nouveauNom` created under the destination:
// "/m/Jazz" copied to "/u" as "Jazz 2" fills "/u/Jazz 2/". Sub-folders are handled by the same
// function. The first failure ends the copy and gives false, and what was already copied stays.
Boolean CopieDossierRecursif(const char *source, const char *parentDestination, const char *nouveauNom)
{
    if (!source || !parentDestination || !nouveauNom || !nouveauNom[0])
        return false;
    PushPath("CopieDossierRecursif");
    Boolean ok = false;
    const std::string parent = AvecSeparateur(parentDestination), src = AvecSeparateur(source);
    // The destination is made current because CreeDossier receives a bare name. This changes the
    // current folder, which is not restored afterwards.
    if (FixeChemin(0, parent.c_str()) == noErr) {
        int32_t ref = 0;
        Boolean cree = false;
        const OSErr err = CreeDossier(nouveauNom, &ref, &cree);
        if (err != noErr) {
            Collapse("Can't create folder err # %d", (int)err);
        } else if (FixeChemin(0, src.c_str()) != noErr) {
            Collapse("Can't set source folder err # %d", (int)errno);
        } else {
            ok = true;
            const std::string destination = parent + nouveauNom + "/";
            for (const auto &e : Entrees(src)) {
                if (e.second == 0) {
                    ok = CopieDossierRecursif((src + e.first + "/").c_str(), destination.c_str(), e.first.c_str());
                } else if (e.second == 2) {
                    // A link is copied as a link.
                    char cible[4096];
                    const ssize_t n = readlink((src + e.first).c_str(), cible, sizeof cible - 1);
                    // readlink does not end the text with a zero, hence the byte kept free in the
                    // buffer and the zero written here before the link is made.
                    ok = n > 0 && (cible[n] = 0, symlink(cible, (destination + e.first).c_str()) == 0);
                } else {
                    ok = CopieFichier((src + e.first).c_str(), (destination + e.first).c_str());
                }
                if (!ok)
                    break;
            }
        }
    }
    PopPath("CopieDossierRecursif");
    return ok;
}

Boolean SupprimeDossierRecursif(const char *chemin)
{
    if (!chemin || !chemin[0])
        return false;
    std::string dossier = AvecSeparateur(chemin);
    // The empty path and the root of the disk are refused before anything is touched.
    if (dossier == "/")
        return false;
    // A folder that is itself a link goes as a link: what it points to stays.
    struct stat lien;
    // The final '/' is removed for this test, because with it lstat would follow the link and
    // describe the folder it points to.
    const std::string nom = dossier.substr(0, dossier.size() - 1);
    if (lstat(nom.c_str(), &lien) == 0 && S_ISLNK(lien.st_mode)) {
        if (unlink(nom.c_str()) == 0)
            return true;
        Collapse("Can't delete folder err # %d", (int)errno);
        return false;
    }
    PushPath("SupprimeDossierRecursif");
    Boolean ok = true;
    // Lists the folder afresh and removes its first entry at each turn, until nothing is left or a
    // removal fails. The bound ends the loop if an entry kept reappearing.
    for (int garde = 0; ok && garde < 100000; garde++) {
        const auto entrees = Entrees(dossier);
        if (entrees.empty())
            break;
        const auto &e = entrees.front();
        const std::string plein = dossier + e.first;
        if (e.second == 0) {
            if (FixeChemin(0, (plein + "/").c_str()) != noErr) {
                Collapse("Can't set source folder err # %d", (int)errno);
                ok = false;
            } else {
                ok = SupprimeDossierRecursif((plein + "/").c_str());
            }
        } else {
            // A file, or a link (to a file or a folder): the entry itself goes.
            ok = SupprimeFichierChemin(plein.c_str()) == 0;
            if (!ok)
                Collapse("Can't delete file '%s'", plein.c_str());
        }
    }
    // The current folder may be the one about to be removed, or one inside it that is already
    // gone, so it is moved to the parent first: for "/u/Jazz/Trio/" it becomes "/u/Jazz/". This is
    // done after a failure too.
    std::string sansSeparateur = dossier.substr(0, dossier.size() - 1);
    const size_t barre = sansSeparateur.rfind('/');
    if (barre != std::string::npos)
        FixeChemin(0, sansSeparateur.substr(0, barre + 1).c_str());
    Boolean resultat = ok;
    // The folder itself goes only when all the removals inside it succeeded; otherwise it stays
    // with what remains in it, and the result is false.
    if (ok) {
        if (SupprimeDossier(sansSeparateur.c_str()) != 0) {
            Collapse("Can't delete folder err # %d", (int)errno);
            resultat = false;
        }
    }
    PopPath("SupprimeDossierRecursif");
    return resultat;
}
