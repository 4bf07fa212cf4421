// Staff choosers (see BreChoixPortees.h).
#include "BreChoixPortees.h"
#include "BreQuestionsImport.h"

#include "Annulation.h"
#include "ArithmetiqueMesures.h"
#include "BREPOBJ.h"
#include "BreAccesPortee.h"
#include "BreDialogue.h"
#include "BreDocument.h"
#include "BreItems.h"
#include "BreListes.h"
#include "BreListesClavier.h"
#include "BreNomsNotes.h"
#include "BreParoles.h"
#include "BrePlayKit.h"
#include "BreLectureDocument.h"
#include "BreTablature.h"
#include "TablaturePortee.h"
#include "BreTextData.h"
#include "Dialogs.h"
#include "Memory.h"
#include "SINSTRUM.h"
#include "SSELECT.h"
#include "TeloStrings.h"
#include "TempsElements.h"
#include "TextesPortee.h"

#include <string.h>

#include <string>
#include <vector>

namespace {

// The list chooser for tablatures uses items 1 to 3 of its dialog with the same meanings, so these
// numbers must hold in both dialogs; the preview and the two playback items belong to the role
// dialog alone.
enum {
    kDialogueRole = 1083,
    kItemOK = 1,
    kItemAnnuler = 2,
    kItemListe = 3,
    kItemApercu = 4,
    kItemEcouter = 5,
    kItemArreter = 6,
    kDialogueTablature = 1089,
    kMasqueUndoRole = 512,
    kActionUndoRole = 109,
};

// Starting scores by staff name. They sit far enough apart that the name outweighs a modest number
// of notes: with 50 single notes (+100) and the +20000 given to a staff with elements, a melody
// reaches 20100, a chorus 5100, an unrecognised name 2600 and a bass 100.
const int32_t kBaseMelodie = 0;
const int32_t kBaseChoeur = -15000;
const int32_t kBaseBasse = -20000;
const int32_t kBaseAutre = -17500;
const int32_t kBonusSource = 20000;
const int32_t kBonusVoix = 2000;
const int32_t kSonVoix = 5200;
const int32_t kEcartHaut = 20000;
const int32_t kPointsNoteSeule = 2;
const int32_t kPenaliteAccord = 100;
// A sixty-fourth note: how far the first note may lie from the reference's
// first text before the candidate is marked down.
const int32_t kToleranceDebut = 2520;
const int32_t kPenaliteDecalage = 10000;
const int32_t kPenaliteSansTexte = 20000;
const int32_t kPenaliteSansNote = 20000;
// One star per full thousand points, up to kEtoilesMax.
const int32_t kPointsEtoile = 1000;
const int16_t kEtoilesMax = 5;
const size_t kNomMax = 200;
const size_t kApercuMax = 230;

// The list of whichever chooser is open. The draw and key procedures receive no list of their own
// and read it here, so the two choosers share it and must not run one inside the other.
ListHandle sListe = nullptr;

Boolean FiltreTouchesListe(ContexteDialogue *, EventRecord *evenement, int16_t *)
{
    return TraiteToucheListeDialogue(sListe, evenement);
}

// Gives a pointer into the block behind the handle, or null without texts. Fetch it again after a
// call that may move memory instead of keeping it.
const TextePortee *Textes(PorteeHdl p) { return (*p)->textes ? (const TextePortee *)*(*p)->textes : nullptr; }

// Compares in capitals on a local copy, because strupr writes in place. The order of the tests
// decides for names with two matches: "Bass melody" counts as a melody.
int32_t BaseNom(PorteeHdl p)
{
    char nom[256];
    snprintf(nom, sizeof nom, "%s", GetNomPorteeMacRoman(p));
    strupr(nom);
    if (strstr(nom, "MELO"))
        return kBaseMelodie;
    if (strstr(nom, "CHORUS") || strstr(nom, "VOICE"))
        return kBaseChoeur;
    if (strstr(nom, "BASS"))
        return kBaseBasse;
    return kBaseAutre;
}

// Returns -1 for a staff without a score or with an instrument index outside the table; that value
// never equals kSonVoix, so such a staff simply gets no voice bonus.
int32_t SonInstrument(PorteeHdl p)
{
    PartitionHdl s = (*p)->partition;
    const int16_t i = (*p)->indexInstrument;
    if (!s || i < 0 || i >= (*s)->nbInstruments || !(*s)->instruments)
        return -1;
    return (*s)->instruments[i].numeroSon;
}

// The candidates in staff order, the reference left out.
std::vector<PorteeHdl> Candidats(PartitionHdl s, PorteeHdl reference, FiltrePortee filtre)
{
    // The order of this vector matters: ties in the score go to the earlier staff, and the
    // dialog's rows are matched to staves by their index in it. A null score gives an empty
    // vector, and a null filter stands for EstPorteeCandidateRole.
    std::vector<PorteeHdl> v;
    if (!s)
        return v;
    if (!filtre)
        filtre = EstPorteeCandidateRole;
    for (int16_t k = 0; k < (*s)->nbPortees; k++) {
        PorteeHdl p = (*s)->portees[k];
        if (p && p != reference && filtre(p))
            v.push_back(p);
    }
    return v;
}

// Returns 0 for an empty vector too, so callers test for that first. The first candidate is taken
// whatever its score, since all scores may be negative; a later one must be strictly better to
// replace it.
size_t MeilleurIndex(const std::vector<PorteeHdl> &v, PorteeHdl reference)
{
    size_t meilleur = 0;
    int32_t score = 0;
    for (size_t i = 0; i < v.size(); i++) {
        const int32_t s = ScoreRolePortee(v[i], reference);
        if (i == 0 || s > score) {
            meilleur = i;
            score = s;
        }
    }
    return meilleur;
}

// The plain text of a staff's items of one line, control runs after a
// printable character turned into one blank, cut with "..." past the
// preview's length.
std::string ApercuLigne(PorteeHdl p, int16_t ligne)
{
    std::string texte;
    const TextePortee *t = Textes(p);
    for (int16_t i = 0; t && i < (*p)->nbTextes; i++) {
        if ((int16_t)t[i].ligne != ligne || !t[i].texte)
            continue;
        const char *brut = GetTexteBrut(*t[i].texte);
        for (const char *c = brut; c && *c; c++) {
            // The cast keeps accented bytes above 127, which a signed char would make negative and
            // so turn into blanks.
            if ((uint8_t)*c >= ' ')
                texte += *c;
            else if (!texte.empty() && texte.back() != ' ')
                texte += ' ';
        }
        // GetTexteBrut may have moved the block, so the pointer is taken again before the next
        // item is read.
        t = Textes(p);
    }
    if (texte.size() > kApercuMax) {
        texte.resize(kApercuMax);
        texte += "...";
    }
    return texte;
}

void DessineListeRole(DialogPtr dialogue, int16_t) { DessineListeSiExiste(dialogue, sListe); }

// Plays the candidate from its first note to the score's end.
void EcouteCandidat(PartitionHdl s, PorteeHdl p)
{
    SDoc *doc = DocumentPane((*s)->document);
    if (!doc)
        return;
    StopLecture(false, false);
    // Negative heights are skipped, as they are not notes. A staff without any note is played from
    // time 0.
    int32_t debut = 0;
    for (int32_t i = 0; i < (*p)->nbElements; i++)
        if (((const EltPortee *)*(*p)->elements)[i].hauteur >= 0) {
            debut = (int32_t)GetTempsElement(p, i);
            break;
        }
    const int32_t fin = (int32_t)GetDebutMesure(s, (*s)->nbMesures);
    // The end is pushed to at least one unit past the start, so the zone is never empty even when
    // the first note lies at or after the score's end.
    RedessineZone(doc, 0, debut, (*p)->index, fin > debut ? fin : debut + 1, (*p)->index, true);
    JoueDocument(doc);
}

} // namespace

