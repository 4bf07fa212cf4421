// The tutorial player. Its state lives in the project record: the frame
// shown, the composed picture (frame, pointer and objects), the tick at
// which the frame's time is up and the tick of the last step. A frame's
// score is handed to the background score player through a private
// temporary file, deleted once the player has read it.
#include "BreTutorielLecteur.h"

#include "BreTutorielDessin.h"
#include "BreTutorielFichier.h"
#include "BreTutorielImages.h"

#include "BreDossiers.h"
#include "BrePistesJeu.h"
#include "BrePlayKit.h"
#include "BreLectureDocument.h"
#include "SBMP.h"

#include "ColorManager.h"
#include "CompatAccessors.h"
#include "CopyBits.h"
#include "Dialogs.h"
#include "Memory.h"
#include "Offscreen.h"
#include "Paths.h"
#include "QuickDraw.h"
#include "QuickDrawRecords.h"
#include "Resources.h"
#include "Shapes.h"
#include "SoundManager.h"
#include "TimeManager.h"

#include <math.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

// Plays a tutorial through repeated calls to PasTutoriel, each of which does at most one stage and
// returns. With avancer set, a step loads the next frame, builds the composed picture in the order
// picture, pointer, objects, and sets the frame's deadline. Once the deadline has passed, the
// objects are removed and the pointer glides toward destCurseur; its arrival sets avancer again,
// and the last frame ends the play instead. Between steps everything is kept in the project
// record, where a tickDernierPas of 0 means that no step has been made since the position was last
// set. The decoding cache keeps the bare picture, from which the composed one is repaired.
enum {
    kTicksParSeconde = 60,
    kPixelsParTick = 4,
    kEtapeMax = 30,
    kSyntheSon = 5,
    kInitSon = 160
};

static int16_t sFichierSons;
static uint32_t HorlogeSysteme(void) { return TickCount(); }
static ProcTicksTutoriel sHorloge = HorlogeSysteme;
static ProcPauseTutoriel sPause = CarboniseDelay;
static void JoueSndResource(int16_t id);
static ProcSonTutoriel sSon = JoueSndResource;

void FixeHorlogeTutoriel(ProcTicksTutoriel horloge) { sHorloge = horloge ? horloge : HorlogeSysteme; }
void FixePauseTutoriel(ProcPauseTutoriel pause) { sPause = pause ? pause : CarboniseDelay; }
void FixeProcSonTutoriel(ProcSonTutoriel son) { sSon = son ? son : JoueSndResource; }
void FixeFichierSonsTutoriel(int16_t ref) { sFichierSons = ref; }
int16_t GetFichierSonsTutoriel(void) { return sFichierSons; }

static const RGBColor kNoir = {0, 0, 0};
static const RGBColor kBlanc = {65535, 65535, 65535};
static const RGBColor kGrisMarges = {40960, 40960, 40960};

static void FermeImage(Offscreen **image)
{
    if (*image)
        TeloClosePortOffscreen(*image);
    *image = nullptr;
}

// Null when the project has no size yet, so callers must accept a missing picture. The current
// port is put back afterwards, because the window's drawing relies on qd.thePort.
static Offscreen *NouvelleImageProjet(const ProjetTutoriel *projet)
{
    if (projet->largeur <= 0 || projet->hauteur <= 0)
        return nullptr;
    GrafPtr avant = qd.thePort;
    Offscreen *image = TeloCreatePortOffscreenScaled(projet->largeur, projet->hauteur, 32, 1);
    _SetPort(avant);
    return image;
}

// The old picture is closed and a new one made, so that it follows the project's present size.
static void RemplaceImageComposee(ProjetTutoriel *projet)
{
    FermeImage(&projet->image);
    projet->image = NouvelleImageProjet(projet);
}

