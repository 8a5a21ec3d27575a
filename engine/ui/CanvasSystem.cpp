/*
 * Keeps the registered canvases, flattens them into one list of graphics in paint order, and uses
 * that list both to draw and to find what a pointer hits. Layout rebuilds elements_ from scratch,
 * with Visit walking down from a canvas and passing on rectangle, alpha and pointer blocking.
 * DrawOverlay paints the list forwards and Raycast searches it backwards, so what is painted last
 * is hit first; both call Layout beforehand, since the list holds raw pointers. A press stores the
 * handlers it found in a pointer slot, which later moves and the release read.
 */
#include "engine/ui/CanvasSystem.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasBackend.h"
#include "engine/ui/CanvasFont.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasPainter.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerEvent.h"

namespace engine {
namespace {

// The nearest active handler of kind H at or above o, up to its canvas.
template <class H>
Component* FindHandler(SceneObject* o) {
  for (Transform* t = o ? &o->transform() : nullptr; t; t = t->parent()) {
    SceneObject& so = t->sceneObject();
    for (const auto& c : so.components())
      if (dynamic_cast<H*>(c.get()) && c->IsActiveAndEnabled()) return c.get();
    // Tested after the components, so handlers on the canvas object itself still count, but
    // nothing above it does.
    if (so.GetComponent<Canvas>()) break;
  }
  return nullptr;
}

// Checks a stored target again when the event is sent: one that reads null or was disabled since
// the press gives null, and the event is dropped.
template <class H>
H* Live(const Ref<Component>& r) {
  Component* c = r.get();
  return c && c->IsActiveAndEnabled() ? dynamic_cast<H*>(c) : nullptr;
}

}  // namespace

CanvasSystem& CanvasSystem::Get() {
  Runtime& rt = CurrentRuntime();
  if (auto* s = rt.service<CanvasSystem>()) return *s;
  return rt.AddService<CanvasSystem>();
}

CanvasSystem::CanvasSystem() : renderer_(&Renderer::Get()) {
  renderer_->AddOverlay(*this);
  canvases_.reserve(32);
  order_.reserve(32);
  elements_.reserve(1024);
}

// The renderer was made before this system, so it is still there.
CanvasSystem::~CanvasSystem() { renderer_->RemoveOverlay(*this); }

void CanvasSystem::Add(Canvas& c) {
  if (std::find(canvases_.begin(), canvases_.end(), &c) != canvases_.end()) return;
  // A canvas added again after Remove gets a new serial, so it moves in front of others with the
  // same sort order.
  c.enableSerial_ = ++serial_;
  canvases_.push_back(&c);
}

// canvases_ holds raw pointers, so a canvas must be taken out before it is destroyed. One that is
// not listed is ignored.
void CanvasSystem::Remove(Canvas& c) {
  auto it = std::find(canvases_.begin(), canvases_.end(), &c);
  if (it != canvases_.end()) canvases_.erase(it);
}

glm::vec2 CanvasSystem::screenSize() const { return glm::vec2(renderer_->screenSize()); }

bool CanvasSystem::CanDraw(std::string_view text) { return CanvasFont::Shared().CanDraw(text); }

glm::vec2 CanvasSystem::MeasureText(std::string_view text, float size, float wrapWidth) {
  return CanvasFont::Shared().Measure(text, size, wrapWidth);
}

// --- layout ------------------------------------------------------------------

void CanvasSystem::Layout() {
  order_.assign(canvases_.begin(), canvases_.end());
  // Few canvases: an insertion sort, stable, allocation free.
  for (std::size_t i = 1; i < order_.size(); ++i) {
    Canvas* c = order_[i];
    std::size_t j = i;
    // Orders by sortOrder_, then by enableSerial_. Sort orders 1, 0, 1 with serials 1, 2, 3 end up
    // as serials 2, 1, 3, so the canvas enabled last is drawn on top of its equal.
    while (j > 0 && (order_[j - 1]->sortOrder_ > c->sortOrder_ ||
                     (order_[j - 1]->sortOrder_ == c->sortOrder_ && order_[j - 1]->enableSerial_ > c->enableSerial_))) {
      order_[j] = order_[j - 1];
      --j;
    }
    order_[j] = c;
  }
  elements_.clear();
  for (Canvas* c : order_) {
    if (!c->IsActiveAndEnabled()) continue;
    const SceneObject& root = c->sceneObject();
    const Transform* above = root.transform().parent();
    // A nested canvas is visited as a root of its own, so Visit never carries down to it what the
    // groups above it set. Their alpha and pointer blocking are gathered here instead.
    const float alpha = above ? CanvasGroup::AlphaAt(above->sceneObject()) : 1.0f;
    bool blocks = true;
    for (const Transform* t = above; t; t = t->parent())
      for (const auto& comp : t->sceneObject().components())
        if (const auto* g = dynamic_cast<const CanvasGroup*>(comp.get()); g && g->enabled() && !g->blocksPointer())
          blocks = false;
    Visit(root, c->rootLayout(), alpha, blocks, true);
  }
}

void CanvasSystem::Visit(const SceneObject& o, const RectLayout& parent, float alpha, bool blocks, bool root) {
  if (!o.activeInHierarchy()) return;
  RectLayout layout = parent;
  if (!root) {
    if (o.GetComponent<Canvas>()) return;  // a canvas of its own: drawn in its own place
    if (const auto* r = o.GetComponent<RectTransform>())
      layout = parent.Child(r->anchorMin(), r->anchorMax(), r->pivot(), r->anchoredPosition(), r->sizeDelta(),
                            r->scale(), r->rotation());
  }
  // alpha and blocks are copies, so a group changes this object and those below it, not its
  // siblings; 0.5 inside 0.5 gives 0.25. Groups are read in a loop before the graphics, so the
  // order of components on the object does not matter.
  for (const auto& c : o.components())
    if (const auto* g = dynamic_cast<const CanvasGroup*>(c.get()); g && g->enabled()) {
      alpha *= g->alpha();
      blocks = blocks && g->blocksPointer();
    }
  for (const auto& c : o.components())
    if (auto* g = dynamic_cast<Graphic*>(c.get()); g && g->IsActiveAndEnabled())
      elements_.push_back({g, layout, alpha, blocks && g->raycastTarget()});
  // Children come after their parent's own graphics, so they are painted over it and hit before
  // it.
  for (const Transform* child : o.transform().children()) Visit(child->sceneObject(), layout, alpha, blocks, false);
}

SceneObject* CanvasSystem::Raycast(glm::vec2 screen) {
  Layout();
  for (std::size_t i = elements_.size(); i-- > 0;) {
    const Element& e = elements_[i];
    // Tests hit, not alpha: a graphic faded to 0 is not painted but still takes the pointer.
    if (e.hit && e.layout.Contains(screen)) return &e.graphic->sceneObject();
  }
  return nullptr;
}

// --- pointers ----------------------------------------------------------------

CanvasSystem::Pointer* CanvasSystem::Find(int id) {
  for (Pointer& p : pointers_)
    if (p.down && p.id == id) return &p;
  return nullptr;
}

bool CanvasSystem::IsPointerDown(int id) const {
  for (const Pointer& p : pointers_)
    if (p.down && p.id == id) return true;
  return false;
}

// With the slots emptied, a later move or up for these ids finds no press and sends nothing.
void CanvasSystem::ReleaseAllPointers() {
  for (Pointer& p : pointers_) p = Pointer{};
}

void CanvasSystem::PointerDown(int id, glm::vec2 screen) {
  // A down with no up before it (a lost release): finish the old press first.
  if (Pointer* old = Find(id)) PointerUp(id, old->last);
  Pointer* p = nullptr;
  for (Pointer& slot : pointers_)
    if (!slot.down) {
      p = &slot;
      break;
    }
  if (!p) return;  // more fingers than anyone has
  SceneObject* hit = Raycast(screen);
  p->id = id;
  p->down = true;
  p->press = p->last = screen;
  // Four separate searches, so one press can serve different components, such as a click handler
  // on a child and a drag handler on its parent.
  p->downTarget = FindHandler<PointerDownHandler>(hit);
  p->dragTarget = FindHandler<DragHandler>(hit);
  p->upTarget = FindHandler<PointerUpHandler>(hit);
  p->clickTarget = FindHandler<PointerClickHandler>(hit);
  PointerEvent e{id, screen, glm::vec2(0.0f), screen};
  // Called last, with the slot complete, because the handler may itself call back into the pointer
  // methods.
  if (auto* h = Live<PointerDownHandler>(p->downTarget)) h->OnPointerDown(e);
}

void CanvasSystem::PointerMove(int id, glm::vec2 screen) {
  Pointer* p = Find(id);
  if (!p) return;  // hovering: nothing listens
  const glm::vec2 delta = screen - p->last;
  p->last = screen;
  if (delta == glm::vec2(0.0f)) return;
  PointerEvent e{id, screen, delta, p->press};
  if (auto* h = Live<DragHandler>(p->dragTarget)) h->OnDrag(e);
}

void CanvasSystem::PointerUp(int id, glm::vec2 screen) {
  Pointer* p = Find(id);
  if (!p) return;
  const PointerEvent e{id, screen, screen - p->last, p->press};
  // Copied out first: a handler may press again with the same id.
  const Ref<Component> up = p->upTarget, click = p->clickTarget;
  *p = Pointer{};
  if (auto* h = Live<PointerUpHandler>(up)) h->OnPointerUp(e);
  if (click) {
    // Raycast afresh after the up handler has run, so anything it hid or moved counts. A release
    // away from the pressed element still sends the up, but no click.
    SceneObject* hit = Raycast(screen);
    if (FindHandler<PointerClickHandler>(hit) == click.get())
      if (auto* h = Live<PointerClickHandler>(click)) h->OnPointerClick(e);
  }
}

// --- drawing -----------------------------------------------------------------

void CanvasSystem::DrawOverlay(glm::ivec2 frameSize) {
  if (canvases_.empty()) return;
  if (!backend_) backend_ = std::make_unique<CanvasBackend>();
  Layout();
  ImDrawList& list = backend_->Begin(frameSize);
  CanvasPainter painter(list, CanvasFont::Shared().font(), static_cast<float>(frameSize.y));
  for (const Element& e : elements_)
    if (e.alpha > 0.0f) e.graphic->Paint(painter, e.layout, e.alpha);
  backend_->End(frameSize);
}

}  // namespace engine
