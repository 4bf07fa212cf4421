// The scale list's entries: read from the scale files the file list's
// filter accepts, appended to one handle that lives until the list is
// freed. A row's record keeps its entry's index as its identifier.
#include "BreListeGammes.h"

#include "BreCurseurs.h"
#include "BreDossiers.h"
#include "BreFiles.h"
#include "BreListes.h"
#include "BreMicrotonal.h"
#include "BreModelesListeUI.h"
#include "Paths.h"
#include "Memory.h"
#include "Preferences.h"

#include <cctype>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <utility>

namespace {

const OSType kTagEntrees = TELO_FOURCC('e', 'l', 't', 'r');
// The entries lie end to end in this block and are only appended, so an index kept in a row stays
// right until the whole block is freed.
Handle sEntrees;
ListeFichiers sListeRecord;
// Points to sListeRecord while a list exists and is null otherwise.
ListeFichiers *sListe;

enum { kAlterationNaturelle = 2, kAlterationDiese = 1, kAlterationBemol = 3 };

// Equal degrees: the same state for each of the seven, and for a
// microtonal degree the same symbol and offset.
Boolean MemesDegres(const Tonalite *a, const Tonalite *b)
{
    for (int d = 0; d < 7; d++) {
        if (a->alterations[d] != b->alterations[d])
            return false;
        if (a->alterations[d] == kEtatDegreMicrotonal &&
            (a->perso[d].valeur != b->perso[d].valeur || a->perso[d].complement != b->perso[d].complement))
            return false;
    }
    return true;
}

// What the matching compares: the states, and the symbols where microtonal.
Boolean MemesEtats(const Tonalite *a, const Tonalite *b)
{
    for (int d = 0; d < 7; d++) {
        if (a->alterations[d] != b->alterations[d])
            return false;
        if (a->alterations[d] == kEtatDegreMicrotonal && a->perso[d].valeur != b->perso[d].valeur)
            return false;
    }
    return true;
}

// The address holds only until the block grows or moves; fetch it again after a call that may
// allocate.
const EntreeListeGammes *Entrees(void) { return sEntrees ? (const EntreeListeGammes *)*sEntrees : nullptr; }

// The row showing scale entry `index`, -1 when none does.
int16_t LigneEntree(int16_t index)
{
    // Rows are sorted and can include folder rows, so a row number is not an entry index: each
    // row's record must be read to find the entry it keeps.
    ListHandle l = GetListeFichiers(sListe);
    if (!l)
        return -1;
    const int16_t n = (*l)->dataBounds.bottom;
    for (int16_t ligne = 0; ligne < n; ligne++) {
        // Values from kValeurLigneDossier up belong to folder rows, which have no scale entry.
        const int32_t donnee = GetValeurLigneModeles(sListe, ligne);
        FichierModele rangee;
        if (donnee >= 0 && donnee < kValeurLigneDossier && GetDonneeListeModeles(sListe, donnee, &rangee) &&
            GetIndexEntreeGamme(&rangee) == index)
            return ligne;
    }
    return -1;
}

// The longest prefix of texte that fits n bytes and does not end inside a
// UTF-8 sequence.
size_t CoupeUTF8(const char *texte, size_t n)
{
    const size_t l = strlen(texte);
    if (l <= n)
        return l;
    // The byte at n is the first one dropped. While it is a continuation byte, the cut would split
    // a character, so it moves back. For the bytes 61 C3 A9 and n = 2, A9 sends the cut to 1,
    // where C3 starts a character: "a" is left.
    while (n > 0 && ((uint8_t)texte[n] & 0xC0) == 0x80)
        n--;
    return n;
}

} // namespace

void LitNomFichierGamme(const char *nomFichier, int16_t *cleTri, char *nom, size_t taille)
{
    char base[256] = "", extension[256] = "";
    // A missing or overlong file name leaves base empty, which gives the key 1000 and an empty
    // name.
    if (nomFichier && strlen(nomFichier) < sizeof base)
        SepareNomExtension(nomFichier, base, extension);
    const double nombre = strtod(base, nullptr);
    // A larger number gives a smaller key: "12-Dorian.mtd" gives 988 and the name "Dorian".
    if (cleTri)
        *cleTri = (int16_t)(1000.0 - nombre);
    const char *p = base;
    while (isdigit((unsigned char)*p))
        p++;
    if (*p == '-')
        p++;
    if (nom && taille > 0) {
        const size_t n = CoupeUTF8(p, taille - 1);
        memcpy(nom, p, n);
        nom[n] = 0;
    }
}

