// Accordion definition files. The reader searches keywords, so a file's
// lines may come in any order and later blocks overwrite earlier values.
// Indices and counts come from outside files: a rank, row or button index
// outside its array is ignored, and rank counts are kept to 0..3 both when
// read and when they drive the writer's loops.
#include "DefAccordeon.h"

#include "BreFiles.h"
#include "BreKeywordText.h"
#include "Memory.h"
#include "TeloTypes.h"

#include <cstdio>
#include <cstring>

// Turns a keyword text file into a DefAccordeon record and back. For reading,
// LitDefinitionAccordeon makes the file the current one and looks for its blocks, while
// LitCleAccordeon stores the values that follow a keyword, with LectureAccordeon remembering which
// row is open. For writing, EcritBlocAccordeon sends its text to a memory handle, which is saved
// to disk once it is complete. Both directions go through a current file or handle shared with
// other code, so the previous one is put back afterwards. Values after a keyword must keep the
// same order in the reader and the writer.
static const char kDebutBloc[] = "DebutAccordeon";
static const char kFinBloc[] = "FinAccordeon";
static const char kDebutLigneDroite[] = "DebutLigneMainDroite";
static const char kFinLigneDroite[] = "FinLigneMainDroite";
static const char kDebutLigneGauche[] = "DebutLigneMainGauche";
static const char kFinLigneGauche[] = "FinLigneMainGauche";
static const char kIdxRangee[] = "IdxRangee";
static const char kDossierAccordeons[] = "Accordions/";
static const char kFichierInstallation[] = "Accordeon.def";
// The file keeps a shorter comment than the record can hold.
enum { kTailleCommentaireLu = 64 };

// Clamped before the narrowing, so a large 32-bit count cannot wrap: 5 gives 3, -2 gives 0 and 2
// stays 2.
static int16_t BorneRangees(int32_t n)
{
    return (int16_t)(n < 0 ? 0 : n > kNbRangeesAccordeon ? kNbRangeesAccordeon : n);
}

// State carried from one keyword to the next. At most one of the two rows is 0 or more, because
// opening a row on one side closes the other side's.
struct LectureAccordeon {
    DefAccordeon *def;
    int16_t ligneDroite; // row of the open treble block, -1 outside one or when ignored
    int16_t ligneGauche;
};

// With n = 3, index 2 stays 2 while 3 and -1 both become -1, the value tested before anything is
// stored.
static int16_t IndexBorne(int16_t i, int16_t n) { return i >= 0 && i < n ? i : -1; }

// Each branch has to consume the values that follow its keyword, even those it will not store, or
// they would be left for the keyword search. An unknown keyword changes nothing and gives the same
// result as a known one.
static Boolean LitCleAccordeon(const char *mot, void *contexte)
{
    LectureAccordeon *l = (LectureAccordeon *)contexte;
    DefAccordeon *d = l->def;
    if (!strcmp(mot, "NomFr"))
        ReadCfgString(d->nomFr, sizeof d->nomFr);
    else if (!strcmp(mot, "NomGb"))
        ReadCfgString(d->nomGb, sizeof d->nomGb);
    else if (!strcmp(mot, "Comment"))
        ReadCfgString(d->commentaire, kTailleCommentaireLu);
    else if (!strcmp(mot, "LibPousse"))
        ReadCfgString(d->libPousse, sizeof d->libPousse);
    else if (!strcmp(mot, "LibTire"))
        ReadCfgString(d->libTire, sizeof d->libTire);
    else if (!strcmp(mot, "LibMainGauche"))
        ReadCfgString(d->libMainGauche, sizeof d->libMainGauche);
    else if (!strcmp(mot, "BaseNum"))
        d->baseNum = ReadCfgShort();
    else if (!strcmp(mot, "NbRangeesMainDroite"))
        d->nbRangeesMainDroite = BorneRangees(ReadCfgShort());
    else if (!strcmp(mot, "NbRangeesMainGauche"))
        d->nbRangeesMainGauche = BorneRangees(ReadCfgShort());
    else if (!strcmp(mot, "NomRangee")) {
        // The name is read even when the index is refused, to move past it. The local has the same
        // 32 bytes as an entry of nomsRangees, which the memcpy relies on.
        const int16_t r = IndexBorne(ReadCfgShort(), kNbRangeesAccordeon);
        char nom[32] = "";
        ReadCfgString(nom, sizeof nom);
        if (r >= 0)
            memcpy(d->nomsRangees[r], nom, sizeof nom);
    } else if (!strcmp(mot, kDebutLigneDroite)) {
        l->ligneDroite = IndexBorne(ReadCfgShort(), kNbLignesMainDroite);
        l->ligneGauche = -1;
    } else if (!strcmp(mot, kDebutLigneGauche)) {
        l->ligneGauche = IndexBorne(ReadCfgShort(), kNbLignesMainGauche);
        l->ligneDroite = -1;
    } else if (!strcmp(mot, kFinLigneDroite) || !strcmp(mot, kFinLigneGauche)) {
        l->ligneDroite = l->ligneGauche = -1;
    } else if (!strcmp(mot, kIdxRangee)) {
        // One keyword serves both sides: four texts follow in a bass row, two numbers otherwise.
        // The open row decides which to read. With no row open, two numbers are read and dropped.
        const int16_t r = IndexBorne(ReadCfgShort(), kNbRangeesAccordeon);
        if (l->ligneGauche >= 0) {
            // Filled in a cleared local, so the texts are consumed even when the rank is refused,
            // and a stored button is replaced whole, with nothing left from an earlier block.
            BoutonMainGauche b;
            memset(&b, 0, sizeof b);
            ReadCfgString(b.notePousse, sizeof b.notePousse);
            ReadCfgString(b.textePousse, sizeof b.textePousse);
            ReadCfgString(b.noteTire, sizeof b.noteTire);
            ReadCfgString(b.texteTire, sizeof b.texteTire);
            if (r >= 0)
                d->mainGauche[l->ligneGauche][r] = b;
        } else {
            // Stored as 16-bit numbers; the pitch fields keep the low byte.
            const int8_t pousse = (int8_t)ReadCfgShort();
            const int8_t tire = (int8_t)ReadCfgShort();
            if (r >= 0 && l->ligneDroite >= 0) {
                d->mainDroite[l->ligneDroite][r].pousse = pousse;
                d->mainDroite[l->ligneDroite][r].tire = tire;
            }
        }
    }
    return true;
}

