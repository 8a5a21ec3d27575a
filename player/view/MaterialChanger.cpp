/*
 * Gathers the mesh renderers in its object's tree once, on creation, and files each one's material
 * list in a static table that hands back an index. A later switch looks up that index and assigns
 * one of the two stored lists, so switching copies no material. Without renderers, set-up stores
 * nothing and the switches do nothing.
 */
#include "player/view/MaterialChanger.h"

#include "engine/core/SceneObject.h"

namespace Staltor {

MaterialChanger::SharedTable& MaterialChanger::Table() {
  static SharedTable table;
  return table;
}

const MaterialChanger::MaterialSetup* MaterialChanger::SharedSetup(std::int32_t id) {
  // The pointer leads into a vector, so a later set-up that adds an entry may leave it dangling;
  // look it up again rather than keep it.
  const SharedTable& t = Table();
  return id >= 0 && id < static_cast<std::int32_t>(t.setups.size()) ? &t.setups[static_cast<std::size_t>(id)] : nullptr;
}

void MaterialChanger::OnCreate() {
  SetUp();
  SetDefaultMaterial();
}

void MaterialChanger::SetUp() {
  std::vector<engine::MeshRenderer*> found;
  sceneObject().GetComponentsInChildren<engine::MeshRenderer>(found, true);
  if (found.empty()) return;
  SharedTable& table = Table();
  std::vector<RendererSetup> setups;
  setups.reserve(found.size());
  for (engine::MeshRenderer* renderer : found) {
    const std::vector<std::shared_ptr<engine::Material>>& shared = renderer->sharedMaterials();
    // Keyed by the very materials, not by a number made from them: two
    // different lists can never meet under one key.
    Key key;
    key.slots.reserve(shared.size());
    // A raw address can serve as the key because the entry's DefaultMaterials own these materials,
    // so no address is reused while its entry exists.
    for (const std::shared_ptr<engine::Material>& m : shared) key.slots.push_back(m.get());
    key.outline = m_EnableOutline;
    key.highlight = m_EnableHighlight;
    auto it = table.ids.find(key);
    if (it == table.ids.end()) {
      MaterialSetup setup;
      setup.DefaultMaterials = shared;
      setup.MaterialsWithEffects.reserve(shared.size());
      for (const std::shared_ptr<engine::Material>& m : shared) {
        if (!m || (!m_EnableOutline && !m_EnableHighlight))
          setup.MaterialsWithEffects.push_back(m);
        else
          setup.MaterialsWithEffects.push_back(CopyWithEffects(*m));
      }
      // The size before the push is the new entry's index: with three sets stored, the next gets
      // id 3. Entries are never removed, so ids stay valid.
      const auto id = static_cast<std::int32_t>(table.setups.size());
      table.setups.push_back(std::move(setup));
      it = table.ids.emplace(std::move(key), id).first;
    }
    setups.push_back({engine::Ref<engine::MeshRenderer>(renderer), it->second});
  }
  m_Renderers = std::move(setups);
}

std::shared_ptr<engine::Material> MaterialChanger::CopyWithEffects(const engine::Material& original) const {
  auto copy = std::make_shared<engine::Material>(original);
  copy->SetName(original.name() + "_WithEffects");
  copy->SetFloat(m_OutlineWidthProperty, m_EnableOutline ? m_OutlineWidth : 0.0f);
  copy->SetFloat(m_HighlightStrengthProperty, m_EnableHighlight ? kHighlightStrength : 0.0f);
  return copy;
}

void MaterialChanger::SetDefaultMaterial() { Show(false); }
void MaterialChanger::SetMaterialWithEffects() { Show(true); }

void MaterialChanger::Show(bool withEffects) {
  if (!m_Renderers) return;
  for (const RendererSetup& r : *m_Renderers) {
    engine::MeshRenderer* renderer = r.Renderer.get();
    const MaterialSetup* setup = SharedSetup(r.Id);
    // A renderer whose reference now yields null is skipped, and the others still switch.
    if (!renderer || !setup) continue;
    renderer->SetSharedMaterials(withEffects ? setup->MaterialsWithEffects : setup->DefaultMaterials);
  }
}

}  // namespace Staltor
