/*
 * Turns content paths into parsed JSON objects and node trees, caching both by path. LoadTemplate
 * gets its JSON through Load, which checks a path before it touches the disk. A file that cannot
 * be opened or does not parse to an object is not cached, so the next call reads it again.
 */
#include "engine/Resources.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <sstream>

#include "engine/Engine.h"
#include "engine/Log.h"

namespace engine {

bool IsSafeContentPath(std::string_view path) {
  if (path.empty() || path.front() == '/' || path.find('\\') != std::string_view::npos ||
      path.find('\0') != std::string_view::npos)
    return false;
  std::size_t start = 0;
  while (start <= path.size()) {
    // Whole parts between slashes are compared: a/../b is refused, while a..b passes, and so does
    // the empty part in a//b.
    const std::size_t slash = path.find('/', start);
    const std::string_view part = path.substr(start, slash == std::string_view::npos ? std::string_view::npos : slash - start);
    if (part == ".." || part == ".") return false;
    if (slash == std::string_view::npos) break;
    start = slash + 1;
  }
  return true;
}

Resources::Resources(Engine& engine, std::string root) : engine_(engine), root_(std::move(root)) {}

const nlohmann::json* Resources::Load(std::string_view path, std::string_view type) {
  auto it = json_.find(path);
  if (it == json_.end()) {
    if (!IsSafeContentPath(path) || root_.empty()) return nullptr;
    std::ifstream in(root_ + "/" + std::string(path) + ".json", std::ios::binary);
    if (!in) return nullptr;
    std::stringstream buf;
    buf << in.rdbuf();
    auto parsed = std::make_shared<nlohmann::json>(nlohmann::json::parse(buf.str(), nullptr, false));
    if (parsed->is_discarded() || !parsed->is_object()) {
      Log::Error("content file " + std::string(path) + " is not a JSON object");
      return nullptr;
    }
    it = json_.emplace(std::string(path), std::move(parsed)).first;
  }
  // Checked on cached files too: one of another type stays in json_ but answers null.
  const auto t = it->second->find("type");
  if (t == it->second->end() || !t->is_string() || t->get<std::string>() != type) return nullptr;
  return it->second.get();
}

std::shared_ptr<Node> Resources::LoadTemplate(std::string_view path) {
  if (auto it = templates_.find(path); it != templates_.end()) return it->second;
  const nlohmann::json* j = Load(path, "Template");
  if (!j) return nullptr;
  auto root = j->find("root");
  if (root == j->end()) return nullptr;
  auto tree = engine_.BuildTemplate(*root);
  // A failed build is not kept, so the next call builds again from the cached JSON.
  if (tree) templates_.emplace(std::string(path), tree);
  return tree;
}

}  // namespace engine
