// Loading templates and samples from the sound base. Every operation makes
// the sound's file current through the sound list and gives the caller's
// resource file back before returning. Samples are kept as loaded (header
// in host order, data as stored); the digital driver converts them.
#include "TemplatesSon.h"

#include "BaseSon.h"
#include "BreRapports.h"
#include "BreFiles.h"
#include "BreRessources.h"
#include "ByteOrder.h"
#include "ListeSonsBase.h"
#include "Memory.h"
#include "Paths.h"
#include "PresetsFx.h"
#include "Resources.h"
#include "SCVTDGIT.h"
#include "SINSTRUM.h"
#include "BreCacheRendu.h"
#include "BreMarquesEffets.h"
#include "TeloTypes.h"

#include <cstdio>
#include <cstring>
#include <vector>

// A template is looked for as Dgig first, then in the two older layouts Dgit and DGIT. The tags at
// the end of the list only label memory blocks.
static const ResType kTypeDgig = TELO_FOURCC('D', 'g', 'i', 'g');
static const ResType kTypeDgit = TELO_FOURCC('D', 'g', 'i', 't');
static const ResType kTypeDGIT = TELO_FOURCC('D', 'G', 'I', 'T');
static const ResType kTypeSon = TELO_FOURCC('s', 'o', 'n', ' ');
static const ResType kTypeVibr = TELO_FOURCC('V', 'i', 'b', 'r');
static const ResType kTypeTrem = TELO_FOURCC('T', 'r', 'e', 'm');
static const ResType kTypeFXpr = TELO_FOURCC('F', 'X', 'p', 'r');
static const OSType kTagTemplate = TELO_FOURCC('T', 'm', 'p', 'l');
static const OSType kTagRsd = TELO_FOURCC('r', 's', 'd', ' ');
static const OSType kTagIndex = TELO_FOURCC('s', 'o', 'n', 'c');

enum { kPremiereEnveloppe = 9999, kAncienneGain = 1000, kCouchesDgit = 12, kCouchesDGIT = 6 };

// Built byte by byte, so neither host byte order nor an odd address matters: bytes 0x12 0x34 give
// 0x1234.
static inline uint16_t LitBE16(const uint8_t *p) { return (uint16_t)(p[0] << 8 | p[1]); }
static inline uint32_t LitBE32(const uint8_t *p)
{
    // Each byte is widened before its shift; a plain int would overflow on a first byte of 0x80 or
    // more shifted by 24.
    return (uint32_t)p[0] << 24 | (uint32_t)p[1] << 16 | (uint32_t)p[2] << 8 | p[3];
}

// ---------------------------------------------------------------------------
// Templates

void VideZonesTemplate(TemplateDGIT *t, int32_t premier)
{
    // A negative start clears every zone, and a start at or past kNbZonesInstrument clears none.
    for (int32_t k = premier < 0 ? 0 : premier; k < kNbZonesInstrument; k++) {
        ZoneEchantillon &z = t->zones[k];
        // On a little-endian host the curve byte, first in memory, is the low half of mot16 and
        // the spare byte the high half. The mask clears the first and keeps the second: 0x7F03
        // becomes 0x7F00.
        const uint16_t reserve = (uint16_t)(z.mot16 & 0xFF00);
        // Read as int16_t this is -1, and ChargeEchantillonsCouches takes a negative key as a
        // layer without a sample.
        z.cle = 0xFFFF;
        z.limite = kPremiereEnveloppe;
        z.valeurs[0] = z.valeurs[1] = z.valeurs[2] = 0;
        z.decalage = 0;
        z.couche = 0;
        z.octet15 = 0;
        z.mot16 = reserve; // the spare byte stays as it is
    }
}