Boolean EstPorteeCandidateRole(PorteeHdl p)
{
    // A staff with a non-zero dependence is refused whatever its type, as is a null one; the type
    // is then checked against five accepted codes.
    if (!p || (*p)->dependance != 0)
        return false;
    const TypePortee t = (*p)->type;
    return t == 0 || t == 3 || t == 7 || t == 10 || t == 11;
}

// Adds the name's base, the voice bonus, the points of the notes and the timing of the first note.
// A staff that already carries texts scores 0 at once, which also gives it no star.
int32_t ScoreRolePortee(PorteeHdl p, PorteeHdl reference)
{
    if (!p)
        return 0;
    int32_t bas = BaseNom(p);
    if (SonInstrument(p) == kSonVoix)
        bas += kBonusVoix;
    // Staves made from one imported track share a source number; the staves
    // keep none yet, so that bonus is never given.
    if ((*p)->nbTextes > 0)
        return 0;
    if ((*p)->nbElements <= 0 || !(*p)->elements)
        return bas;
    // Given to any staff with elements, then cancelled below if none of them is a note: a staff of
    // rests ends at its base score, exactly like an empty one.
    int32_t score = bas + kEcartHaut;
    bool premiere = true, precedenteAccord = false;
    for (int32_t i = 0; i < (*p)->nbElements; i++) {
        const EltPortee e = ((const EltPortee *)*(*p)->elements)[i];
        if (e.hauteur < 0) {
            precedenteAccord = false;
            continue;
        }
        // Bit 0 of a note's flags tells that the next note belongs with it, so the penalty falls
        // on the followers. Three notes flagged 1, 1, 0 give 2 - 100 - 100 = -198, which quickly
        // pushes chordal staves below single-line ones.
        score += precedenteAccord ? -kPenaliteAccord : kPointsNoteSeule;
        precedenteAccord = (e.drapeaux & 1) != 0;
        if (premiere && reference) {
            const TextePortee *t = (*reference)->nbTextes > 0 ? Textes(reference) : nullptr;
            if (t) {
                // Only the first note is compared with the reference's first text. The bounds are
                // inclusive: with a text at 5040, a first note at 2520 costs nothing and one at
                // 2519 costs 10000. The 64-bit type keeps the subtraction from overflowing.
                const int64_t ecart = (int64_t)GetTempsElement(p, i) - t[0].debut;
                if (ecart < -kToleranceDebut || ecart > kToleranceDebut)
                    score -= kPenaliteDecalage;
            } else {
                score -= kPenaliteSansTexte;
            }
        }
        premiere = false;
    }
    // Still true here means that every element had a negative height.
    if (premiere)
        score -= kPenaliteSansNote;
    return score;
}

