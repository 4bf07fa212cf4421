// The strip export: its size, its file names, the drawing of the staves
// side by side and the writing of each image through a temporary file
// renamed once it is whole.
#include "BreExportRuban.h"

#include "ArithmetiqueMesures.h"
#include "BREPOBJ.h"
#include "BreAlertes.h"
#include "BreDialoguesFichiers.h"
#include "BreDocument.h"
#include "BreExportGraphique.h"
#include "BreFiles.h"
#include "BreGroupesLies.h"
#include "BreLiaisonCoule.h"
#include "BrePaletteEdite.h"
#include "BrePalettes.h"
#include "BreProtection.h"
#include "BreTablature.h"
#include "ColorManager.h"
#include "DessinGroupes.h"
#include "GroupesPortees.h"
#include "Memory.h"
#include "MiseAJourPartition.h"
#include "Offscreen.h"
#include "Portees.h"
#include "Preferences.h"
#include "QuickDraw.h"
#include "SCLEGRAF.h"
#include "SCONTENU.h"
#include "SDESSIN.h"
#include "SVUEPAGE.h"
#include "Shapes.h"
#include "SystemServices.h"

#include <stdio.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>
#include <string>
#include <vector>

namespace {

// Lays the score out as one long row of bars, draws it into 32-bit offscreens and saves each of
// them as an image file. The width decides the number of images and their names, and a cut strip
// asks once before numbered files are replaced. Slices run from left to right, the end time of one
// being the start time of the next. The measured height and the drawing follow the same rule for
// staves that share a place, so a change to one needs the same change in the other. Drawing goes
// through global preferences and the score's view mode, which are put back afterwards.
const OSType kTypeExportGraphique = TELO_FOURCC('E', 'X', 'G', 'R');
enum {
    kLargeurRegle = 12,
    kLargeurRegleZoom = 24,
    // Used as the end time of a strip that fits one image, so that no position has to be turned
    // back into a time.
    kTempsFinRuban = 999999999,
    kQualiteImage = 2,
    kResolutionImage = 72,
    // Measuring and drawing ask for the same updates; with different sets the width could come
    // from another layout than the one drawn.
    kMajRuban = kMajLayout | kMajTablesVues | kMajDebutsMesures
};

// Room of a file name, as the graphics export keeps it.
constexpr size_t kTailleNom = kLongueurCheminMax + 1;

// The index is not checked: callers keep it between 0 and nbPortees - 1.
PorteeHdl PorteeA(PartitionHdl partition, int16_t i) { return (*partition)->portees[i]; }

// A staff that shares its vertical place with the next one.
Boolean PartagePlace(PorteeHdl portee) { return GetMarqueBandePortee(portee) != 0; }

// The cast reads the low 16 bits as unsigned, so a height is never negative: a field holding -1
// would count as 65535.
int32_t HauteurPortee(PorteeHdl portee) { return (uint16_t)(*portee)->hauteurFenetre; }

// The type the image writer takes for a file name's extension; PNG for
// any other.
const char *TypeImage(const char *nom)
{
    const char *barre = strrchr(nom, '/');
    const char *point = strrchr(nom, '.');
    // A dot before the last slash belongs to a folder: "/a.b/score" has no extension and gives
    // "png".
    if (!point || (barre && point < barre))
        return "png";
    const std::string ext = point + 1;
    if (strcasecmp(ext.c_str(), "jpg") == 0 || strcasecmp(ext.c_str(), "jpeg") == 0)
        return "jpg";
    // The list holds string literals, so the pointer returned outlives this call, which a pointer
    // into ext would not.
    for (const char *type : {"png", "bmp", "gif", "tga"})
        if (strcasecmp(ext.c_str(), type) == 0)
            return type;
    return "png";
}

// The offscreen as an image file: written whole to a temporary file of
// the same folder, then renamed over the name. False when anything failed
// (nothing is left behind then).
Boolean EcritImage(GrafPtr offscreen, const char *nom)
{
    Handle donnees = TeloOffscreenToImageHandle(TypeImage(nom), offscreen, kResolutionImage, kQualiteImage);
    if (!donnees)
        return false;
    // The same folder means the same volume, where rename can replace the target in one step. The
    // process id keeps two running copies of the program from sharing a temporary file.
    const std::string temporaire = std::string(nom) + ".tmp-" + std::to_string(getpid());
    FILE *f = fopen(temporaire.c_str(), "wb");
    Boolean ok = f != nullptr;
    if (f) {
        const size_t n = (size_t)GetTailleHandle(donnees);
        ok = fwrite(*donnees, 1, n, f) == n;
        // The call stands before "&& ok" here and on the next line so that it runs even after a
        // failed write: the file must be closed in every case, and closing can report a write
        // error that came late.
        ok = fflush(f) == 0 && ok;
        ok = fclose(f) == 0 && ok;
        // The target is touched only here, after every step has succeeded; until then an existing
        // image keeps its content.
        ok = ok && rename(temporaire.c_str(), nom) == 0;
        if (!ok)
            unlink(temporaire.c_str());
    }
    DisposeHandleMem(donnees);
    return ok;
}

// A white offscreen of w x h at 32 bits, made current; null (reported)
// when it cannot be made.
GrafPtr OffscreenBlanc(int16_t largeur, int16_t hauteur)
{
    GrafPtr o = CreeOffscreenProfondeur(largeur, hauteur, 32);
    if (!o) {
        Collapse("DoExportGraphiqueModeRuban : can't create offscreen");
        return nullptr;
    }
    // The new port stays current on return: the caller puts its own port back and releases the
    // offscreen.
    _SetPort(o);
    ForeColor(kTeloBlackColor);
    BackColor(kTeloWhiteColor);
    const Rect r = {0, 0, hauteur, largeur};
    EraseRect(&r);
    return o;
}

} // namespace

