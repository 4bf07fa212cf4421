// The voice settings dialog; see the header.
#include "CantolinDialogueVoix.h"

#include "Annulation.h"
#include "BreChantEssai.h"
#include "BREPOBJ.h"
#include "BreAccesPortee.h"
#include "BreAlertes.h"
#include "BreChantLecture.h"
#include "BreChantPortee.h"
#include "BreDemandes.h"
#include "BreDialogue.h"
#include "BreDialogueSamplesVoix.h"
#include "BreDictionnaires.h"
#include "BreDocument.h"
#include "BreDossiers.h"
#include "BreItems.h"
#include "BreMenusPopup.h"
#include "BreModelesListe.h"
#include "BreModelesListeUI.h"
#include "BrePaletteCantolin.h"
#include "BrePlayKit.h"
#include "BreLectureDocument.h"
#include "BrePotard.h"
#include "BreProtection.h"
#include "BreProtectionDialogue.h"
#include "BreVoixSysteme.h"
#include "CantolinDialogueAvance.h"
#include "CantolinDrapeaux.h"
#include "CantolinPresets.h"
#include "CantolinRessources.h"
#include "ColorManager.h"
#include "CompatAccessors.h"
#include "DialogueProprietesPortee.h"
#include "Icons.h"
#include "Lists.h"
#include "Memory.h"
#include "MouseKeys.h"
#include "MenuItems.h"
#include "ParamVoix.h"
#include "Portees.h"
#include "Resources.h"
#include "BreEditeurFragments.h"
#include "BreParametresFragments.h"
#include "Shapes.h"
#include "TypesPortees.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <strings.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

// Dialog item numbers, except the last two: kToucheHaut and kToucheBas are character codes that
// ToucheListe compares with the key pressed. The numbers of the three sliders also give their
// resource, 10000 + the item, so renumbering one of them means renumbering its resource.
enum {
    kItemOK = 1,
    kItemAnnuler = 2,
    kItemChante = 3,
    kItemListe = 4,
    kItemIcone = 5,
    kItemDrapeau = 6,
    kItemEditeIcone = 7,
    kItemChoisitIcone = 8,
    kItemSauve = 10,
    kItemOctave = 11,
    kItemDemiTon = 12,
    kItemAvance = 13,
    kItemChoeur = 14,
    kItemTexte = 15,
    kItemEssai = 16,
    kItemJoue = 17,
    kItemSuivante = 19,
    kItemPrecedente = 20,
    kItemFragments = 21,
    kItemParle = 22,
    kToucheHaut = 30,
    kToucheBas = 31,
};

const char kFichierEtatListe[] = "PredefCanto.cfg";
const char kVoixDefaut[] = ":Default:Std voice.prv";
const char kTexteEssaiDefaut[] = "Do da da";
const char kPasConfiguree[] = "<not configured>";

// One examined preset: its path and the digest text of its "#MD5" line.
struct EntreeDigest {
    // Both fields hold whole, zero-ended strings: MemoriseDigestPreset refuses a text that would
    // not fit.
    char chemin[kTailleCheminCacheDigest];
    char digest[kTailleDigestCache];
};
// Shared by successive openings of the dialog, so that a preset examined once need not be opened
// again to be compared. Searched linearly, with one entry per path.
std::vector<EntreeDigest> sCacheDigests;

// Empty until GetTexteEssaiVoix first puts the default text in it; it outlives the dialog, so the
// next opening shows the last text tried.
char sTexteEssai[kTailleTexteEssaiVoix] = "";

// The open dialog's state.
struct EtatReglages {
    // Null when the dialog edits a lone staff: then there is no undo unit and no stepping to other
    // staves.
    SDoc *doc;
    PorteeHdl portee;
    // The language shown by the flag. It reaches the staff when StockeReglages runs, not when it
    // is picked in the menu.
    uint16_t langue;
    // True when the settings match no preset of the list; choosing a preset then asks before it
    // replaces them.
    Boolean modifie;
    // File name without its extension, proposed when the settings are saved.
    char dernierPreset[256];
    ListeFichiers liste;
    // Tells whether liste holds something to dispose of; DisposeListe and the key filter both rely
    // on it.
    Boolean listeOuverte;
    int32_t selection; // the list's selected row value last seen
};
// Points to a local variable of DialogueReglagesVoix and is null when no dialog is open. The
// drawing procedures and the key filter receive no state of their own and find it here.
EtatReglages *sEtat;

// Gives the staff's voice record, or null when the handle is missing, empty or smaller than a
// ParamVoix. The pointer goes straight into the handle's block: take it again after a call that
// may replace or move that block.
ParamVoix *Voix(PorteeHdl portee)
{
    Handle h = portee ? (*portee)->reglagesVoix : nullptr;
    return h && *h && GetTailleHandle(h) >= (Size)sizeof(ParamVoix) ? (ParamVoix *)*h : nullptr;
}

Boolean ProcheF(float a, float b) { return std::fabs(a - b) < 0.001f; }

Boolean ExtensionEst(const char *nom, const char *extension)
{
    // The last point counts, and case does not: "Alto.v2.TBV" has the extension "tbv". A name
    // without a point has none.
    const char *point = strrchr(nom, '.');
    return point && strcasecmp(point + 1, extension) == 0;
}

// A user-sample preset row ("tbv") is marked in its record.
Boolean EstLigneEchantillons(const FichierModele *f) { return f && f->edition == 1; }

// Writes the digest as 32 hexadecimal digits, each word padded with zeros to eight, so taille must
// be at least 33 to hold it whole. A missing voice gives a text that cannot equal a hexadecimal
// digest.
void DigestTexte(ParamVoix *voix, char *texte, size_t taille)
{
    if (!voix) {
        snprintf(texte, taille, "%s", kPasConfiguree);
        return;
    }
    uint32_t d[4];
    DigestParamVoix(voix, d);
    snprintf(texte, taille, "%08x%08x%08x%08x", d[0], d[1], d[2], d[3]);
}

Boolean MemeIcone(const ParamVoix *a, const ParamVoix *b)
{
    if (a->valeurIcone != b->valeurIcone || memcmp(a->masqueIcone, b->masqueIcone, sizeof a->masqueIcone) != 0)
        return false;
    // The palette has four bytes per entry; the three colour bytes are compared and the fourth is
    // skipped.
    for (size_t i = 0; i + 3 < sizeof a->imageIcone; i += 4)
        if (memcmp(a->imageIcone + i, b->imageIcone + i, 3) != 0)
            return false;
    return true;
}

