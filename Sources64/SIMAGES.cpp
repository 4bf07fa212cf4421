// Interface image sets, their table and the drawing of pictograms.
#include "SIMAGES.h"

#include "BackingScale.h"
#include "BreFiles.h"
#include "ColorManager.h"
#include "Compositing.h"
#include "DrawPicture.h"
#include "Icons.h"
#include "MenuItems.h"
#include "Memory.h"
#include "Offscreen.h"
#include "OffscreenColour.h"
#include "OffscreenOpacity.h"
#include "OffscreenPack.h"
#include "OffscreenResample.h"
#include "Paths.h"
#include "PictConvert.h"
#include "PngCodec.h"
#include "Preferences.h"
#include "ReglagesProvisoire.h"
#include "SBMP.h"
#include "SDESSIN.h"
#include "Shapes.h"
#include "SIMAGESProvisoire.h"
#include "StandardFile.h"
#include "WinterSysFiles.h"

#include <cstring>
#include <strings.h>

namespace {

// Loads numbered icon and background images from folders into one table and draws them by number
// into the current port. Each file is drawn or decoded into an offscreen, which is packed into a
// table entry; drawing unpacks the entry, copies it to the port and closes the offscreen. The
// installed table, sTable, serves the lookups and the drawing, and the background flags are worked
// out from it at each install, so a table is swapped in through InstalleTableImagesInterface.
// Drawing can itself add an entry to that table, made from a colour icon. The last part lists the
// set folders that can be chosen.
const OSType kTagTable = TELO_FOURCC('j', 'e', 'u', 'i');
const OSType kTagListe = TELO_FOURCC('l', 's', 'i', 'c');
const OSType kTagChemin = TELO_FOURCC('p', 'i', 'c', 'o');
const OSType kTagPictureFichier = TELO_FOURCC('f', 'p', 'c', 't');

// Bytes of the header that precedes a picture in a picture file.
const int32_t kEntetePictureFichier = 512;
// The colour a colour icon is plotted on, then made transparent.
const char kCouleurFondIcone[] = "030405";

// The installed table: a handle on a plain array of ImageInterface, where each entry owns its
// packed image handle. Null means that no set is installed.
Handle sTable = nullptr;
// Worked out at install time, so a change of Prefs.UtiliseFondJeuIcone alone has no effect until a
// table is installed again.
Boolean sFondsDisponibles = false;
// Number of the background shown under the pointer, or 0 when the installed set has none.
int16_t sSurvolOff = 0, sSurvolOn = 0;
Boolean sPreferencesInitialisees = false;

// The count is not stored: it follows from the handle's size, so the handle must be resized by
// whole entries.
int32_t NbEntrees(Handle table) { return table ? (int32_t)(GetHandleSize(table) / sizeof(ImageInterface)) : 0; }

// The result points into a relocatable block: take it again after a call that may allocate or
// resize memory.
ImageInterface *Entrees(Handle table) { return table ? (ImageInterface *)*table : nullptr; }

// The first entry of the number, replaced by a later one of the wanted scale.
int32_t Cherche(Handle table, int16_t numero, int32_t echelle)
{
    // Returns -1 when the number is absent. With entries of scales 1 and 2 in that order, asking
    // for 2 gives the second, and asking for 3 falls back on the first. Numbers are compared as
    // unsigned 16-bit values, so -1 finds an entry stored as 65535.
    int32_t choix = -1;
    const int32_t n = NbEntrees(table);
    const ImageInterface *e = Entrees(table);
    for (int32_t i = 0; i < n; i++) {
        if (e[i].numero != (uint16_t)numero)
            continue;
        if (choix < 0 || e[i].echelle == echelle)
            choix = i;
    }
    return choix;
}

// The scale only decides which entry is found, not whether one is, so the 1 passed here does not
// limit the test.
Boolean Contient(Handle table, int16_t numero) { return Cherche(table, numero, 1) >= 0; }

// Packs the offscreen into the table under the number: an entry of the
// number (the first, or a later one of scale 1) is overwritten, else one is
// appended. False when memory is short; the offscreen stays the caller's.
Boolean AjouteImage(Handle *table, int16_t numero, int16_t echelle, const Rect &bornes, uint32_t genre,
                    Offscreen *offscreen)
{
    // Packing comes first, so that a failure here leaves the table as it was. From this point on,
    // each failing exit has to free the packed image.
    Handle image = OffscreenPack(offscreen, 1);
    if (!image)
        return false;
    if (!*table) {
        *table = NewHandleMem(0, kTagTable);
        if (!*table) {
            DisposeHandle(image);
            return false;
        }
    }
    int32_t trouve = -1;
    const int32_t n = NbEntrees(*table);
    for (int32_t i = 0; i < n; i++) {
        const ImageInterface &e = Entrees(*table)[i];
        if (e.numero == (uint16_t)numero && (trouve < 0 || e.echelle == 1))
            trouve = i;
    }
    if (trouve < 0) {
        SetHandleSize(*table, (Size)((n + 1) * sizeof(ImageInterface)));
        if (MemError() != noErr) {
            DisposeHandle(image);
            return false;
        }
        // The new entry's bytes are not set yet. Since the test below is skipped in this branch,
        // its image field is not taken for a handle to free.
        trouve = n;
    } else if (Entrees(*table)[trouve].image) {
        // The old image goes only now that nothing further can fail, so an entry is not left with
        // a freed handle.
        DisposeHandle(Entrees(*table)[trouve].image);
    }
    // The entry's address is taken after SetHandleSize, which may have moved the block.
    ImageInterface &e = Entrees(*table)[trouve];
    e.numero = (uint16_t)numero;
    e.echelle = (uint16_t)echelle;
    e.bornes = bornes;
    e.genre = genre;
    e.image = image;
    return true;
}

Boolean ContientMask(const char *nom) { return strcasestr(nom, "mask") != nullptr; }

// Reads "<n>" or "<n>x<scale>" at the start of a file name.
Boolean LitNumeroNom(const char *nom, int16_t *numero, int16_t *echelle)
{
    *numero = 0;
    *echelle = 1;
    // "128x2.png" gives number 128 and scale 2. The x may also stand elsewhere in the name:
    // "128box.png" reads one value only, which is enough, and keeps scale 1.
    if (strchr(nom, 'x')) {
        if (sscanf(nom, "%hdx%hd", numero, echelle) < 1)
            return false;
    } else if (sscanf(nom, "%hd", numero) != 1) {
        return false;
    }
    if (*echelle < 1)
        *echelle = 1;
    // Numbers start at 1, because 0 stands for no image in GetIdImageInterface and
    // GetImageFondSurvol.
    return *numero >= 1;
}

typedef Boolean (*ProcDessineFichier)(Handle donnees, const Rect *cadre);

Boolean DessinePictureFichier(Handle donnees, const Rect *cadre)
{
    DrawPicture(donnees, cadre);
    return true;
}

Boolean DessineBMPFichier(Handle donnees, const Rect *cadre)
{
    // The message text is dropped; the caller learns only whether the drawing worked.
    char message[kTailleMessageBMP];
    return DessineBMP(donnees, cadre, 0, message, false);
}

Handle LitDonnees(const char *chemin, uint32_t genre)
{
    // Pictures need their file header taken off or their signature recognised, while a BMP is used
    // as the raw bytes of the file.
    return genre == kGenreImagePicture ? LitFichierPicture(chemin) : ChargeFichierHandle(chemin);
}

Boolean CadreDonnees(Handle donnees, uint32_t genre, Rect *cadre)
{
    // A picture's frame may start anywhere, so it is moved to the origin: a frame with top 10,
    // left 20, bottom 42 and right 52 becomes 0, 0, 32, 32.
    if (genre == kGenreImagePicture) {
        TeloPictInfo info;
        if (GetPictInfo(donnees, &info) != 0)
            return false;
        *cadre = Rect{0, 0, (int16_t)(info.frame.bottom - info.frame.top),
                      (int16_t)(info.frame.right - info.frame.left)};
        return true;
    }
    return GetTailleBMP(donnees, cadre, nullptr);
}

// The file drawn into a new white offscreen of its frame; null when it
// cannot be read or drawn.
Offscreen *DessineFichierOffscreen(const char *chemin, uint32_t genre)
{
    Handle donnees = LitDonnees(chemin, genre);
    if (!donnees)
        return nullptr;
    Rect cadre;
    Offscreen *offscreen = nullptr;
    // The frame is read only once CadreDonnees has filled it, and an empty one creates no
    // offscreen.
    if (CadreDonnees(donnees, genre, &cadre) && cadre.right > 0 && cadre.bottom > 0)
        offscreen = OffscreenCreate(&cadre);
    if (offscreen) {
        GrafPtr ancien = qd.thePort;
        _SetPort(offscreen);
        const Boolean ok = genre == kGenreImagePicture ? DessinePictureFichier(donnees, &cadre)
                                                       : DessineBMPFichier(donnees, &cadre);
        // The former port comes back before the offscreen may be closed, so that the current port
        // is not left on a closed one.
        _SetPort(ancien);
        if (!ok) {
            TeloClosePortOffscreen(offscreen);
            offscreen = nullptr;
        }
    }
    DisposeHandle(donnees);
    return offscreen;
}

// A picture or BMP image with its mask "<n>mask.<ext>" when there is one
// (dark mask pixels opaque), else with pure white transparent.
Offscreen *ChargeImageMasquee(const char *dossier, const char *nom, int16_t numero, uint32_t genre,
                              const char *extension)
{
    char chemin[2 * kLongueurCheminMax];
    snprintf(chemin, sizeof chemin, "%s%s", dossier, nom);
    Offscreen *image = DessineFichierOffscreen(chemin, genre);
    if (!image)
        return nullptr;
    snprintf(chemin, sizeof chemin, "%s%dmask.%s", dossier, numero, extension);
    Offscreen *masque = FichierExiste(chemin) ? DessineFichierOffscreen(chemin, genre) : nullptr;
    if (!masque) {
        // Without a usable mask, the white that the offscreen started with becomes transparent,
        // and so does pure white inside the image.
        OffscreenCreateOpacityFromColor(image, "FFFFFF");
        return image;
    }
    // Luminance makes light pixels opaque, hence the inversion. Both steps must come before the
    // image is copied in, since they need the mask's own colours.
    OffscreenCreateOpacityFromLuminance(masque);
    OffscreenInvertOpacity(masque);
    OffscreenEmbed(image, masque, 0, 0, kOffscreenEmbedCopy);
    // The mask offscreen now holds the colours as well and is the one handed back, so the image's
    // own offscreen is finished with.
    TeloClosePortOffscreen(image);
    return masque;
}

Offscreen *ChargePNG(const char *chemin)
{
    Rect cadre;
    // Used as a test only: a file whose rectangle cannot be read is refused before it is loaded
    // whole.
    if (!GetRectFilePng(chemin, &cadre))
        return nullptr;
    Handle donnees = ChargeFichierHandle(chemin);
    if (!donnees)
        return nullptr;
    Offscreen *offscreen = ConvertPNGToOffscreen(donnees);
    DisposeHandle(donnees);
    return offscreen;
}

void Concatene(char *destination, size_t taille, const char *a, const char *b)
{
    snprintf(destination, taille, "%s%s", a, b);
}

// The installation's and the user's "Icons" folders, ending with "/".
void DossierIconesInstallation(char *chemin, size_t taille)
{
    Concatene(chemin, taille, GetDossierInstallation(), "Icons/");
}

} // namespace

