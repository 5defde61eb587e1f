/*
 * Builds the enemy, boss, hostage, player, preview and prop templates in code and registers each
 * under a path. A registration hands over a builder; when run, the builder creates a fresh object
 * tree and returns its root. Character builders go the same way: BuildCharacter makes the root,
 * skeleton, colliders and animator, the role components are added around the shared Character
 * record, and Finish joins them in a SkinContainer. Templates refer to one another by path, so a
 * renamed path must change wherever it is spelt.
 */
#include "skins/content/SkinTemplates.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <string>

#include "core/components/CustomForward.h"
#include "core/components/Rotator.h"
#include "core/rendering/InstanceRenderController.h"
#include "core/utils/Layers.h"
#include "platform/animation/Animator.h"
#include "platform/engine/Engine.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/CharacterJoint.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/Palette.h"
#include "skins/SkinContainer.h"
#include "skins/animators/SkinAnimators.h"
#include "skins/bodies/SkinBodies.h"
#include "skins/content/Skeleton.h"
#include "skins/effects/SkinEffects.h"
#include "skins/links/CharacterPreviews.h"
#include "skins/links/CharacterSkinLink.h"
#include "skins/ragdolls/PlowRagdolls.h"
#include "skins/ragdolls/SkinRagdolls.h"
#include "skins/renderers/CockroachSkinMeshRenderer.h"
#include "skins/renderers/ConfigurableSkinMeshRenderer.h"
#include "skins/renderers/EnemyPartsSkinMeshRenderer.h"
#include "skins/renderers/HeroicSkinMeshRenderer.h"
#include "skins/renderers/EnemyColoredSkinMeshRenderer.h"
#include "skins/renderers/PlayerSkinMeshRenderer.h"
#include "skins/renderers/SimpleSkinMeshRenderers.h"
#include "skins/sources/SkinSources.h"
#include "core/utils/TransformExtension.h"
#include "skins/weapons/SkinWeapons.h"

