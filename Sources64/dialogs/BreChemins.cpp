// The folder last used for each kind of document, in a handle of packed
// entries that grows by one for each new kind; loaded on the first request
// (defaults, then chemins.cfg) and written by the exit handler. Every
// routine leaves the current folder as its caller expects. Main thread.
#include "BreChemins.h"

#include "BreDossiers.h"
#include "BreFiles.h"

#include "Memory.h"
#include "Paths.h"
#include "StandardFile.h"

#include <cstdio>
#include <cstring>

namespace {

#pragma pack(push, 1)
struct EntreeChemin {
    OSType type;
    int16_t volume; // never set: the folder reference alone selects a folder
    int32_t dossier;
};
#pragma pack(pop)
static_assert(sizeof(EntreeChemin) == 10, "ten bytes an entry");

const OSType kTagChemins = TELO_FOURCC('T', '2', '4', '3');
const int32_t kMagicChemins = 0x15620003;
const char kNomChemins[] = "chemins.cfg";
enum { kTailleBlocChemin = 1024 };

Handle sTable;
int16_t sNbEntrees;
bool sCharge;

EntreeChemin *Entrees(void) { return sTable ? (EntreeChemin *)*sTable : nullptr; }

int16_t Cherche(OSType type)
{
    EntreeChemin *e = Entrees();
    for (int16_t i = 0; i < sNbEntrees; i++)
        if (e[i].type == type)
            return i;
    return -1;
}

// Records a folder for a kind, appending an entry for a new kind.
void Enregistre(OSType type, int32_t dossier)
{
    int16_t i = Cherche(type);
    if (i < 0) {
        if (sNbEntrees == INT16_MAX)
            return;
        const Size taille = (Size)(sNbEntrees + 1) * (Size)sizeof(EntreeChemin);
        if (!sTable) {
            sTable = NewHandleMemClear(taille, kTagChemins);
            if (!sTable)
                return;
        } else {
            SetHandleSize(sTable, taille);
            if (GetHandleSize(sTable) != taille)
                return;
        }
        i = sNbEntrees++;
        Entrees()[i].type = type;
        Entrees()[i].volume = 0;
    }
    Entrees()[i].dossier = dossier;
}

int32_t DossierCourant(void)
{
    int16_t volume = 0;
    int32_t dossier = 0;
    return TeloGetVol(&volume, &dossier) == noErr ? dossier : 0;
}

void Charge(void)
{
    if (sCharge)
        return;
    sCharge = true;
    InitCheminsParDefaut();
    LitChemins();
}

// The settings folder made current for the life of the object, the caller's
// folder put back on leaving.
struct DansReglages {
    int32_t avant;
    bool ok;
    DansReglages() : avant(DossierCourant()), ok(FixeDossierReglages() == noErr) {}
    ~DansReglages()
    {
        if (avant)
            FixeVolPath(kTeloVolume, avant);
    }
};

} // namespace

void InitCheminsParDefaut(void)
{
    static const struct {
        OSType type;
        int16_t dossier; // a folder of the table, or -1 for none
    } kDefauts[] = {
        {TELO_FOURCC('E', 'X', 'G', 'R'), kDosExportGraphique},
        {TELO_FOURCC('E', 'P', 'S', 'F'), kDosExportGraphique},
        {TELO_FOURCC('P', 'A', 'R', 'O'), kDosParoles},
        {TELO_FOURCC('D', 'I', 'G', 'I'), kDosExportMusique},
        {TELO_FOURCC('H', 'T', 'M', 'L'), kDosExportMusique},
        {TELO_FOURCC('O', 'R', 'G', 'A'), kDosOrguesUtilisateur},
        {TELO_FOURCC('G', 'A', 'F', 'O'), kDosInstrumentsUtilisateur},
        {TELO_FOURCC('C', 'O', 'L', 'O'), kDosReglesUtilisateur},
        {TELO_FOURCC('S', 'O', 'N', 'A'), kDosInstrumentsUtilisateur},
        {TELO_FOURCC('D', 'I', 'A', 'G'), kDosAccordsUtilisateur},
        {TELO_FOURCC('L', 'O', 'I', 'S'), kDosReglesUtilisateur},
        {TELO_FOURCC('F', 'X', '!', '!'), kDosFXsUtilisateur},
        {TELO_FOURCC('P', 'a', 'l', 'U'), kDosPalettesUtilisateur},
        {TELO_FOURCC('C', 'l', 'a', 'v'), kDosClaviersUtilisateur},
        {TELO_FOURCC('N', 'e', 'c', 'k'), kDosNecks},
        {TELO_FOURCC('A', 'C', 'C', 'O'), kDosAccordeonsUtilisateur},
        {TELO_FOURCC('M', 'O', 'D', 'L'), kDosModelesUtilisateur},
        {TELO_FOURCC('V', 'o', 'i', 'x'), kDosVoixUtilisateur},
        {TELO_FOURCC('S', 'c', 'r', 'i'), -1},
        {TELO_FOURCC('S', 'u', 's', 'r'), kDosSons},
        {TELO_FOURCC('P', 'A', 'T', 'T'), kDosPatternBankUtilisateur},
        {TELO_FOURCC('A', 'R', 'C', 'H'), kDosZelvorDocuments},
    };
    for (const auto &d : kDefauts)
        Enregistre(d.type, d.dossier < 0 ? 0 : GetRefDossier(d.dossier));
}

