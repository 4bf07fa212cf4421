// The online score browser's settings (see the header).
#include "BreVantrelReglages.h"

#include "BreClavierEtat.h"
#include "BreDialogue.h"
#include "BreDialoguesFichiers.h"
#include "BreDossiers.h"
#include "BreItems.h"
#include "BreFiles.h"
#include "BreKeywordText.h"
#include "BreMenusPopup.h"
#include "MenuItems.h"
#include "Paths.h"

#include <cstdio>
#include <cstring>
#include <unistd.h>

// Keeps the score browser's settings in globals, with their defaults, their reading and writing as
// keyword lines, the file type menu and the options dialog. ChargeReglagesVantrel has to run
// before the settings are used: it clears them, sets the defaults, lets the file's keys replace
// them and then checks the ranges. SauveReglagesVantrel writes the keywords that LitCleVantrel
// reads, so a new setting needs a line in both. The dialog edits the globals in place and does not
// save them.
ReglagesVantrelRec ReglagesVantrel;
Rect AireVantrel;
uint8_t ModeVantFichier;

namespace {

// The index is shared by the menu and the choice functions; menu item 1 is index 0.
const char *const kTypesFichier[kNbTypesFichierVantrel] = {"pdf", "zel", "mus", "abc", "mid", "tab", "kar", "mod",
                                                             "mxl", "xml", "s3m", "tef", "gtp", "nwc", "sty", "enc"};

// Active flag, type and size of the columns; those of type 4, 7 and 8 start inactive.
const ColonneVantrel kColonnesDefaut[kNbColonnesVantrel] = {
    {1, 0, 24}, {1, 1, 40}, {1, 2, 180}, {1, 3, 120}, {0, 4, 70}, {1, 5, 40}, {1, 6, 50}, {0, 7, 64}, {0, 8, 32}};

void Copie(char *dest, size_t taille, const char *source) { snprintf(dest, taille, "%s", source ? source : ""); }

ColonneVantrel *sColonneLue;

// The keys of one column up to its "FinMenu".
void LitBlocColonne(ColonneVantrel *colonne)
{
    char mot[256];
    // Stops at "FinMenu", at the end of the file or on a failed read, so a block cut short ends
    // the loop too.
    while (ReadCfgMotTaille(mot, sizeof mot) && !EofCfg() && strcmp(mot, "FinMenu") != 0)
        LitColonneVantrel(mot, colonne);
}

} // namespace

void ColonnesParDefautVantrel(void) { memcpy(ReglagesVantrel.columns, kColonnesDefaut, sizeof kColonnesDefaut); }

void InitReglagesVantrel(void)
{
    ReglagesVantrelRec &r = ReglagesVantrel;
    Copie(r.fileName, sizeof r.fileName, kFichierReglagesVantrel);
    r.filesIncluded[0] = 0;
    Copie(r.filesExcluded, sizeof r.filesExcluded, "enc mus nwc tef gp5");
    r.nbMaxFiles = 100;
    r.searchOutlyrics = 1;
    r.searchInlyrics = 1;
    r.urlsIncluded[0] = r.urlsExcluded[0] = 0;
    r.typeTri = 1;
    r.sensTri = 1;
    r.libPathSave[0] = 0;
    // The library folder is made and its path read by moving into it, so the caller's current
    // folder is put back below.
    PreservePath();
    if (FixeDossier(kDosZelvorDocuments) == 0) {
        int32_t ref = 0;
        Boolean cree = false;
        CreeDossier("Vantrel", &ref, &cree);
        TeloSetCurrentDir("Vantrel");
    }
    char chemin[1024];
    // If the documents folder could not be set, this takes the current folder as it stands; if the
    // path cannot be read, libPathSave stays empty and FixeDossierBibliotheque does nothing.
    if (TeloGetCurrentDir(chemin, (int32_t)sizeof chemin))
        Copie(r.libPathSave, sizeof r.libPathSave, chemin);
    RestorePath();
}

Boolean LitColonneVantrel(const char *motCle, ColonneVantrel *colonne)
{
    if (!motCle || !colonne)
        return true;
    if (strcmp(motCle, "Active") == 0)
        colonne->active = ReadCfgBool() ? 1 : 0;
    else if (strcmp(motCle, "Type") == 0)
        colonne->type = ReadCfgLong();
    else if (strcmp(motCle, "Size") == 0)
        colonne->taille = ReadCfgShort();
    return true;
}

