/*
 * Checks how the sound setting travels from the preference store through the settings panel to the
 * master volume, the on and off pictures and the subscribers, and how the audio player takes turns
 * among its placing sources. Each test builds a SoundWorld, which loads a small scene over an
 * in-memory store and runs one frame, then acts on the panel or the player and reads the effects.
 * The master volume is global to the audio system, so every SoundWorld first sets it to a known
 * value.
 */
#include "frontend/Settings.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/host/FrameLoop.h"
#include "engine/input/Input.h"
#include "engine/prefs/MemoryPreferences.h"
#include "engine/scene/Application.h"
#include "engine/scene/Node.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "frontend/AudioPlayer.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

using namespace Vantor::Quiltor;

namespace {

// The path starts at the source directory given by the build, so the tests do not depend on the
// working directory.
std::shared_ptr<Engine::AudioClip> Sound(const char* name) {
    return Engine::AudioClip::Load(std::string(QUILTOR_SOURCE_DIR) + "/assets/Sounds/" + name);
}

// A scene with the settings panel (its canvas hidden) and an audio player with
// `placedSources` sources of the placing sound. The player is enabled when the
// scene loads; the panel reads the store in the first frame.
struct SoundWorld {
    Engine::Application app;
    Engine::FrameLoop loop{app};
    Engine::MemoryPreferences prefs;
    Settings* settings = nullptr;
    AudioPlayer* player = nullptr;
    Engine::Canvas* canvas = nullptr;
    Engine::Node* on = nullptr;
    Engine::Node* off = nullptr;
    std::vector<Engine::AudioSource*> placed;
    // Read between loading and the first frame; -1 is no valid volume, so a value never taken
    // would stand out.
    float volumeAtLoad = -1.0f;

    explicit SoundWorld(std::optional<int> stored, int placedSources = 3) {
        Engine::AudioSystem::Open();
        // Half volume is neither the on value 1 nor the off value 0, so whichever is read later
        // must have been set by the scene.
        Engine::AudioSystem::SetMasterVolume(0.5f);
        if (stored)
            prefs.SetInt("SoundIsOn", *stored);
        // The builder runs inside ApplyPendingLoad below, before the constructor returns, and
        // fills the pointers to nodes and components that the scene owns.
        app.GetSceneManager().RegisterScene("Sound", [this, placedSources](Engine::Scene& scene) {
            Engine::Node& root = scene.CreateRoot("Settings canvas");
            root.AddComponent<Engine::RectTransform>();
            canvas = &root.AddComponent<Engine::Canvas>();
            canvas->SetEnabled(false);
            Engine::Node& panel = root.CreateChild("Panel");
            on = &panel.CreateChild("Sound on");
            off = &panel.CreateChild("Sound off");
            settings = &root.AddComponent<Settings>(
                prefs, Settings::Objects{&panel, on, off, nullptr, nullptr});

            Engine::Node& audio = scene.CreateRoot("Audio");
            const auto clip = Sound("FigureWasPlaced.wav");
            for (int i = 0; i < placedSources; ++i)
                placed.push_back(
                    &audio.CreateChild("placed").AddComponent<Engine::AudioSource>(clip));
            auto& impossible =
                audio.AddComponent<Engine::AudioSource>(Sound("FigureDropImpossible.wav"));
            auto& filling = audio.CreateChild("filling").AddComponent<Engine::AudioSource>(
                Sound("Filling.wav"));
            // The player takes the settings by reference, so the panel has to be created before
            // it.
            player = &audio.AddComponent<AudioPlayer>(placed, &impossible, &filling, *settings);
        });
        app.GetSceneManager().LoadScene("Sound");
        app.GetSceneManager().ApplyPendingLoad();
        // This must stay ahead of the Step: once the first frame has run, the panel has applied
        // the stored setting and the volume from loading is gone.
        volumeAtLoad = Engine::AudioSystem::MasterVolume();
        loop.Step(1.0f / 60.0f);
    }
};

} // namespace

// Only a stored 1 means on. A missing key, 0 and unexpected values such as 2 or -1 all mean off.
TEST(Settings, StoredValueDecidesTheSoundAndItsPicture) {
    struct Case {
        std::optional<int> stored;
        bool on;
    };
    for (auto k : {Case{std::nullopt, false}, Case{1, true}, Case{0, false}, Case{2, false},
                   Case{-1, false}}) {
        SoundWorld world(k.stored);
        const std::string label = k.stored ? std::to_string(*k.stored) : "none";
        EXPECT_EQ(world.settings->IsSoundOn(), k.on) << label;
        EXPECT_EQ(world.on->ActiveSelf(), k.on) << label;
        EXPECT_EQ(world.off->ActiveSelf(), !k.on) << label;
        EXPECT_EQ(Engine::AudioSystem::MasterVolume(), k.on ? 1.0f : 0.0f) << label;
        // The player, enabled before the panel loaded the store, started silent.
        EXPECT_EQ(world.volumeAtLoad, 0.0f) << label;
        // Loading never writes the key.
        if (!k.stored) {
            EXPECT_FALSE(world.prefs.HasKey("SoundIsOn"));
        }
    }
}

