// Animator files: Assets/Resources/Animations/<path>.json, one per animator (its "controller").
//
// {
//   "default": "Idle",                      the state played when the animator is switched on
//                                           (default: the first state)
//   "parameters": {"trap_anim_nr": 0},      integer parameters with their starting values
//   "transitions": [                        a parameter taking a value selects a state: from any
//     {"parameter": "trap_anim_nr", "value": 1, "to": "Snap"},     state, or only from "from"
//     {"from": "Snap", "parameter": "trap_anim_nr", "value": 0, "to": "Idle"}
//   ],
//   "states": [
//     {
//       "name": "Walk",
//       "length": 0.5,                      seconds; default: the frames' duration, or the last key
//                                           or event time
//       "loop": true,                       default true; when false the state goes on to "next",
//       "next": "Idle",                     or holds its last pose when there is no "next"
//       "speed": 1,                         multiplies the animator's speed
//       "frames": {"rate": 12, "target": "", "pictures": ["Sprites/Mouse/Walk 0", "Sprites/Mouse/Walk 1"]},
//                                           pictures shown one after another on the SpriteRenderer
//                                           of the target object (a path below the animator's
//                                           object; "" or missing is the object itself)
//       "tracks": [                         keys [seconds, value]; linear in between
//         {"target": "Head", "property": "position", "keys": [[0, [0, 0, 0]], [0.25, [0, 0.2, 0]]]},
//         {"property": "alpha", "keys": [[0, 1], [0.5, 0]]},
//         {"target": "Glow", "property": "active", "keys": [[0, true], [0.3, false]]},
//         {"component": "Image", "property": "color", "keys": [[0, [1, 1, 1, 1]], [1, [1, 0, 0, 1]]]}
//       ],
//       "events": [{"time": 0.25, "call": "PlayStep", "argument": "left"},
//                  {"time": 0.5, "call": "Hide", "target": "Head"}]
//     }
//   ]
// }
//
// Properties and their values: "position" and "scale" [x, y, z] (local), "rotation" degrees about
// z, "active" true/false (held until the next key), "color" [r, g, b, a] and "alpha" (of the
// target's SpriteRenderer unless "component" names another registered component type, such as the
// interface's). Events call the operation a component on the animator's object (or on the child
// the event's "target" names) registers under that name, once each time the state passes the
// event's time.
#include "engine/render/AnimationLoader.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <map>
#include <mutex>
#include <set>

#include "engine/assets/AssetError.h"
#include "engine/assets/Assets.h"
#include "engine/assets/TemplateFile.h"
#include "engine/core/JsonText.h"
#include "engine/render/AnimatableProperties.h"

