/*
 * Turns a JSON description into maps, actions and bindings, then computes what each enabled action
 * reads from the input devices. Parsing fills flat lists that refer to one another by index and
 * throws an ActionSetError on the first thing it does not accept. Enabling a map attaches the set
 * to the input system if it has none. An update then samples an action's bindings, lets the most
 * strongly actuated one win, runs the processors and hands the result to the action, whose
 * listeners may disable maps while the update is still running.
 */
#include "engine/input/ActionSet.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <set>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/core/MessageText.h"
#include "engine/input/InputSystem.h"

namespace engine {
namespace {

using json = nlohmann::json;

// Removes one surrounding pair of braces, so that an identifier matches whether or not it is
// written with them.
std::string_view StripBraces(std::string_view id) {
  if (id.size() >= 2 && id.front() == '{' && id.back() == '}') return id.substr(1, id.size() - 2);
  return id;
}

// Spaces, and the characters that print as nothing at all.
bool IsBlank(std::int32_t cp) {
  return cp == ' ' || cp == 0xA0 || cp == 0x1680 || (cp >= 0x2000 && cp <= 0x200D) || cp == 0x202F ||
         cp == 0x205F || cp == 0x2060 || cp == 0x3000 || cp == 0xFEFF;
}

// Map and action names are what code finds them by, as "map/action": a '/'
// would split the name, and a blank name or one with control characters could
// neither be written in code nor read in a message.
void CheckName(std::string_view name, const std::string& where) {
  // An empty name is refused here because the loop below would not run at all and would leave it
  // reported as blank.
  if (name.empty()) throw ActionSetError(where + "has an empty name");
  bool blank = true;
  for (std::size_t i = 0; i < name.size();) {
    const Utf8Char d = DecodeUtf8At(name, i);
    if (d.codePoint < 0) throw ActionSetError(where + "has a name that is not UTF-8 text: " + Quoted(name));
    if (IsControlChar(d.codePoint)) {
      char code[16];
      std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(d.codePoint));
      throw ActionSetError(where + "has a name with a control character (" + code + ") in it: " + Quoted(name));
    }
    if (d.codePoint == '/')
      throw ActionSetError(where + "has a name with '/' in it, which separates map from action when looking up: " +
                           Quoted(name));
    // Stays true only as long as every character so far is blank, so "a b" passes and a name of
    // spaces alone fails.
    blank = blank && IsBlank(d.codePoint);
    i += d.length;
  }
  if (blank) throw ActionSetError(where + "has a blank name: " + Quoted(name));
}

std::string_view Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return s;
}

// "Name(a=1,b=2)" or "Name".
struct Call {
  // These views point into the text given to ParseCall and copy nothing, so that text must outlive
  // the Call.
  std::string_view name;
  std::vector<std::pair<std::string_view, std::string_view>> params;
};

// Returns false with the reason in `why` on malformed text. "Scale(factor=2)" gives the name Scale
// and one pair, factor and 2. A name without parentheses, or with empty ones, gives no pairs.
bool ParseCall(std::string_view text, Call& out, std::string& why) {
  text = Trim(text);
  const auto open = text.find('(');
  out.name = Trim(text.substr(0, open));
  out.params.clear();
  if (out.name.empty()) {
    why = "an empty name";
    return false;
  }
  if (open == std::string_view::npos) return true;
  if (text.back() != ')') {
    why = "no closing parenthesis";
    return false;
  }
  // The closing parenthesis is known to be the last character, so the text between the two is the
  // size less the opening position and 2 more: for "Scale(factor=2)", 15 - 5 - 2 = 8 characters,
  // "factor=2".
  std::string_view inside = text.substr(open + 1, text.size() - open - 2);
  while (!Trim(inside).empty()) {
    const auto comma = inside.find(',');
    const std::string_view piece = Trim(inside.substr(0, comma));
    const auto eq = piece.find('=');
    // An empty value is let through here, as in "x="; whoever reads the parameter decides whether
    // it is acceptable.
    if (eq == std::string_view::npos || Trim(piece.substr(0, eq)).empty()) {
      why = "parameter " + Quoted(piece) + " is not name=value";
      return false;
    }
    out.params.emplace_back(Trim(piece.substr(0, eq)), Trim(piece.substr(eq + 1)));
    if (comma == std::string_view::npos) break;
    // With a trailing comma nothing remains after this, and the loop ends without an error. A
    // leading or doubled comma leaves an empty piece, which is refused above.
    inside.remove_prefix(comma + 1);
  }
  return true;
}

