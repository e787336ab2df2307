/*
 * Reads the chapter layout from JSON and answers lookups in it. FromJson walks chapters, their
 * objects, devices and point lists, and the small readers below replace a missing or mistyped
 * value with a default instead of throwing. The lookups hand out pointers into the asset's own
 * vectors, so these hold only while the asset lives and its lists are not changed.
 */
#include "foundation/ChapterDate.h"

#include <nlohmann/json.hpp>

#include <algorithm>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Resources.h"

namespace {

// Accepts only an array of exactly three numbers; otherwise the whole fallback is used, so [1, 2]
// does not become a partly filled vector.
engine::Vector3 Vec(const nlohmann::json& j, engine::Vector3 fallback) {
  if (!j.is_array() || j.size() != 3 || !j[0].is_number() || !j[1].is_number() || !j[2].is_number()) return fallback;
  return {j[0].get<float>(), j[1].get<float>(), j[2].get<float>()};
}
engine::Quaternion Quat(const nlohmann::json& j, engine::Quaternion fallback) {
  if (!j.is_array() || j.size() != 4) return fallback;
  for (const auto& v : j)
    if (!v.is_number()) return fallback;
  return {j[0].get<float>(), j[1].get<float>(), j[2].get<float>(), j[3].get<float>()};
}
// Finding a key in a JSON value that is not an object yields end(), so this and the next two
// readers also accept such a value and answer their default.
std::string Text(const nlohmann::json& j, const char* key) {
  auto it = j.find(key);
  return it != j.end() && it->is_string() ? it->get<std::string>() : std::string();
}
// Only JSON integers count: 3 is read, while 3.0 and "3" give the fallback.
std::int32_t Int(const nlohmann::json& j, const char* key, std::int32_t fallback) {
  auto it = j.find(key);
  return it != j.end() && it->is_number_integer() ? it->get<std::int32_t>() : fallback;
}
// Returns a reference, either into j or to the static empty array, so that callers can loop over
// it directly; the static keeps the fallback alive after the return.
const nlohmann::json& Array(const nlohmann::json& j, const char* key) {
  static const nlohmann::json empty = nlohmann::json::array();
  auto it = j.find(key);
  return it != j.end() && it->is_array() ? *it : empty;
}

// Shared by a chapter's assetDates and deviceInfos, which have the same shape.
ChapterDate::ObjectData ReadObjectData(const nlohmann::json& j) {
  ChapterDate::ObjectData d;
  d.name = Text(j, "name");
  d.id = Text(j, "id");
  d.index = Int(j, "index", 0);
  for (const auto& oj : Array(j, "assetDates")) {
    if (!oj.is_object()) continue;
    ChapterDate::Object o;
    o.index = Int(oj, "index", 0);
    o.rootObjPath = Text(oj, "rootObj");
    // Templates can be resolved only through a current engine. Without one the layout still loads,
    // with rootObj left null and the path kept.
    if (!o.rootObjPath.empty() && engine::Engine::HasCurrent())
      o.rootObj = engine::Engine::Current().resources().LoadTemplate(o.rootObjPath);
    // A missing key gives a null JSON value, which Vec and Quat turn into their fallback: zero
    // rotation components here, and a scale of 1 so that the object keeps its size.
    o.position = Vec(oj.value("position", nlohmann::json()), {});
    o.rotation = Quat(oj.value("rotation", nlohmann::json()), {0, 0, 0, 0});
    o.localScale = Vec(oj.value("localScale", nlohmann::json()), {1, 1, 1});
    d.assetDates.push_back(std::move(o));
  }
  return d;
}

}  // namespace

// A zero or negative countMax allows no points. With countMax 5 and three points the answer is 3;
// with countMax 2 it is 2.
std::size_t ChapterDate::PointData::UsablePointCount() const {
  const std::size_t max = countMax > 0 ? static_cast<std::size_t>(countMax) : 0;
  return std::min(max, points.size());
}

// With countMax 4, three points and two rotations the answer is 2, as the third point has no
// rotation to go with it.
std::size_t ChapterDate::PointData::UsablePlaceCount() const {
  const std::size_t max = countMax > 0 ? static_cast<std::size_t>(countMax) : 0;
  return std::min({max, points.size(), rotations.size()});
}

