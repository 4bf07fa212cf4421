// The video tutorial catalogue (see the header).
#include "BreVideoCatalogue.h"

#include "BreCGI.h"
#include "BreDossiers.h"
#include "BreFiles.h"
#include "BreHTMLTexte.h"
#include "BreKeywordText.h"
#include "BreLangue.h"
#include "Memory.h"
#include "Paths.h"

#include <cctype>
#include <cstdio>
#include <cstring>
#include <strings.h>
#include <sys/stat.h>

// The two filters hold 0 or 1. LitEtatVideo turns them on from the settings and SauveEtatVideo
// writes a line only for one that is on.
uint8_t gVideoMultiLangue;
uint8_t gVideoSeulementNonVus;
Rect gVideoAire;

namespace {

const OSType kTagCatalogue = TELO_FOURCC('t', 'o', 'u', 't');

// Null means no catalogue is loaded, while a handle of size 0 is a loaded but empty one. The block
// holds EntreeTutorielVideo records end to end, so its size alone gives the count.
Handle sCatalogue;

struct LangueVideo {
    const char *code, *nom, *dossier;
};
// A row's position is the language number stored in each entry: "DE" is 3, with the folder
// "deutsch". TelechargeNouveauxTutoriels compares that number with GetLangueInterface(), so the
// rows can't be reordered on their own.
const LangueVideo kLangues[kNbLanguesVideo] = {
    {"FR", "FRANCAIS", "francais"}, {"GB", "ENGLISH", "english"},   {"IT", "ITALIANO", "italiano"},
    {"DE", "DEUTSCH", "deutsch"},   {"ES", "CASTELLANO", "espanol"}, {"JP", "JAPANESE", "japanese"},
    {"PT", "PORTUGUES", "portugues"}, {"NL", "DUTCH", "dutch"},       {"AR", "ARABE", "arabe"},
};

// Cuts to fit and terminates the result: 10 characters into 8 bytes keep 7 and the null. The
// source needs no terminator, but taille must be at least 1, or taille - 1 wraps around.
void Copie(char *destination, size_t taille, const char *debut, size_t n)
{
    if (n > taille - 1)
        n = taille - 1;
    memcpy(destination, debut, n);
    destination[n] = 0;
}

// Surrounding spaces off, in place.
void Elague(char *texte)
{
    size_t n = strlen(texte);
    while (n > 0 && isspace((unsigned char)texte[n - 1]))
        texte[--n] = 0;
    size_t i = 0;
    while (texte[i] && isspace((unsigned char)texte[i]))
        i++;
    // The ranges overlap, hence memmove; the + 1 carries the terminator. "  ab " gives n = 4 and i
    // = 2, so 3 bytes move.
    memmove(texte, texte + i, n - i + 1);
}

// Every run of spaces made one, in place.
void ReduitEspaces(char *texte)
{
    // Writing never overtakes reading, so one buffer is enough. The first character is kept even
    // when it is a space: "  a  b" becomes " a b", and callers run Elague afterwards to drop what
    // is left at the ends.
    char *ecrit = texte;
    for (const char *lu = texte; *lu; lu++)
        if (*lu != ' ' || ecrit == texte || ecrit[-1] != ' ')
            *ecrit++ = *lu;
    *ecrit = 0;
}

// The text from p up to (not including) the next character c or the end;
// the position of that character (or of the end).
const char *JusquA(const char *p, char c, char *destination, size_t taille)
{
    const char *fin = p;
    while (*fin && *fin != c)
        fin++;
    Copie(destination, taille, p, (size_t)(fin - p));
    // Points at the delimiter even when the copy was cut short, so an overlong field doesn't shift
    // the parsing of the next one.
    return fin;
}

// The file name with the extension "zet".
void ExtensionZet(char *fichier, size_t taille)
{
    // Only the last dot counts: "a.b.mov" becomes "a.b.zet". The 5 bytes copied are the extension
    // and its terminator.
    char *point = strrchr(fichier, '.');
    if (point)
        *point = 0;
    const size_t n = strlen(fichier);
    if (n + 4 < taille)
        memcpy(fichier + n, ".zet", 5);
}

// Growing the handle may move the block, so a pointer obtained from EntreeVideo before this call
// must be fetched again. The size is read back to learn whether the growth succeeded.
Boolean Ajoute(const EntreeTutorielVideo &e)
{
    const Size avant = GetHandleSize(sCatalogue);
    SetHandleSize(sCatalogue, avant + (Size)sizeof e);
    if (GetHandleSize(sCatalogue) != avant + (Size)sizeof e)
        return 0;
    memcpy(*sCatalogue + avant, &e, sizeof e);
    return 1;
}

// A relative name is looked up in the current folder, so the language folder must be made current
// first. A folder of that name doesn't count.
Boolean ExisteFichier(const char *nom)
{
    struct stat s;
    return stat(nom, &s) == 0 && S_ISREG(s.st_mode);
}

// Marks every entry with this title, ignoring case; the member pointer chooses which flag is set.
void AppliqueTitre(const char *titre, uint8_t EntreeTutorielVideo::*drapeau)
{
    for (int32_t i = 0; i < NombreEntreesVideo(); i++)
        if (strcasecmp(EntreeVideo(i)->titre, titre) == 0)
            EntreeVideo(i)->*drapeau = 1;
}

void AppliqueFichier(const char *fichier)
{
    for (int32_t i = 0; i < NombreEntreesVideo(); i++)
        if (strcasecmp(EntreeVideo(i)->fichier, fichier) == 0)
            EntreeVideo(i)->vu = 1;
}

} // namespace

