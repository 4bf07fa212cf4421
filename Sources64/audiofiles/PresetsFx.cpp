// Effect presets: see the header. A preset is one "Debut" ... "Fin" block
// of the keyword text format; its parameter block, "DebutParamFx" ...
// "DebutFinParamFx", is also what an instrument sound's 'FXpr' holds. The
// LFO resonator block closes with "FinResonateurLFP", as every file
// written so far spells it.
#include "PresetsFx.h"

#include "BREPOBJ.h"
#include "BreRapports.h"
#include "BreDossiers.h"
#include "BreFXs.h"
#include "BreFiles.h"
#include "BreKeywordText.h"
#include "BreLongRect.h"
#include "BreMarquesEffets.h"
#include "BreMixMaitre.h"
#include "BreRessources.h"
#include "Memory.h"
#include "ParamVoix.h"
#include "Paths.h"
#include "Portees.h"
#include "Resources.h"
#include "SINSTRUM.h"
#include "StandardFile.h"

#include <stdio.h>
#include <string.h>
#include <strings.h>
#include <sys/stat.h>

namespace {

// The slot the next "MultiBandLevel" fills; reset by every read.
int16_t sCurseurBande;

// Handed to the same by-name search as the other presets, so it carries its ".fx" extension: the
// search compares whole file names.
const char kNomReverbVoix[] = "Voice reverb.fx";

// One key of a parameter group: its keyword and where its value goes.
struct CleFx {
    const char *mot;
    // Byte offset inside ParamFx, not inside ObjetFX: a handler must be given the address of the
    // parameter block itself.
    size_t position;
    // True for a one-byte field. Any other field is moved as exactly two bytes, so a member of
    // another width cannot go into these tables without changing LitCle and EcritCles.
    Boolean octet;
};

// Takes offset and width from the member itself, so the tables follow a change of layout in
// ParamFx. The null pointer is only an operand of sizeof and is never dereferenced.
#define CLE(mot, champ) {mot, offsetof(ParamFx, champ), sizeof(((ParamFx *)nullptr)->champ) == 1}

// In this table and the ones below, the order of entries is the order in which EcritCles writes
// them. Reading matches by keyword, so a block may give its keys in any order.
const CleFx kResonateurFixe[] = {CLE("Frequence", fixeFrequence), CLE("Resonance", fixeResonance),
                                 CLE("Gain", fixeGain)};
const CleFx kResonateurLFO[] = {CLE("Frequence", lfoFrequence),   CLE("FrequenceMin", lfoFrequenceMin),
                                CLE("FrequenceMax", lfoFrequenceMax), CLE("Resonance", lfoResonance),
                                CLE("Gain", lfoGain),             CLE("Periode", lfoPeriode),
                                CLE("Sens", lfoSens)};
const CleFx kWah[] = {CLE("FrequenceMin", wahFrequenceMin), CLE("FrequenceMax", wahFrequenceMax),
                      CLE("VolumeMin", wahVolumeMin),       CLE("VolumeMax", wahVolumeMax),
                      CLE("Resonance", wahResonance),       CLE("Gain", wahGain)};
const CleFx kDistorsion[] = {CLE("Puissance", distorsionPuissance), CLE("Gain", distorsionGain),
                             CLE("Tone", distorsionTone)};
const CleFx kOverdrive[] = {CLE("Puissance", overdrivePuissance), CLE("Gain", overdriveGain),
                            CLE("Tone", overdriveTone)};
const CleFx kFlanger[] = {CLE("DelaiMin", flangerDelaiMin), CLE("DelaiMax", flangerDelaiMax),
                          CLE("Periode", flangerPeriode), CLE("Puissance", flangerPuissance)};
// "MultiBandLevel" is handled apart: it fills the band of the cursor.
const CleFx kEqualizer[] = {CLE("Grave", grave),           CLE("Aigu", aigu),
                            CLE("GraveAiguSmooth", graveAiguLisse), CLE("Gain", equalizerGain),
                            CLE("GainSmooth", gainLisse),  CLE("Limiter", limiter),
                            CLE("MultiBandGain", multiBandeGain)};
const CleFx kPanningFixe[] = {CLE("Stereo", stereo), CLE("Fading", fading), CLE("StereoSmooth", stereoLisse)};
const CleFx kPanningLFO[] = {CLE("Stereo", lfoStereo),         CLE("StereoMin", lfoStereoMin),
                             CLE("StereoMax", lfoStereoMax),   CLE("FadingMin", lfoFadingMin),
                             CLE("FadingMax", lfoFadingMax),   CLE("Periode", lfoPanningPeriode),
                             CLE("Sens", lfoPanningSens)};
const CleFx kReverbDelai[] = {CLE("Temps", delaiTemps), CLE("Puissance", delaiPuissance),
                              CLE("PingPong", delaiPingPong)};
const CleFx kReverbDelaiMult[] = {CLE("Temps", delaiMultTemps), CLE("Puissance", delaiMultPuissance),
                                  CLE("PingPong", delaiMultPingPong)};
const CleFx kReverb[] = {CLE("Temps", reverbTemps), CLE("Puissance", reverbPuissance),
                         CLE("PingPong", reverbPingPong)};

#undef CLE

// Finds the keyword in the group's table and stores its value at the entry's offset. A keyword the
// table lacks stores nothing and still returns true; the value is read only after a match.
template <size_t N> Boolean LitCle(const char *mot, void *param, const CleFx (&cles)[N])
{
    uint8_t *base = (uint8_t *)param;
    for (const CleFx &c : cles) {
        if (strcmp(mot, c.mot) != 0)
            continue;
        const int16_t v = ReadCfgShort();
        // A byte field keeps the low eight bits of the value: 200 stays 200, while 300 would be
        // stored as 44.
        if (c.octet)
            base[c.position] = (uint8_t)v;
        else
            memcpy(base + c.position, &v, sizeof v);
        break;
    }
    return true;
}

// The inverse of LitCle: one keyword and short per table entry. Byte fields are widened without
// sign, so a stored 0xFF is written as 255 and narrows back to the same byte on reading.
template <size_t N> Boolean EcritCles(const ParamFx *p, const CleFx (&cles)[N])
{
    const uint8_t *base = (const uint8_t *)p;
    Boolean ok = true;
    for (const CleFx &c : cles) {
        int16_t v;
        if (c.octet) {
            v = base[c.position];
        } else {
            memcpy(&v, base + c.position, sizeof v);
        }
        // The write stands to the left of && so that it still happens after an earlier failure;
        // the result only remembers that one of them failed.
        ok = WriteCfgShort(c.mot, v) && ok;
    }
    return ok;
}

// The opener of each parameter block, its closer and its handler.
struct BlocFx {
    const char *debut;
    // The word that ends the block when read. EcritParamFxCfg spells the openers and closers again
    // in its own calls, so a change here has to be made there too.
    const char *fin;
    CfgMotProcCtx traite;
};

// Openers are compared in full, so "DebutReverb" does not catch "DebutReverbDelai" and the order
// of rows is free. Both equalizer blocks share one handler, which accepts the keys of either.
const BlocFx kBlocs[] = {
    {"DebutResonateurFixe", "FinResonateurFixe", TraiteBlocResonateurFixe},
    {"DebutResonateurLFO", "FinResonateurLFP", TraiteBlocResonateurLFO},
    {"DebutWah", "FinWah", TraiteBlocWah},
    {"DebutDistorsion", "FinDistorsion", TraiteBlocDistorsion},
    {"DebutOverdrive", "FinOverdrive", TraiteBlocOverdrive},
    {"DebutFlanger", "FinFlanger", TraiteBlocFlanger},
    {"DebutEqualizer", "FinEqualizer", TraiteBlocEqualizer},
    {"DebutMultibandEqualizer", "FinMultibandEqualizer", TraiteBlocEqualizer},
    {"DebutPanningFixe", "FinPanningFixe", TraiteBlocPanningFixe},
    {"DebutPanningLFO", "FinPanningLFO", TraiteBlocPanningLFO},
    {"DebutReverbDelai", "FinReverbDelai", TraiteBlocReverbDelai},
    {"DebutReverbDelaiMult", "FinReverbDelaiMult", TraiteBlocReverbDelaiMult},
    {"DebutReverb", "FinReverb", TraiteBlocReverb},
};

// Bands the data did not give read as 0.
void TermineBandes(ParamFx *p)
{
    if (sCurseurBande < 0)
        sCurseurBande = 0;
    // The cursor equals the number of levels met: after four "MultiBandLevel" lines it is 4, so
    // bands 0 to 3 are kept and the rest are cleared.
    for (int16_t i = sCurseurBande; i < kNbBandesFx; i++)
        p->multiBandeNiveaux[i] = 0;
    if (sCurseurBande < kNbBandesFx)
        sCurseurBande = kNbBandesFx;
}

// Every preset block of the current stream into the record.
void LitBlocsFx(ObjetFX *fx)
{
    // The outer search finds a block's opener, the inner one hands its words to TraiteMotCleFx up
    // to "Fin". With several blocks in one stream all go into the same record, a later one
    // overwriting the names, activities and keyed values it gives again.
    while (FindCfgKeyword("Debut", nullptr))
        FindCfgKeywordCtx("Fin", TraiteMotCleFx, fx);
}

// Reads a preset file over the record. Apart from the band levels, a field the file does not name
// keeps what the caller had in it, so a caller that wants a fresh preset must initialise the
// record first.
Boolean LitCheminFx(const char *chemin, ObjetFX *fx)
{
    sCurseurBande = 0;
    // A null or empty path is treated like a file that cannot be opened: the result is false, yet
    // the band levels are still cleared below.
    FILE *f = chemin && chemin[0] ? OuvreFichier(chemin, "rb") : nullptr;
    if (f) {
        // The keyword reader works on one current source, shared by its callers. The text handle
        // and file in use are remembered here and put back after the read, so that a preset can be
        // loaded while another text is being read.
        Handle texteAvant = SetCfgHandle(nullptr);
        FILE *avant = SetCfgFile(f);
        LitBlocsFx(fx);
        CloseCfgFile();
        SetCfgFile(avant);
        SetCfgHandle(texteAvant);
    }
    TermineBandes(&fx->parametres);
    return f != nullptr;
}

// A name that stat cannot resolve counts as not being a folder; opening it then decides whether it
// can be read.
Boolean EstDossier(const char *nom)
{
    struct stat e;
    return stat(nom, &e) == 0 && S_ISDIR(e.st_mode);
}

} // namespace