// Reads either old layout as an array of big-endian words and spreads it over the current
// template. The resource is only read, so the caller still releases it. When it is too short, the
// function returns false before touching *t.
Boolean ConvertitAncienTemplate(Handle ancien, Boolean dgit, TemplateDGIT *t)
{
    // The sizes follow from the highest word read: 38 + 11 = 49 for Dgit, so 50 words or 100
    // bytes, and 5 + 5 = 10 for DGIT, so 11 words or 22 bytes.
    const int32_t mots = dgit ? 50 : 11;
    if (!ancien || !*ancien || GetTailleHandle(ancien) < 2 * mots)
        return false;
    const uint8_t *p = (const uint8_t *)*ancien;
    auto w = [p](int32_t i) { return (int16_t)LitBE16(p + 2 * i); };
    memset(t, 0, sizeof *t);
    // A negative source means the sound uses its own samples; ChargeTemplateSon follows a source
    // from 0 upwards, so the zero left by memset would point at sound 0.
    t->sourceEchantillons = -1;
    t->valeursModele[kValeurNoteBatterie] = (uint16_t)w(0);
    t->valeursModele[kValeurGroupeExclusif] = (uint16_t)w(1);
    t->valeursModele[kValeurGain] = kAncienneGain;
    VideZonesTemplate(t, 0);
    const int32_t n = dgit ? kCouchesDgit : kCouchesDGIT;
    // DGIT has a fixed count of six layers, while the Dgit count is worked out in the loop from
    // the keys.
    int32_t couches = dgit ? 0 : kCouchesDGIT;
    for (int32_t j = 0; j < n; j++) {
        ZoneEchantillon &z = t->zones[j];
        z.limite = kPremiereEnveloppe;
        z.decalage = 0;
        // Dgit keeps four parallel arrays of twelve words, starting at words 2, 14, 26 and 38.
        // Layer 3 therefore takes its key from word 41 and its values from words 17, 29 and 5.
        if (dgit) {
            z.cle = (uint16_t)w(38 + j);
            z.valeurs[0] = (uint16_t)w(14 + j);
            z.valeurs[1] = (uint16_t)w(26 + j);
            z.valeurs[2] = (uint16_t)w(2 + j);
            // The count ends after the last layer with a key, so gaps are included: keys in layers
            // 0 and 3 give 4, and layers 1 and 2 keep negative keys that the sample loader skips.
            if (w(38 + j) >= 0)
                couches = j + 1;
        } else {
            // DGIT has one key per layer, but the three values in words 2 to 4 are shared by all
            // six layers.
            z.cle = (uint16_t)w(5 + j);
            z.valeurs[0] = (uint16_t)w(3);
            z.valeurs[1] = (uint16_t)w(4);
            z.valeurs[2] = (uint16_t)w(2);
        }
    }
    t->nbZones = (uint16_t)couches;
    return true;
}

// The template converted to host order at its resource offsets, laid out
// as the host record keeps it: the envelope groups' bytes (32, 46, 60 and
// 33) beside their words, the spare bytes 47 and 61 after the groups. The
// layer records past the count were left big-endian by the conversion.
static uint16_t Hote16(const uint8_t *p)
{
    // memcpy is used because the offsets are taken in a byte array that has no alignment
    // guarantee.
    uint16_t v;
    memcpy(&v, p, sizeof v);
    return v;
}

static uint32_t Hote32(const uint8_t *p)
{
    uint32_t v;
    memcpy(&v, p, sizeof v);
    return v;
}

