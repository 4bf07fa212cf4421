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
#include "BreDossiers.h"
#include "BreProgression.h"
#include "TeloTypes.h"
#include "SBMP.h"
#include "SDESSIN.h"
#include "Shapes.h"
#include "Appearance.h"
#include "BreDivers.h"
#include "BreDockEtat.h"
#include "BreDossiers.h"
#include "BrePalettes.h"
#include "ThemeState.h"
#include "StandardFile.h"
#include "BreItems.h"
#include "Light.h"
#include "CopyBits.h"
#include "BrePalettes.h"
#include "ExtendedTE.h"
#include "QuickDraw.h"
#include "WindowProc.h"
#include "Dialogs.h"
#include "BreStyles.h"
#include "BreListes.h"
#include "QuickDrawText.h"
#include "TextState.h"

#include <algorithm>
#include <string>
#include <unordered_set>
#include <vector>

#include <cstring>
#include <strings.h>

namespace {

// These tags go with the allocations below: the image table, the list of icon sets, one path in
// that list, a deferred image and picture data. No code here reads a tag back to learn what a
// block holds.
const OSType kTagTable = TELO_FOURCC('j', 'e', 'u', 'i');
const OSType kTagListe = TELO_FOURCC('l', 's', 'i', 'c');
const OSType kTagChemin = TELO_FOURCC('p', 'i', 'c', 'o');
const OSType kTagDifferee = TELO_FOURCC('p', 'i', 'd', 'f');
const OSType kTagPictureFichier = TELO_FOURCC('f', 'p', 'c', 't');

// Bytes of the header that precedes a picture in a picture file.
const int32_t kEntetePictureFichier = 512;
// The colour a colour icon is plotted on, then made transparent.
const char kCouleurFondIcone[] = "030405";

// The installed table, owned here until InstalleTableImagesInterface hands it back. It is a bare
// array of ImageInterface records whose count comes from the handle's size. Drawing can shorten
// it, because DecodeImageTable removes an entry whose files do not decode, so an index is good
// only until the next decoding.
Handle sTable = nullptr;
// The images of the installed set's PNG files are decoded at their first
// use, not all at start: until then such an entry's image is one of these
// handles, which holds the file's path, then the paths of the earlier files
// of the number it replaced (each ending with a nul), tried in turn when a
// later one does not decode; its bounds are those the file's header gives.
std::unordered_set<Handle> sDifferees;
// Icon numbers the installed table was asked for and the resources lack.
std::vector<int16_t> sAbsentes;
// This and the two hover numbers are worked out once, when a table is installed. A later change of
// Prefs.UtiliseFondJeuIcone is seen only at the next installation.
Boolean sFondsDisponibles = false;
// Zero means that the set has no hover background of that state.
int16_t sSurvolOff = 0, sSurvolOn = 0;

// A null table counts as empty, so the searches below accept one without a test of their own.
int32_t NbEntrees(Handle table) { return table ? (int32_t)(GetHandleSize(table) / sizeof(ImageInterface)) : 0; }

// The pointer leads into the handle's block and is stale once the block is resized. Fetch it again
// after anything that may add or remove an entry.
ImageInterface *Entrees(Handle table) { return table ? (ImageInterface *)*table : nullptr; }

// The first entry of the number, replaced by a later one of the wanted scale.
int32_t Cherche(Handle table, int16_t numero, int32_t echelle)
{
    // With entries of scale 1 then 2 for a number, a wanted scale of 2 picks the second, while a
    // wanted scale of 3 keeps the first. If several have the wanted scale, the last one wins.
    int32_t choix = -1;
    const int32_t n = NbEntrees(table);
    const ImageInterface *e = Entrees(table);
    for (int32_t i = 0; i < n; i++) {
        // The number is stored unsigned, so the argument is cast the same way; a negative number
        // would otherwise never compare equal.
        if (e[i].numero != (uint16_t)numero)
            continue;
        if (choix < 0 || e[i].echelle == echelle)
            choix = i;
    }
    return choix;
}

// Tells only that an entry exists. A deferred image counts even though its file may later turn out
// not to decode.
Boolean Contient(Handle table, int16_t numero) { return Cherche(table, numero, 1) >= 0; }

// Packs the offscreen into the table under the number: an entry of the
// number (the first, or a later one of scale 1) is overwritten, else one is
// appended. False when memory is short; the offscreen stays the caller's.
// The entry a new image of the number overwrites: the first of the number,
// or a later one of scale 1; -1 for none.
int32_t Remplacee(Handle table, int16_t numero)
{
    // An entry of the number is found whatever its scale, so PlaceImage appends only when the
    // number is absent. A file of scale 2 thus takes the place of the scale 1 image of the same
    // number.
    int32_t trouve = -1;
    const int32_t n = NbEntrees(table);
    for (int32_t i = 0; i < n; i++) {
        const ImageInterface &e = Entrees(table)[i];
        if (e.numero == (uint16_t)numero && (trouve < 0 || e.echelle == 1))
            trouve = i;
    }
    return trouve;
}

// Being deferred is a matter of membership in the set, not of the block's contents, so a deferred
// handle must be registered when made and leave the set when freed.
Boolean EstDifferee(Handle image) { return image && sDifferees.count(image) != 0; }

void LibereImage(Handle image)
{
    if (!image)
        return;
    // The handle leaves the set before it is disposed of. If it stayed, a later block given the
    // same handle value would be taken for a list of paths.
    sDifferees.erase(image);
    DisposeHandle(image);
}

// Puts the packed image (or a deferred one) into the table under the
// number: an entry of the number (the first, or a later one of scale 1) is
// overwritten, else one is appended. False when memory is short; the image
// is then freed.
Boolean PlaceImage(Handle *table, int16_t numero, int16_t echelle, const Rect &bornes, uint32_t genre, Handle image)
{
    // The image belongs to this function from the call on: it ends in the table or is freed. The
    // table may start null and is then created through the pointer.
    if (!*table) {
        *table = NewHandleMem(0, kTagTable);
        if (!*table) {
            LibereImage(image);
            return false;
        }
    }
    int32_t trouve = Remplacee(*table, numero);
    const int32_t n = NbEntrees(*table);
    if (trouve < 0) {
        // The block may move when it grows, which is why the entry is addressed only after this
        // call. On failure the count is unchanged and the existing entries stay valid.
        SetHandleSize(*table, (Size)((n + 1) * sizeof(ImageInterface)));
        if (MemError() != noErr) {
            LibereImage(image);
            return false;
        }
        trouve = n;
    } else if (Entrees(*table)[trouve].image) {
        // The old image goes only once nothing can fail any more. When it was a deferred one,
        // NouvelleDifferee has already copied its paths into the new image.
        LibereImage(Entrees(*table)[trouve].image);
    }
    ImageInterface &e = Entrees(*table)[trouve];
    e.numero = (uint16_t)numero;
    e.echelle = (uint16_t)echelle;
    e.bornes = bornes;
    e.genre = genre;
    e.image = image;
    return true;
}

// Packs the offscreen into the table under the number (PlaceImage); the
// offscreen stays the caller's.
Boolean AjouteImage(Handle *table, int16_t numero, int16_t echelle, const Rect &bornes, uint32_t genre,
                    Offscreen *offscreen)
{
    // A null result from the packing leaves the table untouched. Otherwise PlaceImage takes the
    // packed handle, and the caller still has to close the offscreen.
    Handle image = OffscreenPack(offscreen, 1);
    return image && PlaceImage(table, numero, echelle, bornes, genre, image);
}

// The word is looked for anywhere in the name and in either case, so "12Mask.bmp" is recognised as
// well as "12mask.bmp".
Boolean ContientMask(const char *nom) { return strcasestr(nom, "mask") != nullptr; }

// Reads "<n>" or "<n>x<scale>" at the start of a file name.
Boolean LitNumeroNom(const char *nom, int16_t *numero, int16_t *echelle)
{
    *numero = 0;
    *echelle = 1;
    // "12x2.png" gives number 12 and scale 2, and "12.png" gives 12 and 1. An x elsewhere in the
    // name does no harm: "12 box.png" still reads 12, the second conversion fails and the scale
    // stays 1.
    if (strchr(nom, 'x')) {
        if (sscanf(nom, "%hdx%hd", numero, echelle) < 1)
            return false;
    } else if (sscanf(nom, "%hd", numero) != 1) {
        return false;
    }
    // A scale of zero or less, as in "5x0.png", counts as 1, so callers can divide by it.
    if (*echelle < 1)
        *echelle = 1;
    return *numero >= 1;
}

typedef Boolean (*ProcDessineFichier)(Handle donnees, const Rect *cadre);

Boolean DessinePictureFichier(Handle donnees, const Rect *cadre)
{
    // DrawPicture reports nothing back, hence the constant result; the failure test in
    // DessineFichierOffscreen matters for the BMP branch.
    DrawPicture(donnees, cadre);
    return true;
}

Boolean DessineBMPFichier(Handle donnees, const Rect *cadre)
{
    // The call needs a buffer for its message, but the text is dropped here and only the result is
    // passed on.
    char message[kTailleMessageBMP];
    return DessineBMP(donnees, cadre, 0, message, false);
}

Handle LitDonnees(const char *chemin, uint32_t genre)
{
    // Pictures go through LitFichierPicture, which deals with the header of the file; the other
    // kind is the file's bytes as they are. In both cases the caller disposes of the handle.
    return genre == kGenreImagePicture ? LitFichierPicture(chemin) : ChargeFichierHandle(chemin);
}

Boolean CadreDonnees(Handle donnees, uint32_t genre, Rect *cadre)
{
    // The picture's frame is moved to the origin: a frame from 10 to 42 on both axes becomes 0 to
    // 32. The offscreen and the drawing can then share one rectangle.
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
    // Not initialised, because it is read only after CadreDonnees has succeeded; the order of the
    // tests in the condition below matters.
    Rect cadre;
    Offscreen *offscreen = nullptr;
    if (CadreDonnees(donnees, genre, &cadre) && cadre.right > 0 && cadre.bottom > 0)
        offscreen = OffscreenCreate(&cadre);
    if (offscreen) {
        // The drawing goes to the current port, so the offscreen is made current for its duration.
        // The caller's port is put back before a failed offscreen is closed, so that the current
        // port is never a closed one.
        GrafPtr ancien = qd.thePort;
        _SetPort(offscreen);
        const Boolean ok = genre == kGenreImagePicture ? DessinePictureFichier(donnees, &cadre)
                                                       : DessineBMPFichier(donnees, &cadre);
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
    // The folder is joined to the name as it stands and must end with its separator, as
    // ChargeDossier sees to.
    char chemin[2 * kLongueurCheminMax];
    snprintf(chemin, sizeof chemin, "%s%s", dossier, nom);
    Offscreen *image = DessineFichierOffscreen(chemin, genre);
    if (!image)
        return nullptr;
    // The mask's name is built from the number alone, without the scale: "12.bmp" and "12x2.bmp"
    // both look for "12mask.bmp".
    snprintf(chemin, sizeof chemin, "%s%dmask.%s", dossier, numero, extension);
    Offscreen *masque = FichierExiste(chemin) ? DessineFichierOffscreen(chemin, genre) : nullptr;
    if (!masque) {
        // This branch also serves when the mask file exists but cannot be read or drawn, so a bad
        // mask does not lose the image.
        OffscreenCreateOpacityFromColor(image, "FFFFFF");
        return image;
    }
    // Opacity is first taken from the mask's brightness, then inverted so that dark pixels become
    // the opaque ones. The image is then embedded in the mask's offscreen, and it is that one
    // which is returned; the image's own is closed.
    OffscreenCreateOpacityFromLuminance(masque);
    OffscreenInvertOpacity(masque);
    OffscreenEmbed(image, masque, 0, 0, kOffscreenEmbedCopy);
    TeloClosePortOffscreen(image);
    return masque;
}

Offscreen *ChargePNG(const char *chemin)
{
    // The header is tested before the whole file is loaded, so a file that is no PNG is turned
    // down early. The rectangle itself is not used.
    Rect cadre;
    if (!GetRectFilePng(chemin, &cadre))
        return nullptr;
    Handle donnees = ChargeFichierHandle(chemin);
    if (!donnees)
        return nullptr;
    Offscreen *offscreen = ConvertPNGToOffscreen(donnees);
    DisposeHandle(donnees);
    return offscreen;
}

// The bounds in points of a PNG file of this many pixels a point, from its
// header alone, as OffscreenRelabelBackingScale gives them once decoded.
Boolean BornesPNG(const char *chemin, int16_t echelle, Rect *bornes)
{
    Rect cadre;
    if (!GetRectFilePng(chemin, &cadre) || cadre.right <= 0 || cadre.bottom <= 0)
        return false;
    if (echelle > 1) {
        // The size is multiplied and truncated: 65 pixels at scale 2 give 32 points, not 33.
        // DecodeImageTable later overwrites these bounds with those of the decoded image.
        const float k = 1.0f / (float)echelle;
        cadre.right = (int16_t)(int32_t)((float)cadre.right * k);
        cadre.bottom = (int16_t)(int32_t)((float)cadre.bottom * k);
    }
    *bornes = cadre;
    return true;
}

// A deferred image of the file, before the paths of `ancienne` (a deferred
// image it replaces, or null); null when memory is short.
Handle NouvelleDifferee(const char *chemin, Handle ancienne)
{
    // The length includes the closing nul, so the block reads as the new path, its nul, then the
    // older paths with theirs. DecodeImageTable relies on this order to try the latest file first.
    const Size longueur = (Size)strlen(chemin) + 1;
    const Size suite = ancienne ? GetHandleSize(ancienne) : 0;
    Handle image = NewHandleMem(longueur + suite, kTagDifferee);
    if (!image)
        return nullptr;
    memcpy(*image, chemin, (size_t)longueur);
    if (suite)
        memcpy(*image + longueur, *ancienne, (size_t)suite);
    // From here on EstDifferee recognises the handle. The replaced image is not freed here;
    // PlaceImage does that when it overwrites the entry.
    sDifferees.insert(image);
    return image;
}

// Notes the PNG file under the number, to be decoded at its first use;
// false when it is to be decoded now: its header unreadable, memory short,
// or the entry it would replace holding a decoded image, which a file that
// does not decode must leave in place.
Boolean AjouteDifferee(Handle *table, const char *chemin, int16_t numero, int16_t echelle)
{
    Rect bornes;
    if (!BornesPNG(chemin, echelle, &bornes))
        return false;
    // The table may still be null at this point; it then has no entries and there is nothing to
    // replace.
    const int32_t remplacee = Remplacee(*table, numero);
    Handle ancienne = remplacee >= 0 ? Entrees(*table)[remplacee].image : nullptr;
    // Only a deferred image can be chained, since its block holds paths. A decoded one, such as an
    // earlier BMP of the number, sends the caller to the immediate decoding, which replaces it
    // only on success.
    if (ancienne && !EstDifferee(ancienne))
        return false;
    // The older paths must be copied before PlaceImage runs, as it frees the image they are in. If
    // PlaceImage fails it frees the new image too, so nothing is left to release here.
    Handle image = NouvelleDifferee(chemin, ancienne);
    return image && PlaceImage(table, numero, echelle, bornes, kGenreImagePNG, image);
}

void Concatene(char *destination, size_t taille, const char *a, const char *b)
{
    // A result too long for the buffer is cut short, still ending with a nul.
    snprintf(destination, taille, "%s%s", a, b);
}

// The installation's and the user's "Icons" folders, ending with "/".
void DossierIconesInstallation(char *chemin, size_t taille)
{
    // No separator is added, so the installation folder has to end with one already.
    Concatene(chemin, taille, GetDossierInstallation(), "Icons/");
}

} // namespace

Handle LitFichierPicture(const char *path)
{
    if (!path)
        return nullptr;
    Handle fichier = ChargeFichierHandle(path);
    if (!fichier)
        return nullptr;
    const Size taille = GetHandleSize(fichier);
    // A file that starts with these four bytes has no 512-byte header: it is kept whole, signature
    // included.
    if (taille >= 4 && memcmp(*fichier, "FPCT", 4) == 0) {
        Handle picture = HandToHandMem(fichier, kTagPictureFichier);
        DisposeHandle(fichier);
        return picture;
    }
    Handle picture = nullptr;
    // Something must follow the header: a file of 512 bytes or fewer gives null. The rest is
    // copied to a handle of its own, and GetPictInfo must accept it, or it is dropped.
    if (taille > kEntetePictureFichier) {
        picture = NewHandleMem(taille - kEntetePictureFichier, kTagPictureFichier);
        if (picture) {
            memcpy(*picture, *fichier + kEntetePictureFichier, (size_t)(taille - kEntetePictureFichier));
            TeloPictInfo info;
            if (GetPictInfo(picture, &info) != 0) {
                DisposeHandle(picture);
                picture = nullptr;
            }
        }
    }
    DisposeHandle(fichier);
    return picture;
}

namespace {

// The folder's images added to the table; a PNG file only noted, to be
// decoded at its first use, when `differe`.
Handle ChargeDossier(const char *dossier, Handle table, Boolean icones, Boolean fonds, Boolean differe)
{
    // The table is passed back in each case, so callers write table = ChargeDossier(...). It may
    // come in null and is created when the first image is added; with no usable image it stays
    // null.
    if (!dossier || !dossier[0] || !DossierExiste(dossier))
        return table;
    char motif[2 * kLongueurCheminMax];
    snprintf(motif, sizeof motif, "%s%s*.*", dossier, dossier[strlen(dossier) - 1] == '/' ? "" : "/");
    char base[2 * kLongueurCheminMax];
    snprintf(base, sizeof base, "%s%s", dossier, dossier[strlen(dossier) - 1] == '/' ? "" : "/");
    // Loading pictures and BMP files switches ports; the caller's port is put back once the whole
    // folder has been read.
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
        // Backgrounds are told from icons only by their number, which lies in one continuous
        // range. ContenuJeu uses the same range, and the two must agree for a listed set to load
        // what it promises.
        const Boolean estFond = numero >= kImageFondOff && numero <= kImageFondOnSurvol;
        if (estFond ? !fonds : !icones)
            continue;
        const char *point = strrchr(nom, '.');
        if (!point)
            continue;
        const char *extension = point + 1;
        Offscreen *offscreen = nullptr;
        uint32_t genre;
        // Mask files are passed over as images of their own, for picture and BMP files, because
        // ChargeImageMasquee picks them up with the image they belong to.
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
            // When the file cannot be deferred, control falls through to the decoding below, which
            // then either replaces the entry or leaves it alone.
            if (differe && AjouteDifferee(&table, chemin, numero, echelle))
                continue;
            offscreen = ChargePNG(chemin);
        } else {
            continue;
        }
        if (!offscreen)
            continue;
        if (echelle > 1) {
            // The relabelled image is another offscreen, so the first is closed whether or not the
            // call gave one. Losing the image here skips this file only.
            Offscreen *mis = OffscreenRelabelBackingScale(offscreen, echelle);
            TeloClosePortOffscreen(offscreen);
            offscreen = mis;
            if (!offscreen)
                continue;
        }
        Rect bornes;
        // Read after the relabelling, so the bounds stored in the table are in points and not in
        // pixels.
        OffscreenGetInfo(offscreen, &bornes, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
        AjouteImage(&table, numero, echelle, bornes, genre, offscreen);
        TeloClosePortOffscreen(offscreen);
    }
    TeloFindClose(&trouve);
    _SetPort(ancien);
    return table;
}

} // namespace