Boolean LitCleVantrel(const char *motCle)
{
    ReglagesVantrelRec &r = ReglagesVantrel;
    if (!motCle)
        return true;
    if (strcmp(motCle, "Aire") == 0)
        ReadCfgRect(&AireVantrel);
    else if (strcmp(motCle, "filesIncluded") == 0)
        ReadCfgString(r.filesIncluded, sizeof r.filesIncluded);
    else if (strcmp(motCle, "filesExcluded") == 0)
        ReadCfgString(r.filesExcluded, 255);
    else if (strcmp(motCle, "nbMaxFiles") == 0)
        r.nbMaxFiles = ReadCfgShort();
    else if (strcmp(motCle, "searchOutlyrics") == 0)
        r.searchOutlyrics = ReadCfgBool() ? 1 : 0;
    else if (strcmp(motCle, "searchInlyrics") == 0)
        r.searchInlyrics = ReadCfgBool() ? 1 : 0;
    else if (strcmp(motCle, "urlsIncluded") == 0)
        ReadCfgString(r.urlsIncluded, sizeof r.urlsIncluded);
    else if (strcmp(motCle, "urlsExcluded") == 0)
        ReadCfgString(r.urlsExcluded, sizeof r.urlsExcluded);
    else if (strcmp(motCle, "libPathSave") == 0)
        ReadCfgString(r.libPathSave, sizeof r.libPathSave);
    else if (strcmp(motCle, "typeTri") == 0)
        r.typeTri = ReadCfgLong();
    else if (strcmp(motCle, "sensTri") == 0)
        r.sensTri = ReadCfgBool() ? 1 : 0;
    else if (strcmp(motCle, "ModeVant") == 0)
        ModeVantFichier = ReadCfgBool() ? 1 : 0;
    else if (strcmp(motCle, "DebutMenu") == 0) {
        const int32_t n = ReadCfgLong();
        ColonneVantrel ignoree;
        // A column number out of range still has its block read, into a record that is dropped;
        // otherwise its "Active", "Type" and "Size" lines would be left to the outer reader.
        sColonneLue = n >= 0 && n < kNbColonnesVantrel ? &r.columns[n] : &ignoree;
        LitBlocColonne(sColonneLue);
        sColonneLue = nullptr;
    }
    return true;
}

void ChargeReglagesVantrel(void)
{
    memset(&ReglagesVantrel, 0, sizeof ReglagesVantrel);
    memset(&AireVantrel, 0, sizeof AireVantrel);
    // Defaults go in before the file is read, so a missing file or key leaves them standing.
    InitReglagesVantrel();
    ColonnesParDefautVantrel();
    if (!LitBlocsFichierPrefs(kFichierReglagesVantrel, "DebutVantrel", "FinVantrel",
                              [](const char *mot, void *) { return LitCleVantrel(mot); }, nullptr))
        return;
    // Values out of their range fall back to the defaults.
    if (ReglagesVantrel.nbMaxFiles < 1 || ReglagesVantrel.nbMaxFiles > kMaxLignesVantrel)
        ReglagesVantrel.nbMaxFiles = 100;
    if (ReglagesVantrel.typeTri < 0 || ReglagesVantrel.typeTri >= kNbColonnesVantrel)
        ReglagesVantrel.typeTri = 1;
    // Inactive columns are checked too. A size of 5 becomes 16 and one of 900 becomes 600, while a
    // bad type becomes 0.
    for (ColonneVantrel &c : ReglagesVantrel.columns) {
        if (c.type < 0 || c.type >= kNbColonnesVantrel)
            c.type = 0;
        if (c.taille < 16)
            c.taille = 16;
        if (c.taille > 600)
            c.taille = 600;
    }
}

