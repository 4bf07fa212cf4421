// The list-of-numbers prompt: numbers and ranges counted from 0, open
// ranges running to the last item, and a text refused whole at its first
// number outside 1 to the count.
#include "BreDemandes.h"

#include "Memory.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace bre_demandes_test {

namespace {

// The numbers of the list, or {-1} for null.
std::vector<int16_t> Numeros(Handle h)
{
    if (!h)
        return {-1};
    std::vector<int16_t> v((const int16_t *)*h, (const int16_t *)*h + GetHandleSize(h) / (Size)sizeof(int16_t));
    DisposeHandle(h);
    return v;
}

} // namespace

TEST(ListeNumeros, RangesOpenRangesAndRefusedTexts)
{
    struct Cas {
        const char *texte;
        std::vector<int16_t> attendu;
    } cas[] = {{"1,3-5", {0, 2, 3, 4}},
               {"4-", {3, 4, 5, 6, 7, 8, 9}},
               {" 2 ,\t2, 9-20", {1, 1, 8, 9}}, // duplicates kept, a range cut at the count
               {"5-3", {}},                     // a range running backwards adds nothing
               {"", {}},
               {"0", {-1}},
               {"11", {-1}},
               {"2,x", {-1}},
               {"3,11-12", {-1}}};
    for (const Cas &c : cas)
        EXPECT_EQ(Numeros(LitListeNumeros(c.texte, 10)), c.attendu) << "\"" << c.texte << "\"";
    // The prompt answers with the text it was given here: read the same.
    EXPECT_EQ(Numeros(DemandeListeNumeros("Pages:", "1,3-5", 10)), (std::vector<int16_t>{0, 2, 3, 4}));
}

}  // namespace bre_demandes_test
