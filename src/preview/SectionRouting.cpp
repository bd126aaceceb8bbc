/*
 * Sends every material index from 0 up to material 0, which section 1 draws, for one-skin classes;
 * negative indexes stay unchanged.
 */
#include "preview/SectionRouting.h"

#include "gamecheck/PlayerClassRules.h"

namespace pellisca {

void RouteMaterialsToSections(TObjeto3D& objeto, const TModelo& model) {
    if (ClassRulesOfModel(model).Kind != SkinRulesKind::OneSkin || model.IndexOfSection(1) < 0) {
        return;
    }
    for (TObjeto3DTriangle& triangle : objeto.Triangles) {
        if (triangle.Material >= 0) {
            triangle.Material = 0;
        }
    }
}

} // namespace pellisca
