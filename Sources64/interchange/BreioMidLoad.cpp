#include "BreioMidLoad.h"

#include "ArithmetiqueMesures.h"
#include "MetriquesPortee.h"
#include "BREPOBJ.h"
#include "BREDYNAMICS.h"
#include "BRETEXT.h"
#include "BreRapports.h"
#include "BreAbandonUtilisateur.h"
#include "BreFieldCodecs.h"
#include "BreFiles.h"
#include "BreMidiFichier.h"
#include "BreTempo.h"
#include "BreioMidCanaux.h"
#include "BreioMidControleurs.h"
#include "BreImportMidiSupport.h"
#include "BreioMidNotes.h"
#include "CourbesParam.h"
#include "EncodedStrings.h"
#include "InsertionMesures.h"
#include "Memory.h"
#include "MiseAJourPartition.h"
#include "ModeleLangues.h"
#include "BrePedales.h"
#include "PorteeTempo.h"
#include "Portees.h"
#include "PreferencesGenerales.h"
#include "TeloTypes.h"
#include "SINSTRUM.h"
#include "TextConversion.h"
#include "TextesPortee.h"
#include "TonalitesCles.h"
#include "TypesPortees.h"

#include <math.h>
#include <string.h>
#include <strings.h>

static const OSType kTagDonneesPiste = TELO_FOURCC('T', '2', '0', '8');
static const OSType kTagPistes = TELO_FOURCC('T', '2', '0', '7');
static const OSType kTagTempos = TELO_FOURCC('T', '2', '0', '5');
static const OSType kTagEtatLecture = TELO_FOURCC('T', '2', '0', '6');
static const OSType kTagLectureMidi = TELO_FOURCC('T', '2', '0', '9');
static const OSType kTagTexteItem = TELO_FOURCC('T', '2', '5', '3');
static const CollectionTag kTagCollectionMidi = TELO_FOURCC('M', 'I', 'D', 'I');
static const int32_t kIdPisteMidi = TELO_FOURCC('t', 'r', 'c', 'k');
// Where an imported pedal's sign sits, above the staff.
static const int32_t kHautPedaleMidi = 4;

enum {
    kPasMaxPasse2 = 9999,
    kEcartRampe = 40319,       // score ticks between two entries of a ramp
    kEcartMarqueTempo = 20160, // an entry this close to the last mark changes it
    kLongueurTexteMeta = 254,
    kLigneParoles = 1,
    kHautParoles = 16,
    kHautMarqueur = -40
};

struct ChangementTonalite {
    int16_t mesure;
    uint32_t style;
    Tonalite tonalite;
};

static LectureMidi *gLecture = nullptr;
static int16_t gTypeParolesSuivant = kParolesLyric;
static int16_t gCanalBatterieSuivant = 0; // 0: the percussion channel setting

LectureMidi *GetLectureMidi(void) { return gLecture; }

void SetTypeParolesMidi(int16_t type) { gTypeParolesSuivant = type; }

void SetCanalBatterieLecture(int16_t canal) { gCanalBatterieSuivant = canal; }

const char *GetTexteEnTeteMidi(int16_t i)
{
    if (!gLecture || i < 0 || i > 2)
        return "";
    return gLecture->enTetes[i];
}

// ---------------------------------------------------------------------------
// The state of a read

static void RazCanaux(LectureMidi *l)
{
    for (int16_t c = 0; c < kNbCanauxMidi; c++) {
        CanalLectureMidi &k = l->canaux[c];
        k.programme = k.banque = k.pan = k.reverb = k.chorus = -1;
        k.volumeMax = -1;
        // A parameter selection is the file's own: none carries over from
        // one read to the next (registered parameter 0 selected).
        k.rpnMsb = 0;
        k.rpnLsb = 0;
        k.nrpnMsb = kPasDeParametreMidi;
        k.dataMsb = k.dataLsb = 0;
    }
}

Boolean InitLectureMidi(PartitionHdl partition, ProcInstrumentMidi proc)
{
    TermineLectureMidi();
    LectureMidi *l = (LectureMidi *)NewPtrMemClear((Size)sizeof(LectureMidi), kTagLectureMidi);
    if (!l)
        return false;
    l->partition = partition;
    l->procInstrument = proc;
    l->typeParoles = gTypeParolesSuivant;
    l->canalBatterie = gCanalBatterieSuivant ? gCanalBatterieSuivant : GetCanalMidiBatterie();
    l->tonalite = -1;
    RazCanaux(l);
    gLecture = l;
    return true;
}

static void LiberePistes(LectureMidi *l)
{
    if (!l->pistes)
        return;
    for (int16_t i = 0; i < l->nbPistes; i++)
        DisposeHandleMem(l->pistes[i].donnees);
    DisposePtrMem((Ptr)l->pistes);
    l->pistes = nullptr;
    l->nbPistes = 0;
}

static void LibereEtatPistes(LectureMidi *l)
{
    LiberePistes(l);
    DisposePtrMem((Ptr)l->notes);
    l->notes = nullptr;
    l->nbNotes = l->capaciteNotes = 0;
    l->premierLibre = 0;
    for (int32_t &n : l->finiesCanal)
        n = 0;
    DisposePtrMem((Ptr)l->tempos);
    l->tempos = nullptr;
    l->nbTempos = l->capaciteTempos = 0;
    DisposePtrMem((Ptr)l->textes);
    l->textes = nullptr;
    l->longueurTextes = l->capaciteTextes = 0;
    LibereControleurs();
}

void TermineLectureMidi(void)
{
    LectureMidi *l = gLecture;
    if (!l)
        return;
    LibereEtatPistes(l);
    DisposePtrMem((Ptr)l->porteesPistes);
    DisposePtrMem((Ptr)l->attenteSlots);
    DisposePtrMem((Ptr)l->tonalites);
    DisposePtrMem((Ptr)l);
    gLecture = nullptr;
}

// Grows a block of records geometrically so that *capacite >= besoin;
// false when memory is short (the block is then unchanged).
static Boolean Agrandit(void **bloc, int32_t *capacite, int32_t besoin, Size taille, OSType tag)
{
    if (besoin <= *capacite)
        return true;
    int32_t n = *capacite < 16 ? 16 : *capacite;
    while (n < besoin)
        n = n > 0x3FFFFFFF / 2 ? besoin : n * 2;
    Ptr p = *bloc ? ReallocPtrMem((Ptr)*bloc, (Size)n * taille, tag) : NewPtrMemClear((Size)n * taille, tag);
    if (!p)
        return false;
    memset(p + (Size)*capacite * taille, 0, (size_t)((Size)(n - *capacite) * taille));
    *bloc = p;
    *capacite = n;
    return true;
}

// ---------------------------------------------------------------------------
// Staves and their tracks

int16_t GetPistePorteeMidi(PorteeHdl portee)
{
    if (!portee || !(*portee)->donneesExtra)
        return -1;
    int16_t piste = -1;
    int32_t taille = (int32_t)sizeof piste;
    if (GetCollectionItem((*portee)->donneesExtra, kTagCollectionMidi, kIdPisteMidi, &taille, &piste) != noErr ||
        taille != (int32_t)sizeof piste)
        return -1;
    return piste;
}