// Compares the two lists place by place: the same fragments in another order count as different.
Boolean MemesFragments(const ParamVoix *a, const ParamVoix *b)
{
    const int32_t n = GetNbFragmentsListe(a->fragments);
    if (n != GetNbFragmentsListe(b->fragments))
        return false;
    // Two empty lists are equal, and their handles are not dereferenced.
    if (n == 0)
        return true;
    const FragmentVoix *fa = (const FragmentVoix *)*a->fragments, *fb = (const FragmentVoix *)*b->fragments;
    for (int32_t i = 0; i < n; i++) {
        const FragmentVoix &x = fa[i], &y = fb[i];
        if (strncmp(x.ID, y.ID, sizeof x.ID) != 0 || x.Poids != y.Poids || !ProcheF(x.Duree, y.Duree) ||
            x.TypeFrag != y.TypeFrag || x.tramesFormants != y.tramesFormants)
            return false;
        // A fragment described by formant frames is judged on those frames, within the tolerance.
        // The spectrum fields below do not apply to it, and the test above has already made sure
        // that both sides are of the same kind.
        if (x.tramesFormants) {
            for (int k = 0; k < kValeursTramesFormants; k++)
                if (!ProcheF(x.trames[k], y.trames[k]))
                    return false;
            continue;
        }
        if (x.CloseLips != y.CloseLips || x.NbSpectre != y.NbSpectre || x.TailleSpectre != y.TailleSpectre ||
            x.StepLength != y.StepLength)
            return false;
        // The factors are widened before the product so that it is not computed in a narrower
        // type. A zero or negative count gives 0, which skips the comparison of the arrays.
        const size_t valeurs = x.NbSpectre > 0 && x.TailleSpectre > 0 ? (size_t)x.NbSpectre * (size_t)x.TailleSpectre : 0;
        if (valeurs && (!x.spectres || !y.spectres))
            return x.spectres == y.spectres;
        // Spectra are compared byte for byte, without the tolerance used for the other floats.
        if (valeurs && memcmp(x.spectres, y.spectres, valeurs * sizeof(float)) != 0)
            return false;
    }
    return true;
}

// The preset file's directory, from its full path.
std::string DossierDe(const char *chemin)
{
    // The final slash is kept, so a file name can be appended directly: "/a/b/x.prv" gives
    // "/a/b/". A path without a slash gives an empty string.
    const char *barre = strrchr(chemin, '/');
    return barre ? std::string(chemin, (size_t)(barre - chemin + 1)) : std::string();
}

// A row value is an index into the list's files when it lies from 0 up to, but not including,
// kValeurLigneDossier. The range is tested first, so GetFichierModele is not asked about a folder
// row or an absent selection.
Boolean LigneEstPreset(const EtatReglages &e, int32_t valeur)
{
    return valeur >= 0 && valeur < kValeurLigneDossier && GetFichierModele(&e.liste, valeur) != nullptr;
}

void DessineIconeExtra(const FichierModele *f, const Rect *rect)
{
    if (!EstLigneEchantillons(f) || !rect)
        return;
    // The icon is loaded and released at each drawing of the row. It fills a square as high as the
    // row, 4 pixels from its left edge: a row from 20 to 36 gives a side of 16.
    if (CIconHandle icone = GetCIcon(kIconePresetEchantillons)) {
        const int16_t h = (int16_t)(rect->bottom - rect->top);
        const Rect r = {rect->top, (int16_t)(rect->left + 4), rect->bottom, (int16_t)(rect->left + 4 + h)};
        PlotCIcon(&r, icone);
        DisposCIcon(icone);
    }
}

// These two adapt the public drawing functions to the procedure type that DefAfficheItem takes.
void DessineIconeItem(WindowRecord *fenetre, int16_t item) { DessineIconeVoix((DialogPtr)fenetre, item); }
void DessineDrapeauItem(WindowRecord *fenetre, int16_t item) { DessineDrapeauVoix((DialogPtr)fenetre, item); }

// Clears the selection in the cells and in the file list's own record, which must agree. Callers
// in the dialog loop then read the selected row back into the state, or the loop would take the
// change for a choice by the user.
void Deselectionne(ListeFichiers &liste)
{
    ListHandle l = GetListeFichiers(&liste);
    if (!l)
        return;
    for (int16_t v = 0; v < (*l)->dataBounds.bottom; v++)
        LSetSelect(false, Cell{v, 0}, l);
    liste.selection = -1;
}

void DisposeListe(EtatReglages &e)
{
    // May be called twice, or before a first list exists: RemplitListePresetsVoix calls it at each
    // filling, the first included.
    if (!e.listeOuverte)
        return;
    DisposeListeFichiers(&e.liste);
    e.listeOuverte = false;
}

// The staff's sliders, check boxes and language shown in the dialog.
void MontreReglages(DialogPtr d, EtatReglages &e)
{
    // Overwrites the controls and e.langue with what the staff holds. Stepping to another staff
    // therefore calls StockeReglages first, to keep what the user had set.
    PorteeHdl T = e.portee;
    const ParamVoix *v = Voix(T);
    // Without a voice record the sliders show neutral values: no shift and a choir of one.
    SetValeurControle(d, kItemOctave, v ? v->decalageOctave : 0);
    SetValeurControle(d, kItemDemiTon, v ? v->decalageDemiTon : 0);
    SetValeurControle(d, kItemChoeur, v ? v->TailleChoeur : 1);
    SetValeurItem(d, kItemChante, (*T)->chantee != 0);
    // A voice new to singing shows the language it will sing in.
    e.langue = LangueChantPortee(T);
    SetValeurItem(d, kItemParle, (*T)->chanteur.actif != 0);
    RedessineItem(d, kItemIcone);
    // The flag is drawn from e.langue, so it is redrawn after that field has changed.
    RedessineItem(d, kItemDrapeau);
}

// The dialog's items stored into the edited staff.
void StockeReglages(DialogPtr d, EtatReglages &e)
{
    // The reverse of MontreReglages. The save, the test, playback, the advanced dialog and OK go
    // through here first, so that they work on what the dialog shows.
    PorteeHdl T = e.portee;
    // The staff may have no record yet; the pointer is taken after this call, which may create the
    // block.
    EnsureParamVoixPortee(T);
    if (ParamVoix *v = Voix(T)) {
        v->decalageOctave = GetShortPotard(d, kItemOctave);
        v->decalageDemiTon = GetShortPotard(d, kItemDemiTon);
        const int16_t choeur = GetShortPotard(d, kItemChoeur);
        // Held between 1 and 19 before it is narrowed to a byte: 0 becomes 1 and 25 becomes 19.
        v->TailleChoeur = (uint8_t)(choeur < 1 ? 1 : choeur > 19 ? 19 : choeur);
    }
    (*T)->chantee = GetValeurItem(d, kItemChante) ? 1 : 0;
    (*T)->chantRendu = 0;
    MarqueVoixPrepareePortee(T);
    (*T)->langueChanteur = e.langue;
    // For other types of staff the box is hidden, so its value says nothing and the staff's flag
    // is left alone.
    if ((*T)->type == kPorteeParoles)
        (*T)->chanteur.actif = GetValeurItem(d, kItemParle) ? 1 : 0;
}