// Splits a chain of calls at the commas outside parentheses.
std::vector<std::string_view> SplitChain(std::string_view text) {
  std::vector<std::string_view> out;
  int depth = 0;
  std::size_t start = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '(') ++depth;
    if (text[i] == ')') --depth;
    // A comma inside parentheses separates parameters, not calls: "ScaleVector2(x=2,y=3),Invert"
    // splits into two pieces. A semicolon separates calls as well.
    if ((text[i] == ',' || text[i] == ';') && depth == 0) {
      out.push_back(text.substr(start, i - start));
      start = i + 1;
    }
  }
  out.push_back(text.substr(start));
  // Drops blank pieces, so empty text gives an empty chain and stray separators do no harm.
  std::erase_if(out, [](std::string_view s) { return Trim(s).empty(); });
  return out;
}

enum class Number { Ok, NotANumber, OutOfRange };

// A float parameter: finite, and representable (1e39 overflows a float, 1e-50
// underflows it to zero), since a processor multiplies every reading by it.
Number ParseFloat(std::string_view s, float& out) {
  // from_chars does not accept a leading plus sign, so it is removed first.
  if (!s.empty() && s.front() == '+') s.remove_prefix(1);
  const char* end = s.data() + s.size();
  auto [p, ec] = std::from_chars(s.data(), end, out);
  // The whole text must be used up: "2x" stops before the x and is not a number. A value that is
  // merely too large or too small is kept apart, to get its own message.
  if (p != end || s.empty() || (ec != std::errc() && ec != std::errc::result_out_of_range)) return Number::NotANumber;
  // from_chars also reads "inf" and "nan" without an error, hence the extra test for a finite
  // value.
  return ec == std::errc() && std::isfinite(out) ? Number::Ok : Number::OutOfRange;
}

bool ParseBool(std::string_view s, bool& out) {
  if (EqualsIgnoreCase(s, "true") || s == "1") {
    out = true;
    return true;
  }
  if (EqualsIgnoreCase(s, "false") || s == "0") {
    out = false;
    return true;
  }
  return false;
}

// Throws with a message on anything it does not know.
std::vector<Processor> ParseProcessors(std::string_view text, const std::string& where) {
  std::vector<Processor> out;
  for (std::string_view item : SplitChain(text)) {
    Call call;
    std::string why;
    if (!ParseCall(item, call, why)) throw ActionSetError(where + "processor " + Quoted(Trim(item)) + " is malformed: " + why);
    Processor p;
    const std::string processor = "processor " + Printable(call.name);
    // Builds the error without throwing it; the callers throw, so the compiler can see that those
    // branches end there.
    auto bad = [&](std::string_view key, std::string_view value) {
      return ActionSetError(where + processor + " has no parameter " + Quoted(key) + " taking " + Quoted(value));
    };
    auto number = [&](std::string_view key, std::string_view value) {
      float f = 0;
      switch (ParseFloat(value, f)) {
        case Number::Ok: return f;
        case Number::NotANumber:
          throw ActionSetError(where + processor + " parameter " + Quoted(key) + " is not a number: " + Quoted(value));
        case Number::OutOfRange: break;
      }
      // Reached for out-of-range values alone, since the other two cases have returned or thrown.
      // The limit prints as 3.4e+38.
      char largest[32];
      std::snprintf(largest, sizeof largest, "%.2g", static_cast<double>(std::numeric_limits<float>::max()));
      throw ActionSetError(where + processor + " parameter " + Quoted(key) + " is out of range: " + Quoted(value) +
                           " (a finite float, at most " + largest + " in size)");
    };
    if (EqualsIgnoreCase(call.name, "ScaleVector2")) {
      p.kind = Processor::Kind::ScaleVector2;
      // A parameter that is not given keeps the processor's default of 1, so "ScaleVector2(x=2)"
      // leaves y unchanged.
      for (auto [k, v] : call.params) {
        if (EqualsIgnoreCase(k, "x")) p.param.x = number(k, v);
        else if (EqualsIgnoreCase(k, "y")) p.param.y = number(k, v);
        else throw bad(k, v);
      }
    } else if (EqualsIgnoreCase(call.name, "Scale")) {
      p.kind = Processor::Kind::Scale;
      for (auto [k, v] : call.params) {
        if (!EqualsIgnoreCase(k, "factor")) throw bad(k, v);
        // One factor fills both components, so a Scale is ready for a vector as well as for a
        // single value.
        p.param = glm::vec2(number(k, v));
      }
    } else if (EqualsIgnoreCase(call.name, "InvertVector2")) {
      p.kind = Processor::Kind::InvertVector2;
      for (auto [k, v] : call.params) {
        bool b = false;
        if (!ParseBool(v, b)) throw bad(k, v);
        if (EqualsIgnoreCase(k, "invertX")) p.param.x = b ? 1.0f : 0.0f;
        else if (EqualsIgnoreCase(k, "invertY")) p.param.y = b ? 1.0f : 0.0f;
        else throw bad(k, v);
      }
    } else if (EqualsIgnoreCase(call.name, "Invert")) {
      p.kind = Processor::Kind::Invert;
      if (!call.params.empty()) throw bad(call.params[0].first, call.params[0].second);
    } else {
      throw ActionSetError(where + "unknown processor " + Quoted(call.name));
    }
    out.push_back(p);
  }
  return out;
}