// The empty name for a number outside the table is what FixeDossierLangueVideo tests to refuse an
// entry.
const char *NomDossierLangueVideo(int16_t langue)
{
    return langue >= 0 && langue < kNbLanguesVideo ? kLangues[langue].dossier : "";
}

void LibereCatalogueVideo(void)
{
    if (sCatalogue)
        DisposeHandle(sCatalogue);
    sCatalogue = nullptr;
}

Boolean EstCatalogueVideoCharge(void) { return sCatalogue != nullptr; }

int32_t NombreEntreesVideo(void)
{
    return sCatalogue ? (int32_t)(GetHandleSize(sCatalogue) / (Size)sizeof(EntreeTutorielVideo)) : 0;
}

EntreeTutorielVideo *EntreeVideo(int32_t index)
{
    if (index < 0 || index >= NombreEntreesVideo())
        return nullptr;
    return reinterpret_cast<EntreeTutorielVideo *>(*sCatalogue) + index;
}

// On success the current folder stays changed, so callers enclose the call in PushPath and
// PopPath.
Boolean FixeDossierLangueVideo(int32_t index)
{
    const EntreeTutorielVideo *e = EntreeVideo(index);
    const char *dossier = e ? NomDossierLangueVideo(e->langue) : "";
    if (!*dossier)
        return 0;
    if (FixeDossierVideo() == 0 && TeloSetCurrentDir(dossier) == 0)
        return 1;
    // The first attempt may have failed at either step, so the Video folder is made current again
    // before the language folder is created.
    if (FixeDossierVideo() != 0)
        return 0;
    int32_t ref = 0;
    Boolean cree = 0;
    if (CreeDossier(dossier, &ref, &cree) != 0)
        return 0;
    return TeloSetCurrentDir(dossier) == 0;
}

