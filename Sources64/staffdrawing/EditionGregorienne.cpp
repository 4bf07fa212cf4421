// Gregorian editing tools. A neume is rebuilt from the element list for
// every click; joining a neume only moves the ends of its kind-0 link.
#include "BrePaletteApparence.h"
#include "BreNomsNotes.h"
#include "BrePaletteGregorien.h"
#include "BrePaletteDuree.h"
#include "BrePaletteEdite.h"
#include "EditionGregorienne.h"

#include "Annulation.h"
#include "AttributsElement.h"
#include "BREPOBJ.h"
#include "SMARQUES.h"
#include "BreAccesPortee.h"
#include "BreAlertes.h"
#include "BreAudition.h"
#include "BreDocument.h"
#include "BrePaletteAlteration.h"
#include "BrePaletteBarre.h"
#include "BrePaletteDuree.h"
#include "BrePaletteEdite.h"
#include "BrePaletteSilence.h"
#include "BreCurseurs.h"
#include "BrePalettes.h"
#include "BreDivers.h"
#include "BreLiaison.h"
#include "BreLongRect.h"
#include "BreSelectionElements.h"
#include "BreSouris.h"
#include "BreLiaison.h"
#include "CompatAccessors.h"
#include "ExtendedTE.h"
#include "SGRAPHIX.h"
#include "CouleursPortee.h"
#include "MiseAJourPartition.h"
#include "Neumes.h"
#include "PorteeGregorienne.h"
#include "Portees.h"
#include "PositionsElements.h"
#include "Preferences.h"
#include "SCONTENU.h"
#include "SPOSITIO.h"
#include "SRESOLUT.h"
#include "SSELECT.h"
#include "TempsElements.h"
#include "TeloTypes.h"

#include <cmath>
#include <cstring>
#include <string>

