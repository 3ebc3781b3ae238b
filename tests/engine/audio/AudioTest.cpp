#include "engine/assets/AssetPaths.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/scene/Scene.h"

#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <stdexcept>
#include <string>

using namespace Engine;

namespace {

struct AudioOpen : ::testing::Test {
    void TearDown() override {
        AudioSystem::Close();
        AudioSystem::SetMasterVolume(1.0f);
    }
};

// Sets SDL_AUDIODRIVER for one test and puts the old value back.
struct AudioDriver {
    std::string previous;
    bool had;
    explicit AudioDriver(const char* name) {
        const char* saved = std::getenv("SDL_AUDIODRIVER");
        had = saved != nullptr;
        previous = had ? saved : "";
        setenv("SDL_AUDIODRIVER", name, 1);
    }
    ~AudioDriver() {
        if (had)
            setenv("SDL_AUDIODRIVER", previous.c_str(), 1);
        else
            unsetenv("SDL_AUDIODRIVER");
    }
};

} // namespace

// The game opens the device while its first frame is made: what it finds then is
// what opening at once finds, a volume set meanwhile is not lost, and closing
// waits for an opening still under way.
TEST_F(AudioOpen, OpeningInTheBackgroundEndsAsOpeningAtOnce) {
    const AudioDriver driver("dummy");
    ASSERT_TRUE(AudioSystem::Open()) << "SDL's dummy audio driver opens";
    AudioSystem::Close();

    AudioSystem::OpenInBackground();
    AudioSystem::SetMasterVolume(0.25f);
    EXPECT_FLOAT_EQ(AudioSystem::MasterVolume(), 0.25f);
    EXPECT_TRUE(AudioSystem::IsOn());
    EXPECT_EQ(Mix_MasterVolume(-1), MIX_MAX_VOLUME / 4);
    const auto clip = AudioClip::Load(AssetPath("Sounds/FigureWasPlaced.wav"));
    ASSERT_NE(clip->Native(), nullptr);
    AudioSource source(clip);
    source.Play();
    EXPECT_TRUE(source.IsPlaying());
    source.Stop();

    AudioSystem::Close();
    EXPECT_FALSE(AudioSystem::IsOn());
    AudioSystem::OpenInBackground();
    AudioSystem::Close();
    EXPECT_FALSE(AudioSystem::IsOn());
    // Asked twice, it opens once and stays usable.
    AudioSystem::OpenInBackground();
    AudioSystem::OpenInBackground();
    EXPECT_TRUE(AudioSystem::IsOn());
}

TEST_F(AudioOpen, NoDeviceFoundInTheBackgroundIsSilence) {
    AudioSystem::Close();
    {
        const AudioDriver driver("no-such-driver");
        AudioSystem::OpenInBackground();
        EXPECT_FALSE(AudioSystem::IsOn());
    }
    const auto clip = AudioClip::Load(AssetPath("Sounds/FigureWasPlaced.wav"));
    EXPECT_EQ(clip->Native(), nullptr);
}

// With the dummy driver the device may open (sound goes nowhere) or not; either
// way sources play without failing, and while it is open they really sound together.
TEST_F(AudioOpen, SeveralSourcesPlayAtOnceFromTheBeginning) {
    const bool on = AudioSystem::Open();
    EXPECT_EQ(AudioSystem::IsOn(), on);
    const auto clip = AudioClip::Load(AssetPath("Sounds/Filling.wav"));
    EXPECT_EQ(clip->Native() != nullptr, on);

    Scene scene("audio");
    auto& first = scene.CreateRoot("a").AddComponent<AudioSource>(clip);
    auto& second = scene.CreateRoot("b").AddComponent<AudioSource>(clip);
    first.Play();
    second.Play();
    first.Play(); // again from the start, on its own channel
    EXPECT_EQ(first.IsPlaying(), on);
    EXPECT_EQ(second.IsPlaying(), on);
    first.Stop();
    EXPECT_FALSE(first.IsPlaying());
    EXPECT_EQ(second.IsPlaying(), on);
}

TEST_F(AudioOpen, NoDeviceMeansSilenceWithoutFailure) {
    AudioSystem::Close();
    const char* saved = std::getenv("SDL_AUDIODRIVER");
    const std::string previous = saved ? saved : "";
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    EXPECT_FALSE(AudioSystem::Open());
    setenv("SDL_AUDIODRIVER", previous.c_str(), 1);
    EXPECT_FALSE(AudioSystem::IsOn());

    const auto clip = AudioClip::Load(AssetPath("Sounds/FigureWasPlaced.wav"));
    EXPECT_EQ(clip->Native(), nullptr);
    AudioSource source(clip);
    EXPECT_NO_THROW(source.Play());
    EXPECT_FALSE(source.IsPlaying());
    AudioSource empty;
    EXPECT_NO_THROW(empty.Play());
}

TEST_F(AudioOpen, MasterVolumeIsClampedToZeroToOneAndReachesTheMixer) {
    // Set before the device opens, as the settings do at start-up.
    AudioSystem::SetMasterVolume(0.5f);
    const bool on = AudioSystem::Open();
    if (on) {
        EXPECT_EQ(Mix_MasterVolume(-1), MIX_MAX_VOLUME / 2);
    }
    const struct {
        float in, out;
    } cases[] = {{0.25f, 0.25f}, {1.5f, 1.0f}, {-0.2f, 0.0f},
                 {0.0f, 0.0f},   {NAN, 0.0f},  {1.0f, 1.0f}};
    for (const auto& c : cases) {
        AudioSystem::SetMasterVolume(c.in);
        EXPECT_FLOAT_EQ(AudioSystem::MasterVolume(), c.out) << c.in;
        if (on) {
            EXPECT_EQ(Mix_MasterVolume(-1), std::lround(c.out * MIX_MAX_VOLUME)) << c.in;
        }
    }
}

TEST(AudioClip, MissingFileIsNamedInTheError) {
    try {
        AudioClip::Load("/nonexistent/Beep.wav");
        FAIL() << "no error";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("/nonexistent/Beep.wav"), std::string::npos)
            << e.what();
    }
}
