// A co-op mission ended on the game's side alone, for a leave the service did not answer in time:
// the service keeps its own word on the run for the next sign-in.
#pragma once

namespace vn {

struct Game;

void dropUnansweredMission(Game& game);

}  // namespace vn