void TitreReglages(DialogPtr d, PorteeHdl T)
{
    char nom[512] = {0};
    GetNomPortee(T, nom);
    // Cut at 255 bytes, which leaves room in the title for the words around the name.
    nom[255] = 0;
    char titre[600];
    // The resource string is the format itself: it must contain one %s for the name and no other
    // conversion.
    snprintf(titre, sizeof titre, GetChaineCantolin(kChaineTitreReglagesVoix), nom);
    // The whole title: it changes with the staff stepped to.
    if (titre[0])
        CarboniseSetDialogTitle(d, titre);
}

// The next sung staff after (sens 1) or before (sens -1) the edited one,
// circularly; null when none other sings.
PorteeHdl AutrePorteeChantee(PorteeHdl T, int16_t sens)
{
    // Finds the staff's index first; a staff without a score, or not found in it, has no
    // neighbour.
    PartitionHdl partition = T ? (*T)->partition : nullptr;
    const int16_t n = partition ? (*partition)->nbPortees : 0;
    int16_t i = 0;
    while (i < n && GetPortee(partition, i) != T)
        i++;
    if (i >= n)
        return nullptr;
    // Stops at n - 1 steps, so the search goes once round the other staves and does not come back
    // to T.
    for (int16_t k = 1; k < n; k++) {
        // The remainder of a negative number is negative, hence the second modulo. With n = 4, i =
        // 0 and sens = -1, the first step gives -1, then 3, the last staff.
        PorteeHdl S = GetPortee(partition, (int16_t)(((i + sens * k) % n + n) % n));
        if (S && S != T && IsPorteeChantee(S))
            return S;
    }
    return nullptr;
}

void LisTexteEssai(DialogPtr d, int16_t item, int16_t taille)
{
    // The text goes through the stored copy and back into the field: a field left empty thus shows
    // the default text, which is what will be sung.
    char texte[kTailleTexteEssaiVoix + 1] = "";
    GetTexteItemTaille(d, item, texte, taille);
    SetTexteEssaiVoix(texte);
    SetTexteItem(d, item, GetTexteEssaiVoix());
}

// A preset file chosen in the list read into the staff.
void LitPresetChoisi(DialogPtr d, EtatReglages &e, int32_t valeur)
{
    char chemin[kTailleCheminModele] = "";
    Boolean application = false;
    if (!GetCheminFichierModele(&e.liste, valeur, chemin, sizeof chemin, &application))
        return;
    const FichierModele *f = GetFichierModele(&e.liste, valeur);
    // Remembered without the extension, cut at the last point: "Alto.v2.prv" is proposed as
    // "Alto.v2" at the next save.
    snprintf(e.dernierPreset, sizeof e.dernierPreset, "%s", f ? f->nomFichier : "");
    if (char *point = strrchr(e.dernierPreset, '.'))
        *point = 0;
    EnsureParamVoixPortee(e.portee);
    Handle h = (*e.portee)->reglagesVoix;
    if (!h)
        return;
    // Read into a local record first, so that a file that cannot be read leaves the staff's voice
    // untouched.
    ParamVoix lu;
    if (!LitFichierParamVoix(chemin, &lu))
        return;
    HLock(h);
    // The old fragments are released before their handle is overwritten. The copy then hands the
    // fragments of lu over to the staff, which is why lu is not released here, unlike the records
    // read just for comparison.
    LibereFragmentsParamVoix((ParamVoix *)*h);
    memcpy(*h, &lu, sizeof lu);
    HUnlock(h);
    // The staff now holds exactly a preset, so choosing another one needs no question.
    e.modifie = false;
    ChargeIconeChanteur(e.portee);
    MontreReglages(d, e);
}

// Whether the save may replace an existing file.
Boolean PeutEcrire(const char *chemin)
{
    // A path that cannot be examined counts as free: if the folder is missing, it is the writing
    // that fails.
    struct stat s;
    if (stat(chemin, &s) != 0)
        return true;
    char question[1600];
    snprintf(question, sizeof question, GetChaineApp(kChaineRemplacePreset), chemin);
    return AlerteQuestion(nullptr, true, question);
}

// A name typed by the user as a file name: no folder steps, no hidden
// file, no control characters.
void NomFichierSur(char *nom)
{
    // Slashes are replaced before the leading points are removed: "../Alto" becomes "..-Alto",
    // then "-Alto". The cast keeps the bytes of accented UTF-8 letters, which may be negative as
    // char, from being taken for control characters.
    for (char *p = nom; *p; p++)
        if (*p == '/' || (uint8_t)*p < 32)
            *p = '-';
    while (nom[0] == '.')
        memmove(nom, nom + 1, strlen(nom));
}

// The settings saved as a preset file; true when written.
Boolean SauvePreset(DialogPtr d, EtatReglages &e)
{
    // Done before the name is asked for, so the staff keeps the dialog's values even if the user
    // then gives up the save.
    StockeReglages(d, e);
    char nom[256];
    snprintf(nom, sizeof nom, "%s", e.dernierPreset);
    if (!DemandeTexte(GetChaineCantolin(kChaineNomPresetVoix), nom, (int16_t)sizeof nom))
        return false;
    NomFichierSur(nom);
    if (!nom[0])
        return false;
    snprintf(e.dernierPreset, sizeof e.dernierPreset, "%s", nom);
    // Checked before the handle is locked below.
    ParamVoix *v = Voix(e.portee);
    if (!v)
        return false;
    std::string dossier;
    const int32_t valeur = GetDonneeLigneSelectionnee(&e.liste);
    char chemin[kTailleCheminModele] = "";
    Boolean application = false;
    // A folder row or no selection gives null, and the save then goes to the user's voices folder.
    const FichierModele *f = LigneEstPreset(e, valeur) ? GetFichierModele(&e.liste, valeur) : nullptr;
    // The installation's presets are read only: the user's copy goes into
    // the user's voices folder.
    if (f && f->utilisateur && GetCheminFichierModele(&e.liste, valeur, chemin, sizeof chemin, &application))
        dossier = DossierDe(chemin);
    else {
        char racine[kTailleCheminModele] = "";
        if (!GetCheminDossier(kDosVoixUtilisateur, racine, sizeof racine))
            return false;
        dossier = racine;
        if (!dossier.empty() && dossier.back() != '/')
            dossier += '/';
        // The result is not looked at, since the folder may already exist.
        mkdir(dossier.c_str(), 0700);
    }
    // Locked until the file is written, because the pointer given by Voix is in use during the
    // writing.
    HLock((*e.portee)->reglagesVoix);
    // The extension tells the two kinds of preset apart: FiltrePresetVoix marks the ".tbv" rows,
    // which get the extra icon.
    const std::string fichier =
        dossier + nom + (ParamVoixAFragmentsSpectraux(Voix(e.portee)) ? ".tbv" : ".prv");
    Boolean ecrit = false;
    if (PeutEcrire(fichier.c_str()))
        ecrit = EcritFichierParamVoix(fichier.c_str(), Voix(e.portee));
    HUnlock((*e.portee)->reglagesVoix);
    return ecrit;
}

