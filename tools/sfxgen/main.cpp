// sfxgen: writes one WAV file per effect of a recipe book.
//   sfxgen --recipes tools/sfxgen/recipes.json --out assets/Audio/Clips
// The book maps effect names to recipes (see platform/audio/Synth.h):
//   {"effects": {"ButtonClick": {"layers": [...]}, ...}}
#include <CLI/CLI.hpp>
#include <filesystem>

#include "platform/audio/Synth.h"
#include "platform/audio/Wav.h"
#include "platform/engine/Files.h"
#include "platform/engine/Log.h"
#include "platform/engine/Resources.h"

using namespace Platform;

// Each effect is parsed, rendered and written on its own, so one failure is counted and the rest
// still run. The exit code is 2 for an unusable book, 1 if an effect failed and 0 otherwise.
int main(int argc, char** argv) {
  CLI::App cli{"Renders WAV sound effects from synthesis recipes."};
  std::string recipes, out, only;
  cli.add_option("--recipes", recipes, "JSON recipe book")->required()->check(CLI::ExistingFile);
  cli.add_option("--out", out, "Folder for the WAV files")->required();
  cli.add_option("--only", only, "Render just this effect");
  CLI11_PARSE(cli, argc, argv);

  auto text = Files::ReadText(recipes);
  if (!text) {
    Log::Error("sfxgen: {} cannot be read", recipes);
    return 2;
  }
  auto doc = Resources::ParseJson(*text, recipes);
  // The order matters: each test relies on the ones before it having passed.
  if (!doc || !doc->is_object() || !doc->contains("effects") || !(*doc)["effects"].is_object()) {
    Log::Error("sfxgen: {} needs an object \"effects\" of named recipes", recipes);
    return 2;
  }
  std::error_code ec;
  // The error is not looked at here; a file that cannot be written is reported per effect below.
  std::filesystem::create_directories(out, ec);
  int failures = 0, written = 0;
  for (const auto& [name, recipeDoc] : (*doc)["effects"].items()) {
    // Skipped before the checks, so with --only a bad recipe elsewhere in the book is no failure.
    if (!only.empty() && name != only) continue;
    // The name becomes the file name, so "ui/click" is refused rather than written to a subfolder.
    if (!Files::IsSafeRelativePath(name) || name.find('/') != std::string::npos) {
      Log::Error("sfxgen: effect name '{}' refused (a plain file name is needed)", name);
      ++failures;
      continue;
    }
    auto recipe = Synth::ParseRecipe(recipeDoc, recipes + ": " + name);
    if (!recipe) {
      ++failures;
      continue;
    }
    auto clip = Synth::Render(*recipe, name);
    auto path = std::filesystem::path(out) / (name + ".wav");
    if (!Files::AtomicWrite(path, Wav::Encode(*clip))) {
      Log::Error("sfxgen: {} cannot be written", path.string());
      ++failures;
      continue;
    }
    Log::Info("sfxgen: {} ({:.3f} s)", path.string(), clip->Length());
    ++written;
  }
  // Reached with an empty book or an --only name that matches nothing; the exit code is still 0.
  if (written == 0 && failures == 0) Log::Warning("sfxgen: no effect rendered");
  return failures ? 1 : 0;
}
