// Staff list files. The writer works on a copy of the score: hidden staves
// are left out and fonts normalised in the copy only, so that saving a
// staff list never changes the document it came from.
#include "ListePortees.h"

#include "BREPOBJ.h"
#include "BreRapports.h"
#include "BreDocumentModele.h"
#include "BreDocumentNatif.h"
#include "BreFieldCodecs.h"
#include "BreFiles.h"
#include "BreInstrumentNatif.h"
#include "BreLectureBornee.h"
#include "BrePorteeNatif.h"
#include "GroupesPortees.h"
#include "Memory.h"
#include "MiseAJourPartition.h"
#include "Portees.h"
#include "Resources.h"
#include "SINSTRUM.h"
#include "TablesMesures.h"
#include "TextesPortee.h"

#include <initializer_list>
#include <stdio.h>
#include <string.h>

// Stores the staves, instruments and staff groups of a score and reads them back as a new score of
// one bar. The magic, the version and the compression flag stand uncompressed; the title, the
// staves, the instruments and the groups follow, through LZW when the flag is set. The read
// version, the write version and the LZW mode are shared state, so each routine that changes them
// puts them back before it returns. Reading notes short data in a flag that DonneesEpuisees
// reports, and the reader asks for it before it uses a count.
static const uint8_t kMagicListe[4] = {'S', 't', 'a', 'f'};
static const char kPoliceNoms[] = "Re Zuveze";

enum {
    kChaineVersionInconnue = 261,
    kChaineFichierInvalide = 443,
    kPoliceTextes = 20,
    kMiseAJourTout = 7
};

// ---------------------------------------------------------------------------
// Reading

static void LitTitre(DocumentModele *doc)
{
    char *titre = doc->natif.titres[0].texte;
    if (!ReadStringTexte(titre, (int32_t)sizeof doc->natif.titres[0].texte))
        SignaleDonneesEpuisees();
}

// A new current score of one bar for the document, its derived tables
// up to date.
static PartitionHdl NouvellePartitionListe(DocumentModele *doc)
{
    // The former score leaves the document before any staff is read, so a later failure does not
    // bring it back.
    if (doc->partitionCourante)
        DetachePartitionDocument(doc, doc->partitionCourante);
    PartitionHdl partition = NouvellePartition(doc);
    if (!partition)
        return nullptr;
    // The file holds no music, so the score gets a single bar. It must exist before the updates
    // below derive their tables from it.
    AjouteMesuresTableCourante(partition, 1);
    (*partition)->nbMesures = 1;
    MarqueMiseAJourPartition(partition, kMiseAJourTout);
    ExecuteMiseAJourPartition(partition, kMiseAJourTout);
    return partition;
}

static int32_t LitCorps(DocumentModele *doc)
{
    LitTitre(doc);
    PartitionHdl partition = NouvellePartitionListe(doc);
    if (!partition)
        return 0;
    const uint16_t nbPortees = LitU16();
    // False when the title or the count was cut short. The loop then reads nothing, but the calls
    // that block and unblock updates still pair up.
    int32_t ok = !DonneesEpuisees();
    // No return may come between this call and DebloqueMiseAJourPartition, or the score would stay
    // blocked.
    BloqueMiseAJourPartition(partition);
    for (uint16_t i = 0; ok && i < nbPortees; i++)
        ok = ReadPortee(partition, true, 0) != nullptr;
    DebloqueMiseAJourPartition(partition);
    FinChangementPartition(partition, true);
    const Boolean toutesPortees = ok;
    const uint16_t nbInstruments = LitU16();
    if (DonneesEpuisees())
        return 0;
    // The count is checked against the data left, at 2 bytes or more per instrument, before the
    // table is allocated, so a damaged count is refused early.
    if (!NombreTientDansFichier(nbInstruments, 2) || !AlloueTableInstruments(partition, (int16_t)nbInstruments))
        return 0;
    // After a failed staff the read position no longer stands at an instrument, so none is
    // decoded; the result is 0 in any case.
    if (toutesPortees)
        for (uint16_t i = 0; ok && i < nbInstruments && i < (uint16_t)(*partition)->nbInstruments; i++)
            ok = LitInstrument(&(*partition)->instruments[i]);
    // Freed first, because the assignment below overwrites the only handle the score has on its
    // former groups.
    DisposeHandleMem((*partition)->groupesPortees);
    (*partition)->groupesPortees = LitGroupes(partition);
    return ok && !DonneesEpuisees() ? 1 : 0;
}

// Reads the magic, the version and the compression flag of the open
// current file: the version becomes the read version (the previous one
// goes to *precedente) and LZW is switched on when the flag is set.
// kListeInvalide for another magic, kListeTropRecente for a version this
// release does not know, else kListeLue.
enum { kListeInvalide, kListeTropRecente, kListeLue };
static int32_t LitEnTeteListe(uint16_t *version, uint16_t *precedente)
{
    DebutLectureBornee();
    uint8_t magic[4];
    LitOctets(magic, sizeof magic);
    if (DonneesEpuisees() || memcmp(magic, kMagicListe, sizeof magic) != 0)
        return kListeInvalide;
    *version = LitU16();
    // A version of 0 is read as the current one.
    if (*version == 0)
        *version = kVersionListePortees;
    // 0x9960 passes and 0x9961 does not. Nothing shared has changed yet, so the caller has nothing
    // to restore on this return.
    if (DonneesEpuisees() || *version > kVersionListePortees)
        return kListeTropRecente;
    *precedente = SetVersionLecture(*version);
    // Only what follows the flag is compressed; switching earlier would decode the flag itself.
    if (LitU8() != 0)
        SetModeLZW(1);
    return kListeLue;
}