// Integer division drops the remainder: 999 gives 0 stars, 2600 gives 2 and 20100 is capped at 5.
// Negative scores leave at the first test, so the result can serve directly as a string length.
int16_t EtoilesRolePortee(PorteeHdl p, int32_t score)
{
    if (!p || (*p)->nbTextes > 0 || score < kPointsEtoile)
        return 0;
    const int32_t n = score / kPointsEtoile;
    return (int16_t)(n > kEtoilesMax ? kEtoilesMax : n);
}

// Makes the same choice as the row preselected by ChoisitPorteeParRole, without a dialog or any
// undo; null when no staff qualifies.
PorteeHdl MeilleurePorteeParRole(PartitionHdl s, PorteeHdl reference, FiltrePortee filtre)
{
    const std::vector<PorteeHdl> v = Candidats(s, reference, filtre);
    return v.empty() ? nullptr : v[MeilleurIndex(v, reference)];
}

PorteeHdl ChoisitPorteeParRole(PartitionHdl s, PorteeHdl reference, int16_t ligne, FiltrePortee filtre,
                               Boolean avecUndo)
{
    const std::vector<PorteeHdl> v = Candidats(s, reference, filtre);
    SDoc *doc = s ? DocumentPane((*s)->document) : nullptr;
    // With no candidate or a single one there is nothing to ask. A null score always leaves here,
    // since it yields no candidates, which is why the code below uses s without a test. Undo is
    // prepared only when a staff is really returned.
    if (v.size() < 2) {
        if (!v.empty() && avecUndo && doc)
            PrepareUndo(doc, kMasqueUndoRole, kActionUndoRole);
        return v.empty() ? nullptr : v[0];
    }
    ContexteDialogue contexte;
    memset(&contexte, 0, sizeof contexte);
    DialogPtr dialogue = OuvreDialogue(kDialogueRole, 3, false, false, true, &contexte);
    if (!dialogue)
        return nullptr;
    SetDialogCancelItem(dialogue, kItemAnnuler);
    if (doc)
        SetTitreDialogue(dialogue, doc->titreFenetre[0] ? doc->titreFenetre : doc->titre);
    sListe = CreeListeItem(dialogue, kItemListe, DessineListeRole, nullptr, nullptr, nullptr, 0);
    if (!sListe) {
        FermeDialogue(&contexte);
        return nullptr;
    }
    // Rows are appended in the order of v, and everything below turns a row number straight into
    // an index of v, so the list must not be sorted or filtered on its own.
    for (PorteeHdl p : v) {
        std::string etoiles((size_t)EtoilesRolePortee(p, ScoreRolePortee(p, reference)), '*');
        AjouteCelluleFin(sListe, LigneListePortee(p, etoiles).c_str());
    }
    // A list made for an item draws nothing until it is told to.
    LDoDraw(true, sListe);
    SelectLigne(sListe, (int16_t)MeilleurIndex(v, reference));
    if (reference)
        SetTexteItem(dialogue, kItemApercu, ApercuLigne(reference, ligne).c_str());
    else
        SetTexteItem(dialogue, kItemApercu, "");
    ActiveItem(dialogue, kItemArreter, 0);
    DessineListeRole(dialogue, kItemListe);

    // Listening disturbs the score's selection and play mode, so both are kept here and put back
    // after the loop. The failure returns stand above this point; a new return added below would
    // have to restore them as well.
    const LongRect selection = (*s)->selection;
    const uint8_t modeJeu = (*s)->modeJeu;
    (*s)->modeJeu = 1;
    // Tells whether listening was started and not stopped with the Stop item; it does not follow
    // playback that ends by itself.
    bool ecoute = false;
    int16_t item = 0;
    do {
        Point souris = {0, 0};
        BoucleDialogueModale(&contexte, &item, &souris, nullptr);
        const int16_t ligneChoisie = GetLigneSelectionnee(sListe);
        // The row is checked against v because nothing may be selected, in which case the Listen
        // item does nothing.
        PorteeHdl choisie = ligneChoisie >= 0 && (size_t)ligneChoisie < v.size() ? v[(size_t)ligneChoisie] : nullptr;
        if (item == kItemListe) {
            // The row read before the click is compared with the one after it, so that while
            // listening, moving to another staff plays that staff at once, and clicking the same
            // row again does not restart it.
            const int16_t avant = ligneChoisie;
            if (ClicListe(sListe, kItemListe, false, souris))
                item = kItemOK;
            else if (ecoute && GetLigneSelectionnee(sListe) != avant && GetLigneSelectionnee(sListe) >= 0)
                EcouteCandidat(s, v[(size_t)GetLigneSelectionnee(sListe)]);
        } else if (item == kItemEcouter && choisie) {
            EcouteCandidat(s, choisie);
            ecoute = true;
            ActiveItem(dialogue, kItemArreter, 1);
        } else if (item == kItemArreter) {
            StopLecture(false, false);
            ecoute = false;
            ActiveItem(dialogue, kItemArreter, 0);
        }
    } while (item != kItemOK && item != kItemAnnuler && item != kItemAnnule);
    if (ecoute)
        StopLecture(false, false);
    // Read before the list is disposed below. Cancelling leaves the choice null even if a row is
    // selected.
    const int16_t ligneChoisie = GetLigneSelectionnee(sListe);
    PorteeHdl choix = nullptr;
    if (item == kItemOK && ligneChoisie >= 0 && (size_t)ligneChoisie < v.size())
        choix = v[(size_t)ligneChoisie];
    DisposeListe(&sListe);
    FermeDialogue(&contexte);
    (*s)->selection = selection;
    (*s)->modeJeu = modeJeu;
    // Done after the selection and play mode are back, so undo is prepared with the score's own
    // values and not those used for listening.
    if (choix && avecUndo && doc)
        PrepareUndo(doc, kMasqueUndoRole, kActionUndoRole);
    return choix;
}

