// The album store "ALBUM.DAT" and the recent-documents list kept in it.
// Main thread only. The store is a handle of items (u32 key, u32 length,
// data) in host byte order; every walk over it stays inside the handle.
#include "BreAlbum.h"
#include "BreRapports.h"
#include "BreChaines.h"
#include "MenuItems.h"
#include "Menus.h"
#include "BreFiles.h"
#include "Light.h"
#include "Memory.h"
#include "PreferencesGenerales.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <strings.h>

// Keeps one in-memory block of keyed binary items, loads it from disk on first use and writes it
// back when SauveAlbum is called. LitElementAlbum and EcritElementAlbum find items by walking the
// block from its start, so item order carries no meaning. The recent-documents functions sit on
// top: they copy the whole list item into a temporary block, change it there and store it again
// under the same key. Changes to items stay in memory until SauveAlbum runs, and LibereAlbum drops
// them.
static const char kNomAlbum[] = "ALBUM.DAT";
static const uint32_t kMagicAlbum = 0x43440001;
static const int32_t kTailleMaxAlbum = 16000000;
static const int16_t kStrEffaceRecents = 544;
static const OSType kTagAlbum = TELO_FOURCC('T', '0', '7', '6');
static const OSType kTagAlbumVide = TELO_FOURCC('T', '0', '7', '7');
enum { kTailleEnteteItem = 8 };

// Null means not loaded yet, which makes AlbumPret load the file. A handle of size 0 means loaded
// and empty, so the file is not read again.
static Handle sAlbum;
static uint16_t sNbItems;
static Boolean sRecentsActifs = true;

void LibereAlbum(void)
{
    DisposeHandleMem(sAlbum);
    sAlbum = nullptr;
    sNbItems = 0;
}

// Reads the magic number, the data length, the item count and then the data, the order in which
// SauveAlbum writes them. A wrong magic, a negative length or one of 16000000 bytes or more leaves
// sAlbum null, and the last step then installs an empty store.
void ChargeAlbum(void)
{
    LibereAlbum();
    FILE *f = OuvreFichierPrefs(kNomAlbum, "rb");
    if (f) {
        uint32_t magic = 0;
        int32_t longueur = 0;
        if (ReadULongNatif(&magic, f) == 1 && magic == kMagicAlbum && ReadLongNatif(&longueur, f) == 1 &&
            longueur >= 0 && longueur < kTailleMaxAlbum) {
            sAlbum = NewHandleMem(longueur, kTagAlbum);
            int16_t nombre = 0;
            if (sAlbum && (ReadShortNatif(&nombre, f) != 1 ||
                           ReadBlocNatif(*sAlbum, (size_t)longueur, f) != (size_t)longueur)) {
                // A short file: the store starts empty.
                RetailleHandle(sAlbum, 0);
                nombre = 0;
            }
            sNbItems = sAlbum ? (uint16_t)nombre : 0;
        }
        fclose(f);
    }
    if (!sAlbum) {
        sAlbum = NewHandleMem(0, kTagAlbumVide);
        sNbItems = 0;
    }
}

static Boolean AlbumPret(void)
{
    if (!sAlbum)
        ChargeAlbum();
    return sAlbum != nullptr;
}

Boolean SauveAlbum(void)
{
    // A store that was never loaded has nothing to save; writing here would replace the user's
    // file with an empty one.
    if (!sAlbum)
        return true;
    char chemin[kLongueurCheminMax + 32], temporaire[kLongueurCheminMax + 40];
    const char *dossier = GetDossierReglages();
    if (!dossier)
        return false;
    snprintf(chemin, sizeof chemin, "%s%s", dossier, kNomAlbum);
    // The data goes to a temporary name beside the real file and takes its place by rename once it
    // is complete. The remove comes first because the x in the open mode refuses a file that
    // already exists, such as one left by an interrupted save.
    snprintf(temporaire, sizeof temporaire, "%s.tmp", chemin);
    remove(temporaire);
    FILE *f = fopen(temporaire, "wbx");
    if (!f)
        return false;
    const int32_t longueur = GetTailleHandle(sAlbum);
    Boolean ok = WriteULongNatif(kMagicAlbum, f) == 1 && WriteLongNatif(longueur, f) == 1 &&
                 WriteShortNatif((int16_t)sNbItems, f) == 1 &&
                 (longueur == 0 || WriteBlocNatif(*sAlbum, (size_t)longueur, f) == (size_t)longueur);
    // The call stands before "&& ok" so that flush and close run even after a failed write; the
    // other order would skip fclose and leak the file.
    ok = fflush(f) == 0 && ok;
    ok = fclose(f) == 0 && ok;
    if (!ok || rename(temporaire, chemin) != 0) {
        remove(temporaire);
        return false;
    }
    return true;
}