void SetPistePorteeMidi(PorteeHdl portee, int16_t piste)
{
    if (!portee)
        return;
    if (!(*portee)->donneesExtra) {
        Collection c = NewCollection();
        if (!c)
            return;
        (*portee)->donneesExtra = c;
    }
    AddCollectionItem((*portee)->donneesExtra, kTagCollectionMidi, kIdPisteMidi, (int32_t)sizeof piste, &piste);
    LectureMidi *l = gLecture;
    if (!l)
        return;
    for (int32_t i = 0; i < l->nbPorteesPistes; i++)
        if (l->porteesPistes[i].portee == portee) {
            l->porteesPistes[i].piste = piste;
            return;
        }
    if (Agrandit((void **)&l->porteesPistes, &l->capacitePorteesPistes, l->nbPorteesPistes + 1,
                 (Size)sizeof *l->porteesPistes, kTagEtatLecture)) {
        l->porteesPistes[l->nbPorteesPistes].portee = portee;
        l->porteesPistes[l->nbPorteesPistes].piste = piste;
        l->nbPorteesPistes++;
    }
}

// A staff of the read without instrument slot (so without MIDI channel).
static PorteeHdl CreePorteeSansCanal(PartitionHdl partition, TypePortee type, int16_t piste)
{
    // The keys the file gave are set on it below (AppliqueTonalitesLues).
    PorteeHdl p = CreePorteeTonalitesModele(partition, type, 1);
    // A staff the file makes gets its kind's measures at the score's size.
    AppliqueHauteurParDefautPortee(p);
    if (!p)
        return nullptr;
    (*p)->indexInstrument = -1;
    if (piste >= 0)
        SetPistePorteeMidi(p, piste);
    AppliqueTonalitesLues(partition, p);
    return p;
}

PorteeHdl CreePorteeStandardPiste(PartitionHdl partition, int16_t piste)
{
    return CreePorteeSansCanal(partition, kPorteeStandard, piste);
}

static void AssureDeuxPortees(PartitionHdl partition, PisteMidi *piste)
{
    if ((*partition)->nbPortees < 2)
        CreePorteeStandardPiste(partition, piste->index);
}

// ---------------------------------------------------------------------------
// Reading bytes of a track

int32_t LitOctetPiste(PisteMidi *piste)
{
    if (piste->position >= piste->longueur || !piste->donnees) {
        piste->finie = 1;
        return -1;
    }
    return ((const uint8_t *)*piste->donnees)[piste->position++];
}

static uint32_t LitQuantitePiste(PisteMidi *piste)
{
    Boolean fin = false;
    const uint8_t *d = piste->donnees ? (const uint8_t *)*piste->donnees : nullptr;
    const uint32_t v = LitQuantiteVariable(d, d ? piste->longueur : 0, &piste->position, &fin);
    if (fin)
        piste->finie = 1;
    return v;
}

static void SauteOctetsPiste(PisteMidi *piste, uint32_t n)
{
    if (n > piste->longueur - piste->position) {
        piste->position = piste->longueur;
        piste->finie = 1;
        return;
    }
    piste->position += n;
}

static uint32_t AjouteTempsSature(uint32_t t, uint32_t delta)
{
    return delta > 0xFFFFFFFFu - t ? 0xFFFFFFFFu : t + delta;
}

// ---------------------------------------------------------------------------
// The text pool and header texts

static void AjouteTexteReserve(const char *texte, int32_t n)
{
    LectureMidi *l = gLecture;
    if (n <= 0 || !Agrandit((void **)&l->textes, &l->capaciteTextes, l->longueurTextes + n, 1, kTagEtatLecture))
        return;
    memcpy(l->textes + l->longueurTextes, texte, (size_t)n);
    l->longueurTextes += n;
}

static void CopieBornee(char *cible, size_t taille, const char *source)
{
    const size_t n = strnlen(source, taille - 1);
    memcpy(cible, source, n);
    cible[n] = 0;
}

// ---------------------------------------------------------------------------
// Syllables

static void EcritLigneParoles(PartitionHdl partition, PisteMidi *piste, uint32_t fin)
{
    (void)partition;
    if (!piste->ligne[0] || !piste->porteeParoles)
        return;
    const uint32_t ligne = gLecture->typeParoles == kParolesMarqueur ? 0 : kLigneParoles;
    const int32_t debut = TempsMidiVersPartition(piste->debutLigne);
    int32_t f = TempsMidiVersPartition(fin);
    if (f < debut)
        f = debut;
    AjouteTexteLignePortee(piste->porteeParoles, ligne, kHautParoles, debut, f, piste->ligne);
}

static int32_t MesureAuTempsEtendue(PartitionHdl partition, uint32_t t);

static void AjouteSyllabe(PartitionHdl partition, PisteMidi *piste, uint32_t t, const char *texte)
{
    LectureMidi *l = gLecture;
    // A syllable past the last bar a score can hold has no note to go with.
    if (MesureAuTempsEtendue(partition, (uint32_t)TempsMidiVersPartition(t)) < 0)
        return;
    if (!piste->porteeParoles) {
        piste->porteeParoles = CreePorteeSansCanal(partition, kPorteeParoles, piste->index);
        if (!piste->porteeParoles)
            return;
    }
    char syllabe[kLongueurTexteMeta + 3];
    size_t n = 0;
    const char *s = texte;
    if (l->typeParoles == kParolesTexte && (*s == '\\' || *s == '/')) {
        syllabe[n++] = '\n';
        if (*s == '\\')
            syllabe[n++] = '\n';
        s++;
    }
    while (*s && n < sizeof syllabe - 1)
        syllabe[n++] = *s++;
    syllabe[n] = 0;
    if (piste->debutLigne < t) {
        if (piste->ligne[0])
            EcritLigneParoles(partition, piste, t - 1);
        piste->ligne[0] = 0;
        piste->debutLigne = t;
    }
    for (size_t i = 0; i < n; i++)
        if (syllabe[i] == '\n')
            syllabe[i] = '\r';
    const size_t dejaLa = strlen(piste->ligne);
    if (dejaLa + n > kLongueurLigneParoles)
        return;
    memcpy(piste->ligne + dejaLa, syllabe, n + 1);
}

// ---------------------------------------------------------------------------
// Meta events

#define kFormatMetaInconnu "Bad meta event FF [0x%02x] %lx. Next errors will be ignored."

static void AvertitMeta(int32_t type, uint32_t longueur)
{
    LectureMidi *l = gLecture;
    if (!l->avertissementMeta)
        return;
    l->avertissementMeta = false;
    RapportAvertissement(true, kFormatMetaInconnu, (unsigned)type, (unsigned long)longueur);
}

static void AjouteTempo(uint32_t temps, float tempo)
{
    LectureMidi *l = gLecture;
    if (!Agrandit((void **)&l->tempos, &l->capaciteTempos, l->nbTempos + 1, (Size)sizeof(TempoLu), kTagTempos))
        return;
    l->tempos[l->nbTempos].temps = temps;
    l->tempos[l->nbTempos].tempo = tempo;
    l->nbTempos++;
}

// The bar that holds a time, past the score's last bar too; -1 past the
// last bar a score can hold.
static int32_t MesureAuTempsEtendue(PartitionHdl partition, uint32_t t)
{
    const int32_t m = GetMesureAuTemps(partition, t);
    return m >= 0 && m < kNbMaxMesures ? m : -1;
}

