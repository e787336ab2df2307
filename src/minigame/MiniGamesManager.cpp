/*
 * Runs a fighting mini-game session from the gate check to the return to the main game. EnterGame
 * copies the level's row into the wave settings, clears the club and waits in Await; PlayGame
 * starts the clock for the first wave; Update then spawns waves and drives the current fighter,
 * the enemies and the background. KillEnemy counts the dead and either arms the next wave or calls
 * WinGame, which stops the fight but leaves the level index alone: that advances when ExitGame is
 * called with Win. The registries are built on first use and dropped by ExitGame.
 */
#include "minigame/MiniGamesManager.h"

#include <algorithm>

#include "club/ChapterManager.h"
#include "club/ChargesManager.h"
#include "club/ConsumerManager.h"
#include "club/TutorManager.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "foundation/DataManager.h"
#include "foundation/EventManager.h"
#include "foundation/GameManager.h"
#include "foundation/LoadAssetManager.h"
#include "foundation/ZuHelper.h"
#include "minigame/BackgroundManager.h"
#include "minigame/PlayerControl_Enemy.h"
#include "minigame/PlayerControl_Main.h"
#include "platform/AdsManager.h"
#include "platform/Voice.h"
#include "progression/AdsItemBase.h"
#include "runtime/EnumNames.h"
#include "runtime/NumberText.h"
#include "tables/ConfigManager.h"
#include "tables/ConfigMiniGamesCommon.h"
#include "tables/ConfigMiniGamesEnemy.h"
#include "tables/ConfigValueTutor.h"
#include "ui/UIManager.h"

