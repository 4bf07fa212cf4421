// The palette layout files in the keyword text format, the start-up that
// registers every palette and restores the layout, the exit that saves it,
// and the commands of the palettes menu. A layout is written to a temporary
// file renamed over the old one, and a file whose palette section does not
// close is not applied, so a cut file never wipes the user's layout. Main
// thread only.
#include "BrePaletteApparence.h"
#include "BreDockDisposition.h"
#include "BreClavierVirtuel.h"
#include "BrePaletteGregorien.h"
#include "BrePaletteMenu.h"
#include "BrePaletteTablature.h"
#include "BrePaletteTimeSlider.h"
#include "BrePaletteBarre.h"
#include "BrePaletteDivers.h"
#include "BrePaletteDynamiques.h"
#include "BrePaletteEnregistre.h"
#include "BrePaletteOttava.h"
#include "BrePaletteVuMetre.h"
#include "BreMixage.h"
#include "BreMixageComplet.h"
#include "BrePaletteMicrotonal.h"
#include "BrePalettes.h"
#include "BrePalettesUser.h"

#include "BreAlertes.h"
#include "BreFiles.h"
#include "BreKeywordText.h"
#include "BrePaletteMarques.h"
#include "BrePaletteStyleTexte.h"
#include "BrePaletteCantolin.h"
#include "BreChoixListes.h"
#include "BrePaletteEdite.h"
#include "BrePaletteJoue.h"
#include "BrePaletteAlteration.h"
#include "BrePaletteSilence.h"
#include "BrePaletteClef.h"
#include "BreLanceur.h"
#include "BreDialoguesFichiers.h"
#include "BreDockSaisie.h"
#include "BrePaletteDuree.h"
#include "Light.h"
#include "Memory.h"
#include "Preferences.h"
#include "BreDossiers.h"
#include "BreProgression.h"
#include "TeloTypes.h"
#include "Resources.h"
#include "StringResources.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <strings.h>
#include <unistd.h>