// ---------------------------------------------------------------------------
// Reading

Boolean TraiteBlocResonateurFixe(const char *mot, void *p) { return LitCle(mot, p, kResonateurFixe); }
// Each of these handlers only binds a block to its key table. The untyped pointer must be a
// ParamFx, because LitCle adds the table's offsets to it without any check.
Boolean TraiteBlocResonateurLFO(const char *mot, void *p) { return LitCle(mot, p, kResonateurLFO); }
Boolean TraiteBlocWah(const char *mot, void *p) { return LitCle(mot, p, kWah); }
Boolean TraiteBlocDistorsion(const char *mot, void *p) { return LitCle(mot, p, kDistorsion); }
Boolean TraiteBlocOverdrive(const char *mot, void *p) { return LitCle(mot, p, kOverdrive); }
Boolean TraiteBlocFlanger(const char *mot, void *p) { return LitCle(mot, p, kFlanger); }
Boolean TraiteBlocPanningFixe(const char *mot, void *p) { return LitCle(mot, p, kPanningFixe); }
Boolean TraiteBlocPanningLFO(const char *mot, void *p) { return LitCle(mot, p, kPanningLFO); }
Boolean TraiteBlocReverbDelai(const char *mot, void *p) { return LitCle(mot, p, kReverbDelai); }
Boolean TraiteBlocReverbDelaiMult(const char *mot, void *p) { return LitCle(mot, p, kReverbDelaiMult); }
Boolean TraiteBlocReverb(const char *mot, void *p) { return LitCle(mot, p, kReverb); }

