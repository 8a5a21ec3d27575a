#include "engine/physics/internal/MassDistribution.h"

#include <algorithm>

#include "engine/physics/internal/BulletMath.h"

namespace engine::internal {

MassDistribution Distribute(float M, std::span<const MassPart> parts, const glm::vec3* centre) {
  float volume = 0.0f;
  for (const MassPart& p : parts) volume += std::max(p.volume, 0.0f);

  // Mass shared by volume (evenly when nothing has a volume); the centre follows.
  // Worked out where needed rather than kept in a list: a body switched on in
  // play is rebuilt, and that must not allocate.
  auto share = [&](std::size_t i) {
    return volume > 0.0f ? M * std::max(parts[i].volume, 0.0f) / volume : M / static_cast<float>(parts.size());
  };
  glm::vec3 com(0.0f);
  for (std::size_t i = 0; i < parts.size(); ++i) com += share(i) * parts[i].centroid;
  if (!parts.empty()) com /= M;
  if (centre) com = *centre;

  // Each part's own tensor turned into the object's axes, moved to the centre
  // of mass (parallel axes), and summed.
  btMatrix3x3 tensor(0, 0, 0, 0, 0, 0, 0, 0, 0);
  auto addPoint = [&tensor](float m, const glm::vec3& d) {
    const float d2 = glm::dot(d, d);
    for (int r = 0; r < 3; ++r)
      for (int k = 0; k < 3; ++k) tensor[r][k] += m * ((r == k ? d2 : 0.0f) - d[r] * d[k]);
  };
  for (std::size_t i = 0; i < parts.size(); ++i) {
    const btMatrix3x3 rot(bt::Q(parts[i].rotation));
    const glm::vec3 I = parts[i].unitInertia * share(i);
    const btMatrix3x3 local = rot.scaled(btVector3(I.x, I.y, I.z)) * rot.transpose();
    for (int r = 0; r < 3; ++r)
      for (int k = 0; k < 3; ++k) tensor[r][k] += local[r][k];
    addPoint(share(i), parts[i].centroid - com);
  }

  MassDistribution d;
  d.centre = com;
  glm::vec3 inertia(0.1f * M);  // no solid collider: a small ball's
  if (!parts.empty()) {
    btMatrix3x3 axes;
    axes.setIdentity();
    tensor.diagonalize(axes, btScalar(1e-5), 20);
    btQuaternion q;
    axes.getRotation(q);
    d.principal = glm::normalize(bt::Q(q));
    inertia = glm::vec3(tensor[0][0], tensor[1][1], tensor[2][2]);
  }
  // A point mass or a flat part has a zero moment; Bullet needs some.
  const float floor = 1e-6f * std::max(M, 1e-6f);
  d.unitInertia = glm::max(inertia, glm::vec3(floor)) / M;
  return d;
}

}  // namespace engine::internal
