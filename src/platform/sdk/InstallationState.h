#pragma once
// What the SDK stand-in remembers per installation, in one small JSON file of
// the data folder: the advertising id (made on first use) and whether the
// rate popup has ever been shown.
#include <filesystem>
#include <string>

namespace Platform {

class InstallationState final {
 public:
  // Reads `file` when it exists; a damaged file is logged and replaced.
  explicit InstallationState(std::filesystem::path file);

  // Made once per installation: 8-4-4-4-12 lower-case hex digits.
  [[nodiscard]] const std::string& AdvertisingId();
  [[nodiscard]] bool RatePopupShown() const noexcept { return _ratePopupShown; }
  void SetRatePopupShown();

 private:
  void Save() const;

  std::filesystem::path _file;
  std::string _advertisingId;
  bool _ratePopupShown = false;
};

// A random id in the advertising id's form.
[[nodiscard]] std::string MakeAdvertisingId();

}  // namespace Platform