// A null value counts as missing. `required` asks for the key to be there, not for its text to be
// non-empty; callers that need more check it themselves.
std::string Text(const json& obj, const char* key, const std::string& where, bool required) {
  auto it = obj.find(key);
  if (it == obj.end() || it->is_null()) {
    if (required) throw ActionSetError(where + "has no \"" + key + "\"");
    return {};
  }
  if (!it->is_string()) throw ActionSetError(where + "\"" + key + "\" is not a text");
  return it->get<std::string>();
}

bool Flag(const json& obj, const char* key, const std::string& where) {
  auto it = obj.find(key);
  if (it == obj.end() || it->is_null()) return false;
  if (!it->is_boolean()) throw ActionSetError(where + "\"" + key + "\" is not true or false");
  return it->get<bool>();
}

const json& List(const json& obj, const char* key, const std::string& where, bool required) {
  // A missing list is returned as a reference to this shared empty one, which lives as long as the
  // program, so callers can hold the reference and loop without a special case.
  static const json empty = json::array();
  auto it = obj.find(key);
  if (it == obj.end() || it->is_null()) {
    if (required) throw ActionSetError(where + "has no \"" + key + "\" list");
    return empty;
  }
  if (!it->is_array()) throw ActionSetError(where + "\"" + key + "\" is not a list");
  return *it;
}

}  // namespace

// --- building -----------------------------------------------------------------

ActionSet::ActionSet(std::string_view description) {
  try {
    Parse(description);
  } catch (const json::exception& e) {
    // Any shape the checks below did not foresee still fails as a description error.
    throw ActionSetError(Where() + "unexpected content: " + Printable(e.what(), kMostLibraryBytes));
  }
}

ActionSet::~ActionSet() {
  // The system works with sets by reference, so an attached set has to be taken off before its
  // memory goes.
  if (system_) system_->Detach(*this);
}

// Lets ActionMap quote names in its errors in the same way as the set does.
std::string ActionSet::QuotedName(std::string_view name) { return Quoted(name); }

std::string ActionSet::Where() const {
  // Ends in ": " so that callers can append the message directly. Until the name has been read,
  // the form without it is used.
  return name_.empty() ? std::string("input description: ") : "input description " + Quoted(name_) + ": ";
}

