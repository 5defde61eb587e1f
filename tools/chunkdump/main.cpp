// chunkdump FILE.bytes [--offsets]: the records as JSON, or where each block,
// record, count and string length starts.
#include <CLI/CLI.hpp>
#include <cstdio>
#include <fstream>
#include <iterator>

#include "chunks/authoring/ChunkJson.h"
#include "chunks/format/ChunkFile.h"

// Loads the whole file into memory and hands it to ReadChunkFile, which also fills a list of marks
// when --offsets is given. Marks are printed before the result is checked, so a failed read still
// lists those it left. JSON is printed only after Ok() passes, since that path dereferences
// read.file.
int main(int argc, char** argv) {
  CLI::App cli{"Prints a chunk file."};
  std::string input;
  bool offsets = false;
  cli.add_option("file", input, "chunk file")->required()->check(CLI::ExistingFile);
  cli.add_flag("--offsets", offsets, "list field offsets instead of the records");
  CLI11_PARSE(cli, argc, argv);

  std::ifstream in(input, std::ios::binary);
  std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::vector<ChunkSaveSystem::ReadMark> marks;
  ChunkSaveSystem::ChunkReadResult read = ChunkSaveSystem::ReadChunkFile(bytes, offsets ? &marks : nullptr);
  if (offsets) {
    // Indexed by the numeric value of m.kind, so the order must follow that enum.
    static constexpr const char* kKinds[] = {"block", "record", "count", "string"};
    for (const auto& m : marks)
      std::printf("%8zu  %-6s  %s\n", m.offset, kKinds[static_cast<int>(m.kind)], m.what.c_str());
  }
  if (!read.Ok()) {
    std::fprintf(stderr, "chunkdump: %s: %s\n", input.c_str(), read.error.c_str());
    return 1;
  }
  if (!offsets) std::printf("%s\n", ChunkSaveSystem::ChunkFileToJson(*read.file).dump(2).c_str());
  return 0;
}
