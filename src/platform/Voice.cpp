#include "platform/Voice.h"

#include <string>

#include "foundation/CallRecord.h"

void Voice::SetMusic(bool on, bool actNow) {
  CallRecord::Add(std::string("Voice.SetMusic(") + (on ? "True" : "False") + "," + (actNow ? "True" : "False") + ")");
}
void Voice::SetVoice(bool on) { CallRecord::Add(std::string("Voice.SetVoice(") + (on ? "True" : "False") + ")"); }
void Voice::PlayBgMusic() { CallRecord::Add("Voice.PlayBgMusic"); }