static void LitSignature(PartitionHdl partition, PisteMidi *piste, uint32_t t, uint32_t longueur)
{
    LectureMidi *l = gLecture;
    if (longueur < 2) {
        SauteOctetsPiste(piste, longueur);
        return;
    }
    const int32_t nn = LitOctetPiste(piste);
    const int32_t dd = LitOctetPiste(piste);
    SauteOctetsPiste(piste, longueur - 2);
    if (nn < 0 || dd < 0)
        return;
    const int16_t numerateur = (int16_t)(nn > 16 ? 4 : nn);
    const int32_t exposant = dd & 31;
    // A zero numerator or a denominator past 2^15 has no bar length.
    if (numerateur == 0 || exposant >= 16)
        return;
    const int16_t denominateur = (int16_t)(1 << exposant);
    if (numerateur == l->signatureNum && denominateur == l->signatureDen)
        return;
    l->signatureNum = numerateur;
    l->signatureDen = denominateur;
    AssureDeuxPortees(partition, piste);
    const int32_t mesure = MesureAuTempsEtendue(partition, (uint32_t)TempsMidiVersPartition(t));
    if (mesure < 0)
        return;
    MarqueMiseAJourPartition(partition, kMajLayout | kMajTablesVues | kMajDebutsMesures);
    ChangeSignatureMesureNumDen(partition, (int16_t)mesure, numerateur, denominateur);
}

static void LitTonalite(PartitionHdl partition, PisteMidi *piste, uint32_t t, uint32_t longueur)
{
    LectureMidi *l = gLecture;
    if (longueur < 2) {
        SauteOctetsPiste(piste, longueur);
        return;
    }
    const int32_t sf = LitOctetPiste(piste);
    const int32_t mi = LitOctetPiste(piste);
    SauteOctetsPiste(piste, longueur - 2);
    if (sf < 0 || mi < 0)
        return;
    const int8_t signe = (int8_t)sf;
    if (signe < -7 || signe > 7)
        return;
    const int16_t code = (int16_t)(signe >= 0 ? signe : 7 - signe);
    const int16_t majeure = mi == 0 ? 1 : 0;
    if (code == l->tonalite && majeure == l->tonaliteMajeure)
        return;
    l->tonalite = code;
    l->tonaliteMajeure = majeure;
    PorteeHdl notee = nullptr;
    for (int16_t s = 0; s < (*partition)->nbPortees && !notee; s++)
        if (IsPorteeSansMesures((*partition)->portees[s]))
            notee = (*partition)->portees[s];
    AssureDeuxPortees(partition, piste);
    int32_t mesure = MesureAuTempsEtendue(partition, (uint32_t)TempsMidiVersPartition(t));
    if (mesure < 0)
        return;
    ChangementTonalite c;
    memset(&c, 0, sizeof c);
    c.mesure = (int16_t)mesure;
    InitTonalite(code, majeure, &c.tonalite);
    AppliqueTonaliteRecursif(partition, nullptr, c.mesure, &c.tonalite, 0);
    c.style = kStyleTonalite;
    if (mesure == 0)
        c.style = kStyleCle | kStyleTonalite | kStyleSignature;
    else if (notee && (GetStyleMesurePortee(notee, c.mesure) & kStyleSignature))
        c.style = kStyleTonalite | kStyleSignature;
    SetStyleMesurePortee(partition, nullptr, c.mesure, c.style, c.style);
    if (Agrandit((void **)&l->tonalites, &l->capaciteTonalites, l->nbTonalites + 1, (Size)sizeof c,
                 kTagEtatLecture))
        l->tonalites[l->nbTonalites++] = c;
}

void AppliqueTonalitesLues(PartitionHdl partition, PorteeHdl portee)
{
    const LectureMidi *l = gLecture;
    if (!l || !portee)
        return;
    for (int32_t i = 0; i < l->nbTonalites; i++) {
        const ChangementTonalite c = l->tonalites[i];
        AppliqueTonaliteRecursif(partition, portee, c.mesure, &c.tonalite, 0);
        SetStyleMesurePortee(partition, portee, c.mesure, c.style, c.style);
    }
}

// The text of a meta event: at most 254 bytes kept, the rest skipped; the
// bytes read before the end of the track.
static int32_t LitTexteMeta(PisteMidi *piste, uint32_t longueur, char *texte)
{
    int32_t n = 0;
    for (uint32_t i = 0; i < longueur; i++) {
        if (n >= kLongueurTexteMeta) {
            SauteOctetsPiste(piste, longueur - i);
            break;
        }
        const int32_t c = LitOctetPiste(piste);
        if (c < 0)
            break;
        // A terminator inside the text would cut it short everywhere else.
        texte[n++] = (char)(c ? c : ' ');
    }
    texte[n] = 0;
    return n;
}

static void LitTexte(PartitionHdl partition, PisteMidi *piste, uint32_t t, int32_t type, uint32_t longueur)
{
    LectureMidi *l = gLecture;
    char texte[kLongueurTexteMeta + 1];
    int32_t n = LitTexteMeta(piste, longueur, texte);
    if (type == 0x4B) {
        if (n > 0)
            texte[0] = ' ';
        type = 1;
    }
    switch (type) {
    case 3:
        AjouteTexteReserve(texte, n);
        CopieBornee(piste->nom, sizeof piste->nom, texte);
        if (piste->index == 0 && !l->enTetes[0][0])
            CopieBornee(l->enTetes[0], sizeof l->enTetes[0], texte);
        return;
    case 4:
        AjouteTexteReserve(texte, n);
        CopieBornee(piste->nomInstrument, sizeof piste->nomInstrument, texte);
        return;
    case 2:
        AjouteTexteReserve(texte, n);
        if (piste->index == 0 && !l->enTetes[1][0])
            CopieBornee(l->enTetes[1], sizeof l->enTetes[1], texte);
        return;
    case 1:
        if (texte[0] == '@') {
            AjouteTexteReserve(texte, n);
            if (strcasecmp(texte, "@KMIDI KARAOKE FILE") == 0) {
                l->typeParoles = kParolesTexte;
                for (int16_t i = 0; i < 3; i++)
                    l->enTetes[i][0] = 0;
            }
            if (!piste->nom[0])
                CopieBornee(piste->nom, sizeof piste->nom, "Paroles");
            if (texte[1] == 'T') {
                for (int16_t i = 0; i < 3; i++)
                    if (!l->enTetes[i][0]) {
                        CopieBornee(l->enTetes[i], 253, texte + 2);
                        break;
                    }
            } else if (texte[1] == 'I') {
                const size_t dejaLa = strlen(l->enTetes[2]);
                if (dejaLa + (size_t)n < 1022) {
                    strcat(l->enTetes[2], texte + 2);
                    strcat(l->enTetes[2], " ");
                }
            }
            if (l->typeParoles == kParolesTexte && !piste->porteeParoles)
                piste->porteeParoles = CreePorteeSansCanal(partition, kPorteeParoles, piste->index);
            return;
        }
        if (l->typeParoles == kParolesMarqueur)
            return;
        AjouteTexteReserve(texte, n);
        if (!piste->nom[0])
            CopieBornee(piste->nom, sizeof piste->nom, texte);
        if (piste->index == 0 && strlen(l->enTetes[2]) + (size_t)n <= 1021)
            strcat(l->enTetes[2], texte);
        if (l->typeParoles == kParolesTexte)
            AjouteSyllabe(partition, piste, t, texte);
        return;
    default: // 5, 6 and 7
        AjouteTexteReserve(texte, n);
        if (type == l->typeParoles) {
            AjouteSyllabe(partition, piste, t, texte);
        } else if (type == 6) {
            AssureDeuxPortees(partition, piste);
            PorteeHdl premiere = (*partition)->nbPortees > 0 ? (*partition)->portees[0] : nullptr;
            const int32_t debut = TempsMidiVersPartition(t);
            if (premiere && MesureAuTempsEtendue(partition, (uint32_t)debut) >= 0)
                AjouteTexteLignePortee(premiere, 0, kHautMarqueur, debut,
                                  debut > 0x7FFFFFFF - kTicksRonde ? 0x7FFFFFFF : debut + kTicksRonde, texte);
        }
        return;
    }
}

