/*
 * Assembles the engine and starts the game from its first scene. CreateGameEngine copies the boot
 * options into the engine's own options, adjusts the clock, registers the component factories and
 * then configures the save cipher from Settings. StartGame must come after it, on the engine it
 * returned, so that the scene loads with the component types and the cipher settings already in
 * place.
 */
#include "foundation/Boot.h"

#include "club/CameraController_Zu.h"
#include "club/ClubComponents.h"
#include "minigame/MiniGameComponents.h"
#include "device/PlayerSignIn.h"
#include "engine/Log.h"
#include "foundation/AESEncryption.h"
#include "foundation/ApplicationScene.h"
#include "foundation/GameManager.h"
#include "foundation/Settings.h"
#include "platform/Common.h"
#include "platform/QPSound2D.h"
#include "platform/SmallComponents.h"
#include "ui/UIRegistry.h"

// Four types are registered here by name, each with a factory that makes a new shared instance per
// call; the rest come from the four group functions.
void RegisterGameComponents(engine::Engine& engine) {
  engine.RegisterComponent("ApplicationScene", [] { return std::make_shared<ApplicationScene>(); });
  engine.RegisterComponent("CameraController_Zu", [] { return std::make_shared<CameraController_Zu>(); });
  engine.RegisterComponent("QPSound2D", [] { return std::make_shared<QPSound2D>(); });
  engine.RegisterComponent("ButtonSoundEffect", [] { return std::make_shared<ButtonSoundEffect>(); });
  RegisterClubComponents(engine);
  RegisterMiniGameComponents(engine);
  RegisterPlatformComponents(engine);
  RegisterUiComponents(engine);
}

std::unique_ptr<engine::Engine> CreateGameEngine(BootOptions options) {
  engine::Engine::Options o;
  o.contentRoot = options.contentRoot;
  // The preference store is a unique_ptr, so it has to be moved; options.prefs is empty from here
  // on.
  o.prefs = std::move(options.prefs);
  o.seed = options.seed;
  o.language = options.language;
  o.reachability = options.reachability;
  auto eng = std::make_unique<engine::Engine>(std::move(o));
  // Without a clockStart the engine's clock is left as its constructor set it.
  if (options.clockStart) eng->Clock().SetStart(*options.clockStart);
  eng->Clock().utcOffsetMinutes = options.utcOffsetMinutes;
  RegisterGameComponents(*eng);
  eng->AddService<device::PlayerSignIn>();  // the device's services come with the engine

  const Settings& settings = Settings::inst();
  const auto iv = settings.CipherIv();
  if (!settings.CipherKeyValid())
    engine::Log::Error("SETTINGS ERROR: saveCipherKey must be exactly 8 ASCII characters; saved values cannot be enciphered");
  if (!iv) engine::Log::Error("SETTINGS ERROR: saveCipherIv must be 16 hexadecimal digits");
  AESEncryption::Configure(settings.saveCipherKey, iv.value_or(std::array<std::uint8_t, 8>{}));
  return eng;
}

void StartGame(engine::Engine& engine) { engine.LoadFirstScene(kFirstSceneName); }
