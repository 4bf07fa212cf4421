// The in-place text tool (see BreTexteMesure.h): the event loop that types
// into a staff's text line bar by bar.
#include "BreTexteMesure.h"
#include "BreSouris.h"

#include "Annulation.h"
#include "BREPOBJ.h"
#include "BRETEXT.h"
#include "BreDocument.h"
#include "BreEnteteLignes.h"
#include "BreEvenements.h"
#include "BreLignesTexte.h"
#include "BreParoles.h"
#include "EventWait.h"
#include "Events.h"
#include "LignesTexte.h"
#include "Memory.h"
#include "MesuresPortee.h"
#include "BreOrdreJeu.h"
#include "QuickDrawRecords.h"
#include "BrePaletteStyleTexte.h"
#include "Portees.h"
#include "QuickDraw.h"
#include "SCONTENU.h"
#include "TimeManager.h"
#include "UnicodeInput.h"
#include "WindowTracking.h"
#include "Windows.h"

#include <string.h>

#include <algorithm>

namespace {

enum {
    kUndoTexteEnPlace = 38,
    kSommeil = 5,
    kEchap = 27,
    kRetour = 13,
    kEntree = 3,
    kTab = 9,
    kGauche = 28,
    kDroite = 29,
    kHaut = 30,
    kBas = 31,
    kEffacement = 8,
};

enum Etat { kReste, kSuivante, kPrecedente, kCoupletPrecedent, kCoupletSuivant, kFin, kAilleurs, kCommande, kRien };

int32_t Longueur(const EditionTexteMesure *e) { return (int32_t)strlen(e->texte); }

void Rafraichit(EditionTexteMesure *e)
{
    if (e->document)
        MetAJourFenetreDocument(e->document, kContenuResetSurlignage);
}

// Types one key; the end-of-turn state.
Etat Touche(EditionTexteMesure *e, int32_t ligne, uint32_t c, Boolean shift)
{
    const Boolean vide = e->selDebut == e->selFin;
    switch (c) {
    case kEchap: return kFin;
    case '/': TapeCaractereTexteMesure('\\', ligne, e); return kReste;
    case kRetour:
    case kEntree:
        if (shift) {
            TapeCaractereTexteMesure(kRetour, ligne, e);
            return kReste;
        }
        return SyllabeSuivanteTexteMesure(e->document, ligne, e) ? kReste : kSuivante;
    case kTab: return SyllabeSuivanteTexteMesure(e->document, ligne, e) ? kReste : kSuivante;
    case kBas: return kCoupletSuivant;
    case kHaut: return kCoupletPrecedent;
    case kGauche:
        if (shift || (vide && e->selDebut == 0))
            return kPrecedente;
        TapeCaractereTexteMesure(kGauche, ligne, e);
        return kReste;
    case kDroite:
        if (shift || (vide && e->selFin >= Longueur(e)))
            return kSuivante;
        TapeCaractereTexteMesure(kDroite, ligne, e);
        return kReste;
    case ' ':
        TapeCaractereTexteMesure(shift ? '^' : ' ', ligne, e);
        return kReste;
    case '-':
        TapeCaractereTexteMesure(shift && ligne == 1 ? '=' : '-', ligne, e);
        return kReste;
    case kEffacement:
        if (vide && e->selDebut == 0) {
            EcritTexteMesure(ligne, e);
            if (!ChangeMesureTexte(e, -1, true))
                return kRien;
            Rafraichit(e);
        }
        TapeCaractereTexteMesure(kEffacement, ligne, e);
        return kReste;
    default: TapeCaractereTexteMesure(c, ligne, e); return kReste;
    }
}

// The command keys the tool takes itself: the whole text and the
// clipboard. False for the others, which end editing.
Boolean CommandeTexte(EditionTexteMesure *e, int32_t ligne, const EventRecord &ev)
{
    int c = (int)(ev.message & 0xFF);
    if (c >= 'a' && c <= 'z')
        c -= 32;
    switch (c) {
    case 'A':
        e->selDebut = 0;
        e->selFin = (int16_t)Longueur(e);
        return true;
    case 'C': CopieTexteMesure(e); return true;
    case 'X':
        CopieTexteMesure(e);
        SupprimeSelectionTexteMesure(ligne, e);
        return true;
    case 'V': ColleTexteMesure(ligne, e); return true;
    default: return false;
    }
}

// The character of a key event: the Unicode input when there is one, else
// the key's byte read as Mac Roman.
uint32_t Caractere(SDoc *doc, const EventRecord &ev)
{
    const UniChar u = IsUnicodeInput(GetFenetreDocument(doc)) ? GetUnicodeCar(GetFenetreDocument(doc)) : 0;
    if (u)
        return u;
    const int16_t octet = (int16_t)(ev.message & 0xFF);
    return octet < 128 ? (uint32_t)octet : CvtCarKeyboardMacRomanToUnicode(octet);
}

// The style palette moved clear of the field typed in, in the document's
// port.
void EviteChamp(const EditionTexteMesure *e)
{
    if (EmptyRect(&e->rect))
        return;
    Point a = {e->rect.top, e->rect.left}, b = {e->rect.bottom, e->rect.right};
    LocalToGlobal(&a);
    LocalToGlobal(&b);
    const Rect champ = {a.v, a.h, b.v, b.h};
    EvitePaletteStyleTexte(&champ, 0);
}

} // namespace

