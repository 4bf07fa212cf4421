// The link with the music-recognition program (see the header).
#include "BreLienUlda.h"

#include "BreAlertes.h"
#include "BreDocument.h"
#include "BreDossiers.h"
#include "BreFiles.h"
#include "BreOuvreSauve.h"
#include "Paths.h"
#include "SystemServices.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <unistd.h>

namespace {

// Trades small files in the settings folder with a separate recognition program, starts that
// program and opens the scores it hands over. LitCheminUlda reads the path file once and keeps the
// outcome in sPresent and sDossierUlda, which LanceUlda uses and OublieCheminUlda resets. The
// batch file goes through TraiteFichierScanUlda, called directly or by VerifieFichierScanUlda when
// sActif is on. Both line-based files are read with LitLigne, and paths are built with
// CheminReglage and Joint.
enum { kLongueurLigneMax = 255, kTailleDossier = 1024 };

// Presence: negative until the path file was read in this run.
int8_t sPresent = -1;
// May hold a folder while sPresent is 0: the folder could be entered, but the program file in it
// could not be opened.
std::string sDossierUlda;
Boolean sActif;
Boolean sEnCours;

// The name is appended without a separator, so the settings folder must already end with one. An
// unknown folder gives "", which callers test before opening anything.
std::string CheminReglage(const char *nom)
{
    const char *dossier = GetDossierReglages();
    return dossier ? std::string(dossier) + nom : std::string();
}

// One line: up to the first control character below 14 (a carriage return
// followed by a line feed ends it once), at most 255 characters kept.
// False at the end of the file with nothing read.
bool LitLigne(FILE *f, std::string *ligne)
{
    ligne->clear();
    int c = getc(f);
    if (c == EOF)
        return false;
    while (c != EOF && c >= 14) {
        // Characters past the limit are still read but dropped, so the next call starts on the
        // next line and not in the rest of this one.
        if (ligne->size() < kLongueurLigneMax)
            *ligne += (char)c;
        c = getc(f);
    }
    if (c == '\r') {
        const int suivant = getc(f);
        if (suivant != '\n' && suivant != EOF)
            ungetc(suivant, f);
    }
    // A blank line also gives true, with an empty text; that is how callers tell it from the end
    // of the file.
    return true;
}


// "/a" and "/a/" both give "/a/b" for the name "b"; an empty folder gives the name alone.
std::string Joint(const std::string &dossier, const std::string &nom)
{
    if (dossier.empty() || dossier.back() == '/')
        return dossier + nom;
    return dossier + "/" + nom;
}

} // namespace

void EcritFichierLienUlda(void)
{
    DossierGarde garde;
    FixeDossierApplication();
    char dossier[kTailleDossier] = "";
    if (!TeloGetCurrentDir(dossier, (int32_t)sizeof dossier))
        dossier[0] = 0;
    int16_t volume = 0;
    SaisitVolume(&volume);
    const std::string chemin = CheminReglage(kFichierLienUlda);
    EcritureSure e;
    FILE *f = chemin.empty() ? nullptr : OuvreEcritureSure(&e, chemin.c_str());
    if (!f)
        return;
    const char *nom = TeloGetApplicationName();
    const bool ok = fprintf(f, "%s\r%d\r%s\r", nom ? nom : "", (int)volume, dossier) > 0;
    TermineEcritureSure(&e, ok);
}

