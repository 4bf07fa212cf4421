// Keyword score text import (".msf"). The file is a token stream of the
// configuration files' keyword reader: "DebutDocument" ... "FinDocument"
// blocks holding staff blocks, which hold bar blocks, which hold note
// blocks. Each block's reader takes one key and the values it needs; an
// unknown key is skipped with the rest of its line.
#include "BreMsf.h"

#include "ArithmetiqueMesures.h"
#include "AttributsElement.h"
#include "BREPOBJ.h"
#include "BreRapports.h"
#include "BreDocumentModele.h"
#include "BreDocumentNatif.h"
#include "BreRetouchesPartition.h"
#include "BreFiles.h"
#include "BreSignauxDocument.h"
#include "BreKeywordText.h"
#include "BreLiaison.h"
#include "BreMarquesElement.h"
#include "BreOuvreSauve.h"
#include "BreOrdreJeu.h"
#include "BreTablature.h"
#include "BreTempo.h"
#include "CouleursPortee.h"
#include "GroupesPortees.h"
#include "InsertionMesures.h"
#include "MesuresPortee.h"
#include "MetriquesPortee.h"
#include "MiseAJourPartition.h"
#include "Alterations.h"
#include "Portees.h"
#include "PreferencesGenerales.h"
#include "Renvois.h"
#include "SASSINST.h"
#include "SINSTRUM.h"
#include "SMISEPAG.h"
#include "SRESOLUT.h"
#include "BreMetronome.h"
#include "TablesMesures.h"
#include "TempsElements.h"
#include "TonalitesCles.h"
#include "TypesPortees.h"

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <strings.h>