namespace Game::Skins {

namespace {

using Content::PartKind;
using Platform::Color;
using Platform::GameObject;
using Platform::Vector3;

std::shared_ptr<const Platform::Material> MakeMaterial(const char* name, Color color) {
  auto m = std::make_shared<Platform::Material>();
  m->name = name;
  m->color = color;
  return m;
}

// Shades of the palette's hues: one set apart from another, still clearly red.
Color Shade(Color c, float k) { return {std::min(c.r * k, 1.0f), c.g * k, c.b * k, 1}; }

const Color kPlates{0.55f, 0.56f, 0.58f, 1};
const Color kGun{0.2f, 0.2f, 0.22f, 1};
// What a bean hostage falls apart into: its model's name followed by " Half".
constexpr const char* kBeanHalfTemplate = "Characters/Hostages/Men Half";

void Register(std::string_view path, std::function<GameObject*()> builder) {
  // A path that already has a template keeps it and the new builder is dropped, so an earlier
  // registration takes precedence.
  auto& registry = Platform::Registry::Instance();
  if (!registry.HasTemplate(std::string(path))) registry.RegisterTemplate(std::string(path), std::move(builder));
}

std::string Leaf(std::string_view path) {
  // "Skins/Enemies/Alien" gives "Alien"; a path without a slash is returned whole.
  size_t slash = path.rfind('/');
  return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

// A part model: one skinned renderer over the part's bones and its link.
void AddLinkedRenderer(GameObject& go, PartKind kind, std::shared_ptr<const Platform::Material> material) {
  auto* renderer = go.AddComponent<Platform::SkinnedMeshRenderer>();
  // The shared piece list is copied, so one renderer's offsets can change without touching the
  // other models of that kind.
  renderer->pieces = Content::PiecesOf(kind);
  renderer->material = std::move(material);
  // The link is given bone names only; no bone is bound here. RegisterDummy shows the later step,
  // where SetBones matches the names to a real skeleton.
  go.AddComponent<CharacterSkinLink>()->Setup(renderer, Content::LinkNamesOf(kind));
}

// Every copy of a part shares its template's material, as an asset would.
void RegisterPart(std::string_view path, PartKind kind, Color color, bool plates = false) {
  auto material = MakeMaterial("part", color);
  auto plateMaterial = MakeMaterial("plates", kPlates);
  // The builder keeps the path as a view, here and in the other Register functions, so the
  // characters must outlive the registration: pass a literal or a static string. Both materials
  // are captured by shared pointer, which keeps them alive for later builds.
  Register(path, [path, kind, material, plateMaterial, plates] {
    GameObject* root = Platform::Engine::Current().CreateGameObject(Leaf(path));
    AddLinkedRenderer(*root, kind, material);
    if (plates) {
      // The plates are a second renderer for the same bones, with the piece offsets scaled by
      // 1.08, 0.7 and 1.12: the chest's 0.4 by 0.26 by 0.22 m box becomes about 0.43 by 0.18 by
      // 0.25. They get a link of their own, since a link is set up with one renderer.
      GameObject* p = Platform::Engine::Current().CreateGameObject("Plates", &root->GetTransform());
      AddLinkedRenderer(*p, kind, plateMaterial);
      // The plates sit a little proud of the body.
      for (auto& piece : p->GetComponent<Platform::SkinnedMeshRenderer>()->pieces)
        piece.offset = piece.offset * Platform::TRS({0, 0, 0}, Platform::QuatIdentity, {1.08f, 0.7f, 1.12f});
    }
    return root;
  });
}

// --- characters -------------------------------------------------------------------

struct Character {
  // Scratch record for one builder run: it carries the objects made by BuildCharacter to the Add
  // helpers and Finish, and frees nothing.
  GameObject* Root = nullptr;
  std::array<GameObject*, Content::kBoneCount> Bones{};
  GameObject* Model = nullptr;
  // HipsBody and ChestBody are null unless the character was built with a live ragdoll; HeadBody
  // is set either way. The Chest and Hips colliders below follow the same rule, so code that takes
  // them must allow null.
  Platform::Rigidbody *HipsBody = nullptr, *ChestBody = nullptr, *HeadBody = nullptr;
  Platform::Collider *Full = nullptr, *Neck = nullptr, *Head = nullptr, *Chest = nullptr, *Hips = nullptr;
  Platform::Animator* Animator = nullptr;
};

// Indices into Content::Bones(), so a change to the order of that table must be repeated here, and
// at the bare 6 for the left forearm in AddWeapon.
constexpr size_t kHipsBone = 0, kChestBone = 2, kHeadBone = 4, kRightForeArm = 8;

// Root (container, full and neck colliders, tag "KillableRagdoll", layer),
// skeleton with head, chest and hips bodies, the template's own full model,
// the part parent and the animator.
Character BuildCharacter(std::string_view path, Layers layer, const char* controller, Color modelColor,
                         bool liveRagdoll = true) {
  // One material per colour for every character model, as an asset would be.
  static std::vector<std::pair<Color, std::shared_ptr<const Platform::Material>>> modelMaterials;
  // Matched by exact colour value, so characters of one colour share one material; a shade that
  // differs slightly gets its own.
  auto found = std::find_if(modelMaterials.begin(), modelMaterials.end(),
                            [&](const auto& m) { return m.first == modelColor; });
  if (found == modelMaterials.end()) {
    modelMaterials.emplace_back(modelColor, MakeMaterial("model", modelColor));
    // Growing the vector may invalidate the iterator, so it is taken again from the new last
    // element.
    found = std::prev(modelMaterials.end());
  }
  auto& engine = Platform::Engine::Current();
  Character c;
  c.Root = engine.CreateGameObject(Leaf(path));
  c.Root->SetTag(Tags::KillableRagdoll);
  c.Root->SetLayer(LayerIndex(layer));
  // The capsule is 1.8 m high around y 0.9, so it runs from the ground to 1.8 m. The neck capsule
  // covers 1.4 to 1.6 m and also sits on the root, so it does not follow the neck bone.
  auto* full = c.Root->AddComponent<Platform::CapsuleCollider>();
  full->SetCenter({0, 0.9f, 0});
  full->SetHeight(1.8f);
  full->SetRadius(0.3f);
  auto* neck = c.Root->AddComponent<Platform::CapsuleCollider>();
  neck->SetCenter({0, 1.5f, 0});
  neck->SetHeight(0.2f);
  neck->SetRadius(0.08f);
  c.Full = full;
  c.Neck = neck;
  GameObject* skeleton = engine.CreateGameObject("Skeleton", &c.Root->GetTransform());
  c.Bones = Content::BuildSkeleton(skeleton->GetTransform());
  for (GameObject* bone : c.Bones) bone->SetLayer(LayerIndex(layer));
  auto* head = c.Bones[kHeadBone]->AddComponent<Platform::SphereCollider>();
  head->SetCenter({0, 0.12f, 0});
  head->SetRadius(0.13f);
  c.Head = head;
  // Characters with a recorded ragdoll skip this block: their hips and chest get no collider, body
  // or joint here. AddRunningRagdoll records the same box sizes instead, so change both together.
  if (liveRagdoll) {
    auto* chest = c.Bones[kChestBone]->AddComponent<Platform::BoxCollider>();
    chest->SetCenter({0, 0.12f, 0});
    chest->SetSize({0.4f, 0.3f, 0.22f});
    auto* hips = c.Bones[kHipsBone]->AddComponent<Platform::BoxCollider>();
    hips->SetSize({0.34f, 0.2f, 0.2f});
    c.Chest = chest;
    c.Hips = hips;
    c.HipsBody = c.Bones[kHipsBone]->AddComponent<Platform::Rigidbody>();
    c.ChestBody = c.Bones[kChestBone]->AddComponent<Platform::Rigidbody>();
    // Kinematic bodies are not pushed by forces, so the bones follow their transforms until a
    // ragdoll takes over.
    for (auto* b : {c.HipsBody, c.ChestBody}) b->SetKinematic(true);
    auto* spine = c.Bones[kChestBone]->AddComponent<Platform::CharacterJoint>();
    spine->SetConnectedBody(c.HipsBody);
  }
  c.HeadBody = c.Bones[kHeadBone]->AddComponent<Platform::Rigidbody>();
  c.HeadBody->SetKinematic(true);
  // Without a chest body the head has nothing to hang from and gets no joint here; the running
  // ragdoll's head record names the chest instead.
  if (c.ChestBody) c.Bones[kHeadBone]->AddComponent<Platform::CharacterJoint>()->SetConnectedBody(c.ChestBody);
  c.Model = engine.CreateGameObject("Model", &c.Root->GetTransform());
  auto* model = c.Model->AddComponent<Platform::SkinnedMeshRenderer>();
  model->pieces = Content::PiecesOf(PartKind::Full);
  model->material = found->second;
  // All 15 bones in table order, the same order as the Full piece list, so piece i moves with bone
  // i.
  std::vector<Platform::Transform*> bones;
  for (GameObject* b : c.Bones) bones.push_back(&b->GetTransform());
  model->SetBones(bones);
  model->SetRootBone(&c.Bones[kHipsBone]->GetTransform());
  c.Animator = c.Root->AddComponent<Platform::Animator>();
  // The hostage builders read their classic controller back from this animator, so it must be
  // loaded before the roles are added.
  c.Animator->LoadController(controller);
  return c;
}

BaseSkinBody::Refs BodyRefs(const Character& c) {
  // Where the hips have no body the head's body stands in, so this reference is not left null.
  return {c.Bones[kHeadBone], c.HeadBody, c.HipsBody ? c.HipsBody : c.HeadBody, c.Full, c.Head, c.Neck,
          c.Bones[kChestBone]};
}

template <typename BodyT = BaseSkinBody>
BodyT* AddBody(Character& c) {
  auto* body = c.Root->AddComponent<BodyT>();
  body->SetRefs(BodyRefs(c));
  return body;
}

PlayerSkinRagdoll* AddBoneRagdoll(Character& c) {
  auto* ragdoll = c.Root->AddComponent<PlayerSkinRagdoll>();
  std::vector<Platform::Rigidbody*> bodies;
  std::vector<Platform::Collider*> colliders;
  // Absent bodies and colliders are left out: a live character gives three of each, one without a
  // live ragdoll just the head's.
  for (auto* b : {c.HipsBody, c.ChestBody, c.HeadBody})
    if (b) bodies.push_back(b);
  for (auto* col : {c.Hips, c.Chest, c.Head})
    if (col) colliders.push_back(col);
  ragdoll->SetParts(bodies, colliders);
  return ragdoll;
}

// The heavy that ploughs through the props: its bones fall as a ragdoll, the
// hips stay solid to shove the pieces, and its full collider breaks what it
// runs into. A bone ragdoll stands in while no maker is installed.
BaseSkinRagdoll* AddPlowRagdoll(Character& c) {
  // This needs the live hips and chest bodies, so a ploughing character must be built with
  // liveRagdoll true.
  if (BaseSkinRagdoll* ragdoll =
          PlowRagdolls::Add(*c.Root, {c.HipsBody, c.ChestBody, c.HeadBody}, {c.Chest, c.Head}, {c.Hips}))
    return ragdoll;
  return AddBoneRagdoll(c);
}

// The cover runner keeps its bone ragdoll as records until it first falls.
RunningSkinRagdoll* AddRunningRagdoll(Character& c) {
  auto* collector = c.Root->AddComponent<RagdollCollector>();
  std::vector<RagdollCollector::BoxJointData> boxes;
  RagdollCollector::BoxJointData hips;
  hips.Target = c.Bones[kHipsBone];
  hips.Collider.Size = {0.34f, 0.2f, 0.2f};
  hips.Rigidbody.Mass = 3;
  RagdollCollector::BoxJointData chest;
  chest.Target = c.Bones[kChestBone];
  chest.Collider.Center = {0, 0.12f, 0};
  chest.Collider.Size = {0.4f, 0.3f, 0.22f};
  chest.Rigidbody.Mass = 3;
  // Connected by object, not by body, since the hips have no Rigidbody yet.
  chest.Joint.ConnectedBody = c.Bones[kHipsBone];
  // Hips first: its joint would have no body to connect to, so it has none.
  hips.Joint.ConnectedBody = Platform::Handle<GameObject>();
  boxes.push_back(hips);
  boxes.push_back(chest);
  RagdollCollector::HeadJointData head;
  head.Target = c.Bones[kHeadBone];
  head.Joint.ConnectedBody = c.Bones[kChestBone];
  BoxColliderSerializator bodyCollider;
  bodyCollider.Center = {0, 0.9f, 0};
  bodyCollider.Size = {0.5f, 1.8f, 0.4f};
  collector->SetRecords({}, std::move(boxes), head, bodyCollider);
  auto* ragdoll = c.Root->AddComponent<RunningSkinRagdoll>();
  // The head has the only body at this point, so it fills both places, as in BodyRefs.
  ragdoll->SetParts(c.HeadBody, c.HeadBody, collector);
  return ragdoll;
}

template <typename AnimatorT>
AnimatorT* AddAnimator(Character& c) {
  auto* a = c.Root->AddComponent<AnimatorT>();
  a->SetAnimator(c.Animator);
  return a;
}

// Last step of each character builder: the roles must exist by now, because the container takes
// them all in one call. The weapon may be null, as it is for hostages and the player.
GameObject* Finish(Character& c, BaseSkinBody* body, BaseSkinMeshRenderer* renderer, BaseSkinEffects* effects,
                   BaseSkinAnimator* animator, BaseSkinRagdoll* ragdoll, BaseSkinWeapon* weapon) {
  // Parts go on the skin root, so the skin parent's parent is the owner's own
  // object (where bosses set their scale).
  renderer->SetSkeleton(c.Bones[kHipsBone], c.Root);
  // A dissolvable renderer draws the template's own model, so it receives that model's renderer.
  // For other kinds the model is hidden, or it would show together with what they put on.
  if (auto* d = dynamic_cast<DissolvableSkinMeshRenderer*>(renderer))
    d->SetRenderer(c.Model->GetComponent<Platform::SkinnedMeshRenderer>());
  else c.Model->SetActive(false);
  auto* container = c.Root->AddComponent<SkinContainer>();
  container->SetRoles({body, animator, ragdoll, renderer, weapon, effects});
  return c.Root;
}

template <typename WeaponT>
WeaponT* AddWeapon(Character& c, const char* gun) {
  // The slot lies 0.3 m down the forearm, just past the capsule's end at 0.29 m, where a hand
  // would be.
  GameObject* slot = Platform::Engine::Current().CreateGameObject("RightHandSlot", &c.Bones[kRightForeArm]->GetTransform());
  slot->GetTransform().SetLocalPosition({0, -0.3f, 0.05f});
  // Bone 6 is LeftForeArm. The right slot comes first in the list given to SetWeapon.
  GameObject* left = Platform::Engine::Current().CreateGameObject("LeftHandSlot", &c.Bones[6]->GetTransform());
  left->GetTransform().SetLocalPosition({0, -0.3f, 0.05f});
  auto* w = c.Root->AddComponent<WeaponT>();
  w->SetWeapon({slot, left}, Platform::Template{gun});
  return w;
}

// --- the enemy family -------------------------------------------------------------

template <typename SourceT>
void RegisterPartsEnemy(std::string_view path, bool cover, Layers layer = Layers::Enemy) {
  Register(path, [path, cover, layer] {
    // `cover` settles four choices that belong together: the Runner controller, no live chest and
    // hips bodies, the running animator and the recorded ragdoll. Mixing them would, for example,
    // leave a bone ragdoll with the head alone.
    Character c = BuildCharacter(path, layer, cover ? "Animators/Runner" : "Animators/Enemy", Platform::Palette::kEnemy,
                                 !cover);
    auto* source = c.Root->AddComponent<SourceT>();
    auto* renderer = c.Root->AddComponent<EnemyPartsSkinMeshRenderer>();
    renderer->SetSource(source);
    // The cast gives both branches one type; pointers to two sibling classes have no common type
    // in a conditional expression.
    BaseSkinAnimator* animator = cover ? static_cast<BaseSkinAnimator*>(AddAnimator<RunningSkinAnimator>(c))
                                       : AddAnimator<EnemySkinAnimator>(c);
    BaseSkinRagdoll* ragdoll = cover ? static_cast<BaseSkinRagdoll*>(AddRunningRagdoll(c)) : AddBoneRagdoll(c);
    // C++ does not fix the order in which these arguments are evaluated, so the components they
    // add may come in varying order. What depends on order, such as giving the renderer its
    // source, is done in the statements above.
    return Finish(c, AddBody(c), renderer, c.Root->AddComponent<BaseSkinEffects>(), animator, ragdoll,
                  AddWeapon<TerroristSkinWeapon>(c, "Weapons/Enemy/pistol"));
  });
}

void RegisterArmored(std::string_view path) {
  Register(path, [path] {
    Character c = BuildCharacter(path, Layers::Enemy, "Animators/Enemy", Platform::Palette::kEnemy);
    auto* source = c.Root->AddComponent<EnemyPartsSourceFixed>();
    // These paths must match ones registered in EnsureRegistered. The head is the plain Smith one;
    // only body and legs carry plates.
    source->SetPrefabs({"Characters/Parts/Smith head"}, {"Characters/Parts/Armored body"},
                       {"Characters/Parts/Armored legs"});
    auto* renderer = c.Root->AddComponent<EnemyPartsSkinMeshRenderer>();
    renderer->SetSource(source);
    // The robot's body rule is used here, so the head collider is not solid while the other
    // colliders are.
    return Finish(c, AddBody<RobotSkinBody>(c), renderer, c.Root->AddComponent<BaseSkinEffects>(),
                  AddAnimator<EnemySkinAnimator>(c), AddBoneRagdoll(c),
                  AddWeapon<TerroristSkinWeapon>(c, "Weapons/Enemy/automate"));
  });
}

void RegisterCockroach(std::string_view path) {
  Register(path, [path] {
    Character c = BuildCharacter(path, Layers::Enemy, "Animators/Runner", Platform::Palette::kEnemy, false);
    // The cockroach look is this flattened cube: 0.5 by 0.2 by 0.8 m, centred at 0.15 m, so it
    // spans 0.05 to 0.25 m above the ground. The human skeleton is still built, because body,
    // ragdoll and weapon hang on its bones.
    GameObject* shell = Platform::Engine::Current().CreateGameObject("Shell", &c.Root->GetTransform());
    shell->GetTransform().SetLocalPosition({0, 0.15f, 0});
    shell->GetTransform().SetLocalScale({0.5f, 0.2f, 0.8f});
    auto* mesh = shell->AddComponent<Platform::MeshRenderer>();
    mesh->mesh = Platform::Mesh::Builtin(Platform::BuiltinMesh::Cube);
    // Made inside the builder, so each cockroach has a material of its own and a change to one
    // leaves the rest alone.
    mesh->material = std::make_shared<Platform::Material>(*MakeMaterial("cockroach", Shade(Platform::Palette::kEnemy, 0.6f)));
    auto* instancing = shell->AddComponent<InstanceRenderController>();
    auto* renderer = c.Root->AddComponent<CockroachSkinMeshRenderer>();
    renderer->SetInstanceRender(instancing);
    return Finish(c, AddBody(c), renderer, c.Root->AddComponent<CockroachSkinEffects>(),
                  AddAnimator<RunningSkinAnimator>(c), AddRunningRagdoll(c),
                  AddWeapon<TerroristSkinWeapon>(c, "Weapons/Enemy/pistol"));
  });
}

template <typename RendererT, typename WeaponT, typename SourceT = void>
void RegisterBoss(std::string_view path, bool cover, bool plough = false) {
  Register(path, [path, cover, plough] {
    // The last argument keeps live bodies for all but the plain cover bosses.
    // "Skins/Heroic/BossCover" has cover and plough set, so !true || true gives a Runner with live
    // bodies; "Skins/Heroic/TerroristCover" has cover alone and gets none.
    Character c = BuildCharacter(path, Layers::Enemy, cover ? "Animators/Runner" : "Animators/Enemy",
                                 Platform::Palette::kBoss, !cover || plough);
    BaseSkinMeshRenderer* renderer = nullptr;
    // A void source marks a renderer that takes none; the other branch is dropped at compile time,
    // so such a renderer needs no SetSource.
    if constexpr (std::is_void_v<SourceT>) {
      renderer = c.Root->AddComponent<RendererT>();
    } else {
      auto* r = c.Root->AddComponent<RendererT>();
      r->SetSource(c.Root->AddComponent<SourceT>());
      renderer = r;
    }
    BaseSkinAnimator* animator = cover ? static_cast<BaseSkinAnimator*>(AddAnimator<RunningSkinAnimator>(c))
                                       : AddAnimator<HeroicSkinAnimator>(c);
    // Plough is tested first, since a ploughing boss may also be a cover one; tested after cover
    // it would get the recorded ragdoll while its bodies are already live.
    BaseSkinRagdoll* ragdoll = plough  ? AddPlowRagdoll(c)
                               : cover ? static_cast<BaseSkinRagdoll*>(AddRunningRagdoll(c))
                                       : AddBoneRagdoll(c);
    return Finish(c, AddBody(c), renderer, c.Root->AddComponent<HeroicSkinEffects>(), animator, ragdoll,
                  AddWeapon<WeaponT>(c, "Weapons/Enemy/heavy"));
  });
}

// Enemies of the creature families: terrorist parts on a body and effects of
// their own (their own blood, death sound and, for aliens, a wider head).
template <typename BodyT, typename EffectsT>
void RegisterFamilyEnemy(std::string_view path, float shade) {
  Register(path, [path, shade] {
    Character c = BuildCharacter(path, Layers::Enemy, "Animators/Enemy", Shade(Platform::Palette::kEnemy, shade));
    auto* source = c.Root->AddComponent<EnemyPartsSourceTerroristSkinType>();
    auto* renderer = c.Root->AddComponent<EnemyPartsSkinMeshRenderer>();
    renderer->SetSource(source);
    auto* body = AddBody<BodyT>(c);
    // With the neck in its head list the alien's neck also stops being solid, unlike the robot's.
    // SetHeadColliders belongs to AlienSkinBody, hence the compile-time test.
    if constexpr (std::is_same_v<BodyT, AlienSkinBody>) body->SetHeadColliders({c.Head, c.Neck});
    return Finish(c, body, renderer, c.Root->AddComponent<EffectsT>(), AddAnimator<EnemySkinAnimator>(c),
                  AddBoneRagdoll(c), AddWeapon<TerroristSkinWeapon>(c, "Weapons/Enemy/pistol"));
  });
}

// Enemies whose renderer alone dresses them: the coloured part sets, the
// plain simple look and the world's own texture.
template <typename RendererT, typename WeaponT = TerroristSkinWeapon>
void RegisterRendererEnemy(std::string_view path, bool cover, const char* gun = "Weapons/Enemy/pistol",
                           Color color = Platform::Palette::kEnemy) {
  // `gun` is kept as a bare pointer, so like the path it must point to a literal or something that
  // lives as long.
  Register(path, [path, cover, gun, color] {
    Character c = BuildCharacter(path, Layers::Enemy, cover ? "Animators/Runner" : "Animators/Enemy", color, !cover);
    auto* renderer = c.Root->AddComponent<RendererT>();
    BaseSkinAnimator* animator = cover ? static_cast<BaseSkinAnimator*>(AddAnimator<RunningSkinAnimator>(c))
                                       : AddAnimator<EnemySkinAnimator>(c);
    BaseSkinRagdoll* ragdoll = cover ? static_cast<BaseSkinRagdoll*>(AddRunningRagdoll(c)) : AddBoneRagdoll(c);
    return Finish(c, AddBody(c), renderer, c.Root->AddComponent<BaseSkinEffects>(), animator, ragdoll,
                  AddWeapon<WeaponT>(c, gun));
  });
}

// An enemy dressed as a whole model of the configurable catalogue, the id
// handed over by the skin chooser.
template <typename SourceT>
void RegisterConfigurableEnemy(std::string_view path, const char* gun, Color color) {
  Register(path, [path, gun, color] {
    // There is no cover choice here: enemies registered this way stand on the Enemy controller
    // with a live bone ragdoll.
    Character c = BuildCharacter(path, Layers::Enemy, "Animators/Enemy", color);
    // One source serves renderer, body and effects, so what they take from the catalogue comes
    // from the same entry.
    auto* source = c.Root->AddComponent<SourceT>();
    auto* renderer = c.Root->AddComponent<ConfigurableSkinMeshRenderer>();
    renderer->SetSource(source);
    auto* body = AddBody<ConfigurableSkinBody>(c);
    body->SetSource(source);
    // The default of 2 would climb past the skin root and scale an object above it, if there is
    // one.
    body->ParentHierarchyLevel = 0;  // the skin root itself
    auto* effects = c.Root->AddComponent<ConfigurableSkinEffects>();
    effects->SetSource(source);
    return Finish(c, body, renderer, effects, AddAnimator<EnemySkinAnimator>(c), AddBoneRagdoll(c),
                  AddWeapon<TerroristSkinWeapon>(c, gun));
  });
}

// --- hostages and the player -------------------------------------------------------

template <typename SourceT, typename RendererT = ConfigurableSkinMeshRenderer,
          typename EffectsT = ConfigurableSkinEffects>
void RegisterConfigurableHostage(std::string_view path) {
  Register(path, [path] {
    Character c = BuildCharacter(path, Layers::Hostage, "Animators/Hostage", Platform::Palette::kHostage);
    auto* source = c.Root->AddComponent<SourceT>();
    auto* renderer = c.Root->AddComponent<RendererT>();
    renderer->SetSource(source);
    if constexpr (std::is_same_v<RendererT, BeanSkinMeshRenderer>) renderer->SetHalfPrefabs({{kBeanHalfTemplate}});
    auto* body = AddBody<ConfigurableSkinBody>(c);
    body->SetSource(source);
    body->ParentHierarchyLevel = 0;  // the skin root itself
    auto* effects = c.Root->AddComponent<EffectsT>();
    effects->SetSource(source);
    auto* animator = AddAnimator<GameModeSkinAnimator>(c);
    // The classic controller is the one BuildCharacter loaded; the cover one is loaded here as
    // well, so the animator holds both.
    animator->SetControllers(c.Animator->Controller(),
                             Platform::Engine::Current().GetResources().Load<Platform::AnimatorController>(
                                 "Animators/HostageCover"));
    return Finish(c, body, renderer, effects, animator, AddBoneRagdoll(c), nullptr);
  });
}

template <typename SourceT, Layers L>
void RegisterOutfitted(std::string_view path, const char* controller) {
  Register(path, [path, controller] {
    Character c = BuildCharacter(path, L, controller,
                                 L == Layers::Player ? Platform::Palette::kPlayer : Platform::Palette::kHostage);
    auto* renderer = c.Root->AddComponent<PlayerSkinMeshRenderer>();
    renderer->SetSource(c.Root->AddComponent<SourceT>());
    BaseSkinAnimator* animator = nullptr;
    BaseSkinEffects* effects = nullptr;
    // The layer is a template argument so that this choice is made at compile time. The player
    // gets gun poses and a blood effect, while a hostage gets the pair of classic and cover
    // controllers.
    if constexpr (L == Layers::Player) {
      animator = AddAnimator<PlayerSkinAnimator>(c);
      auto* playerEffects = c.Root->AddComponent<PlayerSkinEffects>();
      playerEffects->SetBloodEffect({"Effects/PlayerHeadBlood"});
      effects = playerEffects;
    } else {
      auto* a = AddAnimator<GameModeSkinAnimator>(c);
      a->SetControllers(c.Animator->Controller(), Platform::Engine::Current().GetResources().Load<Platform::AnimatorController>(
                                                      "Animators/HostageCover"));
      animator = a;
      effects = c.Root->AddComponent<BaseSkinEffects>();
    }
    return Finish(c, AddBody(c), renderer, effects, animator, AddBoneRagdoll(c), nullptr);
  });
}

// A hostage model also carries its own skin switch, which a scene binding
// turns on to dress the model anew from its own mesh and material.
void RegisterFullModel(std::string_view path, Color color, bool hostage = false) {
  Register(path, [path, color, hostage] {
    GameObject* root = Platform::Engine::Current().CreateGameObject(Leaf(path));
    // Made per build, unlike RegisterPart's shared one, so every full model has its own material.
    auto material = MakeMaterial("skin", color);
    AddLinkedRenderer(*root, PartKind::Full, material);
    auto* info = root->AddComponent<AdditionalSkinMeshInfo>();
    info->StunRimSize = 0.3f;
    info->StunRimColor = {1, 1, 0.6f, 1};
    if (hostage) {
      auto* renderer = root->GetComponent<Platform::SkinnedMeshRenderer>();
      // AddLinkedRenderer must have run, as it adds the link and renderer fetched here. The
      // material is moved on this last use; the renderer already holds its own pointer to it.
      root->AddComponent<HostageSkinLink>()->Setup(root, root->GetComponent<CharacterSkinLink>(), renderer,
                                                   renderer->pieces, std::move(material));
    }
    return root;
  });
}

void RegisterBox(std::string_view path, Vector3 size, Color color) {
  Register(path, [path, size, color] {
    GameObject* root = Platform::Engine::Current().CreateGameObject(Leaf(path));
    GameObject* model = Platform::Engine::Current().CreateGameObject("Model", &root->GetTransform());
    // The size goes on the child, so the root keeps scale 1 and can be scaled separately. The
    // builtin cube has 1 m edges, so the pistol's {0.05, 0.12, 0.22} is in metres, 22 cm along z.
    model->GetTransform().SetLocalScale(size);
    auto* mesh = model->AddComponent<Platform::MeshRenderer>();
    mesh->mesh = Platform::Mesh::Builtin(Platform::BuiltinMesh::Cube);
    mesh->material = std::make_shared<Platform::Material>(*MakeMaterial("box", color));
    return root;
  });
}

// A helicopter body with its rotor turning on top; the rotor spins about
// its own z axis, so it is laid flat.
constexpr float kRotorSpeed = 720;  // degrees per second

void RegisterHelicopter(std::string_view path) {
  // Made once for all helicopters; the builder copies them, so each built one still has materials
  // of its own.
  static const auto bodyMaterial = MakeMaterial("box", Platform::Palette::kBuildingDark);
  static const auto rotorMaterial = MakeMaterial("rotor", kGun);
  Register(path, [path] {
    auto& engine = Platform::Engine::Current();
    GameObject* root = engine.CreateGameObject(Leaf(path));
    GameObject* model = engine.CreateGameObject("Model", &root->GetTransform());
    model->GetTransform().SetLocalScale({2.2f, 1.4f, 5.0f});
    auto* body = model->AddComponent<Platform::MeshRenderer>();
    body->mesh = Platform::Mesh::Builtin(Platform::BuiltinMesh::Cube);
    body->material = std::make_shared<Platform::Material>(*bodyMaterial);
    GameObject* rotor = engine.CreateGameObject("Rotor", &root->GetTransform());
    // The body is 1.4 m high around the origin, so its top is at 0.7 m and the rotor turns 0.1 m
    // above it.
    rotor->GetTransform().SetLocalPosition({0, 0.8f, 0});
    // Minus 90 degrees about x turns local z to point straight up and local minus y towards +z,
    // the nose, which is why CustomForward gets {0, -1, 0} below.
    rotor->GetTransform().SetLocalRotation(Platform::QuatFromEuler({-90, 0, 0}));
    GameObject* blade = engine.CreateGameObject("Blade", &rotor->GetTransform());
    // In the rotor's tilted frame z is up, so the blade is 6 m long, 0.3 m wide and 0.05 m thick.
    blade->GetTransform().SetLocalScale({6, 0.3f, 0.05f});
    auto* mesh = blade->AddComponent<Platform::MeshRenderer>();
    mesh->mesh = Platform::Mesh::Builtin(Platform::BuiltinMesh::Cube);
    mesh->material = std::make_shared<Platform::Material>(*rotorMaterial);
    // 720 degrees a second is two full turns.
    rotor->AddComponent<Components::Rotator>()->Speed = kRotorSpeed;
    // Laid flat, the rotor's own z axis is its spin axis; it faces the nose.
    rotor->AddComponent<Components::CustomForward>(Vector3{0, -1, 0});
    return root;
  });
}

void RegisterPreview(std::string_view path) {
  Register(path, [path] {
    auto& engine = Platform::Engine::Current();
    GameObject* root = engine.CreateGameObject(Leaf(path));
    GameObject* skeleton = engine.CreateGameObject("Skeleton", &root->GetTransform());
    auto bones = Content::BuildSkeleton(skeleton->GetTransform());
    // Stays empty here; the template itself has no renderer and shows nothing until parts are
    // added.
    GameObject* parts = engine.CreateGameObject("Parts", &root->GetTransform());
    auto* animator = root->AddComponent<Platform::Animator>();
    animator->LoadController("Animators/UiPreview");
    root->AddComponent<CharacterSkinObjectAdapter>()->Setup(animator, parts, bones[kHipsBone]);
    return root;
  });
}

// The full-body figure of the offer and reward screens: the skeleton in the
// player's plain outfit, one linked part per slot, which a shown part replaces.
// The screens place the figure for one about 1.2 m tall (head at 1.1 m), so
// our 1.8 m skeleton stands in it at two thirds of its size.
constexpr float kDummyModelScale = 0.65f;

void RegisterDummy(std::string_view path) {
  static const auto own = MakeMaterial("dummy", Platform::Palette::kPlayer);
  Register(path, [path] {
    auto& engine = Platform::Engine::Current();
    GameObject* root = engine.CreateGameObject(Leaf(path));
    GameObject* model = engine.CreateGameObject("Model", &root->GetTransform());
    // Scaling the model child leaves the root at 1. The head bone, 1.67 m up in the skeleton, ends
    // at about 1.09 m and the 1.8 m figure at 1.17 m.
    model->GetTransform().SetLocalScale(Vector3(kDummyModelScale));
    GameObject* skeleton = engine.CreateGameObject("Skeleton", &model->GetTransform());
    auto bones = Content::BuildSkeleton(skeleton->GetTransform());
    GameObject* parts = engine.CreateGameObject("Parts", &model->GetTransform());
    BoneMap names;
    TransformExtension::FillChildrenNames(bones[kHipsBone]->GetTransform(), names);
    CharacterSkinDummy::Refs refs;
    refs.SkinParent = parts;
    refs.SkinRoot = bones[kHipsBone];
    // Each kind is paired with the address of its field in refs, so the loop fills refs as it
    // goes; Setup has to wait until after it.
    for (auto [kind, slot] : {std::pair{PartKind::Head, &refs.Head}, std::pair{PartKind::Body, &refs.Body},
                              std::pair{PartKind::Legs, &refs.Legs}}) {
      GameObject* part = engine.CreateGameObject(kind == PartKind::Head   ? "Head"
                                                 : kind == PartKind::Body ? "Body"
                                                                          : "Legs",
                                                 &parts->GetTransform());
      AddLinkedRenderer(*part, kind, own);
      // Setup gave the link names only; this binds them to the dummy's own bones, so the outfit
      // follows this skeleton.
      part->GetComponent<CharacterSkinLink>()->SetBones(names);
      *slot = part;
    }
    root->AddComponent<CharacterSkinDummy>()->Setup(refs);
    return root;
  });
}

}  // namespace

const std::vector<SkinTemplates::ControllerUse>& SkinTemplates::Controllers() {
  // One row for each controller the builders load, so a builder that loads another one needs a row
  // here. Hostage and HostageCover list the same names, as one GameModeSkinAnimator holds both.
  static const std::vector<ControllerUse> uses{
      {"Animators/Enemy", {"Shoot", "Aim", "Idle", "Stun", "IdleBlend", "AimShootBlend", "AfterShootBlend"}},
      {"Animators/Hostage", {"Finish", "Fall", "Idle", "Run", "Wait"}},
      {"Animators/HostageCover", {"Finish", "Fall", "Idle", "Run", "Wait"}},
      {"Animators/Runner", {"Finish", "DrawGun", "Hit", "RunSpeed", "Skin"}},
      {"Animators/Player",
       {"Stay", "Show1", "Show2", "Show3", "Stay_minigun", "Aim1", "Aim2", "Aim3", "Aim4", "Aim_minigun"}},
      {"Animators/UiPreview", {"UI"}},
  };
  return uses;
}

void SkinTemplates::EnsureRegistered() {
  static bool done = false;
  if (done) return;
  // Set before the work starts, so a call made meanwhile returns at once too.
  done = true;
  const Color red = Platform::Palette::kEnemy;
  // Outfit part models (the outfit material dresses them blue on the player).
  RegisterPart("Skins/Player/head", PartKind::Head, red);
  RegisterPart("Skins/Player/body", PartKind::Body, red);
  RegisterPart("Skins/Player/legs", PartKind::Legs, red);
  // Terrorist sets, each its own shade of red.
  const std::pair<const char*, float> sets[] = {{"Smith", 1.0f}, {"Scarface", 0.75f}, {"Snowman", 1.15f}, {"Burger", 0.9f}};
  // Static, because the builders keep views of these strings. The list is filled completely before
  // the first registration, since a later push_back could move the strings the views point into.
  static std::vector<std::string> setPaths;
  for (auto [set, k] : sets)
    for (const char* part : {"head", "body", "legs"})
      setPaths.push_back(std::string("Characters/Parts/") + set + " " + part);
  for (size_t i = 0; i < setPaths.size(); ++i) {
    // Paths lie in threes, head, body, legs, so i % 3 gives the part and i / 3 the set: i = 7 is
    // the body of set 2, Snowman, shaded by 1.15.
    PartKind kind = i % 3 == 0 ? PartKind::Head : i % 3 == 1 ? PartKind::Body : PartKind::Legs;
    RegisterPart(setPaths[i], kind, Shade(red, sets[i / 3].second));
  }
  RegisterPart("Characters/Parts/Armored body", PartKind::Body, red, true);
  RegisterPart("Characters/Parts/Armored legs", PartKind::Legs, red, true);

  // Enemies.
  RegisterPartsEnemy<EnemyPartsSourceTerroristSkinType>("Skins/Enemies/Terrorist", false);
  RegisterPartsEnemy<EnemyPartsSourceTerroristSkinType>("Skins/Enemies/TerroristCover", true);
  RegisterPartsEnemy<EnemyPartsSourceCustomPlayer>("Skins/Enemies/PlayerOutfit", false);
  RegisterPartsEnemy<EnemyPartsSourceCustomPlayer>("Skins/Enemies/PlayerOutfitCover", true);
  RegisterPartsEnemy<EnemyPartsSourceRandomPartPlayer>("Skins/Enemies/PlayerOutfitMix", false);
  RegisterPartsEnemy<EnemyPartsSourceRandomSetPlayer>("Skins/Enemies/PlayerOutfitSet", false);
  RegisterFamilyEnemy<AlienSkinBody, AlienSkinEffects>("Skins/Enemies/Alien", 0.7f);
  RegisterFamilyEnemy<RobotSkinBody, RobotSkinEffects>("Skins/Enemies/Robot", 0.5f);
  RegisterFamilyEnemy<BaseSkinBody, ZombieSkinEffects>("Skins/Enemies/Zombie", 0.85f);
  RegisterCockroach("Skins/Enemies/Cockroach");
  RegisterRendererEnemy<EnemyColoredSkinMeshRenderer>("Skins/Enemies/Colored", false);
  RegisterRendererEnemy<EnemyColoredSkinMeshRenderer>("Skins/Enemies/ColoredCover", true);
  RegisterRendererEnemy<EnemySimpleSkinMeshRenderer>("Skins/Enemies/Simple", false);
  RegisterRendererEnemy<WorldSkinMeshRenderer>("Skins/Enemies/World", false);
  RegisterConfigurableEnemy<ConfigurableSkinSourceNamedFull>("Skins/Enemies/NamedFull", "Weapons/Enemy/pistol",
                                                             Platform::Palette::kEnemy);
  // The coloured part sets the catalogue names by colour.
  RegisterPart("Characters/Parts/Colored cover red head", PartKind::Head, red);
  RegisterPart("Characters/Parts/Colored cover red body", PartKind::Body, red);
  RegisterPart("Characters/Parts/Colored cover red legs", PartKind::Legs, red);
  // The night city event's enemies: the same red, darkened for the night blocks.
  RegisterPart("Characters/Parts/Colored cover night head", PartKind::Head, Shade(red, 0.6f));
  RegisterPart("Characters/Parts/Colored cover night body", PartKind::Body, Shade(red, 0.6f));
  RegisterPart("Characters/Parts/Colored cover night legs", PartKind::Legs, Shade(red, 0.6f));
  RegisterFullModel("Characters/Enemies/Terrorist Full", red);
  RegisterArmored("Skins/Enemies/Armored");
  // The paths must stay those that the AddWeapon callers pass as guns.
  RegisterBox("Weapons/Enemy/pistol", {0.05f, 0.12f, 0.22f}, kGun);
  RegisterBox("Weapons/Enemy/automate", {0.06f, 0.14f, 0.5f}, kGun);
  RegisterBox("Weapons/Enemy/heavy", {0.12f, 0.2f, 0.8f}, kGun);

  // Bosses: the heroic catalogue's templates and the boss bodies.
  RegisterBoss<HeroicSkinMeshRenderer, HeroicSkinWeapon>("Skins/Heroic/Boss", false);
  // The cover heavy ploughs through the props on its way.
  RegisterBoss<HeroicCoverSkinMeshRenderer, HeroicCoverSkinWeapon>("Skins/Heroic/BossCover", true, true);
  RegisterBoss<EnemyPartsSkinMeshRenderer, HeroicSkinWeapon, HeroicPartsSourceCustomPlayer>("Skins/Heroic/PlayerOutfit",
                                                                                            false);
  RegisterBoss<EnemyPartsSkinMeshRenderer, HeroicCoverSkinWeapon, HeroicPartsSourceCustomPlayer>(
      "Skins/Heroic/PlayerOutfitCover", true);
  RegisterBoss<EnemyPartsSkinMeshRenderer, HeroicCoverSkinWeapon, HeroicPartsSourceTerroristSkinType>(
      "Skins/Heroic/TerroristCover", true);
  // Registered as a renderer enemy, so it has the boss colour and heavy gun but
  // TerroristSkinWeapon and BaseSkinEffects in place of the heroic ones.
  RegisterRendererEnemy<HeroicColoredSkinMeshRenderer>("Skins/Heroic/ColoredCover", true, "Weapons/Enemy/heavy",
                                                         Platform::Palette::kBoss);
  RegisterConfigurableEnemy<ConfigurableSkinSourceHeroicNamedFull>("Skins/Heroic/NamedFull", "Weapons/Enemy/heavy",
                                                                   Platform::Palette::kBoss);
  RegisterConfigurableEnemy<ConfigurableSkinSourceCoverBoss>("Skins/Heroic/ZombieCover", "Weapons/Enemy/heavy",
                                                             Platform::Palette::kBoss);
  for (const char* boss : {"Characters/Bosses/heavy", "Characters/Bosses/boss_cottage", "Characters/Bosses/boss_cuba",
                           "Characters/Bosses/boss_winter", "Characters/Bosses/Zombie Armored"})
    RegisterFullModel(boss, Platform::Palette::kBoss);

  // Hostages.
  RegisterConfigurableHostage<ConfigurableSkinSourceCustomHostage>("Skins/Hostages/Men");
  RegisterConfigurableHostage<ConfigurableSkinSourceDefaultHostage>("Skins/Hostages/Default");
  RegisterConfigurableHostage<ConfigurableSkinSourceCustomHostage, BeanSkinMeshRenderer, BeanSkinEffects>(
      "Skins/Hostages/Bean");
  RegisterConfigurableHostage<ConfigurableSkinSourceCustomHostage, BlockySkinMeshRenderer, BlockySkinEffects>(
      "Skins/Hostages/Blocky");
  // The same constant is handed to BeanSkinMeshRenderer, so the half is looked up under the name
  // it is registered by. It gets no HostageSkinLink, as the last argument stays false.
  RegisterFullModel(kBeanHalfTemplate, Shade(Platform::Palette::kHostage, 0.9f));
  RegisterOutfitted<PlayerSkinSourceHostage, Layers::Hostage>("Skins/Hostages/PlayerOutfit", "Animators/Hostage");
  RegisterFullModel("Characters/Hostages/Hostaqge_Girl", Platform::Palette::kHostage, true);
  RegisterFullModel("Characters/Hostages/Men", Shade(Platform::Palette::kHostage, 0.8f), true);

  // The player, the outfit preview and the helicopter models.
  RegisterOutfitted<PlayerSkinSourcePlayer, Layers::Player>("Skins/Player/Player", "Animators/Player");
  RegisterPreview("UI/CharacterPreview");
  RegisterDummy(kCharacterDummyTemplate);
  RegisterBox("Effects/PlayerHeadBlood", {0.15f, 0.15f, 0.15f}, Platform::Palette::kBlood);
  for (const char* heli :
       {"Helicopters/falcon", "Helicopters/hawk", "Helicopters/osprey", "Helicopters/raven", "Helicopters/viper"})
    RegisterHelicopter(heli);
}

}  // namespace Game::Skins