// The list's keys: up and down move the selection (type-ahead stays with
// the test text, which has the focus).
Boolean ToucheListe(ContexteDialogue *, EventRecord *evenement, int16_t *item)
{
    // Called for the dialog's events, possibly before the list is filled or when no state exists,
    // hence the tests on sEtat and listeOuverte.
    if (!evenement || (evenement->what != keyDown && evenement->what != autoKey) || !sEtat || !sEtat->listeOuverte)
        return false;
    // The low byte of a key event's message is the character code.
    const int c = (int)(evenement->message & 0xFF);
    if (c != kToucheHaut && c != kToucheBas)
        return false;
    // A key the list accepts is reported as a hit on the list item. The loop then sees a changed
    // selection and loads the preset, as after a click.
    const Boolean pris = TraiteToucheListeFichiers(&sEtat->liste, evenement);
    if (pris)
        *item = kItemListe;
    return pris;
}

// Loads the default voice file and puts the working folder back as it was, whatever the loading
// did to it.
void DefautVoix(void)
{
    char courant[kTailleCheminModele];
    const Boolean dossier = getcwd(courant, sizeof courant) != nullptr;
    ChargeVoixDefautFichier(kVoixDefaut);
    if (dossier && chdir(courant) != 0) {
        // The folder went away: the current one stays.
    }
}

} // namespace

// ---------------------------------------------------------------------------
// Digests

const char *GetDigestCachePreset(const char *chemin)
{
    // Paths are compared exactly, case included. The text returned lies inside the cache and is
    // valid until an entry is added or the cache is emptied, so copy it at once.
    if (!chemin)
        return nullptr;
    for (const EntreeDigest &e : sCacheDigests)
        if (strcmp(e.chemin, chemin) == 0)
            return e.digest;
    return nullptr;
}

void MemoriseDigestPreset(const char *chemin, const char *digest)
{
    // A path or digest longer than its field would be cut and could name
    // another file or give a wrong match: it is not kept.
    if (!chemin || !digest || strlen(chemin) >= kTailleCheminCacheDigest || strlen(digest) >= kTailleDigestCache)
        return;
    // A known path has its digest replaced in place, which keeps one entry per path.
    for (EntreeDigest &e : sCacheDigests)
        if (strcmp(e.chemin, chemin) == 0) {
            memcpy(e.digest, digest, strlen(digest) + 1);
            return;
        }
    EntreeDigest e;
    memset(&e, 0, sizeof e);
    memcpy(e.chemin, chemin, strlen(chemin) + 1);
    memcpy(e.digest, digest, strlen(digest) + 1);
    sCacheDigests.push_back(e);
}

void VideCacheDigestsPresets(void) { sCacheDigests.clear(); }

// Has three outcomes: true with the digest; false with ancien set, when there is a "#MD5" line
// without the expected mark; false with ancien clear, when the file cannot be read or has no such
// line. In the last two digest is left empty.
Boolean LitDigestPreset(const char *chemin, char *digest, size_t taille, Boolean *ancien)
{
    if (ancien)
        *ancien = false;
    if (digest && taille)
        digest[0] = 0;
    FILE *f = chemin ? fopen(chemin, "rb") : nullptr;
    if (!f)
        return false;
    // The digest is looked for in the first line alone, so the rest of the preset is not read.
    char ligne[512];
    const Boolean lu = fgets(ligne, sizeof ligne, f) != nullptr;
    fclose(f);
    if (!lu || strncmp(ligne, "#MD5", 4) != 0 || (ligne[4] != ' ' && ligne[4] != '\t'))
        return false;
    const char *p = ligne + 5;
    while (*p == ' ' || *p == '\t')
        p++;
    std::string reste(p);
    // Strips the line ending, in Unix or Windows form, and trailing spaces, which would otherwise
    // make the comparison of digests fail.
    while (!reste.empty() && (reste.back() == '\n' || reste.back() == '\r' || reste.back() == ' '))
        reste.pop_back();
    const size_t marque = strlen(kMarqueMD5Preset);
    if (reste.size() < marque || reste.compare(0, marque, kMarqueMD5Preset) != 0) {
        if (ancien)
            *ancien = true;
        return false;
    }
    // The mark is left out, so the text can be compared directly with the one from DigestTexte.
    if (digest && taille)
        snprintf(digest, taille, "%s", reste.c_str() + marque);
    return true;
}

// ---------------------------------------------------------------------------
// Comparison

