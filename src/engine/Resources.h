#pragma once
// Content under the content folder, loaded by path and type and cached.
// A path names a JSON file without its extension ("Config/TemplateListData");
// the file's "type" member says what kind of asset it is.
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

namespace engine {

class Engine;
class Node;

class Resources {
 public:
  Resources(Engine& engine, std::string root);

  // The asset's JSON when a file of that type is there; null otherwise.
  const nlohmann::json* Load(std::string_view path, std::string_view type);
  // A template node tree (type "Template"), built once and kept.
  std::shared_ptr<Node> LoadTemplate(std::string_view path);
  const std::string& root() const { return root_; }

 private:
  Engine& engine_;
  std::string root_;
  std::map<std::string, std::shared_ptr<nlohmann::json>, std::less<>> json_;
  std::map<std::string, std::shared_ptr<Node>, std::less<>> templates_;
};

// Content paths never leave the content folder.
bool IsSafeContentPath(std::string_view path);

}  // namespace engine
