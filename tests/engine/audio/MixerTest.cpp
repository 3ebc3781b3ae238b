// The mixer sums the voices that play into the device's buffer at the master
// volume, frees a voice when its sound ends and adds voices when all are busy.
#include "engine/audio/Mixer.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

using Engine::Mixer;

namespace {

std::vector<std::uint8_t> Bytes(const std::vector<std::int16_t>& samples) {
    std::vector<std::uint8_t> bytes(samples.size() * 2);
    std::memcpy(bytes.data(), samples.data(), bytes.size());
    return bytes;
}

std::vector<std::int16_t> MixSamples(Mixer& mixer, int count, int volume) {
    std::vector<std::int16_t> out(static_cast<std::size_t>(count), 12345);
    mixer.Mix(reinterpret_cast<std::uint8_t*>(out.data()), count * 2, volume);
    return out;
}

} // namespace

TEST(Mixer, SumsTheVoicesClippedAtTheVolumeAndFreesThoseThatEnd) {
    const auto low = Bytes({1000, -1000, 2000, -2000});
    const auto loud = Bytes({30000, 30000, -30000, -31000, 500, 600});
    const int a = 0, b = 0;
    Mixer mixer;
    const int first = mixer.Play(&a, low.data(), static_cast<std::uint32_t>(low.size()));
    const int second = mixer.Play(&b, loud.data(), static_cast<std::uint32_t>(loud.size()));
    EXPECT_NE(first, second);
    EXPECT_TRUE(mixer.Playing(first, &a));
    EXPECT_FALSE(mixer.Playing(first, &b));

    // Both at full volume, clipped to 16 bits; silence past the longer one.
    EXPECT_EQ(MixSamples(mixer, 8, Mixer::FullVolume),
              (std::vector<std::int16_t>{31000, 29000, -28000, -32768, 500, 600, 0, 0}));
    EXPECT_FALSE(mixer.Playing(first, &a));
    EXPECT_FALSE(mixer.Playing(second, &b));
    EXPECT_EQ(MixSamples(mixer, 2, Mixer::FullVolume), (std::vector<std::int16_t>{0, 0}));

    // Half volume; a sound is taken buffer by buffer from where it got to.
    mixer.Play(&b, loud.data(), static_cast<std::uint32_t>(loud.size()));
    EXPECT_EQ(MixSamples(mixer, 4, Mixer::FullVolume / 2),
              (std::vector<std::int16_t>{15000, 15000, -15000, -15500}));
    EXPECT_EQ(MixSamples(mixer, 2, 0), (std::vector<std::int16_t>{0, 0}));
    EXPECT_EQ(MixSamples(mixer, 2, Mixer::FullVolume), (std::vector<std::int16_t>{0, 0}));
}

TEST(Mixer, PlayingAgainRestartsTheVoiceAndABusyMixerGrows) {
    const auto sound = Bytes({100, 200, 300, 400});
    const int clip = 0;
    Mixer mixer(2);
    const int voice = mixer.Play(&clip, sound.data(), 8);
    EXPECT_EQ(MixSamples(mixer, 2, Mixer::FullVolume), (std::vector<std::int16_t>{100, 200}));
    // Again on the same voice, from the start.
    EXPECT_EQ(mixer.Play(&clip, sound.data(), 8, voice), voice);
    EXPECT_EQ(MixSamples(mixer, 2, Mixer::FullVolume), (std::vector<std::int16_t>{100, 200}));

    // A third sound at once while two voices exist: the mixer grows, none is cut.
    const int others[2] = {0, 0};
    mixer.Play(&others[0], sound.data(), 8);
    const int third = mixer.Play(&others[1], sound.data(), 8);
    EXPECT_GE(mixer.Voices(), 3);
    EXPECT_TRUE(mixer.Playing(voice, &clip));
    EXPECT_TRUE(mixer.Playing(third, &others[1]));

    // Forgetting a sound stops every voice of it; stopping one stops that one.
    mixer.Forget(&clip);
    EXPECT_FALSE(mixer.Playing(voice, &clip));
    mixer.Stop(third);
    EXPECT_FALSE(mixer.Playing(third, &others[1]));
    EXPECT_EQ(MixSamples(mixer, 2, Mixer::FullVolume), (std::vector<std::int16_t>{100, 200}));
}