namespace {

// Rebuilds a score from keyword text, applying each value to the partition as soon as it is read.
// Every block level has a key handler passed to FindCfgKeyword; an opening key's handler reads the
// inner block itself and returns its result outwards. The handlers share the static `sMsf`,
// cleared at the start and end of ChargeFichierMsf, so one import runs at a time. `sMsf.mesure`
// advances with each bar block, while a note gathers in `sMsf.note` and is inserted when its block
// ends. Groups, links, layout and time tables are recomputed once everything has been read.
enum {
    kPasDeDegre = -9999,          // a rest
    kMaxGracesMsf = 16,
    kTailleTexteMsf = 255,        // a quoted value keeps 254 characters
    kMaxMesuresMsf = 7998,        // bars a score can hold
    kDureeNoteMaxMsf = 16 * 161280 // sixteen whole notes
};

// The note being read.
struct NoteMsf {
    EltPortee element;
    // Staff degree, or kPasDeDegre for a rest.
    int16_t degre;
    // 0 natural, 1 sharp, 2 no sign of its own, 3 flat, 4 double sharp, 5 double flat.
    uint8_t alteration;
    int16_t graces[kMaxGracesMsf];
    int16_t nbGraces;
    // Numbers from the file that pair a start with its end within one staff; 0 or less means none.
    int32_t debutLiaison;
    int32_t finLiaison;
    int16_t ornement;
    // Thousandths of the bar's width, -1 when the file gives no position.
    int16_t positionMesure;
    // Ticks from the start of the score. A note block without PosNote therefore lands at the time
    // of the note before it.
    int64_t temps;  // not reset between notes
};

struct EtatMsf {
    DocumentModele *doc;
    PartitionHdl partition;
    int16_t tonaliteDocument;   // 0..14
    // Four times the percentage given by PourcentGraceNote.
    int16_t partGraces;
    Boolean joueALOuverture;
    uint8_t etatAccolade;       // 0, 1, 2 or 4
    // First bar of the current document block; each of its staves starts there.
    int16_t mesureBase;
    // Bar being read, counted from the start of the score and not of the block.
    int16_t mesure;
    PorteeHdl portee;
    NoteMsf note;
    Boolean cleSignalee;        // the bad clef message is given once
};

EtatMsf sMsf;

EltPortee *Elements(PorteeHdl p) { return (EltPortee *)*(*p)->elements; }

// A time signature n / 100 over n mod 100: numerators from 1, denominators
// the note values 1 to 64. False for anything else (the previous one stays).
Boolean SignatureValide(int16_t n, int16_t *numerateur, int16_t *denominateur)
{
    // 304 gives 3/4 and 1208 gives 12/8. 300 fails on its denominator 0, and negative values fail
    // on the numerator.
    const int16_t num = (int16_t)(n / 100), den = (int16_t)(n % 100);
    if (num < 1)
        return false;
    if (den != 1 && den != 2 && den != 4 && den != 8 && den != 16 && den != 32 && den != 64)
        return false;
    *numerateur = num;
    *denominateur = den;
    return true;
}

Boolean ToneValide(int16_t t) { return t >= 0 && t <= 14; }

// Whether the score's times stay within their 31 bits with the bars from
// `mesure` on `duree` ticks long, and `ajout` more bars of the last
// bar's length.
Boolean TempsPossibles(int16_t mesure, int64_t duree, int16_t ajout)
{
    PartitionHdl partition = sMsf.partition;
    const int16_t n = (*partition)->nbMesures;
    // Summed in 64 bits so that the overflow being tested for cannot happen in the test itself.
    int64_t fin = (int64_t)GetDebutMesure(partition, mesure) + (int64_t)(n - mesure) * duree;
    // Added bars take `duree`, or the last bar's length when it is 0. LitMesureMsf asks with the
    // bar count, 0 and 1: the end of the score plus one bar.
    if (ajout > 0)
        fin += (int64_t)ajout * (duree > 0 ? duree : GetDureeMesure(partition, (int16_t)(n - 1)));
    return fin <= INT32_MAX;
}

Boolean SignaturePossible(int16_t mesure, int16_t numerateur, int16_t denominateur)
{
    // A whole note is 161280 ticks, so 3/4 gives bars of 120960.
    return TempsPossibles(mesure, (int64_t)numerateur * 161280 / denominateur, 0);
}

// The clef code of a token: 1 G, 2 F, 3 C, 0 for another token (reported
// once an import).
int16_t CodeCle(const char *mot)
{
    if (strcmp(mot, "Sol") == 0)
        return 1;
    if (strcmp(mot, "Fa") == 0)
        return 2;
    if (strcmp(mot, "Ut") == 0)
        return 3;
    if (!sMsf.cleSignalee) {
        sMsf.cleSignalee = true;
        RapportIncoherence("%s", "Type cle : mauvais type");
    }
    return 0;
}

// The buffer must hold at least kTailleTexteMsf bytes.
void LitCle(char *mot) { ReadCfgMotTaille(mot, kTailleTexteMsf); }

void AppliqueCle(int16_t code, int16_t mesure, Boolean affiche)
{
    // Code 0 is a clef name that was not recognised: the clef in force stays.
    if (!code || !sMsf.portee)
        return;
    Cle cle;
    InitEnteteEtatPortee(code, &cle);
    SetClePortee(sMsf.partition, sMsf.portee, mesure, &cle, 0);
    if (affiche)
        SetStyleCleMesure(sMsf.partition, sMsf.portee, mesure, true);
}

void AjouteTexte(char *texte, size_t taille, const char *ajout)
{
    const size_t n = strlen(texte);
    // Text that does not fit is cut, and a full title is left as it is.
    if (n + 1 < taille)
        snprintf(texte + n, taille - n, "%s", ajout);
}

// The mark of an end-of-bar kind goes to the end of the previous bar, that
// of a start kind to the start of the current bar.
void PoseRenvoi(int16_t genre)
{
    // One tick past the bar line puts the time inside the current bar, not on its boundary with
    // the previous one.
    InsereRenvoi(sMsf.partition, genre, (int32_t)GetDebutMesure(sMsf.partition, sMsf.mesure) + 1, true);
}

// The staff index keeps equal numbers on different staves apart: number 5 on staff 2 becomes
// 131077. The file's numbers are read as shorts, so they cannot spill into the staff part.
int32_t NumeroLien(int32_t n) { return (int32_t)(*sMsf.portee)->index * 65536 + n; }

// The slur shape: its ends half a head and three quarters of a line space
// from the notes, over them, or under them when the stem points down.
void FaconneLiaison(PorteeHdl portee, int32_t i)
{
    const Boolean bas = (Elements(portee)[i].drapeaux & 4) != 0;
    const int32_t sens = bas ? -1 : 1;
    int32_t dx = EchelleResolutionInverse((int32_t)((*portee)->largeurTeteFenetre / 2));
    int32_t dy = EchelleResolutionInverse((int32_t)((*portee)->interligneFenetre * 3 / 4));
    // The shape is stored in signed bytes. The sign is applied after the clamp, so the lowest
    // value is -127.
    dx = dx > 127 ? 127 : dx;
    dy = dy > 127 ? 127 : dy;
    SetFormeLiaison(portee, i, (int8_t)dx, (int8_t)(dy * sens), 500, (int16_t)(1000 * sens), 0, (int8_t)(dy * sens));
    SetEpaisseurLiaison(portee, i, 10);
    SetTypeLiaison(portee, i, 0);
}

void InsereNote()
{
    PorteeHdl portee = sMsf.portee;
    PartitionHdl partition = sMsf.partition;
    NoteMsf &n = sMsf.note;
    // Works on a copy, whose pitch is filled in below.
    EltPortee e = n.element;
    // A duration of 0, which is also what a negative DureeNote becomes, drops the note here
    // without a message.
    if (!portee || e.duree < 1 || e.duree > kDureeNoteMaxMsf)
        return;
    // A note past the bars the file opened has nowhere to go.
    if (n.temps < 0 || n.temps >= (int64_t)GetDebutMesure(partition, (*partition)->nbMesures))
        return;
    const int32_t t = (int32_t)n.temps;
    const int16_t mesure = sMsf.mesure < (*partition)->nbMesures ? sMsf.mesure : (int16_t)((*partition)->nbMesures - 1);
    Tonalite tonalite;
    // The key in force at the bar is needed to turn a degree into a pitch, above all for notes
    // without a sign of their own.
    GetTonalitePortee(portee, mesure, &tonalite);
    if (n.degre == kPasDeDegre)
        e.hauteur = kHauteurSilence;
    else
        GetHauteurChromatique(portee, n.degre, t, n.alteration, &tonalite, &e);
    // Gaps before the note and inside blanks become rests.
    const int32_t i = InsereElementAuTempsGeneral(portee, &e, (uint32_t)t, false, true);
    if (i < 0 || i >= (*portee)->nbElements)
        return;
    // Read back from the staff, so the tests below compare against the pitch really stored.
    const int8_t hauteur = Elements(portee)[i].hauteur;

    if (n.nbGraces > 0 && hauteur >= 0) {
        Boolean une = false;
        for (int16_t k = 0; k < n.nbGraces; k++) {
            // A grace note starts as a copy of the main note and takes its own degree with no
            // sign, so its pitch follows the key.
            EltPortee g = e;
            GetHauteurChromatique(portee, n.graces[k], t, 2, &tonalite, &g);
            une = AjouteAppogiatureElement(portee, i, g.hauteur) || une;
        }
        // The attributes are touched only if at least one grace note was added.
        if (une)
            if (AttributsElement *a = GetAttributsElementIndex(portee, i))
                a->reglagesChiffrage = (uint16_t)sMsf.partGraces;
    }
    if (n.debutLiaison > 0) {
        SetDebutLien(portee, i, NumeroLien(n.debutLiaison), nullptr, kLienArc);
        FaconneLiaison(portee, i);
    }
    // A note may end one link and start another, so this is a separate test.
    if (n.finLiaison > 0) {
        const int32_t numero = NumeroLien(n.finLiaison);
        SetFinLien(portee, i, numero, nullptr, kLienArc);
        const int32_t debut = ChercheDebutLien(portee, (uint32_t)numero, nullptr, kLienArc);
        if (debut >= 0 && debut < (*portee)->nbElements) {
            const EltPortee &d = Elements(portee)[debut];
            // The link is a tie when the first note stops exactly where this one starts, at the
            // same pitch: 40320 ticks from time 0, then the same pitch at 40320. Otherwise it
            // keeps the slur type.
            if ((int64_t)GetTempsElement(portee, debut) + d.duree == t && d.hauteur == hauteur)
                SetTypeLiaison(portee, debut, kTypeLiaisonTenue);
        }
    }
    if (n.positionMesure >= 0) {
        // Position 500 in a bar 2000 wide asks for 1000 past the place of the bar's first note.
        // The product is taken in 64 bits before the division.
        const int32_t voulu = (int32_t)((int64_t)n.positionMesure * GetLargeurMesure(partition, mesure) / 1000) +
                              GetPositionPremiereNote(partition, mesure);
        const int32_t pourcentage = CalculeDecalageAccord(portee, i, voulu - GetPositionTemps(partition, (uint32_t)t));
        // Held to 100 either way, which also fits the signed byte it is stored in.
        SetDecalageAccord(portee, i, (int8_t)(pourcentage < -100 ? -100 : pourcentage > 100 ? 100 : pourcentage));
    }
    if (n.ornement)
        AjouteMarqueElement(portee, i, (uint16_t)n.ornement, 0, 0, 0, false);
}

// The tuplet byte of n notes: n in the low four bits, the beats they take
// in the high four.
uint8_t OctetNolet(int16_t n)
{
    static const uint8_t kTemps[] = {2, 2, 3, 2, 6, 4, 4, 8, 12, 6, 8, 12}; // n = 0..11
    // A triplet, n = 3, takes 2 beats and gives 0x23. Counts outside 0 to 11 take 2 beats and keep
    // only their low four bits: 13 gives 0x2D.
    const uint8_t temps = n >= 0 && n < 12 ? kTemps[n] : 2;
    return (uint8_t)((temps << 4) | (n & 15));
}

Boolean LitNoteMsf()
{
    NoteMsf &n = sMsf.note;
    // Until its keys say otherwise, a note is a quarter rest.
    InitElement(&n.element, kHauteurSilence, kTicksNoire);
    n.positionMesure = -1;
    n.alteration = 2;
    n.degre = kPasDeDegre;
    n.nbGraces = 0;
    n.debutLiaison = n.finLiaison = 0;
    n.ornement = 0;
    // The note is inserted whatever this returns, so a block cut off by the end of the file still
    // yields what was read. The result goes back to the bar's reader.
    const Boolean suite = FindCfgKeyword("FinNote", LitCleNoteMsf);
    InsereNote();
    return suite;
}

Boolean LitMesureMsf()
{
    PartitionHdl partition = sMsf.partition;
    // The block is read with no handler, which only moves past it. `sMsf.mesure` does not advance,
    // so the staff's later bars are passed over too.
    if (sMsf.mesure >= kMaxMesuresMsf)
        return FindCfgKeyword("FinMesure", nullptr);
    // Bars are made on demand: a staff that goes further than the score adds them one at a time,
    // and the following staves reuse them.
    if ((*partition)->nbMesures <= sMsf.mesure) {
        if (!TempsPossibles((*partition)->nbMesures, 0, 1))
            return FindCfgKeyword("FinMesure", nullptr);
        // 9999 lies beyond the highest bar index allowed here, so the new bar goes at the end.
        DecaleMesuresPartitionEtVues(partition, 9999, 1, false, nullptr);
        // Done at once, because the bar's own keys address the new bar straight away.
        ExecuteMiseAJourPartition(partition, kMajTablesVues);
    }
    // The bar could not be added: without this test, the handlers would work on an index past the
    // last bar.
    if ((*partition)->nbMesures <= sMsf.mesure)
        return FindCfgKeyword("FinMesure", nullptr);
    const Boolean suite = FindCfgKeyword("FinMesure", LitCleMesureMsf);
    // Advanced only after the block, since the handlers and InsereNote use it as the current bar.
    sMsf.mesure++;
    return suite;
}

Boolean LitPorteeMsf()
{
    PartitionHdl partition = sMsf.partition;
    // Each staff goes back to the block's first bar, so the staves of a block run side by side.
    sMsf.mesure = sMsf.mesureBase;
    PorteeHdl portee = CreePortee(partition, kPorteeStandard, 1, 0);
    if (!portee) {
        // Out of memory: the block is passed over.
        sMsf.portee = nullptr;
        // `sMsf.portee` is null here so that nothing is applied to the staff read before.
        return FindCfgKeyword("FinPortee", nullptr);
    }
    sMsf.portee = portee;
    // A new staff copies the bar records of the staff above; this one
    // starts plain, with only what its own keys give it.
    LibereMesuresPortee(portee);
    Cle cle;
    // Code 1 is the G clef, in force until a Type key replaces it.
    InitEnteteEtatPortee(1, &cle);
    SetTonalitePortee(partition, portee, 0, &cle, 0);
    // The kind's height and base line until the file gives its own.
    AppliqueHauteurParDefautPortee(portee);
    AttacheInstrumentPortee(portee);
    Tonalite t;
    // The key is taken from the document's value at this moment, so a Tonalite key counts only for
    // the staves that come after it.
    InitTonalite(sMsf.tonaliteDocument, 1, &t);
    AppliqueTonaliteRecursif(partition, portee, 0, &t, 0);
    (*portee)->nom[0] = 0;
    return FindCfgKeyword("FinPortee", LitClePorteeMsf);
}

} // namespace

