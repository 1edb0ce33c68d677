#include "game/sound/SoundController.h"

#include "engine/audio/ClipLibrary.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace Mossgrove::Sound {

void SoundController::Awake() {
    instance_.Reset(this);
    soundDictionary.clear();
    for (const auto& clip : sounds) {
        if (!clip) continue;
        // Names must be unique; the first clip of a name keeps it.
        if (!soundDictionary.emplace(clip->name(), clip).second)
            engine::Debug::LogError("SoundController on '" + gameObject()->name + "': a second clip named '" +
                                    clip->name() + "' was ignored");
    }
}

void SoundController::Play(const std::string& sound, float volume, float pitch) {
    engine::AudioSource* voice = nullptr;
    for (const auto& ref : sources) {
        engine::AudioSource* s = ref.get();
        // A voice switched off cannot sound, so it is not counted as idle.
        if (s && s->isActiveAndEnabled() && !s->isPlaying()) {
            voice = s;
            break;
        }
    }
    if (!voice) return;
    auto it = soundDictionary.find(sound);
    if (it == soundDictionary.end()) return;
    voice->pitch = pitch;
    voice->PlayOneShot(it->second, volume);
}

SoundController* SoundController::Create(const std::string& name, int voices,
                                         const engine::ClipLibrary& clips) {
    auto* go = engine::GameObject::Create(name);
    go->SetActive(false);  // wake once the clips and voices are in place
    auto* controller = go->AddComponent<SoundController>();
    for (int i = 0; i < voices; ++i) {
        auto* voice = engine::GameObject::Create("Voice" + std::to_string(i));
        voice->transform()->SetParent(go->transform(), false);
        controller->sources.emplace_back(voice->AddComponent<engine::AudioSource>());
    }
    controller->sounds = clips.clips();
    go->SetActive(true);
    return controller;
}

}  // namespace Mossgrove::Sound