// nb must be the count taken before the conversion, as it tells which layer records are already in
// host order. b must hold the whole template, including the records past that count.
static void RangeTemplateHote(const uint8_t *b, int16_t nb, TemplateDGIT *t)
{
    memset(t, 0, sizeof *t);
    t->sourceEchantillons = (int16_t)Hote16(b);
    for (int i = 0; i < 6; i++)
        t->valeursModele[i] = Hote16(b + 2 + 2 * i);
    t->courbeVelocite = (int16_t)Hote16(b + 14);
    t->octetModele = b[16];
    memcpy(t->octets17, b + 17, 3);
    static const int kOctets[6] = {32, 46, 60, 33, 47, 61};
    for (int g = 0; g < 4; g++) {
        // Groups start at bytes 20, 34, 48 and 62, with three 4-byte values each. Group 0 fills
        // bytes 20 to 31 and leaves 32 and 33 over; the fourth group's own byte is that 33, hence
        // the table of offsets.
        for (int j = 0; j < 3; j++)
            t->enveloppes[g].valeurs[j] = Hote32(b + 20 + 14 * g + 4 * j);
        t->enveloppes[g].octet = b[kOctets[g]];
    }
    t->octets72[0] = b[kOctets[4]];
    t->octets72[1] = b[kOctets[5]];
    t->octetCouches = b[74];
    memcpy(t->couches, b + 75, sizeof t->couches);
    t->octet89 = b[89];
    t->nbZones = (uint16_t)nb;
    // Records past the count are copied as well, so no zone is left undefined; ChargeTemplateSon
    // empties them afterwards.
    for (int k = 0; k < kNbZonesInstrument; k++) {
        const uint8_t *p = b + kPremiereZoneTemplate + 18 * k;
        const bool converti = k < nb;
        // Picks the reader by record: host order below the count, big-endian from there on.
        auto mot = [&](int o) { return converti ? Hote16(p + o) : LitBE16(p + o); };
        ZoneEchantillon &z = t->zones[k];
        z.cle = mot(0);
        z.limite = mot(2);
        for (int j = 0; j < 3; j++)
            z.valeurs[j] = mot(4 + 2 * j);
        // The unconverted offset is joined from two big-endian words: 0x0001 and 0x0002 give
        // 65538.
        z.decalage = converti ? Hote32(p + 10) : (uint32_t)LitBE16(p + 10) << 16 | LitBE16(p + 12);
        z.couche = p[14];
        z.octet15 = p[15];
        memcpy(&z.mot16, p + 16, 2); // curve byte first, then the spare byte
    }
}

// The sound's template from the current resource file, host order, in a
// new block; null when it has none, or when it cannot be trusted (*refuse
// then set).
static TemplateDGIT *LitTemplateCourant(int32_t numero, Boolean *refuse)
{
    *refuse = false;
    // Resource numbers are signed 16-bit, so a sound number above 32767 wraps: 40000 is looked up
    // as -25536.
    const int16_t id = (int16_t)(uint16_t)numero;
    // The caller owns this block and frees it with DisposePtrMem; each failing path below frees it
    // here.
    TemplateDGIT *t = (TemplateDGIT *)NewPtrMemClear(sizeof(TemplateDGIT), kTagTemplate);
    if (!t)
        return nullptr;
    Handle h = Get1Resource(kTypeDgig, id);
    if (h && *h) {
        // A shorter resource reads as zero-extended.
        uint8_t brut[kTailleTemplateDGIT] = {};
        // The copy is cut to the size of brut, so a longer resource cannot overrun it.
        const Size n = GetTailleHandle(h);
        memcpy(brut, *h, (size_t)(n < kTailleTemplateDGIT ? n : kTailleTemplateDGIT));
        ReleaseResource(h);
        // The count has to be read here, while the bytes are still big-endian, because the next
        // call converts them in place.
        const int16_t nb = (int16_t)LitBE16(brut + 90);
        if (!CvtTmplDgigVersInterne(brut)) {
            *refuse = true;
            DisposePtrMem((Ptr)t);
            return nullptr;
        }
        RangeTemplateHote(brut, nb, t);
        return t;
    }
    // The old layouts are tried when there is no Dgig. One that is too short gives null with
    // *refuse still false, so it counts as no template rather than as a refused one.
    Boolean ok = false;
    if ((h = Get1Resource(kTypeDgit, id)) != nullptr) {
        ok = ConvertitAncienTemplate(h, true, t);
        ReleaseResource(h);
    } else if ((h = Get1Resource(kTypeDGIT, id)) != nullptr) {
        ok = ConvertitAncienTemplate(h, false, t);
        ReleaseResource(h);
    }
    if (!ok) {
        DisposePtrMem((Ptr)t);
        return nullptr;
    }
    return t;
}

// The scalar settings the driver reads from the instrument, from its
// template.
static void CopieReglagesTemplate(Instrument *instrument)
{
    // The model must already be filled: these are copies, and a later change to the model does not
    // reach them.
    const TemplateDGIT &t = instrument->modele;
    instrument->groupeExclusif = t.valeursModele[kValeurGroupeExclusif];
    instrument->gain = (int16_t)t.valeursModele[kValeurGain];
    instrument->variantesVelocite = t.octetModele;
    instrument->courbeVelocite = t.courbeVelocite;
    instrument->modeVelocite = t.octetCouches;
}