Boolean IsFichierMsf(const char *nom)
{
    if (!nom)
        return false;
    const size_t n = strlen(nom);
    // Upper and lower case are both accepted, and the length test keeps the pointer inside the
    // name.
    return n >= 4 && strcasecmp(nom + n - 4, ".msf") == 0;
}

Boolean LitCleAppogiatureMsf(const char *cle)
{
    NoteMsf &n = sMsf.note;
    // Once 16 grace notes are held, the key falls through to the line skip, so its value is not
    // taken for another key.
    if (strcmp(cle, "Interligne") == 0 && n.nbGraces < kMaxGracesMsf) {
        n.graces[n.nbGraces++] = ReadCfgShort();
        return true;
    }
    ReadCfgLigne();
    return true;
}

Boolean LitCleNoteMsf(const char *cle)
{
    NoteMsf &n = sMsf.note;
    EltPortee &e = n.element;
    PartitionHdl partition = sMsf.partition;
    if (strcmp(cle, "DureeNote") == 0) {
        const int32_t d = ReadCfgLong();
        // Negative values would become huge unsigned durations; as 0 they make InsereNote drop the
        // note.
        e.duree = d > 0 ? (uint32_t)d : 0;
    } else if (strcmp(cle, "PosNote") == 0) {
        // The file counts from the start of the bar, the note from the start of the score. The sum
        // is 64-bit, and InsereNote checks its range.
        n.temps = (int64_t)ReadCfgLong() + GetDebutMesure(partition, sMsf.mesure);
    } else if (strcmp(cle, "Tuplet") == 0) {
        e.nolet[0] = OctetNolet(ReadCfgShort());
    } else if (strcmp(cle, "Interligne") == 0) {
        const int16_t v = ReadCfgShort();
        // Anything below -100 marks a rest; -100 itself is still a degree.
        n.degre = v < -100 ? (int16_t)kPasDeDegre : v;
    } else if (strcmp(cle, "Becarre") == 0) {
        n.alteration = 0;
    } else if (strcmp(cle, "Diese") == 0) {
        n.alteration = 1;
    } else if (strcmp(cle, "Bemol") == 0) {
        n.alteration = 3;
    } else if (strcmp(cle, "DoubleDiese") == 0) {
        n.alteration = 4;
    } else if (strcmp(cle, "DoubleBemol") == 0) {
        n.alteration = 5;
    } else if (strcmp(cle, "Accroche") == 0) {
        e.drapeaux |= 2;
    } else if (strcmp(cle, "HauteurQueue") == 0) {
        // The stem length is in hundredths of a line space: 350 with a space of 8 gives 28. It is
        // then limited to the byte that holds it.
        const int32_t h = ReadCfgShort();
        const int32_t interligne = sMsf.portee ? EchelleResolutionInverse((int32_t)(*sMsf.portee)->interligneFenetre) : 0;
        const int32_t v = h * interligne / 100;
        e.longueurHampe = (uint8_t)(v < 0 ? 0 : v > 255 ? 255 : v);
    } else if (strcmp(cle, "QueueNormale") == 0) {
        // Bit 4 points the stem down and bit 8 accompanies the two sided variants. Each of the
        // four stem keys sets or clears both bits, so the last one read decides.
        e.drapeaux &= (uint8_t)~(4 | 8);
    } else if (strcmp(cle, "QueueHautGauche") == 0) {
        e.drapeaux = (uint8_t)((e.drapeaux & ~4) | 8);
    } else if (strcmp(cle, "QueueBasDroite") == 0) {
        e.drapeaux |= 4 | 8;
    } else if (strcmp(cle, "QueueBasse") == 0) {
        e.drapeaux = (uint8_t)((e.drapeaux | 4) & ~8);
    } else if (strcmp(cle, "DebutLiaison") == 0) {
        n.debutLiaison = ReadCfgShort();
    } else if (strcmp(cle, "FinLiaison") == 0) {
        n.finLiaison = ReadCfgShort();
    } else if (strcmp(cle, "MordantSup") == 0) {
        // One ornament is kept per note: a later ornament key replaces an earlier one.
        n.ornement = 36;
    } else if (strcmp(cle, "MordantInf") == 0) {
        n.ornement = 37;
    } else if (strcmp(cle, "DblMordantSup") == 0) {
        n.ornement = 38;
    } else if (strcmp(cle, "Trille") == 0) {
        n.ornement = 31;
    } else if (strcmp(cle, "Staccato") == 0) {
        n.ornement = 60;
    } else if (strcmp(cle, "PosMesure") == 0) {
        n.positionMesure = ReadCfgShort();
    } else if (strcmp(cle, "DebutAppogiature") == 0) {
        // The inner block is read here, and its result is passed on so that the enclosing reader
        // learns how it ended.
        return FindCfgKeyword("FinAppogiature", LitCleAppogiatureMsf);
    } else {
        ReadCfgLigne();
    }
    return true;
}

