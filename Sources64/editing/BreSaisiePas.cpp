// Step entry at the insertion point and held-note entry. The held notes
// live in one list (tag 'sens') that belongs to a single master pane; notes
// for another pane discard it first, so a note is never entered into a
// document other than the one it was pressed for. Edits are bracketed by
// SuspendLecture and ReprendLecture. Main thread only.
#include "BreSaisiePas.h"
#include "BreClavierVirtuel.h"
#include "SPOLMUSI.h"
#include "TypesPortees.h"
#include "SVUEPAGE.h"
#include "SRESOLUT.h"
#include "SPOSITIO.h"
#include "ArithmetiqueMesures.h"
#include "EntreePasAPas.h"
#include "BrePaletteAlteration.h"
#include "BrePaletteMarques.h"
#include "BrePalettes.h"

#include "Alterations.h"
#include "Annulation.h"
#include "BREPOBJ.h"
#include "BreClavierMap.h"
#include "BreDocument.h"
#include "BreDragElements.h"
#include "BrePanes.h"
#include "BreAudition.h"
#include "SINSTRUM.h"
#include "BrePlayKit.h"
#include "BreTempo.h"
#include "BreTouches.h"
#include "EventWait.h"
#include "Events.h"
#include "Memory.h"
#include "BrePaletteVuMetre.h"
#include "Portees.h"
#include "Preferences.h"
#include "PreviewMarques.h"
#include "QuickDraw.h"
#include "QuickDrawRecords.h"
#include "SCONTENU.h"
#include "SSELECT.h"
#include "DialogueMesuresPortee.h"
#include "Shapes.h"
#include "BreMarquesEffets.h"
#include "TeloTypes.h"
#include "TonalitesCles.h"
#include "TempsElements.h"
#include "TimeManager.h"
#include "VuesDocument.h"

#include <algorithm>
#include <math.h>
#include <stdio.h>
#include <string.h>

namespace {

const OSType kTagNotesTenues = TELO_FOURCC('s', 'e', 'n', 's');

enum : uint32_t {
    kCroche = 20160,
    kSoixanteQuatrieme = 2520,
    kDoubleCrochePointee = 3780,
    kTicksParNoire = 40320,
    kRonde = 161280,
    kToleranceInsertion = 1260
};

enum {
    kVelociteClavier = 64,
    kOrthographeSilence = 2,
    kRedessinComplet = 15,
    kUndoSupprimer = 3,
    kUndoNotesTenues = 35,
    kMasqueToucheEnfoncee = 8,
    kModMasque = 0x1B00,
    kHauteurCurseur = 4
};

// One held key, in press order.
struct NoteTenue {
    SDoc *pane;
    int32_t portee;       // the staff's identity
    uint32_t debut;       // score ticks
    uint32_t appui;       // TickCount at the press
    int16_t note;
    int16_t velocite;
    uint8_t alteration;
    Rect dessin;          // where the growing note was last drawn
};
static_assert(sizeof(NoteTenue) == 40, "a held note is 40 bytes");

int16_t sPasCurseur;
// The insertion point the caret step was last taken for: when the
// insertion point moves (a note entered, an element clicked, a click in
// the score), the step follows the note there or just before it.
PartitionHdl sPartitionCurseur;
int32_t sPorteeCurseur = -1;
int32_t sTempsCurseur = -1;
// Where the caret was drawn last, and in which pane.
SDoc *sDocCurseurDessine;
Rect sRectCurseurDessine;
Handle sNotes;
SDoc *sPaneNotes;
int32_t sDebutSelectionVu = -1;
int64_t sDernierTemps = -1;

int16_t Nb(void) { return sNotes ? (int16_t)(GetTailleHandle(sNotes) / (Size)sizeof(NoteTenue)) : 0; }
NoteTenue *Notes(void) { return sNotes ? reinterpret_cast<NoteTenue *>(*sNotes) : nullptr; }

void Retire(int16_t i)
{
    const int16_t n = Nb();
    if (i < 0 || i >= n)
        return;
    memmove(&Notes()[i], &Notes()[i + 1], (size_t)(n - 1 - i) * sizeof(NoteTenue));
    RetailleHandle(sNotes, (Size)(n - 1) * (Size)sizeof(NoteTenue));
}

SDoc *Maitre(SDoc *doc) { return doc ? GetMasterPane(doc) : nullptr; }

void VerifiePane(SDoc *doc)
{
    if (sNotes && Maitre(doc) != sPaneNotes)
        VideNotesTenues();
}

PartitionHdl PartitionDe(SDoc *doc) { return doc ? doc->partitionCourante : nullptr; }

PorteeHdl PorteeParIdentifiant(PartitionHdl p, int32_t identifiant)
{
    for (int16_t i = 0; p && i < (*p)->nbPortees; i++)
        if ((*(*p)->portees[i])->identifiant == identifiant)
            return (*p)->portees[i];
    return nullptr;
}

} // namespace