// Returns -1 when the sound cannot be used, 0 when it has no template or its samples are already
// loaded, and otherwise the reference of the resource file the template came from. The instrument
// is changed in the last case alone, after every check has passed.
int16_t ChargeTemplateSon(int32_t numero, Instrument *instrument)
{
    if (!EstBaseSonInitialisee() || !instrument)
        return -1;
    // With samples in place the template that goes with them is kept, and the 0 makes
    // ChargeSonDepuis skip the sample step.
    if (instrument->echantillonsCharges)
        return 0;
    const int16_t avant = CurResFile();
    if (!UtiliseFichierSon(numero)) {
        UseResFile(avant);
        return -1;
    }
    // Kept because looking up a source sound below may make another file current.
    int16_t fichier = CurResFile();
    Boolean refuse;
    TemplateDGIT *t = LitTemplateCourant(numero, &refuse);
    if (!t) {
        // An untrusted template counts as a missing sound.
        UseResFile(avant);
        return refuse ? -1 : 0;
    }
    // A sound that borrows samples takes the layer count and the keys from the source and keeps
    // its own limits, values and offsets. One level is followed: the source's own
    // sourceEchantillons is not looked at.
    if (t->sourceEchantillons >= 0) {
        TemplateDGIT *s = nullptr;
        if (UtiliseFichierSon(t->sourceEchantillons))
            s = LitTemplateCourant(t->sourceEchantillons, &refuse);
        if (!s) {
            // A source that cannot be read leaves the sound missing.
            DisposePtrMem((Ptr)t);
            UseResFile(avant);
            return -1;
        }
        t->nbZones = s->nbZones;
        for (int32_t k = 0; k < kNbZonesInstrument; k++)
            t->zones[k].cle = s->zones[k].cle;
        DisposePtrMem((Ptr)s);
        // Back to the sound's own file, whose reference is what this function returns.
        UseResFile(fichier);
    }
    // The cast limits the copy to the TemplateDGIT part of the model, so sample handles already
    // held are not overwritten and can still be disposed of by the sample loader.
    memcpy(static_cast<TemplateDGIT *>(&instrument->modele), t, sizeof *t);
    // Layers from the count upwards get a negative key, so stale keys in them never lead to a
    // sample being loaded.
    VideZonesTemplate(&instrument->modele, instrument->modele.nbZones);
    CopieReglagesTemplate(instrument);
    DisposePtrMem((Ptr)t);
    fichier = CurResFile();
    UseResFile(avant);
    return fichier;
}

// ---------------------------------------------------------------------------
// Samples

Boolean ConvertitEnteteEchantillon(Handle h)
{
    // Swaps the header in place and leaves the sample data as stored. It must run once per record,
    // as a second call would swap the fields back.
    if (!h || !*h || GetTailleHandle(h) < kEnteteEchantillonDgit)
        return false;
    const uint8_t *p = (const uint8_t *)*h;
    // Every field is gathered in a local first, since the source and the destination are the same
    // bytes.
    EchantillonDgit e;
    e.compactage = LitBE16(p);
    e.nbBits = LitBE16(p + 2);
    e.frequence = LitBE32(p + 4);
    e.noteRacine = p[8];
    e.noteHaute = p[9];
    e.debutBoucle = (int32_t)LitBE32(p + 10);
    e.finBoucle = LitBE32(p + 14);
    e.longueur = LitBE32(p + 18);
    // Plain data is still big-endian, and the flag tells the converter so. Packed records keep
    // their flags unchanged.
    if (e.compactage == 0)
        e.compactage = kCompacteGrandBoutien;
    memcpy(*h, &e, sizeof e);
    return true;
}