Boolean SauveReglagesVantrel(void)
{
    const ReglagesVantrelRec &r = ReglagesVantrel;
    const char *dossier = GetDossierReglages();
    if (!dossier)
        return false;
    // The name is joined on directly, so the folder text must end with its separator.
    // OuvreFichierPrefs has to open the temporary file in this same folder, or the rename would
    // not find it.
    const std::string cible = std::string(dossier) + kFichierReglagesVantrel;
    const std::string temporaire = cible + ".tmp";
    // Written under another name and renamed at the end, so a failed write leaves the old settings
    // in place.
    FILE *f = OuvreFichierPrefs(kFichierReglagesVantrel ".tmp", "w");
    if (!f)
        return false;
    FILE *avant = SetCfgFile(f);
    Boolean ok = WriteCfgLine("DebutVantrel");
    // The write stands left of && so that it runs even after a failure, and `ok` stays false from
    // the first failure on.
    ok = WriteCfgRect("Aire", &AireVantrel) && ok;
    ok = WriteCfgString("filesIncluded", r.filesIncluded) && ok;
    ok = WriteCfgString("filesExcluded", r.filesExcluded) && ok;
    ok = WriteCfgShort("nbMaxFiles", r.nbMaxFiles) && ok;
    ok = WriteCfgBool("searchOutlyrics", r.searchOutlyrics) && ok;
    ok = WriteCfgBool("searchInlyrics", r.searchInlyrics) && ok;
    ok = WriteCfgString("urlsIncluded", r.urlsIncluded) && ok;
    ok = WriteCfgString("urlsExcluded", r.urlsExcluded) && ok;
    ok = WriteCfgString("libPathSave", r.libPathSave) && ok;
    ok = WriteCfgLong("typeTri", r.typeTri) && ok;
    ok = WriteCfgBool("sensTri", r.sensTri) && ok;
    for (int16_t i = 0; i < kNbColonnesVantrel; i++) {
        ok = WriteCfgBlockStartShort("DebutMenu", i) && ok;
        ok = WriteCfgBool("Active", r.columns[i].active) && ok;
        ok = WriteCfgLong("Type", r.columns[i].type) && ok;
        ok = WriteCfgShort("Size", r.columns[i].taille) && ok;
        ok = WriteCfgBlockEnd("FinMenu") && ok;
    }
    ok = WriteCfgBool("ModeVant", ModeVantFichier) && ok;
    ok = WriteCfgLine("FinVantrel") && ok;
    // Closed before the rename, so that a failure to flush the last bytes counts, and before
    // SetCfgFile puts the previous file back.
    ok = CloseCfgFile() && ok;
    SetCfgFile(avant);
    // The rename is not tried when a write failed; either failure removes the temporary file.
    if (!ok || rename(temporaire.c_str(), cible.c_str()) != 0) {
        unlink(temporaire.c_str());
        return false;
    }
    return true;
}

const char *GetTypeFichierVantrel(int16_t i)
{
    return i >= 0 && i < kNbTypesFichierVantrel ? kTypesFichier[i] : "";
}

Boolean TypeFichierCoche(const char *liste, int16_t i)
{
    // A case-sensitive search for the name anywhere in the list; a null list or a bad index gives
    // false.
    return liste && i >= 0 && i < kNbTypesFichierVantrel && strstr(liste, kTypesFichier[i]) != nullptr;
}

// Flips one type and rebuilds the list in table order: "enc mus" with choice 0, pdf, gives "pdf
// mus enc ". With `majuscule` the new state of the chosen type goes to all of them: here pdf was
// off, so the whole table is listed, while a choice that was on empties the list.
std::string ChoisitTypeFichier(const char *liste, int16_t choix, Boolean majuscule)
{
    bool coches[kNbTypesFichierVantrel];
    for (int16_t i = 0; i < kNbTypesFichierVantrel; i++)
        coches[i] = TypeFichierCoche(liste, i);
    if (choix < 0 || choix >= kNbTypesFichierVantrel)
        return liste ? liste : "";
    const bool etait = coches[choix];
    coches[choix] = !etait;
    std::string r;
    for (int16_t i = 0; i < kNbTypesFichierVantrel; i++)
        if (majuscule ? !etait : coches[i])
            r += std::string(kTypesFichier[i]) + " ";
    return r;
}

void ChoisitTypesFichiers(char *liste, size_t taille)
{
    if (!liste || taille == 0)
        return;
    MenuHandle menu = CreeMenuTemporaireSouris();
    if (!menu)
        return;
    for (int16_t i = 0; i < kNbTypesFichierVantrel; i++) {
        AppendMenuItemUTF(menu, kTypesFichier[i]);
        CheckItem(menu, (int16_t)(i + 1), TypeFichierCoche(liste, i));
    }
    const int16_t choix = PopupMenuSouris(menu, 0);
    DisposeMenuTemporaire(menu);
    // Below 1 nothing was picked, and the list keeps its text.
    if (choix < 1)
        return;
    // Shift is read after the menu closes. The new list is built in its own string, so Copie does
    // not read from the buffer it writes.
    Copie(liste, taille, ChoisitTypeFichier(liste, (int16_t)(choix - 1), IsShiftKeyDown()).c_str());
}

