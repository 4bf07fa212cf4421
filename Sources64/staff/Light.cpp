// Light mode: the accepted light resource file stays open for the run and
// its resources are read from it alone, so that a map or a flag of the
// full kit is never taken for one of the light set. 16-bit values in those
// resources are big-endian.
#include "Light.h"

#include "BreRapports.h"
#include "Alerts.h"
#include "Memory.h"
#include "MenuItems.h"
#include "Menus.h"
#include "PreferencesGenerales.h"
#include "BreDossiers.h"
#include "BreChaines.h"
#include "TeloTypes.h"
#include "Resources.h"
#include "Folders.h"
#include "StandardFile.h"

#include <string.h>

namespace {

const char kNomPalettes[] = "Palettes.cfg";
const char kNomPreferences[] = "GENERAL.CFG";
// The maker's pages; our own installation has none to advertise.
const char kPageMaker[] = "";
const char kAdresseMaker[] = "";
const int16_t kMenuAide = 142;
const ResType kTypeLmen = TELO_FOURCC('L', 'm', 'e', 'n');
const ResType kTypeBool = TELO_FOURCC('B', 'o', 'o', 'l');
const ResType kTypeTong = TELO_FOURCC('T', 'o', 'n', 'g');

// These two change together: the mode is 1 only while the file number is that of an open light
// file.
uint8_t sModeLight = 0;
int16_t sFichierLight = 0;

// The result is signed: bytes 01 02 give 258, and FF FE give -2.
int16_t Mot(const uint8_t *p) { return (int16_t)((p[0] << 8) | p[1]); }

// A resource of the light file only; null when the mode is off or absent.
Handle RessourceLight(ResType type, int16_t id)
{
    if (!sModeLight || sFichierLight <= 0)
        return nullptr;
    // Get1Resource looks in the current file alone, so the light file is made current for this one
    // call. The previous file is put back before the result is tested, whatever the outcome.
    const int16_t courant = CurResFile();
    UseResFile(sFichierLight);
    Handle h = Get1Resource(type, id);
    UseResFile(courant);
    return h && *h ? h : nullptr;
}

// The entries of a menu map: count (bounded by the resource's size) and
// entry i (from 1).
int32_t TailleCarte(Handle carte)
{
    const Size taille = GetHandleSize(carte);
    if (taille < 2)
        return 0;
    int32_t n = Mot((const uint8_t *)*carte);
    if (n < 0)
        n = 0;
    // A count larger than the data is cut to the whole entries present: a 7-byte map claiming 5
    // entries has 2.
    if (n > (taille - 2) / 2)
        n = (int32_t)((taille - 2) / 2);
    return n;
}

// Word 0 is the count, so entry 1 is at bytes 2 and 3. There is no range check: i must lie between
// 1 and TailleCarte.
int16_t EntreeCarte(Handle carte, int32_t i) { return Mot((const uint8_t *)*carte + 2 * i); }

// 'Bool' id: true with its value when the light file has it.
Boolean BoolLight(int16_t id, int16_t *valeur)
{
    // When the flag is absent or too short, *valeur keeps what the caller put there.
    Handle h = RessourceLight(kTypeBool, id);
    if (!h || GetHandleSize(h) < 2)
        return false;
    *valeur = Mot((const uint8_t *)*h);
    return true;
}

// Item `index` of string list 30000 of the light file, as stored.
Boolean ChaineLight(int16_t fichier, int16_t index, char *texte, size_t taille)
{
    // Emptied first, so every failure leaves an empty string, which callers test or display. The
    // size must be at least 1. The file is a parameter because GetNomsRessourcesLight also reads
    // files that were not accepted.
    texte[0] = 0;
    const int16_t courant = CurResFile();
    UseResFile(fichier);
    Handle h = Get1Resource(TELO_FOURCC('S', 'T', 'R', '#'), kListeChainesLight);
    UseResFile(courant);
    if (!h || !*h)
        return false;
    const Size total = GetHandleSize(h);
    const uint8_t *p = (const uint8_t *)*h;
    if (total < 2 || index < 1 || index > Mot(p))
        return false;
    // After the count, the strings follow one another, each behind its length byte, so reaching
    // one means stepping over those before it. With a first string of 3 characters, the second
    // starts at 2 + 1 + 3 = 6.
    Size pos = 2;
    for (int16_t i = 1; i < index; i++) {
        if (pos >= total)
            return false;
        pos += 1 + p[pos];
    }
    if (pos >= total)
        return false;
    size_t n = p[pos];
    // The length is cut twice, to the bytes left in the resource and then to the buffer less its
    // terminator.
    if ((Size)(pos + 1 + n) > total)
        n = (size_t)(total - pos - 1);
    if (n >= taille)
        n = taille - 1;
    memcpy(texte, p + pos + 1, n);
    texte[n] = 0;
    return true;
}

// Looks in sFichierLight, which must therefore be set before the call, even while the user is
// still being asked about the file.
Boolean AlerteExisteLight(int16_t id)
{
    const int16_t courant = CurResFile();
    UseResFile(sFichierLight);
    Handle h = Get1Resource(TELO_FOURCC('A', 'L', 'R', 'T'), id);
    UseResFile(courant);
    return h != nullptr;
}

} // namespace

