#pragma once

// Which section actor of a TScene is drawn at a point of the view, worked
// out from the scene's data as SceneRenderer draws it.

#include "render/Scene.h"

namespace pellisca {

// The number (1 to TScene::ActorCount) of the actor whose triangle is
// nearest the camera at point (x, y) of a width x height view, in pixels from
// the view's top left; 0 where only the background is. The frames are
// blended as drawn; a texel of a key-coloured material's key colour is a
// hole the point passes through. A section drawn as lines counts inside its
// triangles, so that it can be picked too.
int PickActor(const TScene& scene, int width, int height, float x, float y);

} // namespace pellisca