// Leaves the player idle: with fini set, PasTutoriel does nothing but keep the score player
// running.
void RemiseAZeroTutoriel(ProjetTutoriel *projet)
{
    FermeCacheTutoriel(projet);
    FermeImage(&projet->image);
    projet->frameCourante = -1;
    projet->indexCache = 0;
    projet->fini = 1;
    projet->enPause = 0;
    projet->avancer = 0;
    projet->tickDernierPas = 0;
    projet->rectCurseur = Rect{0, 0, 0, 0};
}

void RedemarreTutoriel(ProjetTutoriel *projet)
{
    // The current frame is the one before the next to load, so -1 together with avancer makes the
    // next step load frame 0.
    projet->frameCourante = -1;
    FermeCacheTutoriel(projet);
    RemplaceImageComposee(projet);
    projet->enPause = 0;
    projet->rectCurseur = Rect{0, 0, 0, 0};
    projet->tickDernierPas = 0;
    projet->avancer = 1;
}

void ArreteSonTutoriel(void)
{
    // A frame's score plays on until it ends or the next one replaces it.
}

void PauseTutoriel(ProjetTutoriel *projet)
{
    ArreteSonTutoriel();
    projet->enPause = 1;
}

void ReprendTutoriel(ProjetTutoriel *projet)
{
    if (!projet->image)
        projet->image = NouvelleImageProjet(projet);
    projet->enPause = 0;
    // The time spent in pause must not count as pointer travel, or the pointer would jump a full
    // stage at once. A value of 0 is left alone because it still marks a step to come.
    if (projet->tickDernierPas != 0)
        projet->tickDernierPas = sHorloge();
    // The score starts again from its beginning, which also gives its sound to a frame that was
    // reached while paused.
    if (projet->frameCourante >= 0 && FrameASon(FrameTutorielA(projet, projet->frameCourante)))
        JoueSonFrameTutoriel(projet, projet->frameCourante);
}

Boolean EstEnPauseTutoriel(const ProjetTutoriel *projet) { return projet->enPause != 0; }
Boolean EstFiniTutoriel(const ProjetTutoriel *projet) { return projet->fini != 0; }

void AllerAFrameTutoriel(ProjetTutoriel *projet, int32_t n)
{
    const int32_t total = NombreFramesTutoriel(projet);
    // A number past the end becomes the last frame; a negative one, or an empty project, ends up
    // as frame 0 below.
    if (n >= total)
        n = total - 1;
    FermeCacheTutoriel(projet);
    RemplaceImageComposee(projet);
    projet->fini = 0;
    projet->rectCurseur = Rect{0, 0, 0, 0};
    projet->tickDernierPas = 0;
    projet->tickEcheance = 0;
    projet->avancer = 1;
    ArreteSonTutoriel();
    // One less than the wanted frame, since the step increments before it shows: for n = 5 this
    // stores 4.
    projet->frameCourante = (int16_t)((n > 0 ? n : 0) - 1);
    // Paused, yet with tickDernierPas at 0, so PasTutoriel lets exactly one step through: the
    // frame appears silently and then stays.
    projet->enPause = 1;
}

int32_t NumeroFrameAfficheeTutoriel(const ProjetTutoriel *projet)
{
    // Before the first step the current frame is still one behind. After a jump to frame 5 it is 4
    // and the answer 4 + 1; once the step is made it is 5 and the answer stays 5.
    return projet->frameCourante + (projet->tickDernierPas == 0 ? 1 : 0);
}