namespace MiniGames {
namespace {

// Progress is stored under these strings, so changing one makes existing saves read as absent.
constexpr const char* kLevelIndexKey = "MiniGamesCurLevelIndex";
constexpr const char* kGameWinTimeKey = "MiniGamesGameWinTime";
constexpr const char* kPlayerSoleIDKey = "MiniGamesCurPlayerMainSoleID";
constexpr const char* kActiveDateKey = "minigamesactivedate";

constexpr runtime::EnumNameTable<MiniGamesState, 7> kStateNames{{
    {MiniGamesState::Default, "Default"}, {MiniGamesState::Playing, "Playing"}, {MiniGamesState::Pause, "Pause"},
    {MiniGamesState::Continue, "Continue"}, {MiniGamesState::Stop, "Stop"}, {MiniGamesState::End, "End"},
    {MiniGamesState::Await, "Await"}}};
constexpr runtime::EnumNameTable<GameOverType, 3> kOverNames{
    {{GameOverType::Over, "Over"}, {GameOverType::Win, "Win"}, {GameOverType::Exit, "Exit"}}};

// A key with no translation is returned as itself, so a missing text shows up as its key instead
// of an empty message.
std::string Lang(const std::string& key) { return ConfigManager::inst().GetLanguage(key).value_or(key); }

// Replaces the first {0} and no later one; text without it comes back unchanged. "Reach {0}" with
// "5" gives "Reach 5".
std::string FormatFirst(std::string text, const std::string& arg) {
  if (std::size_t at = text.find("{0}"); at != std::string::npos) text.replace(at, 3, arg);
  return text;
}

double Now() { return engine::Engine::Current().TimeDouble(); }

}  // namespace

std::string EnumName(MiniGamesState state) { return runtime::NameIn(kStateNames, state); }
std::string EnumName(GameOverType type) { return runtime::NameIn(kOverNames, type); }

// The fighters' constructors already ask the FightHost for parents and level rows, so the manager
// publishes itself before it can build one.
MiniGamesManager::MiniGamesManager() { FightHost::SetCurrent(this); }

MiniGamesManager::~MiniGamesManager() { FightHost::ClearCurrent(this); }

// ---- stored progress ----

std::int32_t MiniGamesManager::CurrentLevelIndex() {
  // 0 means not read yet. Once a level is held, the store is not consulted again.
  if (curLevelIndex != 0) return curLevelIndex;
  std::string text;
  if (!DataManager::inst().GetData(kLevelIndexKey, text)) {
    curLevelIndex = 1;
    DataManager::inst().SaveData(kLevelIndexKey, "1");
    return curLevelIndex;
  }
  std::int32_t value = 0;
  // Text that is no number, or a number below 1, counts as level 1 in memory while the store keeps
  // the old text until the setter runs. A stored "7" gives 7; "abc" and "0" both give 1.
  if (!runtime::TryParseInt32(text, value)) {
    engine::Log::Error("DataManager.inst.GetData(<" + std::string(kLevelIndexKey) + ">, out <" + text +
                       ">)  int.TryParse  error ! ");
    value = 1;
  } else if (value < 1) {
    // Levels count from 1; a lower index would read a row that is not there.
    engine::Log::Error("<" + std::string(kLevelIndexKey) + "> holds <" + text + ">, below the first level: read as 1");
    value = 1;
  }
  curLevelIndex = value;
  return curLevelIndex;
}

void MiniGamesManager::CurrentLevelIndex(std::int32_t value) {
  curLevelIndex = value;
  DataManager::inst().SaveData(kLevelIndexKey, std::to_string(value));
}

std::int32_t MiniGamesManager::GetLevelMaxIndex() {
  // Counted once and cached. While the table yields no rows the result stays 0 and the next call
  // counts again.
  if (levelMaxIndex == 0) levelMaxIndex = static_cast<std::int32_t>(ConfigMiniGamesCommon::Lis("miniGames").size());
  return levelMaxIndex;
}

// Returns null when the current level has no row, so callers must check. Each win moves the index
// on by one without a cap, which lets it pass the last level.
const ConfigMiniGamesCommon* MiniGamesManager::GetConfigMiniGames() {
  const std::string key = "miniGames:" + std::to_string(CurrentLevelIndex());
  const ConfigMiniGamesCommon* row = ConfigMiniGamesCommon::Tem(key);
  if (!row) engine::Log::Error("key:<" + key + "> 相关的（ConfigMiniGames）配置表 没有找到！");
  return row;
}

std::string MiniGamesManager::GetCurrentSceneName() {
  const ConfigMiniGamesCommon* row = GetConfigMiniGames();
  // Without a usable row the name falls back to the first background,
  // "MiniGames_BeckgroundItem_1".
  if (!row || row->sceneName.empty()) return std::string(modelNamePrefix) + "1";
  return row->sceneName;
}

std::int32_t MiniGamesManager::GetGameWinTime() {
  // The stored text is cached as it is and parsed on every call. Unreadable text counts as 0, so
  // the next win in ExitGame replaces it with "1".
  if (!curGameWinTime) {
    std::string text;
    curGameWinTime = DataManager::inst().GetData(kGameWinTimeKey, text) ? text : std::string("0");
  }
  std::int32_t value = 0;
  if (!runtime::TryParseInt32(*curGameWinTime, value)) {
    engine::Log::Error("<" + std::string(kGameWinTimeKey) + "> holds <" + *curGameWinTime + ">: read as 0");
    value = 0;
  }
  return value;
}

// Turns a fighter id into its 1-based position: "tutor:3" loses its six-character prefix and gives
// 3. The min keeps substr within an id shorter than the prefix, and a wrong prefix or a non-number
// gives 0, meaning no position.
void MiniGamesManager::FillPlayerIndex(const std::string& soleID) {
  const std::string rest = soleID.substr(std::min(soleID.size(), std::string(mainPlayerSoleIDPrefix).size()));
  std::int32_t index = 0;
  if (soleID.rfind(mainPlayerSoleIDPrefix, 0) != 0 || !runtime::TryParseInt32(rest, index)) {
    engine::Log::Error("<" + soleID + "> -->> <" + rest + "> to int error !");
    index = 0;
  }
  curIndex_MainPlayer = index;
}

std::string MiniGamesManager::CurPlayerSoleID() {
  // Loaded on first use. This call also fills curIndex_MainPlayer, so code that needs the index
  // must call it first.
  if (!curPlayerSoleID || curPlayerSoleID->empty()) {
    std::string text;
    if (!DataManager::inst().GetData(kPlayerSoleIDKey, text)) text = initPlayerSoleID;
    curPlayerSoleID = text;
    FillPlayerIndex(text);
    unstoredPlayerSoleID = false;
    if (!ConfigValueTutor::Dic().ContainsKey(text)) {
      // Steps go from no fighter (Right to the first, Left to the last); until then the first
      // one stands in, or there would be nobody to show and fight with.
      engine::Log::Error("<" + std::string(kPlayerSoleIDKey) + "> holds <" + text + ">, no tutor: " +
                         initPlayerSoleID + " shown until the next step");
      curPlayerSoleID = initPlayerSoleID;
      curIndex_MainPlayer = 0;
      // Lets the setter store an id equal to the one shown. With "tutor:9" stored and no such
      // tutor, the index is 0; a step Right gives "tutor:1", which is already shown but still has
      // to replace "tutor:9" in the store.
      unstoredPlayerSoleID = true;
    }
  }
  return *curPlayerSoleID;
}

void MiniGamesManager::CurPlayerSoleID(const std::string& value) {
  if (curPlayerSoleID && *curPlayerSoleID == value && !unstoredPlayerSoleID) return;
  curPlayerSoleID = value;
  unstoredPlayerSoleID = false;
  FillPlayerIndex(value);
  DataManager::inst().SaveData(kPlayerSoleIDKey, value);
}

// ---- the gate ----

bool MiniGamesManager::IsCanGameCurLevel(std::optional<std::string>& error) {
  // A refusal with error left empty is a configuration failure that was logged; a refusal with
  // text is meant for the player. Clearing it first keeps a caller's old message from surviving.
  error.reset();
  const std::int32_t level = CurrentLevelIndex();
  // Tested before the row lookup, so a player who has finished the last level gets a message
  // instead of a logged table error.
  if (level > GetLevelMaxIndex()) {
    error = Lang("miniGamesAllLevelsHaveBeenCompleted");
    return false;
  }
  const ConfigMiniGamesCommon* row = ConfigMiniGamesCommon::Tem("miniGames:" + std::to_string(level));
  if (!row) {
    engine::Log::Error("查找 ConfigMiniGamesCommon 失败 ， 当前小游戏关卡《" + std::to_string(level) + "》");
    return false;
  }
  const auto& chapters = ChapterManager::inst()->GetChapterControlDic();
  auto it = chapters.find(row->unlockChapterID);
  if (it == chapters.end() || !it->second) {
    engine::Log::Error("查找 ChapterControl 失败 ，场景id《" + row->unlockChapterID + "》 当前小游戏关卡《" +
                       std::to_string(level) + "》");
    return false;
  }
  if (!it->second->isUnlock) {
    error = FormatFirst(Lang("miniGamesUnlockChapter"), Lang(row->unlockChapterID));
    return false;
  }
  // Reaching the level exactly is enough: with unlockLevel 10, a chapter at 9 is refused with "10"
  // put into the text, and one at 10 passes.
  if (it->second->GetLevel() < row->unlockLevel) {
    error = FormatFirst(Lang("miniGamesUnlockLevel"), std::to_string(row->unlockLevel));
    return false;
  }
  return true;
}

bool MiniGamesManager::IsShowUIBtnParent() {
  const std::string current = ChapterManager::inst()->GetCurChapterID();
  const std::int32_t level = CurrentLevelIndex();
  const ConfigMiniGamesCommon* row = ConfigMiniGamesCommon::Tem("miniGames:" + std::to_string(level));
  if (!row) {
    engine::Log::Error("查找 ConfigMiniGamesCommon 失败 ， 当前小游戏关卡《" + std::to_string(level) + "》");
    return false;
  }
  const auto& chapters = ChapterManager::inst()->GetChapterControlDic();
  auto it = chapters.find(row->unlockChapterID);
  if (it == chapters.end() || !it->second) {
    engine::Log::Error("查找 ChapterControl 失败 ，场景id《" + row->unlockChapterID + "》 当前小游戏关卡《" +
                       std::to_string(level) + "》");
    return false;
  }
  // While the required chapter is locked the button shows in whichever chapter is current; once it
  // is unlocked, the button shows in that chapter alone.
  if (!it->second->isUnlock) return true;
  return row->unlockChapterID == current;
}

// ---- entering ----

void MiniGamesManager::EnterGame() {
  // A second tap while a game runs, or a tap while the club is not playing, would tear down twice.
  if (curState != MiniGamesState::Default || GameManager::inst()->curGameState() != GameState::Play) {
    engine::Log::Warning("EnterGame: not now (mini-game " + EnumName(curState) + ", game " +
                         ::EnumName(GameManager::inst()->curGameState()) + ")");
    return;
  }
  std::optional<std::string> error;
  if (!IsCanGameCurLevel(error)) {
    UIManager::inst()->OnOpen(UIType::UITip, UILayer::Top, error ? runtime::Box(*error) : runtime::Box());
    return;
  }
  const ConfigMiniGamesCommon* row = GetConfigMiniGames();
  if (!row) return;
  // The wave flags start off so that nothing spawns before PlayGame. The spawn and kill counters
  // are not reset here: RemoveEnemies zeroed them at the last exit.
  isInitCreateEnemy = false;
  isCreateEnemy = false;
  initCreateEnemyIntervalTime = static_cast<double>(row->initCreateEnemyIntervalTime);
  createEnemyIntervalTime = static_cast<double>(row->createEnemyIntervalTime);
  batchEnemyCount = row->batchEnemyCount;
  // The total number of enemies in the level: batches of 3 with 4 batches make 12. CreateEnemy
  // stops at this number and KillEnemy wins at it.
  maxEnemyIndex = row->batchEnemyCount * row->createEnemyBatchCount;

  const auto& ads = AdsManager::inst()->GetAdsControlDic();
  for (AdsType type : {AdsType::SpeedUp, AdsType::ExpUp, AdsType::DirectGetCoinOrToken})
    if (auto it = ads.find(type); it != ads.end() && it->second) it->second->Kill();

  UIManager* ui = UIManager::inst();
  ui->OnClose(UIType::UIGuide);
  ui->SwitchScene(GameType::MiniGames);
  GameManager::inst()->GamePause();
  GameManager::inst()->SwitchCurrentGameType(GameType::MiniGames);

  ConsumerManager::inst()->KillAll();
  TutorManager::inst().KillAll();
  ChargesManager::inst().KillAll();
  ChapterManager::inst()->KillAll();

  ui->OnClose(UIType::UIMiniGamesExitWindow);
  ui->OnOpen(UIType::UIMiniGamesSetPlayer, UILayer::Down);
  ui->OnOpen(UIType::UILoading, UILayer::Loading);
  // Await lets the background run while fighters and enemies stand still, until PlayGame switches
  // to Playing.
  curState = MiniGamesState::Await;

  GetBackgroundManager().Show();
  // Fighters are created inactive, so the current one has to be switched on before it can be seen.
  if (PlayerControl_Main* p = GetCurrentPlayerControl_Mains()) p->Show();

  // Taken on entry and not in PlayGame, so the duration reported by ExitGame includes the time
  // spent choosing a fighter.
  gameStartTime = Now();
  ZuHelper::GfTack("minigameStart", {runtime::Box(CurrentLevelIndex())});
  Voice::PauseBackMusic();
}

void MiniGamesManager::PlayGame() {
  // Arms the first wave, which has its own delay: Update creates it once
  // initCreateEnemyIntervalTime has passed since this call.
  isInitCreateEnemy = true;
  curState = MiniGamesState::Playing;
  initCreateEnemyDateTime = Now();
}

void MiniGamesManager::ControlPlayer(Orientation type) {
  if (PlayerControl_Main* p = GetCurrentPlayerControl_Mains()) p->Control(type);
}

std::string MiniGamesManager::SwitchPlayerControlMain(Orientation orientation) {
  // Called for its side effect: it loads the stored id and sets curIndex_MainPlayer, which is read
  // just below.
  CurPlayerSoleID();
  const auto n = static_cast<std::int32_t>(GetPlayerControl_Mains().size());
  const std::int32_t c = curIndex_MainPlayer;
  std::int32_t next = 1;
  // Steps wrap around at both ends. With 3 fighters, Right from 3 gives 1 and Left from 1 gives 3;
  // from 0, no position, Right gives 1 and Left gives 3.
  if (orientation == Orientation::Right) {
    next = c + 1 > n ? 1 : c + 1;
  } else {
    next = c >= 2 ? c - 1 : n;
  }
  CurPlayerSoleID(std::string(mainPlayerSoleIDPrefix) + std::to_string(next));
  const std::string id = CurPlayerSoleID();
  // Compares every fighter with the chosen id, so the previous one is hidden in the same pass that
  // shows the new one.
  for (auto& [key, fighter] : GetPlayerControl_Mains())
    if (fighter) fighter->SetActive(key == id);
  return id;
}

// ---- the fight ----

void MiniGamesManager::Update() {
  // One reading of the clock serves both timers. They are gated by their own flags and not by
  // curState; ExitGame clears both flags.
  const double now = Now();
  if (isInitCreateEnemy && IsTimeReached(now, initCreateEnemyDateTime, initCreateEnemyIntervalTime)) {
    isInitCreateEnemy = false;
    CreateEnemies();
  }
  if (isCreateEnemy && IsTimeReached(now, createEnemyDateTime, createEnemyIntervalTime)) {
    // Cleared before spawning, because a kill counted inside CreateEnemies sets the flag again and
    // that request must not be lost.
    isCreateEnemy = false;
    CreateEnemies();
  }
  if (curState == MiniGamesState::Playing) {
    if (PlayerControl_Main* p = GetCurrentPlayerControl_Mains()) p->OnUpdate();
    // A copy: an enemy that dies during the walk leaves the registry, not the walk.
    EnemyRegistry walk = GetPlayerControl_Enemies();
    for (auto& [id, enemy] : walk)
      if (enemy) enemy->OnUpdate();
  }
  // Wider than the Playing test above: the background also moves in Await, and it stands still
  // after a win or a defeat.
  if (curState != MiniGamesState::Default && curState != MiniGamesState::Stop) GetBackgroundManager().OnUpdate();
}

void MiniGamesManager::CreateEnemies() {
  for (std::int32_t i = 0; i < batchEnemyCount; ++i) CreateEnemy();
}

void MiniGamesManager::CreateEnemy() {
  // The cap for the whole level. A batch called near the end is cut short here: with 11 of 12
  // made, a batch of 3 adds one enemy.
  if (curEnemyIndex >= maxEnemyIndex) return;
  // A missing row leaves the template null, which leaves the node null; the code below copes with
  // an enemy that has no node.
  const ConfigMiniGamesEnemy* row = ConfigMiniGamesEnemy::Tem(enemyRowKey);
  auto tpl = row ? LoadAssetManager::inst().LoadPrefab(row->modelName, LoadAssetManager::TemplateListType::Game)
                 : nullptr;
  engine::Node* node = tpl ? engine().Instantiate(*tpl, GetParentTransformEnemyPlayer()) : nullptr;
  if (node && !node->activeSelf()) node->SetActive(true);
  const std::int32_t side = engine().Random().Range(0, 2);
  float offset = 0;
  // Each side keeps its own queue: the first enemy on the right starts 7 from the fighter, the
  // next 8, then 9, and the left mirrors this with -7, -8, -9. KillEnemy does not shorten the
  // lists, so later enemies start farther out.
  if (side == 1) {
    offset = 7.0f + static_cast<float>(enemyInitPositionListRight.size());
    enemyInitPositionListRight.push_back(offset);
  } else {
    offset = -7.0f - static_cast<float>(enemyInitPositionListLeft.size());
    enemyInitPositionListLeft.push_back(offset);
  }
  // The offset is along x alone, so the enemy starts at the fighter's own height, measured from
  // where the fighter stands now.
  if (node) node->SetPosition(GetPlayerPosition() + engine::Vector3{offset, 0, 0});
  // Ids count from "enemy:0" within a session. They share their prefix with enemyRowKey, but that
  // names a table row and not an enemy.
  const std::string soleID = enemySoleIDPrefix + std::to_string(curEnemyIndex);
  // Built even without its row or template (it logs and keeps its defaults): the level's count needs it.
  auto enemy = std::make_shared<PlayerControl_Enemy>(enemyRowKey, soleID, curEnemyIndex, node);
  curEnemyIndex += 1;
  // Makes sure the registry exists before it is written through the pointer. The enemy is listed
  // before any state change or Fall, because KillEnemy counts only ids it finds in the list.
  GetPlayerControl_Enemies();
  playerControl_Enemies->emplace_back(soleID, enemy);
  enemy->TransState(PlayerState::Idle);
  if (!node || enemy->attributeHp <= 0) {
    // Nothing to strike, or no health to take: no blow could ever beat it, and the level would never end.
    engine::Log::Error("<" + soleID + "> has no " + (node ? "health" : "body") + " to fight: counted as beaten");
    enemy->Fall();
  }
}

// Counts a kill once: an unknown id, or one already removed, returns false and changes nothing.
bool MiniGamesManager::KillEnemy(const std::string& soleID_Enemy) {
  GetPlayerControl_Enemies();
  auto& live = *playerControl_Enemies;
  auto it = std::find_if(live.begin(), live.end(), [&](const auto& e) { return e.first == soleID_Enemy; });
  if (it == live.end()) return false;
  // This drops the registry's share of the enemy. An enemy beaten during Update's walk or inside
  // CreateEnemy lives on through the shared pointer held there, so its running method can finish.
  live.erase(it);
  killEnemyIndex += 1;
  // The event carries how many enemies are still to be beaten, including those not spawned yet: 12
  // in the level and 5 beaten gives 7.
  EventManager::inst().Dispatch("Flush_MiniGamesEnemyValue", runtime::Box(maxEnemyIndex - killEnemyIndex));
  if (maxEnemyIndex - killEnemyIndex <= 0) {
    WinGame();
  } else {
    // One kill is enough to call a whole batch, and each further kill restarts the wait. With an
    // interval of 2 and kills at times 10 and 11, the batch comes at 13.
    createEnemyDateTime = Now();
    isCreateEnemy = true;
  }
  return true;
}

void MiniGamesManager::WinGame() {
  // Stop ends the updates of fighters, enemies and background, but the session stays open until
  // ExitGame returns to the club.
  curState = MiniGamesState::Stop;
  // Paid at the kill, not at the reward: quitting the app in between lets a replay pay it again.
  if (CurrentLevelIndex() == 1)
    if (ChapterControl* c = ChapterManager::inst()->GetCurChapterControl()) c->AddCoin(std::string(level_1_GameWinAddCoin));
  auto data = std::make_shared<DialogueData>();
  if (const ConfigMiniGamesCommon* row = GetConfigMiniGames()) data->dialogueContent = Lang(row->gameStopDialogue);
  data->intervalTime = 2;
  UIManager::inst()->OnOpen(UIType::UIMiniGamesDialogue, UILayer::Centre, runtime::Box::Of(data));
}

// ---- leaving ----

void MiniGamesManager::ExitGame(GameOverType gameOverType, float rewardValue) {
  // A late video completion or a second tap after the exit must not advance or rebuild again.
  if (curState == MiniGamesState::Default) {
    engine::Log::Warning("ExitGame: no mini-game is running");
    return;
  }
  // Kept before the win advances the index, so the end event reports the level that was played and
  // not the next one.
  const std::int32_t level = CurrentLevelIndex();
  if (gameOverType == GameOverType::Win) {
    CurrentLevelIndex(level + 1);
    // GetGameWinTime reads the cached text, so the sum must be stored back in the cache as well as
    // in the data store.
    curGameWinTime = std::to_string(GetGameWinTime() + 1);
    DataManager::inst().SaveData(kGameWinTimeKey, *curGameWinTime);
  }
  batchEnemyCount = 0;
  isInitCreateEnemy = false;
  isCreateEnemy = false;
  // Set before the teardown, so a further ExitGame call made while windows and fighters are being
  // closed stops at the check above.
  curState = MiniGamesState::Default;
  activeDate = GameManager::inst()->GetCurDateTime();
  DataManager::inst().SaveData(kActiveDateKey, activeDate.ToString());

  GetBackgroundManager().Kill();
  RemoveFighters();
  RemoveEnemies();

  UIManager* ui = UIManager::inst();
  // Must come before the loading window is opened below, or that window would be closed with the
  // rest.
  ui->CloseAll();
  ui->SwitchScene(GameType::MainGames);
  GameManager::inst()->SwitchCurrentGameType(GameType::MainGames);
  GameManager::inst()->GamePlay();
  ui->OnOpen(UIType::UILoading, UILayer::Loading, runtime::Box::Enum(gameOverType, EnumName(gameOverType)));

  ZuHelper::GfTack("minigameEnd", {runtime::Box(static_cast<float>(Now() - gameStartTime)),
                                   runtime::Box(static_cast<std::int32_t>(gameOverType)), runtime::Box(rewardValue),
                                   runtime::Box(level)});
  Voice::PlayBgMusic();
}

void MiniGamesManager::RemoveFighters() {
  // The list is moved out and the member reset before OnKill runs, so code called from there does
  // not meet a half-removed registry. The next session builds new fighters, which read their
  // tutors' levels afresh.
  if (!playerControl_Mains) return;
  MainRegistry fighters = std::move(*playerControl_Mains);
  playerControl_Mains.reset();
  for (auto& [id, fighter] : fighters)
    if (fighter) fighter->OnKill();
}

void MiniGamesManager::RemoveEnemies() {
  // Zeroing both counters is what lets the next session number its enemies from "enemy:0" and
  // count its kills from nothing.
  killEnemyIndex = 0;
  curEnemyIndex = 0;
  if (playerControl_Enemies) {
    EnemyRegistry enemies = std::move(*playerControl_Enemies);
    playerControl_Enemies.reset();
    for (auto& [id, enemy] : enemies)
      if (enemy) enemy->OnKill();
  }
  enemyInitPositionListLeft.clear();
  enemyInitPositionListRight.clear();
}

// ---- registries and nodes ----

const MiniGamesManager::MainRegistry& MiniGamesManager::GetPlayerControl_Mains() {
  if (!playerControl_Mains) {
    // Assigned before it is filled, so a call back from a fighter's constructor finds a registry
    // and does not start a second build.
    playerControl_Mains = std::make_unique<MainRegistry>();
    std::int32_t position = 0;
    for (const ConfigValueTutor* row : ConfigValueTutor::Lis("tutor")) {
      // Positions count from 1 in table order, matching the range that SwitchPlayerControlMain
      // steps through.
      ++position;
      playerControl_Mains->emplace_back(row->key, std::make_shared<PlayerControl_Main>(row->key, position));
    }
  }
  return *playerControl_Mains;
}

// Builds the whole fighter registry if there is none. The pointer is owned by the registry and
// ends with RemoveFighters; it is null when no row carries the current id.
PlayerControl_Main* MiniGamesManager::GetCurrentPlayerControl_Mains() {
  const std::string id = CurPlayerSoleID();
  for (auto& [key, fighter] : GetPlayerControl_Mains())
    if (key == id) return fighter.get();
  return nullptr;
}

const MiniGamesManager::EnemyRegistry& MiniGamesManager::GetPlayerControl_Enemies() {
  if (!playerControl_Enemies) playerControl_Enemies = std::make_unique<EnemyRegistry>();
  return *playerControl_Enemies;
}

PlayerControl_Enemy* MiniGamesManager::FindPlayerControl_Enemy(const std::string& soleID) {
  for (auto& [key, enemy] : GetPlayerControl_Enemies())
    if (key == soleID) return enemy.get();
  return nullptr;
}

engine::Vector3 MiniGamesManager::GetPlayerPosition() {
  // No fighter is made just to be asked where it stands.
  if (!playerControl_Mains) return {};
  PlayerControl_Main* p = GetCurrentPlayerControl_Mains();
  engine::Node* node = p ? p->GetTransform() : nullptr;
  // The origin stands for "no fighter", so callers cannot tell it from a fighter who really stands
  // there.
  return node ? node->position() : engine::Vector3{};
}

BackgroundManager& MiniGamesManager::GetBackgroundManager() {
  if (!backgroundManager) backgroundManager = std::make_unique<BackgroundManager>();
  return *backgroundManager;
}

engine::Node* MiniGamesManager::GetTransform() {
  // The node is held by reference and not owned; when the reference yields nothing, a new node is
  // made. The two parent getters below work the same way.
  if (engine::Node* n = transform.get()) return n;
  engine::Node* n = engine().CreateNode("MiniGames");
  n->DontDestroyOnLoad();
  transform = n->ref();
  return n;
}

engine::Node* MiniGamesManager::GetParentTransformMainPlayer() {
  if (engine::Node* n = parentTransformMainPlayer.get()) return n;
  engine::Node* n = engine().CreateNode("Player", GetTransform());
  n->localPosition = {0, -2.258f, 0};
  parentTransformMainPlayer = n->ref();
  return n;
}

engine::Node* MiniGamesManager::GetParentTransformEnemyPlayer() {
  if (engine::Node* n = parentTransformEnemyPlayer.get()) return n;
  // Made without a parent, unlike the fighters' node, so it does not sit under the node that is
  // kept across scene loads.
  engine::Node* n = engine().CreateNode("ParentTransform EnemyPlayer");
  parentTransformEnemyPlayer = n->ref();
  return n;
}

}  // namespace MiniGames
