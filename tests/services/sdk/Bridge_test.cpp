#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "core/remote/RemoteConfigSource.h"
#include "core/remote/RemoteConfigWrapper.h"
#include "platform/sdk/TolvKit.h"
#include "core/reports/CustomExceptionEvent.h"
#include "services/analytics/LogAnalytics.h"
#include "services/sdk/PublisherSdkBridge.h"
#include "support/EngineFixture.h"

namespace {

class BridgeTest : public TestSupport::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    dir = std::filesystem::temp_directory_path() / ("vantage-bridge-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    std::ofstream(dir / "remote.json") << R"({"game_settings": {"levels_on_stage": 7, "world_default": "cuba"}})";
    Platform::TolvKitSettings s;
    s.dataFolder = dir;
    s.remoteConfigFile = dir / "remote.json";
    s.initDelaySeconds = 0.05;
    sdk = engine->AddSubsystem(std::make_unique<Platform::TolvKit>(s));
    Services::PublisherSdkBridge::Connect(*sdk);
  }
  void TearDown() override {
    Services::PublisherSdkBridge::Disconnect();
    Game::Configs::RemoteConfigSource::Reset();
    EngineTest::TearDown();
    std::filesystem::remove_all(dir);
  }
  bool Recorded(const std::string& text) const {
    for (const auto& r : sdk->AnalyticsRecords())
      if (r.ToJson().dump().find(text) != std::string::npos) return true;
    return false;
  }
  std::filesystem::path dir;
  Platform::TolvKit* sdk = nullptr;
};

TEST_F(BridgeTest, GameReportsReachTheSdkAndRemoteValuesTheRecord) {
  Analytics::LogAnalytics::LogWorldChange("winter", "cuba");
  Analytics::CustomExceptionEvent::Send("PoolManager.SpawnObject", "no template");
  EXPECT_TRUE(Recorded("world_change"));
  EXPECT_TRUE(Recorded("winter"));
  EXPECT_TRUE(Recorded("PoolManager.SpawnObject"));

  Platform::TolvKitConfig start;
  start.remoteConfigUpdated = [this] { Services::PublisherSdkBridge::TakeRemoteConfig(*sdk); };
  sdk->Start(std::move(start));
  EXPECT_EQ(Game::Configs::RemoteConfigWrapper::LevelsOnStage(), 10) << "defaults until the SDK delivers";
  Frames(30);
  ASSERT_TRUE(sdk->IsInitialized());
  EXPECT_EQ(Game::Configs::RemoteConfigWrapper::LevelsOnStage(), 7);
  EXPECT_EQ(Game::Configs::RemoteConfigWrapper::WorldDefault(), "cuba");
}

}  // namespace