void JoueSonFrameTutoriel(ProjetTutoriel *projet, int32_t n)
{
    FrameTutoriel *frame = FrameTutorielA(projet, n);
    const int32_t i = ChercheObjetSon(frame);
    // This also covers a bad frame number, for which the frame is null and the search finds
    // nothing.
    if (i < 0)
        return;
    const ObjetTutoriel *objet = ObjetTutorielA(frame, i);
    if (!objet->donnees)
        return;
    ArreteSonTutoriel();
    // The temporary folder is made the current one to learn its path, so the caller's path is
    // saved here and restored on every way out below.
    PreservePath();
    char dossier[1024];
    if (FixeDossierTemporaire() == noErr && TeloGetCurrentDir(dossier, sizeof dossier)) {
        // A name of our own, made with O_EXCL, so nothing else in the
        // folder can stand in for the score.
        char chemin[1100];
        snprintf(chemin, sizeof chemin, "%s/Korbaste-XXXXXX.mus", dossier);
        // The 4 is the length of the suffix ".mus", which mkstemps leaves in place while it fills
        // in the X's before it.
        const int fd = mkstemps(chemin, 4);
        if (fd >= 0) {
            const Size taille = GetTailleHandle(objet->donnees);
            const ssize_t ecrits = write(fd, *objet->donnees, (size_t)taille);
            const Boolean bon = ecrits == (ssize_t)taille;
            // A score cut short by a full disk is not played: the write must be complete and the
            // close must succeed.
            if (close(fd) == 0 && bon)
                JoueFichierArrierePlan(chemin);
            unlink(chemin);
        }
    }
    RestorePath();
}

static void JoueSndResource(int16_t id)
{
    const int16_t courant = CurResFile();
    if (sFichierSons)
        UseResFile(sFichierSons);
    Handle son = GetResource(TELO_FOURCC('s', 'n', 'd', ' '), id);
    // Once detached, the handle belongs to this function, which may then dispose of it without
    // harming the resource map.
    if (son)
        DetachResource(son);
    // Restored before the null test, so that a missing sound does not leave the resource chain
    // changed.
    UseResFile(courant);
    if (!son)
        return;
    SndChannel *canal = nullptr;
    if (SndNewChannel(&canal, kSyntheSon, kInitSon, nullptr) == noErr && canal) {
        // The false asks for synchronous play: the call returns when the sound is over, and the
        // channel can then be disposed of.
        SndPlay(canal, son, false);
        SndDisposeChannel(canal, false);
    }
    DisposeHandle(son);
}

void JoueSonRessourceTutoriel(int16_t id) { sSon(id); }

// Codes 3 and 4 are built from the simpler ones: 4 plays 128, waits 10 ticks, plays 129, waits 20,
// then plays 128, waits 10 and plays 129 again. An unknown code is silent.
void JoueClicTutoriel(int32_t code)
{
    switch (code) {
    case 1:
        JoueSonRessourceTutoriel(128);
        break;
    case 2:
        JoueSonRessourceTutoriel(129);
        break;
    case 3:
        JoueClicTutoriel(1);
        sPause(10);
        JoueClicTutoriel(2);
        break;
    case 4:
        JoueClicTutoriel(3);
        sPause(20);
        JoueClicTutoriel(3);
        break;
    case 5:
        JoueSonRessourceTutoriel(131);
        break;
    case 6:
        JoueSonRessourceTutoriel(132);
        break;
    case 7:
        JoueSonRessourceTutoriel(133);
        break;
    default:
        break;
    }
}

