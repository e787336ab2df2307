/*
 * Lets code announce a change under a text name and pass a boxed payload to whoever subscribed to
 * that name, without either side knowing the other. Handlers run synchronously inside Dispatch, in
 * the order they were added, and a name without subscribers is ignored. The class takes no lock
 * around its map, so calls must not overlap across threads. The constants in EventName are keys
 * for this map.
 */
#pragma once
// The process-wide bus of named change notifications.
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/Singleton.h"
#include "runtime/Box.h"
#include "runtime/Handler.h"

using runtime::Box;
using runtime::Handler;

class EventManager : public foundation::SingletonTemplate<EventManager> {
 public:
  // An empty handler is ignored. A handler added while the same name is being dispatched is first
  // called by the next dispatch.
  void AddListener(const std::string& eventName, const Handler& handler);
  // Needs a handler that compares equal to the one added; an unknown name or handler changes
  // nothing. When called from inside a dispatch of that name, the removed handler may still be
  // called once by the running loop.
  void RemoveListener(const std::string& eventName, const Handler& handler);
  // Calls the subscribers of the list stored when the dispatch began; a
  // subscriber's failure ends the dispatch and reaches the caller. A
  // subscriber whose component was destroyed is not called, and is dropped.
  void Dispatch(const std::string& eventName, const Box& payload = Box());
  // Forgets the subscribers of one name; a dispatch of it that is already running still finishes
  // its list.
  void ClearListener(const std::string& eventName);
  void Clear();

  // Also true when the remaining handlers all have destroyed targets, because those stay listed
  // until a dispatch drops them.
  bool HasListeners(const std::string& eventName) const { return _objectActions.count(eventName) != 0; }
  // Counts stored entries, expired ones included, so it can exceed the number of handlers a
  // dispatch would call.
  std::size_t ListenerCount(const std::string& eventName) const;

 private:
  void DropExpired(const std::string& eventName);
  using List = std::shared_ptr<const std::vector<Handler>>;
  // Each stored pointer is non-null and leads to a non-empty list. Keep the element type const,
  // since a running dispatch may share the same list.
  std::map<std::string, List, std::less<>> _objectActions;
};

// Keys are matched by their exact text, so publisher and subscriber should both use the constant
// and not a literal.
struct EventName {
  static constexpr const char* SETTING_HAPTIC = "SETTING_HAPTIC";
  static constexpr const char* SETTING_SOUND = "SETTING_SOUND";
  static constexpr const char* SETTING_BG_SOUND = "SETTING_BG_SOUND";
  static constexpr const char* REFRESH_DATA_PLAYER_TOKEN = "REFRESH_DATA_PLAYER_TOKEN";
  static constexpr const char* REFRESH_DATA_PLAYER_TOKEN_POOL = "REFRESH_DATA_PLAYER_TOKEN_POOL";
  // Here the text differs from the constant's name: a subscriber that wrote the name as a literal
  // would not be reached.
  static constexpr const char* REFRESH_DATA_PLAYER_COIN = "FLUSH_DATA_PLAYER_COIN";
  static constexpr const char* REFRESH_DATA_PLAYER_LEVEL = "FLUSH_DATA_PLAYER_LEVEL";
  static constexpr const char* REFRESH_DATA_PLAYER_EXP = "FLUSH_DATA_PLAYER_EXP";
  static constexpr const char* UPGRADE_PLAYER_LEVEL = "UPGRADE_PLAYER_LEVEL";
  static constexpr const char* GAME_STATE_PLAY = "GAME_STATE_PLAY";
  static constexpr const char* GAME_STATE_PAUSE = "GAME_STATE_PAUSE";
  static constexpr const char* GAME_STATE_CONTINUE = "GAME_STATE_CONTINUE";
  static constexpr const char* GAME_STATE_STOP = "GAME_STATE_STOP";
  static constexpr const char* ON_START_GUIDE = "ON_START_GUIDE";
  static constexpr const char* ON_CLICK_GUIDE_FEEBLE = "ON_CLICK_GUIDE_FEEBLE";
  static constexpr const char* ON_CLICK_GUIDE_POWERFUL = "ON_CLICK_GUIDE_POWERFUL";
  static constexpr const char* SHOW_CONSUMER_EFFECT_OUTPUT_COIN = "SHOW_CONSUMER_EFFECT_OUTPUT_COIN";
  static constexpr const char* SHOW_DEVICE_EFFECT_UNLOCK = "SHOW_DEVICE_EFFECT_UNLOCK";
  static constexpr const char* SHOW_REWARD_COIN_EFFECT = "ShowRewardCoinEffect";
  static constexpr const char* FLUSH_CHAPTER_MANAGER_UI = "FLUSH_CHAPTER_MANAGER_UI";
  static constexpr const char* REFRESH_ADS_ACTIVE_TIME = "REFRESH_ADS_ACTIVE_TIME";
  static constexpr const char* REFRESH_ADS_WATCHES_NUMBER = "REFRESH_ADS_WATCHES_NUMBER";
  static constexpr const char* REFRESH_TASK_UI = "Refresh_Task_UI";
  static constexpr const char* ACTIVE_GUIDE = "Active_Guide";
  static constexpr const char* FLUSH_RED_DOT_UI = "Flush_Red_Dot_UI";
  static constexpr const char* FLUSH_UI_ADS_DOUBLE_EXP = "Flush_UI_Ads_Double_Exp";
  static constexpr const char* ACTIVE_UI_ADS_USE_DEVICE_SPEED_UP = "Active_UI_ADS_Use_Device_Speed_Up";
  static constexpr const char* SET_UI_GAME_TOP_OBJ_HIERARCHY = "Set_UI_Game_Top_Obj_Hierarchy";
  static constexpr const char* FLUSH_UI_WORD_MAP = "FLUSH_UI_WORD_MAP";
  static constexpr const char* FlushCurDeviceSerplusNumber = "FlushCurDeviceSerplusNumber";
  static constexpr const char* FlushCurQueueNumber = "FlushCurQueueNumber";
  static constexpr const char* SHOW_DEVICE_EFFECT_TOUCH_SPEED_UP = "SHOW_DEVICE_EFFECT_TOUCH_SPEED_UP";
  static constexpr const char* Flush_MiniGamesEnemyValue = "Flush_MiniGamesEnemyValue";
};
