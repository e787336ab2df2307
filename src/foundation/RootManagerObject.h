#pragma once
// The persistent "RootManager" object, made on first use.
namespace engine { class Node; }

class RootManagerObject {
 public:
  static engine::Node* GetRootManagerObj();
};
