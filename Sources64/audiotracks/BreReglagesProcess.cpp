// Post-processing settings: the default record and PostProcess.cfg, each
// document's copy (its digital-output settings, saved with the score), the
// dialog that edits that copy live, and the hand-over to the engine under
// the player lock. Main thread only; the engine reads on the timer thread.
#include "BreReglagesProcess.h"

#include "BreAlertes.h"
#include "BreDialogue.h"
#include "BreDocument.h"
#include "BreDocumentNatif.h"
#include "BreDossiers.h"
#include "BreItems.h"
#include "BreKeywordText.h"
#include "BreMixMaitre.h"
#include "BreMixageComplet.h"
#include "BrePaletteJoue.h"
#include "BrePlayKit.h"
#include "BrePreferences.h"
#include "BreRotatif.h"
#include "BreVerrous.h"
#include "ConfigNumerique.h"

#include <cstddef>
#include <cstdio>
#include <cstring>
#include <string>

static const char kNomFichier[] = "PostProcess.cfg";
static const char kDebut[] = "DebutProcess";
static const char kFin[] = "FinProcess";
static const char kCleEgaliseur[] = "MultiEQLevel";

enum {
    kChaineRemetDefaut = 326,
    kChaineFaitDefaut = 327,
    kChaineEcritureRatee = 410
};

// The keys in the order of the file; `octet` fields keep the low byte.
struct CleProcess {
    // The keyword searched for and written in the file. CLE takes it from the field's own
    // spelling, so renaming a field of ReglagesPostTraitement changes the file format, and lines
    // written under the old name are no longer recognised.
    const char *cle;
    size_t position;
    Boolean octet;
};
#define CLE(champ, octet) {#champ, offsetof(ReglagesPostTraitement, champ), octet}
// The order counts beyond the text file: ReglagesProcessDocument and SetReglagesProcessDocument
// number a document's champs by walking this table, then kApresEgaliseur, skipping Volume.
// IsReverb is champs[0], BassBoostDepth champs[10], IsAgc champs[11] and AgcDelay champs[12].
// Inserting or moving an entry would shift the meaning of the fields in scores already saved.
static const CleProcess kAvantEgaliseur[] = {
    CLE(Volume, false),        CLE(IsReverb, true),      CLE(DelayReverb, false),   CLE(DepthReverb, false),
    CLE(IsSurround, true),     CLE(DelaySurround, false), CLE(DepthSurround, false), CLE(IsNoiseRed, true),
    CLE(NoiseRedDepth, false), CLE(IsBassBoost, true),   CLE(BassBoostFreq, false), CLE(BassBoostDepth, false),
};
static const CleProcess kApresEgaliseur[] = {CLE(IsAgc, true), CLE(AgcDelay, false)};
#undef CLE

static ReglagesPostTraitement sDefaut;
static Boolean sDefautPret = false;

// Filled on first use, so a caller gets a usable record even when LitReglagesProcess has not run.
// The pointer is to the one shared record: writing through it changes the defaults for everybody.
ReglagesPostTraitement *GetReglagesProcessDefaut(void)
{
    if (!sDefautPret) {
        InitPostTraitement(&sDefaut);
        sDefautPret = true;
    }
    return &sDefaut;
}

// Writes one field through its offset. A byte field keeps the low eight bits, so 257 is stored as
// 1; a 16-bit field is copied whole with its sign.
static void Stocke(ReglagesPostTraitement *r, const CleProcess &c, int16_t v)
{
    uint8_t *champ = (uint8_t *)r + c.position;
    if (c.octet)
        *champ = (uint8_t)v;
    else
        memcpy(champ, &v, sizeof v);
}

// The reverse of Stocke. A byte field is widened without sign, giving 0..255.
static int16_t Valeur(const ReglagesPostTraitement *r, const CleProcess &c)
{
    const uint8_t *champ = (const uint8_t *)r + c.position;
    if (c.octet)
        return *champ;
    int16_t v;
    memcpy(&v, champ, sizeof v);
    return v;
}

