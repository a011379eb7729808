#pragma once
// A model that fetches its state from the game server once per play-scene load, as soon as the
// game has loaded and the player is registered.
class IServerInit {
 public:
  virtual ~IServerInit() = default;
  virtual void ServerInit() = 0;
};