Boolean LitCleMesureMsf(const char *cle)
{
    PartitionHdl partition = sMsf.partition;
    PorteeHdl portee = sMsf.portee;
    const int16_t mesure = sMsf.mesure;
    if (strcmp(cle, "Type") == 0) {
        char mot[kTailleTexteMsf];
        LitCle(mot);
        AppliqueCle(CodeCle(mot), mesure, true);
    } else if (strcmp(cle, "Tonalite") == 0) {
        // Values are read before they are tested, so a refused one is still consumed from the
        // token stream.
        const int16_t k = ReadCfgShort();
        if (ToneValide(k) && portee) {
            Tonalite t;
            InitTonalite(k, 1, &t);
            AppliqueTonaliteRecursif(partition, portee, mesure, &t, 0);
            SetStyleTonaliteMesure(partition, portee, mesure, true);
        }
    } else if (strcmp(cle, "DivTemp") == 0) {
        int16_t num, den;
        // The length test keeps the bars from this one on within the time range; a refused
        // signature leaves the bar as it was.
        if (SignatureValide(ReadCfgShort(), &num, &den) && SignaturePossible(mesure, num, den)) {
            // The signature belongs to the whole score, while the display style below is set for
            // this staff alone.
            ChangeSignatureMesureNumDen(partition, mesure, num, den);
            if (portee)
                SetStyleSignatureMesure(partition, portee, mesure, true);
        }
    } else if (strcmp(cle, "Taille") == 0) {
        const float f = ReadCfgFloat();
        if (f > 1.0f)
            SetLargeurMesure(partition, mesure, f >= 8000.0f ? 8000 : (int32_t)(f * 50));
    } else if (strcmp(cle, "DebutRepetition") == 0) {
        PoseRenvoi(3);
    } else if (strcmp(cle, "FinRepetition") == 0) {
        // Bar 0 has no previous bar to search. Elsewhere, no mark is added when the previous bar
        // already has one of category 5.
        if (mesure == 0 || ChercheRenvoiCategorie(partition, 5, (int16_t)(mesure - 1)) < 0)
            PoseRenvoi(4);
    } else if (strcmp(cle, "DebutMusique") == 0) {
        PoseRenvoi(1);
    } else if (strcmp(cle, "FinMusique") == 0) {
        PoseRenvoi(2);
    } else if (strcmp(cle, "DebutNote") == 0) {
        return LitNoteMsf();
    } else {
        ReadCfgLigne();
    }
    return true;
}

