/*
 * Keeps a component's clips and drives one of them at a time. Play picks the clip, Bind turns its
 * binding paths into object ids, and Sample writes the curve values to those objects, first from
 * Play and then from Update. targets_ runs parallel to the bindings of the current clip, so
 * whatever changes that clip has to bind again before the next Sample.
 */
#include "engine/Animation.h"

#include "engine/CanvasGroup.h"
#include "engine/GameObject.h"
#include "engine/Graphic.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/Time.h"

namespace engine {

void Animation::AddClip(AnimationClip clip) {
    // Copied first, because the clip itself is moved away in the same call.
    std::string name = clip.name;
    AddClip(std::move(clip), name);
}

void Animation::AddClip(AnimationClip clip, const std::string& name) {
    clip.name = name;
    if (AnimationClip* existing = Find(name)) {
        *existing = std::move(clip);
        // The new clip may have other bindings, so the ids are looked up again; time_ is kept and
        // play goes on from the same second.
        if (playing_ && current_ == name) Bind(*existing);
        return;
    }
    // Held by pointer, so a clip's address survives growth of the vector.
    clips_.push_back(std::make_unique<AnimationClip>(std::move(clip)));
}

void Animation::RemoveClip(const std::string& name) {
    // Stopped before the erase, so no targets of the removed clip stay behind.
    if (current_ == name) Stop();
    std::erase_if(clips_, [&](const std::unique_ptr<AnimationClip>& c) { return c->name == name; });
}

AnimationClip* Animation::Find(const std::string& name) {
    for (auto& c : clips_)
        if (c->name == name) return c.get();
    return nullptr;
}

const AnimationClip* Animation::GetClip(const std::string& name) const {
    for (auto& c : clips_)
        if (c->name == name) return c.get();
    return nullptr;
}

void Animation::Bind(const AnimationClip& clip) {
    // One entry is pushed per binding, even for a missing object (0), or the later indices would
    // shift against the bindings.
    targets_.clear();
    for (const AnimationClip::Binding& b : clip.bindings()) {
        GameObject* target = b.path.empty() ? gameObject() : gameObject()->Find(b.path);
        if (!target) {
            Log::Warning("Animation clip \"" + clip.name + "\" on " + gameObject()->name +
                         ": no object at \"" + b.path + "\"");
        } else if (b.property == AnimatedProperty::Alpha) {
            target->GetOrAddComponent<CanvasGroup>();
        } else if (b.property >= AnimatedProperty::ColorR && !target->GetComponent<Graphic>()) {
            // The >= test relies on the four colour channels being the last values of
            // AnimatedProperty.
            Log::Warning("Animation clip \"" + clip.name + "\" colours " + target->name +
                         ", which has no graphic");
        }
        targets_.push_back(target ? target->id() : 0);
    }
}

void Animation::Sample(const AnimationClip& clip, float clipTime) {
    Scene* s = scene();
    const auto& bindings = clip.bindings();
    for (size_t i = 0; i < bindings.size() && i < targets_.size(); ++i) {
        if (!targets_[i] || bindings[i].curve.empty()) continue;
        // Ids are kept instead of pointers, so a destroyed target is skipped rather than written
        // to.
        GameObject* target = s->ObjectById(targets_[i]);  // may have been destroyed since Play
        if (target) AnimationClip::Apply(target, bindings[i].property, bindings[i].curve.Evaluate(clipTime));
    }
}

bool Animation::Play(const std::string& name) {
    AnimationClip* clip = Find(name);
    if (!clip) {
        Log::Error("Animation on " + gameObject()->name + " has no clip \"" + name + "\"");
        return false;
    }
    current_ = name;
    playing_ = true;
    time_ = 0;
    playFrame_ = Time::frameCount();
    Bind(*clip);
    Sample(*clip, 0);
    return true;
}

bool Animation::Play() {
    if (!defaultClip.empty()) return Play(defaultClip);
    if (clips_.empty()) {
        Log::Error("Animation on " + gameObject()->name + " has no clips");
        return false;
    }
    return Play(clips_.front()->name);
}

void Animation::Stop() {
    playing_ = false;
    targets_.clear();
}

void Animation::Start() {
    // A clip already started by a Play call before Start is not restarted.
    if (playAutomatically && !playing_) Play();
}

void Animation::OnDisable() {
    Stop();
}

void Animation::Update() {
    if (!playing_) return;
    AnimationClip* clip = Find(current_);
    if (!clip) {
        Stop();
        return;
    }
    if (Time::frameCount() == playFrame_) return;  // the frame of Play shows the first frame
    time_ += (useUnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime()) * speed;
    float length = clip->length();
    // A frame time summed up in floats falls a hair short of the end: count that as the end.
    if (clip->wrapMode == WrapMode::Once && time_ >= length - 1e-4f) {
        Sample(*clip, length);
        // Copied because a listener that calls Play overwrites current_.
        std::string finished = current_;
        Stop();
        onClipFinished.Invoke(finished);  // last: a listener may play the next clip
        return;
    }
    Sample(*clip, clip->WrapTime(time_));
}

}  // namespace engine
