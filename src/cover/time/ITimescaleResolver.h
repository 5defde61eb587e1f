#pragma once
// One short-lived source of cover slow motion. The container updates each
// resolver once a frame, drops it when it reports completed and stops it then.
namespace Game {

class ITimescaleResolver {
 public:
  virtual ~ITimescaleResolver() = default;
  // The time scale this source wants now.
  [[nodiscard]] virtual float Resolve() const = 0;
  [[nodiscard]] virtual bool IsCompleted() const = 0;
  virtual void Update() = 0;
  // What the camera zoom hears of this source.
  [[nodiscard]] virtual float GetTimescaleForCamera() const = 0;
  // Ends its subscriptions.
  virtual void Stop() = 0;
};

}  // namespace Game
