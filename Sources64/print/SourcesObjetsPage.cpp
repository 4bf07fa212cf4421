// Page objects' picture files; see the header.
#include "SourcesObjetsPage.h"

#include "BREPOBJ.h"
#include "BreAlertes.h"
#include "BreDialoguesFichiers.h"
#include "BreDocument.h"
#include "BreFiles.h"
#include "BreDocumentNatif.h"
#include "BreEditionTexte.h"
#include "BreImpression.h"
#include "BreOuvreSauve.h"
#include "BrePrintRecord.h"
#include "BreTextData.h"
#include "ColorManager.h"
#include "CompatAccessors.h"
#include "FPictRecord.h"
#include "PictConvert.h"
#include "SDESPAGE.h"
#include "SIMPRIMEMarges.h"
#include "SMISEPAG.h"
#include "SRESOLUT.h"
#include "VuesDocument.h"
#include "ImageDonnees.h"
#include "Memory.h"
#include "ObjetsPage.h"
#include "ObjetsPageAffichage.h"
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
const OSType kTagTexteObjetPage = TELO_FOURCC('d', 'o', 'b', 'l');
const int32_t kTailleMaxTexteObjetPage = 32000;

// The pointer goes straight into the list's block, so it holds only until the list moves. Callers
// ask for it again after a load or a dialogue, and null stands for a missing document, score or
// index.
ObjetPage *Objet(SDoc *doc, int32_t i)
{
    if (!doc || !doc->partitionCourante || i < 0 || i >= GetNbObjetsPage(doc->partitionCourante))
        return nullptr;
    return &((ObjetPage *)*(*doc->partitionCourante)->objetsPage)[i];
}

// The file's modification time in seconds since 1904; 0 without a file.
uint32_t DateFichier(const char *nom)
{
    // A bare name is looked up in the current folder, so callers make the file's folder current
    // first. A folder or other special file counts as no file.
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
        // There must be room for the slash and the final zero: in a buffer of 256, a path of 254
        // characters still fits and one of 255 is refused.
        if (n + 1 >= taille)
            return false;
        chemin[n] = '/';
        chemin[n + 1] = 0;
    }
    return true;
}

// The page of another score as a picture: the score read into a hidden
// document, laid out on its own page at 200 dots per inch in the view the
// object names, its page recorded and copied ('dpic') in the stored
// layout. Null when any step fails; the hidden document is always closed.
enum { kResolutionPageSource = 200, kPageComptage = 9999 };
const OSType kTagPictureSource = TELO_FOURCC('d', 'p', 'i', 'c');

Handle PictureDePageSource(const char *chemin, int16_t page, int16_t vue)
{
    SDoc *source = OuvreDocumentNatifChemin(chemin);
    if (!source)
        return nullptr;
    Handle copie = nullptr;
    // The print preview open meanwhile keeps its own page's picture.
    Handle apercu = PrendPicturePreview();
    // Two passes go through the same recorder: the first, with page 9999, only learns the number
    // of pages, the second records the wanted one.
    if (source->partitionCourante) {
        if (vue >= 0)
            SelectionneVue(source, vue, false);
        PageSetup infos[2];
        memset(infos, 0, sizeof infos);
        GetPageSetupDocument(source, &infos[0]);
        // Read before the resolution is overwritten, with 72 in place of a missing one so that the
        // scaling does not divide by zero. A page of 595 by 842 at 72 dpi becomes about 1653 by
        // 2339 at 200.
        const int16_t avant = infos[0].resolutionV > 0 ? infos[0].resolutionV : 72;
        infos[0].resolutionH = infos[0].resolutionV = kResolutionPageSource;
        MultiplieRect(&infos[0].page, (float)kResolutionPageSource / (float)avant);
        infos[1] = infos[0];
        // From here to PopPrintRecordCopies there must be no early return, or the application
        // would keep print-record copies built for this page.
        Ptr copies = PushPrintRecordCopies(&infos[0]);
        const int16_t r = EnregistrePageApercu(source, nullptr, infos, DessinePageImpressionVue,
                                               GetPageSetupPageSource, kPageComptage, kPageComptage);
        KillPicturePreview();
        // A negative answer is minus the number of pages, so -3 gives 3. A positive one counts as
        // a single page, and 0 leaves no page to record.
        const int16_t nbPages = (int16_t)(r < 0 ? -r : r > 0 ? 1 : 0);
        if (page >= 0 && page < nbPages) {
            // The counting pass was given the array to write in, so the second entry is set again
            // from the first.
            infos[1] = infos[0];
            EnregistrePageApercu(source, nullptr, infos, DessinePageImpressionVue, GetPageSetupPageSource,
                                 (int16_t)(page + 1), nbPages);
            // This picture still belongs to the preview slot. Its bytes are copied into a handle
            // of our own, which is the one converted, and the slot's picture is then freed.
            Handle picture = GetPicturePreview();
            const Size n = picture ? GetHandleSize(picture) : 0;
            if (n > 0 && (copie = NewHandleMem(n, kTagPictureSource)) != nullptr) {
                memcpy(*copie, *picture, (size_t)n);
                CvtPict2MacPict(copie, 0);
            }
            KillPicturePreview();
        }
        PopPrintRecordCopies(copies);
    }
    LibereDocumentNatif(source);
    // The slot is empty by now on each path, so putting the earlier preview back frees nothing.
    SetPicturePreview(apercu);
    return copie;
}

} // namespace