namespace {

// The same name serves twice: CheminDefaut looks for it in the settings folder, and InitPalettes
// falls back on the copy under the installation's "Data/".
const char kNomDisposition[] = "Palettes.cfg";
const char kDossierDonnees[] = "Data/";
const char kDossierDispositions[] = "Palettes/";
// The word in kFin closes a palette's block and the section alike. Position tells them apart: read
// where a block name is expected, it ends the section.
const char kSection[] = "DebugPalette";
const char kFin[] = "FinPalette";
const char kDebutUser[] = "DebutPaletteUser";
const char kFinUser[] = "FinPaletteUser";
const char kNomPropose[] = "palettes.pal";
const char kExtension[] = "pal";
const OSType kTypeDisposition = TELO_FOURCC('P', 'a', 'l', 'U');
const int16_t kListeNomsLight = 30000;
enum { kTailleMot = 256 };

// Set at the very end of InitPalettes. Until then FermeToutesPalettesEtSauve returns at once, so
// an exit during start-up does not write a half-built layout over the saved one.
uint8_t sInitialisees;
// Null outside the key loop of LitBlocPalette; LitClePalette then returns without reading a value.
DescripteurPalette *sLue;     // the palette whose block is being read
// Cleared at the start of each load, so a Dock block from an earlier file cannot open the Dock for
// this one.
DescripteurPalette *sBlocDock; // the block named "Dock" of the last read

// An empty word counts as the end of the text, so a loop built on this stops on a cut file as well
// as on its closing word.
Boolean LitMot(char *mot) { return ReadCfgMotTaille(mot, kTailleMot) && mot[0]; }

// True when the text holds a palette section that closes: every block up to
// its "FinPalette", then the section's own. A key value never reads
// "FinPalette", so a block's keys are passed over without knowing them.
Boolean SectionComplete(Handle texte)
{
    // The keyword reader works on one current text. The previous one is kept here and put back
    // before returning, so a caller in the middle of another text finds it again.
    Handle avant = SetCfgHandle(texte);
    char mot[kTailleMot];
    Boolean complete = false;
    if (FindCfgKeyword(kSection, nullptr)) {
        // Example: "DebugPalette A Open 1 FinPalette FinPalette" reads A as a name, skips to the
        // first FinPalette, then meets the second one as a name and is complete. Cut after the
        // first FinPalette, the next read fails and the result stays false.
        for (;;) {
            if (!LitMot(mot))
                break;
            if (strcmp(mot, kFin) == 0) {
                complete = true;
                break;
            }
            Boolean finBloc = false;
            while (LitMot(mot))
                if (strcmp(mot, kFin) == 0) {
                    finBloc = true;
                    break;
                }
            if (!finBloc)
                break;
        }
    }
    SetCfgHandle(avant);
    return complete;
}

// The zoom of a layout file: 0 (or nothing) is the normal size, anything
// else is kept within the bounds.
int16_t ZoomLu(int16_t valeur)
{
    if (valeur == 0)
        return kZoomPaletteNormal;
    return std::clamp<int16_t>(valeur, kZoomPaletteMin, kZoomPaletteMax);
}

// An index of -1 still reads every word up to "FinPaletteUser" but applies none, which leaves the
// reader after the block, ready for the next search.
void LitBlocUtilisateur(int16_t index)
{
    char mot[kTailleMot];
    while (LitMot(mot) && strcmp(mot, kFinUser) != 0)
        if (index >= 0)
            LitClePaletteUser(index, mot);
}

// Gives false when there is no settings folder or the path does not fit. Callers then skip the
// default layout altogether.
Boolean CheminDefaut(char *chemin, size_t taille)
{
    const char *reglages = GetDossierReglages();
    if (!reglages)
        return false;
    char nom[kTeloIndStringUTFBytes] = "";
    // Light mode takes its file name from the string list, so both modes can keep separate
    // layouts. A missing or empty string falls back on the ordinary name.
    if (!(GetModeLight() && GetIndStringUTF(nom, kListeNomsLight, 1) && nom[0]))
        snprintf(nom, sizeof nom, "%s", kNomDisposition);
    // snprintf returns the length the full text needs without its terminator, so a result equal to
    // taille already means a cut path.
    return (size_t)snprintf(chemin, taille, "%s%s", reglages, nom) < taille;
}

// Whether the file holds a palette section that closes (what the reading
// needs to apply it).
Boolean DispositionLisible(const char *chemin)
{
    // The menu commands call this before closing anything: a bad file is refused while the user's
    // palettes are still open.
    Handle texte = chemin ? ChargeFichierHandle(chemin) : nullptr;
    if (!texte)
        return false;
    const Boolean lisible = SectionComplete(texte);
    DisposeHandleMem(texte);
    return lisible;
}

// A layout chosen in a menu that cannot be read: said once, and the
// palettes are left open as they are.
void SignaleDispositionIllisible(const char *chemin)
{
    const char *barre = strrchr(chemin, '/');
    Message(nullptr, true,
            "The palette layout \"%s\" cannot be read: it is damaged or is not a layout file. The palettes are "
            "left as they were.",
            barre ? barre + 1 : chemin);
}

// The name may also be a folder ending in a slash, as commands 8 and 9 pass it to get a starting
// folder for their dialogs.
Boolean CheminDonnees(char *chemin, size_t taille, const char *nom)
{
    const char *installation = GetDossierInstallation();
    return installation && (size_t)snprintf(chemin, taille, "%s%s%s", installation, kDossierDonnees, nom) < taille;
}

} // namespace

// Writing ---------------------------------------------------------------------

Boolean EcritRectFenetrePalette(const Rect *r)
{
    // The right and bottom edges are written as they are, not as a width and a height, whatever
    // the key names suggest. The spelling "Poxy" must stay the same as in
    // LitCleRectFenetrePalette, or the top edge is lost on reading.
    Boolean ok = WriteCfgShort("Posx", r->left);
    ok = WriteCfgShort("Poxy", r->top) && ok;
    ok = WriteCfgShort("Taillex", r->right) && ok;
    return WriteCfgShort("Tailley", r->bottom) && ok;
}

