// The application's resource files; see the header.
#include "BreRessources.h"

#include "BreAlertes.h"
#include "BreDossiers.h"
#include "BreFiles.h"
#include "BreLangue.h"
#include "BreSecours.h"
#include "EncodedStrings.h"
#include "Memory.h"
#include "Paths.h"
#include "Resources.h"
#include "ShiftJIS.h"
#include "SingleByteText.h"
#include "StringResources.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <strings.h>
#include <unistd.h>

// Opens the application's resource files, reads their versions, compares version texts and copies
// resource files into place. OuvreFichiersRessources is the start-up sequence; it leaves a version
// and an image file reference in statics that the getters return. Opening by name tries the user's
// versioned folder first and the application's folder after it. That folder's name is built from
// the product code and the version text, which comes from the language file when one is set. The
// version readers put the current resource file back after switching it.
int16_t gFichierChainesLangue;

static int16_t sVersionRessources;
static int16_t sBanqueImages;
static Boolean sDossierRsrcDetermine;
static int32_t sDossierRsrcUtilisateur;

static const ResType kTypeRver = TELO_FOURCC('R', 'v', 'e', 'r');
static const ResType kTypeVers = TELO_FOURCC('v', 'e', 'r', 's');

// ---------------------------------------------------------------------------
// Versions

int16_t GetChaineRessourceApp(char *texte, Boolean court)
{
    // The text starts empty and stays so when there is no usable resource, though the result is
    // then still 1. Callers that need a version must test the text too.
    texte[0] = 0;
    const int16_t courant = CurResFile();
    if (gFichierChainesLangue > 0)
        UseResFile(gFichierChainesLangue);
    Handle h = GetResource(kTypeVers, 1);
    int16_t resultat = 1;
    // Byte 6 holds the length and the text starts at byte 7, so more than 7 bytes are needed for
    // even one character.
    if (h && *h && GetTailleHandle(h) > 7) {
        const uint8_t *p = (const uint8_t *)*h;
        size_t n = p[6];
        // The length byte is limited to what the block holds: in a 12-byte resource a length of 9
        // is cut to 5.
        if (7 + n > (size_t)GetTailleHandle(h))
            n = (size_t)GetTailleHandle(h) - 7;
        memcpy(texte, p + 7, n);
        texte[n] = 0;
        // A 0xA7 byte in the text turns the result to 0, which makes GetNomDossierRsrcVersion
        // refuse to build a folder name.
        if (memchr(texte, 0xA7, n))
            resultat = 0;
        // The text can reach 255 characters and the suffix adds 7, so the caller's buffer needs
        // 263 bytes with the terminator, or 256 for the short form.
        if (!court)
            strcat(texte, ",64bits");
    }
    UseResFile(courant);
    return resultat;
}

void GetNomProduit(char *texte) { sprintf(texte, "%s ", GetNomProduitFixe(nullptr)); }

int16_t GetVersionFichierRessource(int16_t fichier)
{
    const int16_t courant = CurResFile();
    UseResFile(fichier);
    // Get1Resource looks in the chosen file alone, so a version in another open file cannot answer
    // for it. The two bytes are read high byte first: 1 and 2 give 258. A missing or short
    // resource gives 0.
    Handle h = Get1Resource(kTypeRver, 128);
    const int16_t version = h && *h && GetTailleHandle(h) >= 2
                                ? (int16_t)(((uint8_t)(*h)[0] << 8) | (uint8_t)(*h)[1])
                                : 0;
    UseResFile(courant);
    return version;
}

int16_t GetVersionRessourcesApp(void) { return sVersionRessources; }
int16_t GetRefBanqueImages(void) { return sBanqueImages; }

// Packs a version into one number with steps of 30, so that versions compare as integers. "1.2.3"
// gives 866700, "1.2.3b4" gives 866735 and "1.2.3b" gives 866760: a numbered letter version sorts
// below the same letter without a number. Null gives 0, and parts left out count as 0.
int32_t ValeurVersion(const char *texte)
{
    int a = 0, b = 0, c = 0;
    char suffixe[64] = "";
    if (!texte)
        return 0;
    sscanf(texte, "%d.%d.%d%63s", &a, &b, &c, suffixe);
    int32_t lettre = 0;
    // Only a single lower-case letter counts, a = 1 and b = 2. A word such as "beta" leaves the
    // letter at 0.
    if (suffixe[0] >= 'a' && suffixe[0] <= 'z' && !(suffixe[1] >= 'a' && suffixe[1] <= 'z'))
        lettre = suffixe[0] - 'a' + 1;
    int n = 0;
    if (suffixe[0])
        sscanf(suffixe, "%*c%d", &n);
    const int32_t v = ((((a * 30 + b) * 30 + c) * 30 + lettre) * 30);
    return n != 0 ? v + n - 29 : v;
}

