/*
 * Mirrors a list of draw records into the active rendering service. Awake fills the records and a
 * parallel list of renderer handles, OnEnable and OnDisable add and remove the records, and Update
 * passes on changed materials first and moved transforms second. The service finds a record's
 * group by mesh, material, property block and the static flag, so a registered record must change
 * these through Replace only.
 */
#include "core/rendering/InstanceRenderController.h"

#include "core/rendering/InstanceRenderingService.h"
#include "platform/engine/GameObject.h"

namespace Game {

void InstanceRenderController::Awake() {
  std::vector<Platform::MeshRenderer*> renderers;
  GetGameObject().GetComponentsInChildren(renderers, true);
  // Both lists are cleared and filled in step: index i means the same renderer in each.
  _renderers.clear();
  _renderDataList.clear();
  for (Platform::MeshRenderer* r : renderers) {
    Platform::GameObject& owner = r->GetGameObject();
    _renderers.emplace_back(r);
    _renderDataList.emplace_back(InstanceRenderData::IdOf(owner), r->mesh, r->material, &owner);
  }
}

void InstanceRenderController::Start() {
  // Without a service the renderers stay on, so the objects still draw themselves.
  if (!InstanceRenderingService::Active()) return;
  for (const auto& handle : _renderers)
    if (Platform::MeshRenderer* r = handle.GetAlive(); r && r->IsActiveAndEnabled()) r->SetEnabled(false);
}

void InstanceRenderController::OnEnable() {
  InstanceRenderingService* service = InstanceRenderingService::Active();
  if (!service) return;
  for (const InstanceRenderData& data : _renderDataList) service->Add(data, isStatic);
}

void InstanceRenderController::OnDisable() {
  InstanceRenderingService* service = InstanceRenderingService::Active();
  if (!service) return;
  for (const InstanceRenderData& data : _renderDataList) service->Remove(data, isStatic);
}

void InstanceRenderController::Update() {
  UpdateMaterial();
  UpdateMatrix();
}

void InstanceRenderController::Replace(size_t index, InstanceRenderData data, InstanceRenderingService& service) {
  // The order matters: Remove needs the record's old mesh, material and block to find its group,
  // and Add needs the new ones.
  service.Remove(_renderDataList[index], isStatic);
  _renderDataList[index] = std::move(data);
  service.Add(_renderDataList[index], isStatic);
}

void InstanceRenderController::UpdateMaterial() {
  InstanceRenderingService* service = InstanceRenderingService::Active();
  if (!service) return;
  for (size_t i = 0; i < _renderDataList.size(); ++i) {
    const Platform::MeshRenderer* r = _renderers[i].GetAlive();
    if (!r || r->material == _renderDataList[i].Material) continue;
    const InstanceRenderData& old = _renderDataList[i];
    // The new record is built in full before Replace overwrites the slot `old` refers to. Its
    // SeenStamp starts at 0, so UpdateMatrix normally hands the matrix on once more.
    Replace(i, InstanceRenderData(old.ID, old.Mesh, r->material, old.MaterialProps, old.TransformOwner.Get()),
            *service);
  }
}

void InstanceRenderController::UpdateMatrix() {
  InstanceRenderingService* service = InstanceRenderingService::Active();
  if (!service) return;
  for (InstanceRenderData& data : _renderDataList) {
    const Platform::GameObject* owner = data.TransformOwner.GetAlive();
    if (!owner) continue;
    const uint64_t stamp = owner->GetTransform().ChangeStamp();
    if (stamp == data.SeenStamp) continue;
    data.SeenStamp = stamp;
    service->Update(data, isStatic);
  }
}

// Destroyed renderers are left out, so positions here may not match those in RenderData().
std::vector<Platform::MeshRenderer*> InstanceRenderController::GetRenderers() const {
  std::vector<Platform::MeshRenderer*> out;
  out.reserve(_renderers.size());
  for (const auto& handle : _renderers)
    if (Platform::MeshRenderer* r = handle.GetAlive()) out.push_back(r);
  return out;
}

void InstanceRenderController::SetMaterialProps(const Platform::Material* material,
                                                std::optional<Platform::PropertyBlock> materialProps) {
  InstanceRenderingService* service = InstanceRenderingService::Active();
  if (!service) return;
  for (size_t i = 0; i < _renderDataList.size(); ++i) {
    const InstanceRenderData& old = _renderDataList[i];
    if (old.Material.get() != material) continue;
    const Platform::MeshRenderer* r = _renderers[i].GetAlive();
    // The match is on the recorded material, but the new record takes the renderer's current one,
    // so a change UpdateMaterial has not yet seen is applied in the same move.
    Replace(i,
            InstanceRenderData(old.ID, old.Mesh, r ? r->material : old.Material, materialProps,
                               old.TransformOwner.Get()),
            *service);
  }
}

}  // namespace Game