Boolean VerifieEchantillon(Handle h)
{
    // Needs the header in host order, so it runs after ConvertitEnteteEchantillon. The smallest
    // record is 24 bytes: the header and the two spare bytes.
    if (!h || !*h || GetTailleHandle(h) < kSurplusEchantillonDgit)
        return false;
    EchantillonDgit e;
    memcpy(&e, *h, sizeof e);
    // 64-bit arithmetic keeps a huge length from wrapping when it is multiplied by the sample
    // size. For example, 1000 samples of 16 bits need 2000 bytes.
    const int64_t octets = (int64_t)GetTailleHandle(h) - kSurplusEchantillonDgit;
    if (e.nbBits != 8 && e.nbBits != 16)
        return false;
    // Plain data must hold every sample; packed forms are checked by the
    // converter that unpacks them.
    if ((e.compactage & ~kCompacteGrandBoutien) == 0 && (int64_t)e.longueur * (e.nbBits / 8) > octets)
        return false;
    // The top byte is the loop length fraction and must be masked off: 0x80000E27 ends at sample
    // 3623. An empty loop passes, and so does one that ends exactly at the sample's length.
    const int64_t fin = e.finBoucle & 0xFFFFFF;
    if (e.debutBoucle < 0 || e.debutBoucle > fin || fin > (int64_t)e.longueur)
        return false;
    return true;
}

// The chunk index: {file x 65536 + chunk, data offset, length} for the run.
struct EntreeRSD {
    // File 3, chunk 8 gives 3 x 65536 + 8 = 196616.
    uint32_t cle;
    uint32_t position;
    uint32_t longueur;
};
// Null until the first chunk is found by a walk through its file.
static Handle sIndexRSD;

static Boolean ChercheIndex(uint32_t cle, EntreeRSD *e)
{
    if (!sIndexRSD)
        return false;
    const int32_t n = (int32_t)(GetTailleHandle(sIndexRSD) / sizeof(EntreeRSD));
    const EntreeRSD *t = (const EntreeRSD *)*sIndexRSD;
    // The entry is copied out, so the caller keeps no pointer into a handle that may move when it
    // grows.
    for (int32_t i = 0; i < n; i++)
        if (t[i].cle == cle) {
            *e = t[i];
            return true;
        }
    return false;
}

static void AjouteIndex(const EntreeRSD &e)
{
    // Without memory for the index nothing fails: the next request for the chunk walks the file
    // again.
    if (!sIndexRSD)
        sIndexRSD = NewHandleMem(0, kTagIndex);
    if (sIndexRSD)
        PtrAndHandMem(&e, sIndexRSD, sizeof e);
}

// Looks in the sound base's folder first, then in the two system folders, so a file beside the
// base wins. File 3 is named 00003.rsd. The caller closes the stream.
static FILE *OuvreRSD(int32_t fichier)
{
    char nom[32], dossier[kTeloMaxFolderPath + 1], chemin[kTeloMaxFolderPath + 40];
    snprintf(nom, sizeof nom, "%05d.rsd", (int)fichier);
    if (TeloGetNomChemin(GetDossierBaseSon(), dossier)) {
        const size_t n = strlen(dossier);
        // A slash is added unless the folder ends with one; testing n first keeps an empty folder
        // from being indexed at -1.
        snprintf(chemin, sizeof chemin, "%s%s%s", dossier, n && dossier[n - 1] == '/' ? "" : "/", nom);
        if (FILE *f = fopen(chemin, "rb"))
            return f;
    }
    for (const char *d : {kDossierSystemeBase1, kDossierSystemeBase2}) {
        snprintf(chemin, sizeof chemin, "%s/%s", d, nom);
        if (FILE *f = fopen(chemin, "rb"))
            return f;
    }
    return nullptr;
}