// The levels of the bands have no number in the text: the third "MultiBandLevel" of a read goes to
// index 2 simply because it is the third. The other keys go through the common table.
Boolean TraiteBlocEqualizer(const char *mot, void *param)
{
    if (strcmp(mot, "MultiBandLevel") == 0) {
        const int16_t v = ReadCfgShort();
        // Values past the eleventh are read and dropped.
        if (sCurseurBande >= 0 && sCurseurBande < kNbBandesFx)
            ((ParamFx *)param)->multiBandeNiveaux[sCurseurBande] = v;
        // The cursor stops at the largest int16_t instead of wrapping to a negative value, however
        // many levels a text contains.
        if (sCurseurBande < 0x7FFF)
            sCurseurBande++;
        return true;
    }
    return LitCle(mot, param, kEqualizer);
}

// Receives the words of a preset and sends a block opener on to that block's own handler.
// "DebutParamFx" and "DebutFinParamFx" match nothing here, so the parameters between them are
// handled in the same way whether the reader started at "Debut" or at "DebutParamFx".
Boolean TraiteMotCleFx(const char *mot, void *record)
{
    ObjetFX *fx = (ObjetFX *)record;
    ParamFx *p = &fx->parametres;
    if (strcmp(mot, "Nom") == 0) {
        ReadCfgString(fx->nom, kTailleNomFx);
    } else if (strcmp(mot, "Commentaire") == 0) {
        ReadCfgString(fx->commentaire, kTailleNomFx);
    } else if (strcmp(mot, "Icone") == 0) {
        ReadCfgHex(fx->icone, kTailleIconeFx);
    } else if (strcmp(mot, "Couleur") == 0) {
        ReadCfgHex(fx->couleurs, kTailleCouleursFx);
    } else if (strcmp(mot, "ActiviteResonateur") == 0) {
        p->activiteResonateur = ReadCfgShort();
    } else if (strcmp(mot, "ActiviteDistorsion") == 0) {
        p->activiteDistorsion = ReadCfgShort();
    } else if (strcmp(mot, "ActiviteFlanger") == 0) {
        p->activiteFlanger = ReadCfgShort();
    } else if (strcmp(mot, "ActiviteEqualizer") == 0) {
        p->activiteEqualizer = ReadCfgShort();
    } else if (strcmp(mot, "ActivitePanning") == 0) {
        p->activitePanning = ReadCfgShort();
    } else if (strcmp(mot, "ActiviteReverb") == 0) {
        p->activiteReverb = ReadCfgShort();
    } else {
        // Keys such as "Gain", "Periode" and "Puissance" occur in several groups. Reading each
        // block with its own handler up to its own closer is what keeps them apart.
        for (const BlocFx &b : kBlocs) {
            if (strcmp(mot, b.debut) != 0)
                continue;
            // A panning LFO block that names no fading leaves it off.
            if (b.traite == TraiteBlocPanningLFO)
                p->lfoFadingMin = p->lfoFadingMax = -100;
            // A nested read: it goes on from the current position to the closer, after which the
            // enclosing read resumes. It passes the parameter block, not the whole record, since
            // the handlers' offsets start there.
            FindCfgKeywordCtx(b.fin, b.traite, p);
            break;
        }
    }
    return true;
}

