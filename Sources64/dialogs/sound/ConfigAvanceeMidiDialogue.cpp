// The advanced MIDI settings dialog: four columns of sixteen channel boxes,
// one column per message kind, and the MIDI clock box. The entry is only
// changed on OK. Also the choice of an output's map file among those of the
// application's and the user's map folders.
#include "ConfigAvanceeMidi.h"

#include "BreCurseurs.h"
#include "BreDialogue.h"
#include "BreItems.h"
#include "BreDossiers.h"
#include "Dialogs.h"
#include "Events.h"
#include "BreListes.h"
#include "Lists.h"
#include "BreListesClavier.h"
#include "TeloTypes.h"
#include "MidiMap.h"
#include "Paths.h"
#include "StandardFile.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <strings.h>
#include <vector>

// Runs two modal dialogs on the advanced MIDI settings of an output. The first edits a working
// copy of one entry of gConfigsAvanceesMidi, mapping a grid of boxes onto four arrays of sixteen
// channels, and stores and saves it on OK. The second gathers the map files of two folders into a
// vector whose order is also the order of the list rows, so a selected row leads straight back to
// its file. It writes the choice into the entry it was given and returns the loaded map, leaving
// the saving to the caller.
enum {
    kDialogueAvance = 1130,
    kItemOK = 1,
    kItemAnnuler = 2,
    kItemHorloge = 3,
    kPremiereCase = 8,
    kDerniereCase = 71,
    kNbCanaux = 16
};

// Gives the channel array behind a column of boxes, so the loops below can treat the four alike.
// Any number other than 0, 1 or 2 gives the last array; callers stay within 0 to 3.
static uint8_t *Colonne(ConfigAvanceeMidi *c, int16_t colonne)
{
    switch (colonne) {
    case 0: return c->programChangeOk;
    case 1: return c->bankChangeOk;
    case 2: return c->pitchBendChangeOk;
    default: return c->GMChangeOk;
    }
}

// The box of a channel is item 8 + 16 * column + channel, both counted from 0: column 2, channel 5
// is item 45, and the last box is 8 + 48 + 15 = 71. Returns true only when OK stored the entry.
Boolean EditeConfigurationAvanceeMidi(int16_t sortie)
{
    // sortie indexes gConfigsAvanceesMidi directly, so it is checked before anything else.
    if (sortie < 0 || sortie >= kNbConfigsAvanceesMidi)
        return false;
    ContexteDialogue contexte;
    DialogPtr d = OuvreDialogue(kDialogueAvance, 3, false, false, true, &contexte);
    if (!d)
        return false;
    SetDialogCancelItem(d, kItemAnnuler);
    char titre[32];
    // Outputs count from 0 in the code and from 1 on screen: sortie 0 is titled "MIDI 1".
    snprintf(titre, sizeof titre, ": MIDI %d", sortie + 1);
    SetTitreDialogue(d, titre);
    // A copy by value, so leaving the dialog by Cancel needs no undoing.
    ConfigAvanceeMidi travail = gConfigsAvanceesMidi[sortie];
    SetValeurItem(d, kItemHorloge, travail.sync_mtc != 0);
    for (int16_t item = 4; item <= 7; item++)
        MontreItem(d, item, 0);
    for (int16_t col = 0; col < 4; col++)
        for (int16_t c = 0; c < kNbCanaux; c++)
            SetValeurItem(d, (int16_t)(kPremiereCase + kNbCanaux * col + c), Colonne(&travail, col)[c] != 0);
    int16_t item = 0;
    Point souris = {0, 0};
    EventRecord evenement;
    memset(&evenement, 0, sizeof evenement);
    while (item != kItemOK && item != kItemAnnuler) {
        // Cleared before each round so that a command key from an earlier event is not taken for
        // one held during this click.
        evenement.modifiers = 0;
        BoucleDialogueModale(&contexte, &item, &souris, &evenement);
        if (item == kItemHorloge) {
            InverseCaseItem(d, item);
        } else if (item >= kPremiereCase && item <= kDerniereCase) {
            // The clicked box is inverted first; with the command key its new state then goes to
            // the whole column. Item 45 gives (45 - 8) / 16 = 2, so items 40 to 55 all take its
            // value.
            InverseCaseItem(d, item);
            if (evenement.modifiers & cmdKey) {
                const int16_t col = (int16_t)((item - kPremiereCase) / kNbCanaux);
                const int32_t valeur = GetValeurItem(d, item);
                for (int16_t c = 0; c < kNbCanaux; c++)
                    SetValeurItem(d, (int16_t)(kPremiereCase + kNbCanaux * col + c), valeur);
            }
        }
    }
    // The boxes alone hold the state until here, and are read back before the dialog closes. The
    // entry must be in the table before the save, which takes no argument.
    if (item == kItemOK) {
        travail.sync_mtc = GetValeurItem(d, kItemHorloge) == 1;
        for (int16_t col = 0; col < 4; col++)
            for (int16_t c = 0; c < kNbCanaux; c++)
                Colonne(&travail, col)[c] = GetValeurItem(d, (int16_t)(kPremiereCase + kNbCanaux * col + c)) == 1;
        gConfigsAvanceesMidi[sortie] = travail;
        SauveConfigAvanceeMidi();
        ChargeConfigAvanceeMidi();
    }
    FermeDialogue(&contexte);
    return item == kItemOK;
}

// ---------------------------------------------------------------------------
// Map file choice

enum { kDialogueMap = 1162, kItemListeMaps = 3, kCurseurOccupe = 39, kCurseurNormal = 40 };

// genre tells which of the two map folders holds the file, since the same name may exist in both.
// nom is zero-filled to its full length and terminated.
struct FichierMap {
    uint8_t genre;
    char nom[kLongueurFichierMapMidi]; // with its extension
};

