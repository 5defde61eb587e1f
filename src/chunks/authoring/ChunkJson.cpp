/*
 * Converts a ChunkFile to JSON and back. Writing goes from ChunkFileToJson through BlocksToJson to
 * CoverToJson, and reading mirrors it with ChunkFileFromJson, BlocksFromJson and CoverFromJson,
 * while small nested records convert through to_json and from_json overloads. Both directions must
 * agree on key names and on the order inside the short arrays. Reading goes through at(), so a
 * missing key throws nlohmann's exception, while a number that does not fit its field throws
 * ChunkWriteError.
 */
#include "chunks/authoring/ChunkJson.h"

#include <fmt/format.h>

#include <limits>

namespace ChunkSaveSystem {

namespace {

// Integers that must fit their field; nlohmann would wrap them silently.
template <typename T>
void Checked(const nlohmann::json& j, const char* key, T& out) {
  // at() throws when the key is absent, so no field silently keeps its default.
  const nlohmann::json& v = j.at(key);
  if constexpr (std::is_same_v<T, bool>) {
    out = v.get<bool>();
  } else {
    // A number written as 1.0 is stored as floating point and is refused too, even though its
    // value is whole.
    if (!v.is_number_integer()) throw ChunkWriteError(fmt::format("field '{}' is not an integer", key));
    const int64_t n = v.get<int64_t>();
    // Values above the int64_t maximum wrap when read as signed: 18446744073709551615 would arrive
    // in n as -1 and pass the range test below for a signed field.
    if (v.is_number_unsigned() && v.get<uint64_t>() > static_cast<uint64_t>(std::numeric_limits<int64_t>::max()))
      throw ChunkWriteError(fmt::format("field '{}' is out of range", key));
    // For a uint16_t field 65535 passes, while 65536 and -1 throw. The comparison must come before
    // the cast, which would turn 65536 into 0.
    if (n < std::numeric_limits<T>::min() || n > std::numeric_limits<T>::max())
      throw ChunkWriteError(fmt::format("field '{}' value {} does not fit its field", key, n));
    out = static_cast<T>(n);
  }
}

// Applies the same test to a whole list. Checked looks its value up by key, so each element is
// wrapped in a one-key object, and an error message therefore names field 'v'. The output is
// cleared first, which lets a caller reuse one vector for several lists.
template <typename T>
void CheckedList(const nlohmann::json& j, const char* key, std::vector<T>& out) {
  out.clear();
  for (const auto& v : j.at(key)) {
    nlohmann::json wrap{{"v", v}};
    T t{};
    Checked(wrap, "v", t);
    out.push_back(t);
  }
}

}  // namespace

// Returns the value unchanged if it lies in the half-open range: 0 and 0.25 pass, 1 throws. The
// condition is written as a negation so that NaN, for which both comparisons are false, throws as
// well.
float CheckedStartDirection(float turn) {
  if (!(turn >= 0 && turn < 1))
    throw ChunkWriteError(fmt::format("start direction {} is not a fraction of a turn in [0, 1)", turn));
  return turn;
}

// nlohmann finds these overloads by argument-dependent lookup, which is how whole vectors of
// records convert elsewhere without naming them. A vector is written as a bare array such as [1,
// 2, 3], not as an object with keys.
void to_json(nlohmann::json& j, const Vec3Data& v) {
  j = {v.x, v.y, v.z};
}
// Fewer than three elements make at() throw.
void from_json(const nlohmann::json& j, Vec3Data& v) {
  v.x = j.at(0).get<float>(), v.y = j.at(1).get<float>(), v.z = j.at(2).get<float>();
}

void to_json(nlohmann::json& j, const KeyframeData& k) {
  j = {{"inTangent", k._inTangent}, {"inWeight", k._inWeight},     {"outTangent", k._outTangent},
       {"outWeight", k._outWeight}, {"weightMode", k._weightMode}, {"time", k._time},
       {"value", k._value}};
}
// The floating values convert directly; weightMode is an integer field and goes through Checked,
// so a value too large for it throws instead of wrapping.
void from_json(const nlohmann::json& j, KeyframeData& k) {
  k._inTangent = j.at("inTangent"), k._inWeight = j.at("inWeight"), k._outTangent = j.at("outTangent");
  k._outWeight = j.at("outWeight"), k._time = j.at("time"), k._value = j.at("value");
  Checked(j, "weightMode", k._weightMode);
}
void to_json(nlohmann::json& j, const AnimationCurveData& c) {
  j = {{"postWrapMode", c._postWrapMode}, {"preWrapMode", c._preWrapMode}, {"keyframes", c._keyframes}};
}
// The keyframes use the KeyframeData reader above, so one bad key fails the whole curve.
void from_json(const nlohmann::json& j, AnimationCurveData& c) {
  Checked(j, "postWrapMode", c._postWrapMode);
  Checked(j, "preWrapMode", c._preWrapMode);
  c._keyframes = j.at("keyframes").get<std::vector<KeyframeData>>();
}

// The nine pose fields are grouped into three arrays in x, y, z order, and from_json below relies
// on that order.
void to_json(nlohmann::json& j, const ChunkTransformData& o) {
  j = {{"id", o.Id},
       {"name", o.Name},
       {"prefabId", o.PrefabId},
       {"position", {o._positionX, o._positionY, o._positionZ}},
       {"rotation", {o._rotationX, o._rotationY, o._rotationZ}},
       {"scale", {o._scaleX, o._scaleY, o._scaleZ}}};
}
// Position and scale are read as floats, but rotation is held in int16_t fields, so its numbers
// must be integers from -32768 to 32767.
void from_json(const nlohmann::json& j, ChunkTransformData& o) {
  Checked(j, "id", o.Id);
  o.Name = j.at("name").get<std::string>();
  Checked(j, "prefabId", o.PrefabId);
  Vec3Data p = j.at("position"), s = j.at("scale");
  o._positionX = p.x, o._positionY = p.y, o._positionZ = p.z;
  o._scaleX = s.x, o._scaleY = s.y, o._scaleZ = s.z;
  std::vector<int16_t> r;
  CheckedList(nlohmann::json{{"r", j.at("rotation")}}, "r", r);
  // The count is tested before the elements are indexed, since reading past the end of a vector is
  // undefined.
  if (r.size() != 3) throw ChunkWriteError("rotation needs three numbers");
  o._rotationX = r[0], o._rotationY = r[1], o._rotationZ = r[2];
}

void to_json(nlohmann::json& j, const ChildTransformData& c) {
  j = {{"active", c._isActive},
       {"position", {c._positionX, c._positionY, c._positionZ}},
       {"rotation", {c._rotationX, c._rotationY, c._rotationZ}},
       {"scale", {c._scaleX, c._scaleY, c._scaleZ}}};
}
void from_json(const nlohmann::json& j, ChildTransformData& c) {
  c._isActive = j.at("active").get<bool>();
  std::vector<int16_t> p, r, s;
  CheckedList(j, "position", p), CheckedList(j, "rotation", r), CheckedList(j, "scale", s);
  if (p.size() != 3 || r.size() != 3 || s.size() != 3) throw ChunkWriteError("child poses need three numbers each");
  c._positionX = p[0], c._positionY = p[1], c._positionZ = p[2];
  c._rotationX = r[0], c._rotationY = r[1], c._rotationZ = r[2];
  c._scaleX = s[0], c._scaleY = s[1], c._scaleZ = s[2];
}

void to_json(nlohmann::json& j, const EnemyPhaseData& p) {
  j = {{"attentionPercent", p.AttentionPercent},
       {"startShootPercent", p.StartShootPercent},
       {"endShootPercent", p.EndShootPercent},
       {"shootDelta", p.ShootDelta}};
}
// These four values are assigned straight from JSON, without the range test that integer fields
// get.
void from_json(const nlohmann::json& j, EnemyPhaseData& p) {
  p.AttentionPercent = j.at("attentionPercent"), p.StartShootPercent = j.at("startShootPercent");
  p.EndShootPercent = j.at("endShootPercent"), p.ShootDelta = j.at("shootDelta");
}

// Block 11 is printed field for field. The macros' readers are not used for
// packing: CoverFromJson checks that every integer fits its field.
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(WaypointData, Position, Roll)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(CamrigPathItemData, Curve, Time)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(SpawnTriggerData, Id, Size)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(SpawnPointData, Id, PrefabId, Count, Period, TriggerId, SpeedMin, SpeedMax,
                                   SpawnEnemiesCount, ArmoredHealth, PointType)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(KillingRigidbodyData, Id, Impulse, Damage, StartVelocity, Annihilation)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(KillingRigidbodyAnimatedData, Id, Impulse, Damage, TargetPosition, TargetRotation,
                                   Speed, Acceleration, Annihilation)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(CheckpointData, Id, CheckpointNumber)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(ExplosionHandlerData, Id, ExplosionTargetIds, ActivateElementIds)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(AnnihilatorData, Id, Distance)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(SecondaryHostageData, Id, PrefabId, TriggerId, InitialSpeed, DistanceToEqualSpeed,
                                   SpawnerId)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(ObstacleLogicElevatorData, Id, EnterTime, ElevateTime, ExitTime, HostagePoint)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(BridgeImpulseData, Id, Impulse, Direction)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(GeneratedBuildingData, Id, ColliderSize, ColliderCenter)

nlohmann::json CoverToJson(const CoverModeExtensionData& c) {
  // Keys repeat the field names, apart from three groups packed into arrays: the two camera zones
  // as [width, height], and LookAt as smoothing, left, right, up, down. CoverFromJson reads these
  // by position, so a change of order here needs the same change there. IsCorrect is not written;
  // BlocksToJson expresses it by writing the block or null.
  return {{"ControllerId", c.ControllerId},
          {"CameraOffset", c.CameraOffset},
          {"CamerasPrefabId", c.CamerasPrefabId},
          {"CameraDeadZone", {c.CameraDeadZoneWidth, c.CameraDeadZoneHeight}},
          {"CameraSoftZone", {c.CameraSoftZoneWidth, c.CameraSoftZoneHeight}},
          {"AgentId", c.AgentId},
          {"AgentSpeed", c.AgentSpeed},
          {"AgentEnabled", c.AgentEnabled},
          {"FinishId", c.FinishId},
          {"FinishSize", c.FinishSize},
          {"NavMeshId", c.NavMeshId},
          {"NavMeshDataId", c.NavMeshDataId},
          {"CameraRailId", c.CameraRailId},
          {"Waypoints", c.Waypoints},
          {"CamrigPath", c.CamrigPath},
          {"SpawnTriggers", c.SpawnTriggers},
          {"SpawnPoints", c.SpawnPoints},
          {"SpawnPath", c.SpawnPath},
          {"AgentWaypoints", c.AgentWaypoints},
          {"KillingRigidbodies", c.KillingRigidbodies},
          {"KillingAnimated", c.KillingAnimated},
          {"LookAt", {c.LookAtSmoothing, c.LookAtLeft, c.LookAtRight, c.LookAtUp, c.LookAtDown}},
          {"DistanceToDisableGlass", c.DistanceToDisableGlass},
          {"Checkpoints", c.Checkpoints},
          {"ExplosionHandlers", c.ExplosionHandlers},
          {"Annihilators", c.Annihilators},
          {"SecondaryHostages", c.SecondaryHostages},
          {"Elevators", c.Elevators},
          {"BridgeImpulseDatas", c.BridgeImpulseDatas},
          {"GeneratedBuildingDatas", c.GeneratedBuildingDatas}};
}

namespace {

Vec3Data Vec(const nlohmann::json& j, const char* key) { return j.at(key).get<Vec3Data>(); }

// Reads a list record by record, keeping its order. The reader is a plain function pointer, so the
// lambdas passed in must not capture. T is spelled out at the calls because it cannot be deduced
// from a lambda.
template <typename T>
std::vector<T> Items(const nlohmann::json& j, const char* key, T (*read)(const nlohmann::json&)) {
  std::vector<T> out;
  for (const auto& e : j.at(key)) out.push_back(read(e));
  return out;
}

// Every key that CoverToJson writes is required, including the lists, so a block without spawn
// points still needs an empty array for them. In the readers below, integers pass through Checked,
// while floating values are assigned directly.
CoverModeExtensionData CoverFromJson(const nlohmann::json& j) {
  CoverModeExtensionData c;
  // The flag has no key of its own. This function runs for a block that is present, and without
  // the flag BlocksToJson would write null for it on the way back.
  c.IsCorrect = true;
  Checked(j, "ControllerId", c.ControllerId), Checked(j, "CamerasPrefabId", c.CamerasPrefabId);
  Checked(j, "AgentId", c.AgentId), Checked(j, "AgentEnabled", c.AgentEnabled), Checked(j, "FinishId", c.FinishId);
  Checked(j, "NavMeshId", c.NavMeshId), Checked(j, "NavMeshDataId", c.NavMeshDataId);
  Checked(j, "CameraRailId", c.CameraRailId);
  c.CameraOffset = Vec(j, "CameraOffset");
  // Element 0 is the width and element 1 the height, as CoverToJson wrote them.
  const auto& dead = j.at("CameraDeadZone");
  const auto& soft = j.at("CameraSoftZone");
  c.CameraDeadZoneWidth = dead.at(0), c.CameraDeadZoneHeight = dead.at(1);
  c.CameraSoftZoneWidth = soft.at(0), c.CameraSoftZoneHeight = soft.at(1);
  c.AgentSpeed = j.at("AgentSpeed");
  c.FinishSize = Vec(j, "FinishSize");
  // Waypoints and camrig items go through the readers generated by the macros above, not through a
  // field-by-field lambda like the lists that follow.
  c.Waypoints = j.at("Waypoints").get<std::vector<WaypointData>>();
  c.CamrigPath = j.at("CamrigPath").get<std::vector<CamrigPathItemData>>();
  c.SpawnTriggers = Items<SpawnTriggerData>(j, "SpawnTriggers", [](const nlohmann::json& e) {
    SpawnTriggerData d;
    Checked(e, "Id", d.Id);
    d.Size = Vec(e, "Size");
    return d;
  });
  // Ids, counts, health and type are range-tested; the period and the two speeds are not.
  c.SpawnPoints = Items<SpawnPointData>(j, "SpawnPoints", [](const nlohmann::json& e) {
    SpawnPointData d;
    Checked(e, "Id", d.Id), Checked(e, "PrefabId", d.PrefabId), Checked(e, "Count", d.Count);
    Checked(e, "TriggerId", d.TriggerId), Checked(e, "SpawnEnemiesCount", d.SpawnEnemiesCount);
    Checked(e, "ArmoredHealth", d.ArmoredHealth), Checked(e, "PointType", d.PointType);
    d.Period = e.at("Period"), d.SpeedMin = e.at("SpeedMin"), d.SpeedMax = e.at("SpeedMax");
    return d;
  });
  // The element type of the target vector sets the accepted range, and one element outside it
  // rejects the whole file.
  CheckedList(j, "SpawnPath", c.SpawnPath);
  c.AgentWaypoints = j.at("AgentWaypoints").get<std::vector<Vec3Data>>();
  c.KillingRigidbodies = Items<KillingRigidbodyData>(j, "KillingRigidbodies", [](const nlohmann::json& e) {
    KillingRigidbodyData d;
    Checked(e, "Id", d.Id), Checked(e, "Damage", d.Damage), Checked(e, "Annihilation", d.Annihilation);
    d.Impulse = e.at("Impulse");
    d.StartVelocity = Vec(e, "StartVelocity");
    return d;
  });
  c.KillingAnimated = Items<KillingRigidbodyAnimatedData>(j, "KillingAnimated", [](const nlohmann::json& e) {
    KillingRigidbodyAnimatedData d;
    Checked(e, "Id", d.Id), Checked(e, "Damage", d.Damage), Checked(e, "Annihilation", d.Annihilation);
    d.Impulse = e.at("Impulse"), d.Speed = e.at("Speed"), d.Acceleration = e.at("Acceleration");
    d.TargetPosition = Vec(e, "TargetPosition"), d.TargetRotation = Vec(e, "TargetRotation");
    return d;
  });
  // The five numbers are positional: smoothing first, then left, right, up and down.
  const auto& look = j.at("LookAt");
  c.LookAtSmoothing = look.at(0), c.LookAtLeft = look.at(1), c.LookAtRight = look.at(2);
  c.LookAtUp = look.at(3), c.LookAtDown = look.at(4);
  c.DistanceToDisableGlass = j.at("DistanceToDisableGlass");
  c.Checkpoints = Items<CheckpointData>(j, "Checkpoints", [](const nlohmann::json& e) {
    CheckpointData d;
    Checked(e, "Id", d.Id), Checked(e, "CheckpointNumber", d.CheckpointNumber);
    return d;
  });
  // Each handler carries two lists of its own, both required and both allowed to be empty.
  c.ExplosionHandlers = Items<ExplosionHandlerData>(j, "ExplosionHandlers", [](const nlohmann::json& e) {
    ExplosionHandlerData d;
    Checked(e, "Id", d.Id);
    CheckedList(e, "ExplosionTargetIds", d.ExplosionTargetIds);
    CheckedList(e, "ActivateElementIds", d.ActivateElementIds);
    return d;
  });
  c.Annihilators = Items<AnnihilatorData>(j, "Annihilators", [](const nlohmann::json& e) {
    AnnihilatorData d;
    Checked(e, "Id", d.Id);
    d.Distance = e.at("Distance");
    return d;
  });
  c.SecondaryHostages = Items<SecondaryHostageData>(j, "SecondaryHostages", [](const nlohmann::json& e) {
    SecondaryHostageData d;
    Checked(e, "Id", d.Id), Checked(e, "PrefabId", d.PrefabId), Checked(e, "TriggerId", d.TriggerId);
    Checked(e, "SpawnerId", d.SpawnerId);
    d.InitialSpeed = e.at("InitialSpeed"), d.DistanceToEqualSpeed = e.at("DistanceToEqualSpeed");
    return d;
  });
  c.Elevators = Items<ObstacleLogicElevatorData>(j, "Elevators", [](const nlohmann::json& e) {
    ObstacleLogicElevatorData d;
    Checked(e, "Id", d.Id), Checked(e, "HostagePoint", d.HostagePoint);
    d.EnterTime = e.at("EnterTime"), d.ElevateTime = e.at("ElevateTime"), d.ExitTime = e.at("ExitTime");
    return d;
  });
  c.BridgeImpulseDatas = Items<BridgeImpulseData>(j, "BridgeImpulseDatas", [](const nlohmann::json& e) {
    BridgeImpulseData d;
    Checked(e, "Id", d.Id);
    d.Impulse = e.at("Impulse");
    d.Direction = Vec(e, "Direction");
    return d;
  });
  c.GeneratedBuildingDatas = Items<GeneratedBuildingData>(j, "GeneratedBuildingDatas", [](const nlohmann::json& e) {
    GeneratedBuildingData d;
    Checked(e, "Id", d.Id);
    d.ColliderSize = Vec(e, "ColliderSize"), d.ColliderCenter = Vec(e, "ColliderCenter");
    return d;
  });
  return c;
}

// Writes one array per block kind, even when it has no records, because BlocksFromJson looks the
// keys up with at() and would throw on an absent one. Records keep the order of their lists.
nlohmann::json BlocksToJson(const ChunkBlocks& b) {
  using nlohmann::json;
  // Starts as null and becomes an object at the first keyed access.
  json out;
  auto& pc = out["patternControllers"] = json::array();
  // These records are reduced to their ids, so the array is plain numbers such as [3, 8] rather
  // than objects.
  for (const auto& d : b.Get<PatternControllerExtensionData>()) pc.push_back(d.Id());
  auto& rb = out["roundBounds"] = json::array();
  // A braced list made up of pairs that start with a string becomes an object, so each push adds
  // one keyed record.
  for (const auto& d : b.Get<RoundPatternBoundsExtensionData>())
    rb.push_back({{"id", d.Id}, {"additionalDegree", d.AdditionalDegree}, {"startDirection", d.StartDirection}});
  auto& tu = out["tutorials"] = json::array();
  for (const auto& d : b.Get<TutorialExtensionData>())
    tu.push_back(
        {{"id", d.Id}, {"startProgress", d.StartProgress}, {"targetObject", d.TargetObject}, {"type", d.Type}});
  auto& en = out["enablers"] = json::array();
  for (const auto& d : b.Get<DifficultyEnemyEnablerData>())
    en.push_back({{"id", d.Id},
                  {"default", d.EnableOnDefault},
                  {"easy", d.EnableOnEasy},
                  {"normal", d.EnableOnNormal},
                  {"hard", d.EnableOnHard}});
  // The phases are nested through the EnemyPhaseData overload.
  auto& em = out["enemies"] = json::array();
  for (const auto& d : b.Get<EnemyData>())
    em.push_back({{"id", d.Id},
                  {"attentionPercent", d.AttentionPercent},
                  {"shootPercent", d.ShootPercent},
                  {"idleState", d.IdleState},
                  {"aimShootState", d.AimShootState},
                  {"afterShootState", d.AfterShootState},
                  {"stunTime", d.StunTime},
                  {"killByGravity", d.KillByGravity},
                  {"phases", d.Phases}});
  auto& ps = out["pathSegments"] = json::array();
  for (const auto& d : b.Get<PathSegmentData>())
    ps.push_back({{"id", d.Id},
                  {"segmentStart", d.SegmentStart},
                  {"segmentEnd", d.SegmentEnd},
                  {"restoreTime", d.RestoreTime},
                  {"timeCurve", d.TimeCurve},
                  {"linkedEnemies", d.LinkedEnemies}});
  // The key is explosionPrefab while the field is spelled EplosionPrefab; the reader uses the same
  // pair.
  auto& ex = out["explosives"] = json::array();
  for (const auto& d : b.Get<ExplosiveData>())
    ex.push_back({{"id", d.Id},
                  {"radius", d.Radius},
                  {"force", d.Force},
                  {"delay", d.Delay},
                  {"damage", d.Damage},
                  {"isSequence", d.IsSequence},
                  {"agentRadius", d.AgentRadius},
                  {"explosionPrefab", d.EplosionPrefab}});
  auto& rg = out["rigidbodies"] = json::array();
  for (const auto& d : b.Get<RigidbodyData>()) rg.push_back({{"id", d.Id}, {"mass", d.Mass}});
  auto& cl = out["childLinks"] = json::array();
  for (const auto& d : b.Get<ChildTransformLinkData>()) cl.push_back({{"id", d.Id}, {"children", d.ChildrenData}});
  // The three end point fields are folded into one x, y, z array, and the curve is nested through
  // its own overload.
  auto& am = out["airMovements"] = json::array();
  for (const auto& d : b.Get<AirEnemyMovementData>())
    am.push_back({{"id", d.Id},
                  {"endPoint", {d.EndPointX, d.EndPointY, d.EndPointZ}},
                  {"curve", d.MovementCurve},
                  {"loop", d.Loop},
                  {"startOnAttention", d.StartOnAttention}});
  // Null stands for "no cover block", so the key is present either way. Both branches must be
  // json, hence the explicit json(nullptr).
  out["coverMode"] = b.cover.IsCorrect ? CoverToJson(b.cover) : json(nullptr);
  auto& hi = out["hidden"] = json::array();
  for (const auto& d : b.hidden) hi.push_back(d.Id);
  return out;
}

// Appends to the lists in b, so it expects an empty one; a second run on the same object would
// double the records. If a value throws, the records read so far stay in b, and the caller has to
// drop it.
void BlocksFromJson(const nlohmann::json& j, ChunkBlocks& b) {
  std::vector<uint16_t> ids;
  CheckedList(j, "patternControllers", ids);
  for (uint16_t id : ids) b.Get<PatternControllerExtensionData>().emplace_back(id);
  for (const auto& e : j.at("roundBounds")) {
    RoundPatternBoundsExtensionData d;
    Checked(e, "id", d.Id);
    d.AdditionalDegree = e.at("additionalDegree");
    // Narrower than a fit test: a start direction of 1 fits a float but is refused here.
    d.StartDirection = CheckedStartDirection(e.at("startDirection").get<float>());
    b.Get<RoundPatternBoundsExtensionData>().push_back(d);
  }
  for (const auto& e : j.at("tutorials")) {
    TutorialExtensionData d;
    Checked(e, "id", d.Id), Checked(e, "targetObject", d.TargetObject), Checked(e, "type", d.Type);
    d.StartProgress = e.at("startProgress");
    b.Get<TutorialExtensionData>().push_back(d);
  }
  for (const auto& e : j.at("enablers")) {
    DifficultyEnemyEnablerData d;
    Checked(e, "id", d.Id);
    d.EnableOnDefault = e.at("default"), d.EnableOnEasy = e.at("easy"), d.EnableOnNormal = e.at("normal");
    d.EnableOnHard = e.at("hard");
    b.Get<DifficultyEnemyEnablerData>().push_back(d);
  }
  // Ids and the three states are range-tested; the percentages, stun time and gravity flag are
  // assigned directly. The record is moved into the list, which spares copying its phases.
  for (const auto& e : j.at("enemies")) {
    EnemyData d;
    Checked(e, "id", d.Id), Checked(e, "idleState", d.IdleState), Checked(e, "aimShootState", d.AimShootState);
    Checked(e, "afterShootState", d.AfterShootState);
    d.AttentionPercent = e.at("attentionPercent"), d.ShootPercent = e.at("shootPercent");
    d.StunTime = e.at("stunTime"), d.KillByGravity = e.at("killByGravity");
    d.Phases = e.at("phases").get<std::vector<EnemyPhaseData>>();
    b.Get<EnemyData>().push_back(std::move(d));
  }
  for (const auto& e : j.at("pathSegments")) {
    PathSegmentData d;
    Checked(e, "id", d.Id);
    d.SegmentStart = e.at("segmentStart"), d.SegmentEnd = e.at("segmentEnd"), d.RestoreTime = e.at("restoreTime");
    d.TimeCurve = e.at("timeCurve");
    // The list form checks each linked id, so a single one that is too large fails the read.
    CheckedList(e, "linkedEnemies", d.LinkedEnemies);
    b.Get<PathSegmentData>().push_back(std::move(d));
  }
  // Id, damage and prefab id go through Checked, so a fraction is refused for an integer field
  // among them; radius, force and delay are assigned directly.
  for (const auto& e : j.at("explosives")) {
    ExplosiveData d;
    Checked(e, "id", d.Id), Checked(e, "damage", d.Damage), Checked(e, "explosionPrefab", d.EplosionPrefab);
    d.Radius = e.at("radius"), d.Force = e.at("force"), d.Delay = e.at("delay");
    d.IsSequence = e.at("isSequence"), d.AgentRadius = e.at("agentRadius");
    b.Get<ExplosiveData>().push_back(d);
  }
  for (const auto& e : j.at("rigidbodies")) {
    RigidbodyData d;
    Checked(e, "id", d.Id);
    d.Mass = e.at("mass");
    b.Get<RigidbodyData>().push_back(d);
  }
  for (const auto& e : j.at("childLinks")) {
    ChildTransformLinkData d;
    Checked(e, "id", d.Id);
    // Each child goes through the ChildTransformData reader, which demands three int16_t numbers
    // for position, rotation and scale.
    d.ChildrenData = e.at("children").get<std::vector<ChildTransformData>>();
    b.Get<ChildTransformLinkData>().push_back(std::move(d));
  }
  for (const auto& e : j.at("airMovements")) {
    AirEnemyMovementData d;
    Checked(e, "id", d.Id);
    std::vector<int16_t> p;
    CheckedList(e, "endPoint", p);
    // Must precede the indexing below: with [10, 20] there is no p[2] to read.
    if (p.size() != 3) throw ChunkWriteError("endPoint needs three numbers");
    d.EndPointX = p[0], d.EndPointY = p[1], d.EndPointZ = p[2];
    d.MovementCurve = e.at("curve"), d.Loop = e.at("loop"), d.StartOnAttention = e.at("startOnAttention");
    b.Get<AirEnemyMovementData>().push_back(std::move(d));
  }
  // Null leaves the cover block at its default, which then counts as absent when written again.
  // The key itself must still exist.
  if (!j.at("coverMode").is_null()) b.cover = CoverFromJson(j.at("coverMode"));
  // ids still holds the pattern controllers read at the top; CheckedList clears it first, so they
  // do not end up in hidden.
  CheckedList(j, "hidden", ids);
  for (uint16_t id : ids) b.hidden.push_back({id});
}

}  // namespace

// Produces an object with the keys objects, parents and blocks, the three that ChunkFileFromJson
// requires.
nlohmann::json ChunkFileToJson(const ChunkFile& file) {
  nlohmann::json parents = nlohmann::json::array();
  // Two numbers in braces form an array, so object 5 under object 2 is written as [5, 2].
  for (const auto& p : file.parents) parents.push_back({p.Id, p.ParentId});
  return {{"objects", file.objects}, {"parents", parents}, {"blocks", BlocksToJson(file.blocks)}};
}

// Builds the result in a local, so an exception from a bad value leaves the caller without a
// half-read file.
ChunkFile ChunkFileFromJson(const nlohmann::json& j) {
  ChunkFile file;
  file.objects = j.at("objects").get<std::vector<ChunkTransformData>>();
  for (const auto& p : j.at("parents")) {
    std::vector<uint16_t> pair;
    // CheckedList takes an object and a key, so the pair is wrapped under "p" first. [5, 2] is
    // accepted, [5] fails the count below, and [70000, 2] throws because 70000 exceeds the
    // uint16_t maximum of 65535.
    CheckedList(nlohmann::json{{"p", p}}, "p", pair);
    if (pair.size() != 2) throw ChunkWriteError("a parent record is [child, parent]");
    file.parents.push_back({pair[0], pair[1]});
  }
  BlocksFromJson(j.at("blocks"), file.blocks);
  return file;
}

}  // namespace ChunkSaveSystem