// Handles one keyword of the block for LitReglagesProcess. An unknown keyword leaves the record as
// it is, and the result is true in every case.
Boolean LitMotCleProcess(const char *motCle)
{
    ReglagesPostTraitement *r = GetReglagesProcessDefaut();
    if (!motCle)
        return true;
    if (!strcmp(motCle, kCleEgaliseur)) {
        // The value is read before the room in the table is tested, so a surplus level is still
        // consumed from the file.
        const int16_t v = ReadCfgShort();
        // Element 0 is the number of levels held and the levels start at element 1. With a count
        // of 3 the value goes to element 4 and the count becomes 4; once kNbNiveauxEgaliseur
        // levels are in, further ones are dropped.
        if (r->MultiEQLevel[0] >= 0 && r->MultiEQLevel[0] < kNbNiveauxEgaliseur)
            r->MultiEQLevel[1 + r->MultiEQLevel[0]++] = v;
        return true;
    }
    for (const CleProcess *t : {kAvantEgaliseur, kApresEgaliseur}) {
        const size_t n = t == kAvantEgaliseur ? sizeof kAvantEgaliseur / sizeof *kAvantEgaliseur
                                              : sizeof kApresEgaliseur / sizeof *kApresEgaliseur;
        for (size_t i = 0; i < n; i++)
            if (!strcmp(motCle, t[i].cle)) {
                Stocke(r, t[i], ReadCfgShort());
                return true;
            }
    }
    return true;
}

// Resets the shared defaults, then overlays what the file holds, so a key missing from the file
// keeps its initial value. With `lire` false the reset alone counts as success; otherwise the
// result is true only if the file could be opened.
Boolean LitReglagesProcess(Boolean lire)
{
    ReglagesPostTraitement *r = GetReglagesProcessDefaut();
    InitPostTraitement(r);
    Boolean lu = !lire;
    const char *dossier = lire ? GetDossierReglages() : nullptr;
    if (dossier) {
        const std::string chemin = std::string(dossier) + kNomFichier;
        if (FILE *f = fopen(chemin.c_str(), "r")) {
            // The keyword functions work on one current file. The previous one is kept and put
            // back after the close, so that a caller in the middle of another file can go on
            // reading it.
            FILE *avant = SetCfgFile(f);
            // The outer search stops at a block start, the inner one passes the block's keywords
            // to LitMotCleProcess up to its end. When several blocks are present, a later plain
            // value replaces an earlier one, while equaliser levels go on accumulating.
            while (FindCfgKeyword(kDebut, nullptr))
                FindCfgKeyword(kFin, LitMotCleProcess);
            CloseCfgFile();
            SetCfgFile(avant);
            lu = true;
        }
    }
    // Applies only when no level at all was read, from a missing file or one without equaliser
    // lines.
    if (r->MultiEQLevel[0] == 0)
        NiveauxEgaliseurDefaut(r);
    return lu;
}

static Boolean EcritCles(const ReglagesPostTraitement *r, const CleProcess *t, size_t n)
{
    for (size_t i = 0; i < n; i++)
        if (!WriteCfgShort(t[i].cle, Valeur(r, t[i])))
            return false;
    return true;
}

// The callback EcritReglagesProcess hands to EcritFichierReglagesSur; `contexte` is the record to
// write. The first failed write stops the rest, but the previous current file is restored on
// either path.
static Boolean EcritTexte(FILE *f, void *contexte)
{
    const ReglagesPostTraitement *r = (const ReglagesPostTraitement *)contexte;
    FILE *avant = SetCfgFile(f);
    Boolean ok = WriteCfgBlockStart(kDebut) &&
                 EcritCles(r, kAvantEgaliseur, sizeof kAvantEgaliseur / sizeof *kAvantEgaliseur);
    // One line per level under the same keyword, whatever count element 0 holds. The count itself
    // is not written: reading rebuilds it line by line.
    for (int i = 1; ok && i <= kNbNiveauxEgaliseur; i++)
        ok = WriteCfgShort(kCleEgaliseur, r->MultiEQLevel[i]);
    ok = ok && EcritCles(r, kApresEgaliseur, sizeof kApresEgaliseur / sizeof *kApresEgaliseur) &&
         WriteCfgBlockEnd(kFin);
    SetCfgFile(avant);
    return ok;
}

