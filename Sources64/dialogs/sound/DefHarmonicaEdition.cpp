// The harmonica definition editor (dialog 1088); see the header.
#include "DefHarmonicaEdition.h"

#include "BreRapports.h"
#include "BreDialogue.h"
#include "BreItems.h"
#include "BreFiles.h"
#include "BreDialoguesFichiers.h"
#include "BreNomsNotes.h"

#include <cstdio>
#include <cstring>

// Edits a harmonica definition in one modal dialog, on a local copy that reaches the caller only
// on a valid OK. RemplitDialogue writes the copy into the items and LitDialogueHarmonica reads
// them back, before a save as well as on OK. The chromatic and bends options exclude each other
// and decide which columns are shown, and the last two columns of a hole serve both. The same mode
// must therefore govern filling, showing and reading, or pitches would land in the wrong arrays.
static const char kSaisieInvalide[] = "Bad input";

enum {
    kItemOK = 1,
    kItemAnnuler = 2,
    kItemOuvrir = 3,
    kItemSauver = 4,
    kItemEffacer = 5,
    kItemNom = 6,
    kItemChromatique = 7,
    kItemBends = 8,
    kItemReglageTrous = 9,
    kEnteteBends = 10,
    kEnteteCoulisse1 = 13,
    kEnteteBends2 = 14,
    kEnteteCoulisse2 = 15,
    kEnteteCoulisse3 = 16,
    kPremiereLigne = 17,
    kItemsParLigne = 7,
    kDialogueHarmonica = 1088
};

// Offsets of a hole row's items.
enum { kColBend2, kColBend4, kColSouffle, kColAspire, kColBend5, kColCoulSouffleBend1, kColCoulAspireBend3 };

// Holes and columns count from 0: hole 2, column 3 is item 17 + 14 + 3 = 34.
static int16_t ItemTrou(int t, int colonne) { return (int16_t)(kPremiereLigne + kItemsParLigne * t + colonne); }

void AfficheOptionsHarmonica(DialogPtr d, DefHarmonica *def)
{
    // Chromatic wins: it clears bends in the definition itself, and the bends box is disabled
    // below. Turning chromatic off later therefore leaves bends off.
    if (def->chromatique)
        def->bends = 0;
    SetValeurItem(d, kItemChromatique, def->chromatique != 0);
    SetValeurItem(d, kItemBends, def->bends != 0);
    ActiveItem(d, kItemBends, def->chromatique ? 0 : 1);
    const int16_t bends = def->bends != 0;
    // The last two columns carry slide notes in chromatic mode and bends 0 and 2 otherwise, so
    // either option shows them. The other three bend columns need the bends option.
    const int16_t deuxDernieres = def->chromatique || def->bends;
    for (int t = 0; t < kNbTrousHarmonica; t++) {
        MontreItem(d, ItemTrou(t, kColBend2), bends);
        MontreItem(d, ItemTrou(t, kColBend4), bends);
        MontreItem(d, ItemTrou(t, kColBend5), bends);
        MontreItem(d, ItemTrou(t, kColCoulSouffleBend1), deuxDernieres);
        MontreItem(d, ItemTrou(t, kColCoulAspireBend3), deuxDernieres);
    }
    MontreItem(d, kEnteteBends, bends);
    MontreItem(d, kEnteteBends2, bends);
    MontreItem(d, kEnteteCoulisse1, def->chromatique != 0);
    MontreItem(d, kEnteteCoulisse2, def->chromatique != 0);
    MontreItem(d, kEnteteCoulisse3, def->chromatique != 0);
}

// A pitch of 0 or less empties the item instead of leaving the previous note in it.
static void AfficheHauteur(DialogPtr d, int16_t item, int8_t hauteur)
{
    char nom[16] = "";
    if (hauteur > 0)
        FormateNomNote(hauteur, 2, -1, nom);
    SetTexteItem(d, item, nom);
}

