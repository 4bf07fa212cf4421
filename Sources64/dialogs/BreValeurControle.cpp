// Typed entry of control values. The field's text is read back after every
// key; the whole value is selected when the field opens, so what is typed
// replaces it. Main thread only.
#include "BreValeurControle.h"

#include "BreSouris.h"
#include "BreHorloge.h"
#include "BrePalettes.h"
#include "BreStyles.h"
#include "SDESSIN.h"

#include "CompatAccessors.h"
#include "Dialogs.h"
#include "EventWait.h"
#include "Events.h"
#include "ExtendedTE.h"
#include "ExtendedTELayout.h"
#include "ExtendedTESelect.h"
#include "Memory.h"
#include "MouseKeys.h"
#include "QuickDraw.h"
#include "Shapes.h"
#include "TextState.h"
#include "WindowProc.h"
#include "Windows.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

const int16_t kTaillePolice = 9;
const int16_t kPartieEdition = 3;
const int32_t kSommeil = 5;
const uint8_t kTab = 9, kRetour = 13, kEntree = 3;
// A value is read from at most this many bytes of the field.
const int32_t kOctetsValeur = 63;

bool sEdition = false;

// How an entry ended.
enum Fin { kFinTerminee, kFinSuivant };

void Idle(void) { TacheLectureIdle(); }

// The field's text as a value; false when it holds no number.
bool LitValeur(ExtendedTEHandle te, Boolean flottant, int32_t *valeur)
{
    char texte[kOctetsValeur + 1];
    int32_t n = (*te)->length;
    if (n > kOctetsValeur)
        n = kOctetsValeur;
    memcpy(texte, *(*te)->hText, (size_t)n);
    texte[n] = 0;
    for (char *p = texte; *p; p++)
        if (*p == ',')
            *p = '.';
    char *fin = nullptr;
    if (flottant) {
        const double d = strtod(texte, &fin);
        if (fin == texte || !std::isfinite(d))
            return false;
        const double milliemes = std::round(d * 1000.0);
        *valeur = milliemes > INT32_MAX ? INT32_MAX : milliemes < INT32_MIN ? INT32_MIN : (int32_t)milliemes;
    } else {
        const long l = strtol(texte, &fin, 10);
        if (fin == texte)
            return false;
        *valeur = l > INT32_MAX ? INT32_MAX : l < INT32_MIN ? INT32_MIN : (int32_t)l;
    }
    return true;
}

// The control met last walking the owner's list from `c` round back to
// it, among those with the same reference constant; c itself when alone.
ControlHandle ControleSuivant(ControlHandle c)
{
    // The window's list itself: its root control stands outside the list,
    // so a walk that wrapped round to the root never came back to c.
    ControlHandle tete = CarboniseGetWindowFirstControl((*c)->contrlOwner);
    const int64_t reference = (*c)->contrlRfCon;
    ControlHandle trouve = c;
    ControlHandle x = (*c)->nextControl ? (*c)->nextControl : tete;
    while (x && x != c) {
        if ((*x)->contrlRfCon == reference)
            trouve = x;
        x = (*x)->nextControl ? (*x)->nextControl : tete;
    }
    return trouve;
}

void AttendRelache(void)
{
    while (StillDown()) {
        Idle();
        AttendPasSouris();
    }
    FlushEvents(mUpMask, 0);
}

