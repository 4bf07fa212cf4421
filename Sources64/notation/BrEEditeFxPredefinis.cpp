// The predefined-effects browser.
#include "BrEEditeFxPredefinis.h"

#include "BreDialogue.h"
#include "BreDossiers.h"
#include "BreItems.h"
#include "BreListes.h"
#include "BreListesClavier.h"
#include "Dialogs.h"
#include "PresetsFx.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <string>
#include <strings.h>
#include <vector>

namespace {

// kMaxPredefinis limits only the rows put in the dialog's list; ListeFxPredefinis stops at the max
// its caller passes.
enum { kDialoguePredefinis = 10003, kItemOK = 1, kItemAnnuler = 2, kItemListe = 3, kMaxPredefinis = 512 };
const char kNomEtat[] = "PredefFx.cfg";

struct Preset {
    std::string chemin, nom;
};

// Appends one folder's readable presets to v. The folder path must already end with its separator,
// since file names are joined straight onto it. An unreadable folder adds nothing.
void Ajoute(const std::string &dossier, std::vector<Preset> &v)
{
    DIR *d = opendir(dossier.c_str());
    if (!d)
        return;
    std::vector<std::string> fichiers;
    while (struct dirent *e = readdir(d)) {
        const size_t n = strlen(e->d_name);
        // The extension matches in any case; hidden files and a bare ".fx" are left out.
        if (n > 3 && e->d_name[0] != '.' && strcasecmp(e->d_name + n - 3, ".fx") == 0)
            fichiers.push_back(e->d_name);
    }
    closedir(d);
    // readdir gives no fixed order, so sorting keeps rows stable between calls. The order is by
    // file name bytes, not by the displayed name: "B.fx" comes before "a.fx".
    std::sort(fichiers.begin(), fichiers.end());
    for (const std::string &f : fichiers) {
        ObjetFX *fx = (ObjetFX *)calloc(1, sizeof(ObjetFX));
        if (!fx)
            return;
        const std::string chemin = dossier + f;
        if (LitFichierFx(chemin.c_str(), fx)) {
            // Terminates the name before it is read as a C string. A preset with an empty name
            // shows its file name instead: "Echo.fx" gives "Echo".
            fx->nom[kTailleNomFx - 1] = 0;
            v.push_back({chemin, fx->nom[0] ? std::string(fx->nom) : f.substr(0, f.size() - 3)});
        }
        free(fx);
    }
}

// Each folder is sorted on its own and the results are joined without merging, so a file name
// present in both gives two rows.
std::vector<Preset> Presets()
{
    std::vector<Preset> v;
    char dossier[1024];
    if (GetCheminDossier(kDosFXs, dossier, sizeof dossier))
        Ajoute(dossier, v);
    if (GetCheminDossier(kDosFXsUtilisateur, dossier, sizeof dossier))
        Ajoute(dossier, v);
    return v;
}

// Empty when there is no settings folder; LitEtat and EcritEtat then do nothing.
std::string CheminEtat()
{
    const char *r = GetDossierReglages();
    return r ? std::string(r) + kNomEtat : std::string();
}

std::string LitEtat()
{
    const std::string c = CheminEtat();
    FILE *f = c.empty() ? nullptr : fopen(c.c_str(), "rb");
    if (!f)
        return {};
    char s[1024] = {0};
    const bool lu = fgets(s, sizeof s, f) != nullptr;
    fclose(f);
    if (!lu)
        return {};
    s[strcspn(s, "\r\n")] = 0;
    return s;
}

// Writes beside the state file and renames over it, so a failed write leaves the previous choice
// intact.
void EcritEtat(const std::string &chemin)
{
    const std::string c = CheminEtat();
    if (c.empty())
        return;
    const std::string temp = c + ".tmp";
    FILE *f = fopen(temp.c_str(), "wb");
    if (!f)
        return;
    const bool ok = fprintf(f, "%s\n", chemin.c_str()) > 0;
    // fclose comes first so that it runs even after a failed fprintf; it can also report buffered
    // write errors.
    if (fclose(f) != 0 || !ok || rename(temp.c_str(), c.c_str()) != 0)
        remove(temp.c_str());
}

// Lets the drawing callback, which receives only the dialog and item, reach the list. Null while
// no list exists.
ListHandle sListe;

void DessineListePredefinis(DialogPtr d, int16_t)
{
    if (sListe)
        DessineListe(d, sListe);
}

} // namespace

int16_t ListeFxPredefinis(char (*chemins)[1024], char (*noms)[256], int16_t max)
{
    const std::vector<Preset> v = Presets();
    int16_t n = 0;
    for (const Preset &p : v) {
        if (n >= max)
            break;
        snprintf(chemins[n], 1024, "%s", p.chemin.c_str());
        snprintf(noms[n], 256, "%s", p.nom.c_str());
        n++;
    }
    return n;
}

// Returns true only when a path was copied to chemin; otherwise the buffer is untouched.
Boolean ChoisitFxPredefini(char *chemin, size_t taille)
{
    if (!chemin || taille == 0)
        return false;
    const std::vector<Preset> v = Presets();
    ContexteDialogue contexte;
    memset(&contexte, 0, sizeof contexte);
    DialogPtr d = OuvreDialogue(kDialoguePredefinis, 3, false, false, true, &contexte);
    if (!d)
        return false;
    SetDialogDefaultItem(d, kItemOK);
    SetDialogCancelItem(d, kItemAnnuler);
    ListHandle avant = sListe;
    sListe = CreeListeItem(d, kItemListe, DessineListePredefinis, nullptr, nullptr, nullptr, 0);
    if (sListe) {
        (*sListe)->selFlags = lOnlyOne;
        const std::string dernier = LitEtat();
        // Row 0 is selected when the remembered path is no longer listed.
        int16_t choisi = 0;
        // Row i must stay v[i]: the selected row indexes v directly below.
        for (size_t i = 0; i < v.size() && i < kMaxPredefinis; i++) {
            AjouteCelluleFinUTF(sListe, v[i].nom.c_str());
            if (v[i].chemin == dernier)
                choisi = (int16_t)i;
        }
        if (!v.empty())
            SelectLigne(sListe, choisi);
    }
    int16_t item = 0;
    Point souris = {0, 0};
    do {
        BoucleDialogueModale(&contexte, &item, &souris, nullptr);
        if (item == kItemListe && sListe && ClicListe(sListe, kItemListe, false, souris))
            item = kItemOK;
    } while (item != kItemOK && item != kItemAnnuler && item != kItemAnnule);
    Boolean ok = false;
    if (item == kItemOK && sListe) {
        const int16_t ligne = GetLigneSelectionnee(sListe);
        // Strict comparison leaves room for the terminator: a 1024-byte buffer takes at most 1023
        // characters. A longer path is refused, not truncated.
        if (ligne >= 0 && (size_t)ligne < v.size() && v[ligne].chemin.size() < taille) {
            snprintf(chemin, taille, "%s", v[ligne].chemin.c_str());
            EcritEtat(v[ligne].chemin);
            ok = true;
        }
    }
    if (sListe)
        DisposeListe(&sListe);
    sListe = avant;
    FermeDialogue(&contexte);
    return ok;
}