namespace {

// kDistanceSansNote is the "no note found" distance and lies far above kDistanceMaxNote, the
// largest whole distance, in layout units, at which a click still picks a note.
enum {
    kDistanceSansNote = 9999,
    kDistanceMaxNote = 7,
    kDemiNoire = 10080,  // an eighth note: how far a divisio stands from its neume
    kDureeDivisio = 5040,
    kUndoInsertion = 2,
    kUndoSuppression = 3,
    kUndoDeplacement = 23,
    kUndoAspect = 31,
    kUndoEpisemes = 103,
    kModeEditionSansInsertion = 3
};

// Pitches are compared after a cast to uint8_t, so a stored -1 reads as 255. Such an element
// passes both the "hauteur < 1" test for rests and the test for a divisio.
const uint8_t kHauteurDivisio = 255;

// A layout point is packed in 64 bits with x in the low half and y in the high half:
// 0x0000000500000064 is x = 100, y = 5. Going through unsigned types keeps the shift free of sign
// bits, and the last cast gives negative coordinates back.
int32_t XPoint(int64_t point) { return (int32_t)(uint32_t)(uint64_t)point; }
int32_t YPoint(int64_t point) { return (int32_t)(uint32_t)((uint64_t)point >> 32); }

// The pointer comes from a handle whose block can move when the list grows or shrinks. Fetch it
// again after an insertion or a deletion instead of keeping it. Null when the staff has no list.
EltPortee *Elements(PorteeHdl portee)
{
    return portee && (*portee)->elements ? (EltPortee *)*(*portee)->elements : nullptr;
}

int32_t NbElements(PorteeHdl portee) { return Elements(portee) ? (*portee)->nbElements : 0; }

PartitionHdl PartitionDe(PorteeHdl portee) { return (*portee)->partition; }

// An emptied neume has nbNotes == 0, which is how the searches below say "no neume". The two -1
// values keep element 0 and type 0 from passing for real answers.
void ViderNeume(Neume *neume)
{
    memset(neume, 0, sizeof *neume);
    neume->premier = -1;
    neume->type = -1;
}

// String n of the help list with "%s" replaced by a text; the text never
// acts as a format.
std::string ChaineAide(int16_t n, const char *texte = nullptr)
{
    std::string s = GetIndChaineUTF(kListeAideGregorien, n);
    const size_t p = s.find("%s");
    // Only the first "%s" is replaced, and a null text leaves an empty gap. A string without the
    // marker comes back as it is.
    if (p != std::string::npos)
        s.replace(p, 2, texte ? texte : "");
    return s;
}

std::string Description(const Neume &neume)
{
    char texte[256] = "";
    DecritNeume(&neume, texte, sizeof texte);
    return texte;
}

std::string NomNote(int16_t hauteur, int16_t octaveOmise)
{
    char nom[32] = "";
    FormateNomNote(hauteur, 2, octaveOmise, nom);
    return nom;
}

// The search of an insertion: only x matters.
struct Recherche {
    Neume A;
    Boolean touche;
    Boolean au_dela;
};

// Walks the list from left to right, one neume or one run of rests at a time. With touche set, A
// is the neume whose box spans ph. With au_dela set, ph falls before the end of a run of rests, or
// that run closes the list. With neither, A is the neume on the left of ph, or is empty if there
// is none to attach to.
Recherche ChercheInsertion(PorteeHdl portee, int32_t ph)
{
    Recherche r;
    ViderNeume(&r.A);
    r.touche = r.au_dela = false;
    Neume precedent, courant;
    ViderNeume(&precedent);
    const int32_t n = NbElements(portee);
    int32_t i = 0;
    while (i < n) {
        EltPortee *elements = Elements(portee);
        if (elements[i].hauteur < 1) {
            int32_t j = i;
            // The whole run is read before ph is compared. One divisio in it empties A and
            // precedent, so a note entered past a divisio is not attached to the neume before it.
            // Runs without a divisio leave A on the last neume.
            for (; j < n && elements[j].hauteur < 1; j++)
                if ((uint8_t)elements[j].hauteur == kHauteurDivisio) {
                    ViderNeume(&r.A);
                    ViderNeume(&precedent);
                }
            if (j >= n || GetPositionElement(portee, j - 1) > ph) {
                r.au_dela = true;
                return r;
            }
            i = j;
            continue;
        }
        const int32_t suivant = ConstruitNeume(portee, elements, i, n, GetPositionElement(portee, i), &courant);
        // ConstruitNeume gives the index after the neume. Should that not move forward, the step
        // of one element keeps the loop from running forever.
        i = suivant > i ? suivant : i + 1;
        if (courant.nbNotes == 0)
            continue;
        LongRect b;
        GetBoiteNeume(portee, &courant, &b);
        // Both edges of the box count as a hit.
        if (ph >= b.left && ph <= b.right) {
            r.A = courant;
            r.touche = true;
            return r;
        }
        // The first box wholly to the right of ph ends the search: the point is in the gap before
        // it, so the answer is the neume before the gap.
        if (b.left > ph) {
            r.A = precedent;
            return r;
        }
        precedent = courant;
        r.A = courant;
    }
    return r;
}

// Inserts an element at a time; a time before the staff's start puts it
// first. The index, or -1.
int32_t InsereAuTemps(PorteeHdl portee, EltPortee *e, int64_t t)
{
    if (t >= 0)
        return InsereElementAuTemps(portee, e, (uint32_t)t, 0, 1, 1);
    // Inserting at tick 0 would chord the new note with a first element
    // that starts there: put it in front instead.
    if (!InsereElementVide(portee, 0))
        return -1;
    // The copy takes over slot 0, which was opened just above. Clearing the chord flag makes it
    // stand as a note of its own, and the times are invalidated from 0 because every later element
    // has moved by one index.
    EltPortee copie = *e;
    copie.debut = kPasDeDebut;
    copie.drapeaux &= (uint8_t)~kDrapeauAccord;
    Elements(portee)[0] = copie;
    InvalideTempsElements(portee, 0);
    return 0;
}

// The signed 64-bit result lets callers subtract ticks without wrapping. A first note at tick 0,
// less 1, gives -1, which InsereAuTemps takes as "put it in front".
int64_t TempsElement(PorteeHdl portee, int32_t i) { return (int64_t)GetTempsElement(portee, i); }

// Restores the editing state of an insertion on every exit.
struct EtatInsertion {
    PartitionHdl partition;
    Boolean garde;
    // The old mode is read in the initializer list, before the body switches it off; otherwise the
    // destructor would restore the wrong value.
    explicit EtatInsertion(PartitionHdl p) : partition(p), garde(GetModeGardeMesures())
    {
        if (partition)
            SuspendLecture(partition);
        SetModeGardeMesures(false);
    }
    ~EtatInsertion()
    {
        SetModeGardeMesures(garde);
        if (partition)
            ReprendLecture(partition);
    }
    // A copy would resume playback and restore the mode twice, so copying is ruled out.
    EtatInsertion(const EtatInsertion &) = delete;
    EtatInsertion &operator=(const EtatInsertion &) = delete;
};

} // namespace