void SupprimeAlbum(void) { DeleteFichierPrefs(kNomAlbum); }

// Drops both the file and the memory copy, then installs an empty handle so that the next access
// does not take the store for an unloaded one. LibereAlbum also resets the item count to 0.
static void AlbumEndommage(void)
{
    DeleteFichierPrefs(kNomAlbum);
    LibereAlbum();
    sAlbum = NewHandleMem(0, kTagAlbumVide);
}

// Finds an item: its offset in the store and its length; -1 when absent.
// Stops at the end of the store whatever the count says.
static int32_t ChercheItem(uint32_t cle, uint32_t *longueur)
{
    const int32_t taille = GetTailleHandle(sAlbum);
    int32_t position = 0;
    // Both the item count and the room for an 8-byte header bound the walk. With 5 bytes of data
    // at offset 0, the next header is at 13. A length of 0, or one that is negative as a signed
    // value, ends the search, since no next position can be derived from it.
    for (uint16_t i = 0; i < sNbItems && position + kTailleEnteteItem <= taille; i++) {
        uint32_t k, n;
        memcpy(&k, *sAlbum + position, 4);
        memcpy(&n, *sAlbum + position + 4, 4);
        if ((int32_t)n < 1)
            return -1;
        // The match is returned before its data is checked against the end of the store, so
        // callers test that the item lies inside before they touch its bytes.
        if (k == cle) {
            *longueur = n;
            return position;
        }
        if ((int64_t)position + kTailleEnteteItem + n > taille)
            return -1;
        position += kTailleEnteteItem + (int32_t)n;
    }
    return -1;
}

int32_t LitElementAlbum(uint32_t cle, void *donnees, int32_t taille)
{
    // A size of 0 accepts an item of whatever length, and a null buffer skips the copy, so the two
    // together just test for presence.
    if (!AlbumPret() || sNbItems < 1)
        return 0;
    uint32_t n = 0;
    const int32_t position = ChercheItem(cle, &n);
    if (position < 0)
        return 0;
    const Boolean dedans = (int64_t)position + kTailleEnteteItem + n <= GetTailleHandle(sAlbum);
    if (!dedans) {
        AlbumEndommage();
        return 0;
    }
    // An item of another length than asked is not the one the caller
    // knows: it answers "absent" and is replaced at the next store.
    if (taille != 0 && (uint32_t)taille != n)
        return 0;
    if (donnees)
        memcpy(donnees, *sAlbum + position + kTailleEnteteItem, n);
    return 1;
}

int32_t EcritElementAlbum(uint32_t cle, const void *donnees, int32_t taille)
{
    if (!AlbumPret() || taille < 1)
        return 0;
    uint32_t n = 0;
    const int32_t position = ChercheItem(cle, &n);
    if (position >= 0 && (int64_t)position + kTailleEnteteItem + n <= GetTailleHandle(sAlbum)) {
        if (n == (uint32_t)taille) {
            memcpy(*sAlbum + position + kTailleEnteteItem, donnees, n);
            return 1;
        }
        // An item of another length is cut out and the new one appended. In a store of 100 bytes
        // with the item at 20 holding 10 bytes, fin is 38, the last 62 bytes move down to 20 and
        // the size becomes 82; a new item of 30 bytes then makes it 120.
        const int32_t total = GetTailleHandle(sAlbum);
        const int32_t fin = position + kTailleEnteteItem + (int32_t)n;
        memmove(*sAlbum + position, *sAlbum + fin, (size_t)(total - fin));
        RetailleHandle(sAlbum, total - (fin - position));
        sNbItems--;
    }
    const int32_t total = GetTailleHandle(sAlbum);
    RetailleHandle(sAlbum, total + kTailleEnteteItem + taille);
    // The size is checked as well as the error code, because the copies below write up to the new
    // end.
    if (MemError() != noErr || GetTailleHandle(sAlbum) != total + kTailleEnteteItem + taille)
        return 0;
    memcpy(*sAlbum + total, &cle, 4);
    const uint32_t longueur = (uint32_t)taille;
    memcpy(*sAlbum + total + 4, &longueur, 4);
    memcpy(*sAlbum + total + kTailleEnteteItem, donnees, (size_t)taille);
    sNbItems++;
    return 1;
}

