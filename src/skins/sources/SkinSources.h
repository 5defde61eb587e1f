#pragma once
// The part sources a skin template can carry (see SkinSourceBases.h).
#include <string>

#include "skins/sources/SkinSourceBases.h"

namespace Game::Skins {

// Marks the secondary hostage of a cover level; its skin's sources read the
// secondary hostage's extra-info key.
class SecondaryHostage final : public Platform::Component {
 public:
  SecondaryHostage() { SetFrameHooks(0); }
  // The spawner that made it, saved with a checkpoint; -1 when not set.
  [[nodiscard]] int SpawnerId() const noexcept { return _spawnerId; }
  void SetSpawnerId(int id) noexcept { _spawnerId = id; }

 private:
  int _spawnerId = -1;
};

// The player's saved outfit.
class PlayerSkinSourcePlayer final : public PlayerSkinSourceBase {
 public:
  OutfitPart GetHead() override;
  OutfitPart GetBody() override;
  OutfitPart GetLegs() override;
};

// A hostage in a player outfit set named by its extra-info key.
class PlayerSkinSourceHostage final : public PlayerSkinSourceBase {
 public:
  OutfitPart GetHead() override;
  OutfitPart GetBody() override;
  OutfitPart GetLegs() override;

 private:
  OutfitPart ByMaterial(Configs::CharacterCustomizationConfig::SkinType type) const;
};

class EnemyPartsSourceFixed final : public EnemyPartsSourceBase {
 public:
  Platform::Template GetHeadPrefab() override { return _head; }
  Platform::Template GetBodyPrefab() override { return _body; }
  Platform::Template GetLegsPrefab() override { return _legs; }
  void SetPrefabs(Platform::Template head, Platform::Template body, Platform::Template legs) {
    _head = std::move(head), _body = std::move(body), _legs = std::move(legs);
  }

 private:
  Platform::Template _head, _body, _legs;
};

// Outfit parts of the set named by the enemy (or heroic) extra-info key.
class EnemyPartsSourceCustomPlayer : public EnemyPartsSourceBase {
 public:
  Platform::Template GetHeadPrefab() override;
  Platform::Template GetBodyPrefab() override;
  Platform::Template GetLegsPrefab() override;

 protected:
  [[nodiscard]] virtual std::string MaterialName() const;

 private:
  Platform::Template Part(Configs::CharacterCustomizationConfig::SkinType type) const;
};

class HeroicPartsSourceCustomPlayer final : public EnemyPartsSourceCustomPlayer {
 protected:
  [[nodiscard]] std::string MaterialName() const override;
};

// Each part a random outfit part of its type.
class EnemyPartsSourceRandomPartPlayer final : public EnemyPartsSourceBase {
 public:
  Platform::Template GetHeadPrefab() override;
  Platform::Template GetBodyPrefab() override;
  Platform::Template GetLegsPrefab() override;
};

// All three parts from one outfit set, drawn once per skin.
class EnemyPartsSourceRandomSetPlayer final : public EnemyPartsSourceBase {
 public:
  Platform::Template GetHeadPrefab() override;
  Platform::Template GetBodyPrefab() override;
  Platform::Template GetLegsPrefab() override;
  [[nodiscard]] const std::string& SetName() const noexcept { return _setName; }

 private:
  Platform::Template Part(Configs::CharacterCustomizationConfig::SkinType type);
  std::string _setName;
};

// Terrorist part sets by exact lower-case type name: "scarface", "snowman",
// "burger"; anything else wears "Smith".
class EnemyPartsSourceTerroristSkinType : public EnemyPartsSourceBase {
 public:
  Platform::Template GetHeadPrefab() override;
  Platform::Template GetBodyPrefab() override;
  Platform::Template GetLegsPrefab() override;
  [[nodiscard]] virtual std::string GetSkinName() const;
  [[nodiscard]] static const char* SetFor(const std::string& typeName);
};

class HeroicPartsSourceTerroristSkinType final : public EnemyPartsSourceTerroristSkinType {
 public:
  [[nodiscard]] std::string GetSkinName() const override;
};

class ConfigurableSkinSourceNamedFull final : public ConfigurableSkinSourceBase {
 public:
  const SkinPrefabConfig::SkinData* GetData() override;
};
class ConfigurableSkinSourceHeroicNamedFull final : public ConfigurableSkinSourceBase {
 public:
  const SkinPrefabConfig::SkinData* GetData() override;
};
class ConfigurableSkinSourceCustomHostage final : public ConfigurableSkinSourceBase {
 public:
  const SkinPrefabConfig::SkinData* GetData() override;
};
// The default hostage; in cover levels a rotation by level from remote values.
class ConfigurableSkinSourceDefaultHostage final : public ConfigurableSkinSourceBase {
 public:
  const SkinPrefabConfig::SkinData* GetData() override;
  // The entry id for level `level` in a cover scene (exposed for the rotation rule).
  [[nodiscard]] static std::string CoverHostageId(int level);
};
class ConfigurableSkinSourceCoverBoss final : public ConfigurableSkinSourceBase {
 public:
  const SkinPrefabConfig::SkinData* GetData() override;
};

class HostageHealthTypeCover final : public HealthTypeSourceBase {
 public:
  HealthType GetHealthType() override;
};
class HostageHealthTypeRandom final : public HealthTypeSourceBase {
 public:
  HealthType GetHealthType() override;
};
class HostageHealthTypeSecondary final : public HealthTypeSourceBase {
 public:
  HealthType GetHealthType() override { return HealthType::HostageSecondary; }
};

}  // namespace Game::Skins