Boolean CompareParamVoix(const ParamVoix *a, const ParamVoix *b)
{
    // Two missing voices are equal; a missing one differs from an existing one.
    if (!a || !b)
        return a == b;
    // The two arrays are compared index by index: a field added to one must be added to the other,
    // at the same place. The same holds for the second pair below.
    const float fa1[] = {a->RangeVelociteNotes, a->F0_Jitter_max, a->F0_Jitter_vitesse, a->F1_Jitter_max,
                         a->F1_Jitter_vitesse, a->F2_Jitter_max, a->F2_Jitter_vitesse, a->volume_Jitter_max,
                         a->volume_Jitter_vitesse, a->F0_Drift_pourcentNoteStableMontee,
                         a->F0_Drift_pourcentNoteStableDescente, a->F0_Drift_maxDuree, a->F0_Drift_minDuree,
                         a->F0_Vibrato_freqMinVibrato, a->F0_Vibrato_ratioVibratoFrequence,
                         a->F0_Vibrato_delaiAvantVibrato, a->F0_Vibrato_dureeMonteeVibrato,
                         a->F0_Vibrato_puissanceVibrato, a->F0_Vibrato_ratioPuissanceFrequenceVibrato};
    const float fb1[] = {b->RangeVelociteNotes, b->F0_Jitter_max, b->F0_Jitter_vitesse, b->F1_Jitter_max,
                         b->F1_Jitter_vitesse, b->F2_Jitter_max, b->F2_Jitter_vitesse, b->volume_Jitter_max,
                         b->volume_Jitter_vitesse, b->F0_Drift_pourcentNoteStableMontee,
                         b->F0_Drift_pourcentNoteStableDescente, b->F0_Drift_maxDuree, b->F0_Drift_minDuree,
                         b->F0_Vibrato_freqMinVibrato, b->F0_Vibrato_ratioVibratoFrequence,
                         b->F0_Vibrato_delaiAvantVibrato, b->F0_Vibrato_dureeMonteeVibrato,
                         b->F0_Vibrato_puissanceVibrato, b->F0_Vibrato_ratioPuissanceFrequenceVibrato};
    for (size_t i = 0; i < sizeof fa1 / sizeof fa1[0]; i++)
        if (!ProcheF(fa1[i], fb1[i]))
            return false;
    // These fields, and the durations and choir values further down, must be strictly equal.
    if (a->SingingFormantDureeMontee != b->SingingFormantDureeMontee ||
        a->SingingFormantSharpness != b->SingingFormantSharpness || a->SingingFormantPower != b->SingingFormantPower)
        return false;
    const float fa3[] = {a->amplificationVoix, a->coeffF1, a->coeffF2, a->coeffF3, a->coeffF4, a->coeffF5,
                         a->coeffF6, a->graveAigu, a->clipping, a->open_ratio, a->enveloppe_coeff_max,
                         a->enveloppe_coeff_consonne, a->enveloppe_coeff_sustain, a->enveloppe_coeff_weak,
                         a->enveloppe_attaque_consonne, a->enveloppe_attaque_voyelle, a->enveloppe_chute,
                         a->enveloppe_relache};
    const float fb3[] = {b->amplificationVoix, b->coeffF1, b->coeffF2, b->coeffF3, b->coeffF4, b->coeffF5,
                         b->coeffF6, b->graveAigu, b->clipping, b->open_ratio, b->enveloppe_coeff_max,
                         b->enveloppe_coeff_consonne, b->enveloppe_coeff_sustain, b->enveloppe_coeff_weak,
                         b->enveloppe_attaque_consonne, b->enveloppe_attaque_voyelle, b->enveloppe_chute,
                         b->enveloppe_relache};
    for (size_t i = 0; i < sizeof fa3 / sizeof fa3[0]; i++)
        if (!ProcheF(fa3[i], fb3[i]))
            return false;
    // The bounded comparison also handles a phoneme that fills its field without a final zero.
    if (a->DureeMinSilence != b->DureeMinSilence || a->TailleChoeur != b->TailleChoeur ||
        a->DephasageChoeur != b->DephasageChoeur ||
        strncmp(a->PhonemeSansParole, b->PhonemeSansParole, sizeof a->PhonemeSansParole) != 0)
        return false;
    return MemesFragments(a, b);
}

// Stricter than CompareParamVoix: the picture and PitchAttaque count too. Neither function looks
// at decalageOctave or decalageDemiTon, so two voices that differ in those alone are the same
// here.
Boolean MemeReglagesVoix(const ParamVoix *a, const ParamVoix *b)
{
    if (!a || !b)
        return a == b;
    return MemeIcone(a, b) && ProcheF(a->PitchAttaque, b->PitchAttaque) && CompareParamVoix(a, b);
}

// ---------------------------------------------------------------------------
// The preset list

Boolean FiltrePresetVoix(const char *nomFichier, FichierModele *fichier, char *nomAffiche)
{
    // Called by the file list for a file name: false keeps the file out of the list, true gives
    // its kind and the name to show.
    if (!nomFichier || !fichier || !nomAffiche)
        return false;
    const Boolean echantillons = ExtensionEst(nomFichier, "tbv");
    if (!echantillons && !ExtensionEst(nomFichier, "prv"))
        return false;
    // Read back by EstLigneEchantillons when the row is drawn.
    fichier->edition = echantillons ? 1 : 0;
    char nom[kTailleNomAffiche];
    snprintf(nom, sizeof nom, "%s", nomFichier);
    if (char *point = strrchr(nom, '.'))
        *point = 0;
    // The name shown is translated; the real file name stays in the list's record, and the save
    // proposes that one.
    snprintf(nomAffiche, kTailleNomAffiche, "%s", TraduitTexte(nom));
    return true;
}

// Rebuilds the list from both folders, then looks for the preset equal to the staff's voice and
// selects it. Returns true when there is one. It works on the open dialog's state and does nothing
// without it.
Boolean RemplitListePresetsVoix(DialogPtr dialogue, PorteeHdl portee)
{
    if (!sEtat || !dialogue)
        return false;
    EtatReglages &e = *sEtat;
    // The former list is released before its record is zeroed, or its contents could no longer be
    // reached.
    DisposeListe(e);
    memset(&e.liste, 0, sizeof e.liste);
    char installation[kTailleCheminModele] = "", utilisateur[kTailleCheminModele] = "";
    GetCheminDossier(kDosVoix, installation, sizeof installation);
    GetCheminDossier(kDosVoixUtilisateur, utilisateur, sizeof utilisateur);
    // A folder whose path is unknown is passed as 0.
    CreeListeFichiers(dialogue, kItemListe, &e.liste, nullptr, kTeloVolume,
                      installation[0] ? RegisterFolderPath(installation) : 0, kTeloVolume,
                      utilisateur[0] ? RegisterFolderPath(utilisateur) : 0, FiltrePresetVoix, nullptr,
                      DessineIconeExtra, false, true, false, false);
    e.listeOuverte = true;
    // The saved state is restored before the folders are opened and the rows filled, otherwise it
    // would close folders again.
    LitListeModeles(&e.liste, kFichierEtatListe);
    // The presets are few: every folder shows its voices, so that the
    // arrow keys reach each of them.
    for (int16_t k = 0; k < e.liste.nbDossiers; k++)
        if (DossierModele *dossier = GetDossierModele(&e.liste, k))
            dossier->ouvert = 1;
    RemplitListeFichiers(&e.liste, 0, false);

    char courant[64];
    DigestTexte(Voix(portee), courant, sizeof courant);
    Boolean trouve = false, question = false, miseAJour = false;
    const int16_t n = GetNbFichiersListeModeles(&e.liste);
    // Stops at the first match, unless the user has agreed to the update of older presets: the
    // loop then goes on to the end to reach them, without looking for a second match.
    for (int16_t i = 0; i < n && (!trouve || miseAJour); i++) {
        char chemin[kTailleCheminModele] = "";
        Boolean application = false;
        if (!GetCheminFichierModele(&e.liste, i, chemin, sizeof chemin, &application))
            continue;
        char digest[kTailleDigestCache] = "";
        Boolean aDigest = false;
        if (courant[0]) {
            // The cheapest source comes first: the cache, then the file's first line, and the
            // whole file when neither gives a digest.
            if (const char *c = GetDigestCachePreset(chemin)) {
                snprintf(digest, sizeof digest, "%s", c);
                aDigest = true;
            } else {
                Boolean ancien = false;
                aDigest = LitDigestPreset(chemin, digest, sizeof digest, &ancien);
                if (ancien) {
                    // Asked once per filling, at the first older preset met; a refusal holds for
                    // the following ones.
                    if (!question) {
                        question = true;
                        miseAJour = AlerteQuestion(nullptr, true, GetChaineApp(kChaineMiseAJourPresets));
                    }
                    const FichierModele *f = GetFichierModele(&e.liste, i);
                    // Files of the installation are left as they are. A user's preset is read and
                    // written again, then its first line is read anew for the digest.
                    if (miseAJour && f && f->utilisateur) {
                        ParamVoix relu;
                        if (LitFichierParamVoix(chemin, &relu) && EcritFichierParamVoix(chemin, &relu))
                            aDigest = LitDigestPreset(chemin, digest, sizeof digest, nullptr);
                        LibereFragmentsParamVoix(&relu);
                    }
                }
                // A preset without a usable digest is not cached, so it is examined again at the
                // next filling.
                if (aDigest)
                    MemoriseDigestPreset(chemin, digest);
            }
        }
        Boolean egal = false;
        if (aDigest)
            egal = !trouve && strcasecmp(digest, courant) == 0;
        else if (!trouve) {
            // Without a digest the preset is read whole and compared field by field; its fragments
            // belong to this copy and are released here.
            ParamVoix lu;
            if (LitFichierParamVoix(chemin, &lu)) {
                egal = MemeReglagesVoix(&lu, Voix(portee));
                LibereFragmentsParamVoix(&lu);
            }
        }
        if (egal) {
            SelectionneFichierModele(&e.liste, GetFichierModele(&e.liste, i));
            trouve = true;
        }
    }
    // The restored state may have left a row selected, which would name a preset the staff does
    // not use.
    if (!trouve)
        Deselectionne(e.liste);
    // Noted here so that the dialog loop does not see the row just selected as a new choice and
    // load its file over the staff's settings.
    e.selection = GetDonneeLigneSelectionnee(&e.liste);
    DessineListeFichiers(&e.liste);
    e.modifie = !trouve;
    return trouve;
}

