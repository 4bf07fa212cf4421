// Percussion kit list and sound names; see the header.
#include "KitsPercussion.h"
#include "BreFiles.h"

#include "BreRapports.h"
#include "BreChaines.h"
#include "ListeSonsBase.h"
#include "Memory.h"
#include "SingleByteText.h"

#include <cstring>
#include <string>
#include <vector>

// Keeps two tables in handles, percussion kits sorted by set and pairs of source and translated
// names, and uses them to turn sound numbers into kit and note names. From kPremierSonPercussion
// on, the quotient by kSonsParSet is the set and the remainder the note; ChercheKitCle finds the
// kit, whose note list gives a name that then goes through TraduitNomSon. Lookups count on the
// order AjouteKit keeps, so a list given to RemplaceListeKits has to be sorted too. InitListeKits
// rebuilds both tables, and the last functions write one index line per sound.
static const OSType kTagKits = TELO_FOURCC('l', 'b', 't', 's');
static const OSType kTagTraductions = TELO_FOURCC('d', 'r', 't', 'r');

static Handle sListeKits;
static Handle sTraductions; // TraductionNom entries

// Both strings belong to the entry and are freed by LibereTraductions before the table itself.
struct TraductionNom {
    Ptr source;
    Ptr traduction;
};

// `set` becomes the sort key in the kit list, `liste` the string list of the kit's note names.
struct KitIntegre {
    int16_t set;
    int16_t liste;
};
// Items 1 to 10 of the kit-name list, in that order.
static const KitIntegre kKitsIntegres[10] = {{0, 402},  {8, 402},  {16, 402}, {24, 402}, {32, 402},
                                             {40, 403}, {48, 404}, {56, 405}, {25, 402}, {26, 402}};

// The pointer is good only until the list grows or is freed; AjouteKit takes it again after
// appending.
static EntreeKit *Kits(void) { return sListeKits ? (EntreeKit *)(void *)*sListeKits : nullptr; }

int16_t GetNbKits(void) { return sListeKits ? (int16_t)(GetTailleHandle(sListeKits) / (Size)sizeof(EntreeKit)) : 0; }

static int32_t NbTraductions(void)
{
    return sTraductions ? GetTailleHandle(sTraductions) / (int32_t)sizeof(TraductionNom) : 0;
}

static void LibereTraductions(void)
{
    if (!sTraductions)
        return;
    int32_t n = NbTraductions();
    for (int32_t i = 0; i < n; i++) {
        TraductionNom t;
        memcpy(&t, *sTraductions + i * sizeof t, sizeof t);
        DisposePtrMem(t.source);
        DisposePtrMem(t.traduction);
    }
    DisposeHandleMem(sTraductions);
    sTraductions = nullptr;
}

void LibereListeKits(void)
{
    if (sListeKits)
        DisposeHandleMem(sListeKits);
    sListeKits = nullptr;
}

Handle GetListeKits(void) { return sListeKits; }

// Takes ownership of `liste`. Handing back the current handle must not free it, hence the test.
void RemplaceListeKits(Handle liste)
{
    if (liste != sListeKits)
        LibereListeKits();
    sListeKits = liste;
}

// Discards added kits and translations, then pairs list 402 with 1010 and so on up to 405 with
// 1013. String items count from 1, so entry i of kKitsIntegres takes name i + 1.
void InitListeKits(void)
{
    LibereListeKits();
    LibereTraductions();
    for (int16_t i = 0; i < 4; i++)
        AjouteTraductionsNoms((int16_t)(402 + i), (int16_t)(1010 + i));
    for (int16_t i = 0; i < 10; i++)
        AjouteKit(GetIndChaineUTF(kListeNomsKits, (int16_t)(i + 1)), kKitsIntegres[i].set, kKitsIntegres[i].liste, 1);
}

static Ptr CopieTexte(const char *texte)
{
    size_t n = strlen(texte) + 1;
    Ptr p = NewPtrMem((Size)n, kTagTraductions);
    if (p)
        memcpy(p, texte, n);
    return p;
}