// ---------------------------------------------------------------------------
// Recent documents

void ActiveDocumentsRecents(Boolean actif) { sRecentsActifs = actif; }

static int16_t Limite(void)
{
    // Keeps the preference within 0..32, the number of entries the stored list has room for.
    const int16_t n = Prefs.NombreFichiersDansMenu;
    return (int16_t)(n < 0 ? 0 : n > (int16_t)kNbMaxDocumentsRecents ? (int16_t)kNbMaxDocumentsRecents : n);
}

// The list as stored, its count bounded by the limit and its texts
// terminated; false when there is none.
static Boolean LitListe(uint32_t cle, ListeDocumentsRecents *liste)
{
    if (!LitElementAlbum(cle, liste, kTailleListeRecents))
        return false;
    if (liste->nombre > Limite())
        liste->nombre = (uint16_t)Limite();
    for (EntreeDocumentRecent &e : liste->entrees) {
        e.chemin[sizeof e.chemin - 1] = 0;
        e.nom[sizeof e.nom - 1] = 0;
    }
    return true;
}

// Names compare without regard to ASCII case, and the folder is not compared: two documents of the
// same name in different folders share one entry.
static int16_t ChercheNom(const ListeDocumentsRecents *liste, const char *nom)
{
    for (int16_t i = 0; i < liste->nombre; i++)
        if (strcasecmp(liste->entrees[i].nom, nom) == 0)
            return i;
    return -1;
}

static void RetireEntree(ListeDocumentsRecents *liste, int16_t i)
{
    // Closes the gap over the full array, whatever the count, and clears the freed last entry. The
    // count is left to the caller: RetireDocumentRecent lowers it, while AjouteDocumentRecent
    // refills the place.
    memmove(&liste->entrees[i], &liste->entrees[i + 1],
            (size_t)(kNbMaxDocumentsRecents - i - 1) * sizeof liste->entrees[0]);
    memset(&liste->entrees[kNbMaxDocumentsRecents - 1], 0, sizeof liste->entrees[0]);
}

int32_t AjouteDocumentRecent(uint32_t cle, const char *nom, uint16_t volume, const char *chemin, uint32_t idDossier)
{
    if (!sRecentsActifs || !nom)
        return 1;
    ListeDocumentsRecents *liste = (ListeDocumentsRecents *)NewPtrMemClear(sizeof *liste, kTagAlbum);
    if (!liste)
        return 0;
    if (!LitListe(cle, liste))
        memset(liste, 0, sizeof *liste);
    // The old entry has to go before the shift, or the document would be listed twice. With A, B,
    // C stored and C opened again, removal leaves A, B and the shift gives C, A, B with the count
    // still 3.
    const int16_t present = ChercheNom(liste, nom);
    if (present >= 0)
        RetireEntree(liste, present);
    memmove(&liste->entrees[1], &liste->entrees[0], (kNbMaxDocumentsRecents - 1) * sizeof liste->entrees[0]);
    EntreeDocumentRecent *e = &liste->entrees[0];
    memset(e, 0, sizeof *e);
    e->volume = volume;
    e->idDossier = idDossier;
    snprintf(e->chemin, sizeof e->chemin, "%s", chemin ? chemin : "");
    snprintf(e->nom, sizeof e->nom, "%s", nom);
    // A new name raises the count until the limit is reached. At a limit of 5 with 5 entries the
    // count stays 5, and the entry pushed to index 5 is wiped below.
    if (present < 0 && liste->nombre < Limite())
        liste->nombre++;
    // Entries beyond the limit are not kept.
    for (int16_t i = (int16_t)liste->nombre; i < kNbMaxDocumentsRecents; i++)
        memset(&liste->entrees[i], 0, sizeof liste->entrees[i]);
    const int32_t ok = EcritElementAlbum(cle, liste, sizeof *liste);
    DisposePtrMem((Ptr)liste);
    return ok;
}

void RetireDocumentRecent(uint32_t cle, const char *nom)
{
    ListeDocumentsRecents *liste = (ListeDocumentsRecents *)NewPtrMemClear(sizeof *liste, kTagAlbum);
    if (!liste)
        return;
    if (nom && LitListe(cle, liste)) {
        const int16_t i = ChercheNom(liste, nom);
        if (i >= 0) {
            RetireEntree(liste, i);
            liste->nombre--;
            EcritElementAlbum(cle, liste, sizeof *liste);
        }
    }
    DisposePtrMem((Ptr)liste);
}

