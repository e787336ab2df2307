#pragma once
// The persistent "ManagerDic" object every manager object hangs below.
namespace engine { class Node; }
engine::Node* ManagerRoot();
