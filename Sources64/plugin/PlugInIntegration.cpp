// The embedding set-up dialog and its settings file. The values live in a
// record between the file and the dialog, so the attribute text and the
// file are the same for the dialog and without it; the key "Widht" is the
// file's own spelling and stays so that older files keep their width.
#include "PlugInIntegration.h"

#include "BreDialogue.h"
#include "BreDossiers.h"
#include "BreFiles.h"
#include "BreItems.h"
#include "BreKeywordText.h"
#include "Windows.h"

#include <cstdio>
#include <cstring>

namespace {

// These lines bracket the block in the settings file; the writer puts them there and the reader
// hands them to LitBlocsFichierPrefs, so both must use the same words.
const char kDebut[] = "DebPlug";
const char kFin[] = "FinPlug";

// The check boxes' keys by item (the duration, item 7, is not kept).
struct CleCase {
    const char *cle;
    int16_t item;
};
// Reader and writer both go through this table, so a box added here is saved and loaded at once.
// Item 7 has no key, so after loading it always has its default.
const CleCase kCases[] = {
    {"Title", 5}, {"Name", 6},   {"Time", 8},        {"Menu", 9},  {"Play", 10}, {"Tempo", 11},
    {"Print", 12}, {"Save", 13}, {"Transp", 14},     {"Info", 15}, {"TimeSlider", 16}, {"Page", 17},
    {"Ratio", 18}, {"Next", 19},
};

// The commands' words of items 10 to 15, in item order.
const char *const kCommandes[] = {"play", "tempo", "print", "save", "transp", "docinfo"};

// Items 5 to 19 are check boxes and serve directly as indexes into coche, whose 20 entries make 19
// the last valid one.
const int16_t kPremiereCase = 5, kDerniereCase = 19;
const int16_t kNomDefaut = 1, kTailleMaxDefaut = 100;

void ValeursDuDialogue(DialogPtr d, ReglageIntegration *r)
{
    // Starting from the defaults clears the record, so the extra text is an empty string when its
    // item cannot be read.
    PlugInDefautsIntegration(r);
    r->largeur = GetNombreItem(d, kItemLargeurIntegration);
    r->hauteur = GetNombreItem(d, kItemHauteurIntegration);
    // Only the lowest bit of the control's value is kept, giving 0 or 1.
    for (int16_t i = kPremiereCase; i <= kDerniereCase; i++)
        r->coche[i] = (uint8_t)(GetValeurItem(d, i) & 1);
    char texte[kTailleTexteItem];
    if (GetTexteItem(d, kItemExtraIntegration, texte))
        snprintf(r->extra, sizeof r->extra, "%s", texte);
    r->tailleMax = GetNombreItem(d, kItemTailleMaxIntegration);
}

// The attribute text, item 21, is not set here since it is derived from the others; MetAJour must
// follow for it to agree with them.
void ValeursDansDialogue(DialogPtr d, const ReglageIntegration *r)
{
    SetNombreItem(d, kItemLargeurIntegration, r->largeur);
    SetNombreItem(d, kItemHauteurIntegration, r->hauteur);
    for (int16_t i = kPremiereCase; i <= kDerniereCase; i++)
        SetValeurItem(d, i, r->coche[i]);
    SetTexteItem(d, kItemExtraIntegration, r->extra);
    SetNombreItem(d, kItemTailleMaxIntegration, r->tailleMax);
}

// Items that depend on others enabled or not, and the text shown again.
void MetAJour(DialogPtr d)
{
    // The title box governs items 6 to 8 and the menu box items 10 to 15, matching
    // PlugInTexteAttributs, which leaves out their attributes when the governing box is off.
    const int16_t titre = (int16_t)(GetValeurItem(d, kItemTitreIntegration) & 1);
    const int16_t menu = (int16_t)(GetValeurItem(d, kItemMenuIntegration) & 1);
    for (int16_t i = kItemNomIntegration; i <= kItemTempsIntegration; i++)
        ActiveItem(d, i, titre);
    for (int16_t i = kItemJoueIntegration; i <= kItemInfosIntegration; i++)
        ActiveItem(d, i, menu);
    // The page box needs a width of at least 60 and a height of at least 300. The default size,
    // 500 by 40, therefore disables it, and with it the proportions box, which also needs the page
    // box checked.
    const int16_t taille =
        GetNombreItem(d, kItemLargeurIntegration) > 59 && GetNombreItem(d, kItemHauteurIntegration) > 299;
    ActiveItem(d, kItemPageIntegration, taille);
    ActiveItem(d, kItemProportionsIntegration,
               (int16_t)(taille && (GetValeurItem(d, kItemPageIntegration) & 1)));
    char texte[1024];
    PlugInConstruitAttributs(d, texte, sizeof texte);
    SetTexteLongItem(d, kItemAttributsIntegration, texte);
}

} // namespace

