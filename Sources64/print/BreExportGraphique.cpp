// Picture export of score pages (see the header). A page is recorded by the
// print job's page recording at the export size, then written by the
// format's writer; every writer reports a short write as a failure and the
// page file is then removed, so that no half-written picture is left.
#include "BreExportGraphique.h"
#include "BreDessinRenvois.h"
#include "SCLEGRAF.h"
#include "ReglagesPartitionDialogue.h"

#include "BreAlertes.h"
#include "BreApercu.h"
#include "BreCurseurs.h"
#include "BreDialogue.h"
#include "BreDivers.h"
#include "BreDocument.h"
#include "BreEPS.h"
#include "BreFiles.h"
#include "BreItems.h"
#include "ColorManager.h"
#include "BreProgression.h"
#include "TeloTypes.h"
#include "WindowTracking.h"
#include "BreClavierEtat.h"
#include "BreOuvreSauve.h"
#include "BreDossiers.h"
#include "BrePrintRecord.h"
#include "BreProtection.h"
#include "BreTextData.h"
#include "CompatAccessors.h"
#include "EcransFenetres.h"
#include "FPictRecord.h"
#include "BreDockPalette.h"
#include "BreMD5.h"
#include "Memory.h"
#include "Offscreen.h"
#include "Paths.h"
#include "PictConvert.h"
#include "Pictures.h"
#include "DrawPicture.h"
#include "PngCodec.h"
#include "Preferences.h"
#include "QuickDraw.h"
#include "SBMP.h"
#include "SDESPAGE.h"
#include "SIMPRIMEMarges.h"
#include "BreChemins.h"
#include "BreDialoguesFichiers.h"
#include "SMISEPAG.h"
#include "SVUEPAGE.h"
#include "Shapes.h"
#include "TeloPDF.h"
#include "TeloSVG.h"
#include "TeloSVGFonts.h"
#include "UTFText.h"
#include "SystemServices.h"

#include <climits>
#include <memory>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <unistd.h>
#include <string>

namespace {

// Path buffers here have this size. NomFichierPageExport, NomProposeExportGraphique,
// ChoisitFichierExportGraphique and OuvreFichierExportGraphique are not told the size of the
// caller's buffer and may write this many bytes, so a caller must pass at least that much room.
constexpr size_t kTailleNom = kLongueurCheminMax + 1;
// Passed as both the page and the page count, this asks the page recording for a count instead of
// a page. The answer comes back negated: -12 means twelve pages.
constexpr int16_t kPageComptage = 9999;
constexpr int16_t kCurseurOccupe = 39, kCurseurNormal = 40;
// In tenths of a millimetre, so 5 mm; it applies only to a size taken from the print setup.
constexpr int16_t kMinimumTaille = 50;
// Compared with whole numbers as typed: 10 mm for a width or height, 10 dpi for a resolution.
// Unlike kMinimumTaille it is not in tenths.
constexpr int16_t kMinimumChamp = 10;
constexpr OSType kTypeDossierExport = TELO_FOURCC('E', 'X', 'G', 'R');
constexpr OSType kTagHandleSVG = TELO_FOURCC('h', 'a', 'n', 'd');
// The same numbers as kItemPage and kItemNbPages in the dialog's enum further down.
// ToucheRefuseeExport stands before that enum and uses these, so both pairs must change together.
constexpr int16_t kItemPageExport = 6, kItemNbPagesExport = 8; // the export dialog's number fields

// One row ties a format code to its file extension, its stream mode and the type and creator set
// on the finished file. A type of 0 means that none is set, and EcritSerie refuses such a format.
struct FormatExport {
    int32_t code;
    const char *extension;
    const char *mode;
    OSType type, createur;
};

// Rows are found by their code, so their order is free. The two SVG formats share one extension
// and differ only in how pages are spread over files, which is why an extension alone cannot give
// back the format.
const FormatExport kFormats[] = {
    {kExportEPS, "eps", "w", TELO_FOURCC('T', 'E', 'X', 'T'), TELO_FOURCC('A', 'R', 'T', '5')},
    {kExportFPCT, "fpct", "wb", TELO_FOURCC('F', 'P', 'C', 'T'), TELO_FOURCC('S', 'O', 'N', 'A')},
    {kExportPICT, "pct", "wb", TELO_FOURCC('P', 'I', 'C', 'T'), TELO_FOURCC('S', 'O', 'N', 'A')},
    {kExportBMP, "bmp", "wb", TELO_FOURCC(' ', 'B', 'M', 'P'), TELO_FOURCC('8', 'B', 'I', 'M')},
    {kExportWMF, "wmf", "wb", TELO_FOURCC('T', 'E', 'X', 'T'), TELO_FOURCC('A', 'R', 'T', '5')},
    {kExportEMF, "emf", "wb", 0, 0},
    {kExportPNG, "png", "wb", TELO_FOURCC(' ', 'P', 'N', 'G'), TELO_FOURCC('S', 'O', 'N', 'A')},
    {kExportJPEG, "jpg", "wb", TELO_FOURCC('J', 'P', 'E', 'G'), TELO_FOURCC('S', 'O', 'N', 'A')},
    {kExportGIF, "gif", "wb", TELO_FOURCC(' ', 'G', 'I', 'F'), TELO_FOURCC('S', 'O', 'N', 'A')},
    {kExportSVGPages, "svg", "wb", TELO_FOURCC(' ', 'S', 'V', 'G'), TELO_FOURCC('S', 'O', 'N', 'A')},
    {kExportSVG, "svg", "wb", TELO_FOURCC(' ', 'S', 'V', 'G'), TELO_FOURCC('S', 'O', 'N', 'A')},
    {kExportPDF, "pdf", "wb", TELO_FOURCC(' ', 'P', 'D', 'F'), TELO_FOURCC('S', 'O', 'N', 'A')},
};

// The extensions a chosen name may carry that the format's replaces.
const char *const kExtensionsConnues[] = {"eps", "pct", "fpct", "bmp", "wmf", "emf",
                                          "png", "jpg", "gif",  "svg", "pdf"};

// The save dialog's filters and the format each one chooses.
const char kFiltresExport[] = "PNG ( *.png)|*.png|BMP (*.bmp)|*.bmp|Eps (*.eps)|*.eps|Mac Pict (*.pct)|*.pct|"
                              "FPCT (*.fpct)|*.fpct|SVG (*.svg)|*.svg|PDF (*.pdf)|*.pdf|"
                              "SVG, all pages in one (*.svg)|*.svg";
// Runs parallel to the filter string above: the dialog answers from 1 and entry choix - 1 is
// taken, so the seventh filter, PDF, is index 6 here. Adding or moving a filter means changing
// both lists in the same place.
const int32_t kFormatsFiltres[] = {kExportPNG,  kExportBMP,      kExportEPS, kExportPICT,
                                   kExportFPCT, kExportSVGPages, kExportPDF, kExportSVG};

// The identification at the start of a PICT file's 512-byte header.
const char kIdentificationPICT[] = "Brevano score page picture";
static_assert(sizeof kIdentificationPICT <= kTailleIdentificationPICT, "the identification fits its 50 bytes");

// Export size for the process.
int16_t sLargeur = 200, sHauteur = 280, sResolution = 300;
// Changed only when a save dialog is accepted. It outlives the export, so the next dialog proposes
// the same extension.
int32_t sFormatCourant = kExportPDF;
// The file the save dialog last asked about and the person agreed to
// replace: the export's own question does not ask about it a second time.
char sNomConfirme[kTailleNom] = "";
// True from OuvreEPS until the matching FermeEPS. It has to be cleared with each close, since a
// true value makes the next page join the document without opening one first.
Boolean sEPSOuvert;
// The pages of the PDF document an export collects, written at its end.
Handle sPagesPDF;

// Null for a code that is not in the table; the callers then fall back on no extension, no file
// type and the "wb" mode.
const FormatExport *Format(int32_t code)
{
    for (const FormatExport &f : kFormats)
        if (f.code == code)
            return &f;
    return nullptr;
}

// A null source gives an empty string and a long one is cut to taille - 1 characters, with the
// ending zero in place. Source and destination must not overlap, because snprintf does not allow
// it.
void Copie(char *destination, const char *source, size_t taille)
{
    snprintf(destination, taille, "%s", source ? source : "");
}

// Every byte of a handle to the stream.
Boolean EcritHandle(Handle h, FILE *fichier)
{
    // An empty handle counts as a failure, as a short write does. The result goes to
    // TermineFichierPage, which then removes the file instead of leaving one of zero bytes.
    if (!h || !*h || !fichier)
        return false;
    const Size n = GetTailleHandle(h);
    return n > 0 && fwrite(*h, 1, (size_t)n, fichier) == (size_t)n;
}

// The document's file name alone (its title may carry a path).
const char *NomFichierDocument(SDoc *doc)
{
    // The answer points into the document's own title, so it holds only while that title stays
    // unchanged. "/Scores/Tune" gives "Tune"; no document or no title gives an empty string.
    if (!doc || !doc->titre[0])
        return "";
    const char *barre = strrchr(doc->titre, '/');
    return barre ? barre + 1 : doc->titre;
}

// Closes the page file, removes it when it was not written whole.
// Page files are written under a temporary name beside their own and take
// it only once every byte is written and the file closed: an export that
// fails, or a reader that looks early, never meets a half-written page, and
// a page that was there before stays whole until the new one replaces it.
struct FichierEnCours {
    // Null marks a free slot, which is how EnCours(nullptr) finds one.
    FILE *fichier;
    // The 24 extra bytes take the suffix added to the final name: a dot, up to ten digits of
    // process number and ".tmp", fifteen characters at the longest.
    char temporaire[kTailleNom + 24];
};
// At most four page files can be open at once; a further one is refused when it is opened. Static
// storage starts at zero, so the slots all begin free.
FichierEnCours sEnCours[4];

// Does two jobs with one search: given a stream it finds the slot that knows its temporary name,
// given null it finds a free slot. Null comes back for a stream that OuvreFichierExportGraphique
// did not open, or when no slot is free.
FichierEnCours *EnCours(FILE *fichier)
{
    for (FichierEnCours &e : sEnCours)
        if (e.fichier == fichier)
            return &e;
    return nullptr;
}

// Closes the file of `e` and removes its temporary name.
void AbandonneFichier(FichierEnCours *e)
{
    // The temporary name stays in the slot after the close, so the file can still be removed; only
    // the null stream below frees the slot.
    fclose(e->fichier);
    SupprimeFichier(e->temporaire);
    e->fichier = nullptr;
}

// Closes the page file and gives it its name `nom`; removes it when it was
// not written whole.
Boolean TermineFichierPage(FILE *fichier, const char *nom, int32_t format, Boolean ecrit)
{
    // The callers open the file first and pass the writer's result as `ecrit`, so by the time this
    // runs every byte has been handed to the stream.
    if (!fichier)
        return false;
    FichierEnCours *e = EnCours(fichier);
    // A stream without a slot has no temporary name to turn into a final one: it is closed and
    // reported as not written.
    if (!e) {
        fclose(fichier);
        return false;
    }
    // The result of fclose counts as much as that of the writes: buffered bytes may reach the disk
    // only here, so a full disk can show up at this point for the first time.
    const Boolean ferme = fclose(fichier) == 0;
    // Freed before the rename is tried, so that the slot is available again whichever way the rest
    // goes.
    e->fichier = nullptr;
    // The tests run left to right, so the rename is tried only after a whole write and a good
    // close. In the other cases a file already standing under `nom` is not touched.
    if (!ecrit || !ferme || rename(e->temporaire, nom) != 0) {
        SupprimeFichier(e->temporaire);
        return false;
    }
    // Set on the final name, hence after the rename.
    FixeTypeFichierExportGraphique(format, nom);
    return true;
}

// A picture recorded again into a 1 x 1 port: as QuickDraw opcodes when
// `legacy`, else as float commands, drawn into `cadre` (null: its own
// frame), which becomes its frame. Null when the recording failed.
Handle RerecordePicture(Handle picture, Boolean legacy, const Rect *dans = nullptr)
{
    // The caller's port is remembered and set again before the small port is closed, so that the
    // current port is never one that has been closed. The copy belongs to the caller, who has to
    // dispose of it.
    GrafPtr avant = nullptr;
    GetPort(&avant);
    GrafPort *port = TeloCreatePortOffscreen(1, 1, 32);
    if (!port)
        return nullptr;
    // Chosen before the port becomes current and the recording opens, so that the whole picture is
    // recorded in one kind of command.
    port->legacyQD = legacy ? 1 : 0;
    _SetPort(port);
    Rect cadre;
    CarboniseGetPicFrame(picture, &cadre);
    if (dans)
        cadre = *dans;
    // Drawing into the recording's own frame scales the picture to it: with `dans` given, the old
    // frame is stretched or shrunk onto the new one. If the recording does not open, the port is
    // still restored and closed below.
    Handle copie = OpenPicture(&cadre);
    if (copie) {
        DrawPicture(picture, &cadre);
        ClosePicture();
    }
    _SetPort(avant);
    TeloClosePortOffscreen(port);
    return copie;
}

// The text of one of the document's three information texts (title,
// author, description).
// A title text block's plain text on one line: the lines of a title and
// its subtitle ("Tune\r(Other name)") are joined by one space, as a PDF
// reader shows a document's title on one line.
std::string TexteInformation(SDoc *doc, int i)
{
    // The length is bounded by the field's size, so a text that fills its field without an ending
    // zero is not read past its end.
    const char *t = doc ? GetTexteBrut(doc->natif.titres[i].texte) : nullptr;
    const std::string brut = t ? std::string(t, strnlen(t, sizeof doc->natif.titres[i].texte)) : "";
    std::string ligne;
    // A break is only remembered here; the space is added when an ordinary character follows.
    // "Tune\r\rAir" therefore gives "Tune Air", and breaks at the start or the end of the text
    // leave no space behind.
    Boolean coupure = false;
    for (char c : brut) {
        if (c == '\r' || c == '\n') {
            coupure = true;
            continue;
        }
        // No space is added at the start of the line or beside a space that is already there, so
        // "Tune \rAir" keeps a single one.
        if (coupure && !ligne.empty() && ligne.back() != ' ' && c != ' ')
            ligne += ' ';
        coupure = false;
        ligne += c;
    }
    return ligne;
}

// The document is opened by its first page and sPagesPDF then stays set until FermePDF. If it
// could not be opened the page is skipped, and FermePDF answers false when it finds nothing
// collected.
void AjoutePagePDF(Handle picture, const Rect *cadre, int16_t resolution)
{
    if (!sPagesPDF)
        sPagesPDF = TeloOpenPDF();
    if (sPagesPDF && picture)
        TeloAddPagePDF(sPagesPDF, picture, cadre, cadre, resolution, 1);
}

// Writes the collected pages as one PDF document to the file; without a
// file they are dropped. True when the document was written whole.
Boolean FermePDF(SDoc *doc, FILE *fichier)
{
    // The shared handle is cleared before anything is written, so whatever the result the
    // collection is over and the next export starts with a new document.
    Handle pages = sPagesPDF;
    sPagesPDF = nullptr;
    if (!pages)
        return false;
    const std::string titre = TexteInformation(doc, 0), auteur = TexteInformation(doc, 1),
                      sujet = TexteInformation(doc, 2);
    // This holds only pointers into the three strings above, which must therefore live until
    // TeloClosePDF has returned.
    const TeloPDFInfo info = {titre.c_str(), auteur.c_str(), sujet.c_str(), "Brevano"};
    return TeloClosePDF(pages, fichier, &info);
}

} // namespace