Boolean EcritReglagesProcess(void)
{
    ReglagesPostTraitement r = *GetReglagesProcessDefaut();
    if (EcritFichierReglagesSur(kNomFichier, "w", EcritTexte, &r))
        return true;
    AvertissementStr(kChaineEcritureRatee);
    return false;
}

// ---------------------------------------------------------------------------
// A document's copy: its volume, the thirteen fields after it in the order
// of the file's keys, and the eleven equaliser levels.

static Boolean CopieVide(const ReglagesSortieNumerique *s)
{
    // Only these fields decide; the volume and the equaliser table are not looked at.
    for (uint16_t c : s->champs)
        if (c)
            return false;
    return true;
}

// Builds a full record from a document's compact copy. It starts from the initial values so that
// fields without a slot in the document are defined too; without a document it gives the shared
// defaults.
void ReglagesProcessDocument(const DocumentModele *doc, ReglagesPostTraitement *r)
{
    InitPostTraitement(r);
    if (!doc) {
        *r = *GetReglagesProcessDefaut();
        return;
    }
    const ReglagesSortieNumerique *s = &doc->natif.sortie;
    if (CopieVide(s)) {
        NiveauxEgaliseurDefaut(r);
    } else {
        // k runs on across both tables and must advance exactly as in SetReglagesProcessDocument.
        size_t k = 0;
        for (const CleProcess &c : kAvantEgaliseur)
            if (c.position != offsetof(ReglagesPostTraitement, Volume))
                Stocke(r, c, (int16_t)s->champs[k++]);
        for (const CleProcess &c : kApresEgaliseur)
            Stocke(r, c, (int16_t)s->champs[k++]);
        // The document stores no count, so it is set here for the full table.
        r->MultiEQLevel[0] = kNbNiveauxEgaliseur;
        for (int i = 0; i < kNbNiveauxEgaliseur; i++)
            r->MultiEQLevel[1 + i] = (int16_t)s->table[i];
    }
    // Zero means that no volume was stored, and the initial one stays. This holds even when the
    // other fields are empty, so a document can carry a volume alone.
    if (s->volume)
        r->Volume = (int16_t)s->volume;
}

// Packs the record into the document's unsigned words. Negative values survive the round trip: -5
// is stored as 65531 and cast back to -5. It takes no lock itself; Applique puts the player lock
// around it.
void SetReglagesProcessDocument(DocumentModele *doc, const ReglagesPostTraitement *r)
{
    if (!doc || !r)
        return;
    ReglagesSortieNumerique *s = &doc->natif.sortie;
    s->volume = (uint16_t)r->Volume;
    size_t k = 0;
    for (const CleProcess &c : kAvantEgaliseur)
        if (c.position != offsetof(ReglagesPostTraitement, Volume))
            s->champs[k++] = (uint16_t)Valeur(r, c);
    for (const CleProcess &c : kApresEgaliseur)
        s->champs[k++] = (uint16_t)Valeur(r, c);
    for (int i = 0; i < kNbNiveauxEgaliseur; i++)
        s->table[i] = (uint16_t)r->MultiEQLevel[1 + i];
}

void CopieReglagesProcess(DocumentModele *doc) { SetReglagesProcessDocument(doc, GetReglagesProcessDefaut()); }

// Does nothing unless `doc` is the document being played, so editing another one does not disturb
// the sound.
void AppliqueReglagesProcess(SDoc *doc)
{
    if (!doc || doc != GetDocumentJoue())
        return;
    // The change of source and the update of the effects sit in one locked section, so the timer
    // thread cannot run between them under the same lock.
    EntreSectionLecteur();
    // The engine reads the playing document's copy from now on, whatever
    // record was fixed before.
    FixePostTraitementJoue(nullptr);
    MajEffetsMaitre(gConfigNumerique.SampleRate);
    SortSectionLecteur();
}