void ActionSet::Parse(std::string_view description) {
  json root;
  try {
    root = json::parse(description.begin(), description.end());
  } catch (const json::parse_error& e) {
    throw ActionSetError(std::string("input description is not valid JSON: ") + Printable(e.what(), kMostLibraryBytes));
  } catch (const json::exception& e) {
    throw ActionSetError("input description is not valid JSON" + JsonErrorSpot(description) + ": " + Printable(e.what(), kMostLibraryBytes));
  }
  if (!root.is_object()) throw ActionSetError("input description is not a JSON object");
  // Read before everything else in the description, so that later errors can say which description
  // they come from.
  name_ = Text(root, "name", Where(), false);

  std::set<std::string, std::less<>> ids;
  auto noteId = [&](const std::string& id, const std::string& where) {
    if (id.empty()) return;
    // One collection of identifiers serves maps, actions and bindings alike, and braces are
    // removed first: "{a1}" on a map and "a1" on a binding clash.
    if (!ids.insert(std::string(StripBraces(id))).second) throw ActionSetError(where + "identifier " + Quoted(id) + " is used twice");
  };

  for (const json& scheme : List(root, "controlSchemes", Where(), false)) {
    if (!scheme.is_object()) throw ActionSetError(Where() + "a control scheme is not an object");
    controlSchemes_.push_back({Text(scheme, "name", Where() + "control scheme ", true),
                               Text(scheme, "bindingGroup", Where() + "control scheme ", false)});
  }

  const json& maps = List(root, "maps", Where(), true);
  maps_.reserve(maps.size());
  for (std::size_t mi = 0; mi < maps.size(); ++mi) {
    const json& m = maps[mi];
    const std::string mapWhere = Where() + "map " + std::to_string(mi + 1) + " ";
    if (!m.is_object()) throw ActionSetError(mapWhere + "is not an object");
    ActionMap map;
    // The map keeps the address of this set and reaches its actions and bindings through it.
    map.set_ = this;
    map.name_ = Text(m, "name", mapWhere, true);
    CheckName(map.name_, mapWhere);
    // Map names must be unique within the set; action names, checked further down, must be unique
    // only within their map.
    for (const ActionMap& other : maps_)
      if (other.name_ == map.name_) throw ActionSetError(Where() + "map " + Quoted(map.name_) + " appears twice");
    map.id_ = Text(m, "id", mapWhere, false);
    const std::string inMap = Where() + "map " + Quoted(map.name_) + ", ";
    noteId(map.id_, inMap);

    // Actions.
    map.firstAction_ = actions_.size();
    const json& actions = List(m, "actions", inMap, false);
    for (std::size_t ai = 0; ai < actions.size(); ++ai) {
      const json& a = actions[ai];
      const std::string actionWhere = inMap + "action " + std::to_string(ai + 1) + " ";
      if (!a.is_object()) throw ActionSetError(actionWhere + "is not an object");
      InputAction action;
      action.name_ = Text(a, "name", actionWhere, true);
      CheckName(action.name_, actionWhere);
      const std::string named = inMap + "action " + Quoted(action.name_) + " ";
      for (std::size_t k = map.firstAction_; k < actions_.size(); ++k)
        if (actions_[k].name_ == action.name_) throw ActionSetError(named + "appears twice");
      const std::string type = Text(a, "type", named, false);
      // A missing or empty type means Value, and the case of the letters does not matter.
      if (type.empty() || EqualsIgnoreCase(type, "Value")) action.type_ = ActionType::Value;
      else if (EqualsIgnoreCase(type, "Button")) action.type_ = ActionType::Button;
      else throw ActionSetError(named + "has unknown type " + Quoted(type) + " (Value or Button)");
      action.id_ = Text(a, "id", named, false);
      noteId(action.id_, named);
      action.expectedControlType_ = Text(a, "expectedControlType", named, false);
      action.processors_ = ParseProcessors(Text(a, "processors", named, false), named);
      if (!Trim(Text(a, "interactions", named, false)).empty())
        throw ActionSetError(named + "has interactions, which this engine does not support");
      action.initialStateCheck_ = Flag(a, "initialStateCheck", named);
      actions_.push_back(std::move(action));
    }
    // Actions of one map are added in one run, so a start and a count describe them. With 3
    // actions from earlier maps and 2 here, the map covers indices 3 and 4.
    map.actionCount_ = actions_.size() - map.firstAction_;

    // Bindings.
    map.firstBinding_ = bindings_.size();
    const json& bindings = List(m, "bindings", inMap, false);
    std::size_t composite = SIZE_MAX;  // index of the composite that parts now belong to
    for (std::size_t bi = 0; bi < bindings.size(); ++bi) {
      const json& j = bindings[bi];
      const std::string where = inMap + "binding " + std::to_string(bi + 1) + " ";
      if (!j.is_object()) throw ActionSetError(where + "is not an object");
      ActionBinding b;
      b.name = Text(j, "name", where, false);
      b.id = Text(j, "id", where, false);
      b.path = Text(j, "path", where, true);
      b.interactions = Text(j, "interactions", where, false);
      b.processors = Text(j, "processors", where, false);
      b.groups = Text(j, "groups", where, false);
      b.action = Text(j, "action", where, false);
      b.isComposite = Flag(j, "isComposite", where);
      b.isPartOfComposite = Flag(j, "isPartOfComposite", where);
      const std::string at = where + "(" + Quoted(b.path) + ") ";
      noteId(b.id, at);
      if (b.isComposite && b.isPartOfComposite) throw ActionSetError(at + "is both a composite and a part");
      if (!Trim(b.interactions).empty())
        throw ActionSetError(at + "has interactions, which this engine does not support");
      b.processorChain = ParseProcessors(b.processors, at);

      if (b.isPartOfComposite) {
        // Parts are recognised by position alone: each belongs to the composite most recently
        // opened, and a plain binding in between closes it.
        if (composite == SIZE_MAX) throw ActionSetError(at + "is a part with no composite before it");
        const ActionBinding& owner = bindings_[composite];
        // A part may leave its action out and then takes the composite's. Naming a different one
        // is an error.
        if (b.action.empty()) b.action = owner.action;
        if (b.action != owner.action)
          throw ActionSetError(at + "is a part for action " + Quoted(b.action) + " inside a composite for " +
                               Quoted(owner.action));
        const std::pair<const char*, CompositePart> parts[] = {{"up", CompositePart::Up},
                                                               {"down", CompositePart::Down},
                                                               {"left", CompositePart::Left},
                                                               {"right", CompositePart::Right}};
        for (const auto& [partName, part] : parts)
          if (EqualsIgnoreCase(b.name, partName)) b.part = part;
        if (b.part == CompositePart::None)
          throw ActionSetError(at + "names unknown part " + Quoted(b.name) + " of composite 2DVector (up, down, left, right)");
      } else {
        // A binding that is not a part ends the run of parts. This keeps a composite's parts
        // directly behind it, which SampleComposite relies on to find them by counting.
        composite = SIZE_MAX;
      }

      if (b.isComposite) {
        Call call;
        std::string why;
        if (!ParseCall(b.path, call, why)) throw ActionSetError(at + "is a malformed composite: " + why);
        if (!EqualsIgnoreCase(call.name, "2DVector"))
          throw ActionSetError(at + "names unknown composite " + Quoted(call.name) + " (2DVector)");
        for (auto [k, v] : call.params) {
          if (!EqualsIgnoreCase(k, "mode") || (v != "0" && v != "1" && v != "2"))
            throw ActionSetError(at + "composite 2DVector has no parameter " + Quoted(std::string(k) + "=" + std::string(v)) +
                                 " (mode=0, 1 or 2)");
          // The test above admits only "0", "1" and "2", so the first character gives the enum
          // value directly. If mode is given more than once, the last one counts.
          b.mode = static_cast<CompositeMode>(v[0] - '0');
        }
        // This is the index the composite will have once it is pushed at the end of this pass.
        composite = bindings_.size();
      } else {
        auto control = ControlPath::Parse(b.path);
        if (!control) throw ActionSetError(at + "names unknown control path " + Quoted(b.path));
        b.control = *control;
      }

      // The action the binding drives.
      if (b.action.empty()) throw ActionSetError(at + "names no action");
      // Searches this map's actions alone, so a binding cannot drive an action of another map even
      // if the name exists there. The stored index counts from the start of the set's list.
      for (std::size_t k = map.firstAction_; k < actions_.size(); ++k)
        if (actions_[k].name_ == b.action) b.actionIndex = static_cast<int>(k);
      if (b.actionIndex < 0)
        throw ActionSetError(at + "names action " + Quoted(b.action) + ", which map " + Quoted(map.name_) + " lacks");
      // A part is counted on its composite and is not listed with the action. Listing it as well
      // would let a single key compete with the composite it belongs to.
      if (b.isPartOfComposite) {
        ++bindings_[composite].partCount;
      } else {
        actions_[static_cast<std::size_t>(b.actionIndex)].bindings_.push_back(static_cast<int>(bindings_.size()));
      }
      bindings_.push_back(std::move(b));
    }
    map.bindingCount_ = bindings_.size() - map.firstBinding_;
    maps_.push_back(std::move(map));
  }
  // Addresses of maps are handed out only now, when the list is complete: adding or moving a map
  // afterwards would leave the actions with dangling pointers.
  for (ActionMap& map : maps_)
    for (InputAction& a : map.actions()) a.map_ = &map;
}