void AfficheImageTutoriel(Offscreen *image, const Rect *miseAJour, GrafPtr port, const Rect *d)
{
    if (!image || !port || !d)
        return;
    Rect s = image->portRect;
    const float ls = (float)(s.right - s.left), hs = (float)(s.bottom - s.top);
    if (ls <= 0 || hs <= 0)
        return;
    // The smaller ratio keeps the proportions, and the picture is never enlarged. An 800 by 600
    // picture in a 400 by 400 rectangle gets 0.5, the lesser of 0.5 and 0.67.
    float echelle = fminf((float)(d->right - d->left) / ls, (float)(d->bottom - d->top) / hs);
    if (echelle > 1)
        echelle = 1;
    if (echelle <= 0)
        return;
    // The update area narrows the drawing at full size alone; a reduced picture is drawn whole,
    // which avoids rounding seams between scaled pieces.
    if (miseAJour && fabsf(echelle - 1) < 0.001f) {
        Rect section;
        if (!SectRect(&s, miseAJour, &section))
            return;
        s = section;
    }
    Rect t = {(int16_t)(s.top * echelle), (int16_t)(s.left * echelle), (int16_t)(s.bottom * echelle),
              (int16_t)(s.right * echelle)};
    _OffsetRect(&t, d->left, d->top);
    GrafPtr avant = qd.thePort;
    _SetPort(port);
    if (echelle < 1) {
        // Centres a reduced picture: 400 by 300 in a 400 by 400 rectangle gives dh 0 and dv 50,
        // hence a band of 50 above and below. At full size the picture stays at the top left.
        const int16_t dh = (int16_t)(((d->right - d->left) - (t.right - t.left)) / 2);
        const int16_t dv = (int16_t)(((d->bottom - d->top) - (t.bottom - t.top)) / 2);
        _OffsetRect(&t, dh, dv);
        if (!miseAJour) {
            RGBForeColor(&kGrisMarges);
            if (dh != 0) {
                const Rect gauche = {d->top, d->left, d->bottom, t.left};
                const Rect droite = {d->top, t.right, d->bottom, d->right};
                PaintRect(&gauche);
                PaintRect(&droite);
            }
            if (dv != 0) {
                const Rect haut = {d->top, d->left, t.top, d->right};
                const Rect bas = {t.bottom, d->left, d->bottom, d->right};
                PaintRect(&haut);
                PaintRect(&bas);
            }
        }
    }
    // CopyBits tints what it copies with the port's colours, so they must be black and white for
    // the pixels to arrive unchanged.
    RGBForeColor(&kNoir);
    RGBBackColor(&kBlanc);
    CopyBits(GetPortBitMapForCopyBits(image), GetPortBitMapForCopyBits(port), &s, &t, srcCopy, nullptr);
    _SetPort(avant);
}

void AfficheImageDialogue(Offscreen *image, DialogPtr dialogue, const Rect *rect)
{
    AfficheImageTutoriel(image, nullptr, GetDialogPort(dialogue), rect);
}

void RedessineTutoriel(ProjetTutoriel *projet, const Rect *rect)
{
    if (projet->image)
        AfficheImageTutoriel(projet->image, nullptr, qd.thePort, rect);
}

int32_t EtapeCurseurTutoriel(uint32_t ticks)
{
    // The product is taken in 64 bits because a first step may count ticks from 0, and a large
    // count could wrap to a small stage. 5 ticks give 20 pixels, 8 give 32, cut to 30.
    const uint64_t etape = (uint64_t)ticks * kPixelsParTick;
    return etape > kEtapeMax ? kEtapeMax : (int32_t)etape;
}

void DeplacementCurseurTutoriel(int32_t dh, int32_t dv, int32_t etape, int32_t *pasH, int32_t *pasV)
{
    *pasH = *pasV = 0;
    const int32_t ah = abs(dh), av = abs(dv);
    if (ah == 0 && av == 0)
        return;
    // The longer axis moves by the stage and the other in proportion: (100, -50) with a stage of
    // 20 gives (20, -10). When the stage covers what is left, both offsets are exact, so the
    // pointer lands on its destination without a rounding remainder.
    if (ah >= av) {
        const int32_t long_ = etape < ah ? etape : ah;
        *pasH = dh > 0 ? long_ : -long_;
        *pasV = (int32_t)((int64_t)dv * long_ / ah);
    } else {
        const int32_t long_ = etape < av ? etape : av;
        *pasV = dv > 0 ? long_ : -long_;
        *pasH = (int32_t)((int64_t)dh * long_ / av);
    }
}

uint32_t EcheanceFrameTutoriel(uint32_t maintenant, int32_t dureeMs)
{
    // 2500 ms gives 150 ticks; a duration under one tick gives 0, so the time is up at once.
    return maintenant + (uint32_t)((int64_t)dureeMs * kTicksParSeconde / 1000);
}