// Returns an index within the neume, to be added to neume->premier for the element index, or -1
// when no note is near enough. Note x values are compared as they are, while y values are relative
// to the staff and need its top added.
int32_t NoteNeumeProche(PorteeHdl portee, const Neume *neume, int64_t point)
{
    if (!portee || !neume)
        return -1;
    const int32_t ph = XPoint(point), pv = YPoint(point), haut = (*portee)->rectLayout.top;
    int32_t meilleure = -1, distanceMin = kDistanceSansNote;
    for (int16_t k = 0; k < neume->nbNotes && k < kNbNotesNeumeMax; k++) {
        const double dx = (double)neume->notes[k].x - ph, dy = (double)neume->notes[k].y + haut - pv;
        // The distance is cut to a whole number: dx = 3 and dy = 4 give 5, and 7.9 becomes 7 and
        // is still accepted, while 8 is refused. On a tie the earlier note wins, since a later one
        // must be strictly closer.
        int32_t d = (int32_t)std::sqrt(dx * dx + dy * dy);
        if (k == 0) {
            if (d > kDistanceSansNote - 1)
                d = kDistanceSansNote;
            else
                meilleure = 0;
            distanceMin = d;
        } else if (d < distanceMin) {
            distanceMin = d;
            meilleure = k;
        }
    }
    return distanceMin > kDistanceMaxNote ? -1 : meilleure;
}

// Returns the rank the new note will take, from 0 (before the first note) to the number of notes
// (after the last). Height matters as well as x, because notes of a neume can stand one above the
// other.
int32_t PlaceInsertionNeume(PorteeHdl portee, const Neume *neume, int64_t point)
{
    if (!portee || !neume)
        return 0;
    const int32_t ph = XPoint(point), pv = YPoint(point), haut = (*portee)->rectLayout.top;
    const int16_t n = std::min<int16_t>(neume->nbNotes, kNbNotesNeumeMax);
    for (int16_t k = 0; k < n; k++) {
        const NoteNeume &note = neume->notes[k];
        const int32_t yk = note.y + haut, wk = note.rect.right - note.rect.left;
        // Above a note, the limit for going before it moves left by one head width. With x = 100
        // and a head 6 wide, a click at 97 goes before the note if it is level or lower, but is
        // not taken as "before" if it is higher, where the limit is 94.
        const int32_t seuil = pv < yk ? note.x - wk : note.x;
        if (ph < seuil)
            return k;
        // Close to the note's x, height decides: a lower click goes before it, any other goes
        // after it and after all the notes stacked at the same x. With notes 1 and 2 sharing an x,
        // a click above note 1 gives place 3.
        if (std::abs(note.x - ph) < EchelleResolution(2)) {
            if (pv > yk)
                return k;
            int16_t j = (int16_t)(k + 1);
            while (j < n && neume->notes[j].x == note.x)
                j++;
            return j;
        }
    }
    return n;
}