// True means that the file was opened, not that it held a preset: a file without any "Debut" block
// also returns true.
Boolean LitFichierFx(const char *chemin, ObjetFX *fx)
{
    if (!fx)
        return false;
    return LitCheminFx(chemin, fx);
}

// Searches the current folder and, depth first, the folders the search returns, comparing names
// without regard to case. It stops at the first preset that opens; a match that cannot be opened
// does not end the search.
Boolean ChercheEtLitFx(const char *nom, ObjetFX *fx)
{
    if (!nom || !nom[0] || !fx)
        return false;
    TeloFindFileRec r;
    memset(&r, 0, sizeof r);
    r.recordSize = kTeloFindFileRecordSize;
    Boolean lu = false;
    for (Boolean encore = TeloFindFirstFile("*.fx", &r); encore && !lu; encore = TeloFindNextFile(&r)) {
        if (r.foundAttributes & kTeloAttrFolder) {
            // Skips names of one or two characters, which covers "." and "..": entering those
            // would make the recursion go round without end.
            if (strlen(r.name) <= 2)
                continue;
            // The search moves the current folder, so the place is noted before going down. Each
            // level must return to it before asking for the next entry.
            char ici[kTeloMaxFolderPath + 1];
            TeloGetDir(ici);
            if (TeloSetDir(r.name) != 0)
                continue;
            lu = ChercheEtLitFx(nom, fx);
            // Restores the folder even after a successful read. If the noted path is empty or can
            // no longer be entered, going up one level undoes the single step made above.
            if (!ici[0] || TeloSetDir(ici) != 0)
                TeloSetDir("..");
        } else if (strcasecmp(r.name, nom) == 0 && !EstDossier(r.name)) {
            lu = LitCheminFx(r.name, fx);
        }
    }
    TeloFindClose(&r);
    return lu;
}

// The search starts in the folder FixeDossierFXs selects; if that fails, nothing is searched and
// the record is untouched. PushPath and PopPath form a pair, so an early return must not be added
// between them.
Boolean ChargeFxParNom(const char *nom, ObjetFX *fx)
{
    PushPath("ChargeFxParNom");
    Boolean lu = false;
    if (FixeDossierFXs() == noErr)
        lu = ChercheEtLitFx(nom, fx);
    PopPath("ChargeFxParNom");
    return lu;
}