// One staff, less than three ticks, the staff a real one.
Boolean EstPointInsertion(SDoc *doc)
{
    PartitionHdl p = PartitionDe(doc);
    if (!p)
        return 0;
    const LongRect &s = (*p)->selection;
    return s.top >= 0 && s.top == s.bottom && s.top < (*p)->nbPortees && s.right - s.left + 1 < 3 &&
           !(*p)->genreSelection;
}

PorteeHdl PorteeSelection(SDoc *doc)
{
    PartitionHdl p = PartitionDe(doc);
    if (!p)
        return nullptr;
    const int32_t k = (*p)->selection.top;
    return k >= 0 && k < (*p)->nbPortees ? (*p)->portees[k] : nullptr;
}

namespace {

// The note the caret stands at: the one that starts at t or the tick after
// it, else the last note before t; -1 on a staff with no such note.
int32_t NoteAuCurseur(PorteeHdl portee, uint32_t t)
{
    const int32_t n = (*portee)->nbElements;
    int32_t trouve = -1;
    for (int32_t i = 0; i < n; i++) {
        if (GetTempsElement(portee, i) > t + 1)
            break;
        if (reinterpret_cast<const EltPortee *>(*(*portee)->elements)[i].hauteur >= 0)
            trouve = i;
    }
    return trouve;
}

// The caret step of that note; false when there is none.
Boolean PasNoteAuCurseur(PorteeHdl portee, uint32_t t, int16_t *pas)
{
    const int32_t i = NoteAuCurseur(portee, t);
    if (i < 0)
        return 0;
    *pas = (int16_t)-PasVerticalElement(portee, i);
    return 1;
}

// The element editor on the note at the caret.
void EditeNoteAuCurseur(SDoc *doc, PorteeHdl portee, uint32_t t)
{
    const int32_t i = NoteAuCurseur(portee, t);
    if (i < 0)
        return;
    if (DialoguePreviewPartition(doc, (*portee)->index, i, 0, -1, 0, 0, 0))
        RedessineFenetre(doc, kRedessinComplet);
}

// Makes the caret step follow the insertion point when it has moved since
// the step was last set.
void SuitPointInsertion(SDoc *doc)
{
    if (!EstPointInsertion(doc))
        return;
    PartitionHdl p = PartitionDe(doc);
    const LongRect &s = (*p)->selection;
    if (p == sPartitionCurseur && s.top == sPorteeCurseur && s.left == sTempsCurseur)
        return;
    sPartitionCurseur = p;
    sPorteeCurseur = s.top;
    sTempsCurseur = s.left;
    int16_t pas;
    if (PasNoteAuCurseur((*p)->portees[s.top], (uint32_t)std::max<int32_t>(0, s.left), &pas))
        sPasCurseur = pas;
}

void ChoisitZone(SDoc *doc, int32_t debut, int32_t fin)
{
    PartitionHdl p = PartitionDe(doc);
    RedessineZone(doc, 0, debut, (*p)->selection.top, fin, (*p)->selection.bottom, 0);
}

// Pitch of the caret on the staff: the caret step over the clef's reference
// pitch, spelt with the accidentals palette's choice, and with none chosen
// as the key and the bar's accidentals in force at t have that step: a step
// keeps to the key.
int16_t HauteurCurseur(PorteeHdl portee, uint32_t t)
{
    static const int16_t kDegres[12] = {0, 0, 1, 1, 2, 3, 3, 4, 4, 5, 5, 6};
    const int16_t reference = GetHauteurReferenceCle(portee, t);
    const int16_t degre = (int16_t)(sPasCurseur + (reference / 12) * 7 + kDegres[((reference % 12) + 12) % 12]);
    Tonalite tonalite = {};
    GetTonaliteAuTemps(portee, (int32_t)t, &tonalite);
    const int16_t choix = GetAlterationCourante();
    const uint8_t code = choix == kAlterationSilence ? (uint8_t)kAlterationNaturelle : (uint8_t)(choix & 7);
    EltPortee e = {};
    GetHauteurChromatique(portee, degre, code == kAlterationNaturelle ? (int32_t)t : -1, code, &tonalite, &e);
    return e.hauteur;
}

Boolean SupprimeAuCurseur(SDoc *doc)
{
    PorteeHdl portee = PorteeSelection(doc);
    if (!portee || (*portee)->nbElements == 0)
        return 0;
    PartitionHdl p = PartitionDe(doc);
    const uint32_t t = (uint32_t)(*p)->selection.left;
    const int32_t i = GetPremierElementAuTemps(portee, t);
    if (i < 0 || i >= (*portee)->nbElements || GetTempsElement(portee, i) != t)
        return 0;
    const int16_t hauteur = HauteurCurseur(portee, t);
    // The chord's note at the caret's height, else a lone element.
    int32_t cible = -1;
    int32_t fin = i;
    EltPortee *e = reinterpret_cast<EltPortee *>(*(*portee)->elements);
    while (fin + 1 < (*portee)->nbElements && (e[fin].drapeaux & kDrapeauAccord))
        fin++;
    for (int32_t k = i; k <= fin; k++)
        if (e[k].hauteur == hauteur)
            cible = k;
    if (cible < 0) {
        if (fin != i)
            return 0;
        cible = i;
        ChoisitZone(doc, (int32_t)t, (int32_t)t + 1);
    }
    SupprimeElementAvecAnnulation(portee, cible, 1, 0);
    RedessineFenetre(doc, kRedessinComplet);
    return 1;
}

Boolean ElementSuivant(SDoc *doc)
{
    PorteeHdl portee = PorteeSelection(doc);
    PartitionHdl p = PartitionDe(doc);
    if (!portee)
        return 0;
    const uint32_t t = (uint32_t)(*p)->selection.left;
    const int32_t n = (*portee)->nbElements;
    int32_t i = 0;
    while (i < n && GetTempsElement(portee, i) < t)
        i++;
    if (i >= n)
        return 0;
    SuspendLecture(p);
    PrepareUndoPortee(portee, kUndoSupprimer);
    EltPortee *e = reinterpret_cast<EltPortee *>(*(*portee)->elements);
    MarqueElementModifie(portee, i);
    for (int32_t k = i - 1; k >= 0 && (e[k].drapeaux & kDrapeauAccord); k--)
        MarqueElementModifie(portee, k);
    TraiteElementsModifies(portee);
    const uint32_t debut = GetTempsElement(portee, i);
    ChoisitZone(doc, (int32_t)debut, (int32_t)debut + 1);
    RedessineFenetre(doc, kRedessinComplet);
    ReprendLecture(p);
    return 1;
}

// The chord a chord note joins: the one that starts at the insertion point
// (or the tick after it, where the caret stands once a note was entered),
// else the one just before it, which the caret follows; rests and blanks
// hold no chord.
uint32_t TempsAccordCurseur(PorteeHdl portee, uint32_t t)
{
    const int32_t n = (*portee)->nbElements;
    const EltPortee *e = reinterpret_cast<const EltPortee *>(*(*portee)->elements);
    const int32_t i = GetElementAuTemps(portee, t);
    if (i < n && e[i].hauteur >= 0 && GetTempsElement(portee, i) <= t + 1)
        return GetTempsElement(portee, i);
    return i > 0 && e[i - 1].hauteur >= 0 ? GetTempsElement(portee, i - 1) : t;
}

} // namespace