// Returns a new handle owned by the caller, with the header still big-endian. The result is null
// when the file or chunk is missing, the chunk is shorter than a header, or memory or the read
// fails.
Handle ChargeDonneesRSD(int32_t fichier, int32_t chunk)
{
    FILE *f = OuvreRSD(fichier);
    if (!f)
        return nullptr;
    const int64_t taille = TeloGetTailleFichier(f);
    const uint32_t cle = (uint32_t)fichier * 65536u + (uint32_t)(uint16_t)chunk;
    EntreeRSD e;
    // An index entry is used only if it still fits the file as it is now; otherwise the chunks are
    // walked again.
    Boolean trouve = ChercheIndex(cle, &e) && (int64_t)e.position + e.longueur <= taille;
    if (!trouve) {
        int64_t position = 0;
        uint8_t tete[6];
        // Each chunk is a 2-byte number, a 4-byte length and the data, so the walk hops from
        // header to header. A 100-byte chunk at 0 puts the next one at 106.
        while (position + 6 <= taille && fseek(f, (long)position, SEEK_SET) == 0 && fread(tete, 1, 6, f) == 6) {
            const uint16_t numero = LitBE16(tete);
            const uint32_t longueur = LitBE32(tete + 2);
            if (position + 6 + (int64_t)longueur > taille) {
                // A chunk longer than its file: the rest cannot be trusted.
                DebugLog("Chunk %d of %05d.rsd runs past the file", (int)numero, (int)fichier);
                break;
            }
            if (numero == (uint16_t)chunk) {
                // The stored position skips the 6-byte chunk header and points straight at the
                // sample record.
                e = {cle, (uint32_t)(position + 6), longueur};
                AjouteIndex(e);
                trouve = true;
                break;
            }
            position += 6 + (int64_t)longueur;
        }
    }
    Handle h = nullptr;
    if (trouve && e.longueur >= kEnteteEchantillonDgit) {
        // The two extra bytes are the spare ones a record ends with. They bring a bare 22-byte
        // header to the 24 bytes VerifieEchantillon asks for.
        h = NewHandleMem((Size)e.longueur + 2, kTagRsd);
        if (h && (fseek(f, (long)e.position, SEEK_SET) != 0 || fread(*h, 1, e.longueur, f) != e.longueur)) {
            DisposeHandleMem(h);
            h = nullptr;
        }
        if (h) {
            (*h)[e.longueur] = (*h)[e.longueur + 1] = 0;
            // Must happen here, before the header is converted, as the corrections read and write
            // big-endian fields.
            CorrigeDonneesSon(fichier, chunk, h);
        }
    }
    fclose(f);
    return h;
}

// Loop pairs of sound 1610, items 2 to 11.
static const int32_t kBoucles1610[10][2] = {{3020, 3623}, {2898, 3300}, {2937, 3205}, {2353, 3068}, {2956, 3552},
                                            {2492, 3844}, {3665, 4673}, {3190, 3367}, {3092, 3399}, {1463, 2235}};

static void EcritBE32(uint8_t *p, uint32_t v)
{
    p[0] = (uint8_t)(v >> 24);
    p[1] = (uint8_t)(v >> 16);
    p[2] = (uint8_t)(v >> 8);
    p[3] = (uint8_t)v;
}

void CorrigeDonneesSon(int32_t numero, int32_t item, Handle h)
{
    // Works on the raw big-endian header: root note at 8, highest note at 9, loop start at 10,
    // loop end at 14, length at 18. It has to come before ConvertitEnteteEchantillon.
    if (!h || !*h || GetTailleHandle(h) < kEnteteEchantillonDgit)
        return;
    // The fixes repair three recordings of the maker's own bases; on any
    // other base the same numbers are other sounds.
    const int16_t edition = EstBaseSonInitialisee() ? GetEditionBase(GetNomFichierBaseSon()) : (int16_t)kEditionAutre;
    if (edition < 0 || edition > 5)
        return;
    uint8_t *p = (uint8_t *)*h;
    if (numero == 3 && item == 8) {
        // The old note and the exact length identify the recording, so a corrected or different
        // sample is left alone.
        if (p[8] == 47 && LitBE32(p + 18) == 131830)
            p[8] = p[9] = 35;
    } else if (numero == 1610 && item >= 2 && item <= 11) {
        // Item 2 takes the first pair, 3020 to 3623. Writing the end as a full 32-bit value also
        // clears the loop fraction in its top byte.
        const int32_t *b = kBoucles1610[item - 2];
        if (b[0] < b[1]) {
            EcritBE32(p + 10, (uint32_t)b[0]);
            EcritBE32(p + 14, (uint32_t)b[1]);
        }
    } else if (numero == 2483) {
        // Both notes go down an octave, 60 becoming 48, but a highest note of 127 stays, so the
        // sample still serves the top of the range. Nothing marks the change as done, so it must
        // be applied once per loaded record.
        p[8] = (uint8_t)(p[8] - 12);
        if (p[9] != 127)
            p[9] = (uint8_t)(p[9] - 12);
    }
}