int32_t GetLargeurRuban(PartitionHdl partition)
{
    if (!partition)
        return 0;
    // The layout is brought up to date first, since the width is read from a bar's position.
    ExecuteMiseAJourPartition(partition, kMajRuban);
    // Bars count from 0 here: the bar after the last is bar nbMesures.
    return GetPositionPremiereNote(partition, (*partition)->nbMesures);
}

int32_t GetHauteurRuban(PartitionHdl partition)
{
    if (!partition)
        return 0;
    // With three visible staves of 100 pixels, the second sharing its place with the third, the
    // result is 32 + 100 + 100 = 232.
    int32_t h = kMargeHauteRuban;
    for (int16_t i = 0; i < (*partition)->nbPortees; i++) {
        PorteeHdl p = PorteeA(partition, i);
        if ((*p)->visible && !PartagePlace(p))
            h += HauteurPortee(p);
    }
    return h;
}

int32_t NombreImagesRuban(int32_t largeur)
{
    if (largeur <= 0)
        return 0;
    if (largeur <= kLargeurMaxRuban)
        return 1;
    // Rounds up: 25000 pixels give 34999 / 10000 = 3 images, and exactly 10000 give a single one,
    // which still gets a number.
    return (largeur + kLargeurImageRuban - 1) / kLargeurImageRuban;
}

// For "score.png", 25000 pixels and image 2 the result is "score-2.png". Images count from 1, and
// a result longer than taille is cut by snprintf.
void NomImageRuban(const char *nom, int32_t largeur, int32_t image, char *sortie, size_t taille)
{
    if (largeur <= kLargeurMaxRuban) {
        snprintf(sortie, taille, "%s", nom);
        return;
    }
    const char *barre = strrchr(nom, '/');
    const char *point = strrchr(nom, '.');
    // A dot that opens the file name is part of the name, not an extension: "/a/.score" becomes
    // "/a/.score-1.png".
    if (!point || (barre && point < barre) || point == nom || (barre && point == barre + 1))
        point = nullptr;
    const int base = point ? (int)(point - nom) : (int)strlen(nom);
    snprintf(sortie, taille, "%.*s-%d.%s", base, nom, (int)image, point ? point + 1 : "png");
}

void DessinePartitionRuban(PartitionHdl partition, uint32_t debut, uint32_t fin, const Rect *rect)
{
    if (!partition || !rect)
        return;
    const uint8_t marqueur = Prefs.IsMarqueurFinPage, limite = Prefs.IsMaterialiseLimitePortee;
    Prefs.IsMarqueurFinPage = 0;
    Prefs.IsMaterialiseLimitePortee = 0;
    const uint32_t mode = GetModeAffichage(partition);
    SetModeAffichage(partition, kVueNormale);
    SetOptionAffichageGlobale(false);
    // Runs after the switch to the normal view, so that the layout brought up to date is the one
    // drawn below.
    ExecuteMiseAJourPartition(partition, kMajRuban);
    VideLiaisonsDifferees();

    // Hidden standard staves count here too.
    int16_t standards = 0;
    for (int16_t i = 0; i < (*partition)->nbPortees; i++)
        if ((*PorteeA(partition, i))->type == kPorteeStandard)
            standards++;
    const uint8_t plusieurs = standards > 1 ? 1 : 0;
    // The staves start to the right of a ruler, 24 pixels wide with the zoom icons shown and 12
    // without.
    const int32_t gauche = rect->left + (Prefs.IsIconeZoomPortee ? kLargeurRegleZoom : kLargeurRegle);

    int32_t y = 0;
    // The first staff of a group sharing one place. If A and B share with the next and C does not,
    // B and C both take A's geometry, and y moves down once, by A's height, after C.
    PorteeHdl enAttente = nullptr;
    for (int16_t i = 0; i < (*partition)->nbPortees; i++) {
        PorteeHdl portee = PorteeA(partition, i);
        if (!(*portee)->visible)
            continue;
        SetRectFenetrePortee(portee, y, gauche, y + HauteurPortee(portee), rect->right);
        if (enAttente) {
            CopieGeometriePortee(enAttente, portee);
            (*portee)->rectPortee = LongRect{(*portee)->bornes.left, (*portee)->bornes.right,
                                             (*portee)->bornes.top, (*portee)->bornes.bottom};
            if (GetTablaturePortee(portee) && !GetTablaturePortee(enAttente))
                DessinePorteeVide(portee, rect, debut, fin, 0, 1, 1, 1, plusieurs);
            DessinePorteeMiseEnPage(portee, rect, debut, fin, 0, 1, 1, 1);
            if (!PartagePlace(portee)) {
                y += HauteurPortee(enAttente);
                enAttente = nullptr;
            }
        } else {
            CalculeLiaisonBarresGroupe(portee);
            DessinePorteeAvecClip(portee, rect, debut, fin, 0, 1, 1, 1, plusieurs);
            if (PartagePlace(portee))
                enAttente = portee;
            else
                y += HauteurPortee(portee);
        }
    }
    DessineLiaisonsDifferees(partition);
    DessineGroupes(DocumentPane((*partition)->document), (ElementPageMep *)nullptr);

    Prefs.IsMarqueurFinPage = marqueur;
    Prefs.IsMaterialiseLimitePortee = limite;
    SetModeAffichage(partition, mode);
    SetOptionAffichageGlobale(true);
}