// ---------------------------------------------------------------------------
// Snapping

int32_t DureeTenue(float tempo, uint32_t ticks)
{
    const double h = (double)tempo * kTicksParNoire * (double)ticks / 3600.0;
    return h > INT32_MAX ? INT32_MAX : (int32_t)h;
}

uint32_t ArrondiDureeTenue(int32_t h)
{
    if (h < 3150)
        return kSoixanteQuatrieme;
    if (h < 4410)
        return kDoubleCrochePointee;
    for (uint32_t d = 5040; d <= kRonde * 8; d *= 2) {
        if (h < d * 1.25)
            return d;
        if (h < d * 1.75)
            return d * 3 / 2;
    }
    return kRonde * 16;
}

// ---------------------------------------------------------------------------
// Step entry

int16_t GetPasCurseurSaisie(void) { return sPasCurseur; }

Boolean CurseurSaisieVisible(SDoc *doc) { return GetDrapeauCurseur() && EstPointInsertion(doc); }

void EtendSelectionElement(SDoc *doc, int16_t direction)
{
    PartitionHdl p = PartitionDe(doc);
    if (!p || (*p)->selection.top < 0 || (*p)->selection.top != (*p)->selection.bottom)
        return;
    PorteeHdl portee = PorteeSelection(doc);
    if (!portee)
        return;
    const int32_t debut = (*p)->selection.left, fin = (*p)->selection.right;
    const int32_t n = (*portee)->nbElements;
    if (direction == 1) {
        int32_t nouvelleFin = fin + (int32_t)kCroche;
        for (int32_t i = 0; i < n; i++) {
            const uint32_t t = GetTempsElement(portee, i);
            if (t > (uint32_t)fin + 1) {
                nouvelleFin = (int32_t)t;
                break;
            }
        }
        ChoisitZone(doc, debut, nouvelleFin);
        return;
    }
    if (n == 0) {
        ChoisitZone(doc, debut - (int32_t)kCroche, fin);
        return;
    }
    if (debut <= 0)
        return;
    const int32_t i = GetElementAuTemps(portee, (uint32_t)(debut - 1));
    if (i <= 0)
        return;
    ChoisitZone(doc, (int32_t)GetTempsElement(portee, i - 1) - 1, fin);
}

