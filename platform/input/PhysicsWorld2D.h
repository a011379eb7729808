#pragma once
namespace platform {
class PhysicsWorld2D {};
}  // namespace platform