// ---------------------------------------------------------------------------
// The dialog (1080): knobs over items named by their 'ROTA' resources.

enum {
    kDialogueProcess = 1080,
    kItemOK = 1,
    kItemAnnuler = 2,
    kItemVolume = 3,
    kItemAgc = 4,
    kItemBruit = 5,
    kItemReverb = 6,
    kItemDelaiReverb = 7,
    kItemProfondeurReverb = 8,
    kItemSurround = 10,
    kItemDelaiSurround = 11,
    kItemProfondeurSurround = 12,
    kItemBasses = 14,
    kItemFrequenceBasses = 15,
    kItemProfondeurBasses = 16,
    kItemRemetDefaut = 18,
    kItemFaitDefaut = 19
};

struct KnobProcess {
    int16_t item;
    // Must be the offset of a 16-bit field, since Champ reads and writes two bytes there; on a
    // byte field it would also touch its neighbour.
    size_t position;
};
static const KnobProcess kKnobs[] = {
    {kItemVolume, offsetof(ReglagesPostTraitement, Volume)},
    {kItemAgc, offsetof(ReglagesPostTraitement, AgcDelay)},
    {kItemBruit, offsetof(ReglagesPostTraitement, NoiseRedDepth)},
    {kItemDelaiReverb, offsetof(ReglagesPostTraitement, DelayReverb)},
    {kItemProfondeurReverb, offsetof(ReglagesPostTraitement, DepthReverb)},
    {kItemDelaiSurround, offsetof(ReglagesPostTraitement, DelaySurround)},
    {kItemProfondeurSurround, offsetof(ReglagesPostTraitement, DepthSurround)},
    {kItemFrequenceBasses, offsetof(ReglagesPostTraitement, BassBoostFreq)},
    {kItemProfondeurBasses, offsetof(ReglagesPostTraitement, BassBoostDepth)},
};

static int16_t *Champ(ReglagesPostTraitement *r, size_t position) { return (int16_t *)(void *)((uint8_t *)r + position); }

// Shows the whole record; the knobs must already be installed. AGC and noise reduction carry their
// on/off state on the knob itself, whereas reverb, surround and bass boost have a separate check
// box.
static void MontreValeurs(DialogPtr d, ReglagesPostTraitement *r)
{
    for (const KnobProcess &k : kKnobs)
        SetShortRotatif(d, k.item, *Champ(r, k.position));
    SetActiviteRotatif(d, kItemAgc, r->IsAgc != 0);
    SetActiviteRotatif(d, kItemBruit, r->IsNoiseRed != 0);
    SetValeurItem(d, kItemReverb, r->IsReverb);
    SetValeurItem(d, kItemSurround, r->IsSurround);
    SetValeurItem(d, kItemBasses, r->IsBassBoost);
}

// The knob's new value into the document's copy.
static void LitKnob(DialogPtr d, ReglagesPostTraitement *r, int16_t item)
{
    for (const KnobProcess &k : kKnobs)
        if (k.item == item)
            *Champ(r, k.position) = GetShortRotatif(d, item);
}

// The lock is released before AppliqueReglagesProcess, which takes it again for itself. A document
// that is not playing still gets its new values; only the engine update is skipped.
static void Applique(SDoc *doc, const ReglagesPostTraitement *r)
{
    EntreSectionLecteur();
    SetReglagesProcessDocument(doc, r);
    SortSectionLecteur();
    AppliqueReglagesProcess(doc);
}

enum { kFlecheGauche = 0x1C, kFlecheDroite = 0x1D, kFlecheHaut = 0x1E, kFlecheBas = 0x1F };