// Inserts a divisio when modeSilence is set, otherwise a note, and returns the new element's index
// or -1. The undo record is not made here: callers prepare it first. When the click touches a
// neume, the note joins it through its link; otherwise it stands alone.
int32_t InsereNoteGregorien(SDoc *doc, PorteeHdl portee, int64_t point, uint8_t modeSilence, uint8_t episemaHaut,
                            uint8_t episemaBas, int32_t duree, int8_t alteration, int16_t hampe, uint32_t drapeaux,
                            int16_t couleur)
{
    if (!portee || !(*portee)->elements)
        return -1;
    PartitionHdl partition = PartitionDe(portee);
    // Lives until the function returns, so the early exits below also restore the mode and resume
    // playback.
    EtatInsertion etat(partition);
    const int32_t ph = XPoint(point);
    const Recherche r = ChercheInsertion(portee, ph);

    if (modeSilence) {
        int64_t t;
        if (r.au_dela || r.A.nbNotes == 0) {
            t = partition ? (int64_t)PositionXVersTemps(partition, ph) : 0;
        } else {
            LongRect b;
            GetBoiteNeume(portee, &r.A, &b);
            // The half of the box under the click picks the side. For a box from 100 to 140, x =
            // 120 puts the divisio after the neume and 119 before it. An untouched neume lies left
            // of the click, so its divisio goes after it.
            if ((b.left + b.right) / 2 <= ph)
                t = TempsElement(portee, r.A.dernier) + kDemiNoire;
            else
                t = std::max<int64_t>(TempsElement(portee, r.A.premier) - kDemiNoire, -1);
        }
        EltPortee e;
        InitElement(&e, kHauteurSilence, kDureeDivisio);
        e.octets1[1] = (uint8_t)couleur;
        e.octet5 = (uint8_t)GetEchelleAspect();
        const int32_t idx = InsereAuTemps(portee, &e, t);
        NormaliseLiensNeumes(portee);
        if (doc) {
            MarqueDocumentModifie(doc, 0);
            MetAJourFenetreDocument(doc, 1);
        }
        return idx;
    }

    int64_t t;
    int32_t place = -1;
    // A touched neume that already has four notes takes no more. The refusal comes before the list
    // is changed, and the -1 tells a drag to keep its original note.
    if (r.touche && r.A.nbNotes > 3) {
        Avertissement(nullptr, true, "%s", ChaineAide(1, GetNomNeume(r.A.type)).c_str());
        return -1;
    }
    if (r.touche) {
        place = PlaceInsertionNeume(portee, &r.A, point);
        // The notes of a neume are consecutive elements, so premier + place is the one the new
        // note must precede. One tick less than its time puts the new note just before it. When
        // place equals the number of notes, that element is the one following the neume.
        t = std::max<int64_t>(TempsElement(portee, r.A.premier + place) - 1, -1);
    } else if (r.A.nbNotes > 0) {
        t = TempsElement(portee, r.A.dernier) + 1;
    } else if (r.au_dela) {
        t = partition ? (int64_t)PositionXVersTemps(partition, ph) : 0;
    } else {
        t = -1;
    }

    EltPortee e;
    InitElement(&e, 0, (uint32_t)duree);
    e.debut = kPasDeDebut;
    e.hampeForcee = (uint8_t)hampe;
    e.octets1[1] = (uint8_t)couleur;
    e.octet5 = (uint8_t)GetEchelleAspect();
    const int32_t hauteur = (*portee)->procs.SetHauteurDepuisPoint
                                ? (*portee)->procs.SetHauteurDepuisPoint(portee, point, (uint8_t)alteration, &e, 0)
                                : SetHauteurDepuisPointGregorien(portee, point, (uint8_t)alteration, &e, 0);
    // The pitch is settled before the insertion, so a refused position leaves the list untouched.
    if (hauteur == -2)
        return -1;
    const int32_t idx = InsereAuTemps(portee, &e, t);
    if (idx < 0) {
        NormaliseLiensNeumes(portee);
        return -1;
    }
    // Bit 0 asks for the note to be nudged from its computed position to the clicked x. A plain
    // click sets it; a drag passes 0 and works out its own offset once the old note is gone.
    if (drapeaux & 1)
        SetDecalageAccord(portee, idx,
                          (int8_t)CalculeDecalageAccord(portee, idx, ph - GetPositionElement(portee, idx)));
    if (r.touche) {
        // The record keeps 16 bits of the number: read the whole one again.
        const uint32_t actuel = GetLienDebutNeume(portee, idx == r.A.premier ? idx + 1 : r.A.premier);
        const int32_t lien = actuel ? (int32_t)actuel : (int32_t)NouveauNumeroLien(partition);
        const Boolean seule = r.A.nbNotes == 1;
        // The link starts on the first note and ends on the last. With a neume at 5..6, a note
        // inserted at 5 takes the start from the old first note, now at 6, and the end stays on 7.
        // A single note had no pair of ends, so it receives the other one, at dernier + 1 because
        // it was shifted.
        if (idx == r.A.premier) {
            SetDebutLien(portee, idx, lien, nullptr, kLienArc);
            if (GetLienDebutNeume(portee, idx + 1))
                SetDebutLien(portee, idx + 1, 0, nullptr, kLienArc);
            if (seule)
                SetFinLien(portee, r.A.dernier + 1, lien, nullptr, kLienArc);
        } else if (idx == r.A.dernier + 1) {
            if (GetLienFinNeume(portee, r.A.dernier))
                SetFinLien(portee, r.A.dernier, 0, nullptr, kLienArc);
            SetFinLien(portee, idx, lien, nullptr, kLienArc);
            if (seule)
                SetDebutLien(portee, r.A.premier, lien, nullptr, kLienArc);
        }
    }
    if (Prefs.EchoNotePosee)
        JoueNotesMesure(portee, idx);
    if (GetLienDebutNeume(portee, idx))
        SetFormeLiaison(portee, idx, 4, 4, 600, 1800, 4, 4);
    if (episemaHaut)
        AjouteMarqueElement(portee, idx, kMarqueEpisemaHaut, 0, 0, 0, false);
    if (episemaBas)
        AjouteMarqueElement(portee, idx, kMarqueEpisemaBas, 0, 0, 0, false);
    RecalculeLiaisonsPartition(partition);
    if (partition)
        MarqueMiseAJourPartition(partition, 5);
    if (doc) {
        MarqueDocumentModifie(doc, 0);
        const uint32_t fin = GetTempsElement(portee, idx) + Elements(portee)[idx].duree;
        const LongRect &s = (*partition)->selection;
        // A selection wider than one tick is kept and the window is only scrolled. Otherwise the
        // selection moves to the end of the new note.
        if (s.right - s.left > 1)
            DefileVersObjet(doc, (*portee)->index, fin);
        else
            SelectionneTempsEtDefile(doc, fin, (*portee)->index, SpanPartitionUnitaire(doc), true);
        MetAJourFenetreDocument(doc, 15);
    }
    NormaliseLiensNeumes(portee);
    return idx;
}