TEST(Settings, ToggleStoresAndFollowsTheVolume) {
    SoundWorld world(std::nullopt);
    world.settings->ChangeSoundStatus();
    // The fallback -5 is never a stored setting, so a toggle that failed to write the key would
    // show up as -5.
    EXPECT_EQ(world.prefs.GetInt("SoundIsOn", -5), 1);
    EXPECT_TRUE(world.on->ActiveSelf());
    EXPECT_FALSE(world.off->ActiveSelf());
    EXPECT_EQ(Engine::AudioSystem::MasterVolume(), 1.0f);
    world.settings->ChangeSoundStatus();
    EXPECT_EQ(world.prefs.GetInt("SoundIsOn", -5), 0);
    EXPECT_FALSE(world.on->ActiveSelf());
    EXPECT_EQ(Engine::AudioSystem::MasterVolume(), 0.0f);
}

TEST(Settings, EveryListenerHearsTheSettingWhenAnotherSubscribes) {
    SoundWorld world(1);
    std::vector<std::string> heard;
    // Only the addresses of a and b matter: they identify the subscribers, and &a later removes
    // the first one.
    int a = 0, b = 0;
    world.settings->SubscribeSoundChange(
        &a, [&](const void*, SoundArgs& e) { heard.push_back(e.IsSoundOn() ? "a on" : "a off"); });
    world.settings->SubscribeSoundChange(
        &b, [&](const void*, SoundArgs& e) { heard.push_back(e.IsSoundOn() ? "b on" : "b off"); });
    // Subscribing announces the current setting to everyone. Adding a gives "a on"; adding b gives
    // "a on" again and then "b on".
    EXPECT_EQ(heard, (std::vector<std::string>{"a on", "a on", "b on"}));
    world.settings->UnsubscribeSoundChange(&a);
    world.settings->ChangeSoundStatus();
    EXPECT_EQ(heard.back(), "b off");
    // Three entries from subscribing plus one from the toggle: a, now unsubscribed, adds nothing.
    EXPECT_EQ(heard.size(), 4u);
}

TEST(Settings, PanelOpensClosesAndClosesOnTheBackKey) {
    SoundWorld world(0);
    int opened = 0, closed = 0;
    world.settings->PanelOpen().Subscribe(&opened, [&](const void*) { ++opened; });
    world.settings->PanelClose().Subscribe(&closed, [&](const void*) { ++closed; });

    world.app.GetInput().PressBack();
    world.loop.Step(1.0f / 60.0f);
    // With the panel closed, the back key must not raise a close event.
    EXPECT_EQ(closed, 0);

    world.settings->ShowPanel();
    world.settings->ShowPanel();
    // Showing a panel that is already open raises the event again, hence two.
    EXPECT_EQ(opened, 2);
    EXPECT_TRUE(world.canvas->Enabled());
    world.app.GetInput().PressBack();
    world.loop.Step(1.0f / 60.0f);
    // The extra frame shows that one press of the back key closes the panel once and is not
    // handled again.
    world.loop.Step(1.0f / 60.0f);
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(world.canvas->Enabled());
    EXPECT_FALSE(world.settings->IsPanelActive());
}

// Which source sounds after each placement; each is stopped again so the next
// play shows on its own.
TEST(AudioPlayer, PlacedSoundsAreUsedInTurn) {
    // This test asks IsPlaying, which needs an opened audio device, so it is skipped without one;
    // the tests above read only settings and volume.
    if (!Engine::AudioSystem::Open())
        GTEST_SKIP() << "no audio device, not even the dummy one";
    // Three sources wrap round after the third play, giving 0, 1, 2, 0, 1; a single source is used
    // every time.
    for (auto [count, expected] :
         {std::pair{3, std::vector<int>{0, 1, 2, 0, 1}}, std::pair{1, std::vector<int>{0, 0, 0}}}) {
        SoundWorld world(1, count);
        std::vector<int> played;
        for (std::size_t n = 0; n < expected.size(); ++n) {
            world.player->PlayFigureWasPlaced();
            for (int i = 0; i < count; ++i) {
                if (world.placed[i]->IsPlaying()) {
                    played.push_back(i);
                    world.placed[i]->Stop();
                }
            }
        }
        // A placement that starts no source, or two at once, changes the list's length and fails
        // here as well.
        EXPECT_EQ(played, expected);
    }
}