Fin EditeUn(ControlHandle c, ProcRectValeurControle procRect, ProcDessinValeurControle dessin,
            ControlActionProcPtr action, Boolean flottant, ControlHandle *suivant)
{
    *suivant = nullptr;
    Rect champ;
    procRect(c, &champ);
    ExtendedTEHandle te = ExtendedTENew(&champ, &champ);
    if (!te)
        return kFinTerminee;
    char texte[32];
    if (flottant)
        snprintf(texte, sizeof texte, "%.2f", (*c)->contrlValue * 0.001);
    else
        snprintf(texte, sizeof texte, "%d", (int)(*c)->contrlValue);
    ExtendedTESetText(texte, (int32_t)strlen(texte), te);
    ExtendedTECalText(te);
    ExtendedTESetSelect(0, (*te)->length, te);
    ExtendedTEActivate(te);

    Fin fin = kFinTerminee;
    for (bool encore = true; encore;) {
        if (dessin)
            dessin(c, kPartieEdition);
        Rect cadre = champ;
        InsetRect(&cadre, -1, -1);
        _FrameRect(&cadre);
        CarboniseExtendedTEUpdate(&champ, te);

        Idle();
        EventRecord e;
        if (!WaitNextEvent(everyEvent, &e, kSommeil, nullptr)) {
            ExtendedTEIdle(te);
            continue;
        }
        switch (e.what) {
        case mouseDown: {
            CacheBulleAide();
            Point p = e.where;
            GlobalToLocal(&p);
            if (_PtInRect(p, &champ))
                CarboniseExtendedTEClick(p, (e.modifiers & shiftKey) != 0, te);
            else
                encore = false;
            AttendRelache();
            break;
        }
        case keyDown:
        case autoKey: {
            const uint8_t car = (uint8_t)(e.message & 0xFF);
            if (car == kTab) {
                ControlHandle autre = ControleSuivant(c);
                *suivant = autre;
                fin = kFinSuivant;
                encore = false;
            } else if (car == kRetour || car == kEntree) {
                encore = false;
            } else {
                CarboniseExtendedTEKey(car, te);
                int32_t v;
                if (LitValeur(te, flottant, &v) && v != (*c)->contrlValue) {
                    const int32_t mini = (*c)->contrlMin, maxi = (*c)->contrlMax;
                    SetControl32BitValue(c, v < mini ? mini : v > maxi ? maxi : v);
                    if (action)
                        action(c, 0);
                }
            }
            break;
        }
        case updateEvt: {
            // Windows are brought up to date, or their update would come
            // back at every turn.
            WindowPtr w = (WindowPtr)(uintptr_t)e.message;
            if (IsDialogEvent(&e)) {
                DialogPtr quel = nullptr;
                int16_t item = 0;
                DialogSelect(&e, &quel, &item);
            } else if (w) {
                BeginUpdate(w);
                EndUpdate(w);
            }
            _SetPort(CarboniseGetWindowPort((*c)->contrlOwner));
            break;
        }
        default:
            ExtendedTEIdle(te);
            break;
        }
    }

    Rect zone = champ;
    InsetRect(&zone, -1, -1);
    EffaceRectFondTheme(&zone);
    InvalRect(&zone);
    ExtendedTEDispose(te);
    Draw1Control(c);
    return fin;
}

} // namespace

void EditeValeurControle(ControlHandle controle, ProcRectValeurControle rect, ProcDessinValeurControle dessin,
                         ControlActionProcPtr action, Boolean flottant)
{
    if (!controle || !*controle || !rect || !(*controle)->contrlOwner)
        return;
    GrafPtr avant = nullptr;
    GetPort(&avant);
    _SetPort(CarboniseGetWindowPort((*controle)->contrlOwner));
    const int16_t police = (int16_t)qd.thePort->txFont, face = qd.thePort->txFace;
    const float taille = qd.thePort->txSize;
    sEdition = true;
    TextFont(GetPoliceStandard(0));
    TextSize(kTaillePolice);
    TextFace(0);
    TeloSetProcessUnderMouse(false);

    ControlHandle c = controle;
    for (;;) {
        ControlHandle suivant = nullptr;
        if (EditeUn(c, rect, dessin, action, flottant, &suivant) != kFinSuivant || !suivant)
            break;
        c = suivant;
    }

    TeloSetProcessUnderMouse(true);
    sEdition = false;
    TextFont(police);
    TextSize(taille);
    TextFace(face);
    _SetPort(avant);
}

Boolean EditionValeurEnCours(void) { return sEdition; }