// ---------------------------------------------------------------------------
// Drawing

void DessineIconeVoix(DialogPtr dialogue, int16_t item)
{
    // The frame is drawn even without an open dialog or a voice record; the picture is what is
    // left out then.
    Rect r;
    GetRectItem(dialogue, item, &r);
    EraseRect(&r);
    DessineCadreGrave(&r);
    const ParamVoix *v = sEtat ? Voix(sEtat->portee) : nullptr;
    if (!v)
        return;
    // Left and top of a 32 x 64 area centred in the item: with r.left = 10 and r.right = 50, x is
    // 14, which leaves 4 pixels on either side.
    const int16_t x = (int16_t)((r.left + r.right) / 2 - 16), y = (int16_t)((r.top + r.bottom) / 2 - 32);
    if (v->valeurIcone == 0) {
        // A voice without picture of its own shows the singer's.
        const Rect chanteur = {y, x, (int16_t)(y + 64), (int16_t)(x + 32)};
        DessineIconeCantolin(kIconeChanteur, &chanteur);
        return;
    }
    // The 32 x 64 picture centred in the frame, a pixel a point; index 0
    // and unused palette entries let the background show.
    const int16_t x0 = x, y0 = y;
    for (int16_t y = 0; y < 64; y++)
        for (int16_t x = 0; x < 32; x++) {
            // Each byte of the mask is an index into a palette of four-byte entries; a zero fourth
            // byte marks an entry without colour.
            const uint8_t k = v->masqueIcone[y * 32 + x];
            const uint8_t *c = v->imageIcone + 4 * k;
            if (k == 0 || !c[3])
                continue;
            // Multiplying by 257 spreads 0..255 over the full 16-bit range: 255 gives 65535.
            const RGBColor couleur = {(uint16_t)(c[0] * 257), (uint16_t)(c[1] * 257), (uint16_t)(c[2] * 257)};
            RGBForeColor(&couleur);
            const Rect p = {(int16_t)(y0 + y), (int16_t)(x0 + x), (int16_t)(y0 + y + 1), (int16_t)(x0 + x + 1)};
            PaintRect(&p);
        }
    // Without this, what is drawn next would take the colour of the last pixel.
    ForeColor(kTeloBlackColor);
}

void DessineDrapeauVoix(DialogPtr dialogue, int16_t item)
{
    Rect r;
    GetRectItem(dialogue, item, &r);
    // Drawn from the dialog's state and not from the staff, so a language just picked shows before
    // it is stored.
    DessineDrapeauLangue(sEtat ? sEtat->langue : 0, &r);
}

// Null outside the dialog. Otherwise the pointer leads into the dialog's local state, so it must
// not be kept after the dialog closes.
ListeFichiers *GetListePresetsVoix(void) { return sEtat && sEtat->listeOuverte ? &sEtat->liste : nullptr; }
PorteeHdl GetPorteeReglagesVoix(void) { return sEtat ? sEtat->portee : nullptr; }

// ---------------------------------------------------------------------------
// The test text

const char *GetTexteEssaiVoix(void)
{
    // The default replaces an empty text at the time of reading, so callers do not get an empty
    // string.
    if (!sTexteEssai[0])
        snprintf(sTexteEssai, sizeof sTexteEssai, "%s", kTexteEssaiDefaut);
    return sTexteEssai;
}

void SetTexteEssaiVoix(const char *texte)
{
    // A text too long is cut to fit; null empties the text, which brings the default back at the
    // next reading.
    snprintf(sTexteEssai, sizeof sTexteEssai, "%s", texte ? texte : "");
}

// ---------------------------------------------------------------------------
// The dialog

