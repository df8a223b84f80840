#pragma once
// The clip player: plays one of its clips on its object (dialog openings, chests, result
// screens). It advances in Phase::Animate by the scaled delta time; a clip that does not loop
// stops at its end and stays on its last frame.
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/ClipDescriptor.h"
#include "engine/core/Component.h"
#include "engine/ui/Signal.h"

namespace engine {

class Animation : public Clonable<Animation> {
public:
    std::vector<ClipDesc> clips;
    std::string clip;               // the default clip's name; the first clip when empty
    bool playAutomatically = true;  // play the default clip whenever the object is enabled
    float speed = 1;
    Signal<const std::string&> onFinished;  // a clip that does not loop reached its end

    // Plays the default clip (or the named one) from its start; false when there is no such clip.
    bool Play();
    bool Play(std::string_view name);
    void Stop();
    bool IsPlaying() const { return playing_; }
    bool IsPlaying(std::string_view name) const { return playing_ && current_ == name; }
    // The default clip's length in seconds (0 without clips).
    float Length() const;
    float Length(std::string_view name) const;
    // The clip last played (or playing) and its time.
    const std::string& CurrentClip() const { return current_; }
    float Time() const { return time_; }
    float NormalizedTime() const;

    void Step(float dt);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    const ClipDesc* Find(std::string_view name) const;
    const ClipDesc* Default() const;
    std::string current_;
    float time_ = 0;
    bool playing_ = false;
};

}  // namespace engine