// ---------------------------------------------------------------------------
// Size

void GetTailleExportGraphique(int16_t *largeur, int16_t *hauteur, int16_t *resolution)
{
    // Each pointer may be null, for a caller that wants only some of the values.
    if (largeur)
        *largeur = sLargeur;
    if (hauteur)
        *hauteur = sHauteur;
    if (resolution)
        *resolution = sResolution;
}

// Stores the values as they come, without a check. The size dialog passes them through
// VerifieTailleExport first, and other callers must likewise bring lengths in tenths of a
// millimetre and a resolution in dots per inch.
void SetTailleExportGraphique(int16_t largeur, int16_t hauteur, int16_t resolution)
{
    sLargeur = largeur;
    sHauteur = hauteur;
    sResolution = resolution;
}

// An inch is 254 tenths of a millimetre, hence the divisor. A page of 2100 x 2970 at 300 dpi gives
// 2480.3 x 3507.9, cut to 2480 x 3507 pixels. Rect holds 16-bit values, so a larger result stops
// at 32767 instead of wrapping to a negative side.
void GetRectExportGraphique(int16_t largeur, int16_t hauteur, int16_t resolution, Rect *rect)
{
    const double l = (double)largeur * resolution / 254.0, h = (double)hauteur * resolution / 254.0;
    rect->top = rect->left = 0;
    rect->right = (int16_t)(l > INT16_MAX ? INT16_MAX : l);
    rect->bottom = (int16_t)(h > INT16_MAX ? INT16_MAX : h);
}

// Rounds to the nearest half millimetre, that is to a multiple of 5 tenths, which brings paper
// sizes held in whole points back to round figures. For 595 points: (595 * 254 + 180) / 360 = 420,
// times 5 = 2100, so 210 mm.
int16_t PointsVersDixiemesExport(int32_t points)
{
    const int32_t v = (int32_t)((points * 254 + 180) / 360) * 5;
    return (int16_t)(v > INT16_MAX ? INT16_MAX : v);
}

int32_t GetFormatExportGraphique(void) { return sFormatCourant; }

// Tenths become millimetres: the starting size of 200 x 280 at 300 dpi reads "20.0 mm x 28.0 mm x
// 300 dpi".
void TexteTailleExport(char *texte, size_t taille)
{
    snprintf(texte, taille, "%.1f mm x %.1f mm x %d dpi", sLargeur * 0.1, sHauteur * 0.1, (int)sResolution);
}

// Checks typed lengths in millimetres and a resolution in dpi. The answer is 0, or 3, 4 or 5 for
// the first field refused, which are the item numbers of the size dialog; `refuses` gets a bit for
// each refused field. l, h and r are written only when all three pass, and l and h then hold
// tenths of a millimetre.
int16_t VerifieTailleExport(const char *largeur, const char *hauteur, const char *resolution, int16_t *l,
                            int16_t *h, int16_t *r, uint32_t *refuses)
{
    const double vl = atof(largeur ? largeur : ""), vh = atof(hauteur ? hauteur : "");
    const long vr = atol(resolution ? resolution : "");
    // Lengths are kept in 16-bit tenths and pages in 16-bit pixels: a size
    // whose pixels pass 32767 is refused like one too small.
    auto pixels = [](double mm, long dpi) { return mm / 25.4 * (double)(dpi > 0 ? dpi : 0); };
    // A refused resolution counts as 0 in the pixel test, which then passes: the width and height
    // are not blamed for a fault in the third field.
    const long dpi = vr >= kMinimumChamp && vr <= INT16_MAX ? vr : 0;
    // The lower limit looks at whole millimetres, so 9.9 is refused. The upper one looks at both
    // stored forms: 2800 mm fits as 28000 tenths, but at 300 dpi it makes about 33070 pixels and
    // is refused, while at 72 dpi it passes. The length is cut to tenths first, so that the value
    // tested is the one stored.
    const Boolean okL = (long)vl >= kMinimumChamp && vl * 10.0 <= INT16_MAX && pixels(std::trunc(vl * 10.0) / 10.0, dpi) <= INT16_MAX;
    const Boolean okH = (long)vh >= kMinimumChamp && vh * 10.0 <= INT16_MAX && pixels(std::trunc(vh * 10.0) / 10.0, dpi) <= INT16_MAX;
    const Boolean okR = vr >= kMinimumChamp && vr <= INT16_MAX;
    uint32_t masque = 0;
    // Bits 3, 4 and 5 are the item numbers kItemLargeur to kItemResolution; DialogueTailleExport
    // tests them by shifting with those numbers.
    if (!okL)
        masque |= 1u << 3;
    if (!okH)
        masque |= 1u << 4;
    if (!okR)
        masque |= 1u << 5;
    if (refuses)
        *refuses = masque;
    if (masque)
        return !okL ? 3 : !okH ? 4 : 5;
    if (l)
        *l = (int16_t)std::trunc(vl * 10.0);
    if (h)
        *h = (int16_t)std::trunc(vh * 10.0);
    if (r)
        *r = (int16_t)vr;
    return 0;
}

// True means that the key is to be swallowed. Control characters and delete pass, so editing keys
// go on working, and so does any key held with Command. In the two number fields "7" passes and
// "a" or "+" does not.
Boolean ToucheRefuseeExport(int16_t itemActif, const EventRecord *evenement)
{
    if (!evenement || (itemActif != kItemPageExport && itemActif != kItemNbPagesExport) ||
        (evenement->modifiers & cmdKey))
        return false;
    const uint8_t c = (uint8_t)(evenement->message & 0xFF);
    return c >= 0x20 && c != 0x7F && !(c >= '0' && c <= '9');
}

// ---------------------------------------------------------------------------
// Files

const char *ExtensionExportGraphique(int32_t format)
{
    const FormatExport *f = Format(format);
    return f ? f->extension : nullptr;
}

// Proposes the document's name with the format's extension, or "Anonyme" for a document without a
// title. A score titled "Tune" gives "Tune.pdf" while PDF is the current format.
void NomProposeExportGraphique(SDoc *doc, int32_t format, char *sortie)
{
    const char *nom = doc && doc->titre[0] ? NomFichierDocument(doc) : "Anonyme";
    char base[kTailleNom], extension[kTailleNom];
    SepareNomExtension(nom, base, extension);
    // When splitting leaves no base, as a name made only of an extension could, the whole name
    // serves instead of an empty one.
    if (!base[0])
        Copie(base, nom, sizeof base);
    const char *ext = ExtensionExportGraphique(format);
    // The base is held to kTailleNom - 8 characters so that the dot, the longest extension in the
    // table (four letters) and the ending zero still fit after it.
    snprintf(sortie, kTailleNom, "%.*s%s%s", (int)(kTailleNom - 8), base, ext ? "." : "", ext ? ext : "");
}

