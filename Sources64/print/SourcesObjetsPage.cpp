// Page objects' picture files; see the header.
#include "SourcesObjetsPage.h"

#include "BREPOBJ.h"
#include "BreAlertes.h"
#include "BreDialoguesFichiers.h"
#include "BreDocument.h"
#include "BreFiles.h"
#include "BreOuvreSauve.h"
#include "ImageDonnees.h"
#include "Memory.h"
#include "ObjetsPage.h"
#include "Paths.h"
#include "SIMAGES.h"
#include "SDESSIN.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <sys/stat.h>

namespace {

// Seconds from 1904 to 1970.
const uint32_t kDecalage1904 = 2082844800u;
const char kMessageFormatIllegal[] = "Illegal file format, select a .bmp or .pct file !";

ObjetPage *Objet(SDoc *doc, int32_t i)
{
    if (!doc || !doc->partitionCourante || i < 0 || i >= GetNbObjetsPage(doc->partitionCourante))
        return nullptr;
    return &((ObjetPage *)*(*doc->partitionCourante)->objetsPage)[i];
}

// The file's modification time in seconds since 1904; 0 without a file.
uint32_t DateFichier(const char *nom)
{
    struct stat s;
    if (!nom || !nom[0] || stat(nom, &s) != 0 || !S_ISREG(s.st_mode) || s.st_mtime <= 0)
        return 0;
    return (uint32_t)((uint64_t)s.st_mtime + kDecalage1904);
}

// Makes a folder current; false when it is not one.
Boolean DossierCourant(const char *dossier, int32_t ref)
{
    struct stat s;
    return dossier && dossier[0] && stat(dossier, &s) == 0 && S_ISDIR(s.st_mode) && SetPath(dossier, ref) == noErr;
}

// The current folder with a trailing "/".
Boolean CheminCourant(char *chemin, size_t taille)
{
    if (!TeloGetCurrentDir(chemin, (int32_t)taille) || !chemin[0])
        return false;
    const size_t n = strlen(chemin);
    if (chemin[n - 1] != '/') {
        if (n + 1 >= taille)
            return false;
        chemin[n] = '/';
        chemin[n + 1] = 0;
    }
    return true;
}

} // namespace

uint32_t FormatImageFichier(const char *nom)
{
    static const struct {
        const char *extension;
        uint32_t format;
    } kFormats[] = {{"bmp", kFormatImageBMP}, {"png", kFormatImagePNG}, {"jpg", kFormatImageJPEG},
                    {"gif", kFormatImageGIF}, {"tif", kFormatImageTIFF}, {"svg", kFormatImageSVG},
                    {"pct", kFormatImagePICT}};
    for (const auto &f : kFormats)
        if (nom && HasExtension(nom, f.extension))
            return f.format;
    return kFormatImagePictureFlottante;
}

void MemoriseFichierObjetPage(SDoc *doc, const char *nom, int32_t i)
{
    ObjetPage *o = Objet(doc, i);
    char dossier[kTailleCheminObjetPage];
    if (!o || !nom || strlen(nom) >= sizeof o->nomFichier || !CheminCourant(dossier, sizeof dossier))
        return;
    int16_t volume = 0;
    int32_t ref = 0;
    TeloGetVol(&volume, &ref);
    snprintf(o->chemin, sizeof o->chemin, "%s", dossier);
    snprintf(o->nomFichier, sizeof o->nomFichier, "%s", nom);
    o->dossier = (uint32_t)ref;
    o->dossier16 = (uint16_t)volume;
    const uint32_t date = DateFichier(nom);
    if (date)
        o->dateFichier = date;
}

Boolean TrouveFichierObjetPage(SDoc *doc, int32_t i)
{
    ObjetPage *o = Objet(doc, i);
    if (!o || !o->nomFichier[0])
        return false;
    // A dropped file may have been recorded by its whole path: its folder
    // is the path's.
    std::string dossier = o->chemin;
    struct stat s;
    if (!dossier.empty() && stat(dossier.c_str(), &s) == 0 && S_ISREG(s.st_mode)) {
        const size_t barre = dossier.rfind('/');
        dossier = barre == std::string::npos ? std::string() : dossier.substr(0, barre + 1);
    }
    if (DossierCourant(dossier.c_str(), (int32_t)o->dossier) && FichierLisible(o->nomFichier))
        return true;
    return DossierCourant(doc->cheminDossier, 0) && FichierLisible(o->nomFichier);
}