engine::Vector3 ChapterDate::PointData::GetPosition(std::int32_t index) const {
  // countMax is authored by hand; a list shorter than it must not be read past its end.
  if (index < 0 || static_cast<std::size_t>(index) >= UsablePointCount()) {
    engine::Log::Info("PointData points item is null !!!");
    return engine::Vector3{};
  }
  return points[static_cast<std::size_t>(index)];
}

// The limit here is the rotation list, not the point list, so an index that GetPosition accepts
// can still answer four zeros here. Loop up to UsablePlaceCount when both are needed.
engine::Quaternion ChapterDate::PointData::GetRotation(std::int32_t index) const {
  const std::size_t max = countMax > 0 ? static_cast<std::size_t>(countMax) : 0;
  if (index < 0 || static_cast<std::size_t>(index) >= std::min(max, rotations.size())) {
    engine::Log::Info("PointData points item is null !!!");
    return engine::Quaternion{0, 0, 0, 0};
  }
  return rotations[static_cast<std::size_t>(index)];
}

// The first record of the type wins. A miss is not logged, and data is then null.
bool ChapterDate::ChapterInfo::TryPointData(PointType type, const PointData*& data) const {
  data = nullptr;
  for (const auto& p : pointList)
    if (p.dataType == type) {
      data = &p;
      return true;
    }
  return false;
}

// The key is compared with the decimal text of index, not with id: "7" finds index 7, but "07"
// does not.
bool ChapterDate::ChapterInfo::TryDeviceItemInfo(const std::string& key, const ObjectData*& data) const {
  data = nullptr;
  for (const auto& d : deviceInfos)
    if (std::to_string(d.index) == key) {
      data = &d;
      return true;
    }
  engine::Log::Info("找不到配置表内容 <key: " + chapterId + "->" + key + ">");
  return false;
}

// A missing id and an empty one are refused first, because the later messages dereference id. The
// date pointer is null whenever the answer is false.
bool ChapterDate::GetDateItem(const std::optional<std::string>& id, const ChapterInfo*& date) const {
  date = nullptr;
  if (!id || id->empty()) {
    engine::Log::Info("get date item failed !!!");
    return false;
  }
  if (Infos.empty()) {
    engine::Log::Info("id: " + *id + "  get date item failed !! because infos count is 0 !!!!");
    return false;
  }
  for (const auto& info : Infos)
    if (info.chapterId == *id) {
      date = &info;
      return true;
    }
  engine::Log::Info("id: " + *id + "  get date item failed !!");
  return false;
}

std::shared_ptr<ChapterDate> ChapterDate::FromJson(const nlohmann::json& j) {
  auto asset = std::make_shared<ChapterDate>();
  for (const auto& ij : Array(j, "Infos")) {
    if (!ij.is_object()) continue;
    ChapterInfo info;
    info.name = Text(ij, "name");
    info.index = Int(ij, "index", 0);
    info.chapterId = Text(ij, "chapterId");
    for (const auto& dj : Array(ij, "assetDates"))
      if (dj.is_object()) info.assetDates.push_back(ReadObjectData(dj));
    for (const auto& dj : Array(ij, "deviceInfos"))
      if (dj.is_object()) info.deviceInfos.push_back(ReadObjectData(dj));
    for (const auto& pj : Array(ij, "pointList")) {
      if (!pj.is_object()) continue;
      PointData p;
      p.name = Text(pj, "name");
      // The default 1 is StartPosition. The cast does not check the range, so a number outside
      // PointType is stored as it is and matches none of its enumerators in TryPointData.
      p.dataType = static_cast<PointType>(Int(pj, "dataType", 1));
      // A record without countMax exposes only its first point, however many are listed.
      p.countMax = Int(pj, "countMax", 1);
      // A malformed entry still adds a default element, so later points and rotations keep their
      // indices and stay paired.
      for (const auto& v : Array(pj, "points")) p.points.push_back(Vec(v, {}));
      for (const auto& q : Array(pj, "rotations")) p.rotations.push_back(Quat(q, {}));
      info.pointList.push_back(std::move(p));
    }
    asset->Infos.push_back(std::move(info));
  }
  return asset;
}