static void RemplitDialogue(DialogPtr d, DefHarmonica *def)
{
    char nom[sizeof def->nom];
    memcpy(nom, def->nom, sizeof nom);
    // The last byte is forced to zero in a local copy, so a name filling its whole field is still
    // a valid string and the definition is not altered.
    nom[sizeof nom - 1] = 0;
    SetTexteItem(d, kItemNom, nom);
    SetNombreItem(d, kItemReglageTrous, def->reglageTrous);
    for (int t = 0; t < kNbTrousHarmonica; t++) {
        AfficheHauteur(d, ItemTrou(t, kColSouffle), def->souffle[t]);
        AfficheHauteur(d, ItemTrou(t, kColAspire), def->aspire[t]);
        // With neither option set the five extra columns are not written; AfficheOptionsHarmonica
        // hides them at the end.
        if (def->chromatique) {
            AfficheHauteur(d, ItemTrou(t, kColCoulSouffleBend1), def->coulisseSouffle[t]);
            AfficheHauteur(d, ItemTrou(t, kColCoulAspireBend3), def->coulisseAspire[t]);
        } else if (def->bends) {
            AfficheHauteur(d, ItemTrou(t, kColCoulSouffleBend1), def->bend[0][t]);
            AfficheHauteur(d, ItemTrou(t, kColBend2), def->bend[1][t]);
            AfficheHauteur(d, ItemTrou(t, kColCoulAspireBend3), def->bend[2][t]);
            AfficheHauteur(d, ItemTrou(t, kColBend4), def->bend[3][t]);
            AfficheHauteur(d, ItemTrou(t, kColBend5), def->bend[4][t]);
        }
    }
    AfficheOptionsHarmonica(d, def);
}

// One pitch item into `hauteur`; false (item selected) for text that names
// no note.
static Boolean LitHauteur(DialogPtr d, int16_t item, int8_t *hauteur)
{
    char texte[256];
    GetTexteItem(d, item, texte);
    if (!texte[0]) {
        *hauteur = 0;
        return true;
    }
    // The error is not reported here, since LitDialogueHarmonica reads the remaining items first
    // and reports once. The stored pitch is unchanged on failure.
    const int16_t p = CvtNomNoteEnPitch(texte, nullptr, nullptr);
    if (p < 0) {
        SelectTexteItem(d, item);
        return false;
    }
    *hauteur = (int8_t)p;
    return true;
}

// Reads the items into def and returns false if any note is bad. The definition is then partly
// updated, so callers here pass the working copy and not the user's record.
Boolean LitDialogueHarmonica(DialogPtr d, DefHarmonica *def)
{
    def->chromatique = GetValeurItem(d, kItemChromatique) != 0;
    // The options are settled before the pitches, because they decide which arrays the shared
    // columns are read into.
    def->bends = def->chromatique ? 0 : GetValeurItem(d, kItemBends) != 0;
    if (def->bends)
        def->reglageBends = 0;
    char texte[256];
    GetTexteItem(d, kItemNom, texte);
    memset(def->nom, 0, sizeof def->nom);
    memcpy(def->nom, texte, strnlen(texte, sizeof def->nom - 1));
    int32_t reglage = GetNombreItem(d, kItemReglageTrous);
    // Clamped while still 32 bits wide: cast first, 70000 would become 4464 and pass for an
    // ordinary value. A negative entry gives 0.
    def->reglageTrous = (int16_t)(reglage < 0 ? 0 : reglage > kReglageTrousMax ? kReglageTrousMax : reglage);
    Boolean ok = true;
    for (int t = 0; t < kNbTrousHarmonica; t++) {
        // LitHauteur stands on the left of the && so that it is called even after an earlier
        // failure; the other way round, one bad note would leave the later items unread.
        ok = LitHauteur(d, ItemTrou(t, kColSouffle), &def->souffle[t]) && ok;
        ok = LitHauteur(d, ItemTrou(t, kColAspire), &def->aspire[t]) && ok;
        if (def->chromatique) {
            ok = LitHauteur(d, ItemTrou(t, kColCoulSouffleBend1), &def->coulisseSouffle[t]) && ok;
            ok = LitHauteur(d, ItemTrou(t, kColCoulAspireBend3), &def->coulisseAspire[t]) && ok;
        } else if (def->bends) {
            ok = LitHauteur(d, ItemTrou(t, kColCoulSouffleBend1), &def->bend[0][t]) && ok;
            ok = LitHauteur(d, ItemTrou(t, kColBend2), &def->bend[1][t]) && ok;
            ok = LitHauteur(d, ItemTrou(t, kColCoulAspireBend3), &def->bend[2][t]) && ok;
            ok = LitHauteur(d, ItemTrou(t, kColBend4), &def->bend[3][t]) && ok;
            ok = LitHauteur(d, ItemTrou(t, kColBend5), &def->bend[4][t]) && ok;
        }
    }
    // Counts the holes that have a blow or draw note, wherever they are: notes in holes 0 and 2
    // alone give 2. Bends and slide notes do not count.
    int16_t n = 0;
    for (int t = 0; t < kNbTrousHarmonica; t++)
        if (def->souffle[t] > 0 || def->aspire[t] > 0)
            n++;
    def->nbTrous = n;
    if (!ok)
        RapportAvertissement(false, "%s", kSaisieInvalide);
    return ok;
}

