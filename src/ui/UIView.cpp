/*
 * Resolves paths below the view's root and records each failure, which is what turns complete()
 * false.
 */
#include "ui/UIView.h"

engine::Node* UIView::Node(const std::string& path) {
  // Recorded before the search, so paths() lists missed paths too; with a null root every path is
  // a miss.
  paths_.push_back(path);
  engine::Node* n = root_ ? root_->Find(path) : nullptr;
  if (!n) Miss(path, "no node");
  return n;
}

void UIView::Miss(const std::string& path, const std::string& why) {
  misses_.push_back(path);
  engine::Log::Error("<" + owner_ + "> view: " + why + " at <" + path + ">");
}
