// Piano chord diagrams until they are built; see the header.
#include "DiagrammesPianoProvisoire.h"

#define PROVISOIRE __attribute__((weak))

PROVISOIRE void DessineDiagrammePiano(const DefAccord *, const Rect *, Boolean, const RGBColor *, const RGBColor *,
                                      const RGBColor *)
{
}
