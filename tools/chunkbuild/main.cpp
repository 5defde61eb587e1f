// chunkbuild SCENE.json -o OUT.bytes   builds the scene's tree headless and captures it
// chunkbuild --records DUMP.json -o OUT.bytes   packs chunkdump's JSON back into bytes
#include <CLI/CLI.hpp>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "chunks/authoring/ChunkJson.h"
#include "chunks/authoring/ChunkScene.h"
#include "chunks/format/BinaryWriter.h"
#include "chunks/format/ChunkFile.h"
#include "chunks/templates/ChunkTemplates.h"
#include "core/configs/ChunkPrefabConfig.h"
#include "core/cover/CoverModeLinks.h"
#include "cover/chunks/CoverModeExtension.h"
#include "cover/chunks/CoverScene.h"
#include "cover/tutorials/TutorialExtension.h"
#include "platform/engine/DefaultAssets.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Files.h"
#include "platform/engine/Log.h"
#include "shooting/templates/ShootingTemplates.h"

namespace {

nlohmann::json ReadJson(const std::string& path) {
  std::ifstream in(path);
  if (!in) throw std::runtime_error("cannot open " + path);
  return nlohmann::json::parse(in);
}

void WriteBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  if (!out) throw std::runtime_error("cannot write " + path);
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App cli{"Packs a chunk source or a chunk dump into a chunk file."};
  std::string input, output, configPath = Platform::DefaultAssetsRoot().string() + "/Configs/ChunkPrefabConfig.json";
  bool records = false;
  cli.add_option("input", input, "scene JSON (or, with --records, a chunkdump JSON)")
      ->required()
      ->check(CLI::ExistingFile);
  cli.add_option("-o,--output", output, "chunk file to write")->required();
  cli.add_option("--config", configPath, "chunk template table")->check(CLI::ExistingFile);
  cli.add_flag("--records", records, "the input is chunkdump's JSON");
  CLI11_PARSE(cli, argc, argv);
  // The build tree lives only to be captured: characters that find no skin
  // (no settings are loaded here) are removed with an error line, which is
  // noise for an authoring run. Problems with a source are thrown and printed.
  spdlog::set_level(spdlog::level::off);

  try {
    std::vector<uint8_t> bytes;
    if (records) {
      bytes = ChunkSaveSystem::WriteChunkFile(ChunkSaveSystem::ChunkFileFromJson(ReadJson(input)));
    } else {
      Platform::Engine engine;
      ChunkSaveSystem::RegisterChunkTemplates();
      Game::RegisterShootingTemplates();
      CoverMode::RegisterChunkExtensions();
      auto config = ReadJson(configPath).get<ChunkSaveSystem::ChunkPrefabConfig>();
      auto out = ChunkSaveSystem::ChunkScene::Build(ReadJson(input), config);
      for (const auto& w : out.warnings)
        std::fprintf(stderr, "chunkbuild: warning: %s: %s\n", input.c_str(), w.c_str());
      bytes = std::move(out.bytes);
      // A cover level's mesh is baked anew with it: its bytes and the link
      // naming them are written beside the chunk, so a rebuild reproduces both.
      const auto baked = CoverMode::TakeBakedNavMeshes();
      if (!baked.empty()) {
        const std::filesystem::path assets = Platform::DefaultAssetsRoot();
        for (const auto& b : baked) WriteBytes((assets / (b.path + ".bytes")).string(), b.data->ToBytes());
        const std::string linksPath = (assets / (std::string(Game::kCoverModeLinksPath) + ".json")).string();
        nlohmann::json doc = ReadJson(linksPath);
        doc["navMeshLinks"] = CoverMode::CoverModeExtension::SharedLinks()->NavMeshLinksToJson();
        const std::string text = doc.dump(2) + "\n";
        WriteBytes(linksPath, std::vector<uint8_t>(text.begin(), text.end()));
      }
    }
    WriteBytes(output, bytes);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "chunkbuild: %s: %s\n", input.c_str(), e.what());
    return 1;
  }
  return 0;
}