int16_t LitEvenementMeta(PartitionHdl partition, uint32_t t, PisteMidi *piste)
{
    const int32_t type = LitOctetPiste(piste);
    if (type < 0)
        return 0;
    const uint32_t longueur = LitQuantitePiste(piste);
    if (piste->finie)
        return 0;
    switch (type) {
    case 0x00:
    case 0x08:
    case 0x09:
    case 0x12:
    case 0x20:
    case 0x54:
    case 0x62:
    case 0x7F:
        SauteOctetsPiste(piste, longueur);
        break;
    case 0x01:
    case 0x02:
    case 0x03:
    case 0x04:
    case 0x05:
    case 0x06:
    case 0x07:
    case 0x4B:
        LitTexte(partition, piste, t, type, longueur);
        break;
    case 0x10: {
        piste->tablature = 1;
        piste->nbCordes = (int16_t)(longueur < 3 ? 0 : (longueur - 2 > 16 ? 16 : longueur - 2));
        uint32_t lus = 0;
        if (longueur >= 1) {
            const int32_t canal = LitOctetPiste(piste);
            piste->canalTablature = (uint8_t)(canal < 0 ? 0 : canal & 15);
            lus++;
        }
        if (longueur >= 2) {
            const int32_t capo = LitOctetPiste(piste);
            piste->capo = (uint8_t)(capo < 0 ? 0 : capo);
            lus++;
        }
        for (int16_t i = 0; i < piste->nbCordes; i++, lus++) {
            const int32_t c = LitOctetPiste(piste);
            piste->cordes[i] = (uint8_t)(c < 0 ? 0 : c);
        }
        SauteOctetsPiste(piste, longueur - lus);
        break;
    }
    case 0x11: {
        if (longueur == 0)
            break;
        const int32_t corde = LitOctetPiste(piste);
        piste->cordeAnnoncee = (uint8_t)(corde < 0 ? kCordeAucune : corde);
        piste->techniqueAnnoncee = 0;
        piste->octetAnnonce = 0;
        if (longueur >= 2) {
            const int32_t c = LitOctetPiste(piste);
            piste->techniqueAnnoncee = (uint8_t)(c < 0 ? 0 : c);
        }
        if (longueur >= 3) {
            const int32_t c = LitOctetPiste(piste);
            piste->octetAnnonce = (uint8_t)(c < 0 ? 0 : c);
        }
        if (longueur > 3)
            SauteOctetsPiste(piste, longueur - 3);
        break;
    }
    case 0x21: {
        if (longueur == 0)
            break;
        const int32_t port = LitOctetPiste(piste);
        piste->port = (uint16_t)(port < 0 ? kPortMidiAucun : port);
        SauteOctetsPiste(piste, longueur - 1);
        break;
    }
    case kMetaFinPiste:
        piste->finie = 1;
        break;
    case kMetaTempo: {
        if (longueur < 3) {
            SauteOctetsPiste(piste, longueur);
            break;
        }
        const int32_t a = LitOctetPiste(piste), b = LitOctetPiste(piste), c = LitOctetPiste(piste);
        SauteOctetsPiste(piste, longueur - 3);
        // A tempo cut short or of no length at all means nothing.
        if (a < 0 || b < 0 || c < 0)
            break;
        const uint32_t microsecondes = (uint32_t)a << 16 | (uint32_t)b << 8 | (uint32_t)c;
        if (microsecondes == 0)
            break;
        // Past the last bar a score can hold a tempo has nothing to mark.
        if (MesureAuTempsEtendue(partition, (uint32_t)TempsMidiVersPartition(t)) >= 0)
            AjouteTempo((uint32_t)TempsMidiVersPartition(t), 60000000.0f / (float)microsecondes);
        break;
    }
    case kMetaSignature:
        LitSignature(partition, piste, t, longueur);
        break;
    case kMetaTonalite:
        LitTonalite(partition, piste, t, longueur);
        break;
    default:
        AvertitMeta(type, longueur);
        SauteOctetsPiste(piste, longueur);
        break;
    }
    return 0;
}

// ---------------------------------------------------------------------------
// Channel events

static void NoteOn(PartitionHdl partition, PisteMidi *piste, int16_t canal, int16_t cle, int16_t velocite,
                   uint32_t t)
{
    LectureMidi *l = gLecture;
    // The channel's notes that have ended are written, in record order. A
    // note that cannot be placed (past the last bar a score can hold) is
    // let go; the note that starts here is still collected. The count of
    // ended notes spares the walk over the records when there are none
    // (a file holding thousands of notes at once would walk them all at
    // every note).
    for (int32_t i = 0; i < l->nbNotes && l->finiesCanal[canal] > 0; i++) {
        NoteMidi &n = l->notes[i];
        if (!n.utilisee || n.canal != canal || n.fin < 0)
            continue;
        EcritNoteMidi(partition, i);
        l->notes[i].utilisee = 0;
        l->finiesCanal[canal]--;
        if (i < l->premierLibre)
            l->premierLibre = i;
    }
    int32_t libre = -1;
    for (int32_t i = l->premierLibre; i < l->nbNotes && libre < 0; i++)
        if (!l->notes[i].utilisee)
            libre = i;
    if (libre < 0) {
        if (!Agrandit((void **)&l->notes, &l->capaciteNotes, l->nbNotes + 1, (Size)sizeof(NoteMidi),
                      kTagEtatLecture))
            return;
        libre = l->nbNotes++;
    }
    l->premierLibre = libre + 1;
    const CanalLectureMidi &k = l->canaux[canal];
    NoteMidi &n = l->notes[libre];
    memset(&n, 0, sizeof n);
    n.utilisee = 1;
    n.canal = (uint8_t)canal;
    n.programme = k.programme;
    n.banque = k.banque;
    n.cle = (uint8_t)cle;
    n.velocite = (uint8_t)velocite;
    n.piste = piste->index;
    n.debut = (int32_t)(t > 0x7FFFFFFFu ? 0x7FFFFFFFu : t);
    n.fin = -1;
    n.corde = -1;
    if (piste->tablature && canal == piste->canalTablature && piste->cordeAnnoncee != kCordeAucune) {
        n.corde = piste->cordeAnnoncee;
        // The track stores each open string 12 below its pitch.
        const int32_t ouverte = piste->cordeAnnoncee < 16 ? piste->cordes[piste->cordeAnnoncee] + 12 : 0;
        n.frette = (uint8_t)(cle >= ouverte ? cle - ouverte : 0);
        n.technique = piste->techniqueAnnoncee;
        n.octet3 = piste->octetAnnonce;
        piste->cordeAnnoncee = kCordeAucune;
        piste->techniqueAnnoncee = 0;
    }
}