int16_t CompareVersions(const char *a, const char *b)
{
    const int32_t va = ValeurVersion(a), vb = ValeurVersion(b);
    return va > vb ? 1 : va < vb ? -1 : 0;
}

// ---------------------------------------------------------------------------
// Resources

Boolean RessourceExiste(ResType type, int16_t id)
{
    Handle h = GetResource(type, id);
    if (!h)
        return false;
    ReleaseResource(h);
    return true;
}

void LibereRessource(ResType type, int16_t id)
{
    Handle h = GetResource(type, id);
    if (!h) {
        Collapse("Libere ressource : '%c%c%c%c' # %d non trouve", (char)(type >> 24), (char)(type >> 16),
                 (char)(type >> 8), (char)type, id);
        return;
    }
    ReleaseResource(h);
}

// Unlike the version readers, this leaves the language file current, so a caller that wants the
// old one back must note CurResFile first.
void UtiliseFichierLangue(void)
{
    if (gFichierChainesLangue > 0)
        UseResFile(gFichierChainesLangue);
}

// ---------------------------------------------------------------------------
// The resource search

Boolean GetNomDossierRsrcVersion(char *nom)
{
    nom[0] = 0;
    char version[300];
    const char *code = GetSigleProduit();
    // The length test keeps both parts and the terminator within a 256-byte name, the size the
    // caller provides.
    if (!code[0] || GetChaineRessourceApp(version, true) != 1 || !version[0] ||
        strlen(code) + strlen(version) >= 256)
        return false;
    strcpy(nom, code);
    strcat(nom, version);
    return true;
}

void FixeDossierRsrcUtilisateur(void)
{
    // The name is determined once; while no such folder was found, it is
    // looked for again, as installing a user's file makes it.
    if (!sDossierRsrcDetermine || !sDossierRsrcUtilisateur) {
        char nom[256];
        if (GetNomDossierRsrcVersion(nom)) {
            sDossierRsrcDetermine = true;
            char reglages[kTeloMaxFolderPath + 1], chemin[kTeloMaxFolderPath + 300];
            // A path that does not fit is refused like a missing folder, so a truncated path is
            // never registered.
            if (GetCheminDossier(kDosReglagesUtilisateur, reglages, sizeof reglages) &&
                (size_t)snprintf(chemin, sizeof chemin, "%sRsrc/%s/", reglages, nom) < kTeloMaxFolderPath &&
                DossierExiste(chemin))
                sDossierRsrcUtilisateur = RegisterFolderPath(chemin);
        }
    }
    if (sDossierRsrcDetermine && sDossierRsrcUtilisateur)
        FixeVolPath(kTeloVolume, sDossierRsrcUtilisateur);
    else
        FixeDossierRsrc();
}

// A file of the current folder only: the Resource Manager's own search
// would look in its system folders too.
static int16_t OuvreIci(const char *nom)
{
    char courant[kTeloMaxFolderPath + 1], chemin[kTeloMaxFolderPath + 300];
    // The slash is added only when the folder lacks one, and a path too long for the buffer gives
    // -1.
    if (!TeloGetCurrentDir(courant, sizeof courant) ||
        (size_t)snprintf(chemin, sizeof chemin, "%s%s%s", courant,
                         courant[0] && courant[strlen(courant) - 1] == '/' ? "" : "/", nom) >= sizeof chemin)
        return -1;
    // The Resource Manager keeps three letters of an extension: that is
    // the name the file must have.
    TeloCutResFileExtension(chemin);
    return FichierExiste(chemin) ? OpenResFile(chemin) : -1;
}

int16_t OuvreFichierRessourceApp(const char *nom)
{
    // The 250-character limit leaves room in `essai` for the extension to be replaced.
    if (!nom || !nom[0] || strlen(nom) > 250)
        return -1;
    char essai[260];
    // The folder is changed during the search; every way out after this push passes the matching
    // PopPath.
    PushPath("BreRessources");
    FixeDossierRsrcUtilisateur();
    snprintf(essai, sizeof essai, "%s", nom);
    int16_t ref = OuvreIci(essai);
    // Zero and negative references both mean "not opened". The name is tried as given, then with
    // "rsr"; after the change of folder come "rsrc" and "rsr".
    if (ref <= 0) {
        ChangeExtension(essai, "rsr");
        ref = OuvreIci(essai);
    }
    if (ref <= 0) {
        FixeDossierRsrc();
        ChangeExtension(essai, "rsrc");
        ref = OuvreIci(essai);
    }
    if (ref <= 0) {
        ChangeExtension(essai, "rsr");
        ref = OuvreIci(essai);
    }
    PopPath("BreRessources");
    return ref;
}