// The arrow keys turn the master volume knob (shift: by ten).
static Boolean FiltreClavierProcess(ContexteDialogue *contexte, EventRecord *e, int16_t *item)
{
    // autoKey is accepted as well, so holding an arrow down keeps turning the knob.
    if (!contexte || !e || (e->what != keyDown && e->what != autoKey))
        return false;
    const int c = (int)(e->message & 0xFF);
    const int16_t pas = (e->modifiers & shiftKey) ? 10 : 1;
    int16_t delta = 0;
    if (c == kFlecheHaut || c == kFlecheDroite)
        delta = pas;
    else if (c == kFlecheBas || c == kFlecheGauche)
        delta = (int16_t)-pas;
    if (!delta)
        return false;
    // Only the knob is moved here. Reporting kItemVolume as the item hit leads to the same case as
    // a turn of the knob, which reads the value back and applies it.
    SetShortRotatif(contexte->dialogue, kItemVolume, (int16_t)(GetShortRotatif(contexte->dialogue, kItemVolume) + delta));
    *item = kItemVolume;
    return true;
}

void DialogueReglagesProcess(SDoc *doc)
{
    if (!doc)
        return;
    ReglagesPostTraitement r;
    ReglagesProcessDocument(doc, &r);
    // The document's own form is kept rather than `r`, so that Cancel gives an empty copy back as
    // empty instead of filled with initial values. It must be taken before the first Applique.
    const ReglagesSortieNumerique copieDocument = doc->natif.sortie;
    ContexteDialogue contexte;
    DialogPtr d = OuvreDialogue(kDialogueProcess, 2, false, false, true, &contexte);
    if (!d)
        return;
    SetDialogCancelItem(d, kItemAnnuler);
    contexte.filtre = FiltreClavierProcess;
    // Installation comes before MontreValeurs, which sets values and activity on these knobs.
    for (const KnobProcess &k : kKnobs)
        InstalleRotatifItem(d, k.item, *Champ(&r, k.position));
    MontreValeurs(d, &r);
    int16_t item = 0;
    do {
        BoucleDialogueModale(&contexte, &item, nullptr, nullptr);
        switch (item) {
        case kItemVolume:
            LitKnob(d, &r, item);
            SetVolumeSortieDocument(doc, r.Volume);
            AppliqueVolumeJoue(doc);
            Applique(doc, &r);
            break;
        case kItemAgc:
        case kItemBruit:
            LitKnob(d, &r, item);
            (item == kItemAgc ? r.IsAgc : r.IsNoiseRed) = GetActiviteRotatif(d, item) ? 1 : 0;
            Applique(doc, &r);
            break;
        case kItemReverb:
        case kItemSurround:
        case kItemBasses:
            // The box is flipped first, then read, so the record follows what the dialog shows.
            InverseCaseItem(d, item);
            (item == kItemReverb ? r.IsReverb : item == kItemSurround ? r.IsSurround : r.IsBassBoost) =
                GetValeurItem(d, item) == 1;
            Applique(doc, &r);
            break;
        case kItemDelaiReverb:
        case kItemProfondeurReverb:
        case kItemDelaiSurround:
        case kItemProfondeurSurround:
        case kItemFrequenceBasses:
        case kItemProfondeurBasses:
            LitKnob(d, &r, item);
            Applique(doc, &r);
            break;
        case kItemRemetDefaut:
            if (AlerteQuestionStr(kChaineRemetDefaut)) {
                // The whole record is replaced, so every knob and box has to be shown again
                // afterwards.
                r = *GetReglagesProcessDefaut();
                Applique(doc, &r);
                MontreValeurs(d, &r);
            }
            break;
        case kItemFaitDefaut:
            // Takes effect at once on the shared record and the file. Cancel later restores the
            // document only, not the previous defaults.
            if (AlerteQuestionStr(kChaineFaitDefaut)) {
                *GetReglagesProcessDefaut() = r;
                EcritReglagesProcess();
            }
            break;
        default: break;
        }
    } while (item != kItemOK && item != kItemAnnuler);
    FermeDialogue(&contexte);
    // Edits were applied as they were made, so Cancel has to put the saved copy back and pass
    // volume and effects to the player again. On OK the values are already in the document, and it
    // only needs marking as modified.
    if (item == kItemAnnuler) {
        doc->natif.sortie = copieDocument;
        AppliqueVolumeJoue(doc);
        AppliqueReglagesProcess(doc);
    } else {
        MarqueDocumentModifie(doc, 1);
    }
}
