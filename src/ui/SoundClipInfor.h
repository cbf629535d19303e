#pragma once
// One named clip of the sound player. `audioClip` is the clip the audio device plays (the platform
// reads assets/sounds/<audioClip>.wav); `id` is the name the game asks for. clipVolume is kept with the
// clip for the scene's sake but playing does not use it.
#include <string>

struct SoundClipInfor {
    std::string id;
    std::string audioClip;
    float clipVolume = 1;
};