// Builds the entry in a local record and appends it as the last step, so a refused scale leaves
// nothing behind in sEntrees. On success the row's ident is the new entry's index.
Boolean ChargeGammeMicrotonale(const char *nomFichier, FichierModele *ligne, char *nomAffiche)
{
    if (!nomFichier || !ligne)
        return false;
    memset(ligne, 0, sizeof *ligne);
    EntreeListeGammes e;
    memset(&e, 0, sizeof e);
    int16_t cle = 0;
    LitNomFichierGamme(nomFichier, &cle, e.nomAffiche, sizeof e.nomAffiche);
    ligne->ordre = cle;
    if (nomAffiche) {
        const size_t n = CoupeUTF8(e.nomAffiche, kTailleNomAffiche - 1);
        memcpy(nomAffiche, e.nomAffiche, n);
        nomAffiche[n] = 0;
    }
    LitFichierGammeMicrotonale(nomFichier, &e.tonalite);
    // A microtonal degree refuses the file before anything is appended.
    for (int d = 0; d < 7; d++)
        if (e.tonalite.alterations[d] == kEtatDegreMicrotonal)
            return false;
    // The key's name field holds 63 bytes and its terminator.
    LitNomFichierGamme(nomFichier, nullptr, e.tonalite.nom, sizeof e.tonalite.nom);
    // Makes the block when a scale is loaded without RemplitListeGammes having run first.
    if (!sEntrees && !(sEntrees = NewHandleMemClear(0, kTagEntrees)))
        return false;
    // The count before the append is the index the new entry will have.
    const int16_t index = GetNbEntreesGammes();
    if (PtrAndHandMem(&e, sEntrees, sizeof e) != noErr)
        return false;
    ligne->ident = (uint32_t)index;
    return true;
}

Boolean FiltreFichierGammeMicrotonale(const char *nomFichier, FichierModele *ligne, char *nomAffiche)
{
    return nomFichier && HasExtension(nomFichier, "mtd") && ChargeGammeMicrotonale(nomFichier, ligne, nomAffiche);
}

// A record whose ident does not fall within the present entries gives -1, so an outdated row
// cannot index past the block.
int16_t GetIndexEntreeGamme(const FichierModele *ligne)
{
    if (!ligne)
        return -1;
    const int32_t index = (int32_t)ligne->ident;
    return index >= 0 && index < GetNbEntreesGammes() ? (int16_t)index : (int16_t)-1;
}

// Derived from the block's size, so there is no separate counter to keep in step with the appends.
int16_t GetNbEntreesGammes(void)
{
    return sEntrees ? (int16_t)(GetTailleHandle(sEntrees) / (Size)sizeof(EntreeListeGammes)) : (int16_t)0;
}

// Hands out a copy, which stays valid when the block moves or is freed.
Boolean GetEntreeGamme(int16_t index, EntreeListeGammes *entree)
{
    if (!entree || index < 0 || index >= GetNbEntreesGammes())
        return false;
    *entree = ((const EntreeListeGammes *)*sEntrees)[index];
    return true;
}

// Both globals return to null, so a second call finds nothing to free and the getters report an
// empty list.
void DisposeListeGammes(void)
{
    if (sEntrees)
        DisposeHandleMem(sEntrees);
    sEntrees = nullptr;
    if (sListe)
        DisposeListeFichiers(sListe);
    sListe = nullptr;
}

Boolean RemplitListeGammes(DialogPtr dialogue, int16_t item)
{
    // The list record is static and used again, so the former list and its entries must go first.
    DisposeListeGammes();
    SetCurseur(39);
    sEntrees = NewHandleMemClear(0, kTagEntrees);
    char installation[kTailleCheminModele] = "", utilisateur[kTailleCheminModele] = "";
    for (auto [dossier, chemin] : {std::make_pair((int16_t)kDosModes, installation),
                                   std::make_pair((int16_t)kDosModesUtilisateur, utilisateur)}) {
        // One byte is held back for the "/" added below. A folder that cannot be found leaves an
        // empty path, for which the list receives 0 instead of a registered folder.
        if (!GetCheminDossier(dossier, chemin, kTailleCheminModele - 1)) {
            chemin[0] = 0;
            continue;
        }
        const size_t n = strlen(chemin);
        if (n > 0 && chemin[n - 1] != '/')
            strcat(chemin, "/");
    }
    sListe = &sListeRecord;
    // FiltreFichierGammeMicrotonale fills sEntrees as a side effect of accepting files, so the
    // entries and the rows come from the same pass.
    const Boolean trouve = CreeListeFichiers(
        dialogue, item, sListe, nullptr, kTeloVolume, installation[0] ? RegisterFolderPath(installation) : 0,
        kTeloVolume, utilisateur[0] ? RegisterFolderPath(utilisateur) : 0, FiltreFichierGammeMicrotonale, nullptr,
        nullptr, false, true, false, false);
    RemplitListeFichiers(sListe, 0, false);
    SetCurseur(40);
    return trouve;
}