uint8_t GetModeLight(void) { return sModeLight; }
int16_t GetFichierLight(void) { return sFichierLight; }

// Clearing the number keeps a second call from closing the file again.
void QuitteModeLight(void)
{
    if (sFichierLight > 0)
        CloseResFile(sFichierLight);
    sFichierLight = 0;
    sModeLight = 0;
}

void ChargeRessourcesLight(void)
{
    const char *installation = GetDossierInstallation();
    if (!installation || !installation[0])
        return;
    char motif[1100];
    // snprintf returns the length it needed, so a value that reaches the buffer size means a
    // truncated path, which is not used.
    if ((size_t)snprintf(motif, sizeof motif, "%sRsrc/light*.rsr", installation) >= sizeof motif)
        return;
    TeloFindFileRec fiche;
    memset(&fiche, 0, sizeof fiche);
    fiche.recordSize = sizeof fiche;
    if (!SystemDependantFindFirstFile(motif, 23, &fiche))
        return;
    do {
        // In this do-while loop, continue goes to the condition and so moves on to the next file
        // found.
        if (fiche.foundAttributes & kTeloAttrFolder)
            continue;
        char chemin[1100];
        if ((size_t)snprintf(chemin, sizeof chemin, "%sRsrc/%s", installation, fiche.name) >= sizeof chemin)
            continue;
        const int16_t courant = CurResFile();
        const int16_t fichier = OpenResFile(chemin);
        if (fichier <= 0) {
            UseResFile(courant);
            continue;
        }
        // The mode is entered before the question is put, because AlerteExisteLight reads this
        // number. A refusal undoes both settings below.
        sFichierLight = fichier;
        sModeLight = 1;
        // Language 3 asks for alert 30003, and 30001 takes its place when the file has no such
        // alert.
        int16_t alerte = (int16_t)(kAlerteLight + GetLangueInterface());
        if (!AlerteExisteLight(alerte))
            alerte = kAlerteLight + 1;
        const int16_t reponse = RapportAlerte(alerte);
        // Reply 1 accepts the file, reply 2 accepts it and opens its web page, and any other
        // refuses it. Acceptance leaves the loop with the file open; the search is still closed
        // after it.
        if (reponse == 1 || reponse == 2) {
            if (reponse == 2)
                OuvrePageWebLight(2);
            break;
        }
        CloseResFile(fichier);
        UseResFile(courant);
        sFichierLight = 0;
        sModeLight = 0;
    } while (SystemDependantFindNextFile(&fiche));
    SystemDependantFindClose(&fiche);
}

// The high word is the menu and the low word the item: 0x008E0003 is item 3 of menu 142. Item 0 is
// not translated.
void GetItemLogiqueMenu(int32_t choix, int16_t *menu, int16_t *item)
{
    *menu = (int16_t)((uint32_t)choix >> 16);
    *item = (int16_t)(choix & 0xFFFF);
    if (sModeLight && *item > 0)
        *item = GetItemLogiqueLight(*menu, *item);
}

// Turns a position in the rearranged menu into the item number of the full menu. With a map of 5,
// 2, 9, position 3 gives 9.
int16_t GetItemLogiqueLight(int16_t menu, int16_t position)
{
    if (!sModeLight || position < 1)
        return position;
    Handle carte = RessourceLight(kTypeLmen, menu);
    if (!carte)
        return position;
    // A position past the map names no item of the full menu.
    return position <= TailleCarte(carte) ? EntreeCarte(carte, position) : position;
}