namespace eng {
namespace {

using nlohmann::json;

std::mutex cacheMutex;
std::map<std::string, std::shared_ptr<const AnimatorController>, std::less<>> cache;

[[noreturn]] void Fail(const std::string& where, const std::string& message) { throw AssetError(where + ": " + message); }

void RejectUnknownKeys(const json& object, const std::set<std::string>& known, const std::string& where) {
  for (auto it = object.begin(); it != object.end(); ++it)
    if (!known.contains(it.key())) Fail(where, "unknown key \"" + it.key() + "\"");
}

const json& Object(const json& value, const std::string& where) {
  if (!value.is_object()) Fail(where, "expected an object");
  return value;
}

const json& Array(const json& value, const std::string& where) {
  if (!value.is_array()) Fail(where, "expected an array");
  return value;
}

float Number(const json& value, const std::string& where) {
  std::optional<float> number = JsonFloat(value);
  if (!number) Fail(where, value.is_number() ? "expected a number that fits a float" : "expected a number");
  return *number;
}

std::string Text(const json& value, const std::string& where) {
  if (!value.is_string()) Fail(where, "expected a string");
  return value.get<std::string>();
}

template <class T, class Read> T Optional(const json& object, const char* key, T fallback, const std::string& where, Read read) {
  auto it = object.find(key);
  return it == object.end() ? fallback : read(*it, where + "." + key);
}

bool Flag(const json& value, const std::string& where) {
  if (!value.is_boolean()) Fail(where, "expected true or false");
  return value.get<bool>();
}

std::vector<float> KeyValues(const json& value, int count, const std::string& where) {
  std::vector<float> out;
  if (value.is_boolean()) out.push_back(value.get<bool>() ? 1.0f : 0.0f);
  else if (value.is_number()) out.push_back(Number(value, where));
  else if (value.is_array())
    for (size_t i = 0; i < value.size(); ++i) out.push_back(Number(value[i], where + "[" + std::to_string(i) + "]"));
  if (static_cast<int>(out.size()) != count)
    Fail(where, "expected " + std::to_string(count) + (count == 1 ? " value" : " numbers"));
  return out;
}

AnimationTrack ReadTrack(const json& node, const std::string& where) {
  Object(node, where);
  RejectUnknownKeys(node, {"target", "component", "property", "keys"}, where);
  AnimationTrack track;
  track.target = Optional(node, "target", std::string(), where, Text);
  if (!node.contains("property")) Fail(where, "a track needs a \"property\"");
  track.property = Text(node["property"], where + ".property");
  track.component = Optional(node, "component", std::string(AnimatableProperties::DefaultComponent(track.property)), where, Text);
  const auto* property = AnimatableProperties::Instance().Find(track.component, track.property);
  if (!property) Fail(where + ".property", "\"" + track.property + "\" of " + track.component + " cannot be animated");
  track.stepped = property->stepped;
  if (!node.contains("keys")) Fail(where, "a track needs \"keys\"");
  const json& keys = Array(node["keys"], where + ".keys");
  if (keys.empty()) Fail(where + ".keys", "a track needs at least one key");
  for (size_t i = 0; i < keys.size(); ++i) {
    std::string at = where + ".keys[" + std::to_string(i) + "]";
    if (!keys[i].is_array() || keys[i].size() != 2) Fail(at, "expected [seconds, value]");
    float time = Number(keys[i][0], at + "[0]");
    if (time < 0 || (!track.keys.empty() && time < track.keys.back().time)) Fail(at, "key times must not go back");
    track.keys.push_back({time, KeyValues(keys[i][1], property->valueCount, at + "[1]")});
  }
  return track;
}

void ReadFrames(const json& node, AnimationState& state, const std::string& where) {
  Object(node, where);
  RejectUnknownKeys(node, {"rate", "target", "pictures"}, where);
  state.frameRate = Optional(node, "rate", 12.0f, where, Number);
  if (state.frameRate <= 0) Fail(where + ".rate", "the frame rate must be above 0");
  state.framesTarget = Optional(node, "target", std::string(), where, Text);
  if (!node.contains("pictures")) Fail(where, "frames need \"pictures\"");
  const json& pictures = Array(node["pictures"], where + ".pictures");
  for (size_t i = 0; i < pictures.size(); ++i) {
    std::string at = where + ".pictures[" + std::to_string(i) + "]";
    std::string picture = Text(pictures[i], at);
    if (!Assets::Instance().Exists(ResourceKind::Picture, picture)) Fail(at, "picture \"" + picture + "\" not found");
    state.frames.push_back(std::move(picture));
  }
}

AnimationEvent ReadEvent(const json& node, const std::string& where) {
  Object(node, where);
  RejectUnknownKeys(node, {"time", "call", "argument", "target"}, where);
  if (!node.contains("time") || !node.contains("call")) Fail(where, "an event needs \"time\" and \"call\"");
  AnimationEvent event{Number(node["time"], where + ".time"), Text(node["call"], where + ".call"),
                       Optional(node, "argument", std::string(), where, Text),
                       Optional(node, "target", std::string(), where, Text)};
  if (event.time < 0) Fail(where + ".time", "must not be below 0");
  return event;
}

float NaturalLength(const AnimationState& state) {
  float length = state.frames.empty() ? 0.0f : static_cast<float>(state.frames.size()) / state.frameRate;
  for (const auto& t : state.tracks) length = std::max(length, t.EndTime());
  for (const auto& e : state.events) length = std::max(length, e.time);
  return length;
}

AnimationState ReadState(const json& node, const std::string& where) {
  Object(node, where);
  RejectUnknownKeys(node, {"name", "length", "loop", "next", "speed", "frames", "tracks", "events"}, where);
  AnimationState state;
  if (!node.contains("name")) Fail(where, "a state needs a \"name\"");
  state.name = Text(node["name"], where + ".name");
  state.loop = Optional(node, "loop", true, where, Flag);
  state.next = Optional(node, "next", std::string(), where, Text);
  state.speed = Optional(node, "speed", 1.0f, where, Number);
  if (auto it = node.find("frames"); it != node.end()) ReadFrames(*it, state, where + ".frames");
  if (auto it = node.find("tracks"); it != node.end()) {
    const json& tracks = Array(*it, where + ".tracks");
    for (size_t i = 0; i < tracks.size(); ++i) state.tracks.push_back(ReadTrack(tracks[i], where + ".tracks[" + std::to_string(i) + "]"));
  }
  if (auto it = node.find("events"); it != node.end()) {
    const json& events = Array(*it, where + ".events");
    for (size_t i = 0; i < events.size(); ++i) state.events.push_back(ReadEvent(events[i], where + ".events[" + std::to_string(i) + "]"));
    std::stable_sort(state.events.begin(), state.events.end(), [](const auto& a, const auto& b) { return a.time < b.time; });
  }
  state.length = Optional(node, "length", NaturalLength(state), where, Number);
  if (state.length <= 0) Fail(where, "state \"" + state.name + "\" has no length (give \"length\", frames or keys)");
  return state;
}

void ReadTransitions(const json& node, AnimatorController& controller, const std::string& where) {
  Array(node, where);
  for (size_t i = 0; i < node.size(); ++i) {
    std::string at = where + "[" + std::to_string(i) + "]";
    Object(node[i], at);
    RejectUnknownKeys(node[i], {"from", "parameter", "value", "to"}, at);
    if (!node[i].contains("parameter") || !node[i].contains("value") || !node[i].contains("to"))
      Fail(at, "a transition needs \"parameter\", \"value\" and \"to\"");
    AnimatorController::Transition t;
    t.from = Optional(node[i], "from", std::string(), at, Text);
    t.parameter = Text(node[i]["parameter"], at + ".parameter");
    if (!node[i]["value"].is_number_integer()) Fail(at + ".value", "expected a whole number");
    t.value = node[i]["value"].get<int>();
    t.to = Text(node[i]["to"], at + ".to");
    if (!controller.parameters.contains(t.parameter)) Fail(at + ".parameter", "no parameter \"" + t.parameter + "\"");
    if (!controller.Find(t.to)) Fail(at + ".to", "no state \"" + t.to + "\"");
    if (!t.from.empty() && !controller.Find(t.from)) Fail(at + ".from", "no state \"" + t.from + "\"");
    controller.transitions.push_back(std::move(t));
  }
}

std::shared_ptr<const AnimatorController> Build(const json& root, const std::string& where) {
  Object(root, where);
  RejectUnknownKeys(root, {"default", "parameters", "transitions", "states"}, where);
  auto controller = std::make_shared<AnimatorController>();
  controller->path = where;
  if (!root.contains("states")) Fail(where, "an animator needs \"states\"");
  const json& states = Array(root["states"], where + ".states");
  for (size_t i = 0; i < states.size(); ++i) {
    AnimationState state = ReadState(states[i], where + ".states[" + std::to_string(i) + "]");
    if (controller->Find(state.name)) Fail(where + ".states[" + std::to_string(i) + "]", "state \"" + state.name + "\" twice");
    controller->states.push_back(std::move(state));
  }
  for (const auto& s : controller->states)
    if (!s.next.empty() && !controller->Find(s.next)) Fail(where + ".states", "state \"" + s.name + "\": no next state \"" + s.next + "\"");
  controller->defaultState = Optional(root, "default", controller->states.empty() ? std::string() : controller->states.front().name, where, Text);
  if (!controller->defaultState.empty() && !controller->Find(controller->defaultState))
    Fail(where + ".default", "no state \"" + controller->defaultState + "\"");
  if (auto it = root.find("parameters"); it != root.end()) {
    Object(*it, where + ".parameters");
    for (auto p = it->begin(); p != it->end(); ++p) {
      if (!p->is_number_integer()) Fail(where + ".parameters." + p.key(), "expected a whole number");
      controller->parameters[p.key()] = p->get<int>();
    }
  }
  if (auto it = root.find("transitions"); it != root.end()) ReadTransitions(*it, *controller, where + ".transitions");
  return controller;
}

} // namespace

std::shared_ptr<const AnimatorController> AnimationLoader::Load(std::string_view resourcePath) {
  // Keyed by the file found, so another resource folder (a test's) reads its own file.
  auto located = Assets::Instance().Locate(ResourceKind::Animation, resourcePath);
  std::string key = located ? located->string() : std::string(resourcePath);
  {
    std::lock_guard lock(cacheMutex);
    if (auto it = cache.find(key); it != cache.end()) return it->second;
  }
  auto file = Assets::Instance().ParseFile(resourcePath, ResourceKind::Animation);
  auto controller = Build(file->json, file->path);
  std::lock_guard lock(cacheMutex);
  cache.emplace(key, controller);
  return controller;
}

std::shared_ptr<const AnimatorController> AnimationLoader::Parse(std::string_view text, const std::string& where) {
  std::string problem;
  std::optional<json> root = ParseJsonText(text, problem);
  if (!root) throw AssetError(where + ": " + problem);
  return Build(*root, where);
}

void AnimationLoader::ClearCache() {
  std::lock_guard lock(cacheMutex);
  cache.clear();
}

} // namespace eng