// Handed to the page recorder as its callback for the settings of each page.
ReglagesPartition *GetPageSetupPageSource(SDoc *doc, int16_t page) { return GetReglagesPage(doc, page); }

uint32_t FormatImageFichier(const char *nom)
{
    static const struct {
        const char *extension;
        uint32_t format;
    } kFormats[] = {{"bmp", kFormatImageBMP},  {"png", kFormatImagePNG},   {"jpg", kFormatImageJPEG},
                    {"jpeg", kFormatImageJPEG}, {"gif", kFormatImageGIF},   {"tif", kFormatImageTIFF},
                    {"tiff", kFormatImageTIFF}, {"svg", kFormatImageSVG},   {"pct", kFormatImagePICT}};
    // Only the extension counts, not the contents. A null name or an unlisted extension falls
    // through to the floating picture format.
    for (const auto &f : kFormats)
        if (nom && HasExtension(nom, f.extension))
            return f.format;
    return kFormatImagePictureFlottante;
}

void MemoriseFichierObjetPage(SDoc *doc, const char *nom, int32_t i)
{
    ObjetPage *o = Objet(doc, i);
    char dossier[kTailleCheminObjetPage];
    // The current folder is what gets recorded, so the caller must have made the file's folder
    // current. A name or folder that does not fit leaves the object as it was.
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
    // A file that cannot be dated does not erase the date already recorded.
    if (date)
        o->dateFichier = date;
}

Boolean TrouveFichierObjetPage(SDoc *doc, int32_t i)
{
    // On success the folder holding the file is left current, which lets callers use the bare name
    // or build the full path with CheminCourant. The folder may have changed on failure too, so
    // callers bracket the call with PreservePath and RestorePath.
    ObjetPage *o = Objet(doc, i);
    if (!o || !o->nomFichier[0])
        return false;
    // A dropped file may have been recorded by its whole path: its folder
    // is the path's.
    std::string dossier = o->chemin;
    struct stat s;
    if (!dossier.empty() && stat(dossier.c_str(), &s) == 0 && S_ISREG(s.st_mode)) {
        // A recorded "/a/b/x.png" gives the folder "/a/b/".
        const size_t barre = dossier.rfind('/');
        dossier = barre == std::string::npos ? std::string() : dossier.substr(0, barre + 1);
    }
    if (DossierCourant(dossier.c_str(), (int32_t)o->dossier) && FichierLisible(o->nomFichier))
        return true;
    // The second try is the document's own folder, which finds pictures moved together with their
    // score.
    return DossierCourant(doc->cheminDossier, 0) && FichierLisible(o->nomFichier);
}

