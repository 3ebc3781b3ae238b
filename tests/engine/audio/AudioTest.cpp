#include "engine/assets/AssetPaths.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/Mixer.h"
#include "engine/scene/Scene.h"

#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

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
    EXPECT_EQ(AudioSystem::MixVolume(), Mixer::FullVolume / 4);
    const auto clip = AudioClip::Load(AssetPath("Sounds/FigureWasPlaced.wav"));
    ASSERT_FALSE(clip->Silent());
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

// SDL's disk driver writes what the device plays to a file: the clip's own
// samples, after the silence before it started.
TEST_F(AudioOpen, APlayedClipReachesTheDeviceSampleForSample) {
    const auto file = std::filesystem::temp_directory_path() / "quiltor-audio-out.raw";
    std::filesystem::remove(file);
    {
        const AudioDriver driver("disk");
        setenv("SDL_DISKAUDIOFILE", file.string().c_str(), 1);
        setenv("SDL_DISKAUDIODELAY", "1", 1);
        ASSERT_TRUE(AudioSystem::Open());
        const auto clip = AudioClip::Load(AssetPath("Sounds/FigureWasPlaced.wav"));
        ASSERT_FALSE(clip->Silent());
        AudioSource source(clip);
        source.Play();
        for (int i = 0; i < 200 && source.IsPlaying(); ++i)
            SDL_Delay(5);
        EXPECT_FALSE(source.IsPlaying()) << "the clip plays to its end";
        AudioSystem::Close();
        unsetenv("SDL_DISKAUDIOFILE");
        unsetenv("SDL_DISKAUDIODELAY");

        std::ifstream in(file, std::ios::binary);
        const std::vector<std::uint8_t> written((std::istreambuf_iterator<char>(in)),
                                                std::istreambuf_iterator<char>());
        const auto& samples = clip->Samples();
        const auto start =
            std::find_if(written.begin(), written.end(), [](std::uint8_t b) { return b != 0; });
        const auto firstSound =
            std::find_if(samples.begin(), samples.end(), [](std::uint8_t b) { return b != 0; });
        ASSERT_NE(start, written.end()) << "nothing but silence was written";
        // The same bytes from the clip's first sound on, as far as the file goes.
        const auto count =
            std::min<std::ptrdiff_t>(written.end() - start, samples.end() - firstSound);
        EXPECT_GT(count, 1000);
        EXPECT_TRUE(std::equal(start, start + count, firstSound));
    }
    std::filesystem::remove(file);
}

TEST_F(AudioOpen, NoDeviceFoundInTheBackgroundIsSilence) {
    AudioSystem::Close();
    {
        const AudioDriver driver("no-such-driver");
        AudioSystem::OpenInBackground();
        EXPECT_FALSE(AudioSystem::IsOn());
    }
    const auto clip = AudioClip::Load(AssetPath("Sounds/FigureWasPlaced.wav"));
    EXPECT_TRUE(clip->Silent());
}

// With the dummy driver the device may open (sound goes nowhere) or not; either
// way sources play without failing, and while it is open they really sound together.
TEST_F(AudioOpen, SeveralSourcesPlayAtOnceFromTheBeginning) {
    const bool on = AudioSystem::Open();
    EXPECT_EQ(AudioSystem::IsOn(), on);
    const auto clip = AudioClip::Load(AssetPath("Sounds/Filling.wav"));
    EXPECT_EQ(!clip->Silent(), on);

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
    EXPECT_TRUE(clip->Silent());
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
        EXPECT_EQ(AudioSystem::MixVolume(), Mixer::FullVolume / 2);
    }
    const struct {
        float in, out;
    } cases[] = {{0.25f, 0.25f}, {1.5f, 1.0f}, {-0.2f, 0.0f},
                 {0.0f, 0.0f},   {NAN, 0.0f},  {1.0f, 1.0f}};
    for (const auto& c : cases) {
        AudioSystem::SetMasterVolume(c.in);
        EXPECT_FLOAT_EQ(AudioSystem::MasterVolume(), c.out) << c.in;
        if (on) {
            EXPECT_EQ(AudioSystem::MixVolume(), std::lround(c.out * Mixer::FullVolume)) << c.in;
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