// The output pointer is optional; when given it is cleared first, so it stays null if no staff
// shows lyrics. With a count of 1 it is the very staff wanted.
int16_t ComptePorteesParoles(PartitionHdl s, PorteeHdl *derniere)
{
    int16_t n = 0;
    if (derniere)
        *derniere = nullptr;
    for (int16_t k = 0; s && k < (*s)->nbPortees; k++) {
        PorteeHdl p = (*s)->portees[k];
        if (p && (*p)->ligneParolesPresente) {
            n++;
            if (derniere)
                *derniere = p;
        }
    }
    return n;
}

PorteeHdl PremierePorteeParolesAffichees(PartitionHdl s)
{
    for (int16_t k = 0; s && k < (*s)->nbPortees; k++) {
        PorteeHdl p = (*s)->portees[k];
        if (p && (*p)->ligneParolesPresente)
            return p;
    }
    return nullptr;
}

// The upper bound is excluded: a family equal to kFamilleHarmonica is refused, as is a staff
// without a tablature record.
Boolean EstPorteeSansNiveau(PorteeHdl p)
{
    TablaturePorteeHdl t = p ? GetTablaturePortee(p) : nullptr;
    // The family is a code: fretted necks below the harmonica codes.
    return t && (*t)->famille >= kFamilleFrettes && (*t)->famille < kFamilleHarmonica;
}