static Boolean ChargePageSource(SDoc *doc, int32_t i)
{
    PreservePath();
    Boolean ok = false;
    char dossier[kTailleCheminObjetPage], chemin[2 * kTailleCheminObjetPage];
    // snprintf answers the length it needed, so comparing it with the buffer size refuses a path
    // that would have been cut short.
    if (TrouveFichierObjetPage(doc, i) && CheminCourant(dossier, sizeof dossier) &&
        (size_t)snprintf(chemin, sizeof chemin, "%s%s", dossier, Objet(doc, i)->nomFichier) < sizeof chemin) {
        ObjetPage *o = Objet(doc, i);
        // Copied out now, because `o` may no longer be valid once the other score has been read.
        const int16_t page = o->valeur1, vue = o->valeur2;
        Handle picture = PictureDePageSource(chemin, page, vue);
        o = Objet(doc, i); // the reading may move the list
        if (picture && o) {
            // The old picture goes only when the new one is in hand; a failed load leaves the
            // object showing what it had.
            LibereImageObjetPage(o);
            if (o->donnees)
                DisposeHandle(o->donnees);
            o->donnees = picture;
            // The format follows what the handle really holds, as the recorded page may be of
            // either kind.
            o->formatImage = TeloIsQDLegacyPicHandle(picture) ? kFormatImagePICT : kFormatImagePictureFlottante;
            const uint32_t date = DateFichier(chemin);
            if (date)
                o->dateFichier = date;
            ok = true;
        } else if (picture) {
            // The object is gone after the reading, so nobody else would free the picture.
            DisposeHandleMem(picture);
        }
    }
    RestorePath();
    return ok;
}

Boolean ChargeImageObjetPage(SDoc *doc, int32_t i)
{
    ObjetPage *o = Objet(doc, i);
    if (o && o->genre == kObjetPageSource)
        return ChargePageSource(doc, i);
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
        // A PICT file goes through the picture reader, the others are kept as their raw bytes.
        // When the full path did not fit, nothing is read and the object stays unchanged, since
        // the conversion to a plain frame below also requires `connu`.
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
            // With another kind and no format, later calls to load, choose or resize this object
            // return false at their first tests.
            o->genre = 3;
            o->formatImage = 0;
            Collapse("%s", kMessageFormatIllegal);
        }
    }
    RestorePath();
    return ok;
}

// The text of a text object edited in place: true when confirmed, the
// object then holding the new UTF-8 text, its style and colour index.
static Boolean EditeTexteObjetPage(SDoc *doc, int32_t i)
{
    // The caller has already checked that the object exists and is a text.
    ObjetPage *o = Objet(doc, i);
    std::string avant;
    // The length is bounded by the handle's size, so text stored without a final zero is not read
    // past its end.
    if (o->donnees && *o->donnees)
        avant.assign((const char *)*o->donnees, strnlen((const char *)*o->donnees, (size_t)GetHandleSize(o->donnees)));
    StyleTexte style = o->style;
    uint8_t justification = o->justification;
    char *bloc = EditeTexteDataDialogue("", doc, false, nullptr, avant.c_str(), (int32_t)avant.size(), &style,
                                        &justification, nullptr, true, kTailleMaxTexteObjetPage, false, true, true,
                                        true, true, nullptr, nullptr, true, -1, 0, "e7fdfb", nullptr);
    // Without a result the object is untouched: the dialogue worked on local copies of the style
    // and justification.
    if (!bloc)
        return false;
    const char *brut = GetTexteBrut(bloc);
    const size_t n = brut ? strlen(brut) : 0;
    // The extra zeroed byte ends the text, and an empty text still gets a valid one-byte handle.
    // If the allocation fails, the old text stays.
    Handle h = NewHandleMemClear((Size)n + 1, kTagTexteObjetPage);
    if (!h) {
        LibereTexteData(bloc);
        return false;
    }
    if (n)
        memcpy(*h, brut, n);
    // `brut` was obtained from the block, so the block is released only after the copy.
    LibereTexteData(bloc);
    o = Objet(doc, i);
    if (o->donnees)
        DisposeHandle(o->donnees);
    o->donnees = h;
    o->style = style;
    o->style.face = (int16_t)(o->style.face | 0x80); // the text is UTF-8 now
    o->justification = justification;
    o->couleur = CvtRGBEnIndex(&style.couleur);
    return true;
}

