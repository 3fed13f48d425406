#pragma once

namespace gm
{
struct Storyboard;
}

namespace gm::art
{
// The intro movie, about seven seconds: the city at night as the green haze rises, the dead
// walking in the street, the security robot waking (its visor lights up), and its jet-pack
// launch into the title.
const Storyboard& IntroStoryboard();
} // namespace gm::art