// The fretted tablatures of a score, one staff per record: the members of a
// linked group that share the group's record are that one tablature, and
// its first staff stands for it.
static std::vector<PorteeHdl> TablaturesFrettees(PartitionHdl s)
{
    std::vector<PorteeHdl> v;
    std::vector<TablaturePorteeHdl> vus;
    for (int16_t k = 0; s && k < (*s)->nbPortees; k++) {
        PorteeHdl p = (*s)->portees[k];
        if (!EstPorteeSansNiveau(p))
            continue;
        // Records are compared by handle, not by content: two staves with identical but separate
        // tablatures count as two.
        const TablaturePorteeHdl t = GetTablaturePortee(p);
        bool vu = false;
        for (TablaturePorteeHdl u : vus)
            vu = vu || u == t;
        if (vu)
            continue;
        vus.push_back(t);
        v.push_back(p);
    }
    return v;
}

// The staff given back is the first staff of the last distinct record, not the last staff of the
// score. If staff 1 has its own record and staves 2 and 3 share another, the count is 2 and the
// staff is number 2.
int16_t CompteTablaturesFrettees(PartitionHdl s, PorteeHdl *derniere)
{
    const std::vector<PorteeHdl> v = TablaturesFrettees(s);
    if (derniere)
        *derniere = v.empty() ? nullptr : v.back();
    return (int16_t)v.size();
}

namespace {

// Length in bytes, not in words, of the preview in a list row.
const size_t kMotsListe = 40;

// The staff's lyrics as displayed, runs of blanks made one; empty without.
std::string TexteParoles(PorteeHdl p)
{
    std::string texte;
    Handle h = p && (*p)->ligneParolesPresente ? ConstruitTexteParolesHandle(p, 1, false) : nullptr;
    if (!h)
        return texte;
    const Size n = GetTailleHandle(h);
    for (Size i = 0; i < n; i++) {
        const char c = (*h)[i];
        // A slash is treated as a blank, and blanks before the first word are dropped, so " la /
        // la " becomes "la la" once the trailing blank is removed below.
        if ((uint8_t)c > ' ' && c != '/')
            texte += c;
        else if (!texte.empty() && texte.back() != ' ')
            texte += ' ';
    }
    DisposeHandleMem(h);
    while (!texte.empty() && texte.back() == ' ')
        texte.pop_back();
    return texte;
}

} // namespace

// Counts the places where a run of text begins after a separator: "Hal-le lu" gives 3. Several
// separators in a row count once, so a hyphen between blanks adds nothing. Returns 0 when the
// staff shows no lyrics.
int32_t CompteSyllabesPortee(PorteeHdl portee)
{
    Handle h = portee && (*portee)->ligneParolesPresente ? ConstruitTexteParolesHandle(portee, 1, true) : nullptr;
    if (!h)
        return 0;
    int32_t n = 0;
    Boolean dans = false;
    const Size taille = GetTailleHandle(h);
    for (Size i = 0; i < taille; i++) {
        const char c = (*h)[i];
        const Boolean separateur = (uint8_t)c <= ' ' || c == '-' || c == '_' || c == '/';
        if (!separateur && !dans)
            n++;
        // Updated on every character, so the next one knows whether it continues a syllable or
        // starts one.
        dans = !separateur;
    }
    DisposeHandleMem(h);
    return n;
}