Boolean ChoisitGammeEntree(int16_t index, Boolean doubleClic, Tonalite *t)
{
    EntreeListeGammes e;
    // An index without an entry leaves the key as it is.
    if (!t || !GetEntreeGamme(index, &e))
        return true;
    const Tonalite &gamme = e.tonalite;
    if (doubleClic) {
        *t = gamme;
        return true;
    }
    if (!Prefs.NoteBaseArmatureGelee) {
        // The first tonic, natural, then flat, then sharp, on which the
        // scale has the key's degrees.
        Tonalite essai;
        // The trial goes into its own record because the key in t is what each transposition is
        // compared with; it is replaced only on a match.
        for (uint8_t tonique = 0; tonique < 7; tonique++) {
            TransposeGammeMicrotonale(&gamme, tonique, kAlterationNaturelle, &essai);
            if (MemesDegres(&essai, t)) {
                *t = essai;
                return true;
            }
        }
        // Goes tonic by tonic, flat before sharp within each: degree 0 flat, 0 sharp, 1 flat, 1
        // sharp and so on. This pass starts only after the seven natural tonics have failed.
        for (uint8_t tonique = 0; tonique < 7; tonique++)
            for (uint8_t alteration : {(uint8_t)kAlterationBemol, (uint8_t)kAlterationDiese}) {
                TransposeGammeMicrotonale(&gamme, tonique, alteration, &essai);
                if (MemesDegres(&essai, t)) {
                    *t = essai;
                    return true;
                }
            }
    }
    Tonalite resultat;
    // Reached when the tonic is kept or when no tonic gives the same degrees.
    TransposeGammeMicrotonale(&gamme, t->degreTonique, t->alterationTonique, &resultat);
    *t = resultat;
    return true;
}

Boolean ClicListeGammes(int16_t item, Point souris, Tonalite *t)
{
    Boolean doubleClic = false;
    // The click is handled first because it can change the selection, which the next line reads.
    TraiteClicListeModeles(sListe, item, souris, &doubleClic);
    const int32_t donnee = GetDonneeLigneSelectionnee(sListe);
    if (donnee < 0 || donnee >= kValeurLigneDossier)
        return true;
    FichierModele rangee;
    if (!GetDonneeListeModeles(sListe, donnee, &rangee))
        return true;
    return ChoisitGammeEntree(GetIndexEntreeGamme(&rangee), doubleClic, t);
}

// Three passes from the strictest match to the loosest; within a pass, the first entry wins.
int16_t ChercheGammeTonalite(const Tonalite *t)
{
    const int16_t n = GetNbEntreesGammes();
    if (!t || n == 0)
        return -1;
    // This pointer serves the first two passes, which do nothing but compare. The third calls the
    // transposition and fetches the entry again each time.
    const EntreeListeGammes *e = Entrees();
    // A key without a name skips this pass; otherwise it would match an unnamed entry.
    if (t->nom[0])
        for (int16_t i = 0; i < n; i++)
            if (strncmp(e[i].tonalite.nom, t->nom, sizeof t->nom) == 0)
                return i;
    for (int16_t i = 0; i < n; i++)
        if (e[i].tonalite.degreTonique == t->degreTonique &&
            e[i].tonalite.alterationTonique == t->alterationTonique && MemesEtats(&e[i].tonalite, t))
            return i;
    for (int16_t i = 0; i < n; i++) {
        Tonalite essai;
        const Tonalite gamme = Entrees()[i].tonalite; // the handle may move
        TransposeGammeMicrotonale(&gamme, t->degreTonique, t->alterationTonique, &essai);
        if (MemesEtats(&essai, t))
            return i;
    }
    return -1;
}

Boolean SelectionneGammeListe(const Tonalite *t)
{
    ListHandle l = GetListeFichiers(sListe);
    const int16_t index = ChercheGammeTonalite(t);
    // Line -1 clears the selection, so a key without a matching scale leaves no row selected.
    const int16_t ligne = index >= 0 ? LigneEntree(index) : (int16_t)-1;
    if (l)
        SelectLigneAuto(l, ligne);
    return ligne >= 0;
}

void DeselectionneListeGammes(void)
{
    if (ListHandle l = GetListeFichiers(sListe))
        SelectLigneAuto(l, -1);
}

// Goes from the selected row to its record and then to its entry; no selection, a folder row and
// an unreadable record all give -1.
int16_t GetGammeSelectionnee(void)
{
    const int32_t donnee = GetDonneeLigneSelectionnee(sListe);
    FichierModele rangee;
    if (donnee < 0 || donnee >= kValeurLigneDossier || !GetDonneeListeModeles(sListe, donnee, &rangee))
        return -1;
    return GetIndexEntreeGamme(&rangee);
}

void DessineListeGammes(void) { DessineListeFichiers(sListe); }