Boolean DialogueReglagesVoix(SDoc *doc, PorteeHdl portee)
{
    if (!portee)
        return false;
    // The current resource file is put back on each way out once the dialog's resources have been
    // opened.
    const int16_t ressourcesAvant = CurResFile();
    if (!OuvreRessourcesCantolin(false)) {
        DefautVoix();
        return false;
    }
    UseResFile(GetRefRessourcesCantolin());
    EtatReglages etat;
    memset(&etat, 0, sizeof etat);
    // Kept and put back on leaving, so that a dialog opened from within another gives the outer
    // one its state again.
    EtatReglages *etatAvant = sEtat;
    sEtat = &etat;
    etat.doc = doc;
    etat.portee = portee;
    etat.langue = LangueChantPortee(portee);
    // The undo unit holds the staves as they were, before the edited one
    // gets a voice record of its own: Cancel gives back exactly that.
    if (doc)
        PrepareUndo(doc, kMasqueUnitPortee, 31);
    // From here on the staff has a record for the sliders, the list and the picture to work on.
    EnsureParamVoixPortee(portee);

    ContexteDialogue contexte;
    memset(&contexte, 0, sizeof contexte);
    DialogPtr d = OuvreDialogue(kDialogueReglagesVoix, 3, true, false, true, &contexte);
    if (!d) {
        // Nothing has been edited yet: the undo unit is dropped instead of being played back.
        if (doc)
            OublieDerniereUnit(doc);
        sEtat = etatAvant;
        FermeRessourcesCantolin();
        UseResFile(ressourcesAvant);
        DefautVoix();
        return false;
    }
    contexte.filtre = ToucheListe;
    SetDialogCancelItem(d, kItemAnnuler);
    const ParamVoix *v = Voix(portee);
    // 'POTA' 10000 + the item.
    InstallePotard(d, kItemOctave, v ? v->decalageOctave : 0, 10000 + kItemOctave);
    InstallePotard(d, kItemDemiTon, v ? v->decalageDemiTon : 0, 10000 + kItemDemiTon);
    InstallePotard(d, kItemChoeur, v ? v->TailleChoeur : 1, 10000 + kItemChoeur);
    RemplitListePresetsVoix(d, portee);
    DefAfficheItem(d, kItemIcone, DessineIconeItem);
    DefAfficheItem(d, kItemDrapeau, DessineDrapeauItem);
    MontreItem(d, kItemParle, (*portee)->type == kPorteeParoles);
    if (doc) {
        // One direction is enough: the search goes round the whole score, so a null result means
        // that there is no other sung staff either way.
        if (!AutrePorteeChantee(portee, 1)) {
            ActiveItem(d, kItemSuivante, 0);
            ActiveItem(d, kItemPrecedente, 0);
        }
    } else {
        // A lone staff has no neighbours to step to, and whether it sings is not the user's choice
        // here.
        MontreItem(d, kItemSuivante, 0);
        MontreItem(d, kItemPrecedente, 0);
        MontreItem(d, kItemChante, 0);
    }
    MontreReglages(d, etat);
    SetTexteItem(d, kItemTexte, GetTexteEssaiVoix());
    SelectTexteItem(d, kItemTexte);
    TitreReglages(d, portee);
    MontreItem(d, kItemFragments, 1);

    int16_t item = 0;
    for (;;) {
        // Reset at each pass: a position other than 0, 0 tells a click in the list from an arrow
        // key, which ToucheListe has already handled.
        Point souris = {0, 0};
        BoucleDialogueModale(&contexte, &item, &souris, nullptr);
        if (item == kItemListe && (souris.h != 0 || souris.v != 0)) {
            Boolean doubleClic = false;
            TraiteClicListeModeles(&etat.liste, kItemListe, souris, &doubleClic);
            DessineListeFichiers(&etat.liste);
        }
        // A preset row newly selected: its settings, unless the user keeps
        // the changed ones.
        const int32_t selection = GetDonneeLigneSelectionnee(&etat.liste);
        if (selection != etat.selection) {
            // Noted before the question and the reading, so that a refusal or an unreadable file
            // is not met again at the next pass.
            etat.selection = selection;
            if (LigneEstPreset(etat, selection)) {
                if (etat.modifie && !AlerteQuestion(nullptr, true, GetChaineCantolin(kChaineQuitteReglagesVoix))) {
                    Deselectionne(etat.liste);
                    DessineListeFichiers(&etat.liste);
                    etat.selection = GetDonneeLigneSelectionnee(&etat.liste);
                } else
                    LitPresetChoisi(d, etat, selection);
            }
        }
        // Set by the commands that alter the voice itself; the block after the switch then unties
        // it from its preset.
        Boolean change = false;
        switch (item) {
        case kItemChante:
        case kItemParle: InverseCaseItem(d, item); break;
        case kItemIcone:
        case kItemEditeIcone:
            change = EditeImageChanteur(etat.portee);
            RedessineItem(d, kItemIcone);
            break;
        case kItemDrapeau: {
            GetMouse(&souris);
            // Kept in the state alone for now; StockeReglages writes it into the staff.
            const uint16_t langue = MenuLangues(souris, etat.langue);
            if (langue != etat.langue) {
                etat.langue = langue;
                RedessineItem(d, kItemDrapeau);
            }
            break;
        }
        case kItemChoisitIcone:
            change = ChoisitImageChanteur(etat.portee);
            RedessineItem(d, kItemIcone);
            break;
        case kItemSauve:
            // Filling the list again makes the new file appear and selects the row that matches
            // the staff.
            if (SauvePreset(d, etat))
                RemplitListePresetsVoix(d, etat.portee);
            break;
        case kItemAvance: {
            // The advanced dialog edits the staff's record directly, so the values shown must be
            // there first.
            StockeReglages(d, etat);
            ParamVoix copie;
            // A separate copy taken before the dialog, to learn afterwards whether anything
            // changed. It has fragments of its own, released below.
            CopieParamVoix(Voix(etat.portee), &copie);
            DialogueAvanceeVoix(doc, etat.portee);
            change = !MemeReglagesVoix(&copie, Voix(etat.portee));
            LibereFragmentsParamVoix(&copie);
            // Shown again in case the advanced dialog changed the shared test text.
            SetTexteItem(d, kItemTexte, GetTexteEssaiVoix());
            break;
        }
        case kItemEssai: {
            LisTexteEssai(d, kItemTexte, kTailleTexteEssaiVoix);
            StockeReglages(d, etat);
            char texte[kTailleTexteEssaiVoix + 2];
            snprintf(texte, sizeof texte, "%s", GetTexteEssaiVoix());
            ChanteTexteEssai(etat.langue, Voix(etat.portee), texte, nullptr);
            break;
        }
        case kItemJoue:
            // Stored before playing, so that what is heard follows the controls. The same button
            // stops a playback under way.
            StockeReglages(d, etat);
            if (!EstEnLecture())
                JoueDocumentDevant();
            else
                StopLecture(false, false);
            break;
        case kItemSuivante:
        case kItemPrecedente: {
            PorteeHdl S = AutrePorteeChantee(etat.portee, item == kItemSuivante ? 1 : -1);
            if (!S)
                break;
            // The order matters: the controls still show the staff being left, so they are stored
            // in it before etat.portee changes. The undo unit dates from the opening, before these
            // writes, so that a later Cancel covers them.
            StockeReglages(d, etat);
            InvalideChantPortee(etat.portee);
            etat.portee = S;
            EnsureParamVoixPortee(S);
            ChargeIconeChanteur(S);
            MontreReglages(d, etat);
            MontreItem(d, kItemParle, (*S)->type == kPorteeParoles);
            // Selects the preset of the new staff, or none, and sets modifie to suit.
            RemplitListePresetsVoix(d, S);
            TitreReglages(d, S);
            if (doc)
                MarqueDocumentModifie(doc, 0);
            break;
        }
        case kItemFragments:
            change = EditeFragmentsLangue(etat.langue, etat.portee, 0);
            break;
        default: break;
        }
        if (change) {
            // The voice no longer equals its preset. With the row deselected, the same preset can
            // be clicked again to get its settings back, since the loop reacts to a change of
            // selection.
            etat.modifie = true;
            Deselectionne(etat.liste);
            DessineListeFichiers(&etat.liste);
            etat.selection = GetDonneeLigneSelectionnee(&etat.liste);
        }
        if (item == kItemOK || item == kItemAnnuler || item == kItemAnnule)
            break;
    }
    const Boolean ok = item == kItemOK;
    // OK stores the controls a last time. Cancel plays the undo unit back; without a document the
    // staff keeps its changes, and the caller looks at the result to know whether to use them.
    if (ok) {
        StockeReglages(d, etat);
        InvalideChantPortee(etat.portee);
        if (doc)
            MarqueDocumentModifie(doc, 1);
    } else if (doc)
        AnnuleDerniereAction(doc);
    // The list's state is saved while the list still exists, and the list is released while its
    // dialog is still open. sEtat is changed after the closing, so that a redraw in between still
    // finds the state.
    SauveListeModeles(&etat.liste, d, kFichierEtatListe);
    DisposeListe(etat);
    FermeDialogue(&contexte);
    sEtat = etatAvant;
    FermeRessourcesCantolin();
    DefautVoix();
    UseResFile(ressourcesAvant);
    return ok;
}