Boolean LitCleParamPorteeMsf(const char *cle)
{
    PorteeHdl portee = sMsf.portee;
    if (strcmp(cle, "HauteurPortee") == 0) {
        const float f = ReadCfgFloat();
        // Stored in eighths: the bound of 4000 keeps the product under 32000, inside 16 bits.
        if (portee && f > 0 && f < 4000)
            SetHauteurPortee(portee, (int16_t)(f * 8));
    } else if (strcmp(cle, "LigneBasePortee") == 0) {
        const float f = ReadCfgFloat();
        if (portee && f > -4000 && f < 4000)
            SetLigneBasePortee(portee, (int16_t)(f * 8));
    } else if (strcmp(cle, "Accolade") == 0) {
        const int16_t v = ReadCfgShort();
        // Carried from staff to staff, because a staff's brace value depends on those above it.
        // Values 1, 1, 0 on three staves give the states 1, 4, 2.
        uint8_t &etat = sMsf.etatAccolade;
        if (etat == 0) {
            if (v == 1)
                etat = 1;
        } else if (etat == 1 || etat == 4) {
            if (v == 1)
                etat = 4;
            else if (v == 0)
                etat = 2;
        }
        if (portee)
            (*portee)->anciensReglages[0] = etat;
    } else if (strcmp(cle, "TablatureAssociee") == 0) {
        // The value is the first operand, so it is consumed even when there is no staff or it
        // already has a tablature.
        if (ReadCfgShort() == 1 && portee && !(*portee)->tablature)
            CreeTablaturePortee(portee, 0);
    } else if (strcmp(cle, "Type") == 0) {
        char mot[kTailleTexteMsf];
        LitCle(mot);
        const int16_t code = CodeCle(mot);
        if (code && portee) {
            // A recognised clef first makes the staff a standard one, then sets its opening clef
            // at bar 0 without the display style that a clef change inside a bar gets.
            InstalleTypePortee(portee, kPorteeStandard);
            AppliqueCle(code, 0, false);
        }
    } else {
        ReadCfgLigne();
    }
    return true;
}

