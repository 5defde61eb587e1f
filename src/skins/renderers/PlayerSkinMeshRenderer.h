#pragma once
// The player's outfit (and hostages dressed in player outfits): head, body
// and legs part models from the skin source, each with the part's own
// material. Parts can be swapped one at a time while the game runs.
#include "skins/renderers/SkinLooks.h"
#include "skins/roles/BaseSkinMeshRenderer.h"
#include "skins/sources/SkinSourceBases.h"

namespace Game::Skins {

class PlayerSkinMeshRenderer final : public BaseSkinMeshRenderer {
 public:
  void Init() override;
  void Hide() override;
  void Show() override;
  // Replaces the model of the part's slot; a part of another type is ignored.
  void SetSkin(const Configs::CharacterCustomizationConfig::SkinInfo& skinInfo);

  void SetSource(PlayerSkinSourceBase* source) { _skinSource = source; }
  [[nodiscard]] Platform::GameObject* HeadObject() const { return _headObject.Get(); }
  [[nodiscard]] Platform::GameObject* BodyObject() const { return _bodyObject.Get(); }
  [[nodiscard]] Platform::GameObject* LegsObject() const { return _legsObject.Get(); }

 private:
  void SetActiveParts(bool active);
  Platform::Handle<PlayerSkinSourceBase> _skinSource;
  Platform::Handle<Platform::GameObject> _headObject, _bodyObject, _legsObject;
};

}  // namespace Game::Skins