// On true, `nom` holds the chosen path and the format follows from the chosen filter, not from the
// extension typed. On false, `nom`, `format` and the remembered format keep their values.
Boolean ChoisitFichierExportGraphique(SDoc *doc, char *nom, int32_t *format, int16_t)
{
    if (!nom)
        return false;
    // The document's name with the format last chosen: the save dialog
    // starts on that format's filter.
    char defaut[kTailleNom];
    NomProposeExportGraphique(doc, sFormatCourant, defaut);
    FixeDossierTypeDocument(kTypeDossierExport);
    // The dialog starts in the score's folder.
    if (doc && doc->cheminDossier[0]) {
        // The folder is put directly before the name with nothing between them, so cheminDossier
        // has to end with its slash.
        const std::string chemin = std::string(doc->cheminDossier) + defaut;
        Copie(defaut, chemin.c_str(), sizeof defaut);
    }
    const int16_t choix = DialogueEnregistrerSousFiltre(defaut, sizeof defaut, kFiltresExport);
    // An answer below 1 is a dialog left without a choice; the upper test keeps an answer beyond
    // the table from indexing past its end.
    if (choix < 1 || choix > (int16_t)(sizeof kFormatsFiltres / sizeof kFormatsFiltres[0]))
        return false;
    sFormatCourant = kFormatsFiltres[choix - 1];
    if (format)
        *format = sFormatCourant;
    Copie(nom, defaut, kTailleNom);
    // Remembered for AccepteRemplacementPages, which compares it with the file it finds and uses
    // it up.
    Copie(sNomConfirme, defaut, sizeof sNomConfirme);
    return true;
}

// Builds one page file's name: "Tune.png" with page 3 gives "Tune-3.png", and a page below 1 gives
// the plain "Tune.png". A known extension is replaced by the format's own, so "Tune.pdf" exported
// as PNG also becomes "Tune.png".
void NomFichierPageExport(int32_t format, const char *nom, int16_t page, char *sortie)
{
    char base[kTailleNom], extension[kTailleNom];
    SepareNomExtension(nom ? nom : "", base, extension);
    Boolean connue = false;
    for (const char *e : kExtensionsConnues)
        connue = connue || strcasecmp(e, extension) == 0;
    // An ending that is not a known extension belongs to the name: "Op.12" stays whole and becomes
    // "Op.12.png" instead of "Op.png". A null name ends here too, and Copie turns it into an empty
    // base.
    if (!connue)
        Copie(base, nom, sizeof base);
    std::string texte = base;
    if (page >= 1)
        texte += "-" + std::to_string(page);
    const char *ext = ExtensionExportGraphique(format);
    if (ext)
        texte += std::string(".") + ext;
    Copie(sortie, texte.c_str(), kTailleNom);
}

// Opens the temporary file and notes it in a slot, while `nomSortie` gets the final name. The
// caller must then pass both to TermineFichierPage, or give the file up with
// FermeFichierExportGraphique; otherwise the slot stays taken. Null means that the person refused,
// no slot was free or the file did not open.
FILE *OuvreFichierExportGraphique(int32_t format, const char *nom, int16_t page, char *nomSortie,
                                  uint8_t *question)
{
    const FormatExport *f = Format(format);
    char fichier[kTailleNom];
    NomFichierPageExport(format, nom, page, fichier);
    // The flag is cleared before the question is put, so a caller that passes the same flag for
    // each page asks once only. A null pointer is for callers that have already asked about the
    // whole run.
    if (question && *question) {
        *question = 0;
        if (FichierExiste(fichier) && !AccepteRemplacementPages(format, nom, page, page))
            return nullptr;
    }
    FichierEnCours *e = EnCours(nullptr);
    if (!e) {
        Collapse("Open error on '%s'.", fichier);
        return nullptr;
    }
    // The process number keeps two running copies of the program from writing into the same
    // temporary file.
    snprintf(e->temporaire, sizeof e->temporaire, "%s.%d.tmp", fichier, (int)getpid());
    FILE *sortie = OuvreFichier(e->temporaire, f ? f->mode : "wb");
    if (!sortie) {
        Collapse("Open error on '%s'.", fichier);
        return nullptr;
    }
    // The slot is taken only once the stream is open, so a failed open leaves it free.
    e->fichier = sortie;
    if (nomSortie)
        Copie(nomSortie, fichier, kTailleNom);
    return sortie;
}

// Closes a page file that is given up: its temporary file is removed and nothing appears under the
// final name. A page that is to be kept must go through TermineFichierPage instead. A stream
// without a slot is simply closed.
void FermeFichierExportGraphique(FILE *fichier)
{
    if (FichierEnCours *e = fichier ? EnCours(fichier) : nullptr)
        AbandonneFichier(e);
    else if (fichier)
        fclose(fichier);
}

void FixeTypeFichierExportGraphique(int32_t format, const char *nom)
{
    const FormatExport *f = Format(format);
    // Formats without a type, and unknown codes, leave the file's type as it is.
    if (f && f->type)
        FixeTypeFichier(nom, f->createur, f->type);
}

// Looks for files already standing under the names a run would write. `existant` receives the
// first one found and is left alone when there is none. A first page below 1 means the single file
// without a number, whatever `derniere` says.
Boolean PagesExportExistent(int32_t format, const char *nom, int16_t premiere, int16_t derniere, char *existant)
{
    if (premiere < 1)
        premiere = derniere = 0;
    // The counter is 32-bit because a 16-bit one could never pass a last page of 32767 and the
    // loop would not end.
    for (int32_t p = premiere; p <= derniere; p++) {
        char fichier[kTailleNom];
        NomFichierPageExport(format, nom, (int16_t)p, fichier);
        if (FichierExiste(fichier)) {
            if (existant)
                Copie(existant, fichier, kTailleNom);
            return true;
        }
    }
    return false;
}

// True when nothing stands in the way or the person agrees to replace it. It asks at most one
// question for the whole range, so it is called once before a run and not for each page.
Boolean AccepteRemplacementPages(int32_t format, const char *nom, int16_t premiere, int16_t derniere)
{
    char existant[kTailleNom];
    char confirme[kTailleNom];
    // The confirmed name is taken and cleared straight away, even when no file is found: an
    // agreement given in the save dialog serves for one check, and a later export to the same name
    // asks again.
    Copie(confirme, sNomConfirme, sizeof confirme);
    sNomConfirme[0] = 0;
    if (!PagesExportExistent(format, nom, premiere, derniere, existant))
        return true;
    // One file, the very one the save dialog asked about: asked already.
    if ((premiere < 1 || premiere == derniere) && confirme[0] && strcmp(existant, confirme) == 0)
        return true;
    const char *barre = strrchr(existant, '/');
    char texte[kTailleNom + 128];
    snprintf(texte, sizeof texte, "'%s' already exists. Replace it%s?", barre ? barre + 1 : existant,
             premiere >= 1 && derniere > premiere ? " and the other pages" : "");
    return AlerteAvecTexte(texte) == 1;
}

// ---------------------------------------------------------------------------
// Writers

Boolean EcritPictureFPCT(Handle picture, FILE *fichier)
{
    if (!picture || !*picture || GetTailleHandle(picture) == 0 || !fichier)
        return false;
    // A picture already made of float commands goes out byte for byte. One made of QuickDraw
    // opcodes is first recorded again as float commands, and that copy is disposed of after the
    // write.
    if (!TeloIsQDLegacyPicHandle(picture))
        return EcritHandle(picture, fichier);
    Handle copie = RerecordePicture(picture, false);
    const Boolean ok = EcritHandle(copie, fichier);
    if (copie)
        KillPicture(copie);
    return ok;
}

Boolean EcritPictureMacPict(Handle picture, FILE *fichier) { return EcritPictureMacPict(picture, nullptr, fichier); }

Boolean EcritPictureMacPict(Handle picture, const Rect *cadre, FILE *fichier)
{
    if (!picture || !*picture || GetTailleHandle(picture) == 0 || !fichier)
        return false;
    Handle copie = nullptr;
    // CvtPict2MacPict below converts the handle it is given in place, so it has to work on a copy:
    // `picture` still belongs to the caller. A picture already in QuickDraw opcodes is copied byte
    // for byte and keeps its frame; a float picture is recorded again as opcodes.
    if (TeloIsQDLegacyPicHandle(picture)) {
        const Size n = GetTailleHandle(picture);
        copie = NewHandleMem(n, TELO_FOURCC('p', 'c', 't', 'x'));
        if (!copie)
            return false;
        memcpy(*copie, *picture, (size_t)n);
    } else {
        // The page is as many points as the export has pixels, whatever
        // scale the page was recorded at: readers take a picture's frame
        // for its size.
        Rect page;
        if (cadre) {
            // Moved so that its corner lies at 0,0, since only the page's size matters for the
            // frame. An empty page, or none, leaves the picture its own frame.
            page = *cadre;
            _OffsetRect(&page, (int16_t)-page.left, (int16_t)-page.top);
        }
        copie = RerecordePicture(picture, true, cadre && page.right > 0 && page.bottom > 0 ? &page : nullptr);
        if (!copie)
            return false;
    }
    Boolean ok = CvtPict2MacPict(copie, 1) != 0;
    if (ok) {
        // The header goes out before the picture data and is zero apart from the identification at
        // its start.
        uint8_t entete[kTailleEntetePICT];
        memset(entete, 0, sizeof entete);
        memcpy(entete, kIdentificationPICT, strlen(kIdentificationPICT));
        ok = fwrite(entete, 1, sizeof entete, fichier) == sizeof entete;
        if (ok) {
            const int8_t etat = HGetState(copie);
            // The block stays locked during the write and gets its former state back afterwards.
            HLock(copie);
            ok = EcritHandle(copie, fichier);
            HSetState(copie, etat);
        }
    }
    DisposeHandleMem(copie);
    return ok;
}

