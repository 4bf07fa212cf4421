// Staff duplication and stem direction commands: see the header.
#include "BreLiaison.h"
#include "BreDupliquePortee.h"
#include "Preferences.h"
#include "BreSeparePortee.h"
#include "GroupesPortees.h"
#include "SaisieNote.h"

#include "Annulation.h"
#include "BREPOBJ.h"
#include "BreDivers.h"
#include "BreGroupesLies.h"
#include "GroupesCroches.h"
#include "BrePlayKit.h"
#include "BreMenus.h"
#include "MiseAJourPartition.h"
#include "Portees.h"
#include "SCONTENU.h"
#include "SINSTRUM.h"
#include "SSELECT.h"
#include "SensHampes.h"
#include "SingleByteText.h"
#include "TypesPortees.h"
#include "VuesDocument.h"

#include <cstdio>
#include <cstring>
#include <algorithm>
#include <vector>

// Declared by the command module's stand-ins; only the signature is shared.

enum {
    kUndoDuplique = 0x40200,
    kLabelDupliqueSimple = 132,
    kLabelSepareHauteur = 104,
    kLabelSensHampes = 105,
    kLabelEffaceSens = 68
};
// Bit of an element's drapeaux, kept in step with hampeForcee: forcing 1 sets it and forcing 2
// clears it.
enum : uint8_t { kHampeBas = 0x04 };

// Shared by the split and the stem direction commands: a pitch accepted in one is proposed by the
// other.
static int16_t gHauteurSeparation = 60;

int16_t GetHauteurSeparation(void) { return gHauteurSeparation; }
void SetHauteurSeparation(int16_t hauteur) { gHauteurSeparation = hauteur; }

// Raw pointer into a handle's block, to be fetched again after any call that may move memory; the
// loops below do so for each element.
static EltPortee *Elts(PorteeHdl portee) { return (EltPortee *)*(*portee)->elements; }
static int32_t NbElts(PorteeHdl portee) { return (*portee)->elements ? (*portee)->nbElements : 0; }

// ----- Names -----

void NomAvecSuffixe(char *champ, size_t taille, const char *base, const char *suffixe)
{
    if (!champ || taille == 0)
        return;
    const size_t ls = strlen(suffixe);
    size_t lb = strlen(base);
    // A suffix that cannot fit whole with its terminator gives an empty field rather than a cut
    // suffix.
    if (ls + 1 > taille) {
        champ[0] = 0;
        return;
    }
    // With 8 bytes, "Violon" and "-12" the base is cut to 4 bytes, giving "Viol-12" and its
    // terminator. base[lb] is the first byte dropped, so if it is a continuation byte the cut lies
    // inside a character.
    if (lb + ls + 1 > taille) {
        lb = taille - 1 - ls;
        // Back to the first byte of a character: never a continuation byte.
        while (lb > 0 && ((uint8_t)base[lb] & 0xC0) == 0x80)
            lb--;
    }
    snprintf(champ, taille, "%.*s%s", (int)lb, base, suffixe);
}

void BaseNomCopie(const char *nom, char *base, size_t taille)
{
    if (!base || taille == 0)
        return;
    snprintf(base, taille, "%s", nom ? nom : "");
    size_t n = strlen(base);
    // "Violon-12" loses "2", "1" and "-" and stops at the "n". Through the int8_t cast, bytes from
    // 0x80 up are negative and so are removed too. A name made only of such bytes becomes empty.
    while (n > 0 && (int8_t)base[n - 1] <= '8')
        base[--n] = 0;
}

