// Markers of a digital track (see the header).
#include "BreMarqueursPisteNumerique.h"

#include "Annulation.h"
#include "BREPOBJ.h"
#include "BreAlertes.h"
#include "BreDocument.h"
#include "BreEnTete.h"
#include "BreMemoire.h"
#include "BreScrapAudio.h"
#include "Memory.h"
#include "PisteNumerique.h"
#include "Portees.h"
#include "SCONTENU.h"
#include "SVUEPAGE.h"
#include "SVUEPAGESuivi.h"
#include "TempsEchantillons.h"

#include <stdlib.h>
#include <string.h>

static const OSType kTagMarqueurs = TELO_FOURCC('M', 'r', 'k', '1');
static const OSType kTagCopie = TELO_FOURCC('d', 'm', 'p', '1');

// Undo kinds of the commands, and the window updates they ask for.
enum { kUndoAjouteMarqueur = 123, kUndoSupprimeMarqueurs = 125 };
enum { kMiseAJourPiste = 9, kMiseAJourTout = 15 };

// Success is judged by the size read back after the resize, so a caller must not write into the
// new bytes when this returns false.
static Boolean Retaille(Handle h, Size taille)
{
    RetailleHandle(h, taille);
    return GetTailleHandle(h) == taille;
}

// The staff's count is cut to the bytes the handle holds: a count of 5 over 12 bytes gives 3. A
// null staff, a missing handle or a negative count gives 0, so the loops of the other functions
// need no check of their own.
int32_t GetNbMarqueurs(PorteeHdl portee)
{
    if (!portee || !(*portee)->marqueurs || (*portee)->nbMarqueurs <= 0)
        return 0;
    const int32_t dans = (int32_t)(GetTailleHandle((*portee)->marqueurs) / 4);
    return (*portee)->nbMarqueurs < dans ? (*portee)->nbMarqueurs : dans;
}

// An index outside the list gives 0, which is also a valid position; check the index against
// GetNbMarqueurs when the difference matters.
uint32_t GetMarqueur(PorteeHdl portee, int32_t index)
{
    if (index < 0 || index >= GetNbMarqueurs(portee))
        return 0;
    uint32_t m;
    memcpy(&m, *(*portee)->marqueurs + (Size)index * 4, 4);
    return m;
}

int16_t CompareMarqueurs(int32_t a, int32_t b) { return a < b ? -1 : (a > b ? 1 : 0); }

// Signed order puts 0x80000000 before 0. The values are compared rather than subtracted, as a
// difference could overflow.
static int Compare(const void *a, const void *b)
{
    int32_t x, y;
    memcpy(&x, a, 4);
    memcpy(&y, b, 4);
    return CompareMarqueurs(x, y);
}

static void Trie(PorteeHdl portee)
{
    const int32_t n = GetNbMarqueurs(portee);
    if (n < 2)
        return;
    Handle h = (*portee)->marqueurs;
    // The block stays locked while qsort works on its raw address.
    const SignedByte etat = VerrouilleHandle(h);
    qsort(*h, (size_t)n, 4, Compare);
    DeverrouilleHandle(h, etat);
}

Handle DupliqueMarqueurs(PorteeHdl portee)
{
    const int32_t n = GetNbMarqueurs(portee);
    if (n == 0)
        return nullptr;
    // The source list is dereferenced after the allocation, so the copy starts from the block's
    // current address.
    Handle h = NewHandleMem((Size)n * 4, kTagCopie);
    if (h)
        memcpy(*h, *(*portee)->marqueurs, (size_t)n * 4);
    return h;
}

int32_t AjouteMarqueurVide(PorteeHdl portee)
{
    if (!portee)
        return -1;
    const int32_t n = GetNbMarqueurs(portee);
    // The count is kept in 16 signed bits, so 32767 markers is the ceiling.
    if (n >= 32767)
        return -1;
    Handle h = (*portee)->marqueurs;
    if (!h) {
        h = NewHandleMem(4, kTagMarqueurs);
        if (!h)
            return -1;
        (*portee)->marqueurs = h;
    } else if (!Retaille(h, (Size)(n + 1) * 4)) {
        // The count has not been raised yet, so a failed resize leaves the list as it was.
        return -1;
    }
    // The 0 at the end breaks the ascending order until SetMarqueur stores the real position and
    // sorts.
    const uint32_t zero = 0;
    memcpy(*h + (Size)n * 4, &zero, 4);
    (*portee)->nbMarqueurs = (int16_t)(n + 1);
    return n;
}

void SupprimeMarqueur(PorteeHdl portee, int32_t index)
{
    const int32_t n = GetNbMarqueurs(portee);
    if (index < 0 || index >= n) {
        ErreurFichier("BreMarqueursPisteNumerique", index);
        return;
    }
    uint8_t *o = (uint8_t *)*(*portee)->marqueurs;
    // Removing index 1 of 4 moves the 8 bytes at offset 8 down to offset 4; the regions overlap,
    // hence memmove.
    memmove(o + (size_t)index * 4, o + (size_t)(index + 1) * 4, (size_t)(n - index - 1) * 4);
    (*portee)->nbMarqueurs = (int16_t)(n - 1);
    // An emptied list gives up its handle, so the next append starts again with a fresh 4-byte
    // one.
    if (n - 1 == 0)
        SupprimeMarqueurs(portee);
    else
        Retaille((*portee)->marqueurs, (Size)(n - 1) * 4);
}

void SupprimeMarqueurs(PorteeHdl portee)
{
    if (!portee)
        return;
    DisposeHandleMem((*portee)->marqueurs);
    (*portee)->marqueurs = nullptr;
    (*portee)->nbMarqueurs = 0;
}