// --- lookups ------------------------------------------------------------------

ActionMap* ActionSet::FindMap(std::string_view nameOrId, bool throwIfNotFound) {
  for (ActionMap& m : maps_)
    if (m.name() == nameOrId) return &m;
  const std::string_view id = StripBraces(nameOrId);
  if (!id.empty())
    for (ActionMap& m : maps_)
      if (!m.id().empty() && StripBraces(m.id()) == id) return &m;
  if (throwIfNotFound) throw ActionSetError(Where() + "no map " + Quoted(nameOrId));
  return nullptr;
}

InputAction* ActionSet::FindAction(std::string_view nameOrId, bool throwIfNotFound) {
  // "Player/Jump" looks for Jump in the map Player alone. The part before the slash may also be
  // the map's identifier, and the part after it the action's.
  if (const auto slash = nameOrId.find('/'); slash != std::string_view::npos) {
    ActionMap* map = FindMap(nameOrId.substr(0, slash), throwIfNotFound);
    return map ? map->FindAction(nameOrId.substr(slash + 1), throwIfNotFound) : nullptr;
  }
  for (ActionMap& m : maps_)
    if (InputAction* a = m.FindAction(nameOrId)) return a;
  if (throwIfNotFound) throw ActionSetError(Where() + "no action " + Quoted(nameOrId));
  return nullptr;
}