Handle ChargeImagesDossier(const char *dossier, Handle table, Boolean icones, Boolean fonds)
{
    // Without deferral, each image this call adds is decoded on return, so a bad file leaves no
    // entry behind.
    return ChargeDossier(dossier, table, icones, fonds, false);
}

Handle ConstruitTableImagesInterface(const char *pathIcones, const char *pathFonds)
{
    char commun[2 * kLongueurCheminMax];
    DossierIconesInstallation(commun, sizeof commun);
    strncat(commun, "Common/", sizeof commun - strlen(commun) - 1);
    // The folders are loaded from the most general to the most particular, since a later image of
    // a number replaces an earlier one. The common folder gives icons only; its backgrounds are
    // left out.
    Handle table = ChargeDossier(commun, nullptr, true, false, true);
    // With no common image there is still an empty table to go on with; a missing set then gives
    // an empty result rather than null, memory permitting.
    if (!table)
        table = NewHandleMem(0, kTagTable);
    // Backgrounds come from one folder: that of the background set when a path is given, else the
    // icon set itself. With both paths given, backgrounds lying in the icon folder are ignored.
    const Boolean avecFonds = !pathFonds || !pathFonds[0];
    if (pathIcones && pathIcones[0])
        table = ChargeDossier(pathIcones, table, true, avecFonds, true);
    if (!avecFonds)
        table = ChargeDossier(pathFonds, table, false, true, true);
    return table;
}

