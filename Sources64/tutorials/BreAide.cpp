// Help pages and the dialogs' help button (see the header).
#include "BreAide.h"

#include "Appearance.h"
#include "BreAlertes.h"
#include "BreDialogue.h"
#include "BreDivers.h"
#include "BreDossiers.h"
#include "BreLangue.h"
#include "BreMemoire.h"
#include "BreRessources.h"
#include "CompatAccessors.h"
#include "DialogPlacement.h"
#include "Folders.h"
#include "Memory.h"
#include "Paths.h"
#include "QuickDraw.h"
#include "Resources.h"
#include "SIMAGES.h"

#include <cstdio>
#include <cstring>
#include <string>

namespace {

// Finds a help page on disk, turns its path into a browser address and opens it, and ties such a
// page to a dialog through its help button. OuvrePageAide and OuvreIndexAide both go through
// Ouvre, which gets the path from CheminPageAide and the address from AdresseFichier. For a
// dialog, ChargePageAideDialogue or FixePageAideDialogue first stores the page and its flag in the
// context. The drawing and click functions then do nothing unless that flag is set.
const char kIndex[] = "index.htm";
const int16_t kGenreBoutonAide = 34;
const int16_t kCoteBouton = 21, kMargeBouton = 4;

// The page's address for the browser: "file://", the path with the bytes
// an address cannot hold as they are written %XX, and the anchor (after
// the first "#") as the fragment.
std::string AdresseFichier(const std::string &chemin, std::string *fichier)
{
    // Without "#", find gives npos and substr keeps the whole path.
    const size_t diese = chemin.find('#');
    *fichier = chemin.substr(0, diese);
    std::string adresse = "file://";
    // The byte has to be unsigned: a negative char would be widened and print more than two hex
    // digits. "é" in UTF-8 becomes %C3%A9.
    for (unsigned char c : *fichier) {
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || strchr("/-._~", c)) {
            adresse += (char)c;
        } else {
            char code[4];
            snprintf(code, sizeof code, "%%%02X", c);
            adresse += code;
        }
    }
    if (diese != std::string::npos)
        adresse += chemin.substr(diese);
    return adresse;
}

// Opens the page in the browser; false when the path cannot be made, the
// page's file is missing or the opener fails. `chemin` receives the path.
bool Ouvre(const char *page, char *chemin, size_t taille)
{
    if (!CheminPageAide(GetLangueInterface(), page, chemin, taille))
        return false;
    std::string fichier;
    const std::string adresse = AdresseFichier(chemin, &fichier);
    // Tested on the plain path without anchor or escapes, since neither belongs to the file's name
    // on disk.
    if (!FichierExiste(fichier.c_str()))
        return false;
    return TeloOpenDocument(adresse.c_str()) == 0;
}

} // namespace

int16_t LangueDocumentation(int16_t langue)
{
    if (langue == 5)
        return 1;
    if (langue == 8)
        return 0;
    return langue;
}

Boolean CheminPageAide(int16_t langue, const char *page, char *chemin, size_t taille)
{
    if (!chemin || taille == 0)
        return false;
    // Emptied first, so that after a failure the caller holds a valid empty string; OuvrePageAide
    // prints it in its warning.
    chemin[0] = 0;
    int16_t volume = 0;
    int32_t ref = 0;
    char courant[kTeloMaxFolderPath + 8];
    // FixeDossierDocs changes the current folder, so the old one is noted here and put back before
    // any of the returns below.
    const bool sauve = SaisitChemin(&volume, courant, &ref);
    char docs[kTeloMaxFolderPath + 8] = "";
    const bool trouve = FixeDossierDocs() == noErr && GetNomCheminCourant(docs);
    if (sauve)
        FixeVolPath(volume, ref);
    if (!trouve || !docs[0])
        return false;
    const std::string dossier = GetIndChaine(LangueDocumentation(langue), kChaineDossierAide);
    const size_t n = strlen(docs);
    // Adds the slash only when the docs path lacks one; a null page gives the language folder
    // itself, ending in "/".
    const std::string complet = std::string(docs) + (docs[n - 1] == '/' ? "" : "/") + dossier + "/" + (page ? page : "");
    // The ending zero is counted too; a path that does not fit is refused, not cut.
    if (complet.size() + 1 > taille)
        return false;
    memcpy(chemin, complet.c_str(), complet.size() + 1);
    return true;
}