// Returns a new handle that the caller must dispose of, or null. The whole file's handle is
// released on each path.
Handle LitFichierPicture(const char *path)
{
    if (!path)
        return nullptr;
    Handle fichier = ChargeFichierHandle(path);
    if (!fichier)
        return nullptr;
    const Size taille = GetHandleSize(fichier);
    // A file with this signature has no 512-byte header, so it is kept whole, signature included.
    if (taille >= 4 && memcmp(*fichier, "FPCT", 4) == 0) {
        Handle picture = HandToHandMem(fichier, kTagPictureFichier);
        DisposeHandle(fichier);
        return picture;
    }
    Handle picture = nullptr;
    // Otherwise the header is skipped: a file of 2000 bytes gives a picture of 1488, and one of
    // 512 bytes or less gives null.
    if (taille > kEntetePictureFichier) {
        picture = NewHandleMem(taille - kEntetePictureFichier, kTagPictureFichier);
        if (picture) {
            memcpy(*picture, *fichier + kEntetePictureFichier, (size_t)(taille - kEntetePictureFichier));
            TeloPictInfo info;
            // Any file longer than the header gets this far, so the remaining bytes count as a
            // picture only if GetPictInfo can read them.
            if (GetPictInfo(picture, &info) != 0) {
                DisposeHandle(picture);
                picture = nullptr;
            }
        }
    }
    DisposeHandle(fichier);
    return picture;
}