// True means that the key and its value were both consumed. On false the value is still unread,
// and the caller must deal with it.
Boolean LitCleRectFenetrePalette(const char *cle, Rect *r)
{
    if (strcmp(cle, "Posx") == 0)
        r->left = ReadCfgShort();
    else if (strcmp(cle, "Poxy") == 0)
        r->top = ReadCfgShort();
    else if (strcmp(cle, "Taillex") == 0)
        r->right = ReadCfgShort();
    else if (strcmp(cle, "Tailley") == 0)
        r->bottom = ReadCfgShort();
    else
        return false;
    return true;
}

Boolean SauveDispositionPalettes(const char *chemin)
{
    if (!chemin || !chemin[0])
        return false;
    EcritureSure ecriture;
    FILE *f = OuvreEcritureSure(&ecriture, chemin);
    if (!f)
        return false;
    // The keyword writer has one current file. The former one is put back before the write is
    // finished, so the writer does not keep a file that is being closed.
    FILE *avant = SetCfgFile(f);
    Boolean ok = WriteCfgBlockStart(kSection);
    // The write call stands before "&& ok" throughout, so after one failure the remaining keys are
    // still attempted while the failure is remembered.
    for (DescripteurPalette *p = PremierePalette(); p; p = p->suivante) {
        ok = WriteCfgBlockStart(p->nom) && ok;
        ok = WriteCfgShort("Open", p->ouverte ? 1 : 0) && ok;
        ok = WriteCfgShort("Sens", p->tournee) && ok;
        ok = WriteCfgShort("Evite", p->evitee) && ok;
        ok = EcritRectFenetrePalette(&p->rectFenetre) && ok;
        // A missing "Zoom" key means the normal zoom; LitBlocPalette sets that value before it
        // reads a block, and the two must stay in step.
        if (p->zoom != kZoomPaletteNormal)
            ok = WriteCfgShort("Zoom", p->zoom) && ok;
        // The palette's own keys have to come before the closing word, inside its block, since on
        // reading they are handed to that palette's kSlotLoadKey.
        if (ProcSauvePalette extra = (ProcSauvePalette)p->slots[kSlotSaveExtra])
            extra();
        ok = WriteCfgBlockEnd(kFin) && ok;
    }
    ok = WriteCfgBlockEnd(kFin) && ok;
    // User palettes are written twice: as ordinary blocks above, which carry their zoom, and here
    // with their shortcuts. The reader takes this part second, so its position and open state win.
    ok = EcritPalettesUser(-1) && ok;
    SetCfgFile(avant);
    return TermineEcritureSure(&ecriture, ok);
}

// Reading ---------------------------------------------------------------------

Boolean LitClePalette(const char *cle)
{
    // The shared keys are tested before the palette's own handler, so a handler is not offered a
    // position key, "Open", "Sens", "Evite" or "Zoom".
    DescripteurPalette *p = sLue;
    if (!p || LitCleRectFenetrePalette(cle, &p->rectFenetre))
        return true;
    if (strcmp(cle, "Open") == 0)
        p->ouvrirAuChargement = (uint16_t)ReadCfgShort();
    else if (strcmp(cle, "Sens") == 0)
        p->tournee = ReadCfgShort() ? 1 : 0;
    else if (strcmp(cle, "Evite") == 0)
        p->evitee = ReadCfgShort() ? 1 : 0;
    else if (strcmp(cle, "Zoom") == 0)
        p->zoom = ZoomLu(ReadCfgShort());
    else if (ProcClePalette loadKey = (ProcClePalette)p->slots[kSlotLoadKey])
        loadKey(cle);
    else if (EstIdPaletteUtilisateur(p->id))
        LitClePaletteUser(IndexPaletteUtilisateur(p->id), cle);
    else {
        // Nobody knows this key: one word is read as its value, so that the value is not taken for
        // the next key.
        char valeur[kTailleMot];
        LitMot(valeur);
    }
    return true;
}