// The reverse of GetItemLogiqueLight: with a map of 5, 2, 9, item 9 gives position 3. Item 4 gives
// -1, which callers must not use as a position. If an item is listed twice, the first position
// wins.
int16_t GetPositionItemLight(int16_t menu, int16_t item)
{
    if (!sModeLight || item == 0)
        return item;
    Handle carte = RessourceLight(kTypeLmen, menu);
    if (!carte)
        return item;
    const int32_t n = TailleCarte(carte);
    for (int32_t i = 1; i <= n; i++)
        if (EntreeCarte(carte, i) == item)
            return (int16_t)i;
    return -1;
}

// Shifts the number without looking whether the resource exists, unlike GetIdTongLight, which
// falls back to the plain number.
int16_t GetIdRessourceLight(int16_t id) { return sModeLight ? (int16_t)(id + 1000) : id; }

int16_t GetIdTongLight(int16_t id)
{
    if (sModeLight && RessourceLight(kTypeTong, (int16_t)(id + 100)))
        return (int16_t)(id + 100);
    return id;
}

// Also sets the help line preference, as the opposite of the flag: a value of 2 turns the line off
// and is returned, while 0 or a missing flag turns it on and returns 0.
int16_t GetOptionAideLight(void)
{
    if (!sModeLight)
        return 0;
    int16_t valeur = 0;
    if (!BoolLight(1000, &valeur)) {
        Prefs.IsLigneAide = 1;
        return 0;
    }
    Prefs.IsLigneAide = valeur == 0;
    return valeur;
}

void AppliqueOptionsLight(void)
{
    if (!sModeLight)
        return;
    Prefs.RaccourcisEtendus = 0;
    Prefs.previentFonteInconnue = 0;
    int16_t valeur = 0;
    // A missing flag counts as off here, whereas a missing or zero flag 1003 leaves its two
    // preferences as they were.
    Prefs.CantolinActivate = BoolLight(1002, &valeur) ? (uint8_t)(valeur != 0) : 0;
    if (BoolLight(1003, &valeur) && valeur != 0) {
        Prefs.DefileNote = 1;
        Prefs.CentrePosMusique = 0;
    }
}

// The value passes through unchanged unless the light file has flag 1004 with a nonzero value.
int32_t FiltreOptionLight(int32_t valeur)
{
    int16_t drapeau = 0;
    if (sModeLight && BoolLight(1004, &drapeau) && drapeau != 0)
        return 0;
    return valeur;
}

void GetNomFichierPalettes(char *nom)
{
    // The default name serves in three cases: mode off, string missing, or string empty.
    if (!sModeLight || !ChaineLight(sFichierLight, 1, nom, 256) || !nom[0])
        snprintf(nom, 256, "%s", kNomPalettes);
}

void GetNomFichierPreferences(char *nom)
{
    if (!sModeLight || !ChaineLight(sFichierLight, 3, nom, 256) || !nom[0])
        snprintf(nom, 256, "%s", kNomPreferences);
}

void OuvrePageWebLight(int16_t laquelle)
{
    char adresse[256] = "";
    if (laquelle == 1)
        snprintf(adresse, sizeof adresse, "%s", kPageMaker);
    else if (laquelle == 2 && sFichierLight > 0)
        ChaineLight(sFichierLight, 4, adresse, sizeof adresse);
    // An address that stayed empty, for an unknown number or a missing string, opens nothing.
    if (adresse[0])
        RazedaVozUdarIriridi(adresse);
}

void AfficheAProposLight(void)
{
    if (!sModeLight)
        return;
    int16_t alerte = (int16_t)(kAlerteAProposLight + GetLangueInterface());
    if (!AlerteExisteLight(alerte))
        alerte = kAlerteAProposLight + 1;
    char texte[256] = "";
    ChaineLight(sFichierLight, 2, texte, sizeof texte);
    // ParamText has to come before the alert, which takes its replacement text from it when drawn.
    ParamText(texte, "", "", "");
    RapportAlerte(alerte);
}

