// The lyrics-only staff kind. The lyrics line's two end bytes are its
// emphasis: darker guides and black bar lines; without emphasis the bar
// lines are only drawn, in light grey, when the document asks for them.
#include "EditionPorteeStandard.h"
#include "PorteeTexte.h"
#include "BreVoixSysteme.h"
#include "BreLignesTexte.h"
#include "DessinMarquesNotes.h"
#include "BREPOBJ.h"
#include "ColorManager.h"
#include "BreAccesPortee.h"
#include "BreAlertes.h"
#include "DialogueAffichagePortee.h"
#include "BreMenuDiagrammes.h"
#include "MenuItems.h"
#include "Menus.h"
#include "MetriquesPortee.h"
#include "Portees.h"
#include "QuickDraw.h"
#include "SCONTENU.h"
#include "SDESSIN.h"
#include "SPOLMUSI.h"
#include "SVUEPAGE.h"
#include "Shapes.h"

#include <cstring>

// Supplies the operations of a staff that shows lyrics and no notes. The note routines are stubs
// that give no height and step past each element, so what appears comes from the guides, the bar
// lines, the bar numbers and the bars across the text lines. InstalleTypePorteeTexte writes the
// table and the starting fields, then prepares the voice and the text position. The menu is built
// and executed by two routines that must agree on the order of the items.
enum {
    kLargeurEnteteTexte = 59,
    kChaineAffichage = 19,
    kChaineLangueVoix = 708,
    kNbItemsTexte = 2,
    kPasDeHauteur = -2
};

static const RGBColor kNoir = {0, 0, 0};
static const RGBColor kGrisBarres = {0xD000, 0xD000, 0xD000};

void InitMetriquesTexte(PorteeHdl portee)
{
    if (!portee)
        return;
    CalculeMetriquesEcranEtPolice(portee);
    (*portee)->LargeurEntete = kLargeurEnteteTexte;
}

static void DessineLignesTexte(PorteeHdl portee, const Rect *segment, int16_t, const Rect *, uint32_t, uint8_t)
{
    if (portee && segment)
        DessineGuidesLignesTexte(portee, segment);
}

static int32_t GetYNoteTexte(PorteeHdl, uint32_t, int32_t, EltPortee *, uint8_t *) { return 0; }

// Leaves the element untouched and returns the same negative value for any click, so no pitch can
// come from this staff.
static int32_t SetHauteurDepuisPointTexte(PorteeHdl, int64_t, uint8_t, EltPortee *, uint8_t) { return kPasDeHauteur; }

static int32_t DessineObjetTexte(PorteeHdl, int16_t, int16_t, EltPortee *, uint32_t, int32_t i, int32_t, int16_t,
                                 int16_t, uint8_t, uint8_t)
{
    // Draws nothing but still returns the next index, so a loop that follows the result keeps
    // advancing.
    return i + 1;
}

int32_t DessineBarreMesureTexte(PorteeHdl portee, int16_t mesure, int16_t x, int16_t, uint8_t barre, uint8_t)
{
    if (!portee)
        return x;
    PartitionHdl partition = (*portee)->partition;
    // The emphasis alone is enough for black lines. The document's option is consulted only
    // without it, and then the line is grey.
    const Boolean accent = (*portee)->ligneTexte1.octet4 != 0;
    if (accent || (partition && OptionAffichageDocument(partition))) {
        RGBForeColor(accent ? &kNoir : &kGrisBarres);
        _MoveTo(x, (*portee)->bornes.top);
        _LineTo(x, (*portee)->bornes.bottom);
        // Back to black before the bar number and the text line's bar, which would otherwise take
        // the grey.
        RGBForeColor(&kNoir);
    }
    // Drawn whether or not a bar line was, while the bar across the text lines depends on the
    // caller's flag.
    DessineNumeroMesure(portee, x, mesure);
    if (barre)
        DessineBarreLignesTexte(portee, x);
    return x;
}

void AjouteItemsMenuTexte(PorteeHdl portee, Handle menu)
{
    MenuHandle m = (MenuHandle)menu;
    if (!portee || !m)
        return;
    // These two come first and take positions 1 and 2. ExecuteItemMenuTexte relies on this order,
    // and on the editing items preceding the diagram items.
    AppendMenuItemUTF(m, GetChaineApp(kChaineAffichage));
    AppendMenuItemUTF(m, GetChaineApp(kChaineLangueVoix));
    AjouteItemsMenuEdition(portee, menu);
    AjouteItemsMenuDiagramme(portee, menu);
}

Boolean ExecuteItemMenuTexte(PorteeHdl portee, int16_t item)
{
    if (!portee)
        return false;
    if (item == 1) {
        if (DialogueAffichagePortee(portee)) {
            PartitionHdl partition = (*portee)->partition;
            if (partition && (*partition)->document)
                MetAJourFenetreDocument(DocumentPane((*partition)->document), 1);
        }
        // The item counts as handled even when the dialog reports no change; only the window
        // update depends on that result.
        return true;
    }
    if (item == 2) {
        DialogueLangueVoix(portee);
        return true;
    }
    // Numbers are made relative to the next group: menu item 3 becomes 1. The remainder is passed
    // by address, so the diagram routine receives whatever value the editing routine leaves in it.
    int16_t reste = (int16_t)(item - kNbItemsTexte);
    if (ExecuteItemMenuEdition(portee, &reste))
        return true;
    return ExecuteItemMenuDiagramme(portee, &reste);
}

void GetProcsTypePorteeTexte(ProcsTypePortee *procs)
{
    memset(procs, 0, sizeof *procs);
    procs->InitMetriques = InitMetriquesTexte;
    procs->DessineLignes = DessineLignesTexte;
    procs->GetYNote = GetYNoteTexte;
    procs->GetYNoteMiseEnPage = GetYNoteTexte;
    procs->SetHauteurDepuisPoint = SetHauteurDepuisPointTexte;
    procs->DessineObjet = DessineObjetTexte;
    procs->DessineBarreMesure = DessineBarreMesureTexte;
    procs->AjouteItemsMenu = AjouteItemsMenuTexte;
    procs->ExecuteItemMenu = ExecuteItemMenuTexte;
}

void InstalleTypePorteeTexte(PorteeHdl portee)
{
    if (!portee)
        return;
    Portee *p = *portee;
    GetProcsTypePorteeTexte(&p->procs);
    p->type = kPorteeParoles;
    p->indexInstrument = -1;
    p->NiveauControles = 1;
    p->AnalyseAccords = 0;
    p->NbInterlignes = 1;
    p->MarquesMarge = 1;
    p->octetPopup = 0;
    p->ligneParolesPresente = 1;
    p->nbLignesCouplets = 1;
    p->ligneTexte1.octet3 = 1;
    // A nonzero value here is the emphasis tested by DessineBarreMesureTexte, so a newly installed
    // staff starts with black bar lines.
    p->ligneTexte1.octet4 = 1;
    p->guidesLignesTexte[0] = 1;
    // Sets each byte of the array to 1, whatever its length.
    memset(p->couchesDessinees, 1, sizeof p->couchesDessinees);
    // The calls from here on work through the handle and come after the fields are filled. The raw
    // pointer p is no longer used, so they may move the block.
    PrepareVoixPortee(portee);
    RepositionneTextesLigne(portee, 1, 1);
    VidePortee(portee);
}