Boolean CommandeSaisiePas(SDoc *doc, int32_t action)
{
    switch (action) {
    case kActionCurseurHaut:
    case kActionCurseurBas:
        SuitPointInsertion(doc);
        sPasCurseur = (int16_t)(sPasCurseur + (action == kActionCurseurHaut ? 1 : -1));
        RedessineFenetre(doc, kRedessinComplet);
        return 1;
    case kActionEtendArriere:
        EtendSelectionElement(doc, 0);
        return 1;
    case kActionEtendAvant:
        EtendSelectionElement(doc, 1);
        return 1;
    case kActionMarqueAccent:
    case kActionMarquePoint:
    case kActionMarqueTiret: {
        const int16_t genre = action == kActionMarqueAccent ? 94 : action == kActionMarquePoint ? 60 : 59;
        SetDoigteCourant(GetGenreMarquePalette(kPaletteDoigte) == genre ? 0 : genre);
        return 1;
    }
    case kActionReglagesMesure:
        if (!EstPointInsertion(doc))
            return 0;
        // The bar settings of the staff and bar of the insertion point.
        if (DialogueMesuresPortee(doc)) {
            MarqueDocumentModifie(doc, 0);
            MetAJourFenetreDocument(doc, 1);
        }
        return 1;
    default:
        break;
    }
    if (!CurseurSaisieVisible(doc))
        return 0;
    SuitPointInsertion(doc);
    PorteeHdl portee = PorteeSelection(doc);
    const uint32_t t = (uint32_t)(*PartitionDe(doc))->selection.left;
    switch (action) {
    case kActionNouvelleNote:
        InsereNotePasAPas(portee, HauteurCurseur(portee, t), kVelociteClavier, 2, t, 1, 1);
        return 1;
    case kActionNoteAccord:
        InsereNotePasAPas(portee, HauteurCurseur(portee, t), kVelociteClavier, 2, TempsAccordCurseur(portee, t),
                                 0, 1);
        return 0;
    case kActionSilence:
        InsereNotePasAPas(portee, kHauteurSilence, kVelociteClavier, kOrthographeSilence, t, 1, 1);
        return 1;
    case kActionSupprimeNote:
        SupprimeAuCurseur(doc);
        return 1;
    case kActionElementSuivant:
        ElementSuivant(doc);
        return 1;
    case kActionApercu:
        EditeNoteAuCurseur(doc, portee, t);
        return 1;
    default:
        return 0;
    }
}