static void ControleChange(PartitionHdl partition, PisteMidi *piste, int16_t canal, int16_t numero,
                           int16_t valeur, uint32_t t)
{
    LectureMidi *l = gLecture;
    CanalLectureMidi &k = l->canaux[canal];
    // Past the last bar a score can hold a controller has nothing to mark:
    // it still sets what the channel's next events read (bank, parameter
    // numbers), but makes no pedal and no point of a curve.
    const Boolean place = MesureAuTempsEtendue(partition, (uint32_t)TempsMidiVersPartition(t)) >= 0;
    const Boolean effets = Prefs.MidiEffets != 0 && place;
    switch (numero) {
    case 100:
    case 101:
        if (numero == 100)
            k.rpnLsb = (uint8_t)valeur;
        else
            k.rpnMsb = (uint8_t)valeur;
        k.nrpnMsb = kPasDeParametreMidi;
        return;
    case 99:
        k.nrpnMsb = (uint8_t)valeur;
        k.rpnMsb = kPasDeParametreMidi;
        return;
    case 98:
        k.rpnMsb = kPasDeParametreMidi;
        return;
    case 6:
    case 38:
        if (numero == 6)
            k.dataMsb = (uint8_t)valeur;
        else
            k.dataLsb = (uint8_t)valeur;
        if (k.rpnMsb != kPasDeParametreMidi && effets)
            EnregistreEvenementControleur(kControleurRPN, t, canal, (int16_t)(k.rpnMsb * 128 + k.rpnLsb),
                                          k.dataMsb * 128 + k.dataLsb);
        return;
    case 0:
        k.banque = (int16_t)(valeur * 128 + (k.banque < 0 ? 0 : (k.banque & 127)));
        break;
    case 32:
        k.banque = (int16_t)(k.banque < 0 ? valeur : ((k.banque & ~127) | valeur));
        break;
    case 10:
        k.pan = valeur;
        break;
    case 91:
        k.reverb = valeur;
        break;
    case 93:
        k.chorus = valeur;
        break;
    case 64: {
        PorteeHdl portee = place ? TrouvePorteeCanalMidi(partition, piste->index, canal, k.programme, k.banque) : nullptr;
        if (portee) {
            const int16_t pourcent = (int16_t)((valeur * 100 + 63) / 127);
            const int16_t avant = piste->dernierePedale;
            const Boolean change = (pourcent != 0 && avant <= 0) || (pourcent == 0 && avant > 0);
            AjoutePedale(portee, (int32_t)TempsMidiVersPartition(t), pourcent, kHautPedaleMidi, change ? 1 : 0);
            piste->dernierePedale = pourcent;
        }
        break;
    }
    default:
        break;
    }
    if (effets)
        EnregistreEvenementControleur(kControleurChange, t, canal, numero, valeur);
}

static void LitEvenement(PartitionHdl partition, PisteMidi *piste)
{
    LectureMidi *l = gLecture;
    const uint32_t t = piste->tempsSuivant;
    if (t > l->dernierTemps)
        l->dernierTemps = t;
    int32_t c = LitOctetPiste(piste);
    if (c < 0)
        return;
    if (c == 0xF0 || c == 0xF7) {
        const uint32_t n = LitQuantitePiste(piste);
        if (!piste->finie)
            SauteOctetsPiste(piste, n);
        return;
    }
    if (c == 0xFF) {
        LitEvenementMeta(partition, t, piste);
        return;
    }
    if (c < 0x80) {
        // Data bytes with no status before them: nothing says what they
        // are, and every later byte of the track would be misread.
        if (piste->statut < 0x80) {
            piste->finie = 1;
            l->nbPistesSansStatut++;
            return;
        }
        piste->position--;
        c = piste->statut;
    } else {
        piste->statut = (uint16_t)c;
    }
    const int16_t canal = (int16_t)(c & 15);
    if (!l->nomsCanaux[canal][0] && piste->nomInstrument[0])
        CopieBornee(l->nomsCanaux[canal], kLongueurNomMidi, piste->nomInstrument);
    switch (c & 0xF0) {
    case 0x80:
    case 0x90: {
        const int32_t cle = LitOctetPiste(piste);
        const int32_t velocite = LitOctetPiste(piste);
        // An event cut short by the end of the track plays nothing.
        if (cle < 0 || velocite < 0)
            return;
        if ((c & 0xF0) == 0x80 || velocite == 0)
            FermeNoteImport(gLecture, piste, canal, (int16_t)(cle & 127), t);
        else
            NoteOn(partition, piste, canal, (int16_t)(cle & 127), (int16_t)(velocite & 127), t);
        return;
    }
    case 0xA0:
        SauteOctetsPiste(piste, 2);
        return;
    case 0xD0:
        SauteOctetsPiste(piste, 1);
        return;
    case 0xC0: {
        const int32_t p = LitOctetPiste(piste);
        l->canaux[canal].programme = (int16_t)(p < 0 ? -1 : (p & 127));
        // A format whose programs name its own instruments gives each the
        // General MIDI program it plays.
        if (p >= 0 && l->procProgramme)
            l->canaux[canal].programme = (int16_t)(l->procProgramme((int16_t)canal, (int16_t)(p & 127)) & 127);
        return;
    }
    case 0xE0: {
        const int32_t a = LitOctetPiste(piste);
        const int32_t b = LitOctetPiste(piste);
        if (a < 0 || b < 0)
            return;
        if (Prefs.MidiEffets && MesureAuTempsEtendue(partition, (uint32_t)TempsMidiVersPartition(t)) >= 0)
            EnregistreEvenementControleur(kControleurBend, t, canal, 0, ((a & 127) | (b & 127) * 128) - 8192);
        return;
    }
    case 0xB0: {
        const int32_t numero = LitOctetPiste(piste);
        const int32_t valeur = LitOctetPiste(piste);
        if (numero < 0 || valeur < 0)
            return;
        ControleChange(partition, piste, canal, (int16_t)(numero & 127), (int16_t)(valeur & 127), t);
        return;
    }
    default:
        return;
    }
}

Boolean PompeEvenementsPiste(PartitionHdl partition, PisteMidi *piste, uint32_t t)
{
    while (!piste->finie && piste->tempsSuivant <= t) {
        LitEvenement(partition, piste);
        if (piste->finie)
            break;
        const uint32_t delta = LitQuantitePiste(piste);
        piste->tempsSuivant = AjouteTempsSature(piste->tempsSuivant, delta);
        if (t % 100 == 0 && DemandeAbandonUtilisateur())
            piste->finie = 1;
    }
    return !piste->finie;
}

// ---------------------------------------------------------------------------
// Loading the tracks