// Puts a pHYs chunk, the resolution in pixels a metre, after the header
// chunk of the PNG stream; false when memory is short.
Boolean AjouteResolutionPNG(Handle png, int16_t resolution)
{
    // The new chunk goes in at byte 33, after the 8 bytes of the signature and the 25 of IHDR
    // (length 4, type 4, data 13, CRC 4). PNG wants pHYs before the image data, so it cannot
    // simply be added at the end.
    const Size kApresEntete = 8 + 25; // the signature, then IHDR's 13 bytes framed
    if (!png || resolution <= 0 || GetTailleHandle(png) < kApresEntete)
        return false;
    // An inch is 0.0254 m: 300 dpi gives 300 / 0.0254 = 11811 pixels a metre.
    const uint32_t ppm = (uint32_t)std::lround(resolution / 0.0254);
    Handle donnees = NewHandleMem(9, TELO_FOURCC('p', 'H', 'Y', 's'));
    Handle bloc = NewHandleMem(0, TELO_FOURCC('p', 'H', 'Y', 's'));
    Boolean ok = donnees && bloc;
    if (ok) {
        uint8_t *d = (uint8_t *)*donnees;
        // The same value twice, for the horizontal and the vertical axis, with the high byte first
        // as PNG stores its numbers.
        for (int i = 0; i < 2; i++) {
            d[4 * i] = (uint8_t)(ppm >> 24);
            d[4 * i + 1] = (uint8_t)(ppm >> 16);
            d[4 * i + 2] = (uint8_t)(ppm >> 8);
            d[4 * i + 3] = (uint8_t)ppm;
        }
        d[8] = 1; // the metre
        PNGAddChunk(bloc, donnees, TELO_FOURCC('p', 'H', 'Y', 's'), true);
        // PNGAddChunk was asked to take the data handle over, so it is forgotten here; otherwise
        // the clean-up below would dispose of it a second time.
        donnees = nullptr;
        const Size n = GetTailleHandle(bloc), avant = GetTailleHandle(png);
        RetailleHandle(png, avant + n);
        // A pHYs chunk measures 4 + 4 + 9 + 4 = 21 bytes. Reading the size again after the resize
        // shows whether the memory was really obtained, before anything is moved.
        ok = n == 21 && GetTailleHandle(png) == avant + n;
        if (ok) {
            // The tail moves up first and the chunk then fills the gap. The two ranges overlap,
            // hence memmove, and *png is read again because the resize may have moved the block.
            memmove(*png + kApresEntete + n, *png + kApresEntete, (size_t)(avant - kApresEntete));
            memcpy(*png + kApresEntete, *bloc, (size_t)n);
        }
    }
    if (donnees)
        DisposeHandleMem(donnees);
    if (bloc)
        DisposeHandleMem(bloc);
    return ok;
}

// Draws the page into a 32-bit offscreen image, packs it as PNG with its texts and adds the
// resolution. `cadre` gives the size of the image and `bornes` where the drawing stands in it.
Boolean EcritPicturePNG(Handle picture, const Rect *cadre, const Rect *bornes, int16_t resolution, FILE *fichier, int16_t,
                        const char *commentaire, const char *titre, const char *auteur, const char *description)
{
    if (!picture || !cadre || !bornes || !fichier)
        return false;
    Rect page = *cadre, dessin = *bornes;
    // The drawing must be moved before the page: the second call sets page.left and page.top to 0,
    // after which the distance to move by would be lost. Both keep their relative position, with
    // the page's corner at 0,0.
    _OffsetRect(&dessin, (int16_t)-page.left, (int16_t)-page.top);
    _OffsetRect(&page, (int16_t)-page.left, (int16_t)-page.top);
    if (page.right <= 0 || page.bottom <= 0)
        return false;
    GrafPtr avant = nullptr;
    GetPort(&avant);
    GrafPort *image = TeloCreatePortOffscreen(page.right, page.bottom, 32);
    if (!image) {
        Collapse("Can't create offscreen ; not enough memory");
        return false;
    }
    // Colours and background are set before the drawing because the picture covers only what it
    // draws; the rest of the page has to be white.
    _SetPort(image);
    ForeColor(kTeloBlackColor);
    BackColor(kTeloWhiteColor);
    EraseRect(&page);
    DrawUTFPicture(picture, &dessin);
    _SetPort(avant);
    Handle png = CvtOffscreenToPngHandle(image, false, true, commentaire ? commentaire : "", titre ? titre : "",
                                         auteur ? auteur : "", description ? description : "");
    TeloClosePortOffscreen(image);
    // The picture's resolution goes with it, as BMP files carry theirs.
    const Boolean ok = AjouteResolutionPNG(png, resolution) && EcritHandle(png, fichier);
    if (png)
        DisposeHandleMem(png);
    return ok;
}

// Writes one recorded page with its format's writer. The caller keeps both the picture and the
// stream, and hands the result to TermineFichierPage.
Boolean EcritPageExportGraphique(SDoc *doc, int32_t format, Handle picture, const Rect *cadre, const Rect *bornes,
                                 int16_t resolution, FILE *fichier, uint8_t, int16_t page, int16_t qualite)
{
    char titrePage[kTailleNom + 64];
    std::string titres[3];
    if (doc) {
        // A title too long for the page's comment is cut.
        if (snprintf(titrePage, sizeof titrePage, "%s%s page #%d", doc->cheminDossier, NomFichierDocument(doc),
                     (int)page) >= (int)sizeof titrePage)
            titrePage[sizeof titrePage - 1] = 0;
        // Unlike TexteInformation, this keeps the line breaks: the PNG texts receive the title,
        // author and description as they stand.
        for (int i = 0; i < 3; i++) {
            const char *t = GetTexteBrut(doc->natif.titres[i].texte);
            titres[i] = t ? std::string(t, strnlen(t, sizeof doc->natif.titres[i].texte)) : "";
        }
    } else {
        snprintf(titrePage, sizeof titrePage, "page #%d", (int)page);
    }
    // The SVG formats have no case here because DocumentSVG builds those documents from the score
    // itself. They reach the default case if they are passed, as WMF and EMF do.
    switch (format) {
    case kExportEPS: return ExporteEPS(picture, cadre, bornes, resolution, fichier);
    case kExportPDF:
        if (sPagesPDF) // an export of every page is collecting its own
            return false;
        // Opens, fills and closes a document of one page. This uses the shared sPagesPDF, which is
        // why the test above must find it empty.
        AjoutePagePDF(picture, cadre, resolution);
        return FermePDF(doc, fichier);
    case kExportFPCT: return EcritPictureFPCT(picture, fichier);
    case kExportPICT: return EcritPictureMacPict(picture, cadre, fichier);
    case kExportBMP: return EcritPictureBMP(picture, cadre, bornes, resolution, fichier, page);
    case kExportPNG:
        return EcritPicturePNG(picture, cadre, bornes, resolution, fichier, page, titrePage, titres[0].c_str(),
                               titres[1].c_str(), titres[2].c_str());
    case kExportJPEG:
        return TeloPictureToImageFile("jpg", picture, cadre, bornes, resolution, fichier, qualite) != 0;
    case kExportGIF:
        return TeloPictureToImageFile("gif", picture, cadre, bornes, resolution, fichier, qualite) != 0;
    default: Collapse("Illegal export format"); return false;
    }
}

// May be called repeatedly: only the first call opens a document, and later ones find the flag
// set. Formats other than EPS answer false and change nothing.
Boolean OuvreExportEPS(int32_t format)
{
    if (format != kExportEPS)
        return false;
    if (!sEPSOuvert)
        OuvreEPS();
    sEPSOuvert = true;
    return true;
}

// Opens the document if no earlier call has done so, then adds the page; FermeExportEPS must
// follow to write it or drop it.
Boolean AjoutePageExportEPS(int32_t format, Handle picture, const Rect *cadre, const Rect *bornes,
                            int16_t resolution)
{
    if (format != kExportEPS)
        return false;
    OuvreExportEPS(format);
    AjoutePageEPS(picture, cadre, bornes, resolution);
    return true;
}

// Ends the open document one way or the other. With a format other than EPS the pages are dropped,
// so the flag and the document never outlast this call.
Boolean FermeExportEPS(int32_t format, FILE *fichier)
{
    if (!sEPSOuvert)
        return false;
    sEPSOuvert = false;
    if (format != kExportEPS) {
        FermeEPS(nullptr);
        return false;
    }
    return FermeEPS(fichier) != 0;
}

// ---------------------------------------------------------------------------
// Runs of pages

