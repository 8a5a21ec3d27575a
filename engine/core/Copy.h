#pragma once
// Copying a scene object with everything under it.
//
// The copy is built whole before any of its steps run: objects with their
// name, tag, layer, active flag and local pose, and a copy of every
// component whose class can be copied (one that cannot is left out, with an
// error). Handles inside the copy that pointed into the original then point
// at the matching part of the copy; handles to anything else are left as they
// are. The top object is named after the original with "(Clone)" and keeps
// the original's world pose unless it goes under a parent, where it keeps its
// local pose. Only then do creation and enable steps run, parents first.

namespace engine {

class Lifecycle;
class Scene;
class SceneObject;
class Transform;

// Copies original into target (the parent's scene when there is a parent).
SceneObject& CopyTree(const SceneObject& original, Scene& target, Transform* parent, Lifecycle& lifecycle);

}  // namespace engine