Boolean LitDefinitionAccordeon(const char *fichier, DefAccordeon *def)
{
    if (!def)
        return false;
    memset(def, 0, sizeof *def);
    FILE *f = fichier ? fopen(fichier, "r") : nullptr;
    if (!f)
        return false;
    FILE *precedent = SetCfgFile(f);
    LectureAccordeon l = {def, -1, -1};
    while (FindCfgKeyword(kDebutBloc, nullptr)) {
        // A block that ended without closing its row must not leave that row open for the next
        // block.
        l.ligneDroite = l.ligneGauche = -1;
        FindCfgKeywordCtx(kFinBloc, LitCleAccordeon, &l);
    }
    // The close takes no argument and acts on the current file, so it has to come before the
    // previous file is put back.
    CloseCfgFile();
    SetCfgFile(precedent);
    return true;
}

Boolean LitAccordeonDef(DefAccordeon *def)
{
    const char *installation = GetDossierInstallation();
    char chemin[kLongueurCheminMax + 1];
    // snprintf returns the length it needed, so a result equal to the buffer size already means a
    // cut path. The cast turns a negative error result into a huge number, which fails the same
    // test.
    if (!installation || (size_t)snprintf(chemin, sizeof chemin, "%s%s%s", installation, kDossierAccordeons,
                                          kFichierInstallation) >= sizeof chemin) {
        // This exit does not reach LitDefinitionAccordeon, so it clears the record itself: a
        // failed read leaves zeroes here too.
        if (def)
            memset(def, 0, sizeof *def);
        return false;
    }
    return LitDefinitionAccordeon(chemin, def);
}

// Looks only at the ranks within the count. With a count of 2, a pitch stored in the third rank
// does not make the row used, and it is not written either.
static Boolean LigneDroiteUtilisee(const BoutonMainDroite *ligne, int16_t nbRangees)
{
    for (int16_t r = 0; r < nbRangees; r++)
        if (ligne[r].pousse != 0 || ligne[r].tire != 0)
            return true;
    return false;
}

// The notes alone decide: a button that has only textePousse or texteTire counts as empty, and its
// texts are not written.
static Boolean BoutonGaucheUtilise(const BoutonMainGauche *b) { return b->notePousse[0] || b->noteTire[0]; }

static Boolean LigneGaucheUtilisee(const BoutonMainGauche *ligne, int16_t nbRangees)
{
    for (int16_t r = 0; r < nbRangees; r++)
        if (BoutonGaucheUtilise(&ligne[r]))
            return true;
    return false;
}

// A text field copied with its terminator guaranteed, whatever the record
// held.
static Boolean EcritTexte(const char *cle, const char *texte, size_t taille)
{
    // Must hold the largest field passed in: 255 bytes, which gives at most 254 characters and the
    // zero. A wider field would need a wider copy.
    char copie[256];
    const size_t n = strnlen(texte, taille - 1);
    memcpy(copie, texte, n);
    copie[n] = 0;
    return WriteCfgString(cle, copie);
}