int ActionSet::FindBinding(const BindingMask& mask, InputAction*& action) {
  for (std::size_t i = 0; i < bindings_.size(); ++i) {
    if (mask.Matches(bindings_[i])) {
      // Parsing refuses a binding without a known action, so the index is valid here. For a part
      // this is the action of its composite.
      action = &actions_[static_cast<std::size_t>(bindings_[i].actionIndex)];
      return static_cast<int>(i);
    }
  }
  action = nullptr;
  return -1;
}

void ActionSet::SetBindingMask(std::optional<BindingMask> mask) {
  bindingMask_ = std::move(mask);
  // The outcome is stored on each binding, so sampling tests one flag instead of comparing texts
  // at every update. Clearing the mask clears all the flags.
  for (ActionBinding& b : bindings_) b.masked = bindingMask_ && !bindingMask_->Matches(b);
}

bool ActionSet::Contains(const InputAction& action) const {
  // Tests by address whether the action is an element of this set's list; an equal name in another
  // set does not count.
  return !actions_.empty() && &action >= actions_.data() && &action < actions_.data() + actions_.size();
}

bool ActionSet::enabled() const {
  return std::any_of(maps_.begin(), maps_.end(), [](const ActionMap& m) { return m.enabled(); });
}

void ActionSet::Enable() {
  for (ActionMap& m : maps_) m.Enable();
}

void ActionSet::Disable() {
  for (ActionMap& m : maps_) m.Disable();
}

void ActionSet::MapEnabled() {
  // Lets the next update restricted to first updates run, instead of returning at once.
  firstUpdates_ = true;
  if (!system_) InputSystem::Get().Attach(*this);
}

// --- evaluation -----------------------------------------------------------------

namespace {

// Far beyond any control's reading, yet small enough that a vector of two such
// values still has a finite length (what ReadFloat gives for a vector): the
// factors are finite one by one, but a chain of them can overflow to infinity,
// and infinity times a zero factor is NaN.
constexpr float kLargestProcessedValue = 1e18f;

// Limits the value after every step, so the next processor starts from finite numbers. NaN is
// handled first because clamp would pass it through. Two components at the limit have a squared
// length of 2e36, still below the largest float of about 3.4e38.
glm::vec2 Process(std::span<const Processor> chain, glm::vec2 v) {
  for (const Processor& p : chain) {
    v = p.Apply(v);
    for (int i = 0; i < 2; ++i)
      v[i] = std::isnan(v[i]) ? 0.0f : std::clamp(v[i], -kLargestProcessedValue, kLargestProcessedValue);
  }
  return v;
}

}  // namespace

// With firstOnly set, updates just the actions still waiting for their first update, and returns
// at once when no map has been enabled since the last pass.
void ActionSet::Update(const InputSystem& system, bool firstOnly) {
  if (firstOnly && !firstUpdates_) return;
  // Cleared before the loop, not after: a listener that enables a map during the loop sets it
  // again, and that request must survive for the next pass.
  firstUpdates_ = false;
  for (ActionMap& map : maps_) {
    for (std::size_t i = 0; i < map.actionCount_; ++i) {
      // Listeners may disable the map (or this action's map) as we go.
      if (!map.enabled_) break;
      InputAction& a = actions_[map.firstAction_ + i];
      if (firstOnly && !a.firstUpdate_) continue;
      const Sample s = SampleAction(system, a);
      a.Update(s.value, s.actuation, s.isVector);
    }
  }
}