static const char kAvertissementPistes[] = "Some tracks are incorrect and will not be processed.";
static const char kAvertissementDivision[] = "This is a valid format but I can't load time division format. Sorry.";
static const char kAvertissementTropDePistes[] = "This MIDI file has %d tracks: only the first %d are read.";
static const char kAvertissementCoupe[] = "This MIDI file is cut short: its last track is read as far as the file goes.";

static uint32_t sLongueurEntete = kLongueurEnteteMidi;

void SetLongueurEnteteMidi(uint32_t longueur) { sLongueurEntete = longueur; }

static int32_t LitMot16(void)
{
    const int a = ReadCar();
    const int b = ReadCar();
    if (a < 0 || b < 0)
        return -1;
    return a << 8 | b;
}

static Boolean LitMot32(uint32_t *valeur)
{
    uint32_t v = 0;
    for (int i = 0; i < 4; i++) {
        const int c = ReadCar();
        if (c < 0)
            return false;
        v = v << 8 | (uint32_t)c;
    }
    *valeur = v;
    return true;
}

// Loads the track chunks; the number loaded.
static int16_t ChargePistes(LectureMidi *l, int16_t nbPistes, Boolean pisteUnique)
{
    int16_t chargees = 0;
    Boolean coupeeSignalee = false;
    for (int16_t i = 0; i < nbPistes; i++) {
        PisteMidi &p = l->pistes[i];
        p.index = i;
        p.port = kPortMidiAucun;
        p.cordeAnnoncee = kCordeAucune;
        p.dernierePedale = -1;
        uint32_t longueur = 0;
        if (!pisteUnique) {
            uint32_t tag = 0;
            if (!LitMot32(&tag) || tag != kTagMTrk || !LitMot32(&longueur)) {
                RapportAvertissement(true, "%s", kAvertissementPistes);
                break;
            }
        }
        const int32_t taille = SonavelFileSize();
        const int32_t position = GetPos();
        const uint32_t restant = taille > position ? (uint32_t)(taille - position) : 0;
        if (pisteUnique || (nbPistes == 1 && longueur > 0xFFFFFF))
            longueur = restant;
        // A length past the end of the file is read as far as the file goes.
        if (longueur > restant) {
            if (!coupeeSignalee)
                RapportAvertissement(true, "%s", kAvertissementCoupe);
            coupeeSignalee = true;
            longueur = restant;
        }
        p.donnees = NewHandleMem((Size)(longueur ? longueur : 1), kTagDonneesPiste);
        if (!p.donnees) {
            RapportAvertissement(true, "%s", kAvertissementPistes);
            break;
        }
        if (longueur)
            ReadBlock(*p.donnees, (int32_t)longueur);
        p.longueur = longueur;
        p.position = 0;
        p.tempsSuivant = LitQuantitePiste(&p);
        chargees++;
    }
    return chargees;
}

// ---------------------------------------------------------------------------
// Tempo marks

static int Signe(float v) { return v > 0 ? 1 : (v < 0 ? -1 : 0); }

// Whether entries k .. j + 1 make one ramp from entry k (the entries in
// between within 10 % of the straight line from k to j + 1).
static Boolean EtendRampe(const TempoLu *e, int32_t k, int32_t j, float precedent)
{
    const TempoLu &suivante = e[j + 1];
    if (suivante.temps < e[k].temps || suivante.temps - e[j].temps > (uint32_t)kEcartRampe)
        return false;
    const int sens = Signe(suivante.tempo - e[k].tempo);
    if (sens != 0 && sens != Signe(e[k].tempo - precedent))
        return false;
    const double duree = (double)suivante.temps - (double)e[k].temps;
    for (int32_t m = k + 1; m <= j; m++) {
        const double f = duree > 0 ? ((double)e[m].temps - (double)e[k].temps) / duree : 0.0;
        const double ligne = e[k].tempo + (suivante.tempo - e[k].tempo) * f;
        if (!(ligne > 0) || fabs(ligne - e[m].tempo) * 100.0 / ligne > 10.0)
            return false;
    }
    return true;
}

static DynamiquePortee *MarqueTempo(PorteeHdl portee, int16_t i)
{
    return (*portee)->nuances && i >= 0 && i < (*portee)->nbNuances ? &((DynamiquePortee *)*(*portee)->nuances)[i]
                                                                    : nullptr;
}

static PorteeHdl FaitMarquesTempo(PartitionHdl partition)
{
    LectureMidi *l = gLecture;
    if (l->nbTempos < 1)
        return nullptr;
    const TempoLu *e = l->tempos;
    const float premier = e[0].tempo;
    // Rounded: a file holds whole microseconds a quarter, so 84 a minute
    // reads as 83.9999 and would show as 83.
    (*partition)->tempo =
        (uint16_t)(premier >= 65534.5f ? 65535 : (premier < 1.0f ? 1 : (int32_t)lroundf(premier)));
    (*partition)->tempoFraction = 0;
    PorteeHdl porteeTempo = CreePorteeSansCanal(partition, kPorteeStandard, -1);
    if (!porteeTempo)
        return nullptr;
    int16_t derniere = -1;
    Boolean derniereRampe = false;
    uint32_t tempsDerniere = 0;
    int32_t k = 0;
    while (k < l->nbTempos) {
        if (k > 0 && e[k].tempo == e[k - 1].tempo) {
            k++;
            continue;
        }
        const float precedent = k > 0 ? e[k - 1].tempo : 0.0f;
        if (k > 0 && precedent >= 1.0f) {
            int32_t j = k;
            while (j + 1 < l->nbTempos && EtendRampe(e, k, j, precedent))
                j++;
            if (j - k + 1 >= 4 && fabsf(e[k].tempo - e[j].tempo) > 3.0f) {
                // The run shows as one "Rit." (or "Acc.") over its span and
                // plays as the file does: the mark sets the run's first
                // tempo, and hidden marks the others at their own times.
                const int16_t i = AjouteMarqueTempo(partition, porteeTempo, e[k].temps, e[k].tempo);
                if (DynamiquePortee *d = MarqueTempo(porteeTempo, i)) {
                    d->fin = (int32_t)e[j].temps;
                    d->affichageTempo = 2;
                    d->optionTempo = 1;
                    CopieBornee(d->texte, 5, e[k].tempo > e[j].tempo ? "Rit." : "Acc.");
                }
                for (int32_t m = k + 1; m <= j; m++)
                    if (e[m].tempo != e[m - 1].tempo)
                        if (DynamiquePortee *d =
                                MarqueTempo(porteeTempo, AjouteMarqueTempo(partition, porteeTempo, e[m].temps, e[m].tempo)))
                            d->visible = 0;
                derniere = i;
                derniereRampe = true;
                tempsDerniere = e[k].temps;
                k = j + 1;
                continue;
            }
        }
        DynamiquePortee *d = MarqueTempo(porteeTempo, derniere);
        if (d && !derniereRampe && e[k].temps - tempsDerniere < (uint32_t)kEcartMarqueTempo) {
            SetTempoCentiemes(d, e[k].tempo);
        } else {
            derniere = AjouteMarqueTempo(partition, porteeTempo, e[k].temps, e[k].tempo);
            derniereRampe = false;
            tempsDerniere = e[k].temps;
        }
        k++;
    }
    RecalculeTableTempos(partition);
    return porteeTempo;
}

