#pragma once
// The fixed key names and key prefixes of the save store. A prefix is
// followed directly by an id unless its owner says otherwise.
#include <string>

struct DataName {
  inline static const std::string CurrentChapterID = "CurrentChapterID";
  // The unlocked-chapter record: chapter ids, each followed by intervalChars.
  inline static const std::string currentChapterType = "CurrentChapterType";
  // Logical key: ChapterUnlock + intervalChars + chapter id.
  inline static const std::string ChapterUnlock = "ChapterUnlock";
  inline static const std::string intervalChars = ";";
  inline static const std::string ChapterCurExpValue = "ChapterCurExpValue";
  inline static const std::string ChapterCurCoinValue = "ChapterCurCoinValue";
  inline static const std::string ChapterCurLevel = "ChapterCurLevel";
  // Logical key: ChapterAttributeLevel + ":" + chapter id + ":" + attribute id.
  inline static const std::string ChapterAttributeLevel = "ChapterAttribute";
  inline static const std::string TokenData = "TokenData";
  inline static const std::string TokenPoolValue = "tokenPoolValue";
  inline static const std::string TurntableTotalNumber = "TurntableTotalNumber";
  inline static const std::string AdsItemActiveDate = "AdsItemActiveDate";
  inline static const std::string AdsItemActiveTime = "AdsItemActiveTime";
  inline static const std::string TutorLevel = "TutorLevel";
  inline static const std::string ConsumerLevel = "ConsumerLevel";
  inline static const std::string OfflinEarningTime = "OfflinEarningTime";
  inline static const std::string CurTaskProgressIndex = "CurTaskProgressIndex";
  // The trailing blank is part of every stored key built from it.
  inline static const std::string AchievementGetRewardProgress = "AchievementGetRewardProgress ";
  inline static const std::string WatchAdsTotalNumber = "WatchAdsTotalNumber";
  inline static const std::string CurSettingHaptic = "CurSettingHaptic";
  inline static const std::string CurSettingSound = "CurSettingSound";
  inline static const std::string CurSettingBgSound = "CurSettingBgSound";
  inline static const std::string CurSystemLanguage = "CurSystemLanguage";
  inline static const std::string CurGuideIndex = "CurGuideIndex";
  inline static const std::string IsCompleteAllGuide = "IsCompleteAllGuide";
  inline static const std::string LocalData_AccumulativeTime = "LocalData_AccumulativeTime";
  inline static const std::string MiniGamesCurPlayerMainSoleID = "MiniGamesCurPlayerMainSoleID";
  inline static const std::string MiniGamesGameWinTime = "MiniGamesGameWinTime";
  inline static const std::string MiniGamesCurLevelIndex = "MiniGamesCurLevelIndex";
  inline static const std::string CardNumber = "CardNumber";
};