void DessineCurseurSaisie(SDoc *doc, const Rect *rectSelection)
{
    if (!rectSelection || rectSelection->right - rectSelection->left >= 3 || !CurseurSaisieVisible(doc))
        return;
    SuitPointInsertion(doc);
    PorteeHdl portee = PorteeSelection(doc);
    // The staff's reference line in the window, where its notes are drawn
    // from (the bottom line of a five-line staff).
    const float reference = (float)((*portee)->bornes.top + (*portee)->ligneBaseFenetre);
    const int16_t v = (int16_t)lroundf(reference - sPasCurseur * (*portee)->interligneFenetre / 2);
    Rect r = {(int16_t)(v - kHauteurCurseur / 2), rectSelection->left, (int16_t)(v + kHauteurCurseur / 2),
              rectSelection->right};
    ElargitCurseurInsertion(&r);
    // The caret drawn last in another place (an edit moved the notes, or
    // the step changed, since) is redrawn away.
    if (sDocCurseurDessine == doc && !_EqualRect(&sRectCurseurDessine, &r) && !EmptyRect(&sRectCurseurDessine))
        InvalideRectDocument(doc, &sRectCurseurDessine);
    sDocCurseurDessine = doc;
    sRectCurseurDessine = r;
    _InvertRect(&r);
}

// ---------------------------------------------------------------------------
// Held notes

int16_t GetNbNotesTenues(void) { return Nb(); }

void VideNotesTenues(void)
{
    DisposeHandleMem(sNotes);
    sNotes = nullptr;
    sPaneNotes = nullptr;
}

void OublieNotesTenuesPane(SDoc *pane)
{
    if (!Prefs.ClavierSensitif)
        return;
    if (!pane || sPaneNotes == Maitre(pane))
        VideNotesTenues();
    sDernierTemps = -1;
}

int16_t ListeAuditionNotesTenues(PorteeHdl portee, EltPortee *liste, int16_t max)
{
    if (!portee || !liste || max < 1)
        return 0;
    int16_t n = 0;
    for (int16_t i = 0; i < Nb() && n < max - 1; i++) {
        const NoteTenue &t = Notes()[i];
        if (t.note < 0 || t.note > 127)
            continue;
        InitElementPortee(portee, &liste[n], (int8_t)t.note, kTicksParNoire);
        liste[n].velocite = (uint8_t)(t.velocite < 0 ? 0 : t.velocite > 127 ? 127 : t.velocite);
        liste[n].longueurJouee = 100.0f;
        liste[n].decalageArpege = 0.0f;
        liste[n].debut = 0;
        n++;
    }
    InitElementPortee(portee, &liste[n], -1, 0);
    return n;
}

void AuditionneNotesTenues(PorteeHdl portee)
{
    PartitionHdl p = portee ? (*portee)->partition : nullptr;
    if (!p || !(*p)->instruments)
        return;
    const int16_t k = (*portee)->indexInstrument;
    if (k < 0 || k >= (*p)->nbInstruments)
        return;
    EltPortee liste[kAuditionElementsMax];
    if (ListeAuditionNotesTenues(portee, liste, kAuditionNotesMax + 1) > 0)
        DemarreAudition(p, portee, &(*p)->instruments[k], liste, 0);
}