static void DeplaceMarquesTempo(PartitionHdl partition, PorteeHdl porteeTempo)
{
    if (!porteeTempo || !(*porteeTempo)->nuances)
        return;
    PorteeHdl cible = nullptr;
    for (int16_t s = 0; s < (*partition)->nbPortees && !cible; s++) {
        PorteeHdl p = (*partition)->portees[s];
        if ((*p)->type != kPorteeAccords && (*p)->nbElements > 0)
            cible = p;
    }
    if (!cible || cible == porteeTempo)
        return;
    for (int16_t i = 0; i < (*porteeTempo)->nbNuances; i++) {
        const DynamiquePortee d = ((const DynamiquePortee *)*(*porteeTempo)->nuances)[i];
        AjouteNuancePortee(cible, &d);
    }
    EffaceDynamiquesPortee(porteeTempo);
}

// ---------------------------------------------------------------------------
// The code page of the texts

static int16_t PrioriteCodePage(int16_t i, Boolean crlf, Boolean isoles)
{
    if ((i >= 2 && i <= 6) || i == 8 || i == 9)
        return isoles ? 6 : 5;
    if (i == 7)
        return isoles ? 12 : 10;
    if (i == 11 || i == 12 || (i >= 14 && i <= 19))
        return crlf ? 6 : 5;
    if (i == 13 || i == 20)
        return crlf ? 13 : 11;
    if (i >= 21 && i <= 38)
        return 2;
    return 0;
}

static int16_t ChoisitCodePage(void)
{
    LectureMidi *l = gLecture;
    if (Prefs.MidiImportCodePage >= 0 && Prefs.MidiImportCodePage < TELO_CODE_PAGE_COUNT)
        return Prefs.MidiImportCodePage;
    Boolean crlf = false, isoles = false;
    for (int32_t i = 0; i < l->longueurTextes; i++) {
        const char c = l->textes[i];
        if (c == '\r' && i + 1 < l->longueurTextes && l->textes[i + 1] == '\n') {
            crlf = true;
            i++;
        } else if (c == '\r' || c == '\n') {
            isoles = true;
        }
    }
    // The lyrics language model scores each page's reading, per n-gram so
    // that a page that drops letters gains nothing: the page whose letters
    // look most like a singer language's lyrics.
    int16_t choix = -1;
    float meilleur = 0;
    int16_t priorite = -1;
    for (int16_t i = 0; i < TELO_CODE_PAGE_COUNT; i++) {
        int32_t n = 0;
        char *utf = CodePageTextToUTF(i, l->textes, 0, l->longueurTextes, &n);
        float score = 0;
        if (utf) {
            DetecteLangueTexteMoyenne(utf, n, &score);
            DisposeEncodedStr(utf);
        }
        const int16_t p = PrioriteCodePage(i, crlf, isoles);
        if (score > meilleur || (score == meilleur && p > priorite) ||
            (meilleur == 0 && (score != 0 || p > priorite))) {
            choix = i;
            meilleur = score;
            priorite = p;
        }
    }
    return choix < 0 ? 0 : choix;
}

static void ConvertitEnPlace(char *texte, size_t taille, int16_t codePage)
{
    const int32_t n = (int32_t)strnlen(texte, taille - 1);
    if (n == 0)
        return;
    int32_t longueur = 0;
    char *utf = CodePageTextToUTF(codePage, texte, 0, n, &longueur);
    if (!utf)
        return;
    int32_t garde = longueur < (int32_t)taille - 1 ? longueur : (int32_t)taille - 1;
    // Never end inside a character.
    while (garde > 0 && garde < longueur && ((uint8_t)utf[garde] & 0xC0) == 0x80)
        garde--;
    memcpy(texte, utf, (size_t)garde);
    texte[garde] = 0;
    DisposeEncodedStr(utf);
}

// ---------------------------------------------------------------------------
// Reading

static void EcritNotesRestantes(PartitionHdl partition)
{
    LectureMidi *l = gLecture;
    for (int32_t i = 0; i < l->nbNotes; i++) {
        NoteMidi &n = l->notes[i];
        if (!n.utilisee)
            continue;
        if (n.fin < 0)
            n.fin = (int32_t)(l->dernierTemps > 0x7FFFFFFFu ? 0x7FFFFFFFu : l->dernierTemps);
        // A note that cannot be placed (past the last bar a score can
        // hold) loses no other note: the flush goes on.
        EcritNoteMidi(partition, i);
        l->notes[i].utilisee = 0;
    }
    l->premierLibre = 0;
    for (int32_t &n : l->finiesCanal)
        n = 0;
}

static void FaitCourbes(PartitionHdl partition)
{
    if (Prefs.MIDIImportTraiteVolumeCommeCourbe)
        CreeCourbesControleur(partition, TELO_FOURCC('V', 'o', 'l', 'u'), 0, 16129, kControleurChange, 7);
    if (Prefs.MIDIImportTraiteStereoCommeCourbe)
        CreeCourbesControleur(partition, TELO_FOURCC('S', 't', 'e', 'r'), 0, 127, kControleurChange, 10);
    if (Prefs.MIDIImportTraitePitchBendCommeCourbe)
        CreeCourbesControleur(partition, TELO_FOURCC('F', 'r', 'e', 'q'), 500, 16384, kControleurBend, 0);
    if (Prefs.MIDIImportTraiteReverbCommeCourbe)
        CreeCourbesControleur(partition, TELO_FOURCC('R', 'e', 'v', 'p'), 0, 127, kControleurChange, 91);
    if (Prefs.MIDIImportTraiteChorusCommeCourbe)
        CreeCourbesControleur(partition, TELO_FOURCC('F', 'l', 'a', 'p'), 0, 127, kControleurChange, 93);
    SimplifieCourbesPartition(partition, 0.5f);
    FinChangementPartition(partition, 1);
    LibereControleurs();
}