Boolean SyllabeSuivanteTexteMesure(SDoc *, int32_t ligne, EditionTexteMesure *e)
{
    if (!e)
        return false;
    // The slot after the caret's: the caret goes past the next separator.
    int32_t slot = 0;
    for (int32_t i = 0; i < e->selFin && e->texte[i]; i++)
        slot += IsSeparateurSyllabeMode(ligne, e->texte[i]);
    if (slot + 1 >= e->nbSlots)
        return false;
    for (int32_t i = e->selFin; e->texte[i]; i++)
        if (IsSeparateurSyllabeMode(ligne, e->texte[i])) {
            e->selDebut = e->selFin = (int16_t)(i + 1);
            return true;
        }
    e->selDebut = e->selFin = (int16_t)Longueur(e);
    TapeCaractereTexteMesure(' ', ligne, e);
    return true;
}

void OutilTexteStyle(SDoc *doc, PorteeHdl portee, int16_t ligne, Point point, LongPoint, ProcMotTexteMesure rappelMot)
{
    OuvrePaletteStyleTexte(nullptr, true);
    DefLigneTexte *d = portee ? GetBlocAffichageOptionnel(portee, ligne) : nullptr;
    if (!doc || !d) {
        FermePaletteStyleTexte();
        return;
    }
    const Boolean unicode = IsUnicodeApplication() && !IsUnicodeInput(GetFenetreDocument(doc)) &&
                            (ligne == 1 || d->octet3) && EnableUnicodeInput(GetFenetreDocument(doc));
    GrafPtr avant = nullptr;
    GetPort(&avant);
    SetPortDocument(doc);
    SupprimeTextesVidesPortee(portee);
    int16_t mesure = -1, couplet = -1;
    GetMesureCoupletClic(doc, portee, ligne, point.v, point.h, &mesure, &couplet);
    EditionTexteMesure *e = couplet >= 0 && mesure >= 0 ? NouvelleEditionTexteMesure(doc, portee, ligne) : nullptr;
    if (e) {
        e->mesure = (uint16_t)mesure;
        e->couplet = (uint16_t)couplet;
        e->rappelMot = rappelMot;
    }
    if (e && ChargeTexteMesure(e, true)) {
        // The style palette stands clear of the field typed in.
        EviteChamp(e);
        PrepareUndoPortee(portee, kUndoTexteEnPlace);
        e->selDebut = e->selFin =
            (int16_t)std::max<int32_t>(0, std::min<int32_t>(GetOffsetTexteMesure(ligne, e, point.h), Longueur(e)));
        // A secondary click goes to the word callback, when there is one.
        if (e->rappelMot && BoutonDroitAuClic()) {
            CliqueTexteMesure(point, ligne, e, false, kBoutonSecondaireTexte);
            EcritTexteMesure(ligne, e);
        }
        DessineTexteMesureEdition(ligne, e);
        Etat etat = kReste;
        Point ailleurs = {0, 0};
        Boolean ailleursDroit = false;
        while (etat != kFin && etat != kCommande) {
            // The wait sleeps until an event comes or the sleep has gone;
            // a wait that brought nothing is the turn that blinks the caret.
            EventRecord ev;
            if (!WaitNextEvent(everyEvent & ~highLevelEventMask, &ev, kSommeil, nullptr))
                ev.what = nullEvent;
            etat = kReste;
            if (ev.what == nullEvent) {
                // The caret blinks while the selection is empty.
                if (e->selDebut == e->selFin && TickCount() >= e->prochainClignement) {
                    e->prochainClignement = TickCount() + (uint32_t)std::max<int16_t>(1, GetCaretTime());
                    SetPortDocument(doc);
                    DessineCurseurTexteMesure(ligne, e);
                }
                continue;
            }
            if (ev.what == updateEvt) {
                // Between BeginUpdate and EndUpdate, as the main loop does:
                // a window left with its update region would send its update
                // again at once, and the loop would redraw it without rest.
                WindowPtr w = (WindowPtr)ev.message;
                BeginUpdate(w);
                MiseAJourFenetre(w);
                EndUpdate(w);
                if ((WindowPtr)ev.message == GetFenetreDocument(doc) && e->dessinActif) {
                    SetPortDocument(doc);
                    if (EmptyRect(&e->rect))
                        ChargeTexteMesure(e, true);
                    DessineTexteMesureEdition(ligne, e);
                }
                continue;
            }
            if (ev.what == mouseDown) {
                // A click on the style palette is the palette's (its title
                // bar moves it off what it covers), not the score's under
                // it; the editing goes on.
                WindowPtr fenetre = nullptr;
                _FindWindow(ev.where, &fenetre);
                if (fenetre && EstFenetrePaletteStyleTexte(fenetre)) {
                    TraiteEvenementPaletteStyle(&ev);
                    SetPortDocument(doc);
                    continue;
                }
                // A click elsewhere ends the editing.
                Point local = ev.where;
                GlobalToLocal(&local);
                const Boolean droit = BoutonDroitAuClic();
                Boolean dansChamp = _PtInRect(local, &e->rect);
                if (dansChamp && droit && e->rappelMot) {
                    // The field reaches the next bar's first note: a label
                    // standing before that note, past the bar line, is the
                    // next bar's, and the secondary button asks for its menu.
                    int16_t m = -1, v = -1;
                    GetMesureCoupletClic(doc, portee, ligne, local.v, local.h, &m, &v);
                    dansChamp = m < 0 || v < 0 || (m == (int16_t)e->mesure && v == (int16_t)e->couplet);
                }
                if (!dansChamp) {
                    etat = kAilleurs;
                    ailleurs = local;
                    ailleursDroit = droit;
                } else {
                    // The caret, a dragged selection, a double-clicked word
                    // or a Shift-extended selection; drawn at once.
                    SetPortDocument(doc);
                    CliqueTexteMesure(local, ligne, e, (ev.modifiers & shiftKey) != 0,
                                      droit ? (int16_t)kBoutonSecondaireTexte : (int16_t)1);
                    if (e->dessinActif)
                        DessineTexteMesureEdition(ligne, e);
                    continue;
                }
            } else if (ev.what == keyDown || ev.what == autoKey) {
                if ((ev.modifiers & cmdKey) && CommandeTexte(e, ligne, ev)) {
                    etat = kReste;
                } else if (ev.modifiers & cmdKey) {
                    // The main loop takes the command (a save still sees the
                    // text written back).
                    EcritTexteMesure(ligne, e);
                    TeloPostPseudoEvent(ev.what, ev.message, ev.modifiers, ev.when, &ev.where);
                    PurgeUnicodeInput();
                    etat = kCommande;
                } else {
                    etat = Touche(e, ligne, Caractere(doc, ev), (ev.modifiers & shiftKey) != 0);
                    // Syllables that no longer fit their bar widen it; the
                    // field is loaded again at the new layout when the
                    // window is next drawn.
                    if (etat == kReste && e->def.drapeau && ElargitMesurePourTexte(e, ligne)) {
                        EcritTexteMesure(ligne, e);
                        MarqueMiseAJourPartition((*portee)->partition, 3);
                        MarqueDocumentModifie(doc, 0);
                        e->rect = Rect{0, 0, 0, 0};
                        MetAJourFenetreDocument(doc, kContenuResetSurlignage);
                    }
                }
            } else {
                continue;
            }
            const uint16_t mesureChamp = e->mesure, coupletChamp = e->couplet;
            // Escape writes the bar back too, so that nothing typed is lost.
            EcritTexteMesure(ligne, e);
            if (etat != kReste) {
                CalculeTaillesTextesLigne(portee, ligne);
                RepositionneTextesLigne(portee, ligne, 0);
            }
            switch (etat) {
            case kSuivante:
            case kPrecedente:
                if (ChangeMesureTexte(e, etat == kSuivante ? 1 : -1, true))
                    PrepareUndoPortee(portee, kUndoTexteEnPlace);
                if (etat == kSuivante)
                    e->selDebut = e->selFin = 0;
                break;
            case kCoupletPrecedent:
            case kCoupletSuivant:
                if (ligne == 1) {
                    // The next or previous verse that has a row in the bar,
                    // within the passes over it; none: the verse stays.
                    const int32_t passes = CountPassagesMesure((*portee)->partition, e->mesure);
                    const int16_t pas = etat == kCoupletSuivant ? 1 : -1;
                    int32_t v = e->couplet + pas;
                    while (v >= 0 && v < passes && GetCorrespondanceMesurePortee(portee, (int16_t)e->mesure,
                                                                                 (int16_t)std::min(v, 255)) < 0)
                        v += pas;
                    Point caret;
                    GetPointTexteMesure(ligne, e, e->selFin, &caret);
                    const uint16_t ancien = e->couplet;
                    if (v >= 0 && v < passes)
                        e->couplet = (uint16_t)v;
                    if (!ChargeTexteMesure(e, true)) {
                        e->couplet = ancien;
                        ChargeTexteMesure(e, true);
                    }
                    e->selDebut = e->selFin = (int16_t)std::max<int32_t>(
                        0, std::min<int32_t>(GetOffsetTexteMesure(ligne, e, caret.h), Longueur(e)));
                } else {
                    ChargeTexteMesure(e, true);
                    NormaliseSelectionTexteMesure(e);
                }
                break;
            case kAilleurs: {
                // A click on another bar or verse of the same line carries
                // on there; anywhere else it ends the editing.
                int16_t m = -1, v = -1;
                if (PointSurRangeesLigneTexte(doc, portee, ligne, ailleurs))
                    GetMesureCoupletClic(doc, portee, ligne, ailleurs.v, ailleurs.h, &m, &v);
                const uint16_t mesureAvant = e->mesure, coupletAvant = e->couplet;
                if (m >= 0 && v >= 0) {
                    e->mesure = (uint16_t)m;
                    e->couplet = (uint16_t)v;
                }
                if (m < 0 || v < 0 || !ChargeTexteMesure(e, true)) {
                    e->mesure = mesureAvant;
                    e->couplet = coupletAvant;
                    etat = kFin;
                    break;
                }
                PrepareUndoPortee(portee, kUndoTexteEnPlace);
                e->selDebut = e->selFin = (int16_t)std::max<int32_t>(
                    0, std::min<int32_t>(GetOffsetTexteMesure(ligne, e, ailleurs.h), Longueur(e)));
                // As when the tool starts: a secondary click on a word of
                // the line (a chord label, whose text may stand left of its
                // bar's field) goes to the word callback, its menu.
                if (ailleursDroit && e->rappelMot) {
                    SetPortDocument(doc);
                    CliqueTexteMesure(ailleurs, ligne, e, false, kBoutonSecondaireTexte);
                    EcritTexteMesure(ligne, e);
                }
                etat = kReste;
                break;
            }
            default: break;
            }
            Rafraichit(e);
            if (etat != kFin && etat != kCommande && e->dessinActif) {
                SetPortDocument(doc);
                // The field gone to another bar or verse: the palette moves
                // clear of it there too, as it did of the first.
                if (e->mesure != mesureChamp || e->couplet != coupletChamp)
                    EviteChamp(e);
                DessineTexteMesureEdition(ligne, e);
            }
        }
    }
    LibereEditionTexteMesure(e);
    SupprimeTextesVidesPortee(portee);
    if ((*portee)->listeAccords) {
        DisposeHandleMem((*portee)->listeAccords);
        (*portee)->listeAccords = nullptr;
    }
    MetAJourFenetreDocument(doc, kContenuResetSurlignage);
    _SetPort(avant);
    MarqueDocumentModifie(doc, 0);
    if (unicode)
        DisableUnicodeInput(GetFenetreDocument(doc));
    FermePaletteStyleTexte();
}