// Step 3 of the loader with file `fichier` current: every layer's sample;
// false at the first missing or untrusted one.
static Boolean ChargeEchantillonsCouches(int32_t numero, Instrument *instrument)
{
    ModeleEchantillons &m = instrument->modele;
    // Names the .rsd file to read from; the 'son ' resources themselves come from the current
    // file.
    const int32_t source = m.sourceEchantillons >= 0 ? m.sourceEchantillons : numero;
    for (int32_t k = 0; k < kNbZonesInstrument; k++) {
        Handle &slot = m.echantillons[0][k];
        const int16_t cle = (int16_t)m.zones[k].cle;
        if (cle < 0) {
            DisposeHandleMem(slot);
            slot = nullptr;
            continue;
        }
        // The old sample is freed and the slot cleared before loading, so a failure below leaves
        // null and not a handle already disposed of.
        DisposeHandleMem(slot);
        slot = nullptr;
        Handle h = Get1Resource(kTypeSon, cle);
        if (!h) {
            DebugLog("Mauvaise definition de template DGIT %d (snd %d non trouve) Res error %d\n", (int)numero,
                     (int)cle, (int)ResError());
            // Layers loaded before the failure stay in their slots; the next pass over the
            // instrument, for the substitute sound, disposes of them.
            return false;
        }
        // Detaching makes the handle the instrument's own, so it outlives the resource file and
        // may be disposed of like any other block.
        DetachResource(h);
        // A non-zero length means the samples are in the resource itself. A zero length, or a
        // resource too short for a header, sends the loader to the .rsd file, with the key as
        // chunk number.
        if (GetTailleHandle(h) >= kEnteteEchantillonDgit && LitBE32((const uint8_t *)*h + 18) != 0) {
            CorrigeDonneesSon(numero, k, h);
        } else {
            DisposeHandleMem(h);
            h = ChargeDonneesRSD(source, cle);
        }
        // The order matters: the header is put in host order first, because the check reads
        // host-order fields.
        if (!h || !ConvertitEnteteEchantillon(h) || !VerifieEchantillon(h)) {
            DebugLog("Sample %d of sound %d refused", (int)cle, (int)numero);
            DisposeHandleMem(h);
            return false;
        }
        slot = h;
    }
    return true;
}

// ---------------------------------------------------------------------------
// Default settings

// Four big-endian words of a resource looked up in every open file; false
// when there is none.
static Boolean LitQuatreMots(ResType type, int32_t numero, int16_t mots[4])
{
    Handle h = GetResource(type, (int16_t)(uint16_t)numero);
    if (!h)
        return false;
    // Words beyond a short resource stay zero: 5 bytes fill two words and leave the other two at
    // 0.
    memset(mots, 0, 4 * sizeof mots[0]);
    const Size n = *h ? GetTailleHandle(h) : 0;
    for (int32_t i = 0; i < 4 && 2 * i + 2 <= n; i++)
        mots[i] = (int16_t)LitBE16((const uint8_t *)*h + 2 * i);
    ReleaseResource(h);
    return true;
}

// One default setting; the result convention of the three loaders.
static Boolean ChargeReglage(int32_t numero, Instrument *instrument, Boolean test, int genre)
{
    // genre selects the setting: 0 vibrato, 1 tremolo, 2 effects.
    if (!EstBaseSonInitialisee() || !instrument)
        return false;
    const Boolean propre = genre == 0 ? instrument->vibratoPropre : genre == 1 ? instrument->tremoloPropre
                                                                               : instrument->effetsFixes;
    // Settings the instrument already holds as its own are not overwritten by the sound's
    // defaults.
    if (propre)
        return true;
    const int16_t avant = CurResFile();
    if (!UtiliseFichierSon(numero)) {
        UseResFile(avant);
        return true;
    }
    Boolean trouve;
    if (genre == 2) {
        // The preset is initialised before the lookup, so a sound without an FXpr resource gets
        // the initial values and not those of the previous sound.
        InitPresetEffet(&instrument->effets);
        Handle h = Get1Resource(kTypeFXpr, (int16_t)(uint16_t)numero);
        trouve = h != nullptr;
        if (h) {
            LitParamFxHandle(h, &instrument->effets);
            ReleaseResource(h);
        }
    } else {
        int16_t *mots = genre == 0 ? instrument->vibrato : instrument->tremolo;
        trouve = LitQuatreMots(genre == 0 ? kTypeVibr : kTypeTrem, numero, mots);
        if (!trouve)
            memset(mots, 0, 4 * sizeof mots[0]);
    }
    Boolean resultat = true;
    // A missing setting matters only when test is set. The result then tells whether the sound has
    // a template, in any of the three layouts, in its own file.
    if (!trouve && test) {
        Handle t = Get1Resource(kTypeDgig, (int16_t)(uint16_t)numero);
        if (!t)
            t = Get1Resource(kTypeDgit, (int16_t)(uint16_t)numero);
        if (!t)
            t = Get1Resource(kTypeDGIT, (int16_t)(uint16_t)numero);
        resultat = t != nullptr;
        if (t)
            ReleaseResource(t);
    }
    UseResFile(avant);
    return resultat;
}