// Does two jobs. With a duration chosen and insertion allowed, it adds a note or divisio;
// otherwise it applies the appearance palette's colour, scale and stem to the note nearest the
// click.
void CliqueNoteGregorien(SDoc *doc, PorteeHdl portee, int64_t point)
{
    if (!portee)
        return;
    const uint32_t duree = GetDureeCourante();
    if (duree > 0 && GetModeEditionCourant() != kModeEditionSansInsertion) {
        PrepareUndoPortee(portee, kUndoInsertion);
        InsereNoteGregorien(doc, portee, point, EstPaletteSilenceActive(), GetEpisemaHautPalette(),
                            GetEpisemaBasPalette(), (int32_t)duree, (int8_t)GetAlterationCourante(),
                            GetTypeTigeAspect(), 1, GetCouleurAspect());
    } else {
        Neume neume;
        if (TrouveNeumePoint(portee, point, 1, &neume, 0, 0)) {
            const int32_t k = NoteNeumeProche(portee, &neume, point);
            if (k >= 0) {
                const int32_t i = neume.premier + k;
                PrepareUndoPortee(portee, kUndoAspect);
                EltPortee *e = &Elements(portee)[i];
                // A colour of 0 or less leaves the note's own colour alone, whereas the scale is
                // written each time.
                if (GetCouleurAspect() > 0)
                    e->octets1[1] = (uint8_t)GetCouleurAspect();
                e->octet5 = (uint8_t)GetEchelleAspect();
                const int16_t sens = GetTypeTigeAspect();
                // A stem type of 0 keeps the present stem. Type 1 sets bit 0x04 and other types
                // clear it, so hampeForcee and the flag must change together before
                // PlaceObjetsAccord runs.
                if (sens != 0) {
                    e->hampeForcee = (uint8_t)sens;
                    if (sens == 1)
                        e->drapeaux |= 0x04;
                    else
                        e->drapeaux &= (uint8_t)~0x04;
                    PlaceObjetsAccord(portee, i);
                }
                RecalculeApresEditionPortee(doc, portee, 1);
            }
        }
    }
    NormaliseLiensNeumes(portee);
}

// Deletes one note but keeps the rest of its neume joined. The caller prepares the undo and calls
// NormaliseLiensNeumes afterwards, since removing one of two notes leaves both ends of the link on
// the same note.
void SupprimeNoteNeume(PorteeHdl portee, int32_t i)
{
    const int32_t n = NbElements(portee);
    if (i < 0 || i >= n)
        return;
    // The ends are handed on while the neighbours are still at i + 1 and i - 1, before the
    // deletion shifts the indices. Deleting 5 from a neume at 5..7 gives the start to 6. A
    // neighbour that already has such an end keeps its own.
    if (const uint32_t lien = GetLienDebutNeume(portee, i))
        if (i + 1 < n && !GetLienDebutNeume(portee, i + 1))
            SetDebutLien(portee, i + 1, (int32_t)lien, nullptr, kLienArc);
    if (const uint32_t lien = GetLienFinNeume(portee, i))
        if (i >= 1 && !GetLienFinNeume(portee, i - 1))
            SetFinLien(portee, i - 1, (int32_t)lien, nullptr, kLienArc);
    // Marking selects the element and TraiteElementsModifies then removes it, so i no longer
    // refers to this note after that call.
    MarqueElementModifie(portee, i);
    TraiteElementsModifies(portee);
    RecalculeLiaisonsPartition(PartitionDe(portee));
}