Boolean LitBlocPalette(const char *mot)
{
    // "custom" in any case stands for the first user palette, while registered names must match
    // exactly. "Custom_0" is a different word and is found through the list.
    DescripteurPalette *p = nullptr;
    if (strcasecmp(mot, "custom") == 0)
        p = GetPaletteParId(kPremierePaletteUtilisateur);
    else
        for (DescripteurPalette *q = PremierePalette(); q && !p; q = q->suivante)
            if (strcmp(q->nom, mot) == 0)
                p = q;
    if (strcasecmp(mot, "Dock") == 0)
        sBlocDock = p;
    char cle[kTailleMot];
    // No registered palette bears this name: the block is read through to its end so that the next
    // name is found in the right place.
    if (!p) {
        while (LitMot(cle) && strcmp(cle, kFin) != 0) {
        }
        return true;
    }
    sLue = p;
    // The writer leaves out a normal zoom, so without this line the palette would keep the zoom of
    // the layout before.
    p->zoom = kZoomPaletteNormal;
    while (LitMot(cle) && strcmp(cle, kFin) != 0)
        LitClePalette(cle);
    sLue = nullptr;
    return true;
}

// Returns 1 when the layout was applied and 0 when it could not be read. Both refusals come before
// shortcuts, flags or rectangles are touched. Palettes already open are not opened again, so a
// caller that replaces a layout closes them first.
int16_t ChargeDispositionPalettes(const char *chemin, int16_t drapeau)
{
    (void)drapeau;
    sBlocDock = nullptr;
    Handle texte = chemin ? ChargeFichierHandle(chemin) : nullptr;
    if (!texte)
        return 0;
    if (!SectionComplete(texte)) {
        DisposeHandleMem(texte);
        return 0;
    }
    // The preference is held at 0 while the palettes open at their saved rectangles, and put back
    // before the Dock opens.
    const uint8_t magnetique = Prefs.PaletteMagnetique;
    Prefs.PaletteMagnetique = 0;
    // Reading a shortcut appends it to its table; without this the new layout's shortcuts would be
    // added to the old ones.
    EffaceTousRaccourcis();
    // A palette that the file does not name must not open on a flag left by an earlier load.
    for (DescripteurPalette *p = PremierePalette(); p; p = p->suivante)
        p->ouvrirAuChargement = 0;
    Handle avant = SetCfgHandle(texte);
    char mot[kTailleMot];
    if (FindCfgKeyword(kSection, nullptr))
        while (LitMot(mot) && strcmp(mot, kFin) != 0)
            LitBlocPalette(mot);
    while (FindCfgKeyword(kDebutUser, nullptr)) {
        const int16_t n = ReadCfgShort();
        // Only the eight user palettes exist; another index is passed over.
        const Boolean connue = n >= 0 && n < kNbPalettesUtilisateur;
        // The block replaces the table: shortcuts from an ordinary block or from an earlier block
        // with the same number are dropped.
        if (connue)
            EffaceRaccourcisPaletteUser(n);
        LitBlocUtilisateur(connue ? n : (int16_t)-1);
    }
    // The reader leaves this text before its handle is freed.
    SetCfgHandle(avant);
    DisposeHandleMem(texte);
    // Opening waits until the whole text is read, because the user blocks can still change
    // rectangles and open flags set by the palette section.
    for (DescripteurPalette *p = PremierePalette(); p; p = p->suivante) {
        if (!p->ouvrirAuChargement || p->ouverte || p->id == kPaletteTextStyle)
            continue;
        if (EstIdPaletteUtilisateur(p->id)) {
            // The saved rectangle is the one on screen, so its size already includes the zoom. The
            // board is laid out from it at the normal zoom, then the saved zoom is put back.
            const int16_t zoom = p->zoom;
            p->zoom = kZoomPaletteNormal;
            OuvrePaletteSiPermise(p, 0, 1, 0);
            p->zoom = zoom;
        } else if (PaletteCompatibleDock(p->id)) {
            OuvrePalette(p, 0, 1, p->id == kPaletteCantolin || p->id == kPaletteMixageComplete || p->id == 6029);
        }
    }
    Prefs.PaletteMagnetique = magnetique;
    // The Dock comes last, once the other palettes of the layout are open.
    if (sBlocDock && sBlocDock->ouvrirAuChargement)
        OuvreDock(0);
    return 1;
}

