/*
 * Exercises the table that turns cover mode assets into integer ids and back. Prefabs and animator
 * controllers are identified by their position in a list, whereas navigation meshes carry an
 * explicit id in their link, so the two groups have different rules for gaps, additions and
 * unknown ids. Most tests fill the table's lists directly and then call its lookups, with a log
 * capture where a failed lookup must be reported. The loading and writing tests take the same
 * table through JSON.
 */
#include "core/cover/CoverModeLinks.h"

#include <gtest/gtest.h>

#include <fstream>
#include <vector>

#include "platform/engine/Resources.h"
#include "platform/support/ServiceTestSupport.h"

namespace {

using Game::CoverModeLinks;
using NavMeshRef = CoverModeLinks::NavMeshRef;

// Each call bakes a new object from the same square, so two floors of one name are equal in
// content and differ only in identity. Several tests rely on that difference.
NavMeshRef Floor(const char* name) {
  Platform::NavMeshGeometry geometry;
  geometry.AddQuad({0, 0, 0}, 10, 10);
  return Platform::NavMeshData::Bake(name, std::move(geometry));
}

// Writes the links directly, without the id allocation under test. Null data makes a free link
// with an empty name, and the path stays empty in both cases.
CoverModeLinks WithLinks(const std::vector<std::pair<int, NavMeshRef>>& links) {
  CoverModeLinks table;
  for (const auto& [id, data] : links) table._navMeshLinks.push_back({id, data, data ? data->Name() : "", {}});
  return table;
}

TEST(CoverModeLinks, NavMeshRegistrationAllocatesIds) {
  NavMeshRef a = Floor("A"), b = Floor("B"), c = Floor("C"), fresh = Floor("Fresh");

  // No free link: a new one with the smallest unused id above the former count.
  CoverModeLinks full = WithLinks({{1, a}, {2, b}, {7, c}});
  // Three links exist, so the first candidate is 4. It is unused and taken, although a higher id,
  // 7, is already present.
  EXPECT_EQ(full.GetNavMeshDataId(fresh), 4);
  ASSERT_EQ(full._navMeshLinks.size(), 4u);
  EXPECT_EQ(full._navMeshLinks.back().Name, "Fresh");
  EXPECT_EQ(full.GetNavMeshData(4), fresh);

  // Ids above the count that are taken are skipped.
  CoverModeLinks crowded = WithLinks({{3, a}, {4, b}});
  // Two links make 3 the first candidate; 3 and 4 are both taken, which leaves 5.
  EXPECT_EQ(crowded.GetNavMeshDataId(fresh), 5);

  // A free link is filled first, under its own id.
  CoverModeLinks holed = WithLinks({{0, a}, {5, nullptr}});
  EXPECT_EQ(holed.GetNavMeshDataId(fresh), 5);
  ASSERT_EQ(holed._navMeshLinks.size(), 2u);
  EXPECT_EQ(holed._navMeshLinks[1].NavMeshData, fresh);
  EXPECT_EQ(holed._navMeshLinks[1].Name, "Fresh");

  // Data already registered answers its id and changes nothing.
  EXPECT_EQ(holed.GetNavMeshDataId(a), 0);
  // The data put into the free link a moment ago is now found by identity, so asking again neither
  // adds a link nor changes the id.
  EXPECT_EQ(holed.GetNavMeshDataId(fresh), 5);
  EXPECT_EQ(holed._navMeshLinks.size(), 2u);
}

// An unknown id still yields usable data: 4 is not among 3 and 9, so the first link's mesh comes
// back and the log tells of it.
TEST(CoverModeLinks, UnknownNavMeshIdIsLoggedAndAnswersTheFirstLink) {
  NavMeshRef a = Floor("A"), b = Floor("B");
  CoverModeLinks table = WithLinks({{3, a}, {9, b}});
  TestSupport::LogCapture log;
  EXPECT_EQ(table.GetNavMeshData(9), b);
  EXPECT_EQ(table.GetNavMeshData(4), a);
  EXPECT_EQ(log.Count("Not found nav mesh data with id: 4"), 1);
  // Without links there is no first one to fall back on, so the answer is null.
  EXPECT_EQ(CoverModeLinks{}.GetNavMeshData(1), nullptr);
}

// An id in these lists is simply the index. The null controller at 0 therefore still takes up a
// place and the real one has id 1.
TEST(CoverModeLinks, AssetsAndPositions) {
  CoverModeLinks table;
  table._cameraPrefabs = {{"Cover/CameraA"}, {"Cover/CameraB"}};
  table._enemyPrefabs = {{"Cover/Runner"}, {"Cover/Brute"}, {"Cover/Runner"}};
  table._hostagePrefabs = {{"Cover/Hostage"}};
  auto controller = std::make_shared<const Platform::AnimatorController>();
  table._animatorControllers = {nullptr, controller};

  EXPECT_EQ(table.GetCameraPrefabId({"Cover/CameraB"}), 1);
  EXPECT_EQ(table.GetEnemyPrefabId({"Cover/Runner"}), 0);  // the first equal entry
  EXPECT_EQ(table.GetEnemyPrefabId({"Cover/Brute"}), 1);
  EXPECT_EQ(table.GetHostagePrefabId({"Cover/Hostage"}), 0);
  EXPECT_EQ(table.GetAnimatorControllerId(controller), 1);
  EXPECT_EQ(table.GetCameraPrefab(1).path, "Cover/CameraB");
  EXPECT_EQ(table.GetEnemyPrefab(1).path, "Cover/Brute");
  EXPECT_EQ(table.GetAnimatorController(1), controller);
}

// Zero is also the id of a real first entry, so the return value alone does not reveal a failed
// search. The log message is the only sign, which is why each one is counted.
TEST(CoverModeLinks, MissingAssetsAreLoggedAndAnswerZero) {
  CoverModeLinks table;
  table._cameraPrefabs = {{"Cover/CameraA"}};
  TestSupport::LogCapture log;
  EXPECT_EQ(table.GetCameraPrefabId({"Cover/Elsewhere"}), 0);
  EXPECT_EQ(table.GetEnemyPrefabId({"Cover/Runner"}), 0);
  EXPECT_EQ(table.GetHostagePrefabId({"Cover/Hostage"}), 0);
  EXPECT_EQ(table.GetAnimatorControllerId(std::make_shared<const Platform::AnimatorController>()), 0);
  EXPECT_EQ(log.Count("Camera prefab not found in CoverModeLinks"), 1);
  EXPECT_EQ(log.Count("Enemy prefab not found in CoverModeLinks"), 1);
  EXPECT_EQ(log.Count("Hostage prefab not found in CoverModeLinks"), 1);
  EXPECT_EQ(log.Count("AnimatorController not found in CoverModeLinks"), 1);
}

// The camera and enemy lists have one entry each, so 1 is the first index past their end, and the
// other two lists are empty. Negative ids are rejected as well.
TEST(CoverModeLinks, IdsOutsideTheTablesAnswerNone) {
  CoverModeLinks table;
  table._cameraPrefabs = {{"Cover/CameraA"}};
  table._enemyPrefabs = {{"Cover/Runner"}};
  TestSupport::LogCapture log;
  for (int id : {-1, 1, 1000}) {
    EXPECT_FALSE(table.GetCameraPrefab(id).Valid()) << id;
    EXPECT_FALSE(table.GetEnemyPrefab(id).Valid()) << id;
    EXPECT_FALSE(table.GetHostagePrefab(id).Valid()) << id;
    EXPECT_EQ(table.GetAnimatorController(id), nullptr) << id;
  }
  // Three ids through four getters make twelve messages, one for each refused lookup.
  EXPECT_EQ(log.Count("CoverModeLinks: no "), 12);
}

// The name is refreshed from the mesh where there is one. A link without data has no source for a
// name and keeps its old one.
TEST(CoverModeLinks, UpdateStringsNamesTheLinksThatHoldData) {
  CoverModeLinks table = WithLinks({{1, Floor("Roofs")}, {2, nullptr}});
  table._navMeshLinks[0].Name = "stale";
  table._navMeshLinks[1].Name = "kept";
  table.UpdateStrings();
  EXPECT_EQ(table._navMeshLinks[0].Name, "Roofs");
  EXPECT_EQ(table._navMeshLinks[1].Name, "kept");
}

TEST(CoverModeLinks, LoadsThePackedTable) {
  TestSupport::TempFolder folder;
  NavMeshRef floor = Floor("Cover1");
  ASSERT_NE(floor, nullptr);
  {
    // The folder is made by hand because an output stream does not create the directories on its
    // path.
    std::filesystem::create_directories(folder.Path() / "Navigation");
    std::vector<uint8_t> bytes = floor->ToBytes();
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // the table loads the file.
    std::ofstream(folder.Path() / "Navigation/Cover1.bytes", std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  }
  // Holds three deliberate faults: a camera entry that is not text, a controller with no file
  // behind it and a link without an id.
  folder.Write("Configs/CoverModeLinks.json", R"({
    "cameraPrefabs": ["Cover/CameraRig", 7],
    "enemyPrefabs": ["Cover/Runner"],
    "hostagePrefabs": ["Cover/Hostage"],
    "animatorControllers": ["Animations/Missing"],
    "navMeshLinks": [{"id": 4, "navMeshData": "Navigation/Cover1", "name": "old"}, {"name": "no id"}]
  })");
  Platform::Resources resources(folder.Path());
  TestSupport::LogCapture log;
  CoverModeLinks table = CoverModeLinks::Load(resources);
  ASSERT_EQ(table._cameraPrefabs.size(), 2u);  // a bad entry keeps its place
  EXPECT_EQ(table.GetCameraPrefab(0).path, "Cover/CameraRig");
  EXPECT_FALSE(table.GetCameraPrefab(1).Valid());
  EXPECT_EQ(table.GetEnemyPrefab(0).path, "Cover/Runner");
  EXPECT_EQ(table.GetHostagePrefab(0).path, "Cover/Hostage");
  ASSERT_EQ(table._animatorControllers.size(), 1u);
  // A controller that cannot be loaded leaves null in its place, so the entries after it would
  // keep their ids.
  EXPECT_EQ(table._animatorControllers[0], nullptr);
  // A link without an id is dropped instead. Ids are stored in the links, so removing one does not
  // shift the others.
  ASSERT_EQ(table._navMeshLinks.size(), 1u);
  EXPECT_EQ(table._navMeshLinks[0].Id, 4);
  ASSERT_NE(table.GetNavMeshData(4), nullptr);
  EXPECT_EQ(table.GetNavMeshData(4)->Name(), "Cover1");
  EXPECT_EQ(log.Count("no integer 'id'"), 1);

  // A table file that does not exist gives an empty table and not a failure.
  CoverModeLinks missing = CoverModeLinks::Load(resources, "Configs/Nothing");
  EXPECT_TRUE(missing._cameraPrefabs.empty());
  EXPECT_TRUE(missing._navMeshLinks.empty());
}

}  // namespace

