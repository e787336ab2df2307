#pragma once
// The chapter layout asset: one record per scene model, authored as content.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/Math.h"
#include "engine/Node.h"

class ChapterDate {
 public:
  enum class PointType : std::int32_t {
    StartPosition = 1, EndPosition = 2, StartDoorPosition = 3, EndDoorPosition = 4, QueuePosition = 5
  };
  struct Object {
    std::int32_t index = 0;
    std::string rootObjPath;  // content path of the template
    std::shared_ptr<engine::Node> rootObj;
    engine::Vector3 position;
    engine::Quaternion rotation{0, 0, 0, 0};
    engine::Vector3 localScale{1, 1, 1};
  };
  struct ObjectData {
    std::string name;
    std::string id;
    std::int32_t index = 0;
    std::vector<Object> assetDates;
  };
  struct PointData {
    std::string name;
    PointType dataType = PointType::StartPosition;
    std::int32_t countMax = 1;
    std::vector<engine::Vector3> points;
    std::vector<engine::Quaternion> rotations;
    // Reads past countMax or past the list answer zero (logged).
    engine::Vector3 GetPosition(std::int32_t index) const;
    engine::Quaternion GetRotation(std::int32_t index) const;
    const std::vector<engine::Vector3>& GetPositionList() const { return points; }
    const std::vector<engine::Quaternion>& GetRotationList() const { return rotations; }
    // Points that may be read: within both countMax and the list.
    std::size_t UsablePointCount() const;
    // Places that have both a point and a rotation (queue places).
    std::size_t UsablePlaceCount() const;
  };
  struct ChapterInfo {
    std::string name;
    std::int32_t index = 0;
    std::string chapterId;
    std::vector<ObjectData> assetDates;
    std::vector<ObjectData> deviceInfos;
    std::vector<PointData> pointList;
    bool TryPointData(PointType type, const PointData*& data) const;
    bool TryDeviceItemInfo(const std::string& key, const ObjectData*& data) const;
  };

  std::vector<ChapterInfo> Infos;

  bool GetDateItem(const std::optional<std::string>& id, const ChapterInfo*& date) const;
  // Reads the asset's JSON; templates are resolved through the engine's resources.
  static std::shared_ptr<ChapterDate> FromJson(const nlohmann::json& j);
};