Boolean ChargeImageObjetPage(SDoc *doc, int32_t i)
{
    ObjetPage *o = Objet(doc, i);
    if (!o || o->genre != kObjetPageImage)
        return false;
    PreservePath();
    Boolean ok = false;
    if (TrouveFichierObjetPage(doc, i)) {
        // The whole name: the readers do not look in the current folder.
        char dossier[kTailleCheminObjetPage], chemin[2 * kTailleCheminObjetPage];
        const Boolean connu = CheminCourant(dossier, sizeof dossier) &&
                              (size_t)snprintf(chemin, sizeof chemin, "%s%s", dossier, o->nomFichier) < sizeof chemin;
        Handle donnees = nullptr;
        if (connu)
            donnees = o->formatImage == kFormatImagePICT ? LitFichierPicture(chemin) : ChargeFichierHandle(chemin);
        o = Objet(doc, i); // reading may move the list
        if (donnees) {
            LibereImageObjetPage(o);
            if (o->donnees)
                DisposeHandle(o->donnees);
            o->donnees = donnees;
            const uint32_t date = DateFichier(chemin);
            if (date)
                o->dateFichier = date;
            ok = true;
        } else if (connu && o->formatImage == kFormatImagePICT) {
            // Not a picture: the object keeps its place as a plain frame.
            LibereImageObjetPage(o);
            if (o->donnees)
                DisposeHandle(o->donnees);
            o->donnees = nullptr;
            o->genre = 3;
            o->formatImage = 0;
            Collapse("%s", kMessageFormatIllegal);
        }
    }
    RestorePath();
    return ok;
}

Boolean ChoisitImageObjetPage(SDoc *doc, int32_t i, Boolean ajuste)
{
    ObjetPage *o = Objet(doc, i);
    if (!o || o->genre != kObjetPageImage)
        return false;
    PreservePath();
    char chemin[2 * kTailleCheminObjetPage] = "";
    Boolean ok = false;
    if (DialogueOuvrirFichierType(chemin, sizeof chemin, "")) {
        const char *barre = strrchr(chemin, '/');
        const std::string dossier = barre ? std::string(chemin, (size_t)(barre - chemin + 1)) : std::string();
        const char *nom = barre ? barre + 1 : chemin;
        if (nom[0] && strlen(nom) < kTailleCheminObjetPage && dossier.size() < kTailleCheminObjetPage &&
            (dossier.empty() || DossierCourant(dossier.c_str(), 0))) {
            MemoriseFichierObjetPage(doc, nom, i);
            Objet(doc, i)->formatImage = FormatImageFichier(nom);
            ok = ChargeImageObjetPage(doc, i);
            if (ok && ajuste)
                AjusteTailleObjetPage(doc, i);
        }
    }
    RestorePath();
    return ok;
}

Boolean EtatFichierObjetPage(SDoc *doc, int32_t i)
{
    ObjetPage *o = Objet(doc, i);
    if (!o)
        return false;
    if (o->genre != kObjetPageImage && o->genre != 2) {
        o->etatFichier = 0;
        return false;
    }
    PreservePath();
    uint32_t etat = 3;
    if (o->nomFichier[0] && TrouveFichierObjetPage(doc, i)) {
        const uint32_t date = DateFichier(o->nomFichier);
        if (date)
            etat = o->dateFichier < date ? 2 : 1;
    }
    RestorePath();
    o = Objet(doc, i);
    o->etatFichier = etat;
    return etat == 2;
}

Boolean AjusteTailleObjetPage(SDoc *doc, int32_t i)
{
    ObjetPage *o = Objet(doc, i);
    if (!o || o->genre != kObjetPageImage || IsFormatVectoriel(o->formatImage) || o->formatImage == 0)
        return false;
    PrepareImageObjetPage(o);
    if (!o->image)
        return false;
    Rect r;
    GetRectOffscreen(o->image, &r);
    const int64_t largeur = r.right - r.left, hauteur = r.bottom - r.top;
    const int64_t diviseur = 2835;
    o->rect.right = (int16_t)(o->rect.left + largeur * 10000 / diviseur);
    o->rect.bottom = (int16_t)(o->rect.top + hauteur * 10000 / diviseur);
    return true;
}