Boolean LitClePorteeMsf(const char *cle)
{
    // Bars and staff settings share one block; whatever does not open a bar is tried as a setting.
    if (strcmp(cle, "DebutMesure") == 0)
        return LitMesureMsf();
    return LitCleParamPorteeMsf(cle);
}

Boolean LitCleDocumentMsf(const char *cle)
{
    DocumentModele *doc = sMsf.doc;
    char texte[kTailleTexteMsf];
    if (strcmp(cle, "NomDocument") == 0) {
        ReadCfgString(texte, sizeof texte);
        char base[sizeof texte];
        // The title is the document's name without its extension.
        SepareNomExtension(texte, base, nullptr);
        snprintf(doc->natif.titres[0].texte, sizeof doc->natif.titres[0].texte, "%s", base);
    } else if (strcmp(cle, "Resolution") == 0 || strcmp(cle, "DureeTraitement") == 0) {
        ReadCfgString(texte, sizeof texte);
        // Both keys append to the third title, in the order the file gives them.
        AjouteTexte(doc->natif.titres[2].texte, sizeof doc->natif.titres[2].texte, texte);
    } else if (strcmp(cle, "Tonalite") == 0) {
        const int16_t k = ReadCfgShort();
        if (ToneValide(k))
            sMsf.tonaliteDocument = k;
    } else if (strcmp(cle, "DivTemp") == 0) {
        int16_t num, den;
        if (SignatureValide(ReadCfgShort(), &num, &den) && SignaturePossible(0, num, den))
            SetSignaturePartition(sMsf.partition, num, den);
    } else if (strcmp(cle, "DebutPortee") == 0) {
        return LitPorteeMsf();
    } else if (strcmp(cle, "JoueAutoDocument") == 0) {
        sMsf.joueALOuverture = true;
    } else if (strcmp(cle, "PourcentGraceNote") == 0) {
        const int32_t p = ReadCfgShort();
        // 8191 is the largest value whose fourfold, 32764, fits a signed short.
        sMsf.partGraces = (int16_t)(p < 0 ? 0 : p > 8191 ? 32764 : 4 * p);
    } else if (strcmp(cle, "RetraitPremierGroupe") == 0) {
        const float f = ReadCfgFloat();
        PartitionHdl partition = sMsf.partition;
        // The first indent that stores a nonzero length wins, later ones find it set. The bound of
        // 2000 keeps the product under 32000.
        if ((*partition)->longueurRetrait == 0 && f > 0 && f < 2000) {
            (*partition)->longueurRetrait = (int16_t)(f * 16);
            (*partition)->retraitPremierSysteme = (*partition)->longueurRetrait != 0;
        }
    } else {
        ReadCfgLigne();
    }
    return true;
}