void ConstruitCatalogueVideo(const char *texte)
{
    LibereCatalogueVideo();
    sCatalogue = NewHandleMem(0, kTagCatalogue);
    if (!sCatalogue || !texte)
        return;
    // Carries the context from mark to mark: server and language stay in force for the tutorials
    // that follow. Zeroing it also makes the downloaded, seen and opened flags start at 0.
    EntreeTutorielVideo modele;
    memset(&modele, 0, sizeof modele);
    // This host serves until a "$SERVEUR:" mark names another.
    Copie(modele.serveur, sizeof modele.serveur, GetHoteEditeur(), strlen(GetHoteEditeur()));
    PushPath("ConstruitCatalogueVideo");
    const char *p = texte;
    while (*p) {
        if (strncmp(p, "$SERVEUR:", 9) == 0) {
            p = JusquA(p + 9, '$', modele.serveur, sizeof modele.serveur);
            Elague(modele.serveur);
        } else if (strncmp(p, "$LANGUE:", 8) == 0) {
            p += 8;
            // The code is read through a second pointer; p stays just behind the mark, and the
            // loop's last branch steps over the remaining text up to the next mark.
            const char *mot = p;
            while (*mot == ' ')
                mot++;
            char code[8];
            size_t n = 0;
            while (mot[n] && mot[n] != ' ' && mot[n] != '$' && n < sizeof code - 1)
                n++;
            Copie(code, sizeof code, mot, n);
            modele.genre = kEntreeLangueVideo;
            for (int16_t l = 0; l < kNbLanguesVideo; l++)
                if (strcasecmp(code, kLangues[l].code) == 0) {
                    modele.langue = l;
                    Copie(modele.titre, sizeof modele.titre, kLangues[l].nom, strlen(kLangues[l].nom));
                }
            // Leaves the loop rather than the function, so that PopPath still runs; the entries
            // added so far remain.
            if (!Ajoute(modele))
                break;
        } else if (strncmp(p, "$SECTION:", 9) == 0) {
            modele.genre = kEntreeSectionVideo;
            p = JusquA(p + 9, '$', modele.titre, sizeof modele.titre);
            ReduitEspaces(modele.titre);
            Elague(modele.titre);
            if (!Ajoute(modele))
                break;
        } else if (strncmp(p, "$:", 2) == 0) {
            char champ[512];
            // Fields are split on '|' and the title ends at '$'. "$:lesson1.mov|5|2|R1|First
            // steps$" gives file "lesson1.zet", 5 minutes, level 2, reference "R1" and title
            // "First steps".
            EntreeTutorielVideo e = modele;
            e.genre = kEntreeTutorielVideo;
            p = JusquA(p + 2, '|', e.fichier, sizeof e.fichier);
            Elague(e.fichier);
            ExtensionZet(e.fichier, sizeof e.fichier);
            if (*p == '|')
                p = JusquA(p + 1, '|', champ, sizeof champ);
            else
                champ[0] = 0;
            // sscanf leaves its target alone when the field is empty or holds no number, so the 0
            // set here stands for a missing duration.
            e.duree = 0;
            sscanf(champ, "%hd", &e.duree);
            if (*p == '|')
                p = JusquA(p + 1, '|', champ, sizeof champ);
            else
                champ[0] = 0;
            e.niveau = 0;
            sscanf(champ, "%hd", &e.niveau);
            // A level of 7 is stored as 4.
            if (e.niveau > kNiveauMaxVideo)
                e.niveau = kNiveauMaxVideo;
            e.reference[0] = 0;
            if (*p == '|')
                p = JusquA(p + 1, '|', e.reference, sizeof e.reference);
            e.titre[0] = 0;
            if (*p == '|')
                p = JusquA(p + 1, '$', e.titre, sizeof e.titre);
            ReduitEspaces(e.titre);
            Elague(e.titre);
            if (strstr(e.titre, "(Sonavel Companion)"))
                continue;
            // The name becomes a file of the language folder: a name that
            // would reach another folder is no tutorial.
            if (!*e.fichier || e.fichier[0] == '.' || strchr(e.fichier, '/') || strchr(e.fichier, '\\'))
                continue;
            if (!Ajoute(e))
                break;
            // FixeDossierLangueVideo takes an index, so the entry has to be in the table before
            // its file can be looked for. The new entry is the last one.
            const int32_t index = NombreEntreesVideo() - 1;
            EntreeVideo(index)->telecharge = FixeDossierLangueVideo(index) && ExisteFichier(e.fichier);
        } else {
            // Text outside the known marks, "$FIN:" included, is passed over one character at a
            // time.
            p++;
        }
    }
    PopPath("ConstruitCatalogueVideo");
}