void FixeDossierBibliotheque(void)
{
    // An empty path leaves the current folder as it is.
    if (ReglagesVantrel.libPathSave[0])
        TeloSetCurrentDir(ReglagesVantrel.libPathSave);
}

// The search options dialog ---------------------------------------------------

namespace {

// Numbers of the dialog and its items; they must agree with the dialog resource.
enum {
    kDialogueOptions = 1182,
    kItemOK = 1,
    kItemAnnuler = 2,
    kItemTypesInclus = 3,
    kItemTypesExclus = 4,
    kItemMaxLignes = 5,
    kItemHorsParoles = 6,
    kItemDansParoles = 7,
    kItemSitesInclus = 8,
    kItemSitesExclus = 9,
    kItemDossier = 10,
    kItemChoixDossier = 11
};

} // namespace

Boolean DialogueOptionsVantrel(void)
{
    ReglagesVantrelRec &r = ReglagesVantrel;
    ContexteDialogue contexte;
    DialogPtr d = OuvreDialogue(kDialogueOptions, 3, true, false, true, &contexte);
    if (!d)
        return false;
    SetTexteItem(d, kItemSitesInclus, r.urlsIncluded);
    SetTexteItem(d, kItemSitesExclus, r.urlsExcluded);
    SetValeurItem(d, kItemHorsParoles, r.searchOutlyrics);
    SetValeurItem(d, kItemDansParoles, r.searchInlyrics);
    SetNombreItem(d, kItemMaxLignes, r.nbMaxFiles);
    SetTexteItem(d, kItemTypesInclus, r.filesIncluded);
    SetTexteItem(d, kItemTypesExclus, r.filesExcluded);
    SetTexteItem(d, kItemDossier, r.libPathSave);
    // The two check boxes are held here until OK.
    uint8_t hors = r.searchOutlyrics, dans = r.searchInlyrics;
    int16_t item = 0;
    do {
        Point souris;
        BoucleDialogueModale(&contexte, &item, &souris, nullptr);
        switch (item) {
        case kItemTypesInclus:
            ChoisitTypesFichiers(r.filesIncluded, sizeof r.filesIncluded);
            SetTexteItem(d, kItemTypesInclus, r.filesIncluded);
            break;
        case kItemTypesExclus:
            ChoisitTypesFichiers(r.filesExcluded, 255);
            SetTexteItem(d, kItemTypesExclus, r.filesExcluded);
            break;
        case kItemHorsParoles:
            hors ^= 1;
            SetValeurItem(d, item, hors);
            break;
        case kItemDansParoles:
            dans ^= 1;
            SetValeurItem(d, item, dans);
            break;
        case kItemDossier:
        case kItemChoixDossier: {
            char chemin[512];
            // The chooser works on a copy, so the setting changes only when it returns true.
            snprintf(chemin, sizeof chemin, "%s", r.libPathSave);
            // Keeps the current folder the same whatever the chooser does to it.
            PreservePath();
            if (DialogueChoixDossier(chemin, sizeof chemin)) {
                snprintf(r.libPathSave, sizeof r.libPathSave, "%s", chemin);
                SetTexteItem(d, kItemDossier, r.libPathSave);
            }
            RestorePath();
            break;
        }
        default: break;
        }
    } while (item != kItemOK && item != kItemAnnuler);
    if (item == kItemOK) {
        // The fields are read before FermeDialogue, while the dialog still exists.
        GetTexteItemTaille(d, kItemSitesInclus, r.urlsIncluded, (int16_t)sizeof r.urlsIncluded);
        GetTexteItemTaille(d, kItemSitesExclus, r.urlsExcluded, (int16_t)sizeof r.urlsExcluded);
        const int32_t n = GetNombreItem(d, kItemMaxLignes);
        // Held between 1 and kMaxLignesVantrel, so 0 becomes 1; a bad number in the settings file
        // gives 100 instead.
        r.nbMaxFiles = (int16_t)(n < 1 ? 1 : n > kMaxLignesVantrel ? kMaxLignesVantrel : n);
        r.searchOutlyrics = hors;
        r.searchInlyrics = dans;
    }
    FermeDialogue(&contexte);
    return item == kItemOK;
}