// Replaces the whole of the caller's parameters: they start from InitParamFx and the text changes
// what it names. A null handle therefore succeeds and gives the initial values, while a failed
// allocation returns false and leaves the caller's block alone.
Boolean LitParamFxHandle(Handle h, ParamFx *param)
{
    if (!param)
        return false;
    // TraiteMotCleFx writes into an ObjetFX, name and icon included, so a complete record is
    // needed although only its parameters are kept.
    ObjetFX *local = (ObjetFX *)NewPtrMemClear((Size)sizeof(ObjetFX), TELO_FOURCC('F', 'x', 'l', 'u'));
    if (!local)
        return false;
    InitParamFx(&local->parametres);
    // TermineBandes is not called on this path: levels the text leaves out keep the values
    // InitParamFx gave them.
    sCurseurBande = 0;
    if (h) {
        FILE *avant = GetCfgFile();
        Handle texteAvant = SetCfgHandle(h);
        while (FindCfgKeyword("DebutParamFx", nullptr))
            FindCfgKeywordCtx("DebutFinParamFx", TraiteMotCleFx, local);
        SetCfgHandle(texteAvant);
        if (!texteAvant)
            SetCfgFile(avant);
    }
    *param = local->parametres;
    DisposePtrMem((Ptr)local);
    return true;
}

// ---------------------------------------------------------------------------
// Writing

Boolean EcritParamFxCfg(const ParamFx *p)
{
    if (!p)
        return false;
    // All six activities are written whatever their values, but the groups below only when their
    // effect is in use. A group left out comes back with whatever the reader's record held
    // beforehand, not with the values it has here.
    Boolean ok = WriteCfgBlockStart("DebutParamFx");
    ok = WriteCfgShort("ActiviteResonateur", (int16_t)p->activiteResonateur) && ok;
    ok = WriteCfgShort("ActiviteDistorsion", (int16_t)p->activiteDistorsion) && ok;
    ok = WriteCfgShort("ActiviteFlanger", (int16_t)p->activiteFlanger) && ok;
    ok = WriteCfgShort("ActiviteEqualizer", (int16_t)p->activiteEqualizer) && ok;
    ok = WriteCfgShort("ActivitePanning", (int16_t)p->activitePanning) && ok;
    ok = WriteCfgShort("ActiviteReverb", (int16_t)p->activiteReverb) && ok;
    // Writes one complete group and gathers its result into ok by reference. The closer is written
    // even if a key failed, like every later part of the block.
    auto groupe = [&](const char *debut, const char *fin, auto &cles) {
        ok = WriteCfgBlockStart(debut) && ok;
        ok = EcritCles(p, cles) && ok;
        ok = WriteCfgBlockEnd(fin) && ok;
    };
    if (p->activiteResonateur != 0) {
        groupe("DebutResonateurFixe", "FinResonateurFixe", kResonateurFixe);
        groupe("DebutResonateurLFO", "FinResonateurLFP", kResonateurLFO);
        groupe("DebutWah", "FinWah", kWah);
    }
    if (p->activiteDistorsion != 0) {
        groupe("DebutDistorsion", "FinDistorsion", kDistorsion);
        groupe("DebutOverdrive", "FinOverdrive", kOverdrive);
    }
    if (p->activiteFlanger != 0)
        groupe("DebutFlanger", "FinFlanger", kFlanger);
    // Only the values 2 and 3 have a group to write. With any other value the activity is saved
    // alone and no equalizer setting follows it.
    if (p->activiteEqualizer == 2) {
        // Chosen by position: entries 0 to 5, that is all but "MultiBandGain". Inserting or
        // reordering entries in kEqualizer changes what this list and the one for the other
        // equalizer block write.
        static const CleFx kGraveAigu[] = {kEqualizer[0], kEqualizer[1], kEqualizer[2],
                                           kEqualizer[3], kEqualizer[4], kEqualizer[5]};
        groupe("DebutEqualizer", "FinEqualizer", kGraveAigu);
    } else if (p->activiteEqualizer == 3) {
        // Entries 4 and 6 are "GainSmooth" and "MultiBandGain".
        static const CleFx kMultibande[] = {kEqualizer[4], kEqualizer[6]};
        ok = WriteCfgBlockStart("DebutMultibandEqualizer") && ok;
        ok = EcritCles(p, kMultibande) && ok;
        // Every band is written, zeros included, because the reader places levels by their rank:
        // skipping one would shift all those after it down a band.
        for (int16_t i = 0; i < kNbBandesFx; i++)
            ok = WriteCfgShort("MultiBandLevel", p->multiBandeNiveaux[i]) && ok;
        ok = WriteCfgBlockEnd("FinMultibandEqualizer") && ok;
    }
    if (p->activitePanning != 0) {
        groupe("DebutPanningFixe", "FinPanningFixe", kPanningFixe);
        groupe("DebutPanningLFO", "FinPanningLFO", kPanningLFO);
    }
    if (p->activiteReverb != 0) {
        groupe("DebutReverbDelai", "FinReverbDelai", kReverbDelai);
        groupe("DebutReverbDelaiMult", "FinReverbDelaiMult", kReverbDelaiMult);
        groupe("DebutReverb", "FinReverb", kReverb);
    }
    return WriteCfgBlockEnd("DebutFinParamFx") && ok;
}

