#pragma once
// The save store as `store` prints it: every entry, key and value deciphered
// (an entry stored in clear is shown as it is), one line each as
// "KEY<TAB>VALUE", sorted by the deciphered key. Tabs, line breaks and
// backslashes inside are written as \t, \n and \\, so every entry is one line.
#include <string>

namespace engine {
class PreferenceStore;
}

namespace frontend {

std::string ListStore(const engine::PreferenceStore& store);

}  // namespace frontend