void SignaleFichierRessourceAbsent(const char *nom)
{
    char dossier[kTeloMaxFolderPath + 1] = "";
    TeloGetCurrentDir(dossier, 512);
    Collapse("Can't find resource file '%s/%s'", dossier, nom);
}

int16_t OuvreFichierRessourceAppSignale(const char *nom, Boolean silencieux)
{
    const int16_t ref = OuvreFichierRessourceApp(nom);
    if (ref <= 0 && !silencieux) {
        PushPath("BreRessources");
        // Sets the folder again so that the message names the last one searched, not the caller's.
        FixeDossierRsrc();
        SignaleFichierRessourceAbsent(nom);
        PopPath("BreRessources");
    }
    return ref;
}

// The order counts: the Resource Manager searches the most recently opened file first. The first
// two files are required and end the program when absent; the last two may be missing, and the
// image reference is then 0.
void OuvreFichiersRessources(void)
{
    if (OuvreFichierRessourceAppSignale("Tivane.rsrc", false) <= 0)
        exit(1);
    const int16_t son = OuvreFichierRessourceAppSignale("SonVezav.rsrc", false);
    if (son <= 0)
        exit(1);
    sVersionRessources = GetVersionFichierRessource(son);
    OuvreFichierRessourceAppSignale("AllUniversal.rsr", false);
    const int16_t images = OuvreFichierRessourceAppSignale("RadeRedo.rsr", false);
    sBanqueImages = images > 0 ? images : 0;
}

// ---------------------------------------------------------------------------
// Installing resource files

static Boolean CheminDans(int32_t dossier, const char *nom, char *chemin, size_t taille)
{
    const char *d = dossier ? TeloFindPathNameFromID(dossier) : nullptr;
    return d && (size_t)snprintf(chemin, taille, "%s%s%s", d, d[0] && d[strlen(d) - 1] != '/' ? "/" : "", nom) < taille;
}

// Copies through a temporary file in the destination folder, so an existing file is replaced only
// by a complete copy. A source that cannot be opened leaves the result at 1; 0 stands for a source
// that was opened but could not be copied.
int16_t CopieFichierRessource(int16_t, int32_t dossierSource, const char *nom, int16_t, int32_t dossierDest)
{
    char source[2 * kTeloMaxFolderPath], dest[2 * kTeloMaxFolderPath], temp[2 * kTeloMaxFolderPath + 8];
    char nomCopie[512];
    snprintf(nomCopie, sizeof nomCopie, "%s", nom ? nom : "");
    int16_t resultat = 1;
    FILE *in = nullptr;
    if (CheminDans(dossierSource, nomCopie, source, sizeof source))
        in = fopen(source, "rb");
    if (!in) {
        const char *point = strrchr(nomCopie, '.');
        if (point && strcasecmp(point, ".rsr") == 0 && strlen(nomCopie) + 4 < sizeof nomCopie) {
            // The second extension is appended, not exchanged: "X.rsr" becomes "X.rsr.rsf". The
            // copy takes this longer name too.
            strcat(nomCopie, ".rsf");
            if (CheminDans(dossierSource, nomCopie, source, sizeof source))
                in = fopen(source, "rb");
        }
    }
    if (in) {
        FILE *out = nullptr;
        if (CheminDans(dossierDest, nomCopie, dest, sizeof dest)) {
            snprintf(temp, sizeof temp, "%s.tmpcopy", dest);
            out = fopen(temp, "wb");
        }
        if (!out) {
            Collapse("Copy file : can't open '%s' for writing", nomCopie);
            resultat = 0;
        } else {
            char tampon[65536];
            size_t n;
            while (resultat && (n = fread(tampon, 1, sizeof tampon, in)) > 0)
                if (fwrite(tampon, 1, n, out) != n)
                    resultat = 0;
            // fread returns 0 at the end of the file and on an error alike, so only ferror tells a
            // full read from a broken one.
            if (ferror(in))
                resultat = 0;
            // Buffered bytes may be written only here, so a full disk can first show at the close.
            // It must precede the rename.
            if (fclose(out) != 0)
                resultat = 0;
            if (resultat && rename(temp, dest) != 0)
                resultat = 0;
            if (!resultat) {
                remove(temp);
                Collapse("Write error on : %s ", nomCopie);
            }
        }
        fclose(in);
    }
    printf("CopieFichierRessource : [%s]=%d\n", nomCopie, (int)resultat);
    return resultat;
}