void EnregistreDispositionParDefaut(void)
{
    char chemin[kLongueurCheminMax];
    if (CheminDefaut(chemin, sizeof chemin))
        SauveDispositionPalettes(chemin);
}

// Start-up and exit ---------------------------------------------------------------

void InitPalettes(void)
{
    // Registration has to come before any layout is read: blocks are matched by name with
    // registered palettes, and a block without one is passed over.
    EnregistrePaletteEdite();
    EnregistrePaletteJoue();
    EnregistrePaletteDuree();
    EnregistrePaletteAlteration();
    EnregistrePaletteSilence();
    EnregistrePaletteBarre();
    EnregistrePaletteCibleSaut();
    EnregistrePaletteDivers();
    EnregistrePaletteClef();
    EnregistrePaletteAide();
    EnregistrePaletteMixage();
    EnregistrePaletteMixageComplete();
    EnregistrePaletteMenu();
    EnregistrePaletteAspect();
    EnregistrePaletteDoigte();
    EnregistrePaletteMark2();
    EnregistrePaletteMark3();
    EnregistrePalettesUser();
    EnregistrePaletteDynamiques();
    EnregistrePaletteOttava();
    EnregistrePaletteGregorien();
    EnregistrePaletteEnregistre();
    EnregistrePaletteTimeSlider();
    EnregistrePaletteTablature();
    EnregistrePaletteDock();
    EnregistrePaletteVuMetre();
    EnregistrePaletteClavier();
    EnregistrePaletteCantolin();
    EnregistrePaletteLanceur();
    EnregistrePaletteTextStyle();

    DescripteurPalette *aide = GetPaletteParId(kPaletteAide);
    char chemin[kLongueurCheminMax];
    // Three steps: the user's layout, then the one shipped in the data folder, then at least the
    // help palette, placed at its default spot. A damaged user file takes the same path as a
    // missing one.
    if (!CheminDefaut(chemin, sizeof chemin) || !ChargeDispositionPalettes(chemin, 0)) {
        if (CheminDonnees(chemin, sizeof chemin, kNomDisposition))
            ChargeDispositionPalettes(chemin, 0);
        if (aide && !aide->ouverte && PaletteCompatibleDock(kPaletteAide))
            OuvrePalette(aide, 0, 1, 0);
        PlaceAideEnBasAGauche(aide);
    }
    Boolean montrer = Prefs.IsLigneAide != 0;
    if (GetModeLight()) {
        // The resource holds a 16-bit value, high byte first; bytes 00 01 give 1. Any value but 0
        // turns the help line off and closes its palette; a missing or short resource counts as 0
        // and shows it.
        Handle h = GetResource(TELO_FOURCC('B', 'o', 'o', 'l'), 1000);
        const int16_t valeur = h && *h && GetHandleSize(h) >= 2
                                   ? (int16_t)((uint8_t)(*h)[0] << 8 | (uint8_t)(*h)[1])
                                   : 0;
        Prefs.IsLigneAide = valeur == 0;
        montrer = valeur == 0;
        if (valeur != 0 && aide && aide->ouverte)
            FermePalette(aide, 1);
    }
    // Covers a layout that was read correctly but had the help palette closed while the preference
    // asks for it.
    if (montrer && aide && !aide->ouverte && PaletteCompatibleDock(kPaletteAide))
        OuvrePalette(aide, 0, 1, 0);
    SetPalettesActivesDemarrage(1);
    sInitialisees = 1;
}

void FermeToutesPalettesEtSauve(void)
{
    if (!sInitialisees)
        return;
    // The order matters: hidden palettes come back first, then the layout is saved, and the
    // closing loop runs last. "Open" is written from ouverte, so saving after the loop would
    // record closed palettes.
    RestaurePalettesCachees();
    EnregistreDispositionParDefaut();
    if (DockActif())
        SauveDock(0);
    for (DescripteurPalette *p = PremierePalette(); p; p = p->suivante)
        if (p->ouverte)
            FermePalette(p, 1);
}