// The "*.map" files of one map folder, by name. Names that do not fit the
// entry's field are left out: they could not be stored.
static void AjouteFichiersMap(std::vector<FichierMap> *fichiers, uint8_t genre)
{
    char dossier[kTeloMaxFolderPath + 1];
    if (!GetCheminDossierMidiMap(genre, dossier, sizeof dossier))
        return;
    // Paired with the PopPath at the end, which is also reached when the folder cannot be entered,
    // so the caller's current path is restored either way.
    PushPath("ChoisitFichierMapMidi");
    if (FixeChemin(0, dossier) == noErr) {
        // Only the files added by this call are sorted, from debut on, so those of the folder read
        // earlier keep their place in front.
        const size_t debut = fichiers->size();
        TeloFindFileRec r;
        memset(&r, 0, sizeof r);
        r.recordSize = kTeloFindFileRecordSize;
        for (Boolean encore = TeloFindFirstFile("*.*", &r); encore; encore = TeloFindNextFile(&r)) {
            // A name as long as the field is refused too, because its terminating zero would not
            // fit.
            if ((r.foundAttributes & kTeloAttrFolder) || !HasFileExtension(r.name, "map") ||
                strlen(r.name) >= kLongueurFichierMapMidi)
                continue;
            FichierMap f;
            // The zero fill supplies the terminator that the memcpy of strlen bytes below leaves
            // out.
            memset(&f, 0, sizeof f);
            f.genre = genre;
            memcpy(f.nom, r.name, strlen(r.name));
            fichiers->push_back(f);
        }
        TeloFindClose(&r);
        std::sort(fichiers->begin() + (std::ptrdiff_t)debut, fichiers->end(),
                  [](const FichierMap &a, const FichierMap &b) { return strcasecmp(a.nom, b.nom) < 0; });
    }
    PopPath("ChoisitFichierMapMidi");
}

// Folder 0 comes before folder 1, each sorted without regard to case. An index into this vector is
// also a row number of the list.
static std::vector<FichierMap> ListeFichiersMap(void)
{
    std::vector<FichierMap> fichiers;
    AjouteFichiersMap(&fichiers, 0);
    AjouteFichiersMap(&fichiers, 1);
    return fichiers;
}

// Returns the map loaded for the chosen file, or null when there is no entry, no dialog, no OK or
// no selected row; in those cases the entry is unchanged.
Handle ChoisitFichierMapMidi(ConfigAvanceeMidi *entree)
{
    if (!entree)
        return nullptr;
    SetCurseur(kCurseurOccupe);
    std::vector<FichierMap> fichiers = ListeFichiersMap();
    // With no map file in either folder a default one is made and the folders are read again. The
    // list may still be empty after that, which the row test at the end allows for.
    if (fichiers.empty()) {
        CreeMidiMapDefaut();
        fichiers = ListeFichiersMap();
    }
    SetCurseur(kCurseurNormal);

    ContexteDialogue contexte;
    DialogPtr d = OuvreDialogue(kDialogueMap, 3, false, false, true, &contexte);
    if (!d)
        return nullptr;
    SetDialogCancelItem(d, kItemAnnuler);
    ListHandle liste = CreeListeItem(d, kItemListeMaps, nullptr, nullptr, nullptr, nullptr, 0);
    if (liste) {
        (*liste)->selFlags = lOnlyOne;
        // One byte longer than the entry's field, so the name compared below is terminated even if
        // it fills the field.
        char entreeNom[kLongueurFichierMapMidi + 1];
        memcpy(entreeNom, entree->fichierMap, kLongueurFichierMapMidi);
        entreeNom[kLongueurFichierMapMidi] = 0;
        for (size_t i = 0; i < fichiers.size(); i++) {
            // The row shows the name without its extension, "piano.map" as "piano". The search for
            // the dot relies on the extension test made when the file was gathered.
            char montre[kLongueurFichierMapMidi];
            memcpy(montre, fichiers[i].nom, sizeof montre);
            *strrchr(montre, '.') = 0;
            AjouteCelluleFin(liste, montre);
            // Folder and name must both match, otherwise a file of the same name in the other
            // folder would be selected as well.
            if (fichiers[i].genre == entree->genreMap && !strcmp(fichiers[i].nom, entreeNom))
                SelectLigne(liste, (int16_t)i);
        }
        // A list made for an item draws nothing until it is told to.
        LDoDraw(true, liste);
        DessineListe(d, liste);
    }
    int16_t item = 0;
    Point souris = {0, 0};
    EventRecord evenement;
    memset(&evenement, 0, sizeof evenement);
    while (item != kItemOK && item != kItemAnnuler) {
        BoucleDialogueModale(&contexte, &item, &souris, &evenement);
        if (item == kItemListeMaps && liste && ClicListe(liste, kItemListeMaps, false, souris) &&
            GetLigneSelectionnee(liste) >= 0)
            item = kItemOK; // a double click on a row chooses it
    }
    Handle map = nullptr;
    // No list counts as no selection. OK with nothing selected then closes the dialog without
    // touching the entry.
    const int16_t ligne = liste ? GetLigneSelectionnee(liste) : -1;
    if (item == kItemOK && ligne >= 0 && (size_t)ligne < fichiers.size()) {
        entree->genreMap = fichiers[(size_t)ligne].genre;
        // The whole field is copied, padding included, so nothing of a longer earlier name remains
        // behind the new one.
        memcpy(entree->fichierMap, fichiers[(size_t)ligne].nom, kLongueurFichierMapMidi);
        map = ChargeMidiMap(entree->fichierMap, entree->genreMap);
    }
    // The list was made for an item of this dialog, so it goes before the dialog does.
    DisposeListe(&liste);
    FermeDialogue(&contexte);
    return map;
}