void PlugInDefautsIntegration(ReglageIntegration *r)
{
    // Clearing comes first: it empties the extra text and zeroes the entries of coche that match
    // no check box.
    memset(r, 0, sizeof *r);
    r->largeur = 500;
    r->hauteur = 40;
    r->coche[kItemTitreIntegration] = 1;
    r->coche[kItemNomIntegration] = kNomDefaut;
    for (int16_t i = kItemDureeIntegration; i <= kItemSuivantIntegration; i++)
        r->coche[i] = 1;
    r->tailleMax = kTailleMaxDefaut;
}

// Most boxes add text only when they are off; the name and "next" add it when they are on. The
// defaults give "width=500 height=40 displayname=on next=on".
std::string PlugInTexteAttributs(const ReglageIntegration *r)
{
    char debut[64];
    snprintf(debut, sizeof debut, "width=%d height=%d", r->largeur, r->hauteur);
    std::string s = debut;
    if (r->coche[kItemTitreIntegration]) {
        if (r->coche[kItemNomIntegration])
            s += " displayname=on";
        if (!r->coche[kItemDureeIntegration])
            s += " duration=off";
        if (!r->coche[kItemTempsIntegration])
            s += " displaytime=off";
    } else {
        // With the title off, its three dependent attributes are left out whatever their boxes
        // say; the menu below works the same way.
        s += " title=off";
    }
    if (r->coche[kItemMenuIntegration]) {
        // Relies on kCommandes following the order of items 10 to 15: i = 2 pairs "print" with
        // item 12.
        for (int16_t i = 0; i < 6; i++)
            if (!r->coche[kItemJoueIntegration + i])
                s += std::string(" ") + kCommandes[i] + "=off";
    } else {
        s += " menu=off";
    }
    if (!r->coche[kItemBarreTempsIntegration])
        s += " timeslider=off";
    if (!r->coche[kItemPageIntegration])
        s += " page=off";
    else if (!r->coche[kItemProportionsIntegration])
        s += " ratio=off";
    if (r->coche[kItemSuivantIntegration])
        s += " next=on";
    // The user's text goes last and exactly as typed, with no quoting or checking.
    if (r->extra[0])
        s += std::string(" ") + r->extra;
    return s;
}

// A value is read only once its key has matched; the comparison is case-sensitive. The answer is
// true for an unknown key too, and the record is then left unchanged.
Boolean PlugInLitCleIntegration(const char *motCle, ReglageIntegration *r)
{
    if (!strcmp(motCle, "Widht")) {
        r->largeur = ReadCfgShort();
    } else if (!strcmp(motCle, "Height")) {
        r->hauteur = ReadCfgShort();
    } else if (!strcmp(motCle, "tailleMaxParPage")) {
        r->tailleMax = ReadCfgShort();
    } else if (!strcmp(motCle, "Extra")) {
        ReadCfgString(r->extra, (int32_t)sizeof r->extra);
    } else {
        for (const CleCase &c : kCases)
            if (!strcmp(motCle, c.cle)) {
                r->coche[c.item] = (uint8_t)(ReadCfgShort() & 0xFF);
                break;
            }
    }
    return true;
}

void PlugInLitFichierIntegration(ReglageIntegration *r)
{
    // Only keys found in the file overwrite the record, so the caller must fill in the defaults
    // first. The record travels through the untyped context pointer.
    LitBlocsFichierPrefs(kFichierIntegration, kDebut, kFin,
                         [](const char *mot, void *contexte) {
                             return PlugInLitCleIntegration(mot, (ReglageIntegration *)contexte);
                         },
                         r);
}

