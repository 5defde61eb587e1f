// libFuzzer target for the chunk reader (make fuzz): any input either fails
// with an error text or reads into records that write back to bytes which
// read and write again to the very same bytes.
#include <cstdint>
#include <cstdlib>
#include <span>

#include "chunks/format/BinaryWriter.h"
#include "chunks/format/ChunkFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace ChunkSaveSystem;
  ChunkReadResult first = ReadChunkFile(std::span(data, size));
  if (!first.Ok()) {
    if (first.error.empty()) std::abort();
    return 0;
  }
  std::vector<uint8_t> written;
  try {
    written = WriteChunkFile(*first.file);
  } catch (const ChunkWriteError&) {
    std::abort();  // what the reader accepts the writer must take
  }
  ChunkReadResult second = ReadChunkFile(written);
  if (!second.Ok()) std::abort();
  if (WriteChunkFile(*second.file) != written) std::abort();
  return 0;
}
