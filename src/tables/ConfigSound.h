#pragma once
#include <string>

#include "foundation/Columns.h"
#include "tables/Table.h"

// The sounds played by key: clip names and playback settings.
struct ConfigSound {
  std::string key;
  std::string MutexSoundID;
  std::string MutexAndStopSoundID;
  std::string Name;
  float Delay = 0;
  bool IsLoop = false;
  float Volume = 0;

  ASHGROVE_COLUMNS(ConfigSound, key, MutexSoundID, MutexAndStopSoundID, Name, Delay, IsLoop, Volume)
  ASHGROVE_TABLE(ConfigSound)
};