// Instrument names are stored in MacRoman; a character without a MacRoman
// form becomes "?".
static void VersMacRoman(const char *utf8, char *sortie, size_t taille)
{
    size_t o = 0;
    const unsigned char *s = (const unsigned char *)utf8;
    while (*s && o + 1 < taille) {
        uint32_t c = *s++;
        int suite = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : 0;
        // The shift leaves the payload bits of the lead byte: 0x1F, 0x0F or 0x07 for one, two or
        // three following bytes. For C3 A9, 3 is kept, then (3 << 6) | 0x29 gives 0xE9.
        if (suite)
            c &= 0x3F >> suite;
        // Stops at the first byte that is not a continuation, so a truncated sequence cannot carry
        // the reading past the terminator.
        for (; suite > 0 && (*s & 0xC0) == 0x80; suite--)
            c = (c << 6) | (*s++ & 0x3F);
        const int32_t b = c < 0x80 ? (int32_t)c : UnicodeCharToMacRoman((int32_t)c);
        sortie[o++] = (char)(b > 0 && b < 256 ? b : '?');
    }
    sortie[o] = 0;
}

int16_t CopieInstrumentNomme(PartitionHdl partition, int16_t i)
{
    if (!partition || !(*partition)->instruments || i < 0 || i >= (*partition)->nbInstruments ||
        !(*partition)->instruments[i].alloue)
        return -1;
    // Three bytes for each stored character, as a MacRoman character can take up to three in
    // UTF-8.
    char base[kLongueurNomInstrument * 3];
    BaseNomCopie(GetNomInstrument(partition, i), base, sizeof base);
    const int16_t k = AlloueInstrument(partition);
    if (k < 0)
        return -1;
    // The table is read after the new slot is allocated, so the pointer does not predate a
    // possible move of the table.
    Instrument *table = (*partition)->instruments;
    if (!CopieInstrument(&table[i], &table[k], false)) {
        // The slot just taken is given back, so a failed copy does not leave an empty instrument
        // behind.
        DeleteInstrument(partition, k);
        return -1;
    }
    (*partition)->instruments[k].alloue = 1;
    // The field holds MacRoman, one byte a character: the base is shortened
    // there so that the whole suffix fits.
    char baseStockee[kLongueurNomInstrument], stocke[kLongueurNomInstrument];
    VersMacRoman(base, baseStockee, sizeof baseStockee);
    for (int32_t n = 2; n < 100000; n++) {
        char suffixe[16];
        snprintf(suffixe, sizeof suffixe, "-%d", (int)n);
        const int place = (int)(sizeof stocke - 1 - strlen(suffixe));
        snprintf(stocke, sizeof stocke, "%.*s%s", place, baseStockee, suffixe);
        // Slot k is left out of the search because it is the copy being named. Copying "Violon-2"
        // while that name is in use tries "Violon-2" first, then settles on "Violon-3" if it is
        // free.
        if (ChercheInstrumentParNom(partition, stocke, k) < 0)
            break;
    }
    SetNomInstrument(partition, k, stocke);
    return k;
}

// ----- Duplication -----

static PorteeHdl Duplique(SDoc *doc, PartitionHdl partition, PorteeHdl portee, int16_t groupe,
                          void (*proc)(PartitionHdl, PorteeHdl))
{
    // A group is copied from its head whichever member was given, so that the copies come out in
    // the group's order.
    PorteeHdl courante = groupe ? GetTetePorteeGroupe(portee) : portee;
    if (!courante)
        courante = portee;
    const int16_t depart = (*portee)->index;
    // Copies go after the whole group, not between its members. For a group at indices 2 and 3
    // they land at 4 and 5, and the originals keep their indices while the loop walks them.
    int16_t insertion = (int16_t)((groupe ? GetDerniereIndexGroupe(partition, depart) : depart) + 1);
    PorteeHdl derniere = nullptr;
    while (courante) {
        PorteeHdl copie = DupliquePortee(partition, courante, 0);
        // A failure ends the loop but keeps the copies already inserted; the last of them is
        // returned.
        if (!copie)
            break;
        if ((*copie)->indexInstrument >= 0) {
            const int16_t k = CopieInstrumentNomme(partition, (*copie)->indexInstrument);
            // If no instrument could be made, the copy goes on using the original's.
            if (k >= 0) {
                (*copie)->indexInstrument = k;
                InstalleInstrumentPortee(partition, copie);
            }
        }
        // A staff copied alone has its role and link adjusted; copies of a whole group keep
        // theirs, since the group is repeated as it stands.
        if (!groupe) {
            if ((*courante)->roleGroupe == 2)
                (*copie)->roleGroupe = 1;
            if ((*courante)->roleGroupe == 1 && !(*copie)->lienGroupe)
                (*copie)->lienGroupe = 1;
        }
        NormaliseGroupes(partition);
        PrepareLiensCopiePortee(copie, insertion);
        InserePorteeExistante(partition, copie, insertion);
        RecalculeGeometriePortees(partition);
        if (doc && doc->vueCourante >= 0)
            AjoutePorteeVue(doc, doc->vueCourante, copie);
        // The callback sees the copy once it is in the staff table and has its instrument.
        if (proc)
            proc(partition, copie);
        derniere = copie;
        if (!groupe || !(*courante)->lienGroupe)
            break;
        const int16_t suivante = (int16_t)((*courante)->index + 1);
        if (suivante >= (*partition)->nbPortees)
            break;
        courante = (*partition)->portees[suivante];
        // For a group of one staff whose link is set, the next staff is the copy just inserted;
        // without this test the loop would copy its own copies.
        if (courante == copie)
            break;
        insertion++;
    }
    return derniere;
}