namespace {

// The neume whose box, widened upward (haut) or downward, holds the point
// and has a note carrying the mark of that side.
Boolean NeumeMarque(PorteeHdl portee, int64_t point, Boolean dessus, Neume *neume)
{
    if (!TrouveNeumePoint(portee, point, 1, neume, dessus ? 2.0f : 0.0f, dessus ? 0.0f : 2.0f))
        return false;
    // A mark field holds an index into the element's marks, so 0 is a real mark and -1 means none.
    for (int16_t k = 0; k < neume->nbNotes; k++)
        if ((dessus ? neume->notes[k].episemaHaut : neume->notes[k].episemaBas) >= 0)
            return true;
    return false;
}

// The first element right of the point when it is a divisio rest; else -1.
int32_t DivisioApres(PorteeHdl portee, int32_t ph)
{
    const int32_t n = NbElements(portee);
    // The first element strictly to the right of ph settles the answer. A note there gives -1 even
    // if a divisio follows it, and an element exactly at ph is passed over.
    for (int32_t i = 0; i < n; i++)
        if (GetPositionElement(portee, i) > ph)
            return (uint8_t)Elements(portee)[i].hauteur == kHauteurDivisio ? i : -1;
    return -1;
}

void RetireEpisemes(SDoc *doc, PorteeHdl portee, const Neume &neume, Boolean dessus)
{
    Boolean premiere = true;
    for (int16_t k = 0; k < neume.nbNotes; k++) {
        const int16_t m = dessus ? neume.notes[k].episemaHaut : neume.notes[k].episemaBas;
        if (m < 0)
            continue;
        // The undo record is taken once, before the first mark goes, so a neume without marks on
        // this side creates none.
        if (premiere) {
            PrepareUndoPortee(portee, kUndoEpisemes);
            RecalculeApresEditionPortee(doc, portee, 1);
            premiere = false;
        }
        SupprimeMarqueElement(portee, neume.premier + k, m);
    }
}

} // namespace

// Tries the targets in order: a note, then upper marks, then lower marks, then a divisio. A click
// inside a neume's box but too far from its notes erases nothing, because the other targets are
// tried only outside the box.
void GommeGregorien(SDoc *doc, PorteeHdl portee, int64_t point)
{
    if (!portee || !(*portee)->elements)
        return;
    Neume neume;
    if (TrouveNeumePoint(portee, point, 1, &neume, 0, 0)) {
        const int32_t k = NoteNeumeProche(portee, &neume, point);
        if (k >= 0) {
            PrepareUndoPortee(portee, kUndoSuppression);
            SupprimeNoteNeume(portee, neume.premier + k);
            RecalculeApresEditionPortee(doc, portee, 1);
        }
    } else if (NeumeMarque(portee, point, true, &neume)) {
        RetireEpisemes(doc, portee, neume, true);
    } else if (NeumeMarque(portee, point, false, &neume)) {
        RetireEpisemes(doc, portee, neume, false);
    } else {
        const int32_t i = DivisioApres(portee, XPoint(point));
        if (i >= 0) {
            PrepareUndoPortee(portee, kUndoSuppression);
            // A divisio is inserted without link ends, so it can be removed directly, without the
            // handover done for notes.
            SupprimeElementPortee(portee, i);
            RecalculeApresEditionPortee(doc, portee, 1);
        }
    }
    NormaliseLiensNeumes(portee);
    if (doc)
        MarqueDocumentModifie(doc, 0);
}