void VideDocumentsRecents(uint32_t cle)
{
    ListeDocumentsRecents *liste = (ListeDocumentsRecents *)NewPtrMemClear(sizeof *liste, kTagAlbum);
    if (!liste)
        return;
    // The cleared block is stored as a list with count 0, so the item stays in the store at its
    // usual size.
    EcritElementAlbum(cle, liste, sizeof *liste);
    DisposePtrMem((Ptr)liste);
}

int32_t GetDocumentRecent(uint32_t cle, int16_t i, char *nom, uint16_t *volume, uint32_t *idDossier, char *chemin)
{
    if (i < 0 || GetModeLight())
        return 0;
    ListeDocumentsRecents *liste = (ListeDocumentsRecents *)NewPtrMemClear(sizeof *liste, kTagAlbum);
    if (!liste)
        return 0;
    int32_t ok = 0;
    if (LitListe(cle, liste) && i < liste->nombre) {
        const EntreeDocumentRecent *e = &liste->entrees[i];
        // The whole field is copied, so the caller's name and folder buffers must each hold 780
        // bytes.
        if (nom)
            memcpy(nom, e->nom, sizeof e->nom);
        if (chemin)
            memcpy(chemin, e->chemin, sizeof e->chemin);
        if (volume)
            *volume = e->volume;
        if (idDossier)
            *idDossier = e->idDossier;
        ok = 1;
    }
    DisposePtrMem((Ptr)liste);
    return ok;
}

// The length of the longest prefix of `nom` below `limite` bytes that ends
// on a character boundary.
static size_t CoupeUTF8(const char *nom, size_t limite)
{
    size_t n = strlen(nom);
    if (n < limite)
        return n;
    // nom[n] is the first byte dropped; if it continues a character, the cut moves back to that
    // character's start. With a limit of 254 and a two-byte character at 252 and 253, n goes from
    // 253 to 252.
    n = limite - 1;
    while (n > 0 && ((unsigned char)nom[n] & 0xC0) == 0x80)
        n--;
    return n;
}

namespace {

// Empties a menu.
void VideItemsMenu(MenuHandle menu)
{
    while (CountMItems(menu) > 0)
        DelMenuItem(menu, 1);
}

// Appends an item whose text no character of reads as an item command.
void AjouteItemTexte(MenuHandle menu, const char *texte)
{
    // Made empty, then given its text behind the quote that stops any
    // leading character from reading as a command ("(" disabling, "/" a key).
    AppendMenuItemUTF(menu, " ");
    std::string cite = "\\";
    cite += texte;
    SetItemUTF(menu, CountMItems(menu), cite.c_str());
}

} // namespace

int32_t ConstruitMenuDocumentsRecents(uint32_t cle, MenuHandle menu)
{
    if (!menu)
        return 0;
    VideItemsMenu(menu);
    ListeDocumentsRecents *liste = (ListeDocumentsRecents *)NewPtrMemClear(sizeof *liste, kTagAlbum);
    const Boolean lue = liste && LitListe(cle, liste);
    const int16_t nombre = lue ? (int16_t)liste->nombre : 0;
    for (int16_t i = 0; i < nombre; i++) {
        const EntreeDocumentRecent *e = &liste->entrees[i];
        char texte[1600];
        // When folder and name together exceed 511 bytes, the name alone is shown, cut to at most
        // 253 bytes, even if full titles are preferred.
        if (strlen(e->chemin) + strlen(e->nom) > 511)
            snprintf(texte, sizeof texte, "%.*s", (int)CoupeUTF8(e->nom, 254), e->nom);
        else if (Prefs.TitreCompletDocument)
            snprintf(texte, sizeof texte, "%s%s", e->chemin, e->nom);
        else
            snprintf(texte, sizeof texte, "%s", e->nom);
        // Shown as the menus have always shown them: ';' as ','.
        for (char *c = texte; *c; c++)
            if (*c == ';')
                *c = ',';
        AjouteItemTexte(menu, texte);
    }
    _AppendMenu(menu, "-");
    AjouteItemTexte(menu, GetChaineApp(kStrEffaceRecents));
    // With no documents the menu still holds the separator and the clear command, and both are
    // disabled.
    if (nombre == 0)
        for (int16_t i = 1; i <= CountMItems(menu); i++)
            DisableItem(menu, i);
    DisposePtrMem((Ptr)liste);
    return 1;
}