void AjouteTraductionsNoms(int16_t listeSource, int16_t listeTraduite)
{
    if (!sTraductions && !(sTraductions = NewHandleMem(0, kTagTraductions)))
        return;
    int16_t n = GetNbChainesSTR(listeSource);
    // Items are paired by number, so lists of different lengths are ignored whole.
    if (n < 1 || n != GetNbChainesSTR(listeTraduite))
        return;
    for (int16_t i = 1; i <= n; i++) {
        char source[kLongueurNomSon];
        // The source is cut to kLongueurNomSon like the names TraduitNomSon compares with it; a
        // longer one could never match.
        snprintf(source, sizeof source, "%s", GetIndChaineUTF(listeSource, i));
        Boolean connu = false;
        int32_t nb = NbTraductions();
        for (int32_t j = 0; j < nb && !connu; j++) {
            TraductionNom t;
            memcpy(&t, *sTraductions + j * sizeof t, sizeof t);
            // A source name already in the table keeps its first translation.
            connu = strcmp(t.source, source) == 0;
        }
        if (connu)
            continue;
        TraductionNom t = {CopieTexte(source), CopieTexte(GetIndChaineUTF(listeTraduite, i))};
        // A pair that cannot be completed or stored is dropped and the rest of the list abandoned;
        // pairs added before it stay.
        if (!t.source || !t.traduction || !TeloAppendPtrToHandle(&t, sTraductions, sizeof t)) {
            DisposePtrMem(t.source);
            DisposePtrMem(t.traduction);
            return;
        }
    }
}

void TraduitNomSon(char *nom)
{
    int32_t n = NbTraductions();
    for (int32_t i = 0; i < n; i++) {
        TraductionNom t;
        memcpy(&t, *sTraductions + i * sizeof t, sizeof t);
        if (strcmp(t.source, nom) == 0) {
            // Names live in buffers of kLongueurNomSon bytes.
            snprintf(nom, kLongueurNomSon, "%s", t.traduction);
            return;
        }
    }
}

void AjouteKit(const char *nom, int16_t set, int16_t listeNotes, uint8_t integre)
{
    if (!sListeKits && !(sListeKits = NewHandleMem(0, kTagKits)))
        return;
    EntreeKit k;
    memset(&k, 0, sizeof k);
    k.integre = integre;
    snprintf(k.nom, sizeof k.nom, "%s", nom ? nom : "");
    k.set = set;
    k.listeNotes = listeNotes;
    if (!TeloAppendPtrToHandle(&k, sListeKits, sizeof k))
        return;
    // Insertion keeps kits of one set in the order they were added.
    EntreeKit *kits = Kits();
    int16_t i = (int16_t)(GetNbKits() - 1);
    // Adding a second kit of set 8 to 0, 8, 16 moves 16 up one place and stops at the equal 8,
    // giving 0, 8, 8 (new), 16.
    while (i > 0 && kits[i - 1].set > k.set) {
        kits[i] = kits[i - 1];
        i--;
    }
    kits[i] = k;
}

// Without the kit list, keys run in steps of 8: index 3 gives 24. An index outside the list gives
// 0, which is also the key of a built-in kit.
int16_t GetCleKit(Boolean kits, int16_t index)
{
    if (!kits)
        return (int16_t)(index * 8);
    return index >= 0 && index < GetNbKits() ? Kits()[index].set : 0;
}

void GetNomKit(int16_t index, char *nom)
{
    nom[0] = 0;
    if (index >= 0 && index < GetNbKits())
        snprintf(nom, kLongueurNomSon, "%s", Kits()[index].nom);
}

uint8_t GetFlagKit(int16_t index) { return index >= 0 && index < GetNbKits() ? Kits()[index].integre : 0; }

// Gives the last kit whose set is not above the one asked, so the latest added wins among equal
// sets. With the built-in kits alone, 30 falls between 26 and 32 and gives index 5, and 60 gives
// 9. A set below the first kit still gives 0; an empty list gives -1.
int16_t ChercheKitCle(int16_t set)
{
    if (!sListeKits)
        return -1;
    int16_t n = GetNbKits();
    if (n <= 1)
        return (int16_t)(n - 1);
    EntreeKit *kits = Kits();
    if (set < kits[1].set)
        return 0;
    int16_t trouve = 0;
    for (int16_t i = 0; i < n; i++)
        if (kits[i].set <= set)
            trouve = i;
    return trouve;
}

static int16_t SetDuSon(int32_t numero) { return (int16_t)((numero - kPremierSonPercussion) / kSonsParSet); }

int16_t GetIndexKitSon(int32_t numero)
{
    // Below the percussion numbers the result is a block of 800, the division LigneSonIndex uses
    // for families, and not a place in the kit list.
    if (numero < kPremierSonPercussion)
        return (int16_t)(numero / 800);
    return ChercheKitCle(SetDuSon(numero));
}