namespace {
// Null until a player is installed, in which case nothing is played on opening.
JeuOuvertureMsf sJeuOuverture = nullptr;
} // namespace

JeuOuvertureMsf InstalleJeuOuvertureMsf(JeuOuvertureMsf jeu)
{
    // The previous procedure is returned so that the caller can put it back.
    const JeuOuvertureMsf avant = sJeuOuverture;
    sJeuOuverture = jeu;
    return avant;
}

// Every path returns true; a document for which no score can be made is left without one.
Boolean ChargeFichierMsf(DocumentModele *doc)
{
    if (!doc)
        return true;
    if (!doc->partitionCourante)
        NouvellePartition(doc);
    if (!doc->partitionCourante)
        return true;
    PartitionHdl partition = doc->partitionCourante;
    sMsf = EtatMsf{};
    sMsf.doc = doc;
    sMsf.partition = partition;
    // Equal to a PourcentGraceNote of 8, used when the file has no such key.
    sMsf.partGraces = 32;
    SupprimeToutesPortees(partition);
    (*partition)->longueurRetrait = 0;
    (*partition)->retraitPremierSysteme = 0;
    // The keyword reader works on one current file for all its users, so the previous one is kept
    // and put back after the loop.
    FILE *precedent = SetCfgFile(GetFichierCourantFILE());
    while (FindCfgKeyword("DebutDocument", nullptr)) {
        // A key that comes before the block's first staff must not act on the last staff of the
        // block before.
        sMsf.portee = nullptr;
        FindCfgKeyword("FinDocument", LitCleDocumentMsf);
        // The next block follows on in time: if the last staff read ended after bar index 7, the
        // next block's staves start at bar 8.
        sMsf.mesureBase = sMsf.mesure;
    }
    SetCfgFile(precedent);

    (*partition)->tempo = 100;
    (*partition)->tempoFraction = 0;
    SetZoomPartition(partition, 72);
    TexteTitre *titres = doc->natif.titres;
    const struct {
        int16_t face, taille;
        uint8_t justification;
    } kStyles[3] = {{1, 24, 1}, {2, 12, 255}, {2, 12, 0}};
    for (int k = 0; k < 3; k++) {
        titres[k].style.police = 20;
        titres[k].style.face = kStyles[k].face;
        titres[k].style.taille = kStyles[k].taille;
        titres[k].justification = kStyles[k].justification;
    }
    SignaleMiseEnPagePerimee(doc);
    // A file with no staff blocks still gives a score with one staff.
    if ((*partition)->nbPortees == 0)
        AppliqueHauteurParDefautPortee(CreePortee(partition, kPorteeStandard, 1, 0));
    VerifieSortiesInstruments(doc, true);
    RecalculeGroupesPartition(partition, 0);
    // Links can be resolved only now that the notes of all the staves are in place.
    RecalculeLiaisonsPartition(partition);
    ConvertitMarquesGroupes(partition);
    AjouteInstrumentMetronome(partition);
    MarqueMiseAJourPartition(partition, kMajLayout | kMajTablesVues | kMajDebutsMesures);
    FinChangementPartition(partition, 1);
    // The tempo and the play order were set after the time maps were
    // first built.
    RecalculeSequenceMesures(partition, true);
    RecalculeTableTempos(partition);
    // Playback is requested here only when the AutoPlay preference is off, the file asked for it
    // and a procedure is installed.
    if (!Prefs.AutoPlay && sMsf.joueALOuverture && sJeuOuverture)
        sJeuOuverture(doc);
    // Cleared last, since the test above still reads it; no pointer to the document or its staves
    // stays behind.
    sMsf = EtatMsf{};
    return true;
}