Boolean ChoisitImageObjetPage(SDoc *doc, int32_t i, Boolean ajuste)
{
    // Text objects go to the editor; images and score pages go through the file dialogue, and
    // other kinds are refused.
    ObjetPage *o = Objet(doc, i);
    if (o && o->genre == kObjetPageTexte) {
        const Boolean ok = EditeTexteObjetPage(doc, i);
        if (ok && ajuste)
            AjusteTailleObjetPage(doc, i);
        return ok;
    }
    if (!o || (o->genre != kObjetPageImage && o->genre != kObjetPageSource))
        return false;
    const Boolean source = o->genre == kObjetPageSource;
    PreservePath();
    char chemin[2 * kTailleCheminObjetPage] = "";
    Boolean choisi = false;
    if (DialogueOuvrirFichierType(chemin, sizeof chemin, source ? "mus,zel" : "")) {
        // The path is split at its last slash: "/a/b.png" gives the folder "/a/" and the name
        // "b.png". A path without a slash is taken in the current folder.
        const char *barre = strrchr(chemin, '/');
        const std::string dossier = barre ? std::string(chemin, (size_t)(barre - chemin + 1)) : std::string();
        const char *nom = barre ? barre + 1 : chemin;
        if (nom[0] && strlen(nom) < kTailleCheminObjetPage && dossier.size() < kTailleCheminObjetPage &&
            (dossier.empty() || DossierCourant(dossier.c_str(), 0))) {
            MemoriseFichierObjetPage(doc, nom, i);
            // Set before the loading, which picks its reader by this format. A score page gets its
            // format from the loaded picture instead.
            if (!source)
                Objet(doc, i)->formatImage = FormatImageFichier(nom);
            choisi = true;
        }
    }
    // The loading keeps the current folder itself, and the folder kept here
    // is one slot: it is given back before.
    RestorePath();
    Boolean ok = false;
    if (choisi) {
        // The file is found again from the folder and name just recorded. If the loading fails,
        // the object still keeps that new name.
        ok = ChargeImageObjetPage(doc, i);
        if (ok && ajuste)
            AjusteTailleObjetPage(doc, i);
    }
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
    // The states are 3 for a file not found or not dated, 2 for a file newer than the recorded
    // date and 1 otherwise; objects without a file get 0. A recorded date of 100 against a file at
    // 160 gives 2, equal dates give 1.
    uint32_t etat = 3;
    if (o->nomFichier[0] && TrouveFichierObjetPage(doc, i)) {
        // The bare name is enough because TrouveFichierObjetPage left its folder current.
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
    if (!o || !o->donnees || (o->genre != kObjetPageImage && o->genre != kObjetPageSource) || o->formatImage == 0)
        return false;
    // The size comes out as the frame's size times 10000 over `diviseur`. A bitmap 100 pixels wide
    // gives 352, while a vector picture 100 wide gives 100.
    Rect r;
    int64_t diviseur = 2835;
    if (o->genre == kObjetPageSource) {
        // The page was recorded at 200 dpi: 0.36 of its frame at 2835.
        CarboniseGetPicFrame(o->donnees, &r);
        // A frame 1000 wide becomes 360, then 360 x 10000 / 2835 = 1269.
        MultiplieRect(&r, 0.36f);
    } else if (IsFormatVectoriel(o->formatImage)) {
        CarboniseGetPicFrame(o->donnees, &r);
        diviseur = 10000;
    } else {
        // A bitmap has no frame to read in its data, so its image must be prepared before its size
        // is known.
        PrepareImageObjetPage(o);
        if (!o->image)
            return false;
        GetRectOffscreen(o->image, &r);
    }
    const int64_t largeur = r.right - r.left, hauteur = r.bottom - r.top;
    // An empty frame would collapse the object, so its rectangle is left alone.
    if (largeur <= 0 || hauteur <= 0)
        return false;
    // The top left corner stays in place and only the right and bottom edges move. The products
    // are 64-bit, so multiplying by 10000 cannot overflow.
    o->rect.right = (int16_t)(o->rect.left + largeur * 10000 / diviseur);
    o->rect.bottom = (int16_t)(o->rect.top + hauteur * 10000 / diviseur);
    return true;
}