Boolean OuvreReglagesVoix(SDoc *doc, PorteeHdl portee)
{
    if (!portee)
        return false;
    if (DocumentVerrouille(doc, 1))
        return false;
    // A lyrics staff set to be spoken gets the language dialog instead of the singing settings.
    if ((*portee)->type == kPorteeParoles && (*portee)->chanteur.actif)
        return DialogueLangueVoix(portee);
    return DialogueReglagesVoix(doc, portee);
}

namespace {

// After a voice was made from the default one: the question, then the
// preset saved under the name the user gives.
void ProposeSauvegarde(ParamVoix *voix, const uint32_t avant[4])
{
    // The digest tells whether the dialog changed the voice: nothing is asked when it equals the
    // one taken before.
    uint32_t apres[4];
    DigestParamVoix(voix, apres);
    if (memcmp(avant, apres, sizeof apres) == 0)
        return;
    if (!AlerteQuestion(nullptr, true, "Voulez vous sauvegarder cette voix ?"))
        return;
    char nom[256] = "anonyme";
    if (!DemandeTexte(GetChaineCantolin(kChaineNomPresetVoix), nom, (int16_t)sizeof nom))
        return;
    NomFichierSur(nom);
    char dossier[kTailleCheminModele] = "";
    // The cleaned name may be empty, and the folder unknown: nothing is written then.
    if (!nom[0] || !GetCheminDossier(kDosVoixUtilisateur, dossier, sizeof dossier))
        return;
    std::string chemin = dossier;
    if (!chemin.empty() && chemin.back() != '/')
        chemin += '/';
    mkdir(chemin.c_str(), 0700);
    // Same choice of extension as in SauvePreset.
    chemin += std::string(nom) + (ParamVoixAFragmentsSpectraux(voix) ? ".tbv" : ".prv");
    if (PeutEcrire(chemin.c_str()))
        EcritFichierParamVoix(chemin.c_str(), voix);
}

} // namespace

void DialogueReglagesVoixSeul(void)
{
    // Edits a voice that belongs to no score: a temporary staff carries it through the ordinary
    // dialog and is disposed of at the end, whatever the answer.
    PorteeHdl T = NouvellePorteeIsolee();
    if (!T)
        return;
    Handle h = NewHandleMem((Size)sizeof(ParamVoix), TELO_FOURCC('v', 'x', 'p', 'r'));
    if (!h) {
        DisposePortee(T);
        return;
    }
    InitParamVoix((ParamVoix *)*h);
    (*T)->reglagesVoix = h;
    (*T)->chantee = 1;
    uint32_t avant[4];
    HLock(h);
    // Taken before the dialog, to be compared in ProposeSauvegarde.
    DigestParamVoix((ParamVoix *)*h, avant);
    HUnlock(h);
    char courant[kTailleCheminModele];
    const Boolean dossier = getcwd(courant, sizeof courant) != nullptr;
    if (DialogueReglagesVoix(nullptr, T)) {
        // The handle is read again from the staff and not taken from h, since the dialog works on
        // the staff's own.
        HLock((*T)->reglagesVoix);
        ProposeSauvegarde((ParamVoix *)*(*T)->reglagesVoix, avant);
        HUnlock((*T)->reglagesVoix);
    }
    // The voice record is released while the staff still exists to give access to it.
    LibereParamVoixPortee(T);
    DisposePortee(T);
    if (dossier && chdir(courant) != 0) {
        // The folder went away: the current one stays.
    }
}

PorteeHdl NouvelleVoixChant(void)
{
    SDoc *doc = GetFrontDocument();
    PartitionHdl partition = doc ? doc->partitionCourante : nullptr;
    if (!partition || (*partition)->nbPortees <= 0)
        return nullptr;
    MenuHandle menu = CreeMenuTemporaireSouris();
    if (!menu)
        return nullptr;
    std::vector<PorteeHdl> portees;
    for (int16_t j = 0; j < (*partition)->nbPortees; j++) {
        PorteeHdl T = GetPortee(partition, j);
        // Dependent staves are not offered, so the menu's numbers are not score indexes. With
        // staves 0, 1 and 2 where 1 is dependent, the second item is staff 2; portees makes the
        // link.
        if (!T || (*T)->dependance != 0)
            continue;
        char nom[512] = {0};
        GetNomPortee(T, nom);
        nom[255] = 0;
        char texte[sizeof nom + 16];
        snprintf(texte, sizeof texte, "%d %s", (int)(portees.size() + 1), nom);
        InsereItemMenuUTF(menu, texte, 999);
        portees.push_back(T);
    }
    // With nothing to offer, the menu is not shown and the result counts as no choice.
    const int16_t choix = portees.empty() ? 0 : PopupMenuSouris(menu, 0);
    DisposeMenuTemporaire(menu);
    if (choix < 1 || choix > (int16_t)portees.size())
        return nullptr;
    PorteeHdl T = portees[(size_t)(choix - 1)];
    // Taken before the dialog, because T may no longer be the score's staff after a Cancel.
    const int16_t index = GetIndexPortee(partition, T);
    // Applied before the dialog takes its undo unit: a Cancel there gives back the staff with this
    // voice already on it.
    AppliqueVoixPortee(T, 1);
    MarquePorteeModifiee(T);
    MarqueDocumentModifie(doc, 1);
    OuvreReglagesVoix(doc, T);
    // A cancelled dialog gives the score back from its undo unit: the staff
    // is the copy at the same place.
    return doc->partitionCourante ? GetPortee(doc->partitionCourante, index) : nullptr;
}