// Follows the same order of targets as the eraser. For an episema it returns the neume's first
// element, not the note bearing the mark.
int32_t GetObjetGregorienPoint(SDoc *, PorteeHdl portee, int64_t point)
{
    if (!portee || !(*portee)->elements)
        return -1;
    Neume neume;
    if (TrouveNeumePoint(portee, point, 1, &neume, 0, 0)) {
        const int32_t k = NoteNeumeProche(portee, &neume, point);
        return k >= 0 ? neume.premier + k : -1;
    }
    if (NeumeMarque(portee, point, true, &neume) || NeumeMarque(portee, point, false, &neume))
        return neume.premier;
    return DivisioApres(portee, XPoint(point));
}

Boolean EstObjetGregorienPoint(SDoc *doc, PorteeHdl portee, int64_t point)
{
    return GetObjetGregorienPoint(doc, portee, point) >= 0;
}

// Returns true once a note has been picked up, even if it is dropped where it cannot go. False
// means none was: outside the neumes the drag becomes a rectangle selection instead.
Boolean DeplaceNoteGregorien(SDoc *doc, PorteeHdl portee, int64_t point)
{
    if (!portee || !(*portee)->elements)
        return false;
    Neume neume;
    const LongPoint clic = {XPoint(point), YPoint(point)};
    if (!TrouveNeumePoint(portee, point, 1, &neume, 0, 0)) {
        Point souris = {0, 0};
        PositionVersPointFenetre(doc, clic, &souris, nullptr);
        SelectionElementsRectangle(doc, souris, clic);
        return false;
    }
    const int32_t k = NoteNeumeProche(portee, &neume, point);
    if (k < 0)
        return false;
    int32_t i = neume.premier + k;
    // The new note is built from scratch, so the marks are read now and handed to the insertion as
    // two flags.
    const Boolean haut = neume.notes[k].episemaHaut >= 0, bas = neume.notes[k].episemaBas >= 0;
    SetCurseur(kCurseurDeplaceNeume);
    // Copied by value because the list changes during the move, and the pitch, duration, stem and
    // colour are needed throughout the drag.
    EltPortee copie = Elements(portee)[i];
    const uint8_t code =
        (uint8_t)copie.hauteur == kHauteurDivisio ? (uint8_t)kCodeSilenceGregorien : (uint8_t)(copie.orthographe & 7);
    copie.decalageAccord = 0;
    copie.debut = kPasDeDebut;
    PrepareUndoPortee(portee, kUndoDeplacement);
    const int32_t avant = GetPositionElement(portee, i);
    MarqueElementModifie(portee, i);
    // The offset from the click to the note's own anchor keeps the note from jumping when grabbed.
    // For a note at 100 grabbed at 103, dx is -3, so a mouse at 150 places it at 147.
    const int32_t dx = neume.notes[k].x - clic.h, dy = neume.notes[k].y + (*portee)->rectLayout.top - clic.v;
    LongPoint position = clic, tire = {clic.h + dx, clic.v + dy};
    while (BoutonEncoreEnfonce()) {
        AttendMouvementPositionScore(doc, &position);
        tire = LongPoint{position.h + dx, position.v + dy};
        if (doc) {
            Point souris = {0, 0};
            PositionVersPointFenetre(doc, tire, &souris, nullptr);
            AutoDefilementFenetre(doc, souris, true, true);
            DessineInfoSouris(doc, portee, souris, &tire, nullptr, 0, &copie, nullptr, false);
        }
        AfficheAideGregorien(doc, PointLayout(tire.h, tire.v), 1);
    }
    const LongRect zone = (*portee)->rectLayout;
    Boolean deplace = false;
    // A drop outside the staff's rectangle cancels the move.
    if (LongPtInRect(tire, &zone)) {
        // The new note goes in before the old one is deleted, so a refused insertion costs
        // nothing: the original is still in place.
        const int32_t j = InsereNoteGregorien(doc, portee, PointLayout(tire.h, tire.v), 0, haut, bas,
                                              (int32_t)copie.duree, (int8_t)code, copie.hampeForcee, 0,
                                              (int16_t)copie.octets1[1]);
        if (j >= 0) {
            deplace = true;
            // An insertion at or before the old note pushes it up by one. With i = 5 and j = 3,
            // element 6 is deleted and the new note stays at 3. With j = 8, element 5 is deleted
            // and the new note drops to 7.
            if (j <= i)
                i++;
            SupprimeNoteNeume(portee, i);
            const int32_t nouveau = j > i ? j - 1 : j;
            SetDecalageAccord(portee, nouveau, (int8_t)CalculeDecalageAccord(portee, nouveau, tire.h - avant));
        }
    }
    // The original was marked at the start of the drag. If it stays, the mark must come off, or
    // the next TraiteElementsModifies would remove it.
    if (!deplace)
        EffaceMarqueElementModifie(portee, i);
    NormaliseLiensNeumes(portee);
    return true;
}