// Seen and opened marks are matched against entries in memory, so the catalogue must be built
// first. A filter's word turns it on; a missing word leaves the filter unchanged.
void LitEtatVideo(void)
{
    LitBlocsFichierPrefs(kFichierEtatVideo, "DebutVideo", "FinVideo",
                         [](const char *mot, void *) -> Boolean {
                             char texte[600];
                             if (strcmp(mot, "Aire") == 0) {
                                 ReadCfgRect(&gVideoAire);
                             } else if (strcmp(mot, "MultiLangue") == 0) {
                                 gVideoMultiLangue = 1;
                             } else if (strcmp(mot, "SeulementNonVus") == 0) {
                                 gVideoSeulementNonVus = 1;
                             } else if (strcmp(mot, "Visualise") == 0) {
                                 ReadCfgString(texte, sizeof texte);
                                 AppliqueFichier(texte);
                             } else if (strcmp(mot, "Ouvert") == 0) {
                                 ReadCfgString(texte, sizeof texte);
                                 AppliqueTitre(texte, &EntreeTutorielVideo::ouvert);
                             }
                             return true;
                         },
                         nullptr);
}

int32_t ChargeCatalogueVideo(void)
{
    LibereCatalogueVideo();
    Handle texte = nullptr;
    PushPath("ChargeCatalogueVideo");
    if (FixeDossierVideo() == 0)
        texte = LitTexteHTML(kFichierIndexVideo, kMotFinIndexVideo);
    PopPath("ChargeCatalogueVideo");
    int32_t resultat = 0;
    if (texte) {
        // Building the catalogue allocates memory while reading through *texte, so the text block
        // is locked in place meanwhile.
        HLock(texte);
        ConstruitCatalogueVideo(*texte);
        DisposeHandle(texte);
        resultat = 1;
    }
    // Language numbers above 1 are those after FRANCAIS and ENGLISH in the table; for them the
    // filter shows all languages.
    if (GetLangueInterface() > 1)
        gVideoMultiLangue = 1;
    // Runs last so the marks find their entries; without a page it still restores the filters and
    // the area.
    LitEtatVideo();
    return resultat;
}

Boolean SauveEtatVideo(void)
{
    const char *reglages = GetDossierReglages();
    if (!reglages)
        return 0;
    char chemin[4096];
    // Adds a slash only when the settings folder's name doesn't already end with one.
    snprintf(chemin, sizeof chemin, "%s%s%s", reglages,
             reglages[0] && reglages[strlen(reglages) - 1] != '/' ? "/" : "", kFichierEtatVideo);
    EcritureSure sure;
    FILE *f = OuvreEcritureSure(&sure, chemin);
    if (!f)
        return 0;
    // The configuration writers use a shared current file; the previous one is put back below
    // before the write is finished.
    FILE *avant = SetCfgFile(f);
    Boolean ok = WriteCfgBlockStart("DebutVideo") && WriteCfgRect("Aire", &gVideoAire);
    if (ok && gVideoMultiLangue)
        ok = WriteCfgLine("MultiLangue");
    if (ok && gVideoSeulementNonVus)
        ok = WriteCfgLine("SeulementNonVus");
    // The first failed write stops the rest, and ok carries the failure to TermineEcritureSure.
    // Seen entries are saved by file name and opened ones by title, as LitEtatVideo looks them up.
    for (int32_t i = 0; ok && i < NombreEntreesVideo(); i++) {
        const EntreeTutorielVideo *e = EntreeVideo(i);
        if (e->vu)
            ok = WriteCfgString("Visualise", e->fichier);
        if (ok && e->ouvert)
            ok = WriteCfgString("Ouvert", e->titre);
    }
    ok = ok && WriteCfgBlockEnd("FinVideo");
    SetCfgFile(avant);
    return TermineEcritureSure(&sure, ok);
}