// The palettes menu -------------------------------------------------------------

void CommandePalettes(int16_t commande)
{
    switch (commande) {
    case 1: CachePalettesTemporairement(); break;
    case 2: RestaurePalettesCachees(); break;
    case 4: OuvreFermeToutesPalettes(1); break;
    case 5: OuvreFermeToutesPalettes(0); break;
    case 7: {
        // The file is checked, the palettes are closed, and then it is loaded. Closing is needed
        // because loading skips an open palette; checking first keeps the palettes when the file
        // is bad.
        char chemin[kLongueurCheminMax] = "";
        if (DialogueChoixDisposition(chemin, sizeof chemin)) {
            if (!DispositionLisible(chemin)) {
                SignaleDispositionIllisible(chemin);
                break;
            }
            OuvreFermeToutesPalettes(0);
            ChargeDispositionPalettes(chemin, 0);
        }
        break;
    }
    case 8: {
        char chemin[kLongueurCheminMax] = "";
        if (CheminDonnees(chemin, sizeof chemin, kDossierDispositions) &&
            DialogueOuvrirFichierType(chemin, sizeof chemin, kExtension)) {
            if (!DispositionLisible(chemin)) {
                SignaleDispositionIllisible(chemin);
                break;
            }
            OuvreFermeToutesPalettes(0);
            FermePaletteId(kPaletteAide, 1);
            // The file is read a second time here and may have changed since the check, so a
            // refusal is still reported.
            if (!ChargeDispositionPalettes(chemin, 0))
                SignaleDispositionIllisible(chemin);
        }
        break;
    }
    case 9: {
        char chemin[kLongueurCheminMax] = "";
        char nom[kLongueurCheminMax];
        IncrementeNomFichier(kNomPropose, nom);
        // Without an installation folder the dialog starts from the proposed name alone.
        if (!CheminDonnees(chemin, sizeof chemin, kDossierDispositions))
            chemin[0] = 0;
        const size_t n = strlen(chemin);
        snprintf(chemin + n, sizeof chemin - n, "%s", nom);
        if (DialogueEnregistrerSous(chemin, sizeof chemin, kTypeDisposition)) {
            // The extension is set after the dialog, since the user may have typed another;
            // command 8 asks for files with this one.
            ChangeExtension(chemin, kExtension);
            // Cleared so that the code shown belongs to this save. If the save fails without
            // setting one, EIO is shown.
            errno = 0;
            if (!SauveDispositionPalettes(chemin))
                Message(nullptr, true, "Fichier '%s' : erreur %d", chemin, errno ? errno : EIO);
        }
        break;
    }
    case 11: ReinitialisePalettes(); break;
    default: break;
    }
    // Reached by every command, even a cancelled dialog or a refused file, because the breaks
    // above leave the switch and not the function.
    EnregistreDispositionParDefaut();
}

void ReinitialisePalettes(void)
{
    ReinitialisePaletteSilence();
    ReinitialiseOutilEdite();
    ReinitialisePaletteDuree();
    SetOutilEdite(-1);
    SetPointeDuree(0);
    SetPointsSilence(0);
    SetNoletSilenceActif(0);
    SetTupletActifDuree(0);
    ReinitialiseAlteration();
    ReinitialiseAspect();
    ReinitialiseDoigte();
    ReinitialiseMark2();
    ReinitialiseMark3();
    ReinitialiseMicrotonal();
    ReinitialisePaletteTablature();
    ReinitialiseBarre();
    ReinitialiseDivers();
    ReinitialiseClef();
    ReinitialiseDynamiques();
    ReinitialisePaletteOttava();
    // The boards draw items of the palettes reset above, so they are redrawn after the resets to
    // show the new state.
    for (int16_t id = kPremierePaletteUtilisateur; id <= kDernierePaletteUtilisateur; id++) {
        if (DockActif())
            MetAJourIconeDock(id, 0);
        RedessinePaletteId(id);
    }
    if (DockActif())
        MetAJourIconeDock(-1, 0);
}