void NoteEnfonceeTempsReel(SDoc *doc, PorteeHdl portee, int16_t note, int16_t velocite, int32_t debut, int16_t)
{
    if (!doc || !portee || !(*portee)->visible)
        return;
    // The staff is found again by its identity on release; a staff that has
    // none yet gets it now, as an undo unit would give it one.
    if ((*portee)->identifiant == 0)
        (*portee)->identifiant = (int32_t)NouvelIdentifiant(doc);
    Boolean tenue = 0;
    for (;;) {
        VerifiePane(doc);
        Boolean deja = 0;
        for (int16_t i = 0; i < Nb(); i++)
            if (Notes()[i].note == note)
                deja = 1;
        if (!deja) {
            if (!sNotes && !(sNotes = NewHandleMem(0, kTagNotesTenues)))
                return;
            NoteTenue n = {};
            n.pane = Maitre(doc);
            n.portee = (*portee)->identifiant;
            n.debut = debut < 0 ? 0 : (uint32_t)debut;
            n.appui = TickCount();
            n.note = note;
            n.velocite = velocite;
            n.alteration = (uint8_t)GetAlterationCourante();
            if (!TeloAppendPtrToHandle(&n, sNotes, sizeof n))
                return;
            sPaneNotes = n.pane;
            tenue = 1;
            SetNiveauVuMetre(0, 0, note, velocite);
        }
        // Keys pressed together arrive queued: take them as one chord.
        EventRecord suivant;
        if (!WaitNextEvent(kMasqueToucheEnfoncee, &suivant, 0, nullptr))
            break;
        const int16_t cle = (int16_t)((suivant.message >> 8) & 0xFF);
        const int16_t i = ChercheLiaisonClavier(cle, (int16_t)(suivant.modifiers & kModMasque), 1);
        const LiaisonClavier *l = TableClavier ? reinterpret_cast<const LiaisonClavier *>(*TableClavier) : nullptr;
        if (i < 0 || !l || l[i].action < kActionNoteMin) {
            PostEvent(suivant.what, suivant.message);
            break;
        }
        note = (int16_t)(l[i].action + 12 * OctaveClavier);
    }
    if (tenue)
        AuditionneNotesTenues(portee);
}

void NoteRelacheeTempsReel(SDoc *doc, uint32_t temps, int16_t note)
{
    if (!Prefs.ClavierSensitif || !doc)
        return;
    VerifiePane(doc);
    PartitionHdl p = PartitionDe(doc);
    if (!p)
        return;
    if ((*p)->selection.left != sDebutSelectionVu)
        sDernierTemps = -1;
    for (int16_t i = 0; i < Nb(); i++) {
        NoteTenue n = Notes()[i];
        PorteeHdl portee = n.note == note ? PorteeParIdentifiant(p, n.portee) : nullptr;
        if (!portee)
            continue;
        const int32_t h = DureeTenue(GetTempoMoment(p, (int32_t)n.debut), temps - n.appui);
        const uint32_t duree = ArrondiDureeTenue(h);
        const int32_t k = InsereNoteTempsReel(portee, duree, n.note, n.velocite, n.alteration, (int32_t)n.debut);
        if (k >= 0) {
            const uint32_t t = GetTempsElement(portee, k);
            if ((uint32_t)(*p)->selection.left <= t + kToleranceInsertion)
                SelectionneTempsEtDefile(doc, t + duree, (int16_t)(*p)->selection.top, 0, 1);
            sDebutSelectionVu = (*p)->selection.left;
            if ((int64_t)t > sDernierTemps)
                sDernierTemps = t;
        }
        // The list may have been discarded meanwhile: find the note again.
        for (int16_t j = 0; j < Nb(); j++)
            if (Notes()[j].note == n.note && Notes()[j].appui == n.appui) {
                Retire(j);
                break;
            }
        RelacheNoteClavierVirtuel(0, 0, 0, n.note, 0);
        return;
    }
}

int32_t InsereNoteTempsReel(PorteeHdl portee, uint32_t duree, int16_t note, int16_t velocite, uint8_t alteration,
                            int32_t debut)
{
    if (!portee)
        return -1;
    PartitionHdl p = (*portee)->partition;
    SDoc *doc = p ? DocumentPane((*p)->document) : nullptr;
    if (doc)
        VerifiePane(doc);
    if (sDernierTemps < 0)
        PrepareUndoPortee(portee, kUndoNotesTenues);
    SuspendLecture(p);
    const uint32_t t = debut < 0 ? 0 : (uint32_t)debut;
    EltPortee e = {};
    InitElementPortee(portee, &e, (int8_t)note, duree);
    e.orthographe = (uint8_t)((e.orthographe & ~0x07) | (alteration & 0x07));
    if (!alteration)
        e.orthographe = (uint8_t)((e.orthographe & ~0x07) | 2);
    e.velocite = (uint8_t)(velocite < 0 ? 0 : velocite > 127 ? 127 : velocite);
    // Later than the run's latest note: a new position; otherwise the note
    // joins the chord there.
    int32_t i;
    if ((int64_t)t > sDernierTemps || note < 0)
        i = InsereElementAuTemps(portee, &e, t, 0, 0, 0);
    else
        i = InsereNote(portee, &e, t, 0);
    if (i < 0) {
        if (doc)
            SignaleRefusInsertion(doc, portee);
    } else if (doc) {
        RedessineFenetre(doc, kRedessinComplet);
    }
    ReprendLecture(p);
    if (doc)
        MarqueDocumentModifie(doc, 1);
    return i;
}

