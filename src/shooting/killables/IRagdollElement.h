#pragma once
// The level element that takes over a dead character's ragdoll once its
// floor is finished (frozen, or hidden when it still tumbles). It belongs to
// the chunks; a character whose template links one hands it the body and
// ragdoll of every skin it makes.
namespace Game::Skins {
class BaseSkinBody;
class BaseSkinRagdoll;
}  // namespace Game::Skins

namespace Game {

class IRagdollElement {
 public:
  virtual ~IRagdollElement() = default;
  virtual void Init(Skins::BaseSkinBody* skinBody, Skins::BaseSkinRagdoll* skinRagdoll) = 0;
};

}  // namespace Game