PorteeHdl DupliquePorteeGroupeSansUndo(PartitionHdl partition, PorteeHdl portee, int16_t groupe,
                                       void (*proc)(PartitionHdl partition, PorteeHdl copie))
{
    if (!partition || !portee)
        return nullptr;
    // With a null document no view receives the copies. Undo, layout update and the modified mark
    // are left to the caller.
    return Duplique(nullptr, partition, portee, groupe, proc);
}

PorteeHdl DupliquePorteeGroupe(SDoc *doc, PorteeHdl portee, int16_t groupe, int16_t undo, int16_t label)
{
    if (!doc || !doc->partitionCourante || !portee)
        return nullptr;
    PartitionHdl partition = doc->partitionCourante;
    if (undo)
        PrepareUndo(doc, kUndoDuplique, label);
    // Playback is suspended while the staff table changes and resumed only after layout and
    // display are rebuilt; an early return added in between would leave it suspended.
    SuspendLecture(partition);
    PorteeHdl derniere = Duplique(doc, partition, portee, groupe, nullptr);
    MarqueMiseAJourPartition(partition, kMajLayout);
    RecalculeAffichageDocument(doc);
    MetAJourMenus();
    MarqueDocumentModifie(doc, 0);
    ReprendLecture(partition);
    return derniere;
}

void DupliquePorteeSimple(SDoc *doc, PorteeHdl portee)
{
    if (!doc || !portee)
        return;
    PrepareUndo(doc, kPartiePortees, kLabelDupliqueSimple);
    // Here -1 takes the place of a split pitch.
    SeparePorteeEnDeux(doc, portee, -1);
}

void SeparePorteeHauteur(SDoc *doc, PorteeHdl portee)
{
    if (!doc || !portee)
        return;
    // The dialog works on a local value, so cancelling keeps the remembered pitch and prepares no
    // undo.
    int16_t hauteur = gHauteurSeparation;
    if (!DialogueSaisieNote(&hauteur))
        return;
    gHauteurSeparation = hauteur;
    PrepareUndo(doc, kPartiePortees, kLabelSepareHauteur);
    SeparePorteeEnDeux(doc, portee, hauteur);
}

// ----- Stem directions -----

void SensHampesParHauteur(SDoc *doc, PorteeHdl portee, int16_t hauteur)
{
    if (!portee)
        return;
    for (int32_t i = 0; i < NbElts(portee); i++) {
        EltPortee *e = &Elts(portee)[i];
        // Elements with a negative hauteur are left as they are.
        if (e->hauteur < 0)
            continue;
        // The split pitch itself falls on the lower side: with 60, pitch 61 gets 2 and pitch 60
        // gets 1.
        if (e->hauteur > hauteur) {
            e->hampeForcee = 2;
            e->drapeaux &= (uint8_t)~kHampeBas;
        } else {
            e->hampeForcee = 1;
            e->drapeaux |= kHampeBas;
        }
    }
    // A null document changes the elements without refreshing a window. Undo is not prepared here,
    // so a command must do it before calling.
    if (doc) {
        MetAJourFenetreDocument(doc, 1);
        MarqueDocumentModifie(doc, 0);
    }
}