// Appends to noms, which must already hold a terminated string. Each name is preceded by a space,
// and the last is cut if the buffer is full.
void GetNomsRessourcesLight(char *noms, size_t taille)
{
    const char *installation = GetDossierInstallation();
    char motif[1100];
    if (!noms || taille == 0 || !installation || !installation[0] ||
        (size_t)snprintf(motif, sizeof motif, "%sRsrc/light*.rsr", installation) >= sizeof motif)
        return;
    TeloFindFileRec fiche;
    memset(&fiche, 0, sizeof fiche);
    fiche.recordSize = sizeof fiche;
    if (!SystemDependantFindFirstFile(motif, 23, &fiche))
        return;
    do {
        char chemin[1100];
        if ((fiche.foundAttributes & kTeloAttrFolder) ||
            (size_t)snprintf(chemin, sizeof chemin, "%sRsrc/%s", installation, fiche.name) >= sizeof chemin)
            continue;
        const int16_t courant = CurResFile();
        // A file that is already open is read through its existing number instead of being opened
        // again.
        const int16_t ouvert = TeloFindOpenResFile(chemin);
        const int16_t fichier = ouvert > 0 ? ouvert : OpenResFile(chemin);
        UseResFile(courant);
        if (fichier <= 0)
            continue;
        char nom[256];
        if (ChaineLight(fichier, 2, nom, sizeof nom)) {
            const size_t n = strlen(noms);
            if (n < taille)
                snprintf(noms + n, taille - n, " %s", nom);
        }
        // The accepted file stays open, since the mode goes on reading its maps and strings.
        if (fichier != sFichierLight)
            CloseResFile(fichier);
    } while (SystemDependantFindNextFile(&fiche));
    SystemDependantFindClose(&fiche);
}

void ReconstruitMenusLight(int16_t n)
{
    Handle barre = RessourceLight(TELO_FOURCC('M', 'B', 'A', 'R'), (int16_t)(1000 + n));
    if (!barre)
        return;
    // A menu bar resource has the layout of a map, a count followed by 16-bit menu numbers, so the
    // same two functions read it.
    const int32_t nbMenus = TailleCarte(barre);
    for (int32_t k = 1; k <= nbMenus; k++) {
        const int16_t id = EntreeCarte(barre, k);
        MenuHandle menu = GetMHandle(id);
        Handle carte = RessourceLight(kTypeLmen, id);
        if (!menu || !carte)
            continue;
        const int32_t nb = TailleCarte(carte);
        // Items are copied in place within the menu: with a map of 2, 5, item 1 takes the text,
        // mark and key of item 2, then item 2 takes those of item 5.
        for (int32_t i = 1; i <= nb; i++) {
            const int16_t entree = EntreeCarte(carte, i);
            if (entree != i && entree >= 1 && entree <= CountMItems(menu)) {
                char texte[256];
                int16_t marque = 0, touche = 0;
                GetItem(menu, entree, texte);
                GetItemMark(menu, entree, &marque);
                GetItemCmd(menu, entree, &touche);
                SetItem(menu, (int16_t)i, texte);
                SetItemMark(menu, (int16_t)i, (char)marque);
                SetItemCmd(menu, (int16_t)i, (char)touche);
            }
            EnableItem(menu, (int16_t)i);
        }
        // The surplus is removed only after the copying, because items past the end of the map may
        // be sources for it.
        while (CountMItems(menu) > nb)
            DelMenuItem(menu, CountMItems(menu));
    }
    if (MenuHandle aide = GetMHandle(kMenuAide)) {
        while (CountMItems(aide) > 0)
            DelMenuItem(aide, CountMItems(aide));
        char texte[256] = "";
        ChaineLight(sFichierLight, 5, texte, sizeof texte);
        // A space stands in for a missing text, so that both lines have something to append.
        _AppendMenu(aide, kAdresseMaker[0] ? kAdresseMaker : " ");
        _AppendMenu(aide, texte[0] ? texte : " ");
    }
    // Items are listed from the highest down, because deleting one renumbers those after it. The 0
    // only fills the third place and is skipped.
    static const struct {
        int16_t menu;
        int16_t items[3];
    } kRetraits[] = {{134, {15, 14, 13}}, {143, {5, 4, 3}}, {135, {4, 3, 0}}};
    for (const auto &r : kRetraits)
        if (MenuHandle menu = GetMHandle(r.menu))
            for (int16_t item : r.items)
                if (item > 0 && item <= CountMItems(menu))
                    DelMenuItem(menu, item);
}