ActionSet::Sample ActionSet::SampleAction(const InputSystem& system, const InputAction& action) const {
  Sample best;
  const ActionBinding* winner = nullptr;
  for (int index : action.bindings_) {
    const ActionBinding& b = bindings_[static_cast<std::size_t>(index)];
    if (b.masked) continue;
    const Sample s = b.isComposite ? SampleComposite(system, static_cast<std::size_t>(index)) : SampleControl(system, b.control);
    // The largest actuation drives the action; the earlier binding keeps a tie.
    if (!winner || s.actuation > best.actuation) {
      best = s;
      winner = &b;
    }
  }
  // Processors run after the choice and change the value, not the actuation, so a large scale
  // factor does not help a binding win. The winner's own chain comes first, then the action's.
  if (winner) best.value = Process(winner->processorChain, best.value);
  best.value = Process(action.processors_, best.value);
  return best;
}

ActionSet::Sample ActionSet::SampleControl(const InputSystem& system, const ControlPath& control,
                                             StickRead stick) const {
  Sample best;
  best.isVector = control.isVector();
  for (const InputDevice& d : system.devices()) {
    if (d.layout != control.layout) continue;
    // No list means every device counts, while a list that is present but empty leaves none.
    if (devices_ && std::find(devices_->begin(), devices_->end(), d.id) == devices_->end()) continue;
    const ControlValue v = d.Read(control, stick);
    // The strongest device wins and the first keeps a tie. If nothing is actuated, the sample
    // keeps its initial value, with isVector still set from the control.
    if (v.actuation > best.actuation) {
      best.value = v.value;
      best.actuation = v.actuation;
    }
  }
  return best;
}

ActionSet::Sample ActionSet::SampleComposite(const InputSystem& system, std::size_t index) const {
  const ActionBinding& c = bindings_[index];
  // Each part is the largest of its bindings: up, down, left, right.
  float part[5] = {0, 0, 0, 0, 0};
  // Parts sit at the indices straight after the composite: with the composite at 4 and a count of
  // 4, they are 5 to 8.
  for (std::size_t k = 1; k <= c.partCount; ++k) {
    const ActionBinding& p = bindings_[index + k];
    if (p.masked) continue;
    const bool analog = c.mode == CompositeMode::Analog;
    // A digital part is pressed from half its travel on, measured on the stick
    // as it stands: through the dead zone a half push would read 0.47 and a
    // stick pushed halfway would not drive.
    Sample s = SampleControl(system, p.control, analog ? StickRead::DeadZone : StickRead::Raw);
    s.value = Process(p.processorChain, s.value);
    float v = 0.0f;
    if (analog) {
      // Negative readings count as zero, so a part can push in its own direction but not in the
      // opposite one.
      v = std::max(s.value.x, 0.0f);
    } else {
      // Exactly half counts as pressed. The test uses the actuation, which the part's processors
      // leave alone.
      v = s.actuation >= 0.5f ? 1.0f : 0.0f;
    }
    float& slot = part[static_cast<int>(p.part)];
    // Two bindings for the same direction do not add up: with both held down, the direction still
    // counts as 1.
    slot = std::max(slot, v);
  }
  Sample out;
  out.isVector = true;
  // Opposite parts cancel here: up and down together give y = 0, and right alone gives (1, 0).
  out.value = {part[static_cast<int>(CompositePart::Right)] - part[static_cast<int>(CompositePart::Left)],
               part[static_cast<int>(CompositePart::Up)] - part[static_cast<int>(CompositePart::Down)]};
  const float len = glm::length(out.value);
  // The length is tested because cancelled or released parts give a zero vector, and dividing by
  // its length would produce NaN.
  if (c.mode == CompositeMode::DigitalNormalized && len > 0.0f) out.value /= len;
  // Measured after the scaling, so this is what competes with the action's other bindings: up and
  // right together count as 1 in mode 0 but about 1.414 in mode 1.
  out.actuation = glm::length(out.value);
  return out;
}

}  // namespace engine