Boolean DoExportGraphiqueModeRuban(SDoc *doc)
{
    if (!doc || !doc->partitionCourante || VerifieDocumentImprimable(doc, 1))
        return false;
    ZoomDocumentAutourPoint(doc, 100, Point{0, 0});
    char nom[kTailleNom];
    NomProposeExportGraphique(doc, kExportPNG, nom);
    // As the graphics export beside it, the dialog starts in the score's
    // folder when the score has one.
    if (doc->cheminDossier[0]) {
        // Nothing is put between the two parts, so the folder has to end with its own slash. A
        // path too long for the buffer leaves the bare name.
        const std::string chemin = std::string(doc->cheminDossier) + nom;
        if (chemin.size() < sizeof nom)
            snprintf(nom, sizeof nom, "%s", chemin.c_str());
    }
    if (!DialogueEnregistrerSous(nom, sizeof nom, kTypeExportGraphique))
        return false;
    return ExporteRuban(doc, nom);
}

Boolean ExporteRuban(SDoc *doc, const char *nom)
{
    if (!doc || !doc->partitionCourante || !nom || !nom[0])
        return false;
    PartitionHdl partition = doc->partitionCourante;
    const int32_t largeur = GetLargeurRuban(partition);
    const int32_t hauteur = GetHauteurRuban(partition);
    // Rect and the offscreen hold 16-bit sizes. The height must fit them as it is; the width does
    // because each slice is at most 10000 pixels.
    if (largeur <= 0 || hauteur <= 0 || hauteur > 32767)
        return false;

    // The save dialog asked about the chosen name only: the numbered files
    // a cut strip writes are checked, all of them, before any is written.
    const int32_t images = NombreImagesRuban(largeur);
    if (largeur > kLargeurMaxRuban) {
        std::string existant;
        for (int32_t k = 1; k <= images && existant.empty(); k++) {
            // The extra 16 bytes hold the hyphen, the number and a ".png" added to a name without
            // extension.
            char fichier[kTailleNom + 16];
            NomImageRuban(nom, largeur, k, fichier, sizeof fichier);
            struct stat etat;
            if (stat(fichier, &etat) == 0)
                existant = fichier;
        }
        if (!existant.empty()) {
            const size_t barre = existant.find_last_of('/');
            char texte[kTailleNom + 128];
            snprintf(texte, sizeof texte, "'%s' already exists. Replace it and the other images?",
                     existant.c_str() + (barre == std::string::npos ? 0 : barre + 1));
            if (AlerteAttentionFenetre(GetFrontNonPaletteWindow(), texte) != 1)
                return false;
        }
    }

    GrafPtr avant = nullptr;
    GetPort(&avant);
    Boolean tout = true;
    std::string echec;
    uint32_t debut = 0;
    int32_t reste = largeur, image = 1;
    while (reste > 0) {
        // 25000 pixels are cut into 10000, 10000 and 5000.
        const int32_t w = reste < kLargeurImageRuban ? reste : kLargeurImageRuban;
        reste -= w;
        GrafPtr o = OffscreenBlanc((int16_t)w, (int16_t)hauteur);
        if (!o) {
            tout = false;
            continue;
        }
        const uint32_t fin = largeur <= kLargeurMaxRuban
                                 ? (uint32_t)kTempsFinRuban
                                 : GetTempsPosition(partition, GetPositionTemps(partition, debut) + w);
        const Rect r = {0, 0, (int16_t)hauteur, (int16_t)w};
        DessinePartitionRuban(partition, debut, fin, &r);
        char fichier[kTailleNom + 16];
        NomImageRuban(nom, largeur, image, fichier, sizeof fichier);
        _SetPort(o);
        // A failed write does not stop the loop: the other images are still written, and only the
        // first failing name is kept for the message.
        if (!EcritImage(o, fichier)) {
            tout = false;
            if (echec.empty())
                echec = fichier;
        }
        image++;
        // The former port comes back before the offscreen is released, so that the current port is
        // never one already gone.
        _SetPort(avant);
        LibereOffscreen(&o);
        debut = fin;
    }
    _SetPort(avant);
    if (!echec.empty())
        Avertissement(nullptr, true, "The image '%s' could not be written.", echec.c_str());
    return tout;
}