namespace {

// What a run of pages needs of the page recording.
struct Sortie {
    SDoc *doc;
    // Handed on untouched to the page recording: null for exports of the document's own view, the
    // caller's value in ExporteSerieGraphique.
    void *donnees;
    ProcDessinePageImpression dessine;
    ProcReglagesPageImpression reglages;
    // Two equal setups, in the form the page recording takes them. ComptePages and EnregistrePage
    // pass copies, so whatever a recording does to them cannot reach the next page.
    PageSetup infos[2];
};

void PrepareSortie(Sortie *s, SDoc *doc, int16_t largeur, int16_t hauteur, int16_t resolution)
{
    memset(s, 0, sizeof *s);
    s->doc = doc;
    s->dessine = DessinePageImpressionVue;
    s->reglages = GetReglagesPage;
    s->infos[0].resolutionH = s->infos[0].resolutionV = resolution;
    GetRectExportGraphique(largeur, hauteur, resolution, &s->infos[0].page);
    s->infos[1] = s->infos[0];
}

// Minus the page count, as the page recording answers page 9999.
int16_t ComptePages(Sortie *s)
{
    // The layout is dropped first so that the count is that of the export size and not of the
    // layout used last. An answer of -12 gives 12, a positive one gives 1 and zero gives 0; a
    // picture left by the counting is thrown away.
    InvalideMiseEnPageDocument(s->doc);
    PageSetup infos[2] = {s->infos[0], s->infos[1]};
    const int16_t r = EnregistrePageApercu(s->doc, s->donnees, infos, s->dessine, s->reglages, kPageComptage,
                                           kPageComptage);
    KillPicturePreview();
    return (int16_t)(r < 0 ? -r : r > 0 ? 1 : 0);
}

int16_t EnregistrePage(Sortie *s, int16_t page, int16_t nbPages)
{
    PageSetup infos[2] = {s->infos[0], s->infos[1]};
    return EnregistrePageApercu(s->doc, s->donnees, infos, s->dessine, s->reglages, page, nbPages);
}

// The pages of one output are recorded as one run: the score is laid out
// for the first and drawn as it stands for the others.
struct SerieApercu {
    // FinSeriePagesApercu is also called openly as soon as the last page is recorded, so it runs
    // again from this destructor and must bear being called twice. The destructor covers the ways
    // out that skip the open call. Copying is forbidden because a copy would end the run while the
    // original is still recording.
    explicit SerieApercu(SDoc *doc) { DebutSeriePagesApercu(doc); }
    ~SerieApercu() { FinSeriePagesApercu(); }
    SerieApercu(const SerieApercu &) = delete;
    SerieApercu &operator=(const SerieApercu &) = delete;
};

// Builds one SVG document from a range of pages; the handle belongs to the caller. Null means no
// memory, a page without a picture or a cancelled export: a document missing some of its pages is
// not returned. `nbEcrites` is set only on success.
Handle DocumentSVG(Sortie *s, int16_t premiere, int16_t derniere, int32_t largeurPage, int16_t *nbEcrites = nullptr)
{
    const int16_t n = ComptePages(s);
    // A last page below 1 or beyond the end means up to the last page, so a range of 0 to 0 takes
    // the whole score.
    if (derniere < 1 || derniere > n)
        derniere = n;
    if (premiere < 1)
        premiere = 1;
    Handle h = NewHandleMem(0, kTagHandleSVG);
    if (!h)
        return nullptr;
    // The font folder becomes the current one only while the SVG writer looks up its fonts;
    // PopPath then brings back the folder the export was using.
    PushPath("svg");
    FixeDossierFonts();
    TeloSVGInitPathFonts();
    PopPath("svg");
    TeloOpenSVG(h);
    Boolean ok = true;
    SerieApercu serie(s->doc);
    for (int16_t p = premiere; p <= derniere && ok; p++) {
        EnregistrePage(s, p, n);
        Handle picture = GetPicturePreview();
        if (!picture) {
            ok = false;
            break;
        }
        Rect cadre;
        CarboniseGetPicFrame(picture, &cadre);
        // A page is as many SVG units as the export has pixels, so that
        // rendering at the export resolution gives the picture files' size;
        // a fixed width keeps the page's proportions.
        const Rect &page = s->infos[0].page;
        int32_t l = page.right - page.left, hauteur = page.bottom - page.top;
        // With a fixed width of 1000, a frame of 2480 x 3507 gets a height of 3507 * 1000 / 2480 =
        // 1414. A frame without width keeps its own height, which avoids a division by zero.
        if (largeurPage > 0) {
            hauteur = cadre.right > cadre.left
                          ? (int32_t)((int64_t)(cadre.bottom - cadre.top) * largeurPage / (cadre.right - cadre.left))
                          : cadre.bottom - cadre.top;
            l = largeurPage;
        }
        // The writer places each page right of the ones before.
        TeloAddPageSVG(picture, 0, 0, l, hauteur);
        // Each recording leaves its picture in the preview. It is dropped once the writer has read
        // it, before the next page is recorded.
        KillPicturePreview();
        // Cancelling spoils the whole document, since the handle is disposed of below.
        if (ProgressionAnnulee(p - premiere + 1, 0))
            ok = false;
    }
    FinSeriePagesApercu();
    TeloCloseSVG();
    if (!ok) {
        DisposeHandleMem(h);
        return nullptr;
    }
    if (nbEcrites)
        *nbEcrites = derniere >= premiere ? (int16_t)(derniere - premiere + 1) : 0;
    return h;
}

// One request for a run of pages. It passes through ExecuteHorsVue as an untyped pointer and is
// read back in CorpsExportCustom.
struct ExportCustom {
    int32_t format;
    int16_t largeur, hauteur, resolution;
    // Goes in and out: it gives the path asked for and may receive that of the first file written,
    // so the buffer needs kTailleNom bytes. Null or empty makes ExportePages ask for a name.
    char *chemin;
    int16_t premiere, derniere, qualite;
    // Not zero when the person is to be asked before files are replaced.
    uint8_t question;
};

// Pages e.premiere..e.derniere of a run into the files named after
// `complet`; the first page's name goes back into e.chemin.
Boolean EcritSerie(Sortie *sortie, const ExportCustom &e, const char *complet, const char *dossier)
{
    // Three ways of spreading pages: one SVG document, one EPS or PDF document that collects its
    // pages before its file is opened, or a file for each page. In each of them the file name is
    // settled only when there is something to write, and a failed page stops the run.
    Sortie &s = *sortie;
    SDoc *doc = s.doc;
    Boolean resultat = true;
    if (e.format == kExportSVG) {
        Handle h = DocumentSVG(&s, e.premiere, e.derniere, 0);
        if (h) {
            char fichier[kTailleNom];
            FILE *f = OuvreFichierExportGraphique(kExportSVG, complet, 0, fichier, nullptr);
            // A file that could not be opened is no export.
            resultat = f && TermineFichierPage(f, fichier, kExportSVG, EcritHandle(h, f));
            DisposeHandleMem(h);
        } else {
            resultat = false;
        }
    } else {
        // The range is cut to the pages that exist. Unlike in DocumentSVG, a last page of 0 is an
        // empty range here; an empty range, such as pages 5 to 8 of a score of three, writes
        // nothing and answers true.
        const int16_t n = ComptePages(&s);
        const int16_t derniere = e.derniere < n ? e.derniere : n;
        const int16_t premiere = e.premiere < 1 ? 1 : e.premiere;
        if (premiere <= derniere) {
            const Rect &cadre = s.infos[0].page;
            if (e.format == kExportEPS) {
                // The whole run goes into one file, so the name without a number is the one
                // checked.
                if (e.question && !AccepteRemplacementPages(kExportEPS, complet, 0, 0))
                    resultat = false;
                SerieApercu serie(doc);
                for (int16_t p = premiere; p <= derniere && resultat; p++) {
                    EnregistrePage(&s, p, n);
                    // The page's picture goes into the document as it is.
                    Handle picture = PrendPicturePreview();
                    if (!picture) {
                        resultat = false;
                        break;
                    }
                    if (!sEPSOuvert) {
                        OuvreEPS();
                        sEPSOuvert = true;
                    }
                    // A page that could not join the document is no export.
                    if (!AjoutePageEPSPrise(picture, &cadre, &cadre, s.infos[0].resolutionH)) {
                        KillPicture(picture);
                        resultat = false;
                    }
                }
                // The recording is over before the file is written; the document already holds its
                // pages.
                FinSeriePagesApercu();
                if (resultat) {
                    char fichier[kTailleNom];
                    FILE *f = OuvreFichierExportGraphique(kExportEPS, complet, 0, fichier, nullptr);
                    // Cleared before FermeEPS, which frees the document whether the write succeeds
                    // or not.
                    sEPSOuvert = false;
                    resultat = f && TermineFichierPage(f, fichier, kExportEPS, FermeEPS(f) != 0);
                    // Without a file the && above never reaches FermeEPS(f), so the collected
                    // pages have to be dropped here, or the next export would begin with them.
                    if (!f)
                        FermeEPS(nullptr);
                } else if (sEPSOuvert) {
                    // A page failed after the document was opened: its pages are dropped and no
                    // file is created.
                    sEPSOuvert = false;
                    FermeEPS(nullptr);
                }
            } else if (e.format == kExportPDF) {
                if (e.question && !AccepteRemplacementPages(kExportPDF, complet, 0, 0))
                    resultat = false;
                SerieApercu serie(doc);
                for (int16_t p = premiere; p <= derniere && resultat; p++) {
                    EnregistrePage(&s, p, n);
                    Handle picture = PrendPicturePreview();
                    if (!picture) {
                        resultat = false;
                        break;
                    }
                    // Opened by the first page. If it cannot be opened, the test below kills the
                    // page that was just taken and ends the run.
                    if (!sPagesPDF)
                        sPagesPDF = TeloOpenPDF();
                    // The page's picture goes into the document as it is; a
                    // page that could not join it is no export.
                    if (!sPagesPDF || !TeloAddPagePDFTaking(sPagesPDF, picture, &cadre, &cadre, s.infos[0].resolutionH, 1)) {
                        KillPicture(picture);
                        resultat = false;
                    }
                    // An abort only marks the run as failed; the file is then not opened and the
                    // collected pages are dropped with the null stream below.
                    if (TesteAbandonUtilisateur())
                        resultat = false;
                }
                FinSeriePagesApercu();
                char fichier[kTailleNom];
                FILE *f = resultat ? OuvreFichierExportGraphique(kExportPDF, complet, 0, fichier, nullptr) : nullptr;
                resultat = f && TermineFichierPage(f, fichier, kExportPDF, FermePDF(doc, f));
                if (!f)
                    FermePDF(doc, nullptr);
            } else if (e.format == kExportSVGPages) {
                // One SVG document a page, numbered as the picture files.
                if (e.question && !AccepteRemplacementPages(kExportSVGPages, complet, premiere, derniere))
                    resultat = false;
                // DocumentSVG counts the pages and opens its own run of recordings for each page,
                // so no SerieApercu is held around this loop.
                for (int16_t p = premiere; p <= derniere && resultat; p++) {
                    Handle h = DocumentSVG(&s, p, p, 0);
                    char fichier[kTailleNom];
                    FILE *f = h ? OuvreFichierExportGraphique(kExportSVGPages, complet, p, fichier, nullptr) : nullptr;
                    resultat = f && TermineFichierPage(f, fichier, kExportSVGPages, EcritHandle(h, f));
                    if (h)
                        DisposeHandleMem(h);
                }
            } else if (!Format(e.format) || !Format(e.format)->type || e.format == kExportWMF) {
                Collapse("Illegal export format");
                resultat = false;
            } else {
                // Every page file is looked at before the first is written:
                // one question covers them all.
                if (e.question && !AccepteRemplacementPages(e.format, complet, premiere, derniere))
                    resultat = false;
                SerieApercu serie(doc);
                for (int16_t p = premiere; p <= derniere && resultat; p++) {
                    EnregistrePage(&s, p, n);
                    char fichier[kTailleNom];
                    FILE *f = OuvreFichierExportGraphique(e.format, complet, p, fichier, nullptr);
                    if (!f) {
                        resultat = false;
                        break;
                    }
                    // Read before the page is written but acted on after: the page in hand is
                    // finished and kept, then the run stops and answers false.
                    const Boolean abandon = TesteAbandonUtilisateur();
                    resultat = TermineFichierPage(f, fichier, e.format,
                                                  EcritPageExportGraphique(doc, e.format, GetPicturePreview(), &cadre,
                                                                           &cadre, s.infos[0].resolutionH, f, 1, p, e.qualite));
                    // Only the first page's name goes back, rebuilt from the folder asked for.
                    // With the folder "/Music" and the file "Tune-1.png" the caller gets
                    // "/Music/Tune-1.png".
                    if (resultat && p == premiere && e.chemin) {
                        // The first file's path, when it fits (else the
                        // name asked for stays).
                        const char *barre = strrchr(fichier, '/');
                        char premierFichier[kTailleNom];
                        if (snprintf(premierFichier, sizeof premierFichier, "%s%s%s", dossier,
                                     dossier[0] && dossier[strlen(dossier) - 1] != '/' ? "/" : "",
                                     barre ? barre + 1 : fichier) < (int)sizeof premierFichier)
                            memcpy(e.chemin, premierFichier, strlen(premierFichier) + 1);
                    }
                    if (abandon)
                        resultat = false;
                }
            }
        }
    }
    return resultat;
}

Boolean ExportePages(SDoc *doc, const ExportCustom &e)
{
    char dossier[kTailleNom] = "", nom[kTailleNom] = "";
    // Each way out has to pop this path again, or the program would be left in the export's
    // folder.
    PushPath("export");
    if (e.chemin && e.chemin[0]) {
        SepareCheminEtNom(e.chemin, dossier, nom);
        // The folder is created only when it cannot be reached, then tried once more; a second
        // failure ends the export.
        if (dossier[0] && FixeChemin(0, dossier) != noErr) {
            CreeCheminComplet(dossier);
            if (FixeChemin(0, dossier) != noErr) {
                PopPath("export");
                Collapse("DoExportGraphiqueCustom : can't create path '%s'", dossier);
                return false;
            }
        }
    } else {
        char defaut[kTailleNom];
        IncrementeNomFichier(doc && doc->titre[0] ? NomFichierDocument(doc) : "Image", defaut);
        char base[kTailleNom];
        // The extension is dropped from the proposed name because NomFichierPageExport adds the
        // one belonging to the format.
        SepareNomExtension(defaut, base, nullptr);
        if (!DialogueEnregistrerSous(base, sizeof base, kTypeDossierExport)) {
            PopPath("export");
            return false;
        }
        SepareCheminEtNom(base, dossier, nom);
    }
    if (!nom[0]) {
        PopPath("export");
        return false;
    }
    std::string texte = dossier;
    // A folder may come with or without its ending slash; this avoids both a missing and a doubled
    // one.
    if (!texte.empty() && texte.back() != '/')
        texte += "/";
    texte += nom;
    char complet[kTailleNom];
    Copie(complet, texte.c_str(), sizeof complet);

    Sortie s;
    PrepareSortie(&s, doc, e.largeur, e.hauteur, e.resolution);
    // Put in place for the whole run and undone by PopPrintRecordCopies, which needs the pointer
    // returned here.
    Ptr copies = PushPrintRecordCopies(&s.infos[0]);
    // Every page's bars find their marks through one index.
    std::unique_ptr<IndexRenvoisMesures> renvois;
    // Built only when none is active for this score, so that an index already set up by a caller
    // is used and left alone.
    if (doc && doc->partitionCourante && !IndexRenvoisMesuresActif(doc->partitionCourante))
        renvois.reset(new IndexRenvoisMesures(doc->partitionCourante));
    ParcoursSegmentsPortees parcours;
    const Boolean resultat = EcritSerie(&s, e, complet, dossier);
    renvois.reset();
    KillPicturePreview();
    PopPrintRecordCopies(copies);
    PopPath("export");
    return resultat;
}

// The form ExecuteHorsVue calls: `donnees` must point to an ExportCustom that lives until the call
// returns.
int16_t CorpsExportCustom(SDoc *doc, void *donnees)
{
    return ExportePages(doc, *(const ExportCustom *)donnees) ? 1 : 0;
}

// The request and its answer in one record, filled by CorpsSVG: the first four fields go in,
// `resultat` and `taille` come out. The handle belongs to whoever made the request.
struct DemandeSVG {
    int16_t premiere, derniere, largeurPage;
    Boolean pageDocument; // the document's printed page, else the export size
    Handle resultat;
    Point taille;
};

int16_t CorpsSVG(SDoc *doc, void *donnees)
{
    DemandeSVG *d = (DemandeSVG *)donnees;
    Sortie s;
    PrepareSortie(&s, doc, sLargeur, sHauteur, sResolution);
    if (d->pageDocument) {
        // The page the document prints on, at the printer's resolution.
        PrintRecord();
        PageSetup page;
        memset(&page, 0, sizeof page);
        GetPageSetupDocument(doc, &page);
        // An empty page or a missing resolution leaves the export size prepared above.
        if (page.page.right > page.page.left && page.page.bottom > page.page.top && page.resolutionH > 0)
            s.infos[0] = s.infos[1] = page;
    }
    Ptr copies = PushPrintRecordCopies(&s.infos[0]);
    int16_t n = 0;
    d->resultat = DocumentSVG(&s, d->premiere, d->derniere, d->largeurPage, &n);
    PopPrintRecordCopies(copies);
    KillPicturePreview();
    const Rect &p = s.infos[0].page;
    const int32_t lp = p.right - p.left, hp = p.bottom - p.top;
    const int32_t l = d->largeurPage > 0 ? d->largeurPage : lp;
    // The pages stand side by side.
    d->taille.h = (int16_t)(l * (n > 0 ? n : 1));
    d->taille.v = (int16_t)(lp > 0 ? hp * l / lp : hp);
    return d->resultat != nullptr;
}

} // namespace