void OuvrePageAide(const char *page)
{
    PreservePath();
    char chemin[kTailleCheminAide];
    // A null or empty name opens the index, which FixePageAideDialogue relies on when it stores an
    // empty page.
    if (!Ouvre(page && page[0] ? page : kIndex, chemin, sizeof chemin))
        Avertissement(nullptr, true, "Can't open file '%s'", chemin);
    RestorePath();
}

void OuvreIndexAide(void)
{
    char chemin[kTailleCheminAide];
    if (!Ouvre(kIndex, chemin, sizeof chemin))
        ErreurGraveStr(kChaineIndexIntrouvable);
}

void ChargePageAideDialogue(ContexteDialogue *contexte, int16_t id)
{
    if (!contexte)
        return;
    // Reset before the lookup, so a dialog without the resource does not keep the page of an
    // earlier one.
    contexte->aPageAide = 0;
    contexte->pageAide[0] = 0;
    Handle h = GetResourceApp(kTypeHtmh, id);
    if (!h)
        return;
    const Size n = GetHandleSize(h);
    const char *texte = *h;
    size_t longueur = 0;
    // The resource need not end with a zero, so the handle's size bounds the scan; a text too long
    // for the field is cut below.
    while ((Size)longueur < n && texte[longueur])
        longueur++;
    if (longueur >= sizeof contexte->pageAide)
        longueur = sizeof contexte->pageAide - 1;
    memcpy(contexte->pageAide, texte, longueur);
    contexte->pageAide[longueur] = 0;
    // An empty resource counts as no page, and the dialog then shows no button.
    contexte->aPageAide = longueur > 0;
    ReleaseResource(h);
}

void FixePageAideDialogue(ContexteDialogue *contexte, const char *page)
{
    if (!contexte)
        return;
    snprintf(contexte->pageAide, sizeof contexte->pageAide, "%s", page ? page : "");
    // Set even for a null or empty page: the button then appears and opens the index.
    contexte->aPageAide = 1;
}

void RectBoutonAideDialogue(const ContexteDialogue *contexte, Rect *bouton)
{
    // Without a dialog the rectangle is worked out from an empty port, so it lies at negative
    // heights.
    Rect port = {0, 0, 0, 0};
    if (contexte && contexte->dialogue)
        GetPortBounds(CarboniseGetDialogPort(contexte->dialogue), &port);
    // In a port 400 wide and 300 high the button spans 275 to 296 down and 4 to 25 across, or 375
    // to 396 when laid out right to left.
    bouton->bottom = (int16_t)(port.bottom - kMargeBouton);
    bouton->top = (int16_t)(bouton->bottom - kCoteBouton);
    if (TeloIsRightToLeft()) {
        bouton->right = (int16_t)(port.right - kMargeBouton);
        bouton->left = (int16_t)(bouton->right - kCoteBouton);
    } else {
        bouton->left = (int16_t)(port.left + kMargeBouton);
        bouton->right = (int16_t)(bouton->left + kCoteBouton);
    }
}

void DessineBoutonAideDialogue(ContexteDialogue *contexte)
{
    if (!contexte || !contexte->aPageAide || !contexte->dialogue)
        return;
    GrafPtr sauve = nullptr;
    GetPort(&sauve);
    _SetPort(CarboniseGetDialogPort(contexte->dialogue));
    Rect bouton;
    RectBoutonAideDialogue(contexte, &bouton);
    ThemeButtonDrawInfo info = {kThemeStateActive, 0,
                                (uint16_t)(DessinSousSouris() ? kThemeAdornmentUnderMouse : 0)};
    // The round help button of the themes drawn by the toolbox; the others
    // know no such kind and get the plain bevel.
    DrawThemeButton(&bouton, TeloThemeDrawByHand() ? (uint16_t)kGenreBoutonAide : (uint16_t)kThemeBevelButton, &info, nullptr, nullptr,
                    nullptr, nullptr);
    // The image goes over the button, so it has to be drawn after it.
    DessineImageId(&bouton, kImageBoutonAide, false);
    _SetPort(sauve);
}

void CliqueBoutonAideDialogue(ContexteDialogue *contexte, Point point)
{
    if (!contexte || !contexte->aPageAide)
        return;
    Rect bouton;
    // Computed afresh from the port, so the area that reacts is the one DessineBoutonAideDialogue
    // draws, even after the dialog is resized.
    RectBoutonAideDialogue(contexte, &bouton);
    if (point.h >= bouton.left && point.h < bouton.right && point.v >= bouton.top && point.v < bouton.bottom)
        OuvrePageAide(contexte->pageAide);
}
