// The staff chooser of the staff menu (see BreChoixPorteesMenu.h).
#include "BreChoixPorteesMenu.h"

#include "BREPOBJ.h"
#include "BreAccesPortee.h"
#include "BreDialogue.h"
#include "BreListes.h"
#include "BreListesClavier.h"
#include "Dialogs.h"
#include "Portees.h"
#include "TypesPortees.h"

#include <string.h>

#include <string>
#include <vector>

namespace {

// Filters the score's staves through PassePorteeFiltreMenu, collects the indexes that pass, then
// settles on one of them, opening a modal list only when the selection and the count leave a real
// choice. The file-level sListe is how the drawing and key callbacks reach the list, so it is set
// before the dialog loop runs and disposed before the dialog closes. ComptePorteesFiltreMenu
// applies the same test and therefore agrees with what the chooser would offer.
enum {
    kDialogueChoixPortee = 1086,
    kItemOK = 1,
    kItemAnnuler = 2,
    kItemListe = 3,
    kItemConsigne = 4,
};

const size_t kNomMax = 200;

ListHandle sListe = nullptr;

void DessineListe(DialogPtr dialogue, int16_t) { DessineListeSiExiste(dialogue, sListe); }

// The arrows and type-ahead move the list's selection; Return and Escape
// stay the dialog's.
Boolean FiltreTouches(ContexteDialogue *, EventRecord *evenement, int16_t *)
{
    return TraiteToucheListeDialogue(sListe, evenement);
}

// The staff the selection lies in, -1 when the selection spans several
// staves or none.
int16_t PorteeSelection(PartitionHdl s)
{
    const LongRect &sel = (*s)->selection;
    // Only a selection that starts and ends on the same staff counts: top 2 and bottom 2 give 2,
    // top 2 and bottom 3 give -1. The upper bound rejects a selection left past the last staff.
    if (sel.top < 0 || sel.top != sel.bottom || sel.top >= (*s)->nbPortees)
        return -1;
    return (int16_t)sel.top;
}

} // namespace

Boolean PassePorteeFiltreMenu(PartitionHdl s, int16_t i, int16_t filtre)
{
    // A null score or staff fails under every filter, including those that fall to the default
    // below.
    PorteeHdl p = s ? GetPortee(s, i) : nullptr;
    if (!p)
        return false;
    switch (filtre) {
    case kPorteesChantees: return IsPorteeChantee(p);
    case kPorteesNotes: return GetTypePorteeIndex(s, i) == 0;
    case kPorteesSansMesures: return IsPorteeSansMesures(p);
    case kPorteesCourbes: return (*p)->nbLignesPercussion > 0;
    case kPorteesPistesAudio: return (*p)->type == kPortePisteAudio && (*p)->fluxPiste > 0;
    case kPorteesSansMesuresOuVide: {
        const int32_t genre = GetTypePorteeIndex(s, i);
        return genre == 0 || genre == 7 || genre == 8 || genre == 9 || genre == 11;
    }
    // Every staff has a name and notation settings, and sound layers have
    // no staff test of their own.
    default: return true;
    }
}

int16_t ComptePorteesFiltreMenu(PartitionHdl s, int16_t filtre)
{
    int16_t n = 0;
    for (int16_t i = 0; s && i < (*s)->nbPortees; i++)
        if (PassePorteeFiltreMenu(s, i, filtre))
            n++;
    return n;
}

PorteeHdl DialogueChoixPorteesMenu(SDoc *doc, int16_t filtre, int16_t mode)
{
    PartitionHdl s = doc ? doc->partitionCourante : nullptr;
    if (!s)
        return nullptr;
    std::vector<int16_t> candidats;
    for (int16_t i = 0; i < (*s)->nbPortees; i++)
        if (PassePorteeFiltreMenu(s, i, filtre))
            candidats.push_back(i);
    if (candidats.empty())
        return nullptr;
    // The selected staff is looked for first, so it wins over the first candidate in mode 1 too.
    const int16_t courante = PorteeSelection(s);
    for (int16_t i : candidats)
        if (i == courante)
            return GetPortee(s, i);
    // In mode 1 with several candidates, this is the one with the lowest index.
    if (candidats.size() == 1 || mode == 1)
        return GetPortee(s, candidats[0]);

    ContexteDialogue contexte;
    memset(&contexte, 0, sizeof contexte);
    DialogPtr dialogue = OuvreDialogue(kDialogueChoixPortee, 3, false, false, true, &contexte);
    if (!dialogue)
        return nullptr;
    SetDialogCancelItem(dialogue, kItemAnnuler);
    contexte.filtre = FiltreTouches;
    SetTitreDialogue(dialogue, doc->titreFenetre[0] ? doc->titreFenetre : doc->titre);
    sListe = CreeListeItem(dialogue, kItemListe, DessineListe, nullptr, nullptr, nullptr, 0);
    if (!sListe) {
        FermeDialogue(&contexte);
        return nullptr;
    }
    (*sListe)->selFlags = lOnlyOne;
    // Rows are added in the order of candidats, so a row number is an index into it and not a
    // staff number: with candidates 1, 4 and 6, row 2 stands for staff 6.
    for (int16_t i : candidats) {
        char nom[256];
        GetNomPortee(GetPortee(s, i), nom);
        std::string ligne = nom[0] ? std::string(nom).substr(0, kNomMax) : std::string("<...>");
        // The unsigned cast matters where char is signed: bytes of 128 and above would otherwise
        // be negative and turn into spaces.
        for (char &c : ligne)
            if ((unsigned char)c < 32)
                c = ' ';
        AjouteCelluleFin(sListe, ligne.c_str());
    }
    // A list made for an item draws nothing until it is told to.
    LDoDraw(true, sListe);
    SelectLigne(sListe, 0);
    DessineListe(dialogue, kItemListe);

    int16_t item = 0;
    do {
        Point souris = {0, 0};
        BoucleDialogueModale(&contexte, &item, &souris, nullptr);
        if (item == kItemListe && ClicListe(sListe, kItemListe, false, souris) && GetLigneSelectionnee(sListe) >= 0)
            item = kItemOK;
        // OK with no row selected is turned into 0, which keeps the loop running.
        if (item == kItemOK && GetLigneSelectionnee(sListe) < 0)
            item = 0;
    } while (item != kItemOK && item != kItemAnnuler && item != kItemAnnule);
    // Read before DisposeListe, since the selection lives in the list.
    const int16_t ligne = GetLigneSelectionnee(sListe);
    PorteeHdl choix = nullptr;
    if (item == kItemOK && ligne >= 0 && (size_t)ligne < candidats.size())
        choix = GetPortee(s, candidats[(size_t)ligne]);
    DisposeListe(&sListe);
    FermeDialogue(&contexte);
    return choix;
}