// Whole-picture and partial copies between pictures of the project's size.
static void CopieZone(Offscreen *dst, Offscreen *src, const Rect *zone)
{
    if (!dst || !src)
        return;
    Rect r;
    // The zone is clipped to the destination alone, which is why both pictures must have the same
    // size. This also keeps a pointer partly off the picture within the buffers.
    if (!SectRect(zone, &dst->portRect, &r))
        return;
    const uint32_t rd = TeloGetRowBytesPort(dst), rs = TeloGetRowBytesPort(src);
    uint8_t *d = (uint8_t *)TeloGetBufferOffscreen(dst);
    const uint8_t *s = (const uint8_t *)TeloGetBufferOffscreen(src);
    for (int32_t y = r.top; y < r.bottom; y++)
        memcpy(d + (size_t)y * rd + (size_t)r.left * 4, s + (size_t)y * rs + (size_t)r.left * 4,
               (size_t)(r.right - r.left) * 4);
}

static void CopieImageEntiere(Offscreen *dst, Offscreen *src)
{
    if (dst && src)
        CopieZone(dst, src, &src->portRect);
}

static void DessineCurseurFrame(ProjetTutoriel *projet, const FrameTutoriel *frame)
{
    // Drawn at the project's rectangle, not the frame's, because the project's moves during the
    // glide.
    if (frame->curseur && projet->image)
        DessineCurseurTutoriel(projet->image, (const uint8_t *)*frame->curseur,
                               (int32_t)GetTailleHandle(frame->curseur), &projet->rectCurseur);
}

static void DessineObjets(ProjetTutoriel *projet, const FrameTutoriel *frame)
{
    if (!projet->image)
        return;
    GrafPtr avant = qd.thePort;
    _SetPort(projet->image);
    const Rect clip = {0, 0, projet->hauteur, projet->largeur};
    const int32_t n = NombreObjetsFrame(frame);
    for (int32_t i = 0; i < n; i++) {
        // The record is copied out, so nothing here depends on a pointer into the handle's block
        // while drawing calls run.
        const ObjetTutoriel objet = ((const ObjetTutoriel *)*frame->objets)[i];
        switch (objet.genre) {
        case kObjetBulle:
            DessineBulleTutoriel(&clip, &objet);
            break;
        case kObjetImage:
            if (objet.donnees) {
                char message[kTailleMessageBMP];
                message[0] = 0;
                DessineBMP(objet.donnees, &objet.rect, 0, message, false);
            }
            break;
        case kObjetLoupe:
            DessineLoupeTutoriel(&objet);
            break;
        default:
            break;
        }
    }
    _SetPort(avant);
}

// The frame's picture decoded again into the composed picture.
static void RecomposeFrame(ProjetTutoriel *projet, int32_t index)
{
    Offscreen *image = ImageCacheTutoriel(projet, index);
    if (!image)
        return;
    if (!projet->image)
        projet->image = NouvelleImageProjet(projet);
    // A copy, because pointer and objects are drawn over it while the cache must keep the bare
    // picture. If decoding failed, the composed picture keeps its former content.
    CopieImageEntiere(projet->image, image);
}

static void Montre(ProjetTutoriel *projet)
{
    AfficheImageTutoriel(projet->image, nullptr, qd.thePort, &projet->rectAffichage);
}

