// Clips from WAV files and from samples made in code.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <limits>
#include <string>
#include <vector>

#include "AudioTestKit.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Core.h"

namespace engine {
namespace {

using namespace audiotest;
namespace fs = std::filesystem;

// A plain RIFF/WAVE file with integer PCM samples.
void WriteWav(const fs::path& file, int channels, int rate, int bits, const std::vector<std::int32_t>& samples) {
  std::ofstream f(file, std::ios::binary);
  // Both helpers copy the number's bytes as they lie in memory. WAV fields are little-endian, so
  // the output is right on a little-endian machine.
  auto u32 = [&](std::uint32_t v) { f.write(reinterpret_cast<const char*>(&v), 4); };
  auto u16 = [&](std::uint16_t v) { f.write(reinterpret_cast<const char*>(&v), 2); };
  const std::uint32_t bytesPer = static_cast<std::uint32_t>(bits / 8);
  const std::uint32_t data = static_cast<std::uint32_t>(samples.size()) * bytesPer;
  f.write("RIFF", 4);
  // The RIFF size leaves out its own 8-byte header: 4 bytes for "WAVE", 24 for the format chunk
  // and 8 for the data chunk's header make 36, plus the samples.
  u32(36 + data);
  f.write("WAVEfmt ", 8);
  // The format chunk has 16 bytes of content, and the 1 after it marks plain integer PCM.
  u32(16);
  u16(1);
  u16(static_cast<std::uint16_t>(channels));
  u32(static_cast<std::uint32_t>(rate));
  // Bytes per second, then bytes per frame: 16-bit stereo at 22050 Hz gives 88200 and 4.
  u32(static_cast<std::uint32_t>(rate * channels) * bytesPer);
  u16(static_cast<std::uint16_t>(static_cast<std::uint32_t>(channels) * bytesPer));
  u16(static_cast<std::uint16_t>(bits));
  f.write("data", 4);
  u32(data);
  for (std::int32_t s : samples) {
    // WAV stores 8-bit samples unsigned with silence at 128, but 16-bit ones signed around 0, so
    // callers pass values in the range of the chosen width.
    if (bits == 8) {
      const auto b = static_cast<std::uint8_t>(s);
      f.write(reinterpret_cast<const char*>(&b), 1);
    } else {
      u16(static_cast<std::uint16_t>(static_cast<std::int16_t>(s)));
    }
  }
}

class AudioClipFiles : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { QuietBackends(); }
  void SetUp() override {
    // The process id keeps test processes running at the same time out of each other's directory.
    dir = fs::temp_directory_path() / ("audio-clip-test-" + std::to_string(getpid()));
    fs::create_directories(dir);
  }
  void TearDown() override { fs::remove_all(dir); }
  fs::path dir;
};

TEST_F(AudioClipFiles, AStereoWavKeepsItsChannelsRateAndSamplesAndPlaysAsWritten) {
  // Left: 440 Hz, right: silence; 0.2 s at 22050 Hz.
  const int rate = 22050, frames = 4410;
  std::vector<std::int32_t> samples;
  for (int i = 0; i < frames; ++i) {
    // Samples are interleaved, left then right for each frame, so the vector ends up with 8820
    // entries for 4410 frames.
    samples.push_back(static_cast<std::int32_t>(8000.0 * std::sin(kTwoPi * 440.0 * i / rate)));
    samples.push_back(0);
  }
  WriteWav(dir / "engine.wav", 2, rate, 16, samples);

  auto clip = AudioClip::LoadWav(dir / "engine.wav");
  ASSERT_TRUE(clip);
  EXPECT_EQ(clip->name(), "engine");
  EXPECT_EQ(clip->channels(), 2);
  EXPECT_EQ(clip->frequency(), rate);
  EXPECT_EQ(clip->samples(), frames);
  EXPECT_FLOAT_EQ(clip->length(), 0.2f);
  // Index 200 is the left sample of frame 100 and 201 its right one; swapped or merged channels
  // would show here.
  EXPECT_EQ(clip->pcm()[200], samples[200]);
  EXPECT_EQ(clip->pcm()[201], 0);

  // Played at the mixer's 44100 Hz: still 440 Hz, still only on the left.
  Runtime rt;
  auto& audio = rt.AddService<AudioSystem>(AudioSettings{.output = AudioOutput::Loopback});
  ASSERT_EQ(audio.output(), AudioOutput::Loopback);
  auto& s = rt.NewScene().CreateObject("radio").AddComponent<AudioSource>();
  s.SetClip(clip);
  s.Play();
  rt.Frame(0.02f);
  // 6615 stereo frames are 0.15 s at 44100 Hz, shorter than the 0.2 s clip, so the tone fills the
  // whole mix.
  std::vector<float> mix(2 * 6615);
  audio.Render(mix);
  const Stereo out(mix);
  // Skips the first 10 ms, where the resampler is still filling. The span points into out, which
  // has to outlive it.
  const auto left = std::span<const float>(out.left).subspan(441);
  EXPECT_NEAR(ZeroCrossingHz(left), 440.0f, 5.0f);
  EXPECT_GT(Rms(left), 0.1f);
  EXPECT_LT(Rms(std::span<const float>(out.right).subspan(441)), 1e-3f);
}

TEST_F(AudioClipFiles, An8BitWavIsWidenedTo16Bits) {
  WriteWav(dir / "click.wav", 1, 8000, 8, {128, 255, 0, 128});
  auto clip = AudioClip::LoadWav(dir / "click.wav");
  ASSERT_TRUE(clip);
  EXPECT_EQ(clip->channels(), 1);
  EXPECT_EQ(clip->samples(), 4);
  EXPECT_EQ(clip->pcm()[0], 0);
  // Taking off 128 and scaling by 256 turns 255 into 32512 and 0 into -32768; the loose bounds
  // also admit a slightly different scale.
  EXPECT_GT(clip->pcm()[1], 32000);
  EXPECT_LT(clip->pcm()[2], -32000);
}

TEST_F(AudioClipFiles, AMissingOrBrokenFileGivesNoneAndSaysWhy) {
  std::vector<std::string> errors;
  SetLogSink([&](LogLevel level, std::string_view text) {
    if (level == LogLevel::Error) errors.emplace_back(text);
  });
  // The temporary stream closes at the end of this statement, so the text is on disk before the
  // file is loaded.
  std::ofstream(dir / "junk.wav") << "this is not a sound";
  EXPECT_FALSE(AudioClip::LoadWav(dir / "absent.wav"));
  EXPECT_FALSE(AudioClip::LoadWav(dir / "junk.wav"));
  // The sink refers to the local vector, so it is removed before the assertion below can return
  // early and leave it dangling.
  SetLogSink({});
  ASSERT_EQ(errors.size(), 2u);
  EXPECT_NE(errors[0].find("absent.wav"), std::string::npos);
  EXPECT_NE(errors[1].find("junk.wav"), std::string::npos);
}

TEST(AudioClipSamples, SamplesMadeInCodeAreClampedAndBadShapesRefused) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const std::vector<float> s{0.0f, 0.5f, -0.5f, 2.0f, -3.0f, nan};
  auto clip = AudioClip::FromSamples("made", s, 1, 1000);
  ASSERT_TRUE(clip);
  // At a scale of 32767, 0.5 gives 16383.5, which has to round away from zero to 16384. 2 and -3
  // are held to 1 and -1, so the lowest value is -32767, not -32768, and NaN becomes silence.
  const std::vector<std::int16_t> expected{0, 16384, -16384, 32767, -32767, 0};
  ASSERT_EQ(clip->pcm().size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(clip->pcm()[i], expected[i]) << i;
  EXPECT_FLOAT_EQ(clip->length(), 0.006f);

  // Swallows the messages that the refusals below may log.
  SetLogSink([](LogLevel, std::string_view) {});
  EXPECT_FALSE(AudioClip::FromSamples("three", s, 3, 1000));
  EXPECT_FALSE(AudioClip::FromSamples("no rate", s, 1, 0));
  // Five samples over two channels would leave the last frame without its right half.
  EXPECT_FALSE(AudioClip::FromSamples("half frame", std::span<const float>(s).first(5), 2, 1000));
  SetLogSink({});
  auto stereo = AudioClip::FromSamples("stereo", s, 2, 1000);
  ASSERT_TRUE(stereo);
  // The length counts frames, not single values: six values over two channels are three.
  EXPECT_EQ(stereo->samples(), 3);
}

}  // namespace
}  // namespace engine