Boolean DecodeImageTable(Handle table, int32_t i)
{
    if (i < 0 || i >= NbEntrees(table))
        return false;
    // An entry already decoded is left as it is, which makes repeated calls cheap. On true the
    // entry at i holds a packed image; on false it may have been removed, and the entries after it
    // have moved down by one.
    Handle differee = Entrees(table)[i].image;
    if (!EstDifferee(differee))
        return differee != nullptr;
    // The paths in turn, the latest first: the first that decodes gives
    // the entry, as if the files after it had never been.
    const std::string chemins((const char *)*differee, (size_t)GetHandleSize(differee));
    for (size_t debut = 0; debut < chemins.size();) {
        size_t fin = chemins.find('\0', debut);
        if (fin == std::string::npos)
            fin = chemins.size();
        const std::string chemin = chemins.substr(debut, fin - debut);
        // Advanced before any path can be skipped, so the loop moves on even when a name or a file
        // is rejected.
        debut = fin + 1;
        const char *barre = strrchr(chemin.c_str(), '/');
        int16_t numero, echelle;
        // The scale is read again from each name, because the entry's own scale is that of the
        // latest file and an earlier one may differ: "7x2.png" can fall back on "7.png". The
        // number read is not used.
        if (!LitNumeroNom(barre ? barre + 1 : chemin.c_str(), &numero, &echelle))
            continue;
        Offscreen *offscreen = ChargePNG(chemin.c_str());
        if (offscreen && echelle > 1) {
            Offscreen *mis = OffscreenRelabelBackingScale(offscreen, echelle);
            TeloClosePortOffscreen(offscreen);
            offscreen = mis;
        }
        if (!offscreen)
            continue;
        Handle image = OffscreenPack(offscreen, 1);
        Rect bornes;
        OffscreenGetInfo(offscreen, &bornes, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
        TeloClosePortOffscreen(offscreen);
        if (!image)
            return false; // memory short: the entry stays as it was
        ImageInterface &e = Entrees(table)[i];
        // This frees the block the paths came from; the loop works on a copy of them in a string.
        // The entry's kind need not change, as deferred files are all PNG.
        LibereImage(e.image);
        e.echelle = (uint16_t)echelle;
        e.bornes = bornes;
        e.image = image;
        return true;
    }
    // None decodes: the number has no image of these files.
    LibereImage(differee);
    const int32_t n = NbEntrees(table);
    // The ranges overlap, hence memmove. With 5 entries and i = 2, the last 2 move down by one
    // place and the block is then shortened to 4.
    memmove(Entrees(table) + i, Entrees(table) + i + 1, (size_t)(n - i - 1) * sizeof(ImageInterface));
    SetHandleSize(table, (Size)((n - 1) * sizeof(ImageInterface)));
    return false;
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

void InitPreferencesJeuxIcones(void)
{
    // Only the preferences are set; the images on display change when ChargeImagesInterface next
    // runs.
    GetPathJeuIconesDefaut(Prefs.PathJeuIcones, sizeof Prefs.PathJeuIcones);
    GetPathJeuIconesFondDefaut(Prefs.PathJeuIconesFond, sizeof Prefs.PathJeuIconesFond);
    Prefs.UtiliseFondJeuIcone = 0;
}

void ChargeImagesInterface(void)
{
    // The old table is released before the new one is built, so the two sets do not take up memory
    // together. In between no table is installed.
    LibereTableImagesInterface();
    InstalleTableImagesInterface(ConstruitTableImagesInterface(Prefs.PathJeuIcones, Prefs.PathJeuIconesFond));
}

Handle InstalleTableImagesInterface(Handle table)
{
    // The list of missing icons belongs to the table being replaced. Clearing it lets the
    // resources be searched once more under the new one.
    sAbsentes.clear();
    Handle ancienne = sTable;
    sTable = table;
    // Both plain backgrounds must be there, as well as the preference; one without the other would
    // mix drawn and themed buttons.
    sFondsDisponibles = Prefs.UtiliseFondJeuIcone && Contient(table, kImageFondOff) && Contient(table, kImageFondOn);
    sSurvolOff = Contient(table, kImageFondOffSurvol) ? kImageFondOffSurvol : 0;
    sSurvolOn = Contient(table, kImageFondOnSurvol) ? kImageFondOnSurvol : 0;
    // The former table is not freed: it now belongs to the caller, who can reinstall it or give it
    // to LibereTableImages.
    return ancienne;
}

void LibereTableImages(Handle table)
{
    if (!table)
        return;
    const int32_t n = NbEntrees(table);
    // The images go through LibereImage rather than plain disposal, so that the deferred ones also
    // leave the set.
    for (int32_t i = 0; i < n; i++)
        LibereImage(Entrees(table)[i].image);
    DisposeHandle(table);
}

void LibereTableImagesInterface(void)
{
    // The table is uninstalled before it is freed, so sTable never points to a released block.
    Handle table = InstalleTableImagesInterface(nullptr);
    LibereTableImages(table);
}

Handle GetTableImagesInterface(void) { return sTable; }

int16_t GetNbImagesInterface(void) { return (int16_t)NbEntrees(sTable); }

int16_t GetIdImageInterface(int16_t i)
{
    // Zero serves as "no image" for an index out of range; the numbers read from file names start
    // at 1.
    return i >= 0 && i < NbEntrees(sTable) ? (int16_t)Entrees(sTable)[i].numero : 0;
}

// The installed table's entry of the number (Cherche), its image decoded;
// an entry none of whose files decode leaves the table, and the search goes
// on as if it had never been there. -1 for none.
static int32_t ChercheDecodee(int16_t numero, int32_t echelle)
{
    for (;;) {
        const int32_t i = Cherche(sTable, numero, echelle);
        if (i < 0)
            return -1;
        // The count tells two failures apart. If it fell, the entry was removed and the search can
        // go on; if not, memory was short or the entry has no image, and searching again would
        // find the same entry for ever.
        const int32_t avant = NbEntrees(sTable);
        if (DecodeImageTable(sTable, i))
            return i;
        if (NbEntrees(sTable) == avant)
            return -1;
    }
}

// Asking for an index may decode the image and even remove entries, so indexes obtained earlier
// should not be kept across this call.
int16_t GetIndexImageInterface(int16_t numero, int16_t echelle) { return (int16_t)ChercheDecodee(numero, echelle); }

// Looks at the table alone, whatever the preference says; FondsImagesDisponibles also takes the
// preference into account, as it stood at installation.
Boolean ExisteFondsImagesInterface(void) { return Contient(sTable, kImageFondOff) && Contient(sTable, kImageFondOn); }

Boolean FondsImagesDisponibles(void) { return sFondsDisponibles; }

int16_t GetImageFondSurvol(Boolean on) { return on ? sSurvolOn : sSurvolOff; }

// The colour icon of the number, on the key colour made transparent, added
// to the installed table; false when the resources have no such icon.
static Boolean AjouteIconeCouleur(int16_t numero)
{
    // The result tells whether the resource exists, not whether it was added: it is true even when
    // memory was short. DessineImage thus notes a number as absent only when there really is no
    // icon.
    CIconHandle icone = GetCIcon(numero);
    if (!icone)
        return false;
    Rect r = (*icone)->iconPMap.bounds;
    _OffsetRect(&r, (int16_t)-r.left, (int16_t)-r.top);
    Offscreen *offscreen = r.right > 0 && r.bottom > 0 ? OffscreenCreate(&r) : nullptr;
    if (offscreen) {
        GrafPtr ancien = qd.thePort;
        _SetPort(offscreen);
        // These components are the bytes 03, 04 and 05 doubled, the same colour as
        // kCouleurFondIcone. The two must change together, or the painted ground would no longer
        // be turned transparent.
        RGBColor cle = {0x0303, 0x0404, 0x0505};
        RGBColor encre;
        GetForeColor(&encre);
        RGBForeColor(&cle);
        PaintRect(&r);
        RGBForeColor(&encre);
        PlotCIcon(&r, icone);
        _SetPort(ancien);
        OffscreenCreateOpacityFromColor(offscreen, kCouleurFondIcone);
        // Without an installed table the image is dropped, as AjouteImage would otherwise create
        // and install one here.
        if (sTable)
            AjouteImage(&sTable, numero, 1, r, kGenreImageIcone, offscreen);
        TeloClosePortOffscreen(offscreen);
    }
    DisposCIcon(icone);
    return true;
}

void DessineImage(const Rect *rect, int16_t numero, Boolean etire, int16_t opacite, int16_t saturation)
{
    if (!rect || !qd.thePort)
        return;
    const int32_t echelle = TeloGetPortBackingScale(qd.thePort);
    int32_t i = ChercheDecodee(numero, echelle);
    // The table comes first, then the resources. An icon found there enters the table at scale 1,
    // so the second search finds it and later drawings do not touch the resources.
    if (i < 0 && std::find(sAbsentes.begin(), sAbsentes.end(), numero) == sAbsentes.end()) {
        // An icon the resources do not have is not searched for again at
        // every drawing (a search walks the resource folders).
        if (!AjouteIconeCouleur(numero))
            sAbsentes.push_back(numero);
        i = ChercheDecodee(numero, echelle);
    }
    if (i < 0) {
        // With no image at all, the rectangle is filled in the current colour, so the gap shows.
        PaintRect(rect);
        return;
    }
    // The entry is copied, so its bounds do not depend on where the table's block lies during the
    // calls that follow.
    const ImageInterface entree = Entrees(sTable)[i];
    // Unstretched, only the top left of the rectangle counts: an image of 32 by 32 drawn at left
    // 10, top 20 covers 10 to 42 across and 20 to 52 down, whatever the rectangle's right and
    // bottom.
    Rect destination = entree.bornes;
    if (etire)
        destination = *rect;
    else
        _OffsetRect(&destination, rect->left, rect->top);
    Offscreen *image = OffscreenUnpack(entree.image);
    if (!image)
        return;
    if (opacite != 100)
        OffscreenFadeOpacity(image, opacite);
    // The caller's scale has 100 as neutral and the call has 0: a saturation of 40 is passed as
    // -60.
    if (saturation != 100)
        OffscreenBCS(image, 0, 0, (float)(saturation - 100));
    RGBColor encre, fond;
    GetForeColor(&encre);
    GetBackColor(&fond);
    // QuickDraw copies take on the port's foreground and background colours, so black on white is
    // set for the copy and the caller's colours are put back after it.
    ForeColor(kTeloBlackColor);
    BackColor(kTeloWhiteColor);
    CopieOffscreenDansPort(image, &entree.bornes, &destination, true);
    TeloClosePortOffscreen(image);
    RGBForeColor(&encre);
    RGBBackColor(&fond);
}

void DessineImageId(const Rect *rect, int16_t numero, Boolean etire) { DessineImage(rect, numero, etire, 100, 100); }

// A Rect lists top, left, bottom, right, so y comes before x.
static Rect Rect32(int16_t x, int16_t y) { return Rect{y, x, (int16_t)(y + 32), (int16_t)(x + 32)}; }

void DessineIcone32(int16_t numero, int16_t x, int16_t y)
{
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
    DessineImage(&r, numero, false, estompee ? 50 : 100, 100);
}

void SetIconeItemMenu(MenuHandle menu, int16_t item, int16_t numero)
{
    if (!menu)
        return;
    // The Menu Manager adds 256 to an item's icon number to get the resource, so icon 300 is
    // passed as 44.
    SetItemIcon(menu, item, (int16_t)(numero - 256));
    // No port is being drawn in here, so the default scale decides which image is chosen. Without
    // a table image the item keeps the resource icon set above.
    const int32_t i = ChercheDecodee(numero, TeloGetDefaultBackingScale());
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
    char motif[2 * kLongueurCheminMax];
    // A path too long for the buffer is treated as an empty set rather than searched under a
    // shortened name.
    if (snprintf(motif, sizeof motif, "%s*.*", dossier) >= (int)sizeof motif)
        return 0;
    int32_t contenu = 0;
    TeloFindFileRec trouve = {};
    trouve.recordSize = kTeloFindFileRecordSize;
    // The search stops as soon as both bits are set, as nothing more can be learnt. Only the
    // number that starts the name is looked at, not the extension.
    for (Boolean encore = TeloFindFirstFile(motif, &trouve); encore && contenu != 3;
         encore = TeloFindNextFile(&trouve)) {
        int16_t numero = 0;
        if ((trouve.foundAttributes & kTeloAttrFolder) || sscanf(trouve.name, "%hd", &numero) != 1 || numero < 1)
            continue;
        contenu |= numero >= kImageFondOff && numero <= kImageFondOnSurvol ? 2 : 1;
    }
    TeloFindClose(&trouve);
    return contenu;
}

static void AjouteJeux(Handle liste, const char *parent, Boolean fonds)
{
    if (!parent[0] || !DossierExiste(parent))
        return;
    char motif[2 * kLongueurCheminMax];
    snprintf(motif, sizeof motif, "%s*", parent);
    TeloFindFileRec trouve = {};
    trouve.recordSize = kTeloFindFileRecordSize;
    for (Boolean encore = TeloFindFirstFile(motif, &trouve); encore; encore = TeloFindNextFile(&trouve)) {
        // "Common" is not offered as a set of its own, because ConstruitTableImagesInterface loads
        // the installation's one beneath whichever set is chosen.
        if (!(trouve.foundAttributes & kTeloAttrFolder) || strcasecmp(trouve.name, "Common") == 0)
            continue;
        char chemin[2 * kLongueurCheminMax];
        // The path is stored with its closing separator, which ContenuJeu needs since it appends
        // its pattern directly.
        snprintf(chemin, sizeof chemin, "%s%s%c", parent, trouve.name, SeparateurChemin());
        if (!(ContenuJeu(chemin) & (fonds ? 2 : 1)))
            continue;
        const size_t n = strlen(chemin) + 1;
        Ptr copie = NewPtrMem((Size)n, kTagChemin);
        if (!copie)
            continue;
        memcpy(copie, chemin, n);
        const Size taille = GetHandleSize(liste);
        // The list is an array of pointers, one block for each path. If it cannot grow, the copy
        // just made is freed and the search goes on, so the list stays whole.
        SetHandleSize(liste, taille + (Size)sizeof(Ptr));
        if (MemError() != noErr) {
            DisposePtr(copie);
            continue;
        }
        memcpy(*liste + taille, &copie, sizeof copie);
    }
    TeloFindClose(&trouve);
}

Handle GetListeJeuxIcones(Boolean fonds)
{
    Handle liste = NewHandleMem(0, kTagListe);
    if (!liste)
        return nullptr;
    char dossier[2 * kLongueurCheminMax];
    DossierIconesInstallation(dossier, sizeof dossier);
    // Sets of the installation come first, then the user's. The caller frees the result with
    // DisposeListeJeuxIcones, since disposing of the handle alone would leave the paths allocated.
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
    for (int32_t i = 0; i < n; i++) {
        Ptr p;
        memcpy(&p, *liste + i * sizeof(Ptr), sizeof p);
        DisposePtr(p);
    }
    DisposeHandle(liste);
}

// Icon buttons, indexed icons, shadows and palette panels --------------------

namespace {

// The grey of a disabled button's veil and its opacity.
const uint8_t kGrisVoile = 240, kOpaciteVoile = 70;
// Palette panels: their grey, the corner marks and the palettes without one.
const uint16_t kGrisPanneau = 0xD000;
enum { kImageCoin = 317, kImageCoinSurligne = 318 };
// Panel captions, and the marked list cells: their text indent and mark.
const float kTailleTitrePanneau = 9;
enum { kRetraitTexteMarque = 16, kImageMarqueCellule = 90 };

void CopieAvecOpacite(Offscreen *image, const Rect *destination)
{
    Rect source;
    GetRectOffscreen(image, &source);
    CopieOffscreenDansPort(image, &source, destination, true);
}

// A new offscreen of the rectangle's size, current; the previous port in *ancien.
Offscreen *OffscreenDeRect(const Rect *rect, GrafPtr *ancien)
{
    *ancien = qd.thePort;
    // Moved to the origin: drawing in the offscreen uses coordinates from 0, and the caller's
    // rectangle serves only when copying back. On null the port has not been changed; otherwise
    // the caller must restore *ancien.
    const Rect r = {0, 0, (int16_t)(rect->bottom - rect->top), (int16_t)(rect->right - rect->left)};
    Offscreen *off = r.right > 0 && r.bottom > 0 ? OffscreenCreate(&r) : nullptr;
    if (off)
        _SetPort(off);
    return off;
}

void FondBouton(const Rect *rect, Boolean on, Boolean survol)
{
    // The background is drawn with dark mode off, whatever the current mode, and the mode returned
    // here is put back at the end.
    const Boolean sombre = TeloSetDarkMode(false);
    int16_t image = 0;
    // A zero from GetImageFondSurvol, when the set has no hover image, leads to the themed
    // background below.
    if (FondsImagesDisponibles())
        image = survol ? GetImageFondSurvol(on) : (int16_t)(on ? kImageFondOn : kImageFondOff);
    if (image)
        DessineImage(rect, image, true, 100, 100);
    else
        DessineFondBoutonTheme(rect, on);
    TeloSetDarkMode(sombre);
}

} // namespace

void DessineFondBoutonTheme(const Rect *rect, Boolean on)
{
    if (!rect)
        return;
    // Under the mouse an icon from the resources replaces the themed button; if it is missing,
    // nothing is drawn.
    if (DessinSousSouris()) {
        CIconHandle icone = GetCIcon(on ? 132 : 131);
        if (icone) {
            PlotCIcon(rect, icone);
            DisposCIcon(icone);
        }
        return;
    }
    ThemeButtonDrawInfo etat = {};
    etat.state = on ? kThemeStateActive : kThemeStateInactive;
    etat.value = on ? 2 : 1;
    DrawThemeButton(rect, 8, &etat, nullptr, nullptr, nullptr, nullptr);
}

void DessineFondBoutons(const Rect *rect, int16_t etat)
{
    if (!rect || !qd.thePort || rect->bottom <= rect->top || rect->right <= rect->left)
        return;
    RGBColor avant;
    GetForeColor(&avant);
    // Multiplying by 257 repeats a byte in both halves: 240 becomes 0xF0F0, and 255 becomes
    // 0xFFFF. A state of 0 means the background colour of the preferences and not black, so black
    // itself cannot be asked for.
    const uint16_t g = (uint16_t)(std::clamp<int16_t>(etat, 1, 255) * 257);
    const RGBColor fond = etat == 0 ? Prefs.CouleurFondRGB : RGBColor{g, g, g};
    RGBForeColor(&fond);
    PaintRect(rect);
    RGBForeColor(&avant);
}

void DessineIconeBouton(const Rect *rect, int16_t icone, int16_t marge, int16_t etire, int16_t etat)
{
    if (!rect || !qd.thePort)
        return;
    DessineFondBoutons(rect, etat);
    Rect r = *rect;
    InsetRect(&r, marge, marge);
    // With no icon, or a margin that leaves no room, the button keeps its plain background.
    if (icone <= 0 || r.right <= r.left || r.bottom <= r.top)
        return;
    if (!etire) {
        // Centred at its own size: the image's bounds in points.
        const int32_t i = ChercheDecodee(icone, TeloGetPortBackingScale(qd.thePort));
        if (i >= 0) {
            const Rect b = Entrees(sTable)[i].bornes;
            const int16_t l = (int16_t)(b.right - b.left), h = (int16_t)(b.bottom - b.top);
            // For a rectangle from 10 to 50 and an image 32 wide, left is (60 - 32) / 2 = 14 and
            // right 46. An image wider than the space sticks out equally on both sides. The later
            // stretch then changes nothing, as the rectangle has the image's size.
            r.left = (int16_t)((r.left + r.right - l) / 2);
            r.top = (int16_t)((r.top + r.bottom - h) / 2);
            r.right = (int16_t)(r.left + l);
            r.bottom = (int16_t)(r.top + h);
        }
    }
    DessineImage(&r, icone, true, 100, 100);
}

void DessineFondDialogue(const Rect *rect, Boolean on)
{
    if (rect && qd.thePort)
        FondBouton(rect, on, DessinSousSouris());
}

void DessineFondFenetre(const Rect *rect, int16_t numero, Boolean on, Boolean actif)
{
    if (!rect || !qd.thePort)
        return;
    DessineFondDialogue(rect, on);
    // The image is stretched over the whole button, on top of its background; zero or less draws
    // the background alone.
    if (numero > 0)
        DessineImage(rect, numero, true, 100, 100);
    if (actif)
        return;
    GrafPtr ancien;
    // An inactive button is drawn as usual, then covered by a translucent light grey veil of the
    // same size. If the veil cannot be made, the button just stays unveiled.
    Offscreen *voile = OffscreenDeRect(rect, &ancien);
    if (!voile)
        return;
    const RGBColor gris = {(uint16_t)(kGrisVoile * 257), (uint16_t)(kGrisVoile * 257), (uint16_t)(kGrisVoile * 257)};
    RGBForeColor(&gris);
    PaintRect(&voile->portRect);
    OffscreenSetOpacity(voile, kOpaciteVoile);
    // The copy goes to the current port, so the caller's must be back before it.
    _SetPort(ancien);
    CopieAvecOpacite(voile, rect);
    TeloClosePortOffscreen(voile);
}

// Copies the face onto the port through a mask erased with the grey.
static void CopieParMasqueGris(Offscreen *face, const Rect *rect, uint16_t gris)
{
    GrafPtr ancien;
    Offscreen *masque = OffscreenDeRect(rect, &ancien);
    if (!masque)
        return;
    const RGBColor g = {gris, gris, gris};
    RGBForeColor(&g);
    PaintRect(&masque->portRect);
    _SetPort(ancien);
    Rect source;
    GetRectOffscreen(face, &source);
    // In CopyDeepMask a black mask shows the source, a white one keeps the destination, and a grey
    // blends the two. One even grey therefore gives the whole face the same transparency. Face and
    // mask have the same size, so one source rectangle serves both.
    CopyDeepMask(GetPortBitMapForCopyBits(face), GetPortBitMapForCopyBits(masque), GetPortBitMapForCopyBits(ancien),
                 &source, &source, rect, 0, nullptr);
    TeloClosePortOffscreen(masque);
}

void DessineBoutonIconeTransparent(const Rect *rect, int16_t numero, Boolean on, Boolean actif, uint16_t niveau)
{
    if (!rect || !qd.thePort)
        return;
    if (niveau == 0) {
        DessineFondFenetre(rect, numero, on, actif);
        return;
    }
    GrafPtr ancien;
    Offscreen *face = OffscreenDeRect(rect, &ancien);
    if (!face)
        return;
    const Rect r = face->portRect;
    DessineFondDialogue(&r, on);
    if (numero > 0)
        DessineImage(&r, numero, true, 100, 100);
    // Greying acts on the face before the blend, so what lies behind the button is not greyed.
    if (!actif)
        GriseRect(&r);
    _SetPort(ancien);
    // The level is complemented into the mask's grey: 0xFFFF gives black and a solid face, 0x4000
    // gives 0xBFFF and a faint one. Level 0 never gets here, as it was drawn directly above.
    CopieParMasqueGris(face, rect, (uint16_t)~niveau);
    TeloClosePortOffscreen(face);
}

void DessineBoutonBiseauTransparent(const Rect *rect, uint16_t niveau)
{
    if (!rect || rect->right <= rect->left || rect->bottom <= rect->top || !qd.thePort)
        return;
    if (niveau == 0) {
        DessineBoutonBiseauTheme(rect);
        return;
    }
    GrafPtr ancien;
    Offscreen *face = OffscreenDeRect(rect, &ancien);
    if (!face)
        return;
    const Rect r = face->portRect;
    DessineBoutonBiseauTheme(&r);
    _SetPort(ancien);
    // The level is the mask's grey itself here, so a higher one lets more of the background
    // through.
    CopieParMasqueGris(face, rect, niveau);
    TeloClosePortOffscreen(face);
}

void DessineIconeCouleurFond(int16_t numero, int16_t x, int16_t y)
{
    CIconHandle icone = GetCIcon(numero);
    if (!icone)
        return;
    const Rect b = (*icone)->iconPMap.bounds;
    // The icon resource is loaded for its size alone; the picture comes from DessineImage, which
    // prefers the installed set's image of that number.
    const Rect r = {y, x, (int16_t)(y + b.bottom - b.top), (int16_t)(x + b.right - b.left)};
    FondBouton(&r, false, DessinSousSouris());
    if (numero > 0)
        DessineImage(&r, numero, true, 100, 100);
    DisposCIcon(icone);
}

int16_t CvtIconeCouleurEnIndexe(int16_t numero, int16_t largeur, int16_t hauteur, EntreePaletteIcone *palette,
                                uint8_t *pixels)
{
    if (!palette || !pixels || largeur <= 0 || hauteur <= 0)
        return 1;
    CIconHandle icone = GetCIcon(numero);
    if (!icone)
        return 1;
    GrafPtr ancien = qd.thePort;
    // Eight bits a pixel at scale 1 give one byte for each pixel, which is also its index in the
    // palette. The caller needs room for largeur * hauteur pixels and for 256 palette entries.
    GrafPtr off = TeloCreatePortOffscreenScaled(largeur, hauteur, 8, 1);
    if (off) {
        _SetPort(off);
        EraseRect(&off->portRect);
        PlotCIcon(&off->portRect, icone);
        Rect b;
        uint32_t ligne = 0;
        uint16_t profondeur = 0;
        const uint8_t *base = (const uint8_t *)TeloGetInfoOffscreen(off, &b, &ligne, &profondeur);
        for (int32_t y = 0; base && y < hauteur; y++)
            for (int32_t x = 0; x < largeur; x++) {
                // Rows are stepped by the offscreen's own row length, which may be more than the
                // width, while the caller's pixels are packed without gaps.
                const uint8_t i = base[y * ligne + x];
                pixels[y * largeur + x] = i;
                // An entry is filled in only while unmarked, so the caller must clear the palette
                // first; passing the same one for several icons gathers their colours.
                if (!palette[i].utilise) {
                    RGBColor c;
                    Index2Color(i, &c);
                    palette[i] = EntreePaletteIcone{(uint8_t)(c.red >> 8), (uint8_t)(c.green >> 8),
                                                    (uint8_t)(c.blue >> 8), 1};
                }
            }
        _SetPort(ancien);
        TeloClosePortOffscreen(off);
    }
    DisposCIcon(icone);
    return 1;
}

void DessineBitmapIndexe(int16_t largeur, int16_t hauteur, const EntreePaletteIcone *palette, const uint8_t *pixels,
                         const Rect *destination, int16_t opacite)
{
    if (!palette || !pixels || !destination || largeur <= 0 || hauteur <= 0 || !qd.thePort)
        return;
    const Rect r = {0, 0, hauteur, largeur};
    Offscreen *image = OffscreenCreate(&r);
    if (!image)
        return;
    OffscreenCreateAlpha(image);
    // Percent to a byte: 100 gives 255, and 50 gives 127.
    const int32_t alpha = opacite * 255 / 100;
    // Components within one step of the ends are pushed to them: 1 becomes 0 and 254 becomes 255.
    auto borne = [](uint8_t c) { return (uint8_t)(c <= 1 ? 0 : (c >= 254 ? 255 : c)); };
    for (int16_t y = 0; y < hauteur; y++)
        for (int16_t x = 0; x < largeur; x++) {
            const EntreePaletteIcone &c = palette[pixels[y * largeur + x]];
            // Near white counts as the ground and is made transparent: 254 in all three components
            // disappears, while 253 in any of them keeps the pixel.
            if (c.r > 253 && c.g > 253 && c.b > 253)
                OffscreenSetPixel(image, x, y, 255, 255, 255, 0);
            else
                OffscreenSetPixel(image, x, y, borne(c.r), borne(c.g), borne(c.b), alpha);
        }
    RGBColor encre, fond;
    GetForeColor(&encre);
    GetBackColor(&fond);
    ForeColor(kTeloBlackColor);
    BackColor(kTeloWhiteColor);
    CopieOffscreenDansPort(image, &r, destination, true);
    RGBForeColor(&encre);
    RGBBackColor(&fond);
    TeloClosePortOffscreen(image);
}

void DessineIconeIndexee(int16_t largeur, int16_t hauteur, const EntreePaletteIcone *palette, const uint8_t *pixels,
                         const Rect *destination)
{
    DessineBitmapIndexe(largeur, hauteur, palette, pixels, destination, 100);
}

void DessineIconeIndexeeSelectionnee(int16_t largeur, int16_t hauteur, const EntreePaletteIcone *palette,
                                     const uint8_t *pixels, const Rect *destination)
{
    if (!palette)
        return;
    EntreePaletteIcone teinte[256];
    // Entry 0 keeps its colour; the others, up to 255, are tinted, so the palette must have all
    // 256 entries.
    teinte[0] = palette[0];
    for (int i = 1; i < 256; i++) {
        const EntreePaletteIcone &c = palette[i];
        teinte[i] = c;
        // Whites are left alone so that DessineBitmapIndexe still finds them and makes them
        // transparent.
        if (!c.utilise || (c.r >= 254 && c.g >= 254 && c.b >= 254))
            continue;
        // Red and green are lowered and blue raised: a grey of 200 becomes 120, 120, 240. Blue
        // stops at 253, so a 230 that would reach 276 stays below the values treated as white.
        teinte[i].r = (uint8_t)(c.r * 0.6);
        teinte[i].g = (uint8_t)(c.g * 0.6);
        teinte[i].b = (uint8_t)std::min(c.b * 1.2, 253.0);
    }
    DessineBitmapIndexe(largeur, hauteur, teinte, pixels, destination, 50);
}

void DessineOmbreMasque(const uint8_t *masque, int16_t largeur, int16_t hauteur, int16_t x, int16_t y, int16_t flou,
                        int16_t opacite)
{
    if (!masque || largeur <= 0 || hauteur <= 0 || !qd.thePort)
        return;
    const Rect r = {0, 0, hauteur, largeur};
    Offscreen *ombre = OffscreenCreate(&r);
    if (!ombre)
        return;
    OffscreenCreateAlpha(ombre);
    for (int16_t j = 0; j < hauteur; j++)
        for (int16_t i = 0; i < largeur; i++)
            OffscreenSetPixel(ombre, i, j, 0, 0, 0, masque[j * largeur + i] * opacite / 100);
    // The blur argument grows by one for each 40 of flou and is never below 1 for a positive
    // value: 100 gives 3.
    OffscreenBlurOpacity(ombre, (int16_t)(flou / 40 + 1), 0);
    const Rect destination = {y, x, (int16_t)(y + hauteur), (int16_t)(x + largeur)};
    CopieOffscreenDansPort(ombre, &r, &destination, true);
    TeloClosePortOffscreen(ombre);
}

void DessineOmbreRect(const Rect *rect, int16_t dx, int16_t dy, int16_t flou, int16_t opacite)
{
    if (!rect || rect->right <= rect->left || rect->bottom <= rect->top)
        return;
    // The mask has a clear border of one pixel on each side for the edge to fade into. The
    // position passed below is moved back by one to make up for it: with left 10 and dx 3, the
    // mask starts at 12 and its solid part at 13.
    const int32_t w = rect->right - rect->left + 2, h = rect->bottom - rect->top + 2;
    std::vector<uint8_t> masque((size_t)(w * h), 0);
    for (int32_t j = 1; j < h - 1; j++)
        for (int32_t i = 1; i < w - 1; i++)
            masque[j * w + i] = 255;
    DessineOmbreMasque(masque.data(), (int16_t)w, (int16_t)h, (int16_t)(rect->left + dx - 1),
                       (int16_t)(rect->top + dy - 1), flou, opacite);
}

void DessineOmbreIcone(CIconHandle icone, int16_t x, int16_t y, int16_t flou, int16_t opacite, int16_t dx,
                       int16_t dy)
{
    if (!icone || !*icone)
        return;
    const BitMap &bits = (*icone)->iconMask;
    const int32_t w0 = bits.bounds.right - bits.bounds.left, h0 = bits.bounds.bottom - bits.bounds.top;
    if (w0 <= 0 || h0 <= 0 || !bits.baseAddr)
        return;
    const int32_t w = w0 + 2, h = h0 + 2;
    std::vector<uint8_t> masque((size_t)(w * h), 0);
    const uint8_t *base = (const uint8_t *)bits.baseAddr;
    // The top two bits of rowBytes are flags and not part of the length of a row.
    const int32_t ligne = bits.rowBytes & 0x3FFF;
    for (int32_t j = 0; j < h0; j++)
        for (int32_t i = 0; i < w0; i++) {
            // Bits run from the highest to the lowest in each byte: pixel 10 is bit 5 of byte 1.
            const Boolean pose = (base[j * ligne + i / 8] >> (7 - (i & 7))) & 1;
            masque[(j + 1) * w + i + 1] = pose ? 0 : 255;
        }
    DessineOmbreMasque(masque.data(), (int16_t)w, (int16_t)h, (int16_t)(x + dx - 1), (int16_t)(y + dy - 1), flou,
                       opacite);
}

GrafPtr CreePastilleCouleur(int16_t taille, const RGBColor *couleur)
{
    if (taille <= 0 || !couleur)
        return nullptr;
    const Rect r = {0, 0, taille, taille};
    Offscreen *pastille = OffscreenCreate(&r);
    if (!pastille)
        return nullptr;
    // The square is made fully transparent before the disc is painted, so that only the disc is
    // meant to show. The caller closes the port returned.
    OffscreenSetOpacity(pastille, 0);
    GrafPtr ancien = qd.thePort;
    _SetPort(pastille);
    RGBForeColor(couleur);
    PaintOval(&r);
    _SetPort(ancien);
    return pastille;
}

Boolean GetRectCoinItemPalette(DescripteurPalette *palette, int16_t item, Rect *rect)
{
    if (!rect)
        return false;
    *rect = Rect{0, 0, 0, 0};
    const int16_t id = GetIdPalette(palette);
    const Boolean utilisateur = id == kPaletteModeleUtilisateur ||
                                (id >= kPremierePaletteUtilisateur && id <= kDernierePaletteUtilisateur);
    // When there is no mark the rectangle has already been set empty, so a caller that ignores the
    // result does not use stale values.
    if (item == 0 || id == kPaletteAide || (GetModeLight() && utilisateur))
        return false;
    Rect r;
    GetRectItem(GetDialoguePalette(palette), item, &r);
    // An item wider than high has its mark, 8 by 8, at the top right: for 60 by 20 at the origin
    // it goes from 50 to 58 across and 1 to 9 down. Others have it at the top left, from 1 to 9
    // across and 2 to 10 down.
    if (r.right - r.left > r.bottom - r.top)
        *rect = Rect{(int16_t)(r.top + 1), (int16_t)(r.right - 10), (int16_t)(r.top + 9), (int16_t)(r.right - 2)};
    else
        *rect = Rect{(int16_t)(r.top + 2), (int16_t)(r.left + 1), (int16_t)(r.top + 10), (int16_t)(r.left + 9)};
    return true;
}

void DessineCoinItemPalette(DialogPtr dialogue, int16_t item, Boolean surligne)
{
    Rect coin;
    if (GetRectCoinItemPalette(GetPaletteDeDialogue(dialogue), item, &coin))
        DessineImageId(&coin, surligne ? kImageCoinSurligne : kImageCoin, true);
}

void DessineCadreItemPalette(DialogPtr dialogue, int16_t item)
{
    if (!dialogue)
        return;
    GrafPtr ancien = qd.thePort;
    _SetPort(GetDialogPort(dialogue));
    RGBColor encre;
    GetForeColor(&encre);
    Rect r;
    GetRectItem(dialogue, item, &r);
    InsetRect(&r, 1, 1);
    const RGBColor gris = {kGrisPanneau, kGrisPanneau, kGrisPanneau};
    // The light edge lies halfway between the grey and white, and the dark one is half the grey:
    // 0xD000 gives 0xE800 and 0x6800.
    const uint16_t clair = (uint16_t)(kGrisPanneau + (65536 - kGrisPanneau) / 2), sombre = kGrisPanneau / 2;
    const RGBColor lumiere = {clair, clair, clair}, ombre = {sombre, sombre, sombre};
    RGBForeColor(&gris);
    PaintRect(&r);
    RGBForeColor(&lumiere);
    // One pen path goes round the frame: up the left side and along the top in the light colour,
    // then down the right side and back along the bottom in the dark one. The colour changes
    // midway without moving the pen.
    _MoveTo(r.left, (int16_t)(r.bottom - 1));
    _LineTo(r.left, r.top);
    _LineTo((int16_t)(r.right - 1), r.top);
    RGBForeColor(&ombre);
    _LineTo((int16_t)(r.right - 1), (int16_t)(r.bottom - 1));
    _LineTo(r.left, (int16_t)(r.bottom - 1));
    RGBForeColor(&encre);
    // Drawn last, since the panel's grey would otherwise cover the mark.
    DessineCoinItemPalette(dialogue, item, false);
    _SetPort(ancien);
}

// Palette items wear their frame only where palettes float beside the
// dock's own view, not inside the dock.
static Boolean CadresPalettesFlottantes(void) { return DockActif() && GetModeDock() != 1; }

void DessineCadreItemPaletteFlottante(DialogPtr dialogue, int16_t item)
{
    if (CadresPalettesFlottantes())
        DessineCadreItemPalette(dialogue, item);
}

void DessineCadreTitreItemPalette(DialogPtr dialogue, int16_t item, const char *titre)
{
    if (!dialogue)
        return;
    // The frame comes first, as it fills the item and would wipe out the caption.
    DessineCadreItemPaletteFlottante(dialogue, item);
    GrafPtr ancien = qd.thePort;
    _SetPort(GetDialogPort(dialogue));
    Rect r;
    GetRectItem(dialogue, item, &r);
    if (titre && titre[0]) {
        A_TextState etat;
        A_GetTextState(&etat);
        TextFont(GetPoliceStandard(0));
        TextSize(kTailleTitrePanneau);
        TextFace(0);
        // At most 255 bytes of the title are measured and drawn.
        const int32_t n = (int32_t)strnlen(titre, 255);
        const int16_t largeur = (int16_t)TeloUTFTextWidth(titre, 0, n);
        ForeColor(kTeloWhiteColor);
        // Centred on its measured width, with the baseline 2 above the bottom; a title wider than
        // the item runs over on both sides.
        _MoveTo((int16_t)((r.left + r.right - largeur) / 2), (int16_t)(r.bottom - 2));
        TeloUTFDrawText(titre, 0, n);
        ForeColor(kTeloBlackColor);
        A_SetTextState(&etat);
    }
    if (!GetPalettesVisibles())
        GriseRect(&r);
    _SetPort(ancien);
}

void DessineCelluleListeMarquee(int16_t message, Boolean selectionne, Rect *rect, Cell cellule, int16_t offset,
                                int16_t longueur, ListHandle liste)
{
    // Drawing and highlighting are handled alike: both redraw the whole cell with its background,
    // so the text need not be inverted.
    if ((message != lDrawMsg && message != lHiliteMsg) || !rect || !liste)
        return;
    SauvePoliceListe police;
    SauveEtFixePoliceListe(&police);
    EffaceFondCellule(liste, CelluleListe(cellule.v, cellule.h), selectionne);
    if (cellule.h == 0) {
        char texte[kMaxTexteCellule + 1];
        int16_t n = 0;
        // The text must lie wholly inside the list's data; otherwise the cell is drawn empty.
        // Longer text is cut to the buffer, which keeps one byte for the closing nul.
        if ((*liste)->cells && offset >= 0 && longueur > 0 && (Size)offset + longueur <= GetHandleSize((*liste)->cells)) {
            n = longueur > kMaxTexteCellule ? kMaxTexteCellule : longueur;
            memcpy(texte, *(*liste)->cells + offset, (size_t)n);
        }
        texte[n] = 0;
        Rect r = *rect;
        r.left = (int16_t)(r.left + kRetraitTexteMarque);
        // The first character is a flag and is not shown: "BNom" is drawn as "Nom" with the mark,
        // and any other first character gives no mark. Empty text has no flag to skip.
        DessineTexteCellule(n > 0 ? texte + 1 : texte, &r);
        if (texte[0] == 'B') {
            // An empty rectangle is enough: the image is drawn unstretched, so only the top left
            // is used.
            const Rect marque = {(int16_t)(rect->top + 2), (int16_t)(rect->left + 2), (int16_t)(rect->top + 2),
                                 (int16_t)(rect->left + 2)};
            DessineImageId(&marque, kImageMarqueCellule, false);
        }
    }
    RestaurePoliceListe(&police);
}
