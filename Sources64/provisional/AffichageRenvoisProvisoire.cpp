// Which staves show jump marks during page layout. Provisional.
#include "AffichageRenvoisProvisoire.h"

#include <algorithm>
#include <vector>

#define PROVISOIRE __attribute__((weak))

namespace {
PartitionHdl sPartitionEnPage = nullptr;
Boolean sToutesPortees = true;
std::vector<PorteeHdl> sPorteesAvecRenvois;
} // namespace

PROVISOIRE void SetMiseEnPageRenvois(PartitionHdl partition, Boolean enCours)
{
    if (enCours)
        sPartitionEnPage = partition;
    else if (sPartitionEnPage == partition)
        sPartitionEnPage = nullptr;
}

PROVISOIRE Boolean GetMiseEnPageRenvois(PartitionHdl partition)
{
    return partition && partition == sPartitionEnPage;
}

PROVISOIRE void SetSystemeRenvoisToutesPortees(Boolean toutes) { sToutesPortees = toutes; }

PROVISOIRE Boolean GetSystemeRenvoisToutesPortees() { return sToutesPortees; }

PROVISOIRE void SetDrapeauRenvoisPortee(PorteeHdl portee, Boolean affiche)
{
    auto i = std::find(sPorteesAvecRenvois.begin(), sPorteesAvecRenvois.end(), portee);
    if (affiche && i == sPorteesAvecRenvois.end())
        sPorteesAvecRenvois.push_back(portee);
    else if (!affiche && i != sPorteesAvecRenvois.end())
        sPorteesAvecRenvois.erase(i);
}

PROVISOIRE Boolean GetDrapeauRenvoisPortee(PorteeHdl portee)
{
    return std::find(sPorteesAvecRenvois.begin(), sPorteesAvecRenvois.end(), portee) != sPorteesAvecRenvois.end();
}
