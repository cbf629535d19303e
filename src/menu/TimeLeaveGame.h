#pragma once
// The return interstitial: when the game comes back after the player left it (frames stop while the
// game is in the background, so the first frame after the return sees the whole time away), the ads
// controller shows an interstitial.
//
// Away test: the whole time since the previous frame is more than AWAY_SECONDS. (A frame gap of a
// second or two, a slow load or a stall, is not a return; ten seconds or ten minutes away is.)
// Reset() is called when an interstitial closes and when a rewarded video pays, so coming back from
// an ad never counts as coming back to the game. The first frame after such an ad sees the gap
// before those resets run (the ads controller hands its events and rewards over during the frames
// that follow), so a gap in a frame where the ads controller still has events or a reward to hand
// over is an ad's too.
//
// Time is the engine's clock (Engine::Now), never the wall clock itself.
#include <chrono>

#include "base/SingletonComponent.h"

class TimeLeaveGame : public SingletonComponent<TimeLeaveGame> {
  public:
    static constexpr double AWAY_SECONDS = 4.0;

    // The engine clock's time at the previous frame.
    std::chrono::system_clock::time_point dtNow{};

    // Whether a gap of `elapsedSeconds` between two frames is a return to the game.
    static bool IsReturn(double elapsedSeconds) { return elapsedSeconds > AWAY_SECONDS; }

    // dtNow := now.
    void Reset();

    void Awake() override;
    // The first frame starts the count afresh (loading the game is not time away).
    void Start() override { Reset(); }
    void Update() override;
    std::string TypeName() const override { return "TimeLeaveGame"; }

  private:
    std::chrono::system_clock::time_point Now() const;
};
