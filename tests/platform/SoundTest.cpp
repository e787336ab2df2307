// The sound player, the sound facade over the sound table, and the switches.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Audio.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "foundation/CallRecord.h"
#include "platform/Common.h"
#include "platform/QPSound2D.h"
#include "platform/Voice.h"
#include "support/GameFixture.h"
#include "engine/ui/Button.h"

namespace {

using engine::Log;
using engine::LogLevel;

// ---- the engine's sources ----

class AudioSourceTest : public testing_support::EngineTest {
 protected:
  // Audio belongs to an engine, so it is fetched through the fixture's current one.
  engine::Audio& audio() { return engine::Audio::Of(eng()); }
};

// Follows one clip of 1.0 s. A frame of 0.75 s after a delay of 0.5 s leaves it at 0.25. The 10 s
// spent paused do not count. Resumed, it reaches 0.75 and still plays, then 1.05 and has ended.
TEST_F(AudioSourceTest, PlayingFollowsTheClipLengthOnEngineTime) {
  audio().RegisterClip("Audio/blip", 1.0);
  auto source = audio().AddSource(eng().CreateNode("s"));
  source->clip = audio().LoadClip("Audio/blip");
  ASSERT_TRUE(source->clip);
  // The clip's name is the last part of its path.
  EXPECT_EQ(source->clip->name, "blip");

  source->PlayDelayed(0.5);
  EXPECT_TRUE(source->isPlaying());  // scheduled counts as playing
  EXPECT_FALSE(source->Sounding());
  RunFrames(1, 0.75f);
  EXPECT_TRUE(source->Sounding());
  EXPECT_DOUBLE_EQ(source->time(), 0.25);
  source->Pause();
  RunFrames(1, 10.0f);
  EXPECT_FALSE(source->isPlaying());
  EXPECT_DOUBLE_EQ(source->time(), 0.25);
  source->Play();  // resumes where it was
  RunFrames(1, 0.5f);
  EXPECT_TRUE(source->isPlaying());
  RunFrames(1, 0.3f);
  EXPECT_FALSE(source->isPlaying());  // 0.25 + 0.8 is past the end
  // Resuming after a pause is not a new start, so the counter stays at 1.
  EXPECT_EQ(source->starts(), 1);

  source->loop = true;
  source->Play();
  // Play on a finished source begins at zero again. Looping over 2.25 s passes the end twice and
  // leaves 0.25.
  RunFrames(1, 2.25f);
  EXPECT_TRUE(source->isPlaying());
  EXPECT_DOUBLE_EQ(source->time(), 0.25);
  source->Stop();
  EXPECT_FALSE(source->isPlaying());
}

// One-shots run beside the main clip and beside each other, even when they are the same clip.
// After 0.6 s both 0.5 s shots are gone while the 10 s clip goes on.
TEST_F(AudioSourceTest, OneShotsOverlapTheMainClip) {
  audio().RegisterClip("Audio/long", 10.0);
  audio().RegisterClip("Audio/short", 0.5);
  auto source = audio().AddSource(eng().CreateNode("s"));
  source->clip = audio().LoadClip("Audio/long");
  source->Play();
  source->PlayOneShot(audio().LoadClip("Audio/short"), 0.5f);
  source->PlayOneShot(audio().LoadClip("Audio/short"), 0.5f);
  EXPECT_EQ(source->SoundingOneShots(), (std::vector<std::string>{"short", "short"}));
  RunFrames(1, 0.6f);
  EXPECT_TRUE(source->SoundingOneShots().empty());
  EXPECT_TRUE(source->Sounding());
  // An unregistered path gives null instead of an empty clip.
  EXPECT_EQ(audio().LoadClip("Audio/none"), nullptr);
}

// ---- the player and the facade ----

class Sound : public testing_support::EngineTest {
 protected:
  // The player sits on one node, and its background source and effect sources are put on that same
  // node. Sources() therefore counts the background source along with the effects.
  void SetUp() override {
    EngineTest::SetUp();
    app = eng().CreateNode("_VKLibraryBridge_");
    player = app->AddComponent<QPSound2D>();
  }
  std::size_t Sources() { return engine::Audio::Of(eng()).SourcesOn(app).size(); }
  engine::AudioSource& bg() { return *player->bgAudioSource(); }
  engine::Node* app = nullptr;
  QPSound2D* player = nullptr;
};

TEST_F(Sound, CoinSoundNeverOverlapsAnotherCoinSound) {
  const std::int32_t first = Common::PlaySoundEffect("Common:getCoin");
  ASSERT_GT(first, 0);
  EXPECT_TRUE(Common::IsPlaySoundEffect("Common:getCoin"));
  // The coin sound excludes itself, so a second request while it plays gets -1 and a warning in
  // place of an id.
  EXPECT_EQ(Common::PlaySoundEffect("Common:getCoin"), -1);
  EXPECT_TRUE(Log::Has(LogLevel::Warning, "播放声音失败[被互斥掉了!]: Common:getCoin"));
  // Sounds without exclusions overlap freely, also with the coin sound.
  EXPECT_GT(Common::PlaySoundEffect("Common:button"), 0);
  EXPECT_GT(Common::PlaySoundEffect("Common:button"), 0);
  RunFrames(1, 0.7f);  // the coin clip (0.6 s) has ended
  EXPECT_FALSE(Common::IsPlaySoundEffect("Common:getCoin"));
  const std::int32_t again = Common::PlaySoundEffect("Common:getCoin");
  // A replay gets a new, higher id, and s_soundIds keeps the latest id for each key.
  EXPECT_GT(again, first);
  EXPECT_EQ(Common::s_soundIds().at("Common:getCoin"), again);
  EXPECT_FLOAT_EQ(player->allEffects().at(again).Source->volume, 0.7f);
}

TEST_F(Sound, TwoSourcesStayPooledTheRestGoWhenIdle) {
  RunFrames(1, 0.01f);  // the player starts its once-a-second check
  const std::int32_t a = Common::PlaySoundEffect("Common:attack");
  const std::int32_t b = Common::PlaySoundEffect("Common:hit");
  const std::int32_t c = Common::PlaySoundEffect("Common:button");
  ASSERT_TRUE(a > 0 && b > a && c > b);
  // The first two effects get pool sources; the third finds both busy and gets an extra one
  // outside the pool.
  EXPECT_EQ(Sources(), 4u);  // background + three effects
  EXPECT_TRUE(player->allEffects().at(a).IsInPool);
  EXPECT_TRUE(player->allEffects().at(b).IsInPool);
  EXPECT_FALSE(player->allEffects().at(c).IsInPool);
  // Twelve frames of 0.1 s make 1.2 s, long enough for the once-a-second check to run after the
  // sounds have ended. It removes the extra source together with its record, so four sources
  // become three and three records become two.
  RunFrames(12, 0.1f);  // all have ended, and a check ran
  EXPECT_EQ(Sources(), 3u);
  EXPECT_EQ(player->allEffects().size(), 2u);
  // An idle pool source is taken again before a new one is made.
  const std::int32_t d = Common::PlaySoundEffect("Common:hit");
  EXPECT_EQ(Sources(), 3u);
  EXPECT_TRUE(player->allEffects().at(d).IsInPool);
}

// The same sound is addressed by key and by id in turn, to show that both lead to the same record.
TEST_F(Sound, StopPauseAndResumeByKeyAndById) {
  const std::int32_t id = Common::PlaySoundEffect("Common:sound_eggmachine01");
  Common::PauseEffect("Common:sound_eggmachine01");
  EXPECT_FALSE(Common::IsPlaySoundEffect(id));
  EXPECT_TRUE(player->allEffects().at(id).IsPause);
  // Five seconds pass while the sound is paused; it must still have something left to play when
  // resumed.
  RunFrames(1, 5.0f);
  Common::ResumeEffect(id);
  EXPECT_TRUE(Common::IsPlaySoundEffect("Common:sound_eggmachine01"));
  Common::StopSoundEffect("Common:sound_eggmachine01");
  EXPECT_FALSE(Common::IsPlaySoundEffect(id));
  EXPECT_EQ(player->allEffects().count(id), 1u);  // a pool record keeps its entry
  // Unknown keys and ids change nothing.
  Common::StopSoundEffect("Common:never");
  // -1 is what a refused play returns, so passing it straight on to a stop has to be harmless.
  Common::StopSoundEffect(-1);
  Common::StopSoundEffect(999);
  EXPECT_FALSE(Common::IsPlaySoundEffect("Common:never"));
}

TEST_F(Sound, RefusalsAreWarningsAndMinusOne) {
  EXPECT_EQ(Common::PlaySoundEffect("Common:nothing"), -1);
  EXPECT_TRUE(Log::Has(LogLevel::Warning, "not found SoundEffect key:Common:nothing"));
  // The button component asks for a key the table does not hold.
  engine::Node* node = eng().CreateNode("button");
  auto* button = node->AddComponent<engine::Button>();
  node->AddComponent<ButtonSoundEffect>();
  // Runs a frame so that the component is listening before the click. It asks for "SFX:button",
  // while the table's key is "Common:button".
  RunFrames(1);
  button->Click();
  EXPECT_TRUE(Log::Has(LogLevel::Warning, "not found SoundEffect key:SFX:button"));
  // A refused sound leaves no record behind.
  EXPECT_EQ(player->allEffects().size(), 0u);
}

TEST_F(Sound, EffectsSwitchedOffPlayNothingAndLeaveTheMusic) {
  // Music has to be running first, to show that switching effects off does not touch it.
  Voice::SetMusic(true, true);
  ASSERT_TRUE(bg().isPlaying());
  Voice::SetVoice(false);
  // The switch is stored as the text "0", not as a number.
  EXPECT_EQ(eng().Prefs().GetString("GameSetting_voice"), "0");
  EXPECT_EQ(Common::PlaySoundEffect("Common:button"), -1);
  Common::PlaySoundEffectOneShot("Common:button");
  // One-shot effects play on the background source, so that is where they would show up.
  EXPECT_TRUE(bg().SoundingOneShots().empty());
  EXPECT_TRUE(player->allEffects().empty());
  EXPECT_TRUE(bg().isPlaying());
  Voice::SetVoice(true);
  Common::PlaySoundEffectOneShot("Common:button");
  EXPECT_EQ(bg().SoundingOneShots(), (std::vector<std::string>{"button"}));
}

TEST_F(Sound, MusicSwitchPausesAndResumesWithoutRestarting) {
  Voice::PlayBgMusic();
  ASSERT_TRUE(bg().isPlaying());
  EXPECT_EQ(bg().clip->name, "bg");
  EXPECT_EQ(QPSound2D::s_lastPlayingBgMusicName(), "bg");
  EXPECT_TRUE(Log::Has(LogLevel::Warning, "播放背景音乐 <Common:bg>  <True>"));
  RunFrames(1, 3.0f);
  // The second argument says whether the change takes effect at once or is only stored.
  Voice::SetMusic(false, true);
  EXPECT_FALSE(bg().isPlaying());
  EXPECT_EQ(eng().Prefs().GetString("GameSetting_music"), "0");
  Voice::PlayBgMusic();  // music is off: nothing
  EXPECT_FALSE(bg().isPlaying());
  Voice::SetMusic(true, true);
  EXPECT_TRUE(bg().isPlaying());
  // The position is still 3.0 and the start counter still 1, which proves the music was paused and
  // resumed, not stopped and played anew.
  EXPECT_DOUBLE_EQ(bg().time(), 3.0);
  EXPECT_EQ(bg().starts(), 1);
  Voice::SetMusic(false, false);  // only stored
  EXPECT_TRUE(bg().isPlaying());
  EXPECT_FALSE(Voice::GetMusic());
  QPSound2D::PlayBackgroundMusic("bg", 1.0f);  // the same music again: nothing
  EXPECT_EQ(bg().starts(), 1);
}

TEST_F(Sound, ALanguageFolderWithoutTheClipFallsBackToTheCommonFolder) {
  // Gives the language folder a clip for "hit" but none for "attack". The first sound therefore
  // comes from Audio/English/, the second from Audio/.
  engine::Audio::Of(eng()).RegisterClip("Audio/English/hit", 0.3);
  const std::int32_t local = Common::PlaySoundEffect("Common:hit");
  EXPECT_EQ(Common::s_localization_audio_path(), std::optional<std::string>("Audio/English/"));
  EXPECT_EQ(player->allEffects().at(local).Source->clip->path, "Audio/English/hit");
  const std::int32_t common = Common::PlaySoundEffect("Common:attack");
  EXPECT_EQ(player->allEffects().at(common).Source->clip->path, "Audio/attack");
}

// Builds its own engine on content without these clips instead of using the fixture, so it resets
// the singletons itself, both before and after.
TEST(SoundWithoutClips, AMissingClipIsAWarning) {
  foundation::SingletonRegistry::Reset();
  engine::Engine::Options o;
  o.contentRoot = std::string(ASHGROVE_TEST_DATA) + "/content-nocamera";
  engine::Engine eng(std::move(o));
  eng.CreateNode("app")->AddComponent<QPSound2D>();
  EXPECT_EQ(Common::PlaySoundEffect("Common:hit"), -1);
  EXPECT_TRUE(Log::HasContaining(LogLevel::Warning, "未找到  Audio Clip :Audio/"));
  // The warning names both paths tried, the language folder first and the common folder second. It
  // is matched in two halves, which leaves out the language part between them.
  EXPECT_TRUE(Log::HasContaining(LogLevel::Warning, "hit 和 Audio/hit"));
  QPSound2D::PlayBackgroundMusic("bg", 1.0f);
  EXPECT_TRUE(Log::Has(LogLevel::Warning, "QPSound2D: not found audio clip bg"));
  foundation::SingletonRegistry::Reset();
}

TEST_F(Sound, MuteFlagsAreStoredAndApplied) {
  // Muting effects makes play requests return -1, as switching them off does, but it is stored
  // under a separate key as a number.
  QPSound2D::MuteSoundEffect(true);
  EXPECT_EQ(eng().Prefs().GetInt("isSound2DMuteSoundEffect"), 1);
  EXPECT_EQ(Common::PlaySoundEffect("Common:button"), -1);
  QPSound2D::MuteBackground(true);
  // Background mute sets the source's own flag, while the general Mute below takes the listener
  // volume to zero.
  EXPECT_TRUE(bg().mute);
  QPSound2D::Mute(true);
  EXPECT_TRUE(QPSound2D::Mute());
  EXPECT_EQ(QPSound2D::ListenerVolume(), 0.0f);
  // A second player stays out of the way of the first.
  engine::Node* other = eng().CreateNode("other");
  other->AddComponent<QPSound2D>();
  // The first player remains the shared instance, and the second does not even add a background
  // source.
  EXPECT_EQ(QPSound2D::s_instance(), player);
  EXPECT_TRUE(engine::Audio::Of(eng()).SourcesOn(other).empty());
}

// The effect is asked to start after 0.5 s. At 0.6 s it sounds, and at 0.9 s it is over, so this
// relies on the "hit" clip lasting more than 0.1 s and less than 0.4 s. IsPlaying already holds
// during the wait.
TEST_F(Sound, DelayedEffectCountsAsPlayingFromTheRequest) {
  auto clip = engine::Audio::Of(eng()).LoadClip("Audio/hit");
  const std::int32_t id = QPSound2D::PlayEffect(clip, false, 1.0f, 0.5f);
  const auto& source = *player->allEffects().at(id).Source;
  EXPECT_TRUE(QPSound2D::IsPlaying(id));
  EXPECT_FALSE(source.Sounding());
  RunFrames(1, 0.6f);
  EXPECT_TRUE(source.Sounding());
  RunFrames(1, 0.3f);
  EXPECT_FALSE(QPSound2D::IsPlaying(id));
}

}  // namespace
