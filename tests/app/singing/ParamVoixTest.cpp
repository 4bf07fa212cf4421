// Voice records of sung staves: golden bytes of the singer block worked out
// from its layout, the packed spectra, whole documents with sung staves (a
// shared fragment list, formant and spectral fragments) saved and opened in
// every saveable version, deep copies and frees of staves, and refusal of
// truncated or hostile blocks leaving the staff as it was.
#include "ParamVoix.h"

#include "BREPOBJ.h"
#include "BreDocumentNatif.h"
#include "BreDocumentNatifPane.h"
#include "CantolinLangues.h"
#include "FichierNatifTestSupport.h"
#include "KitAnglaisTestSupport.h"
#include "ModeleTestSupport.h"
#include "Portees.h"
#include "Preferences.h"
#include "TypesPortees.h"

#include <gtest/gtest.h>

#include <cmath>

namespace param_voix_test {

namespace {

// Big-endian builder of expected bytes.
struct Attendu {
    Octets o;
    void u8(int v) { o.push_back((uint8_t)v); }
    void i16(int v)
    {
        u8((v >> 8) & 0xFF);
        u8(v & 0xFF);
    }
    void u32(uint32_t v)
    {
        i16((int)(v >> 16));
        i16((int)(v & 0xFFFF));
    }
    void f32(float f)
    {
        uint32_t b;
        memcpy(&b, &f, 4);
        u32(b);
    }
    void zeros(size_t n) { o.insert(o.end(), n, 0); }
};

PorteeHdl PorteeChantee()
{
    PorteeHdl portee = NouvellePorteeIsolee();
    (*portee)->champVoix = 1;
    EnsureParamVoixPortee(portee);
    return portee;
}

ParamVoix *Voix(PorteeHdl portee)
{
    return (ParamVoix *)*(*portee)->reglagesVoix;
}

FragmentVoix FragmentSpectral(const char *id, int16_t lignes, int16_t colonnes, float base)
{
    FragmentVoix f = {};
    snprintf(f.ID, sizeof f.ID, "%s", id);
    snprintf(f.Nom, sizeof f.Nom, "Nom %s", id);
    f.Poids = -5;
    f.Duree = 120.5f;
    f.TypeFrag = 3;
    f.BeginTrans = 2;
    f.EndTrans = 9;
    f.NoiseRatio = -4;
    f.PowerStart = 0.25f;
    f.PowerMax = 0.75f;
    f.CloseLips = 3.5f;
    f.StepLength = 128;
    f.NbSpectre = lignes;
    f.TailleSpectre = colonnes;
    EXPECT_TRUE(AlloueSpectresFragment(&f));
    for (int i = 0; i < lignes * colonnes; i++)
        f.spectres[i] = base + (float)(i * i % 17) - 0.4f * (float)i;
    return f;
}

FragmentVoix FragmentFormants(const char *id)
{
    FragmentVoix f = {};
    snprintf(f.ID, sizeof f.ID, "%s", id);
    f.tramesFormants = 1;
    f.StepLength = 256;
    for (int i = 0; i < kValeursTramesFormants; i++)
        f.trames[i] = (float)i * 0.5f;
    return f;
}

// Gives the staff's record a list with one formant and one spectral fragment.
void AjouteFragments(PorteeHdl portee)
{
    Handle liste = NewHandleMem(0, TELO_FOURCC('f', 'r', 'a', 'g'));
    FragmentVoix a = FragmentFormants("a"), b = FragmentSpectral("b_e", 3, 4, 10.0f);
    AjouteCopieFragment(&a, liste);
    AjouteCopieFragment(&b, liste);
    LibereSpectresFragment(&b);
    Voix(portee)->fragments = liste;
}

FragmentVoix Fragment(const ParamVoix *v, int i)
{
    return ((FragmentVoix *)*v->fragments)[i];
}

Octets EcritBloc(PorteeHdl portee, uint16_t version)
{
    return EcritOctets(version, [&] { EcritChantPortee(portee); });
}

int32_t LitBloc(PorteeHdl portee, const Octets &o, uint16_t version)
{
    return LitOctetsAvec(o, version, [&] { LitChantPortee(portee); });
}

} // namespace

// A sung staff whose record is the default voice with a few changes and no
// fragments, at 0x9630 (the first version with the phoneme string).
TEST(ParamVoix, GoldenBytesOfTheSingerBlock)
{
    PorteeHdl portee = PorteeChantee();
    (*portee)->volumeChant = 100;
    (*portee)->stereoChant = 30;
    ParamVoix *v = Voix(portee);
    v->decalageDemiTon = -3; // 7-bit two's complement: 125
    v->decalageOctave = -1;  // low byte 0xFF
    v->valeurIcone = 7;
    v->masqueIcone[0] = 0xAA;
    v->imageIcone[1023] = 0x55;
    v->SingingFormantPower = -2;
    snprintf(v->PhonemeSansParole, sizeof v->PhonemeSansParole, "%s", "M");

    Attendu a;
    a.u8(1);       // singing flag
    a.i16(100);    // volume
    a.i16(30);     // stereo position
    a.i16(0);      // language
    a.u8(125);     // semitone shift
    a.u8(0xFF);    // octave shift
    a.f32(15.0f);  // timeShiftMax
    for (float f : {-0.3f, 16.0f, 0.0f, 10.0f, 0.0f, 7.0f, 0.0f, 6.4f, 0.0f, 2.2f, 90.0f, 5.0f, 750.0f, 70.0f,
                    60.0f, 50.0f, 50.0f, 40.0f, 10.0f, 20.0f, 30.0f, 30.0f, 6.0f, 120.0f, 370.0f, 670.0f, 33.0f,
                    120.0f, 1.99f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 0.0f, 90.0f, 0.0f})
        a.f32(f);
    a.i16(7);      // icon value
    a.u8(0xAA);    // icon mask
    a.zeros(2047);
    a.zeros(1023); // icon image
    a.u8(0x55);
    a.i16(10);     // DureeMinSilence
    a.u8(1);       // TailleChoeur
    a.u8(30);      // DephasageChoeur
    a.u8(1);       // PhonemeSansParole
    a.u8('M');
    a.u32(0);      // reserved
    a.u8(6);       // extension length
    a.i16(0);
    a.i16(0);
    a.i16(-2);
    a.zeros(17);
    a.i16(0);      // no fragments: the block ends
    EXPECT_EQ(EcritBloc(portee, 0x9630), a.o);

    // Before 0x9630 the phoneme string is absent.
    Octets sansPhoneme = a.o;
    const size_t phoneme = a.o.size() - 2 - 23 - 1 - 4 - 2;
    sansPhoneme.erase(sansPhoneme.begin() + (long)phoneme, sansPhoneme.begin() + (long)phoneme + 2);
    EXPECT_EQ(EcritBloc(portee, 0x0960), sansPhoneme);

    PorteeHdl lue = NouvellePorteeIsolee();
    (*lue)->champVoix = 1;
    ASSERT_EQ(LitBloc(lue, a.o, 0x9630), 0);
    ASSERT_NE((*lue)->reglagesVoix, nullptr);
    const ParamVoix *l = Voix(lue);
    EXPECT_EQ(l->decalageDemiTon, -3);
    EXPECT_EQ(l->decalageOctave, -1);
    EXPECT_EQ(l->SingingFormantPower, -2);
    EXPECT_STREQ(l->PhonemeSansParole, "M");
    EXPECT_EQ(l->imageIcone[1023], 0x55);
    EXPECT_EQ((*lue)->volumeChant, 100);
    EXPECT_EQ((*lue)->stereoChant, 30);
    EXPECT_EQ((*lue)->etatChant[15], 1);
    EXPECT_EQ(EcritBloc(lue, 0x9630), a.o);
    DisposePortee(lue);
    DisposePortee(portee);
}

TEST(ParamVoix, FlagOnlyBlocksAndReadRules)
{
    // No record: 2. A record on a staff that is not sung: its flag only.
    PorteeHdl portee = NouvellePorteeIsolee();
    EXPECT_EQ(EcritBloc(portee, 0x9960), Octets({2}));
    (*portee)->reglagesVoix = DupliqueParamVoixPortee(portee);
    EXPECT_EQ((*portee)->reglagesVoix, nullptr);
    (*portee)->champVoix = 1;
    EnsureParamVoixPortee(portee);
    (*portee)->champVoix = 0;
    EXPECT_EQ(EcritBloc(portee, 0x9960), Octets({1}));
    // Read back on a staff that is not sung: the flag, and no record made.
    PorteeHdl lue = NouvellePorteeIsolee();
    EXPECT_EQ(LitBloc(lue, {1}, 0x9960), 0);
    EXPECT_EQ((*lue)->chantee, 1);
    EXPECT_EQ((*lue)->reglagesVoix, nullptr);
    // 2 with no default voice loaded gives no record.
    (*lue)->champVoix = 1;
    EXPECT_EQ(LitBloc(lue, {2}, 0x9960), 0);
    EXPECT_EQ((*lue)->reglagesVoix, nullptr);

    // Semitone bytes, old versions, choir size 0, stereo clamp.
    (*portee)->champVoix = 1;
    (*portee)->stereoChant = 64;
    const Octets base = EcritBloc(portee, 0x9960);
    struct Cas {
        uint8_t demiTon;
        int16_t attendu;
    } demiTons[] = {{63, 63}, {125, -3}, {128, 0}, {64, -64}};
    for (const Cas &c : demiTons) {
        Octets o = base;
        o[7] = c.demiTon;
        ASSERT_EQ(LitBloc(lue, o, 0x9960), 0);
        EXPECT_EQ(Voix(lue)->decalageDemiTon, c.attendu) << (int)c.demiTon;
    }
    Octets stereo = base;
    stereo[3] = 0x01; // 0x0140 = 320
    ASSERT_EQ(LitBloc(lue, stereo, 0x9960), 0);
    EXPECT_EQ((*lue)->stereoChant, 127);

    // A file of 0x0760: two skipped floats after timeShiftMax, four envelope
    // floats skipped, no open_ratio/clipping; octave 0 gives open_ratio 60.
    Voix(portee)->decalageOctave = 0;
    const Octets ancien = EcritBloc(portee, 0x0760);
    EXPECT_EQ(ancien.size(), base.size() - 1 + 8 - 16 - 8); // no phoneme string either
    ASSERT_EQ(LitBloc(lue, ancien, 0x0760), 0);
    EXPECT_FLOAT_EQ(Voix(lue)->open_ratio, 60.0f);
    EXPECT_FLOAT_EQ(Voix(lue)->enveloppe_coeff_max, 60.0f); // the default voice's
    EXPECT_FLOAT_EQ(Voix(lue)->F0_Vibrato_freqMinVibrato, 6.0f);

    // Choir size 0: default voice, singing switched off.
    Voix(portee)->timeShiftMax = 3.0f;
    Voix(portee)->TailleChoeur = 0;
    ASSERT_EQ(LitBloc(lue, EcritBloc(portee, 0x9960), 0x9960), 0);
    EXPECT_EQ((*lue)->chantee, 0);
    EXPECT_FLOAT_EQ(Voix(lue)->timeShiftMax, 15.0f);
    EXPECT_EQ(Voix(lue)->TailleChoeur, 1);
    DisposePortee(lue);
    DisposePortee(portee);
}

// One row packs to Part A alone: 1.4, 2.5 round to 1, 3; differences 1, 2
// map to 2, 4; k = 3 costs 8 bits: 0 010, 0 100.
// With the singer started: a sung staff the file gives no voice gets the
// default one, left for the score's preparation to fit (a Gregorian staff
// keeps the Gregorian voice made for it), and a stored singer language is
// kept when it is one of the singer's.
TEST(ParamVoix, AVoiceMadeOnReadingIsLeftToBeFittedAndKnownLanguagesStay)
{
    ASSERT_TRUE(OuvreKitAnglaisInstalle());
    Prefs.CantolinActivate = 1;
    InitChantDefaut();
    ASSERT_TRUE(IsVoixDefautChargee());
    PorteeHdl lue = NouvellePorteeIsolee();
    (*lue)->champVoix = 1;
    EXPECT_EQ(LitBloc(lue, {2}, 0x9960), 0);
    ASSERT_NE((*lue)->reglagesVoix, nullptr);
    EXPECT_EQ((*lue)->chantee, 1);
    EXPECT_FALSE(EstVoixPrepareePortee(lue));
    PorteeHdl gregorienne = NouvellePorteeIsolee();
    (*gregorienne)->type = kPorteeGregorienne;
    (*gregorienne)->champVoix = 1;
    EXPECT_EQ(LitBloc(gregorienne, {2}, 0x9960), 0);
    EXPECT_TRUE(EstVoixPrepareePortee(gregorienne));

    PorteeHdl portee = NouvellePorteeIsolee();
    (*portee)->champVoix = 1;
    EnsureParamVoixPortee(portee);
    for (int32_t langue : {(int32_t)NumeroLangueDeCode("fre-0"), 999}) {
        SCOPED_TRACE(langue);
        (*portee)->langueChanteur = langue;
        PorteeHdl relue = NouvellePorteeIsolee();
        (*relue)->champVoix = 1;
        ASSERT_EQ(LitBloc(relue, EcritBloc(portee, 0x9960), 0x9960), 0);
        EXPECT_EQ((*relue)->langueChanteur, langue == 999 ? 0 : langue);
        DisposePortee(relue);
    }
    for (PorteeHdl p : {lue, gregorienne, portee})
        DisposePortee(p);
}

TEST(ParamVoix, PackedSpectraGoldenAndRoundTrip)
{
    FragmentVoix f = FragmentSpectral("x", 1, 2, 0);
    f.spectres[0] = 1.4f;
    f.spectres[1] = 2.5f;
    Handle h = CompacteSpectres(&f);
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(Octets((uint8_t *)*h, (uint8_t *)*h + GetTailleHandle(h)), Octets({0, 0, 0, 2, 3, 0x24}));
    DisposeHandleMem(h);
    LibereSpectresFragment(&f);

    // 3 x 4 values rounded half up, packed and unpacked.
    f = FragmentSpectral("y", 3, 4, 0);
    const float valeurs[12] = {1.4f, 2.5f, -0.5f, 7, -300.6f, 12, 12, 0.49f, 1e6f, -2, 3, 4};
    memcpy(f.spectres, valeurs, sizeof valeurs);
    h = CompacteSpectres(&f);
    ASSERT_NE(h, nullptr);
    FragmentVoix g = f;
    ASSERT_TRUE(AlloueSpectresFragment(&g));
    ASSERT_TRUE(DecompacteSpectres((uint8_t *)*h, GetTailleHandle(h), &g));
    for (int i = 0; i < 12; i++) {
        EXPECT_EQ(g.spectres[i], std::floor((double)valeurs[i] + 0.5)) << i;
        EXPECT_EQ(g.spectres[i], f.spectres[i]) << i;
    }
    EXPECT_EQ(g.spectres[0], 1);
    EXPECT_EQ(g.spectres[1], 3);
    EXPECT_EQ(g.spectres[2], 0);
    // A packed block cut short is refused.
    EXPECT_FALSE(DecompacteSpectres((uint8_t *)*h, GetTailleHandle(h) - 1, &g));
    DisposeHandleMem(h);
    LibereSpectresFragment(&f);
    LibereSpectresFragment(&g);
}

TEST(ParamVoix, StaffCopiesOwnTheirFragmentsAndFreeThemAll)
{
    const int32_t avant = NbHandlesUtilises();
    PorteeHdl portee = PorteeChantee();
    AjouteFragments(portee);
    PorteeHdl copie = DupliquePortee(nullptr, portee, 0);
    ASSERT_NE(copie, nullptr);
    const ParamVoix *a = Voix(portee), *b = Voix(copie);
    ASSERT_NE(b->fragments, nullptr);
    EXPECT_NE(b->fragments, a->fragments);
    EXPECT_NE(Fragment(b, 1).spectres, Fragment(a, 1).spectres);
    EXPECT_EQ(memcmp(Fragment(b, 1).spectres, Fragment(a, 1).spectres, 12 * sizeof(float)), 0);
    DisposePortee(copie);
    // The source keeps its list and spectra.
    EXPECT_EQ(Fragment(Voix(portee), 1).spectres[5], Fragment(Voix(portee), 1).spectres[5]);
    EXPECT_EQ(GetNbFragmentsListe(Voix(portee)->fragments), 2);
    DisposePortee(portee);
    EXPECT_EQ(NbHandlesUtilises(), avant);
}

namespace {

struct CasVoix {
    uint16_t version;
    bool lzw;
};

class VoixDansDocument : public AvecHorlogeFixe<::testing::TestWithParam<CasVoix>> {};

std::vector<CasVoix> CasVoixDocuments()
{
    std::vector<CasVoix> cas;
    for (const VersionSauvable &v : kVersionsSauvables)
        for (bool lzw : {false, true})
            cas.push_back({v.version, lzw});
    return cas;
}

} // namespace

// Two sung staves with equal lists (the second stores only the number of the
// first) and a third sung staff without fragments; load then save gives the
// same bytes, and the loaded staves hold equal but separate lists.
TEST_P(VoixDansDocument, SungStavesOpenBackAndSaveTheSameBytes)
{
    const CasVoix cas = GetParam();
    SDoc *doc = AlloueDocument();
    InitDonneesDocumentNatif(doc);
    PartitionHdl partition = PartitionDocumentQuatreQuatre(doc, 2, 3);
    for (int i = 0; i < 3; i++) {
        PorteeHdl p = (*partition)->portees[i];
        (*p)->champVoix = 1;
        EnsureParamVoixPortee(p);
        (*p)->volumeChant = (int16_t)(90 + i);
    }
    PorteeHdl p0 = (*partition)->portees[0], p1 = (*partition)->portees[1];
    AjouteFragments(p0);
    Voix(p0)->decalageDemiTon = -3;
    LibereParamVoixPortee(p1);
    (*p1)->reglagesVoix = DupliqueParamVoixPortee(p0);

    const std::string premier = Chemin("voix1.zel"), second = Chemin("voix2.zel");
    ASSERT_TRUE(SauveDocumentNatifChemin(doc, premier.c_str(), cas.version, cas.lzw));
    SDoc *lu = OuvreDocumentNatifChemin(premier.c_str());
    ASSERT_NE(lu, nullptr);
    PartitionHdl p = lu->partitionCourante;
    ASSERT_EQ((*p)->nbPortees, 3);
    const ParamVoix *a = Voix((*p)->portees[0]), *b = Voix((*p)->portees[1]), *c = Voix((*p)->portees[2]);
    EXPECT_EQ(a->decalageDemiTon, -3);
    EXPECT_EQ((*(*p)->portees[2])->volumeChant, 92);
    EXPECT_EQ(c->fragments, nullptr);
    ASSERT_EQ(GetNbFragmentsListe(a->fragments), 2);
    ASSERT_EQ(GetNbFragmentsListe(b->fragments), 2);
    EXPECT_NE(a->fragments, b->fragments);
    EXPECT_EQ(memcmp(a->empreinte, b->empreinte, sizeof a->empreinte), 0);
    const FragmentVoix fa = Fragment(a, 0), fb = Fragment(a, 1), gb = Fragment(b, 1);
    EXPECT_STREQ(fa.ID, "a");
    EXPECT_EQ(fa.tramesFormants, 1);
    EXPECT_EQ(fa.trames[197], 98.5f);
    EXPECT_STREQ(fb.Nom, "Nom b_e");
    EXPECT_EQ(fb.NbSpectre, 3);
    EXPECT_EQ(fb.StepLength, 128);
    EXPECT_FLOAT_EQ(fb.CloseLips, 3.5f);
    EXPECT_NE(fb.spectres, gb.spectres);
    const FragmentVoix source = Fragment(Voix(p0), 1); // rounded in place by the save
    EXPECT_EQ(memcmp(fb.spectres, source.spectres, 12 * sizeof(float)), 0);
    EXPECT_EQ(memcmp(gb.spectres, source.spectres, 12 * sizeof(float)), 0);

    lu->natif.compteurOuvertures = doc->natif.compteurOuvertures;
    ASSERT_TRUE(SauveDocumentNatifChemin(lu, second.c_str(), cas.version, cas.lzw));
    EXPECT_EQ(LitFichier(premier), LitFichier(second));
    LibereDocumentNatif(lu);
    LibereDocumentNatif(doc);
}

INSTANTIATE_TEST_SUITE_P(Toutes, VoixDansDocument, ::testing::ValuesIn(CasVoixDocuments()),
                         [](const ::testing::TestParamInfo<CasVoix> &i) {
                             char nom[32];
                             snprintf(nom, sizeof nom, "v%04x_%s", i.param.version, i.param.lzw ? "lzw" : "brut");
                             return std::string(nom);
                         });

// Every cut of a block with fragments is refused and leaves the staff's
// record as it was; hostile counts and lengths are refused without
// allocating what they announce.
TEST(ParamVoix, TruncatedAndHostileBlocksLeaveTheStaffAsItWas)
{
    const int32_t avant = NbHandlesUtilises();
    PorteeHdl portee = PorteeChantee();
    AjouteFragments(portee);
    const Octets bloc = EcritBloc(portee, 0x9960);
    PorteeHdl lue = PorteeChantee();
    Voix(lue)->timeShiftMax = 1.0f;
    const Handle ancienne = (*lue)->reglagesVoix;
    for (size_t n = 0; n < bloc.size(); n++) {
        const Octets court(bloc.begin(), bloc.begin() + (long)n);
        EXPECT_EQ(LitBloc(lue, court, 0x9960), -1) << n;
        ASSERT_EQ((*lue)->reglagesVoix, ancienne) << n;
        EXPECT_EQ(Voix(lue)->fragments, nullptr);
        EXPECT_EQ((*lue)->chantee, 1) << n;
    }
    ASSERT_EQ(LitBloc(lue, bloc, 0x9960), 0);
    EXPECT_EQ(GetNbFragmentsListe(Voix(lue)->fragments), 2);

    // Offsets inside the block, worked out from the layout: the fixed part
    // is 1 + 6 + 2 + 39 f32 + 2 + 3072 + 4 + 1 (empty phoneme) + 4 + 1 + 23.
    const size_t compte = 1 + 6 + 2 + 39 * 4 + 2 + 3072 + 4 + 1 + 4 + 1 + 23;
    ASSERT_EQ(bloc[compte], 0);
    ASSERT_EQ(bloc[compte + 1], 2);
    // Second entry: after count, -1, the formant entry (1+1 "a", 1+0 name,
    // 4+4+2, flag, 198 f32).
    const size_t second = compte + 4 + 2 + 1 + 10 + 1 + 198 * 4;
    // ID, Nom, Poids, Duree, TypeFrag, flag, 3 i16, 2 f32, X, StepLength,
    // CloseLips, P, then NbSpectre.
    const size_t spectres = second + 4 + 8 + 4 + 4 + 2 + 1 + 6 + 8 + 2 + 2 + 4 + 1;
    ASSERT_EQ(bloc[spectres], 0);
    ASSERT_EQ(bloc[spectres + 1], 3);
    struct Hostile {
        size_t position;
        std::vector<uint8_t> octets;
    } hostiles[] = {
        {compte, {0x7F, 0xFF}},                       // 32767 fragments
        {compte, {0x80, 0x00}},                       // negative count
        {spectres, {0x80, 0x00}},                     // negative rows
        {spectres + 4, {0x7F, 0xFF, 0xFF, 0xFF}},     // packed length beyond the data
        {spectres, {0x7F, 0xFF, 0x7F, 0xFF}},         // 2^30 values in a few packed bytes
    };
    for (const Hostile &h : hostiles) {
        Octets o = bloc;
        std::copy(h.octets.begin(), h.octets.end(), o.begin() + (long)h.position);
        EXPECT_EQ(LitBloc(lue, o, 0x9960), -1) << h.position;
    }
    // Rows x columns beyond the data with unpacked values (P = 0).
    Octets brut = bloc;
    brut[spectres - 1] = 0;
    brut[spectres] = 0x7F;
    brut[spectres + 2] = 0x7F;
    EXPECT_EQ(LitBloc(lue, brut, 0x9960), -1);
    // A shared list naming a staff that does not exist: no list.
    Octets partage = bloc;
    partage[compte + 2] = 0;
    partage[compte + 3] = 5;
    partage.erase(partage.begin() + (long)compte + 4, partage.end() - 8);
    EXPECT_EQ(LitBloc(lue, partage, 0x9960), 0);
    EXPECT_EQ(Voix(lue)->fragments, nullptr);
    DisposePortee(lue);
    DisposePortee(portee);
    EXPECT_EQ(NbHandlesUtilises(), avant);
}

}  // namespace param_voix_test