// Builds a row such as "Voice ** (staff 2): la la la". The marks are left out when `marque` is
// empty, and so are the colon and preview when the staff has neither lyrics nor notes. The staff
// must not be null.
std::string LigneListePortee(PorteeHdl p, const std::string &marque)
{
    char nom[256];
    GetNomPortee(p, nom);
    std::string ligne = nom[0] ? std::string(nom).substr(0, kNomMax) : std::string("<...>");
    if (!marque.empty())
        ligne += " " + marque;
    PartitionHdl s = (*p)->partition;
    // The number shown is the staff's place in the score counted from 1, found by searching for
    // the handle; a staff not in the score's table gets no number.
    for (int16_t k = 0; s && k < (*s)->nbPortees; k++)
        if ((*s)->portees[k] == p) {
            ligne += " (staff " + std::to_string(k + 1) + ")";
            break;
        }
    std::string apercu = TexteParoles(p);
    if (apercu.empty() && (*p)->elements) {
        // Without lyrics, its first notes.
        for (int32_t i = 0; i < (*p)->nbElements && apercu.size() < kMotsListe; i++) {
            const EltPortee &e = ((const EltPortee *)*(*p)->elements)[i];
            if (e.hauteur < 0)
                continue;
            char note[kTailleMaxNomNote] = "";
            FormateNomNoteAmericain(e.hauteur, 2, note);
            apercu += (apercu.empty() ? "" : " ") + std::string(note);
        }
    }
    if (apercu.size() > kMotsListe) {
        // Cuts at the last blank at or before position 40, so a word that ends exactly there stays
        // whole. A single word longer than that is cut at 40 bytes.
        const size_t coupe = apercu.rfind(' ', kMotsListe);
        apercu.resize(coupe == std::string::npos || coupe == 0 ? kMotsListe : coupe);
        apercu += "...";
    }
    if (!apercu.empty())
        ligne += ": " + apercu;
    return ligne;
}

// Offers one row per distinct fretted tablature and asks nothing when there are fewer than two.
// Null means no such tablature, a cancelled dialog, or a dialog or list that could not be made.
PorteeHdl ChoisitPorteeTablature(PartitionHdl s)
{
    const std::vector<PorteeHdl> v = TablaturesFrettees(s);
    if (v.size() < 2)
        return v.empty() ? nullptr : v[0];
    ContexteDialogue contexte;
    memset(&contexte, 0, sizeof contexte);
    DialogPtr dialogue = OuvreDialogue(kDialogueTablature, 3, false, false, true, &contexte);
    if (!dialogue)
        return nullptr;
    SetDialogCancelItem(dialogue, kItemAnnuler);
    // Sends key presses to the list through sListe, which is filled just below, before the modal
    // loop starts handling events.
    contexte.filtre = FiltreTouchesListe;
    sListe = CreeListeItem(dialogue, kItemListe, DessineListeRole, nullptr, nullptr, nullptr, 0);
    if (!sListe) {
        FermeDialogue(&contexte);
        return nullptr;
    }
    for (PorteeHdl p : v) {
        char nom[256];
        GetNomPortee(p, nom);
        AjouteCelluleFin(sListe, nom[0] ? std::string(nom).substr(0, kNomMax).c_str() : "<...>");
    }
    LDoDraw(true, sListe);
    SelectLigne(sListe, 0);
    DessineListeRole(dialogue, kItemListe);
    int16_t item = 0;
    do {
        Point souris = {0, 0};
        BoucleDialogueModale(&contexte, &item, &souris, nullptr);
        // A true result from ClicListe closes the dialog as the OK button would.
        if (item == kItemListe && ClicListe(sListe, kItemListe, false, souris))
            item = kItemOK;
    } while (item != kItemOK && item != kItemAnnuler && item != kItemAnnule);
    const int16_t ligne = GetLigneSelectionnee(sListe);
    PorteeHdl choix = item == kItemOK && ligne >= 0 && (size_t)ligne < v.size() ? v[(size_t)ligne] : nullptr;
    DisposeListe(&sListe);
    FermeDialogue(&contexte);
    return choix;
}

namespace {
// The imports ask these lists for a lead staff and a tablature staff.
const ChoixImport kChoixListes = {ChoisitPorteeParRole, ChoisitPorteeTablature, nullptr, nullptr};
// Registers the choosers while static objects are initialised, before any import can ask for one;
// the bool exists just to give the call a place to run. The table's address is handed over, so the
// table must stay a static object.
[[maybe_unused]] const bool sChoixListesInstalles = (InstalleChoixImport(&kChoixListes), true);
} // namespace