void DessineNoteTenue(SDoc *pane, PorteeHdl portee, uint32_t debut, int16_t note, int32_t duree, Rect *dessin)
{
    if (dessin)
        *dessin = Rect{0, 0, 0, 0};
    PartitionHdl p = portee ? (*portee)->partition : nullptr;
    const auto dessine = portee ? (*portee)->procs.DessineObjet : nullptr;
    if (!pane || !p || !dessine || note < 0 || note > 127 || duree < 0 || FenetreEnModePage(pane))
        return;
    GrafPtr sauve;
    GetPort(&sauve);
    SetPortDocument(pane);
    const int16_t resolution = GetResolution();
    SetResolutionPartition(p);
    SelectPoliceMusique(portee, (int16_t)(*portee)->taillePortee);
    const int16_t mesure = (int16_t)GetMesureAuTemps(p, debut);
    const int16_t pas = (int16_t)EchelleResolution(48), marge = (int16_t)EchelleResolution(64);
    int32_t x = GetXTempsFenetreNormale(pane, debut);
    const int32_t x0 = x;
    int32_t reste = duree;
    Rect clip;
    GetRectContenuFenetreRect(pane, 1, &clip);
    RgnHandle ancien = NewRgn();
    GetClip(ancien);
    ClipRect(&clip);
    const int16_t haut = (int16_t)(*portee)->rectPortee.top, bas = (int16_t)(*portee)->rectPortee.bottom;
    do {
        const Boolean ronde = reste >= (int32_t)kRonde;
        EltPortee e;
        InitElementPortee(portee, &e, (int8_t)note, ronde ? kRonde : ArrondiDureeTenue(reste));
        e.debut = debut;
        dessine(portee, (int16_t)x, -32768, &e, debut, 0, 1, mesure, -1, 1, 0);
        if (!ronde)
            break;
        // Tied to the next whole note, except on graphic staves.
        if ((*portee)->type != kPorteeGraphique && (*portee)->procs.GetYNote) {
            uint8_t affichage = 0;
            const int16_t y = (int16_t)(*portee)->procs.GetYNote(portee, debut, -1, &e, &affichage);
            const Rect arc = {(int16_t)(y + 2), (int16_t)(x + 4), (int16_t)(y + 10), (int16_t)(x + pas + 4)};
            FrameArc(&arc, 90, 180);
        }
        x += pas;
        reste -= (int32_t)kRonde;
    } while (x < clip.right);
    SetClip(ancien);
    DisposeRgn(ancien);
    if (dessin)
        *dessin = Rect{haut, (int16_t)(x0 - marge), bas, (int16_t)(x + marge)};
    SetResolution(resolution);
    _SetPort(sauve);
}

void DessineNotesTenues(void)
{
    if (!Prefs.ClavierSensitif || Nb() == 0 || !sPaneNotes)
        return;
    PartitionHdl p = PartitionDe(sPaneNotes);
    const uint32_t maintenant = TickCount();
    for (int16_t i = 0; i < Nb(); i++) {
        NoteTenue &n = Notes()[i];
        PorteeHdl portee = PorteeParIdentifiant(p, n.portee);
        if (!portee)
            continue;
        if (n.dessin.right > n.dessin.left)
            InvalideRectDocument(sPaneNotes, &n.dessin);
        n.dessin = Rect{0, 0, 0, 0};
        int32_t reste = DureeTenue(GetTempoMoment(p, (int32_t)n.debut), maintenant - n.appui);
        Rect r = {0, 0, 0, 0};
        DessineNoteTenue(sPaneNotes, portee, n.debut, n.note, reste, &r);
        n.dessin = r;
    }
}