static void OuvreFichierDialogue(DialogPtr d, DefHarmonica *copie)
{
    char chemin[kLongueurCheminMax + 1] = "";
    if (!DialogueOuvrirFichier(chemin, sizeof chemin, "har", nullptr, TELO_FOURCC('S', 'O', 'N', 'A')))
        return;
    // The dialog is refilled only after a successful read, which also brings the option boxes and
    // the visible columns into line with the file.
    if (LitFichierHarmonica(chemin, copie))
        RemplitDialogue(d, copie);
}

static void SauveFichierDialogue(DialogPtr d, DefHarmonica *copie)
{
    char texte[256], propose[kLongueurCheminMax + 1], chemin[kLongueurCheminMax + 1];
    // The name comes from the item, since the copy may be older than the text on the screen at
    // this point.
    GetTexteItem(d, kItemNom, texte);
    snprintf(chemin, sizeof chemin, "%.200s", texte[0] ? texte : "Harmonica");
    ChangeExtension(chemin, "har");
    IncrementeNomFichier(chemin, propose);
    // As the extension is added afterwards, five bytes are held back for it and the terminator.
    if (!DialogueEnregistrerSous(propose, sizeof propose - 5, TELO_FOURCC('S', 'O', 'N', 'A')))
        return;
    // Read after the file name is chosen and before writing, so a bad note leaves no file written.
    if (!LitDialogueHarmonica(d, copie))
        return;
    ChangeExtension(propose, "har");
    if (!EcritFichierHarmonica(propose, copie))
        RapportAvertissement(false, "Can't open the file '%s' for writing.", propose);
}

Boolean EditeDefinitionHarmonica(DefHarmonica *def)
{
    if (!def)
        return false;
    ContexteDialogue contexte;
    DialogPtr d = OuvreDialogue(kDialogueHarmonica, 3, true, false, true, &contexte);
    if (!d)
        return false;
    DefHarmonica copie = *def;
    RemplitDialogue(d, &copie);
    int16_t item = 0;
    Point souris = {0, 0};
    EventRecord evenement;
    Boolean accepte = false;
    while (!accepte && item != kItemAnnuler) {
        BoucleDialogueModale(&contexte, &item, &souris, &evenement);
        switch (item) {
        case kItemOK:
            // A bad note leaves accepte false and the item is not Cancel, so the loop goes on and
            // the user can correct the entry.
            accepte = LitDialogueHarmonica(d, &copie);
            break;
        case kItemOuvrir:
            OuvreFichierDialogue(d, &copie);
            break;
        case kItemSauver:
            SauveFichierDialogue(d, &copie);
            break;
        case kItemEffacer:
            // The seven columns are emptied whether shown or hidden. The copy keeps its pitches
            // until the items are read again.
            for (int t = 0; t < kNbTrousHarmonica; t++)
                for (int c = 0; c < kItemsParLigne; c++)
                    SetTexteItem(d, ItemTrou(t, c), "");
            break;
        case kItemChromatique:
        case kItemBends:
            if (item == kItemChromatique)
                copie.chromatique = !copie.chromatique;
            else if (!copie.chromatique)
                copie.bends = !copie.bends;
            // The name item is not among those the next call may hide, so the selection is moved
            // there first.
            SelectTexteItem(d, kItemNom);
            // This changes visibility and boxes but not the texts: notes typed as bends 0 and 2
            // stay in the last two columns and would be read as slide notes once chromatic is on.
            AfficheOptionsHarmonica(d, &copie);
            break;
        default:
            break;
        }
    }
    FermeDialogue(&contexte);
    if (accepte)
        *def = copie;
    return accepte;
}