// The pointer's stage toward its destination; false when it did not move.
static void AvanceCurseur(ProjetTutoriel *projet, const FrameTutoriel *frame, uint32_t maintenant)
{
    const int32_t etape = EtapeCurseurTutoriel(maintenant - projet->tickDernierPas);
    if (etape == 0)
        return;
    const int32_t dh = frame->destCurseur.left - projet->rectCurseur.left;
    const int32_t dv = frame->destCurseur.top - projet->rectCurseur.top;
    // Arrival is noticed on the step after the last move; the next call of PasTutoriel then loads
    // the following frame.
    if (dh == 0 && dv == 0) {
        projet->avancer = 1;
        Montre(projet);
        return;
    }
    const Rect avant = projet->rectCurseur;
    // Wipes the old pointer with the bare picture. This works because PasTutoriel has removed the
    // objects before the glide; an object under the pointer would otherwise lose a piece.
    if (Offscreen *image = ImageCacheTutoriel(projet, projet->frameCourante))
        CopieZone(projet->image, image, &avant);
    int32_t ph, pv;
    DeplacementCurseurTutoriel(dh, dv, etape, &ph, &pv);
    _OffsetRect(&projet->rectCurseur, (int16_t)ph, (int16_t)pv);
    DessineCurseurFrame(projet, frame);
    if (!projet->image)
        return;
    Rect zone, visible;
    // One update covers the old and the new place, so the wiped background and the moved pointer
    // reach the port together.
    _UnionRect(&avant, &projet->rectCurseur, &zone);
    if (SectRect(&zone, &projet->image->portRect, &visible))
        AfficheImageTutoriel(projet->image, &visible, qd.thePort, &projet->rectAffichage);
}

void PasTutoriel(ProjetTutoriel *projet)
{
    if (!projet || projet->fini) {
        MetAJourPistesJeu();
        return;
    }
    const int32_t n = NombreFramesTutoriel(projet);
    if (n == 0 || projet->frameCourante >= n) {
        projet->fini = 1;
        MetAJourPistesJeu();
        return;
    }
    // The pause takes hold after the first step, so a frame chosen while paused still gets drawn.
    if (projet->enPause && projet->tickDernierPas != 0) {
        MetAJourPistesJeu();
        return;
    }
    const uint32_t maintenant = sHorloge();
    FrameTutoriel frame;
    if (projet->avancer) {
        if (projet->tickEcheance > maintenant)
            goto fin;
        // On failure the current frame and avancer stay as they were, so a running player tries
        // the same frame again at its next step.
        if (!ChargeFrameTutoriel(projet, projet->frameCourante + 1, &frame))
            goto fin;
        projet->frameCourante++;
        if (projet->frameCourante >= n)
            goto fin;
        if (!projet->enPause)
            JoueSonFrameTutoriel(projet, projet->frameCourante);
        projet->rectCurseur = frame.rectCurseur;
        RecomposeFrame(projet, projet->frameCourante);
        DessineCurseurFrame(projet, &frame);
        DessineObjets(projet, &frame);
        projet->avancer = 0;
        projet->tickEcheance = EcheanceFrameTutoriel(maintenant, frame.duree);
        Montre(projet);
        // Played after the picture is shown, since sounds and the pauses between them hold up the
        // step.
        if (frame.clic && !projet->enPause)
            JoueClicTutoriel(frame.clic);
    } else if (projet->tickEcheance <= maintenant) {
        if (!ChargeFrameTutoriel(projet, projet->frameCourante, &frame))
            goto fin;
        // 0 means that the objects are already gone. It also keeps the deadline test above true,
        // so later steps go straight to the glide.
        if (projet->tickEcheance != 0) {
            // The objects vanish: the picture and the pointer alone.
            RecomposeFrame(projet, projet->frameCourante);
            DessineCurseurFrame(projet, &frame);
            projet->tickEcheance = 0;
            Montre(projet);
        }
        if (projet->frameCourante + 1 < n)
            AvanceCurseur(projet, &frame, maintenant);
        else {
            // The last frame has nowhere to glide to: its time being up ends the tutorial and
            // gives back both pictures.
            FermeCacheTutoriel(projet);
            FermeImage(&projet->image);
            projet->tickEcheance = 0;
            projet->enPause = 0;
            projet->rectCurseur = Rect{0, 0, 0, 0};
            projet->indexCache = 0;
            projet->frameCourante = -1;
            projet->fini = 1;
            projet->avancer = 1;
        }
    }
fin:
    // Failed steps pass here too. The tick is the base for the next stage's length, and being
    // nonzero it tells that the position has had its step.
    projet->tickDernierPas = maintenant;
    MetAJourPistesJeu();
}