Boolean EcritBlocFx(const ObjetFX *fx)
{
    if (!fx)
        return false;
    char nom[kTailleNomFx], commentaire[kTailleNomFx];
    // The precision limits how many bytes are read from the record as well as how many are
    // written, so a name that fills its field without a terminating zero still gives a proper
    // string.
    snprintf(nom, sizeof nom, "%.*s", kTailleNomFx - 1, fx->nom);
    snprintf(commentaire, sizeof commentaire, "%.*s", kTailleNomFx - 1, fx->commentaire);
    Boolean ok = WriteCfgBlockStart("Debut");
    ok = WriteCfgString("Nom", nom) && ok;
    ok = WriteCfgString("Commentaire", commentaire) && ok;
    ok = WriteCfgHex("Icone", fx->icone, kTailleIconeFx) && ok;
    ok = WriteCfgHex("Couleur", fx->couleurs, kTailleCouleursFx) && ok;
    ok = EcritParamFxCfg(&fx->parametres) && ok;
    return WriteCfgBlockEnd("Fin") && ok;
}

// Proposes the preset's own name, cut to 25 bytes, with the "fx" extension, or a name built on
// "effect" when the preset has none. The result is cut to the caller's buffer, and a null or
// zero-length buffer is left alone.
void NomProposeFx(const ObjetFX *fx, char *nom, size_t taille)
{
    if (!nom || taille == 0)
        return;
    nom[0] = 0;
    char propose[kLongueurCheminMax + 1];
    if (fx && fx->nom[0]) {
        snprintf(propose, sizeof propose, "%.25s", fx->nom);
        ChangeExtension(propose, "fx");
    } else {
        IncrementeNomFichier("effect", propose);
        const size_t n = strlen(propose);
        snprintf(propose + n, sizeof propose - n, ".fx");
    }
    snprintf(nom, taille, "%s", propose);
}

// The preset through a temporary file beside the target, renamed over it
// once every write and the close succeeded.
Boolean EcritFichierFx(const char *chemin, const ObjetFX *fx)
{
    char temporaire[kLongueurCheminMax + 16];
    // Only the suffix differs from the target, so the temporary file lies in the same folder and
    // the final rename does not have to cross volumes.
    snprintf(temporaire, sizeof temporaire, "%s.tmp~", chemin);
    FILE *f = OuvreFichier(temporaire, "wb");
    if (!f)
        return false;
    Handle texteAvant = SetCfgHandle(nullptr);
    FILE *avant = SetCfgFile(f);
    Boolean ok = EcritBlocFx(fx);
    // Flushed before closing so that an error held back by buffering, such as a full disk, is seen
    // before the rename is decided. Both calls run even if a write has already failed.
    ok = fflush(f) == 0 && ok;
    ok = CloseCfgFile() && ok;
    SetCfgFile(avant);
    SetCfgHandle(texteAvant);
    if (ok)
        ok = RenommeFichier(temporaire, chemin) == 0;
    // Also reached when the rename itself fails. In either case the temporary file is removed.
    if (!ok)
        SupprimeFichier(temporaire);
    return ok;
}

// ---------------------------------------------------------------------------
// Presets of a MIDI import