// The same run for a caller that brings its own page drawing, settings and page setup. It calls
// EcritSerie directly, so the folder of `nom` must already exist: only ExportePages creates one.
Boolean ExporteSerieGraphique(SDoc *doc, void *donnees, ProcDessinePageImpression dessine,
                              ProcReglagesPageImpression reglages, const PageSetup *infos, int32_t format,
                              const char *nom, int16_t premiere, int16_t derniere)
{
    if (!infos || !nom || !nom[0])
        return false;
    Sortie s;
    memset(&s, 0, sizeof s);
    s.doc = doc;
    s.donnees = donnees;
    s.dessine = dessine;
    s.reglages = reglages;
    s.infos[0] = s.infos[1] = *infos;
    // Width and height are 0 because the page comes from `infos`. No path is given back, the
    // quality is 0, and the question about existing files is asked where the format's branch does
    // so.
    ExportCustom e = {format, 0, 0, infos->resolutionH, nullptr, premiere, derniere, 0, 1};
    Ptr copies = PushPrintRecordCopies(&s.infos[0]);
    const Boolean resultat = EcritSerie(&s, e, nom, "");
    KillPicturePreview();
    PopPrintRecordCopies(copies);
    return resultat;
}

// Exports pages of a document from a given path, or asks for one when `chemin` is null or empty. A
// document without a current score is refused. The work runs inside ExecuteHorsVue, whose answer
// is the body's 1 or 0.
Boolean DoExportGraphiqueCustom(SDoc *doc, int32_t format, int16_t largeur, int16_t hauteur, int16_t resolution,
                                char *chemin, int16_t premiere, int16_t derniere, int16_t qualite, uint8_t question)
{
    if (!doc || !doc->partitionCourante)
        return false;
    ExportCustom e = {format, largeur, hauteur, resolution, chemin, premiere, derniere, qualite, question};
    return ExecuteHorsVue(doc, CorpsExportCustom, &e) != 0;
}

// The pages side by side in one document at the export size, as a handle that the caller disposes
// of; null when there is no score or the document failed. `drapeau`, when given, is set to 0.
Handle ExporteDocumentSVG(SDoc *doc, int16_t premiere, int16_t derniere, uint8_t *drapeau)
{
    if (drapeau)
        *drapeau = 0;
    if (!doc || !doc->partitionCourante)
        return nullptr;
    DemandeSVG d = {premiere, derniere, 0, false, nullptr, {0, 0}};
    ExecuteHorsVue(doc, CorpsSVG, &d);
    return d.resultat;
}

// Like ExporteDocumentSVG, but with the document's printed page brought to a width of 1000 units.
// `taille` receives the size of the whole row of pages, and is left alone when there is no score.
Handle ExportePagesSVG(SDoc *doc, int16_t premiere, int16_t derniere, Point *taille)
{
    if (!doc || !doc->partitionCourante)
        return nullptr;
    DemandeSVG d = {premiere, derniere, 1000, true, nullptr, {0, 0}};
    ExecuteHorsVue(doc, CorpsSVG, &d);
    if (taille)
        *taille = d.taille;
    return d.resultat;
}

// ---------------------------------------------------------------------------
// The graphics export dialog