Boolean LitCheminUlda(void)
{
    if (sPresent >= 0)
        return sPresent > 0;
    // Absence is recorded before anything is tried, so each early return below is remembered and
    // the file is not read again until OublieCheminUlda.
    sPresent = 0;
    sDossierUlda.clear();
    const std::string chemin = CheminReglage(kFichierCheminUlda);
    FILE *f = chemin.empty() ? nullptr : fopen(chemin.c_str(), "rb");
    if (!f)
        return false;
    std::string volume, dossier, identifiant;
    const bool lu = LitLigne(f, &volume) && LitLigne(f, &dossier);
    // The result is ignored: a path file that lacks the identifier line is still accepted.
    LitLigne(f, &identifiant);
    fclose(f);
    short v = 0;
    if (!lu || sscanf(volume.c_str(), "%hd", &v) != 1 || dossier.empty())
        return false;
    DossierGarde garde;
    if (TeloSetCurrentDir(dossier.c_str()) != 0)
        return false;
    char reel[kTailleDossier];
    // Keeps the path the system reports once the folder is entered, and the text of the file only
    // when it reports none.
    sDossierUlda = TeloGetCurrentDir(reel, (int32_t)sizeof reel) ? reel : dossier;
    // The name is relative, so this tests the folder just entered.
    FILE *programme = fopen(kProgrammeUlda, "rb");
    if (programme) {
        fclose(programme);
        sPresent = 1;
    }
    return sPresent > 0;
}

const char *GetDossierUlda(void) { return sDossierUlda.c_str(); }

void OublieCheminUlda(void)
{
    sPresent = -1;
    sDossierUlda.clear();
}

Boolean LanceUlda(void)
{
    // The answer is not used, since the folder alone decides: one without a program file still
    // reaches the launch, whose failure brings the warning.
    LitCheminUlda();
    const std::string programme = sDossierUlda.empty() ? std::string() : Joint(sDossierUlda, kProgrammeUlda);
    // Ulda starts in its own folder.
    bool lance = false;
    if (!programme.empty()) {
        DossierGarde garde;
        lance = TeloSetCurrentDir(sDossierUlda.c_str()) == 0 && TeloLaunchProgram(programme.c_str());
    }
    if (!lance) {
        Avertissement(nullptr, true, "Can't locate %s", kProgrammeUlda);
        return false;
    }
    return true;
}

void ActiveFichierScanUlda(Boolean actif) { sActif = actif ? 1 : 0; }
Boolean EstFichierScanUldaActif(void) { return sActif; }

void VerifieFichierScanUlda(void)
{
    if (sActif)
        TraiteFichierScanUlda();
}

void TraiteFichierScanUlda(void)
{
    // Opening a score may run a modal loop, whose coming to the front
    // would read the same file again.
    if (sEnCours)
        return;
    const std::string chemin = CheminReglage(kFichierScanUlda);
    FILE *f = chemin.empty() ? nullptr : fopen(chemin.c_str(), "rb");
    if (!f)
        return;
    sEnCours = 1;
    {
        DossierGarde garde;
        std::string nom, dossier;
        while (LitLigne(f, &nom)) {
            // A blank line is skipped by itself, without taking a folder line, so the line after
            // it is read as a name.
            if (nom.empty())
                continue;
            if (!LitLigne(f, &dossier))
                dossier.clear();
            if (dossier.empty() || TeloSetCurrentDir(dossier.c_str()) != 0)
                continue;
            char ici[kTailleDossier];
            const std::string fichier = TeloGetCurrentDir(ici, (int32_t)sizeof ici) ? Joint(ici, nom) : nom;
            FILE *score = fopen(fichier.c_str(), "rb");
            if (!score)
                continue;
            fclose(score);
            SDoc *doc = CreeFenetreDocument(0);
            if (doc && OuvreDocumentEtAffiche(doc, fichier.c_str()) != 1)
                FermeFenetreDocument(doc);
        }
        fclose(f);
    }
    // Deleted only after the loop has gone through the pairs; a file left in place would have its
    // scores opened again at the next reading.
    if (unlink(chemin.c_str()) != 0)
        Avertissement(nullptr, true, "Can't delete ULDA Scan batch file '%s'", kFichierScanUlda);
    sEnCours = 0;
}

void SupprimeFichierScanUlda(void)
{
    const std::string chemin = CheminReglage(kFichierScanUlda);
    if (!chemin.empty())
        unlink(chemin.c_str());
}