// Reads the preset of that name and places it on the staff as a mark the
// score shows only while its import marks are shown.
static void PlacePresetImport(PorteeHdl portee, const char *nom, ObjetFX *local)
{
    // The record is reused from staff to staff and a preset file sets only what it names, so
    // without this clearing the values of the previous staff's preset would carry over.
    memset(local, 0, sizeof *local);
    // The preset is loaded before anything is added to the staff: when none is found, the staff
    // gets no empty mark.
    if (!ChargeFxParNom(nom, local))
        return;
    const int16_t i = AjouteFXPortee(portee);
    if (i < 0)
        return;
    LongRect etendue; // the record is packed: set through an aligned copy
    LongSetRect(&etendue, 0, -59, 215000, -27);
    local->etendue = etendue;
    local->affiche = 0;
    // The complete record is copied over the new mark, so anything the mark must hold has to be
    // set in local beforehand, as the rectangle, the display flag and the link are.
    if (ObjetFX *marque = GetFXPortee(portee, i)) {
        local->lienExecution = 0;
        *marque = *local;
    }
}

// Does two independent jobs: gives staves a preset mark, then optionally sets the post-processing.
// The second still takes place when the record could not be allocated or the resource file could
// not be opened.
void AppliqueFxImportMidi(PartitionHdl partition, Boolean postProduction)
{
    if (!partition)
        return;
    ObjetFX *local = (ObjetFX *)NewPtrMemClear((Size)sizeof(ObjetFX), TELO_FOURCC('F', 'x', 'i', 'm'));
    const int16_t courant = CurResFile();
    const int16_t fichier = local ? OuvreFichierRessourceApp("MidiFx.rsrc") : -1;
    if (fichier > 0) {
        for (int16_t s = 0; s < (*partition)->nbPortees; s++) {
            PorteeHdl portee = (*partition)->portees[s];
            if (!portee)
                continue;
            const int16_t ins = (*portee)->indexInstrument;
            // Ordinary staves with a valid instrument take this branch. A sung staff goes to the
            // other one even if its instrument is valid, and a percussion staff that is not sung
            // gets no mark.
            if (ins >= 0 && ins < (*partition)->nbInstruments && (*portee)->nbLignesPercussion == 0 &&
                !IsPorteeChantee(portee)) {
                // Get1Resource looks only in the current resource file, so the preset file is made
                // current just for this call and the previous one is restored before anything else
                // runs.
                UseResFile(fichier);
                Handle h = Get1Resource(kTypeFxfl, (int16_t)(*partition)->instruments[ins].numeroSon);
                UseResFile(courant);
                // An instrument whose sound number has no resource in the file simply leaves its
                // staff without a mark.
                if (!h)
                    continue;
                char nom[kLongueurCheminMax + 1];
                const Size n = GetHandleSize(h);
                // The resource holds the name as plain bytes with no terminator to rely on. Four
                // bytes of the buffer stay free for ".fx" and the final zero, so a name of the
                // greatest length kept can still take the extension.
                const Size garde = n < (Size)sizeof nom - 4 ? n : (Size)sizeof nom - 4;
                memcpy(nom, *h, (size_t)garde);
                nom[garde] = 0;
                ReleaseResource(h);
                ChangeExtension(nom, "fx");
                PlacePresetImport(portee, nom, local);
            } else if (IsPorteeChantee(portee) && IsVoixDefautChargee()) {
                // Sung staves all get the same reverb preset, and only when the default voice is
                // loaded.
                PlacePresetImport(portee, kNomReverbVoix, local);
            }
        }
        CloseResFile(fichier);
        // Closing a resource file can change which one is current, so the caller's is selected
        // again afterwards.
        UseResFile(courant);
    }
    if (local)
        DisposePtrMem((Ptr)local);
    if (postProduction) {
        // The post-processing the output applies: the ten settings of an
        // import, the others as they were.
        ReglagesPostTraitement r;
        // Works on a copy of the settings now played, so fields not assigned below keep their
        // values; with none in force the copy starts from the initial settings.
        if (const ReglagesPostTraitement *avant = GetPostTraitementJoue())
            r = *avant;
        else
            InitPostTraitement(&r);
        r.Volume = 64;
        r.IsReverb = 1;
        r.DelayReverb = 100;
        r.DepthReverb = 2830;
        r.IsSurround = 1;
        r.DelaySurround = 15;
        r.DepthSurround = 9999;
        r.IsNoiseRed = 0;
        r.IsBassBoost = 0;
        r.IsAgc = 1;
        FixePostTraitementJoue(&r);
    }
}
