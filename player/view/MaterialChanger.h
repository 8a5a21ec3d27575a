#pragma once
// Lets an object switch all its mesh renderers between their own materials
// and copies of them with an outline and a highlight turned on (a thing the
// player can use, picked out).
//
// Both sets are made when the component is created, and the normal set is
// shown. Sets are kept for the whole run in a table shared by every
// MaterialChanger, keyed by the renderer's exact list of materials and by
// whether the outline and the highlight are on: objects that use the same
// materials the same way share one set of highlighted copies, and no two
// different lists ever share one. Nothing in the game calls the switches;
// they are there for scene events and other code.

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"

namespace Staltor {

class MaterialChanger : public engine::Component {
 public:
  // A thin line: 6.5 thousandths of the object's size in the outline shader.
  static constexpr float kDefaultOutlineWidth = 0.0065f;
  // The scene editor keeps the width within this.
  static constexpr float kMinOutlineWidth = -1.0f;
  static constexpr float kMaxOutlineWidth = 1.0f;
  // The highlight's strength on the copies when it is on.
  static constexpr float kHighlightStrength = 1.0f;

  struct RendererSetup {
    engine::Ref<engine::MeshRenderer> Renderer;
    std::int32_t Id = 0;  // the entry of the shared table
  };
  // One entry per material slot; an empty slot stays empty in both.
  struct MaterialSetup {
    std::vector<std::shared_ptr<engine::Material>> DefaultMaterials;
    std::vector<std::shared_ptr<engine::Material>> MaterialsWithEffects;
  };

  // Scene settings, before the object goes live.
  bool m_EnableOutline = false;
  bool m_EnableHighlight = false;
  std::string m_OutlineWidthProperty = "_ASEOutlineWidth";
  float m_OutlineWidth = kDefaultOutlineWidth;
  std::string m_HighlightStrengthProperty = "_LineTransparency";

  void SetDefaultMaterial();
  void SetMaterialWithEffects();

  // None before set-up and for an object without mesh renderers.
  const std::vector<RendererSetup>* Renderers() const { return m_Renderers ? &*m_Renderers : nullptr; }
  // The shared table's entry, or none.
  static const MaterialSetup* SharedSetup(std::int32_t id);
  static std::size_t SharedSetupCount() { return Table().setups.size(); }

 protected:
  void OnCreate() override;

 private:
  struct Key {
    std::vector<const engine::Material*> slots;  // empty slots as none
    bool outline = false;
    bool highlight = false;
    friend auto operator<=>(const Key&, const Key&) = default;
  };
  struct SharedTable {
    std::map<Key, std::int32_t> ids;
    std::vector<MaterialSetup> setups;  // by id; the sets keep their materials alive
  };
  static SharedTable& Table();

  void SetUp();
  void Show(bool withEffects);
  std::shared_ptr<engine::Material> CopyWithEffects(const engine::Material& original) const;

  std::optional<std::vector<RendererSetup>> m_Renderers;
};

}  // namespace Staltor
