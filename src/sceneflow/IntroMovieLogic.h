#pragma once

#include "sceneflow/DispatchSequence.h"

namespace gm
{
// An intro scene of its own that leads straight to the game scene: the dispatch message
// over the paused movie, the game scene loading under a bar, in as soon as it has loaded (or
// 2 s after the message, or on a tap, whichever allows it first).
class IntroMovieLogic : public DispatchSequence
{
public:
    Handle<ui::Text> TapToSkipText;
    Handle<GameObject> LoadingBar;
    Handle<ui::Image> LoadingFiller;

    void Start() override;
    void Update() override;
};
} // namespace gm
