/*
 * Turns built-in tables into tab-separated text, chosen by name. DumpTable looks the name up in a
 * sorted map of writer functions; the one it finds walks the table's rows and sends each cell
 * through CellText. Running a writer also builds the table if nothing has used it yet, since it
 * reads the rows through Dic.
 */
#include "tables/TableDump.h"

#include <functional>
#include <map>

#include "runtime/Box.h"
#include "runtime/NumberText.h"
#include "tables/ConfigAchievement.h"
#include "tables/ConfigAds.h"
#include "tables/ConfigCard.h"
#include "tables/ConfigChapter.h"
#include "tables/ConfigCharges.h"
#include "tables/ConfigConsumer.h"
#include "tables/ConfigDirectGetCoinOrToken.h"
#include "tables/ConfigEmoji.h"
#include "tables/ConfigGuide.h"
#include "tables/ConfigLanguage.h"
#include "tables/ConfigLevel.h"
#include "tables/ConfigMiniGamesCommon.h"
#include "tables/ConfigMiniGamesEnemy.h"
#include "tables/ConfigMiniGamesMainPlayer.h"
#include "tables/ConfigRedDotSystem.h"
#include "tables/ConfigSound.h"
#include "tables/ConfigTask.h"
#include "tables/ConfigTurntable.h"
#include "tables/ConfigTutor.h"
#include "tables/ConfigValueBase.h"
#include "tables/ConfigValueGrowthFactor.h"
#include "tables/ConfigValueStudent.h"
#include "tables/ConfigValueTutor.h"
#include "tables/MessageTemplate.h"

namespace tables {
namespace {

// Tab, line break and backslash are written as escapes so a cell stays on its line.
std::string Escape(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    // The backslash is doubled so the escapes stay unambiguous: a real tab becomes \t, while a
    // backslash followed by t in the cell becomes \\t.
    switch (c) {
      case '\t': out += "\\t"; break;
      case '\n': out += "\\n"; break;
      case '\\': out += "\\\\"; break;
      default: out += c;
    }
  }
  return out;
}

// Text and the kinds without a case of their own are escaped; integers and the two flag words
// can't hold a tab, line break or backslash.
std::string CellText(const runtime::Box& cell) {
  switch (cell.kind()) {
    case runtime::Box::Kind::Text: return Escape(cell.AsText());
    case runtime::Box::Kind::Int: return std::to_string(cell.AsInt());
    case runtime::Box::Kind::Float: return runtime::GeneralText(cell.AsFloat());
    case runtime::Box::Kind::Flag: return cell.AsFlag() ? "True" : "False";
    default: return Escape(cell.ToString());
  }
}

template <class Row>
void Dump(std::ostream& out) {
  const auto& columns = Row::Columns();
  // The separator goes before every cell but the first, so three columns give two tabs and no
  // trailing one.
  for (std::size_t i = 0; i < columns.size(); ++i) out << (i ? "\t" : "") << columns.at(i).name;
  out << '\n';
  for (const Row* row : Row::Dic()) {
    // Same column order as the header, so cells and names line up by position.
    for (std::size_t i = 0; i < columns.size(); ++i)
      out << (i ? "\t" : "") << CellText(columns.Read(*row, columns.at(i)));
    out << '\n';
  }
}

// std::less<> lets find take a string_view without building a std::string. A new table can be
// dumped only once it has an entry here, under a name typed by hand.
const std::map<std::string, std::function<void(std::ostream&)>, std::less<>>& Tables() {
  static const std::map<std::string, std::function<void(std::ostream&)>, std::less<>> all = {
      {"ConfigAchievement", Dump<ConfigAchievement>},
      {"ConfigAds", Dump<ConfigAds>},
      {"ConfigCard", Dump<ConfigCard>},
      {"ConfigChapter", Dump<ConfigChapter>},
      {"ConfigCharges", Dump<ConfigCharges>},
      {"ConfigConsumer", Dump<ConfigConsumer>},
      {"ConfigDirectGetCoinOrToken", Dump<ConfigDirectGetCoinOrToken>},
      {"ConfigEmoji", Dump<ConfigEmoji>},
      {"ConfigGuide", Dump<ConfigGuide>},
      {"ConfigLanguage", Dump<ConfigLanguage>},
      {"ConfigLevel", Dump<ConfigLevel>},
      {"ConfigMiniGamesCommon", Dump<ConfigMiniGamesCommon>},
      {"ConfigMiniGamesEnemy", Dump<ConfigMiniGamesEnemy>},
      {"ConfigMiniGamesMainPlayer", Dump<ConfigMiniGamesMainPlayer>},
      {"ConfigRedDotSystem", Dump<ConfigRedDotSystem>},
      {"ConfigSound", Dump<ConfigSound>},
      {"ConfigTask", Dump<ConfigTask>},
      {"ConfigTurntable", Dump<ConfigTurntable>},
      {"ConfigTutor", Dump<ConfigTutor>},
      {"ConfigValueBase", Dump<ConfigValueBase>},
      {"ConfigValueGrowthFactor", Dump<ConfigValueGrowthFactor>},
      {"ConfigValueStudent", Dump<ConfigValueStudent>},
      {"ConfigValueTutor", Dump<ConfigValueTutor>},
      {"MessageTemplate", Dump<MessageTemplate>},
  };
  return all;
}

}  // namespace

std::vector<std::string> DumpNames() {
  std::vector<std::string> names;
  // The map iterates in key order, which gives the sorted list.
  for (const auto& [name, dump] : Tables()) names.push_back(name);
  return names;
}

bool DumpTable(std::string_view name, std::ostream& out) {
  auto it = Tables().find(name);
  if (it == Tables().end()) return false;
  // True tells that the name was found; the state of the stream isn't looked at.
  it->second(out);
  return true;
}

}  // namespace tables
