/*
 * Turns resource paths into files under one root and loads them as shared assets. A load checks
 * the path, then the cache, then picks a loader by type, and stores the result for the next
 * caller. Asynchronous requests wait in a list until AdvanceRequests runs their load on the
 * calling thread, through the same cache.
 */
#include "platform/engine/Resources.h"

#include <fstream>

#include "platform/engine/Files.h"
#include "platform/engine/JsonNumber.h"

namespace Platform {

Resources::Resources(std::filesystem::path root) : _root(std::move(root)) {}

std::optional<std::filesystem::path> Resources::Resolve(const std::string& path,
                                                        std::initializer_list<const char*> extensions) const {
  if (!Files::IsSafeRelativePath(path)) return std::nullopt;
  std::error_code ec;
  for (const char* ext : extensions) {
    // The extension is appended, not swapped: "a.b" with ".json" looks for "a.b.json". The path
    // exactly as given is tried last.
    std::filesystem::path p = _root / (path + ext);
    if (std::filesystem::is_regular_file(p, ec)) return p;
  }
  std::filesystem::path exact = _root / path;
  if (std::filesystem::is_regular_file(exact, ec)) return exact;
  return std::nullopt;
}

bool Resources::Exists(const std::string& path) const {
  return Resolve(path, {".json", ".txt", ".bytes"}).has_value();
}

std::optional<nlohmann::json> Resources::ParseJson(const std::string& text, const std::string& name) {
  std::string error;
  auto doc = Json::Parse(text, &error);
  if (!doc) Log::Error("malformed JSON in {}: {}", name, error);
  return doc;
}

std::shared_ptr<TextAsset> Resources::LoadText(const std::filesystem::path& file) {
  auto text = Files::ReadText(file);
  if (!text) return nullptr;
  return std::make_shared<TextAsset>(TextAsset{std::move(*text)});
}

std::shared_ptr<void> Resources::LoadErased(
    const std::string& path, std::type_index type,
    const std::function<std::shared_ptr<void>(const std::filesystem::path&)>& fromJson) {
  if (!Files::IsSafeRelativePath(path)) {
    Log::Error("resource path refused: '{}'", path);
    return nullptr;
  }
  // The type is part of the key, so one path can be cached both as text and as a parsed record.
  auto key = std::make_pair(type, path);
  if (auto it = _cache.find(key); it != _cache.end()) return it->second;

  std::shared_ptr<void> asset;
  std::optional<std::filesystem::path> file;
  // A registered loader comes first, even for a type that has a built-in branch below.
  if (auto custom = _custom.find(type); custom != _custom.end()) {
    for (const auto& ext : custom->second.extensions) {
      file = Resolve(path, {ext.c_str()});
      if (file) break;
    }
    if (file) asset = custom->second.load(*file);
  } else if (type == std::type_index(typeid(TextAsset))) {
    file = Resolve(path, {".txt", ".json", ".bytes"});
    if (file) asset = LoadText(*file);
  } else if (type == std::type_index(typeid(BytesAsset))) {
    file = Resolve(path, {".bytes"});
    if (file) {
      if (auto bytes = Files::ReadBytes(*file)) asset = std::make_shared<BytesAsset>(BytesAsset{std::move(*bytes)});
    }
  } else {
    file = Resolve(path, {".json"});
    if (file && fromJson) asset = fromJson(*file);
  }
  if (!file) {
    Log::Error("resource not found: '{}'", path);
    return nullptr;
  }
  // A file that was found but failed to load is not cached, so a later call reads it again.
  if (asset) _cache[key] = asset;
  return asset;
}

std::vector<std::string> Resources::List(const std::string& folder) const {
  std::vector<std::string> out;
  if (!folder.empty() && !Files::IsSafeRelativePath(folder)) return out;
  std::error_code ec;
  std::filesystem::path dir = folder.empty() ? _root : _root / folder;
  if (!std::filesystem::is_directory(dir, ec)) return out;
  for (auto& entry : std::filesystem::recursive_directory_iterator(dir, ec)) {
    if (!entry.is_regular_file()) continue;
    // Taken from the root, not from the listed folder, so the results can be passed to Load.
    auto rel = std::filesystem::relative(entry.path(), _root, ec);
    rel.replace_extension();
    out.push_back(rel.generic_string());
  }
  // Directory order is unspecified; sorting makes the list repeatable.
  std::sort(out.begin(), out.end());
  return out;
}

void Resources::UnloadUnusedAssets() {
  // A count of 1 is the cache's own reference. A finished request that still holds its asset keeps
  // it cached.
  std::erase_if(_cache, [](const auto& kv) { return kv.second.use_count() == 1; });
}

void Resources::AdvanceRequests() {
  if (_requests.empty()) return;
  // Swap out first: a completion callback may start further requests.
  auto pending = std::move(_requests);
  _requests.clear();
  for (auto& r : pending) {
    // Requests start with 1 frame left: the first call lowers it to 0 and queues the request
    // again, and the second loads it.
    if (r->_framesLeft-- > 0) {
      _requests.push_back(r);
      continue;
    }
    r->_asset = r->_load();
    // Set even when the load gave null, and before the callback, so the callback sees a finished
    // request and must check the asset.
    r->_done = true;
    if (r->completed) r->completed(*r);
  }
}

}  // namespace Platform