namespace {

// Two dialogs share this list: the numbers start again at 1 with kItemTailleOK, which belongs to
// the size dialog.
enum {
    kItemExporteTout = 1,
    kItemExportePage = 2,
    kItemPrecedente = 3,
    kItemSuivante = 4,
    kItemFerme = 5,
    kItemPage = 6,
    kItemNbPages = 8,
    kItemApercu = 9,
    kItemTaille = 10,
    kItemReglages = 11,
    kItemZoom = 12,
    kItemAscenseurH = 13,
    kItemAscenseurV = 14,
    kItemCase = 15,
    kItemTailleOK = 1,
    kItemTailleAnnule = 2,
    kItemLargeur = 3,
    kItemHauteur = 4,
    kItemResolution = 5,
    // A tick is a sixtieth of a second, so this is about one second.
    kDelaiChamp = 60 // ticks a field must hold a new number before it acts
};

// The state of the open dialog, shared by its loop, the page composing and the exports started
// from it. It lives on the stack of DoExportGraphique.
struct DialogueExport {
    SDoc *doc;
    ProcDessinePageImpression dessine;
    ProcReglagesPageImpression reglages;
    DialogPtr dialogue;
    ContexteDialogue contexte;
    // pageDemandee is what is wanted, and ComposePage brings it into range and makes it
    // pageCourante. `suivante` is the recording's answer, the page to go on with; 0 or less means
    // that none follows.
    int16_t pageDemandee, pageCourante, nbPages, suivante;
    int32_t format;
    // `recalcule` asks ComposePage to lay the score out and count again, `ferme` ends the dialog's
    // loop, and `exporteTout` keeps the pages of a full export from being drawn on the screen.
    Boolean recalcule, ferme, exporteTout;
    uint8_t question;
    char nom[kTailleNom];
    // A digest of the preferences, compared after each event to notice that one has changed.
    uint32_t empreinte;
};

// Not null while the dialog is open, which is how a second call is turned away.
DialogueExport *sExport;

void InfoExport(PageSetup infos[2])
{
    memset(infos, 0, 2 * sizeof(PageSetup));
    infos[0].resolutionH = infos[0].resolutionV = sResolution;
    GetRectExportGraphique(sLargeur, sHauteur, sResolution, &infos[0].page);
    infos[1] = infos[0];
}

// Some pages may have settings of their own through the callback; without a callback, or when it
// answers null, the document's main settings serve.
ReglagesPartition *ReglagesCourants(DialogueExport *e)
{
    ReglagesPartition *r = e->reglages ? e->reglages(e->doc, e->pageCourante) : nullptr;
    return r ? r : GetReglagesPartitionDocument(e->doc, kReglagesPrincipal);
}

void DessineItemApercuExport(DialogPtr, int16_t) { RedessineApercuSiOuvert(); }

// True means that the event has been dealt with. The number fields come first, so "+" typed there
// is swallowed and does not reach the zoom keys.
Boolean FiltreExport(ContexteDialogue *contexte, EventRecord *evenement, int16_t *)
{
    if (!evenement || (evenement->what != keyDown && evenement->what != autoKey))
        return false;
    // A page number is digits: anything else typed there is not taken.
    if (contexte && contexte->dialogue &&
        ToucheRefuseeExport(GetDialogKeyboardFocusItem(contexte->dialogue), evenement))
        return true;
    return ToucheZoomApercu(evenement);
}

// Fits the window to the main screen and places the preview with its two scroll bars. It is called
// again after each change of size or settings.
void AgenceDialogueExportGraphique(DialogueExport *e)
{
    DialogPtr d = e->dialogue;
    WindowPtr w = GetDialogWindow(d);
    Rect ecran;
    GetRectEcranPrincipal(&ecran);
    Rect avant;
    GetPortBounds((GrafPtr)w, &avant);
    const int16_t largeur = (int16_t)(ecran.right - ecran.left - 8), hauteur = (int16_t)(ecran.bottom - ecran.top - 40);
    const int16_t dv = (int16_t)(hauteur - (avant.bottom - avant.top));
    _MoveWindow(w, (int16_t)(ecran.left + 4), (int16_t)(ecran.top + 24), false);
    SizeWindow(w, largeur, hauteur, true);
    // The other items move down by what the window gained in height and so keep their distance
    // from its bottom edge. On a later call the window already has that height, so dv is 0 and
    // nothing moves twice.
    if (dv)
        for (int16_t i = 1; i <= kItemCase; i++)
            if (i != kItemApercu && i != kItemAscenseurH && i != kItemAscenseurV)
                DecaleItem(d, i, 0, dv);
    const double W = sLargeur * 0.1, H = sHauteur * 0.1;
    // Millimetres for each pixel, taking the larger of the two ratios so that the page fits both
    // ways. In a window of 1432 x 860, a page of 20 x 28 mm gives 20 / 1416 = 0.014 and 28 / 764 =
    // 0.037; the second wins and the preview is about 764 pixels high.
    double r = W / (largeur - 16);
    if (H / (hauteur - 96) > r)
        r = H / (hauteur - 96);
    const Rect apercu = {4, 4, (int16_t)(4 + (r > 0 ? (int32_t)(H / r) : 0)), (int16_t)(largeur - 16 - 16)};
    SetRectItem(d, kItemApercu, &apercu);
    const Rect v = {apercu.top, apercu.right, apercu.bottom, (int16_t)(apercu.right + 16)};
    const Rect h = {apercu.bottom, apercu.left, (int16_t)(apercu.bottom + 16), apercu.right};
    SetRectItem(d, kItemAscenseurV, &v);
    SetRectItem(d, kItemAscenseurH, &h);
    PageSetup infos[2];
    InfoExport(infos);
    InitialiseGeometrieApercu(d, kItemApercu, kItemZoom, e->doc, ReglagesCourants(e), &infos[0].page,
                              &infos[0].page, sResolution, sResolution, e->pageCourante);
    char texte[96];
    TexteTailleExport(texte, sizeof texte);
    SetTexteItem(d, kItemTaille, texte);
    MiseAJourAscenseursApercu();
    _ShowWindow(w);
    RedessineFondApercu(d);
}

// Records the page asked for and brings the dialog's fields, preview and arrows into line with it.
// The count has to come first, because the page is then held to it.
void ComposePage(DialogueExport *e)
{
    SetCurseur(kCurseurOccupe);
    PageSetup infos[2];
    InfoExport(infos);
    Ptr copies = PushPrintRecordCopies(&infos[0]);
    if (e->recalcule) {
        InvalideMiseEnPageDocument(e->doc);
        PageSetup comptage[2] = {infos[0], infos[1]};
        const int16_t r = EnregistrePageApercu(e->doc, nullptr, comptage, e->dessine, e->reglages, kPageComptage,
                                               kPageComptage);
        e->nbPages = (int16_t)(r < 0 ? -r : r > 0 ? 1 : 0);
        e->recalcule = false;
    }
    // The upper limit is applied before the lower one, so a count of 0 still ends on page 1.
    if (e->pageDemandee > e->nbPages)
        e->pageDemandee = e->nbPages;
    if (e->pageDemandee < 1)
        e->pageDemandee = 1;
    e->pageCourante = e->pageDemandee;
    SetNombreItem(e->dialogue, kItemNbPages, e->nbPages);
    // Drawing on the screen is on for this one recording, except during an export of every page,
    // and is switched off again straight after it.
    SetDessinApercu(!e->exporteTout);
    e->suivante = EnregistrePageApercu(e->doc, nullptr, infos, e->dessine, e->reglages, e->pageCourante, e->nbPages);
    SetDessinApercu(false);
    PopPrintRecordCopies(copies);
    InitialiseGeometrieApercu(e->dialogue, kItemApercu, kItemZoom, e->doc, ReglagesCourants(e), &infos[0].page,
                              &infos[0].page, sResolution, sResolution, e->pageCourante);
    InvalideItem(e->dialogue, kItemApercu);
    SetNombreItem(e->dialogue, kItemPage, e->pageCourante);
    SetCurseur(kCurseurNormal);
    ActiveItem(e->dialogue, kItemSuivante, e->pageCourante < e->nbPages);
    ActiveItem(e->dialogue, kItemPrecedente, e->pageCourante > 1);
}

// One page of an export of every page; false once the export is over.
Boolean ExportePageSuivante(DialogueExport *e)
{
    Rect cadre;
    GetRectExportGraphique(sLargeur, sHauteur, sResolution, &cadre);
    Handle picture = GetPicturePreview();
    // Judged by the page that the recording announced when ComposePage ran, so this must be called
    // on the page just composed.
    const Boolean derniere = e->suivante <= 0 || e->suivante > e->nbPages;
    if (!picture)
        return false;
    if (e->format == kExportPDF) {
        // Pages only pile up here; true asks the caller to compose the next one. The file is
        // opened at the last page.
        AjoutePagePDF(picture, &cadre, sResolution);
        if (!derniere)
            return true;
        // One document of every page, named after the score.
        char fichier[kTailleNom];
        FILE *f = OuvreFichierExportGraphique(kExportPDF, e->nom, 0, fichier, nullptr);
        if (!f) {
            // Without a file the collected pages must still be dropped, or a later export would
            // find them.
            FermePDF(e->doc, nullptr);
            return false;
        }
        if (!TermineFichierPage(f, fichier, kExportPDF, FermePDF(e->doc, f)))
            Avertissement(nullptr, false, "The PDF document '%s' could not be written.", fichier);
        return false;
    }
    if (e->format == kExportEPS) {
        if (!sEPSOuvert) {
            OuvreEPS();
            sEPSOuvert = true;
        }
        AjoutePageEPS(picture, &cadre, &cadre, sResolution);
        if (!derniere)
            return true;
        char fichier[kTailleNom];
        // Named with the number of the last page, so a score of four pages gives "Tune-4.eps".
        // ExporteToutDialogue checks the same name beforehand; the two must agree for the question
        // to concern the right file.
        FILE *f = OuvreFichierExportGraphique(kExportEPS, e->nom, e->pageCourante, fichier, nullptr);
        sEPSOuvert = false;
        if (!f) {
            FermeEPS(nullptr);
            return false;
        }
        TermineFichierPage(f, fichier, kExportEPS, FermeEPS(f) != 0);
        return false;
    }
    char fichier[kTailleNom];
    FILE *f = OuvreFichierExportGraphique(e->format, e->nom, e->pageCourante, fichier, nullptr);
    if (!f)
        return false;
    if (!TermineFichierPage(f, fichier, e->format,
                            EcritPageExportGraphique(e->doc, e->format, picture, &cadre, &cadre, sResolution, f, 1,
                                                     e->pageCourante, 0)))
        return false;
    // False ends the export for a failure as well as after the last page.
    return !derniere;
}

void ExporteToutDialogue(DialogueExport *e)
{
    // The count must be fresh, since the range of file names checked below depends on it. Page 1
    // is recorded by the same call and is the first one exported.
    e->pageDemandee = 1;
    e->recalcule = true;
    ComposePage(e);
    const int16_t derniere = e->nbPages;
    // SVG documents are built by their own run of recordings, so these two formats leave the
    // page-by-page loop aside.
    if (e->format == kExportSVG || e->format == kExportSVGPages) {
        char chemin[kTailleNom];
        Copie(chemin, e->nom, sizeof chemin);
        ExportCustom x = {e->format, sLargeur, sHauteur, sResolution, chemin, 1, derniere, 0, 1};
        ExportePages(e->doc, x);
        return;
    }
    // Every page file is looked at before the first is written.
    const Boolean ok = e->format == kExportEPS   ? AccepteRemplacementPages(kExportEPS, e->nom, derniere, derniere)
                       : e->format == kExportPDF ? AccepteRemplacementPages(kExportPDF, e->nom, 0, 0)
                                                 : AccepteRemplacementPages(e->format, e->nom, 1, derniere);
    if (!ok)
        return;
    // Set only now, after the first page has been shown and the question answered; from here
    // ComposePage records without drawing on the screen.
    e->exporteTout = true;
    for (;;) {
        DrawDialog(e->dialogue);
        if (!ExportePageSuivante(e))
            break;
        // Each turn exports the page already recorded, then records the one that was announced.
        // Composing first would skip page 1.
        e->pageDemandee = e->suivante;
        ComposePage(e);
    }
    e->exporteTout = false;
}

void ExportePageDialogue(DialogueExport *e)
{
    PageSetup infos[2];
    InfoExport(infos);
    Ptr copies = PushPrintRecordCopies(&infos[0]);
    // The page shown is recorded again with the present export size, and that picture is the one
    // written.
    EnregistrePageApercu(e->doc, nullptr, infos, e->dessine, e->reglages, e->pageCourante, e->nbPages);
    PopPrintRecordCopies(copies);
    Handle picture = GetPicturePreview();
    if (!picture)
        return;
    // The page shown is one SVG document, whichever SVG entry was chosen.
    if (e->format == kExportSVG || e->format == kExportSVGPages) {
        char chemin[kTailleNom];
        Copie(chemin, e->nom, sizeof chemin);
        ExportCustom x = {kExportSVG, sLargeur, sHauteur, sResolution, chemin, e->pageCourante, e->pageCourante, 0,
                          1};
        ExportePages(e->doc, x);
        return;
    }
    // Page 0 stands for a name without a number: a single page goes to exactly the file that was
    // chosen.
    if (!AccepteRemplacementPages(e->format, e->nom, 0, 0))
        return;
    char fichier[kTailleNom];
    FILE *f = OuvreFichierExportGraphique(e->format, e->nom, 0, fichier, nullptr);
    if (!f)
        return;
    Rect cadre;
    GetRectExportGraphique(sLargeur, sHauteur, sResolution, &cadre);
    TermineFichierPage(f, fichier, e->format,
                       EcritPageExportGraphique(e->doc, e->format, picture, &cadre, &cadre, sResolution, f, 1,
                                                e->pageCourante, 0));
}

// A decimal comma becomes a point because atof, in VerifieTailleExport, would stop at it: "21,5"
// would be read as 21. The buffer must hold kTailleTexteItem bytes.
void TexteChamp(DialogPtr d, int16_t item, char *texte)
{
    texte[0] = 0;
    GetTexteItem(d, item, texte);
    for (char *c = texte; *c; c++)
        if (*c == ',')
            *c = '.';
}

// The size dialog; true when the size changed.
Boolean DialogueTailleExport(void)
{
    ContexteDialogue contexte;
    DialogPtr d = OuvreDialogue(kDialogueTailleExport, 3, true, false, true, &contexte);
    if (!d)
        return false;
    SetFloatItem(d, kItemLargeur, sLargeur * 0.1f);
    SetFloatItem(d, kItemHauteur, sHauteur * 0.1f);
    SetNombreItem(d, kItemResolution, sResolution);
    SetDialogCancelItem(d, kItemTailleAnnule);
    SelectTexteItem(d, kItemLargeur);
    int16_t item = 0;
    Point souris = {0, 0};
    EventRecord evenement;
    // Only Cancel or an accepted size leaves this loop, so `item` tells afterwards which of the
    // two it was.
    for (;;) {
        BoucleDialogueModale(&contexte, &item, &souris, &evenement);
        if (item == kItemTailleAnnule)
            break;
        if (item != kItemTailleOK)
            continue;
        char l[kTailleTexteItem], h[kTailleTexteItem], r[kTailleTexteItem];
        TexteChamp(d, kItemLargeur, l);
        TexteChamp(d, kItemHauteur, h);
        TexteChamp(d, kItemResolution, r);
        int16_t vl = 0, vh = 0, vr = 0;
        uint32_t refuses = 0;
        if (VerifieTailleExport(l, h, r, &vl, &vh, &vr, &refuses) == 0) {
            SetTailleExportGraphique(vl, vh, vr);
            break;
        }
        const char *messages[3] = {"Illegal X data", "Illegal Y data", "Illegal DPI "};
        // Each refused field gets its own message. With several, the last one is left selected for
        // correction, and the dialog stays open.
        for (int16_t i = 0; i < 3; i++)
            if (refuses & (1u << (kItemLargeur + i))) {
                Avertissement(GetDialogWindow(d), false, "%s", messages[i]);
                SelectTexteItem(d, (int16_t)(kItemLargeur + i));
            }
        item = 0;
    }
    FermeDialogue(&contexte);
    return item == kItemTailleOK;
}

int16_t CorpsDialogueExport(SDoc *doc, void *donnees)
{
    DialogueExport *e = (DialogueExport *)donnees;
    e->dialogue = OuvreDialogue(kDialogueExportGraphique, 3, true, false, true, &e->contexte);
    if (!e->dialogue)
        return 1;
    DialogPtr d = e->dialogue;
    e->contexte.filtre = FiltreExport;
    SetDialogCancelItem(d, kItemFerme);
    InstalleMoletteApercu(d);
    InstalleControlesApercu(d, kItemZoom, kItemAscenseurH, kItemAscenseurV);
    DefAfficheItem(d, kItemApercu, (ControlUserItemProcPtr)DessineItemApercuExport);
    ReglagesPartition *principal = GetReglagesPartitionDocument(doc, kReglagesPrincipal);
    // The dialog works on the main settings themselves. This copy is put back at the end, after
    // the changed ones have been stored as the export's settings, so the page view gets back what
    // it had. The custom paper flag is cleared and restored in the same way, so an early way out
    // between the two would lose the person's settings.
    ReglagesPartition sauve = *principal;
    const uint8_t papierPerso = doc->natif.papierPerso;
    doc->natif.papierPerso = 0;
    e->pageDemandee = 1;
    e->recalcule = true;
    AgenceDialogueExportGraphique(e);
    MontreItem(d, kItemCase, 0);
    // The digest starts from the zero that the record was cleared to, as the local one in the loop
    // does, so equal preferences give equal values.
    MD5Fold(&Prefs, (uint32_t)sizeof Prefs, &e->empreinte);
    while (!e->ferme) {
        // The outer loop composes one page and the inner one handles events until something asks
        // for another: finPasse leaves the inner loop only, `ferme` leaves both.
        ComposePage(e);
        Boolean finPasse = false;
        // The last moments at which the two number fields agreed with the page and the count
        // shown.
        uint32_t depuisPage = TickCount(), depuisNb = TickCount();
        while (!finPasse && !e->ferme) {
            int16_t item = 0;
            Point souris = {0, 0};
            EventRecord evenement;
            BoucleDialogueModale(&e->contexte, &item, &souris, &evenement);
            ReglagesPartition *reglages = ReglagesCourants(e);
            if (!SuitPoigneeApercu(d, reglages, true, e->pageCourante) && !ClicBandeEntetePiedExport(reglages, true))
                SetCurseur(kCurseurNormal);
            uint32_t empreinte = 0;
            MD5Fold(&Prefs, (uint32_t)sizeof Prefs, &empreinte);
            // A preference can change the layout, so the pages are counted and composed again.
            if (empreinte != e->empreinte) {
                e->empreinte = empreinte;
                e->recalcule = true;
                finPasse = true;
            }
            switch (item) {
            case kItemExporteTout:
                if (ChoisitFichierExportGraphique(doc, e->nom, &e->format, 0)) {
                    // An export of every page closes the dialog, whereas the export of one page
                    // below keeps it open. A cancelled save dialog just composes the page again.
                    ExporteToutDialogue(e);
                    e->ferme = true;
                }
                finPasse = true;
                break;
            case kItemExportePage:
                if (ChoisitFichierExportGraphique(doc, e->nom, &e->format, 0))
                    ExportePageDialogue(e);
                finPasse = true;
                break;
            case kItemPrecedente:
                // No lower limit is needed here: ComposePage brings 0 back to 1.
                e->pageDemandee = (int16_t)(e->pageCourante - 1);
                finPasse = true;
                break;
            case kItemSuivante:
                e->pageDemandee = e->suivante > 0 ? e->suivante : e->pageCourante;
                finPasse = true;
                break;
            case kItemFerme: e->ferme = true; break;
            case kItemApercu:
                if (SuitPoigneeApercu(d, reglages, false, e->pageCourante) ||
                    ClicBandeEntetePiedExport(reglages, false)) {
                    // A change made on a page with settings of its own is carried into the main
                    // ones, since those are what is stored for the export when the dialog closes.
                    if (reglages != principal)
                        *principal = *reglages;
                    AgenceDialogueExportGraphique(e);
                    e->pageDemandee = e->pageCourante;
                    e->recalcule = true;
                    finPasse = true;
                }
                break;
            case kItemTaille:
                if (DialogueTailleExport()) {
                    AgenceDialogueExportGraphique(e);
                    e->pageDemandee = 1;
                    e->recalcule = true;
                    finPasse = true;
                }
                break;
            case kItemReglages:
                if (DialogueReglagesPartition(doc, reglages, 0, 1)) {
                    AgenceDialogueExportGraphique(e);
                    e->pageDemandee = e->pageCourante;
                    e->recalcule = true;
                    finPasse = true;
                }
                break;
            case kItemZoom:
            case kItemAscenseurH:
            case kItemAscenseurV: ClicControlesApercu(souris); break;
            default: break;
            }
            if (finPasse || e->ferme)
                break;
            const uint32_t maintenant = TickCount();
            const int16_t page = GetNombreItem(d, kItemPage);
            // The clock runs from the moment the field first differs from the page shown, not from
            // the last key, and starts again while the field is empty or back at that page. A
            // person typing "12" thus has about a second before the page turns.
            if (page <= 0 || page == e->pageCourante)
                depuisPage = maintenant;
            else if (maintenant - depuisPage > kDelaiChamp) {
                e->pageDemandee = page;
                finPasse = true;
            }
            const int16_t nb = GetNombreItem(d, kItemNbPages);
            if (nb <= 0 || nb == e->nbPages)
                depuisNb = maintenant;
            else if (maintenant - depuisNb > kDelaiChamp) {
                // A new total asks for a layout on that many pages. The count is then done again
                // and the field shows what the layout really gave.
                PageSetup infos[2];
                InfoExport(infos);
                MiseEnPageNombrePages(doc, principal, &infos[0], nb);
                e->pageDemandee = e->pageCourante;
                e->recalcule = true;
                finPasse = true;
            }
        }
        // The old page goes before the next is composed, and none is left behind when the dialog
        // closes.
        KillPicturePreview();
    }
    *GetReglagesPartitionDocument(doc, kReglagesExport) = *principal;
    *principal = sauve;
    doc->natif.papierPerso = papierPerso;
    FermeDialogue(&e->contexte);
    DetacheApercu();
    SetCurseur(kCurseurNormal);
    return 1;
}

} // namespace

