#pragma once
// Names of the scene room's types, for headers that only point at them.
#include <cstdint>

namespace rf {

class Engine;
struct EngineDef;
class EngineSystem;
class SceneBuilder;
class GameObject;
class Behaviour;
struct BehaviourType;
class LoadContext;
class Random;
class ViewCamera;
struct Handle;
struct Template;
struct Vec2;
struct Color;
struct ObjectRef;
struct StickInput;
struct PointerEvent;
template <class T>
class Ref;
template <class T, class P>
class TypeBuilder;  // TypeBuilder<T> describes a whole behaviour (registry.h)

}  // namespace rf