Boolean ChargeVibratoSon(int32_t numero, Instrument *instrument, Boolean test)
{
    return ChargeReglage(numero, instrument, test, 0);
}
Boolean ChargeTremoloSon(int32_t numero, Instrument *instrument, Boolean test)
{
    return ChargeReglage(numero, instrument, test, 1);
}
// Unlike vibrato and tremolo, which are searched in every open file, effects are taken from the
// sound's own file alone.
Boolean ChargeEffetsSon(int32_t numero, Instrument *instrument, Boolean test)
{
    return ChargeReglage(numero, instrument, test, 2);
}

static void ChargeReglagesDefaut(int32_t numero, Instrument *instrument)
{
    // With test false a missing resource is no error: the setting simply falls back to zeros or to
    // the initial preset.
    ChargeVibratoSon(numero, instrument, false);
    ChargeTremoloSon(numero, instrument, false);
    ChargeEffetsSon(numero, instrument, false);
}

// ---------------------------------------------------------------------------
// Template and samples

// Steps 3 to 5 of the loader for one sound whose template came from file r.
static Boolean ChargeSonDepuis(int32_t numero, int16_t r, Instrument *instrument)
{
    const int16_t avant = CurResFile();
    Boolean ok = true;
    // r is 0 when there is no template or the samples are already loaded; the settings are then
    // the only thing left to load.
    if (r > 0) {
        UseResFile(r);
        ok = ChargeEchantillonsCouches(numero, instrument);
    }
    // Runs even when a sample failed, and the result still reports that failure.
    ChargeReglagesDefaut(numero, instrument);
    UseResFile(avant);
    return ok;
}

// Makes two attempts, the sound asked for and then its substitute. numeroSonEffectif ends up
// naming the sound last tried, while numeroSon is left unchanged.
Boolean ChargeTemplateDGIT(Instrument *instrument)
{
    if (!instrument)
        return false;
    const int32_t numero = instrument->numeroSon;
    instrument->numeroSonEffectif = numero;
    if (!EstBaseSonInitialisee())
        return false;
    const int16_t r = ChargeTemplateSon(numero, instrument);
    // A result of 0 passes too: a sound without a template is not replaced by a substitute.
    if (r >= 0 && ChargeSonDepuis(numero, r, instrument))
        return true;
    // Reached when either the template or one of the samples failed, so the substitute's template
    // may overwrite one that had loaded properly.
    const int32_t s = ChercheSonSubstitut(numero, false);
    const int16_t rs = ChargeTemplateSon(s, instrument);
    instrument->numeroSonEffectif = s;
    if (rs < 0 || !ChargeSonDepuis(s, rs, instrument)) {
        RapportIncoherence("Can't locate sound data # %d in the sound base.", (int)s);
        return false;
    }
    return true;
}

// The same search without the samples: only a template failure leads to the substitute, and a
// second failure returns false without a report.
Boolean ChargeParametresSon(Instrument *instrument)
{
    if (!instrument)
        return false;
    int32_t numero = instrument->numeroSon;
    instrument->numeroSonEffectif = numero;
    if (!EstBaseSonInitialisee())
        return false;
    if (ChargeTemplateSon(numero, instrument) < 0) {
        numero = ChercheSonSubstitut(numero, false);
        instrument->numeroSonEffectif = numero;
        if (ChargeTemplateSon(numero, instrument) < 0)
            return false;
    }
    // numero is by now the sound whose template was accepted, so the settings come from the same
    // sound.
    ChargeReglagesDefaut(numero, instrument);
    return true;
}
