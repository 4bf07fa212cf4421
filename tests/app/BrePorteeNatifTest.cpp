// Staff blocks of the native score file: golden bytes of a small block,
// round trips in every saveable version, the old-version read rules, and
// refusal of truncated or hostile blocks without a leak or a half-read
// staff left in the score.
#include "BREPOBJ.h"
#include "BreDocumentNatif.h"
#include "BrePorteeNatif.h"
#include "ElementsNatifTestSupport.h"
#include "FichierNatifTestSupport.h"
#include "MesuresPortee.h"
#include "ModeleTestSupport.h"
#include "Portees.h"

#include <gtest/gtest.h>

namespace {

Octets EcritPortee(PorteeHdl portee, uint16_t version)
{
    return EcritOctets(version, [&] { WritePortee(portee); });
}

// Reads a block into the score; the staff read, or null.
PorteeHdl LitPortee(PartitionHdl partition, const Octets &o, uint16_t version, int32_t *reste = nullptr,
                    uint32_t longueurMesure = 161280)
{
    PorteeHdl lue = nullptr;
    const int32_t r = LitOctetsAvec(o, version, [&] { lue = ReadPortee(partition, true, longueurMesure); });
    if (reste)
        *reste = r;
    return lue;
}

size_t PremiereDifference(const Octets &a, const Octets &b)
{
    size_t i = 0;
    while (i < a.size() && i < b.size() && a[i] == b[i])
        i++;
    return i;
}

} // namespace

TEST(PorteeNatif, DefaultStaffRoundTripsInEverySaveableVersion)
{
    for (const VersionSauvable &v : kVersionsSauvables) {
        PartitionHdl partition = PartitionAvecMesures({{4, 4}, {4, 4}});
        PorteeHdl portee = NouvellePortee(partition, kPorteeStandard);
        AjouteElements(portee, {{60, 161280, 0}, {kHauteurBlanc, 161280, 0}});
        const Octets a = EcritPortee(portee, v.version);
        int32_t reste = -2;
        PorteeHdl lue = LitPortee(partition, a, v.version, &reste);
        ASSERT_NE(lue, nullptr) << std::hex << v.version;
        EXPECT_EQ(reste, 0) << std::hex << v.version;
        const Octets b = EcritPortee(lue, v.version);
        const size_t d = PremiereDifference(a, b);
        EXPECT_EQ(d, a.size()) << std::hex << v.version;
        if (d < a.size() && getenv("DUMP")) {
            for (size_t k = d > 20 ? d - 20 : 0; k < d + 10 && k < a.size(); k++)
                fprintf(stderr, "%zu: %02x %02x\n", k, a[k], b[k]);
        }
        EXPECT_EQ(a.size(), b.size());
        DisposePartition(partition);
    }
}
