/*
 * Turns one JSON object into the values of a component's fields. The component names its fields
 * through the Visit methods, which ask Take for the value, check its type and write it, or leave
 * the field alone when the key is absent. A FieldPlan records the order and values of one reading,
 * so that later readings of the same object step through it without key lookups. The caller's
 * order is UsePlan, the fields, RejectUnknownKeys, Finish. Links to other objects are only queued
 * in the shared references list.
 */
#include "engine/assets/JsonFieldReader.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/assets/AssetError.h"
#include "engine/assets/Assets.h"
#include "engine/core/JsonText.h"

namespace eng {

using nlohmann::json;

JsonFieldReader::JsonFieldReader(const json& object, const AssetPlace& where, std::vector<PendingReference>& references,
                                 size_t context, bool checkResources)
    : object_(object), where_(where), references_(references), context_(context), checkResources_(checkResources) {}

void JsonFieldReader::NoteTaken(const json* value) {
  if (taken_.empty()) taken_.reserve(object_.size());
  taken_.push_back(value);
}

bool JsonFieldReader::FollowedWholePlan() const { return plan_ && !learning_ && step_ == plan_->steps.size(); }

// Compares addresses, not contents, so two keys with equal values stay distinct. While a plan is
// followed, only its first step_ steps count: with steps a, b, c and step_ at 2, the value of c is
// still untaken.
bool JsonFieldReader::WasTaken(const json* value) const {
  if (std::find(taken_.begin(), taken_.end(), value) != taken_.end()) return true;
  if (!plan_ || learning_) return false;
  auto followed = plan_->steps.begin() + static_cast<std::ptrdiff_t>(step_);
  return std::find_if(plan_->steps.begin(), followed, [value](const FieldPlan::Step& s) { return s.value == value; }) != followed;
}

std::string JsonFieldReader::FieldPath(const char* name) const {
  return PrefixText(element_ ? elementPart_ : nullptr) + (name ? name : "");
}

// Recurses before appending, so the outermost part comes first. For grid[1][3] the inner part has
// no array name of its own and adds just [3] to the grid[1] of its outer part.
std::string JsonFieldReader::PrefixText(const ElementPart* part) {
  if (!part) return {};
  return PrefixText(part->outer) + (part->array ? part->array : "") + "[" + std::to_string(part->index) + "]";
}

void JsonFieldReader::Fail(const char* name, const std::string& message) const {
  throw AssetError(Where() + "." + FieldPath(name) + ": " + message);
}

void JsonFieldReader::UsePlan(FieldPlan& plan) {
  plan_ = &plan;
  // A plan learnt without the resource check does not stand in for it.
  learning_ = !plan.complete || (checkResources_ && !plan.resourcesChecked);
  if (!learning_) return;
  // Marking the plan incomplete before the first field is read means that an error midway leaves
  // it to be learnt afresh by the next copy.
  plan.steps.clear();
  plan.complete = false;
}

// Call this after RejectUnknownKeys has passed, because a reader that later follows the whole plan
// skips that check. A plan dropped by Take stays as it was, since plan_ is then null.
void JsonFieldReader::Finish() {
  if (!plan_ || !learning_) return;
  plan_->complete = true;
  plan_->resourcesChecked = checkResources_;
  learning_ = false;
}

// The plan holds only while fields are asked for in the recorded order; the first mismatch
// switches to key lookups for the rest of the object.
const json* JsonFieldReader::Take(const char* name) {
  tookFromPlan_ = false;
  // An array element has no key. Returning before the plan is touched leaves it with one step for
  // the whole array.
  if (!name) return element_;
  if (!object_.is_object()) return nullptr;
  const json* found = nullptr;
  if (plan_ && !learning_) {
    const FieldPlan::Step* step = step_ < plan_->steps.size() ? &plan_->steps[step_] : nullptr;
    if (step && (step->name == name || std::strcmp(step->name, name) == 0)) {
      ++step_;
      tookFromPlan_ = true;
      found = step->value;
    } else {
      // The fields are visited otherwise this time: read by key from here on, and check the keys
      // left over against all that was taken.
      for (size_t i = 0; i < step_; ++i)
        if (plan_->steps[i].value) NoteTaken(plan_->steps[i].value);
      // With steps speed, size, colour and a reading that asks for speed and then colour, step_ is
      // 1 here: speed has moved to taken_ and colour is found by key.
      plan_ = nullptr;
    }
  }
  if (!tookFromPlan_) {
    auto it = object_.find(name);
    if (it != object_.end()) found = &*it;
    // Absent keys are recorded too, as null, so that the steps match the fields one for one.
    if (plan_ && learning_) plan_->steps.push_back({name, found});
  }
  // A followed plan took what its first reading took, and that reading left no key unknown.
  if (found && !tookFromPlan_) NoteTaken(found);
  return found;
}

float JsonFieldReader::Number(const char* name, const json& v) const {
  if (!v.is_number()) Fail(name, "expected a number");
  std::optional<float> number = JsonFloat(v);
  if (!number) Fail(name, "expected a number that fits a float");
  return *number;
}

// Accepts a float that holds a whole number, so 3.0 and 1e3 give 3 and 1000, while 3.5 is refused.
void JsonFieldReader::Visit(const char* name, int& value) {
  const json* v = Take(name);
  if (!v) return;
  if (v->is_number_integer()) {
    long long n = v->get<long long>();
    if (n < INT32_MIN || n > INT32_MAX) Fail(name, "whole number out of range");
    value = static_cast<int>(n);
    return;
  }
  if (v->is_number_float()) {
    double d = v->get<double>();
    if (d == std::floor(d) && std::fabs(d) < 2147483647.0) {
      value = static_cast<int>(d);
      return;
    }
  }
  Fail(name, "expected a whole number");
}

void JsonFieldReader::Visit(const char* name, float& value) {
  if (const json* v = Take(name)) value = Number(name, *v);
}

void JsonFieldReader::Visit(const char* name, bool& value) {
  const json* v = Take(name);
  if (!v) return;
  if (!v->is_boolean()) Fail(name, "expected true or false");
  value = v->get<bool>();
}

void JsonFieldReader::Visit(const char* name, std::string& value) {
  const json* v = Take(name);
  if (!v) return;
  if (!v->is_string()) Fail(name, "expected a string");
  value = v->get<std::string>();
}

void JsonFieldReader::Visit(const char* name, Vector2& value) {
  const json* v = Take(name);
  if (!v) return;
  if (!v->is_array() || v->size() != 2) Fail(name, "expected [x, y]");
  value = {Number(name, (*v)[0]), Number(name, (*v)[1])};
}

void JsonFieldReader::Visit(const char* name, Vector3& value) {
  const json* v = Take(name);
  if (!v) return;
  if (!v->is_array() || (v->size() != 2 && v->size() != 3)) Fail(name, "expected [x, y] or [x, y, z]");
  value = {Number(name, (*v)[0]), Number(name, (*v)[1]), v->size() == 3 ? Number(name, (*v)[2]) : 0.0f};
}

namespace {
// Takes six or eight digits after an optional #, with alpha 255 when only six are given: #FF8000
// gives the bytes 255, 128, 0, 255. out is written only on success.
bool ParseHexColor(std::string text, Color& out) {
  if (!text.empty() && text[0] == '#') text.erase(0, 1);
  if (text.size() != 6 && text.size() != 8) return false;
  unsigned bytes[4] = {0, 0, 0, 255};
  for (size_t i = 0; i < text.size() / 2; ++i) {
    unsigned b = 0;
    for (size_t k = 0; k < 2; ++k) {
      char c = text[i * 2 + k];
      unsigned d;
      if (c >= '0' && c <= '9') d = static_cast<unsigned>(c - '0');
      else if (c >= 'a' && c <= 'f') d = static_cast<unsigned>(c - 'a' + 10);
      else if (c >= 'A' && c <= 'F') d = static_cast<unsigned>(c - 'A' + 10);
      else return false;
      b = b * 16 + d;
    }
    bytes[i] = b;
  }
  out = Color::FromBytes(static_cast<uint8_t>(bytes[0]), static_cast<uint8_t>(bytes[1]),
                         static_cast<uint8_t>(bytes[2]), static_cast<uint8_t>(bytes[3]));
  return true;
}
} // namespace

void JsonFieldReader::Visit(const char* name, Color& value) {
  const json* v = Take(name);
  if (!v) return;
  if (v->is_string()) {
    if (!ParseHexColor(v->get<std::string>(), value)) Fail(name, "expected a colour \"RRGGBB\" or \"RRGGBBAA\"");
    return;
  }
  if (!v->is_array() || (v->size() != 3 && v->size() != 4)) Fail(name, "expected a colour [r, g, b, a]");
  value = {Number(name, (*v)[0]), Number(name, (*v)[1]), Number(name, (*v)[2]),
           v->size() == 4 ? Number(name, (*v)[3]) : 1.0f};
}

void JsonFieldReader::Visit(const char* name, ResourceRef& value) {
  const json* v = Take(name);
  if (!v) return;
  // Null clears the reference, unlike an absent key, which keeps the field's default.
  if (v->is_null()) {
    value.path.clear();
    return;
  }
  if (!v->is_string()) Fail(name, std::string("expected a ") + ResourceKindName(value.kind) + " path");
  std::string path = v->get<std::string>();
  // A value from the plan was looked up when the plan was learnt. Array elements do not count as
  // taken from the plan, so their paths are looked up again for each copy.
  if (checkResources_ && !tookFromPlan_ && !path.empty() && !Assets::Instance().Exists(value.kind, path))
    Fail(name, std::string(ResourceKindName(value.kind)) + " \"" + path + "\" not found");
  value.path = std::move(path);
}

void JsonFieldReader::VisitEnum(const char* name, int& value, std::span<const char* const> memberNames) {
  const json* v = Take(name);
  if (!v) return;
  if (!v->is_string()) Fail(name, "expected a member name");
  std::string text = v->get<std::string>();
  // The index becomes the value, so memberNames must list the members in value order from zero.
  for (size_t i = 0; i < memberNames.size(); ++i) {
    if (text == memberNames[i]) {
      value = static_cast<int>(i);
      return;
    }
  }
  Fail(name, "\"" + text + "\" is not a member");
}

void JsonFieldReader::VisitObjectRef(const char* name, ObjectRefBinding binding) {
  const json* v = Take(name);
  if (!v) return;
  if (v->is_null()) {
    binding.assign(nullptr);
    return;
  }
  if (!v->is_string()) Fail(name, "expected an object path");
  // The place is put into words now because the reader is gone by the time the reference is
  // resolved.
  references_.push_back({std::move(binding), v->get<std::string>(), Where() + "." + FieldPath(name), context_});
}

void JsonFieldReader::VisitArray(const char* name, ArrayAccess& array) {
  const json* v = Take(name);
  if (!v) return;
  if (!v->is_array()) Fail(name, "expected an array");
  array.Resize(v->size());
  const ElementPart* savedPart = elementPart_;
  const json* savedElement = element_;
  for (size_t i = 0; i < v->size(); ++i) {
    // The element's place is only put into words when an error names it.
    ElementPart part{element_ ? savedPart : nullptr, name, i};
    elementPart_ = &part;
    element_ = &(*v)[i];
    array.VisitElement(*this, i);
  }
  elementPart_ = savedPart;
  element_ = savedElement;
}

void JsonFieldReader::VisitRecord(const char* name, const std::function<void(FieldVisitor&)>& fields) {
  const json* v = Take(name);
  if (!v) return;
  if (!v->is_object()) Fail(name, "expected an object");
  // A record gets its own reader, so its unknown keys are checked against its own fields. That
  // reader has no plan and looks its keys up each time.
  JsonFieldReader inner(*v, AssetPlace::Whole({}), references_, context_, checkResources_);
  inner.ownWhere_ = Where() + "." + FieldPath(name);
  inner.where_ = AssetPlace::Whole(inner.ownWhere_);
  fields(inner);
  inner.RejectUnknownKeys({});
}

void JsonFieldReader::OutOfRange(const char* name, const FieldRange& range) { Fail(name, "expected " + range.Text()); }

void JsonFieldReader::RejectUnknownKeys(std::initializer_list<std::string_view> reserved) const {
  // A plan is completed only after this check has passed once, so following it to the end makes
  // another pass needless.
  if (!object_.is_object() || FollowedWholePlan()) return;
  for (auto it = object_.begin(); it != object_.end(); ++it) {
    if (WasTaken(&*it)) continue;
    if (std::find(reserved.begin(), reserved.end(), std::string_view(it.key())) != reserved.end()) continue;
    throw AssetError(Where() + "." + PrefixText(element_ ? elementPart_ : nullptr) + it.key() + ": unknown field");
  }
}

} // namespace eng