// Shows what is under the mouse, or with insertion set, what a click there would produce. It does
// nothing unless the point falls on a Gregorian staff, and it works on local copies, so the score
// is not changed.
void AfficheAideGregorien(SDoc *doc, int64_t point, uint8_t insertion)
{
    PartitionHdl partition = doc ? doc->partitionCourante : nullptr;
    if (!partition)
        return;
    const int16_t n = GetPorteeAuPointV(partition, YPoint(point));
    PorteeHdl portee = n >= 0 ? GetPortee(partition, n) : nullptr;
    if (!portee || !IsPorteeType9(portee))
        return;
    std::string texte;
    Neume neume;
    // Works out the pitch on a scratch element, using the same procedure or fallback as a real
    // insertion, so that the help and the click agree.
    auto hauteurAuPoint = [&](EltPortee *e) {
        InitElement(e, 0, GetDureeCourante());
        return (*portee)->procs.SetHauteurDepuisPoint
                   ? (*portee)->procs.SetHauteurDepuisPoint(portee, point, (uint8_t)GetAlterationCourante(), e, 0)
                   : SetHauteurDepuisPointGregorien(portee, point, (uint8_t)GetAlterationCourante(), e, 0);
    };
    if (!TrouveNeumePoint(portee, point, 0, &neume, 0, 0)) {
        EltPortee e;
        const int32_t h = hauteurAuPoint(&e);
        texte = h < 0 ? ChaineAide(9) : ChaineAide(7) + NomNote((int16_t)h, -1) + ChaineAide(8);
    } else if (!insertion) {
        texte = ChaineAide(6) + Description(neume);
    } else if (neume.nbNotes >= kNbNotesNeumeMax) {
        texte = ChaineAide(1, GetNomNeume(neume.type));
    } else {
        texte = ChaineAide(2) + Description(neume);
        EltPortee e;
        const int32_t h = hauteurAuPoint(&e);
        if (h < 0) {
            texte = ChaineAide(5, GetNomNeume(neume.type));
        } else {
            const int32_t place = PlaceInsertionNeume(portee, &neume, point);
            Neume nouveau = neume;
            // Opens a slot in the copy by moving the later notes up from the end. With two notes
            // and place 1, note 1 goes to 2 and the new one takes 1. The branch above has excluded
            // a full neume, so the last write stays inside the array.
            for (int32_t k = nouveau.nbNotes; k > place; k--)
                nouveau.notes[k] = nouveau.notes[k - 1];
            NoteNeume &note = nouveau.notes[place];
            memset(&note, 0, sizeof note);
            note.hauteur = (int16_t)h;
            note.courte = GetDureeCourante() < kDureeNeumeCourte ? 1 : 0;
            note.taille = 100;
            // After the memset these would be 0, a valid mark index, so "no mark" has to be
            // written explicitly.
            note.episemaHaut = note.episemaBas = -1;
            nouveau.nbNotes++;
            // The type depends on all the notes, so it is worked out only after the new note and
            // the count are in place.
            nouveau.type = GetTypeNeume(&nouveau);
            texte += ChaineAide(3) + Description(nouveau) + ChaineAide(4) + NomNote((int16_t)h, -1);
        }
    }
    SetTexteAide(texte.c_str());
}

// ---------------------------------------------------------------------------
// Entries of the click dispatcher, which hands positions over as layout
// points. The insertion also runs when the note entry meets a Gregorian
// staff.

void InsereNeume(SDoc *doc, PorteeHdl portee, LongPoint position)
{
    // PointLayout packs the two coordinates into the 64-bit form that XPoint and YPoint take
    // apart.
    CliqueNoteGregorien(doc, portee, PointLayout(position.h, position.v));
}

void GlisseNeume(SDoc *doc, PorteeHdl portee, LongPoint position)
{
    // The result is dropped: a drag that started no move has already been handled as a selection
    // or ignored.
    DeplaceNoteGregorien(doc, portee, PointLayout(position.h, position.v));
}

void SupprimeNeume(SDoc *doc, PorteeHdl portee, LongPoint position)
{
    GommeGregorien(doc, portee, PointLayout(position.h, position.v));
}