void LitChemins(void)
{
    DansReglages reglages;
    if (!reglages.ok)
        return;
    FILE *f = OuvreFichier(kNomChemins, "rb");
    if (!f)
        return;
    int32_t magic = 0;
    int16_t nb = 0;
    if (ReadLongNatif(&magic, f) != 1 || magic != kMagicChemins || ReadShortNatif(&nb, f) != 1 || nb <= 0) {
        fclose(f);
        return;
    }
    char chemin[kTailleBlocChemin + 1];
    for (int16_t i = 0; i < nb; i++) {
        int32_t type = 0;
        if (ReadLongNatif(&type, f) != 1 || fread(chemin, 1, kTailleBlocChemin, f) != kTailleBlocChemin)
            break;
        chemin[kTailleBlocChemin] = 0;
        // An empty block, or a folder that is gone, leaves a known kind with
        // the folder it has; an unknown kind gets the documents folder.
        const bool trouve = chemin[0] && TeloSetCurrentDir(chemin) == 0;
        int32_t dossier = 0;
        if (trouve)
            dossier = DossierCourant();
        else if (Cherche((OSType)type) < 0)
            dossier = GetRefDossier(kDosZelvorDocuments);
        else
            continue;
        if (dossier)
            Enregistre((OSType)type, dossier);
    }
    fclose(f);
}

OSErr EcritChemins(void)
{
    if (sNbEntrees <= 0)
        return noErr;
    DansReglages reglages;
    if (!reglages.ok)
        return fnfErr;
    char temporaire[sizeof kNomChemins + 8];
    snprintf(temporaire, sizeof temporaire, "%s.tmp", kNomChemins);
    FILE *f = OuvreFichier(temporaire, "wb");
    if (!f)
        return ioErr;
    bool ok = WriteLongNatif(kMagicChemins, f) == 1 && WriteShortNatif(sNbEntrees, f) == 1;
    char bloc[kTailleBlocChemin];
    for (int16_t i = 0; ok && i < sNbEntrees; i++) {
        const EntreeChemin e = Entrees()[i];
        // Every kind is followed by its block, empty when its folder is no
        // longer known: the file keeps one form whatever the folders became.
        memset(bloc, 0, sizeof bloc);
        const char *chemin = e.dossier ? TeloFindPathNameFromID(e.dossier) : nullptr;
        if (chemin && strlen(chemin) < sizeof bloc && DossierExiste(chemin))
            memcpy(bloc, chemin, strlen(chemin));
        ok = WriteLongNatif((int32_t)e.type, f) == 1 && fwrite(bloc, 1, sizeof bloc, f) == sizeof bloc;
    }
    if (fclose(f) != 0)
        ok = false;
    if (!ok || RenommeFichier(temporaire, kNomChemins) != 0) {
        SupprimeFichier(temporaire);
        return ioErr;
    }
    return noErr;
}

void FixeDossierTypeDocument(OSType type)
{
    Charge();
    if (type != kTypeDocumentCourant) {
        const int16_t i = Cherche(type);
        if (i >= 0)
            FixeVolPath(kTeloVolume, Entrees()[i].dossier);
        else if ((type == TELO_FOURCC('M', 'U', 'S', 'J') || type == TELO_FOURCC('M', 'U', 'S', 'L') ||
                  type == TELO_FOURCC('J', 'U', 'K', 'E')) &&
                 GetRefDossier(kDosDemos) != 0)
            FixeDossierDemos();
        else
            // Without a demos folder scores start in the Music folder too,
            // never in whatever folder happened to be current.
            FixeDossier(kDosMusique);
    }
    const int32_t courant = DossierCourant();
    TeloSetDefaultPathGet(courant);
    TeloSetDefaultPathPut(courant);
}

void MemoriseDossierTypeDocument(OSType type)
{
    if (type == kTypeDocumentCourant)
        return;
    Charge();
    const int32_t courant = DossierCourant();
    if (courant)
        Enregistre(type, courant);
}

void OublieChemins(void)
{
    if (sTable)
        DisposeHandleMem(sTable);
    sTable = nullptr;
    sNbEntrees = 0;
    sCharge = false;
}

int32_t GetDossierTypeDocument(OSType type)
{
    Charge();
    const int16_t i = Cherche(type);
    return i < 0 ? 0 : Entrees()[i].dossier;
}