static Boolean EcritValeurTexte(const char *texte, size_t taille)
{
    // Same rule as in EcritTexte; the widest field passed here is 36 bytes.
    char copie[64];
    const size_t n = strnlen(texte, taille - 1);
    memcpy(copie, texte, n);
    copie[n] = 0;
    return WriteCfgQuotedValue(copie);
}

static Boolean EcritBlocAccordeon(const DefAccordeon *d)
{
    const int16_t nbDroite = BorneRangees(d->nbRangeesMainDroite);
    const int16_t nbGauche = BorneRangees(d->nbRangeesMainGauche);
    // In the statements below the write stands before `&& ok`, so later lines are still attempted
    // after a failure while the failure itself is kept.
    Boolean ok = WriteCfgBlockStart(kDebutBloc);
    ok = EcritTexte("NomFr", d->nomFr, sizeof d->nomFr) && ok;
    ok = EcritTexte("NomGb", d->nomGb, sizeof d->nomGb) && ok;
    ok = EcritTexte("Comment", d->commentaire, sizeof d->commentaire) && ok;
    ok = EcritTexte("LibPousse", d->libPousse, sizeof d->libPousse) && ok;
    ok = EcritTexte("LibTire", d->libTire, sizeof d->libTire) && ok;
    ok = EcritTexte("LibMainGauche", d->libMainGauche, sizeof d->libMainGauche) && ok;
    ok = WriteCfgShort("BaseNum", d->baseNum) && ok;
    ok = WriteCfgShort("NbRangeesMainDroite", nbDroite) && ok;
    ok = WriteCfgShort("NbRangeesMainGauche", nbGauche) && ok;
    // Names are written whatever the rank counts say. Each goes out with its index, so names in
    // ranks 0 and 2 read back into 0 and 2.
    for (int16_t r = 0; r < kNbRangeesAccordeon; r++)
        if (d->nomsRangees[r][0])
            ok = WriteCfgShort("NomRangee", r) && EcritValeurTexte(d->nomsRangees[r], sizeof d->nomsRangees[r]) && ok;
    for (int16_t n = 0; n < kNbLignesMainDroite; n++) {
        const BoutonMainDroite *ligne = d->mainDroite[n];
        // Skipped rows read back as zeroes, since the reader clears the record first; the number
        // in the block start puts the others in their place.
        if (!LigneDroiteUtilisee(ligne, nbDroite))
            continue;
        ok = WriteCfgBlockStartShort(kDebutLigneDroite, n) && ok;
        for (int16_t r = 0; r < nbDroite; r++)
            if (ligne[r].pousse != 0 || ligne[r].tire != 0)
                ok = WriteCfgShort(kIdxRangee, r) && WriteCfgShortValue(ligne[r].pousse) &&
                     WriteCfgShortValue(ligne[r].tire) && ok;
        ok = WriteCfgBlockEnd(kFinLigneDroite) && ok;
    }
    for (int16_t n = 0; n < kNbLignesMainGauche; n++) {
        const BoutonMainGauche *ligne = d->mainGauche[n];
        if (!LigneGaucheUtilisee(ligne, nbGauche))
            continue;
        ok = WriteCfgBlockStartShort(kDebutLigneGauche, n) && ok;
        for (int16_t r = 0; r < nbGauche; r++) {
            const BoutonMainGauche *b = &ligne[r];
            if (!BoutonGaucheUtilise(b))
                continue;
            // The order pushed note, pushed text, drawn note, drawn text is the one
            // LitCleAccordeon reads back.
            ok = WriteCfgShort(kIdxRangee, r) && EcritValeurTexte(b->notePousse, sizeof b->notePousse) &&
                 EcritValeurTexte(b->textePousse, sizeof b->textePousse) &&
                 EcritValeurTexte(b->noteTire, sizeof b->noteTire) &&
                 EcritValeurTexte(b->texteTire, sizeof b->texteTire) && ok;
        }
        ok = WriteCfgBlockEnd(kFinLigneGauche) && ok;
    }
    return WriteCfgBlockEnd(kFinBloc) && WriteCfgLine("") && ok;
}

Boolean EcritDefinitionAccordeon(const char *fichier, const DefAccordeon *def)
{
    if (!fichier || !def)
        return false;
    Handle texte = NewHandleMem(0, TELO_FOURCC('a', 'c', 'c', 'o'));
    if (!texte)
        return false;
    Handle precedent = SetCfgHandle(texte);
    Boolean ok = EcritBlocAccordeon(def);
    // Put back before the save and whatever the result, so that later keyword writes do not land
    // in a handle about to be disposed of.
    SetCfgHandle(precedent);
    ok = ok && SauveHandleFichier(fichier, texte);
    DisposeHandleMem(texte);
    return ok;
}