static void FinLectureListe(uint16_t precedente)
{
    if (GetModeLZW())
        SetModeLZW(0);
    SetVersionLecture(precedente);
}

int32_t LitListePortees(DocumentModele *doc)
{
    if (!doc)
        return 0;
    uint16_t version = 0, versionPrecedente = 0;
    switch (LitEnTeteListe(&version, &versionPrecedente)) {
    case kListeInvalide:
        RapportErreurGraveStr(kChaineFichierInvalide);
        return 0;
    case kListeTropRecente:
        RapportAvertissementStr(kChaineVersionInconnue);
        return 0;
    default:
        break;
    }
    doc->natif.versionLecture = version;
    // A file that ends at the flag still answers kListeLue, so the end of data is tested here,
    // before the document loses its score.
    const int32_t ok = DonneesEpuisees() ? 0 : LitCorps(doc);
    // Needed after a failed body too, or the next file would be read with this version and LZW
    // mode.
    FinLectureListe(versionPrecedente);
    return ok;
}

int32_t LitTitreListePortees(char *texte, int32_t taille)
{
    uint16_t version = 0, versionPrecedente = 0;
    if (!texte || taille <= 0 || LitEnTeteListe(&version, &versionPrecedente) != kListeLue)
        return 0;
    char titre[kTailleTexteLong] = {};
    const Boolean lu = ReadStringTexte(titre, (int32_t)sizeof titre) && !DonneesEpuisees();
    FinLectureListe(versionPrecedente);
    if (!lu)
        return 0;
    // texte is written only once the title was read whole; with taille 8 it receives at most 7
    // bytes and the terminator.
    snprintf(texte, (size_t)taille, "%s", titre);
    return 1;
}

// ---------------------------------------------------------------------------
// Writing

// The copy as the file shows it: visible staves only, staff names in the
// names font and the other texts in font 20.
static void PrepareCopie(PartitionHdl copie)
{
    // Backwards, because a removal moves the later staves down: with 1 and 2 hidden, a forward
    // loop would remove 1 and then step over the former 2, now at 1.
    for (int16_t k = (int16_t)((*copie)->nbPortees - 1); k >= 0; k--)
        if (!(*(*copie)->portees[k])->montree)
            SupprimePortee(copie, k, 0);
    int16_t policeNoms = 0;
    Str255 nom;
    // GetFNum takes a Pascal string: the length byte first, no terminator.
    nom[0] = (uint8_t)strlen(kPoliceNoms);
    memcpy(&nom[1], kPoliceNoms, nom[0]);
    GetFNum(nom, &policeNoms);
    for (int16_t k = 0; k < (*copie)->nbPortees; k++) {
        Portee *p = *(*copie)->portees[k];
        p->styleNom.police = policeNoms;
        p->styleNom2.police = policeNoms;
        for (DefLigneTexte *l : {&p->ligneTexte1, &p->ligneTexte2}) {
            l->styleA.police = kPoliceTextes;
            l->styleB.police = kPoliceTextes;
            l->styleC.police = kPoliceTextes;
        }
    }
    // Slots no staff plays are written as unused.
    for (int16_t i = 0; i < (*copie)->nbInstruments; i++) {
        // Tested after the hidden staves are gone, so an instrument that only they played counts
        // as unused.
        Boolean utilise = false;
        for (int16_t k = 0; k < (*copie)->nbPortees && !utilise; k++)
            utilise = (*(*copie)->portees[k])->indexInstrument == i;
        if (!utilise && (*copie)->instruments[i].alloue)
            DeleteInstrument(copie, i);
    }
    Handle groupes = (*copie)->groupesPortees;
    for (int16_t g = 0; g < GetNbGroupes(groupes); g++)
        ((GroupePortees *)*groupes)[g].styleNomLong.police = kPoliceTextes;
}

static int32_t EcritCorps(DocumentModele *doc, PartitionHdl copie)
{
    const uint8_t compresse = GetCompresseDocuments() ? 1 : 0;
    WriteBlock(kMagicListe, sizeof kMagicListe);
    WriteShort(kVersionListePortees);
    WriteCar(compresse);
    // Switched on after the flag is written, since the reader must learn of the compression before
    // it can decode anything.
    if (compresse)
        SetModeLZW(1);
    WriteString(doc->natif.titres[0].texte);
    WriteShort((*copie)->nbPortees);
    int32_t ok = 1;
    for (int16_t k = 0; ok && k < (*copie)->nbPortees; k++)
        ok = WritePortee((*copie)->portees[k], 0);
    // When a staff fails, the rest is left out, but the LZW mode is still switched off below.
    if (ok) {
        const int16_t nbInstruments = (*copie)->instruments ? (*copie)->nbInstruments : 0;
        WriteShort(nbInstruments);
        for (int16_t i = 0; i < nbInstruments; i++)
            EcritInstrumentPartition(copie, i, false, 0);
        EcritGroupes((*copie)->groupesPortees);
    }
    if (compresse)
        SetModeLZW(0);
    // The file error is asked for last, so that one raised while LZW is switched off also gives 0.
    return ok && !GetFileError() ? 1 : 0;
}

int32_t EcritListePortees(DocumentModele *doc, Boolean exporte)
{
    if (exporte || !doc || !doc->partitionCourante)
        return 0;
    PartitionHdl copie = DupliquePartition(doc->partitionCourante, kPartiePortees | kPartieInstruments);
    if (!copie)
        return 0;
    // The copy is already made, so from here a single path restores the version and frees it,
    // whatever EcritCorps returns.
    const uint16_t versionPrecedente = SetVersionEcriture(kVersionListePortees);
    PrepareCopie(copie);
    const int32_t ok = EcritCorps(doc, copie);
    SetVersionEcriture(versionPrecedente);
    DisposePartition(copie);
    return ok;
}