int32_t SetMarqueur(PorteeHdl portee, int32_t index, uint32_t position)
{
    const int32_t n = GetNbMarqueurs(portee);
    if (index < 0 || index >= n)
        return -1;
    memcpy(*(*portee)->marqueurs + (Size)index * 4, &position, 4);
    Trie(portee);
    // Sorting may have moved the entry, so it is looked up again. Setting index 0 of 100, 200, 300
    // to 250 gives 200, 250, 300 and returns 1.
    for (int32_t k = n - 1; k >= 0; k--)
        if (GetMarqueur(portee, k) == position)
            return k;
    return -1;
}

int32_t AjouteMarqueur(PorteeHdl portee, uint32_t position)
{
    // The duplicate test must come before the append: the provisional 0 would otherwise match a
    // request for position 0.
    if (ChercheMarqueur(portee, position) >= 0)
        return -1;
    const int32_t k = AjouteMarqueurVide(portee);
    return k < 0 ? -1 : SetMarqueur(portee, k, position);
}

int16_t SupprimeMarqueursPlage(PorteeHdl portee, uint32_t debut, uint32_t nb)
{
    // The end is computed in 64 bits, as a start near the 32-bit limit plus the length would wrap.
    // With debut 100 and nb 50, markers 100 to 149 go.
    const int64_t fin = (int64_t)(int32_t)debut + nb;
    // Going down from the last index, a removal shifts just the entries already examined.
    for (int32_t k = GetNbMarqueurs(portee) - 1; k >= 0; k--) {
        const int64_t m = (int32_t)GetMarqueur(portee, k);
        if (m >= (int32_t)debut && m < fin)
            SupprimeMarqueur(portee, k);
    }
    return 1;
}

uint32_t MarqueurSuivant(PorteeHdl portee, uint32_t position)
{
    const int32_t n = GetNbMarqueurs(portee);
    // The list is ascending, so the first hit is the nearest. With markers 100 and 200, position
    // 100 gives 100 and position 201 gives the track length.
    for (int32_t k = 0; k < n; k++) {
        const uint32_t m = GetMarqueur(portee, k);
        if (CompareMarqueurs((int32_t)m, (int32_t)position) >= 0)
            return m;
    }
    return GetLongueurFluxPiste(portee);
}

uint32_t MarqueurPrecedent(PorteeHdl portee, uint32_t position)
{
    for (int32_t k = GetNbMarqueurs(portee) - 1; k >= 0; k--) {
        const uint32_t m = GetMarqueur(portee, k);
        if (CompareMarqueurs((int32_t)m, (int32_t)position) < 0)
            return m;
    }
    return 0;
}

int32_t ChercheMarqueur(PorteeHdl portee, uint32_t position)
{
    const int32_t n = GetNbMarqueurs(portee);
    for (int32_t k = 0; k < n; k++)
        if (GetMarqueur(portee, k) == position)
            return k;
    return -1;
}

// The waveform staff the caret stands in and the caret in its samples;
// null when the selection is not a position in a digital track.
static PorteeHdl PorteeCurseur(SDoc *pane, PartitionHdl *partition, uint32_t *position)
{
    PartitionHdl p = pane ? pane->partitionCourante : nullptr;
    // This test comes first because the selection's top is then used as a staff index and its left
    // as a tick. The outputs are written only on success.
    if (!p || !EstSelectionPositionAudio(p))
        return nullptr;
    PorteeHdl portee = (*p)->portees[(*p)->selection.top];
    const int32_t debut = (*p)->selection.left;
    const int32_t e = TickToEchantillon(p, GetFrequencePisteNumerique(portee), (uint32_t)(debut < 0 ? 0 : debut));
    *partition = p;
    *position = (uint32_t)(e < 0 ? 0 : e);
    return portee;
}

void AjouteMarqueurCurseur(SDoc *pane)
{
    PartitionHdl partition;
    uint32_t position;
    PorteeHdl portee = PorteeCurseur(pane, &partition, &position);
    if (!portee)
        return;
    // The undo state is taken before the list changes.
    PrepareUndoPortee(portee, kUndoAjouteMarqueur);
    AjouteMarqueur(portee, position);
    MetAJourFenetreDocument(pane, kMiseAJourPiste);
    MarqueDocumentModifie(pane, 0);
}

void AllerMarqueurSuivant(SDoc *pane)
{
    PartitionHdl partition;
    uint32_t position;
    PorteeHdl portee = PorteeCurseur(pane, &partition, &position);
    if (!portee)
        return;
    const uint32_t longueur = GetLongueurFluxPiste(portee);
    uint32_t m = MarqueurSuivant(portee, position);
    // A marker can lie past the end of the audio; the scroll then stops at the end.
    if (m > longueur)
        m = longueur;
    const int32_t t = (int32_t)EchantillonToTick(partition, GetFrequencePisteNumerique(portee), (int32_t)m);
    // The normal view is moved through its horizontal scroll bar, the others by scrolling to the
    // tick on this staff.
    if ((*partition)->modeAffichage != kVueNormale)
        DefileVersPosition(pane, portee, t, false, false);
    else
        SetValeurAscenseurH(pane, t);
    MetAJourFenetreDocument(pane, kMiseAJourTout);
}

void SupprimeTousMarqueurs(SDoc *pane)
{
    PartitionHdl partition = pane ? pane->partitionCourante : nullptr;
    // The staff comes from the selection itself, not from PorteeCurseur, so no caret position is
    // required here.
    PorteeHdl portee = partition ? GetPremierePorteeAudioSelection(partition) : nullptr;
    if (!portee)
        return;
    PrepareUndoPortee(portee, kUndoSupprimeMarqueurs);
    SupprimeMarqueurs(portee);
    MetAJourFenetreDocument(pane, kMiseAJourPiste);
    MarqueDocumentModifie(pane, 0);
}