// The body of both readers: the division read from the file, or given
// (above 0) for a track stream that has none in front of it.
static Boolean LitPistes(PartitionHdl partition, int16_t typeParoles, Boolean pisteUnique, int32_t divisionDonnee,
                         int16_t *codePage)
{
    if (codePage)
        *codePage = -1;
    if (!partition)
        return true;
    if (!gLecture && !InitLectureMidi(partition, nullptr))
        return true;
    LectureMidi *l = gLecture;
    LibereEtatPistes(l);
    if (l->partition != partition)
        l->nbPorteesPistes = 0;
    l->nbTonalites = 0;
    l->partition = partition;
    l->typeParoles = typeParoles;
    l->avertissementMeta = true;
    l->signatureNum = l->signatureDen = 0;
    l->tonalite = -1;
    l->dernierTemps = 0;
    l->abandon = false;
    l->compteurAbandon = 0;
    l->nbPistesSansStatut = 0;
    l->illisible = false;
    int32_t nbPistes = 1;
    if (!pisteUnique) {
        nbPistes = LitMot16();
        if (nbPistes < 0)
            nbPistes = 0;
    }
    int32_t division = divisionDonnee > 0 ? divisionDonnee : LitMot16();
    if (division < 0 || division >= 0x8000 || division == 0) {
        RapportAvertissement(true, "%s", kAvertissementDivision);
        division = kDivisionMidiDefaut;
    }
    SetDivisionMidi(division);
    if (!pisteUnique && sLongueurEntete > kLongueurEnteteMidi) {
        // Bytes of a longer header that this reader does not know.
        const int32_t taille = SonavelFileSize(), position = GetPos();
        const uint32_t reste = taille > position ? (uint32_t)(taille - position) : 0;
        const uint32_t extra = sLongueurEntete - kLongueurEnteteMidi;
        SetPos(position + (int32_t)(extra < reste ? extra : reste));
    }
    // Bars of 4/4 until the file says otherwise: notes are placed at their
    // times against them.
    if ((*partition)->nbMesures < 1 || !(*partition)->tablesMesures[0])
        ChangeSignatureMesureNumDen(partition, 0, 4, 4);
    if (!pisteUnique) {
        // No more tracks than the rest of the file could hold (8 bytes of
        // chunk header each): a count beyond is damage, and the table is
        // not allocated for it.
        const int32_t taille = SonavelFileSize(), position = GetPos();
        const int32_t possibles = taille > position ? (taille - position) / 8 : 0;
        if (nbPistes > possibles) {
            RapportAvertissement(true, "%s", kAvertissementPistes);
            nbPistes = possibles;
        }
        // Each track makes staves of its own: past a score's worth of them
        // the rest of the file is not read.
        if (nbPistes > kNbMaxPistesMidi) {
            RapportAvertissement(true, kAvertissementTropDePistes, (int)nbPistes, (int)kNbMaxPistesMidi);
            nbPistes = kNbMaxPistesMidi;
        }
    }
    if (nbPistes > 0) {
        l->pistes = (PisteMidi *)NewPtrMemClear((Size)nbPistes * (Size)sizeof(PisteMidi), kTagPistes);
        if (!l->pistes)
            return true;
    }
    l->nbPistes = (int16_t)nbPistes;
    l->nbPistes = ChargePistes(l, (int16_t)nbPistes, pisteUnique);

    // Pass 1: whole tracks from the first, up to the first one that lasts.
    int16_t suivante = 0;
    for (int16_t k = 0; k < l->nbPistes; k++) {
        PisteMidi *p = &l->pistes[k];
        uint32_t t = 0;
        while (PompeEvenementsPiste(partition, p, t))
            t = p->tempsSuivant > t ? p->tempsSuivant : t + 1;
        suivante = (int16_t)(k + 1);
        if (p->tempsSuivant != 0)
            break;
    }
    // Pass 2: the other tracks together, in time order.
    uint64_t t = 0;
    for (;;) {
        Boolean reste = false;
        uint64_t prochain = UINT64_MAX;
        int32_t lus = 0;
        for (int16_t k = suivante; k < l->nbPistes; k++) {
            PisteMidi *p = &l->pistes[k];
            lus += (int32_t)p->position;
            if (p->finie || !PompeEvenementsPiste(partition, p, (uint32_t)t))
                continue;
            reste = true;
            if (p->tempsSuivant < prochain)
                prochain = p->tempsSuivant;
        }
        if (!reste)
            break;
        t = prochain < t + kPasMaxPasse2 ? prochain : t + kPasMaxPasse2;
        if (t > 0xFFFFFFFFu)
            t = 0xFFFFFFFFu;
        if (++l->compteurAbandon == 0 && RapportProgressionAnnulee(lus, 0)) {
            l->abandon = true;
            break;
        }
    }

    // After reading.
    PorteeHdl porteeTempo = FaitMarquesTempo(partition);
    EcritNotesRestantes(partition);
    DeplaceMarquesTempo(partition, porteeTempo);
    FaitCourbes(partition);
    for (int16_t k = 0; k < l->nbPistes; k++) {
        PisteMidi *p = &l->pistes[k];
        if (p->ligne[0])
            EcritLigneParoles(partition, p, AjouteTempsSature(p->debutLigne, 16));
        DisposeHandleMem(p->donnees);
        p->donnees = nullptr;
    }
    const int16_t page = ChoisitCodePage();
    for (int16_t k = 0; k < l->nbPistes; k++) {
        ConvertitEnPlace(l->pistes[k].nom, kLongueurNomMidi, page);
        ConvertitEnPlace(l->pistes[k].nomInstrument, kLongueurNomMidi, page);
    }
    if ((*partition)->nbPortees < 2) {
        PorteeHdl p = CreePorteeStandardPiste(partition, 0);
        if (p && AttacheInstrumentPortee(p) && (*p)->indexInstrument >= 0)
            (*partition)->instruments[(*p)->indexInstrument].canalMidi = -1;
    }
    NommePorteesMidi(partition);
    l->illisible = l->nbPistes > 0 && l->nbPistesSansStatut >= l->nbPistes;
    if (l->nbPistesSansStatut > 0 && !l->illisible)
        RapportAvertissement(true, "%s", kAvertissementPistes);
    LibereEtatPistes(l);
    if (codePage)
        *codePage = page;
    return l->abandon;
}

Boolean LitPistesMidi(PartitionHdl partition, int16_t typeParoles, Boolean pisteUnique, int16_t *codePage)
{
    return LitPistes(partition, typeParoles, pisteUnique, 0, codePage);
}

Boolean LitPisteUniqueMidi(PartitionHdl partition, int16_t typeParoles, int32_t division, int16_t *codePage)
{
    if (division <= 0 || division >= 0x8000) {
        if (codePage)
            *codePage = -1;
        return true;
    }
    return LitPistes(partition, typeParoles, true, division, codePage);
}

void SetConvertisseurProgrammeMidi(ProcProgrammeMidi proc)
{
    if (gLecture)
        gLecture->procProgramme = proc;
}

void ConvertitTextesLectureMidi(PartitionHdl partition, int16_t codePage)
{
    if (codePage < 0 || codePage >= TELO_CODE_PAGE_COUNT)
        return;
    if (LectureMidi *l = gLecture)
        for (int16_t i = 0; i < 3; i++)
            ConvertitEnPlace(l->enTetes[i], sizeof l->enTetes[i], codePage);
    if (!partition)
        return;
    for (int16_t s = 0; s < (*partition)->nbPortees; s++) {
        PorteeHdl p = (*partition)->portees[s];
        for (int16_t i = 0; i < (*p)->nbTextes && (*p)->textes; i++) {
            Handle ancien = ((TextePortee *)*(*p)->textes)[i].texte;
            if (!ancien)
                continue;
            const int32_t n = (int32_t)strnlen(*ancien, (size_t)GetTailleHandle(ancien));
            int32_t longueur = 0;
            char *utf = n > 0 ? CodePageTextToUTF(codePage, *ancien, 0, n, &longueur) : nullptr;
            if (!utf)
                continue;
            Handle nouveau = NewHandleMem((Size)longueur + 1, kTagTexteItem);
            if (nouveau) {
                memcpy(*nouveau, utf, (size_t)longueur);
                (*nouveau)[longueur] = 0;
                ((TextePortee *)*(*p)->textes)[i].texte = nouveau;
                DisposeHandleMem(ancien);
            }
            DisposeEncodedStr(utf);
        }
    }
}