void SensHampesParHauteurDialogue(SDoc *doc, PorteeHdl portee)
{
    if (!doc || !portee)
        return;
    int16_t hauteur = gHauteurSeparation;
    if (!DialogueSaisieNote(&hauteur))
        return;
    gHauteurSeparation = hauteur;
    PrepareUndoPortee(portee, kLabelSensHampes);
    SensHampesParHauteur(doc, portee, hauteur);
}

void EffaceSensHampesPortee(PorteeHdl portee)
{
    if (!portee)
        return;
    for (int32_t i = 0; i < NbElts(portee); i++)
        Elts(portee)[i].hampeForcee = 0;
    // The forced values are cleared first, so that the automatic calculation starts without them.
    // Gregorian staves skip that calculation.
    if ((*portee)->type != kPorteeGregorienne)
        CalculeSensHampesPortee(portee);
    MarquePorteeModifiee(portee);
}

void EffaceSensHampesPartition(SDoc *doc)
{
    if (!doc || !doc->partitionCourante)
        return;
    PartitionHdl partition = doc->partitionCourante;
    PrepareUndo(doc, kPartiePortees, kLabelEffaceSens);
    // Only selected staves are reset, though the undo unit, the refresh and the modified mark
    // cover the command as a whole.
    for (int16_t k = 0; k < (*partition)->nbPortees; k++)
        if (EstPorteeSelectionnee((*partition)->portees[k]))
            EffaceSensHampesPortee((*partition)->portees[k]);
    MetAJourFenetreDocument(doc, 1);
    MarqueDocumentModifie(doc, 0);
}

void EffaceSensHampesStandard(SDoc *doc)
{
    if (!doc || !doc->partitionCourante)
        return;
    PartitionHdl partition = doc->partitionCourante;
    // Works on the standard staves whether selected or not, and leaves undo and window refresh to
    // the caller.
    for (int16_t k = 0; k < (*partition)->nbPortees; k++)
        if ((*(*partition)->portees[k])->type == kPorteeStandard)
            EffaceSensHampesPortee((*partition)->portees[k]);
}

void RecalculeHampesSelection(PartitionHdl partition)
{
    if (!partition)
        return;
    const LongRect s = (*partition)->selection;
    // The selection's top and bottom are staff indices, both included, and are limited to the
    // staves that exist.
    for (int32_t k = std::max<int32_t>(0, s.top); k <= s.bottom && k < (*partition)->nbPortees; k++) {
        PorteeHdl portee = (*partition)->portees[k];
        if ((*portee)->roleGroupe == 1)
            continue;
        int32_t premier = 0, fin = 0;
        GetSelectionElementsPortee(portee, &premier, &fin);
        if (fin <= premier)
            continue;
        // The stem bits are saved before the calculation overwrites them, counted from premier:
        // with premier 5, element 7 is compared with entry 2.
        std::vector<uint8_t> avant;
        for (int32_t i = premier; i < fin; i++)
            avant.push_back(Elts(portee)[i].drapeaux & kHampeBas);
        CalculeSensHampesPlage(portee, premier, fin);
        Boolean change = false;
        for (int32_t i = premier; i < fin && i < NbElts(portee); i++)
            if ((Elts(portee)[i].drapeaux & kHampeBas) != avant[(size_t)(i - premier)])
                change = true;
        // A staff whose stems all kept their direction is neither regrouped nor marked as
        // modified.
        if (!change)
            continue;
        // Turned stems may part or join beam groups.
        if (AccrocheAuto())
            ActualiseGroupesCroches(portee, premier, fin, 1, 1, 1);
        MarquePorteeModifiee(portee);
    }
}
