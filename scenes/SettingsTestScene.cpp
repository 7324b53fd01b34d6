/*
 * Puts the settings panel on a canvas with buttons that open it, add coins and play a sound, and
 * with two labels that show the results. Changes can thus be seen without the rest of the game:
 * coins through CoinUI, and the music volume through a probe that reads the audio source again in
 * every late update.
 */
#include "scenes/SettingsTestScene.h"

#include <cmath>
#include <functional>
#include <string>

#include "engine/core/Object.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/math/Color.h"
#include "engine/math/NumberText.h"
#include "engine/ui/Button.h"
#include "engine/ui/TextLabel.h"
#include "foundation/AudioManager.h"
#include "foundation/CoinManager.h"
#include "foundation/CoinUI.h"
#include "foundation/SettingsManager.h"
#include "scenes/SettingsPanel.h"
#include "scenes/SceneUi.h"

namespace scenes {
namespace {

using engine::Color;
using engine::Object;
using engine::Vector2;

// Shows the music source's volume to two decimals, so the text is stable ("0.3", "0.7").
class MusicVolumeProbe : public engine::Component {
public:
    // Must be set before the first late update, which uses it without a check; the builder assigns
    // it right after adding the component.
    engine::Handle<engine::TextLabel> label;

    void OnLateUpdate() override {
        // The service is looked up anew each time, so the probe copes with one that appears late
        // or goes away and shows a fallback text meanwhile.
        const engine::AudioSource* music = AudioManager::Instance ? AudioManager::Instance->MusicSource() : nullptr;
        if (!music) {
            label->SetText("no audio service");
            return;
        }
        // Scaling by 100, rounding and scaling back drops small float errors: 0.6999 becomes 70,
        // then 0.7.
        label->SetText(engine::FormatFloat(std::round(music->volume * 100.0f) / 100.0f));
    }
};

}  // namespace

void BuildSettingsTestScene() {
    engine::BuildScope scope;
    auto* root = MakeCanvas(kSettingsTest);

    // Kept as a handle and copied into the click handler below, which outlives this function. The
    // panel starts hidden, so that button is what brings it up.
    engine::Handle<Object> panel = MakeSettingsPanel(root, "SettingsManager");
    MakeButton(root, "OpenSettings", "Settings", {-700, 420}, "Object.SetActive(true)",
               [panel] { panel->SetActive(true); });
    MakeButton(root, "AddCoins100", "+100 coins", {-700, 320}, "CoinManager.AddCoins(100)",
               [] { CoinManager::Instance->AddCoins(100); });
    MakeButton(root, "PlayClick", "Click sound", {-700, 220}, "AudioManager.Play(Click)",
               [] { AudioManager::Instance->Play("Click", 1); });

    auto* coins = MakeLabel(root, "CoinsLabel", "", {700, 420}, {300, 80});
    // The component sits on the label's own object and is pointed back at that label, so display
    // and text share one lifetime; the volume probe below is attached the same way.
    coins->object().AddComponent<CoinUI>()->coinText = coins;
    auto* volume = MakeLabel(root, "MusicVolumeProbe", "", {700, 320}, {300, 80});
    volume->object().AddComponent<MusicVolumeProbe>()->label = volume;
}

}  // namespace scenes