// Adds a folder's images to the table and returns it. The handle is created on the first image
// when null is passed, so callers must keep the returned value; it is still null if nothing was
// added.
Handle ChargeImagesDossier(const char *dossier, Handle table, Boolean icones, Boolean fonds)
{
    if (!dossier || !dossier[0] || !DossierExiste(dossier))
        return table;
    char motif[2 * kLongueurCheminMax];
    // The folder is accepted with or without its final slash; the same care is taken for the base
    // path below.
    snprintf(motif, sizeof motif, "%s%s*.*", dossier, dossier[strlen(dossier) - 1] == '/' ? "" : "/");
    char base[2 * kLongueurCheminMax];
    snprintf(base, sizeof base, "%s%s", dossier, dossier[strlen(dossier) - 1] == '/' ? "" : "/");
    GrafPtr ancien = qd.thePort;
    TeloFindFileRec trouve = {};
    trouve.recordSize = kTeloFindFileRecordSize;
    for (Boolean encore = TeloFindFirstFile(motif, &trouve); encore; encore = TeloFindNextFile(&trouve)) {
        if (trouve.foundAttributes & kTeloAttrFolder)
            continue;
        const char *nom = trouve.name;
        int16_t numero, echelle;
        if (!LitNumeroNom(nom, &numero, &echelle))
            continue;
        const Boolean estFond = numero >= kImageFondOff && numero <= kImageFondOnSurvol;
        // Numbers from kImageFondOff to kImageFondOnSurvol are backgrounds and the others icons,
        // and each kind loads only if its own switch is on.
        if (estFond ? !fonds : !icones)
            continue;
        const char *point = strrchr(nom, '.');
        if (!point)
            continue;
        const char *extension = point + 1;
        Offscreen *offscreen = nullptr;
        uint32_t genre;
        if (strcasecmp(extension, "pct") == 0 && !ContientMask(nom)) {
            genre = kGenreImagePicture;
            offscreen = ChargeImageMasquee(base, nom, numero, genre, "pct");
        } else if (strcasecmp(extension, "bmp") == 0 && !ContientMask(nom)) {
            genre = kGenreImageBMP;
            offscreen = ChargeImageMasquee(base, nom, numero, genre, "bmp");
        } else if (strcasecmp(extension, "png") == 0) {
            genre = kGenreImagePNG;
            char chemin[4 * kLongueurCheminMax];
            snprintf(chemin, sizeof chemin, "%s%s", base, nom);
            offscreen = ChargePNG(chemin);
        } else {
            continue;
        }
        if (!offscreen)
            continue;
        if (echelle > 1) {
            // Relabelling gives a separate offscreen, so the first is closed whether or not this
            // worked.
            Offscreen *mis = OffscreenRelabelBackingScale(offscreen, echelle);
            TeloClosePortOffscreen(offscreen);
            offscreen = mis;
            if (!offscreen)
                continue;
        }
        Rect bornes;
        // Read after the relabelling, so that the entry keeps the bounds of the offscreen that is
        // really packed.
        OffscreenGetInfo(offscreen, &bornes, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
        // A failure is passed over: that image is left out and the scan goes on. The table holds a
        // packed form, so the offscreen is closed in both cases.
        AjouteImage(&table, numero, echelle, bornes, genre, offscreen);
        TeloClosePortOffscreen(offscreen);
    }
    TeloFindClose(&trouve);
    _SetPort(ancien);
    return table;
}

// The order of the calls sets the priority, since an image loaded later replaces an entry of its
// number: the common icons first, then the chosen icon set, then the background set.
Handle ConstruitTableImagesInterface(const char *pathIcones, const char *pathFonds)
{
    char commun[2 * kLongueurCheminMax];
    DossierIconesInstallation(commun, sizeof commun);
    strncat(commun, "Common/", sizeof commun - strlen(commun) - 1);
    Handle table = ChargeImagesDossier(commun, nullptr, true, false);
    // With no common image there is still an empty table, to which AjouteIconeCouleur can add.
    if (!table)
        table = NewHandleMem(0, kTagTable);
    // Without a background folder, the icon set's own backgrounds are taken; with one, they are
    // ignored and only that folder supplies them.
    const Boolean avecFonds = !pathFonds || !pathFonds[0];
    if (pathIcones && pathIcones[0])
        table = ChargeImagesDossier(pathIcones, table, true, avecFonds);
    if (!avecFonds)
        table = ChargeImagesDossier(pathFonds, table, false, true);
    return table;
}

void GetPathJeuIconesDefaut(char *path, size_t taille)
{
    char dossier[2 * kLongueurCheminMax];
    DossierIconesInstallation(dossier, sizeof dossier);
    snprintf(path, taille, "%s2004/", dossier);
}

void GetPathJeuIconesFondDefaut(char *path, size_t taille)
{
    char dossier[2 * kLongueurCheminMax];
    DossierIconesInstallation(dossier, sizeof dossier);
    snprintf(path, taille, "%sAqua/", dossier);
}

// Overwrites both paths and the background switch. ChargeImagesInterface calls it if it has not
// run yet, so it must be called before a user's choice is stored in Prefs, or the first load
// replaces that choice.
void InitPreferencesJeuxIcones(void)
{
    sPreferencesInitialisees = true;
    GetPathJeuIconesDefaut(Prefs.PathJeuIcones, sizeof Prefs.PathJeuIcones);
    GetPathJeuIconesFondDefaut(Prefs.PathJeuIconesFond, sizeof Prefs.PathJeuIconesFond);
    Prefs.UtiliseFondJeuIcone = 0;
}

void ChargeImagesInterface(void)
{
    if (!sPreferencesInitialisees)
        InitPreferencesJeuxIcones();
    // Freeing the old set first means that the install below replaces null, so its returned handle
    // can be ignored.
    LibereTableImagesInterface();
    InstalleTableImagesInterface(ConstruitTableImagesInterface(Prefs.PathJeuIcones, Prefs.PathJeuIconesFond));
}

// Takes over the new table and returns the former one without freeing it; the caller then owns
// that one. Null is accepted and clears the flags.
Handle InstalleTableImagesInterface(Handle table)
{
    Handle ancienne = sTable;
    sTable = table;
    // Backgrounds are offered only if the preference asks for them and both the off and on images
    // exist; the two hover images are optional.
    sFondsDisponibles = Prefs.UtiliseFondJeuIcone && Contient(table, kImageFondOff) && Contient(table, kImageFondOn);
    sSurvolOff = Contient(table, kImageFondOffSurvol) ? kImageFondOffSurvol : 0;
    sSurvolOn = Contient(table, kImageFondOnSurvol) ? kImageFondOnSurvol : 0;
    return ancienne;
}

// Frees the packed images before the array that holds their handles. It does not touch sTable, so
// an installed table must go through LibereTableImagesInterface.
void LibereTableImages(Handle table)
{
    if (!table)
        return;
    const int32_t n = NbEntrees(table);
    for (int32_t i = 0; i < n; i++)
        if (Entrees(table)[i].image)
            DisposeHandle(Entrees(table)[i].image);
    DisposeHandle(table);
}

void LibereTableImagesInterface(void)
{
    // Null is installed before anything is freed, so that sTable does not point to a released
    // table.
    Handle table = InstalleTableImagesInterface(nullptr);
    LibereTableImages(table);
}

Handle GetTableImagesInterface(void) { return sTable; }

int16_t GetNbImagesInterface(void) { return (int16_t)NbEntrees(sTable); }

int16_t GetIdImageInterface(int16_t i)
{
    // An index outside the table gives 0, which is no image's number when loaded from a file.
    return i >= 0 && i < NbEntrees(sTable) ? (int16_t)Entrees(sTable)[i].numero : 0;
}

int16_t GetIndexImageInterface(int16_t numero, int16_t echelle) { return (int16_t)Cherche(sTable, numero, echelle); }

// Looks at the table only; FondsImagesDisponibles also takes the preference into account, as it
// was at the last install.
Boolean ExisteFondsImagesInterface(void) { return Contient(sTable, kImageFondOff) && Contient(sTable, kImageFondOn); }

Boolean FondsImagesDisponibles(void) { return sFondsDisponibles; }

int16_t GetImageFondSurvol(Boolean on) { return on ? sSurvolOn : sSurvolOff; }

// The colour icon of the number, on the key colour made transparent, added
// to the installed table.
static void AjouteIconeCouleur(int16_t numero)
{
    CIconHandle icone = GetCIcon(numero);
    if (!icone)
        return;
    Rect r = (*icone)->iconPMap.bounds;
    // The bounds are moved to the origin, and serve both as the drawing rectangle and as the
    // entry's bounds.
    _OffsetRect(&r, (int16_t)-r.left, (int16_t)-r.top);
    Offscreen *offscreen = r.right > 0 && r.bottom > 0 ? OffscreenCreate(&r) : nullptr;
    if (offscreen) {
        GrafPtr ancien = qd.thePort;
        _SetPort(offscreen);
        // The same colour as kCouleurFondIcone, each byte doubled to 16 bits: 03 becomes 0x0303.
        // The two must change together, or the background stays visible.
        RGBColor cle = {0x0303, 0x0404, 0x0505};
        RGBColor encre;
        GetForeColor(&encre);
        RGBForeColor(&cle);
        PaintRect(&r);
        RGBForeColor(&encre);
        PlotCIcon(&r, icone);
        _SetPort(ancien);
        OffscreenCreateOpacityFromColor(offscreen, kCouleurFondIcone);
        // No table is created here: without an installed one the icon is dropped and DessineImage
        // paints its plain rectangle.
        if (sTable)
            AjouteImage(&sTable, numero, 1, r, kGenreImageIcone, offscreen);
        TeloClosePortOffscreen(offscreen);
    }
    DisposCIcon(icone);
}

void DessineImage(const Rect *rect, int16_t numero, Boolean etire, int16_t opacite, int16_t saturation)
{
    if (!rect || !qd.thePort)
        return;
    const int32_t echelle = TeloGetPortBackingScale(qd.thePort);
    int32_t i = Cherche(sTable, numero, echelle);
    // A missing number is tried once as a colour icon. If that works, the entry stays in the table
    // and later calls find it directly.
    if (i < 0) {
        AjouteIconeCouleur(numero);
        i = Cherche(sTable, numero, echelle);
    }
    if (i < 0) {
        // Nothing has that number: the rectangle is filled in the port's current colour and
        // pattern.
        PaintRect(rect);
        return;
    }
    // The entry is copied, since a pointer into the table could go stale when unpacking allocates
    // memory.
    const ImageInterface entree = Entrees(sTable)[i];
    Rect destination = entree.bornes;
    // Unstretched, only the rectangle's top-left counts: bounds 0, 0, 24, 24 drawn at left 10, top
    // 20 cover 10 to 34 across and 20 to 44 down.
    if (etire)
        destination = *rect;
    else
        _OffsetRect(&destination, rect->left, rect->top);
    Offscreen *image = OffscreenUnpack(entree.image);
    if (!image)
        return;
    if (opacite != 100)
        OffscreenFadeOpacity(image, opacite);
    // 100 means unchanged and the adjustment is relative to it: a saturation of 60 passes -40.
    if (saturation != 100)
        OffscreenBCS(image, 0, 0, (float)(saturation - 100));
    RGBColor encre, fond;
    GetForeColor(&encre);
    GetBackColor(&fond);
    // The copy is made with black on white whatever the port's colours are; these are saved above
    // and put back afterwards.
    ForeColor(kTeloBlackColor);
    BackColor(kTeloWhiteColor);
    CopieOffscreenDansPort(image, &entree.bornes, &destination, true);
    TeloClosePortOffscreen(image);
    RGBForeColor(&encre);
    RGBBackColor(&fond);
}

void DessineImageId(const Rect *rect, int16_t numero, Boolean etire) { DessineImage(rect, numero, etire, 100, 100); }

static Rect Rect32(int16_t x, int16_t y) { return Rect{y, x, (int16_t)(y + 32), (int16_t)(x + 32)}; }

// Weak while an older stand-in of the staff curves still defines it.
__attribute__((weak)) void DessineIcone32(int16_t numero, int16_t x, int16_t y)
{
    // The image keeps its natural size, so the 32 by 32 extent matters only for the rectangle
    // painted when the image is missing.
    const Rect r = Rect32(x, y);
    DessineImage(&r, numero, false, 100, 100);
}

void DessineImage32Etire(int16_t numero, int16_t x, int16_t y)
{
    const Rect r = Rect32(x, y);
    DessineImage(&r, numero, true, 100, 100);
}

void DessineIcone32Estompee(int16_t numero, int16_t x, int16_t y, Boolean estompee)
{
    const Rect r = Rect32(x, y);
    // Dimming is done by opacity alone, at half strength, so the background shows through.
    DessineImage(&r, numero, false, estompee ? 50 : 100, 100);
}

void SetIconeItemMenu(MenuHandle menu, int16_t item, int16_t numero)
{
    if (!menu)
        return;
    // Menu icon numbers are 256 below the icon's resource number: 300 is passed as 44. This is set
    // first, so it remains if no table image can be used.
    SetItemIcon(menu, item, (int16_t)(numero - 256));
    // No port is being drawn in here, so the default scale chooses the entry.
    const int32_t i = Cherche(sTable, numero, TeloGetDefaultBackingScale());
    if (i < 0)
        return;
    Offscreen *image = OffscreenUnpack(Entrees(sTable)[i].image);
    if (!image)
        return;
    SetItemOffscreen(menu, item, image);
    TeloClosePortOffscreen(image);
}

// What a set folder holds: bit 0 icons, bit 1 backgrounds.
static int32_t ContenuJeu(const char *dossier)
{
    // The folder must end with its separator, because the pattern is appended directly.
    char motif[2 * kLongueurCheminMax];
    snprintf(motif, sizeof motif, "%s*.*", dossier);
    int32_t contenu = 0;
    TeloFindFileRec trouve = {};
    trouve.recordSize = kTeloFindFileRecordSize;
    // The search ends early once both bits are set, since nothing more can be learnt.
    for (Boolean encore = TeloFindFirstFile(motif, &trouve); encore && contenu != 3;
         encore = TeloFindNextFile(&trouve)) {
        int16_t numero = 0;
        if ((trouve.foundAttributes & kTeloAttrFolder) || sscanf(trouve.name, "%hd", &numero) != 1 || numero < 1)
            continue;
        // The conditional applies to the whole range test: a number within the background range
        // adds 2, any other adds 1.
        contenu |= numero >= kImageFondOff && numero <= kImageFondOnSurvol ? 2 : 1;
    }
    TeloFindClose(&trouve);
    return contenu;
}

// Appends to the list a path for each subfolder of the parent that holds the wanted kind. The
// parent must be empty or end with its separator.
static void AjouteJeux(Handle liste, const char *parent, Boolean fonds)
{
    if (!parent[0] || !DossierExiste(parent))
        return;
    char motif[2 * kLongueurCheminMax];
    snprintf(motif, sizeof motif, "%s*", parent);
    TeloFindFileRec trouve = {};
    trouve.recordSize = kTeloFindFileRecordSize;
    for (Boolean encore = TeloFindFirstFile(motif, &trouve); encore; encore = TeloFindNextFile(&trouve)) {
        // "Common" is not a choice, as ConstruitTableImagesInterface loads it under whichever set
        // is chosen.
        if (!(trouve.foundAttributes & kTeloAttrFolder) || strcasecmp(trouve.name, "Common") == 0)
            continue;
        char chemin[2 * kLongueurCheminMax];
        snprintf(chemin, sizeof chemin, "%s%s%c", parent, trouve.name, SeparateurChemin());
        if (!(ContenuJeu(chemin) & (fonds ? 2 : 1)))
            continue;
        const size_t n = strlen(chemin) + 1;
        Ptr copie = NewPtrMem((Size)n, kTagChemin);
        if (!copie)
            continue;
        memcpy(copie, chemin, n);
        // The size before growth is also the offset of the new pointer. If the list cannot grow,
        // the copied path is freed and that set is left out.
        const Size taille = GetHandleSize(liste);
        SetHandleSize(liste, taille + (Size)sizeof(Ptr));
        if (MemError() != noErr) {
            DisposePtr(copie);
            continue;
        }
        memcpy(*liste + taille, &copie, sizeof copie);
    }
    TeloFindClose(&trouve);
}

// The list is an array of pointers to C strings, each a path ending with a separator, with the
// installation's sets before the user's. It may be empty, and is released with
// DisposeListeJeuxIcones.
Handle GetListeJeuxIcones(Boolean fonds)
{
    Handle liste = NewHandleMem(0, kTagListe);
    if (!liste)
        return nullptr;
    char dossier[2 * kLongueurCheminMax];
    DossierIconesInstallation(dossier, sizeof dossier);
    AjouteJeux(liste, dossier, fonds);
    GetDossierIconesUtilisateur(dossier, sizeof dossier);
    AjouteJeux(liste, dossier, fonds);
    return liste;
}

void DisposeListeJeuxIcones(Handle liste)
{
    if (!liste)
        return;
    const int32_t n = (int32_t)(GetHandleSize(liste) / sizeof(Ptr));
    // The strings are separate blocks that only the list refers to, so they go before the handle.
    for (int32_t i = 0; i < n; i++) {
        Ptr p;
        memcpy(&p, *liste + i * sizeof(Ptr), sizeof p);
        DisposePtr(p);
    }
    DisposeHandle(liste);
}