// A tool that bakes a mesh anew registers it under its name, so the capture's
// identity lookup answers that link's id, and writes the links back by path.
TEST(CoverModeLinks, ABakeIsRegisteredByNameAndWrittenBackByPath) {
  // The old and the new mesh share name and geometry, so only a comparison by identity can tell
  // which of them the table holds.
  NavMeshRef old = Floor("Navigation/level_a"), baked = Floor("Navigation/level_a"), other = Floor("B");
  CoverModeLinks table = WithLinks({{4, old}, {9, nullptr}});
  table._navMeshLinks[0].Path = "Navigation/level_a";

  // The named link keeps its id and takes the new data, though the old data is equal.
  EXPECT_EQ(table.RegisterNavMeshData("Navigation/level_a", "Navigation/level_a", baked), 4);
  EXPECT_EQ(table.GetNavMeshDataId(baked), 4);
  // A new name takes the free link, then a new one.
  EXPECT_EQ(table.RegisterNavMeshData("Navigation/level_b", "Navigation/level_b", other), 9);
  // No free link is left and there are two links, so the search begins at 3, which is unused.
  EXPECT_EQ(table.RegisterNavMeshData("Navigation/level_c", "Navigation/level_c", Floor("C")), 3);
  ASSERT_EQ(table._navMeshLinks.size(), 3u);

  const nlohmann::json written = table.NavMeshLinksToJson();
  ASSERT_EQ(written.size(), 3u);
  EXPECT_EQ(written[0],
            (nlohmann::json{{"id", 4}, {"navMeshData", "Navigation/level_a"}, {"name", "Navigation/level_a"}}));
  // With null as the last argument the ids and paths still come through, so a table can be read
  // and written back without its meshes.
  const CoverModeLinks reread = CoverModeLinks::FromJson({{"navMeshLinks", written}}, "test", nullptr);
  ASSERT_EQ(reread._navMeshLinks.size(), 3u);
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(reread._navMeshLinks[i].Id, table._navMeshLinks[i].Id);
    EXPECT_EQ(reread._navMeshLinks[i].Path, table._navMeshLinks[i].Path);
  }
}