void GetNomKitSon(int32_t numero, char *nom) { GetNomKit(GetIndexKitSon(numero), nom); }

void GetNomNoteKit(int32_t numero, char *nom)
{
    nom[0] = 0;
    if (!sListeKits || numero < kPremierSonPercussion)
        return;
    int16_t index = ChercheKitCle(SetDuSon(numero));
    if (index < 0)
        return;
    int16_t liste = Kits()[index].listeNotes;
    if (liste < 0)
        return;
    // Item 1 of a note list is note 27, so note 35 reads item 9; notes up to 26 have no item and
    // leave the name empty.
    int16_t note = (int16_t)((numero - kPremierSonPercussion) % kSonsParSet);
    if (note - 26 < 1)
        return;
    snprintf(nom, kLongueurNomSon, "%s", GetIndChaineUTF(liste, (int16_t)(note - 26)));
    TraduitNomSon(nom);
}

Boolean GetNomsSon(int32_t numero, char *nomKit, char *nomNote)
{
    nomKit[0] = nomNote[0] = 0;
    if (numero < kPremierSonPercussion)
        return 0;
    GetNomKitSon(numero, nomKit);
    GetNomNoteKit(numero, nomNote);
    // When the kit's list has no name for the note, the name in the sound list stands in; if that
    // search fails too, nomNote stays empty and the result is still 1.
    if (!nomNote[0]) {
        int16_t i = ChercheSonBase(numero);
        if (i >= 0)
            GetNomSonIndex(i, nomNote);
    }
    return 1;
}

// Sets 40 to 47 give 403 and 56 to 63 give 405, but from 48 to 55 only 48 itself has a list. A kit
// holding -1 as its listeNotes gets no name from GetNomNoteKit.
int16_t ListeNotesSet(int16_t set)
{
    switch (set / 8) {
    case 5:
        return 403;
    case 7:
        return 405;
    case 6:
        return set == 48 ? 404 : -1;
    default:
        return 402;
    }
}

// The index line of the sound at index i of the sound list (UTF-8): its
// name, the label, its group (its family, or its kit for a percussion
// sound) and its name again.
static std::string LigneSonIndex(int16_t i, const char *etiquette)
{
    char nom[kLongueurNomSon], groupe[kLongueurNomSon];
    GetNomSonIndex(i, nom);
    const int32_t numero = GetNumeroSonIndex(i);
    groupe[0] = 0;
    if (numero >= kPremierSonPercussion) {
        // Sound numbers reach 65535: the index can lie past the list.
        const int32_t k = (numero - kPremierSonPercussion) / 1000;
        if (k < GetNbKits())
            GetNomKit((int16_t)k, groupe);
    } else {
        // Items count from 1 and each family spans 800 numbers: 1650 reads item 3.
        snprintf(groupe, sizeof groupe, "%s", GetIndChaineUTF(kListeFamillesSons, (int16_t)(numero / 800 + 1)));
    }
    return std::string("{A-9997}{T") + nom + "}" + etiquette + " " + groupe + ":" + nom + "{E}";
}

// Returned as a string of its own, so it outlasts the string-list calls made for each line.
static std::string EtiquetteSons(void) { return GetIndChaineUTF(1082, 13); }

void EcritListeSonsManuel(FILE *sortie)
{
    const std::string etiquette = EtiquetteSons();
    const int16_t n = GetNbSonsBase();
    for (int16_t i = 0; i < n; i++)
        fputs(LigneSonIndex(i, etiquette.c_str()).c_str(), sortie);
}

Boolean EcritIndexSonsBase(int16_t fichier)
{
    const std::string etiquette = EtiquetteSons();
    const int16_t n = GetNbSonsBase();
    for (int16_t i = 0; i < n; i++) {
        // The index is in the interface code page.
        std::vector<char> ligne;
        const std::string utf = LigneSonIndex(i, etiquette.c_str());
        ligne.assign(utf.begin(), utf.end());
        // UTFToMacRoman works in place on a terminated string, hence the writable copy with its
        // final zero. The length is measured after the conversion, since an accented letter takes
        // fewer bytes than in UTF-8.
        ligne.push_back(0);
        UTFToMacRoman(ligne.data());
        const int32_t octets = (int32_t)strlen(ligne.data());
        // A short write ends the listing; the lines before it stay in the file.
        if (TempWrite(ligne.data(), 1, octets, fichier) != octets)
            return false;
    }
    return true;
}