// Opens the export dialog on a document and returns once it is closed. The answer is 0 when there
// is no score or the document may not be printed, and 1 otherwise, also when the dialog is open
// already.
int16_t DoExportGraphique(SDoc *doc, ProcDessinePageImpression dessinePage, ProcReglagesPageImpression reglagesPage,
                          void *)
{
    if (!doc || !doc->partitionCourante || VerifieDocumentImprimable(doc, 1))
        return 0;
    if (sExport)
        return 1; // the dialog is already open
    CacheFenetreDock();
    PageSetup setup;
    memset(&setup, 0, sizeof setup);
    GetPageSetupDocument(doc, &setup);
    // Without this preference the size last set in the process is used.
    if (Prefs.UsePrintSetupForGraphicalExport) {
        int16_t largeur = 0, hauteur = 0, resolution = 300;
        // Custom paper is held in points and converts directly; the other branch has a page in
        // printer pixels and must bring in the resolution.
        if (doc->natif.papierPerso) {
            const Rect &p = doc->natif.rectPage;
            largeur = PointsVersDixiemesExport(p.right - p.left);
            hauteur = PointsVersDixiemesExport(p.bottom - p.top);
        } else {
            SetPrintRecordMaxResolution();
            Handle record = PrintRecord();
            PageSetup r;
            memset(&r, 0, sizeof r);
            // The setup lies 2 bytes into the record. The size is tested first, so a short or
            // missing record leaves the zeros, and the sizes then fall to the minimum below.
            if (record && *record && GetTailleHandle(record) >= 2 + (Size)sizeof r)
                memcpy(&r, *record + 2, sizeof r);
            // The sheet the document is on, not the printer's printable
            // area inside it.
            Rect papier = r.page;
            if (record && *record && GetTailleHandle(record) >= kPrintRecordPapier + (Size)sizeof papier) {
                Rect p;
                memcpy(&p, *record + kPrintRecordPapier, sizeof p);
                if (p.left < p.right && p.top < p.bottom)
                    papier = p;
            }
            resolution = r.resolutionV > 0 ? r.resolutionV : 300;
            // Printer pixels are converted as if they were points and then scaled by 72 over the
            // resolution. A sheet 2480 pixels wide at 300 dpi gives 8750, and 8750 * 72 / 300 =
            // 2100, so 210 mm. The product is worked out in 32 bits because it passes 32767.
            largeur = (int16_t)((int32_t)PointsVersDixiemesExport(papier.right - papier.left) * 72 / resolution);
            hauteur = (int16_t)((int32_t)PointsVersDixiemesExport(papier.bottom - papier.top) * 72 / resolution);
        }
        sLargeur = largeur < kMinimumTaille ? kMinimumTaille : largeur;
        sHauteur = hauteur < kMinimumTaille ? kMinimumTaille : hauteur;
        sResolution = resolution;
    }
    // The title texts stand on the exported pages where the page view
    // puts them: their second offsets, those of the export's own settings,
    // take the first.
    for (TexteTitre &t : doc->natif.titres) {
        t.decalages[2] = t.decalages[0];
        t.decalages[3] = t.decalages[1];
    }
    DialogueExport e;
    memset(&e, 0, sizeof e);
    e.doc = doc;
    e.dessine = dessinePage ? dessinePage : DessinePageImpressionVue;
    e.reglages = reglagesPage ? reglagesPage : GetReglagesPage;
    // Points to a local record, so it has to be cleared before this method returns.
    sExport = &e;
    ExecuteHorsVue(doc, CorpsDialogueExport, &e);
    sExport = nullptr;
    // The dialog laid the score out at the export size, so the document's own display is worked
    // out again.
    RecalculeAffichageDocument(doc);
    MontreFenetreDock();
    return 1;
}
