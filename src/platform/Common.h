#pragma once
// The sound facade and build facts used by game code.
class Common {
 public:
  static bool IsAuditPackage() { return false; }
};