Boolean PlugInEcritFichierIntegration(const ReglageIntegration *r)
{
    const char *dossier = GetDossierReglages();
    char chemin[1100];
    // A missing settings folder or a path that would be cut gives false before any file is opened.
    if (!dossier || (size_t)snprintf(chemin, sizeof chemin, "%s%s", dossier, kFichierIntegration) >= sizeof chemin)
        return false;
    EcritureSure e;
    FILE *f = OuvreEcritureSure(&e, chemin);
    if (!f)
        return false;
    // The Cfg writers work on a current file set apart from their arguments; the former one is
    // kept and put back before the write is concluded.
    FILE *avant = SetCfgFile(f);
    // Each later call stands before "&& ok", so every line is still attempted after a failure, and
    // one failure is enough to make the final result false.
    Boolean ok = WriteCfgLine(kDebut);
    ok = WriteCfgShort("Widht", r->largeur) && ok;
    ok = WriteCfgShort("Height", r->hauteur) && ok;
    for (const CleCase &c : kCases)
        ok = WriteCfgShort(c.cle, r->coche[c.item]) && ok;
    ok = WriteCfgShort("tailleMaxParPage", r->tailleMax) && ok;
    ok = WriteCfgString("Extra", r->extra) && ok;
    ok = WriteCfgLine(kFin) && ok;
    SetCfgFile(avant);
    return TermineEcritureSure(&e, ok);
}

void PlugInConstruitAttributs(DialogPtr dialogue, char *texte, size_t taille)
{
    ReglageIntegration r;
    ValeursDuDialogue(dialogue, &r);
    // Text longer than the buffer is cut but always terminated.
    snprintf(texte, taille, "%s", PlugInTexteAttributs(&r).c_str());
}

Boolean PlugInLitReglageIntegration(const char *motCle, DialogPtr dialogue)
{
    ReglageIntegration r;
    // The dialog's values go through a record and back, so the items the key does not name are
    // rewritten with what they already held.
    ValeursDuDialogue(dialogue, &r);
    PlugInLitCleIntegration(motCle, &r);
    ValeursDansDialogue(dialogue, &r);
    return true;
}

Boolean PlugInReglageIntegration(char *attributs, size_t taille, int32_t *tailleMax)
{
    ContexteDialogue contexte;
    // The context is zeroed before the dialog is opened with it. If opening fails, the output
    // arguments are left untouched.
    memset(&contexte, 0, sizeof contexte);
    DialogPtr d = OuvreDialogOnFrontWindow(FrontWindow(), kDialogueIntegration, 0, true, false, true, &contexte);
    if (!d)
        return false;
    ReglageIntegration r;
    // Each step builds on the one before: defaults, then the file over them, then the dialog's
    // items, then what is derived from those items.
    PlugInDefautsIntegration(&r);
    PlugInLitFichierIntegration(&r);
    ValeursDansDialogue(d, &r);
    MetAJour(d);
    int16_t item = 0;
    for (;;) {
        BoucleDialogueModale(&contexte, &item, nullptr, nullptr);
        if (item == 1 || item == 2 || item == kItemAnnule)
            break;
        if (item <= 0)
            continue;
        // The check boxes do not flip by themselves, so the hit is turned into a change here.
        // MetAJour then runs for any other item too, so an edited size or extra text shows in the
        // attributes.
        if (item >= kPremiereCase && item <= kDerniereCase)
            InverseCaseItem(d, item);
        MetAJour(d);
    }
    const Boolean ok = item == 1;
    if (ok) {
        // Must come before FermeDialogue, since the values are read from the dialog's items.
        ValeursDuDialogue(d, &r);
        PlugInEcritFichierIntegration(&r);
        if (attributs && taille)
            snprintf(attributs, taille, "%s", PlugInTexteAttributs(&r).c_str());
        // Kilobytes to bytes: the default of 100 gives 102400.
        if (tailleMax)
            *tailleMax = (int32_t)r.tailleMax * 1024;
    }
    FermeDialogue(&contexte);
    return ok;
}
